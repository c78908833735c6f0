// The page view's window: a thin wx shell over CPageView. It forwards mouse
// and key events, shows the context menu, and paints by asking the view to
// draw the invalid area into an off-screen surface that it blits.
#pragma once

#include <wx/scrolwin.h>

#include <memory>

#include "qvpageview/pageview.h"

class CPrjDoc;
class CPrjItem;

namespace qv::windows {

class CPageViewWindow : public wxScrolled<wxWindow>, private IPageViewHost {
 public:
  CPageViewWindow(wxWindow* parent, CPrjDoc* document, CPrjItem* page);
  ~CPageViewWindow() override;

  CPageView* View() const { return m_view.get(); }
  CPrjItem* Page() const { return m_page; }
  // The page's project is closing: the window lets go of the page.
  void Forget();
  // A command of the page view (ids as the program's); FALSE when the view
  // does not handle it.
  bool RunCommand(unsigned id);
  // Whether the view handles the command, and its state.
  bool UpdateCommand(unsigned id, bool& enabled, bool& checked, wxString& text);
  // The status texts for the frame: cursor, selection, zoom.
  wxString CursorText() const;
  wxString SelectionText() const;

 private:
  void OnPaint();
  void SyncScroll();
  wxPoint ClientPoint(const wxMouseEvent& event) const { return event.GetPosition(); }
  static UINT Flags(const wxMouseEvent& event);
  // IPageViewHost.
  void InvalidateClient(const CRect& rect) override;
  void SetViewCursor(int cursor) override;
  void CaptureMouse() override;
  void ReleaseMouse() override;
  void SetPointerPos(const CPoint& client) override;
  CSize GetClientArea() const override;
  int TrackContextMenu(const std::vector<std::pair<int, CString>>& entries, const CPoint& client) override;
  void StatusChanged() override;

  CPrjItem* m_page;
  std::unique_ptr<CPageView> m_view;
};

}  // namespace qv::windows
