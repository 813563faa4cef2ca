#include "MainU.h"

#include "Application.h"
#include "ui_MainU.h"

#include <holidaycal/DateOps.h>
#include <holidaycal/FormatSettings.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMetaObject>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QStyledItemDelegate>

#include <algorithm>
#include <exception>
#include <functional>
#include <ostream>

namespace holidays {

using holidaycal::TCountryLocale;
using holidaycal::TExportFormat;
using holidaycal::TStdDato;

TMainForm* MainForm = nullptr;

namespace {

// The layout is designed for Tahoma at 11 pixels, whose text height is 13.
constexpr int kDesignTextHeight = 13;
constexpr int kDesignWidth = 418;
constexpr int kDesignHeight = 281;
constexpr int kListLeft = 136;
constexpr int kColumnRight = 113; // the country box's right edge, the left column's widest
constexpr int kColumnBottomMargin = 8;
constexpr int kMinimumListWidth = 100;
constexpr int kItemHeight = 13;

// clang-format off
struct TSaveFilter
{
    const char* Filter;
    const char* Suffix;
    TExportFormat Format;
};
constexpr TSaveFilter kSaveFilters[] = {
    {"Text (*.txt)",      "txt",  TExportFormat::Text},
    {"CSV (*.csv)",       "csv",  TExportFormat::Csv},
    {"JSON (*.json)",     "json", TExportFormat::Json},
    {"iCalendar (*.ics)", "ics",  TExportFormat::ICalendar},
};
// clang-format on

// Rows of one fixed height, like a list box with a set item height; each row as wide as its
// text, so the horizontal range reaches the end of the widest line.
class TFixedRowHeight : public QStyledItemDelegate
{
public:
    TFixedRowHeight(int height, QObject* parent)
        : QStyledItemDelegate(parent)
        , FHeight(height)
    { }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), FHeight};
    }

private:
    int FHeight;
};

// A top-level QWidget reads as a "filler" to assistive technology; the form is a window.
QAccessibleInterface* WindowAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(TMainForm::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

// Whether a control of `size` shows its content whole under its running style, and if not, the
// size the style asks for it.
// `measuredItems`: how many of a combo box's first items its text must fit; all when negative.
std::optional<QSize> GrowthFor(const QWidget& widget, QSize size, int measuredItems = -1)
{
    const QStyle& style = *widget.style();
    const QFontMetrics metrics(widget.font());
    QSize content;
    QSize hint = widget.sizeHint();
    QRect field;
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget)) {
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.rect = QRect(QPoint(), size);
        option.subControls = QStyle::SC_All;
        option.frame = spin->hasFrame();
        option.buttonSymbols = spin->buttonSymbols();
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        field =
            style.subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin);
        // Five digits, the line edit's margins of 2 pixels a side and the cursor.
        content = {metrics.horizontalAdvance(QStringLiteral("00000")) + 5, metrics.height()};
        hint = style.sizeFromContents(QStyle::CT_SpinBox, &option, content, spin);
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = QRect(QPoint(), size);
        option.frame = combo->hasFrame();
        option.editable = combo->isEditable();
        field =
            style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        int widest = 0;
        const int measured =
            measuredItems < 0 ? combo->count() : std::min(measuredItems, combo->count());
        for (int i = 0; i < measured; ++i)
            widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
        content = {widest + 2, metrics.height()}; // the label is drawn 1 pixel in on each side
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = QRect(QPoint(), size);
        option.text = button->text();
        const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
        field = style.subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
        content = {metrics.horizontalAdvance(button->text()), metrics.height()};
    } else {
        return std::nullopt;
    }
    if (field.width() >= content.width() && field.height() >= content.height())
        return std::nullopt;
    return QSize(
        field.width() >= content.width() ? size.width() : std::max(size.width(), hint.width()),
        field.height() >= content.height() ? size.height()
                                           : std::max(size.height(), hint.height()));
}

// Runs after a command whether or not it succeeded; after a failure the year box is ready for a
// correction.
class TFocusYearOnFailure
{
public:
    explicit TFocusYearOnFailure(TSpinEdit& year)
        : FYear(year)
    { }
    ~TFocusYearOnFailure()
    {
        if (std::uncaught_exceptions() > FExceptions) {
            FYear.setFocus(Qt::OtherFocusReason);
            FYear.selectAll();
        }
    }
    TFocusYearOnFailure(const TFocusYearOnFailure&) = delete;
    TFocusYearOnFailure& operator=(const TFocusYearOnFailure&) = delete;

private:
    TSpinEdit& FYear;
    int FExceptions = std::uncaught_exceptions();
};

bool IsEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The first sign that the user is about to work in `window`: the pointer enters it, or a key,
// button or touch goes to one of its widgets.
bool IsReachingIn(const QObject* watched, const QEvent* event, const QWidget& window)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        break;
    default:
        return false;
    }
    return watched->isWidgetType() && static_cast<const QWidget*>(watched)->window() == &window;
}

// Watches the whole application until the user first reaches into `window`, then runs `reached`
// once, queued so that the event itself is handled first (a click still follows it), and goes.
class TReachWatch final : public QObject
{
public:
    TReachWatch(QWidget& window, std::function<void()> reached)
        : QObject(&window)
        , FWindow(window)
        , FReached(std::move(reached))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (FReached && IsReachingIn(watched, event, FWindow)) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(&FWindow, Guarded(std::move(FReached)), Qt::QueuedConnection);
            FReached = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    QWidget& FWindow;
    std::function<void()> FReached;
};

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TMainForm>())
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(WindowAccessible);
        return true;
    }();
    (void)factoryInstalled;

    // Tahoma when the system has it (or a substitute set for it); otherwise the application's own
    // font at the designed size, without fontconfig's search for a stand-in. Set before the
    // controls exist, so that they are made with it rather than told of a change one by one.
    const QString designed = QStringLiteral("Tahoma");
    QFont font = QFontDatabase::hasFamily(designed) || !QFont::substitutes(designed).isEmpty()
        ? QFont(designed)
        : QApplication::font();
    font.setPixelSize(11);
    setFont(font);
    ui->setupUi(this);
    ui->ListBox1->setItemDelegate(new TFixedRowHeight(Scaled(kItemHeight), ui->ListBox1));
    ScaleLayout();

    // What assistive technology reads for each control.
    ui->Label1->setBuddy(ui->SpinEdit1);
    ui->Label2->setBuddy(ui->ComboBox1);
    ui->SpinEdit1->setAccessibleName(ui->Label1->text());
    ui->ComboBox1->setAccessibleName(ui->Label2->text());
    ui->ListBox1->setAccessibleName(QStringLiteral("Holidays"));
    ui->chkLaw->setAccessibleName(ui->chkLaw->text());
    ui->lblRegion->setBuddy(ui->cmbRegion);
    ui->cmbRegion->setAccessibleName(ui->lblRegion->text());
    setAccessibleName(QStringLiteral("Holidays"));

    connect(ui->btnNative, &QPushButton::clicked, this,
        Guarded([this] { btnNativeClick(ui->btnNative); }));
    connect(ui->btnEnglish, &QPushButton::clicked, this,
        Guarded([this] { btnEnglishClick(ui->btnEnglish); }));
    connect(
        ui->btnList, &QPushButton::clicked, this, Guarded([this] { btnListClick(ui->btnList); }));
    connect(
        ui->SpinEdit1, &TSpinEdit::Entered, this, Guarded([this] { RunCommand(FLastCommand); }));
    for (QPushButton* button : {ui->btnNative, ui->btnEnglish, ui->btnList})
        button->installEventFilter(this);
    connect(ui->chkLaw, &QCheckBox::toggled, this, [this] { EnableRegions(); });
    connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, [this] { FillRegions(); });
    ui->ListBox1->installEventFilter(this);
    ui->ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->ListBox1, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& position) { ShowListMenu(position); });
    FormCreate(this);
}

TMainForm::~TMainForm() = default;

int TMainForm::Scaled(int designed) const
{
    return (designed * FTextHeight + kDesignTextHeight / 2) / kDesignTextHeight;
}

// Every position and size follows the running font's text height when it differs from the
// designed 13, the client area's included.
void TMainForm::ScaleLayout()
{
    FTextHeight = std::max(1, QFontMetrics(font()).height());
    FScale = static_cast<double>(FTextHeight) / kDesignTextHeight;
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect r = child->geometry();
        if (FTextHeight != kDesignTextHeight)
            child->setGeometry(Scaled(r.x()), Scaled(r.y()), Scaled(r.width()), Scaled(r.height()));
        if (child != ui->ListBox1)
            FDesigned.insert(child, child->geometry());
    }
    FitToStyle();
    resize(Scaled(kDesignWidth), Scaled(kDesignHeight));
}

// The design is the minimum: a control whose content the running style cannot show in its
// designed size grows to the style's size hint, and whatever lies below it in the left column,
// and the list to its right, moves by as much.
void TMainForm::FitToStyle()
{
    QList<QWidget*> column = FDesigned.keys();
    std::sort(column.begin(), column.end(),
        [this](QWidget* a, QWidget* b) { return FDesigned[a].top() < FDesigned[b].top(); });
    int down = 0;
    int right = 0;
    int bottom = 0;
    for (QWidget* widget : column) {
        const QRect designed = FDesigned[widget].translated(0, down);
        QSize size = designed.size();
        if (auto* label = qobject_cast<QLabel*>(widget)) // sized to its caption
            size.setWidth(std::max(size.width(), label->sizeHint().width()));
        // The region box is sized to "(whole country)" and elides longer names, which its list
        // shows whole: a long territory name must not push the holiday list aside.
        else if (const auto grown = GrowthFor(*widget, size, widget == ui->cmbRegion ? 1 : -1))
            size = *grown;
        widget->setGeometry(QRect(designed.topLeft(), size));
        down += size.height() - designed.height();
        right = std::max(right, designed.left() + size.width());
        bottom = std::max(bottom, designed.top() + size.height());
    }
    FListLeft = Scaled(kListLeft) + std::max(0, right - Scaled(kColumnRight));
    setMinimumSize(FListLeft + Scaled(kMinimumListWidth), bottom + Scaled(kColumnBottomMargin));
    ui->ListBox1->setGeometry(FListLeft, 0, std::max(0, width() - FListLeft), height());
}

// Docked right and anchored on all four sides: the left edge stays, the rest follows the client
// area.
void TMainForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ui->ListBox1->setGeometry(FListLeft, 0, std::max(0, width() - FListLeft), height());
}

// Once the window has been painted for the first time, the work the first command would
// otherwise wait for is done as soon as the user reaches into the window (at once if the pointer
// is in it already): the date formatter's locale data is most of the memory the window adds, so a
// window left idle never loads it.
void TMainForm::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (FWatching)
        return;
    FWatching = true;
    if (underMouse())
        QMetaObject::invokeMethod(this, Guarded([this] { WarmUp(); }), Qt::QueuedConnection);
    else
        new TReachWatch(*this, [this] { WarmUp(); });
}

void TMainForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange && !FDesigned.isEmpty())
        FitToStyle();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter presses a focused button, as Space does.
    if (auto* button = qobject_cast<QPushButton*>(watched); button != nullptr && IsEnter(event)) {
        button->click();
        return true;
    }
    if (watched == ui->ListBox1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        CopySelection();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::FormCreate(QObject* /*Sender*/)
{
    ui->SpinEdit1->SetValue(holidaycal::SplitDate(holidaycal::LocalNow()).Year);
    for (int c = 0; c < holidaycal::kCountryCount; ++c) {
        const std::string_view name = holidaycal::CountryNames[static_cast<TCountryLocale>(c)];
        ui->ComboBox1->AddObject(
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), c);
    }
    ui->ComboBox1->setCurrentIndex(0);
    FillRegions();
    FitToStyle(); // the country box's longest name is known now
}

void TMainForm::FillRegions()
{
    const int item = ui->ComboBox1->currentIndex();
    const auto regions = item >= 0
        ? holidaycal::Regions(static_cast<TCountryLocale>(ui->ComboBox1->ObjectAt(item)))
        : std::span<const holidaycal::TRegion> {};
    ui->cmbRegion->clear();
    ui->cmbRegion->AddObject(QStringLiteral("(whole country)"), 0);
    int widest = 0;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const QString name = QString::fromUtf8(
            regions[i].NativeName.data(), static_cast<qsizetype>(regions[i].NativeName.size()));
        ui->cmbRegion->AddObject(name, static_cast<int>(i) + 1);
        widest = std::max(widest, ui->cmbRegion->fontMetrics().horizontalAdvance(name));
    }
    ui->cmbRegion->setCurrentIndex(ui->cmbRegion->findData(0));
    // Its list is as wide as the longest name, however narrow the box.
    ui->cmbRegion->view()->setMinimumWidth(widest + Scaled(24));
    EnableRegions();
}

void TMainForm::EnableRegions()
{
    ui->cmbRegion->setEnabled(ui->chkLaw->isChecked() && ui->cmbRegion->count() > 1);
    ui->lblRegion->setEnabled(ui->cmbRegion->isEnabled());
}

std::string TMainForm::ChosenRegion() const
{
    const int item = ui->cmbRegion->currentIndex();
    const int country = ui->ComboBox1->currentIndex();
    if (!ui->cmbRegion->isEnabled() || item < 0 || country < 0)
        return {};
    const int value = ui->cmbRegion->ObjectAt(item);
    const auto regions =
        holidaycal::Regions(static_cast<TCountryLocale>(ui->ComboBox1->ObjectAt(country)));
    return value > 0 && static_cast<std::size_t>(value) <= regions.size()
        ? std::string(regions[static_cast<std::size_t>(value) - 1].Code)
        : std::string();
}

void TMainForm::WarmUp()
{
    FWarmedUp = true;
    // A command run once off screen, into a list like the window's, drawn into an image: the
    // calendar, the date formatter, the list's items and their drawing are all ready then.
    // Nothing here may fail where the user would see it: a year and country that always work.
    const std::int32_t year = ui->SpinEdit1->Value();
    const int item = ui->ComboBox1->currentIndex();
    const auto calendar = holidays::BuildCalendar(
        year >= holidaycal::kFirstYear && year <= holidaycal::kLastYear ? year : 2012,
        item >= 0 ? static_cast<TCountryLocale>(ui->ComboBox1->ObjectAt(item))
                  : TCountryLocale::Denmark);
    QListWidget probe;
    probe.setFont(ui->ListBox1->font());
    probe.setTextElideMode(ui->ListBox1->textElideMode());
    probe.setItemDelegate(new TFixedRowHeight(Scaled(kItemHeight), &probe));
    ListHolidays(TListCommand::List, *calendar,
        [&](const std::string& line) { probe.addItem(QString::fromStdString(line)); });
    // Every other letter the seven countries' names use, for the glyph cache.
    probe.addItem(QStringLiteral("ÄÅÆÖØÜßàâäåæçéèêëîïôöøùûüÿ"));
    probe.resize(ui->ListBox1->size());
    QImage image(probe.size(), QImage::Format_ARGB32_Premultiplied);
    probe.render(&image);
}

std::unique_ptr<TStdDato> TMainForm::BuildCalendar()
{
    const std::int32_t year = ui->SpinEdit1->Value();
    const auto country =
        static_cast<TCountryLocale>(ui->ComboBox1->ObjectAt(ui->ComboBox1->currentIndex()));
    const auto rules =
        ui->chkLaw->isChecked() ? holidaycal::TRules::Law : holidaycal::TRules::Fixed;
    return holidays::BuildCalendar(year, country, rules, ChosenRegion());
}

void TMainForm::RunCommand(TListCommand command)
{
    const TFocusYearOnFailure focus(*ui->SpinEdit1);
    FLastCommand = command;
    const auto calendar = BuildCalendar();
    ui->ListBox1->clear(); // only now, so a failed build leaves the previous lines
    // Screen readers hear of the new lines, also of those a failure half-way leaves.
    struct TAnnounceRefill
    {
        TMainForm* Form;
        QListWidget* List;
        ~TAnnounceRefill()
        {
            QAccessibleTableModelChangeEvent event(
                List, QAccessibleTableModelChangeEvent::ModelReset);
            QAccessible::updateAccessibility(&event);
            emit Form->ListRefilled();
        }
    } announce {this, ui->ListBox1};
    ListHolidays(command, *calendar,
        [this](const std::string& line) { ui->ListBox1->addItem(QString::fromStdString(line)); });
    FListed = TListing {
        calendar->Year(), calendar->Country(), calendar->Rules(), command, calendar->Region()};
}

void TMainForm::btnNativeClick(QObject* /*Sender*/)
{
    RunCommand(TListCommand::Native);
}
void TMainForm::btnEnglishClick(QObject* /*Sender*/)
{
    RunCommand(TListCommand::English);
}
void TMainForm::btnListClick(QObject* /*Sender*/)
{
    RunCommand(TListCommand::List);
}

QString TMainForm::SelectedText() const
{
    QStringList lines;
    for (int row = 0; row < ui->ListBox1->count(); ++row) {
        if (ui->ListBox1->item(row)->isSelected())
            lines << ui->ListBox1->item(row)->text();
    }
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TMainForm::CopySelection()
{
    const QString text = SelectedText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

bool TMainForm::SaveAs(const QString& path, TExportFormat format)
{
    if (!FListed)
        return false;
    bool saved = false;
    Guarded([&] {
        const auto calendar = holidays::BuildCalendar(
            FListed->Year, FListed->Country, FListed->Rules, FListed->Region);
        const auto records = holidaycal::ExportRecordsOf(*calendar);
        const auto language = FListed->Command == TListCommand::English
            ? holidaycal::TLanguage::hdEnglish
            : holidaycal::TLanguage::hdNative;
        const std::string name =
            holidaycal::ExportName(FListed->Country, FListed->Region, FListed->Year, FListed->Year);
        holidaycal::WriteFileAtomically(QFile::encodeName(path).toStdString(),
            [&](std::ostream& out) { holidaycal::Export(out, format, language, records, name); });
        saved = true;
    })();
    return saved;
}

void TMainForm::SaveAsDialog()
{
    if (!FListed)
        return;
    QStringList filters;
    for (const TSaveFilter& filter : kSaveFilters)
        filters << QString::fromLatin1(filter.Filter);
    QString selected = filters.front();
    const QString suggested =
        QStringLiteral("holidays-%1-%2.txt")
            .arg(QString::fromUtf8(holidaycal::CountryCode(FListed->Country).data(), 2).toLower())
            .arg(FListed->Year);
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save as"), suggested, filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty())
        return;
    const auto* filter = std::find_if(std::begin(kSaveFilters), std::end(kSaveFilters),
        [&](const TSaveFilter& f) { return selected == QLatin1String(f.Filter); });
    if (filter == std::end(kSaveFilters))
        filter = std::begin(kSaveFilters);
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + QLatin1String(filter->Suffix);
    SaveAs(path, filter->Format);
}

void TMainForm::ShowListMenu(const QPoint& position)
{
    if (FListMenu == nullptr) {
        FListMenu = new QMenu(this);
        FListMenu->setObjectName(QStringLiteral("ListMenu"));
        QAction* copy =
            FListMenu->addAction(QStringLiteral("Copy"), this, [this] { CopySelection(); });
        copy->setObjectName(QStringLiteral("actCopy"));
        copy->setShortcut(QKeySequence::Copy);
        QAction* all = FListMenu->addAction(
            QStringLiteral("Select All"), ui->ListBox1, &QAbstractItemView::selectAll);
        all->setObjectName(QStringLiteral("actSelectAll"));
        all->setShortcut(QKeySequence::SelectAll);
        FListMenu->addSeparator();
        QAction* save = FListMenu->addAction(
            QStringLiteral("Save as…"), this, Guarded([this] { SaveAsDialog(); }));
        save->setObjectName(QStringLiteral("actSaveAs"));
    }
    const QList<QAction*> actions = FListMenu->actions();
    actions[0]->setEnabled(!ui->ListBox1->selectedItems().isEmpty());
    actions[1]->setEnabled(ui->ListBox1->count() > 0);
    actions.back()->setEnabled(FListed.has_value());
    FListMenu->popup(ui->ListBox1->viewport()->mapToGlobal(position));
}

} // namespace holidays
