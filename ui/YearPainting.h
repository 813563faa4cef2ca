#pragma once

// The drawing of a year at a glance as the window and a page share it: its proportions, and what
// one year painted into an area puts where. Not installed.

#include "YearView.h"

#include <QFont>
#include <QLocale>
#include <QPageSize>
#include <QRectF>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace holidays {

// The drawing's proportions, in units of the day text's height, shared by painting and by finding
// the day under the pointer.
inline constexpr int kColumns = 4, kRows = 3;
inline constexpr int kGridRows = 8; // the month's name, the weekday initials, six weeks
inline constexpr double kSquareWidth = 1.9, kRowHeight = 1.25, kLineHeight = 1.25;
inline constexpr double kTitleHeight = 1.6, kLegendHeight = 1.7, kCellPadding = 0.3;
inline constexpr double kWidthUnits = kColumns * (8 * kSquareWidth + 2 * kCellPadding);
// Months' lists of four lines where there is room, down to one before text shrinks below 9 pixels.
inline constexpr int kWantedLines = 4;
inline constexpr double kLeastText = 9;

// The drawing's height in those units, for month lists of `lines` and a legend of `legendRows`.
double HeightUnits(int lines, std::size_t legendRows);

// What the drawing of one year in one area puts where.
struct TYearGeometry
{
    double Unit;
    QRectF Title, Months, Legend;
    std::vector<std::vector<TYearMark>> LegendRows;
    QRectF Cell(int month) const // 1..12
    {
        const double w = Months.width() / kColumns, h = Months.height() / kRows;
        const int index = month - 1;
        return QRectF(
            Months.left() + (index % kColumns) * w, Months.top() + (index / kColumns) * h, w, h);
    }
    QRectF Inner(int month) const
    {
        const double pad = kCellPadding * Unit;
        return Cell(month).adjusted(pad, pad, -pad, -pad);
    }
    // A square of the month's grid: row 0 the name, 1 the initials, 2.. the weeks; column 0 the
    // week number, 1..7 the days.
    QRectF Square(int month, int row, int column) const
    {
        const QRectF inner = Inner(month);
        const double w = inner.width() / 8, h = kRowHeight * Unit;
        return QRectF(inner.left() + column * w, inner.top() + row * h, w, h);
    }
    QRectF List(int month) const
    {
        const QRectF inner = Inner(month);
        const double top = inner.top() + kGridRows * kRowHeight * Unit;
        return QRectF(inner.left(), top, inner.width(), inner.bottom() - top);
    }
    int ListLines() const
    {
        return std::max(0, static_cast<int>(List(1).height() / (kLineHeight * Unit) + 1e-6));
    }
};

// The legend takes the rows its words need at the size the text comes to, and the months the
// rest; text is sized once more for the rows found.
TYearGeometry GeometryOf(
    const QRectF& area, const TYearModel& model, const QFont& font, int wanted = kWantedLines);
// A day's square.
QRectF DayRect(const TYearGeometry& g, const TYearModel& model, const TYearDay& day);
// The paper the locale prints on: Letter or A4.
QPageSize PaperOf(const QLocale& locale);

} // namespace holidays
