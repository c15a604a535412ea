// A record made without arguments holds the values that a new project, or a
// file leaving the member out, gets; and records compare by value.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "model/appliance.h"
#include "model/decor.h"
#include "model/fittings.h"
#include "model/hardware.h"
#include "model/library_file.h"
#include "model/material_library.h"
#include "model/nesting_settings.h"
#include "model/pricing.h"
#include "model/project.h"
#include "model/project_info.h"
#include "model/project_settings.h"
#include "model/room.h"
#include "model/suivi.h"

namespace vq {
namespace defaults_test {

TEST(ModelDefaults, PricingOfANewLibrary) {
    // A const object without an initialiser compiles only if its type supplies the defaults,
    // through member initialisers or a constructor. The declaration itself therefore guards
    // against a plain number left without a value.
    const PricingSettings pricing;
    EXPECT_EQ(pricing.waste_pct, 12);
    EXPECT_EQ(pricing.margin_pct, 25);
    EXPECT_EQ(pricing.vat_pct, 20);
    EXPECT_EQ(pricing.currency, Currency::Eur);
    EXPECT_EQ(pricing.units, Units::Metric);
    EXPECT_EQ(pricing.region, MarketRegion::France);
    EXPECT_EQ(pricing.rate_date, "");
    EXPECT_EQ(pricing.panel_mode, PanelMode::WholeSheets);
    EXPECT_EQ(pricing.offcut_reuse_pct, 50);
    EXPECT_EQ(pricing.edge_overlength_mm, 50);
    EXPECT_EQ(pricing.edge_roll_m, 0);

    const LaborSettings& labor = pricing.labor;
    EXPECT_EQ(labor.workshop_rate, 55);
    EXPECT_EQ(labor.site_rate, 50);
    EXPECT_EQ(labor.margin_pct, 25);
    EXPECT_EQ(labor.delivery_flat, 80);
    // `EXPECT_EQ` compares doubles exactly. That works for 0.6 because the same literal rounds to
    // the same double on both sides; a default obtained by arithmetic might differ in its last
    // bit.
    EXPECT_EQ(labor.delivery_per_km, 0.6);

    const MachiningPrices machining;
    EXPECT_EQ(machining.groove_per_m, 0.03);
    EXPECT_EQ(machining.rebate_per_m, 0.03);
    EXPECT_EQ(machining.calibrage_per_m, 0.1);
}

TEST(ModelDefaults, EveryLabourPostIsSetWithItsMinutes) {
    // One row per post with its default minutes. The order of the rows does not matter, since the
    // loop looks each post up by key.
    const std::pair<LaborPost, double> minutes[] = {
        {LaborPost::cutting, 3},          {LaborPost::edging, 1},
        {LaborPost::machining, 0.3},      {LaborPost::assembly_base, 35},
        {LaborPost::assembly_wall, 30},   {LaborPost::assembly_tall, 60},
        {LaborPost::drawers, 10},         {LaborPost::doors, 5},
        {LaborPost::handles, 2},          {LaborPost::installation, 60},
        {LaborPost::worktop_cutouts, 30}, {LaborPost::worktop_fitting, 45},
        {LaborPost::worktop_joints, 40},  {LaborPost::delivery, 0},
    };
    const LaborSettings labor;
    ASSERT_EQ(labor.posts.size(), std::size(minutes));
    // Ties the table to the enum: adding a post raises `labor_post_count` and fails here until the
    // post has a row with its minutes.
    ASSERT_EQ(std::size(minutes), static_cast<std::size_t>(labor_post_count));
    for (const auto& [post, expected] : minutes) {
        SCOPED_TRACE(static_cast<int>(post));
        // `at` throws for a missing key, so a fatal check comes first and names the post through
        // the trace above.
        ASSERT_TRUE(labor.posts.contains(post));
        // The whole setting is compared, so a post must be switched on, carry its minutes and have
        // no forced quantity.
        EXPECT_EQ(labor.posts.at(post), (LaborPostSetting{true, expected, std::nullopt}));
    }
    // The map is walked in post order, the order of the quote's lines.
    EXPECT_EQ(labor.posts.begin()->first, LaborPost::cutting);
    EXPECT_EQ(labor.posts.rbegin()->first, LaborPost::delivery);

    // A setting read without its members.
    EXPECT_EQ(LaborPostSetting{}, (LaborPostSetting{true, 0, std::nullopt}));
}

TEST(ModelDefaults, MaterialLibrarySettings) {
    const MaterialLibrary library;
    EXPECT_TRUE(library.panels.empty());
    EXPECT_TRUE(library.edges.empty());
    EXPECT_EQ(library.edge_trim, 0);
    EXPECT_EQ(library.recut_oversize, 0);
    EXPECT_EQ(library.shelf_clearance, 1.0);
    // Nested records are compared with their own defaults. Their numbers are fixed by the pricing
    // test, so a changed price has to be edited in one place.
    EXPECT_EQ(library.machining, MachiningPrices{});
    EXPECT_EQ(library.pricing, PricingSettings{});
    EXPECT_EQ(library.edge_matching, (EdgeMatching{true, 2.0, 0.8, 0.4}));
    EXPECT_EQ(library.handle_settings.handle, "Poignée barre 128 mm");
    EXPECT_EQ(library.handle_settings.door_orientation, HandleOrientation::Vertical);
    EXPECT_EQ(library.handle_settings.drawer_position, DrawerHandlePosition::Top);
    EXPECT_FALSE(library.market_memo.has_value());
    EXPECT_TRUE(library.market_origins.empty());
    EXPECT_FALSE(library.price_entry.has_value());

    const LibraryFile file;
    EXPECT_EQ(file.format, "corvalinde-library");
    EXPECT_EQ(file.version, 1u);
    // The sections are optional, which keeps a file without hardware distinct from a file whose
    // hardware holds default values.
    EXPECT_FALSE(file.hardware.has_value());
    EXPECT_FALSE(file.machining.has_value());
}

TEST(ModelDefaults, HardwareRecordsTakeTheirReadingDefaults) {
    const HingeDef hinge;
    // These three defaults agree with the standard hinge of the built-in catalogue: 110° opening,
    // 45 mm screw spacing and 9.5 mm offset.
    EXPECT_EQ(hinge.opening_angle, 110);
    EXPECT_EQ(hinge.door_screw_spacing, 45);
    EXPECT_EQ(hinge.door_screw_offset, 9.5);

    const DrawerSystemDef system;
    EXPECT_EQ(system.bottom_width_deduction, 75);
    EXPECT_EQ(system.back_width_deduction, 87);
    EXPECT_EQ(system.bottom_length_deduction, 24);
    EXPECT_EQ(system.wood_joint, WoodJoint::dowels);
    // Fails if any of the three is present, but the message does not say which one.
    EXPECT_FALSE(system.max_load || system.runner || system.undermount);

    const UndermountPrep prep;
    EXPECT_EQ(prep.under_bottom_clearance, 27.5);
    EXPECT_EQ(prep.top_clearance, 7);
    EXPECT_EQ(prep.screw_above_bottom, 9.5);
    EXPECT_EQ(prep.max_side_thickness, 16);

    const FastenerDef fastener;
    EXPECT_FALSE(fastener.rule.has_value());
    // A `std::variant` without an initialiser starts as its first alternative, so reordering the
    // alternatives can change what an empty operation holds.
    EXPECT_TRUE(std::holds_alternative<FastenerOp::PriorityFace>(FastenerOp{}.value));
    EXPECT_FALSE(FastenerOp::PriorityFace{}.through);
    EXPECT_FALSE(FastenerOp::NonPriorityFace{}.beyond_middle.has_value());

    const RunnerDef runner;
    // The catalogue's runners set a machining price of 4, but a runner made without arguments has
    // 0. The slide height and box pilot sizes below are the same in both.
    EXPECT_EQ(runner.machining_price, 0);
    EXPECT_EQ(runner.slide_height, 45);
    EXPECT_EQ(runner.box_pilot_diameter, 3);
    EXPECT_EQ(runner.box_pilot_depth, 8);

    EXPECT_FALSE(AccessoryDef{}.per_metre);
    EXPECT_EQ(HandleDef{}.machining_price, 0);
}

TEST(ModelDefaults, RuleTablesAreTheBuiltInOnes) {
    // A library made without arguments already carries its rule tables although its lists of items
    // are empty. The items come from `default_hardware_library()`, so the two must not be used
    // interchangeably.
    const HardwareLibrary hardware;
    const HingeChart& chart = hardware.hinge_chart;
    using Rows = std::vector<std::pair<double, std::uint32_t>>;
    // Vector equality covers the number and order of the rows as well as their values, so a row
    // added or moved fails the test.
    EXPECT_EQ(chart.by_height, (Rows{{900, 2}, {1600, 3}, {2000, 4}, {2400, 5}}));
    EXPECT_EQ(chart.by_weight, (Rows{{6, 2}, {12, 3}, {17, 4}, {22, 5}}));
    EXPECT_EQ(chart.height_step, 400);
    EXPECT_EQ(chart.weight_step, 5);
    EXPECT_EQ(chart.wide_door, 600);
    EXPECT_EQ(chart.tall_door, 2000);
    EXPECT_EQ(chart.heavy_door, 25);
    EXPECT_EQ(chart.handle_kg, 0.2);
    EXPECT_EQ(chart.grid_pitch, 32);

    EXPECT_EQ(hardware.seuils_implantation.evier_eau_max, 1500);
    EXPECT_EQ(hardware.seuils_implantation.hotte_min, 650);
    EXPECT_EQ(hardware.seuils_implantation.hotte_max, 750);
    EXPECT_EQ(hardware.seuils_implantation.triangle_min, 4000);
    EXPECT_EQ(hardware.seuils_implantation.triangle_max, 7000);
    EXPECT_EQ(hardware.seuils_fixation, (SeuilsFixation{1500, 2, 400}));
    EXPECT_EQ(hardware.ergonomie, (Ergonomie{1700, 0.55, 50, 700, 1500, 1900, 150}));
    EXPECT_TRUE(hardware.fasteners.empty());
    EXPECT_TRUE(hardware.accessories.empty());
}

TEST(ModelDefaults, ProjectHeaderAndSettings) {
    const ProjectInfo info;
    EXPECT_EQ(info.company, "");
    EXPECT_EQ(info.quote.validity_days, 30u);
    EXPECT_EQ(info.quote.discount_pct, 0);
    EXPECT_EQ(info.quote.deposit_pct, 30);
    // Absent is not the same as 0 here: an empty optional says that no labour rate was given,
    // while 0 would be a rate.
    EXPECT_FALSE(info.quote.labor_vat_pct.has_value());
    EXPECT_EQ(info.quote.presentation, QuotePresentation::flat);

    const NestingSettings nesting;
    EXPECT_EQ(nesting.kerf, 4);
    EXPECT_EQ(nesting.trim, 10);
    EXPECT_TRUE(nesting.allow_rotation);
    EXPECT_EQ(nesting.effort, 3u);
    EXPECT_EQ(nesting.min_offcut, 300);
    EXPECT_TRUE(nesting.stock.empty());
    EXPECT_TRUE(nesting.use_stock);
    EXPECT_EQ(nesting.scie, SawDirection::Verticale);
    EXPECT_EQ(nesting.niveaux_max, 3u);
    EXPECT_EQ(Offcut{}.location, "");

    EXPECT_EQ(PoseRangee{}, (PoseRangee{false, false, 30}));
    EXPECT_EQ(ReglagesPlacement{}.hauteur_pose_hauts, 1450);

    const ReglagesFinitions finitions;
    // The feature as a whole is off by default although most of its parts, listed below, are on.
    EXPECT_FALSE(finitions.actif);
    EXPECT_FALSE(finitions.cache_lumiere);
    EXPECT_TRUE(finitions.fileurs && finitions.joues && finitions.joue_au_sol && finitions.corniche &&
                finitions.bandeau_lumineux && finitions.credence && finitions.retours_plinthe);
    // This array and `expected` are parallel, and a failure prints the index: 3 means
    // `debord_corniche`, expected to be 20. The loop is bounded by the length of this array, so an
    // entry added here needs its value in the other one, or the loop reads past the end.
    const double sizes[] = {finitions.fileur_angle,    finitions.surcote_fileur, finitions.epaisseur_joue,
                            finitions.debord_corniche, finitions.hauteur_cache,  finitions.hauteur_credence,
                            finitions.ecart_prises,    finitions.hauteur_prise};
    const double expected[] = {50, 10, 19, 20, 40, 600, 1200, 150};
    for (std::size_t i = 0; i < std::size(sizes); ++i) EXPECT_EQ(sizes[i], expected[i]) << i;
    EXPECT_FALSE(finitions.materiau_credence.has_value());
}

TEST(ModelDefaults, RoomAppliancesAndDecor) {
    const Room room;
    EXPECT_EQ(room.wall_thickness, 100);
    EXPECT_TRUE(room.openings.empty() && room.outline.empty() && room.wall_specs.empty());

    const Opening opening;
    EXPECT_FALSE(opening.hinge_right);
    EXPECT_TRUE(opening.swing_in);
    EXPECT_EQ(WallSpec{}, (WallSpec{std::nullopt, std::nullopt, std::nullopt, WallMaterial::Paint, 0}));
    EXPECT_FALSE(RoofSlope{}.ridge.has_value());
    // The number behind the enumerator is fixed, not just its name, so inserting a side before
    // `West` fails here.
    EXPECT_EQ(static_cast<std::uint16_t>(WallSide::West), 3);

    const Appliance appliance;
    EXPECT_FALSE(appliance.cutout.has_value());
    EXPECT_FALSE(appliance.flush);
    EXPECT_FALSE(appliance.supplied);
    EXPECT_EQ(appliance.price, 0);
    EXPECT_EQ(appliance.purchase_price, 0);
    EXPECT_EQ(appliance.integration, Integration::Encastrable);

    const DecorObject object;
    EXPECT_EQ(object.rotation_y_deg, 0);
    EXPECT_EQ(object.scale, 1);
    EXPECT_FALSE(object.hidden);
    EXPECT_EQ(DecorPart{}.surface, DecorSurface::Matte);
    // A default model owns an empty mesh instead of a null pointer. The check is fatal because the
    // next line reads through the pointer.
    ASSERT_NE(DecorModel{}.mesh, nullptr);
    EXPECT_TRUE(DecorModel{}.mesh->positions.empty());
}

TEST(ModelEquality, NestedValuesCount) {
    MaterialLibrary a;
    MaterialLibrary b = a;
    EXPECT_EQ(a, b);
    // The post is already in the default map, so `operator[]` changes the existing entry. The
    // difference lies four levels down, inside a map value.
    b.pricing.labor.posts[LaborPost::doors].forced_qty = 2;
    EXPECT_NE(a, b);
    // Resetting to the original leaves the hinge chart as the sole difference for the next
    // comparison.
    b = a;
    // Turns the last height row from {2400, 5} into {2400, 6}.
    b.hardware.hinge_chart.by_height.back().second = 6;
    EXPECT_NE(a, b);

    Room room;
    Room other = room;
    other.wall_colors.push_back(std::nullopt);
    EXPECT_NE(room, other);  // an entry without colour is still an entry
    room.wall_colors.push_back(std::nullopt);
    EXPECT_EQ(room, other);

    // 0 equals -0; a NaN equals nothing, not even itself.
    Appliance plus;
    Appliance minus;
    minus.price = -0.0;
    EXPECT_EQ(plus, minus);
    plus.price = std::numeric_limits<double>::quiet_NaN();
    // Comparing an object with itself must reach its members. An equality that first tested for
    // the same address would call the two equal and break this.
    EXPECT_NE(plus, plus);
}

TEST(ModelEquality, DecorMeshesAreSharedAndComparedByContent) {
    DecorMesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh.parts = {DecorPart{"Pied", Rgb{0.5f, 0.5f, 0.5f}, DecorSurface::Metal, {0, 1, 2}}};

    DecorModel model{1, "Lampe", "lampe", std::make_shared<const DecorMesh>(mesh)};
    const DecorModel copy = model;
    // Comparing `shared_ptr` values compares addresses, so this shows that both models point to
    // one mesh, not merely to equal ones.
    EXPECT_EQ(copy.mesh, model.mesh);  // a copy shares the mesh
    EXPECT_EQ(copy, model);

    DecorModel rebuilt = model;
    rebuilt.mesh = std::make_shared<const DecorMesh>(mesh);
    // The addresses now differ, so the models can be equal only if the comparison looks at what
    // the pointers lead to.
    EXPECT_EQ(rebuilt, model);  // another mesh of the same content
    DecorMesh moved = mesh;
    // Moves the second point from x = 1 to x = 2. The edit is made on a separate copy, because the
    // mesh held by a model is const.
    moved.positions[1][0] = 2;
    rebuilt.mesh = std::make_shared<const DecorMesh>(moved);
    EXPECT_NE(rebuilt, model);

    // A NaN inside the mesh: equal through the shared mesh only.
    DecorMesh odd = mesh;
    odd.positions[0][1] = std::nanf("");
    model.mesh = std::make_shared<const DecorMesh>(odd);
    const DecorModel shared = model;
    // A comparison by content would fail on the NaN, so the shared pointer alone has to be enough
    // for equality.
    EXPECT_EQ(shared, model);
    DecorModel separate = model;
    separate.mesh = std::make_shared<const DecorMesh>(odd);
    // Here the pointers differ and the contents are compared; the NaN in the first point then
    // makes two copies of the same mesh unequal.
    EXPECT_NE(separate, model);
}

TEST(ModelDefaults, FittingStyleReadWithItsRuleOnly) {
    const FittingStyle fittings;
    // None of these choices is made in an empty style; a single one that is set fails the line.
    EXPECT_FALSE(fittings.system32 || fittings.fastener || fittings.hinge || fittings.shelf_pin || fittings.runner ||
                 fittings.handle);
    EXPECT_FALSE(fittings.alignment_dowel || fittings.hinge_door_pilots);
    EXPECT_EQ(fittings.shelf_pin_row, 1u);
    EXPECT_EQ(fittings.mounting, (Mounting{FeetKind::Feet, HangingKind::Rail, DamperKind::Integrated, true}));
    EXPECT_EQ(fittings.mitre_joint, MitreJoint::Biscuits);
    EXPECT_EQ(fittings.slope_joint, SlopeJoint::Fastener);
}

TEST(ModelDefaults, EmptyProject) {
    const Project project;
    EXPECT_EQ(project.format_version, 7u);
    EXPECT_EQ(project.name, "");
    EXPECT_TRUE(project.cabinets.empty() && project.plinths.empty() && project.panels.empty() &&
                project.appliances.empty() && project.decor_models.empty() && project.decor.empty());
    EXPECT_FALSE(project.room.has_value());
    EXPECT_EQ(project.info, ProjectInfo{});
    EXPECT_EQ(project.nesting, NestingSettings{});
    EXPECT_EQ(project.plan_travail.jonction, JonctionPlan::JointDroit);
    EXPECT_TRUE(suivi_is_empty(project.suivi));
    EXPECT_TRUE(project.open_notices.empty() && project.open_corrections.empty());
}

TEST(ModelEquality, ProjectComparesEveryMember) {
    Project project;
    // `emplace_back` returns a reference to the new cabinet, so its width can be set in the same
    // statement.
    project.cabinets.emplace_back().width = 600;
    const Project copy = project;
    EXPECT_EQ(copy, project);

    Project changed = copy;
    // From here on, `changed` is reset from `copy` before each new edit, so that each inequality
    // has a single cause.
    changed.cabinets.front().width = 601;
    EXPECT_NE(changed, project);

    // A room holding default values is not the absence of a room.
    changed = copy;
    changed.room.emplace();
    EXPECT_NE(changed, project);

    // The notices and corrections of an opening belong to the value.
    changed = copy;
    changed.open_corrections.push_back(Correction{"Meuble « Bas 60 »", "Identifiant en double", "3", "8"});
    EXPECT_NE(changed, project);

    // Decor models copied with the project share their meshes.
    project.decor_models.emplace_back();
    const Project with_decor = project;
    // A default model has a non-null mesh, so equal addresses here mean that the mesh is shared,
    // not that both are null.
    EXPECT_EQ(with_decor.decor_models.front().mesh, project.decor_models.front().mesh);
    EXPECT_EQ(with_decor, project);
}

TEST(Suivi, EmptyWhenNoPieceHasAStepDone) {
    Suivi suivi;
    EXPECT_TRUE(suivi_is_empty(suivi));
    // Entries with no step done do not count: the map has two pieces and the record is still
    // considered empty.
    suivi.pieces["M1-3-2"] = EtatPiece{};
    suivi.pieces["M10-1-1"] = EtatPiece{};
    EXPECT_TRUE(suivi_is_empty(suivi));

    // Pointers to the four step members, so that each step is tried alone. A check that ignored
    // one of them would fail on that pass.
    bool EtatPiece::*const steps[] = {&EtatPiece::debitee, &EtatPiece::chantee, &EtatPiece::usinee, &EtatPiece::montee};
    for (const auto step : steps) {
        // A new copy on every pass keeps the step set in the previous pass from hiding one that is
        // not looked at.
        Suivi one = suivi;
        EtatPiece etat;
        etat.*step = true;
        one.pieces["M2-1-1"] = etat;
        EXPECT_FALSE(suivi_is_empty(one));
    }
    // Codes are held in byte order: M10 before M2.
    suivi.pieces["M2-1-1"] = EtatPiece{};
    // "M1-3-2" precedes "M10-1-1" because '-' sorts before '0' in the third place, and both
    // precede "M2-1-1" because '1' sorts before '2'.
    EXPECT_EQ(suivi.pieces.begin()->first, "M1-3-2");
    EXPECT_EQ(std::next(suivi.pieces.begin())->first, "M10-1-1");
}

}  // namespace
}  // namespace vq
