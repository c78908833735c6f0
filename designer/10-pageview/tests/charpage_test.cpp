// The character-page view's own click-assign and mouse rules (next to the
// page view's on the same remote project), and the handset picture the
// program ships for its device frame.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pageview_fixture.h"
#include "qvapp/configtoollink.h"
#include "qvdocument/clickassignrecord.h"
#include "qvdocument/projectops.h"
#include "qvpageview/charpageview.h"
#include "qvpageview/handsetframe.h"

namespace {

// The configuration tool's link: what it heard, and its current object.
class RecordingLink : public CConfigToolLink {
 public:
  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int) override {}
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
  const CObject* GetCurrentObject() const override { return current; }
  void NotifyPageSelected(CObject* page, int, int) override { heard.emplace_back("page", page); }
  // (As the link does, the object told becomes the tool's current one.)
  void NotifyObjectSelected(CObject* object, BOOL, int) override {
    heard.emplace_back("object", object);
    current = object;
  }
  std::vector<std::pair<std::string, CObject*>> heard;
  const CObject* current = nullptr;
};

class CharacterPageTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    remote = std::make_unique<CPrjDoc>();
    remote->UseProjectContext(&context);
    ASSERT_TRUE(remote->NewProjectOfType(CString(dir.file("remote.qvp").c_str()), "ZDLX-2"));
    ASSERT_EQ(pnlSetCurrentPanelType("ZDLX-2"), PNL_OK);
    ASSERT_EQ(pnlGetCompilerType(), 13);
    ASSERT_EQ(pnlGetPanelCode(), 11);
    lines = remote->CreatePageItem("Lines", FALSE);
    ASSERT_NE(lines, nullptr);
    characters = std::make_unique<CDrawCView>(remote.get(), lines);
    plain = std::make_unique<CPageView>(remote.get(), lines);
  }
  void TearDown() override {
    GetQuorvelApp().SetConfigToolLink(nullptr);
    context.windows = {};
    characters.reset();
    plain.reset();
    remote.reset();
    PageViewTest::TearDown();
  }
  CDrawObj* AddTo(CPrjItem* on, int l, int t, int r, int b) {
    CQWNObjectFactory factory;
    CDrawObj* object = factory.NewObject(20, TRUE, l, t, r, b);
    EXPECT_NE(object, nullptr);
    object->SetPageItem(on);
    EXPECT_EQ(on->AddObject(object), 1);
    return object;
  }
  static CPoint ClientOf(CPageView& view, CPoint page) {
    view.DocToClient(page);
    return page;
  }
  RecordingLink* InstallLink() {
    auto link = std::make_unique<RecordingLink>();
    RecordingLink* raw = link.get();
    GetQuorvelApp().SetConfigToolLink(std::move(link));
    return raw;
  }

  std::unique_ptr<CPrjDoc> remote;
  CPrjItem* lines = nullptr;
  std::unique_ptr<CDrawCView> characters;
  std::unique_ptr<CPageView> plain;
};

TEST_F(CharacterPageTest, ClickAssignCommandsFollowTheCharacterPageRules) {
  // (command, mode) and whether the character page offers it on this
  // panel of code 11 and compiler type 13.
  const struct {
    UINT id;
    int mode;
    BOOL enabled;
  } cases[] = {
      {32934, 6, TRUE},    // face colour
      {32940, 7, FALSE},   // frame colour: not on these pages
      {33105, 8, TRUE},    // text colour
      {33172, 9, FALSE},   // control background: panel codes 2, 5 and 8 only
      {32942, 10, FALSE},  // shape
      {32943, 11, FALSE},  // style
      {32944, 12, FALSE},  // frame thickness
      {33195, 13, FALSE},  // frame style
      {32945, 14, TRUE},   // page flip name
      {32946, 15, FALSE},  // font
      {32947, 16, TRUE},   // text
      {33196, 17, FALSE},  // text style
      {33167, 18, FALSE},  // graphic transparent colour: not on code 11
      {33246, 19, TRUE},   // join number
      {33256, 20, FALSE},  // graphic
      {33137, 1, TRUE},    // digital join
      {33140, 5, FALSE},   // scrolling text join: panel codes 3 and 4
      {33141, 4, FALSE},   // state join
  };
  for (const auto& c : cases) EXPECT_EQ(characters->UpdateCommand(c.id).enabled, c.enabled) << c.mode;
  // The page view offers the transparent colour on panel code 11.
  EXPECT_TRUE(plain->UpdateCommand(33167).enabled);
  // The current mode carries the mark.
  remote->SetClickAssignMode(8);
  EXPECT_TRUE(characters->UpdateCommand(33105).checked);
  EXPECT_FALSE(characters->UpdateCommand(32934).checked);
  // A template offers no mode and no join; Off stays.
  remote->SetDocTypeName("Template");
  for (const auto& c : cases) EXPECT_FALSE(characters->UpdateCommand(c.id).enabled) << c.mode;
  EXPECT_TRUE(characters->OnCommand(32959));
  EXPECT_EQ(remote->GetClickAssignMode(), 0);
}

TEST_F(CharacterPageTest, ARightPressAlwaysReturnsToTheSelectionTool) {
  CDrawObj* button = AddTo(lines, 8, 20, 60, 31);
  for (CPageView* each : {plain.get(), static_cast<CPageView*>(characters.get())}) {
    each->SetCurrentToolKind(kToolDirectSelect);
    each->OnRButtonDown(0, ClientOf(*each, CPoint(20, 25)));
    // The page view keeps direct selection; the character page does not.
    EXPECT_EQ(each->GetCurrentToolKind(), each == plain.get() ? kToolDirectSelect : kToolSelect);
    EXPECT_TRUE(each->IsSelected(button));
  }
}

// Two projects of different panels open at once: a line drawn in each
// one's view follows the rules of its own project's panel, whichever panel
// the library holds current (the other project's). On the character
// display a line spans the page's width and a click keeps it; on the wall
// panel it lies where it was drawn and a click makes none.
TEST_F(CharacterPageTest, EachViewDrawsALineByTheRulesOfItsOwnProjectsPanel) {
  ASSERT_EQ(lines->GetPageSize().cx, 96);
  struct Case {
    const char* what;
    CPageView* view;
    CPrjItem* page;
    const char* current;  // the other project's panel
    CPoint from, to;
    std::vector<std::string> drawn;  // left,top,right,bottom
  };
  const std::vector<Case> cases = {
      {"character display, dragged", plain.get(), lines, kPanel, {30, 40}, {60, 40}, {"0,40,95,40"}},
      {"character display, clicked", plain.get(), lines, kPanel, {30, 80}, {30, 80}, {"0,80,95,80"}},
      {"wall panel, dragged", view.get(), page, "ZDLX-2", {100, 120}, {300, 120}, {"300,120,100,120"}},
      {"wall panel, clicked", view.get(), page, "ZDLX-2", {100, 200}, {100, 200}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = c.view->GetPageObjects().size();
    ASSERT_EQ(pnlSetCurrentPanelType(c.current), PNL_OK);
    c.view->SetCurrentToolKind(kToolLine);
    c.view->OnLButtonDown(0, ClientOf(*c.view, c.from));
    c.view->OnMouseMove(kMkLButton, ClientOf(*c.view, c.to));
    c.view->OnLButtonUp(0, ClientOf(*c.view, c.to));
    std::vector<std::string> drawn;
    const std::vector<CDrawObj*> objects = c.view->GetPageObjects();
    for (size_t i = before; i < objects.size(); ++i) {
      const CRect r = objects[i]->GetPosition();
      drawn.push_back(std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                      std::to_string(r.bottom));
    }
    EXPECT_EQ(drawn, c.drawn);
  }
}

TEST_F(CharacterPageTest, TheConfigurationToolHearsOfCharacterPagePresses) {
  CDrawObj* button = AddTo(lines, 8, 20, 60, 31);
  // Without the tool nothing is told.
  characters->OnLButtonDown(0, ClientOf(*characters, CPoint(80, 100)));
  characters->OnLButtonUp(0, ClientOf(*characters, CPoint(80, 100)));
  RecordingLink* link = InstallLink();
  // A press on the empty page tells the tool the page is picked; one on an
  // object the object (the selection tool's notice).
  characters->OnLButtonDown(0, ClientOf(*characters, CPoint(80, 100)));
  characters->OnLButtonUp(0, ClientOf(*characters, CPoint(80, 100)));
  characters->OnLButtonDown(0, ClientOf(*characters, CPoint(20, 25)));
  characters->OnLButtonUp(0, ClientOf(*characters, CPoint(20, 25)));
  // A right press on an object tells it, unless the tool already shows it.
  characters->OnRButtonDown(0, ClientOf(*characters, CPoint(20, 25)));
  link->current = button;
  characters->OnRButtonDown(0, ClientOf(*characters, CPoint(20, 25)));
  EXPECT_EQ(link->heard, (std::vector<std::pair<std::string, CObject*>>{{"page", lines}, {"object", button}}));
  // The page view tells no press on its empty page, and an object pressed
  // only when the tool does not show it already.
  link->heard.clear();
  link->current = nullptr;
  plain->OnLButtonDown(0, ClientOf(*plain, CPoint(80, 100)));
  plain->OnLButtonUp(0, ClientOf(*plain, CPoint(80, 100)));
  plain->OnRButtonDown(0, ClientOf(*plain, CPoint(20, 25)));
  plain->OnRButtonDown(0, ClientOf(*plain, CPoint(20, 25)));
  EXPECT_EQ(link->heard, (std::vector<std::pair<std::string, CObject*>>{{"object", button}}));
}

TEST_F(CharacterPageTest, AfterAClickAssignTheGridRereadsTheObjectInsteadOfShowingIt) {
  std::vector<std::pair<std::string, CDrawObj*>> told;
  qv::document::WindowServices services;
  services.showObjectProperties = [&told](CDrawObj* object) { told.emplace_back("show", object); };
  context.windows = services;
  // The grid hears the object whose values an editor changed as the
  // document's kObjectValuesChanged.
  struct ValuesListener : qv::document::CDocumentListener {
    std::vector<std::pair<std::string, CDrawObj*>>* told = nullptr;
    void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
      if (event.kind == qv::document::CDocumentEvent::kObjectValuesChanged)
        told->emplace_back("refresh", dynamic_cast<CDrawObj*>(event.object));
    }
  } values;
  values.told = &told;
  values.ListenTo(characters->GetDocument());
  AddTo(lines, 8, 20, 60, 31);
  remote->GetClickAssignTool().m_crColor = RGB(0, 128, 0);
  remote->SetClickAssignMode(6);
  characters->OnLButtonDown(0, ClientOf(*characters, CPoint(20, 25)));
  characters->OnLButtonUp(0, ClientOf(*characters, CPoint(20, 25)));
  CDrawObj* assigned = characters->GetPageObjects().front();
  EXPECT_EQ(assigned->GetInactivePropState(-1)->GetFaceColor(), RGB(0, 128, 0));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], std::make_pair(std::string("refresh"), assigned));
  // The page view shows the clicked object in the grid.
  told.clear();
  plain->OnLButtonDown(0, ClientOf(*plain, CPoint(20, 25)));
  plain->OnLButtonUp(0, ClientOf(*plain, CPoint(20, 25)));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], std::make_pair(std::string("show"), plain->GetPageObjects().front()));
  // A click beside every object tells the grid nothing.
  told.clear();
  characters->OnLButtonDown(0, ClientOf(*characters, CPoint(80, 100)));
  EXPECT_TRUE(told.empty());
}

// ---- The shipped handset picture ----------------------------------------------------------------------

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(HandsetFrame, TheShippedPictureIsTheDrawingAt187By236) {
  const std::string shipped = std::string(QV_SOURCE_ROOT) + "/data/" + qv::views::kHandsetFrameFile;
  const std::vector<std::uint8_t> bytes = ReadFile(shipped);
  std::vector<std::uint8_t> drawn;
  ASSERT_TRUE(qv::image::EncodeBmp(qv::views::DrawHandsetFrame(), drawn));
  EXPECT_EQ(bytes, drawn) << "run make_handset_frame data";
  // A 24-bit picture of the frame's size: "BM", width 187, height 236
  // (bottom-up), 24 bits per pixel.
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  auto le32 = [&bytes](size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
  };
  EXPECT_EQ(le32(18), 187u);
  EXPECT_EQ(le32(22), 236u);
  EXPECT_EQ(bytes[28] | bytes[29] << 8, 24);
  qv::image::Image picture(1, 1);
  ASSERT_TRUE(qv::image::Load(shipped, qv::image::Format::Bmp, picture));
  EXPECT_EQ(picture.Width(), 187);
  EXPECT_EQ(picture.Height(), 236);
  // White outside the body, the body's grey beside the display, the dark
  // bezel right around the page at (48, 56).
  auto rgb = [&picture](int x, int y) {
    const qv::image::Rgba p = picture.Pixel(x, y);
    return RGB(p.r, p.g, p.b);
  };
  EXPECT_EQ(rgb(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(rgb(20, 100), RGB(96, 100, 108));
  EXPECT_EQ(rgb(45, 100), RGB(24, 24, 28));
  EXPECT_EQ(rgb(100, 53), RGB(24, 24, 28));
}

TEST_F(CharacterPageTest, TheViewFramesThePageWithTheShippedPicture) {
  // No picture in the working folder: the data folder's is taken.
  ASSERT_FALSE(std::ifstream(qv::views::kHandsetFrameFile).good());
  CDrawCView::SetDataFolder(CString((std::string(QV_SOURCE_ROOT) + "/data").c_str()));
  CDrawCView framed(remote.get(), lines);
  framed.OnInitialUpdate();
  CDrawCView::SetDataFolder(CString());
  ASSERT_TRUE(framed.IsDeviceFrameShown());
  EXPECT_EQ(framed.GetPageInset(), CPoint(49, 56));
  // The client shows the picture around the page: its white corner, the
  // body beside the page and the bezel just above it.
  EXPECT_EQ(framed.GetClientPixel(CPoint(0, 0)), RGB(255, 255, 255));
  EXPECT_EQ(framed.GetClientPixel(CPoint(20, 100)), RGB(96, 100, 108));
  EXPECT_EQ(framed.GetClientPixel(CPoint(100, 53)), RGB(24, 24, 28));
  // Without the data folder there is no frame.
  CDrawCView bare(remote.get(), lines);
  bare.OnInitialUpdate();
  EXPECT_FALSE(bare.IsDeviceFrameShown());
}

// Objects pasted onto a character page keep the group ids they were
// copied with and join no group there; the ordinary page's view makes
// their groups on the page.
TEST_F(CharacterPageTest, ObjectsPastedOntoACharacterPageKeepTheirGroupIdsAndJoinNoGroup) {
  CDrawObj* object = AddTo(lines, 10, 10, 60, 28);
  object->m_groupIds.Add(1);
  object->m_groupIds.Add(2);
  characters->SelectDrawObj(object, FALSE);
  ASSERT_TRUE(characters->CopySelection());
  ASSERT_TRUE(characters->Paste());
  ASSERT_EQ(characters->GetSelectedObjects().size(), 1u);
  const CDrawObj* copy = characters->GetSelectedObjects()[0];
  ASSERT_EQ(copy->m_groupIds.GetSize(), 2);
  EXPECT_EQ(copy->m_groupIds[0], 1);
  EXPECT_EQ(copy->m_groupIds[1], 2);
  EXPECT_EQ(lines->GetGroupCount(), 0);

  ASSERT_TRUE(plain->Paste());
  EXPECT_EQ(lines->GetGroupCount(), 2);
}

}  // namespace
