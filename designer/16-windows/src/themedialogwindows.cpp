// The theme style assignment dialogs: each moves values between its XRC
// controls and its model (qvthemes/themedialogs.h); the preview is drawn
// by the model through the raster layer and only blitted here.
#include "qvwindows/windowdialogs.h"
#include "qvwindows/themelibrarywindows.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include "qvcore/codec.h"
#include "qvgdi/cdc.h"
#include "qvthemes/themedialogs.h"
#include "qvuiwx/wxhost.h"
#include "qvwindows/surface.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using qv::themes::StateButton;

// What the three dialogs share: the preview, the state buttons, the
// replace-graphics box and the scroll bar, all read from the model.
template <class Base>
class CThemeStyleDlgT : public Base {
 public:
  CThemeStyleDlgT(wxWindow* parent, qv::themes::CThemeDlgModel& model, std::function<void(int)> help)
      : Base(parent), m_base(model), m_help(std::move(help)) {
    this->m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    this->m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPreview(); });
    const std::pair<wxRadioButton*, StateButton> buttons[] = {{this->m_inactiveState, StateButton::kInactive},
                                                              {this->m_activeState, StateButton::kActive},
                                                              {this->m_hiInactiveState, StateButton::kHiInactive},
                                                              {this->m_hiActiveState, StateButton::kHiActive}};
    for (const auto& [button, state] : buttons)
      button->Bind(wxEVT_RADIOBUTTON, [this, state = state](wxCommandEvent&) {
        m_base.ChooseState(state);
        UpdateControls();
      });
    // The assignment dialogs show the style's option; it is changed in the
    // theme manager.
    this->m_replaceGraphics->Disable();
    this->Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          if (m_help) m_help(qv::themes::kThemeEditHelpContext);
        },
        wxID_HELP);
  }

 protected:
  void UpdateControls() {
    this->m_previewCaption->SetLabel(U(m_base.GetPreviewCaption()));
    const qv::themes::StateButtonsView states = m_base.GetStateButtons();
    this->m_inactiveState->Enable(states.inactiveEnabled);
    this->m_activeState->Enable(states.activeEnabled);
    this->m_hiInactiveState->Enable(states.hiInactiveEnabled);
    this->m_hiActiveState->Enable(states.hiActiveEnabled);
    this->m_inactiveState->SetValue(states.inactive);
    this->m_activeState->SetValue(states.active);
    this->m_hiInactiveState->SetValue(states.hiInactive);
    this->m_hiActiveState->SetValue(states.hiActive);
    this->m_replaceGraphics->SetValue(states.replaceGraphics);
    const qv::themes::ScrollBarView scroll = m_base.GetScrollBar();
    this->m_previewScroll->SetScrollbar(scroll.position, 1, 101, 10);
    this->m_previewScroll->Enable(scroll.enabled);
    this->m_preview->Refresh();
  }

 private:
  void PaintPreview() {
    wxPaintDC dc(this->m_preview);
    const wxSize size = this->m_preview->GetClientSize();
    if (size.x <= 0 || size.y <= 0) return;
    const wxImage picture = DrawToImage(size.x, size.y, [&](HDC hdc) {
      CDC surface(hdc);
      m_base.DrawPreview(surface, CRect(0, 0, size.x, size.y));
    });
    dc.DrawBitmap(wxBitmap(picture), 0, 0);
  }

  qv::themes::CThemeDlgModel& m_base;
  std::function<void(int)> m_help;
};

// "Assign Theme Styles to Object" and "Page Theme Style": a combo box of
// the styles offered.
template <class Base>
class CThemeComboDlgT : public CThemeStyleDlgT<Base> {
 public:
  CThemeComboDlgT(wxWindow* parent, qv::themes::CThemeObjEditModel& model, std::function<void(int)> help,
                  const char* placement)
      : CThemeStyleDlgT<Base>(parent, model, std::move(help)), m_model(model) {
    this->m_styleCombo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_model.SelectName(A(this->m_styleCombo->GetStringSelection()));
      this->UpdateControls();
    });
    this->SetSizerAndFit(this->GetSizer());
    this->InitDialogBase(placement, this->m_styleCombo);
  }
  bool TransferDataToWindow() override {
    this->m_styleCombo->Clear();
    for (const CString& name : m_model.GetStyleNames()) this->m_styleCombo->Append(U(name));
    this->m_styleCombo->SetStringSelection(U(m_model.GetSelectedName()));
    this->UpdateControls();
    return true;
  }
  bool TransferDataFromWindow() override {
    if (this->m_styleCombo->GetSelection() != wxNOT_FOUND)
      m_model.SelectName(A(this->m_styleCombo->GetStringSelection()));
    m_model.OnOK();
    return true;
  }

 private:
  qv::themes::CThemeObjEditModel& m_model;
};

using CThemeObjEditDlg = CThemeComboDlgT<CThemeObjEditBase>;
using CThemePageEditDlg = CThemeComboDlgT<CThemePageEditBase>;

// "Assign Theme Styles to Objects": the tree of the categories and their
// styles; a click chooses one style, Ctrl+click adds or removes one (one
// per category), Shift+click and the keys choose nothing. The tree's own
// selection only marks the style the preview shows (the model's caret);
// chosen styles show in bold.
class CThemeObjEditMultiDlg : public CThemeStyleDlgT<CThemeObjEditMultiBase> {
 public:
  using Item = qv::themes::CThemeObjEditMultiModel::Item;

  CThemeObjEditMultiDlg(wxWindow* parent, qv::themes::CThemeObjEditMultiModel& model, std::function<void(int)> help)
      : CThemeStyleDlgT<CThemeObjEditMultiBase>(parent, model, std::move(help)), m_model(model) {
    // The clicks go to the model; the tree moves its selection only when
    // told (a click on the shown item or a key would not reach the model
    // through the tree's selection events).
    m_styleTree->Bind(wxEVT_TREE_SEL_CHANGING, [this](wxTreeEvent& event) {
      if (!m_filling) event.Veto();
    });
    m_styleTree->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
      OnClick(event);
      event.Skip();  // focus and the expand buttons
    });
    // A double click opens or closes a kind; on a style, or with Ctrl or
    // Shift held, it does nothing.
    m_styleTree->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) {
      if (event.ControlDown() || event.ShiftDown()) return;
      int flags = 0;
      const wxTreeItemId id = m_styleTree->HitTest(event.GetPosition(), flags);
      if (!id.IsOk() || !(flags & (wxTREE_HITTEST_ONITEM | wxTREE_HITTEST_ONITEMSTATEICON))) return;
      if (ItemOf(id).style >= 0) return;
      if (m_styleTree->IsExpanded(id))
        m_styleTree->Collapse(id);
      else
        m_styleTree->Expand(id);
    });
    m_previewScroll->Bind(wxEVT_SCROLL_LINEUP, [this](wxScrollEvent&) { Step(0, 0); });
    m_previewScroll->Bind(wxEVT_SCROLL_LINEDOWN, [this](wxScrollEvent&) { Step(1, 0); });
    m_previewScroll->Bind(wxEVT_SCROLL_TOP, [this](wxScrollEvent&) { Step(2, 0); });
    m_previewScroll->Bind(wxEVT_SCROLL_BOTTOM, [this](wxScrollEvent&) { Step(2, 100); });
    m_previewScroll->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& e) { Step(2, e.GetPosition()); });
    m_previewScroll->Bind(wxEVT_SCROLL_THUMBRELEASE, [this](wxScrollEvent& e) { Step(2, e.GetPosition()); });
    m_styleTree->AssignImageList(MakeThemeTreeImages());
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeObjEditMulti", m_styleTree);
  }
  bool TransferDataToWindow() override {
    m_filling = true;
    m_styleTree->DeleteAllItems();
    m_items.clear();
    const wxTreeItemId root = m_styleTree->AddRoot(qv::themes::CThemeObjEditMultiModel::kRootText, kThemeImageRoot);
    const auto& categories = m_model.GetCategories();
    for (size_t c = 0; c < categories.size(); ++c) {
      const wxTreeItemId category = m_styleTree->AppendItem(root, U(categories[c].name), kThemeImageKind);
      m_styleTree->SetItemImage(category, kThemeImageKindOpen, wxTreeItemIcon_Expanded);
      m_items.emplace_back(category, Item{static_cast<int>(c), -1});
      // "None" first, then the kind's styles.
      for (size_t s = 0; s < categories[c].styles.size(); ++s)
        m_items.emplace_back(
            m_styleTree->AppendItem(category, U(categories[c].styles[s]), s == 0 ? kThemeImageNone : kThemeImageStyle),
            Item{static_cast<int>(c), static_cast<int>(s)});
    }
    m_styleTree->Expand(root);
    m_filling = false;
    ShowSelection();
    return true;
  }
  bool TransferDataFromWindow() override {
    m_model.OnOK();
    return true;
  }

 private:
  Item ItemOf(const wxTreeItemId& id) const {
    for (const auto& [tree, item] : m_items)
      if (tree == id) return item;
    return Item();
  }
  void OnClick(const wxMouseEvent& event) {
    int flags = 0;
    const wxTreeItemId id = m_styleTree->HitTest(event.GetPosition(), flags);
    if (!id.IsOk() || !(flags & wxTREE_HITTEST_ONITEM) || event.ShiftDown()) return;
    const Item item = ItemOf(id);
    if (event.ControlDown())
      m_model.CtrlClick(item);
    else
      m_model.Click(item);
    ShowSelection();
  }
  void Step(int direction, int position) {
    m_model.Scroll(direction, position);
    ShowSelection();
  }
  void ShowSelection() {
    m_filling = true;
    if (m_model.GetCaret().style < 0) m_styleTree->UnselectAll();
    for (const auto& [tree, item] : m_items) {
      if (item.style < 0) continue;
      m_styleTree->SetItemBold(tree, m_model.IsSelected(item));
      if (item == m_model.GetCaret()) {
        m_styleTree->EnsureVisible(tree);
        m_styleTree->SelectItem(tree);
      }
    }
    m_filling = false;
    UpdateControls();
  }

  qv::themes::CThemeObjEditMultiModel& m_model;
  std::vector<std::pair<wxTreeItemId, Item>> m_items;
  bool m_filling = false;
};

// A dialog whose model names a position opens there, moved left so that
// it stays on the screen.
void PlaceAtModelPosition(wxDialog* dialog, const qv::themes::CThemeDlgModel& model) {
  if (!model.GetPosition()) return;
  const int screen = wxDisplay(0u).GetGeometry().width;
  const CPoint at = qv::themes::CThemeObjEditModel::PositionPopup(*model.GetPosition(), dialog->GetSize().x, screen);
  dialog->Move(at.x, at.y);
  // Where the window manager put it once it is up, it goes there again.
  dialog->CallAfter([dialog, at] { dialog->Move(at.x, at.y); });
}

}  // namespace

wxDialog* MakeThemeObjectDialog(wxWindow* parent, qv::themes::CThemeObjEditModel& model,
                                std::function<void(int)> help) {
  LoadDialogResources();
  auto* dialog = new CThemeObjEditDlg(parent, model, std::move(help), "ThemeObjEdit");
  dialog->TransferDataToWindow();
  PlaceAtModelPosition(dialog, model);
  return dialog;
}

wxDialog* MakeThemeObjectsDialog(wxWindow* parent, qv::themes::CThemeObjEditMultiModel& model,
                                 std::function<void(int)> help) {
  LoadDialogResources();
  auto* dialog = new CThemeObjEditMultiDlg(parent, model, std::move(help));
  dialog->TransferDataToWindow();
  PlaceAtModelPosition(dialog, model);
  return dialog;
}

wxDialog* MakeThemePageDialog(wxWindow* parent, qv::themes::CThemePageEditModel& model, std::function<void(int)> help) {
  LoadDialogResources();
  auto* dialog = new CThemePageEditDlg(parent, model, std::move(help), "ThemePageEdit");
  dialog->TransferDataToWindow();
  PlaceAtModelPosition(dialog, model);
  return dialog;
}

namespace {
int RunAndDestroy(wxDialog* dialog) {
  const int answer = dialog->ShowModal();
  dialog->Destroy();
  return answer;
}
}  // namespace

// (The dialog goes later; the model may be gone by then, so it closes now.)
int RunThemeObjectDialog(wxWindow* parent, qv::themes::CThemeObjEditModel& model, std::function<void(int)> help) {
  const int answer = RunAndDestroy(MakeThemeObjectDialog(parent, model, std::move(help)));
  model.Close();
  return answer;
}
int RunThemeObjectsDialog(wxWindow* parent, qv::themes::CThemeObjEditMultiModel& model, std::function<void(int)> help) {
  const int answer = RunAndDestroy(MakeThemeObjectsDialog(parent, model, std::move(help)));
  model.Close();
  return answer;
}
int RunThemePageDialog(wxWindow* parent, qv::themes::CThemePageEditModel& model, std::function<void(int)> help) {
  const int answer = RunAndDestroy(MakeThemePageDialog(parent, model, std::move(help)));
  model.Close();
  return answer;
}

}  // namespace qv::windows
