// The Page Properties sheet's decisions and the models of its pages.
#include "qvwinmodels/pagesheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/actions.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/rescontainer.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/legend.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvsettings/profile.h"
#include "qvshell/shell.h"
#include "qvwinmodels/framecommands.h"
#include "qvmodel/designerasks.h"
#include "numbertext.h"

namespace qv::windows {

namespace {

// The answer is a code and not a yes or no. Callers compare it with 1 or 2, and which of the two
// turns a control off depends on the property: 1 closes the background colour, 2 closes the
// subpage width.
int Supports(int property, int value = 0) { return pnlIsPropSupport(property, value, -1, ""); }

// Reads the number at the start of the text and ignores the rest: "12px" gives 12, and text
// without a number gives 0.
int Leading(const CString& text) { return std::atoi(text.GetString()); }

// Models may be made without a page item, so code that needs the document must be ready for null.
CPrjDoc* DocumentOf(CPrjItem* item) { return item ? item->GetDocument() : nullptr; }

// The picture that stands in for a dynamic graphic, in the program's
// graphics folder.
CString PlaceholderPath() {
  return qv::JoinPath(qv::objects::GetProgramGraphicsFolder(), CPageImageModel::kPlaceholder);
}

}  // namespace

// ---- The sheet ------------------------------------------------------------------------------

CString PageSheetPageCaption(PageSheetPage page) {
  // Captions do not follow the names of the values: kDisplayMode shows as Attribute and kPopup as
  // Design. A value without a case gives an empty caption.
  switch (page) {
    case PageSheetPage::kDisplay: return "Display";
    case PageSheetPage::kTitle: return "Title";
    case PageSheetPage::kJoin: return "Join";
    case PageSheetPage::kImage: return "Image";
    case PageSheetPage::kCompile: return "Compile";
    case PageSheetPage::kDisplayMode: return "Attribute";
    case PageSheetPage::kDescription: return "Description";
    case PageSheetPage::kPopup: return "Design";
    case PageSheetPage::kEffect: return "Effect";
    case PageSheetPage::kHeaderFooter: return "Header / Footer";
    case PageSheetPage::kJumpEffect: return "Page Flip Effect";
    case PageSheetPage::kHardKeys: return "Hard Keys";
  }
  return CString();
}

// The order of the tests is the order of the pages in the sheet. Display and Description are in
// every sheet, and the others follow the sheet's flags.
std::vector<PageSheetPage> PageSheetPages(const qv::document::PagePropertySheet& sheet) {
  using P = PageSheetPage;
  std::vector<P> pages{P::kDisplay};
  if (sheet.hasTitle) pages.push_back(P::kTitle);
  if (sheet.hasJoin) pages.push_back(P::kJoin);
  if (sheet.hasImage) pages.push_back(P::kImage);
  if (sheet.hasCompile) pages.push_back(P::kCompile);
  if (sheet.hasDisplayMode) pages.push_back(P::kDisplayMode);
  pages.push_back(P::kDescription);
  if (sheet.hasPopup) pages.push_back(P::kPopup);
  if (sheet.hasEffect) pages.push_back(P::kEffect);
  if (sheet.hasHeaderFooter) pages.push_back(P::kHeaderFooter);
  if (sheet.hasJumpEffect) pages.push_back(P::kJumpEffect);
  if (sheet.hasHardKeys) pages.push_back(P::kHardKeys);
  return pages;
}

// The flags do not exclude one another: a system bar can be a popup window as well. Code that
// tells the two apart has to ask for the system bar first or rule it out.
PageKind PageKindOf(CPrjItem& item) {
  PageKind kind;
  kind.subpage = item.IsSubpage() != 0;
  kind.popup = item.IsPopupWindow() != 0;
  kind.systemBar = item.IsSystemBar() != 0;
  kind.docking = item.IsDockingReleasePage() != 0;
  kind.windowLayout = item.IsWindowLayout() != 0;
  return kind;
}

// The first match wins, so a system bar that is also a popup gets the system bar's title. A page
// with none of the four flags, a plain subpage included, keeps the given caption.
CString PageSheetCaption(const PageKind& kind, const CString& given) {
  if (kind.systemBar) return "System Bar Window Properties";
  if (kind.docking) return "Docking Station Window Properties";
  if (kind.popup) return "Popup Window Properties";
  if (kind.windowLayout) return "Window layout Properties";
  return given;
}

// The library's topic comes first, and 0 there means that it names none. The built-in topic is
// then found in steps in which a later one overrules an earlier: with panel code 9 a popup gets
// 4022 at first and ends with 4004 or 4003, by its subpage flag.
int PageSheetHelpTopic(const PageKind& kind, const PageHelpIds& library, int panelCode) {
  int topic = library.page;
  // The popup's topic replaces the page's even when it is 0, so a popup without a library topic
  // goes on to the built-in numbers and not to the library's page topic.
  if (kind.popup && !kind.systemBar) topic = library.popup;
  if (kind.systemBar) topic = library.systemBar;
  if (topic != 0) return topic;
  topic = panelCode == 1 ? 1653 : panelCode == 3 ? 1660 : panelCode == 4 ? 2006 : 1657;
  if (kind.popup && !kind.systemBar) topic = 4022;
  if (kind.systemBar) topic = 2026;
  if (panelCode == 9 || panelCode == 10 || panelCode == 13) topic = kind.subpage ? 4004 : 4003;
  return topic;
}

// Returns the message for the first test that fails, width before height, or nothing when the size
// can stay. Window layouts are not tested.
std::optional<CString> CheckPageSheetSize(const PageSizeCheck& check) {
  if (check.kind.windowLayout) return std::nullopt;
  CString message;
  if (check.width < 1 || check.width > check.panelWidth) {
    message.Format("The page width %i can not be bigger than panel width(%i).", check.width, check.panelWidth);
    return message;
  }
  if (check.height < 1 || check.height > check.panelHeight) {
    message.Format("The page height %i can not be bigger than panel height(%i).", check.height, check.panelHeight);
    return message;
  }
  // A divisor of 0 must not reach the division below, and 1 would allow the whole panel, which the
  // two side tests have already ensured.
  if (!check.kind.popup || check.popupDivisor == 0 || check.popupDivisor == 1 || !check.hasPopupPage)
    return std::nullopt;
  // Areas are compared and not sides, in 64 bits so that the products cannot overflow. On a panel
  // of 1920 by 1080 with divisor 2 the largest area is 1036800: a window of 1920 by 540 passes and
  // one of 1920 by 541 does not.
  const long long largest = static_cast<long long>(check.panelHeight) * check.panelWidth / check.popupDivisor;
  if (static_cast<long long>(check.width) * check.height > largest) {
    // The text names the divisor 2 whatever the panel's is.
    message.Format(
        "The size is over max size. The max size for Popup Window is (Project Widht * Project Heigh) / 2 = %i.",
        static_cast<int>(largest));
    return message;
  }
  return std::nullopt;
}

int PickSheetJoin(CPrjDoc* document, qv::objdialogs::IJoinComboBox* box, int kind, int join) {
  // The map is opened for a legend of its own, as the join boxes of a
  // page belong to no object.
  CLegend legend;
  int picked = join;
  {
    // The picker is given the legend's address, so the legend is declared outside this block and
    // outlives it.
    qv::objdialogs::CJoinPicker picker;
    picker.Init(nullptr, &legend, box, kind, join, 0);
    picker.SetDocument(document);
    picked = picker.PickFromJoinMap();
  }
  // A negative answer means that nothing was picked, and the join passed in is kept.
  return picked < 0 ? join : picked;
}

// ---- "Display" ------------------------------------------------------------------------------

CPageDisplayModel::CPageDisplayModel(qv::document::PagePropertySheet& sheet, CPrjItem* item)
    : m_sheet(sheet), m_pItem(item) {
  if (CPrjDoc* document = DocumentOf(item)) {
    m_nPanelWidth = document->GetPrjData()->m_nPageWidth;
    m_nPanelHeight = document->GetPrjData()->m_nPageHeight;
  }
  const PageKind kind = item ? PageKindOf(*item) : PageKind{};
  m_bSubpage = kind.subpage;
  // For a page that is no subpage the panel's answer is set first, and the tests that follow only
  // turn controls off. A popup or window layout therefore cannot be resized here even where the
  // panel allows it.
  if (!kind.subpage) m_bWidthEnabled = m_bHeightEnabled = pnlAllowChangePageSize() != 0;
  if (kind.popup || kind.windowLayout) m_bWidthEnabled = m_bHeightEnabled = false;
  const int compiler = pnlGetCompilerType();
  if (compiler == 12 || compiler == 13) m_bResizeEnabled = false;
  if (kind.windowLayout) m_bColourEnabled = false;
  if (!kind.subpage) {
    if (Supports(pnl::kPropPageBackgroundColour) == 1) m_bColourEnabled = false;
  } else {
    // The property asked for depends on the kind of window, and the system bar goes first because
    // it can be a popup as well.
    const int colour = kind.systemBar ? 40149 : kind.popup ? 50148 : 30148;
    if (Supports(colour) == 1) m_bColourEnabled = false;
    if (Supports(pnl::kPropSubpageWidth) == 2) m_bWidthEnabled = false;
    if (Supports(pnl::kPropSubpageHeight) == 2) m_bHeightEnabled = false;
  }
  if (compiler == 13) m_bGridEnabled = false;
  // Transparent backgrounds: as the panel's page properties say, and for
  // subpages on panels without page properties.
  bool transparent = kind.subpage;
  if (pnlGetObjPropCount(22, "") > 0) {
    const int property = !kind.subpage ? 20168 : kind.systemBar ? 40169 : kind.popup ? 50168 : 30168;
    transparent = Supports(property) == 2;
  }
  if (transparent) m_wColourKinds = 2;
}

// A spacing of the sheet's own that is not among the fixed ones goes in front, so that the list
// can show it: 10 gives 10, 4, 8, 12, 24, 32. An empty spacing adds nothing.
std::vector<CString> CPageDisplayModel::GridEntries(bool horizontal) const {
  std::vector<CString> entries{"4", "8", "12", "24", "32"};
  const CString& own = horizontal ? m_sheet.gridX : m_sheet.gridY;
  if (!own.IsEmpty() && std::find(entries.begin(), entries.end(), own) == entries.end())
    entries.insert(entries.begin(), own);
  return entries;
}

int CPageDisplayModel::CheckSide(const CString& text, bool width) {
  int& member = width ? m_sheet.width : m_sheet.height;
  const int value = Leading(text);
  if (value <= 0) {
    AppMessageBox(width ? "Incorrect width value has been entered.\nminimum width value has been set for you"
                        : "Incorrect height value has been entered.\nminimum width value has been set for you.");
    return 1;
  }
  const int limit = width ? m_nPanelWidth : m_nPanelHeight;
  // Only subpages are held to the panel's size here: 2000 on a panel 1280 wide is stored and
  // returned as 1280. On other pages the number is stored as typed. A panel side of 0, as without
  // a document, sets no limit.
  if (m_bSubpage && limit > 0 && value > limit) {
    AppMessageBox(
        width ? "Sub page width can not be bigger than panel width.\nSub page width has been set to page width for you."
              : "Sub page height can not be bigger than panel height.\nSub page height has been set to page height for "
                "you.");
    member = limit;
    return limit;
  }
  member = value;
  return value;
}

int CPageDisplayModel::OnWidthText(const CString& text) { return CheckSide(text, true); }
int CPageDisplayModel::OnHeightText(const CString& text) { return CheckSide(text, false); }

// Takes plain digits from 2 to 32 and otherwise returns the stored spacing, so that the box can go
// back to it. What is accepted is stored in its shortest form, so "08" becomes "8"; a sign or a
// blank in the text makes it refused.
CString CPageDisplayModel::OnGridText(bool horizontal, const CString& text) {
  CString& member = horizontal ? m_sheet.gridX : m_sheet.gridY;
  const int value = Leading(text);
  const bool number = !text.IsEmpty() && text.SpanIncluding("0123456789") == text;
  if (!number || value < 2 || value > 32) return member;
  member = Decimal(value);
  if (m_pItem) {
    // The page's views show the new spacing at once.
    CPageData& data = *m_pItem->GetPageData();
    (horizontal ? data.m_nGridX : data.m_nGridY) = value;
    m_pItem->UpdateViews(ViewUpdate::kFonts, nullptr);
  }
  return member;
}

// Writes to the page as well as to the sheet, so the views change while the sheet is still open.
// Without an item only the sheet changes.
void CPageDisplayModel::OnDisplayGrid(bool on) {
  m_sheet.displayGrid = on ? 1 : 0;
  if (!m_pItem) return;
  m_pItem->GetPageData()->m_bGridVisible = m_sheet.displayGrid;
  m_pItem->UpdateViews(ViewUpdate::kEverything, nullptr);
}

// The colour and its options belong together, so both are in the page's data before the views are
// told to draw.
void CPageDisplayModel::OnBackgroundColour(COLORREF colour, WORD options) {
  m_sheet.background = colour;
  m_sheet.background16 = options;
  if (!m_pItem) return;
  m_pItem->GetPageData()->m_crBack = colour;
  m_pItem->GetPageData()->m_wBack = options;
  m_pItem->UpdateViews(ViewUpdate::kFonts, nullptr);
}

// Takes a popup's size over without CheckSide or a message; the width and height boxes of this
// page are disabled for popups.
void CPageDisplayModel::FollowPopupSize(int width, int height) {
  m_sheet.width = width;
  m_sheet.height = height;
}

// ---- Effects --------------------------------------------------------------------------------

namespace {

// The lowest library version whose own effect lists are used; below it the built-in names serve.
constexpr DWORD kLibraryLists = 10090000;

// Set 1 gives the effects that show a page and set 0 those that take it away. The list keeps the
// library's order and is empty when the library has no first name.
std::vector<CString> LibraryEffects(int set) {
  std::vector<CString> names;
  char buffer[PNL_TEXT_SIZE] = {};
  for (BOOL more = pnlGetFirstPageEffectName(buffer, set, sizeof buffer); more;
       more = pnlGetNextPageEffectName(buffer, set, sizeof buffer))
    names.emplace_back(buffer);
  return names;
}

}  // namespace

// Selection finds its row by comparing these texts with what BuiltInEffectName returns, so the
// spelling of the two has to agree.
const std::vector<CString>& BuiltInEffectList(bool activation) {
  static const std::vector<CString> shown{
      "[None]",          "Emerge",           "Fly From Left",     "Fly From Top",        "Fly From Right",
      "Fly From Bottom", "Fly From TopLeft", "Fly From TopRight", "Fly From BottomLeft", "Fly From BottomRight"};
  static const std::vector<CString> gone{
      "[None]",        "Dissolve",       "Fly To Left",     "Fly To Top",        "Fly To Right",
      "Fly To Bottom", "Fly To TopLeft", "Fly To TopRight", "Fly To BottomLeft", "Fly To BottomRight"};
  return activation ? shown : gone;
}

CPageEffectModel::CPageEffectModel(qv::document::PagePropertySheet& sheet, bool windowEffect)
    : m_sheet(sheet), m_bWindowEffect(windowEffect) {
  // The version is judged once. EffectCode and Selection follow this flag, so that names and codes
  // come from the same source.
  m_bBuiltIn = pnlGetVersionNumeric("") < kLibraryLists;
  if (m_bBuiltIn) {
    m_activation = BuiltInEffectList(true);
    m_inactivation = BuiltInEffectList(false);
    m_nTranslucencyMax = 100;
    return;
  }
  m_activation = LibraryEffects(1);
  m_inactivation = LibraryEffects(0);
  // A negative answer from the library counts as no range, here and for the two speeds.
  // Translucency is for window effects alone.
  m_nTranslucencyMax = windowEffect ? std::max(0, pnlGetTranslucent()) : 0;
  m_nInactivationSpeedMax = std::max(0, pnlGetEffectSpeed(0));
  m_nActivationSpeedMax = std::max(0, pnlGetEffectSpeed(1));
}

int CPageEffectModel::EffectCode(const CString& name) const {
  return m_bBuiltIn ? BuiltInEffectCode(name) : pnlGetPageEffectValue(name.GetString());
}

// Goes from the stored code to its name and from the name to its row. A code without a name, or a
// name the list does not hold, gives -1 and so no selection.
int CPageEffectModel::Selection(bool activation) const {
  const int code = activation ? m_sheet.effectType : m_sheet.finalEffect;
  CString name;
  if (m_bBuiltIn) {
    name = BuiltInEffectName(code, activation);
  } else {
    char buffer[PNL_TEXT_SIZE] = {};
    if (pnlGetPageEffectName(code, buffer, activation ? 1 : 0, sizeof buffer)) name = buffer;
  }
  const std::vector<CString>& names = Names(activation);
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() || name.IsEmpty() ? -1 : static_cast<int>(it - names.begin());
}

void CPageEffectModel::OnEffectChange(bool activation, const CString& name) {
  (activation ? m_sheet.effectType : m_sheet.finalEffect) = EffectCode(name);
}

// ---- "Page Flip Effect" ---------------------------------------------------------------------

CPageJumpEffectModel::CPageJumpEffectModel(qv::document::PagePropertySheet& sheet, CPrjDoc* document, bool offerProject)
    : CPageJumpEffectModel(sheet.jumpEffectType, sheet.jumpEffectDuration, document, offerProject) {}

// Works on copies of the two values. The references are written by Commit alone, so leaving
// without Commit changes nothing, and the caller's variables must outlive the model.
CPageJumpEffectModel::CPageJumpEffectModel(int& effect, int& duration, CPrjDoc* document, bool offerProject)
    : m_rEffect(effect), m_rDuration(duration), m_pDocument(document), m_bOfferProject(offerProject) {
  char buffer[PNL_TEXT_SIZE] = {};
  for (BOOL more = pnlGetFirstPageFlipEffectName(buffer, sizeof buffer); more;
       more = pnlGetNextPageFlipEffectName(buffer, sizeof buffer))
    m_names.emplace_back(buffer);
  // Added before the sort, so the project's setting takes its alphabetical place among the
  // library's names.
  if (offerProject) m_names.emplace_back(kProjectSetting);
  // The list is sorted.
  std::sort(m_names.begin(), m_names.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  m_nValue = effect;
  m_nDuration = duration;
  ShowSettings();
}

// An effect of -1 stands for the project's setting where that is offered. A duration is held in
// hundredths, so 25 shows as 0.25, and -1 stands for the default duration and shows as an empty
// box.
void CPageJumpEffectModel::ShowSettings() {
  if ((m_nValue == -1 && m_bOfferProject) || m_bUseProject) {
    m_bUseProject = true;
    m_nDuration = -1;
    m_strName = kProjectSetting;
    m_bDurationEnabled = false;
    m_bCheckEnabled = false;
    m_strDuration.Empty();
    return;
  }
  char buffer[PNL_TEXT_SIZE] = {};
  m_strName = pnlGetPageFlipEffectName(m_nValue, buffer, sizeof buffer) ? CString(buffer) : CString();
  // An effect the list does not hold falls back to the first name. EffectValue reads the shown
  // name, so Commit then stores that entry's effect.
  if (std::find(m_names.begin(), m_names.end(), m_strName) == m_names.end())
    m_strName = m_names.empty() ? CString() : m_names.front();
  const bool none = m_strName == "None";
  m_bCheckEnabled = !none;
  m_bDurationEnabled = !none && m_nDuration != -1;
  if (m_nDuration != -1)
    m_strDuration.Format("%.2f", m_nDuration * 0.01);
  else
    m_strDuration.Empty();
}

CString CPageJumpEffectModel::Selected() const { return m_strName; }

CString CPageJumpEffectModel::DurationText() const { return m_strDuration; }

void CPageJumpEffectModel::OnEffectChange(const CString& name) {
  m_strName = name;
  if (name == kProjectSetting) {
    m_bUseProject = true;
    ShowSettings();
    return;
  }
  // Cleared before the settings are worked out, because EffectValue and Duration both return -1
  // while the flag is set.
  m_bUseProject = false;
  m_nValue = pnlGetPageFlipEffectValue(name.GetString());
  if (name == "None") {
    m_bDurationEnabled = false;
    m_bCheckEnabled = false;
    return;
  }
  m_bCheckEnabled = true;
  // With the default in force it stays in force. Otherwise the new effect starts again from 0.25,
  // whatever duration was set for the effect before.
  OnUseDefaultDuration(m_nDuration == -1);
}

// The number and the text change together: ShowSettings makes the text from the number, and
// Duration makes its result from the text. Going back from the default starts at 0.25, held as 25.
void CPageJumpEffectModel::OnUseDefaultDuration(bool on) {
  if (on) {
    m_nDuration = -1;
    m_strDuration.Empty();
    m_bDurationEnabled = false;
    return;
  }
  m_strDuration = "0.25";
  m_nDuration = 25;
  m_bDurationEnabled = true;
}

int CPageJumpEffectModel::EffectValue() const {
  return m_bUseProject ? -1 : pnlGetPageFlipEffectValue(m_strName.GetString());
}

// The text decides the value, while m_nDuration only tells whether the default is in force. The
// product is rounded and not cut, since 0.29 times 100 lies just under 29 in floating point and
// would be cut to 28.
int CPageJumpEffectModel::Duration() const {
  if (m_bUseProject || m_nDuration == -1 || m_strDuration.IsEmpty()) return -1;
  return static_cast<int>(std::lround(std::atof(m_strDuration.GetString()) * 100.0));
}

void CPageJumpEffectModel::Commit() {
  m_rEffect = EffectValue();
  m_rDuration = Duration();
}

// ---- "Image" ----------------------------------------------------------------------------------

int CPageImageModel::FilterIndexForFile(const CString& name) {
  // The last three characters decide, without regard to case and without asking for a dot:
  // photo.png gives 5, while photo.jpeg ends in PEG and gives 7, the row for everything else.
  if (name.GetLength() < 3) return 7;
  CString ext = name.Right(3);
  ext.MakeUpper();
  // The order has to agree with the rows of kFilter, because OnBrowse stores the row found here
  // and opens the next dialog on it.
  static const std::array<const char*, 6> kinds{"BMP", "PCX", "DIB", "JPG", "PNG", "GIF"};
  for (size_t i = 0; i < kinds.size(); ++i)
    if (ext == kinds[i]) return static_cast<int>(i) + 1;
  return 7;
}

std::vector<CString> CPageImageModel::DitherTypes(int method) {
  // Method 7 is the one OnBitsPerPixel sets for 16 bits. In the other list a row's place is the
  // style number itself, since OnDitherTypeChange stores the index, so its order must not change.
  if (method == 7) return {"Norvane"};
  return {"Floyd Stein", "Stucki", "Burkes", "Sierra", "Stevenson Arce", "Jarvis", "Ordered"};
}

namespace {

// Appends the project's pictures the list does not hold yet, in the
// project's order.
void AddProjectGraphics(CPrjDoc* document, std::vector<CString>& graphics) {
  if (!document) return;
  // Names the list already holds are passed over, so this can run again whenever the project gains
  // pictures, as OnAdditional does.
  CPrjDocIterator it(document);
  for (CResourceItem* resource = it.GetFirstAnyResource(); resource; resource = it.GetNextAnyResource())
    if (resource->GetType() == CResourceItem::kImage &&
        std::find(graphics.begin(), graphics.end(), resource->GetFileName()) == graphics.end())
      graphics.push_back(resource->GetFileName());
}

}  // namespace

// InitDitherControls runs last because it works from the panel code, the compiler type and the
// 16-bit answers gathered before it.
CPageImageModel::CPageImageModel(qv::document::PagePropertySheet& sheet, CPrjItem* item, ImagePageServices services)
    : m_sheet(sheet), m_pItem(item), m_services(std::move(services)) {
  m_nPanelCode = pnlGetPanelCode();
  m_nCompilerType = pnlGetCompilerType();
  m_nBits16 = sheet.ditherStyle == 7 ? 1 : 0;
  AddProjectGraphics(DocumentOf(item), m_graphics);
  // The dynamic graphic needs the picture that stands in for it.
  m_bDynamic = pnlHasDynamicGraphic() != 0 && (!m_services.exists || m_services.exists(PlaceholderPath()));
  // The joins the sheet opened with are what a refused join goes back to when its box is left.
  m_nOpeningPathJoin = sheet.dynamicPathJoin;
  m_nOpeningErrorJoin = sheet.dynamicErrorJoin;
  m_b16Panel = pnlIsSupport16BitsGraphic() != 0;
  m_bAdditional = item != nullptr && Supports(pnl::kPropPageAdditionalImage) != 1;
  InitDitherControls();
}

// The sheet's name is compared without its folder and without regard to case, and the first entry
// that begins with it is taken.
int CPageImageModel::GraphicSelection() const {
  if (m_sheet.imageName.IsEmpty()) return -1;
  const CString name = qv::FileNameOf(m_sheet.imageName);
  for (size_t i = 0; i < m_graphics.size(); ++i)
    if (m_graphics[i].Left(name.GetLength()).CompareNoCase(name) == 0) return static_cast<int>(i);
  return -1;
}

// A negative count means that no count is known, as after OnClear, and 0 means true color.
CString CPageImageModel::GroupCaption() const {
  if (m_nColours < 0) return "Image";
  if (m_nColours == 0) return "Image: True color";
  CString caption;
  caption.Format("Image: %d colors", m_nColours);
  return caption;
}

// The shown flag is found first because AfterImageChange reads it. AfterImageChange comes last
// because the picture itself can rule dithering out again.
void CPageImageModel::InitDitherControls() {
  m_nKeptMethod = m_sheet.ditherStyle;
  const int property = m_pItem && m_pItem->IsSubpage() ? 30302 : 20302;
  m_bDitherShown = Supports(property, 1) != 1;
  if (m_bDitherShown) EnableDitherControls(m_sheet.dynamicDefaultPath.IsEmpty() && m_sheet.dynamicPathJoin == 0);
  UpdateDitherEnable();
  AfterImageChange();
}

// Turning the controls off also clears the sheet's dither flag, so turning them on later does not
// bring the setting back.
void CPageImageModel::EnableDitherControls(bool on) {
  if (!on) m_sheet.dither = 0;
  m_bDitherControls = on;
}

// Works out the flags from the sheet and the last EnableDitherControls, so it has to follow each
// change of either. The bit choice needs panel code 3, 4 or 8 besides, and the type list is closed
// for 16 bits, which has a single method.
void CPageImageModel::UpdateDitherEnable() {
  m_bEnableDithering = m_bDitherControls && m_sheet.dynamicDefaultPath.IsEmpty() && m_sheet.dynamicPathJoin == 0 &&
                       m_nCompilerType != 12;
  const bool on = m_sheet.dither != 0 && m_bEnableDithering;
  m_bBits = on && (m_nPanelCode == 3 || m_nPanelCode == 4 || m_nPanelCode == 8);
  m_bTypeList = on && m_nBits16 == 0;
}

// Decides anew whether the picture may be dithered. The placeholder is not dithered, nor is a PNG
// on a panel that takes PNG. For other pictures a default path or a path join of a dynamic graphic
// rules it out.
void CPageImageModel::AfterImageChange() {
  const CString& path = m_sheet.imageName;
  if (path.Find(kPlaceholder) >= 0) {
    EnableDitherControls(false);
  } else {
    CString lower = path;
    lower.MakeLower();
    const bool png = lower.GetLength() >= 4 && lower.Right(4) == ".png";
    // On panels with 16-bit graphics a picture is dithered only when it is
    // made 16 bits.
    const bool sixteen = !m_b16Panel || m_sheet.outputResolution16 != 0;
    if (png && pnlIsSupportPNGFormat(""))
      EnableDitherControls(false);
    else if (m_bDitherShown)
      EnableDitherControls(sixteen && m_sheet.dynamicDefaultPath.IsEmpty() && m_sheet.dynamicPathJoin == 0);
    else if (!sixteen)
      EnableDitherControls(false);
  }
  UpdateDitherEnable();
}

void CPageImageModel::StoreImage() {
  // The page's view shows the change at once.
  if (!m_pItem) return;
  // The order counts: the container gets the name and modes, the conversion for the panel works
  // from them, and the fitting and drawing come after it. Mode 2 is the stretched picture, which
  // needs no fitting.
  CResContainer& back = m_pItem->GetPageData()->GetResContainer();
  back.SetResourceName(m_sheet.imageName);
  back.m_nGraphicsMode = m_sheet.stretch ? 2 : 1;
  back.m_bDither = m_sheet.dither;
  back.m_nDitherStyle = m_sheet.ditherStyle;
  m_pItem->ConvertBackgroundForPanel(m_pItem->GetDocument(), CString(), CString());
  if (back.m_nGraphicsMode != 2) m_pItem->FitBackgroundToPage();
  m_pItem->UpdateViews(ViewUpdate::kEverything, nullptr);
}

void CPageImageModel::OnImageListChange(const CString& entry) {
  // Picking the entry already in use stops here, which spares another conversion of the picture.
  if (entry.IsEmpty() || entry == m_sheet.imageName) return;
  m_sheet.imageName = entry;
  AfterImageChange();
  StoreImage();
}

// A cancelled dialog, a file that does not exist and one that cannot be read each leave the
// sheet's image as it was. Folder and file type are stored before the picture is loaded, so the
// next dialog starts there even when the loading fails.
void CPageImageModel::OnBrowse() {
  if (!m_services.browse) return;
  const CString ini = qv::document::SettingsFileOf(DocumentOf(m_pItem));
  // The stored row comes from a settings file, so it is brought into range: 0 becomes 1 and 12
  // becomes 7.
  const int index = std::clamp(qv::GetProfileNumber(ini, "Graphics", "TypeIndex", 7), 1, 7);
  const CString folder = qv::GetProfileText(ini, "Folders", "LastGraphicsDirSelected", CString());
  const std::optional<CString> chosen = m_services.browse(kFilter, index, folder);
  if (!chosen || chosen->IsEmpty()) return;  // the previous image stays
  if (m_services.exists && !m_services.exists(*chosen)) return;
  qv::WriteProfileNumber(ini, "Graphics", "TypeIndex", FilterIndexForFile(*chosen));
  // Both views look into the text of chosen, which therefore has to stay unchanged while they are
  // in use.
  const std::string_view full(chosen->GetString(), static_cast<size_t>(chosen->GetLength()));
  const std::string_view name = qv::FileNamePart(full);
  qv::WriteProfileText(ini, "Folders", "LastGraphicsDirSelected",
                       CString(std::string(full.substr(0, full.size() - name.size())).c_str()));
  // The picture becomes one of the project's images. One of the same name
  // there already is replaced only when the designer says so; otherwise
  // the project's picture stays and is shown.
  CPrjDoc* document = DocumentOf(m_pItem);
  const CString fileName(std::string(name).c_str());
  if (CResourceItem* existing = document ? document->FindResource(CResourceItem::kImage, fileName) : nullptr) {
    CString question;
    question.Format(kReplaceQuestion, fileName.GetString());
    // The replacing runs only after a Yes. After a No the code goes on below and shows the
    // project's own picture of that name.
    if (AppMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES &&
        !ReplaceProjectImageFile(*document, *existing, *chosen)) {
      AppMessageBox("The image file could not be read.");
      return;
    }
  } else if (document && !document->LoadImageFileResource(*chosen)) {
    AppMessageBox("The image file could not be read.");
    return;
  }
  if (std::find(m_graphics.begin(), m_graphics.end(), fileName) == m_graphics.end()) m_graphics.push_back(fileName);
  // The sheet gets the bare file name, the same one the project's images are searched by.
  m_sheet.imageName = fileName;
  AfterImageChange();
  StoreImage();
}

// The page loses its picture first, and then the dither controls start afresh. A dynamic path or
// join that is still set brings the placeholder back; that call cannot return here, because
// UpdateDynamicGraphic clears only when neither is set.
void CPageImageModel::OnClear() {
  m_nColours = -1;
  m_sheet.imageName.Empty();
  StoreImage();
  InitDitherControls();
  if (!m_sheet.dynamicDefaultPath.IsEmpty() || m_sheet.dynamicPathJoin != 0) UpdateDynamicGraphic();
}

// The page is converted again only when the new choice made AfterImageChange clear the dither
// flag.
void CPageImageModel::On16Bits(bool on) {
  m_sheet.outputResolution16 = on ? 1 : 0;
  const int dither = m_sheet.dither;
  AfterImageChange();
  if (m_sheet.dither != dither) StoreImage();
}

namespace {

// The file name of an animation's frame (its names may hold a folder).
CString FrameFile(const CAnimatedObject& animation, int frame) { return qv::FileNameOf(animation.GetFrameName(frame)); }

}  // namespace

// Edits the page's background animation or makes a new one. An existing animation left without
// frames goes off the page as an undoable step, and a new one joins the page only when it was
// accepted with at least one frame.
void CPageImageModel::OnAdditional() {
  if (!m_pItem || !m_services.editAnimation) return;
  CPrjItem& page = *m_pItem;
  if (CAnimatedObject* animation = page.GetBackgroundAnimation()) {
    // Read before the editor runs, because afterwards the frames may be gone and the picture they
    // gave the page could not be recognised.
    const CString first = animation->GetFrameCount() > 0 ? FrameFile(*animation, 0) : CString();
    m_services.editAnimation(*animation);
    if (animation->GetFrameCount() > 0) return;
    // Left without frames: off the page (the step keeps it for undo), and
    // the picture it gave the page with it.
    auto step = std::make_unique<CActionStep>();
    step->SetType(ACTION_DELETE_OBJECTS);
    step->AddAction(std::make_unique<CActionObj>(animation, ACTION_DELETE_OBJECTS));
    page.AddUndoAction(std::move(step));
    page.SetModified(TRUE);
    const CString shown = qv::FileNameOf(m_sheet.imageName);
    // The image is cleared only while it is still the animation's first frame; another picture
    // chosen since then stays.
    if (!first.IsEmpty() && shown.CompareNoCase(first) == 0) OnClear();
    page.UpdateViews(ViewUpdate::kEverything, nullptr);
    return;
  }
  const CSize size = page.GetPageSize();
  // Kind 25 is the animated object, made here as large as the page. The pointer owns it until the
  // page takes it, so the early returns below delete it.
  std::unique_ptr<CDrawObj> object(CQWNObjectFactory().NewObject(25, TRUE, 0, 0, size.cx, size.cy));
  auto* fresh = dynamic_cast<CAnimatedObject*>(object.get());
  if (!fresh) return;
  fresh->SetPageItem(&page);
  fresh->m_bPageImage = 1;
  // Cancelled, or left without frames: the animation is not made.
  if (!m_services.editAnimation(*fresh) || fresh->GetFrameCount() == 0) return;
  // Its pictures are stretched over the page, behind every other object.
  fresh->SetGraphicsMode(1);
  if (!page.AddObject(fresh)) return;
  // The page holds the object from here on, so the pointer has to let go of it; otherwise it would
  // be deleted at the end of this method.
  object.release();
  CObjectList& objects = page.GetPageData()->GetObjectList();
  if (objects.Remove(fresh)) objects.AddHead(fresh);
  fresh->LoadFrameResources();
  auto step = std::make_unique<CActionStep>();
  step->SetType(ACTION_DRAW_OBJECT);
  step->AddAction(std::make_unique<CActionObj>(fresh, ACTION_DRAW_OBJECT));
  page.AddUndoAction(std::move(step));
  page.SetModified(TRUE);
  // The first frame becomes the page's image, and by this name a later edit recognises the picture
  // as the animation's.
  m_sheet.imageName = FrameFile(*fresh, 0);
  // Its pictures are the project's now: the list offers them.
  AddProjectGraphics(DocumentOf(&page), m_graphics);
  AfterImageChange();
  StoreImage();
}

void CPageImageModel::OnGraphicMode(int stretch) {
  if (stretch == m_sheet.stretch) return;
  m_sheet.stretch = stretch;
  StoreImage();
}

void CPageImageModel::OnEnableDithering(bool on) {
  m_sheet.dither = on ? 1 : 0;
  UpdateDitherEnable();
  StoreImage();
}

// Style 7 means 16 bits, and the style used before is kept for the way back. From style 2,
// choosing 16 stores 7 and keeps 2, and leaving 16 restores 2. A sheet that opened with 7 has no
// earlier style and goes to 0.
void CPageImageModel::OnBitsPerPixel(int bits) {
  const int flag = bits == 16 ? 1 : 0;
  if (flag == m_nBits16) return;
  if (flag == 0) {
    m_sheet.ditherStyle = m_nKeptMethod == 7 ? 0 : m_nKeptMethod;
  } else {
    m_nKeptMethod = m_sheet.ditherStyle;
    m_sheet.ditherStyle = 7;
  }
  m_nBits16 = flag;
  UpdateDitherEnable();
  StoreImage();
}

void CPageImageModel::OnDitherTypeChange(int index) {
  // Style 7 has no row among the ordinary types, so a list change must not overwrite it.
  if (index < 0 || m_sheet.ditherStyle == 7) return;
  m_sheet.ditherStyle = index;
  m_nKeptMethod = index;
  StoreImage();
}

void CPageImageModel::OnDefaultPath(const CString& path) {
  m_sheet.dynamicDefaultPath = path;
  UpdateDynamicGraphic();
}

void CPageImageModel::OnSerialJoinPath(int join) {
  // A negative join counts as no join.
  m_sheet.dynamicPathJoin = std::max(0, join);
  UpdateDynamicGraphic();
}

void CPageImageModel::OnRefreshRate(const CString& text) { m_sheet.dynamicRefreshRate = Leading(text); }

// A path or a join is enough to make the graphic dynamic. Without an image the placeholder is
// shown, the placeholder goes when neither is set any more, and a real picture stays while only
// its dithering is judged anew.
void CPageImageModel::UpdateDynamicGraphic() {
  const bool set = !m_sheet.dynamicDefaultPath.IsEmpty() || m_sheet.dynamicPathJoin != 0;
  if (m_sheet.imageName.IsEmpty() && set) {
    // The stand-in picture becomes one of the project's images, so that
    // the page shows it and the compile finds it.
    CPrjDoc* document = DocumentOf(m_pItem);
    // Each test guards the next: the file is loaded only when the project does not have it, and
    // the list grows only after the loading succeeded.
    if (document && !document->FindResource(CResourceItem::kImage, kPlaceholder) &&
        document->LoadImageFileResource(PlaceholderPath()) &&
        std::find(m_graphics.begin(), m_graphics.end(), CString(kPlaceholder)) == m_graphics.end())
      m_graphics.push_back(kPlaceholder);
    m_sheet.imageName = kPlaceholder;
    AfterImageChange();
    StoreImage();
  } else if (m_sheet.imageName == kPlaceholder && !set) {
    OnClear();
  } else {
    AfterImageChange();
  }
}

// True means that the join has to go back. Joins of 0 or less and pages without a document pass,
// protected joins are refused, and the return join is refused with compiler type 12 alone.
bool CPageImageModel::RefusesDynamicJoin(int kind, int join) const {
  CPrjDoc* document = DocumentOf(m_pItem);
  if (!document || join <= 0) return false;
  const auto warn = [join, document](const char* what) {
    // With a tool link the message is left out, but the join is refused all the same.
    if (document->GetProgram().GetConfigToolLink()) return;
    CString text;
    text.Format("Join %d %s", join, what);
    qv::model::TellDesigner(document, text, MB_OK | MB_ICONWARNING);
  };
  if (document->IsProtectedJoin(kind, join)) {
    warn("is protected join");
    return true;
  }
  if (m_nCompilerType != 12) return false;
  // A join outside the panel's range stays (the compile reports it); the
  // return join is the panel's own.
  if (join == document->GetPrjData()->m_nReturnJoin) {
    warn("is reserved return join");
    return true;
  }
  return false;
}

int CPageImageModel::OnSerialJoinPathLeft() {
  // Goes back to the join the sheet opened with and not to the last one accepted, and does so
  // through OnSerialJoinPath so that the placeholder follows the change.
  if (RefusesDynamicJoin(CObjectProject::kSerialJoin, m_sheet.dynamicPathJoin)) OnSerialJoinPath(m_nOpeningPathJoin);
  return m_sheet.dynamicPathJoin;
}

int CPageImageModel::OnAnalogErrorJoinLeft() {
  // The error join has no part in whether the placeholder shows, so it is put back directly.
  if (RefusesDynamicJoin(CObjectProject::kAnalogJoin, m_sheet.dynamicErrorJoin))
    m_sheet.dynamicErrorJoin = m_nOpeningErrorJoin;
  return m_sheet.dynamicErrorJoin;
}

// ---- "Design" of a popup window ---------------------------------------------------------------

const std::vector<CString>& CPagePopupModel::JoinTypes() {
  static const std::vector<CString> types{"Left", "Top", "Width", "Height"};
  return types;
}

CPagePopupModel::CPagePopupModel(qv::document::PagePropertySheet& sheet, CPrjItem* item)
    : m_sheet(sheet), m_pDocument(DocumentOf(item)) {
  const PageKind kind = item ? PageKindOf(*item) : PageKind{};
  m_bSystemBar = kind.systemBar;
  const CString model = m_pDocument ? m_pDocument->GetPanelType() : CString();
  const bool direct = CQuorvelShell::IsDirectUploadModel(model) != 0;
  const bool hmdx = model == "HMDX-10" || model == "HMDX-4X" || model == "HMDX-4XG";
  m_bDisplayOutputModel = !hmdx && !direct && Supports(pnl::kPropSystemBarDisplayOutput) != 1;
  // An ordinary popup is settled here, before the system bar's settings are asked for. It keeps
  // the display output only with compiler type 5, and on a model with direct upload it goes on to
  // the lines below instead.
  if (kind.popup && !kind.systemBar && !direct) {
    m_bShowSystemBar = false;
    if (pnlGetCompilerType() != 5) m_bDisplayOutputModel = false;
    return;
  }
  m_bShowHideOpen = !kind.systemBar;
  m_bShowSystemBar = kind.systemBar && Supports(pnl::kPropSystemBarDefaultShow) != 1;
}

// The join is looked up at each call, so a join changed in the sheet is judged by its present
// number. The two methods below do the same.
bool CPagePopupModel::AnalogJoinEnabled() const {
  return !(m_pDocument && m_pDocument->IsProtectedJoin(CPrjDoc::kAnalogJoin, ShownJoin()));
}

bool CPagePopupModel::ShowHideEnabled() const {
  return m_bShowHideOpen && !(m_pDocument && m_pDocument->IsProtectedJoin(CPrjDoc::kDigitalJoin, m_sheet.join));
}

bool CPagePopupModel::DisplayOutputEnabled() const {
  return m_bDisplayOutputModel &&
         !(m_pDocument && m_pDocument->IsProtectedJoin(CPrjDoc::kDigitalJoin, m_sheet.displayJoin));
}

int CPagePopupModel::OnSizeText(bool width, const CString& text) {
  int& member = width ? m_sheet.popupWidth : m_sheet.popupHeight;
  const int value = Leading(text);
  // The character test refuses "10px", which Leading alone would read as 10. A minus sign passes
  // it, and the test for a positive number then refuses the value. Either way the stored size is
  // returned for the box.
  const bool number = !text.IsEmpty() && CString(text).Trim().SpanIncluding("-0123456789") == CString(text).Trim();
  if (!number || value <= 0) {
    AppMessageBox(kTooSmall);
    return member;
  }
  member = value;
  return value;
}

// Any position is taken, negative ones included, and text without a number gives 0.
void CPagePopupModel::OnPositionText(bool left, const CString& text) {
  (left ? m_sheet.popupLeft : m_sheet.popupTop) = Leading(text);
}

// ---- "Header / Footer" ------------------------------------------------------------------------

CPageHeaderFooterModel::CPageHeaderFooterModel(CPrjItem* item) : m_pItem(item) {
  m_nMaxSerial = pnlGetMaxSerialJoin();
  m_nMaxDigital = pnlGetMaxDigitalJoin();
  if (!item) return;
  const CPageData& data = *item->GetPageData();
  // A page whose header or footer was not stored yet keeps the model's initial values until Apply
  // marks both as present.
  if (data.m_bHeaderData) header = {data.m_strHeader, data.m_nHeaderJoin, data.m_nHeaderAlign};
  if (data.m_bFooterData) {
    footer = {data.m_strFooter, data.m_nFooterJoin, data.m_nFooterAlign};
    // Two joins share one number, the next page's in the lower 16 bits and the previous page's
    // above it: 0x00050003 gives next 3 and previous 5. The flags are packed alike, and Apply has
    // to use the same halves.
    nextJoin = static_cast<int>(data.m_nIndicatorJoins & 0xFFFF);
    prevJoin = static_cast<int>(data.m_nIndicatorJoins >> 16);
    nextFlag = static_cast<int>(data.m_nIndicatorFlags & 0xFFFF);
    prevFlag = static_cast<int>(data.m_nIndicatorFlags >> 16);
  }
}

namespace {

// Without a document any join passes. A protected join is refused with every compiler type, while
// the range from low to high counts for type 12 alone and not for 0, which means no join.
bool CheckJoin(CPrjDoc* document, int kind, int join, int low, int high) {
  if (!document) return true;
  if (document->IsProtectedJoin(kind, join)) {
    if (!qv::document::ToolLinkOf(document)) {
      CString text;
      text.Format("Join %d is protected join", join);
      qv::model::TellDesigner(document, text, MB_OK | MB_ICONWARNING);
    }
    return false;
  }
  if (pnlGetCompilerType() == 12 && join > 0 && (join < low || join > high)) return false;
  return true;
}

}  // namespace

bool CPageHeaderFooterModel::CheckSerialJoin(int join) const {
  return CheckJoin(DocumentOf(m_pItem), CPrjDoc::kSerialJoin, join, pnlGetMinSerialJoin(), pnlGetMaxSerialJoin());
}

bool CPageHeaderFooterModel::CheckDigitalJoin(int join) const {
  return CheckJoin(DocumentOf(m_pItem), CPrjDoc::kDigitalJoin, join, pnlGetMinDigitalJoin(), pnlGetMaxDigitalJoin());
}

// A negative answer from the search becomes 0, which means no join. Without a document the number
// passed in comes back unchanged.
int CPageHeaderFooterModel::NextFreeSerial(int after) const {
  CPrjDoc* document = DocumentOf(m_pItem);
  return document ? std::max(0, document->Joins().GetFreeSerialJoin(after)) : after;
}

int CPageHeaderFooterModel::NextFreeDigital(int after) const {
  CPrjDoc* document = DocumentOf(m_pItem);
  return document ? std::max(0, document->Joins().GetFreeDigitalJoin(after)) : after;
}

void CPageHeaderFooterModel::Apply() {
  if (!m_pItem) return;
  CPageData& data = *m_pItem->GetPageData();
  // Set even when the text is empty, so that the constructor reads these values back the next
  // time.
  data.m_bHeaderData = 1;
  data.m_strHeader = header.text.Left(16);
  data.m_nHeaderJoin = header.join;
  data.m_nHeaderAlign = header.align;
  data.m_bFooterData = 1;
  data.m_strFooter = footer.text.Left(16);
  data.m_nFooterJoin = footer.join;
  data.m_nFooterAlign = footer.align;
  // The masks keep each join to its 16 bits, so that a negative or large number cannot change the
  // other half. Previous 5 and next 3 give 0x00050003.
  data.m_nIndicatorJoins = (static_cast<DWORD>(prevJoin & 0xFFFF) << 16) | static_cast<DWORD>(nextJoin & 0xFFFF);
  data.m_nIndicatorFlags = (static_cast<DWORD>(prevFlag & 0xFFFF) << 16) | static_cast<DWORD>(nextFlag & 0xFFFF);
  m_pItem->UpdateViews(ViewUpdate::kEverything, nullptr);
}

// ---- "Compile" --------------------------------------------------------------------------------

CPageCompileModel::CPageCompileModel(qv::document::PagePropertySheet& sheet, CPrjItem* item)
    : m_sheet(sheet), m_pItem(item) {
  const CString option =
      qv::GetProfileText(qv::document::SettingsFileOf(DocumentOf(item)), "Compile", "CompileOption", "True");
  // Only the first letter counts, in either case. A setting that is not there reads as True, so
  // the checks are on unless the settings file turns them off.
  m_bChecks = !option.IsEmpty() && (option[0] == 'T' || option[0] == 't');
  if (item && item->GetPageData()->m_nKind == 6) m_bCompileEnabled = false;
  m_bReturnableShown = Supports(pnl::kPropReturnablePage) == 2;
  CPrjDoc* document = DocumentOf(item);
  if (document && item && item->GetPageName() == document->GetFirstPageName()) m_bReturnableEnabled = false;
}

// Turning compilation on needs no question. Turning it off asks ConfirmCompileOff while the checks
// are on, and the returned state lets the check box go back after a refusal.
bool CPageCompileModel::OnCompileThisPage() {
  if (m_sheet.compile && m_bChecks) {
    if (ConfirmCompileOff()) m_sheet.compile = 0;
  } else {
    m_sheet.compile = m_sheet.compile ? 0 : 1;
  }
  return m_sheet.compile != 0;
}

// The flat refusals come first: the first page, a page in a group and a referenced subpage must be
// compiled. Page flips come last because the designer may overrule that warning, with No as the
// default button.
bool CPageCompileModel::ConfirmCompileOff() {
  CPrjDoc* document = DocumentOf(m_pItem);
  if (!document || !m_pItem) return true;
  const CString name = m_pItem->GetPageName();
  if (name == document->GetFirstPageName()) {
    AppMessageBox("Must compile first page.");
    return false;
  }
  if (!m_pItem->GetPageGroupName().IsEmpty()) {
    AppMessageBox("The Page(s) currently referenced in Page Groups\nand must be compiled");
    return false;
  }
  CString text;
  if (document->CountSubpageReferences(name) > 0) {
    text.Format("The subpage '%s' is currently referenced and must be compiled.", name.GetString());
    AppMessageBox(text);
    return false;
  }
  if (document->CountPageFlipsTo(name) > 0) {
    text.Format(
        "The page '%s' is currently referenced as a page flip.\nTurning off compilation may break page flips.\n\n"
        "Do you wish to do it anyway?",
        name.GetString());
    return AppMessageBox(text, MB_YESNO | MB_DEFBUTTON2) == IDYES;
  }
  return true;
}

// ---- "Insert Subpage Reference Object" ---------------------------------------------------

std::vector<CString> ReferenceableSubpages(CPrjDoc& document, const CPrjItem* onPage) {
  std::vector<CString> names;
  // Every page item in the project's order (the numbered page list holds
  // the pages alone).
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    // The page given as onPage is not offered, so a subpage cannot be picked as a reference to
    // itself.
    if (page == onPage || !page->IsSubpage()) continue;
    const CPageData& data = *page->GetPageData();
    if (data.m_nKind == 7 || data.m_bFolderPlaceholder || data.m_bTreePlaceholder) continue;
    names.push_back(page->GetPageName());
  }
  return names;
}

// ---- Click-assign choices ----------------------------------------------------------------

std::vector<CString> PageFlipChoices(CPrjDoc& document) {
  // Both fixed choices pass through the sort below. An opening bracket sorts ahead of digits and
  // letters, so they come before page names that begin with one of those.
  std::vector<CString> names{"(None)", "(Return)"};
  const CPrjItem* current = document.GetActivePageItem();
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    const CString name = page->GetPageName();
    if (name == CPrjItem::kSoundManagerPage || page->IsSubpage() || page->IsWindowLayout()) continue;
    // A flip from the active page to itself is not offered. Without an active page no name is left
    // out here.
    if (current && name == current->GetPageName()) continue;
    names.push_back(name);
  }
  // A sorted list, without regard to case.
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  return names;
}

}  // namespace qv::windows
