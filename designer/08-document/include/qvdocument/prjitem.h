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

#include "qvarchive/collections.h"

#include "qvarchive/file.h"
#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvdocument/docitem.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/pagegroup.h"
#include "qvkelvo/flashobj.h"
#include "qvmodel/objecthost.h"
#include "qvundo/actionhistory.h"

class CAnimatedObject;
class CFlashContainer;
class CPrjDoc;
class CDC;
class CDrawView;
class CPanelPageConversion;
class CProperty;
class CPageWindow;
class CSubObject;
class CWidget;
class mySWF;
namespace qv::document {
struct ControlRecord;
}

class CPrjItem : public CDocItem, public CObjectPage {
  DECLARE_SERIAL(CPrjItem)
 public:
  // The name of the reserved sound-manager page.
  static constexpr const char* kSoundManagerPage = "_QUORVEL_Sound_Manager_QUORVEL_";
  // The hidden page of a Kelvo Graphics project.
  static constexpr const char* kDummyFlashPage = "~DummyFlashPage";
  // True for the two pages the user never sees: the hidden Kelvo Graphics
  // page and the sound manager's page.
  static bool IsHiddenPageName(const CString& name) { return name == kDummyFlashPage || name == kSoundManagerPage; }
  // Gives this page's data-source controls of data source `instance` the
  // page flip `page` with its choice index.
  void SetDataSourcePageFlip(int instance, const CString& page, int index);

  // A new, empty page item of the document (or of none). The item is not
  // in the document's item list until the document adds it.
  explicit CPrjItem(CPrjDoc* document = nullptr);
  // A copy of another page item: its page data and copies of its objects.
  static std::unique_ptr<CPrjItem> CopyOf(const CPrjItem& source);
  ~CPrjItem() override;

  // The record: version, project path, new-page flag, reserved int, the
  // rich-page byte (5000), theme index (5001), reserved values (5400), the
  // page data with its objects; a rich page then its container's record
  // (none for the hidden page) and, while pages travel through the page
  // clipboard, its control-copy mark.
  void Serialize(CArchive& ar) override;
  // Placeholders of kinds the project's panel holds again give way to
  // default objects of those kinds.
  void ReplaceSupportedPlaceholders();

  // ---- Page data ------------------------------------------------------------
  CPageData* GetPageData() const { return m_pPageData.get(); }
  // The document, as its objects see it.
  CObjectProject* GetProject() const override;
  CPrjItem* GetProjectPageItem() override { return this; }
  BOOL IsHiddenRichPage() const override { return GetPageName() == kDummyFlashPage; }
  // Copies the given page data into the item's own and attaches it again.
  void ReplacePageData(const CPageData& pageData);
  CString GetPageName() const override { return m_pPageData->m_strName; }
  void SetPageName(const CString& name) { m_pPageData->m_strName = name; }
  // The page size (320 x 240 for a page without data).
  CSize GetPageSize() const override { return CSize(m_pPageData->m_nWidth, m_pPageData->m_nHeight); }
  void SetPageSize(int width, int height);
  void GetGridSize(int& x, int& y) const override;
  void GetGridSize(CSize& size) const { GetGridSize(size.cx, size.cy); }
  void SetGridSize(int cx, int cy);
  // Snap is on when the flag is set and both grid spacings are above 0.
  BOOL IsSnapToGrid() const override;
  BOOL GetShowGrid() const { return m_pPageData->m_bGridVisible; }
  void SetShowGrid(BOOL flag) { m_pPageData->m_bGridVisible = flag; }
  // The view's rulers and the frames around every subpage reference (1
  // shown); kept while the program runs, not in the file.
  int GetShowRuler() const { return m_pPageData->m_bShowRuler; }
  void SetShowRuler(int show) { m_pPageData->m_bShowRuler = show ? 1 : 0; }
  int GetHighlightSubpages() const { return m_pPageData->m_bHighlightSubpages; }
  void SetHighlightSubpages(int on) { m_pPageData->m_bHighlightSubpages = on ? 1 : 0; }
  // The video grid: while it is on the page shows a 128 x 24 grid, and its
  // own grid spacing is kept to come back when it goes off.
  BOOL IsVideoGrid() const { return m_bVideoGrid; }
  void SetVideoGrid(BOOL on) { m_bVideoGrid = on ? TRUE : FALSE; }
  // Applies the video-grid flag: on keeps the spacing, sets 128 x 24 and
  // shows the grid; off puts the kept spacing back.
  void ApplyVideoGrid();
  // The kept grid spacing (the second grid pair): SaveGridSize keeps the
  // page's current spacing there, RestoreGridSize puts a kept spacing
  // (both above 0) back on the page.
  CPrjItem* SetSecondGridPair(int x, int y);
  CSize GetSecondGridPair() const { return m_savedGrid; }
  void SaveGridSize();
  void RestoreGridSize();
  int GetZoomFactor() const override { return m_nZoomFactor; }
  COLORREF GetBackgroundColor() const override { return m_pPageData->m_crBack; }
  WORD GetBackgroundStyle() const override { return m_pPageData->m_wBack; }
  CImageResource* GetBackgroundImage() const override;
  // The name of the page's background image (empty when none).
  CString GetBackgroundImageName() const;
  CString GetThemeStyleName() const { return m_pPageData->m_strThemeStyle; }
  // The panel type of the page's document (empty without one).
  CString GetPanelType() const;
  int GetPageJoin() const { return m_pPageData->GetJoin().GetNumber(); }
  void SetPageJoin(int join) { m_pPageData->GetJoin().SetNumber(join); }
  CObjectList* GetObjectList() { return &m_pPageData->GetObjectList(); }
  CObList* GetDrawObjList() override { return &m_pPageData->GetObjectList().GetList(); }
  int GetObjectCount() const { return static_cast<int>(m_pPageData->GetObjectList().GetCount()); }
  // Set while the page is drawn for an export or a print: painting then
  // copies the whole clip rectangle. Not stored.
  int IsWholePageCopy() const { return m_bWholePageCopy; }
  void SetWholePageCopy(int on) { m_bWholePageCopy = on ? 1 : 0; }
  int CountObjectsOfType(int typeId) const override;
  // The page's background animation: its first animation (type 25) marked
  // as the page's image; null when it has none.
  CAnimatedObject* GetBackgroundAnimation() const;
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
  // The page group that lists the page; empty for none.
  CString GetPageGroupName() const { return m_pPageData->m_strPageGroupName; }
  int IsDockingReleasePage() const { return m_pPageData->m_nKind == 4 ? 1 : 0; }
  int IsWindowLayout() const override { return (m_pPageData->m_nKind == 5 || m_pPageData->m_nKind == 6) ? 1 : 0; }
  int IsPageGroup() const { return m_pPageData->m_bPageGroup; }
  BOOL IsSoundManagerPage() const { return GetPageName() == kSoundManagerPage; }
  // 38 system bar, 37 popup window, 21 subpage, 22 page.
  int GetTreeImageIndex() const override;
  void SetPageTitle(const CString& text) { m_pPageData->m_strTitle = text; }
  // The snap-to-grid flag as the page stores it (IsSnapToGrid adds the
  // spacing test); the Snap to Grid command toggles it.
  int GetSnapToGrid() const { return m_pPageData->m_bSnapToGrid; }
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
  // Set while the page is being written to its archive (the property grid
  // shows none of its trees meanwhile).
  BOOL IsSaveInProgress() const { return m_bSaveInProgress; }
  const CString& GetProjectPath() const { return m_strProjectPath; }
  // The page's file is the project's file.
  CString GetPagePath() const override { return m_strProjectPath; }
  void SetProjectPath(const CString& path) { m_strProjectPath = path; }
  BOOL IsFlashPage() const { return m_bFlashPage; }
  void SetFlashPage(BOOL flag) { m_bFlashPage = flag ? TRUE : FALSE; }
  // The page's graphics container (its children, its page record and
  // tree); every page has one, a rich page stores it.
  CFlashContainer& GetFlashContainer() const { return *m_pContainer; }
  // Expires when the page item is destroyed (what outlives the page, such
  // as a view's container session, can tell).
  std::weak_ptr<void> GetLifetime() const { return m_lifetime; }
  // The mark the control copy operations set on pages; it travels only
  // with pages on the page clipboard.
  int m_nControlCopyMark = 0;
  // Where the next paste of copied rich-page controls lands, relative to
  // the copied places (every copy sets it back to (0, 0)).
  int m_nControlPasteOffsetX = 0, m_nControlPasteOffsetY = 0;
  // A rich page of a panel that turns shows and edits its rotated layout
  // (while the project is open; a page opens in its primary layout).
  BOOL GetRotatedLayout() const { return m_bRotatedLayout; }
  void SetRotatedLayout(BOOL rotated) { m_bRotatedLayout = rotated ? TRUE : FALSE; }
  // The page back in its primary layout (the rows of its trees that
  // belong to one layout follow) and every subpage reference on it placed
  // afresh in the rotated layout: its rotated place -1/-1, its rotated
  // size 0, its four scales 1. The page's views load it again; the other
  // controls keep their rotated places. True when anything changed (the
  // page is marked modified when a reference changed).
  bool ResetToPrimaryOrientation(CPrjDoc* document);
  // The page takes the size its container's page record holds (the
  // primary one: a page shown turned is drawn turned from it). True when
  // the page's size changed; nothing for a page that is not rich or a
  // record without a size.
  bool ApplyContainerPageSize();
  // The size the container's page record holds (0 x 0 for a page that is
  // not rich).
  void GetContainerPageSize(CSize& size) const;
  // Whether any control of the page's container holds a list of subpage
  // references (a subpage-host control).
  bool HasSubpageRefList() const;
  // The container forgets the subpages it was sent (a view loads them
  // again).
  void ClearContainerSubpageList();
  // The page's controls leave the project's Kelvo Object ID index (the
  // page is deleted); 1.
  int ReleaseKelvoObjectIds();
  // The index keeps of this page only the entries one of its controls
  // (with an id above 0) still carries; other pages' entries stay.
  void PruneKelvoObjectIds();
  // Binds a DSP parameter control to data source n: its parameter value
  // ends in ":DSP(n)" and its "DataSourceInstance" becomes n. Without
  // matchOnPage the object itself is bound; with it, the first control of
  // this page whose parameter has the object's parameter value. The number
  // of controls bound (0 or 1).
  int AssignDataSource(CPrjDoc* document, mySWF& object, int n, BOOL matchOnPage);

  // ---- Folders of the project tree --------------------------------------------------
  // Folders are read from page names: a name may begin with bracketed
  // folder names, outermost first ("[Lobby] [Lights] Dimmers" lies in
  // folder Lights of folder Lobby). An empty folder is kept by a folder
  // placeholder page named with the folder path alone.
  BOOL IsFolderPlaceholder() const { return m_pPageData->m_bFolderPlaceholder ? TRUE : FALSE; }
  void SetFolderPlaceholder(BOOL flag) { m_pPageData->m_bFolderPlaceholder = flag ? 1 : 0; }
  BOOL IsTreePlaceholder() const { return m_pPageData->m_bTreePlaceholder ? TRUE : FALSE; }
  BOOL IsPageLocked() const { return m_pPageData->m_bLocked ? TRUE : FALSE; }
  void SetPageLocked(BOOL flag) { m_pPageData->m_bLocked = flag ? 1 : 0; }
  // The page's label text: what the hard-key manager's Copy gives the page
  // it copies (kept while the program runs, not in the file).
  const CString& GetLabelText() const { return m_strLabelText; }
  void SetLabelText(const CString& text) { m_strLabelText = text; }
  void SetTreePlaceholder(BOOL flag) { m_pPageData->m_bTreePlaceholder = flag ? 1 : 0; }
  void SetCompileFlag(BOOL flag) { m_pPageData->m_bCompile = flag ? 1 : 0; }
  void SetSubpage(BOOL flag) { m_pPageData->m_bSubpage = flag ? 1 : 0; }
  // The folder names the page name begins with, outermost first (none for
  // a name with neither or only one kind of bracket).
  static std::vector<CString> SplitFolderPath(const CString& name);
  // The folder path of the names: "[a] [b]".
  static CString MakeFolderPath(const std::vector<CString>& names);
  // Whether the name is a folder path and nothing else.
  static BOOL IsFolderPathName(const CString& name);
  // The name shown in the tree: the part after the last "]", leading
  // blanks removed (the whole name without brackets).
  static CString GetDisplayName(const CString& name);
  // The page's folder path: the part of its name up to and including the
  // last "]" ("[Lobby] [Lights]"), recorded when the page is copied or
  // placed in a folder; until then read from the name. Not stored.
  CString GetFolderPath() const;
  void SetFolderPath(const CString& path) {
    m_strFolderPath = path;
    m_bFolderPathSet = TRUE;
  }
  // The page's id, given from the document's page-id counter when the
  // page is pasted (0 until then; not stored).
  int GetPageId() const { return m_nPageId; }
  void SetPageId(int id) { m_nPageId = id; }
  int GetThemeIndex() const { return m_themeState.themeIndex; }
  void SetThemeIndex(int index) { m_themeState.themeIndex = index; }
  // A rich page's theme: its index in the project's theme list (stored
  // with the page), the previous index, whether the theme was changed and
  // is still to be sent, and whether it is to be refreshed once the page's
  // container has loaded (these three not stored).
  IKelvoDocument::PageThemeState m_themeState{-1, -1, 0, 0};
  // A rich page's record update: queued (the page is listed for update),
  // forced (every control of it is updated) and whether it has any due.
  IKelvoDocument::PageUpdateFlags m_kelvoUpdate;
  // The rich page's own page-resize options (its tree's "PageResize").
  BOOL m_bScaleSubpages = TRUE, m_bScaleControls = TRUE;
  // The view that shows the page while it is open in an editor window.
  CDrawView* GetView() const override { return m_pView; }
  void SetView(CDrawView* view) { m_pView = view; }
  // The property tree the property grid built for the page (cached; the
  // item owns it).
  CProperty* GetPropertyTree() const { return m_pPropertyTree.get(); }
  void SetPropertyTree(std::unique_ptr<CProperty> tree);
  BOOL HasBrokenReference() const { return m_bBrokenReference; }
  void SetBrokenReference(BOOL broken) { m_bBrokenReference = broken; }

  // ---- Snapshots and keep-or-discard -------------------------------------------------
  void TakeSnapshot();
  void RenewSnapshot();
  void RestoreSnapshot(int read, int retake, int includeObjects);
  // The same for a rich page: its container's records come back from the
  // snapshot (the controls added in this pass forgotten first), its object
  // list is left as it is, and the project's Kelvo Object ID index drops
  // what no control of the page carries any more. A view showing the page
  // loads it again.
  void RestoreRichSnapshot(int read, int retake);
  // A rich page rebuilt by the document's work (a theme switch, a control
  // update) as that work closes its editor: what it holds now is what it
  // was saved as (its snapshot dropped), not a change to ask about.
  // Nothing for the project record's hidden page.
  void ReloadFlashPage();
  // While the page's view shows it: the references and subpage hosts of
  // the page that show the subpage of that name have it again as the
  // subpage is now.
  void RefreshSubpageRefsTo(const CString& name);
  int GetSnapshotCount() const { return static_cast<int>(m_snapshots.size()); }
  // Asks whether to keep the changes of the page being closed; IDYES,
  // IDNO, IDCANCEL, or IDNO without asking for a page without changes.
  int PromptKeepChanges(BOOL* modified);
  // Deletes the page's objects (the view's selection is emptied first).
  void ReleaseObjects();

  // ---- Undo ------------------------------------------------------------------------------
  // Records the step in the page's history, made on first use (a step
  // without actions is deleted); the page owns it.
  void AddUndoAction(std::unique_ptr<CActionStep> step);
  void FreeUndoHistory() { m_pUndoHistory.reset(); }
  CActionHistory* GetUndoHistory() const { return m_pUndoHistory.get(); }
  // Undo and Redo of the page's history (nothing without one).
  void Undo();
  void Redo();
  void UndoStep() { Undo(); }
  void RedoStep() { Redo(); }
  // The drawing model's edit steps: object actions recorded into the
  // page's history.
  std::unique_ptr<CObjectEditStep> CreateEditStep(int kind) override;
  void AddEditStep(std::unique_ptr<CObjectEditStep> step) override;
  // Objects that left the page drop out of its groups; emptied groups go,
  // the group selector and bounds are renewed and the page redrawn.
  void CleanUpGroups(BOOL redraw);

  // ---- What the page tells the document's listeners ------------------------------------------
  // Every view of the page updates itself for the object (null: all of
  // it); the document's listeners hear that the object changed.
  void UpdateObjectViews(ViewUpdate update, CObject* object) override;
  void NotifyObjectAdded(CDrawObj* object);
  void NotifyObjectRemoved(CDrawObj* object);
  void SetZoomFactor(int zoom) { m_nZoomFactor = zoom; }

  // ==== Page operations (pageops*.cpp) ===========================================
  // ---- Object list, page flips ------------------------------------------------------
  // Stores the object at the position (the object there leaves the list and
  // is handed back); 0 when the panel does not support the object's type.
  int SetObjectAt(POSITION pos, CDrawObj* object, std::unique_ptr<CDrawObj>* previous = nullptr);
  // Takes the object out of the page's list (it is not deleted).
  void RemoveObject(CDrawObj* object) override;
  POSITION FindObjectPosition(const CDrawObj* object);
  int CountSubpageReferenceObjects();
  // Deletes lines of no length and objects of no width or height.
  int RemoveDegenerateObjects();
  // Every object drops the join highlights that belong to no owner (those
  // a join search put on it); 1 when any was dropped.
  int RemoveJoinAnimateCtrls();
  int CountPageFlipsTo(const CString& name);
  int CountPageFlipButtons();
  int ClearDanglingPageFlips();
  void RenamePageFlips(const CString& oldName, const CString& newName);
  // ---- Deletion of the page and of its objects ------------------------------------
  int CanDeleteObjects();
  void PrepareObjectsForDelete();
  void AddDetachedReference(CDrawObj* reference);
  void ReattachDetachedReferences();
  int GetDetachedReferenceCount() const { return static_cast<int>(m_detachedRefs.size()); }
  // A page list or subpage list of another rich page's control that named
  // this page when it was deleted, and read "(None)" since: Undo of the
  // deletion gives it its value back.
  struct ClearedPageReference {
    CString pageName;  // the page holding the control
    int controlId = 0;
    CString key, name, value;
    int selected = 0;
  };
  void AddClearedPageReference(ClearedPageReference reference) { m_clearedRefs.push_back(std::move(reference)); }
  const std::vector<ClearedPageReference>& GetClearedPageReferences() const { return m_clearedRefs; }
  void ForgetClearedPageReferences() { m_clearedRefs.clear(); }
  // A subpage reference of another rich page that showed this page when it
  // was deleted, taken off that page's container (at its place in the
  // container's list): Undo of the deletion puts it back.
  struct RemovedSubpageReference {
    CString pageName;  // the page that held it
    int index = 0;
    std::unique_ptr<mySWF> record;
  };
  void AddRemovedSubpageReference(RemovedSubpageReference reference);
  std::vector<RemovedSubpageReference> TakeRemovedSubpageReferences();
  int GetRemovedSubpageReferenceCount() const { return static_cast<int>(m_removedRefs.size()); }
  // 1 when the page may be deleted (see the subpage-reference manager).
  int CheckSubpageDeletion(BOOL severalPages, BOOL silent, BOOL keepReferences);
  void SetKeptByUndo(BOOL kept) { m_bKeptByUndo = kept; }
  BOOL IsKeptByUndo() const { return m_bKeptByUndo; }
  BOOL WasFirstPage() const { return m_bWasFirstPage; }
  void SetWasFirstPage(BOOL flag) { m_bWasFirstPage = flag; }
  // ---- Subpage references ---------------------------------------------------------------
  int CountSubpageReferencesTo(const CString& name);
  int UpdateSubpageReferenceNames(CPrjItem* subpage);
  int RelinkSubpageReferences();
  void DetachReferencesToDeletedPage(CPrjItem* deleted);
  void RemoveSubpageReferencesTo(const CString& name);
  void DetachSubpageReferencesTo(const CString& name);
  int CanHoldSubpageReference(CPrjItem* subpage);
  CSubObject* AddSubpageReference(CPrjItem* subpage, int x, int y, CDrawObj* source);
  // Adds a reference for every subpage of the list at the point, as one
  // undo step; the number of references added.
  int AddSubpageReferences(const CObList& pages, int x, int y);
  void OpenReferencedSubpage(CDrawObj* object);
  BOOL IsPageGroupIndicator() const { return IsSubpage() && GetPageName() == "PageGroupIndicator"; }
  // ---- Subpage references of the project tree --------------------------------------
  void CopySubpageReferences(const CObList& references);
  // Pastes the references copied, as one undo step; with a point, they
  // lie from it on (the top left corner of them all there), else where
  // they lay (a little lower right on their own page). The references
  // pasted.
  std::vector<CDrawObj*> PasteFromClipboard(const CPoint* at = nullptr);
  void DeleteObjects(const CObList& objects);
  // Moves the references behind the target reference (null: to the end).
  void MoveSubpageReferencesAfter(CDrawObj* target, const CObList& references);
  // Gives every subpage reference of the list that pickable flag: each one
  // that changes leaves the view's selection and its tree item shows it
  // (the configuration tool hears each change); the page and the project
  // are marked modified when any changed. The number changed.
  int SetSubpageReferencesPickable(const CObList& references, BOOL pickable);
  // Looks up the image names of the object's states in the project (an
  // image file in the project's folder is taken in), then binds what its
  // kind binds (BindKindResourcesOf); 0 when a name found no image.
  int ImportPastedObjectResources(CDrawObj* object);
  // Binds the object's states' images, an animation's frames or a list's
  // images to the project's resources, as the object's kind has them; 0
  // when a list's image was not found.
  int BindKindResourcesOf(CDrawObj* object);
  // Whether BindKindResourcesOf has work for an object of the kind (its
  // states' images, an animation's frames, a list's images): the others
  // only have their states' image names looked up.
  static bool BindsKindResources(int classId);
  // Binds the page's background and every object's images to this
  // project again; 1 when every object succeeded. While the configuration
  // tool is loading the project it only marks the import as pending (1).
  int ReimportObjectResources(BOOL redraw, BOOL report);
  // The import put off while the tool loaded the project, run now (the
  // mark cleared); 1 without one.
  int RunPendingResourceImport(BOOL redraw, BOOL report);
  BOOL IsResourceImportPending() const { return m_bResourceImportPending; }
  // ---- Properties and background ----------------------------------------------------
  // The page properties command: 1 after OK, 0 after Cancel or for a rich page.
  int ShowPropertiesDialog();
  // Rebuilds the background for the page's size (and drops the dynamic
  // graphic a target panel cannot show); 0 when the image is missing.
  int ConvertBackgroundForPanel(CPrjDoc* document, const CString& sourceType, const CString& targetType);
  // The pictures a Kelvo Graphics record names (its picture rows, also the
  // ones not shown where the panel has rotated layouts; the page's own
  // record for none) become image resources of the document, each one
  // added as an undo step of the document; the record's rows take the
  // resources' names and the pictures' places in the document's working
  // folder, where the pictures are copied. Rows that are read-only, kept
  // out of the record's XML or name no picture file are passed over. The
  // panel types are those the record comes from and goes to (not asked).
  // The number of pictures registered.
  int ReimportKelvoImages(CPrjDoc* document, const CString& sourceType, const CString& targetType, mySWF* record);
  // Binds the background to the project's picture of its name (the page's
  // use of it counted), leaving what the page stores of its background as
  // it is. Nothing for a page without one, one bound to it already, or a
  // picture the project lacks.
  void BindBackgroundPicture();
  // An image of the project dropped on the page at a point (page
  // coordinates): the topmost object there that shows graphics shows it
  // in its current inactive state, else the page shows it as its
  // background; one undo step. 0 for an empty name or an image the
  // project cannot give.
  int DropImage(const CString& name, int x, int y);
  int FitBackgroundToPage();
  int UsesAsBackground(const CObjectResource* resource);
  void ReleaseBackgroundResource(CObjectResource* resource);
  void ReplaceResource(CObjectResource* oldResource, CObjectResource* newResource);
  // The project theme the page uses (its index is reset when out of range).
  CString GetThemeName();
  // ---- Theme page style ---------------------------------------------------------------
  // The page takes a page style of the project's theme: mode -5 its own
  // style by name (its background only where the style replaces
  // graphics), -7 none (the name "None", the background kept), any other
  // mode the given style's name and background (nothing without one).
  // Nothing for a page of no project.
  void ApplyThemeStyle(CDrawObj* style, int mode);
  // A new page takes the style of that name of the project's theme for
  // its kind (mode -6); nothing without a theme or such a style.
  void ApplyDefaultThemeStyle(const CString& name);
  void SetThemeStyleName(const CString& name);

  // ---- Size, defaults, conversion ------------------------------------------------------
  void ApplyProjectPageDefaults();
  // Moves every unlocked object that sticks out back onto the page (one undo step).
  void SnapBackInsidePage();
  int GetPageResizeMode() const { return m_nResizeMode; }
  void SetPageResizeMode(int mode) { m_nResizeMode = mode; }
  int ConvertToPanel(int targetWidth, int targetHeight, int targetCode, const CString& targetType, int sourceWidth,
                     int sourceHeight, int sourceCode, const CString& sourceType, int projectWide, CActionStep* step);
  // The first object of the page marked as a scripted control's item
  // whose name is the name (letter case counts); null when none.
  CDrawObj* FindScriptItem(const CString& name) const;
  // Every scripted control of the page moves to its own rectangle, so
  // that it publishes its size and place again.
  void RefreshScriptObjects();
  int ConvertObjectToPanel(CDrawObj* object, int targetWidth, int targetHeight, int targetCode,
                           const CString& targetType, int sourceWidth, int sourceHeight, int sourceCode,
                           const CString& sourceType);
  // ---- Groups ------------------------------------------------------------------------------
  CGroup* FindGroupById(int id) const;
  CGroup* GetFirstGroup() const;
  CGroup* GetGroupAfter(const CGroup* group) const;
  int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
  int GetFreeGroupId() const;
  BOOL IsExactGroup(const std::vector<CDrawObj*>& objects) const;
  BOOL ContainsObject(const CDrawObj* object) const;
  // Whether the object is shown (objects are hidden while a group is shown alone).
  BOOL IsObjectShown(const CDrawObj* object) const;
  void SetObjectShown(const CDrawObj* object, BOOL shown);
  CGroup* CreateGroup(const std::vector<CDrawObj*>& objects);
  void UngroupObjects(const std::vector<CDrawObj*>& objects);
  int DeleteGroup(CGroup* group);
  void DeleteAllGroups();
  void AddObjectToGroups(CDrawObj* object);
  void RemoveObjectFromGroups(CDrawObj* object);
  void RenumberObjectGroups(CDrawObj* object);
  void PurgeGroupMembers();
  void RenameGroup(const CString& newName, const CString& oldName, int id);
  void ShowGroup(int id, BOOL isolate);
  void HideGroup(int id);
  void HideAllGroups(BOOL redraw);
  void ShowAllGroups(BOOL redraw);
  void HideUngroupedObjects(BOOL redraw);
  void ShowUngroupedObjects(BOOL redraw);
  void SetShownGroup(int id);
  void ClearShownGroup() { SetShownGroup(0); }
  int GetShownGroup() const { return m_nShownGroup; }
  void RecalcNamedGroupBounds();
  // The selector text ("Show All|[1] name|..."), also given to the
  // property (without one, to the page's own group selector row).
  CString UpdateGroupSelector(CProperty* property = nullptr);
  // The views showing the page's rows read its group rows again.
  void RefreshGroupProperty();
  // The mark every group gets after the select tool moved or resized a
  // grouped object.
  void SetGroupsMovedFlag(BOOL moved);
  CRect GetGroupBounds(int groupId) const override;
  BOOL RemoveFromGroup(int groupId, CDrawObj* object, BOOL deleteEmpty) override;
  void RecalcGroupBounds() override;
  // ---- Key navigation -------------------------------------------------------------------
  int AutoAssignNavigation();
  int AssignNavigationDirections(CDrawObj* object);
  int ClearNavigation();
  CString MakeUniqueObjectName(const CString& base) const;
  void InitObjectNavigation(CDrawObj* object);
  // A pasted push button, slider or subpage reference whose navigation
  // name another object of the page uses takes a new one: a reference the
  // name of its subpage, or "%s_%i" with it and 2, 3, ...; the others the
  // next free "Item %d". Nothing without navigation on the panel.
  void MakeNavigationNameUnique(CDrawObj* object);
  // The page-group rules keep this page: its page-group flag is set or it
  // is the page-group indicator (kind 7). Deleting a reference to it
  // leaves the reference.
  int IsPageGroupProtected() const { return m_pPageData->m_nPageGroupPlace != 0 || m_pPageData->m_nKind == 7 ? 1 : 0; }
  void AdjustDefaultFocus(const CString& targetType, const CString& sourceType);
  CDrawObj* GetDefaultFocusObject();
  int GetFirstFocusJoin();
  // The compile's offset records of the subpage's push buttons and sliders
  // for a subpage reference with a focus offset on a page (this one), in
  // the document's offset-record list.
  void AddOffsetRecord(CPrjItem* subpage, CSubObject* reference, CPrjItem* page);
  int GetTargetFocusJoin(const CString& target);
  int GetReferenceFocusJoin(const CString& target);
  CPrjItem* FindReferencedSubpage(const CString& navigationName);
  CSubObject* FindSubpageReference(const CString& navigationName, const CString& subpageName);
  int GetDefaultFocusJoin(int mode);
  // ---- The compile hand-off and the design drawing ---------------------------------
  // What the compile learns of each object the page hands over.
  class CompileObserver {
   public:
    virtual ~CompileObserver() = default;
    // Just before the object compiles itself.
    virtual void BeforeObject(CDrawObj* /*object*/) {}
    // The object's answer; FALSE stops the page (CompilePage answers 0).
    // An item that answers -2 inside its scripted control abandons the
    // control's items instead, and is not told here.
    virtual BOOL AfterObject(CDrawObj* /*object*/, int /*answer*/) { return TRUE; }
  };
  // Compiles the page's objects into the page conversion: the default
  // focus join on panels of navigation mode 1, every kind the project
  // supports but subpage references in list order (scripted controls open
  // and close their items' lists), then the subpage references, then the
  // page join label. 1 when every object was handed over; 0 when the
  // compile was cancelled (or the observer stopped it).
  int CompilePage(CPanelPageConversion* conversion, CompileObserver* observer = nullptr);
  // The page join in the bottom-right corner of an ordinary page compiled
  // as debug output.
  void AddPageJoinLabel(CPanelPageConversion* conversion);
  // Where the label of the join stands on a page of the size: the bottom
  // 14 rows, 8 columns for the first digit and 8 more for every other.
  static CRect GetPageJoinLabelRect(int width, int height, int join);
  // Draws the objects for the window's view: the first context on panels of
  // code 2, else the second; the clip rectangle is handed to each object.
  // Subpage references are drawn last, and end last in the page's list.
  void DrawObjects(CPageWindow* window, CDC* panelCode2Context, CDC* context, const CRect& clip);
  // Moves the topmost subpage reference that has its front flag to the end
  // of the list; 1 when one moved.
  int BringSubpageReferenceToFront();
  // The join highlights of this tag are placed on the view by the next
  // drawing (0: none).
  void SetJoinAnimateTag(int tag) { m_nJoinAnimateTag = tag; }
  // Frames around the subpage references in the design drawing.
  void SetSubpageReferenceFrames(BOOL on) { m_bSubpageReferenceFrames = on; }
  BOOL HasSubpageReferenceFrames() const { return m_bSubpageReferenceFrames; }
  // Items of scripted controls are drawn while shown (all are at first).
  BOOL IsItemShown(const CDrawObj* item) const;
  void SetItemShown(const CDrawObj* item, BOOL shown);
  // The scripted control an item belongs to (its name is the control's
  // name, "|" and its own); null when none.
  CDrawObj* FindScriptOwner(const CDrawObj* item);
  // ---- Embedded applications, popup windows and widgets ------------------------------
  // Each toggle places the object of the list entry on the page, or takes
  // it off again, as one undo step.
  void ToggleEmbeddedApp(int index);
  void TogglePopupWindow(int index);
  void ToggleWidget(int index);
  int HasEmbeddedApp(int index);
  int HasPopupReference(const CString& popupName);
  int HasWidget(const CString& widgetName);
  void RemoveEmbeddedApp(int index);
  void RemovePopupReferences(const CString& popupName);
  void RemoveWidget(const CString& widgetName);
  CString GetEmbeddedAppName(int index) const;
  CPrjItem* GetPopupWindow(int index) const;
  CWidget* GetWidget(int index) const;
  int RemovePopupAndAppObjects();

  // Lets go of what the page holds besides its data: its groups, the
  // references it remembers, its undo history and snapshots.
  void ReleaseContents();

  // ---- Preview pictures -----------------------------------------------------------------
  // "<page path without extension>-Images\\<page>{<project file>}<kind>.jpg"
  // for kind 'D' (default look), 'I' (inactive), 'A' (active); with `lock`
  // the "-Lock" companion.
  CString GetPreviewPicturePath(char kind, BOOL lock) const;
  // Draws the page (background and shown objects) and writes the picture
  // into the file (JPEG); FALSE when it could not be written.
  BOOL WritePreviewImage(const CString& fileName);
  // Rewrites (or with `remove` deletes) the pictures of a page that has a
  // default picture, then its subpage-reference list.
  void UpdatePreviewImages(BOOL remove);
  // "<...>-Images\\<page>.ref": the distinct subpages the page shows, one a line.
  BOOL WriteSubpageReferenceList();
  // The project's preview picture: the project file with the extension
  // "jpg". A nonempty former preview-page name deletes the old picture
  // first; the page writes its picture there when it is the project's
  // preview page.
  void WriteProjectPreviewImage(const CString& formerPreviewPage);

  // ---- Control property transfer -------------------------------------------------------
  CProperty* SetPropertyValue(CProperty* root, const CString& nameOrKey, const CString& value, BOOL byKey);
  // The value of the legacy object's property of that display name
  // ("#PageFlip", "#DigitalPressJoin", ...); empty when it has none.
  CString GetObjectPropertyText(CDrawObj* object, const CString& displayName);
  void TransferObjectProperties(CPrjItem* legacyPage, CDrawObj* legacy, qv::document::ControlRecord* control, int kind);
  void TransferButtonLabels(CDrawObj* legacy, qv::document::ControlRecord* control, double textScale);
  void TransferButtonImages(CDrawObj* legacy, qv::document::ControlRecord* control);

  // ---- Legacy pages made into rich pages -------------------------------------------------
  // Fills this rich page from a page of classic objects of another project:
  // its size scaled from that project's panel size to this one's, its
  // compile flag, its background, and a control of the control library for
  // each object that has one (its values carried over), a reference for
  // each subpage reference to a page this project has. Objects left out
  // are named in the project's message log ("ConvertWarning!" lines).
  // 1, or 0 without the project's control library manifest (the page then
  // holds its references only, every other object named as left out).
  int ConvertLegacyPage(CPrjItem* legacyPage);
  // One control of that name at the object's place (kind 0: the object's
  // own type id); false when the library has no such control.
  bool AddConvertedControl(CPrjItem* legacyPage, CDrawObj* legacy, const CString& controlName, int kind);
  // A reference to the page of this project the legacy reference shows; null
  // when there is none.
  mySWF* ConvertSubpageReference(CPrjItem* legacyPage, CDrawObj* legacy);
  // A new subpage reference record of this rich page, not yet among its
  // children: child `id` showing `subpage` at (left, top) in the
  // subpage's own size, its control's description in `controlsFolder`,
  // with its rows of place and size, subpage and page index (ids not yet
  // given: the caller adds its own rows first).
  std::unique_ptr<mySWF> MakeSubpageRefRecord(const CPrjItem& subpage, int id, int left, int top,
                                              const CString& controlsFolder);
  // The legacy page's colour and picture in the page record's background rows.
  void ConvertBackground(CPrjItem* legacyPage);
  void CopyCompileFlag(CPrjItem* legacyPage);
  BOOL GetCompileFlag() const { return m_pPageData->m_bCompile ? TRUE : FALSE; }

  // ---- Label markup -----------------------------------------------------------------------
  struct TextFormat {
    CString text, face, size;
    int bold = 0, italic = 0, underline = 0;
    CString color;
  };
  static CString AddFontStyleTags(CString label, int bold, int italic, int underline);
  static int FindNoCase(const CString& text, const CString& needle, int start);
  CPrjItem* ClearSelectedControlInfo();
  void ParseSelectedControlFormat(const CString& formatText);
  // Rewrites the label (modes: 1 grow, 2 shrink, 3 size, 4 face, 5 colour);
  // `sizes` is the font toolbar's size list. Returns 1.
  int ApplyTextFormatToLabel(CString& label, int mode, const std::vector<CString>& sizes);
  TextFormat& GetSelectedFormat() { return m_selectedFormat; }
  std::vector<CString>& GetPageFonts() { return m_pageFonts; }

  // ---- The window that shows the page -----------------------------------------------------
  // The editor window of the page (not owned; null while none is shown).
  void SetPageWindow(CPageWindow* window) { m_pPageWindow = window; }
  CPageWindow* GetPageWindow() const { return m_pPageWindow; }
  // A rich page's frame is given this canvas whatever its page size.
  static constexpr int kCanvasSize = 3200;
  // The page data's size changes; with a window the frame follows and the
  // view shows the page size, and every object is told the new size.
  void ResizePage(CSize size);
  // The view shows the page size (enlarged display off), or the frame size.
  void ShowPageSize();
  void ShowFrameSize(BOOL immediate, BOOL enlarged);
  void ShowLayoutSize(int width, int height, BOOL enlarged, BOOL resizeFrame);
  void ShowCanvasFrame(int width, int height);
  // After the designer resized the page's frame.
  void OnFrameSizeMoved(int width, int height);
  // Redraws the page's views (a subpage: every view of the document);
  // 0 when the page has no design view.
  int UpdateViews(ViewUpdate update, CObject* object);
  CSize GetFrameSize() const { return m_sizeFrame; }
  CSize GetLastFrameSize() const { return m_sizeLastFrame; }
  BOOL IsEnlargedDisplay() const { return m_bEnlargedDisplay; }

  // ---- Join sounds ------------------------------------------------------------------------
  // The sound of the page's own page join.
  void SetPageSound(int sound);
  // 1 when a sound object of the page has the join.
  int HasSoundWithJoin(int join) const;
  // A join record (the caller owns it) for every sound with a join above
  // 0; 1 when any was appended.
  int CollectSoundJoins(CObList& joins) const;
  // 1 at the first sound, from the topmost down, of the name (without
  // regard to case); every sound passed on the way whose join is the
  // nonzero join sets joinClash.
  int FindSoundObject(const CString& name, int join, BOOL& joinClash) const;
  // Every other push button of the page that presses the button's main
  // join (a nonzero one) takes the button's feedback type, which all
  // buttons of one join share on the panel; each changed button marks the
  // page modified. The number of buttons changed.
  int SyncJoinSharedField(CDrawObj* button);

  // A re-import asked for while the configuration tool loaded the project.
  BOOL m_bResourceImportPending = FALSE;

  // ---- Values kept by the record -------------------------------------------------------
  int m_nReserved = 0;
  int m_nReservedInts[7] = {};
  CString m_strReserved[5];

 private:
  // Every object of the page learns the page size.
  void TellObjectsPageSize(int width, int height);
  void SerializeContainer(CArchive& ar);
  // The page's record into or out of a snapshot; a failed record is shown
  // once (ReportArchiveFailure) and passed on.
  void WriteSnapshotTo(CMemFile& file);
  void ReadSnapshotFrom(CMemFile& file);

  BOOL m_bFlashPage = FALSE;
  std::unique_ptr<CPageData> m_pPageData;
  CString m_strLabelText;
  std::unique_ptr<CFlashContainer> m_pContainer;
  std::shared_ptr<void> m_lifetime = std::make_shared<int>(0);
  BOOL m_bModified = FALSE;
  std::chrono::system_clock::time_point m_timeModified;
  CDrawView* m_pView = nullptr;  // not owned
  std::vector<std::unique_ptr<CMemFile>> m_snapshots;
  BOOL m_bWritingSnapshot = FALSE;
  CString m_strProjectPath;
  BOOL m_bNewPage = FALSE;
  BOOL m_bClosing = FALSE;
  BOOL m_bDeleted = FALSE;
  BOOL m_bSaveInProgress = FALSE;
  int m_nFileVersion = 0;
  std::unique_ptr<CActionHistory> m_pUndoHistory;
  std::unique_ptr<CProperty> m_pPropertyTree;
  CString m_strFolderPath;
  BOOL m_bFolderPathSet = FALSE;
  int m_nPageId = 0;
  int m_nZoomFactor = 1;
  BOOL m_bBrokenReference = FALSE;
  // Page operations.
  std::vector<CDrawObj*> m_detachedRefs;  // references of other pages, not owned
  std::vector<ClearedPageReference> m_clearedRefs;
  std::vector<RemovedSubpageReference> m_removedRefs;
  BOOL m_bKeptByUndo = FALSE;
  BOOL m_bWasFirstPage = FALSE;
  int m_nResizeMode = 1;
  BOOL m_bVideoGrid = FALSE;
  CSize m_savedGrid{0, 0};  // the spacing the video grid keeps
  int m_bWholePageCopy = 0;
  BOOL m_bRotatedLayout = FALSE;
  std::vector<std::unique_ptr<CGroup>> m_groups;
  int m_nShownGroup = 0;
  std::vector<const CDrawObj*> m_hiddenObjects;
  TextFormat m_selectedFormat;
  std::vector<CString> m_pageFonts;
  CPageWindow* m_pPageWindow = nullptr;  // not owned
  CSize m_sizeFrame;
  CSize m_sizeLastFrame;
  BOOL m_bEnlargedDisplay = FALSE;
  int m_nJoinAnimateTag = 0;
  BOOL m_bSubpageReferenceFrames = FALSE;
  std::vector<const CDrawObj*> m_hiddenItems;
};
