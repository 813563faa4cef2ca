#pragma once

#include "Commands.h"
#include "SaveAs.h"

#include <holidaycal/Export.h>
#include <holidaycal/StdDato.h>

#include <QHash>
#include <QRect>
#include <QWidget>

#include <memory>
#include <optional>

class QAction;

namespace holidays {
class TListMenu;
class TYearView;
} // namespace holidays

namespace Ui {
class TMainForm;
} // namespace Ui

namespace holidays {

// The main window: a year box, a country box, three commands, the "By law" switch, the region
// box and the kinds button (both by law only), and the holiday list with its context menu, which
// saves, prints and opens the year at a glance. It keeps no calendar between commands; each builds
// a fresh one from the input controls.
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

    // The selected lines, one a line in list order, as Ctrl+C puts them on the clipboard.
    QString SelectedText() const;
    void CopySelection();
    // Saves the holidays last listed (calendar, edition and names as the list shows them) to
    // `path`, completely or not at all; a failure goes to the error report. False when nothing
    // has been listed yet or the save failed.
    bool SaveAs(const QString& path, holidaycal::TExportFormat format);
    // Asks for a file and a format, then saves as above.
    void SaveAsDialog();
    // Where the save dialog starts: the name of what is listed in the folder of the last save,
    // and the filter of its format (text before any save).
    using TSaveStart = holidays::TSaveStart;
    TSaveStart SaveDialogStart() const;
    // The year at a glance of the last command, `day` focused (0: none in particular); nothing
    // before the first command. Made on first use.
    void OpenYearView(holidaycal::TDateTime day = 0);
    TYearView* YearView() const { return FYearView; }
    // Prints the list's lines under what they list, in the window's family at
    // kPrintedListPoints, through the print dialog.
    static constexpr double kPrintedListPoints = 10.5;
    void PrintList();

    // Whether what the first command needs (the calendar, the date formatter, the list's drawing)
    // has been made ready. That happens once the user first reaches into the painted window: the
    // pointer enters it, or a key or button is pressed in it.
    bool WarmedUp() const { return FWarmedUp; }

signals:
    // A command refilled the list (also when a failure stopped it half-way); assistive
    // technology has been told.
    void ListRefilled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the controls ask to list, and a calendar of it for the year box's year.
    holidaycal::TCalendarSettings ChosenSettings() const;
    std::unique_ptr<holidaycal::TStdDato> BuildCalendar();
    // By law ticked and held while the chosen country exists by law only, with a tooltip saying
    // why; the user's own choice comes back with a country of the fixed tables.
    void HoldLawForCountry();
    // The chosen country's regions, "(whole country)" first, and whether the box may be used.
    void FillRegions();
    void EnableRegions();
    // The region code the region box picks: empty for the whole country, or while it is off.
    std::string ChosenRegion() const;
    // The kinds of days the kinds button's menu picks: public holidays only while By law is off.
    holidaycal::TKinds ChosenKinds() const;
    void RunCommand(TListCommand command);
    void Relist();
    // The region box's tooltip: the chosen entry's whole name, then what the box is for.
    void DescribeRegion();
    void WarmUp();
    void ScaleLayout();
    void FitToStyle();
    int Scaled(int designed) const;
    void ShowListMenu(const QPoint& position);
    // The year at a glance at the chosen line's day, or at today.
    void OpenYearViewAtCurrentLine();

    std::unique_ptr<Ui::TMainForm> ui;
    double FScale = 1.0;
    int FTextHeight = 13;
    int FListLeft = 136;
    QHash<QWidget*, QRect> FDesigned; // the left column's scaled design, before any growth
    TListCommand FLastCommand = TListCommand::List;
    std::optional<TListed> FListed;
    TListMenu* FListMenu = nullptr; // made on first use
    TYearView* FYearView = nullptr; // a window of its own, made on first use
    QList<QAction*> FKindActions; // in the order of THolidayKind
    int FRegionBeforeLawOff = 0; // the region box's choice while By law is off
    std::optional<bool> FLawBeforeHeld; // the user's By law while a country holds it ticked
    QString FLawToolTip; // as designed
    QString FRegionToolTip; // as designed
    QAction* FYearAction = nullptr; // Ctrl+Y anywhere in the window
    QAction* FPrintAction = nullptr; // Ctrl+P anywhere in the window
    // Set while the controls change with another (the regions with the country, the region with
    // By law): the list waits for the change that caused it.
    bool FQuiet = false;
    bool FWatching = false;
    bool FWarmedUp = false;
};

extern TMainForm* MainForm;

} // namespace holidays
