/*
 * Puts the program into a scripted state by reading environment variables through a reader passed
 * in and writing straight to the fields of App. Later steps build on what earlier ones left:
 * VQ_PANEL searches the cabinet that VQ_CAB selected, and VQ_ZOOM aims at it before clearing the
 * selection. Numbers go through two strict parsers that give none for unreadable text, and each
 * call decides what none means. A photo render cuts the sequence short with an exit code, on which
 * the process ends; otherwise the program goes on with the state as set.
 */
#include "app/frame/env_automation.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <set>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/frame/frame_update.h"
#include "app/plugins/command_run.h"
#include "app/plugins/extension_registry.h"
#include "app/session/decor_additions.h"
#include "app/shell/document_exports.h"
#include "app/session/edit_commands.h"
#include "app/state/app.h"
#include "app/state/photo_scene.h"
#include "app/state/texture_import.h"
#include "app/tools/dispatcher.h"
#include "json/utf8.h"
#include "raytrace/image/render_png.h"
#include "raytrace/photo/photo_render.h"
#include "render/scene/cabinet_meshes.h"

namespace vq {

namespace env_automation_detail {

// The camera angles of VQ_VIEW, those of the 3-D view's preset viewpoints.
void set_view_angles(OrbitCamera& camera, const std::string& view) {
    // Only the angles change; target and distance stay as they were, so a caller that wants the
    // scene framed must fit the zoom afterwards. Any other name takes the oblique angles of the
    // last branch.
    if (view == "face") {
        camera.yaw = 0;
        camera.pitch = 0;
    } else if (view == "dessus") {
        camera.yaw = 0;
        camera.pitch = 1.553343f;
    } else {
        camera.yaw = 0.6f;
        camera.pitch = 0.45f;
    }
}

// Matching is exact and case-sensitive. An unknown or empty name selects the 3-D view instead of
// keeping the current tab, so a mistyped VQ_TAB still changes the view.
CentralTab tab_named(const std::string& name) {
    if (name == "face") return CentralTab::Front;
    if (name == "dessus") return CentralTab::Top;
    if (name == "cote") return CentralTab::Side;
    if (name == "piece") return CentralTab::Piece;
    if (name == "debit") return CentralTab::Cutlist;
    if (name == "coupe") return CentralTab::Nesting;
    if (name == "docs") return CentralTab::Documents;
    return CentralTab::View3D;
}

// The examples are installed before the folder is loaded, so that the registry can pick them up in
// the same call. An install that fails is ignored and the next ones are still tried.
void install_example_extensions(App& app) {
    const std::filesystem::path folder = extensions_dir();
    for (const char* id : {"etageres-murales", "rangee-meubles-bas", "bilan-matieres"}) {
        (void)install_example(folder, id);
    }
    ExtensionsState& extensions = extension_state(app);
    load_extensions(extensions.registry, folder);
    extensions.extensions_window_open = true;
}

// The names are tested one by one and an unknown one changes nothing. They are separate from the
// tab names: "piece" opens the room window here but selects a central tab in tab_named.
void open_window(App& app, const std::string& name, const std::optional<std::string>& chapter) {
    if (name == "ia") app.show_assistant_window = true;
    if (name == "piece") app.room_window_open = true;
    if (name == "suivi") app.show_tracking = true;
    if (name == "rendu") app.render_window_open = app.render_requested = true;
    if (name == "regles") app.show_rules_window = true;
    if (name == "chutes") app.show_offcut_stock = true;
    if (name == "accueil") app.show_welcome = true;
    if (name == "imprimer") app.print_window_open = true;
    if (name == "a_propos") app.show_about_window = true;
    if (name == "materiaux") app.materials_window_open = true;
    if (name == "finitions") app.finishes_window_open = true;
    if (name == "problemes") app.show_problems_window = true;
    if (name == "raccourcis") app.show_shortcuts_window = true;
    if (name == "association") app.propose_file_association = true;
    if (name == "extensions") install_example_extensions(app);
    if (name == "guide") {
        app.guide_open = true;
        // This must come before the chapter is chosen: it may replace the whole of app.guide,
        // which would lose a current chapter set earlier, and the bounds check needs the chapters
        // filled in.
        keep_user_guide_current(app);
        // The chapter counts from zero, and a missing or unreadable one means 0. With 5 chapters,
        // "4" opens the last, while "5" fails the check below and leaves the guide's own position.
        const std::size_t index = chapter ? parse_whole_number(*chapter).value_or(0) : 0;
        if (index < app.guide.chapters.size()) {
            app.guide.current = index;
            app.guide.scroll_to_top = true;
        }
    }
    // The test for an empty list guards front(). The other kinds of selection are cleared so that
    // the appliance is the only thing selected.
    if (name == "electromenager" && !app.project.appliances.empty()) {
        app.selected_appliance = app.project.appliances.front().id;
        app.selection.reset();
        app.selected_zone.reset();
        app.selected_parts.clear();
        app.multi_selection.clear();
        app.selected_decor.reset();
    }
}

// The pointer leads into project.cabinets, so use it before anything adds or removes cabinets.
// Null means that no cabinet has this id.
Cabinet* cabinet_with_id(Project& project, std::uint32_t id) {
    for (Cabinet& cabinet : project.cabinets) {
        if (cabinet.id == id) return &cabinet;
    }
    return nullptr;
}

// Looks for the id 3, not the third in the list, and does nothing without it. The position is
// written directly, so the caller has to refresh afterwards.
void move_cabinet_three(App& app) {
    if (Cabinet* cabinet = cabinet_with_id(app.project, 3)) cabinet->placement.position.x += 300;
}

void import_model(App& app, const std::string& path, const EnvironmentReader& environment) {
    import_decor_model_file(app, path);
    // Without VQ_IMPORT_ADD a pending import is left as it is, for the import window to confirm.
    if (!environment("VQ_IMPORT_ADD") || !app.pending_decor_import) return;
    // The import window's own confirmation: the model normalised, scaled and
    // added to the room, selected, as one undo step.
    finish_decor_import(app, true, false, true);
    if (!app.selected_decor) return;
    const std::optional<std::string> height_text = environment("VQ_IMPORT_HEIGHT");
    if (!height_text || !is_valid_utf8(*height_text)) return;
    // Unreadable text becomes 0 and is still sent to the tool with the fixed position.
    const double height = parse_decimal(*height_text).value_or(0);
    nlohmann::json arguments = {{"id", *app.selected_decor}, {"x", 2300.0}, {"y", 858.0}, {"z", 120.0}};
    // parse_decimal accepts "inf" and "nan", which JSON numbers cannot express, so these go out as
    // an explicit null.
    arguments["height"] = std::isfinite(height) ? nlohmann::json(height) : nlohmann::json(nullptr);
    (void)mcp::dispatch_tool_call(app, "update_decor", std::move(arguments));
}

// Gives the sheet materials of the cabinets' bodies and fronts the picture
// of `path` as texture, and its mean colour. A file that cannot be read or
// made into a texture changes nothing.
void apply_test_texture(App& app, const std::string& path) {
    const auto bytes = read_file_bytes(path, texture_file_limit);
    if (!bytes) return;
    std::expected<ImportedTexture, std::string> texture = import_texture_image(*bytes, "test");
    if (!texture) return;
    // Cabinets refer to their materials by name. The set gathers each name once, and every library
    // panel bearing one of them is changed in place, so whatever else uses that panel changes too.
    std::set<std::string, std::less<>> names;
    for (const Cabinet& cabinet : app.project.cabinets) {
        names.insert(cabinet.materials.body);
        names.insert(cabinet.materials.faces);
    }
    for (PanelMaterial& panel : app.project.library.panels) {
        if (!names.contains(panel.name)) continue;
        panel.texture = texture->texture;
        panel.color = texture->mean_color;
    }
    refresh_after_edit(app);
}

// Returns 0 on every path, a failed render included; the line written to `out` is what tells
// success from failure. `text` drops values that are not valid UTF-8, while `raw` serves for
// presence alone.
int render_photo(App& app, const EnvironmentReader& text, const EnvironmentReader& raw, const std::string& target,
                 std::ostream& out) {
    refresh_after_edit(app);
    zoom_to_fit(app);
    if (const auto view = text("VQ_VIEW")) {
        set_view_angles(app.camera, *view);
        // Fitted a second time because the new angles change what the camera sees; the first fit
        // covers the case without VQ_VIEW.
        zoom_to_fit(app);
    }
    const std::optional<std::string> light = text("VQ_RENDER_LIGHT");
    RenderRequest request;
    request.ambience = Ambience::Day;
    float glow = 25;
    // An unset optional equals neither name, so a missing or unknown light keeps Day with a glow
    // of 25.
    if (light == "soir") {
        request.ambience = Ambience::Evening;
        glow = 80;
    } else if (light == "studio") {
        request.ambience = Ambience::Studio;
    }
    const RenderScene scene = build_render_scene(app, glow);
    const std::optional<std::string> passes = text("VQ_RENDER_SPP");
    // Unreadable text falls back to 128, but "0" is a valid number and is passed on as 0.
    request.passes = passes ? parse_whole_number(*passes).value_or(128) : 128;
    if (request.ambience == Ambience::Evening) request.lights = evening_lights(app);
    // Presence decides, so even an empty value turns this on.
    request.force_software = raw("VQ_RT_SOFT").has_value();
    request.background_top = {0.93f, 0.94f, 0.96f};
    request.background_bottom = {0.80f, 0.81f, 0.84f};
    request.width = 1280;
    request.height = 720;
    request.max_bounces = 6;
    request.sun_azimuth_deg = 210;
    request.sun_elevation_deg = 35;
    request.exposure_ev = 0;
    request.denoise = true;
    request.force_cpu = false;

    const auto start = std::chrono::steady_clock::now();
    const Result<RenderOutput> rendered = photo_render(scene, render_camera(app.camera), request);
    if (!rendered) {
        out << "échec du rendu : " << error_message(rendered.error(), current_language()) << '\n';
        return 0;
    }
    // An image that could not be written is a failed render for the script
    // that reads this line, not a success.
    if (const Result<void> written = write_render_png(rendered->image, target); !written) {
        out << "échec du rendu : " << error_message(written.error(), current_language()) << '\n';
        return 0;
    }
    // The time covers the render and the writing of the PNG, but not the building of the scene.
    const float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "%.1f", static_cast<double>(seconds));
    out << rendered->progress.backend << " — " << scene.triangles.size() << " triangles, "
        << rendered->progress.passes_done << " passes en " << elapsed << " s\n";
    return 0;
}

}  // namespace env_automation_detail

std::optional<std::string> process_environment(const char* name) {
    // The text is copied at once because getenv's pointer may stop being valid when the
    // environment changes. A variable set to an empty value gives an empty string, not none, and
    // so counts as present.
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// "+42" gives 42. "+", "-1", "++4" and "12a" give none, and so does "4294967296", which is all
// digits but overflows in from_chars.
std::optional<std::uint32_t> parse_whole_number(const std::string& text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<double> parse_decimal(const std::string& text) {
    std::string_view number = text;
    // from_chars takes no leading "+"; one sign at most.
    if (!number.empty() && number.front() == '+') {
        // Without the check after this, "+-5" would lose its plus and be read as -5.
        number.remove_prefix(1);
        if (!number.empty() && (number.front() == '+' || number.front() == '-')) return std::nullopt;
    }
    if (number.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Tested before the range error, since from_chars also moves `end` past a number that is out
    // of range: "1e999" goes on and becomes infinity, while "1e999x" is refused here.
    if (end != number.data() + number.size()) return std::nullopt;
    // Beyond the range of a double: infinity, or zero for tiny values.
    if (error == std::errc::result_out_of_range) return std::strtod(std::string(number).c_str(), nullptr);
    if (error != std::errc()) return std::nullopt;
    return value;
}

std::optional<int> apply_env_automation(App& app, const EnvironmentReader& environment, std::ostream& out) {
    using namespace env_automation_detail;
    // Text values count as unset when they are not valid UTF-8; raw values
    // (paths, presence) are taken as they are.
    const EnvironmentReader text = [&](const char* name) -> std::optional<std::string> {
        auto value = environment(name);
        if (value && !is_valid_utf8(*value)) return std::nullopt;
        return value;
    };

    if (const auto theme = text("VQ_THEME")) {
        // Any value but "light" means dark.
        app.settings.theme = *theme == "light" ? Theme::Light : Theme::Dark;
        app.forced_theme = app.settings.theme;
    }
    if (text("VQ_NIVEAU") == "pro") app.settings.niveau = UserLevel::Pro;
    if (const auto tab = text("VQ_TAB")) app.central_tab = tab_named(*tab);
    if (const auto window = text("VQ_WINDOW")) open_window(app, *window, text("VQ_GUIDE"));
    if (environment("VQ_MOVE")) {
        // The move before the worktops and the one after are both outside
        // the undo history; the worktops record their own step.
        move_cabinet_three(app);
        (void)mcp::dispatch_tool_call(app, "generate_worktop", nlohmann::json::object());
        move_cabinet_three(app);
        // No tool call follows the second move, so what is derived from the project is brought up
        // to date here.
        refresh_after_edit(app);
    }
    if (const auto model = environment("VQ_IMPORT")) import_model(app, *model, environment);
    if (const auto target = environment("VQ_RENDER_OUT")) return render_photo(app, text, environment, *target, out);

    if (environment("VQ_ISOLATE")) app.isolate_in_2d = true;
    if (const auto cabinet = text("VQ_CAB")) {
        // An unreadable number keeps the present selection. The id is not compared with the
        // project's cabinets here.
        if (const auto id = parse_whole_number(*cabinet)) app.selection = *id;
    }
    if (const auto texture_file = text("VQ_TEXFILE")) apply_test_texture(app, *texture_file);
    if (const auto appliance = text("VQ_APPL")) {
        // Unreadable text leaves no appliance selected, yet the rest is still cleared. VQ_APPL
        // therefore undoes VQ_CAB, and VQ_PANEL then finds no cabinet to search.
        app.selected_appliance = parse_whole_number(*appliance);
        app.selection.reset();
        app.selected_zone.reset();
        app.selected_parts.clear();
    }
    // Comes after VQ_APPL, which would otherwise clear the zone again.
    if (const auto zone = text("VQ_ZONE")) app.selected_zone = parse_whole_number(*zone);
    if (const auto fragment = text("VQ_PANEL"); fragment && app.selection) {
        for (const CabinetBuild& build : app.builds) {
            if (build.cabinet_id != *app.selection) continue;
            for (const BuiltPart& part : build.parts) {
                // Adds the first part whose label contains the fragment, case-sensitively; an
                // empty fragment matches the cabinet's first part. Parts already selected stay so.
                if (part.label.find(*fragment) != std::string::npos) {
                    app.selected_parts.insert(part.id);
                    break;
                }
            }
            break;
        }
    }
    if (const auto factor = text("VQ_EXPLODE")) {
        app.view.explode = static_cast<float>(parse_decimal(*factor).value_or(0));
    }
    if (const auto view = text("VQ_VIEW")) set_view_angles(app.camera, *view);
    if (const auto zoom = text("VQ_ZOOM")) {
        refresh_after_edit(app);
        // The id is kept aside because the cabinet serves only as the aim: the selection is
        // cleared even when no cabinet has that id.
        const std::optional<std::uint32_t> selected = app.selection;
        app.selection.reset();
        if (selected) {
            if (const Cabinet* cabinet = cabinet_with_id(app.project, *selected)) {
                const V3& at = cabinet->placement.position;
                // Aims at the middle of the cabinet's extents: at x 1000 with a width of 600, the
                // target's x is 1300.
                app.camera.target = {static_cast<float>(at.x + cabinet->width / 2),
                                     static_cast<float>(at.y + cabinet->height / 2),
                                     static_cast<float>(at.z + cabinet->depth / 2)};
            }
        }
        // The factor multiplies the distance, so 0.5 brings the camera to half as far and 2 moves
        // it twice as far away. Unreadable text counts as 1 and changes nothing.
        app.camera.distance *= static_cast<float>(parse_decimal(*zoom).value_or(1));
    }
    return std::nullopt;
}

void run_env_automation(App& app) {
    if (const std::optional<int> code = apply_env_automation(app, process_environment, std::cout)) {
        // _Exit runs no destructors or exit handlers and need not flush streams, so without this
        // the render's line could be lost.
        std::cout.flush();
        std::_Exit(*code);
    }
}

}  // namespace vq
