// Property messages to the open page containers, and previews of states
// and styles in them.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "kelvoxml.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvkelvo/flashobj.h"
#include "qvproperties/property.h"

// Picks the wrapper from the record's number: SwfId 0 gives a Page element with uid 0, SwfId 7
// gives a Child element with uid 7. A negative SwfId matches neither branch and returns an empty
// string, which is why the senders below test the number first. The tree text goes in unescaped,
// so it has to be XML already.
CString CFlashObj::ObjectEnvelope(const mySWF& record, const CString& treeXml) {
  CString text;
  if (record.SwfId == 0)
    text.Format("<Page uid='%d'>\n%s\n</Page>\n", 0, treeXml.GetString());
  else if (record.SwfId > 0)
    text.Format("<Child uid='%d'>\n%s\n</Child>\n", record.SwfId, treeXml.GetString());
  // Still empty here when SwfId is negative.
  return text;
}

// Builds the text that SendProjectBackground hands to the page containers. The sections are
// appended in a fixed order: both layouts, then the marked nodes, then both backgrounds. Without a
// document or a root the result is empty.
CString CFlashObj::ProjectBackgroundText(CProperty* root) const {
  if (!m_pDocument || !root) return CString();
  CString text = "<Norvane>\n<Properties>\n";
  auto add = [&](const CString& name) { text += m_pDocument->PropertyXml(root, name, true) + "\n"; };
  add("PositionAndSize");
  add("RotatedPositionAndSize");
  // In tree order: the nodes the schema marked for rotation.
  std::function<void(CProperty*)> walk = [&](CProperty* node) {
    // Starts at the children, so the root's own mark is not looked at. A marked node is added
    // before its descendants are walked, and a marked descendant is then added a second time under
    // its own name.
    for (int i = 0; i < node->GetChildCount(); ++i) {
      CProperty* child = node->GetChildAt(i);
      if (child->Schema().rotationMark) add(child->GetDisplayName());
      walk(child);
    }
  };
  walk(root);
  add("Backgrounds");
  add("RotatedBackgrounds");
  return text + "</Properties>\n</Norvane>\n";
}

CString CFlashObj::ProjectPropertiesText(CProperty* root) const {
  if (!m_pDocument || !root) return CString();
  return "<Norvane>\n" + m_pDocument->PropertyXml(root, "Root", false) + "</Norvane>";
}

// Any row of a tree will do as the argument, because the whole tree is sent from its root; a
// property without a root stands for the root itself. Nothing is sent unless the root has a page
// item and that page has a view.
void CFlashObj::SendObjectXml(CProperty* property, const mySWF& record) {
  if (!m_pDocument || !property) return;
  CProperty* root = property->GetRoot() ? property->GetRoot() : property;
  CPrjItem* page = root->GetPageItem();
  if (record.SwfId < 0 || !page || !m_pDocument->HasPageView(page)) return;
  m_pDocument->SendObjectXmlToView(page, ObjectEnvelope(record, m_pDocument->PropertyXml(root, "root", true)), "");
}

// Works like SendObjectXml, but takes the record from the property's own link and returns when
// that link is not a mySWF. A subpage reference also passes "UseTransform" to the view.
void CFlashObj::SendObjectXmlOfProperty(CProperty* property) {
  if (!m_pDocument || !property) return;
  const mySWF* record = dynamic_cast<const mySWF*>(property->GetLinkedChild());
  if (!record) return;
  CProperty* root = property->GetRoot() ? property->GetRoot() : property;
  CPrjItem* page = root->GetPageItem();
  if (record->SwfId >= 0 && page && m_pDocument->HasPageView(page))
    m_pDocument->SendObjectXmlToView(page, ObjectEnvelope(*record, m_pDocument->PropertyXml(root, "root", true)),
                                     record->IsSubpageRef ? "UseTransform" : "");
  // Stands outside the condition above, so a subpage asks for its update even when it has no view
  // and no text was sent.
  if (page && m_pDocument->IsSubpage(page)) m_pDocument->RequestPageUpdate(page);
}

void CFlashObj::SendProjectBackground(const mySWF&, CProperty* root) {
  if (!m_pDocument || !root) return;
  // Built once before the loop, since each container gets the same text.
  const CString text = ProjectBackgroundText(root);
  for (CPrjItem* page : m_pDocument->PageItems()) {
    // Subpages are left out here, whereas SendProjectProperties sends to them as well.
    if (m_pDocument->IsSubpage(page) || !m_pDocument->IsContainerLive(page)) continue;
    if (CFlashContainer* container = m_pDocument->Container(page))
      container->SetObjectXml("SetProjectBackground", text, 1, 1);
  }
}

void CFlashObj::SendProjectProperties(const mySWF& record, CProperty* root, int allPages) {
  // Object records, numbered 1 and up, stop here; the project (-1) and pages (0) go on.
  if (!m_pDocument || record.SwfId >= 1 || !root) return;
  const CString text = ProjectPropertiesText(root);
  // With no current page, or when allPages is set, the text goes to each live container; otherwise
  // only the current page's container gets it.
  if (!m_pCurrentPageItem || allPages) {
    // The broadcast needs a page item on the record or on the root, although the loop itself uses
    // neither.
    if (!record.PageItem && !root->GetPageItem()) return;
    for (CPrjItem* page : m_pDocument->PageItems())
      if (m_pDocument->IsContainerLive(page))
        if (CFlashContainer* container = m_pDocument->Container(page))
          container->SetObjectXml("SetProject", text, 1, 1);
    return;
  }
  if (m_pDocument->IsContainerLive(m_pCurrentPageItem))
    if (CFlashContainer* container = m_pDocument->Container(m_pCurrentPageItem))
      container->SetObjectXml("SetProject", text, 1, 1);
}

namespace {

CProperty* DirectChild(const CProperty* parent, const char* label) {
  // The parent is tested in the loop condition, so a null parent gives null. Grandchildren are not
  // searched.
  for (int i = 0; parent && i < parent->GetChildCount(); ++i)
    if (parent->GetChildAt(i)->GetDisplayName() == label) return parent->GetChildAt(i);
  return nullptr;
}

// The position counts from 0 and the match is exact: "Pressed" in "Normal|Pressed|Selected" gives
// 1, and a text not in the list gives -1.
int ChoicePosition(const CString& list, const CString& text) {
  const std::vector<CString> choices = qv::kelvo::Fields(list, '|');
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i] == text) return static_cast<int>(i);
  return -1;
}

}  // namespace

// Carries the preview of one edited row over to every selected object that has a row with the same
// key. For each it sets the preview rows in that object's own tree, then sends the tree to the
// current page's view.
void CFlashObj::ApplyPreviewState(CProperty* property) {
  if (!m_pDocument || !property || m_pDocument->IsGridRowDragging()) return;
  // The record of the row, or of its tree's root for a row the tree's
  // build did not link.
  const mySWF* edited = dynamic_cast<const mySWF*>(property->GetLinkedChild());
  if (!edited && property->GetRoot()) edited = dynamic_cast<const mySWF*>(property->GetRoot()->GetLinkedChild());
  // The project and page records have no preview of this kind; only numbered objects pass.
  if (!edited || edited->SwfId < 1) return;
  CFlashContainer* container = m_pDocument->Container(m_pCurrentPageItem);
  if (!container) return;
  // Cancels a preview that was waiting, so PreviewOnSelection returns before sending until the
  // flag is set again.
  container->m_bPreviewPending = 0;
  CString state;
  // Item numbers are shifted down by one and held at 0: item 3 gives state "2", while items 1, 0
  // and -1 all give "0".
  state.Format("%d", std::max(0, property->Schema().itemNumber - 1));
  const CString key = property->GetKey();
  if (key.IsEmpty() || !m_pDocument->HasPageView(m_pCurrentPageItem)) return;
  static const struct {
    const char* name;
    const char* text;
    int number;
  } kModeStates[] = {
      {"NormalModeState", "Normal", 0}, {"PressedModeState", "Pressed", 1}, {"SelectedModeState", "Selected", 2}};
  for (int id : container->m_selection) {
    mySWF* child = container->FindChildById(id);
    if (!child || !child->PropertyRoot) continue;
    CProperty* tree = child->PropertyRoot;
    // Objects of another kind in the selection may lack this key; they are skipped without ending
    // the loop.
    CProperty* found = tree->FindPropertyByKey(key, 1);
    if (!found) continue;
    CProperty* previewState = tree->FindPropertyByName("PreviewState", 1);
    if (previewState) previewState->SetValue(state);
    CProperty* previewMode = tree->FindPropertyByName("PreviewMode", 1);
    if (previewMode) {
      const int item = found->Schema().itemNumber;
      // Moves on to the next selected object, so nothing is sent for this one.
      if (item < 0) continue;
      CString number;
      number.Format("%d", item);
      previewMode->SetValue(number);
      CProperty* parent = found->GetParent();
      if (CProperty* modeState = DirectChild(parent, "PreviewModeState")) {
        CString name = found->GetDisplayName();
        // The choice list holds bare mode names, so "PressedModeState" becomes "Pressed" before
        // the lookup.
        name.Replace("ModeState", "");
        const int index = ChoicePosition(modeState->GetChoiceList(), name);
        // A row whose name is not among the choices leaves the mode as it was and sends nothing.
        if (index < 0) continue;
        modeState->SetValue(name);
        modeState->SetSelectedIndex(index);
      } else {
        CString group;
        // The name of the ancestor to look for: item 2 gives "Mode-2" when the key runs through a
        // numbered mode, otherwise plain "2".
        if (key.Find("Mode uid=") >= 0)
          group.Format("Mode-%d", item);
        else
          group = number;
        const char* text = "";
        int stateNumber = 0;
        int cut = -1;
        // The first name found in the key decides both the text and the index. The cut falls just
        // behind that name, so the left part of the key addresses the mode's own node.
        for (const auto& m : kModeStates)
          if (const int at = key.Find(m.name); at >= 0) {
            text = m.text, stateNumber = m.number;
            cut = at + static_cast<int>(std::strlen(m.name));
            break;
          }
        // Used only when no named mode was found. The 10 skips the length of the searched text up
        // to the number: in A.Mode uid="2".B the match is at 2, the closing quote at 13 and the
        // cut at 14, which leaves A.Mode uid="2". Without a closing quote the whole key is kept.
        if (cut < 0)
          if (const int at = key.Find("Mode uid=\""); at >= 0) {
            const int close = key.Find('"', at + 10);
            cut = close >= 0 ? close + 1 : key.GetLength();
          }
        // Climbs from the row's parent towards the root, which is not tested itself, and stops at
        // the first ancestor that has both the group's name and a PreviewModeState child.
        for (CProperty* a = parent; a && a != tree; a = a->GetParent()) {
          CProperty* groupState = a->GetName() == group ? DirectChild(a, "PreviewModeState") : nullptr;
          if (!groupState) continue;
          groupState->SetValue(text);
          groupState->SetSelectedIndex(stateNumber);
          // The shortened key may match nothing; found is then null and the send below is skipped.
          if (cut >= 0) found = tree->FindPropertyByKey(key.Left(cut), 1);
          break;
        }
      }
    }
    if ((previewState || previewMode) && found) {
      const CString envelope = ObjectEnvelope(*child, m_pDocument->PropertyXml(tree, "root", true));
      // Holds only the last text sent, so an immediate repeat is dropped. Envelopes with different
      // uids count as different, so several selected objects do not suppress each other.
      if (envelope != m_strLastPreview) {
        m_pDocument->SendObjectXmlToView(m_pCurrentPageItem, envelope, "");
        m_strLastPreview = envelope;
      }
    }
  }
}

// Shows a value in the selected objects without keeping it in their trees. It acts only on
// properties of kind 38 or 42 and only while a preview is pending. The result is 1 once the
// selection has been gone through, even if no object had a matching row.
int CFlashObj::PreviewOnSelection(CProperty* property, const CString& value) {
  if (!m_pDocument || !property || (property->GetKind() != 38 && property->GetKind() != 42)) return 0;
  CFlashContainer* container = m_pDocument->Container(m_pCurrentPageItem);
  if (!container) return 0;
  // Stored before the pending flag is tested, so the value is remembered even when no preview
  // follows.
  container->m_strPreviewValue = value;
  if (!container->m_bPreviewPending) return 0;
  container->m_bPreviewPending = 0;
  CProperty* root = property->GetRoot() ? property->GetRoot() : property;
  CPrjItem* page = root->GetPageItem();
  if (!page || !m_pDocument->HasPageView(page)) return 0;
  // A negative item number leaves PreviewState as it is.
  if (property->Schema().itemNumber >= 0)
    if (CProperty* previewState = root->FindPropertyByName("PreviewState", 1)) {
      CString number;
      number.Format("%d", property->Schema().itemNumber);
      previewState->SetValue(number);
    }
  const CString parentName = property->GetParent() ? property->GetParent()->GetDisplayName() : CString();
  for (int id : container->m_selection) {
    mySWF* child = container->FindChildById(id);
    if (!child || !child->PropertyRoot) continue;
    CProperty* same = child->PropertyRoot->FindPropertyByNameAndParent(property->GetDisplayName(), parentName, 1);
    if (!same) continue;
    // The row holds the previewed value only while the tree is turned into text and sent.
    // Restoring it must come after PropertyXml has run, or the old value would go out.
    const CString saved = same->GetValue();
    same->SetValue(property->GetValue());
    m_pDocument->SendObjectXmlToView(
        page, ObjectEnvelope(*child, m_pDocument->PropertyXml(child->PropertyRoot, "root", true)), "");
    same->SetValue(saved);
  }
  return 1;
}
