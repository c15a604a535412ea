// The pointer's events on their way to the toolkit: a frame sees a button
// change at the place it was made, a move after a change waits for the next
// frame, a button changes at most once a frame, a drag's release waits for
// the frame after its last moves, a press never comes in the
// frame right after a release or a key's press, and moves with no change
// between them are taken together; key and pointer events keep the order
// they came in across their two queues.

#include "app/ui/pointer_events.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/ui/key_events.h"

namespace pointer_events_test {

using vq::PointerEvent;
using vq::PointerFrame;

PointerEvent move(float x, float y) { return {PointerEvent::Kind::Move, x, y, 0, false}; }
PointerEvent press(int button = 0) { return {PointerEvent::Kind::Button, 0, 0, button, true}; }
PointerEvent release(int button = 0) { return {PointerEvent::Kind::Button, 0, 0, button, false}; }
PointerEvent leave() { return {PointerEvent::Kind::Leave, 0, 0, 0, false}; }
PointerEvent wheel(float down) { return {PointerEvent::Kind::Wheel, 0, down, 0, false}; }

PointerFrame at(float x, float y, std::vector<int> down = {}) {
    PointerFrame frame;
    frame.place = {x, y};
    for (const int button : down) frame.down[button] = true;
    return frame;
}
PointerFrame outside() { return {}; }
PointerFrame turned(PointerFrame frame, float down) {
    frame.wheel = {0, down};
    return frame;
}

struct FramesCase {
    std::string name;
    std::vector<PointerEvent> events;  // all between two frames
    std::vector<PointerFrame> frames;  // what each frame then sees
};

// The queue given the case's events; the queue that has handed them all on.
vq::PointerEventQueue expect_frames(const FramesCase& c) {
    vq::PointerEventQueue queue;
    for (const PointerEvent& event : c.events) queue.push(event);
    for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
        EXPECT_EQ(queue.take_frame(), c.frames[frame]) << c.name << ", frame " << frame;
        EXPECT_EQ(queue.waiting(), frame + 1 < c.frames.size()) << c.name << ", frame " << frame;
    }
    return queue;
}

TEST(PointerEventQueue, EachFrameSeesTheButtonsChangeWhereTheyWereMade) {
    const std::vector<FramesCase> cases = {
        {"moves alone", {move(1, 1), move(5, 6), move(9, 9)}, {at(9, 9)}},
        {"a click and a move away",
         {move(24, 507), press(), release(), move(750, 4)},
         {at(24, 507, {0}), at(24, 507), at(750, 4)}},
        {"a press then a move", {move(10, 10), press(), move(30, 40)}, {at(10, 10, {0}), at(30, 40, {0})}},
        // A drag takes its last move before the release ends it.
        {"a drag's last move and its release in one frame",
         {move(10, 10), press(), move(30, 40), release()},
         {at(10, 10, {0}), at(30, 40, {0}), at(30, 40)}},
        {"a release after a move with the button up", {move(10, 10), release()}, {at(10, 10)}},
        {"two buttons at once", {move(3, 4), press(0), press(1)}, {at(3, 4, {0, 1})}},
        {"a double click",
         {move(2, 2), press(), release(), press(), release()},
         {at(2, 2, {0}), at(2, 2), at(2, 2), at(2, 2, {0}), at(2, 2)}},
        // The release may close a window over the second place, which the
        // frame after it still finds there: the press waits one more frame.
        {"a click, then a press elsewhere",
         {move(1, 1), press(), release(), move(9, 9), press()},
         {at(1, 1, {0}), at(1, 1), at(9, 9), at(9, 9, {0})}},
        {"gone out of the window", {move(8, 8), leave()}, {outside()}},
        {"a release beyond the edge", {move(8, 8), press(), leave(), release()}, {at(8, 8, {0}), outside()}},
    };
    for (const FramesCase& c : cases) {
        vq::PointerEventQueue queue = expect_frames(c);
        // With nothing new, the next frame sees the pointer as the last did.
        EXPECT_EQ(queue.take_frame(), c.frames.back()) << c.name;
    }
}

// A press that ends a field's typing waits one frame, in which the field
// ends it; the hook is asked with the press's place, only when a press is
// next, and once it answers no the press comes.
TEST(PointerEventQueue, APressEndingTypingWaitsTheFrameInWhichTheTypingEnds) {
    vq::PointerEventQueue queue;
    std::vector<std::array<float, 2>> asked;
    bool typing = true;
    queue.hold_presses_ending_typing([&](float x, float y) {
        asked.push_back({x, y});
        return std::exchange(typing, false);
    });
    for (const PointerEvent& event : {move(3, 3), move(40, 50), press(), release()}) queue.push(event);
    EXPECT_EQ(queue.take_frame(), at(40, 50));
    EXPECT_EQ(queue.take_frame(), at(40, 50, {0}));
    EXPECT_EQ(queue.take_frame(), at(40, 50));
    EXPECT_FALSE(queue.waiting());
    EXPECT_EQ(asked, (std::vector<std::array<float, 2>>{{40, 50}, {40, 50}}));
    // Moves and releases alone never ask.
    for (const PointerEvent& event : {move(7, 7), release()}) queue.push(event);
    queue.take_frame();
    EXPECT_EQ(asked.size(), 2u);
}

TEST(PointerEventQueue, TheWheelTurnsWhereThePointerWasAsItTurned) {
    const std::vector<FramesCase> cases = {
        {"a click, then a move and a turn elsewhere",
         {move(1, 1), press(), release(), move(9, 9), wheel(-1)},
         {at(1, 1, {0}), at(1, 1), turned(at(9, 9), -1)}},
        {"turns, then a move away", {move(1, 1), wheel(-1), wheel(-2), move(9, 9)}, {turned(at(1, 1), -3), at(9, 9)}},
        {"a turn after a press", {move(1, 1), press(), wheel(1)}, {at(1, 1, {0}), turned(at(1, 1, {0}), 1)}},
    };
    for (const FramesCase& c : cases) {
        vq::PointerEventQueue queue = expect_frames(c);
        // Each turn is taken once.
        EXPECT_EQ(queue.take_frame().wheel, (std::array<float, 2>{})) << c.name;
    }
}

TEST(KeyAndPointerQueues, NeitherHandsOnAnEventBeforeOneThatCameEarlierInTheOther) {
    using vq::KeyEvent;
    const auto key = [](int code, int action, int mods = 0) {
        return KeyEvent{KeyEvent::Kind::Key, code, 0, action, mods, 0};
    };
    const int ctrl = GLFW_KEY_LEFT_CONTROL, backspace = GLFW_KEY_BACKSPACE, enter = GLFW_KEY_ENTER;
    const KeyEvent x_char{KeyEvent::Kind::Character, 0, 0, 0, 0, 'x'};
    const KeyEvent pictograph{KeyEvent::Kind::Character, 0, 0, 0, 0, 0x1F5D1};
    struct Frame {
        std::vector<KeyEvent> keys;  // handed on since the frame before
        PointerFrame pointer;
    };
    struct Case {
        std::string name;
        std::vector<std::variant<KeyEvent, PointerEvent>> events;  // in the order they came, between two frames
        std::vector<Frame> frames;
    };
    const std::vector<Case> cases = {
        {"Ctrl+click: the click ends while Ctrl is still held",
         {key(ctrl, GLFW_PRESS), move(5, 5), press(), release(), key(ctrl, GLFW_RELEASE, GLFW_MOD_CONTROL)},
         {{{key(ctrl, GLFW_PRESS)}, at(5, 5, {0})},
          {{}, at(5, 5)},
          {{key(ctrl, GLFW_RELEASE, GLFW_MOD_CONTROL)}, at(5, 5)}}},
        {"Ctrl and the wheel: the turn is taken with Ctrl held",
         {key(ctrl, GLFW_PRESS), move(5, 5), wheel(1), key(ctrl, GLFW_RELEASE, GLFW_MOD_CONTROL)},
         {{{key(ctrl, GLFW_PRESS)}, turned(at(5, 5), 1)}, {{key(ctrl, GLFW_RELEASE, GLFW_MOD_CONTROL)}, at(5, 5)}}},
        {"a click, then a character typed into what it clicked",
         {move(5, 5), press(), release(), x_char},
         {{{}, at(5, 5, {0})}, {{}, at(5, 5)}, {{x_char}, at(5, 5)}}},
        {"a pictograph typed, then a click elsewhere: the click comes once the field has it",
         {pictograph, move(5, 5), press(), release()},
         {{{pictograph}, outside()}, {{}, at(5, 5, {0})}, {{}, at(5, 5)}}},
        {"a character from an input method (no key's press), then a click elsewhere: the click comes once the "
         "field has it",
         {x_char, move(5, 5), press(), release()},
         {{{x_char}, outside()}, {{}, at(5, 5, {0})}, {{}, at(5, 5)}}},
        {"two Backspaces, then a click elsewhere: both erase before the click",
         {key(backspace, GLFW_PRESS), key(backspace, GLFW_RELEASE), key(backspace, GLFW_PRESS),
          key(backspace, GLFW_RELEASE), move(9, 9), press(), release()},
         {{{key(backspace, GLFW_PRESS)}, outside()},
          {{key(backspace, GLFW_RELEASE)}, outside()},
          {{key(backspace, GLFW_PRESS)}, outside()},
          {{key(backspace, GLFW_RELEASE)}, at(9, 9)},
          {{}, at(9, 9, {0})},
          {{}, at(9, 9)}}},
        // Enter may close the window of the focused button it presses, and
        // the frame after it still finds the window there: the click's
        // press waits one more frame.
        {"Enter on a focused button, then a click elsewhere",
         {key(enter, GLFW_PRESS), key(enter, GLFW_RELEASE), move(9, 9), press(), release()},
         {{{key(enter, GLFW_PRESS)}, outside()},
          {{key(enter, GLFW_RELEASE)}, at(9, 9)},
          {{}, at(9, 9, {0})},
          {{}, at(9, 9)}}},
    };
    for (const Case& c : cases) {
        std::vector<KeyEvent> received;
        vq::KeyEventQueue keys([&](const KeyEvent& event) { received.push_back(event); });
        vq::PointerEventQueue pointer;
        keys.wait_behind([&] { return pointer.first_change_waiting(); });
        pointer.wait_behind([&] { return keys.first_waiting(); });
        pointer.hold_presses_after_keys([&] { return keys.frame_read_a_key_press(); });
        vq::InputOrder order = 0;
        for (const auto& event : c.events) {
            if (const KeyEvent* typed = std::get_if<KeyEvent>(&event)) {
                keys.push(*typed, ++order);
            } else {
                pointer.push(std::get<PointerEvent>(event), ++order);
            }
        }
        // As the window goes: the frame takes the pointer, then the keys go
        // on as far as they may for the next frame.
        for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
            EXPECT_EQ(pointer.take_frame(), c.frames[frame].pointer) << c.name << ", frame " << frame;
            EXPECT_EQ(received, c.frames[frame].keys) << c.name << ", frame " << frame;
            received.clear();
            keys.frame_read();
        }
        EXPECT_FALSE(keys.waiting()) << c.name;
        EXPECT_FALSE(pointer.waiting()) << c.name;
    }
}

}  // namespace pointer_events_test
