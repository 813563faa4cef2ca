#pragma once

// Work calendars of one's own from files: a TOML file with a base and own days off and working
// days (and iCalendar files it imports), or iCalendar files alone, whose events are days off.
// Every failure is an EParseError "FILE:LINE: what is wrong", and nothing of the file is taken.
//
// The TOML file, version 1:
//   version = 1                   required; a later version is refused
//   country = "DE"                required: a code or English name, as -c takes it
//   region = "BY"                 any code form -r takes ("DE-BY", "by", "Bayern"); optional
//   edition = "law"               "law" (the default) or "fixed"
//   off = ["public", "local"]     the kinds of days counted as off, or "all"; default public
//   weekend = ["sat", "sun"]      weekdays as mon..sun or monday..sunday, or "none"; default
//                                 Saturday and Sunday. Either as a list or as the command line
//                                 takes them ("sat, sun"); an empty one is refused
//   import = ["closures.ics"]     iCalendar files of days off, relative to this file
//   [[closed]] / [[open]]         an own day off / an own working day, each with a name and one of
//     date = 2026-12-28           one day (a TOML date, or the same as a string)
//     from = 2026-12-24, to = 2027-01-01     a range of days, both included
//     rule = "12-24..12-31"       yearly: "MM-DD", "MM-DD..MM-DD" (into the next year where the
//                                 end comes first), "easter+39", "easter-2",
//                                 "4th thursday of november", "last monday of may"
//     first = 2026, last = 2030, shift = 1   a rule's years, and days it moves
// An own working day overrides a weekend day, a holiday and an own day off.
//
// iCalendar: each VEVENT is a day off named by its SUMMARY: an all-day event its days up to the
// day before DTEND (one day without DTEND), a timed one every day it touches as its times are
// written (no time zone is converted; an end at midnight touches no more day). One RRULE (with
// UNTIL, COUNT or neither), RDATE and EXDATE are expanded; libical repeats an event up to 2582
// and not from a start after it, which fails, as a rule that gives no day does. Lines end in CR,
// LF or CRLF, folded lines are unfolded, and a content line of more than 64 KiB fails. A file
// gives at most kMostImportedDays days, every day of a long event counted: "c.ics:4: the file
// gives more than 100000 days".

#include <holidaycal/WorkCalendar.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace holidaycal {

// Threads: every reader here may run on several threads at once. The first iCalendar read sets
// libical's process-wide error mode (reported, not fatal), once.

inline constexpr int kWorkCalendarFileVersion = 1;
inline constexpr std::size_t kMostImportedDays = 100'000;

// A file that cannot be read as one, with the place of the fault as data: File() names the file
// it is in as the reader was given or found it, Line() counts from 1, and is 0 for a file that
// cannot be opened. what() says both: "office.toml:9: unknown key \"colour\"", or
// "office.toml: cannot read it: ...".
class EParseError : public EConvertError
{
public:
    EParseError(std::string file, int line, const std::string& message);

    const std::string& File() const { return FFile; }
    int Line() const { return FLine; }

private:
    std::string FFile;
    int FLine;
};

// Reads a TOML work calendar file; `path` as given names it in messages and sources.
TWorkCalendarDescription ReadWorkCalendarFile(const std::filesystem::path& path);
// The same from text: `name` stands for the file; imports are read relative to `folder`, and
// refused where `folder` is empty.
TWorkCalendarDescription ParseWorkCalendar(
    std::string_view text, std::string_view name, const std::filesystem::path& folder);

// The events of an iCalendar file as own days off, in the file's order. With `within` (a first
// and last day) only the days off that touch it are kept; every event is read and checked all
// the same, and the file's errors are the same.
std::vector<TOwnDay> ReadClosures(const std::filesystem::path& path,
    std::optional<std::pair<TDateTime, TDateTime>> within = std::nullopt);
std::vector<TOwnDay> ParseClosures(std::string_view text, std::string_view name,
    std::optional<std::pair<TDateTime, TDateTime>> within = std::nullopt);

} // namespace holidaycal
