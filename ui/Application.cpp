#include "Application.h"

#include "Commands.h"
#include "Utf8.h"

#include <QAbstractNativeEventFilter>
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

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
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

// Qt drops a window manager's close request (WM_DELETE_WINDOW) for a window that a modal dialog
// blocks. While the error report is open, a request to close the main window closes the report
// and then the window, as the user asked: otherwise the window would stay with no sign why
// whenever the report is out of sight or out of a screen reader's focus.
constexpr xcb_atom_t kNoAtom = 0; // XCB_ATOM_NONE, as the type atoms are compared in

class TCloseThroughReport final : public QAbstractNativeEventFilter
{
public:
    TCloseThroughReport(QWidget& mainForm, QMessageBox& report)
        : FMainForm(mainForm)
        , FReport(report)
    {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr)
            return;
        FConnection = x11->connection();
        FProtocols = Atom("WM_PROTOCOLS");
        FDelete = Atom("WM_DELETE_WINDOW");
        if (FProtocols != kNoAtom && FDelete != kNoAtom)
            QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TCloseThroughReport() override
    {
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    TCloseThroughReport(const TCloseThroughReport&) = delete;
    TCloseThroughReport& operator=(const TCloseThroughReport&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->format != 32 || client->type != FProtocols || client->data.data32[0] != FDelete
            || client->window != static_cast<xcb_window_t>(FMainForm.winId()))
            return false;
        FReport.done(QMessageBox::Ok);
        QMetaObject::invokeMethod(&FMainForm, &QWidget::close, Qt::QueuedConnection);
        return true;
    }

private:
    xcb_atom_t Atom(const char* name) const
    {
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(FConnection, 1, static_cast<std::uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(FConnection, cookie, nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : kNoAtom;
        std::free(reply);
        return atom;
    }

    QWidget& FMainForm;
    QMessageBox& FReport;
    xcb_connection_t* FConnection = nullptr;
    xcb_atom_t FProtocols = kNoAtom;
    xcb_atom_t FDelete = kNoAtom;
};

// Over the window the failure came from; over the main window when none of ours is active, as
// between one report's close and the main window's getting the focus back. Without a parent the
// report would stand on its own in the middle of the screen, tied to no window of ours.
void ShowCriticalMessage(const QString& caption, const QString& text, QWidget* mainForm)
{
    QWidget* parent = QApplication::activeModalWidget();
    if (parent == nullptr)
        parent = QApplication::activeWindow();
    if (parent == nullptr)
        parent = mainForm;
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    std::optional<TCloseThroughReport> closing;
    if (mainForm != nullptr)
        closing.emplace(*mainForm, box);
    box.exec();
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : FQt(argc, argv)
    , FMessageBox([this](const QString& caption, const QString& text) {
        ShowCriticalMessage(caption, text, FMainForm);
    })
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
