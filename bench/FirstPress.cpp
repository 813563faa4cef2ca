// One command pressed for the first time in a fresh window and later again, each press after the
// same idle time, timed from the click to the list repainted. Prints "first later" in microseconds;
// bench/first_press.sh takes medians over many processes. usage: first_press native|english|list
#include "Application.h"
#include "MainU.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    using namespace holidays;
    const char* command = argc > 1 ? argv[1] : "list";
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(MainForm);
    MainForm->show();
    // Each press comes after the same idle time, the first too (start-up done, as when a user first
    // reaches for a button), so all meet the machine in the same state; what differs is only the
    // work done for the first time.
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
