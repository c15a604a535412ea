#pragma once
// Saving the project file: the whole document as indented JSON text, put on
// disk so that a reader never finds a half-written file. The window's save,
// the assistant's save tool and the backup copies all go through it.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/project.h"
#include "project/core_error.h"

namespace vq::json {
struct WriteFault;
}

namespace vq {

namespace json {
class JsonOut;
}

// The text of the project file: the `Project` object in the indented layout
// (UTF-8, LF line ends, no line end after the final brace). `open_notices`
// and `open_corrections` are not part of it. A value that would not read
// back is written as the writer writes it (see `project_file_text`).
std::string project_to_text(const Project& project);

// A quick estimate of the length of that text, from a few elements of each
// long list: the room a first text of the session reserves, so that it is
// made in one piece. Rather long than short.
std::size_t project_text_estimate(const Project& project);

// The same text, refused when it holds a value that would not read back as it
// is: a number that is not finite, a text that is not UTF-8, or a tree nested
// deeper than the reader accepts. The refusal's message names the member.
CoreResult<std::string> project_file_text(const Project& project);

// The finished text of `out`, or that refusal.
CoreResult<std::string> checked_file_text(json::JsonOut& out);

// The system calls that put a file on disk, replaceable so that every step
// can be made to fail or to fall short.
struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int file, const void* bytes, std::size_t count);
    int (*fsync)(int file);
    int (*close)(int file);
    int (*rename)(const char* from, const char* to);
    // Sets the device writing `length` bytes of the file from `offset` and
    // returns without waiting: only a hint, which a flush still answers for.
    void (*send_on)(int file, off_t offset, off_t length);
};

// The operating system's own calls.
const FileCalls& system_file_calls();

// A save that put the whole new file in place. `warning` tells that the
// folder's entry could not be flushed afterwards (the system's I/O error and
// its step): the file is complete and reads back, but a power cut soon after
// might still bring back the old one.
struct FileSaved {
    std::optional<CoreError> warning;
};

// Puts `text` at `path` in place of what was there: written to the file's
// name with ".tmp" appended (Cuisine.quorde.tmp; a file of that name is
// overwritten; a name too long for it is cut short first and marked
// "~.tmp"), an interrupted or short write carried on, flushed to the
// storage device, closed, renamed over the file, and the folder's entry
// flushed in turn. When `path` is a symbolic link, the file at the end of its
// links is replaced and the link kept; a file replaced keeps its permission
// bits; a file marked read-only is refused. A failure up to the rename gives the system's I/O error with the step
// that failed, leaves the file as it was and removes the temporary file; one
// of the folder's flush is the warning of a save that succeeded.
CoreResult<FileSaved> replace_file(std::string_view text, const std::filesystem::path& path,
                                   const FileCalls& calls = system_file_calls());
// The same with the text in pieces laid end to end.
CoreResult<FileSaved> replace_file(std::span<const std::string> pieces, const std::filesystem::path& path,
                                   const FileCalls& calls = system_file_calls());

// The same, the new file given `permissions` (their 07777 bits, whatever
// the creation mask) rather than those of the file it replaces: the copy of
// a file that holds keys is no easier to read than the file.
CoreResult<FileSaved> replace_file_with_permissions(std::string_view text, const std::filesystem::path& path,
                                                   mode_t permissions, const FileCalls& calls = system_file_calls());

// A new file for `path`, written, flushed and closed under the ".tmp" name
// as `replace_file` does, waiting to take the file's place: for a file that
// must not replace the old one before another is on the disk, and need not
// wait meanwhile for its own write. Dropped before being put in place, it
// removes its temporary file and leaves the old one as it was.
class StagedFile {
public:
    struct Names {
        std::filesystem::path target;  // at the end of `path`'s symbolic links
        std::filesystem::path temporary;
        bool replaces = false;  // a regular file was there
    };

    StagedFile(Names names, const FileCalls& calls);
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    ~StagedFile();

    // The rest of `replace_file`: renamed over the file, the folder's entry
    // flushed. Once only.
    CoreResult<FileSaved> put_in_place();

private:
    Names names_;
    const FileCalls* calls_;
    bool waiting_ = true;
};

CoreResult<StagedFile> stage_file(std::string_view text, const std::filesystem::path& path,
                                  const FileCalls& calls = system_file_calls());

// The same without waiting for the storage device, for many files written in
// a row: the new file replaces the old one in one step, its bytes sent on to
// the device as they are written, which may take them only later. The caller
// then waits once for all of them with `flush_file_system`.
CoreResult<void> replace_file_unflushed(std::string_view text, const std::filesystem::path& path,
                                        const FileCalls& calls = system_file_calls());

// Writes `text` as a new file at `path`, which must not exist yet, without
// waiting for the storage device: for a set of files written into a folder
// of the caller's own that takes its place whole once every file is in it.
// A failure gives the system's I/O error with its step and removes the file.
CoreResult<void> write_new_file_unflushed(std::string_view text, const std::filesystem::path& path,
                                          const FileCalls& calls = system_file_calls());

// Waits until the entries of `folder` (names added, removed or renamed in
// it) are on the storage device; a file system that cannot flush a folder
// has nothing to wait for.
CoreResult<void> flush_folder_entries(const std::filesystem::path& folder, const FileCalls& calls = system_file_calls());

// Waits until everything written to the file system that holds `folder` is
// on the storage device.
CoreResult<void> flush_file_system(const std::filesystem::path& folder, const FileCalls& calls = system_file_calls());

// Waits until the files at `files` and the entries of `folders` are on the
// storage device, `bytes` being the files' length together. Where the
// system has little else to write, one wait for the whole file system
// (`flush_file_system`) costs least; where other programs have written much
// that is not on the device yet, that wait would be theirs too (seconds for a
// large copy beside), so each file is flushed alone, side by side, then each
// folder. A failure gives the system's I/O error with its step.
CoreResult<void> flush_written_files(std::span<const std::filesystem::path> files,
                                     std::span<const std::filesystem::path> folders, std::size_t bytes,
                                     const FileCalls& calls = system_file_calls());

// The second way above: each file's data flushed, side by side (`calls`
// are made on several threads at once), then each folder's entries.
CoreResult<void> flush_each_file(std::span<const std::filesystem::path> files,
                                 std::span<const std::filesystem::path> folders,
                                 const FileCalls& calls = system_file_calls());

// Whether the data still to be written to storage devices, by the figures
// `Dirty` and `Writeback` of the system's memory report (/proc/meminfo, in
// kB), is at most `bytes` and a few megabytes more. False when the report
// gives neither figure.
bool little_else_to_write(std::string_view memory_report, std::size_t bytes);

// Files about to lose their last name, held open so that the blocks they
// take are freed on a helper thread. A file's blocks are freed once its last
// name and its last descriptor are gone, in the call that drops the last of
// them: on a file system that discards freed blocks at once, some
// milliseconds for a few megabytes, which a save or an export would otherwise
// wait for. The names go at once, as the caller removes or replaces them;
// the descriptors go when this is destroyed. At most `most_held` files are
// held: beyond them, the blocks are freed where the names go.
class FilesFreedLater {
public:
    static constexpr std::size_t most_held = 256;

    FilesFreedLater() = default;
    FilesFreedLater(const FilesFreedLater&) = delete;
    FilesFreedLater& operator=(const FilesFreedLater&) = delete;
    ~FilesFreedLater();

    // The regular file at `path`, when `path` is its only name.
    void hold(const std::filesystem::path& path);
    // Every such file in `folder` and the folders within it.
    void hold_files_under(const std::filesystem::path& folder);

private:
    std::vector<int> held_;
};

// Why a text with this fault is not written: the value's place in the
// document and what to correct, translated.
std::string write_fault_message(const json::WriteFault& fault);

// The file that a save at `path` replaces: the end of its chain of symbolic
// links (a link to a missing file gives that file), or `path` itself. A chain
// that loops, or runs longer than the system follows (40 links), names no
// file: it is refused, and the link is left as it is.
CoreResult<std::filesystem::path> link_target(const std::filesystem::path& path);

// Writes the project file at `path`: the text of `project_file_text`, kept in
// the writer's pieces, then `replace_file`. Nothing touches the disk when the
// text is refused, nor when it is longer than a project file may be
// (`check_saved_project_size`).
CoreResult<FileSaved> write_project(const Project& project, const std::filesystem::path& path);

}  // namespace vq
