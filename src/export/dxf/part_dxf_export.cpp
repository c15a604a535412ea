#include "export/dxf/part_dxf_export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "export/dxf/dxf_check.h"
#include "export/dxf/dxf_text.h"
#include "export/dxf/part_dxf.h"
#include "export/machining/edge_drillings.h"
#include "format/file_names.h"
#include "format/language.h"
#include "format/text_ops.h"
#include "format/windows_1252.h"
#include "i18n/compound.h"
#include "i18n/measures.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "panic.h"
#include "parallel.h"

namespace vq {

namespace part_dxf_export {

constexpr std::size_t short_label_limit = 32;

// A part's text takes some tens of microseconds to build and read back: a
// helper is worth waking for a few of them.
constexpr std::size_t texts_per_helper = 6;

// The set is first written in a folder named ".<folder>.ecriture-<pid>-<n>":
// the folder's name leaves room for the 22 bytes that adds.
constexpr std::size_t staging_name_room = 22;

// The slug cut to `size` bytes (it is plain ASCII), without the "_" the cut
// may leave at its end.
std::string slug_within(std::string slug, std::size_t size) {
    if (slug.size() <= size) return slug;
    slug.resize(size);
    while (slug.size() > 1 && slug.back() == '_') slug.pop_back();
    return slug;
}

// The material as the workshop reads it: as stored in French, translated in
// another language (whose way of writing measures comes with it).
std::string subfolder_name(const PartMachining& record) {
    const Language language = current_language();
    const std::string material =
        language == Language::French ? record.material : translate_compound(record.material, language);
    if (label_mentions_measure(material, record.thickness)) {
        return slug_within(dxf_file_slug(material), longest_file_name);
    }
    const std::string name =
        dxf_file_slug(fill_placeholders("{}_{}mm", {std::string_view(material), dxf_coord(record.thickness)}));
    // A name cut at the longest name ends before its thickness: the
    // material's name gives up that room instead.
    const std::string thickness = "_" + dxf_file_slug(dxf_coord(record.thickness) + "mm");
    if (name.ends_with(thickness)) return name;
    return slug_within(dxf_file_slug(material), longest_file_name - thickness.size()) + thickness;
}

// The piece's slug cut to 32 characters, keeping a trailing "_<digits>" (a
// position index) whole. A suffix too long to leave room for the rest is cut
// like any other text.
std::string short_label(std::string_view piece) {
    const std::string slug = dxf_file_slug(piece);
    if (slug.size() <= short_label_limit) return slug;
    std::string_view suffix;
    const std::size_t underscore = slug.rfind('_');
    if (underscore != std::string::npos && underscore + 1 < slug.size()) {
        const std::string_view digits = std::string_view(slug).substr(underscore + 1);
        if (digits.find_first_not_of("0123456789") == std::string_view::npos) suffix = std::string_view(slug).substr(underscore);
    }
    if (suffix.size() >= short_label_limit) suffix = {};
    std::string label = slug.substr(0, short_label_limit - suffix.size());
    while (!label.empty() && (label.back() == '_' || label.back() == '-')) label.pop_back();
    label += suffix;
    return label.empty() ? "piece" : label;
}

std::string ascii_lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The name, or the first "<stem>_<n><extension>" from n = 2 whose lower-case
// form the folder has not used yet; the name found is then marked used.
std::string unique_name(const std::string& name, std::set<std::string>& used) {
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    std::string candidate = name;
    for (unsigned n = 2; used.contains(ascii_lower(candidate)); ++n) candidate = stem + "_" + std::to_string(n) + extension;
    used.insert(ascii_lower(candidate));
    return candidate;
}

}  // namespace part_dxf_export

std::filesystem::path part_dxf_folder(const std::filesystem::path& export_folder, std::string_view project_name) {
    using part_dxf_export::slug_within, part_dxf_export::staging_name_room;
    return export_folder / "DXF" / slug_within(dxf_file_slug(project_name), longest_file_name - staging_name_room);
}

std::vector<std::string> part_dxf_problems(std::span<const PartMachining> records) {
    return checked_part_dxf_texts(records).problems;
}

CheckedPartDxfTexts checked_part_dxf_texts(std::span<const PartMachining> records) {
    // Each text is built and read back on its own, side by side on the
    // machine's threads; the problems keep the records' order.
    CheckedPartDxfTexts checked;
    checked.texts.resize(records.size());
    std::vector<std::vector<std::string>> found(records.size());
    for_each_index_in_parallel(records.size(), part_dxf_export::texts_per_helper, [&](std::size_t i) {
        checked.texts[i] = part_dxf_text(records[i]);
        found[i] = check_dxf(checked.texts[i]);
    });
    for (std::vector<std::string>& problems : found) {
        checked.problems.insert(checked.problems.end(), std::make_move_iterator(problems.begin()),
                                std::make_move_iterator(problems.end()));
    }
    return checked;
}

namespace part_dxf_export {

CoreError io_failure(const std::error_code& error, std::string step) {
    return CoreError{CoreError::Io{error, std::move(step)}};
}

CoreError io_failure(int error, std::string step) {
    return io_failure(std::error_code(error, std::generic_category()), std::move(step));
}

// The folder a set is written into before it takes its place: a new hidden
// folder beside `folder`, made with the usual permissions.
CoreResult<std::filesystem::path> make_staging_folder(const std::filesystem::path& folder) {
    const std::string stem = "." + folder.filename().string() + ".ecriture-" + std::to_string(::getpid()) + "-";
    for (unsigned attempt = 1; attempt <= 100; ++attempt) {
        std::filesystem::path staging = folder.parent_path() / (stem + std::to_string(attempt));
        if (::mkdir(staging.c_str(), 0777) == 0) return staging;
        if (errno != EEXIST) return std::unexpected(io_failure(errno, "création du dossier"));
    }
    return std::unexpected(io_failure(EEXIST, "création du dossier"));
}

// Removes the staging folder, and whatever it holds, whichever way the export ends.
struct StagingFolder {
    std::filesystem::path path;
    ~StagingFolder() {
        // After a new set took its place, the earlier set's files replaced.
        FilesFreedLater earlier;
        earlier.hold_files_under(path);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// Puts into the new set every file of the earlier set at `folder` that the
// new one does not replace, as a second name of the same file (a copy where
// the file system has no such names), and its folders.
CoreResult<void> keep_earlier_files(const std::filesystem::path& folder, const std::filesystem::path& staging) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path target = staging / it->path().lexically_relative(folder);
        const fs::file_status status = it->symlink_status(error);
        if (error) break;
        if (fs::is_directory(status)) {
            fs::create_directory(target, error);
            if (error) break;
            continue;
        }
        if (fs::exists(fs::symlink_status(target, error))) continue;
        fs::create_hard_link(it->path(), target, error);
        if (error) {
            error.clear();
            fs::copy(it->path(), target, fs::copy_options::copy_symlinks, error);
        }
        if (error) break;
    }
    if (error) return std::unexpected(io_failure(error, "conservation des fichiers de l'export précédent"));
    return {};
}

// Puts the set written at `staging` in place at `folder` in one step; an
// earlier set there (`earlier`, its files kept in the new set already) ends
// up at `staging`.
CoreResult<void> move_set_in(const std::filesystem::path& staging, const std::filesystem::path& folder, bool earlier,
                             const FileCalls& calls) {
    if (!earlier) {
        if (calls.rename(staging.c_str(), folder.c_str()) != 0) return std::unexpected(io_failure(errno, "mise en place"));
        return {};
    }
    if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) == 0) return {};
    if (errno != EINVAL && errno != ENOSYS) return std::unexpected(io_failure(errno, "mise en place"));
    // A file system that cannot swap two folders: the earlier set steps
    // aside for the new one, and comes back if the new one cannot take its place.
    std::filesystem::path aside = staging;
    aside += ".ancien";
    if (calls.rename(folder.c_str(), aside.c_str()) != 0) return std::unexpected(io_failure(errno, "mise en place"));
    if (calls.rename(staging.c_str(), folder.c_str()) != 0) {
        const int failure = errno;
        calls.rename(aside.c_str(), folder.c_str());
        return std::unexpected(io_failure(failure, "mise en place"));
    }
    calls.rename(aside.c_str(), staging.c_str());
    return {};
}

// Writes the records' files, record i's text being texts[i], then the
// report, into a folder of their own beside the DXF folder, and moves that
// set into place whole: a failure (a full disk) never leaves part of a set
// that looks usable, nor touches an earlier set.
CoreResult<std::size_t> write_part_dxfs(const std::filesystem::path& export_folder, std::string_view project_name,
                                        std::span<const PartMachining> records, std::span<const std::string> texts,
                                        const FileCalls& calls) {
    namespace pe = part_dxf_export;
    const std::filesystem::path folder = part_dxf_folder(export_folder, project_name);
    std::error_code error;
    std::filesystem::create_directories(folder.parent_path(), error);
    if (error) return std::unexpected(io_failure(error, "création du dossier"));
    auto made = make_staging_folder(folder);
    if (!made) return std::unexpected(std::move(made.error()));
    const StagingFolder staging{std::move(*made)};

    // Names and report first, in the records' order that decides them.
    std::map<std::string, std::set<std::string>> used_names;
    std::vector<std::filesystem::path> paths;
    paths.reserve(records.size());
    std::string report;
    for (const PartMachining& record : records) {
        const std::string subfolder_name = pe::subfolder_name(record);
        auto [names, new_subfolder] = used_names.try_emplace(subfolder_name);
        const std::filesystem::path subfolder = staging.path / subfolder_name;
        if (new_subfolder && ::mkdir(subfolder.c_str(), 0777) != 0 && errno != EEXIST)
            return std::unexpected(io_failure(errno, "création du dossier"));
        const std::string file_name = pe::unique_name(
            fill_placeholders("{}_{}_f{}.dxf", {std::to_string(record.row_number), pe::short_label(record.piece),
                                                std::to_string(record.face)}),
            names->second);
        paths.push_back(subfolder / file_name);
        // One line per file, "folder/file : cabinet - piece", whatever line
        // breaks the names were typed with; "/" is how this system writes a path.
        report += fill_placeholders("{}/{} : {} - {}",
                                    {std::string_view(subfolder_name), std::string_view(file_name),
                                     flatten_line_breaks(record.cabinet), flatten_line_breaks(record.piece)});
        report += "\r\n";
    }

    // Each file from one buffer in one call, straight under its name: the
    // folder is the set's own until it takes its place. (Written on several
    // threads, they took longer on a busy machine.)
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string_view text = texts[i];
        // The writer's texts are plain ASCII, the same bytes in Windows-1252.
        const std::string converted = is_plain_ascii(text) ? std::string() : windows_1252_bytes(text);
        if (auto written = write_new_file_unflushed(converted.empty() ? text : converted, paths[i], calls); !written)
            return std::unexpected(std::move(written.error()));
    }
    if (auto written = write_new_file_unflushed(windows_1252_bytes(report), staging.path / "Rapport.txt", calls);
        !written)
        return std::unexpected(std::move(written.error()));
    const bool earlier = std::filesystem::exists(std::filesystem::symlink_status(folder, error));
    if (earlier) {
        if (auto kept = keep_earlier_files(folder, staging.path); !kept) return std::unexpected(std::move(kept.error()));
    }
    // The whole set, report included, is on the disk before it takes its
    // place: the report lists only files that are on the disk. Every file
    // and folder of the set, those kept from the earlier set too (a copy
    // where a second name could not be made is new data).
    std::size_t bytes = report.size();
    for (const std::string& text : texts) bytes += text.size();
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> folders;
    error.clear();
    for (std::filesystem::recursive_directory_iterator it(staging.path, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::file_status status = it->symlink_status(error);
        if (std::filesystem::is_directory(status)) folders.push_back(it->path());
        if (std::filesystem::is_regular_file(status)) files.push_back(it->path());
    }
    if (error) return std::unexpected(io_failure(error, "écriture sur le disque du dossier"));
    folders.push_back(staging.path);
    if (auto flushed = flush_written_files(files, folders, bytes, calls); !flushed)
        return std::unexpected(std::move(flushed.error()));
    if (auto moved = move_set_in(staging.path, folder, earlier, calls); !moved)
        return std::unexpected(std::move(moved.error()));
    // The set's new place lasts through a power cut once the entries of the
    // folder that holds it are on the disk.
    if (auto flushed = flush_folder_entries(folder.parent_path(), calls); !flushed)
        return std::unexpected(std::move(flushed.error()));
    return records.size();
}

}  // namespace part_dxf_export

CoreResult<std::size_t> export_part_dxfs(const std::filesystem::path& export_folder, std::string_view project_name,
                                         std::span<const PartMachining> records, const FileCalls& calls) {
    if (records.empty()) return std::size_t{0};
    // A file the router's software could not read is never written: every
    // text passes the read-back check before the first file reaches the disk.
    const CheckedPartDxfTexts checked = checked_part_dxf_texts(records);
    if (!checked.problems.empty()) {
        return std::unexpected(
            CoreError{CoreError::Invalid{check_refusal("DXF refusé par le contrôle interne : {}", checked.problems)}});
    }
    return export_checked_part_dxfs(export_folder, project_name, records, checked.texts, calls);
}

CoreResult<std::size_t> export_checked_part_dxfs(const std::filesystem::path& export_folder,
                                                 std::string_view project_name, std::span<const PartMachining> records,
                                                 std::span<const std::string> texts, const FileCalls& calls) {
    if (records.empty()) return std::size_t{0};
    if (texts.size() != records.size()) panic("one checked DXF text per machining record expected");
    return part_dxf_export::write_part_dxfs(export_folder, project_name, records, texts, calls);
}

std::optional<std::string> edge_drilling_notice(std::span<const PartMachining> records) {
    std::size_t total = 0;
    for (const PartMachining& record : records) total += part_edge_drillings(record).size();
    if (total == 0) return std::nullopt;
    return fill_placeholders(translate("{} perçages de chant : à faire avec un groupe de perçage horizontal ou à la "
                                       "main, une défonceuse 3 axes ne peut pas les faire",
                                       current_language()),
                             {std::to_string(total)});
}

}  // namespace vq
