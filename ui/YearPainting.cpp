/*
 * Lays out and draws a year model, on screen or on paper, with one unit of length that scales
 * text, squares and spacing alike. GeometryOf finds the unit and the bands for title, months and
 * legend; PaperLayout tries several such geometries until the lists fit whole. PaintYear then
 * draws from the back forward: title and grids, each day's square with its marks over it, the
 * lists under the months, and the legend. Measuring and drawing go through the same helpers and
 * factors, so a width or height changed in one place must change in its counterpart too.
 */
#include "YearPainting.h"

#include "Application.h"
#include "Commands.h"
#include "Printing.h"
#include "Utf8.h"

#include <holidaycal/FormatSettings.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

namespace holidays {

// The height of the whole page in units: title, legend rows, and for each row of months its
// padding above and below, its grid and the list lines asked for. An area's height divided by this
// is the unit that just fills it.
double HeightUnits(int lines, std::size_t legendRows)
{
    return kTitleHeight + kLegendHeight * static_cast<double>(legendRows)
        + kRows * (2 * kCellPadding + kGridRows * kRowHeight + lines * kLineHeight);
}

namespace {

const TYearMarkInfo& InfoOf(TYearMark mark)
{
    return YearMarks()[static_cast<std::size_t>(mark)];
}

// A word of the year model in the user's language.
QString Word(std::string_view english)
{
    // translate() wants a null-terminated string, which a string_view does not promise, hence the
    // copy.
    return QCoreApplication::translate("holidays::YearMarks", std::string(english).c_str());
}

// A legend entry: a swatch 1.4 high wide, a gap of 0.4 of its height before the words and 0.8
// after them.
double LegendEntryWidth(const QFontMetricsF& metrics, TYearMark mark)
{
    // The factor is 1.4 + 0.4 + 0.8 = 2.6 swatch heights, with 0.95 as in PaintYear's swatch. A
    // font 20 high gives 19 * 2.6 = 49.4, plus the words and 2 pixels so that rounding does not
    // clip them.
    return metrics.height() * 0.95 * 2.6 + metrics.horizontalAdvance(Word(InfoOf(mark).Name)) + 2;
}

// The legend's entries in rows as wide as the area, as many as the words need.
std::vector<std::vector<TYearMark>> LegendRows(
    const std::vector<TYearMark>& marks, QFont font, int pixels, double width)
{
    // The same plain style PaintYear uses for the legend; measured in bold, the rows would break
    // at other places than the drawn words need.
    font.setPixelSize(pixels);
    font.setBold(false);
    font.setItalic(false);
    const QFontMetricsF metrics(font);
    // Starts with one row, so a year without marks still gives a row count of 1, by which
    // PaintYear divides.
    std::vector<std::vector<TYearMark>> rows(1);
    double used = 0;
    for (const TYearMark mark : marks) {
        const double entry = LegendEntryWidth(metrics, mark);
        // The test for `used` lets an entry wider than the area stand alone in its row instead of
        // leaving an empty row before it.
        if (used > 0 && used + entry > width) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(mark);
        used += entry;
    }
    return rows;
}

} // namespace

TYearGeometry GeometryOf(const QRectF& area, const TYearModel& model, const QFont& font, int wanted)
{
    TYearGeometry g;
    const std::vector<TYearMark> present = model.MarksPresent();
    g.LegendRows.assign(1, present);
    // The unit depends on the number of legend rows, and the rows on the unit through the text
    // size. The first pass assumes one row, the second starts from the rows that pass found.
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t rows = g.LegendRows.size();
        const double byWidth = area.width() / kWidthUnits;
        const double roomy = area.height() / HeightUnits(wanted, rows);
        const double tight = area.height() / HeightUnits(1, rows);
        // The unit that gives room for the wanted lines is used if it reaches kLeastText. Below
        // that, list lines are given up to keep the text at kLeastText, or as near to it as a
        // layout with one line allows. The width caps the result, and it never falls below 1.
        g.Unit = std::max(1.0, std::min(byWidth, std::max(roomy, std::min(kLeastText, tight))));
        g.LegendRows =
            LegendRows(present, font, std::max(1, static_cast<int>(g.Unit)), area.width());
    }
    // The legend takes its final row count here, and the months get whatever is left between it
    // and the title.
    const double legend = kLegendHeight * g.Unit * static_cast<double>(g.LegendRows.size());
    g.Title = QRectF(area.left(), area.top(), area.width(), kTitleHeight * g.Unit);
    g.Legend = QRectF(area.left(), area.bottom() - legend, area.width(), legend);
    g.Months =
        QRectF(area.left(), g.Title.bottom(), area.width(), g.Legend.top() - g.Title.bottom());
    return g;
}

namespace {

TYearFonts FontsOf(const TYearGeometry& g)
{
    // Font sizes are whole pixels and must be above zero. A unit of 11.6 gives a title of 14 (from
    // 14.5), month names of 12 and days of 11.
    const auto px = [&](double units) { return std::max(1, static_cast<int>(units * g.Unit)); };
    return {.Title = px(1.25),
        .MonthName = px(1.05),
        .Day = px(1),
        .Small = px(1),
        .List = px(1),
        .Legend = px(1),
        .ListLines = g.ListLines()};
}

} // namespace

QRectF DayRect(const TYearGeometry& g, const TYearModel& model, const TYearDay& day)
{
    const TMonthGrid& grid = model.Months[static_cast<std::size_t>(day.Month - 1)];
    // Rows 0 and 1 hold the month's name and the weekday letters, column 0 the week numbers. With
    // the 1st in column 3, the 15th is at position 17: row 2 + 2 = 4, column 1 + 3 = 4.
    const int position = grid.FirstColumn + day.Day - 1;
    return g.Square(day.Month, 2 + position / 7, 1 + position % 7);
}

namespace {

QString Symbol(holidaycal::THolidayKind kind)
{
    return FromUtf8(InfoOf(MarkOf(kind)).Symbol);
}

QString MoreText(std::size_t count)
{
    // The count goes in as translate()'s number, which fills %n and picks the plural form in
    // languages that have several.
    const int n = static_cast<int>(count);
    return QCoreApplication::translate("holidays::YearMarks", "+%n more", nullptr, n);
}

// An entry's names as lines no wider than `width`, broken between words; a word wider than the
// width has a line of its own.
QStringList WrappedNames(const QString& names, const QFontMetricsF& metrics, double width)
{
    QStringList lines;
    QString current;
    for (const QString& word : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        // A word is only pushed to a new line when something already stands on this one, which is
        // how an overlong word ends up alone and uncut.
        if (!current.isEmpty() && metrics.horizontalAdvance(joined) > width) {
            lines << current;
            current = word;
        } else {
            current = joined;
        }
    }
    // Empty names still give one empty line, so an entry takes up at least its own line.
    // PaperLayout counts these lines and PaintYear draws them, so both must call this with the
    // same metrics and width.
    if (!current.isEmpty() || lines.isEmpty())
        lines << current;
    return lines;
}

// Where a list line's names begin: past the day and its kinds' symbols.
double NamesIndent(const QFontMetricsF& metrics, const TMonthLine& entry)
{
    // Room for two digits whatever the day, so that symbols start in one column for the 3rd and
    // the 24th. PaintYear moves its x by the same steps.
    double x = metrics.horizontalAdvance(QStringLiteral("00 "));
    for (const holidaycal::THolidayKind kind : entry.Kinds)
        x += metrics.horizontalAdvance(Symbol(kind));
    return x + metrics.horizontalAdvance(QLatin1Char(' '));
}

// A page's layout: paper has no tooltip, so every month's list must fit whole.
struct TPaperLayout
{
    // The lists' text size is kept apart from the geometry's unit, as it may be smaller than the
    // days' text.
    TYearGeometry Geometry;
    int ListPixels;
};

// Every month's entries fit with their names wrapped: the grids give the lists more lines while
// the days stay at 9 points, and the lists' text shrinks as far as 6 points.
TPaperLayout PaperLayout(
    const QRectF& area, const TYearModel& model, const QFont& font, double dpi, bool english)
{
    // Rounded up so that the text never falls under 6 points: 8 pixels at 96 dpi, 50 at 600.
    const int least = static_cast<int>(std::ceil(6.0 * dpi / 72.0));
    std::array<std::vector<TMonthLine>, 12> months;
    // The lines do not depend on the layout, so they are made once for all the sizes tried below.
    for (int month = 1; month <= 12; ++month)
        months[static_cast<std::size_t>(month - 1)] = MonthLines(model, month, english);
    // True only if each month's wrapped list stays within the height this geometry gives it; one
    // overfull month rules the size out.
    const auto fits = [&](const TYearGeometry& g, int pixels) {
        QFont listFont = font;
        listFont.setPixelSize(pixels);
        listFont.setBold(false);
        listFont.setItalic(false);
        const QFontMetricsF metrics(listFont);
        for (int month = 1; month <= 12; ++month) {
            const QRectF list = g.List(month);
            double height = 0;
            for (const TMonthLine& entry : months[static_cast<std::size_t>(month - 1)]) {
                const double room = list.width() - NamesIndent(metrics, entry);
                height += kLineHeight * pixels
                    * static_cast<double>(
                        WrappedNames(FromUtf8(entry.Names), metrics, room).size());
            }
            // The small allowance keeps rounding in the sum from rejecting a list that fills its
            // room exactly.
            if (height > list.height() + 1e-6)
                return false;
        }
        return true;
    };
    // The lists as large as they can be while the days stay at 9 points, where they can.
    const double readable = 9.0 * dpi / 72.0;
    std::optional<TPaperLayout> best;
    TYearGeometry g = GeometryOf(area, model, font);
    // Asking for more lines gives the lists more height at the cost of a smaller unit, and with it
    // smaller days.
    for (int wanted = kWantedLines; wanted <= 40; ++wanted) {
        g = GeometryOf(area, model, font, wanted);
        // The 9-point limit only counts once some layout fits. Until then the search goes on with
        // smaller days, as a whole list matters more.
        if (best && g.Unit < readable)
            break;
        // Tried from the days' own size downwards, so the first that fits is the largest for this
        // geometry.
        for (int pixels = std::max(least, static_cast<int>(g.Unit)); pixels >= least; --pixels) {
            if (fits(g, pixels)) {
                // Only a strictly larger text replaces the best: at equal size the earlier
                // geometry stays, which gave up less of the page to the lists.
                if (!best || pixels > best->ListPixels)
                    best = TPaperLayout {g, pixels};
                break;
            }
        }
        // The lists have reached the days' size, which is their upper limit; further lines would
        // only shrink both.
        if (best && best->ListPixels >= static_cast<int>(g.Unit))
            break;
    }
    // If nothing fitted, the last geometry tried is used with the lists at their smallest size.
    return best ? *best : TPaperLayout {g, least};
}

} // namespace

QPageSize PaperOf(const QLocale& locale)
{
    return QPageSize(UsesLetterPaper(locale) ? QPageSize::Letter : QPageSize::A4);
}

namespace {

// A kind's symbol drawn as its shape, not its glyph: a glyph of a few pixels comes out as a dot,
// a shape keeps its outline at any size.
void PaintSymbol(QPainter& painter, const QRectF& box, TYearMark mark, const QColor& colour)
{
    const double l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    const double cx = box.center().x(), cy = box.center().y();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // Marks that have no symbol fall to the default and draw nothing, so a caller may pass any
    // mark.
    switch (mark) {
    case TYearMark::Public:
        painter.drawEllipse(box);
        break;
    case TYearMark::Local:
        painter.drawPolygon(
            QPolygonF({QPointF(cx, t), QPointF(r, cy), QPointF(cx, b), QPointF(l, cy)}));
        break;
    case TYearMark::Defacto:
        painter.drawPolygon(QPolygonF({QPointF(cx, t), QPointF(r, b), QPointF(l, b)}));
        break;
    case TYearMark::Bank:
        painter.drawPolygon(QPolygonF({QPointF(l, t), QPointF(r, t), QPointF(cx, b)}));
        break;
    case TYearMark::Half: {
        const double pen = std::max(0.8, box.width() * 0.14);
        // A stroke runs half on each side of its line, so the ring is drawn in by half the pen: a
        // box 10 wide has a pen of 1.4 and an inset of 0.7, and the outline ends at the box.
        const QRectF ring = box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
        // at 90 degrees and going 180 fills the left half. This comes before the pen is set, or
        // the pie's straight edge would be stroked too.
        painter.drawPie(ring, 90 * 16, 180 * 16);
        painter.setPen(QPen(colour, pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ring);
        break;
    }
    case TYearMark::Closure: {
        // A square looks larger than a round shape of the same box.
        const double inset = box.width() * 0.08;
        painter.drawRect(box.adjusted(inset, inset, -inset, -inset));
        break;
    }
    default:
        break;
    }
    painter.restore();
}

// A day's square by its layout: the number in the first kind's number colour on that colour
// alone, each symbol in the number colour of its own patch.
void PaintDay(QPainter& painter, const QRectF& square, const TYearDay& day, double unit)
{
    const TDayLayout layout = DayLayout(square, day, unit);
    // The order matters: the first patch covers the whole square, and the later ones are painted
    // over its left edge.
    for (const TDayLayout::TPatch& patch : layout.Patches) {
        painter.fillRect(patch.Area, MarkColour(patch.Mark));
        if (!patch.Symbol.isEmpty())
            PaintSymbol(painter, patch.Symbol, patch.Mark,
                QColor(static_cast<QRgb>(InfoOf(patch.Mark).NumberColour)));
    }
    // A day without patches lies on the white page, so its number is black.
    painter.setPen(layout.Patches.empty()
            ? QColor(Qt::black)
            : QColor(static_cast<QRgb>(InfoOf(layout.Patches.front().Mark).NumberColour)));
    const QString number = QString::number(day.Day);
    // The digits' ink centred in their room, or against its right where it is narrower: never
    // reaching into the symbols' column more than the ink must.
    const QRectF ink = QFontMetricsF(painter.font()).tightBoundingRect(number);
    const QRectF room = layout.Number;
    const double x = ink.width() <= room.width() ? room.center().x() - ink.center().x()
                                                 : room.right() - ink.right();
    const double y = room.center().y() - ink.center().y();
    painter.drawText(QPointF(x, y), number);
}

QString LineText(const TMonthLine& line)
{
    return QString::number(line.Day) + QLatin1Char(' ') + FromUtf8(line.Names);
}

} // namespace

bool UsesLetterPaper(const QLocale& locale)
{
    // Qt has a separate value for the British imperial system, so the United Kingdom does not
    // count as a Letter country here.
    return locale.measurementSystem() == QLocale::ImperialUSSystem;
}

QColor MarkColour(TYearMark mark)
{
    return QColor(static_cast<QRgb>(InfoOf(mark).Colour));
}

TDayLayout DayLayout(const QRectF& square, const TYearDay& day, double unit)
{
    TDayLayout layout;
    // Where a plain day's number has always been: a little right of the middle.
    layout.Number = square.adjusted(0.35 * unit, 0, 0, 0);
    std::vector<TYearMark> marks;
    for (const holidaycal::THolidayKind kind : day.Kinds())
        marks.push_back(MarkOf(kind));
    // The weekend's grey is used only on days without a holiday; a holiday on a Sunday shows the
    // holiday's colour alone.
    if (marks.empty()) {
        if (day.Has(TYearMark::Weekend))
            layout.Patches.push_back({TYearMark::Weekend, square, {}});
        return layout;
    }
    // With a unit of 20 the symbol is 9 wide, unless kLeastSymbol is larger, with 1 of padding on
    // each side. The column is then 11, and the number is left the rest of the square.
    const double side = std::max(kLeastSymbol, 0.45 * unit);
    const double pad = std::max(0.5, 0.05 * unit);
    const double column = side + 2 * pad;
    layout.Number = square.adjusted(column, 0, 0, 0);
    layout.Patches.push_back({marks.front(), square, {}});
    // The kinds share the column's height: two of them in a square 24 high get 12 each. The first
    // has its symbol in the upper part, on the colour that fills the square, and the second gets a
    // patch of its own below.
    const double each = square.height() / static_cast<double>(marks.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const QRectF part(
            square.left(), square.top() + each * static_cast<double>(i), column, each);
        const QRectF symbol(part.center().x() - side / 2, part.center().y() - side / 2, side, side);
        if (i == 0)
            layout.Patches.front().Symbol = symbol;
        else
            layout.Patches.push_back({marks[i], part, symbol});
    }
    return layout;
}

TYearFonts YearFonts(const QSizeF& area, const TYearModel& model, const QFont& font)
{
    // Goes the same way as PaintYear does for the screen, so the sizes agree without a painter.
    // Paper has its own list size, which this does not give.
    return FontsOf(GeometryOf(QRectF(QPointF(0, 0), area), model, font));
}

TWords WindowWords()
{
    // Captures nothing and looks each word up when called, so the result follows the translation
    // installed at that moment.
    return [](std::string_view english) { return Word(english).toStdString(); };
}

QString LongDateText(holidaycal::TDateTime date)
{
    const holidaycal::TFormatSettings& settings = holidaycal::FormatSettings();
    return FromUtf8(holidaycal::FormatDate(date, settings.LongDateFormat, settings.Locale));
}

QString HiddenLinesText(const TYearModel& model, int month, int capacity, bool english)
{
    // Splits the list just as PaintYear does, so with the same capacity and language it names
    // exactly the lines that "+n more" counts. The text is empty when everything fits.
    const TMonthList list = FitMonthList(MonthLines(model, month, english), capacity);
    QStringList lines;
    for (const TMonthLine& line : list.Hidden) {
        QStringList kinds;
        for (const holidaycal::THolidayKind kind : line.Kinds)
            kinds << FromUtf8(KindWords(kind, {}, WindowWords()));
        // Gives, for instance, "24 Julafton (day off by custom, bank closing day)". A line has no
        // times, so a half day is named without its hour.
        lines << LineText(line) + QStringLiteral(" (") + kinds.join(QStringLiteral(", "))
                + QLatin1Char(')');
    }
    return lines.join(QLatin1Char('\n'));
}

void PaintYear(QPainter& painter, const QRectF& area, const TYearModel& model,
    const QLocale& locale, const TYearPaint& paint)
{
    std::optional<TPaperLayout> paper;
    // The resolution turns points into pixels for the paper's text sizes; 96 is assumed for a
    // painter without a device.
    if (paint.Paper)
        paper = PaperLayout(area, model, painter.font(),
            painter.device() != nullptr ? painter.device()->logicalDpiY() : 96, paint.English);
    const TYearGeometry g = paper ? paper->Geometry : GeometryOf(area, model, painter.font());
    const TYearFonts sizes = FontsOf(g);
    const double unit = g.Unit;
    // Comes after the layout has read the painter's font. The restore() at the end gives the
    // caller back its font, pen and brush.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    QFont font = painter.font();
    // Sets every attribute it may have changed, so no section inherits bold from the one before.
    // It also updates `font`, from which the metrics below are made, so these must be created
    // after the call for their section.
    const auto use = [&](int pixels, bool bold = false) {
        font.setPixelSize(pixels);
        font.setBold(bold);
        font.setItalic(false);
        painter.setFont(font);
    };
    painter.setPen(Qt::black);
    use(sizes.Title, true);
    painter.drawText(g.Title, Qt::AlignCenter, paint.Title);
    const QColor quiet(0x55, 0x55, 0x55); // 7.5:1 on white
    for (const TMonthGrid& grid : model.Months) {
        use(sizes.MonthName, true);
        painter.setPen(Qt::black);
        // Spans the week number column and all seven days, so the name is centred over the whole
        // grid.
        const QRectF name = g.Square(grid.Month, 0, 0).united(g.Square(grid.Month, 0, 7));
        painter.drawText(name, Qt::AlignCenter, locale.standaloneMonthName(grid.Month));
        use(sizes.Small);
        painter.setPen(quiet);
        painter.drawText(g.Square(grid.Month, 1, 0), Qt::AlignCenter, QStringLiteral("#"));
        for (int column = 0; column < 7; ++column) {
            // Goes round from Sunday to Monday: with a first weekday of 7, column 0 gives 6 % 7 +
            // 1 = 7 and column 1 gives 7 % 7 + 1 = 1.
            const int weekday = (model.FirstWeekday - 1 + column) % 7 + 1;
            painter.drawText(g.Square(grid.Month, 1, column + 1), Qt::AlignCenter,
                locale.standaloneDayName(weekday, QLocale::NarrowFormat));
        }
        for (std::size_t row = 0; row < grid.WeekNumbers.size(); ++row)
            painter.drawText(g.Square(grid.Month, 2 + static_cast<int>(row), 0), Qt::AlignCenter,
                QString::number(grid.WeekNumbers[row]));
    }
    // Set once for all days: PaintDay centres the digits by the painter's current font, so nothing
    // in the loop may change it.
    use(sizes.Day);
    for (const TYearDay& day : model.Days) {
        // Half a pixel off each side leaves a gap of one between neighbours, so adjoining days of
        // one colour stay distinct squares.
        const QRectF square = DayRect(g, model, day).adjusted(0.5, 0.5, -0.5, -0.5);
        PaintDay(painter, square, day, unit);
        if (day.Has(TYearMark::LongWeekend)) {
            // Drawn over the finished square, along its lowest 14 percent, so a holiday's colour
            // remains visible above it.
            const QRectF bar(square.left(), square.bottom() - square.height() * 0.14,
                square.width(), square.height() * 0.14);
            painter.fillRect(bar, MarkColour(TYearMark::LongWeekend));
        }
        if (day.Has(TYearMark::Bridge)) {
            painter.setPen(QPen(
                MarkColour(TYearMark::Bridge), std::max(1.0, square.height() * 0.1), Qt::DashLine));
            painter.drawRect(square.adjusted(1, 1, -1, -1));
        }
        // Compared by address, as is the focused day below: both must point into this model's
        // Days. A null pointer matches no day.
        if (&day == paint.Today) {
            // A ring around the number, not a square's frame: unlike the focus.
            const double halo = std::max(3.0, unit * 0.22);
            // The white ring goes underneath and is wider than the black one, which keeps the
            // black visible on dark squares. It is inset by half its width to stay inside the
            // square.
            const QRectF ring = square.adjusted(halo / 2, halo / 2, -halo / 2, -halo / 2);
            painter.setPen(QPen(Qt::white, halo));
            painter.drawEllipse(ring);
            painter.setPen(QPen(Qt::black, std::max(1.5, unit * 0.12)));
            painter.drawEllipse(ring);
        }
        if (&day == paint.Focused) {
            painter.setPen(QPen(Qt::black, std::max(2.0, square.height() * 0.12)));
            painter.drawRect(square);
        }
    }
    // Each month's holidays under its grid, a line a day: "24 ▲▼ Julafton".
    use(paper ? paper->ListPixels : sizes.List);
    const QFontMetricsF metrics(font);
    // On paper the line follows the lists' own text size, the same product PaperLayout used when
    // it tested the fit.
    const double line = kLineHeight * (paper ? paper->ListPixels : unit);
    for (const TMonthGrid& grid : model.Months) {
        const QRectF list = g.List(grid.Month);
        // Paper takes all lines and hides none, since its layout was chosen for them; the screen
        // cuts the list to the lines there is room for.
        const TMonthList fitted = paper
            ? TMonthList {MonthLines(model, grid.Month, paint.English), {}}
            : FitMonthList(MonthLines(model, grid.Month, paint.English), sizes.ListLines);
        double y = list.top();
        // With room for one line only, "+n more" shares it with the first day.
        const bool sharing = !fitted.Hidden.empty() && fitted.Shown.size() == 1;
        const QString more = MoreText(fitted.Hidden.size());
        QFont italic = font;
        italic.setItalic(true);
        // Measured in italics, as it is drawn, so the space kept for it on a shared line is right.
        const double moreWidth = QFontMetricsF(italic).horizontalAdvance(more);
        for (const TMonthLine& entry : fitted.Shown) {
            QRectF row(list.left(), y, list.width(), line);
            if (sharing)
                row.setRight(row.right() - moreWidth - metrics.horizontalAdvance(QLatin1Char(' ')));
            const QString day = QString::number(entry.Day) + QLatin1Char(' ');
            painter.setPen(Qt::black);
            painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, day);
            // Fixed steps rather than the width of this day's digits; NamesIndent adds up the same
            // ones, and the wrapping relies on both agreeing.
            double x = row.left() + metrics.horizontalAdvance(QStringLiteral("00 "));
            for (const holidaycal::THolidayKind kind : entry.Kinds) {
                const QString symbol = Symbol(kind);
                painter.setPen(MarkColour(MarkOf(kind)));
                painter.drawText(
                    QRectF(x, y, row.right() - x, line), Qt::AlignLeft | Qt::AlignVCenter, symbol);
                x += metrics.horizontalAdvance(symbol);
            }
            x += metrics.horizontalAdvance(QLatin1Char(' '));
            painter.setPen(Qt::black);
            const QString names = FromUtf8(entry.Names);
            if (paper) {
                const QStringList parts = WrappedNames(names, metrics, row.right() - x);
                // Only the lines after the first move y here, and the step at the end of the loop
                // adds the last: three parts move it twice here and once there.
                for (qsizetype i = 0; i < parts.size(); ++i) {
                    if (i > 0)
                        y += line;
                    painter.drawText(QRectF(x, y, row.right() - x, line),
                        Qt::AlignLeft | Qt::AlignVCenter, parts[i]);
                }
            } else {
                painter.drawText(QRectF(x, y, row.right() - x, line),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    metrics.elidedText(names, Qt::ElideRight, row.right() - x));
            }
            // On a shared line y stays where it is, so that "+n more" lands beside the first day.
            if (!sharing)
                y += line;
        }
        // Also reached when no line could be shown at all; "+n more" then stands at the top of the
        // list.
        if (!fitted.Hidden.empty()) {
            painter.setFont(italic);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(list.left(), y, list.width(), line),
                (sharing ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, more);
            painter.setFont(font);
        }
    }
    // The legend: the marks this year has, in the rows its words need.
    use(sizes.Legend);
    const QFontMetricsF legend(font);
    // The band was made as high as its rows need, so an equal share gives each its full height.
    const double rowHeight = g.Legend.height() / static_cast<double>(g.LegendRows.size());
    for (std::size_t r = 0; r < g.LegendRows.size(); ++r) {
        const QRectF band(g.Legend.left(), g.Legend.top() + rowHeight * static_cast<double>(r),
            g.Legend.width(), rowHeight);
        double wanted = 0;
        for (const TYearMark mark : g.LegendRows[r])
            wanted += LegendEntryWidth(legend, mark);
        // Centres the row by its measured width; one wider than the band starts at the left edge
        // rather than outside it.
        double x = band.left() + std::max(0.0, (band.width() - wanted) / 2);
        for (const TYearMark mark : g.LegendRows[r]) {
            const TYearMarkInfo& info = InfoOf(mark);
            const double side = legend.height() * 0.95;
            const QRectF swatch(x, band.center().y() - side / 2, side * 1.4, side);
            // The swatches repeat what a day looks like: a dashed frame for a bridge day, a bar
            // along the bottom for a long weekend, a filled patch with its symbol for the rest.
            if (mark == TYearMark::Bridge) {
                painter.setPen(QPen(MarkColour(mark), std::max(1.0, side * 0.12), Qt::DashLine));
                painter.drawRect(swatch);
            } else if (mark == TYearMark::LongWeekend) {
                painter.fillRect(swatch.adjusted(0, side * 0.7, 0, 0), MarkColour(mark));
            } else {
                painter.fillRect(swatch, MarkColour(mark));
                painter.setPen(QColor(static_cast<QRgb>(info.NumberColour)));
                painter.drawText(swatch, Qt::AlignCenter, FromUtf8(info.Symbol));
            }
            painter.setPen(Qt::black);
            const QString text = Word(info.Name);
            painter.drawText(QRectF(swatch.right() + side * 0.4, band.top(),
                                 legend.horizontalAdvance(text) + 2, band.height()),
                Qt::AlignLeft | Qt::AlignVCenter, text);
            // Moves on by the very width the rows were broken with, gap included, so the entries
            // fill just the space counted for them.
            x += LegendEntryWidth(legend, mark);
        }
    }
    painter.restore();
}

} // namespace holidays
