#pragma once

#include "YearModel.h"

#include <QLocale>
#include <QRect>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPainter;
class QPushButton;

namespace holidays {

struct TYearGeometry;

// The colour a mark is painted in, from its row of YearMarks(): a day's square, a long weekend's
// bar, a bridge day's frame, and the legend's swatch.
QColor MarkColour(TYearMark mark);

// The text sizes, in pixels of the area, of a year painted into an area of that size in that
// font: every text grows with the smaller of the width's and the height's room; the legend takes
// the rows its words need, and month lists get the lines left.
struct TYearFonts
{
    int Title, MonthName, Day, Small, List, Legend; // Small: weekday initials and week numbers
    int ListLines; // what each month's list has room for
};
TYearFonts YearFonts(const QSizeF& area, const TYearModel& model, const QFont& font);

// What the painting needs besides the model: the title, the names the month lists give (native
// or English), the focused day and today (when in the year).
struct TYearPaint
{
    QString Title;
    bool English = false;
    const TYearDay* Focused = nullptr;
    const TYearDay* Today = nullptr;
    // Printed or PDF: paper has no tooltip, so every month lists every day whole, its list's
    // text smaller and its names wrapped as far as needed.
    bool Paper = false;
};

// Paints the year into `area`: a title, twelve month grids four by three, each with weekday
// initials, ISO week numbers and the holidays of the month listed under it, and the legend of
// the marks the year has. The same drawing serves the window, the printer and PDF.
void PaintYear(QPainter& painter, const QRectF& area, const TYearModel& model,
    const QLocale& locale, const TYearPaint& paint);

// Where a day's square puts what: the first kind's colour fills it and the number sits on that
// alone; each kind's symbol is in a column at the left, the second kind's on a patch of its own
// colour, at least kLeastSymbol pixels whatever the size.
inline constexpr double kLeastSymbol = 5;
struct TDayLayout
{
    struct TPatch
    {
        TYearMark Mark;
        QRectF Area, Symbol; // Symbol: empty for a mark without one (the weekend)
    };
    QRectF Number;
    std::vector<TPatch> Patches; // the first fills the square; none for a plain day
};
TDayLayout DayLayout(const QRectF& square, const TYearDay& day, double unit);

// A month list's hidden lines as its tooltip says them, "26 Midsommardagen (public holiday)", a
// line each; empty for a month whose list shows everything.
QString HiddenLinesText(const TYearModel& model, int month, int capacity, bool english);

// The user's words for the year model's English ones.
TWords WindowWords();
// A date as the list's lines have it: the locale's long date.
QString LongDateText(holidaycal::TDateTime date);

// The painted year, one day focused: arrow keys move a day or a week, Page Up and Page Down a
// month, Home and End to the year's ends. Its accessible name is the focused day as one phrase.
class TYearGrid : public QWidget
{
    Q_OBJECT

public:
    explicit TYearGrid(QWidget* parent = nullptr);
    ~TYearGrid() override;

    void SetModel(TYearModel model, const QString& title, bool english = false);
    const TYearModel& Model() const { return FModel; }
    const TYearDay& Focused() const { return FModel.Days[FFocused]; }
    void Focus(int month, int day);
    // The phrase of a day, its date in the user's locale.
    QString Phrase(const TYearDay& day) const;
    // The day painted at a point of the widget; null where none is.
    const TYearDay* DayAt(const QPoint& point) const;
    // Where the focused day is painted.
    QRect FocusedRect() const;
    // How a day's square is painted at the widget's size.
    TDayLayout LayoutOf(const TYearDay& day) const;
    // The month whose list is at a point; 0 where none is.
    int ListAt(const QPoint& point) const;
    // Today, when it lies in the shown year.
    const TYearDay* Today() const;
    // The date counted as today; the clock's unless set (for tests).
    void SetToday(holidaycal::TDateTime today) { FToday = today; }

signals:
    void FocusedDayChanged();
    // A key moved past the year's first or last day: `days` before the first (negative) or after
    // the last (positive).
    void LeftTheYear(int days);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FocusIndex(std::size_t index);
    const TYearGeometry& Geometry() const;

    TYearModel FModel {};
    // Where the drawing puts what at the widget's size, made when first asked for.
    mutable std::unique_ptr<TYearGeometry> FGeometry;
    mutable QSize FGeometrySize;
    QString FTitle;
    bool FEnglish = false;
    std::size_t FFocused = 0;
    holidaycal::TDateTime FToday = 0;
    QLocale FLocale;
};

// The year at a glance: the year of the last command (its country, region, edition and kinds),
// with the previous and next year, printing and saving as PDF.
class TYearView : public QWidget
{
    Q_OBJECT

public:
    explicit TYearView(QWidget* parent = nullptr);
    ~TYearView() override;

    // Shows the year of what the settings list, in the names of the last command (English or
    // native), the given day focused (0: today in this year, else the first day).
    void Show(const holidaycal::TCalendarSettings& settings, std::int32_t year,
        holidaycal::TDateTime day = 0, bool english = false);
    // Another year, the focused day kept by its date (29 February gives 28 February).
    void ShowYear(std::int32_t year);
    TYearGrid& Grid() { return *FGrid; }
    const holidaycal::TCalendarSettings& Settings() const { return FSettings; }
    std::int32_t Year() const { return FYear; }
    const QString& Title() const { return FTitle; }

    // Writes the year as a one-page landscape PDF, A4 or Letter by the locale; false when the
    // file cannot be written.
    bool SavePdf(const QString& path);
    void SavePdfDialog();
    void PrintDialog();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowYearFocused(std::int32_t year, int month, int day);
    void RememberGeometry();

    holidaycal::TCalendarSettings FSettings;
    std::int32_t FYear = 0;
    bool FEnglish = false;
    QString FTitle; // what the shown year lists: "Germany, Bayern, 2026, by law"
    TYearGrid* FGrid;
    QLabel* FYearLabel;
    QLabel* FDayLabel;
    QPushButton *FPrevious, *FNext;
    bool FPlaced = false; // its size and place set once, from what was remembered
};

// The view's size at first: 1000 by 680, or what the screen's available room has, less a margin
// for the frame; never below the view's minimum.
QSize InitialYearViewSize(const QRect& available, const QSize& minimum);

// The page a locale prints on: Letter where it measures in inches (the USA), else A4.
bool UsesLetterPaper(const QLocale& locale);

} // namespace holidays
