// A drawing that throws is reported (what was drawn and why) and gives 0;
// nothing is thrown on and nothing is swallowed silently.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "qvcore/exceptions.h"
#include "velkordraw/velkordraw.h"

namespace {

// Global because the sink is a plain function pointer and carries no state of its own. Record
// copies the line into a string, so it does not depend on the caller's buffer.
std::vector<std::string> g_lines;
void Record(const char* line) { g_lines.emplace_back(line); }

// Starts with an empty list and puts the earlier sink back on leaving the scope, so one case's
// lines never count in the next.
struct SinkScope {
  SinkScope() {
    g_lines.clear();
    previous = velkordraw::SetDrawFailureSink(&Record);
  }
  ~SinkScope() { velkordraw::SetDrawFailureSink(previous); }
  velkordraw::DrawFailureSink previous;
};

}  // namespace

TEST(DrawFailure, AThrowingDrawingIsReportedAndGivesZero) {
  struct Case {
    const char* what;
    void (*fail)();
    const char* line;
  };
  const Case cases[] = {
      {"a text", [] { throw std::runtime_error("glyph table damaged"); },
       "velkordraw64: drawing a text failed: glyph table damaged"},
      {"an object", [] { throw CMemoryException(); }, "velkordraw64: drawing an object failed: Out of memory."},
      {"a button's image", [] { throw 42; },
       "velkordraw64: drawing a button's image failed: an exception that is not a standard one"},
  };
  for (const Case& c : cases) {
    SinkScope sink;
    // The counter is not reset between cases, so only its growth is checked.
    const unsigned before = velkordraw::DrawFailureCount();
    const int result = velkordraw::GuardedDraw(c.what, [&] {
      // Each case throws before this return, so a result of 0 can only come from the guard.
      c.fail();
      return 1;
    });
    EXPECT_EQ(result, 0) << c.line;
    EXPECT_EQ(g_lines, std::vector<std::string>{c.line});
    EXPECT_EQ(velkordraw::DrawFailureCount(), before + 1);
  }
}

TEST(DrawFailure, ADrawingThatSucceedsGivesItsResultAndNoReport) {
  SinkScope sink;
  const unsigned before = velkordraw::DrawFailureCount();
  EXPECT_EQ(velkordraw::GuardedDraw("an object", [] { return 1; }), 1);
  // A 0 from the drawing itself passes through unreported; the result alone does not tell a
  // failure.
  EXPECT_EQ(velkordraw::GuardedDraw("an object", [] { return 0; }), 0);
  EXPECT_TRUE(g_lines.empty());
  EXPECT_EQ(velkordraw::DrawFailureCount(), before);
}

TEST(DrawFailure, TheDefaultSinkWritesTheLineToStderr) {
  velkordraw::DrawFailureSink mine = velkordraw::SetDrawFailureSink(nullptr);
  testing::internal::CaptureStderr();
  // The return type is spelled out because a body that only throws would be deduced as void.
  velkordraw::GuardedDraw("a text", []() -> int { throw std::runtime_error("bad font"); });
  // The default sink ends the line with a newline, which the line handed to a sink does not
  // contain.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "velkordraw64: drawing a text failed: bad font\n");
  // Installing null gave back the sink that was in place.
  EXPECT_NE(mine, nullptr);
  velkordraw::SetDrawFailureSink(mine);
}
