#include "Cli.h"

#include "Arguments.h"
#include "FeedsCommand.h"
#include "Messages.h"
#include "Modes.h"
#include "ServeCommand.h"

#include <holidaycal/FormatSettings.h>

#include <exception>
#include <new>
#include <ostream>
#include <vector>

#include <CLI/CLI.hpp>

namespace holidaycal::cli {

// Leaves today empty, so CheckArguments reads the clock if it needs the day. A caller of Run can
// pass a fixed day and locale instead.
TEnvironment CurrentEnvironment()
{
    return {std::nullopt, LocaleFromEnvironment()};
}

int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err,
    const TEnvironment& environment)
{
    // Subcommands first, with options of their own: the other modes never build them, nor they
    // the others'.
    if (!args.empty() && args.front() == "feeds")
        return RunFeeds(args.subspan(1), out, err, environment);
    if (!args.empty() && args.front() == "serve")
        return RunServe(args.subspan(1), out, err);
    CLI::App app {"", "holidaycal"};
    TArguments arguments;
    DefineOptions(app, arguments, !ListingOnly(args));
    std::vector<const char*> argv {"holidaycal"};
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::Success& e) { // --help, --version
        app.description(Description());
        return app.exit(e, out, err);
    } catch (const CLI::ExtrasError& e) {
        const std::string unknown = UnknownOption(app, app.remaining());
        Report(err, unknown.empty() ? std::string(e.what()) : unknown);
        return kExitBadInput;
    } catch (const CLI::ParseError& e) {
        Report(err, e.what());
        return kExitBadInput;
    }
    try {
        return RunMode(CheckArguments(arguments, environment), out, err);
    } catch (const Exception& e) { // bad input, a year the calendar rejects, a file unwritten
        Report(err, e.what());
    } catch (const std::bad_alloc&) { // an answer larger than the memory the process may have
        Report(err, "out of memory: ask for fewer years, or give the program more memory");
    } catch (const std::exception& e) {
        Report(err, e.what());
    }
    return kExitBadInput;
}

} // namespace holidaycal::cli
