// Page objects on the clipboard: the block's form, round trips between
// pages and projects, the paste rules and damaged or foreign blocks.
#include <gtest/gtest.h>

#include <filesystem>

#include "model_test_support.h"
#include "qvmodel/objectclipboard.h"
#include "qvui/clipboard.h"
#include "test_objects.h"
#include "test_page.h"

using modeltest::CTestPage;
using modeltest::CTestProject;

namespace {

class ClipboardTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    m_folder = std::filesystem::temp_directory_path() / ("qvobjclip-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_folder);
    qv::ui::SetClipboardFolder(m_folder.string());
    source.project = &sourceProject;
    target.project = &targetProject;
    target.name = "Target";
  }
  void TearDown() override {
    qv::ui::SetClipboardFolder("");
    std::filesystem::remove_all(m_folder);
    ModelTest::TearDown();
  }
  CTestKind* Add(CTestPage& page, int type, const CRect& r) { return page.Add(new CTestKind(type, r)); }
  // Copies the objects of the page (in list order) to the clipboard.
  void Copy(CTestPage& page) {
    CObjectSelection selection;
    for (POSITION pos = page.objects.GetHeadPosition(); pos;) selection.AddTail(page.objects.GetNext(pos));
    qv::model::ObjectCopyContext context;
    context.panelType = sourceProject.panelType;
    context.panelCode = 3;
    ASSERT_TRUE(qv::model::CopyObjectsToClipboard(selection, context));
    selection.RemoveAll();
  }
  std::vector<int> Types(const std::vector<std::unique_ptr<CDrawObj>>& objects) {
    std::vector<int> types;
    for (const auto& o : objects) types.push_back(o->GetClassID());
    return types;
  }

  std::filesystem::path m_folder;
  CTestProject sourceProject;
  CTestProject targetProject;
  CTestPage source;
  CTestPage target;
};

TEST_F(ClipboardTest, BlockCarriesHeaderPanelAndObjects) {
  CTestKind* a = Add(source, 5, CRect(1, 2, 30, 40));
  a->SetMainJoin(17);
  CObjectSelection selection;
  selection.AddTail(a);
  qv::model::ObjectCopyContext context;
  context.panelType = "TEST-RICH";
  context.panelCode = 3;
  context.pageValue = 2;
  const std::vector<BYTE> block = qv::model::WriteObjectClipboard(selection, context, 6200);
  selection.RemoveAll();
  ASSERT_GE(block.size(), 12u);
  EXPECT_EQ(std::string(block.begin(), block.begin() + 4), "QWOB");
  EXPECT_EQ(block[4], 1);
  EXPECT_EQ(block[5] | block[6] | block[7], 0);
  const UINT length = block[8] | block[9] << 8 | block[10] << 16 | block[11] << 24;
  EXPECT_EQ(length, block.size() - 12);
  // The archive begins with the panel type's length-prefixed name.
  EXPECT_EQ(block[12], 9);
  EXPECT_EQ(std::string(block.begin() + 13, block.begin() + 22), "TEST-RICH");

  CObjectSelection back;
  qv::model::ObjectCopyContext read;
  ASSERT_TRUE(qv::model::ReadObjectClipboard(block.data(), block.size(), &targetProject, back, read));
  ASSERT_EQ(back.GetCount(), 1);
  auto* object = static_cast<CDrawObj*>(back.GetHead());
  EXPECT_EQ(object->GetClassID(), 5);
  EXPECT_EQ(object->GetMainJoin(), 17);
  EXPECT_EQ(object->GetPosition(), CRect(1, 2, 30, 40));
  EXPECT_EQ(read.panelType, CString("TEST-RICH"));
  EXPECT_EQ(read.panelCode, 3);
  EXPECT_EQ(read.pageValue, 2);
  delete object;
}

TEST_F(ClipboardTest, DamagedOrForeignBlocksAreRefused) {
  CTestKind* a = Add(source, 5, CRect(1, 2, 30, 40));
  CObjectSelection selection;
  selection.AddTail(a);
  const std::vector<BYTE> good = qv::model::WriteObjectClipboard(selection, {}, 6200);
  selection.RemoveAll();
  auto refused = [&](std::vector<BYTE> block) {
    CObjectSelection back;
    qv::model::ObjectCopyContext read;
    const BOOL ok = qv::model::ReadObjectClipboard(block.data(), block.size(), &targetProject, back, read);
    const bool empty = back.IsEmpty();
    while (!back.IsEmpty()) delete static_cast<CDrawObj*>(back.RemoveHead());
    return !ok && empty;
  };
  std::vector<BYTE> magic = good;
  magic[0] = 'X';
  std::vector<BYTE> version = good;
  version[4] = 2;
  std::vector<BYTE> longer = good;
  longer.push_back(0);  // the length no longer matches
  std::vector<BYTE> cut = good;
  cut.resize(good.size() - 5);
  for (int i = 0; i < 4; ++i) cut[8 + i] = static_cast<BYTE>((cut.size() - 12) >> (8 * i));
  std::vector<BYTE> count = good;
  // The object count after the context: claims far more objects than there are bytes.
  const size_t countAt = 12 + 1 + 0 + 4 + 4 + 4;
  count[countAt] = 0xFF;
  count[countAt + 1] = 0x7F;
  EXPECT_TRUE(refused(magic));
  EXPECT_TRUE(refused(version));
  EXPECT_TRUE(refused(longer));
  EXPECT_TRUE(refused(cut));
  EXPECT_TRUE(refused(count));
  EXPECT_TRUE(refused({}));
  EXPECT_TRUE(refused({'Q', 'W', 'O', 'B'}));
  EXPECT_FALSE(refused(good));

  // A paste from such a clipboard says so and hands back nothing.
  ASSERT_TRUE(qv::ui::SetClipboardData(qv::model::kObjectClipboardFormat, magic));
  std::vector<std::unique_ptr<CDrawObj>> pasted;
  EXPECT_FALSE(qv::model::PasteObjectsFromClipboard(&target, 1, pasted));
  EXPECT_TRUE(pasted.empty());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], qv::model::kDamagedClipboardMessage);
  EXPECT_EQ(target.objects.GetCount(), 0);
}

TEST_F(ClipboardTest, PasteOnAnotherPageOfAnotherProject) {
  CTestKind* a = Add(source, 5, CRect(10, 10, 60, 40));
  a->SetMainJoin(3);
  Add(source, 20, CRect(0, 0, 500, 30));  // wider than the target page
  Copy(source);
  target.size = CSize(320, 240);
  std::vector<std::unique_ptr<CDrawObj>> pasted;
  ASSERT_TRUE(qv::model::PasteObjectsFromClipboard(&target, 1, pasted));
  ASSERT_EQ(pasted.size(), 2u);
  EXPECT_EQ(Types(pasted), (std::vector<int>{5, 20}));
  EXPECT_EQ(pasted[0]->GetMainJoin(), 3);
  EXPECT_EQ(pasted[0]->GetPageItem(), &target);
  EXPECT_EQ(pasted[0]->GetDocument(), &targetProject);
  EXPECT_EQ(pasted[1]->GetPosition(), CRect(0, 0, 320, 30));  // fitted to the page
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(source.objects.GetCount(), 2);  // the source keeps its objects
}

TEST_F(ClipboardTest, PasteRulesRefuseAndCountWhatThePasteKeeps) {
  Use("TEST-CODE8");
  targetProject.panelType = "TEST-CODE8";
  // Two batteries in one paste onto a page without one: one passes, the
  // other meets the limit of one per page.
  Add(source, 32, CRect(0, 0, 20, 20));
  Add(source, 32, CRect(30, 0, 50, 20));
  Add(source, 30, CRect(0, 30, 20, 50));  // embedded application
  Copy(source);
  std::vector<std::unique_ptr<CDrawObj>> pasted;
  ASSERT_TRUE(qv::model::PasteObjectsFromClipboard(&target, 1, pasted));
  EXPECT_EQ(Types(pasted), (std::vector<int>{32}));
  ASSERT_EQ(targetProject.unsupportedObjects.GetSize(), 2);
  EXPECT_EQ(targetProject.unsupportedObjects.GetAt(0), CString("Embedded Applications are not allowed copied/pasted"));
  EXPECT_EQ(targetProject.unsupportedObjects.GetAt(1), CString("Only one Battery allows in the page"));
  // A page that already has one refuses the next battery.
  target.Add(pasted[0].release());
  pasted.clear();
  ASSERT_TRUE(qv::model::PasteObjectsFromClipboard(&target, 1, pasted));
  EXPECT_TRUE(pasted.empty());
  // Outside panel code 8 a battery is refused with its type name.
  Use("TEST-RICH");
  pasted.clear();
  ASSERT_TRUE(qv::model::PasteObjectsFromClipboard(&source, 1, pasted));
  EXPECT_EQ(Types(pasted), (std::vector<int>{}));
}

TEST_F(ClipboardTest, PageKindsFilterSilently) {
  Add(source, 10, CRect(0, 0, 20, 20));  // subpage reference
  Add(source, 23, CRect(0, 0, 20, 20));  // video window
  Add(source, 23, CRect(0, 0, 20, 20));
  Add(source, 23, CRect(0, 0, 20, 20));
  Add(source, 5, CRect(0, 0, 20, 20));
  Copy(source);
  target.windowLayout = 1;
  std::vector<std::unique_ptr<CDrawObj>> pasted;
  ASSERT_TRUE(qv::model::PasteObjectsFromClipboard(&target, 1, pasted));
  // Window layouts keep video windows only, two at most.
  EXPECT_EQ(Types(pasted), (std::vector<int>{23, 23}));
  EXPECT_EQ(targetProject.unsupportedObjects.GetSize(), 0);
  target.windowLayout = 0;
  target.subpage = 1;
  pasted.clear();
  ASSERT_TRUE(qv::model::PasteObjectsFromClipboard(&target, 1, pasted));
  EXPECT_EQ(Types(pasted).front(), 23);
  for (const auto& o : pasted) EXPECT_NE(o->GetClassID(), 10);
}

}  // namespace
