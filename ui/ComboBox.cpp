#include "ComboBox.h"

#include <holidaycal/DateOps.h>

namespace holidays {

int TComboBox::AddObject(const QString& text, int value)
{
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

} // namespace holidays
