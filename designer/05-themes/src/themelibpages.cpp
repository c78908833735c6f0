// The theme library dialog's pages: styles, sample layout, description.
#include "qvthemes/themelibpages.h"

#include <algorithm>

#include "qvapp/appmsgbox.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvmodel/propstate.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"

namespace qv::themes {

// ---- Style ------------------------------------------------------------------------------------------------

void CThemeStylePageModel::Rebuild() {
  m_categories.clear();
  m_strCategory.Empty();
  m_strStyle.Empty();
  if (!m_pTheme || m_pTheme->GetStyleList()->GetCount() == 0) return;
  for (const auto& type : m_pTheme->GetObjectTypes()) {
    Category category;
    category.name = type->name;
    CStringArray names;
    m_pTheme->GetStyleNamesOfType(type->name, &names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) category.styles.push_back(names[i]);
    if (const CDrawObj* style = m_pTheme->FindDefaultStyle(type->name)) category.defaultStyle = style->m_strThemeStyle;
    m_categories.push_back(std::move(category));
  }
}

CString CThemeStylePageModel::GetRootText() const {
  return m_pTheme && !m_pTheme->GetName().IsEmpty() ? m_pTheme->GetName() : CString("Theme");
}

void CThemeStylePageModel::Select(const CString& category, const CString& style) {
  m_strCategory = category;
  m_strStyle = style;
}

CDrawObj* CThemeStylePageModel::GetCurrentStyle() const {
  if (!m_pTheme || m_strStyle.IsEmpty()) return nullptr;
  return m_pTheme->FindStyle(m_strCategory, m_strStyle);
}

BOOL CThemeStylePageModel::CanReplaceGraphics() const {
  CDrawObj* style = GetCurrentStyle();
  return style && style->SupportsGraphics();
}

void CThemeStylePageModel::SetReplaceGraphics(BOOL on) {
  if (CDrawObj* style = GetCurrentStyle(); style && style->SupportsGraphics()) qv::themes::SetReplaceGraphics(*style, on);
}

BOOL CThemeStylePageModel::HasStyleNamed(const CString& category, const CString& style) const {
  return m_pTheme && m_pTheme->FindStyle(category, style) != nullptr;
}

CString CThemeStylePageModel::AddStyle(const CString& category) {
  if (!m_pTheme) return CString();
  const int type = m_pTheme->FindObjectType(category);
  if (type < 0) return CString();
  CString name;
  for (int n = 1; n <= 50; ++n) {
    name.Format("Style%d", n);
    if (!HasStyleNamed(category, name)) break;
  }
  if (!m_pTheme->CreateStyle(type, name, TRUE)) return CString();
  Select(category, name);
  return name;
}

BOOL CThemeStylePageModel::DeleteStyle(const CString& category, const CString& style) {
  CDrawObj* found = m_pTheme ? m_pTheme->FindStyle(category, style) : nullptr;
  if (!found) return FALSE;
  if (AppMessageBox("Delete selected theme item?", MB_ICONERROR | MB_YESNO) != IDYES) return FALSE;
  if (onStyleChanged) onStyleChanged(found, CString(), 0);
  m_pTheme->DeleteStyle(category, style);
  Select(CString(), CString());
  return TRUE;
}

BOOL CThemeStylePageModel::RenameStyle(const CString& category, const CString& from, const CString& to) {
  CDrawObj* found = m_pTheme ? m_pTheme->FindStyle(category, from) : nullptr;
  if (!found) return FALSE;
  if (to.IsEmpty() || to == "None") {
    AppMessageBox("Invalide style name!", MB_OK);
    return FALSE;
  }
  if (to == from || HasStyleNamed(category, to)) return FALSE;
  if (onStyleChanged) onStyleChanged(found, to, 1);
  found->m_strThemeStyle = to;
  CTheme::PropagateStyleName(found);
  m_pTheme->ResortStyle(found);
  Select(category, to);
  return TRUE;
}

void CThemeStylePageModel::SetDefaultStyle(const CString& category, const CString& style) {
  if (!m_pTheme) return;
  CObList styles;
  m_pTheme->GetStylesOfType(category, &styles);
  for (POSITION pos = styles.GetHeadPosition(); pos;) {
    auto* each = static_cast<CDrawObj*>(styles.GetNext(pos));
    qv::themes::SetDefaultStyle(*each, each->m_strThemeStyle == style);
  }
}

void CThemeStylePageModel::ClearDefaultStyle(const CString& category, const CString& style) {
  if (CDrawObj* found = m_pTheme ? m_pTheme->FindStyle(category, style) : nullptr)
    qv::themes::SetDefaultStyle(*found, FALSE);
}

BOOL CThemeStylePageModel::IsDefaultStyle(const CString& category, const CString& style) const {
  const CDrawObj* found = m_pTheme ? m_pTheme->FindStyle(category, style) : nullptr;
  return found && qv::themes::IsDefaultStyle(*found);
}

CDrawObjPropState* CThemeStylePageModel::ShownState() const {
  CDrawObj* style = GetCurrentStyle();
  if (!style) return nullptr;
  if (style->IsHighlighted()) {
    if (CDrawObjPropState* shown = style->m_bShowsActive ? style->GetHighlightedActivePropState(0)
                                                         : style->GetHighlightedInactivePropState(0))
      return shown;
  }
  return style->m_bShowsActive ? style->GetActivePropState(0) : style->GetInactivePropState(0);
}

BOOL CThemeStylePageModel::IsCommandOffered(int command) const {
  CDrawObj* style = GetCurrentStyle();
  if (!style || !ShownState()) return FALSE;
  switch (command) {
    case 122: case 123: case 124: case 125: return style->SupportsFrame();
    case 129: case 130: case 151: case 152: return style->SupportsGraphics();
    case 155: case 156: return style->SupportsText();
    default: return FALSE;
  }
}

BOOL CThemeStylePageModel::IsCommandChecked(int command) const {
  const CDrawObjPropState* shown = ShownState();
  if (!shown || !IsCommandOffered(command)) return FALSE;
  switch (command) {
    case 122: case 123: case 124: case 125: return shown->GetFrameWidth() == command - 122;
    case 129: return shown->GetGraphicsMode() == 0;
    case 130: return shown->GetGraphicsMode() == 2;
    case 151: return !shown->IsCompressed();
    case 152: return shown->IsCompressed() ? TRUE : FALSE;
    case 155: return shown->GetFringe() == 0;
    case 156: return shown->GetFringe() != 0;
    default: return FALSE;
  }
}

void CThemeStylePageModel::RunCommand(int command) {
  CDrawObjPropState* shown = ShownState();
  if (!shown || !IsCommandOffered(command)) return;
  switch (command) {
    case 122: case 123: case 124: case 125: shown->SetFrameWidth(command - 122); break;
    case 129: case 130: shown->SetGraphicsMode(command == 129 ? 0 : 2); break;
    case 151: case 152: shown->SetCompressed(command == 152); break;
    case 155: case 156: shown->SetFringe(command == 156 ? 1 : 0); break;
    default: break;
  }
}

// ---- Sample layout ------------------------------------------------------------------------------------

void CThemeLayoutPageModel::Refresh() {
  m_strPath = m_pTheme ? m_pTheme->GetLayoutFile() : CString();
  m_pPicture.reset();
  if (m_pTheme && !m_strPath.IsEmpty())
    m_pPicture = m_pTheme->FindGraphicImage(CPathName(m_strPath).GetFileName(), FALSE, 0, 0, 0, TRUE);
}

void CThemeLayoutPageModel::ChooseFile(const CString& path) {
  if (m_pTheme && !path.IsEmpty()) {
    if (!m_pTheme->GetLayoutFile().IsEmpty()) m_pTheme->ReleaseGraphic(m_pTheme->GetLayoutFile());
    COLORREF first = 0;
    COLORREF second = 0;
    m_pTheme->AddGraphic(path, &first, &second);
    m_pTheme->SetLayoutFile(path);
    if (m_bCanSave) m_pTheme->SaveLayoutPicture(CString());
  }
  Refresh();
}

BOOL CThemeLayoutPageModel::ClearImage() {
  if (!m_pTheme || !m_pPicture) return FALSE;
  m_pTheme->Save();
  m_pPicture.reset();
  return TRUE;
}

CRect CThemeLayoutPageModel::FullSizeRect(const CImageResource& picture, int screenWidth, int screenHeight) {
  return CRect(0, 0, std::min(screenWidth, picture.GetWidth()), std::min(screenHeight, picture.GetHeight()));
}

// ---- Description ------------------------------------------------------------------------------------------

BOOL CThemeDescriptionPageModel::Refresh(CString& text) {
  if (!m_pTheme) return FALSE;
  text = m_pTheme->GetDescription();
  return TRUE;
}

BOOL CThemeDescriptionPageModel::Change(CString& text) {
  if (text.Find(':') >= 0) {
    text = m_strAccepted;
    return FALSE;
  }
  if (m_pTheme) m_pTheme->SetDescription(text);
  m_strAccepted = text;
  return TRUE;
}

void CThemeDescriptionPageModel::LeaveBox(const CString& text) {
  if (m_pTheme) m_pTheme->SetDescription(text);
}

}  // namespace qv::themes
