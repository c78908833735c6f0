/*
 * Carries change events from a project document to the listeners that follow it. The link is held
 * on both sides as plain pointers: a listener lists its broadcasters, a broadcaster lists its
 * listeners. ListenTo and StopListening change both lists together, and either destructor takes
 * its object out of the other side's lists, so neither is left pointing at a destroyed partner.
 * The rest turns events into text for streams.
 */
#include "qvdocument/docevents.h"

#include <algorithm>
#include <ostream>

#include "qvdocument/prjdoc.h"

namespace qv::document {

CDocumentListener::~CDocumentListener() { StopListeningAll(); }

void CDocumentListener::ListenTo(CPrjDoc* document) {
  if (!document) return;
  CDocumentBroadcaster& broadcaster = document->GetBroadcaster();
  // Following the same document twice keeps a single entry, so one StopListening is enough to end
  // it.
  if (std::find(m_followed.begin(), m_followed.end(), &broadcaster) != m_followed.end()) return;
  m_followed.push_back(&broadcaster);
  broadcaster.Add(this);
}

void CDocumentListener::StopListening(CPrjDoc* document) {
  if (!document) return;
  CDocumentBroadcaster& broadcaster = document->GetBroadcaster();
  auto it = std::find(m_followed.begin(), m_followed.end(), &broadcaster);
  if (it == m_followed.end()) return;
  m_followed.erase(it);
  broadcaster.Remove(this);
}

void CDocumentListener::StopListeningAll() {
  // The list is moved to a local and the member emptied first, so the listener already follows
  // nothing while the broadcasters drop it.
  const std::vector<CDocumentBroadcaster*> followed = std::move(m_followed);
  m_followed.clear();
  for (CDocumentBroadcaster* broadcaster : followed) broadcaster->Remove(this);
}

BOOL CDocumentListener::IsListeningTo(const CPrjDoc* document) const {
  return std::any_of(m_followed.begin(), m_followed.end(),
                     [document](const CDocumentBroadcaster* b) { return b->GetDocument() == document; });
}

CDocumentBroadcaster::~CDocumentBroadcaster() {
  // Erases straight from each listener's list instead of calling StopListening, which would call
  // Remove and change m_listeners during this loop.
  for (CDocumentListener* listener : m_listeners) std::erase(listener->m_followed, this);
}

void CDocumentBroadcaster::Add(CDocumentListener* listener) {
  if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) m_listeners.push_back(listener);
}

void CDocumentBroadcaster::Remove(CDocumentListener* listener) { std::erase(m_listeners, listener); }

// The event is taken by value, so stamping the document into it leaves the caller's copy
// unchanged.
void CDocumentBroadcaster::Notify(CDocumentEvent event) {
  event.document = m_pDocument;
  // Handlers may start or stop listening, so the loop runs over a copy and checks the live list
  // before each call. With A, B and C listening, if A's handler removes B, B is skipped, which
  // matters when B has been destroyed, and C is still told. A listener added meanwhile first hears
  // the next event.
  const std::vector<CDocumentListener*> listeners = m_listeners;
  for (CDocumentListener* listener : listeners)
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
      listener->OnDocumentChanged(event);
}

// Shorthand for events described by page, object and update. Other fields, such as active, pages
// or treeSelection, keep their initial values; an event that needs them must be filled in and
// passed to the other overload.
void CDocumentBroadcaster::Notify(CDocumentEvent::Kind kind, CPrjItem* page, CObject* object, ViewUpdate update) {
  CDocumentEvent event{kind};
  event.page = page;
  event.object = object;
  event.update = update;
  Notify(event);
}

const char* DocumentEventName(CDocumentEvent::Kind kind) {
  switch (kind) {
    case CDocumentEvent::kObjectAdded: return "kObjectAdded";
    case CDocumentEvent::kObjectRemoved: return "kObjectRemoved";
    case CDocumentEvent::kObjectChanged: return "kObjectChanged";
    case CDocumentEvent::kPageAdded: return "kPageAdded";
    case CDocumentEvent::kPageRemoved: return "kPageRemoved";
    case CDocumentEvent::kPageRenamed: return "kPageRenamed";
    case CDocumentEvent::kResourceChanged: return "kResourceChanged";
    case CDocumentEvent::kSelectionChanged: return "kSelectionChanged";
    case CDocumentEvent::kAppsChanged: return "kAppsChanged";
    case CDocumentEvent::kRichPageChanged: return "kRichPageChanged";
    case CDocumentEvent::kRichPageRefitted: return "kRichPageRefitted";
    case CDocumentEvent::kPageLabelChanged: return "kPageLabelChanged";
    case CDocumentEvent::kActiveChanged: return "kActiveChanged";
    case CDocumentEvent::kFileNameChanged: return "kFileNameChanged";
    case CDocumentEvent::kPagePictureChanged: return "kPagePictureChanged";
    case CDocumentEvent::kThemeChanged: return "kThemeChanged";
    case CDocumentEvent::kPanelTypeChanged: return "kPanelTypeChanged";
    case CDocumentEvent::kOrientationLockChanged: return "kOrientationLockChanged";
    case CDocumentEvent::kObjectValuesChanged: return "kObjectValuesChanged";
    case CDocumentEvent::kJoinsChanged: return "kJoinsChanged";
    case CDocumentEvent::kMemoryRecountWanted: return "kMemoryRecountWanted";
    case CDocumentEvent::kMemoryEstimateChanged: return "kMemoryEstimateChanged";
    case CDocumentEvent::kObjectShown: return "kObjectShown";
    case CDocumentEvent::kPropertyTreeShown: return "kPropertyTreeShown";
    case CDocumentEvent::kTreeSelectionWanted: return "kTreeSelectionWanted";
    case CDocumentEvent::kDocumentClosing: return "kDocumentClosing";
  }
  // Reached when the value matches no case, so the stream operators get printable text for it too.
  return "(no document event)";
}

std::ostream& operator<<(std::ostream& out, CDocumentEvent::Kind kind) { return out << DocumentEventName(kind); }

std::ostream& operator<<(std::ostream& out, const CDocumentEvent& event) {
  out << DocumentEventName(event.kind);
  // Page and object are written as addresses, which tell two of them apart but do not name them.
  if (event.page) out << " page " << static_cast<const void*>(event.page);
  if (event.object) out << " object " << static_cast<const void*>(event.object);
  if (event.kind == CDocumentEvent::kObjectChanged) out << " " << event.update;
  if (event.kind == CDocumentEvent::kActiveChanged) out << (event.active ? " active" : " not active");
  if (event.kind == CDocumentEvent::kTreeSelectionWanted) {
    // Indexed by the numeric value of treeSelection, so the order here must match the enum, and a
    // new enum value needs an entry. A kPages event with three pages ends in " kPages (3)".
    static const char* const kSelections[] = {" kRefresh", " kClear", " kPage", " kPages", " kReference"};
    out << kSelections[static_cast<int>(event.treeSelection)];
    if (event.treeSelection == CDocumentEvent::TreeSelection::kPages) out << " (" << event.pages.size() << ")";
  }
  return out;
}

}  // namespace qv::document
