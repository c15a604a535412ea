/*
 * Exercises the two levels that decide the current language: an interface language shared by the
 * process, and an override that belongs to one thread and wins while it is set. LanguageOverride
 * sets the second for a scope and puts the former value back when it ends.
 */
#include "format/language.h"

#include <gtest/gtest.h>

#include <thread>

namespace vq {
namespace language_test {

// Restores the process-wide language after each test.
class LanguageTest : public ::testing::Test {
protected:
    void TearDown() override { set_interface_language(Language::French); }
};

TEST_F(LanguageTest, OverrideAppliesToItsThreadOnly) {
    set_interface_language(Language::Italian);
    // Starts as neither German nor Italian, so the check below fails unless the thread really
    // wrote what it read.
    Language seen_elsewhere = Language::French;
    {
        LanguageOverride german(Language::German);
        EXPECT_EQ(current_language(), Language::German);
        std::thread other([&] { seen_elsewhere = current_language(); });
        // Joining inside the block keeps the German override alive while the other thread reads,
        // and makes seen_elsewhere safe to read afterwards.
        other.join();
    }
    EXPECT_EQ(seen_elsewhere, Language::Italian);
    EXPECT_EQ(current_language(), Language::Italian);
    EXPECT_EQ(language_override(), no_language_override);
}

TEST_F(LanguageTest, OverrideGuardsNestAndRestore) {
    LanguageOverride outer(Language::English);
    {
        LanguageOverride inner(Language::Portuguese);
        EXPECT_EQ(current_language(), Language::Portuguese);
    }
    EXPECT_EQ(current_language(), Language::English);
}

TEST_F(LanguageTest, NoOverrideReadsTheInterfaceLanguageAnew) {
    set_language_override(no_language_override);
    EXPECT_EQ(current_language(), Language::French);
    set_interface_language(Language::Spanish);
    EXPECT_EQ(current_language(), Language::Spanish);
}

TEST_F(LanguageTest, ValuesAboveFiveReadAsFive) {
    set_interface_language(static_cast<Language>(9));
    EXPECT_EQ(interface_language(), Language::Portuguese);
    set_language_override(200);
    EXPECT_EQ(current_language(), Language::Portuguese);
    // TearDown resets only the interface language, so the override must be cleared here or later
    // tests on this thread would still read Portuguese.
    set_language_override(no_language_override);
}

}  // namespace
}  // namespace vq
