// Pages built when first shown: the joins received before a page was built
// reach it, so that it shows what it would have shown had every page been
// built at the open.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "qvgditesting/testing.h"
#include "velkorengine/controlx.h"
#include "velkorengine/joinstore.h"
#include "velkorengine/objx.h"
#include "velkorengine/pagex.h"

using namespace enginetest;

// A namespace of its own: the unity build puts the test files together.
namespace latepages {

State Look(COLORREF face, const std::string& text = "") {
  State s;
  s.look = State::Flat(face);
  s.text = State::Label(text);
  return s;
}

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlue = RGB(0, 0, 200), kGrey = RGB(128, 128, 128),
                   kGreen = RGB(0, 220, 0), kRed = RGB(220, 0, 0);

// Main (first, page join 100); Other (page join 101): a button (join 1), a
// number (analog 5), a text (serial 20) and two references of Sub on the
// same spot (visibility joins 50 and 51, the second with offsets of 100);
// Sub: a button (join 7); Lists: a list whose rows come by serial joins
// 41 (add) and 42 (remove).
std::vector<std::uint8_t> LateProject() {
  PageSpec main{Page{.name = "Main", .bg = kWhite, .join = 100, .width = 320, .height = 240}, {}};
  main.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 10, .top = 10, .right = 60, .bottom = 40, .join = 9, .shape = 0, .style = 0}, "",
                 {Look(kGrey)}, {Look(kGreen)});
  });
  PageSpec other{Page{.name = "Other", .bg = kWhite, .join = 101, .width = 320, .height = 240}, {}};
  other.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 10, .top = 10, .right = 110, .bottom = 50, .join = 1, .shape = 0, .style = 0}, "",
                 {Look(kGrey, "off")}, {Look(kGreen, "on")});
  });
  other.objects.push_back([](Dl& d) {
    State s = Look(RGB(0, 0, 0));
    s.text = Text{.colour = kWhite};
    NumberRecord(d, 12, Generic{.left = 10, .top = 60, .right = 110, .bottom = 80, .join = 5, .shape = 0, .style = 0},
                 {5, 0}, s);
  });
  other.objects.push_back([](Dl& d) {
    State s = Look(RGB(255, 255, 0));
    s.text = Text{.type = 1, .indirect = 20, .colour = 0, .justification = 4, .height = -13};
    BorderRecord(d, Generic{.left = 10, .top = 90, .right = 210, .bottom = 110, .shape = 0, .style = 0}, {s});
  });
  other.objects.push_back([](Dl& d) {
    SubpageRecord(d, Generic{.left = 200, .top = 130, .right = 300, .bottom = 230, .join = 50, .shape = 0, .style = 0},
                  Reference{.page = "Sub"});
  });
  other.objects.push_back([](Dl& d) {
    SubpageRecord(d, Generic{.left = 200, .top = 130, .right = 300, .bottom = 230, .join = 51, .shape = 0, .style = 0},
                  Reference{.page = "Sub", .digital = 100, .analog = 100, .serial = 100});
  });
  PageSpec sub{Page{.name = "Sub", .subpage = 1, .bg = kBlue, .width = 100, .height = 100}, {}};
  sub.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 0, .top = 0, .right = 40, .bottom = 40, .join = 7, .shape = 0, .style = 0}, "",
                 {Look(kGrey)}, {Look(kRed)});
  });
  PageSpec lists{Page{.name = "Lists", .bg = kWhite, .width = 320, .height = 240}, {}};
  lists.objects.push_back([](Dl& d) {
    State s = Look(RGB(230, 230, 230));
    s.text = Text{.type = 1, .indirect = 40, .colour = 0, .justification = 3, .height = -13};
    ComboRecord(d, Generic{.left = 10, .top = 10, .right = 110, .bottom = 110, .shape = 0, .style = 0}, 0, 41, 42, "",
                s);
  });
  return ProjectBytes(Project{.firstPage = "Main"}, {main, other, sub, lists});
}

// One received join: digital (wire value: 0 on), analog, serial with the
// append flag, or a clear of all joins.
struct Join {
  char kind;
  int join;
  int value;
  std::string text;
};

void Send(Harness& h, const Join& j) {
  std::string copy = j.text;
  switch (j.kind) {
    case 'D': h.engine->OnXDigital(j.join, j.value); break;
    case 'A': h.engine->OnXAnalog(j.join, static_cast<unsigned short>(j.value)); break;
    case 'S':
      h.engine->OnXSerial(j.join, copy.data(), static_cast<int>(copy.size()), false, j.value != 0, false);
      break;
    case 'C': h.engine->OnXCommand(0, 0, 0); break;
    default: break;
  }
}

// Every pixel of the panel, row by row.
std::vector<COLORREF> Frame(const Harness& h) {
  std::vector<COLORREF> out;
  out.reserve(320 * 240);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) out.push_back(h.Pixel(x, y));
  return out;
}

class LatePages : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(qv::gdi::testing::PinFonts()); }
};

// The same joins go to a runtime that built every page at the open and to
// one that builds Other when it is flipped to: both show the same picture,
// texts and list rows. The cases' order of joins matters (the reference
// shown last lies on top; a text added to keeps its earlier part; a clear
// undoes what came before it).
TEST_F(LatePages, APageBuiltWhenShownShowsWhatTheJoinsBeforeMadeOfIt) {
  struct Case {
    const char* what;
    std::vector<Join> joins;
    COLORREF button, subButton;
    const char* text;
    const char* number;
  } cases[] = {
      {"digital, analog, serial",
       {{'D', 1, 0, ""}, {'A', 5, 1234, ""}, {'S', 20, 0, "Hello"}},
       kGreen,
       kWhite,
       "Hello",
       "1234"},
      {"the last value counts",
       {{'D', 1, 0, ""}, {'D', 1, 1, ""}, {'A', 5, 7, ""}, {'A', 5, 42, ""}},
       kGrey,
       kWhite,
       "",
       "42"},
      {"texts added to", {{'S', 20, 0, "ab"}, {'S', 20, 1, "cd"}, {'S', 20, 1, "ef"}}, kGrey, kWhite, "abcdef", "0"},
      {"a text replaced, then added to",
       {{'S', 20, 1, "ab"}, {'S', 20, 0, "xy"}, {'S', 20, 1, "z"}},
       kGrey,
       kWhite,
       "xyz",
       "0"},
      {"the reference shown last on top", {{'D', 7, 0, ""}, {'D', 50, 0, ""}, {'D', 51, 0, ""}}, kGrey, kGrey, "", "0"},
      {"the other reference shown last on top",
       {{'D', 7, 0, ""}, {'D', 51, 0, ""}, {'D', 50, 0, ""}},
       kGrey,
       kRed,
       "",
       "0"},
      {"a clear in between",
       {{'D', 1, 0, ""}, {'S', 20, 0, "gone"}, {'A', 5, 9, ""}, {'C', 0, 0, ""}, {'A', 5, 3, ""}},
       kGrey,
       kWhite,
       "",
       "3"},
      {"list rows",
       {{'S', 41, 0, "pear"}, {'S', 41, 0, "fig"}, {'S', 41, 0, "kiwi"}, {'S', 42, 0, "fig"}},
       kGrey,
       kWhite,
       "",
       "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness early(LateProject());
    Harness late(LateProject());
    ASSERT_TRUE(early.created && late.created) << late.engine->GetStatusMsg(0);
    early.engine->CompleteBuild();
    ASSERT_TRUE(early.engine->IsBuildComplete());
    for (const Join& j : c.joins) {
      Send(early, j);
      Send(late, j);
    }
    // Nothing asked for Other in the late runtime yet.
    EXPECT_FALSE(late.engine->IsPageBuilt(1));
    for (Harness* h : {&early, &late}) {
      ASSERT_EQ(h->engine->GetCurrentPageX()->DoPageFlip("Other"), 0);
      h->Settle();
      ASSERT_EQ(h->engine->GetCurrentPage(), 1);
      h->engine->DrawPage();
    }
    EXPECT_EQ(late.Pixel(15, 45), c.button);
    EXPECT_EQ(late.Pixel(210, 140), c.subButton);
    EXPECT_EQ(late.DrawText(late.Object(1, 1)), c.number);
    EXPECT_EQ(late.DrawText(late.Object(1, 2)), c.text);
    EXPECT_TRUE(Frame(early) == Frame(late));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(late.DrawText(late.Object(1, i)), early.DrawText(early.Object(1, i))) << i;
    auto* earlyList = dynamic_cast<CComboX*>(early.Object(3, 0));
    auto* lateList = dynamic_cast<CComboX*>(late.Object(3, 0));
    ASSERT_TRUE(earlyList && lateList);
    EXPECT_EQ(lateList->GetList()->Rows(), earlyList->GetList()->Rows());
  }
}

// A page join turning on flips to a page not built yet: the page is built
// and shown with the joins it missed.
TEST_F(LatePages, APageJoinBuildsTheUnbuiltPageItFlipsTo) {
  Harness h(LateProject());
  ASSERT_TRUE(h.created);
  h.engine->OnXDigital(1, 0);
  h.Serial(20, "before");
  EXPECT_FALSE(h.engine->IsPageBuilt(1));
  // The list's page acts on joins whatever page is shown: the first join
  // built it.
  EXPECT_TRUE(h.engine->IsPageBuilt(3));
  EXPECT_EQ(h.On(101), 1);
  h.Settle();
  EXPECT_TRUE(h.engine->IsPageBuilt(1));
  EXPECT_EQ(h.engine->GetCurrentPage(), 1);
  h.engine->DrawPage();
  EXPECT_EQ(h.Pixel(15, 45), kGreen);
  EXPECT_EQ(h.DrawText(h.Object(1, 2)), "before");
  // The subpage the page shows came with it.
  EXPECT_TRUE(h.engine->IsPageBuilt(2));
}

// The store keeps each join's last value, a serial join's last message
// with the text a record held before it, and forgets what a clear covers.
TEST(JoinStore, KeepsWhatAPageBuiltLaterNeeds) {
  CXJoinStore store;
  store.SetDigital(3, 0);
  store.SetAnalog(3, 10);
  store.SetAnalog(3, 11);
  const char ab[] = "ab", cd[] = "cd", ef[] = "ef";
  store.SetSerial(3, ab, 2, false, false, false);
  store.SetSerial(3, cd, 2, true, true, false);
  store.SetSerial(3, ef, 2, true, true, false);
  store.SetDigital(4, 1);
  ASSERT_EQ(store.Size(), 4u);
  EXPECT_EQ(store.Find(CXJoinStore::kDigital, 3)->digital, 0);
  EXPECT_EQ(store.Find(CXJoinStore::kAnalog, 3)->analog, 11);
  CXJoinStore::Entry* serial = store.Find(CXJoinStore::kSerial, 3);
  ASSERT_NE(serial, nullptr);
  EXPECT_EQ(std::string(serial->Text(), static_cast<std::size_t>(serial->TextLength())), "ef");
  ASSERT_NE(serial->held, nullptr);
  // "cd" went in behind a carriage return (the separator flag).
  EXPECT_EQ(std::string(serial->held->GetValue(), static_cast<std::size_t>(serial->held->GetSize())), "ab\rcd");
  // The order of the last changes: digital 3, analog 3, serial 3, digital 4.
  std::vector<std::string> order;
  for (CXJoinStore::Entry* e : store.Ordered())
    order.push_back(std::string(1, "DAS"[e->kind]) + std::to_string(e->join));
  EXPECT_EQ(order, (std::vector<std::string>{"D3", "A3", "S3", "D4"}));
  // A text-less message keeps no text; the one before it is held.
  store.SetSerial(3, nullptr, 0, false, false, false);
  EXPECT_EQ(serial->Text(), nullptr);
  EXPECT_EQ(serial->TextLength(), 0);
  EXPECT_EQ(std::string(serial->held->GetValue(), static_cast<std::size_t>(serial->held->GetSize())), "ab\rcd\ref");
  EXPECT_FALSE(store.WasCleared(CXJoinStore::kDigital));
  store.Clear(false, true, true);
  EXPECT_TRUE(store.WasCleared(CXJoinStore::kDigital));
  EXPECT_TRUE(store.WasCleared(CXJoinStore::kSerial));
  EXPECT_FALSE(store.WasCleared(CXJoinStore::kAnalog));
  EXPECT_EQ(store.Size(), 1u);
  EXPECT_NE(store.Find(CXJoinStore::kAnalog, 3), nullptr);
}

}  // namespace latepages
