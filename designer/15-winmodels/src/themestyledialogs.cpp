// The theme style pages' small dialogs. (Compiled apart in unity builds:
// the path names' FolderExists would meet another file's of its batch.)
#include "qvwinmodels/themestyledialogs.h"

#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvmodel/propstate.h"
#include "qvsettings/profile.h"
#include "qvthemes/theme.h"

#include <algorithm>

namespace qv::windows {

using Page = qv::themes::CThemeStylePageModel;

// ---- Frame style ----------------------------------------------------------------------------------------

void CThemeFrameStyleDlg::Open() {
  m_start = m_owner.GetFrameStart();
  SetThickness(m_start.thickness);
  SetStyle(m_start.style);
  SetContrast(m_start.contrast);
  UpdateControls();
}

void CThemeFrameStyleDlg::Write(const Page::FrameValues& values) {
  CDrawObj* style = GetObject();
  CDrawObjPropState* shown = m_owner.GetShownState();
  if (!style || !shown || !style->SupportsFrameStyle()) return;
  shown->SetFrameWidth(values.thickness);
  shown->SetFrameStyle(values.style);
  shown->SetFrameStyleContrast(values.contrast);
}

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
  if (style) style->m_nShape = m_startShape;
  if (onPreview) onPreview();
}

void CThemeStateStyleDlg::OK() { m_owner.SetStateStyle({GetStyle(), GetContrast(), GetDepth()}); }

// ---- Graphic alignment ------------------------------------------------------------------------------------

void CThemeGraphAlignDlg::Open() {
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

void CThemeTextAlignDlg::Open() { m_alignment = m_start = m_owner.GetTextAlignmentStart(); }

void CThemeTextAlignDlg::Write(int alignment) {
  CDrawObj* style = m_owner.GetCurrentStyle();
  CDrawObjPropState* shown = m_owner.GetShownState();
  if (style && shown && style->SupportsText()) shown->SetTextSector(alignment);
  if (onPreview) onPreview();
}

void CThemeTextAlignDlg::Choose(int index) {
  if (index < 0 || index > 8) return;
  m_alignment = index;
  Write(index);
}

void CThemeTextAlignDlg::Cancel() { Write(m_start); }

void CThemeTextAlignDlg::OK() { m_owner.SetTextAlignment(m_alignment); }

// ---- Text style -------------------------------------------------------------------------------------------

std::vector<CString> CThemeTextStyleDlg::EffectNames() {
  return {"Aliased", "Anti-Aliased", "Embossed", "Raised", "Shadow"};
}

void CThemeTextStyleDlg::Open() { m_values = m_start = m_owner.GetTextStyleStart(); }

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

void CThemeTextStyleDlg::Changed() { Write(m_values); }

void CThemeTextStyleDlg::ChooseEffect(int index) {
  if (index < 0 || index >= static_cast<int>(EffectNames().size())) return;
  m_values.style = index;
  Changed();
}

void CThemeTextStyleDlg::SetFringed(BOOL fringed) {
  m_values.fringe = fringed ? 1 : 0;
  Changed();
}

void CThemeTextStyleDlg::SetFringeColour(COLORREF colour) {
  m_values.fringeColour = colour;
  Changed();
}

void CThemeTextStyleDlg::MoveContrast(int position) {
  const int snapped = kContrastRange.Snap(position);
  if (snapped == m_values.contrast) return;
  m_values.contrast = snapped;
  Changed();
}

void CThemeTextStyleDlg::Cancel() { Write(m_start); }

void CThemeTextStyleDlg::OK() { m_owner.SetTextStyle(m_values); }

// ---- Control style ----------------------------------------------------------------------------------------

std::vector<CString> CThemeObjStyleDlg::StyleNames() { return {"None", "Shadow", "Extruded"}; }

void CThemeObjStyleDlg::Open() { m_values = m_start = m_owner.GetControlStyleStart(); }

void CThemeObjStyleDlg::Write(const Page::ControlStyle& values) {
  CDrawObj* style = m_owner.GetCurrentStyle();
  if (style && style->SupportsStyle()) {
    style->m_nStyle = values.style;
    style->m_bAliased = values.aliased;
  }
  if (onPreview) onPreview();
}

void CThemeObjStyleDlg::ChooseStyle(int index) {
  if (index < 0 || index >= static_cast<int>(StyleNames().size())) return;
  m_values.style = index;
  Write(m_values);
}

void CThemeObjStyleDlg::SetAliased(BOOL aliased) {
  m_values.aliased = aliased ? 1 : 0;
  Write(m_values);
}

void CThemeObjStyleDlg::Cancel() { Write(m_start); }

void CThemeObjStyleDlg::OK() { m_owner.SetControlStyle(m_values); }

// ---- Graphic file -----------------------------------------------------------------------------------------

void CThemeResDlg::Open() {
  m_names.clear();
  if (CTheme* theme = m_owner.GetTheme()) {
    CStringArray names;
    theme->FillGraphicList(names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) m_names.push_back(names[i]);
  }
  m_name = m_start = m_owner.GetGraphicFileStart();
  m_path.Empty();
}

void CThemeResDlg::Choose(const CString& name) {
  m_name = name;
  m_path = CTheme::GetThemeFolder(m_owner.GetPanelType()) + "/Graphics/" + name;
}

CString CThemeResDlg::GetBrowseFilter() const {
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
  const int index = static_cast<int>(GetPrivateProfileInt("Graphics", "TypeIndex", 7, iniPath));
  return index > 7 ? 7 : std::max(1, index);
}

CString CThemeResDlg::GetBrowseFolder() const {
  return CTheme::GetThemeFolder(m_owner.GetPanelType()) + "/Graphics";
}

void CThemeResDlg::Browsed(const CString& path, int filterIndex, const CString& iniPath) {
  m_path = path;
  m_name = CPathName(path).GetFileName();
  if (path.IsEmpty()) return;
  CString number;
  number.Format("%d", filterIndex);
  WritePrivateProfileString("Graphics", "TypeIndex", number, iniPath);
  WritePrivateProfileString("Folders", "LastGraphicsDirSelected", CPathName(path).GetDirectory(), iniPath);
}

void CThemeResDlg::Finish(Result result) {
  if (result == kApply && !m_path.IsEmpty()) m_owner.SetGraphicFile(m_command, m_path);
  else if (result == kClear) m_owner.SetGraphicFile(m_command, CString());
}

}  // namespace qv::windows
