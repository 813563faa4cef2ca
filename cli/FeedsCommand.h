#pragma once

// `holidaycal feeds`: the feed tree written to a folder.

#include "Cli.h"

#include <iosfwd>
#include <span>
#include <string>

namespace holidaycal::cli {

// Runs `holidaycal feeds args...` (args after "feeds"): `--out DIR [--years FROM-TO]
// [--base-url URL] [--prune]`. Makes the whole tree in memory first and checks that every file it
// changes can be written (a file where a folder belongs, a folder where a file belongs, an
// unwritable folder) before it writes any: a run that fails so leaves the tree as it was, and one
// that only writing fails (a full disk) leaves every file whole, old or new, with the old
// index.html and feeds.json, which are written last. A file whose bytes are unchanged is not
// touched, so it keeps its modification time; a changed one is replaced atomically. With --prune a
// file of a feed's form ("de/by/all.en.ics") that the tree no longer holds is removed, and the feed
// folders that leaves empty; nothing else is ever removed. Says on `out` how many files it wrote,
// left and removed; a failure is one line on `err` and kExitBadInput.
int RunFeeds(std::span<const std::string> args, std::ostream& out, std::ostream& err,
    const TEnvironment& environment);

} // namespace holidaycal::cli
