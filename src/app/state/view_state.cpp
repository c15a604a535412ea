#include "app/state/view_state.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "app/session/session.h"
#include "render/scene/cabinet_meshes.h"

namespace vq {

namespace view_state_detail {

std::string three_decimals(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

// FNV-1a: the session keeps a number, the view the text it stands for.
std::uint64_t text_hash(const std::string& text) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

}  // namespace view_state_detail

std::string scene_signature(const Session& session, const ViewState& view) {
    using namespace view_state_detail;
    std::string s = std::to_string(session.edit_counter);
    s += '|' + three_decimals(view.explode);
    s += '|' + three_decimals(view.front_opacity);
    s += view.show_fronts ? "|true" : "|false";
    s += view.show_backs ? "|true" : "|false";
    s += "|{";
    for (const std::string& part : session.selected_parts) s += part + ',';
    s += "}|";
    // The hidden items themselves, not only their number: hiding one item and
    // showing another between two frames changes the scene too.
    for (const std::uint32_t item : session.hidden_items) s += std::to_string(item) + ',';
    s += '|' + std::to_string(session.view_revision);
    s += session.selection ? "|Some(" + std::to_string(*session.selection) + ")" : std::string("|None");
    return s;
}

void hold_slow_refresh(Session& session, ViewState& view) {
    if (!view.held_refresh_steps.empty()) return;
    static constexpr std::string_view kept[] = {"display_currency", "row_accessories", "texture_signature", "scene_key"};
    view.held_refresh_steps = session.refresh_steps;
    std::erase_if(session.refresh_steps, [](const RefreshStep& step) {
        return std::find(std::begin(kept), std::end(kept), step.name) == std::end(kept);
    });
}

void release_slow_refresh(Session& session, ViewState& view) {
    if (view.held_refresh_steps.empty()) return;
    session.refresh_steps = std::move(view.held_refresh_steps);
    view.held_refresh_steps.clear();
    refresh_after_edit(session);
    // Whatever was derived from the project during the drag is made again.
    ++session.edit_counter;
    ++session.view_revision;
}

bool refresh_scene(Session& session, ViewState& view) {
    using namespace view_state_detail;
    std::string signature = scene_signature(session, view);
    if (session.scene_key && signature == view.scene_signature) return false;
    SceneOptions options;
    options.hidden.insert(session.hidden_parts.begin(), session.hidden_parts.end());
    options.selected.insert(session.selected_parts.begin(), session.selected_parts.end());
    options.explode = view.explode;
    options.front_opacity = view.front_opacity;
    options.show_fronts = view.show_fronts;
    options.show_backs = view.show_backs;
    view.scene = build_cabinet_meshes(session.project, session.builds, options);
    std::erase_if(view.scene.items,
                  [&](const SceneItem& item) { return session.hidden_items.contains(item.item_id); });
    session.scene_key = text_hash(signature);
    view.scene_signature = std::move(signature);
    ++view.scene_generation;
    return true;
}

}  // namespace vq
