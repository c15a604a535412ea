/*
 * Adds, deletes, edits and reshapes the project's free panels from JSON arguments sent to the
 * assistant's tools. Small readers turn each argument into a value or a French refusal text, which
 * the tool hands back through ToolResult::fail. Adding, updating and reshaping all work on a
 * SimplePanel held apart from the project, build it with build_structure and refuse it if a
 * finding blocks; only then is it stored and passed to commit_panel. A refusal on any of these
 * paths therefore leaves the stored panels as they were. Deletion has nothing to build: it erases
 * the panel in place and ends with commit_removal.
 */
#include "app/tools/panel_tools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/state/app.h"
#include "app/tools/argument_readers.h"
#include "app/tools/cabinet_commit.h"
#include "app/tools/tool_helpers.h"
#include "bilan/finding_lines.h"
#include "construction/free_part_helpers.h"
#include "construction/panel.h"
#include "construction/part_making.h"
#include "finishing/finition_parts.h"
#include "finishing/free_panel_shape.h"
#include "finishing/free_panel_sides.h"
#include "finishing/panel_parts.h"
#include "format/language.h"
#include "format/plain_digits.h"
#include "format/unicode.h"
#include "i18n/json_errors.h"
#include "i18n/parameter_kind.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/material_names.h"
#include "materials/name_resolution.h"
#include "model/free_panel_json.h"
#include "model/item_ids.h"
#include "model/panel_shape_json.h"
#include "model/record_lists.h"
#include "project/panel_shape_kinds.h"
#include "templates/new_cabinet.h"

namespace vq::mcp {

namespace panel_tools_detail {

// Counted in decoded UTF-8 characters by first_characters, not in bytes, so an accented name may
// take more than 80 bytes.
constexpr std::size_t max_name_characters = 80;

struct OrientationWord {
    std::string_view word;
    Orientation orientation;
};
// The words are compared exactly, case included: "front_y" is found, "Front_Y" is not and leads to
// a refusal in the tools.
constexpr std::array<OrientationWord, 4> orientation_words = {{
    {"horizontal_x", Orientation::HorizontalX},
    {"horizontal_z", Orientation::HorizontalZ},
    {"front_y", Orientation::FrontY},
    {"side_y", Orientation::SideY},
}};

// An explicit null counts as absent, so a caller may send "thickness": null and get the same
// result as leaving it out. The pointer refers into arguments and lasts no longer than they do.
const nlohmann::json* present(const nlohmann::json& arguments, std::string_view key) {
    if (!arguments.is_object()) return nullptr;
    const auto found = arguments.find(key);
    return found == arguments.end() || found->is_null() ? nullptr : &*found;
}

std::string not_a_number(std::string_view key) { return fill_placeholders("« {} » doit être un nombre.", {key}); }

// A number argument: none when absent or null; a finite number; else the
// must-be-a-number text.
std::expected<std::optional<double>, std::string> optional_number(const nlohmann::json& arguments,
                                                                  std::string_view key) {
    const nlohmann::json* value = present(arguments, key);
    if (value == nullptr) return std::nullopt;
    // A number sent as text, such as "600", is refused rather than converted. The finite check
    // keeps infinities and NaN out of the range tests and positions that use the result.
    if (!value->is_number() || !std::isfinite(value->get<double>())) return std::unexpected(not_a_number(key));
    return value->get<double>();
}

// Steps over whole characters so that the cut never falls inside a multi-byte sequence. With count
// 2, "été" gives 2 bytes for "é" and 1 for "t", so the first 3 bytes are kept. A text shorter than
// count comes back whole.
std::string first_characters(std::string_view text, std::size_t count) {
    std::size_t bytes = 0;
    for (std::size_t n = 0; n < count && bytes < text.size(); ++n) bytes += decode_utf8(text.substr(bytes)).size;
    return std::string(text.substr(0, bytes));
}

std::optional<Orientation> orientation_of(std::string_view word) {
    for (const OrientationWord& entry : orientation_words) {
        if (entry.word == word) return entry.orientation;
    }
    return std::nullopt;
}

// The pointer leads into project.panels, so adding or erasing a panel makes it stale. The edit
// tools look the panel up again by id when they store their result.
SimplePanel* find_panel(Project& project, std::uint32_t id) {
    const auto found = std::find_if(project.panels.begin(), project.panels.end(),
                                    [&](const SimplePanel& panel) { return panel.id == id; });
    return found == project.panels.end() ? nullptr : &*found;
}

std::string reader_failure(std::string_view lead, const JsonError& error) {
    // The translated detail needs a named variable because the placeholder list only holds a view
    // of its characters.
    const std::string detail = translate_json_error(json_error_text(error));
    return fill_placeholders(translate(lead, current_language()), {std::string_view(detail)});
}

// A finding stops a change only when it is an error that is neither handled nor advisory. Anything
// else lets the panel through; add_simple_panel_tool then reports it under "warnings".
bool blocks(const BilanFinding& finding) {
    return finding.level == BilanLevel::Error && !finding.handled && !finding.advisory;
}

// Joins every finding, not just the blocking ones, so a refusal built from it may also quote
// milder messages. Two findings A and B read "A ; B"; an empty list gives an empty text.
std::string joined_messages(const std::vector<BilanFinding>& findings) {
    std::string text;
    for (const BilanFinding& finding : findings) {
        if (!text.empty()) text += " ; ";
        text += finding.message;
    }
    return text;
}

// The panel's change as one undo step of its own, the panel selected.
void commit_panel(App& app, std::uint32_t id) {
    app.history.break_merge();
    commit_edit(app);
    // The selection holds a free panel's id shifted by kFreeItemIdBase: panel 7 is stored as
    // kFreeItemIdBase + 7. The zone, part and multiple selections are emptied so that nothing
    // chosen earlier stays selected beside it.
    app.selection = kFreeItemIdBase + id;
    app.selected_zone.reset();
    app.selected_parts.clear();
    app.multi_selection.clear();
}

// The free panel the `id` argument names.
std::expected<const SimplePanel*, std::string> panel_arg(Project& project, const nlohmann::json& arguments) {
    const auto id = required_u32_arg(arguments, "id");
    if (!id) return std::unexpected(id.error());
    // Handed back as const: the tools copy the panel, change the copy and write it back once every
    // check has passed.
    const SimplePanel* panel = find_panel(project, *id);
    if (panel == nullptr) return std::unexpected(fill_placeholders("Panneau simple {} introuvable.", {std::to_string(*id)}));
    return panel;
}

// Quoted in the refusals of read_corner_arg. A new corner type needs both a branch there and an
// entry here, or the caller is told an incomplete list.
constexpr std::string_view corner_formats =
    "{\"type\":\"square\"}, {\"type\":\"chamfer\",\"a\":…,\"b\":…} (ou \"angle_deg\"), {\"type\":\"radius\",\"r\":…}, "
    "{\"type\":\"inset\",\"a\":…,\"b\":…}";
constexpr std::string_view cutout_formats =
    "{\"type\":\"rect\",\"u\":…,\"v\":…,\"du\":…,\"dv\":…}, {\"type\":\"circle\",\"u\":…,\"v\":…,\"d\":…}";

// A missing member and one of the wrong type give the same empty result, so "a": "20" is answered
// as though "a" had not been sent.
std::optional<double> number_member(const nlohmann::json& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

// Reads a corner in two passes: the typed form, told by a text "type", then the form understood by
// corner_treatment_from_value. A text "type" settles the matter, so an unknown one is refused here
// and never reaches the second reader.
std::expected<CornerTreatment, std::string> read_corner_arg(const nlohmann::json& value) {
    using C = CornerTreatment;
    // An empty object is a short way to ask for a plain square corner, handy when only some of the
    // four corners are worked.
    if (value.is_object() && value.empty()) return C{C::Square{}};
    if (value.is_object()) {
        if (const auto type = value.find("type"); type != value.end() && type->is_string()) {
            const std::string& kind = type->get_ref<const std::string&>();
            if (kind == "square") return C{C::Square{}};
            if (kind == "chamfer") {
                const auto a = number_member(value, "a");
                if (!a) return std::unexpected("Pan coupé : « a » attendu.");
                // "b" wins when both "b" and "angle_deg" are given; the angle is then not even
                // looked at.
                if (const auto b = number_member(value, "b")) return C{C::Chamfer{*a, *b}};
                const auto angle = number_member(value, "angle_deg");
                // Both ends are excluded: at 0 the tangent is zero and the division below would
                // have no finite result, and at 90 the second leg would shrink to nothing.
                if (angle && *angle > 0 && *angle < 90) {
                    // The second leg is a divided by the tangent of the angle, converted from
                    // degrees to radians. With a = 50, an angle of 45 gives b = 50 and an angle of
                    // 30 gives b of about 86.6.
                    return C{C::Chamfer{*a, *a / std::tan(*angle * 3.14159265358979323846 / 180)}};
                }
                return std::unexpected("Pan coupé : « b » ou « angle_deg » (entre 0 et 90) attendu.");
            }
            if (kind == "radius") {
                const auto r = number_member(value, "r");
                if (!r) return std::unexpected("Coin arrondi : « r » attendu.");
                return C{C::Radius{*r}};
            }
            if (kind == "inset") {
                const auto a = number_member(value, "a");
                if (!a) return std::unexpected("Angle rentrant : « a » attendu.");
                const auto b = number_member(value, "b");
                if (!b) return std::unexpected("Angle rentrant : « b » attendu.");
                return C{C::Inset{*a, *b}};
            }
            return std::unexpected(fill_placeholders("Coin « {} » inconnu. Formats acceptés : {}.", {kind, corner_formats}));
        }
    }
    // The reader gets a copy of its own, which leaves value intact for the refusal text that
    // quotes it.
    JsonResult<CornerTreatment> read = corner_treatment_from_value(nlohmann::json(value));
    if (read) return *read;
    return std::unexpected(
        fill_placeholders("Coin {} : format inconnu. Formats acceptés : {}.", {value.dump(), corner_formats}));
}

std::expected<EdgeNotch, std::string> read_notch_arg(const nlohmann::json& value, double length, double width) {
    static const nlohmann::json no_members = nlohmann::json::object();
    const nlohmann::json& object = value.is_object() ? value : no_members;
    const auto edge_value = object.find("edge");
    const std::string edge_text =
        edge_value != object.end() && edge_value->is_string() ? edge_value->get<std::string>() : std::string();
    // The panel's length and width go along with the word, so the caller must pass the sizes of
    // the very panel being notched.
    const std::optional<PanelEdge> edge = parse_panel_side(edge_text, length, width);
    if (!edge) {
        return std::unexpected(fill_placeholders(
            "Bord « {} » inconnu : long_front, long_back, short_left, short_right (ou left, top, right, bottom).",
            {edge_text}));
    }
    const auto at = number_member(object, "at");
    if (!at) return std::unexpected("Encoche : « at » attendu.");
    const auto notch_width = number_member(object, "width");
    if (!notch_width) return std::unexpected("Encoche : « width » attendu.");
    const auto depth = number_member(object, "depth");
    if (!depth) return std::unexpected("Encoche : « depth » attendu.");
    return EdgeNotch{*edge, *at, *notch_width, *depth};
}

std::expected<Cutout, std::string> read_cutout_arg(const nlohmann::json& value) {
    // Either "type" or "du" marks the typed form. Anything else goes to cutout_from_value at the
    // end.
    if (value.is_object() && (value.contains("type") || value.contains("du"))) {
        const auto type = value.find("type");
        const bool typed = type != value.end() && type->is_string();
        // Without a text "type" the cutout is taken as a rectangle:
        // {"u":100,"v":50,"du":200,"dv":80} becomes Rect{100, 50, 200, 80}.
        const std::string kind = typed ? type->get<std::string>() : std::string("rect");
        // Reads one required member, or gives a refusal naming it. Members are asked for one at a
        // time, so the caller hears about the first one missing, in reading order.
        auto need = [&](std::string_view key) -> std::expected<double, std::string> {
            if (const auto n = number_member(value, key)) return *n;
            return std::unexpected(fill_placeholders("Découpe : « {} » attendu.", {key}));
        };
        if (kind == "circle") {
            const auto u = need("u");
            if (!u) return std::unexpected(u.error());
            const auto v = need("v");
            if (!v) return std::unexpected(v.error());
            const auto d = need("d");
            if (!d) return std::unexpected(d.error());
            return Cutout{Cutout::Circle{*u, *v, *d}};
        }
        if (kind == "rect") {
            std::array<double, 4> values{};
            // The order of the keys must match the order of the Rect fields, since the values are
            // passed on by index.
            const std::array<std::string_view, 4> keys = {"u", "v", "du", "dv"};
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const auto n = need(keys[i]);
                if (!n) return std::unexpected(n.error());
                values[i] = *n;
            }
            return Cutout{Cutout::Rect{values[0], values[1], values[2], values[3]}};
        }
        return std::unexpected(fill_placeholders("Découpe « {} » inconnue. Formats acceptés : {}.", {kind, cutout_formats}));
    }
    JsonResult<Cutout> read = cutout_from_value(nlohmann::json(value));
    if (read) return *read;
    return std::unexpected(
        fill_placeholders("Découpe {} : format inconnu. Formats acceptés : {}.", {value.dump(), cutout_formats}));
}

// The edge-band side named by an `edges` member, on a panel L long and W wide.
std::optional<PanelEdge> edge_member_side(std::string_view key, double length, double width) {
    // These four words name a side directly whatever the panel's proportions; only the other words
    // are resolved with its length and width.
    if (key == "top") return PanelEdge::Haut;
    if (key == "bottom") return PanelEdge::Bas;
    if (key == "left") return PanelEdge::Gauche;
    if (key == "right") return PanelEdge::Droite;
    return parse_panel_side(key, length, width);
}

// The refusal to edit or delete by hand a finishing part that the generation keeps in step
// with the cabinets: the next refresh would put it back as it was.
std::string generated_finish_refusal(const SimplePanel& panel) {
    return translate_and_fill(
        "« {} » est une finition générée qui suit les meubles : elle n'est pas modifiable à la main. Réglez-la "
        "avec generate_finishes (hauteur, matériau, débord…) ou retirez les finitions (remove: true), puis "
        "posez un panneau simple à la place.",
        {panel.name});
}

}  // namespace panel_tools_detail

// Checks the arguments one after another and returns at the first refusal. The project gains the
// panel only at push_back, after the trial build, so no refusal has anything to undo.
ToolResult add_simple_panel_tool(App& app, nlohmann::json& arguments) {
    using namespace panel_tools_detail;
    Project& project = app.project;
    double sizes[2] = {0, 0};
    constexpr std::array<std::string_view, 2> size_keys = {"length", "width"};
    for (std::size_t i = 0; i < size_keys.size(); ++i) {
        const auto size = optional_number(arguments, size_keys[i]);
        if (!size) return ToolResult::fail(size.error());
        // Unlike the other numbers read here, the two sizes have no default: absent or null is
        // refused.
        if (!*size) return ToolResult::fail(fill_placeholders("« {} » est obligatoire.", {size_keys[i]}));
        sizes[i] = **size;
    }
    const double length = sizes[0];
    const double width = sizes[1];
    // Both limits are included: 10 and 6000 pass, 9.9 does not.
    if (length < 10 || length > 6000 || width < 10 || width > 6000) return ToolResult::fail("Dimensions : 10 à 6000 mm.");

    std::string material;
    if (const nlohmann::json* given = present(arguments, "material"); given && given->is_string()) {
        material = given->get<std::string>();
    } else {
        // The default material is the body material of a cabinet created just for this lookup and
        // then dropped. If the library lacks it, the closest library panel takes its place. A
        // material named by the caller gets no such replacement and is refused when not found.
        material = new_cabinet("", 600, 720, 560).materials.body;
        if (!find_panel_material(project.library.panels, material)) {
            if (auto stand_in = closest_library_panel(project.library.panels, material)) material = *stand_in;
        }
    }
    // Also catches a default material for which no replacement turned up, as in an empty library.
    const PanelMaterial* sheet = find_panel_material(project.library.panels, material);
    if (sheet == nullptr) {
        std::string names;
        for (const PanelMaterial& panel : project.library.panels) names += (names.empty() ? "" : ", ") + panel.name;
        return ToolResult::fail(
            fill_placeholders("Matériau « {} » absent de la bibliothèque. Disponibles : {}.", {material, names}));
    }
    const auto thickness_arg = optional_number(arguments, "thickness");
    if (!thickness_arg) return ToolResult::fail(thickness_arg.error());
    // The sheet's own thickness serves as default and goes through the same range test, so a 2 mm
    // sheet is refused unless a thickness is given.
    const double thickness = thickness_arg->value_or(sheet->thickness);
    if (!(thickness >= 3 && thickness <= 100)) return ToolResult::fail("Épaisseur : 3 à 100 mm.");
    Orientation orientation = Orientation::FrontY;
    // An orientation that is not text is passed over and FrontY stays; a text that is not one of
    // the known words is refused.
    if (const nlohmann::json* word = present(arguments, "orientation"); word && word->is_string()) {
        const std::optional<Orientation> read = orientation_of(word->get_ref<const std::string&>());
        if (!read) return ToolResult::fail(fill_placeholders("Orientation « {} » inconnue.", {word->get<std::string>()}));
        orientation = *read;
    }
    // The fallback name covers an absent name or one that is not text. An empty text is kept as it
    // is.
    const nlohmann::json* name_value = present(arguments, "name");
    const std::string name = first_characters(
        name_value && name_value->is_string() ? name_value->get_ref<const std::string&>() : "Panneau",
        max_name_characters);

    const std::uint32_t id = next_item_id(project);
    SimplePanel panel = new_simple_panel(id, name, material, length, width, thickness, orientation);
    const double rightmost = rightmost_extent(project.cabinets, project.panels);
    const std::array<std::string_view, 3> axes = {"x", "y", "z"};
    // By default the panel stands 20 mm to the right of the furthest item, at zero on the other
    // two axes: with an extent of 1800, x becomes 1820. Each axis falls back separately, so giving
    // only z keeps the computed x.
    const std::array<double, 3> defaults = {rightmost + 20, 0, 0};
    std::array<double, 3> position{};
    for (std::size_t i = 0; i < axes.size(); ++i) {
        const auto value = optional_number(arguments, axes[i]);
        if (!value) return ToolResult::fail(value.error());
        position[i] = value->value_or(defaults[i]);
    }
    // Past the positions a project file keeps, the panel would be moved back
    // onto another when the saved file opens. A given position is checked
    // with the arguments; the default one is checked here.
    if (!admits(unit_label(ParameterKind::Position), position[0])) {
        return ToolResult::fail(fill_placeholders("{} : placement impossible.", {name}));
    }
    panel.position = {position[0], position[1], position[2]};
    // Absent or null keeps the structure that new_simple_panel set; the same goes for "shape"
    // below.
    if (const nlohmann::json* structure = present(arguments, "structure")) {
        JsonResult<PanelStructure> read = panel_structure_from_value(nlohmann::json(*structure));
        if (!read) return ToolResult::fail(reader_failure("« structure » invalide : {}", read.error()));
        panel.structure = std::move(*read);
    }
    if (const nlohmann::json* shape = present(arguments, "shape")) {
        JsonResult<PanelShape> read = panel_shape_from_value(nlohmann::json(*shape));
        if (!read) return ToolResult::fail(reader_failure("« shape » invalide : {}", read.error()));
        panel.shape = std::move(*read);
    }
    // Trial build of a panel the project does not hold yet. Its findings decide whether the panel
    // is accepted, and its part count and remaining findings feed the reply.
    const CabinetBuild built = build_structure(panel, project.library);
    if (std::any_of(built.warnings.begin(), built.warnings.end(), blocks)) {
        return ToolResult::fail(fill_placeholders("Panneau impossible :\n{}", {join_findings_text(built.warnings, 2)}));
    }
    // The panel is moved away here, so what follows relies on id and built only.
    project.panels.push_back(std::move(panel));
    commit_panel(app, id);
    return tool_result_json({{"created_panel_id", id},
                             {"pieces", built.parts.size()},
                             {"warnings", join_findings_text(built.warnings, 1)}});
}

ToolResult delete_simple_panel_tool(App& app, nlohmann::json& arguments) {
    const auto id = required_u32_arg(arguments, "id");
    if (!id) return ToolResult::fail(id.error());
    std::vector<SimplePanel>& panels = app.project.panels;
    const auto found = std::find_if(panels.begin(), panels.end(), [&](const SimplePanel& p) { return p.id == *id; });
    if (found == panels.end()) return ToolResult::fail(fill_placeholders("Panneau {} introuvable.", {std::to_string(*id)}));
    // Must come before the erase, since both the test and the refusal text read the panel itself.
    if (follows_the_cabinets(app.project, *found)) {
        return ToolResult::fail(panel_tools_detail::generated_finish_refusal(*found));
    }
    // The iterator is dead from here on, which is why the reply takes the id from the argument.
    panels.erase(found);
    commit_removal(app);
    return tool_result_json({{"deleted_panel_id", *id}});
}

ToolResult update_simple_panel_tool(App& app, nlohmann::json& arguments) {
    using namespace panel_tools_detail;
    Project& project = app.project;
    const auto found = panel_arg(project, arguments);
    if (!found) return ToolResult::fail(found.error());
    const SimplePanel* current = *found;
    const std::uint32_t id = current->id;
    if (follows_the_cabinets(project, *current)) return ToolResult::fail(generated_finish_refusal(*current));
    // Every change below goes to this copy. A refusal halfway, say a valid name followed by an
    // unknown material, leaves the stored panel untouched.
    SimplePanel panel = *current;
    if (const nlohmann::json* name = present(arguments, "name"); name && name->is_string()) {
        panel.name = first_characters(name->get_ref<const std::string&>(), max_name_characters);
    }
    if (const nlohmann::json* material = present(arguments, "material"); material && material->is_string()) {
        const std::string& wanted = material->get_ref<const std::string&>();
        const PanelMaterial* sheet = find_panel_material(project.library.panels, wanted);
        if (sheet == nullptr) {
            return ToolResult::fail(fill_placeholders("Matériau « {} » absent de la bibliothèque.", {wanted}));
        }
        panel.material = wanted;
        // A new material brings its sheet's thickness unless the caller gives one. Moving to a 16
        // mm sheet alone sets 16; the same call with "thickness": 22 ends at 22, written by the
        // loop below.
        const auto thickness = optional_number(arguments, "thickness");
        if (!thickness) return ToolResult::fail(thickness.error());
        if (!*thickness) panel.thickness = sheet->thickness;
    }
    // Ties an argument to the field it changes and to its allowed range, limits included. The
    // pointers lead into the local copy, so they are good only while that copy stays in place.
    struct Bound {
        std::string_view key;
        double* field;
        double lowest;
        double highest;
    };
    const std::array<Bound, 3> bounds = {{{"length", &panel.length, 10, 6000},
                                          {"width", &panel.width, 10, 6000},
                                          {"thickness", &panel.thickness, 3, 100}}};
    for (const Bound& bound : bounds) {
        const auto value = optional_number(arguments, bound.key);
        if (!value) return ToolResult::fail(value.error());
        // An absent size keeps its present value, which is not tested again here.
        if (!*value) continue;
        if (**value < bound.lowest || **value > bound.highest) {
            return ToolResult::fail(fill_placeholders("« {} » : {} à {} mm.", {bound.key, shortest_plain_text(bound.lowest),
                                                                                shortest_plain_text(bound.highest)}));
        }
        *bound.field = **value;
    }
    if (const nlohmann::json* word = present(arguments, "orientation"); word && word->is_string()) {
        const std::optional<Orientation> read = orientation_of(word->get_ref<const std::string&>());
        if (!read) return ToolResult::fail(fill_placeholders("Orientation « {} » inconnue.", {word->get<std::string>()}));
        panel.orientation = *read;
    }
    const std::array<std::string_view, 3> axes = {"x", "y", "z"};
    double* coordinates[3] = {&panel.position.x, &panel.position.y, &panel.position.z};
    for (std::size_t i = 0; i < axes.size(); ++i) {
        const auto value = optional_number(arguments, axes[i]);
        if (!value) return ToolResult::fail(value.error());
        // Each coordinate moves by itself: sending only x = 500 takes a panel from (100, 0, 300)
        // to (500, 0, 300).
        if (*value) *coordinates[i] = **value;
    }
    if (const auto edges = arguments.find("edges"); edges != arguments.end() && edges->is_object()) {
        // "all" is applied before the single sides so that they can override it: with "all" set to
        // one band and "top" to another, the top differs and the other three sides share the
        // first.
        if (const auto all = edges->find("all"); all != edges->end()) {
            const auto band = edge_band_name_arg(project.library.edges, *all);
            if (!band) return ToolResult::fail(band.error());
            panel.edges = edge_bands_all_round(*band);
        }
        // The sides are applied in the order of this list, not in that of the caller's object. If
        // "left" and one of the long or short names lead to the same side, the latter wins because
        // it comes later.
        for (const std::string_view key :
             {"top", "bottom", "left", "right", "long_front", "long_back", "short_left", "short_right"}) {
            const auto member = edges->find(key);
            if (member == edges->end()) continue;
            // The sizes used are the new ones, since length and width were updated earlier in this
            // call.
            const std::optional<PanelEdge> side = edge_member_side(key, panel.length, panel.width);
            const auto band = edge_band_name_arg(project.library.edges, *member);
            if (!band) return ToolResult::fail(band.error());
            if (side) set_edge_band_side(panel.edges, static_cast<int>(*side), *band);
        }
    }
    const CabinetBuild built = build_structure(panel, project.library);
    if (std::any_of(built.warnings.begin(), built.warnings.end(), blocks)) {
        return ToolResult::fail(fill_placeholders("Panneau impossible : {}", {joined_messages(built.warnings)}));
    }
    // Filled in before the panel is moved into the project, as its name and material can no longer
    // be read afterwards.
    nlohmann::json reply = {{"id", panel.id},
                            {"length", panel.length},
                            {"material", panel.material},
                            {"name", panel.name},
                            {"shape", std::string(shape_kind_label(panel.shape))},
                            {"thickness", panel.thickness},
                            {"width", panel.width}};
    *find_panel(project, id) = std::move(panel);
    commit_panel(app, id);
    return tool_result_json(reply);
}

ToolResult set_panel_shape_tool(App& app, nlohmann::json& arguments) {
    using namespace panel_tools_detail;
    Project& project = app.project;
    const auto found = panel_arg(project, arguments);
    if (!found) return ToolResult::fail(found.error());
    const SimplePanel* current = *found;
    const std::uint32_t id = current->id;
    SimplePanel panel = *current;
    // Only the JSON value true counts; 1 or "true" does not. When it is set, any corners, notches
    // or cutouts in the same call are ignored.
    if (const nlohmann::json* rectangle = present(arguments, "rectangle"); rectangle && *rectangle == true) {
        panel.shape = PanelShape{PanelShape::Rect{}};
    } else {
        // Starts from the present shape, so a list left out keeps what the panel has: sending only
        // "notches" leaves its corners and cutouts alone.
        ShapeSpec composite = shape_to_composite(panel.shape);
        if (const auto corners = arguments.find("corners"); corners != arguments.end() && corners->is_array()) {
            // Corners are matched by position, so all four must be sent even to change one; a
            // shorter list could not tell which corner is meant.
            if (corners->size() != 4) {
                return ToolResult::fail("« corners » : 4 coins (bas gauche, haut gauche, haut droit, bas droit).");
            }
            for (std::size_t i = 0; i < 4; ++i) {
                auto corner = read_corner_arg((*corners)[i]);
                if (!corner) return ToolResult::fail(corner.error());
                composite.corners[i] = *corner;
            }
        }
        if (const auto notches = arguments.find("notches"); notches != arguments.end() && notches->is_array()) {
            // A given list replaces the old one instead of adding to it, and an empty list removes
            // every notch. Cutouts follow the same rule.
            composite.notches.clear();
            for (const nlohmann::json& value : *notches) {
                auto notch = read_notch_arg(value, panel.length, panel.width);
                if (!notch) return ToolResult::fail(notch.error());
                composite.notches.push_back(*notch);
            }
        }
        if (const auto cutouts = arguments.find("cutouts"); cutouts != arguments.end() && cutouts->is_array()) {
            composite.cutouts.clear();
            for (const nlohmann::json& value : *cutouts) {
                auto cutout = read_cutout_arg(value);
                if (!cutout) return ToolResult::fail(cutout.error());
                composite.cutouts.push_back(*cutout);
            }
        }
        // The outline has to be valid first, because the cutouts are then checked against its
        // points and the panel's thickness.
        auto outline = validate_shape_spec(composite, panel.length, panel.width);
        if (!outline) return ToolResult::fail(outline.error());
        if (auto checked = check_drillings_and_cutouts(composite.cutouts, outline->points, panel.thickness); !checked) {
            return ToolResult::fail(error_message(checked.error()));
        }
        panel.shape = PanelShape{std::move(composite)};
    }
    const CabinetBuild built = build_structure(panel, project.library);
    if (std::any_of(built.warnings.begin(), built.warnings.end(), blocks)) {
        return ToolResult::fail(fill_placeholders("Forme impossible : {}", {joined_messages(built.warnings)}));
    }
    // A build can give no part without any blocking finding; this must be ruled out before front()
    // is called on the list.
    if (built.parts.empty()) return ToolResult::fail(fill_placeholders("Forme impossible : {}", {joined_messages(built.warnings)}));
    const BuiltPart& part = built.parts.front();
    const std::vector<Point2> points = part_outline(part);
    nlohmann::json outline;
    // Up to 40 points are listed as [x, y] pairs rounded to a tenth, 123.456 becoming 123.5.
    // Longer outlines are replaced by a short text, while outline_vertices still gives the full
    // count.
    if (points.size() <= 40) {
        // Set to an array explicitly so that an outline without points is sent as [] and not as
        // null.
        outline = nlohmann::json::array();
        for (const Point2& p : points) {
            outline.push_back({std::round(p.x * 10) / 10, std::round(p.y * 10) / 10});
        }
    } else {
        outline = "(contour avec arrondis : voir la fiche d'atelier)";
    }
    // From square millimetres to square metres: a plain 800 by 500 face is 400000, hence 0.4. A
    // result that is not finite is sent as null, since JSON has no number for it.
    const double area = panel_face_area(part) / 1'000'000;
    nlohmann::json reply = {{"cutouts", part.machining.size()},
                            {"face_area_m2", std::isfinite(area) ? nlohmann::json(area) : nlohmann::json(nullptr)},
                            {"id", id},
                            {"outline", std::move(outline)},
                            {"outline_vertices", points.size()}};
    *find_panel(project, id) = std::move(panel);
    commit_panel(app, id);
    return tool_result_json(reply);
}

}  // namespace vq::mcp
