// The real window on Qt's offscreen platform, driven through its widgets.
#include "MainU.h"
#include "Application.h"
#include "ComboBox.h"
#include "Commands.h"
#include "Modules.h"
#include "SpinEdit.h"
#include "WindowTestRun.h"
#include "YearView.h"

#include <holidaycal/Export.h>
#include <holidaycal/FormatSettings.h>

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <malloc.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace holidays {
using testing::Output;
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One message as the window would have shown it. The handler installed in main stores these in
// place of opening a box, so a failing command does not wait for someone to close a dialog.
struct Report
{
    QString Caption, Text;
};
// The tests of the process share this list. SetUp empties it, and a loop that counts the reports
// of a single step has to empty it again before that step.
std::vector<Report> gReports; // what the error report would have shown

// Gives each test a freshly built and shown window. The helpers reach its controls by object name
// and work them as a user would, by clicks, keys and choices, so the tests depend on those names
// staying as they are.
class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gReports.clear();
        // What the window remembers starts empty for each test (in a folder of the run's own).
        QSettings(QStringLiteral("holidaycal"), QStringLiteral("Holidays")).clear();
        // The form reads what it remembers while it is being constructed, so the settings have to
        // be cleared before this line; clearing them afterwards would leave a previous test's
        // choices in the controls.
        FForm = std::make_unique<TMainForm>();
        FForm->show();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test works on a
        // window that did not appear.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    }

    // Throws when there is no such widget, which GoogleTest reports as a failure of the test.
    // Callers can therefore use the reference without a null check.
    template <typename Widget> Widget& Find(const char* name)
    {
        auto* widget = FForm->findChild<Widget*>(QString::fromLatin1(name));
        if (widget == nullptr)
            throw std::runtime_error(std::string("no widget ") + name);
        return *widget;
    }
    TSpinEdit& Year() { return Find<TSpinEdit>("SpinEdit1"); }
    // The line edit inside the spin box. Setting its text directly goes round the box's key
    // filter, so tests can put in text that typing would refuse, such as "abc".
    QLineEdit& YearText() { return *Year().findChild<QLineEdit*>(); }
    TComboBox& Country() { return Find<TComboBox>("ComboBox1"); }
    QListWidget& List() { return Find<QListWidget>("ListBox1"); }

    void Click(const char* button)
    {
        QTest::mouseClick(&Find<QPushButton>(button), Qt::LeftButton);
    }
    // The name has to match an entry exactly: findText returns -1 for an unknown name, and setting
    // that index leaves the box with no choice.
    void Choose(const char* country)
    {
        Country().setCurrentIndex(Country().findText(QString::fromUtf8(country)));
    }

    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (int i = 0; i < List().count(); ++i)
            lines.push_back(List().item(i)->text().toStdString());
        return lines;
    }

    std::unique_ptr<TMainForm> FForm;
};

TEST_F(MainWindow, StartsWithTheCurrentYearDenmarkAndAnEmptyList)
{
    EXPECT_EQ(
        YearText().text(), QString::number(holidaycal::SplitDate(holidaycal::LocalNow()).Year));
    EXPECT_EQ(Country().currentText(), "Denmark");
    EXPECT_EQ(Country().currentIndex(), 0);
    EXPECT_EQ(List().count(), 0);
    EXPECT_EQ(FForm->windowTitle(), "MainForm");
    EXPECT_EQ(FForm->font().pixelSize(), 11);
    // A minimum equal to the maximum means no bounds, so 0 and 0 let the box hold any 32-bit year.
    // Years that cannot be encoded are refused later, when the calendar is built.
    EXPECT_EQ(Year().MinValue(), 0);
    EXPECT_EQ(Year().MaxValue(), 0);
    EXPECT_EQ(Year().Increment(), 1);
    EXPECT_FALSE(Country().isEditable());
    EXPECT_EQ(List().selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_FALSE(Find<QCheckBox>("chkLaw").isChecked());
    EXPECT_FALSE(List().isSortingEnabled());
}

// Every control at its designed place and size, scaled by the running font's text height / 13.
void ExpectDesignedLayout(TMainForm& form)
{
    struct Case
    {
        const char* Name;
        // Left and top count from the window's upper left corner, in designed pixels before
        // scaling.
        int Left, Top, Width, Height;
        // Null for controls that show no fixed caption; it is read just for labels, check boxes
        // and buttons.
        const char* Caption;
    };
    constexpr Case kCases[] = {
        {"MainForm", 0, 0, 418, 281, "MainForm"},
        {"ListBox1", 136, 0, 282, 281, nullptr},
        {"Label1", 8, 5, 28, 13, "Årstal"},
        {"SpinEdit1", 8, 24, 72, 22, nullptr},
        {"Label2", 8, 53, 23, 13, "Land"},
        {"ComboBox1", 8, 72, 105, 21, nullptr},
        {"btnNative", 5, 99, 75, 25, "Native"},
        {"btnEnglish", 7, 130, 75, 25, "English"},
        {"btnList", 8, 161, 75, 25, "List"},
        {"chkLaw", 8, 200, 100, 17, "By law"},
        {"lblRegion", 8, 222, 37, 13, "Region"},
        {"cmbRegion", 8, 238, 105, 21, nullptr},
    };
    const double scale = QFontMetrics(form.font()).height() / 13.0;
    EXPECT_DOUBLE_EQ(form.Scale(), scale);
    // Adding 0.5 before the cut rounds to the nearest pixel, which works because no designed value
    // is negative. With a text height of 11 the scale is 11/13: a left of 136 gives 115.08 and
    // becomes 115, a width of 282 gives 238.6 and becomes 239.
    const auto scaled = [&](int designed) { return static_cast<int>(designed * scale + 0.5); };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Name);
        // findChild searches below the form and would not find the form itself, so that row is
        // handled apart.
        QWidget* widget = c.Name == std::string("MainForm")
            ? &form
            : form.findChild<QWidget*>(QString::fromLatin1(c.Name));
        ASSERT_NE(widget, nullptr);
        // Where the window stands on the screen is not part of the design, so its rectangle is
        // moved to the origin and its size alone is compared.
        const QRect geometry =
            widget == &form ? QRect(QPoint(0, 0), form.size()) : widget->geometry();
        const QRect designed(scaled(c.Left), scaled(c.Top), scaled(c.Width), scaled(c.Height));
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), QString::fromUtf8(c.Caption));
            // A label grows to its caption when the running font is wider than the designed one.
            EXPECT_EQ(geometry.topLeft(), designed.topLeft());
            EXPECT_EQ(geometry.height(), designed.height());
            EXPECT_EQ(geometry.width(), std::max(designed.width(), label->sizeHint().width()));
        } else {
            EXPECT_EQ(geometry, designed);
        }
        if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            EXPECT_EQ(check->text(), QString::fromUtf8(c.Caption));
        }
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(c.Caption));
            // With no default button, Enter pressed elsewhere is not claimed by a button, which
            // leaves the window free to give it a meaning of its own: running the last command
            // again.
            EXPECT_FALSE(button->isDefault());
            EXPECT_FALSE(button->autoDefault());
        }
    }
    // The list comes first in the tab order, then the year box.
    std::vector<QString> order;
    QWidget* widget = form.findChild<QWidget*>(QStringLiteral("ListBox1"));
    for (int i = 0; i < 6; ++i, widget = widget->nextInFocusChain()) {
        // The focus chain also runs through widgets that are no stop of their own here: labels,
        // which take no focus, and inner parts such as the year box's line edit, whose parent is
        // not the form. Both are passed over before a name is noted.
        while (widget->focusPolicy() == Qt::NoFocus || widget->parentWidget() != &form)
            widget = widget->nextInFocusChain();
        order.push_back(widget->objectName());
    }
    EXPECT_THAT(order,
        ElementsAre("ListBox1", "SpinEdit1", "ComboBox1", "btnNative", "btnEnglish", "btnList"));
}

TEST_F(MainWindow, PlacesEveryControlAsDesigned)
{
    ExpectDesignedLayout(*FForm);
}

// A font whose text height is not 13 stands in for Tahoma: every place and size follows it.
TEST(MainFormScaling, ScalesTheLayoutByTheRunningFontsTextHeight)
{
    const QString kShortFont = QStringLiteral("DejaVu Math TeX Gyre"); // text height 11 at 11 px
    if (!QFontDatabase::hasFamily(kShortFont))
        GTEST_SKIP() << "needs " << kShortFont.toStdString() << " (Debian fonts-dejavu-extra)";
    // The substitution has to be in force while the form is built and picks its font. It is taken
    // away straight afterwards, so that forms of later tests get the usual one.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), kShortFont);
    TMainForm form;
    QFont::removeSubstitutions(QStringLiteral("Tahoma"));
    // Qt substitutes a font family just when the family is missing. With a real Tahoma installed
    // the form keeps the height of 13, and there is no other scale to check.
    if (QFontMetrics(form.font()).height() == 13)
        GTEST_SKIP() << "Tahoma itself is installed";
    EXPECT_NE(form.Scale(), 1.0);
    ExpectDesignedLayout(form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const int listLeft = form.findChild<QWidget*>(QStringLiteral("ListBox1"))->x();
    form.resize(form.width() + 100, form.height());
    // Extra width goes to the list alone: its left edge stays at the scaled place, and it reaches
    // to the window's right and bottom edges.
    EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("ListBox1"))->geometry(),
        QRect(listLeft, 0, form.width() - listLeft, form.height()));
}

TEST_F(MainWindow, ListsCountriesSortedWithTheirCountryAttached)
{
    using holidaycal::TCountryLocale;
    struct Case
    {
        const char* Text;
        TCountryLocale Country;
    };
    constexpr Case kItems[] = {
        {"Denmark", TCountryLocale::Denmark},
        {"Faroe Islands", TCountryLocale::FaroeIslands},
        {"Finland", TCountryLocale::Finland},
        {"France", TCountryLocale::France},
        {"Germany", TCountryLocale::Germany},
        {"Greenland", TCountryLocale::Greenland},
        {"Iceland", TCountryLocale::Iceland},
        {"Norway", TCountryLocale::Norway},
        {"Sweden", TCountryLocale::Sweden},
        {"USA", TCountryLocale::USA},
    };
    ASSERT_EQ(Country().count(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Country().itemText(i), kItems[i].Text);
        // The number attached to an entry is the country's enum value. The window finds the
        // country through it, so the sorted order of the texts need not follow the order of the
        // enum.
        EXPECT_EQ(Country().ObjectAt(i), static_cast<int>(kItems[i].Country));
    }
    EXPECT_THROW(Country().ObjectAt(10), holidaycal::EArgumentOutOfRangeException);
    EXPECT_THROW(Country().ObjectAt(-1), holidaycal::EArgumentOutOfRangeException);
    // Whatever the order of adding, an item lands at its sorted place.
    TComboBox box;
    // "D" lands after "c", so case does not separate the letters. "A", added last, comes right
    // after "a", which gives "aAbcD".
    for (const char* text : {"b", "D", "a", "c", "A"})
        box.AddObject(QString::fromLatin1(text), 0);
    EXPECT_EQ(
        box.itemText(0) + box.itemText(1) + box.itemText(2) + box.itemText(3) + box.itemText(4),
        "aAbcD");
}

TEST_F(MainWindow, CommandsListTheChosenCountrysHolidays)
{
    struct Case
    {
        const char* Country;
        const char* Year;
        const char* Button;
        std::vector<std::string> Lines;
    };
    // The lines keep the order of the tables, not that of the calendar: Germany's Neujahr of
    // January 1 follows the Buß- und Bettag of November 21. Spaces in the tables, as after "1.
    // Påskedag", are part of the expected text. The fixed tables do not ask when a holiday began,
    // so France lists the victory of 1945 in the year 1.
    const Case kCases[] = {
        {"Denmark", "2012", "btnNative",
            {"Skærtorsdag", "Langfredag", "Påskedag", "2. Påskedag", "Store bededag",
                "Kristi Himmelfartsdag", "Pinsedag", "2. Pinsedag", "Nytårsdag", "Grundlovsdag",
                "Juledag", "2. Juledag"}},
        {"Norway", "2012", "btnNative",
            {"Palmesøndag", "Skjærtorsdag", "Langfredag", "1. Påskedag ", "2. Påskedag ",
                "Kristi Himmelfart", "1. Pinsedag ", "2. Pinsedag ", "1. Nyttårsdag ",
                "Arbeidernes dag ", "Nasjonaldag", "1. Juledag ", "2. Juledag"}},
        {"Germany", "2012", "btnEnglish",
            {"Good Friday", "Easter Sunday", " Easter Monday", "Ascension Day", "White Sunday",
                "White Monday", "Day of prayer and repentance", "New Year's day", "Labor Day",
                "German reunification Day", "Reformation Day", "Christmas Day", "Boxing Day"}},
        {"Germany", "2012", "btnList",
            {"Friday, April 6, 2012 Karfreitag", "Sunday, April 8, 2012 Ostersonntag",
                "Monday, April 9, 2012 Ostermontag", "Thursday, May 17, 2012 Christi Himmelfahrt",
                "Sunday, May 27, 2012 Pfingstsonntag", "Monday, May 28, 2012 Pfingstmontag",
                "Wednesday, November 21, 2012 Buß- und Bettag", "Sunday, January 1, 2012 Neujahr",
                "Tuesday, May 1, 2012 Tag der Arbeit",
                "Wednesday, October 3, 2012 Tag der deutschen Einheit",
                "Wednesday, October 31, 2012 Reformationstag",
                "Tuesday, December 25, 2012 Weihnachtsfeiertag",
                "Wednesday, December 26, 2012 Weihnachtsfeiertag"}},
        {"France", "1", "btnList",
            {"Monday, January 1, 1 Nouvel an", "Tuesday, May 1, 1 Fête du travail",
                "Tuesday, May 8, 1 Fête de la Victoire 1945", "Saturday, July 14, 1 Fête nationale",
                "Wednesday, August 15, 1 Assumption", "Thursday, November 1, 1 Toussaint",
                "Sunday, November 11, 1 Armistice", "Tuesday, December 25, 1 Noel",
                "Sunday, April 1, 1 Paques", "Monday, April 2, 1 Lundi de paques",
                "Thursday, May 10, 1 Ascension", "Sunday, May 20, 1 Pentecôte",
                "Monday, May 21, 1 Lundi de pentecôte"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.Country) + " " + c.Year + " " + c.Button);
        Choose(c.Country);
        YearText().setText(QString::fromLatin1(c.Year));
        Click(c.Button);
        EXPECT_THAT(Lines(), ElementsAreArray(c.Lines));
    }
    EXPECT_TRUE(gReports.empty());
}

TEST_F(MainWindow, EnglishForTheUsaEqualsNative)
{
    Choose("USA");
    YearText().setText("2013");
    Click("btnNative");
    const std::vector<std::string> native = Lines();
    Click("btnEnglish");
    // The USA has one set of names, so both commands fill the list with the same 15 lines.
    EXPECT_EQ(Lines(), native);
    ASSERT_EQ(native.size(), 15u);
    EXPECT_EQ(native[2], "Inauguration Day");
}

TEST_F(MainWindow, PressingACommandTwiceGivesTheSameLines)
{
    YearText().setText("2012");
    Click("btnList");
    const std::vector<std::string> once = Lines();
    Click("btnList");
    // A command replaces the lines and does not add to them: the list has 12 after the second
    // press, not 24.
    EXPECT_EQ(Lines(), once);
    EXPECT_EQ(once.size(), 12u);
}

TEST_F(MainWindow, AFailedCommandReportsItAndKeepsThePreviousLines)
{
    YearText().setText("2012");
    Click("btnNative");
    const std::vector<std::string> before = Lines();
    ASSERT_EQ(before.size(), 12u);
    // Each text ends as a year that no date can be built for. "10000", "-1" and "67548" are
    // numbers out of range; "-", "abc", "12.5" and the empty text read as 0, and so does
    // "2147483648", which does not fit into 32 bits.
    for (const char* text : {"0", "10000", "-1", "-", "", "abc", "67548", "12.5", "2147483648"}) {
        SCOPED_TRACE(text);
        // Cleared in each round, so that the count of one below belongs to this click and not to
        // the rows before it.
        gReports.clear();
        YearText().setText(QString::fromLatin1(text));
        Click("btnList");
        ASSERT_EQ(gReports.size(), 1u);
        EXPECT_EQ(gReports[0].Text, "Invalid argument to date encode.");
        EXPECT_EQ(gReports[0].Caption, "ui_tests");
        // The calendar is built before the list is touched, so a failure there leaves the previous
        // lines standing.
        EXPECT_EQ(Lines(), before);
        EXPECT_EQ(YearText().text(), QString::fromLatin1(text)); // reading never corrects the text
    }
    YearText().setText("2013");
    Click("btnNative"); // the window carries on
    EXPECT_EQ(Lines()[2], "Påskedag");
}

// A country of the law edition only ticks By law and holds it, saying why; the user's own choice,
// never the held tick, is remembered and comes back with a country of the fixed tables.
TEST_F(MainWindow, HoldsByLawWhileACountryOfTheLawEditionOnlyIsChosen)
{
    auto& law = Find<QCheckBox>("chkLaw");
    const QString designedTip = law.toolTip();
    // Opens the settings anew at each call, so it sees what the window has stored by then. The
    // value is an invalid QVariant as long as nothing has been saved.
    const auto remembered = [] {
        return QSettings(QStringLiteral("holidaycal"), QStringLiteral("Holidays"))
            .value(QStringLiteral("window/byLaw"));
    };
    YearText().setText("2026");
    // Both choices of the user are tried, because a tick held by the country looks the same as a
    // tick the user made; coming back to Sweden tells them apart.
    for (const bool userLaw : {false, true}) {
        SCOPED_TRACE(userLaw);
        law.setChecked(userLaw);
        // In the first round setChecked(false) changes nothing, so the window may not have stored
        // a choice yet. Comparing with this value covers both an unset entry and a saved one.
        const QVariant before = remembered();
        for (const char* name : {"Finland", "Iceland", "Faroe Islands"}) {
            SCOPED_TRACE(name);
            Choose(name);
            EXPECT_TRUE(law.isChecked());
            EXPECT_FALSE(law.isEnabled());
            // The tooltip uses the name as a sentence takes it, so the Faroe Islands need their
            // article while Finland and Iceland do not.
            EXPECT_TRUE(law.toolTip().contains(QString::fromUtf8(
                std::string_view(name) == "Faroe Islands" ? "the Faroe Islands" : name)))
                << law.toolTip().toStdString();
            Click("btnNative");
            EXPECT_TRUE(gReports.empty());
            const auto country = static_cast<holidaycal::TCountryLocale>(
                Country().ObjectAt(Country().currentIndex()));
            // The same list is made directly with TRules::Law. Equal lines show that the held tick
            // reaches the calendar and is not just shown in the box.
            std::vector<std::string> expected;
            ListHolidays(TListCommand::Native,
                *BuildCalendar({.Country = country, .Rules = holidaycal::TRules::Law}, 2026),
                [&](const std::string& line) { expected.push_back(line); });
            EXPECT_EQ(Lines(), expected);
            EXPECT_EQ(remembered(), before);
        }
        // Sweden has a fixed table, so the box is released and shows the user's own choice again,
        // with the tooltip it was designed with.
        Choose("Sweden");
        EXPECT_EQ(law.isChecked(), userLaw);
        EXPECT_TRUE(law.isEnabled());
        EXPECT_EQ(law.toolTip(), designedTip);
        EXPECT_EQ(remembered(), before);
    }
    // Åland's region is offered while Finland holds By law.
    Choose("Finland");
    auto& region = Find<TComboBox>("cmbRegion");
    EXPECT_TRUE(region.isEnabled());
    // Entry 0 is "(no region)", so a count of 2 means that Finland offers a single region, and its
    // code is attached to entry 1.
    ASSERT_EQ(region.count(), 2);
    EXPECT_EQ(region.itemData(1).toString(), "FI-01");
}

TEST_F(MainWindow, ChangingTheInputsLeavesTheListAlone)
{
    YearText().setText("2012");
    Click("btnNative");
    const std::vector<std::string> before = Lines();
    // Down on the closed box takes the next country, from Denmark to the Faroe Islands. That
    // country also makes the window tick By law, and even this tick must not refill the list: it
    // is no choice of the user's about the edition.
    QTest::keyClick(&Country(), Qt::Key_Down);
    EXPECT_EQ(Country().currentText(), "Faroe Islands");
    Year().selectAll();
    QTest::keyClicks(&Year(), "1999");
    EXPECT_EQ(Lines(), before);
}

TEST_F(MainWindow, TheListFollowsTheWindowsWidthAndHeight)
{
    // Measured before the resize, so the checks compare with the real starting place and hold at
    // whatever scale the running font gives.
    const QRect list = List().geometry();
    std::vector<QRect> others;
    for (const char* name :
        {"SpinEdit1", "ComboBox1", "btnNative", "btnEnglish", "btnList", "Label1", "Label2"})
        others.push_back(Find<QWidget>(name).geometry());
    FForm->resize(FForm->width() + 100, FForm->height() + 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(List().geometry(), QRect(list.x(), 0, list.width() + 100, FForm->height()));
    int i = 0;
    // The index pairs each name with the rectangle saved above, so both loops have to name the
    // same controls in the same order.
    for (const char* name :
        {"SpinEdit1", "ComboBox1", "btnNative", "btnEnglish", "btnList", "Label1", "Label2"})
        EXPECT_EQ(Find<QWidget>(name).geometry(), others[static_cast<std::size_t>(i++)]) << name;
}

TEST_F(MainWindow, YearBoxReadsItsTextWithoutChangingIt)
{
    struct Case
    {
        const char* Text;
        std::int32_t Value;
    };
    // Value() takes text that is no integer as 0 but leaves the text in the box, so what was typed
    // can still be seen and corrected.
    constexpr Case kCases[] = {
        {"2012", 2012},
        {"-5", -5},
        {"+3", 3},
        {"", 0},
        {"-", 0},
        {"1.5", 0},
        {"x1", 0},
        {"4294967296", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Text);
        YearText().setText(QString::fromLatin1(c.Text));
        EXPECT_EQ(Year().Value(), c.Value);
        EXPECT_EQ(YearText().text(), QString::fromLatin1(c.Text));
    }
    // Setting a value does rewrite the text. With no bounds in force a negative number goes in
    // unchanged.
    Year().SetValue(-42);
    EXPECT_EQ(YearText().text(), "-42");
}

TEST_F(MainWindow, YearBoxStepsFromWhatItReads)
{
    struct Case
    {
        const char* Text;
        Qt::Key Key;
        const char* After;
    };
    // A step starts from the value the box reads: "abc" counts as 0, so Up gives 1, and the empty
    // text gives -1 on Down.
    constexpr Case kCases[] = {
        {"2012", Qt::Key_Up, "2013"},
        {"2012", Qt::Key_Down, "2011"},
        {"abc", Qt::Key_Up, "1"},
        {"", Qt::Key_Down, "-1"},
        {"-1", Qt::Key_Up, "0"},
        {"2147483647", Qt::Key_Up, "2147483647"}, // held inside 32 bits
        {"-2147483648", Qt::Key_Down, "-2147483648"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Text);
        YearText().setText(QString::fromLatin1(c.Text));
        QTest::keyClick(&Year(), c.Key);
        EXPECT_EQ(YearText().text(), QString::fromLatin1(c.After));
    }
    // The up button of the box itself.
    YearText().setText("abc");
    // The arrow is no widget that could be looked up by name. Its rectangle is asked from the
    // style, with an option that describes the box as it stands now, and the click goes to the
    // middle of it.
    QStyleOptionSpinBox option;
    option.initFrom(&Year());
    option.subControls = QStyle::SC_SpinBoxUp;
    const QRect up =
        Year().style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &Year());
    QTest::mouseClick(&Year(), Qt::LeftButton, {}, up.center());
    EXPECT_EQ(YearText().text(), "1");
}

TEST_F(MainWindow, YearBoxFiltersTypingButNotPasting)
{
    QSignalSpy rejected(&Year(), &TSpinEdit::KeyRejected);
    Year().setFocus();
    Year().selectAll();
    // Of "2a0 1x2" the "a", the space and the "x" are refused, which leaves "2012" and a count of
    // 3.
    QTest::keyClicks(&Year(), "2a0 1x2");
    EXPECT_EQ(YearText().text(), "2012");
    EXPECT_EQ(rejected.count(), 3);
    // Signs and the point are accepted wherever they are typed, so the text becomes "2012+-." and
    // Backspace takes the point off again. The count of refused keys stays at 3.
    QTest::keyClicks(&Year(), "+-.");
    QTest::keyClick(&Year(), Qt::Key_Backspace);
    EXPECT_EQ(YearText().text(), "2012+-");
    EXPECT_EQ(rejected.count(), 3);

    QGuiApplication::clipboard()->setText("letters");
    Year().selectAll();
    // A paste does not arrive as single typed characters, so the filter does not apply to it. The
    // text stays as pasted, and the value reads as 0.
    QTest::keyClick(&Year(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(YearText().text(), "letters");
    List().setFocus(); // leaving the box corrects nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(YearText().text(), "letters");
    EXPECT_EQ(Year().Value(), 0);
}

// Every line's full text can be scrolled into view: the horizontal range follows the widest line,
// not the first, and nothing is cut short with "…".
TEST_F(MainWindow, EveryLineCanBeScrolledFullyIntoView)
{
    for (const char* country : {"USA", "Germany"}) {
        SCOPED_TRACE(country);
        YearText().setText("2012");
        Choose(country);
        Click("btnList");
        QCoreApplication::processEvents();
        int widest = 0;
        for (int i = 0; i < List().count(); ++i)
            widest =
                std::max(widest, List().fontMetrics().horizontalAdvance(List().item(i)->text()));
        EXPECT_EQ(List().textElideMode(), Qt::ElideNone);
        // The largest scroll offset plus the visible width is how far to the right the user can
        // see. With a widest line of 400 pixels and 282 visible, the offset must reach at least
        // 118.
        EXPECT_GE(List().horizontalScrollBar()->maximum() + List().viewport()->width(), widest);
    }
}

// A style whose spin buttons take most of the designed year box, as Adwaita's do.
class TWideSpinButtons : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the Fusion style created here, so nothing else has to delete
    // it.
    TWideSpinButtons()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
        const QWidget* widget) const override
    {
        if (control != CC_SpinBox)
            return QProxyStyle::subControlRect(control, option, sub, widget);
        const QRect r = option->rect;
        // QRect::right() is the last pixel inside, hence the + 1. In a box 72 wide starting at 0,
        // the up button covers 40 to 71 and the down button 8 to 39. The text is left with 72 - 64
        // - 6 = 2 pixels, too few for a year, so the window has to widen the box.
        switch (sub) {
        case SC_SpinBoxUp:
            return QRect(r.right() - kButton + 1, r.top(), kButton, r.height());
        case SC_SpinBoxDown:
            return QRect(r.right() - 2 * kButton + 1, r.top(), kButton, r.height());
        case SC_SpinBoxEditField:
            return QRect(r.left() + 3, r.top() + 3, std::max(0, r.width() - 2 * kButton - 6),
                r.height() - 6);
        default:
            return QProxyStyle::subControlRect(control, option, sub, widget);
        }
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
        const QWidget* widget) const override
    {
        if (type == CT_SpinBox)
            return contents + QSize(2 * kButton + 6, 6);
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }

private:
    static constexpr int kButton = 32;
};

TEST(MainFormStyle, GrowsWhatTheStyleCannotFitAndMovesTheRestAlong)
{
    // The application takes ownership of the style and deletes the one it replaces, so each call
    // needs a new object.
    QApplication::setStyle(new TWideSpinButtons);
    TMainForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setStyle(new TWideSpinButtons); // the form follows a change of style too
    // Lets the events sent for the change of style be handled before places are measured.
    QCoreApplication::processEvents();

    auto& year = *form.findChild<TSpinEdit*>(QStringLiteral("SpinEdit1"));
    year.SetValue(2012);
    const QLineEdit& text = *year.findChild<QLineEdit*>();
    EXPECT_GT(year.width(), 72);
    // Five digits have to fit into the text part itself; a wider box would prove little if the
    // buttons took the gain.
    EXPECT_GE(text.width(), text.fontMetrics().horizontalAdvance(QStringLiteral("99999")));
    // Below the year box everything moved down by its growth, the list right by its overhang.
    const int down = year.height() - 22;
    const auto geometry = [&](const char* name) {
        return form.findChild<QWidget*>(QString::fromLatin1(name))->geometry();
    };
    EXPECT_EQ(geometry("Label1").topLeft(), QPoint(8, 5));
    EXPECT_EQ(geometry("Label2").top(), 53 + down);
    EXPECT_EQ(geometry("ComboBox1"), QRect(8, 72 + down, 105, 21));
    EXPECT_EQ(geometry("btnList"), QRect(8, 161 + down, 75, 25));
    EXPECT_EQ(geometry("chkLaw"), QRect(8, 200 + down, 100, 17));
    EXPECT_EQ(geometry("lblRegion").top(), 222 + down);
    EXPECT_EQ(geometry("cmbRegion").topLeft(), QPoint(8, 238 + down));
    const QRect list = geometry("ListBox1");
    const char* kColumn[] = {"Label1", "SpinEdit1", "Label2", "ComboBox1", "btnNative",
        "btnEnglish", "btnList", "chkLaw", "lblRegion", "cmbRegion"};
    int overhang = 0;
    // The designed column ends at 8 + 105 = 113, the right edge of the combo box, and right() + 1
    // turns the last pixel into an edge of that sort. A year box ending at 150 would give an
    // overhang of 37 and so put the list at 173.
    for (const char* name : kColumn)
        overhang = std::max(overhang, geometry(name).right() + 1 - 113);
    EXPECT_EQ(list.left(), 136 + overhang);
    // No control may cover the list or another control of the column. Each pair is tested in both
    // directions, and a == b skips a control against itself.
    for (const char* a : kColumn) {
        SCOPED_TRACE(a);
        EXPECT_FALSE(geometry(a).intersects(list));
        for (const char* b : kColumn)
            EXPECT_TRUE(a == b || !geometry(a).intersects(geometry(b))) << b;
    }
    // The style belongs to the application and outlives this form, so the usual one is put back
    // for the tests that follow.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

TEST_F(MainWindow, KeepsTheLeftColumnAndSomeListAtItsSmallest)
{
    // Far smaller than the window allows. Qt holds a resize at the minimum size, so the window's
    // rectangle is read afterwards and is the smallest one a user can reach.
    FForm->resize(100, 60);
    QCoreApplication::processEvents();
    const QRect window(QPoint(0, 0), FForm->size());
    for (const char* name :
        {"SpinEdit1", "ComboBox1", "btnNative", "btnEnglish", "btnList", "chkLaw"})
        EXPECT_TRUE(window.contains(Find<QWidget>(name).geometry())) << name;
    // At its narrowest the list still keeps 100 designed pixels, scaled like the rest of the
    // layout.
    EXPECT_GE(List().width(), static_cast<int>(100 * FForm->Scale()));
    EXPECT_EQ(List().x(), Find<QWidget>("ListBox1").x());
}

TEST_F(MainWindow, EnterRunsTheLastCommandOrPressesTheFocusedButton)
{
    YearText().setText("2012");
    QTest::keyClick(&Year(), Qt::Key_Return); // List before any other
    ASSERT_EQ(Lines().size(), 12u);
    EXPECT_EQ(Lines()[0], "Thursday, April 5, 2012 Skærtorsdag");
    Click("btnNative");
    YearText().setText("2013");
    // Key_Enter is the key of the number pad, Key_Return the one of the main block; both run the
    // command. Since Native ran last, the line now holds a name without a date.
    QTest::keyClick(&Year(), Qt::Key_Enter);
    EXPECT_EQ(Lines()[0], "Skærtorsdag");
    EXPECT_EQ(Lines()[2], "Påskedag");
    auto& english = Find<QPushButton>("btnEnglish");
    english.setFocus();
    // With the focus on a button Enter presses that button, even though Native was the last
    // command.
    QTest::keyClick(&english, Qt::Key_Return);
    EXPECT_EQ(Lines()[0], "Maundy Thursday");
}

TEST_F(MainWindow, AFailedCommandLeavesTheYearReadyForACorrection)
{
    // The focus starts away from the year box, so finding it there afterwards shows that the
    // failed command moved it.
    List().setFocus();
    YearText().setText("10000");
    Click("btnList");
    ASSERT_EQ(gReports.size(), 1u);
    QWidget* focus = FForm->focusWidget();
    // A spin box and its line edit work as one for the keyboard, so either of them may be reported
    // as holding the focus.
    EXPECT_TRUE(focus == &Year() || focus == &YearText());
    EXPECT_EQ(YearText().selectedText(), "10000");
    // Typing replaces the year at once.
    QTest::keyClicks(&Year(), "2012");
    EXPECT_EQ(YearText().text(), "2012");
}

TEST_F(MainWindow, CopiesTheSelectedLinesInListOrder)
{
    YearText().setText("2012");
    Click("btnNative");
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&List(), Qt::Key_C, Qt::ControlModifier);
    // Each copied line ends with a newline, the last one included.
    std::string all;
    for (const std::string& line : Lines())
        all += line + "\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), all);
    List().clearSelection();
    // Item 5 is selected before item 1, yet the copy has item 1 first: the order in the list
    // decides, not the order of selecting.
    List().item(5)->setSelected(true);
    List().item(1)->setSelected(true);
    QTest::keyClick(&List(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Langfredag\nKristi Himmelfartsdag\n");
}

TEST_F(MainWindow, OffersCopySelectAllAndSaveInTheListsMenu)
{
    YearText().setText("2012");
    // Raises the signal by which the list asks for its context menu, at a point inside it, without
    // needing a pointer event on the offscreen platform.
    QMetaObject::invokeMethod(&List(), "customContextMenuRequested", Q_ARG(QPoint, QPoint(5, 5)));
    auto* menu = FForm->findChild<QMenu*>(QStringLiteral("ListMenu"));
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> captions;
    for (const QAction* action : menu->actions()) {
        // Separators are left out, and a disabled entry is marked "(off)", so one comparison
        // checks the captions, their order and their state. With an empty list no entry can be
        // used.
        if (!action->isSeparator())
            captions.push_back(
                action->text().toStdString() + (action->isEnabled() ? "" : " (off)"));
    }
    EXPECT_THAT(captions,
        ElementsAre("Copy (off)", "Select All (off)", "Save as… (off)", "Print… (off)",
            "Year at a glance… (off)"));
    menu->hide();
    Click("btnList");
    QMetaObject::invokeMethod(&List(), "customContextMenuRequested", Q_ARG(QPoint, QPoint(5, 5)));
    EXPECT_TRUE(menu->actions().back()->isEnabled());
    menu->findChild<QAction*>(QStringLiteral("actSelectAll"))->trigger();
    menu->hide();
    EXPECT_EQ(List().selectedItems().size(), 12);
}

// Adds a folder for the files a test writes. It is emptied before each test and removed after it,
// so a test may conclude from an empty folder that nothing was written.
class SaveAs : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        // The process id keeps test programs that run at the same time out of each other's folder.
        FDir = std::filesystem::temp_directory_path()
            / ("holidays-save-" + std::to_string(::getpid()));
        std::filesystem::remove_all(FDir);
        std::filesystem::create_directories(FDir);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(FDir);
        MainWindow::TearDown();
    }
    // Reads in binary, so that the line ends a format writes are compared as they are. A file that
    // cannot be opened reads as an empty string, which then fails the comparison.
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Makes the text by calling the library's Export directly, with a calendar built from the same
    // choices. A saved file has to match it byte for byte. It covers a whole country, as it passes
    // no region on.
    static std::string Expected(holidaycal::TExportFormat format, holidaycal::TLanguage language,
        holidaycal::TCountryLocale country, holidaycal::TRules rules, int year)
    {
        const auto calendar = BuildCalendar({.Country = country, .Rules = rules}, year);
        std::ostringstream out;
        holidaycal::Export(out, format, language, holidaycal::ExportRecordsOf(*calendar),
            holidaycal::ExportName(country, {}, year, year));
        return out.str();
    }

    std::filesystem::path FDir;
};

// The year at a glance from a double-clicked line and from the menu: the line's day focused, the
// keys moving it, each day said as one phrase, the next year, and its PDF read back as text.
TEST_F(SaveAs, ShowsTheYearAtAGlanceAndSavesItAsPdf)
{
    YearText().setText("2026");
    Choose("Germany");
    Find<QCheckBox>("chkLaw").setChecked(true);
    Click("btnList");
    int goodFriday = -1;
    // The row is searched for by the end of its text, since the lines of the List command start
    // with the long date.
    for (int i = 0; i < List().count(); ++i) {
        if (List().item(i)->text().endsWith(QStringLiteral("Karfreitag")))
            goodFriday = i;
    }
    ASSERT_GE(goodFriday, 0);
    const QRect line = List().visualItemRect(List().item(goodFriday));
    // A double click reaches a widget as a click followed by the double click, so both are sent,
    // at the middle of the line.
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, line.center());
    TYearView* view = FForm->YearView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    TYearGrid& grid = view->Grid();
    EXPECT_EQ(grid.Focused().Month, 4);
    EXPECT_EQ(grid.Focused().Day, 3);
    // The phrase gives the date, the native and the English name, the kind, and the long weekend
    // that runs from Good Friday to Easter Monday.
    EXPECT_EQ(grid.accessibleName().toStdString(),
        "Friday, April 3, 2026, Karfreitag, Good Friday, public holiday, long weekend");
    EXPECT_TRUE(view->windowTitle().contains(QStringLiteral("Germany, 2026, by law")));
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(
        grid.accessibleName().toStdString(), "Saturday, April 4, 2026, weekend, long weekend");
    // From April 4, Page Down goes a month on to May 4, Down a week on to May 11, and three times
    // Right to May 14, which is Ascension Day.
    QTest::keyClick(&grid, Qt::Key_PageDown);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.accessibleName().toStdString(),
        "Thursday, May 14, 2026, Christi Himmelfahrt, "
        "Ascension Day, public holiday");
    // End goes to the last day of the month, May 31, not to the end of the week.
    QTest::keyClick(&grid, Qt::Key_End);
    EXPECT_EQ(grid.Focused().Day, 31);
    // The day under the pointer is the one painted there.
    const TYearDay& newYear = grid.Model().DayOf(1, 1);
    const TYearDay* hit = nullptr;
    // Searches the grid in steps of 2 pixels, which is finer than a day's square, so the day
    // cannot slip between two probes. The addresses are compared because DayAt points into the
    // model that the grid holds.
    for (int y = 0; y < grid.height() && hit == nullptr; y += 2) {
        for (int x = 0; x < grid.width() && hit == nullptr; x += 2) {
            const TYearDay* day = grid.DayAt(QPoint(x, y));
            if (day == &newYear)
                hit = day;
        }
    }
    EXPECT_EQ(hit, &newYear);
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("btnNextYear")), Qt::LeftButton);
    EXPECT_EQ(grid.Model().Year, 2027);
    EXPECT_TRUE(view->windowTitle().contains(QStringLiteral("2027")));

    const std::filesystem::path pdf = FDir / "year.pdf";
    ASSERT_TRUE(view->SavePdf(QString::fromStdString(pdf.string())));
    const std::string text = [&] {
        const std::string command = "pdftotext -layout '" + pdf.string() + "' -";
        // pclose is the deleter, so the pipe is closed on leaving the lambda. If the command
        // cannot be started the pointer is null, the loop does not run, and the empty text fails
        // the checks below.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string out;
        char buffer[4096];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
            out += buffer;
        return out;
    }();
    // The view had moved on a year, so these are the days of 2027: Good Friday on March 26 and
    // Ascension Day on May 6. The last three words come from the legend.
    for (const char* word : {"January", "December", "Germany, 2027, by law", "26 ● Karfreitag",
             "6 ● Christi Himmelfahrt", "Public holiday", "Long weekend", "Bridge day"})
        EXPECT_NE(text.find(word), std::string::npos) << word << " in\n" << text;
    // The folder "no" does not exist. The failure comes back as false.
    EXPECT_FALSE(view->SavePdf(QString::fromStdString((FDir / "no" / "year.pdf").string())));

    // From the menu too, with nothing chosen: the year's first day.
    view->close();
    List().setCurrentRow(-1);
    QMetaObject::invokeMethod(&List(), "customContextMenuRequested", Q_ARG(QPoint, QPoint(5, 5)));
    auto* menu = FForm->findChild<QMenu*>(QStringLiteral("ListMenu"));
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction*>(QStringLiteral("actYearAtAGlance"))->trigger();
    menu->hide();
    EXPECT_TRUE(view->isVisible());
    // The view opens on the year that was listed, 2026, although it stood at 2027 when it was
    // closed.
    EXPECT_EQ(grid.Model().Year, 2026);
}

// Each kind's days, and the weekend, filled with the colour of its row in the drawing the window,
// the printer and PDF share.
TEST(YearGrid, FillsEachKindsDaysWithItsOwnColour)
{
    using holidaycal::TCountryLocale;
    using holidaycal::THolidayKind;
    using holidaycal::TKinds;
    struct Case
    {
        TCountryLocale Country;
        const char* Region;
        TKinds Kinds;
        int Year, Month, Day;
        // The mark whose colour has to cover most of the day's square.
        TYearMark Fill;
    };
    const TKinds none = TKinds::None();
    // Empty kinds mean the default, public holidays. The rows built on none ask for a single kind,
    // so no other kind can colour the day by accident.
    const Case cases[] = {
        {TCountryLocale::Germany, "", {}, 2026, 5, 14, TYearMark::Public},
        {TCountryLocale::Germany, "DE-BY", none.With(THolidayKind::Local), 2026, 8, 15,
            TYearMark::Local}, // a Saturday: the holiday's colour, not the weekend's
        {TCountryLocale::Sweden, "", none.With(THolidayKind::Defacto), 2026, 6, 19,
            TYearMark::Defacto},
        {TCountryLocale::Germany, "", none.With(THolidayKind::Half), 2026, 12, 24, TYearMark::Half},
        {TCountryLocale::USA, "", none.With(THolidayKind::Closure), 1963, 11, 25,
            TYearMark::Closure},
        {TCountryLocale::Sweden, "", none.With(THolidayKind::Bank), 2026, 6, 19, TYearMark::Bank},
        // Both kinds on one day: the first in the legend's order fills the square.
        {TCountryLocale::Sweden, "", TKinds::All(), 2026, 6, 19, TYearMark::Defacto},
        {TCountryLocale::Germany, "", {}, 2026, 5, 16, TYearMark::Weekend},
    };
    TYearGrid grid;
    grid.resize(1000, 700);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(YearMarks()[static_cast<std::size_t>(c.Fill)].Name) + " "
            + std::to_string(c.Month) + "-" + std::to_string(c.Day));
        const auto calendar = BuildCalendar({.Country = c.Country,
                                                .Rules = holidaycal::TRules::Law,
                                                .Region = c.Region,
                                                .Kinds = c.Kinds},
            c.Year);
        grid.SetModel(MakeYearModel(*calendar, 1), QStringLiteral("Year"));
        // grab() paints the widget into an image without its having been shown, so the test needs
        // no visible window.
        const QImage image = grid.grab().toImage();
        // The day's top left corner, found on a grid finer than a day's square, then pixel by
        // pixel.
        const TYearDay* day = &grid.Model().DayOf(c.Month, c.Day);
        std::optional<QPoint> corner;
        for (int y = 0; y < grid.height() && !corner; y += 5) {
            for (int x = 0; x < grid.width() && !corner; x += 5) {
                if (grid.DayAt(QPoint(x, y)) == day)
                    corner = QPoint(x, y);
            }
        }
        ASSERT_TRUE(corner);
        // The coarse search hits some point inside the square. Going left and then up, one pixel
        // at a time, as long as the day stays the same, leads to its corner.
        while (grid.DayAt(*corner - QPoint(1, 0)) == day)
            *corner -= QPoint(1, 0);
        while (grid.DayAt(*corner - QPoint(0, 1)) == day)
            *corner -= QPoint(0, 1);
        // Most of the square has its first kind's colour (the rest is the number, the kinds'
        // symbols and a second kind's patch beside them, a bar or a frame).
        QPoint far = *corner;
        while (grid.DayAt(far + QPoint(1, 0)) == day)
            far += QPoint(1, 0);
        while (grid.DayAt(far + QPoint(0, 1)) == day)
            far += QPoint(0, 1);
        int filled = 0, all = 0;
        for (int y = corner->y(); y <= far.y(); ++y) {
            for (int x = corner->x(); x <= far.x(); ++x) {
                ++all;
                filled += image.pixelColor(x, y) == MarkColour(c.Fill) ? 1 : 0;
            }
        }
        // More than half of the pixels must have exactly the colour of the kind: of 400 in a
        // square of 20 by 20, at least 201. Smoothed edges of digits and symbols have mixed
        // colours and count as not filled.
        EXPECT_GT(filled * 2, all) << filled << " of " << all;
    }
}

// By law as it was left, and the save dialog in the folder and format of the last save.
TEST_F(SaveAs, RemembersByLawAndTheLastSave)
{
    auto& law = Find<QCheckBox>("chkLaw");
    const bool designed = law.isChecked();
    law.setChecked(!designed);
    // The temporary form reads the stored choice in its constructor and lives until the end of the
    // statement, so the check box is still there when it is asked. Both directions are tried,
    // because a single one could match the designed state by chance.
    EXPECT_EQ(TMainForm().findChild<QCheckBox*>(QStringLiteral("chkLaw"))->isChecked(), !designed);
    law.setChecked(designed);
    EXPECT_EQ(TMainForm().findChild<QCheckBox*>(QStringLiteral("chkLaw"))->isChecked(), designed);

    YearText().setText("2026");
    Choose("Germany");
    Click("btnList");
    const TMainForm::TSaveStart first = FForm->SaveDialogStart();
    // Nothing has been saved yet, so the dialog starts with the text format.
    EXPECT_EQ(first.Filter, QStringLiteral("Text (*.txt)"));
    EXPECT_TRUE(first.Path.endsWith(QStringLiteral(".txt")));
    ASSERT_TRUE(FForm->SaveAs(
        QString::fromStdString((FDir / "x.csv").string()), holidaycal::TExportFormat::Csv));
    const TMainForm::TSaveStart next = FForm->SaveDialogStart();
    EXPECT_EQ(next.Filter, QStringLiteral("CSV (*.csv)"));
    // Folder and format follow the save just made, while the name is suggested afresh from the
    // listing: "x.csv" is not offered again.
    EXPECT_EQ(std::filesystem::path(next.Path.toStdString()).parent_path(), FDir);
    EXPECT_TRUE(next.Path.endsWith(QStringLiteral("-2026.csv"))) << next.Path.toStdString();
    // A folder that is gone: the name alone.
    std::filesystem::remove_all(FDir);
    EXPECT_FALSE(FForm->SaveDialogStart().Path.contains(QLatin1Char('/')));
    std::filesystem::create_directories(FDir);
}

// Each word of a PDF with the height of its box in points, as pdftotext -bbox measures it.
std::vector<std::pair<std::string, double>> WordHeights(const std::filesystem::path& pdf)
{
    // The output is read with a pattern, one word element after the other. It captures the top,
    // the bottom and the text, and the height is their difference: a box from 100.0 to 112.0 gives
    // 12 points. The text stays as the XML has it, entities included.
    const QString xml = QString::fromStdString(Output("pdftotext -bbox '" + pdf.string() + "' -"));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="[-0-9.]+" yMin="([-0-9.]+)" xMax="[-0-9.]+" yMax="([-0-9.]+)">([^<]*)</word>)re"));
    std::vector<std::pair<std::string, double>> words;
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        words.emplace_back(match.captured(3).toStdString(),
            match.captured(2).toDouble() - match.captured(1).toDouble());
    }
    return words;
}

// Accepts the print dialog once it is open, leaving its choices as they are: without CUPS that
// prints to the file it offers.
void AcceptPrintDialogWhenOpen()
{
    // Has to be called before the print command, which does not return while its dialog is open.
    // The timer fires in the dialog's own event loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->inherits("QPrintDialog")) << dialog->metaObject()->className();
        // Queued, so the dialog is accepted after this callback has returned and not from inside
        // it.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}

// The list prints at a reading size under a larger heading, to the file Save as PDF suggests, on
// the paper and in the orientation last chosen.
TEST_F(SaveAs, PrintsTheListLegiblyWhereSaveAsPdfWouldSaveIt)
{
    // The file offered for printing lies in the folder remembered for PDFs. Setting it here keeps
    // the output in the test's own folder.
    QSettings(QStringLiteral("holidaycal"), QStringLiteral("Holidays"))
        .setValue(QStringLiteral("pdf/folder"), QString::fromStdString(FDir.string()));
    YearText().setText("2026");
    Choose("Germany");
    Click("btnList");
    // Built in the same manner as the names for saving: the country's code, the edition, the year.
    const std::filesystem::path pdf = FDir / "holidays-de-fixed-2026.pdf";
    AcceptPrintDialogWhenOpen();
    FForm->PrintList();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const auto words = WordHeights(pdf);
    ASSERT_GT(words.size(), 20u);
    double heading = 0;
    for (const auto& [text, height] : words) {
        // Heights are those of the word boxes in points. The lower bound catches a page shrunk
        // until it is hard to read, the upper bound one blown up.
        EXPECT_GE(height, 9.0) << text;
        EXPECT_LE(height, 20.0) << text;
        // The comma belongs to the heading "Germany, 2026, designed tables", so this word marks
        // its size and cannot be one of the listed lines.
        if (text == "Germany,")
            heading = height;
    }
    double karfreitag = 0;
    for (const auto& [text, height] : words) {
        if (text == "Karfreitag")
            karfreitag = height;
    }
    // Against a list word 11 points high the heading would have to be more than 13.2.
    EXPECT_GT(heading, karfreitag * 1.2) << "the heading stands out";
    EXPECT_GT(karfreitag, 0.0);
    EXPECT_THAT(Output("pdfinfo '" + pdf.string() + "'"),
        ::testing::HasSubstr("Title:           Germany, 2026, designed tables"));

    // Printing stores its choices even though the dialog was accepted unchanged: portrait, and the
    // paper in use.
    QSettings remembered(QStringLiteral("holidaycal"), QStringLiteral("Holidays"));
    EXPECT_EQ(remembered.value(QStringLiteral("print/listOrientation")).toInt(),
        static_cast<int>(QPageLayout::Portrait));
    EXPECT_TRUE(remembered.contains(QStringLiteral("print/paper")));
    // The next print starts on the paper and in the orientation remembered.
    remembered.setValue(QStringLiteral("print/paper"), static_cast<int>(QPageSize::Letter));
    remembered.setValue(
        QStringLiteral("print/listOrientation"), static_cast<int>(QPageLayout::Landscape));
    // Writes the changed values out before the window opens the settings for the next print.
    remembered.sync();
    // Without this the file of the first print would satisfy the check below, even if the second
    // print wrote nothing.
    std::filesystem::remove(pdf);
    AcceptPrintDialogWhenOpen();
    FForm->PrintList();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_THAT(Output("pdfinfo '" + pdf.string() + "'"),
        ::testing::HasSubstr("Page size:       792 x 612 pts (letter)"));
    EXPECT_TRUE(gReports.empty());
}

// Ctrl+Y and Ctrl+P work wherever the focus is in the window, once something is listed: after
// pressing List the focus is on the button.
TEST_F(SaveAs, OpensTheYearAndPrintsByShortcutFromAnywhereInTheWindow)
{
    QSettings(QStringLiteral("holidaycal"), QStringLiteral("Holidays"))
        .setValue(QStringLiteral("pdf/folder"), QString::fromStdString(FDir.string()));
    FForm->activateWindow();
    // A shortcut belonging to a window acts while that window is active, so the keys are sent
    // after the activation has arrived.
    ASSERT_TRUE(QTest::qWaitForWindowActive(FForm.get()));
    auto& button = Find<QPushButton>("btnList");
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(FForm->YearView(), nullptr); // nothing listed yet
    YearText().setText("2026");
    QTest::mouseClick(&button, Qt::LeftButton);
    button.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &button);
    QTest::keyClick(&button, Qt::Key_Y, Qt::ControlModifier);
    ASSERT_NE(FForm->YearView(), nullptr);
    EXPECT_TRUE(FForm->YearView()->isVisible());
    FForm->YearView()->close();
    // The year view took the activation with it when it opened, so the main window has to get it
    // back before its own shortcut can work.
    FForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FForm.get()));
    YearText().setFocus();
    // Set up before the key is pressed, because the key opens the print dialog and comes back
    // after it has closed.
    AcceptPrintDialogWhenOpen();
    QTest::keyClick(&YearText(), Qt::Key_P, Qt::ControlModifier);
    // The country was not changed, so the file bears the code of Denmark, with which the window
    // starts.
    EXPECT_TRUE(std::filesystem::exists(FDir / "holidays-dk-fixed-2026.pdf"));
    EXPECT_TRUE(gReports.empty());
}

// A typed suffix that names a known format wins over the chosen filter; no suffix takes the
// filter's; an unknown one stays, in the filter's format.
TEST(SaveTarget, FollowsATypedSuffixThatNamesAFormat)
{
    using holidaycal::TExportFormat;
    struct Case
    {
        const char* Typed;
        TExportFormat Chosen;
        const char* Path;
        TExportFormat Format;
    };
    // The suffix is compared without regard to case, but the path keeps it as typed, "name.JSON".
    // The last suffix alone counts, so "name.csv.bak" has an unknown one, and the dot of the
    // folder "/d.csv" is no suffix of the file.
    const Case cases[] = {
        {"/d/name.csv", TExportFormat::Text, "/d/name.csv", TExportFormat::Csv},
        {"/d/name.JSON", TExportFormat::Csv, "/d/name.JSON", TExportFormat::Json},
        {"/d/name.ics", TExportFormat::Text, "/d/name.ics", TExportFormat::ICalendar},
        {"/d/name.txt", TExportFormat::ICalendar, "/d/name.txt", TExportFormat::Text},
        {"/d/name", TExportFormat::Json, "/d/name.json", TExportFormat::Json},
        {"/d/name", TExportFormat::Text, "/d/name.txt", TExportFormat::Text},
        {"/d/name.list", TExportFormat::Csv, "/d/name.list", TExportFormat::Csv},
        {"/d/name.csv.bak", TExportFormat::Json, "/d/name.csv.bak", TExportFormat::Json},
        {"/d.csv/name", TExportFormat::Text, "/d.csv/name.txt", TExportFormat::Text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        const TSaveTarget target = SaveTargetOf(QString::fromLatin1(c.Typed), c.Chosen);
        EXPECT_EQ(target.Path.toStdString(), c.Path);
        EXPECT_EQ(target.Format, c.Format);
    }
}

// Under German the window's own words are German, the designed labels as designed; and Qt's own
// dialogs get Qt's German once they are needed.
TEST(Translations, GiveTheWindowsOwnWordsInTheUsersLanguage)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/i18n/holidays_de.qm")));
    // Texts are looked up while the form is built, so the translator has to be installed first.
    // The form lives in the block below and is gone before the translator is removed.
    QCoreApplication::installTranslator(&german);
    {
        TMainForm form;
        EXPECT_EQ(form.findChild<QCheckBox*>(QStringLiteral("chkLaw"))->text(), "Nach Gesetz");
        // "Region" is the same word in German. "Årstal" and "Native" belong to the designed
        // captions, which are not translated.
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblRegion"))->text(), "Region");
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label1"))->text(), "Årstal");
        EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("btnNative"))->text(), "Native");
        auto* region = form.findChild<TComboBox*>(QStringLiteral("cmbRegion"));
        EXPECT_EQ(region->itemText(0), "(keine Region)");
        // A country's name in the By law tooltip, as the sentence takes it.
        auto* country = form.findChild<TComboBox*>(QStringLiteral("ComboBox1"));
        country->setCurrentIndex(country->findText(QStringLiteral("Faroe Islands")));
        EXPECT_EQ(form.findChild<QCheckBox*>(QStringLiteral("chkLaw"))->toolTip(),
            QStringLiteral("Keine feste Tabelle für die Färöer: die Feiertage gibt es nur nach "
                           "Gesetz, daher bleibt „Nach Gesetz“ angekreuzt, solange das Land "
                           "gewählt ist"));
        // Goes back to Denmark, which has a fixed table, so that By law can be ticked by hand
        // further down.
        country->setCurrentIndex(0);
        EXPECT_EQ(form.findChild<QAction*>(QStringLiteral("actKind_public"))->text(),
            "Gesetzliche Feiertage");
        QMetaObject::invokeMethod(form.findChild<QListWidget*>(QStringLiteral("ListBox1")),
            "customContextMenuRequested", Q_ARG(QPoint, QPoint(5, 5)));
        auto* menu = form.findChild<QMenu*>(QStringLiteral("ListMenu"));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("actCopy"))->text(), "Kopieren");
        EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("actYearAtAGlance"))->text(),
            "Jahresübersicht…");
        menu->hide();
        form.findChild<QCheckBox*>(QStringLiteral("chkLaw"))->setChecked(true);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnList")), Qt::LeftButton);
        form.OpenYearView();
        ASSERT_NE(form.YearView(), nullptr);
        EXPECT_TRUE(
            form.YearView()->windowTitle().startsWith(QStringLiteral("Jahresübersicht – ")));
        EXPECT_EQ(form.YearView()->findChild<QPushButton*>(QStringLiteral("btnNextYear"))->text(),
            "Nächstes Jahr ▶");
        TYearGrid& grid = form.YearView()->Grid();
        // January 1 is a public holiday in Denmark, so its phrase has to contain the translated
        // kind.
        grid.Focus(1, 1);
        EXPECT_TRUE(grid.accessibleName().contains(QStringLiteral(", gesetzlicher Feiertag")))
            << grid.accessibleName().toStdString();
    }
    QCoreApplication::removeTranslator(&german);
    // In a process of its own, where nothing has loaded Qt's translations yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
            LoadQtTranslations();
            std::exit(QCoreApplication::translate("QShortcut", "Ctrl") == "Strg" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Whether the process has a library of that file name loaded.
bool Loaded(std::string_view file)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.size() > file.size() && line.ends_with(file)
            && line[line.size() - file.size() - 1] == '/')
            return true;
    }
    return false;
}

// What the list showed, in each format, with the window's long dates (German here), though the
// writers come from the save module, loaded only by the first save.
TEST_F(SaveAs, WritesWhatWasListedInEachFormat)
{
    using holidaycal::TExportFormat;
    const holidaycal::TFormatSettings before = holidaycal::FormatSettings();
    holidaycal::FormatSettings() = holidaycal::TFormatSettings::ForLocale("de_DE");
    // Asked before this test saves anything; a save made earlier in the same process could have
    // left the module mapped.
    EXPECT_FALSE(Loaded("libholidays_save.so"));
    // With nothing listed there is nothing to save: the call returns false and creates no file.
    EXPECT_FALSE(
        FForm->SaveAs(QString::fromStdString((FDir / "none.txt").string()), TExportFormat::Text));
    EXPECT_TRUE(std::filesystem::is_empty(FDir));
    YearText().setText("2021");
    Choose("USA");
    Find<QCheckBox>("chkLaw").setChecked(true);
    Click("btnEnglish");
    // What the list showed is saved, whatever the controls say by now.
    YearText().setText("1999");
    Choose("Germany");
    for (const TExportFormat format :
        {TExportFormat::Text, TExportFormat::Csv, TExportFormat::Json, TExportFormat::ICalendar}) {
        // The suffix is the name of the format, so the text file is "us.text". SaveAs takes the
        // format as its argument and does not go by the path.
        const auto path = FDir / ("us." + std::string(holidaycal::ExportFormatName(format)));
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(FForm->SaveAs(QString::fromStdString(path.string()), format));
        EXPECT_EQ(Read(path),
            Expected(format, holidaycal::TLanguage::hdEnglish, holidaycal::TCountryLocale::USA,
                holidaycal::TRules::Law, 2021));
    }
    // January 1, 2022 is a Saturday, so its day off is Friday, December 31, and belongs to the
    // listing of 2021.
    EXPECT_NE(Read(FDir / "us.ics").find("SUMMARY:New Year's Day (observed)"), std::string::npos);
    // The names are English as in the listing, but the long date follows the window's German
    // settings.
    EXPECT_NE(Read(FDir / "us.text").find("Freitag, 31. Dezember 2021"), std::string::npos);
    EXPECT_TRUE(Loaded("libholidays_save.so"));
    EXPECT_TRUE(gReports.empty());
    holidaycal::FormatSettings() = before;
}

TEST_F(SaveAs, WritesTheRegionListed)
{
    YearText().setText("2026");
    Choose("Germany");
    Find<QCheckBox>("chkLaw").setChecked(true);
    auto& region = Find<TComboBox>("cmbRegion");
    region.setCurrentIndex(region.findText(QStringLiteral("Bayern")));
    Click("btnNative");
    const auto path = FDir / "by.csv";
    ASSERT_TRUE(
        FForm->SaveAs(QString::fromStdString(path.string()), holidaycal::TExportFormat::Csv));
    const std::string csv = Read(path);
    // The region column holds DE-BY for a holiday that the state adds, and stays empty in the next
    // check for one that the whole country keeps. Each record ends with a carriage return and a
    // line feed.
    EXPECT_NE(csv.find("2026-01-06,DE,DE-BY,Heilige Drei Könige,Epiphany,public,,,epiphany\r\n"),
        std::string::npos)
        << csv;
    EXPECT_NE(csv.find("2026-01-01,DE,,Neujahr,New Year's Day,public,,,new-years-day\r\n"),
        std::string::npos);
}

TEST_F(SaveAs, AFailedSaveIsReportedAndLeavesNoFile)
{
    YearText().setText("2012");
    Click("btnList");
    // The folder "missing" is not there, so the file cannot be opened for writing.
    const auto path = FDir / "missing" / "x.csv";
    EXPECT_FALSE(
        FForm->SaveAs(QString::fromStdString(path.string()), holidaycal::TExportFormat::Csv));
    ASSERT_EQ(gReports.size(), 1u);
    // The message puts the path in quotation marks and ends with the system's reason; the full
    // stop is added as for other reports.
    EXPECT_EQ(gReports[0].Text.toStdString(),
        "Cannot write \"" + path.string() + "\": No such file or directory.");
    // Nothing may remain behind, neither a part of the file nor the missing folder.
    EXPECT_TRUE(std::filesystem::is_empty(FDir));
}

// A module that is not the whole library of this build (an upgrade cut off, a stray file, an
// older release) is refused with why, named at the place it was expected, and nothing of it runs.
class BrokenModule : public SaveAs
{
protected:
    // The modules that belong to this build lie in the folder of the test program, where copies
    // for the broken ones are taken from.
    static std::filesystem::path Built(const char* file)
    {
        return QCoreApplication::applicationDirPath().toStdString() + "/" + file;
    }
    // Its first page alone, as a copy stopped there leaves it: the headers whole, the code gone
    // (a build with debug information has as much again after it, which no part of it maps).
    static std::string FirstPageOf(
        const std::filesystem::path& built, const std::filesystem::path& at)
    {
        std::filesystem::copy_file(built, at);
        // The copy is cut to 4096 bytes after it has been made in full. The text returned is the
        // reason the report has to give, with that size in it.
        std::filesystem::resize_file(at, 4096);
        return std::string(kModuleCutShort) + " (4096 bytes)";
    }
};

TEST_F(BrokenModule, IsRefusedWithWhyAtItsExpectedPlace)
{
    using TMake = std::string (*)(const std::filesystem::path& at); // the reason expected
    struct TRow
    {
        const char* Name;
        const char* File;
        const char* Feature;
        TMake Make;
    };
    const TRow rows[] = {
        {"cut short save", "libholidays_save.so", "Saving",
            [](const std::filesystem::path& at) {
                return FirstPageOf(Built("libholidays_save.so"), at);
            }},
        {"cut short print", "libholidays_print.so", "Printing",
            [](const std::filesystem::path& at) {
                return FirstPageOf(Built("libholidays_print.so"), at);
            }},
        {"empty", "libholidays_save.so", "Saving",
            [](const std::filesystem::path& at) {
                std::ofstream {at};
                return std::string(kModuleEmpty);
            }},
        {"text", "libholidays_save.so", "Saving",
            [](const std::filesystem::path& at) {
                std::ofstream {at} << "not a library\n";
                return std::string(kModuleNotALibrary);
            }},
        {"folder", "libholidays_save.so", "Saving",
            [](const std::filesystem::path& at) {
                std::filesystem::create_directory(at);
                return std::string("Is a directory");
            }},
        {"unreadable", "libholidays_save.so", "Saving",
            [](const std::filesystem::path& at) {
                std::filesystem::copy_file(Built("libholidays_save.so"), at);
                std::filesystem::permissions(at, std::filesystem::perms::none);
                return std::string("Permission denied");
            }},
        {"missing", "libholidays_save.so", "Saving",
            [](const std::filesystem::path&) { return std::string("No such file or directory"); }},
        {"other build", "libholidays_save.so", "Saving",
            [](const std::filesystem::path& at) {
                // A complete library, but with another build's mark in it. It has to be refused by
                // comparing the marks, as nothing is wrong with the file itself.
                std::filesystem::copy_file(HOLIDAYS_OTHER_BUILD_SAVE_MODULE, at);
                return std::string(kModuleOfAnotherBuild)
                    + " (0.9, this window is " HOLIDAYS_MODULE_BUILD ")";
            }},
    };
    YearText().setText("2012");
    Click("btnList");
    // The module folder is set for the whole process. The destructor puts it back even when an
    // ASSERT leaves the test early.
    const struct TRestore
    {
        ~TRestore() { SetModuleProgramFolder({}); }
    } restore;
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        if (std::string_view(row.Name) == "unreadable" && ::geteuid() == 0) {
            std::cout << "Row \"unreadable\" left out: root reads any file\n";
            continue;
        }
        // The program's folder, with the place the package installs to (tried second) empty.
        const auto program = FDir / row.Name;
        std::filesystem::create_directories(program);
        SetModuleProgramFolder(program.string());
        const auto module = program / row.File;
        // The module has to be in place before the command runs, since looking for it is part of
        // the command.
        const std::string reason = row.Make(module);
        gReports.clear();
        if (std::string_view(row.Feature) == "Saving") {
            EXPECT_FALSE(FForm->SaveAs(
                QString::fromStdString((FDir / "x.csv").string()), holidaycal::TExportFormat::Csv));
        } else {
            // No acceptance of a print dialog is prepared here: the module is refused before a
            // dialog opens.
            QTest::keyClick(&List(), Qt::Key_P, Qt::ControlModifier);
        }
        ASSERT_EQ(gReports.size(), 1u);
        // The report names the feature, then the full path at which the module was looked for,
        // then the reason, so the user can tell which file to replace.
        EXPECT_EQ(gReports[0].Text.toStdString(),
            ErrorReportText(std::string(row.Feature) + " is not available: " + module.string()
                + ": " + reason));
        EXPECT_FALSE(std::filesystem::exists(FDir / "x.csv"));
    }
}

// The region box: its country's regions by native name after "(no region)", each with its areas
// indented after it, usable only by
// law and where there are regions, applied at the next command.
TEST_F(MainWindow, OffersTheCountrysRegionsByLaw)
{
    auto& region = Find<TComboBox>("cmbRegion");
    auto& law = Find<QCheckBox>("chkLaw");
    // Reads the entries at the moment of the call, so it can be used again after the box has been
    // refilled.
    const auto items = [&] {
        std::vector<std::string> texts;
        for (int i = 0; i < region.count(); ++i)
            texts.push_back(region.itemText(i).toStdString());
        return texts;
    };
    EXPECT_EQ(items(), std::vector<std::string> {"(no region)"}); // Denmark
    EXPECT_FALSE(region.isEnabled());
    law.setChecked(true);
    EXPECT_FALSE(region.isEnabled()); // Denmark has none
    Choose("Germany");
    EXPECT_TRUE(region.isEnabled());
    // "(no region)" makes up the difference: 1 + 16 + 6 = 23.
    ASSERT_EQ(region.count(), 23); // 16 states and 6 areas
    EXPECT_EQ(region.currentText(), "(no region)");
    EXPECT_EQ(items()[1], "Baden-Württemberg");
    EXPECT_THAT(items(), ::testing::Contains("Bayern"));
    // Bavaria's two areas right after it.
    const int bavaria = region.findText(QStringLiteral("Bayern"));
    // The areas follow their region: the mainly Catholic communities at bavaria + 1 and Augsburg
    // at bavaria + 2. The text repeats the region's name before the "›".
    EXPECT_EQ(items()[static_cast<std::size_t>(bavaria) + 1],
        "Bayern › Gemeinden mit überwiegend katholischer Bevölkerung");
    const int augsburg = region.findText(QStringLiteral("Bayern › Stadt Augsburg"));
    ASSERT_EQ(augsburg, bavaria + 2);
    EXPECT_EQ(region.findText(QStringLiteral("Sachsen › Katholisches sorbisches Siedlungsgebiet "
                                             "im Landkreis Bautzen")),
        region.findText(QStringLiteral("Sachsen")) + 1); // before Sachsen-Anhalt
    EXPECT_EQ(region.itemData(augsburg, Qt::ToolTipRole).toString().toStdString(),
        "Bayern › Stadt Augsburg");
    EXPECT_EQ(region.itemData(region.findText(QStringLiteral("Hessen")), Qt::AccessibleTextRole)
                  .toString()
                  .toStdString(),
        "Hessen");
    EXPECT_EQ(region.itemData(0, Qt::AccessibleTextRole).toString().toStdString(),
        "The whole country, without a region's own holidays");
    // Without By law the box shows that no region applies, and gets the choice back with it.
    region.setCurrentIndex(augsburg);
    law.setChecked(false);
    EXPECT_FALSE(region.isEnabled());
    EXPECT_EQ(region.currentIndex(), 0);
    law.setChecked(true);
    EXPECT_EQ(region.currentIndex(), augsburg);
    YearText().setText("2026");
    Click("btnNative");
    EXPECT_THAT(Lines(), ::testing::Contains("Augsburger Hohes Friedensfest"));

    YearText().setText("2026");
    region.setCurrentIndex(region.findText(QStringLiteral("Bayern")));
    const std::vector<std::string> before = Lines();
    EXPECT_EQ(Lines(), before); // nothing changes until a command runs
    Click("btnNative");
    // Bavaria's twelve days by law, in the order of the calendar: Heilige Drei Könige,
    // Fronleichnam and Allerheiligen stand among the days of the whole country.
    EXPECT_THAT(Lines(),
        ElementsAre("Neujahr", "Heilige Drei Könige", "Karfreitag", "Ostermontag", "Tag der Arbeit",
            "Christi Himmelfahrt", "Pfingstmontag", "Fronleichnam", "Tag der Deutschen Einheit",
            "Allerheiligen", "Erster Weihnachtstag", "Zweiter Weihnachtstag"));
    law.setChecked(false); // the fixed tables, which have no regions
    Click("btnNative");
    EXPECT_THAT(Lines(), ::testing::Not(::testing::Contains("Heilige Drei Könige")));
    EXPECT_TRUE(gReports.empty());

    Choose("France"); // refilled, back to the whole country
    EXPECT_EQ(region.count(), 14);
    EXPECT_EQ(region.currentText(), "(no region)");
    Choose("USA");
    EXPECT_EQ(region.count(), 58);

    // Named for assistive technology, labelled, and reached by Tab after "By law".
    EXPECT_EQ(Find<QLabel>("lblRegion").buddy(), &region);
    EXPECT_EQ(region.accessibleName(), "Region");
    // Follows the chain from the check box to the next widget that Tab stops at. The test against
    // &law ends the loop after a full round if there is no such widget.
    QWidget* next = law.nextInFocusChain();
    while (next != &law && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    EXPECT_EQ(next->objectName().toStdString(), "cmbRegion");
}

// Each region box entry carries the code of the region or area it names, "(no region)" an empty
// one, for every country.
TEST_F(MainWindow, KeepsEachRegionsCodeInItsEntry)
{
    auto& region = Find<TComboBox>("cmbRegion");
    using TEntries = std::set<std::pair<std::string, std::string>>; // text, code
    for (int c = 0; c < holidaycal::kCountryCount; ++c) {
        const auto country = static_cast<holidaycal::TCountryLocale>(c);
        // Copied into a string, since CountryNames gives a view and Choose needs text that ends
        // with a null character.
        const std::string name(holidaycal::CountryNames[country]);
        SCOPED_TRACE(name);
        Choose(name.c_str());
        TEntries shown;
        for (int i = 0; i < region.count(); ++i)
            shown.emplace(
                region.itemText(i).toStdString(), region.itemData(i).toString().toStdString());
        // The entry for the whole country stands for no region, so its code is empty.
        TEntries expected {{"(no region)", ""}};
        for (const holidaycal::TRegion& r : holidaycal::Regions(country)) {
            expected.emplace(r.NativeName, r.Code);
            for (const holidaycal::TRegion& area : holidaycal::Areas(country)) {
                // Areas() gives the areas of the whole country. Each one is put under the region
                // whose code it names as its parent, with both names in its text.
                if (area.Parent == r.Code)
                    expected.emplace(
                        std::string(r.NativeName) + " › " + std::string(area.NativeName),
                        area.Code);
            }
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(region.itemText(0), "(no region)");
    }
}

// The kinds of days, chosen by law from the menu of the button beside "Region", and reached by
// Tab after the region box; their lines say their kind.
TEST_F(MainWindow, ChoosesTheKindsOfDaysByLaw)
{
    auto& kinds = Find<QToolButton>("btnKinds");
    auto& law = Find<QCheckBox>("chkLaw");
    EXPECT_FALSE(kinds.isEnabled());
    law.setChecked(true);
    EXPECT_TRUE(kinds.isEnabled());
    // Within the column, beside the Region label, above the region box.
    EXPECT_LE(kinds.geometry().right(), 113);
    EXPECT_GT(kinds.geometry().left(), Find<QLabel>("lblRegion").geometry().right());
    EXPECT_LT(kinds.geometry().bottom(), Find<TComboBox>("cmbRegion").geometry().top());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&kinds);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "Kinds of days");
    // The description tells which kinds are ticked, so a screen reader gives the choice without
    // the menu being opened.
    EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), "Public holidays");
    QWidget* next = Find<TComboBox>("cmbRegion").nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, &kinds);

    Choose("Sweden");
    YearText().setText("2026");
    // Ticking a kind adds it to the public holidays and replaces nothing.
    FForm->findChild<QAction*>(QStringLiteral("actKind_defacto"))->setChecked(true);
    EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(),
        "Public holidays, Days off by custom");
    Click("btnNative");
    EXPECT_THAT(Lines(), ::testing::Contains("Midsommarafton [day off by custom]"));
    EXPECT_THAT(Lines(), ::testing::Contains("Nyårsdagen")); // public lines as they were
    FForm->findChild<QAction*>(QStringLiteral("actKind_public"))->setChecked(false);
    Click("btnList");
    EXPECT_EQ(Lines().size(), 3u);
    EXPECT_THAT(Lines()[0], ::testing::EndsWith("Midsommarafton [day off by custom]"));
    // Without By law the fixed tables, which have public holidays only, whatever the menu says.
    law.setChecked(false);
    EXPECT_FALSE(kinds.isEnabled());
    Click("btnNative");
    // The fixed table comes back whole, public holidays included, although "Public holidays" is
    // still unticked in the menu.
    EXPECT_EQ(Lines().size(), 13u);
    EXPECT_TRUE(gReports.empty());
}

// The kinds menu offers the kinds' rows in their order, and each entry alone lists its own kind.
TEST_F(MainWindow, OffersAnEntryForEachKindThatListsThatKind)
{
    using holidaycal::THolidayKind;
    struct Case
    {
        THolidayKind Kind;
        const char *Country, *Region, *Year;
    };
    // Each row needs a year and a place that have a day of its kind; the check for empty lines
    // further down fails if one does not.
    const Case cases[] = {
        {THolidayKind::Public, "Denmark", nullptr, "2026"},
        {THolidayKind::Local, "Germany", "Bayern", "2026"},
        {THolidayKind::Defacto, "Sweden", nullptr, "2026"},
        {THolidayKind::Half, "Germany", nullptr, "2026"},
        {THolidayKind::Closure, "USA", nullptr, "1963"}, // the day of mourning for Kennedy
        {THolidayKind::Bank, "Sweden", nullptr, "2026"},
    };
    Find<QCheckBox>("chkLaw").setChecked(true);
    auto* menu = FForm->findChild<QMenu*>(QStringLiteral("KindsMenu"));
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> entries, expected;
    for (const QAction* action : menu->actions()) {
        // The kinds' own entries can be ticked. "All", which is a command, and separators are left
        // out by this.
        if (action->isCheckable())
            entries.push_back(action->text().toStdString());
    }
    for (const TYearMarkInfo& kind : KindMarks())
        expected.emplace_back(kind.MenuEntry);
    EXPECT_EQ(entries, expected);
    for (const Case& c : cases) {
        const std::string kind(holidaycal::KindName(c.Kind));
        SCOPED_TRACE(kind);
        // Ticks the one entry whose name ends in the kind's name and unticks the others, whatever
        // the previous row left ticked.
        for (QAction* action : menu->actions())
            action->setChecked(action->objectName().toStdString() == "actKind_" + kind);
        Choose(c.Country);
        if (c.Region != nullptr) {
            auto& region = Find<TComboBox>("cmbRegion");
            region.setCurrentIndex(region.findText(QString::fromUtf8(c.Region)));
        }
        YearText().setText(QString::fromLatin1(c.Year));
        Click("btnNative");
        ASSERT_FALSE(Lines().empty());
        for (const std::string& line : Lines()) {
            // A public holiday carries no mark at all. For the other kinds the closing bracket is
            // not looked for, because a half day may go on with its hour, as in "from 14:00".
            if (c.Kind == THolidayKind::Public)
                EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr(" [")));
            else
                EXPECT_THAT(line,
                    ::testing::HasSubstr(
                        " [" + std::string(YearMarks()[static_cast<std::size_t>(c.Kind)].Phrase)));
        }
    }
    EXPECT_TRUE(gReports.empty());
}

// The kinds menu stays open while kinds are ticked, by pointer and by key, and "All" ticks every
// kind; each tick lists again what was listed, and the kinds come back at the next start.
TEST_F(MainWindow, KindsMenuStaysOpenOffersAllAndRemembersTheKinds)
{
    Find<QCheckBox>("chkLaw").setChecked(true);
    Choose("Sweden");
    YearText().setText("2026");
    Click("btnNative");
    EXPECT_THAT(Lines(), ::testing::Not(::testing::Contains("Midsommarafton [day off by custom]")));
    auto* menu = FForm->findChild<QMenu*>(QStringLiteral("KindsMenu"));
    ASSERT_NE(menu, nullptr);
    // Looks the entry up by name below the menu and gives null if it is missing, which is checked
    // once for "All" before the rest relies on it.
    const auto action = [&](const char* name) {
        return menu->findChild<QAction*>(QString::fromLatin1(name));
    };
    ASSERT_NE(action("actKindsAll"), nullptr);
    EXPECT_EQ(menu->actions().front(), action("actKindsAll"));
    menu->popup(FForm->mapToGlobal(QPoint(50, 230)));
    // The places of the entries are laid out when the menu is shown, so the clicks below wait for
    // that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QSignalSpy refilled(FForm.get(), &TMainForm::ListRefilled);

    // Entries of a menu are not widgets, so the click goes to the menu itself, at the middle of
    // the rectangle it reserves for the entry.
    QTest::mouseClick(
        menu, Qt::LeftButton, {}, menu->actionGeometry(action("actKind_defacto")).center());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(action("actKind_defacto")->isChecked());
    EXPECT_THAT(Lines(), ::testing::Contains("Midsommarafton [day off by custom]"));
    // Space acts on the highlighted entry, so the entry has to be made the active one first.
    menu->setActiveAction(action("actKind_public"));
    QTest::keyClick(menu, Qt::Key_Space);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(action("actKind_public")->isChecked());
    EXPECT_THAT(Lines(), ::testing::Not(::testing::Contains("Nyårsdagen")));
    // One refill for the click and one for the key.
    EXPECT_EQ(refilled.size(), 2);

    QTest::mouseClick(
        menu, Qt::LeftButton, {}, menu->actionGeometry(action("actKindsAll")).center());
    EXPECT_TRUE(menu->isVisible());
    // "All" ticks several entries, public holidays and others, in one go. Refilling for each would
    // add more than one to the count.
    EXPECT_EQ(refilled.size(), 3); // once for all of them
    for (QAction* entry : menu->actions()) {
        if (entry->isCheckable()) {
            EXPECT_TRUE(entry->isChecked()) << entry->objectName().toStdString();
        }
    }
    EXPECT_THAT(Lines(), ::testing::Contains("Nyårsdagen"));
    EXPECT_THAT(Lines(), ::testing::Contains("Julafton [bank closing day]"));
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());

    // Unticked after the menu has closed: the choice is remembered however the entry was changed.
    action("actKind_bank")->setChecked(false);
    TMainForm again;
    for (const QAction* entry : again.findChild<QMenu*>(QStringLiteral("KindsMenu"))->actions()) {
        if (entry->isCheckable()) {
            // The new window finds the ticks as they were left, with the bank closing days alone
            // switched off.
            EXPECT_EQ(entry->isChecked(), entry->objectName() != QStringLiteral("actKind_bank"))
                << entry->objectName().toStdString();
        }
    }
    // The designed start all the same: the current year, Denmark, an empty list.
    EXPECT_EQ(again.findChild<TComboBox*>(QStringLiteral("ComboBox1"))->currentText(), "Denmark");
    EXPECT_EQ(again.findChild<QListWidget*>(QStringLiteral("ListBox1"))->count(), 0);
    EXPECT_TRUE(gReports.empty());
}

// Once something is listed, a region chosen lists again at once; a country or year chosen waits
// for a command, as designed.
TEST_F(MainWindow, ARegionChosenRelistsWhatWasListed)
{
    auto& region = Find<TComboBox>("cmbRegion");
    Find<QCheckBox>("chkLaw").setChecked(true);
    Choose("Germany");
    region.setCurrentIndex(region.findText(QStringLiteral("Bayern")));
    // Choosing a region lists nothing by itself as long as no command has run.
    EXPECT_TRUE(Lines().empty());
    YearText().setText("2026");
    Click("btnList");
    const std::size_t bavaria = Lines().size();
    EXPECT_THAT(Lines(), ::testing::Contains(::testing::EndsWith("Heilige Drei Könige")));
    region.setCurrentIndex(region.findText(QStringLiteral("Bayern › Stadt Augsburg")));
    EXPECT_THAT(Lines(), ::testing::Contains(::testing::EndsWith("Augsburger Hohes Friedensfest")));
    // An area keeps the holidays of its region and adds its own, so the list for Augsburg is
    // longer than the one for Bavaria.
    EXPECT_GT(Lines().size(), bavaria);
    // A line with the year in it can come from the List command alone, as the other two give bare
    // names.
    EXPECT_THAT(Lines()[0], ::testing::HasSubstr("2026")); // the List command again
    region.setCurrentIndex(0);
    // Back at the whole country, the days that Bavaria added are gone at once.
    EXPECT_THAT(
        Lines(), ::testing::Not(::testing::Contains(::testing::EndsWith("Heilige Drei Könige"))));
    const std::vector<std::string> whole = Lines();
    Choose("Sweden");
    YearText().setText("2027");
    EXPECT_EQ(Lines(), whole);
}

// Closed, the region box shows an area by its own name, its ends kept, so that areas of one
// region read apart at the designed width; its tooltip names the chosen entry whole.
TEST_F(MainWindow, TellsAreasApartAndNamesTheChosenRegionInFull)
{
    auto& region = Find<TComboBox>("cmbRegion");
    // The tooltip begins with the whole text of the chosen entry, and the designed hint follows on
    // a line of its own.
    const std::string designedTip =
        "\nBy law, add the holidays that a state or territory keeps besides the country's";
    Find<QCheckBox>("chkLaw").setChecked(true);
    Choose("Germany");
    EXPECT_EQ(region.width(), 105);
    std::set<std::string> shown;
    for (int i = 0; i < region.count(); ++i) {
        if (!region.itemText(i).startsWith(QStringLiteral("Thüringen › ")))
            continue;
        region.setCurrentIndex(i);
        // The text the closed box paints, shortened to its width. For an area it leaves out the
        // region and starts at the "›".
        const QString text = region.ShownText();
        EXPECT_TRUE(text.startsWith(QStringLiteral("› "))) << text.toStdString();
        shown.insert(text.toStdString());
        EXPECT_EQ(region.toolTip().toStdString(), region.itemText(i).toStdString() + designedTip);
    }
    // A set keeps equal texts once, so it would hold fewer than three if two areas were shortened
    // to the same text.
    EXPECT_EQ(shown.size(), 3u) << "three areas of Thüringen, read alike";
    region.setCurrentIndex(region.findText(QStringLiteral("Hessen")));
    EXPECT_EQ(region.ShownText(), "Hessen");
    EXPECT_EQ(region.toolTip().toStdString(), "Hessen" + designedTip);
    // Accessibility reads the entry whole.
    region.setCurrentIndex(region.findText(QStringLiteral("Bayern › Stadt Augsburg")));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&region);
    ASSERT_NE(accessible, nullptr);
    // The value given to assistive technology is the entry's full text, not the shortened one on
    // the screen.
    EXPECT_EQ(accessible->text(QAccessible::Value).toStdString(), "Bayern › Stadt Augsburg");
}

// Shift+F10 opens the list's menu as the Menu key does; each line has its details as a tooltip,
// and the list says what it lists.
TEST_F(MainWindow, OpensTheMenuByKeyAndDescribesItsLines)
{
    YearText().setText("2012");
    Click("btnList");
    List().setFocus();
    List().setCurrentRow(2);
    QTest::keyClick(&List(), Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = FForm->findChild<QMenu*>(QStringLiteral("ListMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    EXPECT_THAT(List().item(0)->toolTip().toStdString(),
        ::testing::EndsWith("\n2012-04-05: Skærtorsdag / Maundy Thursday"));
    // A line's details are its description to assistive technology, too.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&List());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->tableInterface(), nullptr);
    // Asks through the table interface of the list, in which each line is a row with a single
    // cell.
    QAccessibleInterface* line = list->tableInterface()->cellAt(0, 0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(QAccessible::Description).toStdString(),
        "2012-04-05: Skærtorsdag / Maundy Thursday");
    // Says what the lines came from: the country, the year and the edition, in the words of
    // ListingDescription.
    EXPECT_EQ(List().accessibleDescription().toStdString(), "Denmark, 2012, designed tables");
    Find<QCheckBox>("chkLaw").setChecked(true);
    Choose("USA");
    Click("btnList");
    // The text follows the command and not the controls, so it is read after List has run for the
    // USA.
    EXPECT_EQ(List().accessibleDescription().toStdString(), "USA, 2012, by law");
}

TEST_F(MainWindow, ByLawSwitchesTheEditionAndRelistsAtOnce)
{
    auto& law = Find<QCheckBox>("chkLaw");
    EXPECT_FALSE(law.toolTip().isEmpty());
    YearText().setText("2024");
    // Ticking and unticking before the first command must leave the list empty.
    law.setChecked(true);
    law.setChecked(false);
    EXPECT_TRUE(Lines().empty()); // nothing listed yet: nothing to follow
    Click("btnNative");
    const std::vector<std::string> fixed = Lines();
    // The fixed table goes on listing Store bededag in 2024, while the law edition no longer has
    // it from that year on, so the two lists differ by more than spelling.
    EXPECT_THAT(fixed, ::testing::Contains("Store bededag"));
    law.setChecked(true);
    EXPECT_THAT(Lines(),
        ElementsAre("Nytårsdag", "Skærtorsdag", "Langfredag", "Påskedag", "Anden påskedag",
            "Kristi himmelfartsdag", "Pinsedag", "Anden pinsedag", "Juledag", "Anden juledag"));
    law.setChecked(false);
    // Unticking relists with the fixed tables and the same command, which gives exactly the first
    // lines again.
    EXPECT_EQ(Lines(), fixed);
}

TEST_F(MainWindow, NamesEveryControlForAssistiveTechnology)
{
    EXPECT_EQ(Find<QLabel>("Label1").buddy(), &Year());
    EXPECT_EQ(Find<QLabel>("Label2").buddy(), &Country());
    // The name a screen reader would speak, or "(none)" for an object that has no accessible
    // interface.
    const auto name = [](QObject* object) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
        return accessible != nullptr ? accessible->text(QAccessible::Name).toStdString() : "(none)";
    };
    // The label that names a control, as the relation assistive technology follows.
    const auto labelledBy = [](QObject* object) {
        std::string labels;
        for (const auto& [label, relation] :
            QAccessible::queryAccessibleInterface(object)->relations(QAccessible::Label))
            labels += label->text(QAccessible::Name).toStdString();
        return labels;
    };
    EXPECT_EQ(name(&Year()), "Årstal");
    EXPECT_EQ(labelledBy(&Year()), "Årstal");
    // Qt names a combo box after its value on Linux and leaves the label to the relation.
    Choose("Greenland");
    EXPECT_EQ(labelledBy(&Country()), "Land");
    EXPECT_EQ(name(&List()), "Holidays");
    for (const char* button : {"btnNative", "btnEnglish", "btnList"})
        EXPECT_EQ(name(&Find<QPushButton>(button)), Find<QPushButton>(button).text().toStdString());
    EXPECT_EQ(name(&Find<QCheckBox>("chkLaw")), "By law");
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(FForm.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    // The name given to assistive technology differs from the title bar, which shows "MainForm".
    EXPECT_EQ(name(FForm.get()), "Holidays");
}

// Qt's offscreen platform has no accessibility bridge, so the events themselves cannot be caught
// here: the signals they are sent with stand in for them.
TEST_F(MainWindow, TellsAssistiveTechnologyTheYearAndEachRefill)
{
    QAccessibleInterface* year = QAccessible::queryAccessibleInterface(&Year());
    ASSERT_NE(year, nullptr);
    QAccessibleValueInterface* value = year->valueInterface();
    ASSERT_NE(value, nullptr);
    YearText().setText("2031");
    EXPECT_EQ(value->currentValue().toInt(), 2031);
    // The box has no bounds, so the range it reports is that of a 32-bit integer and not its
    // designed 0 to 0.
    EXPECT_EQ(value->minimumValue().toInt(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(value->maximumValue().toInt(), std::numeric_limits<std::int32_t>::max());
    YearText().setText("x"); // read as the box reads it
    EXPECT_EQ(value->currentValue().toInt(), 0);

    // Attached after the first changes of the text, so that the counts begin with "2012" below.
    QSignalSpy valueChanged(&Year(), &TSpinEdit::ValueChanged);
    QSignalSpy refilled(FForm.get(), &TMainForm::ListRefilled);
    YearText().setText("2012");
    ASSERT_EQ(valueChanged.size(), 1);
    EXPECT_EQ(valueChanged[0][0].toInt(), 2012);
    Click("btnNative");
    EXPECT_EQ(refilled.size(), 1);
    YearText().setText("0");
    Click("btnList"); // fails before the list is touched: nothing to announce
    // The count stays at 1, so a screen reader is not told of a new list when the old one is still
    // there.
    EXPECT_EQ(refilled.size(), 1);
    YearText().setText("2012");
    Click("btnEnglish");
    EXPECT_EQ(refilled.size(), 2);
    // The text changed three times since the counting began, to 2012, 0 and 2012 again, and each
    // time the value changed with it.
    EXPECT_EQ(valueChanged.size(), 3);
}

// The bytes that glibc's malloc has handed out and not got back, which rises when something is not
// freed. Memory that is merely kept for reuse is not counted.
std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// Thousands of commands in a row, valid and failing, over every country and button: the list is
// right after each one, and the heap in use does not grow.
TEST_F(MainWindow, ThousandsOfCommandsKeepMemoryFlatAndTheListRight)
{
    constexpr const char* kButtons[] = {"btnNative", "btnEnglish", "btnList"};
    constexpr const char* kBadYears[] = {"0", "10000", "-1", "", "x", "67548"};
    // The first commands fill caches that stay (about 50 KB over the first 1500); from then on
    // the heap stays within a few KB, where a leak of 43 bytes a command would pass the bound.
    constexpr int kCommands = 3000, kWarmUp = 1500;
    std::size_t heapAfterWarmUp = 0;
    // The list is still empty here. From now on this holds the lines of the last command that
    // worked, which a failing one has to leave alone.
    std::vector<std::string> previous = Lines();
    for (int i = 0; i < kCommands; ++i) {
        // Measured at the start of round 1500, before its command, so 1500 commands lie on either
        // side of the mark.
        if (i == kWarmUp)
            heapAfterWarmUp = HeapInUse();
        Country().setCurrentIndex(i % Country().count());
        // Rounds 4, 9, 14 and so on take an unusable year. The others get 1 + (i * 379) % 9999,
        // which stays within 1 to 9999: round 27 has 27 * 379 = 10233, leaving 234, so the year is
        // 235.
        const bool bad = i % 5 == 4;
        const int year = 1 + (i * 379) % 9999;
        YearText().setText(bad ? QString::fromLatin1(kBadYears[i % 6]) : QString::number(year));
        gReports.clear();
        // The button and the command further down are chosen by the same i % 3, so kButtons has to
        // keep the order of TListCommand.
        Click(kButtons[i % 3]);
        if (bad) {
            ASSERT_EQ(gReports.size(), 1u) << i;
            ASSERT_EQ(Lines(), previous) << i;
            continue;
        }
        ASSERT_TRUE(gReports.empty()) << i;
        const auto country =
            static_cast<holidaycal::TCountryLocale>(Country().ObjectAt(i % Country().count()));
        // By law as the window holds it for a country of the law edition only.
        const auto calendar = BuildCalendar(
            {.Country = country,
                .Rules = holidaycal::HasDesignedTable(country) ? holidaycal::TRules::Fixed
                                                               : holidaycal::TRules::Law},
            year);
        // Made afresh by the functions the window uses, for the same country, year and command, so
        // each round is checked line by line.
        std::vector<std::string> expected;
        ListHolidays(static_cast<TListCommand>(i % 3), *calendar,
            [&](const std::string& line) { expected.push_back(line); });
        previous = Lines();
        ASSERT_EQ(previous, expected) << i;
    }
    const std::size_t heapAtEnd = HeapInUse();
    std::printf("heap in use after %d commands: %zu bytes, after %d: %zu bytes\n", kWarmUp,
        heapAfterWarmUp, kCommands, heapAtEnd);
#ifndef __SANITIZE_ADDRESS__ // the sanitizer's own allocator does not report here; its leak check
                             // does
    EXPECT_LT(heapAtEnd, heapAfterWarmUp + 64 * 1024);
#endif
}

// What the first command needs is readied once the user reaches into the painted window, not
// while it stands idle, and not for what happens in another window.
TEST(MainFormWarmUp, WaitsUntilTheUserReachesIntoTheWindow)
{
    struct Case
    {
        const char* Name;
        // What the user does first in the window, carried out on the form of that row.
        std::function<void(TMainForm&)> Reach;
    };
    const auto button = [](TMainForm& form) {
        return form.findChild<QPushButton*>(QStringLiteral("btnList"));
    };
    const std::vector<Case> cases {
        {"the pointer enters", [&](TMainForm& form) { QTest::mouseMove(button(form)); }},
        {"a key in the year box",
            [](TMainForm& form) {
                QTest::keyClick(form.findChild<TSpinEdit*>()->findChild<QLineEdit*>(), Qt::Key_5);
            }},
        {"a button pressed",
            [&](TMainForm& form) { QTest::mousePress(button(form), Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Parks the pointer in the far corner of the screen, so that the window does not open
        // beneath it and count as reached into.
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
        TMainForm form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // A second window takes a key first. The short wait lets pending events be handled, so a
        // wrongly started warm-up would have shown itself by the check.
        QWidget other;
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        QTest::keyClick(&other, Qt::Key_A);
        QTest::qWait(50);
        EXPECT_FALSE(form.WarmedUp());
        c.Reach(form);
        // The warm-up may run from a later event and not within the action itself, hence a wait of
        // up to a second that ends as soon as it is done.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.WarmedUp(); }, 1000));
    }
    // A window that opens under the pointer (which Qt marks before the first paint) is reached
    // into already; no event follows.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    TMainForm form;
    // Set by hand before showing, as the offscreen pointer was parked elsewhere and would not
    // bring this about.
    form.setAttribute(Qt::WA_UnderMouse);
    form.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.WarmedUp(); }, 1000));
}

// The window icon comes from pixels the build made of the PNGs: each size shows exactly its PNG.
TEST(TApplication, GivesEveryWindowTheApplicationIcon)
{
    // The icon is given to the application in here, so it has to run before the icon is asked for.
    Application->Initialize();
    const QIcon icon = QApplication::windowIcon();
    for (const int size : {16, 24, 32, 48}) {
        SCOPED_TRACE(size);
        // Both images are brought to the same pixel format, since images of different formats need
        // not compare equal although they look alike.
        const QImage shown =
            icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage png =
            QImage(QStringLiteral(HOLIDAYS_ICON_DIR "/holidays-%1.png").arg(size), "PNG")
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(png.isNull());
        // An icon gives a smaller picture when it lacks the size asked for, so this shows that
        // each size is really there.
        EXPECT_EQ(shown.size(), QSize(size, size));
        EXPECT_TRUE(shown == png);
    }
    // A window without an icon of its own takes the application's.
    EXPECT_FALSE(TMainForm().windowIcon().isNull());
}

TEST(ErrorReport, UsesOnExceptionWhenAssigned)
{
    gReports.clear();
    std::vector<std::string> seen;
    // While a handler is assigned, a failure goes to it and no message box is asked for.
    Application->OnException = [&](const std::exception& failure) {
        seen.emplace_back(failure.what());
    };
    Guarded([] { throw holidaycal::EConvertError("boom"); })();
    // Taken away again, since the handler refers to a local variable of this test. From here on
    // failures go to the message box, which records them.
    Application->OnException = nullptr;
    Guarded([] { throw std::runtime_error("bang"); })();
    EXPECT_THAT(seen, ElementsAre("boom"));
    ASSERT_EQ(gReports.size(), 1u);
    // The recorded text has the added full stop, while the handler above got the bare "boom".
    EXPECT_EQ(gReports[0].Text, "bang.");
}

} // namespace
} // namespace holidays

// Installs the recording message box through the callback, in place of a real one, so reports end
// up in gReports and a test can read them; the result of the run becomes the exit status.
int main(int argc, char** argv)
{
    return holidays::testing::RunWindowTests(argc, argv, "holidays-ui-tests", [] {
        holidays::Application->SetMessageBox([](const QString& caption, const QString& text) {
            holidays::gReports.push_back({caption, text});
        });
    });
}
