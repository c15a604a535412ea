#pragma once
// The customer and the terms of the quote, kept with the project.

#include <cstdint>
#include <optional>
#include <string>

namespace vq {

// How cabinets appear on the quote; stored as "flat" or "detailed".
enum class QuotePresentation : std::uint8_t {
    flat,      // one price per cabinet
    detailed,  // each cabinet followed by its panels, edge bands and machining
};

struct QuoteTerms {
    std::string number;  // a revision of an issued quote ends in "-" and a capital B to Z
    std::string date;
    std::uint32_t validity_days = 30;
    double discount_pct = 0;              // of the total before tax
    double deposit_pct = 30;              // of the total with tax
    std::optional<double> labor_vat_pct;  // labour, installation and delivery; none: the general rate
    std::string lead_time;
    std::string conditions;  // empty: the default terms
    QuotePresentation presentation = QuotePresentation::flat;

    bool operator==(const QuoteTerms&) const = default;
};

struct ProjectInfo {
    std::string company;  // the issuing company as kept with the project
    std::string client_name;
    std::string client_address;
    std::string notes;
    std::string reference;     // project number printed on the workshop sheets
    std::string site_address;  // empty: the site is at the billing address
    QuoteTerms quote;

    bool operator==(const ProjectInfo&) const = default;
};

}  // namespace vq
