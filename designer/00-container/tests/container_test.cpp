/*
 * Drives a Container the way a host would: requests go in as text through Call, which answers at
 * once, while events arrive later, when the message queue is pumped. The fixture parses each event
 * and flattens it into one line of text, so a test can compare a whole sequence with a list of
 * strings. LoadPage has to come before children are added, and AddThree builds on it to lay out
 * three boxes, two of them overlapping. Many expected coordinates, stacking levels and pixels
 * below are worked out from those three boxes, so moving one of them changes the results of
 * several tests.
 */
#include "qvcontainer/container.h"

#include <gtest/gtest.h>

#include <chrono>

#include "qvgdi/gdi.h"
#include "qvui/msgloop.h"

namespace qv::container {
namespace {

std::string Request(std::string_view name, std::vector<InvokeArg> args) { return FormatInvoke(name, args); }

// The id travels beside the document as well as in its uid attribute. For a child the two have to
// agree, or the container refuses the request.
std::string SetXml(std::string_view kind, std::string_view doc, int id) {
  return Request("Set_Object_XML", {InvokeArg::String(kind), InvokeArg::String(doc), InvokeArg::Number(id)});
}

// Builds a child whose rotated geometry mirrors its normal one, with left and top swapped and
// width and height swapped. A child at 60, 30 of 100 x 40 becomes one at 30, 60 of 40 x 100 in the
// rotated layout. Name and label are pasted in unescaped, so a label with markup in it has to be
// escaped by the caller.
std::string ChildDoc(int id, std::string_view name, int left, int top, int width, int height,
                     std::string_view label = "") {
  std::string doc = "<Child uid='" + std::to_string(id) + "'>\n<TargetControl>controls/" + std::string(name) +
                    ".swf</TargetControl>\n<ControlName>" + std::string(name) + "</ControlName>\n<Properties>";
  doc += "<PositionAndSize><Left>" + std::to_string(left) + "</Left><Top>" + std::to_string(top) + "</Top><Width>" +
         std::to_string(width) + "</Width><Height>" + std::to_string(height) + "</Height></PositionAndSize>";
  doc += "<RotatedPositionAndSize><Left>" + std::to_string(top) + "</Left><Top>" + std::to_string(left) +
         "</Top><Width>" + std::to_string(height) + "</Width><Height>" + std::to_string(width) +
         "</Height></RotatedPositionAndSize>";
  if (!label.empty()) doc += "<Label>" + std::string(label) + "</Label>";
  doc += "</Properties>\n</Child>";
  return doc;
}

// A 24-bit surface of the page's size to draw the container into.
struct PageSurface {
  // The surface has to be declared before dc: members are initialised in declaration order, and dc
  // is taken from the finished surface. The HDC is of use only while this object lives.
  PageSurface(int width, int height) : surface(width, height), dc(surface.dc()) {}
  qv::gdi::DibSurface surface;
  HDC dc;
};

const char kPageDoc[] =
    "<Norvane>\n<Properties>\n<Pages>\n<Page uid='0'>\n<Properties><ObjectName>Main</ObjectName><PositionAndSize>"
    "<Width>320</Width><Height>240</Height></PositionAndSize></Properties></Page>\n</Pages>\n</Properties>\n</Norvane>";

// A container with a host that writes down each event's name and numbers.
class ContainerTest : public ::testing::Test {
 protected:
  // Wires both sinks to the fixture before a test makes its first request. An ASSERT inside the
  // event sink leaves only the lambda, so an unreadable event marks the test failed but does not
  // stop it.
  ContainerTest() {
    box.SetEventSink([this](const std::string& text) {
      std::optional<Invoke> e = ParseInvoke(text);
      ASSERT_TRUE(e) << text;
      std::string line = e->Text(0);
      // Argument 0 is the event's name and already begins the line, so the values start at 1. An
      // array is written in brackets with a semicolon after each item: a selection of C2 and C3
      // reads "Child_Objects_Selected [C2;C3;]".
      for (std::size_t i = 1; i < e->args.size(); ++i) {
        if (e->args[i].kind == InvokeArg::Kind::Array) {
          line += " [";
          for (const std::string& s : e->args[i].items) line += s + ";";
          line += "]";
        } else {
          line += " " + e->args[i].text;
        }
      }
      // The line is recorded before the hook runs, so an event is on the list before anything the
      // hook's own requests cause.
      events.push_back(line);
      if (onEvent) onEvent(*e);
    });
    box.SetLogSink([this](const std::string& line) { log.push_back(line); });
  }
  // Pumps until the container has no event pending, then hands over the lines gathered so far and
  // leaves the list empty, so each call reports only what came since the last one. Events raised
  // by onEvent during the pumping are waited for too, as they count as pending. Running into the
  // limit fails the test but still returns what had arrived.
  std::vector<std::string> Drain() {
    EXPECT_TRUE(qvui::PumpUntil([&] { return box.PendingEvents() == 0; }, 5000));
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
  // Loads the 320 x 240 page and throws away its PageLoaded event, so that later lists start with
  // the test's own events. A failed ASSERT here returns from this helper only; the calling test
  // goes on.
  void LoadPage() {
    ASSERT_EQ(box.Call(SetXml("SetDefaultPage", kPageDoc, 0)), kReplySuccess);
    Drain();
  }
  // Adds C1 over x 10 to 109 and y 10 to 49, C2 over x 60 to 159 and y 30 to 69, and C3 over x 200
  // to 279 and y 150 to 209. C1 and C2 share the area x 60 to 109, y 30 to 49, which the hit tests
  // rely on; C3 stands clear of both. Added in this order they get the stacking levels 0, 1 and 2.
  // The loading events are drained away.
  void AddThree() {
    LoadPage();
    ASSERT_EQ(box.Call(SetXml("addChildToCurrentPage", ChildDoc(1, "Button", 10, 10, 100, 40, "Lights"), 1)),
              kReplySuccess);
    ASSERT_EQ(box.Call(SetXml("addChildToCurrentPage", ChildDoc(2, "Slider", 60, 30, 100, 40), 2)), kReplySuccess);
    ASSERT_EQ(box.Call(SetXml("addChildToCurrentPage", ChildDoc(3, "Gauge", 200, 150, 80, 60), 3)), kReplySuccess);
    Drain();
  }

  Container box;
  std::vector<std::string> events;
  std::vector<std::string> log;
  // An optional hook for tests that need to answer an event from inside its delivery. It is empty
  // unless a test sets it, which is why the sink checks it before the call.
  std::function<void(const Invoke&)> onEvent;
};

TEST_F(ContainerTest, TheLoadStagesAreAnsweredByTheirEventsInOrderAndOnlyWhenTheQueueIsPumped) {
  const std::string libraries =
      "<Properties>\n<Libraries>\n<Library "
      "Type=\"Library\">\n<Path>/c/controls/Button.swf</Path>\n</Library>\n</Libraries>\n</Properties>";
  const std::string themes =
      "<Properties>\n<Themes>\n<ProjectTheme>0</ProjectTheme>\n<Theme uid=\"0\" Type=\"Theme\">\n<Name>Dark</Name>\n"
      "<Path>/t/Dark</Path>\n</Theme>\n</Themes>\n</Properties>";
  EXPECT_EQ(box.Call(SetXml("SetDefaultLibraries", libraries, 0)), kReplySuccess);
  EXPECT_EQ(box.Call(SetXml("SetDefaultThemes", themes, 0)), kReplySuccess);
  EXPECT_EQ(box.Call(SetXml("SetDefaultPage", kPageDoc, 0)), kReplySuccess);
  // All three calls have answered by now, yet nothing has been delivered: events wait for the
  // queue to be pumped, which happens in Drain.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Drain(), (std::vector<std::string>{"LibraryLoaded", "ThemesLoaded", "PageLoaded"}));
  EXPECT_EQ(box.Libraries(), std::vector<std::string>{"/c/controls/Button.swf"});
  ASSERT_EQ(box.Themes().size(), 1u);
  EXPECT_EQ(box.Themes()[0].name, "Dark");
  EXPECT_EQ(box.Themes()[0].path, "/t/Dark");
  EXPECT_TRUE(box.PageLoaded());
  EXPECT_EQ(box.PageName(), "Main");
  EXPECT_EQ(box.PageWidth(), 320);
  EXPECT_EQ(box.PageHeight(), 240);
}

// A theme list handed over later joins the themes the container has: one
// of the same uid takes its place, the project theme stays unless named.
TEST_F(ContainerTest, ALaterThemeListJoinsTheThemesTheContainerHas) {
  // The names carry an .xml ending here, while the reply to GetLoadedThemeIDsAndName is expected
  // without it: "Slate.xml" comes back as Slate.
  const auto theme = [](int uid, const char* name) {
    return "<Theme uid=\"" + std::to_string(uid) + "\" Type=\"Theme\">\n<Name>" + name + "</Name>\n<Path>/t/" + name +
           "</Path>\n</Theme>\n";
  };
  const auto list = [](const std::string& body) {
    return "<Properties>\n<Themes>\n" + body + "</Themes>\n</Properties>";
  };
  EXPECT_EQ(
      box.Call(SetXml("SetDefaultThemes",
                      list("<ProjectTheme>1</ProjectTheme>\n" + theme(0, "Dark.xml") + theme(1, "Light.xml")), 0)),
      kReplySuccess);
  // This list names no project theme, so theme 1 from the first list has to remain. Its theme 0
  // replaces Dark with Slate and its theme 2 is new, which makes three themes and not four.
  EXPECT_EQ(box.Call(SetXml("SetDefaultThemes", list(theme(2, "Ivory.xml") + theme(0, "Slate.xml")), 0)),
            kReplySuccess);
  EXPECT_EQ(box.ProjectTheme(), 1);
  EXPECT_EQ(box.Call(Request("GetLoadedThemeIDsAndName", {})),
            "<array><string>0</string><string>Slate</string><string>1</string><string>Light</string><string>2</string>"
            "<string>Ivory</string></array>");
  // A list with a project theme but no themes changes the choice alone; the three themes stay, and
  // ThemesLoaded is still raised.
  EXPECT_EQ(box.Call(SetXml("SetDefaultThemes", list("<ProjectTheme>2</ProjectTheme>\n"), 0)), kReplySuccess);
  EXPECT_EQ(box.ProjectTheme(), 2);
  EXPECT_EQ(box.Themes().size(), 3u);
  EXPECT_EQ(Drain(), (std::vector<std::string>{"ThemesLoaded", "ThemesLoaded", "ThemesLoaded"}));
}

// A host can use a ping as a marker: once its echo arrives, the events of the requests made before
// it have been delivered. The echo goes through the same queue as they do, so the first one lands
// after ChildLoaded and before AllChildrenLoaded, which belongs to a later request.
// StartLoadingChildren raises no event of its own.
TEST_F(ContainerTest, APingIsEchoedAfterTheEventsOfEveryRequestBeforeIt) {
  LoadPage();
  box.Call(Request("StartLoadingChildren", {}));
  box.Call(SetXml("addChildToCurrentPage", ChildDoc(1, "Button", 0, 0, 10, 10), 1));
  EXPECT_EQ(box.Call(Request("Ping", {InvokeArg::String("LiveUpdate"), InvokeArg::Number(102)})), kReplySuccess);
  box.Call(Request("StopLoadingChildren", {}));
  box.Call(Request("Ping", {InvokeArg::String("PageLoadComplete"), InvokeArg::Number(101)}));
  EXPECT_EQ(Drain(), (std::vector<std::string>{"ChildLoaded 1", "Ping LiveUpdate 102", "AllChildrenLoaded",
                                               "Ping PageLoadComplete 101"}));
}

TEST_F(ContainerTest, ARequestMadeWhileAnEventIsHandledRaisesItsEventsAfterTheOnesAlreadyQueued) {
  LoadPage();
  box.Call(SetXml("addChildToCurrentPage", ChildDoc(1, "Button", 5, 6, 70, 80), 1));
  box.Call(SetXml("addChildToCurrentPage", ChildDoc(2, "Slider", 0, 0, 10, 10), 2));
  // The request is made while ChildLoaded 2 is still queued, so the size of child 1 has to line up
  // behind it instead of being delivered from inside the call. The size events carry the id, left,
  // top, width and height, then 0 for the first child and 1 for the second.
  onEvent = [&](const Invoke& e) {
    if (e.Text(0) == "ChildLoaded") box.Call(Request("Get_SWF_Transform", {InvokeArg::Number(e.Int(1))}));
  };
  EXPECT_EQ(Drain(), (std::vector<std::string>{"ChildLoaded 1", "ChildLoaded 2", "Child_Loaded_Size 1 5 6 70 80 0",
                                               "Child_Loaded_Size 2 0 0 10 10 1"}));
}

TEST_F(ContainerTest, UnknownAndUnreadableRequestsAnswerFailAndAreLogged) {
  EXPECT_EQ(box.Call(Request("Launch_Rockets", {})), kReplyFail);
  EXPECT_EQ(box.Call("not a call"), kReplyFail);
  EXPECT_EQ(box.Call(SetXml("NoSuchKind", "<a/>", 0)), kReplyFail);
  EXPECT_EQ(log,
            (std::vector<std::string>{"Container: unknown request Launch_Rockets",
                                      "Container: unreadable request: the call does not begin with an invoke element",
                                      "Container: unknown document kind NoSuchKind"}));
  // Only the latest failure is answered here, and without the "Container: " that begins the log
  // lines.
  EXPECT_EQ(box.Call(Request("GetContainerError", {})), "<string>unknown document kind NoSuchKind</string>");
  EXPECT_EQ(box.Call(FormatInvoke("GetQuorvelFlashSystemVersion", {}, false)),
            std::string("<string>") + kContainerVersion + "</string>");
}

// Each refusal has to name the child by its ControlName even when the document cannot be read to
// its end, so that the log tells which control was lost. The id in the message is the one from the
// request, as the case with uid 9 sent under id 4 shows.
TEST_F(ContainerTest, ADamagedChildIsRefusedWithItsNameAndNeverAdded) {
  LoadPage();
  std::string deep = "<Child uid='4'>\n<ControlName>Deep</ControlName>";
  for (int i = 0; i < kMaxDocumentDepth + 1; ++i) deep += "<a>";
  for (int i = 0; i < kMaxDocumentDepth + 1; ++i) deep += "</a>";
  deep += "</Child>";
  // The position in the first message is where the wrong end tag starts. On row 2 the ControlName
  // element takes 31 characters and the opening Properties tag 12, so the closing Child tag begins
  // at column 44.
  const std::pair<std::string, std::string> cases[] = {
      {"<Child uid='4'>\n<ControlName>Knob</ControlName><Properties></Child>",
       "Container: child 4 (Knob) refused: Error reading end tag. at row 2, column 44"},
      {deep, "Container: child 4 (Deep) refused: the document nests deeper than 64 elements at line 2"},
      {ChildDoc(4, "Wide", 0, 0, -5, 10), "Container: child 4 (Wide) refused: a negative width or height"},
      {ChildDoc(9, "Other", 0, 0, 5, 10), "Container: child 4 (Other) refused: the document names child 9, not 4"},
      {"<Thing><ControlName>Odd</ControlName></Thing>",
       "Container: child 4 (Odd) refused: the document has no Child element"},
  };
  for (const auto& [doc, line] : cases) {
    // Clearing the log for each case lets the size check prove that a refusal writes exactly one
    // line, and makes log[0] the line of this case.
    log.clear();
    EXPECT_EQ(box.Call(SetXml("addChildToCurrentPage", doc, 4)), kReplyFail) << line;
    ASSERT_EQ(log.size(), 1u) << line;
    EXPECT_EQ(log[0], line);
  }
  EXPECT_TRUE(box.Children().empty());
  // A refused child raises no ChildLoaded either, so a host learns of the refusal from the reply
  // and the log.
  EXPECT_TRUE(Drain().empty());
}

// A child's document of 200,000 attributes on one element (2.3 MB) is
// refused at once, its reason logged.
TEST_F(ContainerTest, AChildOfTooManyAttributesIsRefusedAtOnce) {
  LoadPage();
  std::string doc = "<Child uid='4'>\n<ControlName>Crowd</ControlName><Properties";
  // Every attribute name is different, so the element is refused for the number of its attributes
  // and not for a repeated name.
  for (int i = 0; i < 200000; ++i) doc += " a" + std::to_string(i) + "='" + std::to_string(i % 10) + "'";
  doc += "/></Child>";
  log.clear();
  // The clock starts after the document is built, so the one second covers wrapping it into the
  // request and refusing it. A steady clock keeps a change of the system time from disturbing the
  // result.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(box.Call(SetXml("addChildToCurrentPage", doc, 4)), kReplyFail);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(log, std::vector<std::string>{
                     "Container: child 4 (Crowd) refused: the document holds an element of more than 256 "
                     "attributes (line 2)"});
  EXPECT_TRUE(box.Children().empty());
}

// Without a page the child is refused though its document is sound. The message gives only the id,
// not the control's name as the refusals of damaged documents do.
TEST_F(ContainerTest, ChildrenArriveBeforeAPageOnlyAsARefusal) {
  EXPECT_EQ(box.Call(SetXml("addChildToCurrentPage", ChildDoc(1, "Button", 0, 0, 10, 10), 1)), kReplyFail);
  EXPECT_EQ(log, std::vector<std::string>{"Container: child 1 refused: no page is loaded"});
}

TEST_F(ContainerTest, ChildrenKeepTheirGeometryLabelAndStackingAndAnUpdateReplacesThem) {
  AddThree();
  const Child* b = box.FindChild("C1");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->controlName, "Button");
  EXPECT_EQ(b->target, "controls/Button.swf");
  EXPECT_EQ(b->label, "Lights");
  EXPECT_EQ(b->normal, (Geometry{10, 10, 100, 40}));
  EXPECT_EQ(b->rotated, (Geometry{10, 10, 40, 100}));
  EXPECT_EQ(box.FindChild("C3")->z, 2);

  // The update leaves out ControlName, and its label is escaped HTML. What the document does not
  // mention has to survive, here the control name and the stacking level, while the label is
  // reduced to its plain text, "Scenes".
  EXPECT_EQ(box.Call(SetXml("UpdateChildXML",
                            "<Child uid='1'>\n<Properties><PositionAndSize><Left>12</Left><Top>14</Top>"
                            "<Width>90</Width><Height>30</Height></PositionAndSize><Label>&lt;FONT size=\"18\"&gt;"
                            "Scenes&lt;/FONT&gt;</Label></Properties>\n</Child>",
                            1)),
            kReplySuccess);
  // The child is looked up again, so the checks do not depend on the earlier pointer outliving the
  // update.
  b = box.FindChild("C1");
  EXPECT_EQ(b->normal, (Geometry{12, 14, 90, 30}));
  EXPECT_EQ(b->label, "Scenes");
  EXPECT_EQ(b->controlName, "Button");
  EXPECT_EQ(b->z, 0);
}

// A place or size that is no number, or one outside a million either way
// (nan and the infinities among them), leaves the value the child had.
TEST_F(ContainerTest, APlaceOrSizeThatIsNoNumberInRangeKeepsTheValueBefore) {
  AddThree();
  for (const char* height : {"nan", "-nan", "NAN", "inf", "-inf", "1e309", "1000001", "-1000001", "tall"}) {
    SCOPED_TRACE(height);
    EXPECT_EQ(box.Call(SetXml("UpdateChildXML",
                              std::string("<Child uid='1'>\n<Properties><PositionAndSize><Left>12</Left>"
                                          "<Top>14</Top><Width>90</Width><Height>") +
                                  height + "</Height></PositionAndSize></Properties>\n</Child>",
                              1)),
              kReplySuccess);
    // Each field is judged by itself. Left, top and width from the same document are taken over,
    // and only the height stays at the 40 that AddThree gave it; the request as a whole still
    // succeeds.
    EXPECT_EQ(box.FindChild("C1")->normal, (Geometry{12, 14, 90, 40}));
  }
  const int width = box.PageWidth(), height = box.PageHeight();
  EXPECT_EQ(
      box.Call(SetXml("UpdatePageXML",
                      "<Page><PositionAndSize><Width>nan</Width><Height>inf</Height></PositionAndSize></Page>", 0)),
      kReplySuccess);
  EXPECT_EQ(box.PageWidth(), width);
  EXPECT_EQ(box.PageHeight(), height);
}

TEST_F(ContainerTest, AChildsPreviewedStateComesFromItsModeStateElseItsStateNumber) {
  AddThree();
  // Each row is sent as an update of the same child, so a state left over from the row before
  // would show. A mode's state beats the number, so Pressed wins over 1; a PreviewModeState of
  // Normal beside the number 3 does not, and gives "State 3". The number 0 stands for Normal.
  const struct {
    const char* rows;
    const char* state;
  } cases[] = {
      {"<PreviewState>2</PreviewState>", "State 2"},
      {"<PreviewState>1</PreviewState><Modes><Mode-1><PreviewModeState>Pressed</PreviewModeState></Mode-1></Modes>",
       "Pressed"},
      {"<PreviewState>3</PreviewState><PreviewModeState>Normal</PreviewModeState>", "State 3"},
      {"<PreviewState>0</PreviewState>", "Normal"},
      {"", "Normal"},
  };
  for (const auto& c : cases) {
    const std::string doc = std::string("<Child uid='1'>\n<root>") + c.rows + "</root>\n</Child>";
    ASSERT_EQ(box.Call(SetXml("UpdateChildXML", doc, 1)), kReplySuccess) << c.rows;
    EXPECT_EQ(box.FindChild("C1")->state, c.state) << c.rows;
  }
}

TEST_F(ContainerTest, TheHitTestFindsTheTopmostChildFirstInEitherLayout) {
  AddThree();
  // The point lies in the area C1 and C2 share, and C2 comes first because it was added later and
  // stands higher.
  EXPECT_EQ(box.ChildrenAt(70, 35), (std::vector<std::string>{"C2", "C1"}));
  EXPECT_EQ(box.ChildrenAt(110, 35), (std::vector<std::string>{"C2"}));  // right edge of C1 is exclusive
  EXPECT_EQ(box.ChildrenAt(5, 5), std::vector<std::string>{});
  EXPECT_EQ(box.Call(Request("GetAllObjectIDsUnderPoint", {InvokeArg::Number(70), InvokeArg::Number(35)})),
            "<array><string>C2</string><string>C1</string></array>");
  // A point that hits no child is answered with the plain success reply, not with an empty array,
  // so a host has to expect both forms.
  EXPECT_EQ(box.Call(Request("GetAllObjectIDsUnderPoint", {InvokeArg::Number(5), InvokeArg::Number(5)})),
            kReplySuccess);
  box.SetRotatedLayout(true);
  EXPECT_EQ(box.PageWidth(), 240);
  // In the rotated layout C1 is 40 wide and 100 high at 10, 10, so it reaches down to y 109 and
  // holds this point. In the normal layout it ends at y 49 and would be missed.
  EXPECT_EQ(box.ChildrenAt(20, 105), std::vector<std::string>{"C1"});
}

TEST_F(ContainerTest, StackingRequestsReorderTheChildrenAndReportEveryLevel) {
  AddThree();
  // The order is written from the bottom of the stack to the top. Each case starts from the order
  // the one before it left, so the rows cannot be rearranged: from C1 C2 C3, moving 1 to the top
  // gives C2 C3 C1, and moving 1 down from there gives C2 C1 C3. An arg of -1 means the request is
  // sent without a second number.
  struct Case {
    const char* request;
    int id;
    long long arg;
    const char* order;
  } const cases[] = {
      {"MoveChildZLevelTop", 1, -1, "C2 C3 C1"},    {"MoveChildZLevelDown", 1, -1, "C2 C1 C3"},
      {"MoveChildZLevelBottom", 3, -1, "C3 C2 C1"}, {"MoveChildZLevelUp", 3, -1, "C2 C3 C1"},
      {"SetChildZLevel", 1, 0, "C1 C2 C3"},         {"SetChildZLevel", 1, 99, "C2 C3 C1"},
  };
  for (const Case& c : cases) {
    std::vector<InvokeArg> args{InvokeArg::Number(c.id)};
    if (c.arg >= 0) args.push_back(InvokeArg::Number(c.arg));
    EXPECT_EQ(box.Call(Request(c.request, args)), kReplySuccess) << c.request;
    std::string order;
    for (const Child* child : box.Children()) order += (order.empty() ? "" : " ") + child->IdText();
    EXPECT_EQ(order, c.order) << c.request;
  }
  std::vector<std::string> raised = Drain();
  ASSERT_EQ(raised.size(), std::size(cases));
  // The event lists every child with its level from the bottom up, not just the one that moved.
  // The size check before it keeps back() from being called on an empty list.
  EXPECT_EQ(raised.back(), "SendAllChildZLevels C2 0 C3 1 C1 2");
  EXPECT_EQ(box.Call(Request("MoveChildZLevelTop", {InvokeArg::Number(8)})), kReplyFail);
}

TEST_F(ContainerTest, TransformsMoveAndSizeTheCurrentLayoutOnly) {
  AddThree();
  box.SetRotatedLayout(true);
  EXPECT_EQ(
      box.Call(Request("Set_SWF_Transform_Change", {InvokeArg::Number(2), InvokeArg::Number(1), InvokeArg::Number(2),
                                                    InvokeArg::Number(3), InvokeArg::Number(4), InvokeArg::Number(1)})),
      kReplySuccess);
  // With the rotated layout showing, the four numbers go to the rotated geometry as left, top,
  // width and height. The normal one stays as it was, so a host has to edit each layout
  // separately.
  EXPECT_EQ(box.FindChild("C2")->rotated, (Geometry{1, 2, 3, 4}));
  EXPECT_EQ(box.FindChild("C2")->normal, (Geometry{60, 30, 100, 40}));
  EXPECT_EQ(Drain(), (std::vector<std::string>{"Child_Position_Change 2 1 2", "Child_Resized 2 1 2 3 4 0"}));
  box.Call(Request("Set_SWF_Transform_Change", {InvokeArg::Number(2), InvokeArg::Number(1), InvokeArg::Number(2),
                                                InvokeArg::Number(3), InvokeArg::Number(4), InvokeArg::Number(1)}));
  EXPECT_TRUE(Drain().empty());  // nothing changed, nothing reported
  EXPECT_EQ(box.Call(Request("Set_SWF_Transform_Change",
                             {InvokeArg::Number(2), InvokeArg::Number(1), InvokeArg::Number(2), InvokeArg::Number(-3),
                              InvokeArg::Number(4), InvokeArg::Number(1)})),
            kReplyFail);
  // The negative width refuses the whole request, and the geometry of the earlier call stands.
  EXPECT_EQ(box.FindChild("C2")->rotated, (Geometry{1, 2, 3, 4}));
}

TEST_F(ContainerTest, ClicksAndDragsInsideThePageRaiseTheSelectionAndPositionEvents) {
  AddThree();
  box.UserClick(70, 35, false, false);
  EXPECT_EQ(Drain(), std::vector<std::string>{"Send_Selected_SWF_ID 2 60 30 1 100 40"});
  // With true as the third argument the click adds C3 to the selection instead of replacing C2,
  // and the event then carries the whole selection as an array.
  box.UserClick(210, 160, true, false);
  EXPECT_EQ(Drain(), std::vector<std::string>{"Child_Objects_Selected [C2;C3;]"});
  EXPECT_EQ(box.Selection(), (std::vector<std::string>{"C2", "C3"}));
  // The offset applies to every selected child, with one event for each: C2 goes from 60, 30 to
  // 65, 20 and C3 from 200, 150 to 205, 140.
  box.UserMoveSelection(5, -10);
  EXPECT_EQ(Drain(), (std::vector<std::string>{"Child_Position_Change 2 65 20", "Child_Position_Change 3 205 140"}));
  // This point is on the page but in none of the boxes, so it counts as the background and empties
  // the selection.
  box.UserClick(5, 230, false, false);
  EXPECT_EQ(Drain(), std::vector<std::string>{"Send_Background_Clicked"});
  EXPECT_TRUE(box.Selection().empty());
}

TEST_F(ContainerTest, TheHostsSelectionRequestsSetTheSelectionAndAnswerItsQueries) {
  AddThree();
  box.Call(Request("SelectChildObject", {InvokeArg::Number(1), InvokeArg::Number(1)}));
  box.Call(Request("AddChildIDToMultipleSelection", {InvokeArg::Number(3)}));
  EXPECT_EQ(box.Call(Request("GetAllSelectedChildObjects", {})),
            "<array><string>C1</string><string>C3</string></array>");
  // The list replaces the selection instead of adding to it, so C1 drops out. The unknown C9 is
  // skipped without spoiling the rest, and the order is that of the list, not of the stack.
  box.Call(Request("SelectMultipleIDs", {InvokeArg::String("C3,C9,C2")}));
  EXPECT_EQ(box.Selection(), (std::vector<std::string>{"C3", "C2"}));
  // Removing a child also takes it out of the selection, so no id of a missing child is left
  // there. C2 keeps level 1, as only the child above it went.
  box.Call(Request("Remove_SWF", {InvokeArg::Number(3)}));
  EXPECT_EQ(box.Selection(), std::vector<std::string>{"C2"});
  EXPECT_EQ(box.FindChild("C2")->z, 1);
  box.Call(Request("UnSelectAllChildren", {InvokeArg::Number(1)}));
  EXPECT_TRUE(box.Selection().empty());
  // Only the unselecting is reported. The selections the host asked for itself raise no events,
  // unlike those made by a user's click.
  EXPECT_EQ(Drain(), std::vector<std::string>{"AllChildrenUnselected"});
}

TEST_F(ContainerTest, EventsOfADestroyedContainerAreNeverDelivered) {
  auto other = std::make_unique<Container>();
  int delivered = 0;
  other->SetEventSink([&](const std::string&) { ++delivered; });
  other->Call(Request("Ping", {InvokeArg::String("LiveUpdate"), InvokeArg::Number(101)}));
  // The container goes while its ping is still queued. The queue is then pumped directly, since
  // Drain watches only the fixture's own container.
  other.reset();
  qvui::PumpMessages();
  EXPECT_EQ(delivered, 0);
}

TEST_F(ContainerTest, ThePageAndEachVisibleChildAreDrawnAsFramedBoxesInTheThemeColours) {
  AddThree();
  box.Call(Request("SelectChildObject", {InvokeArg::Number(3), InvokeArg::Number(1)}));
  // The container was given no colours, so the pixels are compared with those of a default
  // ThemeColours.
  ThemeColours colours;
  PageSurface surface(box.PageWidth(), box.PageHeight());
  HDC dc = surface.dc;
  box.Draw(dc);
  EXPECT_EQ(GetPixel(dc, 5, 5), colours.page);
  EXPECT_EQ(GetPixel(dc, 10, 10), colours.frame);        // C1's frame
  EXPECT_EQ(GetPixel(dc, 12, 45), colours.face);         // inside C1, below C2
  EXPECT_EQ(GetPixel(dc, 200, 150), colours.selection);  // C3 is selected
  // The bottom edge is exclusive: top 10 and height 40 make row 49 the last of the frame and row
  // 50 page again.
  EXPECT_EQ(GetPixel(dc, 10, 49), colours.frame);        // C1's bottom left corner
  EXPECT_EQ(GetPixel(dc, 10, 50), colours.page);
}

}  // namespace
}  // namespace qv::container

namespace qv::container {
namespace {

TEST_F(ContainerTest, LocksRotationAndTheEditingAidsFollowTheirRequests) {
  AddThree();
  box.Call(Request("LockObjByIDStr", {InvokeArg::String("C2")}));
  // A locked child can still be selected; the lock only keeps it from being moved. The event list
  // further down also shows that the attempted move reported no change of position.
  box.Call(Request("SelectChildObject", {InvokeArg::Number(2), InvokeArg::Number(1)}));
  box.UserMoveSelection(5, 5);
  EXPECT_EQ(box.FindChild("C2")->normal.left, 60);  // a locked child stays
  box.Call(Request("ClearAllLockedObjects", {}));
  EXPECT_FALSE(box.FindChild("C2")->locked);
  EXPECT_EQ(box.Call(Request("LockObjByIDStr", {InvokeArg::String("C9")})), kReplyFail);

  EXPECT_EQ(box.Call(Request("setRotation", {InvokeArg::String("rotated")})), kReplySuccess);
  EXPECT_TRUE(box.RotatedLayout());
  box.Call(Request("clearRotatedLayout", {}));
  // Clearing the rotated layout does not switch it off. It puts the children at -1, -1 with no
  // size, and the page stays rotated until "primary" is asked for.
  EXPECT_EQ(box.FindChild("C1")->rotated, (Geometry{-1, -1, 0, 0}));
  EXPECT_EQ(box.Call(Request("setRotation", {InvokeArg::String("sideways")})), kReplyFail);
  box.Call(Request("setRotation", {InvokeArg::String("primary")}));
  EXPECT_FALSE(box.RotatedLayout());

  box.Call(Request("SetRulerDataString", {InvokeArg::String("h:10\nv:20\n")}));
  // Guides are held one to a line, and this drops the last of them. The answer comes back without
  // the closing line break that was sent.
  box.Call(Request("ClearLastGuide", {}));
  EXPECT_EQ(box.Call(Request("GetRulerDataString", {})), "<string>h:10</string>");
  box.Call(Request("SetUpPlacementGrid", {InvokeArg::Number(16), InvokeArg::Number(8)}));
  box.Call(Request("ShowPlacementGrid", {}));
  box.Call(Request("TurnOnPlacementGridSnap", {}));
  box.Call(Request("ShowAllPageJoins", {}));
  EXPECT_TRUE(box.EditingAids().grid && box.EditingAids().snap && box.EditingAids().joins);
  EXPECT_EQ(box.EditingAids().gridX, 16);
  box.Call(Request("SetProjectThemeID", {InvokeArg::Number(2)}));
  box.Call(Request("SetNewPageThemeID", {InvokeArg::Number(1)}));
  EXPECT_EQ(box.ProjectTheme(), 2);
  EXPECT_EQ(box.PageTheme(), 1);
  // The two RotationCompleted events belong to "rotated" and "primary"; the refused "sideways"
  // raises none. Choosing a theme for the page is reported, choosing one for the project is not.
  EXPECT_EQ(Drain(), (std::vector<std::string>{"RotationCompleted", "RotationCompleted", "SetNewPageThemeIDLoaded"}));
  EXPECT_EQ(box.Call(Request("SetCurrentPageZoomV2", {InvokeArg::Real("1.500000")})), kReplySuccess);
  EXPECT_DOUBLE_EQ(box.Zoom(), 1.5);
  // A zoom of 0 is refused, and only the accepted zoom before it raises ZoomCompleted.
  EXPECT_EQ(box.Call(Request("SetCurrentPageZoomV2", {InvokeArg::Real("0")})), kReplyFail);
  EXPECT_EQ(Drain(), std::vector<std::string>{"ZoomCompleted"});
  EXPECT_EQ(box.Call(Request("SetBackgroundColor", {InvokeArg::String("#102030")})), kReplySuccess);
  EXPECT_EQ(box.Call(Request("SetBackgroundColor", {InvokeArg::String("teal")})), kReplyFail);
}

TEST_F(ContainerTest, ThePageTakesTheArrowKeysOnceLoadedAndAFilledBackgroundOfTwoColours) {
  // This kind comes with neither a document nor an id, so it is built with Request and not with
  // SetXml.
  const std::string arrows = Request("Set_Object_XML", {InvokeArg::String("SetForArrowKeys")});
  EXPECT_EQ(box.Call(arrows), kReplyFail);
  EXPECT_FALSE(box.ArrowKeysTaken());
  LoadPage();
  EXPECT_EQ(box.Call(arrows), kReplySuccess);
  EXPECT_TRUE(box.ArrowKeysTaken());
  struct Case {
    const char *fill, *first, *second;
    bool taken;
  };
  // Each colour has to be 0x followed by exactly six hexadecimal digits, in either case. 00FFFF
  // lacks the prefix, 0x1020 is too short and 0x00FFFG holds a letter that is no digit; one bad
  // colour refuses the whole request.
  for (const Case& c : {Case{"RAMP1", "0x00FFFF", "0x102030", true}, Case{"CLEAR", "0xabcdef", "0x000000", true},
                        Case{"RAMP1", "00FFFF", "0x102030", false}, Case{"RAMP1", "0x00FFFF", "0x1020", false},
                        Case{"RAMP1", "0x00FFFG", "0x102030", false}, Case{"", "0x00FFFF", "0x102030", false}}) {
    SCOPED_TRACE(std::string(c.fill) + " " + c.first + " " + c.second);
    EXPECT_EQ(box.Call(Request("SetBackgroundColor",
                               {InvokeArg::String(c.fill), InvokeArg::Real(c.first), InvokeArg::Real(c.second)})),
              c.taken ? kReplySuccess : kReplyFail);
  }
}

TEST_F(ContainerTest, PicturesOfAChildAndOfThePageComeBackAsBase64Png) {
  AddThree();
  std::string reply = box.Call(Request("Get_SWF_Image_Data", {InvokeArg::Number(3)}));
  ASSERT_EQ(reply.rfind("<string>iVBORw0KGgo", 0), 0u) << reply.substr(0, 40);  // the PNG signature
  // The closing tag is nine characters long, so this compares the very end of the reply.
  EXPECT_EQ(reply.substr(reply.size() - 9), "</string>");
  const std::vector<unsigned char> child = box.Picture("C3"), page = box.Picture("");
  // Makes sure there is more than the eight bytes of a PNG signature before a byte of it is read
  // by index.
  ASSERT_GT(child.size(), 8u);
  EXPECT_EQ(child[1], 'P');
  EXPECT_GT(page.size(), child.size());  // the whole page, not one child
  EXPECT_EQ(box.Call(Request("Get_SWF_Image_Data", {InvokeArg::Number(8)})), kReplyFail);
  // The page's picture for the host to save is a JPEG.
  reply = box.Call(Request("GetPagePicture", {InvokeArg::String("\"false\"")}));
  ASSERT_EQ(reply.rfind("<string>/9j/", 0), 0u) << reply.substr(0, 40);  // the JPEG start marker
}

TEST_F(ContainerTest, ASubpageIsKeptByItsPageIdAndAnswered) {
  LoadPage();
  EXPECT_EQ(box.Call(SetXml("LoadSubpage",
                            "<Norvane><Properties><Pages><Page uid=\"4\"/></Pages></Properties></Norvane>", 4)),
            kReplySuccess);
  EXPECT_EQ(box.Subpages().count(4), 1u);
  EXPECT_EQ(Drain(), std::vector<std::string>{"SubpageLoaded 4"});
  // A document that is never closed is refused, just as a damaged child is.
  EXPECT_EQ(box.Call(SetXml("LoadSubpage", "<Norvane>", 5)), kReplyFail);
}

}  // namespace
}  // namespace qv::container

namespace qv::container {
namespace {

// A subpage of 200 x 100 with a button and a damaged control; a
// reference to it shown at half its size.
const char kSubpageDoc[] =
    "<Norvane>\n<Properties>\n<Pages>\n<Page uid='4'>\n<Properties><ObjectName>Popup</ObjectName><PositionAndSize>"
    "<Width>200</Width><Height>100</Height></PositionAndSize>\n<Children>\n"
    "<Child uid='1'><Properties><ObjectName>Close</ObjectName><PositionAndSize><Left>20</Left><Top>20</Top>"
    "<Width>100</Width><Height>40</Height><Z>0</Z></PositionAndSize><Label>Close</Label></Properties></Child>\n"
    "<Child uid='2'><Properties><PositionAndSize><Width>-5</Width></PositionAndSize></Properties></Child>\n"
    "</Children>\n</Properties></Page>\n</Pages>\n</Properties>\n</Norvane>";

// Two ids are at work here: the uid is the reference's own and gives it the name S5 on the page,
// while PageID says which subpage it shows. They are 5 and 4 in the test below, so mixing them up
// would be noticed.
std::string RefDoc(int id, int pageId, int left, int top, int width, int height) {
  return "<Norvane><Properties><Pages><Page><Properties><Children><Subpage uid=\"" + std::to_string(id) +
         "\"><Properties><ObjectName>Popup</ObjectName><PositionAndSize><Left>" + std::to_string(left) +
         "</Left><Top>" + std::to_string(top) + "</Top><Width>" + std::to_string(width) + "</Width><Height>" +
         std::to_string(height) + "</Height></PositionAndSize><PageID>" + std::to_string(pageId) +
         "</PageID></Properties></Subpage></Children></Properties></Page></Pages></Properties></Norvane>";
}

TEST_F(ContainerTest, AReferenceDrawsTheControlsOfItsSubpageScaledIntoItsBoxOnceTheSubpageIsThere) {
  LoadPage();
  // Built by hand because this request carries one more number after the id than SetXml sends.
  const std::string ref = Request(
      "Set_Object_XML", {InvokeArg::String("LoadSubpageRef"), InvokeArg::String(RefDoc(5, 4, 100, 100, 100, 50)),
                         InvokeArg::Number(5), InvokeArg::Number(1)});
  // Before its subpage the reference is an empty framed box.
  ASSERT_EQ(box.Call(ref), kReplySuccess);
  ASSERT_NE(box.FindChild("S5"), nullptr);
  EXPECT_EQ(box.FindChild("S5")->pageId, 4);
  EXPECT_EQ(box.FindSubpage(4), nullptr);
  ThemeColours colours;
  PageSurface surface(box.PageWidth(), box.PageHeight());
  HDC dc = surface.dc;
  box.Draw(dc);
  // The reference may arrive before its subpage. Until then the point where the button will later
  // have its frame shows the plain face of an empty box.
  EXPECT_EQ(GetPixel(dc, 110, 110), colours.face);
  // The subpage: its size, name and the control that reads; the damaged
  // one is left out and named in the log.
  ASSERT_EQ(box.Call(SetXml("LoadSubpage", kSubpageDoc, 4)), kReplySuccess);
  const SubpageContents* subpage = box.FindSubpage(4);
  ASSERT_NE(subpage, nullptr);
  EXPECT_EQ(subpage->name, "Popup");
  EXPECT_EQ(subpage->width, 200);
  EXPECT_EQ(subpage->height, 100);
  ASSERT_EQ(subpage->children.size(), 1u);
  EXPECT_EQ(subpage->children[0].label, "Close");
  EXPECT_EQ(subpage->children[0].normal, (Geometry{20, 20, 100, 40}));
  // A damaged control inside a subpage costs only itself: the subpage loads with the rest, whereas
  // a damaged child sent on its own fails the request.
  EXPECT_NE(std::find(log.begin(), log.end(), "Container: subpage 4 control 2 left out: a negative width or height"),
            log.end());
  EXPECT_EQ(Drain(), (std::vector<std::string>{"SubpageRefLoaded 5", "SubpageLoaded 4"}));
  // Drawn at half size: the button's frame at (110, 110), the subpage's
  // page inside the reference elsewhere.
  box.Draw(dc);
  // The 200 x 100 subpage goes into a box of 100 x 50 at 100, 100, so everything is halved. The
  // button at 20, 20 of 100 x 40 lands at 110, 110 with 50 x 20, covering x 110 to 159 and y 110
  // to 129. The point 190, 140 is past it but still inside the reference.
  EXPECT_EQ(GetPixel(dc, 110, 110), colours.frame);
  EXPECT_EQ(GetPixel(dc, 112, 112), colours.face);
  EXPECT_EQ(GetPixel(dc, 190, 140), colours.page);
  EXPECT_EQ(GetPixel(dc, 100, 100), colours.frame);  // the reference's own frame
  // Hidden, nothing of it is drawn.
  ASSERT_EQ(box.Call(Request("HideShowSubPage", {InvokeArg::Number(5), InvokeArg::Number(0)})), kReplySuccess);
  // The same surface is drawn on again, so a draw has to repaint the page everywhere; otherwise
  // the pixels of the hidden reference would still be there.
  box.Draw(dc);
  EXPECT_EQ(GetPixel(dc, 110, 110), colours.page);
  EXPECT_EQ(GetPixel(dc, 100, 100), colours.page);
  // The rulers, while shown, along the top and left edges with a tick
  // every 10 pixels.
  EXPECT_EQ(GetPixel(dc, 5, 5), colours.page);
  ASSERT_EQ(box.Call(Request("ShowRulers", {})), kReplySuccess);
  box.Draw(dc);
  EXPECT_EQ(GetPixel(dc, 5, 5), colours.frame);
  EXPECT_EQ(GetPixel(dc, 200, 3), colours.frame);
  // A tick is drawn in the page colour on a band of the frame colour and reaches the band's last
  // row. The point at 40 lies on a multiple of 10; the one just past the band on both axes shows
  // that the rulers end there.
  EXPECT_EQ(GetPixel(dc, 40, kRulerBand - 1), colours.page);  // a tick
  EXPECT_EQ(GetPixel(dc, 3, 200), colours.frame);
  EXPECT_EQ(GetPixel(dc, kRulerBand + 5, kRulerBand + 5), colours.page);
  ASSERT_EQ(box.Call(Request("HideRulers", {})), kReplySuccess);
  box.Draw(dc);
  EXPECT_EQ(GetPixel(dc, 5, 5), colours.page);
}

}  // namespace
}  // namespace qv::container
