// The small dialogs that the theme style pages' commands open over the
// style under the caret, without their windows:
//
//  - CThemeFrameStyleDlg ("Frame Style"): the frame style and contrast of
//    the shown state (its thickness is kept, not shown). Every change goes
//    into the caret style at once, so that the page's preview follows;
//    Cancel puts the starting values back.
//  - CThemeStateStyleDlg ("State Style"): the state style, contrast and
//    depth of the shown state, previewed the same way; a 3D or shaded
//    state style makes the style rectangular on panel codes 1 and 2, and
//    Cancel puts its shape back too.
//  - CThemeGraphAlignDlg ("Alignment"): the nine positions of the
//    style's picture; the offsets are shown and cannot be changed.
//  - CThemeTextAlignDlg ("Text Alignment"): the nine places of the text,
//    the chosen one named below the grid as the text page names it, and
//    CThemeTextStyleDlg ("Text Style"): the text effect, the fringe and
//    its colour and the effect's contrast; both previewed on the caret
//    style as they change, Cancel putting it back.
//  - CThemeResDlg ("Graphic File"): a graphic of the theme, or a file
//    browsed for, for the styles; Clear takes their graphic away.
//  - CThemeObjStyleDlg ("Control Style"): the control style ("None",
//    "Shadow", "Extruded") and the aliasing, previewed the same way, with
//    the control style page's rules (no aliasing choice on panels without
//    it, anti-aliased faces take the first style).
//
//  - CThemePagePropSheet ("Theme Page Properties", "Theme Subpage
//    Properties"): every property of one page style, its background
//    colour and its background graphic with the graphic's fit and
//    dithering; each change goes into the style at once, Cancel reads the
//    style back as it was.
//
// OK hands the values to the page, which gives them to every selected
// style that has the feature.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "qvobjdialogs/framestyledlg.h"
#include "qvobjdialogs/graphalign.h"
#include "qvobjdialogs/textalign.h"
#include "qvobjdialogs/textstylebase.h"
#include "qvobjects/objstylebase.h"
#include "qvthemes/themelibpages.h"

class CDrawObjPropState;
class CThemePage;

namespace qv::windows {

class CThemeFrameStyleDlg : public qv::objdialogs::CFrameBase {
 public:
  explicit CThemeFrameStyleDlg(qv::themes::CThemeStylePageModel& owner) : m_owner(owner) {}
  // Reads the starting values from the caret style; shows them.
  void Open();
  void Cancel();
  void OK();
  // Called after each change went into the style.
  std::function<void()> onPreview;

 protected:
  CDrawObj* GetObject() const override { return m_owner.GetCurrentStyle(); }
  int GetPanelCode() const override { return m_owner.GetPanelCode(); }
  void NotifyChanged() override;

 private:
  void Write(const qv::themes::CThemeStylePageModel::FrameValues& values);

  qv::themes::CThemeStylePageModel& m_owner;
  qv::themes::CThemeStylePageModel::FrameValues m_start;
};

class CThemeStateStyleDlg : public qv::objdialogs::CStateStyleBase {
 public:
  explicit CThemeStateStyleDlg(qv::themes::CThemeStylePageModel& owner) : m_owner(owner) {}
  void Open();
  void Cancel();
  void OK();
  std::function<void()> onPreview;

 protected:
  CDrawObj* GetObject() const override { return m_owner.GetCurrentStyle(); }
  int GetPanelCode() const override { return m_owner.GetPanelCode(); }
  void NotifyChanged() override;

 private:
  qv::themes::CThemeStylePageModel& m_owner;
  qv::themes::CThemeStylePageModel::StateStyleValues m_start;
  int m_startShape = 0;
};

class CThemeGraphAlignDlg : public qv::objdialogs::CGraphAlignBase {
 public:
  explicit CThemeGraphAlignDlg(qv::themes::CThemeStylePageModel& owner) : m_owner(owner) {}
  void Open();
  void OK();

 private:
  qv::themes::CThemeStylePageModel& m_owner;
};

class CThemeTextAlignDlg : public qv::objdialogs::CTextAlignBase {
 public:
  explicit CThemeTextAlignDlg(qv::themes::CThemeStylePageModel& owner) : m_owner(owner) { m_alignment = 4; }
  // The style's own panel (its theme's).
  const qvpanelcaps::PanelRef& GetPanel() const override;
  void Open();
  // "X" on the chosen place's button.
  CString GetButtonText(int index) const { return ButtonCaption(index); }
  // A place clicked (0 to 8; another value changes nothing).
  void Choose(int index);
  void Cancel();
  void OK();
  std::function<void()> onPreview;

 private:
  void Write(int alignment);

  qv::themes::CThemeStylePageModel& m_owner;
  int m_start = 4;
};

// The theme's "Text Style" is the text style page the object dialogs use,
// over the caret style: the effects, fringe and contrast it offers follow
// the style's object and the panel as they do there.
class CThemeTextStyleDlg : public qv::objdialogs::CTextStyleBase {
 public:
  using ColourPicker = std::function<std::optional<COLORREF>(COLORREF)>;
  explicit CThemeTextStyleDlg(qv::themes::CThemeStylePageModel& owner) : m_owner(owner) {}
  // Reads the caret style's values and fills the page.
  void Open();
  qv::themes::CThemeStylePageModel::TextStyleValues GetValues() const;
  // The contrast is for the embossed and raised effects only.
  BOOL IsContrastEnabled() const { return Control(kContrast).enabled ? TRUE : FALSE; }
  // An effect of the list chosen (another index changes nothing).
  void ChooseEffect(int index);
  void SetFringed(BOOL fringed);
  void SetFringeColour(COLORREF colour);
  void MoveContrast(int position);
  void SetColourPicker(ColourPicker picker) { m_picker = std::move(picker); }
  void Cancel();
  void OK();
  std::function<void()> onPreview;

 protected:
  CDrawObj* GetDrawObj() const override { return m_owner.GetCurrentStyle(); }
  void OnStyleChanged() override { Write(GetValues()); }
  std::optional<COLORREF> AskFringeColour(COLORREF current) override {
    return m_picker ? m_picker(current) : std::nullopt;
  }

 private:
  void Write(const qv::themes::CThemeStylePageModel::TextStyleValues& values);

  qv::themes::CThemeStylePageModel& m_owner;
  qv::themes::CThemeStylePageModel::TextStyleValues m_start;
  ColourPicker m_picker;
};

class CThemeObjStyleDlg : public qv::objects::CObjStyleBase {
 public:
  explicit CThemeObjStyleDlg(qv::themes::CThemeStylePageModel& owner) : m_owner(owner) {}
  static std::vector<CString> StyleNames();
  // Reads the starting values from the caret style; the aliasing radios
  // as the panel allows them, the theme's own style names in the list,
  // the list locked while anti-aliased.
  void Open();
  qv::themes::CThemeStylePageModel::ControlStyle GetValues() const { return {GetStyle(), GetAliased()}; }
  void ChooseStyle(int index);
  // As a click on a radio: refused while the panel offers no aliasing.
  void SetAliased(BOOL aliased);
  void Cancel();
  void OK();
  std::function<void()> onPreview;

 protected:
  CDrawObj* GetDrawObj() const override { return m_owner.GetCurrentStyle(); }
  void OnStyleChanged() override { Write(GetValues()); }

 private:
  void Write(const qv::themes::CThemeStylePageModel::ControlStyle& values);

  qv::themes::CThemeStylePageModel& m_owner;
  qv::themes::CThemeStylePageModel::ControlStyle m_start;
};

class CThemeResDlg {
 public:
  // The dialog's answers: a graphic chosen, the graphic cleared, closed.
  enum Result { kApply = 1, kClear = 3, kClose = 2 };
  CThemeResDlg(qv::themes::CThemeStylePageModel& owner, int command) : m_owner(owner), m_command(command) {}
  // The theme's graphics in order, the caret style's one chosen.
  void Open();
  const std::vector<CString>& GetNames() const { return m_names; }
  BOOL IsListEnabled() const { return !m_names.empty(); }
  const CString& GetSelectedName() const { return m_name; }
  // "&Apply" only for another graphic than the style has (any case).
  BOOL IsApplyEnabled() const { return m_name.CompareNoCase(m_start) != 0; }
  // A graphic of the list: the path is the one in the panel type's
  // Graphics folder of the library.
  void Choose(const CString& name);
  const CString& GetPath() const { return m_path; }
  // "&Browse...": the file types (JPEG only for panel code 2), the type
  // chosen last time (the settings' "Graphics"/"TypeIndex", 7 when above
  // 7) and the folder to start in.
  CString GetBrowseFilter() const;
  int GetBrowseFilterIndex(const CString& iniPath) const;
  CString GetBrowseFolder() const;
  // A file chosen: it is the graphic; the type and its folder are kept in
  // the settings for the next time.
  void Browsed(const CString& path, int filterIndex, const CString& iniPath);
  // The result given to the styles.
  void Finish(Result result);

 private:
  qv::themes::CThemeStylePageModel& m_owner;
  int m_command;
  std::vector<CString> m_names;
  CString m_name;
  CString m_start;
  CString m_path;
};

class CThemePagePropSheet {
 public:
  // The background values of the page style's stored state (inactive,
  // key 0): the colour and its options (2: not painted), the graphic's
  // file name, its fit ("&Tile" 0, stretched 1), the dithering switch, the
  // method (7 the 16-bit one) and the 16-bit graphics flag.
  struct Values {
    COLORREF background = 0xFFFFFF;
    WORD options = 0;
    CString graphic;
    int tile = 0;
    BOOL dither = FALSE;
    int ditherMethod = 0;
    int bits16 = 0;
  };
  CThemePagePropSheet(qv::themes::CThemeStylePageModel& owner, CThemePage& style);
  // "Theme Page Properties" for a page style, "Theme Subpage Properties"
  // for a subpage style.
  CString GetTitle() const;
  // The help topic by panel code.
  static int HelpTopic(int panelCode);
  // Keeps the style as it is (for Cancel) and reads its values.
  void Open();
  void LoadFromStyle();
  // The values into the style's stored state; the preview is drawn again.
  void StoreToStyle();
  const Values& GetValues() const { return m_values; }

  // The colour kinds the background picker offers: "not painted" for a
  // subpage style.
  WORD GetOfferedColourKinds() const;
  void SetBackground(COLORREF colour, WORD options);
  // The theme's graphics; the one chosen is read from the panel type's
  // Graphics folder of the library.
  std::vector<CString> GetGraphicNames() const;
  void ChooseGraphic(const CString& name);
  // A file browsed for (empty: nothing chosen); the types offered are the
  // graphic dialog's.
  void BrowseGraphic(const CString& path);
  void ClearGraphic();
  // The file the graphic is read from (empty when the style keeps its
  // own or has none).
  const CString& GetGraphicPath() const { return m_path; }
  void SetTile(int index);
  void SetDither(BOOL on);
  // The methods the list offers: the seven dithering methods, or the
  // 16-bit one alone.
  std::vector<CString> GetDitherMethodNames() const;
  int GetDitherSelection() const { return m_values.ditherMethod == 7 ? 0 : m_values.ditherMethod; }
  void ChooseDitherMethod(int index);
  void Set16Bit(int on);

  // OK: the values stay and a new graphic joins the theme's graphics (the
  // old one is released). Cancel: the style as it was at Open.
  void OK();
  void Cancel();
  std::function<void()> onPreview;

 private:
  qv::themes::CThemeStylePageModel& m_owner;
  CThemePage& m_style;
  Values m_values;
  CString m_startGraphic;
  CString m_path;
};

}  // namespace qv::windows
