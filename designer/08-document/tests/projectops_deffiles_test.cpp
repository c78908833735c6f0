// The definition-file path check of Kelvo Graphics projects: the paths
// above the file-system limit, or close to it, listed in the message log
// with one warning box; and the project GUID.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document_test_support.h"
#include "richcontrol_records.h"
#include "qvdocument/docutil.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/richpages.h"
#include "qvmodel/pathname.h"

using namespace doctest;

namespace {

constexpr const char* kOverHeader =
    "~The following control generating a CED file will exceed the windows path limitations. Compile will fail.";
constexpr const char* kCloseHeader =
    "~The following control generating CED file are close to exceeding the windows path limitations.";
constexpr const char* kOverBox =
    "WARNING! The controls listed in the output window that are generating CED/ZKGD files would exceed the windows "
    "path limitations.\nPlease move the Lobby.qvp and CED/ZKGD to a shorter path name or compile will fail.";
constexpr const char* kCloseBox =
    "WARNING! The controls listed in the output window that are generating CED/ZKGD files are close to exceeding "
    "the windows path limitations.";

class DefinitionFilesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon [System]/Carbon.xml"}};
    };
    document = NewProject("Lobby.qvp", "DOC-KELVO");
    ASSERT_TRUE(document->IsKelvoGraphicsProject());
    page = document->CreatePageItem("Main", FALSE);
    ASSERT_NE(page, nullptr);
  }
  void TearDown() override {
    document.reset();
    DocumentTest::TearDown();
  }
  // The control-definition file's path of an object of the page.
  CString DefinitionPath(const CString& object) const {
    const CPathName project(document->GetPathName());
    return project.GetDirectory() + "/Lobby.zkge/Lobby_Main_" + object + ".ced";
  }
  // An object name that makes its definition path `length` long.
  CString NameForPathLength(int length) const {
    const int base = DefinitionPath(CString()).GetLength();
    EXPECT_LT(base, 200) << "the test folder is too deep";
    return CString(std::string(static_cast<size_t>(std::max(1, length - base)), 'n').c_str());
  }
  // The log lines the check added.
  std::vector<std::string> Checked() {
    const size_t before = document->GetLog().size();
    messages.clear();
    document->CheckDefinitionFilePaths();
    std::vector<std::string> lines;
    for (size_t i = before; i < document->GetLog().size(); ++i) lines.push_back(document->GetLog()[i].GetString());
    return lines;
  }

  std::unique_ptr<CPrjDoc> document;
  CPrjItem* page = nullptr;
};

TEST_F(DefinitionFilesTest, APathAboveTheLimitOrCloseToItIsListedWithOneWarning) {
  struct Case {
    int length;
    const char* header;  // null: nothing listed
    const char* box;
  };
  const Case cases[] = {
      {260, nullptr, nullptr},                                  // at the limit: neither
      {261, kOverHeader, kOverBox},                             // above it
      {259, kCloseHeader, kCloseBox},                           // close, below it
      {211, kCloseHeader, kCloseBox}, {210, nullptr, nullptr},  // not close yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    page->GetFlashContainer().Children().clear();
    const CString name = NameForPathLength(c.length);
    richtest::AddControl(*page, 1, name, CRect(0, 0, 40, 20), "Lights");
    ASSERT_EQ(DefinitionPath(name).GetLength(), c.length);
    const std::vector<std::string> lines = Checked();
    if (!c.header) {
      EXPECT_TRUE(lines.empty()) << lines.front();
      EXPECT_TRUE(messages.empty());
      continue;
    }
    const std::vector<std::string> expected = {c.header, "~CONTROL : " + std::string(name.GetString()), "~PAGE : Main",
                                               "~PATH : " + std::string(DefinitionPath(name).GetString()), "~."};
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], c.box);
  }
}

TEST_F(DefinitionFilesTest, SeveralObjectsOverTheLimitShareOneHeaderAndTheObjectNameComesFromItsTree) {
  // The object's name in its tree comes before its record's name; the
  // characters a file name cannot hold become underscores.
  const CString longName = NameForPathLength(270);
  mySWF& first = richtest::AddControl(*page, 1, "Record", CRect(0, 0, 40, 20), "A");
  first.PropertyRoot->AddChildProperty("ObjectName", "ObjectName", 1, 0)->SetValue(longName + "a/b");
  richtest::AddControl(*page, 2, longName + "c", CRect(50, 0, 90, 20), "B");
  richtest::AddControl(*page, 3, "Short", CRect(100, 0, 140, 20), "C");
  const std::vector<std::string> lines = Checked();
  const std::string a = std::string(longName.GetString()) + "a/b";
  const std::string c = std::string(longName.GetString()) + "c";
  const std::vector<std::string> expected = {kOverHeader,
                                             "~CONTROL : " + a,
                                             "~PAGE : Main",
                                             "~PATH : " + std::string(DefinitionPath(longName + "a_b").GetString()),
                                             "~.",
                                             "~CONTROL : " + c,
                                             "~PAGE : Main",
                                             "~PATH : " + std::string(DefinitionPath(longName + "c").GetString()),
                                             "~."};
  EXPECT_EQ(lines, expected);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], kOverBox);
  // While the configuration tool drives the program only the log tells.
  GetQuorvelApp().SetWizardMode(TRUE);
  const std::vector<std::string> again = Checked();
  GetQuorvelApp().SetWizardMode(FALSE);
  EXPECT_EQ(again, expected);
  EXPECT_TRUE(messages.empty());
}

TEST_F(DefinitionFilesTest, TheHiddenPageAndProjectsWithoutKelvoGraphicsPagesAreNotChecked) {
  const CString name = NameForPathLength(300);
  richtest::AddControl(*document->GetDummyFlashPage(), 1, name, CRect(0, 0, 40, 20), "Hidden");
  EXPECT_TRUE(Checked().empty());
  EXPECT_TRUE(messages.empty());

  auto classic = NewProject("Classic.qvp");
  ASSERT_FALSE(classic->IsKelvoGraphicsProject());
  CPrjItem* plain = classic->CreatePageItem("Main", FALSE);
  ASSERT_NE(plain, nullptr);
  richtest::AddControl(*plain, 1, name, CRect(0, 0, 40, 20), "Plain");
  const size_t before = classic->GetLog().size();
  classic->CheckDefinitionFilePaths();
  EXPECT_EQ(classic->GetLog().size(), before);
  EXPECT_TRUE(messages.empty());
}

TEST_F(DefinitionFilesTest, ANewProjectGuidIsARegistryGuidWithoutBraces) {
  document->GetPrjData()->m_strGuid = "OLD";
  document->NewProjectGuid();
  const CString first = document->GetPrjData()->m_strGuid;
  ASSERT_EQ(first.GetLength(), 36);
  for (int i = 0; i < first.GetLength(); ++i) {
    const char ch = first[i];
    if (i == 8 || i == 13 || i == 18 || i == 23)
      EXPECT_EQ(ch, '-') << i;
    else
      EXPECT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F')) << i;
  }
  document->NewProjectGuid();
  EXPECT_NE(document->GetPrjData()->m_strGuid, first);
  EXPECT_EQ(qv::document::CleanDefinitionFileName("a*b?c\\d|e/f:g\"h<i>j"), "a_b_c_d_e_f_g_h_i_j");
}

}  // namespace
