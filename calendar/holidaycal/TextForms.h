#pragma once

// The words that the command line and work calendar files both take: days, whole numbers,
// weekdays, weekends, kinds of days and countries, each read by one function here so that every
// door agrees. A reader returns nothing for text outside its form; the caller says what is wrong
// in its own words.

#include <holidaycal/Countries.h>
#include <holidaycal/DateOps.h>
#include <holidaycal/Kinds.h>
#include <holidaycal/WorkCalendar.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace holidaycal {

// Threads: functions without state; they may run on several threads at once.

// The text with the ASCII letters in lower case; every other byte as it is ("Ä" stays).
std::string LowerAscii(std::string_view text);

// Whether the text is an optional minus and decimal digits: a whole number, if perhaps one too
// large for any type. No plus, no blanks.
bool IsWholeNumberText(std::string_view text);
// The value of such a text; empty for another text or a number outside std::int64_t.
std::optional<std::int64_t> WholeNumberFromText(std::string_view text);

// "2026-12-25": exactly YYYY-MM-DD, a day of 0001-01-01..9999-12-31; empty for another text or a
// day that does not exist ("2026-02-30").
std::optional<TDateTime> DateFromText(std::string_view text);

// The ISO weekday, 1 for Monday to 7 for Sunday, of "mon".."sun" or "monday".."sunday" in any
// case; empty for another word ("tues", "" among them).
std::optional<int> WeekdayFromText(std::string_view word);

// Weekday words separated by commas ("sat,sun", "Friday, Saturday"), or "none" for a week without
// a weekend day; in any case, blanks around a word aside. Empty where a word names no weekday,
// an empty word ("sat,", "") among them; that word, without its blanks, in `badWord` when given.
std::optional<TWeekend> WeekendFromText(std::string_view text, std::string* badWord = nullptr);

// The kind a name of kKindNames names in any case ("Half"); empty for another word.
std::optional<THolidayKind> KindFromText(std::string_view word);
// Kind names separated by commas ("public, half"), or "all"; in any case, blanks around a word
// aside. Empty where a word names no kind, an empty word among them; that word in `badWord` when
// given.
std::optional<TKinds> KindsFromText(std::string_view text, std::string* badWord = nullptr);

// "public, local, defacto, half, closure, bank": the kinds' names for a message or a help text.
std::string KindNamesText();

// Countries are read by CountryFromText (Countries.h): a code or an English name in any case.
// Every country's code in list order, "DE DK NO SE US GL FR", for a message that says what to
// give.
std::string CountryCodes();

} // namespace holidaycal
