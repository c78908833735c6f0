// A rich (Kelvo Graphics) page in the page view: the view loads the page and
// its stored children into the page's container, paints what the container
// draws and hands the designer's clicks to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "pageview_fixture.h"
#include "richcontrol_records.h"
#include "qvdocument/toolsession.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/flashdatasources.h"
#include "qvbridge/myswf.h"
#include "qvcontainer/container.h"
#include "qvcore/paths.h"
#include "qvdocument/kelvoobjecttable.h"
#include "qvdocument/openpagesteps.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/projectops.h"
#include "qvdocument/richpages.h"
#include "qvdocument/actions.h"
#include "qvdocument/clickassignrecord.h"
#include "qvobjects/kinddraw.h"
#include "qvobjects/objectsupport.h"
#include "qvdocument/docevents.h"
#include "qvpageview/clickassign.h"
#include "qvpageview/richkelvo.h"
#include "qvpageview/richpagesession.h"
#include "qvproperties/property.h"
#include "qvui/msgloop.h"

namespace {

// The fixture's project made again on a rich-control panel, with a theme
// installed: a Kelvo Graphics project with a page "Main".
class RichPageViewTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    view.reset();
    document.reset();
    ASSERT_EQ(pnlSetCurrentPanelType("PELIX-UI"), PNL_OK);
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
    document = std::make_unique<CPrjDoc>();
    document->UseProjectContext(&context);
    ASSERT_TRUE(document->NewProjectOfType(CString(dir.file("rich.qvp").c_str()), "PELIX-UI"));
    ASSERT_TRUE(document->IsKelvoGraphicsProject());
    page = document->CreatePageItem("Main", FALSE);
    ASSERT_NE(page, nullptr);
    page->SetPageSize(640, 480);
  }
  void TearDown() override { PageViewTest::TearDown(); }
  mySWF& AddChild(int id, const char* name, CRect place, const char* label) {
    return richtest::AddControl(*page, id, name, place, label);
  }
  void Drain() {
    qvui::PumpUntil([] { return false; }, 20);
  }
};

TEST_F(RichPageViewTest, TheViewLoadsThePageAndItsChildrenIntoTheContainer) {
  AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights & fan");
  AddChild(2, "Slider", CRect(160, 30, 300, 66), "Volume");
  AddChild(3, "Gauge", CRect(40, 110, 300, 200), "Level");
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  ASSERT_NE(rich, nullptr);
  const qv::container::Container& inside = rich->Inside();
  EXPECT_EQ(inside.PageName(), "Main");
  EXPECT_EQ(inside.PageWidth(), 640);
  EXPECT_EQ(inside.PageHeight(), 480);
  ASSERT_EQ(inside.Children().size(), 3u);
  const qv::container::Child* button = inside.FindChild("C1");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->controlName, "Button");
  EXPECT_EQ(button->label, "Lights & fan");
  EXPECT_EQ(button->normal, (qv::container::Geometry{20, 20, 120, 50}));
  EXPECT_EQ(inside.FindChild("C3")->normal, (qv::container::Geometry{40, 110, 260, 90}));
  // Once the library is loaded the container checks the children's styles.
  EXPECT_TRUE(inside.EditingAids().themeStyleCheck);
  Drain();
  EXPECT_TRUE(messages.empty());

  // The view lets go of the container with its page.
  view->DetachPage();
  EXPECT_EQ(view->GetRichPage(), nullptr);
  EXPECT_EQ(page->GetFlashContainer().GetFlashControl(), nullptr);
  EXPECT_EQ(page->GetFlashContainer().GetPageView(), nullptr);
}

// A page with a subpage host: the container has the host's subpage as the
// page loads, before the host shows it.
TEST_F(RichPageViewTest, APageWithASubpageHostSendsTheHostsSubpageAsItLoads) {
  CPrjItem* panel = document->CreatePageItem("Panel", TRUE);
  ASSERT_NE(panel, nullptr);
  panel->SetPageSize(200, 120);
  richtest::AddControl(*panel, 1, "Button", CRect(10, 10, 90, 50), "Inside");
  mySWF& host = AddChild(2, "List", CRect(20, 20, 240, 160), "Rooms");
  host.IsSubpageHost = 1;
  host.PropertyRoot->AddChildProperty("Subpage", "Subpage", 49, 0)->SetValue("Panel");
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  ASSERT_NE(rich, nullptr);
  Drain();
  CFlashContainer& container = page->GetFlashContainer();
  EXPECT_EQ(container.IsSubpageLoaded("Panel"), 1);
  const int pageId = document->GetPageIndex("Panel");
  const qv::container::SubpageContents* inside = rich->Inside().FindSubpage(pageId);
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->name, "Panel");
  EXPECT_EQ(inside->width, 200);
  ASSERT_EQ(inside->children.size(), 1u);
  EXPECT_EQ(inside->children.front().label, "Inside");
  EXPECT_NE(rich->Inside().FindChild("C2"), nullptr);
  // A host showing no page sends nothing.
  view.reset();
  host.PropertyRoot->FindPropertyByName("Subpage", 1)->SetValue("(None)");
  view = std::make_unique<CPageView>(document.get(), page);
  Drain();
  EXPECT_EQ(page->GetFlashContainer().IsSubpageLoaded("Panel"), 0);
  EXPECT_TRUE(view->GetRichPage()->Inside().Subpages().empty());
}

// Between the page's container record and its control: writes down each
// request passed on, and is taken out again with the scope.
class RequestRecorder : public IFlashControl {
 public:
  explicit RequestRecorder(CFlashContainer& box)
      : m_box(box), m_inner(box.GetFlashControl()), m_view(box.GetPageView()) {
    m_box.AttachControl(this, m_view);
  }
  ~RequestRecorder() override { m_box.AttachControl(m_inner, m_view); }
  CString CallFunction(const CString& request) override {
    sent.push_back(std::string(request.GetString()));
    return m_inner->CallFunction(request);
  }
  void SetFlashCallHandler(std::function<void(const CString&)> handler) override {
    m_inner->SetFlashCallHandler(std::move(handler));
  }
  // The documents sent, as "kind id" in the order they went.
  std::vector<std::string> Documents() const {
    std::vector<std::string> out;
    for (const std::string& s : sent) {
      if (s.find("<invoke name=\"Set_Object_XML\"") != 0) continue;
      const std::size_t kind = s.find("<string>") + 8;
      std::string line = s.substr(kind, s.find("</string>", kind) - kind);
      if (const std::size_t id = s.rfind("</string><number>"); id != std::string::npos)
        line += " " + s.substr(id + 17, s.find("</number>", id) - id - 17);
      out.push_back(line);
    }
    return out;
  }
  std::vector<std::string> sent;

 private:
  CFlashContainer& m_box;
  IFlashControl* m_inner;
  FlashPageView* m_view;
};

// Subpages that show other subpages through their own subpage lists.
class SubpageListTest : public RichPageViewTest {
 protected:
  void SetUp() override {
    RichPageViewTest::SetUp();
    inner = document->CreatePageItem("Inner", TRUE);
    ASSERT_NE(inner, nullptr);
    inner->SetPageSize(100, 60);
    richtest::AddControl(*inner, 1, "Button", CRect(5, 5, 50, 30), "Deep");
    panel = document->CreatePageItem("Panel", TRUE);
    ASSERT_NE(panel, nullptr);
    panel->SetPageSize(200, 120);
    richtest::AddControl(*panel, 1, "Button", CRect(10, 10, 90, 50), "Inside");
    nested = &ShowIn(*panel, 5, "Inner");
    innerId = document->GetPageIndex("Inner");
    panelId = document->GetPageIndex("Panel");
  }
  // A subpage list control on the page showing the subpage named.
  mySWF& ShowIn(CPrjItem& on, int id, const char* shown) {
    mySWF& list = richtest::AddControl(on, id, "List", CRect(100, 10, 190, 110), "Rooms");
    list.IsSubpageHost = 1;
    list.PropertyRoot->AddChildProperty("Subpage", "Subpage", 49, 0)->SetValue(shown);
    return list;
  }
  std::string Id(const char* kind, int id) { return std::string(kind) + " " + std::to_string(id); }
  CPrjItem* inner = nullptr;
  CPrjItem* panel = nullptr;
  mySWF* nested = nullptr;
  int innerId = 0, panelId = 0;
};

// A list control on the page: the container has it, then the subpage a
// list inside its subpage shows, then its own subpage; once the container
// has confirmed that, the control takes its tree again.
TEST_F(SubpageListTest, AListControlLoadsItsSubpageAfterTheNestedOnesAndIsUpdatedOnceItIsConfirmed) {
  mySWF& host = ShowIn(*page, 2, "Panel");
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  ASSERT_NE(rich, nullptr);
  Drain();
  CFlashContainer& container = page->GetFlashContainer();
  RequestRecorder recorder(container);
  rich->Load();
  // Before the container answers, the control's entry waits for "Panel".
  ASSERT_EQ(container.m_pendingSubpageRefs.size(), 1u);
  const auto& entry = container.m_pendingSubpageRefs.front();
  EXPECT_EQ(entry.pageId, panelId);
  EXPECT_EQ(entry.refId, 2);
  EXPECT_EQ(entry.visible, 1);
  EXPECT_EQ(entry.document, CString("<Child uid='2'>\n") + CRichPageSession::ChildDocument(host) + "\n</Child>\n");
  EXPECT_EQ(container.m_bSubrefListLoaded, 1);
  EXPECT_EQ(container.m_nSubpagesSent, 2);
  EXPECT_EQ(host.RefPageId, panelId);
  EXPECT_EQ(nested->RefPageId, innerId);
  Drain();
  EXPECT_EQ(recorder.Documents(),
            (std::vector<std::string>{Id("SetDefaultLibraries", 0), Id("SetDefaultThemes", 0), Id("SetDefaultPage", 0),
                                      Id("addChildToCurrentPage", 2), Id("LoadSubpage", innerId),
                                      Id("LoadSubpage", panelId), "SetForArrowKeys", Id("UpdateChildXML", 2)}));
  EXPECT_TRUE(container.m_pendingSubpageRefs.empty());
  EXPECT_EQ(container.IsSubpageConfirmed(panelId), 1);
  const qv::container::SubpageContents* deep = rich->Inside().FindSubpage(innerId);
  ASSERT_NE(deep, nullptr);
  ASSERT_EQ(deep->children.size(), 1u);
  EXPECT_EQ(deep->children.front().label, "Deep");
  ASSERT_NE(rich->Inside().FindSubpage(panelId), nullptr);
  EXPECT_EQ(rich->Inside().FindSubpage(panelId)->children.size(), 2u);
}

// Sending a list's subpage again: the nested subpage and the subpage go
// again (a second entry each in the list of subpages sent); with queueing
// the control is updated once the container confirms, without it not. A
// nested list leading back to the subpage being sent is not followed again.
TEST_F(SubpageListTest, AReloadedListSendsItsSubpagesAgainAndQueuesItsEntryOnlyWhenAsked) {
  mySWF& host = ShowIn(*page, 2, "Panel");
  ShowIn(*inner, 7, "Panel");
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  Drain();
  CFlashContainer& container = page->GetFlashContainer();
  ASSERT_EQ(container.IsSubpageLoaded("Panel"), 1);
  const struct {
    int queue;
    std::vector<std::string> documents;
  } cases[] = {
      {1, {Id("LoadSubpage", innerId), Id("LoadSubpage", panelId), Id("UpdateChildXML", 2)}},
      {0, {Id("LoadSubpage", innerId), Id("LoadSubpage", panelId)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queue);
    const auto count = [&](const char* name) {
      return std::count_if(container.m_subpageList.begin(), container.m_subpageList.end(),
                           [&](const auto& e) { return e.name == name; });
    };
    const auto panels = count("Panel"), inners = count("Inner");
    RequestRecorder recorder(container);
    EXPECT_EQ(rich->ReloadSubpageForList(*panel, panelId, host, c.queue), 0);
    Drain();
    EXPECT_EQ(recorder.Documents(), c.documents);
    EXPECT_EQ(count("Panel"), panels + 1);
    EXPECT_EQ(count("Inner"), inners + 1);
    EXPECT_TRUE(container.m_pendingSubpageRefs.empty());
  }
  // A list whose subpage the container does not have yet loads it.
  RequestRecorder recorder(container);
  container.ForgetSubpage("Panel");
  container.ForgetSubpage("Panel");
  container.ForgetSubpage("Panel");
  EXPECT_EQ(rich->ReloadSubpageForList(*panel, panelId, host, 0), 0);
  Drain();
  EXPECT_EQ(recorder.Documents(), (std::vector<std::string>{Id("LoadSubpage", panelId), Id("UpdateChildXML", 2)}));
}

// A reference placed on the page to a subpage holding a list: the list's
// subpage, the subpage, then the reference once the subpage is confirmed.
TEST_F(SubpageListTest, APlacedReferenceBringsTheSubpageItsListShowsFirst) {
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  Drain();
  CFlashContainer& container = page->GetFlashContainer();
  RequestRecorder recorder(container);
  mySWF* reference = rich->AddSubpageRef(*panel, CPoint(40, 40));
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(container.m_bSubrefListLoaded, 1);
  Drain();
  std::vector<std::string> documents = recorder.Documents();
  EXPECT_EQ(documents, (std::vector<std::string>{Id("LoadSubpage", innerId), Id("LoadSubpage", panelId),
                                                 Id("LoadSubpageRef", reference->SwfId)}));
  EXPECT_EQ(nested->RefPageId, innerId);
  EXPECT_NE(rich->Inside().FindSubpage(innerId), nullptr);
}

// A changed subpage that a reference on the page shows: the subpage its
// list shows goes first (again, or once when the container lost it), then
// the subpage, then the reference; the list inside is no control of this
// page, so nothing is left waiting for it.
TEST_F(SubpageListTest, AChangedSubpageSendsTheSubpageItsListShowsFirstAndLeavesNothingWaiting) {
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  Drain();
  CFlashContainer& container = page->GetFlashContainer();
  mySWF* reference = rich->AddSubpageRef(*panel, CPoint(0, 0));
  ASSERT_NE(reference, nullptr);
  Drain();
  for (const bool lost : {false, true}) {
    SCOPED_TRACE(lost ? "the container lost the list's subpage" : "the container has it");
    if (lost) container.ForgetSubpage("Inner");
    RequestRecorder recorder(container);
    rich->LiveUpdateSubpage(*panel);
    Drain();
    EXPECT_EQ(recorder.Documents(), (std::vector<std::string>{Id("LoadSubpage", innerId), Id("LoadSubpage", panelId),
                                                              Id("LoadSubpageRef", reference->SwfId)}));
    EXPECT_TRUE(container.m_pendingSubpageRefs.empty());
    EXPECT_EQ(container.IsSubpageLoaded("Inner"), 1);
  }
}

// A subpage whose changes the designer discards as its editor closes: its
// records are read back, and the page whose references showed the
// changes (the live update) shows the subpage as it was again, also when
// its first reference shows another subpage. Kept, the changes stay.
TEST_F(SubpageListTest, ASubpageWhoseChangesAreDiscardedIsShownAsItWasOnThePageThatShowsIt) {
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  Drain();
  ASSERT_NE(rich->AddSubpageRef(*inner, CPoint(300, 300)), nullptr);
  ASSERT_NE(rich->AddSubpageRef(*panel, CPoint(0, 0)), nullptr);
  Drain();
  const auto shownLeft = [&] {
    const qv::container::SubpageContents* shown = rich->Inside().FindSubpage(panelId);
    return shown && !shown->children.empty() ? shown->children[0].normal.left : -1;
  };
  ASSERT_EQ(shownLeft(), 10);
  const auto edit = [&](int left) {
    document->OpenPage(panel);
    panel->SetNewPage(FALSE);
    panel->GetFlashContainer().FindChildById(1)->Left = left;
    panel->SetModified(TRUE);
    rich->LiveUpdateSubpage(*panel);
    Drain();
  };
  int reply = IDNO;
  const qv::ui::MessageBoxPresenter previous =
      qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest&) { return reply; });
  edit(60);
  ASSERT_EQ(shownLeft(), 60);
  BOOL hadChanges = FALSE;
  EXPECT_EQ(panel->PromptKeepChanges(&hadChanges), IDNO);
  EXPECT_TRUE(hadChanges);
  Drain();
  EXPECT_EQ(panel->GetFlashContainer().FindChildById(1)->Left, 10);
  EXPECT_FALSE(panel->IsModified());
  EXPECT_EQ(shownLeft(), 10);

  reply = IDYES;
  edit(80);
  EXPECT_EQ(panel->PromptKeepChanges(&hadChanges), IDYES);
  Drain();
  EXPECT_EQ(panel->GetFlashContainer().FindChildById(1)->Left, 80);
  EXPECT_EQ(shownLeft(), 80);
  qv::ui::SetMessageBoxPresenter(previous);
}

// A changed subpage's new size reaches the reference that shows it in both
// layouts, its place and size rows too, whichever layout the page shows.
TEST_F(SubpageListTest, AChangedSubpagesSizeReachesItsReferenceInBothLayouts) {
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  Drain();
  mySWF* reference = rich->AddSubpageRef(*panel, CPoint(0, 0));
  ASSERT_NE(reference, nullptr);
  Drain();
  panel->SetPageSize(300, 180);
  mySWF& shown = panel->GetFlashContainer().GetPageRecord();
  shown.Width = 300;
  shown.Height = 180;
  shown.RotatedWidth = 170;
  shown.RotatedHeight = 310;
  rich->LiveUpdateSubpage(*panel);
  Drain();
  EXPECT_EQ(CSize(reference->Width, reference->Height), CSize(300, 180));
  EXPECT_EQ(CSize(reference->RotatedWidth, reference->RotatedHeight), CSize(170, 310));
  ASSERT_NE(reference->PropertyRoot, nullptr);
  const struct {
    const char* key;
    const char* value;
  } rows[] = {{"Root.Properties.PositionAndSize.Width", "300"},
              {"Root.Properties.PositionAndSize.Height", "180"},
              {"Root.Properties.RotatedPositionAndSize.Width", "170"},
              {"Root.Properties.RotatedPositionAndSize.Height", "310"}};
  for (const auto& row : rows) {
    const CProperty* property = reference->PropertyRoot->FindPropertyByKey(row.key, 0);
    if (!property) continue;  // a row the reference's schema does not have
    EXPECT_EQ(property->GetValue(), row.value) << row.key;
  }
}

// The windows' part as far as a child's whole tree text goes: its control
// name and category.
class StyleCheckWindows : public IKelvoWindows {
 public:
  CString PropertyXml(CPrjDoc&, CProperty*, const CString& name, bool) override {
    return name == "root"
               ? CString("<root><ControlName>Button</ControlName><CategoryName>Buttons</CategoryName></root>")
               : CString();
  }
  bool HasObjectPropertyGrid() const override { return false; }
  void ShowPageProperties(CPrjItem*) override {}
  void RestoreSelectedRow() override {}
  void RefreshPropertyRow(CProperty*) override {}
  void ShowMessageLog() override {}
  void ClearMessageLog() override {}
  int PageViewZoomPercent(CPrjItem*) const override { return 0; }
  CSize PageViewClientSize(CPrjItem*) const override { return CSize(1000, 500); }
  void SetPageViewZoom(CPrjItem*, double) override {}
};

TEST_F(RichPageViewTest, AChildLoadedUnderAChangedPageThemeTakesTheStylesTheNewThemeOffers) {
  const std::string carbon = dir.file("Carbon.xml"), slate = dir.file("Slate.xml");
  std::ofstream(carbon) << "<Theme><Categorylist><Buttons/></Categorylist><Styles><Style uid=\"C5\" Name=\"Raised\">"
                           "<Categories><Buttons/></Categories></Style></Styles></Theme>";
  std::ofstream(slate)
      << "<Theme><Categorylist><Buttons/></Categorylist><ControlStyles><Control Category=\"Buttons\" "
         "name=\"Button\"><Face title=\"Normal\"><StyleID>S10</StyleID><StyleID>S11</StyleID>"
         "<DefaultID>S10</DefaultID></Face></Control></ControlStyles><Styles>"
         "<Style uid=\"S10\" Name=\"Flat\"><Categories><Buttons/></Categories></Style>"
         "<Style uid=\"S11\" Name=\"Raised\"><Categories><Buttons/></Categories></Style></Styles></Theme>";
  context.themes.installed = [carbon, slate] {
    return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", carbon.c_str()}, {"Slate.xml", slate.c_str()}};
  };
  document->GetKelvo().ReloadThemeDescriptions();
  if (document->GetProjectThemes().empty()) document->AddProjectTheme(carbon.c_str());
  document->AddProjectTheme(slate.c_str());
  ASSERT_EQ(document->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Slate.xml"}));
  StyleCheckWindows windows;
  context.kelvoWindows = &windows;
  struct Reset {
    qv::document::ProjectContext& lent;
    ~Reset() { lent.kelvoWindows = nullptr; }
  } reset{context};
  // The page went from Carbon to Slate; its button was written for Carbon.
  page->m_themeState.themeIndex = 1;
  page->m_themeState.previousThemeIndex = 0;
  mySWF& button = AddChild(1, "Button", CRect(20, 20, 140, 70), "Go");
  CProperty* face = button.PropertyRoot->AddChildProperty("Normal", "Normal", 0, 0);
  CProperty* style = face->AddChildProperty("StyleID", "StyleID", 38, 0);
  style->SetValue("C5-Raised");
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  ASSERT_NE(rich, nullptr);
  // Slate's style of the same name, not the part's default.
  EXPECT_EQ(style->GetValue(), "S11-Raised");
  const std::vector<CString>& log = rich->Log();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      CString("StyleID C5 not found for control Button with style title 'Normal'. Will replace it with "
                              "the category default StyleID")),
            log.end());
}

TEST_F(RichPageViewTest, AViewWhoseProjectClosedFirstLetsGoOfItsContainerWithoutTouchingIt) {
  AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  view = std::make_unique<CPageView>(document.get(), page);
  ASSERT_NE(view->GetRichPage(), nullptr);
  document.reset();  // the page and its container go with the project
  page = nullptr;
  view->DetachPage();
  EXPECT_EQ(view->GetRichPage(), nullptr);
  view.reset();
  Drain();
}

TEST_F(RichPageViewTest, AChildWithADamagedPlaceIsRefusedWithItsNameAndTheOthersLoad) {
  AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  mySWF& bad = AddChild(2, "Knob", CRect(0, 0, 10, 10), "Broken");
  bad.Width = -5;
  auto rich = std::make_unique<CRichPageSession>(document.get(), *page);
  EXPECT_EQ(rich->Load(), 1);
  EXPECT_EQ(rich->Inside().Children().size(), 1u);
  const CString line =
      "ERROR! The control Knob (id 2) could not be loaded on page Main: child 2 (Knob) refused: a "
      "negative width or height";
  EXPECT_NE(std::find(rich->Log().begin(), rich->Log().end(), line), rich->Log().end());
  EXPECT_NE(std::find(document->GetLog().begin(), document->GetLog().end(), line), document->GetLog().end());
}

TEST_F(RichPageViewTest, TheViewPaintsTheContainersPageAndAClickSelectsInIt) {
  AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  AddChild(2, "Slider", CRect(200, 200, 340, 236), "Volume");
  view = std::make_unique<CPageView>(document.get(), page);
  const CPoint inset = view->GetPageInset();
  const CPoint corner(inset.x + 20, inset.y + 20);
  const COLORREF before = PixelAt(*view, 800, 600, corner);
  EXPECT_NE(before, qv::container::ThemeColours{}.selection);
  // A click on the button (in client points) selects it in the container.
  view->OnLButtonDown(kMkLButton, CPoint(inset.x + 60, inset.y + 40));
  view->OnLButtonUp(0, CPoint(inset.x + 60, inset.y + 40));
  Drain();
  EXPECT_EQ(view->GetRichPage()->Inside().Selection(), std::vector<std::string>{"C1"});
  EXPECT_EQ(PixelAt(*view, 800, 600, corner), qv::container::ThemeColours{}.selection);
  // Ctrl adds the slider; a click beside them clears the selection.
  view->OnLButtonDown(kMkLButton | kMkControl, CPoint(inset.x + 250, inset.y + 210));
  Drain();
  EXPECT_EQ(view->GetRichPage()->Inside().Selection(), (std::vector<std::string>{"C1", "C2"}));
  view->OnLButtonDown(kMkLButton, CPoint(inset.x + 500, inset.y + 400));
  Drain();
  EXPECT_TRUE(view->GetRichPage()->Inside().Selection().empty());

  // At twice the size the container's page is stretched, and a click lands
  // on the control at its page point.
  view->SetZoom(2);
  const CPoint twice = view->GetPageInset();
  view->OnLButtonDown(kMkLButton, CPoint(twice.x + 420, twice.y + 420));  // the slider at (210, 210)
  Drain();
  EXPECT_EQ(view->GetRichPage()->Inside().Selection(), std::vector<std::string>{"C2"});
  EXPECT_EQ(PixelAt(*view, 1400, 1000, CPoint(twice.x + 401, twice.y + 401)), qv::container::ThemeColours{}.selection);
  EXPECT_NE(PixelAt(*view, 1400, 1000, CPoint(twice.x + 41, twice.y + 41)), qv::container::ThemeColours{}.selection);
}

// Enter on a control opens its command row; afterwards the page's
// selection requests reach the container again (a re-selection after a
// reload selects there what it names), whether or not a row was found.
TEST_F(RichPageViewTest, AfterTheCommandRowOfAControlOpensTheContainerTakesSelectionsAgain) {
  AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  AddChild(2, "Slider", CRect(200, 200, 340, 236), "Volume");
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  FlashAppState& app = *rich->Container().GetApp();
  const int oldMode = app.commandPropertyMode;
  for (const int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    app.commandPropertyMode = mode;
    rich->Click(CPoint(25, 25), false, false);
    Drain();
    ASSERT_EQ(rich->Inside().Selection(), std::vector<std::string>{"C1"});
    rich->OpenCommandProperty();
    EXPECT_EQ(app.pendingCommandProperty, 0);
    rich->SelectInView("C2;");
    Drain();
    EXPECT_EQ(rich->Inside().Selection(), std::vector<std::string>{"C2"});
  }
  app.commandPropertyMode = oldMode;
}

// Back at the front, the view shows its container's selection in the
// grid again: the page's own rows with nothing selected, the selected
// controls' common rows otherwise (not while the pause after coming back
// still runs).
TEST_F(RichPageViewTest, TheGridShowsTheContainersSelectionAgainWhenThePauseAfterComingBackIsOver) {
  AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  AddChild(2, "Slider", CRect(200, 200, 340, 236), "Volume");
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  Drain();
  struct Hearing : qv::document::CDocumentListener {
    void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
      if (event.kind == qv::document::CDocumentEvent::kSelectionChanged) ++selections;
    }
    int selections = 0;
  } hearing;
  hearing.ListenTo(document.get());
  auto Pings = [&] {
    return std::count(rich->Log().begin(), rich->Log().end(),
                      CString(">>>--> CONTAINER: Ping 'DisplayCommonProperties' , ID '0'"));
  };
  // Nothing selected: the page's own rows.
  rich->RefreshGridFromSelection();
  EXPECT_EQ(hearing.selections, 1);
  EXPECT_EQ(Pings(), 0);
  // Two selected: the container is asked for their common rows, which
  // the grid is then given.
  rich->Click(CPoint(25, 25), false, false);
  Drain();
  rich->Click(CPoint(205, 205), true, false);
  Drain();
  CFlashContainer& box = page->GetFlashContainer();
  ASSERT_EQ(rich->SelectedCount(), 2);
  box.DeleteSelectionSummary();
  const auto pingsBefore = Pings();
  rich->RefreshGridFromSelection();
  Drain();
  EXPECT_EQ(Pings(), pingsBefore + 1);
  EXPECT_EQ(hearing.selections, 2);
  ASSERT_NE(box.SelectionSummary(), nullptr);
  EXPECT_EQ(box.SelectionSummary()->GetName().Left(12), "2 Selected (");
  // While the pause runs the container is not asked.
  box.DeleteSelectionSummary();
  context.richPages->reactivationPause = true;
  rich->RefreshGridFromSelection();
  Drain();
  context.richPages->reactivationPause = false;
  EXPECT_EQ(Pings(), pingsBefore + 1);
  EXPECT_EQ(box.SelectionSummary(), nullptr);
}

TEST_F(RichPageViewTest, ArrowKeysMoveTheSelectedControlsAndDeleteTakesThemOff) {
  AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  AddChild(2, "Slider", CRect(200, 200, 340, 236), "Volume");
  view = std::make_unique<CPageView>(document.get(), page);
  const CPoint inset = view->GetPageInset();
  view->OnLButtonDown(kMkLButton, CPoint(inset.x + 60, inset.y + 40));
  Drain();
  ASSERT_EQ(page->GetFlashContainer().m_selection, std::vector<int>{1});
  mySWF* button = page->GetFlashContainer().FindChildById(1);
  struct Case {
    UINT key;
    BOOL ctrl;
    CPoint expected;
  };
  // Without snapping every step is one pixel.
  for (const Case& c : {Case{kVkRight, FALSE, CPoint(21, 20)}, Case{kVkDown, FALSE, CPoint(21, 21)},
                        Case{kVkLeft, TRUE, CPoint(20, 21)}, Case{kVkUp, TRUE, CPoint(20, 20)}}) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(view->OnKeyDown(c.key, c.ctrl, FALSE, FALSE));
    Drain();
    EXPECT_EQ(CPoint(button->Left, button->Top), c.expected);
    const qv::container::Child* inside = view->GetRichPage()->Inside().FindChild("C1");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(CPoint(inside->normal.left, inside->normal.top), c.expected);
  }
  // With the grid's snap a step is a grid step.
  context.richPages->snapToGrid = 1;
  EXPECT_TRUE(view->OnKeyDown(kVkRight, FALSE, FALSE, FALSE));
  context.richPages->snapToGrid = 0;
  Drain();
  EXPECT_EQ(button->Left, 20 + context.richPages->gridX);

  page->SetModified(FALSE);
  EXPECT_TRUE(view->OnKeyDown(kVkDelete, FALSE, FALSE, FALSE));
  Drain();
  ASSERT_EQ(page->GetFlashContainer().Children().size(), 1u);
  EXPECT_EQ(page->GetFlashContainer().Children()[0]->Name, "Slider");
  EXPECT_EQ(view->GetRichPage()->Inside().Children().size(), 1u);
  EXPECT_TRUE(page->GetModifiedFlag());
  // Nothing selected: Delete does nothing more.
  EXPECT_TRUE(view->OnKeyDown(kVkDelete, FALSE, FALSE, FALSE));
  EXPECT_EQ(page->GetFlashContainer().Children().size(), 1u);
}

TEST_F(RichPageViewTest, UndoBringsBackADeletedControlAndPutsAMovedOneBack) {
  AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  AddChild(2, "Slider", CRect(200, 200, 340, 236), "Volume");
  view = std::make_unique<CPageView>(document.get(), page);
  const CPoint inset = view->GetPageInset();
  CFlashContainer& box = page->GetFlashContainer();
  const qv::container::Container& inside = view->GetRichPage()->Inside();
  view->OnLButtonDown(kMkLButton, CPoint(inset.x + 60, inset.y + 40));
  Drain();
  ASSERT_EQ(box.m_selection, std::vector<int>{1});
  const std::vector<BYTE> opened = qv::document::WritePageRecord(*page);

  // A move, then its undo (Ctrl+Z) and redo (Ctrl+Y).
  EXPECT_TRUE(view->OnKeyDown(kVkRight, FALSE, FALSE, FALSE));
  Drain();
  ASSERT_EQ(box.FindChildById(1)->Left, 21);
  EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(box.FindChildById(1)->Left, 20);
  EXPECT_EQ(inside.FindChild("C1")->normal.left, 20);
  EXPECT_EQ(qv::document::WritePageRecord(*page), opened);
  EXPECT_TRUE(view->OnKeyDown('Y', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(box.FindChildById(1)->Left, 21);
  EXPECT_EQ(inside.FindChild("C1")->normal.left, 21);
  EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();

  // A delete, its undo and its redo.
  view->OnLButtonDown(kMkLButton, CPoint(inset.x + 60, inset.y + 40));
  Drain();
  EXPECT_TRUE(view->OnKeyDown(kVkDelete, FALSE, FALSE, FALSE));
  Drain();
  ASSERT_EQ(box.Children().size(), 1u);
  EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  ASSERT_EQ(box.Children().size(), 2u);
  EXPECT_EQ(box.Children()[0]->Name, "Button");
  EXPECT_EQ(box.Children()[0]->PageItem, page);
  ASSERT_NE(inside.FindChild("C1"), nullptr);
  EXPECT_EQ(inside.FindChild("C1")->label, "Lights");
  EXPECT_EQ(qv::document::WritePageRecord(*page), opened);
  EXPECT_TRUE(view->OnKeyDown('Y', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(box.Children().size(), 1u);
  EXPECT_EQ(inside.FindChild("C1"), nullptr);
}

// A view's host that answers its menu with the entry of a label.
class MenuChooser : public IPageViewHost {
 public:
  int TrackContextMenu(const std::vector<std::pair<int, CString>>& entries, const CPoint&) override {
    shown.clear();
    for (const auto& entry : entries) shown.push_back(entry.second.str());
    for (const auto& entry : entries)
      if (entry.second.str() == choose) return entry.first;
    return 0;
  }
  std::string choose;
  std::vector<std::string> shown;
};

TEST_F(RichPageViewTest, TheContainersMenuOrdersTheControlsAndSwitchesThePagesGrid) {
  AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  AddChild(2, "Slider", CRect(60, 40, 300, 90), "Volume");  // over the button
  AddChild(3, "Gauge", CRect(300, 200, 500, 300), "Level");
  MenuChooser host;
  view = std::make_unique<CPageView>(document.get(), page, &host);
  const CPoint inset = view->GetPageInset();
  CFlashContainer& box = page->GetFlashContainer();
  auto order = [&] {
    std::vector<std::string> names;
    for (const auto& child : box.Children()) names.push_back(child->Name.str());
    return names;
  };
  auto menuAt = [&](CPoint pagePoint, const char* entry) {
    host.choose = entry;
    view->OnRButtonDown(kMkRButton, CPoint(inset.x + pagePoint.x, inset.y + pagePoint.y));
    Drain();
  };
  // Over the button, which a right press selects: the children's menu.
  menuAt(CPoint(30, 30), "Move to Front\tAlt+Plus");
  EXPECT_EQ(host.shown, (std::vector<std::string>{"Delete Object", "Move to Front\tAlt+Plus", "Move to Back\tAlt+Minus",
                                                  "Move Forward\tPlus", "Move Back\tMinus", "Lock//Unlock object",
                                                  "Lock Selected Objects"}));
  EXPECT_EQ(view->GetRichPage()->Inside().Selection(), std::vector<std::string>{"C1"});
  EXPECT_EQ(order(), (std::vector<std::string>{"Slider", "Gauge", "Button"}));
  EXPECT_TRUE(page->GetModifiedFlag());
  // Where both lie the button is on top now.
  EXPECT_EQ(view->GetRichPage()->Inside().ChildrenAt(80, 50).front(), "C1");
  menuAt(CPoint(30, 30), "Move Back\tMinus");
  EXPECT_EQ(order(), (std::vector<std::string>{"Slider", "Button", "Gauge"}));
  menuAt(CPoint(400, 250), "Move to Back\tAlt+Minus");
  EXPECT_EQ(order(), (std::vector<std::string>{"Gauge", "Slider", "Button"}));
  // The order is the page's: it is saved and loads again, with nothing
  // selected.
  const std::vector<BYTE> saved = qv::document::WritePageRecord(*page);
  view.reset();
  view = std::make_unique<CPageView>(document.get(), page, &host);
  EXPECT_TRUE(box.m_selection.empty());
  EXPECT_TRUE(view->GetRichPage()->Inside().Selection().empty());
  EXPECT_EQ(view->GetRichPage()->Inside().ChildrenAt(80, 50).front(), "C1");
  EXPECT_EQ(qv::document::WritePageRecord(*page), saved);

  // Over empty space: the page's menu.
  const int grid = page->GetPageData()->m_bGridVisible;
  menuAt(CPoint(600, 400), "Show grid");
  EXPECT_EQ(host.shown,
            (std::vector<std::string>{"Show grid", "Snap To grid", "Set grid pixel size", "Show Assigns",
                                      "Show//Hide Ruler", "Clear All Guides", "Clear Last Guide", "Lock Guides"}));
  EXPECT_EQ(page->GetPageData()->m_bGridVisible, grid ? 0 : 1);
  const int snap = page->GetPageData()->m_bSnapToGrid;
  menuAt(CPoint(600, 400), "Snap To grid");
  EXPECT_EQ(page->GetPageData()->m_bSnapToGrid, snap ? 0 : 1);
  EXPECT_EQ(context.richPages->snapToGrid, snap ? 0 : 1);
  context.richPages->snapToGrid = 0;

  // A locked control is not moved by the arrows; it stays locked when the
  // page is shown again; unlocked, it moves.
  auto undoCount = [&] { return page->GetUndoHistory() ? page->GetUndoHistory()->GetUndoCount() : 0; };
  const int undos = undoCount();
  menuAt(CPoint(30, 30), "Lock//Unlock object");
  mySWF* button = box.FindChildById(1);
  EXPECT_EQ(button->Locked, 1);
  EXPECT_TRUE(view->GetRichPage()->Inside().FindChild("C1")->locked);
  // The lock is one undo step: undone, the control is free again; redone,
  // locked again.
  EXPECT_EQ(undoCount(), undos + 1);
  ASSERT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(button->Locked, 0);
  EXPECT_FALSE(view->GetRichPage()->Inside().FindChild("C1")->locked);
  EXPECT_EQ(box.m_bLockedObjectsExist, 0);
  ASSERT_TRUE(view->OnKeyDown('Y', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(button->Locked, 1);
  EXPECT_TRUE(view->GetRichPage()->Inside().FindChild("C1")->locked);
  EXPECT_EQ(box.m_bLockedObjectsExist, 1);
  EXPECT_TRUE(view->OnKeyDown(kVkRight, FALSE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(button->Left, 20);
  EXPECT_EQ(box.m_selection, std::vector<int>{1});
  view.reset();
  view = std::make_unique<CPageView>(document.get(), page, &host);
  EXPECT_TRUE(view->GetRichPage()->Inside().FindChild("C1")->locked);
  menuAt(CPoint(30, 30), "Lock//Unlock object");
  EXPECT_EQ(button->Locked, 0);
  EXPECT_FALSE(view->GetRichPage()->Inside().FindChild("C1")->locked);
  EXPECT_TRUE(view->OnKeyDown(kVkRight, FALSE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(button->Left, 21);

  // Delete Object takes the control under the pointer off.
  menuAt(CPoint(400, 250), "Delete Object");
  EXPECT_EQ(order(), (std::vector<std::string>{"Slider", "Button"}));
}

}  // namespace

namespace {

// The shipped library's button as its library entry names it.
FlashLibraryEntry ShippedButton() {
  FlashLibraryEntry entry;
  entry.movieName = "Button";
  entry.controlName = "Button";
  entry.descriptionFile = CString(QV_SHIPPED_CONTROLS) + "/controls/Button.xml";
  return entry;
}

// With the configuration tool attached, the container's menus carry the
// tool's entries as every page view's menu does, and its entries reach it.
TEST_F(RichPageViewTest, WithTheToolAttachedTheContainersMenusCarryItsEntriesAndReachIt) {
  AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  AttachedListeningTool attached;
  ASSERT_EQ(document->ToolSession().AddCustomMenuItem("Program Scene", 1, 1), 1);
  ASSERT_EQ(document->ToolSession().AddCustomMenuItem("Learn IR", 0, 1), 2);
  ASSERT_EQ(document->ToolSession().AddCustomMenuItem("Test Join", 1, 0), 3);  // greyed: not shown
  MenuChooser host;
  view = std::make_unique<CPageView>(document.get(), page, &host);
  const CPoint inset = view->GetPageInset();
  auto menuAt = [&](CPoint pagePoint, const char* entry) {
    host.choose = entry;
    return view->OnRButtonDown(kMkRButton, CPoint(inset.x + pagePoint.x, inset.y + pagePoint.y));
  };
  // Over the control and over the empty page: the tool's entries first and
  // last, the container's own between.
  EXPECT_EQ(menuAt(CPoint(30, 30), "Program Scene"), 50);
  EXPECT_EQ(host.shown, (std::vector<std::string>{"Feedback and Logic...", "Program Scene", "-", "Delete Object",
                                                  "Move to Front\tAlt+Plus", "Move to Back\tAlt+Minus",
                                                  "Move Forward\tPlus", "Move Back\tMinus", "Lock//Unlock object",
                                                  "Lock Selected Objects", "-", "Learn IR"}));
  EXPECT_EQ(menuAt(CPoint(600, 400), "Feedback and Logic..."), 21);
  ASSERT_GE(host.shown.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(host.shown.begin(), host.shown.begin() + 4),
            (std::vector<std::string>{"Feedback and Logic...", "Program Scene", "-", "Show grid"}));
  EXPECT_EQ(host.shown.back(), "Learn IR");
  EXPECT_EQ(menuAt(CPoint(600, 400), "Learn IR"), 51);
  EXPECT_EQ(attached.tool->heard, (std::vector<std::string>{"entry 0", "function dialog 1", "entry 1"}));
  // The control under the menu is still there: the container ran nothing.
  EXPECT_EQ(page->GetFlashContainer().Children().size(), 1u);
}

TEST_F(RichPageViewTest, AControlDroppedFromTheLibraryIsBuiltFromItsSchemaPlacedAndUndoneAsOneStep) {
  context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
  AddChild(1, "Slider", CRect(200, 200, 340, 236), "Volume");
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  CFlashContainer& box = page->GetFlashContainer();
  page->SetModified(FALSE);
  EXPECT_EQ(rich->DropControl(ShippedButton(), CPoint(-5, 40)), 0);  // left of the page
  ASSERT_EQ(rich->DropControl(ShippedButton(), CPoint(50, 60)), 1)
      << (rich->Log().empty() ? "" : rich->Log().back().GetString());
  Drain();
  ASSERT_EQ(box.Children().size(), 2u);
  const mySWF& added = *box.Children().back();
  EXPECT_EQ(added.Name, "Button");
  EXPECT_EQ(added.SwfId, 2);
  EXPECT_EQ(CRect(added.Left, added.Top, added.Left + added.Width, added.Top + added.Height), CRect(50, 60, 170, 110));
  ASSERT_NE(added.PropertyRoot, nullptr);
  EXPECT_EQ(added.PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Left", 0)->GetValue(), "50");
  EXPECT_EQ(added.PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Z", 0)->GetValue(), "1");
  EXPECT_EQ(added.PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0)->GetValue(), "Button");
  EXPECT_TRUE(page->GetModifiedFlag());
  const qv::container::Child* inside = rich->Inside().FindChild("C2");
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->normal, (qv::container::Geometry{50, 60, 120, 50}));
  EXPECT_EQ(inside->label, "Button");
  EXPECT_EQ(rich->Inside().Selection(), std::vector<std::string>{"C2"});

  // Ctrl+Z takes it off the page, Ctrl+Y brings it back.
  EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(box.Children().size(), 1u);
  EXPECT_EQ(rich->Inside().FindChild("C2"), nullptr);
  EXPECT_TRUE(view->OnKeyDown('Y', TRUE, FALSE, FALSE));
  Drain();
  ASSERT_EQ(box.Children().size(), 2u);
  ASSERT_NE(rich->Inside().FindChild("C2"), nullptr);
  EXPECT_EQ(rich->Inside().FindChild("C2")->normal, (qv::container::Geometry{50, 60, 120, 50}));
  EXPECT_NE(box.FindChildById(2)->PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0), nullptr);
  EXPECT_TRUE(messages.empty());
}

TEST_F(RichPageViewTest, TheMouseDragsTheSelectedControlsAndItsCornerResizesOneEachAsOneUndoStep) {
  AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  AddChild(2, "Slider", CRect(200, 200, 340, 236), "Volume");
  mySWF& locked = AddChild(3, "Gauge", CRect(400, 20, 500, 120), "Level");
  locked.Locked = 1;
  view = std::make_unique<CPageView>(document.get(), page);
  const CPoint inset = view->GetPageInset();
  CFlashContainer& box = page->GetFlashContainer();
  const qv::container::Container& inside = view->GetRichPage()->Inside();
  auto at = [&](int x, int y) { return CPoint(inset.x + x, inset.y + y); };
  auto place = [&](int id) {
    const mySWF* c = box.FindChildById(id);
    return CRect(c->Left, c->Top, c->Left + c->Width, c->Top + c->Height);
  };
  auto held = [&](int id) {
    const qv::container::Child* c = inside.FindChild("C" + std::to_string(id));
    return CRect(c->normal.left, c->normal.top, c->normal.left + c->normal.width, c->normal.top + c->normal.height);
  };
  // A press at the first point, the pointer through the others, and the
  // release at the last.
  auto drag = [&](std::vector<CPoint> points) {
    view->OnLButtonDown(kMkLButton, points.front());
    for (std::size_t i = 1; i < points.size(); ++i) view->OnMouseMove(kMkLButton, points[i]);
    view->OnLButtonUp(0, points.back());
    Drain();
  };
  // Button and gauge selected (the gauge locked), then dragged by (30, 15).
  view->OnLButtonDown(kMkLButton, at(60, 40));
  view->OnLButtonUp(0, at(60, 40));
  view->OnLButtonDown(kMkLButton | kMkControl, at(450, 60));
  view->OnLButtonUp(kMkControl, at(450, 60));
  Drain();
  drag({at(60, 40), at(70, 45), at(90, 55)});
  EXPECT_EQ(place(1), CRect(50, 35, 170, 85));
  EXPECT_EQ(held(1), CRect(50, 35, 170, 85));
  EXPECT_EQ(place(3), CRect(400, 20, 500, 120));
  EXPECT_EQ(place(2), CRect(200, 200, 340, 236));
  EXPECT_TRUE(page->GetModifiedFlag());

  // The slider's sizing corner, dragged by (40, 14); a press elsewhere on it
  // would move it.
  view->OnLButtonDown(kMkLButton, at(260, 220));
  view->OnLButtonUp(0, at(260, 220));
  Drain();
  // A lone selected control shows its sizing corner.
  const COLORREF mark = qv::container::ThemeColours{}.selection;
  EXPECT_EQ(PixelAt(*view, 800, 600, at(336, 232)), mark);
  // The pointer over it is the sizing pointer, elsewhere the arrow.
  view->OnMouseMove(0, at(337, 233));
  EXPECT_EQ(view->GetCursorShape(), 32642);
  view->OnMouseMove(0, at(300, 220));
  EXPECT_EQ(view->GetCursorShape(), CDrawTool::kArrowCursor);
  drag({at(338, 234), at(358, 240), at(378, 248)});
  EXPECT_EQ(place(2), CRect(200, 200, 380, 250));
  EXPECT_EQ(held(2), CRect(200, 200, 380, 250));

  // One Ctrl+Z each: the size, then the drag.
  EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(place(2), CRect(200, 200, 340, 236));
  EXPECT_EQ(held(2), CRect(200, 200, 340, 236));
  EXPECT_EQ(place(1), CRect(50, 35, 170, 85));
  EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(place(1), CRect(20, 20, 140, 70));
  EXPECT_EQ(held(1), CRect(20, 20, 140, 70));
  EXPECT_TRUE(view->OnKeyDown('Y', TRUE, FALSE, FALSE));
  EXPECT_TRUE(view->OnKeyDown('Y', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(place(1), CRect(50, 35, 170, 85));
  EXPECT_EQ(place(2), CRect(200, 200, 380, 250));
  // A press and release without a move records nothing.
  view->OnLButtonDown(kMkLButton, at(100, 50));
  view->OnLButtonUp(0, at(100, 50));
  Drain();
  EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(place(2), CRect(200, 200, 340, 236));
  // Two selected: no sizing corner.
  view->OnLButtonDown(kMkLButton | kMkControl, at(260, 220));
  view->OnLButtonUp(kMkControl, at(260, 220));
  Drain();
  EXPECT_EQ(inside.Selection().size(), 2u);
  EXPECT_NE(PixelAt(*view, 800, 600, at(336, 232)), mark);
  // At twice the size a drag moves by half the pointer's way.
  view->OnLButtonDown(kMkLButton, at(100, 50));
  view->OnLButtonUp(0, at(100, 50));
  Drain();
  view->SetZoom(2);
  const CPoint twice = view->GetPageInset();
  view->OnLButtonDown(kMkLButton, CPoint(twice.x + 200, twice.y + 100));
  view->OnMouseMove(kMkLButton, CPoint(twice.x + 240, twice.y + 120));
  view->OnLButtonUp(0, CPoint(twice.x + 240, twice.y + 120));
  Drain();
  EXPECT_EQ(place(1), CRect(70, 45, 190, 95));
}

}  // namespace

namespace {

TEST_F(RichPageViewTest, ARowOfASelectedControlsTreeEditedReachesItsControlAndIsUndoneAsOneStep) {
  context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  ASSERT_EQ(rich->DropControl(ShippedButton(), CPoint(50, 60)), 1);
  Drain();
  mySWF* button = rich->SelectedChild();
  ASSERT_NE(button, nullptr);
  CProperty* label = button->PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0);
  CProperty* width = button->PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Width", 0);
  ASSERT_TRUE(label && width);
  struct Case {
    CProperty* row;
    const char* value;
    std::function<bool()> reached;
  } cases[] = {
      {label, "Lights", [&] { return rich->Inside().FindChild("C1")->label == "Lights"; }},
      {width, "200", [&] { return button->Width == 200 && rich->Inside().FindChild("C1")->normal.width == 200; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const CString before = c.row->GetValue();
    c.row->SetValue(c.value);
    EXPECT_TRUE(rich->ApplyChildProperty(c.row, before));
    Drain();
    EXPECT_TRUE(c.reached());
    // One Ctrl+Z puts the row and the control back; Ctrl+Y applies it again.
    EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
    Drain();
    EXPECT_EQ(c.row->GetValue(), before);
    EXPECT_FALSE(c.reached());
    EXPECT_TRUE(view->OnKeyDown('Y', TRUE, FALSE, FALSE));
    Drain();
    EXPECT_EQ(c.row->GetValue(), c.value);
    EXPECT_TRUE(c.reached());
  }
  // A row of no control of the page is not taken.
  CProperty stray;
  EXPECT_FALSE(rich->ApplyChildProperty(&stray, ""));
}

TEST_F(RichPageViewTest, ANegativePlaceIsTakenAsTheEdgeAndALockedControlKeepsItsPlace) {
  context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  ASSERT_EQ(rich->DropControl(ShippedButton(), CPoint(50, 60)), 1);
  Drain();
  mySWF* button = rich->SelectedChild();
  ASSERT_NE(button, nullptr);
  CProperty* left = button->PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Left", 0);
  CProperty* top = button->PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Top", 0);
  CProperty* label = button->PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0);
  ASSERT_TRUE(left && top && label);
  // Left -5: the control goes to the page's edge; the row keeps what was typed.
  CString before = left->GetValue();
  left->SetValue("-5");
  EXPECT_TRUE(rich->ApplyChildProperty(left, before));
  Drain();
  EXPECT_EQ(button->Left, 0);
  EXPECT_EQ(left->GetValue(), "-5");
  EXPECT_EQ(rich->Inside().FindChild("C1")->normal.left, 0);
  before = top->GetValue();
  top->SetValue("-1");
  EXPECT_TRUE(rich->ApplyChildProperty(top, before));
  EXPECT_EQ(button->Top, 0);

  // A join beyond the panel's range is refused and said.
  CProperty* join = button->PropertyRoot->FindPropertyByKey("Root.Properties.ControlJoin", 0);
  ASSERT_NE(join, nullptr);
  before = join->GetValue();
  join->SetValue("100000");
  messages.clear();
  EXPECT_FALSE(rich->ApplyChildProperty(join, before));
  EXPECT_EQ(join->GetValue(), before);
  EXPECT_EQ(messages, std::vector<std::string>{"Value entered '100000' is outside of specified range (min = 0 to max = "
                                               "99999).\nSetting back to previous value."});
  join->SetValue("99999");
  EXPECT_TRUE(rich->ApplyChildProperty(join, before));

  // Locked, its place and size rows are refused; its other rows are not.
  button->Locked = 1;
  before = top->GetValue();
  top->SetValue("30");
  EXPECT_FALSE(rich->ApplyChildProperty(top, before));
  EXPECT_EQ(button->Top, 0);
  before = label->GetValue();
  label->SetValue("Fans");
  EXPECT_TRUE(rich->ApplyChildProperty(label, before));
  Drain();
  EXPECT_EQ(rich->Inside().FindChild("C1")->label, "Fans");
}

// An image control's picture row: the record keeps the picture's name
// ("<None>" in any case takes it away).
TEST_F(RichPageViewTest, APictureChosenInItsRowIsTheImageTheRecordKeeps) {
  context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  FlashLibraryEntry entry;
  entry.movieName = entry.controlName = "Image";
  entry.descriptionFile = CString(QV_SHIPPED_CONTROLS) + "/controls/Image.xml";
  ASSERT_EQ(rich->DropControl(entry, CPoint(30, 30)), 1);
  Drain();
  mySWF* image = rich->SelectedChild();
  ASSERT_NE(image, nullptr);
  CProperty* picture = image->PropertyRoot->FindPropertyByKey("Root.Properties.Picture", 0);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->GetKindName(), "prop_graphic");
  CString before = picture->GetValue();
  picture->SetValue("sunset.png");
  EXPECT_TRUE(rich->ApplyChildProperty(picture, before));
  EXPECT_EQ(image->ImageFile, "sunset.png");
  EXPECT_TRUE(page->IsModified());
  before = picture->GetValue();
  picture->SetValue("<none>");
  EXPECT_TRUE(rich->ApplyChildProperty(picture, before));
  EXPECT_EQ(image->ImageFile, "");
  EXPECT_EQ(image->ImagePath, "");
}

TEST_F(RichPageViewTest, AListsCountGrowsAndShrinksItsItemsWithinItsRangeAndIsUndoneAsOneStep) {
  context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  FlashLibraryEntry entry;
  entry.movieName = entry.controlName = "List";
  entry.descriptionFile = CString(QV_SHIPPED_CONTROLS) + "/controls/List.xml";
  ASSERT_EQ(rich->DropControl(entry, CPoint(50, 60)), 1);
  Drain();
  mySWF* list = rich->SelectedChild();
  ASSERT_NE(list, nullptr);
  CProperty* count = list->PropertyRoot->FindPropertyByKey("Root.Properties.NumItems", 0);
  ASSERT_NE(count, nullptr);
  const auto items = [&] {
    std::vector<std::string> labels;
    const CProperty* group = list->PropertyRoot->FindPropertyByKey("Root.Properties.Items", 0);
    for (int i = 0; group && i < group->GetChildCount(); ++i) {
      const CProperty* item = group->GetChildAt(i);
      if (item->GetDisplayName().Find("Item uid=") != 0) continue;
      const CProperty* label = item->FindPropertyByName("Label", 1);
      labels.push_back(label ? label->GetValue().GetString() : "?");
    }
    return labels;
  };
  using Labels = std::vector<std::string>;
  ASSERT_EQ(items(), (Labels{"Item 1", "Item 2", "Item 3"}));
  // The designer names the second item, then asks for five.
  list->PropertyRoot->FindPropertyByKey("Root.Properties.Items.Item uid=\"2\".Label", 0)->SetValue("Lounge");
  count->SetValue("5");
  EXPECT_TRUE(rich->ApplyChildProperty(count, "3"));
  Drain();
  EXPECT_EQ(items().size(), 5u);
  EXPECT_NE(list->PropertyRoot->FindPropertyByKey("Root.Properties.Items.Item uid=\"5\"", 0), nullptr);
  // Down to one: the others leave; one Ctrl+Z brings all five back as they were.
  count->SetValue("1");
  EXPECT_TRUE(rich->ApplyChildProperty(count, "5"));
  Drain();
  EXPECT_EQ(items(), Labels{"Item 1"});
  EXPECT_EQ(list->PropertyRoot->FindPropertyByKey("Root.Properties.Items.Item uid=\"2\"", 0), nullptr);
  EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(count->GetValue(), "5");
  ASSERT_EQ(items().size(), 5u);
  EXPECT_EQ(items()[1], "Lounge");
  EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(count->GetValue(), "3");
  EXPECT_EQ(items(), (Labels{"Item 1", "Lounge", "Item 3"}));
  EXPECT_TRUE(view->OnKeyDown('Y', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(items().size(), 5u);
  // Beyond the list's occurrences: refused with the range message.
  messages.clear();
  count->SetValue("101");
  EXPECT_FALSE(rich->ApplyChildProperty(count, "5"));
  EXPECT_EQ(messages, std::vector<std::string>{
                          "Value entered '101' is outside of specified range (min = 0 to max = 100).\nSetting back to "
                          "previous value."});
  EXPECT_EQ(items().size(), 5u);
}

TEST_F(RichPageViewTest, ASubpageReferencesScaleTypedScalesItAndTheRotatedLayoutsOppositeScale) {
  ASSERT_NE(document->CreatePageItem("Popup", TRUE), nullptr);
  mySWF& reference = AddChild(3, "Popup", CRect(200, 200, 300, 300), "");
  reference.IsSubpageRef = 1;
  CProperty* properties = reference.PropertyRoot->AddChildProperty("Properties", "Properties", 0, 0);
  CProperty* rows[2][2];
  const char* groups[] = {"PositionAndSize", "RotatedPositionAndSize"};
  for (int g = 0; g < 2; ++g) {
    CProperty* group = properties->AddChildProperty(groups[g], groups[g], 0, 0);
    rows[g][0] = group->AddChildProperty("ScaleX", "ScaleX", 2, 0);
    rows[g][1] = group->AddChildProperty("ScaleY", "ScaleY", 2, 0);
    for (CProperty* row : rows[g]) row->SetValue("1.000000");
  }
  reference.PropertyRoot->SetLinkedObjectRecursive(&reference, page);
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  Drain();
  CFlashContainer& container = page->GetFlashContainer();
  mySWF* live = container.FindChildById(3);
  ASSERT_NE(live, nullptr);
  container.m_selection.assign(1, 3);
  CProperty* scaleX = live->PropertyRoot->FindPropertyByNameAndParent("ScaleX", "PositionAndSize", 1);
  ASSERT_NE(scaleX, nullptr);
  scaleX->SetValue("2.5");
  EXPECT_TRUE(rich->ApplyChildProperty(scaleX, "1.000000"));
  Drain();
  EXPECT_FLOAT_EQ(live->ScaleX, 2.5f);
  EXPECT_FLOAT_EQ(live->RotatedScaleY, 2.5f);
  EXPECT_FLOAT_EQ(live->ScaleY, 1.0f);
  EXPECT_EQ(live->PropertyRoot->FindPropertyByNameAndParent("ScaleY", "RotatedPositionAndSize", 1)->GetValue(),
            "2.500000");
  // The reference's bounds on the page are scaled.
  EXPECT_EQ(container.ChildBounds(3).Width(), 250);
  EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_FLOAT_EQ(live->ScaleX, 1.0f);
  EXPECT_FLOAT_EQ(live->RotatedScaleY, 1.0f);
  EXPECT_EQ(container.ChildBounds(3).Width(), 100);
}

TEST_F(RichPageViewTest, AStackingPlaceTypedRestacksTheControlsAndIsUndoneAsOneStep) {
  context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  ASSERT_EQ(rich->DropControl(ShippedButton(), CPoint(50, 60)), 1);
  Drain();
  mySWF* lower = rich->SelectedChild();
  ASSERT_EQ(rich->DropControl(ShippedButton(), CPoint(80, 90)), 1);
  Drain();
  mySWF* upper = rich->SelectedChild();
  ASSERT_TRUE(lower && upper && lower != upper);
  const std::string lowerId = "C" + std::to_string(lower->SwfId), upperId = "C" + std::to_string(upper->SwfId);
  ASSERT_LT(rich->Inside().FindChild(lowerId)->z, rich->Inside().FindChild(upperId)->z);
  CProperty* z = lower->PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Z", 0);
  ASSERT_NE(z, nullptr);
  const CString before = z->GetValue();
  // Above the highest place: the top.
  z->SetValue("5");
  EXPECT_TRUE(rich->ApplyChildProperty(z, before));
  Drain();
  // The first control is on top now; both controls' rows say so.
  EXPECT_EQ(rich->Inside().FindChild(lowerId)->z, 1);
  EXPECT_EQ(rich->Inside().FindChild(upperId)->z, 0);
  const CProperty* upperZ = upper->PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Z", 0);
  ASSERT_NE(upperZ, nullptr);
  EXPECT_EQ(upperZ->GetValue(), "0");
  EXPECT_EQ(page->GetFlashContainer().Children().back().get(), lower);
  EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(rich->Inside().FindChild(lowerId)->z, 0);
  EXPECT_EQ(rich->Inside().FindChild(upperId)->z, 1);
}

}  // namespace

namespace {

TEST_F(RichPageViewTest, AReferenceWhoseSubpageIsGoneLeavesThePageWhenItsViewOpens) {
  ASSERT_NE(document->CreatePageItem("Popup", TRUE), nullptr);
  AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  AddChild(2, "Gone", CRect(200, 20, 300, 120), "").IsSubpageRef = 1;
  AddChild(3, "Popup", CRect(200, 200, 300, 300), "").IsSubpageRef = 1;
  page->SetModified(FALSE);
  view = std::make_unique<CPageView>(document.get(), page);
  const auto& children = page->GetFlashContainer().Children();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->Name, "Button");
  EXPECT_EQ(children[1]->Name, "Popup");
  EXPECT_TRUE(page->GetModifiedFlag());
  const auto& log = view->GetRichPage()->Log();
  EXPECT_NE(
      std::find(log.begin(), log.end(),
                CString("SubpageRef ID:2 Name:Gone on Page \"Main\" has no source Subpage and has been deleted.")),
      log.end());
}

TEST_F(RichPageViewTest, TheUndoStepsOfAReferenceWhoseSubpageIsGoneLeaveWithIt) {
  ASSERT_NE(document->CreatePageItem("Popup", TRUE), nullptr);
  mySWF& button = AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  mySWF& gone = AddChild(2, "Gone", CRect(200, 20, 300, 120), "");
  gone.IsSubpageRef = 1;
  mySWF& popup = AddChild(3, "Popup", CRect(200, 200, 300, 300), "");
  popup.IsSubpageRef = 1;
  // The page's history as the designer left it: the reference to the
  // subpage since deleted was added and moved, in a step of its own and
  // in one shared with the button.
  auto record = [&](std::initializer_list<std::pair<const mySWF*, int>> actions, int type) {
    auto step = std::make_unique<CActionStep>();
    for (const auto& [child, kind] : actions) step->AddAction(std::make_unique<CActionSwfObj>(*page, *child, kind));
    step->SetType(type);
    step->SetPageItem(page);
    page->AddUndoAction(std::move(step));
  };
  record({{&gone, ACTION_DRAW_OBJECT}}, ACTION_DRAW_OBJECT);
  record({{&button, ACTION_MOVE_OBJECTS}, {&gone, ACTION_MOVE_OBJECTS}}, ACTION_MOVE_OBJECTS);
  record({{&popup, ACTION_DRAW_OBJECT}}, ACTION_DRAW_OBJECT);
  ASSERT_EQ(page->GetUndoHistory()->GetUndoCount(), 3);
  view = std::make_unique<CPageView>(document.get(), page);
  Drain();
  // The step of the reference alone went; the shared step keeps the
  // button's move.
  CActionHistory& history = *page->GetUndoHistory();
  ASSERT_EQ(history.GetUndoCount(), 2);
  EXPECT_EQ(history.GetUndoStep(1)->GetActionCount(), 1);
  // Undone and redone to the end, nothing brings the reference back.
  history.UndoSteps(history.GetUndoCount());
  history.RedoSteps(history.GetRedoCount());
  Drain();
  for (const auto& child : page->GetFlashContainer().Children()) EXPECT_NE(child->Name, "Gone");
  EXPECT_NE(page->GetFlashContainer().FindChildById(3), nullptr);
}

}  // namespace

namespace {

TEST_F(RichPageViewTest, TheZoomPresetsScaleARichPageAndItsContainerFollowsEveryZoom) {
  AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  view = std::make_unique<CPageView>(document.get(), page);
  const qv::container::Container& inside = view->GetRichPage()->Inside();
  EXPECT_EQ(inside.Zoom(), 1.0);
  const struct {
    UINT command;
    int factor;
    int percent;
    double zoom;
  } cases[] = {{kCmdZoomQuarter, -4, 25, 0.25},
               {kCmdZoomHalf, -2, 50, 0.5},
               {kCmdZoom2, 2, 200, 2.0},
               {kCmdZoom4, 4, 400, 4.0},
               {kCmdZoom1, 1, 100, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    ASSERT_TRUE(view->UpdateCommand(c.command).enabled);
    ASSERT_TRUE(view->OnCommand(c.command));
    Drain();
    EXPECT_EQ(page->GetZoomFactor(), c.factor);
    EXPECT_EQ(view->GetZoomPercent(), c.percent);
    EXPECT_EQ(inside.Zoom(), c.zoom);
    EXPECT_TRUE(view->UpdateCommand(c.command).checked);
  }

  // A preset undone and redone: the view and its container follow the page.
  ASSERT_TRUE(view->OnCommand(kCmdZoom2));
  EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(page->GetZoomFactor(), 1);
  EXPECT_EQ(view->GetZoomPercent(), 100);
  EXPECT_EQ(inside.Zoom(), 1.0);
  EXPECT_TRUE(view->OnKeyDown('Y', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(view->GetZoomPercent(), 200);
  EXPECT_EQ(inside.Zoom(), 2.0);

  // The free zoom (slider, wheel, zoom keys) is told to the container too.
  ASSERT_TRUE(view->ZoomOut());
  EXPECT_EQ(view->GetZoomPercent(), 190);
  EXPECT_DOUBLE_EQ(inside.Zoom(), 1.9);
  EXPECT_EQ(page->GetZoomFactor(), 2);
  Drain();
  EXPECT_TRUE(messages.empty());

  // A view opened again shows the page at its stored zoom, its container too.
  view.reset();
  view = std::make_unique<CPageView>(document.get(), page);
  EXPECT_EQ(view->GetZoomPercent(), 200);
  EXPECT_EQ(view->GetRichPage()->Inside().Zoom(), 2.0);
}

// A zoom with selected controls keeps them in view: zoomed in with the
// pointer over the view, the middle of their bounds comes to the middle of
// the client area; zoomed out, or with the pointer outside, their corner
// shows where it is at 100 % unscrolled; a zoom reset ignores them and
// keeps the page point at the client's middle.
TEST_F(RichPageViewTest, AZoomWithSelectedControlsKeepsThemInView) {
  struct Window : IPageViewHost {
    CSize GetClientArea() const override { return CSize(400, 300); }
    BOOL GetPointerClientPos(CPoint& client) const override {
      client = pointer;
      return TRUE;
    }
    CPoint pointer{100, 100};
  } window;
  AddChild(1, "Button", CRect(300, 200, 400, 260), "Lights");
  AddChild(2, "Slider", CRect(420, 300, 500, 341), "Volume");
  AddChild(3, "Gauge", CRect(20, 20, 120, 120), "Level");
  view = std::make_unique<CPageView>(document.get(), page);
  view->SetHost(&window);
  const CPoint inset = view->GetPageInset();
  // The button and the slider selected with the mouse (Ctrl adds).
  view->OnLButtonDown(kMkLButton, CPoint(inset.x + 350, inset.y + 230));
  view->OnLButtonUp(0, CPoint(inset.x + 350, inset.y + 230));
  view->OnLButtonDown(kMkLButton | kMkControl, CPoint(inset.x + 460, inset.y + 320));
  view->OnLButtonUp(kMkControl, CPoint(inset.x + 460, inset.y + 320));
  Drain();
  ASSERT_EQ(view->GetRichPage()->Inside().Selection(), (std::vector<std::string>{"C1", "C2"}));
  auto clientOf = [&](CPoint point) {
    view->DocToClient(point);
    return point;
  };

  // Bounds (300, 200)-(500, 341): the middle (400, 270) at 200 % is at
  // (800, 540), which comes to the client's middle (200, 150).
  ASSERT_TRUE(view->ZoomIn());
  ASSERT_TRUE(view->ZoomAbout(200, CPoint(10, 10)));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(600 + inset.x, 390 + inset.y));
  EXPECT_EQ(clientOf(CPoint(400, 270)), CPoint(200, 150));
  // At 150 % (the middle at 600, 405).
  ASSERT_TRUE(view->ZoomAbout(150, CPoint(10, 10)));
  EXPECT_EQ(clientOf(CPoint(400, 270)), CPoint(200, 150));

  // The pointer outside the view: the corner (300, 200) shows at its
  // unscrolled place at 100 %, whatever the zoom.
  window.pointer = CPoint(-5, 40);
  ASSERT_TRUE(view->ZoomAbout(250, CPoint(10, 10)));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(450, 300));
  EXPECT_EQ(clientOf(CPoint(300, 200)), CPoint(300 + inset.x, 200 + inset.y));
  // Zooming out with the pointer back over the view: the same rule
  // (at 50 % that place lies before the page's start, so the view stays
  // at the top left).
  window.pointer = CPoint(100, 100);
  ASSERT_TRUE(view->ZoomAbout(50, CPoint(10, 10)));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));

  // A zoom reset from 200 % keeps the page point at the client's middle,
  // not the selection.
  ASSERT_TRUE(view->ZoomAbout(200, CPoint(10, 10)));
  ASSERT_EQ(clientOf(CPoint(400, 270)), CPoint(200, 150));
  CPoint middle(200, 150);
  view->ClientToDoc(middle);
  ASSERT_TRUE(view->ZoomReset());
  EXPECT_EQ(view->GetZoomPercent(), 100);
  EXPECT_EQ(clientOf(middle), CPoint(200, 150));
  // The next zoom follows the selection again.
  ASSERT_TRUE(view->ZoomAbout(200, CPoint(10, 10)));
  EXPECT_EQ(clientOf(CPoint(400, 270)), CPoint(200, 150));

  // Nothing selected: the page point under the given client point stays.
  view->OnLButtonDown(kMkLButton, CPoint(200, 290));
  view->OnLButtonUp(0, CPoint(200, 290));
  Drain();
  ASSERT_TRUE(view->GetRichPage()->Inside().Selection().empty());
  CPoint under(50, 60);
  view->ClientToDoc(under);
  ASSERT_TRUE(view->ZoomAbout(300, CPoint(50, 60)));
  const CPoint after = clientOf(under);
  EXPECT_NEAR(after.x, 50, 1);
  EXPECT_NEAR(after.y, 60, 1);
  view->SetHost(nullptr);
  EXPECT_TRUE(messages.empty());
}

}  // namespace

namespace {

TEST_F(RichPageViewTest, ClearingARichPagesDigitalJoinsAsksFirstAndClearsEveryControlsAndThePagesOwn) {
  mySWF& button = AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  CProperty* press = button.PropertyRoot->AddChildProperty("DigitalPressJoin", "DigitalPressJoin", 8, 0);
  press->SetValue("12");
  CProperty* level = button.PropertyRoot->AddChildProperty("LevelJoin", "LevelJoin", 7, 0);
  level->SetValue("3");
  mySWF& slider = AddChild(2, "Slider", CRect(200, 200, 340, 236), "Volume");
  CProperty* held = slider.PropertyRoot->AddChildProperty("DigitalPressJoin", "DigitalPressJoin", 8, 0);
  held->SetValue("13");
  view = std::make_unique<CPageView>(document.get(), page);
  Drain();
  CFlashContainer& box = page->GetFlashContainer();
  if (!box.GetPageRecord().PropertyRoot) box.GetPageRecord().CreateRootProperty(page, "Page");
  CProperty* pageJoin = box.GetPageRecord().PropertyRoot->AddChildProperty("PageJoin", "PageJoin", 8, 0);
  pageJoin->SetValue("7");
  // On a Kelvo Graphics project only the digital joins are cleared.
  EXPECT_TRUE(view->UpdateCommand(33180).enabled);
  EXPECT_FALSE(view->UpdateCommand(33178).enabled);
  EXPECT_FALSE(view->UpdateCommand(33179).enabled);
  EXPECT_FALSE(view->UpdateCommand(33181).enabled);

  // Cancelled, nothing changes.
  const int steps = Steps();
  messages.clear();
  page->SetModified(FALSE);
  ASSERT_TRUE(view->OnCommand(33180));
  EXPECT_EQ(messages, std::vector<std::string>{
                          "This is NOT a undoable operation!\nAre you sure you wish to delete all the digital joins?"});
  EXPECT_EQ(press->GetValue(), "12");
  EXPECT_FALSE(page->GetModifiedFlag());

  // With OK every digital join goes to 0; the analog one stays, and the
  // controls' documents go to the container again.
  std::vector<std::string> asked;
  auto previous = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& r) {
    asked.push_back(r.text.GetString());
    return IDOK;
  });
  button.PropertyXml.Empty();
  ASSERT_TRUE(view->OnCommand(33180));
  qv::ui::SetMessageBoxPresenter(previous);
  Drain();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(press->GetValue(), "0");
  EXPECT_EQ(held->GetValue(), "0");
  EXPECT_EQ(pageJoin->GetValue(), "0");
  EXPECT_EQ(level->GetValue(), "3");
  EXPECT_FALSE(button.PropertyXml.IsEmpty());
  EXPECT_TRUE(page->GetModifiedFlag());
  // It cannot be undone: the page has no step for it.
  EXPECT_EQ(Steps(), steps);
}

TEST_F(RichPageViewTest, AnOrientationLockSetOnTheProjectTurnsItsRotatedPageViewsBack) {
  view.reset();
  document.reset();
  ASSERT_EQ(pnlSetCurrentPanelType("Norvane App"), PNL_OK);
  document = std::make_unique<CPrjDoc>();
  document->UseProjectContext(&context);
  ASSERT_TRUE(document->NewProjectOfType(CString(dir.file("app.qvp").c_str()), "Norvane App"));
  page = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(page, nullptr);
  page->SetPageSize(640, 480);
  AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  ASSERT_NE(rich, nullptr);
  ASSERT_TRUE(view->OnCommand(kCmdRotateLayout));
  Drain();
  ASSERT_TRUE(rich->ShowsRotatedLayout());
  CProperty* tree = document->GetKelvo().ProjectTree();
  ASSERT_NE(tree, nullptr);
  // The project's row, as the shipped project schema offers it.
  CProperty* lock = tree->FindPropertyByName("LockOrientation", 1);
  if (!lock) lock = tree->AddChildProperty("LockOrientation", "LockOrientation", 0, 0);
  ASSERT_TRUE(document->GetKelvo().HasLockOrientation());

  // The lock cleared changes no layout; set, the page the view shows
  // turned is upright again, by the project's own telling: nobody but the
  // project is asked to do anything.
  lock->SetValue("false");
  ASSERT_TRUE(document->GetKelvo().ApplyProjectProperty(lock, "false"));
  Drain();
  EXPECT_TRUE(rich->ShowsRotatedLayout());
  lock->SetValue("true");
  ASSERT_TRUE(document->GetKelvo().ApplyProjectProperty(lock, "false"));
  Drain();
  EXPECT_FALSE(rich->ShowsRotatedLayout());
  EXPECT_FALSE(rich->Inside().RotatedLayout());
  EXPECT_EQ(view->GetShownPageSize(), CSize(640, 480));
  EXPECT_EQ(view->GetPagePaneText(), "Page: 640 x 480");
}

TEST_F(RichPageViewTest, APageOfAPanelThatTurnsShowsAndEditsItsRotatedLayoutAndUndoTurnsItBack) {
  // A panel that does not turn offers no rotated layout.
  view = std::make_unique<CPageView>(document.get(), page);
  EXPECT_FALSE(view->UpdateCommand(kCmdRotateLayout).enabled);
  EXPECT_FALSE(view->OnCommand(kCmdRotateLayout));
  view.reset();
  document.reset();
  ASSERT_EQ(pnlSetCurrentPanelType("Norvane App"), PNL_OK);
  document = std::make_unique<CPrjDoc>();
  document->UseProjectContext(&context);
  ASSERT_TRUE(document->NewProjectOfType(CString(dir.file("app.qvp").c_str()), "Norvane App"));
  ASSERT_TRUE(document->IsKelvoGraphicsProject());
  page = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(page, nullptr);
  page->SetPageSize(640, 480);
  // A control never placed in the rotated layout, one placed there, and
  // rows that belong to one layout each.
  mySWF& button = AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  mySWF& slider = AddChild(2, "Slider", CRect(500, 400, 640, 436), "Volume");
  slider.RotatedLeft = 10;
  slider.RotatedTop = 500;
  slider.RotatedWidth = 100;
  slider.RotatedHeight = 30;
  CProperty* primaryRow = button.PropertyRoot->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0);
  CProperty* rotatedRow =
      button.PropertyRoot->AddChildProperty("RotatedPositionAndSize", "RotatedPositionAndSize", 0, 0);
  primaryRow->SetMarked(1);
  rotatedRow->SetMarked(2);
  rotatedRow->SetVisible(0);

  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  ASSERT_NE(rich, nullptr);
  const qv::container::Container& inside = rich->Inside();
  EXPECT_TRUE(view->UpdateCommand(kCmdRotateLayout).enabled);
  EXPECT_FALSE(view->UpdateCommand(kCmdRotateLayout).checked);
  const int steps = Steps();
  ASSERT_TRUE(view->OnCommand(kCmdRotateLayout));
  Drain();
  EXPECT_TRUE(view->UpdateCommand(kCmdRotateLayout).checked);
  EXPECT_TRUE(inside.RotatedLayout());
  EXPECT_EQ(inside.PageWidth(), 480);
  EXPECT_EQ(view->GetShownPageSize(), CSize(480, 640));
  EXPECT_EQ(view->GetPagePaneText(), "Page: 480 x 640");
  // The button starts where it is in the primary layout; the slider keeps
  // its rotated place. The primary layout is as it was.
  EXPECT_EQ(inside.FindChild("C1")->rotated, (qv::container::Geometry{20, 20, 120, 50}));
  EXPECT_EQ(inside.FindChild("C2")->rotated, (qv::container::Geometry{10, 500, 100, 30}));
  EXPECT_EQ(button.RotatedLeft, 20);
  EXPECT_EQ(button.RotatedTop, 20);
  EXPECT_EQ(button.RotatedWidth, 120);
  EXPECT_EQ(button.RotatedHeight, 50);
  EXPECT_EQ(button.Left, 20);
  EXPECT_EQ(slider.Left, 500);
  EXPECT_FALSE(primaryRow->GetVisibleFlag());
  EXPECT_TRUE(rotatedRow->GetVisibleFlag());
  EXPECT_EQ(Steps(), steps + 1);

  // A move in the rotated layout moves the rotated place only, and its
  // undo takes it back there.
  view->OnLButtonDown(kMkLButton, CPoint(view->GetPageInset().x + 60, view->GetPageInset().y + 40));
  view->OnLButtonUp(0, CPoint(view->GetPageInset().x + 60, view->GetPageInset().y + 40));
  Drain();
  ASSERT_EQ(inside.Selection(), std::vector<std::string>{"C1"});
  EXPECT_TRUE(view->OnKeyDown(kVkRight, FALSE, FALSE, FALSE));
  Drain();
  EXPECT_GT(button.RotatedLeft, 20);
  EXPECT_EQ(button.Left, 20);
  EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(button.RotatedLeft, 20);
  EXPECT_EQ(inside.FindChild("C1")->rotated.left, 20);
  EXPECT_EQ(button.Left, 20);

  // Undone, the page turns back; redone, it turns again.
  EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_FALSE(rich->ShowsRotatedLayout());
  EXPECT_FALSE(inside.RotatedLayout());
  EXPECT_EQ(view->GetShownPageSize(), CSize(640, 480));
  EXPECT_TRUE(primaryRow->GetVisibleFlag());
  EXPECT_FALSE(rotatedRow->GetVisibleFlag());
  EXPECT_TRUE(view->OnKeyDown('Y', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_TRUE(inside.RotatedLayout());

  // Its editor closed in the rotated layout, the page edits its primary
  // one again: reopened, it shows that layout and its rows, the places of
  // both layouts kept; turned again, it shows the rotated places.
  view.reset();
  EXPECT_FALSE(page->GetRotatedLayout());
  EXPECT_TRUE(primaryRow->GetVisibleFlag());
  EXPECT_FALSE(rotatedRow->GetVisibleFlag());
  view = std::make_unique<CPageView>(document.get(), page);
  Drain();
  ASSERT_NE(view->GetRichPage(), nullptr);
  EXPECT_FALSE(view->GetRichPage()->Inside().RotatedLayout());
  EXPECT_EQ(view->GetShownPageSize(), CSize(640, 480));
  ASSERT_TRUE(view->OnCommand(kCmdRotateLayout));
  Drain();
  EXPECT_TRUE(view->GetRichPage()->Inside().RotatedLayout());
  EXPECT_EQ(view->GetRichPage()->Inside().FindChild("C1")->rotated, (qv::container::Geometry{20, 20, 120, 50}));
  EXPECT_EQ(view->GetRichPage()->Inside().FindChild("C1")->normal, (qv::container::Geometry{20, 20, 120, 50}));

  // A project locked to one orientation turns back but not again.
  mySWF& project = document->GetProjectSWF();
  if (!project.PropertyRoot) project.CreateRootProperty(nullptr, "Project");
  CProperty* properties = project.PropertyRoot->FindPropertyByName("Properties", 1);
  if (!properties) properties = project.PropertyRoot->AddChildProperty("Properties", "Properties", 0, 0);
  CProperty* lock = properties->FindPropertyByName("LockOrientation", 1);
  if (!lock) lock = properties->AddChildProperty("LockOrientation", "LockOrientation", 1, 0);
  lock->SetValue("true");
  ASSERT_NE(project.PropertyRoot->FindPropertyByKey("Root.Properties.LockOrientation", 0), nullptr);
  EXPECT_TRUE(view->UpdateCommand(kCmdRotateLayout).enabled);
  ASSERT_TRUE(view->OnCommand(kCmdRotateLayout));
  Drain();
  EXPECT_FALSE(view->GetRichPage()->Inside().RotatedLayout());
  EXPECT_FALSE(view->UpdateCommand(kCmdRotateLayout).enabled);
  EXPECT_FALSE(view->OnCommand(kCmdRotateLayout));
  EXPECT_TRUE(messages.empty());
}

TEST_F(RichPageViewTest, ResettingTheRotatedLayoutAsksThenTurnsBackAndForgetsEveryControlsRotatedPlace) {
  view.reset();
  document.reset();
  ASSERT_EQ(pnlSetCurrentPanelType("Norvane App"), PNL_OK);
  document = std::make_unique<CPrjDoc>();
  document->UseProjectContext(&context);
  ASSERT_TRUE(document->NewProjectOfType(CString(dir.file("app.qvp").c_str()), "Norvane App"));
  page = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(page, nullptr);
  page->SetPageSize(640, 480);
  mySWF& button = AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  CProperty* group = button.PropertyRoot->AddChildProperty("Properties", "Properties", 0, 0)
                         ->AddChildProperty("RotatedPositionAndSize", "RotatedPositionAndSize", 0, 0);
  for (const char* name : {"Left", "Top", "Width", "Height"}) group->AddChildProperty(name, name, 1, 0)->SetValue("0");
  ASSERT_NE(button.PropertyRoot->FindPropertyByKey("Root.Properties.RotatedPositionAndSize.Left", 0), nullptr);
  view = std::make_unique<CPageView>(document.get(), page);
  const qv::container::Container& inside = view->GetRichPage()->Inside();
  // Only a page that shows its rotated layout has one to reset.
  EXPECT_FALSE(view->UpdateCommand(kCmdResetRotatedLayout).enabled);
  ASSERT_TRUE(view->OnCommand(kCmdRotateLayout));
  Drain();
  EXPECT_TRUE(view->UpdateCommand(kCmdResetRotatedLayout).enabled);
  EXPECT_EQ(button.RotatedLeft, 20);
  EXPECT_EQ(group->FindPropertyByName("Width", 1)->GetValue(), "120");
  const int steps = Steps();
  // No keeps the places.
  int answer = IDNO;
  auto previous = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& r) {
    messages.push_back(r.text.GetString());
    return answer;
  });
  ASSERT_TRUE(view->OnCommand(kCmdResetRotatedLayout));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "Are you sure you want to reset the rotated layout of this page?  If so, all controls will be "
            "moved back to their default rotated position and any custom positioning will be permanently "
            "discarded.");
  EXPECT_TRUE(inside.RotatedLayout());
  EXPECT_EQ(button.RotatedLeft, 20);
  // Yes: the page shows its primary layout and the places are gone, in the
  // record, its rows and the container.
  answer = IDYES;
  ASSERT_TRUE(view->OnCommand(kCmdResetRotatedLayout));
  qv::ui::SetMessageBoxPresenter(previous);
  Drain();
  EXPECT_FALSE(inside.RotatedLayout());
  EXPECT_EQ(view->GetShownPageSize(), CSize(640, 480));
  EXPECT_EQ(button.RotatedLeft, -1);
  EXPECT_EQ(button.RotatedTop, -1);
  EXPECT_EQ(button.RotatedWidth, 0);
  EXPECT_EQ(button.RotatedHeight, 0);
  EXPECT_EQ(group->FindPropertyByName("Left", 1)->GetValue(), "-1");
  EXPECT_EQ(group->FindPropertyByName("Width", 1)->GetValue(), "0");
  EXPECT_EQ(inside.FindChild("C1")->rotated, (qv::container::Geometry{-1, -1, 0, 0}));
  EXPECT_EQ(button.Left, 20);
  EXPECT_TRUE(page->GetModifiedFlag());
  EXPECT_EQ(Steps(), steps);  // it is not undone
  // Turned again, the control starts from its primary place.
  ASSERT_TRUE(view->OnCommand(kCmdRotateLayout));
  Drain();
  EXPECT_EQ(inside.FindChild("C1")->rotated, (qv::container::Geometry{20, 20, 120, 50}));
}

// Help on a rich page: the selected control's topic as the control library
// gives it for its type; the page's (or the subpage's) own topic with none
// selected or a type the library does not know (the panel names none: 48
// and 65); nothing after naming a control whose tree keeps no "HelpID".
TEST_F(RichPageViewTest, HelpOnARichPageOpensTheSelectedControlsTopicElseThePagesOwn) {
  auto withHelp = [](mySWF& child, const char* id) {
    child.PropertyRoot->AddChildProperty("HelpID", "HelpID", 1, 0)->SetValue(id);
  };
  withHelp(AddChild(1, "Button", CRect(20, 20, 140, 70), "Power"), "2001");
  withHelp(AddChild(2, "Gauge", CRect(200, 20, 340, 70), "Level"), "2003");
  AddChild(3, "Slider", CRect(20, 200, 160, 236), "Volume");
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  ASSERT_NE(rich, nullptr);
  const CPoint inset = view->GetPageInset();
  std::vector<CString> asked;
  auto library = [&](const CString& type) -> std::optional<int> {
    asked.push_back(type);
    if (type == "Button") return 2001;
    return std::nullopt;
  };
  auto select = [&](const std::vector<CPoint>& points) {
    UINT keys = 0;
    for (const CPoint& at : points) {
      view->OnLButtonDown(kMkLButton | keys, CPoint(inset.x + at.x, inset.y + at.y));
      view->OnLButtonUp(keys, CPoint(inset.x + at.x, inset.y + at.y));
      keys = kMkControl;
    }
    Drain();
  };
  struct Case {
    const char* what;
    std::vector<CPoint> clicks;
    int topic;
    std::vector<CString> asked;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"empty space", {CPoint(400, 400)}, 48, {}, {}},
      {"the button", {CPoint(50, 40)}, 2001, {"Button"}, {}},
      {"a type the library does not know", {CPoint(250, 40)}, 48, {"Gauge"}, {}},
      {"a control without a HelpID row",
       {CPoint(50, 210)},
       -1,
       {},
       {"Help ID is missing in controls XML file.\nSlider."}},
      {"the gauge picked first, then the button", {CPoint(250, 40), CPoint(50, 40)}, 48, {"Gauge"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    select(c.clicks);
    asked.clear();
    messages.clear();
    EXPECT_EQ(rich->ContainerHelpId(library), c.topic);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(messages, c.messages);
  }
  // A selected id whose control has gone opens nothing and asks nothing.
  select({CPoint(50, 40)});
  page->GetFlashContainer().m_selection.assign(1, 9);
  asked.clear();
  EXPECT_EQ(rich->ContainerHelpId(library), -1);
  EXPECT_TRUE(asked.empty());

  // A button dropped from the shipped library keeps its "HelpID" row.
  context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
  ASSERT_EQ(rich->DropControl(ShippedButton(), CPoint(400, 300)), 1);
  Drain();
  ASSERT_EQ(page->GetFlashContainer().m_selection, std::vector<int>{4});
  messages.clear();
  EXPECT_EQ(rich->ContainerHelpId(library), 2001);
  EXPECT_TRUE(messages.empty());

  // On a subpage with nothing selected, the subpage's own topic.
  CPrjItem* panel = document->CreatePageItem("Panel", TRUE);
  ASSERT_NE(panel, nullptr);
  panel->SetPageSize(200, 120);
  view = std::make_unique<CPageView>(document.get(), panel);
  ASSERT_NE(view->GetRichPage(), nullptr);
  EXPECT_EQ(view->GetRichPage()->ContainerHelpId(library), 65);
}

TEST_F(RichPageViewTest, TheLayoutMenuArrangesTheSelectedControlsWithTheFirstSelectedAsOneUndoStepEach) {
  AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  mySWF& slider = AddChild(2, "Slider", CRect(200, 100, 340, 136), "Volume");
  CProperty* size = slider.PropertyRoot->AddChildProperty("Properties", "Properties", 0, 0)
                        ->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0);
  size->AddChildProperty("Width", "Width", 1, 0)->SetValue("140");
  size->AddChildProperty("Height", "Height", 1, 0)->SetValue("36");
  AddChild(3, "Gauge", CRect(60, 300, 160, 340), "Level");
  view = std::make_unique<CPageView>(document.get(), page);
  const CPoint inset = view->GetPageInset();
  CFlashContainer& box = page->GetFlashContainer();
  const qv::container::Container& inside = view->GetRichPage()->Inside();
  auto place = [&](int id) {
    const mySWF* c = box.FindChildById(id);
    return CRect(c->Left, c->Top, c->Left + c->Width, c->Top + c->Height);
  };
  auto held = [&](int id) {
    const qv::container::Child* c = inside.FindChild("C" + std::to_string(id));
    return CRect(c->normal.left, c->normal.top, c->normal.left + c->normal.width, c->normal.top + c->normal.height);
  };
  auto click = [&](int x, int y, UINT keys) {
    view->OnLButtonDown(kMkLButton | keys, CPoint(inset.x + x, inset.y + y));
    view->OnLButtonUp(keys, CPoint(inset.x + x, inset.y + y));
    Drain();
  };
  const CRect start[] = {CRect(20, 20, 140, 70), CRect(200, 100, 340, 136), CRect(60, 300, 160, 340)};

  // The commands are offered on a rich page; with one control selected
  // only the centring ones have something to do, with two not the
  // spacing between them.
  EXPECT_TRUE(view->UpdateCommand(kCmdAlignLeft).enabled);
  click(60, 40, 0);
  EXPECT_FALSE(view->OnCommand(kCmdAlignLeft));
  EXPECT_EQ(Steps(), 0);
  // The button first, then the slider and the gauge: the button leads.
  click(250, 110, kMkControl);
  EXPECT_FALSE(view->OnCommand(kCmdSpaceAcrossBetween));
  EXPECT_EQ(Steps(), 0);
  click(100, 320, kMkControl);
  ASSERT_EQ(box.m_selection, (std::vector<int>{1, 2, 3}));

  struct Case {
    UINT command;
    CRect button, slider, gauge;
  };
  // The page is 640 x 480.
  const Case cases[] = {
      {kCmdAlignLeft, start[0], CRect(20, 100, 160, 136), CRect(20, 300, 120, 340)},
      {kCmdAlignRight, start[0], CRect(0, 100, 140, 136), CRect(40, 300, 140, 340)},
      {kCmdAlignTop, start[0], CRect(200, 20, 340, 56), CRect(60, 20, 160, 60)},
      {kCmdAlignBottom, start[0], CRect(200, 34, 340, 70), CRect(60, 30, 160, 70)},
      {kCmdAlignHCenters, start[0], CRect(10, 100, 150, 136), CRect(30, 300, 130, 340)},
      {kCmdAlignVCenters, start[0], CRect(200, 27, 340, 63), CRect(60, 25, 160, 65)},
      {kCmdSameWidth, start[0], CRect(200, 100, 320, 136), CRect(60, 300, 180, 340)},
      {kCmdSameHeight, start[0], CRect(200, 100, 340, 150), CRect(60, 300, 160, 350)},
      {kCmdSameSize, start[0], CRect(200, 100, 320, 150), CRect(60, 300, 180, 350)},
      // Widths 120 + 140 + 100 leave four gaps of 70, in the order of the
      // left edges after the leading button.
      {kCmdSpaceAcross, CRect(70, 20, 190, 70), CRect(430, 100, 570, 136), CRect(260, 300, 360, 340)},
      // Heights 50 + 36 + 40 leave four gaps of 88.
      {kCmdSpaceDown, CRect(20, 88, 140, 138), CRect(200, 226, 340, 262), CRect(60, 350, 160, 390)},
      // The selection spans 20..340 across and 20..340 down.
      {kCmdCenterHorizontal, CRect(160, 20, 280, 70), CRect(340, 100, 480, 136), CRect(200, 300, 300, 340)},
      {kCmdCenterVertical, CRect(20, 80, 140, 130), CRect(200, 160, 340, 196), CRect(60, 360, 160, 400)},
      // Between the outer two: the gauge in the middle, overlapping by 20.
      {kCmdSpaceAcrossBetween, start[0], start[1], CRect(120, 300, 220, 340)},
      {kCmdSpaceDownBetween, start[0], CRect(200, 167, 340, 203), start[2]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const int steps = Steps();
    ASSERT_TRUE(view->OnCommand(c.command));
    Drain();
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(place(1), c.button);
    EXPECT_EQ(place(2), c.slider);
    EXPECT_EQ(place(3), c.gauge);
    EXPECT_EQ(held(2), c.slider);
    EXPECT_EQ(held(3), c.gauge);
    // The slider's rows show its size.
    EXPECT_EQ(size->FindPropertyByName("Width", 1)->GetValue(), std::to_string(c.slider.Width()));
    EXPECT_EQ(size->FindPropertyByName("Height", 1)->GetValue(), std::to_string(c.slider.Height()));
    // Ctrl+Z puts every control back as it was.
    EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
    Drain();
    for (int id = 1; id <= 3; ++id) {
      EXPECT_EQ(place(id), start[id - 1]) << id;
      EXPECT_EQ(held(id), start[id - 1]) << id;
    }
    EXPECT_EQ(size->FindPropertyByName("Width", 1)->GetValue(), "140");
  }

  // A locked control keeps its place; the others still line up.
  box.FindChildById(3)->Locked = 1;
  const int steps = Steps();
  ASSERT_TRUE(view->OnCommand(kCmdAlignTop));
  Drain();
  EXPECT_EQ(place(2), CRect(200, 20, 340, 56));
  EXPECT_EQ(place(3), start[2]);
  EXPECT_EQ(Steps(), steps + 1);
  // Nothing left to move: no step.
  ASSERT_FALSE(view->OnCommand(kCmdAlignTop));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(RichPageViewTest, SnapBackBringsTheControlsOutsideThePageInsideAsOneUndoStep) {
  AddChild(1, "Button", CRect(600, 450, 720, 500), "Lights");
  AddChild(2, "Slider", CRect(200, 100, 340, 136), "Volume");
  mySWF& locked = AddChild(3, "Gauge", CRect(560, 20, 700, 60), "Level");
  locked.Locked = 1;
  view = std::make_unique<CPageView>(document.get(), page);
  CFlashContainer& box = page->GetFlashContainer();
  EXPECT_TRUE(view->UpdateCommand(kCmdSnapBack).enabled);
  ASSERT_TRUE(view->OnCommand(kCmdSnapBack));
  Drain();
  EXPECT_EQ(CPoint(box.FindChildById(1)->Left, box.FindChildById(1)->Top), CPoint(520, 430));
  const qv::container::Child* inside = view->GetRichPage()->Inside().FindChild("C1");
  EXPECT_EQ(CPoint(inside->normal.left, inside->normal.top), CPoint(520, 430));
  EXPECT_EQ(box.FindChildById(2)->Left, 200);
  EXPECT_EQ(box.FindChildById(3)->Left, 560);  // locked
  EXPECT_EQ(Steps(), 1);
  // Everything inside: nothing to do, no step.
  EXPECT_FALSE(view->OnCommand(kCmdSnapBack));
  EXPECT_EQ(Steps(), 1);
  EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(CPoint(box.FindChildById(1)->Left, box.FindChildById(1)->Top), CPoint(600, 450));
}

// Two controls picked (the second with Ctrl): the summary of what they
// share takes an edit for both of them as one undo step.
TEST_F(RichPageViewTest, ARowOfTheSummaryOfTwoPickedControlsReachesBothAsOneUndoStep) {
  context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  ASSERT_EQ(rich->DropControl(ShippedButton(), CPoint(50, 60)), 1);
  ASSERT_EQ(rich->DropControl(ShippedButton(), CPoint(300, 200)), 1);
  Drain();
  CFlashContainer& box = page->GetFlashContainer();
  mySWF* first = box.FindChildById(1);
  mySWF* second = box.FindChildById(2);
  ASSERT_TRUE(first && second);
  rich->Click(CPoint(first->Left + 5, first->Top + 5), false, false);
  Drain();
  rich->Click(CPoint(second->Left + 5, second->Top + 5), true, false);
  Drain();
  ASSERT_EQ(rich->SelectedCount(), 2);
  CProperty* summary = box.SelectionSummary();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->GetName(), "2 Selected (last = " + second->Name + ")");
  const CString labelKey = "Root.Properties.Label", topKey = "Root.Properties.PositionAndSize.Top";
  CProperty* label = summary->FindPropertyByKey(labelKey, 0);
  CProperty* top = summary->FindPropertyByKey(topKey, 0);
  ASSERT_TRUE(label && top);
  EXPECT_TRUE(top->IsValuesDiffer());
  auto value = [&](const mySWF* c, const CString& key) {
    return c->PropertyRoot->FindPropertyByKey(key, 0)->GetValue();
  };
  const CString labelBefore = value(first, labelKey);
  const int undoBefore = page->GetUndoHistory()->GetUndoCount();

  // The label goes to both, their containers show it; one Ctrl+Z takes it
  // from both, Ctrl+Y gives it back.
  label->SetValue("Lights");
  EXPECT_TRUE(rich->ApplySummaryProperty(label, labelBefore));
  Drain();
  EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), undoBefore + 1);
  for (const char* id : {"C1", "C2"}) EXPECT_EQ(rich->Inside().FindChild(id)->label, "Lights") << id;
  EXPECT_FALSE(label->IsValuesDiffer());
  EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(value(first, labelKey), labelBefore);
  EXPECT_EQ(value(second, labelKey), labelBefore);
  EXPECT_TRUE(view->OnKeyDown('Y', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(value(first, labelKey), "Lights");
  EXPECT_EQ(value(second, labelKey), "Lights");

  // A locked control keeps its place: the other moves, and the row stays
  // mixed.
  second->Locked = 1;
  const int secondTop = second->Top;
  CString before = top->GetValue();
  top->SetValue("30");
  EXPECT_TRUE(rich->ApplySummaryProperty(top, before));
  Drain();
  EXPECT_EQ(first->Top, 30);
  EXPECT_EQ(second->Top, secondTop);
  EXPECT_TRUE(top->IsValuesDiffer());
  // Nothing to change (the free one has it, the other is locked): the row
  // takes its value back.
  before = top->GetValue();
  top->SetValue("30");
  EXPECT_FALSE(rich->ApplySummaryProperty(top, "31"));
  EXPECT_EQ(top->GetValue(), "31");
  second->Locked = 0;

  // A join beyond the panel's range is refused and said; no control takes it.
  CProperty* join = summary->FindPropertyByKey("Root.Properties.ControlJoin", 0);
  ASSERT_NE(join, nullptr);
  before = join->GetValue();
  join->SetValue("100000");
  messages.clear();
  EXPECT_FALSE(rich->ApplySummaryProperty(join, before));
  EXPECT_EQ(join->GetValue(), before);
  EXPECT_EQ(value(first, "Root.Properties.ControlJoin"), before);
  EXPECT_EQ(messages, std::vector<std::string>{"Value entered '100000' is outside of specified range (min = 0 to max = "
                                               "99999).\nSetting back to previous value."});
  // A row of a control's own tree is no summary row.
  EXPECT_FALSE(rich->ApplySummaryProperty(first->PropertyRoot->FindPropertyByKey(labelKey, 0), "x"));
}

// A control that synchronises its states: a row marked to follow, edited
// in one state, is given to the same row of the other states, and one
// Ctrl+Z takes it from all of them; unmarked rows and a control that does
// not synchronise keep their states apart.
TEST_F(RichPageViewTest, ARowEditedInOneStateOfASynchronisingControlIsGivenToItsOtherStates) {
  context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  ASSERT_EQ(rich->DropControl(ShippedButton(), CPoint(50, 60)), 1);
  Drain();
  mySWF* button = rich->SelectedChild();
  ASSERT_NE(button, nullptr);
  CProperty* root = button->PropertyRoot;
  CProperty* properties = root->FindPropertyByKey("Root.Properties", 0);
  ASSERT_NE(properties, nullptr);
  // Two states, each with a followed colour and an own caption.
  CProperty* rows[2][2];
  int state = 0;
  for (const char* name : {"NormalModeState", "PressedModeState"}) {
    CProperty* group = properties->AddChildProperty(name, name, 0, 0);
    rows[state][0] = group->AddChildProperty("Colour", "Colour", 1, 0);
    rows[state][1] = group->AddChildProperty("Caption", "Caption", 1, 0);
    rows[state][0]->SetValue("#000000");
    rows[state][1]->SetValue("Off");
    rows[state][0]->SetSynchronized(TRUE);
    for (CProperty* row : {group, rows[state][0], rows[state][1]}) row->SetLinkedChild(button);
    ++state;
  }
  const struct {
    BOOL rootSyncs;
    int row;
    const char* pressedColour;
    const char* pressedCaption;
  } cases[] = {
      {TRUE, 0, "#FF0000", "Off"},   // followed: the pressed state takes it
      {TRUE, 1, "#000000", "Off"},   // not marked: its own state only
      {FALSE, 0, "#000000", "Off"},  // the control does not synchronise
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    root->SetSynchronized(c.rootSyncs);
    CProperty* edited = rows[0][c.row];
    const CString before = edited->GetValue();
    const int undoBefore = page->GetUndoHistory()->GetUndoCount();
    edited->SetValue(c.row == 0 ? "#FF0000" : "On");
    EXPECT_TRUE(rich->ApplyChildProperty(edited, before));
    Drain();
    EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), undoBefore + 1);
    EXPECT_EQ(rows[1][0]->GetValue(), c.pressedColour);
    EXPECT_EQ(rows[1][1]->GetValue(), c.pressedCaption);
    EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
    Drain();
    for (int s = 0; s < 2; ++s) {
      EXPECT_EQ(rows[s][0]->GetValue(), "#000000") << s;
      EXPECT_EQ(rows[s][1]->GetValue(), "Off") << s;
    }
  }
}

// A row whose schema makes it depend on its group sends the group's
// preview back to the first state and mode; the same undo step brings the
// preview back. Other rows leave the preview alone.
TEST_F(RichPageViewTest, ARowDependingOnItsGroupResetsTheGroupsPreviewInTheSameUndoStep) {
  context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  ASSERT_EQ(rich->DropControl(ShippedButton(), CPoint(50, 60)), 1);
  Drain();
  mySWF* button = rich->SelectedChild();
  ASSERT_NE(button, nullptr);
  CProperty* group = button->PropertyRoot->FindPropertyByKey("Root.Properties", 0);
  ASSERT_NE(group, nullptr);
  CProperty* state = group->AddChildProperty("PreviewState", "PreviewState", 1, 0);
  CProperty* mode = group->AddChildProperty("PreviewMode", "PreviewMode", 1, 0);
  CProperty* linked = group->AddChildProperty("Linked", "Linked", 1, 0);
  CProperty* own = group->AddChildProperty("Own", "Own", 1, 0);
  linked->Schema().groupDependency = 1;
  for (CProperty* row : {state, mode, linked, own}) row->SetLinkedChild(button);
  const struct {
    CProperty* row;
    const char* state;
    const char* mode;
  } cases[] = {{own, "2", "1"}, {linked, "0", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row->GetDisplayName().GetString());
    state->SetValue("2");
    mode->SetValue("1");
    const int undoBefore = page->GetUndoHistory()->GetUndoCount();
    const CString before = c.row->GetValue();
    c.row->SetValue("on");
    EXPECT_TRUE(rich->ApplyChildProperty(c.row, before));
    Drain();
    EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), undoBefore + 1);
    EXPECT_EQ(state->GetValue(), c.state);
    EXPECT_EQ(mode->GetValue(), c.mode);
    EXPECT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
    Drain();
    EXPECT_EQ(c.row->GetValue(), before);
    EXPECT_EQ(state->GetValue(), "2");
    EXPECT_EQ(mode->GetValue(), "1");
  }
}

// Rows of a control that the project keeps too, each with its own rule
// (rows the test gives a dropped button: name, Kelvo Object ID, style,
// movie, sound, subpage list). Refused, the row has its value back and no
// undo step is taken; taken, undo puts the row and the project back.
class RichRowKindTest : public RichPageViewTest {
 protected:
  void SetUp() override {
    RichPageViewTest::SetUp();
    context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
  }
  mySWF* Drop(const CPoint& at) {
    CRichPageSession* rich = view->GetRichPage();
    if (rich->DropControl(ShippedButton(), at) != 1) return nullptr;
    Drain();
    return rich->SelectedChild();
  }
  // A row of that kind added under the control's "Properties".
  CProperty* AddRow(mySWF& child, const char* name, int kind, const char* value) {
    CProperty* group = child.PropertyRoot->FindPropertyByKey("Root.Properties", 0);
    CProperty* row = group->AddChildProperty(name, name, kind, 0);
    row->SetValue(value);
    row->SetLinkedChild(&child);
    child.AssignUniquePropId(child.PropertyRoot);
    return row;
  }
  // The row typed as the grid does it: the value set, then applied.
  bool Type(CProperty* row, const char* value) {
    const CString before = row->GetValue();
    row->SetValue(value);
    const bool taken = view->GetRichPage()->ApplyChildProperty(row, before);
    if (!taken) row->SetValue(before);
    Drain();
    return taken;
  }
  int Undos() const { return page->GetUndoHistory()->GetUndoCount(); }
  void Undo() {
    ASSERT_TRUE(view->OnKeyDown('Z', TRUE, FALSE, FALSE));
    Drain();
  }
  CKelvoObjectTable& Table() { return document->GetKelvo().KelvoObjects(); }
  const CKelvoObjectTable::Entry* EntryOf(const mySWF& child) {
    for (const CKelvoObjectTable::Entry& entry : Table().Entries())
      if (entry.key == child.Guid) return &entry;
    return nullptr;
  }
};

TEST_F(RichRowKindTest, AControlsObjectNameIsKeptInTheIndexUnlessEmptyOrTakenByAnother) {
  view = std::make_unique<CPageView>(document.get(), page);
  mySWF* first = Drop(CPoint(20, 20));
  ASSERT_NE(first, nullptr);
  CProperty* firstName = AddRow(*first, "ObjectName", 2, "Hall");
  mySWF* second = Drop(CPoint(200, 200));
  ASSERT_NE(second, nullptr);
  CProperty* secondName = AddRow(*second, "ObjectName", 2, "Porch");
  document->GetKelvo().RebuildKelvoObjectTables();
  ASSERT_NE(EntryOf(*second), nullptr);
  messages.clear();
  const struct {
    const char* typed;
    bool taken;
    const char* name;  // the row and the index entry afterwards
    const char* said;
  } cases[] = {
      {"Garden", true, "Garden", nullptr},
      {"", false, "Garden", nullptr},
      {"hall", false, "Garden", "Kelvo Object hall is already defined for a Button control on page Main"},
      {"Porch", true, "Porch", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const int undos = Undos();
    EXPECT_EQ(Type(secondName, c.typed), c.taken);
    EXPECT_EQ(secondName->GetValue(), c.name);
    EXPECT_EQ(EntryOf(*second)->objectName, c.name);
    EXPECT_EQ(Undos(), undos + (c.taken ? 1 : 0));
    if (c.said) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages.front(), c.said);
    } else {
      EXPECT_TRUE(messages.empty());
    }
    messages.clear();
  }
  // Undo gives the index the name back with the row.
  Undo();
  EXPECT_EQ(secondName->GetValue(), "Garden");
  EXPECT_EQ(EntryOf(*second)->objectName, "Garden");
  EXPECT_EQ(firstName->GetValue(), "Hall");

  // A control without a Kelvo Object ID is known by its number: any name.
  CProperty* join = second->PropertyRoot->FindPropertyByKey("Root.Properties.ControlJoin", 0);
  ASSERT_NE(join, nullptr);
  join->GetParent()->RemoveChild(join, 1, 1);
  document->GetKelvo().RebuildKelvoObjectTables();
  ASSERT_GT(second->KelvoObjectId, 0);
  EXPECT_TRUE(Type(secondName, "Hall"));
  const auto& named = Table().NamedEntries();
  const auto own = std::find_if(named.begin(), named.end(), [&](const CKelvoObjectTable::NamedEntry& e) {
    return e.number == second->KelvoObjectId;
  });
  ASSERT_NE(own, named.end());
  EXPECT_EQ(own->objectName, "Hall");
}

TEST_F(RichRowKindTest, AKelvoObjectIdHeldByAnotherTypeOfControlIsRefusedWithWhereItIs) {
  view = std::make_unique<CPageView>(document.get(), page);
  mySWF* button = Drop(CPoint(20, 20));
  ASSERT_NE(button, nullptr);
  mySWF* other = Drop(CPoint(200, 200));
  ASSERT_NE(other, nullptr);
  // Both are in the index by their names; the second one as a label.
  AddRow(*button, "ObjectName", 2, "Hall");
  AddRow(*other, "ObjectName", 2, "Porch");
  other->PropertyRoot->FindPropertyByName("ControlName", 1)->SetValue("Label");
  other->PropertyRoot->FindPropertyByKey("Root.Properties.ControlJoin", 0)->SetValue("7");
  document->GetKelvo().RebuildKelvoObjectTables();
  CProperty* id = button->PropertyRoot->FindPropertyByKey("Root.Properties.ControlJoin", 0);
  ASSERT_NE(id, nullptr);
  ASSERT_EQ(id->GetKindName(), "prop_kelvoobjectid");
  messages.clear();
  const int undos = Undos();
  ASSERT_NE(EntryOf(*button), nullptr);
  EXPECT_FALSE(Type(id, "7"));
  EXPECT_EQ(id->GetValue(), "0");
  EXPECT_EQ(EntryOf(*button)->id, 0);
  EXPECT_EQ(Undos(), undos);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front(),
            "Controls assigned the same Kelvo Object ID must be the same type of control.\n\n"
            "Kelvo Object ID 7 is already assigned to a Label on page 'Main'. ");
  // A free id is taken by the index entry, and undone with the row.
  EXPECT_TRUE(Type(id, "12"));
  EXPECT_EQ(EntryOf(*button)->id, 12);
  EXPECT_EQ(Undos(), undos + 1);
  Undo();
  EXPECT_EQ(id->GetValue(), "0");
  EXPECT_EQ(EntryOf(*button)->id, 0);
}

// Several picked controls given a Kelvo Object ID together: each is
// checked on its own, and one refused keeps its id.
TEST_F(RichRowKindTest, AKelvoObjectIdTypedForSeveralPickedControlsIsCheckedForEach) {
  view = std::make_unique<CPageView>(document.get(), page);
  mySWF* a = Drop(CPoint(20, 20));
  mySWF* b = Drop(CPoint(200, 20));
  mySWF* label = Drop(CPoint(20, 300));
  ASSERT_TRUE(a && b && label);
  AddRow(*a, "ObjectName", 2, "A");
  AddRow(*b, "ObjectName", 2, "B");
  AddRow(*label, "ObjectName", 2, "L");
  label->PropertyRoot->FindPropertyByName("ControlName", 1)->SetValue("Label");
  label->PropertyRoot->FindPropertyByKey("Root.Properties.ControlJoin", 0)->SetValue("7");
  document->GetKelvo().RebuildKelvoObjectTables();
  CRichPageSession* rich = view->GetRichPage();
  rich->Click(CPoint(a->Left + 5, a->Top + 5), false, false);
  Drain();
  rich->Click(CPoint(b->Left + 5, b->Top + 5), true, false);
  Drain();
  CProperty* summary = page->GetFlashContainer().SelectionSummary();
  ASSERT_NE(summary, nullptr);
  CProperty* id = summary->FindPropertyByKey("Root.Properties.ControlJoin", 0);
  ASSERT_NE(id, nullptr);
  messages.clear();
  const int undos = Undos();
  id->SetValue("7");
  EXPECT_FALSE(rich->ApplySummaryProperty(id, "0"));
  Drain();
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(Undos(), undos);
  for (const mySWF* c : {a, b}) {
    EXPECT_EQ(c->PropertyRoot->FindPropertyByKey("Root.Properties.ControlJoin", 0)->GetValue(), "0");
    EXPECT_EQ(EntryOf(*c)->id, 0);
  }
  messages.clear();
  id->SetValue("12");
  EXPECT_TRUE(rich->ApplySummaryProperty(id, "0"));
  Drain();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Undos(), undos + 1);
  for (const mySWF* c : {a, b}) EXPECT_EQ(EntryOf(*c)->id, 12);
}

TEST_F(RichRowKindTest, AStyleGivesTheTextFormatAndFilesGoToTheProjectsWorkingFolder) {
  view = std::make_unique<CPageView>(document.get(), page);
  mySWF* button = Drop(CPoint(20, 20));
  ASSERT_NE(button, nullptr);
  CFlashContainer& box = page->GetFlashContainer();
  box.m_fontStyles = {{3, "Carbon", "Title", "Verdana", "true", "", "18", "#00FF00", "center", "true"}};
  CProperty* style = AddRow(*button, "TitleStyle", 38, "");
  const struct {
    const char* value;
    const char* format;
  } styles[] = {{"3-Carbon", "Verdana|18|#00FF00|<B>|<U>|<AC>|"},
                {"Default", "Verdana|18|#00FF00|<B>|<U>|<AC>|"},
                {"9-Carbon", "Verdana|18|#00FF00|<B>|<U>|<AC>|"}};
  for (const auto& c : styles) {
    SCOPED_TRACE(c.value);
    EXPECT_TRUE(Type(style, c.value));
    EXPECT_EQ(button->FontInfo, c.format);
  }

  // A sound picked by its full path is copied into the working folder;
  // one named by its file only is looked for there.
  const std::string picked = dir.file("Chime.wav");
  { std::ofstream(picked) << "RIFF"; }
  const CString working = document->GetKelvo().ControlsFolder(2) + "/Pelix/rich/sounds/Chime.wav";
  CProperty* sound = AddRow(*button, "PressSound", 47, "<None>");
  EXPECT_TRUE(Type(sound, picked.c_str()));
  EXPECT_EQ(sound->GetSoundPath(), working);
  EXPECT_EQ(button->SoundFile, "Chime.wav");
  EXPECT_EQ(button->SoundPath, working);
  std::ifstream copied(qv::NativePath(working));
  std::string text;
  copied >> text;
  EXPECT_EQ(text, "RIFF");
  EXPECT_TRUE(Type(sound, "<none>"));
  EXPECT_EQ(sound->GetSoundPath(), "");
  EXPECT_EQ(button->SoundFile, "");
  EXPECT_EQ(button->SoundPath, "");
  // A movie that cannot be copied names where the project keeps it.
  CProperty* movie = AddRow(*button, "Intro", 36, "<None>");
  EXPECT_TRUE(Type(movie, dir.file("missing/Intro.swf").c_str()));
  EXPECT_EQ(movie->GetSwfPath(), document->GetKelvo().ControlsFolder(2) + "/Pelix/rich/swfs/Intro.swf");
}

// A DSP control's device row names a data source of the project: the
// rows that follow it take that data source's number, snippet and control
// id, "(None)" clears them, and undo brings the first choice back.
TEST_F(RichRowKindTest, ADeviceChosenForADspControlFillsTheRowsThatFollowItsDataSource) {
  std::vector<DSPParam>& sources = *document->GetKelvo().DataSources();
  sources.emplace_back("Mix-1", 1, "", "<a/>", "Mixer");
  sources.emplace_back("Gain-4", 4, "", "<g v='!#1'/>", "Gain");
  view = std::make_unique<CPageView>(document.get(), page);
  mySWF* dsp = Drop(CPoint(20, 20));
  ASSERT_NE(dsp, nullptr);
  CProperty* instance = dsp->PropertyRoot->AddChildProperty("DataSourceInstance", "DataSourceInstance", 1, 0);
  instance->SetValue("0");
  CProperty* device = AddRow(*dsp, "Device", 51, "(None)");
  CProperty* snippet = device->AddChildProperty("ExportSnipit", "ExportSnipit", 2, 0);
  CProperty* control = device->AddChildProperty("DSPControlId", "DSPControlId", 2, 0);
  dsp->AssignUniquePropId(dsp->PropertyRoot);
  const struct {
    const char* chosen;
    const char* instance;
    const char* snippet;
    const char* control;
  } cases[] = {
      {"Gain:DSP(4)", "4", "<g v='&#1'/>", "Gain-4"}, {"Mixer:DSP(1)", "1", "<a/>", "Mix-1"}, {"(None)", "0", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    EXPECT_TRUE(Type(device, c.chosen));
    EXPECT_EQ(instance->GetValue(), c.instance);
    EXPECT_EQ(snippet->GetValue(), c.snippet);
    EXPECT_EQ(control->GetValue(), c.control);
  }
  Undo();
  EXPECT_EQ(device->GetValue(), "Mixer:DSP(1)");
  EXPECT_EQ(instance->GetValue(), "1");
  EXPECT_EQ(control->GetValue(), "Mix-1");
}

TEST_F(RichRowKindTest, ASubpageListTakesASubpageNoListOnAnotherPageShows) {
  CPrjItem* panel = document->CreatePageItem("Panel", TRUE);
  ASSERT_NE(panel, nullptr);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  ASSERT_NE(other, nullptr);
  // A subpage list on the other page shows "Panel".
  mySWF& host = richtest::AddControl(*other, 1, "List", CRect(0, 0, 100, 100), "List");
  host.IsSubpageHost = 1;
  host.PropertyRoot->AddChildProperty("Subpage", "Subpage", 49, 0)->SetValue("Panel");
  view = std::make_unique<CPageView>(document.get(), page);
  mySWF* list = Drop(CPoint(20, 20));
  ASSERT_NE(list, nullptr);
  list->IsSubpageHost = 1;
  CProperty* shown = AddRow(*list, "Subpage", 49, "(None)");
  messages.clear();
  const int undos = Undos();
  EXPECT_FALSE(Type(shown, "Panel"));
  EXPECT_EQ(shown->GetValue(), "(None)");
  EXPECT_EQ(Undos(), undos);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front(), "ERROR! Subpage \"Panel\" is already used in \"List\" on page \"Other\".\n Can not add.");
  // Once the other list shows nothing, the subpage goes to the container.
  host.PropertyRoot->FindPropertyByName("Subpage", 1)->SetValue("(None)");
  messages.clear();
  EXPECT_TRUE(Type(shown, "Panel"));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(page->GetFlashContainer().IsSubpageLoaded("Panel"), 1);
}

}  // namespace

namespace {

std::vector<UINT>& PostedCommands() {
  static std::vector<UINT> posted;
  return posted;
}

LRESULT RecordingFrame(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == qv::document::kWmCommand) {
    PostedCommands().push_back(static_cast<UINT>(wParam));
    return 0;
  }
  return qvui::DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(RichPageViewTest, ALoadedPageReportsToTheMainWindowOnceWholeOrAsTheThemeSwitchsPageToClose) {
  static const bool registered = qvui::RegisterClass("RichLoadReportFrame", &RecordingFrame) != 0;
  ASSERT_TRUE(registered);
  HWND frame = qvui::CreateWindow("RichLoadReportFrame", "frame", 0, 0, 0, 0, 0, nullptr);
  GetQuorvelApp().SetMainWindow(frame);
  const struct {
    const char* what;
    int children;
    const char* switching;  // the theme switch's current page
    std::vector<UINT> posted;
    bool done;  // the page's "...DONE..." line
  } cases[] = {
      {"a page without children, once it has loaded", 0, "", {qv::document::kCmdUpdatePageLoaded}, true},
      {"a page with children, once they all have loaded", 2, "", {qv::document::kCmdUpdatePageLoaded}, true},
      {"the theme switch's page, to be closed", 2, "Ma", {qv::document::kCmdThemeSwitchClosePage}, false},
      {"another page while the theme switch waits for its own",
       1,
       "Lights",
       {qv::document::kCmdUpdatePageLoaded},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    page->GetFlashContainer().Children().clear();
    for (int i = 1; i <= c.children; ++i) AddChild(i, "Button", CRect(20 * i, 20, 20 * i + 60, 50), "Lights");
    document->GetOpenPageSteps().GetCurrentPageText() = c.switching;
    PostedCommands().clear();
    auto rich = std::make_unique<CRichPageSession>(document.get(), *page);
    rich->Load();
    Drain();
    EXPECT_EQ(PostedCommands(), c.posted);
    EXPECT_EQ(std::count(rich->Log().begin(), rich->Log().end(), CString("...DONE...")), c.done ? 1 : 0);
  }
  document->GetOpenPageSteps().GetCurrentPageText().Empty();
  // Without the main window the report goes nowhere.
  GetQuorvelApp().SetMainWindow(nullptr);
  qvui::DestroyWindow(frame);
  PostedCommands().clear();
  auto rich = std::make_unique<CRichPageSession>(document.get(), *page);
  rich->Load();
  Drain();
  EXPECT_TRUE(PostedCommands().empty());
}

}  // namespace

namespace {

// The click-assign tool on a rich page of shipped controls: joins of the
// kind chosen go to the control clicked, numbered as the tool's numbering
// mode says, with the "Object Already Joined" question answered as the
// designer (or the answer the tool remembers) says.
class RichClickAssignTest : public RichRowKindTest {
 protected:
  void SetUp() override {
    RichRowKindTest::SetUp();
    m_hooks = GetQuorvelApp().GetWindowHooks();
    CAppWindowHooks hooks = m_hooks;
    hooks.objectAlreadyJoined = [this](BOOL& dontAsk) {
      ++asked;
      dontAsk = tick ? TRUE : FALSE;
      return reply;
    };
    GetQuorvelApp().SetWindowHooks(hooks);
  }
  void TearDown() override {
    GetQuorvelApp().SetWindowHooks(m_hooks);
    GetQuorvelApp().GetDisplayOptions().displayJoins = FALSE;
    RichRowKindTest::TearDown();
  }
  mySWF* DropShipped(const char* name, const CPoint& at) {
    FlashLibraryEntry entry = ShippedButton();
    entry.movieName = entry.controlName = name;
    entry.descriptionFile = CString(QV_SHIPPED_CONTROLS) + "/controls/" + name + ".xml";
    CRichPageSession* rich = view->GetRichPage();
    if (rich->DropControl(entry, at) != 1) return nullptr;
    Drain();
    return rich->SelectedChild();
  }
  static CProperty* Row(mySWF& child, const char* name) {
    return child.PropertyRoot->FindPropertyByKey(CString("Root.Properties.") + name, 0);
  }
  // The tool on with its join kind, first join and numbering mode, as its
  // dialog leaves it.
  void Start(int kind, int join, int mode) {
    CClickAssign& tool = document->GetClickAssignTool();
    tool.m_nValue = join;
    tool.m_nJoinStart = mode;
    tool.m_nJoinAnswer = 0;
    document->SetClickAssignMode(kind);
    view->GetRichPage()->StartJoinAssign(kind, true);
  }
  // A click on the middle of the control.
  void ClickOn(const mySWF& child) {
    CPoint at(child.Left + child.Width / 2, child.Top + child.Height / 2);
    view->DocToClient(at);
    view->OnLButtonDown(0, at);
    view->OnLButtonUp(0, at);
    Drain();
  }
  int asked = 0;
  int reply = 2;
  bool tick = false;

 private:
  CAppWindowHooks m_hooks;
};

TEST_F(RichClickAssignTest, EachNumberingModeGivesTheClickedControlsTheirAnalogJoins) {
  view = std::make_unique<CPageView>(document.get(), page);
  mySWF* first = DropShipped("Slider", CPoint(20, 20));
  mySWF* second = DropShipped("Slider", CPoint(20, 120));
  mySWF* joined = DropShipped("Gauge", CPoint(300, 20));
  ASSERT_TRUE(first && second && joined);
  CProperty* a = Row(*first, "AnalogJoin");
  CProperty* b = Row(*second, "AnalogJoin");
  CProperty* held = Row(*joined, "AnalogJoin");
  ASSERT_TRUE(a && b && held);
  ASSERT_EQ(a->GetKind(), CFlashContainer::JoinPropertyId(2));
  // A read-only analog row holds 7: it is no used join.
  CProperty* locked = joined->PropertyRoot->FindPropertyByKey("Root.Properties", 0)
                          ->AddChildProperty("LevelJoin", "LevelJoin", CFlashContainer::JoinPropertyId(2), 0);
  locked->SetValue("7");
  locked->SetReadOnly(1);
  const struct {
    int mode, start;
    const char *first, *second;
    int toolAfter;
  } cases[] = {
      {0, 5, "6", "7", 5},                       // 5 is held, 6 the first one's, 7 is read-only
      {0, 0, "1", "2", 0},                       // from 1 at least
      {1, 5, "6", "7", 5}, {2, 5, "5", "6", 7},  // nothing is skipped; the tool moves on
      {3, 9, "9", "9", 9},                       // always the chosen one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " from " << c.start);
    a->SetValue("0");
    b->SetValue("0");
    held->SetValue("5");
    Start(2, c.start, c.mode);
    ClickOn(*first);
    EXPECT_EQ(a->GetValue(), c.first);
    ClickOn(*second);
    EXPECT_EQ(b->GetValue(), c.second);
    EXPECT_EQ(held->GetValue(), "5");
    EXPECT_EQ(locked->GetValue(), "7");
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(document->GetClickAssignTool().m_nValue, c.toolAfter);
    // The container has the controls' joins and shows them.
    EXPECT_EQ(view->GetRichPage()->Inside().FindChild("C" + std::to_string(second->SwfId))->joins,
              "A" + std::string(c.second));
    EXPECT_TRUE(view->GetRichPage()->Inside().EditingAids().joins);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(RichClickAssignTest, AJoinedControlIsReplacedOrSkippedAsAnsweredAndTheAnswerIsRememberedWhenTicked) {
  view = std::make_unique<CPageView>(document.get(), page);
  mySWF* slider = DropShipped("Slider", CPoint(20, 20));
  ASSERT_NE(slider, nullptr);
  CProperty* join = Row(*slider, "AnalogJoin");
  ASSERT_NE(join, nullptr);
  const struct {
    int remembered, reply;
    bool tick;
    int asks;
    const char* value;
    int rememberedAfter;
  } cases[] = {
      {4, 1, false, 0, "6", 4},   // skip without asking
      {3, 2, false, 0, "20", 3},  // replace without asking
      {0, 1, false, 1, "20", 1},  // Replace
      {1, 1, true, 1, "20", 3},   // Replace, not asked again
      {0, 2, false, 1, "6", 2},   // Skip
      {2, 2, true, 1, "6", 4},    // Skip, not asked again
      {0, 0, false, 1, "6", 0},   // Cancel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.remembered << " " << c.reply << " " << c.tick);
    join->SetValue("6");
    Start(2, 20, 2);
    document->GetClickAssignTool().m_nJoinAnswer = c.remembered;
    asked = 0;
    reply = c.reply;
    tick = c.tick;
    ClickOn(*slider);
    EXPECT_EQ(asked, c.asks);
    EXPECT_EQ(join->GetValue(), c.value);
    EXPECT_EQ(document->GetClickAssignTool().m_nJoinAnswer, c.rememberedAfter);
    EXPECT_EQ(document->GetClickAssignTool().m_nValue, std::string(c.value) == "20" ? 21 : 20);
  }
}

TEST_F(RichClickAssignTest, AClickedJoinIsOneUndoStepAndTheContainerFollowsUndoAndRedo) {
  view = std::make_unique<CPageView>(document.get(), page);
  mySWF* slider = DropShipped("Slider", CPoint(20, 20));
  ASSERT_NE(slider, nullptr);
  CProperty* join = Row(*slider, "AnalogJoin");
  Start(2, 12, 2);
  page->SetModified(FALSE);
  const int undos = Undos();
  ClickOn(*slider);
  EXPECT_EQ(join->GetValue(), "12");
  EXPECT_TRUE(page->GetModifiedFlag());
  ASSERT_EQ(Undos(), undos + 1);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoNames().front(), "Analog Join");
  const std::string id = "C" + std::to_string(slider->SwfId);
  EXPECT_EQ(view->GetRichPage()->Inside().FindChild(id)->joins, "A12");
  Undo();
  EXPECT_EQ(join->GetValue(), "0");
  EXPECT_EQ(view->GetRichPage()->Inside().FindChild(id)->joins, "");
  ASSERT_TRUE(view->OnKeyDown('Y', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(join->GetValue(), "12");
  EXPECT_EQ(view->GetRichPage()->Inside().FindChild(id)->joins, "A12");
}

// While the page's container assigns joins by click the pointer is the
// click-assign tool's inside the page's window, over the controls and
// between them (a move does not put the arrow back), and the arrow on the
// window's edge; once the tool is off the controls' pointers come back.
TEST_F(RichClickAssignTest, ThePointerIsTheClickAssignToolsInsideTheWindowWhileJoinsAreAssigned) {
  struct Window : IPageViewHost {
    CSize GetClientArea() const override { return CSize(400, 300); }
    void SetViewCursor(int cursor) override { cursors.push_back(cursor); }
    std::vector<int> cursors;
  } window;
  view = std::make_unique<CPageView>(document.get(), page, &window);
  mySWF* slider = DropShipped("Slider", CPoint(20, 20));
  ASSERT_NE(slider, nullptr);
  const auto pointerAt = [&](CPoint client) {
    view->OnMouseMove(0, client);
    return view->GetCursorShape();
  };
  Start(2, 12, 2);
  CPoint over(slider->Left + slider->Width / 2, slider->Top + slider->Height / 2);
  view->DocToClient(over);
  EXPECT_EQ(pointerAt(over), CDrawTool::kClickAssignCursor);
  EXPECT_TRUE(view->IsCursorInsideContainer());
  EXPECT_EQ(pointerAt(CPoint(350, 250)), CDrawTool::kClickAssignCursor);
  EXPECT_EQ(window.cursors.back(), CDrawTool::kClickAssignCursor);
  for (const CPoint edge : {CPoint(0, 120), CPoint(399, 120), CPoint(200, 0), CPoint(200, 299)}) {
    EXPECT_EQ(pointerAt(edge), CDrawTool::kArrowCursor) << edge.x << "," << edge.y;
    EXPECT_FALSE(view->IsCursorInsideContainer());
  }
  EXPECT_EQ(pointerAt(CPoint(1, 1)), CDrawTool::kClickAssignCursor);
  view->GetRichPage()->EndJoinAssign(true);
  document->SetClickAssignMode(0);
  EXPECT_EQ(pointerAt(CPoint(350, 250)), CDrawTool::kArrowCursor);
}

TEST_F(RichClickAssignTest, DigitalJoinsGoToPressRowsOfThatNameAndKelvoObjectIdsThroughTheProjectsIndex) {
  view = std::make_unique<CPageView>(document.get(), page);
  mySWF* button = DropShipped("Button", CPoint(20, 20));
  mySWF* label = DropShipped("Label", CPoint(300, 20));
  ASSERT_TRUE(button && label);
  // The shipped button's digital rows have other names: nothing is given.
  Start(1, 30, 2);
  ClickOn(*button);
  EXPECT_EQ(Row(*button, "PressJoin")->GetValue(), "0");
  EXPECT_EQ(document->GetClickAssignTool().m_nValue, 30);
  CProperty* press = AddRow(*button, "DigitalPressJoin", CFlashContainer::JoinPropertyId(1), "0");
  const int undos = Undos();
  ClickOn(*button);
  EXPECT_EQ(press->GetValue(), "30");
  EXPECT_EQ(Row(*button, "PressJoin")->GetValue(), "0");
  EXPECT_EQ(document->GetClickAssignTool().m_nValue, 31);
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoNames().front(), "Digital Join");

  // Kelvo Object IDs: in mode 0 the project's smallest free one, taken by
  // its index; no undo step.
  AddRow(*button, "ObjectName", 2, "Hall");
  AddRow(*label, "ObjectName", 2, "Porch");
  Row(*label, "ControlJoin")->SetValue("1");
  document->GetKelvo().RebuildKelvoObjectTables();
  Start(22, 40, 0);
  const int steps = Undos();
  ClickOn(*button);
  EXPECT_EQ(Row(*button, "ControlJoin")->GetValue(), "2");
  ASSERT_NE(EntryOf(*button), nullptr);
  EXPECT_EQ(EntryOf(*button)->id, 2);
  EXPECT_EQ(Undos(), steps);
  // In mode 3 the tool's id, which a control of another type holds: the
  // index refuses it and says where it is; the old id stays.
  reply = 1;
  messages.clear();
  Start(22, 1, 3);
  ClickOn(*button);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Row(*button, "ControlJoin")->GetValue(), "2");
  EXPECT_EQ(EntryOf(*button)->id, 2);
  EXPECT_EQ(messages, std::vector<std::string>{"Controls assigned the same Kelvo Object ID must be the same type of "
                                               "control.\n\nKelvo Object ID 1 is already assigned to a Label on "
                                               "page 'Main'. "});
}

TEST_F(RichClickAssignTest, TheJoinCommandsStartOnARichPageAndOffEndsWithTheJoinsHidden) {
  view = std::make_unique<CPageView>(document.get(), page);
  CRichPageSession* rich = view->GetRichPage();
  mySWF* slider = DropShipped("Slider", CPoint(20, 20));
  ASSERT_NE(slider, nullptr);
  for (UINT id : {kCmdCaDigitalJoin, kCmdCaAnalogJoin, kCmdCaSerialJoin, kCmdCaKelvoObjectJoin})
    EXPECT_TRUE(view->UpdateCommand(id).enabled) << id;
  for (UINT id : {kCmdCaStateJoin, kCmdCaScrollTextJoin, kCmdCaFaceColor, kCmdCaFont})
    EXPECT_FALSE(view->UpdateCommand(id).enabled) << id;
  // The join's dialog cancelled: nothing starts.
  EXPECT_TRUE(view->OnCommand(kCmdCaAnalogJoin));
  EXPECT_FALSE(rich->AssigningJoins());
  EXPECT_FALSE(rich->Inside().EditingAids().joins);
  if (!rich->Inside().EditingAids().snap) rich->RunContextEntry(CRichPageSession::kMenuSnapToGrid);
  ASSERT_TRUE(rich->Inside().EditingAids().snap);
  Start(2, 3, 2);
  EXPECT_TRUE(rich->AssigningJoins());
  EXPECT_TRUE(view->UpdateCommand(kCmdCaAnalogJoin).checked);
  EXPECT_TRUE(rich->Inside().EditingAids().joins);
  EXPECT_FALSE(rich->Inside().EditingAids().snap);
  EXPECT_FALSE(page->GetPageData()->m_bSnapToGrid);
  EXPECT_TRUE(qv::objects::DisplaysJoins(&GetQuorvelApp()));
  // Hiding the joins is refused while joins are being assigned.
  messages.clear();
  rich->RunContextEntry(CRichPageSession::kMenuShowAssigns);
  rich->RunContextEntry(CRichPageSession::kMenuShowAssigns);
  EXPECT_EQ(messages, std::vector<std::string>{"Page Main: cannot hide joins while in ClickAssign mode!"});
  EXPECT_TRUE(rich->Inside().EditingAids().joins);
  // Off: no more assigning, the joins are hidden; the tool keeps its mode.
  EXPECT_TRUE(view->OnCommand(kCmdCaOff));
  EXPECT_FALSE(rich->AssigningJoins());
  EXPECT_FALSE(rich->Inside().EditingAids().joins);
  EXPECT_FALSE(qv::objects::DisplaysJoins(&GetQuorvelApp()));
  EXPECT_EQ(document->GetClickAssignMode(), 2);
  EXPECT_FALSE(view->UpdateCommand(kCmdCaAnalogJoin).checked);
  // A click now selects: no join is given.
  ClickOn(*slider);
  EXPECT_EQ(Row(*slider, "AnalogJoin")->GetValue(), "0");
  EXPECT_EQ(rich->SelectedChild(), slider);
  // The selection tool ends the mode too, leaving the joins shown.
  Start(2, 3, 2);
  EXPECT_TRUE(view->OnCommand(kCmdToolSelect));
  EXPECT_FALSE(rich->AssigningJoins());
  EXPECT_TRUE(rich->Inside().EditingAids().joins);
  EXPECT_EQ(document->GetClickAssignMode(), 0);
}

}  // namespace

namespace {

// A view's window that counts the container's requests for the page's own
// rows in the grid.
class PagePropertiesHost : public MenuChooser {
 public:
  void ShowPageProperties() override { ++pageProperties; }
  int pageProperties = 0;
};

TEST_F(RichPageViewTest, TheContainersRequestsReachTheGridTheProjectsMemoryAndTheViewsSelectionAndScale) {
  AddChild(1, "Button", CRect(20, 20, 140, 70), "Lights");
  AddChild(2, "Slider", CRect(200, 200, 340, 236), "Volume");
  AddChild(3, "Gauge", CRect(300, 300, 500, 400), "Level");
  PagePropertiesHost host;
  // The main window recounts the project's memory when asked (it hears
  // kMemoryRecountWanted and counts after the current message).
  struct RecountListener : qv::document::CDocumentListener {
    std::vector<CPrjDoc*> heard;
    void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
      if (event.kind == qv::document::CDocumentEvent::kMemoryRecountWanted) heard.push_back(event.document);
    }
  } recountListener;
  recountListener.ListenTo(document.get());
  std::vector<CPrjDoc*>& recounts = recountListener.heard;
  qv::document::WindowServices services;
  services.defersMemoryRecount = true;
  context.windows = services;
  // (The count is this case's: the recount goes before the project does.)
  struct Restore {
    qv::document::ProjectContext& context;
    ~Restore() { context.windows = {}; }
  } restore{context};
  view = std::make_unique<CPageView>(document.get(), page, &host);
  Drain();
  CRichPageSession* rich = view->GetRichPage();
  CFlashContainer& box = page->GetFlashContainer();
  // Loaded, the container asks for the project's memory to be counted
  // again.
  EXPECT_EQ(recounts, std::vector<CPrjDoc*>{document.get()});

  // Every control locked and the locks taken off again from the menu: the
  // container lets go of its selection and asks for the page's own rows.
  const CPoint inset = view->GetPageInset();
  auto menuAt = [&](CPoint pagePoint, const char* entry) {
    host.choose = entry;
    view->OnRButtonDown(kMkRButton, CPoint(inset.x + pagePoint.x, inset.y + pagePoint.y));
    Drain();
  };
  for (CPoint at : {CPoint(30, 30), CPoint(250, 210), CPoint(350, 350)}) menuAt(at, "Lock//Unlock object");
  ASSERT_TRUE(rich->AllLocked());
  EXPECT_EQ(host.pageProperties, 0);
  menuAt(CPoint(30, 30), "Unlock all locked objects");
  EXPECT_FALSE(rich->AllLocked());
  EXPECT_TRUE(box.m_selection.empty());
  EXPECT_EQ(host.pageProperties, 1);

  // The container's re-selection of what it had selected: the view takes
  // several as a list, one by its number; ids of no control are passed over.
  box.ReSelectSwfs(1, "C1;C3;C9;");
  Drain();
  EXPECT_EQ(box.m_selection, (std::vector<int>{1, 3}));
  EXPECT_EQ(rich->Inside().Selection(), (std::vector<std::string>{"C1", "C3"}));
  box.ReSelectSwfs(1, "C2;");
  Drain();
  EXPECT_EQ(box.m_selection, std::vector<int>{2});
  EXPECT_EQ(rich->Inside().Selection(), std::vector<std::string>{"C2"});
  // With controls selected the page's rows are not asked for: the grid
  // keeps the controls' rows.
  box.Ping("DisplayPageProperties", 101);
  Drain();
  EXPECT_EQ(host.pageProperties, 1);

  // The bridge knows the view's scale: what lies under a point of the
  // shown page at 200 % is the control drawn there, and a click-assign
  // there reaches it.
  ASSERT_TRUE(view->OnCommand(kCmdZoom2));
  Drain();
  EXPECT_DOUBLE_EQ(box.GetZoomFactor(), 2.0);
  EXPECT_EQ(box.GetObjectIdsAtPoint(2 * 250, 2 * 210), "C2;");
  EXPECT_EQ(box.GetObjectIdsAtPoint(250, 210), "");
  ASSERT_TRUE(view->OnCommand(kCmdZoom1));
  Drain();
  EXPECT_DOUBLE_EQ(box.GetZoomFactor(), 1.0);
  EXPECT_EQ(box.GetObjectIdsAtPoint(250, 210), "C2;");
  EXPECT_TRUE(messages.empty());
}

// Whether the panel shows embedded video is the page's project's question:
// with another project's panel current (one with video), a control that
// needs video is still refused on a page of a panel without it, and the
// other panel is current again afterwards.
TEST_F(RichPageViewTest, AControlNeedingVideoIsCheckedAgainstThePagesOwnPanelWhicheverIsCurrent) {
  std::ifstream shipped(std::string(QV_SHIPPED_CONTROLS) + "/controls/Button.xml", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
  const std::size_t at = text.find("<HelpID>");
  ASSERT_NE(at, std::string::npos);
  text.insert(at, "<EmbeddedVideoSupport>true</EmbeddedVideoSupport>\n  ");
  const std::string description = dir.file("VideoButton.xml");
  std::ofstream(description, std::ios::binary) << text;
  FlashLibraryEntry entry = ShippedButton();
  entry.descriptionFile = CString(description.c_str());
  context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
  view = std::make_unique<CPageView>(document.get(), page);
  Drain();
  ASSERT_EQ(pnlSetCurrentPanelType("QLT-6X"), PNL_OK);
  ASSERT_TRUE(pnlVideoEnabled(0, ""));
  messages.clear();
  EXPECT_EQ(view->GetRichPage()->DropControl(entry, CPoint(100, 100)), 0);
  EXPECT_EQ(messages, std::vector<std::string>{"This control is not supported by the panel"});
  EXPECT_TRUE(page->GetFlashContainer().Children().empty());
  char current[PNL_TEXT_SIZE] = {};
  pnlGetCurrentPanelType(current, sizeof current);
  EXPECT_STREQ(current, "QLT-6X");
  EXPECT_EQ(view->GetRichPage()->PanelCode(), pnlGetPanelCodeForPanel("PELIX-UI"));
}

}  // namespace

namespace {

class RichPageChanges : public qv::document::CDocumentListener {
 public:
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
    if (event.kind == qv::document::CDocumentEvent::kRichPageChanged) pages.push_back(event.page);
  }
  std::vector<CPrjItem*> pages;
};

}  // namespace

// What an open page asks of its project goes to the project: a theme added
// joins the project's list, a reference's label is written again by the
// project tree (its page is told), and a text for the designer is the
// project's report.
TEST_F(RichPageViewTest, ThePagesHooksForItsProjectReachTheProject) {
  context.themes.installed = [] {
    return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"},
                                                     {"Slate.xml", "/themes/Slate.xml"}};
  };
  CRichPageKelvo kelvo(document.get(), *page);
  IKelvoDocument& hooks = kelvo;
  hooks.AddProjectTheme("/themes/Slate.xml");
  const std::vector<CString>& themes = document->GetProjectThemes();
  EXPECT_NE(std::find(themes.begin(), themes.end(), CString("Slate.xml")), themes.end());
  RichPageChanges changes;
  changes.ListenTo(document.get());
  mySWF& reference = AddChild(3, "SubpageRef", CRect(0, 0, 40, 40), "Popup");
  reference.IsSubpageRef = 1;
  hooks.RefreshSubpageRefLabel(reference);
  EXPECT_EQ(changes.pages, std::vector<CPrjItem*>{page});
  changes.StopListeningAll();
  std::vector<CString> told;
  context.report = [&](const CString& text, UINT) { told.push_back(text); };
  EXPECT_EQ(hooks.MessageBox("Control has been updated.", MB_OK), IDOK);
  context.report = {};
  EXPECT_EQ(told, std::vector<CString>{"Control has been updated."});
}
