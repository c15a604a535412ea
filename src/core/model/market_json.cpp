/*
 * Converts the records kept across a change of market or currency to and from JSON. Each record
 * has one field table that serves both its reader and its writer. The functions taking a JSON
 * value go through `from_value`, while nested records such as the hardware catalogue are handled
 * by the overloads of the other included headers. Unsigned bookkeeping numbers have readers of
 * their own, which the origin table names explicitly.
 */
#include "model/market_json.h"

#include <cstdint>

#include "json/record.h"
#include "model/hardware_json.h"
#include "model/materials_json.h"
#include "model/pricing_json.h"

namespace vq::json {

namespace {

// The market change's bookkeeping counts are named "usize" in messages.
bool read_usize(ValueIn& in, std::uint64_t& out) {
    // A negative number has its own message: -1 is reported as an invalid value, whereas text such
    // as "3" is an invalid type. `out` is written only on success.
    Token token;
    if (!in.open(token)) return false;
    if (token.kind == ValueKind::Unsigned) {
        out = token.unsigned_value;
        return true;
    }
    if (token.kind == ValueKind::Negative) return fail_invalid_value(in, token, "usize");
    return fail_invalid_type(in, token, "usize");
}

bool read_usize_list(ValueIn& in, std::vector<std::uint64_t>& out) {
    if (!open_array(in, "a sequence")) return false;
    out.clear();
    // The announced size, when there is one, only serves to reserve memory; `next_element` decides
    // where the list ends.
    if (const auto size = in.open_size()) out.reserve(list_reservation(*size, sizeof(std::uint64_t)));
    for (;;) {
        bool more = false;
        if (!in.next_element(more)) return false;
        if (!more) return true;
        // The element is appended before it is read, so a failure leaves it in the list: [4, -1]
        // returns false with `out` holding 4 and 0.
        if (!read_usize(in, out.emplace_back())) return false;
    }
}

constexpr auto memo_fields = record<MarketMemo>(
    "MarketMemo", required<&MarketMemo::region>("region"), required<&MarketMemo::currency>("currency"),
    required<&MarketMemo::vat_pct>("vat_pct"), required<&MarketMemo::units>("units"),
    required<&MarketMemo::rate>("rate"), required<&MarketMemo::panels>("panels"), required<&MarketMemo::edges>("edges"),
    required<&MarketMemo::machining>("machining"), required<&MarketMemo::hardware>("hardware"));

// An absent `panel` or `edge` is left out of the output instead of being written as null. The
// three members read as "usize" still use the plain writer.
constexpr auto origin_fields = record<MarketOrigin>(
    "MarketOrigin", required<&MarketOrigin::to>("to"), required<&MarketOrigin::replaced_by>("replaced_by"),
    optional<&MarketOrigin::panel>("panel").omit_if_absent(), optional<&MarketOrigin::edge>("edge").omit_if_absent(),
    required<&MarketOrigin::index, read_usize, plain_writer>("index"), required<&MarketOrigin::added>("added"),
    required<&MarketOrigin::slots, read_usize_list, plain_writer>("slots"),
    required<&MarketOrigin::slot_count, read_usize, plain_writer>("slot_count"));

constexpr auto price_entry_fields =
    record<PriceEntry>("PriceEntry", required<&PriceEntry::currency>("currency"), required<&PriceEntry::rate>("rate"),
                       required<&PriceEntry::prices>("prices"));

}  // namespace

bool read_value(ValueIn& in, MarketMemo& out) { return memo_fields.read(in, out); }
bool read_value(ValueIn& in, MarketOrigin& out) { return origin_fields.read(in, out); }
bool read_value(ValueIn& in, PriceEntry& out) { return price_entry_fields.read(in, out); }
void write_value(JsonOut& out, const MarketMemo& in) { memo_fields.write(out, in); }
void write_value(JsonOut& out, const MarketOrigin& in) { origin_fields.write(out, in); }
void write_value(JsonOut& out, const PriceEntry& in) { price_entry_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

JsonResult<std::optional<MarketMemo>> market_memo_from_value(nlohmann::json&& value) {
    return json::from_value<std::optional<MarketMemo>>(std::move(value));
}

JsonResult<std::vector<MarketOrigin>> market_origins_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<MarketOrigin>>(std::move(value));
}

JsonResult<std::optional<PriceEntry>> price_entry_from_value(nlohmann::json&& value) {
    return json::from_value<std::optional<PriceEntry>>(std::move(value));
}

}  // namespace vq
