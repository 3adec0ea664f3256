// The two things the desktop run needs that xdotool cannot do: look at a window's pixels, and ask a
// window to close the way a window manager's close control does (xdotool's windowclose destroys it).
//   x11_probe colours <window-id|root> [picture.ppm]   prints the number of distinct colours shown
//   x11_probe close <window-id>                   sends WM_DELETE_WINDOW
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>

namespace {

int failures = 0;

int count_error(Display*, XErrorEvent* error) {
    char text[256];
    XGetErrorText(error->display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "x11_probe: X error: %s\n", text);
    ++failures;
    return 0;
}

int shift_of(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

unsigned char channel(unsigned long pixel, unsigned long mask) {
    const unsigned long max = mask >> shift_of(mask);
    return max == 0 ? 0 : static_cast<unsigned char>(((pixel & mask) >> shift_of(mask)) * 255 / max);
}

int colours(Display* display, Window window, const char* picture) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        std::fprintf(stderr, "x11_probe: window 0x%lx is not viewable\n", window);
        return 1;
    }
    // XDestroyImage is a macro, so it cannot serve as the deleter itself.
    const auto destroy = [](XImage* image) { XDestroyImage(image); };
    std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap), destroy);
    XSync(display, False);
    if (!image || failures > 0)
        return 1;

    std::unordered_set<unsigned long> seen;
    std::FILE* out = picture ? std::fopen(picture, "wb") : nullptr;
    if (out)
        std::fprintf(out, "P6\n%d %d\n255\n", image->width, image->height);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            seen.insert(pixel);
            if (out) {
                const unsigned char rgb[3] = {channel(pixel, image->red_mask),
                                              channel(pixel, image->green_mask),
                                              channel(pixel, image->blue_mask)};
                std::fwrite(rgb, 1, 3, out);
            }
        }
    if (out)
        std::fclose(out);
    std::printf("%zu\n", seen.size());
    return 0;
}

int close_window(Display* display, Window window) {
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // A window manager only sends the request to windows that take part in it.
    Atom* listed = nullptr;
    int count = 0;
    bool takes_part = false;
    if (XGetWMProtocols(display, window, &listed, &count)) {
        for (int i = 0; i < count; ++i)
            takes_part = takes_part || listed[i] == delete_window;
        XFree(listed);
    }
    if (!takes_part) {
        std::fprintf(stderr, "x11_probe: window 0x%lx does not accept WM_DELETE_WINDOW\n", window);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(delete_window);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return failures > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: x11_probe colours <window-id|root> [picture.ppm] | close <window-id>\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11_probe: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(count_error);
    const Window window =
        std::strcmp(argv[2], "root") == 0 ? DefaultRootWindow(display) : std::strtoul(argv[2], nullptr, 0);
    const std::string command = argv[1];
    int status = 2;
    if (command == "colours")
        status = colours(display, window, argc > 3 ? argv[3] : nullptr);
    else if (command == "close")
        status = close_window(display, window);
    else
        std::fprintf(stderr, "x11_probe: unknown command %s\n", argv[1]);
    XCloseDisplay(display);
    return status;
}
