// Shared set-up of the panel-capability tests: the fixture database and
// small table helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"

namespace pnltest {

inline std::string FixtureFolder() { return std::string(QV_SOURCE_ROOT) + "/platform/panelcaps/tests/data/fixture"; }
inline std::string ShippedFolder() { return std::string(QV_SOURCE_ROOT) + "/data/devices"; }

// Every test starts from a fresh library with the fixture loaded and
// nothing current.
class FixtureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase(FixtureFolder().c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
  }
  void TearDown() override { qvpanelcaps::ResetLibrary(); }

  static void Use(const char* panel) { ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK) << panel; }
};

// A number answer of one call on one panel.
struct IntCase {
  const char* panel;  // made current before the call
  const char* what;
  std::function<int()> call;
  int expected;
};

// A text answer: the call's result and the buffer's text.
struct TextCase {
  const char* panel;
  const char* what;
  std::function<int(char* buf, int size)> call;
  int expected;
  const char* text;
};

inline void RunInts(const std::vector<IntCase>& cases) {
  for (const auto& c : cases) {
    ASSERT_EQ(pnlSetCurrentPanelType(c.panel), PNL_OK) << c.panel;
    EXPECT_EQ(c.call(), c.expected) << c.panel << ": " << c.what;
  }
}

inline void RunTexts(const std::vector<TextCase>& cases) {
  for (const auto& c : cases) {
    ASSERT_EQ(pnlSetCurrentPanelType(c.panel), PNL_OK) << c.panel;
    char buf[256];
    std::memset(buf, 'x', sizeof(buf));
    buf[sizeof(buf) - 1] = '\0';
    EXPECT_EQ(c.call(buf, static_cast<int>(sizeof(buf))), c.expected) << c.panel << ": " << c.what;
    EXPECT_STREQ(buf, c.text) << c.panel << ": " << c.what;
  }
}

}  // namespace pnltest
