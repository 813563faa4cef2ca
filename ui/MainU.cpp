#include "MainU.h"

#include "Application.h"
#include "DesignedLayout.h"
#include "KindsMenu.h"
#include "ListMenu.h"
#include "Printing.h"
#include "RegionBox.h"
#include "Utf8.h"
#include "WarmUp.h"
#include "YearView.h"
#include "ui_MainU.h"

#include <holidaycal/DateOps.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QSettings>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <exception>
#include <functional>

namespace holidays {

using holidaycal::TCountryLocale;
using holidaycal::TExportFormat;
using holidaycal::TStdDato;

TMainForm* MainForm = nullptr;

namespace {

// The names of the countries that exist by law only, as the By law tooltip's sentence takes
// them, for the translations.
[[maybe_unused]] constexpr const char* kLawOnlyNames[] = {
    QT_TRANSLATE_NOOP("holidays::Countries", "Finland"),
    QT_TRANSLATE_NOOP("holidays::Countries", "Iceland"),
    QT_TRANSLATE_NOOP("holidays::Countries", "the Faroe Islands"),
};

const QString kByLawKey = QStringLiteral("window/byLaw");

// A top-level QWidget reads as a "filler" to assistive technology; the form is a window.
QAccessibleInterface* WindowAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(TMainForm::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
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
    ui->btnKinds->setAccessibleName(tr("Kinds of days"));
    FKindActions = MakeKindsMenu(*ui->btnKinds, [this] { Relist(); });
    setAccessibleName(QStringLiteral("Holidays"));

    // The controls' signals go to a receiver that is no widget: assistive technology takes a
    // widget receiving a control's signal for what the control controls, and the window is none.
    auto* receiver = new QObject(this);
    connect(ui->btnNative, &QPushButton::clicked, receiver,
        Guarded([this] { btnNativeClick(ui->btnNative); }));
    connect(ui->btnEnglish, &QPushButton::clicked, receiver,
        Guarded([this] { btnEnglishClick(ui->btnEnglish); }));
    connect(ui->btnList, &QPushButton::clicked, receiver,
        Guarded([this] { btnListClick(ui->btnList); }));
    connect(
        ui->SpinEdit1, &TSpinEdit::Entered, this, Guarded([this] { RunCommand(FLastCommand); }));
    for (QPushButton* button : {ui->btnNative, ui->btnEnglish, ui->btnList})
        button->installEventFilter(this);
    connect(ui->chkLaw, &QCheckBox::toggled, receiver, [this](bool checked) {
        {
            const QScopedValueRollback quiet(FQuiet, true);
            EnableRegions();
        }
        // Only the user's own choice is kept, never the tick a country holds.
        if (!FLawBeforeHeld)
            Remembered()->setValue(kByLawKey, checked);
        Relist();
    });
    FLawToolTip = ui->chkLaw->toolTip();
    connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        // The country waits for a command, and so does the By law it holds or gives back.
        const QScopedValueRollback quiet(FQuiet, true);
        HoldLawForCountry();
        FillRegions();
    });
    // The box shows an area by its own name; its tooltip gives the entry whole.
    FRegionToolTip = ui->cmbRegion->toolTip();
    connect(ui->cmbRegion, &QComboBox::currentIndexChanged, receiver, [this] {
        DescribeRegion();
        Relist();
    });
    // Window-wide, wherever the focus is, once there is something for them.
    FYearAction = new QAction(this);
    FYearAction->setObjectName(QStringLiteral("actWindowYearAtAGlance"));
    FYearAction->setShortcut(YearShortcut());
    FPrintAction = new QAction(this);
    FPrintAction->setObjectName(QStringLiteral("actWindowPrint"));
    FPrintAction->setShortcut(QKeySequence::Print);
    for (QAction* action : {FYearAction, FPrintAction}) {
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        addAction(action);
    }
    connect(FYearAction, &QAction::triggered, receiver,
        Guarded([this] { OpenYearViewAtCurrentLine(); }));
    connect(FPrintAction, &QAction::triggered, receiver, Guarded([this] { PrintList(); }));
    ui->ListBox1->installEventFilter(this);
    ui->ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->ListBox1, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& position) { ShowListMenu(position); });
    // A double-clicked line shows its day in the year at a glance.
    connect(ui->ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        Guarded([this, item] { OpenYearView(item->data(Qt::UserRole).toDouble()); })();
    });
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
        if (child != ui->ListBox1 && child != ui->btnKinds)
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
    // The region box keeps its designed width and elides what is wider under a wide font; its
    // list shows the names whole. No name may push the holiday list aside. The country box fits
    // the designed countries' names, as it always has; a longer name of a country of the law
    // edition only is elided in the box and whole in its list.
    const TColumnExtent column =
        FitColumn(FDesigned, [this](const QWidget& widget) -> TMeasuredItems {
            if (&widget == ui->cmbRegion)
                return [](int) { return false; };
            if (&widget == ui->ComboBox1)
                return [this](int item) {
                    return holidaycal::HasDesignedTable(
                        static_cast<TCountryLocale>(ui->ComboBox1->ObjectAt(item)));
                };
            return {};
        });
    FListLeft = Scaled(kListLeft) + std::max(0, column.Right - Scaled(kColumnRight));
    // The kinds button beside the Region label, in the room between it and the column's edge,
    // ending where the region box begins: it never moves the column.
    const QRect label = ui->lblRegion->geometry();
    const int left = label.right() + 1 + Scaled(5);
    const int bottom = ui->cmbRegion->geometry().top() - Scaled(2);
    ui->btnKinds->setGeometry(left, bottom - Scaled(17) + 1,
        std::max(Scaled(40), Scaled(kColumnRight) - left), Scaled(17));
    setMinimumSize(
        FListLeft + Scaled(kMinimumListWidth), column.Bottom + Scaled(kColumnBottomMargin));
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
        WhenUserReachesIn(*this, [this] { WarmUp(); });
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
    // Shift+F10 opens the list's menu, as the Menu key does, at the current line.
    if (watched == ui->ListBox1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            const QListWidgetItem* current = ui->ListBox1->currentItem();
            ShowListMenu(
                current != nullptr ? ui->ListBox1->visualItemRect(current).center() : QPoint(0, 0));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::FormCreate(QObject* /*Sender*/)
{
    ui->SpinEdit1->SetValue(holidaycal::SplitDate(holidaycal::LocalNow()).Year);
    {
        // The sorted box moves its current entry as countries come: the regions are filled once,
        // below, for the country it ends on, not for each on the way.
        const QSignalBlocker quiet(ui->ComboBox1);
        for (int c = 0; c < holidaycal::kCountryCount; ++c) {
            const std::string_view name = holidaycal::CountryNames[static_cast<TCountryLocale>(c)];
            ui->ComboBox1->AddObject(FromUtf8(name), c);
        }
        ui->ComboBox1->setCurrentIndex(0);
        // Its list shows every name whole, however narrow the box.
        int widest = 0;
        for (int i = 0; i < ui->ComboBox1->count(); ++i)
            widest = std::max(widest,
                ui->ComboBox1->view()->fontMetrics().horizontalAdvance(ui->ComboBox1->itemText(i)));
        ui->ComboBox1->view()->setMinimumWidth(widest + Scaled(24));
    }
    {
        // By law as the user left it; storing it again at every start would write the settings.
        const QSignalBlocker quiet(ui->chkLaw);
        ui->chkLaw->setChecked(Remembered()->value(kByLawKey, ui->chkLaw->isChecked()).toBool());
    }
    FillRegions(); // which enables the region box by the law box
    DescribeRegion();
    FitToStyle(); // the country box's longest name is known now
}

void TMainForm::HoldLawForCountry()
{
    const int item = ui->ComboBox1->currentIndex();
    const auto country = static_cast<TCountryLocale>(item >= 0 ? ui->ComboBox1->ObjectAt(item) : 0);
    if (item < 0 || holidaycal::HasDesignedTable(country)) {
        if (FLawBeforeHeld) {
            ui->chkLaw->setChecked(*FLawBeforeHeld);
            FLawBeforeHeld.reset();
        }
        ui->chkLaw->setEnabled(true);
        ui->chkLaw->setToolTip(FLawToolTip);
        return;
    }
    if (!FLawBeforeHeld)
        FLawBeforeHeld = ui->chkLaw->isChecked();
    ui->chkLaw->setChecked(true);
    ui->chkLaw->setEnabled(false);
    const std::string name = holidaycal::CountriesInProse(std::array {country}, "and");
    ui->chkLaw->setToolTip(
        tr("No designed table for %1: its holidays are listed by law only, so By law stays "
           "ticked while it is chosen")
            .arg(QCoreApplication::translate("holidays::Countries", name.c_str())));
}

void TMainForm::FillRegions()
{
    const QScopedValueRollback quiet(
        FQuiet, true); // a country's regions come with the country, for the next command
    const int item = ui->ComboBox1->currentIndex();
    const auto country = static_cast<TCountryLocale>(item >= 0 ? ui->ComboBox1->ObjectAt(item) : 0);
    const auto regions =
        item >= 0 ? holidaycal::Regions(country) : std::span<const holidaycal::TRegion> {};
    const auto areas =
        item >= 0 ? holidaycal::Areas(country) : std::span<const holidaycal::TRegion> {};
    FRegionBeforeLawOff = 0;
    const int widest = FillRegionBox(*ui->cmbRegion, regions, areas);
    // Its list is as wide as the longest name, however narrow the box.
    ui->cmbRegion->view()->setMinimumWidth(widest + Scaled(24));
    EnableRegions();
}

holidaycal::TKinds TMainForm::ChosenKinds() const
{
    return ui->chkLaw->isChecked() ? CheckedKinds(FKindActions) : holidaycal::TKinds {};
}

void TMainForm::EnableRegions()
{
    const bool law = ui->chkLaw->isChecked();
    // Without the law edition no region applies, and the box says so; the choice comes back
    // with By law.
    if (!law && ui->cmbRegion->currentIndex() > 0) {
        FRegionBeforeLawOff = ui->cmbRegion->currentIndex();
        ui->cmbRegion->setCurrentIndex(0);
    } else if (law && FRegionBeforeLawOff > 0 && FRegionBeforeLawOff < ui->cmbRegion->count()) {
        ui->cmbRegion->setCurrentIndex(FRegionBeforeLawOff);
        FRegionBeforeLawOff = 0;
    }
    ui->cmbRegion->setEnabled(law && ui->cmbRegion->count() > 1);
    ui->lblRegion->setEnabled(ui->cmbRegion->isEnabled());
    ui->btnKinds->setEnabled(law);
}

std::string TMainForm::ChosenRegion() const
{
    return ui->cmbRegion->isEnabled() ? ui->cmbRegion->currentData().toString().toStdString()
                                      : std::string();
}

void TMainForm::DescribeRegion()
{
    const QString chosen = ui->cmbRegion->currentData(Qt::ToolTipRole).toString();
    ui->cmbRegion->setToolTip(
        chosen.isEmpty() ? FRegionToolTip : chosen + QLatin1Char('\n') + FRegionToolTip);
}

// Once something is listed, the list follows By law, the region and the kinds as they change, so
// that it never shows a choice the controls no longer say; the year and the country wait for a
// command.
void TMainForm::Relist()
{
    if (FQuiet || !FListed)
        return;
    Guarded([this] { RunCommand(FLastCommand); })();
}

void TMainForm::WarmUp()
{
    FWarmedUp = true;
    LoadQtTranslations(); // before any menu or dialog of Qt's can open
    // Nothing here may fail where the user would see it: a year and country that always work.
    const std::int32_t year = ui->SpinEdit1->Value();
    const int item = ui->ComboBox1->currentIndex();
    WarmUpListing(*ui->ListBox1, Scaled(kItemHeight),
        year >= holidaycal::kFirstYear && year <= holidaycal::kLastYear ? year : 2012,
        item >= 0 ? static_cast<TCountryLocale>(ui->ComboBox1->ObjectAt(item))
                  : TCountryLocale::Denmark);
}

holidaycal::TCalendarSettings TMainForm::ChosenSettings() const
{
    return {
        .Country =
            static_cast<TCountryLocale>(ui->ComboBox1->ObjectAt(ui->ComboBox1->currentIndex())),
        .Rules = ui->chkLaw->isChecked() ? holidaycal::TRules::Law : holidaycal::TRules::Fixed,
        .Region = ChosenRegion(),
        .Kinds = ChosenKinds(),
        .MarkSunday = false,
    };
}

std::unique_ptr<TStdDato> TMainForm::BuildCalendar()
{
    return holidays::BuildCalendar(ChosenSettings(), ui->SpinEdit1->Value());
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
            // The AT-SPI bridge passes no model change on (and sends its reorder in a form
            // clients refuse): each new line is told as created, which reaches screen readers
            // as the list's children changing.
            if (QAccessible::isActive()) {
                QAccessibleInterface* list = QAccessible::queryAccessibleInterface(List);
                for (int i = 0; list != nullptr && i < list->childCount(); ++i) {
                    if (QAccessibleInterface* line = list->child(i)) {
                        QAccessibleEvent created(line, QAccessible::ObjectCreated);
                        QAccessible::updateAccessibility(&created);
                    }
                }
            }
            emit Form->ListRefilled();
        }
    } announce {this, ui->ListBox1};
    ListHolidays(
        command, *calendar,
        [this](const std::string& line) { ui->ListBox1->addItem(FromUtf8(line)); }, WindowWords());
    // Each line's tooltip: its whole text and what the line stands for.
    for (int i = 0; i < ui->ListBox1->count() && i < calendar->Count(); ++i) {
        QListWidgetItem* item = ui->ListBox1->item(i);
        item->setData(Qt::UserRole, (*calendar)[i].Date());
        const QString details = FromUtf8(holidays::LineDetails((*calendar)[i], WindowWords()));
        item->setToolTip(item->text() + QLatin1Char('\n') + details);
        item->setData(Qt::AccessibleDescriptionRole, details);
    }
    FListed =
        TListed {.Settings = calendar->Settings(), .Year = calendar->Year(), .Command = command};
    ui->ListBox1->setAccessibleDescription(
        FromUtf8(holidays::ListingDescription(*calendar, WindowWords())));
    FYearAction->setEnabled(true);
    FPrintAction->setEnabled(ui->ListBox1->count() > 0);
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
    return FListed && SaveListing(*FListed, path, format);
}

TMainForm::TSaveStart TMainForm::SaveDialogStart() const
{
    return holidays::SaveDialogStart(FListed ? &*FListed : nullptr);
}

void TMainForm::SaveAsDialog()
{
    if (FListed)
        SaveListingDialog(this, *FListed);
}

void TMainForm::ShowListMenu(const QPoint& position)
{
    if (FListMenu == nullptr)
        FListMenu = new TListMenu(this,
            {.Copy = [this] { CopySelection(); },
                .SelectAll = [this] { ui->ListBox1->selectAll(); },
                .SaveAs = Guarded([this] { SaveAsDialog(); }),
                .Print = Guarded([this] { PrintList(); }),
                .YearAtAGlance = Guarded([this] { OpenYearViewAtCurrentLine(); })});
    FListMenu->Open(ui->ListBox1->viewport()->mapToGlobal(position),
        {.Selection = !ui->ListBox1->selectedItems().isEmpty(),
            .Lines = ui->ListBox1->count() > 0,
            .Listed = FListed.has_value()});
}

void TMainForm::OpenYearView(holidaycal::TDateTime day)
{
    if (!FListed)
        return;
    if (FYearView == nullptr)
        FYearView = new TYearView(this);
    FYearView->Show(
        FListed->Settings, FListed->Year, day, FListed->Command == TListCommand::English);
}

void TMainForm::OpenYearViewAtCurrentLine()
{
    // A current line the user has not chosen (the list makes its first current on focus) is
    // none: the view then opens on today.
    const QListWidgetItem* current = ui->ListBox1->currentItem();
    OpenYearView(
        current != nullptr && current->isSelected() ? current->data(Qt::UserRole).toDouble() : 0);
}

void TMainForm::PrintList()
{
    TPrintedList list {.Heading = ui->ListBox1->accessibleDescription(), .Lines = {}};
    for (int row = 0; row < ui->ListBox1->count(); ++row)
        list.Lines << ui->ListBox1->item(row)->text();
    // The window's family at a reading size: its pixel size would go to the printer's dots.
    QFont font = this->font();
    font.setPointSizeF(kPrintedListPoints);
    PrintText(this, list.Heading,
        FListed ? SuggestedPdfPath(FListed->Settings, FListed->Year) : QString(), list, font);
}

} // namespace holidays
