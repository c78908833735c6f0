/*
 * Checks that a new thread reads error code 0, and that a CErrorInfo created and destroyed resets
 * a code of 2 to 0.
 */
#include <gtest/gtest.h>

#include <thread>

#include "velkordata/prjxdata.h"

TEST(MasterThread, LastErrorCodeIsPerMaster) {
  unsigned fresh = 99;
  std::thread t([&] { fresh = CErrorInfo::GetLastErrorCode(); });
  t.join();
  EXPECT_EQ(fresh, 0u);
  CErrorInfo::SetLastErrorCode(2);
  EXPECT_EQ(CErrorInfo::GetLastErrorCode(), 2u);
  { CErrorInfo info; }
  EXPECT_EQ(CErrorInfo::GetLastErrorCode(), 0u);
}
