// The animation page's panels on the screen, over their models
// (qvobjdialogs): the frame-list editor's thumbnail strip, scroll bar,
// buttons and labels, and the project's pictures picked several at a time
// and confirmed.
#include "graphicpanelwindow.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <array>

#include "qvimageres/imageres.h"
#include "joincombo.h"
#include "qvobjdialogs/animationgraphicpage.h"
#include "qvobjdialogs/graphanimation.h"
#include "qvobjdialogs/graphprjres.h"
#include "qvwindows/surface.h"
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

// Puts the animation page's panel models on wx controls: a factory at the end picks the window
// class by the model's dynamic type. In the frame and picture windows a user event calls the
// model, ShowValues then copies the model's state into the controls, and the changed callback runs
// last. The join window skips the middle step, since its ShowValues is empty. The scroll binding
// and thumbnail painting lie outside the anonymous namespace and hold no state. The windows keep
// references to their models, which must outlive them.
void BindStripScroll(wxScrollBar& bar, std::function<void(int code, int position)> act) {
  using qv::objdialogs::CGraphAnimation;
  // Makes a handler with its scroll code fixed inside. Both lambdas copy act, so the handlers stay
  // valid after this function returns; a reference to the parameter would dangle.
  const auto scroll = [act](int code) { return [act, code](wxScrollEvent& event) { act(code, event.GetPosition()); }; };
  bar.Bind(wxEVT_SCROLL_LINEUP, scroll(CGraphAnimation::kLineLeft));
  bar.Bind(wxEVT_SCROLL_LINEDOWN, scroll(CGraphAnimation::kLineRight));
  bar.Bind(wxEVT_SCROLL_PAGEUP, scroll(CGraphAnimation::kPageLeft));
  bar.Bind(wxEVT_SCROLL_PAGEDOWN, scroll(CGraphAnimation::kPageRight));
  bar.Bind(wxEVT_SCROLL_TOP, scroll(CGraphAnimation::kLeft));
  bar.Bind(wxEVT_SCROLL_BOTTOM, scroll(CGraphAnimation::kRight));
  bar.Bind(wxEVT_SCROLL_THUMBTRACK, scroll(CGraphAnimation::kThumbTrack));
  bar.Bind(wxEVT_SCROLL_THUMBRELEASE, scroll(CGraphAnimation::kThumbPosition));
}

// Must run inside a paint handler, because it makes a wxPaintDC, and does so even when the panel
// has no area to draw on. A null image or one without a picture draws nothing, but the highlight
// still appears.
void PaintFrameThumb(wxPanel& thumb, const CImageResource* image, bool selected) {
  wxPaintDC dc(&thumb);
  const wxSize size = thumb.GetClientSize();
  if (size.x <= 0 || size.y <= 0) return;
  const wxImage picture = DrawToImage(size.x, size.y, [&](HDC hdc) {
    if (image && image->HasImage()) image->PaintDIB(hdc, CRect(0, 0, size.x, size.y), 0, 0, 0, 0, 0, FALSE);
  });
  dc.DrawBitmap(wxBitmap(picture), 0, 0);
  if (selected) {
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 3));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The pen is centred on the outline, so an inset of one pixel keeps the whole 3-pixel frame
    // inside the panel. At a width of 60 the outline lies at 1 and 58, and the pen covers 0 to 2
    // and 57 to 59.
    dc.DrawRectangle(1, 1, size.x - 2, size.y - 2);
  }
}

namespace {

using qv::objdialogs::CAOListAnalogJoin;
using qv::objdialogs::CGraphAnimation;
using qv::objdialogs::CGraphicPanel;
using qv::objdialogs::CGraphPrjRes;
using qv::objdialogs::CObjectGraphicPage;
using qv::objdialogs::IJoinComboBox;
using qv::objdialogs::IJoinPickerOwner;

// The order matters: ShowValues must see the state act left behind, and changed runs once the
// controls agree with the model. An empty changed is skipped, as calling it would throw.
template <class F>
void ActThenShow(F act, CGraphicPanelWindow& window, const std::function<void()>& changed) {
  act();
  window.ShowValues();
  if (changed) changed();
}

// ---- The frame-list editor ---------------------------------------------------------------------

class CGraphAnimationWindow : public CGraphAnimationBase, public CGraphicPanelWindow {
 public:
  CGraphAnimationWindow(wxWindow* parent, CGraphAnimation& model, std::function<void()> changed)
      : CGraphAnimationBase(parent), m_model(model), m_changed(std::move(changed)) {
    // The loop below dereferences kSlots entries, so this list must name that many panels; a
    // larger kSlots would leave null pointers at the end.
    m_thumbs = {m_thumb0, m_thumb1, m_thumb2, m_thumb3};
    for (int slot = 0; slot < CGraphAnimation::kSlots; ++slot) {
      wxPanel* thumb = m_thumbs[static_cast<size_t>(slot)];
      thumb->Bind(wxEVT_PAINT, [this, slot](wxPaintEvent&) { PaintThumb(slot); });
      thumb->Bind(wxEVT_LEFT_DOWN, [this, slot](wxMouseEvent& event) {
        // Sends the slot, counted from 0, and not a frame number, since scrolling changes which
        // frame a slot shows. Capturing by reference works because Act runs the lambda before it
        // returns.
        Act([&] { m_model.OnThumbnailClick(slot, event.ControlDown() ? TRUE : FALSE); });
      });
    }
    m_append->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.OnAppend(); }); });
    m_insert->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.OnInsert(); }); });
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.OnRemove(); }); });
    m_frameList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      Act([this] { m_model.OnSelchangeFrameCombo(m_frameList->GetSelection()); });
    });
    // Feeds the same model method as the frame list: both lists use the frame's index, and
    // ShowValues puts the same current index into both.
    m_levelList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      Act([this] { m_model.OnSelchangeFrameCombo(m_levelList->GetSelection()); });
    });
    BindStripScroll(*m_frameScroll, [this](int code, int position) {
      Act([&] { m_model.OnHScroll(static_cast<CGraphAnimation::ScrollCode>(code), position); });
    });
    // The model starts from the object's kind (the RF indicator's states).
    m_model.OnInitDialog();
  }
  wxPanel* Panel() override { return this; }
  CGraphicPanel& Model() override { return m_model; }
  void ShowValues() override {
    m_append->Enable(m_model.IsAppendEnabled() != FALSE);
    m_insert->Enable(m_model.IsInsertEnabled() != FALSE);
    m_remove->Enable(m_model.IsRemoveEnabled() != FALSE);
    // Refilled only when the names differ. Clear also drops the selection, so it has to be set
    // again afterwards.
    if (m_names != m_model.GetFrameNames()) {
      m_names = m_model.GetFrameNames();
      m_frameList->Clear();
      for (const CString& name : m_names) m_frameList->Append(U(name));
    }
    const int current = m_model.GetCurrent();
    m_frameList->SetSelection(current >= 0 && current < static_cast<int>(m_names.size()) ? current : wxNOT_FOUND);
    // A range of 101 with a thumb of 1 gives positions 0 to 100, and a page is 4. The model's
    // position is written back after the user's own scrolling too.
    m_frameScroll->SetScrollbar(m_model.GetScrollThumb(), 1, 101, 4);
    m_frameScroll->Enable(m_model.IsScrollEnabled() != FALSE);
    m_totalLabel->SetLabel(U(m_model.GetTotalLabel()));
    m_currentLabel->SetLabel(U(m_model.GetCurrentLabel()));
    m_levelLabel->Show(m_model.IsLevelShown() != FALSE);
    m_levelList->Show(m_model.IsLevelShown() != FALSE);
    m_levelLabel->SetLabel(U(m_model.GetLevelCaption()));
    if (m_levelList->GetCount() != m_model.GetLevels().size()) {
      m_levelList->Clear();
      for (const CString& level : m_model.GetLevels()) m_levelList->Append(U(level));
    }
    m_levelList->SetSelection(current >= 0 && current < static_cast<int>(m_levelList->GetCount()) ? current
                                                                                                  : wxNOT_FOUND);
    // PaintThumb reads the model when the paint event comes, so the panels must be invalidated to
    // show a new scroll position or selection.
    for (wxPanel* thumb : m_thumbs) thumb->Refresh();
    Layout();
  }

 private:
  template <class F>
  void Act(F act) {
    ActThenShow(act, *this, m_changed);
  }
  void PaintThumb(int slot) {
    // Slots count from 0, but the model's selected slots count from 1. With first visible frame 4,
    // slot 2 shows frame 6 and is highlighted if the list holds 3.
    const std::vector<int>& selected = m_model.GetVisibleSelected();
    PaintFrameThumb(*m_thumbs[static_cast<size_t>(slot)], m_model.GetFrameImage(m_model.GetFirstVisible() + slot),
                    std::find(selected.begin(), selected.end(), slot + 1) != selected.end());
  }

  CGraphAnimation& m_model;
  std::function<void()> m_changed;
  std::array<wxPanel*, CGraphAnimation::kSlots> m_thumbs{};
  std::vector<CString> m_names;
};

// ---- The project's pictures, several at a time ----------------------------------------------------

class CGraphPrjResMultiWindow : public CGraphPrjResMultiBase, public CGraphicPanelWindow {
 public:
  CGraphPrjResMultiWindow(wxWindow* parent, CGraphPrjRes& model, std::function<void()> changed)
      : CGraphPrjResMultiBase(parent), m_model(model), m_changed(std::move(changed)) {
    TitleResourcesGroup(*m_resourceChoice, model.GetGroupCaption());
    m_resourceChoice->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
      wxArrayInt selections;
      m_resourceChoice->GetSelections(selections);
      std::vector<int> selected(selections.begin(), selections.end());
      // Puts the indexes in ascending order for the model and for back() below. Selections 5 and 2
      // become 2 and 5, so the caret is 5 if no clicked entry is recorded; with nothing selected
      // it is -1.
      std::sort(selected.begin(), selected.end());
      // The entry the user just picked (the list reports it as the
      // event's); else the last selected.
      const int caret = m_lastClicked >= 0 ? m_lastClicked : (selected.empty() ? -1 : selected.back());
      Act([&] { m_model.OnSelchangeResourceList(selected, caret); });
    });
    // Notes the entry before the list handles the click. HitTest gives wxNOT_FOUND (-1) beside the
    // entries, which leads to the fallback above. Skip passes the click on; without it the list
    // would not change its selection.
    m_resourceChoice->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
      m_lastClicked = m_resourceChoice->HitTest(event.GetPosition());
      event.Skip();
    });
    m_confirm->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.OnConfirm(); }); });
  }
  wxPanel* Panel() override { return this; }
  CGraphicPanel& Model() override { return m_model; }
  void ShowValues() override {
    if (m_names != m_model.GetNames()) {
      m_names = m_model.GetNames();
      m_resourceChoice->Clear();
      for (const CString& name : m_names) m_resourceChoice->Append(U(name));
    }
    const std::vector<BOOL>& selected = m_model.GetSelected();
    for (size_t i = 0; i < m_names.size(); ++i) {
      const bool on = i < selected.size() && selected[i];
      // Touches only entries that differ from the model. In a multiple-selection list SetSelection
      // adds to what is selected, so entries turned off need their own Deselect.
      if (m_resourceChoice->IsSelected(static_cast<int>(i)) != on) {
        if (on)
          m_resourceChoice->SetSelection(static_cast<int>(i));
        else
          m_resourceChoice->Deselect(static_cast<int>(i));
      }
    }
    m_resourceChoice->Enable(m_model.IsListEnabled() != FALSE);
    m_confirm->Enable(m_model.IsConfirmEnabled() != FALSE && m_model.IsListEnabled() != FALSE);
  }

 private:
  template <class F>
  void Act(F act) {
    ActThenShow(act, *this, m_changed);
  }
  CGraphPrjRes& m_model;
  std::function<void()> m_changed;
  std::vector<CString> m_names;
  int m_lastClicked = -1;
};

// "Animation List Analog Join": its join box opens the join map from its
// drop-down part.
class CAOListAnalogJoinWindow : public CAOListAnalogJoinBase, public CGraphicPanelWindow, public IJoinPickerOwner {
 public:
  CAOListAnalogJoinWindow(wxWindow* parent, CAOListAnalogJoin& model, std::function<void()> changed)
      : CAOListAnalogJoinBase(parent), m_model(model), m_changed(std::move(changed)) {
    // The two callbacks, for typing and for the drop-down part, report the change themselves
    // instead of using ActThenShow, as there are no values to copy back.
    m_boxes.Add(
        m_listJoin, CAOListAnalogJoin::kJoinBox,
        [this] {
          m_model.OnEditChange();
          if (m_changed) m_changed();
        },
        [this] {
          m_model.OnDropDown();
          if (m_changed) m_changed();
        });
    // Comes after Add, because Find looks the box up by the name it was added under.
    m_model.OnInitDialog(this, m_boxes.Find(CAOListAnalogJoin::kJoinBox));
  }
  wxPanel* Panel() override { return this; }
  CGraphicPanel& Model() override { return m_model; }
  // The picker writes the box itself.
  void ShowValues() override {}
  // Ignores the message number: the combo is turned back into its box name, and that name and
  // wParam decide where the focus goes.
  void SendMessage(UINT, WPARAM wParam, IJoinComboBox* combo) override {
    CObjectGraphicPage& page = m_model.GetPage();
    ResetFocusToBox(page.GetDialog(), page, m_boxes.NameOf(combo), wParam);
  }

 private:
  CAOListAnalogJoin& m_model;
  std::function<void()> m_changed;
  CJoinBoxes m_boxes;
};

}  // namespace

// Returns null for a panel that matches no case, which includes a CGraphPrjRes in single mode. The
// callback is moved only in the branch that returns, so a failed test leaves it intact.
std::unique_ptr<CGraphicPanelWindow> MakeAnimationPanelWindow(wxWindow* parent, CGraphicPanel& panel,
                                                              std::function<void()> changed) {
  if (auto* frames = dynamic_cast<CGraphAnimation*>(&panel))
    return std::make_unique<CGraphAnimationWindow>(parent, *frames, std::move(changed));
  if (auto* resources = dynamic_cast<CGraphPrjRes*>(&panel); resources && !resources->IsSingle())
    return std::make_unique<CGraphPrjResMultiWindow>(parent, *resources, std::move(changed));
  if (auto* listJoin = dynamic_cast<CAOListAnalogJoin*>(&panel))
    return std::make_unique<CAOListAnalogJoinWindow>(parent, *listJoin, std::move(changed));
  return nullptr;
}

}  // namespace qv::windows
