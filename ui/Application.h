#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QSettings;

namespace holidays {

// The program's application object: it owns the Qt application and the forms, runs the event
// loop and reports failures that escape an event handler.
class TApplication
{
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();
    bool MainFormOnTaskBar() const { return FMainFormOnTaskBar; }
    // A top-level Qt window carries its own taskbar entry already; kept for the start-up's sake.
    void SetMainFormOnTaskBar(bool value) { FMainFormOnTaskBar = value; }

    // Creates a form, stores it in `reference`; the first form becomes the main window.
    template <typename TForm> void CreateForm(TForm*& reference)
    {
        auto form = std::make_unique<TForm>();
        reference = form.get();
        if (FMainForm == nullptr)
            FMainForm = form.get();
        FForms.push_back(std::move(form));
    }

    // Shows the main window and runs the event loop until it is closed.
    int Run();

    // The executable's file name up to its first ".", first character kept, the rest lower case.
    QString Title() const;

    // Hands a failure to OnException when assigned, else to the default error report: a modal
    // critical message box with the message (and a full stop) and the title as its caption.
    // Noexcept: it runs where Qt called in, so a failure of the report itself ends the program.
    void HandleException(const std::exception& failure) noexcept;

    std::function<void(const std::exception&)> OnException;

    // Shows the default error report; tests stand in their own to see caption and text.
    using TMessageBox = std::function<void(const QString& caption, const QString& text)>;
    void SetMessageBox(TMessageBox messageBox) { FMessageBox = std::move(messageBox); }

private:
    QApplication FQt;
    std::vector<std::unique_ptr<QWidget>> FForms; // destroyed before FQt
    QWidget* FMainForm = nullptr;
    bool FMainFormOnTaskBar = false;
    TMessageBox FMessageBox;
};

// The one application object (there is only one Qt application), from its construction to its
// destruction.
extern TApplication* Application;

// Wraps an event handler for a Qt connection: an exception never unwinds through Qt (which is
// not exception-safe); it goes to Application->HandleException and the event loop carries on.
std::function<void()> Guarded(std::function<void()> handler);

// Qt's own translations for its dialogs and menus in the user's language, loaded once, when the
// window first needs them (the user reaches into it, a dialog opens), not at start.
void LoadQtTranslations();

// What the window remembers from one start to the next: ~/.config/holidaycal/Holidays.conf.
std::unique_ptr<QSettings> Remembered();

} // namespace holidays
