// The panel-type change and the protection of the legend, border, subpage
// reference and scrolling list; a script object's resource values; the
// animation-list export into a legend control.
#include "kindtest.h"
#include "qvconvert/descriptions.h"
#include "qvconvert/grn.h"
#include "qvconvert/panelstates.h"
#include "qvconvert/paneltexts.h"
#include "qvimageres/imageres.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/unknown.h"
#include "qvobjects/border.h"
#include "qvobjects/displays.h"
#include "qvobjects/kindsupport.h"
#include "qvobjects/objectdialogs.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/legend.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/script.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/subobject.h"
#include "qvproperties/property.h"

using namespace kindtest;

namespace {

class DisplayChecksTest : public kindtest::KindTest {};

// A project whose protection covers digital 10-19, analog 20-29 and serial
// 30-39.
class ProtectedProject : public kindtest::CBoxProject, public qv::objects::IObjectDialogOwner {
 public:
  const qv::objects::ObjectDialogServices& GetObjectDialogs() const override {
    static const qv::objects::ObjectDialogServices none;
    return dialogs ? *dialogs : none;
  }
  const qv::objects::ObjectDialogServices* dialogs = nullptr;
  BOOL IsProtectedJoin(int kind, int join) const override {
    const int from = kind == kDigitalJoin ? 10 : kind == kAnalogJoin ? 20 : 30;
    return join != 0 && join >= from && join <= from + 9 ? TRUE : FALSE;
  }
};

// A page that owns its objects, supports every type id but one, and
// belongs to a project.
class Page : public CObjectPage {
 public:
  explicit Page(int unsupported = -1, CObjectProject* project = nullptr)
      : m_unsupported(unsupported), m_project(project) {}
  ~Page() {
    while (!m_list.IsEmpty()) delete static_cast<CDrawObj*>(m_list.RemoveHead());
  }
  CObjectProject* GetProject() const override { return m_project ? m_project : &m_own; }
  CSize GetPageSize() const override { return CSize(640, 480); }
  CString GetPageName() const override { return "Main"; }
  CObList* GetDrawObjList() override { return &m_list; }
  BOOL IsObjectTypeSupported(int typeId) const override { return typeId != m_unsupported; }
  int ReplaceObject(CDrawObj* oldObject, CDrawObj* newObject) override {
    POSITION pos = m_list.Find(oldObject);
    if (!pos) return 0;
    m_list.SetAt(pos, newObject);
    newObject->SetPageItem(this);
    return 1;
  }
  // The panel type of the page's own project.
  void SetPanelType(const char* panelType) { m_own.panelType = panelType; }
  CDrawObj* Add(int typeId, const CRect& r = CRect(10, 10, 110, 40)) {
    CQWNObjectFactory factory(GetPanel());
    CDrawObj* object = factory.NewObject(typeId, TRUE, r.left, r.top, r.right, r.bottom);
    object->SetPageItem(this);
    m_list.AddTail(object);
    return object;
  }

 private:
  mutable kindtest::CBoxProject m_own;  // the project of a page given none
  int m_unsupported;
  CObjectProject* m_project;
  CObList m_list;
};

}  // namespace

TEST_F(DisplayChecksTest, KindsThePanelCannotHoldGiveWayToAPlaceholderAndOthersStay) {
  for (const int typeId : {11, 2, 10, 36}) {
    messages.clear();
    Page page(typeId);
    CDrawObj* object = page.Add(typeId);
    EXPECT_EQ(object->CheckPanelSupport(640, 480, 0, "TEST-RICH", 640, 480, 0, "TEST-RICH", 0), 1) << typeId;
    std::unique_ptr<CDrawObj> replaced(object);  // the caller owns it now
    auto* placeholder = dynamic_cast<CUnknown*>(static_cast<CObject*>(page.GetDrawObjList()->GetHead()));
    ASSERT_NE(placeholder, nullptr) << typeId;
    EXPECT_EQ(placeholder->GetReplacedClassId(), typeId);
    EXPECT_EQ(placeholder->GetPosition(), replaced->GetPosition());
    ASSERT_EQ(messages.size(), 1u) << typeId;
    EXPECT_EQ(messages[0], "Cannot directly convert a " + std::string(replaced->GetTypeName().GetString()) +
                               " object because the requested panel type does not support it.");
    Page other;
    CDrawObj* kept = other.Add(typeId);
    EXPECT_EQ(kept->CheckPanelSupport(640, 480, 0, "TEST-RICH", 640, 480, 0, "TEST-RICH", 0), 0) << typeId;
    EXPECT_EQ(other.GetDrawObjList()->GetHead(), kept);
  }
  // Check mode 2 leaves a scrolling list alone, whatever the panel holds.
  Page page(36);
  CDrawObj* list = page.Add(36);
  EXPECT_EQ(list->CheckPanelSupport(640, 480, 2, "TEST-RICH", 640, 480, 0, "TEST-RICH", 0), 0);
  EXPECT_EQ(page.GetDrawObjList()->GetHead(), list);
}

// On panel code 1 the first active state of a legend takes the first
// inactive state's frame and face, fringes go, and in check mode 3 the
// inactive texts are emptied.
TEST_F(DisplayChecksTest, ALegendMovedToPanelCodeOneTakesItsInactiveLookIntoTheActiveState) {
  Page page;
  auto* legend = static_cast<CLegend*>(page.Add(11));
  CDrawObjPropState* inactive = legend->GetInactivePropState(0);
  CDrawObjPropState* active = legend->GetActivePropState(0);
  ASSERT_NE(inactive, nullptr);
  ASSERT_NE(active, nullptr);
  inactive->SetFaceColor(RGB(1, 2, 3));
  inactive->SetFaceColorFlag(2);
  inactive->SetFrameColor(RGB(4, 5, 6));
  inactive->SetFrameWidth(4);
  inactive->TextDisplay().m_strText = "Lamp";
  active->TextDisplay().m_strText = "On";
  active->SetFringe(2);
  active->SetFaceColor(RGB(200, 100, 50));
  active->SetFaceColorFlag(0);
  active->SetFrameColor(RGB(9, 9, 9));
  active->SetFrameWidth(1);
  EXPECT_EQ(legend->CheckPanelSupport(640, 480, 1, "TEST-PLAIN", 640, 480, 3, "TEST-RICH", 3), 0);
  // The colours of both states have followed the panel; the active state's
  // are the inactive state's.
  EXPECT_EQ(active->GetFaceColor(), inactive->GetFaceColor());
  EXPECT_EQ(active->GetFaceColorFlag(), inactive->GetFaceColorFlag());
  EXPECT_EQ(active->GetFrameColor(), inactive->GetFrameColor());
  EXPECT_EQ(active->GetFrameWidth(), 4);
  EXPECT_EQ(active->GetFringe(), 0);
  EXPECT_EQ(inactive->TextDisplay().m_strText, "");
  EXPECT_EQ(active->TextDisplay().m_strText, "On");
  // The current panel type is given back.
  char current[81] = {};
  pnlGetCurrentPanelType(current, 80);
  EXPECT_STREQ(current, "TEST-RICH");
}

TEST_F(DisplayChecksTest, ProtectedJoinsProtectTheObjectsThatUseThem) {
  ProtectedProject project;
  Page page(-1, &project);
  auto* legend = page.Add(11);
  auto* border = page.Add(2);
  auto* reference = static_cast<CSubObject*>(page.Add(10));
  auto* list = page.Add(36);
  for (CDrawObj* object : {legend, border, static_cast<CDrawObj*>(reference), list})
    EXPECT_FALSE(object->IsProtected()) << object->GetClassID();

  // The legend: its main join, its first states' text joins, its mode joins.
  legend->SetMainJoin(12);
  EXPECT_TRUE(legend->IsProtected());
  legend->SetMainJoin(2);
  legend->GetActivePropState(0)->SetScrollingTextJoin(25);
  EXPECT_TRUE(legend->IsProtected());
  legend->GetActivePropState(0)->SetScrollingTextJoin(5);
  legend->GetInactivePropState(0)->SetIndirectTextJoin(33);
  EXPECT_FALSE(legend->IsProtected());  // not shown as indirect text
  legend->GetInactivePropState(0)->SetIndirectTextFlag(TRUE);
  EXPECT_TRUE(legend->IsProtected());
  legend->GetInactivePropState(0)->SetIndirectTextFlag(FALSE);
  legend->m_nActiveModeJoin = 21;
  EXPECT_TRUE(legend->IsProtected());

  // The border: its first states' text joins, then its mode join.
  border->m_nInactiveModeJoin = 28;
  EXPECT_TRUE(border->IsProtected());
  border->m_nInactiveModeJoin = 0;
  border->GetInactivePropState(0)->SetScrollingTextJoin(22);
  EXPECT_TRUE(border->IsProtected());

  // The subpage reference: its join and its show, hide and toggle joins,
  // all digital.
  reference->m_nToggleJoin = 15;
  EXPECT_TRUE(reference->IsProtected());
  reference->m_nToggleJoin = 25;
  EXPECT_FALSE(reference->IsProtected());

  // The scrolling list: an item join of its first state.
  auto* scroll = static_cast<CScrollList*>(list);
  ASSERT_NE(scroll->FirstState(), nullptr);
  scroll->FirstState()->InsertItem(0)->m_nNumber = 3;
  EXPECT_FALSE(scroll->IsProtected());
  scroll->FirstState()->InsertItem(1)->m_nNumber = 19;
  EXPECT_TRUE(scroll->IsProtected());

  // Without a project nothing is protected.
  Page loose;
  CDrawObj* alone = loose.Add(10);
  static_cast<CSubObject*>(alone)->m_nShowJoin = 12;
  EXPECT_FALSE(alone->IsProtected());
}

TEST_F(DisplayChecksTest, AScriptObjectsResourceValuesFollowAReplacedResource) {
  struct Resource : CObjectResource {
    explicit Resource(const char* n) : name(n) {}
    CString GetFileName() const override { return name; }
    void AddObjectRef(const CObject*) override {}
    void ReleaseObjectRef(const CObject*) override {}
    CImageResource* GetImageResource() override { return nullptr; }
    void AddObjectUser(CDrawObj*, const std::vector<int>&, const std::vector<int>&, int, BOOL) override {}
    CString name;
  } oldResource("old.png"), newResource("new.png");
  auto script = Make<CScript>(35);
  ASSERT_NE(script, nullptr);
  CProperty* tree = script->GetPropertyTree();
  ASSERT_NE(tree, nullptr);
  CProperty* picture = tree->AddChildProperty("Picture", "#Picture", 6, 0);
  picture->SetValue("old.png");
  CProperty* caption = tree->AddChildProperty("Caption", "#Caption", 1, 0);
  caption->SetValue("old.png");  // not a resource value
  script->ReplaceResourceInProperties(&oldResource, &newResource);
  EXPECT_EQ(picture->GetValue(), "new.png");
  EXPECT_EQ(caption->GetValue(), "old.png");
  script->ReplaceResourceInProperties(&newResource, nullptr);
  EXPECT_EQ(picture->GetValue(), "<None>");
}

// The maker the drawing model exports animation lists through: the S-record
// family's legend control, whose inactive state carries the list's frames
// and analog join, written into the page's display list.
TEST_F(DisplayChecksTest, AnAnimationListBecomesALegendControlOfThePage) {
  CAnimationListExporter* exporter = &qv::objects::AnimationListExporter();
  EXPECT_EQ(exporter->MakeAnimationListConversion(nullptr, qvpanelcaps::PanelRef()), nullptr);
  qvpanelcaps::ResetLibrary();
  ASSERT_EQ(pnlOpenNewDatabase(QV_SHIPPED_DEVICES), PNL_OK);
  Use("GRN-500");
  GrnCompile grn;
  RecordingSink& sink = grn.sink;
  CGRNPageConversion& page = grn.page;
  std::unique_ptr<CAnimationListConversion> conversion =
      exporter->MakeAnimationListConversion(&page, qvpanelcaps::PanelRef("GRN-500"));
  ASSERT_NE(conversion, nullptr);
  CImageResource a, b;
  CAnimationItemList list(2, 0);
  list.m_strName = "spin";
  list.m_nHighest = 3;
  list.m_items.push_back({0, 0, "a.png", &a});
  list.m_items.push_back({3, 3, "b.png", &b});
  conversion->SetPosition(CRect(10, 20, 60, 70));
  conversion->SetJoin(12);
  conversion->SetStateSettings(0, 0, 0, 2, 0);
  conversion->SetAnimationList(list, 44);
  conversion->SetImageLayout(4, 1, 30, 20, 2);
  conversion->SetImagePosition(CRect(1, 2, 31, 22));
  conversion->SetImageOffsets(5, 6);
  conversion->SetStateColors(RGB(1, 2, 3), RGB(4, 5, 6), 0);
  conversion->SetStateSettings(1, 0, 0, 2, 0);
  EXPECT_EQ(conversion->Convert(), 1) << (sink.lines.empty() ? "" : sink.lines.back());
  // One record in the page's display list, its length field its size.
  const CDataBlock* record = page.GetDisplayList();
  ASSERT_NE(record, nullptr);
  const BYTE* bytes = record->data;
  EXPECT_EQ((DWORD{bytes[0]} << 24) | (DWORD{bytes[1]} << 16) | (DWORD{bytes[2]} << 8) | bytes[3], record->size);
  EXPECT_EQ(record->next, nullptr);
}

// A legend state naming an animation list, compiled for the S-record
// family: the list goes into the page as a legend control of its own with
// the state's list join (its image extra value); a state without a list,
// and the generic family, export nothing.
TEST_F(DisplayChecksTest, ALegendsAnimationListIsExportedWithItsJoinOnTheSRecordFamilyOnly) {
  struct Frame : CObjectResource {
    explicit Frame(const char* n) : name(n) { image.SetImage(qv::image::Image(4, 3, {10, 20, 30, 255})); }
    CString GetFileName() const override { return name; }
    void AddObjectRef(const CObject*) override {}
    void ReleaseObjectRef(const CObject*) override {}
    CImageResource* GetImageResource() override { return &image; }
    void AddObjectUser(CDrawObj*, const std::vector<int>&, const std::vector<int>&, int, BOOL) override {}
    CString name;
    CImageResource image;
  };
  struct ListProject : ProtectedProject {
    CObjectResource* FindImageResource(const CString& path, BOOL) override {
      for (Frame* frame : {&a, &b})
        if (frame->name.CompareNoCase(path) == 0) return frame;
      return nullptr;
    }
    BOOL HasAnimationLists() const override { return TRUE; }
    BOOL GetAnimationListImages(const CString& name, CStringArray& images) const override {
      if (name.CompareNoCase("spin") != 0) return FALSE;
      images.Add("a.png");
      images.Add("b.png");
      return TRUE;
    }
    CAnimationListExporter* GetAnimationListExporter() const override { return &lists; }
    Frame a{"a.png"}, b{"b.png"};
    mutable modeltest::RecordingAnimationLists lists;
  } project;
  const modeltest::RecordingAnimationLists::Recorded& recorded = project.lists.recorded;

  qvpanelcaps::ResetLibrary();
  ASSERT_EQ(pnlOpenNewDatabase(QV_SHIPPED_DEVICES), PNL_OK);
  Use("GRN-500");
  project.panelType = "GRN-500";
  Page page(-1, &project);
  auto* legend = dynamic_cast<CLegend*>(page.Add(11, CRect(10, 20, 110, 60)));
  ASSERT_NE(legend, nullptr);
  CDrawObjPropState* state = legend->GetInactivePropState(-1);
  ASSERT_NE(state, nullptr);
  ASSERT_NE(state->GetImageContainer(), nullptr);
  const auto compileOnGrn = [&] {
    GrnCompile grn;
    legend->CompileForPanel(&grn.page);
  };
  state->GetImageContainer()->SetResourceName("spin.ao");
  state->SetImageExtra(44);
  compileOnGrn();
  EXPECT_EQ(recorded.exports, 1);
  EXPECT_EQ(recorded.join, 44);
  EXPECT_EQ(recorded.frames, 2);
  // A state without a list exports nothing.
  state->GetImageContainer()->SetResourceName("a.png");
  compileOnGrn();
  EXPECT_EQ(recorded.exports, 1);
  // The generic family keeps its legend whole: nothing is exported.
  Use("QV-3500");
  project.panelType = "QV-3500";
  state->GetImageContainer()->SetResourceName("spin.ao");
  {
    Compile generic;
    EXPECT_EQ(legend->CompileForPanel(generic.page.get()), 0);
  }
  EXPECT_EQ(recorded.exports, 1);
}

// The display kinds' dialogs: title and form per kind and panel, Cancel
// gives the object back as it was, a protected object is refused.
TEST_F(DisplayChecksTest, DisplayDialogsOpenWithTheirKindsTitleAndForm) {
  std::vector<qv::objects::PropertyDialogRun> runs;
  int answer = IDOK;
  // The dialogs of the project's owner, and those lent to objects in no
  // project.
  qv::objects::ObjectDialogServices dialogs;
  dialogs.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj& object) {
    runs.push_back(run);
    object.SetMainJoin(77);
    return answer;
  };
  const qv::objects::LentObjectDialogs outsideProjects(&dialogs);
  const struct {
    int typeId;
    const char* title;
    const char* theme;
    bool multiOnCode3;
  } kinds[] = {
      {15, "Date Properties", "Date Properties", false},
      {14, "Timer Properties", "Theme Timer Properties", true},
      {13, "Clock Properties", "Theme Clock Properties", true},
      {12, "Digital Gauge Properties", "Theme Digital Gauge Properties", true},
      {27, "Hex Gauge Properties", "Theme Hex Gauge Properties", true},
  };
  ProtectedProject project;
  project.dialogs = &dialogs;
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.typeId);
    Page page(-1, &project);
    CDrawObj* object = page.Add(k.typeId);
    runs.clear();
    answer = IDCANCEL;
    object->SetMainJoin(5);
    EXPECT_EQ(object->ShowPropertiesDialog(nullptr), 0);
    EXPECT_EQ(object->GetMainJoin(), 5);  // given back
    answer = IDOK;
    EXPECT_EQ(object->ShowPropertiesDialog(nullptr), 1);
    EXPECT_EQ(object->GetMainJoin(), 77);
    object->ShowThemePropertiesDialog(0);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].title, k.title);
    EXPECT_FALSE(runs[0].themeMode);
    EXPECT_EQ(runs[2].title, k.theme);
    EXPECT_TRUE(runs[2].themeMode);
    if (!k.multiOnCode3) {
      EXPECT_FALSE(runs[0].multiState);
    }
    // A main join in the protected analog range refuses the dialog (the
    // date is never protected).
    object->SetMainJoin(25);
    messages.clear();
    runs.clear();
    EXPECT_EQ(object->ShowPropertiesDialog(nullptr), k.typeId == 15 ? 1 : 0);
    EXPECT_EQ(messages.size(), k.typeId == 15 ? 0u : 1u);
  }
  // The clock's dialog has one state on panel code 1.
  Page page;
  page.SetPanelType("TEST-PLAIN");
  runs.clear();
  CDrawObj* clock = page.Add(13);
  clock->SetDialogHolder(&outsideProjects);
  clock->ShowPropertiesDialog(nullptr);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FALSE(runs[0].multiState);
}

TEST_F(DisplayChecksTest, AScriptedControlHasOnlyAThemeDialog) {
  std::vector<qv::objects::PropertyDialogRun> runs;
  int answer = IDCANCEL;
  // The dialogs of the project's owner, and those lent to objects in no
  // project.
  qv::objects::ObjectDialogServices dialogs;
  dialogs.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj& object) {
    runs.push_back(run);
    object.SetMainJoin(9);
    return answer;
  };
  const qv::objects::LentObjectDialogs outsideProjects(&dialogs);
  auto script = Make<CScript>(35);
  ASSERT_NE(script, nullptr);
  script->SetDialogHolder(&outsideProjects);
  EXPECT_EQ(script->ShowPropertiesDialog(nullptr), 0);
  EXPECT_TRUE(runs.empty());
  script->SetMainJoin(3);
  script->ShowThemePropertiesDialog(1);
  EXPECT_EQ(script->GetMainJoin(), 3);  // Cancel gives the object back
  answer = IDOK;
  script->ShowThemePropertiesDialog(1);
  EXPECT_EQ(script->GetMainJoin(), 9);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].title, "Theme Script Properties");
  EXPECT_TRUE(runs[0].themeMode);
  EXPECT_TRUE(runs[0].multiState);  // panel code 3
}

// A style of each of these kinds opens its theme dialog: the title, theme
// mode and form of its kind; Cancel gives the style back as it was, OK
// keeps what the dialog changed and the tab it closed on, which the next
// theme dialog of the kind opens at.
TEST_F(DisplayChecksTest, StylesOfTheSimpleKindsOpenTheirThemeDialogs) {
  std::vector<qv::objects::PropertyDialogRun> runs;
  int answer = IDCANCEL;
  qv::objects::CDialogPositionMemory positions;
  qv::objects::ObjectDialogServices dialogs;
  dialogs.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj& object) {
    runs.push_back(run);
    object.SetMainJoin(41);
    run.pageIndex = 2;
    return answer;
  };
  dialogs.dialogPositions = &positions;
  const qv::objects::LentObjectDialogs outsideProjects(&dialogs);
  const struct {
    int typeId;
    const char* title;
    bool multiOnCode3;  // the several-state dialog on panel code 3
    int codeOnPlain;    // the panel code the dialog is told on panel code 1
  } kinds[] = {
      {11, "Theme Legend Properties", true, 1}, {4, "Default Line Properties", false, 1},
      {19, "Theme Image Properties", false, 1}, {25, "Theme Animation Properties", false, 1},
      {23, "Theme Video Properties", false, 1}, {24, "Theme RGBVideo Properties", false, 1},
      {2, "Theme Border Properties", false, 1},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.typeId);
    for (const char* panel : {"TEST-RICH", "TEST-PLAIN"}) {
      SCOPED_TRACE(panel);
      const int code = qvpanelcaps::PanelRef(panel).GetPanelCode();
      Page page;
      page.SetPanelType(panel);
      CDrawObj* style = page.Add(k.typeId);
      style->SetDialogHolder(&outsideProjects);
      style->SetMainJoin(6);
      positions.For(style->GetClassID()) = {};
      runs.clear();
      answer = IDCANCEL;
      style->ShowThemePropertiesDialog(0);
      EXPECT_EQ(style->GetMainJoin(), 6);  // given back
      answer = IDOK;
      style->ShowThemePropertiesDialog(0);
      EXPECT_EQ(style->GetMainJoin(), 41);
      style->ShowThemePropertiesDialog(0);
      ASSERT_EQ(runs.size(), 3u);
      EXPECT_EQ(runs[0].title, k.title);
      EXPECT_TRUE(runs[0].themeMode);
      EXPECT_EQ(runs[0].pageIndex, 0);
      EXPECT_EQ(runs[1].pageIndex, 0);  // Cancel kept no tab
      EXPECT_EQ(runs[2].pageIndex, 2);
      if (code == 1) {
        EXPECT_FALSE(runs[0].multiState);
        EXPECT_EQ(runs[0].panelCode, k.codeOnPlain);
      } else {
        if (k.typeId != 2) {
          EXPECT_EQ(runs[0].multiState, k.multiOnCode3);
        }
        // The RGB video window's dialog is told panel code 3 on every
        // panel but code 1.
        EXPECT_EQ(runs[0].panelCode, k.typeId == 24 ? 3 : code);
      }
    }
  }
}

// An image whose file is an animation list (".ao") is bound through the
// project's list of that file name (after either separator), on a panel
// that shows lists in images.
TEST_F(DisplayChecksTest, AnImageNamingAnAnimationListIsBoundThroughTheProjectsList) {
  struct ListProject : ProtectedProject {
    CObjectResource* FindImageResource(const CString& path, BOOL) override {
      asked.push_back(path.GetString());
      return nullptr;
    }
    CString FindAnimationListByFileName(const CString& file) const override {
      return file.CompareNoCase("spin.ao") == 0 ? CString("C:\\lists\\Spin.ao") : CString();
    }
    std::vector<std::string> asked;
  } project;
  Page page(-1, &project);
  auto* image = static_cast<CPanelImage*>(page.Add(19));
  ASSERT_NE(image->GetImageState(), nullptr);
  CResContainer& container = image->GetImageState()->m_container;
  container.m_strName = "D:\\old\\SPIN.AO";
  EXPECT_FALSE(image->RelinkImages(&project));  // the project has no such resource
  ASSERT_FALSE(project.asked.empty());
  EXPECT_EQ(project.asked.back(), "C:\\lists\\Spin.ao");
  container.m_strName = "/home/u/old/Spin.ao";  // a path of this system's separators
  image->RelinkImages(&project);
  EXPECT_EQ(project.asked.back(), "C:\\lists\\Spin.ao");
  container.m_strName = "D:\\old\\other.ao";  // no list of that name
  image->RelinkImages(&project);
  EXPECT_EQ(project.asked.back(), "D:\\old\\other.ao");
  project.panelType = "TEST-PLAIN";  // no lists in images there
  container.m_strName = "spin.ao";
  image->RelinkImages(&project);
  EXPECT_EQ(project.asked.back(), "spin.ao");
}

namespace {
class NamedPage : public Page {
 public:
  explicit NamedPage(const char* name) : m_name(name) {}
  CString GetPageName() const override { return m_name; }

 private:
  CString m_name;
};
}  // namespace

// A panel that gains key navigation names a subpage reference after its
// subpage, with "_2", "_3" ... while the name is taken on its page.
TEST_F(DisplayChecksTest, AReferenceGainingNavigationIsNamedAfterItsSubpage) {
  NamedPage menu("Menu");
  Page page;
  auto* first = static_cast<CSubObject*>(page.Add(10));
  auto* second = static_cast<CSubObject*>(page.Add(10));
  auto* third = static_cast<CSubObject*>(page.Add(10));
  for (CSubObject* reference : {first, second, third}) reference->SetSubpage(&menu);
  first->AssignNavigationName("menu");  // another case is the same name
  second->AssignNavigationName("Menu_2");
  // Without navigation nothing is named.
  third->MakeDefaultNavigationName();
  EXPECT_EQ(third->GetNavigationName(), "");
  // Moving to a panel with navigation names it.
  page.SetPanelType("TEST-RICH4");
  EXPECT_EQ(third->CheckPanelSupport(640, 480, 4, "TEST-RICH4", 640, 480, 3, "TEST-RICH", 1), 0);
  EXPECT_EQ(third->GetNavigationName(), "Menu_3");
  // A copy takes the name along.
  std::unique_ptr<CDrawObj> copy(third->Clone(nullptr));
  EXPECT_EQ(copy->GetNavigationName(), "Menu_3");
  // A move between two navigation panels keeps it.
  second->AssignNavigationName("Other");
  EXPECT_EQ(third->CheckPanelSupport(640, 480, 4, "TEST-RICH4", 640, 480, 4, "TEST-RICH4", 1), 0);
  EXPECT_EQ(third->GetNavigationName(), "Menu_3");
}
