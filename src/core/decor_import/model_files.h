#pragma once
// What every 3-D model reader shares: reading a model file or one of its side
// files (material library, buffer, texture) whole into memory with a size
// limit, finding a side file inside the model's folder, decoding the
// percent escapes of a file reference, the refusal of a model with too many
// triangles, and the tokens of the text formats.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "error.h"
#include "format/unicode.h"

namespace vq {

// Largest file read for a model: a binary STL of ten million triangles fits.
// Checked before anything is allocated for the file.
inline constexpr std::uint64_t model_file_size_limit = 512ull << 20;

// The whole file, or "Lecture impossible : {}" with the system's reason (a
// FIFO, a device or a folder is refused without waiting), or the size
// refusal for a file above `model_file_size_limit`, before it is read.
Result<std::string> read_model_file(const std::filesystem::path& path);

// The path of `name` inside `folder`, or none. The name is trimmed and
// refused when it is empty, holds ":", begins with "/" or "\", or has a ".."
// component ("/" and "\" both separate components); otherwise the joined path
// is given when it still lies inside the folder once both are resolved
// through the file system (links included). The file need not exist.
std::optional<std::filesystem::path> resolve_sibling_path(std::string_view folder, std::string_view name);

// Each "%" followed by two hexadecimal digits becomes the byte they give;
// anything else, "+" and a lone "%" included, is kept. The bytes are then
// read as UTF-8, each malformed byte replaced by U+FFFD.
std::string percent_decode_uri(std::string_view uri);

// "Modèle beaucoup trop détaillé : {} triangles (au plus {} lus)…" for a
// model that holds, or announces, more triangles than a decor mesh may.
Error too_detailed_model(std::uint64_t triangles);
// "Modèle 3D trop lourd : {} sommets et {} triangles (au plus {})." for a
// model with more positions than a decor mesh may hold.
Error too_heavy_model(std::uint64_t positions, std::uint64_t triangles);

// The unsigned little-endian number of `size` bytes (at most 8) at `at`;
// the caller has checked that they are there.
std::uint64_t read_little_endian(std::string_view bytes, std::size_t at, std::size_t size);

// The model text splits into lines and words: a line ends at a line feed (a
// carriage return before it dropped), words are separated by runs of white
// space (any Unicode White_Space character; a malformed byte is no space).
// A UTF-8 byte-order mark at the start, which Windows editors write, belongs
// to no line: left there it would hide the first statement.
class ModelLines {
public:
    explicit ModelLines(std::string_view text) : rest_(without_byte_order_mark(text)) {}
    // The next line, or none at the end of the text (a last line without line
    // feed counts).
    std::optional<std::string_view> next();

private:
    std::string_view rest_;
    bool done_ = false;
};

class ModelWords {
public:
    explicit ModelWords(std::string_view text) : rest_(text) {}
    // The next word, or none when only white space is left.
    std::optional<std::string_view> next();
    // What is left after the words taken so far, trimmed of white space.
    std::string_view rest() const;

private:
    std::string_view rest_;
};

// A word as a whole number in decimal notation, with an optional sign, a
// fraction and an exponent; "inf", "infinity" and "nan" (any case) give
// those values. A value beyond the type's range is an infinity of its sign,
// one too small for it a zero.
std::optional<float> parse_model_float(std::string_view word);
std::optional<double> parse_model_double(std::string_view word);

}  // namespace vq
