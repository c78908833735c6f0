// GUIDs of a Kelvo Graphics project: one in use by an object of the pages
// or by a data source, and a new one for a DSP control's data source.
#include <gtest/gtest.h>

#include <vector>

#include "document_test_support.h"
#include "richcontrol_records.h"
#include "qvdocument/richpages.h"

using namespace doctest;

namespace {

class ProjectGuidsTest : public DocumentTest {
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
    CProperty* root = document->GetProjectSWF().PropertyRoot;
    ASSERT_NE(root, nullptr);
    CProperty* properties = root->AddChildProperty("Properties", "Properties", 0, 0);
    CProperty* sources = properties->AddChildProperty("DataSources", "DataSources", 0, 0);
    CProperty* source = sources->AddChildProperty("DataSource", "DataSource uid=\"1\"", 0, 0);
    source->AddChildProperty("DSPGUID", "DSPGUID", 1, 0)->SetValue("DDDDDDDD-0000-1111-2222-333333333333");
    // A "DSPGUID" elsewhere in the tree is no data source's.
    root->AddChildProperty("DSPGUID", "DSPGUID", 1, 0)->SetValue("EEEEEEEE-0000-1111-2222-333333333333");
  }
  void TearDown() override {
    document.reset();
    DocumentTest::TearDown();
  }

  std::unique_ptr<CPrjDoc> document;
  CPrjItem* page = nullptr;
};

TEST_F(ProjectGuidsTest, AGuidIsInUseOnAPagesObjectOrADataSource) {
  richtest::AddControl(*page, 1, "Lights", CRect(0, 0, 40, 20), "Lights").Guid = "AAAAAAAA-0000-1111-2222-333333333333";
  richtest::AddControl(*document->GetDummyFlashPage(), 1, "Hidden", CRect(0, 0, 40, 20), "Hidden").Guid =
      "BBBBBBBB-0000-1111-2222-333333333333";
  const struct {
    const char* guid;
    BOOL inUse;
    BOOL dataSource;
  } cases[] = {
      {"AAAAAAAA-0000-1111-2222-333333333333", TRUE, FALSE},   // an object of a page
      {"DDDDDDDD-0000-1111-2222-333333333333", TRUE, TRUE},    // a data source
      {"BBBBBBBB-0000-1111-2222-333333333333", FALSE, FALSE},  // only on the hidden page
      {"EEEEEEEE-0000-1111-2222-333333333333", FALSE, FALSE},  // outside the data sources
      {"dddddddd-0000-1111-2222-333333333333", FALSE, FALSE},  // exact text only
  };
  for (const auto& c : cases) {
    EXPECT_EQ(document->IsGuidInUse(c.guid), c.inUse) << c.guid;
    EXPECT_EQ(document->IsDspGuidUsedByDataSource(c.guid), c.dataSource) << c.guid;
  }
}

TEST_F(ProjectGuidsTest, ANewDspGuidIsStoredUnlessItIsInUseAndAValueIsCleared) {
  CProperty property(1, "DSPGUID", "DSPGUID", 0);
  property.SetValue("old");
  EXPECT_EQ(document->AssignNewDspGuid(&property, "DDDDDDDD-0000-1111-2222-333333333333"), 1);
  EXPECT_EQ(property.GetValue(), CString("old"));
  EXPECT_EQ(document->AssignNewDspGuid(&property, "CCCCCCCC-0000-1111-2222-333333333333"), 0);
  EXPECT_EQ(property.GetValue(), CString("CCCCCCCC-0000-1111-2222-333333333333"));
  // One made here: 36 characters, no braces.
  EXPECT_EQ(document->AssignNewDspGuid(&property), 0);
  EXPECT_EQ(property.GetValue().GetLength(), 36);
  EXPECT_EQ(property.GetValue().Find('{'), -1);
  EXPECT_EQ(document->AssignNewDspGuid(nullptr), 1);
  EXPECT_EQ(document->ClearPropertyValue(&property), 0);
  EXPECT_EQ(property.GetValue(), CString());
}

}  // namespace
