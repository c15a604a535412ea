/*
 * Reads and writes small shared values by passing each through a shape the JSON layer handles: a
 * field table for V3, three floats for Rgb, a pair of numbers for PlanPoint. The functions in vq
 * move a whole JSON value into json::from_value, which is told the type to build.
 */
#include "model/common_json.h"

#include <array>
#include <utility>

#include "json/record.h"

namespace vq::json {

namespace {

constexpr auto v3_fields = record<V3>("V3",  //
                                      required<&V3::x>("x"), required<&V3::y>("y"), required<&V3::z>("z"));

}  // namespace

bool read_value(ValueIn& in, V3& out) { return v3_fields.read(in, out); }

bool read_value(ValueIn& in, Rgb& out) {
    std::array<float, 3> components{};
    // The numbers land in a local first, so a refused colour leaves `out` as it was.
    if (!read_value(in, components)) return false;
    out = {components[0], components[1], components[2]};
    return true;
}

bool read_value(ValueIn& in, PlanPoint& out) {
    std::pair<double, double> point;
    if (!read_value(in, point)) return false;
    // The second number is the depth z, not a height: [1200, 350] gives x = 1200, z = 350.
    out = {point.first, point.second};
    return true;
}

void write_value(JsonOut& out, const V3& in) { v3_fields.write(out, in); }
void write_value(JsonOut& out, const Rgb& in) { write_value(out, std::array<float, 3>{in.r, in.g, in.b}); }
void write_value(JsonOut& out, const PlanPoint& in) { write_value(out, std::pair<double, double>{in.x, in.z}); }

}  // namespace vq::json

namespace vq {

JsonResult<V3> v3_from_value(nlohmann::json&& value) { return json::from_value<V3>(std::move(value)); }

JsonResult<Rgb> color_from_value(nlohmann::json&& value) { return json::from_value<Rgb>(std::move(value)); }

JsonResult<std::uint32_t> u32_from_value_owned(nlohmann::json&& value) {
    return json::from_value<std::uint32_t>(std::move(value));
}

JsonResult<std::vector<double>> f64_list_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<double>>(std::move(value));
}

JsonResult<std::vector<std::pair<double, std::int64_t>>> f64_i64_pairs_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<std::pair<double, std::int64_t>>>(std::move(value));
}

}  // namespace vq
