/*
 * Turns the fields of the extension form into a package, and holds the starter texts for writing
 * an extension by hand. The form becomes a manifest, then JSON text, then files in a temporary
 * folder where check_extension_folder judges them; the package is built from the same texts in
 * memory. complete_extension_form drives that path, asks where to save, writes the package,
 * installs it and closes the form, which stays open when an earlier step fails or the user
 * cancels. The field helpers convert parameter defaults and bounds between typed text and values.
 */
#include "app/plugins/extension_form.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <chrono>
#include <fstream>
#include <random>
#include <system_error>

#include "app/plugins/command_run.h"
#include "app/plugins/extension_check.h"
#include "app/plugins/extension_paths.h"
#include "app/plugins/package.h"
#include "app/plugins/package_install.h"
#include "app/shell/document_exports.h"
#include "app/shell/folders.h"
#include "app/state/app.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "json/text_reader.h"
#include "platform/dialogs.h"

namespace vq {

namespace extension_form_detail {

// Lua, CR LF line ends.
constexpr std::string_view script_template =
    "-- Script d'extension Corvalinde, en Lua 5.4 (manuel : https://www.lua.org/manual/5.4/).\r\n"
    "-- La fonction nommée dans extension.json reçoit la table des valeurs saisies\r\n"
    "-- par l'utilisateur (p.largeur…).\r\n"
    "--\r\n"
    "-- Fonctions disponibles :\r\n"
    "--   commande(\"nom\", { ... }) (ou cmd) exécute une des commandes de l'assistant IA\r\n"
    "--     (create_cabinet, update_cabinet, add_simple_panel, add_appliance, add_decor,\r\n"
    "--     set_room, place_in_room, generate_worktop, get_project, get_cutlist,\r\n"
    "--     get_quote, render_photo…) et rend son résultat sous forme de table ;\r\n"
    "--   commande(\"nom\") la même chose sans argument ;\r\n"
    "--   project() le projet entier, en lecture seule ;\r\n"
    "--   print(\"…\") ou log(\"…\") une ligne dans le journal de l'extension ;\r\n"
    "--   notify(\"…\") un message à l'utilisateur ;\r\n"
    "--   t(\"Texte\") un texte traduit dans la langue de l'interface (les \"translations\"\r\n"
    "--     de l'extension, sinon celles du programme) ;\r\n"
    "--   tf(\"{} pièces\", { n }) la même chose, chaque {} remplacé par la valeur suivante ;\r\n"
    "--   nombre(11.884, 2) un nombre au format de la langue (« 11,88 » ou « 11.88 »).\r\n"
    "--\r\n"
    "-- Toute l'exécution forme une seule étape d'annulation : Ctrl+Z l'annule en entier.\r\n"
    "-- Le script n'a accès ni aux fichiers ni au réseau.\r\n"
    "\r\n"
    "function run(p)\r\n"
    "  local modele = \"base_doors\"\r\n"
    "  if p.tiroirs then\r\n"
    "    modele = \"base_drawers\"\r\n"
    "  end\r\n"
    "  local r = commande(\"create_cabinet\", {\r\n"
    "    name = \"Meuble \" .. nombre(p.largeur, 0) .. \" mm\",\r\n"
    "    template = modele,\r\n"
    "    width = p.largeur,\r\n"
    "  })\r\n"
    "  if r.created.errors and #r.created.errors > 0 then\r\n"
    "    error(tf(\"Meuble impossible : {}\", { table.concat(r.created.errors, \", \") }))\r\n"
    "  end\r\n"
    "  notify(tf(\"Meuble créé (n° {}, {} pièces)\", { r.created.id, r.created.pieces }))\r\n"
    "end\r\n";

// The named delimiter is needed: the text holds ")" followed by a quote, as in "pièces)", which
// would end a plain raw string. Script name and function must match script.lua and the run
// function of script_template. Each translation key repeats a French text of the manifest or of
// the script letter for letter, so rewording one means changing its key in all five languages,
// with the same number of {} marks.
constexpr std::string_view template_manifest = R"JSON({
  "id": "mon-extension",
  "name": "Mon extension",
  "version": "1.0",
  "author": "Votre nom",
  "description": "Décrivez ici ce que fait l'extension.",
  "commands": [
    {
      "id": "exemple",
      "label": "Meuble sur mesure",
      "icon": "★",
      "tooltip": "Crée un meuble bas à la largeur choisie",
      "script": "script.lua",
      "function": "run",
      "params": [
        {
          "id": "largeur",
          "label": "Largeur",
          "type": "number",
          "default": 600,
          "min": 150,
          "max": 2400,
          "unit": "mm"
        },
        {
          "id": "tiroirs",
          "label": "Avec tiroirs",
          "type": "bool",
          "default": false
        }
      ]
    }
  ],
  "translations": {
    "en": {
      "Mon extension": "My extension",
      "Décrivez ici ce que fait l'extension.": "Describe here what the extension does.",
      "Meuble sur mesure": "Custom cabinet",
      "Largeur": "Width",
      "Avec tiroirs": "With drawers",
      "Crée un meuble bas à la largeur choisie": "Creates a base cabinet at the chosen width",
      "Meuble impossible : {}": "Cabinet not possible: {}",
      "Meuble créé (n° {}, {} pièces)": "Cabinet created (no. {}, {} parts)"
    },
    "es": {
      "Mon extension": "Mi extensión",
      "Décrivez ici ce que fait l'extension.": "Describa aquí lo que hace la extensión.",
      "Meuble sur mesure": "Mueble a medida",
      "Largeur": "Anchura",
      "Avec tiroirs": "Con cajones",
      "Crée un meuble bas à la largeur choisie": "Crea un mueble bajo con la anchura elegida",
      "Meuble impossible : {}": "Mueble imposible: {}",
      "Meuble créé (n° {}, {} pièces)": "Mueble creado (n.º {}, {} piezas)"
    },
    "de": {
      "Mon extension": "Meine Erweiterung",
      "Décrivez ici ce que fait l'extension.": "Beschreiben Sie hier, was die Erweiterung tut.",
      "Meuble sur mesure": "Maßschrank",
      "Largeur": "Breite",
      "Avec tiroirs": "Mit Schubladen",
      "Crée un meuble bas à la largeur choisie": "Erstellt einen Unterschrank in der gewählten Breite",
      "Meuble impossible : {}": "Schrank nicht möglich: {}",
      "Meuble créé (n° {}, {} pièces)": "Schrank erstellt (Nr. {}, {} Teile)"
    },
    "it": {
      "Mon extension": "La mia estensione",
      "Décrivez ici ce que fait l'extension.": "Descrivete qui cosa fa l'estensione.",
      "Meuble sur mesure": "Mobile su misura",
      "Largeur": "Larghezza",
      "Avec tiroirs": "Con cassetti",
      "Crée un meuble bas à la largeur choisie": "Crea una base della larghezza scelta",
      "Meuble impossible : {}": "Mobile impossibile: {}",
      "Meuble créé (n° {}, {} pièces)": "Mobile creato (n. {}, {} pezzi)"
    },
    "pt": {
      "Mon extension": "A minha extensão",
      "Décrivez ici ce que fait l'extension.": "Descreva aqui o que a extensão faz.",
      "Meuble sur mesure": "Móvel por medida",
      "Largeur": "Largura",
      "Avec tiroirs": "Com gavetas",
      "Crée un meuble bas à la largeur choisie": "Cria um móvel baixo com a largura escolhida",
      "Meuble impossible : {}": "Móvel impossível: {}",
      "Meuble créé (n° {}, {} pièces)": "Móvel criado (n.º {}, {} peças)"
    }
  }
}
)JSON";

// The parameter types named here are the five that known_param_type accepts. The file names, the
// keys and the window's labels are written out by hand, so a change to any of them has to be
// repeated in this text.
constexpr std::string_view template_readme =
    "# Créer une extension Corvalinde\r\n"
    "\r\n"
    "Une extension est un dossier qui contient :\r\n"
    "\r\n"
    "- `extension.json` : l'identifiant (lettres minuscules, chiffres, - et _), le nom, la version,\r\n"
    "  l'auteur, la description et la liste des commandes ;\r\n"
    "- un ou plusieurs scripts en Lua 5.4 (`.lua`) ;\r\n"
    "- en option, une bibliothèque de matériaux (clé `materials`, un fichier exporté par la commande\r\n"
    "  d'export de la fenêtre des matériaux) et des objets de décor 3D (clé `decor`, par exemple\r\n"
    "  `{ \"name\": \"Lampe\", \"file\": \"lampe.glb\", \"unit\": \"m\" }`).\r\n"
    "\r\n"
    "## Commandes et paramètres\r\n"
    "\r\n"
    "Chaque commande figure dans le menu « Extensions » et dans le ruban. Une commande qui a des\r\n"
    "paramètres les demande dans une petite fenêtre avant de s'exécuter. Les types de paramètres sont\r\n"
    "`number`, `integer`, `text`, `bool` et `choice` (avec `choices`), avec en option `default`, `min`,\r\n"
    "`max` et `unit`.\r\n"
    "\r\n"
    "## Ce que peut faire un script\r\n"
    "\r\n"
    "Le script agit sur le projet ouvert avec les mêmes commandes que l'assistant IA, par exemple\r\n"
    "`commande(\"create_cabinet\", { template = \"base_doors\", width = 600 })`,\r\n"
    "`commande(\"add_decor\", { ... })` ou `commande(\"get_quote\")`. Le résultat d'une commande est une\r\n"
    "table (par exemple `r.created.id`). Une erreur de conception arrête le script et s'affiche.\r\n"
    "Toute l'exécution forme une seule étape d'annulation (Ctrl+Z). Le script s'exécute dans un bac à\r\n"
    "sable, sans accès aux fichiers, au réseau ni aux autres programmes, avec un temps de calcul limité.\r\n"
    "\r\n"
    "## Tester et partager\r\n"
    "\r\n"
    "1. Installez l'extension depuis son dossier : menu « Extensions », « Gérer les extensions… », puis\r\n"
    "   « Installer depuis un dossier… », en choisissant le fichier `extension.json` du dossier.\r\n"
    "2. Après avoir modifié le script, installez-la de nouveau : avec le même identifiant, la version\r\n"
    "   installée est remplacée.\r\n"
    "3. Le bouton « Créer un paquet .qdext… » de l'extension installée produit un fichier `.qdext`\r\n"
    "   unique à transmettre, qui s'installe avec « Installer une extension… » ou en le déposant sur la\r\n"
    "   fenêtre du programme.\r\n";

// Used for the manifest's script entry, the file in the temporary folder and the package entry,
// which must agree. template_manifest spells the same name itself.
constexpr std::string_view script_file_name = "script.lua";

// An owned copy, so the result does not depend on the form's field staying unchanged.
std::string trimmed(std::string_view text) { return std::string(trim_white_space(text)); }

// Exact, lower-case names: "Number" or an empty type is refused by build_extension_package before
// a file is written.
bool known_param_type(std::string_view type) {
    return type == "text" || type == "bool" || type == "integer" || type == "number" || type == "choice";
}

// Now in nanoseconds mixed with a random key: a new name for every build.
std::string temporary_folder_name() {
    const auto nanoseconds = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    std::random_device device;
    // Two draws are joined, since random_device gives an unsigned int each time: one fills the
    // high 32 bits, the other the low ones.
    const std::uint64_t key = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    // The product wraps modulo 2^64, which is well defined for unsigned numbers. The multiplier is
    // odd, so two different keys still give two different products.
    std::uint64_t number = nanoseconds ^ (key * 0x9E3779B97F4A7C15ull);
    if (number == 0) number = 1;
    // 64 bits take at most 16 hexadecimal digits, so to_chars cannot run out of room. It writes no
    // terminating zero, hence the string built from the two pointers.
    char digits[17];
    const auto end = std::to_chars(digits, digits + sizeof digits, number, 16).ptr;
    return "corvalinde-extension-" + std::string(digits, end);
}

}  // namespace extension_form_detail

// The three views point at constants that last as long as the program, so callers may keep them.
std::string_view extension_script_template() { return extension_form_detail::script_template; }
std::string_view extension_template_manifest() { return extension_form_detail::template_manifest; }
std::string_view extension_template_readme() { return extension_form_detail::template_readme; }

// Labels are translated into the interface language, but the parameter id is not: the script reads
// it as p.largeur. The author, description and tooltip are not filled in here.
ExtensionForm new_extension_form() {
    ExtensionForm form;
    form.id = "mon-extension";
    form.name = translated("Mon extension");
    form.version = "1.0";
    form.command_label = translated("Meuble sur mesure");
    form.icon = "★";
    // The template also tests p.tiroirs, which this form does not declare. A missing table entry
    // counts as false in Lua, so the script then builds the cabinet with doors.
    form.script = std::string(extension_script_template());
    ParamDef width;
    width.id = "largeur";
    width.label = translated("Largeur");
    width.type = "number";
    // The bounds and the default belong together: 600 lies within 150 to 2400.
    width.min = 150;
    width.max = 2400;
    width.unit = "mm";
    width.default_value = 600;
    form.params.push_back(std::move(width));
    return form;
}

void add_form_param(std::vector<ParamDef>& params) {
    // Numbered from the rows already present: beside the single row of a new form, the added one
    // becomes "valeur2".
    const std::string n = std::to_string(params.size() + 1);
    ParamDef row;
    row.id = "valeur" + n;
    row.label = translate_and_fill("Valeur {}", {n});
    row.type = "number";
    row.default_value = 0;
    params.push_back(std::move(row));
}

// A string is shown without its JSON quotes and null as an empty field; other values appear as
// compact JSON, such as 600, false or [1,2].
std::string default_field_text(const nlohmann::json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return value.get<std::string>();
    // The replace handler puts a substitute character for invalid UTF-8, where the default handler
    // would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// JSON is tried first, whatever the type: 600 becomes a number and true a boolean. Text that is no
// JSON, such as Chêne or an empty field, ends up as a string.
nlohmann::json default_from_text(std::string_view text, std::string_view type) {
    nlohmann::json parsed = parse_json_or_discarded(text);
    if (!parsed.is_discarded()) return parsed;
    // A number typed the workshop's way is no JSON; kept as a text, it would
    // give the parameter a value of 0 when the command runs.
    if (type == "number" || type == "integer") {
        // "12,5" becomes 12.5 here. from_chars also reads "inf" and "nan", which JSON cannot hold
        // as numbers, so those stay text.
        if (const std::optional<double> number = bound_from_text(text); number && std::isfinite(*number)) {
            return *number;
        }
    }
    return nlohmann::json(std::string(text));
}

// Writes the shortest digits that read back as the same double, never with an exponent and always
// with a point: 600.0 gives "600" and 12.5 gives "12.5". bound_from_text reads the result back.
std::string bound_field_text(const std::optional<double>& value) {
    if (!value) return {};
    // Fixed notation can be long: the largest double has 309 digits before the point, and the
    // smallest ones need about 324 after it. 400 leaves room for both and a sign.
    char digits[400];
    const auto end = std::to_chars(digits, digits + sizeof digits, *value, std::chars_format::fixed).ptr;
    return std::string(digits, end);
}

// The whole text must be one number: "12,5" gives 12.5, while "600 mm", " 600" and "1.200,5" give
// none. from_chars ignores the locale, skips no leading space and takes only a point, hence the
// comma replaced first.
std::optional<double> bound_from_text(std::string_view text) {
    std::string number(text);
    for (char& c : number) {
        if (c == ',') c = '.';
    }
    std::string_view digits = number;
    // from_chars accepts a minus sign but no plus, so one plus is taken off by hand; a second one
    // is refused below.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty() || digits.starts_with('+')) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Covers text that is no number, a value out of range such as 1e400, and characters left over
    // after the number.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Makes a manifest with exactly one command, whose id, script and function are fixed. Text fields
// are trimmed, while the parameters are copied as typed. Nothing is validated here: an empty id or
// name passes through and is caught by check_extension_folder.
Manifest form_manifest(const ExtensionForm& form) {
    using namespace extension_form_detail;
    Manifest manifest;
    manifest.id = trimmed(form.id);
    manifest.name = trimmed(form.name);
    manifest.version = trimmed(form.version);
    // An empty version becomes "1.0", and an empty button label below takes the extension's name.
    if (manifest.version.empty()) manifest.version = "1.0";
    manifest.author = trimmed(form.author);
    manifest.description = trimmed(form.description);
    CommandDef command;
    command.id = "commande";
    command.label = trimmed(form.command_label);
    if (command.label.empty()) command.label = manifest.name;
    // The icon and the tooltip stay unset when blank, so created_manifest_text leaves their keys
    // out instead of writing empty strings.
    if (std::string icon = trimmed(form.icon); !icon.empty()) command.icon = std::move(icon);
    if (std::string tooltip = trimmed(form.tooltip); !tooltip.empty()) command.tooltip = std::move(tooltip);
    command.script = std::string(script_file_name);
    // The form's script must therefore define a global function run, or the check refuses the
    // extension.
    command.function = "run";
    command.params = form.params;
    manifest.commands.push_back(std::move(command));
    // Must name what the manifest uses: a declared list is compared with used_permissions, and
    // this manifest holds a command.
    manifest.permissions = {"commandes"};
    return manifest;
}

// The ordered JSON type keeps keys in the order they are added, so the file reads id, name,
// version and so on; the plain type would sort them. Optional fields are written only when set,
// while the parameter and permission lists appear even when empty.
std::string created_manifest_text(const Manifest& manifest) {
    using ordered = nlohmann::ordered_json;
    // A double keeps its fraction ("150.0"); one that is not finite is
    // written as null by the writer.
    const auto bound = [](double value) { return ordered(value); };
    ordered root = ordered::object();
    root["id"] = manifest.id;
    root["name"] = manifest.name;
    root["version"] = manifest.version;
    root["author"] = manifest.author;
    root["description"] = manifest.description;
    ordered commands = ordered::array();
    for (const CommandDef& command : manifest.commands) {
        ordered entry = ordered::object();
        entry["id"] = command.id;
        entry["label"] = command.label;
        if (command.icon) entry["icon"] = *command.icon;
        if (command.tooltip) entry["tooltip"] = *command.tooltip;
        entry["script"] = command.script;
        entry["function"] = command.function;
        ordered params = ordered::array();
        for (const ParamDef& param : command.params) {
            ordered row = ordered::object();
            row["id"] = param.id;
            row["label"] = param.label;
            row["type"] = param.type;
            // The default is held in the plain JSON type and crosses to the ordered one as text.
            // Its kind survives: an integer 600 stays 600, whereas a bound of 600 is written as
            // 600.0.
            row["default"] = ordered::parse(param.default_value.dump(-1, ' ', false,
                                                                     nlohmann::json::error_handler_t::replace));
            if (param.min) row["min"] = bound(*param.min);
            if (param.max) row["max"] = bound(*param.max);
            if (!param.choices.empty()) row["choices"] = param.choices;
            if (param.unit) row["unit"] = *param.unit;
            params.push_back(std::move(row));
        }
        entry["params"] = std::move(params);
        commands.push_back(std::move(entry));
    }
    root["commands"] = std::move(commands);
    if (!manifest.decor.empty()) {
        ordered decor = ordered::array();
        for (const DecorDef& item : manifest.decor) {
            ordered entry = ordered::object();
            entry["name"] = item.name;
            entry["file"] = item.file;
            if (item.unit) entry["unit"] = *item.unit;
            // Written only when true, so a missing key stands for false.
            if (item.z_up) entry["z_up"] = true;
            if (item.height) entry["height"] = bound(*item.height);
            decor.push_back(std::move(entry));
        }
        root["decor"] = std::move(decor);
    }
    root["permissions"] = manifest.permissions;
    if (!manifest.translations.empty()) root["translations"] = manifest.translations;
    return root.dump(2, ' ', false, ordered::error_handler_t::replace);
}

// Returns the translated failure, or none on success. An existing file of that name is
// overwritten.
std::optional<std::string> write_folder_file(const std::filesystem::path& folder, std::string_view name,
                                             std::string_view bytes) {
    // Going through char8_t makes the path read the name as UTF-8, where a plain char string would
    // be taken in the system's own encoding on Windows.
    const std::filesystem::path path = folder / std::filesystem::path(std::u8string(name.begin(), name.end()));
    // Binary mode keeps the bytes as given; text mode on Windows would turn the template's CR LF
    // into CR CR LF.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed by hand because buffered bytes may reach the disk only now: a full disk shows up in
    // the test below, while the destructor would hide it.
    if (out) out.close();
    if (!out) {
        // A stream tells only that it failed, so the cause is taken from errno, with a general
        // input/output error when errno is zero.
        const std::error_code error(errno != 0 ? errno : EIO, std::generic_category());
        return translate_and_fill("Écriture impossible : {}", {io_error_text(error)});
    }
    return std::nullopt;
}

// Checks the extension as files on disk, the way any other folder is checked, and then packs it.
// The manifest returned is the one read back by that check, not the one made from the form.
std::expected<BuiltExtension, std::string> build_extension_package(const ExtensionForm& form) {
    using namespace extension_form_detail;
    const Manifest manifest = form_manifest(form);
    // front() is valid because form_manifest always adds one command. These faults are found
    // before anything is written, and the message names the parameter by its label, since its id
    // may be the empty field.
    for (const ParamDef& param : manifest.commands.front().params) {
        if (trim_white_space(param.id).empty() || !known_param_type(param.type)) {
            return std::unexpected(translate_and_fill(
                "Paramètre « {} » invalide : identifiant obligatoire, type number, integer, text, bool ou choice.",
                {param.label}));
        }
    }
    const std::string manifest_text = created_manifest_text(manifest);

    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (!error) {
        folder /= temporary_folder_name();
        // Both steps share one error code: the folder is created only when the temporary directory
        // is known, and either failure is reported below.
        std::filesystem::create_directories(folder, error);
    }
    if (error) return std::unexpected(translate_and_fill("Écriture impossible : {}", {io_error_text(error)}));

    std::optional<std::string> failure = write_folder_file(folder, "extension.json", manifest_text);
    // Skipped after a first failure, so the first cause is the one reported.
    if (!failure) failure = write_folder_file(folder, script_file_name, form.script);
    std::expected<Manifest, std::string> checked =
        failure ? std::unexpected(*failure) : check_extension_folder(folder);
    // Removed after a failed write or check as well as after success, so this must come before the
    // return below. A failure to remove is ignored and does not spoil the result.
    std::filesystem::remove_all(folder, error);
    if (!checked) return std::unexpected(checked.error());

    // The same strings that were written to the folder, so the package holds what the check has
    // read.
    const std::vector<PackageEntry> entries{{"extension.json", manifest_text},
                                            {std::string(script_file_name), form.script}};
    return BuiltExtension{std::move(*checked), write_package(entries)};
}

// Does nothing when no form is open. A failed build, a cancelled dialog or a failed write returns
// early with the form intact, so the user can correct it and try again.
void complete_extension_form(App& app) {
    ExtensionsState& state = extension_state(app);
    if (!state.extension_form) return;
    std::expected<BuiltExtension, std::string> built = build_extension_package(*state.extension_form);
    if (!built) {
        notify(app, translate_and_fill("Extension invalide : {}", {built.error()}), NoticeKind::failure);
        return;
    }
    FileDialogOptions options;
    set_dialog_start_folder(options, DialogKind::Extensions);
    options.filters.push_back({translated("Extension Corvalinde"), {"qdext"}});
    // The id has passed valid_id by now, so it holds only lower-case letters, digits, - and _ and
    // can serve as a file name: "mon-extension" gives mon-extension.qdext.
    options.file_name = built->manifest.id + ".qdext";
    const std::optional<std::filesystem::path> chosen = pick_path(FileDialogMode::SaveFile, options);
    // Cancelling is no failure: no notice is shown and nothing is written.
    if (!chosen) return;
    if (const CoreResult<void> written = write_file_atomic(*chosen, built->package); !written) {
        notify(app, translate_and_fill("Écriture impossible : {}", {write_error_text(written.error())}),
               NoticeKind::failure);
        return;
    }
    state.extension_log.push_back(translate_and_fill("Paquet créé : {}", {chosen->string()}));
    // Installs from the file just saved, so this must follow the write.
    install_extension_package(app, *chosen);
    // Closed last, whatever came of the install: the package is already on disk.
    state.extension_form.reset();
}

}  // namespace vq
