// The "Effect" page of the object property dialogs, without its window:
// the object's translucency (a level, an on/off box on older panels, or
// an analog join that drives it), the transition effect when the object
// is shown ("Activation") and when it is hidden ("Inactivation"), and the
// speed or duration of each. What the page offers is the panel's: the
// page asks the panel library and keeps no table of panels, only the
// built-in effect names of libraries that give none.
//
// The dialog sets the page's values before the window is made and reads
// them back when it stores; every change the designer makes asks the
// dialog to apply it at once. The page and project effect pages use the
// same name/value conversion (BuiltInEffectName, BuiltInEffectCode).
#pragma once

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

// The built-in effect table: one value means one direction of motion on
// both sides, so the activation side names the "From" movement and the
// inactivation side the "To" movement ("Fly From Left" and "Fly To Right"
// are both 3). A value outside 0..20 has no name.
CString BuiltInEffectName(int value, bool activation);
// The value of a name of either side; -1 for a name the table lacks.
int BuiltInEffectCode(const CString& name);

// Packing of the state's effect value on panels of effect type 5: the
// translucency level in the low 16 bits, its analog join in the high 16
// bits; on every other panel the whole value is the level.
struct PackedTranslucency {
  int level = 0;
  int join = 0;
};
PackedTranslucency UnpackTranslucency(int value, int effectType);
int PackTranslucency(const PackedTranslucency& value, int effectType);

// What the window does for the page: the analog join box.
class IEffectPageHost {
 public:
  virtual ~IEffectPageHost() = default;
  virtual IJoinComboBox* JoinBox() = 0;
  virtual IJoinPickerOwner* PickerOwner() = 0;
};

class CObjectEffectPage : public CObjectPropPage, public CShownEditor {
 public:
  // The panel the page asks about: its dialog's (CObjectPropDialog::GetPanel).
  const qvpanelcaps::PanelRef& GetPanel() const;
  // Resource names of the controls.
  static constexpr const char* kTranslucentGroup = "m_translucentGroup";
  static constexpr const char* kLevelSlider = "m_translucency";
  static constexpr const char* kLevelText = "m_translucencyValue";
  static constexpr const char* kPercent = "m_translucencyPercent";
  static constexpr const char* kEnabled = "m_translucencyEnabled";
  static constexpr const char* kJoinGroup = "m_analogJoinGroup";
  static constexpr const char* kJoinBox = "m_analogJoin";
  static constexpr const char* kAuto = "m_analogJoinAuto";
  static constexpr const char* kTransitionGroup = "m_transitionGroup";
  static constexpr const char* kActivationGroup = "m_activationGroup";
  static constexpr const char* kActivationLabel = "m_activationLabel";
  static constexpr const char* kActivationList = "m_activationEffect";
  static constexpr const char* kActivationSpeedLabel = "m_activationSpeedLabel";
  static constexpr const char* kActivationSpeed = "m_activationSpeed";
  static constexpr const char* kActivationValue = "m_activationValue";
  static constexpr const char* kActivationDuration = "m_activationDuration";
  static constexpr const char* kActivationSeconds = "m_activationSeconds";
  static constexpr const char* kActivationDefault = "m_activationDefault";
  static constexpr const char* kInactivationGroup = "m_inactivationGroup";
  static constexpr const char* kInactivationLabel = "m_inactivationLabel";
  static constexpr const char* kInactivationList = "m_inactivationEffect";
  static constexpr const char* kInactivationSpeedLabel = "m_inactivationSpeedLabel";
  static constexpr const char* kInactivationSpeed = "m_inactivationSpeed";
  static constexpr const char* kInactivationValue = "m_inactivationValue";
  static constexpr const char* kInactivationDuration = "m_inactivationDuration";
  static constexpr const char* kInactivationSeconds = "m_inactivationSeconds";
  static constexpr const char* kInactivationDefault = "m_inactivationDefault";

  // Library versions the page tells apart.
  static constexpr DWORD kSubpageTemplateVersion = 10070016;
  static constexpr DWORD kLibraryNamesVersion = 10090000;
  static constexpr int kSubpageClass = 10;
  static constexpr double kDefaultDuration = -1.0;

  struct Control {
    bool shown = false;
    bool enabled = true;
  };
  struct Slider {
    int minimum = 0;
    int maximum = 100;
    int page = 10;
    int line = 10;
  };

  explicit CObjectEffectPage(CObjectPropDialog& dialog) : m_dialog(dialog) {}
  ~CObjectEffectPage() override;

  CString GetTitle() const override { return "Effect"; }
  SheetSlot GetSheetSlot() const override { return SheetSlot::kEffect; }
  std::vector<const char*> GetControlNames() const override;
  void SetHost(IEffectPageHost* host) { m_host = host; }
  CObjectPropDialog& GetDialog() const { return m_dialog; }

  // ---- Values the dialog sets before the window exists and reads after ----
  // The state's effect value (packed on effect type 5); the panel's effect
  // type is taken at that moment.
  void SetEffectValue(int value);
  int GetEffectValue() const;
  void SetActivationEffect(int value) { m_activationEffect = value; }
  int GetActivationEffect() const { return m_activationEffect; }
  void SetInactivationEffect(int value) { m_inactivationEffect = value; }
  int GetInactivationEffect() const { return m_inactivationEffect; }
  // A speed (slider position), or, where the panel has the duration
  // property of that side, a duration in hundredths of a second (-1: the
  // panel's default).
  void SetActivationSpeed(int value);
  int GetActivationSpeed() const;
  void SetInactivationSpeed(int value);
  int GetInactivationSpeed() const;

  int GetLevel() const { return m_level; }
  int GetAnalogJoin() const { return m_analogJoin; }
  int GetEffectType() const { return m_effectType; }
  bool UsesActivationDuration() const { return m_activationDurationMode; }
  bool UsesInactivationDuration() const { return m_inactivationDurationMode; }

  // ---- What the window shows ------------------------------------------------
  const Control& GetControl(const char* name) const;
  const Slider& GetSlider(const char* name) const;
  int GetSliderPosition(const char* name) const;
  // The text of a static or an edit box of the page.
  CString GetText(const char* name) const;
  const std::vector<CString>& GetEntries(bool activation) const {
    return activation ? m_activationNames : m_inactivationNames;
  }
  // The entry shown selected (-1: none).
  int GetSelection(bool activation) const { return activation ? m_activationSel : m_inactivationSel; }
  bool IsChecked(const char* name) const;

  // ---- The page's life --------------------------------------------------------
  void OnInitDialog();
  // The sliders at the values, their texts, the translucency controls on.
  void RefreshSliders();
  void EnableTranslucency();
  void DisableTranslucency();

  // ---- The designer's choices -----------------------------------------------------
  void OnSelchangeActivation(int index);
  void OnSelchangeInactivation(int index);
  void OnEnabled();
  // A slider moved (kLevelSlider, kActivationSpeed or kInactivationSpeed).
  void OnSliderChanged(const char* slider, int position);
  void OnDefaultDuration(bool activation);
  void OnDurationEdited(bool activation, const CString& text);
  // The analog join box (effect type 5): its drop-down press, its typed
  // text, "&Auto".
  void OnJoinDropDown();
  void OnJoinEdited();
  void OnJoinAuto();

  // The conversions of the page (the page and project pages use them
  // too): the name of a value for a side, and the value of a name.
  CString GetEffectName(int value, bool inactivation) const;
  int GetEffectValueFromName(const CString& name) const;

 private:
  void Reveal(const char* name, bool shown = true) { m_controls[name].shown = shown; }
  void Enable(const char* name, bool enabled) { m_controls[name].enabled = enabled; }
  void SetupSlider(const char* name, Slider slider);
  void FillFromLibrary(bool activation, bool objectNames);
  int FillPageNames(bool activation);
  void SelectName(bool activation, const CString& name);
  void ApplyExclusiveRules();
  void SetUpDurations();
  void EnableLevelForJoin();
  void Notify();

  CObjectPropDialog& m_dialog;
  IEffectPageHost* m_host = nullptr;
  int m_level = 0;
  int m_activationEffect = 0;
  int m_activationSpeed = 1;
  int m_inactivationSpeed = 1;
  int m_inactivationEffect = 0;
  std::unique_ptr<CJoinPicker> m_picker;
  int m_analogJoin = 0;
  int m_effectType = 0;
  bool m_namesFromLibrary = false;
  bool m_notifyOwner = true;
  bool m_inactivationDurationMode = false;
  bool m_activationDurationMode = false;
  double m_inactivationDuration = kDefaultDuration;
  double m_activationDuration = kDefaultDuration;
  bool m_objectEffectNames = false;
  CString m_inactivationDurationText;
  CString m_activationDurationText;

  std::map<std::string, Control> m_controls;
  std::map<std::string, Slider> m_sliders;
  std::map<std::string, CString> m_texts;
  std::map<std::string, bool> m_checks;
  std::vector<CString> m_activationNames;
  std::vector<CString> m_inactivationNames;
  int m_activationSel = -1;
  int m_inactivationSel = -1;
};

// The page of the object the dialog edits, when the panel gives it one:
// on panel code 4 (but not the HMDX-10 and HMDX-4 types), the ZRV-4
// panels, effect types 1 to 3 or object property 2200 supported, never
// where the panel refuses 2200. Lines and subpage references follow the
// narrower rule of panel code 4, effect types 2 and 3 or property 2200; a
// video window has it only in its single-state dialog on effect type 5; a
// scripted control only in its multi-mode dialog, an image only in its
// single-state one; a page image and a sound never.
std::unique_ptr<CObjectEffectPage> NewEffectPage(CObjectPropDialog& dialog, CDrawObj& object);
inline CObjectEffectPage* EffectPageOf(const CObjectPropSheet& sheet) {
  return dynamic_cast<CObjectEffectPage*>(sheet.FindPage(SheetSlot::kEffect));
}
// The effect value of the state the object shows and, for a subpage
// reference, its transitions; and back (a video window on effect type 5
// takes the value into both its current states).
void LoadEffectPage(CObjectEffectPage& page, CDrawObj& object);
void StoreEffectPage(const CObjectEffectPage& page, CDrawObj& object);

}  // namespace qv::objdialogs
