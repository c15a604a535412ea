/*
 * Reduces a count to a whole number that stands for its grammatical behaviour, decides singular or
 * plural from it by language, and swaps the noun for its plural when needed. The printed number is
 * the original count, not the reduced one.
 */
#include "counts.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "format/language.h"
#include "format/number.h"
#include "i18n/translate.h"

namespace vq {

namespace {
struct NounForms {
    std::string_view singular;
    std::string_view plural;
};

constexpr NounForms count_nouns[] = {
#include "count_nouns.inc"
};

std::uint64_t grammatical_number(double count, Language language) {
    if (count == std::trunc(count)) {
        const double magnitude = std::fabs(count);
        // A double of 2^64 or more does not fit the cast, which would be undefined; the largest
        // value stands in and still counts as plural.
        if (magnitude >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
        return static_cast<std::uint64_t>(magnitude);
    }
    const bool plural_below_two = language == Language::English || language == Language::Spanish ||
                                  language == Language::German || language == Language::Italian;
    // For example 0.5 gives 2 in English but 1 in French, while 2.5 gives 2 in both.
    return std::fabs(count) >= 2 || plural_below_two ? 2 : 1;
}
}  // namespace

std::string count_with_noun(double count, std::string_view noun) {
    const Language language = current_language();
    const std::uint64_t n = grammatical_number(count, language);
    const bool zero_is_singular = language == Language::French || language == Language::Portuguese;
    const bool singular = n == 1 || (n == 0 && zero_is_singular);
    std::string_view shown = noun;
    for (const NounForms& forms : count_nouns) {
        // The noun arrives already translated, so its row is found by translating each singular in
        // turn; the first equal one decides.
        if (translate(forms.singular, language) != noun) continue;
        if (!singular) shown = translate(forms.plural, language);
        break;
    }
    return format_number(count) + " " + std::string(shown);
}

}  // namespace vq
