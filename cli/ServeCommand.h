#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace holidaycal::cli {

// `holidaycal serve [options]` (args after "serve"): serves the feed tree over HTTP until SIGTERM
// or SIGINT. Status 0 after a clean stop and for --help; 2 for bad options or an address it
// cannot listen on, reported as one line on `err`.
int RunServe(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace holidaycal::cli
