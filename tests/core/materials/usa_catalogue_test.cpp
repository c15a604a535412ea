// The United States market's built-in sheet-material catalogue.

#include "materials/usa_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_fixtures.h"
#include "i18n/catalogue_headings.h"
#include "materials/glass_and_metal.h"

namespace vq {
namespace usa_catalogue_test {

using test::entry_named;
using test::hex;

// The built list and the text listing are walked with one index, so an entry that moves fails just
// as a changed name or price does. A new panel therefore has to go into the listing at the same
// position as in the built list.
TEST(UsaCatalogue, NamesPricesAndSourcesInListOrder) {
    const std::vector<CatalogueEntry> catalogue = default_panels_usa();
    // Prices and sources as the catalogue's tables give them, not recomputed.
    const std::vector<test::ListedEntry> listed = test::listed_catalogue("materials/usa_panel_catalogue.txt");
    // This fixed count guards the loop below: a listing that came back empty or cut short would
    // otherwise compare few entries or none and still pass.
    ASSERT_EQ(listed.size(), 127u);
    // An ASSERT rather than an EXPECT, because the loop indexes the catalogue with the listing's
    // length and a shorter catalogue would be read past its end.
    ASSERT_EQ(catalogue.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(listed[i].name);
        // The message counts from one, so index 0 is reported as "entry 1".
        EXPECT_EQ(catalogue[i].material.name, listed[i].name) << "entry " << i + 1;
        // DOUBLE_EQ allows a difference of four units in the last place, so a price that comes out
        // of a multiplication need not match the listed decimal bit for bit.
        EXPECT_DOUBLE_EQ(catalogue[i].material.price_per_m2, listed[i].price);
        EXPECT_EQ(test::source_name(catalogue[i].material.price_source), listed[i].source);
    }
}

// One pass checks the rules that hold for all entries, then fixed indices pin where the glass and
// metal block sits. Inserting or removing a panel ahead of that block shifts the indices 106, 107
// and 119 used at the end.
TEST(UsaCatalogue, SharedMembersHeadingsAndTheGlassAndMetalBlock) {
    const std::vector<CatalogueEntry> catalogue = default_panels_usa();
    const auto headings = catalogue_headings();
    std::set<std::string> names;
    std::vector<std::string> moisture_resistant;
    for (const CatalogueEntry& entry : catalogue) {
        const PanelMaterial& m = entry.material;
        SCOPED_TRACE(m.name);
        // The `second` of a set insertion is false when the name was already there, so a repeated
        // name fails at its second occurrence, with the trace above saying which.
        EXPECT_TRUE(names.insert(m.name).second) << "name repeated";
        // The heading is held twice, on the entry and on its material, and the two must agree.
        EXPECT_EQ(m.category, entry.group);
        EXPECT_NE(std::ranges::find(headings, entry.group), headings.end()) << entry.group;
        EXPECT_TRUE(m.reference.empty() && m.supplier.empty() && m.note.empty());
        EXPECT_FALSE(m.texture || m.groove_depth);
        EXPECT_FALSE(m.excluded || m.favorite || m.recut);
        EXPECT_EQ(m.pattern_scale, 1.0f);
        // Comparing two booleans checks both directions: opaque glass fails, and so does a
        // see-through panel of another kind.
        EXPECT_EQ(m.opacity < 1.0f, m.kind == PanelKind::Glass);
        if (m.moisture_resistant) moisture_resistant.push_back(m.name);
        // Only white solid melamine is made in the thin size.
        if (m.name.starts_with("Melamine ") && m.name.ends_with(" 1/4 in")) {
            // A name gets here with both the prefix and the suffix, so a woodgrain or coloured
            // melamine in this size fails on the comparison.
            EXPECT_EQ(m.name, "Melamine white 1/4 in");
        }
    }
    // The names were gathered in catalogue order, so this fixes which panels carry the flag and
    // also their order. A third flagged panel fails here.
    EXPECT_EQ(moisture_resistant,
              (std::vector<std::string>{"Particleboard moisture-resistant 3/4 in", "MDF moisture-resistant 3/4 in"}));

    // The shared glass and metal at this market's factor, between the back panels and the worktops.
    const std::vector<CatalogueEntry> glass_and_metal = glass_and_metal_panels(1.1);
    // The comparison below takes its length from this block. Twelve entries from index 107 fill
    // 107 to 118, which is why the countertop is expected at 119.
    ASSERT_EQ(glass_and_metal.size(), 12u);
    EXPECT_EQ(catalogue[106].material.name, "Cabinet back panel birch 1/4 in");
    // Whole entries are compared, so the block must appear unchanged and in its own order, prices
    // at factor 1.1 included.
    EXPECT_TRUE(std::equal(glass_and_metal.begin(), glass_and_metal.end(), catalogue.begin() + 107));
    EXPECT_EQ(catalogue[107].material.name, "Verre clair 4mm");
    EXPECT_DOUBLE_EQ(catalogue[107].material.price_per_m2, 33);
    EXPECT_EQ(catalogue[119].material.name, "Laminate countertop 1.5 in");

    // A second call must give an equal list, so building the catalogue may not depend on state
    // left by an earlier call.
    EXPECT_EQ(default_panels_usa(), catalogue);
}

// Complete materials are written out and compared as a whole, which covers members the listing
// test does not look at, such as thickness, sheet size, colours, finish and kind. The samples are
// spread over the headings, with several where the values vary.
TEST(UsaCatalogue, EveryMemberOfSampleEntries) {
    const auto material = test::catalogue_material;
    // Whole millimetres with the long side first: 8 ft is 2438.4 mm and 4 ft is 1219.2 mm, kept as
    // 2438 and 1219.
    constexpr std::array<double, 2> four_by_eight{2438, 1219};
    constexpr auto observed = PriceSource::Observed;
    constexpr auto estimated = PriceSource::Estimated;
    // Thickness is written as the catalogue holds it and does not always follow from the name: 3/4
    // in is 19.05 for melamine (0.75 × 25.4) but 18.3 for maple plywood. The list is not const
    // because one flag is set after it is built.
    std::vector<PanelMaterial> expected{
        material("Melamine white 1/4 in", "Mélaminés unis", 6.35, 7.4, four_by_eight, hex(0xF1F0EC), std::nullopt, 0.2f,
                 700, false, Finish::Satin, PanelKind::Melamine, observed),
        material("Melamine navy 3/4 in", "Mélaminés unis", 19.05, 21.19, four_by_eight, hex(0x1E2B47), std::nullopt,
                 0.2f, 700, false, Finish::Satin, PanelKind::Melamine, estimated),
        material("Melamine woodgrain espresso 5/8 in", "Mélaminés décor bois", 15.9, 22.2, four_by_eight, hex(0x3A2A21),
                 hex(0x24180F), 0.22f, 700, true, Finish::Textured, PanelKind::Melamine, estimated),
        material("HPL laminate white 0.039 in", "Stratifiés", 1.0, 23.55, {3050, 1220}, hex(0xF3F3F1), std::nullopt,
                 0.3f, 1400, false, Finish::Satin, PanelKind::Melamine, estimated),
        material("Particleboard moisture-resistant 3/4 in", "Aggloméré brut", 19.05, 19.51, four_by_eight,
                 hex(0x7FA06E), hex(0x5C7B4E), 0.05f, 700, false, Finish::Matt, PanelKind::Particle, estimated),
        material("MDF 1/8 in", "MDF", 3.2, 3.7, four_by_eight, hex(0xAD8556), hex(0x8C6639), 0.05f, 750, false,
                 Finish::Matt, PanelKind::Mdf, estimated),
        material("Hardboard white 1/8 in", "MDF", 3.2, 5.38, four_by_eight, hex(0xF1F0EC), std::nullopt, 0.2f, 950,
                 false, Finish::Satin, PanelKind::Mdf, estimated),
        material("OSB 23/32 in", "OSB", 18.3, 9.42, four_by_eight, hex(0xC79E62), hex(0x946B34), 0.05f, 620, false,
                 Finish::Matt, PanelKind::Osb, estimated),
        material("Plywood maple 3/4 in", "Contreplaqué", 18.3, 32.29, four_by_eight, hex(0xE6CFA3), hex(0xC8A877),
                 0.12f, 700, true, Finish::Satin, PanelKind::Plywood, observed),
        material("Plywood walnut 3/4 in", "Contreplaqué", 18.3, 50.46, four_by_eight, hex(0x6B4A32), hex(0x3F2616),
                 0.12f, 650, true, Finish::Satin, PanelKind::Plywood, estimated),
        // Baltic birch is priced on its 5 × 5 ft sheet.
        material("Baltic birch 18 mm 5x5 ft", "Contreplaqué", 18, 31, {1525, 1525}, hex(0xE2C898), hex(0xC2A06A), 0.12f,
                 680, true, Finish::Satin, PanelKind::Plywood, observed),
        material("Plywood bending (wiggle wood) 1/4 in", "Contreplaqué", 6.35, 20.86, four_by_eight, hex(0xD8B988),
                 hex(0xB89358), 0.12f, 600, true, Finish::Satin, PanelKind::Plywood, estimated),
        // Edge-glued panels: 2 × 4 ft sheets, priced per 32 ft².
        material("Edge-glued panel pine 3/4 in", "Bois massif / plaqué", 19.05, 47.09, {1219, 609}, hex(0xE2B873),
                 hex(0xB77F37), 0.2f, 500, true, Finish::Satin, PanelKind::Wood, estimated),
        material("Cabinet back panel birch 1/4 in", "Fonds (HDF)", 5.5, 12.78, four_by_eight, hex(0xDDBE8C),
                 hex(0xBE9A62), 0.12f, 680, true, Finish::Satin, PanelKind::Plywood, estimated),
        material("Quartz countertop 3/4 in", "Plans de travail", 19, 420, {3000, 1400}, hex(0xEFEFEC), hex(0xC7C7C2),
                 0.6f, 2400, false, Finish::Gloss, PanelKind::Stone, estimated),
        material("Acoustic felt panel gray 1/2 in", "Liège et textile", 12, 34, {2400, 1200}, hex(0x8C8F93),
                 hex(0x6E7175), 0.02f, 350, false, Finish::Matt, PanelKind::Textile, estimated),
    };
    // The helper's argument list has no place for this flag, so it is set by index. Index 4 is the
    // fifth sample, the moisture-resistant particleboard; a sample inserted before it would move
    // the flag to another panel.
    expected[4].moisture_resistant = true;

    const std::vector<CatalogueEntry> catalogue = default_panels_usa();
    // Entries are looked up by name, so the samples may stand in any order and do not depend on
    // catalogue positions.
    for (const PanelMaterial& want : expected) EXPECT_EQ(entry_named(catalogue, want.name), want) << want.name;
}

TEST(UsaCatalogue, WoodgrainMelaminesHaveAGrainAndATexturedFinish) {
    int woodgrain = 0;
    for (const CatalogueEntry& entry : default_panels_usa()) {
        const PanelMaterial& m = entry.material;
        const bool named_woodgrain = m.name.starts_with("Melamine woodgrain ");
        // Prefix and heading must imply each other: a woodgrain name under another heading fails,
        // and so does a differently named panel under this one.
        EXPECT_EQ(named_woodgrain, entry.group == "Mélaminés décor bois") << m.name;
        if (!named_woodgrain) continue;
        ++woodgrain;
        EXPECT_TRUE(m.grain) << m.name;
        EXPECT_EQ(m.finish, Finish::Textured) << m.name;
    }
    // Without the count, a catalogue with no woodgrain melamine at all would pass, since the
    // checks after the `continue` would not run.
    EXPECT_EQ(woodgrain, 12);
}

TEST(UsaCatalogue, FoundOnlyByExactName) {
    const std::vector<CatalogueEntry> catalogue = default_panels_usa();
    // Names are compared character by character, with no folding of case or spaces. The failing
    // lookups below differ from a real name by one capital or one space.
    auto has = [&](std::string_view name) {
        return std::ranges::any_of(catalogue, [&](const CatalogueEntry& e) { return e.material.name == name; });
    };
    EXPECT_TRUE(has("Melamine white 3/4 in"));
    EXPECT_FALSE(has("Melamine White 3/4 in"));
    EXPECT_FALSE(has("Melamine white 3/4in"));
    EXPECT_TRUE(has("Plywood sanded pine/fir 3/4 in"));
    EXPECT_TRUE(has("Baltic birch 12 mm 5x5 ft"));
    EXPECT_FALSE(has("Baltic birch 12mm 5x5 ft"));
}

}  // namespace
}  // namespace vq
