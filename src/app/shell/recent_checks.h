#pragma once
// Whether the recent projects are still there, found out away from the
// interface thread: a recent path on a network mount that hangs must not
// freeze the window that lists it. Each path is looked at by a short-lived
// thread of its own; the list shows what the last look found and asks again
// once that is more than a second old. A look still running is not started
// twice, so a hung path holds one thread, not one per frame.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vq {

// Whether the path leads to something on disk that is not a folder (links
// followed); any error counts as missing. Runs on the calling thread.
bool recent_file_exists(const std::filesystem::path& path);

class RecentFileChecks {
public:
    RecentFileChecks();
    ~RecentFileChecks();
    RecentFileChecks(const RecentFileChecks&) = delete;
    RecentFileChecks& operator=(const RecentFileChecks&) = delete;

    // What the last finished look at the path found, none before the first
    // one ends; starts a new look when none runs and the last one is older
    // than `max_age` seconds at `now` (monotonic seconds).
    std::optional<bool> exists(const std::string& path, double now, double max_age = 1.0);

    // Waits until no look runs (tests).
    void wait_idle();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

// The checks the interface's lists share.
RecentFileChecks& recent_file_checks();

}  // namespace vq
