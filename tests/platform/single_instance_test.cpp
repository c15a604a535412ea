#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/single_instance.h"
#include "platform/test_environment.h"
#include "thread_starts_fail.h"

namespace single_instance_test {

using namespace std::chrono_literals;
using vq::test::ScratchFolder;

// The messages a server delivered, waited for with a time limit.
struct Received {
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<std::string> messages;

    vq::MessageServer::Deliver deliver() {
        return [this](std::string bytes) {
            std::lock_guard guard(lock);
            messages.push_back(std::move(bytes));
            arrived.notify_all();
        };
    }
    bool wait_for(std::size_t count, std::chrono::milliseconds limit = 3000ms) {
        std::unique_lock guard(lock);
        return arrived.wait_for(guard, limit, [&] { return messages.size() >= count; });
    }
};

// A child process that takes the lock, says so through a pipe, then waits to be killed.
pid_t child_holding_lock(const std::filesystem::path& folder) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        vq::InstanceClaimResult claim = vq::claim_instance(folder);
        const char answer = claim.claim == vq::InstanceClaim::First ? 'F' : 'N';
        if (write(ready[1], &answer, 1) != 1) _exit(2);
        while (true) pause();
    }
    close(ready[1]);
    char answer = 0;
    const bool told = read(ready[0], &answer, 1) == 1 && answer == 'F';
    close(ready[0]);
    return told ? child : -1;
}

TEST(InstanceLock, OneHolderAtATimeAndReleasedWithIt) {
    ScratchFolder folder("lock");
    EXPECT_FALSE(vq::instance_is_running(folder.path()));
    vq::InstanceClaimResult first = vq::claim_instance(folder.path());
    ASSERT_EQ(first.claim, vq::InstanceClaim::First);
    EXPECT_TRUE(first.lock.held());
    EXPECT_TRUE(vq::instance_is_running(folder.path()));
    EXPECT_EQ(vq::claim_instance(folder.path()).claim, vq::InstanceClaim::AlreadyRunning);
    // The probe never takes the lock.
    EXPECT_TRUE(vq::instance_is_running(folder.path()));

    first.lock.release();
    EXPECT_FALSE(vq::instance_is_running(folder.path()));
    EXPECT_EQ(vq::claim_instance(folder.path()).claim, vq::InstanceClaim::First);
}

TEST(InstanceLock, MissingFolderFails) {
    EXPECT_EQ(vq::claim_instance("/nonexistent/corvalinde/folder").claim, vq::InstanceClaim::Failed);
}

TEST(InstanceLock, AKilledHolderLeavesNoStaleLock) {
    ScratchFolder folder("stale");
    const pid_t holder = child_holding_lock(folder.path());
    ASSERT_GT(holder, 0);
    EXPECT_EQ(vq::claim_instance(folder.path()).claim, vq::InstanceClaim::AlreadyRunning);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_FALSE(vq::instance_is_running(folder.path()));
    EXPECT_EQ(vq::claim_instance(folder.path()).claim, vq::InstanceClaim::First);
}

// A server listening in a scratch folder.
class Served : public ::testing::Test {
protected:
    void SetUp() override {
        server = vq::MessageServer::start(socket, received.deliver());
        ASSERT_NE(server, nullptr);
    }
    ScratchFolder folder{"server"};
    const std::filesystem::path socket = vq::instance_socket_path(folder.path());
    Received received;
    std::unique_ptr<vq::MessageServer> server;
};

TEST_F(Served, EachMessageArrivesWholeInOrderAndTheSocketGoesWithTheServer) {
    struct stat status {};
    ASSERT_EQ(stat(socket.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    EXPECT_TRUE(vq::send_instance_message(socket, R"(["/a"])"));
    EXPECT_TRUE(vq::send_instance_message(socket, ""));
    EXPECT_TRUE(vq::send_instance_message(socket, R"(["/b","/c"])"));
    ASSERT_TRUE(received.wait_for(3));
    EXPECT_EQ(received.messages, (std::vector<std::string>{R"(["/a"])", "", R"(["/b","/c"])"}));

    server.reset();
    EXPECT_FALSE(std::filesystem::exists(socket));
    EXPECT_FALSE(vq::send_instance_message(socket, "[]"));
}

TEST_F(Served, AMessageIsReadOnlyUpToItsLimit) {
    const std::string large(70000, 'x');
    // The sender may see its end closed before everything is written.
    vq::send_instance_message(socket, large);
    ASSERT_TRUE(received.wait_for(1));
    EXPECT_EQ(received.messages.front().size(), 65536u);
}

// Connections that another program of the user opens and leaves idle hold
// the server, each up to its read time limit, and fill its queue: a later
// launch gives up within a time of its own rather than wait for them all.
TEST(MessageServer, ASenderGivesUpOnAQueueThatStaysFull) {
    ScratchFolder folder("full");
    const std::filesystem::path socket = vq::instance_socket_path(folder.path());
    Received received;
    vq::MessageServer::Options options;
    options.read_timeout = 60s;
    auto server = vq::MessageServer::start(socket, received.deliver(), options);
    ASSERT_NE(server, nullptr);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socket.c_str());
    std::vector<int> idle;
    const auto fill = [&] {
        for (int i = 0; i < 100; ++i) {
            const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                close(connection);
                return true;
            }
            idle.push_back(connection);
        }
        return false;
    };
    ASSERT_TRUE(fill()) << "the queue never filled";
    // The server takes the first one to read meanwhile: its place is filled again.
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(fill());

    // In a child, so that a sender that waits for ever fails the test
    // instead of holding it.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) _exit(vq::send_instance_message(socket, R"(["/a"])") ? 1 : 0);
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() - start < 10s) {
        std::this_thread::sleep_for(20ms);
    }
    const bool ended = done == child;
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    EXPECT_TRUE(ended) << "the sender still waited after 10 s";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    for (const int connection : idle) close(connection);
}

TEST(MessageServer, ReplacesASocketLeftByAKilledInstance) {
    ScratchFolder folder("leftover");
    const std::filesystem::path socket = vq::instance_socket_path(folder.path());
    // A bound socket whose process is gone: nothing listens on it any more.
    const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socket.c_str());
    ASSERT_EQ(bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(left);
    EXPECT_FALSE(vq::send_instance_message(socket, "[]"));

    Received received;
    auto server = vq::MessageServer::start(socket, received.deliver());
    ASSERT_NE(server, nullptr);
    EXPECT_TRUE(vq::send_instance_message(socket, "[]"));
    EXPECT_TRUE(received.wait_for(1));
}

TEST(MessageServer, WorksInAFolderWhosePathIsTooLongForASocketAddress) {
    ScratchFolder scratch("long");
    const std::filesystem::path folder = scratch.path() / std::string(120, 'd');
    std::filesystem::create_directories(folder);
    const std::filesystem::path socket = vq::instance_socket_path(folder);
    ASSERT_GT(socket.native().size(), sizeof(sockaddr_un::sun_path));
    Received received;
    auto server = vq::MessageServer::start(socket, received.deliver());
    ASSERT_NE(server, nullptr);
    EXPECT_TRUE(std::filesystem::exists(socket));
    EXPECT_TRUE(vq::send_instance_message(socket, R"(["/x"])"));
    ASSERT_TRUE(received.wait_for(1));
    EXPECT_EQ(received.messages.front(), R"(["/x"])");
}

// The system has no thread left for the server: it is refused as when its
// socket cannot be made, and leaves no socket that nobody answers.
TEST(MessageServer, AServerWithNoThreadIsRefusedAndLeavesNoSocket) {
    ScratchFolder folder("no_thread");
    const std::filesystem::path socket = vq::instance_socket_path(folder.path());
    Received received;
    std::unique_ptr<vq::MessageServer> server;
    {
        const vq::test::ThreadStartsFail no_threads(0);
        EXPECT_NO_THROW(server = vq::MessageServer::start(socket, received.deliver()));
    }
    EXPECT_EQ(server, nullptr);
    EXPECT_FALSE(std::filesystem::exists(socket));
    server = vq::MessageServer::start(socket, received.deliver());
    ASSERT_NE(server, nullptr);
    EXPECT_TRUE(vq::send_instance_message(socket, "[]"));
    EXPECT_TRUE(received.wait_for(1));
}

TEST(PeerCheck, OnlyTheSameUserIsAccepted) {
    struct Case {
        uid_t peer, self;
        bool accepted;
    };
    for (const Case& c : {Case{1000, 1000, true}, Case{0, 1000, false}, Case{1001, 1000, false}, Case{1000, 0, false},
                          Case{0, 0, true}}) {
        EXPECT_EQ(vq::same_user(c.peer, c.self), c.accepted) << c.peer << " to " << c.self;
    }
}

// A child that turns into another user, then connects and writes `bytes`
// with plain socket calls and exits 0 once connected, or
// connects with the program's own sender and exits 0 when the sender refused.
pid_t child_of_other_user(const std::filesystem::path& socket, bool with_own_sender) {
    const pid_t child = fork();
    if (child != 0) return child;
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    if (with_own_sender) _exit(vq::send_instance_message(socket, R"(["/etc/passwd"])") ? 1 : 0);
    const int connection = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socket.c_str());
    if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(4);
    // The server may close the connection before the write: whether the
    // bytes went out or not, they must never be taken as a message.
    const char message[] = R"(["/etc/passwd"])";
    (void)send(connection, message, sizeof message - 1, MSG_NOSIGNAL);
    close(connection);
    _exit(0);
}

TEST_F(Served, AConnectionOfAnotherUserIsClosedUnread) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    // Opened up for the test only: in the application folder (0700) another
    // user cannot even reach the socket.
    chmod(folder.path().c_str(), 0755);
    chmod(socket.c_str(), 0666);

    for (const bool own_sender : {false, true}) {
        const pid_t child = child_of_other_user(socket, own_sender);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        // The raw connection reaches the socket; the program's sender refuses
        // a listener of another user before it writes anything.
        EXPECT_EQ(WEXITSTATUS(status), 0) << (own_sender ? "own sender" : "raw write");
    }
    // The server's own user is still served, and only that message arrives.
    EXPECT_TRUE(vq::send_instance_message(socket, R"(["/mine"])"));
    ASSERT_TRUE(received.wait_for(1));
    std::this_thread::sleep_for(100ms);
    std::lock_guard guard(received.lock);
    EXPECT_EQ(received.messages, std::vector<std::string>{R"(["/mine"])"});
}

}  // namespace single_instance_test
