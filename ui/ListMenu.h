#pragma once

#include <QKeySequence>
#include <QMenu>

#include <functional>

namespace holidays {

// The holiday list's context menu: Copy, Select All, Save as…, Print… and Year at a glance…, each
// with its shortcut, which the list also takes while the menu is closed.
class TListMenu : public QMenu
{
    Q_OBJECT

public:
    struct TCommands
    {
        std::function<void()> Copy, SelectAll, SaveAs, Print, YearAtAGlance;
    };
    // What there is to act on when the menu opens.
    struct TState
    {
        bool Selection, Lines, Listed;
    };

    TListMenu(QWidget* parent, const TCommands& commands);

    // Opens at a point of the screen, an entry enabled only when there is something for it: Copy
    // a selection, Select All and Print lines, Save as… and Year at a glance… a listing.
    void Open(const QPoint& globalPosition, TState state);

private:
    QAction* FCopy;
    QAction* FSelectAll;
    QAction* FSaveAs;
    QAction* FPrint;
    QAction* FYear;
};

// The shortcut of Year at a glance….
QKeySequence YearShortcut();

} // namespace holidays
