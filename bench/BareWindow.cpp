// The yardstick for the program's start-up: a bare Qt Widgets window with the same controls at the
// same places, and nothing else.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

// Builds a window of fixed-position widgets with no layouts and no signal connections, shows it
// and enters the event loop. The QApplication comes first because Qt needs it before any widget
// exists. The controls are heap objects parented to the stack-allocated window, which deletes them
// when main returns, before the application object goes.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("MainForm"));
    window.resize(418, 281);
    auto* list = new QListWidget(&window);
    list->setGeometry(136, 0, 282, 281);
    auto* year = new QSpinBox(&window);
    year->setGeometry(8, 24, 72, 22);
    // The range must be widened before the value is set: a QSpinBox starts at 0 to 99, so 2026
    // would be clamped to 99.
    year->setRange(-2147483647, 2147483647);
    year->setValue(2026);
    (new QLabel(QStringLiteral("Årstal"), &window))->setGeometry(8, 5, 28, 13);
    (new QLabel(QStringLiteral("Land"), &window))->setGeometry(8, 53, 23, 13);
    auto* country = new QComboBox(&window);
    country->setGeometry(8, 72, 105, 21);
    // Adding to an empty combo box selects its first entry, so Denmark is shown.
    country->addItems({QStringLiteral("Denmark"), QStringLiteral("France"),
        QStringLiteral("Germany"), QStringLiteral("Greenland"), QStringLiteral("Norway"),
        QStringLiteral("Sweden"), QStringLiteral("USA")});
    (new QPushButton(QStringLiteral("Native"), &window))->setGeometry(5, 99, 75, 25);
    (new QPushButton(QStringLiteral("English"), &window))->setGeometry(7, 130, 75, 25);
    (new QPushButton(QStringLiteral("List"), &window))->setGeometry(8, 161, 75, 25);
    (new QCheckBox(QStringLiteral("By law"), &window))->setGeometry(8, 200, 100, 17);
    // The region box and the kinds button, off while By law is.
    (new QLabel(QStringLiteral("Region"), &window))->setGeometry(8, 222, 37, 13);
    auto* region = new QComboBox(&window);
    region->setGeometry(8, 238, 105, 21);
    region->addItem(QStringLiteral("(no region)"));
    region->setEnabled(false);
    auto* kinds = new QToolButton(&window);
    kinds->setText(QStringLiteral("Kinds"));
    kinds->setGeometry(50, 219, 63, 17);
    kinds->setPopupMode(QToolButton::InstantPopup);
    // setMenu does not take ownership, so the menu is parented to the button to be deleted with
    // it.
    auto* menu = new QMenu(kinds);
    for (const char* kind : {"Public holidays", "Local holidays", "Days off by custom", "Half days",
             "Office closings", "Bank closing days"})
        menu->addAction(QString::fromLatin1(kind))->setCheckable(true);
    kinds->setMenu(menu);
    kinds->setEnabled(false);
    window.show();
    // Returns once the last window is closed, Qt's default quit condition.
    return QApplication::exec();
}
