#include "project/library_exchange.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "json/document.h"
#include "json/from.h"
#include "json/json_out.h"
#include "json/text_reader.h"
#include "model/library_file_json.h"
#include "project/numeric_ranges.h"
#include "project/project_writer.h"
#include "project/text_checks.h"

namespace vq {

namespace {

// The tags of files written by this program and by its former name.
constexpr std::string_view library_tag = "corvalinde-library";
constexpr std::string_view former_library_tag = "garrowind-library";
constexpr std::uint32_t newest_library_version = 1;

std::string unreadable(const CoreError& description) {
    return translate_and_fill("Fichier de bibliothèque illisible : {}", {description.text});
}

}  // namespace

LibraryFile make_library_file(const MaterialLibrary& library, std::string_view name, bool with_hardware,
                              bool with_machining) {
    LibraryFile file;
    file.format = library_tag;
    file.version = newest_library_version;
    file.name = json::valid_utf8(name);
    file.currency = library.pricing.currency;
    file.region = library.pricing.region;
    for (const PanelMaterial& panel : library.panels) {
        if (!panel.excluded) file.panels.push_back(panel);
    }
    file.edges = library.edges;
    if (with_hardware) file.hardware = library.hardware;
    if (with_machining) file.machining = library.machining;
    return file;
}

CoreResult<std::string> write_library_file(const LibraryFile& file) {
    json::JsonOut out(json::JsonOut::Layout::Indented, 128);
    json::write_value(out, file);
    return checked_file_text(out);
}

std::expected<LibraryImport, std::string> import_library_file(std::string bytes) {
    // A file that is not text at all keeps the text check's own message.
    auto text = check_text_file(std::move(bytes));
    if (!text) return std::unexpected(std::move(text.error().text));

    // Read as a project is opened: the same number forms, range rules and
    // correction of a float beyond range.
    auto document = json::parse_json_document(*text);
    if (!document) return std::unexpected(unreadable(describe_json_error(*text, document.error())));
    // A member given twice is refused, as by a record read from its text:
    // the document keeps its later value only.
    std::vector<JsonPath> repeated;
    if (parse_json_text(*text, repeated) && !repeated.empty() && !repeated.front().empty()) {
        const JsonError twice{JsonErrorKind::Data, "duplicate field `" + repeated.front().back() + "`"};
        return std::unexpected(unreadable(describe_json_error({}, twice)));
    }
    text->clear();

    LibraryImport result;
    const std::string label(translate("Bibliothèque", current_language()));
    bool listed_records = false;
    result.corrections = check_numeric_ranges(*document, label, &listed_records);
    const json::FloatCorrections clamped{label, &result.corrections};
    auto file = json::from_document<LibraryFile>(*document, &clamped);
    if (!file) return std::unexpected(unreadable(describe_json_error({}, file.error())));
    if (listed_records) {
        check_again_as_written(
            *file,
            [](const LibraryFile& written) {
                const CoreResult<std::string> text = write_library_file(written);
                return text ? *text : std::string();
            },
            [](const json::JsonDocument& again) { return json::from_document<LibraryFile>(again); }, label,
            result.corrections);
    }

    // The tag is looked at before the version: a foreign file says so whatever its version.
    if (file->format != library_tag && file->format != former_library_tag) {
        return std::unexpected(
            translate_and_fill("Ce fichier n'est pas une bibliothèque Corvalinde (format « {} »).", {file->format}));
    }
    if (file->version > newest_library_version) {
        return std::unexpected(translate_and_fill(
            "Bibliothèque d'une version plus récente ({}) : mettez le logiciel à jour.", {std::to_string(file->version)}));
    }
    result.file = std::move(*file);
    return result;
}

}  // namespace vq
