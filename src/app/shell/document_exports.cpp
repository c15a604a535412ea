#include "app/shell/document_exports.h"

#include <expected>
#include <system_error>
#include <utility>
#include <vector>

#include "app/shell/folders.h"
#include "export/csv/cut_list_import.h"
#include "format/text_ops.h"
#include "format/language.h"
#include "i18n/messages.h"
#include "i18n/placeholders.h"
#include "project/project_writer.h"
#include "regular_file.h"

namespace vq {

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
    return translate_and_fill("{} : écriture impossible ({})",
                              {path.string(), write_error_text(written.error())});
}

std::expected<std::string, std::string> write_per_material_lists(const std::filesystem::path& folder,
                                                                 std::span<const TemplateFile> files) {
    std::vector<std::string> errors;
    for (const TemplateFile& file : files) {
        const auto path = unique_file_path(folder, file.name_parts);
        if (!path) {
            errors.push_back(
                fill_placeholders("{} : {}", {file.name(), translate_message(path.error(), current_language())}));
        } else if (auto written = write_file_atomic(*path, file.bytes); !written) {
            errors.push_back(fill_placeholders(
                "{} : {}", {path->filename().string(), write_error_text(written.error())}));
        }
    }
    if (!errors.empty())
        return std::unexpected(translate_and_fill("Erreurs : {}", {join_with_separator(errors, " ; ")}));
    return translate_and_fill("{} listes par matériau écrites dans {}", {std::to_string(files.size()), folder.string()});
}

std::expected<std::string, std::string> import_cut_list_file(Project& project, const std::filesystem::path& path) {
    const auto bytes = read_file_bytes(path);
    if (!bytes) return std::unexpected(translate_and_fill("Lecture impossible : {}", {bytes.error().message()}));
    return import_cut_list_rows(project, parse_cut_list_csv(*bytes), path.string());
}

}  // namespace vq
