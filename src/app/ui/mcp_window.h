#pragma once
// The window "Assistant IA (serveur MCP)": the MCP server switched on and
// off, its port and state, the token shown masked, copied or regenerated
// (after a confirmation), a way out of a busy port, the set-up of AI clients
// and the server's log.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vq {

struct App;

// The question waiting for "Confirmer" or "Annuler".
enum class McpConfirmation : std::uint8_t { RegenerateToken, DisableServer };

// What the window keeps between frames beside the server's state.
struct McpWindowState {
    std::optional<McpConfirmation> pending_confirmation;
    std::size_t selected_client = 0;
};
McpWindowState& mcp_window_state();

// The token as the window shows it: its first six characters, "…", its last four.
std::string masked_token(std::string_view token);

// A client's configuration text as the window shows it: every occurrence of
// the token replaced by "<jeton>", translated. Only the copy holds the token.
std::string shown_client_snippet(std::string_view snippet, std::string_view token);

// The first port from `port` + 1 to `port` + 50 (at most 65535) that `is_free`
// accepts; none when none does.
std::optional<std::uint16_t> find_free_port(std::uint16_t port, const std::function<bool(std::uint16_t)>& is_free);

// Whether a listener can be bound on 127.0.0.1 and the port now (closed at once).
bool loopback_port_free(std::uint16_t port);

// The answers of the window's buttons, apart from drawing.
void confirm_mcp_question(App& app, McpWindowState& state);
void change_mcp_port(App& app);

// The window's content, and the window while `show_assistant_window` is set.
void mcp_window_ui(App& app);
void show_mcp_window(App& app);

}  // namespace vq
