// The looks the configuration tool changes without the program's dialogs:
// a property of the styles of the installed themes, and the icons of the
// items of vertical lists.
#include "qvdocument/prjdoc.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/vscrolllist.h"
#include "qvshell/toolthemestyles.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"
#include "qvthemes/themelibrary.h"
#include "toolitems.h"

namespace qv::automation {

using namespace toolitems;

// Builds a theme library over the program's themes for this one call, and sets the panel type and
// the prompt flag on it before the write. Only the panel type and the property must be non-empty
// here; theme, object type and style go to the library as given, even when empty.
int CToolThemeStyles::SetStyleProperty(const CString& panelType, const CString& theme, const CString& objectType,
                                       const CString& style, int state, const CString& property, const CString& value,
                                       BOOL noPrompt) {
  if (panelType.IsEmpty() || property.IsEmpty()) return answer::kNoSuchItem;
  CThemeLibrary library(m_link.m_owner.ProgramThemes());
  library.SetPanelType(panelType);
  library.GetTheme().SetNoPrompt(noPrompt);
  const int result = library.SetStyleProperty(theme, objectType, style, static_cast<short>(state), property, value);
  // The library's sign is translated: 3 becomes 0 for success, -1 becomes kRefused and 0 becomes
  // kNoSuchItem. Success is therefore 0 here, while the other changing methods below return TRUE
  // or 1.
  return result > 0 ? 0 : result < 0 ? answer::kRefused : answer::kNoSuchItem;
}

CString CToolThemeStyles::GetStyleProperty(const CString& panelType, const CString& theme, const CString& objectType,
                                           const CString& style, int state, const CString& property) {
  // Reading is stricter than writing: one empty argument or a negative state gives an empty string
  // before a library is built.
  if (panelType.IsEmpty() || theme.IsEmpty() || objectType.IsEmpty() || style.IsEmpty() || property.IsEmpty() ||
      state < 0)
    return CString();
  CThemeLibrary library(m_link.m_owner.ProgramThemes());
  library.SetPanelType(panelType);
  return library.GetStyleProperty(theme, objectType, style, static_cast<short>(state), property);
}

// Returns no image: the library updates its layout pictures from the folder, and a zero or
// negative result gives FALSE.
int CToolThemeStyles::GetThemeImage(const CString& panelType, const CString& folder) {
  CThemeLibrary library(m_link.m_owner.ProgramThemes());
  library.SetPanelType(panelType);
  return library.UpdateLayoutPictures(folder) > 0 ? TRUE : FALSE;
}

CString CToolThemeStyles::GetThemeDescriptions(const CString& panelType) {
  CThemeLibrary library(m_link.m_owner.ProgramThemes());
  library.SetPanelType(panelType);
  return library.GetThemeSummary();
}

int CToolThemeStyles::SaveThemeAs(const CString& theme, const CString& panelType, const CString& newName,
                                  const CString& newPanelType, BOOL noPrompt) {
  // No panel type is set on this library, because CopyTheme takes the source and target types
  // itself.
  CThemeLibrary library(m_link.m_owner.ProgramThemes());
  library.GetTheme().SetNoPrompt(noPrompt);
  // A theme that did not load, or a copy that was not written (or would
  // have replaced another theme), is not reported as saved.
  return library.CopyTheme(theme, panelType, newName, newPanelType) > 0 ? TRUE : FALSE;
}

namespace {

// Gives null for an item that is no page object, has no child items, or whose child at the index
// is of another kind. A non-null result thus proves that the item is a CDrawObj.
CVerticalScrollListChildItem* VerticalItemAt(CObject* item, int index) {
  auto* object = dynamic_cast<CDrawObj*>(item);
  return object && HasChildItems(*object) ? dynamic_cast<CVerticalScrollListChildItem*>(ChildItemAt(*object, index))
                                          : nullptr;
}

}  // namespace

int CToolThemeStyles::SetChildItemIcon(int id, const CString& icon, int index, int state, BOOL allStates) {
  CObject* item = m_link.m_pDocument ? m_link.FindObject(id) : nullptr;
  if (!item) return answer::kNoSuchItem;
  CVerticalScrollListChildItem* row = VerticalItemAt(item, index);
  if (!row) return 0;
  // Written on each call, so setting one state's icon also clears a flag left by an earlier call
  // for all states.
  row->m_nSyncIconStates = allStates ? 1 : 0;
  // An image list (".ao" file) becomes part of the project first.
  if (icon.GetLength() >= 3 && icon.Right(3).CompareNoCase(".ao") == 0 && !m_link.m_pDocument->GetLoadedImageList(icon))
    m_link.m_pDocument->LoadImageList(icon);
  // With allStates the four slots 0 to 3 take the icon and state is ignored; otherwise state 2
  // changes slot 2 alone.
  for (int s = 0; s < 4; ++s)
    if (allStates || s == state) row->SetIconName(s, icon);
  m_link.m_pDocument->SetProjectModified(TRUE, FALSE);
  // The unchecked cast holds because VerticalItemAt returned a row only after its dynamic_cast of
  // the same item succeeded.
  auto* list = static_cast<CDrawObj*>(item);
  m_link.m_pDocument->Notify(qv::document::CDocumentEvent::kObjectChanged, dynamic_cast<CPrjItem*>(list->GetPageItem()),
                             list, ViewUpdate::kEverything);
  return 1;
}

// An unknown id, a row of another kind or a state outside 0 to 3 gives an empty string, with no
// error code.
CString CToolThemeStyles::GetChildItemIcon(int id, int index, int state) const {
  CObject* item = m_link.m_pDocument ? m_link.FindObject(id) : nullptr;
  CVerticalScrollListChildItem* row = item ? VerticalItemAt(item, index) : nullptr;
  return row && state >= 0 && state <= 3 ? row->GetIconName(state) : CString();
}

}  // namespace qv::automation
