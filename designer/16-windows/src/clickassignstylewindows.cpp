// The click-assign tool's style dialogs on the screen (each a shared style
// page without an object, inside a dialog of its own with OK, Cancel and
// "&?") and its template data dialog.
#include "qvwindows/clickassignstyledialogs.h"

#include <wx/sizer.h>

#include <memory>
#include <vector>

#include "qvpanelcaps/pnl.h"
#include "qvwindows/pickers.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/clickassignstyles.h"
#include "stylepagewindows.h"
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using qv::objects::CChoiceList;
using qv::objects::CObjStyleBase;

// Puts a page window into its place in the dialog.
template <class Window>
Window* PlaceWindow(wxWindow* place, Window* window) {
  // The sizer belongs to the place window once it is set, and proportion 1 with wxEXPAND gives the
  // page all of the place's area. The typed pointer comes back so that a dialog can keep its page
  // as m_page.
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  place->SetSizer(sizer);
  sizer->Add(window, 1, wxEXPAND);
  return window;
}

// The handler holds its own copy of the help function, so the caller's may go once the constructor
// is done. An empty function leaves the button without effect, which is how the dialogs of
// MakeClickAssignStyleDialogs are made.
void BindHelp(wxDialog* dialog, std::function<void(int)> help, int topic) {
  dialog->Bind(
      wxEVT_BUTTON,
      [help, topic](wxCommandEvent&) {
        if (help) help(topic);
      },
      wxID_HELP);
}

// The control style page's window without its shape part: the aliasing
// radio buttons (only as the state style dialog's child) and the style
// list.
class CCAObjStylePanel : public CDlgStyleBase, public qv::objects::IStylePageView {
 public:
  // The model is held by reference and must outlive the panel. The panel registers itself as the
  // style view, runs the model's OnInitDialog and then calls ShowStyleValues itself, so the
  // controls are filled whether or not the model has reported to its view by then.
  CCAObjStylePanel(wxWindow* parent, CCAObjStyleModel& model, bool child) : CDlgStyleBase(parent), m_model(model) {
    m_model.SetStyleView(this);
    m_aliased->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_model.SelectAliasing(CObjStyleBase::kAliasedId); });
    m_antiAliased->Bind(wxEVT_RADIOBUTTON,
                        [this](wxCommandEvent&) { m_model.SelectAliasing(CObjStyleBase::kAntiAliasedId); });
    // SetSelection from code sends no wxEVT_CHOICE, so ShowStyleValues can set the list without
    // coming back here.
    m_styleList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.OnStyleSelected(m_styleList->GetSelection()); });
    HideWithLabel(m_shapeList);
    if (!child) {
      m_aliased->Hide();
      m_antiAliased->Hide();
    }
    m_model.OnInitDialog();
    ShowStyleValues();
  }
  // The model lives on in the dialog after this window is gone, so it must not keep a pointer to
  // the panel.
  ~CCAObjStylePanel() override { m_model.SetStyleView(nullptr); }
  wxWindow* StyleList() const { return m_styleList; }
  void ShowStyleValues() override {
    m_aliased->Enable(m_model.AreAliasRadiosEnabled() != FALSE);
    m_antiAliased->Enable(m_model.AreAliasRadiosEnabled() != FALSE);
    (m_model.GetAliased() ? m_aliased : m_antiAliased)->SetValue(true);
    const CChoiceList& list = m_model.StyleList();
    // The entries are put in again only when they differ from those shown last. Clear also drops
    // the selection, which is why the selection is set after this block on every call.
    if (m_shown != list.GetEntries()) {
      m_shown = list.GetEntries();
      m_styleList->Clear();
      for (const CString& entry : m_shown) m_styleList->Append(U(entry));
    }
    // An index past the end selects nothing: with 5 entries, 4 is selected and 5 becomes
    // wxNOT_FOUND. The count is cast to int so that a selection of -1 compares as below it and is
    // passed on, which is wxNOT_FOUND too.
    m_styleList->SetSelection(list.GetSelection() < static_cast<int>(m_styleList->GetCount()) ? list.GetSelection()
                                                                                              : wxNOT_FOUND);
    m_styleList->Enable(list.IsEnabled() != FALSE);
  }

 private:
  // Hides a control and the label in front of it in its grid.
  static void HideWithLabel(wxWindow* control) {
    // A control that stands in no sizer has no label to look for and is only hidden itself.
    wxSizer* grid = control->GetContainingSizer();
    if (grid) {
      wxSizerItemList& items = grid->GetChildren();
      wxWindow* previous = nullptr;
      for (wxSizerItem* item : items) {
        if (item->GetWindow() == control) break;
        // This is null for a spacer or a nested sizer, so a label is hidden only when a window
        // stands directly in front of the control. A control that comes first in the grid leaves
        // previous null as well.
        previous = item->GetWindow();
      }
      if (previous) previous->Hide();
    }
    control->Hide();
  }
  CCAObjStyleModel& m_model;
  std::vector<CString> m_shown;
};

// The dialog owns the model and the page works on it by reference. The caller reads the result
// through Model() after ShowModal and before the dialog goes out of scope.
class CCAFrameStyleDlg : public CCAFrameStyleBase {
 public:
  CCAFrameStyleDlg(wxWindow* parent, std::function<void(int)> help) : CCAFrameStyleBase(parent) {
    m_page = PlaceWindow(m_framePlace, new CFrameWindow(m_framePlace, m_model));
    // The thickness is the frame thickness tool's.
    m_page->HideThickness();
    BindHelp(this, std::move(help), kClickAssignStyleHelpTopic);
    // The fit comes after the page is placed and its thickness part hidden, because a sizer counts
    // only the windows that are shown.
    SetSizerAndFit(GetSizer());
    InitDialogBase("ClickAssignFrameStyle", m_page->StyleList());
    CentreOnParent();
    m_model.UpdateControls();
  }
  // The page windows speak to the model as they go: they go first.
  ~CCAFrameStyleDlg() override { DestroyChildren(); }
  const CCAFrameStyleModel& Model() const { return m_model; }

 private:
  // Members are destroyed before the base class, whose destructor would otherwise be the one to
  // delete the child windows. That is why the destructor's body calls DestroyChildren while the
  // model still exists.
  CCAFrameStyleModel m_model;
  CFrameWindow* m_page = nullptr;
};

// The control style alone: the panel is made with child false, so its aliasing radio buttons stay
// hidden.
class CCAObjStyleDlg : public CCAObjStyleBase {
 public:
  CCAObjStyleDlg(wxWindow* parent, std::function<void(int)> help) : CCAObjStyleBase(parent) {
    m_page = PlaceWindow(m_controlStylePlace, new CCAObjStylePanel(m_controlStylePlace, m_model, false));
    BindHelp(this, std::move(help), kClickAssignObjStyleHelpTopic);
    SetSizerAndFit(GetSizer());
    InitDialogBase("ClickAssignObjStyle", m_page->StyleList());
    // Only the position depends on this test: when it is true, the dialog is not centred on its
    // parent.
    if (!CCAObjStyleModel::EndsOnEnterOrEscape()) CentreOnParent();
  }
  // The page windows speak to the model as they go: they go first.
  ~CCAObjStyleDlg() override { DestroyChildren(); }
  const CCAObjStyleModel& Model() const { return m_model; }

 private:
  CCAObjStyleModel m_model;
  CCAObjStylePanel* m_page = nullptr;
};

// Two pages share one model: the state style page works on the model itself and the control style
// panel on the model's ControlStyle() part. RunClickAssignStateStyleDialog gathers its results
// from the same two places.
class CCAStateStyleDlg : public CCAStateStyleBase {
 public:
  CCAStateStyleDlg(wxWindow* parent, std::function<void(int)> help) : CCAStateStyleBase(parent) {
    m_page = PlaceWindow(m_stateStylePlace, new CStateStyleWindow(m_stateStylePlace, m_model, pnlGetPanelCode()));
    PlaceWindow(m_controlStylePlace, new CCAObjStylePanel(m_controlStylePlace, m_model.ControlStyle(), true));
    BindHelp(this, std::move(help), kClickAssignStyleHelpTopic);
    // This starts the state style model once both pages exist. The control style part has already
    // had its own OnInitDialog, called by the panel's constructor.
    m_model.OnInitDialog();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ClickAssignStateStyle", m_page->StyleList());
    CentreOnParent();
  }
  // The page windows speak to the model as they go: they go first.
  ~CCAStateStyleDlg() override { DestroyChildren(); }
  const CCAStateStyleModel& Model() const { return m_model; }

 private:
  CCAStateStyleModel m_model;
  CStateStyleWindow* m_page = nullptr;
};

class CCATextStyleDlg : public CCATextStyleBase {
 public:
  CCATextStyleDlg(wxWindow* parent, std::function<void(int)> help) : CCATextStyleBase(parent) {
    // The picker is set before the page is made, so the model has it from the page's first use. It
    // captures the dialog, which is sound because the model is a member and goes with it.
    m_model.SetColourPicker([this](COLORREF current) -> std::optional<COLORREF> {
      qv::pickers::ColourChoice initial;
      initial.colour = current;
      const std::optional<qv::pickers::ColourChoice> chosen = ChooseColour(this, initial, 0, wxGetMousePosition());
      // A cancelled picker is passed on as no value, which the model can tell from a chosen black.
      // Of a choice made, only the colour is handed over.
      if (!chosen) return std::nullopt;
      return chosen->colour;
    });
    m_page = PlaceWindow(m_textStylePlace, new CTextStyleWindow(m_textStylePlace, m_model));
    BindHelp(this, std::move(help), kClickAssignStyleHelpTopic);
    m_model.OnInitDialog();
    m_model.Refresh();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ClickAssignTextStyle", m_page->EffectList());
    CentreOnParent();
  }
  // The page windows speak to the model as they go: they go first.
  ~CCATextStyleDlg() override { DestroyChildren(); }
  const CCATextStyleModel& Model() const { return m_model; }

 private:
  CCATextStyleModel m_model;
  CTextStyleWindow* m_page = nullptr;
};

// "Assign template data": the text the tool gives each clicked object.
class CCATemplateDataDlg : public CCATemplateDataBase {
 public:
  static constexpr int kHelpTopic = 2001;
  CCATemplateDataDlg(wxWindow* parent, const CString& data, std::function<void(int)> help)
      : CCATemplateDataBase(parent) {
    // ChangeValue sends no text event, unlike SetValue, so filling the edit does not look like
    // typing.
    m_templateData->ChangeValue(U(data));
    BindHelp(this, std::move(help), kHelpTopic);
    SetSizerAndFit(GetSizer());
    InitDialogBase("AssignTemplateData", m_templateData);
    CentreOnParent();
  }
  CString Data() const { return A(m_templateData->GetValue()); }
};

}  // namespace

// The text goes in and comes out through data, which is left as it was unless the dialog ends with
// OK. The resources are loaded first because the dialog's base class is built from them.
bool RunClickAssignTemplateDataDialog(wxWindow* parent, CString& data, std::function<void(int)> help) {
  LoadDialogResources();
  CCATemplateDataDlg dialog(parent, data, std::move(help));
  if (dialog.ShowModal() != wxID_OK) return false;
  data = dialog.Data();
  return true;
}

// Style and contrast only carry the result out: the dialog opens on its model's values, not on the
// caller's. Both stay untouched when the dialog is cancelled.
bool RunClickAssignFrameStyleDialog(wxWindow* parent, int& style, int& contrast, std::function<void(int)> help) {
  LoadDialogResources();
  CCAFrameStyleDlg dialog(parent, std::move(help));
  if (dialog.ShowModal() != wxID_OK) return false;
  style = dialog.Model().GetStyle();
  contrast = dialog.Model().GetContrast();
  return true;
}

// Unlike the other dialogs here, this one writes the style back however it ends, so a caller must
// go by the return value to tell a confirmed choice from a cancelled one.
bool RunClickAssignObjStyleDialog(wxWindow* parent, int& style, std::function<void(int)> help) {
  LoadDialogResources();
  CCAObjStyleDlg dialog(parent, std::move(help));
  const bool ok = dialog.ShowModal() == wxID_OK;
  style = dialog.Model().GetStyle();
  return ok;
}

bool RunClickAssignStateStyleDialog(wxWindow* parent, ClickAssignStateStyle& chosen, std::function<void(int)> help) {
  LoadDialogResources();
  CCAStateStyleDlg dialog(parent, std::move(help));
  if (dialog.ShowModal() != wxID_OK) return false;
  // The reference points into the dialog on the stack and is good until this function returns; the
  // values are copied out before that.
  const CCAStateStyleModel& model = dialog.Model();
  chosen.controlStyle = model.ControlStyle().GetStyle();
  chosen.aliased = model.ControlStyle().GetAliased();
  chosen.stateStyle = model.GetStyle();
  chosen.contrast = model.GetContrast();
  chosen.depth = model.GetDepth();
  return true;
}

// All four values are written together after OK and none on cancel, so chosen never holds a
// mixture of old and new ones.
bool RunClickAssignTextStyleDialog(wxWindow* parent, ClickAssignTextStyle& chosen, std::function<void(int)> help) {
  LoadDialogResources();
  CCATextStyleDlg dialog(parent, std::move(help));
  if (dialog.ShowModal() != wxID_OK) return false;
  const CCATextStyleModel& model = dialog.Model();
  chosen.effect = model.GetEffect();
  chosen.fringed = model.GetFringe();
  chosen.fringeColour = model.GetFringeColour();
  chosen.contrast = model.GetContrast();
  return true;
}

// The dialogs are made on the heap and not shown, and the caller gets plain pointers to them. They
// have no help function, and the template data dialog starts with an empty text.
std::vector<wxDialog*> MakeClickAssignStyleDialogs(wxWindow* parent) {
  LoadDialogResources();
  return {new CCAFrameStyleDlg(parent, {}), new CCAObjStyleDlg(parent, {}), new CCAStateStyleDlg(parent, {}),
          new CCATextStyleDlg(parent, {}), new CCATemplateDataDlg(parent, CString(), {})};
}

}  // namespace qv::windows
