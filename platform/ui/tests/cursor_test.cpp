/*
 * Checks that wait-cursor calls go through replaceable hooks that receive the window, or null for
 * the application, and that without hooks the calls have no effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "qvui/cursor.h"

TEST(WaitCursor, HooksSeeEachCarrierAndDefaultsDoNothing) {
  qv::ui::BeginWaitCursor(nullptr);  // no hooks: nothing happens
  qv::ui::EndWaitCursor(nullptr);

  std::string log;
  HWND w = reinterpret_cast<HWND>(0x10);
  qv::ui::SetWaitCursorHooks(
      {[&](HWND c) { log += c ? "begin(w) " : "begin(app) "; }, [&](HWND c) { log += c ? "end(w) " : "end(app) "; }});
  qv::ui::BeginWaitCursor(w);
  qv::ui::EndWaitCursor(w);
  qv::ui::BeginWaitCursor(nullptr);
  qv::ui::EndWaitCursor(nullptr);
  // The hooks refer to the local log, so they must be taken out before the test returns. The begin
  // that follows must add nothing to it.
  const auto previous = qv::ui::SetWaitCursorHooks({});
  EXPECT_TRUE(previous.begin && previous.end);
  qv::ui::BeginWaitCursor(w);
  EXPECT_EQ(log, "begin(w) end(w) begin(app) end(app) ");
}
