// Pages built when they are first asked for: the open indexes them by their
// records' lengths, a page's damage is found (and reported as a damaged
// open reports it) when that page is built, and builds from several threads
// build each page once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "dl_controls.h"
#include "qvtest/testsupport.h"
#include "velkordata/prjxdata.h"

using namespace dltest;

namespace {

// Two pages: "Good" with a button, "Bad" with an object of an unknown class
// whose record length is too short to hold its own head.
std::vector<std::uint8_t> GoodAndBad() {
  Dl good;
  Button(good, 5, false);
  Dl bad;
  bad.u32(99).u32(4);
  Dl body;
  PageRecord(body, Page{.name = "Good"}, 1, good.b);
  PageRecord(body, Page{.name = "Bad"}, 1, bad.b);
  EmptyTail(body);
  return File(Project{.firstPage = "Good"}, 2, body);
}

// Offset of the first run of bytes equal to pattern.
std::size_t Find(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& pattern) {
  return static_cast<std::size_t>(std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end()) -
                                  bytes.begin());
}

int CountObjects(const CPageXData* page) {
  int n = 0;
  for (CObjXData* o : page->Objects()) n += o ? 1 : 0;
  return n;
}

}  // namespace

TEST(PageBuild, ADamagedPageIsFoundWhenItIsBuiltWithTheOpensMessage) {
  const auto bytes = GoodAndBad();
  const std::size_t badObject = Find(bytes, {0, 0, 0, 99, 0, 0, 0, 4});
  ASSERT_LT(badObject, bytes.size());
  const std::string expected = "damaged display list at offset " + std::to_string(badObject + 8) +
                               ": object of unknown class 99 has record length 4";
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "file" : "memory");
    qvtest::TempDir dir;
    qvtest::WriteFileBytes(dir.file("Two.qvx"), bytes);
    const std::string folder = dir.path().string() + "/";
    CErrorInfo::SetLastErrorCode(0);
    CPrjXData prj;
    ASSERT_EQ(fromFile ? prj.LoadPrjData(folder.c_str(), "Two.qvx", nullptr)
                       : prj.LoadPrjDataFromMemory(bytes.data(), bytes.size(), nullptr),
              1);
    // The open read neither page: the damage is not seen yet.
    EXPECT_EQ(prj.GetLoadError(), "");
    EXPECT_EQ(CErrorInfo::GetLastErrorCode(), 0u);
    CPageXData* good = prj.GetPage("GOOD");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->GetBuildState(), CPageXData::BuildState::kBuilt);
    EXPECT_EQ(CountObjects(good), 1);
    EXPECT_EQ(prj.GetLoadError(), "");

    CPageXData* bad = prj.GetPage("Bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->IsDamaged());
    EXPECT_STREQ(bad->GetPageName(), "Bad");
    EXPECT_EQ(bad->Objects().Head(), nullptr);
    EXPECT_EQ(prj.GetLoadError(), expected);
    EXPECT_EQ(CErrorInfo::GetLastErrorCode(), CErrorInfo::kDamaged);
    EXPECT_EQ(CErrorInfo::GetLastErrorMessage(), expected);
    EXPECT_FALSE(prj.BuildPage(bad));
    EXPECT_EQ(prj.BuildAllPages(), 0);
    // The good page is left as it was built.
    EXPECT_EQ(CountObjects(good), 1);
    EXPECT_EQ(good->GetFirstObj()->GetJoin(), 5u);
  }
}

TEST(PageBuild, AFileRewrittenSinceTheOpenFailsTheLaterPagesOnly) {
  qvtest::TempDir dir;
  const auto bytes = RichProject(3, 4);
  qvtest::WriteFileBytes(dir.file("Big.qvx"), bytes);
  const std::string folder = dir.path().string() + "/";
  CPrjXData prj;
  ASSERT_EQ(prj.LoadPrjData(folder.c_str(), "Big.qvx", nullptr), 1) << prj.GetLoadError();
  CPageXData* first = prj.GetPage("Page0");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CountObjects(first), 4);
  // Rewritten in place, as a compile writes it: shorter.
  qvtest::WriteFileBytes(dir.file("Big.qvx"), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 100));
  CPageXData* second = prj.GetPage("Page1");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->IsDamaged());
  EXPECT_EQ(prj.GetLoadError(), "The project file Big.qvx changed since it was opened; open it again.");
  EXPECT_EQ(CErrorInfo::GetLastErrorCode(), CErrorInfo::kDamaged);
  EXPECT_EQ(CountObjects(first), 4);
}

TEST(PageBuild, PagesAskedForFromManyThreadsAreBuiltOnce) {
  const auto bytes = RichProject(24, 20);
  // What each page holds, from a project whose pages are built one by one.
  CPrjXData single;
  ASSERT_EQ(single.LoadPrjDataFromMemory(bytes.data(), bytes.size(), nullptr), 1);
  std::vector<int> counts;
  for (CPageXData* p = single.GetFirstPage(); p; p = single.GetNextPage()) counts.push_back(CountObjects(p));
  ASSERT_EQ(counts.size(), 24u);
  ASSERT_GT(counts[0], 0);

  CPrjXDataPC prj;
  ASSERT_EQ(prj.LoadPrjDataFromMemory(bytes.data(), bytes.size(), nullptr), 1) << prj.GetLoadError();
  std::vector<CPageXData*> seen[6];
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&, t] {
      // Each thread asks in its own order.
      for (int k = 0; k < 24; ++k) {
        const int i = t % 2 ? (k + 5 * t) % 24 : (23 - k + 7 * t) % 24;
        CPageXData* p = prj.GetPage(("Page" + std::to_string(i)).c_str());
        if (!p || !prj.BuildPage(p) || CountObjects(p) != counts[static_cast<std::size_t>(i)]) ++wrong;
        seen[t].push_back(p);
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
  // Every thread got the one page object of each name.
  for (int t = 0; t < 6; ++t) {
    std::vector<CPageXData*> sorted = seen[t];
    std::sort(sorted.begin(), sorted.end());
    std::vector<CPageXData*> first = seen[0];
    std::sort(first.begin(), first.end());
    EXPECT_EQ(sorted, first);
  }
  EXPECT_EQ(prj.BuildAllPages(), 1);
  EXPECT_EQ(prj.GetLoadError(), "");
}

// What a runtime reads of a page before building it: the page join, a
// window of its own, the kinds of its objects, or that its record cannot be
// walked. A built page gives the same from its data.
TEST(PageBuild, APagesFactsAreReadFromItsRecordWithoutBuildingIt) {
  struct Case {
    const char* what;
    Page page;
    std::function<void(Dl&)> objects;
    unsigned count;
    CPageXData::IndexFacts facts;
  } cases[] = {
      {"a button", Page{.name = "P", .join = 77}, [](Dl& d) { Button(d, 5, false); }, 1,
       {.pageJoin = 77, .kinds = 1u << 20, .popupWnd = false, .known = true}},
      {"a sound and a list", Page{.name = "P"},
       [](Dl& d) {
         Sound(d, "click.wav", 3);
         Combo(d);
       },
       2, {.pageJoin = 0, .kinds = 1u << 26 | 1u << 29, .popupWnd = false, .known = true}},
      {"a window of its own", Page{.name = "P", .join = 9, .popup = 1}, [](Dl&) {}, 0,
       {.pageJoin = 9, .kinds = 0, .popupWnd = true, .known = true}},
      {"no tail", Page{.name = "P", .join = 4, .tail = 0}, [](Dl& d) { Video(d); }, 1,
       {.pageJoin = 4, .kinds = 1u << 23, .popupWnd = false, .known = true}},
      {"an object too short for its head", Page{.name = "P", .join = 6}, [](Dl& d) { d.u32(99).u32(4); }, 1,
       {.pageJoin = 0, .kinds = 0, .popupWnd = false, .known = false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dl first, objects;
    Button(first, 1, false);
    c.objects(objects);
    Dl body;
    PageRecord(body, Page{.name = "First"}, 1, first.b);
    PageRecord(body, c.page, c.count, objects.b);
    EmptyTail(body);
    qvtest::TempDir dir;
    qvtest::WriteFileBytes(dir.file("Facts.qvx"), File(Project{.firstPage = "First"}, 2, body));
    const std::string folder = dir.path().string() + "/";
    CPrjXData prj;
    ASSERT_EQ(prj.LoadPrjData(folder.c_str(), "Facts.qvx", nullptr), 1) << prj.GetLoadError();
    CPageXData* page = prj.PageIndex().At(1);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->HasIndexFacts());
    prj.ReadIndexFacts(page);
    ASSERT_TRUE(page->HasIndexFacts());
    EXPECT_EQ(page->GetBuildState(), CPageXData::BuildState::kIndexed);
    const CPageXData::IndexFacts& f = page->GetIndexFacts();
    EXPECT_EQ(f.pageJoin, c.facts.pageJoin);
    EXPECT_EQ(f.kinds, c.facts.kinds);
    EXPECT_EQ(f.popupWnd, c.facts.popupWnd);
    EXPECT_EQ(f.known, c.facts.known);
    // The first page, built, from its data.
    CPageXData* built = prj.PageIndex().At(0);
    ASSERT_TRUE(prj.BuildPage(built));
    prj.ReadIndexFacts(built);
    EXPECT_TRUE(built->GetIndexFacts().known);
    EXPECT_EQ(built->GetIndexFacts().kinds, 1u << 20);
  }
}
