/*
 * Carries rule values between projects as JSON text, in both directions through Fichier and its
 * one field table, so the member names written are the names read. The export fills a Fichier from
 * the library and prints it. The import parses the text, checks the format name, then writes the
 * values into a copy of the library, which replaces the caller's only after the last check has
 * passed.
 */
#include "rules_file.h"

#include "bilan/business_rules.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "json/from.h"
#include "json/json_out.h"
#include "json/record.h"
#include "model/hardware.h"

namespace vq {

namespace json {
namespace {

constexpr auto fichier_fields = record<Fichier>("Fichier", required<&Fichier::format>("format"),
                                                required<&Fichier::version>("version"),
                                                required<&Fichier::regles>("regles"));

}  // namespace

bool read_value(ValueIn& in, Fichier& out) { return fichier_fields.read(in, out); }
void write_value(JsonOut& out, const Fichier& in) { fichier_fields.write(out, in); }

}  // namespace json

namespace {

// A second format name that the import accepts; the export writes only rules_file_format.
constexpr std::string_view earlier_rules_file_format = "garrowind-regles";
// The UTF-8 byte order mark, which some editors put before a text. The import strips it, even when
// repeated, before parsing.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

}  // namespace

std::string export_business_rules(const HardwareLibrary& library) {
    Fichier file{std::string(rules_file_format), 1, {}};
    for (const auto& [key, value] : rule_values(library)) file.regles.emplace(key, value);
    json::JsonOut out(json::JsonOut::Layout::Indented);
    json::write_value(out, file);
    return out.take();
}

std::expected<RulesImport, std::string> import_business_rules(HardwareLibrary& library, std::string_view text) {
    const Language language = current_language();
    while (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());

    JsonResult<Fichier> file = json::from_text<Fichier>(text);
    if (!file) {
        return std::unexpected(fill_placeholders(
            translate("Fichier de règles illisible ({}). Choisissez un fichier exporté depuis Règles métier.",
                      language),
            {json_error_text(file.error())}));
    }
    if (file->format != rules_file_format && file->format != earlier_rules_file_format) {
        return std::unexpected(std::string(translate(
            "Ce fichier n'est pas un fichier de règles métier. Choisissez un fichier exporté depuis Règles métier.",
            language)));
    }

    HardwareLibrary changed = library;  // a deep copy: a refusal leaves no trace
    RulesImport result;
    for (const auto& [key, value] : file->regles) {
        const BusinessRule* rule = find_rule(key);
        if (!rule) {
            // An unknown key is reported but does not refuse the file, so the known rules beside
            // it still apply.
            result.unknown_keys.push_back(key);
            continue;
        }
        if (!rule_admits(*rule, value)) {
            return std::unexpected(
                rule_out_of_range_message("« {} » : {} {} hors limites ({} à {} {}). Rien n'a été importé.", *rule, value));
        }
        rule->field(changed) = value;
        ++result.applied;
    }
    // Checked once all values are in, because a pair may be consistent only when both have moved:
    // going from 10 and 20 to 30 and 40, the minimum written first would briefly stand at 30
    // against a maximum of 20.
    if (!check_rule_tables(changed)) {
        return std::unexpected(std::string(
            translate("Règles incohérentes (un minimum dépasse son maximum). Rien n'a été importé.", language)));
    }
    library = std::move(changed);
    return result;
}

}  // namespace vq
