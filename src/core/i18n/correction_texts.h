#pragma once
// Corrections made while reading a file, as the user and the tools see them.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>

#include "i18n/correction.h"

namespace vq {

// One line in the current language: "Valeurs corrigées à l'ouverture : A — B :
// 3 lu, 8 retenu ; …"; none for an empty list.
std::optional<std::string> corrections_summary(std::span<const Correction> corrections);

// The corrections alone, in the current language: "A — B : 3 lu, 8 retenu ; …".
std::string corrections_list(std::span<const Correction> corrections);

// A JSON object with the four texts under `object`, `field`, `read` and `kept`.
nlohmann::json correction_to_json(const Correction& correction);
// The corrections as an array of such objects, in their order.
nlohmann::json corrections_to_json(std::span<const Correction> corrections);

}  // namespace vq
