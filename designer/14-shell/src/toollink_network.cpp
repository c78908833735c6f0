// The project's controller connection and gateway, its page size, saving
// it for another panel type, and placing subpage references, for the
// configuration tool.
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvdocument/namerules.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/pathname.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/shell.h"
#include "qvshell/toolnetwork.h"
#include "qvshell/toollink.h"
#include "toolitems.h"

namespace qv::automation {

namespace {

// The four bytes of an IPv4 address; false for a host name.
bool ParseAddress(const CString& text, BYTE bytes[4]) {
  std::vector<CString> parts;
  int start = 0;
  for (int i = 0; i <= text.GetLength(); ++i) {
    if (i < text.GetLength() && text[i] != '.') continue;
    if (i > start) parts.push_back(text.Mid(start, i - start));
    start = i + 1;
  }
  if (parts.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<BYTE>(std::atoi(parts[i]));
  return true;
}

// An address into its bytes, or a host name into its text.
void StoreAddress(const CString& text, BYTE bytes[4], CString& hostName, int& useHostName) {
  if (ParseAddress(text, bytes)) {
    useHostName = 0;
  } else {
    useHostName = 1;
    hostName = text;
  }
}

CString FormatAddress(const BYTE bytes[4]) {
  CString text;
  text.Format("%d.%d.%d.%d", bytes[0], bytes[1], bytes[2], bytes[3]);
  return text;
}

// Whether a path climbs above the root of the file system: more ".." than
// folders before them (a run of "../" ahead of an absolute path, say).
bool ClimbsAboveRoot(const std::filesystem::path& path) {
  int depth = 0;
  for (const std::filesystem::path& part : path.relative_path()) {
    if (part == "..") {
      if (--depth < 0) return true;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
  }
  return false;
}

}  // namespace

int CToolNetwork::SetIPInfo(int ipId, const CString& address) {
  if (!m_link.m_pDocument) return -7;
  CPrjData& data = *m_link.m_pDocument->GetPrjData();
  data.m_nIPID = static_cast<BYTE>(ipId & 0xFF);
  StoreAddress(address, data.m_address, data.m_strHostName, data.m_bDHCP);
  m_link.m_pDocument->SetProjectModified(TRUE, FALSE);
  return 0;
}

CString CToolNetwork::GetIPInfo() const {
  if (!m_link.m_pDocument) return CString();
  const CPrjData& data = *m_link.m_pDocument->GetPrjData();
  CString text;
  text.Format("%s|%d", (data.m_bDHCP ? data.m_strHostName : FormatAddress(data.m_address)).GetString(), data.m_nIPID);
  return text;
}

int CToolNetwork::SetGatewayIPAddress(const CString& address) {
  if (!m_link.m_pDocument) return -7;
  CPrjData& data = *m_link.m_pDocument->GetPrjData();
  StoreAddress(address, data.m_gatewayAddress, data.m_strGatewayHostName, data.m_bGatewayDHCP);
  m_link.m_pDocument->SetProjectModified(TRUE, FALSE);
  return 0;
}

CString CToolNetwork::GetGatewayIPAddress() const {
  if (!m_link.m_pDocument) return CString();
  const CPrjData& data = *m_link.m_pDocument->GetPrjData();
  return data.m_bGatewayDHCP ? data.m_strGatewayHostName : FormatAddress(data.m_gatewayAddress);
}

int CToolNetwork::CanChangePrjPagesSize(const CPrjDoc& document) {
  const CString type = document.GetPanelType();
  if (type == "ZRV-4" || type == "ZRV-4DI" || type == "VELKOR") return 1;
  return pnlAllowChangePageSizeForPanel(type) ? 1 : 0;
}

int CToolNetwork::SetPrjPagesSize(int value) {
  if (!m_link.m_pDocument || !CanChangePrjPagesSize(*m_link.m_pDocument)) return 0;
  CPrjData& data = *m_link.m_pDocument->GetPrjData();
  const auto bits = static_cast<unsigned>(value);
  data.m_nPageWidth = static_cast<int>(bits & 0xFFFFu);
  data.m_nPageHeight = static_cast<int>(bits >> 16);
  return 1;
}

int CToolNetwork::GetPrjPagesSize() const {
  if (!m_link.m_pDocument) return 0;
  const CPrjData& data = *m_link.m_pDocument->GetPrjData();
  return static_cast<int>(((static_cast<unsigned>(data.m_nPageHeight) & 0xFFFFu) << 16) |
                          (static_cast<unsigned>(data.m_nPageWidth) & 0xFFFFu));
}

int CToolNetwork::SaveProjectAsType(const CString& panelType, const CString& path) {
  if (!m_link.m_pDocument) return -7;
  CPrjDoc* document = m_link.m_pDocument;
  // The tool's working folder is not the program's: a relative path names
  // a file beside the project. A project never saved has no folder for
  // it, and the call is refused.
  std::filesystem::path named(qv::NativePath(path));
  if (!path.IsEmpty() && !qv::IsFullPath(path)) {
    const CString project = document->GetProjectFilePath();
    if (!qv::IsFullPath(project) || !CPathName(project).Exists()) {
      m_link.m_owner.Output().AddLine(
          "[ ERROR! ] The project cannot be saved as \"" + path +
          "\": it has no folder yet that a relative path could be taken from; give the full path.");
      return -7;
    }
    named = std::filesystem::path(qv::NativePath(CPathName(project).GetDirectory())) / named;
  }
  CString target = path;
  if (!path.IsEmpty()) {
    // The name rules of Save As in the window; a refusal is a line of the
    // message log, as its box would be.
    const CUnattendedBoxes boxes = toolitems::BoxesToLog(m_link.m_owner);
    if (ClimbsAboveRoot(named)) {
      CString text;
      text.Format(qv::document::names::kInvalidPath, path.GetString());
      AppMessageBox(text, MB_OK);
      return -7;
    }
    target = qv::FromNativePath(named.lexically_normal().string());
    // The save would be refused with a box nobody at the screen waits for.
    if (toolitems::RefuseLongProjectPath(m_link.m_owner, target)) return -7;
    CString name = qv::FromNativePath(named.lexically_normal().filename().string());
    if (qv::document::names::HasProjectNameCharacter(name)) {
      AppMessageBox(qv::document::names::ProjectCharactersMessage(), MB_OK);
      return -7;
    }
    name.TrimRight();
    if (name.IsEmpty() || name.CompareNoCase(".qvp") == 0 || name.CompareNoCase(".qvt") == 0) {
      AppMessageBox(qv::document::names::kEmptyProjectName, MB_OK);
      return -7;
    }
    const qv::document::names::CompletedPath completed = qv::document::names::CompleteProjectPath(target, path);
    if (!completed.refusal.IsEmpty()) {
      AppMessageBox(completed.refusal, MB_OK);
      return -7;
    }
    target = completed.path;
  }
  m_link.m_nPagesSaved = 0;
  m_link.m_nPagesToSave = 0;
  CPrjDocIterator pages(document);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) ++m_link.m_nPagesToSave;
  m_link.m_strSavingPath = target;
  int result = 0;
  try {
    // A copy that was not written is a failure, not a success.
    const CString source = document->GetProjectFilePath();
    if (!document->SaveAsPanel(source, target, document->GetPanelType(), panelType)) result = -7;
  } catch (...) {
    result = -9;
  }
  m_link.m_strSavingPath.Empty();
  return result;
}

int CToolNetwork::AddSubPageReference(const CString& projectPath, const CString& subpageName, const CString& pageName,
                                      int top, int left, BOOL visible) {
  if (projectPath.IsEmpty() || !m_link.m_pDocument) return -7;
  CPrjDoc* source = m_link.m_pDocument;
  const CString sourcePath = source->GetProjectFilePath();
  CPrjDoc* target = projectPath.CompareNoCase(sourcePath) == 0 ? source : m_link.m_owner.FindOpenProject(projectPath);
  if (!target) {
    m_link.m_bOpenResult = 0;
    m_link.m_owner.OpenProjectFile(projectPath, CString(), FALSE);
    target = m_link.m_owner.FindOpenProject(projectPath);
    if (!target) return -7;
  }
  if (!source->FindPageByName(subpageName)) return -7;
  CPrjItem* subpage = target->FindPageByName(subpageName);
  if (!subpage) {
    if (target == source) return -7;
    if (m_link.m_owner.CopyPage(subpageName, sourcePath, target->GetProjectFilePath()) != 0) return -7;
    subpage = target->FindPageByName(subpageName);
    if (!subpage) return -7;
  }
  CPrjItem* page = target->FindPageByName(pageName);
  if (!page || page->IsWindowLayout()) return -7;
  CSubObject* reference = page->AddSubpageReference(subpage, left, top, nullptr);
  if (!reference) return -7;
  reference->m_bVisible = visible ? 1 : 0;
  reference->SetUniqueId(target->AllocateObjectId());
  target->SetProjectModified(TRUE, FALSE);
  return reference->m_nKelvoObjectId;
}

int CToolNetwork::GetSubPageRefPosition(int id, int& top, int& left) const {
  auto* object = dynamic_cast<CDrawObj*>(m_link.FindObject(id));
  if (!object) return -11;
  top = object->GetPosition().top;
  left = object->GetPosition().left;
  return 0;
}

}  // namespace qv::automation
