// What the benches that start a program and wait for its first page share:
// the windows the window manager lists for a process, whether one shows a
// colour, and the time from the fork to that colour on the screen with the
// processor time the program used. X11 comes last among the includes of a
// file that includes this header: its macros spoil other headers.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qvbench {

// The windows the window manager lists for the process.
inline std::vector<Window> WindowsOf(Display* d, pid_t pid) {
  std::vector<Window> out;
  const Atom list = XInternAtom(d, "_NET_CLIENT_LIST", False), pidAtom = XInternAtom(d, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, DefaultRootWindow(d), list, 0, 1024, False, XA_WINDOW, &type, &format, &count, &left,
                         &data) != Success ||
      !data)
    return out;
  const Window* windows = reinterpret_cast<const Window*>(data);
  for (unsigned long i = 0; i < count; ++i) {
    unsigned char* p = nullptr;
    unsigned long n = 0;
    if (XGetWindowProperty(d, windows[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &left, &p) ==
            Success &&
        p) {
      if (n == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(p)) == pid) out.push_back(windows[i]);
      XFree(p);
    }
  }
  XFree(data);
  return out;
}

// Whether a window of the process shows the colour (0xRRGGBB) somewhere on
// three rows across its inside (a few pixels asked of the server, so that
// asking leaves the processors to the program).
inline bool ShowsColour(Display* d, pid_t pid, unsigned long pixel) {
  for (Window w : WindowsOf(d, pid)) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width < 16 || a.height < 16) continue;
    for (int part = 1; part < 4; ++part) {
      XImage* line = XGetImage(d, w, 0, a.height * part / 4, static_cast<unsigned>(a.width), 1, AllPlanes, ZPixmap);
      if (!line) continue;
      bool found = false;
      for (int x = a.width / 32; x < a.width && !found; x += a.width / 32)
        found = (XGetPixel(line, x, 0) & 0xFFFFFF) == pixel;
      XDestroyImage(line);
      if (found) return true;
    }
  }
  return false;
}

// Writes what the process's first viewable window shows as a binary PPM
// picture; false when there is none.
inline bool SaveWindowPicture(Display* d, pid_t pid, const std::string& path) {
  for (Window w : WindowsOf(d, pid)) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) continue;
    XImage* image =
        XGetImage(d, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!image) continue;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out) {
      std::fprintf(out, "P6\n%d %d\n255\n", a.width, a.height);
      for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
          const unsigned long p = XGetPixel(image, x, y);
          const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                        static_cast<unsigned char>(p)};
          std::fwrite(rgb, 1, 3, out);
        }
      std::fclose(out);
    }
    XDestroyImage(image);
    return out != nullptr;
  }
  return false;
}

// Starts the program, waits for the colour in its window, ends it; seconds
// from the fork to the colour, and in *cpu the processor seconds the
// program used until it was ended (a figure the machine's load moves less).
// With a picture path, what the window shows then is written there.
inline double TimeToColour(Display* d, const std::vector<std::string>& argv, unsigned long pixel, double* cpu,
                           const char* picture = nullptr) {
  using Clock = std::chrono::steady_clock;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = Clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("no process");
  if (pid == 0) {
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  bool shown = false;
  while (Clock::now() - start < std::chrono::seconds(60)) {
    if (ShowsColour(d, pid, pixel)) {
      shown = true;
      break;
    }
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) throw std::runtime_error(argv[0] + " ended before its page showed");
    ::usleep(1000);  // the next look a millisecond on
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (shown && picture && *picture) SaveWindowPicture(d, pid, picture);
  ::kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  *cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  if (!shown) throw std::runtime_error(argv[0] + " showed no page in 60 s");
  // The window manager forgets the window before the next start.
  const auto gone = Clock::now();
  while (!WindowsOf(d, pid).empty() && Clock::now() - gone < std::chrono::seconds(5)) XSync(d, False);
  return seconds;
}

// Windows come and go while they are asked about: a request about one gone
// fails, and is taken as no answer.
inline int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace qvbench
