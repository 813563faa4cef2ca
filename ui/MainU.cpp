#include "MainU.h"

#include "Application.h"
#include "DesignedLayout.h"
#include "Printing.h"
#include "Saving.h"
#include "WarmUp.h"
#include "YearView.h"
#include "ui_MainU.h"

#include <holidaycal/DateOps.h>
#include <holidaycal/FormatSettings.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMetaObject>
#include <QResizeEvent>
#include <QSettings>
#include <QSignalBlocker>
#include <QToolButton>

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

// Opens the year at a glance from the list, with the menu or without it.
const QKeySequence kYearShortcut(Qt::CTRL | Qt::Key_Y);

// What the window remembers from one start to the next: ~/.config/holidaycal/Holidays.conf.
std::unique_ptr<QSettings> Settings()
{
    return std::make_unique<QSettings>(QStringLiteral("holidaycal"), QStringLiteral("Holidays"));
}
const QString kByLawKey = QStringLiteral("window/byLaw");
const QString kSaveFolderKey = QStringLiteral("save/folder");
const QString kSaveFormatKey = QStringLiteral("save/format");

// A save dialog's filter for an export format: "CSV (*.csv)".
QString SaveFilter(const holidaycal::TExportFormatInfo& format)
{
    return QString::fromUtf8(format.Label.data(), static_cast<qsizetype>(format.Label.size()))
        + QStringLiteral(" (*.")
        + QString::fromUtf8(format.Suffix.data(), static_cast<qsizetype>(format.Suffix.size()))
        + QLatin1Char(')');
}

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
    MakeKindsMenu();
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
        EnableRegions();
        Settings()->setValue(kByLawKey, checked);
    });
    connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, [this] { FillRegions(); });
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
    // list shows the names whole. No name may push the holiday list aside.
    const TColumnExtent column = FitColumn(
        FDesigned, [this](const QWidget& widget) { return &widget == ui->cmbRegion ? 0 : -1; });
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
    // The menu's shortcuts work before it is first opened, too.
    if (watched == ui->ListBox1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (QKeySequence(key->keyCombination()) == kYearShortcut && FListed) {
            Guarded([this] { OpenYearViewAtCurrentLine(); })();
            return true;
        }
        if (key->matches(QKeySequence::Print) && ui->ListBox1->count() > 0) {
            Guarded([this] { PrintList(); })();
            return true;
        }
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
            ui->ComboBox1->AddObject(
                QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), c);
        }
        ui->ComboBox1->setCurrentIndex(0);
    }
    {
        // By law as the user left it; storing it again at every start would write the settings.
        const QSignalBlocker quiet(ui->chkLaw);
        ui->chkLaw->setChecked(Settings()->value(kByLawKey, ui->chkLaw->isChecked()).toBool());
    }
    FillRegions(); // which enables the region box by the law box
    FitToStyle(); // the country box's longest name is known now
}

namespace {

// A region box entry's value: 0 the whole country, 1 + i region i, kAreaValue + j area j.
constexpr int kAreaValue = 1000;

} // namespace

void TMainForm::FillRegions()
{
    const int item = ui->ComboBox1->currentIndex();
    const auto country = static_cast<TCountryLocale>(item >= 0 ? ui->ComboBox1->ObjectAt(item) : 0);
    const auto regions =
        item >= 0 ? holidaycal::Regions(country) : std::span<const holidaycal::TRegion> {};
    const auto areas =
        item >= 0 ? holidaycal::Areas(country) : std::span<const holidaycal::TRegion> {};
    FRegionBeforeLawOff = 0;
    // Refilled in place: the first entry, short enough to show whole at the box's designed width,
    // stays first and chosen while the rest goes and comes, so that the box's name (its current
    // text, to assistive technology) changes once at most.
    TComboBox& box = *ui->cmbRegion;
    if (box.count() == 0 || box.itemData(0).toInt() != 0 || box.itemText(0) != tr("(no region)")) {
        box.clear();
        box.AddObject(tr("(no region)"), 0);
    }
    box.setCurrentIndex(0);
    while (box.count() > 1)
        box.removeItem(box.count() - 1);
    const auto describe = [this](int index, const QString& full) {
        ui->cmbRegion->setItemData(index, full, Qt::ToolTipRole);
        ui->cmbRegion->setItemData(index, full, Qt::AccessibleTextRole);
    };
    describe(0, tr("The whole country, without a region's own holidays"));
    const auto text = [](std::string_view name) {
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    };
    int widest = 0;
    const auto add = [&](const QString& shown, const QString& full, int value) {
        describe(ui->cmbRegion->AddObject(shown, value), full);
        widest = std::max(widest, ui->cmbRegion->fontMetrics().horizontalAdvance(shown));
    };
    for (std::size_t i = 0; i < regions.size(); ++i) {
        add(text(regions[i].NativeName), text(regions[i].NativeName), static_cast<int>(i) + 1);
        // Its areas, parts of it with days of their own, as "Bayern › Stadt Augsburg": the box
        // sorts them right after it.
        for (std::size_t j = 0; j < areas.size(); ++j) {
            if (areas[j].Parent == regions[i].Code) {
                const QString name =
                    text(regions[i].NativeName) + QStringLiteral(" › ") + text(areas[j].NativeName);
                add(name, name, kAreaValue + static_cast<int>(j));
            }
        }
    }
    ui->cmbRegion->setCurrentIndex(ui->cmbRegion->findData(0));
    // Its list is as wide as the longest name, however narrow the box.
    ui->cmbRegion->view()->setMinimumWidth(widest + Scaled(24));
    EnableRegions();
}

void TMainForm::MakeKindsMenu()
{
    static constexpr const char* kLabels[] = {QT_TR_NOOP("Public holidays"),
        QT_TR_NOOP("Local holidays"), QT_TR_NOOP("Days off by custom"), QT_TR_NOOP("Half days"),
        QT_TR_NOOP("Office closings"), QT_TR_NOOP("Bank closing days")};
    static_assert(std::size(kLabels) == holidaycal::kKindCount);
    auto* menu = new QMenu(ui->btnKinds);
    menu->setObjectName(QStringLiteral("KindsMenu"));
    for (int i = 0; i < holidaycal::kKindCount; ++i) {
        QAction* action = menu->addAction(tr(kLabels[i]));
        action->setObjectName(QStringLiteral("actKind_%1")
                                  .arg(QString::fromLatin1(
                                      holidaycal::kKindNames[static_cast<std::size_t>(i)].data())));
        action->setCheckable(true);
        action->setChecked(
            static_cast<holidaycal::THolidayKind>(i) == holidaycal::THolidayKind::Public);
        FKindActions.append(action);
        // The button says which it lists, to the eye and to assistive technology.
        connect(action, &QAction::toggled, this, [this] {
            QStringList chosen;
            for (QAction* a : FKindActions) {
                if (a->isChecked())
                    chosen << a->text();
            }
            const QString text = chosen.isEmpty() ? tr("none") : chosen.join(QStringLiteral(", "));
            ui->btnKinds->setAccessibleDescription(text);
            ui->btnKinds->setToolTip(tr("By law, the kinds of days to list: %1").arg(text));
        });
    }
    ui->btnKinds->setMenu(menu);
    ui->btnKinds->setAccessibleDescription(FKindActions.front()->text());
}

holidaycal::TKinds TMainForm::ChosenKinds() const
{
    if (!ui->chkLaw->isChecked())
        return {};
    holidaycal::TKinds kinds = holidaycal::TKinds::None();
    for (int i = 0; i < FKindActions.size(); ++i) {
        if (FKindActions[i]->isChecked())
            kinds = kinds.With(static_cast<holidaycal::THolidayKind>(i));
    }
    return kinds;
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
    const int item = ui->cmbRegion->currentIndex();
    const int country = ui->ComboBox1->currentIndex();
    if (!ui->cmbRegion->isEnabled() || item < 0 || country < 0)
        return {};
    const int value = ui->cmbRegion->ObjectAt(item);
    const auto chosen = static_cast<TCountryLocale>(ui->ComboBox1->ObjectAt(country));
    const auto regions = holidaycal::Regions(chosen);
    const auto areas = holidaycal::Areas(chosen);
    if (value >= kAreaValue && static_cast<std::size_t>(value - kAreaValue) < areas.size())
        return std::string(areas[static_cast<std::size_t>(value - kAreaValue)].Code);
    return value > 0 && static_cast<std::size_t>(value) <= regions.size()
        ? std::string(regions[static_cast<std::size_t>(value) - 1].Code)
        : std::string();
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
            emit Form->ListRefilled();
        }
    } announce {this, ui->ListBox1};
    ListHolidays(command, *calendar,
        [this](const std::string& line) { ui->ListBox1->addItem(QString::fromStdString(line)); });
    // Each line's tooltip: its whole text and what the line stands for.
    for (int i = 0; i < ui->ListBox1->count() && i < calendar->Count(); ++i) {
        QListWidgetItem* item = ui->ListBox1->item(i);
        item->setData(Qt::UserRole, (*calendar)[i].Date());
        item->setToolTip(item->text() + QLatin1Char('\n')
            + QString::fromStdString(holidays::LineDetails((*calendar)[i])));
    }
    FListed = calendar->Settings();
    FListedYear = calendar->Year();
    FListedCommand = command;
    ui->ListBox1->setAccessibleDescription(
        QString::fromStdString(holidays::ListingDescription(*calendar)));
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
        const auto calendar = holidays::BuildCalendar(*FListed, FListedYear);
        const auto records = holidaycal::ExportRecordsOf(*calendar);
        const auto language = FListedCommand == TListCommand::English
            ? holidaycal::TLanguage::hdEnglish
            : holidaycal::TLanguage::hdNative;
        const std::string name =
            holidaycal::ExportName(FListed->Country, FListed->Region, FListedYear, FListedYear);
        SaveExport(QFile::encodeName(path).toStdString(), format, language, records, name);
        saved = true;
    })();
    if (saved) { // the next save starts there, in that format
        const auto settings = Settings();
        settings->setValue(kSaveFolderKey, QFileInfo(path).absolutePath());
        const std::string_view formatName = holidaycal::ExportFormatName(format);
        settings->setValue(kSaveFormatKey,
            QString::fromUtf8(formatName.data(), static_cast<qsizetype>(formatName.size())));
    }
    return saved;
}

TMainForm::TSaveStart TMainForm::SaveDialogStart() const
{
    const auto formats = holidaycal::ExportFormats();
    const auto settings = Settings();
    const auto format =
        holidaycal::ExportFormatFromName(settings->value(kSaveFormatKey).toString().toStdString())
            .value_or(TExportFormat::Text);
    const holidaycal::TExportFormatInfo& info = formats[static_cast<std::size_t>(format)];
    const QString name = QString::fromStdString(
        holidays::SuggestedFileName(FListed.value_or(holidaycal::TCalendarSettings {}),
            FListed ? FListedYear : 0, info.Suffix));
    const QString folder = settings->value(kSaveFolderKey).toString();
    return {folder.isEmpty() || !QFileInfo(folder).isDir() ? name : QDir(folder).filePath(name),
        SaveFilter(info)};
}

void TMainForm::SaveAsDialog()
{
    if (!FListed)
        return;
    const auto formats = holidaycal::ExportFormats();
    QStringList filters;
    for (const holidaycal::TExportFormatInfo& format : formats)
        filters << SaveFilter(format);
    LoadQtTranslations();
    const TSaveStart start = SaveDialogStart();
    QString selected = start.Filter;
    QString path = QFileDialog::getSaveFileName(
        this, tr("Save as"), start.Path, filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty())
        return;
    const qsizetype chosen = std::max<qsizetype>(filters.indexOf(selected), 0);
    const holidaycal::TExportFormatInfo& format = formats[static_cast<std::size_t>(chosen)];
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.')
            + QString::fromUtf8(format.Suffix.data(), static_cast<qsizetype>(format.Suffix.size()));
    SaveAs(path, format.Format);
}

void TMainForm::ShowListMenu(const QPoint& position)
{
    if (FListMenu == nullptr) {
        FListMenu = new QMenu(this);
        FListMenu->setObjectName(QStringLiteral("ListMenu"));
        FCopyAction = FListMenu->addAction(tr("Copy"), this, [this] { CopySelection(); });
        FCopyAction->setObjectName(QStringLiteral("actCopy"));
        FCopyAction->setShortcut(QKeySequence::Copy);
        FSelectAllAction =
            FListMenu->addAction(tr("Select All"), ui->ListBox1, &QAbstractItemView::selectAll);
        FSelectAllAction->setObjectName(QStringLiteral("actSelectAll"));
        FSelectAllAction->setShortcut(QKeySequence::SelectAll);
        FListMenu->addSeparator();
        FSaveAsAction =
            FListMenu->addAction(tr("Save as…"), this, Guarded([this] { SaveAsDialog(); }));
        FSaveAsAction->setObjectName(QStringLiteral("actSaveAs"));
        FPrintAction = FListMenu->addAction(tr("Print…"), this, Guarded([this] { PrintList(); }));
        FPrintAction->setObjectName(QStringLiteral("actPrint"));
        FPrintAction->setShortcut(QKeySequence::Print);
        FListMenu->addSeparator();
        FYearAction = FListMenu->addAction(
            tr("Year at a glance…"), this, Guarded([this] { OpenYearViewAtCurrentLine(); }));
        FYearAction->setObjectName(QStringLiteral("actYearAtAGlance"));
        FYearAction->setShortcut(kYearShortcut);
    }
    FCopyAction->setEnabled(!ui->ListBox1->selectedItems().isEmpty());
    FSelectAllAction->setEnabled(ui->ListBox1->count() > 0);
    FSaveAsAction->setEnabled(FListed.has_value());
    FPrintAction->setEnabled(ui->ListBox1->count() > 0);
    FYearAction->setEnabled(FListed.has_value());
    FListMenu->popup(ui->ListBox1->viewport()->mapToGlobal(position));
}

void TMainForm::OpenYearView(holidaycal::TDateTime day)
{
    if (!FListed)
        return;
    if (FYearView == nullptr)
        FYearView = new TYearView(this);
    FYearView->Show(*FListed, FListedYear, day);
}

void TMainForm::OpenYearViewAtCurrentLine()
{
    const QListWidgetItem* current = ui->ListBox1->currentItem();
    OpenYearView(current != nullptr ? current->data(Qt::UserRole).toDouble() : 0);
}

void TMainForm::PrintList()
{
    QStringList lines {ui->ListBox1->accessibleDescription(), QString()};
    for (int row = 0; row < ui->ListBox1->count(); ++row)
        lines << ui->ListBox1->item(row)->text();
    PrintText(this, ui->ListBox1->accessibleDescription(), lines.join(QLatin1Char('\n')), font());
}

} // namespace holidays
