#include "qvdocument/prjitem.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "qvapp/app.h"
#include "qvdocument/savingpages.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/stringtable.h"
#include "qvdocument/docutil.h"
#include "qvdocument/pagewindow.h"
#include "qvdocument/actions.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/richpages.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvmodel/drawview.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/recordform.h"
#include "qvmodel/rescontainer.h"
#include "qvmodel/recordutil.h"
#include "qvmodel/unknown.h"
#include "qvobjects/animatedobject.h"
#include "qvproperties/property.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvmodel/panelquery.h"
#include "qvpanelcaps/pnl.h"

IMPLEMENT_SERIAL(CPrjItem, CDocItem, VERSIONABLE_SCHEMA | 102)

namespace {

// Sets up an archive over a snapshot with the document's form.
void PrepareArchive(CArchive& ar, CPrjDoc* document) {
  ar.m_pDocument = document;
  ar.Context().fileVersion = document ? document->GetFileVersion() : CQuorvelApp::GetProductVersionNumber();
  if (ar.Context().fileVersion == 0) ar.Context().fileVersion = CQuorvelApp::GetProductVersionNumber();
  ar.Context().taggedFormat = false;
}

}  // namespace

CPrjItem::CPrjItem(CPrjDoc* document)
    : CDocItem(document),
      m_pPageData(std::make_unique<CPageData>(document ? document->GetPanel() : qv::model::ReadPanel())),
      m_pContainer(std::make_unique<CFlashContainer>(nullptr)),
      m_timeModified(std::chrono::system_clock::now()) {
  m_pContainer->SetPageItem(this);
  m_pContainer->SetObjectPage(this);
  // The container works with the state of the program of the project the
  // page is in at the time (none while the page is in no project).
  m_pContainer->SetAppSource([this]() -> FlashAppState* {
    CPrjDoc* owner = GetDocument();
    return owner ? &owner->RichPageState() : nullptr;
  });
  if (document) {
    m_strProjectPath = document->GetProjectFilePath();
    m_nFileVersion = document->GetFileVersion();
    m_pPageData->m_nHardKeyCount = std::max(0, pnlGetHardKeysForPageForPanel(document->GetPanelType()));
  } else {
    m_pPageData->m_nHardKeyCount = std::max(0, GetPanel().GetHardKeysForPage());
  }
  m_pPageData->SetOwner(nullptr, this);
  m_pPageData->ResetHardKeys();
}

std::unique_ptr<CPrjItem> CPrjItem::CopyOf(const CPrjItem& source) {
  auto copy = std::make_unique<CPrjItem>(source.GetDocument());
  copy->m_pPageData = std::make_unique<CPageData>(*source.m_pPageData);
  copy->m_pPageData->SetOwner(nullptr, copy.get());
  copy->m_pPageData->GetObjectList().SetPageItem(copy.get());
  copy->m_pPageData->GetObjectList().CopyFrom(source.m_pPageData->GetObjectList());
  copy->m_bNewPage = source.m_bNewPage;
  copy->m_nReserved = source.m_nReserved;
  copy->m_pPageData->m_nHardKeyCount = std::max(0, source.GetPanel().GetHardKeysForPage());
  copy->m_pPageData->ResetHardKeys();
  return copy;
}

CObjectProject* CPrjItem::GetProject() const { return GetDocument(); }

void CPrjItem::SetPropertyTree(std::unique_ptr<CProperty> tree) { m_pPropertyTree = std::move(tree); }

CPrjItem::~CPrjItem() {
  if (CConfigToolLink* link = qv::document::ToolLinkOf(GetDocument())) link->OnObjectDeleted(this);
  // A page copied from that goes is no longer the page a paste lands on
  // (a later page made in its place is another).
  if (CQuorvelApp* program = GetProgram(); program && program->GetCopySourcePage() == this)
    program->SetCopySourcePage(nullptr);
  if (CPrjDoc* document = GetDocument(); document && document->GetActivePageItem() == this)
    document->SetActivePageItem(nullptr);
  m_pUndoHistory.reset();
  m_snapshots.clear();
  m_pPageData.reset();
}

// ---- The record -------------------------------------------------------------------------

namespace qv::document {

void NotifySavingPage(const CPrjItem& page) {
  if (CPrjDoc* document = page.GetDocument())
    if (IPageSaveFollower* follower = document->GetSaveFollower()) follower->OnSavingPage(page);
}

BOOL NotifyLoadingPage(CPrjDoc& document, const CString& text) {
  IProjectOpenFollower* follower = document.GetOpenFollower();
  return follower ? follower->OnLoadingPage(document, text) : TRUE;
}

BOOL IsLoadingProgressObserved(const CPrjDoc& document) { return document.GetOpenFollower() ? TRUE : FALSE; }

BOOL NotifyLoadingProgress(CPrjDoc& document, int percent) {
  IProjectOpenFollower* follower = document.GetOpenFollower();
  return follower ? follower->OnLoadingProgress(document, percent) : TRUE;
}

}  // namespace qv::document

void CPrjItem::Serialize(CArchive& ar) {
  if (!ar.m_pDocument) ar.m_pDocument = GetDocument();
  CDocItem::Serialize(ar);
  CPrjDoc* document = GetDocument();
  try {
    if (ar.IsStoring()) {
      struct Saving {
        BOOL& flag;
        explicit Saving(BOOL& f) : flag(f) { flag = TRUE; }
        ~Saving() { flag = FALSE; }
      } saving(m_bSaveInProgress);
      qv::document::NotifySavingPage(*this);
      const int version = qv::model::WrittenVersion(ar);
      const unsigned v = static_cast<unsigned>(version);
      ar << version << m_strProjectPath << m_bNewPage << m_nReserved;
      if (v >= 5000) ar << static_cast<BYTE>(m_bFlashPage ? 1 : 0);
      if (v >= 5001) ar << m_themeState.themeIndex;
      if (v >= 5400) {
        for (int value : m_nReservedInts) ar << value;
        for (const CString& text : m_strReserved) ar << text;
      }
      m_pPageData->GetObjectList().SetPageItem(this);
      m_pPageData->Serialize(ar);
      if (m_bFlashPage) SerializeContainer(ar);
      return;
    }
    ar >> m_nFileVersion;
    const unsigned v = static_cast<unsigned>(m_nFileVersion);
    ar >> m_strProjectPath >> m_bNewPage >> m_nReserved;
    if (v >= 5000) {
      BYTE flash = 0;
      ar >> flash;
      m_bFlashPage = flash != 0;
    }
    if (v >= 5001) ar >> m_themeState.themeIndex;
    if (v >= 5400) {
      for (int& value : m_nReservedInts) ar >> value;
      for (CString& text : m_strReserved) ar >> text;
    }
    m_pPageData->SetOwner(nullptr, this);
    m_pPageData->GetObjectList().SetPageItem(this);
    m_pPageData->Serialize(ar);
    if (m_bFlashPage) {
      // Pages of older files did not snap in their container.
      if (v <= 5602) m_pPageData->m_bSnapToGrid = 0;
      SerializeContainer(ar);
    }
  } catch (const CException& e) {
    qv::model::NoteRecordFailure(ar, qv::model::FailureMessage(ar, "Page", e));
    throw;
  }
  if (document && !IsSoundManagerPage()) {
    const int count = document->CountLoadedPage();
    CString text;
    text.Format(IsSubpage() ? "Loaded subpage (%d): %s" : "Loaded page (%d): %s", count, GetPageName().GetString());
    document->SetHourGlassWindowText(text);
    // The configuration tool hears the text of an open it asked for, and
    // may stop it.
    if (!qv::document::NotifyLoadingPage(*document, text)) throw CException("The open was cancelled.");
  }
  m_pPageData->SetOwner(document, this);
  if (GetPanel().GetPanelCode() == pnl::kCodeCharacter) m_pPageData->m_nBlockSwitch = 1;
  // The page's groups are kept only in their members' group ids and names:
  // they are made again from them (a scripted control's parts join none).
  if (!m_bFlashPage) {
    const CObList& objects = std::as_const(m_pPageData->GetObjectList()).GetList();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
      if (auto* object = dynamic_cast<CDrawObj*>(objects.GetNext(pos)); object && !object->m_bScriptChild)
        AddObjectToGroups(object);
    RecalcGroupBounds();
  }
  // A folder is kept as an empty page that is never compiled, named with
  // the folder path alone.
  if (!m_pPageData->m_bCompile && !IsSubpage() && IsFolderPathName(GetPageName()) &&
      m_pPageData->GetObjectList().GetList().IsEmpty())
    SetFolderPlaceholder(TRUE);
  ReplaceSupportedPlaceholders();
}

// The container's record of a rich page (the hidden page has none) and,
// while pages travel through the page clipboard, the control-copy mark.
void CPrjItem::SerializeContainer(CArchive& ar) {
  m_pContainer->SetPageItem(this);
  if (GetPageName() != kDummyFlashPage) m_pContainer->Serialize(ar);
  if (GetDocument() && GetDocument()->IsCarryingPageRecords()) {
    if (ar.IsStoring())
      ar << m_nControlCopyMark;
    else
      ar >> m_nControlCopyMark;
  }
}

// ---- Folders ----------------------------------------------------------------------------

std::vector<CString> CPrjItem::SplitFolderPath(const CString& name) {
  std::vector<CString> names;
  const bool open = name.Find('[') >= 0, close = name.Find(']') >= 0;
  if (!open || !close) return names;
  CString text = name;
  for (const char* joint : {"]   [", "]  [", "] [", "]["}) text.Replace(joint, "/");
  text.Remove('[');
  const int end = text.Find(']');
  if (end >= 0) text = text.Left(end);
  int start = 0;
  while (start <= text.GetLength()) {
    int slash = text.Find('/', start);
    if (slash < 0) slash = text.GetLength();
    const CString part = text.Mid(start, slash - start);
    if (!part.IsEmpty()) names.push_back(part);
    start = slash + 1;
  }
  return names;
}

CString CPrjItem::MakeFolderPath(const std::vector<CString>& names) {
  CString path;
  for (const CString& part : names) {
    if (!path.IsEmpty()) path += " ";
    path += "[" + part + "]";
  }
  return path;
}

BOOL CPrjItem::IsFolderPathName(const CString& name) {
  CString text = name;
  text.Trim();
  if (text.IsEmpty() || text[0] != '[' || text[text.GetLength() - 1] != ']') return FALSE;
  return SplitFolderPath(text).empty() ? FALSE : TRUE;
}

CString CPrjItem::GetFolderPath() const {
  if (m_bFolderPathSet) return m_strFolderPath;
  const CString name = GetPageName();
  const int last = name.ReverseFind(']');
  CString path = last < 0 ? CString() : name.Left(last + 1);
  path.TrimLeft();
  return path;
}

CString CPrjItem::GetDisplayName(const CString& name) {
  const int last = name.ReverseFind(']');
  CString own = last < 0 ? name : name.Mid(last + 1);
  own.TrimLeft();
  return own;
}

void CPrjItem::ReplaceSupportedPlaceholders() {
  std::vector<CUnknown*> placeholders;
  // Looked for without a hold on the list to change it (a replacement
  // changes it through the page).
  const CObList& list = std::as_const(*m_pPageData).GetObjectList().GetList();
  // The class chain tells a placeholder as a cast would (no class derives
  // from it), at a fraction of the cost of a cast that fails.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CObject* object = list.GetNext(pos);
    if (object && object->IsKindOf(RUNTIME_CLASS(CUnknown))) placeholders.push_back(static_cast<CUnknown*>(object));
  }
  for (CUnknown* placeholder : placeholders) placeholder->ReplaceIfSupported();
}

void CPrjItem::ReplacePageData(const CPageData& pageData) {
  m_pPageData->CopySettings(pageData);
  m_pPageData->SetOwner(GetDocument(), this);
}

// ---- Page properties ------------------------------------------------------------------

void CPrjItem::SetPageSize(int width, int height) {
  m_pPageData->m_nWidth = width;
  m_pPageData->m_nHeight = height;
  m_sizeLastFrame = CSize(width, height);
  if (m_pPageWindow && m_pPageWindow->HasFrame()) {
    if (m_bFlashPage) {
      m_pPageWindow->SetFramePageSize(CSize(kCanvasSize, kCanvasSize), FALSE);
    } else {
      m_pPageWindow->SetFramePageSize(CSize(width, height), TRUE);
      m_pPageWindow->ClearFrameFitted();
      m_pPageWindow->FitFrameToPage();
    }
  }
  if (!m_pPageWindow) return;  // the objects are told when the page is shown next
  ShowPageSize();
  if (!m_bFlashPage) TellObjectsPageSize(width, height);
}

void CPrjItem::TellObjectsPageSize(int width, int height) {
  CObList& list = m_pPageData->GetObjectList().GetList();
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (auto* object = static_cast<CDrawObj*>(list.GetNext(pos))) object->SetPageSize(width, height);
}

void CPrjItem::ResizePage(CSize size) {
  m_pPageData->m_nWidth = size.cx;
  m_pPageData->m_nHeight = size.cy;
  if (!m_pPageWindow) return;
  if (m_pPageWindow->HasFrame()) {
    m_pPageWindow->SetFramePageSize(size, TRUE);
    m_pPageWindow->FitFrameToPage();  // a fitted frame keeps its window
  }
  ShowPageSize();
  TellObjectsPageSize(size.cx, size.cy);
}

void CPrjItem::ShowPageSize() {
  m_bEnlargedDisplay = FALSE;
  if (m_pPageWindow) m_pPageWindow->SetViewSize(GetPageSize(), TRUE);
}

void CPrjItem::ShowFrameSize(BOOL immediate, BOOL enlarged) {
  m_bEnlargedDisplay = enlarged;
  if (m_pPageWindow) m_pPageWindow->SetViewSize(m_sizeFrame, immediate);
}

void CPrjItem::ShowLayoutSize(int width, int height, BOOL enlarged, BOOL resizeFrame) {
  if (!m_pPageWindow) return;
  m_sizeFrame = CSize(width, height);
  if (m_pPageWindow->HasFrame() && resizeFrame) {
    m_sizeLastFrame = m_sizeFrame;
    m_pPageWindow->SetFramePageSize(m_sizeFrame, TRUE);
    m_pPageWindow->ClearFrameFitted();
  }
  ShowFrameSize(resizeFrame, enlarged);
}

void CPrjItem::ShowCanvasFrame(int width, int height) {
  if (!m_pPageWindow) return;
  m_sizeFrame = CSize(width, height);
  if (m_pPageWindow->HasFrame()) {
    m_sizeLastFrame = GetPageSize();
    m_pPageWindow->SetFramePageSize(GetPageSize(), TRUE);
    m_pPageWindow->ClearFrameFitted();
    m_pPageWindow->SetFramePageSize(CSize(kCanvasSize, kCanvasSize), FALSE);
  }
  ShowFrameSize(FALSE, FALSE);
}

void CPrjItem::OnFrameSizeMoved(int width, int height) {
  if (!m_pPageWindow || !m_pPageWindow->HasFrame() || GetPanel().GetPanelCode() == 11) return;
  m_sizeLastFrame = CSize(width, height);
  m_pPageWindow->SetFramePageSize(m_sizeLastFrame, TRUE);
  m_pPageWindow->SetFramePageSize(CSize(kCanvasSize, kCanvasSize), FALSE);
}

int CPrjItem::UpdateViews(ViewUpdate update, CObject* object) {
  // The page's listeners follow: its editor draws it again (a subpage's
  // change is drawn again by every page that shows it), the trees and the
  // grid read it again.
  UpdateObjectViews(update, object);
  return m_pView ? 1 : 0;
}

void CPrjItem::GetGridSize(int& x, int& y) const {
  x = m_pPageData->m_nGridX;
  y = m_pPageData->m_nGridY;
}

void CPrjItem::ApplyVideoGrid() {
  CPageData& data = *m_pPageData;
  if (m_bVideoGrid) {
    if (data.m_nGridX != 128 || data.m_nGridY != 24) SaveGridSize();
    SetGridSize(128, 24);
    data.m_bGridVisible = 1;
  } else {
    RestoreGridSize();
  }
  UpdateObjectViews(ViewUpdate::kEverything, nullptr);
}

void CPrjItem::SetGridSize(int cx, int cy) {
  m_pPageData->m_nGridX = cx;
  m_pPageData->m_nGridY = cy;
}

BOOL CPrjItem::IsSnapToGrid() const {
  return m_pPageData->m_bSnapToGrid && m_pPageData->m_nGridX > 0 && m_pPageData->m_nGridY > 0 ? TRUE : FALSE;
}

CPrjItem* CPrjItem::SetSecondGridPair(int x, int y) {
  m_savedGrid = CSize(x, y);
  return this;
}

void CPrjItem::SaveGridSize() { SetSecondGridPair(m_pPageData->m_nGridX, m_pPageData->m_nGridY); }

void CPrjItem::RestoreGridSize() {
  if (m_savedGrid.cx > 0 && m_savedGrid.cy > 0) SetGridSize(m_savedGrid.cx, m_savedGrid.cy);
}

CString CPrjItem::GetBackgroundImageName() const { return m_pPageData->GetResContainer().GetResourceName(); }

CString CPrjItem::GetPanelType() const {
  const CPrjDoc* document = GetDocument();
  return document ? document->GetPanelType() : CString();
}

int CPrjItem::CountObjectsOfType(int typeId) const {
  int count = 0;
  const CObList& list = m_pPageData->GetObjectList().GetList();
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (static_cast<const CDrawObj*>(list.GetNext(pos))->GetClassID() == typeId) ++count;
  return count;
}

CImageResource* CPrjItem::GetBackgroundImage() const {
  CObjectResource* item = m_pPageData->GetResContainer().GetResourceItem();
  return item ? item->GetImageResource() : nullptr;
}

CAnimatedObject* CPrjItem::GetBackgroundAnimation() const {
  const CObList& list = m_pPageData->GetObjectList().GetList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(list.GetNext(pos));
    if (object->GetClassID() != 25) continue;
    if (auto* animation = dynamic_cast<CAnimatedObject*>(object); animation && animation->m_bPageImage)
      return animation;
  }
  return nullptr;
}

BOOL CPrjItem::IsObjectTypeSupported(int typeId) const {
  if (typeId == 26) {
    char buffer[100] = {};
    CPrjDoc* document = GetDocument();
    return pnlGetFirstSoundDef(buffer, sizeof buffer, document ? document->GetPanelType().GetString() : nullptr);
  }
  CPrjDoc* document = GetDocument();
  if (!document) return FALSE;
  // A panel whose database entry lists no object kinds says nothing against
  // any kind on its pages: the panel-type change keeps such a panel's
  // objects, and so do the objects' own panel checks.
  if (GetPanel().GetFirstObjectID() == 0) return TRUE;
  return document->IsObjectTypeSupported(typeId);
}

int CPrjItem::AddObject(CDrawObj* object) {
  if (!object) return 0;
  if (object->GetClassID() != 26 && !IsObjectTypeSupported(object->GetClassID())) return 0;
  m_pPageData->GetObjectList().AddTail(object);
  NotifyObjectAdded(object);
  return 1;
}

int CPrjItem::ReplaceObject(CDrawObj* oldObject, CDrawObj* newObject) {
  if (!oldObject || !newObject) return 0;
  CObjectList& list = m_pPageData->GetObjectList();
  POSITION pos = list.FindObject(oldObject);
  if (!pos) return 0;
  // The list hands the old object back; the caller owns it.
  [[maybe_unused]] CDrawObj* handedBack = list.SetAt(pos, newObject).release();
  newObject->SetPageItem(this);
  if (m_pView) m_pView->GetSelection().ReplaceObject(oldObject, newObject);
  SetModified(TRUE);
  return 1;
}

int CPrjItem::GetTreeImageIndex() const {
  if (IsSystemBar()) return 38;
  if (IsPopupWindow()) return 37;
  if (IsSubpage()) return 21;
  return 22;
}

// ---- Modification state ------------------------------------------------------------------

void CPrjItem::SetModified(BOOL modified) {
  m_bModified = modified;
  if (modified) m_timeModified = std::chrono::system_clock::now();
}

BOOL CPrjItem::IsModified() const {
  if (m_bModified) return TRUE;
  CPrjDoc* document = GetDocument();
  if (document && document->IsTemplate()) return FALSE;
  return m_pUndoHistory && m_pUndoHistory->IsModifiedSinceSave();
}

// ---- Snapshots ---------------------------------------------------------------------------

void CPrjItem::WriteSnapshotTo(CMemFile& file) {
  CArchive ar(&file, CArchive::store, 4096);
  PrepareArchive(ar, GetDocument());
  try {
    Serialize(ar);
  } catch (const CException&) {
    qv::document::ReportArchiveFailure(ar, CString());
    throw;
  }
  ar.Close();
}

void CPrjItem::ReadSnapshotFrom(CMemFile& file) {
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load, 4096);
  PrepareArchive(ar, GetDocument());
  try {
    Serialize(ar);
  } catch (const CException&) {
    qv::document::ReportArchiveFailure(ar, CString());
    throw;
  }
  ar.Close();
}

void CPrjItem::TakeSnapshot() {
  m_bWritingSnapshot = TRUE;
  auto file = std::make_unique<CMemFile>();
  try {
    WriteSnapshotTo(*file);
  } catch (...) {
    m_bWritingSnapshot = FALSE;
    throw;
  }
  m_snapshots.push_back(std::move(file));
  m_bWritingSnapshot = FALSE;
}

void CPrjItem::RenewSnapshot() {
  if (!m_snapshots.empty()) m_snapshots.pop_back();
  // The program's PNG warning stays quiet while the snapshot is taken; a
  // page of no project has no program whose switch to set.
  CQuorvelApp* app = GetProgram();
  if (!app) {
    TakeSnapshot();
    return;
  }
  const BOOL saved = app->m_bPngWarningSuppressed;
  app->m_bPngWarningSuppressed = TRUE;
  try {
    TakeSnapshot();
  } catch (...) {
    app->m_bPngWarningSuppressed = saved;
    throw;
  }
  app->m_bPngWarningSuppressed = saved;
}

void CPrjItem::ReleaseObjects() {
  // The page's groups let go of the objects released; a group left with no
  // member is not in use until objects read back join it again.
  const CObList& objects = std::as_const(m_pPageData->GetObjectList()).GetList();
  for (auto& group : m_groups) {
    for (POSITION pos = objects.GetHeadPosition(); pos;)
      if (auto* object = dynamic_cast<CDrawObj*>(objects.GetNext(pos))) group->DropMember(object);
    if (group->GetMemberCount() == 0) group->SetInUse(FALSE);
  }
  m_pPageData->GetObjectList().RemoveAll();
}

void CPrjItem::RestoreSnapshot(int read, int retake, int includeObjects) {
  if (m_snapshots.empty()) return;
  std::unique_ptr<CMemFile> snapshot = std::move(m_snapshots.back());
  m_snapshots.pop_back();
  if (read) {
    CPrjDoc* document = GetDocument();
    const BOOL wasModified = m_bModified || (m_pUndoHistory && m_pUndoHistory->IsModifiedSinceSave());
    if (document) document->SetRestoringPage(TRUE);
    m_pPageData->m_bIncludeObjects = includeObjects;
    if (includeObjects) ReleaseObjects();
    try {
      ReadSnapshotFrom(*snapshot);
    } catch (...) {
      m_pPageData->m_bIncludeObjects = 1;
      if (document) document->SetRestoringPage(FALSE);
      throw;
    }
    SetModified(wasModified);
    if (document) {
      document->RelinkSubpageReferences(this);
      document->SetRestoringPage(FALSE);
    }
    m_pPageData->m_bIncludeObjects = 1;
  }
  snapshot.reset();
  if (retake == 1) TakeSnapshot();
}

void CPrjItem::RestoreRichSnapshot(int read, int retake) {
  if (m_snapshots.empty()) return;
  std::unique_ptr<CMemFile> snapshot = std::move(m_snapshots.back());
  m_snapshots.pop_back();
  if (read) {
    CPrjDoc* document = GetDocument();
    const BOOL wasModified = m_bModified || (m_pUndoHistory && m_pUndoHistory->IsModifiedSinceSave());
    if (document) document->SetRestoringPage(TRUE);
    // The controls added in this pass are not the container's to keep
    // once its records are read back; the records come back whole (the
    // ones there now stay alive until a view showing them has let go).
    CFlashContainer& container = GetFlashContainer();
    container.DropUnsavedChildren(1);
    std::vector<std::unique_ptr<mySWF>> before = std::exchange(container.Children(), {});
    container.m_selection.clear();
    try {
      ReadSnapshotFrom(*snapshot);
    } catch (...) {
      container.Children() = std::move(before);
      if (document) document->SetRestoringPage(FALSE);
      throw;
    }
    SetModified(wasModified);
    if (document) {
      document->RelinkSubpageReferences(this);
      document->SetRestoringPage(FALSE);
    }
    PruneKelvoObjectIds();
    // A view showing the page loads the records read back.
    if (document) document->Notify(qv::document::CDocumentEvent::kRichPageRefitted, this);
  }
  snapshot.reset();
  if (retake == 1) TakeSnapshot();
}

void CPrjItem::ReloadFlashPage() {
  if (GetPageName() == kDummyFlashPage) return;
  ShowAllGroups(FALSE);
  if (IsFlashPage()) {
    ApplyContainerPageSize();
    GetFlashContainer().DropUnsavedChildren(1);
  }
  RestoreSnapshot(0, 0, 1);
  m_bNewPage = FALSE;
  SetModified(FALSE);
}

void CPrjItem::RefreshSubpageRefsTo(const CString& name) {
  if (!GetDocument() || !IsFlashPage()) return;
  if (IFlashPageHost* view = GetFlashContainer().GetPageHost()) view->RefreshSubpageShown(name);
}

int CPrjItem::PromptKeepChanges(BOOL* modified) {
  if (modified) *modified = FALSE;
  if (!IsModified()) {
    RestoreSnapshot(0, 0, 1);
    return IDNO;
  }
  if (modified) *modified = TRUE;
  CString format = qv::LoadStringOrEmpty(IsSoundManagerPage() ? 51526 : 51457);
  CString text;
  text.Format(format.GetString(), GetPageName().GetString());
  const int answer = AppMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION);
  CPrjDoc* document = GetDocument();
  if (answer == IDCANCEL) return IDCANCEL;
  ShowAllGroups(FALSE);
  if (answer == IDNO) {
    if (IsFlashPage()) {
      // The controls added to a rich page since its last save go with the
      // page's other changes, and the document forgets them; the pages
      // that show a subpage so discarded show it as it is again.
      GetFlashContainer().DropUnsavedChildren(0);
      if (m_bNewPage) {
        RestoreRichSnapshot(0, 0);
      } else {
        RestoreRichSnapshot(1, 0);
        if (IsSubpage() && document) document->RefreshSubpageReferences(GetPageName(), CString(), CString(), 1);
      }
    } else if (m_bNewPage) {
      RestoreSnapshot(0, 0, 1);
    } else {
      RestoreSnapshot(1, 0, 1);
    }
    SetModified(FALSE);
    return IDNO;
  }
  // Kept: the rich page's controls added in this pass stay its own.
  if (IsFlashPage()) GetFlashContainer().DropUnsavedChildren(1);
  RestoreSnapshot(0, 0, 1);
  m_bNewPage = FALSE;
  SetModified(FALSE);
  return IDYES;
}

// ---- Undo -----------------------------------------------------------------------------------

void CPrjItem::AddUndoAction(std::unique_ptr<CActionStep> step) {
  if (!step || step->IsEmpty()) return;
  CPrjDoc* document = GetDocument();
  if (!m_pUndoHistory) m_pUndoHistory = std::make_unique<CActionHistory>(document ? document->GetUndoHost() : nullptr);
  if (document) document->SetUndoChangedFlag(FALSE);
  // The objects of the step have changed: the listeners hear it once the
  // step is recorded.
  std::vector<CDrawObj*> changed;
  for (int i = 0; i < step->GetActionCount(); ++i)
    if (auto* action = dynamic_cast<CActionObj*>(step->GetAction(i)))
      if (action->GetObject() && std::find(changed.begin(), changed.end(), action->GetObject()) == changed.end())
        changed.push_back(action->GetObject());
  m_pUndoHistory->SetPageItem(this);
  m_pUndoHistory->AddStep(std::move(step), 1);
  for (CDrawObj* object : changed)
    if (GetObjectList()->IndexOf(object) >= 0) UpdateObjectViews(ViewUpdate::kObject, object);
}

void CPrjItem::Undo() {
  if (!m_pUndoHistory) return;
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  if (CPrjDoc* document = GetDocument()) document->SetUndoChangedFlag(FALSE);
  m_pUndoHistory->SetPageItem(this);
  m_pUndoHistory->Undo();
  // Whatever the step put back, the page's listeners (views, the property
  // grid) read it again.
  UpdateObjectViews(ViewUpdate::kEverything, nullptr);
}

void CPrjItem::Redo() {
  if (!m_pUndoHistory) return;
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  if (CPrjDoc* document = GetDocument()) document->SetUndoChangedFlag(FALSE);
  m_pUndoHistory->SetPageItem(this);
  m_pUndoHistory->Redo();
  // Whatever the step put back, the page's listeners (views, the property
  // grid) read it again.
  UpdateObjectViews(ViewUpdate::kEverything, nullptr);
}

namespace {

// The drawing model's edit step: an object action per object, kept in a
// step of the page's history.
class CPageEditStep : public CObjectEditStep {
 public:
  explicit CPageEditStep(int kind) : m_step(std::make_unique<CActionStep>()) {
    if (kind > 0) m_step->SetType(kind);
  }
  void AddObjectAction(int actionType, CDrawObj* object) override {
    if (!object) return;
    if (actionType == ACTION_TRANSPARENT_COLOR && object->GetClassID() == 19)
      m_step->AddAction(std::make_unique<CActionImage>(object, actionType));
    else if (actionType == ACTION_GRAPHICS_NORMAL || actionType == ACTION_GRAPHICS_LOCKED ||
             actionType == ACTION_GRAPHICS_STRETCHED || actionType == ACTION_TRANSPARENT_COLOR ||
             actionType == ACTION_PAGE_FLIP_NAME)
      m_step->AddAction(std::make_unique<CActionButton>(object, actionType));
    else
      m_step->AddAction(std::make_unique<CActionObj>(object, actionType));
  }
  int GetActionCount() const override { return m_step->GetActionCount(); }
  void SetKind(int kind) override { m_step->SetType(kind > 0 ? kind : ACTION_NONE); }
  std::unique_ptr<CActionStep> Take() { return std::move(m_step); }

 private:
  std::unique_ptr<CActionStep> m_step;
};

}  // namespace

std::unique_ptr<CObjectEditStep> CPrjItem::CreateEditStep(int kind) { return std::make_unique<CPageEditStep>(kind); }

void CPrjItem::AddEditStep(std::unique_ptr<CObjectEditStep> step) {
  auto* own = dynamic_cast<CPageEditStep*>(step.get());
  if (!own) return;
  std::unique_ptr<CActionStep> taken = own->Take();
  AddUndoAction(std::move(taken));
}

void CPrjItem::CleanUpGroups(BOOL redraw) {
  PurgeGroupMembers();
  if (redraw) UpdateObjectViews(ViewUpdate::kEverything, nullptr);
}

// ---- What the page tells the document's listeners ------------------------------------------------

void CPrjItem::UpdateObjectViews(ViewUpdate update, CObject* object) {
  if (CPrjDoc* document = GetDocument())
    document->Notify(qv::document::CDocumentEvent::kObjectChanged, this, object, update);
}

void CPrjItem::NotifyObjectAdded(CDrawObj* object) {
  if (CPrjDoc* document = GetDocument()) document->Notify(qv::document::CDocumentEvent::kObjectAdded, this, object);
}

void CPrjItem::NotifyObjectRemoved(CDrawObj* object) {
  if (CPrjDoc* document = GetDocument()) document->Notify(qv::document::CDocumentEvent::kObjectRemoved, this, object);
}
