/*
 * Feeds bytes to run_bridge through real pipes and checks both what the relay receives and what
 * comes out the other end. Most tests go through run, which loads the input, lets the loop reach
 * its end and then collects the output, with answering supplying a relay that gives a fixed
 * outcome and can record the lines it saw. The last two tests build their own pipes, because they
 * need a late writer or an output nobody reads.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bridge/request_loop.h"

namespace request_loop_test {

using vq::bridge::RelayOutcome;

// Runs the loop over `input`; what it wrote. `relay` sees every line relayed.
std::string run(const std::string& input, const vq::bridge::Relay& relay) {
    // Everything happens on one thread, so the input must fit in the pipe's buffer before the loop
    // starts reading, and the answers must fit too, since they are read only after the loop
    // returns. A larger input would block here for good.
    int in[2], out[2];
    EXPECT_EQ(::pipe(in), 0);
    EXPECT_EQ(::pipe(out), 0);
    EXPECT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(in[1]);
    vq::bridge::run_bridge(in[0], out[1], relay);
    ::close(in[0]);
    ::close(out[1]);
    std::string written;
    char bytes[4096];
    // read returns 0, which ends this loop, only because the write end has been closed above; left
    // open, it would wait forever.
    for (ssize_t got; (got = ::read(out[0], bytes, sizeof bytes)) > 0;) written.append(bytes, static_cast<std::size_t>(got));
    ::close(out[0]);
    return written;
}

// Copies each view into a string, as the line may not outlive the call. The vector behind lines
// must outlive the relay.
vq::bridge::Relay answering(RelayOutcome outcome, std::vector<std::string>* lines = nullptr) {
    return [outcome, lines](std::string_view line) {
        if (lines != nullptr) lines->emplace_back(line);
        return outcome;
    };
}

const RelayOutcome down{RelayOutcome::Kind::Failure, "Corvalinde n'est pas lancé : ouvrez Corvalinde, puis relancez la demande."};

// Blank lines, a no-break space included, are skipped. A line loses its final carriage return but
// keeps its trailing space, and the last one counts without a newline. Answers are trimmed at both
// ends, so a blank one leaves an empty line, while Silent writes nothing even with a text.
TEST(BridgeLoop, LinesAreRelayedAsReadAndAnswersWrittenOneToALine) {
    std::vector<std::string> relayed;
    const std::string written =
        run("\n  \t\n \xC2\xA0\n{\"id\":1} \r\n[1,2]\n{\"id\":3}", answering({RelayOutcome::Kind::Forward, " \n{\"r\":1}\r\n "}, &relayed));
    EXPECT_EQ(relayed, (std::vector<std::string>{"{\"id\":1} ", "[1,2]", "{\"id\":3}"}));
    EXPECT_EQ(written, "{\"r\":1}\n{\"r\":1}\n{\"r\":1}\n");
    EXPECT_EQ(run("{\"id\":1}\n", answering({RelayOutcome::Kind::Forward, "  "})), "\n");
    EXPECT_EQ(run("{\"id\":1}\n", answering({RelayOutcome::Kind::Silent, "x"})), "");
}

TEST(BridgeLoop, LinesThatAreNotJsonGetTheParseErrorAndAreNotRelayed) {
    std::vector<std::string> relayed;
    // Well formed, but one level deeper than the 128 accepted.
    const std::string nested_129 = std::string(129, '[') + std::string(129, ']');
    const std::string written =
        run("{\n{} x\n" + std::string(200, '[') + "\n" + nested_129 + "\n", answering(down, &relayed));
    const std::string reply = std::string(vq::bridge::invalid_line_reply) + "\n";
    EXPECT_EQ(written, reply + reply + reply + reply);
    EXPECT_TRUE(relayed.empty());
    // 128 levels are a message of their own, relayed.
    const std::string nested_128 = std::string(128, '[') + std::string(128, ']');
    run(nested_128 + "\n", answering(down, &relayed));
    EXPECT_EQ(relayed, std::vector<std::string>{nested_128});
    EXPECT_EQ(reply, "{\"error\":{\"code\":-32700,\"message\":\"JSON invalide : une requête JSON-RPC par ligne.\"},"
                     "\"id\":null,\"jsonrpc\":\"2.0\"}\n");
}

TEST(BridgeLoop, AFailedDeliveryIsReportedOnlyForAMessageWithAnIdentifier) {
    const auto reply = [](const std::string& id) {
        return R"({"error":{"code":-32000,"message":"Corvalinde n'est pas lancé : ouvrez Corvalinde, puis relancez )"
               R"(la demande."},"id":)" + id + R"(,"jsonrpc":"2.0"})" + "\n";
    };
    struct Case {
        std::string line;
        std::string written;
    };
    // The identifier is written back from its parsed value, so 2.50 returns as 2.5. A null
    // identifier, an array holding a request and a bare string all count as having none.
    const Case cases[] = {
        {R"({"jsonrpc":"2.0","id":7,"method":"ping"})", reply("7")},
        {R"({"id":"a"})", reply("\"a\"")},
        {R"({"id":2.50})", reply("2.5")},
        {R"({"id":1e20})", reply("1e+20")},
        {R"({"jsonrpc":"2.0","method":"notifications/initialized"})", ""},
        {R"({"id":null})", ""},
        {R"([{"id":1}])", ""},
        {R"("text")", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.line + "\n", answering(down)), c.written) << c.line;
}

TEST(BridgeLoop, InputThatIsNotUtf8EndsTheLoopWithoutAnAnswer) {
    std::vector<std::string> relayed;
    const std::string written = run("{\"id\":1}\n{\"id\":\"\xff\"}\n{\"id\":3}\n", answering({RelayOutcome::Kind::Forward, "ok"}, &relayed));
    EXPECT_EQ(written, "ok\n");
    EXPECT_EQ(relayed.size(), 1u);
}

// A client may hand the bridge an input and an output left non-blocking:
// "no data yet" is waited out, not taken for the end of the input.
TEST(BridgeLoop, ANonBlockingInputIsWaitedFor) {
    int in[2], out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    for (const int end : {in[0], out[1]}) ASSERT_EQ(::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK), 0);
    // The delay lets the loop find the pipe empty while its write end is still open, where a
    // non-blocking read fails instead of returning 0.
    std::thread client([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::string line = "{\"id\":1}\n";
        EXPECT_EQ(::write(in[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
        ::close(in[1]);
    });
    vq::bridge::run_bridge(in[0], out[1], answering({RelayOutcome::Kind::Forward, "ok"}));
    client.join();
    ::close(in[0]);
    ::close(out[1]);
    char bytes[16] = {};
    EXPECT_EQ(::read(out[0], bytes, sizeof bytes), 3);
    EXPECT_EQ(std::string(bytes, 3), "ok\n");
    ::close(out[0]);
}

TEST(BridgeLoop, AClosedOutputEndsTheLoop) {
    int in[2], out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    const std::string input = "{\"id\":1}\n{\"id\":2}\n";
    ASSERT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(in[1]);
    ::close(out[0]);
    ::signal(SIGPIPE, SIG_IGN);
    int relayed = 0;
    vq::bridge::run_bridge(in[0], out[1], [&](std::string_view) {
        ++relayed;
        return RelayOutcome{RelayOutcome::Kind::Forward, "x"};
    });
    // The first answer cannot be written, so the second line is never relayed. With SIGPIPE at its
    // default action, that write would kill the test process instead of failing.
    EXPECT_EQ(relayed, 1);
    ::close(in[0]);
    ::close(out[1]);
}

}  // namespace request_loop_test
