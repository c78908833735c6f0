// CPropertyGridManager: binds the selection of a page view (a page, one
// drawing object or several) to the property grid. It builds the property
// tree of an object class or page kind from the panel library's property
// definitions, caches it on the object or page item, reads the values into
// the rows, and applies edited rows back, each edit of one object or page
// as one undo step of its page.
//
// The grid itself is reached only through IPropertyGrid and message boxes
// only through IPropertyMessages, so the manager runs without a display;
// without a grid the manager records what it is bound to and does nothing
// more, as the design program does before its main window exists.
//
// Rows address their state by their state number (1 Inactive, 2 Active,
// 3 Hi/Inactive, 4 Hi/Active); a row of state s carries the state-1 id plus
// (s - 1) * 3000. Page rows carry 20000 + n on a page, 30000 + n on a
// subpage, 40000 + n on a system bar and 50000 + n on a popup window.
//
// Runs on the user-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvproperties/property.h"

class CDrawObj;
class CDrawObjPropState;
class CDrawObjPropStateList;
class CImageResource;
class CPrjDoc;
class CPrjItem;
class CVerticalScrollListChildItem;
class CVerticalScrollList;
class CDrawView;
struct PanelPropertyRecord;

// The property grid as the manager sees it.
class IPropertyGrid {
 public:
  virtual ~IPropertyGrid() = default;
  // Loads a tree into the grid (null empties it).
  virtual void LoadProperties(CProperty* tree) = 0;
  // The grid shows the current tree as it is; the manager clears it to
  // have the grid reloaded on the next refresh.
  virtual BOOL IsLoaded() const = 0;
  virtual void SetLoaded(BOOL loaded) = 0;
  // Rewrites the value column of one row.
  virtual void RedrawRow(CProperty* row) = 0;
  virtual void ShowPropertyHelp(CProperty* tree) = 0;
  // Selects the line the tree last stood on (-1: the line the grid was
  // last left on).
  virtual void RestoreSelectedRow(int line, int topLine) = 0;
  // The rows of the lines selected in the grid (several lines may be).
  virtual std::vector<CProperty*> GetSelectedRows() const { return {}; }
};

// Message boxes of the apply rules (OK boxes and warnings).
class IPropertyMessages {
 public:
  virtual ~IPropertyMessages() = default;
  virtual void Show(const CString& text, UINT style) = 0;
  // A question with OK and Cancel; the answer (IDOK or IDCANCEL).
  virtual int Ask(const CString& text, UINT style) {
    Show(text, style);
    return 1;
  }
};

class CPropertyGridManager {
 public:
  CPropertyGridManager();
  CPropertyGridManager(const CPropertyGridManager&) = delete;
  CPropertyGridManager& operator=(const CPropertyGridManager&) = delete;
  virtual ~CPropertyGridManager();

  void SetGrid(IPropertyGrid* grid) { m_pGrid = grid; }
  IPropertyGrid* GetGrid() const { return m_pGrid; }
  void SetMessages(IPropertyMessages* messages) { m_pMessages = messages; }
  // A rich page's control (its tree linked to its record, no drawing
  // object) takes an edited row through this: the row's value is set, the
  // value before it given; true when the control took it.
  using RichChildApply = std::function<bool(CProperty* property, const CString& before)>;
  void SetRichChildApply(RichChildApply apply) { m_richChildApply = std::move(apply); }
  const RichChildApply& GetRichChildApply() const { return m_richChildApply; }
  // A Kelvo Object ID given to a rich row is checked by the row's project
  // first (false: refused, said there). Without a check every id is taken.
  using KelvoIdCheck = std::function<bool(CProperty* property, const CString& value)>;
  void SetKelvoIdCheck(KelvoIdCheck check) { m_kelvoIdCheck = std::move(check); }
  bool CheckKelvoObjectId(CProperty* property, const CString& value) const {
    return !m_kelvoIdCheck || m_kelvoIdCheck(property, value);
  }

  // ---- Binding (the selection) -------------------------------------------------
  void ShowObjectProperties(CDrawObj* object, CPrjDoc* document, BOOL noSummary, CProperty* valueSource, int buildArg);
  void ShowPageProperties(CPrjItem* page, BOOL requested);
  void ReloadPageProperties(CPrjItem* page);
  void SetSelectedObjects(const std::vector<CDrawObj*>& objects) { m_selected = objects; }
  const std::vector<CDrawObj*>& GetSelectedObjects() const { return m_selected; }
  int GetSelectionCount() const { return static_cast<int>(m_selected.size()); }
  // After the selection changed: binds the grid to what the object's page
  // view has selected (the object alone without a view). changed (in and
  // out): 1 when the grid must be bound again; count (in and out): the
  // selection count the caller saw last. Either may be null.
  void OnSelectionChanged(CDrawObj* object, unsigned* changed, int* count);
  // The selected objects become those of the view's selection that the
  // grid edits (no subpage references to popup windows, scripted controls
  // or objects left out of the grid); answers the last of them.
  CDrawObj* CollectSelectableObjects(CDrawView* view);
  // Takes the object out of the selected objects and shows the program's
  // current object again (none when it was this one).
  void RemoveFromSelection(CDrawObj* object);
  void ClearSelectedObjects();
  // Empties the grid; with a document the program's current object and
  // page are forgotten as well.
  void ClearGrid(CPrjDoc* document);
  void ClearListRows(int state);
  void BuildMultiSelectTree();
  int MarkDifferingRows(CProperty* node, CDrawObj* other);
  void SetSourceTree(CProperty* tree);
  int GetSelectionKind() const;

  // ---- Refresh --------------------------------------------------------------------
  int RefreshGrid(int mode);
  int RefreshPropertyRow(CProperty* row);
  void UpdateObjectValues(CDrawObj* object);
  void RefreshTreeValues(CPrjItem* page, int mode);

  // ---- Building trees from the panel definitions ------------------------------
  int BuildObjectTree(CProperty* root, int objectId, BOOL remember, int skipSelection);
  int AddDefinitionRow(PanelPropertyRecord* definition, CProperty* root, int skipSelection);
  static int GetStateOfDefinitionId(int id);
  // The catalogue id a definition id stands for (ranges of definitions
  // share one handler), without the state offset.
  static int GroupedPropertyId(int localId);
  static int IsModeNumberUsed(int number, const CDrawObjPropStateList* list);
  int GetFirstFreeModeNumber(CProperty* row);
  void BuildFreeModeNumbers(CProperty* row);
  const CString& GetFreeModeNumbers() const { return m_strFreeModes; }

  // ---- Mode, group and image rows ---------------------------------------------------------
  // The mode row ("Mode %d", id 3901 + offset) of a mode below the state's
  // mode-list row, with its "Select Mode" child and copies of the state's
  // rows; null when the list row is not among its parent's children. A
  // build flag other than 1 creates nothing and returns the list row.
  CProperty* CreateModeRow(CProperty* listRow, int state, int mode, int build);
  // Mode rows for every mode of the current state's list after the first.
  int AddModeRows(CProperty* tree, CDrawObj* object);
  void SetSelectModeChoices(CProperty* node);
  int CloneStateRows(CProperty* source, CProperty* target, int state, int item, CProperty* gridRoot);
  // Gives a mode of the row's state list another number (kept in mode
  // order), makes it current and rebuilds the rows.
  void AddModeEntry(CDrawObj* object, CProperty* row, int oldNumber, int newNumber);
  CProperty* AddGroupItemRow(CProperty* parent, const CString& text, int group);
  // Page group rows: every child of node but the first is deleted, then one
  // group row (prop::GroupItem) follows for each named group of the page (with
  // useParent the selector row's parent is the node).
  static void DeleteChildrenButFirst(CProperty* node);
  void RebuildPageGroupRows(CProperty* node, CPrjItem* page, BOOL useParent);
  CProperty* AddImageItemRow(CProperty* parent, const CString& imageName, const CString& value, int index);
  // The rows of the page's background animation images ("Image 1" ...,
  // the file names without folders) below the group; 0 when the page has
  // no background animation.
  int BuildImageRows(CProperty* group, CPrjItem* page, int unused);
  // One frame row (id 2309) per frame of an animation, battery or RF
  // indicator below the frames group; 0 for other classes. Name list 1
  // then holds the frames' file names.
  int BuildAnimationFrameRows(CProperty* group, CDrawObj* object);
  CProperty* AddAnimationFrameRow(CProperty* parent, const CString& name, const CString& file, int index);
  const std::vector<CString>& GetFrameFileNames() const { return m_frameFiles; }
  // One group of rows (id 2701) per text item of a scrolling list (36:
  // text, digital join, page flip, template data) or vertical scroll list
  // (39: also serial join and synchronize) below the list-items group;
  // existing groups are rewritten. 0 for other classes.
  int BuildListItemRows(CProperty* group, CDrawObj* list);
  // The four icon groups of a vertical scroll list's item (2750 + 10 s for
  // list state s, rows 2751 + 10 s to 2756 + 10 s: resource, dithering,
  // compress, background, bleed colour, animation list join), and the rows
  // of one group read from the item.
  void AddListItemIconGroup(CProperty* itemGroup, CDrawObj* list, int index, int state);
  void FillListItemStateRows(CProperty* iconGroup, CVerticalScrollListChildItem* item, int state);
  // One row of a group (k: 0 resource ... 5 animation list join).
  static void FillListItemIconRow(CProperty* row, CVerticalScrollListChildItem* item, int state, int k);
  // The item texts of ids 201 and 203-216: the row's sub-item number
  // indexes the object's list of item texts (a subpage reference's 16
  // item names). Reading takes the text when the list holds that index
  // (else the row keeps its text); setting stores the row's text as the
  // name of its sub-item on a subpage reference, whose empty list first
  // gets its 16 empty names.
  static void ReadListItemText(CProperty* row, CDrawObj* object);
  static void SetSubpageRefItemName(CProperty* row, CDrawObj* object);

  // ---- Joins, effects, video inputs and value checks -------------------------------------
  // Join kinds: 1 digital, 2 analog, other serial. On compiler type 12 a
  // join other than 0 must lie in the panel's range of its kind; elsewhere
  // 0 to 65535.
  static int IsJoinInRange(int join, int kind);
  // A join typed or chosen for a row beyond the panel's range of its kind
  // (IsJoinInRange) is refused saying so: "Invalid entry - valid entries
  // range from %d to %d" with the range. Nonzero when it was refused.
  int RefuseJoinOutOfRange(int join, int kind);
  // The protected-join check of a join typed into a row (kind 0 digital,
  // 1 analog, 2 serial): tells the designer "Join %d is protected join"
  // and answers nonzero when the project protects the join.
  int ApplyJoinRow(CProperty* row, CDrawObj* object, int join, int kind);
  // ---- Conditional rows -------------------------------------------------------------
  // Shows or hides the animation's join rows after its join switch (2501)
  // or its fixed-source flag (2505) took `value`; the last visibility
  // answer, 0 when nothing was done, the id for other ids.
  int UpdateAnimationJoinRows(CDrawObj* animation, int id, int item, int value, int refresh);
  // Shows or hides the rows beside an image row (1601, 2801) by the
  // image's format, the panel's graphics support and the state's settings.
  void UpdateImageRows(CImageResource* image, CProperty* row, CDrawObj* object, CDrawObjPropState* state, int id,
                       int classId, int refresh);
  // Shows one of the two polarity rows (1336 when value2 < value1).
  void UpdateRangeModeRows(int value1, int value2, CDrawObj* object);
  void SetSizeRowText(int widthFlag, int value, int reset, int item);
  // A width that suits the object's height and a height that suits its
  // width in the aspect the row's number selects (1 4:3, 2 16:9).
  static void GetAspectSize(CSize& result, const CDrawObj* object, const CProperty* row);
  static int IsWiderThanHigh(const CDrawObj* object);
  // Resizes an object whose state sizes it to its graphic (graphics mode
  // 4) around its centre to the image plus the state's frame.
  static void FitObjectToImage(CDrawObjPropState* state, CDrawObj* object);
  static CString GetPageEffectName(int value, int alternative);
  // The direction part of a video switching effect value.
  static int GetEffectDirection(int value);
  // The name of a video switching effect: the panel's names when its
  // library has them, else the fixed names of the codes (10 to 14, 32784,
  // 32832); empty for a value without one.
  static CString GetEffectName(int value);
  // The switching effect value of an effect row (rowIsEffect set; the
  // direction from row 2060) or of the direction row (the name from row
  // 2028, else 2025). `effect` comes back when the other row is missing
  // or the name is no effect of the panel.
  static int GetEffectValue(int effect, CProperty* row, int rowIsEffect);
  // A video input value: low word the source (odd mother, even daughter
  // board), high word the input index on that board.
  static CString GetVideoInputName(int value);
  static int GetVideoInputValue(const CString& text);
  static int IsNumberFormatAllowed(const CString& format, int digits);
  // A duration row's value must lie in 1 to 30 (or in the panel's limits
  // for the effect's name); refused with "Please enter a number between %i
  // and %i".
  int CheckEffectDuration(CProperty* row);
  // Whether a page may leave the compile (switching on is always allowed).
  int CanChangePageCompile(CPrjItem* page, int compile);

  // ---- Row operations ---------------------------------------------------------------
  static int GetStateOffset(int state) { return state >= 2 && state <= 4 ? (state - 1) * 3000 : 0; }
  static int GetBasePropertyId(const CProperty* row);
  int HideNavigationGroupRow(CProperty* row, int id);
  int SetRowVisible(int baseId, int item, int show, int refresh);
  CProperty* SetRowValue(int baseId, int item, int kind, int value, int hide);
  CProperty* SetRowText(int baseId, int item, int setFlag, const CString& text);
  void SetSiblingsVisible(CProperty* node, int item, int show, int refresh);
  void SetSiblingsSuppressed(CProperty* node, int suppressed, int refresh);
  static int ParseNumber(const CString& text);
  static CString FormatNumber(int value);
  static int GetRowNumber(const CProperty* row) { return row ? ParseNumber(row->GetValue()) : 0; }
  static int GetWordPart(int value, int which);
  static int SetWordPart(int value, int part, int which);
  int HasMarkedPair(int id, int item) const { return FindMarkedPair(id, item) >= 0; }
  int FindMarkedPair(int id, int item) const;
  void MarkPair(int mode, int id, int item);
  int FindChangedId(int id) const;
  int MarkChangedId(int id, int status);
  const std::vector<int>& GetChangedIds() const { return m_changedIds; }

  // ---- Values: reading and applying -----------------------------------------------
  void ReadPropertyValue(CDrawObj* object, CProperty* row, CPrjDoc* document, BOOL useGivenState, int state);
  // Reads the object's values with the rows of its lists (modes, text
  // items) built anew, after entries of the lists were added or removed.
  void RebuildObjectRows(CDrawObj* object);
  void RefreshObjectRows(CProperty* node, CDrawObj* object);
  void RefreshPageValueRows(CProperty* node, CPrjItem* page, int mode);
  // Applies one edited row to the object: one undo step of the object's
  // page when the object changed; a refused value changes nothing and puts
  // the kept value back into the row.
  void ApplyPropertyValue(CDrawObj* object, CProperty* row, CPrjDoc* document, BOOL useGivenState, int givenState,
                          BOOL applyAll);
  void ApplyTreeToObject(CProperty* node, CDrawObj* object, CPrjDoc* document, int refresh);
  // Runs `edit` with every value it applies to objects or to pages
  // recorded into one undo step of `page` (no step when nothing changed).
  void ApplyAsOneStep(CPrjItem* page, const std::function<void()>& edit);
  void ApplyToSelection(CProperty* row, CDrawObj* object, BOOL applyAll);
  void CopyRowToOtherStates(CProperty* row, CDrawObj* object, CPrjDoc* document, int how);
  // Applies every visible value row below `node` to the page.
  void ApplyVisibleRows(CProperty* node, CPrjItem* page, CPrjDoc* document, int refresh);
  // The group rows directly below `tree`, read (mode 0) or applied (1).
  void RefreshPageGroups(CProperty* tree, CPrjItem* page, int mode);
  // Copies the rows of the changed ids from the source tree into the
  // current tree and applies them to the object.
  void CopyChangedValues(CDrawObj* object, CPrjDoc* document);
  // A join row shows the panel's description of the join when the object
  // shows descriptions (or `force`), else the number.
  void SetJoinRowText(CDrawObj* object, CProperty* row, int join, int force);
  void CopyRowFromState(CDrawObj* object, CProperty* row, CPrjDoc* document, int state);
  void ShowValueInState(CDrawObj* object, CProperty* row, CPrjDoc* document, int state);
  void GetPagePropertyText(CProperty* row, CPrjDoc* document);
  // Applies one edited page row: one undo step of the page when it changed.
  void ApplyPagePropertyValue(CProperty* row, CPrjDoc* document);

  // ---- Display forms ------------------------------------------------------------------
  static void FormatColorRow(CProperty* row, COLORREF color, WORD flag, int extra);
  static CString EncodeColor(COLORREF color, WORD flag, int extra);
  static CString FormatFontName(const LOGFONTA& font, BOOL limitedFonts);
  static CString EncodeFont(const LOGFONTA& font, BOOL limitedFonts);
  static CString FormatHundredths(int value);
  // A text of seconds as hundredths, cut toward zero ("1.5" 150, "0.29"
  // 28, text that is no number 0); none for seconds that are no finite
  // number or whose hundredths leave the range of an int (nan, inf,
  // 30000000), which no row stores.
  static std::optional<int> ParseHundredths(const CString& text);
  // Reads "RGB(r,g,b)" into a colour (red in the low byte), in any case and
  // with blanks around the parts; false when the text has another form or
  // a part lies outside 0 to 255.
  static bool ParseRgbText(const CString& text, COLORREF& color);
  // A colour as the grid shows it: "RGB(r,g,b)".
  static CString FormatRgbText(COLORREF color);
  // Why a typed colour was not taken, naming the form a colour cell takes.
  static CString ColourRefusal(const CString& text);
  // Tells the user (through the manager's message boxes).
  void Tell(const CString& text, UINT style) { ShowMessage(text, style); }
  // The page's background graphic: emptied, or bound to the project's image
  // of that name (the dynamic-graphic placeholder is taken into the project
  // when missing); false when there is no such image.
  static void ClearPageBackground(CPrjItem* page);
  bool BindPageBackground(CPrjItem* page, const CString& name, bool placeholder);
  // Asks the user; the answer of the box (IDYES, IDOK...).
  int Ask(const CString& text, UINT style) { return AskQuestion(text, style); }

  // ---- Accessors ------------------------------------------------------------------------
  CProperty* GetCurrentTree() const { return m_pCurrentTree; }
  // This grid's answers for the link rows of a scripted control it shows:
  // a row's object list is rebuilt through them (the objects selected and
  // shown here), and a changed row goes to each listed object as this
  // grid applies an edit.
  CProperty::IObjectListHost& GetObjectListHost() const;
  void SetCurrentTree(CProperty* tree) { m_pCurrentTree = tree; }
  // The grid shows nothing and keeps nothing of what it showed: no object,
  // page, selection or tree (what it showed may be going, with its project).
  void ShowNothing();
  CDrawObj* GetCurrentObject() const { return m_pCurrentObject; }
  CPrjItem* GetCurrentPage() const { return m_pCurrentPage; }
  // The project of the object or page this grid shows (null: none): the
  // panel the grid's rules and lists answer for, whichever project is
  // active.
  CPrjDoc* GetShownProject() const;
  int GetCurrentState() const { return m_nCurrentState; }
  void SetCurrentState(int state) { m_nCurrentState = state; }
  int GetNavigation() const { return m_bNavigation; }
  void SetNavigation(int on) { m_bNavigation = on; }
  int GetSynchronizeStates() const { return m_bSyncStates; }
  // Check-box mode: the grid's rows carry check boxes that tick their
  // properties (the ticked ids are the changed-id list).
  int IsCheckBoxMode() const { return m_bCheckBoxes; }
  void SetCheckBoxMode(int on) { m_bCheckBoxes = on; }
  // Apply mode: the ticked rows of the shown tree go to every object the
  // designer then selects; the grid keeps the tree.
  int IsApplyMode() const { return m_bApplyMode; }
  void SetApplyMode(int on) { m_bApplyMode = on; }
  // Raised before the grid reads an object's values again.
  int IsReloadNeeded() const { return m_bReloadNeeded; }
  void SetReloadFlag(int on) { m_bReloadNeeded = on; }
  void SetNoStateCopy(int on) { m_bNoStateCopy = on; }
  void SetKeepSourceTree(int on) { m_bKeepSourceTree = on; }
  CProperty* GetMultiSelectTree() const { return m_pMultiTree.get(); }
  CProperty* GetLastBuiltRoot() const { return m_pLastBuilt; }
  // The three name lists of imported resources: clear != 0 empties the
  // list, else the text is appended. The manager keeps them for their
  // importers.
  void AddImportName(const CString& text, int clear);
  void AddImportName2(const CString& text, int clear);
  void AddImportName3(const CString& text, int clear);
  const std::vector<CString>& GetImportNames() const { return m_importNames; }
  const std::vector<CString>& GetImportNames2() const { return m_importNames2; }
  const std::vector<CString>& GetImportNames3() const { return m_importNames3; }

  // What applying a row came to: no rule of the row's id took it, the
  // value was stored, or it was refused (the row shows the kept value).
  enum class Outcome { NoRule, Stored, Refused };
  // The read and apply rules of the property catalogue's entries (kept
  // with the catalogue's sources).
  struct Rules;

 private:
  RichChildApply m_richChildApply;
  KelvoIdCheck m_kelvoIdCheck;
  Outcome ApplyObjectRule(CDrawObj* object, CProperty* row, CDrawObjPropState* target, int id);
  Outcome ApplyPageRule(CPrjItem* page, CProperty* row, int setting);
  Outcome ApplyGroupRows(CPrjItem* page, CProperty* row);
  // An icon row of a vertical scroll list's item: a synchronized item takes
  // the edit in all four list states.
  Outcome ApplyListItemIconRow(CDrawObj* object, CProperty* row, int id);
  // A row of one of the two graphics of a vertical scroll list's bar.
  void ReadBarGraphicRow(CVerticalScrollList* list, CProperty* row, int id);
  Outcome ApplyBarGraphicRow(CDrawObj* object, CProperty* row, int id);
  // Where the dynamic-graphic placeholder picture is.
  static CString DynamicGraphicPath();
  // The catalogue's entry of the row's id for the object's class: the
  // entry's own rule when it has one, else its accessors in its form.
  bool ReadObjectRule(CDrawObj* object, CProperty* row, CDrawObjPropState* target, int id);
  bool ReadCatalogueEntry(CDrawObj* object, CProperty* row, CDrawObjPropState* target, int id);
  Outcome ApplyCatalogueEntry(CDrawObj* object, CProperty* row, CDrawObjPropState* target, int id);
  void ShowPageFlipEffectRows(CDrawObj* object, int item);
  void ShowSliderTypeRows(CDrawObj* object, CDrawObjPropState* target, int item, int type);
  CDrawObjPropState* TargetState(CDrawObj* object, int state, int item, bool select, const CProperty* row);
  void Refuse(CProperty* row, const CString& kept, const char* message);
  void ShowMessage(const CString& text, UINT style);
  int AskQuestion(const CString& text, UINT style);
  CProperty* FindRow(int baseId, int item) const;
  int PageBase(const CPrjItem* page) const;
  void RecordObjectStep(CDrawObj* object, std::unique_ptr<CProperty> before, std::unique_ptr<CProperty> after,
                        BOOL useGivenState, int state, std::function<void(CDrawObj*)> restoreBefore,
                        std::function<void(CDrawObj*)> restoreAfter);

  // What the link rows of scripted controls shown in this grid rebuild
  // their object lists through (see GetObjectListHost).
  class ObjectListHost;
  // Shared with the projects whose objects this grid shows (they hold it
  // weakly: it goes with the grid).
  std::shared_ptr<ObjectListHost> m_pObjectListHost;
  IPropertyGrid* m_pGrid = nullptr;          // not owned
  IPropertyMessages* m_pMessages = nullptr;  // not owned
  CProperty* m_pCurrentTree = nullptr;       // not owned: a cached tree or the multi-selection tree
  std::unique_ptr<CProperty> m_pMultiTree;
  CDrawObj* m_pCurrentObject = nullptr;
  CPrjItem* m_pCurrentPage = nullptr;
  std::vector<CDrawObj*> m_selected;
  CProperty* m_pLastBuilt = nullptr;
  CProperty* m_pSourceTree = nullptr;
  std::vector<CString> m_importNames, m_importNames2, m_importNames3;
  std::vector<CString> m_frameFiles;
  CString m_strFreeModes;
  int m_bSyncStates = 0;
  int m_bNavigation = 0;
  int m_bPageShown = 0;
  int m_bObjectShown = 0;
  int m_bReloadNeeded = 0;
  int m_bCheckBoxes = 0;
  int m_bApplyMode = 0;
  int m_bRebuildChildren = 0;
  int m_bNoStateCopy = 0;
  int m_bKeepSourceTree = 0;
  int m_bPageTreeRequested = 0;
  int m_nCurrentState = 1;
  // 1200 while a row of a slider's or gauge's second graphic runs the rule
  // of its first graphic's twin: the rows that rule finds by the first
  // graphic's ids (1601-1634) are then the second graphic's.
  int m_nGraphicPartIds = 0;
  // Runs the twin's rule of a second-graphic row with the state's second
  // graphic selected; false when the id has no twin the object keeps.
  bool ReadGraphicPartOne(CDrawObj* object, CProperty* row, CDrawObjPropState* target, int id);
  bool ApplyGraphicPartOne(CDrawObj* object, CProperty* row, CDrawObjPropState* target, int id, Outcome& outcome);
  int m_modeUsed[100] = {};
  int m_nSelectedCount = 0;
  std::vector<int> m_markedIds, m_markedItems;
  std::vector<int> m_changedIds;
  int m_nApplyDepth = 0;
  int m_nRefused = 0;  // counts the values an object refused
};
