#pragma once
// The window "Importer un objet 3D": what was read from a model file, its
// name, unit, vertical axis and wanted height, and the buttons that add it
// to the room or drop it. It edits the waiting import in place; the frame
// update hands the outcome to `finish_decor_import`.

#include "app/session/pending_decor_import.h"

namespace vq {

struct DecorImportChoice {
    bool confirm = false;  // "Ajouter à la pièce"
    bool cancel = false;   // "Annuler"
    bool open = true;      // cleared by the window's close button
};

// The window of one frame, 420 points wide by default.
DecorImportChoice decor_import_window(PendingDecorImport& pending);

// Its content, drawn into the current window.
void decor_import_window_body(PendingDecorImport& pending, DecorImportChoice& choice);

// "millimètres", "centimètres", "mètres", "pouces" (French, translated when shown).
const char* model_unit_label(ModelUnit unit);

}  // namespace vq
