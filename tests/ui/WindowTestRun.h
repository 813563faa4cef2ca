#pragma once

// What the window's test programs share: a run of the tests whose settings and Qt runtime files
// go to a folder of that run, never the user's, and a command's output.

#include "Application.h"

#include <holidaycal/FormatSettings.h>

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace holidays::testing {

// Runs `command` and gives what it printed.
inline std::string Output(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
        out += buffer;
    return out;
}

// Every test of the program under one application, offscreen unless told otherwise, in US
// English dates; `prepare` runs once the application exists.
inline int RunWindowTests(int argc, char** argv, const char* name, void (*prepare)() = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Removed at the process's end however it ends normally: a death test's child ends in
    // std::exit, which skips locals but not statics.
    static const struct TRunFolder
    {
        std::filesystem::path Folder;
        pid_t Owner = ::getpid();
        ~TRunFolder()
        {
            if (::getpid() == Owner) // not in a forked child
                std::filesystem::remove_all(Folder);
        }
    } run {std::filesystem::temp_directory_path()
        / (std::string(name) + "-" + std::to_string(::getpid()))};
    std::filesystem::create_directories(run.Folder / "runtime");
    std::filesystem::permissions(run.Folder / "runtime", std::filesystem::perms::owner_all);
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(run.Folder.string()));
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString((run.Folder / "runtime").string()));
    TApplication application(argc, argv);
    if (prepare != nullptr)
        prepare();
    holidaycal::FormatSettings() = {"en_US", "EEEE, MMMM d, y", "M/d/yy"};
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace holidays::testing
