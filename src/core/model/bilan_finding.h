#pragma once
// One finding of the design report and the correction it may propose.
// Construction, every design check and the report share this one record.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vq {

// How grave a finding is; a higher value is graver.
enum class BilanLevel : std::uint8_t { Info = 0, Warning = 1, Error = 2 };

// The kinds of correction; the numbers are stored and shown, never renumbered.
enum class FixAction : std::uint8_t {
    SplitDoor = 0,
    CentreUpright = 1,
    ShelfThickness = 2,
    ShelfStiffener = 3,
    FixedToOtherUnit = 4,
    TwoPartBack = 5,
    OtherBoardSize = 6,
    HorizontalGrain = 7,
    ReverseOpening = 8,
    AddHood = 9,
    HoodHeight = 10,
    MoveAppliance = 11,
    SlopedTop = 12,
    GenerateFinishes = 13,
    SplitPanel = 14,
    None = 255,  // the absent correction
};

// One proposed correction: a kind and at most one byte and two values.
// The values are signed 32-bit so that a move carries signed offsets
// (dx, dz) while every unsigned 16-bit parameter fits unchanged.
struct BilanFix {
    FixAction kind = FixAction::None;
    std::uint8_t byte = 0;     // the low side of a sloped top
    std::int32_t value1 = 0;   // thickness, height, dx, low height
    std::int32_t value2 = 0;   // dz, high height

    friend bool operator==(const BilanFix&, const BilanFix&) = default;
};

// Element identifiers share one number space with the 3-D selection and the
// assistant tools.
inline constexpr std::uint32_t kFreeItemIdBase = 2'000'000;
inline constexpr std::uint32_t kPlinthIdBase = 1'000'000;
inline constexpr std::uint32_t kApplianceIdBase = 3'000'000;

struct BilanFinding {
    std::string message;                  // already translated and filled
    // The same message made in French, when the report was made in another
    // language: the key of a grouped finding is built from it, so that its
    // identifier does not change with the language. Empty otherwise.
    std::string source_message;
    std::string rule;                     // stable code; empty until tagged
    std::vector<std::uint32_t> ids;       // further elements concerned
    std::optional<std::uint32_t> object_id;
    std::optional<std::uint32_t> zone;
    std::optional<BilanFix> fix;
    std::vector<BilanFix> more_fixes;
    bool advisory = false;
    // Construction's flag: the finding does not block (its remedy is already
    // built in, or it is only advice). An error with this clear makes the
    // cabinet impossible to build for an assistant's edit.
    bool handled = false;
    BilanLevel level = BilanLevel::Warning;

    friend bool operator==(const BilanFinding&, const BilanFinding&) = default;
};

// The finding's message as made in French when the report holds that text
// (the message itself in a French report), else the message shown.
inline const std::string& source_text(const BilanFinding& finding) {
    return finding.source_message.empty() ? finding.message : finding.source_message;
}

}  // namespace vq
