/*
 * Prices one built item and checks the resulting lines for panels, edge bands, hardware, fitting
 * and machining. Each test fills the Costing fixture, adjusts its library or nesting settings and
 * calls run(), which computes a fresh quote through build_cost_lines. Quantities are in sheets,
 * square metres, metres or units depending on the line, while amounts are whole cents. Parts,
 * bands and hardware refer to the library by name, so a name that is absent there still gives a
 * line, but priced at 0.
 */
#include <gtest/gtest.h>

#include "../no_break_space.h"
#include "costing/cost_lines.h"
#include "format/language.h"

namespace cost_lines_test {

// Makes a 19 mm part without edge bands or machining; tests add what they need. The material is
// just a name and need not exist in the library.
vq::BuiltPart board(std::string id, std::string material, double length, double width) {
    vq::BuiltPart p;
    p.id = std::move(id);
    p.label = "Étagère";
    p.material = std::move(material);
    p.role = vq::PartRole::FixedShelf;
    p.length = length;
    p.width = width;
    p.thickness = 19;
    return p;
}

// One item with a library of one 2800 × 2070 panel at 10 per m² and one edge band at 0.5 per
// metre. The members are public so that a test can change them between runs; stock offcuts are off
// until a test turns them on.
struct Costing {
    Costing() {
        vq::PanelMaterial white;
        white.name = "Blanc";
        white.sheet = {2800, 2070};
        white.thickness = 19;
        white.price_per_m2 = 10;
        library.panels.push_back(white);
        vq::EdgeMaterial band;
        band.name = "Chant blanc";
        band.price_per_m = 0.5;
        library.edges.push_back(band);
        nesting.effort = 1;
        nesting.use_stock = false;
        item.name = "Bas";
        item.cabinet_id = 1;
    }
    // Passes the single item as a span of length one; extra holds hardware counts added to, or
    // taken from, those of the item.
    vq::QuoteCosting run(std::vector<vq::ExtraHardwareItem> extra = {}) {
        return vq::build_cost_lines(std::span(&item, 1), library, nesting, extra);
    }
    vq::MaterialLibrary library;
    vq::NestingSettings nesting;
    vq::CabinetBuild item;
};

TEST(CostLinesSheets, WholeSheetsFromThePlans) {
    Costing k;
    k.item.parts = {board("1/a", "Blanc", 1000, 500)};
    vq::QuoteCosting one = k.run();
    ASSERT_EQ(one.panel_lines.size(), 1u);
    EXPECT_EQ(one.panel_lines[0].label, "Blanc");
    EXPECT_EQ(one.panel_lines[0].quantity, 1);
    EXPECT_EQ(one.panel_lines[0].unit, "panneau");
    EXPECT_EQ(one.panel_lines[0].detail, vq::test::nbsp("1 panneau 2_800 × 2_070 acheté"));  // sizes by format_number
    EXPECT_EQ(one.panel_lines[0].amount_cents, 5796);                                        // 2.8 × 2.07 m² at 10
    // Two parts that cannot share a sheet: the plural text.
    k.item.parts = {board("1/a", "Blanc", 2700, 1500), board("1/b", "Blanc", 2700, 1400)};
    // Side by side the widths make 2900, over 2070, and end to end the lengths make 5400, over
    // 2800. Neither part can be turned, as 2700 exceeds 2070.
    EXPECT_EQ(k.run().panel_lines.at(0).detail, vq::test::nbsp("2 panneaux 2_800 × 2_070 achetés"));
}

TEST(CostLinesSheets, ResaleCreditAndOversizeParts) {
    Costing k;
    // The second part is longer than the 2800 sheet, so it cannot be nested and is billed by area
    // on its own line.
    k.item.parts = {board("1/a", "Blanc", 1000, 500), board("1/b", "Blanc", 3000, 500)};
    k.library.pricing.panel_mode = vq::PanelMode::WholeSheets;
    k.library.pricing.offcut_reuse_pct = 40;
    vq::QuoteCosting whole = k.run();
    ASSERT_EQ(whole.panel_lines.size(), 2u);  // never a credit in plain whole sheets
    EXPECT_EQ(whole.panel_lines[1].label, "Blanc — pièces hors format (au m²)");
    // 3.0 × 0.5 = 1.5 m², raised by the default 12 % waste.
    EXPECT_DOUBLE_EQ(whole.panel_lines[1].quantity, 1.5 * 1.12);

    k.library.pricing.panel_mode = vq::PanelMode::WholeSheetsResale;
    vq::QuoteCosting resale = k.run();
    ASSERT_EQ(resale.panel_lines.size(), 3u);
    EXPECT_EQ(resale.panel_lines[1].label, "Reprise des chutes réutilisables Blanc (40 %)");
    // 40 % of the panel price of 10, negative because it is a credit. The quantity stays positive,
    // so the sign of the amount comes from the price.
    EXPECT_DOUBLE_EQ(resale.panel_lines[1].unit_price, -4);
    EXPECT_GT(resale.panel_lines[1].quantity, 0);
    EXPECT_LT(resale.panel_lines[1].amount_cents, 0);

    // In another language the material is named as on its own line.
    k.library.panels[0].name = "Mélaminé blanc 19 mm";
    // Parts find their panel by name, so they must be renamed together with it.
    for (vq::BuiltPart& part : k.item.parts) part.material = "Mélaminé blanc 19 mm";
    {
        const vq::LanguageOverride english(vq::Language::English);
        const vq::QuoteCosting translated = k.run();
        ASSERT_EQ(translated.panel_lines.size(), 3u);
        const std::string material = translated.panel_lines[0].label;
        EXPECT_EQ(material.find("Mélaminé"), std::string::npos) << material;
        // Skips the sheet line itself; the resale and oversize lines that follow must both repeat
        // its translated material name.
        for (const vq::CostLine& line : std::span(translated.panel_lines).subspan(1)) {
            EXPECT_NE(line.label.find(material), std::string::npos) << line.label;
        }
    }

    // With nothing taken back the credit line disappears instead of showing 0, leaving the sheet
    // and oversize lines.
    k.library.pricing.offcut_reuse_pct = 0;
    EXPECT_EQ(k.run().panel_lines.size(), 2u);
}

TEST(CostLinesSheets, StockOffcuts) {
    Costing k;
    k.nesting.use_stock = true;
    // Large enough for the 1000 × 500 part but not for the 2500 × 1500 one, which still needs a
    // bought sheet.
    k.nesting.stock = {vq::Offcut{7, "Blanc", 1200, 700, "Rack A", ""}};
    k.item.parts = {board("1/a", "Blanc", 1000, 500), board("1/b", "Blanc", 2500, 1500)};
    const vq::QuoteCosting whole = k.run();
    ASSERT_EQ(whole.panel_lines.size(), 1u);
    EXPECT_EQ(whole.panel_lines[0].detail,
              vq::test::nbsp("1 panneau 2_800 × 2_070 acheté ; 1 pièces dans 1 chutes du stock"));

    k.library.pricing.panel_mode = vq::PanelMode::AreaWithWaste;
    const vq::QuoteCosting area = k.run();
    ASSERT_EQ(area.panel_lines.size(), 2u);
    EXPECT_EQ(area.panel_lines[1].label, "Blanc — pièces débitées dans les chutes du stock");
    EXPECT_DOUBLE_EQ(area.panel_lines[1].quantity, 0.5 * 1.12);
    // The part cut from stock is credited at the panel price: 0.5 × 1.12 = 0.56 m² at 10 gives
    // 5.60.
    EXPECT_EQ(area.panel_lines[1].amount_cents, -560);

    k.nesting.use_stock = false;  // no nesting, no credit
    EXPECT_EQ(k.run().panel_lines.size(), 1u);
    // Everything fits the offcut in a whole-sheet mode: no sheet line at all.
    k.nesting.use_stock = true;
    k.library.pricing.panel_mode = vq::PanelMode::WholeSheets;
    // Removes the large part, leaving only the one that fits the offcut.
    k.item.parts.pop_back();
    EXPECT_TRUE(k.run().panel_lines.empty());
}

TEST(CostLinesSheets, AreaWithWasteCountsExcludedParts) {
    Costing k;
    vq::BuiltPart glass = board("1/b", "zz-Verre", 500, 400);
    // An excluded part still counts on the panel lines in this mode, whereas the edge and
    // machining tests below expect it to add nothing.
    glass.excluded = true;
    k.item.parts = {board("1/a", "Blanc", 1000, 500), glass};
    k.library.pricing.panel_mode = vq::PanelMode::AreaWithWaste;
    const vq::QuoteCosting costing = k.run();
    ASSERT_EQ(costing.panel_lines.size(), 2u);
    EXPECT_EQ(costing.panel_lines[0].label, "Blanc");
    EXPECT_DOUBLE_EQ(costing.panel_lines[0].quantity, 0.5 * 1.12);
    EXPECT_EQ(costing.panel_lines[0].amount_cents, 560);
    // The internal material's marker is not shown; missing from the library, it is priced 0.
    EXPECT_EQ(costing.panel_lines[1].label, "Verre");
    EXPECT_EQ(costing.panel_lines[1].unit_price, 0);
    EXPECT_EQ(costing.panel_mode, vq::PanelMode::AreaWithWaste);
}

TEST(CostLinesEdges, RollsAndMetres) {
    // A positive roll length rounds the metres up to whole rolls: 10 m is exactly two rolls of 5,
    // while 10.001 m needs a third and is billed as 15. Zero or a negative length bills the exact
    // metres and leaves the detail empty.
    struct Case {
        double roll;
        double length;  // banded length of one part, mm
        double quantity;
        const char* detail;
    };
    // Waste 0 and no overlength, so the metres are the banded length.
    const Case cases[] = {
        {5, 10000, 10, "2 rouleau(x) de 5 m"},
        {5, 10001, 15, "3 rouleau(x) de 5 m"},
        {0, 1234, 1.234, ""},
        {-1, 1234, 1.234, ""},
    };
    for (const Case& c : cases) {
        Costing k;
        k.library.pricing.waste_pct = 0;
        k.library.pricing.edge_overlength_mm = 0;
        k.library.pricing.edge_roll_m = c.roll;
        vq::BuiltPart p = board("1/a", "Verre", c.length, 300);
        // This edge runs along the part's length, so the length alone sets the metres.
        p.edges.gauche = "Chant blanc";
        k.item.parts = {p};
        const vq::QuoteCosting costing = k.run();
        ASSERT_EQ(costing.edge_lines.size(), 1u);
        EXPECT_DOUBLE_EQ(costing.edge_lines[0].quantity, c.quantity) << c.length;
        EXPECT_EQ(costing.edge_lines[0].detail, c.detail);
    }
    // Overlength per piece and waste: (0.7 + 2 × 0.05) × 1.12 m at 0.5.
    Costing k;
    vq::BuiltPart p = board("1/a", "Blanc", 700, 300);
    p.edges.gauche = "Chant blanc";
    p.edges.haut = "Chant inconnu";
    vq::BuiltPart excluded = p;
    excluded.id = "1/x";
    excluded.excluded = true;
    k.item.parts = {p, p, excluded};
    // The list holds copies of p, so the second one needs its own id.
    k.item.parts[1].id = "1/b";
    const vq::QuoteCosting costing = k.run();
    ASSERT_EQ(costing.edge_lines.size(), 2u);
    EXPECT_EQ(costing.edge_lines[0].label, "Chant blanc");
    // Two pieces of 0.7 m with 0.05 m overlength each make 1.5 m, and 12 % waste brings that to
    // 1.68 m. The excluded copy would have raised it further.
    EXPECT_DOUBLE_EQ(costing.edge_lines[0].quantity, (1.4 + 0.1) * 1.12);
    EXPECT_EQ(costing.edge_lines[1].label, "Chant inconnu");
    // A band missing from the library keeps its line, so the need stays visible, but costs
    // nothing.
    EXPECT_EQ(costing.edge_lines[1].amount_cents, 0);
}

TEST(CostLinesHardware, CountsPricesAndUnits) {
    Costing k;
    vq::AccessoryDef foot;
    foot.name = "Vérin de pied réglable 100–150 mm";
    foot.unit_price = 1.2;
    foot.machining_price = 0.1;
    k.library.hardware.accessories.push_back(foot);
    vq::HandleDef profile;
    profile.name = "Profil";
    profile.kind = vq::HandleKind::Profile;
    profile.unit_price = 20;
    k.library.hardware.handles.push_back(profile);
    // The profile handle is counted in millimetres and the other two in pieces. The names are
    // deliberately out of order, since the lines come out sorted.
    k.item.hardware = {{foot.name, 4}, {"Profil", 1250}, {"Objet inconnu", 2}};
    struct Case {
        std::int64_t extra;
        std::uint32_t feet;  // 0: no line
    };
    // The extra count is added to the 4 feet of the item: −2 leaves 2 and 3 gives 7. A total of
    // zero or below, as with −4 and −6, drops the line.
    for (const Case& c : {Case{-2, 2}, Case{-4, 0}, Case{-6, 0}, Case{3, 7}}) {
        const vq::QuoteCosting costing = k.run({{foot.name, c.extra}});
        const auto line = std::find_if(costing.hardware_lines.begin(), costing.hardware_lines.end(),
                                       [&](const vq::CostLine& l) { return l.label == foot.name; });
        if (c.feet == 0) {
            EXPECT_EQ(line, costing.hardware_lines.end()) << c.extra;
            continue;
        }
        // Must stop the test when the line is absent, because the next statement dereferences the
        // iterator.
        ASSERT_NE(line, costing.hardware_lines.end()) << c.extra;
        EXPECT_EQ(line->quantity, c.feet);
    }
    const vq::QuoteCosting costing = k.run();
    // Ascending names: "Objet inconnu", "Profil", "Vérin…".
    ASSERT_EQ(costing.hardware_lines.size(), 3u);
    // Fitting lines run parallel to the hardware lines, so the same index means the same article
    // in both.
    ASSERT_EQ(costing.fitting_lines.size(), 3u);
    EXPECT_EQ(costing.hardware_lines[0].amount_cents, 0);
    EXPECT_EQ(costing.fitting_lines[0].amount_cents, 0);
    EXPECT_EQ(costing.hardware_lines[0].unit, "u");
    EXPECT_DOUBLE_EQ(costing.hardware_lines[1].quantity, 1.25);
    EXPECT_EQ(costing.hardware_lines[1].unit, "m");
    // 1250 mm is 1.25 m, at 20 per metre.
    EXPECT_EQ(costing.hardware_lines[1].amount_cents, 2500);
    EXPECT_EQ(costing.hardware_lines[2].amount_cents, 480);
    // Fitting uses machining_price: 4 × 0.1 = 0.40, against 4 × 1.2 = 4.80 for buying the feet.
    EXPECT_EQ(costing.fitting_lines[2].amount_cents, 40);
    // The foot defined above carries no wording of its own, so the costing supplies this sentence,
    // and for the purchase line only.
    EXPECT_EQ(costing.hardware_lines[2].description, "Vérin réglable de 100 à 150 mm, fixé sous le socle.");
    EXPECT_TRUE(costing.fitting_lines[2].description.empty());
}

TEST(CostLinesHardware, HingeVariantsTakeTheBaseHinge) {
    Costing k;
    vq::HingeDef hinge;
    hinge.name = "Charnière à cuvette Ø35 amortie";
    hinge.unit_price = 3;
    hinge.machining_price = 0.5;
    k.library.hardware.hinges.push_back(hinge);
    // The library holds only the base name. The overlay suffix must not stop the price lookup, and
    // it reappears in the description.
    const std::string partial = hinge.name + ", recouvrement partiel";
    k.item.hardware = {{partial, 2}};
    struct Case {
        double angle;
        const char* description;
    };
    const Case cases[] = {
        {110, "Charnière Ø35, 110°, amortie, à clip, recouvrement partiel, embase hauteur 0, entraxe 37/32."},
        {95, "Charnière Ø35, 95°, amortie, à clip, recouvrement partiel, embase hauteur 0, entraxe 37/32."},
        {110.4, "Charnière Ø35, 110°, amortie, à clip, recouvrement partiel, embase hauteur 0, entraxe 37/32."},
    };
    for (const Case& c : cases) {
        k.library.hardware.hinges[0].opening_angle = c.angle;
        const vq::QuoteCosting costing = k.run();
        ASSERT_EQ(costing.hardware_lines.size(), 1u);
        // Both prices come from the base hinge: 2 × 3 to buy and 2 × 0.5 to fit.
        EXPECT_EQ(costing.hardware_lines[0].amount_cents, 600);
        EXPECT_EQ(costing.fitting_lines[0].amount_cents, 100);
        EXPECT_EQ(costing.hardware_lines[0].description, c.description);
    }
    // A catalogue wording of the exact name wins.
    vq::HingeDef exact = hinge;
    exact.name = partial;
    // Once an entry has the full variant name, its own purchase text replaces the composed
    // description.
    exact.purchase_spec = "Réf. 71B3550";
    k.library.hardware.hinges.push_back(exact);
    EXPECT_EQ(k.run().hardware_lines[0].description, "Réf. 71B3550");
}

TEST(CostLinesHardware, MarketAndUnitsOfTheLabels) {
    Costing k;
    k.item.hardware = {{"Vis d'assemblage Ø7×50", 8}, {"Clip de plinthe", 4}};
    k.library.pricing.region = vq::MarketRegion::Usa;
    k.library.pricing.units = vq::Units::Imperial;
    const vq::QuoteCosting usa = k.run();  // French interface, United States market
    ASSERT_EQ(usa.hardware_lines.size(), 2u);
    EXPECT_EQ(usa.hardware_lines[0].label, "Plinth clip");
    // 50 mm is about 31.5 sixteenths of an inch (31.496), which rounds to 31, hence 1-15/16.
    EXPECT_NE(usa.hardware_lines[1].label.find("#16 × 1-15/16\""), std::string::npos) << usa.hardware_lines[1].label;
    EXPECT_EQ(usa.hardware_lines[1].label.find("Ø7"), std::string::npos);

    k.library.pricing.region = vq::MarketRegion::France;
    k.library.pricing.units = vq::Units::Metric;
    const vq::QuoteCosting france = k.run();
    EXPECT_EQ(france.hardware_lines[0].label, "Clip de plinthe");
    EXPECT_EQ(france.hardware_lines[1].label, "Vis d'assemblage Ø7×50");
    vq::set_language_override(static_cast<std::uint8_t>(vq::Language::English));
    // Copied out while the override is active; the override is cleared before the check so that
    // later tests run in the usual language.
    const std::string english = k.run().hardware_lines[0].label;
    vq::set_language_override(vq::no_language_override);
    EXPECT_EQ(english, "Plinth clip");
}

TEST(CostLinesMachining, GroovesRebatesAndRecut) {
    Costing k;
    // Here u and v are the extents of the area, not its position.
    auto groove = [](std::uint8_t kind, double u, double v, double depth) {
        vq::AreaMachining m;
        m.kind = kind;
        m.extent_u = u;
        m.extent_v = v;
        m.depth = depth;
        return vq::Machining(m);
    };
    vq::BuiltPart side = board("1/a", "Blanc", 700, 560);
    // Kind 0 is a groove and kind 1 a rebate; kind 2 gives no line. The smaller extent is taken as
    // the width, so 700 × 8 and 8 × 500 are the same groove run in two directions, while the depth
    // of 12 starts another line.
    side.machining = {groove(0, 700, 8, 10), groove(0, 8, 500, 10), groove(0, 700, 8, 12), groove(1, 700, 19, 8),
                      groove(2, 100, 100, 5)};
    vq::BuiltPart excluded = side;
    excluded.id = "1/x";
    excluded.excluded = true;
    k.item.parts = {side, excluded};
    k.library.machining = {1, 2, 3};
    vq::QuoteCosting costing = k.run();
    ASSERT_EQ(costing.machining_lines.size(), 3u);  // no recut line without oversize
    EXPECT_EQ(costing.machining_lines[0].label, "Rainure : largeur 8 mm, profondeur 10 mm");
    // 0.7 m along plus 0.5 m across. The excluded copy carries the same grooves and would have
    // doubled this.
    EXPECT_DOUBLE_EQ(costing.machining_lines[0].quantity, 1.2);
    EXPECT_EQ(costing.machining_lines[1].label, "Rainure : largeur 8 mm, profondeur 12 mm");
    EXPECT_EQ(costing.machining_lines[2].label, "Feuillure : largeur 19 mm, profondeur 8 mm");
    // 0.7 m of rebate at 2 per metre, the second of the three machining prices.
    EXPECT_EQ(costing.machining_lines[2].amount_cents, 140);

    k.item.parts[0].cut_oversize = 2;
    costing = k.run();
    ASSERT_EQ(costing.machining_lines.size(), 4u);
    EXPECT_EQ(costing.machining_lines[3].label, "Calibrage");
    EXPECT_DOUBLE_EQ(costing.machining_lines[3].quantity, 2.52);  // 2 × (0.7 + 0.56)
    // The third price, 3 per metre, applied to the 2.52 m outline of the part.
    EXPECT_EQ(costing.machining_lines[3].amount_cents, 756);
}

}  // namespace cost_lines_test
