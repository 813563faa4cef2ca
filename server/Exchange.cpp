/*
 * Builds the answer to one HTTP request in one of two shapes. A file asked for over HTTP/1.1 gets
 * views into a head that the TSite constructor rendered once, which MadeAnswerBuffers joins with a
 * fresh Date line; API years, HTTP/1.0 requests and failures get a Beast message begun by Start.
 * Answer chooses between them once TreePath has decoded the target, and NotModified settles 200 or
 * 304 for both. Bodies travel as views, so an answer's Keep has to own what they point into,
 * unless that is a string literal. Bytes pass through TRequestReader::Put first, and
 * AnswerRejected turns its errors into answers.
 */
#include "Exchange.h"

#include <holidaycal/Countries.h>
#include <holidaycal/DateOps.h>
#include <holidaycal/Export.h>
#include <holidaycal/StdDato.h>
#include <holidaycal/TextForms.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <variant>

#include <boost/beast/http/write.hpp>

#include <nlohmann/json.hpp>

namespace holidaycal::serve {
namespace {

using boost::beast::string_view;

std::string_view View(string_view text)
{
    return {text.data(), text.size()};
}

// Works on ASCII alone and ignores the process's locale, unlike std::tolower; bytes outside A to Z
// come back unchanged.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only `text` is lowered, so `prefix` must already be in lower case or it can never match.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[i]) != prefix[i])
            return false;
    }
    return true;
}

// Returns -1 for a character that is no hex digit, which callers must test before doing arithmetic
// with the result.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// %HH decoded, '+' as a blank where `plusIsBlank` (a query's form encoding); nullopt for a
// broken escape or a NUL.
std::optional<std::string> PercentDecoded(std::string_view text, bool plusIsBlank)
{
    std::string decoded;
    decoded.reserve(text.size());
    // One pass, and a decoded character is not looked at again: with `plusIsBlank`, "a%2Bb+c"
    // becomes "a+b c", and "%2541" becomes "%41", not "A".
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            c = static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own step then passes the '%'.
            i += 2;
        } else if (c == '+' && plusIsBlank) {
            c = ' ';
        }
        // Tested after decoding, so that "%00" is refused just as a raw NUL is.
        if (c == '\0')
            return std::nullopt;
        decoded.push_back(c);
    }
    return decoded;
}

// The request target without an absolute form's scheme and authority.
std::optional<std::string_view> OriginPart(std::string_view target)
{
    if (!target.empty() && target.front() == '/')
        return target;
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithNoCase(target, scheme)) {
            const std::size_t slash = target.find_first_of("/?", scheme.size());
            if (slash == std::string_view::npos)
                return std::string_view("/");
            if (target[slash] == '?')
                return std::string_view("/");
            return target.substr(slash);
        }
    }
    return std::nullopt;
}

// Indexed by tm_wday, where Sunday is 0, and kMonths by tm_mon, where January is 0, so the order
// matters. HttpDate hands the views' data() to "%s", which works only because they span whole
// literals that end in a NUL.
constexpr std::array<std::string_view, 7> kWeekdays = {
    "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr std::string_view kAllow = "GET, HEAD";
constexpr std::string_view kCacheControl = "public, max-age=3600";
constexpr std::string_view kJson = "application/json";

// The short bodies of the failures, which need no allocation.
constexpr std::string_view kNotFound = "{\"error\":\"not found\"}\n";
constexpr std::string_view kBadRequest = "{\"error\":\"bad request\"}\n";
constexpr std::string_view kMethodNotAllowed = "{\"error\":\"method not allowed\"}\n";
constexpr std::string_view kTargetTooLong = "{\"error\":\"request target too long\"}\n";
constexpr std::string_view kHeadersTooLarge = "{\"error\":\"request header fields too large\"}\n";
constexpr std::string_view kInternalError = "{\"error\":\"internal error\"}\n";
constexpr std::string_view kBodyRefused = "{\"error\":\"a request has no body here\"}\n";

// The part common to answers sent as a Beast message. The version has to be set before keep_alive,
// because Beast chooses the Connection field by it: keeping open is the default in HTTP/1.1 but
// must be stated in HTTP/1.0.
TAnswer Start(http::status status, unsigned version, std::string_view date, bool keepAlive)
{
    TAnswer answer;
    answer.Response.result(status);
    answer.Response.version(version == 10 ? 10 : 11);
    answer.Response.set(http::field::date, date);
    answer.Response.keep_alive(keepAlive);
    return answer;
}

// The body and its length; a HEAD request gets the length alone.
void SetBody(TAnswer& answer, std::string_view type, std::string_view body, bool head)
{
    // The message stores a pointer and a size, not a copy: the bytes behind `body` must live until
    // the answer has been written.
    answer.Response.set(http::field::content_type, type);
    answer.Response.content_length(body.size());
    if (!head)
        answer.Response.body() = {body.data(), body.size()};
}

// The string is put on the heap so that its bytes keep their address while the answer is moved
// about; a short string held directly in the answer would move with it and leave the body's
// pointer behind.
void SetOwnedBody(TAnswer& answer, std::string_view type, std::string body, bool head)
{
    auto owned = std::make_shared<const std::string>(std::move(body));
    SetBody(answer, type, *owned, head);
    answer.Keep = std::move(owned);
}

// Sets no Keep, so `body` has to be a literal such as the constants above; use SetOwnedBody for
// text made at run time.
TAnswer Failure(http::status status, std::string_view body, const TRequest& request,
    std::string_view date, bool keepAlive)
{
    TAnswer answer = Start(status, request.version(), date, keepAlive);
    SetBody(answer, kJson, body, request.method() == http::verb::head);
    return answer;
}

// The entity tags of If-None-Match fields, "*" as itself; a weak tag compares as its strong
// form (RFC 9110's weak comparison). A malformed list names nothing.
bool NamesTag(const TRequest& request, std::string_view tag)
{
    // The search goes on after a match, since a malformed entry further along, or in a later
    // If-None-Match field, still makes the whole result false.
    bool named = false;
    for (auto [field, end] = request.equal_range(http::field::if_none_match); field != end;
         ++field) {
        const std::string_view list = View(field->value());
        std::size_t i = 0;
        while (i < list.size()) {
            if (list[i] == ' ' || list[i] == '\t' || list[i] == ',') {
                ++i;
                continue;
            }
            if (list[i] == '*') {
                named = true;
                ++i;
                continue;
            }
            // In `W/"ab", "cd"` the prefix is skipped, i stands at 2, the closing quote is found
            // at 5, and the four characters `"ab"` are compared. `tag` must thus carry its quotes,
            // as EntityTag's result does.
            if (list.substr(i, 2) == "W/")
                i += 2;
            if (i >= list.size() || list[i] != '"')
                return false;
            const std::size_t close = list.find('"', i + 1);
            if (close == std::string_view::npos)
                return false;
            named = named || list.substr(i, close - i + 1) == tag;
            i = close + 1;
        }
    }
    return named;
}

// 304 per RFC 9110 13.2.2: If-None-Match decides where it is present; If-Modified-Since only
// without it, and only when it holds one valid date.
bool NotModified(const TRequest& request, std::string_view tag, std::time_t modified)
{
    if (request.count(http::field::if_none_match) > 0)
        return NamesTag(request, tag);
    if (request.count(http::field::if_modified_since) != 1)
        return false;
    const std::optional<std::time_t> since =
        ParseHttpDate(View(request[http::field::if_modified_since]));
    // Text that is no date leaves `since` empty, and the full answer is sent. Equal times count as
    // unmodified, because a client normally sends back the very Last-Modified it was given.
    return since && *since >= modified;
}

void SetValidators(TResponse& response, std::string_view tag, std::time_t modified)
{
    response.set(http::field::etag, tag);
    response.set(http::field::last_modified, HttpDate(modified));
    response.set(http::field::cache_control, kCacheControl);
}

// Leaves Keep unset because it cannot know who owns `body`; the caller must set it before the
// answer leaves its hands. A 304 carries the validators but neither body, Content-Type nor
// Content-Length.
TAnswer Representation(const TRequest& request, std::string_view type, std::string_view body,
    std::string_view tag, std::time_t modified, std::string_view date, bool keepAlive)
{
    const bool notModified = NotModified(request, tag, modified);
    TAnswer answer = Start(notModified ? http::status::not_modified : http::status::ok,
        request.version(), date, keepAlive);
    SetValidators(answer.Response, tag, modified);
    if (!notModified)
        SetBody(answer, type, body, request.method() == http::verb::head);
    return answer;
}

struct TApiFailure
{
    http::status Status;
    std::string Message;
};

std::string ErrorBody(std::string_view message)
{
    // The message may quote the request's bytes, which need not be UTF-8.
    return nlohmann::json {{"error", message}}.dump(
               -1, ' ', false, nlohmann::json::error_handler_t::replace)
        + "\n";
}

// Guards std::from_chars, which would accept a leading '-' and would stop without an error at the
// first other character, reading "20x6" as 20.
bool IsDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The JSON export of one year of a country or region: "de/2026.json", "de/by/2026.json".
std::variant<std::string, TApiFailure> ApiBody(std::string_view route, std::string_view query)
{
    // Empty parts are kept, so "de//2026.json" has three parts with an empty region. The route was
    // percent-decoded before it came here, so a "%2F" separates parts like a plain '/'. For the
    // last part `slash` is npos, and substr clamps the huge length to what is left.
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t slash = route.find('/', start);
        parts.push_back(route.substr(start, slash - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    constexpr std::string_view kSuffix = ".json";
    if ((parts.size() != 2 && parts.size() != 3) || !parts.back().ends_with(kSuffix))
        return TApiFailure {http::status::not_found, "not found"};
    const std::string_view yearText = parts.back().substr(0, parts.back().size() - kSuffix.size());
    int year = 0;
    // The digits are checked before the conversion, and with four of them at most the value cannot
    // overflow an int. A bare ".json" leaves an empty year, which IsDigits refuses, so it gets 400
    // and not 404.
    if (!IsDigits(yearText) || yearText.size() > 4
        || std::from_chars(yearText.data(), yearText.data() + yearText.size(), year).ec
            != std::errc {}
        || year < kFirstYear || year > kLastYear)
        return TApiFailure {http::status::bad_request,
            "invalid year \"" + std::string(yearText) + "\": give one of 1 to 9999"};
    // Text that is not two bytes long never reaches CountryFromText and counts as an unknown
    // country.
    const std::optional<TCountryLocale> country =
        parts[0].size() == 2 ? CountryFromText(parts[0]) : std::nullopt;
    if (!country)
        return TApiFailure {
            http::status::not_found, "unknown country \"" + std::string(parts[0]) + "\""};
    std::string region;
    if (parts.size() == 3) {
        const TRegion* found = FindRegion(*country, parts[1]);
        // Codes only ("by", "de-by", "by-a"), as the tree's paths give them, not names.
        std::string code = std::string(CountryCode(*country)) + "-";
        // The cast to unsigned char is needed because toupper is undefined for a negative char,
        // and a decoded path may hold bytes above 0x7F.
        for (const char c : parts[1])
            code.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        // Two spellings are accepted. With the country code "DE", "by" builds "DE-BY" and matches
        // the region's code directly; "de-by" builds "DE-DE-BY", which matches once the first
        // three characters are dropped. A region that FindRegion found by other text fails both
        // comparisons and is answered as unknown.
        if (found == nullptr
            || (found->Code != code
                && found->Code != code.substr(CountryCode(*country).size() + 1)))
            return TApiFailure {
                http::status::not_found, "unknown region \"" + std::string(parts[1]) + "\""};
        region = found->Code;
    }
    TKinds kinds;
    TLanguage language = TLanguage::hdNative;
    // Parameters are read from left to right, and a repeated key overrides the earlier one.
    // Unknown keys are ignored, but they are still decoded, so a broken escape in one of them
    // makes the request a 400. A pair without '=' is a key with an empty value.
    for (std::size_t start = 0; start < query.size();) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos)
            end = query.size();
        const std::string_view pair = query.substr(start, end - start);
        // May step one past the end after the last pair; the loop's condition then stops it before
        // `query` is read again.
        start = end + 1;
        const std::size_t equals = pair.find('=');
        const std::optional<std::string> key = PercentDecoded(pair.substr(0, equals), true);
        const std::optional<std::string> value = PercentDecoded(
            equals == std::string_view::npos ? std::string_view {} : pair.substr(equals + 1), true);
        if (!key || !value)
            return TApiFailure {http::status::bad_request, "malformed query"};
        if (*key == "kinds") {
            const std::optional<TKinds> parsed = KindsFromText(*value);
            if (!parsed)
                return TApiFailure {http::status::bad_request,
                    "invalid kinds \"" + *value
                        + "\": give kinds of days (public, local, "
                          "defacto, half, closure, bank) or all"};
            kinds = *parsed;
        } else if (*key == "lang") {
            if (*value == "en")
                language = TLanguage::hdEnglish;
            else if (*value == "native")
                language = TLanguage::hdNative;
            else
                return TApiFailure {http::status::bad_request,
                    "invalid lang \"" + *value + "\": give en or native"};
        }
    }
    const TCalendarSettings settings {.Country = *country,
        .Rules = TRules::Law,
        .Region = region,
        .Kinds = kinds,
        .MarkSunday = false};
    // Only EConvertError becomes a 400 with its own message; other exceptions, such as running out
    // of memory, pass through to the caller of Answer.
    try {
        const TStdDato calendar(settings, year);
        std::ostringstream out;
        Export(out, TExportFormat::Json, language, ExportRecordsOf(calendar));
        return out.str();
    } catch (const EConvertError& e) {
        return TApiFailure {http::status::bad_request, e.what()};
    }
}

// What Beast writes of a file's answer, but for Date, Connection and the blank line.
std::string MadeHead(const TServedFile& file, std::time_t modified, http::status status)
{
    TResponse response {status, 11};
    SetValidators(response, file.ETag, modified);
    if (status == http::status::ok) {
        response.set(http::field::content_type, file.ContentType);
        response.content_length(file.Body.size());
    }
    std::ostringstream out;
    out << response.base();
    std::string head = out.str();
    // Drops the CRLF of the blank line that Beast writes after the fields, so that the Date and
    // Connection lines can still follow; MadeAnswerBuffers puts it back at the end.
    head.resize(head.size() - 2);
    return head;
}

constexpr std::string_view kEndOfHead = "\r\n";
constexpr std::string_view kClose = "Connection: close\r\n";

} // namespace

std::array<boost::asio::const_buffer, 5> MadeAnswerBuffers(const TAnswer& answer)
{
    const auto buffer = [](std::string_view text) {
        return boost::asio::const_buffer(text.data(), text.size());
    };
    return {buffer(answer.Head), buffer({answer.DateLine.data(), answer.DateLineSize}),
        buffer(answer.Close ? kClose : std::string_view {}), buffer(kEndOfHead),
        buffer(answer.Body)};
}

TRequestReader::TRequestReader()
{
    FParser.header_limit(static_cast<std::uint32_t>(kHeaderLimit));
    // A limit of zero makes the parser report an error for a request that announces a body, which
    // AnswerRejected answers with 413.
    FParser.body_limit(0);
}

std::size_t TRequestReader::Put(std::string_view data, boost::beast::error_code& error)
{
    // Beast's limit holds for each call alone: what the header used before counts against it.
    const bool inHeader = !FParser.is_header_done();
    // With 3000 bytes used by earlier calls, 5192 of the 8192 remain for this one. Without the
    // subtraction a header arriving in pieces could grow past kHeaderLimit.
    if (inHeader)
        FParser.header_limit(static_cast<std::uint32_t>(kHeaderLimit - FHeaderBytes));
    const std::size_t used =
        FParser.put(boost::asio::const_buffer(data.data(), data.size()), error);
    if (inHeader)
        FHeaderBytes += used;
    // Beast waits for more where the limit falls just short of the header's end it looks for.
    if (error == http::error::need_more && !FParser.is_header_done()
        && FHeaderBytes + (data.size() - used) >= kHeaderLimit)
        error = http::error::header_limit;
    return used;
}

TSite::TSite(std::vector<TFeedFile> files, std::time_t modified)
    : FModified(modified)
{
    for (TFeedFile& file : files) {
        TServedFile served;
        served.ContentType = std::move(file.ContentType);
        served.Body = std::move(file.Body);
        // Order matters: the tag hashes the body after it has been moved in, and both heads then
        // quote the tag. `modified` goes into the heads and into FModified alike, so the date a
        // client sends back is compared with the one it received.
        served.ETag = EntityTag(served.Body);
        served.Head200 = MadeHead(served, modified, http::status::ok);
        served.Head304 = MadeHead(served, modified, http::status::not_modified);
        // When two files share a path, the later one replaces the earlier.
        FFiles.insert_or_assign(std::move(file.Path), std::move(served));
    }
}

// The pointer leads into the map, which does not change after construction, so it holds for as
// long as the TSite does.
const TServedFile* TSite::Find(std::string_view path) const
{
    const auto found = FFiles.find(path);
    return found != FFiles.end() ? &found->second : nullptr;
}

std::string EntityTag(std::string_view body)
{
    std::uint64_t hash = 0xcbf29ce484222325;
    // The cast keeps bytes from 0x80 up from being sign-extended, which would flip the upper bits
    // of the hash on platforms where char is signed. The multiplication wraps modulo 2^64 by
    // design. An empty body leaves the start value, giving `"cbf29ce484222325"`.
    for (const char c : body)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    std::array<char, 19> text {};
    // Padding to 16 digits keeps the length at 18 with the quotes, whatever the hash; the 19th
    // byte is for the NUL.
    std::snprintf(text.data(), text.size(), "\"%016llx\"", static_cast<unsigned long long>(hash));
    return {text.data(), 18};
}

std::string HttpDate(std::time_t instant)
{
    std::tm parts {};
    // gmtime_r fills the caller's own struct, so several threads can format dates at once; gmtime
    // shares one static result. The name tables stand in for strftime, whose day and month names
    // follow the locale.
    gmtime_r(&instant, &parts);
    std::array<char, 32> text {};
    const int length =
        std::snprintf(text.data(), text.size(), "%s, %02d %s %04d %02d:%02d:%02d GMT",
            kWeekdays[static_cast<std::size_t>(parts.tm_wday)].data(), parts.tm_mday,
            kMonths[static_cast<std::size_t>(parts.tm_mon)].data(), parts.tm_year + 1900,
            parts.tm_hour, parts.tm_min, parts.tm_sec);
    return {text.data(), static_cast<std::size_t>(length)};
}

std::optional<std::time_t> ParseHttpDate(std::string_view text)
{
    // IMF-fixdate, then the obsolete forms a recipient must still read (RFC 9110 5.6.7).
    for (const char* format :
        {"%a, %d %b %Y %H:%M:%S GMT", "%A, %d-%b-%y %H:%M:%S GMT", "%a %b %e %H:%M:%S %Y"}) {
        std::istringstream in {std::string(text)};
        // The classic locale makes get_time expect English names, whatever the global locale is.
        in.imbue(std::locale::classic());
        std::tm parts {};
        in >> std::get_time(&parts, format);
        // Text left over after the format counts as a mismatch, and the next form is tried on a
        // new stream.
        if (in.fail() || in.peek() != std::char_traits<char>::eof())
            continue;
        // A second of 60 is let through for leap seconds; timegm carries it over, so 23:59:60
        // becomes midnight of the next day.
        if (parts.tm_mday < 1 || parts.tm_hour > 23 || parts.tm_min > 59 || parts.tm_sec > 60)
            continue;
        // timegm reads the fields as UTC, where mktime would apply the local time zone.
        return timegm(&parts);
    }
    return std::nullopt;
}

std::time_t DataRevisionTime()
{
    using namespace std::chrono;
    // sys_days counts days in UTC, so the result is midnight there and does not depend on the
    // machine's time zone.
    const sys_days day = year {kDataRevision.Year} / kDataRevision.Month / kDataRevision.Day;
    return system_clock::to_time_t(day);
}

std::time_t FeedTreeModified(TFeedYears years, bool sliding)
{
    using namespace std::chrono;
    // The default window moved on to these years on the 1st of January after their first.
    const sys_days moved = year {years.First + 1} / January / 1;
    return sliding ? std::max(DataRevisionTime(), system_clock::to_time_t(moved))
                   : DataRevisionTime();
}

std::optional<std::string> TreePath(std::string_view target)
{
    const std::optional<std::string_view> origin = OriginPart(target);
    if (!origin)
        return std::nullopt;
    // The query is cut off before decoding, so an escaped "%3F" stays part of the name. For
    // "/de/x.ics?y" the '?' is at 9 and eight characters are taken from 1, "de/x.ics"; with no
    // '?', npos - 1 is still large enough to take the rest. '+' is left alone, as it means a blank
    // only in a query.
    std::optional<std::string> path =
        PercentDecoded(origin->substr(1, origin->find('?') - 1), false);
    if (path && path->empty())
        *path = "index.html";
    return path;
}

TAnswer Answer(const std::shared_ptr<const TSite>& site, const TRequest& request,
    std::string_view date, bool closing)
{
    const bool keepAlive = !closing && request.keep_alive();
    // Comes before the target is looked at, so another method gets 405 even where the path is
    // malformed or unknown.
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
        TAnswer answer =
            Failure(http::status::method_not_allowed, kMethodNotAllowed, request, date, keepAlive);
        answer.Response.set(http::field::allow, kAllow);
        return answer;
    }
    const std::optional<std::string> path = TreePath(View(request.target()));
    if (!path || (request.version() == 11 && request.count(http::field::host) != 1))
        return Failure(http::status::bad_request, kBadRequest, request, date, keepAlive);
    constexpr std::string_view kApi = "api/v1/";
    if (path->starts_with(kApi)) {
        // The query is taken from the raw target because TreePath has dropped it; ApiBody decodes
        // it pair by pair, so an escaped '&' or '=' does not split a value.
        const std::string_view target = View(request.target());
        const std::size_t question = target.find('?');
        const std::string_view query =
            question == std::string_view::npos ? std::string_view {} : target.substr(question + 1);
        auto body = ApiBody(std::string_view(*path).substr(kApi.size()), query);
        if (auto* failure = std::get_if<TApiFailure>(&body)) {
            TAnswer answer = Start(failure->Status, request.version(), date, keepAlive);
            SetOwnedBody(
                answer, kJson, ErrorBody(failure->Message), request.method() == http::verb::head);
            return answer;
        }
        // The string must be in its final place before Representation takes views of it. Since the
        // tag is a hash of the body, the export is made in full even when the outcome is a 304.
        auto owned = std::make_shared<const std::string>(std::move(std::get<std::string>(body)));
        TAnswer answer = Representation(
            request, kJson, *owned, EntityTag(*owned), DataRevisionTime(), date, keepAlive);
        answer.Keep = std::move(owned);
        return answer;
    }
    const TServedFile* file = site->Find(*path);
    if (file == nullptr)
        return Failure(http::status::not_found, kNotFound, request, date, keepAlive);
    // The heads made in advance say HTTP/1.1 in their status line, so another version needs a
    // message of its own.
    if (request.version() != 11) // HTTP/1.0 may need Connection: keep-alive
    {
        TAnswer answer = Representation(
            request, file->ContentType, file->Body, file->ETag, site->Modified(), date, keepAlive);
        answer.Keep = site;
        return answer;
    }
    // Response stays at its default here: a Head that is not empty is what makes TAnswer's
    // accessors read Status, Close and Body instead.
    TAnswer answer;
    const bool notModified = NotModified(request, file->ETag, site->Modified());
    answer.Head = notModified ? file->Head304 : file->Head200;
    answer.Status = notModified ? 304 : 200;
    if (!notModified && request.method() != http::verb::head)
        answer.Body = file->Body;
    answer.Close = !keepAlive;
    constexpr std::string_view kDateName = "Date: ";
    // DateLine has 40 bytes, of which the name takes 6 and the CRLF 2, leaving 32; an HTTP date
    // has 29 characters, so it fits, and a longer `date` is cut rather than written past the
    // array. The date is copied, so the caller's text may change afterwards.
    const std::size_t dateSize =
        std::min(date.size(), answer.DateLine.size() - kDateName.size() - kEndOfHead.size());
    char* end = std::copy(kDateName.begin(), kDateName.end(), answer.DateLine.data());
    end = std::copy_n(date.begin(), dateSize, end);
    end = std::copy(kEndOfHead.begin(), kEndOfHead.end(), end);
    answer.DateLineSize = static_cast<std::size_t>(end - answer.DateLine.data());
    // Head and Body are views into the site's file, so the answer shares ownership of the whole
    // site until it has been written.
    answer.Keep = site;
    return answer;
}

TAnswer AnswerFailed(std::string_view date)
{
    TAnswer answer = Start(http::status::internal_server_error, 11, date, false);
    SetBody(answer, kJson, kInternalError, false);
    return answer;
}

TAnswer AnswerRejected(const TRequestReader& reader, boost::beast::error_code error,
    std::string_view unused, std::string_view date)
{
    http::status status = http::status::bad_request;
    std::string_view body = kBadRequest;
    if (error == http::error::header_limit) {
        // Beast may hold the request line back until the whole header is there; then whether
        // the line ends within the limit tells.
        const std::size_t lineEnd = unused.find('\n');
        // A newline at 200 means the line fitted and the fields were too long, hence 431. With no
        // newline, or one at 9000, which the larger read buffer can hold, the line itself is over
        // the limit, hence 414.
        const bool lineFits = reader.RequestLineRead()
            || (lineEnd != std::string_view::npos && lineEnd < kHeaderLimit);
        status =
            lineFits ? http::status::request_header_fields_too_large : http::status::uri_too_long;
        body = lineFits ? kHeadersTooLarge : kTargetTooLong;
    } else if (error == http::error::body_limit || error == http::error::unexpected_body) {
        status = http::status::payload_too_large;
        body = kBodyRefused;
    }
    TAnswer answer = Start(status, 11, date, false);
    SetBody(answer, kJson, body, false);
    return answer;
}

std::string AccessLogLine(
    std::string_view peer, const TRequest* request, unsigned status, std::uint64_t bodyBytes)
{
    std::string line;
    // An escaped byte takes four characters, so a target of nothing but such bytes still fits the
    // reservation; the 48 allow for the method, version, status and size.
    line.reserve(peer.size() + (request != nullptr ? request->target().size() * 4 : 0) + 48);
    line += peer;
    line += " \"";
    if (request == nullptr) {
        line += '-';
    } else {
        line += View(request->method_string());
        line += ' ';
        for (const char c : View(request->target())) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
                std::array<char, 5> escaped {};
                std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
                line += escaped.data();
            } else {
                line += c;
            }
        }
        // Beast holds the version as one number, 11 for HTTP/1.1, so the quotient and remainder by
        // 10 give the two digits.
        line += " HTTP/" + std::to_string(request->version() / 10) + "."
            + std::to_string(request->version() % 10);
    }
    line += "\" ";
    line += std::to_string(status);
    line += ' ';
    line += std::to_string(bodyBytes);
    line += '\n';
    return line;
}

} // namespace holidaycal::serve
