#include "qvdocument/docevents.h"

#include <algorithm>

#include "qvdocument/prjdoc.h"

namespace qv::document {

CDocumentListener::~CDocumentListener() { StopListeningAll(); }

void CDocumentListener::ListenTo(CPrjDoc* document) {
  if (!document) return;
  CDocumentBroadcaster& broadcaster = document->GetBroadcaster();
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
  const std::vector<CDocumentBroadcaster*> followed = std::move(m_followed);
  m_followed.clear();
  for (CDocumentBroadcaster* broadcaster : followed) broadcaster->Remove(this);
}

BOOL CDocumentListener::IsListeningTo(const CPrjDoc* document) const {
  return std::any_of(m_followed.begin(), m_followed.end(),
                     [document](const CDocumentBroadcaster* b) { return b->GetDocument() == document; });
}

CDocumentBroadcaster::~CDocumentBroadcaster() {
  for (CDocumentListener* listener : m_listeners) std::erase(listener->m_followed, this);
}

void CDocumentBroadcaster::Add(CDocumentListener* listener) {
  if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) m_listeners.push_back(listener);
}

void CDocumentBroadcaster::Remove(CDocumentListener* listener) { std::erase(m_listeners, listener); }

void CDocumentBroadcaster::Notify(CDocumentEvent event) {
  event.document = m_pDocument;
  const std::vector<CDocumentListener*> listeners = m_listeners;
  for (CDocumentListener* listener : listeners)
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
      listener->OnDocumentChanged(event);
}

void CDocumentBroadcaster::Notify(CDocumentEvent::Kind kind, CPrjItem* page, CObject* object, int hint) {
  CDocumentEvent event{kind};
  event.page = page;
  event.object = object;
  event.hint = hint;
  Notify(event);
}

}  // namespace qv::document
