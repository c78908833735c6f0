// The graphic page's "Dynamic Graphic" panel on the screen, over its model
// (qvobjdialogs/graphdynamic.h): the three join boxes open the join map
// from their drop-down part, the "Auto" buttons give the next free join,
// and the path box is usable only while no serial join sends the path.
#include "graphicpanelwindow.h"

#include <wx/valtext.h>

#include "joincombo.h"
#include "qvobjdialogs/graphdynamic.h"
#include "wxtext.h"
#include "xrcclasses.h"

namespace qv::windows {

namespace {

using qv::objdialogs::CDynamicGraphics;
using qv::objdialogs::CGraphicPanel;
using qv::objdialogs::CObjectGraphicPage;
using qv::objdialogs::IJoinComboBox;
using qv::objdialogs::IJoinPickerOwner;

// Ties the dynamic graphic model to three join boxes, two text fields, two buttons and a checkbox.
// The constructor registers the boxes, binds the events, initialises the model and then shows its
// values, in that order. Later user input passes through Act, which calls the model, refreshes the
// controls and reports the change. A flag shared by these handlers drops events that arrive while
// an action is still running.
class CDynamicGraphicsWindow : public CDynamicGraphicsBase, public CGraphicPanelWindow, public IJoinPickerOwner {
 public:
  CDynamicGraphicsWindow(wxWindow* parent, CDynamicGraphics& model, std::function<void()> changed)
      : CDynamicGraphicsBase(parent), m_model(model), m_changed(std::move(changed)) {
    // The boxes must be added before OnInitDialog, which receives them through Find by these
    // names.
    AddBox(m_pathJoin, CDynamicGraphics::kPathJoinBox, CDynamicGraphics::kPathJoin);
    AddBox(m_errorJoin, CDynamicGraphics::kErrorJoinBox, CDynamicGraphics::kErrorJoin);
    AddBox(m_aspectJoin, CDynamicGraphics::kAspectJoinBox, CDynamicGraphics::kAspectJoin);
    m_defaultPath->Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { Act([this] { m_model.OnPathChanged(A(m_defaultPath->GetValue())); }); });
    m_refreshRate->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      Act([this] { m_model.OnRefreshRateChanged(A(m_refreshRate->GetValue())); });
    });
    m_pathAuto->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.OnPathAuto(); }); });
    m_errorAuto->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.OnErrorAuto(); }); });
    m_keepAspect->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Act([this] { m_model.OnKeepAspect(); }); });
    // Only digits make a refresh rate.
    wxTextValidator digits(wxFILTER_DIGITS);
    // SetValidator keeps its own copy, so the local validator may go out of scope.
    m_refreshRate->SetValidator(digits);
    m_model.OnInitDialog(this, m_boxes.Find(CDynamicGraphics::kPathJoinBox),
                         m_boxes.Find(CDynamicGraphics::kErrorJoinBox), m_boxes.Find(CDynamicGraphics::kAspectJoinBox));
    // Visibility is decided once, after the model's initialisation, and ShowValues does not
    // revisit it. Layout then closes the gaps of hidden controls.
    m_keepAspect->Show(m_model.IsKeepAspectShown() != FALSE);
    m_aspectJoinLabel->Show(m_model.IsAspectJoinShown() != FALSE);
    m_aspectJoin->Show(m_model.IsAspectJoinShown() != FALSE);
    Layout();
    ShowValues();
  }
  wxPanel* Panel() override { return this; }
  CGraphicPanel& Model() override { return m_model; }
  void ShowValues() override {
    m_model.ShowValues();
    // Written only when the text differs, so the insertion point stays put while the user types.
    // ChangeValue, unlike SetValue, sends no wxEVT_TEXT.
    if (A(m_defaultPath->GetValue()) != m_model.GetDefaultPath())
      m_defaultPath->ChangeValue(U(m_model.GetDefaultPath()));
    if (A(m_refreshRate->GetValue()) != m_model.GetRefreshRateText())
      m_refreshRate->ChangeValue(U(m_model.GetRefreshRateText()));
    m_keepAspect->SetValue(m_model.GetKeepAspect() != 0);
    const bool enabled = m_model.IsEnabled() != FALSE;
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_pathJoin, m_pathAuto, m_errorJoin, m_errorAuto,
                                                              m_refreshRate, m_keepAspect, m_aspectJoin})
      control->Enable(enabled);
    // Left out of the loop above because it needs both conditions: an enabled panel and a path
    // that may be edited.
    m_defaultPath->Enable(enabled && m_model.IsPathEditEnabled() != FALSE);
  }
  void SendMessage(UINT, WPARAM wParam, IJoinComboBox* combo) override {
    CObjectGraphicPage& page = m_model.GetPage();
    ResetFocusToBox(page.GetDialog(), page, m_boxes.NameOf(combo), wParam);
  }

 private:
  void AddBox(wxComboBox* combo, const char* name, CDynamicGraphics::Box box) {
    // Typing and the drop-down part both go through Act; box is captured by value because the
    // callbacks outlive this call.
    m_boxes.Add(
        combo, name, [this, box] { Act([this, box] { m_model.OnJoinEditChange(box); }); },
        [this, box] { Act([this, box] { m_model.OnJoinPick(box); }); });
  }
  template <class F>
  void Act(F act) {
    // Text events caused by act or ShowValues come back here and are dropped, which prevents
    // recursion and a second report. The flag is cleared before changed runs, so an action started
    // from that callback is not lost.
    if (m_acting) return;
    m_acting = true;
    act();
    ShowValues();
    m_acting = false;
    if (m_changed) m_changed();
  }

  CDynamicGraphics& m_model;
  std::function<void()> m_changed;
  CJoinBoxes m_boxes;
  bool m_acting = false;
};

}  // namespace

std::unique_ptr<CGraphicPanelWindow> MakeDynamicGraphicsWindow(wxWindow* parent, CGraphicPanel& panel,
                                                               std::function<void()> changed) {
  if (auto* dynamic = dynamic_cast<CDynamicGraphics*>(&panel))
    return std::make_unique<CDynamicGraphicsWindow>(parent, *dynamic, std::move(changed));
  return nullptr;
}

}  // namespace qv::windows
