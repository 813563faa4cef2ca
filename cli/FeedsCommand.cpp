#include "FeedsCommand.h"

#include "Messages.h"

#include <holidaycal/DateOps.h>
#include <holidaycal/Feeds.h>
#include <holidaycal/FileWriter.h>

#include "FeedText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>
#include <unistd.h>

namespace holidaycal::cli {
namespace {

namespace fs = std::filesystem;

class EFeedsFailed : public Exception
{
public:
    using Exception::Exception;
};

// The file's bytes, or none where there is no regular file to read.
std::optional<std::string> Contents(const fs::path& path, std::size_t expectedSize)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return std::nullopt;
    // A size that differs already says the bytes do.
    if (fs::file_size(path, error) != expectedSize || error)
        return std::string();
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.bad() ? std::optional<std::string>() : std::optional<std::string>(std::move(text));
}

// Throws EFeedsFailed where the file at `relative` cannot be written: every folder on its way
// from `root` must be a folder, or be missing in a folder that can be written, and the file no
// folder in a folder that can be written.
void CheckWritable(const fs::path& root, const fs::path& relative)
{
    fs::path folder = root;
    bool made = false; // a folder on the way is yet to be made, and with it all below
    for (auto part = relative.begin(); part != std::prev(relative.end()); ++part) {
        const fs::path next = folder / *part;
        std::error_code error;
        const fs::file_status status = fs::status(next, error);
        if (!made && status.type() == fs::file_type::not_found) {
            if (::access(folder.c_str(), W_OK | X_OK) != 0)
                throw EFeedsFailed(
                    "cannot write \"" + next.string() + "\": " + std::strerror(errno));
            made = true;
        } else if (!made && status.type() != fs::file_type::directory) {
            throw EFeedsFailed("cannot write into \"" + next.string() + "\": it is not a folder");
        }
        folder = next;
    }
    if (made)
        return;
    fs::path target = root / relative;
    std::error_code error;
    // A link is followed, as the file writer follows it: the file it names is replaced, in that
    // file's folder.
    for (int links = 0; fs::is_symlink(target, error) && links < 40; ++links) {
        const fs::path link = fs::read_symlink(target, error);
        target = link.is_absolute() ? link : target.parent_path() / link;
        folder = target.parent_path();
    }
    if (fs::is_directory(target, error))
        throw EFeedsFailed("cannot write \"" + target.string() + "\": Is a directory");
    if (!fs::is_directory(folder, error))
        throw EFeedsFailed(
            "cannot write \"" + target.string() + "\": its folder is missing or no folder");
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw EFeedsFailed("cannot write \"" + target.string() + "\": " + std::strerror(errno));
}

struct TCounts
{
    std::size_t Written = 0, Unchanged = 0, Removed = 0;
};

// Removes the feed files under `root` that the tree no longer holds, and the folders left empty.
void Prune(const fs::path& root, const std::set<std::string>& kept, TCounts& counts)
{
    std::vector<fs::path> stale;
    std::set<fs::path> folders;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        // A feed is in a country's folder or one level below it: nothing deeper is looked at.
        if (it.depth() >= 2)
            it.disable_recursion_pending();
        if (it->is_symlink() || !it->is_regular_file())
            continue;
        const std::string relative = it->path().lexically_relative(root).generic_string();
        if (detail::IsFeedPath(relative) && !kept.contains(relative))
            stale.push_back(it->path());
    }
    for (const fs::path& path : stale) {
        fs::remove(path);
        ++counts.Removed;
        // By the path within the tree, which ends however `root` was written ("out/", "./out").
        for (fs::path within = path.lexically_relative(root).parent_path(); !within.empty();
             within = within.parent_path())
            folders.insert(root / within);
    }
    // Deepest first; a folder still holding anything stays.
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
        std::error_code error;
        if (fs::is_empty(*folder, error))
            fs::remove(*folder, error);
    }
}

TCounts WriteTree(const fs::path& root, const std::vector<TFeedFile>& files, bool prune)
{
    std::error_code error;
    fs::create_directories(root, error);
    if (error)
        throw EFeedsFailed("cannot make \"" + root.string() + "\": " + error.message());
    if (!fs::is_directory(root))
        throw EFeedsFailed("cannot write into \"" + root.string() + "\": it is not a folder");
    TCounts counts;
    // What changes, all checked before the first byte is written.
    std::vector<const TFeedFile*> changed;
    for (const TFeedFile& file : files) {
        const fs::path relative(file.Path);
        const std::optional<std::string> old = Contents(root / relative, file.Body.size());
        if (old && *old == file.Body) {
            ++counts.Unchanged;
            continue;
        }
        CheckWritable(root, relative);
        changed.push_back(&file);
    }
    // The page and the data file last: they describe the new feeds only once all are in place.
    std::stable_partition(changed.begin(), changed.end(),
        [](const TFeedFile* file) { return file->Path.ends_with(".ics"); });
    for (const TFeedFile* file : changed) {
        const fs::path target = root / fs::path(file->Path);
        fs::create_directories(target.parent_path());
        WriteFileAtomically(target.string(), [&](std::ostream& stream) { stream << file->Body; });
        ++counts.Written;
    }
    if (prune) {
        std::set<std::string> kept;
        for (const TFeedFile& file : files)
            kept.insert(file.Path);
        Prune(root, kept, counts);
    }
    return counts;
}

} // namespace

int RunFeeds(std::span<const std::string> args, std::ostream& out, std::ostream& err,
    const TEnvironment& environment)
{
    CLI::App app {"Writes every holiday feed, index.html and feeds.json to a folder: one iCalendar "
                  "feed per country, region and area, kinds of days (public, off, all) and "
                  "language, at paths that never change.",
        "holidaycal feeds"};
    std::string folder, yearsText, baseUrl;
    bool prune = false;
    app.add_option("--out", folder, "the folder of the tree, made where it is missing")
        ->required()
        ->type_name("DIR");
    app.add_option("--years", yearsText,
           "the years every feed covers, both included; default the previous year and the next "
           "ten")
        ->type_name("FROM-TO");
    app.add_option("--base-url", baseUrl,
           "the address the tree is published at, for webcal:// and https:// links and each "
           "feed's SOURCE; without it the page links relatively")
        ->type_name("URL");
    app.add_flag("--prune", prune, "remove the feeds the tree no longer holds");
    std::vector<const char*> argv {"holidaycal feeds"};
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::Success& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        Report(err, e.what());
        return kExitBadInput;
    }
    try {
        TFeedTreeOptions options;
        if (!yearsText.empty()) {
            const std::optional<TFeedYears> years = FeedYearsFromText(yearsText);
            if (!years) {
                Report(err,
                    "invalid years \"" + yearsText
                        + "\": give FROM-TO, two years of 1 to 9999, FROM not after TO");
                return kExitBadInput;
            }
            options.Years = *years;
        } else {
            const TDateTime today = environment.Today.value_or(std::trunc(LocalNow()));
            options.Years = DefaultFeedYears(SplitDate(today).Year);
        }
        if (const std::string problem = detail::BaseUrlProblem(baseUrl); !problem.empty()) {
            Report(err, "invalid base URL \"" + baseUrl + "\": it " + problem);
            return kExitBadInput;
        }
        options.BaseUrl = baseUrl;
        const std::vector<TFeedFile> files = MakeFeedTree(options);
        const TCounts counts = WriteTree(fs::path(folder), files, prune);
        out << "wrote " << counts.Written << " files, left " << counts.Unchanged
            << " unchanged, removed " << counts.Removed << '\n';
        return kExitOk;
    } catch (const std::bad_alloc&) {
        Report(err, "out of memory");
    } catch (const std::exception& e) {
        Report(err, e.what());
    }
    return kExitBadInput;
}

} // namespace holidaycal::cli
