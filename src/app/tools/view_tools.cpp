/*
 * Turns a tool call's arguments into a picture: arguments become a view, cabinet ids and a pixel
 * size, then the project becomes meshes, a camera is placed for them, and the raster image goes
 * out as base64 PNG with a caption. Each stage that can fail yields either its value or a reason,
 * and the first failure ends the call with that text. The view words are matched through fixed
 * tables after the sent text has been normalised and shortened, so a table entry is the bare word
 * and not the whole phrase.
 */
#include "app/tools/view_tools.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/state/app.h"
#include "app/tools/argument_readers.h"
#include "format/base64.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "materials/material_labels.h"
#include "render/raster/png.h"
#include "render/raster/rasterize.h"
#include "render/scene/cabinet_meshes.h"

namespace vq::mcp {

namespace view_tools_detail {

// Pairs a view with the words that select it.
struct ViewWords {
    ImageView view;
    std::span<const std::string_view> words;
};

// Words here are compared with the output of normalize_for_search, hence no accents. Stems such as
// "vorder" are what is left of "vorderansicht" once the ending is cut.
constexpr std::string_view front_words[] = {"face",   "front",  "avant",   "vorne",    "facade",   "vorder",
                                            "frente", "alzado", "fronte",  "frontal",  "davanti",  "frontale",
                                            "prospetto", "vorderseite"};
constexpr std::string_view back_words[] = {"back",    "rear",     "ruck",      "tras",     "dos",
                                           "retro",   "hinten",   "detras",    "dietro",   "arriere",
                                           "trasera", "derriere", "traseira",  "ruckseite", "posterior"};
constexpr std::string_view left_words[] = {"left", "links", "gauche", "sinistra", "esquerda", "izquierda"};
// A plain "side", "cote" or "seite" means the right view; the left one has to be named as such.
constexpr std::string_view right_words[] = {"side",   "cote",   "lado",   "seite",   "right",   "profil",  "seiten",
                                            "droite", "rechts", "destra", "lateral", "derecha", "direita", "laterale"};
constexpr std::string_view top_words[] = {"top",    "plan",   "haut",   "oben",   "alto",     "cima",
                                          "topo",   "drauf",  "sopra",  "dessus", "arriba",   "planta",
                                          "pianta", "superior", "grundriss", "draufsicht"};
constexpr std::string_view bottom_words[] = {"unten", "abajo", "sotto", "baixo", "bottom", "dessous", "inferior"};
constexpr std::string_view iso_words[] = {"3d",          "3 d",          "iso",          "defaut",
                                          "default",     "isometric",    "isometrica",   "isometrique",
                                          "isometrisch", "perspective",  "perspektive",  "perspectiva",
                                          "prospettiva", "assonometria", "assonometrica", "perspektivisch"};
// Kept out of `view_words` because these are tested before any prefix or ending is cut.
constexpr std::string_view current_words[] = {"ecran", "atual", "actual", "current",
                                              "aktuell", "attuale", "courante", "actuelle"};

// No word stands in two of these lists, so the order of the entries does not affect the result. A
// word added to a second list would go to the earlier entry.
const std::array<ViewWords, 7> view_words = {{
    {ImageView::Front, front_words},
    {ImageView::Back, back_words},
    {ImageView::Left, left_words},
    {ImageView::Right, right_words},
    {ImageView::Top, top_words},
    {ImageView::Bottom, bottom_words},
    {ImageView::Iso, iso_words},
}};

bool listed(std::span<const std::string_view> words, std::string_view word) {
    for (const std::string_view w : words) {
        if (w == word) return true;
    }
    return false;
}

// Blank text gives the iso view. Otherwise the text is normalised, stripped of one prefix and of
// its endings, and looked up whole: "vue de face" becomes "face" and gives Front, "seitenansicht"
// becomes "seiten" and gives Right. A partial match does not count.
std::expected<ImageView, std::string> view_of_text(std::string_view sent) {
    const std::string_view trimmed = trim_white_space(sent);
    if (trimmed.empty()) return ImageView::Iso;
    std::string word = normalize_for_search(trimmed);
    if (listed(current_words, word)) return ImageView::Current;
    // The longer "vue de " has to come before "vue ": the other way round, "vue de face" would
    // shrink to "de face", which no list holds. The break limits the cut to one prefix.
    for (const std::string_view prefix : {"vue de ", "vue ", "vista "}) {
        if (word.starts_with(prefix)) {
            word.erase(0, prefix.size());
            break;
        }
    }
    while (word.ends_with(" view")) word.resize(word.size() - 5);
    while (word.ends_with("ansicht")) word.resize(word.size() - 7);
    for (const ViewWords& entry : view_words) {
        if (listed(entry.words, word)) return entry.view;
    }
    // The refusal quotes the trimmed text as sent, not the shortened word, so the caller
    // recognises it.
    return std::unexpected(fill_placeholders(
        "Vue « {} » inconnue. Vues possibles : iso (3d, perspective), front (face), top (dessus), side (côté), left "
        "(gauche), right (droite), back (arrière), current (vue de l'écran).",
        {trimmed}));
}

// Range check before the narrowing cast: 4294967295 passes, while 4294967296 gives nullopt instead
// of wrapping round to 0.
std::optional<std::uint32_t> u32_value(const nlohmann::json& value) {
    const std::optional<std::uint64_t> id = non_negative_integer(value);
    if (!id || *id > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<std::uint32_t>(*id);
}

// Nullopt has two meanings, told apart by `failure`: still empty when the argument is absent or
// null, filled when it is of another type. The caller passes an empty string and tests it after
// the call.
std::optional<double> number_arg(const nlohmann::json& arguments, std::string_view key, std::string& failure) {
    const auto found = arguments.find(key);
    if (found == arguments.end() || found->is_null()) return std::nullopt;
    if (!found->is_number()) {
        failure = fill_placeholders("« {} » doit être un nombre.", {key});
        return std::nullopt;
    }
    return found->get<double>();
}

std::uint64_t pixel_size(std::optional<double> value, std::uint64_t fallback) {
    if (!value) return fallback;
    // Written as a negated comparison so that NaN ends up at 0 along with zero and negative sizes.
    if (!(*value > 0)) return 0;
    // The cap comes before the cast, because converting a double beyond the integer's range is
    // undefined. The fraction is dropped: 640.7 gives 640, and 1e12 gives 1000000000.
    return static_cast<std::uint64_t>(std::min(*value, 1e9));
}

}  // namespace view_tools_detail

std::expected<ViewPoint, std::string> resolve_view_point(const nlohmann::json& arguments) {
    using namespace view_tools_detail;
    ViewPoint point;
    // Arguments that are not an object count as none given: iso view, whole project.
    if (!arguments.is_object()) return point;
    if (const auto view = arguments.find("view"); view != arguments.end() && view->is_string()) {
        auto read = view_of_text(view->get_ref<const std::string&>());
        if (!read) return std::unexpected(std::move(read.error()));
        point.view = *read;
    }
    if (const auto ids = arguments.find("cabinet_ids"); ids != arguments.end() && !ids->is_null()) {
        if (!ids->is_array()) {
            return std::unexpected(fill_placeholders("cabinet_ids : liste d'entiers attendue, reçu {}.", {ids->dump()}));
        }
        // One bad element refuses the whole call rather than drawing a picture with a cabinet left
        // out.
        for (const nlohmann::json& element : *ids) {
            const std::optional<std::uint32_t> id = u32_value(element);
            if (!id) {
                return std::unexpected(
                    fill_placeholders("cabinet_ids : identifiant {} invalide (entier attendu).", {element.dump()}));
            }
            point.cabinet_ids.push_back(*id);
        }
    }
    // Adds to the list above instead of replacing it: `cabinet_ids` [3, 5] with `cabinet_id` 3
    // gives 3, 5, 3.
    if (const auto id = arguments.find("cabinet_id"); id != arguments.end() && id->is_number_integer()) {
        if (const std::optional<std::uint32_t> value = u32_value(*id)) {
            // Reached by an integer that is valid but above 32 bits, such as 4294967296: no
            // cabinet can bear it, so it is reported as not found.
            point.cabinet_ids.push_back(*value);
        } else if (non_negative_integer(*id)) {
            return std::unexpected(fill_placeholders("Meuble {} introuvable.", {id->dump()}));
        }
    }
    return point;
}

ToolResult render_view_tool(App& app, nlohmann::json& arguments) {
    using namespace view_tools_detail;
    // A pending edit is recorded before the project and its builds are read for the picture.
    commit_edit(app);
    // Free panels alone are enough for a picture; only a project with neither builds nor panels is
    // refused.
    if (app.builds.empty() && app.project.panels.empty()) {
        return ToolResult::fail("Le projet est vide : créer un meuble d'abord.");
    }
    // The two arms differ in value category, so the result is a temporary, a copy of the arguments
    // or an empty object, and the reference keeps it alive to the end of the function.
    const nlohmann::json& args = arguments.is_object() ? arguments : nlohmann::json::object();
    std::string failure;
    // The three reads share `failure`, so each is checked at once and the first wrong type is the
    // one reported.
    const std::optional<double> width_arg = number_arg(args, "width", failure);
    if (!failure.empty()) return ToolResult::fail(failure);
    const std::optional<double> height_arg = number_arg(args, "height", failure);
    if (!failure.empty()) return ToolResult::fail(failure);
    const std::optional<double> explode = number_arg(args, "explode", failure);
    if (!failure.empty()) return ToolResult::fail(failure);
    const auto transparent = args.find("transparent_fronts");
    // Compared as JSON values: the boolean true alone matches, not 1 or "true".
    const bool translucent = transparent != args.end() && *transparent == true;
    const std::uint64_t width = pixel_size(width_arg, 900);
    const std::uint64_t height = pixel_size(height_arg, 700);

    const auto point = resolve_view_point(args);
    if (!point) return ToolResult::fail(point.error());

    SceneOptions options;
    options.explode = static_cast<float>(explode.value_or(0));
    options.front_opacity = translucent ? 0.3f : 1.0f;
    options.show_fronts = true;
    options.show_backs = true;
    options.show_room = false;
    options.show_appliances = false;
    options.show_decor = false;
    const SceneMeshes scene = build_cabinet_meshes(app.project, app.builds, options);

    // Taken from the same width and height the raster gets, so that framing and picture agree: 900
    // by 700 gives about 1.29. A height of 0 is replaced by 1 here to avoid dividing by zero.
    const float aspect = static_cast<float>(width) / static_cast<float>(height == 0 ? 1 : height);
    const auto camera = view_camera_for_image(app, point->view, point->cabinet_ids, aspect);
    if (!camera) return ToolResult::fail(camera.error());

    RasterOptions raster;
    raster.width = width;
    raster.height = height;
    raster.supersampling = 2;
    raster.background = {245, 246, 248};
    raster.outlines = true;
    Result<RgbImage> image = rasterize_scene(scene, *camera, raster);
    if (!image) return ToolResult::fail(error_message(image.error(), Language::French));
    Result<std::vector<std::uint8_t>> png = encode_png(*image);
    if (!png) return ToolResult::fail(error_message(png.error(), Language::French));

    // The caption repeats the view word as the caller wrote it, for example "Vue face — 900×700
    // px", and says "iso" when none was sent as text.
    const auto view = args.find("view");
    const std::string shown = view != args.end() && view->is_string() ? view->get<std::string>() : "iso";
    return ToolResult::success(
        {ToolContent::image_item(base64_encode(std::span<const std::uint8_t>(*png)), "image/png"),
         ToolContent::text_item(fill_placeholders("Vue {} — {}×{} px",
                                                  {shown, std::to_string(width), std::to_string(height)}))});
}

}  // namespace vq::mcp
