// The panel capability questions an object answers: which rule each asks
// the panel library and how the answers combine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model_test_support.h"
#include "qvmodel/panelquery.h"
#include "test_objects.h"

using namespace modeltest;

namespace {

class PanelQueryTest : public ModelTest {};

// Stands in for any object type: the class id is the only thing it changes, and that id is what
// the queries pass to the panel library and look up in the class table.
struct Typed : CTestObject {
  int id;
  explicit Typed(int i) : id(i) {}
  int GetClassID() const override { return id; }
};

// One question to one panel. The query receives the object by reference, so a row can set a style
// or an effect on it before asking.
struct QueryCase {
  const char* panel;
  int typeId;
  const char* what;
  std::function<BOOL(CDrawObj&)> query;
  // Compared by value with EXPECT_EQ, so a query has to return exactly TRUE or FALSE; another
  // nonzero number would fail the row.
  BOOL expected;
};

TEST_F(PanelQueryTest, QueriesAgainstTheTestPanels) {
  const std::vector<QueryCase> cases = {
      // A refusal of property 1077 wins over the class table; no answer falls back to it.
      {"TEST-LIMITS", 5, "frame refused", [](CDrawObj& o) { return o.SupportsFrame(); }, FALSE},
      {"TEST-RICH", 5, "frame from the class table", [](CDrawObj& o) { return o.SupportsFrame(); }, TRUE},
      {"TEST-RICH", 2, "no frame in the class table", [](CDrawObj& o) { return o.SupportsFrame(); }, FALSE},
      {"TEST-FRAMES", 2, "frame supported", [](CDrawObj& o) { return o.SupportsFrame(); }, TRUE},
      // The active state falls back to the class table for 1 and for -1.
      {"TEST-NOACTIVE", 7, "active state refused, class says yes", [](CDrawObj& o) { return o.HasActiveState(); },
       TRUE},
      {"TEST-NOACTIVE", 5, "active state refused, class says no", [](CDrawObj& o) { return o.HasActiveState(); },
       FALSE},
      {"TEST-PLAIN", 7, "no answer, class says yes", [](CDrawObj& o) { return o.HasActiveState(); }, TRUE},
      {"TEST-RICH", 5, "active state supported", [](CDrawObj& o) { return o.HasActiveState(); }, TRUE},
      // Shapes.
      {"TEST-RICH", 5, "any shape on code 3",
       [](CDrawObj& o) {
         // The answer depends on the object's current style, so the style has to be set before the
         // question. The same style 3 with shape 2 is refused on TEST-PLAIN below.
         o.SetStyle(3);
         return o.IsShapeAllowed(2);
       },
       TRUE},
      {"TEST-PLAIN", 5, "style 3 allows radius",
       [](CDrawObj& o) {
         // Of the shapes 1, 2 and 3 asked on this panel with style 3, 3 is the one that passes.
         o.SetStyle(3);
         return o.IsShapeAllowed(3);
       },
       TRUE},
      {"TEST-PLAIN", 5, "style 3 refuses obround",
       [](CDrawObj& o) {
         o.SetStyle(3);
         return o.IsShapeAllowed(2);
       },
       FALSE},
      {"TEST-PLAIN", 5, "style 3 refuses elliptical",
       [](CDrawObj& o) {
         o.SetStyle(3);
         return o.IsShapeAllowed(1);
       },
       FALSE},
      {"TEST-CODE8", 20, "button on code 8", [](CDrawObj& o) { return o.IsStyleShapeAllowed(1, 3); }, TRUE},
      {"TEST-CODE8", 13, "clock on code 8", [](CDrawObj& o) { return o.IsStyleShapeAllowed(1, 0); }, FALSE},
      {"TEST-CODE8C12", 13, "clock on code 8, compiler 12", [](CDrawObj& o) { return o.IsStyleShapeAllowed(1, 0); },
       TRUE},
      {"TEST-LIMITS", 20, "obround refused", [](CDrawObj& o) { return o.IsStyleShapeAllowed(0, 0); }, FALSE},
      // Synchronized states: never on panel code 1.
      {"TEST-PLAIN", 17, "slider on code 1", [](CDrawObj& o) { return o.SupportsStateSync(); }, FALSE},
      {"TEST-RICH4", 17, "slider with navigation", [](CDrawObj& o) { return o.SupportsStateSync(); }, TRUE},
      {"TEST-RICH", 39, "list", [](CDrawObj& o) { return o.SupportsStateSync(); }, TRUE},
      // Background colour on code 8: buttons and borders only, whatever the class table says.
      {"TEST-CODE8", 20, "button background", [](CDrawObj& o) { return o.SupportsBackgroundColor(); }, TRUE},
      {"TEST-CODE8", 2, "border background", [](CDrawObj& o) { return o.SupportsBackgroundColor(); }, TRUE},
      {"TEST-CODE8", 5, "text background", [](CDrawObj& o) { return o.SupportsBackgroundColor(); }, FALSE},
      {"TEST-RICH", 2, "background elsewhere", [](CDrawObj& o) { return o.SupportsBackgroundColor(); }, FALSE},
      // Anti-aliasing: never on the named handheld models; else the rich family.
      {"HMDX-10", 5, "handheld model", [](CDrawObj& o) { return o.SupportsAntiAliasing(); }, FALSE},
      {"TEST-RICH", 5, "rich panel", [](CDrawObj& o) { return o.SupportsAntiAliasing(); }, TRUE},
      {"TEST-PLAIN", 5, "plain panel", [](CDrawObj& o) { return o.SupportsAntiAliasing(); }, FALSE},
      // Corner radius.
      {"TEST-CODE8", 2, "border radius on code 8", [](CDrawObj& o) { return o.SupportsCornerRadius(); }, TRUE},
      {"TEST-CODE8", 5, "text radius on code 8", [](CDrawObj& o) { return o.SupportsCornerRadius(); }, FALSE},
      {"TEST-RICH4", 5, "radius on code 4", [](CDrawObj& o) { return o.SupportsCornerRadius(); }, TRUE},
      // The default effect hides indirect, scrolling and cursor texts.
      {"TEST-RICH", 5, "indirect text with the default effect",
       [](CDrawObj& o) {
         // Without this call the row would not test the effect: it has to be on the object before
         // the question is asked.
         o.SetDefaultEffect(TRUE);
         return o.SupportsIndirectText();
       },
       FALSE},
      {"TEST-CODE12", 5, "cursor join with the default effect",
       [](CDrawObj& o) {
         o.SetDefaultEffect(TRUE);
         return o.HasCursorJoin();
       },
       FALSE},
      // Images have states on compiler type 12.
      {"TEST-CODE12", 19, "image on compiler 12", [](CDrawObj& o) { return o.ImageHasStates(); }, TRUE},
      {"TEST-RICH", 19, "image elsewhere", [](CDrawObj& o) { return o.ImageHasStates(); }, FALSE},
  };
  for (const QueryCase& c : cases) {
    // The queries take no panel argument and answer for the panel chosen here, so this has to come
    // before the query runs.
    Use(c.panel);
    // A new object for each row keeps a style or default effect set by one query out of the next.
    Typed object(c.typeId);
    EXPECT_EQ(c.query(object), c.expected) << c.panel << ": " << c.what;
  }
}

TEST_F(PanelQueryTest, QueriesTellTheLibraryTheObjectFirst) {
  Use("TEST-RICH");
  Typed object(17);
  // Clears the id the library holds, so the 17 found below can only have been set by the query.
  pnlSetCurrectObjID(0);
  // The answer is dropped; what counts is the side effect of telling the library the object's id.
  object.SupportsFrame();
  EXPECT_EQ(pnlGetCurrectObjID(), 17);
  // -1 means that the panel gives no answer for the property, which sends SupportsFrame to the
  // class table.
  EXPECT_EQ(object.IsPropSupported(1077, 0), -1);
  Use("TEST-LIMITS");
  // 1 means refused, not supported. Code that treats the result as a truth value would read it the
  // wrong way round.
  EXPECT_EQ(object.IsPropSupported(1077, 0), 1);
}

TEST_F(PanelQueryTest, PanelFamilies) {
  struct Case {
    const char* panel;
    BOOL rich;
    BOOL slider;
  };
  // HMDX-10 is in the rich family but has no slider, so neither answer can be derived from the
  // other. The same model is refused anti-aliasing above although its family would allow it.
  for (const Case& c : {Case{"TEST-PLAIN", FALSE, FALSE}, Case{"TEST-RICH", TRUE, TRUE}, Case{"TEST-CODE8", TRUE, TRUE},
                        Case{"HMDX-10", TRUE, FALSE}, Case{"TEST-CODE12", FALSE, FALSE}}) {
    // These two functions take the panel as an argument, so no call of Use is needed here.
    const qvpanelcaps::PanelRef panel(c.panel);
    EXPECT_EQ(IsRichPanelFamily(panel), c.rich) << c.panel;
    EXPECT_EQ(IsPanelSliderSupported(panel), c.slider) << c.panel;
  }
}

TEST_F(PanelQueryTest, PanelPropertyLists) {
  CTestObject object;
  Use("TEST-RICH");
  EXPECT_TRUE(object.HasPanelPropertyList());
  EXPECT_EQ(object.GetShapeChoices(), "Rectangular|Radius");
  EXPECT_EQ(object.GetStyleChoices(), "");
  // The object is the same one throughout: its answers follow the library in use at the time of
  // the call and are not fixed when it is created.
  Use("TEST-OLDLIB");
  EXPECT_FALSE(object.HasPanelPropertyList());
  Use("TEST-NEWLIB");
  EXPECT_TRUE(object.HasPanelPropertyList());
  Use("TEST-PLAIN");
  EXPECT_FALSE(object.HasPanelPropertyList());
}

// Records what FillComboFromList does to a combo box, so that the test needs no window.
struct Combo : CComboTarget {
  std::vector<std::string> entries;
  // -1 stands for never called. A real selection of entry 0 can thus be told from no selection.
  int selected = -1;
  // An int rather than a BOOL, so that -1 (EnableBox never called) stays distinct from FALSE.
  int enabled = -1;
  void AddEntry(const CString& text) override { entries.push_back(text.GetString()); }
  void SelectEntry(int index) override { selected = index; }
  void EnableBox(BOOL enable) override { enabled = enable; }
};

// A list with a single entry leaves nothing to choose: the entry is selected and the box disabled.
// With two or more entries neither call is made. A blank between two separators is an entry of its
// own, so A||B gives three, while the separator that ends Rectangular|Radius| adds none.
TEST_F(PanelQueryTest, FillComboFromList) {
  struct Case {
    const char* list;
    std::vector<std::string> entries;
    int selected;
    int enabled;
  };
  const Case cases[] = {
      {"Rectangular|Radius|", {"Rectangular", "Radius"}, -1, -1},
      {"A||B", {"A", "", "B"}, -1, -1},
      {"Radius", {"Radius"}, 0, FALSE},
      {"", {""}, 0, FALSE},
      {"|A", {"", "A"}, -1, -1},
  };
  for (const Case& c : cases) {
    // A new recorder for each list, because entries are appended and the -1 marks have to be
    // intact.
    Combo combo;
    CDrawRect::FillComboFromList(c.list, combo);
    EXPECT_EQ(combo.entries, c.entries) << c.list;
    EXPECT_EQ(combo.selected, c.selected) << c.list;
    EXPECT_EQ(combo.enabled, c.enabled) << c.list;
  }
}

TEST_F(PanelQueryTest, HelpIdsByPanelCode) {
  // Without a help property of the panel: by panel code; 1000 for codes
  // without a rule.
  Use("TEST-CODE12");
  EXPECT_EQ(CTestObject().GetHelpId(), 1000);
  // Here a rule exists for the panel code but the property it asks for is not found, which gives 0
  // and not the 1000 of a code without a rule.
  Use("TEST-RICH");
  EXPECT_EQ(CTestObject().GetHelpId(), 0);  // class property 82 of texts: not listed
}

}  // namespace

namespace {

// The innermost scope remembers each question once; outside every scope, and
// in a scope opened afterwards, the question is asked again.
TEST_F(PanelQueryTest, AnswerScopesRememberEachQuestionOnce) {
  using qv::model::PanelAnswerScope;
  const qvpanelcaps::PanelRef panel("TEST-RICH");
  // A type of its own, because the result type is part of what identifies a remembered answer.
  struct Answer {
    int value;
  };
  int asked = 0;
  // Each real call returns the next number, so a value tells which call produced it: a repeated
  // number was remembered, a new one was asked.
  const auto ask = [&] { return Answer{++asked}; };
  EXPECT_EQ(PanelAnswerScope::Remembered<Answer>(panel, 1, 0, ask).value, 1);
  EXPECT_EQ(PanelAnswerScope::Remembered<Answer>(panel, 1, 0, ask).value, 2) << "no scope: asked every time";
  {
    PanelAnswerScope outer;
    EXPECT_EQ(PanelAnswerScope::Remembered<Answer>(panel, 1, 0, ask).value, 3);
    EXPECT_EQ(PanelAnswerScope::Remembered<Answer>(panel, 1, 0, ask).value, 3);
    EXPECT_EQ(PanelAnswerScope::Remembered<Answer>(panel, 1, 1, ask).value, 4) << "another key";
    // This question does not touch the counter, so the next one really asked returns 5.
    EXPECT_EQ(PanelAnswerScope::Remembered<int>(panel, 1, 0, [] { return 77; }), 77) << "another type";
    const qvpanelcaps::PanelRef other("TEST-PLAIN");
    EXPECT_EQ(PanelAnswerScope::Remembered<Answer>(other, 1, 0, ask).value, 5) << "another panel";
    EXPECT_EQ(PanelAnswerScope::Remembered<Answer>(other, 1, 0, ask).value, 5);
    EXPECT_EQ(PanelAnswerScope::Remembered<Answer>(panel, 1, 0, ask).value, 3) << "the first panel's answer stays";
    {
      // The inner scope starts empty and does not look into the outer one: the answer is 6, not
      // the 3 remembered there.
      PanelAnswerScope inner;
      EXPECT_EQ(PanelAnswerScope::Remembered<Answer>(panel, 1, 0, ask).value, 6);
      EXPECT_EQ(PanelAnswerScope::Remembered<Answer>(panel, 1, 0, ask).value, 6);
    }
    EXPECT_EQ(PanelAnswerScope::Remembered<Answer>(panel, 1, 0, ask).value, 3) << "the outer scope again";
  }
  EXPECT_EQ(PanelAnswerScope::Remembered<Answer>(panel, 1, 0, ask).value, 7);
  {
    // Nothing is carried over from the closed scopes, so the question is asked for the eighth
    // time.
    PanelAnswerScope later;
    EXPECT_EQ(PanelAnswerScope::Remembered<Answer>(panel, 1, 0, ask).value, 8);
  }
}

// A scope keeps hundreds of answers apart (far more than its first table
// holds), negative keys among them, and finds each again as first answered.
TEST_F(PanelQueryTest, AnswerScopesKeepManyAnswersApart) {
  using qv::model::PanelAnswerScope;
  const qvpanelcaps::PanelRef panel("TEST-RICH");
  struct Answer {
    int value;
  };
  PanelAnswerScope scope;
  int asked = 0;
  for (int first = -300; first < 300; ++first)
    for (int second : {-1, 0, 1}) {
      // Different for every pair, since second moves the value by at most 1 and first by 10: (5,
      // 1) gives 51 and (6, -1) gives 59. An answer stored under the wrong key would show.
      const int expected = first * 10 + second;
      EXPECT_EQ(PanelAnswerScope::Remembered<Answer>(panel, first, second,
                                                     [&] {
                                                       ++asked;
                                                       return Answer{expected};
                                                     })
                    .value,
                expected);
    }
  // 600 values of first times 3 of second: each pair was asked exactly once.
  EXPECT_EQ(asked, 1800);
  // Reads back in the opposite order, so finding an answer cannot depend on the order in which it
  // was stored.
  for (int first = 299; first >= -300; --first)
    for (int second : {1, 0, -1})
      ASSERT_EQ(PanelAnswerScope::Remembered<Answer>(panel, first, second,
                                                     [&] {
                                                       ++asked;
                                                       // A wrong value for nearly every pair. For (0, -1)
                                                       // it equals the expected one, so there only the
                                                       // count below would reveal a second asking.
                                                       return Answer{-1};
                                                     })
                    .value,
                first * 10 + second)
          << first << "," << second;
  EXPECT_EQ(asked, 1800) << "nothing asked twice";
  // The same key already holds 50 as an Answer; the int is kept apart from it.
  EXPECT_EQ(PanelAnswerScope::Remembered<int>(panel, 5, 0, [] { return 9; }), 9) << "another type, same key";
}

// Outside every scope the questions are asked again; the scopes are back
// after it with what they remembered.
TEST_F(PanelQueryTest, AnswersAreAskedAgainOutsideTheScopes) {
  using qv::model::PanelAnswerScope;
  const qvpanelcaps::PanelRef panel("TEST-RICH");
  int asked = 0;
  const auto ask = [&] { return ++asked; };
  // Makes sure that no scope is left open before the test opens its own.
  EXPECT_FALSE(PanelAnswerScope::IsOpen());
  PanelAnswerScope scope;
  EXPECT_TRUE(PanelAnswerScope::IsOpen());
  EXPECT_EQ(PanelAnswerScope::Remembered<int>(panel, 3, 0, ask), 1);
  {
    // Suspends the scopes for as long as this object lives. It needs a name: a temporary would end
    // at once and the lines below would run inside the scope again.
    const PanelAnswerScope::Outside outside;
    EXPECT_FALSE(PanelAnswerScope::IsOpen());
    EXPECT_EQ(PanelAnswerScope::Remembered<int>(panel, 3, 0, ask), 2);
    // 3 after 2 shows that nothing is remembered while the scopes are suspended, not even from one
    // call to the next.
    EXPECT_EQ(PanelAnswerScope::Remembered<int>(panel, 3, 0, ask), 3);
  }
  EXPECT_TRUE(PanelAnswerScope::IsOpen());
  // Still the first answer: the 2 and 3 obtained outside did not replace it.
  EXPECT_EQ(PanelAnswerScope::Remembered<int>(panel, 3, 0, ask), 1);
}

}  // namespace

namespace {

// Inside a scope the active-state answer is remembered per type: objects of
// different types keep their own answers, in either order.
TEST_F(PanelQueryTest, ActiveStateAnswersAreRememberedPerType) {
  // On this panel both answers come from the class table, yes for type 7 and no for type 5, so an
  // answer remembered without the type would be wrong for one of them.
  Use("TEST-NOACTIVE");
  Typed yes(7);
  Typed no(5);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Opened anew in each round, so that each type is once the first to be asked.
    qv::model::PanelAnswerScope scope;
    if (round == 0) {
      EXPECT_TRUE(yes.HasActiveState());
      EXPECT_FALSE(no.HasActiveState());
    } else {
      EXPECT_FALSE(no.HasActiveState());
      EXPECT_TRUE(yes.HasActiveState());
    }
    // By now both answers are in the scope; these two calls check what it gives back.
    EXPECT_TRUE(yes.HasActiveState());
    EXPECT_FALSE(no.HasActiveState());
  }
}

}  // namespace
