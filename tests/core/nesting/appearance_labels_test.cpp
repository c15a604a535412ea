/*
 * Pins the display texts of board orientations and surface finishes in French, and checks that a
 * language override set on one thread changes the labels there and not on the thread that started
 * it.
 */
#include "nesting/appearance_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "format/language.h"

namespace vq {
namespace appearance_labels_test {

TEST(AppearanceLabels, FrenchInVariantOrder) {
    std::vector<std::string> orientations;
    for (const Orientation o :
         {Orientation::HorizontalX, Orientation::HorizontalZ, Orientation::FrontY, Orientation::SideY})
        orientations.emplace_back(orientation_label(o));
    EXPECT_EQ(orientations, (std::vector<std::string>{"Horizontal (longueur en X)", "Horizontal (longueur en Z)",
                                                      "Vertical de face (longueur en hauteur)",
                                                      "Vertical de côté (longueur en hauteur)"}));
    std::vector<std::string> surfaces;
    // The cast ties each text to the number of its enumerator: 0 must read "Mat" and 5 "Lumière",
    // so reordering the enum breaks this list.
    for (int s = 0; s < 6; ++s) surfaces.emplace_back(surface_finish_label(static_cast<DecorSurface>(s)));
    EXPECT_EQ(surfaces, (std::vector<std::string>{"Mat", "Satiné", "Brillant", "Métal", "Verre", "Lumière"}));
}

TEST(AppearanceLabels, ThreadOverrideWins) {
    std::string german_surface, german_orientation;
    std::thread worker([&] {
        LanguageOverride german(Language::German);
        german_surface = surface_finish_label(DecorSurface::Satin);
        german_orientation = orientation_label(Orientation::SideY);
    });
    // The strings are filled by the worker, so they may be read only once the join has returned.
    worker.join();
    EXPECT_EQ(german_surface, "Seidenmatt");
    EXPECT_EQ(german_orientation, "Vertikal seitlich (Länge in der Höhe)");
    EXPECT_EQ(surface_finish_label(DecorSurface::Satin), "Satiné");  // this thread stays in French
}

}  // namespace appearance_labels_test
}  // namespace vq
