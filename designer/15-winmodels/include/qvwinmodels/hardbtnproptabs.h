// The hard-key manager's object tabs of the Remote Editor (handheld
// remotes) without a display. A page of a remote carries its display's
// content as ordinary objects; a tab lists the objects of one kind on the
// page the manager shows and edits their values in a grid of its own. The
// grid is edited freely; OK of the manager (or showing another page)
// writes the rows back into the objects (Commit).
//
// Shared by every tab (the frame): the page name, the grid with its
// header row and fixed name column, the option list test, the copy and
// paste rules (through the manager) and marking the page and the project
// modified on a change. The tabs here: "Text" (texts and legends, one row
// per state the object offers), "Percent" (percent displays), "Image"
// (the state images of image objects and legends) and "List" (the items
// of the page's vertical scrolling list).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvwinmodels/keygrid.h"

class CPrjDoc;
class CPrjItem;
class CDrawObj;
class CObject;
class CDrawObjPropState;
class CActionBase;
class CVerticalScrollList;
class CAnimatedObject;

namespace qv::windows::hardkeys {

class CHardButtonMgrModel;

// The kinds of object tab (the numbers the copy context keeps).
enum TabKind {
  kTabKeys = 0,
  kTabList = 1,
  kTabText = 2,
  kTabBorder = 3,
  kTabImage = 4,
  kTabPercent = 5,
  kTabGauge = 6,
  kTabButton = 7
};
// The object types the tabs know.
inline constexpr int kTypeText = 5, kTypeLegend = 11, kTypePercent = 16, kTypeImage = 19, kTypeAnimation = 25,
                     kTypeScrollList = 39;
// The tab kind of an object type (0 for a type no tab shows).
int TabKindForObjectType(int typeId);
// "List", "Text", "Image", "Percent"; "" for the other kinds.
const char* TabCaption(int kind);

// The option list test: blanks removed, an empty list answers -1, a list
// naming the option as one of its ";" items (case counts) 0, else 1.
int TestObjectOption(const CString& options, const char* name);
// A check cell's clipboard token ("_~Y~_", "_~N~_"): no text of a cell.
bool IsCheckToken(const CString& text);

// The Text tab's alignment choices and values (3 "Left", 4 "Center",
// 5 "Right"; any other value shows "Left"; a text that is no choice is 0).
const char* AlignmentText(int value);
int AlignmentValue(const CString& text);

class CHardBtnPropTab : public IKeyGridOwner {
 public:
  CHardBtnPropTab(CHardButtonMgrModel* manager, CPrjDoc* document, const CString& pageName);
  ~CHardBtnPropTab() override;
  CHardBtnPropTab(const CHardBtnPropTab&) = delete;
  CHardBtnPropTab& operator=(const CHardBtnPropTab&) = delete;

  virtual int Kind() const = 0;
  // Builds the grid from the page's objects.
  virtual void Load() = 0;
  // The rows into the page's objects (the manager's OK, or another page
  // shown). Each object written is recorded first for the undo step.
  virtual void Commit(std::vector<std::unique_ptr<CActionBase>>& undo) = 0;
  // A click on a cell: a check cell the click may toggle (true when it
  // did).
  virtual bool OnGridClick(int row, int column) = 0;
  // Wizard mode: the name cell of a row whose object has a join the
  // configuration tool's join table holds without an action carries the
  // mark (image 0).
  virtual void RefreshJoinActionMarks() {}

  CKeyGrid& Grid() { return m_grid; }
  const CKeyGrid& Grid() const { return m_grid; }
  const CString& PageName() const { return m_strPageName; }
  void SetPageName(const CString& name) { m_strPageName = name; }
  bool IsModified() const { return m_bModified; }
  // The picker of "<Import>... " (the window's file dialog): the full path
  // of the image picked, or "" when none was.
  void SetImportPicker(std::function<CString()> pick) { m_pickImport = std::move(pick); }
  // What the tab last told the designer (the tests read it).
  const CString& LastMessage() const { return m_strMessage; }
  // Cells pasted into the grid count as a change of the page.
  void OnCellsPasted() { NoteChange(); }
  // The picture an entry of an image cell's list stands for, shown while
  // the mouse is over the entry: the panel's built-in image of that name
  // in the size of the row's object; "" for "<None>", "<Import>... " and
  // entries of no picture file.
  CString PreviewImagePath(int row, const CString& entry) const;
  int ObjectRows() const { return m_nRows; }

  // ---- The grid's owner ----
  bool IsColumnHidden(int column) const override;
  bool IsColumnLocked(int column) const override;
  bool IsColumnSkippedOnPaste(int column) const override;
  bool IsRowChecked(int) const override { return false; }
  void SetRowUseProject(int, int) override {}
  int OnGridBeginEdit(int row, int column) override;
  void RecordCopySource(GridCopyContext& context) override;
  bool CanPasteHere() override;

 protected:
  // The page the tab lists (null for a missing page, the project level
  // or a subpage).
  CPrjItem* ListedPage() const;
  // The object whose image size the previews of a row follow (none by
  // default).
  virtual CDrawObj* PreviewObject(int) const { return nullptr; }
  // The page's objects from the last to the first (the order every tab
  // walks).
  std::vector<CDrawObj*> ObjectsLastToFirst() const;
  // Rows, columns, one fixed row and column, and every cell written with
  // its text (headers in row 0), white and editable; the name column fixed.
  void BuildGrid(int rows, const std::vector<const char*>& headers);
  // The page item and the project marked modified; while the
  // configuration tool drives the program it holds the change too (the
  // manager's mark set) and hears of it, the row's item named.
  void NoteChange();
  // The item the tool knows for a row (an object of the page or a list's
  // item; null for none): reported around the row's edits.
  virtual CObject* ToolItem(int) const { return nullptr; }
  // Wizard mode: a row's edit is about to change its item (the row is the
  // one NoteChange reports), and the row's item is the selected one.
  void ReportEditStart(int row);
  void ReportRowSelected(int row) const;
  // A check cell's toggle by a click, reported before it is made; true
  // when the grid toggled it.
  bool ToggleCheckReported(int row, int column);
  // A check box toggled: while the tool drives the program the objects
  // take the tab's rows at once (the tool reads them right after the
  // notice), then the change is noted.
  void NoteCheckChange();
  // The drop-down entries of an image cell: "<None>", the panel's built-in
  // images of the size, (with `imageLists`) the panel's image lists and the
  // user's own of that size, then, on a panel that takes the project's own
  // images, the project's image files not yet among them and
  // "<Import>... " last.
  std::vector<CString> ImageChoices(int width, int height, bool imageLists) const;
  // The text an image cell shows for a stored image name.
  static CString ImageCellText(const CString& stored);
  // "<Import>... ": the picked file's full path ("" when none).
  CString PickImport() const { return m_pickImport ? m_pickImport() : CString(); }
  // The file name of one of the project's images.
  bool IsProjectImageName(const CString& name) const;
  // A message box of the tab (kept for the tests too).
  void Tell(const CString& text);

  CHardButtonMgrModel* m_pManager;
  CPrjDoc* m_pDoc;
  CString m_strPageName;
  CKeyGrid m_grid;
  int m_nRows = 0;
  bool m_bModified = false;
  int m_nToolRow = 0;  // the row the tab last worked on, for the tool
  CString m_strEditStart;
  std::function<CString()> m_pickImport;
  CString m_strMessage;
};

inline constexpr const char* kNoImage = "<None>";
inline constexpr const char* kImportImage = "<Import>... ";

// "Text": texts (type 5) and legends (type 11) whose option list names
// "InactiveStateText" or "ActiveStateText"; a row per named state (the
// inactive first): Name, Text, Indirect Text, Word Wrap, Alignment.
class CHardBtnPropTextTab : public CHardBtnPropTab {
 public:
  using CHardBtnPropTab::CHardBtnPropTab;
  static constexpr int kMaxRows = 40;
  enum Column { kName = 0, kText = 1, kIndirect = 2, kWordWrap = 3, kAlign = 4 };

  int Kind() const override { return kTabText; }
  void Load() override;
  void Commit(std::vector<std::unique_ptr<CActionBase>>& undo) override;
  bool OnGridClick(int row, int column) override;
  void RefreshJoinActionMarks() override;
  int OnGridBeginEdit(int row, int column) override;
  int OnGridEndEdit(int row, int column) override;

  // Whether Word Wrap and Alignment of the row may not be edited.
  bool IsWordWrapLocked(int row) const;
  bool IsAlignmentLocked(int row) const;
  void UpdateRowLocks(int row);
  // The question for a text that does not fit its object (the manager's);
  // tests answer it.
  void SetFitQuestion(std::function<bool(const CString&)> ask) { m_ask = std::move(ask); }

 private:
  struct Row {
    CString name;
    int type = 0;
    bool inactive = true;
  };
  struct Listed {
    CDrawObj* object;
    bool inactive, active;
  };
  std::vector<Listed> ListedObjects() const;
  CDrawObj* RowObject(int row) const;
  CObject* ToolItem(int row) const override;
  CDrawObjPropState* RowState(int row) const;

  std::vector<Row> m_records;
  CString m_strAlignStart;
  std::function<bool(const CString&)> m_ask;
};

// "Percent": percent displays (type 16) with a name: Name, Range (never
// seen), Precision, Append %, Signed (shown when the last row's object
// lists "AllowSignedValue").
class CHardBtnPropPercentTab : public CHardBtnPropTab {
 public:
  using CHardBtnPropTab::CHardBtnPropTab;
  static constexpr int kMaxRows = 15;
  enum Column { kName = 0, kRange = 1, kPrecision = 2, kAppend = 3, kSigned = 4 };

  int Kind() const override { return kTabPercent; }
  void Load() override;
  void Commit(std::vector<std::unique_ptr<CActionBase>>& undo) override;
  bool OnGridClick(int row, int column) override;
  void RefreshJoinActionMarks() override;
  int OnGridBeginEdit(int row, int column) override;
  int OnGridEndEdit(int row, int column) override;
  bool IsSignedColumnHidden() const { return m_bSignedHidden; }
  // 0 when the row's object lists "AllowSignedValue", else 1.
  int SignedNotAllowed(int row) const;

 private:
  std::vector<CDrawObj*> ListedObjects() const;
  CObject* ToolItem(int row) const override;
  std::vector<CString> m_names;
  bool m_bSignedHidden = true;
};

// "Image": the state images of image objects (type 19) and legends (type
// 11) whose option list names "InactiveStateImage" or "ActiveStateImage";
// a row per named state (the inactive first; an image object shows one):
// Name, Image (a built-in image of the object's size, an image list, an
// image of the project or an imported file).
class CHardBtnPropImageTab : public CHardBtnPropTab {
 public:
  using CHardBtnPropTab::CHardBtnPropTab;
  static constexpr int kMaxRows = 41;
  enum Column { kName = 0, kImage = 1 };

  int Kind() const override { return kTabImage; }
  void Load() override;
  void Commit(std::vector<std::unique_ptr<CActionBase>>& undo) override;
  bool OnGridClick(int row, int column) override;
  int OnGridBeginEdit(int row, int column) override;
  int OnGridEndEdit(int row, int column) override;
  // Whether the row may take an image list (image objects do, legends
  // do not).
  bool AllowsImageLists(int row) const;
  // The image the row holds: a file name, a full path, an image-list
  // path, or "".
  CString RowImage(int row) const;
  // The path written into the object's state on OK.
  CString ResolvedImage(int row) const;

  // ---- "Image Lists..." ----
  // The row's object when the row may take an image list (null else).
  CDrawObj* ImageListObject(int row) const;
  void ImageListKeySize(int row, int& width, int& height) const { RowImageSize(row, width, height); }
  // The file name (no folder) of the row's list, or the cell's text when
  // it shows no list.
  CString ImageListFileName(int row) const;
  // The list chosen in the dialog: the cell shows it and the row takes its
  // path.
  void SetImageListChosen(int row, const CString& fileName, const CString& path);

 private:
  struct Row {
    CString name;
    int type = 0;
    bool inactive = true;
    bool lists = false;
    CString image;
    bool changed = false;
  };
  struct Listed {
    CDrawObj* object;
    bool inactive, active;
  };
  std::vector<Listed> ListedObjects() const;
  CDrawObj* RowObject(int row) const;
  CDrawObj* PreviewObject(int row) const override { return RowObject(row); }
  CObject* ToolItem(int row) const override;
  void RowImageSize(int row, int& width, int& height) const;
  void PrepareImageCell(int row);

  std::vector<Row> m_records;
};

// "List": the items of the page's vertical scrolling list (type 39), a row
// per item up to fifty: Item, Image, Text, Indirect Text, Page Flip; the
// "# Items" count, "Program Sets List Size at Run-time", "Retain List
// Position", and Clear, Move Up and Move Down. When the page's animation
// (type 25) holds the item images, the images go into its frames.
class CHardBtnPropListTab : public CHardBtnPropTab {
 public:
  using CHardBtnPropTab::CHardBtnPropTab;
  static constexpr int kRows = 50;
  enum Column { kItem = 0, kImage = 1, kText = 2, kIndirect = 3, kPageFlip = 4 };

  int Kind() const override { return kTabList; }
  void Load() override;
  void Commit(std::vector<std::unique_ptr<CActionBase>>& undo) override;
  bool OnGridClick(int row, int column) override;
  void RefreshJoinActionMarks() override;
  int OnGridBeginEdit(int row, int column) override;
  int OnGridEndEdit(int row, int column) override;

  CVerticalScrollList* ListObject() const { return m_pList; }
  CAnimatedObject* AnimationObject() const { return m_pAnimation; }
  int MaxItems() const { return m_nMaxItems; }
  int ItemCount() const { return m_nItemCount; }
  bool SizeAtRunTime() const { return m_bSizeAtRunTime; }
  bool RetainPosition() const { return m_bRetain; }
  bool HidesIndirectText() const;
  bool HidesAnimationImages() const;
  const std::vector<CString>& PageFlipChoices() const { return m_pageFlips; }
  CString RowImage(int row) const;

  // "# Items": a text typed or chosen; true when it was applied. A text
  // that is no number from 0 to the maximum (digits only, no leading
  // zero; empty counts as 0) is refused with "Valid Entries are (0 - %d)".
  bool SetItemCountText(const CString& text);
  void SetSizeAtRunTime(bool on);
  void SetRetainPosition(bool on);
  // The buttons for the current row and the grid's selection.
  struct Buttons {
    bool moveUp = false, moveDown = false, clear = false;
  };
  Buttons GetButtons() const;
  int CurrentRow() const { return m_nCurRow; }
  void SetCurrentRow(int row) { m_nCurRow = row; }
  // The grid's selection moved to the row: it is the current row, and
  // while the tool drives the program the tool hears of the row's item,
  // or that nothing is selected for a row past the items.
  void OnGridSelChanged(int row);
  // Clear resets the selected rows; Move Up and Move Down swap the
  // current row with its neighbour (the current row follows).
  void Clear();
  // Delete on a page-flip cell of an item: "(None)".
  bool ClearPageFlip(int row);
  bool MoveUp();
  bool MoveDown();
  // The question for a text wider than the list (the manager's); tests
  // answer it.
  void SetFitQuestion(std::function<bool(const CString&)> ask) { m_ask = std::move(ask); }

  // ---- "Image Lists..." ----
  // Offered for an item's row when the item images are the list's own
  // (no animation takes them and the list does not hide them).
  bool CanChooseImageList(int row) const;
  void ImageListKeySize(int& width, int& height) const { ImageSize(width, height); }
  // The file name (no folder) of the row's list, or the cell's text.
  CString ImageListFileName(int row) const;
  // The list chosen in the dialog: the row shows and takes it, and every
  // image cell offers it.
  void SetRowImageList(int row, const CString& fileName, const CString& path);

 private:
  struct Swap {
    CString text, image, rowImage, pageFlip;
    BOOL indirect = FALSE;
  };
  CDrawObj* PreviewObject(int) const override;
  CObject* ToolItem(int row) const override;
  void SyncItem(int row);
  void FindObjects();
  void FillPageFlipChoices();
  void LoadItems();
  void ImageSize(int& width, int& height) const;
  void SetRowEditable(int row);
  void ClearRow(int row);
  void SwapRows(int a, int b);
  bool CheckTextFits(int row);
  bool IsKnownImageChoice(const CString& text) const;
  CString FrameImage(int row) const;

  CVerticalScrollList* m_pList = nullptr;
  CAnimatedObject* m_pAnimation = nullptr;
  int m_nMaxItems = kRows;
  int m_nLoadedCount = 0;
  int m_nItemCount = 0;
  int m_nCurRow = 0;
  bool m_bSizeAtRunTime = false, m_bRetain = false;
  std::vector<CString> m_imageChoices, m_pageFlips;
  std::vector<CString> m_rowImages, m_loadedImages;
  CString m_strImageStart, m_strFlipStart;
  std::function<bool(const CString&)> m_ask;
};

}  // namespace qv::windows::hardkeys
