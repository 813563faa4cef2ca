#pragma once

#include "YearModel.h"

#include <QLocale>
#include <QWidget>

#include <memory>
#include <string>

class QLabel;
class QPainter;
class QPushButton;

namespace holidays {

// The colour a mark is painted in, from its row of YearMarks(): a day's square, a long weekend's
// bar, a bridge day's frame, and the legend's swatch.
QColor MarkColour(TYearMark mark);

// Paints the year into `area`: a title, twelve month grids four by three, each with weekday
// initials, ISO week numbers and the holidays of the month listed under it, and the legend of
// the marks the year has. The same drawing serves the window, the printer and PDF.
void PaintYear(QPainter& painter, const QRectF& area, const TYearModel& model,
    const QLocale& locale, const QString& title, const TYearDay* focused = nullptr);

// The painted year, one day focused: arrow keys move a day or a week, Page Up and Page Down a
// month, Home and End to the year's ends. Its accessible name is the focused day as one phrase.
class TYearGrid : public QWidget
{
    Q_OBJECT

public:
    explicit TYearGrid(QWidget* parent = nullptr);

    void SetModel(TYearModel model, const QString& title);
    const TYearModel& Model() const { return FModel; }
    const TYearDay& Focused() const { return FModel.Days[FFocused]; }
    void Focus(int month, int day);
    // The phrase of a day, its date in the user's locale.
    QString Phrase(const TYearDay& day) const;
    // The day painted at a point of the widget; null where none is.
    const TYearDay* DayAt(const QPoint& point) const;

signals:
    void FocusedDayChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FocusIndex(std::size_t index);

    TYearModel FModel {};
    QString FTitle;
    std::size_t FFocused = 0;
    QLocale FLocale;
};

// The year at a glance: the year of the last command (its country, region, edition and kinds),
// with the previous and next year, printing and saving as PDF.
class TYearView : public QWidget
{
    Q_OBJECT

public:
    explicit TYearView(QWidget* parent = nullptr);

    // Shows the year of what the settings list, the given day focused (0: the first day, or
    // today in this year).
    void Show(const holidaycal::TCalendarSettings& settings, std::int32_t year,
        holidaycal::TDateTime day = 0);
    void ShowYear(std::int32_t year);
    TYearGrid& Grid() { return *FGrid; }
    const holidaycal::TCalendarSettings& Settings() const { return FSettings; }
    std::int32_t Year() const { return FYear; }

    // Writes the year as a one-page landscape PDF, A4 or Letter by the locale; false when the
    // file cannot be written.
    bool SavePdf(const QString& path);
    void SavePdfDialog();
    void PrintDialog();

private:
    holidaycal::TCalendarSettings FSettings;
    std::int32_t FYear = 0;
    QString FTitle; // what the shown year lists: "Germany, Bavaria, 2026, by law"
    TYearGrid* FGrid;
    QLabel* FYearLabel;
    QLabel* FDayLabel;
    QPushButton *FPrevious, *FNext;
};

// The page a locale prints on: Letter where it measures in inches (the USA), else A4.
bool UsesLetterPaper(const QLocale& locale);

} // namespace holidays
