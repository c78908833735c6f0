/*
 * Shows the frame, state style and text style parts of a style page, each as a window over a model
 * it doesn't own. A constructor registers the window as the model's view and binds the controls,
 * and the destructor takes the view away again. User input goes to the model first; ShowValues()
 * then copies values and enabled states back into the controls, and must run before they show
 * anything meaningful, as the constructors don't call it. The sliders share BindValueSlider, which
 * lets the model settle a position before the window hears of it.
 */
#include "stylepagewindows.h"

#include <wx/image.h>
#include <wx/statbox.h>

#include <algorithm>
#include <initializer_list>

#include "choicefill.h"
#include "qvapp/appmsgbox.h"
#include "wxtext.h"

namespace qv::windows {

using namespace qv::objdialogs;

// Looks first at the sizer that holds the control, then at its parent's main sizer, for controls
// nested deeper in a group. The result is null when neither is a static box sizer, so callers must
// test it.
wxStaticBox* StyleGroupOf(wxWindow* child) {
  auto* sizer = dynamic_cast<wxStaticBoxSizer*>(child->GetContainingSizer());
  if (!sizer) sizer = dynamic_cast<wxStaticBoxSizer*>(child->GetParent()->GetSizer());
  return sizer ? sizer->GetStaticBox() : nullptr;
}

namespace {

void EnableStyleControls(std::initializer_list<wxWindow*> windows, bool enable) {
  for (wxWindow* window : windows) window->Enable(enable);
}

}  // namespace

// Touches only the controls named in the map; a name with no control in the panel is passed over.
void ApplyControlStates(wxWindow* panel, const std::map<std::string, TextControl>& states) {
  for (const auto& [name, state] : states)
    if (wxWindow* control = panel->FindWindow(wxXmlResource::GetXRCID(name.c_str()))) {
      control->Show(state.shown);
      control->Enable(state.enabled);
    }
}

// The handlers keep a reference to the model, which must live as long as the slider can send
// events, and each keeps its own copy of the callback. An empty callback is allowed.
void BindValueSlider(wxSlider* slider, CSliderCtrlBase& model, std::function<void(int)> changed) {
  // Pairs each scroll event with the trackbar code the model understands, so keys, clicks beside
  // the thumb and dragging all go through OnScroll.
  const std::pair<wxEventTypeTag<wxScrollEvent>, UINT> codes[] = {
      {wxEVT_SCROLL_LINEUP, CSliderCtrlBase::kLineLeft},
      {wxEVT_SCROLL_LINEDOWN, CSliderCtrlBase::kLineRight},
      {wxEVT_SCROLL_PAGEUP, CSliderCtrlBase::kPageLeft},
      {wxEVT_SCROLL_PAGEDOWN, CSliderCtrlBase::kPageRight},
      {wxEVT_SCROLL_TOP, CSliderCtrlBase::kLeft},
      {wxEVT_SCROLL_BOTTOM, CSliderCtrlBase::kRight},
      {wxEVT_SCROLL_THUMBTRACK, CSliderCtrlBase::kThumbTrack},
      {wxEVT_SCROLL_THUMBRELEASE, CSliderCtrlBase::kThumbPosition},
  };
  for (const auto& [type, code] : codes)
    slider->Bind(type, [slider, &model, changed, code = code](wxScrollEvent& event) {
      // A slider its page has not set up yet takes the trackbar's own
      // position.
      if (model.GetValueGrid().empty()) {
        // The position is copied now because the event no longer exists when the queued call runs.
        if (changed) slider->CallAfter([changed, position = event.GetPosition()] { changed(position); });
        return;
      }
      // Taken before OnScroll, which may move the model. If the thumb is at 12 and the model
      // settles on 10, the slider is put back to 10; if the model was at 10 before, the callback
      // is not called.
      const int before = model.GetPosition();
      if (!model.OnScroll(code, event.GetPosition())) return;
      const int position = model.GetPosition();
      if (slider->GetValue() != position) slider->SetValue(position);
      // A thumb that settles where it was tells nobody.
      if (position != before && model.GetOwner() && changed)
        slider->CallAfter([changed, position] { changed(position); });
    });
}

// ---- The frame ------------------------------------------------------------------------------------------

CFrameWindow::CFrameWindow(wxWindow* parent, CFrameBase& model) : CFrameDlgBase(parent), m_model(model) {
  m_model.SetView(this);
  // Arrow keys and page clicks both move by one contrast step.
  m_frameContrast->SetLineSize(CFrameBase::kContrastRange.step);
  m_frameContrast->SetPageSize(CFrameBase::kContrastRange.step);
  m_frameThickness->Bind(wxEVT_CHOICE,
                         [this](wxCommandEvent&) { m_model.OnSelchangeThickness(m_frameThickness->GetSelection()); });
  m_frameStyle->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.OnSelchangeStyle(m_frameStyle->GetSelection()); });
  BindValueSlider(m_frameContrast, m_model.ContrastSlider(), [this](int value) {
    m_model.OnContrastMoved(value);
    ShowContrast();
  });
}

// The model outlives the window and would otherwise keep a pointer to a destroyed view.
CFrameWindow::~CFrameWindow() { m_model.SetView(nullptr); }

void CFrameWindow::HideThickness() {
  m_thicknessLabel->Hide();
  m_frameThickness->Hide();
}

// Values are filled in before the enabled states are set. A control's labels go on and off with
// it, and the group box only if one is found.
void CFrameWindow::ShowValues() {
  FillChoice(m_frameThickness, CFrameBase::ThicknessNames(), m_model.GetThickness());
  FillChoice(m_frameStyle, CFrameBase::StyleNames(), m_model.GetStyle());
  ShowContrast();
  const CFrameBase::Controls& c = m_model.GetControls();
  if (wxStaticBox* group = StyleGroupOf(m_frameThickness)) group->Enable(c.group != FALSE);
  EnableStyleControls({m_thicknessLabel, m_frameThickness}, c.thickness != FALSE);
  EnableStyleControls({m_frameStyleLabel, m_frameStyle}, c.style != FALSE);
  EnableStyleControls({m_frameContrastLabel, m_frameContrastValue, m_frameContrast}, c.contrast != FALSE);
}

// Sets the slider only on a difference, so a thumb being dragged isn't disturbed. The text is in
// percent: 40 reads "(40%)".
void CFrameWindow::ShowContrast() {
  if (m_frameContrast->GetValue() != m_model.GetContrast()) m_frameContrast->SetValue(m_model.GetContrast());
  m_frameContrastValue->SetLabel(wxString::Format("(%d%%)", m_model.GetContrast()));
}

// ---- The state style ------------------------------------------------------------------------------------

CStateStyleWindow::CStateStyleWindow(wxWindow* parent, CStateStyleBase& model, int panelCode)
    : CStateStyleDlgBase(parent), m_model(model), m_panelCode(panelCode) {
  m_model.SetView(this);
  m_styleContrast->SetLineSize(CStateStyleBase::kContrastRange.step);
  m_styleContrast->SetPageSize(CStateStyleBase::kContrastRange.step);
  m_stateStyle->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.OnSelchangeStyle(m_stateStyle->GetSelection()); });
  BindValueSlider(m_styleContrast, m_model.ContrastSlider(), [this](int value) {
    m_model.OnContrastMoved(value);
    ShowSliders();
  });
  BindValueSlider(m_styleDepth, m_model.DepthSlider(), [this](int value) {
    m_model.OnDepthMoved(value);
    ShowSliders();
  });
}

CStateStyleWindow::~CStateStyleWindow() { m_model.SetView(nullptr); }

void CStateStyleWindow::ShowValues() {
  // The style names depend on the panel, so the list is filled with the code given to the
  // constructor.
  FillChoice(m_stateStyle, CStateStyleBase::StyleNames(m_panelCode), m_model.GetStyle());
  ShowSliders();
  const CStateStyleBase::Controls& c = m_model.GetControls();
  if (wxStaticBox* group = StyleGroupOf(m_stateStyle)) group->Enable(c.group != FALSE);
  EnableStyleControls({m_stateStyleLabel, m_stateStyle}, c.style != FALSE);
  EnableStyleControls({m_styleContrastLabel, m_styleContrastValue, m_styleContrast}, c.contrast != FALSE);
  EnableStyleControls({m_styleDepthLabel, m_styleDepthValue, m_styleDepth}, c.depth != FALSE);
}

// Refreshes both sliders whichever one moved. Contrast reads as a percentage, "(40%)", while depth
// is a plain number, "(3)".
void CStateStyleWindow::ShowSliders() {
  if (m_styleContrast->GetValue() != m_model.GetContrast()) m_styleContrast->SetValue(m_model.GetContrast());
  if (m_styleDepth->GetValue() != m_model.GetDepth()) m_styleDepth->SetValue(m_model.GetDepth());
  m_styleContrastValue->SetLabel(wxString::Format("(%d%%)", m_model.GetContrast()));
  m_styleDepthValue->SetLabel(wxString::Format("(%d)", m_model.GetDepth()));
}

// ---- The text style -------------------------------------------------------------------------------------

wxBitmap FringeSwatch(COLORREF colour, bool shown) {
  // The swatch keeps its 13 by 13 size even when it is not shown, so the button's picture doesn't
  // change size. A COLORREF holds red in its low byte: 0x000080FF gives red 255, green 128 and
  // blue 0.
  wxImage image(13, 13);
  image.SetRGB(wxRect(0, 0, 13, 13), GetRValue(colour), GetGValue(colour), GetBValue(colour));
  // The alpha channel must exist before SetAlpha is used. It starts opaque, and a swatch not to be
  // shown is then made fully transparent.
  image.InitAlpha();
  if (!shown)
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < 13; ++x) image.SetAlpha(x, y, 0);
  return wxBitmap(image);
}

CTextStyleWindow::CTextStyleWindow(wxWindow* parent, CTextStyleBase& model)
    : CTextStyleDlgBase(parent), m_model(model) {
  m_model.SetView(this);
  m_model.SetReporter(ShowReportBox);
  m_textContrast->SetLineSize(CTextStyleBase::kContrastRange.step);
  m_textContrast->SetPageSize(CTextStyleBase::kContrastRange.step);
  m_textStyle->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.OnEffectSelChange(m_textStyle->GetSelection()); });
  // The click passes no state: the model decides the fringe, and ShowValues() sets the check box
  // from it.
  m_textFringed->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_model.OnFringedClicked(); });
  m_textFringeColour->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.PickFringeColour(); });
  BindValueSlider(m_textContrast, m_model.ContrastSlider(), [this](int value) { m_model.OnContrastMoved(value); });
}

CTextStyleWindow::~CTextStyleWindow() { m_model.SetView(nullptr); }

void CTextStyleWindow::ShowValues() {
  FillChoice(m_textStyle, m_model.GetEffects(), m_model.GetEffect());
  m_textFringed->SetValue(m_model.GetFringe() != 0);
  if (m_textContrast->GetValue() != m_model.GetContrast()) m_textContrast->SetValue(m_model.GetContrast());
  m_textContrastValue->SetLabel(U(m_model.GetContrastText()));
  // The swatch of the fringe colour only while the button can be used.
  const bool swatch = m_model.Control(CTextStyleBase::kFringeColour).enabled;
  m_textFringeColour->SetBitmap(FringeSwatch(m_model.GetFringeColour(), swatch));
  // The states can show or hide controls, so Layout() has to come after them to share out the room
  // again.
  ApplyControlStates(this, m_model.GetControlStates());
  Layout();
}

}  // namespace qv::windows
