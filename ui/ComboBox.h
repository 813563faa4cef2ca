#pragma once

#include <QComboBox>

namespace holidays {

// A closed pick list that keeps its items sorted by text, each carrying an integer value; a text
// too wide for the box is shown with an ellipsis.
class TComboBox : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    // Inserts at the item's sorted place (case-insensitive, after equal texts) and returns it.
    int AddObject(const QString& text, int value);
    // The value attached to item `index`; throws EArgumentOutOfRangeException outside the items,
    // which includes -1, no selection.
    int ObjectAt(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace holidays
