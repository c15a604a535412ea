#pragma once
// The three example extensions the program carries: wall shelves in a
// series, a row of base cabinets with its worktop, and a summary of the
// materials. Each is a manifest and one Lua script.

#include <string>
#include <utility>
#include <vector>

namespace vq {

struct BuiltinExample {
    std::string id;
    std::vector<std::pair<std::string, std::string>> files;  // file name, text; "extension.json" first
};

// "etageres-murales", "rangee-meubles-bas", "bilan-matieres", in this order.
std::vector<BuiltinExample> builtin_examples();

}  // namespace vq
