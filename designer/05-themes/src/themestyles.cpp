// The styles of a theme: creation, order, lookup and deletion.
#include <vector>

#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvthemes/objectlooks.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themepage.h"
#include "qvthemes/themeproject.h"

namespace {

// The key by which styles are sorted: type name and style name joined.
CString SortKey(CDrawObj* style) { return style->GetTypeName() + style->m_strThemeStyle; }

}  // namespace

// Keeps a theme's styles in one list that owns them and is sorted by type and style name without
// case. CreateStyle returns null for a kind the theme does not support or that yields no style
// object. Otherwise it may copy the looks of the kind's default style, clearing the default mark
// and counting the copied graphics, then sets the name. Insertion comes last because the place in
// the list depends on that name. Lookups walk the list and hand out pointers that stay the
// theme's, and DeleteStyle gives a style's graphics back before deleting it.
CDrawObj* CTheme::CreateStyle(int themeType, const CString& styleName, BOOL copyDefault) {
  if (!IsObjectTypeSupported(themeType)) return nullptr;
  CDrawObj* style = qv::themes::NewStyleObject(themeType, GetPanel());
  if (!style) return nullptr;
  qv::themes::SetThemeObject(*style, TRUE);
  if (copyDefault) {
    if (CDrawObj* defaultStyle = FindDefaultStyle(style->GetTypeName())) {
      qv::themes::CopyStyleLooks(*style, defaultStyle, 0, nullptr);
      qv::themes::SetDefaultStyle(*style, FALSE);
      CStringArray names;
      qv::themes::CollectImageNames(*style, names);
      UpdateStyleGraphics(style, &names, TRUE);
    }
  }
  if (!styleName.IsEmpty()) {
    style->m_strThemeStyle = styleName;
    PropagateStyleName(style);
  }
  AddStyleSorted(style);
  return style;
}

void CTheme::CreateDefaultStyles() {
  // Some kinds give no style, so the marking below walks the list and not these results: a panel
  // type with 24 kinds, 3 of them without a style class, ends with 21 styles.
  for (const auto& type : m_objectTypes) CreateStyle(type->themeType, "Style1", FALSE);
  for (POSITION pos = m_styles.GetHeadPosition(); pos;)
    qv::themes::SetDefaultStyle(*static_cast<CDrawObj*>(m_styles.GetNext(pos)), TRUE);
}

// The theme's own dialogs come first, then those of its owner; null when it has neither.
const qv::objects::ObjectDialogServices* CTheme::GetHeldObjectDialogs() const {
  if (m_pObjectDialogs) return m_pObjectDialogs;
  return m_pOwner ? m_pOwner->GetThemeProjectDialogs() : nullptr;
}

void CTheme::AddStyleSorted(CDrawObj* style) {
  style->SetDialogHolder(this);
  const CString key = SortKey(style);
  for (POSITION pos = m_styles.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    auto* other = static_cast<CDrawObj*>(m_styles.GetNext(pos));
    // Strictly greater, so equal keys keep their order of arrival: "style" added after "STYLE" of
    // the same type follows it.
    if (SortKey(other).CompareNoCase(key) > 0) {
      m_styles.InsertBefore(at, style);
      return;
    }
  }
  m_styles.AddTail(style);
}

// Needed after a style's name changes, since the list does not move it by itself. The style is
// taken out without being deleted, and one not yet listed is simply added.
void CTheme::ResortStyle(CDrawObj* style) {
  if (POSITION pos = m_styles.Find(style)) m_styles.RemoveAt(pos);
  AddStyleSorted(style);
}

void CTheme::DeleteStyle(const CString& typeName, const CString& styleName) {
  for (POSITION pos = m_styles.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    auto* style = static_cast<CDrawObj*>(m_styles.GetNext(pos));
    if (style->GetTypeName() != typeName || style->m_strThemeStyle != styleName) continue;
    m_styles.RemoveAt(at);
    CStringArray names;
    qv::themes::CollectImageNames(*style, names);
    // The names have to be collected and the uses given back while the style still exists. The
    // loop then goes on, so further styles of the same two names go too.
    UpdateStyleGraphics(style, &names, FALSE);
    delete style;
  }
}

void CTheme::DeleteStyles() {
  while (!m_styles.IsEmpty()) delete m_styles.RemoveHead();
}

// Copies the object's name into its states of key 0, which hold their own; run it after a change
// of m_strThemeStyle, or the two differ.
void CTheme::PropagateStyleName(CDrawObj* style) {
  const CString& name = style->m_strThemeStyle;
  if (CDrawObjPropState* state = style->GetInactivePropState(0)) state->SetStyleName(name);
  if (style->HasActiveState())
    if (CDrawObjPropState* state = style->GetActivePropState(0)) state->SetStyleName(name);
  if (CDrawObjPropState* state = style->GetInactiveThemePropState(0)) state->SetStyleName(name);
  if (CDrawObjPropState* state = style->GetActiveThemePropState(0)) state->SetStyleName(name);
}

void CTheme::PropagateStyleNames() {
  for (POSITION pos = m_styles.GetHeadPosition(); pos;)
    PropagateStyleName(static_cast<CDrawObj*>(m_styles.GetNext(pos)));
}

void CTheme::ResetStylePositions() {
  // Only the browser panel type, code 2, goes on; there every style except the two web page types
  // gets an empty rectangle.
  if (GetPanelCode(m_strPanelType) != 2) return;
  for (POSITION pos = m_styles.GetHeadPosition(); pos;) {
    auto* style = static_cast<CDrawObj*>(m_styles.GetNext(pos));
    const CString type = style->GetTypeName();
    if (type != "Web Page" && type != "Web Subpage") style->MoveToRect(CRect(0, 0, 0, 0));
  }
}

// Compares both names with case and returns the first match, so of two styles with equal names the
// earlier in the list wins.
CDrawObj* CTheme::FindStyle(const CString& typeName, const CString& styleName) const {
  for (POSITION pos = m_styles.GetHeadPosition(); pos;) {
    auto* style = static_cast<CDrawObj*>(m_styles.GetNext(pos));
    if (style->GetTypeName() == typeName && style->m_strThemeStyle == styleName) return style;
  }
  return nullptr;
}

CDrawObj* CTheme::FindDefaultStyle(const CString& typeName) const {
  for (POSITION pos = m_styles.GetHeadPosition(); pos;) {
    auto* style = static_cast<CDrawObj*>(m_styles.GetNext(pos));
    if (style->GetTypeName() == typeName && qv::themes::IsDefaultStyle(*style)) return style;
  }
  return nullptr;
}

// Ignores case, unlike GetStyleNamesOfType: "text" finds styles of type "Text" here and none
// there. Both append to what the caller's container already holds.
void CTheme::GetStylesOfType(const CString& typeName, CObList* styles) const {
  for (POSITION pos = m_styles.GetHeadPosition(); pos;) {
    auto* style = static_cast<CDrawObj*>(m_styles.GetNext(pos));
    if (style->GetTypeName().CompareNoCase(typeName) == 0) styles->AddTail(style);
  }
}

void CTheme::GetStyleNamesOfType(const CString& typeName, CStringArray* names) const {
  for (POSITION pos = m_styles.GetHeadPosition(); pos;) {
    auto* style = static_cast<CDrawObj*>(m_styles.GetNext(pos));
    if (style->GetTypeName() == typeName) names->Add(style->m_strThemeStyle);
  }
}

BOOL CTheme::HasStyle(const CString& typeName, const CString& styleName) const {
  return FindStyle(typeName, styleName) ? TRUE : FALSE;
}

BOOL CTheme::HasStylesOfType(const CString& typeName) const {
  for (POSITION pos = m_styles.GetHeadPosition(); pos;)
    if (static_cast<CDrawObj*>(m_styles.GetNext(pos))->GetTypeName() == typeName) return TRUE;
  return FALSE;
}
