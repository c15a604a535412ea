// The project file's records as the writer writes them: member order, null
// or left out, enumeration forms, number widths and packed data. Written in
// the compact layout so that each expectation fits on a line; the indented
// layout is the same walk (json_out_test, project_writer_test).

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "json/json_out.h"
#include "model/appliance_json.h"
#include "model/cabinet_json.h"
#include "model/decor_json.h"
#include "model/free_panel_json.h"
#include "model/hardware_json.h"
#include "model/market_json.h"
#include "model/material_library_json.h"
#include "model/materials_json.h"
#include "model/nesting_settings_json.h"
#include "model/panel_shape_json.h"
#include "model/plinth_json.h"
#include "model/pricing_json.h"
#include "model/project_info_json.h"
#include "model/project_settings_json.h"
#include "model/room_json.h"
#include "model/suivi_json.h"
#include "model/zone_json.h"

namespace vq {
namespace record_writers_test {

// The free function json::write_value picks the overload for T, so one helper serves whole records
// and their parts alike. A new JsonOut is made on each call, and take() hands over the finished
// text.
template <class T>
std::string compact(const T& value) {
    json::JsonOut out(json::JsonOut::Layout::Compact);
    json::write_value(out, value);
    return out.take();
}

// A JsonOut built without arguments uses the indented layout. The expectations below show two
// spaces per level, a space after the colon and one array element per line.
template <class T>
std::string indented(const T& value) {
    json::JsonOut out;
    json::write_value(out, value);
    return out.take();
}

// The keys of the written object, in written order.
template <class T>
std::vector<std::string> keys(const T& value) {
    // The text is parsed back rather than searched, so commas or braces inside string values
    // cannot be mistaken for structure. Malformed output makes parse throw, which fails the
    // calling test.
    std::vector<std::string> names;
    // ordered_json keeps members in the order of the text. The plain nlohmann::json type sorts
    // keys by name and would hide a change in the written order.
    const auto object = nlohmann::ordered_json::parse(compact(value));
    // Only the top level is listed: keys of nested objects do not appear. The binding must name
    // both halves of the item, although the value is not used.
    for (const auto& [key, member] : object.items()) names.push_back(key);
    return names;
}

using Keys = std::vector<std::string>;

// JSON has no notation for NaN, so the expectations below show it written as null. The key or
// array slot stays in place, which keeps the remaining values at their positions.
const double nan = std::numeric_limits<double>::quiet_NaN();

// ---- Materials library and pricing

EdgeMaterial sample_edge() {
    // Members not set here keep their defaults, which the expected text shows as an empty
    // reference, an empty note and a price_source of Unknown. The same edge is nested in a
    // MarketOrigin further down.
    EdgeMaterial edge;
    edge.name = "ABS blanc 1mm";
    edge.thickness = 1;
    edge.price_per_m = 0.45;
    edge.color = {1, 1, 1};
    edge.kind = EdgeKind::Pvc;
    return edge;
}

// A float must be formatted at its own precision and not widened to double first: 0.737f widened
// is about 0.73699999, while the record must say 0.737. Whole numbers in floating-point members
// keep a decimal, so 8 becomes 8.0.
TEST(RecordWriters, SheetMaterialWritesAll24MembersWithFloatsFromTheirOwnDigits) {
    PanelMaterial panel;
    panel.name = "Verre \"extra-clair\"";
    panel.thickness = 8;
    panel.price_per_m2 = 85.5;
    panel.sheet = {2800, 2070};
    panel.color = {0.737f, 0.878f, 0.902f};
    panel.kind = PanelKind::Glass;
    panel.opacity = 0.3f;
    // The image bytes travel as base64 text. The single byte of "A" is 01000001; it splits into
    // 010000 and, padded with zeros, 010000, giving QQ and two padding signs.
    panel.texture = MaterialTexture{"verre.png", texture_bytes("A"), 600};
    // Two ways of showing absence meet in this project's records. Here color2 and groove_depth are
    // unset and still written as null, whereas other optional members are left out altogether, so
    // each member needs its own expectation. The quotes inside the name must come out escaped.
    EXPECT_EQ(compact(panel),
              R"({"name":"Verre \"extra-clair\"","category":"","thickness":8.0,"grain":false,"price_per_m2":85.5,)"
              R"("sheet":[2800.0,2070.0],"color":[0.737,0.878,0.902],"excluded":false,"kind":"Glass","color2":null,)"
              R"("specular":0.15,"opacity":0.3,"density":650.0,"pattern_scale":1.0,"finish":"Satin","reference":"",)"
              R"("supplier":"","note":"","favorite":false,"moisture_resistant":false,"recut":false,)"
              R"("groove_depth":null,"price_source":"Unknown",)"
              R"("texture":{"name":"verre.png","data":"QQ==","repeat_mm":600.0}})");

    EXPECT_EQ(compact(sample_edge()),
              R"({"name":"ABS blanc 1mm","thickness":1.0,"price_per_m":0.45,"color":[1.0,1.0,1.0],"kind":"Pvc",)"
              R"("reference":"","note":"","price_source":"Unknown"})");
}

TEST(RecordWriters, LibraryLeavesOutItsEmptyMarketMemory) {
    MaterialLibrary library;
    // These ten keys are present even in a default library. The three market members are absent
    // from the list because a default library holds none of them.
    const Keys ten{"panels",    "edges",          "hardware",        "machining",     "pricing",
                   "edge_trim", "recut_oversize", "shelf_clearance", "edge_matching", "handle_settings"};
    EXPECT_EQ(keys(library), ten);

    // A memo or price entry with default contents still counts as present: what matters is that
    // the optional is set, not what it holds. For market_origins one default element is enough to
    // make the list non-empty.
    library.market_memo = MarketMemo{};
    library.market_origins.emplace_back();
    library.price_entry = PriceEntry{};
    Keys thirteen = ten;
    // The market members follow handle_settings, in this order, so the first ten keys keep their
    // places whether or not the memory exists.
    thirteen.insert(thirteen.end(), {"market_memo", "market_origins", "price_entry"});
    EXPECT_EQ(keys(library), thirteen);

    EXPECT_EQ(compact(library.machining), R"({"groove_per_m":0.03,"rebate_per_m":0.03,"calibrage_per_m":0.1})");
    EXPECT_EQ(compact(library.edge_matching), R"({"auto":true,"front":2.0,"inner":0.8,"hidden":0.4})");
}

TEST(RecordWriters, PricingGoesFromRegionToPanelModeWithoutARateDate) {
    // A default PricingSettings has no rate date, and the key is then missing rather than null.
    // panel_mode therefore directly follows region.
    PricingSettings pricing;
    const Keys without{"waste_pct", "margin_pct", "vat_pct",          "currency",           "units",
                       "region",    "panel_mode", "offcut_reuse_pct", "edge_overlength_mm", "edge_roll_m",
                       "labor"};
    EXPECT_EQ(keys(pricing), without);
    pricing.rate_date = "2024-05-02";
    Keys with = without;
    // Counting from zero, region is at 5 and panel_mode at 6, so inserting at position 6 puts
    // rate_date between them. It is not appended at the end as many other optional members are.
    with.insert(with.begin() + 6, "rate_date");
    EXPECT_EQ(keys(pricing), with);
}

TEST(RecordWriters, HandleSettingsWithoutAModelWriteNull) {
    HandleSettings settings;
    // The handle is cleared explicitly so that the test does not depend on what a default
    // HandleSettings contains. An absent handle keeps its key and is written as null.
    settings.handle.reset();
    EXPECT_EQ(compact(settings),
              R"({"handle":null,"door_orientation":"Vertical","edge_distance":35.0,"drawer_position":"Top",)"
              R"("drawer_top":30.0,"column_height":1000.0,"double_above":900.0,"hole_diameter":5.0})");
}

TEST(RecordWriters, MarketRecords) {
    MarketMemo memo;
    // A name and its price become a two-element array, not an object with named members. The list
    // thus keeps its own order and could repeat a name.
    memo.panels = {{"Mélaminé blanc 19 mm", 12.5}};
    // A price that is NaN leaves a null in the second slot, so the pair still has two elements and
    // the name is kept.
    memo.edges = {{"ABS", nan}};
    const std::string text = indented(memo);
    EXPECT_NE(text.find("  \"panels\": [\n    [\n      \"Mélaminé blanc 19 mm\",\n      12.5\n    ]\n  ],\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  \"edges\": [\n    [\n      \"ABS\",\n      null\n    ]\n  ],\n"), std::string::npos);
    EXPECT_EQ(keys(memo),
              (Keys{"region", "currency", "vat_pct", "units", "rate", "panels", "edges", "machining", "hardware"}));

    MarketOrigin origin;
    origin.to = MarketRegion::Usa;
    origin.replaced_by = "White PVC";
    origin.edge = sample_edge();
    origin.index = 2;
    origin.added = true;
    // The largest 64-bit value shows that the count is written as an unsigned integer. Passed
    // through a double it would round up to 18446744073709551616, and through a signed type it
    // would become -1.
    origin.slot_count = std::numeric_limits<std::uint64_t>::max();
    // The expected edge comes from writing sample_edge on its own, so this line checks that a
    // nested record has the same form as a separate one. The empty slots list is written as [] and
    // not left out.
    EXPECT_EQ(compact(origin), R"({"to":"Usa","replaced_by":"White PVC","edge":)" + compact(sample_edge()) +
                                   R"(,"index":2,"added":true,"slots":[],"slot_count":18446744073709551615})");

    PriceEntry entry;
    entry.currency = Currency::Usd;
    entry.rate = 1.1;
    // The prices are given as b, a, B but written as B, a, b: keys go in byte order, where
    // capitals (B is 0x42) come before small letters (a is 0x61). The NaN price keeps its key with
    // a null value.
    entry.prices = {{"b", 1}, {"a", 2}, {"B", nan}};
    EXPECT_EQ(compact(entry), R"({"currency":"Usd","rate":1.1,"prices":{"B":null,"a":2.0,"b":1.0}})");
}

// ---- Project information, quote and labour

TEST(RecordWriters, QuoteTermsAndInformation) {
    // An unset labor_vat_pct is written as null, so the key is present in default terms too.
    // Percentages carry a decimal while validity_days is a plain integer.
    EXPECT_EQ(compact(QuoteTerms{}),
              R"({"number":"","date":"","validity_days":30,"discount_pct":0.0,"deposit_pct":30.0,)"
              R"("labor_vat_pct":null,"lead_time":"","conditions":"","presentation":"flat"})");
    EXPECT_EQ(keys(ProjectInfo{}),
              (Keys{"company", "client_name", "client_address", "notes", "reference", "site_address", "quote"}));
}

TEST(RecordWriters, LabourPostsInDeclarationOrderAndForcedQuantityOnlyWhenSet) {
    LaborSettings labor;
    // The posts are listed out of order on purpose of the check: delivery comes first here but
    // last in the text, after cutting and doors. forced_qty appears for delivery alone, the one
    // post where it holds a value.
    labor.posts = {{LaborPost::delivery, {true, 0, 12.5}},
                   {LaborPost::cutting, {true, 3, std::nullopt}},
                   {LaborPost::doors, {false, 5, std::nullopt}}};
    EXPECT_EQ(compact(labor),
              R"({"workshop_rate":55.0,"site_rate":50.0,"margin_pct":25.0,"delivery_flat":80.0,"delivery_per_km":0.6,)"
              R"("posts":{"cutting":{"enabled":true,"minutes":3.0},"doors":{"enabled":false,"minutes":5.0},)"
              R"("delivery":{"enabled":true,"minutes":0.0,"forced_qty":12.5}}})");
    // Without posts the member stays as an empty object; it is not dropped in the way empty lists
    // such as market_origins are.
    labor.posts.clear();
    EXPECT_NE(compact(labor).find(R"("posts":{})"), std::string::npos);
}

// ---- Cabinet, fittings, interior tree and fronts

TEST(RecordWriters, CabinetMembersAndTheirOmissions) {
    Cabinet cabinet;
    // These keys appear in a default cabinet, including corner, which is null when there is no
    // corner. back_split and back_grain_across are missing because they are false by default and
    // written only when true.
    const Keys always{"id",           "name",          "width",        "height",    "depth",        "plinth_elevation",
                      "front_recess", "priority",      "back",         "materials", "edges",        "separators",
                      "doors",        "drawer_fronts", "root",         "placement", "cut_oversize", "fittings",
                      "roof",         "corner",        "reserve_front"};
    EXPECT_EQ(keys(cabinet), always);
    // Each search below takes in the text around a nested record, so it checks the defaults inside
    // that record and, through the closing brace and comma, that no further member follows them.
    const std::string text = compact(cabinet);
    EXPECT_NE(text.find(R"("corner":null,"reserve_front":false})"), std::string::npos);
    EXPECT_NE(text.find(R"("materials":{"body":"","back":"","faces":"","drawer_inner":"","plinth":""},)"),
              std::string::npos);
    EXPECT_NE(text.find(R"("edges":{"body_front":null,"faces":null,"band_rear_of_top_bottom":false,)"
                        R"("sides_all_round":false},)"),
              std::string::npos);
    EXPECT_NE(text.find(R"("separators":{"fixed_rear_clearance":18.0,"mobile_front_setback":10.0,)"
                        R"("fixed_front_setback":0.0,"mobile_side_play":null},)"),
              std::string::npos);
    EXPECT_NE(text.find(R"("doors":{"overlay_gap":3.0,"inset_gap":3.0,"leaf_gap":3.0},"drawer_fronts":{)"
                        R"("outer_gap":1.5,"between_gap":3.0,"bottom_fixing":"Grooved","bottom_groove_depth":8.0,)"
                        R"("bottom_groove_height":12.0},)"),
              std::string::npos);
    EXPECT_NE(text.find(R"("placement":{"position":{"x":0.0,"y":0.0,"z":0.0},"rotation_y_deg":0.0},)"),
              std::string::npos);

    // Both flags are set so that their relative order shows as well: back_split first, then
    // back_grain_across, both after reserve_front.
    cabinet.back_split = true;
    cabinet.back_grain_across = true;
    // The values are given in the order depth_a, depth_b, mobile_shelves, doors, diagonal. Setting
    // a corner changes its value from null to an object but does not move or add a key.
    cabinet.corner = CornerSpec{500, 600, 2, true, false};
    Keys all = always;
    all.insert(all.end(), {"back_split", "back_grain_across"});
    EXPECT_EQ(keys(cabinet), all);
    EXPECT_NE(compact(cabinet).find(R"("corner":{"depth_a":500.0,"depth_b":600.0,"mobile_shelves":2,"doors":true,)"
                                    R"("diagonal":false},"reserve_front":false,"back_split":true,)"
                                    R"("back_grain_across":true})"),
              std::string::npos);

    // mobile_side_play goes from null to 1.5 in a fixed place, while shelf_load and
    // shelf_stiffener are new keys at the end. They did not appear in the default separators
    // checked above.
    SeparatorStyle separators;
    separators.mobile_side_play = 1.5;
    separators.shelf_load = ShelfLoad::Books;
    separators.shelf_stiffener = true;
    EXPECT_EQ(compact(separators), R"({"fixed_rear_clearance":18.0,"mobile_front_setback":10.0,)"
                                   R"("fixed_front_setback":0.0,"mobile_side_play":1.5,"shelf_load":"Books",)"
                                   R"("shelf_stiffener":true})");
    // An empty body or back is written as an empty string, but shelves has a key only once it has
    // a value.
    MaterialStyle materials;
    materials.shelves = "Chêne";
    EXPECT_EQ(keys(materials), (Keys{"body", "back", "faces", "drawer_inner", "plinth", "shelves"}));
    // The hidden edge is left out while unset, unlike body_front and faces, which are written as
    // null in the default cabinet.
    EdgeStyle edges;
    edges.hidden = "ABS";
    EXPECT_EQ(keys(edges), (Keys{"body_front", "faces", "band_rear_of_top_bottom", "sides_all_round", "hidden"}));
}

TEST(RecordWriters, BackAndRoofVariants) {
    // A variant without data is written as a bare string holding its name. One with data becomes
    // an object with a single key, the name, whose value is the record of its data.
    EXPECT_EQ(compact(BackStyle{BackStyle::None{}}), R"("None")");
    EXPECT_EQ(compact(BackStyle{BackStyle::Applied{}}), R"("Applied")");
    // A default BackStyle is Grooved and not None, so a cabinet whose back was never chosen still
    // writes a full set of groove values.
    EXPECT_EQ(compact(BackStyle{}),
              R"({"Grooved":{"setback":10.0,"groove_play":0.5,"overlap":10.0,"from_material":true}})");
    // The two values are rebate_depth, then play. The indented check at the end of this test
    // writes the same variant and shows that the wrapping object adds one level of indentation.
    EXPECT_EQ(compact(BackStyle{BackStyle::Rebated{8, 1}}), R"({"Rebated":{"rebate_depth":8.0,"play":1.0}})");
    EXPECT_EQ(compact(Roof{}), R"("Flat")");
    EXPECT_EQ(compact(Roof{Roof::Slope{RoofLowSide::Back, 600}}), R"({"Slope":{"low":"Back","low_height":600.0}})");
    EXPECT_EQ(indented(BackStyle{BackStyle::Rebated{8, 1}}),
              "{\n  \"Rebated\": {\n    \"rebate_depth\": 8.0,\n    \"play\": 1.0\n  }\n}");
}

TEST(RecordWriters, FittingStyle) {
    FittingStyle style;
    const Keys always{"system32",          "fastener", "fastener_rule",   "hinge",
                      "shelf_pin",         "runner",   "alignment_dowel", "shelf_pin_row",
                      "hinge_door_pilots", "mounting", "mitre_joint",     "slope_joint"};
    EXPECT_EQ(keys(style), always);
    // The default rule is Fixed with three zeros, so fastener_rule is an object even when no
    // fastener is chosen. shelf_pin_row is an integer and has no decimal.
    EXPECT_EQ(compact(style),
              R"({"system32":null,"fastener":null,"fastener_rule":{"Fixed":{"first":0.0,"last":0.0,"step":0.0}},)"
              R"("hinge":null,"shelf_pin":null,"runner":null,"alignment_dowel":false,"shelf_pin_row":1,)"
              R"("hinge_door_pilots":false,"mounting":{"feet":"Feet","hanging":"Rail","dampers":"Integrated",)"
              R"("anti_tip":true},"mitre_joint":"Biscuits","slope_joint":"Fastener"})");
    // The values are pitch, front_offset, rear_offset, first, diameter and depth. Once set, the
    // record takes the place of the null at the head of the object.
    style.system32 = System32{32, 37, 37, 9.5, 5, 12};
    style.mitre_joint = MitreJoint::Connector;
    // A fitting handle is left out until it is set and then comes last, after slope_joint.
    // HandleSettings differs: there an absent handle is null.
    style.handle = "Bouton";
    const std::string text = compact(style);
    EXPECT_NE(text.find(R"("system32":{"pitch":32.0,"front_offset":37.0,"rear_offset":37.0,"first":9.5,)"
                        R"("diameter":5.0,"depth":12.0},)"),
              std::string::npos);
    EXPECT_NE(text.find(R"("mitre_joint":"Connector","slope_joint":"Fastener","handle":"Bouton"})"), std::string::npos);
}

Zone leaf_zone(std::uint32_t id, std::string label, LeafFront front) {
    // The leaf keeps its defaults apart from the front. Label and front are taken by value and
    // moved, so callers can pass temporaries without an extra copy.
    Leaf leaf;
    leaf.front = std::move(front);
    return Zone{id, std::move(label), leaf};
}

TEST(RecordWriters, InteriorTree) {
    // The tree alternates between two levels: a zone holds either a leaf or a split, and each part
    // of a split holds a size and another zone. Writing the root therefore recurses down to the
    // leaves, with the parts in the order they were added.
    Split split;
    split.axis = SplitAxis::Stacked;
    split.divider_thickness = 19;
    // The first part has a fixed size and the second a weight, so both forms of PartSize are
    // covered in one tree. The default LeafFront of the second leaf is written as the bare string
    // Open.
    split.parts.push_back({PartSize{PartSize::Fixed{600}}, leaf_zone(2, "Bas", LeafFront{Door{}})});
    split.parts.push_back({PartSize{PartSize::Weight{1}}, leaf_zone(3, "Haut", LeafFront{})});
    const Zone root{1, "Meuble", split};
    EXPECT_EQ(compact(root),
              R"({"id":1,"label":"Meuble","content":{"Split":{"axis":"Stacked","parts":[)"
              R"({"size":{"Fixed":600.0},"zone":{"id":2,"label":"Bas","content":{"Leaf":{"mobile_shelves":0,)"
              R"("shelf_depth":null,"front":{"Door":{"double":false,"mount":"Overlay","hinge_side":"Left",)"
              R"("material":null,"hinge":null}},"inner_back":false}}}},)"
              R"({"size":{"Weight":1.0},"zone":{"id":3,"label":"Haut","content":{"Leaf":{"mobile_shelves":0,)"
              R"("shelf_depth":null,"front":"Open","inner_back":false}}}}],"divider_thickness":19.0}}})");

    Split empty;
    // The sliding member follows divider_thickness only when it is set; the split in the tree
    // above has none. An empty parts list is still written as [].
    empty.sliding = Sliding{};
    EXPECT_EQ(compact(empty), R"({"axis":"SideBySide","parts":[],"divider_thickness":0.0,)"
                              R"("sliding":{"panels":2,"overlap":0.0,"material":null,"track":null}})");
    // NaN inside a variant replaces just the number: the object and its Fixed key remain, so the
    // kind of size is not lost.
    EXPECT_EQ(compact(PartSize{PartSize::Fixed{nan}}), R"({"Fixed":null})");

    Leaf leaf;
    leaf.shelf_depth = 300;
    // The rail is left out of a leaf when absent, as the tree above shows. Once there is a rail,
    // its own unset height is written as null, so both forms of absence occur in one nested
    // member.
    leaf.rail = HangingRail{std::nullopt, true};
    // A front of drawers with no drawer in it is written as an empty Drawers list. It stays
    // distinct from an open front, which is the string Open.
    leaf.front.value = std::vector<Drawer>{};
    EXPECT_EQ(compact(leaf), R"({"mobile_shelves":0,"shelf_depth":300.0,"front":{"Drawers":[]},"inner_back":false,)"
                             R"("rail":{"height":null,"double":true}})");
}

TEST(RecordWriters, Fronts) {
    // With no value set, front_height is null and the system is Prefab with zero sizes.
    // slide_system, box_height, slide_length and handle are not written.
    Drawer automatic;
    EXPECT_EQ(
        compact(automatic),
        R"({"front_height":null,"system":{"Prefab":{"nominal_length":0.0,"side_height":0.0,"back_height":0.0}}})");
    Drawer set;
    set.front_height = 140;
    // The order is thickness, bottom_thickness, side_height, depth_clearance. Switching from
    // Prefab to Built changes both the key and the set of members under it.
    set.system.value = DrawerSystem::Built{15, 8, 120, 10};
    set.slide_system = "Coulisse à billes";
    set.box_height = 100;
    set.slide_length = 450;
    set.handle = "Bouton";
    EXPECT_EQ(compact(set),
              R"({"front_height":140.0,"system":{"Built":{"thickness":15.0,"bottom_thickness":8.0,)"
              R"("side_height":120.0,"depth_clearance":10.0}},"slide_system":"Coulisse à billes","box_height":100.0,)"
              R"("slide_length":450.0,"handle":"Bouton"})");
    // A door writes its unset hinge as null but has a handle key only when a handle is set; the
    // door in the interior tree above ends with hinge.
    Door door{true, DoorMount::Inset, HingeSide::Right, "Chêne", std::nullopt, "Barre"};
    EXPECT_EQ(compact(door), R"({"double":true,"mount":"Inset","hinge_side":"Right","material":"Chêne","hinge":null,)"
                             R"("handle":"Barre"})");
    // The Sliding record used here as a front is the same type a Split can hold, and its members
    // are written alike in both places.
    EXPECT_EQ(compact(LeafFront{Sliding{3, 20, std::nullopt, "Kit"}}),
              R"({"Sliding":{"panels":3,"overlap":20.0,"material":null,"track":"Kit"}})");
}

// ---- Room, appliances and decor

TEST(RecordWriters, RectangularRoomHasNoOutlineMembers) {
    Room room;
    // A position without a colour must stay in the list as null. Dropping it would shift the third
    // colour to the second wall.
    room.wall_colors = {Rgb{1, 0, 0}, std::nullopt, Rgb{0, 0.5f, 1}};
    EXPECT_EQ(keys(room), (Keys{"width", "depth", "height", "wall_color", "floor", "floor_color", "ceiling_color",
                                "show_ceiling", "wall_thickness", "openings", "wall_colors", "obstacles"}));
    // The closing brace right after the obstacles list proves that neither outline nor roof_slopes
    // was written for the rectangular room.
    EXPECT_NE(compact(room).find(R"("openings":[],"wall_colors":[[1.0,0.0,0.0],null,[0.0,0.5,1.0]],"obstacles":[]})"),
              std::string::npos);
    // Points are written as pairs of numbers. The outline and then the slopes come after
    // obstacles, and each of them appears once its list is non-empty.
    room.outline = {{0, 0}, {3000, 0}, {0, 2000}};
    // The wall is given as number 1 and written as East. The missing ridge is left out, not
    // written as null.
    room.roof_slopes.push_back(RoofSlope{1, 1000, 45, std::nullopt});
    const std::string text = compact(room);
    EXPECT_NE(text.find(R"("outline":[[0.0,0.0],[3000.0,0.0],[0.0,2000.0]],"roof_slopes":[)"
                        R"({"wall":"East","knee":1000.0,"angle_deg":45.0}]})"),
              std::string::npos)
        << text;
}

TEST(RecordWriters, WallReferencesAndWallDetails) {
    Opening opening;
    // Wall 2 is written by name, as South. Together with 1 for East and 3 for West in this test
    // and the one before, this fixes how indices map to names.
    opening.wall = 2;
    opening.color = {0.8f, 0.8f, 0.8f};
    EXPECT_EQ(compact(opening), R"({"kind":"Door","wall":"South","offset":0.0,"width":0.0,"height":0.0,"sill":0.0,)"
                                R"("color":[0.8,0.8,0.8],"hinge_right":false,"swing_in":true})");
    Obstacle obstacle;
    // An index beyond the named walls is written as a number, so the same member can hold a string
    // or an integer. A reader of the record has to accept both.
    obstacle.wall = 5;
    EXPECT_NE(compact(obstacle).find(R"("wall":5,)"), std::string::npos);
    // 65535 is the largest unsigned 16-bit value. It must come out unchanged and not as -1.
    obstacle.wall = 65535;
    EXPECT_NE(compact(obstacle).find(R"("wall":65535,)"), std::string::npos);

    WallSpec wall;
    EXPECT_EQ(compact(wall), R"({"material":"Paint"})");
    // Negative zero compares equal to zero, so a bulge of -0.0 counts as no bulge and is left out.
    // A check on the sign bit or on the text would have written it.
    wall.bulge = -0.0;
    EXPECT_EQ(compact(wall), R"({"material":"Paint"})");
    // NaN does not compare equal to zero, so this bulge is written, as null. For height_start too,
    // a null means that a value was set but is not a number, while an unset height has no key.
    wall.bulge = nan;
    wall.height_start = nan;
    wall.thickness = 200;
    EXPECT_EQ(compact(wall), R"({"height_start":null,"thickness":200.0,"material":"Paint","bulge":null})");
    EXPECT_EQ(compact(CeilingZone{0, 0, 600, 600, 2200}),
              R"({"x0":0.0,"z0":0.0,"x1":600.0,"z1":600.0,"height":2200.0})");
    // The fourth value is the ridge, which now appears as the last member, in contrast to the
    // slope without one in the room above.
    EXPECT_EQ(compact(RoofSlope{3, 900, 35, 2400}), R"({"wall":"West","knee":900.0,"angle_deg":35.0,"ridge":2400.0})");
}

TEST(RecordWriters, Appliance) {
    Appliance hob;
    hob.id = 4;
    hob.kind = ApplianceKind::Hob;
    hob.name = "Plaque";
    hob.color = {0.1f, 0.1f, 0.1f};
    EXPECT_EQ(compact(hob), R"({"id":4,"kind":"Hob","name":"Plaque","width":0.0,"depth":0.0,"height":0.0,)"
                            R"("position":{"x":0.0,"y":0.0,"z":0.0},"rotation_y_deg":0.0,)"
                            R"("clearance":{"top":0.0,"back":0.0,"left":0.0,"right":0.0,"front":0.0},"cutout":null,)"
                            R"("color":[0.1,0.1,0.1],"flush":false,"supplied":false,"price":0.0,"purchase_price":0.0,)"
                            R"("integration":"Encastrable"})");
    // The cutout pair is written as an array of two numbers in the place where null stood before.
    // In the indented layout each number takes its own line.
    hob.cutout = std::pair{560.0, 490.0};
    EXPECT_NE(indented(hob).find("  \"cutout\": [\n    560.0,\n    490.0\n  ],\n"), std::string::npos);
}

TEST(RecordWriters, DecorMeshesArePackedAsBase64) {
    // The model holds its mesh through a shared pointer, yet the mesh is written in full inside
    // the model and not as a reference.
    auto mesh = std::make_shared<DecorMesh>();
    // Each coordinate is packed as a 4-byte little-endian float: 1.0 is 0x3F800000, stored as 00
    // 00 80 3F. One point takes 12 bytes, which is exactly 16 base64 characters, so there is no
    // padding.
    mesh->positions = {{1, 0, 0}};
    mesh->normals = {{0, 0, 0}};
    // The indices are packed as 4-byte little-endian integers, so 0, 1, 2 also take 12 bytes and
    // 16 characters. Changing the width or byte order would change this text.
    mesh->parts.push_back(DecorPart{"Pied", {0.5f, 0.25f, 0}, DecorSurface::Metal, {0, 1, 2}});
    // A part without indices stays in the list, with an empty string for its packed data.
    mesh->parts.push_back(DecorPart{"Vide", {}, DecorSurface::Matte, {}});
    DecorModel model{7, "Table", "table.obj", mesh};
    EXPECT_EQ(
        compact(model),
        R"({"id":7,"name":"Table","source":"table.obj","mesh":{"positions":"AACAPwAAAAAAAAAA",)"
        R"("normals":"AAAAAAAAAAAAAAAA","parts":[{"name":"Pied","color":[0.5,0.25,0.0],"surface":"Metal",)"
        R"("indices":"AAAAAAEAAAACAAAA"},{"name":"Vide","color":[0.0,0.0,0.0],"surface":"Matte","indices":""}]}})");

    // The second value refers to a model by its id, here the 7 of the model above. The object
    // writes that number and not the mesh.
    DecorObject object{3, 7, "Table du salon", {100, 0, 250}, 90, 1.5, true};
    EXPECT_EQ(compact(object), R"({"id":3,"model":7,"name":"Table du salon","position":{"x":100.0,"y":0.0,"z":250.0},)"
                               R"("rotation_y_deg":90.0,"scale":1.5,"hidden":true})");
}

// ---- Plinths and free panels

TEST(RecordWriters, Plinths) {
    // The segment's last value is an empty list, so limites does not appear in the text. The
    // signature is at the 64-bit maximum and must be written digit for digit, as slot_count is in
    // MarketOrigin.
    Plinth plinth{1,
                  "Plinthe",
                  "Mélaminé",
                  100,
                  16,
                  {PlinthSegment{0, 600, 2400, 600, false, {}}},
                  std::numeric_limits<std::uint64_t>::max()};
    EXPECT_EQ(compact(plinth), R"({"id":1,"name":"Plinthe","material":"Mélaminé","height":100.0,"thickness":16.0,)"
                               R"("segments":[{"x0":0.0,"z0":600.0,"x1":2400.0,"z1":600.0,"flip":false}],)"
                               R"("signature":18446744073709551615})");
    // With values present, limites comes after flip. The NaN becomes null in its slot, so the list
    // keeps its length of two.
    EXPECT_EQ(compact(PlinthSegment{0, 0, 0, 900, true, {120, nan}}),
              R"({"x0":0.0,"z0":0.0,"x1":0.0,"z1":900.0,"flip":true,"limites":[120.0,null]})");
}

TEST(RecordWriters, FreePanels) {
    SimplePanel panel;
    panel.id = 12;
    // One edge is set and three are not: all four keys are written, with null for the bare edges.
    // The default panel has no finition key.
    panel.edges.haut = "ABS";
    EXPECT_EQ(
        compact(panel),
        R"({"id":12,"name":"","material":"","length":0.0,"width":0.0,"thickness":0.0,"orientation":"HorizontalX",)"
        R"("position":{"x":0.0,"y":0.0,"z":0.0},"edges":{"haut":"ABS","bas":null,"gauche":null,"droite":null},)"
        R"("shape":"Rect","structure":"Solid","auto_signature":0})");
    // The empty third value is the list of prises, which is left out while empty. The false in
    // lumineux is still written, unlike false flags such as back_split.
    panel.finition = Finition{SorteFinition::Credence, 0, {}, false};
    EXPECT_NE(compact(panel).find(R"("finition":{"sorte":"Credence","surcote":0.0,"lumineux":false}})"),
              std::string::npos);
    // Once filled, prises is written between surcote and lumineux, so its appearance does not
    // change which member comes last.
    panel.finition->prises = {{300, 150}};
    EXPECT_NE(compact(panel).find(R"("prises":[[300.0,150.0]],"lumineux":false})"), std::string::npos);

    // The corner is written as the number 255 and not as a character. It is not limited to the
    // four corners that a ShapeSpec has.
    EXPECT_EQ(compact(PanelShape{PanelShape::CornerCut{255, 400, 300}}),
              R"({"CornerCut":{"corner":255,"a":400.0,"b":300.0}})");
    // The polygon's data is the list of points itself, so the Polygon key leads straight to an
    // array with no member name between.
    EXPECT_EQ(compact(PanelShape{PanelShape::Polygon{{{0, 0}, {100, 0}, {0, 50}}}}),
              R"({"Polygon":[[0.0,0.0],[100.0,0.0],[0.0,50.0]]})");
    ShapeSpec shape;
    // Only the third corner is changed. The list still has four entries, in index order, which
    // mixes bare strings for Square with an object for the radius.
    shape.corners[2].value = CornerTreatment::Radius{20};
    EXPECT_EQ(compact(PanelShape{shape}),
              R"({"Custom":{"corners":["Square","Square",{"Radius":{"r":20.0}},"Square"],"notches":[],"cutouts":[]}})");
    shape.notches.push_back(EdgeNotch{PanelEdge::Gauche, 300, 40, 20});
    shape.cutouts.push_back(Cutout{Cutout::Circle{100, 200, 35}});
    // Written on its own, the ShapeSpec has no Custom wrapper; that key belongs to PanelShape. The
    // cutout is a variant too, so its circle has a wrapper of its own.
    EXPECT_EQ(compact(shape), R"({"corners":["Square","Square",{"Radius":{"r":20.0}},"Square"],)"
                             R"("notches":[{"edge":"Gauche","at":300.0,"width":40.0,"depth":20.0}],)"
                             R"("cutouts":[{"Circle":{"u":100.0,"v":200.0,"d":35.0}}]})");

    // A frame without infill writes null for it, while the next frame shows the nested record in
    // the same place.
    EXPECT_EQ(compact(PanelStructure{PanelStructure::Frame{60, 60, false, 0, std::nullopt}}),
              R"({"Frame":{"stile":60.0,"rail":60.0,"mitre":false,"arch":0.0,"infill":null}})");
    EXPECT_EQ(compact(PanelStructure{PanelStructure::Frame{60, 70, true, 40, Infill{"Verre", 4, 8}}}),
              R"({"Frame":{"stile":60.0,"rail":70.0,"mitre":true,"arch":40.0,)"
              R"("infill":{"material":"Verre","thickness":4.0,"overlap":8.0}}})");
    EXPECT_EQ(compact(PanelStructure{PanelStructure::Bars{5, 40, 0, true}}),
              R"({"Bars":{"count":5,"bar":40.0,"border":0.0,"along_length":true}})");
}

// ---- Production settings and tracking

TEST(RecordWriters, NestingSettingsWriteTheStockOnlyWhenThereIsSome) {
    NestingSettings nesting;
    // The default settings go straight from min_offcut to use_stock, which shows that an empty
    // stock list has no key at all.
    EXPECT_EQ(compact(nesting), R"({"kerf":4.0,"trim":10.0,"allow_rotation":true,"effort":3,"min_offcut":300.0,)"
                                R"("use_stock":true,"scie":"Verticale","niveaux_max":3})");
    nesting.scie = SawDirection::Horizontale;
    // Zero is written like any other value; it does not count as unset and is not replaced by the
    // default of 3.
    nesting.niveaux_max = 0;
    nesting.stock.push_back(Offcut{9, "Chêne", 800, 400, "Rack 2", "Projet A"});
    EXPECT_EQ(compact(nesting), R"({"kerf":4.0,"trim":10.0,"allow_rotation":true,"effort":3,"min_offcut":300.0,)"
                                R"("stock":[{"id":9,"material":"Chêne","length":800.0,"width":400.0,)"
                                R"("location":"Rack 2","origin":"Projet A"}],"use_stock":true,"scie":"Horizontale",)"
                                R"("niveaux_max":0})");
}

TEST(RecordWriters, Settings) {
    // These three records are compared whole and with default values, so changing a default breaks
    // the test just as a changed key or order does.
    EXPECT_EQ(compact(ReglagesPlan{}),
              R"({"jonction":"JointDroit","longueur_panneau":4100.0,"debord_avant":20.0,"debord_cotes":0.0,)"
              R"("suivre_meubles":true,"chants_auto":true,"tolerance_profondeur":5.0})");
    EXPECT_EQ(compact(PoseRangee{}), R"({"pieds_partages":false,"rail_meubles_bas":false,"rail_sous_le_dessus":30.0})");
    EXPECT_EQ(compact(ReglagesPlacement{}), R"({"hauteur_pose_hauts":1450.0})");

    ReglagesFinitions finitions;
    // The default finishes have 17 keys. The searches that follow look at one optional member
    // without repeating the whole record.
    EXPECT_EQ(keys(finitions).size(), 17u);
    // Finding the two neighbours side by side proves that materiau_credence is absent between them
    // while unset.
    EXPECT_NE(compact(finitions).find(R"("hauteur_credence":600.0,"ecart_prises":1200.0,)"), std::string::npos);
    finitions.materiau_credence = "Inox";
    EXPECT_NE(compact(finitions).find(R"("hauteur_credence":600.0,"materiau_credence":"Inox","ecart_prises":1200.0,)"),
              std::string::npos);
}

TEST(RecordWriters, TrackingCodesInByteOrder) {
    Suivi suivi;
    // M2-1 is added first but written second. Codes are compared byte by byte, and at the second
    // character the 1 of M10-1 sorts before the 2 of M2-1; the numbers in the codes are not
    // compared as numbers.
    suivi.pieces["M2-1"] = EtatPiece{};
    suivi.pieces["M10-1"] = EtatPiece{false, false, false, true};
    EXPECT_EQ(compact(suivi), R"({"pieces":{"M10-1":{"debitee":false,"chantee":false,"usinee":false,"montee":true},)"
                              R"("M2-1":{"debitee":false,"chantee":false,"usinee":false,"montee":false}}})");
    EXPECT_EQ(compact(Suivi{}), R"({"pieces":{}})");
}

// ---- Hardware catalogue

TEST(RecordWriters, FastenersLeaveOutAnAbsentRuleAndAnEmptyPurchaseSpec) {
    // With no rule and an empty third value, neither leaves a key, and unit_price follows name
    // directly. The empty list of ops is nevertheless written as [].
    FastenerDef plain{"Vis 4×16", std::nullopt, "", 0.02, 0, {}};
    EXPECT_EQ(compact(plain), R"({"name":"Vis 4×16","unit_price":0.02,"machining_price":0.0,"ops":[]})");

    // The rule, when present, goes between name and unit_price. The two ops are different variants
    // in one list, and they keep the order given here because it is a list, not a keyed set.
    FastenerDef dowels{
        "Tourillons Ø8×30",
        PlacementRule{PlacementRule::MaxDistance{80, 80, 96}},
        "",
        0.02,
        0.3,
        {FastenerOp{FastenerOp::PriorityFace{8, 12, false, 0, false}}, FastenerOp{FastenerOp::EdgeHole{8, 20, 0}}}};
    // The whole text is compared so that the indented layout is checked through four nested
    // levels, with variants inside a member and inside an array.
    EXPECT_EQ(indented(dowels),
              "{\n"
              "  \"name\": \"Tourillons Ø8×30\",\n"
              "  \"rule\": {\n"
              "    \"MaxDistance\": {\n"
              "      \"first\": 80.0,\n"
              "      \"last\": 80.0,\n"
              "      \"max_step\": 96.0\n"
              "    }\n"
              "  },\n"
              "  \"unit_price\": 0.02,\n"
              "  \"machining_price\": 0.3,\n"
              "  \"ops\": [\n"
              "    {\n"
              "      \"PriorityFace\": {\n"
              "        \"diameter\": 8.0,\n"
              "        \"depth\": 12.0,\n"
              "        \"outer\": false,\n"
              "        \"offset\": 0.0,\n"
              "        \"through\": false\n"
              "      }\n"
              "    },\n"
              "    {\n"
              "      \"EdgeHole\": {\n"
              "        \"diameter\": 8.0,\n"
              "        \"depth\": 20.0,\n"
              "        \"offset\": 0.0\n"
              "      }\n"
              "    }\n"
              "  ]\n"
              "}");

    // Without a fourth value beyond_middle is left out; the next check gives it 2 and finds it
    // after distance.
    EXPECT_EQ(compact(FastenerOp{FastenerOp::NonPriorityFace{5, 11, 9.5, std::nullopt}}),
              R"({"NonPriorityFace":{"diameter":5.0,"depth":11.0,"distance":9.5}})");
    EXPECT_EQ(compact(FastenerOp{FastenerOp::NonPriorityFace{5, 11, 9.5, 2}}),
              R"({"NonPriorityFace":{"diameter":5.0,"depth":11.0,"distance":9.5,"beyond_middle":2.0}})");
    EXPECT_EQ(compact(PlacementRule{PlacementRule::Unique{RuleOrigin::Center, 0}}),
              R"({"Unique":{"from":"Center","distance":0.0}})");
}

TEST(RecordWriters, DrawerSystemsAndRuleTables) {
    // A default drawer system ends with wood_joint, written in lower case as dowels, because its
    // undermount preparation is unset. Setting one adds a key after it, so the last key tells the
    // two states apart.
    DrawerSystemDef system;
    system.name = "Bois";
    EXPECT_EQ(keys(system).back(), "wood_joint");
    EXPECT_NE(compact(system).find(R"("wood_joint":"dowels"})"), std::string::npos);
    system.undermount = UndermountPrep{};
    EXPECT_EQ(keys(system).back(), "undermount");

    const std::string chart = indented(HingeChart{});
    // Searching backwards from position 0 can match only at the very start, so this is a test that
    // the text begins with these rows. Each row pairs a height, written with a decimal, with an
    // integer.
    EXPECT_EQ(chart.rfind("{\n  \"by_height\": [\n    [\n      900.0,\n      2\n    ],\n", 0), 0u) << chart;

    HardwareLibrary empty;
    // These lists are cleared before writing so that the result does not depend on their default
    // contents. The library must keep a key for each of them even when empty.
    empty.sliding.clear();
    empty.drawer_systems.clear();
    empty.handles.clear();
    empty.shelf_spans.particle.clear();
    empty.shelf_spans.glass.clear();
    // Thirteen keys are expected for the emptied library. shelf_spans stays although its particle
    // and glass tables were cleared, so no section disappears for lack of entries.
    EXPECT_EQ(keys(empty),
              (Keys{"fasteners", "hinges", "shelf_pins", "runners", "sliding", "drawer_systems", "hinge_chart",
                    "shelf_spans", "seuils_implantation", "seuils_fixation", "ergonomie", "accessories", "handles"}));
    EXPECT_NE(compact(empty).find(R"({"fasteners":[],"hinges":[],"shelf_pins":[],"runners":[],"sliding":[],)"
                                  R"("drawer_systems":[],"hinge_chart":{)"),
              std::string::npos);
}

}  // namespace
}  // namespace vq
