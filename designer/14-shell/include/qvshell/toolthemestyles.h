// The theme library's styles and previews for the configuration tool, and
// the icons of a vertical list's items.
#pragma once

#include "qvshell/toollink.h"

namespace qv::automation {

class CToolThemeStyles {
 public:
  explicit CToolThemeStyles(CToolLink& link) : m_link(link) {}

  // A property of the matching styles of the panel type's themes (empty
  // theme, object or style names: every one; state -1: every state): 0,
  // -7 when the themes refuse, -11 for no panel type, no property name or
  // nothing that matched. With `noPrompt` (the program runs without
  // prompts) a read-only theme file is made writable without asking.
  int SetStyleProperty(const CString& panelType, const CString& theme, const CString& objectType, const CString& style,
                       int state, const CString& property, const CString& value, BOOL noPrompt);
  CString GetStyleProperty(const CString& panelType, const CString& theme, const CString& objectType,
                           const CString& style, int state, const CString& property);
  // The theme library's services (on the library of the link's program)
  // for a panel type: every theme's preview
  // picture written into the folder (empty: beside the theme), FALSE when
  // the panel type has no theme; "name:description|" of every theme; a
  // theme saved under a new name and panel type (converted), FALSE when
  // nothing was written or another theme would have been replaced (a
  // read-only theme file is written as SetStyleProperty says).
  int GetThemeImage(const CString& panelType, const CString& folder);
  CString GetThemeDescriptions(const CString& panelType);
  int SaveThemeAs(const CString& theme, const CString& panelType, const CString& newName, const CString& newPanelType,
                  BOOL noPrompt);
  // The icon of a vertical list's item for one state or all of them: 1
  // set, 0 no such item, -11 no project or no object of that id.
  int SetChildItemIcon(int id, const CString& icon, int index, int state, BOOL allStates);
  CString GetChildItemIcon(int id, int index, int state) const;

 private:
  CToolLink& m_link;
};

}  // namespace qv::automation
