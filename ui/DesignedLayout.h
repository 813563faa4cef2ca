#pragma once

// The window's designed layout, apart from the window: its measures (Tahoma at 11 pixels, text
// height 13), the list's rows, and the left column fitted to the running style, where a control
// whose content the style cannot show grows and what lies below it moves down.

#include <QHash>
#include <QRect>
#include <QSize>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class QWidget;

namespace holidays {

// The layout is designed for Tahoma at 11 pixels, whose text height is 13.
inline constexpr int kDesignTextHeight = 13;
inline constexpr int kDesignWidth = 418;
inline constexpr int kDesignHeight = 281;
inline constexpr int kListLeft = 136;
inline constexpr int kColumnRight = 113; // the country box's right edge, the left column's widest
inline constexpr int kColumnBottomMargin = 8;
inline constexpr int kMinimumListWidth = 100;
inline constexpr int kItemHeight = 13;

// Rows of one fixed height, like a list box with a set item height; each row as wide as its
// text, so the horizontal range reaches the end of the widest line.
class TFixedRowHeight final : public QStyledItemDelegate
{
public:
    TFixedRowHeight(int height, QObject* parent)
        : QStyledItemDelegate(parent)
        , FHeight(height)
    { }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), FHeight};
    }

private:
    int FHeight;
};

// Which of a combo box's items its text must fit, by index; empty: all.
using TMeasuredItems = std::function<bool(int item)>;

// Whether a control of `size` shows its content whole under its running style, and if not, the
// size the style asks for it, measuring a combo box's items that `measured` picks.
std::optional<QSize> GrowthFor(
    const QWidget& widget, QSize size, const TMeasuredItems& measured = {});

// How far a fitted column reaches: its right edge and its bottom.
struct TColumnExtent
{
    int Right = 0;
    int Bottom = 0;
};

// Places each control of the column at its designed place (the rectangles as scaled), top to
// bottom: a label as wide as its caption, another control grown by GrowthFor (measuring the items
// that `measuredItems` picks for it), and everything below moved down by what grew above.
TColumnExtent FitColumn(const QHash<QWidget*, QRect>& designed,
    const std::function<TMeasuredItems(const QWidget&)>& measuredItems);

} // namespace holidays
