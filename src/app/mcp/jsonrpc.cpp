/*
 * Turns one parsed JSON-RPC message, or a batch of them, into reply objects.
 * handle_jsonrpc_message checks the envelope first, then the method name selects either a reply
 * built on the spot or call_tool, which passes the work to call_on_interface_thread and converts
 * the outcome back to JSON. Faults of the protocol leave as an "error" object, while most failures
 * of a tool leave as an ordinary result with "isError" set. Nothing is kept here between messages:
 * the hooks and the way to the interface thread come in through ServerShared.
 */
#include "app/mcp/jsonrpc.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/mcp/handover.h"
#include "app/mcp/server.h"
#include "app/shell/version.h"
#include "format/language.h"
#include "i18n/messages.h"
#include "i18n/placeholders.h"

namespace vq::mcp {

namespace jsonrpc_detail {

// A client that asks for one of these gets it back. The order has no effect on the lookup, but
// latest_protocol_version belongs in the list, being the answer to every other request.
constexpr std::array<std::string_view, 3> supported_versions = {"2025-06-18", "2025-03-26", "2024-11-05"};

// Sent as it stands, without translate_message. It spells out tool names and argument values, so
// renaming one of them means changing this text by hand too.
constexpr std::string_view instructions =
    "Corvalinde : logiciel de conception de meubles (dimensions en millimètres, repère X largeur, Y hauteur, Z "
    "profondeur). Méthode : 1) list_materials / list_templates si nécessaire ; 2) create_cabinet avec des "
    "dimensions et une disposition (columns = compartiments côte à côte séparés par des montants, rows = "
    "compartiments empilés séparés par des étagères fixes, mobile_shelves = étagères réglables par compartiment, "
    "front = open/door/double_door/drawers/sliding) ; 3) render_view pour contrôler visuellement ; 4) get_cabinet / "
    "get_cutlist / get_quote pour vérifier pièces et prix ; 5) update_cabinet pour ajuster. Les erreurs de "
    "conception sont renvoyées en français : corriger puis réessayer. Chaque modification est annulable par "
    "l'utilisateur (Ctrl+Z).";

// Answers null for a value that is not an object, so lookups can be chained without a type check
// in between. A key that is present but holds JSON null still gives a pointer, which is how an
// absent "id" is told from a null one. The pointer leads into `object` and lasts no longer than it
// does.
const nlohmann::json* member(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

nlohmann::json success(nlohmann::json id, nlohmann::json result) {
    return {{"id", std::move(id)}, {"jsonrpc", "2.0"}, {"result", std::move(result)}};
}

nlohmann::json initialize_result(const nlohmann::json& message) {
    std::string_view version = latest_protocol_version;
    if (const nlohmann::json* params = member(message, "params")) {
        if (const nlohmann::json* asked = member(*params, "protocolVersion"); asked && asked->is_string()) {
            // Asking for "2024-11-05" answers "2024-11-05"; an unlisted version, a number or no
            // version at all leaves "2025-06-18". The view is taken from the table, not from the
            // message.
            for (const std::string_view supported : supported_versions) {
                if (asked->get_ref<const std::string&>() == supported) version = supported;
            }
        }
    }
    return {{"capabilities", {{"tools", {{"listChanged", false}}}}},
            {"instructions", instructions},
            {"protocolVersion", version},
            {"serverInfo", {{"name", server_name}, {"version", program_version}}}};
}

nlohmann::json tool_call_result(std::vector<nlohmann::json> content, bool is_error) {
    return {{"content", std::move(content)}, {"isError", is_error}};
}

// A result of one text item marked as an error.
nlohmann::json error_result(std::string text) {
    return tool_call_result(tool_contents_to_json({ToolContent::text_item(std::move(text))}), true);
}

// The places of the repeated keys that lie under `prefix`, from there on.
std::vector<JsonPath> repeated_keys_under(std::span<const JsonPath> repeated_keys,
                                          std::span<const std::string> prefix) {
    std::vector<JsonPath> under;
    for (const JsonPath& path : repeated_keys) {
        // The length test comes first because std::equal would otherwise read past the end of a
        // shorter path. It is strict, so only keys inside the prefix count: with {"params",
        // "arguments"}, the path {"params", "arguments", "width"} gives {"width"}, and {"params",
        // "arguments"} itself gives nothing.
        if (path.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin())) {
            under.emplace_back(path.begin() + static_cast<std::ptrdiff_t>(prefix.size()), path.end());
        }
    }
    return under;
}

// The response to a "tools/call".
nlohmann::json call_tool(const nlohmann::json& message, const nlohmann::json& id, ServerShared& shared,
                         std::span<const JsonPath> repeated_keys) {
    const nlohmann::json* params = member(message, "params");
    nlohmann::json arguments = nlohmann::json::object();
    if (params != nullptr) {
        // A copy, since the message is const and the arguments are moved into the call later.
        // Absent arguments stay an empty object.
        if (const nlohmann::json* given = member(*params, "arguments")) arguments = *given;
    }
    // Read before any check so that the refusals below are already in the call's language. The
    // arguments may therefore still be any JSON value here, not just an object.
    const Language language = call_language(arguments);
    const nlohmann::json* name = params != nullptr ? member(*params, "name") : nullptr;
    if (name == nullptr || !name->is_string()) {
        return jsonrpc_error(id, -32602, translate_message("« name » (texte) manquant", language));
    }
    if (!arguments.is_object()) {
        return jsonrpc_error(id, -32602, translate_message("arguments : objet attendu", language));
    }
    // The arguments' tree kept the later of two values for one key: the
    // tools that refuse such a key are told where it was.
    static const std::string arguments_place[] = {"params", "arguments"};
    if (const std::vector<JsonPath> repeated = repeated_keys_under(repeated_keys, arguments_place);
        !repeated.empty() && shared.hooks.repeated_keys_refusal) {
        // No refusal means that this tool accepts the repeated keys, and the call goes on. A
        // refusal is a tool result, not a protocol error.
        if (std::optional<std::string> refusal =
                shared.hooks.repeated_keys_refusal(name->get_ref<const std::string&>(), repeated)) {
            return success(id, error_result(translate_message(*refusal, language)));
        }
    }
    // `arguments` is moved from here on; `name` points into the message and is not affected.
    CallOutcome outcome = call_on_interface_thread(shared, name->get<std::string>(), std::move(arguments));
    switch (outcome.kind) {
        case CallOutcome::Kind::ServerStopped:
            return jsonrpc_error(id, -32603, translate_message("serveur arrêté", language));
        case CallOutcome::Kind::NoResponse:
            return success(id, error_result(translate_message(
                                   "L'application ne répond pas (fenêtre bloquée ou fermée).", language)));
        // Only this kind goes on to the code below, which reads outcome.result.
        case CallOutcome::Kind::Result:
            break;
    }
    ToolResult& result = outcome.result;
    if (result.kind == ToolResult::Kind::Success) {
        return success(id, tool_call_result(tool_contents_to_json(result.contents), false));
    }
    std::string& text = result.failure;
    // A tool reports bad parameters by starting its failure text with the marker, which makes it a
    // -32602 error. Other failures become a result with "isError" true.
    if (text.starts_with(invalid_params_marker)) {
        return jsonrpc_error(id, -32602, std::string(failure_message_text(text)));
    }
    return success(id, error_result(std::move(text)));
}

}  // namespace jsonrpc_detail

std::string_view server_instructions() { return jsonrpc_detail::instructions; }

nlohmann::json jsonrpc_error(nlohmann::json id, std::int32_t code, std::string message) {
    return {{"error", {{"code", code}, {"message", std::move(message)}}}, {"id", std::move(id)}, {"jsonrpc", "2.0"}};
}

nlohmann::json invalid_request_reply(nlohmann::json id, std::string_view detail) {
    // The detail is filled in before the lookup, so translate_message is given the complete
    // sentence, such as "requête invalide : objet JSON-RPC attendu".
    return jsonrpc_error(std::move(id), -32600,
                         translate_message(fill_placeholders("requête invalide : {}", {detail}), current_language()));
}

std::vector<nlohmann::json> tool_contents_to_json(const std::vector<ToolContent>& contents) {
    std::vector<nlohmann::json> objects;
    objects.reserve(contents.size());
    for (const ToolContent& item : contents) {
        // An image carries its data in `text`. Every other kind is written as text, so a new kind
        // needs its own branch here.
        if (item.kind == ToolContent::Kind::Image) {
            objects.push_back({{"data", item.text}, {"mimeType", item.mime_type}, {"type", "image"}});
        } else {
            objects.push_back({{"text", item.text}, {"type", "text"}});
        }
    }
    return objects;
}

std::optional<nlohmann::json> handle_jsonrpc_message(const nlohmann::json& message, ServerShared& shared,
                                                     std::span<const JsonPath> repeated_keys) {
    using namespace jsonrpc_detail;
    if (!message.is_object()) return invalid_request_reply(nullptr, "objet JSON-RPC attendu");

    const nlohmann::json* id = member(message, "id");
    // An absent id counts as valid because it marks a notification. Booleans, arrays and objects
    // do not.
    const bool id_valid = id == nullptr || id->is_null() || id->is_number() || id->is_string();
    // The id that the envelope errors below can quote: 7 for "id": 7, but null for "id": [1] or no
    // id.
    const nlohmann::json error_id = id != nullptr && id_valid ? *id : nlohmann::json(nullptr);

    const nlohmann::json* version = member(message, "jsonrpc");
    if (version == nullptr || !version->is_string() || version->get_ref<const std::string&>() != "2.0") {
        return invalid_request_reply(error_id, "« jsonrpc » doit valoir « 2.0 »");
    }
    const nlohmann::json* method = member(message, "method");
    if (method == nullptr || !method->is_string()) {
        return invalid_request_reply(error_id, "« method » (texte) manquant");
    }
    if (!id_valid) return invalid_request_reply(nullptr, "« id » : texte, nombre ou null");
    // Placed after the envelope checks, so a malformed message without an id still gets an error
    // with a null id, and before the dispatch, so a notification never reaches a method.
    if (id == nullptr) return std::nullopt;

    const std::string& name = method->get_ref<const std::string&>();
    if (name == "ping") return success(*id, nlohmann::json::object());
    if (name == "initialize") return success(*id, initialize_result(message));
    if (name == "tools/list") {
        // Without the hook the list is empty rather than an error.
        nlohmann::json tools = shared.hooks.tools_list ? shared.hooks.tools_list() : nlohmann::json::array();
        return success(*id, {{"tools", std::move(tools)}});
    }
    if (name == "tools/call") return call_tool(message, *id, shared, repeated_keys);
    return jsonrpc_error(*id, -32601,
                         translate_message(fill_placeholders("méthode inconnue : {}", {std::string_view(name)}),
                                           current_language()));
}

std::vector<nlohmann::json> collect_batch_replies(std::span<const nlohmann::json> messages, ServerShared& shared,
                                                  std::span<const JsonPath> repeated_keys) {
    std::vector<nlohmann::json> replies;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        // Paths in a batch begin with the element's index as decimal text. For messages[1], {"1",
        // "params", "arguments", "width"} becomes {"params", "arguments", "width"}, the form a
        // single message has.
        const std::string place[] = {std::to_string(i)};
        const std::vector<JsonPath> own = jsonrpc_detail::repeated_keys_under(repeated_keys, place);
        // Elements are handled one after another, and a faulty one adds its own error without
        // stopping the rest. A batch of notifications alone gives an empty vector.
        if (auto reply = handle_jsonrpc_message(messages[i], shared, own)) replies.push_back(std::move(*reply));
    }
    return replies;
}

}  // namespace vq::mcp
