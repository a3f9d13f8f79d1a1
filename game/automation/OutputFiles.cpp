/*
 * Gathers the files that must survive the run, then compares each output path given with that list
 * and with the outputs before it. The first clash ends the check and becomes the message. Paths
 * are only looked up; nothing is opened or created.
 */
#include "game/automation/OutputFiles.h"

#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "game/content/Content.h"

namespace game {

namespace {

// An output often doesn't exist yet, so identity can't always be asked. The canonical form
// resolves the part that exists and tidies the rest, so "out/../a.json" matches "a.json". A failed
// lookup counts as no match.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec))
        return std::filesystem::equivalent(a, b, ec) && !ec;
    const auto ca = std::filesystem::weakly_canonical(a, ec);
    if (ec) return false;
    const auto cb = std::filesystem::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

}  // namespace

std::string OutputFilesProblem(const RunOptions& options,
                               const std::filesystem::path& dataDirectory) {
    std::vector<std::pair<std::string, std::filesystem::path>> kept;
    const auto keep = [&kept](std::string what, std::filesystem::path file) {
        kept.emplace_back(std::move(what), std::move(file));
    };
    // The journals too: SQLite keeps part of the profile in them between a write and its end.
    for (const char* file :
         {"profile.db", "profile.db-journal", "profile.db-wal", "profile.db-shm"})
        keep("the profile", dataDirectory / file);
    keep("the analytics outbox", dataDirectory / "analytics.ndjson");
    keep("the window settings", dataDirectory / "window.json");
    if (options.replayPath) keep("the recording played back", *options.replayPath);
    std::error_code ec;
    const std::filesystem::path content = options.contentDir.value_or(DefaultContentDirectory());
    // The error code keeps a missing content directory from throwing; it then adds no entries.
    for (std::filesystem::directory_iterator it(content, ec), end; !ec && it != end;
         it.increment(ec))
        keep("a content file", it->path());

    // Pointers to the options, so an unset one can be skipped below. A new output option needs a
    // row here to be checked.
    const std::pair<const char*, const std::optional<std::filesystem::path>*> outputs[] = {
        {"--trace", &options.tracePath},
        {"--record", &options.recordPath},
        {"--screenshot", &options.screenshotPath},
        {"--write-icon", &options.iconPath},
    };
    for (size_t i = 0; i < std::size(outputs); ++i) {
        const auto& [flag, path] = outputs[i];
        if (!*path) continue;
        for (const auto& [what, file] : kept) {
            if (SameFile(**path, file))
                return std::string(flag) + " " + (*path)->string() + " names " + what + " " +
                       file.string() + "; write it to another file";
        }
        // Looking only at earlier rows compares each pair once and never a path with itself: the
        // fourth output is checked against the first three.
        for (size_t j = 0; j < i; ++j) {
            const auto& [otherFlag, other] = outputs[j];
            if (*other && SameFile(**path, **other))
                return std::string(flag) + " and " + otherFlag + " name the same file " +
                       (*path)->string() + "; give each its own";
        }
    }
    return "";
}

}  // namespace game
