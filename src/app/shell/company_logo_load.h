#pragma once
// The company logo as the customer quote uses it, or the sentence that says
// why its file cannot be: the settings window shows that sentence under the
// company fields and the quote export adds it to its warnings.

#include <optional>
#include <string>
#include <string_view>

#include "export/documents/customer_quote.h"

namespace vq {

struct CompanyLogoLoad {
    std::optional<LogoImage> logo;     // none for a blank path or a refused file
    std::optional<std::string> error;  // translated, when the file is refused
};

// No logo for a blank path; a refusal "Logo {} : format « .{} » non pris en
// charge…" for an extension other than png, jpg or jpeg (in any case);
// "Logo {} illisible…" for a file that cannot be read or decoded; else the
// image, scaled to fit 600 × 600 pixels when it is wider than 600.
CompanyLogoLoad company_logo_load(std::string_view path);

// The image scaled by the smaller of 600 / width and 600 / height (each
// side rounded, at least 1) when it is wider than 600 pixels, by averaging
// the pixels each new pixel covers; a narrower image as it is.
LogoImage fit_logo_width(LogoImage image);

}  // namespace vq
