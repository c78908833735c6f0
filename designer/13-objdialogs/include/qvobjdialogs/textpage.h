// The "Text" page of the object property dialogs, without its window: the
// text of the edited state (several lines), its font and word wrap, and
// the small editors that share one place of the page, chosen in the
// sorted list "Select Property to Modify": "Alignment", "Cursor Position
// Analog Join", "Indirect Text", "Scrolling Text" and "Text Style". Which
// of them exist follows the object and the panel.
//
// The page never writes the object: the dialog fills it from the edited
// state (LoadTextPage) and after every accepted change the page asks its
// dialog to apply (ApplyChanges with 0), which stores the page back
// (StoreTextPage) and redraws the object. On OK the dialog asks the page
// first: a join inside the project's protected range of its kind
// (indirect text, scrolling, cursor position) keeps the dialog open after
// "Join %d is protected join" (silently while the configuration tool
// drives the program).
//
// Every editor keeps what its window shows as control states by the
// controls' resource names; the window applies them as they stand.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"
#include "qvobjdialogs/framestyledlg.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvobjdialogs/textalign.h"
#include "qvobjdialogs/textstylebase.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;
class CDrawObjPropState;
class CPrjDoc;

namespace qv::objdialogs {

class CObjectTextPage;

// What the page asks of its window: the font and colour pickers, a join
// box by its resource name, and the owner the join pickers tell.
class ITextPageHost {
 public:
  virtual ~ITextPageHost() = default;
  // The panel's built-in fonts (limited) or every installed face.
  virtual std::optional<LOGFONTA> PickFont(const LOGFONTA& current, bool limited) = 0;
  virtual std::optional<COLORREF> PickColour(COLORREF current) = 0;
  virtual IJoinComboBox* JoinBox(const char* name) = 0;
  virtual IJoinPickerOwner* PickerOwner() = 0;
};

// The part all the page's editors share: their controls' states and the
// page they belong to.
class CTextPart : public CPartControls {
 public:
  // The panel the part asks about: its page's.
  const qvpanelcaps::PanelRef& GetPanel() const;
  explicit CTextPart(CObjectTextPage& page) : m_page(page) {}
  CObjectTextPage& GetPage() const { return m_page; }

 protected:
  CDrawObj* GetObject() const;
  CPrjDoc* GetDocument() const;
  void ApplyChanges();
  // FALSE, after the warning (unless silent), when the join is inside the
  // project's protected range of the kind (1 digital, 2 analog, 3 serial).
  BOOL AcceptsJoin(int join, int kind) const;
  BOOL IsProtectedJoin(int join, int kind) const;

 private:
  CObjectTextPage& m_page;
};

// "Alignment": the text's place in a three by three grid (0 upper left …
// 8 lower right, row by row); the chosen button shows "X" and the label
// names the place.
class CTextAlignDlg : public CTextPart, public CTextAlignBase {
 public:
  static constexpr const char* kButtonNames[9] = {"m_align0", "m_align1", "m_align2", "m_align3", "m_align4",
                                                  "m_align5", "m_align6", "m_align7", "m_align8"};
  static constexpr const char* kLabel = "m_alignLabel";
  explicit CTextAlignDlg(CObjectTextPage& page) : CTextPart(page) {}
  const qvpanelcaps::PanelRef& GetPanel() const override { return CTextPart::GetPanel(); }

  void Refresh();
  void UpdateAlignButtons();
  void OnAlignClicked(int index);
  // Scrolling horizontally without indirect text keeps the text in the
  // middle row.
  void ValidateAlignment(int direction);
  void DisableControls();
  std::vector<const char*> GetControlNames() const override;
};

// "Indirect Text": a serial join (or a reserved join the panel names)
// whose value the panel shows instead of the text.
class CTextIndirectDlg : public CTextPart {
 public:
  static constexpr const char* kEnable = "m_indirectEnable";
  static constexpr const char* kJoinRadio = "m_indirectJoinRadio";
  static constexpr const char* kReservedRadio = "m_indirectReservedRadio";
  static constexpr const char* kJoinLabel = "m_indirectJoinLabel";
  static constexpr const char* kJoinList = "m_indirectJoin";
  static constexpr const char* kAuto = "m_indirectAuto";
  static constexpr const char* kReservedList = "m_indirectReserved";
  static constexpr const char* kNoReserved = "(None)";
  static constexpr int kJoinRadioId = 692, kReservedRadioId = 693;

  explicit CTextIndirectDlg(CObjectTextPage& page);
  ~CTextIndirectDlg() override;

  int IsEnabled() const { return m_bEnable; }
  void SetEnabled(int on) { m_bEnable = on; }
  int GetJoin() const { return m_nJoin; }
  void SetJoin(int join) { m_nJoin = join; }
  int IsReserved() const { return m_bReserved; }
  void SetReserved(int on) { m_bReserved = on; }
  int GetReservedJoin() const { return m_nReservedJoin; }
  void SetReservedJoin(int join) { m_nReservedJoin = join; }
  const std::vector<CString>& GetReservedEntries() const { return m_reservedEntries; }
  int GetReservedSelection() const { return m_reservedSelection; }

  void OnInitDialog();
  void Refresh();
  void DisableControls();
  BOOL ValidateJoins();
  void OnEnable();
  void OnPickJoin();
  void OnEditChangeJoin();
  void OnAuto();
  void SetJoinMode(int radioId);
  void OnSelchangeReservedJoin(const CString& text);
  std::vector<const char*> GetControlNames() const override;

 private:
  bool KeyboardJoinsOffered() const;
  void FillReservedJoins();
  void SelectReserved(int join);
  void UpdateJoinMode();
  void EnableJoinControls();
  void AfterJoinChosen(int join);

  std::unique_ptr<CJoinPicker> m_picker;
  int m_bEnable = 0;
  int m_nJoin = 0;
  int m_bReserved = 0;
  int m_nReservedJoin = 0;
  int m_bHasReservedNames = 0;
  std::vector<CString> m_reservedEntries;
  int m_reservedSelection = -1;
};

// "Scrolling Text": the scrolling join, offset and limit; on kinds that
// scroll horizontally also the direction with a control join, a rate join
// and a delay join, and on panels of horizontal scrolling level 2 a speed,
// a delay, a direction (right or left) or its join and "Scroll once".
class CTextScrollDlg : public CTextPart {
 public:
  static constexpr const char* kHorizontal = "m_scrollHorizontal";
  static constexpr const char* kVertical = "m_scrollVertical";
  static constexpr const char* kJoinLabel = "m_scrollJoinLabel";
  static constexpr const char* kJoin = "m_scrollJoin";
  static constexpr const char* kJoinAuto = "m_scrollJoinAuto";
  static constexpr const char* kOffsetLabel = "m_scrollOffsetLabel";
  static constexpr const char* kOffset = "m_scrollOffset";
  static constexpr const char* kLimit = "m_scrollLimit";
  static constexpr const char* kRateGroup = "m_scrollRateGroup";
  static constexpr const char* kRateLabel = "m_scrollRateLabel";
  static constexpr const char* kRateJoin = "m_scrollRateJoin";
  static constexpr const char* kRateAuto = "m_scrollRateAuto";
  static constexpr const char* kSpeed = "m_scrollSpeed";
  static constexpr const char* kSpeedLabel = "m_scrollSpeedLabel";
  static constexpr const char* kDelayGroup = "m_scrollDelayGroup";
  static constexpr const char* kDelayLabel = "m_scrollDelayLabel";
  static constexpr const char* kDelayJoin = "m_scrollDelayJoin";
  static constexpr const char* kDelayAuto = "m_scrollDelayAuto";
  static constexpr const char* kDelay = "m_scrollDelay";
  static constexpr const char* kDelayUnit = "m_scrollDelayUnit";
  static constexpr const char* kOnce = "m_scrollOnce";
  static constexpr const char* kControlLabel = "m_scrollControlLabel";
  static constexpr const char* kControlJoin = "m_scrollControlJoin";
  static constexpr const char* kControlAuto = "m_scrollControlAuto";
  static constexpr const char* kTypeGroup = "m_scrollTypeGroup";
  static constexpr const char* kField = "m_scrollField";
  static constexpr const char* kCharacter = "m_scrollCharacter";
  static constexpr const char* kDirectionLabel = "m_scrollDirectionLabel";
  static constexpr const char* kDirectionJoin = "m_scrollDirectionJoin";
  static constexpr const char* kDirectionAuto = "m_scrollDirectionAuto";
  static constexpr const char* kOffsetMessage = "Please enter a number greater or equal to %d.";

  // A join and a number kept in one value: the join in the high and the
  // number in the low 16 bits (both unsigned).
  static int Pack(int join, int number);
  static int JoinOf(int packed);
  static int NumberOf(int packed);

  explicit CTextScrollDlg(CObjectTextPage& page);
  ~CTextScrollDlg() override;

  int GetJoin() const { return m_nJoin; }
  void SetJoin(int join) { m_nJoin = join; }
  int GetOffset() const { return m_nOffset; }
  void SetOffset(int offset) { m_nOffset = offset; }
  int IsLimitEnabled() const { return m_bLimit; }
  void SetLimitEnabled(int on) { m_bLimit = on; }
  int GetDirection() const { return m_nDirection; }
  void SetDirection(int direction) { m_nDirection = direction; }
  int IsScrollOnce() const { return m_bScrollOnce; }
  void SetScrollOnce(int on) { m_bScrollOnce = on; }
  // Packed on level 2 (join high, number low); the join (or the type)
  // alone on the other levels.
  int GetRate() const;
  void SetRate(int value);
  int GetDelay() const;
  void SetDelay(int value);
  int GetType() const;
  void SetType(int value);
  int GetRateJoin() const { return m_nRateJoin; }
  int GetDelayJoin() const { return m_nDelayJoin; }
  int GetDirectionJoin() const { return m_nDirectionJoin; }
  int GetSpeed() const { return m_nSpeed; }
  int GetDelayValue() const { return m_nDelay; }
  int GetTypeValue() const { return m_nType; }
  int GetHoriLevel() const { return m_nHoriLevel; }
  bool IsExtended() const { return m_bExtended != 0; }
  bool IsHorizontalLayout() const { return m_bExtended && m_nDirection == 0; }
  // The captions the layout gives the type group and its radios.
  CString GetTypeCaption() const { return m_nHoriLevel == 2 ? "Directtion" : "Type:"; }
  CString GetFieldCaption() const { return m_nHoriLevel == 2 ? "Right" : "Field"; }
  CString GetCharacterCaption() const { return m_nHoriLevel == 2 ? "Left" : "Character"; }
  // The offset edit's text as last written by the sub-dialog.
  CString GetOffsetText() const;

  void OnInitDialog();
  void Refresh();
  void DisableJoinControls();
  BOOL ValidateJoins();
  // The scrolling join (list 827 vertically, the control join 824
  // horizontally): typed, picked from the join map or the next free one.
  void OnEditChangeJoin();
  void OnPickJoin();
  void OnAutoJoin();
  // The rate, delay and direction joins (the list's resource name).
  void OnEditChangeOther(const char* list);
  void OnPickOther(const char* list);
  void OnAutoOther(const char* list);
  // The offset edit changed to the text; FALSE when it was refused (the
  // message shown and the old offset written back).
  BOOL OnChangeOffset(const CString& text);
  void OnChangeSpeed(const CString& text);
  void OnChangeDelay(const CString& text);
  void OnLimit();
  void OnScrollOnce();
  void OnField() { m_nType = 0; }
  void OnCharacter() { m_nType = 1; }
  void OnVertical();
  void OnHorizontal();
  std::vector<const char*> GetControlNames() const override;

 private:
  CJoinPicker* ScrollPicker() const;
  CJoinPicker* PickerOf(const char* list) const;
  void SetOther(const char* list, int join);
  void InitLayout();
  void UpdateLayout();
  void EnableJoinControls();
  void ApplyHorizontalTextRules();
  void AfterScrollJoin();

  int m_nJoin = 0;
  int m_nOffset = 0;
  int m_bLimit = 1;
  int m_nType = 0;
  int m_nDelayJoin = 0;
  int m_nRateJoin = 0;
  int m_nDirection = 0;
  int m_bExtended = 0;
  int m_nHoriLevel = 0;
  int m_nDelay = 0;
  int m_nSpeed = 0;
  int m_nDirectionJoin = 0;
  int m_bScrollOnce = 0;
  std::unique_ptr<CJoinPicker> m_scrollPicker, m_ratePicker, m_delayPicker, m_controlPicker, m_directionPicker;
};

// "Text Style" on the text page: the shared text style page over the
// state the dialog edits, applying every change at once.
class CTextStyleDlg : public CTextStyleBase {
 public:
  explicit CTextStyleDlg(CObjectTextPage& page) : m_page(page) {}
  CObjectTextPage& GetPage() const { return m_page; }

 protected:
  CDrawObj* GetDrawObj() const override;
  // The dialog's panel (CObjectPropDialog::GetPanel).
  const qvpanelcaps::PanelRef& GetPanel() const override;
  void OnStyleChanged() override;
  bool IsHorizontalScrolling() const override;
  std::optional<COLORREF> AskFringeColour(COLORREF current) override;

 private:
  CObjectTextPage& m_page;
};

// "Cursor Position Analog Join": the analog join the panel reports the
// text cursor's place on.
class CTextCursorJoin : public CTextPart {
 public:
  static constexpr const char* kJoinList = "m_cursorJoin";
  static constexpr const char* kAuto = "m_cursorAuto";
  explicit CTextCursorJoin(CObjectTextPage& page);
  ~CTextCursorJoin() override;
  int GetJoin() const { return m_join; }
  void SetJoin(int join) { m_join = join; }
  void OnInitDialog();
  void OnPickJoin();
  void OnEditChange();
  void OnAuto();
  BOOL ValidateJoins();
  std::vector<const char*> GetControlNames() const override { return {kJoinList, kAuto}; }

 private:
  int m_join = 0;
  std::unique_ptr<CJoinPicker> m_picker;
};

class CObjectTextPage : public CObjectPropPage, public CShownEditor {
 public:
  // The panel the page asks about: its dialog's (CObjectPropDialog::GetPanel).
  const qvpanelcaps::PanelRef& GetPanel() const;
  static constexpr const char* kText = "m_textEntry";
  static constexpr const char* kFont = "m_font";
  static constexpr const char* kWrapWords = "m_wrapWords";
  static constexpr const char* kPropertyList = "m_textProperty";
  static constexpr const char* kIniSection = "ObjectTextDlgIndex";
  // The entries of the property list, as it sorts them.
  static constexpr const char* kAlignment = "Alignment";
  static constexpr const char* kCursorJoin = "Cursor Position Analog Join";
  static constexpr const char* kIndirect = "Indirect Text";
  static constexpr const char* kScrolling = "Scrolling Text";
  static constexpr const char* kStyle = "Text Style";

  explicit CObjectTextPage(CObjectPropDialog& dialog);
  ~CObjectTextPage() override;

  CString GetTitle() const override { return "Text"; }
  SheetSlot GetSheetSlot() const override { return SheetSlot::kText; }
  std::vector<const char*> GetControlNames() const override;
  BOOL RefusesJoins() override { return !ValidateJoins(); }
  void OnOK() override;

  CObjectPropDialog& GetDialog() const { return m_dialog; }
  CDrawObj* GetObject() const { return m_dialog.GetObject(); }
  void SetHost(ITextPageHost* host) { m_host = host; }
  ITextPageHost* GetHost() const { return m_host; }

  // ---- Values the dialog fills and reads ----
  CString GetText() const { return m_strText; }
  void SetText(const CString& text) { m_strText = text; }
  // Puts the held text back into the edit.
  void UpdateTextEdit() { Show(); }
  const LOGFONTA& GetLogFont() const { return m_logFont; }
  void SetLogFont(const LOGFONTA& font) { m_logFont = font; }
  int GetWordWrap() const { return m_bWrapWords; }
  void SetWordWrapValue(int flag) { m_bWrapWords = flag; }
  // The flag and the check box's enabling, applied at once.
  void SetWordWrap(int flag, int enable);
  void SetTextEditEnabled(int enabled);
  int HasMultipleLines() const;
  BOOL ValidateJoins();

  CTextAlignDlg* GetAlignDlg() const { return m_align.get(); }
  CTextIndirectDlg* GetIndirectDlg() const { return m_indirect.get(); }
  CTextScrollDlg* GetScrollDlg() const { return m_scroll.get(); }
  CTextStyleDlg* GetStyleDlg() const { return m_style.get(); }
  CTextCursorJoin* GetCursorJoinDlg() const { return m_cursor.get(); }

  // ---- The window ----
  // Keeps the editors the object and the panel offer and drops the others
  // (once; the window makes the kept editors' windows after it).
  void ChooseParts();
  // The window exists: the kept editors show their values, the
  // remembered entry is chosen.
  void OnInitDialog();
  void UpdateControls();
  void DisableControls();
  const std::vector<CString>& GetPropertyEntries() const { return m_entries; }
  int GetSelProperty() const { return m_nSelProperty; }
  // The editor shown under the list (its entry's text), empty for none.
  CString GetShownProperty() const;
  const TextControl& Control(const char* name) const;

  // ---- The designer's actions ----
  void OnSelchangePropertyList(int index);
  // The edit's text changed; FALSE when the page refused it (the old text
  // is put back).
  BOOL OnChangeText(const CString& text);
  void OnFont();
  void OnWrapWords();

 private:
  CString IniKey() const;
  void FillPropertyList();
  void EnableControls();
  bool AcceptText() const;

  CObjectPropDialog& m_dialog;
  ITextPageHost* m_host = nullptr;
  CString m_strText;
  LOGFONTA m_logFont{};
  int m_bWrapWords = 0;
  int m_nSelProperty = 0;
  std::vector<CString> m_entries;
  bool m_partsChosen = false;
  std::map<std::string, TextControl> m_controls;
  std::unique_ptr<CTextAlignDlg> m_align;
  std::unique_ptr<CTextIndirectDlg> m_indirect;
  std::unique_ptr<CTextScrollDlg> m_scroll;
  std::unique_ptr<CTextStyleDlg> m_style;
  std::unique_ptr<CTextCursorJoin> m_cursor;
};

// The sheet's text page, or null.
inline CObjectTextPage* TextPageOf(const CObjectPropSheet& sheet) {
  return dynamic_cast<CObjectTextPage*>(sheet.FindPage(SheetSlot::kText));
}
// The text page of a kind (null for kinds without one).
std::unique_ptr<CObjectTextPage> NewTextPage(CObjectPropDialog& dialog, int classId);
// The page from the state the object shows, and back.
void LoadTextPage(CObjectTextPage& page, CDrawObj& object);
// The same from a given state of the object.
void LoadTextPage(CObjectTextPage& page, CDrawObj& object, CDrawObjPropState& state);
void StoreTextPage(const CObjectTextPage& page, CDrawObj& object);

}  // namespace qv::objdialogs
