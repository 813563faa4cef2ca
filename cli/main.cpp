#include "Cli.h"

#include <holidaycal/FileWriter.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Ctrl+C, kill and a closed terminal end an export without a half-written temporary file left
// behind; the process then dies of the signal, as its caller expects.
extern "C" void RemoveTemporaryFilesAndDie(int signal)
{
    holidaycal::RemovePendingTemporaryFiles();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void CleanUpOnSignals()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action
        {
        };
        // A signal the caller ignores (nohup) stays ignored.
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
            continue;
        action.sa_handler = RemoveTemporaryFilesAndDie;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(signal, &action, nullptr);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A closed pipe ("| head -1") is seen as EPIPE, and ends the program with the status a
    // SIGPIPE would give, quietly.
    std::signal(SIGPIPE, SIG_IGN);
    CleanUpOnSignals();
    std::ios::sync_with_stdio(false);
    // Standard output through a buffer that keeps the reason a write failed.
    holidaycal::TDescriptorBuffer buffer(STDOUT_FILENO);
    std::ostream out(&buffer);
    int status = holidaycal::cli::kExitBadInput;
    try {
        const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        status = holidaycal::cli::Run(args, out, std::cerr, holidaycal::cli::CurrentEnvironment());
    } catch (const std::bad_alloc&) { // before Run could report it: the arguments' own copy
        std::cerr << "holidaycal: out of memory\n";
        return holidaycal::cli::kExitBadInput;
    } catch (const std::exception& e) {
        std::cerr << "holidaycal: " << e.what() << '\n';
        return holidaycal::cli::kExitBadInput;
    }
    out.flush();
    if (buffer.Error() == EPIPE)
        return holidaycal::cli::kExitClosedPipe;
    if (!out) {
        const int error = buffer.Error() != 0 ? buffer.Error() : EIO;
        std::cerr << "holidaycal: cannot write to standard output: " << std::strerror(error)
                  << '\n';
        return holidaycal::cli::kExitBadInput;
    }
    return status;
}
