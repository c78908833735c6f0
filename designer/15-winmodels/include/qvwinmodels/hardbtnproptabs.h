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
// per state the object offers) and "Percent" (percent displays).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvwinmodels/keygrid.h"

class CPrjDoc;
class CPrjItem;
class CDrawObj;
class CDrawObjPropState;
class CActionBase;

namespace qv::windows::hardkeys {

class CHardButtonMgrModel;

// The kinds of object tab (the numbers the copy context keeps).
enum TabKind { kTabKeys = 0, kTabList = 1, kTabText = 2, kTabBorder = 3, kTabImage = 4, kTabPercent = 5, kTabGauge = 6,
               kTabButton = 7 };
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

  CKeyGrid& Grid() { return m_grid; }
  const CKeyGrid& Grid() const { return m_grid; }
  const CString& PageName() const { return m_strPageName; }
  void SetPageName(const CString& name) { m_strPageName = name; }
  bool IsModified() const { return m_bModified; }
  // Cells pasted into the grid count as a change of the page.
  void OnCellsPasted() { NoteChange(); }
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
  // The page's objects from the last to the first (the order every tab
  // walks).
  std::vector<CDrawObj*> ObjectsLastToFirst() const;
  // Rows, columns, one fixed row and column, and every cell written with
  // its text (headers in row 0), white and editable; the name column fixed.
  void BuildGrid(int rows, const std::vector<const char*>& headers);
  // The page item and the project marked modified.
  void NoteChange();

  CHardButtonMgrModel* m_pManager;
  CPrjDoc* m_pDoc;
  CString m_strPageName;
  CKeyGrid m_grid;
  int m_nRows = 0;
  bool m_bModified = false;
  CString m_strEditStart;
};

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
  int OnGridBeginEdit(int row, int column) override;
  int OnGridEndEdit(int row, int column) override;
  bool IsSignedColumnHidden() const { return m_bSignedHidden; }
  // 0 when the row's object lists "AllowSignedValue", else 1.
  int SignedNotAllowed(int row) const;

 private:
  std::vector<CDrawObj*> ListedObjects() const;
  std::vector<CString> m_names;
  bool m_bSignedHidden = true;
};

}  // namespace qv::windows::hardkeys
