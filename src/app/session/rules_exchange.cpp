/*
 * Runs the rules commands on the project's hardware library and turns each outcome, good or bad,
 * into a translated status line. The two dialog functions only choose a path and remember its
 * folder, then hand over to the functions that write or read the file, which can also be called
 * with a path directly.
 */
#include "app/session/rules_exchange.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "app/shell/document_exports.h"
#include "app/shell/folders.h"
#include "bilan/business_rules.h"
#include "bilan/rules_file.h"
#include "format/text_ops.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "json/utf8.h"
#include "platform/dialogs.h"

namespace vq {

namespace rules_exchange_detail {

std::string system_error_text(int code) { return std::generic_category().message(code); }

RulesStatus unreadable(const std::string& reason) {
    return {translate_and_fill("Fichier de règles illisible ({}). Choisissez un fichier exporté depuis Règles métier.",
                               {reason}),
            true};
}

FileDialogOptions rules_dialog_options(bool save) {
    FileDialogOptions options;
    options.filters.push_back({"JSON", {"json"}});
    if (save) options.file_name = std::string(rules_file_name);
    set_dialog_start_folder(options, DialogKind::Libraries);
    return options;
}

}  // namespace rules_exchange_detail

RulesStatus reset_all_rules(Project& project) {
    reset_business_rules(project.library.hardware);
    return {translate_and_fill("Toutes les règles sont revenues à leur valeur par défaut.", {}), false};
}

RulesStatus export_rules_file(const Project& project, const std::filesystem::path& path) {
    const std::string text = export_business_rules(project.library.hardware);
    // Cleared so that a code left by an earlier call is not reported as the cause of this export's
    // failure.
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing writes out what is still buffered, so a full disk may show only here; the stream
    // must be tested after it, not just after the write.
    if (out) out.close();
    if (!out) {
        // A stream can fail without setting `errno`; a general input/output error then stands in,
        // so the message still gives a reason.
        const int code = errno != 0 ? errno : EIO;
        return {translate_and_fill("Export impossible ({}). Choisissez un autre dossier.",
                                   {rules_exchange_detail::system_error_text(code)}),
                true};
    }
    return {translate_and_fill("Règles exportées : {}", {path.string()}), false};
}

RulesStatus import_rules_file(Project& project, const std::filesystem::path& path) {
    const std::expected<std::string, std::error_code> read = read_file_bytes(path);
    if (!read) return rules_exchange_detail::unreadable(read.error().message());
    const std::string& text = *read;
    // Checked before the importer runs, so that it receives only valid UTF-8.
    if (!is_valid_utf8(text)) return rules_exchange_detail::unreadable(translate_and_fill("UTF-8 invalide", {}));
    auto imported = import_business_rules(project.library.hardware, text);
    if (!imported) return {std::move(imported.error()), true};
    const std::string count = std::to_string(imported->applied);
    if (imported->unknown_keys.empty()) return {translate_and_fill("{} règles importées.", {count}), false};
    // Unknown keys do not make the import an error: with 12 rules applied and the keys a and b
    // unknown, the line reads "12 règles importées ; ignorées (inconnues) : a, b."
    return {translate_and_fill("{} règles importées ; ignorées (inconnues) : {}.",
                               {count, join_with_separator(imported->unknown_keys, ", ")}),
            false};
}

std::optional<RulesStatus> export_rules_with_dialog(const Project& project) {
    const std::optional<std::filesystem::path> path = pick_save_path(rules_exchange_detail::rules_dialog_options(true));
    if (!path) return std::nullopt;
    // Done before the export, so the chosen folder is remembered even when writing there fails.
    remember_folder(DialogKind::Libraries, *path);
    return export_rules_file(project, *path);
}

std::optional<RulesStatus> import_rules_with_dialog(Project& project) {
    const std::optional<std::filesystem::path> path =
        pick_path(FileDialogMode::OpenFile, rules_exchange_detail::rules_dialog_options(false));
    if (!path) return std::nullopt;
    remember_folder(DialogKind::Libraries, *path);
    return import_rules_file(project, *path);
}

}  // namespace vq
