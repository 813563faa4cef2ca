#include "RegionBox.h"

#include "Utf8.h"

#include <QCoreApplication>

#include <algorithm>

namespace holidays {

int FillRegionBox(TComboBox& box, std::span<const holidaycal::TRegion> regions,
    std::span<const holidaycal::TRegion> areas)
{
    // The window's words, translated as its own.
    const QString whole = QCoreApplication::translate("holidays::TMainForm", "(no region)");
    if (box.count() == 0 || !box.itemData(0).toString().isEmpty() || box.itemText(0) != whole) {
        box.clear();
        box.AddSorted(whole, QString());
    }
    box.setCurrentIndex(0);
    while (box.count() > 1)
        box.removeItem(box.count() - 1);
    const auto describe = [&box](int index, const QString& full) {
        box.setItemData(index, full, Qt::ToolTipRole);
        box.setItemData(index, full, Qt::AccessibleTextRole);
    };
    describe(0,
        QCoreApplication::translate(
            "holidays::TMainForm", "The whole country, without a region's own holidays"));
    int widest = 0;
    const auto add = [&](const QString& name, const holidaycal::TRegion& region) {
        const int index = box.AddSorted(name, FromUtf8(region.Code));
        describe(index, name);
        widest = std::max(widest, box.fontMetrics().horizontalAdvance(name));
        return index;
    };
    for (const holidaycal::TRegion& region : regions) {
        add(FromUtf8(region.NativeName), region);
        // The box sorts an area right after its region. Closed, it shows the area by its own
        // name: at the designed width the region's would leave no room to tell two areas apart.
        for (const holidaycal::TRegion& area : areas) {
            if (area.Parent == region.Code)
                box.setItemData(add(FromUtf8(region.NativeName) + QStringLiteral(" › ")
                                        + FromUtf8(area.NativeName),
                                    area),
                    QStringLiteral("› ") + FromUtf8(area.NativeName), TComboBox::kShownTextRole);
        }
    }
    box.setCurrentIndex(box.findData(QString()));
    return widest;
}

} // namespace holidays
