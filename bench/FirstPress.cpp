// One command pressed for the first time in a fresh window and later again, timed from the click
// to the list repainted. As a user's hand would, the pointer first moves onto the button; the
// first press comes at once (the default: before the event loop turns again, so the window has
// readied nothing, as when a keyboard shortcut or assistive technology gives its first event) or
// after a pause of 300 ms ("pause"). Later presses come after the same pause. Prints
// "first later" in microseconds; bench/first_press.sh takes medians over many processes.
// usage: first_press native|english|list [at-once|pause]
#include "Application.h"
#include "MainU.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    using namespace holidays;
    const char* command = argc > 1 ? argv[1] : "list";
    const bool pause = argc > 2 && std::strcmp(argv[2], "pause") == 0;
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(MainForm);
    // The pointer starts away from the window, as when it opens elsewhere on the desktop.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    MainForm->show();
    // Each press comes after the same idle time, the first too (start-up done, and the pointer on
    // the button, as when a user first reaches for it), so all meet the machine in the same state;
    // what differs is only the work done for the first time.
    const auto idle = [] {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    idle();

    const char* name = std::strcmp(command, "native") == 0 ? "btnNative"
        : std::strcmp(command, "english") == 0             ? "btnEnglish"
                                                           : "btnList";
    auto* button = MainForm->findChild<QPushButton*>(QString::fromLatin1(name));
    auto* list = MainForm->findChild<QListWidget*>(QStringLiteral("ListBox1"));
    QTest::mouseMove(button);
    if (pause)
        idle();
    const auto press = [&] {
        QElapsedTimer timer;
        timer.start();
        button->click();
        list->viewport()->repaint();
        return static_cast<double>(timer.nsecsElapsed()) / 1000.0;
    };
    const double first = press();
    double later = 0;
    for (int i = 0; i < 3; ++i) {
        idle();
        later = press();
    }
    std::printf("%.1f %.1f\n", first, later);
    return 0;
}
