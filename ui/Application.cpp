#include "Application.h"

#include "Commands.h"

#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
#include <QWidget>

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
    // The sizes a window shows in its title bar and task switcher; menus and software centres
    // take the larger ones from the installed icon theme.
    // Read as PNG outright: guessing the format would load every image format plugin.
    QIcon icon;
    for (const int size : {16, 24, 32, 48}) {
        QImageReader reader(QStringLiteral(":/icons/holidays-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
}

int TApplication::Run()
{
    if (FMainForm != nullptr)
        FMainForm->show();
    return QApplication::exec();
}

QString TApplication::Title() const
{
    return QString::fromStdString(
        ApplicationTitle(QApplication::applicationFilePath().toStdString()));
}

void TApplication::HandleException(const std::exception& failure) noexcept
{
    if (OnException) {
        OnException(failure);
        return;
    }
    FMessageBox(Title(), QString::fromStdString(ErrorReportText(failure.what())));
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
