/*
 * Offers the built-in decor objects as buttons under their category, then a button that picks a
 * model file to import. A built-in object is added at once, whereas a file is only handed to the
 * reader that `start_model_reading` starts.
 */
#include "app/ui/decor_objects_menu.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "app/session/decor_additions.h"
#include "app/shell/folders.h"
#include "app/state/app.h"
#include "app/ui/ui_text.h"
#include "i18n/translate.h"
#include "platform/dialogs.h"
#include "room/decor_builtin.h"

namespace vq {

std::vector<std::string_view> decor_menu_categories() {
    std::vector<std::string_view> categories;
    for (const BuiltinDecor& entry : builtin_decor_table()) {
        if (std::ranges::find(categories, entry.category) == categories.end()) categories.push_back(entry.category);
    }
    return categories;
}

void decor_objects_menu(App& app) {
    for (const std::string_view category : decor_menu_categories()) {
        weak_text(ui_text(category));
        for (const BuiltinDecor& entry : builtin_decor_table()) {
            if (entry.category != category) continue;
            // The key, not the translated name, identifies the button, so two names that translate
            // alike stay distinct. Both ends are passed because a string view need not end in a
            // null.
            ImGui::PushID(entry.key.data(), entry.key.data() + entry.key.size());
            const bool chosen = ImGui::Button(ui_text(entry.name).c_str());
            ImGui::PopID();
            if (!chosen) continue;
            ImGui::CloseCurrentPopup();
            // A key that yields no model adds nothing, though the popup is already closing.
            if (std::optional<BuiltinDecorModel> model = decor_model_by_name(entry.key)) {
                add_decor_object(app, translated(entry.name), std::string(entry.key), std::move(model->mesh),
                                 entry.key == "pendant_lamp");
            }
        }
    }
    ImGui::Separator();
    if (ImGui::Button(ui_text("📂 Importer un objet 3D… (OBJ, STL, glTF, GLB, PLY)").c_str())) {
        ImGui::CloseCurrentPopup();
        FileDialogOptions options;
        options.filters = {{translated("Objets 3D"), {"obj", "stl", "gltf", "glb", "ply"}}};
        set_dialog_start_folder(options, DialogKind::Decor);
        // Cancelling the dialog gives no path: the remembered folder stays and no reading starts.
        if (const std::optional<std::filesystem::path> path = pick_path(FileDialogMode::OpenFile, options)) {
            remember_folder(DialogKind::Decor, *path);
            start_model_reading(app, *path);
        }
    }
}

}  // namespace vq
