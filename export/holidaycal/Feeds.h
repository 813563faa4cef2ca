#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>
namespace holidaycal {
// One file of the feed tree: its path relative to the tree's root, '/'-separated and lower-case
// ("de/by/public.de.ics", "index.html", "feeds.json"), its media type and its bytes.
struct TFeedFile
{
    std::string Path;
    std::string ContentType; // "text/calendar; charset=utf-8", "text/html; charset=utf-8",
                             // "application/json"
    std::string Body;
};
// The years a tree covers, both included.
struct TFeedYears
{
    int First = 0, Last = 0;
};
// The default window: the previous year and the next ten.
TFeedYears DefaultFeedYears(int currentYear);
// "FROM-TO" (1..9999, FROM <= TO); nullopt for anything else.
std::optional<TFeedYears> FeedYearsFromText(std::string_view text);
struct TFeedTreeOptions
{
    TFeedYears Years;
    std::string BaseUrl; // "https://example.org/holidays" or empty (relative links)
};
// Every feed, index.html and feeds.json, in path order. Deterministic: the same options give the
// same bytes on any day and machine.
std::vector<TFeedFile> MakeFeedTree(const TFeedTreeOptions& options);
} // namespace holidaycal
