/*
 * Lists, adds, changes and deletes the project's decor objects, made from built-in models or
 * imported 3-D files. A file is named within the decor folder, or given by a token that
 * `pick_decor_file_tool` issues for the user's choice and that a process-wide registry maps back
 * to its path. `add_decor_tool` brings either kind of source into one `DecorSource`, checks the
 * placement arguments, adds the object, then places it with the function that `update_decor_tool`
 * also uses. The tools that change the project call `break_merge` on the history once the change
 * is complete.
 */
#include "app/tools/decor_tools.h"

#include "decor_import/model_import.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <utility>
#include <vector>

#include "app/session/decor_additions.h"
#include "app/shell/folders.h"
#include "app/state/app.h"
#include "app/tools/edit_steps.h"
#include "app/tools/layout_arguments.h"
#include "app/tools/utf8_text.h"
#include "format/language.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/rejection_messages.h"
#include "i18n/translate.h"
#include "model/project.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "room/decor_builtin.h"
#include "room/decor_mesh.h"
#include "room/decor_objects.h"

namespace vq::mcp {

namespace decor_tools_detail {

using nlohmann::json;

// SipHash-1-3 of the bytes under the key: one compression round per block,
// three finalisation rounds.
std::uint64_t siphash13(std::uint64_t k0, std::uint64_t k1, std::string_view bytes) {
    // The four starting words are the constants that SipHash prescribes, each mixed with one half
    // of the key.
    std::uint64_t v0 = k0 ^ 0x736f6d6570736575ULL;
    std::uint64_t v1 = k1 ^ 0x646f72616e646f6dULL;
    std::uint64_t v2 = k0 ^ 0x6c7967656e657261ULL;
    std::uint64_t v3 = k1 ^ 0x7465646279746573ULL;
    // The mixing step of SipHash. Its order and rotation counts belong to the algorithm; changing
    // one gives another hash.
    auto round = [&] {
        v0 += v1; v1 = std::rotl(v1, 13); v1 ^= v0; v0 = std::rotl(v0, 32);
        v2 += v3; v3 = std::rotl(v3, 16); v3 ^= v2;
        v0 += v3; v3 = std::rotl(v3, 21); v3 ^= v0;
        v2 += v1; v1 = std::rotl(v1, 17); v1 ^= v2; v2 = std::rotl(v2, 32);
    };
    // Length of the whole 8-byte blocks: 21 bytes give 16, and the last 5 go into the final word.
    const std::size_t whole = bytes.size() / 8 * 8;
    for (std::size_t at = 0; at < whole; at += 8) {
        std::uint64_t m = 0;
        // Builds the block in little-endian order whatever the machine's own order, without an
        // unaligned read. The cast to unsigned keeps bytes above 127 from spreading their sign
        // over the upper bits.
        for (int i = 7; i >= 0; --i) m = m << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        v3 ^= m;
        round();
        v0 ^= m;
    }
    // The final word has the length modulo 256 in its top byte and the 0 to 7 leftover bytes
    // below, the first one lowest. It is mixed in even when no byte is left over, so texts that
    // differ only in trailing zero bytes give different words.
    std::uint64_t last = static_cast<std::uint64_t>(bytes.size() & 0xFF) << 56;
    for (std::size_t i = whole; i < bytes.size(); ++i) {
        last |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * (i - whole));
    }
    v3 ^= last;
    round();
    v0 ^= last;
    v2 ^= 0xFF;
    round();
    round();
    round();
    return v0 ^ v1 ^ v2 ^ v3;
}

// Pairs of token and path in the order of choice; `mutex` must be held for any access. Entries are
// added and not removed, so a token can be used again for as long as the process runs.
struct PickedFiles {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::filesystem::path>> files;
};

// A local static is created at first use, and the language makes that creation thread-safe.
PickedFiles& picked_files() {
    static PickedFiles registry;
    return registry;
}

// An optional number argument: absent or null gives none; anything but a
// finite number fails.
std::expected<std::optional<double>, std::string> decor_number_arg(const json& arguments, std::string_view key) {
    auto value = opt_number_arg(arguments, key);
    // The outer test lets an error through, the inner one an absent argument; only a number that
    // is present is judged here.
    if (value && *value && !std::isfinite(**value)) {
        return std::unexpected(fill_placeholders("« {} » doit être un nombre.", {key}));
    }
    return value;
}

// The model's extents along x, y and z: 100 each for a missing model.
std::array<double, 3> model_extents(std::span<const DecorModel> models, std::uint32_t model_id) {
    const auto model = std::ranges::find_if(models, [&](const DecorModel& m) { return m.id == model_id; });
    if (model == models.end() || !model->mesh) return {100, 100, 100};
    // No points means nothing to measure. `apply_decor_placement` then ignores a height request,
    // since it cannot divide by a zero height.
    if (model->mesh->positions.empty()) return {0, 0, 0};
    return decor_mesh_extents(*model->mesh);
}

// Sizes are the model's extents times the scale, along the model's own axes: a model 200 wide at
// scale 2 is 400 wide, and a quarter turn does not swap its width and depth.
json decor_object_reply(std::span<const DecorModel> models, const DecorObject& object) {
    const std::array<double, 3> extents = model_extents(models, object.model);
    return {{"depth", number_or_null(extents[2] * object.scale)},
            {"height", number_or_null(extents[1] * object.scale)},
            {"hidden", object.hidden},
            {"id", object.id},
            {"name", object.name},
            {"rotation_y_deg", number_or_null(object.rotation_y_deg)},
            {"scale", number_or_null(object.scale)},
            {"width", number_or_null(extents[0] * object.scale)},
            {"x", number_or_null(object.position.x)},
            {"y", number_or_null(object.position.y)},
            {"z", number_or_null(object.position.z)}};
}

// The pointer leads into the project's own list, so it must be fetched again after objects are
// added or removed.
DecorObject* decor_object(Project& project, std::uint32_t id) {
    const auto found = std::ranges::find_if(project.decor, [&](const DecorObject& o) { return o.id == id; });
    return found == project.decor.end() ? nullptr : &*found;
}

// The placement arguments of a call, each number checked: place, turn,
// height, scale, name, hidden flag; absent ones are none.
struct DecorPlacement {
    std::optional<double> x, y, z, rotation, height, scale;
    std::optional<std::string> name;
    std::optional<bool> hidden;
};

std::expected<DecorPlacement, std::string> read_decor_placement(const json& arguments) {
    // Only reads the arguments and leaves the project alone, so callers can refuse a call before
    // changing anything.
    DecorPlacement placement;
    // Pairs each key with its destination, so one loop gives all six numbers the same check. The
    // order decides which error is reported first.
    const std::pair<const char*, std::optional<double>*> numbers[] = {
        {"x", &placement.x},           {"y", &placement.y},
        {"z", &placement.z},           {"rotation_y_deg", &placement.rotation},
        {"height", &placement.height}, {"scale", &placement.scale}};
    for (const auto& [key, field] : numbers) {
        auto value = decor_number_arg(arguments, key);
        if (!value) return std::unexpected(value.error());
        *field = *value;
    }
    // A name or hidden flag of the wrong type counts as absent, whereas a bad number is refused.
    if (const json* name = member_of(arguments, "name"); name && name->is_string())
        placement.name = name->get<std::string>();
    if (const json* hidden = member_of(arguments, "hidden"); hidden && hidden->is_boolean()) {
        placement.hidden = hidden->get<bool>();
    }
    return placement;
}

// Places, sizes, turns, names or hides one object.
std::optional<std::string> apply_decor_placement(App& app, std::uint32_t id, const DecorPlacement& placement) {
    // An unknown id is the only failure and is found before the first write, so a refusal leaves
    // the project as it was.
    DecorObject* object = decor_object(app.project, id);
    if (object == nullptr) return fill_placeholders("Objet de décor {} introuvable.", {std::to_string(id)});
    const double old_scale = object->scale;
    const double model_height = model_extents(app.project.decor_models, object->model)[1];
    if (placement.scale) object->scale = *placement.scale;
    // Converts a height into a scale by ratio. A model 400 high at scale 1.5 stands 600 high;
    // asking for 300 gives 300 × 1.5 / 600 = 0.75. The limits may hold the object away from an
    // extreme height.
    if (placement.height && old_scale * model_height > 0) {
        object->scale = std::clamp(*placement.height * object->scale / (old_scale * model_height), 0.01, 100.0);
    }
    if (placement.rotation) object->rotation_y_deg = *placement.rotation;
    if (placement.y) object->position.y = *placement.y;
    if (placement.x) object->position.x = *placement.x;
    if (placement.z) object->position.z = *placement.z;
    if (placement.name) object->name = *placement.name;
    if (placement.hidden) object->hidden = *placement.hidden;
    return std::nullopt;
}

std::optional<std::string> text_member(const json& arguments, std::string_view key) {
    const json* value = member_of(arguments, key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::filesystem::path decor_folder() {
    return documents_root() / std::string(user_subfolder_name(DialogKind::Decor));
}

// The common form of both sources, so `add_decor_tool` follows one path once it is filled.
// `source` holds the key of a built-in model or the text given by the importer; only imports bring
// warnings.
struct DecorSource {
    std::string name;
    std::string source;
    DecorMesh mesh;
    bool hangs = false;
    std::vector<std::string> warnings;
};

// The model of a 3-D file, in millimetres with Y up: the unit and the axis
// of the arguments, else those the file suggests.
std::expected<DecorSource, std::string> import_decor_file(const std::filesystem::path& path, const json& arguments) {
    Result<ImportedModel> imported = import_model_file(path);
    if (!imported) return std::unexpected(error_message(imported.error(), current_language()));
    // Starts from the file's suggestion, which an argument may replace. No size is converted until
    // `normalise_imported_model`, which needs the unit and the axis settled together.
    ModelUnit unit = imported->unit;
    if (const std::optional<std::string> asked = text_member(arguments, "unit")) {
        if (*asked == "mm") {
            unit = ModelUnit::Millimetre;
        } else if (*asked == "cm") {
            unit = ModelUnit::Centimetre;
        } else if (*asked == "m") {
            // Also takes two spellings that the tool's schema does not list.
            unit = ModelUnit::Metre;
        } else if (*asked == "inch" || *asked == "in" || *asked == "pouce") {
            unit = ModelUnit::Inch;
        } else {
            return std::unexpected(
                std::string(translate_and_fill("Unité « {} » inconnue (mm, cm, m, inch).", {*asked})));
        }
    }
    bool z_up = imported->z_up;
    if (const json* asked = member_of(arguments, "z_up"); asked != nullptr && asked->is_boolean()) z_up = asked->get<bool>();
    Result<DecorMesh> mesh = normalise_imported_model(*imported, unit, z_up);
    if (!mesh) return std::unexpected(error_message(mesh.error(), current_language()));
    // An imported object never hangs.
    return DecorSource{std::move(imported->name), std::move(imported->source), std::move(*mesh), false,
                       std::move(imported->warnings)};
}


// Makes a token of the form "fichier-", rank, dash, eight hexadecimal digits. The rank is unique
// because the registry only grows, and the digits depend on a random key of this process, so a
// token from an earlier run is not expected to match.
std::string register_picked_file(const std::filesystem::path& path) {
    // Drawn once, at the first registration; each 64-bit half joins two draws.
    static const std::array<std::uint64_t, 2> key_source = [] {
        std::random_device device;
        return std::array<std::uint64_t, 2>{(std::uint64_t{device()} << 32) | device(),
                                            (std::uint64_t{device()} << 32) | device()};
    }();
    // A key of its own for every token: the base key mixed with a counter.
    static std::uint64_t counter = 0;
    PickedFiles& registry = picked_files();
    // The lock covers the counter as well as the list, and the rank read from the list's size must
    // still hold when the entry is appended.
    const std::scoped_lock lock(registry.mutex);
    ++counter;
    // The counter alters both halves of the key, so choosing the same file twice hashes its path
    // under two different keys.
    const std::uint64_t hash = siphash13(key_source[0] ^ counter, key_source[1] + counter * 0x9E3779B97F4A7C15ULL,
                                         path.string());
    // Eight digits and the terminating zero. The low 32 bits always fit, and short values are
    // padded: 1a2b is written 00001a2b.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash & 0xFFFFFFFFU));
    std::string token = "fichier-" + std::to_string(registry.files.size() + 1) + "-" + hex;
    registry.files.emplace_back(token, path);
    return token;
}

// Compares the whole token exactly, so callers trim it first. The path is copied out while the
// lock is held and no longer depends on the registry.
std::optional<std::filesystem::path> picked_file(std::string_view token) {
    PickedFiles& registry = picked_files();
    const std::scoped_lock lock(registry.mutex);
    for (const auto& [known, path] : registry.files) {
        if (known == token) return path;
    }
    return std::nullopt;
}

// Works in two stages: the name is judged as text, then the resolved paths are compared, which
// also catches a link inside the folder that leads out of it. None covers both a refusal and a
// missing file.
std::optional<std::filesystem::path> file_inside_folder(const std::filesystem::path& folder, std::string_view name) {
    // An absolute name would replace the folder, not extend it, when the two are joined below; a
    // colon could introduce a drive.
    if (name.empty() || name.find(':') != std::string_view::npos || name.starts_with('/') || name.starts_with('\\')) {
        return std::nullopt;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        // Splits at both kinds of slash on every platform; without a further slash the segment
        // runs to the end. Only a whole segment counts: "a/../b" is refused, "a..b" is not.
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        const std::string_view segment = name.substr(start, end - start);
        if (segment == "..") return std::nullopt;
        start = end + 1;
    }
    std::error_code error;
    // Both paths must be resolved the same way, or a decor folder reached through a link would
    // never match its own files.
    const std::filesystem::path real_folder = std::filesystem::weakly_canonical(folder, error);
    if (error) return std::nullopt;
    const std::filesystem::path real_file = std::filesystem::weakly_canonical(folder / std::string(name), error);
    if (error) return std::nullopt;
    // Compares whole path components, not characters, so a neighbour called "Decor2" does not pass
    // for "Decor". The folder must be used up entirely and the file must have something left,
    // which rules out the folder itself.
    const auto [folder_end, file_at] = std::ranges::mismatch(real_folder, real_file);
    if (folder_end != real_folder.end() || file_at == real_file.end()) return std::nullopt;
    // Resolving accepts paths that do not exist, so missing files and subfolders drop out here.
    if (!std::filesystem::is_regular_file(real_file, error)) return std::nullopt;
    return real_file;
}

ToolResult list_decor_tool(App& app, json&) {
    const Language language = current_language();
    json builtin = json::array();
    for (const BuiltinDecor& entry : builtin_decor_table()) {
        // The mesh is built only to be measured, for every entry at each listing.
        const std::array<double, 3> extents = decor_mesh_extents(entry.build());
        json aliases = json::array();
        for (const std::string_view alias : entry.synonyms) aliases.push_back(std::string(alias));
        auto whole = [](double value) { return std::isfinite(value) ? json(std::round(value)) : json(nullptr); };
        // `model` is the stable key to send back to `add_decor`; the name and the category follow
        // the current language.
        builtin.push_back({{"aliases", std::move(aliases)},
                           {"category", std::string(translate(entry.category, language))},
                           {"depth", whole(extents[2])},
                           {"height", whole(extents[1])},
                           {"model", std::string(entry.key)},
                           {"name", std::string(translate(entry.name, language))},
                           {"width", whole(extents[0])}});
    }
    json objects = json::array();
    for (const DecorObject& object : app.project.decor) objects.push_back(decor_object_reply(app.project.decor_models, object));
    return tool_result_json({{"builtin", std::move(builtin)}, {"objects", std::move(objects)}});
}

ToolResult pick_decor_file_tool(App&, json&) {
    FileDialogOptions options;
    set_dialog_start_folder(options, DialogKind::Decor);
    options.filters.push_back({std::string(translate("Objets 3D", current_language())), {"obj", "stl", "gltf", "glb", "ply"}});
    const std::optional<std::filesystem::path> chosen = pick_path(FileDialogMode::OpenFile, options);
    // Closing the dialog without a choice is a normal answer and not a failure.
    if (!chosen) return tool_result_json({{"cancelled", true}});
    // The reply carries the token and the bare file name; the full path stays in the registry.
    const std::string token = register_picked_file(*chosen);
    json name = nullptr;
    // The JSON library throws when it writes text that is not valid UTF-8, and a file name may not
    // be.
    if (chosen->has_filename()) name = utf8_or_replaced(chosen->filename().string());
    return tool_result_json({{"file_token", token}, {"name", std::move(name)}});
}

ToolResult add_decor_tool(App& app, json& arguments) {
    const std::optional<std::string> name = text_member(arguments, "name");
    const std::optional<std::string> file = text_member(arguments, "file");
    const std::optional<std::string> token = text_member(arguments, "file_token");
    DecorSource source;
    if (token || file) {
        std::optional<std::filesystem::path> path;
        if (token) {
            // The registry compares exactly, so a trailing newline would make a known token
            // unknown.
            const std::string trimmed(trim_white_space(*token));
            path = picked_file(trimmed);
            if (!path) {
                return ToolResult::fail(fill_placeholders(
                    "Jeton de fichier « {} » inconnu : demandez d'abord le fichier avec pick_decor_file.", {trimmed}));
            }
        } else {
            // Surrounding white space (a trailing newline from an assistant) is
            // not part of the name; only what remains is judged.
            const std::string_view wanted = trim_white_space(*file);
            if (auto refusal = control_character_refusal(wanted, true)) return ToolResult::fail(std::move(*refusal));
            path = file_inside_folder(decor_folder(), wanted);
            if (!path) {
                return ToolResult::fail(fill_placeholders(
                    "Fichier de décor refusé ou introuvable. Indiquez le nom d'un fichier du dossier {} (sans dossier "
                    "parent, lecteur ni « .. »), ou faites-le choisir avec pick_decor_file.",
                    {decor_folder().string()}));
            }
        }
        auto imported = import_decor_file(*path, arguments);
        if (!imported) return ToolResult::fail(std::move(imported.error()));
        source = std::move(*imported);
    } else {
        const std::optional<std::string> model = text_member(arguments, "model");
        if (!model) return ToolResult::fail("Indiquer « model » (objet intégré, voir list_decor) ou « file ».");
        const DecorLookup lookup = find_builtin_decor(*model);
        if (const auto* missing = std::get_if<DecorLookup::NotFound>(&lookup.result)) {
            std::vector<std::string> keys(missing->nearest_keys.begin(), missing->nearest_keys.end());
            std::string joined;
            // The separator goes before every key but the first.
            for (const std::string& key : keys) joined += (joined.empty() ? "" : ", ") + key;
            return ToolResult::fail(fill_placeholders(
                "Objet intégré « {} » inconnu. Les plus proches : {} (liste complète : list_decor).", {*model, joined}));
        }
        // Used without a test, so this function must accept every name that the lookup above
        // accepts.
        std::optional<BuiltinDecorModel> built = decor_model_by_name(*model);
        // Tested on the stable key, so the lamp hangs whichever language or alias named it.
        source.hangs = built->key == "pendant_lamp";
        source.source = built->key;
        source.name = built->name;
        source.mesh = std::move(built->mesh);
    }
    // Every argument is checked before anything is added: a refused call
    // changes nothing.
    const auto placement = read_decor_placement(arguments);
    if (!placement) return ToolResult::fail(placement.error());
    // The model keeps the name of its source; only the object takes the name given in the call.
    const std::string object_name = name.value_or(source.name);
    const AddedDecor added =
        add_decor_object(app, source.name, std::move(source.source), std::move(source.mesh), source.hangs, object_name);
    const std::uint32_t id = added.id;
    // Only the coordinates given replace the position chosen when the object was added: a call
    // with y alone keeps that x and z.
    if (auto refused = apply_decor_placement(app, id, *placement)) return ToolResult::fail(std::move(*refused));
    const std::vector<std::string>& warnings = source.warnings;
    app.history.break_merge();
    // Looked up after the placement, so the reply shows the final position and size.
    json reply = {{"added", decor_object_reply(app.project.decor_models, *decor_object(app.project, id))}};
    if (!warnings.empty()) reply["warnings"] = warnings;
    return tool_result_json(reply);
}

ToolResult update_decor_tool(App& app, json& arguments) {
    const std::optional<std::uint32_t> id = u32_member(arguments, "id");
    if (!id) return ToolResult::fail("« id » est obligatoire.");
    const auto placement = read_decor_placement(arguments);
    if (!placement) return ToolResult::fail(placement.error());
    // Also the test that the id exists, which the lookup in the reply relies on.
    if (auto refused = apply_decor_placement(app, *id, *placement)) return ToolResult::fail(std::move(*refused));
    app.history.break_merge();
    return tool_result_json({{"updated", decor_object_reply(app.project.decor_models, *decor_object(app.project, *id))}});
}

ToolResult delete_decor_tool(App& app, json& arguments) {
    const std::optional<std::uint32_t> id = u32_member(arguments, "id");
    if (!id) return ToolResult::fail("« id » est obligatoire.");
    const bool present = decor_object(app.project, *id) != nullptr;
    if (!present || !remove_decor_object(app.project, *id)) {
        return ToolResult::fail(fill_placeholders("Objet de décor {} introuvable.", {std::to_string(*id)}));
    }
    // Cleared whichever object was deleted, so the selection cannot refer to one that is gone; a
    // failed deletion returns earlier and keeps it.
    app.selected_decor.reset();
    app.history.break_merge();
    return tool_result_json({{"deleted", *id}});
}

}  // namespace decor_tools_detail

// The public functions forward to those of the same name in the inner namespace. The qualifier is
// needed: without it, each would call itself without end.
std::string register_picked_file(const std::filesystem::path& path) {
    return decor_tools_detail::register_picked_file(path);
}
std::optional<std::filesystem::path> picked_file(std::string_view token) { return decor_tools_detail::picked_file(token); }
std::optional<std::filesystem::path> file_inside_folder(const std::filesystem::path& folder, std::string_view name) {
    return decor_tools_detail::file_inside_folder(folder, name);
}

// The decor family's route table holds the addresses of these five, so their signatures must stay
// alike, even where a tool leaves a parameter unused.
ToolResult list_decor_tool(App& app, nlohmann::json& arguments) { return decor_tools_detail::list_decor_tool(app, arguments); }
ToolResult pick_decor_file_tool(App& app, nlohmann::json& arguments) { return decor_tools_detail::pick_decor_file_tool(app, arguments); }
ToolResult add_decor_tool(App& app, nlohmann::json& arguments) { return decor_tools_detail::add_decor_tool(app, arguments); }
ToolResult update_decor_tool(App& app, nlohmann::json& arguments) { return decor_tools_detail::update_decor_tool(app, arguments); }
ToolResult delete_decor_tool(App& app, nlohmann::json& arguments) { return decor_tools_detail::delete_decor_tool(app, arguments); }

}  // namespace vq::mcp
