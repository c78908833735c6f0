// Subpage references in the container: the subpages sent, the queue of
// reference documents waiting for their subpage or its theme, visibility
// and the clean-up of references to pages that go.
#include <algorithm>
#include <exception>

#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvproperties/property.h"

namespace {

// Property ids of the lists that name pages.
constexpr int kPageListProperty = 3;
constexpr int kSubpageListProperty = 4;
constexpr int kListSubpageProperty = 49;

}  // namespace

// The xml is pasted in as it stands, without escaping, so it must already be well-formed markup
// that can sit inside the Subpage element; only the uid is formatted here.
CString CFlashContainer::SubpageRefDocument(int id, const CString& xml) {
  CString document;
  document.Format(
      "<Norvane>\n<Properties>\n<Pages>\n<Page>\n<Properties>\n<Children>\n<Subpage uid=\"%d\">\n%s\n</Subpage>\n"
      "</Children>\n</Properties>\n</Page>\n</Pages>\n</Properties>\n</Norvane>",
      id, xml.GetString());
  return document;
}

// The queue holds at most one entry per reference. A second call for the same refId is dropped
// even when its document or visibility differs, so the first one queued is what
// FlushPendingSubpageRefs later sends.
void CFlashContainer::QueueSubpageRef(int pageId, int refId, int visible, const CString& document) {
  if (IsSubpageRefQueued(refId)) return;
  m_pendingSubpageRefs.push_back({pageId, refId, visible, document});
}

// The key is the reference and not the page, so two references to one page can wait side by side.
bool CFlashContainer::IsSubpageRefQueued(int refId) const {
  return std::any_of(m_pendingSubpageRefs.begin(), m_pendingSubpageRefs.end(),
                     [&](const PendingSubpageRef& e) { return e.refId == refId; });
}

// Only the first entry with this page id is confirmed. An id that is not in the list changes
// nothing and adds no entry.
void CFlashContainer::MarkSubpageLoaded(int pageId) {
  for (SubpageEntry& entry : m_subpageList)
    if (entry.pageId == pageId) {
      entry.confirmed = 1;
      return;
    }
}

// Being listed is not enough here: the entry must also have been confirmed by MarkSubpageLoaded.
// FlushPendingSubpageRefs relies on the difference in mode 2.
int CFlashContainer::IsSubpageConfirmed(int pageId) const {
  return std::any_of(m_subpageList.begin(), m_subpageList.end(),
                     [&](const SubpageEntry& e) { return e.pageId == pageId && e.confirmed; })
             ? 1
             : 0;
}

// Looks up by name and ignores the confirmed flag, so it answers 1 as soon as the subpage is
// listed.
int CFlashContainer::IsSubpageLoaded(const CString& name) const {
  return std::any_of(m_subpageList.begin(), m_subpageList.end(), [&](const SubpageEntry& e) { return e.name == name; })
             ? 1
             : 0;
}

// Hands back the raw reply for callers to search. Every failure gives an empty string, which those
// searches read as "not loaded". A dispatch error does so without a log line.
CString CFlashContainer::GetLoadedThemeIdsAndName() {
  if (!CanSend()) return CString();
  try {
    return Send(FormatRequest("GetLoadedThemeIDsAndName", {}));
  } catch (const FlashDispatchError&) {
    return CString();
  } catch (const std::exception&) {
    LogMessage("GetLoadedThemeIDsAndName");
    return CString();
  }
}

int CFlashContainer::IsThemeLoadedInContainer(int themeIndex) {
  // A negative index stands for "no theme to wait for" and counts as loaded;
  // FlushPendingSubpageRefs passes -1 when there is no page host.
  if (themeIndex < 0) return 1;
  if (!m_pPageHost || !m_pPageHost->HasDocument()) return 0;
  CString name = m_pPageHost->ProjectThemeName(themeIndex);
  if (name.IsEmpty()) return 0;
  // The closing tag ties the search to the end of a name: "Blue.xml" becomes "Blue</string>",
  // which does not match an entry "Blue2</string>".
  name.Replace(".xml", "</string>");
  return GetLoadedThemeIdsAndName().Find(name) >= 0 ? 1 : 0;
}

// The return value and result differ. A sent theme gives 1 and 1; one already loaded during the
// subpage send phase gives 1 with result 0; failures after the document check give 0 and -1;
// without a page host or document both are 0.
int CFlashContainer::AddProjectThemeToContainer(const CString& fileName, int& result) {
  result = 0;
  if (!m_pPageHost || !m_pPageHost->HasDocument()) return 0;
  if (!m_pPageHost->HasProjectProperties()) {
    AppMessageBox("Error! Project properties were not created.", MB_OK);
    result = -1;
    return 0;
  }
  try {
    const int cut = fileName.Find(".xml");
    const CString base = cut < 0 ? fileName : fileName.Left(cut);
    // Until the page is loaded the container is not asked at all, and the theme is treated as not
    // loaded.
    const bool loaded = m_bPageLoaded && GetLoadedThemeIdsAndName().Find(base) >= 0;
    if (!loaded) {
      // The append comes before ProjectThemes is read below, because the loop there takes the uid
      // from the file's position in that list.
      m_pPageHost->AppendProjectTheme(fileName);
      if (const CString path = m_pPageHost->InstalledThemePath(fileName); !path.IsEmpty()) TrimThemeFontLibrary(path);
      AddThemeFontsToResources(fileName);
    } else if (m_bSubpageSendPhase) {
      return 1;
    }
    const CString choice = m_pPageHost->ProjectThemeChoice();
    const CString path = m_pPageHost->InstalledThemePath(fileName);
    if (path.IsEmpty()) {
      result = -1;
      return 0;
    }
    // Only the one theme is listed, under its place in the project's list.
    CString document = "<Properties>\n<Themes>\n";
    const std::vector<CString> themes = m_pPageHost->ProjectThemes();
    for (std::size_t i = 0; i < themes.size(); ++i) {
      if (themes[i] != fileName) continue;
      CString project, theme;
      // For a file at position 2 that is also the project's choice, the text is
      // "<ProjectTheme>2</ProjectTheme>" followed by the Theme element with uid 2. For any other
      // file the first element is left out.
      if (choice == fileName) project.Format("<ProjectTheme>%d</ProjectTheme>\n", static_cast<int>(i));
      theme.Format("%s<Theme uid=\"%d\" Type=\"Theme\">\n<Name>%s</Name>\n<Path>%s</Path>\n</Theme>\n",
                   project.GetString(), static_cast<int>(i), themes[i].GetString(), path.GetString());
      document += theme;
      break;
    }
    document += "</Themes>\n</Properties>";
    if (!SetObjectXml("SetDefaultThemes", document, 0, 1)) {
      LogMessage("Could not add theme");
      result = -1;
      return 0;
    }
    result = 1;
    return 1;
  } catch (const std::exception&) {
    LogMessage("Could not add theme");
    result = -1;
    return 0;
  }
}

// Passes on result and not the return value, so callers get 1 for sent, 0 for nothing done and -1
// for failure.
int CFlashContainer::AddProjectThemeByIndex(int index) {
  if (index == -1) return 0;
  try {
    int result = 0;
    AddProjectThemeToContainer(m_pPageHost ? m_pPageHost->ProjectThemeName(index) : CString(), result);
    return result;
  } catch (const std::exception&) {
    return -1;
  }
}

// A pageId of -2 takes every entry; in mode 2 the id may also be that of the reference itself.
// Entries whose child is not found, or whose page or theme is not ready, stay queued for a later
// call.
void CFlashContainer::FlushPendingSubpageRefs(int pageId, int mode) {
  if (m_pendingSubpageRefs.empty()) {
    // The confirmation is recorded even with nothing waiting, so that a later IsSubpageConfirmed
    // for this page answers 1.
    if (mode == 1) MarkSubpageLoaded(pageId);
    return;
  }
  // A sent entry leaves the queue and the scan starts again from the first.
  for (bool sent = true; sent;) {
    sent = false;
    for (std::size_t i = 0; i < m_pendingSubpageRefs.size(); ++i) {
      // A copy, so the ids and document do not depend on the vector's storage while they are being
      // sent.
      const PendingSubpageRef entry = m_pendingSubpageRefs[i];
      const bool taken = entry.pageId == pageId || pageId == -2 || (mode == 2 && pageId == entry.refId);
      if (!taken) continue;
      mySWF* reference = FindChildById(entry.refId);
      if (!reference) continue;
      if (reference->IsSubpageRef || reference->IsSubpageHost) {
        // Marked before the theme test, so the page counts as confirmed even when this entry must
        // go on waiting for its theme.
        if (mode == 1) MarkSubpageLoaded(entry.pageId);
        if (mode == 2 && !IsSubpageConfirmed(entry.pageId)) continue;
      }
      if (!IsThemeLoadedInContainer(m_pPageHost ? m_pPageHost->SubpageThemeIndex(*reference) : -1)) continue;
      // A host gets its document as an update with a fixed last argument of 1; a plain reference
      // is loaded with the visibility it was queued with.
      if (reference->IsSubpageHost)
        SetObjectXml("UpdateChildXML", entry.document, entry.refId, 1);
      else
        SetObjectXml("LoadSubpageRef", entry.document, entry.refId, entry.visible);
      ApplyRememberedCommand(*reference);
      m_pendingSubpageRefs.erase(m_pendingSubpageRefs.begin() + static_cast<std::ptrdiff_t>(i));
      sent = true;
      break;
    }
  }
  // Entries still waiting hold back the stop, as does a load of children in progress.
  if (m_pendingSubpageRefs.empty() && !m_bChildrenLoading) StartStopLoadingObjects(kStopLoadingChildren);
}

namespace {

// The request that shows or hides a reference, logged first.
void SendVisibility(CFlashContainer& box, const mySWF& reference, const char* failure) {
  // Before the page is loaded nothing is logged or sent; the state stays in the child's Visible
  // field.
  if (!box.GetFlashControl() || !box.m_bPageLoaded) return;
  CString line;
  line.Format(">>>--> CONTAINER: VISIBLE '%d'  ,  ID '%d'  , NAME '%s'", reference.Visible, reference.SwfId,
              reference.Name.GetString());
  box.LogMessage(line);
  try {
    box.Send(CFlashContainer::FormatRequest("HideShowSubPage", {CFlashContainer::Arg::Number(reference.SwfId),
                                                                CFlashContainer::Arg::Number(reference.Visible)}));
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    box.LogMessage(failure);
  }
}

}  // namespace

void CFlashContainer::SetSubpageRefVisible(void* treeItem, int visible) {
  if (!treeItem) return;
  for (const auto& child : m_children) {
    if (!child->IsSubpageRef || child->TreeItem != treeItem) continue;
    // Stored before sending, so the choice survives a request that is skipped or fails and
    // ResendSubpageRefVisibility can repeat it.
    child->Visible = visible ? 1 : 0;
    SendVisibility(*this, *child, "Could not Hide or Show SubpageRef");
    if (m_pPageHost) m_pPageHost->SetModified();
    return;
  }
}

// Repeats the stored state without changing it, so the project is not marked as modified.
void CFlashContainer::ResendSubpageRefVisibility(int id) {
  const mySWF* reference = FindChildById(id);
  if (reference && reference->IsSubpageRef)
    SendVisibility(*this, *reference, "ShowHideAllSubpageRef call has failed in flash container");
}

void CFlashContainer::ClearPageReferences(const CString& name) {
  // A subpage names other pages through a different property than a page does, so the id to
  // collect depends on what is being edited.
  const int kind = m_pPageHost && m_pPageHost->IsSubpage() ? kSubpageListProperty : kPageListProperty;
  for (const auto& child : m_children) {
    if (!child->PropertyRoot) continue;
    CPropertyList lists;
    child->PropertyRoot->CollectPropertiesById(kind, lists, 1, 0);
    for (CProperty* list : lists)
      if (list->GetValue() == name) {
        // Index and text are set together so that the selection and the shown value agree.
        list->SetSelectedIndex(0);
        list->SetValue("(None)");
      }
  }
}

void CFlashContainer::ClearSubpageListReferences(const CString& name, int mode) {
  for (const auto& child : m_children) {
    if (!child->IsSubpageHost || !child->PropertyRoot) continue;
    CPropertyList shown;
    child->PropertyRoot->CollectPropertiesById(kListSubpageProperty, shown, 1, 0);
    for (CProperty* property : shown) {
      if (property->GetValue() != name) continue;
      if (m_pPageView && m_pPageHost) {
        // Counted before the post is made, so the count already includes it when the change is
        // handled.
        if (GetApp()) ++GetApp()->pendingPosts;
        m_pPageHost->PostSubpageListChange(property);
      }
      // Other modes only announce the change and leave the property and RefPageId as they are.
      if (mode == 1) {
        property->SetSelectedIndex(0);
        property->SetValue("(None)");
        child->RefPageId = 0;
      }
    }
  }
}
