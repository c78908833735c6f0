// The "Effect" page on the screen: the controls the model shows, its
// sliders, lists, duration boxes and the analog join box (a press on its
// drop-down part opens the join map); every edit goes to the model.
#include "effectpagewindow.h"

#include "choicefill.h"
#include "joincombo.h"
#include "qvobjdialogs/effectpage.h"
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using namespace qv::objdialogs;
using Page = CObjectEffectPage;

// Each name is also the control's XRC id. ShowValues shows and enables only what is listed here,
// and NameOf finds nothing else, so a new control of the page must be added.
constexpr const char* kEveryControl[] = {
    Page::kTranslucentGroup,
    Page::kLevelSlider,
    Page::kLevelText,
    Page::kPercent,
    Page::kEnabled,
    Page::kJoinGroup,
    Page::kJoinBox,
    Page::kAuto,
    Page::kTransitionGroup,
    Page::kActivationGroup,
    Page::kActivationLabel,
    Page::kActivationList,
    Page::kActivationSpeedLabel,
    Page::kActivationSpeed,
    Page::kActivationValue,
    Page::kActivationDuration,
    Page::kActivationSeconds,
    Page::kActivationDefault,
    Page::kInactivationGroup,
    Page::kInactivationLabel,
    Page::kInactivationList,
    Page::kInactivationSpeedLabel,
    Page::kInactivationSpeed,
    Page::kInactivationValue,
    Page::kInactivationDuration,
    Page::kInactivationSeconds,
    Page::kInactivationDefault,
};

// The page keeps the state and the window only displays it. The event handlers do not redraw; a
// redraw comes when ShowValues is called through IEditorView. The page holds plain pointers to
// this window, set in the constructor and cleared in the destructor, so it must outlive the
// window.
class CEffectPageWindow : public CObjectEffectPageBase,
                          public IEditorView,
                          public IEffectPageHost,
                          public IJoinPickerOwner {
 public:
  CEffectPageWindow(wxWindow* parent, CObjectEffectPage& page) : CObjectEffectPageBase(parent), m_page(page) {
    m_page.SetView(this);
    m_page.SetHost(this);
    m_boxes.Add(
        m_analogJoin, Page::kJoinBox, [this] { m_page.OnJoinEdited(); }, [this] { m_page.OnJoinDropDown(); });
    m_analogJoinAuto->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_page.OnJoinAuto(); });
    m_translucencyEnabled->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.OnEnabled(); });
    BindSlider(m_translucency, Page::kLevelSlider);
    BindSlider(m_activationSpeed, Page::kActivationSpeed);
    BindSlider(m_inactivationSpeed, Page::kInactivationSpeed);
    m_activationEffect->Bind(wxEVT_CHOICE,
                             [this](wxCommandEvent& e) { m_page.OnSelchangeActivation(e.GetSelection()); });
    m_inactivationEffect->Bind(wxEVT_CHOICE,
                               [this](wxCommandEvent& e) { m_page.OnSelchangeInactivation(e.GetSelection()); });
    // The flag names the side: true is activation, false is inactivation. OnDurationEdited,
    // GetEntries and GetSelection use it the same way.
    m_activationDefault->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.OnDefaultDuration(true); });
    m_inactivationDefault->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.OnDefaultDuration(false); });
    // The raw text is sent at each change, so the page also receives half-typed and empty
    // durations.
    m_activationDuration->Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { m_page.OnDurationEdited(true, A(m_activationDuration->GetValue())); });
    m_inactivationDuration->Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { m_page.OnDurationEdited(false, A(m_inactivationDuration->GetValue())); });
    // This comes after the view, the host and the join box are in place, because the page can ask
    // for them through IEffectPageHost from here on.
    m_page.OnInitDialog();
    ShowValues();
  }
  ~CEffectPageWindow() override {
    // The page is not owned and can live on after the window, so it must not keep pointers to it.
    m_page.SetView(nullptr);
    m_page.SetHost(nullptr);
  }

  // Copies the page's whole state into the controls. It can run in the middle of an edit, so
  // sliders and duration boxes are written only where they differ, which leaves a drag or the
  // caret undisturbed.
  void ShowValues() override {
    for (wxSlider* slider : {m_translucency, m_activationSpeed, m_inactivationSpeed}) {
      const char* name = NameOf(slider);
      const Page::Slider& range = m_page.GetSlider(name);
      // The range goes before the position, because a slider holds its value within its range:
      // moving to 80 while the range still ends at 50 would stop at 50.
      if (slider->GetMin() != range.minimum || slider->GetMax() != range.maximum)
        slider->SetRange(range.minimum, range.maximum);
      slider->SetPageSize(range.page);
      slider->SetLineSize(range.line);
      if (slider->GetValue() != m_page.GetSliderPosition(name)) slider->SetValue(m_page.GetSliderPosition(name));
    }
    for (wxStaticText* text : {m_translucencyValue, m_activationValue, m_inactivationValue})
      text->SetLabel(U(m_page.GetText(NameOf(text))));
    for (wxTextCtrl* box : {m_activationDuration, m_inactivationDuration}) {
      const wxString text = U(m_page.GetText(NameOf(box)));
      // ChangeValue sends no text event, so this does not come back through OnDurationEdited.
      if (box->GetValue() != text) box->ChangeValue(text);
    }
    FillChoice(m_activationEffect, m_page.GetEntries(true), m_page.GetSelection(true));
    FillChoice(m_inactivationEffect, m_page.GetEntries(false), m_page.GetSelection(false));
    for (wxCheckBox* box : {m_translucencyEnabled, m_activationDefault, m_inactivationDefault})
      box->SetValue(m_page.IsChecked(NameOf(box)));
    // Names without a window are passed over. The states are applied last, after the values are
    // filled in.
    for (const char* name : kEveryControl)
      if (wxWindow* control = FindWindow(wxXmlResource::GetXRCID(name))) {
        control->Show(m_page.GetControl(name).shown);
        control->Enable(m_page.GetControl(name).enabled);
      }
    // Showing and hiding controls changes the space they need, so the sizers are run again.
    Layout();
  }

  // ---- IEffectPageHost ----
  IJoinComboBox* JoinBox() override { return m_boxes.Find(Page::kJoinBox); }
  // The window is its own picker owner, so the picker's message arrives in SendMessage below.
  IJoinPickerOwner* PickerOwner() override { return this; }
  // "FocusReset" from the join picker: the join box becomes the keyboard's
  // current control.
  void SendMessage(UINT, WPARAM wParam, IJoinComboBox*) override {
    ResetFocusToBox(m_page.GetDialog(), m_page, Page::kJoinBox, wParam);
  }

 private:
  // Finds a control's name by comparing ids, so m_translucency has to give Page::kLevelSlider, the
  // name BindSlider is called with. A control outside the list gives an empty name.
  static const char* NameOf(const wxWindow* control) {
    for (const char* name : kEveryControl)
      if (control->GetId() == wxXmlResource::GetXRCID(name)) return name;
    return "";
  }
  // Only the pointer to the name is captured, so the name must last as long as the slider, as the
  // Page constants do. The event comes from the user's moves, not from SetValue in ShowValues.
  void BindSlider(wxSlider* slider, const char* name) {
    slider->Bind(wxEVT_SLIDER,
                 [this, slider, name](wxCommandEvent&) { m_page.OnSliderChanged(name, slider->GetValue()); });
  }

  CObjectEffectPage& m_page;
  CJoinBoxes m_boxes;
};

}  // namespace

wxWindow* MakeEffectPageWindow(wxWindow* parent, CObjectPropPage& page) {
  // Casting the address gives null for another kind of page, where casting the reference would
  // throw.
  auto* effect = dynamic_cast<CObjectEffectPage*>(&page);
  // The parent deletes the window as its child, and the destructor then still calls the page, so
  // the page has to be alive at that point.
  return effect ? new CEffectPageWindow(parent, *effect) : nullptr;
}

}  // namespace qv::windows
