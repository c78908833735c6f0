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
#include "qvcore/logfont.h"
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
  // A style item of the tree: its category (object type) and its name.
  struct StyleRef {
    CString category;
    CString style;
    bool operator==(const StyleRef& other) const { return category == other.category && style == other.style; }
  };
  // A style item clicked (category and style name) as the only one
  // selected; an empty style name for the root or a type item, which
  // shows no preview.
  void Select(const CString& category, const CString& style);
  // Several style items selected (in the tree's order), the caret one
  // previewed (the first when the caret is not among them). The style
  // commands act on every one of them; the scroll bar steps the preview
  // through them.
  void SetSelection(std::vector<StyleRef> styles, const StyleRef& caret);
  const std::vector<StyleRef>& GetSelection() const { return m_selection; }
  int CountSelectedStyles() const { return static_cast<int>(m_selection.size()); }
  const CString& GetSelectedCategory() const { return m_strCategory; }
  const CString& GetSelectedStyle() const { return m_strStyle; }
  CDrawObj* GetCurrentStyle() const override;
  ScrollBarView GetScrollBar() const override;
  // A step of the scroll bar (CThemeDlgModel::ScrollStep) moves the
  // preview to another selected style.
  void Scroll(int step, int position = 0);
  // The property record a style shows (its state buttons' choice).
  static CDrawObjPropState* ShownState(CDrawObj* style);
  // TRUE for the panel codes 3, 4, 5 and 8.
  BOOL IsRichFamily() const;
  // TRUE when every selected style is a page style ("Page", "Subpage",
  // "Web Page", "Web Subpage"), also for no selection.
  BOOL AreAllSelectedPageStyles() const;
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
  // The same question once for every selected style; Yes deletes them
  // all and leaves nothing selected.
  BOOL DeleteSelectedStyles();
  // A new name: refused (the old one kept) when empty or "None" (after
  // "Invalide style name!"), unchanged, or the name of another style of
  // the category (silently).
  BOOL RenameStyle(const CString& category, const CString& from, const CString& to);
  // "&Copy": the selected styles to the theme style clipboard; FALSE when
  // none is selected.
  BOOL CopySelectedStyles();
  // "Paste": the clipboard's styles join the theme, each under its own
  // name when its category has no style of that name, else under the
  // first free of the name followed by 1 to 50 (the name followed by 50
  // when all are taken); they become the selection. FALSE when nothing
  // was pasted (a clipboard that cannot be read is said in a message).
  BOOL PasteStyles();
  // The category's default style (at most one), or none.
  void SetDefaultStyle(const CString& category, const CString& style);
  void ClearDefaultStyle(const CString& category, const CString& style);
  BOOL IsDefaultStyle(const CString& category, const CString& style) const;
  // The style commands of the context menu that set one value of the
  // shown state (or of the style itself) of every selected style, by
  // their menu ids:
  //   122-125 "Frame Thickness" None, Thin, Medium, Thick
  //   129, 130 "Graphic Mode" Normal Fit, Stretch Fit
  //   131-134 "Shape" Rectangular, Elliptical, Obround, Radius, and
  //   160-165 "Radius" 0 to 5 on the rich panel families
  //   139-142 "Style" 2D, 3D, Shadow, Extruded (not on the rich families;
  //   138 is "None", as 2D; on panel codes 3 and 4 Shadow stores 1 and
  //   Extruded 2)
  //   151, 152 "Graphic Compression" No, Yes
  //   153, 154 "Synchronize States" No, Yes
  //   155, 156 "Text Fringe" No, Yes (not on the rich families)
  //   157, 158 "Replace Existing Graphics" No, Yes
  // and, when every selected style is a page style, on its background:
  //   183, 184 "Page Graphic Mode" Stretch Fit, Tile Fit
  //   185, 186 "Replace Existing Page Graphics" No, Yes
  // With several styles selected every command of the list is offered
  // and none checked; with one, those of the features it has, checked
  // at the value it shows. A style that lacks a feature is skipped; a
  // shape its style does not allow is refused for it with a message.
  static constexpr int kStyleCommands[] = {122, 123, 124, 125, 129, 130, 131, 132, 133, 134, 139,
                                           140, 141, 142, 151, 152, 153, 154, 155, 156, 157, 158,
                                           160, 161, 162, 163, 164, 165, 183, 184, 185, 186};
  BOOL IsCommandOffered(int command) const;
  // The radius entries are greyed for a single extruded style.
  BOOL IsCommandEnabled(int command) const;
  BOOL IsCommandChecked(int command) const;
  void RunCommand(int command);

  // The colour commands: "Face Color" 120, "Frame Color" 121, "Text
  // Color" 146, "Control Background Color" 148 and, for page styles,
  // "Page Background Color" 180. The picker starts at the caret style's
  // colour and kind when one style is selected (else black, plain) and
  // offers the kinds the panel has (video, RGB input; transparent on
  // panel code 3); the choice goes into every selected style that has
  // the colour (the control background takes the colour only).
  static constexpr int kColourCommands[] = {120, 121, 146, 148, 180};
  struct Colour {
    COLORREF colour = 0;
    WORD kind = 0;
  };
  Colour GetColourStart(int command) const;
  WORD GetOfferedColourKinds() const;
  void SetColour(int command, const Colour& colour);
  // "Text Font" 159: the caret style's font with one style selected, else
  // a font of height 13; the panel's built-in fonts (the limited
  // selector) where it has them. The font goes into every selected style
  // with text.
  static constexpr int kTextFontCommand = 159;
  LOGFONTA GetFontStart() const;
  BOOL UsesBuiltInFonts() const;
  void SetFont(const LOGFONTA& font);

  // The style commands that open a dialog first: "Graphic Alignment"
  // 126, "Text" 144, "Text Alignment" 145, "State Style" 150, "Style"
  // 166 and "Text Style" 168 (both on the rich families), "Frame Style"
  // 167. The dialog
  // starts from the values below; on OK they go into the shown state of
  // every selected style that has the feature (Cancel changes nothing).
  // "Graphic File" 128 (object styles) and "Page Graphic File" 182 (page
  // styles) open the graphic dialog over the theme's graphics.
  static constexpr int kDialogCommands[] = {126, 128, 144, 145, 150, 166, 167, 168, 182};
  // The record the caret style shows (null without one); the frame-style
  // and state-style dialogs preview their changes in it.
  CDrawObjPropState* GetShownState() const { return ShownState(); }
  // The caret style's active or inactive text (by the state it shows)
  // with one style selected, else empty.
  CString GetTextStart() const;
  void SetText(const CString& text);
  struct FrameValues {
    int thickness = 0;
    int style = 0;
    int contrast = 0;
  };
  // From the caret style's shown state, whatever is selected.
  FrameValues GetFrameStart() const;
  void SetFrame(const FrameValues& values);
  struct StateStyleValues {
    int style = 0;
    int contrast = 25;
    int depth = 1;
  };
  // From the caret style's shown state. Setting a 3D or shaded state
  // style outside the rich families makes the style rectangular.
  StateStyleValues GetStateStyleStart() const;
  void SetStateStyle(const StateStyleValues& values);
  struct GraphicAlignment {
    int position = 4;   // 0 to 8, row by row
    BOOL inner = TRUE;  // measured from the frame's inner edge
    int offsetX = 0;
    int offsetY = 0;
  };
  // From the caret style's first picture with one style selected, else
  // the middle, inner edge, no offsets. Setting it gives the position and
  // the edge only.
  GraphicAlignment GetGraphicAlignmentStart() const;
  void SetGraphicAlignment(const GraphicAlignment& values);

  // The control style ("None", "Shadow", "Extruded": 0 to 2) and the
  // aliasing (1 aliased) of the caret style.
  struct ControlStyle {
    int style = 0;
    int aliased = 1;
  };
  ControlStyle GetControlStyleStart() const;
  // Into every selected style with a control style, with the rules of the
  // style list's entries.
  void SetControlStyle(const ControlStyle& values);
  // The file name of the caret style's shown graphic with one style
  // selected, else empty.
  CString GetGraphicFileStart() const;
  // The file (a path) as the graphic of every selected style that takes
  // one (128: not the page styles, animations or kind 89; 182: the page
  // styles): a new file joins the theme's graphics and the style's old
  // one is released, the same file is read again. An empty path clears
  // the styles' graphic.
  void SetGraphicFile(int command, const CString& path);
  // The same for one state record whose graphic was `old`: the file joins
  // the theme's graphics (read again when it is the same file) and the old
  // one is released; an empty path clears the record's graphic.
  void GiveGraphic(CDrawObjPropState& state, const CString& old, const CString& path);
  // The caret style's active or inactive text alignment (by the state it
  // shows), 0 to 8 row by row.
  int GetTextAlignmentStart() const;
  void SetTextAlignment(int alignment);
  struct TextStyleValues {
    int style = 0;
    int fringe = 0;
    COLORREF fringeColour = 0;
    int contrast = 25;
  };
  // From the caret style's shown state.
  TextStyleValues GetTextStyleStart() const;
  void SetTextStyle(const TextStyleValues& values);

  // Told of every rename (the new name, operation 1) and deletion (empty
  // name, operation 0) before the style changes.
  std::function<void(CDrawObj*, const CString&, int)> onStyleChanged;

 private:
  BOOL HasStyleNamed(const CString& category, const CString& style) const;
  CDrawObjPropState* ShownState() const { return ShownState(GetCurrentStyle()); }
  // The record a page style's background colour goes into: the
  // highlighted inactive one while the style shows it, else the inactive.
  static CDrawObjPropState* PageBackgroundState(CDrawObj& style);
  // The selected styles the theme holds, in selection order.
  std::vector<CDrawObj*> SelectedStyles() const;
  // Whether the menu lists the command for this panel (several styles
  // selected or one).
  BOOL MenuHas(int command, bool multi) const;
  // Whether one style has the feature a command sets.
  BOOL StyleOffers(CDrawObj& style, int command) const;
  // A control style and aliasing given to one style.
  void GiveControlStyle(CDrawObj& style, int value, int aliased) const;
  // Sets a command's value in one style that has the feature.
  void RunOn(CDrawObj& style, int command);

  std::vector<Category> m_categories;
  std::vector<StyleRef> m_selection;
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
  // "Delete current Layout Image" answered Yes: the theme lets go of its
  // layout picture and file and is saved; the page shows no picture.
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
  // The box's text changed: a text without a colon or a vertical bar
  // becomes the theme's description; TRUE then. A text with one is
  // refused: the box goes back to the last text accepted (given back in
  // `text`).
  BOOL Change(CString& text);
  // The box lost the focus: its text becomes the description.
  void LeaveBox(const CString& text);

 private:
  CTheme* m_pTheme = nullptr;
  CString m_strAccepted;
};

}  // namespace qv::themes
