#pragma once
// Bringing the drawers of older projects along: values of the hardware
// library that still hold former defaults are set to the current ones, and
// cabinets whose drawer parts are now cut differently are listed, one by one.
// Names are compared byte for byte.
//
// The drawers of a cabinet are those of its interior tree, in tree order; the
// system of a drawer is the library's drawer system that its `slide_system`
// and its box kind (metal box for `Prefab`) resolve to.

#include <optional>
#include <string>
#include <vector>

#include "i18n/correction.h"

namespace vq {

struct Project;

// Whether some cabinet has at least one drawer.
bool any_cabinet_has_drawers(const Project& project);

// Files before version 4 cut drawer bottoms from the box material: one notice
// counting the cabinets with drawers and no bottom material of their own,
// with the thickest box material among them; none when no cabinet counts.
std::optional<std::string> drawer_bottom_notice(const Project& project);

// Files up to version 4 cut wooden boxes from the drawer-interior material:
// one correction per cabinet with a wooden-box drawer and no box material
// whose drawer-interior material is not 16 mm, naming its 16 mm sibling.
std::vector<Correction> drawer_box_corrections(const Project& project);

// Undermount preparations still at the former notch and hook get the current
// ten values; adjusted ones are kept and reported for checking; then one
// correction per cabinet with a drawer on such a system.
std::vector<Correction> migrate_undermount_prep(Project& project);

// The former side clearance of "Coulisse à billes" (12.5) becomes 13, with
// one correction for it and one per cabinet using that system.
std::vector<Correction> migrate_ball_bearing_clearance(Project& project);

// The former side heights of "Coffre métal préfabriqué" and front hole of
// "Coulisses de tiroir (paire)" become the current ones, reported only when
// some cabinet has a metal-box drawer; then one correction per such cabinet.
std::vector<Correction> migrate_metal_boxes(Project& project);

}  // namespace vq
