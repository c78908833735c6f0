/*
 * Keeps one process-wide map from a thread to the root of its master chain; the lock is recursive
 * because the methods call each other while holding it.
 */
#include "qvui/masterthread.h"

std::recursive_mutex MasterThreadFinder::m_gmCriticalSection;
std::map<DWORD, DWORD> MasterThreadFinder::stlmap_masterThreadMap;

void MasterThreadFinder::SetMasterThread(DWORD threadId, DWORD masterThreadId) {
  std::lock_guard<std::recursive_mutex> lock(m_gmCriticalSection);
  // With its own entry gone first, a chain that leads back to threadId ends there: with 2 mapped
  // to 1, SetMasterThread(1, 2) goes from 2 to 1, finds no entry and stores 1 as its own master.
  stlmap_masterThreadMap.erase(threadId);
  DWORD root = masterThreadId;
  for (;;) {
    const DWORD up = CheckMasterThread(root);
    if (up == 0 || up == root) break;
    root = up;
  }
  stlmap_masterThreadMap[threadId] = root;
}

DWORD MasterThreadFinder::CheckMasterThread(DWORD threadId) {
  std::lock_guard<std::recursive_mutex> lock(m_gmCriticalSection);
  const auto it = stlmap_masterThreadMap.find(threadId);
  return it == stlmap_masterThreadMap.end() ? 0 : it->second;
}

DWORD MasterThreadFinder::GetMasterThread(DWORD threadId) {
  std::lock_guard<std::recursive_mutex> lock(m_gmCriticalSection);
  const DWORD master = CheckMasterThread(threadId);
  if (master != 0) return master;
  SetMasterThread(threadId, threadId);
  return threadId;
}
