#pragma once

#include "Commands.h"

#include <holidaycal/StdDato.h>

#include <QWidget>

#include <memory>

namespace Ui {
class TMainForm;
} // namespace Ui

namespace holidays {

// The main window: a year box, a country box, three commands and the holiday list. It keeps no
// calendar between commands; each builds a fresh one from the two input controls.
class TMainForm : public QWidget
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    void FormCreate(QObject* Sender);
    void btnNativeClick(QObject* Sender);
    void btnEnglishClick(QObject* Sender);
    void btnListClick(QObject* Sender);

    // Layout ratio of the running font to the designed one (text height 13); 1 when they match.
    double Scale() const { return FScale; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<holidaycal::TStdDato> BuildCalendar();
    void RunCommand(TListCommand command);
    void ScaleLayout();
    int Scaled(int designed) const;

    std::unique_ptr<Ui::TMainForm> ui;
    double FScale = 1.0;
    int FTextHeight = 13;
};

extern TMainForm* MainForm;

} // namespace holidays
