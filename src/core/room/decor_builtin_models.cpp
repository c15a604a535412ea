/*
 * Builds the fixed decor models from boxes, lathed profiles and ellipsoids, with y pointing up.
 * Each builder makes primitives and merges them into one mesh, where primitives with the same
 * name, colour and surface become one part. A profile lists (radius, height) pairs, and its
 * direction matters: the outer side is drawn upwards and the inner side downwards, so that the
 * normals point away from the material.
 */
#include "room/decor_builtin_models.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "room/decor_mesh.h"

namespace vq::decor_builtin {

namespace {

using Profile = std::initializer_list<std::array<float, 2>>;

constexpr Rgb near_black{0.04f, 0.04f, 0.045f};
constexpr Rgb warm_wood{0.55f, 0.38f, 0.22f};

// The list's backing array lives until the end of the caller's full expression, and lathe_mesh
// keeps no reference to the span, so passing braces directly is fine.
DecorMesh lathe(const char* name, Rgb color, DecorSurface surface, Profile profile, std::uint32_t segments,
                std::array<float, 2> axis = {0, 0}) {
    return lathe_mesh(name, color, surface, axis,
                      std::span<const std::array<float, 2>>(profile.begin(), profile.size()), segments);
}

// Merges every primitive into the first, in order.
DecorMesh assemble(std::initializer_list<DecorMesh*> primitives) {
    DecorMesh model;
    for (DecorMesh* primitive : primitives) merge_decor_mesh(model, std::move(*primitive));
    return model;
}

}  // namespace

DecorMesh build_decor_vase() {
    // The outline swells to radius 85 at height 90, narrows to 38 at the neck and turns inwards at
    // the rim. The inner wall goes down only to height 262, so just the neck has an inside.
    return lathe("Vase", {0.85f, 0.86f, 0.84f}, DecorSurface::Glossy,
                 {{0, 0}, {55, 0}, {85, 90}, {70, 200}, {38, 260}, {48, 300}, {44, 300}, {34, 262}}, 40);
}

DecorMesh build_decor_fruit_bowl() {
    DecorMesh model = lathe("Coupe", {0.92f, 0.92f, 0.90f}, DecorSurface::Glossy,
                            {{0, 0}, {60, 0}, {60, 15}, {150, 90}, {143, 92}, {55, 22}, {0, 22}}, 40);
    const std::array<std::pair<Rgb, DecorPoint>, 4> fruits{{
        {{0.85f, 0.12f, 0.08f}, {-40, 70, 0}},
        {{0.95f, 0.55f, 0.05f}, {40, 70, 20}},
        {{0.55f, 0.75f, 0.12f}, {0, 75, -45}},
        {{0.85f, 0.12f, 0.08f}, {5, 120, 0}},
    }};
    // Three fruits lie in the bowl and the fourth rests above them. The two red ones share name,
    // colour and surface, so they end up in a single part.
    for (const auto& [color, centre] : fruits) {
        merge_decor_mesh(model, ellipsoid_mesh("Fruit", color, DecorSurface::Glossy, centre, {38, 38, 38}, 16));
    }
    return model;
}

DecorMesh build_decor_books() {
    // Each book starts at the height where the one below ends: 28, 66, then 94. Changing a
    // thickness means shifting all the books above it.
    const std::array<std::pair<Rgb, std::pair<DecorPoint, DecorPoint>>, 4> books{{
        {{0.55f, 0.10f, 0.10f}, {{0, 0, 0}, {240, 28, 170}}},
        {{0.10f, 0.22f, 0.45f}, {{9, 28, 4.5f}, {237, 66, 166.5f}}},
        {{0.85f, 0.80f, 0.65f}, {{18, 66, 9}, {234, 94, 163}}},
        {{0.15f, 0.35f, 0.20f}, {{7, 94, 3.5f}, {211, 132, 149.5f}}},
    }};
    DecorMesh model;
    for (const auto& [color, corners] : books) {
        merge_decor_mesh(model, box_mesh("Livre", color, DecorSurface::Satin, corners.first, corners.second));
    }
    return model;
}

DecorMesh build_decor_bottles() {
    struct Bottle {
        Rgb color;
        float height;
        std::array<float, 2> axis;
    };
    const std::array<Bottle, 3> bottles{{
        {{0.12f, 0.35f, 0.18f}, 300, {0, 0}},
        {{0.45f, 0.12f, 0.10f}, 280, {95, 20}},
        {{0.85f, 0.85f, 0.80f}, 320, {190, 0}},
    }};
    DecorMesh model;
    for (const Bottle& b : bottles) {
        const float h = b.height;
        // The shoulder and neck scale with the height: at 300 mm the body ends at 186 and the neck
        // starts at 240. The radius stays 38, so axes must be more than 76 mm apart; the first two
        // are about 97 mm apart.
        merge_decor_mesh(model, lathe("Bouteille", b.color, DecorSurface::Glass,
                                      {{0, 0}, {38, 0}, {38, 0.62f * h}, {14, 0.8f * h}, {13, h}, {0, h}}, 28, b.axis));
    }
    return model;
}

DecorMesh build_decor_pendant_lamp() {
    DecorMesh shade =
        lathe("Abat-jour", near_black, DecorSurface::Satin, {{170, 0}, {160, 10}, {40, 180}, {15, 200}, {0, 200}}, 40);
    // The bulb reaches from height 5 to 115, inside the shade, whose lower rim is at 0. The cable
    // starts at 200, where the shade closes.
    DecorMesh bulb = ellipsoid_mesh("Ampoule", {1.0f, 0.82f, 0.55f}, DecorSurface::Light, {0, 60, 0}, {45, 55, 45}, 16);
    DecorMesh cable = lathe("Câble", near_black, DecorSurface::Matte, {{3, 200}, {3, 900}}, 8);
    return assemble({&shade, &bulb, &cable});
}

DecorMesh build_decor_table_lamp() {
    DecorMesh foot = lathe("Pied", {0.78f, 0.60f, 0.30f}, DecorSurface::Metal,
                           {{0, 0}, {80, 0}, {80, 15}, {12, 25}, {10, 330}, {0, 330}}, 32);
    // The profile goes up the outside and down the inside 5 mm further in, leaving the shade open
    // at top and bottom. It starts at 300, below the top of the foot at 330, so the two overlap in
    // height.
    DecorMesh shade = lathe("Abat-jour", {0.95f, 0.93f, 0.86f}, DecorSurface::Light,
                            {{150, 300}, {95, 480}, {90, 480}, {145, 300}}, 40);
    return assemble({&foot, &shade});
}

DecorMesh build_decor_stool() {
    DecorMesh model =
        lathe("Assise", warm_wood, DecorSurface::Satin, {{0, 730}, {180, 730}, {185, 750}, {180, 770}, {0, 770}}, 40);
    for (int i = 0; i < 4; ++i) {
        // The quarter turns start at 45°, which puts the first leg at about (106, 106) on a circle
        // of radius 150.
        const float theta = static_cast<float>(i) * 3.1415927f / 2 + 3.1415927f / 4;
        merge_decor_mesh(model, lathe("Pied", near_black, DecorSurface::Metal, {{12, 0}, {12, 730}}, 10,
                                      {150 * std::cos(theta), 150 * std::sin(theta)}));
    }
    // The first point is repeated at the end to close the ring's section. Its 138 to 150 mm radii
    // cover the inner half of the legs, so the ring meets them.
    merge_decor_mesh(model, lathe("Repose-pieds", near_black, DecorSurface::Metal,
                                  {{150, 300}, {150, 316}, {138, 316}, {138, 300}, {150, 300}}, 40));
    return model;
}

DecorMesh build_decor_chair() {
    DecorMesh model = box_mesh("Assise", warm_wood, DecorSurface::Satin, {0, 430, 0}, {450, 460, 450});
    for (const auto& [x, z] : std::array<std::pair<float, float>, 4>{{{20, 20}, {400, 20}, {20, 400}, {400, 400}}}) {
        merge_decor_mesh(model, box_mesh("Pied", warm_wood, DecorSurface::Satin, {x, 0, z}, {x + 30, 430, z + 30}));
    }
    // The uprights stand on the seat's top at 460, above the low-z edge. The backrest is 25 mm
    // deep against their 30, so its front lies 5 mm behind theirs.
    merge_decor_mesh(model, box_mesh("Montant", warm_wood, DecorSurface::Satin, {20, 460, 0}, {50, 880, 30}));
    merge_decor_mesh(model, box_mesh("Montant", warm_wood, DecorSurface::Satin, {400, 460, 0}, {430, 880, 30}));
    merge_decor_mesh(model, box_mesh("Dossier", warm_wood, DecorSurface::Satin, {20, 700, 0}, {430, 860, 25}));
    return model;
}

DecorMesh build_decor_rug() {
    const Rgb border{0.30f, 0.24f, 0.20f};
    DecorMesh model = box_mesh("Tapis", {0.55f, 0.50f, 0.44f}, DecorSurface::Matte, {0, 0, 0}, {2000, 8, 1400});
    // The stripes rise 1 mm above the rug, because faces at the same height would flicker against
    // each other when drawn.
    merge_decor_mesh(model, box_mesh("Bordure", border, DecorSurface::Matte, {80, 8, 80}, {1920, 9, 120}));
    merge_decor_mesh(model, box_mesh("Bordure", border, DecorSurface::Matte, {80, 8, 1280}, {1920, 9, 1320}));
    return model;
}

DecorMesh build_decor_frame() {
    DecorMesh model = box_mesh("Cadre", near_black, DecorSurface::Satin, {0, 0, 0}, {600, 800, 25});
    merge_decor_mesh(model,
                     box_mesh("Image", {0.80f, 0.62f, 0.42f}, DecorSurface::Glossy, {40, 40, 25}, {560, 760, 27}));
    // The flattened ellipsoid is centred on the picture's front at z = 27, so half of its 4 mm
    // depth shows. Its colour differs, so it stays a separate part despite the shared name.
    merge_decor_mesh(
        model, ellipsoid_mesh("Image", {0.20f, 0.32f, 0.50f}, DecorSurface::Glossy, {300, 330, 27}, {180, 140, 2}, 24));
    return model;
}

}  // namespace vq::decor_builtin
