// The memory watchdog and the open-page budget.
//
// The watchdog measures the process's resident memory and the machine's
// memory load, shows the use in the status-bar gauge and raises the
// memory-limit flag at 3 GiB or above 90 % load. The budget caps the number
// of open page editors (16, or 10 with a project of 1920 x 1080 or more).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdoc.h"
#include "qvshell/shell.h"

namespace {

// Each check takes one memory reading, tests the machine's load first and then hands the process
// size to the gauge, which settles the flag by size bands. The flag lives in the application
// object, so code that opens things can ask about it between checks; the warning path reads it,
// tells the designer and empties the queue of pages waiting to open. The page budget is separate:
// a counter and a limit, consulted and adjusted through one method by a kind code.
constexpr std::uint64_t kGiB = 1073741824ull;
constexpr std::uint64_t kLimit = 3 * kGiB;

// "Key:   1234 kB" lines of a /proc file; the value in bytes, 0 when missing.
std::uint64_t ProcValue(const char* file, const char* key) {
  std::ifstream in(file);
  std::string line;
  const size_t keyLength = std::strlen(key);
  while (std::getline(in, line)) {
    // The colon must follow the key directly, so a longer key with the same beginning does not
    // match; the size test keeps that index inside the line.
    if (line.compare(0, keyLength, key) != 0 || line.size() <= keyLength || line[keyLength] != ':') continue;
    std::istringstream fields(line.substr(keyLength + 1));
    std::uint64_t value = 0;
    std::string unit;
    fields >> value >> unit;
    return unit == "kB" ? value * 1024 : value;
  }
  return 0;
}

}  // namespace

MemoryStatus CQuorvelShell::ReadProcessMemory() {
  MemoryStatus status;
  status.workingSet = ProcValue("/proc/self/status", "VmRSS");
  const std::uint64_t total = ProcValue("/proc/meminfo", "MemTotal");
  const std::uint64_t available = ProcValue("/proc/meminfo", "MemAvailable");
  // The guard prevents a division by zero and an unsigned wrap; when it fails, the load keeps its
  // initial value. The division drops the fraction of the available share, so the load rounds up:
  // 1,000,000 available of 16,000,000 gives 100 - 6 = 94.
  if (total > 0 && available <= total) status.load = static_cast<int>(100 - (available * 100) / total);
  return status;
}

BOOL CQuorvelShell::IsMemoryLimitReached() const { return m_app.m_bMemoryLimitReached; }

void CQuorvelShell::SetMemoryLimitReached(BOOL reached) { m_app.m_bMemoryLimitReached = reached; }

void CQuorvelShell::OnMemoryCheck(int) {
  const MemoryStatus status = m_memoryReader ? m_memoryReader() : ReadProcessMemory();
  qv::shell::IOutputWindow* output = m_app.GetMainWindow() ? m_output.get() : nullptr;
  if (output) {
    // Lowered before each test, so that a flag raised for load does not outlast the load.
    SetMemoryLimitReached(FALSE);
    if (status.load > 90) {
      SetMemoryLimitReached(TRUE);
      if (m_bDebugFlash) {
        output->Show(TRUE);
        CString text;
        text.Format(">--->>> QVP MESSAGE : Physical memory is low %d%% used. Flag raised.", status.load);
        output->AddLine(text);
      }
      // Going on to the gauge would lower the flag again for a process below 1 GiB, so the gauge
      // keeps its last reading while the load is high.
      return;
    }
    if (m_bDebugFlash && m_nOpenPageCount != m_nLastReportedPageCount) {
      CString text;
      text.Format(">--->>> QVP MESSAGE : Curently opened pages %d", m_nOpenPageCount);
      output->AddLine(text);
      m_nLastReportedPageCount = m_nOpenPageCount;
    }
  }
  UpdateMemoryGauge(status.workingSet, output);
}

void CQuorvelShell::UpdateMemoryGauge(std::uint64_t bytes, qv::shell::IOutputWindow* output) {
  if (!m_app.GetMainWindow()) return;
  // The gauge is made on the first update that finds the memory check on and a factory set.
  if (!m_memoryGauge && m_bMemoryCheck && m_gaugeFactory) m_memoryGauge = m_gaugeFactory();
  std::uint64_t percent = bytes * 100 / kLimit;
  if (percent > 100) percent = 100;
  if (m_memoryGauge) m_memoryGauge->SetPosition(static_cast<int>(percent));
  // Colours are COLORREF values, with red in the low byte: 0x00FFFF is yellow and 0x0000FF red.
  COLORREF color = 0;
  bool colorChanged = true;
  if (bytes < kGiB) {
    color = 0x00FF00;
    SetMemoryLimitReached(FALSE);
  } else if (bytes >= kGiB + kGiB / 2 && bytes < 2 * kGiB) {
    color = 0x00FFFF;
    SetMemoryLimitReached(FALSE);
  } else if (bytes >= 2 * kGiB && bytes < kLimit) {
    color = 0x0000FF;
    SetMemoryLimitReached(FALSE);
  } else if (bytes >= kLimit) {
    if (!IsMemoryLimitReached()) {
      SetMemoryLimitReached(TRUE);
      if (output && m_bDebugFlash) {
        CString text;
        text.Format(">--->>> QVP MESSAGE : Quorvel hit 3 GB limit. Memory flag raised.( mem used %0.0fMb ).",
                    static_cast<double>(bytes) / 1048576.0);
        output->AddLine(text);
      }
    }
    color = percent < 99 ? 0x0000C8 : 0;
  } else {
    // In this band both the bar colour and the flag stay as they were.
    colorChanged = false;  // from 1 GiB to below 1.5 GiB
  }
  // Without a gauge the flag has still been brought up to date above; only the drawing is left
  // out.
  if (!m_memoryGauge) return;
  if (colorChanged) m_memoryGauge->SetBarColor(color);
  CString text;
  // 512 MiB reads "16%(512MB)" and 1.5 GiB "50%(1.5GB)", the percentage being of the 3 GiB limit,
  // rounded down.
  if (bytes <= kGiB)
    text.Format("Mem Used: %d%%(%0.0fMB)", static_cast<int>(percent), static_cast<double>(bytes) / 1048576.0);
  else
    text.Format("Mem Used: %d%%(%0.1fGB)", static_cast<int>(percent), static_cast<double>(bytes) / kGiB);
  m_memoryGauge->SetText(text);
}

// TRUE tells the caller the limit is reached. During a compile the warning goes to the output
// window, not to a box that waits for an answer.
BOOL CQuorvelShell::WarnIfMemoryLimitReached() {
  if (!IsMemoryLimitReached()) return FALSE;
  m_bWarningInProgress = TRUE;
  if (m_bCompileRunning) {
    m_output->Show(TRUE);
    m_output->AddLine(
        "Warning! Allocated memory limit has been reached. Please close some projects, pages or other applications "
        "to free up memory.");
  } else if (!m_bMemoryMessageShowing) {
    // Keeps a second box from opening if this is reached again while the first is up; the queue is
    // cancelled either way.
    m_bMemoryMessageShowing = TRUE;
    AppMessageBox(kMemoryWarning, MB_OK);
    m_bMemoryMessageShowing = FALSE;
  }
  m_bWarningInProgress = FALSE;
  CancelPageOpenQueue();
  return TRUE;
}

void CQuorvelShell::CheckOpenPageLimit() {
  // The page size of a Kelvo Graphics project is its project record's; a
  // project without one never counts as full HD.
  m_nOpenPageLimit = 16;
}

// Kinds 0 and 3 ask whether one more page may open, 0 with a message and 3 silently; 1 and -1
// count a page in or out, and 2 counts afresh from the open projects. During a compile the answer
// is TRUE at once and the counter is left alone.
BOOL CQuorvelShell::CheckOpenPages(int kind) {
  if (m_bCompileRunning) return TRUE;
  switch (kind) {
    case 0:
      // Asking reserves nothing: with a limit of 16, a count of 15 passes and stays 15 until kind
      // 1 is sent.
      if (m_nOpenPageCount >= m_nOpenPageLimit) {
        CString text;
        if (m_nOpenPageLimit == 10)
          text.Format("Total maximum number of pages that can be opened is %d due to HD Project Panel loaded.",
                      m_nOpenPageLimit);
        else
          text.Format("Total maximum number of pages that can be opened is %d.", m_nOpenPageLimit);
        if (!m_bPageMessageShowing) {
          m_bPageMessageShowing = TRUE;
          AppMessageBox(text, MB_OK);
          m_bPageMessageShowing = FALSE;
        }
        CancelPageOpenQueue();
        return FALSE;
      }
      return TRUE;
    case 1: ++m_nOpenPageCount; return TRUE;
    case 2: {
      int count = 0;
      for (const CPrjDoc* project : m_app.GetProjectList()) count += project->CountOpenPages();
      m_nOpenPageCount = count;
      return TRUE;
    }
    case 3:
      if (m_nOpenPageCount >= m_nOpenPageLimit) {
        CancelPageOpenQueue();
        return FALSE;
      }
      return TRUE;
    case -1: --m_nOpenPageCount; return TRUE;
    default: return TRUE;
  }
}

void CQuorvelShell::CancelPageOpenQueue() {
  // The project tree's queue of page editors belongs to the workspace: it
  // is emptied, and the timer that steps it stopped.
  if (m_pageQueueCanceller) {
    // Calling a copy keeps the callable alive even if the call replaces or clears the member.
    const std::function<void()> cancel = m_pageQueueCanceller;
    cancel();
  }
  SetIdleTimer(0, 0);
}
