/*
 * Sends hand-written HTTP text over real loopback sockets to a server built for each test, then
 * compares the status, body and headers that come back. The fixture can complete a request head
 * with its length and body; where closing or silence matters, a test drives a socket of its own.
 * The two tests on slots fill the server with silent connections and must end before it gives up
 * on them. The HeaderLines tests need no server and call the parsing and comparing functions
 * directly.
 */
#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/mcp/http_connection.h"
#include "app/mcp/mcp_test_support.h"
#include "platform/tcp_sockets.h"

namespace http_connection_test {

using nlohmann::json;
using vq::test::HttpAnswer;
using vq::test::parse_answer;

const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";

class Http : public ::testing::Test {
protected:
    std::string host() const { return "127.0.0.1:" + std::to_string(endpoint.port); }
    HttpAnswer send(const std::string& request) const { return parse_answer(vq::test::raw_exchange(endpoint.port, request)); }
    // A request with the given head lines (the request line first) and body.
    HttpAnswer request(const std::string& head, const std::string& body = ping) const {
        // `head` must not end with a line break: it is added here, as is the blank line that
        // closes the headers.
        return send(head + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    }
    std::string bearer() const { return "Authorization: Bearer " + endpoint.token; }
    // Declared before `endpoint`: members are built in order, and the endpoint's tools are given
    // this counter, which must also outlive them.
    std::atomic<int> calls{0};
    vq::test::TestEndpoint endpoint{vq::test::fake_tools(calls)};
};

TEST_F(Http, RequestsAreCheckedInTheirFixedOrder) {
    const std::string post = "POST /mcp HTTP/1.1\r\n";
    const std::string good = "Host: " + host() + "\r\n" + bearer();
    const std::string port = std::to_string(endpoint.port);
    struct Case {
        std::string head;
        int status;
        std::string body;  // empty: not compared
    };
    // POST /other has two faults, a wrong path and no token, and gets 401 rather than 404: the
    // token is looked at before the path. Host must match in port and letter case, an Origin of
    // null is refused even with a good Host, and the scheme must be written Bearer; spaces around
    // the token and a query after /mcp do no harm. DELETE is answered 200 with an empty object,
    // not 405.
    const Case cases[] = {
        {post + good, 200, R"({"id":1,"jsonrpc":"2.0","result":{}})"},
        {post + "Host: localhost:" + port + "\r\nAuthorization: Bearer   " + endpoint.token + "  ", 200, ""},
        {"POST /mcp?session=1 HTTP/1.1\r\n" + good, 200, ""},
        {post + good + "\r\nOrigin: null", 403, R"({"error":"hôte ou origine refusés"})"},
        {post + "Host: 127.0.0.1\r\n" + bearer(), 403, R"({"error":"hôte ou origine refusés"})"},
        {post + "Host: LOCALHOST:" + port + "\r\n" + bearer(), 403, ""},
        {post + "Host: [::1]:" + port + "\r\n" + bearer(), 403, ""},
        {post + bearer(), 403, ""},
        {post + "Host: " + host() + "\r\nAuthorization: bearer " + endpoint.token, 401,
         R"({"error":"jeton manquant ou invalide"})"},
        {post + "Host: " + host() + "\r\nAuthorization: Bearer " + endpoint.token + "b", 401, ""},
        {"POST /other HTTP/1.1\r\nHost: " + host(), 401, ""},
        {"POST /mcp/ HTTP/1.1\r\n" + good, 404, R"({"error":"utiliser /mcp"})"},
        {"POST /MCP HTTP/1.1\r\n" + good, 404, ""},
        {"GET /mcp HTTP/1.1\r\n" + good, 405, R"({"error":"POST requis"})"},
        {"post /mcp HTTP/1.1\r\n" + good, 405, ""},
        {"DELETE /mcp HTTP/1.1\r\n" + good, 200, "{}"},
    };
    for (const Case& c : cases) {
        const HttpAnswer answer = request(c.head);
        EXPECT_EQ(answer.status, c.status) << c.head;
        if (!c.body.empty()) {
            EXPECT_EQ(answer.body, c.body) << c.head;
        }
        EXPECT_EQ(answer.headers.at("Content-Type"), "application/json");
        EXPECT_EQ(answer.headers.at("Content-Length"), std::to_string(answer.body.size()));
        EXPECT_EQ(answer.headers.at("Cache-Control"), "no-store");
        EXPECT_EQ(answer.headers.at("Connection"), "close");
        EXPECT_EQ(answer.headers.count("WWW-Authenticate"), c.status == 401 ? 1u : 0u);
        EXPECT_EQ(answer.headers.count("Allow"), c.status == 405 ? 1u : 0u);
    }
    EXPECT_EQ(request(post + "Host: " + host() + "\r\nAuthorization: bearer t").headers.at("WWW-Authenticate"),
              "Bearer");
    EXPECT_EQ(request("GET /mcp HTTP/1.1\r\n" + good).headers.at("Allow"), "POST");
}

TEST_F(Http, BodiesAreReadByTheirDeclaredLengthWithinTheLimits) {
    // Ends with a line break, so each request below appends its Content-Length line directly.
    const std::string head = "POST /mcp HTTP/1.1\r\nHost: " + host() + "\r\n" + bearer() + "\r\n";
    // Chunked bodies are refused before the token is looked at.
    HttpAnswer answer = send("POST /mcp HTTP/1.1\r\nTRANSFER-encoding: chunked\r\n\r\n0\r\n\r\n");
    EXPECT_EQ(answer.status, 501);
    EXPECT_EQ(answer.body, R"({"error":"encodage par blocs non pris en charge"})");
    EXPECT_EQ(answer.status_line, "HTTP/1.1 501 Error");

    // One byte over 1 MiB, and no body follows: the refusal must come from the declared length
    // alone.
    answer = send(head + "Content-Length: 1048577\r\n\r\n");
    EXPECT_EQ(answer.status, 413);
    EXPECT_EQ(answer.body, R"({"error":"corps trop grand"})");

    // Exactly 1 MiB is read: a ping padded with a long string.
    std::string padded = R"({"jsonrpc":"2.0","id":2,"method":"ping","pad":")";
    // The text so far is 47 bytes and the closing quote and brace take 2, so 1048576 - 47 - 2 =
    // 1048527 letters reach the limit exactly.
    padded += std::string(1048576 - padded.size() - 2, 'x') + "\"}";
    ASSERT_EQ(padded.size(), 1048576u);
    EXPECT_EQ(send(head + "Content-Length: 1048576\r\n\r\n" + padded).body, R"({"id":2,"jsonrpc":"2.0","result":{}})");

    // "+12" is 12; bytes past the declared length are ignored.
    const std::string short_ping = R"({"jsonrpc":"2.0","id":3,"method":"ping"})";
    // The ping is 40 bytes, declared as +40; if "garbage" were read as well, the body would no
    // longer be valid JSON.
    EXPECT_EQ(send(head + "Content-Length: +" + std::to_string(short_ping.size()) + "\r\n\r\n" + short_ping + "garbage").body,
              R"({"id":3,"jsonrpc":"2.0","result":{}})");

    // An unreadable length counts as 0: an empty body, which is not JSON.
    answer = send(head + "Content-Length: abc\r\n\r\n" + ping);
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.body, R"({"error":{"code":-32700,"message":"JSON invalide"},"id":null,"jsonrpc":"2.0"})");

    // An empty batch is readable JSON, so its fault comes inside a 200, unlike the 400 for the
    // unparsable body above.
    answer = send(head + "Content-Length: 2\r\n\r\n[]");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, R"({"error":{"code":-32600,"message":"requête invalide : lot vide"},"id":null,"jsonrpc":"2.0"})");
}

TEST_F(Http, HeadersPastSixteenKibibytesWithoutABlankLineAreRefused) {
    const std::string start = "POST /mcp HTTP/1.1\r\nHost: " + host() + "\r\n" + bearer() + "\r\n";
    // With the 10 bytes of the label, start and filler make 16410 bytes whatever the length of
    // port and token, 26 past 16384. `start` must not exceed 16400 bytes, or the subtraction wraps
    // around.
    const std::string filler = "X-Filler: " + std::string(16400 - start.size(), 'f');
    HttpAnswer answer = send(start + filler + "\r\nX-More: " + std::string(4000, 'g'));
    EXPECT_EQ(answer.status, 431);
    EXPECT_EQ(answer.body, R"({"error":"en-têtes trop longs"})");
    // A blank line in the read that crosses the limit still ends the headers.
    answer = send(start + filler + "\r\nContent-Length: " + std::to_string(ping.size()) + "\r\n\r\n" + ping);
    EXPECT_EQ(answer.status, 200);
}

TEST_F(Http, APeerThatClosesEarlyOrStaysSilentGetsItsAnswer) {
    const std::string head = "POST /mcp HTTP/1.1\r\nHost: " + host() + "\r\n" + bearer() + "\r\nContent-Length: 100\r\n\r\n";
    int socket = vq::test::connect_to(endpoint.port);
    // Announces 100 bytes and sends 11. Shutting down only the sending side ends the request while
    // the answer can still be read.
    vq::test::send_text(socket, head + R"({"jsonrpc":)");
    ::shutdown(socket, SHUT_WR);
    EXPECT_EQ(parse_answer(vq::test::read_to_end(socket)).body, R"({"error":"corps incomplet"})");
    ::close(socket);

    socket = vq::test::connect_to(endpoint.port);
    vq::test::send_text(socket, "POST /mcp HTTP/1.1\r\nHost: ");
    ::shutdown(socket, SHUT_WR);
    const HttpAnswer closed = parse_answer(vq::test::read_to_end(socket));
    EXPECT_EQ(closed.status, 400);
    EXPECT_EQ(closed.body, R"({"error":"connexion fermée"})");
    ::close(socket);

    socket = vq::test::connect_to(endpoint.port);
    const auto start = std::chrono::steady_clock::now();
    const HttpAnswer silent = parse_answer(vq::test::read_to_end(socket));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(socket);
    EXPECT_EQ(silent.status, 408);
    EXPECT_EQ(silent.body, R"({"error":"délai dépassé"})");
    // The clock starts once the connection is made, so the time measured can fall slightly short
    // of the server's own wait.
    EXPECT_GE(waited, 4.9);
    EXPECT_LT(waited, 8.0);
}

// Whether the server closed `socket` without a byte of response, within a second.
bool closed_without_answer(int socket) {
    pollfd waiting{socket, POLLIN, 0};
    // poll returns 1 for data and for a close alike, and 0 when the second runs out with the
    // connection still open.
    if (::poll(&waiting, 1, 1000) != 1) return false;
    char byte = 0;
    // 0 is an orderly end and -1 a reset; a byte read means that the server did answer.
    return ::recv(socket, &byte, 1, MSG_DONTWAIT) <= 0;
}

TEST_F(Http, TheSeventeenthIdleConnectionIsClosedAndASlotFreesOnItsEnd) {
    std::vector<int> idle;
    for (int i = 0; i < 16; ++i) idle.push_back(vq::test::connect_to(endpoint.port));
    // Each idle connection holds its slot while its thread waits for the request.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Connecting can succeed with all slots taken, as the system completes the handshake by
    // itself; the refusal shows only as a close afterwards.
    const int seventeenth = vq::test::connect_to(endpoint.port);
    ASSERT_GE(seventeenth, 0);
    EXPECT_TRUE(closed_without_answer(seventeenth));
    ::close(seventeenth);

    // One of the sixteen ends: its slot serves a new connection.
    ::shutdown(idle.back(), SHUT_WR);
    EXPECT_EQ(parse_answer(vq::test::read_to_end(idle.back())).status, 400);
    ::close(idle.back());
    idle.pop_back();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Fifteen idle connections remain, so this exchange needs the sixteenth slot, the one just
    // given back.
    EXPECT_EQ(parse_answer(endpoint.post(ping)).status, 200);
    for (const int socket : idle) ::close(socket);
}

TEST_F(Http, AConnectionsSlotIsFreeOnceItsPeerSeesItClosed) {
    // Fifteen connections hold their slots; the sixteenth slot passes from
    // each finished exchange to the next one, which starts the moment the
    // peer reads the end of the answer.
    std::vector<int> idle;
    for (int i = 0; i < 15; ++i) idle.push_back(vq::test::connect_to(endpoint.port));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int refused = 0;
    int rounds = 0;
    // The 300 ms and these 3 s stay below the 4.9 s for which the test above shows a silent
    // connection lasts. In a longer run the idle ones would time out and free their slots, and a
    // slot released late would go unnoticed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (; std::chrono::steady_clock::now() < end; ++rounds) {
        // No pause between exchanges: a slot released after the peer sees the close is missed only
        // by a connection that follows at once.
        if (parse_answer(endpoint.post(ping)).status != 200) ++refused;
    }
    for (const int socket : idle) ::close(socket);
    EXPECT_EQ(refused, 0) << "of " << rounds << " exchanges";
}

TEST_F(Http, TheListenerIsOnTheLoopbackAddressAlone) {
    bool listening = false;
    for (const vq::TcpSocketEntry& entry : vq::read_tcp_sockets()) {
        // Connections accepted by the server share its local port, so the state is needed to pick
        // out the listener.
        if (entry.local_port != endpoint.port || entry.state != vq::tcp_state_listen) continue;
        listening = true;
        EXPECT_FALSE(entry.ipv6);
        EXPECT_EQ((std::vector<int>{entry.local_address[0], entry.local_address[1], entry.local_address[2],
                                    entry.local_address[3]}),
                  (std::vector<int>{127, 0, 0, 1}));
    }
    // Without this check, a table with no matching entry would pass, the loop having compared
    // nothing.
    EXPECT_TRUE(listening);
    EXPECT_EQ(vq::test::connect_to(endpoint.port, "127.0.0.2"), -1);
}

TEST_F(Http, ADeeplyNestedBodyIsRefusedAndTheServerGoesOn) {
    // 921600 bytes are under the 1 MiB limit, so the body passes the length check and its nesting
    // reaches the JSON parser.
    const std::string nested(900 * 1024, '[');
    const HttpAnswer answer = parse_answer(endpoint.post(nested));
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(json::parse(answer.body)["error"]["code"], -32700);
    EXPECT_EQ(parse_answer(endpoint.post(ping)).body, R"({"id":1,"jsonrpc":"2.0","result":{}})");
}

TEST(HeaderLines, NamesAreTrimmedAndLowerCasedAndLinesWithoutAColonSkipped) {
    // Only the first colon separates name from value, so Host keeps its port.
    const std::string_view lines[] = {"Content-Length:  42  ", "no colon here", "Host: 127.0.0.1:38901", ""};
    const vq::mcp::HeaderList headers = vq::mcp::parse_header_lines(lines);
    EXPECT_EQ(headers, (vq::mcp::HeaderList{{"content-length", "42"}, {"host", "127.0.0.1:38901"}}));
}

TEST(HeaderLines, DeclaredLengthsReadDigitsWithAnOptionalPlus) {
    // The whole text must be a number: "1 2" gives 0, not 1. The largest 64-bit value is still
    // read, and one more gives 0 instead of wrapping or being capped.
    const std::pair<std::string_view, std::uint64_t> cases[] = {
        {"12", 12}, {"+12", 12}, {"", 0}, {"-", 0}, {"-3", 0}, {"1 2", 0}, {"abc", 0},
        {"18446744073709551615", 18446744073709551615u}, {"18446744073709551616", 0},
    };
    for (const auto& [text, length] : cases) EXPECT_EQ(vq::mcp::declared_length(text), length) << text;
}

TEST(HeaderLines, TokensCompareWholeAndByLength) {
    EXPECT_TRUE(vq::mcp::same_token("abc", "abc"));
    EXPECT_FALSE(vq::mcp::same_token("abd", "abc"));
    EXPECT_FALSE(vq::mcp::same_token("ab", "abc"));
    // The explicit length keeps the zero byte in the view; a comparison that stopped at that byte
    // would find the two equal.
    EXPECT_FALSE(vq::mcp::same_token(std::string_view("abc\0", 4), "abc"));
    EXPECT_FALSE(vq::mcp::same_token("", "abc"));
}

}  // namespace http_connection_test
