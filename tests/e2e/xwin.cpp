// A small X11 helper for the end-to-end test and the screenshot script:
//   xwin find <title> <timeout-ms>     prints "<id> <width> <height>" of a window by its title
//   xwin close <id>                    asks the window to close, as a window manager would
//   xwin grab <id> <file.png>          saves the window's contents
//   xwin transient <id>                prints the window it is transient for (WM_TRANSIENT_FOR)
#include <QImage>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// The window's title as UTF-8 (_NET_WM_NAME, which Qt sets), else its WM_NAME; empty for none.
std::string TitleOf(Display* display, Window window)
{
    // The title is read through the EWMH property first, because that one is defined as UTF-8;
    // WM_NAME is asked only when this gives nothing.
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // Xlib returns Success even when the property is missing or of another type, so the type and
    // the format of 8 bits are checked too before the bytes count as a title. The length of 1024
    // is in 32-bit units, so at most 4096 bytes are read.
    if (XGetWindowProperty(
            display, window, netName, 0, 1024, False, utf8, &type, &format, &items, &after, &data)
            == Success
        && data != nullptr && type == utf8 && format == 8)
        title.assign(reinterpret_cast<const char*>(data), items);
    if (data != nullptr)
        XFree(data);
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) != 0 && name != nullptr) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// Searches depth first: a child is tested before its own descendants, and the parent itself is not
// tested. The title must match in full and the window must be viewable, so one created but not yet
// mapped does not count. Returns 0 for no match, or when the parent cannot be queried.
Window FindByTitle(Display* display, Window parent, const char* title)
{
    Window root = 0, parentOut = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, parent, &root, &parentOut, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        if (TitleOf(display, children[i]) == title
            && XGetWindowAttributes(display, children[i], &attributes)
            && attributes.map_state == IsViewable)
            found = children[i];
        if (found == 0)
            found = FindByTitle(display, children[i], title);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// Walks the whole tree again every 2 ms until a match or the deadline. The deadline is tested
// before each walk, so a timeout of 0 makes no search and returns 1.
int Find(Display* display, const char* title, long timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (const Window window = FindByTitle(display, DefaultRootWindow(display), title)) {
            XWindowAttributes attributes;
            XGetWindowAttributes(display, window, &attributes);
            std::printf("%lu %d %d\n", window, attributes.width, attributes.height);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::fprintf(stderr, "no window titled \"%s\"\n", title);
    return 1;
}

// Sends the WM_DELETE_WINDOW message and does not wait: 0 means that the request was sent, not
// that the window has closed.
int Close(Display* display, Window window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    return 0;
}

int Grab(Display* display, Window window, const char* file)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return 1;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
        static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return 1;
    QImage out(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y) {
        // The raw pixel value is taken as 0xRRGGBB as it stands, and the top byte is filled in:
        // 0x00336699 becomes 0xff336699.
        for (int x = 0; x < attributes.width; ++x)
            out.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y)) | 0xff000000u);
    }
    XDestroyImage(image);
    return out.save(QString::fromLocal8Bit(file), "PNG") ? 0 : 1;
}

// Returns 1 without output if the window has no such hint.
int Transient(Display* display, Window window)
{
    Window owner = 0;
    if (XGetTransientForHint(display, window, &owner) == 0)
        return 1;
    std::printf("%lu\n", owner);
    return 0;
}

} // namespace

// The exit status is 0 for success, 1 when a command fails, and 2 for wrong usage or a display
// that cannot be opened.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr,
            "usage: xwin find <title> <ms> | close <id> | grab <id> <file.png> | transient <id>\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    // A window may go while the tree is walked: that is no failure of the search.
    XSetErrorHandler([](Display*, XErrorEvent* error) {
        // Xlib's default handler would end the program on such an error; this one reports the
        // others and goes on.
        if (error->error_code != BadWindow)
            std::fprintf(stderr, "X error %d\n", error->error_code);
        return 0;
    });
    const std::string command = argv[1];
    // Stays 2 when no branch below matches, as for "find" without a timeout. Ids are read as
    // decimal, the form in which Find prints them.
    int status = 2;
    if (command == "find" && argc == 4)
        status = Find(display, argv[2], std::strtol(argv[3], nullptr, 10));
    else if (command == "close")
        status = Close(display, std::strtoul(argv[2], nullptr, 10));
    else if (command == "transient")
        status = Transient(display, std::strtoul(argv[2], nullptr, 10));
    else if (command == "grab" && argc == 4)
        status = Grab(display, std::strtoul(argv[2], nullptr, 10), argv[3]);
    XCloseDisplay(display);
    return status;
}
