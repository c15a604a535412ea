/*
 * Runs texts through the replacement of the euro sign under several display currencies. The
 * currency is shared state: set_display_currency must come before each call to
 * localise_currency_symbol, which takes only the text.
 */
#include "model/currency_symbol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace currency_symbol_test {

TEST(CurrencySymbol, ReplacesTheEuroSign) {
    struct Case {
        Currency currency;
        std::string text, expected;
    };
    // Each sign in a text is replaced, so "€€" becomes "$$", and the symbol may be longer than the
    // sign.
    const std::vector<Case> cases{
        {Currency::Eur, "Montant (€)", "Montant (€)"},  {Currency::Gbp, "Montant (€)", "Montant (£)"},
        {Currency::Chf, "Montant (€)", "Montant (CHF)"}, {Currency::Usd, "Prix €€", "Prix $$"},
        {Currency::Cad, " €", " C$"},                      {Currency::Aud, "Sans signe", "Sans signe"},
        {Currency::Aud, "12 €", "12 A$"},                  {Currency::Usd, "", ""},
        {Currency::Eur, "", ""},
    };
    for (const Case& c : cases) {
        set_display_currency(c.currency);
        EXPECT_EQ(localise_currency_symbol(c.text), c.expected);
    }
    // Put the euro back, so that tests run later in the same process do not inherit the last
    // case's currency.
    set_display_currency(Currency::Eur);
}

}  // namespace currency_symbol_test
}  // namespace vq
