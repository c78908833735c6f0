// The video windows' "Source" page, without its window: the input a video
// window shows by default, the transition between inputs (effect,
// direction on a 3 x 3 grid, duration) packed into the one effect value
// the window keeps, the analog joins through which the control system
// changes input, transition and black-bar removal at run time, the aspect
// ratio flag and its digital join, the black-bar removal mode and ratio,
// and for stream sources the URL path with its serial join.
//
// Inputs and effects come from the panel library where it describes them;
// the older video device families have the page's own input tables and
// transition codes.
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

namespace qv::objdialogs {

class CVideoSourcePage : public CObjectPropPage, public CShownEditor {
 public:
  // The panel the page asks about: its dialog's (CObjectPropDialog::GetPanel).
  const qvpanelcaps::PanelRef& GetPanel() const;
  // Resource names.
  static constexpr const char* kJoinsGroup = "m_joinsGroup";
  static constexpr const char* kJoinTypeLabel = "m_joinTypeLabel";
  static constexpr const char* kJoinType = "m_joinType";
  static constexpr const char* kJoinLabel = "m_analogJoinLabel";
  static constexpr const char* kJoin = "m_analogJoin";
  static constexpr const char* kDefaultsGroup = "m_defaultsGroup";
  static constexpr const char* kInputLabel = "m_inputLabel";
  static constexpr const char* kInput = "m_input";
  static constexpr const char* kEffectLabel = "m_effectLabel";
  static constexpr const char* kEffect = "m_effect";
  static constexpr const char* kDurationLabel = "m_durationLabel";
  static constexpr const char* kDuration = "m_duration";
  static constexpr const char* kDurationUnit = "m_durationUnit";
  static constexpr const char* kDirectionLabel = "m_directionLabel";
  static constexpr const char* kDirectionFrame = "m_directionFrame";
  // The direction grid by index: NW N NE / W C E / SW S SE.
  static constexpr const char* kDirections[9] = {"m_dirNW", "m_dirN",  "m_dirNE", "m_dirW", "m_dirC",
                                                 "m_dirE",  "m_dirSW", "m_dirS",  "m_dirSE"};
  static constexpr int kCentre = 4;
  static constexpr const char* kAspectGroup = "m_aspectGroup";
  static constexpr const char* kMaintainAspect = "m_maintainAspect";
  static constexpr const char* kAspectJoinLabel = "m_aspectJoinLabel";
  static constexpr const char* kAspectJoin = "m_aspectJoin";
  static constexpr const char* kBlackBarGroup = "m_blackBarGroup";
  static constexpr const char* kBlackBarModes[4] = {"m_blackBarNone", "m_blackBarAnamorphic", "m_blackBarPanoramic",
                                                    "m_blackBarZoom"};
  static constexpr const char* kRatioLabel = "m_ratioLabel";
  static constexpr const char* kRatio = "m_ratio";
  static constexpr const char* kInputNumberLabel = "m_inputNumberLabel";
  static constexpr const char* kInputNumber = "m_inputNumber";
  static constexpr const char* kUrlLabel = "m_urlLabel";
  static constexpr const char* kUrl = "m_url";
  static constexpr const char* kSerialLabel = "m_serialJoinLabel";
  static constexpr const char* kSerialJoin = "m_serialJoin";
  static constexpr const char* kAutoSerial = "m_autoSerial";
  static constexpr const char* kSeparator = "m_separator";

  static constexpr const char* kJoinTypes[4] = {"Input Selection", "Transition Effect and Direction",
                                                "Transition Duration", "Black Bar Removal"};
  static constexpr const char* kRatios[19] = {"1 : 1",    "1.19 : 1", "1.25 : 1", "1.33 : 1", "1.37 : 1",
                                              "1.43 : 1", "1.44 : 1", "1.5 : 1",  "1.56 : 1", "1.6 : 1",
                                              "1.66 : 1", "1.67 : 1", "1.78 : 1", "1.85 : 1", "2 : 1",
                                              "2.35 : 1", "2.39 : 1", "3 : 1",    "Auto"};
  static constexpr const char* kRangeMessage = "Please enter a number between %i and %i";

  struct Control {
    bool shown = true;
    bool enabled = true;
  };
  // What the page asks of its window and of the dialog.
  class IHost {
   public:
    virtual ~IHost() = default;
    virtual IJoinComboBox* JoinBox(const char* name) = 0;
    virtual IJoinPickerOwner* PickerOwner() = 0;
    // The focus back to the duration edit after a refused duration.
    virtual void FocusDuration() {}
  };

  // `modelName` the panel type, then the compiler type, the panel's video
  // source type and whether the window lies on a window-layout page.
  CVideoSourcePage(CObjectPropDialog& dialog, const CString& modelName, int compilerType, int sourceType,
                   bool windowLayout);
  ~CVideoSourcePage() override;
  CString GetTitle() const override { return "Source"; }
  SheetSlot GetSheetSlot() const override { return SheetSlot::kVideoSource; }
  std::vector<const char*> GetControlNames() const override;
  void SetHost(IHost* host) { m_host = host; }
  CObjectPropDialog& GetDialog() const { return m_dialog; }

  // ---- Values the dialog sets and reads ----
  void SetInputValue(int input) { m_input = input; }
  int GetInputValue() const { return m_input; }
  // The stored effect value: its effect, kind and direction.
  void SetTransitionEffect(int value);
  int GetEffectValue() const { return m_effect; }
  // A duration outside the allowed range stores 0.
  void SetTransitionDuration(int duration);
  int GetDuration() const { return m_duration; }
  // The run-time joins by join type (index into kJoinTypes).
  int GetTypeJoin(int type) const { return m_typeJoins[static_cast<size_t>(type)]; }
  void SetTypeJoin(int type, int join) { m_typeJoins[static_cast<size_t>(type)] = join; }
  int m_maintainAspect = 0;
  int m_blackBarMode = 0;
  int m_blackBarRatio = 0;
  int m_aspectJoin = 0;
  int m_serialJoin = 0;
  CString m_url;

  // ---- What the window shows ----
  const Control& GetControl(const char* name) const;
  bool UsesFullForm() const { return m_fullForm; }
  const std::vector<CString>& GetJoinTypes() const { return m_joinTypes; }
  int GetJoinTypeIndex() const;
  CString GetJoinText() const;
  CString GetAspectJoinText() const;
  const std::vector<CString>& GetInputs() const { return m_inputs; }
  int GetInputIndex() const { return m_inputIndex; }
  const std::vector<CString>& GetInputNumbers() const { return m_inputNumbers; }
  int GetInputNumberIndex() const { return m_inputNumberIndex; }
  const std::vector<CString>& GetEffects() const { return m_effects; }
  const CString& GetEffectName() const { return m_effectName; }
  const CString& GetDurationText() const { return m_durationText; }
  // The direction buttons drawn pushed.
  bool IsPushed(int index) const { return m_pushed[static_cast<size_t>(index)]; }
  int GetDirection() const { return m_direction; }
  int GetPanMemory() const { return m_panMemory; }
  int GetRevealMemory() const { return m_revealMemory; }
  bool IsLibraryMode() const;
  // The model, compiler or source type that edits every source value
  // (and the transition); otherwise the page edits the input alone.
  bool TakesEverySourceValue() const;

  void OnInitDialog();
  // The dialog after loading, and on every refresh.
  void RefreshState();
  void OnJoinTypeChosen(int index);
  void OnJoinEdited();
  void OnJoinDropDown();
  void OnAspectJoinEdited();
  void OnAspectJoinDropDown();
  void OnInputChosen(int index);
  void OnInputNumberChosen(int index);
  void OnEffectChosen(int index);
  void OnDirection(int index);
  void OnDurationTyped(const CString& text) { m_durationText = text; }
  // The duration edit losing the focus: the typed duration checked.
  void OnDurationDone();
  void OnMaintainAspect();
  void OnBlackBarMode(int mode);
  void OnRatioChosen(int index);
  void OnUrlTyped(const CString& text);
  void OnSerialJoinEdited();
  void OnSerialJoinDropDown();
  void OnAutoSerial();
  // OK: the transition encoded into the effect value.
  void OnOK() override;

 private:
  struct Entry {
    const char* text;
    int value;
  };
  enum class Table { kNone, kA, kB, kC, kD, kE, kF };
  void Set(const char* name, bool shown, bool enabled) { m_controls[name] = {shown, enabled}; }
  void Show(const char* name, bool shown) { m_controls[name].shown = shown; }
  void Enable(const char* name, bool enabled) { m_controls[name].enabled = enabled; }
  bool ShowsActiveState() const;
  void HideTransition();
  void FillInputs();
  void FillTableInputs(const std::vector<Entry>& table, size_t defaultEntry);
  void FillProjectInputs();
  // The value of an input's text in the table that filled the list; -1
  // for a text no table knows.
  int TableValueOf(const CString& text) const;
  void FillEffects();
  void ApplyDefaultRule();
  void ApplyUrlRules();
  void ShowTransition();
  void EffectRange(int& lowest, int& highest) const;
  void Apply();
  int& CurrentJoin();
  // The join map for the box (a join of the kind), the chosen join shown.
  int PickOnJoinMap(const char* boxName, int kind, int join);
  void TakeSerialJoin(int (CJoinPicker::*step)());

  CObjectPropDialog& m_dialog;
  IHost* m_host = nullptr;
  CString m_modelName;
  int m_compilerType;
  int m_sourceType;
  bool m_windowLayout;
  bool m_fullForm;
  CString m_joinType{kJoinTypes[0]};
  CString m_effectName{"Cut"};
  int m_input = 1;
  int m_effect = 0;
  int m_duration = 1;
  std::array<int, 4> m_typeJoins{};
  int m_effectKind = 0;
  int m_direction = 33;
  int m_panMemory = 0, m_revealMemory = 0;
  int m_homeVersion = 0;
  int m_libraryVersion = 0;
  bool m_libraryEffects = false;
  int m_directionId = 0;
  bool m_libraryInputs = false;
  bool m_initialising = true;
  bool m_urlShown = false;
  bool m_librarySerialJoins = false;
  Table m_table = Table::kNone;
  std::vector<std::pair<CString, int>> m_tableEntries;
  std::vector<CString> m_joinTypes, m_inputs, m_inputNumbers, m_effects;
  int m_inputIndex = -1;
  int m_inputNumberIndex = -1;
  CString m_durationText;
  std::array<bool, 9> m_pushed{};
  std::unique_ptr<CDrawObj> m_placeholder;
  std::unique_ptr<CJoinPicker> m_serialPicker;
  std::map<std::string, Control> m_controls;
};

// The page's transfers with the video window: the eleven source values
// where the page shows them all, else the input alone (counted from 0 on
// the page, from 1 in the window).
void LoadVideoSourcePage(CVideoSourcePage& page, CDrawObj& object, bool allValues);
void StoreVideoSourcePage(const CVideoSourcePage& page, CDrawObj& object, bool allValues);
// The stream a window of a panel with stream sources shows: the URL path
// and the serial join that gives another one, kept by the window's
// inactive mode 0. Nothing on other panels.
void LoadVideoStream(CVideoSourcePage& page, CDrawObj& object);
void StoreVideoStream(const CVideoSourcePage& page, CDrawObj& object);

}  // namespace qv::objdialogs
