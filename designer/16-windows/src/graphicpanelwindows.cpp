// The graphic page's background, alignment, size, two-colour palette and
// project graphic resources panels on the screen, over their models (qvobjdialogs).
#include "graphicpanelwindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>

#include "appearancepagewindow.h"
#include "qvobjdialogs/graphalign.h"
#include "qvobjdialogs/graphbkg.h"
#include "qvobjdialogs/graphpalette.h"
#include "qvobjdialogs/graphprjres.h"
#include "qvobjdialogs/graphsize.h"
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using namespace qv::objdialogs;

// A panel's window: a change the model took is shown, then the page.
template <class Base, class ModelT>
class CPanelWindowOf : public Base, public CGraphicPanelWindow {
 public:
  // The model is kept by reference and must outlive the window. The derived constructors bind the
  // events but do not fill in the controls; that waits for the first call of ShowValues.
  CPanelWindowOf(wxWindow* parent, ModelT& model, std::function<void()> changed)
      : Base(parent), m_model(model), m_changed(std::move(changed)) {}
  wxPanel* Panel() override { return this; }
  CGraphicPanel& Model() override { return m_model; }

 protected:
  // The model takes the change first, so both refreshes show what it accepted rather than what was
  // clicked. An override of ShowValues must not call Act, or one change would set off the next
  // without end. The callback may be empty and is tested for that.
  template <class F>
  void Act(F act) {
    act();
    ShowValues();
    if (m_changed) m_changed();
  }
  // An edit's text written only when it differs (the caret stays), and
  // without the change notice of a typed one.
  static void ShowText(wxTextCtrl* edit, const CString& text) {
    // SetValue would send wxEVT_TEXT, and a text the model had corrected would come back through
    // Typed and Act as if it had been typed.
    if (edit->GetValue() != U(text)) edit->ChangeValue(U(text));
  }
  ModelT& m_model;
  std::function<void()> m_changed;
};

// ---- Background ---------------------------------------------------------------------------------------

class CGraphBkgWindow : public CPanelWindowOf<CGraphBkgBase, CGraphBkg> {
 public:
  CGraphBkgWindow(wxWindow* parent, CGraphBkg& model, std::function<void()> changed)
      : CPanelWindowOf(parent, model, std::move(changed)) {
    m_opaque->Bind(wxEVT_RADIOBUTTON,
                   [this](wxCommandEvent&) { Act([this] { m_model.SetBackground(CGraphBkg::kOpaqueId); }); });
    m_transparent->Bind(wxEVT_RADIOBUTTON,
                        [this](wxCommandEvent&) { Act([this] { m_model.SetBackground(CGraphBkg::kTransparentId); }); });
    m_bleed->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.OnColorButton(); }); });
  }
  void ShowValues() override {
    (m_model.IsTransparent() ? m_transparent : m_opaque)->SetValue(true);
    const CGraphBkg::Controls& c = m_model.GetControls();
    m_opaque->Enable(c.opaque != FALSE);
    m_transparent->Enable(c.transparent != FALSE);
    m_bleed->Enable(c.bleed != FALSE);
    // The model paints the swatch and the bitmap is rebuilt at each refresh, so a new colour
    // appears as soon as OnColorButton has returned through Act.
    m_bleed->SetBitmap(SwatchBitmap([this](HDC hdc) { m_model.PaintSwatch(hdc); }));
  }
};

// ---- Alignment ------------------------------------------------------------------------------------------

class CGraphAlignWindow : public CPanelWindowOf<CGraphAlignPanelBase, CGraphAlign> {
 public:
  CGraphAlignWindow(wxWindow* parent, CGraphAlign& model, std::function<void()> changed)
      : CPanelWindowOf(parent, model, std::move(changed)) {
    // The index into this array is the position number used below: in the id sent to the model, in
    // GetButtonText and in the loop that enables the buttons. The buttons must therefore stay in
    // this order.
    m_positions = {m_position0, m_position1, m_position2, m_position3, m_position4,
                   m_position5, m_position6, m_position7, m_position8};
    for (int i = 0; i < 9; ++i)
      m_positions[static_cast<size_t>(i)]->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) {
        // Button 4 sends kFirstPositionId + 4, so the ids of the nine positions have to follow one
        // another without a gap. The index is captured by value because the loop is over by the
        // time of a click.
        Act([this, i] { m_model.OnPositionChosen(CGraphAlignBase::kFirstPositionId + i); });
      });
    m_outerEdge->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      Act([this] { m_model.OnFrameEdgeChosen(CGraphAlignBase::kOuterEdgeId); });
    });
    m_innerEdge->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      Act([this] { m_model.OnFrameEdgeChosen(CGraphAlignBase::kInnerEdgeId); });
    });
    // The event comes while the user is still typing, so the model also sees unfinished text, such
    // as an empty field or a lone minus sign.
    m_offsetX->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Typed(m_offsetX, &CGraphAlign::OnChangeOffsetX); });
    m_offsetY->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Typed(m_offsetY, &CGraphAlign::OnChangeOffsetY); });
  }
  void ShowValues() override {
    const CGraphAlign::Controls& c = m_model.GetControls();
    for (int i = 0; i < 9; ++i) {
      wxButton* button = m_positions[static_cast<size_t>(i)];
      button->SetLabel(U(m_model.GetButtonText(i)));
      button->Enable(c.positions != FALSE);
    }
    m_positionName->SetLabel(U(m_model.GetPositionName()));
    m_positionName->Enable(c.group != FALSE);
    ShowText(m_offsetX, CGraphAlignBase::OffsetText(m_model.GetOffsetX()));
    ShowText(m_offsetY, CGraphAlignBase::OffsetText(m_model.GetOffsetY()));
    for (wxWindow* offset : {static_cast<wxWindow*>(m_offsetXLabel), static_cast<wxWindow*>(m_offsetX),
                             static_cast<wxWindow*>(m_offsetYLabel), static_cast<wxWindow*>(m_offsetY)})
      offset->Enable(c.offsets != FALSE);
    (m_model.IsInnerEdge() ? m_innerEdge : m_outerEdge)->SetValue(true);
    m_outerEdge->Enable(c.edges != FALSE);
    m_innerEdge->Enable(c.edges != FALSE);
  }

 private:
  // `take` is the model's handler for this edit, which lets both offsets share the code. Its
  // answer goes into a local because Act returns nothing, and capturing by reference works since
  // Act runs the lambda before it returns. The text is selected only after Act, as ShowText may
  // replace it and a replacement drops the selection.
  void Typed(wxTextCtrl* edit, BOOL (CGraphAlign::*take)(const CString&)) {
    bool select = false;
    Act([&] { select = (m_model.*take)(A(edit->GetValue())) != FALSE; });
    if (select) edit->SelectAll();
  }
  std::array<wxButton*, 9> m_positions{};
};

// ---- Size -------------------------------------------------------------------------------------------------

class CGraphSizeWindow : public CPanelWindowOf<CGraphSizeBase, CGraphSize> {
 public:
  CGraphSizeWindow(wxWindow* parent, CGraphSize& model, std::function<void()> changed)
      : CPanelWindowOf(parent, model, std::move(changed)) {
    // The place in this array is the mode number: mode 3 is m_sizeCrop, sent to the model as
    // kModeIds[3] and enabled by c.modes[3]. All three have to keep the same order.
    m_modes = {m_sizeShrink, m_sizeUser, m_sizeGraphicToButton, m_sizeCrop, m_sizeButtonToGraphic};
    for (int mode = 0; mode < 5; ++mode)
      m_modes[static_cast<size_t>(mode)]->Bind(wxEVT_RADIOBUTTON, [this, mode](wxCommandEvent&) {
        Act([this, mode] { m_model.SetSizeMode(CGraphSize::kModeIds[mode]); });
      });
    m_border8->Bind(wxEVT_RADIOBUTTON,
                    [this](wxCommandEvent&) { Act([this] { m_model.SetBorder(CGraphSize::kBorder8Id); }); });
    m_border0->Bind(wxEVT_RADIOBUTTON,
                    [this](wxCommandEvent&) { Act([this] { m_model.SetBorder(CGraphSize::kBorder0Id); }); });
    m_sizeWidth->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Typed(m_sizeWidth, &CGraphSize::OnChangeWidth); });
    m_sizeHeight->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Typed(m_sizeHeight, &CGraphSize::OnChangeHeight); });
    m_sizeKeepAspectOnRotation->Bind(wxEVT_CHECKBOX,
                                     [this](wxCommandEvent&) { Act([this] { m_model.OnKeepAspectOnRotation(); }); });
  }
  void ShowValues() override {
    // For the border, a model value of 1 marks m_border0 and any other value marks m_border8.
    const CGraphSize::Controls& c = m_model.GetControls();
    const int mode = m_model.GetSizeMode();
    for (int i = 0; i < 5; ++i) {
      wxRadioButton* radio = m_modes[static_cast<size_t>(i)];
      // Setting one radio button clears the others of its group, so only the matching one is
      // touched. A mode outside 0 to 4 leaves the marks as they were.
      if (i == mode) radio->SetValue(true);
      radio->Enable(c.modes[i] != FALSE);
    }
    (m_model.GetBorder() == 1 ? m_border0 : m_border8)->SetValue(true);
    m_border8->Enable(c.borders != FALSE);
    m_border0->Enable(c.borders != FALSE);
    ShowText(m_sizeWidth, CGraphAlignBase::OffsetText(m_model.GetWidth()));
    ShowText(m_sizeHeight, CGraphAlignBase::OffsetText(m_model.GetHeight()));
    for (wxWindow* size : {static_cast<wxWindow*>(m_sizeWidthLabel), static_cast<wxWindow*>(m_sizeWidth),
                           static_cast<wxWindow*>(m_sizeHeightLabel), static_cast<wxWindow*>(m_sizeHeight)})
      size->Enable(c.size != FALSE);
    // Two separate conditions apply: the box is hidden when the model does not support rotation,
    // and it is greyed when c.rotation is off.
    m_sizeKeepAspectOnRotation->Show(m_model.IsRotationSupported() != FALSE);
    m_sizeKeepAspectOnRotation->SetValue(m_model.GetKeepAspectOnRotation() != FALSE);
    m_sizeKeepAspectOnRotation->Enable(c.rotation != FALSE);
  }

 private:
  // This works like Typed in the alignment window. When the model answers TRUE the whole text ends
  // up selected, so the next keystroke replaces it.
  void Typed(wxTextCtrl* edit, BOOL (CGraphSize::*take)(const CString&)) {
    bool select = false;
    Act([&] { select = (m_model.*take)(A(edit->GetValue())) != FALSE; });
    if (select) edit->SelectAll();
  }
  std::array<wxRadioButton*, 5> m_modes{};
};

// ---- Two-colour palette ---------------------------------------------------------------------------------

class CGraphPaletteWindow : public CPanelWindowOf<CGraphPaletteBase, CGraphPalette> {
 public:
  CGraphPaletteWindow(wxWindow* parent, CGraphPalette& model, std::function<void()> changed)
      : CPanelWindowOf(parent, model, std::move(changed)) {
    m_fore->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.OnFore(); }); });
    m_back->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.OnBack(); }); });
  }
  void ShowValues() override {
    m_fore->Enable(m_model.AreButtonsEnabled() != FALSE);
    m_back->Enable(m_model.AreButtonsEnabled() != FALSE);
    // Both swatches are drawn anew whichever button was pressed, so nothing has to record which of
    // the two colours changed.
    m_fore->SetBitmap(SwatchBitmap([this](HDC hdc) { m_model.PaintForeSwatch(hdc); }));
    m_back->SetBitmap(SwatchBitmap([this](HDC hdc) { m_model.PaintBackSwatch(hdc); }));
  }
};

// ---- Project graphic resources ---------------------------------------------------------------------------

class CGraphPrjResWindow : public CPanelWindowOf<CGraphPrjResBase, CGraphPrjRes> {
 public:
  CGraphPrjResWindow(wxWindow* parent, CGraphPrjRes& model, std::function<void()> changed)
      : CPanelWindowOf(parent, model, std::move(changed)) {
    // The title is taken once, when the window is made; ShowValues does not update it.
    TitleResourcesGroup(*m_resourceList, model.GetGroupCaption());
    m_resourceList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      Act([this] { m_model.OnSelchangeResourceCombo(m_resourceList->GetSelection()); });
    });
  }
  void ShowValues() override {
    // m_names mirrors the entries of the control, so the list is rebuilt only when the model's
    // names differ. Its size then bounds the selection: with three names, 0 to 2 select an entry,
    // while -1 or 3 select none.
    if (m_names != m_model.GetNames()) {
      m_names = m_model.GetNames();
      m_resourceList->Clear();
      for (const CString& name : m_names) m_resourceList->Append(U(name));
    }
    const int selection = m_model.GetSelection();
    m_resourceList->SetSelection(selection >= 0 && selection < static_cast<int>(m_names.size()) ? selection
                                                                                                : wxNOT_FOUND);
    m_resourceList->Enable(m_model.IsListEnabled() != FALSE);
  }

 private:
  std::vector<CString> m_names;
};

}  // namespace

void TitleResourcesGroup(wxWindow& list, const CString& title) {
  // The box is the list's parent, or its sibling in the panel.
  if (auto* box = dynamic_cast<wxStaticBox*>(list.GetParent())) {
    box->SetLabel(U(title));
    return;
  }
  // The loop does not stop at the first match, so each static box beside the list gets the title.
  // This suits a panel that has a single box at that level.
  for (wxWindow* sibling : list.GetParent()->GetChildren())
    if (auto* box = dynamic_cast<wxStaticBox*>(sibling)) box->SetLabel(U(title));
}

// The type of the panel decides the window, first by the casts here and then by asking the other
// makers in turn. If the last of them returns null too, so does this function, and the graphic
// page leaves the panel out.
std::unique_ptr<CGraphicPanelWindow> MakeGraphicPanelWindow(wxWindow* parent, CGraphicPanel& panel,
                                                            std::function<void()> changed) {
  if (auto* background = dynamic_cast<CGraphBkg*>(&panel))
    return std::make_unique<CGraphBkgWindow>(parent, *background, std::move(changed));
  if (auto* align = dynamic_cast<CGraphAlign*>(&panel))
    return std::make_unique<CGraphAlignWindow>(parent, *align, std::move(changed));
  if (auto* size = dynamic_cast<CGraphSize*>(&panel))
    return std::make_unique<CGraphSizeWindow>(parent, *size, std::move(changed));
  if (auto* palette = dynamic_cast<CGraphPalette*>(&panel))
    return std::make_unique<CGraphPaletteWindow>(parent, *palette, std::move(changed));
  // A resources panel that is not single fails this test and goes on to the makers below, where
  // MakeAnimationPanelWindow has the window for picking several pictures.
  if (auto* resources = dynamic_cast<CGraphPrjRes*>(&panel); resources && resources->IsSingle())
    return std::make_unique<CGraphPrjResWindow>(parent, *resources, std::move(changed));
  // `changed` is copied for the two tries and moved only into the last call. A maker that returns
  // null may already have used up its argument, and a callback moved away too early would leave
  // the next window unable to refresh the page.
  if (std::unique_ptr<CGraphicPanelWindow> animation = MakeAnimationPanelWindow(parent, panel, changed))
    return animation;
  if (std::unique_ptr<CGraphicPanelWindow> dynamic = MakeDynamicGraphicsWindow(parent, panel, changed)) return dynamic;
  return MakeGraphDrawWindow(parent, panel, std::move(changed));
}

}  // namespace qv::windows
