/*
 * Reads model files whole, turns the file references found in them into paths inside the model's
 * folder, and cuts model text into lines, words and numbers. A reference with percent escapes has
 * to be decoded before it is resolved, because the path checks look at plain characters. The line
 * and word splitters hand out views into the caller's text, which must outlive them, and each call
 * moves on past what it returned.
 */
#include "decor_import/model_files.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

#include "format/unicode.h"
#include "json/json_out.h"
#include "model/decor_check.h"
#include "regular_file.h"

namespace vq {

namespace model_files {

namespace fs = std::filesystem;

// The size of a white-space character at the front of `text`, or 0.
std::size_t space_size(std::string_view text) {
    // The text must not be empty: both callers in the word splitter test that first.
    const unsigned char c = static_cast<unsigned char>(text.front());
    if (c < 0x80) return (c == ' ' || (c >= '\t' && c <= '\r')) ? 1 : 0;
    const CodePoint point = decode_utf8(text);
    // A non-ASCII character takes at least two bytes in UTF-8, so a decoded size of 1 is never a
    // space.
    return point.size > 1 && is_white_space(point.value) ? point.size : 0;
}

// A number word whose value lies beyond the type: an infinity when its
// exponent (or, without one, its integer part) is large, else a zero.
template <class T>
T out_of_range_value(std::string_view word) {
    // std::from_chars leaves its value untouched when out of range, so sign and magnitude are read
    // from the spelling: "1e999" gives infinity, "-1e999" minus infinity, "1e-999" zero. Without
    // an exponent, a non-zero digit before the point means too large.
    const bool negative = !word.empty() && word.front() == '-';
    const std::size_t e = word.find_first_of("eE");
    bool large = false;
    if (e != std::string_view::npos) {
        large = e + 1 >= word.size() || word[e + 1] != '-';
    } else {
        const std::string_view whole = word.substr(0, word.find('.'));
        large = whole.find_first_of("123456789") != std::string_view::npos;
    }
    const T value = large ? std::numeric_limits<T>::infinity() : T(0);
    return negative ? -value : value;
}

template <class T>
std::optional<T> parse_number(std::string_view word) {
    // std::from_chars accepts no leading plus. "+5" is read as "5", while "+-5" keeps its plus and
    // is refused.
    if (word.size() > 1 && word.front() == '+' && word[1] != '-' && word[1] != '+') word.remove_prefix(1);
    if (word.empty()) return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be a number: "1.5abc" stops at "a" and gives none. An out-of-range
    // number is still consumed to its end, so it passes here and is handled next.
    if (end != word.data() + word.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) return out_of_range_value<T>(word);
    if (error != std::errc()) return std::nullopt;
    return value;
}

// The folder as the file system resolves it, for the inside test.
fs::path resolved(const fs::path& path) {
    std::error_code error;
    // weakly_canonical follows links in the part of the path that exists and keeps the remainder,
    // so a missing file still resolves. On an error only the spelling is normalised.
    fs::path out = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error) return path.lexically_normal();
    return out.lexically_normal();
}

}  // namespace model_files

Result<std::string> read_model_file(const std::filesystem::path& path) {
    auto bytes = read_regular_file(path, model_file_size_limit);
    if (bytes) return std::move(*bytes);
    if (bytes.error().too_large()) {
        // The size is rounded up to whole units of 2^20 bytes: one byte above the limit shows as
        // 513, not as 512, which would equal the limit quoted beside it.
        return std::unexpected(Error{"Fichier trop volumineux : {} Mo (au plus {} Mo).",
                                     {std::to_string((bytes.error().size + (1u << 20) - 1) >> 20),
                                      std::to_string(model_file_size_limit >> 20)}});
    }
    return std::unexpected(Error{"Lecture impossible : {}", {bytes.error().error.message()}});
}

std::optional<std::filesystem::path> resolve_sibling_path(std::string_view folder, std::string_view name) {
    name = trim_white_space(name);
    // A NUL byte (from "%00") would end the name where the system reads it,
    // opening a file other than the one named.
    if (name.empty() || name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos ||
        name.front() == '/' || name.front() == '\\') {
        return std::nullopt;
    }
    std::string relative(name);
    for (char& c : relative) {
        if (c == '\\') c = '/';
    }
    // The name is rebuilt component by component: "textures//./wood.png" becomes
    // "textures/wood.png". A ".." is refused wherever it stands, even in "a/../b", which would
    // stay inside.
    std::filesystem::path joined_name;
    std::string_view rest = relative;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view component = rest.substr(0, slash);
        if (component == "..") return std::nullopt;
        if (!component.empty() && component != ".") joined_name /= std::string(component);
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    // Names such as "." or "./" leave no component and would designate the folder itself.
    if (joined_name.empty()) return std::nullopt;
    const std::filesystem::path base = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
    const std::filesystem::path joined = base / joined_name;
    const std::filesystem::path inside = model_files::resolved(base);
    const std::filesystem::path target = model_files::resolved(joined);
    // The comparison goes by path components, not characters, so "/models/house2/a.png" does not
    // count as inside "/models/house". The target is inside only when every component of the
    // folder was matched.
    const auto [end, _] = std::mismatch(inside.begin(), inside.end(), target.begin(), target.end());
    if (end != inside.end()) return std::nullopt;
    return joined;
}

std::string percent_decode_uri(std::string_view uri) {
    std::string bytes;
    bytes.reserve(uri.size());
    for (std::size_t at = 0; at < uri.size(); ++at) {
        // Both digits must be present, so "%4" at the end is kept as it stands. Decoded bytes are
        // not looked at again: "%2541" gives "%41", not "A".
        if (uri[at] == '%' && at + 2 < uri.size()) {
            const int high = hex_digit_value(uri[at + 1]);
            const int low = hex_digit_value(uri[at + 2]);
            if (high >= 0 && low >= 0) {
                bytes.push_back(static_cast<char>(high * 16 + low));
                at += 2;
                continue;
            }
        }
        bytes.push_back(uri[at]);
    }
    // The UTF-8 check waits until all escapes are decoded, because one character may span several:
    // "%C3%A9" is a single "é".
    return json::valid_utf8(bytes);
}

Error too_detailed_model(std::uint64_t triangles) {
    return Error{
        "Modèle beaucoup trop détaillé : {} triangles (au plus {} lus). Simplifiez-le dans votre logiciel 3D avant de "
        "l'importer.",
        {std::to_string(triangles), std::to_string(decor_mesh_max_triangles)}};
}

Error too_heavy_model(std::uint64_t positions, std::uint64_t triangles) {
    return Error{"Modèle 3D trop lourd : {} sommets et {} triangles (au plus {}).",
                 {std::to_string(positions), std::to_string(triangles), std::to_string(decor_mesh_max_triangles)}};
}

std::uint64_t read_little_endian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    // The cast to unsigned char prevents bytes from 0x80 up from being sign-extended over the
    // higher ones. Bytes 34 12 (hexadecimal) give 0x1234.
    for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return value;
}

std::optional<std::string_view> ModelLines::next() {
    if (done_) return std::nullopt;
    const std::size_t feed = rest_.find('\n');
    std::string_view line = rest_.substr(0, feed);
    // Without a further line feed this is the last piece. It is returned unless empty, so "a\n"
    // gives one line and not two, whereas blank lines before a line feed are returned as empty
    // views.
    if (feed == std::string_view::npos) {
        done_ = true;
        rest_ = {};
        if (line.empty()) return std::nullopt;
    } else {
        rest_.remove_prefix(feed + 1);
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::optional<std::string_view> ModelWords::next() {
    while (!rest_.empty()) {
        const std::size_t space = model_files::space_size(rest_);
        if (space == 0) break;
        rest_.remove_prefix(space);
    }
    if (rest_.empty()) return std::nullopt;
    std::size_t end = 0;
    while (end < rest_.size() && model_files::space_size(rest_.substr(end)) == 0) {
        const unsigned char c = static_cast<unsigned char>(rest_[end]);
        // Advancing by whole characters keeps the space test off the middle of a sequence; the
        // minimum of one byte guarantees progress.
        end += c < 0x80 ? 1 : std::max<std::size_t>(decode_utf8(rest_.substr(end)).size, 1);
    }
    const std::string_view word = rest_.substr(0, end);
    rest_.remove_prefix(end);
    return word;
}

// Takes nothing from the splitter, and keeps inner spaces: after one word of "usemtl dark wood "
// it gives "dark wood".
std::string_view ModelWords::rest() const { return trim_white_space(rest_); }

std::optional<float> parse_model_float(std::string_view word) { return model_files::parse_number<float>(word); }
std::optional<double> parse_model_double(std::string_view word) { return model_files::parse_number<double>(word); }

}  // namespace vq
