// CPrjItem: a page of the project document (an ordinary page, a subpage or
// popup window, a window layout, the system bar, a docking release page or
// the reserved sound-manager page). It owns the page's data record with
// the objects, its snapshots (the page's own record in memory, taken when
// the page is opened or the project saved, read back when changes are
// discarded) and its undo history, and stores itself in the project file.
// To its objects it is their page (CObjectPage).
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "qvarchive/file.h"
#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvdocument/docitem.h"
#include "qvdocument/pagedata.h"
#include "qvmodel/objecthost.h"
#include "qvviews/actionhistory.h"

class CPrjDoc;
class CDrawView;

class CPrjItem : public CDocItem, public CObjectPage {
  DECLARE_SERIAL(CPrjItem)
 public:
  // The name of the reserved sound-manager page.
  static constexpr const char* kSoundManagerPage = "_QUORVEL_Sound_Manager_QUORVEL_";
  // The hidden page of a Kelvo Graphics project.
  static constexpr const char* kDummyFlashPage = "~DummyFlashPage";

  // A new, empty page item of the document (or of none). The item is not
  // in the document's item list until the document adds it.
  explicit CPrjItem(CPrjDoc* document = nullptr);
  // A copy of another page item: its page data and copies of its objects.
  static std::unique_ptr<CPrjItem> CopyOf(const CPrjItem& source);
  ~CPrjItem() override;

  // The record: version, project path, new-page flag, reserved int, the
  // rich-page byte (5000), theme index (5001), reserved values (5400), the
  // page data with its objects.
  void Serialize(CArchive& ar) override;

  // ---- Page data ------------------------------------------------------------
  CPageData* GetPageData() const { return m_pPageData.get(); }
  // The document, as its objects see it.
  CObjectProject* GetProject() const override;
  // Copies the given page data into the item's own and attaches it again.
  void ReplacePageData(const CPageData& pageData);
  CString GetPageName() const override { return m_pPageData->m_strName; }
  void SetPageName(const CString& name) { m_pPageData->m_strName = name; }
  // The page size (320 x 240 for a page without data).
  CSize GetPageSize() const override { return CSize(m_pPageData->m_nWidth, m_pPageData->m_nHeight); }
  void SetPageSize(int width, int height);
  void GetGridSize(int& x, int& y) const override;
  BOOL IsSnapToGrid() const override { return m_pPageData->m_bSnapToGrid ? TRUE : FALSE; }
  BOOL IsGridVisible() const { return m_pPageData->m_bGridVisible; }
  void SetGridVisible(BOOL flag) { m_pPageData->m_bGridVisible = flag; }
  int GetZoomFactor() const override { return m_nZoomFactor; }
  CObjectList* GetObjectList() { return &m_pPageData->GetObjectList(); }
  CObList* GetDrawObjList() override { return &m_pPageData->GetObjectList().GetList(); }
  int CountObjectsOfType(int typeId) const override;
  // Adds an object to the page's list (sound objects always; other types
  // only when the panel supports them); 0 when refused.
  int AddObject(CDrawObj* object) override;
  // Puts the new object at the old one's place in the page's list and in
  // the view's selection; the new object's page item becomes this page.
  // 0 when the old object is not on the page.
  int ReplaceObject(CDrawObj* oldObject, CDrawObj* newObject) override;

  // ---- Page kinds and flags ------------------------------------------------------
  int IsSubpage() const override { return m_pPageData->m_bSubpage == 1 ? 1 : 0; }
  int IsPopupWindow() const override { return m_pPageData->m_popup[0] != 0 ? 1 : 0; }
  int IsSystemBar() const { return m_pPageData->m_bSystemBar; }
  int IsDockingReleasePage() const { return m_pPageData->m_nKind == 4 ? 1 : 0; }
  int IsWindowLayout() const override { return (m_pPageData->m_nKind == 5 || m_pPageData->m_nKind == 6) ? 1 : 0; }
  int IsPageGroup() const { return m_pPageData->m_bPageGroup; }
  BOOL IsSoundManagerPage() const { return GetPageName() == kSoundManagerPage; }
  // 38 system bar, 37 popup window, 21 subpage, 22 page.
  int GetTreeImageIndex() const override;
  void SetPageTitle(const CString& text) { m_pPageData->m_strTitle = text; }
  void SetSnapToGrid(int flag) { m_pPageData->m_bSnapToGrid = flag; }
  BOOL IsObjectTypeSupported(int typeId) const override;

  // ---- Modification state ---------------------------------------------------------
  void SetModified(BOOL modified) override;
  BOOL GetModifiedFlag() const { return m_bModified; }
  // The modified flag, or changes in the page's undo history since its save point.
  BOOL IsModified() const;
  std::chrono::system_clock::time_point GetModifiedTime() const { return m_timeModified; }
  BOOL IsNewPage() const { return m_bNewPage; }
  void SetNewPage(BOOL flag) { m_bNewPage = flag; }
  void SetDeleted(BOOL deleted) { m_bDeleted = deleted; }
  BOOL IsDeleted() const override { return m_bDeleted; }
  void SetClosing(BOOL closing) { m_bClosing = closing; }
  BOOL IsClosing() const { return m_bClosing; }
  const CString& GetProjectPath() const { return m_strProjectPath; }
  void SetProjectPath(const CString& path) { m_strProjectPath = path; }
  BOOL IsFlashPage() const { return m_bFlashPage; }
  int GetThemeIndex() const { return m_nThemeIndex; }
  void SetThemeIndex(int index) { m_nThemeIndex = index; }
  // The view that shows the page while it is open in an editor window.
  CDrawView* GetView() const override { return m_pView; }
  void SetView(CDrawView* view) { m_pView = view; }
  BOOL HasBrokenReference() const { return m_bBrokenReference; }
  void SetBrokenReference(BOOL broken) { m_bBrokenReference = broken; }

  // ---- Snapshots and keep-or-discard -------------------------------------------------
  void TakeSnapshot();
  void RenewSnapshot();
  void RestoreSnapshot(int read, int retake, int includeObjects);
  int GetSnapshotCount() const { return static_cast<int>(m_snapshots.size()); }
  // Asks whether to keep the changes of the page being closed; IDYES,
  // IDNO, IDCANCEL, or IDNO without asking for a page without changes.
  int PromptKeepChanges(BOOL* modified);
  // Deletes the page's objects (the view's selection is emptied first).
  void ReleaseObjects();

  // ---- Undo ------------------------------------------------------------------------------
  // Records the step (a step without actions is deleted); the page owns it.
  void AddUndoAction(std::unique_ptr<CActionStep> step);
  void FreeUndoHistory() { m_pUndoHistory.reset(); }
  CActionHistory* GetUndoHistory() const { return m_pUndoHistory.get(); }
  void Undo();
  void Redo();

  // ---- Values kept by the record -------------------------------------------------------
  int m_nReserved = 0;
  int m_nReservedInts[7] = {};
  CString m_strReserved[5];

 private:
  // The page's record into or out of a snapshot; a failed record is shown
  // once (ReportArchiveFailure) and passed on.
  void WriteSnapshotTo(CMemFile& file);
  void ReadSnapshotFrom(CMemFile& file);

  BOOL m_bFlashPage = FALSE;
  std::unique_ptr<CPageData> m_pPageData;
  BOOL m_bModified = FALSE;
  std::chrono::system_clock::time_point m_timeModified;
  CDrawView* m_pView = nullptr;  // not owned
  std::vector<std::unique_ptr<CMemFile>> m_snapshots;
  BOOL m_bWritingSnapshot = FALSE;
  CString m_strProjectPath;
  BOOL m_bNewPage = FALSE;
  BOOL m_bClosing = FALSE;
  BOOL m_bDeleted = FALSE;
  int m_nFileVersion = 0;
  std::unique_ptr<CActionHistory> m_pUndoHistory;
  int m_nThemeIndex = -1;
  int m_nZoomFactor = 1;
  BOOL m_bBrokenReference = FALSE;
};

