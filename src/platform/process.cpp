#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/thread_start.h"

extern char** environ;

namespace vq {

namespace process_detail {

std::vector<char*> argument_pointers(const std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the program with its standard input from /dev/null, its standard
// error discarded and its standard output into `output_pipe` when one is
// given; with `own_group`, in a process group of its own, so that ending it
// ends what it started too.
pid_t spawn(const std::vector<std::string>& arguments, int output_pipe, bool own_group) {
    if (arguments.empty()) return -1;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (output_pipe >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output_pipe, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // The program starts with every signal unblocked and at its default
    // action, whatever this process blocks or handles itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (own_group) {
        posix_spawnattr_setpgroup(&attributes, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&attributes, flags);
    std::vector<char*> argv = argument_pointers(arguments);
    pid_t child = -1;
    const int failure = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failure == 0 ? child : -1;
}

int wait_for(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Ends a program asked to stop, started in a group of its own, with the
// programs it started: SIGTERM to the group, then SIGKILL if the program
// still runs a second later. Its output is no longer read, since a program
// it started may keep the pipe open.
void end_program(pid_t child) {
    kill(-child, SIGTERM);
    for (int tenth = 0; tenth < 10; ++tenth) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            kill(-child, SIGKILL);  // what it started and left behind
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(-child, SIGKILL);
    wait_for(child);
}

}  // namespace process_detail

std::optional<std::filesystem::path> find_program(std::string_view name) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string_view::npos) {
        const std::string path(name);
        if (access(path.c_str(), X_OK) == 0) return std::filesystem::path(path);
        return std::nullopt;
    }
    const char* search = std::getenv("PATH");
    std::string_view folders = search != nullptr ? search : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (colon == std::string_view::npos) break;
        folders.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

std::optional<ProgramRun> run_program(const std::vector<std::string>& arguments, const std::atomic<bool>* stop,
                                      std::optional<std::chrono::milliseconds> limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit.value_or(std::chrono::milliseconds(0));
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t child = process_detail::spawn(arguments, pipe_ends[1], true);
    close(pipe_ends[1]);
    if (child < 0) {
        close(pipe_ends[0]);
        return std::nullopt;
    }
    // Whether the program is watched, and whether it must end now.
    const bool watched = stop != nullptr || limit.has_value();
    const auto must_end = [&] {
        return (stop != nullptr && stop->load()) || (limit && std::chrono::steady_clock::now() >= deadline);
    };
    ProgramRun run;
    char buffer[4096];
    while (true) {
        if (watched) {
            if (must_end()) {
                close(pipe_ends[0]);
                process_detail::end_program(child);
                return ProgramRun{-1, std::move(run.output)};
            }
            // The stop and the time are looked at every tenth of a second
            // while the program writes nothing.
            pollfd readable{pipe_ends[0], POLLIN, 0};
            if (poll(&readable, 1, 100) == 0) continue;
        }
        const ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
        if (got > 0) {
            run.output.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipe_ends[0]);
    // A program may close its output and run on: the stop and the time
    // still hold until it ends.
    while (watched) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) {
            run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return run;
        }
        if (ended < 0 && errno != EINTR) return ProgramRun{-1, std::move(run.output)};
        if (must_end()) {
            process_detail::end_program(child);
            return ProgramRun{-1, std::move(run.output)};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.exit_code = process_detail::wait_for(child);
    return run;
}

bool start_program(const std::vector<std::string>& arguments) {
    const pid_t child = process_detail::spawn(arguments, -1, false);
    if (child < 0) return false;
    // The child is waited for on a thread of its own, so that it leaves no
    // zombie behind and the caller never blocks. With no thread for it, the
    // program runs all the same: it is left to be reaped when this process
    // ends, the caller never waiting for it.
    start_detached_thread([child] { process_detail::wait_for(child); });
    return true;
}

}  // namespace vq
