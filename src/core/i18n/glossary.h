#pragma once
// The workshop's terminology: for each trade term of the French interface, the
// one term that every translation uses for it, so that a concept keeps one name
// throughout the interface in each language.

#include <array>
#include <span>
#include <string_view>

#include "format/language.h"

namespace vq {

// One trade term in the six languages, in the order of `Language`. Each text
// lists the forms of the term, separated by "|": the French forms are whole
// words to look for in a French text (singular, plural); the forms of the other
// languages are the inflections and compound stems under which the term stands
// in a translation. A form that begins with "!" is another word for the same
// thing, which a translation of the term does not use.
struct GlossaryTerm {
    std::array<std::string_view, language_count> forms;
};

// A row of the translation tables that keeps another word for a term, and why.
struct GlossaryException {
    std::string_view key;          // the row's French text
    std::string_view french_term;  // the term's first French form
    std::string_view reason;
};

std::span<const GlossaryTerm> glossary_terms();
std::span<const GlossaryException> glossary_exceptions();

}  // namespace vq
