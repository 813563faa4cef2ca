// Raw bytes through the server's request handling as a connection runs it, without sockets: the
// bytes arrive in pieces of a size the input chooses, requests follow one another (pipelined)
// until one is rejected or closes. Every answer serializes and parses back as an HTTP response
// with the status and headers its request allows: a body exactly as long as Content-Length and,
// for a file, its ETag; none after HEAD or with 304; Allow with 405; closing after a rejection.
#include "FuzzCheck.h"

#include "Exchange.h"

#include <holidaycal/Feeds.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

namespace {

using namespace holidaycal;
using namespace holidaycal::serve;

const std::shared_ptr<const TSite>& Site()
{
    static const auto site = std::make_shared<const TSite>(
        MakeFeedTree({{2026, 2026}, ""}), FeedTreeModified({2026, 2026}, false));
    return site;
}

std::string_view View(boost::beast::string_view text)
{
    return {text.data(), text.size()};
}

// The bytes of an answer as the connection writes them.
std::string Bytes(const TAnswer& answer)
{
    if (answer.Head.empty()) {
        std::ostringstream out;
        out << answer.Response;
        return out.str();
    }
    std::string bytes;
    for (const boost::asio::const_buffer& buffer : MadeAnswerBuffers(answer))
        bytes.append(static_cast<const char*>(buffer.data()), buffer.size());
    return bytes;
}

// The answer as it goes out, read back by Beast's response parser.
void CheckAnswer(const TAnswer& answer, const TRequest* request, bool head)
{
    const std::string bytes = Bytes(answer);
    const bool notModified = answer.StatusCode() == 304;
    // Nothing follows the head of a HEAD or a 304.
    if (head || notModified)
        FUZZ_CHECK(bytes.find("\r\n\r\n") + 4 == bytes.size() && answer.BodyBytes() == 0);
    http::response_parser<http::string_body> parser;
    parser.skip(head || notModified);
    parser.eager(true);
    boost::beast::error_code error;
    const std::size_t used = parser.put(boost::asio::buffer(bytes), error);
    if (!parser.is_done() && !error)
        parser.put_eof(error);
    FUZZ_CHECK(!error);
    FUZZ_CHECK(parser.is_done());
    const auto& response = parser.get();
    FUZZ_CHECK(used == bytes.size());
    FUZZ_CHECK(response.result_int() == answer.StatusCode());
    FUZZ_CHECK(response.keep_alive() == answer.KeepsAlive());
    static const std::set<unsigned> kStatuses = {200, 304, 400, 404, 405, 413, 414, 431};
    FUZZ_CHECK(kStatuses.count(response.result_int()) == 1);
    FUZZ_CHECK(!response[http::field::date].empty());
    const bool hasLength = response.count(http::field::content_length) == 1;
    if (response.result() == http::status::not_modified) {
        FUZZ_CHECK(!hasLength);
        FUZZ_CHECK(!response[http::field::etag].empty());
    } else {
        FUZZ_CHECK(hasLength);
        if (!head)
            FUZZ_CHECK(
                std::to_string(response.body().size()) == response[http::field::content_length]);
    }
    if (response.result() == http::status::method_not_allowed)
        FUZZ_CHECK(response[http::field::allow] == "GET, HEAD");
    if (request == nullptr) {
        FUZZ_CHECK(!response.keep_alive());
        FUZZ_CHECK(response.result() != http::status::ok);
        return;
    }
    const std::string_view method = View(request->method_string());
    FUZZ_CHECK(response.result() == http::status::method_not_allowed || method == "GET"
        || method == "HEAD");
    if (response.result() == http::status::ok && !head) {
        FUZZ_CHECK(View(response[http::field::etag]) == EntityTag(response.body()));
        FUZZ_CHECK(response[http::field::last_modified] == HttpDate(DataRevisionTime()));
        const std::optional<std::string> path = TreePath(View(request->target()));
        FUZZ_CHECK(path.has_value());
        if (const TServedFile* file = Site()->Find(*path))
            FUZZ_CHECK(file->Body == response.body());
        else
            FUZZ_CHECK(path->starts_with("api/v1/")
                && response[http::field::content_type] == "application/json");
    }
    // The access log's line stays one line of printable ASCII.
    const std::string line = AccessLogLine("127.0.0.1:1", request, response.result_int(), 0);
    FUZZ_CHECK(line.back() == '\n');
    FUZZ_CHECK(
        std::all_of(line.begin(), line.end() - 1, [](char c) { return c >= 0x20 && c < 0x7F; }));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte: how many bytes each read gives (1..256).
    const std::size_t piece = static_cast<std::size_t>(data[0]) + 1;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string buffer;
    std::size_t next = 0;
    for (int requests = 0; requests < 64; ++requests) {
        TRequestReader reader;
        boost::beast::error_code error;
        while (!reader.Done()) {
            if (buffer.empty() || error == http::error::need_more) {
                if (next >= input.size())
                    return 0; // the client stops sending: the connection would time out
                buffer.append(input.substr(next, piece));
                next += piece;
            }
            error = {};
            const std::size_t used = reader.Put(buffer, error);
            FUZZ_CHECK(used <= buffer.size());
            buffer.erase(0, used);
            if (error && error != http::error::need_more) {
                TAnswer answer =
                    AnswerRejected(reader, error, buffer, "Sun, 03 Jan 2027 12:00:00 GMT");
                CheckAnswer(answer, nullptr, false);
                return 0;
            }
            if (!error && used == 0 && !reader.Done())
                error = http::error::need_more;
        }
        const TRequest& request = reader.Request();
        TAnswer answer = Answer(Site(), request, "Sun, 03 Jan 2027 12:00:00 GMT", false);
        const bool keepAlive = answer.KeepsAlive();
        CheckAnswer(answer, &request, request.method() == http::verb::head);
        if (!keepAlive)
            return 0;
    }
    return 0;
}
