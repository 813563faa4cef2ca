#pragma once

// The feed tree over HTTP: generated once into memory, served by one Asio io_context a thread
// (--threads), regenerated at local midnight when the default window of years slides.

#include <holidaycal/Feeds.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace holidaycal::serve {

struct TServeOptions
{
    std::string Address = "127.0.0.1";
    std::uint16_t Port = 8080; // 0: one the system picks
    std::string BaseUrl;
    std::optional<TFeedYears> Years; // none: the default window, which slides
    unsigned Threads = 1;
    std::size_t MaxConnections = 1024;
    // How long a request may take to arrive, and an idle keep-alive connection may wait.
    std::chrono::milliseconds ReadTimeout {10'000};
};

// Serves until SIGTERM or SIGINT, then stops accepting, finishes the requests in flight and
// returns 0. Writes "holidaycal: listening on http://ADDRESS:PORT/" (the port really bound) to
// `log` at once, then an access-log line per request, the lines of requests answered together in
// one write. Throws std::runtime_error when it cannot listen.
int Serve(const TServeOptions& options, std::ostream& log);

} // namespace holidaycal::serve
