#include "SpinEdit.h"

#include "Commands.h"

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
    lineEdit()->setText(QStringLiteral("0"));
}

std::int32_t TSpinEdit::Clamped(std::int64_t value) const
{
    value = std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (FMinValue != FMaxValue)
        value = std::clamp<std::int64_t>(value, FMinValue, std::max(FMinValue, FMaxValue));
    return static_cast<std::int32_t>(value);
}

std::int32_t TSpinEdit::Value() const
{
    return Clamped(ParseInteger(lineEdit()->text().toStdString()).value_or(FMinValue));
}

void TSpinEdit::SetValue(std::int32_t value)
{
    lineEdit()->setText(QString::number(Clamped(value)));
}

void TSpinEdit::stepBy(int steps)
{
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
