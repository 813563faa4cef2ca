#pragma once

// What the server answers, without sockets: the generated set of files and the answer to one
// request as Beast parsed it, or to one it rejected. The connections and the fuzzer share it.
// Threads: a TSite is immutable once made and may be read on several threads at once.

#include <holidaycal/Feeds.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/span_body.hpp>

namespace holidaycal::serve {

namespace http = boost::beast::http;

// The request line and the header fields together (Beast's header_limit), and the buffer a
// connection reads into, which holds one whole header and the start of a pipelined next one.
inline constexpr std::size_t kHeaderLimit = 8 * 1024;
inline constexpr std::size_t kReadBufferLimit = 2 * kHeaderLimit;

using TRequest = http::request<http::empty_body>;
using TRequestParser = http::request_parser<http::empty_body>;
using TResponse = http::response<http::span_body<const char>>;

// Reads one request from the bytes that arrive, with Beast's parser: the request line and the
// fields together capped at kHeaderLimit however they arrive, and no body.
class TRequestReader
{
public:
    TRequestReader();

    // Gives the parser what arrived and returns how much it used (the rest belongs to a later
    // call, or to the next request). An error of the parser's category ends the request;
    // http::error::need_more only asks for more bytes.
    std::size_t Put(std::string_view data, boost::beast::error_code& error);
    bool Done() const { return FParser.is_done(); }
    const TRequest& Request() const { return FParser.get(); }
    // Whether the request line has been read: an over-long request is then over-long in its
    // fields.
    bool RequestLineRead() const { return FHeaderBytes > 0; }

private:
    TRequestParser FParser;
    std::size_t FHeaderBytes = 0; // used by the parser before the header was complete
};

// One file as it is served: its bytes, their type, and their strong entity tag.
struct TServedFile
{
    std::string ContentType;
    std::string Body;
    std::string ETag; // "\"0123456789abcdef\"", a hash of Body
    // The status lines and fields of its 200 and its 304 to HTTP/1.1, all but Date and
    // Connection, as Beast writes them, without the blank line that ends them: a request for the
    // file then costs no message of its own.
    std::string Head200, Head304;
};

// The generated files by path, made once and then only read, and when they last changed.
class TSite
{
public:
    TSite(std::vector<TFeedFile> files, std::time_t modified);

    // The file at a path of the tree ("de/by/public.de.ics"), matched exactly; null for none.
    const TServedFile* Find(std::string_view path) const;
    // Every file's Last-Modified, which If-Modified-Since is compared with.
    std::time_t Modified() const { return FModified; }

private:
    // Looked up by a view of the path, so that a request allocates no key.
    struct THash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const
        {
            return std::hash<std::string_view> {}(path);
        }
    };
    std::unordered_map<std::string, TServedFile, THash, std::equal_to<>> FFiles;
    std::time_t FModified;
};

// `"` + 16 hex digits of the 64-bit FNV-1a hash of the bytes + `"`.
std::string EntityTag(std::string_view body);

// An instant as an HTTP date in the preferred form: "Sun, 03 Jan 2027 00:00:00 GMT".
std::string HttpDate(std::time_t instant);
// An HTTP date in any of its three forms (IMF-fixdate, RFC 850, asctime); nullopt for other text.
std::optional<std::time_t> ParseHttpDate(std::string_view text);
// The data's revision day at midnight UTC: what a year of the API gives as its Last-Modified.
std::time_t DataRevisionTime();
// When a tree of those years last changed: the data's revision, or for the default window
// (`sliding`) the 1st of January it moved on to them, if that is later.
std::time_t FeedTreeModified(TFeedYears years, bool sliding);

// The path of the tree a request target names: the path of an origin-form target ("/de/x.ics")
// or of an absolute-form one ("http://host/de/x.ics") without the query, percent-decoded, without
// its leading '/'; "/" names "index.html". Dot segments are not resolved (nothing is opened, so
// "/de/../x" is just a name the tree does not hold). Nullopt for a target of another form, a '%'
// not followed by two hex digits, or a decoded NUL.
std::optional<std::string> TreePath(std::string_view target);

// The answer to a request and what its body points into, kept alive until it is written.
struct TAnswer
{
    // Beast's message, unless Head is set.
    TResponse Response;
    // A file's answer made with the site: its head, its Date line and the body that follows it
    // (empty for HEAD and 304).
    std::string_view Head, Body;
    unsigned Status = 0;
    bool Close = false;
    std::array<char, 40> DateLine {};
    std::size_t DateLineSize = 0;
    std::shared_ptr<const void> Keep;

    unsigned StatusCode() const { return Head.empty() ? Response.result_int() : Status; }
    bool KeepsAlive() const { return Head.empty() ? Response.keep_alive() : !Close; }
    std::size_t BodyBytes() const { return Head.empty() ? Response.body().size() : Body.size(); }
};

// A made answer's bytes, in the order they are written; they point into the answer and what it
// keeps.
std::array<boost::asio::const_buffer, 5> MadeAnswerBuffers(const TAnswer& answer);

// The answer to one parsed request. GET and HEAD (the same headers, no body) of a file of the
// site or of /api/v1/{country}[/{region}]/{year}.json (?kinds=, ?lang=en|native), with a strong
// ETag, Last-Modified and Cache-Control; 304 for If-None-Match naming the ETag or "*" or, without
// If-None-Match, for If-Modified-Since not before the site last changed; 404 for an unknown path or
// country or region, 400 for a malformed target, year or parameter or an HTTP/1.1 request without
// one Host, 405 with Allow for other methods (Beast reads HTTP/1.0 and 1.1 alone). `date` is the
// Date field's value; `closing` asks the client to close, as every answer does while the server
// stops.
TAnswer Answer(const std::shared_ptr<const TSite>& site, const TRequest& request,
    std::string_view date, bool closing);

// 500, closing: for a request whose answer failed (out of memory).
TAnswer AnswerFailed(std::string_view date);

// The answer to a request the reader rejected with `error`, `unused` being what it had not used
// of what arrived: 414 when the request line alone is over the limit, 431 when the fields are,
// 413 for a body, 400 for anything else; the connection is closed after it.
TAnswer AnswerRejected(const TRequestReader& reader, boost::beast::error_code error,
    std::string_view unused, std::string_view date);

// One access-log line, with its newline: `peer "METHOD TARGET HTTP/1.1" status bytes`; control
// characters, non-ASCII bytes, '"' and '\' of the target as \xHH, so a line never breaks or lies.
// A rejected request shows "-" for its request line.
std::string AccessLogLine(
    std::string_view peer, const TRequest* request, unsigned status, std::uint64_t bodyBytes);

} // namespace holidaycal::serve
