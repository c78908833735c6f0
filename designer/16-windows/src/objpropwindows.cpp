// The object property dialog on the screen: the frame's window over its
// model (qvobjdialogs), each sub-dialog a panel made from its resource in
// the frame's placeholder, shown when the category combo box chooses it.
// The windows only show the models' values and hand every edit to them;
// the keyboard goes through the model's navigator.
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/statbmp.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "qvcore/codec.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/drawobj.h"
#include "qvobjdialogs/focusnav.h"
#include "qvobjdialogs/joindlg.h"
#include "qvobjdialogs/kindpropdlg.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjdialogs/multipropdlg.h"
#include "qvobjdialogs/navigationedit.h"
#include "qvobjects/propdialogs.h"
#include "qvshell/shell.h"
#include "qvthemes/themedialogs.h"
#include "qvthemes/thememgr.h"
#include "qvuiwx/wxhost.h"
#include "qvwindows/surface.h"
#include "qvwindows/navigationwindows.h"
#include "qvwindows/windowdialogs.h"
#include "xrcclasses.h"

#include "graphicpagewindow.h"
#include "joincombo.h"
#include "shapemenu.h"
#include "objmodeswindow.h"
#include "objnavwindow.h"
#include "sheetroom.h"
#include "wxtext.h"

namespace qv::windows {

void MakeRoomFor(wxWindow* panel) {
  wxWindow* placeholder = panel->GetParent();
  if (!placeholder) return;
  panel->InvalidateBestSize();
  const wxSize need = panel->GetBestSize();
  const wxSize area = placeholder->GetMinSize();
  if (need.x > area.x || need.y > area.y) {
    placeholder->SetMinSize(wxSize(std::max(area.x, need.x), std::max(area.y, need.y)));
    if (wxWindow* dialog = wxGetTopLevelParent(panel); dialog && dialog->GetSizer()) {
      const wxSize fits = dialog->GetSizer()->ComputeFittingWindowSize(dialog);
      dialog->SetMinSize(fits);
      const wxSize now = dialog->GetSize();
      dialog->SetSize(std::max(now.x, fits.x), std::max(now.y, fits.y));
      dialog->Layout();
    }
  }
  placeholder->Layout();
}

namespace {

using namespace qv::objdialogs;

// ---- Sub-dialog windows ---------------------------------------------------------------------------

// The window of one sub-dialog: a panel in the frame's placeholder.
class CSubDialogWindow : public ISubDialogView {
 public:
  explicit CSubDialogWindow(CSubDialog& model) : m_model(model) {}
  ~CSubDialogWindow() override { m_model.SetView(nullptr); }
  virtual wxPanel* Panel() = 0;
  CSubDialog& Model() const { return m_model; }
  // OK while a box of the panel has the focus: the box is taken as if it
  // lost the focus; false when it refused its text.
  virtual bool TakeFocusedBox(wxWindow* /*focus*/) { return true; }

 private:
  CSubDialog& m_model;
};

// Runs a box's handler when it loses the focus (the focus goes on).
template <class Handler>
void OnLeaving(wxTextCtrl* box, Handler handler) {
  box->Bind(wxEVT_KILL_FOCUS, [box, handler](wxFocusEvent& event) {
    handler(box);
    event.Skip();
  });
}

class CDescriptionWindow : public CDlgDescriptionBase, public CSubDialogWindow {
 public:
  CDescriptionWindow(wxWindow* parent, CDlgDescription& model)
      : CDlgDescriptionBase(parent), CSubDialogWindow(model), m_dialog(model) {
    m_descriptionText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      if (m_dialog.OnChangeText(A(m_descriptionText->GetValue()))) {
        m_descriptionText->ChangeValue(U(m_dialog.GetText()));
        m_descriptionText->SetInsertionPoint(m_dialog.GetCaret());
      }
    });
    OnLeaving(m_descriptionText, [this](wxTextCtrl* box) { m_dialog.OnKillFocusText(A(box->GetValue())); });
  }
  wxPanel* Panel() override { return this; }
  void ShowValues() override {
    m_descriptionLabel->SetLabel(m_dialog.IsNameMode() ? "Object &Name:" : "&Description:");
    m_descriptionText->ChangeValue(U(m_dialog.GetText()));
  }
  bool TakeFocusedBox(wxWindow* focus) override {
    if (focus == m_descriptionText) m_dialog.OnKillFocusText(A(m_descriptionText->GetValue()));
    return true;
  }

 private:
  CDlgDescription& m_dialog;
};

class CCommandWindow : public CDlgCommandBase, public CSubDialogWindow {
 public:
  CCommandWindow(wxWindow* parent, CDlgCommand& model)
      : CDlgCommandBase(parent), CSubDialogWindow(model), m_dialog(model) {
    OnLeaving(m_commandText, [this](wxTextCtrl* box) { m_dialog.OnKillFocusText(A(box->GetValue())); });
  }
  wxPanel* Panel() override { return this; }
  void ShowValues() override { m_commandText->ChangeValue(U(m_dialog.GetText())); }
  bool TakeFocusedBox(wxWindow* focus) override {
    if (focus == m_commandText) m_dialog.OnKillFocusText(A(m_commandText->GetValue()));
    return true;
  }

 private:
  CDlgCommand& m_dialog;
};

// The position boxes: each takes its text when it loses the focus; a
// refused text is shown again as the model holds it and the box keeps
// the focus.
class CPositionBoxes {
 public:
  using Handler = std::function<BoxOutcome(const CString&)>;
  void Add(wxTextCtrl* box, const char* name, Handler handler) {
    m_boxes.push_back({box, name, std::move(handler)});
    OnLeaving(box, [this, box](wxTextCtrl*) { Take(box); });
  }
  // False when the box refused its text.
  bool Take(wxTextCtrl* box) {
    for (const Box& entry : m_boxes) {
      if (entry.box != box || !box->IsEnabled()) continue;
      const BoxOutcome outcome = entry.handler(A(box->GetValue()));
      if (outcome.text) box->ChangeValue(U(*outcome.text));
      if (outcome.refocus) box->CallAfter([box] { box->SetFocus(); });
      return !outcome.refocus;
    }
    return true;
  }
  void Show(const CDlgPosition& model) {
    for (const Box& entry : m_boxes) {
      entry.box->Enable(model.IsBoxEnabled(entry.name) != FALSE);
      entry.box->ChangeValue(model.AreBoxesBlank() ? wxString() : U(model.GetBoxText(entry.name)));
    }
  }

 private:
  struct Box {
    wxTextCtrl* box;
    const char* name;
    Handler handler;
  };
  std::vector<Box> m_boxes;
};

// The position sub-dialog's window (of most objects, or of the line):
// the boxes each take their text as they lose the focus, the lock shows
// what the model holds.
template <class Base, class PositionModel>
class CPositionWindowT : public Base, public CSubDialogWindow {
 public:
  CPositionWindowT(wxWindow* parent, PositionModel& model) : Base(parent), CSubDialogWindow(model), m_dialog(model) {
    this->m_lock->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_dialog.OnLockClicked();
      ShowValues();
    });
  }
  wxPanel* Panel() override { return this; }
  void ShowValues() override {
    m_boxes.Show(m_dialog);
    this->m_lock->SetValue(m_dialog.IsLocked() != 0);
    this->m_lock->Enable(m_dialog.IsLockEnabled() != FALSE);
  }
  bool TakeFocusedBox(wxWindow* focus) override {
    auto* box = dynamic_cast<wxTextCtrl*>(focus);
    return !box || m_boxes.Take(box);
  }

 protected:
  PositionModel& m_dialog;
  CPositionBoxes m_boxes;
};

class CPositionWindow : public CPositionWindowT<CDlgPositionBase, CDlgPosition> {
 public:
  CPositionWindow(wxWindow* parent, CDlgPosition& model) : CPositionWindowT(parent, model) {
    m_boxes.Add(m_top, controls::kTop, [this](const CString& t) { return m_dialog.OnKillFocusTop(t); });
    m_boxes.Add(m_left, controls::kLeft, [this](const CString& t) { return m_dialog.OnKillFocusLeft(t); });
    m_boxes.Add(m_width, controls::kWidth, [this](const CString& t) { return m_dialog.OnKillFocusWidth(t); });
    m_boxes.Add(m_height, controls::kHeight, [this](const CString& t) { return m_dialog.OnKillFocusHeight(t); });
  }
};

class CPositionLineWindow : public CPositionWindowT<CDlgPositionLineBase, CDlgPositionLine> {
 public:
  CPositionLineWindow(wxWindow* parent, CDlgPositionLine& model) : CPositionWindowT(parent, model) {
    m_boxes.Add(m_startX, controls::kStartX, [this](const CString& t) { return m_dialog.OnKillFocusStartX(t); });
    m_boxes.Add(m_endX, controls::kEndX, [this](const CString& t) { return m_dialog.OnKillFocusEndX(t); });
    // On character panels each y box sets the other too.
    m_boxes.Add(m_startY, controls::kStartY, [this](const CString& t) {
      std::optional<CString> other;
      BoxOutcome outcome = m_dialog.OnKillFocusStartY(t, other);
      if (other) m_endY->ChangeValue(U(*other));
      return outcome;
    });
    m_boxes.Add(m_endY, controls::kEndY, [this](const CString& t) {
      std::optional<CString> other;
      BoxOutcome outcome = m_dialog.OnKillFocusEndY(t, other);
      if (other) m_startY->ChangeValue(U(*other));
      return outcome;
    });
  }
};

// A sub-dialog of one check box (key click, spring return).
template <class Base>
class CCheckWindow : public Base, public CSubDialogWindow {
 public:
  CCheckWindow(wxWindow* parent, CCheckSubDialog& model)
      : Base(parent),
        CSubDialogWindow(model),
        m_dialog(model),
        m_box(XRCCTRL(*this, model.GetControlNames().front(), wxCheckBox)) {
    m_box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_dialog.OnClicked();
      ShowValues();
    });
  }
  wxPanel* Panel() override { return this; }
  void ShowValues() override { m_box->SetValue(m_dialog.IsChecked() != FALSE); }

 private:
  CCheckSubDialog& m_dialog;
  wxCheckBox* m_box;
};

class CSignedTouchWindow : public CDlgSignedTouchBase, public CSubDialogWindow {
 public:
  CSignedTouchWindow(wxWindow* parent, CDlgSignedTouch& model)
      : CDlgSignedTouchBase(parent), CSubDialogWindow(model), m_dialog(model) {
    m_signedTouch->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_dialog.OnClicked();
      ShowValues();
    });
  }
  wxPanel* Panel() override { return this; }
  void ShowValues() override {
    m_signedTouch->SetValue(m_dialog.IsSignedTouch() != 0);
    m_signedTouch->Enable(m_dialog.IsCheckBoxEnabled() != FALSE);
  }

 private:
  CDlgSignedTouch& m_dialog;
};

class CSimulationWindow : public CDlgSimulationBase, public CSubDialogWindow {
 public:
  CSimulationWindow(wxWindow* parent, CDlgSimulation& model)
      : CDlgSimulationBase(parent), CSubDialogWindow(model), m_dialog(model) {
    for (const CString& name : CDlgSimulation::GetModeNames()) m_simulationMode->Append(U(name));
    m_simulationMode->Bind(wxEVT_CHOICE,
                           [this](wxCommandEvent&) { m_dialog.OnSelChange(m_simulationMode->GetSelection()); });
  }
  wxPanel* Panel() override { return this; }
  void ShowValues() override { m_simulationMode->SetSelection(m_dialog.GetMode()); }

 private:
  CDlgSimulation& m_dialog;
};

class CSlewRateWindow : public CDlgSlewRateBase, public CSubDialogWindow {
 public:
  CSlewRateWindow(wxWindow* parent, CDlgSlewRate& model)
      : CDlgSlewRateBase(parent), CSubDialogWindow(model), m_dialog(model) {
    m_rampRate->SetMaxLength(CDlgSlewRate::kMaxLength);
    // The box keeps what was typed; the model reads it as seconds.
    m_rampRate->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_dialog.OnChangeRate(A(m_rampRate->GetValue())); });
  }
  wxPanel* Panel() override { return this; }
  void ShowValues() override { m_rampRate->ChangeValue(U(m_dialog.GetText())); }

 private:
  CDlgSlewRate& m_dialog;
};

class CSoundWindow : public CDlgSoundBase, public CSubDialogWindow {
 public:
  CSoundWindow(wxWindow* parent, CDlgSound& model) : CDlgSoundBase(parent), CSubDialogWindow(model), m_dialog(model) {}
  wxPanel* Panel() override { return this; }
  void ShowValues() override {
    const CDlgSound::Texts& texts = m_dialog.GetTexts();
    m_format->SetLabel(U(texts.format));
    m_sampleRate->SetLabel(U(texts.sampleRate));
    m_bitsChannels->SetLabel(U(texts.bitsChannels));
    m_size->SetLabel(U(texts.size));
    Layout();
  }

 private:
  CDlgSound& m_dialog;
};

class CAnchorWindow : public CObjAnchorBase, public CSubDialogWindow {
 public:
  CAnchorWindow(wxWindow* parent, CObjAnchor& model)
      : CObjAnchorBase(parent), CSubDialogWindow(model), m_dialog(model), m_boxes{m_anchorLeft,
                                                                                  m_anchorTop,
                                                                                  m_anchorRight,
                                                                                  m_anchorBottom,
                                                                                  m_anchorFixedWidth,
                                                                                  m_anchorFixedHeight} {
    for (int index = 0; index < 6; ++index)
      m_boxes[index]->Bind(wxEVT_CHECKBOX, [this, index](wxCommandEvent&) {
        m_dialog.OnClicked(index);
        ShowValues();
      });
  }
  wxPanel* Panel() override { return this; }
  void ShowValues() override {
    for (int index = 0; index < 6; ++index) m_boxes[index]->SetValue(m_dialog.IsFlagSet(index) != FALSE);
  }

 private:
  CObjAnchor& m_dialog;
  wxCheckBox* m_boxes[6];
};

// The "Navigation" sub-dialog's window: its button runs the model's edit.
class CNavigationEditWindow : public CDlgNavigationEditBase, public CSubDialogWindow {
 public:
  CNavigationEditWindow(wxWindow* parent, CDlgNavigationEdit& model)
      : CDlgNavigationEditBase(parent), CSubDialogWindow(model), m_dialog(model) {
    m_editProperties->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_dialog.OnEditProperties(); });
  }
  wxPanel* Panel() override { return this; }
  void ShowValues() override {}

 private:
  CDlgNavigationEdit& m_dialog;
};

// The join sub-dialog's window: the mode radios, the number box (typed,
// chosen, or picked from the join map by a press when the program has
// one), the reserved list, Auto and the second join.
class CJoinWindow : public CDlgJoinBase, public CSubDialogWindow, public IJoinSubDialogView, public IJoinPickerOwner {
 public:
  CJoinWindow(wxWindow* parent, CDlgJoin& model)
      : CDlgJoinBase(parent),
        CSubDialogWindow(model),
        m_dialog(model),
        m_number(m_joinNumber, CDlgJoin::kNumberBoxId),
        m_reserved(m_reservedList, CDlgJoin::kReservedListId) {
    m_dialog.Bind(&m_number, &m_reserved, this);
    m_joinNumber->Bind(wxEVT_COMBOBOX,
                       [this](wxCommandEvent&) { m_dialog.OnJoinSelChange(m_joinNumber->GetSelection()); });
    m_joinNumber->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_dialog.OnJoinEditChange(); });
    // A press on the drop-down part (the box's right end, as wide as the
    // box is high) opens the join map instead of the list; the text part
    // stays for typing. A list dropped by the keyboard opens the map too.
    m_joinNumber->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
      const wxSize size = m_joinNumber->GetClientSize();
      if (!FindJoinMap(m_joinNumber) || event.GetX() < size.x - size.y) {
        event.Skip();
        return;
      }
      PickFromMap();
    });
    m_joinNumber->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& event) {
      if (!FindJoinMap(m_joinNumber)) {
        event.Skip();
        return;
      }
      m_joinNumber->Dismiss();
      PickFromMap();
    });
    m_reservedList->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
      m_dialog.OnReservedSelChange(A(m_reservedList->GetStringSelection()));
      m_reservedList->SetToolTip(m_reservedList->GetStringSelection());
    });
    m_joinRadio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseMode(CDlgJoin::kJoinRadioId); });
    m_reservedRadio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseMode(CDlgJoin::kReservedRadioId); });
    m_autoJoin->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_dialog.OnAuto(); });
  }
  wxPanel* Panel() override { return this; }
  void ShowValues() override {
    const CDlgJoin::Controls& c = m_dialog.GetControls();
    const bool reserved = m_dialog.IsReservedMode() != 0;
    for (wxRadioButton* radio : {m_joinRadio, m_reservedRadio}) radio->Show(c.radiosShown != FALSE);
    m_joinRadio->Enable(c.joinRadioEnabled != FALSE);
    m_reservedRadio->Enable(c.reservedRadioEnabled != FALSE);
    // The radios check only as the dialog decides (a radio of the group is
    // only ever set: setting one clears the other).
    (reserved ? m_reservedRadio : m_joinRadio)->SetValue(true);
    m_autoJoin->Enable(c.autoEnabled != FALSE);
    m_joinNumber->Show(c.numberBoxShown != FALSE);
    m_joinNumber->Enable(c.numberBoxEnabled != FALSE);
    m_reservedList->Show(c.reservedListShown != FALSE);
    m_reservedList->Enable(c.reservedListEnabled != FALSE);
    m_reservedList->SetToolTip(m_reservedList->GetStringSelection());
    m_secondJoinLabel->Show(c.secondJoinShown != FALSE);
    m_secondJoinText->Show(c.secondJoinShown != FALSE);
    m_secondJoinText->SetLabel(U(c.secondJoinText));
    Layout();
    // A second join shown or hidden changes the panel's height: the
    // placeholder makes room for it.
    const bool second = c.secondJoinShown != FALSE;
    if (second != m_secondShown && GetParent()) {
      m_secondShown = second;
      InvalidateBestSize();
      GetParent()->Layout();
    }
  }
  void FocusModeRadio(bool reserved) override { (reserved ? m_reservedRadio : m_joinRadio)->SetFocus(); }
  bool m_secondShown = false;
  // "FocusReset" from the picker: the number box becomes the keyboard's
  // current control.
  void SendMessage(UINT, WPARAM wParam, IJoinComboBox*) override {
    CObjectPropDialog* frame = m_dialog.GetFrame();
    if (!frame || !frame->GetHost()) return;
    frame->OnFocusReset(static_cast<int>(wParam), frame->GetHost()->FindControl({&m_dialog, controls::kJoinNumber}));
  }

 private:
  void ChooseMode(int id) {
    m_dialog.SetJoinMode(id);
    ShowValues();
  }
  // After the press is handled, so that the map has the mouse's release.
  void PickFromMap() {
    if (m_picking) return;
    m_picking = true;
    CallAfter([this] {
      m_dialog.PickFromJoinMap();
      m_picking = false;
    });
  }
  CDlgJoin& m_dialog;
  bool m_picking = false;
  CJoinComboAdapter m_number;
  CJoinComboAdapter m_reserved;
};

// The "Style and Shape" window: aliasing radios, the style list and the
// shape list, whose drop-down on rich panels is the shape menu instead.
class CStyleWindow : public CDlgStyleBase, public CSubDialogWindow, public qv::objects::IStylePageView {
 public:
  CStyleWindow(wxWindow* parent, CDlgStyle& model) : CDlgStyleBase(parent), CSubDialogWindow(model), m_dialog(model) {
    m_dialog.SetStyleView(this);
    m_aliased->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_dialog.SelectAliasing(CDlgStyle::kAliasedId); });
    m_antiAliased->Bind(wxEVT_RADIOBUTTON,
                        [this](wxCommandEvent&) { m_dialog.SelectAliasing(CDlgStyle::kAntiAliasedId); });
    m_styleList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_dialog.OnStyleSelected(m_styleList->GetSelection()); });
    // On rich panels a press on the list opens the shape menu instead of
    // the list.
    m_shapeList->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
      if (!m_shapeList->IsEnabled() || !m_dialog.GetShapeMenu().shown) {
        event.Skip();
        return;
      }
      CallAfter([this] { ShowShapeMenu(); });
    });
    // Without a menu the list's own choice is the shape.
    m_shapeList->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
      if (!m_dialog.GetShapeMenu().shown) m_dialog.OnShapeListChosen(A(m_shapeList->GetStringSelection()));
    });
  }
  ~CStyleWindow() override { m_dialog.SetStyleView(nullptr); }
  wxPanel* Panel() override { return this; }
  void ShowValues() override { ShowStyleValues(); }
  void ShowStyleValues() override {
    m_aliased->Enable(m_dialog.AreAliasRadiosEnabled() != FALSE);
    m_antiAliased->Enable(m_dialog.AreAliasRadiosEnabled() != FALSE);
    // A radio of the group is only ever set (setting one clears the other).
    (m_dialog.GetAliased() ? m_aliased : m_antiAliased)->SetValue(true);
    Fill(m_styleList, m_styles, m_dialog.StyleList());
    // The radius chosen shows checked in the shape menu.
    Fill(m_shapeList, m_shapes, m_dialog.ShapeList());
  }
  void FocusShapeList() override { m_shapeList->SetFocus(); }

 private:
  // A list shows the page's entries (filled again only when they changed),
  // its selection and whether it can be used.
  template <class List>
  static void Fill(List* list, std::vector<CString>& shown, const CChoiceList& model) {
    if (shown != model.GetEntries()) {
      shown = model.GetEntries();
      list->Clear();
      for (const CString& entry : shown) list->Append(U(entry));
    }
    list->SetSelection(model.GetSelection() < static_cast<int>(list->GetCount()) ? model.GetSelection() : wxNOT_FOUND);
    list->Enable(model.IsEnabled() != FALSE);
  }
  void ShowShapeMenu() {
    const CDlgStyle::ShapeMenu shapes = m_dialog.GetShapeMenu();
    if (!shapes.shown) return;
    const int chosen = ChooseFromShapeMenu(this, m_shapeList, shapes);
    if (chosen != wxID_NONE) m_dialog.OnShapeCommand(chosen);
  }

  CDlgStyle& m_dialog;
  std::vector<CString> m_styles, m_shapes;
};

// The "Page Flip" window: the target lists and box, the link-type radios
// and, where the panel has them, the effect controls.
class CPageFlipWindow : public CDlgPageFlipBase, public CSubDialogWindow {
 public:
  CPageFlipWindow(wxWindow* parent, CDlgPageFlip& model)
      : CDlgPageFlipBase(parent),
        CSubDialogWindow(model),
        m_dialog(model),
        m_effectButtons{m_effectReplace, m_effectRightToLeft, m_effectLeftToRight, m_effectTopToBottom} {
    m_pageList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_dialog.OnSelchangePage(m_pageList->GetSelection()); });
    m_anchorList->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
      m_dialog.OnSelchangeAnchor(m_anchorList->GetSelection(), A(m_anchorList->GetStringSelection()));
    });
    OnLeaving(m_url, [this](wxTextCtrl* box) { m_dialog.OnKillfocusUrl(A(box->GetValue())); });
    const int types[3] = {0, 1, 2};
    wxRadioButton* links[3] = {m_pageLink, m_urlLink, m_anchorLink};
    for (int i = 0; i < 3; ++i)
      links[i]->Bind(wxEVT_RADIOBUTTON, [this, type = types[i]](wxCommandEvent&) { m_dialog.OnLinkTypeClicked(type); });
    for (int i = 0; i < 4; ++i)
      m_effectButtons[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { m_dialog.OnEffectRadio(i); });
    m_effectList->Bind(wxEVT_CHOICE,
                       [this](wxCommandEvent&) { m_dialog.OnSelchangeEffect(A(m_effectList->GetStringSelection())); });
    m_duration->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_dialog.OnChangeDuration(A(m_duration->GetValue())); });
    m_defaultDuration->Bind(wxEVT_CHECKBOX,
                            [this](wxCommandEvent&) { m_dialog.OnUseDefaultDuration(m_defaultDuration->GetValue()); });
  }
  wxPanel* Panel() override { return this; }
  bool TakeFocusedBox(wxWindow* focus) override {
    if (focus == m_url) m_dialog.OnKillfocusUrl(A(m_url->GetValue()));
    return true;
  }
  void ShowValues() override {
    const CDlgPageFlip::Controls& c = m_dialog.GetControls();
    Fill(m_pageList, m_pages, m_dialog.GetPageEntries(), m_dialog.GetPageSelection());
    m_pageList->Show(c.pageListShown != FALSE);
    m_pageList->Enable(c.pageListEnabled != FALSE);
    // A long page name shows whole in the list's tip.
    m_pageList->SetToolTip(m_pageList->GetStringSelection());
    m_url->Show(c.urlShown != FALSE);
    m_url->Enable(c.urlEnabled != FALSE);
    m_url->ChangeValue(U(m_dialog.GetUrl()));
    m_anchorList->Show(c.anchorListShown != FALSE);
    m_pageLink->Show(c.pageRadioShown != FALSE);
    m_urlLink->Show(c.urlRadioShown != FALSE);
    m_anchorLink->Show(c.anchorRadioShown != FALSE);
    for (wxRadioButton* radio : {m_pageLink, m_urlLink, m_anchorLink}) radio->Enable(c.radiosEnabled != FALSE);
    wxRadioButton* links[3] = {m_pageLink, m_urlLink, m_anchorLink};
    if (m_dialog.GetLinkType() >= 0 && m_dialog.GetLinkType() < 3) links[m_dialog.GetLinkType()]->SetValue(true);
    m_effectPanel->Show(c.effectRadiosShown || c.effectControlsShown);
    m_effectRadios->Show(c.effectRadiosShown != FALSE);
    if (m_dialog.GetEffect() >= 0 && m_dialog.GetEffect() < 4) m_effectButtons[m_dialog.GetEffect()]->SetValue(true);
    m_effectControls->Show(c.effectControlsShown != FALSE);
    Fill(m_effectList, m_effects, m_dialog.GetEffectEntries(), m_dialog.GetEffectSelection());
    m_effectList->Enable(c.effectListEnabled != FALSE);
    m_duration->ChangeValue(U(m_dialog.GetDurationText()));
    m_duration->Enable(c.durationEnabled != FALSE);
    m_defaultDuration->SetValue(c.defaultDurationChecked != FALSE);
    m_defaultDuration->Enable(c.defaultDurationEnabled != FALSE);
    Layout();
    const bool effects = c.effectRadiosShown || c.effectControlsShown;
    if (effects != m_effectsShown) {
      m_effectsShown = effects;
      MakeRoomFor(this);
    }
  }

 private:
  static void Fill(wxChoice* list, std::vector<CString>& shown, const std::vector<CString>& entries, int selection) {
    if (shown != entries) {
      shown = entries;
      list->Clear();
      for (const CString& entry : entries) list->Append(U(entry));
    }
    list->SetSelection(selection < static_cast<int>(list->GetCount()) ? selection : wxNOT_FOUND);
  }

  CDlgPageFlip& m_dialog;
  wxRadioButton* m_effectButtons[4];
  std::vector<CString> m_pages, m_effects;
  bool m_effectsShown = false;
};

// The window of a sub-dialog the frame holds (null for one this program
// has no window for yet).
std::unique_ptr<CSubDialogWindow> MakeSubDialogWindow(wxWindow* parent, CObjectPropDialog& frame, CSubDialog& sub,
                                                      CQuorvelShell* shell) {
  if (&sub == frame.GetNameDialog() || &sub == frame.GetDescriptionDialog())
    return std::make_unique<CDescriptionWindow>(parent, static_cast<CDlgDescription&>(sub));
  if (&sub == frame.GetTemplateDataDialog() || &sub == frame.GetEditorDataDialog())
    return std::make_unique<CCommandWindow>(parent, static_cast<CDlgCommand&>(sub));
  if (&sub == frame.GetPositionDialog()) {
    if (auto* line = dynamic_cast<CDlgPositionLine*>(&sub)) return std::make_unique<CPositionLineWindow>(parent, *line);
    return std::make_unique<CPositionWindow>(parent, static_cast<CDlgPosition&>(sub));
  }
  if (&sub == frame.GetKeyClickDialog())
    return std::make_unique<CCheckWindow<CDlgKeyClickBase>>(parent, static_cast<CCheckSubDialog&>(sub));
  if (&sub == frame.GetSpringReturnDialog())
    return std::make_unique<CCheckWindow<CDlgSpringReturnBase>>(parent, static_cast<CCheckSubDialog&>(sub));
  if (&sub == frame.GetSignedTouchDialog())
    return std::make_unique<CSignedTouchWindow>(parent, static_cast<CDlgSignedTouch&>(sub));
  if (&sub == frame.GetSimulationDialog())
    return std::make_unique<CSimulationWindow>(parent, static_cast<CDlgSimulation&>(sub));
  if (&sub == frame.GetSlewRateDialog())
    return std::make_unique<CSlewRateWindow>(parent, static_cast<CDlgSlewRate&>(sub));
  if (&sub == frame.GetSoundDialog()) return std::make_unique<CSoundWindow>(parent, static_cast<CDlgSound&>(sub));
  if (&sub == frame.GetAnchorDialog()) return std::make_unique<CAnchorWindow>(parent, static_cast<CObjAnchor&>(sub));
  if (auto* navigation = dynamic_cast<CDlgNavigationEdit*>(&sub)) {
    // "Edit Properties..." opens the navigation windows over this dialog.
    if (shell) navigation->SetNavigationWindows(NavigationWindowsOver(parent, *shell));
    return std::make_unique<CNavigationEditWindow>(parent, *navigation);
  }
  if (auto* join = dynamic_cast<CDlgJoin*>(&sub)) return std::make_unique<CJoinWindow>(parent, *join);
  if (&sub == frame.GetStyleDialog()) return std::make_unique<CStyleWindow>(parent, static_cast<CDlgStyle&>(sub));
  if (&sub == frame.GetPageFlipDialog())
    return std::make_unique<CPageFlipWindow>(parent, static_cast<CDlgPageFlip&>(sub));
  return nullptr;
}

// ---- The frame ------------------------------------------------------------------------------------

class CObjectPropDlg : public CObjectPropBase, public IObjectPropDialogHost, public INavWindow {
 public:
  // The chooser's place: the popup under the button.
  CObjectPropDialog& GetModel() const { return m_model; }
  static constexpr int kThemeChooserPopup = 1554;
  CObjectPropDlg(wxWindow* parent, CObjectPropDialog& model, ObjectDialogCalls calls)
      : CObjectPropBase(parent), m_model(model), m_calls(std::move(calls)) {
    m_model.SetHost(this);
    SetTitle(U(m_model.GetCaption()));
    // The window goes by the name of its dialog's class.
    SetName(m_model.GetDialogClassName());
    // The sub-dialogs' windows, hidden in the placeholder, each showing
    // its values once.
    auto* placeholder = new wxBoxSizer(wxVERTICAL);
    m_placeholder->SetSizer(placeholder);
    for (CSubDialog* sub : m_model.GetSubDialogs()) {
      std::unique_ptr<CSubDialogWindow> window = MakeSubDialogWindow(m_placeholder, m_model, *sub, m_calls.shell);
      if (!window) continue;
      sub->SetView(window.get());
      window->Panel()->Hide();
      placeholder->Add(window->Panel(), 0, wxEXPAND);
      sub->OnInitDialog();
      m_windows.push_back(std::move(window));
    }
    // The area of the pages is no higher than the tallest of them: no empty
    // area under a short one (a page that shows more later makes room).
    {
      int tallest = 0;
      for (const auto& window : m_windows) tallest = std::max(tallest, window->Panel()->GetBestSize().y);
      const wxSize area = m_placeholder->GetMinSize();
      if (tallest > 0 && tallest < area.y) m_placeholder->SetMinSize(wxSize(area.x, tallest));
    }
    // The sheet's pages, each shown as a tab.
    CObjectPropSheet& sheet = m_model.GetSheet();
    for (int i = 0; i < sheet.GetPageCount(); ++i)
      if (wxWindow* page = MakeSheetPageWindow(m_sheet, *sheet.GetPage(i), m_calls)) {
        m_sheet->AddPage(page, U(sheet.GetPage(i)->GetTitle()), i == sheet.GetActiveIndex());
        m_pageWindows[sheet.GetPage(i)] = page;
      }
    // The "S" markers follow the controls as the dialog runs.
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
      if (event.GetEventObject() == this) UpdateControlMarkers();
      event.Skip();
    });
    m_sheet->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
      if (event.GetEventObject() == m_sheet) m_model.GetSheet().SetActiveIndex(event.GetSelection());
      event.Skip();
    });
    // Only the dialogs with state buttons show them; the sheet shows when
    // the kind gave it pages.
    const int selector = m_model.GetTemplateSelector();
    if (auto* multi = dynamic_cast<CObjectMultiPropDialog*>(&m_model)) {
      // The multi-mode dialogs' mode controls, under the state buttons
      // (the one-group dialogs show their group without them).
      wxSizer* sizer = GetSizer();
      size_t at = 0;
      while (at < sizer->GetItemCount() && sizer->GetItem(at)->GetWindow() != m_stateGroup) ++at;
      sizer->Insert(at + 1, MakeObjectModesWindow(this, this, *multi), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    }
    m_stateGroup->Show(selector == 2 || selector == 4);
    m_sheet->Show(m_model.GetSheet().GetPageCount() > 0);
    m_category->Bind(wxEVT_CHOICE,
                     [this](wxCommandEvent&) { m_model.OnPropertySelChange(m_category->GetSelection()); });
    m_inactiveState->Bind(wxEVT_RADIOBUTTON,
                          [this](wxCommandEvent&) { m_model.OnStateButton(CObjectPropDialog::kInactiveStateId); });
    m_activeState->Bind(wxEVT_RADIOBUTTON,
                        [this](wxCommandEvent&) { m_model.OnStateButton(CObjectPropDialog::kActiveStateId); });
    m_theme->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      if (auto* mono = dynamic_cast<CObjectMonoPropDialog*>(&m_model)) mono->OnThemeButton();
      if (auto* multi = dynamic_cast<CObjectMultiPropDialog*>(&m_model)) multi->OnThemeStyle();
    });
    Bind(wxEVT_BUTTON, &CObjectPropDlg::OnOk, this, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, wxID_CANCEL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnHelp(); }, wxID_HELP);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
    SetSizerAndFit(GetSizer());
    InitDialogBase(std::string());
    // The keyboard goes through the model's navigator (bound after the
    // base's handler, so heard first).
    Bind(wxEVT_CHAR_HOOK, &CObjectPropDlg::OnCharHook, this);
    // The place the last object dialog closed at, where it fits.
    m_model.SetInitialSize(CSize(GetSize().x, GetSize().y));
    const wxRect screen = wxDisplay(0u).GetGeometry();
    if (std::optional<CPoint> place = m_model.RestoreWindowPosition(CSize(screen.width, screen.height)))
      PlaceAt(wxPoint(place->x, place->y));
    m_model.OnInitDialog();
    ShowFrameControls();
    for (const auto& window : m_windows) window->ShowValues();
  }
  ~CObjectPropDlg() override { m_model.SetHost(nullptr); }

  // ---- IObjectPropDialogHost ----
  void RefreshOwner() override {
    if (m_calls.refreshOwner) m_calls.refreshOwner();
  }
  void OpenHelpTopic(int topic) override {
    if (m_calls.help) m_calls.help(topic);
  }
  void ShowCategory() override {
    m_category->Clear();
    for (const CString& label : m_model.GetCategories()) m_category->Append(U(label));
    if (!m_model.GetCategories().empty()) m_category->SetSelection(m_model.GetPropertySelection());
    for (const auto& window : m_windows) window->Panel()->Show(window->Model().IsShown() != FALSE);
    m_placeholder->Layout();
    for (const auto& window : m_windows)
      if (window->Panel()->IsShown()) {
        MakeRoomFor(window->Panel());
        window->Panel()->Layout();
      }
    Layout();
  }
  void ShowFrameControls() override {
    if (CDrawObj* object = m_model.GetObject()) {
      m_inactiveState->SetValue(object->m_bShowsActive == 0);
      m_activeState->SetValue(object->m_bShowsActive != 0);
    }
    if (auto* mono = dynamic_cast<CObjectMonoPropDialog*>(&m_model)) {
      m_theme->Show(mono->IsThemeButtonShown() != FALSE);
      m_theme->Enable(mono->IsThemeButtonEnabled() != FALSE);
    } else if (auto* multi = dynamic_cast<CObjectMultiPropDialog*>(&m_model)) {
      const CObjectMultiPropDialog::ButtonControl& theme = multi->GetButton(CObjectMultiPropDialog::kTheme);
      m_theme->Show(theme.shown != FALSE);
      m_theme->Enable(theme.enabled != FALSE);
      m_inactiveState->SetLabel(U(multi->GetInactiveStateLabel()));
      m_activeState->SetLabel(U(multi->GetActiveStateLabel()));
    } else {
      m_theme->Hide();
    }
    for (const auto& window : m_windows) window->ShowValues();
  }
  INavControl* FindControl(const NavControlRef& ref) override {
    wxWindow* within = this;
    for (const auto& window : m_windows)
      if (&window->Model() == ref.owner) within = window->Panel();
    if (const auto page = m_pageWindows.find(ref.owner); page != m_pageWindows.end()) within = page->second;
    if (ref.owner && within == this) return nullptr;
    wxWindow* control = within->FindWindow(XRCID(ref.name));
    if (!control) return nullptr;
    int id = control->GetId();
    if (control == m_inactiveState) id = CObjectPropDialog::kInactiveStateId;
    if (control == m_activeState) id = CObjectPropDialog::kActiveStateId;
    return m_nav.Of(control, id, [this](INavControl* nav) { m_model.OnFocusReset(0, nav); });
  }
  void MoveFocusTo(INavControl* control) override { CWxNavControls::MoveFocusTo(control); }
  void ClearOkDefault() override { SetDefaultItem(nullptr); }
  void EndWithCancel() override { Cancel(); }
  // The theme-style chooser opens under the Theme button, over the
  // project theme's styles of the object's kind; its Apply gives the
  // object the chosen style for the mode it shows.
  BOOL RunThemeStyleChooser(CDrawObj& object) override {
    auto* document = dynamic_cast<CPrjDoc*>(object.GetDocument());
    CThemeMgr* themes = document ? document->GetThemeMgr() : nullptr;
    if (!themes) return FALSE;
    qv::themes::CThemeObjEditModel model(kThemeChooserPopup, themes);
    model.SetPanelType(document->GetPanelType());
    model.SetObject(&object);
    model.FillStyles();
    const wxRect button = m_theme->GetScreenRect();
    model.SetPosition(button.GetLeft(), button.GetBottom());
    wxDialog* chooser = MakeThemeObjectDialog(this, model, m_calls.help);
    const int answer = chooser->ShowModal();
    chooser->Destroy();
    model.Close();
    if (answer != wxID_OK) return FALSE;
    model.ApplyToObject();
    return TRUE;
  }
  CPoint GetWindowPosition() const override {
    const wxPoint p = GetScreenPosition();
    return CPoint(p.x, p.y);
  }

  // ---- INavWindow ----
  void OnRadioButtonPressed(int id) override {
    m_nav.CheckRadio(id);
    m_model.OnStateButton(id);
  }
  void OnButtonCommand(INavControl* button) override { CWxNavControls::Press(button); }

 private:
  void OnCharHook(wxKeyEvent& event) {
    // F1 anywhere in the dialog opens its help topic, as Help does.
    if (event.GetKeyCode() == WXK_F1 && !event.HasAnyModifiers()) {
      m_model.OnHelp();
      return;
    }
    const NavKey key = NavKeyOf(event);
    if (key == NavKey::kOther) {
      event.Skip();
      return;
    }
    if (!m_model.GetNavigator().OnKeyDown(key, event.ShiftDown(), false, *this, m_nav.Focused())) event.Skip();
  }
  // OK: the box being typed in is taken first; the model decides whether
  // the dialog may close.
  void OnOk(wxCommandEvent&) {
    wxWindow* focus = wxWindow::FindFocus();
    for (const auto& window : m_windows)
      if (!window->TakeFocusedBox(focus)) return;
    if (!m_model.OnOK()) return;
    EndModal(wxID_OK);
  }
  void Cancel() {
    if (!IsModal()) return;
    m_model.OnCancel();
    EndModal(wxID_CANCEL);
  }

  // While the dialog marks controls, a bold "S" in the highlight colours
  // stands just right of the top right corner of each marked control of
  // the pages that is shown and enabled.
  void UpdateControlMarkers() {
    const bool marking = m_model.IsMarkingControls() != FALSE;
    for (const auto& [page, window] : m_pageWindows)
      for (const char* name : qv::objdialogs::MarkedControlNames()) {
        wxWindow* control = window->FindWindow(XRCID(name));
        if (!control || !control->GetParent()) continue;
        CWxNavControl nav(control, 0);
        const wxPoint origin = control->GetParent()->GetScreenPosition();
        const std::vector<CPoint> at =
            marking ? qv::objdialogs::ControlMarkerPoints({&nav}, CPoint(origin.x, origin.y)) : std::vector<CPoint>();
        wxStaticBitmap*& marker = m_markers[control];
        if (!marker && at.empty()) continue;
        if (!marker) marker = new wxStaticBitmap(control->GetParent(), wxID_ANY, MarkerBitmap());
        if (!at.empty() && marker->GetPosition() != wxPoint(at[0].x, at[0].y)) marker->Move(at[0].x, at[0].y);
        if (marker->IsShown() != !at.empty()) marker->Show(!at.empty());
      }
  }
  static wxBitmap MarkerBitmap() {
    const auto colour = [](wxSystemColour which) {
      const wxColour c = wxSystemSettings::GetColour(which);
      return RGB(c.Red(), c.Green(), c.Blue());
    };
    return wxBitmap(DrawToImage(qv::objdialogs::kMarkerWidth, qv::objdialogs::kMarkerHeight, [&](HDC hdc) {
      qv::objdialogs::PaintControlMarker(hdc, colour(wxSYS_COLOUR_HIGHLIGHT), colour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    }));
  }

  CObjectPropDialog& m_model;
  ObjectDialogCalls m_calls;
  std::vector<std::unique_ptr<CSubDialogWindow>> m_windows;
  CWxNavControls m_nav;
  // The sheet's page windows by their pages (the keyboard finds their
  // controls in them).
  std::map<const void*, wxWindow*> m_pageWindows;
  // The markers by the controls they mark (owned by the controls' parents).
  std::map<wxWindow*, wxStaticBitmap*> m_markers;
};

}  // namespace

wxDialog* MakeObjectPropertiesDialog(wxWindow* parent, CObjectPropDialog& model, ObjectDialogCalls calls) {
  LoadDialogResources();
  return new CObjectPropDlg(parent, model, std::move(calls));
}

CObjectPropDialog* ObjectPropertiesModelOf(wxDialog& dialog) {
  auto* window = dynamic_cast<CObjectPropDlg*>(&dialog);
  return window ? &window->GetModel() : nullptr;
}

int RunObjectPropertiesDialog(wxWindow* parent, qv::objects::PropertyDialogRun& run, CDrawObj& object,
                              ObjectDialogCalls calls) {
  // The kind's dialog: loaded from the object, opened at the remembered
  // page and category; OK reads both back and stores the dialog into the
  // object (Cancel leaves the restoring to the object's snapshot).
  std::unique_ptr<CObjectPropDialog> model = CreateObjectPropDialog(object, run.title, run.panelCode, run.multiState);
  model->SetEditedTheme(run.editedTheme);
  if (calls.shell) model->SetOpenerProgram(&calls.shell->App());
  model->LoadFromObject();
  model->SetActivePageIndex(run.pageIndex);
  model->SetPropertySelection(run.propertySelection);
  int result = wxID_CANCEL;
  calls.themeMode = run.themeMode;
  calls.refreshOwner = run.refreshOwner;
  {
    std::unique_ptr<wxDialog> dialog(MakeObjectPropertiesDialog(parent, *model, std::move(calls)));
    result = dialog->ShowModal();
  }
  run.pageIndex = model->GetActivePageIndex();
  run.propertySelection = model->GetPropertySelection();
  if (result != wxID_OK) return IDCANCEL;
  model->StoreToObject();
  return IDOK;
}

}  // namespace qv::windows
