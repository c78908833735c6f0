// Image lists (".ao" files) and the project's theme list and theme-font
// trimming.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "document_test_support.h"
#include "qvcore/paths.h"
#include "qvprojectrecords/projectrecords.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/objfactory.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvsettings/registry.h"
#include "qvtest/testsupport.h"

using namespace doctest;

namespace {

namespace fs = std::filesystem;

constexpr const char* kDatabaseKey = "SOFTWARE\\Norvane Electronics Inc.\\Device Database";

void WriteText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
  const std::vector<BYTE> bytes = qvtest::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void WritePng(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(qv::image::EncodePng(qv::image::Image(2, 2), bytes));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ImageListTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_TEST_DATA_DIR) + "/projectops").c_str()), PNL_OK);
    Use("PO-BIG");
    ::setenv("XDG_DATA_HOME", File("data").c_str(), 1);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, kDatabaseKey, &key), ERROR_SUCCESS);
    const std::string folder = File("images");
    ASSERT_EQ(RegSetValueEx(key, "Built In Images", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                            static_cast<DWORD>(folder.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // A built-in list: Max 3, keys 0, 1 and 3 (slot 2 empty).
    WriteText(File("images/Common/AO Files/Fan.ao"),
              "[Image Props]\r\nTotal=3\r\nMax=3\r\n[SubFolder]\r\nDir=Fans\r\n[Display Image]\r\nDisplay=fan1.png\r\n"
              "[Images List]\r\n0=fan0.png\r\n1=fan1.png\r\n3=fan3.png\r\n");
    WriteText(File("images/Common/AO Files/Empty.ao"), "[Image Props]\r\nTotal=0\r\nMax=1\r\n");
    for (const char* name : {"fan0.png", "fan1.png", "fan3.png"}) WritePng(File(std::string("images/Fans/") + name));
    document = NewProject("L.qvp", "PO-BIG");
  }
  void TearDown() override {
    HKEY key = nullptr;
    if (RegOpenKey(HKEY_LOCAL_MACHINE, kDatabaseKey, &key) == ERROR_SUCCESS) {
      RegDeleteValue(key, "Built In Images");
      RegCloseKey(key);
    }
    ::unsetenv("XDG_DATA_HOME");
    document.reset();
    DocumentTest::TearDown();
  }
  std::unique_ptr<CPrjDoc> document;
};

TEST_F(ImageListTest, AListIsFoundInTheBuiltInFolderWhateverTheFolderAndCaseOfItsExtension) {
  // The file as it is named in the folder.
  EXPECT_EQ(CPrjDoc::ResolveImageListPath("/nowhere/at/all/Fan.AO"), File("images/Common/AO Files/Fan.ao").c_str());
  EXPECT_EQ(CPrjDoc::ResolveImageListPath("/nowhere/picture.png"), "/nowhere/picture.png");
  EXPECT_EQ(CPrjDoc::ResolveImageListPath("/nowhere/Missing.ao"), "");
}

TEST_F(ImageListTest, LoadingAListMakesItsImagesProjectResources) {
  CAOListObject* list = document->LoadImageList("/elsewhere/Fan.ao");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_strName, "Fan.ao");
  EXPECT_EQ(list->m_nTotal, 3);
  ASSERT_EQ(list->m_imageNames.GetSize(), 4);
  EXPECT_EQ(list->m_imageNames[2], "");
  EXPECT_EQ(list->m_imageNames[3], "fan3.png");
  ASSERT_EQ(list->m_imageResources.size(), 4u);
  EXPECT_NE(list->m_imageResources[0], nullptr);
  EXPECT_EQ(list->m_imageResources[2], nullptr);
  EXPECT_EQ(list->m_pDisplayResource, list->m_imageResources[1]);
  EXPECT_TRUE(document->IsImageInImageLists("FAN0.png"));
  // The same file name again: the same list.
  EXPECT_EQ(document->LoadImageList("Fan.ao"), list);
  EXPECT_EQ(document->GetPrjData()->m_aoLists.GetCount(), 1);
  // A total of 0 is no list.
  EXPECT_EQ(document->LoadImageList("Empty.ao"), nullptr);
  EXPECT_EQ(document->LoadImageList("fan0.png"), nullptr);
  // The display image of a list of the project, of a list file and of an
  // ordinary image.
  EXPECT_EQ(document->GetImageListDisplayImage("Fan.ao"), "fan1.png");
  EXPECT_EQ(document->GetImageListDisplayImage("x.png"), "x.png");
  // Loaded again after its resources were forgotten.
  list->m_pDisplayResource = nullptr;
  CAOListObject* again = document->GetLoadedImageList("Fan.ao");
  ASSERT_EQ(again, list);
  EXPECT_NE(again->m_pDisplayResource, nullptr);
  EXPECT_EQ(document->GetLoadedImageList("Other.ao"), nullptr);
}

TEST_F(ImageListTest, AListsPicturesAreTakenOnlyFromInsideTheImagesFolder) {
  // A picture beside the images folder, named by a sub folder that climbs
  // out of it, and entries that name paths of their own.
  WritePng(File("outside/fan0.png"));
  WriteText(File("images/Common/AO Files/Climb.ao"),
            "[Image Props]\r\nTotal=2\r\nMax=1\r\n[SubFolder]\r\nDir=../outside\r\n[Display Image]\r\n"
            "Display=../../outside/fan0.png\r\n[Images List]\r\n0=fan0.png\r\n1=../../outside/fan0.png\r\n");
  // Its display picture is not looked for outside either.
  EXPECT_EQ(document->GetImageListDisplayImage(File("images/Common/AO Files/Climb.ao").c_str()), "");
  CAOListObject* list = document->LoadImageList("Climb.ao");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->m_imageNames.GetSize(), 2);
  // Entries keep their file names only; nothing is read from outside.
  EXPECT_EQ(list->m_imageNames[0], "fan0.png");
  EXPECT_EQ(list->m_imageNames[1], "fan0.png");
  EXPECT_EQ(list->m_imageResources[0], nullptr);
  EXPECT_EQ(list->m_imageResources[1], nullptr);
  EXPECT_EQ(list->m_pDisplayResource, nullptr);
  EXPECT_EQ(document->FindImageResource("fan0.png", FALSE), nullptr);
}

TEST_F(ImageListTest, UnusedListsGoAndUserListsAreWrittenOnce) {
  ASSERT_NE(document->LoadImageList("Fan.ao"), nullptr);
  EXPECT_FALSE(document->IsImageListUsed("Fan.ao"));
  // A user list (the panel names no built-in lists) is written once.
  document->SaveUserImageLists();
  const std::string user = File("data/Norvane/Quorvel/AO User Lists/Fan.ao");
  ASSERT_TRUE(fs::exists(user));
  char value[100] = {};
  GetPrivateProfileString("Images List", "3", "", value, sizeof value, user.c_str());
  EXPECT_STREQ(value, "fan3.png");
  GetPrivateProfileString("Image Props", "Max", "", value, sizeof value, user.c_str());
  EXPECT_STREQ(value, "3");
  WriteText(user, "[Image Props]\r\nTotal=9\r\n");
  document->SaveUserImageLists();
  GetPrivateProfileString("Image Props", "Total", "", value, sizeof value, user.c_str());
  EXPECT_STREQ(value, "9");  // left alone
  document->RemoveUnusedImageLists();
  EXPECT_EQ(document->GetPrjData()->m_aoLists.GetCount(), 0);
}

TEST_F(ImageListTest, TheProjectThemeList) {
  EXPECT_EQ(document->GetProjectThemeName(0), "");
  EXPECT_EQ(document->FindProjectThemeIndex("Blue.xml"), -1);
  document->SetProjectThemePath("Blue.xml", 0);
  document->SetProjectThemePath("themes/Red.xml", 5);  // appended
  document->SetProjectThemePath("Ignored.xml", -1);
  EXPECT_EQ(document->GetProjectThemeName(1), "themes/Red.xml");
  EXPECT_EQ(document->FindProjectThemeIndex("Red.xml"), 1);
  EXPECT_EQ(document->FindProjectThemeIndex(""), -1);
  document->SetProjectThemePath("Green.xml", 0);
  EXPECT_EQ(document->GetProjectThemeName(0), "Green.xml");
  EXPECT_EQ(document->GetProjectThemeName(2), "");
}

TEST_F(ImageListTest, TheInternationalThemeKeepsItsFirstFont) {
  const std::string theme = File("themes/Intl.xml");
  WriteText(theme,
            "<Theme name=\"Standard Theme International\"><Fonts><Library><FontName>Arial</FontName>"
            "<FontName>Tahoma</FontName></Library><Library><FontName>Verdana</FontName></Library></Fonts>"
            "<Colors/></Theme>trailing");
  const std::string original =
      "<Theme name=\"Standard Theme International\"><Fonts><Library><FontName>Arial"
      "</FontName><FontName>Tahoma</FontName></Library><Library><FontName>Verdana"
      "</FontName></Library></Fonts><Colors/></Theme>trailing";
  document->TrimThemeFonts(CString(theme.c_str()));
  EXPECT_EQ(ReadText(theme),
            "<Theme name=\"Standard Theme International\"><Fonts><Library><FontName>Arial"
            "</FontName></Library></Fonts><Colors/></Theme>");
  EXPECT_EQ(ReadText(File("themes/Intl_original.xml")), original);
  // Trimmed before: nothing again.
  WriteText(theme, original);
  document->TrimThemeFonts(CString(theme.c_str()));
  EXPECT_EQ(ReadText(theme), original);
  // Another theme is left as it is.
  const std::string other = File("themes/Other.xml");
  WriteText(other, "<Theme><Fonts><FontName>A</FontName><FontName>B</FontName></Fonts></Theme>");
  document->TrimThemeFonts(CString(other.c_str()));
  EXPECT_FALSE(fs::exists(File("themes/Other_original.xml")));
}

}  // namespace
