#pragma once
// Expected texts in the tests write the no-break space (U+00A0) as "_".

#include <string>
#include <string_view>

namespace vq::test {

inline std::string nbsp(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '_')
            out += "\u00a0";
        else
            out += c;
    }
    return out;
}

}  // namespace vq::test
