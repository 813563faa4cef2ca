#pragma once

#include <holidaycal/Kinds.h>

#include <QList>

class QAction;
class QToolButton;

namespace holidays {

// Gives `button` a menu of one checkable entry a kind of holiday, in THolidayKind's order, with
// the entries of KindMarks(); public holidays alone are checked. The button's description and
// tooltip say which are checked, "none" when none is. Returns the entries, in the same order.
QList<QAction*> MakeKindsMenu(QToolButton& button);

// The kinds whose entries are checked; `entries` as MakeKindsMenu returns them.
holidaycal::TKinds CheckedKinds(const QList<QAction*>& entries);

} // namespace holidays
