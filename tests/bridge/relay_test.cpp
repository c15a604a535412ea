/*
 * Tests the bridge's relay from its configuration file to the text it hands back, using real
 * sockets on the loopback address. A test writes mcp.json into a scratch folder, may take the
 * single-instance lock to look like a running design program, and then calls read_bridge_config or
 * relay_message on that folder. Lock, file and the enabled flag together decide which explanation
 * a failed relay gives. Answers are also fed straight to interpret_answer, without a network, to
 * cover the status codes and malformed text.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "bridge/relay.h"
#include "platform/single_instance.h"
#include "platform/test_environment.h"

namespace relay_test {

using vq::bridge::RelayOutcome;

class Relay : public ::testing::Test {
protected:
    std::filesystem::path folder() const { return scratch.path(); }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read at once.
    void write_config(const std::string& text) const { std::ofstream(folder() / "mcp.json") << text; }
    // An empty string means the configuration was read; otherwise it is the error text.
    std::string config_failure() const {
        const auto config = vq::bridge::read_bridge_config(folder());
        return config ? "" : config.error();
    }
    // Holds the single-instance lock, as a running design program does.
    vq::InstanceLock run_design_program() const {
        vq::InstanceClaimResult claim = vq::claim_instance(folder());
        EXPECT_EQ(claim.claim, vq::InstanceClaim::First);
        return std::move(claim.lock);
    }
    vq::test::ScratchFolder scratch{"relay"};
};

// A listening socket on a free port of 127.0.0.1.
int listen_on_free_port(std::uint16_t& port) {
    // The address keeps port 0, which lets the system choose a free one; getsockname then tells
    // which it was. The caller owns the socket and must close it.
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(socket, 8), 0);
    socklen_t size = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    return socket;
}

// The port was just free and its listener is closed again, so a connection to it is refused.
std::uint16_t unused_port() {
    std::uint16_t port = 0;
    ::close(listen_on_free_port(port));
    return port;
}

// The port is judged before the token, so a file with both wrong reports only the port. Syntax
// errors name the column: in the text ending in "} x" the stray x is character 31. For nesting,
// the outer object counts as one level, so 127 lists make 128 and pass. With 128 lists the last
// bracket is one too many, and it stands at column 30 + 128 = 158.
TEST_F(Relay, TheConfigurationIsCheckedPortFirstThenToken) {
    struct Case {
        std::string text;
        std::string failure;  // empty: read
    };
    const Case cases[] = {
        {R"({"port": 0, "token": ""})", ""},
        {R"({"port": 65535, "token": "t", "enabled": "true"})", ""},
        {R"({"port": 65536, "token": "t"})", "port invalide"},
        {R"({"port": -1, "token": "t"})", "port invalide"},
        {R"({"port": 38901.5, "token": "t"})", "port invalide"},
        {R"({"port": "38901", "token": "t"})", "port invalide"},
        {R"({"token": "t"})", "port invalide"},
        {R"({"port": "x", "token": 5})", "port invalide"},
        {R"({"port": 38901})", "jeton absent"},
        {R"({"port": 38901, "token": 5})", "jeton absent"},
        {R"([38901])", "port invalide"},
        {R"({"port": 38901, "token": "t"} x)", "trailing characters at line 1 column 31"},
        // 128 lists and objects one inside the other are read; a 129th is refused.
        {R"({"port": 0, "token": "", "x": )" + std::string(127, '[') + std::string(127, ']') + "}", ""},
        {R"({"port": 0, "token": "", "x": )" + std::string(128, '[') + std::string(128, ']') + "}",
         "recursion limit exceeded at line 1 column 158"},
    };
    for (const Case& c : cases) {
        write_config(c.text);
        EXPECT_EQ(config_failure(), c.failure) << c.text;
    }
    // The token keeps its blanks, and "true" as a string does not count as enabled, though it does
    // not make the file unreadable either.
    write_config(R"({"port": 38901, "token": " spaced ", "enabled": "true"})");
    const auto config = vq::bridge::read_bridge_config(folder());
    ASSERT_TRUE(config);
    EXPECT_EQ(config->token, " spaced ");
    EXPECT_FALSE(config->enabled);
}

// The same missing file has two explanations: the program is not running while the lock is free,
// and the relay is disabled once the lock is held.
TEST_F(Relay, WithoutItsFileTheTextSaysWhetherTheProgramRuns) {
    EXPECT_EQ(config_failure(), vq::bridge::not_running_text);
    // A device or a folder in the file's place counts as no file.
    for (const bool device : {true, false}) {
        if (device) {
            // A link to /dev/null stands in for a device without needing the rights to create one.
            std::filesystem::create_symlink("/dev/null", folder() / "mcp.json");
        } else {
            std::filesystem::create_directory(folder() / "mcp.json");
        }
        EXPECT_EQ(config_failure(), vq::bridge::not_running_text) << device;
        // Removes the link itself, not its target, and frees the name for the folder of the next
        // round.
        std::filesystem::remove(folder() / "mcp.json");
    }
    const vq::InstanceLock running = run_design_program();
    EXPECT_EQ(config_failure(), vq::bridge::disabled_text);
    // The message is never sent here: the configuration's error text comes back unchanged as the
    // failure.
    EXPECT_EQ(vq::bridge::relay_message("{}", folder()), (RelayOutcome{RelayOutcome::Kind::Failure, std::string(vq::bridge::disabled_text)}));
}

// Nothing listens on the port, so each call fails and only the explanation varies. Without the
// lock the program is not running, even when enabled is true. With the lock, true means it is not
// answering, while false or the number 1 means disabled.
TEST_F(Relay, AConnectionThatCannotBeMadeIsExplainedByTheLockAndEnabled) {
    const std::string port = std::to_string(unused_port());
    // The enabled value is pasted in without quotes, so "1" becomes a JSON number and not a
    // string.
    const auto failure = [&](const std::string& enabled) {
        write_config(R"({"port": )" + port + R"(, "token": "t", "enabled": )" + enabled + "}");
        return vq::bridge::relay_message(R"({"jsonrpc":"2.0","id":1,"method":"ping"})", folder()).text;
    };
    EXPECT_EQ(failure("true"), vq::bridge::not_running_text);
    const vq::InstanceLock running = run_design_program();
    EXPECT_EQ(failure("true"), vq::bridge::not_answering_text);
    EXPECT_EQ(failure("false"), vq::bridge::disabled_text);
    EXPECT_EQ(failure("1"), vq::bridge::disabled_text);
}

TEST_F(Relay, TheRequestCarriesTheLineAsReadAndTheAnswerIsReadToTheEnd) {
    std::uint16_t port = 0;
    const int listener = listen_on_free_port(port);
    // Enabled is false and the request still goes out: the flag only serves to explain a
    // connection that failed.
    write_config(R"({"port": )" + std::to_string(port) + R"(, "token": "secret", "enabled": false})");
    std::string request;
    std::thread server([&] {
        const int connection = ::accept(listener, nullptr, nullptr);
        char bytes[4096];
        // The request may arrive in several pieces, so reading goes on until the header's blank
        // line and the end of the body are both in.
        while (request.find("\r\n\r\n") == std::string::npos || !request.ends_with(" x ")) {
            const ssize_t got = ::recv(connection, bytes, sizeof bytes, 0);
            if (got <= 0) break;
            request.append(bytes, static_cast<std::size_t>(got));
        }
        // The stated length of 1 is deliberately too short for the body: the relay must read until
        // the connection closes. The byte FF is not valid UTF-8 and comes back as U+FFFD, while
        // the blanks around the body are kept.
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n {\"r\":\xff} ";
        ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(connection);
    });
    const RelayOutcome outcome = vq::bridge::relay_message("{\"a\":\"é\"} x ", folder());
    // The server thread writes to request, so it must have finished before the text is compared.
    server.join();
    ::close(listener);
    // Content-Length counts bytes: the object takes 10, because é is two bytes long, and the
    // trailing " x " adds 3, giving 13.
    EXPECT_EQ(request, "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                           "\r\nAuthorization: Bearer secret\r\nContent-Type: application/json\r\nAccept: "
                           "application/json\r\nContent-Length: 13\r\nConnection: close\r\n\r\n{\"a\":\"é\"} x ");
    EXPECT_EQ(outcome, (RelayOutcome{RelayOutcome::Kind::Forward, " {\"r\":\xEF\xBF\xBD} "}));
}

TEST(RelayAnswer, TheStatusDecidesWhatIsWritten) {
    using Kind = RelayOutcome::Kind;
    struct Case {
        std::string answer;
        RelayOutcome outcome;
    };
    // A 400 is forwarded only if its body carries the jsonrpc marker, whereas a 401 means a
    // refused token even with it. A status that cannot be read as a number counts as 0, though
    // "+200" is accepted as 200. Without the blank line that ends the headers, the answer is
    // unreadable whatever its status.
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n{\"id\":1}", {Kind::Forward, "{\"id\":1}"}},
        {"HTTP/1.1 202 Accepted\r\nContent-Length: 0\r\n\r\n", {Kind::Silent, ""}},
        {"HTTP/1.1 400 Bad Request\r\n\r\n{\"error\":{},\"jsonrpc\":\"2.0\"}",
         {Kind::Forward, "{\"error\":{},\"jsonrpc\":\"2.0\"}"}},
        {"HTTP/1.1 400 Bad Request\r\n\r\n{\"error\":\"corps incomplet\"}", {Kind::Failure, "Erreur HTTP 400"}},
        {"HTTP/1.1 401 Unauthorized\r\n\r\n{\"jsonrpc\":1}",
         {Kind::Failure, std::string(vq::bridge::token_refused_text)}},
        {"HTTP/1.1 404 Not Found\r\n\r\n", {Kind::Failure, "Erreur HTTP 404"}},
        {"HTTP/1.1 413 Payload Too Large\r\n\r\n", {Kind::Failure, "Erreur HTTP 413"}},
        {"HTTP/1.1 +200 OK\r\n\r\nx", {Kind::Forward, "x"}},
        {"HTTP/1.1 200\r\nContent-Length: 1\r\n\r\nx", {Kind::Failure, "Erreur HTTP 0"}},
        {"HTTP/1.1 abc OK\r\n\r\n", {Kind::Failure, "Erreur HTTP 0"}},
        {"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n", {Kind::Failure, "réponse illisible"}},
        {"", {Kind::Failure, "réponse illisible"}},
        // One U+FFFD for each malformed sequence: a character cut after its
        // third or second byte, a byte that begins none, a surrogate's lead
        // and its next byte apart.
        {"HTTP/1.1 200 OK\r\n\r\na\xF0\x9F\x98"
         "b\xE2\x82"
         "c\xFF\xFE"
         "d\xED\xA0\x80"
         "é",
         {Kind::Forward, "a\uFFFDb\uFFFDc\uFFFD\uFFFDd\uFFFD\uFFFD\uFFFDé"}},
    };
    for (const Case& c : cases) EXPECT_EQ(vq::bridge::interpret_answer(c.answer), c.outcome) << c.answer;
    // The marker is a plain search for the word with its quotes, so the text around it need not be
    // JSON.
    EXPECT_TRUE(vq::bridge::body_has_jsonrpc_marker(R"(x"jsonrpc"y)"));
    EXPECT_FALSE(vq::bridge::body_has_jsonrpc_marker("jsonrpc"));
}

// A child process under another user id listens on the configured port and counts the bytes it
// receives. The relay must give up with the text for a program that does not answer, having sent
// nothing, neither the token nor the message.
TEST_F(Relay, TheTokenIsNeverSentToAListenerOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a listener as another user";
    // The first pipe brings the child's port to the parent, the second the number of bytes it
    // received.
    int ready[2], received[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(received), 0);
    const pid_t child = ::fork();
    // The group is changed before the user, because a process that has given up root may no longer
    // change its group. The child leaves through _exit so that the test framework's cleanup does
    // not run a second time in the copy.
    if (child == 0) {
        // The other user's program: listens, and reports every byte it gets.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        std::uint16_t port = 0;
        const int listener = listen_on_free_port(port);
        ::write(ready[1], &port, sizeof port);
        const int connection = ::accept(listener, nullptr, nullptr);
        char bytes[4096];
        std::size_t total = 0;
        // The count is complete only when recv returns 0, that is, once the relay has closed its
        // side.
        for (ssize_t got; (got = ::recv(connection, bytes, sizeof bytes, 0)) > 0;) total += static_cast<std::size_t>(got);
        ::write(received[1], &total, sizeof total);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(received[1]);
    std::uint16_t port = 0;
    // The parent has closed its own write ends, so if the child dies early this read returns 0 and
    // the test fails instead of hanging.
    ASSERT_EQ(::read(ready[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
    write_config(R"({"port": )" + std::to_string(port) + R"(, "token": "secret-token", "enabled": true})");
    // With the lock held and enabled true, the failure text must be the same as for a port where
    // nobody listens.
    const vq::InstanceLock running = run_design_program();
    const RelayOutcome outcome = vq::bridge::relay_message(R"({"jsonrpc":"2.0","id":1,"method":"ping"})", folder());
    EXPECT_EQ(outcome, (RelayOutcome{RelayOutcome::Kind::Failure, std::string(vq::bridge::not_answering_text)}));
    // Starts at 99 so that the zero expected below can only have come from the child.
    std::size_t total = 99;
    ASSERT_EQ(::read(received[0], &total, sizeof total), static_cast<ssize_t>(sizeof total));
    EXPECT_EQ(total, 0u);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit code 3 would mean that the child could not change its user or group.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace relay_test
