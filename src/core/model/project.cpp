/*
 * Compares two projects, by address first and then by value.
 */
#include "model/project.h"

namespace vq {

// The address test also keeps a project equal to itself when one of its doubles is NaN, which
// member comparison alone would deny.
bool eq_project(const Project& a, const Project& b) { return &a == &b || a == b; }

}  // namespace vq
