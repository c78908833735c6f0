// The "Kelvo Graphics Control Browser" bar: a button per category of the
// control library (the chosen one at the top, the others below the list),
// and between them the controls of the chosen category as thumbnails or a
// list. A button is raised under the mouse, held down by a press until
// the release (Escape lets go of it), and the buttons slide to their new
// places when another folder is chosen. A control is dragged out of the
// list as text naming it; the tree view selects several controls as the
// program's trees do and drags them all; the
// context menu adds it to or removes it from the favourites and switches
// the view.
#pragma once

#include <wx/timer.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "qvwinmodels/controlbrowser.h"
#include "qvwindows/treectrlbase.h"
#include "qvwinmodels/widgets.h"

class wxListCtrl;
class wxMenu;
class wxImageList;
class wxListEvent;
class CWinAppProfile;

namespace qv::windows {

class CControlBrowserBar : public wxWindow {
 public:
  // What the bar asks of the program around it; each may be left empty.
  struct Services {
    std::function<bool()> hasProject;                   // a project is open
    std::function<void(const CString&)> updateControl;  // rebuilds the placed controls of that movie
    std::function<void()> help;                         // the bar's help topic (F1)
  };
  // The view (section "KelvoGraphicsControlBar": "BarView" 1 the tree, 0
  // the folders and list; "TreeState" 1 expanded roots) comes from the
  // profile and goes back to it when the bar goes.
  CControlBrowserBar(wxWindow* parent, CFolderBarModel& folders, CFlashCtrlMgr& library, CWinAppProfile* profile);
  ~CControlBrowserBar() override;

  void SetServices(Services services) { m_services = std::move(services); }
  // "Update Control" for the controls selected in the shown view: each user
  // control among them is rebuilt on every page. The number handed on.
  int UpdateSelectedControls();
  // The control names a dragged text carries (see DragText).
  static std::vector<CString> DraggedNames(const wxString& text);
  // Each control's name with the category it was dragged from (empty: any).
  static std::vector<std::pair<CString, CString>> DraggedControls(const wxString& text);
  // A drag let go over the bar: over the list's "Favorites" folder button
  // or the tree's "Favorites" root the controls become favourites. The
  // number added; `test` only says whether the place takes them.
  int DropOnFavorites(wxPoint client, const wxString& text);
  bool TakesFavoritesAt(wxPoint client) const;
  // Fills the folders from the library again and shows the chosen one.
  void ShowCurrentView();
  wxListCtrl* List() const { return m_list; }
  CTreeCtrlBase* Tree() const { return m_tree; }
  // The controls selected in the tree, in its order: what a drag out of
  // the tree carries.
  std::vector<CString> TreeSelectedNames() const;
  // Switches the view (the model's modes) and shows it.
  void SetViewMode(int mode);
  CFolderBarModel& Folders() { return m_folders; }
  CControlBrowserModel& Model() { return m_model; }
  // The text a control is dragged as.
  static wxString DragText(const CString& controlName);
  // The text of a control under a category of the tree (any control of the
  // name under "Favorites" or without one).
  static wxString DragText(const CString& controlName, const CString& category);
  // The text of several, a line each.
  static wxString DragText(const std::vector<CString>& controlNames);
  // True while the buttons slide towards a newly chosen folder.
  bool IsSliding() const { return m_slideTo >= 0; }
  // The active project changed: its controls are offered (the tree in
  // black, the list in white) while it has rich-control pages; otherwise
  // both show grey and take no input.
  void FollowProject(bool richPages);

 private:
  void FillList();
  void FillTree();
  bool CanUpdate(const std::vector<CString>& names, const CString& category);
  // The tree filled again with its Favorites root open on its last control.
  void ShowFavoritesRoot();
  void OnTreeMenu(wxPoint at);
  int ViewMenuChoice(wxWindow* window, wxMenu& menu, wxPoint at);
  void Paint();
  void Place();
  void OnContextMenu(wxPoint at);
  void OnBeginDrag(wxListEvent& event);
  std::vector<CString> SelectedNames() const;
  void StartDrag(wxWindow* from, const std::vector<CString>& names, const std::vector<CString>& categories = {});
  CRect ClientRect() const;
  int FolderAt(const wxPoint& point) const;
  void OnFolderDown(wxMouseEvent& event);
  void OnFolderMove(wxMouseEvent& event);
  void OnFolderUp(wxMouseEvent& event);
  void EndFolderPress();
  void OnHotTimer();
  // Chooses a folder, sliding the buttons there first when the bar slides.
  void ChooseFolder(int index);
  void OnSlideTimer();
  void FinishSlide();

  CFolderBarModel& m_folders;
  CControlBrowserModel m_model;
  Services m_services;
  wxListCtrl* m_list = nullptr;
  CTreeCtrlBase* m_tree = nullptr;
  bool m_treeExpanded = false;
  CWinAppProfile* m_profile = nullptr;
  std::unique_ptr<wxImageList> m_large;
  std::unique_ptr<wxImageList> m_treeImages;
  wxTimer m_hotTimer;    // looks every 100 ms whether the pointer left the bar
  wxTimer m_slideTimer;  // the next step of a slide
  std::vector<int> m_slideOffsets;
  size_t m_slideStep = 0;
  int m_slideTo = -1;
};

}  // namespace qv::windows
