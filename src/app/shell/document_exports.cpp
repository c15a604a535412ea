#include "app/shell/document_exports.h"

#include <algorithm>
#include <expected>
#include <system_error>
#include <utility>
#include <vector>

#include "app/shell/folders.h"
#include "export/csv/cut_list_import.h"
#include "format/language.h"
#include "format/text_ops.h"
#include "i18n/messages.h"
#include "i18n/placeholders.h"
#include "project/project_writer.h"
#include "regular_file.h"

namespace vq {

namespace document_exports {

// A list's name laid out for fitting: the project's name and the material
// share the room, so that a long one never pushes the other, or " - ", out
// of the name. The project's name keeps at most half the room, or all that
// the material leaves, once the longest number a taken name gets is set
// aside; the material, last, then gives up its end. In a name that fits, a
// project's name beyond that stays whole and makes room for a number with
// its own end.
FileNameParts list_name_parts(const FileNameParts& parts) {
    const std::size_t number = (" (" + std::to_string(free_file_number_limit) + ")").size();
    const std::size_t room =
        longest_written_file_name - std::min(longest_written_file_name, parts.tail.size() + number);
    const std::size_t share = std::max(room / 2, room - std::min(room, parts.middle.size()));
    const std::size_t whole = parts.head.size() + parts.middle.size() + parts.tail.size();
    if (parts.head.size() > share && whole <= longest_written_file_name) return parts;
    return {{}, fitted_file_name({parts.head, {}, {}}, share) + parts.middle, parts.tail};
}

}  // namespace document_exports

std::string write_error_text(const CoreError& error) {
    return error.kind == CoreError::Kind::Io ? error.io.message() : error_message_text(error);
}

std::expected<std::string, std::error_code> read_file_bytes(const std::filesystem::path& path, std::uint64_t limit) {
    auto bytes = read_regular_file(path, limit);
    if (!bytes) return std::unexpected(bytes.error().error);
    return std::move(*bytes);
}

CoreResult<void> write_file_atomic(const std::filesystem::path& path, std::string_view bytes) {
    // A folder that could not be flushed after the rename still holds the
    // whole new file: the export has succeeded.
    auto written = replace_file(bytes, path);
    if (!written) return std::unexpected(std::move(written.error()));
    return {};
}

std::string export_write_message(const std::filesystem::path& path, const CoreResult<void>& written) {
    if (written) return translate_and_fill("Exporté : {}", {path.string()});
    return translate_and_fill("{} : écriture impossible ({})", {path.string(), write_error_text(written.error())});
}

std::expected<std::string, std::string> write_per_material_lists(const std::filesystem::path& folder,
                                                                 std::span<const TemplateFile> files) {
    std::vector<std::string> errors;
    for (const TemplateFile& file : files) {
        const FileNameParts parts = document_exports::list_name_parts(file.name_parts);
        const auto path = unique_file_path(folder, parts);
        if (!path) {
            errors.push_back(fill_placeholders(
                "{} : {}", {fitted_file_name(parts), translate_message(path.error(), current_language())}));
        } else if (auto written = write_file_atomic(*path, file.bytes); !written) {
            errors.push_back(
                fill_placeholders("{} : {}", {path->filename().string(), write_error_text(written.error())}));
        }
    }
    if (!errors.empty())
        return std::unexpected(translate_and_fill("Erreurs : {}", {join_with_separator(errors, " ; ")}));
    return translate_and_fill("{} listes par matériau écrites dans {}",
                              {std::to_string(files.size()), folder.string()});
}

std::expected<std::string, std::string> import_cut_list_file(Project& project, const std::filesystem::path& path) {
    const auto bytes = read_file_bytes(path);
    if (!bytes) return std::unexpected(translate_and_fill("Lecture impossible : {}", {bytes.error().message()}));
    return import_cut_list_rows(project, parse_cut_list_csv(*bytes), path.string());
}

}  // namespace vq
