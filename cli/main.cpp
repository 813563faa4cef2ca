#include "Cli.h"

#include <cerrno>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Output into a closed pipe ("| head -1") ends the program quietly, by EPIPE, not by signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int status =
        holidaycal::cli::Run(args, std::cout, std::cerr, holidaycal::cli::CurrentEnvironment());
    std::cout.flush();
    if (!std::cout && errno != EPIPE) {
        std::cerr << "holidaycal: cannot write to standard output\n";
        return holidaycal::cli::kExitBadInput;
    }
    return status;
}
