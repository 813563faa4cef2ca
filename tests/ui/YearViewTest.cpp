// The year at a glance as a window on Qt's offscreen platform: its text sizes, its size on a
// small screen, today, its keys, what it remembers, its words in each language, what assistive
// technology reads, and the glyphs of its PDF.
#include "YearView.h"
#include "Application.h"
#include "Commands.h"
#include "MainU.h"
#include "WindowTestRun.h"

#include <holidaycal/Countries.h>
#include <holidaycal/FormatSettings.h>

#include <QAccessible>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPageLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTranslator>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace holidays {
using testing::Output;
namespace {

using holidaycal::TCountryLocale;
using holidaycal::THolidayKind;
using holidaycal::TKinds;
using holidaycal::TRules;

const holidaycal::TCalendarSettings kGermanyByLaw {
    .Country = TCountryLocale::Germany, .Rules = TRules::Law};

class YearView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings(QStringLiteral("holidaycal"), QStringLiteral("Holidays")).clear();
        FView = std::make_unique<TYearView>();
    }
    // Shown on a day of a year, and painted.
    void Show(const holidaycal::TCalendarSettings& settings, int year, int month, int day,
        bool english = false)
    {
        FView->Show(settings, year,
            holidaycal::ComposeDate(static_cast<std::uint16_t>(year),
                static_cast<std::uint16_t>(month), static_cast<std::uint16_t>(day)),
            english);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FView.get()));
    }
    TYearGrid& Grid() { return FView->Grid(); }
    std::string Focused()
    {
        const TYearDay& day = Grid().Focused();
        return std::to_string(Grid().Model().Year) + "-" + std::to_string(day.Month) + "-"
            + std::to_string(day.Day);
    }

    std::unique_ptr<TYearView> FView;
};

void ExpectFontsAtLeast(const TYearFonts& fonts, int pixels)
{
    for (const int size :
        {fonts.Title, fonts.MonthName, fonts.Day, fonts.Small, fonts.List, fonts.Legend})
        EXPECT_GE(size, pixels);
    EXPECT_GE(fonts.ListLines, 1);
}

// Every text of the drawing is at least the window's 11 pixels at the view's first size, and
// still 9 at its smallest; taller (or wider) room gives larger text and longer month lists.
TEST_F(YearView, KeepsItsTextLegibleFromTheFirstSizeDownToTheSmallest)
{
    Show(kGermanyByLaw, 2026, 4, 3);
    FView->resize(1000, 680);
    QCoreApplication::processEvents();
    SCOPED_TRACE("first size");
    const TYearFonts first = YearFonts(Grid().size(), Grid().Model(), Grid().font());
    ExpectFontsAtLeast(first, 11);
    EXPECT_GE(first.ListLines, 4);
    FView->resize(FView->minimumSize());
    QCoreApplication::processEvents();
    SCOPED_TRACE("smallest size");
    ExpectFontsAtLeast(YearFonts(Grid().size(), Grid().Model(), Grid().font()), 9);
    // From the width as well as the height: a narrow area makes smaller text.
    EXPECT_LT(YearFonts(QSizeF(700, 680), Grid().Model(), Grid().font()).Day,
        YearFonts(QSizeF(1000, 680), Grid().Model(), Grid().font()).Day);
    EXPECT_LT(YearFonts(QSizeF(1000, 450), Grid().Model(), Grid().font()).Day,
        YearFonts(QSizeF(1000, 680), Grid().Model(), Grid().font()).Day);
    EXPECT_GT(YearFonts(QSizeF(1600, 1100), Grid().Model(), Grid().font()).ListLines,
        first.ListLines - 1);
}

// The first size fits the screen's room, however small, down to the view's minimum; the
// minimum fits a 1280 by 900 screen at scale 2 (640 by 450). The real screen's case runs as a
// test of its own with that screen.
TEST_F(YearView, OpensWithinTheScreensRoom)
{
    EXPECT_EQ(InitialYearViewSize(QRect(0, 0, 1920, 1080), FView->minimumSize()), QSize(1000, 680));
    const QSize small = InitialYearViewSize(QRect(0, 0, 640, 450), FView->minimumSize());
    EXPECT_LE(small.width(), 640);
    EXPECT_LE(small.height(), 450);
    EXPECT_GE(small.width(), FView->minimumSize().width());
    EXPECT_GE(small.height(), FView->minimumSize().height());
    // With room for a frame's title bar.
    EXPECT_LE(FView->minimumSize().width(), 640 - 16);
    EXPECT_LE(FView->minimumSize().height(), 450 - 30);

    Show(kGermanyByLaw, 2026, 4, 3);
    const QRect room = FView->screen()->availableGeometry();
    EXPECT_TRUE(room.contains(FView->frameGeometry()))
        << room.width() << "x" << room.height() << " holds no " << FView->frameGeometry().width()
        << "x" << FView->frameGeometry().height();
    ExpectFontsAtLeast(YearFonts(Grid().size(), Grid().Model(), Grid().font()), 9);
}

// Every month's name is painted alike, black: none takes the grey of the weekday initials
// painted before it.
TEST_F(YearView, PaintsEveryMonthsNameAlike)
{
    Show(kGermanyByLaw, 2026, 1, 1);
    FView->resize(1000, 680);
    QCoreApplication::processEvents();
    Grid().clearFocus();
    const QImage image = Grid().grab().toImage();
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        // The 1st's square, and from it the row of the name two rows above the weeks.
        const TYearDay* first = &Grid().Model().DayOf(month, 1);
        QRect square;
        for (int y = 0; y < Grid().height() && square.isNull(); y += 2) {
            for (int x = 0; x < Grid().width() && square.isNull(); x += 2) {
                if (Grid().DayAt(QPoint(x, y)) == first)
                    square = QRect(x, y, 1, 1);
            }
        }
        ASSERT_FALSE(square.isNull());
        while (Grid().DayAt(square.bottomLeft() + QPoint(0, 1)) == first)
            square.setBottom(square.bottom() + 1);
        while (Grid().DayAt(square.topLeft() - QPoint(0, 1)) == first)
            square.setTop(square.top() - 1);
        while (Grid().DayAt(square.topLeft() - QPoint(1, 0)) == first)
            square.setLeft(square.left() - 1);
        while (Grid().DayAt(square.topRight() + QPoint(1, 0)) == first)
            square.setRight(square.right() + 1);
        // The name's row spans the week number's column and the seven days'.
        const TMonthGrid& grid = Grid().Model().Months[static_cast<std::size_t>(month - 1)];
        const int left = square.left() - (1 + grid.FirstColumn) * square.width();
        const int top = square.top() - 2 * square.height();
        int darkest = 255;
        for (int y = std::max(0, top); y < top + square.height(); ++y) {
            for (int x = std::max(0, left); x < std::min(image.width(), left + 8 * square.width());
                 ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        }
        EXPECT_LT(darkest, 0x30);
    }
}

// Without a chosen line the view opens on today, which it outlines; another day focused leaves
// today's outline where it is.
TEST_F(YearView, OpensOnTodayAndOutlinesIt)
{
    const holidaycal::TDateTime today = std::trunc(holidaycal::LocalNow());
    const holidaycal::TSplitDate date = holidaycal::SplitDate(today);
    FView->Show(kGermanyByLaw, date.Year);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FView.get()));
    EXPECT_EQ(Grid().Focused().Date, today);
    ASSERT_NE(Grid().Today(), nullptr);
    EXPECT_EQ(Grid().Today()->Date, today);
    // Another year has no today.
    FView->ShowYear(date.Year + 1);
    EXPECT_EQ(Grid().Today(), nullptr);

    // The outline, painted: a day's square differs as today and as any day.
    FView->ShowYear(2026);
    Grid().Focus(1, 1);
    Grid().clearFocus();
    const TYearDay& day = Grid().Model().DayOf(6, 10);
    const auto grab = [&](holidaycal::TDateTime asToday) {
        Grid().SetToday(asToday);
        return Grid().grab().toImage();
    };
    const QImage plain = grab(holidaycal::ComposeDate(2025, 1, 1));
    const QImage outlined = grab(day.Date);
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) != outlined.pixel(x, y)) {
                ++changed;
                // Only around that day.
                const TYearDay* at = Grid().DayAt(QPoint(x, y));
                EXPECT_TRUE(at == &day || at == nullptr) << x << "," << y;
            }
        }
    }
    EXPECT_GT(changed, 20);
}

// From the window: a line the user chose gives its day; a current line nobody chose (the list
// makes one when it takes the focus) gives today.
TEST_F(YearView, OpensFromTheWindowOnTheChosenLineOrToday)
{
    TMainForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnList")), Qt::LeftButton);
    auto* list = form.findChild<QListWidget*>(QStringLiteral("ListBox1"));
    ASSERT_GT(list->count(), 3);
    list->setCurrentItem(list->item(2), QItemSelectionModel::NoUpdate);
    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    ASSERT_NE(form.YearView(), nullptr);
    EXPECT_EQ(form.YearView()->Grid().Focused().Date, std::trunc(holidaycal::LocalNow()));
    form.YearView()->close();
    list->setCurrentRow(2);
    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form.YearView()->Grid().Focused().Date,
        std::trunc(list->item(2)->data(Qt::UserRole).toDouble()));
}

// Keys: arrows go on into the next and the previous year, Previous and Next keep the date (29
// February gives 28 February), Escape and Ctrl+W close the view.
TEST_F(YearView, MovesAcrossYearsKeepingTheDateAndClosesByKey)
{
    struct Case
    {
        int Year, Month, Day;
        Qt::Key Key;
        const char* Expected;
    };
    const Case cases[] = {
        {2026, 12, 31, Qt::Key_Right, "2027-1-1"}, {2026, 1, 1, Qt::Key_Left, "2025-12-31"},
        {2026, 12, 28, Qt::Key_Down, "2027-1-4"}, {2026, 1, 3, Qt::Key_Up, "2025-12-27"},
        {2026, 6, 10, Qt::Key_Right, "2026-6-11"}, {2026, 1, 31, Qt::Key_PageDown, "2026-2-28"},
        {2026, 12, 15, Qt::Key_PageDown, "2026-12-15"}, // Page keys stay in the year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            std::to_string(c.Year) + "-" + std::to_string(c.Month) + "-" + std::to_string(c.Day));
        Show(kGermanyByLaw, c.Year, c.Month, c.Day);
        QTest::keyClick(&Grid(), c.Key);
        EXPECT_EQ(Focused(), c.Expected);
        EXPECT_EQ(FView->Year(), Grid().Model().Year);
        EXPECT_TRUE(FView->windowTitle().contains(QString::number(Grid().Model().Year)));
    }
    auto* previous = FView->findChild<QPushButton*>(QStringLiteral("btnPreviousYear"));
    auto* next = FView->findChild<QPushButton*>(QStringLiteral("btnNextYear"));
    Show(kGermanyByLaw, 2028, 2, 29);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(Focused(), "2029-2-28");
    Show(kGermanyByLaw, 2029, 3, 1);
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(Focused(), "2028-3-1"); // not 29 February, the 60th day
    Show(kGermanyByLaw, 2028, 2, 29);
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(Focused(), "2027-2-28");

    for (const QKeySequence& keys :
        {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        Show(kGermanyByLaw, 2026, 5, 1);
        FView->activateWindow();
        Grid().setFocus();
        QTest::keySequence(FView.get(), keys);
        EXPECT_FALSE(FView->isVisible());
    }
}

// Its size and place come back at the next start, from the window's settings.
TEST_F(YearView, RemembersItsSizeAndPlace)
{
    Show(kGermanyByLaw, 2026, 1, 1);
    FView->setGeometry(40, 30, 900, 600);
    QCoreApplication::processEvents();
    const QRect left = FView->geometry();
    FView->close();
    TYearView again;
    again.Show(kGermanyByLaw, 2026);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.geometry(), left);
    // Left open when the program ends, too.
    again.setGeometry(60, 50, 880, 620);
    QCoreApplication::processEvents();
    const QRect open = again.geometry();
    FView.reset();
    {
        TYearView ended;
        ended.Show(kGermanyByLaw, 2026);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ended));
        ended.setGeometry(open);
        QCoreApplication::processEvents();
    }
    TYearView last;
    last.Show(kGermanyByLaw, 2026);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&last));
    EXPECT_EQ(last.geometry(), open);
}

// The month lists in the last command's names, and a month with more than fits says how many
// more; those are in its tooltip.
TEST_F(YearView, ListsTheLastCommandsNamesAndWhatDoesNotFit)
{
    const holidaycal::TCalendarSettings sweden {
        .Country = TCountryLocale::Sweden, .Rules = TRules::Law, .Kinds = TKinds::All()};
    Show(sweden, 2038, 6, 25, true);
    const std::filesystem::path pdf = std::filesystem::temp_directory_path()
        / ("holidays-year-" + std::to_string(::getpid()) + ".pdf");
    ASSERT_TRUE(FView->SavePdf(QString::fromStdString(pdf.string())));
    const std::string english = Output("pdftotext -layout '" + pdf.string() + "' -");
    EXPECT_THAT(english, ::testing::HasSubstr("Ascension Day"));
    EXPECT_THAT(english, ::testing::Not(::testing::HasSubstr("Kristi himmelsf")));
    Show(sweden, 2038, 6, 25, false);
    ASSERT_TRUE(FView->SavePdf(QString::fromStdString(pdf.string())));
    const std::string native = Output("pdftotext -layout '" + pdf.string() + "' -");
    std::filesystem::remove(pdf);
    EXPECT_THAT(native, ::testing::HasSubstr("Kristi himmelsfärdsdag"));
    // The legend has the kinds Sweden's year has, and no other.
    for (const char* present : {"Public holiday", "Day o", "Bank closing day", "Weekend"})
        EXPECT_THAT(native, ::testing::HasSubstr(present));
    for (const char* absent : {"Local holiday", "Office closing"})
        EXPECT_THAT(native, ::testing::Not(::testing::HasSubstr(absent)));

    // June 2038 has more days of holidays than a list of one line shows.
    const std::vector<TMonthLine> june = MonthLines(Grid().Model(), 6);
    ASSERT_GT(june.size(), 2u);
    const QString hidden = HiddenLinesText(Grid().Model(), 6, 2, false);
    EXPECT_EQ(hidden.count(QLatin1Char('\n')), static_cast<qsizetype>(june.size()) - 2);
    EXPECT_TRUE(hidden.contains(QStringLiteral("26 Midsommardagen (public holiday)")))
        << hidden.toStdString();
    EXPECT_TRUE(HiddenLinesText(Grid().Model(), 6, 20, false).isEmpty());
    // With room for one line, the first day shares it with the count of the rest.
    const QString besideFirst = HiddenLinesText(Grid().Model(), 6, 1, false);
    EXPECT_EQ(besideFirst.count(QLatin1Char('\n')), static_cast<qsizetype>(june.size()) - 2);
    EXPECT_FALSE(besideFirst.startsWith(QString::number(june.front().Day) + QLatin1Char(' ')));
}

// Under each language the program's own words are that language's: the marks of list lines,
// the title, a line's tooltip and a day's phrase, whose date is the list line's long date.
TEST(YearViewWords, AreTheUsersLanguage)
{
    struct Case
    {
        const char* Language;
        const char* Locale;
        const char* Title; // Bavaria by law, 2026
        const char* HalfDay; // a list line's mark for Christmas Eve
        const char* Phrase; // after the date, Christmas Eve with all kinds
        const char* Legend; // a bank closing day
        const char* Previous;
        const char *OneMore, *ThreeMore;
    };
    const Case cases[] = {
        {"de", "de_DE", "Deutschland, Bayern, 2026, nach Gesetz", " [halber Tag ab 14:00]",
            ", Heiligabend, Christmas Eve, halber Tag ab 14:00", "Bankfeiertag", "Voriges Jahr",
            "+1 weiterer", "+3 weitere"},
        {"da", "da_DK", "Tyskland, Bayern, 2026, efter loven", " [halv dag fra 14:00]",
            ", Heiligabend, Christmas Eve, halv dag fra 14:00", "Bankernes lukkedag", "Forrige år",
            "+1 mere", "+3 mere"},
        {"sv", "sv_SE", "Tyskland, Bayern, 2026, enligt lag", " [halvdag från 14:00]",
            ", Heiligabend, Christmas Eve, halvdag från 14:00", "Bankfri dag", "Föregående år",
            "+1 till", "+3 till"},
        {"nb", "nb_NO", "Tyskland, Bayern, 2026, etter loven", " [halv dag fra 14:00]",
            ", Heiligabend, Christmas Eve, halv dag fra 14:00", "Dag bankene er stengt",
            "Forrige år", "+1 til", "+3 til"},
        {"fr", "fr_FR", "Allemagne, Bayern, 2026, selon la loi",
            " [demi-journée à partir de 14:00]",
            ", Heiligabend, Christmas Eve, demi-journée à partir de 14:00", "Fermeture des banques",
            "Année précédente", "+1 autre", "+3 autres"},
    };
    const holidaycal::TFormatSettings saved = holidaycal::FormatSettings();
    const holidaycal::TCalendarSettings bavaria {.Country = TCountryLocale::Germany,
        .Rules = TRules::Law,
        .Region = "DE-BY",
        .Kinds = TKinds::All()};
    // English words of ours that none of the five languages shares ("weekend" Danish and
    // Norwegian do).
    const std::vector<std::string> english = {"holiday", "half day", "by law", "closing",
        "Long weekend", "long weekend", "Bridge day", "bridge day", "observed", "custom", "Germany",
        "Year at a glance", "Previous", " from "};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Language);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/holidays_%1.qm").arg(c.Language)));
        QCoreApplication::installTranslator(&translator);
        holidaycal::FormatSettings() = holidaycal::TFormatSettings::ForLocale(c.Locale);
        {
            TYearView view;
            view.Show(bavaria, 2026, holidaycal::ComposeDate(2026, 12, 24));
            EXPECT_EQ(view.Title().toStdString(), c.Title);
            const auto calendar = BuildCalendar(bavaria, 2026);
            std::vector<std::string> lines;
            ListHolidays(
                TListCommand::List, *calendar,
                [&](const std::string& line) { lines.push_back(line); }, WindowWords());
            const holidaycal::THoliDay* eve = nullptr;
            for (const holidaycal::THoliDay& h : *calendar) {
                if (h.NativeName() == "Heiligabend")
                    eve = &h;
            }
            ASSERT_NE(eve, nullptr);
            const std::string line = eve->DateAsStr() + " Heiligabend" + c.HalfDay;
            EXPECT_THAT(lines, ::testing::Contains(line));
            // The phrase's date is the line's.
            EXPECT_EQ(view.Grid().accessibleName().toStdString(), eve->DateAsStr() + c.Phrase);
            EXPECT_EQ(QCoreApplication::translate("holidays::YearMarks", "Bank closing day")
                          .toStdString(),
                c.Legend);
            for (const auto& [count, more] : {std::pair(1, c.OneMore), std::pair(3, c.ThreeMore)})
                EXPECT_EQ(
                    QCoreApplication::translate("holidays::YearMarks", "+%n more", nullptr, count)
                        .toStdString(),
                    more);
            EXPECT_EQ(view.findChild<QPushButton*>(QStringLiteral("btnPreviousYear"))
                          ->accessibleName()
                          .toStdString(),
                c.Previous);
            std::vector<std::string> texts = lines;
            texts.push_back(view.windowTitle().toStdString());
            texts.push_back(LineDetails(*eve, WindowWords()));
            for (const TYearDay& day : view.Grid().Model().Days) {
                if (!day.Entries.empty() || day.Marks != 0) {
                    // Holidays' English names are part of a phrase; our words are not.
                    std::string phrase = view.Grid().Phrase(day).toStdString();
                    for (const TYearEntry& entry : day.Entries) {
                        for (auto at = phrase.find(entry.English); at != std::string::npos;
                             at = phrase.find(entry.English))
                            phrase.erase(at, entry.English.size());
                    }
                    texts.push_back(phrase);
                }
            }
            for (const TYearMark mark : view.Grid().Model().MarksPresent())
                texts.push_back(QCoreApplication::translate("holidays::YearMarks",
                    std::string(YearMarks()[static_cast<std::size_t>(mark)].Name).c_str())
                                    .toStdString());
            for (const std::string& text : texts) {
                for (const std::string& word : english)
                    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr(word)));
            }
        }
        QCoreApplication::removeTranslator(&translator);
    }
    holidaycal::FormatSettings() = saved;
}

// What assistive technology reads: the view a frame (a window), its grid a table whose name is
// the focused day's phrase and whose description says its keys, buttons named without arrows and
// controlling nothing.
TEST_F(YearView, TellsAssistiveTechnologyWhatItIs)
{
    Show(kGermanyByLaw, 2026, 4, 3);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(FView.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->role(), QAccessible::Window);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(&Grid());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    EXPECT_EQ(grid->text(QAccessible::Name), Grid().Phrase(Grid().Focused()));
    EXPECT_TRUE(grid->text(QAccessible::Description).contains(QStringLiteral("Page Up")));
    // Its one cell, the current one, is the focused day.
    ASSERT_EQ(grid->childCount(), 1);
    QAccessibleInterface* cell = grid->child(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->parent(), grid);
    EXPECT_EQ(grid->indexOfChild(cell), 0);
    EXPECT_EQ(cell->text(QAccessible::Name), Grid().Phrase(Grid().Focused()));
    EXPECT_EQ(cell->rect().center(), Grid().mapToGlobal(Grid().FocusedRect().center()));
    EXPECT_EQ(grid->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    for (const char* name : {"btnPreviousYear", "btnNextYear", "btnPrintYear", "btnSavePdf"}) {
        SCOPED_TRACE(name);
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(FView->findChild<QPushButton*>(name));
        ASSERT_NE(button, nullptr);
        const QString text = button->text(QAccessible::Name);
        EXPECT_FALSE(text.contains(QChar(0x25c0)) || text.contains(QChar(0x25b6)))
            << text.toStdString();
        EXPECT_TRUE(button->relations(QAccessible::Controller).isEmpty());
        EXPECT_TRUE(button->relations(QAccessible::Controlled).isEmpty());
    }

    // A step changes the name to the new day's phrase (the events themselves are caught on a
    // real bus, where a step must send one).
    QTest::keyClick(&Grid(), Qt::Key_Right);
    EXPECT_EQ(grid->text(QAccessible::Name).toStdString(),
        "Saturday, April 4, 2026, weekend, long weekend");
    EXPECT_EQ(grid->child(0)->text(QAccessible::Name), grid->text(QAccessible::Name));
}

// A printed year is read at arm's length: the PDF page's day numbers are 9 points or more high.
TEST_F(YearView, PrintsItsTextAtAReadableSize)
{
    Show(kGermanyByLaw, 2026, 4, 3);
    const std::filesystem::path pdf = std::filesystem::temp_directory_path()
        / ("holidays-glyphs-" + std::to_string(::getpid()) + ".pdf");
    ASSERT_TRUE(FView->SavePdf(QString::fromStdString(pdf.string())));
    const std::string html = Output("pdftotext -bbox '" + pdf.string() + "' -");
    std::filesystem::remove(pdf);
    // <word xMin="…" yMin="…" xMax="…" yMax="…">17</word>, in points.
    int numbers = 0;
    double smallest = 1e9;
    std::istringstream in(html);
    for (std::string row; std::getline(in, row);) {
        const auto word = row.find("<word ");
        if (word == std::string::npos)
            continue;
        const auto value = [&](const char* key) {
            const auto at = row.find(key, word);
            return std::stod(row.substr(at + std::string(key).size()));
        };
        const double height = value("yMax=\"") - value("yMin=\"");
        const auto text = row.substr(row.find('>', word) + 1);
        // Words of text; the kinds' symbols beside the numbers are cues, not reading.
        if (text.empty() || static_cast<unsigned char>(text[0]) == 0xe2)
            continue;
        smallest = std::min(smallest, height);
        if (std::isdigit(static_cast<unsigned char>(text[0])))
            ++numbers;
    }
    EXPECT_GT(numbers, 365);
    EXPECT_GE(smallest, 9.0);
}

// A device that keeps what text is painted on it and at what size, in points.
class TTextRecorder : public QPaintDevice
{
public:
    struct TText
    {
        QString Text;
        double Points;
    };
    TTextRecorder(QSize size, int dpi)
        : FSize(size)
        , FDpi(dpi)
        , FEngine(*this)
    { }
    QPaintEngine* paintEngine() const override { return &FEngine; }
    // The texts in the order painted, a space between, each run of white space one space.
    QString Joined() const
    {
        QStringList texts;
        for (const TText& text : Texts)
            texts << text.Text;
        return texts.join(QLatin1Char(' ')).simplified();
    }

    std::vector<TText> Texts;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return FSize.width();
        case PdmHeight:
            return FSize.height();
        case PdmWidthMM:
            return static_cast<int>(FSize.width() * 25.4 / FDpi);
        case PdmHeightMM:
            return static_cast<int>(FSize.height() * 25.4 / FDpi);
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return FDpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class TEngine : public QPaintEngine
    {
    public:
        explicit TEngine(TTextRecorder& device)
            : QPaintEngine(AllFeatures)
            , FDevice(device)
        { }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override { }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawPath(const QPainterPath&) override { }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
        void drawRects(const QRectF*, int) override { }
        void drawEllipse(const QRectF&) override { }
        void drawLines(const QLineF*, int) override { }
        void drawTextItem(const QPointF&, const QTextItem& item) override
        {
            const QFont font = item.font();
            const double points =
                font.pixelSize() > 0 ? font.pixelSize() * 72.0 / FDevice.FDpi : font.pointSizeF();
            FDevice.Texts.push_back({item.text(), points});
        }
        Type type() const override { return User; }

    private:
        TTextRecorder& FDevice;
    };

    QSize FSize;
    int FDpi;
    mutable TEngine FEngine;
};

std::vector<std::pair<TCountryLocale, std::string>> EveryCode()
{
    std::vector<std::pair<TCountryLocale, std::string>> codes;
    for (int c = 0; c < holidaycal::kCountryCount; ++c) {
        const auto country = static_cast<TCountryLocale>(c);
        codes.emplace_back(country, "");
        for (const auto& region : holidaycal::Regions(country))
            codes.emplace_back(country, std::string(region.Code));
        for (const auto& area : holidaycal::Areas(country))
            codes.emplace_back(country, std::string(area.Code));
    }
    return codes;
}

// Paper has no tooltip: a printed page lists every day of every month whole, each record's name
// on its day's line, none cut short nor counted away, and no text under 6 points.
TEST(YearPaper, ListsEveryRecordWholeOnThePage)
{
    constexpr int dpi = 150; // the PDF's
    const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Landscape,
        QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    const QRect paint = page.paintRectPixels(dpi);
    for (const auto& [country, code] : EveryCode()) {
        for (int year = 2020; year <= 2040; ++year) {
            SCOPED_TRACE(code + " " + std::to_string(static_cast<int>(country)) + " "
                + std::to_string(year));
            const auto calendar = BuildCalendar(
                {.Country = country, .Rules = TRules::Law, .Region = code, .Kinds = TKinds::All()},
                year);
            const TYearModel model = MakeYearModel(*calendar, 1);
            TTextRecorder recorder(paint.size(), dpi);
            {
                QPainter painter(&recorder);
                PaintYear(painter, QRectF(QPointF(0, 0), paint.size()), model, QLocale(),
                    {.Title = QStringLiteral("Year"), .Paper = true});
            }
            const QString text = recorder.Joined();
            EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral(" more"))) << text.toStdString();
            for (const TYearDay& day : model.Days) {
                if (day.Entries.empty())
                    continue;
                const std::vector<TMonthLine> lines = MonthLines(model, day.Month);
                const auto line = std::find_if(lines.begin(), lines.end(),
                    [&](const TMonthLine& l) { return l.Day == day.Day; });
                ASSERT_NE(line, lines.end());
                // The day, its kinds' symbols and its names, one after another on the page.
                QString expected = QString::number(day.Day);
                for (const THolidayKind kind : line->Kinds)
                    expected += QLatin1Char(' ')
                        + QString::fromUtf8(
                            YearMarks()[static_cast<std::size_t>(MarkOf(kind))].Symbol.data(),
                            static_cast<qsizetype>(
                                YearMarks()[static_cast<std::size_t>(MarkOf(kind))].Symbol.size()));
                expected += QLatin1Char(' ') + QString::fromStdString(line->Names).simplified();
                EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
                for (const TYearEntry& entry : day.Entries)
                    EXPECT_THAT(line->Names, ::testing::HasSubstr(entry.Native));
            }
            double smallest = 1e9;
            for (const TTextRecorder::TText& t : recorder.Texts)
                smallest = std::min(smallest, t.Points);
            EXPECT_GE(smallest, 6.0);
        }
    }
}

// A day of two kinds keeps its number on the first kind's colour alone, in that colour's number
// colour; each kind's symbol has a patch of its own colour beside the number, and is painted
// kLeastSymbol pixels or more across even at the view's smallest size.
TEST_F(YearView, KeepsADaysNumberWholeAndItsSymbolsLegibleAtTheSmallestSize)
{
    const holidaycal::TCalendarSettings sweden {
        .Country = TCountryLocale::Sweden, .Rules = TRules::Law, .Kinds = TKinds::All()};
    Show(sweden, 2038, 1, 1);
    FView->resize(FView->minimumSize());
    QCoreApplication::processEvents();
    Grid().clearFocus();
    Grid().SetToday(holidaycal::ComposeDate(2025, 1, 1));
    const QImage image = Grid().grab().toImage();
    const auto distance = [](QRgb a, QColor b) {
        return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green())
            + std::abs(qBlue(a) - b.blue());
    };
    const auto near = [&](QRgb a, QColor b) { return distance(a, b) < 40; };
    int twoKinds = 0;
    for (const TYearDay& day : Grid().Model().Days) {
        const std::vector<THolidayKind> kinds = day.Kinds();
        if (kinds.empty())
            continue;
        SCOPED_TRACE(std::to_string(day.Month) + "-" + std::to_string(day.Day));
        twoKinds += kinds.size() == 2 ? 1 : 0;
        const TDayLayout layout = Grid().LayoutOf(day);
        ASSERT_EQ(layout.Patches.size(), kinds.size());
        const QColor ground = MarkColour(layout.Patches.front().Mark);
        const QColor digits(static_cast<QRgb>(
            YearMarks()[static_cast<std::size_t>(layout.Patches.front().Mark)].NumberColour));
        EXPECT_TRUE(layout.Patches.front().Area.contains(layout.Number));
        for (std::size_t i = 0; i < layout.Patches.size(); ++i) {
            const TDayLayout::TPatch& patch = layout.Patches[i];
            EXPECT_EQ(patch.Mark, MarkOf(kinds[i]));
            EXPECT_TRUE(patch.Area.contains(patch.Symbol));
            EXPECT_FALSE(patch.Symbol.intersects(layout.Number));
            if (i > 0) {
                EXPECT_FALSE(patch.Area.intersects(layout.Number));
            }
            // The symbol's painted ink: what differs from its patch's colour within its box.
            QRect ink;
            const QColor colour = MarkColour(patch.Mark);
            const QRect box = patch.Symbol.toAlignedRect();
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    if (!near(image.pixel(x, y), colour))
                        ink |= QRect(x, y, 1, 1);
                }
            }
            EXPECT_GE(ink.width(), kLeastSymbol - 1);
            EXPECT_GE(ink.height(), kLeastSymbol - 1);
        }
        // The number's room has the first kind's colour and its digits, nothing of a second's.
        const QRect number = layout.Number.toAlignedRect().adjusted(1, 1, -1, -1);
        int inDigits = 0, other = 0;
        for (int y = number.top(); y <= number.bottom(); ++y) {
            for (int x = number.left(); x <= number.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Antialiased digits: nearer their colour than the ground's.
                inDigits += distance(pixel, digits) < distance(pixel, ground) ? 1 : 0;
                for (std::size_t i = 1; i < layout.Patches.size(); ++i) {
                    const QColor second = MarkColour(layout.Patches[i].Mark);
                    if (second != ground && second != digits && near(pixel, second))
                        ++other;
                }
            }
        }
        EXPECT_GT(inDigits, 4);
        EXPECT_EQ(other, 0);
    }
    EXPECT_GT(twoKinds, 0);
}

} // namespace
} // namespace holidays

int main(int argc, char** argv)
{
    return holidays::testing::RunWindowTests(argc, argv, "holidays-year-tests");
}
