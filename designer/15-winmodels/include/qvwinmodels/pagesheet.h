// The "Page Properties" sheet without its windows: which pages a page item
// gets, the sheet's caption and help topic by page kind, the size checks of
// OK, and the models of its pages (display, image, effects, popup window,
// header/footer, compile, display mode). The command that fills the sheet
// from the page data and takes the values back is the page item's
// (qvdocument/pageprops.h); the window is thin over these.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvdocument/pageprops.h"
#include "qvobjdialogs/effectpage.h"

class CAnimatedObject;
class CPrjDoc;
class CPrjItem;

namespace qv::objdialogs {
class IJoinComboBox;
}

namespace qv::windows {

// ---- The sheet ------------------------------------------------------------------------------

enum class PageSheetPage {
  kDisplay,
  kTitle,
  kJoin,
  kImage,
  kCompile,
  kDisplayMode,
  kDescription,
  kPopup,
  kEffect,
  kHeaderFooter,
  kJumpEffect,
  kHardKeys,
};
// The caption of the page's tab.
CString PageSheetPageCaption(PageSheetPage page);
// The pages the sheet holds, in the order it adds them.
std::vector<PageSheetPage> PageSheetPages(const qv::document::PagePropertySheet& sheet);

// What kind of page item the sheet edits.
struct PageKind {
  bool subpage = false;
  bool popup = false;
  bool systemBar = false;
  bool docking = false;
  bool windowLayout = false;
};
PageKind PageKindOf(CPrjItem& item);
// The caption by page kind; other kinds keep the given caption.
CString PageSheetCaption(const PageKind& kind, const CString& given);
// The help topic: the library's ids first (0 falls back to the panel code's
// topics), -1 for none.
struct PageHelpIds {
  int page = 0, popup = 0, systemBar = 0;
};
int PageSheetHelpTopic(const PageKind& kind, const PageHelpIds& library, int panelCode);

// The three checks of OK, in order; the first refusal's message, or
// nothing when all pass. The popup divisor is the library's popup window
// size value (0 or 1: no area limit).
struct PageSizeCheck {
  PageKind kind;
  int width = 0, height = 0;  // the popup page's size for popup windows
  int panelWidth = 0, panelHeight = 0;
  int popupDivisor = 0;
  bool hasPopupPage = false;
};
std::optional<CString> CheckPageSheetSize(const PageSizeCheck& check);

// The join map behind a join box of the sheet (a press on its drop-down
// part): the join picked there, shown in the box; the join given when the
// map is cancelled or picks a join the project refuses. `kind` is the join
// picker's kind (digital, analog, serial).
int PickSheetJoin(CPrjDoc* document, qv::objdialogs::IJoinComboBox* box, int kind, int join);

// ---- "Display" ------------------------------------------------------------------------------

class CPageDisplayModel {
 public:
  CPageDisplayModel(qv::document::PagePropertySheet& sheet, CPrjItem* item);

  bool WidthEnabled() const { return m_bWidthEnabled; }
  bool HeightEnabled() const { return m_bHeightEnabled; }
  bool ResizeEnabled() const { return m_bResizeEnabled; }
  bool GridEnabled() const { return m_bGridEnabled; }
  bool ColourEnabled() const { return m_bColourEnabled; }
  // The grid box entries: 4, 8, 12, 24 and 32, the page's own spacing
  // first when it is none of them.
  std::vector<CString> GridEntries(bool horizontal) const;

  // The width or height box lost the focus: the number it settles on
  // (shown in the box), with the message of a refused one.
  int OnWidthText(const CString& text);
  int OnHeightText(const CString& text);
  // A grid spacing chosen or typed: 2 to 32 takes effect on the page at
  // once; anything else gives back the current spacing, which is returned
  // as the text to show.
  CString OnGridText(bool horizontal, const CString& text);
  void OnDisplayGrid(bool on);
  void OnSnapToGrid(bool on) { m_sheet.snapToGrid = on ? 1 : 0; }
  void OnResizeMode(int mode) { m_sheet.resizeMode = mode; }
  // The colour kinds the colour picker offers besides a plain colour:
  // transparent (2) where the panel lets this kind of page have a
  // transparent background.
  WORD ColourKindsOffered() const { return m_wColourKinds; }
  // The colour picker's answer, the colour and its kind (the page data's
  // colour options): the page shows it at once.
  void OnBackgroundColour(COLORREF colour, WORD options);
  // A popup window's page size follows its "Design" page.
  void FollowPopupSize(int width, int height);

  qv::document::PagePropertySheet& Sheet() { return m_sheet; }

 private:
  int CheckSide(const CString& text, bool width);

  qv::document::PagePropertySheet& m_sheet;
  CPrjItem* m_pItem;
  bool m_bSubpage = false;
  int m_nPanelWidth = 0, m_nPanelHeight = 0;
  bool m_bWidthEnabled = true, m_bHeightEnabled = true;
  bool m_bResizeEnabled = true, m_bGridEnabled = true, m_bColourEnabled = true;
  WORD m_wColourKinds = 0;
};

// ---- "Effect" and "Page Flip Effect" ------------------------------------------------------

// The transition effects the panel offers and their codes: the library's
// lists, or the built-in names on libraries older than 10090000 (the
// object effect page's table).
using qv::objdialogs::BuiltInEffectCode;
using qv::objdialogs::BuiltInEffectName;
const std::vector<CString>& BuiltInEffectList(bool activation);

class CPageEffectModel {
 public:
  // windowEffect: the page of a popup window (with translucency).
  CPageEffectModel(qv::document::PagePropertySheet& sheet, bool windowEffect);

  bool BuiltIn() const { return m_bBuiltIn; }
  const std::vector<CString>& Names(bool activation) const { return activation ? m_activation : m_inactivation; }
  // The entry of the effect code (-1 when the list lacks it).
  int Selection(bool activation) const;
  void OnEffectChange(bool activation, const CString& name);
  int EffectCode(const CString& name) const;

  bool TranslucencyShown() const { return m_nTranslucencyMax > 0; }
  int TranslucencyMax() const { return m_nTranslucencyMax; }
  // 0 when the speed is not shown.
  int SpeedMax(bool activation) const { return activation ? m_nActivationSpeedMax : m_nInactivationSpeedMax; }

  qv::document::PagePropertySheet& Sheet() { return m_sheet; }

 private:
  qv::document::PagePropertySheet& m_sheet;
  bool m_bWindowEffect;
  bool m_bBuiltIn = true;
  std::vector<CString> m_activation, m_inactivation;
  int m_nTranslucencyMax = 0, m_nActivationSpeedMax = 10, m_nInactivationSpeedMax = 10;
};

class CPageJumpEffectModel {
 public:
  // offerProject: the "Use Project Setting" entry (pages, not the project).
  CPageJumpEffectModel(qv::document::PagePropertySheet& sheet, CPrjDoc* document, bool offerProject);
  // The page over an effect value and a duration in hundredths (-1 the
  // default) kept elsewhere: the project's default page flip; Commit
  // writes them back.
  CPageJumpEffectModel(int& effect, int& duration, CPrjDoc* document, bool offerProject);

  static constexpr const char kProjectSetting[] = "Use Project Setting";
  const std::vector<CString>& Names() const { return m_names; }
  CString Selected() const;
  bool DurationEnabled() const { return m_bDurationEnabled; }
  bool DefaultDuration() const { return m_nDuration == -1; }
  bool DefaultCheckEnabled() const { return m_bCheckEnabled; }
  CString DurationText() const;
  void OnEffectChange(const CString& name);
  void OnUseDefaultDuration(bool on);
  void OnDurationText(const CString& text) { m_strDuration = text; }
  // The values the command stores: -1 for the project setting and the
  // default duration; the duration in hundredths.
  int EffectValue() const;
  int Duration() const;
  void Commit();

 private:
  void ShowSettings();

  int& m_rEffect;
  int& m_rDuration;
  CPrjDoc* m_pDocument;
  bool m_bOfferProject;
  std::vector<CString> m_names;
  CString m_strName;
  int m_nValue = -1;
  int m_nDuration = -1;  // hundredths; -1 default
  CString m_strDuration;
  bool m_bUseProject = false;
  bool m_bDurationEnabled = false, m_bCheckEnabled = false;
};

// ---- "Image" ----------------------------------------------------------------------------------

// What the image page asks of the file system and the user.
struct ImagePageServices {
  // The file chosen for browsing, nothing on Cancel.
  std::function<std::optional<CString>(const CString& filter, int filterIndex, const CString& folder)> browse;
  // Whether a file is there.
  std::function<bool(const CString& path)> exists;
  // The animation's property dialog; whether it ended with OK.
  std::function<bool(CAnimatedObject& animation)> editAnimation = nullptr;
};

class CPageImageModel {
 public:
  CPageImageModel(qv::document::PagePropertySheet& sheet, CPrjItem* item, ImagePageServices services);

  static constexpr const char kFilter[] =
      "Bitmap Files (*.BMP)|*.bmp|PCX Files (*.PCX)|*.pcx|DIB Files (*.DIB)|*.dib|JPEG Files (*.JPG)|*.jpg|"
      "PNG Files (*.PNG)|*.png|GIF Files (*.GIF)|*.gif|"
      "All Graphic Files (*.BMP;*.PCX;*.DIB;*.JPG;*.PNG;*.GIF)|*.bmp;*.pcx;*.dib;*.jpg;*.png;*.gif||";
  static constexpr const char kPlaceholder[] = "~Norvane Dynamic Graphic.jpg";
  static constexpr const char kReplaceQuestion[] =
      "The image '%s' already exists in the project.\nThis will replace the existing image file and assign the new "
      "file to all objects that use it.\nThis action is irreversible! Do you wish to continue?";
  static int FilterIndexForFile(const CString& name);
  static std::vector<CString> DitherTypes(int method);

  // The project's graphics, and the entry that shows the image.
  const std::vector<CString>& Graphics() const { return m_graphics; }
  int GraphicSelection() const;
  CString ImagePath() const { return m_sheet.imageName; }
  const qv::document::PagePropertySheet& Values() const { return m_sheet; }

  bool DitherShown() const { return m_bDitherShown; }
  bool DitherControlsEnabled() const { return m_bDitherControls; }
  bool EnableDitheringEnabled() const { return m_bEnableDithering; }
  bool BitsEnabled() const { return m_bBits; }
  bool TypeListEnabled() const { return m_bTypeList; }
  bool DynamicShown() const { return m_bDynamic; }
  // "16 Bits": shown on panels with 16-bit graphics; while it is clear the
  // dithering is off and its controls disabled.
  bool SixteenBitsShown() const { return m_b16Panel; }
  bool SixteenBits() const { return m_sheet.outputResolution16 != 0; }
  void On16Bits(bool on);
  // "Additional...": the page's background animation, made (over the whole
  // page, behind its objects, its first frame the page's picture) or
  // edited in its own dialog; one left without frames leaves the page, and
  // the picture it gave with it. Each of the two is an undo step of its
  // own. Hidden where the panel's property 20315 answers 1.
  bool AdditionalShown() const { return m_bAdditional; }
  void OnAdditional();
  bool DefaultPathEnabled() const { return m_sheet.dynamicPathJoin == 0; }
  int BitsPerPixel() const { return m_nBits16 ? 16 : 8; }
  std::vector<CString> DitherTypes() const { return DitherTypes(m_sheet.ditherStyle); }
  int DitherSelection() const { return m_sheet.ditherStyle == 7 ? 0 : m_sheet.ditherStyle; }
  // "Image", "Image: %d colors" or "Image: True color".
  CString GroupCaption() const;

  void OnImageListChange(const CString& entry);
  void OnBrowse();
  void OnClear();
  void OnGraphicMode(int stretch);
  void OnEnableDithering(bool on);
  void OnBitsPerPixel(int bits);
  void OnDitherTypeChange(int index);
  void OnDefaultPath(const CString& path);
  void OnSerialJoinPath(int join);
  void OnAnalogErrorJoin(int join) { m_sheet.dynamicErrorJoin = join; }
  // A dynamic-graphic join box left: a join the project protects (or, on
  // panels of compiler type 12, the project's return join) is refused with
  // its warning and the join the page opened with comes back. The join
  // the box shows afterwards.
  int OnSerialJoinPathLeft();
  int OnAnalogErrorJoinLeft();
  void OnRefreshRate(const CString& text);
  // The colour count of the loaded picture (0 true colour, -1 none).
  void SetColourCount(int colours) { m_nColours = colours; }

 private:
  void InitDitherControls();
  void EnableDitherControls(bool on);
  void UpdateDitherEnable();
  void AfterImageChange();
  void UpdateDynamicGraphic();
  void StoreImage();
  bool RefusesDynamicJoin(int kind, int join) const;

  qv::document::PagePropertySheet& m_sheet;
  CPrjItem* m_pItem;
  ImagePageServices m_services;
  std::vector<CString> m_graphics;
  int m_nPanelCode = 0, m_nCompilerType = 0;
  bool m_bPng = false;
  int m_nKeptMethod = 0;
  int m_nBits16 = 0;
  int m_nColours = -1;
  bool m_bDitherShown = true, m_bDitherControls = true, m_bEnableDithering = true;
  bool m_bBits = false, m_bTypeList = false, m_bDynamic = false;
  bool m_b16Panel = false;
  bool m_bAdditional = false;
  int m_nOpeningPathJoin = 0, m_nOpeningErrorJoin = 0;
};

// ---- "Design" of a popup window ---------------------------------------------------------------

class CPagePopupModel {
 public:
  CPagePopupModel(qv::document::PagePropertySheet& sheet, CPrjItem* item);

  static constexpr const char kTooSmall[] = "Please enter a number greater or equal to 1.";
  static const std::vector<CString>& JoinTypes();  // "Left", "Top", "Width", "Height"

  int ShownType() const { return m_nType; }
  int ShownJoin() const { return m_sheet.popupJoins[m_nType]; }
  void OnJoinTypeChange(int type) { m_nType = type; }
  void OnAnalogJoin(int join) { m_sheet.popupJoins[m_nType] = join; }
  void OnShowHideJoin(int join) { m_sheet.join = join; }
  void OnDisplayOutputJoin(int join) { m_sheet.displayJoin = join; }
  void OnShowSystemBar(bool on) { m_sheet.showSystemBar = on ? 1 : 0; }
  // Left, top, width, height edits: enabled while no join drives them.
  bool EditEnabled(int type) const { return m_sheet.popupJoins[type] == 0; }
  bool AnalogJoinEnabled() const;
  bool ShowHideEnabled() const;
  bool DisplayOutputEnabled() const;
  bool ShowSystemBarShown() const { return m_bShowSystemBar; }
  // Width or height typed and the box left: the value kept, with the
  // message of a refused one.
  int OnSizeText(bool width, const CString& text);
  void OnPositionText(bool left, const CString& text);

 private:
  qv::document::PagePropertySheet& m_sheet;
  CPrjDoc* m_pDocument;
  int m_nType = 0;
  bool m_bSystemBar = false;
  bool m_bDisplayOutputModel = true;
  bool m_bShowSystemBar = false;
  bool m_bShowHideOpen = true;
};

// ---- "Header / Footer", "Compile", "Attribute" ------------------------------------------------

// The header/footer page writes the page data at every change.
class CPageHeaderFooterModel {
 public:
  explicit CPageHeaderFooterModel(CPrjItem* item);

  struct Line {
    CString text;
    int join = 0;
    int align = 0;
  };
  Line header, footer;
  int nextJoin = 0, prevJoin = 0;
  int nextFlag = 0, prevFlag = 0;
  int MaxSerialJoin() const { return m_nMaxSerial; }
  int MaxDigitalJoin() const { return m_nMaxDigital; }
  // The check of a typed or picked join; a refused one shows its message
  // (a protected join) and keeps the previous one.
  bool CheckSerialJoin(int join) const;
  bool CheckDigitalJoin(int join) const;
  // Auto: the next free join after the current one.
  int NextFreeSerial(int after) const;
  int NextFreeDigital(int after) const;
  void Apply();

 private:
  CPrjItem* m_pItem;
  int m_nMaxSerial = 0, m_nMaxDigital = 0;
};

class CPageCompileModel {
 public:
  CPageCompileModel(qv::document::PagePropertySheet& sheet, CPrjItem* item);

  bool CompileEnabled() const { return m_bCompileEnabled; }
  bool ReturnableShown() const { return m_bReturnableShown; }
  bool ReturnableEnabled() const { return m_bReturnableEnabled; }
  // "&Compile this page" clicked: the flag it shows afterwards.
  bool OnCompileThisPage();
  // Whether compilation may be switched off (asks or refuses with the
  // program's messages).
  bool ConfirmCompileOff();
  void OnReturnable(bool on) { m_sheet.returnable = on ? 1 : 0; }

 private:
  qv::document::PagePropertySheet& m_sheet;
  CPrjItem* m_pItem;
  bool m_bChecks = false;
  bool m_bCompileEnabled = true, m_bReturnableShown = false, m_bReturnableEnabled = true;
};

// ---- "Insert Subpage Reference Object" ---------------------------------------------------

// The subpages a page may show through a reference, in the project's
// order: neither the page itself, nor a page-group indicator (kind 7), nor
// an item the tree only holds for a folder or a moment.
std::vector<CString> ReferenceableSubpages(CPrjDoc& document, const CPrjItem* onPage);
// The help topic of the sheet by panel code.
inline int SubpageSheetHelpTopic(int panelCode) { return panelCode == 3 ? 1670 : panelCode == 1 ? 1665 : 1667; }

// ---- Click-assign choices ----------------------------------------------------------------

// "Assign Page Flip Name": "(None)", "(Return)" and the project's ordinary
// pages (no subpage, window layout, sound page or the page being edited),
// sorted as the list shows them.
std::vector<CString> PageFlipChoices(CPrjDoc& document);
// The name a flip choice gives the tool: "None" while no entry was chosen.
inline constexpr const char kNoPageFlipChosen[] = "None";
// "Assign Frame Thickness": none, thin, medium, thick; the dialog opens on
// thin.
inline constexpr int kFrameThicknessOnOpening = 1;
inline constexpr int kClickAssignHelpTopic = 2103;

}  // namespace qv::windows
