/*
 * Hands each plain value to the writer call for its kind: the unsigned integers widen to 64 bits
 * for `u64`, the signed ones for `i64`, while a float keeps its own call so that its digits are
 * not those of a double.
 */
#include "json/write.h"

namespace vq::json {

void write_value(JsonOut& out, const std::string& text) { out.string(text); }
void write_value(JsonOut& out, bool value) { out.boolean(value); }
void write_value(JsonOut& out, double value) { out.f64(value); }
void write_value(JsonOut& out, float value) { out.f32(value); }
void write_value(JsonOut& out, std::uint8_t value) { out.u64(value); }
void write_value(JsonOut& out, std::uint16_t value) { out.u64(value); }
void write_value(JsonOut& out, std::uint32_t value) { out.u64(value); }
void write_value(JsonOut& out, std::uint64_t value) { out.u64(value); }
void write_value(JsonOut& out, std::int32_t value) { out.i64(value); }
void write_value(JsonOut& out, std::int64_t value) { out.i64(value); }

void write_key(JsonOut& out, const std::string& key) { out.key(key); }

}  // namespace vq::json
