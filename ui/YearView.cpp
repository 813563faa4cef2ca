#include "YearView.h"

#include "Application.h"
#include "Commands.h"
#include "Printing.h"
#include "Utf8.h"

#include <QAccessible>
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
#include <QPushButton>
#include <QSaveFile>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace holidays {
namespace {

// The drawing's proportions, shared by painting and by finding the day under the pointer.
constexpr int kColumns = 4, kRows = 3;
constexpr double kTitleShare = 0.06, kLegendShare = 0.05;
constexpr double kGridShare = 0.66; // of a month's cell; its holidays are listed below
constexpr int kGridRows = 8; // the month's name, the weekday initials, six weeks

QDate DateOf(const TYearDay& day, int year)
{
    return QDate(year, day.Month, day.Day);
}

struct TGeometry
{
    QRectF Title, Months, Legend;
    QRectF Cell(int month) const // 1..12
    {
        const double w = Months.width() / kColumns, h = Months.height() / kRows;
        const int index = month - 1;
        return QRectF(
            Months.left() + (index % kColumns) * w, Months.top() + (index / kColumns) * h, w, h);
    }
    // A square of the month's grid: row 0 the name, 1 the initials, 2.. the weeks; column 0 the
    // week number, 1..7 the days.
    QRectF Square(int month, int row, int column) const
    {
        const QRectF cell = Cell(month).adjusted(4, 2, -4, -2);
        const double w = cell.width() / 8, h = cell.height() * kGridShare / kGridRows;
        return QRectF(cell.left() + column * w, cell.top() + row * h, w, h);
    }
    QRectF List(int month) const
    {
        const QRectF cell = Cell(month).adjusted(4, 2, -4, -2);
        return QRectF(cell.left(), cell.top() + cell.height() * kGridShare, cell.width(),
            cell.height() * (1 - kGridShare));
    }
};

TGeometry GeometryOf(const QRectF& area)
{
    TGeometry g;
    g.Title = QRectF(area.left(), area.top(), area.width(), area.height() * kTitleShare);
    g.Legend = QRectF(area.left(), area.bottom() - area.height() * kLegendShare, area.width(),
        area.height() * kLegendShare);
    g.Months =
        QRectF(area.left(), g.Title.bottom(), area.width(), g.Legend.top() - g.Title.bottom());
    return g;
}

QRectF DayRect(const TGeometry& g, const TYearModel& model, const TYearDay& day)
{
    const TMonthGrid& grid = model.Months[static_cast<std::size_t>(day.Month - 1)];
    const int position = grid.FirstColumn + day.Day - 1;
    return g.Square(day.Month, 2 + position / 7, 1 + position % 7);
}

// The mark that fills the day's square: its first kind of holiday in the legend's order, else
// the weekend.
std::optional<TYearMark> FillMark(const TYearDay& day)
{
    for (const TYearMarkInfo& info : KindMarks()) {
        if (day.Has(info.Mark))
            return info.Mark;
    }
    if (day.Has(TYearMark::Weekend))
        return TYearMark::Weekend;
    return std::nullopt;
}

const TYearMarkInfo& InfoOf(TYearMark mark)
{
    return YearMarks()[static_cast<std::size_t>(mark)];
}

// A word of the year model in the user's language.
QString Word(std::string_view english)
{
    return QCoreApplication::translate("holidays::YearMarks", std::string(english).c_str());
}

QPageSize PaperOf(const QLocale& locale)
{
    return QPageSize(UsesLetterPaper(locale) ? QPageSize::Letter : QPageSize::A4);
}

} // namespace

bool UsesLetterPaper(const QLocale& locale)
{
    return locale.measurementSystem() == QLocale::ImperialUSSystem;
}

QColor MarkColour(TYearMark mark)
{
    return QColor(static_cast<QRgb>(InfoOf(mark).Colour));
}

void PaintYear(QPainter& painter, const QRectF& area, const TYearModel& model,
    const QLocale& locale, const QString& title, const TYearDay* focused)
{
    const TGeometry g = GeometryOf(area);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    QFont font = painter.font();
    const auto pixels = [&](double size) {
        font.setPixelSize(std::max(1, static_cast<int>(size)));
        painter.setFont(font);
    };
    painter.setPen(Qt::black);
    pixels(g.Title.height() * 0.6);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(g.Title, Qt::AlignCenter, title);
    font.setBold(false);
    const double squareHeight = g.Square(1, 0, 0).height();
    for (const TMonthGrid& grid : model.Months) {
        pixels(squareHeight * 0.62);
        font.setBold(true);
        painter.setFont(font);
        const QRectF name = g.Square(grid.Month, 0, 0).united(g.Square(grid.Month, 0, 7));
        painter.drawText(name, Qt::AlignCenter, locale.standaloneMonthName(grid.Month));
        font.setBold(false);
        pixels(squareHeight * 0.5);
        painter.setPen(Qt::darkGray);
        painter.drawText(g.Square(grid.Month, 1, 0), Qt::AlignCenter, QStringLiteral("#"));
        for (int column = 0; column < 7; ++column) {
            const int weekday = (model.FirstWeekday - 1 + column) % 7 + 1;
            painter.drawText(g.Square(grid.Month, 1, column + 1), Qt::AlignCenter,
                locale.standaloneDayName(weekday, QLocale::NarrowFormat));
        }
        for (std::size_t row = 0; row < grid.WeekNumbers.size(); ++row)
            painter.drawText(g.Square(grid.Month, 2 + static_cast<int>(row), 0), Qt::AlignCenter,
                QString::number(grid.WeekNumbers[row]));
    }
    pixels(squareHeight * 0.55);
    for (const TYearDay& day : model.Days) {
        const QRectF square = DayRect(g, model, day).adjusted(0.5, 0.5, -0.5, -0.5);
        const std::optional<TYearMark> fill = FillMark(day);
        if (fill)
            painter.fillRect(square, MarkColour(*fill));
        if (day.Has(TYearMark::LongWeekend)) {
            const QRectF bar(square.left(), square.bottom() - square.height() * 0.14,
                square.width(), square.height() * 0.14);
            painter.fillRect(bar, MarkColour(TYearMark::LongWeekend));
        }
        if (day.Has(TYearMark::Bridge)) {
            painter.setPen(QPen(
                MarkColour(TYearMark::Bridge), std::max(1.0, square.height() * 0.1), Qt::DashLine));
            painter.drawRect(square.adjusted(1, 1, -1, -1));
        }
        painter.setPen(fill ? QColor(static_cast<QRgb>(InfoOf(*fill).NumberColour)) : Qt::black);
        painter.drawText(square, Qt::AlignCenter, QString::number(day.Day));
        if (&day == focused) {
            painter.setPen(QPen(Qt::black, std::max(2.0, square.height() * 0.12)));
            painter.drawRect(square);
        }
    }
    // Each month's holidays under its grid: "3 Karfreitag".
    pixels(squareHeight * 0.6);
    painter.setPen(Qt::black);
    const double line = QFontMetricsF(font).height();
    for (const TMonthGrid& grid : model.Months) {
        const QRectF list = g.List(grid.Month);
        double y = list.top();
        for (const TYearDay& day : model.Days) {
            if (day.Month != grid.Month)
                continue;
            for (const TYearEntry& entry : day.Entries) {
                if (y + line > list.bottom() + 0.5)
                    break;
                const QString text =
                    QString::number(day.Day) + QLatin1Char(' ') + FromUtf8(entry.Native);
                painter.drawText(QRectF(list.left(), y, list.width(), line),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetricsF(font).elidedText(text, Qt::ElideRight, list.width()));
                y += line;
            }
        }
    }
    // The legend: the marks this year has.
    pixels(g.Legend.height() * 0.45);
    double x = g.Legend.left() + 4;
    const double box = g.Legend.height() * 0.45;
    for (const TYearMarkInfo& info : YearMarks()) {
        const bool used = std::any_of(model.Days.begin(), model.Days.end(),
            [&](const TYearDay& day) { return day.Has(info.Mark); });
        if (!used)
            continue;
        const QRectF swatch(x, g.Legend.center().y() - box / 2, box, box);
        if (info.Mark == TYearMark::Bridge) {
            painter.setPen(QPen(MarkColour(info.Mark), std::max(1.0, box * 0.12), Qt::DashLine));
            painter.drawRect(swatch);
        } else if (info.Mark == TYearMark::LongWeekend) {
            painter.fillRect(swatch.adjusted(0, box * 0.7, 0, 0), MarkColour(info.Mark));
        } else {
            painter.fillRect(swatch, MarkColour(info.Mark));
        }
        painter.setPen(Qt::black);
        const QString text = Word(info.Name);
        const QRectF label(swatch.right() + box * 0.4, g.Legend.top(),
            QFontMetricsF(font).horizontalAdvance(text) + 2, g.Legend.height());
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text);
        x = label.right() + box * 1.2;
    }
    painter.restore();
}

TYearGrid::TYearGrid(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(640, 420);
}

void TYearGrid::SetModel(TYearModel model, const QString& title)
{
    FModel = std::move(model);
    FTitle = title;
    FFocused = std::min(FFocused, FModel.Days.size() - 1);
    FocusIndex(FFocused);
    update();
}

void TYearGrid::Focus(int month, int day)
{
    const TYearDay& found = FModel.DayOf(month, day);
    FocusIndex(static_cast<std::size_t>(&found - FModel.Days.data()));
}

void TYearGrid::FocusIndex(std::size_t index)
{
    FFocused = index;
    setAccessibleName(Phrase(Focused()));
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    update();
    emit FocusedDayChanged();
}

QString TYearGrid::Phrase(const TYearDay& day) const
{
    const QString words =
        FLocale.toString(DateOf(day, FModel.Year), QStringLiteral("dddd d MMMM yyyy"));
    return FromUtf8(DayPhrase(day, words.toStdString(),
        [](std::string_view english) { return Word(english).toStdString(); }));
}

const TYearDay* TYearGrid::DayAt(const QPoint& point) const
{
    const TGeometry g = GeometryOf(QRectF(rect()));
    for (const TYearDay& day : FModel.Days) {
        if (DayRect(g, FModel, day).contains(point))
            return &day;
    }
    return nullptr;
}

void TYearGrid::paintEvent(QPaintEvent* /*event*/)
{
    if (FModel.Days.empty())
        return;
    QPainter painter(this);
    PaintYear(painter, QRectF(rect()), FModel, FLocale, FTitle, hasFocus() ? &Focused() : nullptr);
}

void TYearGrid::keyPressEvent(QKeyEvent* event)
{
    if (FModel.Days.empty())
        return QWidget::keyPressEvent(event);
    const TYearDay& day = Focused();
    const auto monthStep = [&](int months) {
        const int month = std::clamp(day.Month + months, 1, 12);
        const int last = FModel.Months[static_cast<std::size_t>(month - 1)].Days;
        return &FModel.DayOf(month, std::min(day.Day, last));
    };
    const TYearDay* next = nullptr;
    switch (event->key()) {
    case Qt::Key_Left:
        next = &FModel.Step(day, -1);
        break;
    case Qt::Key_Right:
        next = &FModel.Step(day, 1);
        break;
    case Qt::Key_Up:
        next = &FModel.Step(day, -7);
        break;
    case Qt::Key_Down:
        next = &FModel.Step(day, 7);
        break;
    case Qt::Key_PageUp:
        next = monthStep(-1);
        break;
    case Qt::Key_PageDown:
        next = monthStep(1);
        break;
    case Qt::Key_Home:
        next = &FModel.Days.front();
        break;
    case Qt::Key_End:
        next = &FModel.Days.back();
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
    FocusIndex(static_cast<std::size_t>(next - FModel.Days.data()));
}

void TYearGrid::mousePressEvent(QMouseEvent* event)
{
    if (const TYearDay* day = DayAt(event->position().toPoint()))
        FocusIndex(static_cast<std::size_t>(day - FModel.Days.data()));
    setFocus(Qt::MouseFocusReason);
}

bool TYearGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const TYearDay* day = DayAt(help->pos()))
            QToolTip::showText(help->globalPos(), Phrase(*day), this);
        else
            QToolTip::hideText();
        return true;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    return QWidget::event(event);
}

TYearView::TYearView(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , FGrid(new TYearGrid(this))
    , FYearLabel(new QLabel(this))
    , FDayLabel(new QLabel(this))
    , FPrevious(new QPushButton(tr("◀ Previous year"), this))
    , FNext(new QPushButton(tr("Next year ▶"), this))
{
    setObjectName(QStringLiteral("YearView"));
    FGrid->setObjectName(QStringLiteral("YearGrid"));
    FPrevious->setObjectName(QStringLiteral("btnPreviousYear"));
    FNext->setObjectName(QStringLiteral("btnNextYear"));
    auto* print = new QPushButton(tr("Print…"), this);
    print->setObjectName(QStringLiteral("btnPrintYear"));
    auto* pdf = new QPushButton(tr("Save as PDF…"), this);
    pdf->setObjectName(QStringLiteral("btnSavePdf"));
    FYearLabel->setObjectName(QStringLiteral("lblYear"));
    FDayLabel->setObjectName(QStringLiteral("lblDay"));
    FDayLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* bar = new QHBoxLayout;
    bar->addWidget(FPrevious);
    bar->addWidget(FYearLabel);
    bar->addWidget(FNext);
    bar->addStretch();
    bar->addWidget(print);
    bar->addWidget(pdf);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(FGrid, 1);
    layout->addWidget(FDayLabel);
    connect(FPrevious, &QPushButton::clicked, this, Guarded([this] { ShowYear(FYear - 1); }));
    connect(FNext, &QPushButton::clicked, this, Guarded([this] { ShowYear(FYear + 1); }));
    connect(print, &QPushButton::clicked, this, Guarded([this] { PrintDialog(); }));
    connect(pdf, &QPushButton::clicked, this, Guarded([this] { SavePdfDialog(); }));
    connect(FGrid, &TYearGrid::FocusedDayChanged, this,
        [this] { FDayLabel->setText(FGrid->Phrase(FGrid->Focused())); });
    resize(1000, 680);
}

void TYearView::Show(
    const holidaycal::TCalendarSettings& settings, std::int32_t year, holidaycal::TDateTime day)
{
    FSettings = settings;
    ShowYear(year);
    if (day != 0) {
        const holidaycal::TSplitDate split = holidaycal::SplitDate(day);
        if (split.Year == year)
            FGrid->Focus(split.Month, split.Day);
    }
    show();
    raise();
    activateWindow();
    FGrid->setFocus(Qt::OtherFocusReason);
}

void TYearView::ShowYear(std::int32_t year)
{
    const auto calendar = BuildCalendar(FSettings, year);
    FYear = year;
    FTitle = FromUtf8(ListingDescription(*calendar));
    FGrid->SetModel(MakeYearModel(*calendar, QLocale().firstDayOfWeek()), FTitle);
    FYearLabel->setText(QString::number(year));
    FPrevious->setEnabled(year > holidaycal::kFirstYear);
    FNext->setEnabled(year < holidaycal::kLastYear);
    setWindowTitle(tr("Year at a glance – %1").arg(FTitle));
}

bool TYearView::SavePdf(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setPageSize(PaperOf(QLocale()));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        writer.setResolution(150);
        writer.setTitle(FTitle);
        writer.setCreator(QStringLiteral("Holidays"));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
        PaintYear(painter, QRectF(QPointF(0, 0), page.size()), FGrid->Model(), QLocale(), FTitle);
        if (!painter.end())
            return false;
    }
    return file.commit();
}

void TYearView::SavePdfDialog()
{
    const QString suggested = SuggestedPdfPath(FSettings, FYear);
    LoadQtTranslations();
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save as PDF"), suggested, tr("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!SavePdf(path))
        throw holidaycal::EConvertError("Cannot write " + path.toStdString());
    RememberPdfFolder(path);
}

void TYearView::PrintDialog()
{
    PrintPage(this, FTitle, SuggestedPdfPath(FSettings, FYear),
        [&](QPainter& painter, const QRectF& page) {
            PaintYear(painter, page, FGrid->Model(), QLocale(), FTitle);
        });
}

} // namespace holidays
