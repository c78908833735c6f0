// The compile log, the counters and the outcome of a compile, and the
// display-list size check.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "qvdocument/toolsession.h"
#include "qvdocument/prerendermemory.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/projectpanel.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvconvert/projectconversion.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"

namespace qv::compile {

namespace {
// Turns the named messages of a running compile into log lines, counters and a final outcome, then
// reports what was built and how large it is. Send picks a handler by message name, and the
// handlers write through AddCompileOutputLine, which feeds the log and, in config tool mode, the
// tool session. m_outcome becomes 1 for success, 2 for failure or 3 for cancel. OnCompileSuccess
// works out path and size, leaves the size in m_compiledSize, which CheckDisplayListSize compares
// with the panel's limit, and ends with the hash file. The spinner's state is split between m_log
// and the compiler's tick and frame counters.
constexpr const char kSpinner[] = "|/-\\";
}

// A name that is null or matches no branch is ignored. wParam is handed to the three report
// handlers, but only the warning handler reads it.
void CProjectCompiler::Send(const char* name, WPARAM wParam, const char* text) {
  if (!name) return;
  if (std::strcmp(name, qv::kCompileMessage) == 0)
    ReportCompileMessage(wParam, text);
  else if (std::strcmp(name, qv::kCompileWarning) == 0)
    ReportCompileWarning(wParam, text);
  else if (std::strcmp(name, qv::kCompileError) == 0)
    ReportCompileError(wParam, text);
  else if (std::strcmp(name, qv::kCompileSuccess) == 0)
    OnCompileSuccess();
  else if (std::strcmp(name, qv::kCompileFail) == 0)
    OnCompileFail();
  else if (std::strcmp(name, qv::kCompileCancel) == 0)
    OnCompileCancel();
  // "CompileClose" changes nothing.
}

// Message and group numbers start again at 1, and the last context is emptied with them, so no
// group of an earlier compile runs on into the new list.
void CProjectCompiler::ClearCompilerMessages() {
  m_doc.ToolSession().ClearCompilerMessages();
  m_nextMessageIndex = 1;
  m_contextGroup = 1;
  m_lastContext.Empty();
}

void CProjectCompiler::AddCompileOutputLine(const CString& text, int kind, const CString& context, BOOL newLine) {
  if (m_host->IsConfigToolMode()) {
    // The session and the notice below get the same low 16 bits of the index, so both name the
    // same message; after 65535 the numbers go on at 0. The index moves on only once both have
    // used it.
    m_doc.ToolSession().AddCompilerMessage(m_nextMessageIndex & 0xFFFF,
                                           qv::document::CToolSession::CompilerMessage{context, text, kind});
    m_host->NotifyConfigTool(m_doc, m_nextMessageIndex & 0xFFFF, context.IsEmpty() ? 0 : m_contextGroup);
    ++m_nextMessageIndex;
    if (context.IsEmpty()) {
      m_lastContext.Empty();
    } else if (context != m_lastContext) {
      m_lastContext = context;
      ++m_contextGroup;
    }
  }
  // With newLine FALSE the log joins the text to its last line, while the tool session above still
  // gets it as a message of its own.
  if (m_log) m_log->AddLine(text, newLine);
}

// Text that starts with '[' or '-' opens a new line, a lone "." is a progress tick, and other text
// runs on behind the current line. Null text is treated as empty and takes the last path.
void CProjectCompiler::ReportCompileMessage(WPARAM, const char* text) {
  if (!m_log) return;
  const CString t(text ? text : "");
  if (!t.IsEmpty() && (t[0] == '[' || t[0] == '-')) {
    // Two blanks overwrite the two-character spinner frame. This must come before the spinner is
    // switched off, because AddLine cuts the old frame only while the spinner is shown.
    if (m_log->IsSpinnerShown()) AddCompileOutputLine("  ", 0, CString(), FALSE);
    m_log->SetSpinnerShown(FALSE);
    m_spinnerTicks = 0;
    // The empty new line finishes the line before it, which lets the log echo that line; the text
    // then joins the empty line.
    AddCompileOutputLine(CString(), 0, CString(), TRUE);
    AddCompileOutputLine(t, 0, CString(), FALSE);
  } else if (t == ".") {
    // One frame is drawn for every four ticks: ticks 0, 4 and 8 draw, the ones between only count.
    // The count restarts at a line that begins with '[' or '-'.
    const int tick = m_spinnerTicks++;
    if (tick % 4 == 0) {
      // Keeps the index within the four spinner characters, and begins again at '|' whenever the
      // spinner was off, for instance after a warning started a new line.
      if (m_spinnerIndex >= 4 || !m_log->IsSpinnerShown()) m_spinnerIndex = 0;
      // Must be set before AddLine, which recognises " |" as a replaceable frame only while the
      // spinner is shown. Otherwise the frames would pile up on the line.
      m_log->SetSpinnerShown(TRUE);
      CString frame;
      frame.Format(" %c", kSpinner[m_spinnerIndex]);
      // Index -1 tells the tool of progress without a recorded message. The frame goes straight to
      // the log for the same reason: it takes no message number.
      if (m_host->IsConfigToolMode()) m_host->NotifyConfigTool(m_doc, -1, 0);
      m_log->AddLine(frame, FALSE);
      ++m_spinnerIndex;
    }
  } else {
    if (m_log->IsSpinnerShown()) AddCompileOutputLine("  ", 0, CString(), FALSE);
    m_log->SetSpinnerShown(FALSE);
    AddCompileOutputLine(t, 0, CString(), FALSE);
  }
}

// Without a log a warning is neither written nor counted. In quiet mode it is written and counted,
// but a hidden log window stays hidden.
void CProjectCompiler::ReportCompileWarning(WPARAM code, const char* text) {
  if (!m_log) return;
  if (!m_log->IsVisible() && !IsQuietMode()) m_log->Show(TRUE);
  const CString t(text ? text : "");
  // Text that already carries its own mark is kept as it is, so the mark does not appear twice.
  const CString line = t.Find("[ WARNING ]:") >= 0 ? t : CString("    [ warning ]: ") + t;
  // The pending context belongs to this one message. It is emptied right after use, or the next
  // warning or error would be filed under the same page.
  AddCompileOutputLine(line, 1, m_pendingContext, TRUE);
  m_pendingContext.Empty();
  ++m_warnings;
  // Code 15 is counted in both totals, so the summary's warning count includes it.
  if (code == 15) ++m_internationalWarnings;
}

void CProjectCompiler::ReportCompileError(WPARAM, const char* text) {
  if (!m_log) return;
  if (!m_log->IsVisible() && !IsQuietMode()) m_log->Show(TRUE);
  const CString t(text ? text : "");
  const CString line = t.Find("[ ERROR ]:") >= 0 ? t : CString("    [ error ]: ") + t;
  AddCompileOutputLine(line, 2, m_pendingContext, TRUE);
  m_pendingContext.Empty();
  ++m_errors;
  // The conversion gets the running total, not a step of one.
  if (m_project) m_project->SetErrorCount(m_errors);
}

// The outcome is 3 in every case, but m_canceled is set only while a conversion exists.
void CProjectCompiler::OnCompileCancel() {
  if (m_project) m_canceled = 1;
  if (m_log) AddCompileOutputLine("---------- Canceled ----------", 0, CString(), TRUE);
  m_outcome = 3;
}

void CProjectCompiler::OnCompileFail() {
  // The conversions are ended and released by the page loop and the
  // compile command once the call that reported the failure has returned
  // (the conversion library may still be inside them); a compile fails
  // once.
  if (m_outcome == 2) return;
  LogCompileFailed();
}

void CProjectCompiler::LogCompileFailed() {
  // Set before the log is looked at, so the failure is recorded without a log too. It also makes a
  // second OnCompileFail return early and keeps the closing lines from appearing twice.
  m_outcome = 2;
  if (!m_log) return;
  if (m_log->IsSpinnerShown()) AddCompileOutputLine("  ", 0, CString(), TRUE);
  m_log->SetSpinnerShown(FALSE);
  AddCompileOutputLine("---------- Failed ----------", 0, CString(), TRUE);
  AddCompileOutputLine(CString(), 0, CString(), TRUE);
  CString summary;
  summary.Format("%d warning(s), %d error(s)", m_warnings, m_errors);
  AddCompileOutputLine(summary, 0, CString(), TRUE);
}

void CProjectCompiler::LogCompileSuccessful() {
  if (!m_log) return;
  if (m_log->IsSpinnerShown()) AddCompileOutputLine("  ", 0, CString(), TRUE);
  m_log->SetSpinnerShown(FALSE);
  AddCompileOutputLine(CString(), 0, CString(), TRUE);
  AddCompileOutputLine("---------- Successful ----------", 0, CString(), TRUE);
}

// Puts a comma before each digit that has a multiple of three digits from itself to the end. For
// 1234567 the length is 7, so commas go in at i = 1 and i = 4, giving "1,234,567". The sign is set
// aside first, so -1234 gives "-1,234", and i > 0 keeps "123" free of a leading comma.
CString CProjectCompiler::GroupDigits(long value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%ld", value);
  const char* d = digits[0] == '-' ? digits + 1 : digits;
  const size_t n = std::strlen(d);
  std::string out(digits[0] == '-' ? "-" : "");
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += d[i];
  }
  return CString(out);
}

// Gives the part that follows "<title>." in the package path, with its slash: "xexe/" leads to
// "Demo.xexe/". Letter case is ignored, and a kind that matches no name gets "sim/" or "xexe/".
CString CProjectCompiler::GetRuntimeOutputSubfolder() const {
  const CString& kind = m_doc.GetPrjData()->m_strTargetMode;
  if (m_doc.GetPrjData()->m_bSimulationMode) {
    if (kind.CompareNoCase("Executable - HPC") == 0) return "hsim/";
    if (kind.CompareNoCase("Executable - PPC") == 0) return "psim/";
    if (kind.CompareNoCase("Browser") == 0) return "";
    return "sim/";
  }
  if (kind.CompareNoCase("Browser") == 0) return "xweb/";
  if (kind.CompareNoCase("Executable - HPC") == 0) return "hexe/";
  if (kind.CompareNoCase("Executable - PPC") == 0) return "pexe/";
  return "xexe/";
}

CString CProjectCompiler::CompiledOutputPath(CString* hashBase) {
  // The output rules are the project's panel's.
  CProjectPanelScope panel(&m_doc);
  const int panelCode = pnlGetPanelCode();
  const int compilerType = pnlGetCompilerType();
  const int typeNumber = pnlGetPanelType("");
  const CString panelType = m_doc.GetPanelType();
  const CString projectPath = m_doc.GetProjectFilePath();
  const CString folder = ProjectFolder();
  const CString title = ProjectTitle();
  CString hash;
  CString shown;
  // OnCompileSuccess repeats this test and must stay in step with it: for this group it passes no
  // hashBase and uses the returned path itself as the hash base.
  const BOOL firstGroup = panelCode == 1 || panelCode == 3 || panelCode == 5 || compilerType == 10 ||
                          compilerType == 12 || compilerType == 13 || pnlIsReducedModel(panelType);
  // Extensions are spelt as the output-path rules spell them: the file
  // system here tells letter cases apart.
  if (firstGroup) {
    CPathName output(projectPath);
    if (compilerType == 13 || typeNumber == 6 || typeNumber == 7 || typeNumber == 14)
      BuildCompileOutputPath(output);
    else
      output.SetExtension("hex");
    // May replace the extension chosen just above. With panel code 3 and compiler type 5,
    // "Demo.hex" becomes "Demo.qvz"; panel code 1 with a type other than 7 keeps its "hex".
    if (!((panelCode == 1 || compilerType == 12) && typeNumber != 7) &&
        !(panelCode == 5 || compilerType == 10 || compilerType == 12 || compilerType == 13 || compilerType == 15))
      output.SetExtension("qvz");
    shown = output.GetPath();
    hash = shown;
  } else {
    char rack[100] = {0};
    // A failed call leaves an empty name, so none of the rack comparisons below can match by
    // leftover text.
    if (pnlGetRackNameForPanel(rack, sizeof rack) != 0) rack[0] = 0;
    const CString rackName(rack);
    // The runtime's family (compiler type 9) writes a package folder on
    // every panel of it: the output is named there, not as a ".qvz" beside
    // the project, which only panel type 8 packs.
    if ((panelCode == 4 && pnlIsPcRuntime(panelType)) || compilerType == 9) {
      CString sub;
      // Panel type 8 always compiles as "Executable - PC" without
      // simulation, whatever the project's output kind says.
      const CString kind = typeNumber == 8 ? CString("Executable - PC") : m_doc.GetPrjData()->m_strTargetMode;
      const BOOL sim = typeNumber == 8 ? FALSE : m_doc.GetPrjData()->m_bSimulationMode;
      if (kind == "Executable - PC")
        sub = sim ? "sim/" : "xexe/";
      else if (kind == "Executable - HPC")
        sub = sim ? "hsim/" : "hexe/";
      else if (kind == "Executable - PPC")
        sub = sim ? "psim/" : "pexe/";
      else if (kind == "Browser")
        sub = sim ? "" : "xweb/";
      // The package folder's display list (panel type 8 also packs the
      // folder into the project's ".qvz" beside it).
      shown = folder + "/" + title + "." + sub + title + ".qvx";
      hash = folder + "/" + title + "." + sub;
      // Without its slash the base gives "Demo.xexe.hash" beside the package folder; with it the
      // file would be a bare ".hash" inside.
      if (!hash.IsEmpty() && hash[hash.GetLength() - 1] == '/') hash = hash.Left(hash.GetLength() - 1);
      if (kind == "Executable - PC" && !CPathName(shown).Exists())
        shown = folder + "/" + title + "." + sub + "LaunchVelkor.exe";
    } else if (compilerType == 14 || compilerType == 16) {
      CPathName output(projectPath);
      BuildCompileOutputPath(output);
      shown = output.GetPath();
      hash = compilerType == 16 ? folder + "/" + title + ".Pelix" : output.GetDirectory();
    } else if (panelCode == 14 && rackName == "PELIXUI_VELKOR") {
      // The hash base stays empty here and in the next branch, and WriteHashFile writes nothing
      // for an empty base.
      shown = folder + "/" + title + ".pkxprj/" + title + ".pkxp";
    } else if (panelCode == 14 && rackName == "PELIXUI_VELKOR-WEB") {
      shown = folder + "/" + title + ".pkxprj/PelixVelkor.html";
    } else {
      CPathName output(projectPath);
      output.SetExtension("qvz");
      shown = output.GetPath();
      hash = shown;
    }
  }
  if (hashBase) *hashBase = hash;
  return shown;
}

void CProjectCompiler::OnCompileSuccess() {
  m_outcome = 1;
  const int panelCode = pnlGetPanelCode();
  const int compilerType = pnlGetCompilerType();
  const int typeNumber = pnlGetPanelType("");
  const CString panelType = m_doc.GetPanelType();
  const CString projectPath = m_doc.GetProjectFilePath();
  const CString folder = ProjectFolder();
  const CString title = ProjectTitle();
  long size = 0;
  BOOL failed = FALSE;
  CString hashBase;
  // Panels that pre-render their objects' looks: the image buffers they
  // need take the place of the size (mode 3) or add to it.
  auto preRender = [this](long s) {
    const int mode = pnlIsNeedPreRender("");
    if (mode == 0) return s;
    const long buffers = static_cast<long>(qv::document::EstimatePreRenderMemory(m_doc));
    return mode == 3 ? buffers : s + buffers;
  };

  const BOOL firstGroup = panelCode == 1 || panelCode == 3 || panelCode == 5 || compilerType == 10 ||
                          compilerType == 12 || compilerType == 13 || pnlIsReducedModel(panelType);
  if (firstGroup) {
    CPathName output(CompiledOutputPath(nullptr));
    if ((panelCode == 1 || compilerType == 12) && typeNumber != 7) {
      size = pnlGetDisplayListSize(output.GetPath());
      // -12 is an answer, not a size, so it is turned into 0 before it can reach the log. On a
      // sound-only panel it fails the compile; elsewhere it adds one warning.
      if (size == -12) {
        size = 0;
        if (pnlIsSoundOnlyPanel()) {
          ++m_errors;
          failed = TRUE;
        } else {
          ++m_warnings;
        }
      }
    } else {
      size = m_project ? m_project->GetTotalUncompressFileSize() : 0;
      const int max = pnlGetMaxDisplayListSize();
      // A maximum of 0 means there is no limit to compare with; CheckDisplayListSize treats it the
      // same way.
      if (max != 0 && size > max) {
        char message[300] = {0};
        if (pnlGetMemoryMsg(message, sizeof message) && message[0]) {
          // The message is the device database's: only its one "%s" is
          // filled in.
          std::string text(message);
          const size_t at = text.find("%s");
          if (at != std::string::npos) text.replace(at, 2, GroupDigits(size).str());
          SendMessage(qv::kCompileWarning, 0, text.c_str());
        } else {
          // No text is sent in this case, so the warning is counted here by hand.
          ++m_warnings;
        }
      }
    }
    if (m_log) {
      if (failed) {
        AddCompileOutputLine("---------- Failed ----------", 0, CString(), TRUE);
        m_outcome = 2;
      } else {
        LogCompileSuccessful();
      }
      AddCompileOutputLine(CString("    [ output ]: ") + output.GetPath(), 0, CString(), TRUE);
      size = preRender(size);
      m_compiledSize = size;
    }
    hashBase = output.GetPath();
  } else if (m_log) {
    const CString shown = CompiledOutputPath(&hashBase);
    // The app's conversion writes its package only when the project gives
    // it something to hold: the log names only what was written.
    const bool unwritten = compilerType == 16 && !CPathName(shown).Exists();
    if (unwritten) {
      CString text;
      text.Format("No package was written: nothing of the project goes into %s.", shown.GetString());
      SendMessage(qv::kCompileWarning, 0, text);
    }
    LogCompileSuccessful();
    char rack[100] = {0};
    if (pnlGetRackNameForPanel(rack, sizeof rack) != 0) rack[0] = 0;
    const CString rackName(rack);
    // A size other than 0 adds a display list line further down and takes the place of
    // m_compiledSize there.
    if ((compilerType == 14 || compilerType == 16) && m_project) m_displayListSize = m_project->GetXMLFileSize();
    if (!unwritten) AddCompileOutputLine(CString("    [ output ]: ") + shown, 0, CString(), TRUE);
    const CString archive = folder + "/" + title + "_Project.zip";
    if ((rackName == "PELIXUI_VELKOR-WEB" || rackName == "NORVANE_APP") && CPathName(archive).Exists())
      AddCompileOutputLine(CString("    [ output ]: ") + archive, 0, CString(), TRUE);
    size = preRender(m_project ? m_project->GetTotalUncompressFileSize() : 0);
    m_compiledSize = size;
  }
  if (m_log) {
    const CString grouped = GroupDigits(size);
    if (grouped != "0") AddCompileOutputLine(CString("    [ size ]: ") + grouped + " bytes", 0, CString(), TRUE);
    // The project memory estimate counts the controls of Flash-container
    // pages only; every project that compiles here has none, so its total
    // is 0.
    const unsigned long estimatedMemory = 0;
    CString projectSize;
    projectSize.Format("    [ project size ]: %lu Kb", estimatedMemory / 1024);
    AddCompileOutputLine(projectSize, 0, CString(), TRUE);
    if (m_displayListSize != 0) {
      AddCompileOutputLine(CString("    [ Display list size ]: ") + GroupDigits(m_displayListSize) + " bytes", 0,
                           CString(), TRUE);
      m_compiledSize = m_displayListSize;
    }
    // Goes to the log alone, so the tool session gets no empty message for this spacing.
    m_log->AddLine(CString(), TRUE);
    CString summary;
    summary.Format("%d warning(s), %d error(s)", m_warnings, m_errors);
    AddCompileOutputLine(summary, 0, CString(), TRUE);
  }
  WriteHashFile(hashBase);
}

// The file holds the UTC time of writing, not a digest of the output. Any setting that begins with
// T or t turns it on, and a file that cannot be opened is passed over without changing the
// outcome.
void CProjectCompiler::WriteHashFile(const CString& base) {
  if (base.IsEmpty()) return;
  const CString setting =
      qv::GetProfileText(m_doc.GetProgram().GetIniFilePath(), "Properties", "GenerateHashFile", "True");
  if (setting.IsEmpty() || (setting[0] != 'T' && setting[0] != 't')) return;
  char stamp[100] = {0};
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
  std::FILE* f = std::fopen(NativePath(base + ".hash").c_str(), "w");
  if (!f) return;
  std::fputs(stamp, f);
  std::fclose(f);
}

// ---------------------------------------------------------------------------
// Display-list size check

BOOL CProjectCompiler::CheckDisplayListSize(const CString& outputPath) {
  // TRUE means the project fits or there is no limit. FALSE means it is too large or could not be
  // measured.
  const int max = pnlGetMaxDisplayListSize();
  if (max == 0) return TRUE;
  const int panelCode = pnlGetPanelCode();
  const int compilerType = pnlGetCompilerType();
  BOOL tooLarge = FALSE;
  if ((panelCode == 1 || compilerType == 12) && pnlGetPanelType("") != 7) {
    const int measured = pnlGetDisplayListSize(outputPath);
    if (measured == -12) {
      if (!pnlIsSoundOnlyPanel())
        SendMessage(qv::kCompileWarning, 0,
                    "The maximum display list size for this panel cannot be found in the Device Database. Unable "
                    "to check whether the file size is too large.");
      return FALSE;
    }
    m_doc.SetProjectModified(FALSE, TRUE);
    // The unsigned comparison makes a negative answer other than -12 a huge number, so it counts
    // as too large. Quiet mode switches off this test, but not the one on m_compiledSize below.
    if (static_cast<unsigned>(measured) > static_cast<unsigned>(max) && !IsQuietMode()) tooLarge = TRUE;
  } else if (panelCode == 3) {
    const long total = m_project ? m_project->GetTotalUncompressFileSize() : m_compiledSize;
    if (static_cast<unsigned long>(total) > static_cast<unsigned long>(max) && !IsQuietMode()) tooLarge = TRUE;
  }
  if (!tooLarge && static_cast<unsigned long>(m_compiledSize) <= static_cast<unsigned long>(max)) return TRUE;
  if (compilerType == 14) {
    CString text;
    text.Format("The project size limit of %d bytes was exceeded. Please reduce the number of objects on the page.",
                max);
    SendMessage(qv::kCompileWarning, 0, text);
  } else {
    // The three warnings are one message read in order; the second breaks off where the third,
    // with the size, goes on.
    SendMessage(qv::kCompileWarning, 0,
                "This project is too large for the memory that is shipped with this touchpanel.");
    SendMessage(qv::kCompileWarning, 0,
                " If you have installed extra memory, your project may fit. Please compare the compiled ");
    CString text;
    text.Format("size of the project (%ld) with the total memory in your touchpanel.", m_compiledSize);
    SendMessage(qv::kCompileWarning, 0, text);
  }
  return FALSE;
}

}  // namespace qv::compile
