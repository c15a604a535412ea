/*
 * Checks the subject, body and mailto link of a problem report, whose texts follow the language in
 * force when they are made.
 */
#include <gtest/gtest.h>

#include "app/shell/problem_report.h"
#include "format/language.h"

namespace problem_report_test {

TEST(ProblemReport, TheLinkCarriesTheSubjectAndBodyPercentEncoded) {
    // Must outlive the calls below, which take their language from it.
    const vq::LanguageOverride french(vq::Language::French);
    EXPECT_EQ(vq::problem_report_subject(), "Corvalinde 2.4.0-beta.2 : signalement");
    const std::string body = vq::problem_report_body();
    EXPECT_TRUE(
        body.starts_with("Ce qui s'est passé :\n\n\nCe que vous attendiez :\n\n\n"
                         "Étapes pour le reproduire (et projet .quorde joint si possible) :\n\n\n— Corvalinde "
                         "2.4.0-beta.2 · Linux "))
        << body;
    const std::string link = vq::problem_report_link("support@corvalinde.fr");
    EXPECT_TRUE(
        link.starts_with("mailto:support@corvalinde.fr?subject=Corvalinde%202.4.0-beta.2%20%3A%20signalement"
                         "&body=Ce%20qui%20s%27est%20pass%C3%A9%20%3A%0A%0A%0A"))
        << link;
    // The search starts one past the ampersand of "&body=", so that separator is not found itself.
    // A raw space, line break or ampersand after it would break the link or end the body early.
    EXPECT_EQ(link.find_first_of(" \n&", link.find("&body=") + 1), std::string::npos);
}

TEST(ProblemReport, FollowsTheCurrentLanguage) {
    const vq::LanguageOverride english(vq::Language::English);
    EXPECT_EQ(vq::problem_report_subject(), "Corvalinde 2.4.0-beta.2: problem report");
    EXPECT_TRUE(vq::problem_report_body().starts_with("What happened:\n\n\n"));
}

}  // namespace problem_report_test
