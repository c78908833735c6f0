#include "qvwinmodels/projectview.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "qvdocument/prjkelvo.h"
#include "qvapp/app.h"
#include "qvcore/paths.h"
#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"
#include "qvdocument/docevents.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/joinusage.h"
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

namespace {

// The pages whose joins are cleared: the sound page holds the project's
// sounds and the hidden Kelvo Graphics page the project's own controls,
// neither is a page of the project tree.
bool IsClearedPage(const CPrjItem& page) {
  return !page.IsSoundManagerPage() && page.GetPageName() != CPrjItem::kDummyFlashPage;
}

// The kinds of join a Kelvo Graphics page's container clears: analog,
// digital, serial and Kelvo Object IDs for all joins, else the one kind.
std::vector<int> ContainerJoinKinds(ProjectJoinClear what) {
  switch (what) {
    case ProjectJoinClear::kAll: return {2, 1, 3, 22};
    case ProjectJoinClear::kAnalog: return {2};
    case ProjectJoinClear::kDigital: return {1};
    case ProjectJoinClear::kSerial: return {3};
    case ProjectJoinClear::kKelvoObject: return {22};
  }
  return {};
}

// The Kelvo Object IDs of the project's data sources (the nodes numbered
// from 1 to "DataSourceCount" of the project's own record) set to 0.
void ClearDataSourceIds(CPrjDoc& document) {
  CProperty* project = document.GetProjectSWF().PropertyRoot;
  const CProperty* count = project ? project->FindPropertyByName("DataSourceCount", 0) : nullptr;
  const int sources = count ? std::atoi(count->GetValue().GetString()) : 0;
  for (int i = 1; i <= sources; ++i) {
    CString name;
    name.Format("DataSource uid=\"%d\"", i);
    CProperty* source = project->FindPropertyByDisplayName(name);
    CProperty* id = source ? source->FindPropertyById(CFlashContainer::JoinPropertyId(22)) : nullptr;
    if (id && !id->IsReadOnly()) id->SetValue("0");
  }
}

}  // namespace

bool CanClearProjectJoins(CPrjDoc& doc, ProjectJoinClear what) {
  const CString panel = doc.GetPanelType();
  if (pnlGetPanelCodeForPanel(panel) == 7) return false;
  // Kelvo Object IDs are carried by the controls of Kelvo Graphics pages.
  if (what == ProjectJoinClear::kKelvoObject && !doc.IsKelvoGraphicsProject()) return false;
  if (what != ProjectJoinClear::kAll && what != ProjectJoinClear::kDigital && pnlIsSoundOnlyPanel()) return false;
  CPrjDocIterator pages(&doc);
  for (const CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    if (IsClearedPage(*page)) return true;
  return false;
}

bool ClearProjectJoins(CPrjDoc& document, ProjectJoinClear what) {
  if (!CanClearProjectJoins(document, what)) return false;
  if (AppMessageBox(ProjectJoinClearQuestion(what), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return false;
  const int kind = ProjectJoinClearObjectKind(what);
  const bool keys = what == ProjectJoinClear::kAll || what == ProjectJoinClear::kDigital;
  const bool rich = document.IsKelvoGraphicsProject() != FALSE;
  if (keys && pnlGetMaxHardKeys() != 0) document.Joins().ResetProjectHardKeyJoins();
  if (rich && what == ProjectJoinClear::kAll) ClearDataSourceIds(document);
  // The project's index of Kelvo Object IDs forgets them too.
  if (rich && (what == ProjectJoinClear::kAll || what == ProjectJoinClear::kKelvoObject))
    document.GetKelvo().KelvoObjects().ClearAllKelvoObjectIds();
  const bool pageKeys = keys && pnlGetHardKeysForPage() != 0;
  CPrjDocIterator pages(&document);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    if (!IsClearedPage(*page)) continue;
    // A Kelvo Graphics page's controls and the page itself keep their
    // joins in its container; no history of them is kept.
    const bool container = page->IsFlashPage() != FALSE;
    if (container) {
      CFlashContainer& box = page->GetFlashContainer();
      const std::vector<int> kinds = ContainerJoinKinds(what);
      for (const auto& child : box.Children())
        if (child)
          for (int each : kinds) box.ClearChildJoins(child->SwfId, each);
      if (what == ProjectJoinClear::kAll)
        for (int each : kinds) box.ClearPageJoins(each);
    }
    if (!(container && what == ProjectJoinClear::kAll)) {
      if (keys) {
        if (pageKeys) document.Joins().ResetPageHardKeyJoins(page);
        page->SetPageJoin(0);
      }
      CObList& objects = page->GetObjectList()->GetList();
      for (POSITION pos = objects.GetHeadPosition(); pos && kind >= 0;) {
        CDrawObj* object = dynamic_cast<CDrawObj*>(objects.GetNext(pos));
        if (!object || (kind == 0 && object->m_bScriptChild)) continue;
        qv::views::ClearObjectJoins(*object, kind);
      }
    }
    page->SetModified(TRUE);
    // The page's views and its branch of the project tree show the joins
    // that are left.
    document.GetBroadcaster().Notify(qv::document::CDocumentEvent::kObjectChanged, page);
  }
  if (rich && what == ProjectJoinClear::kKelvoObject) ClearDataSourceIds(document);
  document.SetProjectModified(TRUE, TRUE);
  if (auto* link = dynamic_cast<qv::automation::CToolLink*>(document.GetProgram().GetConfigToolLink()))
    link->NotifyProjectJoinsCleared(ProjectJoinClearToolKind(what));
  return true;
}

bool CanClearImageCache(const CPrjDoc& document) {
  if (document.IsKelvoGraphicsProject() || !document.HasImageCache()) return false;
  const CString folder = document.GetImageCacheFolder();
  if (folder.IsEmpty()) return false;
  std::error_code ec;
  const std::filesystem::path root(qv::NativePath(folder));
  return std::filesystem::is_directory(root, ec) && !std::filesystem::is_empty(root, ec);
}

bool CanClearFontCache(const CPrjDoc& document) {
  return !document.IsKelvoGraphicsProject() && !document.GetFontCacheFolder().IsEmpty();
}

}  // namespace qv::windows
