#pragma once

// Names that no table holds but a caller may pass: control characters, bytes that are no UTF-8,
// and what each format makes of them. U+FFFD is written out as "\xEF\xBF\xBD" (shown as R).

#include <string>
#include <string_view>

namespace holidaycal::testing {

#define R "\xEF\xBF\xBD"

struct TTextCase
{
    std::string Name; // std::string, so a NUL stays part of it
    std::string_view Text; // the name on a text line
    std::string_view Csv; // the CSV field, unquoted
    std::string_view Json; // the JSON string, read back
    std::string_view ICalendar; // the SUMMARY, read back
};

// clang-format off
inline const TTextCase kTextCases[] = {
    // name                              text         csv             json            icalendar
    {"plain Påske",                      "plain Påske", "plain Påske", "plain Påske",  "plain Påske"},
    {"a\tb",                             "a\tb",      "a\tb",         "a\tb",         "a\tb"},
    {"a\x01" "b",                        "a" R "b",   "a" R "b",      "a\x01" "b",    "a" R "b"},
    {"a\x7f" "b",                        "a" R "b",   "a" R "b",      "a\x7f" "b",    "a" R "b"},
    {std::string("a\0b", 3),             "a" R "b",   "a" R "b",      {"a\0b", 3},    "a" R "b"},
    {"a\r\nb",                           "a" R R "b", "a\r\nb",       "a\r\nb",       "a\nb"},
    {"a\rb",                             "a" R "b",   "a\rb",         "a\rb",         "a\nb"},
    {"a\nb",                             "a" R "b",   "a\nb",         "a\nb",         "a\nb"},
    {"a\xc2\x9b" "b",                    "a" R "b",   "a\xc2\x9b" "b", "a\xc2\x9b" "b", "a\xc2\x9b" "b"}, // C1 CSI
    {"a\xff" "b",                        "a" R "b",   "a" R "b",      "a" R "b",      "a" R "b"},
    {"\xc0\xaf",                         R R,         R R,            R R,            R R},   // overlong "/"
    {"\xed\xa0\x80",                     R R R,       R R R,          R R R,          R R R}, // a surrogate
    {"cut \xe2\x82",                     "cut " R R,  "cut " R R,     "cut " R R,     "cut " R R},
    {"\xf4\x90\x80\x80",                 R R R R,     R R R R,        R R R R,        R R R R}, // past U+10FFFF
};
// clang-format on

#undef R

} // namespace holidaycal::testing
