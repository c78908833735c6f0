#include <wx/progdlg.h>
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/clickassigndialogs.h"
#include "qvwindows/clickassignstyledialogs.h"
#include "qvwindows/assigngraphicdialog.h"
#include "clickassigntextwindow.h"
#include "qvwindows/groupeditordialog.h"
#include "qvwindows/joineditwindow.h"
#include "qvwindows/pagesheetwindow.h"
#include "qvshell/shell.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvcontrollib/pivrapkgmgr.h"
#include "qvmodel/drawtool.h"
#include "qvpageview/richpagesession.h"
#include "qvpropgrid/gridmanager.h"
#include "qvwindows/controlbrowserwindow.h"
#include <wx/dnd.h>
#include "qvwindows/windowdialogs.h"
#include "qvwindows/pickers.h"
#include "qvwinmodels/pagegridsize.h"
#include "qvwindows/flashdebugwindow.h"
#include "qvbridge/flashdlg.h"

#include <wx/bookctrl.h>
#include <wx/choicdlg.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/fontdlg.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/print.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectops.h"
#include "qvgdi/cdc.h"
#include "qvimage/image.h"
#include "qvmodel/drawobj.h"
#include "qvobjdialogs/joineditonobj.h"
#include "qvmodel/propstate.h"
#include "qvpageview/charpageview.h"
#include "qvpageview/viewcommands.h"
#include "qvwindows/mainframe.h"
#include "qvwindows/surface.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/wizardlink.h"
#include "qvcore/logfont.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

// The virtual-key code of a wx key (0 for keys the view does not read).
UINT VirtualKey(int key) {
  using namespace qv::views;
  switch (key) {
    case WXK_LEFT: return kVkLeft;
    case WXK_RIGHT: return kVkRight;
    case WXK_UP: return kVkUp;
    case WXK_DOWN: return kVkDown;
    case WXK_TAB: return kVkTab;
    case WXK_DELETE: return kVkDelete;
    case WXK_INSERT: return kVkInsert;
    case WXK_RETURN: return kVkReturn;
    case WXK_F1: return kVkF1;
    case WXK_F2: return kVkF2;
    case WXK_F3: return kVkF3;
    case WXK_F4: return kVkF4;
    case WXK_NUMPAD_ADD: return kVkAdd;
    case WXK_NUMPAD_SUBTRACT: return kVkSubtract;
    case '=':
    case '+': return kVkOemPlus;
    case '-': return kVkOemMinus;
    default:
      if (key >= 'a' && key <= 'z') return static_cast<UINT>(key - 'a' + 'A');
      if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return static_cast<UINT>(key);
      return 0;
  }
}

// The accelerator text of a key with its modifiers ("Ctrl+S", "F12");
// empty for a key no accelerator names.
std::string AcceleratorText(const wxKeyEvent& e) {
  const int code = e.GetKeyCode();
  std::string key;
  if (code >= WXK_F1 && code <= WXK_F24)
    key = "F" + std::to_string(code - WXK_F1 + 1);
  else if (code >= 'a' && code <= 'z')
    key = std::string(1, static_cast<char>(code - 'a' + 'A'));
  else if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
    key = std::string(1, static_cast<char>(code));
  else if (code == '+' || code == '=' || code == WXK_NUMPAD_ADD)
    key = "+";
  else if (code == '-' || code == WXK_NUMPAD_SUBTRACT)
    key = "-";
  else if (code == WXK_DELETE)
    key = "Del";
  if (key.empty()) return key;
  std::string text;
  if (e.ControlDown()) text += "Ctrl+";
  if (e.AltDown()) text += "Alt+";
  if (e.ShiftDown()) text += "Shift+";
  return text + key;
}

// The page pictures, one on each printer's page, each scaled to fit.
class CPagePrintout : public wxPrintout {
 public:
  CPagePrintout(const wxString& title, std::vector<wxImage> pictures)
      : wxPrintout(title), m_pictures(std::move(pictures)) {}
  bool OnPrintPage(int page) override {
    if (!HasPage(page) || !m_pictures[static_cast<size_t>(page - 1)].IsOk()) return false;
    const wxImage& picture = m_pictures[static_cast<size_t>(page - 1)];
    FitThisSizeToPageMargins(picture.GetSize(), wxPageSetupDialogData());
    GetDC()->DrawBitmap(wxBitmap(picture), 0, 0);
    return true;
  }
  bool HasPage(int page) override { return page >= 1 && static_cast<size_t>(page) <= m_pictures.size(); }
  void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
    *minPage = *from = 1;
    *maxPage = *to = static_cast<int>(m_pictures.size());
  }

 private:
  std::vector<wxImage> m_pictures;
};

// The print dialog as the view set the job up: its pages, the page shown
// first, and what the dialog offers.
wxPrintDialogData PrintDialogDataOf(const CPageView::PrintSetup& setup) {
  wxPrintDialogData data;
  data.SetMinPage(setup.minPage);
  data.SetMaxPage(setup.maxPage);
  const int first = setup.currentPage > 0 ? setup.currentPage : setup.minPage;
  data.SetFromPage(first);
  data.SetToPage(setup.currentPage > 0 ? setup.currentPage : setup.maxPage);
  data.EnableSelection(!setup.noSelection);
  data.EnablePageNumbers(!setup.noPageNumbers);
  return data;
}

}  // namespace

// ---- Click-assign choosers ---------------------------------------------------------------------------

namespace {

// The help of the choosers, through the frame's shell.
std::function<void(int)> ClickAssignHelp(wxWindow* parent) {
  auto* frame = parent ? dynamic_cast<CMainFrame*>(wxGetTopLevelParent(parent)) : nullptr;
  return [frame](int topic) {
    if (frame) frame->GetShell().OpenHelpTopic(topic, FALSE, FALSE);
  };
}

}  // namespace

BOOL CWxClickAssignChooser::ChooseJoin(CPrjDoc& document, int mode, JoinChoice& choice) {
  int join = 0, alwaysUse = 0, startChoice = 0;
  if (!RunClickAssignJoinDialog(m_parent, document, mode, join, alwaysUse, startChoice, ClickAssignHelp(m_parent)))
    return FALSE;
  choice.start = join;
  choice.sameJoin = alwaysUse ? TRUE : FALSE;
  choice.startChoice = startChoice;
  return TRUE;
}

// The program's colour picker at the pointer, offering the kinds the tool
// allows, on the tool's colour and kind.
BOOL CWxClickAssignChooser::ChooseColor(int, WORD allowed, COLORREF& color, WORD& flags) {
  qv::pickers::ColourChoice initial;
  initial.colour = color;
  initial.kind = flags;
  const std::optional<qv::pickers::ColourChoice> chosen =
      ChooseColour(m_parent ? wxGetTopLevelParent(m_parent) : nullptr, initial, allowed, wxGetMousePosition());
  if (!chosen) return FALSE;
  color = chosen->colour;
  flags = chosen->kind;
  return TRUE;
}

BOOL CWxClickAssignChooser::ChooseShape(int& shape, int& corner) {
  return RunClickAssignShapeDialog(m_parent, shape, corner, ClickAssignHelp(m_parent)) ? TRUE : FALSE;
}

BOOL CWxClickAssignChooser::ChooseObjectStyle(int& style) {
  return RunClickAssignObjStyleDialog(m_parent, style, ClickAssignHelp(m_parent)) ? TRUE : FALSE;
}

BOOL CWxClickAssignChooser::ChooseStateStyle(int& style, int& width, int& extra, int& a, int& b) {
  ClickAssignStateStyle chosen;
  if (!RunClickAssignStateStyleDialog(m_parent, chosen, ClickAssignHelp(m_parent))) return FALSE;
  // The tool keeps the control style, the state style (as the state's
  // style width), the aliasing, the contrast and the depth.
  style = chosen.controlStyle;
  width = chosen.stateStyle;
  extra = chosen.aliased;
  a = chosen.contrast;
  b = chosen.depth;
  return TRUE;
}

BOOL CWxClickAssignChooser::ChooseFrameThickness(int& thickness) {
  return RunAssignFrameThicknessDialog(m_parent, thickness, ClickAssignHelp(m_parent)) ? TRUE : FALSE;
}

BOOL CWxClickAssignChooser::ChooseFrameStyle(int& style, int& contrast) {
  return RunClickAssignFrameStyleDialog(m_parent, style, contrast, ClickAssignHelp(m_parent)) ? TRUE : FALSE;
}

BOOL CWxClickAssignChooser::ChoosePageFlip(CPrjDoc& document, CString& page) {
  return RunAssignPageFlipDialog(m_parent, document, page, ClickAssignHelp(m_parent)) ? TRUE : FALSE;
}

BOOL CWxClickAssignChooser::ChooseFont(LOGFONTA& font) {
  // The program's font picker, or the panel's own fonts and the project's
  // when the panel renders only those.
  auto* window = dynamic_cast<CPageViewWindow*>(m_parent);
  const CPrjDoc* document = window && window->View() ? window->View()->GetDocument() : nullptr;
  const std::optional<LOGFONTA> chosen = ChoosePanelFont(m_parent, font, document);
  if (!chosen) return FALSE;
  font = *chosen;
  return TRUE;
}

BOOL CWxClickAssignChooser::ChooseTextStyle(int& style, int& extra, int& a, int& b) {
  ClickAssignTextStyle chosen;
  if (!RunClickAssignTextStyleDialog(m_parent, chosen, ClickAssignHelp(m_parent))) return FALSE;
  // The tool keeps the effect, the contrast, the fringe colour and the
  // fringe.
  style = chosen.effect;
  extra = chosen.contrast;
  a = static_cast<int>(chosen.fringeColour);
  b = chosen.fringed;
  return TRUE;
}

BOOL CWxClickAssignChooser::ChooseGraphic(CPrjDoc&, CDrawObj& templateButton, BOOL& inactive, BOOL& active,
                                          BOOL& hiInactive, BOOL& hiActive) {
  ObjectDialogCalls calls;
  calls.help = ClickAssignHelp(m_parent);
  if (auto* frame = m_parent ? dynamic_cast<CMainFrame*>(wxGetTopLevelParent(m_parent)) : nullptr)
    calls.shell = &frame->GetShell();
  return RunAssignGraphicDialog(m_parent, templateButton, inactive, active, hiInactive, hiActive, std::move(calls))
             ? TRUE
             : FALSE;
}

BOOL CWxClickAssignChooser::ChooseTemplateData(CString& data) {
  return RunClickAssignTemplateDataDialog(m_parent, data, ClickAssignHelp(m_parent)) ? TRUE : FALSE;
}

BOOL CWxClickAssignChooser::EditText(CDrawObj& object) {
  // The editor over the object; leaving it records the step itself.
  auto* window = dynamic_cast<CPageViewWindow*>(m_parent);
  if (!window || !window->View()) return FALSE;
  if (!m_textEditor) m_textEditor = new CCATextWindow(window);
  m_textEditor->BeginEdit(*window->View(), object);
  return FALSE;
}

BOOL CWxClickAssignChooser::EditJoin(CDrawObj& object, int& join) {
  // The in-place join editor where the object was clicked: the pointer
  // in the middle of it.
  qv::objdialogs::CJoinEditOnObj editor(dynamic_cast<CPrjDoc*>(object.GetDocument()), &object, false);
  editor.SetJoinKind(object.HasDigitalJoin() ? qv::objdialogs::CJoinEditOnObj::kDigital
                                             : qv::objdialogs::CJoinEditOnObj::kAnalog);
  editor.SetJoin(join);
  const wxPoint pointer = wxGetMousePosition();
  editor.SetAnchor(pointer.x + qv::objdialogs::CJoinEditOnObj::kAnchorWidth / 2,
                   pointer.y + qv::objdialogs::CJoinEditOnObj::kAnchorHeight / 2);
  if (!RunJoinEditOnObj(m_parent, editor) || editor.GetJoin() == join || editor.GetJoin() < 0) return FALSE;
  join = editor.GetJoin();
  return TRUE;
}

// ---- The window ---------------------------------------------------------------------------------------

namespace {

// A page view takes the controls the control browser drags onto a rich
// page, and passes files dropped from the desktop on to the main window,
// which opens them as it does files dropped anywhere on it (the page views
// cover most of it). Without the files here the drop would end on the
// page view, refused, and never reach the window.
class CControlDrop : public wxTextDropTarget {
 public:
  explicit CControlDrop(CPageViewWindow& window)
      : m_window(window), m_text(new wxTextDataObject), m_files(new wxFileDataObject) {
    auto* both = new wxDataObjectComposite;
    both->Add(m_text, true);
    both->Add(m_files);
    SetDataObject(both);
  }
  wxDragResult OnDragOver(wxCoord, wxCoord, wxDragResult) override {
    if (GetMatchingPair() == wxDataFormat(wxDF_FILENAME)) {
      CMainFrame* frame = Frame();
      // Always a copy: the files stay where they are, whatever the user
      // asked of the source.
      return frame && frame->TakesDroppedFiles() ? wxDragCopy : wxDragNone;
    }
    return m_window.TakesControls() ? wxDragCopy : wxDragNone;
  }
  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override {
    if (!GetData()) return wxDragNone;
    auto* both = static_cast<wxDataObjectComposite*>(GetDataObject());
    if (both->GetReceivedFormat() == wxDataFormat(wxDF_FILENAME)) {
      CMainFrame* frame = Frame();
      if (!frame || !frame->TakesDroppedFiles()) return wxDragNone;
      std::vector<CString> paths;
      for (const wxString& name : m_files->GetFilenames()) paths.push_back(A(name));
      frame->OpenDroppedFiles(paths);
      return wxDragCopy;
    }
    return OnDropText(x, y, m_text->GetText()) ? def : wxDragNone;
  }
  bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override {
    return m_window.DropControls(text, wxPoint(x, y)) > 0;
  }

 private:
  CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(wxGetTopLevelParent(&m_window)); }
  CPageViewWindow& m_window;
  wxTextDataObject* m_text;   // owned by the composite
  wxFileDataObject* m_files;  // owned by the composite
};

}  // namespace

bool CPageViewWindow::TakesControls() const { return m_view && m_view->GetRichPage(); }

int CPageViewWindow::DropControls(const wxString& text, wxPoint client) {
  auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this));
  CRichPageSession* rich = m_view ? m_view->GetRichPage() : nullptr;
  if (!frame || !rich) return 0;
  // Nothing more is placed once the program's memory limit is reached.
  if (frame->GetShell().WarnIfMemoryLimitReached()) return 0;
  CFlashCtrlMgr& library = frame->GetShell().GetFlashCtrlMgr();
  CPoint page(client.x, client.y);
  m_view->ClientToDoc(page);
  int added = 0;
  for (const auto& [name, category] : CControlBrowserBar::DraggedControls(text)) {
    // The tree's drag names the category too: a user's control may share
    // its name with a shipped one.
    const CFlashCtrlProp* control = library.FindControl(name, category);
    if (!control) continue;
    FlashLibraryEntry entry;
    entry.movieName = control->m_strMovieName;
    entry.moviePath = control->m_strMoviePath;
    entry.descriptionFile = control->m_strDescFile;
    entry.controlName = control->m_strControlName;
    entry.dspLabel = control->m_strDspLabel;
    entry.isDsp = control->m_bIsDsp;
    entry.isDataSourceControl = control->m_bIsDataSourceControl;
    added += rich->DropControl(entry, page);
  }
  if (added) {
    Refresh(false);
    StatusChanged();
  }
  return added;
}

CPageViewWindow::CPageViewWindow(wxWindow* parent, CPrjDoc* document, CPrjItem* page)
    : wxScrolled<wxWindow>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxWANTS_CHARS),
      m_view(CreatePageView(document, page, static_cast<IPageViewHost*>(this))) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Scroll positions are pixels, as the view's are; an arrow of a scroll
  // bar moves by kLineStep.
  SetScrollRate(1, 1);
  const CSize size = m_view->GetScrollSize();
  SetVirtualSize(size.cx, size.cy);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
  // With the focus the configuration tool learns what this page shows
  // selected, once the focus change is over.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    CallAfter([this] {
      if (m_view) m_view->SyncConfigTool();
    });
  });
  SetDropTarget(new CControlDrop(*this));
  m_arrowTimer.SetOwner(this);
  Bind(
      wxEVT_TIMER,
      [this](wxTimerEvent&) {
        if (!m_view || !m_view->StepNavigationArrows()) m_arrowTimer.Stop();
      },
      m_arrowTimer.GetId());
  // A rich page that has not loaded is watched once a second until the
  // watchdog has said so.
  m_loadWatchdog.SetOwner(this);
  Bind(
      wxEVT_TIMER,
      [this](wxTimerEvent&) {
        CRichPageSession* rich = m_view ? m_view->GetRichPage() : nullptr;
        if (rich) rich->Tick();
        if (!rich || !rich->Watching()) m_loadWatchdog.Stop();
      },
      m_loadWatchdog.GetId());
  if (m_view->GetRichPage() && m_view->GetRichPage()->Watching()) m_loadWatchdog.Start(1000);
  // A rich page's container shows its debug screen when the settings say so.
  if (CRichPageSession* rich = m_view->GetRichPage(); rich && CFlashDlg::ShowsDebugScreen())
    m_debugScreen = MakeFlashDebugScreen(this, rich->Dialog(), [this] { Refresh(false); });
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, [this](wxScrollWinEvent& e) {
    e.Skip();
    CallAfter([this] { SyncScroll(); });
  });
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, [this](wxScrollWinEvent& e) {
    e.Skip();
    CallAfter([this] { SyncScroll(); });
  });
  auto line = [this](wxScrollWinEvent& e, int step) {
    if (!m_view) return;
    SyncScroll();
    if (e.GetOrientation() == wxHORIZONTAL)
      m_view->ScrollBy(step, 0);
    else
      m_view->ScrollBy(0, step);
  };
  Bind(wxEVT_SCROLLWIN_LINEUP, [line](wxScrollWinEvent& e) { line(e, -kLineStep); });
  Bind(wxEVT_SCROLLWIN_LINEDOWN, [line](wxScrollWinEvent& e) { line(e, kLineStep); });
  // The wheel scrolls; with Ctrl it zooms about the pointer.
  Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
    if (!m_view) return;
    SyncScroll();
    m_view->OnMouseWheel(Flags(e), e.GetWheelRotation() * CPageView::kWheelDelta / std::max(1, e.GetWheelDelta()),
                         CPoint(e.GetX(), e.GetY()), e.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL);
  });
  Bind(wxEVT_SCROLLWIN_PAGEUP, [this](wxScrollWinEvent& e) {
    e.Skip();
    CallAfter([this] { SyncScroll(); });
  });
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, [this](wxScrollWinEvent& e) {
    e.Skip();
    CallAfter([this] { SyncScroll(); });
  });
  auto activateProject = [this] {
    // A canvas clicked is of the project worked on.
    if (auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this)); frame && frame->ActivePageView() == this)
      frame->ActivateProjectOnTop();
  };
  Bind(wxEVT_LEFT_DOWN, [this, activateProject](wxMouseEvent& e) {
    SetFocus();
    activateProject();
    // The wizard's create dialog waits for clicked joins.
    if (CWizardLink* link = Wizard(); link && m_view && m_view->GetDocument())
      m_view->GetDocument()->SetLogicPickState(link->GetCreateRequest() ? 1 : 0);
    if (m_view) m_view->OnLButtonDown(Flags(e), CPoint(e.GetX(), e.GetY()));
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    if (m_view) m_view->OnLButtonUp(Flags(e), CPoint(e.GetX(), e.GetY()));
  });
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
    if (m_view) m_view->OnLButtonDblClk(Flags(e), CPoint(e.GetX(), e.GetY()));
  });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    if (m_view) m_view->OnMouseMove(Flags(e), CPoint(e.GetX(), e.GetY()));
  });
  Bind(wxEVT_RIGHT_DOWN, [this, activateProject](wxMouseEvent& e) {
    SetFocus();
    activateProject();
    if (m_view) m_view->OnRButtonDown(Flags(e), CPoint(e.GetX(), e.GetY()));
  });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    if (m_view) m_view->OnLButtonUp(0, m_view->GetContextPoint());
  });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    const UINT key = VirtualKey(e.GetKeyCode());
    if (m_view && key != 0 && m_view->OnKeyDown(key, e.ControlDown(), e.ShiftDown(), e.AltDown())) return;
    // A key the canvas does not take is the program's: a command's
    // accelerator runs the command (Ctrl+S, Ctrl+O, F12 with the canvas
    // focused).
    if (auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this)))
      if (const UINT id = frame->Actions().FindByAccelerator(AcceleratorText(e))) {
        frame->RunCommand(static_cast<int>(id));
        return;
      }
    e.Skip();
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    Refresh(false);
    e.Skip();
  });
  if (page) page->SetPageWindow(static_cast<CPageWindow*>(this));
}

void CPageViewWindow::CloseDebugScreen() {
  if (!m_debugScreen) return;
  m_debugScreen->Hide();
  m_debugScreen->Destroy();
  m_debugScreen = nullptr;
}

CPageViewWindow::~CPageViewWindow() { Retire(); }

void CPageViewWindow::Retire() {
  CloseDebugScreen();
  m_arrowTimer.Stop();
  m_loadWatchdog.Stop();
  if (HasCapture()) wxWindow::ReleaseMouse();
  // A view that has not let go of its page (its project is still open)
  // takes itself off it.
  if (CPrjItem* page = Page(); page && page->GetPageWindow() == static_cast<CPageWindow*>(this))
    page->SetPageWindow(nullptr);
  m_view.reset();
}

void CPageViewWindow::Forget() {
  CloseDebugScreen();
  // The page may be gone already (its project closed): it is not touched.
  if (m_view) m_view->DetachPage();
  m_view.reset();
}

UINT CPageViewWindow::Flags(const wxMouseEvent& event) {
  UINT flags = 0;
  if (event.LeftIsDown()) flags |= kMkLButton;
  if (event.RightIsDown()) flags |= kMkRButton;
  if (event.ShiftDown()) flags |= kMkShift;
  if (event.ControlDown()) flags |= kMkControl;
  return flags;
}

void CPageViewWindow::SyncScroll() {
  if (!m_view) return;
  int x = 0, y = 0, rx = 0, ry = 0;
  GetViewStart(&x, &y);
  GetScrollPixelsPerUnit(&rx, &ry);
  m_view->SetScrollPosition(CPoint(x * rx, y * ry));
  Refresh(false);
}

void CPageViewWindow::TakeWindowScroll() {
  int x = 0, y = 0, rx = 0, ry = 0;
  GetViewStart(&x, &y);
  GetScrollPixelsPerUnit(&rx, &ry);
  if (m_view->GetScrollPosition() != CPoint(x * rx, y * ry)) m_view->SetScrollPosition(CPoint(x * rx, y * ry));
}

void CPageViewWindow::ScrollChanged() {
  if (!m_view) return;
  const CSize size = m_view->GetScrollSize();
  SetVirtualSize(size.cx, size.cy);
  const CPoint position = m_view->GetScrollPosition();
  Scroll(position.x, position.y);
  // The window may keep a position of its own (a scroll bar that came or
  // went changes the client area): the view takes it.
  SyncScroll();
  if (auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this)); frame && frame->ActivePageView() == this)
    frame->UpdateZoomControls();
}

void CPageViewWindow::OnPaint() {
  wxPaintDC paint(this);
  const wxSize client = wxWindow::GetClientSize();
  if (client.x <= 0 || client.y <= 0) return;
  if (!m_view) return;
  // The scroll position may have changed without an event we saw.
  TakeWindowScroll();
  m_view->TakeDirtyRects();
  // The invalid area in client pixels.
  wxRect box = GetUpdateRegion().GetBox();
  if (box.IsEmpty()) box = wxRect(0, 0, client.x, client.y);
  box.Intersect(wxRect(0, 0, client.x, client.y));
  if (box.IsEmpty()) return;
  const wxImage image = DrawToImage(box.width, box.height, [&](HDC dc) {
    CDC surface(dc);
    m_view->Paint(surface, CRect(box.x, box.y, box.x + box.width, box.y + box.height), CPoint(box.x, box.y));
    surface.Detach();
  });
  paint.DrawBitmap(wxBitmap(image), box.x, box.y);
  PlayNavigationArrows();
}

void CPageViewWindow::PlayNavigationArrows() {
  if (!m_arrowTimer.IsRunning() && m_view && m_view->HasNavigationArrows())
    m_arrowTimer.Start(CPageView::kNavigationFrameMs);
}

void CPageViewWindow::InvalidateClient(const CRect& rect) {
  RefreshRect(wxRect(rect.left, rect.top, rect.Width(), rect.Height()), false);
}

void CPageViewWindow::SetViewCursor(int cursor) {
  switch (cursor) {
    case CDrawTool::kPickCursor: SetCursor(wxCursor(wxCURSOR_BULLSEYE)); break;
    case CDrawTool::kColorPickCursor: SetCursor(wxCursor(wxCURSOR_PAINT_BRUSH)); break;
    case CDrawTool::kCrossCursor:
    case 403: SetCursor(wxCursor(wxCURSOR_CROSS)); break;
    case CDrawTool::kCurrentCursor: break;
    case CDrawTool::kClickAssignCursor: SetCursor(wxCursor(wxCURSOR_HAND)); break;
    case 32642: SetCursor(wxCursor(wxCURSOR_SIZENWSE)); break;
    case 32643: SetCursor(wxCursor(wxCURSOR_SIZENESW)); break;
    case 32644: SetCursor(wxCursor(wxCURSOR_SIZEWE)); break;
    case 32645: SetCursor(wxCursor(wxCURSOR_SIZENS)); break;
    default: SetCursor(wxNullCursor); break;
  }
}

BOOL CPageViewWindow::IsGridApplyMode() const {
  auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(const_cast<CPageViewWindow*>(this)));
  return frame && frame->GetPropertyGridManager().IsApplyMode() ? TRUE : FALSE;
}

void CPageViewWindow::CaptureMouse() {
  if (!HasCapture()) wxWindow::CaptureMouse();
}

void CPageViewWindow::ReleaseMouse() {
  if (HasCapture()) wxWindow::ReleaseMouse();
}

void CPageViewWindow::SetPointerPos(const CPoint& client) { WarpPointer(client.x, client.y); }

BOOL CPageViewWindow::GetPointerClientPos(CPoint& client) const {
  const wxPoint pointer = ScreenToClient(wxGetMousePosition());
  client = CPoint(pointer.x, pointer.y);
  return TRUE;
}

CSize CPageViewWindow::GetClientArea() const {
  const wxSize size = wxWindow::GetClientSize();
  return CSize(size.x, size.y);
}

int CPageViewWindow::TrackContextMenu(const std::vector<std::pair<int, CString>>& entries, const CPoint& client) {
  wxMenu menu;
  std::map<wxString, wxMenu*> submenus;
  for (const auto& [number, text] : entries) {
    wxString label = U(text);
    // "//" is a slash of the entry's own text: no submenu.
    const bool literal = label.Contains("//");
    if (literal) label.Replace("//", "/");
    const int slash = literal ? wxNOT_FOUND : label.Find('/');
    wxMenu* target = &menu;
    wxString item = label;
    if (slash != wxNOT_FOUND && number != 0) {
      const wxString name = label.Left(static_cast<size_t>(slash));
      item = label.Mid(static_cast<size_t>(slash) + 1);
      if (!submenus.count(name)) {
        submenus[name] = new wxMenu;
        menu.AppendSubMenu(submenus[name], name);
      }
      target = submenus[name];
    }
    // An entry with its check mark.
    const bool checked = number > 0 && (number & kCheckedEntry) != 0;
    const int id = number & ~kCheckedEntry;
    if (number == 0)
      target->AppendSeparator();
    else if (checked)
      target->AppendCheckItem(id, item)->Check(true);
    else
      target->Append(id, item);
  }
  const int chosen = GetPopupMenuSelectionFromUser(menu, wxPoint(client.x, client.y));
  return chosen == wxID_NONE ? 0 : chosen;
}

void CPageViewWindow::StatusChanged() {
  auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this));
  if (!frame || !frame->GetStatusBar() || !m_view) return;
  frame->SetStatusText(CursorText(), 1);
  frame->SetStatusText(SelectionText(), 2);
  frame->SetStatusText(JoinText(), 3);
  if (!m_view->GetRgbText().IsEmpty()) frame->SetStatusText(U(m_view->GetRgbText()), 0);
}

CWizardLink* CPageViewWindow::Wizard() const {
  auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(const_cast<CPageViewWindow*>(this)));
  return frame ? &frame->WizardLink() : nullptr;
}

void CPageViewWindow::SelectionChanged() {
  if (m_debugScreen) RefreshFlashDebugScreen(m_debugScreen);
  if (!m_view || !m_view->GetDocument()) return;
  const auto& services = m_view->GetDocument()->GetContext().windows;
  if (!services.showObjectProperties) return;
  const std::vector<CDrawObj*> selected = m_view->GetSelectedObjects();
  services.showObjectProperties(selected.size() == 1 ? selected.front() : nullptr);
}

void CPageViewWindow::ShowPageProperties() {
  if (auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this)); frame && m_view)
    frame->ShowPagePropertiesOf(*m_view);
}

void CPageViewWindow::CanvasPressed(CDrawObj* object) {
  if (CWizardLink* link = Wizard()) link->SelectionChanged(object);
}

BOOL CPageViewWindow::PostWizardJoin(CDrawObj* object) {
  CWizardLink* link = Wizard();
  return link && link->PickJoin(object);
}

CString CPageViewWindow::ChooseSaveFile(const CString& filter, const CString& folder, const CString& ext,
                                        const CString& name) {
  wxString wildcard = U(filter);
  while (wildcard.EndsWith("|")) wildcard.RemoveLast();
  wxString start = U(folder);
  if (!wxDirExists(start)) start = wxGetHomeDir();
  wxFileDialog dialog(this, "Print to File", start, U(name), wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return CString();
  wxString path = dialog.GetPath();
  if (wxFileName(path).GetExt().IsEmpty()) path += "." + U(ext);
  return A(path);
}

wxImage CPageViewWindow::PagePicture() const {
  qv::image::Image picture;
  if (!m_view || !m_view->RenderPagePicture(picture)) return wxImage();
  wxImage image(picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const qv::image::Rgba p = picture.Pixel(x, y);
      image.SetRGB(x, y, p.r, p.g, p.b);
    }
  return image;
}

BOOL CPageViewWindow::PreviewPage(const CString& jobName) {
  if (!m_view) return FALSE;
  CPageView::PrintSetup setup;
  setup.preview = TRUE;
  if (!m_view->OnPreparePrinting(setup)) return FALSE;
  m_view->OnBeginPrinting();
  const wxImage image = PagePicture();
  if (!image.IsOk()) return FALSE;
  // The print dialog reached from the preview prints the one page.
  wxPrintDialogData data = PrintDialogDataOf(setup);
  // The preview keeps its printouts; the frame owns the preview and keeps
  // the other windows disabled while it is open.
  auto* preview =
      new wxPrintPreview(new CPagePrintout(U(jobName), {image}), new CPagePrintout(U(jobName), {image}), &data);
  if (!preview->IsOk()) {
    delete preview;
    return FALSE;
  }
  preview->SetCurrentPage(setup.currentPage > 0 ? setup.currentPage : 1);
  wxWindow* main = wxGetTopLevelParent(this);
  auto* frame = new wxPreviewFrame(preview, main, "Print Preview - " + U(jobName));
  // The main window cannot be closed while its page's preview is open;
  // the preview's end gives it back its close and tells the view.
  auto* top = dynamic_cast<wxTopLevelWindow*>(main);
  if (top) top->EnableCloseButton(false);
  wxWeakRef<CPageViewWindow> self(this);
  wxWeakRef<wxTopLevelWindow> owner(top);
  frame->Bind(wxEVT_CLOSE_WINDOW, [self, owner](wxCloseEvent& e) {
    e.Skip();
    if (owner) owner->EnableCloseButton(true);
    if (self && self->m_view) self->m_view->OnEndPrintPreview();
  });
  frame->Initialize();
  // The preview takes the main window's place and size, as a preview in
  // the main window would: not wherever the window manager finds room. The
  // manager may place it as it maps it: it is put back once it is first
  // active.
  if (main) {
    const wxRect place = main->GetScreenRect();
    frame->SetSize(place);
    // A few corrections at most, while the manager places it.
    auto corrections = std::make_shared<int>(0);
    frame->Bind(wxEVT_MOVE, [frame, place, corrections](wxMoveEvent& e) {
      e.Skip();
      if (*corrections >= 3) return;
      frame->CallAfter([frame, place, corrections] {
        if (*corrections >= 3 || frame->GetPosition() == place.GetPosition()) return;
        ++*corrections;
        frame->Move(place.GetPosition());
      });
    });
  }
  frame->Show();
  return TRUE;
}

BOOL CPageViewWindow::PrintPage(const CString& jobName) {
  if (!m_view) return FALSE;
  CPageView::PrintSetup setup;
  if (!m_view->OnPreparePrinting(setup)) return FALSE;
  m_view->OnBeginPrinting();
  const wxImage image = PagePicture();
  if (!image.IsOk()) return FALSE;
  wxPrintDialogData data = PrintDialogDataOf(setup);
  wxPrinter printer(&data);
  const std::unique_ptr<wxPrintout> printout = MakePagePrintout(jobName, {image});
  return printer.Print(this, printout.get(), true) ? TRUE : FALSE;
}

std::unique_ptr<wxPrintout> MakePagePrintout(const CString& jobName, std::vector<wxImage> pictures) {
  return std::make_unique<CPagePrintout>(U(jobName), std::move(pictures));
}

BOOL PrintPagePictures(wxWindow* parent, const CString& jobName, std::vector<wxImage> pictures) {
  if (pictures.empty()) return FALSE;
  wxPrinter printer;
  const std::unique_ptr<wxPrintout> printout = MakePagePrintout(jobName, std::move(pictures));
  return printer.Print(parent, printout.get(), true) ? TRUE : FALSE;
}

BOOL CPageViewWindow::ChooseVisibleSubpages(std::vector<SubpageListRow>& rows) {
  return RunSubpageListDialog(this, rows) ? TRUE : FALSE;
}

CToolChoice* CPageViewWindow::GetToolChoice() {
  // The tool chosen in the frame the page is a tab of.
  auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this));
  return frame ? &frame->GetToolChoice() : nullptr;
}

BOOL CPageViewWindow::ChooseGridSize(int& width, int& height) {
  CPageGridSizeModel model;
  model.SetGridSize(width, height);
  if (!RunPageGridSizeDialog(this, model)) return FALSE;
  width = model.GetWidth();
  height = model.GetHeight();
  return TRUE;
}

BOOL CPageViewWindow::ChooseSubpageReference(CPrjDoc& document, SubpageReferenceChoice& choice) {
  // The tool's presets (no join, additive) stay: the sheet chooses the
  // subpage only.
  auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this));
  CString chosen;
  if (!RunSubpageReferenceSheet(this, document, Page(), chosen, [frame](int topic) {
        if (frame) frame->GetShell().OpenHelpTopic(topic, FALSE, FALSE);
      }))
    return FALSE;
  choice.subpage = chosen;
  return chosen.IsEmpty() ? FALSE : TRUE;
}

namespace {

// The progress of unpacking a scripted control's package, with Cancel.
class CUnpackProgress : public CPivraPkgHost {
 public:
  explicit CUnpackProgress(wxWindow* parent) : m_parent(parent) {}
  void BeginProgress(int entries, const CString& text) override {
    m_value = 0;
    m_dialog = std::make_unique<wxProgressDialog>("Progress", U(text), std::max(entries, 1), m_parent,
                                                  wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
  }
  bool StepProgress() override {
    if (!m_dialog) return true;
    if (!m_dialog->Update(++m_value)) {
      if (AppMessageBox("Terminate control decompression?", MB_YESNO | MB_ICONQUESTION) == IDYES) return false;
      m_dialog->Resume();
    }
    return true;
  }
  void EndProgress() override { m_dialog.reset(); }
  bool ReportFailure(const CString& text) override {
    AppMessageBox(text, MB_OK | MB_ICONWARNING);
    return true;
  }

 private:
  wxWindow* m_parent;
  std::unique_ptr<wxProgressDialog> m_dialog;
  int m_value = 0;
};

}  // namespace

BOOL CPageViewWindow::ChooseScriptPackage(CPivraPkgInfo& package) {
  auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this));
  if (!frame) return FALSE;
  CPivraPkgMgr& packages = frame->GetShell().GetPivraPkgMgr();
  CPivraPkgInfo chosen;
  if (!RunPivraSelectionDialog(this, packages.GetPackages(), chosen)) return FALSE;
  packages.SelectPackage(&chosen);
  CString folder;
  CUnpackProgress progress(this);
  packages.SetHost(&progress);
  const int unpacked = packages.DecompressPackage(chosen, folder);
  packages.SetHost(nullptr);
  if (!unpacked) return FALSE;
  package = chosen;
  return TRUE;
}

BOOL CPageViewWindow::EditGroup(CPrjItem& page, CGroup& group) {
  return RunGroupEditor(this, page, group) ? TRUE : FALSE;
}

BOOL CPageViewWindow::OpenFeedbackDialog(CDrawObj* object) {
  auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this));
  CPrjDoc* document = m_view ? m_view->GetDocument() : nullptr;
  if (!frame || !document) return FALSE;
  return frame->WizardLink().OpenFeedbackDialog(*document, object, frame->GetMessageWindow()) != nullptr;
}

BOOL CPageViewWindow::IsLogicWizardOpen() const {
  const CWizardLink* wizard = Wizard();
  return wizard && wizard->HoldsInterlockRequest() ? TRUE : FALSE;
}

BOOL CPageViewWindow::IsFeedbackDialogOpen() const {
  auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(const_cast<CPageViewWindow*>(this)));
  return frame && frame->GetShell().GetFeedbackDialog() ? TRUE : FALSE;
}

BOOL CPageViewWindow::OpenPage(CPrjItem* page) {
  // The page's tab beside this window's tab (the tab's window may be held
  // by a cascaded page window inside the notebook).
  wxBookCtrlBase* book = nullptr;
  for (wxWindow* up = GetParent() ? GetParent()->GetParent() : nullptr; up && !book && !up->IsTopLevel();
       up = up->GetParent())
    book = dynamic_cast<wxBookCtrlBase*>(up);
  if (!book || !page) return FALSE;
  for (size_t i = 0; i < book->GetPageCount(); ++i)
    if (auto* tab = dynamic_cast<CPageTabWindow*>(book->GetPage(i)); tab && tab->Page() == page) {
      book->SetSelection(i);
      return TRUE;
    }
  return FALSE;
}

void CPageViewWindow::ShowToolTip(const CString& text) {
  if (text.IsEmpty())
    UnsetToolTip();
  else
    SetToolTip(U(text));
}

void CPageViewWindow::SetViewSize(CSize size, BOOL immediate) {
  if (!m_view) return;
  // The view's scroll size is the page's size at its zoom.
  m_view->SetPageScrollSizes(size.cx, size.cy, immediate);
  Refresh(false);
}

void CPageViewWindow::PostScrollSize() {
  wxWeakRef<CPageViewWindow> self(this);
  CallAfter([self] {
    if (!self || !self->m_view) return;
    self->m_view->OnPostedScrollSize();
    self->Refresh(false);
  });
}

wxString CPageViewWindow::CursorText() const { return m_view ? U(m_view->GetCursorPaneText()) : wxString(); }
wxString CPageViewWindow::SelectionText() const { return m_view ? U(m_view->GetSelectionPaneText()) : wxString(); }
wxString CPageViewWindow::JoinText() const { return m_view ? U(m_view->GetJoinPaneText()) : wxString(); }

bool CPageViewWindow::RunCommand(unsigned id) {
  if (!m_view) return false;
  const CPageView::CommandState state = m_view->UpdateCommand(id);
  if (!state.handled) return false;
  // The view works from where the scroll bars are; what its command
  // changes it tells this window itself (what to paint again, its new
  // extents, the status panes).
  TakeWindowScroll();
  m_view->OnCommand(id);
  return true;
}

bool CPageViewWindow::UpdateCommand(unsigned id, bool& enabled, bool& checked, wxString& text) {
  if (!m_view) return false;
  const CPageView::CommandState state = m_view->UpdateCommand(id);
  if (!state.handled) return false;
  enabled = state.enabled;
  checked = state.checked;
  text = U(state.text);
  return true;
}

// ---- The tab ------------------------------------------------------------------------------------------

CPageTabWindow::CPageTabWindow(wxWindow* parent, CPrjDoc* document, CPrjItem* page)
    : wxWindow(parent, wxID_ANY), m_document(document), m_page(page) {
  if (m_page) m_page->SetPageWindow(static_cast<CPageWindow*>(this));
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    if (m_view) m_view->SetSize(GetClientSize());
    e.Skip();
  });
  Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    if (e.IsShown()) EnsureView();
    e.Skip();
  });
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    if (m_view) m_view->SetFocus();
    e.Skip();
  });
  // A view that changes its page is made with the tab, as the page would
  // otherwise differ by whether its tab was ever shown.
  if (ViewChangesPage(document)) EnsureView();
}

CPageTabWindow::~CPageTabWindow() { Retire(); }

void CPageTabWindow::PlaceHeld(const wxRect& rect) {
  m_placing = true;
  SetSize(rect);
  m_placing = false;
}

bool CPageTabWindow::Show(bool show) {
  // A held window stays shown in its holder whichever tab the notebook
  // has on top.
  if (m_held && !show) return false;
  return wxWindow::Show(show);
}

void CPageTabWindow::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
  if (m_held && !m_placing) return;
  wxWindow::DoSetSize(x, y, width, height, sizeFlags);
}

void CPageTabWindow::Retire() {
  if (m_view) m_view->Retire();
  if (m_page && m_page->GetPageWindow() == static_cast<CPageWindow*>(this)) m_page->SetPageWindow(nullptr);
  m_page = nullptr;
  m_document = nullptr;
}

CPageViewWindow* CPageTabWindow::EnsureView() {
  if (m_view || !m_page) return m_view;
  // The view window becomes the page's window.
  m_view = new CPageViewWindow(this, m_document, m_page);
  m_view->SetSize(GetClientSize());
  return m_view;
}

void CPageTabWindow::DropView() {
  if (!m_view) return;
  CPageViewWindow* view = m_view;
  m_view = nullptr;
  view->Retire();
  if (m_page && !m_page->GetPageWindow()) m_page->SetPageWindow(static_cast<CPageWindow*>(this));
  // The window goes once the program is back in its loop (the drop may
  // come from inside one of its handlers).
  view->Hide();
  const wxWeakRef<wxWindow> dropped(view);
  CallAfter([dropped] {
    if (dropped) dropped->Destroy();
  });
}

void CPageTabWindow::Forget() {
  if (m_view) m_view->Forget();
  // The page may be gone already (its project closed): it is not touched.
  m_page = nullptr;
  m_document = nullptr;
}

}  // namespace qv::windows
