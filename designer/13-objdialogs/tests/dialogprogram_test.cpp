// Two projects open at once, each owned by a program of its own: a dialog on
// an object works with the settings file and the configuration tool of the
// program its object's project belongs to, whichever project was made last;
// an object of no project works with the program that opens its dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objdialogs_test_support.h"
#include "qvapp/configtoollink.h"
#include "qvdocument/prjdata.h"
#include "qvobjdialogs/joindlg.h"
#include "qvobjdialogs/kindpropdlg.h"
#include "qvsettings/profile.h"
#include "recording_combo.h"

namespace {

using objdialogstest::RecordingCombo;
using objdialogstest::RecordingHost;
using qv::objdialogs::CDlgJoin;
using qv::objdialogs::CObjectKindPropDialog;
using qv::objdialogs::CObjectPropDialog;

constexpr int kButton = 20;

class SilentOwner : public qv::objdialogs::IJoinPickerOwner {
 public:
  void SendMessage(UINT, WPARAM, qv::objdialogs::IJoinComboBox*) override {}
};

// A program with its own settings file, linked to the configuration tool or
// not, and a project of it with one push button whose digital joins 10 to
// 20 are protected.
struct OwnedProject {
  OwnedProject(const std::string& folder, const char* name, bool linked) {
    program.SetIniFilePath(CString((folder + "/" + name + ".ini").c_str()));
    if (linked) program.SetConfigToolLink(std::make_unique<objdialogstest::QuietTool>());
    context.program = &program;
    context.modelHost = &program;
    context.report = [this](const CString& text, UINT) { reports.push_back(text.GetString()); };
    document = std::make_unique<CPrjDoc>();
    document->UseProjectContext(&context);
    ok = document->NewProjectOfType(CString((folder + "/" + name + ".qvp").c_str()), "QLT-5000") != FALSE;
    page = ok ? document->CreatePageItem("Objects", FALSE) : nullptr;
    if (!page) return;
    page->SetPageSize(640, 480);
    CQWNObjectFactory factory;
    button = factory.NewObject(kButton, TRUE, 40, 60, 140, 110);
    button->SetPageItem(page);
    if (page->AddObject(button) != 1) {
      delete button;
      button = nullptr;
    }
    auto& protect = document->GetPrjData()->m_protect;
    protect.m_bActive = TRUE;
    protect.m_nDigitalFrom = 10;
    protect.m_nDigitalTo = 20;
  }
  ~OwnedProject() { document.reset(); }
  CString Ini() const { return program.GetIniFilePath(); }

  CQuorvelApp program;
  qv::document::ProjectContext context;
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* page = nullptr;
  CDrawObj* button = nullptr;
  std::vector<std::string> reports;
  bool ok = false;
};

class DialogProgramTest : public objdialogstest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    // The tool-linked project is made first: the plain one, made last, must
    // not lend it its program.
    linked = std::make_unique<OwnedProject>(dir.path().string(), "linked", true);
    plain = std::make_unique<OwnedProject>(dir.path().string(), "plain", false);
    ASSERT_TRUE(linked->ok && linked->button);
    ASSERT_TRUE(plain->ok && plain->button);
  }
  void TearDown() override {
    plain.reset();
    linked.reset();
    DialogTest::TearDown();
  }
  std::unique_ptr<CObjectPropDialog> Open(CDrawObj& object) {
    auto dialog = CObjectKindPropDialog::Create(object, "Properties", pnlGetPanelCode());
    dialog->SetHost(&host);
    dialog->LoadFromObject();
    return dialog;
  }

  RecordingHost host;
  std::unique_ptr<OwnedProject> linked, plain;
};

TEST_F(DialogProgramTest, TheWindowPlaceIsKeptInTheSettingsOfTheObjectsOwnProgram) {
  const CString processIni = GetQuorvelApp().GetIniFilePath();
  ASSERT_NE(processIni, linked->Ini());
  ASSERT_NE(processIni, plain->Ini());
  {
    auto dialog = Open(*linked->button);
    dialog->SetInitialSize(CSize(400, 500));
    host.position = CPoint(300, 200);
    dialog->OnCancel();
  }
  EXPECT_EQ(qv::GetProfileText(linked->Ini(), "ObjectPropsWindow", "Left"), "300");
  EXPECT_EQ(qv::GetProfileText(linked->Ini(), "ObjectPropsWindow", "Top"), "200");
  for (const CString& other : {plain->Ini(), processIni})
    EXPECT_EQ(qv::GetProfileText(other, "ObjectPropsWindow", "Left"), "") << other.GetString();

  // The other project's dialog finds no place kept in its program's file;
  // the linked one's dialog finds its own again.
  auto elsewhere = Open(*plain->button);
  elsewhere->SetInitialSize(CSize(400, 500));
  EXPECT_EQ(elsewhere->RestoreWindowPosition(CSize(1280, 1024)), std::nullopt);
  auto again = Open(*linked->button);
  again->SetInitialSize(CSize(400, 500));
  EXPECT_EQ(again->RestoreWindowPosition(CSize(1280, 1024)), CPoint(300, 200));

  // An object of no project keeps its place in the settings of the program
  // that opens its dialog (the object defaults' shell), and without one in
  // no program's.
  std::unique_ptr<CDrawObj> loose = NewObject(kButton);
  auto unopened = Open(*loose);
  host.position = CPoint(50, 20);
  unopened->OnCancel();
  for (const CString& other : {processIni, linked->Ini(), plain->Ini()})
    EXPECT_NE(qv::GetProfileText(other, "ObjectPropsWindow", "Left"), "50") << other.GetString();
  auto scratch = Open(*loose);
  scratch->SetOpenerProgram(&plain->program);
  host.position = CPoint(40, 30);
  scratch->OnCancel();
  EXPECT_EQ(qv::GetProfileText(plain->Ini(), "ObjectPropsWindow", "Left"), "40");
  EXPECT_EQ(qv::GetProfileText(linked->Ini(), "ObjectPropsWindow", "Left"), "300");
  EXPECT_EQ(qv::GetProfileText(processIni, "ObjectPropsWindow", "Left"), "");
}

TEST_F(DialogProgramTest, AProtectedJoinIsRefusedSilentlyOnlyWhereTheObjectsProgramWorksForTheTool) {
  struct Case {
    OwnedProject* project;
    std::vector<std::string> reports;
  };
  const std::vector<Case> cases = {
      {linked.get(), {}},
      {plain.get(), {"Join 15 is a protected join"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project->Ini().GetString());
    auto dialog = Open(*c.project->button);
    auto* join = dynamic_cast<CDlgJoin*>(dialog->GetJoinDialog());
    ASSERT_NE(join, nullptr);
    RecordingCombo number, reserved;
    SilentOwner owner;
    join->Bind(&number, &reserved, &owner);
    for (auto* child : dialog->GetSubDialogs()) child->OnInitDialog();
    dialog->OnInitDialog();
    join->OnJoinSelChange(15);
    EXPECT_EQ(c.project->button->GetMainJoin(), 0);
    EXPECT_EQ(c.project->reports, c.reports);
    EXPECT_TRUE(messages.empty()) << messages.front();
  }
}

}  // namespace
