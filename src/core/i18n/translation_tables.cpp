/*
 * Turns the included row lists into constant arrays and hands them out as spans: one ordered list
 * of tables for the main lookup and a separate table of words. The arrays last for the whole run,
 * which the lookup maps rely on, as they keep pointers to the rows and views of their texts.
 */
#include "translation_row.h"
// The translation tables are data: each source table lives in its own file.
namespace vq {
namespace {
constexpr TranslationRow main_table_01[] = {
#include "main_table_01.inc"
};
constexpr TranslationRow main_table_02[] = {
#include "main_table_02.inc"
};
constexpr TranslationRow main_table_03[] = {
#include "main_table_03.inc"
};
constexpr TranslationRow main_table_04[] = {
#include "main_table_04.inc"
};
constexpr TranslationRow main_table_05[] = {
#include "main_table_05.inc"
};
constexpr TranslationRow main_table_06[] = {
#include "main_table_06.inc"
};
constexpr TranslationRow main_table_07[] = {
#include "main_table_07.inc"
};
constexpr TranslationRow main_table_08[] = {
#include "main_table_08.inc"
};
constexpr TranslationRow main_table_09[] = {
#include "main_table_09.inc"
};
constexpr TranslationRow main_table_10[] = {
#include "main_table_10.inc"
};
constexpr TranslationRow main_table_11[] = {
#include "main_table_11.inc"
};
constexpr TranslationRow main_table_12[] = {
#include "main_table_12.inc"
};
constexpr TranslationRow main_table_13[] = {
#include "main_table_13.inc"
};
constexpr TranslationRow main_table_14[] = {
#include "main_table_14.inc"
};
constexpr TranslationRow main_table_15[] = {
#include "main_table_15.inc"
};
constexpr TranslationRow main_table_16[] = {
#include "main_table_16.inc"
};
constexpr TranslationRow main_table_17[] = {
#include "main_table_17.inc"
};
constexpr TranslationRow main_table_18[] = {
#include "main_table_18.inc"
};
constexpr TranslationRow main_table_19[] = {
#include "main_table_19.inc"
};
constexpr TranslationRow main_table_20[] = {
#include "main_table_20.inc"
};
// Messages of the program's own, after the twenty source tables.
constexpr TranslationRow own_messages[] = {
#include "own_messages.inc"
};
// Kept out of main_sources because it is only a fallback: a word here is looked up when the main
// tables have no row with that French text.
constexpr TranslationRow word_table[] = {
#include "word_table.inc"
};

// Order matters: the map builder lets a later row replace an earlier one with the same French
// text, so own_messages, being last, overrides the tables above. A new table takes effect only
// once it is listed here.
constexpr TranslationTable main_sources[] = {
    main_table_01,
    main_table_02,
    main_table_03,
    main_table_04,
    main_table_05,
    main_table_06,
    main_table_07,
    main_table_08,
    main_table_09,
    main_table_10,
    main_table_11,
    main_table_12,
    main_table_13,
    main_table_14,
    main_table_15,
    main_table_16,
    main_table_17,
    main_table_18,
    main_table_19,
    main_table_20,
    own_messages,
};
}  // namespace

std::span<const TranslationTable> main_translation_sources() { return main_sources; }

TranslationTable word_translation_rows() { return word_table; }

}  // namespace vq
