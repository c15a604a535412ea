#pragma once
// A model file read and waiting in the import window until the user adds it
// to the room or drops it.

#include <cstdint>
#include <string>

#include "decor_import/model_import.h"

namespace vq {

struct PendingDecorImport {
    ImportedModel model;  // as read, in the file's unit and axes
    std::string name;     // edited in the window; the model's own name at first
    double height = 0;    // mm wanted for the added object; 0 keeps the file's size
    bool z_up = false;    // the file's Z axis is vertical
    ModelUnit unit = ModelUnit::Metre;
    // One more than the import it replaced in the window: the window's fields
    // are its own, and a text being typed for the former one goes with it.
    std::uint64_t serial = 0;
};

}  // namespace vq
