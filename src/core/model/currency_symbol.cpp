/*
 * Keeps the display currency in one atomic and swaps euro signs for a currency's symbol, using
 * that atomic unless the caller names a currency.
 */
#include "model/currency_symbol.h"

#include <array>
#include <atomic>

namespace vq {

namespace shown_symbol {

std::atomic<Currency> shown_currency{Currency::Eur};

constexpr std::array<std::string_view, 6> kSymbols{"€", "$", "£", "C$", "A$", "CHF"};

}  // namespace shown_symbol

// Relaxed order suffices because no other data is published along with this value.
Currency display_currency() { return shown_symbol::shown_currency.load(std::memory_order_relaxed); }

void set_display_currency(Currency currency) {
    shown_symbol::shown_currency.store(currency, std::memory_order_relaxed);
}

std::string replace_char(std::string_view text, std::string_view character, std::string_view replacement) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    while (true) {
        // An empty `character` would match at `from` without ever advancing; counting it as not
        // found returns the text unchanged.
        const std::size_t at = character.empty() ? std::string_view::npos : text.find(character, from);
        if (at == std::string_view::npos) break;
        out.append(text.substr(from, at - from));
        out.append(replacement);
        // The search resumes after the match in the source, so inserted text is never searched
        // again.
        from = at + character.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string localise_currency_symbol(std::string_view text) { return localise_currency_symbol(text, display_currency()); }

std::string localise_currency_symbol(std::string_view text, Currency currency) {
    if (currency == Currency::Eur) return std::string(text);
    return replace_char(text, "€", shown_symbol::kSymbols.at(static_cast<std::size_t>(currency)));
}

}  // namespace vq
