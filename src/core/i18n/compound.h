#pragma once
// Translation of names built from known words, colours and measures
// ("Mélaminé blanc 19mm"): the whole name when the tables know it, else run of
// words by run of words, keeping numbers and measures.

#include <string>
#include <string_view>

#include "format/language.h"
#include "translate.h"

namespace vq {

// The name in `language`. A name that is a key of the main table is translated
// whole; otherwise each run of up to four words that the word table knows is
// translated, numbers and symbols are kept (their decimal mark adapted), and
// the first unknown word that holds a letter leaves the whole name French.
// A name that begins with a key of the main table and goes on with what a
// copy, a number or a variant adds (" (copie)", " (2)", " 2", ", <row>",
// ", ouverture 100°" through the row "ouverture {}°") gets that row's
// translation followed by the added parts translated; a part the tables do
// not know leaves the whole name French. The "zz-" marker of an internal
// material stays before the rest, which is translated alike. Measures are
// then written the language's way (`localise_measures`). This is how every
// stored name of the hardware catalogue and of the materials is shown.
std::string translate_compound(std::string_view name, Language language);

// The same over the given tables.
std::string translate_compound_with(std::string_view name, Language language, const TranslationMap& main,
                                    const TranslationMap& words);

// A catalogue or material name for display in the current language, without
// the "zz-" marker of internal materials.
std::string translate_display_name(std::string_view name);

}  // namespace vq
