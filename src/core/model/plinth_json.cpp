/*
 * Maps plinths and their segments to and from JSON through two constexpr field tables, each
 * serving both reading and writing, so that a key's spelling and its being required stand in one
 * place. The plinth table reaches the segment table through the overloads of `read_value` and
 * `write_value`, and the list functions at the end start the same reading from a parsed value.
 */
#include "model/plinth_json.h"

#include "json/record.h"

namespace vq::json {

namespace {

// The order of the entries is part of the format: the array form gives values by position, so four
// values are x0, z0, x1, z1. An empty `limites` is not written, which works because the field may
// be missing on reading.
constexpr auto segment_fields = record<PlinthSegment>(
    "PlinthSegment", required<&PlinthSegment::x0>("x0"), required<&PlinthSegment::z0>("z0"),
    required<&PlinthSegment::x1>("x1"), required<&PlinthSegment::z1>("z1"), defaulted<&PlinthSegment::flip>("flip"),
    defaulted<&PlinthSegment::limites>("limites").omit_if_empty());

// Only `signature` may be missing; it has no omission rule, so it is written even when empty.
constexpr auto plinth_fields = record<Plinth>(
    "Plinth", required<&Plinth::id>("id"), required<&Plinth::name>("name"), required<&Plinth::material>("material"),
    required<&Plinth::height>("height"), required<&Plinth::thickness>("thickness"),
    required<&Plinth::segments>("segments"), defaulted<&Plinth::signature>("signature"));

}  // namespace

bool read_value(ValueIn& in, PlinthSegment& out) { return segment_fields.read(in, out); }
bool read_value(ValueIn& in, Plinth& out) { return plinth_fields.read(in, out); }
void write_value(JsonOut& out, const PlinthSegment& in) { segment_fields.write(out, in); }
void write_value(JsonOut& out, const Plinth& in) { plinth_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

// A named rvalue reference is itself an lvalue, hence the std::move; the caller must not count on
// the contents of `value` afterwards.
JsonResult<std::vector<Plinth>> plinth_list_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<Plinth>>(std::move(value));
}

JsonResult<std::vector<PlinthSegment>> plinth_segments_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<PlinthSegment>>(std::move(value));
}

}  // namespace vq
