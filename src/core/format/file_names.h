#pragma once
// File-name stems made from texts the user typed (project, document and
// material names), and file names made to fit the system's length limit.

#include <cstddef>
#include <string>
#include <string_view>

namespace vq {

// A file-name stem from any text: spaces and dots at either end removed,
// then letters of every script, digits, the space and ' ( ) - _ kept and
// every other character made "_"; "projet" when nothing is left.
std::string safe_file_name(std::string_view text);

// The longest name of one file or folder that the system takes, in bytes.
inline constexpr std::size_t longest_file_name = 255;

// The longest file name made from a typed name: a file is written under its
// name followed by ".tmp" first, and that name must fit too.
inline constexpr std::size_t longest_written_file_name = longest_file_name - 4;

// A file name in three parts, joined in this order. When the whole is too
// long, the typed name that leads it (`head`) gives up its end first, then
// `middle` (a document's name); `tail` (date, number, extension) is kept whole.
struct FileNameParts {
    std::string head;
    std::string middle;
    std::string tail;
};

// The first bytes of the text, at most `size` of them, ending on a whole
// character of valid UTF-8 (a malformed byte counts as one character).
std::string_view utf8_prefix(std::string_view text, std::size_t size);

// The parts joined in at most `limit` bytes, whole characters cut from the
// end of `head`, then of `middle`, as the limit needs; a part that was cut
// also loses the spaces and dots it is left ending with. Names that fit
// are the parts joined as they are. A tail longer than the limit alone is
// kept whole.
std::string fitted_file_name(const FileNameParts& parts, std::size_t limit = longest_written_file_name);

}  // namespace vq
