/*
 * Writes a text report when the process is about to die, then hands over to the handler that was
 * installed before. Fatal signals arrive in on_fatal_signal and uncaught exceptions in
 * on_terminate; both reach write_report, which also serves direct calls of write_crash_report. The
 * reported flag, shared by these paths, keeps the abort that follows a reported failure from
 * writing a second file. Signals and exceptions arrive here only once install_crash_hook has run.
 */
#include "platform/crash_hook.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

namespace vq {

namespace crash_hook_detail {

// SIGABRT stays last: on_fatal_signal ends on the last index when nothing earlier matches, and
// signal_description falls back to it too. previous_actions follows the same order.
constexpr int fatal_signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t signal_count = sizeof fatal_signals / sizeof fatal_signals[0];

// Set once at start-up and replaced rarely; the texts are never freed, so a
// handler may read one while another thread sets the next.
std::atomic<const char*> first_line{nullptr};
std::atomic<const char*> report_folder{nullptr};
std::atomic<bool> reported{false};
struct sigaction previous_actions[signal_count];
std::terminate_handler previous_terminate = nullptr;
alignas(16) char alternate_stack[64 * 1024];

// Copies into malloc memory that stays allocated. Null on failure, which write_report takes as no
// folder and Text::add as an empty text.
const char* kept_copy(std::string_view text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

// A bounded text in a fixed buffer, for the signal handler.
struct Text {
    // A folder of PATH_MAX bytes leaves 64 for "/erreur-", at most 20 digits and ".txt", 32 in
    // all.
    char bytes[PATH_MAX + 64];
    std::size_t length = 0;

    // Null adds nothing, and text beyond the buffer is cut with room kept for the terminator. The
    // bytes are uninitialised until a first add writes that terminator.
    void add(const char* text) {
        while (text != nullptr && *text != '\0' && length + 1 < sizeof bytes) bytes[length++] = *text++;
        bytes[length] = '\0';
    }
    void add_decimal(unsigned long long value) {
        char digits[24];
        int count = 0;
        // Digits come out lowest first and are copied backwards below; the do-while makes 0 give
        // one digit.
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0 && length + 1 < sizeof bytes) bytes[length++] = digits[--count];
        bytes[length] = '\0';
    }
    void add_hex(unsigned long long value) {
        add("0x");
        char digits[20];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value % 16];
            value /= 16;
        } while (value != 0);
        while (count > 0 && length + 1 < sizeof bytes) bytes[length++] = digits[--count];
        bytes[length] = '\0';
    }
};

// write may take only part of the bytes or be interrupted by a signal, so the loop goes on from
// where it stopped; any other error ends it silently.
void write_all(int file, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = write(file, bytes, length);
        if (written > 0) {
            bytes += written;
            length -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno != EINTR) {
            return;
        }
    }
}

// Creates the folder and its parents, one mkdir per component.
void make_folders(const char* folder) {
    Text path;
    path.add(folder);
    // Starting at 1 skips the root slash, and the terminator counts as the end of the last
    // component: "/a/b" makes "/a", then "/a/b". For a folder that exists mkdir just fails, which
    // is ignored.
    for (std::size_t i = 1; i <= path.length; ++i) {
        if (path.bytes[i] != '/' && path.bytes[i] != '\0') continue;
        const char kept = path.bytes[i];
        path.bytes[i] = '\0';
        mkdir(path.bytes, 0755);
        path.bytes[i] = kept;
    }
}

void thread_name_into(Text& out) {
    if (syscall(SYS_gettid) == getpid()) {
        out.add("main");
        return;
    }
    // A thread that was never named carries the name of the process, which
    // is the main thread's.
    char leader[32] = {};
    const int comm = open("/proc/self/comm", O_RDONLY | O_CLOEXEC);
    if (comm >= 0) {
        const ssize_t got = read(comm, leader, sizeof leader - 1);
        close(comm);
        // The kernel ends this file with a newline that PR_GET_NAME does not give; left in, it
        // would make the comparison below fail for an unnamed thread.
        if (got > 0 && leader[got - 1] == '\n') leader[got - 1] = '\0';
    }
    char name[17] = {};
    if (prctl(PR_GET_NAME, name, 0, 0, 0) != 0 || name[0] == '\0' || std::strcmp(name, leader) == 0) {
        out.add("sans nom");
        return;
    }
    out.add(name);
}

// The report itself: system calls and fixed buffers only. Gives whether the
// file was written, with its path in `path`.
bool write_report(const char* message, Text& path) {
    const char* folder = report_folder.load();
    if (folder == nullptr) return false;
    make_folders(folder);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const unsigned long long milliseconds =
        now.tv_sec < 0 ? 0 : static_cast<unsigned long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    path.add(folder);
    path.add("/erreur-");
    path.add_decimal(milliseconds);
    path.add(".txt");
    const int file = open(path.bytes, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return false;
    Text head;
    head.add(first_line.load());
    head.add("\nFil : ");
    thread_name_into(head);
    head.add("\n");
    write_all(file, head.bytes, head.length);
    // Written directly and not through Text, so a long message is not cut.
    write_all(file, message, std::strlen(message));
    write_all(file, "\n\n", 2);
    void* frames[64];
    const int count = backtrace(frames, 64);
    // backtrace_symbols_fd writes straight to the file, whereas backtrace_symbols would call
    // malloc, which may fail or hang after a crash inside the heap.
    backtrace_symbols_fd(frames, count, file);
    close(file);
    return true;
}

const char* signal_description(int number) {
    switch (number) {
        case SIGSEGV:
            return "signal SIGSEGV (accès mémoire invalide)";
        case SIGBUS:
            return "signal SIGBUS (erreur de bus)";
        case SIGILL:
            return "signal SIGILL (instruction illégale)";
        case SIGFPE:
            return "signal SIGFPE (erreur arithmétique)";
        default:
            return "signal SIGABRT (arrêt du programme)";
    }
}

void on_fatal_signal(int number, siginfo_t* info, void* context) {
    const int saved_errno = errno;
    std::size_t index = 0;
    while (index + 1 < signal_count && fatal_signals[index] != number) ++index;
    // exchange lets one caller through. A fault of another kind while the report is being written
    // comes back here, finds the flag set and goes straight to the previous handler.
    if (!reported.exchange(true)) {
        Text message;
        message.add(signal_description(number));
        if (number != SIGABRT && info != nullptr) {
            message.add(" à l'adresse ");
            message.add_hex(reinterpret_cast<unsigned long long>(info->si_addr));
        }
        Text path;
        write_report(message.bytes, path);
    }
    // The handler that was there before runs next: called here when it is a
    // function, else put back for the signal raised again on return.
    const struct sigaction& previous = previous_actions[index];
    sigaction(number, &previous, nullptr);
    errno = saved_errno;
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(number, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(number);
    } else {
        // The signal is blocked while its handler runs, so raise leaves it pending and the
        // restored action takes it on return.
        raise(number);
    }
}

void on_terminate() {
    std::string message = "exception non rattrapée";
    if (std::exception_ptr current = std::current_exception()) {
        try {
            // Rethrowing gives access to what(); an exception not derived from std::exception adds
            // nothing to the message.
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            message += " : ";
            message += error.what();
        } catch (...) {
        }
    }
    // This sets reported, so the SIGABRT of the abort below adds no second report.
    write_crash_report(message);
    if (previous_terminate != nullptr) previous_terminate();
    std::abort();
}

}  // namespace crash_hook_detail

void install_crash_hook(std::string_view first_line) {
    using namespace crash_hook_detail;
    // The parameter hides the atomic of the same name, hence the qualified name.
    crash_hook_detail::first_line.store(kept_copy(first_line));
    // The first backtrace loads the unwinder, which a signal handler must not do.
    void* frame = nullptr;
    backtrace(&frame, 1);
    // A report of a stack overflow needs a stack of its own.
    stack_t stack{};
    stack.ss_sp = alternate_stack;
    stack.ss_size = sizeof alternate_stack;
    sigaltstack(&stack, nullptr);
    for (std::size_t i = 0; i < signal_count; ++i) {
        struct sigaction action {};
        action.sa_sigaction = on_fatal_signal;
        // SA_ONSTACK takes effect on a thread that has an alternate stack; sigaltstack above
        // registered one for the calling thread.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(fatal_signals[i], &action, &previous_actions[i]);
    }
    previous_terminate = std::set_terminate(on_terminate);
}

void set_crash_report_folder(const std::filesystem::path& folder) {
    crash_hook_detail::report_folder.store(crash_hook_detail::kept_copy(folder.native()));
}

std::optional<std::filesystem::path> write_crash_report(std::string_view message) {
    crash_hook_detail::reported.store(true);
    // The view need not end in a null byte, while write_report measures its message with strlen.
    const std::string text(message);
    crash_hook_detail::Text path;
    if (!crash_hook_detail::write_report(text.c_str(), path)) return std::nullopt;
    return std::filesystem::path(path.bytes);
}

std::string crash_thread_name() {
    crash_hook_detail::Text name;
    crash_hook_detail::thread_name_into(name);
    return name.bytes;
}

}  // namespace vq
