#pragma once
// Records and enumerations declared once, as tables, and the one reader and
// the one writer that walk the tables. Included by the `*_json.cpp` files
// that declare them.
//
// A record lists its fields in declaration order (the order of its array
// form), each with its JSON key, the member it fills and its presence rule:
//
//     constexpr auto shelf_fields = record<Shelf>("Shelf",       // "struct Shelf" in messages
//         required<&Shelf::depth>("depth"),
//         defaulted<&Shelf::mobile>("mobile"),                   // missing: the member's initial value
//         optional<&Shelf::material>("material"));               // a std::optional member
//     bool read_value(ValueIn& in, Shelf& out) { return shelf_fields.read(in, out); }
//
// Each member is read by the `read_value` of its type, so records, lists,
// optional values and enumerations nest freely; a field may name its own
// reader instead: `required<&Opening::wall, read_wall_index>("wall")`. A
// default is the member's initial value in the record's struct.
//
// The writer writes the members in declaration order, each by the
// `write_value` of its type, or by the writer the field names after its
// reader: `required<&Opening::wall, read_wall_index, write_wall_index>("wall")`
// (`plain_writer` when the member is written as its type is). A field that
// names its own reader and no writer cannot be written. Every member is
// written, an absent optional as null, unless the field states when it is
// left out:
//
//     optional<&Shelf::material>("material").omit_if_absent()
//     defaulted<&Shelf::notes>("notes").omit_if_empty()       // text, list, map
//     defaulted<&Shelf::stiffener>("stiffener").omit_if_false()
//     defaulted<&Shelf::bulge>("bulge").omit_if_zero()        // 0.0 or -0.0
//     defaulted<&Project::suivi>("suivi").omit_if<suivi_is_empty>()
//     void write_value(JsonOut& out, const Shelf& in) { shelf_fields.write(out, in); }
//
// A record that departs from the common rules of reading says so on its
// declaration:
//
//     record<Args>("CabinetArgs", ...)
//         .refusing_unknown_keys()   // a key that names no field: "unknown field `k`, expected one of `a`, `b`"
//         .object_form_only()        // no array form
//
// An array that ends early leaves optional fields absent (`optional`), so a
// record of optional fields only may stop anywhere. What a text reads
// differently from a tree (keys in written order, a key given twice refused,
// a surplus element refused where it stands, the named fields of a variant
// also as an array of their values, positions in every error) is the
// source's concern (see value_in.h): one declaration serves both.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "json/read.h"
#include "json/write.h"

namespace vq::json {

enum class Presence : std::uint8_t {
    Required,  // missing: "missing field"; past the end of a short array: "invalid length"
    Default,   // missing, or past the end of a short array: the member keeps its initial value
    Optional,  // std::optional member: missing, null or past the end of a short array gives none
    Nullable,  // std::optional member: missing or null gives none, but a short array must still hold it
};

// One field, as the reader walks it. The writer's omission rule joins here.
struct FieldSpec {
    std::string_view key;
    std::string_view alias;  // a second key accepted for the field; empty when none
    Presence presence = Presence::Required;
    bool (*read)(ValueIn& in, void* record) = nullptr;
    // Writes the member's value; none for a field with its own reader and no writer.
    void (*write)(JsonOut& out, const void* record) = nullptr;
    // The writer leaves the member out (key and value) when this gives true; none: always written.
    bool (*omit)(const void* record) = nullptr;
    // The key goes into the text as it is, with no escape to look for.
    bool plain_key = false;
};

struct RecordSpec {
    std::string_view name;  // "Plinth": "struct Plinth" and "struct Plinth with 7 elements" in messages
    const FieldSpec* fields = nullptr;
    std::size_t count = 0;
    // A key that names no field ends the reading ("unknown field") instead of being skipped.
    bool refuses_unknown_keys = false;
    // Only the object form is read; an array is refused like any other kind.
    bool object_only = false;
};

// Reads a record in its object form or its array form into `out`.
bool read_record(ValueIn& in, const RecordSpec& record, void* out);
// Reads the members of an object already opened (the data of a variant with named fields).
bool read_record_members(ValueIn& in, const RecordSpec& record, void* out);
// Reads the elements of an array already opened as the named fields of a
// variant, which a text may give in that form ("struct variant
// BackStyle::Grooved with 4 elements", the record named "BackStyle::Grooved").
bool read_variant_elements(ValueIn& in, const RecordSpec& record, void* out);
// Writes a record as an object of its members in declaration order, leaving
// out those whose omission rule holds.
void write_record(JsonOut& out, const RecordSpec& record, const void* in);

// A field that cannot be written (a reader of its own and no writer): a fault.
[[noreturn]] void fail_unwritable_field(const RecordSpec& record, const FieldSpec& field);

// One member of a record being written: its key and its value, unless its
// omission rule holds.
[[gnu::always_inline]] inline void write_field(JsonOut& out, const RecordSpec& record, const FieldSpec& field,
                                               const void* in) {
    if (field.omit != nullptr && field.omit(in)) return;
    if (field.write == nullptr) fail_unwritable_field(record, field);
    if (field.plain_key) {
        out.plain_key(field.key);
    } else {
        out.key(field.key);
    }
    field.write(out, in);
}

enum class VariantKind : std::uint8_t {
    Unit,     // no data: "Name" or {"Name": null}
    Fields,   // named fields: {"Name": {...}}, object form only
    Newtype,  // one value: {"Name": value}, read by the value's own reader
};

struct VariantSpec {
    std::string_view name;
    VariantKind kind = VariantKind::Unit;
    void (*set_unit)(void* out) = nullptr;                // Unit
    bool (*read_data)(ValueIn& in, void* out) = nullptr;  // Fields: members of the open object; Newtype: the value
    // Fields: the elements of the open array, where the source accepts that form.
    bool (*read_elements)(ValueIn& in, void* out) = nullptr;
    // Fields: the record of the fields, named "Enumeration::Variant" for the messages of a text.
    std::string_view fields_name;
    // Fields: the object of the fields; Newtype: the value. `in` is the whole std::variant.
    void (*write_data)(JsonOut& out, const void* in) = nullptr;
    // The name goes into the text as it is, with no escape to look for.
    bool plain_name = false;
};

struct EnumSpec {
    const VariantSpec* variants = nullptr;
    std::size_t count = 0;
};

// Reads an enumeration by external tagging into `out`.
bool read_enum(ValueIn& in, const EnumSpec& enumeration, void* out);
// Reads the key of a map member as the name of a variant without data.
bool read_enum_key(ValueIn& in, std::string_view key, const EnumSpec& enumeration, void* out);
// Writes the variant of rank `index`: its name as a string when it carries no
// data, else an object whose one member, named after the variant, holds the
// data. `in` is the whole value (a std::variant for variants with data).
void write_enum(JsonOut& out, const EnumSpec& enumeration, std::size_t index, const void* in);
// Writes the name of the variant of rank `index` as the key of a map member.
void write_enum_key(JsonOut& out, const EnumSpec& enumeration, std::size_t index);

// A declared record of type T with N fields.
template <class T, std::size_t N>
struct Record {
    using Type = T;
    std::string_view name;
    std::array<FieldSpec, N> fields;
    bool refuses_unknown_keys = false;
    bool object_only = false;

    constexpr RecordSpec spec() const { return {name, fields.data(), N, refuses_unknown_keys, object_only}; }

    // The record ends its reading at a key that names none of its fields.
    constexpr Record refusing_unknown_keys() const {
        Record declared = *this;
        declared.refuses_unknown_keys = true;
        return declared;
    }
    // The record is read from an object only, never from an array.
    constexpr Record object_form_only() const {
        Record declared = *this;
        declared.object_only = true;
        return declared;
    }
    bool read(ValueIn& in, T& out) const { return read_record(in, spec(), &out); }
    // As `write_record`, unrolled: the declarations are constants, so each
    // field's writer is called directly.
    [[gnu::always_inline]] void write(JsonOut& out, const T& in) const {
        write_fields(out, &in, std::make_index_sequence<N>{});
    }

private:
    template <std::size_t... I>
    [[gnu::always_inline]] void write_fields(JsonOut& out, const void* in, std::index_sequence<I...>) const {
        out.begin_object();
        (write_field(out, spec(), fields[I], in), ...);
        out.end_object();
    }
};

// A declared enumeration of type E (an enum, or a std::variant) with N variants.
template <class E, std::size_t N>
struct Enumeration {
    std::array<VariantSpec, N> variants;

    constexpr EnumSpec spec() const { return {variants.data(), N}; }
    bool read(ValueIn& in, E& out) const { return read_enum(in, spec(), &out); }
    bool read_key(ValueIn& in, std::string_view key, E& out) const { return read_enum_key(in, key, spec(), &out); }
    void write(JsonOut& out, const E& in) const { write_enum(out, spec(), rank(in), &in); }
    void write_key(JsonOut& out, const E& in) const { write_enum_key(out, spec(), rank(in)); }
    // The name of the value's variant, as it is written.
    constexpr std::string_view name_of(const E& value) const { return variants[rank(value)].name; }

private:
    static std::size_t rank(const E& value) {
        if constexpr (std::is_enum_v<E>) {
            return static_cast<std::size_t>(value);
        } else {
            return value.index();
        }
    }
};

// A field of record type C, as declared.
template <class C>
struct Field {
    FieldSpec spec;

    // Accepts a second key for the field; both present is the duplicate-field error.
    constexpr Field alias(std::string_view other) const {
        Field field = *this;
        field.spec.alias = other;
        return field;
    }
};

// Names, as a field's writer, the `write_value` of the member's type: for a
// field whose own reader reads nothing but what that writer writes.
struct PlainWriter {};
inline constexpr PlainWriter plain_writer{};

namespace detail {

// Not constexpr: reached only from a faulty declaration, which it turns into a compile error.
inline void faulty_declaration(const char*) {}

template <auto Member>
struct MemberTraits;
template <class C, class M, M C::*Pointer>
struct MemberTraits<Pointer> {
    using Class = C;
    using Type = M;
};

template <class T>
inline constexpr bool is_std_optional = false;
template <class T>
inline constexpr bool is_std_optional<std::optional<T>> = true;

template <auto Member, auto Reader>
bool read_member(ValueIn& in, void* record) {
    auto& member = static_cast<typename MemberTraits<Member>::Class*>(record)->*Member;
    if constexpr (std::is_null_pointer_v<decltype(Reader)>) {
        return read_value(in, member);
    } else {
        return Reader(in, member);
    }
}

template <auto Member>
const auto& member_of(const void* record) {
    return static_cast<const typename MemberTraits<Member>::Class*>(record)->*Member;
}

template <auto Member, auto Writer>
void write_member(JsonOut& out, const void* record) {
    if constexpr (std::is_null_pointer_v<decltype(Writer)> ||
                  std::is_same_v<std::remove_cv_t<decltype(Writer)>, PlainWriter>) {
        write_value(out, member_of<Member>(record));
    } else {
        Writer(out, member_of<Member>(record));
    }
}

// A member read by a reader of its own is written only by a writer the field
// names; a member whose type has no `write_value` (yet) is not written either.
// Writing a record with such a field is then a fault, reported when it happens.
template <auto Member, auto Reader, auto Writer>
constexpr auto member_writer() -> void (*)(JsonOut&, const void*) {
    using W = std::remove_cv_t<decltype(Writer)>;
    constexpr bool plain = std::is_null_pointer_v<W> || std::is_same_v<W, PlainWriter>;
    if constexpr (std::is_null_pointer_v<W> && !std::is_null_pointer_v<decltype(Reader)>) {
        return nullptr;
    } else if constexpr (plain && !Writable<typename MemberTraits<Member>::Type>) {
        return nullptr;
    } else {
        return &write_member<Member, Writer>;
    }
}

template <auto Member>
bool member_is_absent(const void* record) {
    return !member_of<Member>(record).has_value();
}
template <auto Member>
bool member_is_empty(const void* record) {
    return member_of<Member>(record).empty();
}
template <auto Member>
bool member_is_false(const void* record) {
    return !member_of<Member>(record);
}
template <auto Member>
bool member_is_zero(const void* record) {
    return member_of<Member>(record) == 0;
}
template <auto Member, auto Predicate>
bool member_matches(const void* record) {
    return Predicate(member_of<Member>(record));
}

}  // namespace detail

// A field of record type C together with its member, as the helpers below
// make it: what the writer's omission rules need to know.
template <auto Member>
struct MemberField : Field<typename detail::MemberTraits<Member>::Class> {
    using Type = typename detail::MemberTraits<Member>::Type;

    constexpr MemberField alias(std::string_view other) const {
        MemberField field = *this;
        field.spec.alias = other;
        return field;
    }
    // Left out when the std::optional member holds nothing.
    constexpr MemberField omit_if_absent() const {
        static_assert(detail::is_std_optional<Type>, "omit_if_absent is for a std::optional member");
        return omitted(&detail::member_is_absent<Member>);
    }
    // Left out when the text, list or map is empty.
    constexpr MemberField omit_if_empty() const { return omitted(&detail::member_is_empty<Member>); }
    // Left out when the boolean is false.
    constexpr MemberField omit_if_false() const {
        static_assert(std::is_same_v<Type, bool>, "omit_if_false is for a bool member");
        return omitted(&detail::member_is_false<Member>);
    }
    // Left out when the number equals zero (a NaN is written).
    constexpr MemberField omit_if_zero() const {
        static_assert(std::is_arithmetic_v<Type>, "omit_if_zero is for a number member");
        return omitted(&detail::member_is_zero<Member>);
    }
    // Left out when `Predicate(member)` gives true.
    template <auto Predicate>
    constexpr MemberField omit_if() const {
        return omitted(&detail::member_matches<Member, Predicate>);
    }

private:
    constexpr MemberField omitted(bool (*rule)(const void*)) const {
        MemberField field = *this;
        field.spec.omit = rule;
        return field;
    }
};

namespace detail {

template <auto Member, auto Reader, auto Writer>
constexpr MemberField<Member> make_field(std::string_view key, Presence presence) {
    return {{FieldSpec{key,
                       {},
                       presence,
                       &read_member<Member, Reader>,
                       member_writer<Member, Reader, Writer>(),
                       nullptr,
                       is_plain_json_text(key)}}};
}

constexpr void check_names(std::string_view first, std::string_view second) {
    if (first.empty()) faulty_declaration("a key or variant name is empty");
    if (!second.empty() && first == second) faulty_declaration("two fields or variants share a name");
}

}  // namespace detail

// A field that must be present.
template <auto Member, auto Reader = nullptr, auto Writer = nullptr>
constexpr auto required(std::string_view key) {
    return detail::make_field<Member, Reader, Writer>(key, Presence::Required);
}

// A field that keeps the member's initial value when missing.
template <auto Member, auto Reader = nullptr, auto Writer = nullptr>
constexpr auto defaulted(std::string_view key) {
    return detail::make_field<Member, Reader, Writer>(key, Presence::Default);
}

// A std::optional field: none when missing or null, and when a short array ends before it.
template <auto Member, auto Reader = nullptr, auto Writer = nullptr>
constexpr auto optional(std::string_view key) {
    static_assert(detail::is_std_optional<typename detail::MemberTraits<Member>::Type>,
                  "an optional field is a std::optional member");
    return detail::make_field<Member, Reader, Writer>(key, Presence::Optional);
}

// A std::optional field that the array form must still hold (null for none).
template <auto Member, auto Reader = nullptr, auto Writer = nullptr>
constexpr auto nullable(std::string_view key) {
    static_assert(detail::is_std_optional<typename detail::MemberTraits<Member>::Type>,
                  "a nullable field is a std::optional member");
    return detail::make_field<Member, Reader, Writer>(key, Presence::Nullable);
}

// The declaration of record T named `name` ("Plinth"), fields in declaration order.
template <class T, class... C>
consteval Record<T, sizeof...(C)> record(std::string_view name, Field<C>... fields) {
    static_assert((std::is_same_v<T, C> && ...), "every field must be a member of the record itself");
    static_assert(sizeof...(C) > 0 && sizeof...(C) <= 64, "a record has 1 to 64 fields");
    Record<T, sizeof...(C)> declared{name, {fields.spec...}};
    for (std::size_t i = 0; i < declared.fields.size(); ++i) {
        const FieldSpec& field = declared.fields[i];
        detail::check_names(field.key, field.alias);
        for (std::size_t j = i + 1; j < declared.fields.size(); ++j) {
            for (std::string_view other : {declared.fields[j].key, declared.fields[j].alias}) {
                detail::check_names(field.key, other);
                if (!field.alias.empty()) detail::check_names(field.alias, other);
            }
        }
    }
    return declared;
}

namespace detail {

template <class E, std::size_t I>
void set_enumerator(void* out) {
    *static_cast<E*>(out) = static_cast<E>(I);
}

template <class E, std::size_t... I>
constexpr Enumeration<E, sizeof...(I)> plain_enumeration(std::index_sequence<I...>,
                                                         std::array<std::string_view, sizeof...(I)> names) {
    Enumeration<E, sizeof...(I)> declared{{VariantSpec{names[I],
                                                       VariantKind::Unit,
                                                       &set_enumerator<E, I>,
                                                       nullptr,
                                                       nullptr,
                                                       {},
                                                       nullptr,
                                                       is_plain_json_text(names[I])}...}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) check_names(names[i], names[j]);
        check_names(names[i], {});
    }
    return declared;
}

}  // namespace detail

// An enumeration whose variants carry no data: the names in declaration
// order, the i-th naming the enumerator of value i.
template <class E, class... Names>
consteval Enumeration<E, sizeof...(Names)> enumeration(Names... names) {
    static_assert(std::is_enum_v<E>, "a plain enumeration is an enum");
    return detail::plain_enumeration<E>(std::index_sequence_for<Names...>{}, {std::string_view(names)...});
}

// The variants of a std::variant enumeration, one per alternative, in order.
struct UnitVariant {
    std::string_view name;
};
template <const auto& Fields>
struct FieldsVariant {
    std::string_view name;
};
struct NewtypeVariant {
    std::string_view name;
};

// A variant without data; its alternative is an empty type.
constexpr UnitVariant unit_variant(std::string_view name) { return {name}; }
// A variant with named fields, declared by the record `Fields` of its alternative.
template <const auto& Fields>
constexpr FieldsVariant<Fields> fields_variant(std::string_view name) {
    return {name};
}
// A variant that wraps one value, read by that value's own reader.
constexpr NewtypeVariant newtype_variant(std::string_view name) { return {name}; }

namespace detail {

// Alternatives are emplaced from a made value rather than default-built in
// place: for a struct nested in the record that holds the variant, g++ may
// have settled "not default-constructible" before the struct was complete.
template <class V, std::size_t I>
auto& emplace_alternative(void* out) {
    return static_cast<V*>(out)->template emplace<I>(std::variant_alternative_t<I, V>{});
}

template <class V, std::size_t I>
void emplace_unit(void* out) {
    emplace_alternative<V, I>(out);
}

template <class V, std::size_t I, const auto& Fields>
bool read_fields_alternative(ValueIn& in, void* out) {
    return read_record_members(in, Fields.spec(), &emplace_alternative<V, I>(out));
}

template <class V, std::size_t I, const auto& Fields>
bool read_fields_elements(ValueIn& in, void* out) {
    return read_variant_elements(in, Fields.spec(), &emplace_alternative<V, I>(out));
}

template <class V, std::size_t I>
bool read_newtype_alternative(ValueIn& in, void* out) {
    return read_value(in, emplace_alternative<V, I>(out));
}

template <class V, std::size_t I, const auto& Fields>
void write_fields_alternative(JsonOut& out, const void* in) {
    write_record(out, Fields.spec(), &std::get<I>(*static_cast<const V*>(in)));
}

template <class V, std::size_t I>
void write_newtype_alternative(JsonOut& out, const void* in) {
    write_value(out, std::get<I>(*static_cast<const V*>(in)));
}

template <class V, std::size_t I>
constexpr VariantSpec variant_spec(UnitVariant declared) {
    static_assert(std::is_empty_v<std::variant_alternative_t<I, V>>, "a variant without data holds an empty type");
    return {declared.name,
            VariantKind::Unit,
            &emplace_unit<V, I>,
            nullptr,
            nullptr,
            {},
            nullptr,
            is_plain_json_text(declared.name)};
}

template <class V, std::size_t I, const auto& Fields>
constexpr VariantSpec variant_spec(FieldsVariant<Fields> declared) {
    static_assert(
        std::is_same_v<typename std::remove_cvref_t<decltype(Fields)>::Type, std::variant_alternative_t<I, V>>,
        "the fields must be those of the variant's own alternative");
    return {declared.name,
            VariantKind::Fields,
            nullptr,
            &read_fields_alternative<V, I, Fields>,
            &read_fields_elements<V, I, Fields>,
            Fields.name,
            &write_fields_alternative<V, I, Fields>,
            is_plain_json_text(declared.name)};
}

template <class V, std::size_t I>
constexpr VariantSpec variant_spec(NewtypeVariant declared) {
    void (*write)(JsonOut&, const void*) = nullptr;
    if constexpr (Writable<std::variant_alternative_t<I, V>>) write = &write_newtype_alternative<V, I>;
    return {declared.name, VariantKind::Newtype,
            nullptr,       &read_newtype_alternative<V, I>,
            nullptr,       {},
            write,         is_plain_json_text(declared.name)};
}

template <class V, class... D, std::size_t... I>
constexpr Enumeration<V, sizeof...(D)> make_variants(std::index_sequence<I...>, D... declared) {
    Enumeration<V, sizeof...(D)> result{{variant_spec<V, I>(declared)...}};
    for (std::size_t i = 0; i < result.variants.size(); ++i) {
        check_names(result.variants[i].name, {});
        for (std::size_t j = i + 1; j < result.variants.size(); ++j) {
            check_names(result.variants[i].name, result.variants[j].name);
        }
    }
    return result;
}

}  // namespace detail

// An enumeration held as a std::variant: one declaration per alternative, in order.
template <class V, class... D>
consteval Enumeration<V, sizeof...(D)> variants(D... declared) {
    static_assert(sizeof...(D) == std::variant_size_v<V>, "one variant per alternative of the std::variant");
    return detail::make_variants<V>(std::index_sequence_for<D...>{}, declared...);
}

}  // namespace vq::json
