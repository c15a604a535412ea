#pragma once
// The manifest of an extension (its "extension.json"): who it is, the
// commands it adds with the values they ask for, the decor models it brings
// and the translations of its own texts.

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vq {

// One value that a command asks of the user before it runs.
struct ParamDef {
    std::string id;     // its key in the table handed to the script function
    std::string label;  // shown beside the input
    // "number", "integer", "text", "bool" or "choice"; any other text is
    // edited as a number.
    std::string type = "number";
    nlohmann::json default_value;  // the initial value, any JSON ("default" in the manifest)
    std::optional<double> min;
    std::optional<double> max;
    std::vector<std::string> choices;  // the options of a "choice"
    std::optional<std::string> unit;   // shown after a number, such as "mm"

    bool operator==(const ParamDef&) const = default;
};

// The name of the script function a command runs when its manifest names none.
inline constexpr std::string_view default_command_function = "run";

// One script command that the extension adds.
struct CommandDef {
    std::string id;  // unique within its extension
    std::string label;
    std::optional<std::string> icon;
    std::optional<std::string> tooltip;
    std::string script;  // the script file, within the extension's folder
    std::string function{default_command_function};
    std::vector<ParamDef> params;

    bool operator==(const CommandDef&) const = default;
};

// One 3-D decor model that the extension brings.
struct DecorDef {
    std::string name;
    std::string file;                 // the model file, within the extension's folder
    std::optional<std::string> unit;  // the model file's length unit: "mm", "cm", "m" or "inch"
    bool z_up = false;                // the model file's up axis is Z
    std::optional<double> height;     // mm: the model is scaled so that its height is this

    bool operator==(const DecorDef&) const = default;
};

// The version of a manifest that states none.
inline constexpr std::string_view default_manifest_version = "1.0";

struct Manifest {
    std::string id;
    std::string name;
    std::string version{default_manifest_version};
    std::string author;
    std::string description;
    std::vector<CommandDef> commands;
    std::optional<std::string> materials;  // a materials library the extension provides
    std::vector<DecorDef> decor;
    // Language code, then the extension's own text, then its translation.
    std::map<std::string, std::map<std::string, std::string>> translations;
    std::vector<std::string> permissions;

    bool operator==(const Manifest&) const = default;
};

}  // namespace vq
