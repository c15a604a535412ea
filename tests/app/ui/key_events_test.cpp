// The key events on their way to the toolkit: a key tapped between two frames
// is seen down by one frame and up by the next, a key changes at most once
// between two frames, a press is seen with the modifiers held when it was
// made, and no event overtakes another but typed characters, which pass the
// keys of plain typing.

#include "app/ui/key_events.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace key_events_test {

using vq::KeyEvent;

// Builds an event by position: kind, key, a zero, action, modifiers, character. Typed and expected
// events come from these same helpers, so a case has to give a key the same modifiers on both
// sides.
KeyEvent press(int key, int mods = 0) { return {KeyEvent::Kind::Key, key, 0, GLFW_PRESS, mods, 0}; }
// A repeat leaves the key down, so it doesn't count as a change: two repeats and the release can
// all go out before the first frame.
KeyEvent repeat(int key) { return {KeyEvent::Kind::Key, key, 0, GLFW_REPEAT, 0, 0}; }
KeyEvent release(int key, int mods = 0) { return {KeyEvent::Kind::Key, key, 0, GLFW_RELEASE, mods, 0}; }
// A character names no key. A case that types a letter therefore lists the press, the character
// and the release as separate events.
KeyEvent character(unsigned int c) { return {KeyEvent::Kind::Character, 0, 0, 0, 0, c}; }
// The press the shortcuts read, which the window sends behind the key's own press.
KeyEvent shortcut(int key, int mods = 0) { return {KeyEvent::Kind::Press, key, 0, GLFW_PRESS, mods, 0}; }

// One burst of typing and how it is spread out. With n entries in `frames`, the first goes out
// during the pushes and each of the others on one call of frame_read().
struct FramesCase {
    std::string name;
    std::vector<KeyEvent> typed;                 // all between two frames
    std::vector<std::vector<KeyEvent>> frames;  // what each frame gets, the first before any frame was read
};

// Pushes the whole burst with no frame in between, then plays the frames one by one, comparing
// what the queue handed to its callback since the last comparison. Both the order and the number
// of events must match.
void expect_frames(const FramesCase& c) {
    // Declared before the queue because the callback keeps a reference to it.
    std::vector<KeyEvent> received;
    vq::KeyEventQueue queue([&](const KeyEvent& event) { received.push_back(event); });
    // Whatever need not wait reaches the callback during these calls and makes up frames[0].
    for (const KeyEvent& event : c.typed) queue.push(event);
    for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
        EXPECT_EQ(received, c.frames[frame]) << c.name << ", frame " << frame;
        // Emptied before frame_read(), which calls the callback itself: what it hands over belongs
        // to the next entry.
        received.clear();
        const bool more = queue.frame_read();
        // frame_read() has just delivered entry frame + 1, so it should return true only if an
        // entry frame + 2 is still to come. For a tap, with two entries, the first read delivers
        // the release and already returns false. Adding on the left also avoids the unsigned wrap
        // of size() - 2 in the cases with a single entry.
        EXPECT_EQ(more, frame + 2 < c.frames.size()) << c.name << ", frame " << frame;
    }
    // The loop reads once more than there are entries left to deliver, so this last read must have
    // brought nothing.
    EXPECT_TRUE(received.empty()) << c.name;
    EXPECT_FALSE(queue.waiting()) << c.name;
}

TEST(KeyEventQueue, EachFrameSeesATappedKeyDownAndTheNextOneUpInTheOrderTyped) {
    const int ctrl = GLFW_KEY_LEFT_CONTROL, s = GLFW_KEY_S;
    // In the two taps of A, the press goes out and its release waits, since no frame has seen A
    // down. The second 'a' passes the waiting keys, then release, press and release take a frame
    // each. Ctrl and S share a frame, whereas H and F don't: F waits until a frame has seen H down
    // alone.
    const std::vector<FramesCase> cases = {
        {"a tap", {press(s), release(s)}, {{press(s)}, {release(s)}}},
        {"Ctrl+S tapped",
         {press(ctrl), press(s, GLFW_MOD_CONTROL), release(s, GLFW_MOD_CONTROL), release(ctrl, GLFW_MOD_CONTROL)},
         {{press(ctrl), press(s, GLFW_MOD_CONTROL)}, {release(s, GLFW_MOD_CONTROL), release(ctrl, GLFW_MOD_CONTROL)}}},
        {"two taps of one key",
         {press(GLFW_KEY_A), character('a'), release(GLFW_KEY_A), press(GLFW_KEY_A), character('a'),
          release(GLFW_KEY_A)},
         {{press(GLFW_KEY_A), character('a'), character('a')},
          {release(GLFW_KEY_A)},
          {press(GLFW_KEY_A)},
          {release(GLFW_KEY_A)}}},
        {"an arrow, then Shift and the arrow: the second press comes with Shift down",
         {press(GLFW_KEY_RIGHT), release(GLFW_KEY_RIGHT), press(GLFW_KEY_LEFT_SHIFT),
          press(GLFW_KEY_RIGHT, GLFW_MOD_SHIFT), release(GLFW_KEY_RIGHT, GLFW_MOD_SHIFT),
          release(GLFW_KEY_LEFT_SHIFT, GLFW_MOD_SHIFT)},
         {{press(GLFW_KEY_RIGHT)},
          {release(GLFW_KEY_RIGHT), press(GLFW_KEY_LEFT_SHIFT)},
          {press(GLFW_KEY_RIGHT, GLFW_MOD_SHIFT)},
          {release(GLFW_KEY_RIGHT, GLFW_MOD_SHIFT), release(GLFW_KEY_LEFT_SHIFT, GLFW_MOD_SHIFT)}}},
        {"Shift let go before the arrow, as a script sends Shift+Right",
         {press(GLFW_KEY_LEFT_SHIFT), press(GLFW_KEY_RIGHT, GLFW_MOD_SHIFT), release(GLFW_KEY_LEFT_SHIFT, GLFW_MOD_SHIFT),
          release(GLFW_KEY_RIGHT)},
         {{press(GLFW_KEY_LEFT_SHIFT), press(GLFW_KEY_RIGHT, GLFW_MOD_SHIFT)},
          {release(GLFW_KEY_LEFT_SHIFT, GLFW_MOD_SHIFT), release(GLFW_KEY_RIGHT)}}},
        {"two keys typed quickly, each seen down alone",
         {press(GLFW_KEY_H), press(GLFW_KEY_F), release(GLFW_KEY_H), release(GLFW_KEY_F)},
         {{press(GLFW_KEY_H)}, {press(GLFW_KEY_F)}, {release(GLFW_KEY_H), release(GLFW_KEY_F)}}},
        {"a character typed after a waiting key that edits text waits behind it",
         {press(GLFW_KEY_TAB), release(GLFW_KEY_TAB), character('7')},
         {{press(GLFW_KEY_TAB)}, {release(GLFW_KEY_TAB), character('7')}}},
        {"a word typed: its characters go on at once, its keys a frame at a time",
         {press(GLFW_KEY_C, GLFW_MOD_SHIFT), character('C'), release(GLFW_KEY_C, GLFW_MOD_SHIFT),
          press(GLFW_KEY_U), character('u'), release(GLFW_KEY_U)},
         {{press(GLFW_KEY_C, GLFW_MOD_SHIFT), character('C'), character('u')},
          {release(GLFW_KEY_C, GLFW_MOD_SHIFT), press(GLFW_KEY_U)},
          {release(GLFW_KEY_U)}}},
        {"Backspace keeps the characters typed after it behind it",
         {press(GLFW_KEY_1), character('1'), release(GLFW_KEY_1), press(GLFW_KEY_BACKSPACE),
          release(GLFW_KEY_BACKSPACE), press(GLFW_KEY_2), character('2'), release(GLFW_KEY_2)},
         {{press(GLFW_KEY_1), character('1')},
          {release(GLFW_KEY_1), press(GLFW_KEY_BACKSPACE)},
          {release(GLFW_KEY_BACKSPACE), press(GLFW_KEY_2), character('2')},
          {release(GLFW_KEY_2)}}},
        {"a held key repeats and releases without waiting",
         {repeat(GLFW_KEY_RIGHT), repeat(GLFW_KEY_RIGHT), release(GLFW_KEY_RIGHT)},
         {{repeat(GLFW_KEY_RIGHT), repeat(GLFW_KEY_RIGHT), release(GLFW_KEY_RIGHT)}}},
        {"a key GLFW does not name goes straight on",
         {press(GLFW_KEY_UNKNOWN), release(GLFW_KEY_UNKNOWN)},
         {{press(GLFW_KEY_UNKNOWN), release(GLFW_KEY_UNKNOWN)}}},
    };
    // Each case gets a queue of its own, so no key state carries over.
    for (const FramesCase& c : cases) expect_frames(c);
}

TEST(KeyEventQueue, AShortcutsPressKeepsItsPlaceBehindTheKeysTypedBeforeIt) {
    const int shift = GLFW_KEY_LEFT_SHIFT, ctrl = GLFW_KEY_LEFT_CONTROL, right = GLFW_KEY_RIGHT;
    const int with_shift = GLFW_MOD_SHIFT, with_ctrl = GLFW_MOD_CONTROL;
    // A shortcut's press is no key change, so it shares the frame of its key's press. In the first
    // case Shift+Right waits because Right's release has already changed that key in the second
    // frame, and the save stays behind it. In the second case the second H's shortcut and
    // character go out at once, while its key press waits two frames.
    const std::vector<FramesCase> cases = {
        {"Right, Shift+Right, Ctrl+S as a script sends them: the save comes after the second move",
         {press(right), shortcut(right), release(right), press(shift), shortcut(shift), press(right, with_shift),
          shortcut(right, with_shift), release(shift, with_shift), release(right), press(ctrl), shortcut(ctrl),
          press(GLFW_KEY_S, with_ctrl), shortcut(GLFW_KEY_S, with_ctrl), release(GLFW_KEY_S, with_ctrl),
          release(ctrl, with_ctrl)},
         {{press(right), shortcut(right)},
          {release(right), press(shift), shortcut(shift)},
          {press(right, with_shift), shortcut(right, with_shift)},
          {release(shift, with_shift), release(right), press(ctrl), shortcut(ctrl), press(GLFW_KEY_S, with_ctrl),
           shortcut(GLFW_KEY_S, with_ctrl)},
          {release(GLFW_KEY_S, with_ctrl), release(ctrl, with_ctrl)}}},
        {"a letter typed twice: both presses go on with their characters",
         {press(GLFW_KEY_H), shortcut(GLFW_KEY_H), character('h'), release(GLFW_KEY_H), press(GLFW_KEY_H),
          shortcut(GLFW_KEY_H), character('h'), release(GLFW_KEY_H)},
         {{press(GLFW_KEY_H), shortcut(GLFW_KEY_H), character('h'), shortcut(GLFW_KEY_H), character('h')},
          {release(GLFW_KEY_H)},
          {press(GLFW_KEY_H)},
          {release(GLFW_KEY_H)}}},
        {"a letter typed after Enter waits behind Enter, as its character does",
         {press(GLFW_KEY_ENTER), shortcut(GLFW_KEY_ENTER), release(GLFW_KEY_ENTER), press(GLFW_KEY_H),
          shortcut(GLFW_KEY_H), character('h'), release(GLFW_KEY_H)},
         {{press(GLFW_KEY_ENTER), shortcut(GLFW_KEY_ENTER)},
          {release(GLFW_KEY_ENTER), press(GLFW_KEY_H), shortcut(GLFW_KEY_H), character('h')},
          {release(GLFW_KEY_H)}}},
    };
    for (const FramesCase& c : cases) expect_frames(c);
}

TEST(KeyEventQueue, AReleaseAfterAFrameHasSeenTheKeyGoesOnAtOnce) {
    std::vector<KeyEvent> received;
    vq::KeyEventQueue queue([&](const KeyEvent& event) { received.push_back(event); });
    queue.push(press(GLFW_KEY_H));
    // Nothing waits, so the read returns false, but it still counts as the frame that saw H down.
    // Without it the release below would wait, as in the plain tap.
    EXPECT_FALSE(queue.frame_read());
    queue.push(release(GLFW_KEY_H));
    queue.push(press(GLFW_KEY_F));
    // The list is never cleared here, so it shows all three events went out without a second read.
    EXPECT_EQ(received, (std::vector<KeyEvent>{press(GLFW_KEY_H), release(GLFW_KEY_H), press(GLFW_KEY_F)}));
}

// A character that comes without a key's press (an input method's, or one
// above U+FFFF that its field takes at its stand-in): the characters typed
// with it go on, the rest waits for the next frame, and the queue tells the
// other queues the character's place meanwhile.
TEST(KeyEventQueue, WhatComesAfterACharacterWaitsForTheNextFrame) {
    std::vector<KeyEvent> received;
    vq::KeyEventQueue queue([&](const KeyEvent& event) { received.push_back(event); });
    // The second argument is the event's place in an order, which first_waiting() answers with.
    queue.push(character(0x1F5D1), 1);
    queue.push(character('x'), 2);
    // With no character before them, a repeat and a release go straight on; here only the
    // characters hold them back.
    queue.push(repeat(GLFW_KEY_BACKSPACE), 3);
    queue.push(release(GLFW_KEY_BACKSPACE), 4);
    EXPECT_EQ(received, (std::vector<KeyEvent>{character(0x1F5D1), character('x')}));
    // The answer is 1, the place of the first character, although that one has been handed on and
    // the first event held back is number 3.
    EXPECT_EQ(queue.first_waiting(), 1u);
    received.clear();
    queue.frame_read();
    EXPECT_EQ(received, (std::vector<KeyEvent>{repeat(GLFW_KEY_BACKSPACE), release(GLFW_KEY_BACKSPACE)}));
    // The read let both held events go, so no place is reported any more.
    EXPECT_EQ(queue.first_waiting(), vq::nothing_waiting);
}

}  // namespace key_events_test
