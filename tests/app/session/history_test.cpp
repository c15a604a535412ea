#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/session/change_label.h"
#include "app/session/history.h"
#include "format/language.h"
#include "model/project.h"

namespace history_test {

using vq::Cabinet;
using vq::History;
using vq::Project;

Cabinet cabinet(std::uint32_t id, std::string name) {
    Cabinet c;
    c.id = id;
    c.name = std::move(name);
    c.width = 600;
    c.height = 720;
    c.depth = 560;
    return c;
}

Project three_cabinets() {
    Project p;
    p.name = "Cuisine";
    p.cabinets = {cabinet(1, "Bas 1"), cabinet(2, "Bas 2"), cabinet(3, "Haut")};
    return p;
}

// A history on a clock the test moves by hand.
struct Clocked {
    double now = 100;
    History history{three_cabinets(), [this] { return now; }};
};

TEST(ChangeLabel, NamesTheChangeAsTheUserSeesIt) {
    const vq::LanguageOverride french(vq::Language::French);
    struct Case {
        const char* expected;
        std::function<void(Project&)> change;
    };
    const Case cases[] = {
        {"ajouter Colonne", [](Project& p) { p.cabinets.push_back(cabinet(9, "Colonne")); }},
        {"ajouter 2 meubles",
         [](Project& p) { p.cabinets.insert(p.cabinets.end(), {cabinet(8, "A"), cabinet(9, "B")}); }},
        {"supprimer Bas 2", [](Project& p) { p.cabinets.erase(p.cabinets.begin() + 1); }},
        {"supprimer 2 meubles", [](Project& p) { p.cabinets.resize(1); }},
        {"modifier les meubles", [](Project& p) { p.cabinets[0] = cabinet(7, "Neuf"); }},
        {"déplacer Bas 1", [](Project& p) { p.cabinets[0].placement.position.x = 50; }},
        {"pivoter Bas 1", [](Project& p) { p.cabinets[0].placement.rotation_y_deg = 90; }},
        {"renommer Évier", [](Project& p) { p.cabinets[0].name = "Évier"; }},
        {"redimensionner Haut", [](Project& p) { p.cabinets[2].depth = 320; }},
        {"modifier Haut", [](Project& p) { p.cabinets[2].front_recess = 5; }},
        // A move and a resize together are not a move.
        {"redimensionner Haut",
         [](Project& p) {
             p.cabinets[2].width = 500;
             p.cabinets[2].placement.position.x = 10;
         }},
        {"modifier 2 meubles",
         [](Project& p) {
             p.cabinets[0].width = 500;
             p.cabinets[1].width = 500;
         }},
        {"modifier les meubles", [](Project& p) { std::swap(p.cabinets[0], p.cabinets[1]); }},
        {"modifier la pièce", [](Project& p) { p.room.emplace(); }},
        {"modifier les matériaux", [](Project& p) { p.library.edge_trim = 0.5; }},
        {"modifier le projet", [](Project& p) { p.appliances.emplace_back(); }},
        {"modifier le projet", [](Project& p) { p.name = "Autre"; }},
    };
    for (const Case& c : cases) {
        const Project before = three_cabinets();
        Project after = before;
        c.change(after);
        EXPECT_EQ(vq::change_label(before, after), c.expected);
    }
}

TEST(ChangeLabel, FollowsTheLanguage) {
    const vq::LanguageOverride english(vq::Language::English);
    const Project before = three_cabinets();
    Project after = before;
    after.cabinets.resize(1);
    const std::string label = vq::change_label(before, after);
    EXPECT_NE(label, "supprimer 2 meubles");
    EXPECT_NE(label.find('2'), std::string::npos);
}

TEST(History, RecordsOnlyChangesAndMergesRapidOnes) {
    const vq::LanguageOverride french(vq::Language::French);
    Clocked c;
    Project p = three_cabinets();
    EXPECT_FALSE(c.history.record(p));  // the same project

    p.cabinets[0].placement.position.x = 10;
    EXPECT_TRUE(c.history.record(p));
    c.now += 0.5;  // within the merge window: the same step
    p.cabinets[0].name = "Évier";
    EXPECT_TRUE(c.history.record(p));
    ASSERT_EQ(c.history.undo_steps().size(), 1u);
    EXPECT_EQ(c.history.undo_label(), "renommer Évier");
    EXPECT_EQ(c.history.undo_steps().back().project, three_cabinets());  // the step keeps its first snapshot

    c.now += 0.71;  // past the window: a step of its own
    p.cabinets[1].depth = 300;
    EXPECT_TRUE(c.history.record(p));
    EXPECT_EQ(c.history.undo_steps().size(), 2u);

    c.now += 0.1;
    c.history.break_merge();
    p.cabinets[1].depth = 310;
    EXPECT_TRUE(c.history.record(p));
    EXPECT_EQ(c.history.undo_steps().size(), 3u);
    EXPECT_EQ(c.history.last_change(), c.now);
}

TEST(History, KeepsTwoHundredStepsAndDropsTheOldest) {
    Clocked c;
    Project p = three_cabinets();
    for (int i = 1; i <= 250; ++i) {
        c.now += 1;
        p.cabinets[0].width = 600 + i;
        ASSERT_TRUE(c.history.record(p));
    }
    ASSERT_EQ(c.history.undo_steps().size(), vq::history_max_steps);
    // The oldest kept step holds the project before edit 51.
    EXPECT_EQ(c.history.undo_steps().front().project.cabinets[0].width, 650);
    EXPECT_EQ(c.history.current(), p);
}

TEST(History, UndoAndRedoRoundTripAndANewStepClearsRedo) {
    const vq::LanguageOverride french(vq::Language::French);
    Clocked c;
    Project p = three_cabinets();
    const Project start = p;
    p.cabinets.push_back(cabinet(4, "Colonne"));
    c.history.record(p);
    const Project added = p;
    c.now += 1;
    p.cabinets[0].placement.position.x = 100;
    c.history.record(p);
    const Project moved = p;

    ASSERT_TRUE(c.history.undo(p));
    EXPECT_EQ(p, added);
    EXPECT_EQ(c.history.current(), added);
    EXPECT_EQ(c.history.redo_label(), "déplacer Bas 1");
    ASSERT_TRUE(c.history.undo(p));
    EXPECT_EQ(p, start);
    EXPECT_FALSE(c.history.undo(p));
    EXPECT_EQ(p, start);

    ASSERT_TRUE(c.history.redo(p));
    EXPECT_EQ(p, added);
    ASSERT_TRUE(c.history.redo(p));
    EXPECT_EQ(p, moved);
    EXPECT_FALSE(c.history.redo(p));

    // An undo makes the next change a step of its own, and that step clears redo.
    ASSERT_TRUE(c.history.undo(p));
    c.now += 0.1;
    p.name = "Autre";
    ASSERT_TRUE(c.history.record(p));
    EXPECT_FALSE(c.history.can_redo());
    EXPECT_EQ(c.history.undo_steps().size(), 2u);
}

// A command refused after its change was recorded takes the recording back:
// whether it pushed a step (a full history dropping its oldest one) or merged
// into the top step, the history is as the command found it, redo included.
TEST(History, ARecordingTakenBackLeavesTheHistoryAsItFoundIt) {
    const vq::LanguageOverride french(vq::Language::French);
    struct Case {
        const char* what;
        std::size_t max_steps;
        double pause;  // before the recording taken back
        bool undone;   // a step undone before it, on the redo stack
    };
    const Case cases[] = {
        {"a step of its own, with a step to redo", vq::history_max_steps, 1, true},
        {"a step of its own in a full history", 2, 1, false},
        {"merged into the top step", vq::history_max_steps, 0.1, false},
    };
    for (const Case& k : cases) {
        double now = 100;
        History history{three_cabinets(), [&now] { return now; }, vq::history_merge_window, k.max_steps};
        Project p = three_cabinets();
        for (double width : {601, 602, 603}) {
            now += 1;
            p.cabinets[0].width = width;
            ASSERT_TRUE(history.record(p)) << k.what;
        }
        if (k.undone) {
            ASSERT_TRUE(history.undo(p)) << k.what;
        }
        const std::vector<vq::HistoryStep> undo_before = history.undo_steps();
        const std::vector<vq::HistoryStep> redo_before = history.redo_steps();
        const std::uint64_t mark_before = history.undo_mark();
        const Project before = p;
        now += k.pause;
        p.cabinets[1].name = "Refusé";
        ASSERT_TRUE(history.record(p)) << k.what;
        ASSERT_NE(history.before_last_recording(), nullptr) << k.what;
        EXPECT_EQ(*history.before_last_recording(), before) << k.what;

        ASSERT_TRUE(history.take_back(p)) << k.what;
        EXPECT_EQ(p, before) << k.what;
        EXPECT_EQ(history.current(), before) << k.what;
        EXPECT_EQ(history.undo_mark(), mark_before) << k.what;
        ASSERT_EQ(history.undo_steps().size(), undo_before.size()) << k.what;
        for (std::size_t i = 0; i < undo_before.size(); ++i) {
            EXPECT_EQ(history.undo_steps()[i].project, undo_before[i].project) << k.what << i;
            EXPECT_EQ(history.undo_steps()[i].label, undo_before[i].label) << k.what << i;
        }
        ASSERT_EQ(history.redo_steps().size(), redo_before.size()) << k.what;
        if (k.undone) {
            EXPECT_EQ(history.redo_steps().back().project, redo_before.back().project) << k.what;
        }
        // Once only, and the next change is a step of its own.
        EXPECT_FALSE(history.take_back(p)) << k.what;
        now += 0.1;
        p.name = "Suite";
        ASSERT_TRUE(history.record(p)) << k.what;
        EXPECT_EQ(history.undo_steps().back().project, before) << k.what;
    }
}

// Only the last recording can be taken back, and only until the history moves on.
TEST(History, NothingIsTakenBackOnceTheHistoryMovedOn) {
    Clocked c;
    Project p = three_cabinets();
    EXPECT_FALSE(c.history.take_back(p));
    p.name = "Un";
    ASSERT_TRUE(c.history.record(p));
    c.history.replace_current(p);  // what the refresh made belongs to the step
    EXPECT_NE(c.history.before_last_recording(), nullptr);
    ASSERT_TRUE(c.history.undo(p));
    EXPECT_EQ(c.history.before_last_recording(), nullptr);
    EXPECT_FALSE(c.history.take_back(p));
    EXPECT_EQ(p, three_cabinets());
    EXPECT_TRUE(c.history.can_redo());
}

TEST(History, ThePendingLabelNamesTheNextStepOnly) {
    Clocked c;
    Project p = three_cabinets();
    c.history.pending_label = "coller 2 meubles";
    p.cabinets.resize(1);
    c.history.record(p);
    EXPECT_EQ(c.history.undo_label(), "coller 2 meubles");
    EXPECT_FALSE(c.history.pending_label);
}

TEST(History, AnExtensionRollbackCutsTheStepsItAdded) {
    Clocked c;
    Project p = three_cabinets();
    p.name = "1";
    c.history.record(p);
    const std::size_t depth = c.history.undo_steps().size();
    const Project before_command = p;
    for (const char* name : {"2", "3"}) {
        c.now += 1;
        p.name = name;
        c.history.record(p);
    }
    p = before_command;
    c.history.roll_back(depth, p);
    EXPECT_EQ(c.history.undo_steps().size(), depth);
    EXPECT_EQ(c.history.current(), before_command);
    EXPECT_FALSE(c.history.record(p));
}

// A history of at most `max_steps` steps on a clock moved by hand, each
// change a second after the one before: the first cabinet widened.
struct Widened {
    explicit Widened(std::size_t max_steps)
        : history{three_cabinets(), [this] { return now; }, vq::history_merge_window, max_steps} {}
    void change(double width) {
        now += 1;
        p.cabinets[0].width = width;
        ASSERT_TRUE(history.record(p));
    }
    double now = 100;
    History history;
    Project p = three_cabinets();
};

// A command of more steps than the history keeps: its first step and the
// user's below it stay, so that it ends as one step over the user's; a
// recording taken back puts the steps it dropped back where they stood.
TEST(History, AHeldCommandStepOutlastsMoreStepsThanTheHistoryKeeps) {
    Widened w{5};
    History& history = w.history;
    Project& p = w.p;
    double& now = w.now;
    const auto change = [&](double width) { w.change(width); };
    change(601);
    change(602);  // the user's two steps
    const std::uint64_t mark = history.undo_mark();
    const Project before_command = p;
    history.hold_steps_to(mark);
    for (double width = 700; width < 720; ++width) change(width);
    ASSERT_EQ(history.undo_steps().size(), 5u);
    EXPECT_EQ(history.undo_steps()[2].project, before_command);

    const std::vector<vq::HistoryStep> steps = history.undo_steps();
    now += 1;
    p.cabinets[1].name = "Refusé";
    ASSERT_TRUE(history.record(p));
    ASSERT_TRUE(history.take_back(p));
    ASSERT_EQ(history.undo_steps().size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(history.undo_steps()[i].project, steps[i].project) << i;

    history.hold_steps_to(std::nullopt);
    history.roll_back(mark + 1, p);
    ASSERT_EQ(history.undo_steps().size(), 3u);
    ASSERT_TRUE(history.undo(p));
    EXPECT_EQ(p, before_command) << "one undo takes the whole command back";
    ASSERT_TRUE(history.undo(p));
    EXPECT_EQ(p.cabinets[0].width, 601);
    ASSERT_TRUE(history.undo(p));
    EXPECT_EQ(p, three_cabinets());
}

TEST(History, ARollbackToAMarkOutlastsTheDroppingOfTheOldestSteps) {
    Widened w{3};
    History& history = w.history;
    Project& p = w.p;
    const auto change = [&](double width) { w.change(width); };
    change(601);
    change(602);
    change(603);
    const std::uint64_t mark = history.undo_mark();
    const Project at_mark = p;
    change(604);
    change(605);  // the two oldest steps are dropped
    ASSERT_EQ(history.undo_steps().size(), 3u);
    EXPECT_EQ(history.undo_mark(), mark + 2);
    p = at_mark;
    history.roll_back(mark, p);
    ASSERT_EQ(history.undo_steps().size(), 1u);
    EXPECT_EQ(history.current(), at_mark);
    ASSERT_TRUE(history.undo(p));
    EXPECT_EQ(p.cabinets[0].width, 602);
    // A mark whose own steps were dropped since: every later step goes.
    for (double width : {610, 611, 612, 613}) change(width);
    history.roll_back(mark, p);
    EXPECT_FALSE(history.can_undo());
}

}  // namespace history_test
