#include "Application.h"

#include "Commands.h"
#include "Utf8.h"

#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QSettings>
#include <QTranslator>
#include <QWidget>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

// The icons are compiled into a static library, whose resource registration the linker drops
// unless something refers to it. Q_INIT_RESOURCE has to stand outside any namespace.
static void InitIconResources()
{
    Q_INIT_RESOURCE(holidays);
}

namespace holidays {

TApplication* Application = nullptr;

namespace {

// One size of the window icon, from the raw pixels the build made of its PNG (width, height,
// then premultiplied ARGB32 rows); a null image for data not of that shape.
QImage IconPixels(int size)
{
    QFile file(QStringLiteral(":/icons/holidays-%1.argb").arg(size));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    std::uint32_t shape[2] = {};
    if (data.size() < static_cast<qsizetype>(sizeof shape))
        return {};
    std::memcpy(shape, data.constData(), sizeof shape);
    const qsizetype row = static_cast<qsizetype>(size) * 4;
    if (shape[0] != static_cast<std::uint32_t>(size) || shape[1] != static_cast<std::uint32_t>(size)
        || data.size() != static_cast<qsizetype>(sizeof shape) + row * size)
        return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size; ++y)
        std::memcpy(image.scanLine(y), data.constData() + sizeof shape + row * y, row);
    return image;
}

void ShowCriticalMessage(const QString& caption, const QString& text)
{
    QMessageBox box(
        QMessageBox::Critical, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : FQt(argc, argv)
    , FMessageBox(ShowCriticalMessage)
{
    Application = this;
    // Ties the windows to the desktop entry and metainfo of the same id.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.holidaycal.Holidays"));
}

TApplication::~TApplication()
{
    FForms.clear();
    Application = nullptr;
}

void TApplication::Initialize()
{
    InitIconResources();
    // The window's own words in the user's language, where it is one of the translations.
    auto own = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (own->load(
            QLocale(), QStringLiteral("holidays"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(own.release());
    // The sizes a window shows in its title bar and task switcher; menus and software centres
    // take the larger ones from the installed icon theme.
    QIcon icon;
    for (const int size : {16, 24, 32, 48})
        icon.addPixmap(QPixmap::fromImage(IconPixels(size)));
    QApplication::setWindowIcon(icon);
}

void LoadQtTranslations()
{
    static bool loaded = false;
    if (loaded || QCoreApplication::instance() == nullptr)
        return;
    loaded = true;
    auto qt = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt.release());
}

std::unique_ptr<QSettings> Remembered()
{
    return std::make_unique<QSettings>(QStringLiteral("holidaycal"), QStringLiteral("Holidays"));
}

int TApplication::Run()
{
    if (FMainForm != nullptr)
        FMainForm->show();
    return QApplication::exec();
}

QString TApplication::Title() const
{
    return FromUtf8(ApplicationTitle(QApplication::applicationFilePath().toStdString()));
}

void TApplication::HandleException(const std::exception& failure) noexcept
{
    if (OnException) {
        OnException(failure);
        return;
    }
    LoadQtTranslations(); // the box's button
    FMessageBox(Title(), FromUtf8(ErrorReportText(failure.what())));
}

std::function<void()> Guarded(std::function<void()> handler)
{
    return [handler = std::move(handler)] {
        try {
            handler();
        } catch (const std::exception& failure) {
            Application->HandleException(failure);
        } catch (...) {
            Application->HandleException(std::runtime_error("Unknown failure"));
        }
    };
}

} // namespace holidays
