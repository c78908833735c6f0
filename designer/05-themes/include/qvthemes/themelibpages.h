// The models of the three pages of the theme library dialog, each over the
// dialog's theme record (not owned):
//
//  - CThemeStylePageModel, "Style": the theme's styles as a tree (root the
//    theme name, one item per object type, its styles under it, the
//    default style of a type marked) and the preview of the style clicked
//    in its four states, with its "Replace Existing Graphics" option.
//  - CThemeLayoutPageModel, "Sample Layout": the theme's sample layout
//    picture, chosen from a JPEG file, cleared, shown at full size.
//  - CThemeDescriptionPageModel, "Description": the theme's description,
//    which may hold no colon (the theme summary separates name and
//    description by one).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"
#include "qvimageres/imageres.h"
#include "qvthemes/themedialogs.h"

class CDrawObjPropState;
class CTheme;

namespace qv::themes {

class CThemeStylePageModel : public CThemeDlgModel {
 public:
  struct Category {
    CString name;
    std::vector<CString> styles;  // in the theme's order
    CString defaultStyle;         // empty when the type has none
  };
  // Reads the tree from the theme; nothing is selected afterwards.
  void Rebuild();
  const std::vector<Category>& GetCategories() const { return m_categories; }
  // The tree works only while the theme has a style.
  BOOL IsTreeEnabled() const { return !m_categories.empty(); }
  CString GetRootText() const;
  // A style item clicked (category and style name); an empty style name
  // for the root or a type item, which shows no preview.
  void Select(const CString& category, const CString& style);
  const CString& GetSelectedCategory() const { return m_strCategory; }
  const CString& GetSelectedStyle() const { return m_strStyle; }
  CDrawObj* GetCurrentStyle() const override;
  // The "Replace Existing Graphics" box: for a style with graphics only;
  // the box's state goes into the style.
  BOOL CanReplaceGraphics() const;
  void SetReplaceGraphics(BOOL on);

  // The edits of the tree's context menu and keys. Each leaves the tree to
  // be read again (Rebuild) with the edited style selected.
  // A new style of the category, with the category's default looks,
  // named "Style<N>" (the first of Style1 to Style50 the category does
  // not have; Style50 when all are taken). Its name (empty when the theme
  // makes no style of the category).
  CString AddStyle(const CString& category);
  // After "Delete selected theme item?" answered Yes: the style goes.
  BOOL DeleteStyle(const CString& category, const CString& style);
  // A new name: refused (the old one kept) when empty or "None" (after
  // "Invalide style name!"), unchanged, or the name of another style of
  // the category (silently).
  BOOL RenameStyle(const CString& category, const CString& from, const CString& to);
  // The category's default style (at most one), or none.
  void SetDefaultStyle(const CString& category, const CString& style);
  void ClearDefaultStyle(const CString& category, const CString& style);
  BOOL IsDefaultStyle(const CString& category, const CString& style) const;
  // The style commands of the context menu that set one value of the
  // shown state of the style: "Frame Thickness" None, Thin, Medium, Thick
  // (122-125), "Graphic Mode" Normal Fit, Stretch Fit (129, 130),
  // "Graphic Compression" No, Yes (151, 152), "Text Fringe" No, Yes (155,
  // 156). Offered for a style that has the feature (frame, graphics,
  // text); checked where the value is the shown one.
  static constexpr int kStyleCommands[] = {122, 123, 124, 125, 129, 130, 151, 152, 155, 156};
  BOOL IsCommandOffered(int command) const;
  BOOL IsCommandChecked(int command) const;
  void RunCommand(int command);
  // Told of every rename (the new name, operation 1) and deletion (empty
  // name, operation 0) before the style changes.
  std::function<void(CDrawObj*, const CString&, int)> onStyleChanged;

 private:
  BOOL HasStyleNamed(const CString& category, const CString& style) const;
  // The property record the style shows (its state buttons' choice).
  CDrawObjPropState* ShownState() const;

  std::vector<Category> m_categories;
  CString m_strCategory;
  CString m_strStyle;
};

class CThemeLayoutPageModel {
 public:
  // The theme and whether the dialog may write the picture into the
  // panel-type folder (the library and the theme manager may).
  void SetTheme(CTheme* theme) { m_pTheme = theme; }
  void SetCanSavePicture(BOOL can) { m_bCanSave = can; }

  // Reads the theme's picture again.
  void Refresh();
  const CString& GetLayoutFile() const { return m_strPath; }
  // "No layout file available." shows without a layout file.
  BOOL IsNoLayoutTextShown() const { return m_strPath.IsEmpty(); }
  BOOL IsBrowseEnabled() const { return m_pTheme != nullptr; }
  const CImageResource* GetPicture() const { return m_pPicture.get(); }
  // A JPEG file chosen (empty for Cancel): it becomes the theme's layout
  // graphic and is written as "<theme>.jpg" into the panel-type folder.
  // The page is read again in every case.
  void ChooseFile(const CString& path);
  // "Delete current Layout Image" answered Yes: the theme is saved and
  // the picture leaves the page; the theme keeps its layout file.
  // FALSE (nothing done) without a picture.
  BOOL ClearImage();
  // Where the full-size window draws the picture: its size, at most the
  // screen's.
  static CRect FullSizeRect(const CImageResource& picture, int screenWidth, int screenHeight);

 private:
  CTheme* m_pTheme = nullptr;
  BOOL m_bCanSave = TRUE;
  CString m_strPath;
  std::unique_ptr<CImageResource> m_pPicture;
};

class CThemeDescriptionPageModel {
 public:
  void SetTheme(CTheme* theme) { m_pTheme = theme; }
  // The text the box shows after a refresh: the theme's description
  // (with no theme: the box keeps its text, answered as nothing).
  BOOL Refresh(CString& text);
  // The box's text changed: a text without a colon becomes the theme's
  // description; TRUE then. A text with one is refused: the box goes
  // back to the last text accepted (given back in `text`).
  BOOL Change(CString& text);
  // The box lost the focus: its text becomes the description.
  void LeaveBox(const CString& text);

 private:
  CTheme* m_pTheme = nullptr;
  CString m_strAccepted;
};

}  // namespace qv::themes
