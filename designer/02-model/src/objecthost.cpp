// The default answers of a page about its objects.
#include "qvmodel/objecthost.h"

#include <ostream>

#include "qvmodel/designerasks.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/panelquery.h"
#include "qvui/msgbox.h"

// The const_cast is needed because the list getter is not const; the list is only read. A page
// without a list counts as zero, and entries that are not page objects are passed over.
int CObjectPage::CountObjectsOfType(int typeId) const {
  CObList* list = const_cast<CObjectPage*>(this)->GetDrawObjList();
  if (!list) return 0;
  int n = 0;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* obj = dynamic_cast<CDrawObj*>(list->GetNext(pos));
    if (obj && obj->GetClassID() == typeId) ++n;
  }
  return n;
}

// Compares without regard to case. An empty name is not reported as used, and skip leaves one
// object out so that it does not clash with itself.
BOOL CObjectPage::IsObjectNameUsed(const CString& name, const CDrawObj* skip) const {
  CObList* list = const_cast<CObjectPage*>(this)->GetDrawObjList();
  if (!list || name.IsEmpty()) return FALSE;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* obj = dynamic_cast<CDrawObj*>(list->GetNext(pos));
    if (!obj || obj == skip) continue;
    if (obj->GetNavigationName().CompareNoCase(name) == 0) return TRUE;
  }
  return FALSE;
}

// Tries numbers from 1 upward and takes the first free one: with "button 1" on the page, the base
// "Button" gives "Button 2".
CString CObjectPage::MakeUniqueNavigationName(const CString& base) const {
  const CString stem = base.IsEmpty() ? CString("Item") : base;
  for (int n = 1;; ++n) {
    CString name;
    name.Format("%s %d", stem.GetString(), n);
    if (!IsObjectNameUsed(name, nullptr)) return name;
  }
}

// The panel is built again only when the project's type name has changed. The reference is to the
// cached member, so a later call after a type change alters what an earlier caller holds.
const qvpanelcaps::PanelRef& CObjectProject::GetPanel() const {
  const CString type = GetPanelType();
  if (m_panelOfType.Name() != type) m_panelOfType = qvpanelcaps::PanelRef(type);
  return m_panelOfType;
}

// A page outside any project still gets a panel, so callers need no null check.
const qvpanelcaps::PanelRef& CObjectPage::GetPanel() const {
  const CObjectProject* project = GetProject();
  return project ? project->GetPanel() : qv::model::ReadOrCurrentPanel();
}

int CObjectProject::AskDesigner(const CString& text, UINT style) {
  return qv::model::UnseenMessage("Not asked (no program owns the project)", text, style);
}

void CObjectProject::TellDesigner(const CString& text, UINT style) {
  qv::model::UnseenMessage("Not shown (no program owns the project)", text, style);
}

namespace qv::model {

// The reason goes into the caption, and the result is whatever the headless message box answers.
int UnseenMessage(const char* why, const CString& text, UINT style) {
  qv::ui::MessageBoxRequest request;
  request.caption = why;
  request.text = text;
  request.style = style;
  return qv::ui::HeadlessMessageBox(request);
}

// The project answers if there is one; otherwise the question ends in UnseenMessage.
int AskDesigner(CObjectProject* project, const CString& text, UINT style) {
  if (project) return project->AskDesigner(text, style);
  return UnseenMessage("Not asked (the object is in no project)", text, style);
}

int AskDesigner(const CDrawObj& object, const CString& text, UINT style) {
  return AskDesigner(object.GetDocument(), text, style);
}

void TellDesigner(CObjectProject* project, const CString& text, UINT style) {
  if (project)
    project->TellDesigner(text, style);
  else
    UnseenMessage("Not shown (the object is in no project)", text, style);
}

void TellDesigner(const CDrawObj& object, const CString& text, UINT style) {
  TellDesigner(object.GetDocument(), text, style);
}

// A reporter that is set takes the message alone; the project matters only when it is empty.
void ReportTo(const Reporter& reporter, const CString& text, UINT style, CObjectProject* project) {
  if (reporter)
    reporter(text, style);
  else
    TellDesigner(project, text, style);
}

}  // namespace qv::model

// There is no default case, so a compiler can warn when a new value lacks a name. A value outside
// the enumeration reaches the last return.
const char* ViewUpdateName(ViewUpdate update) {
  switch (update) {
    case ViewUpdate::kEverything: return "kEverything";
    case ViewUpdate::kObject: return "kObject";
    case ViewUpdate::kGroup: return "kGroup";
    case ViewUpdate::kFonts: return "kFonts";
  }
  return "(no view update)";
}

std::ostream& operator<<(std::ostream& out, ViewUpdate update) { return out << ViewUpdateName(update); }
