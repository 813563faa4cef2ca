/*
 * Keeps a whole number as the line edit's text and nowhere else: reading parses the text, writing
 * and stepping replace it, and a text change tells assistive technology and then the listeners.
 * Key presses are filtered before the base class sees them.
 */
#include "SpinEdit.h"

#include "Commands.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace holidays {
namespace {

bool IsAcceptedKeyChar(QChar c, const QString& decimalSeparator)
{
    // Enter is tested first, since both its characters would pass the control character test
    // below.
    if (c == u'\r' || c == u'\n')
        return false; // Enter
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return true; // Backspace, Ctrl+C, Ctrl+V and the other control characters
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || decimalSeparator.contains(c);
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    // Set before the connection is made, so that construction reports no change.
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        const std::int32_t value = Value();
        QAccessibleValueChangeEvent event(this, value);
        QAccessible::updateAccessibility(&event);
        emit ValueChanged(value);
    });
}

std::int32_t TSpinEdit::LowestValue() const
{
    // Equal bounds mean no bounds, whatever their value.
    return FMinValue != FMaxValue ? FMinValue : std::numeric_limits<std::int32_t>::min();
}

std::int32_t TSpinEdit::HighestValue() const
{
    // With the maximum below the minimum the range shrinks to the minimum: 10 and 5 give 10..10.
    return FMinValue != FMaxValue ? std::max(FMinValue, FMaxValue)
                                  : std::numeric_limits<std::int32_t>::max();
}

std::int32_t TSpinEdit::Clamped(std::int64_t value) const
{
    return ClampSpinValue(value, FMinValue, FMaxValue);
}

std::int32_t TSpinEdit::Value() const
{
    return ReadSpinValue(lineEdit()->text().toStdString(), FMinValue, FMaxValue);
}

void TSpinEdit::SetValue(std::int32_t value)
{
    lineEdit()->setText(QString::number(Clamped(value)));
}

void TSpinEdit::stepBy(int steps)
{
    // The sum is made in 64 bits: one step up from 2147483647 is 2147483648, which 32 bits cannot
    // hold before the clamp.
    SetValue(Clamped(
        static_cast<std::int64_t>(Value()) + static_cast<std::int64_t>(steps) * FIncrement));
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit Entered();
        return;
    }
    const QString text = event->text();
    const QString decimalSeparator = QLocale::system().decimalPoint();
    // With Ctrl a letter is a control character (Ctrl+V is 0x16), whatever text the platform sends.
    const bool control = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // Arrow and function keys carry no text, and all_of over nothing is true, so they reach the
    // base class.
    const bool accepted = control || std::all_of(text.cbegin(), text.cend(), [&](QChar c) {
        return IsAcceptedKeyChar(c, decimalSeparator);
    });
    if (!accepted) {
        event->accept();
        QApplication::beep();
        emit KeyRejected();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

} // namespace holidays
