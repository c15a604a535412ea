/*
 * Kills forked children in several ways, then checks from the parent which signal ended each one
 * and which report files it left in a scratch folder. status_of_child installs the hook, sets the
 * folder and runs the crash, all inside the child, so the test process keeps neither. It waits for
 * the child's end before returning, and only then does reports_in read the folder. The last test
 * forks by itself, because it needs a child with no folder set.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "platform/crash_hook.h"
#include "platform/test_environment.h"

namespace crash_hook_test {

using vq::test::ScratchFolder;

// The reports of the folder, read whole.
std::vector<std::string> reports_in(const std::filesystem::path& folder) {
    std::vector<std::string> reports;
    // A folder that was never created gives an empty list, so the caller's count fails instead of
    // the iterator throwing.
    if (!std::filesystem::is_directory(folder)) return reports;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.starts_with("erreur-") && name.ends_with(".txt")) << name;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        reports.push_back(text.str());
    }
    return reports;
}

// Runs `crash` in a child that installed the hook; gives how the child ended.
template <class Crash>
int status_of_child(const std::filesystem::path& folder, Crash crash) {
    const pid_t child = fork();
    if (child == 0) {
        vq::install_crash_hook("Corvalinde 2.4.0-beta.2");
        vq::set_crash_report_folder(folder);
        crash();
        // Reached only when the crash returns; WIFSIGNALED is then false and the test fails. _exit
        // skips the exit handlers that the child inherited from the test process.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// Volatile keeps the store from being dropped, and noinline gives it a stack frame of its own.
[[gnu::noinline]] void write_through_null() {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

TEST(CrashHook, AFaultOnTheMainThreadWritesOneReportThenTheDefaultHandlerEndsTheProcess) {
    ScratchFolder scratch("crash");
    // Nothing in the test creates these nested folders, so a report found there shows that they
    // were made on the way.
    const std::filesystem::path folder = scratch.path() / "journal" / "deep";
    const int status = status_of_child(folder, write_through_null);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const auto reports = reports_in(folder);
    ASSERT_EQ(reports.size(), 1u);
    const std::string& report = reports.front();
    // This header holds four line ends, so the count below, above 6, asks for at least three lines
    // more.
    EXPECT_TRUE(
        report.starts_with("Corvalinde 2.4.0-beta.2\nFil : main\nsignal SIGSEGV (accès mémoire invalide) à "
                           "l'adresse 0x0\n\n"))
        << report;
    // The backtrace follows, one frame a line.
    EXPECT_GT(std::count(report.begin(), report.end(), '\n'), 6);
}

TEST(CrashHook, NamesTheThreadOrSaysItHasNone) {
    struct Case {
        const char* name;  // none: a thread that was never named
        const char* shown;
    };
    // On Linux a new thread inherits its creator's name, so "sans nom" cannot simply come from an
    // empty name.
    for (const Case& c : {Case{"rendu-photo", "rendu-photo"}, Case{nullptr, "sans nom"}}) {
        ScratchFolder folder("thread");
        const int status = status_of_child(folder.path(), [&] {
            std::thread worker([&] {
                if (c.name != nullptr) pthread_setname_np(pthread_self(), c.name);
                abort();
            });
            // abort raises its signal on the worker, which never returns, so this join only keeps
            // the main thread waiting until the process dies.
            worker.join();
        });
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGABRT);
        const auto reports = reports_in(folder.path());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports.front().find(std::string("\nFil : ") + c.shown + "\nsignal SIGABRT"), std::string::npos)
            << reports.front();
    }
}

TEST(CrashHook, AnInternalFailureWritesItsMessageAndTheAbortAfterItNoSecondReport) {
    ScratchFolder folder("panic");
    const int status = status_of_child(folder.path(), [] {
        vq::write_crash_report("invariant rompu : zone 7 sans parent");
        abort();
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto reports = reports_in(folder.path());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports.front().find("Fil : main\ninvariant rompu : zone 7 sans parent\n\n"), std::string::npos);
}

TEST(CrashHook, AnUncaughtExceptionIsReportedWithItsMessage) {
    ScratchFolder folder("exception");
    // Thrown on a thread of its own, out of reach of the test's own handlers.
    const int status = status_of_child(
        folder.path(), [] { std::thread([] { throw std::runtime_error("pièce introuvable"); }).join(); });
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto reports = reports_in(folder.path());
    // An exception that leaves a thread's function calls std::terminate, which aborts by default;
    // the exception and that end must still share one report.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports.front().find("exception non rattrapée : pièce introuvable"), std::string::npos);
}

TEST(CrashHook, WithoutAFolderNothingIsWritten) {
    const pid_t child = fork();
    // Only children set a report folder in these tests, so this fork inherits none. Exit code 0
    // means that no report was given back.
    if (child == 0) _exit(vq::write_crash_report("rien").has_value() ? 1 : 0);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace crash_hook_test
