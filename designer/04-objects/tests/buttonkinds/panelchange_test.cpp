// The panel-type change of the push button, gauge and slider kinds: states
// that follow the new panel, highlighted states that come and go with key
// navigation, and the other class of a kind (or a placeholder) taking an
// object's place on its page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvarchive/collections.h"
#include "qvtest/writtenbuild.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objectclipboard.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/unknown.h"
#include "../../src/navigationfill.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvpanelcaps/pnl.h"
#include "qvapp/app.h"
#include "qvtest/testsupport.h"
#include "qvui/msgbox.h"

namespace {

// A page that owns its objects and supports the type ids it is given.
class TestPage : public CObjectPage {
 public:
  explicit TestPage(std::vector<int> supported) : m_supported(std::move(supported)) {}
  ~TestPage() {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) delete static_cast<CDrawObj*>(m_objects.GetNext(pos));
  }
  CObjectProject* GetProject() const override { return project; }
  CSize GetPageSize() const override { return CSize(320, 240); }
  CString GetPageName() const override { return CString("Main"); }
  CObList* GetDrawObjList() override { return &m_objects; }
  BOOL IsObjectTypeSupported(int typeId) const override {
    for (int id : m_supported)
      if (id == typeId) return TRUE;
    return FALSE;
  }
  int ReplaceObject(CDrawObj* oldObject, CDrawObj* newObject) override {
    POSITION pos = m_objects.Find(oldObject);
    if (!pos) return 0;
    m_objects.SetAt(pos, newObject);
    newObject->SetPageItem(this);
    return 1;
  }
  template <class T>
  T* Add(std::unique_ptr<T> object) {
    T* raw = object.release();
    raw->SetPageItem(this);
    m_objects.AddTail(raw);
    return raw;
  }
  CDrawObj* At(int index) { return static_cast<CDrawObj*>(m_objects.GetAt(m_objects.FindIndex(index))); }
  std::vector<int> m_supported;
  CObjectProject* project = nullptr;  // none unless the test gives one

 private:
  CObList m_objects;
};

// A project the test owns: what its objects tell the designer goes to the
// message box the test collects.
class ToldProject : public CObjectProject {
 public:
  int GetFileVersion() const override { return 6200; }
  CString GetPanelType() const override { return "Flat"; }
  const CString& GetProjectFilePath() const override { return m_path; }
  void UnregisterKelvoObjectId(int) override {}
  void TellDesigner(const CString& text, UINT style) override {
    qv::ui::MessageBoxRequest request;
    request.text = text;
    request.style = style;
    qv::ui::ShowMessageBox(request);
  }

 private:
  CString m_path = "/tmp/project.qvp";
};

std::vector<int> Keys(CDrawObjPropStateList* list) {
  std::vector<int> keys;
  if (!list) return keys;
  for (POSITION pos = list->GetHeadPosition(); pos;)
    keys.push_back(static_cast<CDrawObjPropState*>(list->GetNext(pos))->GetMode());
  return keys;
}

class PanelChange : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pnlOpenNewDatabase(QV_TEST_DATA_DIR "/panelchange"), PNL_OK);
    Use("Flat");
    m_previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      m_messages.push_back(r.text.GetString());
      return IDOK;
    });
  }
  void TearDown() override { qv::ui::SetMessageBoxPresenter(m_previous); }
  static void Use(const char* panel) { ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK) << panel; }
  // Moves the object from one panel type to another, as the project's
  // conversion does: the new panel is current while the objects adapt.
  static int Move(CDrawObj& object, const char* from, const char* to) {
    Use(to);
    return object.CheckPanelSupport(320, 240, pnlGetPanelCodeForPanel(to), to, 320, 240, pnlGetPanelCodeForPanel(from),
                                    from, 1);
  }
  std::vector<std::string> m_messages;
  qv::ui::MessageBoxPresenter m_previous;
};

// The navigation kind is the current panel's: the same inside a scope (as
// while a page is read) as asked afresh, and a button made there has the
// highlighted lists exactly when the panel navigates by keys; outside the
// scope the panel now current answers.
TEST_F(PanelChange, ButtonsTakeTheNavigationKindOfThePanelInsideAndOutsideAScope) {
  using qv::model::PanelAnswerScope;
  using qvpanelcaps::PanelRef;
  const auto highlighted = [](const PanelRef& panel) {
    const CPanelPushButton button(CRect(0, 0, 40, 20), TRUE, panel);
    return button.GetHighlightedInactiveStateList() != nullptr && button.GetHighlightedActiveStateList() != nullptr;
  };
  // The button's own panel counts, whichever is current.
  Use("KeysTwo");
  const std::pair<const char*, int> cases[] = {{"Flat", 0}, {"Keys", 1}, {"KeysTwo", 2}, {"KeysOdd", 0}};
  for (const auto& [name, kind] : cases) {
    const PanelRef panel(name);
    EXPECT_EQ(qv::objects::PanelNavigationKind(panel), kind) << name << " outside a scope";
    EXPECT_EQ(highlighted(panel), kind != 0) << name << " outside a scope";
    const PanelAnswerScope scope;
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(qv::objects::PanelNavigationKind(panel), kind) << name << " round " << round;
      EXPECT_EQ(highlighted(panel), kind != 0) << name << " round " << round;
    }
  }
  // A scope remembers each panel's answer apart.
  const PanelRef keys("Keys");
  const PanelRef flat("Flat");
  const PanelAnswerScope scope;
  EXPECT_EQ(qv::objects::PanelNavigationKind(keys), 1);
  EXPECT_EQ(qv::objects::PanelNavigationKind(flat), 0);
  {
    const PanelAnswerScope::Outside outside;
    EXPECT_EQ(qv::objects::PanelNavigationKind(flat), 0);
    EXPECT_FALSE(highlighted(flat));
  }
  EXPECT_EQ(qv::objects::PanelNavigationKind(keys), 1) << "the scope's answer of the first panel";
}

TEST_F(PanelChange, AButtonGainsAndLosesHighlightedStatesWithKeyNavigation) {
  TestPage page({1, 20});
  auto* named = page.Add(std::make_unique<CPanelPushButton>(CRect(0, 0, 40, 20), TRUE));
  named->AssignNavigationName("Item 1");
  auto* button = page.Add(std::make_unique<CPanelPushButton>(CRect(50, 0, 150, 40), TRUE));
  button->AddPropState(2);
  button->AddSecondPropState(1);
  ASSERT_EQ(button->GetHighlightedInactiveStateList(), nullptr);

  EXPECT_EQ(Move(*button, "Flat", "Keys"), 0);
  EXPECT_EQ(Keys(button->GetHighlightedInactiveStateList()), (std::vector<int>{0, 2}));
  EXPECT_EQ(Keys(button->GetHighlightedActiveStateList()), (std::vector<int>{0, 1}));
  EXPECT_EQ(button->m_pCurrentHighlightedInactiveState, button->GetHighlightedInactiveStateList()->FindState(0));
  EXPECT_EQ(button->m_pCurrentHighlightedActiveState, button->GetHighlightedActiveStateList()->FindState(0));
  EXPECT_EQ(button->GetNavigationName(), "Item 2");

  button->m_bHighlighted = 1;
  EXPECT_EQ(Move(*button, "Keys", "Flat"), 0);
  EXPECT_EQ(button->GetHighlightedInactiveStateList(), nullptr);
  EXPECT_EQ(button->GetHighlightedActiveStateList(), nullptr);
  EXPECT_EQ(button->m_pCurrentHighlightedInactiveState, nullptr);
  EXPECT_EQ(button->m_pCurrentHighlightedActiveState, nullptr);
  EXPECT_EQ(button->m_bHighlighted, 0);

  // With the default effect the lists come, but the name stays.
  auto* styled = page.Add(std::make_unique<CPanelPushButton>(CRect(0, 50, 40, 70), TRUE));
  styled->SetDefaultEffect(TRUE);
  EXPECT_EQ(Move(*styled, "Flat", "Keys"), 0);
  EXPECT_EQ(Keys(styled->GetHighlightedInactiveStateList()), (std::vector<int>{0}));
  EXPECT_EQ(styled->GetNavigationName(), "");
  EXPECT_TRUE(m_messages.empty());
}

// A project moved to a panel with a larger page scales the fonts of the
// plain and active looks; a button that keeps its states in step keeps
// its highlighted looks in step too (the font they show when the keys
// reach the button), one that does not keeps its own highlighted looks.
TEST_F(PanelChange, AButtonKeepingItsStatesInStepScalesItsHighlightedFontsWithThePage) {
  TestPage page({1, 20});
  for (int sync : {1, 0}) {
    Use("Keys");
    auto* button = page.Add(std::make_unique<CPanelPushButton>(CRect(0, 0, 100, 40), TRUE));
    button->m_bSyncStates = sync;
    for (CDrawObjPropState* state : {button->GetInactivePropState(0), button->GetActivePropState(0)}) {
      state->TextDisplay().m_strText = "Lights";
      state->TextDisplay().m_font.lfHeight = -18;
      state->TextDisplay().m_font.lfWeight = 700;
    }
    CDrawObjPropState* highlighted[] = {button->GetInactiveThemePropState(0), button->GetActiveThemePropState(0)};
    ASSERT_NE(highlighted[0], nullptr);
    ASSERT_NE(highlighted[1], nullptr);
    const LOGFONTA own = highlighted[0]->TextDisplay().m_font;
    ASSERT_NE(own.lfHeight, -18);
    Use("KeysTwo");
    ASSERT_EQ(button->CheckPanelSupport(640, 480, pnlGetPanelCodeForPanel("KeysTwo"), "KeysTwo", 320, 240,
                                        pnlGetPanelCodeForPanel("Keys"), "Keys", 2),
              0);
    const LOGFONTA scaled = button->GetInactivePropState(0)->TextDisplay().m_font;
    EXPECT_LT(scaled.lfHeight, -18) << "the plain look's font grew with the page";
    EXPECT_EQ(button->GetActivePropState(0)->TextDisplay().m_font.lfHeight, scaled.lfHeight);
    for (CDrawObjPropState* state : highlighted) {
      const CTextDisplay& text = state->TextDisplay();
      if (sync) {
        EXPECT_EQ(text.m_strText, "Lights");
        EXPECT_EQ(text.m_font.lfHeight, scaled.lfHeight);
        EXPECT_EQ(text.m_font.lfWeight, 700);
      } else {
        EXPECT_NE(text.m_strText, "Lights");
        EXPECT_EQ(text.m_font.lfHeight, own.lfHeight);
        EXPECT_EQ(text.m_font.lfWeight, own.lfWeight);
      }
    }
  }
}

TEST_F(PanelChange, ButtonStatesFollowTheNewPanel) {
  TestPage page({1, 20});
  struct Case {
    const char* to;
    const char* flip;
    const char* flipAfter;
  } cases[] = {{"Remote", "Return", "None"}, {"Remote", "(Return)", "(Return)"}, {"Flat", "Return", "Return"}};
  for (const Case& c : cases) {
    auto* button = page.Add(std::make_unique<CPanelPushButton>(CRect(0, 0, 100, 40), TRUE));
    button->m_strPageFlip = c.flip;
    button->m_bJumpToLink = 1;
    Move(*button, "Flat", c.to);
    EXPECT_EQ(button->m_strPageFlip, c.flipAfter) << c.to << " " << c.flip;
    EXPECT_EQ(button->m_bJumpToLink, 0) << "kept only on panel codes 2 and 4";
  }

  // Panel code 8: without PNG support no face colour flag; with it, a
  // state with a PNG image is given background colour flag 2.
  for (const char* to : {"Touch", "TouchNoPng"}) {
    Use("Flat");
    auto* button = page.Add(std::make_unique<CPanelPushButton>(CRect(0, 0, 100, 40), TRUE));
    auto* inactive = dynamic_cast<CButtonPropState*>(button->GetInactivePropState(0));
    auto* active = dynamic_cast<CButtonPropState*>(button->GetActivePropState(0));
    inactive->SetFaceColorFlag(1);
    active->SetFaceColorFlag(1);
    inactive->m_container.SetResourceName("Logo.PNG");
    active->m_container.SetResourceName("Logo.bmp");
    active->SetBackColorFlag(1);
    Move(*button, "Flat", to);
    const bool png = std::string(to) == "Touch";
    if (!png) {
      EXPECT_EQ(inactive->GetFaceColorFlag(), 0);
      EXPECT_EQ(active->GetFaceColorFlag(), 0);
    } else {
      EXPECT_EQ(inactive->GetBackColorFlag(), 2);
      EXPECT_EQ(active->GetBackColorFlag(), 1);
    }
  }
}

TEST_F(PanelChange, OnPanelCodeOneTheActiveLookTakesTheInactiveOne) {
  TestPage page({1, 20});
  for (int sizeBase : {0, 1}) {
    Use("Flat");
    auto* button = page.Add(std::make_unique<CPanelPushButton>(CRect(0, 0, 100, 40), TRUE));
    button->m_nSizeBase = sizeBase;
    CDrawObjPropState* inactive = button->GetInactivePropState(0);
    CDrawObjPropState* active = button->GetActivePropState(0);
    inactive->TextDisplay().m_strText = "On";
    inactive->TextDisplay().m_font.lfHeight = -20;
    inactive->TextDisplay().m_nTextJustify = 7;
    inactive->SetIndirectTextFlag(TRUE);
    inactive->SetIndirectTextJoin(12);
    inactive->SetGraphicSector(2);
    inactive->SetImageOffsetX(3);
    inactive->SetInsideFrame(FALSE);
    active->SetInsideFrame(TRUE);
    active->TextDisplay().m_strText = "Off";
    active->SetFringe(1);
    Move(*button, "Flat", "Mono");
    EXPECT_EQ(active->TextDisplay().m_strText, "On");
    EXPECT_EQ(active->TextDisplay().m_font.lfHeight, -20);
    EXPECT_EQ(active->TextDisplay().m_nTextJustify, 7);
    EXPECT_EQ(active->GetFringe(), 0);
    EXPECT_EQ(active->GetGraphicSector(), 2);
    EXPECT_EQ(active->GetImageOffsetX(), 3);
    // The panel has no feedback: indirect text is cleared before the
    // active look takes it over.
    EXPECT_FALSE(inactive->GetIndirectTextFlag());
    EXPECT_FALSE(active->GetIndirectTextFlag());
    EXPECT_EQ(active->GetIndirectTextJoin(), 12);
    // The frame edge goes from inactive to active with size base 0, the
    // other way with size base 1.
    EXPECT_EQ(inactive->IsInsideFrame(), sizeBase == 0 ? FALSE : TRUE) << sizeBase;
    EXPECT_EQ(active->IsInsideFrame(), sizeBase == 0 ? FALSE : TRUE) << sizeBase;
  }
  // The panel type is the one the project moved to afterwards.
  char current[80] = {};
  ASSERT_EQ(pnlGetCurrentPanelType(current, 80), PNL_OK);
  EXPECT_STREQ(current, "Mono");
}

TEST_F(PanelChange, AKindTheNewPanelDoesNotKnowTurnsIntoItsOtherClass) {
  struct Case {
    const char* name;
    std::function<CDrawObj*(TestPage&)> make;
    std::vector<int> supported;
    int classAfter;
  };
  const CRect rect(10, 10, 110, 40);
  std::vector<Case> cases = {
      {"panel button to plain",
       [&](TestPage& p) { return p.Add(std::make_unique<CPanelPushButton>(rect, TRUE)); },
       {1},
       1},
      {"plain button to panel",
       [&](TestPage& p) { return p.Add(std::make_unique<CPushButton>(rect, TRUE)); },
       {20},
       20},
      {"panel gauge to older",
       [&](TestPage& p) { return p.Add(std::make_unique<CPanelGauge>(rect, TRUE, 0)); },
       {6},
       6},
      {"older gauge to panel", [&](TestPage& p) { return p.Add(std::make_unique<CGauge>(rect, TRUE)); }, {18}, 18},
      {"panel slider to older", [&](TestPage& p) { return p.Add(std::make_unique<CPanelSlider>(rect, TRUE)); }, {7}, 7},
      {"older slider to panel", [&](TestPage& p) { return p.Add(std::make_unique<CSlider>(rect, TRUE)); }, {17}, 17},
  };
  for (const Case& c : cases) {
    TestPage page(c.supported);
    CDrawObj* raw = c.make(page);
    raw->CreateDefaultStates();  // the older classes make none of their own
    raw->SetMainJoin(33);
    ASSERT_EQ(Move(*raw, "Flat", "Flat"), 1) << c.name;
    std::unique_ptr<CDrawObj> original(raw);  // the caller's now
    CDrawObj* now = page.At(0);
    ASSERT_NE(now, original.get()) << c.name;
    EXPECT_EQ(now->GetClassID(), c.classAfter) << c.name;
    EXPECT_EQ(now->m_position, rect) << c.name;
    EXPECT_EQ(now->GetMainJoin(), 33) << c.name;
    EXPECT_EQ(now->GetPageItem(), &page) << c.name;
    EXPECT_EQ(now->GetInactiveStateList()->GetCount(), 1) << c.name;
  }
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(PanelChange, AKindThePanelKnowsInNoClassLeavesAPlaceholder) {
  const CRect rect(10, 10, 110, 40);
  std::vector<std::unique_ptr<CDrawObj>> objects;
  objects.push_back(std::make_unique<CPanelPushButton>(rect, TRUE));
  objects.push_back(std::make_unique<CPushButton>(rect, TRUE));
  objects.push_back(std::make_unique<CPanelGauge>(rect, TRUE, 0));
  objects.push_back(std::make_unique<CGauge>(rect, TRUE));
  objects.push_back(std::make_unique<CPanelSlider>(rect, TRUE));
  objects.push_back(std::make_unique<CSlider>(rect, TRUE));
  ToldProject project;
  for (auto& object : objects) {
    TestPage page({2});
    page.project = &project;
    const int id = object->GetClassID();
    CDrawObj* raw = page.Add(std::move(object));
    m_messages.clear();
    ASSERT_EQ(Move(*raw, "Flat", "Flat"), 1) << id;
    std::unique_ptr<CDrawObj> replaced(raw);
    auto* placeholder = dynamic_cast<CUnknown*>(page.At(0));
    ASSERT_NE(placeholder, nullptr) << id;
    EXPECT_EQ(placeholder->GetReplacedClassId(), id);
    EXPECT_EQ(placeholder->m_position, rect);
    ASSERT_EQ(m_messages.size(), 1u) << id;
    EXPECT_EQ(m_messages[0].rfind("Cannot directly convert a ", 0), 0u) << m_messages[0];
    EXPECT_NE(m_messages[0].find(" object because the requested panel type does not support it."), std::string::npos);
    // The replaced object draws as the placeholder now.
    if (auto* b = dynamic_cast<CPushButton*>(replaced.get())) {
      EXPECT_EQ(b->m_bSupported, 0);
    }
    if (auto* g = dynamic_cast<CGauge*>(replaced.get())) {
      EXPECT_EQ(g->m_bSupported, 0);
    }
  }
  // An object the page does not hold stays where it is.
  TestPage page({2});
  CPanelGauge loose(rect, TRUE, 0);
  loose.SetPageItem(&page);
  EXPECT_EQ(Move(loose, "Flat", "Flat"), 0);
  EXPECT_EQ(loose.m_bSupported, 0);
}

TEST_F(PanelChange, GaugeAndSliderStatesFollowTheNewPanel) {
  TestPage page({17, 18});
  struct Case {
    int barOrLine, thickness, frameWidth, thicknessAfter;
  } cases[] = {{1, 30, 2, 14}, {1, 20, 2, 20}, {0, 30, 2, 30}, {1, 21, 1, 18}};
  for (const Case& c : cases) {
    for (bool slider : {false, true}) {
      Use("Flat");
      CPanelGauge* gauge = slider ? page.Add(std::make_unique<CPanelSlider>(CRect(0, 0, 100, 20), TRUE))
                                  : page.Add(std::make_unique<CPanelGauge>(CRect(0, 0, 100, 20), TRUE, 0));
      auto* s = gauge->CurrentGaugeState();
      s->m_nBarOrLine = c.barOrLine;
      s->m_nLineThickness = c.thickness;
      s->SetFrameWidth(c.frameWidth);
      s->SetFringe(1);
      s->SetIndirectTextFlag(TRUE);
      ASSERT_EQ(Move(*gauge, "Flat", "Mono"), 0);
      // Frame width setting 2 is 3 pixels on this panel (20 - 2 * 3),
      // setting 1 one pixel (20 - 2 * 1).
      EXPECT_EQ(s->m_nLineThickness, c.thicknessAfter) << c.barOrLine << " " << c.thickness << " " << slider;
      EXPECT_EQ(s->GetFringe(), 0);
      EXPECT_FALSE(s->GetIndirectTextFlag());
    }
  }
}

TEST_F(PanelChange, ASliderGainsAHighlightedStatePerModeAndLosesThemAgain) {
  TestPage page({17});
  auto* slider = page.Add(std::make_unique<CPanelSlider>(CRect(0, 0, 120, 24), TRUE));
  slider->AddPropState(1);
  slider->AddPropState(2);
  int thickness = 4;
  for (POSITION pos = slider->GetInactiveStateList()->GetHeadPosition(); pos;) {
    auto* s = static_cast<qv::model::GaugeLikePropState*>(slider->GetInactiveStateList()->GetNext(pos));
    s->m_nLineThickness = thickness++;
    s->TextDisplay().m_strText = "mode";
  }
  slider->m_bSyncStates = 0;
  ASSERT_EQ(Move(*slider, "Flat", "Keys"), 0);
  // A highlighted-active state per mode as well: the slider's record keeps
  // as many highlighted-active states as modes.
  EXPECT_EQ(Keys(slider->GetHighlightedInactiveStateList()), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Keys(slider->GetHighlightedActiveStateList()), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(slider->GetNavigationName(), "Item 1");
  auto* hi2 = static_cast<qv::model::GaugeLikePropState*>(slider->GetHighlightedInactiveStateList()->FindState(2));
  EXPECT_EQ(hi2->m_nLineThickness, 6) << "the gauge values always follow";
  EXPECT_NE(hi2->TextDisplay().m_strText, "mode") << "the look only with Synchronize States";

  // Editing the current inactive state: the text stays apart, the gauge
  // values follow.
  auto* first = static_cast<qv::model::GaugeLikePropState*>(slider->GetInactivePropState(0));
  auto* hi0 = static_cast<qv::model::GaugeLikePropState*>(slider->GetHighlightedInactiveStateList()->FindState(0));
  first->TextDisplay().m_strText = "edited";
  slider->OnPropertyChanged(29);
  EXPECT_NE(hi0->TextDisplay().m_strText, "edited");
  first->m_nLineThickness = 9;
  first->m_nBarOrLine = 1;
  slider->OnPropertyChanged(40);
  EXPECT_EQ(hi0->m_nLineThickness, 9);
  EXPECT_EQ(hi0->m_nBarOrLine, 1);
  slider->m_bSyncStates = 1;
  slider->OnPropertyChanged(29);
  EXPECT_EQ(hi0->TextDisplay().m_strText, "edited");

  slider->m_nOptionK = 1;
  slider->m_bHighlighted = 1;
  ASSERT_EQ(Move(*slider, "Keys", "Flat"), 0);
  EXPECT_EQ(slider->GetHighlightedInactiveStateList(), nullptr);
  EXPECT_EQ(slider->GetHighlightedActiveStateList(), nullptr);
  EXPECT_EQ(slider->m_bHighlighted, 0);
  EXPECT_EQ(slider->m_nOptionK, 0);
  EXPECT_EQ(slider->GetInactiveStateList()->GetCount(), 3);
  // On a panel without navigation an edit carries nothing.
  slider->OnPropertyChanged(7);
}

TEST_F(PanelChange, RuntimeNavigationFindsTheFocusJoinsOfItsTargets) {
  TestPage page({17, 20});
  auto* play = page.Add(std::make_unique<CPanelPushButton>(CRect(0, 0, 40, 20), TRUE));
  play->AssignNavigationName("Play");
  play->m_nFocusJoin = 8001;
  auto* volume = page.Add(std::make_unique<CPanelSlider>(CRect(0, 30, 100, 50), TRUE));
  volume->AssignNavigationName("Volume");
  volume->m_nFocusJoin = 8002;
  struct Case {
    const char* name;
    int focus, reference, exit;
  } cases[] = {{"Play", 8001, 0, 0}, {"Volume", 8002, 0, 0},    {"play", 0, 0, 0},
               {"(None)", 0, 0, 0},  {"Exit Default", 0, 0, 1}, {"Exit 15", 0, 0, 16},
               {"Exit 16", 0, 0, 0}, {"Ref:Play", 0, 0, 0},     {"", 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(qv::objects::NavigationTargetFocusJoin(&page, c.name), c.focus) << c.name;
    EXPECT_EQ(qv::objects::NavigationTargetRefFocusJoin(&page, c.name), c.reference) << c.name;
    EXPECT_EQ(qv::objects::ExitNumber(c.name), c.exit) << c.name;
  }
}

}  // namespace

namespace {

// A record holds the highlighted lists exactly when the panel it is for
// (here the clipboard's source panel) has key navigation, whatever lists
// the object held and whichever panel is current when it is read: every
// pairing reads back whole, and the highlighted looks travel when both the
// object and the record have them.
TEST_F(PanelChange, HighlightedListsFollowThePanelARecordIsFor) {
  const struct {
    const char* maker;   // current panel when the object is made
    const char* record;  // the panel the record is for
    const char* reader;  // current panel when it is read
  } cases[] = {
      {"Keys", "Keys", "Keys"}, {"Keys", "Keys", "Flat"}, {"Keys", "Flat", "Keys"}, {"Keys", "Flat", "Flat"},
      {"Flat", "Keys", "Keys"}, {"Flat", "Keys", "Flat"}, {"Flat", "Flat", "Keys"}, {"Flat", "Flat", "Flat"},
  };
  constexpr COLORREF kMarked = RGB(1, 2, 3);
  for (const auto& c : cases) {
    for (const int type : {20, 17}) {
      SCOPED_TRACE(std::string(c.maker) + " " + c.record + " " + c.reader + " " + std::to_string(type));
      Use(c.maker);
      std::unique_ptr<CDrawObj> object;
      if (type == 20)
        object = std::make_unique<CPanelPushButton>(CRect(0, 0, 80, 40), TRUE);
      else
        object = std::make_unique<CPanelSlider>(CRect(0, 0, 200, 30), TRUE);
      const bool made = object->GetInactiveThemePropState(-1) != nullptr;
      EXPECT_EQ(made, std::string(c.maker) == "Keys");
      if (made) object->GetInactiveThemePropState(-1)->SetFaceColor(kMarked);
      CObjectSelection selection;
      selection.AddTail(object.get());
      qv::model::ObjectCopyContext context;
      context.panelType = c.record;
      const std::vector<BYTE> block = qv::model::WriteObjectClipboard(selection, context, 6200);
      selection.RemoveAll();

      Use(c.reader);
      CObjectSelection read;
      qv::model::ObjectCopyContext readContext;
      ASSERT_TRUE(qv::model::ReadObjectClipboard(block.data(), block.size(), nullptr, read, readContext));
      ASSERT_EQ(read.GetCount(), 1);
      std::unique_ptr<CDrawObj> copy(static_cast<CDrawObj*>(read.RemoveHead()));
      EXPECT_EQ(copy->GetClassID(), type);
      if (std::string(c.record) == "Keys") {
        CDrawObjPropState* highlighted = copy->GetInactiveThemePropState(-1);
        ASSERT_NE(highlighted, nullptr);
        EXPECT_EQ(highlighted->GetFaceColor() == kMarked, made);
      }
    }
  }
}

}  // namespace

namespace {

// The object's record for a panel with key navigation, as the clipboard
// writes it.
std::vector<BYTE> RecordOf(CDrawObj& object) {
  CObjectSelection selection;
  selection.AddTail(&object);
  qv::model::ObjectCopyContext context;
  context.panelType = "Keys";
  std::vector<BYTE> block = qv::model::WriteObjectClipboard(selection, context, 6200);
  selection.RemoveAll();
  return block;
}

std::unique_ptr<CDrawObj> ReadRecord(const std::vector<BYTE>& block) {
  CObjectSelection read;
  qv::model::ObjectCopyContext context;
  if (!qv::model::ReadObjectClipboard(block.data(), block.size(), nullptr, read, context) || read.GetCount() != 1)
    return nullptr;
  return std::unique_ptr<CDrawObj>(static_cast<CDrawObj*>(read.RemoveHead()));
}

// The record with the key of the state whose face colour is `marker` set
// to -1, as older versions wrote the highlighted states they made up (a
// state record begins with its version, its key, three more ints and
// then its face colour).
std::vector<BYTE> WithKeyOfMarkedStateUnset(std::vector<BYTE> block, COLORREF marker) {
  const BYTE colour[4] = {GetRValue(marker), GetGValue(marker), GetBValue(marker), 0};
  const auto at = std::search(block.begin(), block.end(), colour, colour + 4);
  EXPECT_NE(at, block.end());
  EXPECT_EQ(std::search(at + 1, block.end(), colour, colour + 4), block.end()) << "the marker is not unique";
  if (at == block.end() || at - block.begin() < 16) return block;
  std::fill(at - 16, at - 12, BYTE{0xFF});
  return block;
}

// A two-mode push button on a panel with key navigation keeps one
// highlighted state per key of its plain lists, in key order: written,
// read back and written again, and also from a record that older
// versions wrote with the key of a state they made up left at -1.
TEST_F(PanelChange, AButtonsHighlightedListsKeepOneStatePerKeyInKeyOrder) {
  Use("Keys");
  CPanelPushButton button(CRect(0, 0, 80, 40), TRUE);
  button.AddPropState(1);  // a second inactive mode; its highlighted state is made when written
  ASSERT_EQ(Keys(button.GetHighlightedInactiveStateList()), (std::vector<int>{0}));
  std::unique_ptr<CDrawObj> copy = ReadRecord(RecordOf(button));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Keys(copy->GetInactiveStateList()), (std::vector<int>{0, 1}));
  EXPECT_EQ(Keys(copy->GetHighlightedInactiveStateList()), (std::vector<int>{0, 1}));
  EXPECT_EQ(Keys(copy->GetHighlightedActiveStateList()), (std::vector<int>{0}));
  std::unique_ptr<CDrawObj> again = ReadRecord(RecordOf(*copy));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Keys(again->GetHighlightedInactiveStateList()), (std::vector<int>{0, 1}));

  constexpr COLORREF kMarker = RGB(0x12, 0x34, 0x56);
  copy->GetHighlightedInactiveStateList()->FindState(1)->SetFaceColor(kMarker);
  std::unique_ptr<CDrawObj> repaired = ReadRecord(WithKeyOfMarkedStateUnset(RecordOf(*copy), kMarker));
  ASSERT_NE(repaired, nullptr);
  EXPECT_EQ(Keys(repaired->GetHighlightedInactiveStateList()), (std::vector<int>{0, 1}));
  EXPECT_EQ(repaired->GetHighlightedInactiveStateList()->FindState(1)->GetFaceColor(), kMarker);
}

// A slider's record holds as many highlighted-inactive and
// highlighted-active states as the slider has modes. A slider whose
// highlighted-active list holds fewer (one state, as it would have after
// gaining navigation with only the state of mode 0) writes one per mode
// all the same, so that the record reads in step (the forward lists after
// the states come back) with keys 0, 1, 2; a record of older versions
// whose made-up states kept the key -1 reads with those keys too.
TEST_F(PanelChange, ASlidersHighlightedListsHoldAStatePerModeInEachRecord) {
  Use("Keys");
  CPanelSlider slider(CRect(0, 0, 200, 30), TRUE);
  slider.AddPropState(1);
  slider.AddPropState(2);
  slider.SetHighlightedActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
  slider.CanAddHighlightedActiveState(0);
  slider.m_pCurrentHighlightedActiveState = slider.GetHighlightedActiveStateList()->FindState(0);
  slider.GetDirectionEntries(0)->Add("Next");
  ASSERT_EQ(Keys(slider.GetHighlightedActiveStateList()), (std::vector<int>{0}));
  std::unique_ptr<CDrawObj> copy = ReadRecord(RecordOf(slider));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Keys(copy->GetHighlightedInactiveStateList()), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Keys(copy->GetHighlightedActiveStateList()), (std::vector<int>{0, 1, 2}));
  auto* read = dynamic_cast<CPanelSlider*>(copy.get());
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetDirectionEntries(0)->GetSize(), 1);
  EXPECT_EQ(read->GetDirectionEntries(0)->GetAt(0), "Next");

  constexpr COLORREF kMarker = RGB(0x65, 0x43, 0x21);
  read->GetHighlightedActiveStateList()->FindState(2)->SetFaceColor(kMarker);
  std::unique_ptr<CDrawObj> repaired = ReadRecord(WithKeyOfMarkedStateUnset(RecordOf(*read), kMarker));
  ASSERT_NE(repaired, nullptr);
  EXPECT_EQ(Keys(repaired->GetHighlightedActiveStateList()), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(repaired->GetHighlightedActiveStateList()->FindState(2)->GetFaceColor(), kMarker);
}

// Records hold the highlighted lists since the version that brought key
// navigation (3802). The device database's "Navigation" properties
// version says from which version on they do, so it is no later than
// that: a record of version 4500 for a panel with key navigation that
// holds its highlighted lists (as every program since 3802 wrote them)
// reads whole with the shipped database, and so does one this program
// writes under such a version.
TEST_F(PanelChange, RecordsWithHighlightedListsSinceKeyNavigationCameReadWhole) {
  constexpr COLORREF kMarker = RGB(0x21, 0x43, 0x65);
  auto recordAt = [&](int version) {
    qvtest::WriteAs(version);
    CPanelPushButton button(CRect(0, 0, 80, 40), TRUE);
    button.GetInactiveThemePropState(-1)->SetFaceColor(kMarker);
    button.GetDirectionEntries(0)->Add("after the lists");
    CObjectSelection selection;
    selection.AddTail(&button);
    qv::model::ObjectCopyContext context;
    context.panelType = "QLT-5000";
    std::vector<BYTE> block = qv::model::WriteObjectClipboard(selection, context, version);
    selection.RemoveAll();
    qvtest::WriteAs(0);
    return block;
  };
  // Written where nothing holds the lists back, as an older program wrote
  // them: the shipped panels without a "Navigation" version.
  qvtest::TempDir dir;
  {
    std::ifstream in(QV_SHIPPED_DEVICES "/devices.txt");
    std::ofstream out(dir.file("devices.txt"));
    for (std::string line; std::getline(in, line);)
      if (line.rfind("propsversion.Navigation", 0) != 0) out << line << "\n";
  }
  ASSERT_EQ(pnlOpenNewDatabase(dir.path().c_str()), PNL_OK);
  Use("QLT-5000");
  const std::vector<BYTE> older = recordAt(4500);
  ASSERT_EQ(pnlOpenNewDatabase(QV_SHIPPED_DEVICES), PNL_OK);
  Use("QLT-5000");
  char version[64] = {};
  if (pnlGetPropsVersion("Navigation", version, static_cast<int>(sizeof version), "QLT-5000") && version[0]) {
    EXPECT_LE(std::atoi(version), 3802);
  }
  const std::vector<std::pair<std::vector<BYTE>, int>> records = {
      {older, 4500}, {recordAt(4500), 4500}, {recordAt(3802), 3802}};
  for (const auto& [block, stored] : records) {
    SCOPED_TRACE(stored);
    CObjectSelection read;
    qv::model::ObjectCopyContext context;
    ASSERT_TRUE(qv::model::ReadObjectClipboard(block.data(), block.size(), nullptr, read, context));
    ASSERT_EQ(read.GetCount(), 1);
    std::unique_ptr<CDrawObj> copy(static_cast<CDrawObj*>(read.RemoveHead()));
    ASSERT_NE(copy->GetInactiveThemePropState(-1), nullptr);
    EXPECT_EQ(copy->GetInactiveThemePropState(-1)->GetFaceColor(), kMarker);
    auto* button = dynamic_cast<CPanelPushButton*>(copy.get());
    ASSERT_NE(button, nullptr);
    if (stored < 3900) continue;  // no forward lists yet
    ASSERT_EQ(button->GetDirectionEntries(0)->GetSize(), 1);
    EXPECT_EQ(button->GetDirectionEntries(0)->GetAt(0), "after the lists");
  }
}

}  // namespace
