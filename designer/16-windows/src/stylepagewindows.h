// The windows of the style pages that the object dialogs' pages and the
// click-assign tool's dialogs share: the frame (thickness, style,
// contrast), the state style (style, contrast, depth) and the text style
// (effect, fringe and its colour, contrast). Each shows what its model
// holds and hands every choice and slider move to it.
#pragma once

#include <wx/slider.h>
#include <wx/statbox.h>

#include <functional>
#include <map>
#include <string>

#include "qvobjdialogs/framestyledlg.h"
#include "qvobjdialogs/textstylebase.h"
#include "xrcclasses.h"

namespace qv::windows {

// The group box around a control (null when it sits in none).
wxStaticBox* StyleGroupOf(wxWindow* child);

// Shows and enables the controls of a panel as the model's states say.
void ApplyControlStates(wxWindow* panel, const std::map<std::string, qv::objdialogs::TextControl>& states);

// The picture of a fringe colour button: the colour, see-through while
// the button is disabled.
wxBitmap FringeSwatch(COLORREF colour, bool shown);

// Puts a trackbar under its grid model: every scroll goes through the
// model, the trackbar is set to the model's position, and `changed` runs
// with the new value once the scroll's own handling is over (posted).
void BindValueSlider(wxSlider* slider, qv::objdialogs::CSliderCtrlBase& model, std::function<void(int)> changed);

class CFrameWindow : public CFrameDlgBase, public qv::objdialogs::IEditorView {
 public:
  CFrameWindow(wxWindow* parent, qv::objdialogs::CFrameBase& model);
  ~CFrameWindow() override;
  void ShowValues() override;
  // For a dialog that leaves the thickness to another tool.
  void HideThickness();
  wxWindow* StyleList() const { return m_frameStyle; }

 private:
  void ShowContrast();
  qv::objdialogs::CFrameBase& m_model;
};

class CStateStyleWindow : public CStateStyleDlgBase, public qv::objdialogs::IEditorView {
 public:
  CStateStyleWindow(wxWindow* parent, qv::objdialogs::CStateStyleBase& model, int panelCode);
  ~CStateStyleWindow() override;
  void ShowValues() override;
  wxWindow* StyleList() const { return m_stateStyle; }

 private:
  void ShowSliders();
  qv::objdialogs::CStateStyleBase& m_model;
  int m_panelCode;
};

class CTextStyleWindow : public CTextStyleDlgBase, public qv::objdialogs::IEditorView {
 public:
  CTextStyleWindow(wxWindow* parent, qv::objdialogs::CTextStyleBase& model);
  ~CTextStyleWindow() override;
  void ShowValues() override;
  wxWindow* EffectList() const { return m_textStyle; }

 private:
  qv::objdialogs::CTextStyleBase& m_model;
};

}  // namespace qv::windows
