#pragma once

#include <holidaycal/Kinds.h>

#include <QList>

#include <functional>

class QAction;
class QToolButton;

namespace holidays {

// Gives `button` a menu of "All", then one checkable entry a kind of holiday, in THolidayKind's
// order, with the entries of KindMarks(). The menu stays open while entries are ticked; "All"
// ticks every kind. The kinds ticked are remembered from one start to the next, public holidays
// alone before any choice. The button's description and tooltip say which are checked, "none"
// when none is. `changed` runs once after each tick, or after "All". Returns the kinds' entries,
// in THolidayKind's order.
QList<QAction*> MakeKindsMenu(QToolButton& button, std::function<void()> changed);

// The kinds whose entries are checked; `entries` as MakeKindsMenu returns them.
holidaycal::TKinds CheckedKinds(const QList<QAction*>& entries);

} // namespace holidays
