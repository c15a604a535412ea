#include "project/missing_materials.h"

#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/library_updates.h"

namespace vq {

void check_material_reference(std::span<const PanelMaterial> panels, const std::optional<std::string>& fallback,
                              bool& missing, std::string_view object, std::string_view role, std::string& name,
                              std::vector<Correction>& corrections) {
    if (find_panel_material(panels, name)) return;
    if (!fallback) {
        missing = true;
        return;
    }
    corrections.push_back(
        {std::string(object),
         fill_placeholders(translate("Matériau absent de la bibliothèque ({})", current_language()), {role}), name,
         *fallback});
    name = *fallback;
}

// The catalogue's records hold their values and lists directly, so a copy
// shares nothing with the original.
HardwareLibrary clone_hardware_library(const HardwareLibrary& library) { return library; }

}  // namespace vq
