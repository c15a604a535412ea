/*
 * Draws the AI assistant window and runs the actions behind its controls: switching the MCP server
 * on or off, choosing its port, renewing its token, and writing or removing the set-up of each
 * listed assistant. The server's state lives in `app.mcp`, while the window keeps just the
 * selected client and one unanswered question between frames. Disabling the server and renewing
 * the token are two-step: a control stores the question, and `confirm_mcp_question` acts once the
 * user confirms. Settings are saved before the server is started or stopped, so the stored values
 * match what the running server was given.
 */
#include "app/ui/mcp_window.h"

#include <arpa/inet.h>
#include <imgui.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "app/mcp/client_config.h"
#include "app/mcp/mcp_settings.h"
#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "app/tools/tool_list.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/menu_text.h"
#include "app/ui/readable_colors.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/tool_window.h"
#include "app/ui/visual_style.h"
#include "platform/folders.h"

namespace vq {

namespace mcp_window_detail {

const ImVec4 listening_colour{90 / 255.0f, 190 / 255.0f, 110 / 255.0f, 1};
const ImVec4 error_colour{230 / 255.0f, 90 / 255.0f, 90 / 255.0f, 1};
const ImVec4 question_colour{230 / 255.0f, 170 / 255.0f, 70 / 255.0f, 1};

// Every start in this file passes through here: the checkbox, the retry button, a port change and
// a renewed token. The hooks are built again from `app` each time.
void start_server(App& app) { mcp::start_mcp_server(app.mcp, mcp::tool_server_hooks(app)); }

// Wrapped text in the style's weak colour, or in its normal text colour when the style defines no
// weak one. The text goes through "%s" so that a percent sign in it is not read as a format.
void dimmed(const std::string& text) {
    const VisualStyle& style = current_visual_style();
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(style.weak_text.value_or(style.text)));
    ImGui::TextWrapped("%s", text.c_str());
    ImGui::PopStyleColor();
}

void bold(const std::string& text) {
    ImGui::PushFont(ui_font(title_font_family(), 13.5f));
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopFont();
}

// The client list and the selected client's set-up.
void clients_section(App& app, McpWindowState& state, const std::string& bridge, const std::string& endpoint) {
    // 190 points, or as wide as the longest name in the language shown, so
    // that no name is cut.
    std::vector<std::string> labels;
    // All labels are built and measured before the list opens, because the child's width has to be
    // known when it begins. The same strings are then drawn.
    float widest = 0;
    for (std::size_t i = 0; i < mcp::ai_client_count; ++i) {
        const mcp::AiClient client = mcp::ai_client_at(i);
        labels.push_back(std::string(mcp::installed_mark(client)) + menu_text(mcp::ai_client_name(client)));
        widest = std::max(widest, ImGui::CalcTextSize(labels.back().c_str()).x);
    }
    const ImGuiStyle& style = ImGui::GetStyle();
    // Padding on both sides and the scrollbar are added to the longest name. With 8 points of
    // padding and a 14-point scrollbar, a name of 200 gives 200 + 16 + 14 = 230, while one of 150
    // gives 180 and is raised to 190.
    const float list_width = std::max(190.0f, widest + 2 * style.WindowPadding.x + style.ScrollbarSize);
    ImGui::BeginChild("##clients", ImVec2(list_width, 220), true);
    for (std::size_t i = 0; i < mcp::ai_client_count; ++i) {
        const mcp::AiClient client = mcp::ai_client_at(i);
        // ImGui derives an item's identity from its label, so the index keeps two rows with the
        // same text apart.
        ImGui::PushID(static_cast<int>(i));
        const std::string& label = labels[i];
        if (selectable(label.c_str(), state.selected_client == i)) {
            state.selected_client = i;
        }
        item_tooltip(menu_text(mcp::ai_client_hover_text(client)));
        ImGui::PopID();
    }
    ImGui::EndChild();
    ImGui::SameLine();
    ImGui::BeginChild("##client", ImVec2(0, 220), true);
    // Read after the list has handled its clicks, so a newly chosen client is shown in the same
    // frame.
    const mcp::AiClient client = mcp::ai_client_at(state.selected_client);
    bold(menu_text(mcp::ai_client_name(client)));
    ImGui::TextWrapped("%s", menu_text(mcp::ai_client_description(client)).c_str());
    const std::string snippet = mcp::client_snippet(client, bridge, endpoint, app.mcp.token);
    // Without a snippet the panel stops at the description, with no copy or install button. The
    // child is closed here too, since ImGui wants an EndChild for each BeginChild.
    if (snippet.empty()) {
        ImGui::EndChild();
        return;
    }
    // Shown without the token, which the copy alone carries; as many rows as
    // the text has lines, one to nine.
    std::string shown = shown_client_snippet(snippet, app.mcp.token);
    // A final newline ends the last line rather than opening another: "a\nb" has one newline plus
    // one, "a\nb\n" has two plus none, and both count as two lines.
    const std::size_t lines =
        static_cast<std::size_t>(std::ranges::count(shown, '\n')) + (shown.ends_with('\n') ? 0 : 1);
    // Twelve lines give nine rows. The field then scrolls vertically, and `longest` below makes
    // room for that scrollbar.
    const float rows = static_cast<float>(std::clamp<std::size_t>(lines, 1, 9));
    const float height = rows * ImGui::GetTextLineHeight() + 2 * style.FramePadding.y;
    // The field neither wraps nor scrolls sideways by itself: it is as wide
    // as its longest line (a bridge's path runs long), one point more for the
    // cursor, in a strip that scrolls sideways where the column is narrower.
    const float longest =
        ImGui::CalcTextSize(shown.c_str()).x + 2 * style.FramePadding.x + 1 + (lines > 9 ? style.ScrollbarSize : 0.0f);
    const float room = ImGui::GetContentRegionAvail().x;
    // The strip grows by the scrollbar's height only when the text is wider than the room, so that
    // the horizontal bar does not cover the last row.
    ImGui::BeginChild("##extrait_defilant", ImVec2(0, height + (longest > room ? style.ScrollbarSize : 0.0f)), false,
                      ImGuiWindowFlags_HorizontalScrollbar);
    text_field_multiline("##extrait", &shown, ImVec2(std::max(longest, room), height), ImGuiInputTextFlags_ReadOnly);
    ImGui::EndChild();
    if (ImGui::Button(menu_text("Copier").c_str())) {
        // Copies `snippet`, which holds the real token, and not `shown`: the placeholder would be
        // useless in an assistant's configuration.
        ImGui::SetClipboardText(snippet.c_str());
        notify(app, menu_text("Configuration copiée dans le presse-papiers."), NoticeKind::success);
    }
    // Clients without a configuration path get neither the install nor the remove button, leaving
    // the copy as the way to set them up.
    if (const auto path = mcp::client_config_path(client)) {
        ImGui::SameLine();
        // Installed or not, the entry can be written again: "Réinstaller"
        // puts back an entry that names a bridge moved since.
        ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(168 / 255.0f, 98 / 255.0f, 34 / 255.0f, 1));
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 1, 1, 1));
        ImGui::PushFont(ui_font(title_font_family(), 13.5f));
        // The click is kept and handled further down, once the font and both colours are restored
        // and the hover text has been attached to this button.
        const bool install = ImGui::Button(menu_text(mcp::install_action_label(client)).c_str());
        ImGui::PopFont();
        ImGui::PopStyleColor(2);
        item_tooltip(menu_text("Ajoute Corvalinde dans {} (copie de sauvegarde .bak de l'ancien fichier)",
                               {interface_text(path->string())}));
        if (install) {
            const auto installed = mcp::install_client_config(client, bridge);
            notify(app, mcp::install_notice(client, installed), installed ? NoticeKind::success : NoticeKind::failure);
        }
        // Asked after the installation above, so the remove button can appear in the very frame
        // that installed the entry.
        if (mcp::is_client_installed(client)) {
            ImGui::SameLine();
            if (ImGui::Button(menu_text("Retirer").c_str())) {
                const auto removed = mcp::uninstall_client_config(client);
                notify(app, mcp::uninstall_notice(client, removed),
                       removed ? NoticeKind::success : NoticeKind::failure);
            }
        }
    }
    ImGui::EndChild();
}

}  // namespace mcp_window_detail

// Replaces each occurrence of the token by the translated placeholder: with the token "abc",
// "x=abc;y=abc" becomes "x=<jeton>;y=<jeton>" in French.
std::string shown_client_snippet(std::string_view snippet, std::string_view token) {
    std::string shown(snippet);
    // An empty token would match at every position, and the loop below would insert placeholders
    // without end.
    if (token.empty()) return shown;
    const std::string placeholder = menu_text("<jeton>");
    // The search resumes after the inserted placeholder, so its own text is never matched again.
    for (std::size_t at = shown.find(token); at != std::string::npos; at = shown.find(token, at + placeholder.size())) {
        shown.replace(at, token.size(), placeholder);
    }
    return shown;
}

// One state for the whole run, made on first use. The selected client and a waiting question
// therefore survive closing and reopening the window.
McpWindowState& mcp_window_state() {
    static McpWindowState state;
    return state;
}

// Keeps the first six and last four bytes around an ellipsis: "abcdefghijklmnop" gives
// "abcdef…mnop".
std::string masked_token(std::string_view token) {
    const std::string_view head = token.substr(0, std::min<std::size_t>(6, token.size()));
    // Below four bytes, `size() - 4` would wrap around to a huge offset and `substr` would throw,
    // so the whole text is taken.
    const std::string_view tail = token.size() < 4 ? token : token.substr(token.size() - 4);
    return std::string(head) + "…" + std::string(tail);
}

// Tries the 50 ports above `port` in rising order, never `port` itself, and returns the first that
// `is_free` accepts: from 8000 it tries 8001 to 8050. None when all are refused.
std::optional<std::uint16_t> find_free_port(std::uint16_t port, const std::function<bool(std::uint16_t)>& is_free) {
    // Both ends saturate: from the top port the only candidate is that port.
    const unsigned first = std::min(65535u, port + 1u);
    const unsigned last = std::min(65535u, port + 50u);
    // The counter is wider than a port on purpose: a 16-bit one would wrap from 65535 to 0 and
    // never pass `last`.
    for (unsigned candidate = first; candidate <= last; ++candidate) {
        if (is_free(static_cast<std::uint16_t>(candidate))) return static_cast<std::uint16_t>(candidate);
    }
    return std::nullopt;
}

bool loopback_port_free(std::uint16_t port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port and address are stored in network byte order, as the socket interface requires.
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return bound;
}

// Carries out the waiting question, or does nothing when there is none.
void confirm_mcp_question(App& app, McpWindowState& state) {
    if (!state.pending_confirmation) return;
    // Copied before the reset, which destroys the stored value. The question is thus already gone
    // while its action runs.
    const McpConfirmation question = *state.pending_confirmation;
    state.pending_confirmation.reset();
    mcp::McpServerState& server = app.mcp;
    if (question == McpConfirmation::RegenerateToken) {
        server.token = mcp::new_mcp_token();
        mcp::save_mcp_settings(server);
        // Only a running server is restarted, after the new token is in place; a stopped one stays
        // stopped.
        if (server.server) {
            mcp::stop_mcp_server(server);
            mcp_window_detail::start_server(app);
        }
        mcp::push_mcp_log(server, menu_text("Jeton régénéré : reconfigurez les assistants."));
    } else {
        server.enabled = false;
        mcp::save_mcp_settings(server);
        mcp::stop_mcp_server(server);
    }
}

// Moves to the next free port, saves it and starts the server there. When none is found, the port
// and the settings stay as they were and only the error text changes.
void change_mcp_port(App& app) {
    mcp::McpServerState& server = app.mcp;
    if (const auto port = find_free_port(server.port, loopback_port_free)) {
        server.port = *port;
        mcp::save_mcp_settings(server);
        mcp_window_detail::start_server(app);
    } else {
        server.last_error = menu_text("Aucun port libre trouvé : saisissez un port manuellement.");
    }
}

void mcp_window_ui(App& app) {
    using namespace mcp_window_detail;
    McpWindowState& state = mcp_window_state();
    mcp::McpServerState& server = app.mcp;
    const std::string bridge = interface_text(mcp::bridge_program_path().string());
    // Built before the port field is drawn, so a port changed in this frame reaches the client's
    // snippet in the next one.
    const std::string endpoint = "http://127.0.0.1:" + std::to_string(server.port) + "/mcp";

    // Only the first window serves: in any other the server's controls are
    // shown disabled, with the reason below them.
    ImGui::BeginDisabled(server.secondary_window);
    // The checkbox edits a copy. Unticking it only raises the question, so the box shows ticked
    // again in the next frame until the user confirms.
    bool enabled = server.enabled;
    if (ImGui::Checkbox(menu_text("Activer le serveur MCP").c_str(), &enabled)) {
        if (enabled) {
            server.enabled = true;
            mcp::save_mcp_settings(server);
            server.start_failed = false;
            start_server(app);
        } else {
            state.pending_confirmation = McpConfirmation::DisableServer;
        }
    }

    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(menu_text("Port :").c_str());
    ImGui::SameLine();
    // The drag field needs an int, and the 16-bit port is written back only when the value really
    // changed, which avoids saving the settings for nothing.
    int port = server.port;
    // Locked while the server runs: the address shown as listening is made from `server.port` and
    // has to stay the one in use. Nested in the outer disabled block, hence the two EndDisabled
    // below.
    ImGui::BeginDisabled(server.server != nullptr);
    ImGui::SetNextItemWidth(90);
    if (ImGui::DragInt("##port", &port, 1.0f, 1024, 65535, "%d", ImGuiSliderFlags_AlwaysClamp) &&
        port != server.port) {
        server.port = static_cast<std::uint16_t>(std::clamp(port, 1024, 65535));
        mcp::save_mcp_settings(server);
    }
    ImGui::EndDisabled();
    ImGui::EndDisabled();
    ImGui::SameLine();
    if (server.server) {
        ImGui::TextColored(listening_colour, "%s",
                           menu_text("● en écoute sur http://127.0.0.1:{}/mcp", {std::to_string(server.port)}).c_str());
    } else {
        ImGui::TextUnformatted(menu_text("○ arrêté").c_str());
    }

    // An error takes the place of this explanation.
    if (server.secondary_window && server.last_error.empty()) {
        dimmed(menu_text("Une autre fenêtre de Corvalinde est ouverte : elle seule fournit l'assistant IA. Cette "
                         "fenêtre n'a pas de serveur IA."));
    }
    if (!server.last_error.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, error_colour);
        ImGui::TextWrapped("%s", interface_text(server.last_error).c_str());
        ImGui::PopStyleColor();
        // Retrying is offered only for a failed start in the window that may serve; other errors
        // show their text alone.
        if (!server.server && server.start_failed && !server.secondary_window) {
            if (ImGui::Button(menu_text("Réessayer").c_str())) start_server(app);
            ImGui::SameLine();
            if (ImGui::Button(menu_text("Changer de port").c_str())) change_mcp_port(app);
            item_tooltip(menu_text("Prend le premier port libre ; les assistants configurés par adresse doivent être "
                                   "reconfigurés"));
        }
    }
    dimmed(menu_text("Le serveur n'écoute que cet ordinateur (127.0.0.1) et exige le jeton ci-dessous. Un assistant "
                     "connecté peut créer, modifier et supprimer des meubles du projet ouvert (annulable avec Ctrl+Z) "
                     "et écrire des exports et enregistrements dans {}. Ne partagez pas le jeton.",
                     {documents_root().string()}));
    ImGui::Separator();

    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(menu_text("Jeton :").c_str());
    ImGui::SameLine();
    // Rebuilt from the token each frame, so whatever is typed in the field is dropped and never
    // reaches `server.token`.
    std::string shown = masked_token(server.token);
    ImGui::SetNextItemWidth(140);
    text_field("##jeton", &shown);
    ImGui::SameLine();
    if (ImGui::Button(menu_text("Copier le jeton").c_str())) ImGui::SetClipboardText(server.token.c_str());
    ImGui::SameLine();
    ImGui::BeginDisabled(server.secondary_window);
    // There is a single slot for questions: asking this one replaces a waiting question about
    // disabling the server.
    if (ImGui::Button(menu_text("Régénérer").c_str())) state.pending_confirmation = McpConfirmation::RegenerateToken;
    ImGui::EndDisabled();
    item_tooltip(menu_text("Invalide les configurations existantes"));

    if (state.pending_confirmation) {
        const char* question = *state.pending_confirmation == McpConfirmation::DisableServer
                                   ? "Désactiver le serveur ? L'assistant connecté perd l'accès au projet jusqu'à la "
                                     "réactivation."
                                   : "Régénérer le jeton ? Les assistants déjà configurés ne pourront plus se "
                                     "connecter tant que vous ne les aurez pas reconfigurés.";
        ImGui::PushStyleColor(ImGuiCol_Text, question_colour);
        ImGui::TextWrapped("%s", ("⚠ " + menu_text(question)).c_str());
        ImGui::PopStyleColor();
        if (ImGui::Button(menu_text("Confirmer").c_str())) confirm_mcp_question(app, state);
        ImGui::SameLine();
        if (ImGui::Button(menu_text("Annuler").c_str())) state.pending_confirmation.reset();
    }
    ImGui::Separator();

    bold(menu_text("Connecter un assistant IA"));
    dimmed(menu_text("Le protocole MCP est ouvert : tout assistant compatible peut piloter Corvalinde. Choisissez le "
                     "vôtre."));
    clients_section(app, state, bridge, endpoint);
    dimmed(menu_text("L'application doit rester ouverte, avec le serveur activé, pendant que l'assistant travaille."));
    ImGui::Separator();
    bold(menu_text("Journal"));
    ImGui::BeginChild("##journal", ImVec2(0, 160), false);
    // A refused call's line can run long with its reasons: it wraps, read whole.
    for (const std::string& line : server.log) wrapped_within_view(interface_text(line));
    // Follows the newest line only when the view is already at the bottom; a reader who has
    // scrolled up keeps their place.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
}

void show_mcp_window(App& app) {
    if (!app.show_assistant_window) return;
    // A height of 0 lets ImGui fit the content. The size applies only when no earlier one is
    // remembered for this window.
    ImGui::SetNextWindowSize(ImVec2(760, 0), ImGuiCond_FirstUseEver);
    // The part after "###" alone identifies the window to ImGui, so its position and size survive
    // a change of language in the title.
    const ToolWindow window = tool_window(menu_text("Assistant IA (serveur MCP)") + "###assistant_mcp");
    if (begin_tool_window(window, &app.show_assistant_window)) mcp_window_ui(app);
    // Called even when the content was skipped, as ImGui requires an End for each window begun.
    ImGui::End();
}

}  // namespace vq
