#include "project/project_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "format/file_names.h"
#include "format/text_ops.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "json/json_out.h"
#include "json/text_reader.h"
#include "parallel.h"
#include "project/project_reader.h"
#include "project/size_limit.h"
#include "regular_file.h"

namespace vq {

namespace {

CoreError io_error(int code, std::string step) {
    return CoreError{CoreError::Io{std::error_code(code, std::system_category()), std::move(step)}};
}

std::unexpected<CoreError> failed_save(int code, std::string step) {
    return std::unexpected(io_error(code, std::move(step)));
}

// The whole text into an open file: an interrupted write is retried, a short
// one goes on with the rest.
int write_all(const FileCalls& calls, int file, std::string_view text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = calls.write(file, text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A regular file that takes nothing would loop for ever.
        if (count == 0) return EIO;
        written += static_cast<std::size_t>(count);
    }
    return 0;
}

// An fsync interrupted by a signal is asked again.
int sync_file(const FileCalls& calls, int file) {
    while (calls.fsync(file) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

}  // namespace

std::string write_fault_message(const json::WriteFault& fault) {
    const std::string where = fault.path.empty() ? std::string("(document)") : fault.path;
    switch (fault.kind) {
        case json::WriteFault::Kind::NotFinite:
            return translate_and_fill(
                "Enregistrement refusé : la valeur de {} n'est pas un nombre fini ; le fichier ne pourrait pas être "
                "relu. Corrigez cette valeur.",
                {where});
        case json::WriteFault::Kind::NotUtf8:
            return translate_and_fill(
                "Enregistrement refusé : le texte de {} n'est pas de l'UTF-8 valide ; le fichier ne pourrait pas être "
                "relu. Corrigez ce texte.",
                {where});
        case json::WriteFault::Kind::TooDeep:
            return translate_and_fill(
                "Enregistrement refusé : {} est imbriqué sur plus de {} niveaux ; le fichier ne pourrait pas être "
                "relu. Réduisez les subdivisions.",
                {where, std::to_string(json_depth_limit - 1)});
    }
    return {};
}

namespace {

// A project's text is written again and again (saves, backups) and its length
// changes little in between: the last length, with some room, is the estimate
// of the next, reserved at once so that the text is neither copied nor cut
// into pieces as it grows. The first text of a session is estimated by a
// quick count (`project_text_estimate`).
std::atomic<std::size_t> last_text_length{0};

std::size_t estimated_text_length(const Project& project) {
    const std::size_t last = last_text_length.load(std::memory_order_relaxed);
    return last == 0 ? project_text_estimate(project) : last + last / 16 + 4096;
}

// The refusal of a text that holds a value that would not read back.
std::optional<CoreError> refusal_of(const json::JsonOut& out) {
    if (!out.fault()) return std::nullopt;
    return CoreError{CoreError::Invalid{write_fault_message(*out.fault())}};
}

// The name the new file is written under beside `target`: the target's name
// followed by ".tmp", or, where that would pass the longest file name, the
// name cut short on a whole character and marked "~.tmp", so that a file
// whose name is near that limit can still be saved.
std::filesystem::path temporary_name(const std::filesystem::path& target) {
    const std::string name = target.filename().string();
    if (name.size() + 4 <= longest_file_name) return std::filesystem::path(target) += ".tmp";
    return target.parent_path() / (std::string(utf8_prefix(name, longest_file_name - 5)) + "~.tmp");
}

// The steps of a save up to the rename: the new file written, flushed when
// `flush`, and closed under the temporary name beside the file it replaces.
CoreResult<StagedFile::Names> write_temporary_file(std::span<const std::string_view> pieces,
                                                   const std::filesystem::path& path, const FileCalls& calls,
                                                   bool flush, std::optional<mode_t> given_permissions) {
    // A save through a symbolic link replaces the file it names and keeps the
    // link; the new file keeps the permissions of the one it replaces, or
    // takes those given.
    const CoreResult<std::filesystem::path> followed = link_target(path);
    if (!followed) return std::unexpected(followed.error());
    StagedFile::Names names{*followed, temporary_name(*followed), false};
    const std::filesystem::path& target = names.target;
    const std::filesystem::path& temporary = names.temporary;
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    names.replaces = exists && S_ISREG(existing.st_mode);
    // A FIFO, a device or a socket where the file goes (or where a link
    // leads) is no file to replace: the rename would take it away.
    if (exists && !names.replaces && !S_ISDIR(existing.st_mode)) {
        return std::unexpected(CoreError{CoreError::Io{not_a_regular_file_error(), "remplacement du fichier"}});
    }
    // A file marked read-only is not replaced: the rename needs only the
    // folder's permission, and would take the user's file and its mark away
    // without a word.
    if (names.replaces &&
        ((existing.st_mode & 0222) == 0 || (::access(target.c_str(), W_OK) != 0 && errno == EACCES))) {
        return failed_save(EACCES, "remplacement du fichier par le fichier temporaire");
    }
    const mode_t permissions =
        given_permissions ? *given_permissions & 07777 : names.replaces ? existing.st_mode & 07777 : 0666;

    // A link where the temporary file goes, left there or put there, is not
    // written through: what it names, anywhere, stays as it was.
    struct stat standing {};
    if (::lstat(temporary.c_str(), &standing) == 0 && S_ISLNK(standing.st_mode)) ::unlink(temporary.c_str());
    const int file =
        calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, permissions & 0777);
    if (file < 0) return failed_save(errno, "création du fichier temporaire");
    // The creation mask may have taken bits away, and a temporary file left by
    // an earlier save keeps its own: set them as they were. Only where the file
    // system keeps permissions at all, hence no failure of its own.
    if (names.replaces || given_permissions) ::fchmod(file, permissions);

    // Nothing half-written is left behind: a failed save removes its
    // temporary file, which on a full disk would keep the disk full.
    const auto abandon = [&](int code, std::string step) {
        ::unlink(temporary.c_str());
        return failed_save(code, std::move(step));
    };

    // Written a stretch at a time, each sent on to the device at once: the
    // device works while the next stretches are copied, and the flush below
    // (or the caller's, for a file not flushed here) has little left to wait
    // for.
    constexpr std::size_t stretch = std::size_t{8} << 20;
    off_t offset = 0;
    for (std::string_view piece : pieces) {
        while (!piece.empty()) {
            const std::string_view part = piece.substr(0, stretch);
            if (const int failure = write_all(calls, file, part); failure != 0) {
                calls.close(file);
                return abandon(failure, "écriture du fichier temporaire");
            }
            calls.send_on(file, offset, static_cast<off_t>(part.size()));
            offset += static_cast<off_t>(part.size());
            piece.remove_prefix(part.size());
        }
    }
    if (const int failure = flush ? sync_file(calls, file) : 0; failure != 0) {
        calls.close(file);
        return abandon(failure, "écriture sur le disque du fichier temporaire");
    }
    // Some file systems report a failed write only when the file is closed;
    // the descriptor is released whatever close answers, so it is not asked twice.
    if (calls.close(file) != 0 && errno != EINTR) return abandon(errno, "fermeture du fichier temporaire");
    return names;
}

// The steps of a save from the rename on: the written file in place of the
// old one, and the folder's entry flushed when `flush`.
CoreResult<FileSaved> rename_into_place(const StagedFile::Names& names, const FileCalls& calls, bool flush) {
    // The rename replaces the target in one step: a reader sees the old file or the new one.
    FilesFreedLater replaced;
    if (names.replaces) replaced.hold(names.target);
    if (calls.rename(names.temporary.c_str(), names.target.c_str()) != 0) {
        const int code = errno;
        ::unlink(names.temporary.c_str());
        return failed_save(code, "remplacement du fichier par le fichier temporaire");
    }

    FileSaved saved;
    if (!flush) return saved;

    // The new name lasts through a power cut only once the folder's entry is
    // on disk. The file is saved whole in any case: a folder that cannot be
    // flushed is only a warning.
    std::filesystem::path folder = names.target.parent_path();
    if (folder.empty()) folder = ".";
    if (auto flushed = flush_folder_entries(folder, calls); !flushed) saved.warning = std::move(flushed.error());
    return saved;
}

CoreResult<FileSaved> replace_file_with(std::span<const std::string_view> pieces, const std::filesystem::path& path,
                                        const FileCalls& calls, bool flush = true,
                                        std::optional<mode_t> given_permissions = std::nullopt) {
    const CoreResult<StagedFile::Names> written =
        write_temporary_file(pieces, path, calls, flush, given_permissions);
    if (!written) return std::unexpected(written.error());
    return rename_into_place(*written, calls, flush);
}

}  // namespace

CoreResult<std::filesystem::path> link_target(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    for (int hops = 0;; ++hops) {
        std::error_code failure;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, failure))) return target;
        if (hops == 40) {
            return std::unexpected(
                io_error(ELOOP, fill_placeholders("lien symbolique « {} » : boucle de liens", {path.string()})));
        }
        const std::filesystem::path next = std::filesystem::read_symlink(target, failure);
        if (failure) return target;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

FilesFreedLater::~FilesFreedLater() {
    if (held_.empty()) return;
    const auto close_all = [](const std::vector<int>& files) {
        for (const int file : files) ::close(file);
    };
    // With no thread to close them, they are closed here, the wait paid now.
    if (run_on_helper_threads(1, [held = held_, close_all] { close_all(held); }) == 0) close_all(held_);
}

void FilesFreedLater::hold(const std::filesystem::path& path) {
    if (held_.size() == most_held) return;
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_nlink != 1) return;
    // Not blocking: a name that became a pipe since would wait for a writer.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (file < 0) return;
    held_.push_back(file);
}

void FilesFreedLater::hold_files_under(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end;
         !error && it != end && held_.size() < most_held; it.increment(error)) {
        hold(it->path());
    }
}

const FileCalls& system_file_calls() {
    static constexpr FileCalls calls{
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int file, const void* bytes, std::size_t count) { return ::write(file, bytes, count); },
        [](int file) { return ::fsync(file); },
        [](int file) { return ::close(file); },
        [](const char* from, const char* to) { return ::rename(from, to); },
        [](int file, off_t offset, off_t length) {
#ifdef SYNC_FILE_RANGE_WRITE
            ::sync_file_range(file, offset, length, SYNC_FILE_RANGE_WRITE);
#else
            (void)file, (void)offset, (void)length;
#endif
        },
    };
    return calls;
}

std::size_t project_text_estimate(const Project& project) {
    json::JsonOut out(json::JsonOut::Layout::Indented, 64 << 10, json::JsonOut::Mode::Estimate);
    json::write_value(out, project);
    // Room for what the samples did not show: an estimate a little long costs
    // only address space, one a little short a copy of the whole text.
    const std::size_t counted = out.counted_length();
    return counted + counted / 8 + 4096;
}

std::string project_to_text(const Project& project) {
    json::JsonOut out(json::JsonOut::Layout::Indented, estimated_text_length(project));
    json::write_value(out, project);
    std::string text = out.take();
    last_text_length.store(text.size(), std::memory_order_relaxed);
    return text;
}

CoreResult<std::string> checked_file_text(json::JsonOut& out) {
    if (auto refusal = refusal_of(out)) return std::unexpected(std::move(*refusal));
    return out.take();
}

CoreResult<std::string> project_file_text(const Project& project) {
    json::JsonOut out(json::JsonOut::Layout::Indented, estimated_text_length(project));
    json::write_value(out, project);
    auto text = checked_file_text(out);
    if (text) last_text_length.store(text->size(), std::memory_order_relaxed);
    return text;
}

CoreResult<FileSaved> replace_file(std::string_view text, const std::filesystem::path& path, const FileCalls& calls) {
    return replace_file_with(std::span<const std::string_view>(&text, 1), path, calls);
}

CoreResult<FileSaved> replace_file(std::span<const std::string> pieces, const std::filesystem::path& path,
                                   const FileCalls& calls) {
    std::vector<std::string_view> views(pieces.begin(), pieces.end());
    return replace_file_with(views, path, calls);
}

CoreResult<FileSaved> replace_file_with_permissions(std::string_view text, const std::filesystem::path& path,
                                                   mode_t permissions, const FileCalls& calls) {
    return replace_file_with(std::span<const std::string_view>(&text, 1), path, calls, true, permissions);
}

StagedFile::StagedFile(Names names, const FileCalls& calls) : names_(std::move(names)), calls_(&calls) {}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : names_(std::move(other.names_)), calls_(other.calls_), waiting_(std::exchange(other.waiting_, false)) {}

StagedFile::~StagedFile() {
    if (waiting_) ::unlink(names_.temporary.c_str());
}

CoreResult<FileSaved> StagedFile::put_in_place() {
    if (!waiting_) return failed_save(ENOENT, "remplacement du fichier par le fichier temporaire");
    waiting_ = false;
    return rename_into_place(names_, *calls_, true);
}

CoreResult<StagedFile> stage_file(std::string_view text, const std::filesystem::path& path, const FileCalls& calls) {
    CoreResult<StagedFile::Names> written =
        write_temporary_file(std::span<const std::string_view>(&text, 1), path, calls, true, std::nullopt);
    if (!written) return std::unexpected(written.error());
    return StagedFile(std::move(*written), calls);
}

CoreResult<void> replace_file_unflushed(std::string_view text, const std::filesystem::path& path,
                                        const FileCalls& calls) {
    auto saved = replace_file_with(std::span<const std::string_view>(&text, 1), path, calls, false);
    if (!saved) return std::unexpected(std::move(saved.error()));
    return {};
}

CoreResult<void> write_new_file_unflushed(std::string_view text, const std::filesystem::path& path,
                                          const FileCalls& calls) {
    const int file = calls.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0) return std::unexpected(io_error(errno, "création du fichier temporaire"));
    const auto abandon = [&](int code, std::string step) -> CoreResult<void> {
        ::unlink(path.c_str());
        return std::unexpected(io_error(code, std::move(step)));
    };
    if (const int failure = write_all(calls, file, text); failure != 0) {
        calls.close(file);
        return abandon(failure, "écriture du fichier temporaire");
    }
    // Not sent on alone: the device takes a set of small files quicker from
    // the one flush for all of them than file by file.
    if (calls.close(file) != 0 && errno != EINTR) return abandon(errno, "fermeture du fichier temporaire");
    return {};
}

CoreResult<void> flush_folder_entries(const std::filesystem::path& folder, const FileCalls& calls) {
    const int directory = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (directory < 0) return std::unexpected(io_error(errno, "écriture sur le disque du dossier"));
    const int failure = sync_file(calls, directory);
    calls.close(directory);
    // EINVAL: a file system that cannot flush a folder, where there is nothing more to wait for.
    if (failure != 0 && failure != EINVAL) return std::unexpected(io_error(failure, "écriture sur le disque du dossier"));
    return {};
}

CoreResult<void> flush_file_system(const std::filesystem::path& folder, const FileCalls& calls) {
    const int directory = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (directory < 0) return std::unexpected(io_error(errno, "écriture sur le disque du dossier"));
    const int failure = ::syncfs(directory) == 0 ? 0 : errno;
    calls.close(directory);
    if (failure != 0) return std::unexpected(io_error(failure, "écriture sur le disque du dossier"));
    return {};
}

bool little_else_to_write(std::string_view memory_report, std::size_t bytes) {
    // Some milliseconds of a disk's writing: less than one wait per file
    // costs for an export's set of files.
    constexpr std::size_t besides = std::size_t{8} << 20;
    std::size_t pending = 0;
    bool found = false;
    const std::vector<std::string_view> lines = split_text(memory_report, "\n");
    for (const std::string_view name : {std::string_view("Dirty:"), std::string_view("Writeback:")}) {
        const auto line = std::ranges::find_if(lines, [name](std::string_view l) { return l.starts_with(name); });
        if (line == lines.end()) continue;
        const std::string_view figure = trim_white_space(line->substr(name.size()));
        const auto kilobytes = parse_unsigned_decimal(figure.substr(0, figure.find(' ')), std::uint64_t{1} << 40);
        if (!kilobytes) continue;
        found = true;
        pending += static_cast<std::size_t>(*kilobytes) * 1024;
    }
    return found && pending <= bytes + besides;
}

CoreResult<void> flush_written_files(std::span<const std::filesystem::path> files,
                                     std::span<const std::filesystem::path> folders, std::size_t bytes,
                                     const FileCalls& calls) {
    if (files.empty() && folders.empty()) return {};
    const auto report = read_regular_file("/proc/meminfo", std::uint64_t{1} << 16);
    if (report && little_else_to_write(*report, bytes)) {
        return flush_file_system(folders.empty() ? files.front().parent_path() : folders.front(), calls);
    }
    return flush_each_file(files, folders, calls);
}

CoreResult<void> flush_each_file(std::span<const std::filesystem::path> files,
                                 std::span<const std::filesystem::path> folders, const FileCalls& calls) {
    // The first failure, by the files' order.
    std::vector<int> failures(files.size(), 0);
    for_each_index_in_parallel(files.size(), 4, [&](std::size_t i) {
        const int file = calls.open(files[i].c_str(), O_RDONLY | O_CLOEXEC, 0);
        if (file < 0) {
            failures[i] = errno;
            return;
        }
        failures[i] = sync_file(calls, file);
        calls.close(file);
    });
    for (const int failure : failures) {
        if (failure != 0) return std::unexpected(io_error(failure, "écriture sur le disque du fichier"));
    }
    for (const std::filesystem::path& folder : folders) {
        if (auto flushed = flush_folder_entries(folder, calls); !flushed) return flushed;
    }
    return {};
}

CoreResult<FileSaved> write_project(const Project& project, const std::filesystem::path& path) {
    // Nothing touches the disk before the text is complete and sound.
    json::JsonOut out(json::JsonOut::Layout::Indented, estimated_text_length(project));
    json::write_value(out, project);
    if (auto refusal = refusal_of(out)) return std::unexpected(std::move(*refusal));
    const std::vector<std::string> pieces = out.take_pieces();
    std::size_t length = 0;
    for (const std::string& piece : pieces) length += piece.size();
    last_text_length.store(length, std::memory_order_relaxed);
    // A file the opening would refuse must not take the place of one it reads.
    if (auto fits = check_saved_project_size(length); !fits) return std::unexpected(std::move(fits.error()));
    return replace_file(pieces, path);
}

}  // namespace vq
