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
#include "project/project_writer.h"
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

// The project straight from its text, when the text is what a save of this
// version leaves: an object, of a format version without raw migrations and
// no later than this one, whose numbers all lie in their ranges, read without
// a fault. The document other texts go through would give the same project,
// with no notice and no correction. None for any other text.
std::optional<Project> read_settled_project(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\n\r");
    if (first == std::string_view::npos || text[first] != '{') return std::nullopt;
    auto read = project_from_text_in_range(text);
    if (!read || read->format_version > current_format_version || raw_migrations_apply(read->format_version)) {
        return std::nullopt;
    }
    return std::move(*read);
}

// Any file through its document: the checks of its bytes, then the shape
// and format version, the raw migrations of its version, the range check,
// and the records. The text is released once the document is read, and the
// document once the records are.
CoreResult<Project> read_through_document(std::string bytes, std::vector<std::string>& notices,
                                          std::vector<Correction>& corrections) {
    auto text = check_text_file(std::move(bytes));  // the same buffer, moved
    if (!text) return std::unexpected(std::move(text.error()));
    auto document = json::parse_json_document(*text);
    if (!document) return std::unexpected(describe_json_error(*text, document.error()));
    std::string().swap(*text);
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
    notices = std::move(*raw_notices);
    const std::string label(translate("Projet", current_language()));
    bool listed_records = false;
    corrections = check_numeric_ranges(*document, label, &listed_records);

    // A float beyond range, which no range rule knows, is corrected as the
    // reading meets it, after the range check's own corrections.
    const json::FloatCorrections clamped{label, &corrections};
    auto read = project_from_document(*document, &clamped);
    if (!read) return std::unexpected(describe_json_error({}, read.error()));
    if (listed_records) {
        check_again_as_written(
            *read, [](const Project& project) { return project_to_text(project); },
            [](const json::JsonDocument& saved) { return project_from_document(saved); }, label, corrections);
    }
    return std::move(*read);
}

}  // namespace

CoreResult<Project> parse_project_file(const std::filesystem::path& path) {
    // The text of a large project is read into fresh room at the heap's top,
    // and the records beside it (about five eighths of the text's size): the
    // memory is asked of the system once, not a page at a time. A small room
    // is taken whole at once, so it holds just that; a large one, whose pages
    // are taken as they are used, also holds the lists that grow while they
    // are read, and the document of a text that is read through one.
    std::optional<json::HeapRoom> room;
    std::error_code unsized;
    if (const std::uintmax_t size = std::filesystem::file_size(path, unsized); !unsized && size <= project_size_limit) {
        room.emplace(
            static_cast<std::size_t>(size < (std::uintmax_t{8} << 20) ? size + 3 * size / 4 : 2 * size + size / 4));
    }

    // Steps 1 to 3 and 5: the size the file system reports and the bytes
    // actually read are both held to the limit.
    auto bytes = read_project_bytes(path);
    if (!bytes) return std::unexpected(std::move(bytes.error()));
    const std::string stem = file_stem_text(path);

    // A text read whole straight from its bytes is UTF-8 with no control
    // character outside an escape, and starts with its object: the checks of
    // the bytes would give it unchanged. Any other goes through them.
    std::vector<std::string> notices;
    std::vector<Correction> corrections;
    std::optional<Project> settled = read_settled_project(*bytes);
    CoreResult<Project> read = settled ? CoreResult<Project>(std::move(*settled))
                                       : read_through_document(std::move(*bytes), notices, corrections);
    std::string().swap(*bytes);
    room.reset();
    if (!read) return std::unexpected(std::move(read.error()));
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
