#pragma once
// One value corrected while a file was opened or read, for the user to review.

#include <string>

namespace vq {

// Four texts, already in the language that was current when the correction was made.
struct Correction {
    std::string object;  // the element concerned (Meuble « Bas 60 »)
    std::string field;   // what was corrected (Identifiant en double)
    std::string read;    // the value found in the file
    std::string kept;    // the value now held

    bool operator==(const Correction&) const = default;
};

}  // namespace vq
