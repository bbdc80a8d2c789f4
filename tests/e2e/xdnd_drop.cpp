// Drops a file on a window the way a file manager does, through the X drag-and-drop protocol
// (XDND): enter, position, drop, then the file's URI handed over as the drag's selection when
// the target asks for it. Ends once the target says it is finished.
// Usage: xdnd_drop WINDOW PATH   (WINDOW as xdotool prints it; PATH absolute)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr long kXdndVersion = 5;
constexpr int kTimeoutSeconds = 60;

// The path as a file URI, every byte outside the unreserved set and "/" percent-encoded.
std::string fileUri(const std::string& path) {
    std::string uri = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "\r\n";
}

struct Drag {
    Display* display = nullptr;
    Window source = 0;
    Window target = 0;

    Atom atom(const char* name) const { return XInternAtom(display, name, False); }

    void send(const char* type, long l1, long l2, long l3, long l4) const {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.display = display;
        e.xclient.window = target;
        e.xclient.message_type = atom(type);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(source);
        e.xclient.data.l[1] = l1;
        e.xclient.data.l[2] = l2;
        e.xclient.data.l[3] = l3;
        e.xclient.data.l[4] = l4;
        XSendEvent(display, target, False, NoEventMask, &e);
        XFlush(display);
    }

    // Hands the URI list to the requestor, as the owner of the drag's selection.
    void answer(const XSelectionRequestEvent& request, const std::string& uris) const {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = display;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        reply.xselection.property = None;
        if (request.target == atom("text/uri-list") && request.property != None) {
            XChangeProperty(display, request.requestor, request.property, request.target, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(uris.data()),
                            static_cast<int>(uris.size()));
            reply.xselection.property = request.property;
        }
        XSendEvent(display, request.requestor, False, NoEventMask, &reply);
        XFlush(display);
    }
};

// The next event, or false when none came before the deadline.
bool nextEvent(Display* display, std::chrono::steady_clock::time_point deadline, XEvent* out) {
    while (XPending(display) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
    XNextEvent(display, out);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW PATH\n", argv[0]);
        return 2;
    }
    Drag drag;
    drag.display = XOpenDisplay(nullptr);
    if (drag.display == nullptr) {
        std::fprintf(stderr, "xdnd_drop: keine Verbindung zum X-Server\n");
        return 1;
    }
    drag.target = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const std::string uris = fileUri(argv[2]);
    const Window root = DefaultRootWindow(drag.display);
    drag.source = XCreateSimpleWindow(drag.display, root, 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(drag.display, drag.atom("XdndSelection"), drag.source, CurrentTime);

    // The middle of the target, in root coordinates.
    XWindowAttributes attrs;
    XGetWindowAttributes(drag.display, drag.target, &attrs);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(drag.display, drag.target, root, attrs.width / 2, attrs.height / 2, &x,
                          &y, &child);

    const long uriList = static_cast<long>(drag.atom("text/uri-list"));
    drag.send("XdndEnter", kXdndVersion << 24, uriList, 0, 0);
    drag.send("XdndPosition", 0, (static_cast<long>(x) << 16) | y, CurrentTime,
              static_cast<long>(drag.atom("XdndActionCopy")));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
    bool dropped = false;
    XEvent e;
    while (nextEvent(drag.display, deadline, &e)) {
        if (e.type == SelectionRequest) {
            drag.answer(e.xselectionrequest, uris);
        } else if (e.type == ClientMessage && e.xclient.message_type == drag.atom("XdndStatus")) {
            if ((e.xclient.data.l[1] & 1) == 0) {
                std::fprintf(stderr, "xdnd_drop: das Fenster nimmt die Datei nicht an\n");
                drag.send("XdndLeave", 0, 0, 0, 0);
                return 1;
            }
            if (!dropped) {
                drag.send("XdndDrop", 0, CurrentTime, 0, 0);
                dropped = true;
            }
        } else if (e.type == ClientMessage && e.xclient.message_type == drag.atom("XdndFinished")) {
            XCloseDisplay(drag.display);
            return 0;
        }
    }
    std::fprintf(stderr, "xdnd_drop: keine Antwort des Fensters in %d s\n", kTimeoutSeconds);
    return 1;
}
