#include "app/ui/pointer_events.h"

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <cfloat>

#include "app/ui/key_events.h"
#include "app/ui/number_field.h"

namespace vq {

PointerFrame PointerEventQueue::take_frame() {
    std::array<bool, PointerFrame::buttons> changed{};
    bool any_changed = false;
    bool turned = false;
    bool moved = false;
    seen_.wheel = {};
    // A release, or a key's press (Enter or Space on a focused button,
    // Escape, a shortcut), can close a window, and the toolkit finds the
    // window under the pointer among those of the frame before: a press in
    // the very next frame would land on the closed window and be lost.
    const bool hold_presses = released_ || (frame_before_read_a_key_press_ && frame_before_read_a_key_press_());
    released_ = false;
    const InputOrder elsewhere = earliest_elsewhere_ ? earliest_elsewhere_() : nothing_waiting;
    while (!waiting_.empty() && waiting_.front().order <= elsewhere) {
        const PointerEvent& event = waiting_.front().event;
        if (event.kind == PointerEvent::Kind::Wheel) {
            // The wheel turns where the pointer was, as the button changes do.
            if (any_changed) break;
            turned = true;
            seen_.wheel[0] += event.x;
            seen_.wheel[1] += event.y;
        } else if (event.kind != PointerEvent::Kind::Button) {
            // The place a button changed or the wheel turned at is where the frame sees it.
            if (any_changed || turned) break;
            seen_.place.reset();
            if (event.kind == PointerEvent::Kind::Move) {
                seen_.place = {event.x, event.y};
                moved = true;
            }
        } else if (event.button >= 0 && event.button < PointerFrame::buttons) {
            if (changed[event.button]) break;
            if (event.down && hold_presses) break;
            // A drag's last moves and its release read in one frame (a frame
            // that came late) would end the drag before it took them: the
            // toolkit's drags stop in the frame that sees the button up,
            // without that frame's move, and a dragged value would stop
            // short of the pointer. The release comes in the next frame.
            if (!event.down && moved && seen_.down[event.button]) break;
            // Asked once a press is next, so that the field's typing ends only for a press that comes.
            if (event.down && press_ends_typing_ && seen_.place &&
                press_ends_typing_((*seen_.place)[0], (*seen_.place)[1])) {
                break;
            }
            changed[event.button] = true;
            any_changed = true;
            seen_.down[event.button] = event.down;
            if (!event.down) released_ = true;
        }
        waiting_.pop_front();
    }
    return seen_;
}

InputOrder PointerEventQueue::first_change_waiting() const {
    for (const OrderedEvent<PointerEvent>& waiting : waiting_) {
        if (waiting.event.kind == PointerEvent::Kind::Button || waiting.event.kind == PointerEvent::Kind::Wheel) {
            return waiting.order;
        }
    }
    return nothing_waiting;
}

namespace pointer_events_detail {

// The window's callbacks run on the interface thread, as the frames do.
GLFWcursorposfun previous_move_callback = nullptr;
GLFWmousebuttonfun previous_button_callback = nullptr;
GLFWcursorenterfun previous_enter_callback = nullptr;
GLFWscrollfun previous_scroll_callback = nullptr;
GLFWwindow* queued_window = nullptr;
PointerEventQueue queue;

void move_callback(GLFWwindow* window, double x, double y) {
    if (previous_move_callback != nullptr) previous_move_callback(window, x, y);
    queue.push({PointerEvent::Kind::Move, static_cast<float>(x), static_cast<float>(y), 0, false}, next_input_order());
}

void button_callback(GLFWwindow* window, int button, int action, int mods) {
    if (previous_button_callback != nullptr) previous_button_callback(window, button, action, mods);
    queue.push({PointerEvent::Kind::Button, 0, 0, button, action == GLFW_PRESS}, next_input_order());
}

// The toolkit's own callback takes the turns when their frame comes.
void scroll_callback(GLFWwindow*, double x, double y) {
    queue.push({PointerEvent::Kind::Wheel, static_cast<float>(x), static_cast<float>(y), 0, false}, next_input_order());
}

void enter_callback(GLFWwindow* window, int entered) {
    if (previous_enter_callback != nullptr) previous_enter_callback(window, entered);
    if (entered == GLFW_FALSE) queue.push({PointerEvent::Kind::Leave, 0, 0, 0, false}, next_input_order());
}

}  // namespace pointer_events_detail

void install_pointer_events(GLFWwindow* window) {
    using namespace pointer_events_detail;
    queue.wait_behind(key_event_waiting_from);
    queue.hold_presses_after_keys(last_frame_read_a_key_press);
    queue.hold_presses_ending_typing(typing_ends_before_press);
    previous_move_callback = glfwSetCursorPosCallback(window, move_callback);
    previous_button_callback = glfwSetMouseButtonCallback(window, button_callback);
    previous_enter_callback = glfwSetCursorEnterCallback(window, enter_callback);
    previous_scroll_callback = glfwSetScrollCallback(window, scroll_callback);
    queued_window = window;
}

void pointer_events_frame_start() {
    using namespace pointer_events_detail;
    ImGuiIO& io = ImGui::GetIO();
    const PointerFrame frame = queue.take_frame();
    if (io.MousePos.x != -FLT_MAX && frame.place) io.MousePos = ImVec2((*frame.place)[0], (*frame.place)[1]);
    for (int button = 0; button < PointerFrame::buttons; ++button) io.MouseDown[button] = frame.down[button];
    if (frame.wheel != std::array<float, 2>{} && previous_scroll_callback != nullptr) {
        previous_scroll_callback(queued_window, frame.wheel[0], frame.wheel[1]);
    }
    // Key events waiting behind a change this frame takes go on after it.
    if (queue.waiting() || key_event_waiting_from() != nothing_waiting) glfwPostEmptyEvent();
}

InputOrder pointer_change_waiting_from() { return pointer_events_detail::queue.first_change_waiting(); }

}  // namespace vq
