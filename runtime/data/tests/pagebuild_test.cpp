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

// Two pages: "Good" with a button, "Bad" with the object bad writes.
std::vector<std::uint8_t> GoodAndBad(const std::function<void(Dl&)>& bad) {
  Dl good;
  Button(good, 5, false);
  Dl objects;
  bad(objects);
  Dl body;
  PageRecord(body, Page{.name = "Good"}, 1, good.b);
  PageRecord(body, Page{.name = "Bad"}, 1, objects.b);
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

// A page whose record's parts do not fit is found by the open's walk,
// which keeps the reason and reads nothing more of it; damage inside an
// object's own record is found when the page is read. Either way the first
// build of the page fails with the reason, as a damaged open gives it, and
// the other page is left as it was built.
TEST(PageBuild, ADamagedPageFailsItsFirstBuildWithTheOpensMessage) {
  struct Case {
    const char* what;
    std::function<void(Dl&)> bad;
    std::vector<std::uint8_t> pattern;  // where the damage is reported, less offset
    std::size_t offset;
    const char* problem;
    bool foundByTheOpen;
  } cases[] = {
      // A record of an unknown class too short for its own head.
      {"object record too short",
       [](Dl& d) { d.u32(99).u32(4); },
       {0, 0, 0, 99, 0, 0, 0, 4},
       0,
       "object record length 4 is shorter than its own head",
       true},
      // A picture whose state count its record cannot hold.
      {"state count beyond the object",
       [](Dl& d) {
         const std::size_t at = d.openObj(19);
         GenericPart(d);
         d.u16(5000);
         d.closeObj(at);
       },
       {0x13, 0x88},
       0,
       "state count 5000 exceeds",
       false},
  };
  for (const Case& c : cases) {
    const auto bytes = GoodAndBad(c.bad);
    const std::size_t at = Find(bytes, c.pattern);
    ASSERT_LT(at, bytes.size()) << c.what;
    const std::string prefix = "damaged display list at offset ";
    for (const bool fromFile : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (fromFile ? ", file" : ", memory"));
      qvtest::TempDir dir;
      qvtest::WriteFileBytes(dir.file("Two.qvx"), bytes);
      const std::string folder = dir.path().string() + "/";
      CErrorInfo::SetLastErrorCode(0);
      CPrjXData prj;
      ASSERT_EQ(fromFile ? prj.LoadPrjData(folder.c_str(), "Two.qvx", nullptr)
                         : prj.LoadPrjDataFromMemory(bytes.data(), bytes.size(), nullptr),
                1);
      // The open reports nothing: the project record is whole.
      EXPECT_EQ(prj.GetLoadError(), "");
      EXPECT_EQ(CErrorInfo::GetLastErrorCode(), 0u);
      CPageXData* indexed = prj.PageIndex().At(1);
      ASSERT_NE(indexed, nullptr);
      EXPECT_EQ(indexed->GetBuildState(), CPageXData::BuildState::kIndexed);
      const std::string atTheOpen = indexed->GetIndexDamage() ? indexed->GetIndexDamage() : "";
      if (c.foundByTheOpen) {
        EXPECT_EQ(atTheOpen.rfind(prefix + std::to_string(at + c.offset) + ": ", 0), 0u) << atTheOpen;
        EXPECT_NE(atTheOpen.find(c.problem), std::string::npos) << atTheOpen;
        EXPECT_FALSE(indexed->GetIndexFacts().known);
      } else {
        EXPECT_EQ(atTheOpen, "");
        EXPECT_TRUE(indexed->GetIndexFacts().known);
      }

      CPageXData* good = prj.GetPage("GOOD");
      ASSERT_NE(good, nullptr);
      EXPECT_EQ(good->GetBuildState(), CPageXData::BuildState::kBuilt);
      EXPECT_EQ(CountObjects(good), 1);
      EXPECT_EQ(prj.GetLoadError(), "");

      CPageXData* bad = prj.GetPage("Bad");
      ASSERT_EQ(bad, indexed);
      EXPECT_TRUE(bad->IsDamaged());
      EXPECT_STREQ(bad->GetPageName(), "Bad");
      EXPECT_EQ(bad->Objects().Head(), nullptr);
      const std::string error = prj.GetLoadError();
      EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
      EXPECT_NE(error.find(c.problem), std::string::npos) << error;
      if (c.foundByTheOpen) {
        EXPECT_EQ(error, atTheOpen);
      }
      EXPECT_EQ(CErrorInfo::GetLastErrorCode(), CErrorInfo::kDamaged);
      EXPECT_EQ(CErrorInfo::GetLastErrorMessage(), error);
      EXPECT_FALSE(prj.BuildPage(bad));
      EXPECT_EQ(prj.BuildAllPages(), 0);
      // The good page is left as it was built.
      EXPECT_EQ(CountObjects(good), 1);
      EXPECT_EQ(good->GetFirstObj()->GetJoin(), 5u);
    }
  }
}

// The open's walk of every page record: a part of a record that does not
// fit is found with its reason on the page it is on, second or last, the
// other pages are indexed as before, and nothing is built.
TEST(PageBuild, TheOpenWalksEveryPageRecordByItsLengthsAndCounts) {
  // A page record as PageRecord writes it, then changed by damage.
  using Damage = std::function<void(Dl&)>;
  auto page = [](const std::string& name, unsigned count, const Damage& objects, int tail) {
    Dl ctl;
    if (objects) objects(ctl);
    Dl record;
    PageRecord(record, Page{.name = name, .tail = tail}, count, ctl.b);
    return record;
  };
  struct Case {
    const char* what;
    std::function<Dl(const std::string& name)> record;
    const char* problem;
  } cases[] = {
      {"an object past its page",
       [&](const std::string& name) {
         return page(
             name, 1, [](Dl& d) { d.u32(20).u32(100000); }, 2);
       },
       "object record length 100000 runs past the end of its enclosing record"},
      {"an object count beyond the page",
       [&](const std::string& name) {
         return page(
             name, 900, [](Dl& d) { Button(d, 1, false); }, 2);
       },
       "object count 900 exceeds"},
      {"a graphic block past its page",
       [&](const std::string& name) {
         Dl r = page(name, 0, nullptr, 2);
         // The block's length stands behind the record's length, the name
         // and the 35 bytes of the page's fixed fields.
         r.patch(4 + 2 + name.size() + 35, 60000);
         return r;
       },
       "graphic block length 60000 runs past"},
      {"a window part cut short",
       [&](const std::string& name) {
         Dl r = page(name, 0, nullptr, 1);
         r.b.resize(r.b.size() - 2);
         r.patch(0, static_cast<std::uint32_t>(r.b.size()));
         return r;
       },
       "page window"},
  };
  for (const Case& c : cases) {
    for (const int damaged : {1, 2}) {
      SCOPED_TRACE(std::string(c.what) + (damaged == 1 ? ", second page" : ", last page"));
      const char* names[] = {"Main", "Second", "Last"};
      Dl body;
      for (int i = 0; i < 3; ++i) {
        const Dl record = i == damaged ? c.record(names[i])
                                       : page(
                                             names[i], 1, [](Dl& d) { Button(d, 4, false); }, 2);
        body.raw(record.b);
      }
      EmptyTail(body);
      const auto bytes = File(Project{.firstPage = "Main"}, 3, body);
      CErrorInfo::SetLastErrorCode(0);
      CPrjXData prj;
      ASSERT_EQ(prj.LoadPrjDataFromMemory(bytes.data(), bytes.size(), nullptr), 1) << prj.GetLoadError();
      EXPECT_EQ(prj.GetLoadError(), "");
      ASSERT_EQ(prj.PageIndex().Count(), 3);
      for (int i = 0; i < 3; ++i) {
        CPageXData* p = prj.PageIndex().At(i);
        EXPECT_STREQ(p->GetPageName(), names[i]);
        EXPECT_EQ(p->GetBuildState(), CPageXData::BuildState::kIndexed);
        EXPECT_EQ(p->Objects().Head(), nullptr);
        EXPECT_TRUE(p->HasIndexFacts());
        EXPECT_EQ(p->GetIndexFacts().known, i != damaged);
        const std::string why = p->GetIndexDamage() ? p->GetIndexDamage() : "";
        if (i != damaged) {
          EXPECT_EQ(why, "");
          EXPECT_EQ(p->GetIndexFacts().kinds, 1u << 20);
          continue;
        }
        EXPECT_EQ(why.rfind("damaged display list at offset ", 0), 0u) << why;
        EXPECT_NE(why.find(c.problem), std::string::npos) << why;
        EXPECT_FALSE(prj.BuildPage(p));
        EXPECT_EQ(prj.GetLoadError(), why);
      }
    }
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
// walked. The open reads them; a built page gives the same from its data.
TEST(PageBuild, APagesFactsAreReadFromItsRecordAtTheOpenWithoutBuildingIt) {
  struct Case {
    const char* what;
    Page page;
    std::function<void(Dl&)> objects;
    unsigned count;
    CPageXData::IndexFacts facts;
  } cases[] = {
      {"a button",
       Page{.name = "P", .join = 77},
       [](Dl& d) { Button(d, 5, false); },
       1,
       {.pageJoin = 77, .kinds = 1u << 20, .popupWnd = false, .known = true}},
      {"a sound and a list",
       Page{.name = "P"},
       [](Dl& d) {
         Sound(d, "click.wav", 3);
         Combo(d);
       },
       2,
       {.pageJoin = 0, .kinds = 1u << 26 | 1u << 29, .popupWnd = false, .known = true}},
      {"a window of its own",
       Page{.name = "P", .join = 9, .popup = 1},
       [](Dl&) {},
       0,
       {.pageJoin = 9, .kinds = 0, .popupWnd = true, .known = true}},
      {"no tail",
       Page{.name = "P", .join = 4, .tail = 0},
       [](Dl& d) { Video(d); },
       1,
       {.pageJoin = 4, .kinds = 1u << 23, .popupWnd = false, .known = true}},
      {"an object too short for its head",
       Page{.name = "P", .join = 6},
       [](Dl& d) { d.u32(99).u32(4); },
       1,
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
    // The open read them.
    ASSERT_TRUE(page->HasIndexFacts());
    prj.ReadIndexFacts(page);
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
