// Drops a file on an X window as a file manager does, through the
// drag-and-drop protocol of X (XDND): file_drop <window id> <x> <y> <path>,
// the point in screen pixels. Ends with 0 once the window said it took the
// file, 1 when it refused, 2 on bad arguments or no display, 3 when the
// window did not answer within 10 s.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <string>

namespace {

// The atoms hold no value until main interns them, so nothing may be sent before main has filled
// them in along with the display and both windows.
struct Drop {
    Display* display = nullptr;
    Window source = 0;
    Window target = 0;
    Atom aware, enter, position, status, drop, finished, selection, copy, uri_list;

    // Word 0 of each message carries the source window, so that the target knows where to send its
    // answers; l1 to l4 fill words 1 to 4, whose meaning depends on the type. With an empty event
    // mask, X delivers the event to the client that created the target window, whatever events
    // that client selected.
    void send(Atom type, long l1, long l2, long l3, long l4) const {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.display = display;
        event.xclient.window = target;
        event.xclient.message_type = type;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(source);
        event.xclient.data.l[1] = l1;
        event.xclient.data.l[2] = l2;
        event.xclient.data.l[3] = l3;
        event.xclient.data.l[4] = l4;
        XSendEvent(display, target, False, NoEventMask, &event);
        XFlush(display);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    Drop d;
    d.display = XOpenDisplay(nullptr);
    if (d.display == nullptr) return 2;
    // Base 0 takes the window id in decimal or, after 0x, in hexadecimal: 0x1a and 26 name the
    // same window.
    d.target = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const long x = std::strtol(argv[2], nullptr, 10), y = std::strtol(argv[3], nullptr, 10);
    const std::string uri = std::string("file://") + argv[4] + "\r\n";
    const auto atom = [&](const char* name) { return XInternAtom(d.display, name, False); };
    d.aware = atom("XdndAware");
    d.enter = atom("XdndEnter");
    d.position = atom("XdndPosition");
    d.status = atom("XdndStatus");
    d.drop = atom("XdndDrop");
    d.finished = atom("XdndFinished");
    d.selection = atom("XdndSelection");
    d.copy = atom("XdndActionCopy");
    d.uri_list = atom("text/uri-list");
    // This window is never mapped; it exists to own the selection and to receive the target's
    // messages.
    d.source = XCreateSimpleWindow(d.display, DefaultRootWindow(d.display), 0, 0, 1, 1, 0, 0, 0);
    // Ownership is taken before the drag is announced, because the target may ask for the data as
    // soon as it hears of it.
    XSetSelectionOwner(d.display, d.selection, d.source, CurrentTime);

    // The top byte holds protocol version 5; the clear low bit says that the offered types are all
    // in the message itself, here one.
    d.send(d.enter, 5L << 24, static_cast<long>(d.uri_list), 0, 0);
    // Both coordinates share one word, x in the high half: 700 and 500 give 700 * 65536 + 500 =
    // 45875700.
    d.send(d.position, 0, (x << 16) | y, CurrentTime, static_cast<long>(d.copy));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        // XNextEvent blocks on an empty queue, which would defeat the deadline, hence the poll
        // with pauses of 10 ms.
        if (XPending(d.display) == 0) {
            struct timespec pause{0, 10'000'000};
            nanosleep(&pause, nullptr);
            continue;
        }
        XEvent event;
        XNextEvent(d.display, &event);
        if (event.type == ClientMessage && event.xclient.message_type == d.status) {
            // Bit 0 of word 1 in the status message tells whether the target accepts a drop at
            // this point.
            if ((event.xclient.data.l[1] & 1) == 0) return 1;
            d.send(d.drop, 0, CurrentTime, 0, 0);
        } else if (event.type == SelectionRequest) {
            // The window asks for the dropped data: the file's URI.
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.display = d.display;
            reply.xselection.requestor = request.requestor;
            reply.xselection.selection = request.selection;
            reply.xselection.target = request.target;
            reply.xselection.time = request.time;
            // None tells the requestor that the conversion failed; it stands for any type other
            // than the URI list.
            reply.xselection.property = None;
            if (request.target == d.uri_list) {
                // The data must be in the requestor's property before the notification goes out,
                // since the requestor reads it on that event.
                XChangeProperty(d.display, request.requestor, request.property, d.uri_list, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(uri.data()), static_cast<int>(uri.size()));
                reply.xselection.property = request.property;
            }
            XSendEvent(d.display, request.requestor, False, NoEventMask, &reply);
            XFlush(d.display);
        } else if (event.type == ClientMessage && event.xclient.message_type == d.finished) {
            XCloseDisplay(d.display);
            return 0;
        }
    }
    return 3;
}
