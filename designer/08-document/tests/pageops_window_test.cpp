// The window that shows a page: the page size, the frame size and the
// canvas of rich pages, and the page's view updates.
#include <gtest/gtest.h>

#include "document_test_support.h"
#include "qvdocument/docevents.h"
#include "qvdocument/pagewindow.h"
#include "qvmodel/drawview.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/objectlist.h"
#include "../../02-model/tests/stub_view.h"

using namespace doctest;

namespace {

// Records what the page asks of its window.
class RecordingWindow : public CPageWindow {
 public:
  void SetViewSize(CSize size, BOOL immediate) override {
    viewSizes.push_back(size);
    immediates.push_back(immediate);
  }
  BOOL HasFrame() const override { return frame; }
  void SetFramePageSize(CSize size, BOOL resize) override { frameSizes.emplace_back(size, resize); }
  void ClearFrameFitted() override { ++clears; }
  void FitFrameToPage() override { ++fits; }

  BOOL frame = TRUE;
  std::vector<CSize> viewSizes;
  std::vector<BOOL> immediates;
  std::vector<std::pair<CSize, BOOL>> frameSizes;
  int clears = 0;
  int fits = 0;
};

class UpdateView : public CStubView {
 public:
  void OnUpdate(ViewUpdate update, CObject* object) override { updates.emplace_back(update, object); }
  std::vector<std::pair<ViewUpdate, CObject*>> updates;
};

class PageWindowTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    document = NewProject("W.qvp");
    page = document->CreatePageItem("Main", FALSE);
    CQWNObjectFactory factory;
    object = factory.NewObject(20, TRUE, 10, 10, 60, 40);
    page->GetObjectList()->AddTail(object);
  }
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* page = nullptr;
  CDrawObj* object = nullptr;
  RecordingWindow window;
};

TEST_F(PageWindowTest, APageWithoutAWindowChangesOnlyItsData) {
  page->SetPageSize(640, 480);
  EXPECT_EQ(page->GetPageSize(), CSize(640, 480));
  EXPECT_EQ(page->GetLastFrameSize(), CSize(640, 480));
  EXPECT_NE(object->m_pageSize, CSize(640, 480));  // told when the page is shown next
}

TEST_F(PageWindowTest, TheFrameAndTheObjectsFollowANewPageSize) {
  page->SetPageWindow(&window);
  page->SetPageSize(640, 480);
  ASSERT_EQ(window.frameSizes.size(), 1u);
  EXPECT_EQ(window.frameSizes[0], std::make_pair(CSize(640, 480), TRUE));
  EXPECT_EQ(window.clears, 1);
  EXPECT_EQ(window.fits, 1);
  ASSERT_EQ(window.viewSizes.size(), 1u);
  EXPECT_EQ(window.viewSizes[0], CSize(640, 480));
  EXPECT_EQ(object->m_pageSize, CSize(640, 480));
  EXPECT_FALSE(page->IsEnlargedDisplay());
  // Resizing keeps the frame's fitted mark and the remembered size.
  page->ResizePage(CSize(800, 600));
  EXPECT_EQ(window.clears, 1);
  EXPECT_EQ(window.fits, 2);
  EXPECT_EQ(page->GetLastFrameSize(), CSize(640, 480));
  EXPECT_EQ(object->m_pageSize, CSize(800, 600));
}

TEST_F(PageWindowTest, LayoutAndCanvasSizes) {
  page->SetPageWindow(&window);
  page->ShowLayoutSize(1920, 1080, TRUE, TRUE);
  EXPECT_EQ(page->GetFrameSize(), CSize(1920, 1080));
  EXPECT_EQ(page->GetLastFrameSize(), CSize(1920, 1080));
  EXPECT_TRUE(page->IsEnlargedDisplay());
  EXPECT_EQ(window.viewSizes.back(), CSize(1920, 1080));
  EXPECT_TRUE(window.immediates.back());
  page->ShowPageSize();
  EXPECT_FALSE(page->IsEnlargedDisplay());
  // The canvas: the frame fits the page, then gets 3200 x 3200; the view
  // shows the frame size by a posted request.
  window.frameSizes.clear();
  page->ShowCanvasFrame(1000, 700);
  ASSERT_EQ(window.frameSizes.size(), 2u);
  EXPECT_EQ(window.frameSizes[0], std::make_pair(page->GetPageSize(), TRUE));
  EXPECT_EQ(window.frameSizes[1], std::make_pair(CSize(3200, 3200), FALSE));
  EXPECT_EQ(window.viewSizes.back(), CSize(1000, 700));
  EXPECT_FALSE(window.immediates.back());
  // The designer resized the frame.
  window.frameSizes.clear();
  page->OnFrameSizeMoved(900, 650);
  EXPECT_EQ(page->GetLastFrameSize(), CSize(900, 650));
  ASSERT_EQ(window.frameSizes.size(), 2u);
  EXPECT_EQ(window.frameSizes[1].first, CSize(3200, 3200));
  // Without a frame only the view follows.
  window.frame = FALSE;
  window.frameSizes.clear();
  page->ShowLayoutSize(300, 200, FALSE, TRUE);
  EXPECT_TRUE(window.frameSizes.empty());
  EXPECT_EQ(window.viewSizes.back(), CSize(300, 200));
}

// A page's views learn of its change from the project's news, as every
// other window does: the page tells the project's listeners (the hint and
// the object as given), with or without a design view; it calls no view
// itself.
TEST_F(PageWindowTest, ViewUpdates) {
  struct Recorder : qv::document::CDocumentListener {
    std::vector<qv::document::CDocumentEvent> heard;
    void OnDocumentChanged(const qv::document::CDocumentEvent& event) override { heard.push_back(event); }
  } recorder;
  recorder.ListenTo(document.get());
  auto told = [&](CPrjItem* of, ViewUpdate update, CObject* what) {
    return !recorder.heard.empty() && recorder.heard.back().kind == qv::document::CDocumentEvent::kObjectChanged &&
           recorder.heard.back().page == of && recorder.heard.back().update == update &&
           recorder.heard.back().object == what;
  };
  EXPECT_EQ(page->UpdateViews(ViewUpdate::kGroup, nullptr), 0);  // no design view
  EXPECT_TRUE(told(page, ViewUpdate::kGroup, nullptr));
  UpdateView view;
  page->SetView(&view);
  EXPECT_EQ(page->UpdateViews(ViewUpdate::kFonts, object), 1);
  EXPECT_TRUE(told(page, ViewUpdate::kFonts, object));
  EXPECT_TRUE(view.updates.empty());
  CPrjItem* sub = document->CreatePageItem("Sub", TRUE);
  EXPECT_EQ(sub->UpdateViews(ViewUpdate::kObject, object), 0);
  EXPECT_TRUE(told(sub, ViewUpdate::kObject, object));
  page->SetView(nullptr);
  recorder.StopListeningAll();
}

}  // namespace
