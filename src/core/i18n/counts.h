#pragma once
// A count followed by its noun in the right number for the current language.

#include <string>
#include <string_view>

namespace vq {

// "2 pièces", "1,5 pièce", "1.5 parts": the count by `format_number`, a space
// and the noun, put in the plural when the language asks for it. The noun is
// given already translated, in the singular; a noun outside the known list
// stays as it is.
std::string count_with_noun(double count, std::string_view noun);

}  // namespace vq
