#include "project/open_project.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "json/document.h"
#include "json/large_pages.h"
#include "json/utf8.h"
#include "project/migrations.h"
#include "project/numeric_ranges.h"
#include "project/project_reader.h"
#include "project/raw_migrations.h"
#include "project/size_limit.h"
#include "project/text_checks.h"
#include "project/validation.h"

namespace vq {

namespace {

CoreError invalid(std::string message) { return CoreError{CoreError::Invalid{std::move(message)}}; }

// The file name without its last extension, as text: bytes that are not
// UTF-8 become U+FFFD. A name whose only dot leads is its own stem.
std::string file_stem_text(const std::filesystem::path& path) {
    const std::filesystem::path name = path.filename();
    if (name.empty() || name == "." || name == "..") return {};
    const std::string bytes = name.stem().string();
    std::string text;
    text.reserve(bytes.size());
    for (std::string_view rest = bytes; !rest.empty();) {
        const std::size_t length = utf8_sequence_length(rest);
        if (length == 0) {
            text += "\xEF\xBF\xBD";
            rest.remove_prefix(1);
        } else {
            text += rest.substr(0, length);
            rest.remove_prefix(length);
        }
    }
    return text;
}

}  // namespace

CoreResult<Project> parse_project_file(const std::filesystem::path& path) {
    // The text of a large project is read into fresh room at the heap's top,
    // beside it the document (about the text's size), and the records, read
    // once the text is released, take the text's pages: the memory is asked
    // of the system once, not for the text and again for the records (about
    // five eighths of the text's size).
    std::optional<json::HeapRoom> room;
    std::error_code unsized;
    if (const std::uintmax_t size = std::filesystem::file_size(path, unsized);
        !unsized && size <= project_size_limit) {
        room.emplace(static_cast<std::size_t>(2 * size + size / 8));
    }

    // Steps 1 to 3 and 5: the size the file system reports and the bytes
    // actually read are both held to the limit.
    auto bytes = read_project_bytes(path);
    if (!bytes) return std::unexpected(std::move(bytes.error()));
    const std::string stem = file_stem_text(path);

    // The bytes become the text in place, released once the document is read.
    auto document = read_project_document(std::move(*bytes));
    if (!document) return std::unexpected(std::move(document.error()));
    const json::JsonNode& tree = document->root();

    if (!tree.is(json::ValueKind::Object))
        return std::unexpected(invalid(translate_and_fill("Ce fichier n'est pas un projet Corvalinde.", {})));
    const json::JsonNode* version_member = document->member(tree, "format_version");
    if (version_member == nullptr || !version_member->is_unsigned()) {
        return std::unexpected(invalid(translate_and_fill(
            "Ce fichier n'est pas un projet Corvalinde complet : son numéro de format est absent. Ouvrez le fichier "
            ".quorde enregistré par le logiciel.",
            {})));
    }
    const std::uint64_t found = version_member->unsigned_value();
    if (found > current_format_version) {
        const auto capped =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(found, std::numeric_limits<std::uint32_t>::max()));
        return std::unexpected(CoreError{CoreError::FormatTooNew{capped, current_format_version}});
    }
    const auto version = static_cast<std::uint32_t>(found);

    auto raw_notices = migrate_raw_document(*document, version);
    if (!raw_notices) return std::unexpected(std::move(raw_notices.error()));
    std::vector<std::string> notices = std::move(*raw_notices);
    const std::string label(translate("Projet", current_language()));
    std::vector<Correction> corrections = check_numeric_ranges(*document, label);

    // A float beyond range, which no range rule knows, is corrected as the
    // reading meets it, after the range check's own corrections.
    const json::FloatCorrections clamped{label, &corrections};
    auto read = project_from_document(*document, &clamped);
    room.reset();
    if (!read) return std::unexpected(describe_json_error({}, read.error()));
    document = {};  // the document, released at once
    Project& project = *read;
    if (project.name.empty()) project.name = stem;

    auto validated = validate_project(project);
    if (!validated) return std::unexpected(std::move(validated.error()));
    corrections.insert(corrections.end(), std::make_move_iterator(validated->begin()),
                       std::make_move_iterator(validated->end()));

    MigrationReport migrated = migrate_project(project);
    notices.insert(notices.end(), std::make_move_iterator(migrated.notices.begin()),
                   std::make_move_iterator(migrated.notices.end()));
    corrections.insert(corrections.end(), std::make_move_iterator(migrated.corrections.begin()),
                       std::make_move_iterator(migrated.corrections.end()));

    project.format_version = current_format_version;
    project.open_notices = std::move(notices);
    project.open_corrections = std::move(corrections);
    return std::move(project);
}

}  // namespace vq
