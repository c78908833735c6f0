// The join picker: bound to a join combo box of a dialog, it shows the
// join as "None" (0), "KEY CLICK" (-1) or its number, reads what the
// designer types, refuses joins the project and panel do not allow, and
// picks a join from the join map. The owning dialog keeps its own copy of
// the join by taking the values the picker returns.
//
// The picker holds no window: it reaches its combo box through
// `IJoinComboBox`, tells its owner through `IJoinPickerOwner` (the
// registered message "FocusReset") and runs the join map its combo box
// offers (`IJoinComboBox::GetJoinMap`: the map of the frame the box is
// in). Without a join map the pick leaves the join as it is.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;
class CPrjDoc;

namespace qv::objdialogs {

class IJoinMapDialog;

// The combo box (a drop-down with an edit field) as the picker sees it.
class IJoinComboBox {
 public:
  virtual ~IJoinComboBox() = default;
  virtual int GetDlgCtrlID() const = 0;
  virtual CString GetEditText() const = 0;
  // Sets the edit text without reporting it as the designer's edit.
  virtual void SetEditText(const CString& text) = 0;
  virtual void ResetContent() = 0;
  virtual void AddString(const CString& text) = 0;
  // Many entries at once (a list of every join number of a range).
  virtual void AddStrings(const std::vector<CString>& texts) {
    for (const CString& text : texts) AddString(text);
  }
  virtual void SetCurSel(int index) = 0;
  // The combo box on the screen.
  virtual CRect GetScreenRect() const = 0;
  virtual void SetFocus() = 0;
  // The width an entry's text takes in the list, and the width of the
  // dropped-down list (never narrower than the box).
  virtual int GetTextWidth(const CString& text) const = 0;
  virtual int GetDroppedWidth() const = 0;
  // The system's widths of a vertical scroll bar and of a window edge.
  virtual int GetScrollBarWidth() const = 0;
  virtual int GetEdgeWidth() const = 0;
  virtual void SetDroppedWidth(int width) = 0;
  // The join map of the window the box is in (its frame's, not owned):
  // null where there is none, and a pick then keeps the join.
  virtual IJoinMapDialog* GetJoinMap() const = 0;
};

// Widens the combo box's dropped-down list to its widest entry plus a
// vertical scroll bar and an edge; it never shrinks.
void WidenDroppedList(IJoinComboBox& combo, const std::vector<CString>& entries);

// "(None)" and the panel's described joins of a kind (digital or analog;
// any other kind has none), for digital joins also the panel's keyboard
// joins when `withKeyboard` (the project includes the keyboard).
std::vector<CString> DescribedJoins(const qvpanelcaps::PanelRef& panel, int kind, bool withKeyboard);
// The panel's keyboard joins of a category (0 digital, 2 serial).
void AddKeyboardJoins(const qvpanelcaps::PanelRef& panel, std::vector<CString>& out, int category);

// The window that owns the picker.
class IJoinPickerOwner {
 public:
  virtual ~IJoinPickerOwner() = default;
  // A synchronous message: "FocusReset" with the combo box's control id.
  virtual void SendMessage(UINT message, WPARAM wParam, IJoinComboBox* combo) = 0;
};

// What the join map dialog is opened with.
struct JoinMapRequest {
  enum Mode { kNoMode = 0, kDigital = 1, kAnalog = 2, kSerial = 3, kPageJoin = 6 };
  CDrawObj* object = nullptr;
  IJoinPickerOwner* owner = nullptr;
  int mode = kNoMode;
  CPoint position;  // the dialog's top-left corner on the screen
  CPrjDoc* document = nullptr;
  int join = 0;
  int minJoin = 0;
  int maxJoin = 0;
  int placeAbove = 0;
};

// The join map dialog, run modally. Its result: a join of 0 or more, -1
// for "KEY CLICK" and for a cancelled dialog.
class IJoinMapDialog {
 public:
  virtual ~IJoinMapDialog() = default;
  virtual int DoModal(const JoinMapRequest& request) = 0;
};

// The number of the registered message "FocusReset".
UINT FocusResetMessage();

class CJoinPicker {
 public:
  // The panel asked about: the object's own (qv::model::PanelOf).
  const qvpanelcaps::PanelRef& GetPanel() const;
  // Join kinds.
  static constexpr int kDigital = 1, kAnalog = 2, kSerial = 3, kStateAnalog = 4, kScrollAnalog = 5, kPageJoin = 6,
                       kPageJoinAlt = 22;
  // Where the join map goes when it is placed above: at the combo box's
  // right end, moved up when it would reach below the work area.
  static constexpr int kMapOffsetX = 197, kMapHeight = 180, kMapRaise = 204;

  CJoinPicker() = default;
  CJoinPicker(const CJoinPicker&) = delete;
  CJoinPicker& operator=(const CJoinPicker&) = delete;
  // Refreshes the project's join manager when the picker has a document.
  ~CJoinPicker();

  // Stores the arguments, takes the document from the object and shows the
  // join. Returns the picker.
  CJoinPicker* Init(IJoinPickerOwner* parent, CDrawObj* object, IJoinComboBox* combo, int kind, int join,
                    int placeAbove);
  // The list becomes the single entry "None"; the edit text "None" for 0,
  // else the number.
  void SetJoin(int join);
  // Reads the edit text: "KEY CLICK" is -1, anything else its leading
  // number (0 when there is none; 0 selects "None"). A join the picker
  // refuses, or a negative one other than -1, puts the previous join back.
  // Tells the owner; returns the join.
  int OnEditChange();
  // Runs the join map; returns the join.
  int PickFromJoinMap();
  // Without a document nothing happens. With one, the document's next free
  // join of the kind (the current join its suggestion) becomes the join
  // and its number the edit text. Returns the join.
  int AssignNextFreeJoin();
  // The join becomes `join`, its decimal number the edit text (also "0").
  void ShowJoinNumber(int join);
  // The list becomes "(None)" and the panel's described joins of the kind
  // (digital or analog), for digital joins also the panel's keyboard
  // joins when the project includes the keyboard; the dropped-down list
  // is widened to its widest entry.
  void FillJoinDescriptions();
  // Without a document every join is valid; with one, "KEY CLICK" is not,
  // nor, on panels of compiler type 12, a join outside the kind's range.
  BOOL IsJoinValid() const;
  void SetDocument(CPrjDoc* document) { m_pDocument = document; }

  int GetJoin() const { return m_nJoin; }
  int GetKind() const { return m_nKind; }
  CPrjDoc* GetDocument() const { return m_pDocument; }
  // "None", "KEY CLICK" or the number.
  static CString JoinText(int join);
  // The join range of a kind as the panel gives it (lowest, highest).
  static void JoinRange(const qvpanelcaps::PanelRef& panel, int kind, int& lowest, int& highest);

 private:
  void TellOwner();
  void ShowText(const CString& text);

  int m_nJoin = 0;
  IJoinPickerOwner* m_pParent = nullptr;
  CDrawObj* m_pObject = nullptr;
  CPrjDoc* m_pDocument = nullptr;
  IJoinComboBox* m_pComboBox = nullptr;
  int m_nKind = kDigital;
  int m_nPlaceAbove = 0;
};

}  // namespace qv::objdialogs
