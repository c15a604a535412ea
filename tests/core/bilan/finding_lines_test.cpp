/*
 * Checks that join_findings_text keeps the findings of one level, or of every level, in list
 * order, with a dash before each and line breaks only between them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bilan/finding_lines.h"

namespace finding_lines_test {

vq::BilanFinding finding(std::string message, vq::BilanLevel level) {
    vq::BilanFinding f;
    f.message = std::move(message);
    f.level = level;
    return f;
}

TEST(JoinFindingsText, KeepsTheChosenLevelInListOrderOneLineEach) {
    const std::vector<vq::BilanFinding> findings = {
        finding("info", vq::BilanLevel::Info),
        finding("erreur A", vq::BilanLevel::Error),
        finding("avertissement", vq::BilanLevel::Warning),
        finding("erreur B\nsuite", vq::BilanLevel::Error),
    };
    // Level 2 selects errors and 1 warnings. A line break inside a message is copied as it is, so
    // "suite" starts a line without a dash and the lines cannot be counted to count findings.
    EXPECT_EQ(vq::join_findings_text(findings, 2), "- erreur A\n- erreur B\nsuite");
    EXPECT_EQ(vq::join_findings_text(findings, 1), "- avertissement");
    EXPECT_EQ(vq::join_findings_text(findings, vq::every_finding_level),
              "- info\n- erreur A\n- avertissement\n- erreur B\nsuite");
}

TEST(JoinFindingsText, NothingKeptGivesTheEmptyText) {
    const std::vector<vq::BilanFinding> warnings = {finding("w", vq::BilanLevel::Warning)};
    EXPECT_EQ(vq::join_findings_text(warnings, 2), "");
    EXPECT_EQ(vq::join_findings_text({}, vq::every_finding_level), "");
}

}  // namespace finding_lines_test
