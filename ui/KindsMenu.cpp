/*
 * Builds a button's menu of holiday kinds and reads the ticked ones back as a set. The ticks are
 * restored from the settings before any signal is connected, so restoring them reports no change.
 * After that a toggle updates the button's description, saves the ticked names and calls the
 * caller's function, while "All" does the saving and the call once for the whole batch. The
 * entries' positions double as kind numbers, so the list must keep the order in which it was made.
 */
#include "KindsMenu.h"

#include "Application.h"
#include "Utf8.h"
#include "YearModel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QToolButton>

namespace holidays {
namespace {

const QString kKindsKey = QStringLiteral("window/kinds");

// A menu that stays open while its entries are ticked, by pointer or by key, so that several
// kinds take one opening; Escape or a click outside closes it.
class TKindsMenu final : public QMenu
{
public:
    using QMenu::QMenu;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Triggers the entry without passing the release on to QMenu, which would close the menu.
        // Separators, disabled entries and releases beside the entries still take QMenu's own
        // path.
        QAction* action = actionAt(event->position().toPoint());
        if (action != nullptr && action->isEnabled() && !action->isSeparator()) {
            action->trigger();
            return;
        }
        QMenu::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        QAction* action = activeAction();
        // The same for the keys that would choose an entry and close the menu; other keys, arrows
        // and Escape among them, go to QMenu.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
            && action != nullptr && action->isEnabled()) {
            action->trigger();
            return;
        }
        QMenu::keyPressEvent(event);
    }
};

QString Translated(std::string_view text)
{
    // translate needs a null-terminated text, which a string_view does not promise; the temporary
    // string lives until the call is over.
    return QCoreApplication::translate("holidays::TMainForm", std::string(text).c_str());
}

} // namespace

QList<QAction*> MakeKindsMenu(QToolButton& button, std::function<void()> changed)
{
    auto* menu = new TKindsMenu(&button);
    menu->setObjectName(QStringLiteral("KindsMenu"));
    QAction* all = menu->addAction(QCoreApplication::translate("holidays::TMainForm", "All"));
    all->setObjectName(QStringLiteral("actKindsAll"));
    menu->addSeparator();
    const QStringList remembered =
        Remembered()->value(kKindsKey, QStringList {QStringLiteral("public")}).toStringList();
    QList<QAction*> entries;
    for (const TYearMarkInfo& kind : KindMarks()) {
        QAction* action = menu->addAction(Translated(kind.MenuEntry));
        // The name comes from the mark's number here, but from the entry's position when the ticks
        // are saved, so KindMarks() has to run in THolidayKind's order.
        const auto index = static_cast<std::size_t>(kind.Mark);
        const QString name = FromUtf8(holidaycal::kKindNames[index]);
        action->setObjectName(QStringLiteral("actKind_") + name);
        action->setCheckable(true);
        action->setChecked(remembered.contains(name));
        entries.append(action);
    }
    // The button says which it lists, to the eye and to assistive technology.
    const auto describe = [&button, entries] {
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
    };
    const auto remember = [entries] {
        QStringList names;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries[i]->isChecked())
                names << FromUtf8(holidaycal::kKindNames[static_cast<std::size_t>(i)]);
        }
        Remembered()->setValue(kKindsKey, names);
    };
    // A tick by the user, not the menu's own "All" working through the entries.
    auto quiet = std::make_shared<bool>(false);
    for (QAction* action : entries) {
        QObject::connect(action, &QAction::toggled, &button, [=] {
            describe();
            if (*quiet)
                return;
            remember();
            changed();
        });
    }
    // Each entry that changes still updates the description, but the flag holds back its save and
    // its `changed` call. Both follow once at the end, even when each entry was ticked already.
    QObject::connect(all, &QAction::triggered, &button, [=] {
        *quiet = true;
        for (QAction* entry : entries)
            entry->setChecked(true);
        *quiet = false;
        remember();
        changed();
    });
    button.setMenu(menu);
    // Called directly for the first description, since the restored ticks raised no signal.
    describe();
    return entries;
}

holidaycal::TKinds CheckedKinds(const QList<QAction*>& entries)
{
    holidaycal::TKinds kinds = holidaycal::TKinds::None();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Position i is taken as the kind's number, so a list in another order would give the
        // wrong kinds.
        if (entries[i]->isChecked())
            kinds = kinds.With(static_cast<holidaycal::THolidayKind>(i));
    }
    return kinds;
}

} // namespace holidays
