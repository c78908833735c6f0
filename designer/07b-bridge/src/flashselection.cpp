// Selection in step: the host side of the container's selection requests,
// keyboard navigation and moves, and the summary of several children.
#include <algorithm>

#include "qvbridge/flashcontainer.h"
#include "qvcontainer/invoke.h"

namespace {

// The letter keeps the two sorts of child apart in a list of ids: SwfId 12 becomes S12 for a
// subpage reference and C12 for any other child.
CString IdText(const mySWF& child) {
  CString text;
  text.Format(child.IsSubpageRef ? "S%d" : "C%d", child.SwfId);
  return text;
}

// Rows of kind 17 are compared through this, so that 50% and 50 count as the same value. The text
// is taken by value, so the property keeps its own percent sign.
CString WithoutPercent(CString text) {
  text.Replace("%", "");
  return text;
}

}  // namespace

// Nothing is sent while live updates run, while the echo is suppressed or while a command property
// is pending, nor for an id that has no child. The request is then picked from two flags: whether
// the child is a subpage reference, and whether it joins the selection or replaces it.
void CFlashContainer::SelectChildObjects(int id) {
  if (!CanSend() || m_pPageView->liveUpdateCount > 0 || m_bSuppressSelectionEcho) return;
  if (GetApp() && GetApp()->pendingCommandProperty) return;
  const mySWF* child = FindChildById(id);
  if (!child) return;
  const bool subpageRef = child->IsSubpageRef != 0;
  // During a paste load each child joins those already selected. With copiedChildrenCount at 3
  // every call adds its child; at exactly 1 the plain select request is used. Without an app
  // object the count is unknown and the child is added.
  const bool add = m_bPasteLoad && !(GetApp() && GetApp()->copiedChildrenCount == 1);
  const char* name = add ? (subpageRef ? "AddSubPageIDToMultipleSelection" : "AddChildIDToMultipleSelection")
                         : (subpageRef ? "SelectSubPageObject" : "SelectChildObject");
  try {
    CString line;
    line.Format(">>>--> CONTAINER: %s ID = %d", name, id);
    LogMessage(line);
    std::vector<Arg> args{Arg::Number(id)};
    // Only SelectChildObject takes this second argument; the other three requests carry the id
    // alone.
    if (!add && !subpageRef) args.push_back(Arg::Number(1));
    // A FlashDispatchError from here ends without a log line, while other standard exceptions are
    // logged. Neither reaches the caller.
    Send(FormatRequest(name, args));
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    LogMessage("Could not select swf object");
  }
}

// Unlike SelectChildObjects, an id without a child is not dropped here: it is sent as the id of an
// ordinary child.
void CFlashContainer::AddToMultipleSelection(int id) {
  if (!CanSend()) return;
  const mySWF* child = FindChildById(id);
  const bool subpageRef = child && child->IsSubpageRef;
  try {
    Send(FormatRequest(subpageRef ? "AddSubPageIDToMultipleSelection" : "AddChildIDToMultipleSelection",
                       {Arg::Number(id)}));
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    LogMessage("Could not add swf to multiple selection");
  }
}

// The list travels as one text argument exactly as given. SelectIdList trims the trailing
// separator before it calls this.
void CFlashContainer::SelectMultipleIds(const CString& list) {
  if (!CanSend()) return;
  try {
    CString line;
    line.Format(">>>--> CONTAINER: SelectMultipleIDs: Page: %s ( %s )",
                (m_pPageHost ? m_pPageHost->PageName() : CString()).GetString(), list.GetString());
    LogMessage(line);
    Send(FormatRequest("SelectMultipleIDs", {Arg::Text(list)}));
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    LogMessage("Could not select swf object");
  }
}

// This sends the request whatever m_selection holds and keeps no copy of the selection.
// UnselectAllChildren, in contrast, stays silent for an empty selection or an unloaded page, and
// saves the list first.
void CFlashContainer::ClearContainerSelection() {
  if (!CanSend()) return;
  try {
    LogMessage(">>>--> CONTAINER: UnSelectAllChildren");
    Send(FormatRequest("UnSelectAllChildren", {}));
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    LogMessage("Could not unselect all swf object");
  }
}

void CFlashContainer::UnselectAllChildren(int value) {
  if (!CanSend() || m_selection.empty() || !m_bPageLoaded) return;
  try {
    // What was selected is kept for a later re-selection.
    m_strSelectionText = GetAllSelectedChildObjects();
    // The list is fetched before this request because it is read from the container's current
    // selection. SelectIdList with kind 3 sends the saved text back.
    LogMessage(">>>--> CONTAINER: UnSelectAllChildren");
    std::vector<Arg> args;
    // Control packages numbered from 2130001 up get the value; for lower numbers, or without an
    // app object, the request goes out with no arguments.
    if (GetApp() && GetApp()->controlPackageVersion >= 2130001) args.push_back(Arg::Number(value));
    Send(FormatRequest("UnSelectAllChildren", args));
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    LogMessage("Could not UnSelect all Children in container");
  }
}

// Joins the content of every string element in the reply, each followed by a semicolon: elements
// 12 and 15 give "12;15;". A failed request returns the same empty string as an empty selection,
// so callers cannot tell the two apart.
CString CFlashContainer::GetAllSelectedChildObjects() {
  if (!CanSend() || m_selection.empty()) return CString();
  try {
    const CString reply = Send(FormatRequest("GetAllSelectedChildObjects", {}));
    CString list;
    int at = 0;
    for (;;) {
      const int open = reply.Find("<string>", at);
      if (open < 0) break;
      // The opening tag is 8 characters long, so the content starts at open + 8. An element
      // without its closing tag ends the loop, and what was gathered before it is still returned.
      const int close = reply.Find("</string>", open + 8);
      if (close < 0) break;
      list += reply.Mid(open + 8, close - open - 8) + ";";
      // The next search may start on the closing tag itself, since its slash keeps it from
      // matching the opening tag.
      at = close;
    }
    return list;
  } catch (const std::exception&) {
    return CString();
  }
}

// An empty string stands for a container that cannot be reached, an empty reply and an exception
// alike. Only text that was really found is logged.
CString CFlashContainer::GetSelectedObjectInGroup() {
  if (!CanSend()) return CString();
  try {
    const CString reply = Send(FormatRequest("GetSelectedObjectInGroup", {}));
    if (reply.IsEmpty()) return CString();
    CString text(qv::container::TextBetween(reply.view(), "<string>", "</string>"));
    if (!text.IsEmpty()) LogMessage("<--<<< CONTAINER: GetSelectedObjectInGroup = " + text);
    return text;
  } catch (const std::exception&) {
    return CString();
  }
}

void CFlashContainer::SetChildInMultiSelectionOn(const CString& idText) {
  if (!CanSend()) return;
  try {
    Send(FormatRequest("SetChildInMultiSelectionOn", {Arg::Text(idText)}));
    // This line follows the Send, so it is logged only when the request went through; a failure
    // leaves no trace in the log.
    LogMessage(">>>--> CONTAINER: SetChildInMultiSelectionOn( " + idText + " )");
  } catch (const std::exception&) {
  }
}

// Steps through m_children in their stored order and wraps at the end: with three children, index
// 2 leads to (2 + 1) % 3 = 0. When m_nLastSelectedId matches no child, nothing is sent and the
// selection stays.
void CFlashContainer::SelectNextChild() {
  if (!CanSend() || m_children.empty()) return;
  for (std::size_t i = 0; i < m_children.size(); ++i) {
    if (m_children[i]->SwfId != m_nLastSelectedId) continue;
    SelectByTab(*m_children[(i + 1) % m_children.size()]);
    return;
  }
}

void CFlashContainer::SelectPreviousChild() {
  if (!CanSend() || m_children.empty()) return;
  // The index is unsigned, so the test comes before the decrement: i runs from size - 1 down to 0
  // and the loop ends without using a wrapped value. For the same reason index 0 is handled apart
  // below, where it leads to the last child.
  for (std::size_t i = m_children.size(); i-- > 0;) {
    if (m_children[i]->SwfId != m_nLastSelectedId) continue;
    SelectByTab(*m_children[i == 0 ? m_children.size() - 1 : i - 1]);
    return;
  }
}

// The last selected id and m_selection change only after Send has returned. A failed request
// therefore leaves both as they were, and the early returns keep the grid from showing a child
// that was not selected.
void CFlashContainer::SelectByTab(const mySWF& child) {
  try {
    Send(FormatRequest(child.IsSubpageRef ? "SelectSubPageObject" : "SelectChildObject", {Arg::Number(child.SwfId)}));
    m_nLastSelectedId = child.SwfId;
    // The container selects it without reporting back: the page's
    // selection is it.
    m_selection.assign(1, child.SwfId);
  } catch (const FlashDispatchError&) {
    return;
  } catch (const std::exception&) {
    LogMessage("Could not tab to the next object");
    return;
  }
  ShowSelectionProperties(child.SwfId, 1);
}

// The grid follows the tree even when the page is not loaded or the request fails, because the
// steps after the send run in either case. m_selection is not changed here, so with two or more
// children selected ShowSelectionProperties leaves the grid as it is.
void CFlashContainer::SelectChildByTreeItem(void* treeItem) {
  if (!treeItem) return;
  for (const auto& owned : m_children) {
    const mySWF& child = *owned;
    if (child.TreeItem != treeItem) continue;
    try {
      if (m_bPageLoaded && CanSend())
        Send(FormatRequest(child.IsSubpageRef ? "SelectSubPageObject" : "SelectChildObject",
                           {Arg::Number(child.SwfId)}));
    } catch (const FlashDispatchError&) {
    } catch (const std::exception&) {
      LogMessage("Could not display xml in grid");
    }
    m_nLastSelectedId = child.SwfId;
    ShowSelectionProperties(child.SwfId, 1);
    return;
  }
}

// An id of -1 shows nothing, 0 stands for the page itself, and other ids are looked up among the
// children. With singleOnly set, a selection of two or more keeps the grid unchanged.
void CFlashContainer::ShowSelectionProperties(int id, int singleOnly) {
  if (id == -1 || (singleOnly && m_selection.size() > 1) || !m_pPageHost) return;
  if (id == 0) {
    m_pPageHost->RedrawPropertyGrid(GetPageRecord());
    return;
  }
  // The pointer is not const because the help text below is written into the child's own root row.
  // Once that text is filled it is no longer empty, and later calls leave it alone.
  mySWF* child = FindChildById(id);
  if (!child) return;
  // A control that has no help text of its own is explained by its
  // summary row.
  if (CProperty* root = child->PropertyRoot; root && root->GetDescription().IsEmpty())
    if (const CProperty* summary = root->FindPropertyByName("ControlSummary", 1))
      root->SetDescription(summary->GetValue());
  m_pPageHost->RedrawPropertyGrid(*child);
}

int CFlashContainer::FocusSelectedChild() {
  if (!m_pPageHost || !m_bPageLoaded || !m_pFlashControl) return 0;
  if (m_selection.empty()) {
    UnselectAllChildren(1);
    return 0;
  }
  // Only the first selected child is used. The press lands one unit inside its top left corner,
  // taken from the rotated or the normal position to match the layout, and 1 is returned only when
  // the press was made.
  const mySWF* child = FindChildById(m_selection.front());
  if (!child) return 0;
  const bool rotated = m_pPageHost->IsRotatedLayout();
  int x = (rotated ? child->RotatedLeft : child->Left) + 1;
  int y = (rotated ? child->RotatedTop : child->Top) + 1;
  // The one-unit offset is added before scaling, and the cast drops the fraction: at 75 percent a
  // Left of 10 becomes 11, then 8.25, then 8.
  if (const int zoom = m_pPageHost->ZoomPercent(); zoom != 100) {
    x = static_cast<int>(static_cast<float>(x) * static_cast<float>(zoom) / 100.0f);
    y = static_cast<int>(static_cast<float>(y) * static_cast<float>(zoom) / 100.0f);
  }
  if (m_bPasteLoad) return 0;
  m_pPageHost->PressContainerAt(x, y);
  return 1;
}

// Kind 3 sends the text saved in m_strSelectionText, kind 1 the ids in m_selectionOrder, and any
// other kind those in m_previousSelection. Ids that no longer have a child are left out of the
// list.
void CFlashContainer::SelectIdList(int kind) {
  if (!CanSend()) return;
  if (kind == 3) {
    CString text = m_strSelectionText;
    // The saved text ends in a semicolon when it comes from GetAllSelectedChildObjects. If only
    // separators were saved, nothing remains and no request is sent.
    text.TrimRight(';');
    if (!text.IsEmpty()) SelectMultipleIds(text);
    return;
  }
  const std::vector<int>& ids = kind == 1 ? m_selectionOrder : m_previousSelection;
  if (ids.empty()) return;
  CString list;
  for (int id : ids)
    if (const mySWF* child = FindChildById(id)) list += IdText(*child) + ",";
  // Each entry was added with a comma behind it, so child 12 and subpage reference 7 stand as
  // "C12,S7," until this trims the last one.
  list.TrimRight(',');
  SelectMultipleIds(list);
}

// Mode 1 only stores the text and pings the container; the list itself is not sent from here.
// Other modes hand the text to the page host. The result is 0 only when there is no page view.
int CFlashContainer::ReSelectSwfs(int mode, const CString& text) {
  if (!m_pPageView) return 0;
  if (mode == 1) {
    m_strSelectionText = text;
    Ping("ReSelectSwfs", 101);
  } else if (m_pPageHost) {
    m_pPageHost->SelectInView(text);
  }
  return 1;
}

void CFlashContainer::MoveSelectionRight(int fine) {
  if (m_bArrowKeysReady) return;
  // One unit is the step for a fine move, with snapping off or without an app object; otherwise it
  // is the grid width.
  const int step = fine || !GetApp() || !GetApp()->snapToGrid ? 1 : GetApp()->gridX;
  const int pageWidth = EditedPageSize().cx;
  // The loop walks a copy, so the ids to move stay fixed even if m_selection changes while
  // SetChildTransform runs. The other three directions do the same.
  for (int id : std::vector<int>(m_selection)) {
    const CRect bounds = ChildBounds(id);
    if (bounds.right < pageWidth) SetChildTransform(id, bounds.left + step, bounds.top);
  }
}

void CFlashContainer::MoveSelectionLeft(int fine) {
  if (m_bArrowKeysReady) return;
  const int step = fine || !GetApp() || !GetApp()->snapToGrid ? 1 : GetApp()->gridX;
  for (int id : std::vector<int>(m_selection)) {
    const CRect bounds = ChildBounds(id);
    // The position after the step is tested. With a step of 10, a child at 10 moves to 0, while a
    // child at 8 stays at 8 and is not pulled to the edge.
    if (bounds.left - step >= 0) SetChildTransform(id, bounds.left - step, bounds.top);
  }
}

void CFlashContainer::MoveSelectionDown(int fine) {
  if (m_bArrowKeysReady) return;
  const int step = fine || !GetApp() || !GetApp()->snapToGrid ? 1 : GetApp()->gridY;
  const int pageHeight = EditedPageSize().cy;
  for (int id : std::vector<int>(m_selection)) {
    const CRect bounds = ChildBounds(id);
    // Each child is tested on its own, so one at the edge stays while the others move on, and the
    // distances between selected children can change.
    if (bounds.bottom < pageHeight) SetChildTransform(id, bounds.left, bounds.top + step);
  }
}

void CFlashContainer::MoveSelectionUp(int fine) {
  if (m_bArrowKeysReady) return;
  const int step = fine || !GetApp() || !GetApp()->snapToGrid ? 1 : GetApp()->gridY;
  for (int id : std::vector<int>(m_selection)) {
    const CRect bounds = ChildBounds(id);
    if (bounds.top - step >= 0) SetChildTransform(id, bounds.left, bounds.top - step);
  }
}

// ---- the summary of several children --------------------------------------------

void CFlashContainer::BuildSelectionSummary(int id, int show, int otherId) {
  // m_pCommonTree holds the rows the selected children have in common. It starts as a copy of one
  // child's rows, and each later call merges one more child into it.
  const int count = static_cast<int>(m_selection.size());
  const mySWF* child = FindChildById(id);
  // otherId matters only while no summary exists, when the tree has to start from that child; -1
  // means none was given. Once the tree is there, id names the child to merge.
  if (!m_pCommonTree && otherId != -1) child = FindChildById(otherId);
  if (!child || !child->PropertyRoot) return;
  ++m_nSummaryBuild;
  CString title;
  title.Format("%d Selected (last = %s)", count, child->Name.GetString());
  // The lambda dereferences m_pCommonTree, so it may run only once the tree exists. It throws the
  // old rows away before it copies the child's.
  auto fill = [&] {
    m_pCommonTree->DeleteChildren();
    m_pCommonTree->SetRoot(m_pCommonTree.get());
    m_pCommonTree->SetPageItem(child->PropertyRoot->GetPageItem());
    m_pCommonTree->SetLinkedChild(const_cast<mySWF*>(child));
    m_pCommonTree->DuplicateChildrenOf(child->PropertyRoot, 0);
    if (child->PropertyRoot->FindPropertyByName("ControlJoin", 0)) m_strSummaryJoinOwner = child->Name;
  };
  if (!m_pCommonTree) {
    m_nSummaryAnchorId = otherId == -1 ? id : otherId;
    m_strSummaryJoinOwner.Empty();
    m_pCommonTree = std::make_unique<CProperty>(0, "Object", "Root", 0);
    fill();
  }
  if (count == 1) {
    // With one child left the rows are copied afresh, because earlier merges may have deleted rows
    // or marked them as differing.
    m_strSummaryJoinOwner.Empty();
    m_pCommonTree->SetName(title);
    fill();
    return;
  }
  if (count > 1) {
    m_pCommonTree->SetName(title);
    m_pCommonTree->SetLinkedChild(const_cast<mySWF*>(child));
    // True when this child has a ControlJoin row but is not the child remembered as the owner of
    // the summary's. The merge then removes the ObjectName and ControlJoin rows.
    const bool join = m_strSummaryJoinOwner != child->Name && child->PropertyRoot->FindPropertyByName("ControlJoin", 0);
    MergeCommonProperties(m_pCommonTree.get(), *child, join);
    // The page's view has the grid show the merged rows.
    if (show && m_pPageHost) m_pPageHost->NotifyPageChanged();
  }
}

// Cuts the rows under the node down to those the child also has. The result is the number of rows
// left, by which the recursive call sees that a group has become empty and must go; -1 means the
// child has no property tree and nothing was touched.
int CFlashContainer::MergeCommonProperties(CProperty* node, const mySWF& child, bool join) {
  if (!child.PropertyRoot) return -1;
  std::vector<CProperty*> rows;
  // The loop below deletes rows from the node, so the pointers are gathered first. Walking by
  // index would skip the row that follows each deleted one.
  for (int i = 0; i < node->GetChildCount(); ++i) rows.push_back(node->GetChildAt(i));
  for (CProperty* row : rows) {
    // Hidden rows are passed over, so they survive even when the child lacks them, and they still
    // count in the result.
    if (!row->IsVisible()) continue;
    const int kind = row->GetKind();
    if (kind == 0 || kind == 44 || kind == 51) {
      if (MergeCommonProperties(row, child, join) == 0) {
        node->DeleteChild(row);
        continue;
      }
    }
    const CString name = row->GetDisplayName();
    if (join && (name == "ObjectName" || name == "ControlJoin")) {
      node->DeleteChild(row);
      continue;
    }
    const CProperty* other = child.PropertyRoot->FindPropertyByKey(row->GetKey(), 0);
    if (!other) {
      node->DeleteChild(row);
      continue;
    }
    const int otherKind = other->GetKind();
    // For these kinds an equal key is not enough: when both sides have choices and the lists
    // differ, the row goes, as a choice offered for one child might not exist for the other. An
    // empty list on either side does not count as a difference.
    if ((otherKind == 38 || otherKind == 40 || otherKind == 41 || otherKind == 42) && !row->GetChoiceList().IsEmpty() &&
        !other->GetChoiceList().IsEmpty() && row->GetChoiceList() != other->GetChoiceList()) {
      node->DeleteChild(row);
      continue;
    }
    const bool differ = otherKind == 17 ? WithoutPercent(row->GetValue()) != WithoutPercent(other->GetValue())
                                        : row->GetValue() != other->GetValue();
    // The mark outlives later matches: for children with the values A, B and A, the third equals
    // the row but the row stays marked. Rows of kind 16 never keep the mark.
    if (differ || row->IsValuesDiffer()) {
      if (row->GetKind() == 16)
        row->SetValuesDiffer(FALSE);
      else if (other->GetKey() == row->GetKey())
        row->SetValuesDiffer(TRUE);
    }
  }
  return node->GetChildCount();
}

// Deletes nothing and pairs rows by display name, where MergeCommonProperties goes by key. Each
// mark is set anew from this one child, so an earlier difference is not carried over.
int CFlashContainer::MarkDifferingValues(CProperty* node, const mySWF& child) {
  if (!child.PropertyRoot) return -1;
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* row = node->GetChildAt(i);
    const int kind = row->GetKind();
    if (kind == 0 || kind == 44 || kind == 51) MarkDifferingValues(row, child);
    if (kind == 44 && row->GetChoiceCount() > 1) row->ApplyModeVisibility(row->GetValue());
    const CProperty* other = child.PropertyRoot->FindPropertyByDisplayName(row->GetDisplayName());
    if (!other) continue;
    if (kind == 16)
      row->SetValuesDiffer(FALSE);
    else
      row->SetValuesDiffer(row->GetValue() != other->GetValue() ? TRUE : FALSE);
  }
  return node->GetChildCount();
}

// Without a property the whole summary tree is taken. Mode 1 changes the child's row; other modes
// change only the marks below the given summary row.
void CFlashContainer::ApplySummaryChange(CProperty* property, const mySWF* child, int mode) {
  if (!child) return;
  if (!property) property = m_pCommonTree.get();
  if (!property) return;
  if (mode == 1) {
    // A summary row opened or closed in the grid: the child's row of the
    // same key takes its open state.
    if (!child->PropertyRoot) return;
    if (CProperty* own = child->PropertyRoot->FindPropertyByKey(property->GetKey(), 0))
      own->SetExpanded(property->IsExpanded());
    return;
  }
  MarkDifferingValues(property, *child);
}

namespace {

// Gives every row of the summary the record's value of its key and marks
// the rows whose value one of the selected children does not share.
void RefreshSummaryRows(CProperty& node, const mySWF& record, const std::vector<const mySWF*>& children) {
  for (int i = 0; i < node.GetChildCount(); ++i) {
    CProperty* row = node.GetChildAt(i);
    // Nested rows come first, so a group whose key the record lacks still has its rows refreshed
    // before it is skipped.
    if (row->GetChildCount() > 0) RefreshSummaryRows(*row, record, children);
    const CProperty* own = record.PropertyRoot->FindPropertyByKey(row->GetKey(), 0);
    if (!own) continue;
    row->SetValue(own->GetValue());
    bool differ = false;
    for (const mySWF* child : children) {
      // A child without a property tree, or without a row of this key, does not count as
      // differing.
      const CProperty* other = child->PropertyRoot ? child->PropertyRoot->FindPropertyByKey(row->GetKey(), 0) : nullptr;
      if (other && (other->GetKind() == 17 ? WithoutPercent(other->GetValue()) != WithoutPercent(own->GetValue())
                                           : other->GetValue() != own->GetValue()))
        differ = true;
    }
    row->SetValuesDiffer(differ && row->GetKind() != 16 ? TRUE : FALSE);
  }
}

}  // namespace

// Mode 1 carries a mark from the given row to the record; other modes go the opposite way and
// refresh the summary from the record. The result is 0 when a needed tree, record or row is
// missing, or when fewer than two children are selected.
int CFlashContainer::RefreshSelection(CProperty* tree, mySWF* record, int mode, int) {
  if (!record || !record->PropertyRoot) return 0;
  if (mode == 1) {
    // The synchronise mark of one row goes to the record's row of its key.
    if (!tree) return 0;
    CProperty* own = record->PropertyRoot->FindPropertyByKey(tree->GetKey(), 0);
    if (!own) return 0;
    own->SetSynchronized(tree->IsSynchronized());
    return 1;
  }
  if (!tree) tree = m_pCommonTree.get();
  if (!tree || m_selection.size() < 2) return 0;
  std::vector<const mySWF*> children;
  // Removed children are left out, so their old values cannot mark a row as differing.
  for (int id : m_selection)
    if (const mySWF* child = FindChildById(id); child && !child->Removed) children.push_back(child);
  RefreshSummaryRows(*tree, *record, children);
  return 1;
}
