// The models of the dialogs that give page objects or a page a style of
// the project theme: what each dialog offers, what the designer chose,
// and what applying the choice does. The windows only move values between
// their controls and these models; tests drive them without a display.
//
//  - CThemeDlgModel: what every theme style dialog shares: the theme
//    shown, the panel type and its navigation, the show-active value of
//    the preview, the four state buttons with the replace-graphics box,
//    the preview of the current style and its scroll bar.
//  - CThemeObjEditModel: one object; a combo box of "None" and the
//    theme's styles of the object's category. OK gives the map category
//    -> style name that the page view applies (ApplyToObject applies it
//    to the object directly, for the object property dialogs).
//  - CThemeObjEditMultiModel: several objects; a tree of the theme's
//    object categories, each with "None" first and then its styles, at
//    most one chosen per category. OK gives the map category -> style.
//  - CThemePageEditModel: a page; "None" and the theme's styles of the
//    page's category. ApplyToPage gives the page the chosen style through
//    the theme manager (the caller records the undo step around it).
//
// The models do not own the theme, its styles, the object or the page.
// Showing a state in the preview sets the display flags of the styles
// shown (their shown state), as the theme's own dialogs do.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"
#include "qvimageres/imageres.h"
#include "qvmodel/designerasks.h"

class CDC;
class CDrawObj;
class CTheme;
class CThemeMgr;
class CThemedPage;

namespace qv::themes {

// The dialog resources (their numbers), for help and placement.
inline constexpr int kThemeObjPopupDialog = 1554;
inline constexpr int kThemeObjEditDialog = 1556;
inline constexpr int kThemeObjEditMultiDialog = 503;
inline constexpr int kThemePageEditDialog = 540;
// The help context of all of them.
inline constexpr int kThemeEditHelpContext = 2002;

// The state buttons: "&Inactive State", "Acti&ve State", "Hi/Inactive
// State", "Hi/Active State".
enum class StateButton { kInactive, kActive, kHiInactive, kHiActive };

struct StateButtonsView {
  BOOL inactiveEnabled = FALSE, activeEnabled = FALSE, hiInactiveEnabled = FALSE, hiActiveEnabled = FALSE;
  BOOL inactive = FALSE, active = FALSE, hiInactive = FALSE, hiActive = FALSE;  // checked
  BOOL replaceGraphics = FALSE;                                                 // "&Replace Existing Graphics" checked
};

struct ScrollBarView {
  int position = 0;  // range 0 to 100
  BOOL enabled = FALSE;
};

// Category name -> style name.
using StyleChoice = std::map<CString, CString>;

class CThemeDlgModel : public qv::model::CModelReports {
 public:
  CThemeDlgModel() = default;
  virtual ~CThemeDlgModel();
  CThemeDlgModel(const CThemeDlgModel&) = delete;
  CThemeDlgModel& operator=(const CThemeDlgModel&) = delete;

  void SetTheme(CTheme* theme) { m_pTheme = theme; }
  CTheme* GetTheme() const { return m_pTheme; }
  // The panel type; its navigation mode decides whether the highlighted
  // states can be shown.
  void SetPanelType(const CString& panelType);
  const CString& GetPanelType() const { return m_strPanelType; }
  BOOL HasNavigation() const { return m_bNavigation; }
  // The panel type's panel code (0 before a panel type is given).
  int GetPanelCode() const { return m_nPanelCode; }
  int GetShowActive() const { return m_nShowActive; }
  // The screen point at which the dialog opens (its top-left corner, moved
  // left to stay on the screen); without one the dialog opens where its
  // window places it.
  void SetPosition(int x, int y) { m_position = CPoint(x, y); }
  const std::optional<CPoint>& GetPosition() const { return m_position; }

  // The style the preview shows (null for none).
  virtual CDrawObj* GetCurrentStyle() const = 0;
  virtual StateButtonsView GetStateButtons() const;
  // A state button pressed: the current style shows that state (an
  // active state only when it has one) and the dialog's show-active value
  // follows.
  void ChooseState(StateButton button);
  virtual ScrollBarView GetScrollBar() const { return ScrollBarView(); }
  // "Preview: <type> - <style>", "Preview:" without a style.
  virtual CString GetPreviewCaption() const;
  // Draws the current style into the rectangle of the surface (white
  // first; nothing else without a style), without join numbers.
  void DrawPreview(CDC& dc, const CRect& rect);
  // The dialog closes: the styles the preview moved go back to where the
  // theme keeps them (the browser panel type's empty place), and the
  // browser panel type's graphic files are deleted.
  void Close();

  // How the preview's scroll bar moves through several selected styles.
  enum ScrollStep { kScrollUp = 0, kScrollDown = 1, kScrollTo = 2, kScrollTop = 3, kScrollBottom = 4 };

 protected:
  // Where the dialog's errors and warnings go for the designer to read
  // (text and icon MB_ICONWARNING ...): the reporter the window that shows
  // the dialog gives (SetReporter); without one, the theme's project.
  void Report(const CString& text, UINT icon) const;
  // The scroll bar over `count` selected styles with the one at `index`
  // previewed: position index * 100 / (count - 1), enabled from two on.
  static ScrollBarView ScrollBarOver(int count, int index);
  // The index previewed after a step: up and down move by one (kept in
  // the list), kScrollTo takes position * count / 100, the top the last
  // style and the bottom the first (the tree's own stepping rules).
  static int ScrolledIndex(int count, int index, ScrollStep step, int position);

  CTheme* m_pTheme = nullptr;
  CString m_strPanelType;
  BOOL m_bNavigation = FALSE;
  int m_nPanelCode = 0;
  int m_nShowActive = 0;

 private:
  std::optional<CPoint> m_position;
  std::vector<std::unique_ptr<CImageResource>> m_images;
};

class CThemeObjEditModel : public CThemeDlgModel {
 public:
  // The dialog resource (1554 popup or 1556); the document's theme
  // manager, whose project theme the dialog shows.
  CThemeObjEditModel(int dialogId, CThemeMgr* themes);

  int GetDialogId() const { return m_nDialogId; }
  void SetObject(CDrawObj* object) { m_pObject = object; }
  CDrawObj* GetObject() const { return m_pObject; }
  // Fills the choices from the object: "None" and the theme's styles of
  // its category, the current name selected.
  virtual void FillStyles();
  const std::vector<CString>& GetStyleNames() const { return m_names; }
  const CString& GetSelectedName() const { return m_strSelected; }
  // A name of the list (another name is ignored).
  void SelectName(const CString& name);
  const CString& GetInitialName() const { return m_strInitial; }
  CDrawObj* GetCurrentStyle() const override;
  StateButtonsView GetStateButtons() const override;
  // OK: the object's category -> the chosen name.
  virtual void OnOK();
  const StyleChoice& GetStyleMap() const { return m_result; }
  // The popup's flow: the object takes the chosen style for the state key
  // it shows, or drops its style for that key for "None".
  virtual void ApplyToObject();

  // Where the popup opens: moved left so that it stays on a screen of
  // that width.
  static CPoint PositionPopup(CPoint at, int dialogWidth, int screenWidth);

 protected:
  void ListStyles(const CString& category, BOOL pagesOnly);

  int m_nDialogId;
  CThemeMgr* m_pThemes;
  CDrawObj* m_pObject = nullptr;
  std::vector<CDrawObj*> m_styles;  // not owned
  std::vector<CString> m_names;
  CString m_strSelected{"None"};
  CString m_strInitial{"None"};
  StyleChoice m_result;
};

class CThemePageEditModel : public CThemeObjEditModel {
 public:
  explicit CThemePageEditModel(CThemeMgr* themes);
  void SetPageItem(CThemedPage* page) { m_pPage = page; }
  // "Page", "Subpage", "Web Page" or "Web Subpage".
  CString GetPageCategory() const;
  void FillStyles() override;
  void OnOK() override;
  void ApplyToObject() override { ApplyToPage(); }
  // The page takes the chosen style (its name and background), or drops
  // its style for "None"; the project's views draw again.
  void ApplyToPage();

 private:
  CThemedPage* m_pPage = nullptr;
};

class CThemeObjEditMultiModel : public CThemeDlgModel {
 public:
  explicit CThemeObjEditMultiModel(CThemeMgr* themes);

  struct Category {
    CString name;
    std::vector<CString> styles;  // "None" first
  };
  // The tree: the theme's object categories (no page kinds), each with
  // "None" and its styles in theme order.
  void Rebuild();
  const std::vector<Category>& GetCategories() const { return m_categories; }
  static constexpr const char* kRootText = "Select Theme Styles to Apply";

  // An item: category index and style index within it (-1 for the
  // category item itself).
  struct Item {
    int category = -1;
    int style = -1;
    bool operator==(const Item& other) const { return category == other.category && style == other.style; }
  };
  // A plain click: the selection becomes the style item alone (another
  // item: the selection is emptied). A Ctrl-click on a style item toggles
  // it, and a style chosen replaces the other chosen style of its
  // category.
  void Click(Item item);
  void CtrlClick(Item item);
  BOOL IsSelected(Item item) const;
  const std::vector<Item>& GetSelection() const { return m_selection; }
  int CountSelectedStyles() const { return static_cast<int>(m_selection.size()); }
  // The style item whose preview shows (style -1 for none).
  Item GetCaret() const { return m_caret; }
  // The scroll bar steps the preview through the selected styles (a
  // ScrollStep: 0 the previous, 1 the next, 2 the one at the position,
  // 0 to 100).
  void Scroll(int step, int position = 0);
  CDrawObj* GetCurrentStyle() const override;
  ScrollBarView GetScrollBar() const override;
  CString GetPreviewCaption() const override;
  // OK: each selected style item's category -> its text (a later one of a
  // category replacing an earlier one).
  void OnOK();
  const StyleChoice& GetStyleMap() const { return m_result; }
  const CString& ItemText(Item item) const;

 private:
  BOOL IsStyleItem(Item item) const;
  void Deselect(Item item);

  [[maybe_unused]] CThemeMgr* m_pThemes;  // the caller's manager; no step of this model needs it yet
  std::vector<Category> m_categories;
  std::vector<Item> m_selection;
  Item m_caret;
  StyleChoice m_result;
};

}  // namespace qv::themes
