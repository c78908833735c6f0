// Help, documentation and web links. Files and pages open in the desktop's
// viewer (IUrlOpener, xdg-open by default). The program's help is its own
// HTML pages in the data folder ("help/"): a topic opens the page that
// "help/topics.txt" names for its context id, or the contents.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "qvcore/paths.h"
#include "qvcore/stringtable.h"
#include "qvdocument/prjdoc.h"
#include "qvapp/app.h"
#include "qvsettings/registry.h"
#include "qvshell/installpaths.h"
#include "qvshell/shell.h"

namespace {

const bool g_strings = [] {
  qv::RegisterStrings({
      {103, "NORVDB.HLP"},
      {51514, "https://www.norvane.example/"},
      {51566, "https://www.norvane.example/quorvel/whatsnew"},
      {51567, "https://www.norvane.example/designcenter"},
  });
  return true;
}();

bool IsFile(const CString& path) {
  std::error_code ec;
  return !path.IsEmpty() && std::filesystem::is_regular_file(qv::NativePath(path), ec);
}

// The page of the help folder that answers a context id ("index.html"
// for an id the topic list does not name).
CString HelpPageOf(const CString& folder, int id) {
  std::ifstream in(qv::NativePath(qv::JoinPath(folder, "topics.txt")));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int topic = 0;
    std::string page;
    if (fields >> topic >> page && topic == id && page.find("..") == std::string::npos &&
        page.find('/') == std::string::npos)
      return CString(page.c_str());
  }
  return "index.html";
}

}  // namespace

int CQuorvelShell::MapHelpId(int id, BOOL flash, BOOL noOffset) {
  if (!noOffset && flash) id += 9000;
  switch (id) {
    case 13187: return 4187;
    case 11003: return 2003;
    case 15110: return 6110;
    default: return id;
  }
}

void CQuorvelShell::OpenHelpTopic(int id, BOOL flash, BOOL noOffset) {
  const CPrjDoc* active = m_app.GetActiveDocument();
  if (active && active->IsKelvoGraphicsProject()) flash = TRUE;
  m_bHelpGuard = TRUE;
  const CString folder = qv::JoinPath(qv::shell::GetDataFolder(), "help");
  m_nLastHelpId = MapHelpId(id, flash, noOffset);
  const CString page = HelpPageOf(folder, m_nLastHelpId);
  const CString file = qv::JoinPath(folder, page.Left(page.Find('#') < 0 ? page.GetLength() : page.Find('#')));
  if (!IsFile(file)) return;
  const CString absolute = qv::AbsolutePath(file).value_or(file);
  const int hash = page.Find('#');
  m_urlOpener->Open("file://" + absolute + (hash < 0 ? CString() : page.Mid(hash)));
}

void CQuorvelShell::OnHelpContents() {
  if (m_bHelpGuard) {
    m_bHelpGuard = FALSE;
    return;
  }
  m_bHelpGuard = TRUE;
  if (m_nPromptContext == 56) {
    OpenHelpTopic(56, FALSE, TRUE);
    return;
  }
  int id = m_nPromptContext;
  const CPrjDoc* active = m_app.GetActiveDocument();
  const BOOL flash = active && active->IsKelvoGraphicsProject();
  // The active page canvas gives the topic of what it has selected; a
  // negative one means it has told the designer why there is none.
  if (m_selectionHelpId)
    if (const std::optional<int> selected = m_selectionHelpId(); selected && *selected != 0) {
      if (*selected < 0) return;
      id = *selected;
    }
  if (id == 0) id = flash ? 80 : 1000;
  OpenHelpTopic(id, flash, FALSE);
}

void CQuorvelShell::OpenControlsDocumentation(const CString&) {
  const CString system = GetControlsPath(0);
  if (system.IsEmpty()) {
    OpenHelpTopic(1000);
    return;
  }
  const CString index = qv::JoinPath(system, "docs/index.htm");
  if (IsFile(index)) m_urlOpener->Open(qv::AbsolutePath(index).value_or(index));
}

void CQuorvelShell::OnDatabaseHelp() {
  const CString file = qv::JoinPath(qv::shell::GetDataFolder(), qv::LoadStringOrEmpty(103));
  if (IsFile(file)) m_urlOpener->Open(qv::AbsolutePath(file).value_or(file));
}

void CQuorvelShell::OnReleaseNotes() {
  const CString file = qv::JoinPath(qv::shell::GetDataFolder(), "quorvel_release_notes.html");
  if (IsFile(file)) m_urlOpener->Open(qv::AbsolutePath(file).value_or(file));
}

// Each command opens its page once: the command path runs a command once
// per user action.
void CQuorvelShell::OnMakerWebSite() { m_urlOpener->Open(qv::LoadStringOrEmpty(51514)); }
void CQuorvelShell::OnWhatsNew() { m_urlOpener->Open(qv::LoadStringOrEmpty(51566)); }
void CQuorvelShell::OnDesignCenter() { m_urlOpener->Open(qv::LoadStringOrEmpty(51567)); }
