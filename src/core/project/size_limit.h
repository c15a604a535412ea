#pragma once
// The size limit of a project file: no project comes near it, so a larger
// file is refused before it can fill the memory.

#include <cstdint>
#include <filesystem>
#include <string>

#include "project/core_error.h"

namespace vq {

// 200 MiB: this many bytes are accepted, one more is refused.
inline constexpr std::uint64_t project_size_limit = 209'715'200;

// Refuses a byte count above the limit with the size message (the size in
// whole MiB, rounded down).
CoreResult<void> check_project_size(std::uint64_t byte_count);

// The same limit for a text about to be saved: a file above it would not
// open again, so it is refused before anything is written, with a message
// of its own (the project is sound, only too large to be kept in one file).
CoreResult<void> check_saved_project_size(std::uint64_t byte_count);

// The whole content of a project file. Only a regular file is opened (a FIFO
// or a device is refused at once, never waited on); the size the file system
// reports is checked before anything is read, and the reading itself stops one
// byte past the limit, so a file that grows meanwhile is refused too without
// being read whole. Errors of the system are `Io`.
CoreResult<std::string> read_project_bytes(const std::filesystem::path& path);

}  // namespace vq
