// The real program under a virtual display, driven by real X pointer events:
// in Options > Langue, a click on the language already chosen leaves the
// menu open and changes nothing; a click on another one closes the menu,
// switches the interface and keeps the choice in the settings. Started in
// English by VQ_LANG while the settings keep German, the menu takes German
// when the user picks « Deutsch ».

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace language_menu_window_test {

// The menu's state is read by counting texts in the last frame drawn: an entry counts 1 while its
// menu is open and 0 once it is closed. The order of the clicks matters, since the click on French
// has to come while the interface is still French.
TEST(LanguageMenuWindow, TheChosenLanguageLeavesTheMenuOpenAndAnotherClosesItAndSwitches) {
    vq::test::ScratchFolder work{"language_menu_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    vq::test::use_test_folders(environment, work.path());
    // The script finds its click targets and its counts in the recorded texts, so recording has to
    // be set up before the program starts.
    vq::test::record_drawn_texts(environment, work.path());
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
# How many texts that read $1 the last frame drew.
shown() { centres "$1" | wc -l; }
saved_language() { grep -o '"lang": "[a-z]*"' "$LOCALAPPDATA/Corvalinde/settings.json"; }
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
# Each step waits for what it reads and for the program to rest: on a busy
# machine a frame not drawn yet leaves the texts alike for longer than
# `settle` waits, the menu still closed or its submenu not yet open.
drawn "Options"; aside; rest
click_on "Options"; drawn "Langue"; rest
set -- $(centres "Langue" | head -1); xdotool mousemove $1 $2; drawn "English"; rest
echo "offered=$(shown "English")"
click_on "Français"; rest
echo "open_after_same=$(shown "English") $(shown "Langue")"
echo "saved_after_same=$(saved_language)"
click_on "English"; aside; rest
echo "open_after_other=$(shown "English") $(shown "Language")"
echo "bar=$(shown "File") $(shown "Fichier")"
echo "saved_after_other=$(saved_language)"
end_run
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    // The state before any language is clicked; the counts after each click are read against this
    // 1.
    EXPECT_EQ(value_of(values, "offered"), "1") << "the submenu lists English";
    // The first number is for the submenu's entry "English", the second for its parent "Langue",
    // so a menu that closed in part would show as "0 1".
    EXPECT_EQ(value_of(values, "open_after_same"), "1 1") << "the menu and its submenu stay open";
    EXPECT_EQ(value_of(values, "saved_after_same"), "\"lang\": \"fr\"");
    // The parent entry is looked up as "Language" here because the interface has changed: "Langue"
    // would count 0 even if the menu had stayed open.
    EXPECT_EQ(value_of(values, "open_after_other"), "0 0") << "the whole menu closes";
    // One "File" and no "Fichier": the bar was redrawn in the new language, with nothing left of
    // the old one.
    EXPECT_EQ(value_of(values, "bar"), "1 0") << "the menu bar reads English";
    // Read while the program is still running, so the choice is written when it is made and not at
    // exit.
    EXPECT_EQ(value_of(values, "saved_after_other"), "\"lang\": \"en\"");
}

// The language picked is the one the settings already hold, but not the one on screen. A menu that
// compared the click with the settings would take German for already chosen and do nothing.
TEST(LanguageMenuWindow, PickingTheSettingsLanguageWhileVqLangRulesSwitchesToIt) {
    vq::test::ScratchFolder work{"language_menu_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    // Replaces the settings file, so it has to come after write_settled_user; an ofstream opened
    // this way empties the file first.
    std::ofstream(work.path() / "app" / "Corvalinde" / "settings.json")
        << R"({"lang": "de", "show_home": false, "assoc_asked": true, "folders_migrated": true,)"
        << R"( "ancien_nom_migre": true})";
    vq::test::use_test_folders(environment, work.path());
    vq::test::record_drawn_texts(environment, work.path());
    environment.set("VQ_LANG", "en");
    environment.set("VQ_TAILLE", "1500x900");

    // The saved language is read after end_run, so it is what the settings keep once the run is
    // over.
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
# Each step waits for what it reads and for the program to rest: on a busy
# machine a frame not drawn yet leaves the texts alike for longer than
# `settle` waits, the menu still closed.
drawn "Options"; rest
echo "english_at_start=$(centres "File" | wc -l)"
click_on "Options"; drawn "Language"; rest
set -- $(centres "Language" | head -1); xdotool mousemove $1 $2; rest
click_on "Deutsch"; rest
aside; rest
echo "german=$(centres "Datei" | wc -l)"
echo "english=$(centres "File" | wc -l)"
end_run
echo "saved=$(grep -o '"lang": "[a-z]*"' "$LOCALAPPDATA/Corvalinde/settings.json")"
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    // The starting point the test needs: VQ_LANG has won over the German in the settings.
    EXPECT_EQ(value_of(values, "english_at_start"), "1");
    EXPECT_EQ(value_of(values, "german"), "1") << "the menu bar in German once « Deutsch » is picked";
    // The English bar is gone, not just joined by a German text elsewhere in the window.
    EXPECT_EQ(value_of(values, "english"), "0");
    // The file held "de" from the start, so this checks that the "en" of VQ_LANG was not written
    // over it.
    EXPECT_EQ(value_of(values, "saved"), "\"lang\": \"de\"");
}

}  // namespace language_menu_window_test
