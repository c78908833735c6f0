// The sockets that wait for their next connect attempt, and their pace.
#pragma once

#include "qvcore/types.h"
#include "qvui/window.h"
#include "velkorcomm/commsocket.h"

class CSocketListBase;

class CUnconnSocketListBase {
 public:
  explicit CUnconnSocketListBase(CSocketListBase* owner) : m_pOwner(owner) {}
  virtual ~CUnconnSocketListBase() = default;
  CUnconnSocketListBase(const CUnconnSocketListBase&) = delete;
  CUnconnSocketListBase& operator=(const CUnconnSocketListBase&) = delete;

  virtual void ReconnectSockets(qvui::HWND window, unsigned cycle);
  virtual void IncrementSocketCount(CSocket* s);
  virtual void DecrementSocketCount(CSocket* s);

  // Appends the socket unless it already waits here.
  void AddSocketToList(CSocket* s);
  void RemoveSocketFromList(CSocket* s, int alreadyLocked);
  bool Contains(CSocket* s) const;
  CSocket* GetFirst() const { return m_pFirst; }
  int GetSocketCount() const { return m_iCount; }
  int GetSocketCountExt() const { return m_iCountExt; }
  void SetFastFlag(int on) { m_iFast = on; }
  int GetFastFlag() const { return m_iFast; }
  void SetReconnectTickNormal(unsigned t) { m_uiTickNormal = t; }
  void SetReconnectTickAbnormal(unsigned t) { m_uiTickAbnormal = t; }
  void SetReconnectTickFail(unsigned t) { m_uiTickFail = t; }
  void SetReconnectThresholdAbnormal(unsigned n) { m_uiThresholdAbnormal = n; }
  void SetReconnectThresholdFail(unsigned n) { m_uiThresholdFail = n; }

 protected:
  // Unlinks a socket; the owner's list lock is held.
  void Unlink(CSocket* s);

  CSocket* m_pFirst = nullptr;
  CSocket* m_pLast = nullptr;
  std::atomic<int> m_iFast{0};
  CSocketListBase* m_pOwner;
  int m_iCount = 0;
  int m_iCountExt = 0;
  unsigned m_uiTickNormal = 2;
  unsigned m_uiTickAbnormal = 4;
  unsigned m_uiTickFail = 8;
  unsigned m_uiThresholdAbnormal = 10;
  unsigned m_uiThresholdFail = 20;
};

class CUnconnSocketList : public CUnconnSocketListBase {
 public:
  using CUnconnSocketListBase::CUnconnSocketListBase;
  void ReconnectSockets(qvui::HWND window, unsigned cycle) override;
  void IncrementSocketCount(CSocket* s) override;
  void DecrementSocketCount(CSocket* s) override;
  // Switches the owner's connection thread into the fast pace.
  void ForceReconnectSockets();
};
