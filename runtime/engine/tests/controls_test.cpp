// Objects with controls: combo boxes, edit boxes and media players, with
// and without a host's native controls.
#include <gtest/gtest.h>

#include <map>

#include "engine_fixture.h"
#include "qvgditesting/testing.h"
#include "velkorengine/controlx.h"
#include "velkorengine/popups.h"

using namespace enginetest;

namespace {

State Look(COLORREF face) {
  State s;
  s.look = State::Flat(face, 1);
  return s;
}

// A host that mirrors the controls with fakes.
class ControlHost : public RecordingHost {
 public:
  struct Fake : IXNativeControl {
    void Sync(const CXChildWindow& model) override {
      ++syncs;
      shown = model.IsWindowVisible();
      if (auto* list = dynamic_cast<const CXListBox*>(&model)) rows = list->Rows();
      if (auto* edit = dynamic_cast<const CXEditBox*>(&model)) {
        text = edit->GetText();
        readOnly = edit->IsReadOnly();
        focus = edit->HasFocus();
      }
    }
    int syncs = 0;
    bool shown = false, readOnly = false, focus = false;
    std::vector<std::string> rows;
    std::string text;
  };
  IXNativeControl* CreateNativeControl(CXChildWindow& model) override {
    auto fake = std::make_unique<Fake>();
    Fake* raw = fake.get();
    fakes[model.GetHandle()] = std::move(fake);
    return raw;
  }
  void DestroyNativeControl(IXNativeControl* control) override {
    for (auto it = fakes.begin(); it != fakes.end(); ++it)
      if (it->second.get() == control) {
        fakes.erase(it);
        return;
      }
  }
  std::map<HWND, std::unique_ptr<Fake>> fakes;
};

class Controls : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(qv::gdi::testing::PinFonts()); }
};

std::vector<std::uint8_t> ComboProject(std::uint32_t join, unsigned sort) {
  PageSpec main{Page{.name = "Main", .bg = RGB(255, 255, 255), .width = 320, .height = 240}, {}};
  main.objects.push_back([=](Dl& d) {
    State s = Look(RGB(230, 230, 230));
    s.text = Text{.type = 1, .indirect = 40, .colour = 0, .justification = 3, .height = -13};
    ComboRecord(d, Generic{.left = 10, .top = 10, .right = 110, .bottom = 110, .join = join, .shape = 0, .style = 0},
                sort, 41, 42, "pear\r\napple\r\n\r\nfig", s);
  });
  return ProjectBytes(Project{.firstPage = "Main"}, {main});
}

TEST_F(Controls, AComboWithoutJoinTogglesItsListFromItsHeader) {
  Harness h(ComboProject(0, 0));
  ASSERT_TRUE(h.created) << h.engine->GetStatusMsg(0);
  auto* combo = dynamic_cast<CComboX*>(h.Object(0, 0));
  ASSERT_NE(combo, nullptr);
  // Row height 10 - trunc(-13 * 1.1) = 24: the header is 10..36 with its frame.
  EXPECT_EQ(combo->GetData()->GetPosition().bottom, 10 + 2 + 24);
  EXPECT_EQ(combo->GetList()->Rows(), (std::vector<std::string>{"apple", "fig", "pear"}));
  EXPECT_EQ(combo->IsListOpen(), 0);
  h.Press(20, 20);
  h.Release(20, 20);
  EXPECT_EQ(combo->IsListOpen(), 1);
  EXPECT_TRUE(combo->GetList()->IsWindowVisible());
  h.Settle();
  // The list is drawn into the panel: its border and first row.
  EXPECT_EQ(h.Pixel(11, 70), RGB(0, 0, 0));
  h.Press(20, 80);  // inside the list, below the header: nothing
  h.Release(20, 80);
  EXPECT_EQ(combo->IsListOpen(), 1);
  h.Press(20, 20);
  h.Release(20, 20);
  EXPECT_EQ(combo->IsListOpen(), 0);
  EXPECT_TRUE(h.engine->TakeSends().empty());
}

TEST_F(Controls, AComboAddsAndRemovesRowsAndSendsTheSelection) {
  Harness h(ComboProject(0, 1));
  ASSERT_TRUE(h.created);
  auto* combo = dynamic_cast<CComboX*>(h.Object(0, 0));
  EXPECT_EQ(combo->GetList()->Rows(), (std::vector<std::string>{"pear", "apple", "fig"}));  // in arrival order
  h.Serial(41, "kiwi");
  h.Serial(41, "APPLE");  // already there (rows are found ignoring case)
  h.Serial(42, "plum");   // not there
  h.Serial(42, "pear");
  EXPECT_EQ(combo->GetList()->Rows(), (std::vector<std::string>{"apple", "fig", "kiwi"}));
  h.engine->OnListBoxSelect(combo->GetListHWND(), 2);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"S 40='kiwi'"}));
  EXPECT_EQ(combo->GetList()->GetCurSel(), -1);  // a combo without join closes again
}

TEST_F(Controls, AComboWithAJoinSendsItAndFollowsItsFeedback) {
  Harness h(ComboProject(7, 0));
  ASSERT_TRUE(h.created);
  auto* combo = dynamic_cast<CComboX*>(h.Object(0, 0));
  h.Press(20, 20);
  h.Release(20, 20);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 7=1 r", "D 7=0 r"}));
  EXPECT_EQ(combo->IsListOpen(), 0);
  h.On(7);
  EXPECT_EQ(combo->IsListOpen(), 1);
  h.Off(7);
  EXPECT_EQ(combo->IsListOpen(), 0);
}

std::vector<std::uint8_t> EditProject() {
  PageSpec main{Page{.name = "Main", .bg = RGB(255, 255, 255), .width = 320, .height = 240}, {}};
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(255, 255, 255));
    s.text = Text{.type = 1, .text = "start", .indirect = 60, .colour = 0, .justification = 3, .height = -13};
    EditRecord(d, 28, Generic{.left = 10, .top = 10, .right = 210, .bottom = 40, .join = 5, .shape = 0, .style = 0}, 61,
               62, 63, EditFlags{}, s);
  });
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(255, 255, 255));
    s.text = Text{.type = 1, .indirect = 70, .colour = 0, .height = -13};
    EditRecord(d, 31, Generic{.left = 10, .top = 100, .right = 210, .bottom = 130, .join = 8, .shape = 0, .style = 0},
               71, 0, 0, EditFlags{}, s);
  });
  PageSpec other{Page{.name = "Other", .width = 320, .height = 240}, {}};
  other.objects.push_back([](Dl& d) {
    State s = Look(RGB(255, 255, 255));
    s.text = Text{.type = 1, .colour = 0, .height = -13};
    EditRecord(d, 31, Generic{.left = 0, .top = 0, .right = 100, .bottom = 30, .join = 9, .shape = 0, .style = 0}, 0, 0,
               0, EditFlags{}, s);
  });
  return ProjectBytes(Project{.firstPage = "Main"}, {main, other});
}

TEST_F(Controls, EditBoxesSendTheirTextOnceAndFollowTheirFeedbackJoins) {
  Harness h(EditProject());
  ASSERT_TRUE(h.created) << h.engine->GetStatusMsg(0);
  auto* edit = dynamic_cast<CEditBoxX*>(h.Object(0, 0));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetEdit()->GetText(), "start");
  EXPECT_EQ(edit->GetEdit()->GetRect().left, 10 + 2);  // frame 1 + 1
  h.engine->OnEditBoxTextChange(edit->GetEditHWND(), "typed");
  h.On(61);
  h.Off(61);
  h.On(61);
  h.On(61);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"S 60='typed'", "S 60='typed'"}));
  h.Off(63);  // read-write feedback off: read-only
  EXPECT_TRUE(edit->GetEdit()->IsReadOnly());
  h.On(63);
  EXPECT_FALSE(edit->GetEdit()->IsReadOnly());
  h.On(62);  // focus request
  EXPECT_TRUE(edit->GetEdit()->HasFocus());
  h.engine->OnEditBoxFocusChange(edit->GetEditHWND(), 0);
  h.engine->OnEditBoxFocusChange(edit->GetEditHWND(), 1);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 5=0", "D 5=1"}));
  h.Serial(60, "from the controller");
  EXPECT_EQ(edit->GetEdit()->GetText(), "from the controller");
}

TEST_F(Controls, MediaPlayersAreReadOnlyAndShownOnEveryPage) {
  Harness h(EditProject());
  ASSERT_TRUE(h.created);
  auto* player = dynamic_cast<CMediaPlayerX*>(h.Object(0, 1));
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->GetEdit()->IsReadOnly());
  auto* other = dynamic_cast<CMediaPlayerX*>(h.Object(1, 0));
  EXPECT_TRUE(other->GetEdit()->IsWindowVisible());
  EXPECT_EQ(other->IsWindowShown(), 1);
  h.On(8);  // its join is the read-write feedback
  EXPECT_FALSE(player->GetEdit()->IsReadOnly());
}

TEST_F(Controls, TheHostsNativeControlsMirrorTheModels) {
  ControlHost host;
  Harness h(ComboProject(0, 0));
  // The harness made its engine on its own host: make one on this host.
  TestEngine engine(h.window.Handle(), nullptr);
  engine.SetHost(&host);
  ASSERT_EQ(engine.Create(320, 240, h.folder.Path().c_str(), nullptr), 1);
  auto* combo = dynamic_cast<CComboX*>(engine.GetPage(0)->GetHeadObj());
  ControlHost::Fake* fake = host.fakes.at(combo->GetListHWND()).get();
  EXPECT_EQ(fake->rows, (std::vector<std::string>{"apple", "fig", "pear"}));
  EXPECT_FALSE(fake->shown);
  engine.OnLButtonDown(0, velkorengine::MakePoint(20, 20));
  EXPECT_TRUE(fake->shown);
  EXPECT_EQ(engine.GetObjForHwnd(combo->GetListHWND()), combo);
  RECT r{};
  EXPECT_EQ(engine.PanelRectOfHwnd(combo->GetListHWND(), r), 1);
  EXPECT_EQ(r.top, 10 + 2 + 24 - 1);
  EXPECT_EQ(engine.GetStateForHwnd(reinterpret_cast<HWND>(0x1234)), nullptr);
  unsigned long colours[2] = {0, 0};
  HBRUSH brush = nullptr;
  EXPECT_EQ(engine.GetTextColorAndFaceColorForHwnd(combo->GetListHWND(), colours, brush), 1);
  EXPECT_EQ(colours[1], RGB(230, 230, 230));
  EXPECT_NE(brush, nullptr);
}

}  // namespace
