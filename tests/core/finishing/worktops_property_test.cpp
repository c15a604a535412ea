// Worktops over random kitchens: lines, Ls and Us, with runs against the
// front wall, columns, tall fridges and their clearances in the corners and
// between units, dishwashers bridging gaps, with butt joints, milled joints
// and mitres. Every piece has a size, no two overlap, none lies over a tall
// item or the clearance of an appliance, every base unit is covered, and the
// project saved, reopened and regenerated writes the same bytes. Then the
// finishing parts are switched on and appliances come after the worktops,
// placed by the assistant or put down by hand against a run: still no
// generated piece lies over an item or in the room an appliance asks for.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "finishing/appliance_zones.h"
#include "finishing/finition_parts.h"
#include "finishing/layout_helpers.h"
#include "finishing/run_pieces.h"
#include "finishing/worktops.h"
#include "geom/plan_frame.h"
#include "materials/default_library.h"
#include "model/default_catalogue.h"
#include "project/open_project.h"
#include "project/project_writer.h"
#include "room/appliance_additions.h"
#include "room/room_arc.h"
#include "templates/new_cabinet.h"

namespace vq {
namespace worktops_property_test {

const std::string board = "Plan de travail stratifié bois 38mm";

struct Box {
    double xmin, xmax, zmin, zmax;
};

// The four walls, each with the direction along which units are laid.
enum class Wall { North, West, East, South };

struct Kitchen {
    Project project;
    double width = 0;
    double depth = 0;
    std::uint32_t next_cabinet = 1;
    std::uint32_t next_appliance = 1;
};

// Where a unit `width` wide starting at `along` stands against the wall: its
// position (the back-left corner) and its turn, facing into the room.
std::array<double, 3> wall_place(const Kitchen& k, Wall wall, double along, double width) {
    switch (wall) {
        case Wall::North:
            return {along, 0, 0};
        case Wall::West:
            return {0, along + width, 90};
        case Wall::East:
            return {k.width, along, 270};
        case Wall::South:
            return {along + width, k.depth, 180};
    }
    return {0, 0, 0};
}

Box local_box(double x, double z, double rotation, double u0, double u1, double w0, double w1) {
    const PlanFrame f = PlanFrame::of(x, z, rotation);
    Box b{INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (const PlanPoint& p : {f.to_plan(u0, w0), f.to_plan(u1, w0), f.to_plan(u1, w1), f.to_plan(u0, w1)}) {
        b.xmin = std::min(b.xmin, p.x);
        b.xmax = std::max(b.xmax, p.x);
        b.zmin = std::min(b.zmin, p.z);
        b.zmax = std::max(b.zmax, p.z);
    }
    return b;
}

Box cabinet_box(const Cabinet& c) {
    return local_box(c.placement.position.x, c.placement.position.z, c.placement.rotation_y_deg, 0, c.width, 0,
                     c.depth);
}

// The appliance's body, or its body with the room it asks for on every side.
Box appliance_box(const Appliance& a, bool with_clearances) {
    const Clearances c = with_clearances ? a.clearance : Clearances{};
    return local_box(a.position.x, a.position.z, a.rotation_y_deg, -c.left, a.width + c.right, -c.back,
                     a.depth + c.front);
}

bool along_x(Wall wall) { return wall == Wall::North || wall == Wall::South; }

struct Random {
    std::mt19937 engine;
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine); }
    int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); }
    bool coin(double p = 0.5) { return real(0, 1) < p; }
};

Cabinet unit(Kitchen& k, Wall wall, double along, double width, double height, double depth) {
    Cabinet c = new_cabinet("M" + std::to_string(k.next_cabinet), width, height, depth);
    c.id = k.next_cabinet++;
    const auto [x, z, rotation] = wall_place(k, wall, along, width);
    c.placement.position = {x, height > 1200 ? 0.0 : 100.0, z};
    c.plinth_elevation = 0;
    c.placement.rotation_y_deg = rotation;
    return c;
}

// An appliance standing against the wall, facing into the room.
Appliance wall_appliance(Kitchen& k, ApplianceKind kind, const char* name, V3 size, Wall wall, double along) {
    Appliance a;
    a.id = k.next_appliance++;
    a.kind = kind;
    a.name = name + std::to_string(a.id);
    a.width = size.x;
    a.height = size.y;
    a.depth = size.z;
    const auto [x, z, rotation] = wall_place(k, wall, along, a.width);
    a.position = {x, 0, z};
    a.rotation_y_deg = rotation;
    return a;
}

// A tall free-standing fridge against the wall with room asked on its sides
// and for its door.
Appliance tall_fridge(Kitchen& k, Random& r, Wall wall, double along) {
    Appliance a = wall_appliance(k, ApplianceKind::Fridge, "Frigo ", {600, 1850, 600}, wall, along);
    a.clearance.left = r.coin() ? r.real(0, 30) : 0;
    a.clearance.right = r.coin() ? r.real(0, 30) : 0;
    a.clearance.front = r.coin(0.3) ? 600 : 0;
    return a;
}

// The along extent of a box on the wall's axis.
std::pair<double, double> along_extent(Wall wall, const Box& b) {
    return along_x(wall) ? std::pair{b.xmin, b.xmax} : std::pair{b.zmin, b.zmax};
}

// Lays units along the wall from `from` to `to`: base units of usual widths,
// now and then a gap (bridged by a dishwasher or not), a column or a tall
// fridge with its clearances kept free. Tall items keep 20 mm from both ends,
// out of the front overhang of a run passing there, and 600 mm from an end
// where this run passes the corner, out of the way of the other run.
void lay_run(Kitchen& k, Random& r, Wall wall, double from, double to, bool passes_at_start, bool passes_at_end) {
    const double tall_from = from + (passes_at_start ? 600 : 20);
    const double tall_to = to - (passes_at_end ? 600 : 20);
    static constexpr double widths[] = {300, 400, 450, 500, 600, 600, 800, 900};
    double cursor = from;
    while (true) {
        const int pick = r.integer(0, 19);
        if (pick == 0 || pick == 1) {  // a gap, a dishwasher in it or not
            const double gap = pick == 0 ? r.real(0, 200) : 600 + r.real(0, 40);
            if (cursor + gap + 300 > to) break;
            if (pick == 1) {
                k.project.appliances.push_back(wall_appliance(k, ApplianceKind::Dishwasher, "LV ", {598, 820, 560}, wall,
                                                              cursor + r.real(0, gap - 598)));
            }
            cursor += gap;
            continue;
        }
        if (pick == 2 || pick == 3) {  // a column or a tall fridge splitting the run
            const double gap = std::max(r.coin() ? r.real(0, 150) : 0.0, tall_from - cursor);
            if (pick == 2) {
                if (cursor + gap + 600 > tall_to) break;
                k.project.cabinets.push_back(unit(k, wall, cursor + gap, 600, 2100, 560));
                cursor += gap + 600 + (r.coin() ? r.real(0, 150) : 0);
            } else {
                Appliance a = tall_fridge(k, r, wall, 0);
                a.depth = 560;
                a.clearance.front = 0;  // its door opens over the room, not over a run at a corner
                const auto [b0, b1] = along_extent(wall, appliance_box(a, true));
                if (cursor + gap + (b1 - b0) > tall_to) break;
                (along_x(wall) ? a.position.x : a.position.z) += cursor + gap - b0;
                k.project.appliances.push_back(a);
                cursor += gap + (b1 - b0) + (r.coin() ? r.real(0, 150) : 0);
            }
            continue;
        }
        const double w = widths[r.integer(0, 7)];
        if (cursor + w > to) break;
        k.project.cabinets.push_back(unit(k, wall, cursor, w, 770, 560));
        cursor += w;
    }
}

// What stands in a corner, and where the two runs that meet there start.
struct CornerStarts {
    double first = 0;   // along the wall that runs along X, from the corner
    double second = 0;  // along the wall that runs along Z, from the corner
    bool first_passes = false;
    bool second_passes = false;
};

// Fills the corner where a wall along X meets a wall along Z: one run passes
// through, a column or a tall fridge takes it, or it stays empty.
CornerStarts fill_corner(Kitchen& k, Random& r, bool west, bool north) {
    const double cx = west ? 0 : k.width;
    const double cz = north ? 0 : k.depth;
    const auto corner_square = [&](double size_x, double size_z) {
        return Box{west ? cx : cx - size_x, west ? cx + size_x : cx, north ? cz : cz - size_z,
                   north ? cz + size_z : cz};
    };
    const auto starts_beyond = [&](const Box& b, double gap_x, double gap_z) {
        return CornerStarts{(west ? b.xmax - cx : cx - b.xmin) + gap_x, (north ? b.zmax - cz : cz - b.zmin) + gap_z};
    };
    switch (r.integer(0, 4)) {
        case 0:  // the run along X passes; the other starts at its front
            return {0, 560 + r.real(0, 30), true, false};
        case 1:
            return {560 + r.real(0, 30), 0, false, true};
        case 2: {  // a column
            Cabinet c = new_cabinet("Colonne " + std::to_string(k.next_cabinet), 600, 2100, 600);
            c.id = k.next_cabinet++;
            c.placement.position = {west ? cx : cx - 600, 0, north ? cz : cz - 600};
            c.plinth_elevation = 0;
            k.project.cabinets.push_back(c);
            return starts_beyond(corner_square(600, 600), r.coin() ? r.real(0, 40) : 0, r.coin() ? r.real(0, 40) : 0);
        }
        case 3: {  // a tall fridge facing along Z, its door and sides kept free
            Appliance a = tall_fridge(k, r, Wall::North, 0);
            a.rotation_y_deg = north ? 0 : 180;
            const double x0 = west ? cx : cx - a.width;
            a.position = {north ? x0 : x0 + a.width, 0, north ? cz : cz};
            const Box b = appliance_box(a, true);
            k.project.appliances.push_back(a);
            const Box body = appliance_box(a, false);
            // Along X the run starts past the side clearance; along Z past the door's.
            const Box reach{std::min(b.xmin, body.xmin), std::max(b.xmax, body.xmax), b.zmin, b.zmax};
            return starts_beyond(reach, r.coin() ? r.real(0, 150) : 0, r.coin() ? r.real(0, 40) : 0);
        }
        default: {
            const double gap = r.real(0, 200);
            return {600 + gap, 600 + (r.coin() ? gap : r.real(0, 200))};
        }
    }
}

struct Shape {
    int walls;        // 1 line, 2 L, 3 U
    bool front_run;   // a run against the south wall as well
    JonctionPlan joint;
};

Kitchen random_kitchen(Random& r, const Shape& shape) {
    Kitchen k;
    k.width = r.real(3000, 5500);
    k.depth = r.real(shape.front_run ? 3000 : 2500, 5000);
    k.project.room = Room{};
    k.project.room->width = k.width;
    k.project.room->depth = k.depth;
    k.project.room->height = 2500;
    k.project.plan_travail.jonction = shape.joint;
    const bool west = shape.walls >= 2;
    const bool east = shape.walls >= 3;
    const CornerStarts nw = west ? fill_corner(k, r, true, true) : CornerStarts{r.real(0, 300), 0};
    const CornerStarts ne = east ? fill_corner(k, r, false, true) : CornerStarts{r.real(0, 300), 0};
    CornerStarts sw{r.real(0, 300), 700 + r.real(0, 300)};
    CornerStarts se{r.real(0, 300), 700 + r.real(0, 300)};
    if (shape.front_run) {
        if (west) sw = fill_corner(k, r, true, false);
        if (east) se = fill_corner(k, r, false, false);
    }
    lay_run(k, r, Wall::North, nw.first, k.width - ne.first, nw.first_passes, ne.first_passes);
    if (west)
        lay_run(k, r, Wall::West, nw.second, k.depth - (shape.front_run ? sw.second : 700 + r.real(0, 300)),
                nw.second_passes, sw.second_passes);
    if (east)
        lay_run(k, r, Wall::East, ne.second, k.depth - (shape.front_run ? se.second : 700 + r.real(0, 300)),
                ne.second_passes, se.second_passes);
    if (shape.front_run) lay_run(k, r, Wall::South, sw.first, k.width - se.first, sw.first_passes, se.first_passes);
    return k;
}

// Area shared by two convex polygons (Sutherland–Hodgman clipping).
double convex_overlap(std::vector<PlanPoint> subject, const std::vector<PlanPoint>& clip) {
    const auto signed_area = [](const std::vector<PlanPoint>& p) {
        double a = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const PlanPoint& u = p[i];
            const PlanPoint& v = p[(i + 1) % p.size()];
            a += u.x * v.z - v.x * u.z;
        }
        return a / 2;
    };
    const double orientation = signed_area(clip) >= 0 ? 1 : -1;
    for (std::size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
        const PlanPoint a = clip[i];
        const PlanPoint b = clip[(i + 1) % clip.size()];
        const auto side = [&](PlanPoint p) { return orientation * ((b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x)); };
        std::vector<PlanPoint> kept;
        for (std::size_t j = 0; j < subject.size(); ++j) {
            const PlanPoint p = subject[j];
            const PlanPoint q = subject[(j + 1) % subject.size()];
            const double sp = side(p);
            const double sq = side(q);
            if (sp >= 0) kept.push_back(p);
            if ((sp >= 0) != (sq >= 0)) {
                const double t = sp / (sp - sq);
                kept.push_back({p.x + t * (q.x - p.x), p.z + t * (q.z - p.z)});
            }
        }
        subject = std::move(kept);
    }
    return subject.size() < 3 ? 0 : std::fabs(signed_area(subject));
}

std::vector<PlanPoint> box_outline(const Box& b) {
    return {{b.xmin, b.zmin}, {b.xmax, b.zmin}, {b.xmax, b.zmax}, {b.xmin, b.zmax}};
}

bool point_in_convex(const std::vector<PlanPoint>& poly, PlanPoint p) {
    bool positive = false;
    bool negative = false;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const PlanPoint a = poly[i];
        const PlanPoint b = poly[(i + 1) % poly.size()];
        const double c = (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
        if (c > 1e-6) positive = true;
        if (c < -1e-6) negative = true;
    }
    return !(positive && negative);
}

// A box in the plan (its four corners) over a height range, named.
struct Space {
    std::string name;
    std::vector<PlanPoint> outline;
    double bottom, top;
};

// What no generated piece may take: the body of every appliance and the room
// it asks for around it (its clearance zones, above it too); with
// `cabinets`, the cabinets as well. Hobs and sinks are let into the worktop,
// which holds their cut-out: a worktop does not count them.
std::vector<Space> occupied_spaces(const Project& p, bool cabinets, bool let_in) {
    std::vector<Space> spaces;
    const auto add = [&](std::string name, const PlanBox& box) {
        spaces.push_back({std::move(name), {box.corners.begin(), box.corners.end()}, box.bottom, box.top});
    };
    if (cabinets) {
        for (const Cabinet& c : p.cabinets) {
            const Box b = cabinet_box(c);
            spaces.push_back({c.name, box_outline(b), c.placement.position.y, c.placement.position.y + c.height});
        }
    }
    for (const Appliance& a : p.appliances) {
        if (!let_in && (a.kind == ApplianceKind::Hob || a.kind == ApplianceKind::Sink)) continue;
        add(a.name, appliance_body_footprint(a));
        for (const ClearanceZone& zone : appliance_clearance_zones(a)) {
            add(a.name + " (dégagement " + std::string(zone.label) + ")", zone.box);
        }
    }
    return spaces;
}

// A generated piece: a worktop piece or a finishing part, its plan outline and heights.
struct Piece {
    const SimplePanel* panel;
    std::vector<PlanPoint> outline;
    double bottom, top;
};

std::vector<Piece> generated_pieces(const Project& p) {
    std::vector<Piece> pieces;
    for (const SimplePanel& panel : p.panels) {
        const V3& o = panel.position;
        if (panel.auto_signature != 0) {
            std::optional<std::vector<PlanPoint>> outline = panel_plan_outline(panel);
            if (outline) pieces.push_back({&panel, std::move(*outline), o.y, o.y + panel.thickness});
        } else if (panel.finition) {
            Box b{o.x, o.x, o.z, o.z};
            double top = o.y;
            switch (panel.orientation) {
                case Orientation::HorizontalX: b.xmax += panel.length, b.zmax += panel.width, top += panel.thickness; break;
                case Orientation::HorizontalZ: b.xmax += panel.width, b.zmax += panel.length, top += panel.thickness; break;
                case Orientation::FrontY: b.xmax += panel.width, b.zmax += panel.thickness, top += panel.length; break;
                case Orientation::SideY: b.xmax += panel.thickness, b.zmax += panel.width, top += panel.length; break;
            }
            pieces.push_back({&panel, box_outline(b), o.y, top});
        }
    }
    return pieces;
}

// The first line where two texts differ, with its number; empty when they are equal.
std::string first_difference(const std::string& a, const std::string& b) {
    std::size_t line = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i >= a.size() || i >= b.size() || a[i] != b[i]) {
            const auto line_of = [&](const std::string& s) { return s.substr(start, s.find('\n', start) - start); };
            return "line " + std::to_string(line) + ": " + line_of(a) + " / " + line_of(b);
        }
        if (a[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    return "";
}

MaterialLibrary kitchen_library() {
    const MaterialLibrary all = default_material_library();
    MaterialLibrary lib;
    const Cabinet c = new_cabinet("C", 600, 720, 560);
    for (const PanelMaterial& m : all.panels) {
        if (m.name == board || m.name == c.materials.body || m.name == c.materials.back || m.name == c.materials.faces ||
            m.name == c.materials.drawer_inner || m.name == c.materials.plinth)
            lib.panels.push_back(m);
    }
    for (const EdgeMaterial& e : all.edges) {
        if (e.name == c.edges.body_front || e.name == c.edges.faces) lib.edges.push_back(e);
    }
    lib.hardware = default_hardware_library();
    return lib;
}

bool heights_meet(double a0, double a1, double b0, double b1) { return a1 - 1 > b0 && b1 - 1 > a0; }

// No two worktop pieces overlap; no worktop piece lies over a cabinet or an
// appliance rising through it, nor in the room an appliance asks for (hobs and
// sinks, let into it, aside); no finishing part stands in an appliance or in
// its room. On a failure, prints the kitchen.
void expect_pieces_clear(const Project& p) {
    const std::vector<Piece> pieces = generated_pieces(p);
    const std::vector<Space> under_worktops = occupied_spaces(p, true, false);
    const std::vector<Space> appliance_spaces = occupied_spaces(p, false, true);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        const bool worktop = piece.panel->auto_signature != 0;
        for (std::size_t j = i + 1; worktop && j < pieces.size(); ++j) {
            if (pieces[j].panel->auto_signature == 0) continue;
            EXPECT_LT(convex_overlap(piece.outline, pieces[j].outline), 1.0)
                << piece.panel->name << " and " << pieces[j].panel->name;
        }
        for (const Space& space : worktop ? under_worktops : appliance_spaces) {
            if (!heights_meet(piece.bottom, piece.top, space.bottom, space.top)) continue;
            EXPECT_LT(convex_overlap(piece.outline, space.outline), 1.0) << piece.panel->name << " in " << space.name;
        }
    }
    if (!testing::Test::HasFailure()) return;
    for (const Piece& piece : pieces) {
        std::cerr << piece.panel->name << " y " << piece.bottom << ".." << piece.top << ":";
        for (const PlanPoint& q : piece.outline) std::cerr << " (" << q.x << ", " << q.z << ")";
        std::cerr << "\n";
    }
    for (const Cabinet& c : p.cabinets) {
        const Box b = cabinet_box(c);
        std::cerr << c.name << " h" << c.height << " x " << b.xmin << ".." << b.xmax << " z " << b.zmin << ".." << b.zmax
                  << "\n";
    }
    for (const Appliance& a : p.appliances) {
        const Box b = appliance_box(a, false);
        std::cerr << a.name << " at (" << a.position.x << ", " << a.position.y << ", " << a.position.z << ") turned "
                  << a.rotation_y_deg << ": x " << b.xmin << ".." << b.xmax << " z " << b.zmin << ".." << b.zmax << "\n";
    }
}

// A low appliance put down by hand in the room in line with a base unit, a
// little along from it or turned, wherever that falls: against a tall fridge,
// over a gap, half over the unit. The worktops and finishing parts follow it.
void put_down_by_hand(Project& p, Random& r) {
    std::vector<const Cabinet*> bases;
    for (const Cabinet& c : p.cabinets) {
        if (c.height <= 1200) bases.push_back(&c);
    }
    if (bases.empty()) return;
    std::uint32_t id = 1;
    for (const Appliance& a : p.appliances) id = std::max(id, a.id + 1);
    Appliance a = default_appliance(id, r.coin() ? ApplianceKind::Other : ApplianceKind::Dishwasher);
    for (int attempt = 0; attempt < 10; ++attempt) {
        const Cabinet& c = *bases[static_cast<std::size_t>(r.integer(0, static_cast<int>(bases.size()) - 1))];
        const PlanFrame frame = PlanFrame::of(c.placement.position.x, c.placement.position.z, c.placement.rotation_y_deg);
        const bool turned = r.coin(0.3);
        const double along = r.coin() ? -a.width - r.real(0, 400) : c.width + r.real(0, 400);
        // Turned a quarter, it stands on the same spot with its back to the unit's side.
        const PlanPoint at = frame.to_plan(along, turned ? a.width : 0);
        a.position = {at.x, 0, at.z};
        a.rotation_y_deg = c.placement.rotation_y_deg + (turned ? 90 : 0);
        if (footprint_outside_room(*p.room, a.width, a.depth, a.position.x, a.position.z, a.rotation_y_deg)) continue;
        p.appliances.push_back(a);
        refresh_after_appliance(p, id);
        return;
    }
}

TEST(WorktopProperties, RandomKitchensGiveSoundPieces) {
    const auto start = std::chrono::steady_clock::now();
    const MaterialLibrary library = kitchen_library();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vq_worktops_property_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    constexpr int kitchens = 300;
    constexpr JonctionPlan joints[] = {JonctionPlan::JointDroit, JonctionPlan::AssemblageFraise, JonctionPlan::Onglet};
    static constexpr ApplianceKind later[] = {ApplianceKind::Fridge,         ApplianceKind::Freezer,
                                              ApplianceKind::Dishwasher,     ApplianceKind::WashingMachine,
                                              ApplianceKind::Dryer,          ApplianceKind::Range,
                                              ApplianceKind::Other};
    std::size_t mitred = 0;
    std::size_t corners_taken = 0;
    std::size_t placed_later = 0;
    std::size_t finishing_parts = 0;
    for (int n = 0; n < kitchens; ++n) {
        Random r{std::mt19937(static_cast<std::uint32_t>(9000 + n))};
        const Shape shape{1 + n % 3, n % 4 >= 2, joints[(n / 3) % 3]};
        Kitchen k = random_kitchen(r, shape);
        Project& p = k.project;
        p.name = "Cuisine " + std::to_string(n);
        p.library = library;
        generate_worktops(p, board, 20, 0);
        SCOPED_TRACE(testing::Message() << "kitchen " << n << " (seed " << 9000 + n << ")");

        const std::vector<Piece> pieces = generated_pieces(p);
        for (const Piece& piece : pieces) {
            EXPECT_GT(piece.panel->length, 0.5) << piece.panel->name;
            EXPECT_GT(piece.panel->width, 0.5) << piece.panel->name;
            if (std::holds_alternative<PanelShape::Polygon>(piece.panel->shape.value)) ++mitred;
        }
        expect_pieces_clear(p);
        for (const Cabinet& c : p.cabinets) {
            if (c.height > 1200) {
                corners_taken += c.name.starts_with("Colonne");
                continue;
            }
            const Box b = cabinet_box(c);
            for (int a = 0; a <= 4; ++a) {
                for (int w = 0; w <= 4; ++w) {
                    const PlanPoint probe{b.xmin + 1 + (b.xmax - b.xmin - 2) * a / 4,
                                          b.zmin + 1 + (b.zmax - b.zmin - 2) * w / 4};
                    EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(),
                                            [&](const Piece& piece) { return point_in_convex(piece.outline, probe); }))
                        << c.name << " uncovered at (" << probe.x << ", " << probe.z << ")";
                }
            }
        }
        if (testing::Test::HasFailure()) return;

        // Saved as the writer saves it, without waiting for the disk at each kitchen.
        const CoreResult<std::string> file_text = project_file_text(p);
        ASSERT_TRUE(file_text.has_value());
        const std::string saved = *file_text;
        const std::filesystem::path path = folder / ("kitchen" + std::to_string(n) + ".quorde");
        std::ofstream(path, std::ios::binary) << saved;
        CoreResult<Project> reopened = parse_project_file(path);
        ASSERT_TRUE(reopened.has_value());
        EXPECT_EQ(first_difference(*project_file_text(*reopened), saved), "");
        generate_worktops(*reopened, board, reopened->plan_travail.debord_avant, reopened->plan_travail.debord_cotes);
        EXPECT_EQ(first_difference(*project_file_text(*reopened), saved), "");

        // The finishing parts on, then appliances after the worktops: placed by
        // the assistant, and a low one put down by hand.
        p.finitions.actif = true;
        regenerate_finitions(p);
        const std::size_t before = p.appliances.size();
        for (int a = r.integer(1, 2); a > 0; --a) (void)add_appliance_of_kind(p, later[r.integer(0, 6)], std::nullopt);
        placed_later += p.appliances.size() - before;
        put_down_by_hand(p, r);
        for (const SimplePanel& panel : p.panels) finishing_parts += panel.finition.has_value();
        SCOPED_TRACE("with the finishing parts and the appliances placed after the worktops");
        expect_pieces_clear(p);
        if (testing::Test::HasFailure()) return;
    }
    std::filesystem::remove_all(folder);
    // The random kitchens reach the cases that matter.
    EXPECT_GT(mitred, 30u);
    EXPECT_GT(corners_taken, 20u);
    EXPECT_GT(placed_later, 100u);
    EXPECT_GT(finishing_parts, 1000u);
    RecordProperty("mitred_pieces", std::to_string(mitred));
    RecordProperty("corner_columns", std::to_string(corners_taken));
    RecordProperty("appliances_placed_after_the_worktops", std::to_string(placed_later));
    RecordProperty("finishing_parts", std::to_string(finishing_parts));
    RecordProperty("seconds", std::to_string(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()));
}

}  // namespace worktops_property_test
}  // namespace vq
