#pragma once
// Writing a small extension inside the program: the creation form's record,
// the texts its fields edit, and the build that turns the form into a
// checked manifest and a package file, saved and installed.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/extension_manifest.h"

namespace vq {

struct App;

// What the creation form edits: one extension with exactly one command.
struct ExtensionForm {
    std::string id;
    std::string name;
    std::string version;
    std::string author;
    std::string description;
    std::string command_label;
    std::string icon;
    std::string tooltip;
    std::string script;
    std::vector<ParamDef> params;
};

// The commented script that a new extension starts with (Lua, CR LF line
// ends): its `run(p)` creates a base cabinet of width `p.largeur`, with
// drawers when `p.tiroirs` is true.
std::string_view extension_script_template();

// A fresh form: "mon-extension", its name and command label translated now,
// one parameter "largeur" (600 mm, 150 to 2400), the script template.
ExtensionForm new_extension_form();

// Appends the row "valeur<n>" / "Valeur <n>" (n the new row count), a number
// defaulting to 0 without bounds.
void add_form_param(std::vector<ParamDef>& params);

// The text the "Défaut" field shows for a value: empty for null, the bare
// characters of a string, the compact JSON text of anything else; and the
// value a typed text gives for a parameter of that type: the JSON it holds,
// else, for a number or an integer, the number it reads as with a decimal
// comma (1,5 gives 1.5), else the text as a string.
std::string default_field_text(const nlohmann::json& value);
nlohmann::json default_from_text(std::string_view text, std::string_view type);

// The text the "Min" and "Max" fields show (empty when absent, the shortest
// decimal form otherwise) and the bound a typed text gives (commas read as
// points; none when it is not a number).
std::string bound_field_text(const std::optional<double>& value);
std::optional<double> bound_from_text(std::string_view text);

// The manifest the form describes: trimmed identity, version "1.0" when
// blank, one command "commande" running `run` of "script.lua", the rows as
// they are, the permission "commandes".
Manifest form_manifest(const ExtensionForm& form);

// The "extension.json" text of a manifest made by `form_manifest`: UTF-8,
// two-space indentation, keys in the manifest's order, absent and empty
// optional keys left out, bounds written as decimals ("150.0"), no final
// line break.
std::string created_manifest_text(const Manifest& manifest);

// Writes the bytes as `folder / name`, replacing a file there; the
// translated "Écriture impossible : {}" with the system's text on failure.
std::optional<std::string> write_folder_file(const std::filesystem::path& folder, std::string_view name,
                                             std::string_view bytes);

struct BuiltExtension {
    Manifest manifest;  // as the folder check read it back
    std::string package;
};

// Checks the rows, writes the manifest and the script into a fresh temporary
// folder, runs the folder check there, removes the folder and packs the two
// files: the package, or the message of the first fault.
std::expected<BuiltExtension, std::string> build_extension_package(const ExtensionForm& form);

// The form's package button: builds the package, asks where to save it,
// writes it, logs "Paquet créé : {}", installs it and closes the form. A
// failure is a notice and keeps the form open; so does a cancelled dialog.
void complete_extension_form(App& app);

// The template folder "mon-extension" written into `folder`: its manifest
// with the translations of its texts, the script and "LISEZ-MOI.md".
std::string_view extension_template_manifest();
std::string_view extension_template_readme();

}  // namespace vq
