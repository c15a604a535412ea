#pragma once
// The window's key events and pointer events wait for their frames in two
// queues. Each event is numbered as it comes, from one count, so that
// neither queue hands on an event while one that came before it still waits
// in the other: a key let go after a click is not let go before the click's
// frame has seen it held (Ctrl+click), and a click after typing does not
// take the typing's field away before it has had its keys.

#include <cstdint>
#include <functional>
#include <limits>

namespace vq {

using InputOrder = std::uint64_t;

// The number of an event while nothing waits: later than any event's.
constexpr InputOrder nothing_waiting = std::numeric_limits<InputOrder>::max();

// An event waiting in its queue, with its number.
template <class Event>
struct OrderedEvent {
    Event event;
    InputOrder order = 0;
};

// What a queue asks of the other: the number of the first event that waits
// there and that its own later events wait behind.
using EarliestElsewhere = std::function<InputOrder()>;

// The next event's number, on the interface thread.
inline InputOrder next_input_order() {
    static InputOrder last = 0;
    return ++last;
}

}  // namespace vq
