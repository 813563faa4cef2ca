/*
 * Keeps a combo box's items in text order and draws its closed face with the text shortened to
 * fit. Painting and ShownText take the same route: a style option gives the width of the edit
 * field, and Elided cuts the text to it, so both give the same wording.
 */
#include "ComboBox.h"

#include <holidaycal/DateOps.h>

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace holidays {

int TComboBox::AddSorted(const QString& text, const QVariant& value)
{
    // Starts at the end, the place for a text that no item sorts after. With "A", "B" and "C"
    // held, adding "b" stops at "C" and returns 2.
    int position = count();
    for (int i = 0; i < count(); ++i) {
        if (QString::compare(text, itemText(i), Qt::CaseInsensitive) < 0) {
            position = i;
            break;
        }
    }
    insertItem(position, text, value);
    return position;
}

int TComboBox::ObjectAt(int index) const
{
    if (index < 0 || index >= count())
        throw holidaycal::EArgumentOutOfRangeException();
    return itemData(index).toInt();
}

// As QComboBox paints itself, but a text wider than the box ends in "…" instead of being cut.
void TComboBox::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Changes the style option's copy alone; the item keeps its whole text.
    option.currentText = Elided(option.currentText, field.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

QString TComboBox::Elided(const QString& current, int width) const
{
    if (const QVariant shown = currentData(kShownTextRole); shown.isValid())
        return fontMetrics().elidedText(shown.toString(), Qt::ElideMiddle, width);
    return fontMetrics().elidedText(current, Qt::ElideRight, width);
}

QString TComboBox::ShownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return Elided(option.currentText, field.width());
}

} // namespace holidays
