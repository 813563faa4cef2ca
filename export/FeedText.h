#pragma once

// The feed tree's text helpers, shared by its maker, its command and their tests. Not installed.

#include <string>
#include <string_view>

namespace holidaycal::detail {

// `text` with &, <, >, " and ' as character references, for HTML text and attribute values.
std::string HtmlEscaped(std::string_view text);

// Why `url` cannot be a feed tree's base address ("must start with https:// or http://"), or
// empty where it can: an absolute http(s) address with a host, and no blank, control character,
// query or fragment, which a feed's path appended to it would break, nor a character a URI must
// percent-encode (" < > \ ^ ` { | }).
std::string BaseUrlProblem(std::string_view url);

// Whether `path` has the form of a feed's path ("de/by-a/off.en.ics"), whether or not the tree
// still holds it: what a prune may remove, and nothing else.
bool IsFeedPath(std::string_view path);

} // namespace holidaycal::detail
