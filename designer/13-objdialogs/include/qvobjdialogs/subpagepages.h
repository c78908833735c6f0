// The subpage reference's own pages, without their windows:
// "Attributes" (the join offsets added to the subpage's joins, refused
// when they fall into the project's protected range, the additive or
// exclusive display and the visibility) and "Logic" (the panel shows,
// hides or toggles the subpage on a digital join and reports its state
// back to the control system).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvobjdialogs/framestyledlg.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;
class CPrjDoc;

namespace qv::objdialogs {

class CSubpageAttributePage : public CObjectPropPage, public CShownEditor {
 public:
  // The panel the page asks about: its dialog's (CObjectPropDialog::GetPanel).
  const qvpanelcaps::PanelRef& GetPanel() const;
  enum Offset { kAnalog = 0, kDigital = 1, kSerial = 2 };
  // Resource names: per offset the drop-down list (panel code 1), the
  // editable combo (other panels) and the label.
  static constexpr const char* kLists[3] = {"m_analogOffsetList", "m_digitalOffsetList", "m_serialOffsetList"};
  static constexpr const char* kCombos[3] = {"m_analogOffset", "m_digitalOffset", "m_serialOffset"};
  static constexpr const char* kLabels[3] = {"m_analogOffsetLabel", "m_digitalOffsetLabel", "m_serialOffsetLabel"};
  static constexpr const char* kAdditive = "m_additive";
  static constexpr const char* kExclusive = "m_exclusive";
  static constexpr const char* kVisible = "m_visible";
  static constexpr const char* kReferences = "m_references";
  static constexpr const char* kProtectedText = "Join %d %s";
  static constexpr const char* kProtectedWord = "is protected join";

  struct Box {
    bool shown = false;
    bool enabled = true;
  };

  explicit CSubpageAttributePage(CObjectPropDialog& dialog) : m_dialog(dialog) {}
  CString GetTitle() const override { return "Attributes"; }
  SheetSlot GetSheetSlot() const override { return SheetSlot::kSubpageAttribute; }
  std::vector<const char*> GetControlNames() const override;

  // ---- Values the dialog sets and reads ----
  int GetOffset(Offset kind) const { return m_offsets[kind]; }
  void SetOffset(Offset kind, int offset) { m_offsets[kind] = offset; }
  int GetMode() const { return m_mode; }
  void SetMode(int mode) { m_mode = mode; }
  int GetVisible() const { return m_visible; }
  void SetVisible(int visible) { m_visible = visible; }
  const CString& GetReferences() const { return m_references; }
  void SetReferences(const CString& text) { m_references = text; }

  // ---- What the window shows ----
  const Box& GetBox(const char* name) const;
  // The entries of an offset's shown box and its text or selection.
  const std::vector<CString>& GetEntries(Offset kind) const { return m_entries[kind]; }
  CString GetOffsetText(Offset kind) const;
  int GetListSelection(Offset kind) const;
  bool UsesLists() const { return m_lists; }

  void OnInitDialog();
  // An entry of an offset's box chosen: from the drop-down list the
  // number in its text, from the editable combo's list its index.
  void OnOffsetChosen(Offset kind, int index);
  // Typing in an offset's combo: the number at the start of the text.
  void OnOffsetTyped(Offset kind, const CString& text);
  // "Add&itive" (0) or "&Exclusive" (1).
  void SelectMode(int mode);
  void OnVisible();

 private:
  CPrjDoc* Document() const;
  bool IsProtected(Offset kind, int offset) const;
  // TRUE when the offset is taken; a protected one is refused (with the
  // warning unless the configuration tool drives the program).
  bool Take(Offset kind, int offset);

  CObjectPropDialog& m_dialog;
  std::array<int, 3> m_offsets{};
  int m_mode = 0;
  int m_visible = 0;
  CString m_references;
  bool m_lists = false;
  std::array<bool, 3> m_removed{};
  std::array<std::vector<CString>, 3> m_entries;
  std::map<std::string, Box> m_boxes;
};

// What the logic page's window does for it: its three join boxes.
class ISubpageLogicHost {
 public:
  virtual ~ISubpageLogicHost() = default;
  virtual IJoinComboBox* JoinBox(const char* name) = 0;
  virtual IJoinPickerOwner* PickerOwner() = 0;
};

class CSubpageLogic : public CObjectPropPage, public CShownEditor {
 public:
  enum Rule { kShow = 0, kHide = 1, kToggle = 2 };
  static constexpr const char* kLogicEnabled = "m_logicEnabled";
  static constexpr const char* kRulesGroup = "m_displayRules";
  static constexpr const char* kRuleBoxes[3] = {"m_showRule", "m_hideRule", "m_toggleRule"};
  static constexpr const char* kJoinBoxes[3] = {"m_showJoin", "m_hideJoin", "m_toggleJoin"};
  static constexpr const char* kConditions[3] = {"m_showCondition", "m_hideCondition", "m_toggleCondition"};
  static constexpr const char* kFeedbackGroup = "m_feedbackGroup";
  static constexpr const char* kTransmit = "m_transmitState";
  static constexpr const char* kConditionNames[2] = {"is pressed (or fb goes high)", "is released (or fb goes low)"};

  explicit CSubpageLogic(CObjectPropDialog& dialog);
  ~CSubpageLogic() override;
  CString GetTitle() const override { return "Logic"; }
  SheetSlot GetSheetSlot() const override { return SheetSlot::kSubpageLogic; }
  void SetHost(ISubpageLogicHost* host) { m_host = host; }
  CObjectPropDialog& GetDialog() const { return m_dialog; }

  // ---- Values the dialog sets and reads ----
  // A rule turned on also sets the transmit flag.
  void SetRule(Rule rule, int on);
  int GetRule(Rule rule) const { return m_rules[rule]; }
  void SetRuleJoin(Rule rule, int join) { m_joins[rule] = join; }
  int GetRuleJoin(Rule rule) const { return m_joins[rule]; }
  void SetCondition(Rule rule, int condition) { m_conditions[rule] = condition; }
  int GetCondition(Rule rule) const { return m_conditions[rule]; }
  void SetTransmitState(int on) { m_transmit = on; }
  int GetTransmitState() const { return m_transmit; }
  void SetLogicEnabled(int on) { m_logic = on; }
  int GetLogicEnabled() const { return m_logic; }
  // The reference's own join (the dialog's "Digital Feedback Join"): a
  // nonzero one also sets the transmit flag.
  void SetFeedbackJoin(int join);

  // ---- What the window shows ----
  bool IsEnabled(const char* name) const;
  CString GetJoinText(Rule rule) const { return CJoinPicker::JoinText(m_joins[rule]); }

  void OnInitDialog();
  // The enable rules and the feedback rule, the transmit box to match.
  void UpdateFeedback();
  void OnLogicEnabled();
  void OnRule(Rule rule);
  void OnTransmit();
  void OnCondition(Rule rule, int index);
  void OnJoinEdited(Rule rule);
  void OnJoinDropDown(Rule rule);

 private:
  void ApplyEnableRules();

  CObjectPropDialog& m_dialog;
  ISubpageLogicHost* m_host = nullptr;
  std::array<int, 3> m_rules{};
  int m_transmit = 0;
  std::array<std::unique_ptr<CJoinPicker>, 3> m_pickers;
  std::array<std::unique_ptr<CDrawObj>, 3> m_placeholders;
  int m_logic = 0;
  int m_referenceJoin = 0;
  std::array<int, 3> m_joins{};
  std::array<int, 3> m_conditions{};
  std::map<std::string, bool> m_enabled;
};

// The reference's pages (null for other kinds; the logic page only where
// the panel has its own logic), and their transfers with the reference.
std::unique_ptr<CObjectPropPage> NewSubpageAttributePage(CObjectPropDialog& dialog, CDrawObj& object);
std::unique_ptr<CObjectPropPage> NewSubpageLogicPage(CObjectPropDialog& dialog, CDrawObj& object);
void LoadSubpagePages(CObjectPropDialog& dialog, CDrawObj& object);
void StoreSubpagePages(CObjectPropDialog& dialog, CDrawObj& object);
// After the dialog applied its values: the logic page takes the
// reference's join as its feedback join.
void FollowReferenceJoin(CObjectPropDialog& dialog);

}  // namespace qv::objdialogs
