/*
 * Exposes the included heading texts as a view over one constant array.
 */
#include "catalogue_headings.h"

namespace vq {

namespace {
constexpr std::string_view headings[] = {
#include "catalogue_headings.inc"
};
}  // namespace

std::span<const std::string_view> catalogue_headings() { return headings; }

}  // namespace vq
