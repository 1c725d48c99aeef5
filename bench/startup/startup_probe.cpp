// Start-up benchmark: launches a program on the X server in $DISPLAY and
// measures, from the launch, when its window named "Vendrasil" is mapped and
// when its painting is complete (WaitUntilSettled), and the program's peak
// resident memory once it has been seen complete. Rounds alternate between
// the program and a baseline (A B A B ...). For the program it also clicks a
// point of the window and measures the time until its painting is complete
// again.
//
//   startup_probe ROUNDS PROGRAM BASELINE [CLICK_X CLICK_Y]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// How long no picture the window has not shown before may come for its
// painting to count as complete: longer than a program under emulation
// stops, between mapping its empty window and painting it, to load fonts.
constexpr auto kQuietTime = std::chrono::milliseconds(3000);
constexpr auto kTimeout = std::chrono::seconds(30);

struct Measurement {
    double mappedMs = 0;
    double paintedMs = 0;
    long peakRssKb = 0;
    double clickSettledMs = -1;
};

long PeakRssKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

bool HasName(Display* display, Window window, const char* name)
{
    char* windowName = nullptr;
    if (XFetchName(display, window, &windowName) == 0 || windowName == nullptr) return false;
    const bool same = std::strcmp(windowName, name) == 0;
    XFree(windowName);
    return same;
}

// Reads a window's pixels through shared memory (MIT-SHM): a fraction of a
// millisecond per read, where XGetImage takes about ten. The X server tells
// when they may have changed (DAMAGE), so that the probe reads them only
// then and leaves the processor to the program it measures.
class WindowPixels {
public:
    WindowPixels(Display* display, Window window, int damageEventBase)
        : display_(display), window_(window), damageNotify_(damageEventBase + XDamageNotify),
          damage_(XDamageCreate(display, window, XDamageReportNonEmpty))
    {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        image_ = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                                 nullptr, &segment_, static_cast<unsigned>(attributes.width),
                                 static_cast<unsigned>(attributes.height));
        size_ = static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(image_->height);
        segment_.shmid = shmget(IPC_PRIVATE, size_, IPC_CREAT | 0600);
        segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        segment_.readOnly = False;
        XShmAttach(display, &segment_);
        XSync(display, False);
        shmctl(segment_.shmid, IPC_RMID, nullptr);
    }
    ~WindowPixels()
    {
        XDamageDestroy(display_, damage_);
        XShmDetach(display_, &segment_);
        XSync(display_, False); // before the program and its window may go
        XDestroyImage(image_);
        shmdt(segment_.shmaddr);
    }
    WindowPixels(const WindowPixels&) = delete;
    WindowPixels& operator=(const WindowPixels&) = delete;

    // A hash of the window's pixels now.
    std::size_t hash()
    {
        XShmGetImage(display_, window_, image_, 0, 0, AllPlanes);
        return std::hash<std::string_view>{}(std::string_view(image_->data, size_));
    }

    // Waits up to `timeout` for the window to be drawn on. What is drawn
    // after this returns is reported by the next call.
    void waitForDrawing(Clock::duration timeout)
    {
        const auto end = Clock::now() + timeout;
        for (;;) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == damageNotify_ &&
                    reinterpret_cast<const XDamageNotifyEvent&>(event).damage == damage_) {
                    XDamageSubtract(display_, damage_, None, None);
                    return;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left.count() <= 0) return;
            pollfd descriptor{ConnectionNumber(display_), POLLIN, 0};
            poll(&descriptor, 1, static_cast<int>(left.count()) + 1);
        }
    }

private:
    Display* display_;
    Window window_;
    int damageNotify_;
    Damage damage_;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
    std::size_t size_ = 0;
};

// Watches the window's pixels until no picture it has not shown before has
// come for kQuietTime; returns, in ms since `start`, when the first of the
// pictures it has shown since the last new one came: the window complete.
// Pictures that only come back (a focused edit box's text cursor blinking,
// on and off) end nothing; an empty window that waits for its fonts before
// painting does not count as complete. -1: the window never changed from
// `before`.
double WaitUntilSettled(WindowPixels& pixels, Clock::time_point start, std::size_t before)
{
    struct Picture {
        std::size_t hash;
        double firstShownMs;
    };
    std::vector<Picture> seen{{before, -1}};
    double completeMs = -1; // the earliest first showing of the pictures since the last new one
    std::size_t current = before;
    auto lastNew = Clock::now();
    for (;;) {
        const std::size_t hash = pixels.hash();
        if (hash != current) {
            current = hash;
            const auto known = std::find_if(seen.begin(), seen.end(),
                                            [hash](const Picture& picture) { return picture.hash == hash; });
            if (known == seen.end()) {
                completeMs = MillisecondsSince(start);
                seen.push_back({hash, completeMs});
                lastNew = Clock::now();
            } else {
                completeMs = std::min(completeMs, known->firstShownMs);
            }
        }
        const auto quietLeft = kQuietTime - (Clock::now() - lastNew);
        const auto timeLeft = kTimeout - (Clock::now() - start);
        if (quietLeft <= Clock::duration::zero() || timeLeft <= Clock::duration::zero()) break;
        pixels.waitForDrawing(std::min<Clock::duration>(quietLeft, timeLeft));
    }
    return completeMs;
}

Window WaitForWindow(Display* display, const char* name, Clock::time_point start)
{
    while (Clock::now() - start < kTimeout) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && HasName(display, event.xmap.window, name))
                return event.xmap.window;
        }
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, 5);
    }
    return None;
}

Measurement Measure(Display* display, int damageEventBase, const char* program,
                    std::optional<std::pair<int, int>> click)
{
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    std::fflush(stdout); // the child must not inherit unwritten output
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    Measurement result;
    const Window window = WaitForWindow(display, "Vendrasil", start);
    if (window == None) {
        std::fprintf(stderr, "no window from %s\n", program);
        std::exit(1);
    }
    result.mappedMs = MillisecondsSince(start);
    { // the window's damage record ends before the program does
        WindowPixels pixels(display, window, damageEventBase);
        result.paintedMs = WaitUntilSettled(pixels, start, 0);
        result.peakRssKb = PeakRssKb(pid);

        if (click) {
            int x = 0;
            int y = 0;
            Window child;
            XTranslateCoordinates(display, window, DefaultRootWindow(display), click->first, click->second,
                                  &x, &y, &child);
            const std::size_t before = pixels.hash();
            XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
            XSync(display, False);
            usleep(100'000);
            const auto clickStart = Clock::now();
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            XFlush(display);
            result.clickSettledMs = WaitUntilSettled(pixels, clickStart, before);
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    return result;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: %s ROUNDS PROGRAM BASELINE [CLICK_X CLICK_Y]\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    std::optional<std::pair<int, int>> click;
    if (argc == 6) click = std::make_pair(std::atoi(argv[4]), std::atoi(argv[5]));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open display\n");
        return 1;
    }
    int damageEventBase = 0;
    int damageErrorBase = 0;
    if (!XDamageQueryExtension(display, &damageEventBase, &damageErrorBase)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 1;
    }

    std::vector<double> paintRatios, rssRatios, programPaint, baselinePaint, programRss, baselineRss,
        programMap, baselineMap, clicks;
    std::printf("%5s %10s %10s %10s %10s %10s %10s %8s %8s %9s\n", "round", "map ms", "paint ms", "RSS KiB",
                "base map", "base paint", "base RSS", "paint x", "RSS x", "click ms");
    for (int round = 1; round <= rounds; ++round) {
        const Measurement a = Measure(display, damageEventBase, argv[2], click);
        const Measurement b = Measure(display, damageEventBase, argv[3], std::nullopt);
        paintRatios.push_back(a.paintedMs / b.paintedMs);
        rssRatios.push_back(static_cast<double>(a.peakRssKb) / static_cast<double>(b.peakRssKb));
        programPaint.push_back(a.paintedMs);
        baselinePaint.push_back(b.paintedMs);
        programMap.push_back(a.mappedMs);
        baselineMap.push_back(b.mappedMs);
        programRss.push_back(static_cast<double>(a.peakRssKb));
        baselineRss.push_back(static_cast<double>(b.peakRssKb));
        clicks.push_back(a.clickSettledMs);
        std::printf("%5d %10.1f %10.1f %10ld %10.1f %10.1f %10ld %8.2f %8.2f %9.1f\n", round, a.mappedMs,
                    a.paintedMs, a.peakRssKb, b.mappedMs, b.paintedMs, b.peakRssKb, paintRatios.back(),
                    rssRatios.back(), a.clickSettledMs);
    }
    std::printf("%5s %10.1f %10.1f %10.0f %10.1f %10.1f %10.0f %8.2f %8.2f %9.1f\n", "med",
                Median(programMap), Median(programPaint), Median(programRss), Median(baselineMap),
                Median(baselinePaint), Median(baselineRss), Median(paintRatios), Median(rssRatios),
                Median(clicks));
    XCloseDisplay(display);
    return 0;
}
