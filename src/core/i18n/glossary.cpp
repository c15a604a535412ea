/*
 * Exposes two constant tables, filled from included row lists, as views that stay valid for the
 * whole run.
 */
#include "glossary.h"

namespace vq {

namespace {
constexpr GlossaryTerm terms[] = {
#include "glossary_terms.inc"
};
constexpr GlossaryException exceptions[] = {
#include "glossary_exceptions.inc"
};
}  // namespace

std::span<const GlossaryTerm> glossary_terms() { return terms; }

std::span<const GlossaryException> glossary_exceptions() { return exceptions; }

}  // namespace vq
