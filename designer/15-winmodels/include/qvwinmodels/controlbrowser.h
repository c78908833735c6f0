// The control browser bar's content without its window: one folder per
// category of the control library, the controls of the chosen folder with
// their thumbnails (the favourites folder shows the user's favourite
// controls as well as its own), and the favourites the designer adds and
// removes.
#pragma once

#include <vector>

#include "qvcontrollib/flashctrlmgr.h"
#include "qvwinmodels/widgets.h"

class CControlBrowserModel {
 public:
  struct Item {
    CString name;
    CString thumbnailPath;  // empty: the default picture
    bool favorite = false;
  };
  // View modes: 0 large icons (50 x 50), 2 a list with small icons, 3 a
  // tree with 32-pixel pictures, 4 a tree with 16-pixel ones.
  static constexpr int kListLarge = 0;
  static constexpr int kListSmall = 2;
  static constexpr int kTreeLarge = 3;
  static constexpr int kTreeSmall = 4;
  static bool IsTreeMode(int mode) { return mode == kTreeLarge || mode == kTreeSmall; }

  explicit CControlBrowserModel(CFlashCtrlMgr& library) : m_library(library) {}

  // A folder per category except "DataSources"; the last folder added is
  // selected (folder 0 without categories).
  void FillFolders(qv::windows::CFolderBarModel& folders) const;
  // The controls of the category (by its index in the library); none for
  // "DataSources". Entries of the favourites are marked.
  std::vector<Item> FillCategory(int categoryIndex);
  // Adds the named controls to the favourites in order; a data-source
  // control is passed over, and one that already is a favourite ends the
  // adding there. The number added.
  int AddToFavorites(const std::vector<CString>& names);
  // Removes the named controls from the favourites.
  void RemoveFromFavorites(const std::vector<CString>& names);

  int GetViewMode() const { return m_viewMode; }
  // Another mode than the four is taken as large icons.
  void SetViewMode(int mode) {
    m_viewMode = mode == kListSmall || mode == kTreeLarge || mode == kTreeSmall ? mode : kListLarge;
  }
  // A control the user installed (its description lies in the user's
  // "Pelix/UserCtrls/" folder): the one kind "Update Control" rebuilds.
  static bool IsUserControl(const CFlashCtrlProp& entry);
  // The named controls that are user controls, in order; a name the
  // library does not hold is passed over. With a category (the tree's
  // parent of the control) the entry of that category is taken.
  std::vector<CString> UserControls(const std::vector<CString>& names, const CString& category = CString());
  // Whether a control of that name may go into the favourites (it is in
  // the library and no data-source control).
  bool CanBeFavorite(const CString& name);
  // The tree's roots: every category but "DataSources", in order.
  std::vector<CString> TreeRoots() const;
  CFlashCtrlMgr& Library() { return m_library; }

 private:
  CFlashCtrlMgr& m_library;
  int m_viewMode = kListLarge;
};
