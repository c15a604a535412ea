/*
 * Rewrites English JSON reader errors as sentences in the current language. `translate_json_error`
 * cuts the position off, recognises the message by its beginning and separator, and passes the
 * parts on either side to the describing functions. Their results fill a translated sentence
 * template. Wording that no rule knows is kept, so the detail of the error is not lost.
 */
#include "json_errors.h"

#include <algorithm>
#include <array>

#include "format/language.h"
#include "format/text_ops.h"
#include "format/unicode.h"
#include "placeholders.h"
#include "translate.h"

namespace vq {

namespace {

std::string remove_all(std::string_view text, char c) {
    std::string result(text);
    std::erase(result, c);
    return result;
}

// Removes every leading and trailing `c`, not just one pair; occurrences inside the text stay.
std::string_view strip_both(std::string_view text, char c) {
    while (!text.empty() && text.front() == c) text.remove_prefix(1);
    while (!text.empty() && text.back() == c) text.remove_suffix(1);
    return text;
}

// A field or variant name: trimmed, then without the backticks around it.
std::string_view name_of(std::string_view text) { return strip_both(trim_white_space(text), '`'); }

struct Form {
    std::string_view beginning;
    std::string_view separator;
    std::string_view template_text;
};

// The template is translated before the values go in, because the table key is the text with its
// "{}" still in place.
std::string fill(std::string_view template_text, std::initializer_list<std::string_view> values) {
    return fill_placeholders(translated(template_text), values);
}
}  // namespace

// The first word names the kind of value and the rest is the value itself. For example "floating
// point `3.0`" becomes "nombre 3.0" in French, and "map", which has no value, becomes "objet".
std::string describe_unexpected(std::string_view unexpected) {
    const std::string_view trimmed = trim_white_space(unexpected);
    // Without a space this is npos, and the `substr` below then takes the whole text as the kind.
    const std::size_t space = trimmed.find(' ');
    const std::string_view kind = trimmed.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : trimmed.substr(space + 1);
    std::string_view word;
    bool to_translate = true;
    if (kind == "map")
        word = "objet";
    else if (kind == "null" || kind == "unit")
        word = "null", to_translate = false;
    else if (kind == "char")
        word = "caractère";
    else if (kind == "string")
        word = "texte";
    else if (kind == "boolean")
        word = "booléen";
    else if (kind == "integer" || kind == "floating")
        word = "nombre";
    else if (kind == "sequence")
        word = "liste";
    else
        return remove_all(trimmed, '`');
    // Quoting is peeled in layers, backticks first and then double quotes, so that `"abc"` inside
    // backticks also ends up bare.
    std::string_view cleaned = strip_both(strip_both(rest, '`'), '"');
    while (cleaned.starts_with("point ")) cleaned.remove_prefix(6);
    // The second pass is needed for "point `3.0`": the opening backtick stood behind "point " and
    // was out of reach of the first one.
    cleaned = strip_both(cleaned, '`');
    std::string result(to_translate ? translated(word) : std::string(word));
    // A kind without a value gets no trailing space.
    if (!cleaned.empty()) {
        result += ' ';
        result += cleaned;
    }
    return result;
}

// Apart from a few prefixes and the word "variant", the phrases must match exactly. A longer
// phrase such as "a tuple of 3 elements" is therefore returned in English, without its backticks.
std::string describe_expected(std::string_view expected) {
    const std::string_view e = trim_white_space(expected);
    static constexpr std::array<std::string_view, 10> integers = {"u8",  "i8",  "u16", "i16",   "u32",
                                                                  "i32", "u64", "i64", "usize", "isize"};
    std::string_view description;
    if (std::find(integers.begin(), integers.end(), e) != integers.end())
        description = "nombre entier";
    else if (e == "f32" || e == "f64" || e == "a number")
        description = "nombre";
    else if (e == "bool" || e == "a boolean")
        description = "booléen (true ou false)";
    else if (e == "char" || e == "a character")
        description = "caractère";
    else if (e == "string" || e == "a string" || e == "a borrowed string")
        description = "texte";
    else if (e == "a map" || e.starts_with("struct "))
        description = "objet";
    else if (e == "a tuple" || e == "a sequence")
        description = "liste";
    else if (e.starts_with("enum ") || e.find("variant") != std::string_view::npos)
        description = "valeur d'une liste";
    else
        return remove_all(e, '`');
    return std::string(translated(description));
}

// Both spellings of the list give the same result: "one of `a`, `b`" and "`a` or `b`" each become
// "a, b".
std::string list_alternatives(std::string_view alternatives) {
    std::string list = replace_text(alternatives, "one of ", "");
    std::erase(list, '`');
    std::erase(list, '"');
    return replace_text(list, " or ", ", ");
}

std::string translate_json_error(std::string_view message) {
    std::string_view body = message;
    // The last " at line " is taken, so the same words earlier in the message are kept. The cut
    // also requires " column " after it; otherwise the message stays whole.
    if (const std::size_t at = message.rfind(" at line "); at != std::string_view::npos) {
        if (message.substr(at).find(" column ") != std::string_view::npos) body = message.substr(0, at);
    }
    // Each row gives the beginning, the separator between the two parts, and the sentence. For
    // example "unknown field `x`, expected `a` or `b`" gives "champ « x » inconnu. Champs
    // possibles : a, b". The number of "{}" in a row must agree with the number of values its
    // branch below passes.
    static constexpr Form forms[] = {
        {"invalid type: ", ", expected ", "type incorrect : {} reçu, {} attendu"},
        {"unknown variant ", ", expected ", "valeur « {} » inconnue. Valeurs possibles : {}"},
        {"unknown variant ", ", there are no variants", "valeur « {} » inconnue"},
        {"unknown field ", ", expected ", "champ « {} » inconnu. Champs possibles : {}"},
        {"unknown field ", ", there are no fields", "champ « {} » inconnu"},
        {"invalid value: ", ", expected ", "valeur incorrecte : {} reçu, {} attendu"},
        {"invalid length ", ", expected ", "longueur incorrecte : {} élément(s), {} attendu"},
    };
    // This form has no separator, so it is handled ahead of the table; 14 is the length of
    // "missing field ".
    if (body.starts_with("missing field ")) {
        return fill("champ obligatoire « {} » absent", {name_of(body.substr(14))});
    }
    for (const Form& form : forms) {
        if (!body.starts_with(form.beginning)) continue;
        const std::string_view rest = body.substr(form.beginning.size());
        const std::size_t found = rest.find(form.separator);
        // The second form of a message applies only when the first separator is absent.
        if (found == std::string_view::npos) continue;
        const std::string_view before = rest.substr(0, found);
        const std::string_view after = rest.substr(found + form.separator.size());
        if (form.beginning == "invalid type: " || form.beginning == "invalid value: ") {
            // The descriptions are temporary strings seen through views. They live until the end
            // of this full expression, by which time the filled sentence owns its own copy.
            return fill(form.template_text, {describe_unexpected(before), describe_expected(after)});
        }
        // The part before the separator is a bare number here, so it goes in without being
        // described.
        if (form.beginning == "invalid length ") {
            return fill(form.template_text, {trim_white_space(before), describe_expected(after)});
        }
        if (form.separator == ", expected ") {
            return fill(form.template_text, {name_of(before), list_alternatives(after)});
        }
        // Only the "there are no" rows get here; their sentences take a single value, and whatever
        // follows the separator is dropped.
        return fill(form.template_text, {name_of(before)});
    }
    // An unknown form comes back untranslated, but already without its position.
    return std::string(body);
}

}  // namespace vq
