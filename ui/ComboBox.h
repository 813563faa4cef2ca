#pragma once

#include <QComboBox>

namespace holidays {

// A closed pick list that keeps its items sorted by text, each carrying a value (an integer, for
// ObjectAt); a text too wide for the box is shown with an ellipsis.
class TComboBox : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    // Inserts at the item's sorted place (case-insensitive, after equal texts), `value` as its
    // Qt::UserRole data, and returns it.
    int AddSorted(const QString& text, const QVariant& value);
    int AddObject(const QString& text, int value) { return AddSorted(text, value); }
    // The value attached to item `index`; throws EArgumentOutOfRangeException outside the items,
    // which includes -1, no selection.
    int ObjectAt(int index) const;

    // An item's data in this role is what the closed box shows of it, when not its whole text;
    // too wide, it loses its middle, so that its ends still tell it from its neighbours.
    static constexpr int kShownTextRole = Qt::UserRole + 1;
    // What the closed box shows of its current item, elided to its field.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString Elided(const QString& current, int width) const;
};

} // namespace holidays
