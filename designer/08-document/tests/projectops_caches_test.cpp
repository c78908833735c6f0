// The compiled image cache and the font cache: what clearing them deletes
// and what it leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "document_test_support.h"
#include "qvcore/codec.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"

using namespace doctest;
namespace fs = std::filesystem;

namespace {

// Gives each test a project whose image cache folder already holds four files, so a test can check
// both what a clear removes and what it leaves.
class CachesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // The library is reset before the test database is opened, and the project is created only
    // after its panel data is loaded.
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_TEST_DATA_DIR) + "/projectops").c_str()), PNL_OK);
    Use("PO-CACHE");
    document = NewProject("P.qvp", "PO-CACHE");
    cache = File("P.Image");
    fs::create_directories(cache);
    // Two names start with Lamp, one is unrelated and one is hidden.
    for (const char* name : {"Lamp_1.bmp", "LampOn_1.png", "Other.png", ".Lamp"})
      qvtest::WriteFileBytes(cache + "/" + name, {'x'});
  }
  std::unique_ptr<CPrjDoc> document;
  std::string cache;
};

TEST_F(CachesTest, ReplacingAnImageDropsItsConversionsOnly) {
  EXPECT_EQ(fs::path(document->GetImageCacheFolder().GetString()), fs::path(cache));
  // The extension of the given name does not count, and the rest is matched as a beginning: "Lamp"
  // takes Lamp_1.bmp and also LampOn_1.png. The hidden .Lamp starts with a dot and stays.
  document->ClearImageCache("Lamp.png", FALSE);
  EXPECT_FALSE(fs::exists(cache + "/Lamp_1.bmp"));
  EXPECT_FALSE(fs::exists(cache + "/LampOn_1.png"));
  EXPECT_TRUE(fs::exists(cache + "/Other.png"));
  EXPECT_TRUE(fs::exists(cache + "/.Lamp"));
  document->ClearImageCache("", FALSE);  // no name, no flag: nothing
  EXPECT_TRUE(fs::exists(cache + "/Other.png"));
}

TEST_F(CachesTest, ClearingTheWholeCacheRemovesItsFolderWhenNothingIsLeft) {
  // The hidden file would keep the folder from being empty, so it is deleted first.
  fs::remove(cache + "/.Lamp");
  document->ClearImageCache("", TRUE);
  EXPECT_FALSE(fs::exists(cache));
}

TEST_F(CachesTest, CompilersWithoutAnImageCacheClearNothing) {
  // The cache folder stays on disk after the switch, so even the request to clear everything must
  // leave it alone.
  document->SetPanelType("PO-BIG");  // compiler type 1
  EXPECT_FALSE(document->HasImageCache());
  document->ClearImageCache("", TRUE);
  EXPECT_TRUE(fs::exists(cache + "/Other.png"));
}

TEST_F(CachesTest, TheFontCacheGoesWithEverythingBelowIt) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because changing the environment may invalidate the pointer from getenv.
  const std::string previous = old ? old : "";
  ::setenv("XDG_DATA_HOME", File("data").c_str(), 1);
  const CString folder = document->GetFontCacheFolder();
  EXPECT_EQ(std::string(folder.GetString()), File("data") + "/Norvane/Quorvel/Fonts/Panel5000/");
  fs::create_directories(File("data/Norvane/Quorvel/Fonts/Panel5000/a/b"));
  qvtest::WriteFileBytes(File("data/Norvane/Quorvel/Fonts/Panel5000/a/b/f.fnt"), {'f'});
  qvtest::WriteFileBytes(File("outside.fnt"), {'o'});
  // A link that leads out of the cache: clearing must remove the link without touching the file
  // behind it.
  fs::create_symlink(File("outside.fnt"), File("data/Norvane/Quorvel/Fonts/Panel5000/link.fnt"));
  document->ClearFontCache();
  EXPECT_FALSE(fs::exists(File("data/Norvane/Quorvel/Fonts/Panel5000")));
  EXPECT_TRUE(fs::exists(File("outside.fnt")));
  EXPECT_TRUE(fs::exists(File("data/Norvane/Quorvel/Fonts")));
  // A language of its own gets its own folder.
  const int codePage = qv::GetAnsiCodePage();
  ASSERT_TRUE(qv::SetAnsiCodePage(932));
  EXPECT_EQ(std::string(document->GetFontCacheFolder().GetString()),
            File("data") + "/Norvane/Quorvel/Fonts/Panel5000/Japanese/");
  qv::SetAnsiCodePage(codePage);
  // A variable that was not set before is removed again, not left as an empty one.
  if (old)
    ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
