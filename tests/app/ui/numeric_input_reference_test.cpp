// The number fields' reading of typed text against a reference written apart
// (numeric_input_reference.py), on generated texts and the hard ones.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bilan/numeric_input.h"

namespace numeric_input_reference_test {

// Runs number texts through `parse_numeric_input` and checks the verdict and value it returns. One
// test takes its texts and expected answers from a Python script, run as a child process, whose
// output is parsed into `ReferenceLine` records. The other holds a short table of texts with their
// values written in place. Both pass NaN for the last two arguments, so a result depends on the
// text and the `Position` kind alone.
struct ReferenceLine {
    std::string text;
    std::string verdict;
    double value = 0;
};

// Two digits make one byte, so "2c35" gives ",5"; a last digit without its pair is dropped. Hex
// keeps a tab or line break inside a text from being taken for a separator of the script's output.
std::string from_hex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// On a failure to start, the test is marked failed and the list comes back empty, which the
// caller's minimum size check then stops on.
std::vector<ReferenceLine> reference_lines() {
    const std::filesystem::path script =
        std::filesystem::path(VQ_SOURCE_DIR) / "tests" / "app" / "ui" / "numeric_input_reference.py";
    std::vector<ReferenceLine> lines;
    if (!std::filesystem::exists("/usr/bin/python3")) {
        ADD_FAILURE() << "/usr/bin/python3 is missing: run scripts/install-deps";
        return lines;
    }
    const std::string command = "/usr/bin/python3 '" + script.string() + "'";
    // `pclose` runs on every way out of the function, and is not called when `popen` gave null.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return lines;
    }
    std::string output;
    char buffer[4096];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, read);
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string hex, verdict, value;
        std::getline(fields, hex, '\t');
        std::getline(fields, verdict, '\t');
        std::getline(fields, value, '\t');
        // An empty value field reads as 0, and the comparison leaves the value aside for
        // unreadable texts.
        lines.push_back({from_hex(hex), verdict, std::strtod(value.c_str(), nullptr)});
    }
    return lines;
}

std::string verdict_of(const vq::NumericInputResult& result) {
    switch (result.variant) {
        case vq::NumericInputResult::Variant::Accepted: return "accepted";
        case vq::NumericInputResult::Variant::Refused: return "refused";
        case vq::NumericInputResult::Variant::Unreadable: return "unreadable";
    }
    return "?";
}

TEST(NumericInputReference, TheFieldsReadingAgreesWithTheReferenceOnEveryText) {
    const std::vector<ReferenceLine> lines = reference_lines();
    ASSERT_GE(lines.size(), 330u);
    int accepted = 0, refused = 0, unreadable = 0;
    for (const ReferenceLine& line : lines) {
        const double none = std::numeric_limits<double>::quiet_NaN();
        const vq::NumericInputResult result =
            vq::parse_numeric_input(vq::ParameterKind::Position, line.text, none, none);
        EXPECT_EQ(verdict_of(result), line.verdict) << "[" << line.text << "]";
        // A refused text still carries the number read, so its value is compared too, exactly and
        // without tolerance.
        if (line.verdict != "unreadable" && verdict_of(result) == line.verdict) {
            EXPECT_EQ(result.value, line.value) << "[" << line.text << "]";
        }
        // The counts follow the reference's verdicts, not the parser's.
        accepted += line.verdict == "accepted";
        refused += line.verdict == "refused";
        unreadable += line.verdict == "unreadable";
    }
    // The generated texts reach all three verdicts.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
    EXPECT_GT(unreadable, 0);
}

TEST(NumericInputReference, TheHardTextsReadAsTheWorkshopWritesThem) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* text;
        bool readable;
        double value;
    };
    // The unit does not scale the number: "12,5cm" gives 12.5.
    const Case cases[] = {{"2\u00a0400,5 mm", true, 2400.5}, {"2\u202f400,5", true, 2400.5}, {"2400.", true, 2400},
                          {",5", true, 0.5}, {"1e3", true, 1000}, {"+5", true, 5}, {"12,5cm", true, 12.5},
                          {"1,234.5", false, 0}, {"inf", false, 0}, {"nan", false, 0}};
    for (const Case& c : cases) {
        const vq::NumericInputResult result = vq::parse_numeric_input(vq::ParameterKind::Position, c.text, none, none);
        // A refused result would count as not readable here.
        EXPECT_EQ(result.variant == vq::NumericInputResult::Variant::Accepted, c.readable) << c.text;
        if (c.readable) {
            EXPECT_EQ(result.value, c.value) << c.text;
        }
    }
}

}  // namespace numeric_input_reference_test
