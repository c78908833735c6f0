// Services of the drawing object for its dialogs and the compile: the page
// list of a page flip, the navigation entry lists, the model rules asked
// of named panel types, and an object's look drawn into pixels.
#include <gtest/gtest.h>

#include <vector>

#include "model_test_support.h"
#include "qvgdi/cdc.h"
#include "qvgdi/gdi.h"
#include "qvimageres/imageres.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "test_page.h"

using modeltest::CTestPage;
using modeltest::CTestProject;
using modeltest::CTestView;
using modeltest::CTypedObject;

namespace {

class ServicesTest : public modeltest::ModelTest {};

// A page flip may lead to the listed pages other than the object's own, the
// subpages, the window layouts and the sound-manager page.
TEST_F(ServicesTest, ThePageListOfAPageFlipLeavesOutWhatCannotBeAPageFlipTarget) {
  CTestProject project;
  CTestPage main, settings, sub, layout, sound, last;
  main.name = "Main";
  settings.name = "Settings";
  sub.name = "Sub";
  sub.subpage = 1;
  layout.name = "Layout";
  layout.windowLayout = 1;
  sound.name = "_QUORVEL_Sound_Manager_QUORVEL_";
  last.name = "Last";
  for (CTestPage* page : {&main, &settings, &sub, &layout, &sound, &last}) {
    page->project = &project;
    project.pages.push_back(page);
  }
  CTypedObject* button = main.Add(new CTypedObject(20, CRect(0, 0, 10, 10)));
  CStringArray names;
  EXPECT_EQ(button->FillPageComboBox("Last", names), 1);
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_EQ(names[0], "Settings");
  EXPECT_EQ(names[1], "Last");
  names.RemoveAll();
  EXPECT_EQ(button->FillPageComboBox("Main", names), -1);  // its own page is not listed
  EXPECT_EQ(button->FillPageComboBox("Sub", names), -1);
  // An object on no page of a project lists nothing.
  CTypedObject loose(20, CRect(0, 0, 10, 10));
  names.RemoveAll();
  EXPECT_EQ(loose.FillPageComboBox("Main", names), -1);
  EXPECT_EQ(names.GetSize(), 0);
}

TEST_F(ServicesTest, NavigationEntryListsAreCopiedAndGrown) {
  const struct {
    std::vector<int> source;
    int count;
    std::vector<int> copy;
  } copies[] = {
      {{1, 2, 3}, 2, {1, 2}},
      {{1, 2, 3}, 3, {1, 2, 3}},
      {{7}, 3, {7, 0, 0}},  // a short source is not read past its end
      {{}, 3, {}},          // no source: no list
      {{4, 5}, 0, {}},
  };
  for (const auto& c : copies) EXPECT_EQ(CDrawObj::DuplicateIntArray({9, 9}, c.count, c.source), c.copy) << c.count;
  const struct {
    std::vector<int> list;
    int count;
    int value;
    std::vector<int> grown;
  } appends[] = {
      {{}, 1, 5, {5}}, {{1, 2}, 3, 5, {1, 2, 5}}, {{1, 2, 3}, 2, 5, {1, 5}}, {{1}, 3, 5, {1, 0, 5}}, {{1}, 0, 5, {}},
  };
  for (const auto& a : appends) EXPECT_EQ(CDrawObj::AppendToIntArray(a.list, a.count, a.value), a.grown) << a.count;
}

// The model rules of named panel types are asked of the name given, never
// of the current panel type in place of an empty name.
TEST_F(ServicesTest, ModelRulesAreAskedOfTheNamedPanelOnly) {
  Use("HMDX-10");
  EXPECT_TRUE(PanelModelHas(pnlIsReducedModel, "HMDX-10"));
  EXPECT_FALSE(PanelModelHas(pnlIsReducedModel, "TEST-RICH"));
  EXPECT_FALSE(PanelModelHas(pnlIsReducedModel, ""));  // the current type is HMDX-10
  EXPECT_TRUE(pnlIsReducedModel(""));
  EXPECT_TRUE(PanelModelHas(pnlHasFullOfficeNames, "TEST-OFFICE"));
  EXPECT_FALSE(PanelModelHas(pnlHasFullOfficeNames, "NO-SUCH-PANEL"));
}

// A filled rectangle in the inactive look (red) and in the active look
// (blue).
class CLookObject : public CTypedObject {
 public:
  explicit CLookObject(const CRect& rect) : CTypedObject(5, rect) {}
  void Draw(CDC* dc, int, int, int, int) override {
    const COLORREF colour = m_bShowsActive ? RGB(0, 0, 255) : RGB(255, 0, 0);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT r = m_position;
    FillRect(dc->GetSafeHdc(), &r, brush);
    DeleteObject(brush);
    ++draws;
  }
  int draws = 0;
};

TEST_F(ServicesTest, ALookIsDrawnIntoAnImageAndIntoABufferOfThePage) {
  CTestPage page;
  CTestView view;
  CLookObject* object = page.Add(new CLookObject(CRect(4, 2, 8, 5)));
  CLookObject* under = page.Add(new CLookObject(CRect(0, 0, 20, 20)));
  page.objects.RemoveTail();
  page.objects.AddHead(under);  // drawn first, below the object
  CImageResource resource;
  int size = -1;
  // Without a view there is nothing to draw with.
  EXPECT_EQ(object->RenderStateToImage(TRUE, &resource), nullptr);
  EXPECT_TRUE(object->RenderStateToBuffer(TRUE, &size).empty());
  EXPECT_EQ(size, 0);
  page.view = &view;

  ASSERT_EQ(object->RenderStateToImage(TRUE, &resource), &resource);
  const qv::image::Image& image = resource.GetImage();
  ASSERT_EQ(image.Width(), 4);
  ASSERT_EQ(image.Height(), 3);
  EXPECT_EQ(image.Pixel(0, 0), (qv::image::Rgba{0, 0, 255, 255}));
  EXPECT_EQ(image.Pixel(3, 2), (qv::image::Rgba{0, 0, 255, 255}));
  EXPECT_EQ(object->m_bShowsActive, 0);  // the look is given back
  // A raised object takes 8 more pixels each way.
  object->SetStyle(1);
  ASSERT_EQ(object->RenderStateToImage(FALSE, &resource), &resource);
  EXPECT_EQ(resource.GetImage().Width(), 12);
  EXPECT_EQ(resource.GetImage().Height(), 11);
  EXPECT_EQ(resource.GetImage().Pixel(0, 0), (qv::image::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(resource.GetImage().Pixel(11, 10), (qv::image::Rgba{255, 255, 255, 255}));  // nothing drawn there
  object->SetStyle(0);

  // The buffer: the page drawn whole (the object in its active look over
  // the one below), cut to the object, bottom-up rows of 4 * 3 bytes padded
  // to 12.
  under->m_bShowsActive = 0;
  const std::vector<BYTE> buffer = object->RenderStateToBuffer(TRUE, &size);
  ASSERT_EQ(size, 12 * 3);
  ASSERT_EQ(buffer.size(), 36u);
  for (int row = 0; row < 3; ++row)
    for (int x = 0; x < 4; ++x) {
      const BYTE* p = &buffer[static_cast<std::size_t>(row) * 12 + x * 3];
      EXPECT_EQ(p[0], 255);  // blue
      EXPECT_EQ(p[1], 0);
      EXPECT_EQ(p[2], 0);
    }
  EXPECT_EQ(under->draws, 1);
}

}  // namespace
