#pragma once

// What each mode of the command line does with a checked request: one function a mode, each
// handing its result to the one output helper, whose bytes come from the exporters.

#include "Request.h"

#include <iosfwd>

namespace holidaycal::cli {

// Runs the request's mode: its answer to `out`, or with an output file to that file, written
// completely or not at all; a note beside the answer (a country without regions, no holiday left)
// to `err`. Returns the exit status. Throws EBadInput for an answer no date can give ("no date 10
// working days from 9999-12-30 lies between 0001-01-01 and 9999-12-31"), and the library's and the
// file writer's exceptions as they come.
int RunMode(const TRequest& request, std::ostream& out, std::ostream& err);

} // namespace holidaycal::cli
