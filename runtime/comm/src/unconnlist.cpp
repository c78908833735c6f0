// The lists of connections that wait to be reconnected.
#include "velkorcomm/unconnlist.h"

#include "qvui/messages.h"
#include "qvui/msgloop.h"
#include "velkorcomm/socketlist.h"
#include "velkorcomm/xmessages.h"
#include "velkorcomm/xsocket.h"

using namespace velkorcomm;

// ======================= CUnconnSocketListBase =======================

bool CUnconnSocketListBase::Contains(CSocket* s) const {
  for (CSocket* c = m_pFirst; c; c = c->GetUnconnNext())
    if (c == s) return true;
  return false;
}

void CUnconnSocketListBase::IncrementSocketCount(CSocket* s) {
  if (s->GetSocketType() == SOCKETTYPE_CONTROLSYSTEM) ++m_iCountExt;
}

void CUnconnSocketListBase::DecrementSocketCount(CSocket* s) {
  if (s->GetSocketType() == SOCKETTYPE_CONTROLSYSTEM) --m_iCountExt;
}

void CUnconnSocketListBase::AddSocketToList(CSocket* s) {
  std::lock_guard<std::recursive_mutex> lock(m_pOwner->GetListLock());
  if (s == nullptr || Contains(s)) return;
  s->SetUnconnNext(nullptr);
  s->SetUnconnPrev(m_pLast);
  if (m_pLast)
    m_pLast->SetUnconnNext(s);
  else
    m_pFirst = s;
  m_pLast = s;
  ++m_iCount;
  IncrementSocketCount(s);
}

void CUnconnSocketListBase::Unlink(CSocket* s) {
  if (s->GetUnconnPrev())
    s->GetUnconnPrev()->SetUnconnNext(s->GetUnconnNext());
  else
    m_pFirst = s->GetUnconnNext();
  if (s->GetUnconnNext())
    s->GetUnconnNext()->SetUnconnPrev(s->GetUnconnPrev());
  else
    m_pLast = s->GetUnconnPrev();
  s->SetUnconnNext(nullptr);
  s->SetUnconnPrev(nullptr);
  --m_iCount;
  DecrementSocketCount(s);
  if (m_iCount == 0) m_pFirst = m_pLast = nullptr;
}

void CUnconnSocketListBase::RemoveSocketFromList(CSocket* s, int alreadyLocked) {
  if (m_iCount == 0 || s == nullptr) return;
  if (alreadyLocked) {
    if (Contains(s)) Unlink(s);
    return;
  }
  std::lock_guard<std::recursive_mutex> lock(m_pOwner->GetListLock());
  if (Contains(s)) Unlink(s);
}

void CUnconnSocketListBase::ReconnectSockets(qvui::HWND window, unsigned cycle) {
  std::lock_guard<std::recursive_mutex> lock(m_pOwner->GetListLock());
  for (CSocket* s = m_pFirst; s;) {
    CSocket* next = s->GetUnconnNext();
    auto* tcp = dynamic_cast<CTcpSocket*>(s);
    if (tcp && tcp->GetReconnectTick() <= cycle) {
      tcp->UpdateReconnectAttempt();
      tcp->SetReconnectTick(cycle + m_uiTickNormal);
      Unlink(s);
      qvui::PostMessage(window, WM_RECONNECTWNDSOCKETMSG, static_cast<WPARAM>(s->GetSocketId()), 0);
    }
    s = next;
  }
}

// ======================= CUnconnSocketList =======================

void CUnconnSocketList::IncrementSocketCount(CSocket* s) {
  if (s->GetSocketType() == SOCKETTYPE_CONTROLSYSTEM || s->GetSocketType() == SOCKETTYPE_PEER) ++m_iCountExt;
}

void CUnconnSocketList::DecrementSocketCount(CSocket* s) {
  if (s->GetSocketType() == SOCKETTYPE_CONTROLSYSTEM || s->GetSocketType() == SOCKETTYPE_PEER) --m_iCountExt;
}

void CUnconnSocketList::ForceReconnectSockets() {
  if (auto* list = dynamic_cast<CSocketList*>(m_pOwner)) list->GetWakeEvent().Set();
}

void CUnconnSocketList::ReconnectSockets(qvui::HWND window, unsigned cycle) {
  std::lock_guard<std::recursive_mutex> lock(m_pOwner->GetListLock());
  const bool fast = m_iFast != 0;
  // Control-system connections first.
  for (CSocket* s = m_pFirst; s;) {
    CSocket* next = s->GetUnconnNext();
    auto* tcp = dynamic_cast<CTcpSocket*>(s);
    if (tcp && s->GetSocketType() == SOCKETTYPE_CONTROLSYSTEM) {
      if (fast) {
        tcp->SetReconnectTick(0);
        tcp->ResetReconnectAttempt();
      }
      if (tcp->GetReconnectTick() <= cycle) {
        tcp->UpdateReconnectAttempt();
        tcp->SetReconnectTick(cycle + m_uiTickNormal);
        Unlink(s);
        qvui::PostMessage(window, WM_RECONNECTWNDSOCKETMSG, static_cast<WPARAM>(s->GetSocketId()), 0);
      }
    }
    s = next;
  }
  // Then everything else that still waits.
  for (CSocket* s = m_pFirst; s;) {
    CSocket* next = s->GetUnconnNext();
    if (s->GetSocketType() == SOCKETTYPE_AUTODISCOVERY) {
      Unlink(s);  // never reconnected from here
      s = next;
      continue;
    }
    auto* tcp = dynamic_cast<CTcpSocket*>(s);
    if (fast)
      if (auto* ext = dynamic_cast<CTcpSocketExtended*>(s)) ext->SetHeartBeatResetSocketCnt(-1);
    if (tcp == nullptr || tcp->GetReconnectTick() > cycle) {
      s = next;
      continue;
    }
    const unsigned n = tcp->GetReconnectAttempt();
    tcp->SetReconnectAttempt(n + 1);
    const unsigned pause = n > m_uiThresholdFail       ? m_uiTickFail
                           : n > m_uiThresholdAbnormal ? m_uiTickAbnormal
                                                       : m_uiTickNormal;
    tcp->SetReconnectTick(cycle + pause);
    if (s->GetSocketType() == SOCKETTYPE_PEER) {
      Unlink(s);
      qvui::PostMessage(window, WM_RECONNECTWNDSOCKETMSG, static_cast<WPARAM>(s->GetSocketId()), 8);
    } else if (tcp->GetReconnectAttempt() < 5) {
      tcp->UpdateReconnectAttempt();  // counted up once more; it waits on
    } else {
      tcp->ResetReconnectAttempt();
      Unlink(s);
      qvui::PostMessage(window, WM_RECONNECTWNDSOCKETMSG, static_cast<WPARAM>(s->GetSocketId()), 20);
    }
    s = next;
  }
}
