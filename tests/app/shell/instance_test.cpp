/*
 * Checks how a later launch hands its file paths to the instance already running: the paths become
 * one JSON array, the array is read back and filtered, and an inbox gathers what arrives until it
 * is taken. The message and inbox tests call these steps directly, while the hand-over tests go
 * through a server and a lock that belong to a scratch folder. A launch that finds neither a
 * server nor a held lock takes the lock and becomes the first instance itself. Files may reach the
 * inbox after the hand-over has begun, so those tests poll it for a bounded time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "app/shell/instance.h"
#include "platform/single_instance.h"
#include "platform/test_environment.h"

namespace instance_test {

using namespace std::chrono_literals;
using vq::test::ScratchFolder;

TEST(InstanceMessage, OneCompactArrayOfStrings) {
    using Paths = std::vector<std::filesystem::path>;
    EXPECT_EQ(vq::instance_message(Paths{}), "[]");
    // The expected text is a raw string, so its backslashes belong to the message as JSON escapes
    // of the inner quotes. The accented letters stay plain UTF-8, and no space follows the comma.
    EXPECT_EQ(vq::instance_message(Paths{"/home/a b/Cuisine \"été\".quorde", "/x"}),
              R"(["/home/a b/Cuisine \"été\".quorde","/x"])");
    // Bytes that are not UTF-8 become U+FFFD: such a path is then not found.
    EXPECT_EQ(vq::instance_message(Paths{std::string("/p\xff.quorde")}), "[\"/p\xEF\xBF\xBD.quorde\"]");
    // Those are the files the later launch tells of.
    EXPECT_EQ(vq::files_lost_in_hand_over(Paths{"/été.quorde", std::string("/p\xff.quorde"), "/x"}),
              std::vector<std::string>{"/p\xEF\xBF\xBD.quorde"});
}

TEST(InstanceMessage, OnlyAbsolutePathsOfExistingFilesAreKept) {
    ScratchFolder folder("message");
    const std::filesystem::path file = folder.path() / "Cuisine.quorde";
    std::ofstream(file) << "{}";
    // The name is put into the JSON texts below without escaping, which holds as long as the
    // scratch path has no quote or backslash.
    const std::string name = file.string();
    using Paths = std::vector<std::filesystem::path>;
    struct Case {
        std::string message;
        Paths kept;
    };
    // The form of a message is judged whole, its files one by one. A relative path, a folder and
    // an absent file are dropped and the valid neighbour stays, but a 3 among the strings empties
    // the result. Duplicates are kept.
    const std::vector<Case> cases = {
        {"[\"" + name + "\"]", {file}},
        {" [ \"" + name + "\" , \"" + name + "\" ] \n", {file, file}},
        {"[\"" + name + "\", \"relative.quorde\", \"" + folder.path().string() + "\", \"/absent.quorde\"]", {file}},
        {"[]", {}},
        {"[] trailing", {}},
        {"[\"" + name + "\", 3]", {}},
        {"{\"files\": [\"" + name + "\"]}", {}},
        {"", {}},
        {"[\"" + name + "\"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(vq::paths_of_instance_message(c.message), c.kept) << c.message;
}

TEST(InstanceInbox, EveryMessageAsksForTheWindowAndAppendsItsFiles) {
    ScratchFolder folder("inbox");
    const std::filesystem::path file = folder.path() / "a.quorde";
    std::ofstream(file) << "{}";
    vq::InstanceInbox inbox;
    inbox.pending_paths = {"/start.quorde"};
    int wakes = 0;
    const auto wake = [&] { ++wakes; };
    // A message that does not parse brings no file, yet it still wakes the window and asks for the
    // front.
    vq::deliver_instance_message(inbox, "not json", wake);
    vq::deliver_instance_message(inbox, "[\"" + file.string() + "\"]", wake);
    EXPECT_EQ(wakes, 2);
    vq::InboxContents taken = vq::take_inbox(inbox);
    EXPECT_TRUE(taken.bring_to_front);
    EXPECT_EQ(taken.paths, (std::vector<std::filesystem::path>{"/start.quorde", file}));
    // Taking empties both the paths and the flag, so one request is not served twice.
    taken = vq::take_inbox(inbox);
    EXPECT_FALSE(taken.bring_to_front);
    EXPECT_TRUE(taken.paths.empty());
}

TEST(HandOver, TwoLaterLaunchesArriveInOrder) {
    ScratchFolder folder("hand-over");
    std::vector<std::filesystem::path> files;
    for (const char* name : {"un.quorde", "deux.quorde", "trois.quorde"}) {
        files.push_back(folder.path() / name);
        std::ofstream(files.back()) << "{}";
    }
    auto inbox = std::make_shared<vq::InstanceInbox>();
    std::atomic<int> wakes = 0;
    auto server = vq::start_instance_server(folder.path(), inbox, [&] { ++wakes; });
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(vq::hand_over_files(folder.path(), std::span(files).subspan(0, 2)).outcome, vq::HandOver::Delivered);
    EXPECT_EQ(vq::hand_over_files(folder.path(), std::span(files).subspan(2)).outcome, vq::HandOver::Delivered);
    // Waits at most 300 times 10 ms, or 3 s, before the count is checked.
    for (int i = 0; i < 300 && wakes < 2; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(wakes, 2);
    EXPECT_EQ(vq::take_inbox(*inbox).paths, files);
}

TEST(HandOver, FailsAfterItsAttemptsWhenTheFirstInstanceServesNot) {
    ScratchFolder folder("nobody");
    // Kept in a variable so that the lock lasts through the hand-over: with a free lock the
    // outcome would be FirstEnded.
    const vq::InstanceClaimResult first = vq::claim_instance(folder.path());
    ASSERT_EQ(first.claim, vq::InstanceClaim::First);
    const auto start = std::chrono::steady_clock::now();
    // Four attempts with a pause of 20 ms after each make at least 80 ms; without the last pause
    // it could be 60.
    const vq::HandOverResult handed = vq::hand_over_files(folder.path(), {}, 4, 20ms);
    EXPECT_EQ(handed.outcome, vq::HandOver::Failed);
    EXPECT_FALSE(handed.lock.held());
    // The pause follows every attempt, the last one too.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 80ms);
}

// A first instance that ends while a later launch tries to reach it (its
// server already stopped, its lock not yet released): the launch takes the
// lock and is the first instance from then on.
TEST(HandOver, TakesTheInstanceWhenTheFirstEndsWithinTheAttempts) {
    ScratchFolder folder("ending");
    vq::InstanceClaimResult first = vq::claim_instance(folder.path());
    ASSERT_EQ(first.claim, vq::InstanceClaim::First);
    std::thread ending([&] {
        std::this_thread::sleep_for(200ms);
        first.lock.release();
    });
    const vq::HandOverResult handed = vq::hand_over_files(folder.path(), {});
    ending.join();
    EXPECT_EQ(handed.outcome, vq::HandOver::FirstEnded);
    EXPECT_TRUE(handed.lock.held());
    // The lock in the result is still alive here, so a new claim is refused even within the same
    // process.
    EXPECT_EQ(vq::claim_instance(folder.path()).claim, vq::InstanceClaim::AlreadyRunning);
}

TEST(HandOver, SucceedsWhenTheFirstInstanceStartsServingWithinTheAttempts) {
    ScratchFolder folder("late");
    auto inbox = std::make_shared<vq::InstanceInbox>();
    std::unique_ptr<vq::MessageServer> server;
    std::thread late([&] {
        std::this_thread::sleep_for(200ms);
        server = vq::start_instance_server(folder.path(), inbox, {});
    });
    // The late first instance holds the lock all along.
    const vq::InstanceClaimResult first = vq::claim_instance(folder.path());
    EXPECT_EQ(vq::hand_over_files(folder.path(), {}).outcome, vq::HandOver::Delivered);
    // Joined before the assertion below, which may leave the test: destroying a thread not yet
    // joined ends the program. The join also makes the server pointer readable here.
    late.join();
    ASSERT_NE(server, nullptr);
    bool front = false;
    for (int i = 0; i < 300 && !front; ++i) {
        {
            // The inner block frees the lock before the pause, so that a delivery is not held up
            // by the poll.
            std::lock_guard guard(inbox->lock);
            front = inbox->bring_to_front;
        }
        if (!front) std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(front);
}

}  // namespace instance_test
