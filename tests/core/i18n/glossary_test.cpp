// One trade term, one word per language: every row of the translation tables
// that holds a glossary term in French uses the glossary's term in each
// translation, save the stated exceptions.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/i18n/folded_text.h"
#include "i18n/glossary.h"
#include "i18n/translate.h"

namespace glossary_test {

using vq::GlossaryException;
using vq::GlossaryTerm;
using vq::language_count;
using vq::TranslationRow;
using vq::test::folded;
using vq::test::is_letter;

// A French letter without its accent, or the letter itself.
char32_t without_accent(char32_t c) {
    static constexpr std::u32string_view accented = U"àâäáçéèêëíìîïñóòôöúùûüÿ";
    static constexpr std::u32string_view plain = U"aaaaceeeeiiiinoooouuuuy";
    const std::size_t at = accented.find(c);
    return at == std::u32string_view::npos ? c : plain[at];
}

// Where the folded `word` stands in the folded `text` from `from` on. A
// French text may leave out the accents of a term ("Liste de debit" holds
// "liste de débit"), never add some: "plaqué" does not hold "plaque".
std::size_t find_term(const std::u32string& text, const std::u32string& word, std::size_t from) {
    for (std::size_t at = from; at + word.size() <= text.size(); ++at) {
        bool same = true;
        for (std::size_t k = 0; k < word.size() && same; ++k)
            same = text[at + k] == word[k] || text[at + k] == without_accent(word[k]);
        if (same) return at;
    }
    return std::u32string::npos;
}

std::vector<std::string_view> forms(std::string_view list) {
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const std::size_t bar = list.find('|', start);
        out.push_back(list.substr(start, bar - start));
        if (bar == std::string_view::npos) return out;
        start = bar + 1;
    }
}

struct Span {
    std::size_t begin;
    std::size_t end;
    std::size_t term;
};

// The glossary terms that a French text holds as whole words. An occurrence
// inside a longer term's occurrence belongs to the longer term only ("fil" in
// "sens du fil").
std::set<std::size_t> french_terms(std::string_view french, std::span<const GlossaryTerm> glossary) {
    const std::u32string text = folded(french);
    std::vector<Span> spans;
    for (std::size_t t = 0; t < glossary.size(); ++t) {
        for (std::string_view form : forms(glossary[t].forms[0])) {
            const std::u32string word = folded(form);
            for (std::size_t at = find_term(text, word, 0); at != std::u32string::npos;
                 at = find_term(text, word, at + 1)) {
                const std::size_t end = at + word.size();
                if ((at == 0 || !is_letter(text[at - 1])) && (end == text.size() || !is_letter(text[end])))
                    spans.push_back({at, end, t});
            }
        }
    }
    std::set<std::size_t> found;
    for (const Span& s : spans) {
        const bool inside_longer = std::any_of(spans.begin(), spans.end(), [&](const Span& o) {
            return o.term != s.term && o.begin <= s.begin && s.end <= o.end && o.end - o.begin > s.end - s.begin;
        });
        if (!inside_longer) found.insert(s.term);
    }
    return found;
}

// What is wrong with a translation's use of a term: no accepted form, or a
// rejected one (a form written with a leading "!"); empty when it is sound.
std::string misuse(std::string_view translation, std::string_view form_list) {
    const std::u32string text = folded(translation);
    bool accepted = false;
    for (std::string_view form : forms(form_list)) {
        const bool rejected = form.starts_with('!');
        const bool found = text.find(folded(rejected ? form.substr(1) : form)) != std::u32string::npos;
        if (rejected && found) return "holds \"" + std::string(form.substr(1)) + "\"";
        accepted = accepted || (!rejected && found);
    }
    return accepted ? "" : "lacks \"" + std::string(form_list) + "\"";
}

bool is_exception(const TranslationRow& row, const GlossaryTerm& term, std::span<const GlossaryException> exceptions) {
    const std::string_view first_form = forms(term.forms[0]).front();
    return std::any_of(exceptions.begin(), exceptions.end(), [&](const GlossaryException& e) {
        return e.key == row.text[0] && e.french_term == first_form;
    });
}

// Every translation of the row that lacks the glossary's term for a French
// term of the row, as readable lines; empty when the row keeps the glossary.
std::vector<std::string> glossary_problems(const TranslationRow& row, std::span<const GlossaryTerm> glossary,
                                           std::span<const GlossaryException> exceptions) {
    std::vector<std::string> problems;
    for (std::size_t t : french_terms(row.text[0], glossary)) {
        if (is_exception(row, glossary[t], exceptions)) continue;
        for (int l = 1; l < language_count; ++l) {
            const std::string fault = misuse(row.text[l], glossary[t].forms[l]);
            if (!fault.empty())
                problems.push_back("\"" + std::string(forms(glossary[t].forms[0]).front()) + "\": text " +
                                   std::to_string(l) + " " + fault);
        }
    }
    return problems;
}

std::vector<const TranslationRow*> all_rows() {
    std::vector<const TranslationRow*> rows;
    for (const vq::TranslationTable& table : vq::main_translation_sources())
        for (const TranslationRow& row : table) rows.push_back(&row);
    for (const TranslationRow& row : vq::word_translation_rows()) rows.push_back(&row);
    return rows;
}

TEST(TerminologyGlossary, EveryRowUsesTheGlossaryTerms) {
    for (const TranslationRow* row : all_rows()) {
        for (const std::string& problem : glossary_problems(*row, vq::glossary_terms(), vq::glossary_exceptions()))
            ADD_FAILURE() << row->text[0] << ": " << problem;
    }
}

TEST(TerminologyGlossary, TheCheckCatchesTheOtherTerm) {
    const auto glossary = vq::glossary_terms();
    const auto no_exceptions = std::span<const GlossaryException>();
    const TranslationRow sound[] = {
        {{"Tiroir {}", "Drawer {}", "Cajón {}", "Schubkasten {}", "Cassetto {}", "Gaveta {}"}},
        // "sens du fil" owns its "fil": the grain direction, not the grain
        {{"Sens du fil", "Grain direction", "Sentido de la veta", "Maserrichtung", "Senso della venatura",
          "Sentido do veio"}},
        // "fil" inside another word is no term
        {{"Profil", "Profile", "Perfil", "Profil", "Profilo", "Perfil"}},
        // inflected and compound forms
        {{"Coulisses de tiroir", "Drawer runners", "Correderas de cajón", "Schubkastenführungen", "Guide per cassetti",
          "Corrediças de gaveta"}},
    };
    for (const TranslationRow& row : sound) EXPECT_TRUE(glossary_problems(row, glossary, no_exceptions).empty()) << row.text[0];
    const TranslationRow broken[] = {
        {{"Tiroir {}", "Drawer {}", "Cajón {}", "Schublade {}", "Cassetto {}", "Gaveta {}"}},
        {{"Coulisse (mm)", "Runner (mm)", "Corredera (mm)", "Auszug (mm)", "Guida (mm)", "Corrediça (mm)"}},
        {{"Panneau brut (mm)", "Raw sheet (mm)", "Tablero en bruto (mm)", "Rohplatte (mm)", "Pannello grezzo (mm)",
          "Painel em bruto (mm)"}},
        {{"Panneau simple", "Simple panel", "Panel simple", "Einzelplatte", "Pannello singolo", "Painel simples"}},
        {{"Liste de débit", "Cut list", "Lista de corte", "Zuschnittliste", "Distinta di taglio", "Lista de corte"}},
        {{"Effort", "Effort", "Esfuerzo", "Aufwand", "Impegno", "Esforço"}},
        {{"Corps", "Body", "Casco", "Korpus", "Scocca", "Corpo"}},
        {{"Fichier", "File", "Archivo", "Datei", "File", "Arquivo"}},
        {{"Sens du fil", "Grain direction", "Sentido de la veta", "Faserrichtung", "Senso della venatura",
          "Sentido do veio"}},
        // the term is there, but so is the other word for it
        {{"Tiroir {} : coffre de {} mm", "Drawer {}: {} mm box", "Cajón {}: caja de {} mm", "Schublade {}: Schubkasten {} mm",
          "Cassetto {}: cassetto da {} mm", "Gaveta {}: caixa de {} mm"}},
        {{"Corps", "Carcass (body)", "Casco", "Korpus", "Scocca", "Corpo"}},
    };
    for (const TranslationRow& row : broken) EXPECT_EQ(glossary_problems(row, glossary, no_exceptions).size(), 1u) << row.text[0];
}

// A French text written without its accents holds its terms all the same.
TEST(TerminologyGlossary, TermsAreFoundWithoutTheirAccents) {
    const auto glossary = vq::glossary_terms();
    const TranslationRow unaccented = {{"Liste de debit et plans", "Cut list and drawings", "Lista de corte y planos",
                                        "Zuschnittliste und Zeichnungen", "Distinta di taglio e disegni",
                                        "Lista de corte e planos"}};
    EXPECT_EQ(glossary_problems(unaccented, glossary, {}),
              std::vector<std::string>{"\"liste de débit\": text 2 holds \"lista de corte\""});
    // An accent of the text that the term lacks makes another word: veneered, not the hob.
    const TranslationRow veneered = {{"Panneau plaqué", "Veneered panel", "Tablero chapado", "Furnierte Platte",
                                      "Pannello impiallacciato", "Painel folheado"}};
    EXPECT_TRUE(glossary_problems(veneered, glossary, {}).empty());
}

// Each exception names a row of the tables that holds its term in French and
// would fail without it: an exception that no longer serves is removed.
TEST(TerminologyGlossary, EachExceptionIsNeeded) {
    const auto glossary = vq::glossary_terms();
    const auto rows = all_rows();
    for (const GlossaryException& e : vq::glossary_exceptions()) {
        EXPECT_FALSE(e.reason.empty()) << e.key;
        const auto term = std::find_if(glossary.begin(), glossary.end(),
                                       [&](const GlossaryTerm& g) { return forms(g.forms[0]).front() == e.french_term; });
        ASSERT_NE(term, glossary.end()) << "no glossary term " << e.french_term;
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const TranslationRow* r) { return r->text[0] == e.key; });
        ASSERT_NE(row, rows.end()) << "no row " << e.key;
        const GlossaryTerm alone[] = {*term};
        EXPECT_FALSE(glossary_problems(**row, alone, {}).empty()) << "exception not needed: " << e.key;
    }
}

TEST(TerminologyGlossary, EveryTermHasAFormInEachLanguage) {
    for (const GlossaryTerm& term : vq::glossary_terms()) {
        for (std::string_view list : term.forms) {
            const auto all = forms(list);
            EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](std::string_view f) { return !f.starts_with('!'); }))
                << term.forms[0];
            for (std::string_view form : all) EXPECT_FALSE(form.empty() || form == "!") << term.forms[0];
        }
    }
}

}  // namespace glossary_test
