#include <gtest/gtest.h>

#include "platform/process.h"

namespace process_test {

TEST(RunProgram, PassesEachArgumentAsItIsWithoutAShell) {
    // Quotes, semicolons and substitutions reach the program untouched.
    const std::string tricky = "a b;c $(echo x) `id` \"q\" 'r' > /dev/null";
    auto run = vq::run_program({"printf", "%s|%s", tricky, "-n"});
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->exit_code, 0);
    EXPECT_EQ(run->output, tricky + "|-n");
}

TEST(RunProgram, GivesTheExitCodeAndFailsForAMissingProgram) {
    auto failed = vq::run_program({"false"});
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->exit_code, 1);
    EXPECT_FALSE(vq::run_program({"corvalinde-no-such-program"}).has_value());
    EXPECT_FALSE(vq::run_program({}).has_value());
    EXPECT_FALSE(vq::start_program({"corvalinde-no-such-program"}));
}

TEST(FindProgram, SearchesThePathOnly) {
    const auto found = vq::find_program("sh");
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->is_absolute());
    EXPECT_FALSE(vq::find_program("corvalinde-no-such-program").has_value());
    EXPECT_FALSE(vq::find_program("").has_value());
    EXPECT_EQ(vq::find_program("/bin/sh"), std::filesystem::path("/bin/sh"));
}

}  // namespace process_test
