#pragma once
// The kinds of numeric parameter: the unit, admitted range and label of every
// number that a user types, an assistant passes or a project stores.

#include <cstdint>
#include <string_view>

namespace vq {

// Fixed numbering: other tables are indexed by the same value.
enum class ParameterKind : std::uint8_t {
    Width = 0,  // a width
    Depth = 1,  // a depth
    Height = 2,  // a height
    Thickness = 3,  // a thickness (of a panel, a plinth, an end panel)
    Dimension = 4,  // a general length, offset or size
    InnerDimension = 5,  // an inner (clear) dimension
    DimensionOrAuto = 6,  // a dimension for which 0 means automatic
    Length = 7,  // a length
    WallLength = 8,  // the length of a wall
    RoomDimension = 9,  // an overall dimension of the room
    CeilingHeight = 10,  // the ceiling height of the room
    WallOrSlopeHeight = 11,  // the height of a wall or of a sloped ceiling
    CurvedWallBulge = 12,  // the signed bulge (sagitta) of a curved wall
    SlopeAngle = 13,  // the pitch of a sloped ceiling
    ObjectDimension = 14,  // a dimension of an object placed in the room
    Position = 15,  // a signed coordinate
    HeightAboveFloor = 16,  // a height above the floor
    Rotation = 17,  // a signed rotation angle
    CutAngle = 18,  // the angle of an angled cut
    SunElevation = 19,  // the height of the sun above the horizon
    PlinthHeight = 20,  // the height of a plinth
    Overhang = 21,  // an overhang
    SheetLength = 22,  // the length of a raw sheet
    DepthTolerance = 23,  // a tolerated difference in depth
    Clearance = 24,  // a clearance kept free around an item
    ShelfClearance = 25,  // the play of adjustable shelves
    FrontGap = 26,  // the gap around a front
    GrooveDepth = 27,  // the depth of a groove
    Setback = 28,  // a setback
    EdgeThickness = 29,  // the thickness of an edge band
    EdgeTrim = 30,  // the amount removed by the edge flush-trimmer
    RecutOversize = 31,  // the oversize left for re-cutting
    Kerf = 32,  // the saw kerf
    Trim = 33,  // the trim cut off the raw sheet edges
    MinOffcut = 34,  // the smallest reusable offcut
    Effort = 35,  // the effort level of the cutting optimisation
    VerticalSawLevels = 36,  // the number of cutting levels of a vertical panel saw
    SheetSize = 37,  // a dimension of a raw sheet
    Density = 38,  // a material density
    TextureRepeat = 39,  // the repeat length of a texture
    DrillDiameter = 40,  // a drilling diameter
    Price = 41,  // a price (amount of money)
    HourlyRate = 42,  // an hourly rate
    PricePerKm = 43,  // a price per kilometre
    Rate = 44,  // a rate in percent (offcut reuse, discount, deposit and the like)
    Vat = 45,  // a value-added-tax rate
    Margin = 46,  // a margin
    PriceVariation = 47,  // a price variation
    ExchangeRate = 48,  // an exchange rate between currencies
    EdgeOverlength = 49,  // the extra length added for each applied edge band
    EdgeRoll = 50,  // the length of an edge-band roll
    Quantity = 51,  // a quantity
    Duration = 52,  // a duration
    ValidityDays = 53,  // the validity of a quote, in days
    NumberDigits = 54,  // the number of digits of a quote number
    NextNumber = 55,  // the next quote number
    Columns = 56,  // a number of columns
    Rows = 57,  // a number of rows
    Drawers = 58,  // a number of drawers
    MobileShelves = 59,  // a number of adjustable shelves
    Leaves = 60,  // a number of door leaves
    Hinges = 61,  // a number of hinges
    Proportion = 62,  // a proportion (ratio)
    Scale = 63,  // a scale factor
    Explode = 64,  // the spread of an exploded view
    ImageSize = 65,  // an image dimension
    Samples = 66,  // a number of samples
    ResultCount = 67,  // a number of results
    Identifier = 68,  // an item identifier
    Rank = 69,  // a position or count in a list
    Parameter = 70,  // a numeric parameter of no fixed meaning, such as a parameter of an extension command
    IntegerParameter = 71,  // a whole-number parameter of no fixed meaning, such as a parameter of an extension command
    Coefficient = 72,  // a signed coefficient
};

inline constexpr int parameter_kind_count = 73;

struct UnitRange {
    std::string_view unit;  // a symbol shown as it is in every language; empty for none
    double min = 0;         // smallest admitted value, itself admitted
    double max = 0;         // largest admitted value, itself admitted
    bool integer = false;   // only whole numbers are admitted
};

UnitRange unit_label(ParameterKind kind);

// The kind's label in the current language.
std::string_view param_kind_label(ParameterKind kind);

// The kind's range narrowed by a caller's own bounds (NaN bounds are ignored);
// never empty: bounds wholly outside the kind's range collapse onto one end.
UnitRange narrow_range(const UnitRange& range, double lower, double upper);

// Finite, within both bounds, and whole when the range asks for whole numbers.
bool admits(const UnitRange& range, double value);

// A stored value brought into the range: clamped, then rounded half away from
// zero for whole-number kinds. A NaN stays NaN.
double bring_into_range(const UnitRange& range, double value);

}  // namespace vq
