// A panel handed to the library answers for itself, whichever panel type is
// current, and leaves the current one as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pnl_support.h"
#include "qvpanelcaps/panelref.h"

using pnltest::FixtureTest;
using qvpanelcaps::PanelRef;

namespace {

// One question asked both ways: of a reference, and of the current panel
// type. Each answer is written as text (the result and what the buffer holds).
struct Question {
  const char* what;
  // Its text is compared with what current returns, so both functions of a pair must ask the same
  // things in the same order and format them alike.
  std::function<std::string(const PanelRef&)> handed;
  // Takes no panel, so its answer means something only while the panel in question has been made
  // current by the caller.
  std::function<std::string()> current;
};

// Without a buffer the text is just the number. With one, a result of 1 and a buffer holding
// "Menu" give "1|Menu", so a wrong result and a wrong text both show up in one comparison. The
// buffer must be NUL-terminated even when the call failed.
std::string Text(long long result, const char* buf = nullptr) {
  return std::to_string(result) + (buf ? std::string("|") + buf : std::string());
}

// A walk of First/Next calls, up to 40 steps, while each answers nonzero.
template <class First, class Next>
std::string Walk(First first, Next next) {
  std::string out;
  char buf[256] = {};
  // The loop ends at the first zero answer or once out holds 4000 characters. Since each step adds
  // at least the semicolon, a walk that never reports its end still stops. The size is passed
  // outright because default arguments are lost when a library function is handed over as a
  // function pointer.
  for (BOOL more = first(buf, static_cast<int>(sizeof buf)); more && out.size() < 4000; more = next(buf, sizeof buf))
    out += std::string(buf) + ";";
  return out;
}

// The lambdas that capture p by reference are used up inside the Walk call that receives them, so
// they never outlive the reference they ask.
std::vector<Question> Questions() {
  return {
      {"panel code", [](const PanelRef& p) { return Text(p.GetPanelCode()); }, [] { return Text(pnlGetPanelCode()); }},
      {"compiler type", [](const PanelRef& p) { return Text(p.GetCompilerType()); },
       [] { return Text(pnlGetCompilerType()); }},
      {"display type", [](const PanelRef& p) { return Text(p.GetDisplayType()); },
       [] { return Text(pnlGetCurrentDisplayType()); }},
      {"bits per pixel", [](const PanelRef& p) { return Text(p.GetBitsPerPixel()); },
       [] { return Text(pnlGetBitsPerPixel()); }},
      {"panel id", [](const PanelRef& p) { return Text(p.GetPanelID()); }, [] { return Text(pnlGetPanelID()); }},
      {"type number", [](const PanelRef& p) { return Text(p.GetPanelType()); }, [] { return Text(pnlGetPanelType()); }},
      {"navigation", [](const PanelRef& p) { return Text(p.GetNavigation()); },
       [] { return Text(pnlGetNavigation()); }},
      {"logic", [](const PanelRef& p) { return Text(p.LogicEnabled()); }, [] { return Text(pnlLogicEnabled()); }},
      {"sound only", [](const PanelRef& p) { return Text(p.IsSoundOnlyPanel()); },
       [] { return Text(pnlIsSoundOnlyPanel()); }},
      {"home version", [](const PanelRef& p) { return Text(p.IsHomeVersion()); },
       [] { return Text(pnlIsHomeVersion()); }},
      {"version", [](const PanelRef& p) { return Text(p.GetVersionNumeric()); },
       [] { return Text(pnlGetVersionNumeric()); }},
      {"join ranges",
       [](const PanelRef& p) {
         // The four numbers are run together in this order, and the other half must use the same
         // one. QV-3500, with 1, 4000, 4000 and 500, gives "140004000500".
         return Text(p.GetMinDigitalJoin()) + Text(p.GetMaxDigitalJoin()) + Text(p.GetMaxAnalogJoin()) +
                Text(p.GetMaxSerialJoin());
       },
       [] {
         return Text(pnlGetMinDigitalJoin()) + Text(pnlGetMaxDigitalJoin()) + Text(pnlGetMaxAnalogJoin()) +
                Text(pnlGetMaxSerialJoin());
       }},
      {"reserved digital join names",
       [](const PanelRef& p) {
         return Walk([&](char* b, int n) { return p.GetFirstDigitalJoinDescription(b, n); },
                     [&](char* b, int n) { return p.GetNextDigitalJoinDescription(b, n); });
       },
       [] { return Walk(pnlGetFirstDigitalJoinDescription, pnlGetNextDigitalJoinDescription); }},
      {"page sizes",
       [](const PanelRef& p) {
         std::string out;
         // A size of 0 ends the list, and the length cap ends a walk that never reports 0. The
         // first call restarts the walk and the next call continues it, so they have to be made on
         // the same reference.
         for (DWORD s = p.GetMaxPageSize(); s != 0 && out.size() < 400; s = p.GetNextMaxPageSize()) out += Text(s);
         return out;
       },
       [] {
         std::string out;
         for (DWORD s = pnlGetMaxPageSize(); s != 0 && out.size() < 400; s = pnlGetNextMaxPageSize()) out += Text(s);
         return out;
       }},
      {"page-flip effects",
       [](const PanelRef& p) {
         return Walk([&](char* b, int n) { return p.GetFirstPageFlipEffectName(b, n); },
                     [&](char* b, int n) { return p.GetNextPageFlipEffectName(b, n); });
       },
       [] { return Walk(pnlGetFirstPageFlipEffectName, pnlGetNextPageFlipEffectName); }},
      {"video inputs",
       [](const PanelRef& p) {
         return Walk([&](char* b, int n) { return p.GetFirstVideoInputSource(b, n); },
                     [&](char* b, int n) { return p.GetNextVideoInputSource(b, n); });
       },
       [] { return Walk(pnlGetFirstVideoInputSource, pnlGetNextVideoInputSource); }},
      {"object ids",
       [](const PanelRef& p) {
         std::string out;
         for (int id = p.GetFirstObjectID(); id != 0 && out.size() < 400; id = p.GetNextObjectID()) out += Text(id);
         return out;
       },
       [] {
         std::string out;
         for (int id = pnlGetFirstObjectID(); id != 0 && out.size() < 400; id = pnlGetNextObjectID()) out += Text(id);
         return out;
       }},
      {"embedded apps",
       [](const PanelRef& p) {
         std::string out;
         // The end is tested against the marker and not against 0, because 0 is a real application
         // type: VELKOR lists 0, 10 and 23.
         for (int t = p.GetFirstEmbedApp(); t != PNL_EMBEDAPP_END && out.size() < 400; t = p.GetNextEmbedApp())
           out += Text(t);
         return out;
       },
       [] {
         std::string out;
         for (int t = pnlGetFirstEmbedApp(); t != PNL_EMBEDAPP_END && out.size() < 400; t = pnlGetNextEmbedApp())
           out += Text(t);
         return out;
       }},
      {"hard keys",
       [](const PanelRef& p) {
         std::string out = Text(p.GetMaxHardKeys()) + Text(p.GetHardKeysForPage());
         char b[80];
         // Passing b beside the call that fills it does not depend on argument order: only its
         // address is handed over, and Text reads the characters after the call has returned.
         for (int i = 0; i < p.GetMaxHardKeys(); ++i) out += Text(p.GetHardkeyLabel(b, i, sizeof b), b);
         return out;
       },
       [] {
         std::string out = Text(pnlGetMaxHardKeys()) + Text(pnlGetHardKeysForPage());
         char b[80];
         // The library call takes a panel name between the index and the size. Null stands in that
         // place here, whereas the method of the reference has no such parameter.
         for (int i = 0; i < pnlGetMaxHardKeys(); ++i) out += Text(pnlGetHardkeyLabel(b, i, nullptr, sizeof b), b);
         return out;
       }},
      {"property support of shape 2 and of the signed feedback",
       [](const PanelRef& p) { return Text(p.IsPropSupport(122, 2, 20)) + Text(p.IsPropSupport(1460, 0, 20)); },
       [] { return Text(pnlIsPropSupport(122, 2, 20)) + Text(pnlIsPropSupport(1460, 0, 20)); }},
      {"class table", [](const PanelRef& p) { return Text(p.GetPropValue(20, 2)) + Text(p.GetPropValue(19, 41)); },
       [] { return Text(pnlGetPropValue(20, 2)) + Text(pnlGetPropValue(19, 41)); }},
      {"initial value of the project's colour",
       [](const PanelRef& p) {
         char b[80];
         return Text(p.GetPropInitialValue(90122, b, sizeof b, 1, 0), b);
       },
       [] {
         char b[80];
         return Text(pnlGetPropInitialValue(90122, b, sizeof b, 1, 0), b);
       }},
      {"system bar template",
       [](const PanelRef& p) {
         char b[80];
         return Text(p.HasSystemBar()) + Text(p.GetSystemBarTemplateName(b, sizeof b), b);
       },
       [] {
         char b[80];
         return Text(pnlHasSystemBar()) + Text(pnlGetSystemBarTemplateName(b, sizeof b), b);
       }},
      {"rack name",
       [](const PanelRef& p) {
         char b[80];
         // The result is part of the text, so for a panel without a rack, such as QLT-5000, the
         // error codes of both ways are compared as well as the empty names.
         return Text(p.GetRackName(b, sizeof b), b);
       },
       [] {
         char b[80];
         return Text(pnlGetRackNameForPanel(b, sizeof b), b);
       }},
      {"font scale", [](const PanelRef& p) { return Text(p.GetFontScaleLevel()); },
       [] { return Text(pnlGetFontScaleLevel()); }},
      {"built-in fonts", [](const PanelRef& p) { return Text(p.GetNumberBuiltInFontDetail()); },
       [] { return Text(pnlGetNumberBuiltInFontDetail()); }},
      {"effect type and speeds",
       [](const PanelRef& p) {
         // For QLT-5000 the type 4 and the speeds 10 and 20 make "41020".
         return Text(p.GetEffectType()) + Text(p.GetEffectSpeed(0)) + Text(p.GetEffectSpeed(1));
       },
       [] { return Text(pnlGetEffectType()) + Text(pnlGetEffectSpeed(0)) + Text(pnlGetEffectSpeed(1)); }},
  };
}

std::vector<std::string> PanelTypes() {
  std::vector<std::string> names;
  char buf[80];
  // The names are collected completely before a test switches panels, so nothing else is asked
  // between the steps of this walk. An empty name ends it as well as a result other than PNL_OK.
  for (int rc = pnlGetFirstPanelType(buf, sizeof buf); rc == PNL_OK && buf[0];
       rc = pnlGetNextPanelType(buf, sizeof buf))
    names.emplace_back(buf);
  return names;
}

}  // namespace

TEST_F(FixtureTest, APanelHandedAnswersAsThatPanelMadeCurrentWhicheverIsCurrent) {
  const std::vector<std::string> panels = PanelTypes();
  // Guards the loop below against passing without having compared anything. It also makes sure
  // that there is a second panel to serve as the other one.
  ASSERT_GT(panels.size(), 10u);
  const std::vector<Question> questions = Questions();
  for (size_t i = 0; i < panels.size(); ++i) {
    const std::string& panel = panels[i];
    // The neighbour in the list is the panel made current while this one is asked by reference.
    // The modulo pairs the last panel with the first, so index 25 of 26 gets index 0.
    const std::string& other = panels[(i + 1) % panels.size()];
    Use(panel.c_str());
    std::vector<std::string> expected;
    // All expected answers are taken while the panel itself is current. They must be complete
    // before the switch below, after which the same functions answer for the other panel.
    for (const Question& q : questions) expected.push_back(q.current());
    Use(other.c_str());
    const PanelRef ref(panel.c_str());
    for (size_t k = 0; k < questions.size(); ++k)
      EXPECT_EQ(questions[k].handed(ref), expected[k]) << panel << " (" << other << " current): " << questions[k].what;
    char current[80];
    ASSERT_EQ(pnlGetCurrentPanelType(current, sizeof current), PNL_OK);
    EXPECT_EQ(std::string(current), other) << "the current panel type stays";
    // Checked after all questions were asked of the reference, so a question that left its own
    // panel behind as the current one would show here.
    EXPECT_EQ(pnlGetPanelCode(), PanelRef(other.c_str()).GetPanelCode()) << "implicit questions ask the current one";
  }
}

TEST_F(FixtureTest, APanelNamedNoneOrUnknownAnswersForNoPanelNotTheCurrentOne) {
  Use("QLT-5000");
  // Three ways to name no panel: no name at all, an empty one and one the database lacks. QLT-5000
  // is current meanwhile, so falling back to it would give nonzero answers, for instance code 4.
  for (const PanelRef& ref : {PanelRef(), PanelRef(""), PanelRef("NOPE")}) {
    EXPECT_FALSE(ref.IsValid()) << ref.Name();
    EXPECT_EQ(ref.GetPanelCode(), 0);
    EXPECT_EQ(ref.GetCompilerType(), 0);
    EXPECT_EQ(ref.GetMaxHardKeys(), 0);
    EXPECT_EQ(ref.GetMaxPageSize(), 0u);
    // -1 says that the property is not listed, which differs from 1, listed as not supported.
    // QLT-5000 itself answers 1 to this question.
    EXPECT_EQ(ref.IsPropSupport(122, 2, 20), -1);
    EXPECT_FALSE(ref.LogicEnabled());
    // Starts with a text so that the empty string checked below proves that the failing call
    // cleared the buffer.
    char buf[80] = "x";
    EXPECT_FALSE(ref.GetFirstPageFlipEffectName(buf, sizeof buf));
    EXPECT_STREQ(buf, "");
  }
  EXPECT_TRUE(PanelRef("QLT-5000").IsValid());
  EXPECT_EQ(pnlGetPanelCode(), 4) << "the current panel type is untouched";
}

TEST_F(FixtureTest, APanelHandedAnswersFromTheDatabaseLoadedNow) {
  // Made before the second database is loaded and asked again afterwards, so it must not hold on
  // to answers of the first one.
  const PanelRef ref("QLT-5000");
  EXPECT_EQ(ref.GetCompilerType(), 11);
  EXPECT_TRUE(ref.IsValid());
  // The shipped database has the same panel type; after it is loaded the
  // reference answers from it, and a panel type only the fixture has is gone.
  const PanelRef fixtureOnly("TEST-GRN");
  EXPECT_EQ(fixtureOnly.GetCompilerType(), 15);
  // Loaded without a reset in between. The expectations that follow concern the same two reference
  // objects, now answered from the new data.
  ASSERT_EQ(pnlOpenNewDatabase(pnltest::ShippedFolder().c_str()), PNL_OK);
  EXPECT_FALSE(fixtureOnly.IsValid());
  EXPECT_EQ(fixtureOnly.GetCompilerType(), 0);
  EXPECT_TRUE(ref.IsValid());
  EXPECT_EQ(ref.GetPanelCode(), 4);
}

TEST_F(FixtureTest, APanelsWalkKeepsToItsListWhileAnotherIsAsked) {
  // A walk of one reference's page sizes, with questions of another between
  // its steps, keeps to its own panel's list.
  const PanelRef wall("QLT-5000");
  const PanelRef runtime("HMDX-10");
  // Taken before the walk starts, as the values that the questions between its steps must keep
  // returning.
  const int runtimeKeys = runtime.GetMaxHardKeys();
  const int runtimeDigital = runtime.GetMaxDigitalJoin();
  std::vector<DWORD> sizes;
  // The limit of ten stops the walk if the questions in between kept sending it back to its start.
  for (DWORD s = wall.GetMaxPageSize(); s != 0 && sizes.size() < 10; s = wall.GetNextMaxPageSize()) {
    sizes.push_back(s);
    EXPECT_EQ(runtime.GetMaxHardKeys(), runtimeKeys);
    EXPECT_EQ(runtime.GetMaxDigitalJoin(), runtimeDigital);
  }
  // A size is packed with the width in the low 16 bits and the height above them, so 800 by 600 is
  // 800 + 600 * 65536 = 39322400.
  EXPECT_EQ(sizes, (std::vector<DWORD>{800u | (600u << 16), 1024u | (768u << 16)}));
}
