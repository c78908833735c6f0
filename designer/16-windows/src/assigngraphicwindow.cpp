// "Assign Graphic" on the screen: the choice of states, the state switch
// and the button graphic page's window, over the dialog's model. Tab,
// the arrows, Enter and Escape go through the object dialogs' keyboard
// navigator, over the frame's controls and then the page's.
#include "qvwindows/assigngraphicdialog.h"

#include <wx/notebook.h>
#include <wx/statbox.h>

#include <map>
#include <memory>

#include "graphicpagewindow.h"
#include "objnavwindow.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvobjdialogs/cagraphicdlg.h"
#include "qvobjdialogs/graphicpage.h"
#include "stylepagewindows.h"
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using qv::objdialogs::CAGraphicDlg;
using qv::objdialogs::CObjectPropDialog;

// The window holds the model by value and is also its host. Controls pass clicks to m_model, and
// ShowFrameControls copies the model's Controls back to the widgets, so no choice is decided here.
// As INavWindow it also lets the navigator press buttons and check radios as a click would.
class CAGraphicWindow : public CAGraphicBase,
                        public qv::objdialogs::IObjectPropDialogHost,
                        public qv::objdialogs::INavWindow {
 public:
  // The scratch button is used through the raw pointer. The owned argument is filled only when the
  // window itself must keep that button alive; otherwise the caller keeps it for the window's
  // lifetime.
  CAGraphicWindow(wxWindow* parent, CDrawObj* scratch, ObjectDialogCalls calls, std::unique_ptr<CDrawObj> owned = {})
      : CAGraphicBase(parent), m_owned(std::move(owned)), m_model(scratch, 0), m_calls(std::move(calls)) {
    m_model.SetHost(this);
    if (qv::objdialogs::CButtonGraphicPage* page = m_model.GetGraphicPage())
      if (wxWindow* window = MakeSheetPageWindow(m_sheet, *page, m_calls)) {
        // The page is added and selected at once. If the model has no graphic page, or no window
        // is made for it, m_pageWindow stays null and FindControl finds nothing for the page.
        m_sheet->AddPage(window, U(page->GetTitle()), true);
        m_pageWindow = window;
      }
    const std::pair<wxRadioButton*, void (CAGraphicDlg::*)()> choices[] = {
        {m_assignInactive, &CAGraphicDlg::OnAssignInactive},
        {m_assignActive, &CAGraphicDlg::OnAssignActive},
        {m_assignHiInactive, &CAGraphicDlg::OnAssignHiInactive},
        {m_assignHiActive, &CAGraphicDlg::OnAssignHiActive},
        {m_assignBoth, &CAGraphicDlg::OnAssignBoth}};
    for (const auto& [radio, handler] : choices) {
      // The init capture copies the member pointer, because a structured binding cannot be
      // captured by its plain name before C++20.
      radio->Bind(wxEVT_RADIOBUTTON, [this, handler = handler](wxCommandEvent&) { (m_model.*handler)(); });
      // The same handler is kept by control id, since the navigator reports a radio reached by the
      // arrows only by its id.
      m_choiceHandlers[radio->GetId()] = handler;
    }
    m_inactiveState->Bind(wxEVT_RADIOBUTTON,
                          [this](wxCommandEvent&) { m_model.OnStateButton(CObjectPropDialog::kInactiveStateId); });
    m_activeState->Bind(wxEVT_RADIOBUTTON,
                        [this](wxCommandEvent&) { m_model.OnStateButton(CObjectPropDialog::kActiveStateId); });
    m_editState->Bind(wxEVT_CHOICE,
                      [this](wxCommandEvent&) { m_model.OnEditStateChanged(m_editState->GetSelection()); });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          // When OnOK returns false the dialog stays open with its present contents.
          if (m_model.OnOK()) EndModal(wxID_OK);
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, wxID_CANCEL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnHelp(); }, wxID_HELP);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
    // The fit comes before ShowFrameControls first hides anything, so the size does not depend on
    // which choices the model shows.
    SetSizerAndFit(GetSizer());
    InitDialogBase("AssignGraphic", m_assignBoth);
    // The keyboard goes through the model's navigator (bound after the
    // base's handler, so heard first).
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      // A key that has no navigator meaning, or that the navigator declines, is skipped on to the
      // ordinary handling. A key it takes stops here, so the focused control does not act on it a
      // second time.
      const qv::objdialogs::NavKey key = NavKeyOf(event);
      if (key == qv::objdialogs::NavKey::kOther ||
          !m_model.GetNavigator().OnKeyDown(key, event.ShiftDown(), false, *this, m_nav.Focused()))
        event.Skip();
    });
    CentreOnParent();
    m_model.OnInitDialog();
    ShowFrameControls();
  }
  // The page window speaks to the model's page as it goes: it goes first.
  ~CAGraphicWindow() override {
    // The base class would destroy the children too, but only after m_model and m_nav are gone.
    // Doing it here keeps both alive while the page window closes.
    DestroyChildren();
    m_model.SetHost(nullptr);
  }
  const CAGraphicDlg& Model() const { return m_model; }

  // ---- IObjectPropDialogHost ----
  // The scratch button is on no page: nothing to draw again.
  void RedrawObject(CDrawObj&) override {}
  void OpenHelpTopic(int topic) override {
    if (m_calls.help) m_calls.help(topic);
  }
  // May be called again after any change in the model. Setting a radio button from code sends no
  // wxEVT_RADIOBUTTON, so showing the values does not run the choice handlers again.
  void ShowFrameControls() override {
    const CAGraphicDlg::Controls& c = m_model.GetControls();
    FindWindow(wxID_OK)->Enable(c.okEnabled != FALSE);
    m_inactiveState->Show(c.pairShown != FALSE);
    m_activeState->Show(c.pairShown != FALSE);
    (c.checkedPair == CObjectPropDialog::kActiveStateId ? m_activeState : m_inactiveState)->SetValue(true);
    if (wxStaticBox* group = StyleGroupOf(m_inactiveState)) group->Show(c.groupShown != FALSE);
    m_editState->Show(c.editListShown != FALSE && c.groupShown != FALSE);
    // A hidden group overrides pairShown, so this has to follow the two Show calls above. With
    // pairShown set and groupShown clear, both radios are shown and then hidden again.
    if (!c.groupShown) {
      m_inactiveState->Hide();
      m_activeState->Hide();
    }
    m_assignHiInactive->Show(c.hiChoicesShown != FALSE);
    m_assignHiActive->Show(c.hiChoicesShown != FALSE);
    m_assignBoth->SetLabel(U(c.bothLabel));
    // The last choice is the fallback: it stays checked when checkedChoice matches none of the
    // four values below.
    wxRadioButton* checked = m_assignBoth;
    if (c.checkedChoice == CAGraphicDlg::kAssignInactive) checked = m_assignInactive;
    if (c.checkedChoice == CAGraphicDlg::kAssignActive) checked = m_assignActive;
    if (c.checkedChoice == CAGraphicDlg::kAssignHiInactive) checked = m_assignHiInactive;
    if (c.checkedChoice == CAGraphicDlg::kAssignHiActive) checked = m_assignHiActive;
    checked->SetValue(true);
    // The list is refilled only when its entries differ. Clear also drops the selection, so the
    // selection is set after this step.
    if (m_shownEntries != c.editEntries) {
      m_shownEntries = c.editEntries;
      m_editState->Clear();
      for (const CString& entry : m_shownEntries) m_editState->Append(U(entry));
    }
    // An index outside the list is ignored: with three entries, 0 to 2 are selected, while -1 or 3
    // leaves the list's selection as it stands.
    if (c.editSelection >= 0 && c.editSelection < static_cast<int>(m_editState->GetCount()))
      m_editState->SetSelection(c.editSelection);
    Layout();
  }
  CPoint GetWindowPosition() const override {
    const wxPoint p = GetScreenPosition();
    return CPoint(p.x, p.y);
  }
  // The frame's controls by their names, the page's in the page.
  qv::objdialogs::INavControl* FindControl(const qv::objdialogs::NavControlRef& ref) override {
    // A reference with an owner is looked up in the page's window, one without in the whole
    // dialog. XRCID turns the resource name into the id that FindWindow searches for, and null
    // tells the navigator there is no such control.
    wxWindow* within = ref.owner ? m_pageWindow : this;
    wxWindow* control = within ? within->FindWindow(XRCID(ref.name)) : nullptr;
    if (!control) return nullptr;
    return m_nav.Of(control, control->GetId(),
                    [this](qv::objdialogs::INavControl* nav) { m_model.OnFocusReset(0, nav); });
  }
  void MoveFocusTo(qv::objdialogs::INavControl* control) override { CWxNavControls::MoveFocusTo(control); }
  void ClearOkDefault() override { SetDefaultItem(nullptr); }
  void EndWithCancel() override { Cancel(); }

  // ---- INavWindow ----
  // The arrows reached a choice of states: it is checked and taken.
  void OnRadioButtonPressed(int id) override {
    m_nav.CheckRadio(id);
    // The model is told directly through the stored member pointer; an id without an entry calls
    // no choice handler.
    if (const auto choice = m_choiceHandlers.find(id); choice != m_choiceHandlers.end()) (m_model.*(choice->second))();
    ShowFrameControls();
  }
  void OnButtonCommand(qv::objdialogs::INavControl* button) override { CWxNavControls::Press(button); }

 private:
  void Cancel() {
    // The button, the close box and the navigator all cancel through here. EndModal is valid only
    // inside ShowModal, so a window shown in another way ignores the request and its model is not
    // told.
    if (!IsModal()) return;
    m_model.OnCancel();
    EndModal(wxID_CANCEL);
  }
  // Declared before m_model so that it is destroyed after it: the model works on this object by
  // raw pointer. It is null when the caller owns the scratch button.
  std::unique_ptr<CDrawObj> m_owned;
  CAGraphicDlg m_model;
  ObjectDialogCalls m_calls;
  std::vector<CString> m_shownEntries;
  wxWindow* m_pageWindow = nullptr;
  CWxNavControls m_nav;
  std::map<int, void (CAGraphicDlg::*)()> m_choiceHandlers;
};

}  // namespace

// The four flags are written only after OK; on any other ending they keep the caller's values.
// They are copied while the dialog, and with it the model, still exists.
bool RunAssignGraphicDialog(wxWindow* parent, CDrawObj& scratch, BOOL& inactive, BOOL& active, BOOL& hiInactive,
                            BOOL& hiActive, ObjectDialogCalls calls) {
  LoadDialogResources();
  CAGraphicWindow dialog(parent, &scratch, std::move(calls));
  if (dialog.ShowModal() != wxID_OK) return false;
  const CAGraphicDlg& model = dialog.Model();
  inactive = model.AssignsInactive();
  active = model.AssignsActive();
  hiInactive = model.AssignsHiInactive();
  hiActive = model.AssignsHiActive();
  return true;
}

std::vector<wxDialog*> MakeAssignGraphicDialogs(wxWindow* parent) {
  LoadDialogResources();
  std::unique_ptr<CDrawObj> scratch{CQWNObjectFactory().NewObject(20, TRUE, 0, 0, 100, 100)};
  // The raw pointer is taken first because the order in which arguments are evaluated is not
  // fixed: scratch.get() beside std::move(scratch) in one call could already give null.
  CDrawObj* button = scratch.get();
  return {new CAGraphicWindow(parent, button, {}, std::move(scratch))};
}

}  // namespace qv::windows
