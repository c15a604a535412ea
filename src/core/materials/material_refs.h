#pragma once
// The one walk over every place of a project that names a sheet material, in
// a fixed order: for counting the uses of a material, renaming it everywhere
// or replacing it by an equivalent. Fields without a material of their own
// are not visited, and a visitor that sets a text adds no field.

#include <cstddef>
#include <functional>
#include <string>

namespace vq {

struct Cabinet;
struct Project;
struct Zone;

// Called once per material-name field; may change the name.
using MaterialRefVisitor = std::function<void(std::string&)>;
// Called once per material-name field of a project that is only read.
using MaterialRefReader = std::function<void(const std::string&)>;

// For each cabinet: `body`, `back`, `faces`, `drawer_inner`, `plinth`, then
// `drawer_bottom` and `drawer_box` when set (never `shelves`), then its
// interior tree; then each plinth's material; then each free panel's
// material, followed by the infill material of its frame when it has one.
void visit_material_refs(Project& project, const MaterialRefVisitor& visitor);
void visit_material_refs(const Project& project, const MaterialRefReader& reader);

// The cabinet's part of that walk: its material slots, then its interior tree.
void visit_cabinet_material_refs(Cabinet& cabinet, const MaterialRefVisitor& visitor);
void visit_cabinet_material_refs(const Cabinet& cabinet, const MaterialRefReader& reader);

// The same walk over one interior tree: splits depth first, parts in order;
// the own material of a door or of sliding doors at a leaf.
void visit_node_material_refs(Zone& zone, const MaterialRefVisitor& visitor);
void visit_node_material_refs(const Zone& zone, const MaterialRefReader& reader);

// The counting visitor's context: the name looked for, and the uses found.
struct MaterialUseCount {
    std::string name;
    std::size_t count = 0;
};

// Counts one use when the text equals the name exactly (same bytes).
void count_material_uses(MaterialUseCount& uses, const std::string& text);

}  // namespace vq
