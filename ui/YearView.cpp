/*
 * Shows one year as twelve months in a window of its own, lets keys, mouse and buttons move
 * through it, and draws the same year for the printer or a PDF. The window builds a calendar from
 * its settings, makes a model of it and moves that into the grid; printing and saving read it back
 * from there. The focused day is an index into the model's days, and a change of it ends in
 * FocusIndex, which renames the grid for assistive technology, repaints and signals the day label.
 * A step past either end of the year is signalled instead, and the window answers by loading the
 * neighbouring year. Finding a day under the pointer relies on a geometry cached per size, model
 * and font.
 */
#include "YearView.h"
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

namespace {

// The grid's focused day, as assistive technology's current cell of the table: its name is the
// day's phrase.
class TDayCellAccessible : public QAccessibleInterface
{
public:
    explicit TDayCellAccessible(TYearGrid* grid)
        : FGrid(grid)
    { }
    // Assistive technology may hold this interface after the grid is gone; the QPointer then reads
    // null, and the methods that use the grid test it first.
    bool isValid() const override { return !FGrid.isNull(); }
    // The cell has no QObject behind it, so it is registered by hand and reached by its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FGrid ? FGrid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return FGrid ? QAccessible::queryAccessibleInterface(FGrid.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        // Before the first model there is no focused day to ask for, so the name stays empty, as
        // rect() does.
        if (!FGrid || FGrid->Model().Days.empty() || kind != QAccessible::Name)
            return {};
        return FGrid->Phrase(FGrid->Focused());
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        if (!FGrid || FGrid->Model().Days.empty())
            return {};
        const QRect local = FGrid->FocusedRect();
        // Only the corner is mapped to the screen; the size is the same in both coordinate
        // systems.
        return QRect(FGrid->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.selectable = true;
        state.selected = true;
        state.focused = FGrid && FGrid->hasFocus();
        return state;
    }

private:
    QPointer<TYearGrid> FGrid;
};

// The grid as a table of one cell, the focused day: what a screen reader needs to follow it.
class TYearGridAccessible : public QAccessibleWidget
{
public:
    explicit TYearGridAccessible(TYearGrid* grid)
        : QAccessibleWidget(grid, QAccessible::Table)
    { }
    ~TYearGridAccessible() override
    {
        // The id stays 0 if nobody ever asked for the cell. Otherwise the registry owns the
        // interface, and it has to be deleted by id rather than with delete.
        if (FCell != 0)
            QAccessible::deleteAccessibleInterface(FCell);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override { return index == 0 ? Cell() : nullptr; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The null test comes first, so that a null child neither matches nor causes the cell to
        // be created.
        return child != nullptr && child == Cell() ? 0 : -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        return widget()->hasFocus() ? Cell() : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* cell = Cell();
        return cell->rect().contains(x, y) ? cell : nullptr;
    }

private:
    // Creates the cell on first request and keeps only its id, looking the interface up each time.
    // The queries that need it are const, hence the mutable id.
    QAccessibleInterface* Cell() const
    {
        if (FCell == 0)
            FCell = QAccessible::registerAccessibleInterface(
                new TDayCellAccessible(static_cast<TYearGrid*>(widget())));
        return QAccessible::accessibleInterface(FCell);
    }

    mutable QAccessible::Id FCell = 0;
};

// A top-level widget and a plain one read as "filler" to assistive technology: the view is a
// frame, its grid a table.
QAccessibleInterface* YearAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(TYearView::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String(TYearGrid::staticMetaObject.className()))
        return new TYearGridAccessible(static_cast<TYearGrid*>(object));
    // Null tells Qt that this factory does not serve the class, and it goes on to other factories
    // and to the base classes.
    return nullptr;
}

// Read at the first Show and written by RememberGeometry; under another name, placements already
// stored would no longer be found.
const QString kGeometryKey = QStringLiteral("yearView/geometry");

} // namespace

// The minimum width is worked out from the drawing's units: four columns of 8 × 1.9 + 2 × 0.3 =
// 15.8 make 63.2, times 9 pixels is 568.8, rounded up to 569.
TYearGrid::TYearGrid(QWidget* parent)
    : QWidget(parent)
{
    // The factory is global to the program, so a static initialiser installs it once, with the
    // first grid, however many grids follow.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(YearAccessible);
        return true;
    }();
    (void)factoryInstalled;
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Text stays at 9 pixels or more at this size, with a legend of two rows.
    setMinimumSize(static_cast<int>(std::ceil(kWidthUnits * kLeastText)),
        static_cast<int>(std::ceil(HeightUnits(1, 2) * kLeastText)));
    setAccessibleDescription(tr("Arrow keys move a day or a week, Page Up and Page Down a month, "
                                "Home and End to the year's ends"));
}

// Takes over a model, which must hold at least one day. The old geometry goes because the legend
// may need other rows even at the same size, which the size test in Geometry() would not notice.
void TYearGrid::SetModel(TYearModel model, const QString& title, bool english)
{
    FModel = std::move(model);
    FGeometry.reset();
    FTitle = title;
    FEnglish = english;
    // Keeps the focus inside a shorter year: index 365 against a model of 365 days becomes 364.
    FFocused = std::min(FFocused, FModel.Days.size() - 1);
    FocusIndex(FFocused);
    update();
}

// DayOf gives a reference into the model's own vector, so its distance from the first element is
// the day's index.
void TYearGrid::Focus(int month, int day)
{
    const TYearDay& found = FModel.DayOf(month, day);
    FocusIndex(static_cast<std::size_t>(&found - FModel.Days.data()));
}

void TYearGrid::FocusIndex(std::size_t index)
{
    // Set before the rest, because Phrase(Focused()) below and the receivers of the signal read
    // the new day through it. The signal goes out even when the index is the same as before, which
    // is how a new year's text reaches the label.
    FFocused = index;
    // Setting the name tells assistive technology of the change, once.
    setAccessibleName(Phrase(Focused()));
    update();
    emit FocusedDayChanged();
}

QString TYearGrid::Phrase(const TYearDay& day) const
{
    // The phrase is put together in UTF-8 and converted at the end; the callback formats whatever
    // further dates the phrase mentions in the same long form as the day itself.
    return FromUtf8(DayPhrase(day, LongDateText(day.Date).toStdString(), WindowWords(),
        [](holidaycal::TDateTime date) { return LongDateText(date).toStdString(); }));
}

QRect TYearGrid::FocusedRect() const
{
    // Rounds outwards to whole pixels, so the rectangle covers the entire square.
    return DayRect(Geometry(), FModel, Focused()).toAlignedRect();
}

TDayLayout TYearGrid::LayoutOf(const TYearDay& day) const
{
    return DayLayout(
        DayRect(Geometry(), FModel, day).adjusted(0.5, 0.5, -0.5, -0.5), day, Geometry().Unit);
}

const TYearDay* TYearGrid::Today() const
{
    // A nonzero FToday takes the place of the clock. The clock's value is cut to its whole part,
    // since the days are looked up by date without a time.
    return FModel.Find(FToday != 0 ? FToday : std::trunc(holidaycal::LocalNow()));
}

// Computes the layout on first use and again when the size has changed; SetModel and event() drop
// it for their own reasons. The reference holds only until the next recomputation, so don't keep
// it across a resize or a new model.
const TYearGeometry& TYearGrid::Geometry() const
{
    if (!FGeometry || FGeometrySize != size())
        FGeometry = std::make_unique<TYearGeometry>(GeometryOf(QRectF(rect()), FModel, font()));
    FGeometrySize = size();
    return *FGeometry;
}

// Defined here, where TYearGeometry is a complete type, as the unique_ptr needs for deleting it.
TYearGrid::~TYearGrid() = default;

const TYearDay* TYearGrid::DayAt(const QPoint& point) const
{
    const TYearGeometry& g = Geometry();
    for (const TYearDay& day : FModel.Days) {
        // QRectF counts its edges as inside, so a point on an edge shared by two squares goes to
        // the earlier day.
        if (DayRect(g, FModel, day).contains(point))
            return &day;
    }
    return nullptr;
}

int TYearGrid::ListAt(const QPoint& point) const
{
    const TYearGeometry& g = Geometry();
    for (int month = 1; month <= 12; ++month) {
        if (g.List(month).contains(point))
            return month;
    }
    // Months count from 1, which leaves 0 free to mean that no list is there.
    return 0;
}

void TYearGrid::paintEvent(QPaintEvent* /*event*/)
{
    if (FModel.Days.empty())
        return;
    QPainter painter(this);
    // The area must be the one Geometry() measures, or clicks and tooltips would miss the squares
    // drawn. The focused day is passed only while the grid has the keyboard focus, which is why
    // event() repaints when focus comes or goes.
    PaintYear(painter, QRectF(rect()), FModel, FLocale,
        {.Title = FTitle,
            .English = FEnglish,
            .Focused = hasFocus() ? &Focused() : nullptr,
            .Today = Today()});
}

void TYearGrid::keyPressEvent(QKeyEvent* event)
{
    if (FModel.Days.empty())
        return QWidget::keyPressEvent(event);
    const TYearDay& day = Focused();
    const auto monthStep = [&](int months) {
        // Months stop at the year's ends instead of going on into the next year: Page Down in
        // December asks for December again. The day is passed as it is, so 31 January asks for the
        // day nearest to 31 February.
        const int month = std::clamp(day.Month + months, 1, 12);
        return &FModel.NearestDayOf(month, day.Day);
    };
    // Days and weeks go on into the next or the previous year.
    const auto dayStep = [&](int days) -> const TYearDay* {
        // Signed arithmetic, since an unsigned index would wrap round below zero instead of
        // becoming negative.
        const auto index = static_cast<std::ptrdiff_t>(FFocused) + days;
        if (index < 0 || index >= static_cast<std::ptrdiff_t>(FModel.Days.size())) {
            // Sends how far the step overshoots, counted from the year's first or last day. From
            // index 2, a week back gives -5. From index 363 of 365 days, a week on gives 370 - 365
            // + 1 = 6.
            emit LeftTheYear(index < 0
                    ? static_cast<int>(index)
                    : static_cast<int>(index) - static_cast<int>(FModel.Days.size()) + 1);
            // The receiver may have replaced the model by now, leaving `day` referring to a
            // destroyed element. Null makes the handler finish without touching it or the focus
            // that the receiver has set.
            return nullptr;
        }
        return &FModel.Step(day, days);
    };
    const TYearDay* next = nullptr;
    switch (event->key()) {
    case Qt::Key_Left:
        next = dayStep(-1);
        break;
    case Qt::Key_Right:
        next = dayStep(1);
        break;
    case Qt::Key_Up:
        next = dayStep(-7);
        break;
    case Qt::Key_Down:
        next = dayStep(7);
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
        // Keys not used here go to the base class, which leaves them unaccepted so that the parent
        // can have them.
        return QWidget::keyPressEvent(event);
    }
    if (next != nullptr)
        FocusIndex(static_cast<std::size_t>(next - FModel.Days.data()));
}

void TYearGrid::mousePressEvent(QMouseEvent* event)
{
    // A press beside the days leaves the focused day alone and only brings the keyboard focus to
    // the grid.
    if (const TYearDay* day = DayAt(event->position().toPoint()))
        FocusIndex(static_cast<std::size_t>(day - FModel.Days.data()));
    setFocus(Qt::MouseFocusReason);
}

bool TYearGrid::event(QEvent* event)
{
    // A day's square is tried first, then a month's list, where the text is made for the number of
    // list lines that the present size allows. Where neither gives text, a tooltip still open from
    // another spot is hidden.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QString text;
        if (const TYearDay* day = DayAt(help->pos()))
            text = Phrase(*day);
        else if (const int month = ListAt(help->pos()); month != 0)
            text = HiddenLinesText(
                FModel, month, YearFonts(size(), FModel, font()).ListLines, FEnglish);
        if (!text.isEmpty())
            QToolTip::showText(help->globalPos(), text, this);
        else
            QToolTip::hideText();
        return true;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    // The legend's words and their font decide the layout.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange)
        FGeometry.reset();
    // The base class still has to see these events: it also hands key, mouse and paint events to
    // their handlers above.
    return QWidget::event(event);
}

QSize InitialYearViewSize(const QRect& available, const QSize& minimum)
{
    // Room for a window frame, which the available geometry does not subtract.
    const QSize room = available.size() - QSize(16, 30);
    // The minimum is applied last and so wins over the screen. On 1024 × 600 the room is 1008 ×
    // 570, giving 1000 × 570, unless the minimum is larger.
    return QSize(1000, 680).boundedTo(room).expandedTo(minimum);
}

TYearView::TYearView(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , FGrid(new TYearGrid(this))
    , FYearLabel(new QLabel(this))
    , FDayLabel(new QLabel(this))
    , FPrevious(new QPushButton(tr("Previous year"), this))
    , FNext(new QPushButton(tr("Next year"), this))
{
    setObjectName(QStringLiteral("YearView"));
    FGrid->setObjectName(QStringLiteral("YearGrid"));
    FPrevious->setObjectName(QStringLiteral("btnPreviousYear"));
    FNext->setObjectName(QStringLiteral("btnNextYear"));
    // The arrows for the eye only; assistive technology reads the words.
    FPrevious->setText(QStringLiteral("◀ ") + FPrevious->text());
    FNext->setText(FNext->text() + QStringLiteral(" ▶"));
    FPrevious->setAccessibleName(tr("Previous year"));
    FNext->setAccessibleName(tr("Next year"));
    auto* print = new QPushButton(tr("Print…"), this);
    print->setObjectName(QStringLiteral("btnPrintYear"));
    auto* pdf = new QPushButton(tr("Save as PDF…"), this);
    pdf->setObjectName(QStringLiteral("btnSavePdf"));
    FYearLabel->setObjectName(QStringLiteral("lblYear"));
    FDayLabel->setObjectName(QStringLiteral("lblDay"));
    FDayLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The grid says the day to assistive technology; the label for the eye repeats it, and
    // under a name of its own it does not say each step a second time.
    FDayLabel->setAccessibleName(tr("Day"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(FPrevious);
    bar->addWidget(FYearLabel);
    bar->addWidget(FNext);
    bar->addStretch();
    bar->addWidget(print);
    bar->addWidget(pdf);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    layout->addLayout(bar);
    // The stretch of 1 gives the grid whatever height is left over when the window grows.
    layout->addWidget(FGrid, 1);
    layout->addWidget(FDayLabel);
    // The buttons' signals go to a receiver that is no widget: assistive technology takes a
    // widget receiving a control's signal for what the control controls.
    auto* receiver = new QObject(this);
    connect(FPrevious, &QPushButton::clicked, receiver, Guarded([this] { ShowYear(FYear - 1); }));
    connect(FNext, &QPushButton::clicked, receiver, Guarded([this] { ShowYear(FYear + 1); }));
    connect(print, &QPushButton::clicked, receiver, Guarded([this] { PrintDialog(); }));
    connect(pdf, &QPushButton::clicked, receiver, Guarded([this] { SavePdfDialog(); }));
    connect(FGrid, &TYearGrid::FocusedDayChanged, receiver,
        [this] { FDayLabel->setText(FGrid->Phrase(FGrid->Focused())); });
    // The signal carries a number, so the guarded function captures it, takes no argument itself
    // and is called on the spot.
    connect(FGrid, &TYearGrid::LeftTheYear, receiver, [this](int days) {
        Guarded([this, days] {
            const std::int32_t year = FYear + (days < 0 ? -1 : 1);
            // At the first or last supported year the step has no effect, and the focus stays
            // where it was.
            if (year < holidaycal::kFirstYear || year > holidaycal::kLastYear)
                return;
            // Counts the overshoot on from the old year's edge: 1 January - 5 is 27 December,
            // which is a week before 3 January, and 31 December + 6 is 6 January, a week after 30
            // December.
            const holidaycal::TDateTime target = days < 0
                ? holidaycal::ComposeDate(static_cast<std::uint16_t>(FYear), 1, 1) + days
                : holidaycal::ComposeDate(static_cast<std::uint16_t>(FYear), 12, 31) + days;
            const holidaycal::TSplitDate split = holidaycal::SplitDate(target);
            ShowYearFocused(year, split.Month, split.Day);
        })();
    });
    // Ctrl+W also where the platform's Close is another key.
    QList<QKeySequence> closing {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Close)) {
        // Two actions with the same keys in one window would make the shortcut ambiguous, and Qt
        // would then trigger neither, so a platform key already listed is left out.
        if (!closing.contains(keys))
            closing << keys;
    }
    for (const QKeySequence& keys : closing) {
        auto* close = new QAction(this);
        close->setShortcut(keys);
        close->setShortcutContext(Qt::WindowShortcut);
        connect(close, &QAction::triggered, receiver, [this] { this->close(); });
        addAction(close);
    }
    // Makes the layout work out its sizes now, before the next line reads its minimum; Show later
    // uses that minimum for the first size.
    layout->activate();
    setMinimumSize(minimumSizeHint().expandedTo(layout->minimumSize()));
}

void TYearView::Show(const holidaycal::TCalendarSettings& settings, std::int32_t year,
    holidaycal::TDateTime day, bool english)
{
    FSettings = settings;
    FEnglish = english;
    if (day == 0) // no line chosen: today, where it lies in the year
        day = std::trunc(holidaycal::LocalNow());
    const holidaycal::TSplitDate split = holidaycal::SplitDate(day);
    // A day from another year has no place in this one, so the view then opens on 1 January.
    if (split.Year == year)
        ShowYearFocused(year, split.Month, split.Day);
    else
        ShowYearFocused(year, 1, 1);
    // Only the first Show places the window; later calls leave it where the user has put it.
    if (!FPlaced) {
        FPlaced = true;
        const QByteArray remembered = Remembered()->value(kGeometryKey).toByteArray();
        // restoreGeometry fails on data it cannot read, and the computed size then serves as it
        // does when nothing is stored.
        if (remembered.isEmpty() || !restoreGeometry(remembered)) {
            const QScreen* screen =
                parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
            resize(InitialYearViewSize(screen->availableGeometry(), minimumSize()));
        }
    }
    show();
    // The view may already be open behind other windows, where show() alone would not bring it
    // forward.
    raise();
    activateWindow();
    FGrid->setFocus(Qt::OtherFocusReason);
}

// Changes the year and keeps the month and day in focus. A 29 February goes through unchanged, and
// NearestDayOf settles it in the new year.
void TYearView::ShowYear(std::int32_t year)
{
    if (FGrid->Model().Days.empty())
        return ShowYearFocused(year, 1, 1);
    ShowYearFocused(year, FGrid->Focused().Month, FGrid->Focused().Day);
}

void TYearView::ShowYearFocused(std::int32_t year, int month, int day)
{
    // Built before the members below change, so that an exception here leaves the year and title
    // as they were.
    const auto calendar = BuildCalendar(FSettings, year);
    FYear = year;
    FTitle = FromUtf8(ListingDescription(*calendar, WindowWords()));
    TYearModel model = MakeYearModel(*calendar, QLocale().firstDayOfWeek());
    const TYearDay& focused = model.NearestDayOf(month, day);
    // Taken as an index before the model is moved away; it still names the same day once the grid
    // holds the model. SetModel first focuses the old position, kept within range, and the Focus
    // call after it then picks the wanted day, so the day signal goes out twice.
    const auto index = static_cast<std::size_t>(&focused - model.Days.data());
    FGrid->SetModel(std::move(model), FTitle, FEnglish);
    FGrid->Focus(FGrid->Model().Days[index].Month, FGrid->Model().Days[index].Day);
    FYearLabel->setText(QString::number(year));
    // The same limits as for stepping out of the year with the arrow keys.
    FPrevious->setEnabled(year > holidaycal::kFirstYear);
    FNext->setEnabled(year < holidaycal::kLastYear);
    setWindowTitle(tr("Year at a glance – %1").arg(FTitle));
}

void TYearView::RememberGeometry()
{
    Remembered()->setValue(kGeometryKey, saveGeometry());
}

// Open when the program ends, the view is destroyed with the window, unclosed.
TYearView::~TYearView()
{
    // A closed view is no longer visible and has stored its geometry in closeEvent, so this covers
    // only one still open.
    if (isVisible())
        RememberGeometry();
}

void TYearView::closeEvent(QCloseEvent* event)
{
    RememberGeometry();
    QWidget::closeEvent(event);
}

bool TYearView::SavePdf(const QString& path)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so each early
    // return leaves an existing PDF as it was. The inner block ends the painter and the writer
    // before the commit.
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
        // The painter's origin already lies inside the margins, so only the size of the printable
        // area is used; its own offset would add the margins a second time.
        PaintYear(painter, QRectF(QPointF(0, 0), page.size()), FGrid->Model(), QLocale(),
            {.Title = FTitle, .English = FEnglish, .Paper = true});
        // end() finishes the document, and its result tells whether that worked.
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
    // An empty path means that the dialog was cancelled, which is no error.
    if (path.isEmpty())
        return;
    if (!SavePdf(path))
        throw holidaycal::EConvertError("Cannot write " + path.toStdString());
    // Reached only after a successful save, so a folder that could not be written to is not
    // remembered.
    RememberPdfFolder(path);
}

void TYearView::PrintDialog()
{
    // Passes the painting as a callback that gets its painter and page area from PrintPage. It
    // draws with the same options as SavePdf, so a change to one belongs in the other too.
    PrintPage(this, FTitle, SuggestedPdfPath(FSettings, FYear),
        [&](QPainter& painter, const QRectF& page) {
            PaintYear(painter, page, FGrid->Model(), QLocale(),
                {.Title = FTitle, .English = FEnglish, .Paper = true});
        });
}

} // namespace holidays
