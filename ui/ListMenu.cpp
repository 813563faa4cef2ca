/*
 * Builds the list's context menu once and opens it on request. Each entry runs a command handed in
 * by the caller, so the menu does no work of its own. Open takes the list's present state and
 * enables the entries to match before it shows the menu.
 */
#include "ListMenu.h"

#include <QCoreApplication>

namespace holidays {
namespace {

QAction* AddEntry(QMenu& menu, const QString& text, const char* name,
    const std::function<void()>& command, const QKeySequence& shortcut = {})
{
    // The menu is both the action's owner and the connection's context, so the two end with it.
    QAction* action = menu.addAction(text, &menu, command);
    action->setObjectName(QString::fromLatin1(name));
    // The default, an empty sequence, leaves an entry such as "Save as…" without a shortcut.
    action->setShortcut(shortcut);
    return action;
}

} // namespace

QKeySequence YearShortcut()
{
    return QKeySequence(Qt::CTRL | Qt::Key_Y);
}

TListMenu::TListMenu(QWidget* parent, const TCommands& commands)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("ListMenu"));
    // The window's words, translated as its own.
    FCopy = AddEntry(*this, QCoreApplication::translate("holidays::TMainForm", "Copy"), "actCopy",
        commands.Copy, QKeySequence::Copy);
    FSelectAll = AddEntry(*this, QCoreApplication::translate("holidays::TMainForm", "Select All"),
        "actSelectAll", commands.SelectAll, QKeySequence::SelectAll);
    addSeparator();
    FSaveAs = AddEntry(*this, QCoreApplication::translate("holidays::TMainForm", "Save as…"),
        "actSaveAs", commands.SaveAs);
    FPrint = AddEntry(*this, QCoreApplication::translate("holidays::TMainForm", "Print…"),
        "actPrint", commands.Print, QKeySequence::Print);
    addSeparator();
    FYear = AddEntry(*this, QCoreApplication::translate("holidays::TMainForm", "Year at a glance…"),
        "actYearAtAGlance", commands.YearAtAGlance, YearShortcut());
}

void TListMenu::Open(const QPoint& globalPosition, TState state)
{
    FCopy->setEnabled(state.Selection);
    FSelectAll->setEnabled(state.Lines);
    FSaveAs->setEnabled(state.Listed);
    FPrint->setEnabled(state.Lines);
    FYear->setEnabled(state.Listed);
    // popup returns at once; the chosen command runs later, from the event loop.
    popup(globalPosition);
}

} // namespace holidays
