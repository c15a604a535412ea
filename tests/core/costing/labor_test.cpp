/*
 * Turns a project and its built parts into labour quantities per post, then into priced lines.
 * Cabinets, worktop panels and appliances are counted from the project; doors, drawer fronts, cut
 * parts, edging, machining and handles come from the builds. The post settings can then force a
 * quantity or switch a post off, and hours times the workshop or site rate give the amount in
 * cents. Posts left at zero give no line, delivery's flat fee excepted. The rest covers the
 * presets per currency, the unit nouns and access to a post's settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "construction/free_part_helpers.h"
#include "costing/labor.h"
#include "format/language.h"
#include "materials/library_prices.h"
#include "model/project.h"

namespace labor_test {

using vq::LaborPost;

// The size is the same for every role, so a door, a front and a side differ to the counts only by
// role. Banding haut adds 300 mm and banding gauche 700 mm.
vq::BuiltPart part_of(vq::PartRole role, std::string id) {
    vq::BuiltPart p;
    p.id = std::move(id);
    p.label = "Pièce";
    p.material = "Mélaminé blanc 19mm";
    p.role = role;
    p.length = 700;
    p.width = 300;
    p.thickness = 19;
    return p;
}

// One base cabinet 600 wide standing at 100 mm, built with two doors and one
// drawer front.
struct BaseCabinet {
    BaseCabinet() {
        vq::Cabinet cabinet;
        cabinet.id = 1;
        cabinet.name = "Bas 600";
        cabinet.width = 600;
        cabinet.height = 720;
        cabinet.depth = 560;
        // Below the 1000 mm elevation at which a cabinet counts as a wall unit, so this one goes
        // to assembly_base.
        cabinet.placement.position = {0, 100, 0};
        project.cabinets.push_back(cabinet);
        item.name = "Bas 600";
        // Ties the build to the project's cabinet through its id; the part ids start with the same
        // number.
        item.cabinet_id = 1;
        item.parts = {part_of(vq::PartRole::LeftSide, "1/joue-gauche"), part_of(vq::PartRole::Door, "1/porte1"),
                      part_of(vq::PartRole::Door, "1/porte2"), part_of(vq::PartRole::DrawerFront, "1/facade")};
    }
    // Returns null when the post has no line, which the tests use to check that a post was left
    // out. The pointer goes into lines and is no longer valid after the next build().
    const vq::LaborLine* line(LaborPost post) const {
        const auto found =
            std::find_if(lines.begin(), lines.end(), [&](const vq::LaborLine& l) { return l.post == post; });
        return found == lines.end() ? nullptr : &*found;
    }
    // Works from the current project and item, so settings changed after construction take effect
    // at the next call. The last argument sets the number of worktop joints to 0 instead of having
    // them looked for in the project.
    void build() { lines = vq::build_labor_lines(project, std::span(&item, 1), 0); }
    vq::Project project;
    vq::CabinetBuild item;
    std::vector<vq::LaborLine> lines;
};

TEST(LaborLines, DefaultsOfOneBaseCabinet) {
    BaseCabinet k;
    k.build();
    struct Case {
        LaborPost post;
        double quantity;
        std::int64_t cents;
    };
    const Case cases[] = {
        {LaborPost::assembly_base, 1, 3208},   // 35 min at 55 an hour: 32.083…
        {LaborPost::installation, 0.6, 3000},  // 0.6 m × 60 min = 0.6 h at the site rate 50
        {LaborPost::doors, 2, 917},            // 10 min at 55: 9.1666…
        {LaborPost::drawers, 1, 917},         {LaborPost::cutting, 4, 1100},  // 4 parts × 3 min = 0.2 h at 55
        {LaborPost::delivery, 0, 8000},                                       // the flat fee
    };
    // Cents are rounded to the nearest: 35 / 60 × 55 = 32.083 becomes 3208, and 10 / 60 × 55 =
    // 9.1667 becomes 917.
    for (const Case& c : cases) {
        const vq::LaborLine* line = k.line(c.post);
        ASSERT_NE(line, nullptr) << int(c.post);
        EXPECT_DOUBLE_EQ(line->quantity, c.quantity) << int(c.post);
        EXPECT_EQ(line->amount_cents, c.cents) << int(c.post);
    }
    EXPECT_EQ(k.line(LaborPost::installation)->rate, 50);
    EXPECT_EQ(k.line(LaborPost::assembly_base)->rate, 55);
    // The fee is money without working time: 80 flat for a distance of 0 km.
    EXPECT_EQ(k.line(LaborPost::delivery)->hours, 0);
    EXPECT_EQ(k.line(LaborPost::assembly_wall), nullptr);  // nothing counted, no line
    EXPECT_EQ(k.line(LaborPost::edging), nullptr);         // no edge band
    // Lines follow the post order.
    EXPECT_TRUE(std::is_sorted(k.lines.begin(), k.lines.end(),
                               [](const vq::LaborLine& a, const vq::LaborLine& b) { return a.post < b.post; }));
}

TEST(LaborLines, ForcedAndDisabledPosts) {
    BaseCabinet k;
    // A reference into the project, so each change below reaches the next build without being
    // copied back.
    auto& posts = k.project.library.pricing.labor.posts;
    // For delivery the quantity is a distance in km, charged on top of the flat fee.
    vq::labour_post_setting(posts, LaborPost::delivery).forced_qty = 25;
    vq::labour_post_setting(posts, LaborPost::doors).forced_qty = -5;
    vq::labour_post_setting(posts, LaborPost::drawers).forced_qty = std::numeric_limits<double>::quiet_NaN();
    posts.erase(LaborPost::assembly_base);  // behaves as its default setting
    k.build();
    ASSERT_NE(k.line(LaborPost::delivery), nullptr);
    EXPECT_EQ(k.line(LaborPost::delivery)->amount_cents, 9500);  // 80 + 25 × 0.6
    EXPECT_TRUE(k.line(LaborPost::delivery)->forced);
    EXPECT_EQ(k.line(LaborPost::doors), nullptr);               // forced below 0: quantity 0
    EXPECT_DOUBLE_EQ(k.line(LaborPost::drawers)->quantity, 1);  // not a number: the counted quantity
    EXPECT_EQ(k.line(LaborPost::assembly_base)->amount_cents, 3208);

    // Disabling wins over the forced 25 km, which is still set, and takes the flat fee away with
    // it.
    vq::labour_post_setting(posts, LaborPost::delivery).enabled = false;
    k.build();
    EXPECT_EQ(k.line(LaborPost::delivery), nullptr);
}

TEST(LaborLines, EmptyProjectHasNoDeliveryButForcedPosts) {
    vq::Project project;
    auto& posts = project.library.pricing.labor.posts;
    // Even a forced distance gives no delivery line while the project is empty, whereas the forced
    // cutting quantity below is still charged.
    vq::labour_post_setting(posts, LaborPost::delivery).forced_qty = 30;
    vq::labour_post_setting(posts, LaborPost::cutting).forced_qty = 10;
    const std::vector<vq::LaborLine> lines = vq::build_labor_lines(project, {}, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].post, LaborPost::cutting);
    EXPECT_EQ(lines[0].amount_cents, 2750);  // 10 × 3 min = 0.5 h at 55
    // The forced 10 is kept apart from what was counted, so a line can show both.
    EXPECT_EQ(lines[0].counted_qty, 0);
}

TEST(LaborCount, CabinetKindsAndWorktops) {
    struct Case {
        double height;
        double elevation;
        LaborPost post;
    };
    // Height is tested first: from 1500 mm a cabinet is tall wherever it stands. Below that, an
    // elevation of 1000 mm or more makes it a wall unit and anything lower a base unit. Each limit
    // is tried on both sides.
    const Case cases[] = {
        {1500, 0, LaborPost::assembly_tall},
        {1500, 1200, LaborPost::assembly_tall},
        {1499, 1000, LaborPost::assembly_wall},
        {1499, 999, LaborPost::assembly_base},
    };
    for (const Case& c : cases) {
        vq::Project project;
        vq::Cabinet cabinet;
        cabinet.width = 450;
        cabinet.height = c.height;
        cabinet.placement.position.y = c.elevation;
        project.cabinets.push_back(cabinet);
        // No builds are passed: the assembly post and the installed width, 450 mm = 0.45 m, come
        // from the project's cabinets alone.
        const auto q = vq::count_labor_quantities(project, {}, 0);
        EXPECT_EQ(q.at(c.post), 1) << c.height << " at " << c.elevation;
        EXPECT_DOUBLE_EQ(q.at(LaborPost::installation), 0.45);
    }
    vq::Project project;
    auto panel = [](vq::Orientation o, double thickness) {
        vq::SimplePanel p;
        p.orientation = o;
        p.thickness = thickness;
        return p;
    };
    // Only the first is a worktop: it is horizontal and reaches 25 mm. The second is 0.1 mm too
    // thin, and the third is thick enough but stands upright.
    project.panels = {panel(vq::Orientation::HorizontalZ, 25), panel(vq::Orientation::HorizontalX, 24.9),
                      panel(vq::Orientation::FrontY, 38)};
    vq::Appliance hob;
    hob.kind = vq::ApplianceKind::Hob;
    vq::Appliance sink;
    sink.kind = vq::ApplianceKind::Sink;
    // The hob and the sink need one cutout each; an appliance left at its default kind adds none.
    project.appliances = {hob, sink, vq::Appliance{}};
    // A joint count given by the caller is taken as it is: 3 here, although a single worktop has
    // nothing to join.
    const auto q = vq::count_labor_quantities(project, {}, 3);
    EXPECT_EQ(q.at(LaborPost::worktop_fitting), 1);
    EXPECT_EQ(q.at(LaborPost::worktop_cutouts), 2);
    EXPECT_EQ(q.at(LaborPost::worktop_joints), 3);
    // Each post has an entry even when its count is zero, which is why the tests can read any of
    // them with at(), which throws on a missing key.
    EXPECT_EQ(q.size(), 14u);
}

TEST(LaborCount, WorktopJointsFoundInTheProject) {
    // Two 38 mm worktop pieces meeting end to end at x = 1000: one joint, two pieces.
    vq::Project project;
    // The first piece spans x 0 to 1000 and the second x 1000 to 1800. Both lie at the same height
    // and depth, so their ends touch over the full 600 mm.
    for (const auto& [id, x, length] : {std::tuple{1u, 0.0, 1000.0}, std::tuple{2u, 1000.0, 800.0}}) {
        vq::SimplePanel piece = vq::new_simple_panel(id, "Plan de travail", "Stratifié 38mm", length, 600, 38,
                                                     vq::Orientation::HorizontalX);
        piece.position = {x, 870, 0};
        project.panels.push_back(piece);
    }
    // Without the third argument the joints are worked out from the panels' positions.
    const auto q = vq::count_labor_quantities(project, {});
    EXPECT_EQ(q.at(LaborPost::worktop_joints), 1);
    EXPECT_EQ(q.at(LaborPost::worktop_fitting), 2);
    // 40 min on site at 50 an hour: 33.333… gives 3333 cents.
    const std::vector<vq::LaborLine> lines = vq::build_labor_lines(project, {});
    const auto joints = std::find_if(lines.begin(), lines.end(),
                                     [](const vq::LaborLine& l) { return l.post == LaborPost::worktop_joints; });
    ASSERT_NE(joints, lines.end());
    EXPECT_EQ(joints->amount_cents, 3333);
}

TEST(LaborCount, HandlesEdgesAndExcludedParts) {
    BaseCabinet k;
    k.item.parts[0].edges.haut = "Chant blanc";    // 300 mm wide end
    k.item.parts[0].edges.gauche = "Chant blanc";  // 700 mm long edge
    k.item.parts[0].machining.resize(3);
    k.item.parts[3].excluded = true;  // the drawer front's material is not made here
    k.item.parts[3].machining.resize(5);
    k.item.handles.resize(2);
    k.item.hardware = {{"Poussoir d'ouverture (pousse-lâche)", 3}, {"Charnière", 4}};
    // The excluded front drops out with its 5 machining operations, leaving the 3 of the side. Its
    // exclusion also brings drawers to 0.
    const auto q = vq::count_labor_quantities(k.project, std::span(&k.item, 1), 0);
    EXPECT_DOUBLE_EQ(q.at(LaborPost::edging), 1.0);
    EXPECT_EQ(q.at(LaborPost::machining), 3);
    EXPECT_EQ(q.at(LaborPost::drawers), 0);
    // 2 handles plus 3 push openers from the hardware list, taken by quantity; the 4 hinges do not
    // count.
    EXPECT_EQ(q.at(LaborPost::handles), 5);
}

TEST(LaborPresets, PricesInEachCurrency) {
    struct Case {
        vq::Currency currency;
        double workshop, site, flat, per_km;
    };
    const Case cases[] = {
        {vq::Currency::Eur, 55, 50, 80, 0.6},        {vq::Currency::Usd, 60.5, 55, 88, 0.66},
        {vq::Currency::Gbp, 46.75, 42.5, 68, 0.51},  {vq::Currency::Cad, 82.5, 75, 120, 0.9},
        {vq::Currency::Aud, 90.75, 82.5, 132, 0.99}, {vq::Currency::Chf, 52.25, 47.5, 76, 0.57},
    };
    // Each currency scales all four euro prices by one factor, for dollars 1.1: 55 gives 60.5 and
    // 0.6 gives 0.66. The comparison is exact, so a preset may not carry floating-point residue.
    // Minutes per post do not depend on the currency.
    for (const Case& c : cases) {
        const vq::LaborSettings preset = vq::pricing_preset(c.currency);
        EXPECT_EQ(preset.workshop_rate, c.workshop) << int(c.currency);
        EXPECT_EQ(preset.site_rate, c.site) << int(c.currency);
        EXPECT_EQ(preset.delivery_flat, c.flat) << int(c.currency);
        EXPECT_EQ(preset.delivery_per_km, c.per_km) << int(c.currency);
        EXPECT_EQ(preset.posts, vq::default_labor_settings().posts);
    }
    EXPECT_EQ(vq::pricing_preset(vq::Currency::Eur), vq::default_labor_settings());
}

TEST(LaborTexts, UnitNouns) {
    // The override outlives this call and would change the nouns read by later tests, so the texts
    // are copied into strings and the override is lifted before anything is checked.
    vq::set_language_override(static_cast<std::uint8_t>(vq::Language::German));
    const std::string km = vq::labour_unit_noun(LaborPost::delivery);
    const std::string m = vq::labour_unit_noun(LaborPost::installation);
    const std::string drawer = vq::labour_unit_noun(LaborPost::drawers);
    vq::set_language_override(vq::no_language_override);
    EXPECT_EQ(km, "km");
    EXPECT_EQ(m, "m");
    EXPECT_NE(drawer, "tiroir");
    // Read after the override was lifted, so this is the French noun again.
    EXPECT_EQ(vq::labour_unit_noun(LaborPost::drawers), "tiroir");
}

TEST(LaborSettingAccess, MissingPostInsertedWithDefaults) {
    std::map<LaborPost, vq::LaborPostSetting> posts;
    // The returned reference points at the map's own entry: the 7 written through it is what the
    // second lookup finds, and no second entry appears.
    vq::LaborPostSetting& s = vq::labour_post_setting(posts, LaborPost::doors);
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.minutes, 5);
    EXPECT_FALSE(s.forced_qty);
    s.minutes = 7;
    EXPECT_EQ(vq::labour_post_setting(posts, LaborPost::doors).minutes, 7);
    EXPECT_EQ(posts.size(), 1u);
}

}  // namespace labor_test
