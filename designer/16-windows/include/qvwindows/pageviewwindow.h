// The page view's window: a thin wx shell over CPageView. It forwards mouse
// and key events, shows the context menu, and paints by asking the view to
// draw the invalid area into an off-screen surface that it blits.
#pragma once

#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

#include "qvdocument/pagewindow.h"
#include "qvpageview/clickassign.h"
#include "qvpageview/pageview.h"

class CPrjDoc;
class CPrjItem;
class wxPrintout;

namespace qv::windows {

// A print job of page pictures, one on each printed page in their order,
// each scaled to the paper's margins.
std::unique_ptr<wxPrintout> MakePagePrintout(const CString& jobName, std::vector<wxImage> pictures);
// Prints the pictures as one job after the printing dialog (FALSE when it
// was cancelled, failed or there was nothing to print).
BOOL PrintPagePictures(wxWindow* parent, const CString& jobName, std::vector<wxImage> pictures);

class CCATextWindow;
class CWizardLink;

// The dialogs of the click-assign values (standard wx dialogs).
class CWxClickAssignChooser : public qv::views::IClickAssignChooser {
 public:
  explicit CWxClickAssignChooser(wxWindow* parent) : m_parent(parent) {}
  BOOL ChooseJoin(CPrjDoc& document, int mode, JoinChoice& choice) override;
  BOOL ChooseColor(int mode, WORD allowed, COLORREF& color, WORD& flags) override;
  BOOL ChooseShape(int& shape, int& corner) override;
  BOOL ChooseObjectStyle(int& style) override;
  BOOL ChooseStateStyle(int& style, int& width, int& extra, int& a, int& b) override;
  BOOL ChooseFrameThickness(int& thickness) override;
  BOOL ChooseFrameStyle(int& style, int& contrast) override;
  BOOL ChoosePageFlip(CPrjDoc& document, CString& page) override;
  BOOL ChooseFont(LOGFONTA& font) override;
  BOOL ChooseTextStyle(int& style, int& extra, int& a, int& b) override;
  BOOL ChooseGraphic(CPrjDoc& document, CDrawObj& templateButton, BOOL& inactive, BOOL& active, BOOL& hiInactive,
                     BOOL& hiActive) override;
  BOOL ChooseTemplateData(CString& data) override;
  BOOL EditText(CDrawObj& object) override;
  BOOL EditJoin(CDrawObj& object, int& join) override;
  // The text editor over the view (a child window of it), made at the
  // first text click.
  CCATextWindow* TextEditor() const { return m_textEditor; }

 private:
  wxWindow* m_parent;
  CCATextWindow* m_textEditor = nullptr;
};

// The window is also the page's window (CPageWindow): the page's size
// operations reach it. Its page sits in a tab of the main frame, so it has
// no frame window of its own to fit.
class CPageViewWindow : public wxScrolled<wxWindow>, private IPageViewHost, private CPageWindow {
 public:
  CPageViewWindow(wxWindow* parent, CPrjDoc* document, CPrjItem* page);
  ~CPageViewWindow() override;

  CPageView* View() const { return m_view.get(); }
  const CWxClickAssignChooser& Chooser() const { return m_chooser; }
  // The page the view shows (null once the view has let go of it, as when
  // its project closed).
  CPrjItem* Page() const { return m_view ? m_view->GetPageItem() : nullptr; }
  // The page at 100 % (an empty picture when it cannot be drawn).
  wxImage PagePicture() const;
  // The page's project is closing: the window lets go of the page.
  void Forget();
  // The page's editor is closing while the page stays: the window takes
  // itself off the page and lets its view go now, ahead of the window
  // itself (which may still be in one of its own handlers).
  void Retire();
  // A command of the page view (ids as the program's); FALSE when the view
  // does not handle it.
  bool RunCommand(unsigned id);
  // Whether the view handles the command, and its state.
  bool UpdateCommand(unsigned id, bool& enabled, bool& checked, wxString& text);
  // Puts the view's cursor, selection and join texts into the frame's
  // status bar (a tab chosen shows its own).
  void ShowStatus() { StatusChanged(); }
  // The status texts for the frame: cursor, selection, zoom.
  wxString CursorText() const;
  wxString SelectionText() const;
  wxString JoinText() const;
  // The status bar's panes show the view's texts.
  void StatusChanged() override;
  // Controls of the control library dragged onto a rich page (the text of
  // the browser's drag, one control a line) land at the client point: each
  // is added to the page there. How many were added.
  int DropControls(const wxString& text, wxPoint client);
  bool TakesControls() const;

 private:
  void OnPaint();
  void SyncScroll();
  // The view takes the window's scroll position where it differs (it
  // paints again then).
  void TakeWindowScroll();
  // A navigation arrow on the page starts the arrows' clip.
  void PlayNavigationArrows();
  wxPoint ClientPoint(const wxMouseEvent& event) const { return event.GetPosition(); }
  static UINT Flags(const wxMouseEvent& event);
  // IPageViewHost.
  void InvalidateClient(const CRect& rect) override;
  void SetViewCursor(int cursor) override;
  void CaptureMouse() override;
  void ReleaseMouse() override;
  void SetPointerPos(const CPoint& client) override;
  CSize GetClientArea() const override;
  BOOL GetPointerClientPos(CPoint& client) const override;
  int TrackContextMenu(const std::vector<std::pair<int, CString>>& entries, const CPoint& client) override;
  // The property bar follows the selection.
  void SelectionChanged() override;
  // The main frame's grid leaves what it showed for the page's rows.
  void ShowPageProperties() override;
  qv::views::IClickAssignChooser* GetClickAssignChooser() override { return &m_chooser; }
  void CanvasPressed(CDrawObj* object) override;
  BOOL PostWizardJoin(CDrawObj* object) override;
  CString ChooseSaveFile(const CString& filter, const CString& folder, const CString& ext,
                         const CString& name) override;
  BOOL PrintPage(const CString& jobName) override;
  BOOL PreviewPage(const CString& jobName) override;
  void ShowToolTip(const CString& text) override;
  void ScrollChanged() override;
  void PostScrollSize() override;
  static constexpr int kLineStep = 16;
  BOOL OpenPage(CPrjItem* page) override;
  BOOL OpenFeedbackDialog(CDrawObj* object) override;
  BOOL IsLogicWizardOpen() const override;
  BOOL IsFeedbackDialogOpen() const override;
  BOOL EditGroup(CPrjItem& page, CGroup& group) override;
  BOOL ChooseSubpageReference(CPrjDoc& document, SubpageReferenceChoice& choice) override;
  BOOL ChooseScriptPackage(CPivraPkgInfo& package) override;
  BOOL ChooseVisibleSubpages(std::vector<SubpageListRow>& rows) override;
  BOOL ChooseGridSize(int& width, int& height) override;
  CToolChoice* GetToolChoice() override;
  BOOL IsGridApplyMode() const override;
  // CPageWindow.
  void SetViewSize(CSize size, BOOL immediate) override;
  BOOL HasFrame() const override { return FALSE; }
  void SetFramePageSize(CSize, BOOL) override {}
  void ClearFrameFitted() override {}
  void FitFrameToPage() override {}
  // The logic wizard's link of the main frame (null outside it).
  CWizardLink* Wizard() const;

  std::unique_ptr<CPageView> m_view;
  CWxClickAssignChooser m_chooser{this};
  // Plays the navigation arrows' clip while the page shows arrows.
  wxTimer m_arrowTimer;
  wxTimer m_loadWatchdog;
  // The rich page's debug screen, when the settings ask for it.
  wxDialog* m_debugScreen = nullptr;
  void CloseDebugScreen();
};

// A tab of the page area. It stands for its page from the start and makes
// the page's view window the first time the tab is shown (or its view is
// asked for), so that opening a project builds only the view of the tab on
// top. Until then the tab is the page's window for the page's size
// operations, so that the page's objects still learn a new page size; the
// page's data live in the document, which saves, compiles and closes them
// whether a view was made or not.
class CPageTabWindow : public wxWindow, private CPageWindow {
 public:
  CPageTabWindow(wxWindow* parent, CPrjDoc* document, CPrjItem* page);
  ~CPageTabWindow() override;

  CPrjItem* Page() const { return m_page; }
  CPrjDoc* Document() const { return m_document; }
  // The page's view window, made now when the tab has none yet (null once
  // the tab has forgotten its page).
  CPageViewWindow* EnsureView();
  // The view window if it has been made.
  CPageViewWindow* ViewWindow() const { return m_view; }
  // The view lets go of the page (a rich page's container with it); the
  // tab stays and makes a view again when it is shown.
  void DropView();
  // The page's project is closing: the tab and its view let go of the page.
  void Forget();
  // The page's editor is closing while the page stays: the tab and its view
  // take themselves off the page now; the windows go later.
  void Retire();

  // While the pages are cascaded a page window of the page area holds the
  // tab's window: the notebook's own placing and hiding of its pages pass
  // it by, and only the holder places it (`PlaceHeld`).
  void SetHeld(bool held) { m_held = held; }
  bool IsHeld() const { return m_held; }
  void PlaceHeld(const wxRect& rect);
  bool Show(bool show = true) override;

 protected:
  void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

 private:
  // CPageWindow: with no view yet there is nothing to show.
  void SetViewSize(CSize, BOOL) override {}
  BOOL HasFrame() const override { return FALSE; }
  void SetFramePageSize(CSize, BOOL) override {}
  void ClearFrameFitted() override {}
  void FitFrameToPage() override {}

  CPrjDoc* m_document;
  CPrjItem* m_page;
  CPageViewWindow* m_view = nullptr;  // a child window
  bool m_held = false;
  bool m_placing = false;
};

}  // namespace qv::windows
