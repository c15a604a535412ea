/*
 * Checks how a revision letter is split from a quote number, and that the French quote texts keep
 * the wording tested here.
 */
#include <gtest/gtest.h>

#include "costing/quote_terms.h"
#include "format/language.h"

namespace quote_terms_test {

TEST(QuoteTermsBaseNumber, RevisionSuffix) {
    struct Case {
        const char* number;
        const char* base;
    };
    // The suffix is cut when it is a single capital from B on and digits stand before its dash. So
    // A, a lower-case b, two letters and an accented capital stay, as does "DEV-B", where no
    // number precedes the letter. A letter in the middle is no suffix either.
    const Case cases[] = {
        {"DEV-2026-0042-B", "DEV-2026-0042"},
        {"DEV-2026-0042-Z", "DEV-2026-0042"},
        {"2026-7-C", "2026-7"},
        {"DEV-2026-0042-A", "DEV-2026-0042-A"},
        {"DEV-2026-0042-b", "DEV-2026-0042-b"},
        {"DEV-2026-0042-BC", "DEV-2026-0042-BC"},
        {"DEV-2026-0042-É", "DEV-2026-0042-É"},
        {"DEV-B", "DEV-B"},
        {"-B", "-B"},
        {"DEV-2026-B-0042", "DEV-2026-B-0042"},
        {"", ""},
        {"12-", "12-"},
    };
    for (const Case& c : cases) EXPECT_EQ(vq::quote_base_number(c.number), c.base) << c.number;
}

TEST(QuoteTermsTexts, FrenchSourcesAndTranslations) {
    EXPECT_EQ(vq::quote_presentation_label(vq::QuotePresentation::detailed), "Détail par meuble");
    EXPECT_EQ(vq::quote_presentation_label(vq::QuotePresentation::flat), "Forfait par meuble");
    const std::vector<std::string> clauses = vq::late_payment_clauses();
    // The clauses are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(clauses.size(), 2u);
    EXPECT_TRUE(clauses[0].starts_with("Pénalités de retard : trois fois"));
    EXPECT_TRUE(clauses[1].ends_with("40 € (art. D441-5 du Code de commerce)."));
    EXPECT_TRUE(vq::default_quote_terms().starts_with("Prix fermes pendant la durée de validité du devis."));
    EXPECT_TRUE(vq::default_quote_terms().ends_with("fait l'objet d'un avenant."));
}

}  // namespace quote_terms_test
