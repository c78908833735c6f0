// The panel-type change of the push button, gauge and slider kinds: states
// that follow the new panel, highlighted states that come and go with key
// navigation, and the other class of a kind (or a placeholder) taking an
// object's place on its page.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvarchive/collections.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objectclipboard.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/unknown.h"
#include "../../src/navigationfill.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"

namespace {

// A page that owns its objects and supports the type ids it is given.
class TestPage : public CObjectPage {
 public:
  explicit TestPage(std::vector<int> supported) : m_supported(std::move(supported)) {}
  ~TestPage() {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) delete static_cast<CDrawObj*>(m_objects.GetNext(pos));
  }
  CObjectProject* GetProject() const override { return nullptr; }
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

 private:
  CObList m_objects;
};

std::vector<int> Keys(CDrawObjPropStateList* list) {
  std::vector<int> keys;
  if (!list) return keys;
  for (POSITION pos = list->GetHeadPosition(); pos;) keys.push_back(static_cast<CDrawObjPropState*>(list->GetNext(pos))->GetMode());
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
    return object.CheckPanelSupport(320, 240, pnlGetPanelCodeForPanel(to), to, 320, 240,
                                    pnlGetPanelCodeForPanel(from), from, 1);
  }
  std::vector<std::string> m_messages;
  qv::ui::MessageBoxPresenter m_previous;
};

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
      {"panel button to plain", [&](TestPage& p) { return p.Add(std::make_unique<CPanelPushButton>(rect, TRUE)); },
       {1}, 1},
      {"plain button to panel", [&](TestPage& p) { return p.Add(std::make_unique<CPushButton>(rect, TRUE)); },
       {20}, 20},
      {"panel gauge to older", [&](TestPage& p) { return p.Add(std::make_unique<CPanelGauge>(rect, TRUE, 0)); },
       {6}, 6},
      {"older gauge to panel", [&](TestPage& p) { return p.Add(std::make_unique<CGauge>(rect, TRUE)); }, {18}, 18},
      {"panel slider to older", [&](TestPage& p) { return p.Add(std::make_unique<CPanelSlider>(rect, TRUE)); },
       {7}, 7},
      {"older slider to panel", [&](TestPage& p) { return p.Add(std::make_unique<CSlider>(rect, TRUE)); }, {17},
       17},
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
    EXPECT_GE(now->GetInactiveStateList()->GetCount(), 1) << c.name;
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
  for (auto& object : objects) {
    TestPage page({2});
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
    EXPECT_NE(m_messages[0].find(" object because the requested panel type does not support it."),
              std::string::npos);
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
  EXPECT_EQ(Keys(slider->GetHighlightedInactiveStateList()), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Keys(slider->GetHighlightedActiveStateList()), (std::vector<int>{0}));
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
  } cases[] = {{"Play", 8001, 0, 0},        {"Volume", 8002, 0, 0},     {"play", 0, 0, 0},
               {"(None)", 0, 0, 0},         {"Exit Default", 0, 0, 1}, {"Exit 15", 0, 0, 16},
               {"Exit 16", 0, 0, 0},        {"Ref:Play", 0, 0, 0},     {"", 0, 0, 0}};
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
      const bool made = object->GetHighlightedInactivePropState(-1) != nullptr;
      EXPECT_EQ(made, std::string(c.maker) == "Keys");
      if (made) object->GetHighlightedInactivePropState(-1)->SetFaceColor(kMarked);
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
        CDrawObjPropState* highlighted = copy->GetHighlightedInactivePropState(-1);
        ASSERT_NE(highlighted, nullptr);
        EXPECT_EQ(highlighted->GetFaceColor() == kMarked, made);
      }
    }
  }
}

}  // namespace
