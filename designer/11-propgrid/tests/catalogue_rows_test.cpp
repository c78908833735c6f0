// The catalogue rows with behaviour of their own: protected joins, choices,
// dependent rows, effects, option bits, sizes, animations, list items,
// pictures, video, translucency, bar graphics and undo across a page
// read back.
#include "catalogue_support.h"
#include "qvpropgrid/choiceprep.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/rescontainer.h"

#include <climits>
#include <functional>

namespace {

// Joins the project protects are refused in every join row of the
// catalogue: the warning names the join, the object keeps its join, the
// row shows the kept join again and no undo step is added.
TEST_F(EveryRowTest, ProtectedJoinsAreRefusedInEveryJoinRow) {
  UseMediaPanel();
  auto& protect = document->GetPrjData()->m_protect;
  protect.m_bActive = 1;
  protect.m_nDigitalFrom = protect.m_nAnalogFrom = protect.m_nSerialFrom = 100;
  protect.m_nDigitalTo = protect.m_nAnalogTo = protect.m_nSerialTo = 199;
  const struct {
    int kind;
    int id;
  } cases[] = {
      {20, 251},  {20, 281},  {17, 261},  {20, 1702}, {20, 4702}, {20, 1804}, {23, 13},   {24, 16},
      {23, 2001}, {23, 2045}, {23, 2063}, {23, 5063}, {20, 1901}, {20, 4901}, {25, 2512}, {25, 2553},
      {19, 1901}, {19, 1903}, {19, 1906}, {20, 1903}, {20, 1001}, {20, 4001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " row " + std::to_string(c.id));
    page =
        document->CreatePageItem(("Protected " + std::to_string(c.kind) + " " + std::to_string(c.id)).c_str(), FALSE);
    CDrawObj* object = Make(c.kind);
    ASSERT_NE(object, nullptr);
    Show(object);
    CProperty* row = Row(c.id);
    ASSERT_NE(row, nullptr);
    const std::string shown = row->GetValue().GetString();
    const std::vector<BYTE> before = Stored(*object);
    messages.texts.clear();
    row->SetValue("150");
    manager->ApplyToSelection(row, object, TRUE);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Join 150 is protected join"});
    EXPECT_EQ(Stored(*object), before);
    EXPECT_EQ(row->GetValue().GetString(), shown);
    EXPECT_EQ(UndoSteps(), 0);
    // A join outside the protected range is taken.
    row->SetValue("250");
    manager->ApplyToSelection(row, object, TRUE);
    EXPECT_NE(Stored(*object), before);
    EXPECT_EQ(UndoSteps(), 1);
  }
}

// A choice row whose number lies outside its list is refused silently.
TEST_F(GridManagerTest, AChoiceOutsideItsListIsRefused) {
  CDrawObj* button = Make(20);
  Show(button);
  for (int id : {10, 12, 1002, 1460, 4460}) {
    SCOPED_TRACE(id);
    CProperty* row = Row(id);
    ASSERT_NE(row, nullptr);
    const std::vector<BYTE> before = Stored(*button);
    row->SetSelectedIndex(-1);
    manager->ApplyToSelection(row, button, TRUE);
    EXPECT_EQ(Stored(*button), before);
    EXPECT_EQ(UndoSteps(), 0);
  }
}

// Rules that show and hide the rows that depend on a value.
TEST_F(GridManagerTest, DependentRowsFollowTheirValues) {
  CDrawObj* button = Make(20);
  Show(button);
  auto visible = [&](int id) { return Row(id)->GetVisibleFlag(); };
  auto choose = [&](int id, int index) {
    CProperty* row = Row(id);
    row->SetSelectedIndex(index);
    manager->ApplyToSelection(row, button, TRUE);
  };
  // The page-flip kind shows the target or the command.
  choose(10, 1);
  EXPECT_EQ(visible(9), 0);
  EXPECT_EQ(visible(11), 1);
  choose(10, 0);
  EXPECT_EQ(visible(9), 1);
  EXPECT_EQ(visible(11), 0);
  // A navigation kind shows one of its two target rows (only one exists here).
  choose(253, 1);
  EXPECT_EQ(visible(252), 0);
  choose(253, 0);
  EXPECT_EQ(visible(252), 1);
  // Indirect text hides the text row and shows the join row.
  choose(1701, 1);
  EXPECT_EQ(visible(1401), 0);
  EXPECT_EQ(visible(1702), 1);
  // Vertical scrolling shows the scroll join and hides the horizontal rows.
  choose(1801, 1);
  EXPECT_EQ(visible(1804), 1);
  EXPECT_EQ(visible(1806), 0);
  EXPECT_EQ(visible(1808), 0);
  choose(1801, 0);
  EXPECT_EQ(visible(1804), 0);
  EXPECT_EQ(visible(1806), 1);
  // A border style above 1 shows its two numbers.
  choose(1002, 2);
  EXPECT_EQ(visible(1010), 1);
  choose(1002, 1);
  EXPECT_EQ(visible(1010), 0);
  // The graphics mode: user sizes show the size and offset rows; sizing the
  // button to the graphic hides the object's height and width.
  CProperty* mode = Row(1619);
  mode->SetValue("User Specified Width and Height");
  mode->SetSelectedIndex(3);
  manager->ApplyToSelection(mode, button, TRUE);
  EXPECT_EQ(visible(1620), 1);
  EXPECT_EQ(visible(1616), 1);
  EXPECT_EQ(visible(103), 1);
  mode->SetValue("Size button to fit graphic");
  mode->SetSelectedIndex(5);
  manager->ApplyToSelection(mode, button, TRUE);
  EXPECT_EQ(visible(1620), 0);
  EXPECT_EQ(visible(103), 0);
  EXPECT_EQ(visible(104), 0);
  // A text that names no graphics mode changes no mode.
  const int stored = button->GetInactivePropState(0)->GetGraphicsMode();
  mode->SetValue("Sideways");
  manager->ApplyToSelection(mode, button, TRUE);
  EXPECT_EQ(button->GetInactivePropState(0)->GetGraphicsMode(), stored);
}

// The page-flip effect of a push button and its duration.
TEST_F(GridManagerTest, PageFlipEffectAndDuration) {
  CDrawObj* object = Make(20);
  auto* button = dynamic_cast<CPushButton*>(object);
  ASSERT_NE(button, nullptr);
  Show(object);
  CProperty* target = Row(9);
  target->SetValue("(Return)");
  manager->ApplyToSelection(target, object, TRUE);
  EXPECT_EQ(button->m_strPageFlip, "Return");
  manager->UpdateObjectValues(object);
  EXPECT_EQ(target->GetValue(), "(Return)");
  // A name no page has shows as "(None)".
  button->m_strPageFlip = "Gone";
  manager->UpdateObjectValues(object);
  EXPECT_EQ(target->GetValue(), "(None)");
  // Switching the duration on stores a quarter second and shows it.
  CProperty* set = Row(33);
  set->SetSelectedIndex(1);
  manager->ApplyToSelection(set, object, TRUE);
  EXPECT_EQ(button->m_nJumpEffectDuration, 25);
  EXPECT_EQ(Row(32)->GetValue(), "0.25");
  set->SetSelectedIndex(0);
  manager->ApplyToSelection(set, object, TRUE);
  EXPECT_EQ(button->m_nJumpEffectDuration, -1);
  EXPECT_EQ(Row(32)->GetValue(), "");
  // Seconds are cut to hundredths toward zero.
  const struct {
    const char* text;
    int stored;
  } durations[] = {{"1.5", 150}, {"0.29", 28}, {"soon", 0}};
  for (const auto& d : durations) {
    Row(32)->SetValue(d.text);
    manager->ApplyToSelection(Row(32), object, TRUE);
    EXPECT_EQ(button->m_nJumpEffectDuration, d.stored) << d.text;
  }
  // "Use Target Setting" takes the page's duration.
  page->GetPageData()->m_nInitialTime = 70;
  CProperty* effect = Row(31);
  effect->SetValue("Use Target Setting");
  manager->ApplyToSelection(effect, object, TRUE);
  EXPECT_EQ(button->m_nJumpEffect, -1);
  EXPECT_EQ(button->m_nJumpEffectDuration, 70);
}

// The six option bits: with one object selected every option row gives
// its bit; with several, only the edited row's bit changes (a stored 64
// or more counts as none).
TEST_F(GridManagerTest, OptionBits) {
  CDrawObj* a = Make(20);
  CDrawObj* b = Make(20);
  Show(a);
  CProperty* third = Row(303);
  third->SetValue("Yes");
  manager->ApplyToSelection(third, a, TRUE);
  EXPECT_EQ(a->m_nAnchorFlags, 4);
  Row(301)->SetValue("Yes");
  manager->ApplyToSelection(Row(301), a, TRUE);
  EXPECT_EQ(a->m_nAnchorFlags, 5);
  b->m_nAnchorFlags = 64;
  manager->SetSelectedObjects({a, b});
  Row(302)->SetValue("Yes");
  manager->ApplyToSelection(Row(302), a, TRUE);
  EXPECT_EQ(a->m_nAnchorFlags, 7);
  EXPECT_EQ(b->m_nAnchorFlags, 2);
}

// Shape rows of sliders and gauges: the type and its dependent rows, the
// signed flag turning the dimension negative.
TEST_F(GridManagerTest, SliderTypeAndSignedDimension) {
  CDrawObj* slider = Make(17);
  Show(slider);
  auto* state = dynamic_cast<qv::model::GaugeLikePropState*>(slider->GetInactivePropState(0));
  ASSERT_NE(state, nullptr);
  const struct { int index, stored; } types[] = {{1, 0}, {2, 1}, {0, 2}};
  for (const auto& t : types) {
    Row(1311)->SetSelectedIndex(t.index);
    manager->ApplyToSelection(Row(1311), slider, TRUE);
    EXPECT_EQ(state->m_nBarOrLine, t.stored) << t.index;
  }
  EXPECT_EQ(Row(1313)->GetVisibleFlag(), 0);
  Row(1311)->SetSelectedIndex(2);
  manager->ApplyToSelection(Row(1311), slider, TRUE);
  EXPECT_EQ(Row(1313)->GetVisibleFlag(), 1);
  state->m_nLineStyle = 100;
  manager->UpdateObjectValues(slider);
  Row(1304)->SetSelectedIndex(1);
  manager->ApplyToSelection(Row(1304), slider, TRUE);
  EXPECT_EQ(state->m_nLineStyle, -100);
  EXPECT_EQ(Row(1306)->GetValue(), "-100");
  Row(1306)->SetValue("30");
  manager->ApplyToSelection(Row(1306), slider, TRUE);
  EXPECT_EQ(state->m_nLineStyle, -30);
  EXPECT_EQ(Row(1306)->GetValue(), "-30");
  page->Undo();
  EXPECT_EQ(state->m_nLineStyle, -100);
}

// A gauge's Dimension Value whose sign the signed option turns: the lowest
// int (which has no negation) is refused with a message and stores
// nothing; one already stored is turned into the highest, not overflowed.
TEST_F(GridManagerTest, AGaugeDimensionOfTheLowestIntIsRefused) {
  CDrawObj* gauge = Make(18);
  Show(gauge);
  auto* state = dynamic_cast<qv::model::GaugeLikePropState*>(gauge->GetInactivePropState(0));
  ASSERT_NE(state, nullptr);
  state->m_nLineStyle = 40;
  manager->UpdateObjectValues(gauge);
  messages.texts.clear();
  Row(1306)->SetValue("-2147483648");
  manager->ApplyToSelection(Row(1306), gauge, TRUE);
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Error! Dimension Value is out of range"});
  EXPECT_EQ(state->m_nLineStyle, 40);
  EXPECT_EQ(Row(1306)->GetValue(), "40");

  state->m_nLineStyle = INT_MIN;
  manager->UpdateObjectValues(gauge);
  Row(1304)->SetSelectedIndex(0);
  manager->ApplyToSelection(Row(1304), gauge, TRUE);
  EXPECT_EQ(state->m_nLineStyle, INT_MAX);
}

// Numbers whose arithmetic would leave the range of an int: a refresh
// rate's size and the fill number's one more or less are held at the
// range's end, as a typed number past the range is; a time whose
// hundredths no int holds (or that is no finite number) is refused with a
// message and the kept time shown again.
TEST_F(EveryRowTest, NumbersPastTheRangeOfAnIntAreHeldOrRefused) {
  namespace prop = qv::propgrid::prop;
  UseMediaPanel();
  page = document->CreatePageItem("Ranges", FALSE);
  auto field = [](int id) {
    return [id](CDrawObj& o) {
      int value = 0;
      EXPECT_TRUE(qv::propgrid::ReadField(qv::propgrid::kGridRoad, id, o, o.GetInactivePropState(0), value));
      return value;
    };
  };
  auto duration = [](CDrawObj& o) { return dynamic_cast<CPushButton&>(o).m_nJumpEffectDuration; };
  const std::string outOfRange = "is out of range";
  const struct Case {
    const char* what;
    int kind;
    int id;
    const char* typed;
    std::function<int(CDrawObj&)> stored;
    int want;           // the value stored afterwards
    const char* shown;  // the row's text afterwards
    bool refused;
  } cases[] = {
      {"a button's refresh rate", 20, prop::DynamicRefreshRate, "-2147483648", field(prop::DynamicRefreshRate), INT_MAX,
       "2147483647", false},
      {"a button's refresh rate, negative", 20, prop::DynamicRefreshRate, "-30", field(prop::DynamicRefreshRate), 30,
       "30", false},
      {"an image's refresh rate", 19, prop::DynamicRefreshRate, "-2147483648", field(prop::DynamicRefreshRate), INT_MAX,
       "2147483647", false},
      {"a kind 32 object's fill number", 32, prop::FillNumber, "2147483647", field(prop::FillNumber), INT_MAX - 1,
       "2147483646", false},
      {"a kind 33 object's fill number", 33, prop::FillNumber, "2147483647", field(prop::FillNumber), INT_MAX - 1,
       "2147483646", false},
      {"an animation's fill number", 25, prop::FillNumber, "2147483647", field(prop::FillNumber), INT_MAX - 1,
       "2147483646", false},
      {"a button's effect duration", 20, prop::PageFlipEffectTime, "30000000", duration, 25, "0.25", true},
      {"a button's effect duration, nan", 20, prop::PageFlipEffectTime, "nan", duration, 25, "0.25", true},
      {"a button's effect duration, inf", 20, prop::PageFlipEffectTime, "inf", duration, 25, "0.25", true},
      {"a button's effect duration, 1e309", 20, prop::PageFlipEffectTime, "1e309", duration, 25, "0.25", true},
      {"a button's effect duration, -1e309", 20, prop::PageFlipEffectTime, "-1e309", duration, 25, "0.25", true},
      {"a button's effect duration in range", 20, prop::PageFlipEffectTime, "21474836.47", duration, INT_MAX,
       "21474836.47", false},
      {"a subpage reference's show time", 10, prop::EntrySeconds, "1e10", field(prop::EntrySeconds), 0, "0.00", true},
      {"a subpage reference's hide time", 10, prop::ExitSeconds, "nan", field(prop::ExitSeconds), 0, "0.00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDrawObj* object = Make(c.kind);
    ASSERT_NE(object, nullptr);
    if (c.id == prop::PageFlipEffectTime) dynamic_cast<CPushButton&>(*object).m_nJumpEffectDuration = 25;
    Show(object);
    CProperty* row = Row(c.id);
    ASSERT_NE(row, nullptr);
    messages.texts.clear();
    row->SetValue(c.typed);
    manager->ApplyToSelection(row, object, TRUE);
    EXPECT_EQ(c.stored(*object), c.want);
    const std::vector<std::string> told = messages.texts;
    manager->UpdateObjectValues(object);
    EXPECT_EQ(std::string(row->GetValue().GetString()), c.shown);
    if (c.refused) {
      ASSERT_EQ(told.size(), 1u);
      EXPECT_EQ(told[0], "Error! " + std::string(row->GetName().GetString()) + " " + outOfRange);
    } else {
      EXPECT_TRUE(told.empty());
    }
  }
  // A fill number stored as the lowest int reads as it, not one less.
  CDrawObj* image = Make(25);
  image->m_nOptionL = INT_MIN;
  Show(image);
  EXPECT_EQ(Row(prop::FillNumber)->GetValue(), "-2147483648");
}

// A page's refresh rate of the lowest int is held at the highest; a page's
// flip time past the range is refused.
TEST_F(EveryRowTest, APagesRefreshRateAndFlipTimePastTheRange) {
  UseMediaPanel();
  manager->ShowPageProperties(page, 0);
  CProperty* rate = manager->GetCurrentTree()->FindPropertyByIdAndItem(
      qv::propgrid::setting::PageRows + qv::propgrid::setting::DynamicRefreshRate, 0, 1);
  ASSERT_NE(rate, nullptr);
  rate->SetValue("-2147483648");
  manager->ApplyPagePropertyValue(rate, document.get());
  EXPECT_EQ(page->GetPageData()->m_nRow27, INT_MAX);
  EXPECT_EQ(rate->GetValue(), "2147483647");

  page->GetPageData()->m_nFinalTime = 50;
  manager->RefreshTreeValues(page, 0);
  CProperty* time = manager->GetCurrentTree()->FindPropertyByIdAndItem(
      qv::propgrid::setting::PageRows + qv::propgrid::setting::FlipTime, 0, 1);
  ASSERT_NE(time, nullptr);
  for (const char* typed : {"30000000", "nan", "-inf", "1e309"}) {
    SCOPED_TRACE(typed);
    messages.texts.clear();
    time->SetValue(typed);
    manager->ApplyPagePropertyValue(time, document.get());
    EXPECT_EQ(page->GetPageData()->m_nFinalTime, 50);
    EXPECT_EQ(time->GetValue(), "0.50");
    EXPECT_EQ(messages.texts.size(), 1u);
  }
}

}  // namespace

namespace {

// The page's record, and the dynamic graphic that the record does not hold.
// An animation on the page, marked as the page's image, with those frames.
CAnimatedObject* AddBackgroundAnimation(CPrjItem& page, const std::vector<const char*>& frames) {
  CQWNObjectFactory factory;
  auto* animation = dynamic_cast<CAnimatedObject*>(factory.NewObject(25, TRUE, 0, 0, 50, 50));
  if (!animation) return nullptr;
  animation->m_bPageImage = 1;
  for (const char* frame : frames) animation->AddFrameName(frame);
  animation->SetPageItem(&page);
  if (!page.AddObject(animation)) {
    delete animation;
    return nullptr;
  }
  return animation;
}

std::vector<BYTE> StoredPage(CPageData& data) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.Context().fileVersion = 6200;
    data.Serialize(ar);
    ar << data.m_nDynamicPathJoin << data.m_strDynamicDefaultPath << data.m_nDynamicErrorJoin << data.m_nRow27;
    ar.Close();
  }
  return file.Detach();
}

// Every row of each page kind's tree beyond title, join, size, grid and
// background (tested with their refusals by the grid manager's tests):
// read, edited by its row kind, applied, read back, undone and redone.
class EveryPageRowTest : public EveryRowTest {
 protected:
  // Answers the number of rows checked.
  int CheckEveryPageRow();
};

TEST_F(EveryPageRowTest, EveryRowOfEveryPageKindIsReadAppliedAndReadBack) { EXPECT_GT(CheckEveryPageRow(), 70); }

// The background's fill mode and dynamic graphic rows of a panel that has
// them.
TEST_F(EveryPageRowTest, FillModeAndDynamicGraphicRowsOnAPanelThatHasThem) {
  UseMediaPanel();
  EXPECT_GT(CheckEveryPageRow(), 80);
}

int EveryPageRowTest::CheckEveryPageRow() {
  const struct {
    const char* name;
    int base;
    std::function<void(CPrjItem&)> make;
  } kinds[] = {
      {"page", 20000,
       [](CPrjItem& p) {
         AddBackgroundAnimation(p, {"first.png", "second.png"});
       }},
      {"subpage", 30000, [](CPrjItem& p) { p.GetPageData()->m_bSubpage = 1; }},
      {"popup window", 50000, [](CPrjItem& p) { p.GetPageData()->m_popup[0] = 1; }},
      {"system bar", 40000, [](CPrjItem& p) { p.GetPageData()->m_bSystemBar = 1; }},
  };
  const std::set<int> covered = {1, 2, 3, 101, 102, 121, 122, 141, 142, 148, 149, 168, 169, 405, 407};
  const bool print = std::getenv("QV_PROPGRID_TABLE") != nullptr;
  int checked = 0, number = 0;
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    CPrjItem* item = document->CreatePageItem(("Page kind " + std::to_string(number++)).c_str(), FALSE);
    EXPECT_NE(item, nullptr);
    if (!item) return checked;
    k.make(*item);
    manager->ShowPageProperties(item, 0);
    CProperty* tree = manager->GetCurrentTree();
    EXPECT_NE(tree, nullptr);
    if (!tree) return checked;
    std::vector<CProperty*> rows;
    ValueRows(tree, rows);
    CPageData& data = *item->GetPageData();
    for (CProperty* row : rows) {
      const int n = row->GetPropertyId() - k.base;
      if (covered.count(n) || row->GetPropertyId() >= 100000) continue;  // group rows: a test of their own
      if (n == 321) continue;  // an image row shows its frame, no edit: a test of their own
      SCOPED_TRACE("row " + std::to_string(row->GetPropertyId()) + " " + row->GetName().GetString());
      manager->RefreshTreeValues(item, 0);
      Edit e;
      switch (row->GetKind()) {
        case 2:
          e.text = std::string(row->GetValue().GetString()) + "x";
          e.readText = e.text;
          break;
        case 10: {
          if (row->GetChoiceCount() == 0) {  // a list of the panel's, filled as the grid opens it
            std::vector<CString> list;
            qv::propgrid::BuildChoiceList(row, 10, list, 2, 0);
            CString joined;
            for (const CString& text : list) joined += (joined.IsEmpty() ? "" : "|") + text;
            row->SetChoiceList(joined);
          }
          const int count = row->GetChoiceCount();
          EXPECT_GT(count, 0);
          if (count <= 0) continue;
          e.index = (std::max(0, row->GetSelectedIndex()) + 1) % count;
          e.text = row->GetChoiceText(e.index).GetString();
          e.readIndex = e.index;
          e.anyText = true;
          break;
        }
        case 16:
          e.index = row->GetSelectedIndex() == 1 ? 0 : 1;
          e.keepText = e.anyText = true;
          e.readIndex = e.index;
          break;
        case 17:
          e.index = std::max(0, row->GetSelectedIndex()) + 3;
          e.keepText = e.anyText = true;
          e.readIndex = e.index;
          break;
        case 33:
          e.text = "1.50";
          e.readText = e.text;
          break;
        default:
          e.text = std::to_string(std::atoi(row->GetValue().GetString()) + 7);
          e.readText = e.text;
          break;
      }
      const std::vector<BYTE> before = StoredPage(data);
      const int steps = item->GetUndoHistory() ? item->GetUndoHistory()->GetUndoCount() : 0;
      Write(row, e);
      manager->ApplyPagePropertyValue(row, document.get());
      std::string failed;
      if (!item->GetUndoHistory() ||
          item->GetUndoHistory()->GetUndoCount() != std::min(steps + 1, CActionHistory::kMaxSteps))
        failed += " no-undo-step";
      const std::vector<BYTE> after = StoredPage(data);
      if (after == before) failed += " stored-page-unchanged";
      row->SetValue("?");
      row->SetSelectedIndex(-5);
      manager->RefreshTreeValues(item, 0);
      if (!e.anyText && row->GetValue().GetString() != e.readText)
        failed += " read-text=" + std::string(row->GetValue().GetString()) + "(want " + e.readText + ")";
      if (e.readIndex != -2 && row->GetSelectedIndex() != e.readIndex)
        failed +=
            " read-number=" + std::to_string(row->GetSelectedIndex()) + "(want " + std::to_string(e.readIndex) + ")";
      item->Undo();
      if (StoredPage(data) != before) failed += " undo-differs";  // page
      item->Redo();
      if (StoredPage(data) != after) failed += " redo-differs";
      if (!failed.empty()) ADD_FAILURE() << k.name << " row " << row->GetPropertyId() << ":" << failed;
      if (print) {
        const char* field = qv::propgrid::PageSettingField(n, item);
        std::printf("| %s | %d | %s | %s | %s | %s |\n", k.name, row->GetPropertyId(), row->GetName().GetString(),
                    e.keepText ? std::to_string(e.index).c_str() : e.text.c_str(),
                    e.anyText ? std::to_string(row->GetSelectedIndex()).c_str() : row->GetValue().GetString(),
                    field ? field : "(rule of its own)");
      }
      ++checked;
    }
  }
  return checked;
}

}  // namespace

namespace {

TEST_F(GridManagerTest, AspectSizesFollowTheRowsSetting) {
  CDrawObj* video = Make(23);
  ASSERT_NE(video, nullptr);
  video->MoveToRect(CRect(0, 0, 160, 90));
  CProperty row;
  const struct { int setting, width, height; } cases[] = {{2, 160, 90}, {1, 120, 120}, {0, 90, 160}};
  for (const auto& c : cases) {
    row.SetSelectedIndex(c.setting);
    CSize size;
    CPropertyGridManager::GetAspectSize(size, video, &row);
    EXPECT_EQ(size.cx, c.width) << c.setting;
    EXPECT_EQ(size.cy, c.height) << c.setting;
  }
}

TEST_F(GridManagerTest, SizeRowsAndThePolarityRow) {
  CDrawObj* slider = Make(17);
  Show(slider);
  manager->SetCurrentState(1);
  manager->SetSizeRowText(1, 400, 1, 0);
  EXPECT_EQ(Row(104)->GetValue(), "400");
  EXPECT_EQ(Row(101)->GetValue(), "0");
  EXPECT_EQ(Row(102)->GetValue(), "0");
  manager->SetSizeRowText(0, 240, 0, 0);
  EXPECT_EQ(Row(103)->GetValue(), "240");
  manager->UpdateRangeModeRows(10, 5, slider);
  EXPECT_EQ(Row(1336)->GetVisibleFlag(), 1);
}

// An animation with a fixed source hides its join rows when its join
// switch goes on; without one the rows follow their groups' switches.
TEST_F(GridManagerTest, AnimationJoinRowsFollowTheSwitches) {
  CDrawObj* object = Make(25);
  auto* animation = dynamic_cast<CAnimatedObject*>(object);
  ASSERT_NE(animation, nullptr);
  Show(object);
  manager->SetCurrentState(0);
  animation->m_bRunAlways = 1;
  manager->UpdateAnimationJoinRows(object, 2501, 0, 1, 1);
  for (int id : {2511, 2518, 2531, 2533, 2538, 2552, 2540}) EXPECT_EQ(Row(id)->GetVisibleFlag(), 0) << id;
  EXPECT_EQ(Row(2505)->GetVisibleFlag(), 1);
  animation->m_bRunAlways = 0;
  animation->m_bRunFwd = 1;
  animation->m_bRunReverse = 0;
  manager->UpdateAnimationJoinRows(object, 2501, 0, 1, 1);
  EXPECT_EQ(Row(2511)->GetVisibleFlag(), 1);
  EXPECT_EQ(Row(2512)->GetVisibleFlag(), 1);
  EXPECT_EQ(Row(2519)->GetVisibleFlag(), 0);
  // Switching joins off hides every join row.
  manager->UpdateAnimationJoinRows(object, 2501, 0, 0, 1);
  for (int id : {2511, 2512, 2518, 2531, 2553}) EXPECT_EQ(Row(id)->GetVisibleFlag(), 0) << id;
  // Other ids answer with the id.
  EXPECT_EQ(manager->UpdateAnimationJoinRows(object, 2400, 0, 0, 1), 2400);
}

}  // namespace

namespace {

// The frames of an animation get one row each below the frames group;
// editing a row's image renames that frame as one undo step.
TEST_F(GridManagerTest, AnimationFrameRows) {
  const struct {
    int kind;
    const char* first;
  } kinds[] = {{25, "Frame 1"}, {32, "Very Low"}, {33, "Inactive"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    page = document->CreatePageItem(("Frames " + std::to_string(k.kind)).c_str(), FALSE);
    CDrawObj* object = Make(k.kind);
    auto* animation = dynamic_cast<CAnimatedObject*>(object);
    ASSERT_NE(animation, nullptr);
    animation->GetFrameNames().RemoveAll();
    animation->GetFrameNames().Add("C:\\art\\one.png");
    animation->GetFrameNames().Add("two.png");
    CProperty* tree = Show(object);
    CProperty* frames = tree->FindPropertyByName("#Frames", 1);
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->GetChildCount(), 2);
    EXPECT_EQ(frames->GetChildAt(0)->GetName(), k.first);
    EXPECT_EQ(frames->GetChildAt(0)->GetValue(), "one.png");
    EXPECT_EQ(frames->GetChildAt(1)->GetValue(), "two.png");
    EXPECT_EQ(manager->GetFrameFileNames(), (std::vector<CString>{"one.png", "two.png"}));
    if (k.kind != 25) continue;  // only animations take frame edits
    CProperty* second = frames->GetChildAt(1);
    second->SetValue("three.png");
    manager->ApplyToSelection(second, object, FALSE);
    EXPECT_EQ(animation->GetFrameName(1), "three.png");
    EXPECT_EQ(UndoSteps(), 1);
    // Emptying a frame's row keeps its image.
    CProperty* first = frames->GetChildAt(0);
    first->SetValue("");
    manager->ApplyToSelection(first, object, FALSE);
    EXPECT_EQ(first->GetValue(), "one.png");
    EXPECT_EQ(animation->GetFrameName(0), "C:\\art\\one.png");
    EXPECT_EQ(UndoSteps(), 1);
    page->Undo();
    EXPECT_EQ(animation->GetFrameName(1), "two.png");
  }
}

}  // namespace

namespace {

// Text items of scrolling lists: one group per item, edits stored in the
// item, a scrolling list's item join of 0 asked about first.
TEST_F(GridManagerTest, ScrollingListTextItems) {
  CDrawObj* list = Make(36);
  ASSERT_NE(list, nullptr);
  auto* state = dynamic_cast<CScrollListPropState*>(list->GetInactiveStateList()->GetStateAt(0));
  ASSERT_NE(state, nullptr);
  state->DeleteAllItems();
  state->InsertItem(0)->m_strText = "First";
  state->InsertItem(1)->m_strText = "Second";
  state->GetItem(1)->m_nNumber = 12;
  CProperty* tree = Show(list);
  CProperty* items = tree->FindPropertyByName("#TextItems", 1);
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->GetChildCount(), 2);
  CProperty* second = items->GetChildAt(1);
  EXPECT_EQ(second->GetName(), "Second");
  ASSERT_EQ(second->GetChildCount(), 4);  // text, digital join, page flip, template data
  CProperty* join = second->GetChildAt(1);
  EXPECT_EQ(join->GetValue(), "12");
  // "None" asks first; Cancel keeps the join.
  messages.answer = 2;
  join->SetValue("None");
  manager->ApplyToSelection(join, list, TRUE);
  EXPECT_EQ(messages.asked.size(), 1u);
  EXPECT_EQ(state->GetItem(1)->m_nNumber, 12);
  EXPECT_EQ(join->GetValue(), "12");
  EXPECT_EQ(UndoSteps(), 0);
  messages.answer = 1;
  join->SetValue("0");
  manager->ApplyToSelection(join, list, TRUE);
  EXPECT_EQ(state->GetItem(1)->m_nNumber, 0);
  EXPECT_EQ(UndoSteps(), 1);
  // An emptied text keeps the item's text.
  CProperty* text = second->GetChildAt(0);
  text->SetValue("");
  manager->ApplyToSelection(text, list, TRUE);
  EXPECT_EQ(text->GetValue(), "Second");
  EXPECT_EQ(state->GetItem(1)->m_strText, "Second");
  text->SetValue("Renamed");
  manager->ApplyToSelection(text, list, TRUE);
  EXPECT_EQ(state->GetItem(1)->m_strText, "Renamed");
  EXPECT_EQ(second->GetName(), "Renamed");
  page->Undo();
  EXPECT_EQ(state->GetItem(1)->m_strText, "Second");
}

TEST_F(GridManagerTest, VerticalScrollListTextItems) {
  CDrawObj* object = Make(39);
  auto* list = dynamic_cast<CVerticalScrollList*>(object);
  ASSERT_NE(list, nullptr);
  if (list->GetListItemCount() == 0) list->InsertListItem(0);
  CProperty* tree = Show(object);
  CProperty* items = tree->FindPropertyByName("#TextItems", 1);
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->GetChildCount(), list->GetListItemCount());
  CProperty* first = items->GetChildAt(0);
  ASSERT_EQ(first->GetChildCount(), 10);  // also serial join, synchronize and the four icon groups
  CProperty* serial = first->FindPropertyByIdAndItem(2706, 0, 0);
  ASSERT_NE(serial, nullptr);
  serial->SetValue("44");
  manager->ApplyToSelection(serial, object, TRUE);
  EXPECT_EQ(list->GetListItem(0)->m_nSerialJoin, 44);
  // A row beyond the list's items changes nothing.
  serial->SetSubItemNumber(99);
  serial->SetValue("45");
  manager->ApplyToSelection(serial, object, TRUE);
  EXPECT_EQ(list->GetListItem(0)->m_nSerialJoin, 44);
  EXPECT_EQ(UndoSteps(), 1);
}

}  // namespace

namespace {

// The list join of scrolling lists must be an analog join in the panel's
// range: 70000 is refused and the row shows the kept join again.
TEST_F(GridManagerTest, AListJoinOutsideTheRangeIsRefused) {
  for (int kind : {36, 39}) {
    SCOPED_TRACE(kind);
    page = document->CreatePageItem(("Lists " + std::to_string(kind)).c_str(), FALSE);
    CDrawObj* list = Make(kind);
    Show(list);
    CProperty* row = Row(321);
    ASSERT_NE(row, nullptr);
    row->SetValue("21");
    manager->ApplyToSelection(row, list, TRUE);
    EXPECT_EQ(UndoSteps(), 1);
    const std::vector<BYTE> before = Stored(*list);
    row->SetValue("70000");
    manager->ApplyToSelection(row, list, TRUE);
    EXPECT_EQ(row->GetValue(), "21");
    EXPECT_EQ(Stored(*list), before);
    EXPECT_EQ(UndoSteps(), 1);
  }
}

}  // namespace

namespace {

// A decimal format that needs more digits than the gauge shows widens the
// digit count instead of being refused.
// Changing a state's picture moves the object's reference from the old
// image resource to the new one, and undo moves it back: unused pictures
// stay findable by the clean-up.
TEST_F(GridManagerTest, AStatesPictureMovesItsResourceReference) {
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(qv::image::EncodePng(qv::image::Image(4, 4, {10, 20, 30, 255}), png));
  CResourceItem* images[2] = {};
  const char* names[2] = {"first.png", "second.png"};
  for (int i = 0; i < 2; ++i) {
    auto item = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString(names[i]), FALSE);
    item->SetData(std::vector<BYTE>(png.begin(), png.end()));
    images[i] = static_cast<CResourceItem*>(document->AddItem(std::move(item)));
    ASSERT_NE(images[i], nullptr);
  }
  CDrawObj* button = Make(1);
  Show(button);
  auto pick = [&](const char* name) {
    CProperty* row = Row(1601);
    ASSERT_NE(row, nullptr);
    row->SetValue(name);
    manager->ApplyToSelection(row, button, TRUE);
  };
  pick("first.png");
  // The state's picture and what the object shows of it each hold one.
  const int held = images[0]->GetObjectRefCount(button);
  EXPECT_GT(held, 0);
  pick("second.png");
  EXPECT_EQ(images[0]->GetObjectRefCount(button), 0);
  EXPECT_EQ(images[1]->GetObjectRefCount(button), held);
  for (int round = 0; round < 2; ++round) {  // references never pile up
    page->Undo();
    EXPECT_EQ(images[0]->GetObjectRefCount(button), held);
    EXPECT_EQ(images[1]->GetObjectRefCount(button), 0);
    page->Redo();
    EXPECT_EQ(images[0]->GetObjectRefCount(button), 0);
    EXPECT_EQ(images[1]->GetObjectRefCount(button), held);
  }
}

TEST_F(GridManagerTest, DigitalGaugeDigitsAndDecimalFormat) {
  CDrawObj* gauge = Make(12);
  Show(gauge);
  auto* state = dynamic_cast<CDigitalGaugePropState*>(gauge->GetInactivePropState(0));
  ASSERT_NE(state, nullptr);
  CProperty* digits = Row(1309);
  digits->SetValue("1234");
  digits->SetSelectedIndex(3);
  manager->ApplyToSelection(digits, gauge, TRUE);
  EXPECT_EQ(state->m_nDigits, 4);
  digits->SetValue("something");
  digits->SetSelectedIndex(2);
  manager->ApplyToSelection(digits, gauge, TRUE);
  EXPECT_EQ(state->m_nDigits, 3);
  CProperty* format = Row(1310);
  format->SetValue("1.2345");
  format->SetSelectedIndex(4);
  manager->ApplyToSelection(format, gauge, TRUE);
  EXPECT_EQ(state->m_nDecimalPosition, 4);
  EXPECT_EQ(state->m_nDigits, 5);
  EXPECT_EQ(Row(1309)->GetSelectedIndex(), 4);
  page->Undo();
  EXPECT_EQ(state->m_nDigits, 3);
}

}  // namespace

namespace {

// On video windows a colour flag of code 1 (the video shows through)
// shows the state's video row.
TEST_F(GridManagerTest, AVideoFlagShowsTheVideoRow) {
  CDrawObj* video = Make(23);
  Show(video);
  CProperty* flag = Row(1024);
  ASSERT_NE(flag, nullptr);
  flag->SetChoiceList("Solid(0)|Video(1)|Transparent(2)");
  flag->ParseChoiceCodes();
  flag->SetSelectedIndex(1);
  manager->ApplyToSelection(flag, video, TRUE);
  EXPECT_EQ(video->GetInactivePropState(0)->GetFaceColorFlag(), 1);
  EXPECT_EQ(Row(1041)->GetVisibleFlag(), 1);
  flag->SetSelectedIndex(0);
  manager->ApplyToSelection(flag, video, TRUE);
  EXPECT_EQ(Row(1041)->GetVisibleFlag(), 0);
  EXPECT_EQ(Row(1012)->GetVisibleFlag(), 1);
}

}  // namespace

namespace {

// The video switching effect on a panel that names its effects (each
// direction a value of the panel's own) and with the fixed codes: the name
// and direction rows write one packed value, its rows follow the name, and
// a value the panel cannot hold is refused with the object unchanged and
// no undo step.
TEST_F(EveryRowTest, VideoSwitchingEffectsFollowThePanelsEffects) {
  UseMediaPanel();
  struct Case {
    const char* panel;
    int stored;  // the window's effect value before the edit
    int id;      // 2028 by name, 2060 by direction number
    const char* name;
    int direction;
    int expected;  // the stored value afterwards (-1: refused)
    bool directionShown, timeShown;
  };
  const Case cases[] = {
      // Reveal with direction id 1 is the panel's value 18; the cut has
      // neither direction nor time.
      {"HMDX-10", 18, 2028, "Pan", -1, 3 + 16, true, true},
      {"HMDX-10", 18, 2028, "Cut", -1, 0, false, false},
      {"HMDX-10", 3, 2060, nullptr, 2, 3 + 32, true, true},
      {"HMDX-10", 1, 2028, "Reveal", -1, 2, true, true},
      {"HMDX-10", 3, 2060, nullptr, 7, -1, true, true},     // Pan has no direction 7
      {"HMDX-10", 3, 2028, "Stretch", -1, -1, true, true},  // not an effect of this panel
      // The fixed codes: 10 to 14 keep the direction in two digits, the
      // others add it.
      {"QV-TEST", 1003, 2028, "Zoom", -1, 1403, true, true},
      {"QV-TEST", 1100, 2028, "Fly", -1, 32832, true, true},
      {"QV-TEST", 1200, 2060, nullptr, 5, 1205, true, true},
      // Stretch and Fly carry a direction only on panels of video source
      // type 7: elsewhere the direction would change the effect.
      {"QV-TEST", 32784, 2060, nullptr, 2, -1, true, true},
      {"QV-TEST", 1200, 2060, nullptr, 100, -1, true, true},
      {"QV-TEST", 1200, 2028, "Wipe", -1, -1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " row " + std::to_string(c.id) + " from " + std::to_string(c.stored));
    ASSERT_EQ(pnlSetCurrentPanelType(c.panel), PNL_OK);
    document->SetPanelType(c.panel);
    page = document->CreatePageItem(("Video " + std::to_string(&c - cases)).c_str(), FALSE);
    auto* video = dynamic_cast<CVideoWindowBase*>(Make(23));
    ASSERT_NE(video, nullptr);
    video->m_nDefEffect = c.stored;
    Show(video);
    CProperty* row = Row(c.id);
    ASSERT_NE(row, nullptr);
    const CString shownName = Row(2028)->GetValue();
    const int shownDirection = Row(2060)->GetSelectedIndex();
    const std::vector<BYTE> before = Stored(*video);
    if (c.name) {
      row->SetValue(c.name);
      const int index = row->GetChoiceIndex(c.name, 0);
      if (index >= 0) row->SetSelectedIndex(index);
    } else {
      row->SetSelectedIndex(c.direction);
    }
    manager->ApplyToSelection(row, video, TRUE);
    if (c.expected < 0) {
      EXPECT_EQ(Stored(*video), before);
      EXPECT_EQ(video->m_nDefEffect, c.stored);
      EXPECT_EQ(UndoSteps(), 0);
      EXPECT_EQ(Row(2028)->GetValue(), shownName);
      EXPECT_EQ(Row(2060)->GetSelectedIndex(), shownDirection);
      continue;
    }
    EXPECT_EQ(video->m_nDefEffect, c.expected);
    EXPECT_EQ(UndoSteps(), 1);
    manager->UpdateObjectValues(video);
    EXPECT_EQ(Row(2028)->GetValue(), CPropertyGridManager::GetEffectName(c.expected));
    EXPECT_EQ(Row(2060)->GetSelectedIndex(), CPropertyGridManager::GetEffectDirection(c.expected));
    EXPECT_EQ(Row(2060)->GetVisibleFlag() != 0, c.directionShown);
    EXPECT_EQ(Row(2055)->GetVisibleFlag() != 0, c.timeShown);
    page->Undo();
    EXPECT_EQ(video->m_nDefEffect, c.stored);
    page->Redo();
    EXPECT_EQ(video->m_nDefEffect, c.expected);
  }
}

// The effect time lies within the panel's limits for the effect (1 to 30
// with the fixed codes); a time outside them keeps its message, the row
// shows the kept time and nothing changes.
TEST_F(EveryRowTest, VideoEffectTimesOutsideTheEffectsLimitsAreRefused) {
  UseMediaPanel();
  const struct {
    const char* panel;
    int effect;
    const char* time;
    const char* message;  // null: taken
  } cases[] = {
      {"HMDX-10", 3, "10", nullptr},
      {"HMDX-10", 3, "11", "Please enter a number between 1 and 10"},
      {"HMDX-10", 1, "0", "Please enter a number between 1 and 10"},
      {"QV-TEST", 1100, "30", nullptr},
      {"QV-TEST", 1100, "31", "Please enter a number between 1 and 30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + c.time);
    ASSERT_EQ(pnlSetCurrentPanelType(c.panel), PNL_OK);
    document->SetPanelType(c.panel);
    page = document->CreatePageItem((std::string("Time ") + c.panel + c.time).c_str(), FALSE);
    auto* video = dynamic_cast<CVideoWindowBase*>(Make(23));
    ASSERT_NE(video, nullptr);
    video->m_nDefEffect = c.effect;
    video->m_nDefDuration = 4;
    Show(video);
    CProperty* row = Row(2055);
    ASSERT_NE(row, nullptr);
    messages.texts.clear();
    row->SetValue(c.time);
    manager->ApplyToSelection(row, video, TRUE);
    if (c.message) {
      EXPECT_EQ(messages.texts, std::vector<std::string>{c.message});
      EXPECT_EQ(video->m_nDefDuration, 4);
      EXPECT_EQ(row->GetValue(), "4");
      EXPECT_EQ(UndoSteps(), 0);
    } else {
      EXPECT_TRUE(messages.texts.empty());
      EXPECT_EQ(video->m_nDefDuration, std::atoi(c.time));
      EXPECT_EQ(UndoSteps(), 1);
    }
  }
}

// The translucency of a subpage reference is the reference's own, of any
// other object its state's.
TEST_F(GridManagerTest, TranslucencyOfSubpageReferencesAndStates) {
  page = document->CreatePageItem("Translucent", FALSE);
  auto* reference = dynamic_cast<CSubObject*>(Make(10));
  ASSERT_NE(reference, nullptr);
  Show(reference);
  CProperty* row = Row(2202);
  ASSERT_NE(row, nullptr);
  const int stateBefore = reference->GetInactivePropState(0)->GetTranslucency();
  row->SetValue("35");
  manager->ApplyToSelection(row, reference, TRUE);
  EXPECT_EQ(reference->m_nTranslucency, 35);
  EXPECT_EQ(reference->GetInactivePropState(0)->GetTranslucency(), stateBefore);
  page->Undo();
  EXPECT_EQ(reference->m_nTranslucency, 0);
  page->Redo();
  EXPECT_EQ(reference->m_nTranslucency, 35);
  manager->UpdateObjectValues(reference);
  EXPECT_EQ(Row(2202)->GetValue(), "35");

  // Another object's row (no shipped panel gives one) is a state's and
  // takes the value into that state.
  CDrawObj* button = Make(20);
  ASSERT_NE(button, nullptr);
  CDrawObjPropState* state = button->GetInactivePropState(0);
  ASSERT_NE(state, nullptr);
  const int buttonBefore = state->GetTranslucency();
  row = Row(2202);
  row->SetStateNumber(1);
  row->SetValue("60");
  manager->ApplyToSelection(row, button, TRUE);
  EXPECT_EQ(state->GetTranslucency(), 60);
  EXPECT_EQ(reference->m_nTranslucency, 35);
  page->Undo();
  EXPECT_EQ(state->GetTranslucency(), buttonBefore);
  EXPECT_EQ(reference->m_nTranslucency, 35);
}

// A line's end-point rows (106-109, rows no shipped panel gives) read and
// move the sides of its rectangle; on panel code 11 the bottom and the top
// stay at one height on the page grid and the free ends' rows are hidden.
TEST_F(GridManagerTest, ALinesEndPointsMoveItsRectangle) {
  ASSERT_EQ(pnlSetCurrentPanelType("ZDLX-2"), PNL_OK);
  const int highest = static_cast<int>(pnlGetMaxPageSize() >> 16);
  ASSERT_GT(highest, 24);
  const std::string top = std::to_string(highest);
  struct Case {
    std::string panel;
    int id;
    std::string typed;
    CRect moved;        // from (10, 20, 110, 60)
    std::string shown;  // the edited row's text afterwards
    std::string other;  // the other height row's text ("" when left)
  };
  const Case cases[] = {
      {"QV-3500", 106, "150", CRect(10, 20, 150, 60), "150", ""},
      {"QV-3500", 107, "13", CRect(10, 20, 110, 13), "13", ""},
      {"QV-3500", 108, "5", CRect(5, 20, 110, 60), "5", ""},
      {"QV-3500", 109, "-4", CRect(10, -4, 110, 60), "-4", ""},
      {"ZDLX-2", 107, "13", CRect(10, 16, 110, 16), "16", "16"},
      {"ZDLX-2", 107, "11", CRect(10, 8, 110, 8), "8", "8"},
      {"ZDLX-2", 107, std::to_string(highest + 40), CRect(10, highest, 110, highest), top, top},
      {"ZDLX-2", 109, "-5", CRect(10, 0, 110, 0), "0", "0"},
      {"ZDLX-2", 109, "24", CRect(10, 24, 110, 24), "24", "24"},
      {"ZDLX-2", 106, "50", CRect(10, 20, 50, 60), "50", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel + " row " + std::to_string(c.id) + " " + c.typed);
    ASSERT_EQ(pnlSetCurrentPanelType(c.panel.c_str()), PNL_OK);
    document->SetPanelType(c.panel.c_str());
    page = document->CreatePageItem(("Line " + std::to_string(&c - cases)).c_str(), FALSE);
    page->GetPageData()->m_nGridY = 8;
    CDrawObj* line = Make(4);
    ASSERT_NE(line, nullptr);
    line->MoveToRect(CRect(10, 20, 110, 60));
    Show(line);
    CProperty* tree = manager->GetCurrentTree();
    ASSERT_NE(tree, nullptr);
    for (int id : {106, 107, 108, 109}) {
      if (tree->FindPropertyByIdAndItem(id, 0, 1)) continue;
      auto row = std::make_unique<CProperty>();
      row->SetPropertyId(id);
      row->SetKind(2);  // a number typed as text
      row->SetStateNumber(1);
      row->SetOwningObject(line);
      row->SetVisible(1);
      tree->AddChild(std::move(row));
    }
    manager->UpdateObjectValues(line);
    EXPECT_EQ(Row(106)->GetValue(), "110");
    EXPECT_EQ(Row(107)->GetValue(), "60");
    EXPECT_EQ(Row(108)->GetValue(), "10");
    EXPECT_EQ(Row(109)->GetValue(), "20");
    const bool narrow = c.panel == "ZDLX-2";
    EXPECT_EQ(Row(106)->GetVisibleFlag(), narrow ? 0 : 1);
    EXPECT_EQ(Row(108)->GetVisibleFlag(), narrow ? 0 : 1);
    const int steps = UndoSteps();
    CProperty* row = Row(c.id);
    row->SetValue(c.typed.c_str());
    manager->ApplyToSelection(row, line, TRUE);
    EXPECT_EQ(line->GetPosition(), c.moved);
    EXPECT_EQ(Row(c.id)->GetValue(), c.shown.c_str());
    if (!c.other.empty()) {
      EXPECT_EQ(Row(c.id == 107 ? 109 : 107)->GetValue(), c.other.c_str());
    }
    EXPECT_EQ(UndoSteps(), steps + 1);
    page->Undo();
    EXPECT_EQ(line->GetPosition(), CRect(10, 20, 110, 60));
  }
}

// The item texts of a subpage reference (ids 201, 203-216, rows no shipped
// panel gives) name its items: the first name fills the empty list of 16,
// undo takes the list back as it was; another object has no item names to
// set, and its row keeps its text.
TEST_F(GridManagerTest, ItemTextsNameTheItemsOfASubpageReference) {
  page = document->CreatePageItem("Items", FALSE);
  auto* reference = dynamic_cast<CSubObject*>(Make(10));
  ASSERT_NE(reference, nullptr);
  Show(reference);
  CStringArray& names = reference->GetNavigationEntries();
  ASSERT_TRUE(names.IsEmpty());
  struct Case {
    int id, subItem;
    const char* text;
  };
  const Case cases[] = {{201, 0, "Lights"}, {205, 4, "Shades"}, {216, 15, "Last"}, {203, 16, "Beyond"}};
  const int steps = UndoSteps();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CProperty row;
    row.SetPropertyId(c.id);
    row.SetStateNumber(1);
    row.SetSubItemNumber(c.subItem);
    row.SetOwningObject(reference);
    row.SetRoot(manager->GetCurrentTree());
    row.SetValue(c.text);
    manager->ApplyPropertyValue(reference, &row, document.get(), 1, 1, 1);
    ASSERT_EQ(names.GetSize(), 16);
    if (c.subItem < 16) {
      EXPECT_EQ(names[c.subItem], c.text);
    }
    row.SetValue("?");
    manager->ReadPropertyValue(reference, &row, document.get(), 1, 1);
    EXPECT_EQ(row.GetValue(), c.subItem < 16 ? CString(c.text) : CString("?"));
  }
  EXPECT_EQ(names[1], "");
  EXPECT_EQ(UndoSteps(), steps + 4);
  for (int i = 0; i < 4; ++i) page->Undo();
  EXPECT_TRUE(names.IsEmpty());
  page->Redo();
  ASSERT_EQ(names.GetSize(), 16);
  EXPECT_EQ(names[0], "Lights");
  EXPECT_EQ(names[4], "");

  CDrawObj* button = Make(20);
  ASSERT_NE(button, nullptr);
  CProperty row;
  row.SetPropertyId(207);
  row.SetStateNumber(1);
  row.SetSubItemNumber(2);
  row.SetOwningObject(button);
  row.SetValue("Kept");
  const int before = UndoSteps();
  manager->ApplyPropertyValue(button, &row, document.get(), 1, 1, 1);
  manager->ReadPropertyValue(button, &row, document.get(), 1, 1);
  EXPECT_EQ(row.GetValue(), "Kept");
  EXPECT_EQ(UndoSteps(), before);
}

// On a panel of effect type 7 the translucency row of a subpage reference
// shows the hide effect while the translucency is 0, and the hide time
// while the hide effect is not 0.
TEST_F(GridManagerTest, TranslucencyShowsTheHideEffectOnEffectType7) {
  const std::string folder = TestTempFolder("propgrid_effect7");
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::string(QV_SOURCE_ROOT) + "/data/devices/devices.txt", folder + "/devices.txt",
                             std::filesystem::copy_options::overwrite_existing);
  {
    std::FILE* file = std::fopen((folder + "/devices.txt").c_str(), "a");
    ASSERT_NE(file, nullptr);
    std::fputs("\n[panel QV-EFFECT7]\nlike = QV-3500\neffecttype = 7\n", file);
    std::fclose(file);
  }
  qvpanelcaps::ResetLibrary();
  ASSERT_EQ(pnlOpenNewDatabase(folder.c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
  ASSERT_EQ(pnlSetCurrentPanelType("QV-EFFECT7"), PNL_OK);
  ASSERT_EQ(pnlGetEffectType(""), 7);
  document->SetPanelType("QV-EFFECT7");
  page = document->CreatePageItem("Effect 7", FALSE);
  auto* reference = dynamic_cast<CSubObject*>(Make(10));
  ASSERT_NE(reference, nullptr);
  Show(reference);
  ASSERT_TRUE(Row(2202) && Row(2211) && Row(2210));
  const struct {
    const char* translucency;
    const char* hideEffect;  // the hide effect row's text
    bool effectShown, timeShown;
  } cases[] = {
      {"0", "0", true, false},
      {"0", "3", true, true},
      {"40", "3", false, true},
      {"40", "0", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.translucency) + " " + c.hideEffect);
    Row(2211)->SetValue(c.hideEffect);
    CProperty* row = Row(2202);
    row->SetValue(c.translucency);
    manager->ApplyToSelection(row, reference, TRUE);
    EXPECT_EQ(reference->m_nTranslucency, std::atoi(c.translucency));
    EXPECT_EQ(Row(2211)->GetVisibleFlag() != 0, c.effectShown);
    EXPECT_EQ(Row(2210)->GetVisibleFlag() != 0, c.timeShown);
  }
}

}  // namespace

namespace {

// The two graphics of a vertical scroll list's bar: an emptied image row
// keeps the graphic (and names it in the group row), "<None>" lets it go,
// a project image is bound and undo binds the old one again; dithering
// "off" keeps the dither style; the transparency row shows the colour row;
// a choice outside a row's list is refused and changes nothing.
TEST_F(GridManagerTest, VerticalScrollListBarGraphics) {
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(qv::image::EncodePng(qv::image::Image(4, 4, {10, 20, 30, 255}), png));
  auto resource = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString("bar.png"), FALSE);
  resource->SetData(std::vector<BYTE>(png.begin(), png.end()));
  auto* image = static_cast<CResourceItem*>(document->AddItem(std::move(resource)));
  ASSERT_NE(image, nullptr);
  CDrawObj* object = Make(39);
  auto* list = dynamic_cast<CVerticalScrollList*>(object);
  ASSERT_NE(list, nullptr);
  Show(object);
  auto apply = [&](int id, const char* text, int number) {
    CProperty* row = Row(id);
    EXPECT_NE(row, nullptr) << id;
    if (!row) return;
    if (text) row->SetValue(text);
    if (number != -2) row->SetSelectedIndex(number);
    manager->ApplyToSelection(row, object, TRUE);
  };

  for (int graphic : {0, 1}) {
    SCOPED_TRACE(graphic);
    const int base = graphic == 0 ? 370 : 390;
    const int steps = UndoSteps();
    apply(base + 1, "bar.png", -2);
    EXPECT_EQ(list->GetBarImageName(graphic), "bar.png");
    EXPECT_EQ(list->GetBarImage(graphic)->GetResourceItem(), image);
    EXPECT_GT(image->GetObjectRefCount(list), 0);
    // Emptied: the graphic stays, both rows name it, no step.
    apply(base + 1, "", -2);
    EXPECT_EQ(list->GetBarImageName(graphic), "bar.png");
    EXPECT_EQ(Row(base + 1)->GetValue(), "bar.png");
    EXPECT_EQ(Row(370)->GetValue(), "bar.png");
    EXPECT_EQ(UndoSteps(), steps + 1);
    // "<None>" lets the graphic go; undo binds it again.
    apply(base + 1, "<None>", -2);
    EXPECT_EQ(list->GetBarImageName(graphic), "");
    EXPECT_EQ(list->GetBarImage(graphic)->GetResourceItem(), nullptr);
    apply(base + 1, "", -2);
    EXPECT_EQ(Row(370)->GetValue(), "<None>");
    page->Undo();
    EXPECT_EQ(list->GetBarImageName(graphic), "bar.png");
    EXPECT_EQ(list->GetBarImage(graphic)->GetResourceItem(), image);

    // Dithering: 3 is style 2; off keeps the style.
    apply(base + 2, nullptr, 3);
    EXPECT_TRUE(list->GetBarImage(graphic)->m_bDither);
    EXPECT_EQ(list->GetBarImage(graphic)->m_nDitherStyle, 2);
    apply(base + 2, nullptr, 0);
    EXPECT_FALSE(list->GetBarImage(graphic)->m_bDither);
    EXPECT_EQ(list->GetBarImage(graphic)->m_nDitherStyle, 2);

    // Transparency shows the transparent colour's row.
    apply(base + 4, nullptr, 1);
    EXPECT_TRUE(list->GetBarImage(graphic)->m_bTransparent);
    EXPECT_TRUE(Row(base + 5)->GetVisibleFlag());
    apply(base + 4, nullptr, 0);
    EXPECT_FALSE(Row(base + 5)->GetVisibleFlag());

    // Out of the rows' lists: refused, nothing stored, no step, the rows
    // show the list's values.
    const std::vector<BYTE> before = Stored(*object);
    const int kept = UndoSteps();
    const struct {
      int offset, number;
      const char* shown;
    } refused[] = {{2, 9, "Disable"}, {2, -1, "Disable"}, {3, 2, "No"}, {4, 5, "No"}, {4, -1, "No"}};
    for (const auto& r : refused) {
      SCOPED_TRACE(base + r.offset);
      apply(base + r.offset, nullptr, r.number);
      EXPECT_EQ(Stored(*object), before);
      EXPECT_EQ(UndoSteps(), kept);
      EXPECT_EQ(Row(base + r.offset)->GetValue(), r.shown);
    }
  }

  // The values are the list's saved bar images: a saved and reloaded list
  // has them.
  apply(372, nullptr, 5);
  apply(393, nullptr, 1);
  apply(394, nullptr, 1);
  CProperty* colour = Row(395);
  colour->SetColor(0x123456);
  manager->ApplyToSelection(colour, object, TRUE);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.Context().fileVersion = 6200;
    list->Serialize(ar);
    ar.Close();
  }
  std::vector<BYTE> bytes = file.Detach();
  CVerticalScrollList copy;
  CMemFile in(bytes.data(), bytes.size());
  CArchive ar(&in, CArchive::load);
  ar.Context().fileVersion = 6200;
  copy.Serialize(ar);
  EXPECT_EQ(copy.GetBarImageName(0), "bar.png");
  EXPECT_EQ(copy.GetBarImageName(1), "bar.png");
  EXPECT_EQ(copy.GetBarImage(0)->m_nDitherStyle, 4);
  EXPECT_TRUE(copy.GetBarImage(0)->m_bDither);
  EXPECT_EQ(copy.GetBarImageCompressed(1), 1);
  EXPECT_TRUE(copy.GetBarImage(1)->m_bTransparent);
  EXPECT_EQ(copy.GetBarImage(1)->m_crBleed, 0x123456u);
}

}  // namespace

namespace {

// The rows of a page's background animation: its images listed by file
// name (an image row shows its frame and is no edit of the page), its join
// (a protected join refused with the kept join shown again, an accepted one
// one undo step); a page without one keeps nothing. The 16-bit row shows
// the dithering row.
TEST_F(EveryRowTest, PageBackgroundAnimationAndSixteenBitRows) {
  auto& protect = document->GetPrjData()->m_protect;
  protect.m_bActive = 1;
  protect.m_nAnalogFrom = 100;
  protect.m_nAnalogTo = 199;
  CPrjItem* item = document->CreatePageItem("Animated", FALSE);
  ASSERT_NE(item, nullptr);
  CAnimatedObject* animation = AddBackgroundAnimation(*item, {"pics\\first.png", "second.png"});
  ASSERT_NE(animation, nullptr);
  animation->SetMainJoin(12);
  manager->ShowPageProperties(item, 0);
  manager->RefreshTreeValues(item, 0);
  CProperty* tree = manager->GetCurrentTree();
  ASSERT_NE(tree, nullptr);
  auto row = [&](int id) { return tree->FindPropertyByIdAndItem(id, 0, 0); };
  auto steps = [&] { return item->GetUndoHistory() ? item->GetUndoHistory()->GetUndoCount() : 0; };
  CProperty* images = row(20321);
  ASSERT_NE(images, nullptr);
  ASSERT_EQ(images->GetChildCount(), 2);
  EXPECT_EQ(images->GetChildAt(0)->GetName(), "Image 1");
  EXPECT_EQ(images->GetChildAt(0)->GetValue(), "first.png");
  EXPECT_EQ(images->GetChildAt(1)->GetName(), "Image 2");
  EXPECT_EQ(images->GetChildAt(1)->GetSubItemNumber(), 1);
  EXPECT_EQ(manager->GetFrameFileNames(), (std::vector<CString>{"first.png", "second.png"}));

  const std::vector<BYTE> start = StoredPage(*item->GetPageData());
  manager->ApplyPagePropertyValue(images->GetChildAt(1), document.get());
  EXPECT_EQ(animation->m_nShownFrame, 1);
  EXPECT_EQ(StoredPage(*item->GetPageData()), start);
  EXPECT_EQ(steps(), 0);

  CProperty* join = row(20316);
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->GetValue(), "12");
  join->SetValue("150");
  manager->ApplyPagePropertyValue(join, document.get());
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Join 150 is protected join"});
  EXPECT_EQ(animation->GetMainJoin(), 12);
  EXPECT_EQ(join->GetValue(), "12");
  EXPECT_EQ(StoredPage(*item->GetPageData()), start);
  EXPECT_EQ(steps(), 0);
  join->SetValue("25");
  manager->ApplyPagePropertyValue(join, document.get());
  EXPECT_EQ(animation->GetMainJoin(), 25);
  EXPECT_EQ(steps(), 1);
  item->Undo();
  EXPECT_EQ(animation->GetMainJoin(), 12);
  EXPECT_EQ(StoredPage(*item->GetPageData()), start);
  item->Redo();
  EXPECT_EQ(animation->GetMainJoin(), 25);

  // 16 bits show the dithering row; a choice outside the list is refused.
  CProperty* bits = row(20305);
  ASSERT_NE(bits, nullptr);
  bits->SetSelectedIndex(1);
  manager->ApplyPagePropertyValue(bits, document.get());
  EXPECT_EQ(item->GetPageData()->m_b16Bit, 1);
  EXPECT_TRUE(row(20302)->GetVisibleFlag());
  bits->SetSelectedIndex(0);
  manager->ApplyPagePropertyValue(bits, document.get());
  EXPECT_EQ(item->GetPageData()->m_b16Bit, 0);
  EXPECT_FALSE(row(20302)->GetVisibleFlag());
  const int kept = steps();
  const std::vector<BYTE> before = StoredPage(*item->GetPageData());
  bits->SetSelectedIndex(2);
  manager->ApplyPagePropertyValue(bits, document.get());
  EXPECT_EQ(StoredPage(*item->GetPageData()), before);
  EXPECT_EQ(steps(), kept);
  EXPECT_EQ(bits->GetSelectedIndex(), 0);
  EXPECT_EQ(bits->GetValue(), "No");

  // A page without a background animation: no images, its join row keeps
  // what it shows and changes nothing.
  CPrjItem* plain = document->CreatePageItem("Plain", FALSE);
  ASSERT_NE(plain, nullptr);
  CQWNObjectFactory factory;
  auto* other = dynamic_cast<CAnimatedObject*>(factory.NewObject(25, TRUE, 0, 0, 50, 50));
  ASSERT_NE(other, nullptr);
  other->AddFrameName("third.png");  // not the page's image
  other->SetPageItem(plain);
  ASSERT_TRUE(plain->AddObject(other));
  manager->ShowPageProperties(plain, 0);
  manager->RefreshTreeValues(plain, 0);
  tree = manager->GetCurrentTree();
  ASSERT_NE(row(20321), nullptr);
  EXPECT_EQ(row(20321)->GetChildCount(), 0);
  const std::vector<BYTE> plainBefore = StoredPage(*plain->GetPageData());
  row(20316)->SetValue("30");
  manager->ApplyPagePropertyValue(row(20316), document.get());
  EXPECT_EQ(StoredPage(*plain->GetPageData()), plainBefore);
  EXPECT_EQ(other->GetMainJoin(), 0);
  EXPECT_EQ(plain->GetUndoHistory() ? plain->GetUndoHistory()->GetUndoCount() : 0, 0);
}

}  // namespace

namespace {

// The bar graphics hold the project's pictures by reference: each edit
// takes and gives back exactly one reference per graphic, undo and redo
// included, and an edit of several selected lists is one undo step that
// takes all of them back.
TEST_F(GridManagerTest, BarGraphicsHoldTheirPicturesOnceAndSeveralListsAreOneStep) {
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(qv::image::EncodePng(qv::image::Image(4, 4, {10, 20, 30, 255}), png));
  auto add = [&](const char* name) {
    auto resource = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString(name), FALSE);
    resource->SetData(std::vector<BYTE>(png.begin(), png.end()));
    return static_cast<CResourceItem*>(document->AddItem(std::move(resource)));
  };
  CResourceItem* a = add("a.png");
  CResourceItem* b = add("b.png");
  ASSERT_TRUE(a && b);
  auto* list = dynamic_cast<CVerticalScrollList*>(Make(39));
  auto* other = dynamic_cast<CVerticalScrollList*>(Make(39));
  ASSERT_TRUE(list && other);
  Show(list);
  auto apply = [&](int id, const char* text) {
    CProperty* row = Row(id);
    ASSERT_NE(row, nullptr) << id;
    row->SetValue(text);
    manager->ApplyToSelection(row, list, TRUE);
  };
  // The references of a and b held by the list, then by the other list.
  auto refs = [&] {
    return std::vector<int>{a->GetObjectRefCount(list), b->GetObjectRefCount(list), a->GetObjectRefCount(other),
                            b->GetObjectRefCount(other)};
  };
  using Refs = std::vector<int>;
  apply(371, "a.png");
  apply(391, "a.png");
  EXPECT_EQ(refs(), (Refs{2, 0, 0, 0}));
  apply(371, "b.png");
  EXPECT_EQ(refs(), (Refs{1, 1, 0, 0}));
  apply(391, "<None>");
  EXPECT_EQ(refs(), (Refs{0, 1, 0, 0}));
  apply(391, "missing.png");
  EXPECT_EQ(refs(), (Refs{0, 1, 0, 0}));
  apply(371, "");  // refused: the graphic stays
  EXPECT_EQ(refs(), (Refs{0, 1, 0, 0}));
  page->Undo();
  EXPECT_EQ(refs(), (Refs{0, 1, 0, 0}));
  page->Undo();
  EXPECT_EQ(refs(), (Refs{1, 1, 0, 0}));
  page->Undo();
  EXPECT_EQ(refs(), (Refs{2, 0, 0, 0}));
  for (int i = 0; i < 3; ++i) page->Redo();
  EXPECT_EQ(refs(), (Refs{0, 1, 0, 0}));
  for (int i = 0; i < 5; ++i) page->Undo();
  EXPECT_EQ(refs(), (Refs{0, 0, 0, 0}));

  // Both lists selected: one step binds and lets go of both.
  manager->SetSelectedObjects({list, other});
  manager->ShowObjectProperties(list, document.get(), 0, nullptr, 0);
  apply(371, "a.png");
  EXPECT_EQ(refs(), (Refs{1, 0, 1, 0}));
  page->Undo();
  EXPECT_EQ(refs(), (Refs{0, 0, 0, 0}));
  EXPECT_EQ(list->GetBarImageName(0), "");
  EXPECT_EQ(other->GetBarImageName(0), "");
  page->Redo();
  EXPECT_EQ(refs(), (Refs{1, 0, 1, 0}));
  EXPECT_EQ(other->GetBarImageName(0), "a.png");
}

// A grid edit's step of each kind that puts back values its row does not
// carry (a video window's switching effect, a reference's or a state's
// translucency, a list's bar graphic, of one object or two) is undone and
// redone around the editor's move of the same objects: the page comes back
// byte for byte, and the objects are the ones edited throughout.
TEST_F(EveryRowTest, AGridEditIsUndoneAndRedoneAroundAMoveOfItsObjects) {
  // Its pages take video windows too.
  UseMediaPanel("objects = 1 2 5 10 11 12 13 15 16 17 18 19 20 23 25 26 27 36 39\n");
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(qv::image::EncodePng(qv::image::Image(4, 4, {10, 20, 30, 255}), png));
  auto resource = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString("bar.png"), FALSE);
  resource->SetData(std::vector<BYTE>(png.begin(), png.end()));
  ASSERT_NE(document->AddItem(std::move(resource)), nullptr);
  // A reference off the page gives the translucency row another object's
  // state takes (no shipped panel gives other objects one).
  CDrawObj* reference = Make(10);
  ASSERT_NE(reference, nullptr);

  struct Case {
    const char* what;
    int kind;
    int id;
    const char* text;
    int rowKindOfReference;  // 1: the row is the off-page reference's, in state 1
    int count;               // objects of the kind on the page, all selected
  };
  const Case cases[] = {
      {"video switching effect", 23, 2028, "Zoom", 0, 1}, {"video effect time", 23, 2055, "30", 0, 1},
      {"subpage translucency", 10, 2202, "35", 0, 1},     {"state translucency", 20, 2202, "60", 1, 1},
      {"bar graphic", 39, 371, "bar.png", 0, 1},          {"bar graphic of two lists", 39, 391, "bar.png", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    page = document->CreatePageItem(c.what, FALSE);
    ASSERT_NE(page, nullptr);
    // Another object stands before the edited ones in the page's list.
    CQWNObjectFactory factory;
    std::vector<CDrawObj*> placed;
    for (int kind : std::vector<int>{20, c.kind, c.kind}) {
      if (placed.size() == static_cast<size_t>(c.count) + 1) break;
      CDrawObj* object = factory.NewObject(kind, TRUE, 10 + 30 * static_cast<int>(placed.size()), 20, 110, 70);
      ASSERT_NE(object, nullptr);
      object->SetPageItem(page);
      ASSERT_EQ(page->AddObject(object), 1);
      placed.push_back(object);
    }
    if (auto* video = dynamic_cast<CVideoWindowBase*>(placed[1])) video->m_nDefEffect = 1100;
    // The grid follows the page as the program's frame binds it: the
    // objects now in the edited objects' places.
    auto bound = [&] {
      std::vector<CDrawObj*> now;
      CObList* list = page->GetDrawObjList();
      for (int i = 1; i <= c.count; ++i) now.push_back(dynamic_cast<CDrawObj*>(list->GetAt(list->FindIndex(i))));
      manager->SetCurrentTree(nullptr);
      manager->SetSelectedObjects(now);
      for (CDrawObj* object : now) manager->ShowObjectProperties(object, document.get(), 0, nullptr, 0);
      return now.back();
    };
    const std::vector<BYTE> added = qv::document::WritePageRecord(*page);
    CDrawObj* edited = bound();
    CProperty* row = nullptr;
    if (c.rowKindOfReference) {
      Show(reference);
      row = Row(c.id);
      ASSERT_NE(row, nullptr);
      row->SetStateNumber(1);
    } else {
      row = Row(c.id);
      ASSERT_NE(row, nullptr);
    }
    row->SetValue(c.text);
    if (const int index = row->GetChoiceIndex(c.text, 0); index >= 0) row->SetSelectedIndex(index);
    manager->ApplyToSelection(row, edited, TRUE);
    ASSERT_EQ(UndoSteps(), 1);
    const std::vector<BYTE> afterEdit = qv::document::WritePageRecord(*page);
    ASSERT_NE(afterEdit, added);

    // The editor moves the objects: an action per object keeps its place.
    std::vector<CDrawObj*> movedObjects(placed.begin() + 1, placed.end());
    auto step = qv::document::MakeObjectStep(ACTION_MOVE_OBJECTS, movedObjects);
    for (CDrawObj* object : movedObjects) object->MoveToRect(object->GetPosition() + CPoint(5, 0));
    const std::vector<BYTE> moved = qv::document::WritePageRecord(*page);
    ASSERT_NE(moved, afterEdit);
    page->AddUndoAction(std::move(step));

    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      page->Undo();
      EXPECT_EQ(bound(), placed.back());  // the same objects
      EXPECT_EQ(qv::document::WritePageRecord(*page), afterEdit);
      page->Undo();
      bound();
      EXPECT_EQ(qv::document::WritePageRecord(*page), added);
      page->Redo();
      bound();
      EXPECT_EQ(qv::document::WritePageRecord(*page), afterEdit);
      page->Redo();
      bound();
      EXPECT_EQ(qv::document::WritePageRecord(*page), moved);
    }
    EXPECT_TRUE(messages.texts.empty());
  }
}

}  // namespace

namespace {

TEST_F(GridManagerTest, AGraphicsModeListOffersOnlyWhatTheStatesPictureCanTake) {
  CDrawObj* button = Make(20);  // 100 x 50
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->GetPosition().Width(), 100);
  ASSERT_EQ(button->GetPosition().Height(), 50);
  Show(button);
  CProperty* mode = Row(1619);
  ASSERT_NE(mode, nullptr);
  std::vector<CString> stored;
  for (CString rest = mode->GetChoiceList(); !rest.IsEmpty();) {
    const int bar = rest.Find('|');
    stored.push_back(bar < 0 ? rest : rest.Left(bar));
    rest = bar < 0 ? CString() : rest.Mid(bar + 1);
  }
  ASSERT_EQ(stored.size(), 6u);
  // Without a picture nothing is taken away.
  EXPECT_EQ(qv::propgrid::PrepareChoices(*mode, stored), stored);

  // The room inside the frame the state draws its picture in.
  CDrawObjPropState* state = button->GetInactivePropState(0);
  ASSERT_NE(state, nullptr);
  const int border = state->IsInsideFrame() ? 2 * state->GetFrameThickness() : 0;
  const int w = 100 - border, h = 50 - border;
  ASSERT_GT(h, 10);
  struct Case {
    int width, height;
    std::vector<const char*> gone;
  } cases[] = {
      {w - 10, h - 10, {"Original Size,crop to fit"}},
      {w, h, {"Original Size,crop to fit", "Size button to fit graphic"}},
      {w + 1, h + 1, {}},   // larger: no record of ours lets it shrink by them
      {w + 50, h - 5, {}},  // wider, not taller
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(qv::image::EncodePng(qv::image::Image(c.width, c.height, {10, 20, 30, 255}), png));
    const CString name(("fit" + std::to_string(n++) + ".png").c_str());
    auto item = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, name, FALSE);
    item->SetData(std::vector<BYTE>(png.begin(), png.end()));
    ASSERT_NE(document->AddItem(std::move(item)), nullptr);
    CProperty* picture = Row(1601);
    ASSERT_NE(picture, nullptr);
    picture->SetValue(name);
    manager->ApplyToSelection(picture, button, TRUE);
    mode = Row(1619);
    ASSERT_NE(mode, nullptr);
    std::vector<CString> expected;
    for (const CString& choice : stored)
      if (std::none_of(c.gone.begin(), c.gone.end(), [&](const char* g) { return choice == g; }))
        expected.push_back(choice);
    EXPECT_EQ(qv::propgrid::PrepareChoices(*mode, stored), expected);
    EXPECT_EQ(qv::propgrid::GetImageFitExclusions(*mode).size(), c.gone.size());
  }
}

}  // namespace

namespace {

using namespace qv::propgrid::testing;

// A slider's second graphic (its indicator): the rows 1200 above the
// first graphic's edit and read the second graphic's own container and
// compress flag, and show or hide the second graphic's rows; the first
// graphic keeps its values and the state is left on its first graphic.
// Rows the second graphic has no value of its own for change nothing.
TEST_F(GridManagerTest, TheRowsOfASlidersSecondGraphicEditItsIndicatorGraphic) {
  CDrawObj* slider = Make(17);
  CProperty* tree = Show(slider);
  ASSERT_NE(tree, nullptr);
  auto* state = dynamic_cast<qv::model::GaugeLikePropState*>(slider->GetInactivePropState(0));
  ASSERT_NE(state, nullptr);
  // The second graphic's rows, made like the first graphic's of the tree.
  for (int id : {2801, 2804, 2805, 2810, 2814, 2815, 2816, 2817, 2818, 2819, 2820, 2821, 2822}) {
    const CProperty* first = Row(id - 1200);
    ASSERT_NE(first, nullptr) << id - 1200;
    CProperty* row =
        tree->AddChildProperty(first->GetName().GetString(), first->GetLabel().GetString(), first->GetKind(), 0);
    row->SetPropertyId(id);
    row->SetStateNumber(first->GetStateNumber());
    row->SetChoiceList(first->GetChoiceList());
  }
  auto apply = [&](int id, const char* value, int index) {
    CProperty* row = Row(id);
    row->SetValue(value);
    row->SetSelectedIndex(index);
    manager->ApplyToSelection(row, slider, TRUE);
  };
  const CResContainer& face = state->m_containers[0];
  const CResContainer& indicator = state->m_containers[1];
  const int option = state->GetExtensionValue(3), kind = state->GetExtensionValue(0);
  struct Case {
    int id;
    const char* value;
    int index;
    std::function<int()> second, first;
    int expected, firstKept;
  };
  const Case cases[] = {
      {2804, "1", 1, [&] { return state->m_compressed[1]; }, [&] { return state->m_compressed[0]; }, 1, 0},
      {2805, "7", 7, [&] { return indicator.m_nGraphicSector; }, [&] { return face.m_nGraphicSector; }, 7, 4},
      {2816, "12", -1, [&] { return indicator.m_nOffsetX; }, [&] { return face.m_nOffsetX; }, 12, 8},
      {2817, "13", -1, [&] { return indicator.m_nOffsetY; }, [&] { return face.m_nOffsetY; }, 13, 8},
      {2820, "40", -1, [&] { return indicator.m_nWidth; }, [&] { return face.m_nWidth; }, 40, face.m_nWidth},
      {2814, "Yes", 1, [&] { return indicator.m_bTransparent; }, [&] { return face.m_bTransparent; }, 1, 0},
      {2819, "User Specified Width and Height", 3, [&] { return indicator.m_nGraphicsMode; },
       [&] { return face.m_nGraphicsMode; }, 1, 2},
      {2818, "5", 5, [&] { return state->GetExtensionValue(3); }, [&] { return option; }, option, option},
      {2822, "1", 1, [&] { return state->GetExtensionValue(0); }, [&] { return kind; }, kind, kind},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    apply(c.id, c.value, c.index);
    EXPECT_EQ(c.second(), c.expected);
    EXPECT_EQ(c.first(), c.firstKept);
    EXPECT_EQ(state->GetSelectedImage(), 0);
  }
  // The second graphic's dependent rows follow it, the first's stay.
  EXPECT_EQ(Row(2815)->GetVisibleFlag(), 1);
  EXPECT_EQ(Row(2820)->GetVisibleFlag(), 1);
  EXPECT_EQ(Row(2816)->GetVisibleFlag(), 1);
  EXPECT_EQ(Row(1620)->GetVisibleFlag(), 0);
  // Own size, no offset: the second graphic's flag, not the first's.
  const int secondOption = state->GetSecondStateOption();
  apply(2819, "Original Size,shrink to fit,0 pixel offset", 1);
  EXPECT_EQ(indicator.m_nGraphicsMode, 0);
  EXPECT_EQ(indicator.m_nImageSizeMode, 1);
  EXPECT_EQ(face.m_nImageSizeMode, 0);
  EXPECT_EQ(state->GetSecondStateOption(), secondOption);
  EXPECT_EQ(Row(2820)->GetVisibleFlag(), 0);

  // The second graphic's image: named, kept when the name is emptied,
  // taken away by "<None>"; the first graphic keeps none.
  auto imageOf = [&](int part) {
    state->SelectImage(part);
    const std::string name = state->GetImageName().GetString();
    state->SelectImage(0);
    return name;
  };
  const struct {
    const char* typed;
    const char* second;
    const char* shown;
  } images[] = {{"dial.png", "dial.png", "dial.png"}, {"", "dial.png", "dial.png"}, {"<None>", "", "<None>"}};
  for (const auto& c : images) {
    SCOPED_TRACE(c.typed);
    apply(2801, c.typed, -1);
    EXPECT_EQ(imageOf(1), c.second);
    EXPECT_EQ(imageOf(0), "");
    EXPECT_EQ(Row(2801)->GetValue(), c.shown);
    EXPECT_EQ(state->GetSelectedImage(), 0);
  }
  state->SelectImage(1);
  state->SetImageName("\\pics\\needle.png");
  state->SelectImage(0);
  manager->ReadPropertyValue(slider, Row(2801), document.get(), 0, 0);
  EXPECT_EQ(Row(2801)->GetValue(), "needle.png");

  // Read back from the second graphic.
  state->m_containers[1].m_nGraphicSector = 9;
  state->m_containers[1].m_nOffsetX = 21;
  for (int id : {2805, 2816, 2819}) manager->ReadPropertyValue(slider, Row(id), document.get(), 0, 0);
  EXPECT_EQ(Row(2805)->GetSelectedIndex(), 9);
  EXPECT_EQ(Row(2816)->GetValue(), "21");
  EXPECT_EQ(Row(2819)->GetSelectedIndex(), 1);
  EXPECT_EQ(state->GetSelectedImage(), 0);
}

}  // namespace

namespace {

using namespace qv::propgrid::testing;

// An image's image-list row: the index chosen is the state's image value
// (kept with the state) and shows the image-option and size rows when it
// is not the first; an image without a resource shows the first entry.
TEST_F(GridManagerTest, AnImagesImageListRowKeepsItsIndexInTheState) {
  CDrawObj* image = Make(19);
  CProperty* tree = Show(image);
  ASSERT_NE(tree, nullptr);
  auto* state = dynamic_cast<CImagePropState*>(image->GetInactivePropState(0));
  ASSERT_NE(state, nullptr);
  // Rows of the inactive state, as the image's picture row is.
  ASSERT_NE(Row(1601), nullptr);
  for (int id : {1602, 1603}) {
    if (Row(id)) continue;
    CProperty* added = tree->AddChildProperty("Row", "Row", 3, 0);
    added->SetPropertyId(id);
    added->SetStateNumber(Row(1601)->GetStateNumber());
  }
  CProperty* row = Row(1602);
  row->SetChoiceList("First|Second|Third");
  struct Case {
    int index;
    int stored;
    int shown;
  };
  const Case cases[] = {{2, 2, 1}, {0, 0, 0}, {1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    row->SetSelectedIndex(c.index);
    manager->ApplyToSelection(row, image, TRUE);
    EXPECT_EQ(state->m_nImageValue, c.stored);
    EXPECT_EQ(Row(1603)->GetVisibleFlag(), c.shown);
  }
  // Read back: with a resource the stored index, without one the first.
  state->m_container.SetResourceName("logo.png");
  row->SetSelectedIndex(-1);
  manager->ReadPropertyValue(image, row, document.get(), 0, 0);
  EXPECT_EQ(row->GetSelectedIndex(), 1);
  EXPECT_EQ(Row(1603)->GetVisibleFlag(), 1);
  state->m_container.SetResourceName("");
  manager->ReadPropertyValue(image, row, document.get(), 0, 0);
  EXPECT_EQ(row->GetSelectedIndex(), 0);
  EXPECT_EQ(Row(1603)->GetVisibleFlag(), 0);
  EXPECT_EQ(state->m_nImageValue, 1);
}

}  // namespace
