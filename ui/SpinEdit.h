#pragma once

#include <QAbstractSpinBox>

#include <cstdint>

namespace holidays {

// An edit field with up and down buttons for a whole number. Unlike QSpinBox it never corrects
// its text: Value reads the text (anything that is not a 32-bit integer reads as MinValue) and
// writing Value sets the text. Typed characters are filtered, pasted text is not. With MinValue
// equal to MaxValue (the default, both 0) there are no bounds.
class TSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
    // Read by assistive technology through Qt's spin box interface, under QSpinBox's names.
    Q_PROPERTY(int value READ Value WRITE SetValue NOTIFY ValueChanged)
    Q_PROPERTY(int minimum READ LowestValue)
    Q_PROPERTY(int maximum READ HighestValue)
    Q_PROPERTY(int singleStep READ Increment)
    Q_PROPERTY(int stepSize READ Increment)

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    std::int32_t Value() const;
    void SetValue(std::int32_t value);
    std::int32_t MinValue() const { return FMinValue; }
    void SetMinValue(std::int32_t value) { FMinValue = value; }
    std::int32_t MaxValue() const { return FMaxValue; }
    void SetMaxValue(std::int32_t value) { FMaxValue = value; }
    std::int32_t Increment() const { return FIncrement; }
    // The range Value reads in: MinValue..MaxValue, or all of 32 bits without bounds.
    std::int32_t LowestValue() const;
    std::int32_t HighestValue() const;
    void SetIncrement(std::int32_t value) { FIncrement = value; }

    // The up and down buttons, arrow keys and wheel: Value + steps * Increment, from Value as
    // read now, held inside 32 bits.
    void stepBy(int steps) override;

signals:
    // The text changed, and with it Value (assistive technology is told as well).
    void ValueChanged(std::int32_t value);
    // A typed character was dropped (and the bell rung).
    void KeyRejected();
    // Enter or Return was pressed.
    void Entered();

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    void fixup(QString&) const override { }
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::int32_t Clamped(std::int64_t value) const;

    std::int32_t FMinValue = 0;
    std::int32_t FMaxValue = 0;
    std::int32_t FIncrement = 1;
};

} // namespace holidays
