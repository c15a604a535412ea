/*
 * Turns built cabinets and the project's room, appliances and decor into one flat list of scene
 * items, a list of decor instances and a box around them all. For each cabinet the placement and
 * the centre of its parts are worked out first and shared by its parts and fittings, so an
 * exploded view spreads both from the same point. Visible parts are then converted one by one:
 * look from the library, frame from the part's axes, holes from its machining. The bounds come
 * last because they read the finished lists.
 */
#include "render/scene/cabinet_meshes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <vector>

#include "construction/free_part_helpers.h"
#include "materials/library_updates.h"
#include "render/scene/appliance_meshes.h"
#include "render/scene/fitting_solids.h"
#include "render/scene/room_pieces.h"

namespace vq {

namespace cabinet_meshes_detail {

using D3 = std::array<double, 3>;

D3 cross3(const D3& a, const D3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vec3f to_float(const D3& a) { return {static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2])}; }

// A kind that matches no case leaves the switch and is drawn as laminate.
float surface_code(PanelKind kind) {
    switch (kind) {
        case PanelKind::Melamine: return pattern_code(SurfacePattern::Laminate);
        case PanelKind::Particle: return pattern_code(SurfacePattern::Speckled);
        case PanelKind::Mdf: return pattern_code(SurfacePattern::Mdf);
        case PanelKind::Osb: return pattern_code(SurfacePattern::Osb);
        case PanelKind::Plywood: return pattern_code(SurfacePattern::Plywood);
        case PanelKind::Wood: return pattern_code(SurfacePattern::SolidWood);
        case PanelKind::Glass: return pattern_code(SurfacePattern::Glass);
        case PanelKind::Metal: return pattern_code(SurfacePattern::Metal);
        case PanelKind::Stone: return pattern_code(SurfacePattern::Stone);
        case PanelKind::Cork: return pattern_code(SurfacePattern::Cork);
        case PanelKind::Textile: return pattern_code(SurfacePattern::Textile);
    }
    return pattern_code(SurfacePattern::Laminate);
}

// The centre of the box around every part of the cabinet, hidden or not.
D3 parts_centre(const CabinetBuild& build) {
    // Without parts the limits would stay infinite and their sum would not be a number.
    if (build.parts.empty()) return {0, 0, 0};
    D3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
    for (const BuiltPart& part : build.parts) {
        const PartBounds b = part_bounds(part);
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], b.min[i]);
            hi[i] = std::max(hi[i], b.max[i]);
        }
    }
    return {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
}

struct Rect {
    double x0, y0, x1, y1;
    bool operator==(const Rect&) const = default;
};

// Swaps x and y so that joined_along_y can also join along x; a second call restores the
// rectangles.
std::vector<Rect> transposed(std::vector<Rect> rects) {
    for (Rect& r : rects) r = {r.y0, r.x0, r.y1, r.x1};
    return rects;
}

// Cut-outs of one extent across x that overlap along y (sockets set closer than their width)
// open one hole, in the place of the first of them; the others keep theirs. Holes must not
// overlap to be triangulated, and thousands that do cost the triangulation minutes.
std::vector<Rect> joined_along_y(std::vector<Rect> rects) {
    constexpr double tol = 1e-6;
    std::vector<std::size_t> order(rects.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Brings cut-outs of one x extent next to each other in rising y. The index settles ties, so
    // equal rectangles have a fixed order although std::sort is not stable.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Rect& p = rects[a];
        const Rect& q = rects[b];
        return std::tie(p.x0, p.x1, p.y0, a) < std::tie(q.x0, q.x1, q.y0, b);
    });
    std::vector<bool> dropped(rects.size(), false);
    for (std::size_t k = 0; k < order.size();) {
        std::size_t first = order[k];
        Rect joined = rects[first];
        std::size_t next = k + 1;
        for (; next < order.size(); ++next) {
            const Rect& r = rects[order[next]];
            // Cut-outs that merely touch stay separate. With y ranges 0–50, 40–90 and 90–120, the
            // first two join to 0–90 and the third starts a new run.
            if (std::abs(r.x0 - joined.x0) > tol || std::abs(r.x1 - joined.x1) > tol || !(r.y0 < joined.y1 - tol)) {
                break;
            }
            // A cut-out lying wholly inside the run must not pull its end back.
            joined.y1 = std::max(joined.y1, r.y1);
            // Of the two indices the larger is dropped and the smaller carried on, so the joined
            // hole lands at the earliest position in the list. With first at 5 and the next at 2,
            // entry 5 goes and entry 2 survives.
            dropped[std::max(first, order[next])] = true;
            first = std::min(first, order[next]);
        }
        if (next > k + 1) rects[first] = joined;
        k = next;
    }
    std::vector<Rect> kept;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (!dropped[i]) kept.push_back(rects[i]);
    }
    return kept;
}

// Cut-outs through the part become holes: a cut-out inside a pocket opens
// the pocket's whole rectangle; one that reaches an edge is not a hole.
std::vector<std::vector<Vec2f>> part_holes(const BuiltPart& part) {
    std::vector<Rect> cutouts, pockets;
    for (const Machining& m : part.machining) {
        const auto* area = std::get_if<AreaMachining>(&m);
        if (!area || (area->kind != 2 && area->kind != 3)) continue;
        const Rect r{area->start_u, area->start_v, area->start_u + area->extent_u, area->start_v + area->extent_v};
        (area->kind == 3 ? cutouts : pockets).push_back(r);
    }
    std::vector<Rect> taken;
    std::vector<std::vector<Vec2f>> holes;
    constexpr double tol = 1e-6;
    // Taken by value, since a surrounding pocket may replace the rectangle; the first pocket in
    // machining order that contains it wins.
    for (Rect r : cutouts) {
        for (const Rect& p : pockets) {
            if (p.x0 <= r.x0 + tol && p.y0 <= r.y0 + tol && p.x1 >= r.x1 - tol && p.y1 >= r.y1 - tol) {
                r = p;
                break;
            }
        }
        // Tested after the swap for the pocket, so a cut-out well inside the part is still left
        // out when its pocket comes within 0.5 mm of an edge. The negated form also rejects
        // coordinates that are not numbers.
        if (!(r.x0 > 0.5 && r.y0 > 0.5 && r.x1 < part.length - 0.5 && r.y1 < part.width - 0.5)) continue;
        // Two cut-outs in one pocket have both become that pocket's rectangle. They are copies of
        // the same values, so exact comparison finds the repeat.
        if (std::find(taken.begin(), taken.end(), r) != taken.end()) continue;
        taken.push_back(r);
    }
    // Joins along y first, then along x on the result. Four sockets at x 100–160 and 150–210, y
    // 100–160 and 150–210, become two columns with y 100–210 and then one hole of 100–210 both
    // ways.
    taken = transposed(joined_along_y(transposed(joined_along_y(std::move(taken)))));
    for (const Rect& r : taken) {
        const float x0 = static_cast<float>(r.x0), y0 = static_cast<float>(r.y0);
        const float x1 = static_cast<float>(r.x1), y1 = static_cast<float>(r.y1);
        holes.push_back({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    }
    return holes;
}

// A bevel counts whatever its angle; a mitre or bevel on either of the two edges is enough.
bool cuts_edge(const BuiltPart& part, int first, int second) {
    for (const std::uint8_t e : part.mitred_edges) {
        if (e == first || e == second) return true;
    }
    for (const auto& [e, angle] : part.bevels) {
        if (e == first || e == second) return true;
    }
    return false;
}

// The far face of a part whose ends or sides are cut at an angle is shifted
// so that those faces stand upright.
Vec2f part_slant(const BuiltPart& part, const D3& n) {
    // An upright part has a thickness axis with almost no vertical component, and dividing by it
    // would blow up; such a part gets no slant.
    if (std::abs(n[1]) < 1e-6) return {0, 0};
    // For unit axes at right angles, straight up has components length_axis[1], width_axis[1] and
    // n[1], so the ratio is the run along the part per unit of thickness. A length axis rising at
    // 45° makes both components 0.707 in size and the slant 1 in size. Edges 0 and 1 govern the
    // shift along the length, 2 and 3 the shift along the width.
    const double kx = cuts_edge(part, 0, 1) ? part.length_axis[1] / n[1] : 0;
    const double ky = cuts_edge(part, 2, 3) ? part.width_axis[1] / n[1] : 0;
    return {static_cast<float>(kx), static_cast<float>(ky)};
}

struct Look {
    std::array<float, 4> color;
    std::array<float, 3> accent;
    float gloss;
    float pattern;
    float scale;
};

Look part_look(const PanelMaterial* panel) {
    // A material name the library does not have still gives a drawable part, in opaque light grey.
    if (!panel) return {{0.8f, 0.8f, 0.8f, 1}, {0.6f, 0.6f, 0.6f}, 0.15f, 0, -1};
    Look look;
    const Rgb c = panel->color;
    look.color = {c.r, c.g, c.b, panel->opacity};
    // Without a second colour the accent is a darker, slightly warmer shade: grey 0.5 becomes
    // 0.36, 0.35, 0.34.
    look.accent = panel->color2 ? std::array<float, 3>{panel->color2->r, panel->color2->g, panel->color2->b}
                                : std::array<float, 3>{c.r * 0.72f, c.g * 0.70f, c.b * 0.68f};
    look.gloss = panel->specular;
    look.pattern = surface_code(panel->kind);
    const bool plain = panel->kind == PanelKind::Melamine && !panel->grain;
    // The negated sign marks melamine without grain while the size of the scale is kept, so one
    // number carries both.
    look.scale = plain ? -panel->pattern_scale : panel->pattern_scale;
    return look;
}

// Holds only references, some of them to locals of the loop over the cabinets, so it must not
// outlive the iteration that makes it.
struct PartContext {
    const MaterialLibrary& library;
    const std::vector<const PanelMaterial*>& textured;
    const SceneOptions& options;
    const Mat4& placement;
    const D3& centre;
    std::uint32_t item_id;
};

// Returns the first panel of that name, or null. The pointer goes into the library's own list and
// holds only while that list is unchanged.
const PanelMaterial* find_panel(const MaterialLibrary& library, const std::string& name) {
    for (const PanelMaterial& p : library.panels) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

SceneItem part_item(const BuiltPart& part, const PartContext& ctx) {
    const Look look = part_look(find_panel(ctx.library, part.material));
    SceneItem item;
    item.placement = ctx.placement;
    item.color = look.color;
    const bool front = part.role == PartRole::Door || part.role == PartRole::DrawerFront;
    // Multiplies the panel's own opacity instead of replacing it: a glass door at 0.4 with front
    // opacity 0.5 ends at 0.2.
    if (front) item.color[3] *= ctx.options.front_opacity;
    item.material = {look.pattern, look.gloss, name_seed(part.id), part.grain == 2 ? 1.0f : 0.0f};
    item.accent = {look.accent[0], look.accent[1], look.accent[2], look.scale};

    const auto sides = edge_band_sides(part.edges);
    for (int i = 0; i < 4; ++i) {
        // Each entry points to an optional band name, hence the double dereference below. A side
        // without a band, or with a name the library lacks, keeps the item's default edge.
        if (!*sides[i]) continue;
        for (const EdgeMaterial& band : ctx.library.edges) {
            if (band.name == **sides[i]) {
                item.edges[i] = {band.color.r, band.color.g, band.color.b, 1};
                break;
            }
        }
    }

    const D3& u = part.length_axis;
    const D3& v = part.width_axis;
    // Length × width gives the thickness direction, so the part grows from its origin towards w;
    // swapping the two axes would turn it to the other side.
    const D3 w = cross3(u, v);
    D3 origin = part.origin;
    if (ctx.options.explode > 0) {
        // The part moves along the line from the cabinet's centre to its own. At explode 1, a part
        // whose centre lies 500 mm away moves 400 mm further. The factor has to match
        // exploded_offset in the fittings code, or handles would drift off their fronts.
        const double f = 0.8 * ctx.options.explode;
        for (int i = 0; i < 3; ++i) {
            const double box_centre =
                part.origin[i] + part.length / 2 * u[i] + part.width / 2 * v[i] + part.thickness / 2 * w[i];
            origin[i] += f * (box_centre - ctx.centre[i]);
        }
    }
    item.local = mat4_from_axes(to_float(u), to_float(v), to_float(w), to_float(origin));
    item.size = {static_cast<float>(part.length), static_cast<float>(part.width), static_cast<float>(part.thickness)};
    if (part.outline) {
        std::vector<Vec2f> outline;
        outline.reserve(part.outline->size());
        for (const auto& [x, y] : *part.outline) outline.push_back({static_cast<float>(x), static_cast<float>(y)});
        item.outline = std::move(outline);
    }
    item.holes = part_holes(part);
    item.slant = part_slant(part, w);
    // Slots count from 1, so the third textured material gives 3; a part without a texture keeps
    // the item's default.
    for (std::size_t i = 0; i < ctx.textured.size(); ++i) {
        if (ctx.textured[i]->name == part.material) {
            item.texture_slot = static_cast<float>(i + 1);
            break;
        }
    }
    item.name = part.id;
    item.item_id = ctx.item_id;
    item.part_kind = static_cast<std::uint8_t>(part.role);
    item.selected = ctx.options.selected.contains(part.id);
    item.fitting = false;
    item.room_role = no_room_role;
    return item;
}

// This filter only keeps a part out of the item list. The cabinet's centre is taken from all
// parts, so hiding one does not shift the others in an exploded view.
bool part_shown(const BuiltPart& part, const SceneOptions& options) {
    if (options.hidden.contains(part.id)) return false;
    const bool front = part.role == PartRole::Door || part.role == PartRole::DrawerFront;
    if (front && !options.show_fronts) return false;
    if (part.role == PartRole::Back && !options.show_backs) return false;
    return true;
}

Mat4 decor_transform(const DecorObject& object) {
    const float s = static_cast<float>(object.scale);
    const float a = static_cast<float>(object.rotation_y_deg * std::numbers::pi / 180);
    const float c = std::cos(a), sn = std::sin(a);
    // Rotation and uniform scale share the three axes, while the position stays unscaled. At 90°
    // the object's x axis points to −z and its z axis to +x.
    return mat4_from_axes(s * Vec3f{c, 0, -sn}, {0, s, 0}, s * Vec3f{sn, 0, c},
                          to_float({object.position.x, object.position.y, object.position.z}));
}

// Starts inside out, with the lower corner above the upper, so the first real point sets both. The
// two are tested independently for that reason.
struct BoxAccumulator {
    Vec3f lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3f hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
             -std::numeric_limits<float>::max()};

    // A coordinate that is not a number leaves the running values.
    void add(Vec3f p) {
        if (p.x < lo.x) lo.x = p.x;
        if (p.y < lo.y) lo.y = p.y;
        if (p.z < lo.z) lo.z = p.z;
        if (p.x > hi.x) hi.x = p.x;
        if (p.y > hi.y) hi.y = p.y;
        if (p.z > hi.z) hi.z = p.z;
    }
};

// Gives the size of the mesh, not where it lies.
Vec3f mesh_extent(const DecorMesh& mesh) {
    if (mesh.positions.empty()) return {0, 0, 0};
    Vec3f lo{mesh.positions[0][0], mesh.positions[0][1], mesh.positions[0][2]}, hi = lo;
    for (const auto& p : mesh.positions) {
        lo = {std::min(lo.x, p[0]), std::min(lo.y, p[1]), std::min(lo.z, p[2])};
        hi = {std::max(hi.x, p[0]), std::max(hi.y, p[1]), std::max(hi.z, p[2])};
    }
    return hi - lo;
}

void scene_bounds(SceneMeshes& scene) {
    // With nothing to measure the box would stay inside out, so an empty scene gets a 1000 mm
    // cube.
    if (scene.items.empty() && scene.decor.empty()) {
        scene.bounds_min = {0, 0, 0};
        scene.bounds_max = {1000, 1000, 1000};
        return;
    }
    BoxAccumulator box;
    for (const SceneItem& item : scene.items) {
        for (const Vec3f& p : item_box_corners(item)) box.add(p);
    }
    for (const DecorInstance& d : scene.decor) {
        const Vec3f e = d.mesh ? mesh_extent(*d.mesh) : Vec3f{};
        for (int k = 0; k < 8; ++k) {
            // Each bit of k picks 0 or the full extent on one axis, so k = 5 is the corner (e.x,
            // 0, e.z). Without a mesh all eight fall on the object's position.
            box.add(transform_point(d.transform, {(k & 1) ? e.x : 0, (k & 2) ? e.y : 0, (k & 4) ? e.z : 0}));
        }
    }
    scene.bounds_min = box.lo;
    scene.bounds_max = box.hi;
}

}  // namespace cabinet_meshes_detail

using namespace cabinet_meshes_detail;

SceneMeshes build_cabinet_meshes(const Project& project, std::span<const CabinetBuild> builds,
                                 const SceneOptions& options) {
    SceneMeshes scene;
    // Made once for the whole scene, so a texture slot means the same material in every cabinet.
    const std::vector<const PanelMaterial*> textured = textured_materials(project.library.panels);
    for (const CabinetBuild& build : builds) {
        const Mat4 placement = mat4_rotation_y(build.rotation_y_deg * std::numbers::pi / 180, to_float(build.position));
        const D3 centre = parts_centre(build);
        const PartContext ctx{project.library, textured, options, placement, centre, build.cabinet_id};
        for (const BuiltPart& part : build.parts) {
            if (part_shown(part, options)) scene.items.push_back(part_item(part, ctx));
        }
        add_fitting_items(scene.items, build, placement, centre, options);
    }
    if (options.show_room && project.room) {
        const std::vector<RoomMesh> pieces = build_room_meshes(*project.room);
        add_room_items(scene.items, pieces);
    }
    if (options.show_appliances) {
        for (const Appliance& appliance : project.appliances) appliance_meshes(scene.items, appliance);
    }
    if (options.show_decor) {
        for (const DecorObject& object : project.decor) {
            if (object.hidden) continue;
            const auto model = std::find_if(project.decor_models.begin(), project.decor_models.end(),
                                            [&](const DecorModel& m) { return m.id == object.model; });
            // An object whose model is not in the project is left out, while one whose model has
            // no mesh is still listed, with an empty summary.
            if (model == project.decor_models.end()) continue;
            std::optional<DecorMeshSummary> summary;
            if (model->mesh) summary = summarise_decor_mesh(*model->mesh);
            scene.decor.push_back({decor_transform(object), model->mesh, object.id, summary});
        }
    }
    scene_bounds(scene);
    return scene;
}

}  // namespace vq
