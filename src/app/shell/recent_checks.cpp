#include "app/shell/recent_checks.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/thread_start.h"

namespace vq {

bool recent_file_exists(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return false;
    return !std::filesystem::is_directory(status);
}

struct RecentFileChecks::Shared {
    struct Entry {
        std::optional<bool> exists;
        double checked = 0;    // when the last look started
        bool running = false;
    };
    std::mutex mutex;
    std::condition_variable idle;
    std::map<std::string, Entry, std::less<>> entries;
    int running = 0;
};

RecentFileChecks::RecentFileChecks() : shared_(std::make_shared<Shared>()) {}
// Looks still running keep the shared record alive; their answer is dropped.
RecentFileChecks::~RecentFileChecks() = default;

std::optional<bool> RecentFileChecks::exists(const std::string& path, double now, double max_age) {
    std::lock_guard lock(shared_->mutex);
    Shared::Entry& entry = shared_->entries[path];
    const bool stale = !entry.exists || now - entry.checked > max_age;
    if (stale && !entry.running) {
        entry.checked = now;
        const bool started = start_detached_thread([shared = shared_, path] {
            const bool found = recent_file_exists(path);
            std::lock_guard inner(shared->mutex);
            Shared::Entry& done = shared->entries[path];
            done.exists = found;
            done.running = false;
            if (--shared->running == 0) shared->idle.notify_all();
        });
        // The look cannot end before the lock is let go, and finds these set.
        // With no thread for it, what the last look found stays, and a look
        // is asked for again once that is `max_age` old: made here, it could
        // freeze the window.
        if (started) {
            entry.running = true;
            ++shared_->running;
        }
    }
    return entry.exists;
}

void RecentFileChecks::wait_idle() {
    std::unique_lock lock(shared_->mutex);
    shared_->idle.wait(lock, [this] { return shared_->running == 0; });
}

RecentFileChecks& recent_file_checks() {
    static RecentFileChecks checks;
    return checks;
}

}  // namespace vq
