// Help, documentation and web links. Files and pages open in the desktop's
// viewer (IUrlOpener, xdg-open by default); the compiled help file is
// opened as a whole, the viewer having no way to be given a topic.
#include <filesystem>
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
      {51494, "Quorvel.chm"},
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
  if (active && active->IsFlashPageProject()) flash = TRUE;
  m_bHelpGuard = TRUE;
  const CString folder =
      ReadMachineRegistryString("SOFTWARE\\Norvane Electronics Inc.\\Device Database", "Help");
  if (folder.IsEmpty()) return;
  const CString file = qv::JoinPath(folder, qv::LoadStringOrEmpty(51494));
  if (!IsFile(file)) return;
  m_nLastHelpId = MapHelpId(id, flash, noOffset);
  m_urlOpener->Open(qv::AbsolutePath(file).value_or(file));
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
  const BOOL flash = active && active->IsFlashPageProject();
  // The page views and the project tree choose the topic of what is
  // selected once they exist.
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
