#include "qvcrashreport/crashreport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "qvcore/paths.h"

namespace qv::crashreport {

namespace {

// What the handler writes, prepared ahead: the report's path and head,
// and the open projects' lines in one of two buffers (the other is the
// one being written).
constexpr std::size_t kPathBytes = 4096;
constexpr std::size_t kHeadBytes = 2048;
constexpr std::size_t kProjectBytes = 64 * 1024;
constexpr int kFrames = 64;
constexpr int kSignals = 65;

char g_reportPath[kPathBytes];
char g_head[kHeadBytes];
std::size_t g_headLength = 0;
char g_projects[2][kProjectBytes];
std::atomic<std::size_t> g_projectLength[2];
std::atomic<int> g_current{0};
struct sigaction g_previous[kSignals];
std::atomic<bool> g_installed{false};
std::atomic<int> g_entered{0};
// A stack of its own for the handler of the installing thread, so that a
// stack overflow is reported too (a stack another part set up is kept).
alignas(16) char g_altStack[64 * 1024];

constexpr int kHandled[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS};

void WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(fd, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    length -= static_cast<std::size_t>(written);
  }
}

void WriteText(int fd, const char* text) { WriteAll(fd, text, std::strlen(text)); }

void WriteNumber(int fd, long value) {
  char digits[24];
  std::size_t at = sizeof digits;
  const bool negative = value < 0;
  unsigned long rest = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    digits[--at] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0 && at > 1);
  if (negative) digits[--at] = '-';
  WriteAll(fd, digits + at, sizeof digits - at);
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    case SIGSYS: return "SIGSYS";
    default: return "?";
  }
}

void WriteReport(int signal) {
  const int fd = ::open(g_reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  WriteAll(fd, g_head, g_headLength);
  WriteText(fd, "Signal: ");
  WriteNumber(fd, signal);
  WriteText(fd, " (");
  WriteText(fd, SignalName(signal));
  WriteText(fd, ")\nBacktrace:\n");
  void* frames[kFrames];
  const int count = ::backtrace(frames, kFrames);
  ::backtrace_symbols_fd(frames, count, fd);
  WriteText(fd, "Open projects:\n");
  const int current = g_current.load(std::memory_order_acquire);
  WriteAll(fd, g_projects[current], g_projectLength[current].load(std::memory_order_acquire));
  WriteText(fd, "End of report\n");
  ::close(fd);
}

void Handler(int signal, siginfo_t* info, void*) {
  const int saved = errno;
  if (g_entered.exchange(1) == 0) WriteReport(signal);
  // The signal goes on to the handler there was before (a fault that was
  // ignored before ends the process all the same).
  struct sigaction previous = g_previous[signal];
  if (previous.sa_handler == SIG_IGN) {
    std::memset(&previous, 0, sizeof previous);
    previous.sa_handler = SIG_DFL;
  }
  ::sigaction(signal, &previous, nullptr);
  // A fault happens again as the handler returns; a signal that was sent
  // or raised (an abort among them) is raised again, delivered once the
  // handler has returned.
  const bool sent = !info || info->si_code <= 0 || signal == SIGABRT;
  if (sent) ::raise(signal);
  errno = saved;
}

// Copies the text into the buffer, zero-ended; false when it does not fit.
bool CopyInto(char* buffer, std::size_t capacity, const std::string& text) {
  if (text.size() + 1 > capacity) return false;
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return true;
}

std::string Trimmed(const std::string& line, const char* prefix) {
  const std::size_t length = std::strlen(prefix);
  return line.compare(0, length, prefix) == 0 ? line.substr(length) : std::string();
}

}  // namespace

std::vector<int> HandledSignals() { return std::vector<int>(std::begin(kHandled), std::end(kHandled)); }

CCrashReporter::CCrashReporter(std::string program, std::string version, std::string folder)
    : m_program(std::move(program)), m_version(std::move(version)), m_folder(std::move(folder)) {
  if (!m_folder.empty()) m_reportPath = m_folder + "/" + kReportName;
}

CCrashReporter::~CCrashReporter() {
  if (!m_installed) return;
  for (const int signal : kHandled) {
    struct sigaction now {};
    // A handler another part put in after ours stays.
    if (::sigaction(signal, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) && now.sa_sigaction == &Handler)
      ::sigaction(signal, &g_previous[signal], nullptr);
  }
  g_installed.store(false);
}

bool CCrashReporter::Install(std::string& error) {
  if (m_installed) return true;
  if (m_folder.empty()) {
    error = "there is no state folder to write crash reports into (neither XDG_STATE_HOME nor HOME is set)";
    return false;
  }
  if (g_installed.load()) {
    error = "another crash reporter is installed in the process";
    return false;
  }
  switch (qv::MakePrivateFolder(m_folder)) {
    case 0: break;
    case 1: error = m_folder + ": the folder cannot be made, or is not the user's own"; return false;
    default: error = m_folder + ": the folder cannot be closed to other users"; return false;
  }
  std::ostringstream head;
  head << "Crash report\nProgram: " << m_program << "\nVersion: " << m_version << "\nProcess: " << ::getpid() << "\n";
  if (!CopyInto(g_reportPath, kPathBytes, m_reportPath) || !CopyInto(g_head, kHeadBytes, head.str())) {
    error = m_reportPath + ": the path or the program's name is too long for a crash report";
    return false;
  }
  g_headLength = std::strlen(g_head);
  g_projectLength[0].store(0);
  g_projectLength[1].store(0);
  g_current.store(0);
  g_entered.store(0);
  // The system's backtrace loads what it needs on its first call: made
  // here, not in the handler.
  void* frames[4];
  ::backtrace(frames, 4);
  stack_t stack{};
  if (::sigaltstack(nullptr, &stack) == 0 && (stack.ss_flags & SS_DISABLE)) {
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    stack.ss_flags = 0;
    ::sigaltstack(&stack, nullptr);
  }
  for (const int signal : kHandled) {
    struct sigaction action {};
    action.sa_sigaction = &Handler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, &g_previous[signal]);
  }
  g_installed.store(true);
  m_installed = true;
  return true;
}

void CCrashReporter::SetOpenProjects(const std::vector<std::string>& paths) {
  const int next = 1 - g_current.load(std::memory_order_relaxed);
  std::size_t length = 0;
  for (const std::string& path : paths) {
    // A path that would break the report's lines, or that no longer fits,
    // is left out.
    if (path.empty() || path.find('\n') != std::string::npos || length + path.size() + 1 > kProjectBytes) continue;
    std::memcpy(g_projects[next] + length, path.data(), path.size());
    length += path.size();
    g_projects[next][length++] = '\n';
  }
  g_projectLength[next].store(length, std::memory_order_release);
  g_current.store(next, std::memory_order_release);
}

std::optional<CrashReport> TakeUnreadReport(const std::string& folder) {
  if (folder.empty()) return std::nullopt;
  const std::string path = folder + "/" + kReportName;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    // A report is small; one larger than a megabyte is read that far.
    text.resize(static_cast<std::size_t>(std::min<off_t>(st.st_size, 1 << 20)));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
  }
  const std::string read = folder + "/" + kReadReportName;
  if (std::rename(path.c_str(), read.c_str()) != 0) ::unlink(path.c_str());
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != "Crash report") return std::nullopt;
  CrashReport report;
  report.path = read;
  // A report cut short names the projects it got to.
  bool projects = false;
  while (std::getline(lines, line)) {
    if (line == "End of report") break;
    if (projects) {
      if (!line.empty()) report.projects.push_back(line);
    } else if (line == "Open projects:") {
      projects = true;
    } else if (report.program.empty() && line.rfind("Program: ", 0) == 0) {
      report.program = Trimmed(line, "Program: ");
    } else if (report.version.empty() && line.rfind("Version: ", 0) == 0) {
      report.version = Trimmed(line, "Version: ");
    } else if (report.signal.empty() && line.rfind("Signal: ", 0) == 0) {
      report.signal = Trimmed(line, "Signal: ");
    }
  }
  return report;
}

}  // namespace qv::crashreport
