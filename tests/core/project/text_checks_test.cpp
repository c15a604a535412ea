// The checks on a file's bytes and the French messages of a file that cannot be read.

#include "project/text_checks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "format/language.h"

namespace vq {
namespace text_checks_test {

// The tests compare whole messages, so a changed accent, space or punctuation mark in the French
// wording is enough to make them fail.
const std::string empty_file = "Fichier vide : il ne contient aucune donnée.";
const std::string utf16_file =
    "Fichier enregistré en UTF-16 : enregistrez le fichier en UTF-8 (Bloc-notes : Enregistrer sous → Codage UTF-8).";
const std::string binary_file = "Contenu binaire : ce fichier n'est pas un fichier Corvalinde (ou il est endommagé).";

// Gives one string for both outcomes of the byte check. Accepted text comes back behind "accepted:
// ", so bytes let through by mistake show up in the failed comparison; a refusal is also expected
// to be of kind Invalid.
std::string refusal(std::string bytes) {
    const auto text = check_text_file(std::move(bytes));
    if (text) return "accepted: " + *text;
    EXPECT_EQ(text.error().kind, CoreError::Kind::Invalid);
    return text.error().text;
}

// Reduces the JSON reading to a string in the same way; the document itself is dropped, so a test
// that needs its values calls read_json_document directly.
std::string document_message(std::string bytes) {
    const auto document = read_json_document(std::move(bytes));
    return document ? "read" : error_message_text(document.error());
}

std::string lines_then(int blank_lines, std::string_view last) {
    std::string text = "{\n";
    for (int i = 0; i < blank_lines; ++i) text += "  \"k" + std::to_string(i) + "\": 1,\n";
    return text + std::string(last) + "\n}";
}

class TextChecks : public ::testing::Test {
protected:
    // Held as a member so that French stays the language for the whole test body, where the
    // messages are made.
    LanguageOverride french_{Language::French};
};

TEST_F(TextChecks, RawBytes) {
    EXPECT_EQ(refusal(""), empty_file);
    EXPECT_EQ(refusal("   "), empty_file);
    EXPECT_EQ(refusal(" \t\r\n"), empty_file);
    // A byte-order mark with nothing behind it counts as an empty file, not as accepted empty
    // text.
    EXPECT_EQ(refusal("\xEF\xBB\xBF"), empty_file);
    EXPECT_EQ(refusal("\xFF\xFE"), utf16_file);
    EXPECT_EQ(refusal("\xFE\xFF{}"), utf16_file);
    // Three bytes are too few for the UTF-16 test: a zero byte is binary content.
    EXPECT_EQ(refusal(std::string("a\0b", 3)), binary_file);
    std::string utf16le;
    // Each ASCII character followed by a zero byte is UTF-16 little-endian without its mark, so
    // here the zeros themselves must lead to the UTF-16 message.
    for (char c : std::string("{\"name\": \"Cuisine\"}")) utf16le += std::string{c, '\0'};
    EXPECT_EQ(refusal(utf16le), utf16_file);
    std::string zero_at_100(150, 'a');
    // One zero among 150 bytes, at index 99, is not the pattern of UTF-16 and gives the binary
    // message.
    zero_at_100[99] = '\0';
    EXPECT_EQ(refusal(zero_at_100), binary_file);
    // 0xE9 is "é" in Latin-1, but in UTF-8 it opens a three-byte sequence that the letter t cannot
    // continue.
    EXPECT_EQ(refusal("{\"n\": \"\xE9t\xE9\"}"), binary_file);
    EXPECT_EQ(refusal("\xEF\xBB\xBF{\"n\": \"été\"}"), "accepted: {\"n\": \"été\"}");
    // Two bytes are not looked at as a mark: cut-off UTF-8.
    EXPECT_EQ(refusal("\xEF\xBB"), binary_file);
}

TEST_F(TextChecks, ReadsTheDocument) {
    const auto document = read_json_document("\xEF\xBB\xBF{\"format_version\": 7, \"name\": \"Cuisine\"}");
    ASSERT_TRUE(document);
    EXPECT_EQ((*document)["format_version"].get<std::uint64_t>(), 7u);
    EXPECT_EQ(document_message(""), empty_file);
}

TEST_F(TextChecks, SyntaxMessages) {
    EXPECT_EQ(document_message("{\n  \"a\": [1, 2"),
              "Fichier tronqué (incomplet) à la ligne 2 : l'enregistrement a été interrompu. Rouvrez la sauvegarde "
              "automatique ou une copie précédente.");
    const std::string not_a_number =
        "Valeur non numérique (NaN ou infini) à la ligne 12 : le fichier a été modifié hors du logiciel. Remplacez-la "
        "par un nombre.";
    EXPECT_EQ(document_message(lines_then(10, "  \"a\": NaN")), not_a_number);
    EXPECT_EQ(document_message(lines_then(10, "  \"a\": -Infinity")), not_a_number);
    EXPECT_EQ(document_message(lines_then(10, "  \"a\": [1, inf]")), not_a_number);
    EXPECT_EQ(document_message(lines_then(10, "  \"a\":    nan")), not_a_number);
    // Letters of several bytes before it: the column is a byte count.
    EXPECT_EQ(document_message(lines_then(10, "  \"é\": \"ôôôô\", \"a\": NaN, \"b\": 1")), not_a_number);
    EXPECT_EQ(document_message(lines_then(10, "  \"a\": --INF")), not_a_number);
    // "in" is too short to be taken for an infinity, so the general message appears with the
    // parser's own position: two spaces, the quoted key, the colon and a space fill columns 1 to
    // 7.
    EXPECT_EQ(document_message(lines_then(10, "  \"a\": in")),
              "Fichier endommagé à la ligne 12 : ce n'est pas un fichier Corvalinde valide (expected value at line 12 "
              "column 8).");
    // The syntax is right, but 1e400 is beyond the range of a double (about 1.8e308).
    EXPECT_EQ(document_message("{\"a\": 1e400}"),
              "Nombre démesuré à la ligne 1 : le fichier a été modifié hors du logiciel. Remplacez-le par une cote "
              "réaliste.");
    EXPECT_EQ(document_message(std::string(127, '[') + std::string(127, ']')), "read");
    EXPECT_EQ(document_message("\n" + std::string(128, '[') + std::string(128, ']')),
              "Structure imbriquée trop profondément à la ligne 2 (plus de 128 niveaux) : ce n'est pas un projet "
              "Corvalinde ou il a été modifié hors du logiciel.");
    EXPECT_EQ(document_message("{\"a\": 1} x"),
              "Fichier endommagé à la ligne 1 : ce n'est pas un fichier Corvalinde valide (trailing characters at "
              "line 1 column 10).");
}

TEST_F(TextChecks, RecordErrors) {
    const std::string text = "{\n  \"x\": 1\n}";
    EXPECT_EQ(error_message_text(describe_json_error(text, JsonError{JsonErrorKind::Data, "missing field `y`", 3, 1})),
              "Structure incohérente à la ligne 3 : missing field `y` at line 3 column 1.");
    EXPECT_EQ(error_message_text(describe_json_error(text, JsonError{JsonErrorKind::Data, "missing field `y`", 0, 0})),
              "Structure incohérente : missing field `y`.");
    // A position beyond the text skips the not-a-number test.
    EXPECT_EQ(error_message_text(describe_json_error("", JsonError{JsonErrorKind::Syntax, "expected value", 9, 4})),
              "Fichier endommagé à la ligne 9 : ce n'est pas un fichier Corvalinde valide (expected value at line 9 "
              "column 4).");
}

}  // namespace
}  // namespace vq
