/*
 * Gives each caller the same mutable state, so changes last across frames.
 */
#include "app/ui/documents_widgets.h"

#include "app/ui/interface_fonts.h"
#include "app/ui/readable_colors.h"
#include "app/ui/visual_style.h"
#include "format/language.h"
#include "i18n/translate.h"

namespace vq {

DocumentsUiState& documents_ui_state() {
    // Built on the first call, destroyed at program exit.
    static DocumentsUiState state;
    return state;
}

}  // namespace vq
