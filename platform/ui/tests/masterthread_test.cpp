/*
 * Checks how threads are tied to a master thread and how a per-thread map uses that tie, so that a
 * worker reads the value its master stored. The ties are set through static calls and not undone
 * here, so the tests use separate made-up ids.
 */
#include <gtest/gtest.h>

#include <thread>

#include "qvui/masterthread.h"

TEST(MasterThread, UnknownThreadIsItsOwnMaster) {
  EXPECT_EQ(MasterThreadFinder::GetMasterThread(900001), 900001u);
  EXPECT_EQ(MasterThreadFinder::GetMasterThread(900001), 900001u);
}

TEST(MasterThread, ChainsResolveToTheRoot) {
  const DWORD A = 910001, B = 910002, C = 910003;
  // C leads to B and B to A, so a lookup for C has to follow two links.
  MasterThreadFinder::SetMasterThread(B, A);
  MasterThreadFinder::SetMasterThread(C, B);
  EXPECT_EQ(MasterThreadFinder::GetMasterThread(C), A);
  EXPECT_EQ(MasterThreadFinder::GetMasterThread(B), A);
  // A under B after B under A: A's own entry goes before B's root is found.
  MasterThreadFinder::SetMasterThread(A, B);
  EXPECT_EQ(MasterThreadFinder::GetMasterThread(A), A);
  EXPECT_EQ(MasterThreadFinder::GetMasterThread(B), A);
}

TEST(MasterThread, WorkerSeesItsMastersValue) {
  CMasterThreadMap<int> map;
  // The assignment stores the value for the calling thread, which the worker below names as its
  // master.
  map = 42;
  const DWORD master = GetCurrentThreadId();
  int seen = -1, other = -1;
  std::thread worker([&] {
    MasterThreadFinder::SetMasterThread(GetCurrentThreadId(), master);
    seen = map;
  });
  // The join puts the worker's write to the plain int before the read below.
  worker.join();
  std::thread stranger([&] { other = map; });
  stranger.join();
  EXPECT_EQ(seen, 42);
  // A thread with no stored value and no master reads the default for int, 0.
  EXPECT_EQ(other, 0);
  EXPECT_EQ(map.GetValue(920001), 0);
}
