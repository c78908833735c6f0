// The crash report of a program: when the process dies of a fatal signal
// (a bad memory access, an illegal instruction, an arithmetic fault, an
// abort, or such a signal sent to it), a handler writes a report into the
// user's state folder of the program, and the next start of the program
// reads it to offer what it can bring back.
//
// The report is a text file, "crash.txt" in the state folder, of these
// lines (each ended by a line feed):
//
//   Crash report
//   Program: <program>
//   Version: <version>
//   Process: <process id>
//   Signal: <number> (<name>)
//   Backtrace:
//   <one line per frame, as the system's backtrace_symbols_fd writes them>
//   Open projects:
//   <one path per line>
//   End of report
//
// The rules of the handler, which runs on the thread that crashed with the
// process in an unknown state: it allocates nothing, takes no lock and
// calls only what a signal handler may call (open, write, close, the
// system's backtrace and backtrace_symbols_fd, sigaction, raise); all it
// writes is prepared ahead (the report's path and head when the reporter
// is installed, the open projects' paths each time they change, in one of
// two buffers swapped atomically), and it never reaches the window toolkit.
// It writes the report once, then hands the signal on to the handler
// there was before it (a sanitizer's, which then reports as it always
// does, or the system's default, which ends the process): a fault is
// left to happen again as the handler returns, a signal that was sent or
// raised is raised again.
//
// One reporter is installed per process at a time; installing and
// uninstalling run on the program's main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv::crashreport {

// The file a crash writes in the state folder, and the name it takes once
// the next start has read it.
inline constexpr const char* kReportName = "crash.txt";
inline constexpr const char* kReadReportName = "crash-read.txt";

// The fatal signals the reporter handles.
std::vector<int> HandledSignals();

class CCrashReporter {
 public:
  CCrashReporter(std::string program, std::string version, std::string folder);
  ~CCrashReporter();
  CCrashReporter(const CCrashReporter&) = delete;
  CCrashReporter& operator=(const CCrashReporter&) = delete;

  // Makes the state folder (the program's folder in the user's state
  // folder: kept the user's own and closed to others) and installs the
  // handlers. False, with the reason, when the folder cannot be made or
  // another reporter is installed already.
  bool Install(std::string& error);
  bool IsInstalled() const { return m_installed; }
  // The paths of the projects open now (what a report names).
  void SetOpenProjects(const std::vector<std::string>& paths);
  const std::string& ReportPath() const { return m_reportPath; }

 private:
  std::string m_program, m_version, m_folder, m_reportPath;
  bool m_installed = false;
};

// What a report says of the crash.
struct CrashReport {
  std::string program, version, signal;
  std::vector<std::string> projects;
  // Where it lies now (renamed once read).
  std::string path;
};

// The report of the folder's last crash that no start has read yet: read
// and renamed to kReadReportName, so that it is offered once. None when
// there is none, or when it does not read as a report (it is renamed all
// the same).
std::optional<CrashReport> TakeUnreadReport(const std::string& folder);

}  // namespace qv::crashreport
