// Removing children from a page's container.
#include <algorithm>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/flashdlg.h"

void CFlashContainer::ForgetSubpage(const CString& name) {
  m_subpageList.erase(
      std::remove_if(m_subpageList.begin(), m_subpageList.end(), [&](const SubpageEntry& e) { return e.name == name; }),
      m_subpageList.end());
}

// Takes a child off the page. With erase set the record leaves m_children; otherwise it is only
// marked Removed and stays until PurgeDeletedChildren. An id that is not there returns 1. The
// records are changed before the container is told, so a result of 0 from a failed send does not
// mean the child is still in place.
int CFlashContainer::RemoveChild(int id, int erase) {
  if (!m_pPageHost) return 0;
  auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c->SwfId == id; });
  if (it == m_children.end()) return 1;
  try {
    mySWF& child = **it;
    if (m_nLastSelectedId == id) m_nLastSelectedId = -1;
    m_pPageHost->SetModified();
    if (m_pPageHost->HasDocument()) m_pPageHost->ForgetKelvoObject(child.Guid, child.KelvoObjectId);
    const bool subpageRef = child.IsSubpageRef != 0;
    if (subpageRef) {
      ForgetSubpage(child.Name);
      if (child.TreeItem) {
        m_pPageHost->DeleteTreeItem(child.TreeItem);
        // Cleared because a record that is only marked lives on and must not keep a handle to a
        // deleted tree item.
        child.TreeItem = nullptr;
      }
    }
    // An erased record lives on here until the container has let it go.
    std::unique_ptr<mySWF> erased;
    if (erase) {
      // Moving the pointer out leaves the record where it is, so the child reference still holds
      // for the request and log line below. The iterator is dead after the erase.
      erased = std::move(*it);
      m_children.erase(it);
    } else {
      child.Removed = 1;
    }
    m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), id), m_selection.end());
    // Before the page is loaded, only the records and the selection change.
    if (m_bPageLoaded && CanSend()) {
      Send(FormatRequest(subpageRef ? "Remove_SubPage" : "Remove_SWF", {Arg::Number(id)}));
      if (m_pDialog) m_pDialog->RemoveChildFromList(child);
      CString line;
      line.Format(">>>--> CONTAINER: Name=%s , ID %d - Deleted", child.Name.GetString(), id);
      LogMessage(line);
    }
    if (m_pPageHost->IsSubpage()) m_pPageHost->RequestPageUpdate();
    return 1;
  } catch (const FlashDispatchError&) {
    return 0;
  } catch (const std::exception&) {
    CString line;
    line.Format("Could not remove swf with swfid %d from the container", id);
    LogMessage(line);
    return 0;
  }
}

// Drops the records that RemoveChild only marked and returns how many went. A marked record
// without a property tree stays, since the tree supplies the display name passed to the host.
int CFlashContainer::PurgeDeletedChildren() {
  if (!m_pPageHost || !m_pPageHost->HasDocument()) return 0;
  int dropped = 0;
  for (auto it = m_children.begin(); it != m_children.end();) {
    mySWF& child = **it;
    if (!child.Removed || !child.PropertyRoot) {
      ++it;
      continue;
    }
    // All use of the child has to come before the erase below, which destroys the record.
    if (child.IsSubpageRef) PruneSubpageRefUndoActions(child);
    m_pPageHost->ForgetUsedControl(child.IsSubpageRef ? CString("Subpage") : child.PropertyRoot->GetDisplayName());
    it = m_children.erase(it);
    ++dropped;
  }
  return dropped;
}

// Forgets the undo actions of a reference only when its subpage no longer exists. While a page of
// that name remains, or the name is empty, they are kept.
void CFlashContainer::PruneSubpageRefUndoActions(const mySWF& reference) {
  if (!m_pPageHost || !m_pPageHost->HasDocument()) return;
  // A reference's name is the subpage it shows.
  if (reference.Name.IsEmpty() || m_pPageHost->HasPageNamed(reference.Name)) return;
  m_pPageHost->ForgetChildUndoActions(reference.SwfId);
}

// Undoes the additions listed in m_addedIds by erasing their records, or accepts them when keep is
// set. The list is emptied either way, so a second call finds nothing to drop. No request goes to
// the container from here.
void CFlashContainer::DropUnsavedChildren(int keep) {
  if (!keep && !m_addedIds.empty()) {
    bool dropped = false;
    for (const int id : m_addedIds) {
      for (auto it = m_children.begin(); it != m_children.end();) {
        mySWF& child = **it;
        // The scan goes on after a match, so every record with this id is erased.
        if (child.SwfId != id) {
          ++it;
          continue;
        }
        if (m_pPageHost) {
          m_pPageHost->RequestMemoryUpdate();
          // A control with a Kelvo Object ID is known by its GUID, one
          // without by its object number.
          if (child.PropertyRoot && m_pPageHost->HasDocument()) {
            if (child.PropertyRoot->FindPropertyByName("ControlJoin", 1))
              m_pPageHost->ForgetKelvoObject(child.Guid, 0);
            else
              m_pPageHost->ForgetKelvoObject(CString(), child.KelvoObjectId);
          }
        }
        // The last selected id and the selection must not go on naming an erased child.
        if (m_nLastSelectedId == id) m_nLastSelectedId = -1;
        m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), id), m_selection.end());
        it = m_children.erase(it);
        dropped = true;
      }
    }
    // The tree is refreshed once after all ids are done, and only if a record was really erased.
    if (dropped && m_pPageHost) m_pPageHost->RefreshPageTreeItem();
  }
  m_addedIds.clear();
}
