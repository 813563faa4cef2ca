#include "KindsMenu.h"

#include "Utf8.h"
#include "YearModel.h"

#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

namespace holidays {

QList<QAction*> MakeKindsMenu(QToolButton& button)
{
    auto* menu = new QMenu(&button);
    menu->setObjectName(QStringLiteral("KindsMenu"));
    QList<QAction*> entries;
    for (const TYearMarkInfo& kind : KindMarks()) {
        QAction* action = menu->addAction(QCoreApplication::translate(
            "holidays::TMainForm", std::string(kind.MenuEntry).c_str()));
        const auto index = static_cast<std::size_t>(kind.Mark);
        action->setObjectName(QStringLiteral("actKind_") + FromUtf8(holidaycal::kKindNames[index]));
        action->setCheckable(true);
        action->setChecked(kind.Mark == TYearMark::Public);
        entries.append(action);
    }
    // The button says which it lists, to the eye and to assistive technology.
    for (QAction* action : entries) {
        QObject::connect(action, &QAction::toggled, &button, [&button, entries] {
            QStringList chosen;
            for (const QAction* entry : entries) {
                if (entry->isChecked())
                    chosen << entry->text();
            }
            const QString text = chosen.isEmpty()
                ? QCoreApplication::translate("holidays::TMainForm", "none")
                : chosen.join(QStringLiteral(", "));
            button.setAccessibleDescription(text);
            button.setToolTip(QCoreApplication::translate(
                "holidays::TMainForm", "By law, the kinds of days to list: %1")
                                  .arg(text));
        });
    }
    button.setMenu(menu);
    button.setAccessibleDescription(entries.front()->text());
    return entries;
}

holidaycal::TKinds CheckedKinds(const QList<QAction*>& entries)
{
    holidaycal::TKinds kinds = holidaycal::TKinds::None();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i]->isChecked())
            kinds = kinds.With(static_cast<holidaycal::THolidayKind>(i));
    }
    return kinds;
}

} // namespace holidays
