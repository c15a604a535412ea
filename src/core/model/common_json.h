#pragma once
// Reading and writing the shared values of common.h as JSON.

#include <cstdint>
#include <utility>
#include <vector>

#include "json/from.h"
#include "json/json_out.h"
#include "model/common.h"

namespace vq {

// `V3`: object {x, y, z}, all required, or the array [x, y, z].
JsonResult<V3> v3_from_value(nlohmann::json&& value);
// A colour: an array of exactly three numbers, each rounded to single precision.
JsonResult<Rgb> color_from_value(nlohmann::json&& value);

// An identifier or a count: an integer from 0 to 4294967295; a number with a
// fraction or an exponent is refused even when whole.
JsonResult<std::uint32_t> u32_from_value_owned(nlohmann::json&& value);
// A list of numbers; null and any other kind refused in it.
JsonResult<std::vector<double>> f64_list_from_value(nlohmann::json&& value);
// A list of pairs [number, integer]: the rates and amounts of a quote journal entry.
JsonResult<std::vector<std::pair<double, std::int64_t>>> f64_i64_pairs_from_value(nlohmann::json&& value);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, V3& out);
bool read_value(ValueIn& in, Rgb& out);
// A plan point: the pair [x, z] ("a tuple of size 2").
bool read_value(ValueIn& in, PlanPoint& out);

// `V3` as the object {x, y, z}; a colour as the array of its three floats; a
// plan point as the pair [x, z].
void write_value(JsonOut& out, const V3& in);
void write_value(JsonOut& out, const Rgb& in);
void write_value(JsonOut& out, const PlanPoint& in);

}  // namespace vq::json
