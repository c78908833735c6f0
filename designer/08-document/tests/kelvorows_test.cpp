// Rows of the project's tree and of its controls that the project keeps
// beside the trees: the hard keys, the Kelvo Object IDs of the project's
// data sources, and the subpage-reference lists that decide whether a
// subpage may be used.
#include <gtest/gtest.h>

#include <algorithm>

#include "document_test_support.h"
#include "richcontrol_records.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/resourceitem.h"
#include "qvobjects/soundobj.h"
#include "qvprogress/progresswnd.h"
#include "qvundo/actionhistory.h"
#include "qvdocument/richpages.h"
#include "qvproperties/property.h"

namespace {

using namespace doctest;

class KelvoRowsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
  }
  void TearDown() override {
    context.richPages->systemControlsFolder.Empty();
    DocumentTest::TearDown();
  }
  // A placed control the index knows by its Kelvo Object ID.
  static mySWF& KelvoControl(CPrjItem& page, int id, const char* type, const char* name, const char* join) {
    mySWF& child = richtest::AddControl(page, id, type, CRect(0, 0, 50, 50), name);
    child.Guid.Format("{C%d}", id);
    child.PropertyRoot->AddChildProperty("TargetControl", "TargetControl", 2, 0)->SetValue(type);
    child.PropertyRoot->AddChildProperty("ControlName", "ControlName", 2, 0)->SetValue(type);
    child.PropertyRoot->AddChildProperty("ObjectName", "ObjectName", 2, 0)->SetValue(name);
    child.PropertyRoot->AddChildProperty("ControlJoin", "ControlJoin", 48, 0)->SetValue(join);
    return child;
  }
};

TEST_F(KelvoRowsTest, AHardKeysJoinOrPageFlipInTheProjectTreeReachesTheProjectsKeys) {
  auto document = NewProject("Keys.qvp", "DOC-KELVO-KEYS");
  ASSERT_TRUE(document->IsKelvoGraphicsProject());
  mySWF& project = document->GetProjectSWF();
  CProperty* keys = project.PropertyRoot->AddChildProperty("Hardkeys", "Hardkeys", 0, 0);
  // The tree says five keys: the panel has three.
  keys->AddChildProperty("NumHardkeys", "NumHardkeys", 1, 0)->SetValue("5");
  for (int n = 1; n <= 5; ++n) {
    CString label, join;
    label.Format("Hardkey uid=\"%d\"", n);
    join.Format("%d", 10 + n);
    CProperty* key = keys->AddChildProperty(label, label, 0, 0);
    key->AddChildProperty("JoinNumber", "JoinNumber", 8, 0)->SetValue(join);
    key->AddChildProperty("PageFlip", "PageFlip", 3, 0)->SetValue("(None)");
  }
  project.AssignUniquePropId(project.PropertyRoot);
  CProperty* flip = project.PropertyRoot->FindPropertyByKey("Root.Hardkeys.Hardkey uid=\"2\".PageFlip", 0);
  ASSERT_NE(flip, nullptr);
  flip->SetValue("Main");
  EXPECT_TRUE(document->GetKelvo().ApplyProjectProperty(flip, "(None)"));
  const HardKeyArray& table = document->GetPrjData()->m_hardKeys;
  ASSERT_EQ(table.size(), 3u);
  const struct {
    const char* join;
    const char* flip;
  } expected[] = {{"11", "(None)"}, {"12", "Main"}, {"13", "(None)"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table[static_cast<std::size_t>(i)]->m_strJoin, expected[i].join);
    EXPECT_EQ(table[static_cast<std::size_t>(i)]->m_strPageFlip, expected[i].flip);
  }
  CProperty* join = project.PropertyRoot->FindPropertyByKey("Root.Hardkeys.Hardkey uid=\"3\".JoinNumber", 0);
  ASSERT_NE(join, nullptr);
  join->SetValue("99");
  EXPECT_TRUE(document->GetKelvo().ApplyProjectProperty(join, "13"));
  EXPECT_EQ(table[2]->m_strJoin, "99");
}

TEST_F(KelvoRowsTest, ADataSourcesKelvoObjectIdMovesItInTheIndexUnlessAControlHoldsIt) {
  auto document = NewProject("Sources.qvp", "DOC-KELVO");
  mySWF& project = document->GetProjectSWF();
  richtest::AddDataSourceRows(project.PropertyRoot);
  project.AssignUniquePropId(project.PropertyRoot);
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(page, nullptr);
  KelvoControl(*page, 1, "Button", "Hall", "7");
  CPrjKelvo& kelvo = document->GetKelvo();
  kelvo.RebuildKelvoObjectTables();
  CProperty* id = project.PropertyRoot->FindPropertyByKey("Root.DataSources.DataSource.KelvoObjectID", 0);
  ASSERT_NE(id, nullptr);
  CProperty* guid = project.PropertyRoot->FindPropertyByKey("Root.DataSources.DataSource.DSPGUID", 0);
  guid->SetValue("");
  id->SetValue("7");
  EXPECT_FALSE(kelvo.ApplyProjectProperty(id, "0"));
  EXPECT_EQ(id->GetValue(), "0");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front(), "Kelvo Object ID 7 is already assigned to a Button on page 'Main' ");
  // The data source was given a GUID, under which the index keeps it.
  EXPECT_FALSE(guid->GetValue().IsEmpty());
  messages.clear();
  id->SetValue("9");
  EXPECT_TRUE(kelvo.ApplyProjectProperty(id, "0"));
  EXPECT_TRUE(messages.empty());
  const auto& entries = kelvo.KelvoObjects().Entries();
  const auto held =
      std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.key == guid->GetValue(); });
  ASSERT_NE(held, entries.end());
  EXPECT_EQ(held->id, 9);
  EXPECT_EQ(held->controlName, "project datasource");
}

TEST_F(KelvoRowsTest, TheSubpageListsAndReferencesOfThePagesSayWhetherASubpageMayBeUsed) {
  auto document = NewProject("Lists.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  ASSERT_TRUE(main && other);
  mySWF& reference = richtest::AddControl(*main, 1, "Panel", CRect(0, 0, 50, 50), "");
  reference.IsSubpageRef = 1;
  mySWF& host = richtest::AddControl(*other, 1, "List", CRect(0, 0, 50, 50), "");
  host.IsSubpageHost = 1;
  host.PropertyRoot->AddChildProperty("ControlName", "ControlName", 2, 0)->SetValue("Subpage List");
  host.PropertyRoot->AddChildProperty("Shown", "Shown", 49, 0)->SetValue("Panel");
  const CString inList =
      "WARNING! \"Panel\" is currently use by a Subpage Reference List control on page \"Other\".\n "
      "Please remove the reference and try again.";
  const CString referenced =
      "WARNING! \"Panel\" is currently use by a Subpage Reference List control on page "
      "\"Main\".\n Please remove the reference and try again.";
  const CString used = "ERROR! Subpage \"Panel\" is already used in \"Subpage List\" on page \"Other\".\n Can not add.";
  const CString usedAny =
      "ERROR! Subpage \"Elsewhere\" is already used in \"Subpage List\" on page \"Other\".\n Can not add.";
  const struct {
    const char* subpage;
    CPrjItem* page;
    int mode;
    int result;
    CString said;
  } cases[] = {
      {"Panel", main, 1, 1, inList}, {"Panel", main, 2, 1, referenced},  {"Panel", main, 3, 1, used},
      {"Panel", other, 3, 0, ""},    {"Elsewhere", main, 4, 1, usedAny}, {"Elsewhere", other, 4, 0, ""},
      {"Spare", main, 1, 0, ""},     {"Spare", main, 2, 0, ""},          {"Spare", main, 3, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.subpage << " mode " << c.mode);
    messages.clear();
    EXPECT_EQ(document->CheckSubpageRefListUse(c.subpage, c.page, c.mode, FALSE), c.result);
    if (c.said.IsEmpty()) {
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages.front(), c.said.GetString());
    }
  }
  // To the message log instead of a box.
  messages.clear();
  EXPECT_EQ(document->CheckSubpageRefListUse("Panel", main, 3, TRUE), 1);
  EXPECT_TRUE(messages.empty());
  EXPECT_NE(std::find(document->GetLog().begin(), document->GetLog().end(), used), document->GetLog().end());
}

// Where the grid stood on a kind of tree: one record per kind, whose copy
// of the tree follows the latest tree given and stays the project's own.
TEST(GridStateTest, OneRecordPerKindKeepsItsRowsAndACopyOfTheLatestTree) {
  CPrjDoc document;
  auto tree = std::make_unique<CProperty>(0, "Button", "Push Button", 0);
  tree->AddChildProperty("Label", "Label", 1, 0)->SetValue("On");
  document.RememberGridState("Button", 4, 1, tree.get());
  document.RememberGridState("Subpage", 2, 0, tree.get());
  tree->GetChildAt(0)->SetValue("Off");
  tree->AddChildProperty("Action", "Action", 1, 0);
  document.RememberGridState("Button", 6, 2, tree.get());
  tree.reset();
  EXPECT_EQ(document.FindGridStateIndex("Button"), 0);
  EXPECT_EQ(document.FindGridStateIndex("Subpage"), 1);
  EXPECT_EQ(document.FindGridStateIndex("button"), -1);
  const CPrjDoc::RememberedRows* button = document.FindGridState("Button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->selectedRow, 6);
  EXPECT_EQ(button->topRow, 2);
  ASSERT_NE(button->tree, nullptr);
  EXPECT_EQ(button->tree->GetName(), "Button");
  EXPECT_EQ(button->tree->GetDisplayName(), "Push Button");
  ASSERT_EQ(button->tree->GetChildCount(), 2);
  EXPECT_EQ(button->tree->GetChildAt(0)->GetValue(), "Off");
  EXPECT_EQ(button->tree->GetChildAt(1)->GetName(), "Action");
  EXPECT_EQ(document.FindGridState("Subpage")->tree->GetChildAt(0)->GetValue(), "On");
  // The grid's own remembering keeps the copy.
  document.RememberRows("Button", 1, 0);
  EXPECT_EQ(document.FindGridState("Button")->tree->GetChildCount(), 2);
  document.ForgetGridState("Button");
  EXPECT_EQ(document.FindGridState("Button"), nullptr);
  EXPECT_EQ(document.FindGridStateIndex("Subpage"), 0);
  document.ClearGridStates();
  EXPECT_EQ(document.FindGridState("Subpage"), nullptr);
}

}  // namespace

namespace {

// A picture row of a rich page's control keeps its image in use: the
// image is named in the question before it goes, and the row shows
// "<None>" once it has gone; the project's own rows go by the exact name.
// Where a picture is used in a rich project: a page whose control names it
// in a picture row (any case) uses it, and showing its usage selects that
// page in the tree and makes it the active page; a page that does not name
// it is passed by.
TEST_F(KelvoRowsTest, ThePagesWhosePictureRowsNameAnImageAreSelectedToShowItsUsage) {
  auto document = NewProject("Usage.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  CPrjItem* third = document->CreatePageItem("Third", FALSE);
  ASSERT_TRUE(main && other && third);
  auto picture = [](CPrjItem& page, int id, const char* name) {
    mySWF& image = richtest::AddControl(page, id, "Image", CRect(0, 0, 50, 50), "");
    image.PropertyRoot->AddChildProperty("Picture", "Picture", 6, 0)->SetValue(name);
  };
  picture(*main, 1, "Sunset.PNG");
  picture(*other, 2, "dawn.png");
  picture(*third, 3, "sunset.png");
  auto item = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString("sunset.png"), FALSE);
  item->SetData(std::vector<BYTE>{1, 2, 3});
  auto* sunset = static_cast<CResourceItem*>(document->AddItem(std::move(item)));
  EXPECT_EQ(document->IsResourceUsedOnFlashPage(sunset, main), 1);
  EXPECT_EQ(document->IsResourceUsedOnFlashPage(sunset, other), 0);
  EXPECT_EQ(document->IsResourceUsedOnFlashPage(sunset, third), 1);
  EXPECT_EQ(document->IsResourceUsedOnFlashPage(nullptr, main), 0);

  std::vector<std::string> selected;
  int cleared = 0, updated = 0;
  using Selection = qv::document::CDocumentEvent::TreeSelection;
  doctest::EventTap tree(qv::document::CDocumentEvent::kTreeSelectionWanted, [&](const auto& event) {
    if (event.treeSelection == Selection::kClear) ++cleared;
    if (event.treeSelection == Selection::kPage) selected.push_back(event.page->GetPageName().GetString());
    if (event.treeSelection == Selection::kRefresh) ++updated;
  });
  tree.ListenTo(document.get());
  document->ShowResourceUsage({sunset});
  tree.StopListeningAll();
  EXPECT_EQ(selected, (std::vector<std::string>{"Main", "Third"}));
  EXPECT_EQ(document->GetActivePageItem(), third);
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(updated, 1);
}

TEST_F(KelvoRowsTest, APictureRowKeepsItsImageInUseAndShowsNoneOnceTheImageIsDeleted) {
  auto document = NewProject("Pictures.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(main, nullptr);
  mySWF& image = richtest::AddControl(*main, 1, "Image", CRect(0, 0, 50, 50), "");
  CProperty* picture = image.PropertyRoot->AddChildProperty("Picture", "Picture", 6, 0);
  picture->SetValue("Sunset.PNG");
  picture->SetSelectedIndex(2);
  image.ImageFile = "Sunset.PNG";
  image.ImagePath = "/tmp/Pelix/Pictures/images/Sunset.PNG";
  CProperty* logo = document->GetProjectSWF().PropertyRoot->AddChildProperty("Logo", "Logo", 6, 0);
  logo->SetValue("logo.png");
  logo->SetSelectedIndex(1);
  auto add = [&](const char* name) {
    auto item = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString(name), FALSE);
    item->SetData(std::vector<BYTE>{1, 2, 3});
    CResourceItem* raw = item.get();
    document->AddItem(std::move(item));
    return raw;
  };
  CResourceItem* sunset = add("sunset.png");
  add("logo.png");
  add("spare.png");

  const struct {
    const char* name;
    int unused;
  } cases[] = {
      {"sunset.png", 0},  // a control's row, in any case
      {"logo.png", 0},    // the project's row
      {"LOGO.png", 1},    // the project's rows go by the exact name
      {"spare.png", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(document->IsImageUnused(c.name), c.unused) << c.name;
  EXPECT_EQ(document->CountUnusedResources(), 1);

  // No keeps the picture; Yes deletes it and the row lets go of it.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_EQ(document->DeleteResources({sunset}), 0);
  EXPECT_EQ(messages, std::vector<std::string>{"Resource sunset.png is still being used by one or more objects in this "
                                               "project. Are you sure you want to delete it ?\n"});
  EXPECT_EQ(picture->GetValue(), "Sunset.PNG");
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  main->SetModified(FALSE);
  EXPECT_EQ(document->DeleteResources({sunset}), 1);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "sunset.png"), nullptr);
  EXPECT_EQ(picture->GetValue(), "<None>");
  EXPECT_EQ(picture->GetSelectedIndex(), -1);
  EXPECT_TRUE(image.ImageFile.IsEmpty());
  EXPECT_TRUE(image.ImagePath.IsEmpty());
  EXPECT_TRUE(main->GetModifiedFlag());
  EXPECT_EQ(logo->GetValue(), "logo.png");

  // The project's rows are cleared by the exact name only.
  document->ClearImageReferences("LOGO.png");
  EXPECT_EQ(logo->GetValue(), "logo.png");
  document->ClearImageReferences("logo.png");
  EXPECT_EQ(logo->GetValue(), "<None>");
  EXPECT_EQ(logo->GetSelectedIndex(), 0);

  // A tree of no page or control is only searched.
  CProperty loose(0, "Loose", "Loose", 0);
  loose.AddChildProperty("Picture", "Picture", 6, 0)->SetValue("spare.png");
  EXPECT_EQ(document->FindImageProperty(&loose, "SPARE.png", 0), 1);
  EXPECT_EQ(document->FindImageProperty(&loose, "spare.png", 1), 0);
  EXPECT_EQ(loose.FindPropertyByName("Picture", 1)->GetValue(), "spare.png");
}

}  // namespace

namespace {

// A sound a sound row of the rich project's tree names stays on the sound
// page with the sounds after it, and the designer is told why; one only a
// page's or control's tree names goes.
TEST_F(KelvoRowsTest, ASoundTheProjectsSoundRowNamesIsNotDeleted) {
  auto document = NewProject("Sounds.qvp", "DOC-KELVO");
  CPrjItem* page = document->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  ASSERT_NE(page, nullptr);
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  auto add = [&](const char* name) {
    const BYTE bytes[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0};
    auto* sound = new CSoundObj(CString(name), bytes, sizeof bytes);
    sound->SetPageItem(page);
    page->GetObjectList()->AddTail(sound);
    return sound;
  };
  CSoundObj* chime = add("chime.wav");
  CSoundObj* click = add("click.wav");
  CSoundObj* bell = add("bell.wav");
  document->GetProjectSWF().PropertyRoot->AddChildProperty("KeyClick", "KeyClick", 47, 0)->SetValue("click.wav");
  richtest::AddControl(*main, 1, "Button", CRect(0, 0, 50, 50), "")
      .PropertyRoot->AddChildProperty("Sound", "Sound", 47, 0)
      ->SetValue("bell.wav");
  EXPECT_EQ(document->IsSoundUnused("click.wav"), 0);
  EXPECT_EQ(document->IsSoundUnused("CLICK.wav"), 1);
  EXPECT_EQ(document->IsSoundUnused("bell.wav"), 1);

  CObList list;
  for (CSoundObj* sound : {chime, click, bell}) list.AddTail(sound);
  EXPECT_FALSE(document->DeleteSoundObjects(list));
  EXPECT_EQ(messages, std::vector<std::string>{
                          "Cannot delete click.wav as it is being used as a sound file in the property grid"});
  // The sound before it has gone; it and the one after it stay.
  EXPECT_FALSE(page->FindObjectPosition(chime));
  EXPECT_TRUE(page->FindObjectPosition(click));
  EXPECT_TRUE(page->FindObjectPosition(bell));
  CObList last;
  last.AddTail(bell);
  EXPECT_TRUE(document->DeleteSoundObjects(last));
  EXPECT_FALSE(page->FindObjectPosition(bell));
}

}  // namespace

namespace {

// Delete Unused Resources in a rich project purges the images no row
// names, under the progress window, which tells how many went; one undo
// step puts them back.
TEST_F(KelvoRowsTest, PurgingARichProjectTakesOutTheImagesNoRowNamesAndTellsHowMany) {
  struct ShownTexts : qv::IProgressWndView {
    explicit ShownTexts(std::vector<std::string>& into) : texts(into) {}
    void Changed(const CProgressWnd& window) override {
      if (!window.GetText().empty() && (texts.empty() || texts.back() != window.GetText()))
        texts.push_back(window.GetText());
    }
    std::vector<std::string>& texts;
  };
  std::vector<std::string> shown;
  std::vector<int> pauses;
  const qv::ProgressWndViewMaker previous =
      std::exchange(context.progressViews, [&](CProgressWnd&) { return std::make_unique<ShownTexts>(shown); });
  context.progressHoldPause = [&](CProgressWnd&, int ms) { pauses.push_back(ms); };
  struct Restore {
    qv::ProgressWndViewMaker maker;
    qv::document::ProjectContext& context;
    ~Restore() {
      context.progressViews = maker;
      context.progressHoldPause = {};
    }
  } restore{previous, context};

  auto document = NewProject("Purge.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(main, nullptr);
  richtest::AddControl(*main, 1, "Image", CRect(0, 0, 50, 50), "")
      .PropertyRoot->AddChildProperty("Picture", "Picture", 6, 0)
      ->SetValue("sunset.png");
  for (const char* name : {"sunset.png", "spare.png", "old.png"}) {
    auto item = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString(name), FALSE);
    item->SetData(std::vector<BYTE>{1, 2, 3});
    document->AddItem(std::move(item));
  }
  document->SetProjectModified(TRUE, FALSE);
  const int steps = document->GetUndoHistory()->GetUndoCount();
  shown.clear();
  messages.clear();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_EQ(document->PurgeUnusedImages(), 2);
  EXPECT_EQ(messages, std::vector<std::string>{"Save project before purging unused images?"});
  EXPECT_EQ(shown, (std::vector<std::string>{"Deleting images which are not used. Please wait...",
                                             "2 resources were purged from this project."}));
  EXPECT_EQ(pauses, std::vector<int>{3000});
  EXPECT_FALSE(document->IsProgressShown());
  EXPECT_NE(document->FindResource(CResourceItem::kImage, "sunset.png"), nullptr);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "spare.png"), nullptr);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "old.png"), nullptr);
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), steps + 1);
  EXPECT_TRUE(document->GetModifiedFlag());

  // Nothing left to purge: the window says so and the project stays as it was.
  document->SetProjectModified(FALSE, FALSE);
  messages.clear();
  shown.clear();
  EXPECT_EQ(document->PurgeUnusedImages(), 0);
  EXPECT_EQ(shown, (std::vector<std::string>{"Deleting images which are not used. Please wait...",
                                             "No resources were purged from this project."}));
  EXPECT_FALSE(document->GetModifiedFlag());

  // The undo puts both images back.
  document->Undo();
  EXPECT_NE(document->FindResource(CResourceItem::kImage, "spare.png"), nullptr);
  EXPECT_NE(document->FindResource(CResourceItem::kImage, "old.png"), nullptr);
}

}  // namespace

namespace {

// "Show Controls Z order": a line for each control of the page, in the
// container's order, then the closing line; a page that is no rich page
// lists nothing.
TEST_F(KelvoRowsTest, TheControlsZOrderOfAPageIsListedInTheMessageLog) {
  std::vector<std::string> logged;
  context.messageLog = [&logged](const CString& line) { logged.push_back(line.GetString()); };
  struct Unsink {
    qv::document::ProjectContext& context;
    ~Unsink() { context.messageLog = {}; }
  } unsink{context};
  auto document = NewProject("Stack.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(main, nullptr);
  mySWF& button = richtest::AddControl(*main, 4, "Button", CRect(0, 0, 50, 50), "");
  button.ZOrder = 2;
  button.PropertyRoot->AddChildProperty("Properties", "Properties", 0, 0)
      ->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0)
      ->AddChildProperty("Z", "Z", 1, 0)
      ->SetValue("7");
  richtest::AddControl(*main, 9, "Gauge", CRect(0, 60, 50, 110), "").ZOrder = 1;
  logged.clear();
  EXPECT_EQ(document->LogSelectedPageZOrder("Main"), 2);
  EXPECT_EQ(logged,
            (std::vector<std::string>{"Name: \" Button \"  ,  ID: 4  ,  Swf Z: 2 , Prop Z: 7",
                                      "Name: \" Gauge \"  ,  ID: 9  ,  Swf Z: 1 , Prop Z: ", "... Complete ..."}));
  logged.clear();
  EXPECT_EQ(document->LogSelectedPageZOrder("Nowhere"), 0);
  EXPECT_TRUE(logged.empty());
}

}  // namespace
