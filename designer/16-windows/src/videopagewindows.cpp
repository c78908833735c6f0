// The video windows' "Design" and "Format" pages on the screen: the size
// and aspect radios checked only as the model says (a press is the
// model's choice), the pad list or the touch area switch, and the crop box
// in which the crosshair is dragged; the "Source" page, whose direction
// buttons stay pressed as the model draws them.
#include "videopagewindows.h"

#include <array>

#include <wx/dcclient.h>

#include "choicefill.h"
#include "joincombo.h"
#include "qvobjdialogs/videopages.h"
#include "qvobjdialogs/videosourcepage.h"
#include "qvwindows/surface.h"
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using namespace qv::objdialogs;
using SizePage = CVideoSizePage;

// Size page: presses go to the model by index, and ShowValues() copies the model's state back to
// the controls. The pad list and the touch box are two views of one value, m_nPad.
class CVideoSizePageWindow : public CVideoSizePageBase, public IEditorView {
 public:
  CVideoSizePageWindow(wxWindow* parent, SizePage& page) : CVideoSizePageBase(parent), m_page(page) {
    m_page.SetView(this);
    // The array positions are the model's numbers for size mode and aspect, so the order here must
    // not change. The arrays are filled before OnInitDialog(), since ShowValues() reads through
    // them.
    m_sizes = {m_sizeUser, m_sizeFull, m_sizeQuarter};
    m_aspects = {m_aspectNone, m_aspect43, m_aspect169};
    for (int i = 0; i < 3; ++i) {
      m_sizes[static_cast<size_t>(i)]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
        m_page.SelectSizeMode(i);
        // wx has already moved the mark, so the page is shown again in case the model kept its old
        // choice.
        ShowValues();
      });
      m_aspects[static_cast<size_t>(i)]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
        m_page.SelectAspect(i);
        ShowValues();
      });
    }
    m_padArea->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_page.OnPadSelected(e.GetSelection()); });
    m_touchEnabled->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.OnTouchEnabled(); });
    m_page.OnInitDialog();
    ShowValues();
  }
  // The page is only referenced and outlives the window; without this it would keep a dangling
  // view.
  ~CVideoSizePageWindow() override { m_page.SetView(nullptr); }

  void ShowValues() override {
    // The model's number may lie outside 0 to 2; with -1, say, no radio is touched and the array
    // is not read out of bounds.
    if (m_page.m_nSizeMode >= 0 && m_page.m_nSizeMode < 3)
      m_sizes[static_cast<size_t>(m_page.m_nSizeMode)]->SetValue(true);
    if (m_page.m_nAspect >= 0 && m_page.m_nAspect < 3) m_aspects[static_cast<size_t>(m_page.m_nAspect)]->SetValue(true);
    FillChoice(m_padArea, m_page.GetPadEntries(), m_page.m_nPad);
    // Any pad other than 0 ticks the box: m_nPad = 3 shows as ticked, 0 as clear.
    m_touchEnabled->SetValue(m_page.m_nPad != 0);
    // These names serve both as the resource ids of the controls and as the keys of the model's
    // states. A new control that the model hides or disables has to be added here.
    for (const char* name : {SizePage::kSizeGroup, SizePage::kSizes[0], SizePage::kSizes[1], SizePage::kSizes[2],
                             SizePage::kPadGroup, SizePage::kPadList, SizePage::kTouchEnabled, SizePage::kAspectGroup,
                             SizePage::kAspects[0], SizePage::kAspects[1], SizePage::kAspects[2]})
      if (wxWindow* control = FindWindow(wxXmlResource::GetXRCID(name))) {
        control->Show(m_page.GetControl(name).shown);
        control->Enable(m_page.GetControl(name).enabled);
      }
    // Hidden controls give up their room in the sizers, so the page is laid out after the loop.
    Layout();
  }

 private:
  SizePage& m_page;
  std::array<wxRadioButton*, 3> m_sizes{};
  std::array<wxRadioButton*, 3> m_aspects{};
};

// Format page: the crop box is drawn by the model and feeds it mouse positions in the box's own
// coordinates, while the labels and enabled states follow through ShowValues().
class CVideoRGBPageWindow : public CVideoRGBPageBase, public IEditorView {
 public:
  CVideoRGBPageWindow(wxWindow* parent, CVideoRGBPage& page) : CVideoRGBPageBase(parent), m_page(page) {
    m_page.SetView(this);
    // The preset entries are fixed and filled once; ShowValues() later moves only the selection.
    FillChoice(m_rgbPreset, CVideoRGBPage::PresetEntries(), m_page.m_nPreset);
    m_rgbScale->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_page.SelectMode(0); });
    m_rgbCrop->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_page.SelectMode(1); });
    m_rgbPreset->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_page.OnPreset(e.GetSelection()); });
    // Tells wx that the paint handler covers the whole box, so the background is not erased first
    // and dragging does not flicker.
    m_cropBox->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_cropBox->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      // Made even when nothing is drawn: on Windows a paint event handled without a wxPaintDC
      // leaves the area invalid, and the event comes again and again.
      wxPaintDC dc(m_cropBox);
      const wxSize size = m_cropBox->GetClientSize();
      // A bitmap cannot have a zero side, and the box may have no size yet before it is laid out.
      if (size.x > 0 && size.y > 0)
        dc.DrawBitmap(wxBitmap(DrawToImage(size.x, size.y, [&](HDC hdc) { m_page.Paint(hdc); })), 0, 0);
    });
    // The pointer drags the crosshair and stays with the box while it does.
    m_cropBox->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
      m_page.OnLButtonDown(CPoint(e.GetX(), e.GetY()));
      // The mouse is captured only when the model accepted the press as a drag. A second capture
      // without a release would upset wx's capture stack.
      if (m_page.IsDragging() && !m_cropBox->HasCapture()) m_cropBox->CaptureMouse();
    });
    m_cropBox->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { m_page.OnMouseMove(CPoint(e.GetX(), e.GetY())); });
    m_cropBox->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
      m_page.OnLButtonUp();
      // ReleaseMouse() without a capture is an error in wx, and a release can arrive with no drag
      // under way, hence the test.
      if (m_cropBox->HasCapture()) m_cropBox->ReleaseMouse();
    });
    // When the system takes the capture away, no button release will follow, so the drag is ended
    // here. The capture is already gone and must not be released again; wx also requires a window
    // that captures to handle this event.
    m_cropBox->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_page.OnLButtonUp(); });
    const wxSize box = m_cropBox->GetClientSize();
    // The model gets the box size before its initialisation, so that OnInitDialog() can already
    // count on it.
    m_page.SetBoxSize(box.x, box.y);
    m_page.OnInitDialog();
    ShowValues();
  }
  ~CVideoRGBPageWindow() override {
    // A window must not be destroyed while it holds the capture. The box still exists at this
    // point, since child windows go only in the base destructor.
    if (m_cropBox->HasCapture()) m_cropBox->ReleaseMouse();
    m_page.SetView(nullptr);
  }

  void ShowValues() override {
    (m_page.m_nMode == 0 ? m_rgbScale : m_rgbCrop)->SetValue(true);
    m_rgbPreset->SetSelection(m_page.m_nPreset);
    const bool crop = m_page.IsCropEnabled();
    m_cropBox->Enable(crop);
    m_cropHorizontal->Enable(crop);
    m_cropVertical->Enable(crop);
    m_cropHorizontal->SetLabel(U(m_page.GetLabel(true)));
    m_cropVertical->SetLabel(U(m_page.GetLabel(false)));
    // The crosshair is painted from the model's state, so a change shows only after the box is
    // repainted.
    m_cropBox->Refresh();
    Layout();
  }

 private:
  CVideoRGBPage& m_page;
};

// Source page: the window is at once the model's view, its host for focus and join boxes, and the
// owner of the join picker. Events pass list positions, text or indexes to the model, and
// ShowValues() brings the whole page back in line with it.
class CVideoSourcePageWindow : public CVideoSourcePageBase,
                               public IEditorView,
                               public CVideoSourcePage::IHost,
                               public IJoinPickerOwner {
 public:
  using Source = CVideoSourcePage;
  CVideoSourcePageWindow(wxWindow* parent, Source& page) : CVideoSourcePageBase(parent), m_page(page) {
    m_page.SetView(this);
    // View and host are both set before OnInitDialog(), as the model may call either one from then
    // on.
    m_page.SetHost(this);
    // Row by row from the top left: 0 is NW, 4 the centre, 8 SE. The same index goes to
    // OnDirection() and IsPushed().
    m_directions = {m_dirNW, m_dirN, m_dirNE, m_dirW, m_dirC, m_dirE, m_dirSW, m_dirS, m_dirSE};
    for (int d = 0; d < 9; ++d)
      m_directions[static_cast<size_t>(d)]->Bind(wxEVT_TOGGLEBUTTON,
                                                 [this, d](wxCommandEvent&) { m_page.OnDirection(d); });
    // The position is the model's black bar mode, 0 to 3, used again when the marks are shown.
    m_modes = {m_blackBarNone, m_blackBarAnamorphic, m_blackBarPanoramic, m_blackBarZoom};
    for (int m = 0; m < 4; ++m)
      m_modes[static_cast<size_t>(m)]->Bind(wxEVT_RADIOBUTTON,
                                            [this, m](wxCommandEvent&) { m_page.OnBlackBarMode(m); });
    m_joinType->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_page.OnJoinTypeChosen(e.GetSelection()); });
    m_input->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_page.OnInputChosen(e.GetSelection()); });
    m_inputNumber->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_page.OnInputNumberChosen(e.GetSelection()); });
    m_effect->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_page.OnEffectChosen(e.GetSelection()); });
    m_ratio->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_page.OnRatioChosen(e.GetSelection()); });
    m_maintainAspect->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.OnMaintainAspect(); });
    // Each keystroke goes to the model as it is; the finished value is dealt with when the focus
    // leaves the box.
    m_duration->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_page.OnDurationTyped(A(m_duration->GetValue())); });
    // The check once the focus has gone (its message box is no part of the
    // focus change).
    m_duration->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      // CallAfter() puts the call off until the event loop runs again; if the window is destroyed
      // first, wx drops it. The Skip() lets the control finish its own focus handling.
      CallAfter([this] { m_page.OnDurationDone(); });
      event.Skip();
    });
    m_url->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_page.OnUrlTyped(A(m_url->GetValue())); });
    m_autoSerial->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_page.OnAutoSerial(); });
    // Each join box is registered under the name the model uses for it, with one callback for
    // edits and one for opening the list. This must precede OnInitDialog(), because JoinBox()
    // finds only boxes already added.
    m_boxes.Add(
        m_analogJoin, Source::kJoin, [this] { m_page.OnJoinEdited(); }, [this] { m_page.OnJoinDropDown(); });
    m_boxes.Add(
        m_aspectJoin, Source::kAspectJoin, [this] { m_page.OnAspectJoinEdited(); },
        [this] { m_page.OnAspectJoinDropDown(); });
    m_boxes.Add(
        m_serialJoin, Source::kSerialJoin, [this] { m_page.OnSerialJoinEdited(); },
        [this] { m_page.OnSerialJoinDropDown(); });
    // RefreshState() follows the initialisation it builds on, and only then is the page shown, so
    // the controls never display half-set values.
    m_page.OnInitDialog();
    m_page.RefreshState();
    ShowValues();
  }
  ~CVideoSourcePageWindow() override {
    // The model holds two pointers to this window, so both must be cleared.
    m_page.SetView(nullptr);
    m_page.SetHost(nullptr);
  }

  void ShowValues() override {
    FillChoice(m_joinType, m_page.GetJoinTypes(), m_page.GetJoinTypeIndex());
    FillChoice(m_input, m_page.GetInputs(), m_page.GetInputIndex());
    FillChoice(m_inputNumber, m_page.GetInputNumbers(), m_page.GetInputNumberIndex());
    // The model gives the effect by name but the list wants a position: with effects A, B, C and
    // the name C it becomes 2. Without a match it stays -1, no selection; of equal names the last
    // one counts.
    int effect = -1;
    for (size_t i = 0; i < m_page.GetEffects().size(); ++i)
      if (m_page.GetEffects()[i] == m_page.GetEffectName()) effect = static_cast<int>(i);
    FillChoice(m_effect, m_page.GetEffects(), effect);
    // The ratio's entries are not filled here, only the selection is set.
    m_ratio->SetSelection(m_page.m_blackBarRatio);
    SetText(m_duration, m_page.GetDurationText());
    SetText(m_url, m_page.m_url);
    const wxString join = U(m_page.GetJoinText());
    // Rewriting equal text would move the caret while the user types, and ChangeValue() raises no
    // text event that would go back to the model as an edit.
    if (m_analogJoin->GetValue() != join) m_analogJoin->ChangeValue(join);
    const wxString aspect = U(m_page.GetAspectJoinText());
    if (m_aspectJoin->GetValue() != aspect) m_aspectJoin->ChangeValue(aspect);
    m_maintainAspect->SetValue(m_page.m_maintainAspect != 0);
    for (int m = 0; m < 4; ++m) m_modes[static_cast<size_t>(m)]->SetValue(m == m_page.m_blackBarMode);
    // A toggle button flips itself when pressed, so all nine are set from the model rather than
    // only the one that changed.
    for (int d = 0; d < 9; ++d) m_directions[static_cast<size_t>(d)]->SetValue(m_page.IsPushed(d));
    std::vector<const char*> names = {Source::kJoinsGroup,
                                      Source::kJoinTypeLabel,
                                      Source::kJoinType,
                                      Source::kJoinLabel,
                                      Source::kJoin,
                                      Source::kDefaultsGroup,
                                      Source::kInputLabel,
                                      Source::kInput,
                                      Source::kEffectLabel,
                                      Source::kEffect,
                                      Source::kDurationLabel,
                                      Source::kDuration,
                                      Source::kDurationUnit,
                                      Source::kDirectionLabel,
                                      Source::kAspectGroup,
                                      Source::kMaintainAspect,
                                      Source::kAspectJoinLabel,
                                      Source::kAspectJoin,
                                      Source::kBlackBarGroup,
                                      Source::kRatioLabel,
                                      Source::kRatio,
                                      Source::kInputNumberLabel,
                                      Source::kInputNumber,
                                      Source::kUrlLabel,
                                      Source::kUrl,
                                      Source::kSerialLabel,
                                      Source::kSerialJoin,
                                      Source::kAutoSerial,
                                      Source::kSeparator};
    // Directions and modes come from the model's own name arrays, so they need no entries in the
    // list above.
    for (const char* name : Source::kDirections) names.push_back(name);
    for (const char* name : Source::kBlackBarModes) names.push_back(name);
    for (const char* name : names)
      if (wxWindow* control = FindWindow(wxXmlResource::GetXRCID(name))) {
        const Source::Control& state = m_page.GetControl(name);
        control->Show(state.shown);
        control->Enable(state.enabled);
      }
    Layout();
  }

  IJoinComboBox* JoinBox(const char* name) override { return m_boxes.Find(name); }
  IJoinPickerOwner* PickerOwner() override { return this; }
  void FocusDuration() override { m_duration->SetFocus(); }
  // The message number is ignored: wParam and the name of the box are all that the focus reset
  // needs. The model knows boxes by name, hence NameOf().
  void SendMessage(UINT, WPARAM wParam, IJoinComboBox* combo) override {
    ResetFocusToBox(m_page.GetDialog(), m_page, m_boxes.NameOf(combo), wParam);
  }

 private:
  static void SetText(wxTextCtrl* box, const CString& text) {
    // Used for boxes whose wxEVT_TEXT handler calls the model; showing a value must neither
    // trigger that handler nor disturb the caret.
    if (box->GetValue() != U(text)) box->ChangeValue(U(text));
  }
  // Not owned; it must stay valid until the destructor has cleared view and host.
  Source& m_page;
  std::array<wxToggleButton*, 9> m_directions{};
  std::array<wxRadioButton*, 4> m_modes{};
  CJoinBoxes m_boxes;
};

}  // namespace

// Tries each video page type in turn and returns null for any other page, so the caller has to
// check. The new window belongs to the parent; the page does not pass to the window.
wxWindow* MakeVideoPageWindow(wxWindow* parent, CObjectPropPage& page) {
  if (auto* size = dynamic_cast<SizePage*>(&page)) return new CVideoSizePageWindow(parent, *size);
  if (auto* format = dynamic_cast<CVideoRGBPage*>(&page)) return new CVideoRGBPageWindow(parent, *format);
  if (auto* source = dynamic_cast<CVideoSourcePage*>(&page)) return new CVideoSourcePageWindow(parent, *source);
  return nullptr;
}

}  // namespace qv::windows
