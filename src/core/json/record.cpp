/*
 * Reads and writes records and enumerations by walking their constant tables, reaching the C++
 * value only as a `void*` handed to the function pointers of those tables. A read opens the value
 * at the cursor, picks the object, array or string form from the token's kind, then lets the field
 * and variant readers advance the same `ValueIn`; nested types come back in through those
 * pointers. The first failure is recorded in the `ValueIn` and passed up as false, leaving in
 * `out` what was already filled. Writing runs the same tables forward into a `JsonOut`, and a
 * value or field that cannot be written ends in a panic rather than an error result.
 */
#include "json/record.h"

#include <string>

#include "json/json_out.h"
#include "panic.h"

namespace vq::json {

namespace {

std::string record_text(const RecordSpec& record) { return "struct " + std::string(record.name); }

// The number given is the declared count of fields, not the number of elements found, which
// `fail_invalid_length` receives separately.
std::string length_text(std::string_view prefix, const RecordSpec& record) {
    return std::string(prefix) + std::string(record.name) + " with " + std::to_string(record.count) + " elements";
}

// A list of names for a message: `a`; `a` or `b`; one of `a`, `b`, `c`.
template <class NameAt>
std::string names_text(std::size_t count, NameAt name_at) {
    // A count of zero gives an empty text, so both callers word that case themselves.
    std::string text;
    if (count > 2) text = "one of ";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += count == 2 ? " or " : ", ";
        text += '`';
        text += name_at(i);
        text += '`';
    }
    return text;
}

const FieldSpec* find_field(const RecordSpec& record, std::string_view key) {
    for (std::size_t i = 0; i < record.count; ++i) {
        const FieldSpec& field = record.fields[i];
        // An empty alias means none. Without that test, an empty key in the input would match the
        // first field declared without an alias.
        if (field.key == key || (!field.alias.empty() && field.alias == key)) return &field;
    }
    return nullptr;
}

// `prefix` names the record in a short array's message: "struct " or "struct variant ".
bool read_record_elements(ValueIn& in, const RecordSpec& record, void* out, std::string_view prefix) {
    for (std::size_t i = 0; i < record.count; ++i) {
        bool more = false;
        if (!in.next_element(more)) return false;
        if (!more) {
            // The array ended before field i: later fields take their defaults,
            // unless one of them must be given.
            for (std::size_t j = i; j < record.count; ++j) {
                // The count reported is the rank of the first field that must be given, not the
                // number of elements read. With fields required, defaulted, required and an array
                // of one element, i is 1, rank 1 is passed over and the error says 2.
                const Presence presence = record.fields[j].presence;
                if (presence == Presence::Required || presence == Presence::Nullable) {
                    return fail_invalid_length(in, j, length_text(prefix, record));
                }
            }
            return true;
        }
        if (!record.fields[i].read(in, out)) return false;
    }
    // After the last field the end of the array has not been met yet. This further call consumes
    // it, or finds a surplus element.
    bool more = false;
    if (!in.next_element(more)) return false;
    return !more || in.refuse_surplus_elements(record.count);
}

bool fail_unknown_field(ValueIn& in, std::string_view key, const RecordSpec& record) {
    // Only main keys are listed; an alias is accepted in reading but not mentioned here.
    const std::string expected =
        record.count == 0 ? "there are no fields"
                          : "expected " + names_text(record.count, [&](std::size_t i) { return record.fields[i].key; });
    return in.fail_key("unknown field `" + std::string(key) + "`, " + expected);
}

const VariantSpec* find_variant(const EnumSpec& enumeration, std::string_view name) {
    for (std::size_t i = 0; i < enumeration.count; ++i) {
        if (enumeration.variants[i].name == name) return &enumeration.variants[i];
    }
    return nullptr;
}

bool fail_unknown_variant(ValueIn& in, std::string_view name, const EnumSpec& enumeration) {
    if (enumeration.count == 0) {
        return in.fail("unknown variant `" + escape_controls(name) + "`, there are no variants");
    }
    return in.fail("unknown variant `" + escape_controls(name) + "`, expected " +
                   names_text(enumeration.count, [&](std::size_t i) { return enumeration.variants[i].name; }));
}

std::string_view data_text(VariantKind kind) {
    return kind == VariantKind::Fields ? "struct variant" : "newtype variant";
}

// The variant's data, with the cursor on the value of the one-key object.
bool read_variant_data(ValueIn& in, const VariantSpec& variant, void* out) {
    switch (variant.kind) {
        case VariantKind::Unit: {
            bool is_null = false;
            if (!in.take_null(is_null)) return false;
            // A value other than null is opened only to learn its kind for the message.
            if (!is_null) {
                Token found;
                if (!in.open(found)) return false;
                return fail_invalid_type(in, found, "unit");
            }
            variant.set_unit(out);
            return true;
        }
        case VariantKind::Fields: {
            Token found;
            if (!in.open(found)) return false;
            if (found.kind == ValueKind::Object) return variant.read_data(in, out);
            // A text may list the fields as an array; it names the variant in its messages.
            if (!in.positional_variant_fields()) return fail_invalid_type(in, found, "struct variant");
            if (found.kind == ValueKind::Array) return variant.read_elements(in, out);
            return fail_invalid_type(in, found, "struct variant " + std::string(variant.fields_name));
        }
        // Unlike the named fields above, the value is not opened here: its own `read_value` does
        // that.
        case VariantKind::Newtype:
            return variant.read_data(in, out);
    }
    return false;
}

}  // namespace

bool read_record(ValueIn& in, const RecordSpec& record, void* out) {
    Token token;
    if (!in.open(token)) return false;
    if (token.kind == ValueKind::Object) return read_record_members(in, record, out);
    // An array for an object-only record falls through to the invalid-type error below.
    if (token.kind == ValueKind::Array && !record.object_only) return read_record_elements(in, record, out, "struct ");
    return fail_invalid_type(in, token, record_text(record));
}

bool read_variant_elements(ValueIn& in, const RecordSpec& record, void* out) {
    return read_record_elements(in, record, out, "struct variant ");
}

bool read_record_members(ValueIn& in, const RecordSpec& record, void* out) {
    // Bit i is set once field i has been met. `record` limits a declaration to 64 fields, which
    // keeps the shifts below within the 64 bits.
    std::uint64_t seen = 0;
    // The field after the one last found is looked at first: a text the
    // writer wrote lists the fields in their order. No two fields share a
    // name, so it is the field a search would find.
    std::size_t expected = 0;
    for (;;) {
        bool more = false;
        std::string_view key;
        if (!in.next_member(more, key)) return false;
        if (!more) break;
        // Only the main key is tried here; an alias is found by the search. With fields a, b, c
        // and keys a, c: after a the guess is b, the search finds c, and the guess becomes 3,
        // equal to the count, hence the bound test before indexing.
        const FieldSpec* field = expected < record.count && record.fields[expected].key == key
                                     ? &record.fields[expected]
                                     : find_field(record, key);
        if (field == nullptr) {
            if (record.refuses_unknown_keys) return fail_unknown_field(in, key, record);
            // Keys the record does not know are skipped unread.
            if (!in.skip()) return false;
            // The guess is left as it was, so an unknown key between two fields does not lose the
            // place.
            continue;
        }
        expected = static_cast<std::size_t>(field - record.fields) + 1;
        const std::uint64_t bit = std::uint64_t{1} << (field - record.fields);
        // Tested before the value is read, so the first value is not overwritten. A key and its
        // alias share one bit, and the message gives the main key whichever was used.
        if ((seen & bit) != 0) return in.fail_key("duplicate field `" + std::string(field->key) + "`");
        seen |= bit;
        if (!field->read(in, out)) return false;
    }
    for (std::size_t i = 0; i < record.count; ++i) {
        const FieldSpec& field = record.fields[i];
        // Only `Required` fails here: a missing `Nullable` field is an error in the array form
        // alone. The first one missing in declaration order is reported.
        if ((seen & (std::uint64_t{1} << i)) == 0 && field.presence == Presence::Required) {
            return in.fail("missing field `" + std::string(field.key) + "`");
        }
    }
    return true;
}

bool read_enum(ValueIn& in, const EnumSpec& enumeration, void* out) {
    Token token;
    if (!in.open(token)) return false;
    if (token.kind == ValueKind::String) {
        const VariantSpec* variant = find_variant(enumeration, token.text);
        if (variant == nullptr) return fail_unknown_variant(in, token.text, enumeration);
        // A bare string carries no data, so it can only stand for a variant of kind `Unit`.
        if (variant->kind != VariantKind::Unit) {
            return in.fail("invalid type: unit variant, expected " + std::string(data_text(variant->kind)));
        }
        variant->set_unit(out);
        return true;
    }
    if (token.kind != ValueKind::Object) return in.fail_not_variant(token);

    // The name is matched before its data is looked at.
    std::string_view name;
    if (!in.variant_name(name)) return false;
    const VariantSpec* variant = find_variant(enumeration, name);
    if (variant == nullptr) return fail_unknown_variant(in, name, enumeration);
    // The order matters: move to the data, read it, then check that the object ends. The first
    // step to fail stops the chain.
    return in.variant_data() && read_variant_data(in, *variant, out) && in.variant_end();
}

// Reached from `write_field` after the omission rule, so a field without a writer does no harm
// while its rule leaves it out.
void fail_unwritable_field(const RecordSpec& record, const FieldSpec& field) {
    panic("the field `" + std::string(field.key) + "` of " + record_text(record) +
          " has a reader of its own but no writer");
}

void write_record(JsonOut& out, const RecordSpec& record, const void* in) {
    out.begin_object();
    for (std::size_t i = 0; i < record.count; ++i) write_field(out, record, record.fields[i], in);
    out.end_object();
}

void write_enum(JsonOut& out, const EnumSpec& enumeration, std::size_t index, const void* in) {
    // The index is the enumerator's value or `std::variant::index()`. A negative enumerator, or
    // the index of a valueless variant, becomes a huge `std::size_t`, so this one upper bound
    // catches them too.
    if (index >= enumeration.count) panic("an enumeration value without a declared variant is written");
    const VariantSpec& variant = enumeration.variants[index];
    if (variant.kind == VariantKind::Unit) {
        if (variant.plain_name) {
            out.plain_string(variant.name);
        } else {
            out.string(variant.name);
        }
        return;
    }
    // Tested before the object is begun, so nothing of this value has been written when the panic
    // comes.
    if (variant.write_data == nullptr) {
        panic("the variant `" + std::string(variant.name) + "` has no writer for its data");
    }
    out.begin_object();
    if (variant.plain_name) {
        out.plain_key(variant.name);
    } else {
        out.key(variant.name);
    }
    // `in` is still the whole `std::variant`; `write_data` picks out the alternative, which must
    // therefore be the one of rank `index`.
    variant.write_data(out, in);
    out.end_object();
}

void write_enum_key(JsonOut& out, const EnumSpec& enumeration, std::size_t index) {
    if (index >= enumeration.count) panic("an enumeration value without a declared variant is written");
    const VariantSpec& variant = enumeration.variants[index];
    if (variant.plain_name) {
        out.plain_key(variant.name);
    } else {
        out.key(variant.name);
    }
}

bool read_enum_key(ValueIn& in, std::string_view key, const EnumSpec& enumeration, void* out) {
    const VariantSpec* variant = find_variant(enumeration, key);
    if (variant == nullptr) return fail_unknown_variant(in, key, enumeration);
    // A map key has no room for data, so a variant that needs some is refused even though its name
    // is known.
    if (variant->kind != VariantKind::Unit) {
        return in.fail("invalid type: unit variant, expected " + std::string(data_text(variant->kind)));
    }
    variant->set_unit(out);
    return true;
}

}  // namespace vq::json
