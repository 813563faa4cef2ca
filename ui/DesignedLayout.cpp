/*
 * Fits a column of designed controls to the running style. FitColumn walks the controls from top
 * to bottom, asks GrowthFor whether each one's content fits its designed size, places it, and
 * carries the extra height down to those that follow. GrowthFor changes nothing itself: it
 * compares the room the style leaves inside a control with the measured size of the content. The
 * extent returned tells how much room the placed column takes.
 */
#include "DesignedLayout.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QWidget>

#include <algorithm>

namespace holidays {

std::optional<QSize> GrowthFor(const QWidget& widget, QSize size, const TMeasuredItems& measured)
{
    const QStyle& style = *widget.style();
    const QFontMetrics metrics(widget.font());
    QSize content;
    // The widget's own hint serves for buttons; the spin box and combo box branches replace it
    // with one worked out from the content measured here.
    QSize hint = widget.sizeHint();
    QRect field;
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget)) {
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        // The style is asked about the size under test, not the widget's present geometry, so a
        // control can be measured before it is placed.
        option.rect = QRect(QPoint(), size);
        option.subControls = QStyle::SC_All;
        option.frame = spin->hasFrame();
        option.buttonSymbols = spin->buttonSymbols();
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        field =
            style.subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin);
        // Five digits, the line edit's margins of 2 pixels a side and the cursor.
        content = {metrics.horizontalAdvance(QStringLiteral("00000")) + 5, metrics.height()};
        hint = style.sizeFromContents(QStyle::CT_SpinBox, &option, content, spin);
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = QRect(QPoint(), size);
        option.frame = combo->hasFrame();
        option.editable = combo->isEditable();
        field =
            style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i) {
            // An empty `measured` counts each item; otherwise the items it turns down do not widen
            // the box.
            if (!measured || measured(i))
                widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
        }
        content = {widest + 2, metrics.height()}; // the label is drawn 1 pixel in on each side
        // From the items measured, not QComboBox::sizeHint, which it works out once and keeps:
        // for the region box that was while it was still empty.
        hint = style.sizeFromContents(QStyle::CT_ComboBox, &option, content, combo);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = QRect(QPoint(), size);
        option.text = button->text();
        const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
        field = style.subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
        content = {metrics.horizontalAdvance(button->text()), metrics.height()};
    } else {
        return std::nullopt;
    }
    if (field.width() >= content.width() && field.height() >= content.height())
        return std::nullopt;
    // Width and height are judged apart. With a field of 60 by 10 and content of 50 by 13, the
    // width stays and the height rises to the hint's. std::max keeps a smaller hint from shrinking
    // the control.
    return QSize(
        field.width() >= content.width() ? size.width() : std::max(size.width(), hint.width()),
        field.height() >= content.height() ? size.height()
                                           : std::max(size.height(), hint.height()));
}

TColumnExtent FitColumn(const QHash<QWidget*, QRect>& designed,
    const std::function<TMeasuredItems(const QWidget&)>& measuredItems)
{
    // A hash gives its keys in no set order, but the shift below builds up from the top, so the
    // controls are sorted by their designed top first.
    QList<QWidget*> column = designed.keys();
    std::sort(column.begin(), column.end(),
        [&](QWidget* a, QWidget* b) { return designed[a].top() < designed[b].top(); });
    int down = 0;
    TColumnExtent extent;
    for (QWidget* widget : column) {
        const QRect place = designed[widget].translated(0, down);
        QSize size = place.size();
        if (auto* label = qobject_cast<QLabel*>(widget)) // sized to its caption
            size.setWidth(std::max(size.width(), label->sizeHint().width()));
        else if (const auto grown = GrowthFor(*widget, size, measuredItems(*widget)))
            size = *grown;
        widget->setGeometry(QRect(place.topLeft(), size));
        // Adds up the growth so far: a control designed 20 high and grown to 24 moves each later
        // one down by 4 more. A label changes in width alone and adds nothing.
        down += size.height() - place.height();
        extent.Right = std::max(extent.Right, place.left() + size.width());
        extent.Bottom = std::max(extent.Bottom, place.top() + size.height());
    }
    return extent;
}

} // namespace holidays
