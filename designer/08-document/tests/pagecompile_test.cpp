// The page's compile hand-off (the two passes, scripted controls and their
// items, window layouts, unsupported kinds, cancelling, the page join
// label) and its design drawing (the drawing order, selection marks,
// frames, the references moved last).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "document_test_support.h"
#include "qvconvert/controlconversion.h"
#include "qvconvert/panelcontrol.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvdocument/pagewindow.h"
#include "qvgdi/cdc.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/drawview.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/unknown.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "../../02-model/tests/stub_view.h"

using namespace doctest;

namespace {

// Null outside a running test: SetUp points it at the fixture's vector and TearDown clears it
// before that vector dies. A global is used because the logging objects are made with plain
// constructors that know nothing of the fixture.
std::vector<std::string>* g_log = nullptr;

void Log(const std::string& line) {
  if (g_log) g_log->push_back(line);
}

// A page object that notes what is done with it and answers its compile
// as it is told.
class CLoggedObject : public CDrawRect {
 public:
  // The type number decides how the page treats the object, and the answer is what its compile
  // returns. The default rectangle lies inside the 800 x 600 page, so tests that don't care about
  // the place can leave it out.
  CLoggedObject(int type, const char* name, int answer = 0, CRect rect = CRect(10, 10, 50, 30))
      : CDrawRect(rect), m_type(type), m_answer(answer) {
    SetObjectName(name);
  }
  // One class can stand for several kinds because the page asks for this number. The tests pass 20
  // and 5 for ordinary objects, 35 for a scripted control, 23 for a video and 30 or 34 for what
  // the page leaves out.
  int GetClassID() const override { return m_type; }
  // The conversion is left untouched, so a logged object adds no control of its own. The label
  // test relies on this when it expects exactly one control after a compile with an object on the
  // page.
  int CompileForPanel(CPanelPageConversion*) override {
    Log(std::string("compile ") + GetObjectName().GetString());
    return m_answer;
  }
  void Draw(CDC*, int, int, int, int) override { Log(std::string("draw ") + GetObjectName().GetString()); }
  // The state is written after the name, so a marked object reads "handles A 1". A change of the
  // state passed by the drawing shows up in the log just as a missing call does.
  void DrawTracker(CDC*, int state) override {
    Log(std::string("handles ") + GetObjectName().GetString() + " " + std::to_string(state));
  }

 private:
  int m_type;
  int m_answer;
};

// A subpage reference that logs like the others.
class CLoggedReference : public CSubObject {
 public:
  CLoggedReference(const char* name, CRect rect) : CSubObject(rect, TRUE) { SetObjectName(name); }
  // Left and right are written as they stand at the moment of the call. That is how a test sees
  // whether the page put the rectangle in order beforehand: 80 to 20 on the object must arrive
  // here as "20,80".
  int CompileForPanel(CPanelPageConversion*) override {
    Log(std::string("compile ") + GetObjectName().GetString() + " at " + std::to_string(m_position.left) + "," +
        std::to_string(m_position.right));
    return 0;
  }
  void Draw(CDC*, int, int, int, int) override { Log(std::string("draw ") + GetObjectName().GetString()); }
  void DrawTracker(CDC*, int state) override {
    Log(std::string("handles ") + GetObjectName().GetString() + " " + std::to_string(state));
  }
};

// A real page conversion with its callbacks made visible. ScriptObjectDone and PrjCanceled are
// replaced by log lines in the same log as the objects, so their order against the compiles can be
// checked; AddControl still goes on to the base class.
class CLoggedPage : public CPanelPageConversion {
 public:
  explicit CLoggedPage(CPanelProjectConversion* project) : CPanelPageConversion(project) {}
  void ScriptObjectDone() override { Log("script done"); }
  void PrjCanceled() override { Log("canceled"); }
  // The controls added to the page, as "type text (l,t,r,b) face/text colour justify font".
  CControlConversion* AddControl(CControlConversion* control) override {
    const RECT& r = control->GetPosition();
    std::string line = std::string(control->GetControlType() ? control->GetControlType() : "?");
    // A control that is no panel control, or has no inactive state 0, is recorded by its type
    // alone. The cast gives null in the first case, and the state pointer then stays null too.
    auto* panelControl = dynamic_cast<CPanelControlConversion*>(control);
    if (CControlState* state = panelControl ? panelControl->GetInactiveState(0) : nullptr) {
      const LOGFONTA font = state->GetFont();
      char text[200];
      // The text is cut off at the size of the buffer by snprintf, and a null state text is
      // written as nothing. The fields are in a fixed order because the label test compares the
      // whole line.
      std::snprintf(text, sizeof text, " %s (%ld,%ld,%ld,%ld) %06lx/%06lx %d %s %ld shape %d style %d",
                    state->GetText() ? state->GetText() : "", static_cast<long>(r.left), static_cast<long>(r.top),
                    static_cast<long>(r.right), static_cast<long>(r.bottom), state->GetFaceColor(),
                    state->GetTextColor(), static_cast<int>(state->GetTextJustify()), font.lfFaceName,
                    static_cast<long>(font.lfHeight), control->GetShape(), control->GetStyle());
      line += text;
    }
    // The line is kept before the control is handed on, so the record doesn't depend on what the
    // base class does with the control afterwards.
    controls.push_back(line);
    return CPanelPageConversion::AddControl(control);
  }
  std::vector<std::string> controls;
};

class CSelectingView : public CStubView {};

// The least a page window must offer for DrawObjects: a view whose selection list tells which
// objects get marks, and a printing flag that turns the marks off. The sizing and frame calls have
// empty bodies, as there is no real window behind it.
class CViewWindow : public CPageWindow {
 public:
  void SetViewSize(CSize, BOOL) override {}
  BOOL HasFrame() const override { return FALSE; }
  void SetFramePageSize(CSize, BOOL) override {}
  void ClearFrameFitted() override {}
  void FitFrameToPage() override {}
  CDrawView* GetDrawView() override { return &view; }
  BOOL IsPrinting() const override { return printing; }
  CSelectingView view;
  BOOL printing = FALSE;
};

// Gives each test a fresh project with one 800 x 600 page, a logging conversion and a sink for
// warnings. The page starts empty, and the order of the Add calls is the order of its list, which
// most expectations here build on.
class PageCompileTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    g_log = &log;
    Use("DOC-COMPILE");
    document = NewProject("C.qvp", "DOC-COMPILE");
    page = document->CreatePageItem("Main", FALSE);
    page->SetPageSize(800, 600);
    conversion = std::make_unique<CLoggedPage>(&project);
    // The kind number goes in front of the text, so a warning of kind 14 is compared as one string
    // starting with "14 ".
    document->SetCompileMessageSink([this](BOOL, const CString& text, int kind) {
      warnings.push_back(std::to_string(kind) + " " + text.GetString());
    });
  }
  void TearDown() override {
    // Cleared before the base class tears down, so a call that comes late finds no log and its
    // line is dropped.
    g_log = nullptr;
    DocumentTest::TearDown();
  }
  // Appends at the tail and gives the pointer back with its own type, so a test can go on setting
  // fields without a cast. The tests don't delete what they add; the list has it from here on.
  template <class T>
  T* Add(T* object) {
    page->GetObjectList()->AddTail(object);
    return object;
  }
  // In the page's list an item differs from a plain object of kind 20 by m_bScriptChild. Which
  // control it belongs to follows from its place after that control in the tests below, so the
  // order of the calls matters.
  CLoggedObject* Item(const char* name, int compileAnswer = 0) {
    auto* item = Add(new CLoggedObject(20, name, compileAnswer));
    item->m_bScriptChild = 1;
    return item;
  }

  std::vector<std::string> log;
  std::vector<std::string> warnings;
  // The page pointer below points into this document and is not owned by the fixture. The
  // conversion is built on the project member and is declared after it, so it is destroyed first.
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* page = nullptr;
  CPanelProjectConversion project;
  std::unique_ptr<CLoggedPage> conversion;
};

}  // namespace

TEST_F(PageCompileTest, SubpageReferencesCompileAfterTheOtherObjectsWithTheirRectanglesNormalised) {
  Add(new CLoggedObject(20, "A"));
  auto* reference = Add(new CLoggedReference("R", CRect(0, 0, 10, 10)));
  // Set after the constructor so that the list really holds left 80 and right 20. The compile must
  // hand the reference on as 20 to 80, which the expected log line shows.
  reference->m_position = CRect(80, 40, 20, 10);  // dragged inside out
  Add(new CLoggedObject(5, "B"));
  Add(new CLoggedObject(30, "App"));     // embedded applications and widgets are the
  Add(new CLoggedObject(34, "Widget"));  // project's: never compiled by the page
  EXPECT_EQ(page->CompilePage(conversion.get()), 1);
  // The list order is A, R, B, yet R comes last: a first pass takes the other objects and a second
  // one the references. App and Widget leave no line and, as the next check shows, no warning
  // either.
  EXPECT_EQ(log, (std::vector<std::string>{"compile A", "compile B", "compile R at 20,80"}));
  EXPECT_TRUE(warnings.empty());
}

TEST_F(PageCompileTest, KindsTheProjectDoesNotSupportAreSkippedWithWarning14) {
  // Kind 4 is not among the kinds of the panel DOC-COMPILE. The page skips the line without
  // calling its compile, goes on to A and still answers 1, so an unsupported object doesn't fail
  // the page.
  auto* line = Add(new CLoggedObject(4, "Line"));
  Add(new CLoggedObject(20, "A"));
  EXPECT_EQ(page->CompilePage(conversion.get()), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"compile A"}));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0],
            "14 The project does not support " + std::string(line->GetTypeName().GetString()) + " object.");
}

TEST_F(PageCompileTest, AWindowLayoutCompilesOnlyItsVideosAndItsSubpageReferences) {
  // Kind 5 turns the page into a window layout. The button is then passed over, and the video
  // comes before the reference although it stands after it in the list, so the two passes hold
  // here too.
  page->GetPageData()->m_nKind = 5;
  Add(new CLoggedObject(20, "Button"));
  Add(new CLoggedReference("R", CRect(0, 0, 10, 10)));
  Add(new CLoggedObject(23, "Video"));
  EXPECT_EQ(page->CompilePage(conversion.get()), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"compile Video", "compile R at 0,10"}));
}

// The items of a scripted control follow their owner into its list,
// except for targets and families that compile the list on its own.
TEST_F(PageCompileTest, ScriptedControlsOpenAndCloseTheListsOfTheirItems) {
  // In the first case S1 takes its two items and is closed by the arrival of S2, hence "script
  // done" before "compile S2". S2 has no items but is closed all the same. In the other two cases
  // the items give no line, while each control still gets its closing call.
  struct Case {
    const char* panel;
    const char* target;
    std::vector<std::string> expected;
  } cases[] = {
      {"DOC-COMPILE",
       "Browser",
       {"compile S1", "compile S1|a", "compile S1|b", "script done", "compile S2", "script done", "compile S3",
        "compile S3|c", "script done", "compile Plain", "compile S4", "script done"}},
      {"DOC-COMPILE",
       "Executable - PPC",
       {"compile S1", "script done", "compile S2", "script done", "compile S3", "script done", "compile Plain",
        "compile S4", "script done"}},
      {"DOC-COMPILE14",
       "Browser",
       {"compile S1", "script done", "compile S2", "script done", "compile S3", "script done", "compile Plain",
        "compile S4", "script done"}},
  };
  // One page serves all three cases, so the log and the objects are cleared first. Then both the
  // panel in use and the project's own panel type are changed, and the target mode is set before
  // the objects are added again.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + c.target);
    log.clear();
    page->ReleaseObjects();
    Use(c.panel);
    document->SetPanelType(c.panel);
    document->GetPrjData()->m_strTargetMode = c.target;
    Add(new CLoggedObject(35, "S1"));
    Item("S1|a");
    Item("S1|b");
    Add(new CLoggedObject(35, "S2"));  // a second control closes the first
    Add(new CLoggedObject(35, "S3"));
    Item("S3|c");
    Add(new CLoggedObject(20, "Plain"));  // an object that is no item closes the list
    Add(new CLoggedObject(35, "S4"));     // a list still open at the end is closed
    EXPECT_EQ(page->CompilePage(conversion.get()), 1);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(PageCompileTest, AnItemThatCannotBeCompiledAbandonsTheRestOfItsControl) {
  Add(new CLoggedObject(35, "S"));
  // The negative answer ends the control there: S|b is not compiled and no "script done" follows.
  // Plain is compiled as usual, and Loose is passed over because it is an item with no open
  // control. The page itself still answers 1.
  Item("S|a", -2);
  Item("S|b");
  Add(new CLoggedObject(20, "Plain"));
  Item("Loose");  // abandoned items stay abandoned on the page
  EXPECT_EQ(page->CompilePage(conversion.get()), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"compile S", "compile S|a", "compile Plain"}));
}

TEST_F(PageCompileTest, ACancelledCompileStopsAfterTheCurrentObject) {
  Add(new CLoggedObject(20, "A"));
  Add(new CLoggedObject(20, "B"));
  Add(new CLoggedReference("R", CRect(0, 0, 10, 10)));
  int asked = 0;
  // The counter has passed its bound from the first call on, so the length of the log decides: the
  // query says yes as soon as A has been compiled. B is then left out, the second pass with R
  // doesn't run, and the page answers 0.
  document->SetCompileCancelQuery([&]() -> BOOL { return ++asked >= 1 && log.size() >= 1; });
  EXPECT_EQ(page->CompilePage(conversion.get()), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"compile A", "canceled"}));
}

TEST_F(PageCompileTest, AnObserverSeesEveryObjectAndCanStopThePage) {
  Add(new CLoggedObject(20, "A"));
  Add(new CLoggedObject(20, "B", -1));
  Add(new CLoggedObject(20, "C"));
  // An observer is called around each object the page compiles. BeforeObject only looks on;
  // AfterObject gets the object's own answer and stops the page by returning false.
  struct Stopper : CPrjItem::CompileObserver {
    void BeforeObject(CDrawObj* object) override {
      seen.push_back(std::string("before ") + object->GetObjectName().GetString());
    }
    BOOL AfterObject(CDrawObj* object, int answer) override {
      seen.push_back(std::string("after ") + object->GetObjectName().GetString() + " " + std::to_string(answer));
      // A's 0 lets the page go on and B's -1 stops it, so C is neither announced nor compiled. The
      // stop gives the answer 0 like a cancel, but no "canceled" line appears in the log.
      return answer >= 0;
    }
    std::vector<std::string> seen;
  } observer;
  EXPECT_EQ(page->CompilePage(conversion.get(), &observer), 0);
  EXPECT_EQ(observer.seen, (std::vector<std::string>{"before A", "after A 0", "before B", "after B -1"}));
  EXPECT_EQ(log, (std::vector<std::string>{"compile A", "compile B"}));
}

TEST_F(PageCompileTest, PanelsOfNavigationModeOneGetTheDefaultFocusJoin) {
  // Two buttons at the same distance from the corner: the upper one wins.
  auto* low = Add(new CPanelPushButton(CRect(10, 30, 40, 50), TRUE));
  // The upper left corners are (10,30) and (30,10), both at a squared distance of 10 x 10 + 30 x
  // 30 = 1000 from the page's corner. The tie goes to the smaller top, so join 42 is expected and
  // not 41.
  auto* high = Add(new CPanelPushButton(CRect(30, 10, 60, 30), TRUE));
  low->m_nFocusJoin = 41;
  high->m_nFocusJoin = 42;
  EXPECT_EQ(page->GetDefaultFocusJoin(1), 42);
  EXPECT_EQ(page->CompilePage(conversion.get()), 1);
  // The signal list serves as the sign that a focus join was handed on: it is there after this
  // compile and stays null in the two cases below.
  EXPECT_NE(conversion->GetSignalList(), nullptr);
  // On a panel without navigation, or on an empty page (no default focus,
  // -1), no focus join is handed on.
  for (const char* panel : {"DOC-COMPILE14", "DOC-COMPILE"}) {
    SCOPED_TRACE(panel);
    // Each round takes away one condition. DOC-COMPILE14 comes first with both buttons still on
    // the page; then the panel is the earlier one again, but the page is empty.
    if (std::string(panel) == "DOC-COMPILE") page->ReleaseObjects();
    Use(panel);
    document->SetPanelType(panel);
    // A new conversion for each round, because the fixture's own already has a signal list from
    // the compile above and would hide a missing one.
    CLoggedPage fresh(&project);
    EXPECT_EQ(page->CompilePage(&fresh), 1);
    EXPECT_EQ(fresh.GetSignalList(), nullptr);
  }
}

TEST_F(PageCompileTest, ThePageJoinLabelStandsInTheBottomRightCorner) {
  // The right and bottom edges are W - 1 and H - 1, and the top is H - 15. The left edge is W - 9
  // less 8 for each digit after the first: 65535 on a width of 640 gives 640 - 9 - 32 = 599. Join
  // 0 counts as one digit.
  struct Case {
    int width, height, join;
    CRect rect;
  } cases[] = {
      {800, 600, 7, CRect(791, 585, 799, 599)},
      {800, 600, 123, CRect(775, 585, 799, 599)},  // W - 25 (9 + 2 x 8) to W - 1
      {640, 480, 0, CRect(631, 465, 639, 479)},
      {640, 480, 65535, CRect(599, 465, 639, 479)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.join);
    EXPECT_EQ(CPrjItem::GetPageJoinLabelRect(c.width, c.height, c.join), c.rect);
  }
}

TEST_F(PageCompileTest, OnlyOrdinaryPagesOfDebugOutputCarryTheLabel) {
  // The label is placed from the size and join held by the conversion, so they are set here by
  // hand for the direct calls of AddPageJoinLabel.
  conversion->SetPageWidth(800);
  conversion->SetPageHeight(600);
  conversion->SetJoin(123);
  // Release output (the flag 1 of new projects): no label.
  ASSERT_EQ(document->GetDebugFlag(), 1);
  page->AddPageJoinLabel(conversion.get());
  EXPECT_TRUE(conversion->controls.empty());
  // Debug output: subpages and window layouts carry none either.
  document->m_bReleaseOutput = 0;
  CPrjItem* subpage = document->CreatePageItem("Popup", TRUE);
  subpage->AddPageJoinLabel(conversion.get());
  // Kind 6 is a window layout as well, besides the 5 used further up; kind 0 further down makes
  // the page an ordinary one again. The list of controls must still be empty after both refusals.
  page->GetPageData()->m_nKind = 6;
  page->AddPageJoinLabel(conversion.get());
  EXPECT_TRUE(conversion->controls.empty());
  page->GetPageData()->m_nKind = 0;
  page->AddPageJoinLabel(conversion.get());
  EXPECT_EQ(conversion->controls,
            (std::vector<std::string>{"Border 123 (775,585,799,599) ffffff/ff0000 4 Arial -14 shape 0 style 0"}));
  // A compiled page ends with it.
  conversion->controls.clear();
  Add(new CLoggedObject(20, "A"));
  // The one control must be the label, since the logged object adds none. The count also shows
  // that a compile adds it once, after the list was cleared of the label from the direct call.
  EXPECT_EQ(page->CompilePage(conversion.get()), 1);
  ASSERT_EQ(conversion->controls.size(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"compile A"}));
}

TEST_F(PageCompileTest, DrawingPutsTheSubpageReferencesLastAndMarksTheSelection) {
  auto* a = Add(new CLoggedObject(20, "A"));
  auto* r1 = Add(new CLoggedReference("R1", CRect(0, 0, 10, 10)));
  Add(new CLoggedObject(4, "Line"));  // not supported: not drawn
  auto* hidden = Add(new CLoggedObject(20, "Hidden"));
  page->SetObjectShown(hidden, FALSE);
  auto* r2 = Add(new CLoggedReference("R2", CRect(0, 0, 10, 10)));
  Add(new CLoggedObject(30, "App"));  // placeholders are always drawn
  Add(new CLoggedObject(CUnknown::kClassId, "Unknown"));
  CViewWindow window;
  // One ordinary object and one reference are selected, so the marks can be seen in both passes.
  // They follow their own object at once: "handles A 1" comes before App is drawn, not after the
  // whole page.
  window.view.selection.AddTail(a);
  window.view.selection.AddTail(r2);
  CDC dc;
  page->DrawObjects(&window, nullptr, &dc, CRect(0, 0, 100, 100));
  EXPECT_EQ(log, (std::vector<std::string>{"draw A", "handles A 1", "draw App", "draw Unknown", "draw R1", "draw R2",
                                           "handles R2 1"}));
  // The drawing changes the page's list itself and not just the order of the calls. R1 and R2 end
  // up at places 5 and 6 of 7 in their old order, and the line and the hidden object are still in
  // the list although they weren't drawn.
  std::vector<CDrawObj*> order;
  CObList* list = page->GetDrawObjList();
  for (POSITION pos = list->GetHeadPosition(); pos;) order.push_back(static_cast<CDrawObj*>(list->GetNext(pos)));
  ASSERT_EQ(order.size(), 7u);
  EXPECT_EQ(order[5], r1);
  EXPECT_EQ(order[6], r2);
  // Printing draws no marks.
  log.clear();
  window.printing = TRUE;
  page->DrawObjects(&window, nullptr, &dc, CRect(0, 0, 100, 100));
  EXPECT_EQ(log, (std::vector<std::string>{"draw A", "draw App", "draw Unknown", "draw R1", "draw R2"}));
}

TEST_F(PageCompileTest, ItemsAreDrawnWhileShownAndMarkTheirSelectedOwner) {
  auto* owner = Add(new CLoggedObject(35, "S"));
  auto* item = Item("S|a");
  CViewWindow window;
  // Only the owner is selected. Its marks are drawn after itself and once more after its item,
  // which would otherwise cover them; with the item hidden the second "handles S 1" goes as well.
  window.view.selection.AddTail(owner);
  CDC dc;
  page->DrawObjects(&window, nullptr, &dc, CRect(0, 0, 100, 100));
  EXPECT_EQ(log, (std::vector<std::string>{"draw S", "handles S 1", "draw S|a", "handles S 1"}));
  log.clear();
  page->SetItemShown(item, FALSE);
  page->DrawObjects(&window, nullptr, &dc, CRect(0, 0, 100, 100));
  EXPECT_EQ(log, (std::vector<std::string>{"draw S", "handles S 1"}));
}

TEST_F(PageCompileTest, SubpageReferenceFramesAreDrawnInTheBackgroundColourXorGrey) {
  // With a black background the xor with the grey leaves the grey itself, so the frame's pixels
  // are expected as 0xC0C0C0 and the rest stays 0.
  page->GetPageData()->m_crBack = RGB(0, 0, 0);
  Add(new CLoggedReference("R", CRect(20, 20, 60, 60)));
  page->SetSubpageReferenceFrames(TRUE);
  CDC screen;
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  HBITMAP bitmap = ::CreateBitmap(100, 100, 1, 32, nullptr);
  // The bitmap selected before is kept and put back at the end, because GDI doesn't delete a
  // bitmap that is still selected into a device context.
  HGDIOBJ previous = dc.SelectObject(bitmap);
  dc.FillSolidRect(CRect(0, 0, 100, 100), RGB(0, 0, 0));
  page->DrawObjects(nullptr, nullptr, &dc, CRect(0, 0, 100, 100));
  // A pen 5 pixels wide on the rectangle's edge; nothing filled inside.
  EXPECT_EQ(dc.GetPixel(17, 40), static_cast<COLORREF>(0));
  // The left edge lies at x = 20, so a pen of 5 pixels covers 18 to 22. The checks at 17 and 23
  // catch a frame that is too wide or shifted by one.
  EXPECT_EQ(dc.GetPixel(18, 40), static_cast<COLORREF>(0xC0C0C0));
  EXPECT_EQ(dc.GetPixel(22, 40), static_cast<COLORREF>(0xC0C0C0));
  EXPECT_EQ(dc.GetPixel(23, 40), static_cast<COLORREF>(0));
  EXPECT_EQ(dc.GetPixel(40, 40), static_cast<COLORREF>(0));
  dc.SelectObject(previous);
  ::DeleteObject(bitmap);
}

TEST_F(PageCompileTest, ArrangingBringsTheTopmostFrontReferenceOfEveryPageToTheEnd) {
  auto* front1 = Add(new CLoggedReference("F1", CRect(0, 0, 10, 10)));
  auto* front2 = Add(new CLoggedReference("F2", CRect(0, 0, 10, 10)));
  Add(new CLoggedReference("Plain", CRect(0, 0, 10, 10)));
  auto* last = Add(new CLoggedObject(20, "Last"));
  front1->SetFront(TRUE);
  front2->SetFront(TRUE);
  // Moving a reference in the list keeps it in its group.
  CGroup* group = page->CreateGroup({front2, last});
  ASSERT_NE(group, nullptr);
  CPrjItem* sound = document->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  auto* soundFront = new CLoggedReference("S", CRect(0, 0, 10, 10));
  soundFront->SetFront(TRUE);
  sound->GetObjectList()->AddTail(soundFront);
  sound->GetObjectList()->AddTail(new CLoggedObject(26, "Sound"));
  document->ArrangeSubpageReferences();
  CObList* list = page->GetDrawObjList();
  EXPECT_EQ(list->GetTail(), front2);  // the topmost one only
  // The list goes from F1, F2, Plain, Last to F1, Plain, Last, F2. Index 2 being Last shows that
  // the others closed up in their old order and that F1, also marked as front, was not moved.
  EXPECT_EQ(list->GetAt(list->FindIndex(2)), last);
  EXPECT_EQ(sound->GetDrawObjList()->GetHead(), soundFront);  // the sound-manager page is left alone
  EXPECT_EQ(group->GetMemberCount(), 2);
  // A page without a front reference keeps its order.
  front2->SetFront(FALSE);
  front1->SetFront(FALSE);
  // The answer 0 says that nothing was moved. F2 is still at the tail from the arranging above, so
  // clearing its flag doesn't send it back.
  EXPECT_EQ(page->BringSubpageReferenceToFront(), 0);
  EXPECT_EQ(list->GetTail(), front2);
}
