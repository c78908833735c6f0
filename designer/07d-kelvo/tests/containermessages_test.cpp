/*
 * Checks which page containers get a message, what text it carries and when none goes out, for the
 * project background, the project properties, object trees and previews. The fixture makes four
 * pages, each with a RequestLog as its container's control: requests handed to a control are kept
 * there and counted by PagesThatGot, while object XML ends up in document.sent. The preview tests
 * work on the records in the current page's selection, so the current page and the selection are
 * set up before ApplyPreviewState or PreviewOnSelection is called.
 */
#include <gtest/gtest.h>

#include "kelvo_host.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/flashcontrol.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"

namespace {

// A container control that answers every request with success and keeps it.
struct RequestLog : IFlashControl {
  std::vector<CString> requests;
  CString CallFunction(const CString& request) override {
    requests.push_back(request);
    return "<string>Success</string>";
  }
  // The handler is dropped, so nothing in these tests calls back from a control into its
  // container.
  void SetFlashCallHandler(std::function<void(const CString&)>) override {}
};

class ContainerMessagesTest : public ::testing::Test {
 protected:
  // The host member is declared before flash, so it already exists when its address is passed
  // here.
  ContainerMessagesTest() : flash(&host) {
    flash.SetDocument(&document);
    for (int i = 0; i < 4; ++i) {
      containers.push_back(std::make_unique<CFlashContainer>(&app));
      controls.push_back(std::make_unique<RequestLog>());
      containers.back()->AttachControl(controls.back().get(), &view);
    }
    // Three pages and a subpage; pages 0 and 2 and the subpage are loaded.
    document.pages = {{containers[0].get(), true, true, false},
                      {containers[1].get(), false, false, false},
                      {containers[2].get(), true, false, false},
                      {containers[3].get(), true, false, true}};
    // An id of -1 marks the project's own record. It has no page or child element, so its object
    // tree is not sent, while the two project messages do accept it.
    project.SwfId = -1;
    projectRoot = project.CreateRootProperty(FakeDocument::PageAt(0), "Project");
  }

  // Gives one entry per matching request, ordered by page and not by time. The logs are not
  // cleared between calls, so results add up. The name is matched together with its string tags,
  // which keeps "SetProject" from also matching SetProjectBackground.
  std::vector<int> PagesThatGot(const char* function) {
    std::vector<int> pages;
    for (std::size_t i = 0; i < controls.size(); ++i)
      for (const CString& r : controls[i]->requests)
        if (r.Find(CString("<string>") + function + "</string>") >= 0) pages.push_back(static_cast<int>(i));
    return pages;
  }

  // A control on page 0 with a state list and a style, selected.
  mySWF& AddSelectedChild(int id) {
    auto child = std::make_unique<mySWF>();
    child->SwfId = id;
    CProperty* root = child->CreateRootProperty(FakeDocument::PageAt(0), "Button");
    root->AddChildProperty("PreviewState", "PreviewState", 2, 0);
    CProperty* states = root->AddChildProperty("States", "States", 0, 0);
    for (int i = 0; i < 3; ++i) {
      CString label;
      label.Format("State uid=\"%d\"", i);
      states->AddChildProperty(label, label, 0, 0)->Schema().itemNumber = i;
    }
    root->AddChildProperty("Face", "Face", 0, 0)->AddChildProperty("Style", "Style", 38, 0)->SetValue("1-Red");
    // Ids are handed out after the last row is added, so that the whole tree gets them.
    child->AssignUniquePropId(root);
    containers[0]->Children().push_back(std::move(child));
    // The selection holds record ids, not pointers, so this has to be the SwfId given above.
    containers[0]->m_selection.push_back(id);
    // The record lives on the heap behind its unique_ptr, so the reference stays good when more
    // children are added.
    return *containers[0]->Children().back();
  }

  FlashAppState app;
  FlashPageView view;
  std::vector<std::unique_ptr<CFlashContainer>> containers;
  std::vector<std::unique_ptr<RequestLog>> controls;
  FakeKelvoHost host;
  FakeDocument document;
  CFlashObj flash;
  mySWF project;
  CProperty* projectRoot = nullptr;
};

TEST(ContainerEnvelopes, ARecordsTreeTravelsInsideItsPageOrChildElement) {
  // SwfId picks the wrapper: 7 gives a Child element, 0 a Page element and -1 an empty text.
  mySWF record;
  record.SwfId = 7;
  EXPECT_EQ(CFlashObj::ObjectEnvelope(record, "<Root>x</Root>"), "<Child uid='7'>\n<Root>x</Root>\n</Child>\n");
  record.SwfId = 0;
  EXPECT_EQ(CFlashObj::ObjectEnvelope(record, "<Root/>"), "<Page uid='0'>\n<Root/>\n</Page>\n");
  record.SwfId = -1;
  EXPECT_EQ(CFlashObj::ObjectEnvelope(record, "<Root/>"), "");
}

TEST_F(ContainerMessagesTest, TheProjectBackgroundListsItsEntriesInOrderAndReachesTheLivePages) {
  EXPECT_EQ(flash.ProjectBackgroundText(projectRoot),
            "<Norvane>\n<Properties>\n[PositionAndSize wrapped]\n[RotatedPositionAndSize wrapped]\n"
            "[Backgrounds wrapped]\n[RotatedBackgrounds wrapped]\n</Properties>\n</Norvane>\n");
  // Once the project has this row, with its rotationMark at 1, the text lists it between the
  // positions and the backgrounds.
  projectRoot->AddChildProperty("Orientation", "Orientation", 2, 0)->Schema().rotationMark = 1;
  EXPECT_EQ(flash.ProjectBackgroundText(projectRoot),
            "<Norvane>\n<Properties>\n[PositionAndSize wrapped]\n[RotatedPositionAndSize wrapped]\n"
            "[Orientation wrapped]\n[Backgrounds wrapped]\n[RotatedBackgrounds wrapped]\n</Properties>\n</Norvane>\n");
  flash.SendProjectBackground(project, projectRoot);
  // Page 1 is not loaded, and the subpage, index 3, gets no background although it is loaded.
  EXPECT_EQ(PagesThatGot("SetProjectBackground"), (std::vector<int>{0, 2}));
}

TEST_F(ContainerMessagesTest, TheProjectPropertiesReachTheCurrentPageOrEveryLivePage) {
  EXPECT_EQ(flash.ProjectPropertiesText(projectRoot), "<Norvane>\n[Root]</Norvane>");
  flash.m_pCurrentPageItem = FakeDocument::PageAt(2);
  // The last argument chooses the receivers: 0 means the current page, 1 each loaded page, here
  // including the subpage. After both calls page 2 is therefore in the list twice: {0, 2, 2, 3}.
  flash.SendProjectProperties(project, projectRoot, 0);
  EXPECT_EQ(PagesThatGot("SetProject"), (std::vector<int>{2}));
  flash.SendProjectProperties(project, projectRoot, 1);
  EXPECT_EQ(PagesThatGot("SetProject"), (std::vector<int>{0, 2, 2, 3}));
  mySWF control;
  control.SwfId = 1;
  flash.SendProjectProperties(control, projectRoot, 1);  // a control sends nothing
  EXPECT_EQ(PagesThatGot("SetProject").size(), 4u);
}

TEST_F(ContainerMessagesTest, AnObjectsTreeGoesToItsPagesView) {
  mySWF& child = AddSelectedChild(7);
  flash.SendObjectXml(child.PropertyRoot, child);
  ASSERT_EQ(document.sent.size(), 1u);
  EXPECT_EQ(document.sent[0].xml, "<Child uid='7'>\n[root wrapped]\n</Child>\n");
  flash.SendObjectXml(projectRoot, project);  // the project record: nothing
  EXPECT_EQ(document.sent.size(), 1u);
  child.IsSubpageRef = 1;
  // The next call is given a property and no record, so the rows are linked to their record and
  // page first.
  child.PropertyRoot->SetLinkedObjectRecursive(&child, FakeDocument::PageAt(0));
  flash.SendObjectXmlOfProperty(child.PropertyRoot->GetChildAt(0));
  ASSERT_EQ(document.sent.size(), 2u);
  EXPECT_EQ(document.sent[1].tag, "UseTransform");
  EXPECT_TRUE(document.pageUpdates.empty());
}

TEST_F(ContainerMessagesTest, ChoosingAStateShowsItInTheSelectedControlsOnce) {
  mySWF& child = AddSelectedChild(7);
  flash.m_pCurrentPageItem = FakeDocument::PageAt(0);
  // Choosing a state calls off a preview that is still pending, which the check after the call
  // sees as 0.
  containers[0]->m_bPreviewPending = 1;
  CProperty* first = child.PropertyRoot->FindPropertyByKey("Root.States.State uid=\"0\"", 0);
  ASSERT_TRUE(first);
  first->SetLinkedChild(&child);
  flash.ApplyPreviewState(first);
  EXPECT_EQ(containers[0]->m_bPreviewPending, 0);
  EXPECT_EQ(child.PropertyRoot->FindPropertyByName("PreviewState", 1)->GetValue(), "0");
  ASSERT_EQ(document.sent.size(), 1u);
  EXPECT_EQ(document.sent[0].xml, "<Child uid='7'>\n[root wrapped]\n</Child>\n");
  // The same text again is not sent again.
  flash.ApplyPreviewState(child.PropertyRoot->FindPropertyByKey("Root.States.State uid=\"1\"", 0));
  EXPECT_EQ(document.sent.size(), 1u);
  CProperty* third = child.PropertyRoot->FindPropertyByKey("Root.States.State uid=\"2\"", 0);
  third->SetLinkedChild(&child);
  flash.ApplyPreviewState(third);
  EXPECT_EQ(child.PropertyRoot->FindPropertyByName("PreviewState", 1)->GetValue(), "1");
  // While a grid row is dragged nothing happens.
  document.dragging = true;
  // "x" is no state number, so finding it afterwards shows that a drag stops the call before it
  // writes the row.
  child.PropertyRoot->FindPropertyByName("PreviewState", 1)->SetValue("x");
  flash.ApplyPreviewState(third);
  EXPECT_EQ(child.PropertyRoot->FindPropertyByName("PreviewState", 1)->GetValue(), "x");
}

TEST_F(ContainerMessagesTest, ChoosingAModeStateShowsItThroughTheModesPreviewState) {
  auto child = std::make_unique<mySWF>();
  child->SwfId = 5;
  CProperty* root = child->CreateRootProperty(FakeDocument::PageAt(0), "Button");
  root->AddChildProperty("PreviewState", "PreviewState", 2, 0);
  CProperty* previewMode = root->AddChildProperty("PreviewMode", "PreviewMode", 2, 0);
  CProperty* modes = root->AddChildProperty("Modes", "Modes", 0, 0);
  // Indexed by mode number, so slot 0 stays null and the two modes use 1 and 2.
  CProperty* states[3] = {};
  for (int i = 1; i <= 2; ++i) {
    CString name, label;
    name.Format("Mode-%d", i);
    label.Format("Mode uid=\"%d\"", i);
    CProperty* mode = modes->AddChildProperty(name, label, 0, 0);
    CProperty* normal = mode->AddChildProperty("NormalModeState", "NormalModeState", 0, 0);
    // The mode states carry the number of their mode, which is the value PreviewMode is expected
    // to show after a choice.
    normal->Schema().itemNumber = i;
    CProperty* pressed = mode->AddChildProperty("PressedModeState", "PressedModeState", 0, 0);
    pressed->Schema().itemNumber = i;
    normal->AddChildProperty("Fill", "Fill", 2, 0)->Schema().itemNumber = i;
    CProperty* state = mode->AddChildProperty("PreviewModeState", "PreviewModeState", 10, 0);
    // The place in this list is the selected index: Normal 0, Pressed 1, Selected 2. Value and
    // index have to change together.
    state->SetChoiceList("Normal|Pressed|Selected");
    states[i] = state;
  }
  child->AssignUniquePropId(root);
  // Taken before the move, because child is null afterwards. The record itself stays where it is,
  // so the pointer remains good.
  mySWF* record = child.get();
  containers[0]->Children().push_back(std::move(child));
  containers[0]->m_selection = {5};
  flash.m_pCurrentPageItem = FakeDocument::PageAt(0);
  // A mode state beside the mode's preview: its name without "ModeState".
  CProperty* pressed = root->FindPropertyByKey("Root.Modes.Mode uid=\"1\".PressedModeState", 0);
  ASSERT_TRUE(pressed);
  pressed->SetLinkedChild(record);
  // "PressedModeState" without "ModeState" is "Pressed", entry 1 of the choice list, and the row's
  // itemNumber 1 goes to PreviewMode.
  flash.ApplyPreviewState(pressed);
  EXPECT_EQ(previewMode->GetValue(), "1");
  EXPECT_EQ(states[1]->GetValue(), "Pressed");
  EXPECT_EQ(states[1]->GetSelectedIndex(), 1);
  EXPECT_EQ(document.sent.size(), 1u);
  // A property inside a mode state: the mode group "Mode-2" shows the state
  // the key names.
  CProperty* fill = root->FindPropertyByKey("Root.Modes.Mode uid=\"2\".NormalModeState.Fill", 0);
  ASSERT_TRUE(fill);
  fill->SetLinkedChild(record);
  // Moved away from Normal first, so the checks below pass only if the call writes both the value
  // and the index.
  states[2]->SetValue("Selected");
  states[2]->SetSelectedIndex(2);
  flash.ApplyPreviewState(fill);
  EXPECT_EQ(previewMode->GetValue(), "2");
  EXPECT_EQ(states[2]->GetValue(), "Normal");
  EXPECT_EQ(states[2]->GetSelectedIndex(), 0);
  EXPECT_EQ(document.sent.size(), 1u);  // the fake's XML did not change: not sent again
}

TEST_F(ContainerMessagesTest, AStylePreviewLeavesEachSelectedControlsStyleAsItWas) {
  mySWF& child = AddSelectedChild(7);
  flash.m_pCurrentPageItem = FakeDocument::PageAt(0);
  // The edited record is not among the container's children. What it shares with the selected
  // control 7 is the place of the row, Style under Face.
  mySWF edited;
  edited.SwfId = 8;
  CProperty* style = edited.CreateRootProperty(FakeDocument::PageAt(0), "Button")
                         ->AddChildProperty("Face", "Face", 0, 0)
                         ->AddChildProperty("Style", "Style", 38, 0);
  style->SetValue("2-Blue");
  EXPECT_EQ(flash.PreviewOnSelection(style, "2-Blue"), 0);  // no box asked for a preview
  // The value is remembered even though no preview was pending and the call returned 0.
  EXPECT_EQ(containers[0]->m_strPreviewValue, "2-Blue");
  containers[0]->m_bPreviewPending = 1;
  EXPECT_EQ(flash.PreviewOnSelection(style, "2-Blue"), 1);
  EXPECT_EQ(document.sent.size(), 1u);
  // The control's own row still reads 1-Red after the preview has gone out, so previewing does not
  // edit the control.
  EXPECT_EQ(child.PropertyRoot->FindPropertyByNameAndParent("Style", "Face", 1)->GetValue(), "1-Red");
  // With nothing selected nothing is sent, and the preview still counts.
  containers[0]->m_selection.clear();
  containers[0]->m_bPreviewPending = 1;
  EXPECT_EQ(flash.PreviewOnSelection(style, "2-Blue"), 1);
  EXPECT_EQ(document.sent.size(), 1u);
  // A loose row of kind 2, where the style rows have kind 38, gets no preview.
  CProperty text(2, "Text", "Text", 0);
  EXPECT_EQ(flash.PreviewOnSelection(&text, "x"), 0);
}

}  // namespace
