// The theme style pages' small dialogs. (Compiled apart in unity builds:
// the path names' FolderExists would meet another file's of its batch.)
#include "qvwinmodels/themestyledialogs.h"

#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvmodel/propstate.h"
#include "qvsettings/profile.h"
#include "qvthemes/theme.h"
#include "qvthemes/themepage.h"
#include "qvwinmodels/pagesheet.h"

#include <algorithm>

namespace qv::windows {

using Page = qv::themes::CThemeStylePageModel;

namespace {

// The "Graphics" folder of the page's panel type in the library of the
// page's theme; empty without a theme or library.
CString GraphicsFolderOf(const Page& page) {
  const CTheme* theme = page.GetTheme();
  const CString panelFolder = theme ? theme->GetThemeFolder(page.GetPanelType()) : CString();
  return panelFolder.IsEmpty() ? CString() : panelFolder + "/Graphics";
}

// The graphic of that name in the folder; empty without a folder.
CString GraphicIn(const CString& folder, const CString& name) {
  return folder.IsEmpty() ? CString() : folder + "/" + name;
}

}  // namespace

// ---- Frame style ----------------------------------------------------------------------------------------

void CThemeFrameStyleDlg::Open() {
  // The starting values are kept so that Cancel can write them back over whatever the previews
  // have changed.
  m_start = m_owner.GetFrameStart();
  SetThickness(m_start.thickness);
  SetStyle(m_start.style);
  SetContrast(m_start.contrast);
  UpdateControls();
}

// This writes straight to the shown state's record, past the owner, and serves both the preview
// and its undoing. Without a style, a shown state or support for frame styles nothing is written.
void CThemeFrameStyleDlg::Write(const Page::FrameValues& values) {
  CDrawObj* style = GetObject();
  CDrawObjPropState* shown = m_owner.GetShownState();
  if (!style || !shown || !style->SupportsFrameStyle()) return;
  shown->SetFrameWidth(values.thickness);
  shown->SetFrameStyle(values.style);
  shown->SetFrameStyleContrast(values.contrast);
}

// Each change goes onto the shown record at once so that the preview can draw it; the owner's
// SetFrame is called only from OK.
void CThemeFrameStyleDlg::NotifyChanged() {
  Write({GetThickness(), GetStyle(), GetContrast()});
  if (onPreview) onPreview();
}

void CThemeFrameStyleDlg::Cancel() {
  Write(m_start);
  if (onPreview) onPreview();
}

void CThemeFrameStyleDlg::OK() { m_owner.SetFrame({GetThickness(), GetStyle(), GetContrast()}); }

// ---- State style ----------------------------------------------------------------------------------------

void CThemeStateStyleDlg::Open() {
  m_start = m_owner.GetStateStyleStart();
  // The shape is not among the state style values but NotifyChanged can alter it, so it is
  // remembered separately for Cancel.
  if (CDrawObj* style = GetObject()) m_startShape = style->m_nShape;
  SetStyle(m_start.style);
  SetContrast(m_start.contrast);
  SetDepth(m_start.depth);
  UpdateControls();
}

void CThemeStateStyleDlg::NotifyChanged() {
  CDrawObj* style = GetObject();
  CDrawObjPropState* shown = m_owner.GetShownState();
  if (style && shown && style->SupportsStateStyle()) {
    shown->SetStyle(GetStyle());
    shown->SetStyleContrast(GetContrast());
    shown->SetStyleDepth(GetDepth());
  }
  // 3D and shaded looks are rectangular on panel codes 1 and 2.
  const int code = GetPanelCode();
  // On panel code 1, choosing style 1 sets the shape to 0, and going back to style 0 does not
  // bring the old shape back; only Cancel does that.
  if (style && (code == 1 || code == 2) && (GetStyle() == 1 || GetStyle() == 2)) style->m_nShape = 0;
  if (onPreview) onPreview();
}

void CThemeStateStyleDlg::Cancel() {
  CDrawObj* style = GetObject();
  if (CDrawObjPropState* shown = m_owner.GetShownState()) {
    shown->SetStyle(m_start.style);
    shown->SetStyleContrast(m_start.contrast);
    shown->SetStyleDepth(m_start.depth);
  }
  // The shape belongs to the style object and not to the state record, so it is restored even when
  // no state is shown.
  if (style) style->m_nShape = m_startShape;
  if (onPreview) onPreview();
}

void CThemeStateStyleDlg::OK() { m_owner.SetStateStyle({GetStyle(), GetContrast(), GetDepth()}); }

// ---- Graphic alignment ------------------------------------------------------------------------------------

void CThemeGraphAlignDlg::Open() {
  // This dialog writes nothing until OK, so it keeps no starting values and needs no undo.
  const Page::GraphicAlignment start = m_owner.GetGraphicAlignmentStart();
  SetPosition(start.position);
  SetInnerEdge(start.inner);
  SetOffsetX(start.offsetX);
  SetOffsetY(start.offsetY);
}

void CThemeGraphAlignDlg::OK() {
  m_owner.SetGraphicAlignment({GetPosition(), IsInnerEdge(), GetOffsetX(), GetOffsetY()});
}

// ---- Text alignment ---------------------------------------------------------------------------------------

const qvpanelcaps::PanelRef& CThemeTextAlignDlg::GetPanel() const {
  // A reference is returned, so the empty panel has to be static to outlive the call. The current
  // style's panel comes first, then the theme's.
  static const qvpanelcaps::PanelRef kNone;
  if (const CDrawObj* style = m_owner.GetCurrentStyle()) return style->GetPanel();
  return m_owner.GetTheme() ? m_owner.GetTheme()->GetPanel() : kNone;
}

void CThemeTextAlignDlg::Open() { m_alignment = m_start = m_owner.GetTextAlignmentStart(); }

// The preview is called even when nothing could be written, for instance when the style has no
// text.
void CThemeTextAlignDlg::Write(int alignment) {
  CDrawObj* style = m_owner.GetCurrentStyle();
  CDrawObjPropState* shown = m_owner.GetShownState();
  if (style && shown && style->SupportsText()) shown->SetTextSector(alignment);
  if (onPreview) onPreview();
}

// An index that SelectAlignment turns down reaches neither the record nor the preview.
void CThemeTextAlignDlg::Choose(int index) {
  if (SelectAlignment(index)) Write(index);
}

void CThemeTextAlignDlg::Cancel() { Write(m_start); }

void CThemeTextAlignDlg::OK() { m_owner.SetTextAlignment(m_alignment); }

// ---- Text style -------------------------------------------------------------------------------------------

void CThemeTextStyleDlg::Open() {
  m_start = m_owner.GetTextStyleStart();
  OnInitDialog();
  SetTextEffect(m_start.style);
  SetFringeAllowed(m_start.fringe);
  // The base class's setter is named explicitly, because this class's own SetFringeColour also
  // runs OnStyleChanged and Show, which is not wanted while the values are still being filled in.
  CTextStyleBase::SetFringeColour(m_start.fringeColour);
  SetContrast(m_start.contrast);
  Refresh();
}

// The values come from the controls' current state in the form that the owner and Write both take.
Page::TextStyleValues CThemeTextStyleDlg::GetValues() const {
  Page::TextStyleValues values;
  values.style = GetEffect();
  values.fringe = GetFringe();
  values.fringeColour = GetFringeColour();
  values.contrast = GetContrast();
  return values;
}

// The four values go onto the shown record only when the style supports text. Cancel passes the
// starting values through here, so undoing takes the same path as writing.
void CThemeTextStyleDlg::Write(const Page::TextStyleValues& values) {
  CDrawObj* style = m_owner.GetCurrentStyle();
  CDrawObjPropState* shown = m_owner.GetShownState();
  if (style && shown && style->SupportsText()) {
    shown->SetTextStyle(values.style);
    shown->SetFringe(values.fringe);
    shown->SetFringeColor(values.fringeColour);
    shown->SetTextContrast(values.contrast);
  }
  if (onPreview) onPreview();
}

// The index is checked against the effects offered at this moment, and one outside them is
// ignored.
void CThemeTextStyleDlg::ChooseEffect(int index) {
  if (index < 0 || index >= static_cast<int>(GetEffects().size())) return;
  OnEffectSelChange(index);
}

void CThemeTextStyleDlg::SetFringed(BOOL fringed) {
  // The base class offers only a click, so it is called just when the wanted state differs from
  // the present one. With the fringe on, TRUE does nothing and FALSE makes one click. GetFringe
  // may be any non-zero number, hence the comparison as truth values.
  if ((GetFringe() != 0) != (fringed != FALSE)) OnFringedClicked();
}

void CThemeTextStyleDlg::SetFringeColour(COLORREF colour) {
  CTextStyleBase::SetFringeColour(colour);
  OnStyleChanged();
  Show();
}

void CThemeTextStyleDlg::MoveContrast(int position) {
  // A position that snaps to the present contrast is dropped, so small movements within one step
  // cause no change and no new preview.
  if (kContrastRange.Snap(position) == GetContrast()) return;
  OnContrastMoved(position);
}

void CThemeTextStyleDlg::Cancel() { Write(m_start); }

void CThemeTextStyleDlg::OK() { m_owner.SetTextStyle(GetValues()); }

// ---- Control style ----------------------------------------------------------------------------------------

std::vector<CString> CThemeObjStyleDlg::StyleNames() { return {"None", "Shadow", "Extruded"}; }

void CThemeObjStyleDlg::Open() {
  m_start = m_owner.GetControlStyleStart();
  SetStyle(m_start.style);
  // The base class's setter is used because this class's SetAliased does nothing while the radio
  // buttons are disabled, which would lose the starting value.
  CObjStyleBase::SetAliased(m_start.aliased);
  OnInitStylePage();
  // The theme offers its own names, whatever the panel lists.
  StyleList().ResetContent();
  // The list replaces what OnInitStylePage put in, so it has to be filled after that call. An
  // entry's position is the index ChooseStyle accepts: 0 for "None", 1 for "Shadow", 2 for
  // "Extruded".
  for (const CString& name : StyleNames()) StyleList().AddEntry(name);
  StyleList().EnableBox(TRUE);
  SetStyleListUsable(1);
  UpdateControls();
}

// Unlike the frame and text dialogs, this one changes the style object itself, so no shown state
// is needed.
void CThemeObjStyleDlg::Write(const Page::ControlStyle& values) {
  CDrawObj* style = m_owner.GetCurrentStyle();
  if (style && style->SupportsStyle()) {
    style->m_nStyle = values.style;
    style->m_bAliased = values.aliased;
  }
  if (onPreview) onPreview();
}

// Besides the range, the list must be enabled, so a call from code is held to the same limit as a
// user's click.
void CThemeObjStyleDlg::ChooseStyle(int index) {
  if (index < 0 || index >= static_cast<int>(StyleNames().size()) || !StyleList().IsEnabled()) return;
  OnStyleSelected(index);
}

void CThemeObjStyleDlg::SetAliased(BOOL aliased) {
  if (!AreAliasRadiosEnabled()) return;
  SelectAliasing(aliased ? kAliasedId : kAntiAliasedId);
}

void CThemeObjStyleDlg::Cancel() { Write(m_start); }

void CThemeObjStyleDlg::OK() { m_owner.SetControlStyle(GetValues()); }

// ---- Graphic file -----------------------------------------------------------------------------------------

void CThemeResDlg::Open() {
  m_names.clear();
  if (CTheme* theme = m_owner.GetTheme()) {
    CStringArray names;
    theme->FillGraphicList(names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) m_names.push_back(names[i]);
  }
  m_name = m_start = m_owner.GetGraphicFileStart();
  // An empty path means that no graphic has been chosen yet; Finish relies on it to leave the
  // owner alone when the user applies without choosing.
  m_path.Empty();
}

// The name is taken as one from the theme's library. If that has no folder the path comes out
// empty, and applying then changes nothing.
void CThemeResDlg::Choose(const CString& name) {
  m_name = name;
  m_path = GraphicIn(GraphicsFolderOf(m_owner), name);
}

CString CThemeResDlg::GetBrowseFilter() const {
  // The filter is made of pairs of a label and a pattern, each part ended by a bar, with one more
  // bar at the end. Panel code 2 is offered JPEG alone.
  if (m_owner.GetPanelCode() == 2) return CString("JPEG Files (*.JPG)|*.jpg||");
  CString filter = "Bitmap Files (*.BMP)|*.bmp|PCX Files (*.PCX)|*.pcx|";
  filter += "DIB Files (*.DIB)|*.dib|JPEG Files (*.JPG)|*.jpg|";
  filter += "PNG Files (*.PNG)|*.png|";
  filter += "GIF Files (*.GIF)|*.gif|";
  filter += "All Graphic Files (*.BMP;*.PCX;*.DIB;*.JPG;*.PNG;*.GIF)|*.bmp;*.pcx;*.dib;*.jpg;*.png;*.gif||";
  return filter;
}

int CThemeResDlg::GetBrowseFilterIndex(const CString& iniPath) const {
  if (m_owner.GetPanelCode() == 2) return 1;
  // Filters are counted from one and 7 is the last, "All Graphic Files", which is also the
  // default. A stored 0 becomes 1 and a stored 9 becomes 7. With the single JPEG filter only 1 is
  // possible, and the stored number is not read.
  const int index = static_cast<int>(GetPrivateProfileInt("Graphics", "TypeIndex", 7, iniPath));
  return index > 7 ? 7 : std::max(1, index);
}

CString CThemeResDlg::GetBrowseFolder() const { return GraphicsFolderOf(m_owner); }

void CThemeResDlg::Browsed(const CString& path, int filterIndex, const CString& iniPath) {
  m_path = path;
  m_name = CPathName(path).GetFileName();
  // An empty path clears the choice but leaves the remembered filter and folder as they were.
  if (path.IsEmpty()) return;
  CString number;
  number.Format("%d", filterIndex);
  WritePrivateProfileString("Graphics", "TypeIndex", number, iniPath);
  WritePrivateProfileString("Folders", "LastGraphicsDirSelected", CPathName(path).GetDirectory(), iniPath);
}

// Applying needs a path, clearing passes an empty one to the owner, and any other result leaves
// the owner untouched.
void CThemeResDlg::Finish(Result result) {
  if (result == kApply && !m_path.IsEmpty())
    m_owner.SetGraphicFile(m_command, m_path);
  else if (result == kClear)
    m_owner.SetGraphicFile(m_command, CString());
}

}  // namespace qv::windows

// ---- Page style properties --------------------------------------------------------------------------------

namespace qv::windows {

CThemePagePropSheet::CThemePagePropSheet(Page& owner, CThemePage& style) : m_owner(owner), m_style(style) {}

// The cast is made on the address, so a style that is not a subpage gives null instead of an
// exception.
CString CThemePagePropSheet::GetTitle() const {
  return dynamic_cast<const CThemeSubpage*>(&m_style) ? CString("Theme Subpage Properties")
                                                      : CString("Theme Page Properties");
}

int CThemePagePropSheet::HelpTopic(int panelCode) {
  if (panelCode == 1) return 1653;
  if (panelCode == 3) return 1660;
  return 1657;
}

void CThemePagePropSheet::Open() {
  // The setters write straight into the style, so the snapshot must be taken before the first of
  // them runs. OK and Cancel both end it.
  m_style.SaveSnapshot();
  LoadFromStyle();
  m_startGraphic = m_values.graphic;
  m_path.Empty();
}

void CThemePagePropSheet::LoadFromStyle() {
  CThemePagePropState* state = m_style.GetPageState();
  if (!state) return;
  m_values.background = state->GetFaceColor();
  m_values.options = state->GetFaceColorFlag();
  m_values.graphic = state->GetImageName();
  // Any graphics mode other than 0 is read as 1, and StoreToStyle writes 1 back as 2.
  m_values.tile = state->m_container.m_nGraphicsMode == 0 ? 0 : 1;
  m_values.dither = state->m_container.m_bDither;
  m_values.ditherMethod = state->m_container.m_nDitherStyle;
  // The 16-bit method is the 16-bit graphics' own.
  m_values.bits16 = state->m_container.m_b16Bit || m_values.ditherMethod == 7 ? 1 : 0;
}

// All values are written together, so a setter changes its own value and calls this. A style
// without a page state is left alone, but the preview is still called.
void CThemePagePropSheet::StoreToStyle() {
  if (CThemePagePropState* state = m_style.GetPageState()) {
    state->SetFaceColor(m_values.background);
    state->SetFaceColorFlag(m_values.options);
    state->SetImageName(m_values.graphic);
    state->m_container.m_nGraphicsMode = m_values.tile != 0 ? 2 : 0;
    state->m_container.m_nDitherStyle = m_values.ditherMethod;
    state->m_container.m_bDither = m_values.dither;
    state->m_container.m_b16Bit = m_values.bits16;
  }
  if (onPreview) onPreview();
}

WORD CThemePagePropSheet::GetOfferedColourKinds() const {
  return dynamic_cast<const CThemeSubpage*>(&m_style) ? WORD{0x02} : WORD{0};
}

void CThemePagePropSheet::SetBackground(COLORREF colour, WORD options) {
  m_values.background = colour;
  m_values.options = options;
  StoreToStyle();
}

std::vector<CString> CThemePagePropSheet::GetGraphicNames() const {
  std::vector<CString> names;
  if (CTheme* theme = m_owner.GetTheme()) {
    CStringArray list;
    theme->FillGraphicList(list);
    for (INT_PTR i = 0; i < list.GetSize(); ++i) names.push_back(list[i]);
  }
  return names;
}

void CThemePagePropSheet::ChooseGraphic(const CString& name) {
  // An empty name is ignored here; a graphic is taken off through ClearGraphic.
  if (name.IsEmpty()) return;
  m_path = GraphicIn(GraphicsFolderOf(m_owner), name);
  m_values.graphic = name;
  StoreToStyle();
}

void CThemePagePropSheet::BrowseGraphic(const CString& path) {
  if (path.IsEmpty()) return;
  // The full path is kept for OK, while the style gets only the file name, as it does for a
  // graphic from the library.
  m_path = path;
  m_values.graphic = CPathName(path).GetFileName();
  StoreToStyle();
}

void CThemePagePropSheet::ClearGraphic() {
  // The path has to go as well: OK looks at it first and would otherwise give the theme the
  // graphic chosen earlier.
  m_path.Empty();
  m_values.graphic.Empty();
  StoreToStyle();
}

void CThemePagePropSheet::SetTile(int index) {
  m_values.tile = index != 0 ? 1 : 0;
  StoreToStyle();
}

void CThemePagePropSheet::SetDither(BOOL on) {
  m_values.dither = on ? TRUE : FALSE;
  StoreToStyle();
}

std::vector<CString> CThemePagePropSheet::GetDitherMethodNames() const {
  return CPageImageModel::DitherTypes(m_values.ditherMethod);
}

void CThemePagePropSheet::ChooseDitherMethod(int index) {
  // Method 7 belongs to the 16-bit graphics and can be left only through Set16Bit; the others run
  // from 0 to 6.
  if (m_values.ditherMethod == 7 || index < 0 || index > 6) return;
  m_values.ditherMethod = index;
  StoreToStyle();
}

// Method 3 becomes 7 when this is turned on and 0 when it is turned off again, as the earlier
// method is not remembered. Turning it off while the method is already 3 keeps 3.
void CThemePagePropSheet::Set16Bit(int on) {
  m_values.bits16 = on ? 1 : 0;
  // The 16-bit graphics have their own method; the others come back
  // with the first one.
  m_values.ditherMethod = on ? 7 : (m_values.ditherMethod == 7 ? 0 : m_values.ditherMethod);
  StoreToStyle();
}

// The values are stored before the snapshot is ended, with FALSE here where Cancel passes TRUE.
// The owner is then given the graphic's file, or an empty path if the starting graphic was
// cleared; if neither happened, GiveGraphic is not called.
void CThemePagePropSheet::OK() {
  StoreToStyle();
  m_style.RestoreSnapshot(FALSE, FALSE);
  CThemePagePropState* state = m_style.GetPageState();
  if (!state) return;
  // A graphic chosen on the sheet joins the theme's graphics; a cleared
  // one lets the old graphic go.
  if (!m_path.IsEmpty())
    m_owner.GiveGraphic(*state, m_startGraphic, m_path);
  else if (m_values.graphic.IsEmpty() && !m_startGraphic.IsEmpty())
    m_owner.GiveGraphic(*state, m_startGraphic, CString());
  if (onPreview) onPreview();
}

// The loaded image is dropped before the snapshot is put back, and the preview comes last so that
// it draws the restored style.
void CThemePagePropSheet::Cancel() {
  m_style.SetLoadedImage(nullptr);
  m_style.RestoreSnapshot(TRUE, FALSE);
  if (onPreview) onPreview();
}

}  // namespace qv::windows
