#include "MainU.h"

#include "Application.h"
#include "ui_MainU.h"

#include <holidaycal/DateOps.h>

#include <QFontMetrics>
#include <QLabel>
#include <QResizeEvent>
#include <QStyledItemDelegate>

#include <algorithm>

namespace holidays {

using holidaycal::TCountryLocale;
using holidaycal::TStdDato;

TMainForm* MainForm = nullptr;

namespace {

// The layout is designed for Tahoma at 11 pixels, whose text height is 13.
constexpr int kDesignTextHeight = 13;
constexpr int kDesignWidth = 418;
constexpr int kDesignHeight = 281;
constexpr int kListLeft = 136;
constexpr int kItemHeight = 13;

// Rows of one fixed height, like a list box with a set item height.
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

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TMainForm>())
{
    ui->setupUi(this);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    ScaleLayout();
    ui->ListBox1->setItemDelegate(new TFixedRowHeight(Scaled(kItemHeight), ui->ListBox1));

    connect(ui->btnNative, &QPushButton::clicked, this,
        Guarded([this] { btnNativeClick(ui->btnNative); }));
    connect(ui->btnEnglish, &QPushButton::clicked, this,
        Guarded([this] { btnEnglishClick(ui->btnEnglish); }));
    connect(
        ui->btnList, &QPushButton::clicked, this, Guarded([this] { btnListClick(ui->btnList); }));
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
    if (FTextHeight != kDesignTextHeight) {
        for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect r = child->geometry();
            child->setGeometry(Scaled(r.x()), Scaled(r.y()), Scaled(r.width()), Scaled(r.height()));
        }
    }
    // Labels size themselves to their caption, so a wider font never clips it.
    for (QLabel* label : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    resize(Scaled(kDesignWidth), Scaled(kDesignHeight));
}

// Docked right and anchored on all four sides: the left edge stays, the rest follows the client
// area.
void TMainForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int left = Scaled(kListLeft);
    ui->ListBox1->setGeometry(left, 0, std::max(0, width() - left), height());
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
}

std::unique_ptr<TStdDato> TMainForm::BuildCalendar()
{
    const std::int32_t year = ui->SpinEdit1->Value();
    const auto country =
        static_cast<TCountryLocale>(ui->ComboBox1->ObjectAt(ui->ComboBox1->currentIndex()));
    return holidays::BuildCalendar(year, country);
}

void TMainForm::RunCommand(TListCommand command)
{
    const auto calendar = BuildCalendar();
    ui->ListBox1->clear(); // only now, so a failed build leaves the previous lines
    ListHolidays(command, *calendar,
        [this](const std::string& line) { ui->ListBox1->addItem(QString::fromStdString(line)); });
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

} // namespace holidays
