// The in-place join editor: a small popup holding one combo box that
// opens over a join field (a join cell of the property grid, a join field
// of a dialog) and sets one join. The designer types a number ("Normal
// Join"), or switches to the panel's reserved joins and picks one by its
// description ("Reserved Join"), or has the join map pick one (a press on
// the box's drop-down part in number mode).
//
// The editor holds no window: its window hands it the combo box as
// `IJoinComboBox` and calls the handlers below for what the designer
// does; each handler says whether the popup ends. The caller reads the
// join and the mode after the popup ended with OK.
#pragma once

#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;
class CPrjDoc;

namespace qv::objdialogs {

class CJoinEditOnObj {
 public:
  // The panel asked about: the object's own (qv::model::PanelOf).
  const qvpanelcaps::PanelRef& GetPanel() const;
  // Join kinds; any other kind (a control join of a rich page) lists no
  // descriptions.
  static constexpr int kDigital = 1, kAnalog = 2, kSerial = 3;
  // The automatic actions on opening.
  static constexpr int kNoAction = 0, kPickAtOnce = 1, kNextFreeJoin = 2;
  // The context menu "Select Join Type".
  static constexpr int kCmdReservedJoin = 33244, kCmdNormalJoin = 33245;
  // The popup of anchor placement: 80 x 22 pixels whose lower right
  // corner is the anchor.
  static constexpr int kAnchorWidth = 80, kAnchorHeight = 22;
  // The height of the dropped-down list of a box placed over a rectangle.
  static constexpr int kDroppedHeight = 300;

  // `freeText` lets any character be typed (the join is the number the
  // text begins with).
  CJoinEditOnObj(CPrjDoc* document, CDrawObj* object, bool freeText);
  CJoinEditOnObj(const CJoinEditOnObj&) = delete;
  CJoinEditOnObj& operator=(const CJoinEditOnObj&) = delete;
  // Deleting the editor deletes its join picker, which refreshes an open
  // join manager.
  ~CJoinEditOnObj();

  // ---- Set before the popup opens ---------------------------------------------------
  void SetJoinKind(int kind) { m_nKind = kind; }
  void SetJoin(int join) { m_nJoin = join; }
  void SetReservedMode(bool reserved) { m_bReserved = reserved; }
  void SetMenuDisabled(bool disabled) { m_bMenuDisabled = disabled; }
  void SetAnchor(int x, int y) { m_anchor = CPoint(x, y); }
  void SetPlacementRect(const CRect& rect) { m_placement = rect; }
  void SetRectanglePlacement(bool on) { m_bRectPlacement = on; }
  void SetAutomaticAction(int action) { m_nAction = action; }

  // ---- Read after OK ---------------------------------------------------------------
  int GetJoin() const { return m_nJoin; }
  bool IsReservedMode() const { return m_bReserved; }
  int GetJoinKind() const { return m_nKind; }
  bool IsMenuDisabled() const { return m_bMenuDisabled; }
  bool IsFreeText() const { return m_bFreeText; }
  // The text of the list entry chosen last ("(None)" for none), empty when
  // none was chosen.
  const CString& GetChosenText() const { return m_chosen; }
  // Whether the join came from a typed number (not the list, the map or
  // the next free join).
  bool IsTyped() const { return m_bTyped; }
  // The text typed last into the box (empty while nothing was typed).
  const CString& GetTypedText() const { return m_strTyped; }
  CPrjDoc* GetDocument() const { return m_pDocument; }

  // ---- The popup -------------------------------------------------------------------
  // Where the popup goes on the screen (the placement rectangle, or the
  // 80 x 22 rectangle at the anchor) and, with rectangle placement, where
  // its box goes in it.
  CRect GetPopupRect() const;
  CRect GetComboRect() const;
  // What the popup does once it is set up.
  enum Opening { kStayOpen, kDropList, kEndOk };
  // Binds the join picker to the box, fills the box by the mode and runs
  // the automatic action.
  Opening OnInitDialog(IJoinComboBox* combo, IJoinPickerOwner* owner = nullptr);
  // Reserved mode: the list's entries (in the box's order).
  const std::vector<CString>& GetEntries() const { return m_entries; }

  // A list entry was selected (reserved mode): "(None)" is no join, any
  // other entry the panel's join of that description.
  void OnSelChangeJoin(int index);
  // The box's text was edited. Without free text the first character that
  // is no digit is taken out of the text (its index is returned, the
  // caller deletes it and the box reports the edit again); otherwise the
  // join becomes the number the text begins with and -1 is returned.
  int OnEditChangeJoin(const CString& text);
  // Enter: reserved mode takes the selected entry, number mode the typed
  // number.
  void OnOK(int selectedIndex, const CString& text);
  // The context menu's join types.
  void OnCommand(int command, int selectedIndex, const CString& text);
  // A press on the box's drop-down part: in number mode the join map picks
  // the join (the popup stays open) and true is returned; in reserved mode
  // false (the list drops down).
  bool OnDropDownPress();
  // A press outside the popup: with an object edited, the typed number is
  // taken and true is returned (the popup ends with OK).
  bool OnPressOutside(const CString& text);

 private:
  void FillReservedList();
  void FillSerialList();
  void SelectJoinEntry();
  void Select(int index);

  CPrjDoc* m_pDocument;
  CDrawObj* m_pObject;
  CPoint m_anchor;
  std::unique_ptr<CJoinPicker> m_pPicker;
  CRect m_placement;
  IJoinComboBox* m_pCombo = nullptr;
  std::vector<CString> m_entries;
  CString m_chosen;
  CString m_strTyped;
  int m_nKind = 0;
  int m_nJoin = 0;
  bool m_bReserved = false;
  bool m_bMenuDisabled = false;
  bool m_bRectPlacement = false;
  bool m_bFreeText;
  bool m_bTyped = false;
  int m_nAction = kNoAction;
};

}  // namespace qv::objdialogs
