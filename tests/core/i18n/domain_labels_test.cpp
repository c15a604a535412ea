/*
 * Checks that the labels of appliances and wall finishes follow the language in force when they
 * are asked for. That language is the calling thread's LanguageOverride if one is open, else the
 * interface language shared by the threads. The tests switch between the two and compare the
 * labels with literal texts.
 */
#include "i18n/domain_labels.h"

#include <gtest/gtest.h>

#include <thread>

#include "i18n/language.h"

namespace vq {
namespace {

class DomainLabelsTest : public ::testing::Test {
protected:
    // Other tests expect French, and the setting would otherwise outlast this one.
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
        // Takes precedence over English inside this block; it must end before Italian is set
        // below, or it would hide that change.
        LanguageOverride portuguese(Language::Portuguese);
        EXPECT_EQ(appliance_kind_label(ApplianceKind::Dishwasher), "Máquina de lavar loiça");
    }
    set_interface_language(Language::Italian);
    EXPECT_EQ(appliance_kind_label(ApplianceKind::Other), "Altro elettrodomestico");
}

TEST_F(DomainLabelsTest, ApplianceLabelFollowsTheCallingThreadsOverride) {
    set_interface_language(Language::English);
    std::string_view on_other_thread;
    LanguageOverride german(Language::German);
    // The override belongs to the thread that opened it, so the new thread falls back on English.
    // The view is read after join(), so its text must outlive that thread.
    std::thread other([&] { on_other_thread = appliance_kind_label(ApplianceKind::Dishwasher); });
    other.join();
    EXPECT_EQ(appliance_kind_label(ApplianceKind::Dishwasher), "Geschirrspüler");
    EXPECT_EQ(on_other_thread, "Dishwasher");
}

TEST_F(DomainLabelsTest, WallFinishesInAllSixLanguages) {
    // Rows follow the order of WallMaterial and columns that of Language, since the loops cast
    // their indices to both. A new material or language needs its texts here: an entry left out
    // would be a null pointer.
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
