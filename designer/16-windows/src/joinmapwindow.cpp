// The join map on the screen over its model (qvwinmodels/joinmap.h): the
// grid and the cells drawn through the raster layer, the mouse handed to
// the model, the scroll bar paging, the join-use menu.
#include "qvwindows/joinmapwindow.h"

#include <wx/app.h>

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "qvapp/app.h"
#include "qvcore/logfont.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectops.h"
#include "qvgdi/gdi.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvpanelcaps/pnl.h"
#include "qvwindows/mainframe.h"
#include "qvwindows/surface.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/joinmap.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

// The drawn part of the window: the grid and its margin.
constexpr int kGridWidth = 174, kGridHeight = 140;

// The alpha value is dropped, because a COLORREF holds only red, green and blue.
COLORREF ToColorRef(const wxColour& colour) { return RGB(colour.Red(), colour.Green(), colour.Blue()); }

// The cells of a join map: the grid drawn through the raster layer, the
// mouse handed to the model, the scroll bar beside it paging, the
// join-use menu. The map dialog and the join manager's pages hold one.
class CJoinMapCanvas : public wxWindow, public IJoinMapHost {
 public:
  // The model is held by reference and must outlive the canvas. The scroll bar may be null, in
  // which case no scroll handlers are bound. The end function may be empty, as it is for cells
  // from MakeJoinMapCells: Act tests it, so a press that would end a dialog then does nothing.
  CJoinMapCanvas(wxWindow* parent, CJoinMapDlg& model, wxScrollBar* scrollBar, std::function<void(int)> end)
      : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(kGridWidth, kGridHeight), 0, "m_cells"),
        m_model(model),
        m_scrollBar(scrollBar),
        m_end(std::move(end)) {
    // With this style wxWidgets does not erase the background before painting, which avoids
    // flicker. In return Paint has to cover the whole window itself, and it does so with its first
    // fill.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    UpdateScrollBar();
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& event) { Hover(event.GetPosition()); });
    // Leaving the window sends no last motion event, so a point well outside the grid is handed in
    // to tell the model that no cell is hovered.
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { Hover(wxPoint(-100, -100)); });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { Act(m_model.OnLeftDown(At(event), Inside(event))); });
    // The second press of a quick pair arrives as a double click instead of another left down;
    // without this binding fast clicking would lose every other press.
    Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) { Act(m_model.OnLeftDown(At(event), Inside(event))); });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) { Act(m_model.OnLeftUp(At(event), Inside(event))); });
    Bind(wxEVT_MIDDLE_DOWN, [this](wxMouseEvent& event) { Act(m_model.OnMiddleDown(Inside(event))); });
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
      // In a map for a join field the raised join button over a cell has
      // the press: its join becomes the current one and its uses are
      // offered.
      m_menuAt = event.GetPosition();
      // The menu position has to be stored before this, because Act may open the menu at once and
      // ShowMenu places it at m_menuAt.
      if (m_model.IsObjectMode() && m_model.GetJoinButton().shown)
        Act(m_model.OnJoinButtonRightDown());
      else
        Act(m_model.OnRightDown(At(event), Inside(event)));
    });
    Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& event) {
      m_menuAt = event.GetPosition();
      Act(m_model.OnRightUp(At(event)));
    });
    const std::pair<wxEventTypeTag<wxScrollEvent>, CJoinMapDlg::ScrollCode> codes[] = {
        {wxEVT_SCROLL_LINEUP, CJoinMapDlg::kLineUp},
        {wxEVT_SCROLL_LINEDOWN, CJoinMapDlg::kLineDown},
        {wxEVT_SCROLL_PAGEUP, CJoinMapDlg::kPageUp},
        {wxEVT_SCROLL_PAGEDOWN, CJoinMapDlg::kPageDown},
        {wxEVT_SCROLL_THUMBTRACK, CJoinMapDlg::kThumbTrack},
        {wxEVT_SCROLL_THUMBRELEASE, CJoinMapDlg::kThumbPosition},
        {wxEVT_SCROLL_TOP, CJoinMapDlg::kTop},
        {wxEVT_SCROLL_BOTTOM, CJoinMapDlg::kBottom}};
    if (m_scrollBar)
      for (const auto& [type, code] : codes)
        m_scrollBar->Bind(type, [this, code = code](wxScrollEvent& event) {
          // The model decides the new position, and UpdateScrollBar then writes it back to the
          // bar, so the two agree even where the model does not take the event's position as it
          // stands.
          m_model.OnVScroll(code, event.GetPosition());
          UpdateScrollBar();
          m_model.LayOutCells();
          // The cells move under a mouse that may stand still, so no motion event would correct
          // the raised button. The hover is worked out again from the screen position, after the
          // new layout.
          Hover(ScreenToClient(wxGetMousePosition()));
          Refresh(false);
        });
  }

  // Drawn again from the model (its lists as last built).
  void Redraw() {
    UpdateScrollBar();
    m_model.LayOutCells();
    Refresh(false);
  }
  // While the join-use menu or its command runs.
  bool IsBusy() const { return m_busy; }

  // The use menu's commands open the pages through the program's page
  // views.
  void OpenPageView(CPrjDoc& document, CPrjItem& page) override {
    // The opener is optional; while none is set the menu command has no effect.
    if (const auto& open = document.GetContext().windows.openPageView) open(&page);
  }
  void ShowSoundManager(CPrjDoc& document, int startMode, const CString& sound) override {
    // The cast gives null when there is no application object or its top window is not the main
    // frame, and the command is then dropped.
    if (auto* frame = dynamic_cast<CMainFrame*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr))
      frame->ShowSoundManagerOf(document, startMode, sound);
  }

 private:
  static CPoint At(const wxMouseEvent& event) { return CPoint(event.GetX(), event.GetY()); }
  // The test is against the parent's client area, not the canvas's own, so the point goes from
  // canvas to screen to parent coordinates. At, by contrast, stays in canvas coordinates.
  bool Inside(const wxMouseEvent& event) const {
    return GetParent()->GetClientRect().Contains(GetParent()->ScreenToClient(ClientToScreen(event.GetPosition())));
  }

  void UpdateScrollBar() {
    m_model.UpdateScrollBar();
    // wxWidgets lets a bar reach its range minus its thumb size. With a thumb of 1, one is added
    // so that the model's last position can be reached: a scroll range of 9 gives 10 units and
    // positions 0 to 9.
    if (m_scrollBar) m_scrollBar->SetScrollbar(m_model.GetScrollPos(), 1, m_model.GetScrollRange() + 1, 1);
  }

  // Carries out what the model answered to a press. An end comes first and skips the rest, since
  // the window may be closing. A redraw comes before the menu, because ShowMenu does not return
  // until the menu and its command are done.
  void Act(const CJoinMapDlg::MouseResult& result) {
    if (result.end) {
      if (m_end) m_end(result.result);
      return;
    }
    if (result.redraw) {
      m_model.LayOutCells();
      Refresh(false);
    }
    if (result.showMenu) ShowMenu();
  }

  void Hover(const wxPoint& point) {
    // This is a copy because OnMouseMove updates the model's button. Comparing the two means that
    // moving within one cell neither repaints the map nor resets the tooltip.
    const CJoinMapDlg::JoinButton before = m_model.GetJoinButton();
    const CJoinMapDlg::JoinButton now = m_model.OnMouseMove(CPoint(point.x, point.y));
    if (now.shown == before.shown && now.join == before.join && now.label == before.label) return;
    if (now.shown)
      SetToolTip(U(now.tooltip));
    else
      UnsetToolTip();
    Refresh(false);
  }

  void ShowMenu() {
    const JoinUseMenu use = m_model.BuildJoinUseMenu();
    wxMenu menu;
    for (const JoinUseMenu::Entry& entry : use.entries) {
      switch (entry.type) {
        case JoinUseMenu::Entry::kSeparator: menu.AppendSeparator(); break;
        // Commands are shifted by kMenuBase to stay clear of the stock wxWidgets identifiers, and
        // shifted back after the choice: command 3 becomes wxID_HIGHEST + 103 and returns as 3.
        case JoinUseMenu::Entry::kItem: menu.Append(kMenuBase + entry.command, U(entry.text)); break;
        case JoinUseMenu::Entry::kSubmenu: {
          auto* sub = new wxMenu;
          for (const auto& [command, text] : entry.items) sub->Append(kMenuBase + command, U(text));
          // The parent menu takes ownership of the submenu here, so it is not deleted separately.
          menu.AppendSubMenu(sub, U(entry.text));
          break;
        }
      }
    }
    // The menu or a window opened by its command can deactivate the map dialog, which would
    // otherwise close itself with the current join. The flag is cleared last, so that raising the
    // window below is covered as well.
    m_busy = true;
    const int chosen = GetPopupMenuSelectionFromUser(menu, m_menuAt);
    // A dismissed menu is reported too, as kCmdCancel, so the model hears of the end of each menu
    // it built. The canvas goes along as the host through which commands open page views or the
    // sound manager.
    m_model.OnCommand(chosen == wxID_NONE ? CJoinMapDlg::kCmdCancel : chosen - kMenuBase, this);
    m_model.LayOutCells();
    Refresh(false);
    if (wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this))) top->Raise();
    m_busy = false;
  }

  void Paint() {
    wxPaintDC dc(this);
    // The parent's colour fills the area around the cells, so the canvas blends into the dialog or
    // page that holds it.
    const COLORREF back = ToColorRef(GetParent()->GetBackgroundColour());
    const COLORREF colour = m_model.GetKindColor();
    const std::vector<CJoinMapDlg::Cell> cells = m_model.LayOutCells();
    const CJoinMapDlg::JoinButton& button = m_model.GetJoinButton();
    // Everything is drawn with GDI into an off-screen image and copied to the window in one step,
    // so no half-drawn state is seen.
    const wxImage image = DrawToImage(kGridWidth, kGridHeight, [&](HDC hdc) {
      HBRUSH backBrush = CreateSolidBrush(back);
      const RECT all{0, 0, kGridWidth, kGridHeight};
      FillRect(hdc, &all, backBrush);
      // The grid in white.
      HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(WHITE_PEN));
      HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
      for (const auto& [from, to] : CJoinMapDlg::GridLines()) {
        MoveToEx(hdc, from.x, from.y, nullptr);
        LineTo(hdc, to.x, to.y);
      }
      LOGFONTA lf{};
      // A negative height asks for the character height in pixels, without the font's internal
      // leading; a positive one would mean the whole cell height and give smaller letters.
      lf.lfHeight = -11;
      lf.lfWeight = 400;
      qv::SetFaceName(lf, qv::kDefaultFaceName);
      HFONT font = CreateFontIndirectA(&lf);
      HGDIOBJ oldFont = SelectObject(hdc, font);
      SetBkMode(hdc, TRANSPARENT);
      // Replaces the white grid pen, so the cell frames get a black outline, while the white brush
      // still selected fills them. The returned pen is ignored because oldPen already holds the
      // original.
      SelectObject(hdc, GetStockObject(BLACK_PEN));
      HBRUSH kindBrush = CreateSolidBrush(colour);
      for (const CJoinMapDlg::Cell& cell : cells) {
        // The order matters: Rectangle also paints the inside, so the fill of a used cell has to
        // follow it, and the label comes last to stay on top.
        if (cell.framed) Rectangle(hdc, cell.frame.left, cell.frame.top, cell.frame.right, cell.frame.bottom);
        if (cell.used) {
          const RECT fill = cell.fill;
          FillRect(hdc, &fill, kindBrush);
        }
        SetTextColor(hdc, cell.used ? RGB(255, 255, 255) : RGB(0, 0, 0));
        TextOutA(hdc, cell.labelAt.x, cell.labelAt.y, cell.label.GetString(), cell.label.GetLength());
      }
      // Drawn after all the cells, because it lies over one of them and must hide that cell's own
      // label.
      if (button.shown) {
        // The raised button over the hovered cell.
        const CRect& r = button.rect;
        const RECT face{r.left, r.top, r.right, r.bottom};
        FillRect(hdc, &face, backBrush);
        Draw3dFrame(hdc, face, RGB(255, 255, 255), RGB(96, 96, 96));
        if (button.used) {
          // The inset of 2 pixels on each side keeps the raised edge visible around the kind's
          // colour.
          const RECT inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
          FillRect(hdc, &inner, kindBrush);
          SetTextColor(hdc, RGB(255, 255, 255));
          TextOutA(hdc, r.left + 4, r.top + 4, button.label.GetString(), button.label.GetLength());
        } else {
          SetTextColor(hdc, RGB(0, 0, 0));
          TextOutA(hdc, r.left + 4, r.top + 4, button.label.GetString(), button.label.GetLength());
        }
      }
      // The original objects go back into the device context first, because a font must not be
      // deleted while selected. The two created brushes were only passed to FillRect and can be
      // deleted directly.
      SelectObject(hdc, oldFont);
      SelectObject(hdc, oldPen);
      SelectObject(hdc, oldBrush);
      DeleteObject(font);
      DeleteObject(kindBrush);
      DeleteObject(backBrush);
    });
    dc.DrawBitmap(wxBitmap(image), 0, 0);
  }

  static constexpr int kMenuBase = wxID_HIGHEST + 100;
  CJoinMapDlg& m_model;
  wxScrollBar* m_scrollBar;
  std::function<void(int)> m_end;
  bool m_busy = false;
  wxPoint m_menuAt;
};

// Runs the canvas as a dialog. A press the model ends on, the two buttons, Escape, Enter and the
// loss of activation all meet in End, which keeps the first result.
class CJoinMapWindow : public CJoinMapDlgBase {
 public:
  CJoinMapWindow(wxWindow* parent, CJoinMapDlg& model) : CJoinMapDlgBase(parent), m_model(model) {
    // The model has to be initialised before the canvas exists, because the canvas's constructor
    // already reads its scroll position and range.
    m_model.OnInitDialog();
    m_model.LayOutCells();
    m_cells = new CJoinMapCanvas(this, m_model, m_scrollBar, [this](int result) { End(result); });
    // Turns off wxDialog's own handling of Escape and Enter, which would end the dialog without
    // going through End. The key hook below handles both keys.
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);
    // The sound object's map has Key Click under NONE, the note below it.
    const bool keyClick = m_model.IsKeyClickShown();
    m_keyClick->Show(keyClick);
    if (keyClick) {
      m_multipleNote->Move(10, 192);
      SetClientSize(198, 210);
    } else {
      SetClientSize(198, 188);
    }
    bool note = m_model.IsMultipleNoteShown();
    if (m_model.IsAnalogMap() && m_model.GetDocument()) {
      // For analog joins, panel codes 3 and 4 show the note even when the model does not ask for
      // it. The panel type comes from the document, hence the null test before.
      const int code = pnlGetPanelCodeForPanel(m_model.GetDocument()->GetPanelType());
      if (code == 3 || code == 4) note = true;
    }
    m_multipleNote->SetFont(m_multipleNote->GetFont().Smaller());
    m_multipleNote->SetLabel(U(m_model.GetMultipleNoteText()));
    m_multipleNote->Show(note);
    // A press outside the map takes the focus from it: the map closes with
    // the current join, as a click outside does.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
      // The tests exclude deactivations that are not a press outside: those before the window is
      // shown, those during the use menu or its command, and those caused by closing after End.
      if (!event.GetActive() && IsModal() && m_shown && !m_cells->IsBusy() && !m_ended) End(m_model.GetCurrentJoin());
      event.Skip();
    });
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
      m_shown = event.IsShown();
      event.Skip();
    });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      const int key = event.GetKeyCode();
      if (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
        End(CJoinMapDlg::kKeyClickResult);
      else
        event.Skip();
    });
    m_none->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { End(CJoinMapDlg::kNoneResult); });
    m_keyClick->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { End(CJoinMapDlg::kKeyClickResult); });
    InitDialogBase("JoinMap", m_none);
    // At the place asked for, kept on the screen it is on.
    const wxPoint at(m_model.GetPosition().x, m_model.GetPosition().y);
    int display = wxDisplay::GetFromPoint(at);
    // A point on no display gives wxNOT_FOUND, which is no valid index, so the first display is
    // used.
    if (display == wxNOT_FOUND) display = 0;
    const wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    const wxSize size = GetSize();
    // On an area from 0 to 1919, a window 204 wide may start at 1716 at most, so a request for
    // 1800 becomes 1716. The inner max keeps the upper bound from falling below the lower one,
    // which std::clamp does not allow; a window larger than the area starts at its left or top
    // edge.
    Move(std::clamp(at.x, area.GetLeft(), std::max(area.GetLeft(), area.GetRight() + 1 - size.x)),
         std::clamp(at.y, area.GetTop(), std::max(area.GetTop(), area.GetBottom() + 1 - size.y)));
  }

  int Result() const { return m_result; }

 private:
  // Only the first call counts, since closing deactivates the window and can raise further events.
  // Outside a modal loop the result is just recorded, as EndModal may be called only while modal.
  void End(int result) {
    if (m_ended) return;
    m_ended = true;
    m_result = result;
    if (IsModal()) EndModal(wxID_OK);
  }

  CJoinMapDlg& m_model;
  CJoinMapCanvas* m_cells = nullptr;
  int m_result = CJoinMapDlg::kKeyClickResult;
  bool m_shown = false;
  bool m_ended = false;
};

// The join picker's map: the model of the request over the active window.
class CJoinMapRunner : public qv::objdialogs::IJoinMapDialog {
 public:
  explicit CJoinMapRunner(wxWindow* frame) : m_frame(frame) {}
  int DoModal(const qv::objdialogs::JoinMapRequest& request) override {
    using Request = qv::objdialogs::JoinMapRequest;
    // A fresh model for each request, alive on the stack until the modal dialog has returned. It
    // starts from the object, and the request's mode then overrides the kind where it names one.
    CJoinMapDlg model(request.object);
    model.SetDocument(request.document);
    switch (request.mode) {
      case Request::kAnalog: model.SetKind(CJoinMapDlg::kAnalog); break;
      case Request::kSerial: model.SetKind(CJoinMapDlg::kSerial); break;
      case Request::kPageJoin: model.SetKind(CJoinMapDlg::kControl); break;
      case Request::kDigital: model.SetKind(CJoinMapDlg::kDigital); break;
      default: break;  // the object's kind
    }
    model.SetCurrentJoin(request.join);
    // Limits of zero or less mean that the request sets none, and the model keeps its own.
    if (request.minJoin > 0) model.SetMinJoin(request.minJoin);
    if (request.maxJoin > 0) model.SetMaxJoin(request.maxJoin);
    model.SetPosition(request.position.x, request.position.y);
    // The active window is often a dialog that asked for the join; as the parent it keeps the map
    // above it. The frame serves when no window is active.
    wxWindow* parent = wxGetActiveWindow();
    if (!parent) parent = m_frame;
    return RunJoinMapDialog(parent, model);
  }

 private:
  wxWindow* m_frame;
};

}  // namespace

qv::objdialogs::IJoinMapDialog* FindJoinMap(const wxWindow* window) {
  // The search starts with the window itself and stops at the nearest owner, even if that owner
  // returns null.
  for (const wxWindow* w = window; w; w = w->GetParent())
    if (auto* owner = dynamic_cast<IJoinMapOwner*>(const_cast<wxWindow*>(w))) return owner->GetJoinMap();
  return nullptr;
}

std::unique_ptr<qv::objdialogs::IJoinMapDialog> MakeFrameJoinMap(wxWindow* frame) {
  return std::make_unique<CJoinMapRunner>(frame);
}

wxWindow* MakeJoinMapCells(wxWindow* parent, CJoinMapDlg& model, wxScrollBar* scrollBar, const wxPoint& at) {
  // The parent owns the canvas as its child window and destroys it, so the caller must not delete
  // it.
  auto* cells = new CJoinMapCanvas(parent, model, scrollBar, {});
  cells->Move(at);
  return cells;
}

void RefreshJoinMapCells(wxWindow* cells) {
  // Null or a window of another type is ignored.
  if (auto* canvas = dynamic_cast<CJoinMapCanvas*>(cells)) canvas->Redraw();
}

int RunJoinMapDialog(wxWindow* parent, CJoinMapDlg& model) {
  // The resources must be loaded before the window is constructed, because its generated base
  // class builds its controls from them.
  LoadDialogResources();
  CJoinMapWindow window(parent, model);
  window.ShowModal();
  return window.Result();
}

wxDialog* MakeJoinMapDialog(wxWindow* parent) {
  LoadDialogResources();
  // The window keeps only a reference, so the model must outlive this function. Being static, it
  // is shared by the dialogs made here and initialised again by each one.
  static CJoinMapDlg model(nullptr);
  return new CJoinMapWindow(parent, model);
}

}  // namespace qv::windows
