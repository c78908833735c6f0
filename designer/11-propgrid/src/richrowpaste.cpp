// Copied rows pasted onto the rows of a rich page's controls.
#include "qvpropgrid/richrowpaste.h"

#include <algorithm>
#include <cstring>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpropgrid/choicelists.h"
#include "qvpropgrid/gridmanager.h"
#include "qvpropgrid/richgridcommands.h"
#include "qvproperties/property.h"
#include "qvui/msgbox.h"

namespace qv::propgrid {
namespace {

// Pastes the values of copied property rows onto matching rows of controls on a rich page.
// PasteCopiedValues walks the copied group, rewrites each shown child's key into the target's
// terms, finds the row with that key tail, and recurses into groups. A value row must pass
// CanPasteValue before CopyRowValues writes it. Only grid rows are written here; the rows that
// changed are handed back through the caller's list.
bool IsPastedGroupKind(int kind) { return CProperty::IsContainerKind(kind); }

// Where the choices of a row of this kind come from (the sources of the
// choice-list builder).
int PastedChoiceSource(int kind) {
  switch (kind) {
    case 10:
    case 50: return 2;
    case 38: return 9;
    case 40: return 7;
    case 41: return 8;
    case 42: return 10;
    default: return 0;
  }
}

bool IsPastedThemeKind(int kind) { return kind == 38 || kind == 40 || kind == 41 || kind == 49; }

// Rows each control keeps to itself: its name and its own join are unique
// on the page, and its place and size are set where it stands.
bool IsControlsOwnRow(const CProperty& row) {
  const CString name = row.GetDisplayName();
  if (name == "ObjectName" || name == "ControlJoin") return true;
  const CProperty* parent = row.GetParent();
  // A row with no parent, or one that is its own parent, sits in no group, so only its name can
  // protect it.
  if (!parent || parent == &row) return false;
  const CString group = parent->GetDisplayName();
  return group == "PositionAndSize" || group == "RotatedPositionAndSize";
}

// The tail must start the text or follow a dot: "Font.Size" ends in "Size", while "FontSize" does
// not. An empty tail matches nothing.
bool KeyEndsWith(const CString& text, const CString& tail) {
  const int n = text.GetLength(), m = tail.GetLength();
  return m > 0 && n >= m && std::strcmp(text.GetString() + (n - m), tail.GetString()) == 0 &&
         (n == m || text[n - m - 1] == '.');
}

// The shown row below `node` whose key ends in `key` (a whole part of it)
// and whose mode is the reference's.
CProperty* FindRowByKeyTail(const CProperty& node, const CString& key, const CProperty& reference) {
  // Depth first, in child order, and the first match wins. A hidden row is passed over with
  // everything below it, and a group is tested itself before its children are.
  for (int i = 0; i < node.GetChildCount(); ++i) {
    CProperty* child = node.GetChildAt(i);
    if (!child || !child->IsVisible()) continue;
    if (KeyEndsWith(child->GetKey(), key) && child->GetModeName() == reference.GetModeName()) return child;
    if (IsPastedGroupKind(child->GetKind()))
      if (CProperty* found = FindRowByKeyTail(*child, key, reference)) return found;
  }
  return nullptr;
}

// The closing quote belongs to the search text, so replacing uid 1 leaves uid 12 alone.
CString PastedUidAttribute(int uid) {
  CString text;
  text.Format("uid=\"%d\"", uid);
  return text;
}

}  // namespace

bool IsValueOffered(const CProperty& copied, CProperty& target) {
  std::vector<CString> list;
  BuildChoiceList(&target, target.GetKind(), list, PastedChoiceSource(target.GetKind()), 1);
  // A row whose choices come from no list keeps them in its choice texts.
  if (list.empty())
    for (int i = 0; i < target.GetChoiceTexts().GetSize(); ++i) list.push_back(target.GetChoiceTexts()[i]);
  return std::find(list.begin(), list.end(), copied.GetValue()) != list.end();
}

// Kind checks use the copied row's kind, while the offered choices are built from the target row.
// The target must belong to a page that has a document, since the theme lookup goes through it.
bool CanPasteValue(const CProperty& copied, CProperty& target, CPropertyGridManager* manager) {
  if (copied.IsFixed() || target.IsFixed() || IsControlsOwnRow(target)) return false;
  CPrjItem* page = RichPageOf(&target);
  if (!page || !page->GetDocument()) return false;
  const int kind = copied.GetKind();
  if (kind == 14 || (kind >= 19 && kind <= 25) || kind == 32 || kind == 37 || kind == 48) return false;
  if (IsPastedThemeKind(kind)) {
    if (page->GetDocument()->FindProjectThemeIndex(copied.GetValue()) >= 0) {
      // Without a manager the refusal is silent, which is how group pastes call this.
      if (manager) {
        CString text;
        text.Format("Theme %s is already in the projects active theme list", copied.GetValue().GetString());
        manager->Tell(text, MB_OK | MB_ICONINFORMATION);
      }
      return false;
    }
    return IsValueOffered(copied, target);
  }
  if (kind == 10 || kind == 42 || kind == 50) return IsValueOffered(copied, target);
  return true;
}

bool CopyRowValues(const CProperty& copied, CProperty& target) {
  const bool changed =
      target.GetValue() != copied.GetValue() || target.GetColor() != copied.GetColor() ||
      target.GetColorFlag() != copied.GetColorFlag() || target.GetColorExtra() != copied.GetColorExtra() ||
      std::memcmp(&target.GetFont(), &copied.GetFont(), sizeof(LOGFONTA)) != 0 ||
      target.GetImagePath() != copied.GetImagePath() || target.GetSelectedIndex() != copied.GetSelectedIndex();
  // Equal rows are left unwritten, so the caller neither counts nor lists them.
  if (!changed) return false;
  target.SetValue(copied.GetValue());
  target.SetColor(copied.GetColor());
  target.SetColorFlag(copied.GetColorFlag());
  target.SetColorExtra(copied.GetColorExtra());
  target.SetFont(copied.GetFont());
  target.SetImagePath(copied.GetImagePath());
  target.SetSelectedIndex(copied.GetSelectedIndex());
  // A choice shows the rows of the mode its value names.
  if (target.GetKind() == 44 && target.GetChoiceCount() > 1) target.ApplyModeVisibility(target.GetValue());
  return true;
}

// Yields the key tail to look for below the target, or an empty string when none can be made. With
// no target uid, or with equal labels, the key is cut to start at the target's label:
// "Button.Font.Size" with label "Font" becomes "Font.Size". With different labels the whole key is
// kept and the copied label is swapped for the target's.
CString RewriteCopiedKey(const CString& key, int childUid, const CString& copiedLabel, const CString& targetLabel,
                         int targetUid) {
  CString text = key;
  if (targetUid <= -1) {
    const int at = text.Find(targetLabel.GetString());
    return at < 0 || targetLabel.IsEmpty() ? CString() : text.Mid(at);
  }
  // The uid is swapped before the key is cut or relabelled, so both later paths carry the target's
  // uid: with 5 copied onto 9, uid="5" becomes uid="9".
  if (childUid >= 0) text.Replace(PastedUidAttribute(childUid).GetString(), PastedUidAttribute(targetUid).GetString());
  if (copiedLabel == targetLabel) {
    const int at = text.Find(targetLabel.GetString());
    return at < 0 || targetLabel.IsEmpty() ? CString() : text.Mid(at);
  }
  if (!copiedLabel.IsEmpty()) text.Replace(copiedLabel.GetString(), targetLabel.GetString());
  return text;
}

int PasteCopiedValues(const CProperty& copied, CProperty& target, CPropertyGridManager* manager,
                      std::vector<CProperty*>* changed) {
  const CString targetLabel = target.GetDisplayName();
  const CString copiedLabel = copied.GetDisplayName();
  const int targetUid = target.GetItemUid();
  int count = 0;
  for (int i = 0; i < copied.GetChildCount(); ++i) {
    const CProperty* child = copied.GetChildAt(i);
    if (!child || !child->IsVisible()) continue;
    // The copied group's own uid is the one a list item's rows name.
    const int childUid = copied.GetItemUid() >= 0 ? copied.GetItemUid() : child->GetItemUid();
    const CString key = RewriteCopiedKey(child->GetKey(), childUid, copiedLabel, targetLabel, targetUid);
    if (key.IsEmpty()) continue;
    CProperty* row = FindRowByKeyTail(target, key, *child);
    // A matching key tail is not enough: the names must agree too, or the value could land on a
    // different row.
    if (!row || row->GetName() != child->GetName()) continue;
    if (IsPastedGroupKind(child->GetKind())) {
      // The matched pair becomes the new copied and target group, so labels and uids are taken
      // afresh at each level. The group adds its changed value rows to the count, not itself.
      count += PasteCopiedValues(*child, *row, manager, changed);
      continue;
    }
    if (!CanPasteValue(*child, *row, nullptr)) continue;
    if (CopyRowValues(*child, *row)) {
      ++count;
      // The list is appended to, never cleared, and holds plain pointers to the target's own rows.
      if (changed) changed->push_back(row);
    }
  }
  return count;
}

}  // namespace qv::propgrid
