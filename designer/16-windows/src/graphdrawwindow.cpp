// The graphic page's "Drawing" panel on the screen, over its model
// (qvobjdialogs): every click goes to the model, which shows the result.
#include "graphicpanelwindow.h"

#include <wx/checkbox.h>

#include "qvobjdialogs/graphdraw.h"
#include "xrcclasses.h"

namespace qv::windows {

namespace {

using qv::objdialogs::CGraphDraw;
using qv::objdialogs::CGraphicPanel;

// Connects three checkboxes to a drawing model. A click runs the model's method, then ShowValues
// rereads all three boxes, because one setting may alter what another shows or allows, and then
// the changed callback runs. The constructor only binds events, so the boxes show the model's
// state after the first ShowValues call.
class CGraphDrawWindow : public CGraphDrawBase, public CGraphicPanelWindow {
 public:
  CGraphDrawWindow(wxWindow* parent, CGraphDraw& model, std::function<void()> changed)
      : CGraphDrawBase(parent), m_model(model), m_changed(std::move(changed)) {
    m_stretch->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Act([this] { m_model.OnStretch(); }); });
    m_keepAspect->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Act([this] { m_model.OnKeepAspect(); }); });
    m_keepAspectOnRotation->Bind(wxEVT_CHECKBOX,
                                 [this](wxCommandEvent&) { Act([this] { m_model.OnKeepAspectOnRotation(); }); });
  }
  wxPanel* Panel() override { return this; }
  CGraphicPanel& Model() override { return m_model; }
  void ShowValues() override {
    const CGraphDraw::Controls& c = m_model.GetControls();
    // Checked for every stretch mode except kNotStretched. SetValue raises no checkbox event, so
    // refreshing does not run the handlers again.
    m_stretch->SetValue(m_model.GetStretch() != CGraphDraw::kNotStretched);
    m_stretch->Enable(c.stretch != FALSE);
    m_keepAspect->SetValue(m_model.GetKeepAspect() != FALSE);
    m_keepAspect->Enable(c.keepAspect != FALSE);
    m_keepAspectOnRotation->Show(m_model.IsRotationShown() != FALSE);
    m_keepAspectOnRotation->SetValue(m_model.GetKeepAspectOnRotation() != FALSE);
  }

 private:
  template <class F>
  void Act(F act) {
    act();
    ShowValues();
    // Runs last, when the boxes already match the model; an empty callback is skipped.
    if (m_changed) m_changed();
  }
  CGraphDraw& m_model;
  std::function<void()> m_changed;
};

}  // namespace

std::unique_ptr<CGraphicPanelWindow> MakeGraphDrawWindow(wxWindow* parent, CGraphicPanel& panel,
                                                         std::function<void()> changed) {
  // A panel of another type gives null.
  auto* draw = dynamic_cast<CGraphDraw*>(&panel);
  return draw ? std::make_unique<CGraphDrawWindow>(parent, *draw, std::move(changed)) : nullptr;
}

}  // namespace qv::windows
