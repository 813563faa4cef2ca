/*
 * Turns the arguments after "serve" into a serve::TServeOptions and hands it to serve::Serve.
 * CLI11 writes some options straight into the struct, while --listen, --years and --read-timeout
 * pass through local variables because each needs a conversion of its own. A refused argument
 * gives one line on `err` and kExitBadInput before the server is started, and an exception from
 * the server ends the same way.
 */
#include "ServeCommand.h"

#include "Cli.h"
#include "Messages.h"

#include <Server.h>

#include <charconv>
#include <cmath>
#include <exception>
#include <ostream>
#include <vector>

#include <CLI/CLI.hpp>

namespace holidaycal::cli {
namespace {

// "ADDRESS:PORT", the address of IPv6 in brackets ("[::1]:8080"); false for other text.
bool SplitListen(const std::string& text, serve::TServeOptions& options)
{
    // The last colon parts address from port, since an IPv6 address holds colons itself:
    // "[::1]:8080" splits into "[::1]" and "8080".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    std::string address = text.substr(0, colon);
    if (address.front() == '[') {
        if (address.size() < 3 || address.back() != ']')
            return false;
        address = address.substr(1, address.size() - 2);
    }
    const std::string port = text.substr(colon + 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars stops at the first character that is no digit, so `end` must have reached the end
    // of the text: "80x" is refused, as are an empty port and 65536.
    if (port.empty() || error != std::errc {} || end != port.data() + port.size() || value > 65535)
        return false;
    options.Address = address;
    options.Port = static_cast<std::uint16_t>(value);
    return true;
}

} // namespace

int RunServe(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    CLI::App app {"Serve the holiday feeds, their index.html and feeds.json, and the JSON of one "
                  "year under /api/v1/, over HTTP from memory.",
        "holidaycal serve"};
    std::string listen = "127.0.0.1:8080", years;
    serve::TServeOptions options;
    double readTimeout = 10;
    app.add_option("--listen", listen,
           "the address and port to listen on (default 127.0.0.1:8080, this machine only; port "
           "0: any free one)")
        ->type_name("ADDRESS:PORT");
    app.add_option("--base-url", options.BaseUrl,
           "the address the tree is reached at, for the links of index.html and the feeds "
           "(default: relative links)")
        ->type_name("URL");
    app.add_option("--years", years,
           "the years the feeds cover (default: the previous year and the next ten, moved on at "
           "midnight of New Year)")
        ->type_name("FROM-TO");
    app.add_option("--threads", options.Threads, "threads serving requests (default 1)")
        ->check(CLI::Range(1u, 256u));
    app.add_option("--max-connections", options.MaxConnections,
           "connections open at once; more are closed at once (default 1024)")
        ->check(CLI::Range(std::size_t {1}, std::size_t {1'000'000}));
    app.add_option("--read-timeout", readTimeout,
           "seconds a request may take to arrive and an idle connection may stay (default 10)")
        ->check(CLI::Range(0.001, 3600.0));
    // CLI11 takes argv[0] as the program's name, not as an argument. The pointers reach into the
    // strings of `args`, which must stay unchanged until the parse is done.
    std::vector<const char*> argv {"holidaycal serve"};
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::Success& e) {
        // CLI::Success, thrown for --help, derives from CLI::ParseError, so it has to be caught
        // first or help would be reported as bad input.
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        Report(err, e.what());
        return kExitBadInput;
    }
    if (!SplitListen(listen, options)) {
        Report(err, "invalid --listen \"" + listen + "\": give ADDRESS:PORT, as 127.0.0.1:8080");
        return kExitBadInput;
    }
    if (!years.empty()) {
        options.Years = FeedYearsFromText(years);
        if (!options.Years) {
            Report(err, "invalid --years \"" + years + "\": give FROM-TO, 1 to 9999");
            return kExitBadInput;
        }
    }
    // Rounded to whole milliseconds: 2.5 becomes 2500, and the least value the range check admits,
    // 0.001, becomes 1 and not 0.
    options.ReadTimeout = std::chrono::milliseconds(std::llround(readTimeout * 1000));
    try {
        return serve::Serve(options, err);
    } catch (const std::exception& e) {
        Report(err, e.what());
    }
    return kExitBadInput;
}

} // namespace holidaycal::cli
