// Navigation names, targets and the default focus of a page.
#include "qvmodel/designerasks.h"
#include "qvmodel/navigation.h"

#include <memory>
#include <vector>

#include "qvmodel/drawobj.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objectroles.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"
#include "qvmodel/designerasks.h"

namespace {

// The code below acts on modes 1 and 2. Mode 2 additionally uses the entry lists kept per
// direction and lets type 10 take the default focus.
int NavigationMode(const CDrawObj& object) { return object.GetPanel().GetNavigation(); }

// Returns a snapshot of non-owning pointers, empty for a null page. List members that are not
// CDrawObj are left out.
std::vector<CDrawObj*> PageObjects(CObjectPage* page) {
  std::vector<CDrawObj*> objects;
  CObList* list = page ? page->GetDrawObjList() : nullptr;
  if (!list) return objects;
  for (POSITION pos = list->GetHeadPosition(); pos;)
    if (auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos))) objects.push_back(object);
  return objects;
}

// Types 20 and 17 are named "Button" and "Slider" in the string table. The cast is part of the
// test, so callers may repeat it after a true result and use the pointer without a null check.
bool CarriesTargets(CDrawObj* object) {
  const int type = object->GetClassID();
  return (type == 20 || type == 17) && dynamic_cast<CNavigationTargets*>(object);
}

// Records one undo action per object and operation.
class ActionRecorder {
 public:
  explicit ActionRecorder(CObjectEditStep* step) : m_step(step) {}
  void Touch(CDrawObj* object) {
    // A null step turns recording off, so callers can make their changes without undo and need no
    // check of their own.
    if (!m_step) return;
    for (CDrawObj* seen : m_seen)
      if (seen == object) return;
    m_seen.push_back(object);
    m_step->AddObjectAction(4, object);
  }

 private:
  CObjectEditStep* m_step;
  std::vector<CDrawObj*> m_seen;
};

}  // namespace

namespace qv::model {

// "Home:3" gives "Home", and text without a colon is returned whole.
CString NavNamePart(const CString& entry) {
  const int colon = entry.Find(':');
  return colon < 0 ? entry : entry.Left(colon);
}

// Mid starts at the colon itself, so the suffix survives: "Home:3" with the new name "Start"
// becomes "Start:3".
CString ReplaceNavNamePart(const CString& entry, const CString& newName) {
  const int colon = entry.Find(':');
  return colon < 0 ? newName : newName + entry.Mid(colon);
}

// "Exit Default" is 1 and the numbered exits are shifted by one, so "Exit 1" is 2 and "Exit 15" is
// 16. The match is exact; anything else, "Exit 16" included, gives 0.
int ExitNameToIndex(const CString& name) {
  if (name == "Exit Default") return 1;
  for (int n = 1; n <= 15; ++n) {
    CString exit;
    exit.Format("Exit %d", n);
    if (name == exit) return n + 1;
  }
  return 0;
}

// Blanks each target whose name is no longer used on the object's page. An object without a page
// is left alone, as there is nothing to check its targets against.
void ClearDanglingTargets(CDrawObj& object) {
  auto* targets = dynamic_cast<CNavigationTargets*>(&object);
  CObjectPage* page = object.GetPageItem();
  if (!targets || !page) return;
  for (int direction : {0, 1, 2, 3}) {
    const CString target = targets->GetNavigateTarget(direction);
    if (!target.IsEmpty() && !page->IsObjectNameUsed(target, nullptr)) targets->SetNavigateTarget(direction, "");
  }
}

void FixNavigationAfterPaste(CDrawObj& object) {
  const int mode = NavigationMode(object);
  if (mode != 1 && mode != 2) return;
  CObjectPage* page = object.GetPageItem();
  if (!page) return;
  const CString name = object.GetNavigationName();
  // An unnamed object stays unnamed; only a name already taken on the page is replaced.
  if (!name.IsEmpty() && page->IsObjectNameUsed(name, &object))
    object.SetNavigationName(page->MakeUniqueNavigationName(name));
  ClearDanglingTargets(object);
}

void ReplaceNavigationTarget(CDrawObj& object, const CString& oldName, const CString& newName) {
  auto* targets = dynamic_cast<CNavigationTargets*>(&object);
  if (!targets) return;
  // Compares the whole text, so the old name "Home" does not match a target "Home:3".
  // RenameNavigationTargets is the one that looks at the part before the colon.
  for (int direction : {0, 1, 2, 3})
    if (targets->GetNavigateTarget(direction) == oldName) targets->SetNavigateTarget(direction, newName);
}

int CountNavigationTargets(CDrawObj& object, const CString& name) {
  auto* targets = dynamic_cast<CNavigationTargets*>(&object);
  if (!targets) return 0;
  int n = 0;
  // The result runs from 0 to 4, as one object may point at the same name in several directions.
  for (int direction : {0, 1, 2, 3}) n += targets->GetNavigateTarget(direction) == name ? 1 : 0;
  return n;
}

}  // namespace qv::model

// Removes the page's references to a navigation name, asking first if there are any. FALSE means
// only that the designer declined; having nothing to do also returns TRUE. An empty name stands
// for the object's current one, and mode merely selects the wording of the question. The object's
// own name is not changed here.
BOOL CDrawObj::ChangeNavigationName(int mode, const CString& name, CObjectEditStep* step) {
  const int navigation = NavigationMode(*this);
  if ((navigation != 1 && navigation != 2) || !m_pPageItem) return TRUE;
  const CString target = name.IsEmpty() ? GetNavigationName() : name;
  if (target.IsEmpty()) return TRUE;
  CString question;
  switch (mode) {
    case 0:
      question =
          "Empty an object's navigation name will cause any existing navigation using these objects to no "
          "longer work properly. Are you sure you wish to proceed?";
      break;
    case 1:
      question =
          "Disabling the 'supports navigation' option will cause any existing navigation using these objects "
          "to no longer work properly. Are you sure you wish to proceed?";
      break;
    default:
      question.Format("The object has Navigation name = %s is used by other object(s). Do you want to delete it?",
                      target.GetString());
      break;
  }
  // Config tool mode and quiet together suppress the question, and the references are then removed
  // as if it had been answered with yes.
  bool asked = qv::model::host::ConfigToolMode(GetDocument()) && qv::model::host::Quiet(GetDocument());
  // Every reference is found first: a "no" leaves everything as it was.
  bool any = false;
  const std::vector<CDrawObj*> objects = PageObjects(m_pPageItem);
  for (CDrawObj* object : objects) {
    if (CarriesTargets(object)) {
      auto* targets = dynamic_cast<CNavigationTargets*>(object);
      for (int direction : {0, 3, 1, 2})
        any |= qv::model::NavNamePart(targets->GetNavigateTarget(direction)) == target &&
               !targets->GetNavigateTarget(direction).IsEmpty();
      if (navigation == 2)
        for (int direction : {0, 1, 2, 3})
          if (CStringArray* entries = targets->GetDirectionEntries(direction))
            for (INT_PTR i = 0; i < entries->GetSize(); ++i) any |= qv::model::NavNamePart(entries->GetAt(i)) == target;
    } else if (object->GetClassID() == 10) {
      if (auto* entries = dynamic_cast<CNavigationEntries*>(object))
        for (INT_PTR i = 0; i < entries->GetNavigationEntries().GetSize(); ++i)
          any |= qv::model::NavNamePart(entries->GetNavigationEntries().GetAt(i)) == target;
    }
  }
  if (!any) return TRUE;
  if (!asked && qv::model::AskDesigner(*this, question, MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
  asked = true;
  ActionRecorder recorder(step);
  for (CDrawObj* object : objects) {
    if (CarriesTargets(object)) {
      auto* targets = dynamic_cast<CNavigationTargets*>(object);
      for (int direction : {0, 3, 1, 2}) {
        const CString text = targets->GetNavigateTarget(direction);
        if (text.IsEmpty() || qv::model::NavNamePart(text) != target) continue;
        recorder.Touch(object);
        targets->SetNavigateTarget(direction, "");
      }
      if (navigation == 2) {
        for (int direction : {0, 1, 2, 3}) {
          CStringArray* entries = targets->GetDirectionEntries(direction);
          if (!entries) continue;
          // The index advances only past entries that stay, because RemoveAt moves the next one
          // into the same slot. Removing "A" from [A, A:2, B] deletes twice at index 0 and then
          // steps over B.
          for (INT_PTR i = 0; i < entries->GetSize();) {
            if (qv::model::NavNamePart(entries->GetAt(i)) != target) {
              ++i;
              continue;
            }
            recorder.Touch(object);
            entries->RemoveAt(i);
          }
        }
      }
    } else if (object->GetClassID() == 10) {
      auto* entries = dynamic_cast<CNavigationEntries*>(object);
      if (!entries) continue;
      CStringArray& list = entries->GetNavigationEntries();
      for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (qv::model::NavNamePart(list.GetAt(i)) != target) continue;
        recorder.Touch(object);
        // Entries of type 10 are blanked rather than removed, so the ones behind them keep their
        // positions: [A, B] becomes ["", B].
        list.SetAt(i, "");
      }
    }
  }
  return TRUE;
}

// Must run while the object still has its old name, since that is read from GetNavigationName
// here. The object's own name is left for the caller to change.
void CDrawRect::RenameNavigationTargets(const CString& newName, CObjectEditStep* step) {
  CObjectPage* page = GetPageItem();
  if (!page) return;
  const CString oldName = GetNavigationName();
  const int navigation = NavigationMode(*this);
  ActionRecorder recorder(step);
  // Writes to out only when it returns true. With "Home" renamed to "Start", "Home" becomes
  // "Start" and "Home:3" becomes "Start:3", while "Homepage" is not touched.
  auto renamed = [&](const CString& text, CString& out) {
    if (text.Find(':') < 0) {
      if (text != oldName) return false;
      out = newName;
      return true;
    }
    if (qv::model::NavNamePart(text) != oldName) return false;
    out = qv::model::ReplaceNavNamePart(text, newName);
    return true;
  };
  for (CDrawObj* object : PageObjects(page)) {
    CString changed;
    if (CarriesTargets(object)) {
      auto* targets = dynamic_cast<CNavigationTargets*>(object);
      for (int direction : {2, 0, 3, 1}) {
        if (!renamed(targets->GetNavigateTarget(direction), changed)) continue;
        targets->SetNavigateTarget(direction, changed);
        recorder.Touch(object);
      }
      if (navigation == 2) {
        for (int direction : {0, 1, 2, 3}) {
          CStringArray* entries = targets->GetDirectionEntries(direction);
          // The null test sits in the loop condition, so a direction without a list is passed
          // over.
          for (INT_PTR i = 0; entries && i < entries->GetSize(); ++i) {
            if (!renamed(entries->GetAt(i), changed)) continue;
            entries->SetAt(i, changed);
            recorder.Touch(object);
          }
        }
      }
    } else if (object->GetClassID() == 10) {
      auto* entries = dynamic_cast<CNavigationEntries*>(object);
      if (!entries) continue;
      CStringArray& list = entries->GetNavigationEntries();
      for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (!renamed(list.GetAt(i), changed)) continue;
        list.SetAt(i, changed);
        recorder.Touch(object);
      }
    }
  }
}

void CDrawObj::SetDefaultFocus(BOOL on) { MakeDefaultFocus(on); }

// m_nOptionF marks the default focus. When switching on, the result tells whether a flag was found
// set and cleared on the page, which may have been this object's own. Switching off returns FALSE.
BOOL CDrawObj::MakeDefaultFocus(BOOL on) {
  if (!on) {
    m_nOptionF = 0;
    if (m_pPageItem) {
      m_pPageItem->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
      m_pPageItem->SetModified(TRUE);
    }
    return FALSE;
  }
  const int navigation = NavigationMode(*this);
  bool found = false;
  // Stops at the first flagged candidate, relying on a page having at most one. The search has to
  // come before this object's flag is set, or it could find and clear that very flag.
  for (CDrawObj* object : PageObjects(m_pPageItem)) {
    const int type = object->GetClassID();
    const bool candidate = type == 20 || type == 17 || (navigation == 2 && type == 10);
    if (candidate && object->m_nOptionF) {
      object->m_nOptionF = 0;
      found = true;
      break;
    }
  }
  m_nOptionF = 1;
  // An object that takes the focus without a name is given a unique one, provided it has a page to
  // generate it.
  if (GetNavigationName().IsEmpty() && m_pPageItem) SetNavigationName(m_pPageItem->MakeUniqueNavigationName(""));
  if (m_pPageItem) {
    m_pPageItem->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
    m_pPageItem->SetModified(TRUE);
  }
  return found ? TRUE : FALSE;
}

BOOL CDrawObj::IsFocusable() const {
  const int type = GetClassID();
  // The conditional covers the whole || expression: type 20 qualifies in any mode, type 10 only in
  // mode 2.
  return type == 20 || (type == 10 && NavigationMode(*this) == 2) ? TRUE : FALSE;
}

BOOL CDrawObj::IsNavigationEnabled() const {
  const auto* targets = dynamic_cast<const CNavigationTargets*>(this);
  return targets && targets->SupportsNavigation() ? TRUE : FALSE;
}

// Arrows are attached to the objects this one points at, not to this one. Each matching direction
// adds a control to the target's list, where it stays until DestroyNavigationAnimateCtrls deletes
// it.
void CDrawObj::ShowNavigationArrows() {
  if (!IsNavigationEnabled())
    qv::model::TellDesigner(*this, "This object does not support navigation.", MB_OK | MB_ICONINFORMATION);
  auto* own = CarriesTargets(this) ? dynamic_cast<CNavigationTargets*>(this) : nullptr;
  if (own) {
    CString targets[4];
    bool any = false;
    for (int direction = 0; direction < 4; ++direction) {
      targets[direction] = own->GetNavigateTarget(direction);
      any = any || !targets[direction].IsEmpty();
    }
    if (!any) return;
    for (CDrawObj* object : PageObjects(m_pPageItem)) {
      const CString name = object->GetNavigationName();
      if (name.IsEmpty() || !object->IsNavigationEnabled()) continue;
      // Spaces out several arrows on one target: if directions 0 and 2 both lead there, they get
      // steps 1 and 6. A value still at 1 after the loop means no arrow was added and no redraw is
      // needed.
      int step = 1;
      for (int direction = 0; direction < 4; ++direction) {
        if (targets[direction] != name) continue;
        if (!object->m_pNavigationArrows) object->m_pNavigationArrows = std::make_unique<CObList>();
        object->m_pNavigationArrows->AddTail(new CNavigationAnimateCtrl(direction, step));
        step += 5;
      }
      // The arrows sit on the target, which is drawn again.
      if (step > 1 && m_pPageItem) m_pPageItem->UpdateObjectViews(ViewUpdate::kObject, object);
    }
  }
  if (m_pPageItem) m_pPageItem->UpdateObjectViews(ViewUpdate::kObject, this);
}

void CDrawObj::DestroyNavigationAnimateCtrls() {
  if (!m_pNavigationArrows) return;
  // Noted before the list is emptied, so that a redraw follows only if arrows were removed. The
  // controls are deleted one by one because a CObList does not delete the objects it points to.
  const bool had = !m_pNavigationArrows->IsEmpty();
  while (!m_pNavigationArrows->IsEmpty()) delete m_pNavigationArrows->RemoveTail();
  if (had && m_pPageItem) m_pPageItem->UpdateObjectViews(ViewUpdate::kObject, this);
}

BOOL CDrawRect::IsNavigationVersionSupported(const qvpanelcaps::PanelRef& panel, int version) {
  char buffer[50] = {};
  // A panel that states no version for "Navigation" counts as supporting it. Otherwise atoi takes
  // the leading whole number, so "12.5" requires version 12.
  if (!panel.GetPropsVersion("Navigation", buffer, 50)) return TRUE;
  return version >= std::atoi(buffer) ? TRUE : FALSE;
}
