#include "project/size_limit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "i18n/placeholders.h"
#include "json/large_pages.h"
#include "regular_file.h"

namespace vq {

namespace {

constexpr std::uint64_t mebibyte = 1'048'576;

}  // namespace

CoreResult<void> check_project_size(std::uint64_t byte_count) {
    if (byte_count <= project_size_limit) return {};
    return std::unexpected(CoreError{CoreError::Invalid{translate_and_fill(
        "Fichier de {} Mo : un projet Corvalinde ne dépasse pas {} Mo. Ce fichier n'est pas un projet ou il est "
        "endommagé.",
        {std::to_string(byte_count / mebibyte), "200"})}});
}

CoreResult<void> check_saved_project_size(std::uint64_t byte_count) {
    if (byte_count <= project_size_limit) return {};
    return std::unexpected(CoreError{CoreError::Invalid{translate_and_fill(
        "Enregistrement refusé : le projet ferait {} Mo, plus que les {} Mo qu'un fichier de projet peut contenir ; "
        "rien n'a été écrit.",
        {std::to_string(byte_count / mebibyte), "200"})}});
}

CoreResult<std::string> read_project_bytes(const std::filesystem::path& path) {
    auto file = open_regular_file(path);
    if (!file) return std::unexpected(CoreError{CoreError::Io{file.error()}});
    if (auto fits = check_project_size(file->size()); !fits) return std::unexpected(std::move(fits.error()));
    const std::size_t expected = static_cast<std::size_t>(file->size()) + 1;

    // The room of a large file is fresh memory at every open: in large pages,
    // and not filled before the reading fills it.
    std::string bytes;
    bytes.reserve(expected);
    json::advise_large_pages(bytes.data(), bytes.capacity());
    if (auto read = append_file_bytes(*file, bytes, project_size_limit); !read) {
        if (!read.error().too_large()) return std::unexpected(CoreError{CoreError::Io{read.error().error}});
        // The file grew past the limit while it was read: its size now says
        // better than the bytes read how large it is.
        std::uint64_t size = read.error().size;
        if (struct stat status {}; ::fstat(file->descriptor(), &status) == 0) {
            size = std::max(size, static_cast<std::uint64_t>(status.st_size));
        }
        return std::unexpected(check_project_size(size).error());
    }
    return bytes;
}

}  // namespace vq
