/*
 * Takes the raw bytes of a file to checked UTF-8 text, then to a JSON tree, and turns a failure on
 * the way into an `Invalid` error with a translated message. `read_json_document` passes through
 * `read_checked`, which runs `check_text_file`, then the parser. When parsing fails,
 * `describe_json_error` gets the same text the parser saw, without its byte-order mark, so the
 * error's line and column still fit it. The functions share no state.
 */
#include "project/text_checks.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "json/text_reader.h"
#include "json/utf8.h"

namespace vq {

namespace {

CoreError invalid(std::string message) { return CoreError{CoreError::Invalid{std::move(message)}}; }

CoreError utf16_refusal() { return invalid(translate_and_fill(utf16_file_message, {})); }

CoreError binary_refusal() {
    return invalid(
        translate_and_fill("Contenu binaire : ce fichier n'est pas un fichier Corvalinde (ou il est endommagé).", {}));
}

// UTF-16 without a mark shows as zero bytes at every other offset.
bool looks_like_utf16(std::string_view bytes) {
    // Under four bytes there are too few offsets to judge by.
    if (bytes.size() < 4) return false;
    const std::size_t n = std::min<std::size_t>(bytes.size(), 64);
    std::size_t even = 0;
    std::size_t odd = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (bytes[i] != '\0') continue;
        if (i % 2 == 0) {
            ++even;
        } else {
            ++odd;
        }
    }
    // Nine tenths of the offsets of one parity must be zero; both sides are scaled by ten to stay
    // in whole numbers. With 64 bytes the threshold is 288, so 29 zeros out of 32 pass (290) and
    // 28 do not (280). This leaves room for a few characters whose high byte is not zero. Zeros at
    // odd offsets point to little-endian text, at even offsets to big-endian.
    const std::size_t threshold = 9 * (n / 2);
    return 10 * even >= threshold || 10 * odd >= threshold;
}

// The line `line` (from 1) of the text split at line feeds, without the
// carriage return before a line feed; none when the text has fewer lines.
std::optional<std::string_view> line_of(std::string_view text, std::size_t line) {
    std::size_t start = 0;
    for (std::size_t n = 1; n < line; ++n) {
        const std::size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos) return std::nullopt;
        start = feed + 1;
    }
    const std::size_t feed = text.find('\n', start);
    if (feed == std::string_view::npos) return text.substr(start);
    std::string_view found = text.substr(start, feed - start);
    if (!found.empty() && found.back() == '\r') found.remove_suffix(1);
    return found;
}

// Whether the value at the error's position is written NaN or Infinity
// (any case, with leading minus signs): a number the text cannot hold.
bool is_not_a_number(std::string_view text, const JsonError& error) {
    const auto line = line_of(text, error.line);
    if (!line) return false;
    // What stands before the error's column (a byte count), and the last
    // separator in it.
    const std::size_t prefix_end = std::min(line->size(), error.column > 0 ? error.column - 1 : 0);
    // The value is taken to start after the last separator before the error, wherever in the value
    // the parser stopped. For `{"a": NaN}` and column 7, the prefix is the first 6 bytes, the
    // colon is at offset 4 and the candidate is ` NaN}`. Without a separator the whole line is the
    // candidate, as for an array element on its own line.
    const std::size_t separator = line->substr(0, prefix_end).find_last_of(",:[");
    std::string_view candidate = line->substr(separator == std::string_view::npos ? 0 : separator + 1);
    while (!candidate.empty()) {
        const CodePoint c = decode_utf8(candidate);
        if (!is_white_space(c.value)) break;
        candidate.remove_prefix(c.size);
    }
    while (!candidate.empty() && candidate.front() == '-') candidate.remove_prefix(1);
    // Three letters are enough to decide: "inf" covers both Inf and Infinity. What follows them is
    // not looked at.
    if (candidate.size() < 3) return false;
    std::string start(candidate.substr(0, 3));
    for (char& c : start) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return start == "nan" || start == "inf";
}

}  // namespace

bool is_utf16_text(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") || looks_like_utf16(bytes);
}

// The order of the tests decides the message. UTF-16 comes first because its zero bytes would
// otherwise make it pass for binary content.
CoreResult<std::string> check_text_file(std::string bytes) {
    if (is_utf16_text(bytes)) return std::unexpected(utf16_refusal());
    // Removed before the emptiness test, so that a file holding nothing but the mark is reported
    // as empty.
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    if (bytes.find_first_not_of(" \t\n\r") == std::string::npos) {
        return std::unexpected(invalid(translate_and_fill("Fichier vide : il ne contient aucune donnée.", {})));
    }
    // A zero byte is valid UTF-8, so it needs a search of its own.
    if (std::memchr(bytes.data(), 0, bytes.size()) != nullptr || !is_valid_utf8(bytes)) {
        return std::unexpected(binary_refusal());
    }
    return bytes;
}

namespace {

// The checks of the bytes, then `parse` over the text they hold.
template <class Tree>
CoreResult<Tree> read_checked(std::string bytes, JsonResult<Tree> (*parse)(std::string_view)) {
    // `parse` only gets a view of `text`, which dies on return: a `Tree` must own its data and
    // keep no view into it.
    auto text = check_text_file(std::move(bytes));
    if (!text) return std::unexpected(std::move(text.error()));
    auto tree = parse(*text);
    if (!tree) return std::unexpected(describe_json_error(*text, tree.error()));
    return std::move(*tree);
}

}  // namespace

CoreResult<nlohmann::json> read_json_document(std::string bytes) {
    return read_checked<nlohmann::json>(std::move(bytes), &parse_json_text);
}

CoreError describe_json_error(std::string_view text, const JsonError& error) {
    // Truncated text and wrong structure are answered inside the switch. The other three kinds go
    // on to the look at the text itself, and a kind added later without a case would end at the
    // general message.
    const std::string line = std::to_string(error.line);
    switch (error.kind) {
        case JsonErrorKind::Eof:
            return invalid(translate_and_fill(
                "Fichier tronqué (incomplet) à la ligne {} : l'enregistrement a été interrompu. Rouvrez la sauvegarde "
                "automatique ou une copie précédente.",
                {line}));
        case JsonErrorKind::Data:
            // Lines count from 1, so 0 means that no position is known, and the message then names
            // none.
            if (error.line == 0) return invalid(translate_and_fill("Structure incohérente : {}.", {error.message}));
            return invalid(
                translate_and_fill("Structure incohérente à la ligne {} : {}.", {line, json_error_text(error)}));
        case JsonErrorKind::Syntax:
        case JsonErrorKind::DepthLimit:
        case JsonErrorKind::NumberRange:
            break;
    }
    // Tested before the kinds below, so that a NaN or Infinity gets its own advice whichever of
    // the three kinds the parser reported. With an empty text nothing is found here and the kind
    // alone decides.
    if (is_not_a_number(text, error)) {
        return invalid(translate_and_fill(
            "Valeur non numérique (NaN ou infini) à la ligne {} : le fichier a été modifié hors du logiciel. "
            "Remplacez-la par un nombre.",
            {line}));
    }
    if (error.kind == JsonErrorKind::DepthLimit) {
        return invalid(translate_and_fill(
            "Structure imbriquée trop profondément à la ligne {} (plus de 128 niveaux) : ce n'est pas un projet "
            "Corvalinde ou il a été modifié hors du logiciel.",
            {line}));
    }
    if (error.kind == JsonErrorKind::NumberRange) {
        return invalid(translate_and_fill(
            "Nombre démesuré à la ligne {} : le fichier a été modifié hors du logiciel. Remplacez-le par une cote "
            "réaliste.",
            {line}));
    }
    return invalid(
        translate_and_fill("Fichier endommagé à la ligne {} : ce n'est pas un fichier Corvalinde valide ({}).",
                           {line, json_error_text(error)}));
}

}  // namespace vq
