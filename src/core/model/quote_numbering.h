#pragma once
// How quote references are numbered: a prefix, the year and a counter that
// starts again every year. Kept in the user's settings under "numbering".

#include <cstdint>
#include <string>

namespace vq {

struct QuoteNumbering {
    std::string prefix = "D";  // white space around it does not count
    std::int32_t year = 0;     // the year `next` belongs to
    std::uint32_t next = 1;    // counter to issue next within `year`; 0 reads as 1
    std::uint8_t digits = 4;   // least digits of the counter; 0 reads as 1, above 9 as 9

    bool operator==(const QuoteNumbering&) const = default;
};

}  // namespace vq
