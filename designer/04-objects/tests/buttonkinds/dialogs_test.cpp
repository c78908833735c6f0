// The object side of the push button, gauge and slider dialogs: protection,
// Cancel restoring the object, remembered tab positions, the feedback rule
// after the press join changed, the navigation dialog's name checks, and
// the joins that protection, paste and clearing work on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvarchive/collections.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvobjects/gauge.h"
#include "qvobjects/objectdialogs.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/pushbutton.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"

namespace {

// A project with protected join ranges and Paste Special offsets.
class TestProject : public CObjectProject, public qv::objects::IObjectDialogOwner {
 public:
  const qv::objects::ObjectDialogServices& GetObjectDialogs() const override { return dialogs; }
  // The dialogs of the project's owner, as the test hands them.
  qv::objects::ObjectDialogServices dialogs;
  int GetFileVersion() const override { return 6202; }
  CString GetPanelType() const override { return panelType; }
  CString panelType = "Keys";
  const CString& GetProjectFilePath() const override { return m_path; }
  void UnregisterKelvoObjectId(int) override {}
  BOOL IsProtectedJoin(int kind, int join) const override {
    if (join == 0) return FALSE;
    const int* range = m_ranges[kind];
    return join >= range[0] && join <= range[1];
  }
  CObjectPage* FindObjectPage(const CString& name) const override {
    return name == m_knownName ? m_knownPage : nullptr;
  }
  CString m_knownName;
  CObjectPage* m_knownPage = nullptr;
  int GetPasteDigitalJoinOffset() const override { return 100; }
  int GetPasteAnalogJoinOffset() const override { return 200; }
  int GetPasteSerialJoinOffset() const override { return 300; }
  int m_ranges[3][2] = {{0, -1}, {0, -1}, {0, -1}};  // digital, analog, serial
  // The designer as the project's owner asks him.
  int AskDesigner(const CString& text, UINT style) override {
    asked.push_back(text.GetString());
    askedStyle = style;
    return answer;
  }
  // Reports go to the message box the test collects.
  void TellDesigner(const CString& text, UINT style) override {
    qv::ui::MessageBoxRequest request;
    request.text = text;
    request.style = style;
    qv::ui::ShowMessageBox(request);
  }
  int answer = IDNO;
  UINT askedStyle = 0;
  std::vector<std::string> asked;
  // The program that owns the project (none unless the test hands one).
  CModelHost* GetModelHost() const override { return host; }
  CModelHost* host = nullptr;

 private:
  CString m_path;
};

class TestPage : public CObjectPage {
 public:
  explicit TestPage(CObjectProject* project) : m_project(project) {}
  ~TestPage() {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) delete static_cast<CDrawObj*>(m_objects.GetNext(pos));
  }
  CObjectProject* GetProject() const override { return m_project; }
  CSize GetPageSize() const override { return CSize(320, 240); }
  CString GetPageName() const override { return CString("Main"); }
  CObList* GetDrawObjList() override { return &m_objects; }
  template <class T>
  T* Add(std::unique_ptr<T> object) {
    T* raw = object.release();
    raw->SetPageItem(this);
    m_objects.AddTail(raw);
    return raw;
  }

 private:
  CObjectProject* m_project;
  CObList m_objects;
};

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pnlOpenNewDatabase(QV_TEST_DATA_DIR "/panelchange"), PNL_OK);
    ASSERT_EQ(pnlSetCurrentPanelType("Keys"), PNL_OK);
    // The program that owns the project keeps the tab positions.
    m_project.dialogs.dialogPositions = &m_positions;
    m_previousBox = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      m_messages.push_back(r.text.GetString());
      return IDOK;
    });
  }
  void TearDown() override { qv::ui::SetMessageBoxPresenter(m_previousBox); }
  qv::objects::CDialogPositionMemory m_positions;
  TestProject m_project;
  TestPage m_page{&m_project};
  std::vector<std::string> m_messages;
  qv::ui::MessageBoxPresenter m_previousBox;
};

TEST_F(Dialogs, CancelRestoresTheObjectAndOkKeepsTheEditsAndTabPositions) {
  auto* button = m_page.Add(std::make_unique<CPanelPushButton>(CRect(10, 10, 110, 50), TRUE));
  button->SetMainJoin(5);
  button->GetInactivePropState(0)->TextDisplay().m_strText = "Before";
  std::vector<qv::objects::PropertyDialogRun> runs;
  int answer = IDCANCEL;
  m_project.dialogs.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj& object) {
    runs.push_back(run);
    auto& b = dynamic_cast<CPanelPushButton&>(object);
    EXPECT_EQ(b.m_bInPropertiesDialog, 1);
    b.SetMainJoin(9);
    b.m_strPageFlip = "Other";
    b.GetInactivePropState(0)->TextDisplay().m_strText = "After";
    run.pageIndex = 3;
    run.graphicTab = 2;
    return answer;
  };
  EXPECT_EQ(button->ShowPropertiesDialog(nullptr), 0);
  EXPECT_EQ(button->GetMainJoin(), 5);
  EXPECT_EQ(button->m_strPageFlip, "None");
  EXPECT_EQ(button->GetInactivePropState(0)->TextDisplay().m_strText, "Before");
  EXPECT_EQ(button->m_bInPropertiesDialog, 1) << "stays set after Cancel";
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].title, "Button Properties");
  EXPECT_TRUE(runs[0].multiState);

  answer = IDOK;
  EXPECT_EQ(button->ShowPropertiesDialog(nullptr), 1);
  EXPECT_EQ(button->GetMainJoin(), 9);
  EXPECT_EQ(button->GetInactivePropState(0)->TextDisplay().m_strText, "After");
  EXPECT_EQ(button->m_bInPropertiesDialog, 0);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].pageIndex, 0) << "a cancelled run remembers nothing";
  // The next dialog of the class opens where the confirmed one closed.
  EXPECT_EQ(button->ShowPropertiesDialog(nullptr), 1);
  EXPECT_EQ(runs[2].pageIndex, 3);
  EXPECT_EQ(runs[2].graphicTab, 2);
  EXPECT_EQ(button->m_savedStateTexts.front(), "After");
}

// The tab positions are the program's: two projects of two programs each
// open a class's dialog where that program's last one closed, and an
// object of no program's project opens at the first tabs and keeps
// nothing.
TEST_F(Dialogs, EachProgramRemembersItsOwnTabPositions) {
  qv::objects::CDialogPositionMemory otherPositions;
  TestProject otherProject;
  otherProject.dialogs.dialogPositions = &otherPositions;
  TestPage otherPage{&otherProject};
  TestProject noProgram;
  TestPage pageOfNoProgram{&noProgram};
  std::vector<int> opened;
  int closeAt = 0;
  const auto run = [&](qv::objects::PropertyDialogRun& r, CDrawObj&) {
    opened.push_back(r.pageIndex);
    r.pageIndex = closeAt;
    return IDOK;
  };
  m_project.dialogs.propertyDialog = run;
  otherProject.dialogs.propertyDialog = run;
  noProgram.dialogs.propertyDialog = run;
  auto* mine = m_page.Add(std::make_unique<CPanelPushButton>(CRect(10, 10, 110, 50), TRUE));
  auto* theirs = otherPage.Add(std::make_unique<CPanelPushButton>(CRect(10, 10, 110, 50), TRUE));
  auto* loose = pageOfNoProgram.Add(std::make_unique<CPanelPushButton>(CRect(10, 10, 110, 50), TRUE));
  closeAt = 3;
  ASSERT_EQ(mine->ShowPropertiesDialog(nullptr), 1);
  closeAt = 1;
  ASSERT_EQ(theirs->ShowPropertiesDialog(nullptr), 1);
  closeAt = 4;
  ASSERT_EQ(loose->ShowPropertiesDialog(nullptr), 1);
  ASSERT_EQ(mine->ShowPropertiesDialog(nullptr), 1);
  ASSERT_EQ(theirs->ShowPropertiesDialog(nullptr), 1);
  ASSERT_EQ(loose->ShowPropertiesDialog(nullptr), 1);
  EXPECT_EQ(opened, (std::vector<int>{0, 0, 0, 3, 1, 0}));
  EXPECT_EQ(m_positions.For(20).pageIndex, 4);
  EXPECT_EQ(otherPositions.For(20).pageIndex, 4);
}

TEST_F(Dialogs, ProtectedObjectsRefuseTheirDialog) {
  m_project.m_ranges[0][0] = 1;  // digital 1-10
  m_project.m_ranges[0][1] = 10;
  m_project.m_ranges[1][0] = 50;  // analog 50-60
  m_project.m_ranges[1][1] = 60;
  bool opened = false;
  m_project.dialogs.propertyDialog = [&](qv::objects::PropertyDialogRun&, CDrawObj&) {
    opened = true;
    return IDOK;
  };
  auto* button = m_page.Add(std::make_unique<CPanelPushButton>(CRect(10, 10, 110, 50), TRUE));
  button->SetMainJoin(7);
  auto* gauge = m_page.Add(std::make_unique<CPanelGauge>(CRect(10, 60, 110, 80), TRUE, 0));
  gauge->SetMainJoin(55);
  auto* slider = m_page.Add(std::make_unique<CPanelSlider>(CRect(10, 90, 110, 110), TRUE));
  slider->SetMainJoin(70);
  slider->m_digitalJoin.SetNumber(3);
  for (CDrawObj* object : std::vector<CDrawObj*>{button, gauge, slider}) {
    m_messages.clear();
    EXPECT_TRUE(object->IsProtected()) << object->GetClassID();
    EXPECT_EQ(object->ShowPropertiesDialog(nullptr), 0);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "Object is currently protected and can not be modified.");
  }
  EXPECT_FALSE(opened);

  // A scrolling-text join in the analog range protects too; without a
  // document nothing is protected.
  button->SetMainJoin(20);
  EXPECT_FALSE(button->IsProtected());
  button->GetActivePropState(0)->TextDisplay().m_nScrollTextJoin = 51;
  EXPECT_TRUE(button->IsProtected());
  CPanelPushButton loose(CRect(0, 0, 10, 10), TRUE);
  loose.SetMainJoin(7);
  EXPECT_FALSE(loose.IsProtected());
  // The navigation joins count on a panel with navigation.
  slider->m_digitalJoin.SetNumber(0);
  EXPECT_FALSE(slider->IsProtected());
  slider->m_nNavJoin[2] = 4;
  EXPECT_TRUE(slider->IsProtected());
}

TEST_F(Dialogs, ANewPressJoinMakesTheButtonMomentaryOnALogicPanel) {
  ASSERT_EQ(pnlOpenNewDatabase(QV_TEST_DATA_DIR "/devices"), PNL_OK);
  m_project.panelType = "NavLogic";
  ASSERT_TRUE(qvpanelcaps::PanelRef("NavLogic").LogicEnabled());
  // The program that owns the project keeps the choice.
  CQuorvelApp program;
  m_project.host = &program;
  std::vector<std::string> warnings;
  m_project.dialogs.feedbackWarning = [&](const CString& text) {
    warnings.push_back(text.GetString());
    return TRUE;  // "Do not show this message again."
  };
  int newJoin = 0;
  m_project.dialogs.propertyDialog = [&](qv::objects::PropertyDialogRun&, CDrawObj& object) {
    object.SetMainJoin(newJoin);
    return IDOK;
  };
  auto* button = m_page.Add(std::make_unique<CPanelPushButton>(CRect(10, 10, 110, 50), TRUE));
  button->SetMainJoin(5);
  button->SetFeedbackType(2);
  newJoin = 5;  // the join stays: nothing changes
  button->ShowPropertiesDialog(nullptr);
  EXPECT_EQ(button->GetFeedbackType(), 2);
  newJoin = 6;
  button->ShowPropertiesDialog(nullptr);
  EXPECT_EQ(button->GetFeedbackType(), 1);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "The feedback type is changed from Toggle to Momentary.");
  // The box was ticked: the next change is not announced.
  button->SetFeedbackType(3);
  newJoin = 7;
  button->ShowPropertiesDialog(nullptr);
  EXPECT_EQ(button->GetFeedbackType(), 1);
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_FALSE(program.ShowsFeedbackWarning());
  // The choice is that program's: the same project owned by another
  // program announces the change again, and without a program the
  // warning is shown every time (there is nowhere to keep the choice).
  CQuorvelApp other;
  struct Owner {
    CModelHost* host;
    size_t warned;  // the warnings heard after the change
  };
  for (const Owner owner :
       {Owner{&other, 2}, Owner{&other, 2}, Owner{nullptr, 3}, Owner{nullptr, 4}, Owner{&program, 4}}) {
    m_project.host = owner.host;
    button->SetFeedbackType(3);
    ++newJoin;
    button->ShowPropertiesDialog(nullptr);
    EXPECT_EQ(button->GetFeedbackType(), 1);
    EXPECT_EQ(warnings.size(), owner.warned) << (owner.host == &other ? "other" : owner.host ? "first" : "none");
  }
  EXPECT_EQ(warnings.back(), "The feedback type is changed from Interlock to Momentary.");
  m_project.host = nullptr;
}

TEST_F(Dialogs, GaugeAndSliderDialogsTakeTheirTitlesAndRestoreOnCancel) {
  std::vector<qv::objects::PropertyDialogRun> runs;
  m_project.dialogs.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj& object) {
    runs.push_back(run);
    auto& gauge = dynamic_cast<CPanelGauge&>(object);
    gauge.CurrentGaugeState()->m_nLineThickness = 12;
    gauge.AddPropState(4);
    return IDCANCEL;
  };
  auto* gauge = m_page.Add(std::make_unique<CPanelGauge>(CRect(10, 60, 110, 80), TRUE, 0));
  auto* slider = m_page.Add(std::make_unique<CPanelSlider>(CRect(10, 90, 110, 110), TRUE));
  for (CPanelGauge* object : std::vector<CPanelGauge*>{gauge, slider}) {
    const int before = object->CurrentGaugeState()->m_nLineThickness;
    EXPECT_EQ(object->ShowPropertiesDialog(nullptr), 0);
    EXPECT_EQ(object->CurrentGaugeState()->m_nLineThickness, before);
    EXPECT_EQ(object->GetInactiveStateList()->GetCount(), 1);
  }
  gauge->ShowThemePropertiesDialog(0);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].title, "Gauge Properties");
  EXPECT_EQ(runs[1].title, "Slider Properties");
  EXPECT_EQ(runs[2].title, "Theme Gauge Properties");
  EXPECT_TRUE(runs[2].themeMode);
}

TEST_F(Dialogs, TheNavigationDialogRefusesUsedNamesAndColons) {
  auto* other = m_page.Add(std::make_unique<CPanelPushButton>(CRect(0, 0, 40, 20), TRUE));
  other->AssignNavigationName("Play");
  other->m_strNavTarget[0] = "Stop";  // leads to the button below
  auto* button = m_page.Add(std::make_unique<CPanelPushButton>(CRect(50, 0, 150, 40), TRUE));
  button->AssignNavigationName("Stop");
  std::vector<CString> names = {"play", "Bad:Name", "Halt"};
  size_t run = 0;
  m_project.dialogs.navigationDialog = [&](qv::objects::NavigationDialogValues& values, CDrawObj&) {
    EXPECT_EQ(values.name, "Stop") << "every run opens with the values the object had";
    values.name = names[run++];
    values.navJoin[1] = 44;
    values.navType[2] = 1;
    values.targetPage[2] = "Settings";
    values.targetObject[2] = "Play";
    return IDOK;
  };
  EXPECT_EQ(button->ShowNavigationDialog(nullptr), 1);
  EXPECT_EQ(run, 3u);
  EXPECT_EQ(m_messages, (std::vector<std::string>{"This name already exist in this page.",
                                                  "A Navigation name cannot contain ':' characters"}));
  EXPECT_EQ(button->GetNavigationName(), "Halt");
  EXPECT_EQ(button->m_nNavJoin[1], 44);
  EXPECT_EQ(button->m_strNavTarget[2], "Settings") << "a page flip takes the page choice";
  EXPECT_EQ(other->m_strNavTarget[0], "Halt") << "targets follow the new name";

  // Cancel leaves everything as it was.
  m_project.dialogs.navigationDialog = [&](qv::objects::NavigationDialogValues& values, CDrawObj&) {
    values.name = "Changed";
    return IDCANCEL;
  };
  EXPECT_EQ(button->ShowNavigationDialog(nullptr), 0);
  EXPECT_EQ(button->GetNavigationName(), "Halt");
}

TEST_F(Dialogs, JoinsOfTheKindsTakePasteOffsetsAndAreCleared) {
  auto* slider = m_page.Add(std::make_unique<CPanelSlider>(CRect(10, 90, 110, 110), TRUE));
  slider->SetMainJoin(10);
  slider->m_digitalJoin.SetNumber(4);
  slider->m_nNavJoin[0] = 8;
  slider->OffsetJoinsForPaste();
  EXPECT_EQ(slider->m_digitalJoin.GetNumber(), 104);
  EXPECT_EQ(slider->GetMainJoin(), 210);
  struct Step : CObjectEditStep {
    void AddObjectAction(int type, CDrawObj*) override { types.push_back(type); }
    int GetActionCount() const override { return static_cast<int>(types.size()); }
    void SetKind(int) override {}
    std::vector<int> types;
  } step;
  slider->ClearJoins(2, &step);  // analog: nothing of the slider's own
  EXPECT_EQ(slider->m_digitalJoin.GetNumber(), 104);
  slider->ClearJoins(1, &step);
  EXPECT_EQ(slider->m_digitalJoin.GetNumber(), 0);
  EXPECT_EQ(slider->m_nNavJoin[0], 0);
  EXPECT_EQ(step.types, (std::vector<int>{40, 105}));

  auto* button = m_page.Add(std::make_unique<CPanelPushButton>(CRect(50, 0, 150, 40), TRUE));
  button->m_nNavJoin[3] = 9;
  button->ClearJoins(3, nullptr);  // serial: the navigation joins stay
  EXPECT_EQ(button->m_nNavJoin[3], 9);
  button->ClearJoins(0, nullptr);
  EXPECT_EQ(button->m_nNavJoin[3], 0);
}

}  // namespace

namespace {

// A program driven by the configuration tool (or not).
class ToolHost : public CQuorvelApp {
 public:
  BOOL IsConfigToolMode() const override { return toolMode; }
  BOOL IsConfigToolNotificationPending() const override { return pending; }
  CString GetConfigToolName() const override { return "Tool X"; }
  BOOL toolMode = TRUE;
  BOOL pending = FALSE;
};

// The project's owner for the time of a test.
class OwnedBy {
 public:
  OwnedBy(TestProject& project, CModelHost& host) : m_project(project) { m_project.host = &host; }
  ~OwnedBy() { m_project.host = nullptr; }
  OwnedBy(const OwnedBy&) = delete;
  OwnedBy& operator=(const OwnedBy&) = delete;

 private:
  TestProject& m_project;
};

}  // namespace

TEST_F(Dialogs, TheInformationLinesNameThePageFlipAndTheFeedbackType) {
  auto* button = m_page.Add(std::make_unique<CPanelPushButton>(CRect(10, 10, 110, 50), TRUE));
  m_project.m_knownName = "Other";
  m_project.m_knownPage = &m_page;
  const struct {
    const char* flip;
    const char* stored;  // the page flip afterwards
    const char* line;
  } flips[] = {
      {"Other", "Other", "Page Flip: Other"},    {"Gone", "(None)", "Page Flip: (None)"},
      {"Return", "Return", "Page Flip: Return"}, {"None", "None", "Page Flip: None"},
      {"", "(None)", "Page Flip: (None)"},  // no page has an empty name
  };
  for (const auto& f : flips) {
    CStringArray lines;
    button->m_strPageFlip = f.flip;
    button->AppendPageFlipInfo(lines, "Page Flip: ");
    EXPECT_EQ(button->m_strPageFlip, f.stored) << f.flip;
    ASSERT_EQ(lines.GetSize(), 1) << f.flip;
    EXPECT_EQ(lines[0], f.line);
  }
  const char* names[] = {"None", "Momentary", "Toggle", "Interlock", "Duration", "None"};
  const int types[] = {0, 1, 2, 3, 4, 9};
  for (int i = 0; i < 6; ++i) {
    CStringArray lines;
    button->SetFeedbackType(types[i]);
    button->GetFeedbackTypeText(lines, "Logic: ");
    ASSERT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(lines[0], CString("Logic: ") + names[i]);
  }
}

TEST_F(Dialogs, ADeviceSelectButtonAsksBeforeItsInstructionsAreDropped) {
  auto* button = m_page.Add(std::make_unique<CPanelPushButton>(CRect(10, 10, 110, 50), TRUE));
  ToolHost host;
  const OwnedBy owner(m_project, host);
  button->m_strExtraB = "id=4:DeviceSelect:room";
  button->m_savedStateTexts = {"Saved inactive", "Saved active"};
  button->GetInactivePropState(0)->TextDisplay().m_strText = "Edited";
  button->GetActivePropState(0)->TextDisplay().m_strText = "Edited too";

  // Not asked: outside the tool, with a notice pending, inside the dialog
  // (unless forced), or without the instructions.
  host.toolMode = FALSE;
  EXPECT_EQ(button->CheckDeviceSelectButton(FALSE), 1);
  host.toolMode = TRUE;
  host.pending = TRUE;
  EXPECT_EQ(button->CheckDeviceSelectButton(TRUE), 1);
  host.pending = FALSE;
  button->m_bInPropertiesDialog = 1;
  EXPECT_EQ(button->CheckDeviceSelectButton(FALSE), 1);
  EXPECT_TRUE(m_project.asked.empty());

  // No: the texts go back to their saved copies, the instructions stay.
  EXPECT_EQ(button->CheckDeviceSelectButton(TRUE), 0);
  ASSERT_EQ(m_project.asked.size(), 1u);
  EXPECT_EQ(m_project.asked[0],
            "This button has built-in instructions to tell the Tool X how to build a \"device select\" button.\n\n"
            "The button Text and Page Flip will be set automatically by Tool X therefore you may not modify these "
            "properties.\n\n"
            "Would you like to remove the device select instructions from this button?\n\n"
            "Yes - To remove \"device select\" instructions from this button.\n"
            "No - To make no change to this button.");
  EXPECT_EQ(m_project.askedStyle & MB_YESNO, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(button->GetInactivePropState(0)->TextDisplay().m_strText, "Saved inactive");
  EXPECT_EQ(button->GetActivePropState(0)->TextDisplay().m_strText, "Saved active");
  EXPECT_EQ(button->m_strExtraB, "id=4:DeviceSelect:room");

  // Yes: the instructions go and the button counts as in its dialog.
  m_project.answer = IDYES;
  button->m_bInPropertiesDialog = 0;
  EXPECT_EQ(button->CheckDeviceSelectButton(FALSE), 1);
  EXPECT_EQ(button->m_strExtraB, "");
  EXPECT_EQ(button->m_bInPropertiesDialog, 1);
  // Nothing more to ask.
  EXPECT_EQ(button->CheckDeviceSelectButton(TRUE), 1);
  EXPECT_EQ(m_project.asked.size(), 2u);
}

// Two projects of two owners at once: each object shows the dialogs of its
// own project's owner, whichever was handed last; a project whose owner
// has no such window tells the designer and leaves the object as it was.
TEST_F(Dialogs, EachObjectShowsTheDialogsOfItsOwnProjectsOwner) {
  TestProject otherProject;
  TestPage otherPage{&otherProject};
  std::vector<std::string> shown;
  m_project.dialogs.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj&) {
    shown.push_back("first " + std::string(run.title.GetString()));
    return IDOK;
  };
  otherProject.dialogs.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj&) {
    shown.push_back("other " + std::string(run.title.GetString()));
    return IDOK;
  };
  m_project.dialogs.navigationDialog = [&](qv::objects::NavigationDialogValues&, CDrawObj&) {
    shown.push_back("first Navigation");
    return IDCANCEL;
  };
  auto* first = m_page.Add(std::make_unique<CPanelPushButton>(CRect(10, 10, 110, 50), TRUE));
  auto* other = otherPage.Add(std::make_unique<CPanelPushButton>(CRect(10, 10, 110, 50), TRUE));
  auto* otherGauge = otherPage.Add(std::make_unique<CPanelGauge>(CRect(10, 60, 110, 80), TRUE, 0));
  EXPECT_EQ(other->ShowPropertiesDialog(nullptr), 1);
  EXPECT_EQ(first->ShowPropertiesDialog(nullptr), 1);
  EXPECT_EQ(otherGauge->ShowPropertiesDialog(nullptr), 1);
  qv::objects::NavigationDialogValues values;
  EXPECT_EQ(qv::objects::RunNavigationDialog(values, *first), IDCANCEL);
  EXPECT_EQ(shown, (std::vector<std::string>{"other Button Properties", "first Button Properties",
                                             "other Gauge Properties", "first Navigation"}));
  EXPECT_TRUE(m_messages.empty());
  // The other owner has no navigation dialog: the designer is told.
  shown.clear();
  EXPECT_EQ(qv::objects::RunNavigationDialog(values, *other), IDCANCEL);
  // Without any window for the property dialog, the object is left alone.
  otherProject.dialogs = {};
  other->SetMainJoin(12);
  EXPECT_EQ(other->ShowPropertiesDialog(nullptr), 0);
  EXPECT_EQ(other->GetMainJoin(), 12);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(m_messages,
            (std::vector<std::string>{
                "The \"Navigation\" dialog cannot be shown: the project of the object has no window for it.",
                "The \"Button Properties\" dialog cannot be shown: the project of the object has no window for it."}));
}

// Objects that lie on no project's page show the dialogs of what holds
// them, each its own holder's even while another holder's dialog runs; a
// project's owner comes before the holder; without either the designer is
// told.
TEST_F(Dialogs, ObjectsOfNoProjectShowTheDialogsOfWhatHoldsThem) {
  std::vector<std::string> shown;
  CPanelPushButton first(CRect(10, 10, 110, 50), TRUE);
  CPanelPushButton second(CRect(10, 10, 110, 50), TRUE);
  qv::objects::ObjectDialogServices firstDialogs;
  qv::objects::ObjectDialogServices secondDialogs;
  const qv::objects::LentObjectDialogs firstHolder(&firstDialogs);
  const qv::objects::LentObjectDialogs secondHolder(&secondDialogs);
  first.SetDialogHolder(&firstHolder);
  second.SetDialogHolder(&secondHolder);
  qv::objects::NavigationDialogValues values;
  // The first holder's property dialog opens the second object's and then
  // the first's navigation dialog: each reaches its own holder's.
  firstDialogs.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj&) {
    shown.push_back("first " + std::string(run.title.GetString()));
    EXPECT_EQ(second.ShowPropertiesDialog(nullptr), 1);
    EXPECT_EQ(qv::objects::RunNavigationDialog(values, first), IDCANCEL);
    return IDOK;
  };
  firstDialogs.navigationDialog = [&](qv::objects::NavigationDialogValues&, CDrawObj&) {
    shown.push_back("first Navigation");
    return IDCANCEL;
  };
  secondDialogs.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj&) {
    shown.push_back("second " + std::string(run.title.GetString()));
    EXPECT_EQ(qv::objects::FindObjectDialogs(first), &firstDialogs);
    return IDOK;
  };
  EXPECT_EQ(first.ShowPropertiesDialog(nullptr), 1);
  EXPECT_EQ(shown,
            (std::vector<std::string>{"first Button Properties", "second Button Properties", "first Navigation"}));
  EXPECT_EQ(qv::objects::FindObjectDialogs(second), &secondDialogs);
  // On a page of a project no owner holds, the holder's; on a page of an
  // owned project, the owner's.
  struct UnownedProject : CObjectProject {
    int GetFileVersion() const override { return 6202; }
    CString GetPanelType() const override { return CString("Keys"); }
    const CString& GetProjectFilePath() const override { return path; }
    void UnregisterKelvoObjectId(int) override {}
    CString path{"/projects/Unowned.qvp"};
  } unowned;
  TestPage unownedPage{&unowned};
  auto* onUnowned = unownedPage.Add(std::make_unique<CPanelPushButton>(CRect(10, 10, 110, 50), TRUE));
  onUnowned->SetDialogHolder(&secondHolder);
  EXPECT_EQ(qv::objects::FindObjectDialogs(*onUnowned), &secondDialogs);
  auto* onOwned = m_page.Add(std::make_unique<CPanelPushButton>(CRect(10, 10, 110, 50), TRUE));
  onOwned->SetDialogHolder(&secondHolder);
  EXPECT_EQ(qv::objects::FindObjectDialogs(*onOwned), &m_project.dialogs);
  // Neither a project's owner nor a holder: nothing is shown, the object
  // stays as it was and the designer is told.
  CPanelPushButton loose(CRect(10, 10, 110, 50), TRUE);
  loose.SetMainJoin(12);
  shown.clear();
  EXPECT_EQ(qv::objects::FindObjectDialogs(loose), nullptr);
  EXPECT_EQ(loose.ShowPropertiesDialog(nullptr), 0);
  EXPECT_EQ(loose.GetMainJoin(), 12);
  const qv::objects::LentObjectDialogs none(nullptr);
  loose.SetDialogHolder(&none);
  EXPECT_EQ(qv::objects::RunNavigationDialog(values, loose), IDCANCEL);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(m_messages,
            (std::vector<std::string>{
                "The \"Button Properties\" dialog cannot be shown: the project of the object has no window for it.",
                "The \"Navigation\" dialog cannot be shown: the project of the object has no window for it."}));
}
