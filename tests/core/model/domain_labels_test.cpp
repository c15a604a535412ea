/*
 * Checks the text shown for domain values in the interface languages, and the parsers that turn
 * keywords back into enum values. The labels take no language argument: they follow the interface
 * language, unless a `LanguageOverride` is active on the calling thread. Tests using the fixture
 * may change that shared setting, so French is restored after each of them. The keyword tests run
 * outside the fixture and set no language.
 */
#include "model/domain_labels.h"

#include <gtest/gtest.h>

#include <thread>

#include "format/language.h"
#include "i18n/translate.h"

namespace vq {
namespace domain_labels_test {

class DomainLabelsTest : public ::testing::Test {
protected:
    // The interface language outlives a test. Without this reset, a test that expects French
    // without setting it would depend on which test ran before.
    void TearDown() override { set_interface_language(Language::French); }
};

TEST_F(DomainLabelsTest, ApplianceKindsInEachLanguage) {
    EXPECT_EQ(appliance_kind_label(ApplianceKind::Sink), "Évier");
    EXPECT_EQ(appliance_kind_label(ApplianceKind::Dryer), "Sèche-linge");
    set_interface_language(Language::English);
    EXPECT_EQ(appliance_kind_label(ApplianceKind::Fridge), "Freestanding fridge");
    EXPECT_EQ(appliance_kind_label(ApplianceKind::FridgeBuiltIn), "Integrated fridge");
    EXPECT_EQ(appliance_kind_label(ApplianceKind::Range), "Range cooker");
    EXPECT_EQ(appliance_kind_label(ApplianceKind::Dryer), "Tumble dryer");
    {
        // The braces end the override before Italian is set; while it lasted, it would take
        // precedence over the interface language.
        LanguageOverride portuguese(Language::Portuguese);
        EXPECT_EQ(appliance_kind_label(ApplianceKind::Dishwasher), "Máquina de lavar loiça");
    }
    set_interface_language(Language::Italian);
    EXPECT_EQ(appliance_kind_label(ApplianceKind::Other), "Altro elettrodomestico");
}

TEST_F(DomainLabelsTest, ApplianceLabelFollowsTheCallingThreadsOverride) {
    set_interface_language(Language::English);
    // The view is read after the other thread has ended, so the label's characters must not belong
    // to that thread.
    std::string_view on_other_thread;
    LanguageOverride german(Language::German);
    // The new thread does not inherit the German override, so it falls back to the interface
    // language, English.
    std::thread other([&] { on_other_thread = appliance_kind_label(ApplianceKind::Dishwasher); });
    // Joining first makes it valid to read the variable that the other thread wrote.
    other.join();
    EXPECT_EQ(appliance_kind_label(ApplianceKind::Dishwasher), "Geschirrspüler");
    EXPECT_EQ(on_other_thread, "Dishwasher");
}

TEST_F(DomainLabelsTest, WallFinishesInAllSixLanguages) {
    // Rows follow `WallMaterial` and columns follow `Language`, since the loops cast the indices
    // to those enums. The dimensions come from the counts, so a new language leaves a null entry
    // at the end of each row until its text is added.
    const char* expected[wall_material_count][language_count] = {
        {"Peinture", "Paint", "Pintura", "Anstrich", "Pittura", "Pintura"},
        {"Faïence", "Wall tiles", "Azulejo", "Wandfliesen", "Piastrelle", "Azulejo"},
        {"Béton brut", "Bare concrete", "Hormigón visto", "Sichtbeton", "Cemento a vista", "Betão aparente"},
        {"Lambris bois", "Wood panelling", "Friso de madera", "Holzverkleidung", "Perlinato in legno",
         "Lambril de madeira"},
    };
    for (int m = 0; m < wall_material_count; ++m) {
        for (int l = 0; l < language_count; ++l) {
            LanguageOverride language(static_cast<Language>(l));
            EXPECT_EQ(wall_finish_label(static_cast<WallMaterial>(m)), expected[m][l]) << m << " " << l;
        }
    }
}

}  // namespace
}  // namespace vq

namespace vq {
namespace domain_labels_test {

TEST_F(DomainLabelsTest, FrenchLabelsOfEveryValue) {
    // The loops in this test run up to the enum counts, not the array lengths, so a new enumerator
    // needs its text in the matching array, in enum order.
    const char* families[] = {"Façades", "Caisson", "Fond", "Plinthe", "Plans de travail"};
    for (int i = 0; i < part_family_count; ++i) EXPECT_EQ(part_family_label(static_cast<PartFamily>(i)), families[i]);
    const char* sortes[] = {"Fileur", "Joue de finition", "Corniche", "Cache-lumière", "Crédence", "Plinthe de retour"};
    for (int i = 0; i < sorte_finition_count; ++i) {
        EXPECT_EQ(finishing_kind_label(static_cast<SorteFinition>(i)), sortes[i]);
    }
    const char* kinds[] = {"Mélaminé / stratifié",
                           "Aggloméré brut",
                           "MDF",
                           "OSB",
                           "Contreplaqué",
                           "Bois massif / plaqué",
                           "Verre / miroir",
                           "Métal",
                           "Pierre / béton",
                           "Liège",
                           "Feutre / textile"};
    for (int i = 0; i < panel_kind_count; ++i) EXPECT_EQ(panel_kind_label(static_cast<PanelKind>(i)), kinds[i]);
    EXPECT_EQ(template_label(CabinetTemplate::empty), "Caisson vide");
    EXPECT_EQ(template_label(CabinetTemplate::corner), "Meuble d'angle en L");
    EXPECT_EQ(template_label(CabinetTemplate::oven_column), "Colonne four");
    const char* finishes[] = {"Mat", "Satiné", "Brillant", "Texturé", "Brossé"};
    for (int i = 0; i < finish_count; ++i) EXPECT_EQ(panel_finish_label(static_cast<Finish>(i)), finishes[i]);
}

TEST_F(DomainLabelsTest, StructureLabels) {
    EXPECT_EQ(panel_structure_label(PanelStructure{}), "Panneau plein");
    PanelStructure frame{PanelStructure::Frame{}};
    EXPECT_EQ(panel_structure_label(frame), "Cadre");
    // Giving the frame an arch is what changes its label. `std::get` throws if the structure is
    // not a frame, which the line above has already established.
    std::get<PanelStructure::Frame>(frame.value).arch = 0.1;
    EXPECT_EQ(panel_structure_label(frame), "Cadre cintré (chapeau de gendarme)");
    EXPECT_EQ(panel_structure_label(PanelStructure{PanelStructure::Bars{}}), "Barres");
}

TEST_F(DomainLabelsTest, LabelsFollowTheCurrentLanguage) {
    set_interface_language(Language::English);
    EXPECT_EQ(part_family_label(PartFamily::Back), "Back");
    // The French text serves as the translation key, so the expected label is looked up instead of
    // being written out in English.
    EXPECT_EQ(template_label(CabinetTemplate::oven_column), translate("Colonne four", Language::English));
}

TEST(Keywords, RegionKindAndFinish) {
    // Surrounding spaces and letter case are ignored, but the code must match as a whole: "fra" is
    // refused below.
    EXPECT_EQ(parse_region_code(" FR "), MarketRegion::France);
    EXPECT_EQ(parse_region_code("Fr"), MarketRegion::France);
    EXPECT_EQ(parse_region_code("us"), MarketRegion::Usa);
    EXPECT_EQ(parse_region_code("fra"), std::nullopt);
    EXPECT_EQ(parse_region_code(""), std::nullopt);
    EXPECT_EQ(parse_panel_kind("MDF"), PanelKind::Mdf);
    EXPECT_EQ(parse_panel_kind(" Glass "), PanelKind::Glass);
    EXPECT_EQ(parse_panel_kind("ParticleBoard"), PanelKind::Particle);
    EXPECT_EQ(parse_panel_kind("\u212Aork"), std::nullopt);  // Kelvin sign K: lower case k, but "kork"
    // The Kelvin sign becomes an ordinary k in Unicode lower case, giving "cork". A conversion
    // limited to ASCII would leave it as it is and refuse the word.
    EXPECT_EQ(parse_panel_kind("Cor\u212A"), PanelKind::Cork);
    // The accepted keyword is the longer "particleboard", not the name of the enumerator.
    EXPECT_EQ(parse_panel_kind("particle"), std::nullopt);
    EXPECT_EQ(parse_panel_kind(""), std::nullopt);
    // The trimming covers the tab and the no-break space, not just the plain space.
    EXPECT_EQ(parse_finish("\tGLOSS\u00a0"), Finish::Gloss);
    // The parser reads keywords, not labels: "Mat" is the French text shown for a finish, yet it
    // is not accepted as input.
    EXPECT_EQ(parse_finish("mat"), std::nullopt);
    EXPECT_EQ(parse_region_code("U\u212A"), std::nullopt);
}

}  // namespace
}  // namespace vq
