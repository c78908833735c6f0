// The text style page that the text page of the object dialogs, the theme
// dialogs and the click-assign tool share, without its window: the text
// effect of a state ("Aliased", "Anti-Aliased", "Embossed", "Raised",
// "Shadow", or the names the object's panel property list gives), whether
// the text is fringed and in which colour, and for the embossed and raised
// effects a contrast of 25 to 100 % in steps of 25. What it offers follows
// the object (`GetDrawObj`, null without one) and the panel; every change
// the designer makes is told to the derived page (`OnStyleChanged`).
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvmodel/designerasks.h"
#include "qvobjdialogs/framestyledlg.h"

class CDrawObj;

namespace qv::objdialogs {

// A control as its window shows it.
struct TextControl {
  bool shown = true;
  bool enabled = true;
};

// An editor that keeps its controls' states by their resource names; the
// window applies them as they stand.
class CPartControls : public CShownEditor {
 public:
  const std::map<std::string, TextControl>& GetControlStates() const { return m_controls; }
  const TextControl& Control(const char* name) const;
  // The controls the keyboard walks, in order.
  virtual std::vector<const char*> GetControlNames() const = 0;
  // Shows the values again (the window's next ShowValues).
  void ShowAgain() { Show(); }

 protected:
  void Enable(const char* name, bool enabled) { m_controls[name].enabled = enabled; }
  void ShowControl(const char* name, bool shown) { m_controls[name].shown = shown; }
  void Enable(std::initializer_list<const char*> names, bool enabled) {
    for (const char* name : names) Enable(name, enabled);
  }
  void ShowControl(std::initializer_list<const char*> names, bool shown) {
    for (const char* name : names) ShowControl(name, shown);
  }

 private:
  std::map<std::string, TextControl> m_controls;
};

// Where a refused choice is said: the reporter its window gives (see
// qv::model::CModelReports), else the project of the page's object.
class CTextStyleBase : public CPartControls, public qv::model::CModelReports {
 public:
  static constexpr const char* kStyleLabel = "m_textStyleLabel";
  static constexpr const char* kStyle = "m_textStyle";
  static constexpr const char* kFringed = "m_textFringed";
  static constexpr const char* kFringeColour = "m_textFringeColour";
  static constexpr const char* kContrastLabel = "m_textContrastLabel";
  static constexpr const char* kContrastValue = "m_textContrastValue";
  static constexpr const char* kContrast = "m_textContrast";
  static constexpr SliderRange kContrastRange{25, 100, 25};
  static constexpr const char* kHorizontalOnlyText =
      "The Horizontal scrolling text only supports Aliased and Anti-Aliased";

  int GetEffect() const { return m_effect; }
  void SetEffect(int effect) { m_effect = effect; }
  int GetFringe() const { return m_fringe; }
  void SetFringe(int fringe) { m_fringe = fringe; }
  COLORREF GetFringeColour() const { return m_fringeColour; }
  void SetFringeColour(COLORREF colour) { m_fringeColour = colour; }
  int GetContrast() const { return m_contrast; }
  void SetContrast(int contrast) { m_contrast = contrast; }
  const std::vector<CString>& GetEffects() const { return m_effects; }
  // "(50%)".
  CString GetContrastText() const;
  CSliderCtrlBase& ContrastSlider() { return m_contrastSlider; }

  // The page opens: the effect list from the object's panel list or the
  // fixed names, the fringe as the panel and the object allow.
  void OnInitDialog();
  // Shows the values and the enabling again.
  void Refresh();
  void DisableControls();
  void OnEffectSelChange(int index);
  void OnFringedClicked();
  void PickFringeColour();
  void OnContrastMoved(int position);
  // Takes a fringe flag that the panel may refuse.
  void SetFringeAllowed(BOOL value);
  // Takes an effect, or the panel's initial effect when its effect list
  // does not name it.
  void SetTextEffect(int value);
  // Whether the "|"-separated list names the effect (or "Shadowed",
  // which stands for every effect).
  static BOOL IsEffectInList(const CString& list, int index);
  std::vector<const char*> GetControlNames() const override { return {kStyle, kFringed, kFringeColour, kContrast}; }

 protected:
  virtual CDrawObj* GetDrawObj() const { return nullptr; }
  // The panel the page asks about: its object's (a page of no object asks
  // what qv::model::PanelOf answers for none).
  virtual const qvpanelcaps::PanelRef& GetPanel() const;
  virtual void OnStyleChanged() {}
  // Whether the text page beside this one scrolls its text horizontally.
  virtual bool IsHorizontalScrolling() const { return false; }
  // The colour picker for the fringe colour (nothing when cancelled).
  virtual std::optional<COLORREF> AskFringeColour(COLORREF /*current*/) { return std::nullopt; }
  bool IsTextStyleAvailable() const;

 private:
  bool FringeAllowedForKind() const;
  // (The object's query answers the panel's fringe property, 1466.)
  bool ObjectFringes() const;
  static constexpr int kVideoFringeProperty = 4466;
  void EnableControls();
  void Changed();
  int m_effect = 0;
  int m_fringe = 0;
  COLORREF m_fringeColour = 0x0000FFFF;
  int m_contrast = 25;
  bool m_fringeLocked = false;
  std::vector<CString> m_effects;
  CSliderCtrlBase m_contrastSlider;
};

}  // namespace qv::objdialogs
