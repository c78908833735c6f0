#include "qvwinmodels/projectview.h"

#include <filesystem>

#include "qvapp/app.h"
#include "qvcore/paths.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/docevents.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvpageview/pageview.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/toollink.h"

namespace qv::windows {

CString ProjectJoinClearQuestion(ProjectJoinClear what) {
  const char* question = "";
  switch (what) {
    case ProjectJoinClear::kAll: question = "Are you sure you wish to delete all the joins?"; break;
    case ProjectJoinClear::kAnalog: question = "Are you sure you wish to delete all the analog joins?"; break;
    case ProjectJoinClear::kDigital: question = "Are you sure you wish to delete all the digital joins?"; break;
    case ProjectJoinClear::kSerial: question = "Are you sure you wish to delete the all serial the joins?"; break;
    case ProjectJoinClear::kKelvoObject: question = "Are you sure you wish to delete all the Kelvo Object ID?"; break;
  }
  return CString("This is NOT a undoable operation!\n") + question;
}

int ProjectJoinClearObjectKind(ProjectJoinClear what) {
  switch (what) {
    case ProjectJoinClear::kAll: return 0;
    case ProjectJoinClear::kDigital: return 1;
    case ProjectJoinClear::kAnalog: return 2;
    case ProjectJoinClear::kSerial: return 3;
    case ProjectJoinClear::kKelvoObject: break;
  }
  return -1;
}

int ProjectJoinClearToolKind(ProjectJoinClear what) {
  switch (what) {
    case ProjectJoinClear::kAll: return 0;
    case ProjectJoinClear::kAnalog: return 2;
    case ProjectJoinClear::kDigital: return 1;
    case ProjectJoinClear::kSerial:
    case ProjectJoinClear::kKelvoObject: return 4;
  }
  return 0;
}

bool CanClearProjectJoins(CPrjDoc& doc, ProjectJoinClear what) {
  const CString panel = doc.GetPanelType();
  if (pnlGetPanelCodeForPanel(panel) == 7) return false;
  // The joins of a Kelvo Graphics page's controls live in its container,
  // which has no clearing of its own.
  if (doc.IsFlashPageProject() || what == ProjectJoinClear::kKelvoObject) return false;
  if (what != ProjectJoinClear::kAll && what != ProjectJoinClear::kDigital && pnlIsSoundOnlyPanel()) return false;
  CPrjDocIterator pages(&doc);
  for (const CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    if (!page->IsSoundManagerPage()) return true;
  return false;
}

bool ClearProjectJoins(CPrjDoc& document, ProjectJoinClear what) {
  if (!CanClearProjectJoins(document, what)) return false;
  if (AppMessageBox(ProjectJoinClearQuestion(what), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return false;
  const int kind = ProjectJoinClearObjectKind(what);
  const bool keys = what == ProjectJoinClear::kAll || what == ProjectJoinClear::kDigital;
  if (keys && pnlGetMaxHardKeys() != 0) document.ResetProjectHardKeyJoins();
  const bool pageKeys = keys && pnlGetHardKeysForPage() != 0;
  CPrjDocIterator pages(&document);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    // The sound page holds the project's sounds, not a page of its own.
    if (page->IsSoundManagerPage()) continue;
    if (keys) {
      if (pageKeys) document.ResetPageHardKeyJoins(page);
      page->GetPageData()->GetJoin().SetNumber(0);
    }
    CObList& objects = page->GetObjectList()->GetList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      CDrawObj* object = dynamic_cast<CDrawObj*>(objects.GetNext(pos));
      if (!object || (kind == 0 && object->m_bScriptChild)) continue;
      qv::views::ClearObjectJoins(*object, kind);
    }
    page->SetModified(TRUE);
    // The page's views and its branch of the project tree show the joins
    // that are left.
    document.GetBroadcaster().Notify(qv::document::CDocumentEvent::kObjectChanged, page);
  }
  document.SetProjectModified(TRUE, TRUE);
  if (auto* link = dynamic_cast<qv::automation::CToolLink*>(GetQuorvelApp().GetConfigToolLink()))
    link->NotifyProjectJoinsCleared(ProjectJoinClearToolKind(what));
  return true;
}

bool CanClearImageCache(const CPrjDoc& document) {
  if (document.IsFlashPageProject() || !CPrjDoc::HasImageCache()) return false;
  const CString folder = document.GetImageCacheFolder();
  if (folder.IsEmpty()) return false;
  std::error_code ec;
  const std::filesystem::path root(qv::NativePath(folder));
  return std::filesystem::is_directory(root, ec) && !std::filesystem::is_empty(root, ec);
}

bool CanClearFontCache(const CPrjDoc& document) {
  return !document.IsFlashPageProject() && !CPrjDoc::GetFontCacheFolder().IsEmpty();
}

}  // namespace qv::windows
