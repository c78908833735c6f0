/*
 * Sets up the object's three XML documents and decides where each log message ends up. While the
 * host compiles, only clearing messages and conversion warnings reach the output log. Otherwise
 * tagged debug lines of an active project are appended to a file beside it, and the rest is shown
 * when debugging is on or the text is marked as important. Without a host, messages are dropped.
 */
#include <algorithm>
#include <cstdio>

#include <tinyxml.h>

#include "qvcore/paths.h"
#include "qvkelvo/flashobj.h"

CFlashObj::CFlashObj(IKelvoHost* host)
    : m_pHost(host),
      m_xmlFile(std::make_unique<TiXmlDocument>()),
      m_schema(std::make_unique<TiXmlDocument>()),
      m_propertyDef(std::make_unique<TiXmlDocument>()) {}

// Defined in this source because destroying a unique_ptr needs the complete TiXmlDocument type,
// which tinyxml.h supplies here.
CFlashObj::~CFlashObj() = default;

namespace {

// The folder of the project's file: the part before its last separator
// (the bare file name when there is none).
CString ProjectFolderFile(const CString& projectPath, const char* fileName) {
  // Either kind of slash may come last, so the larger position wins; -1 means there is none.
  const int slash = std::max(projectPath.ReverseFind('\\'), projectPath.ReverseFind('/'));
  const CString folder = slash >= 0 ? projectPath.Left(slash) : CString();
  if (folder.IsEmpty()) return fileName;
  return folder + "/" + fileName;
}

// Opens and closes the file for each line, so earlier lines are already written out if the program
// stops. A file that cannot be opened loses the line silently.
void AppendLine(const CString& path, const CString& line) {
  FILE* file = std::fopen(qv::NativePath(path).c_str(), "a");
  if (!file) return;
  std::fputs(line.GetString(), file);
  std::fputc('\n', file);
  std::fflush(file);
  std::fclose(file);
}

}  // namespace

void CFlashObj::LogMessage(CString text, int clearFirst) {
  if (!m_pHost) return;
  // This branch always returns, so neither the debug files nor the importance test below applies
  // during a compile.
  if (m_pHost->IsCompiling()) {
    if (clearFirst) {
      m_pHost->ClearOutputLog();
      m_pHost->AddOutputLine(text);
    } else if (text.Find("ConvertWarning!") >= 0) {
      m_pHost->ShowOutputLog(m_bLogShown);
      text.Trim();
      text.Replace("ConvertWarning!", "Warning!");
      m_pHost->AddOutputLine(text);
    }
    return;
  }
  const bool debugging = m_pHost->IsFlashDebugging();
  if (debugging && m_pHost->HasActiveProject()) {
    // The tag must stand at the very start. Both tags are five characters long, which is why
    // Mid(5) removes either: "#Dbg:ready" is written as "ready".
    const char* file = text.Find("#Mem:") == 0   ? "pelix_Memory.log"
                       : text.Find("#Dbg:") == 0 ? "pelixdbg.log"
                                                 : nullptr;
    if (file) {
      AppendLine(ProjectFolderFile(m_pHost->ActiveProjectPath(), file), text.Mid(5));
      return;
    }
  }
  bool important = text.Find("ERROR!") >= 0 || text.Find("WARNING!") >= 0;
  // A leading tilde forces the message through and is cut off before it is shown.
  if (text.Find('~') == 0) {
    important = true;
    text = text.Mid(1);
  }
  if (!debugging && !important) return;
  m_bLogShown = 1;
  if (clearFirst) m_pHost->ClearOutputLog();
  m_pHost->ShowOutputLog(1);
  text.Trim();
  if (!text.IsEmpty()) m_pHost->AddOutputLine(text);
}
