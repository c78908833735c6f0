// A rich project opened whose pages are older than the installed control
// library: the program takes every such page through its container, one
// at a time, behind the "Progress" window, and asks at the end whether to
// save. Cancel (with its confirmation) stops it, still asks, and the
// pages not reached stay listed as left over.
#include <wx/button.h>
#include <wx/stattext.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "qvbridge/flashcontainer.h"
#include "qvcore/paths.h"
#include "qvdocument/openpagesteps.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvuiwx/wxhost.h"
#include "qvwinmodels/commandtable.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace fs = std::filesystem;

constexpr const char* kSaveQuestion = "Success! All controls have been updated to the new version.\nSave Project Now?";
constexpr const char* kStopPrompt = "Would you like to stop the update process?";

class ControlUpdateUse : public RichPageUserTest {
 protected:
  static constexpr int kPages = 60;
  // A rich project of many pages saved, then a newer page schema
  // installed: every page is found outdated when the project opens.
  CString MakeOutdatedProject() {
    MakeFrame();
    SizeFrame(1280, 900);
    shell->LoadControlLibrary();
    fs::create_directories(File("panels"));
    const CString path = Path("panels/Wall.qvp");
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    EXPECT_TRUE(made->NewProjectOfType(path, "PELIX-UI"));
    for (int i = 1; i <= kPages; ++i) {
      CString name;
      name.Format("Room %02d", i);
      EXPECT_NE(made->CreatePageItem(name, FALSE), nullptr);
    }
    made->SetFirstPage("Room 01", FALSE);
    EXPECT_TRUE(made->OnSaveDocument(path));
    DropProject(made);
    const fs::path library = qv::NativePath(shell->RichPageState().systemControlsFolder);
    Edit(library / "Controls" / "LibraryManifest.xml",
         "<ControlXML>Page.xml</ControlXML>\n    <Version>1.0.0.0</Version>",
         "<ControlXML>Page.xml</ControlXML>\n    <Version>1.1.0.0</Version>");
    return path;
  }
  static void Edit(const fs::path& path, const std::string& from, const std::string& to) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << path << ": " << from;
    s.replace(at, from.size(), to);
    std::ofstream(path) << s;
  }
  // Acts once on the "Progress" window of the update (the open of a large
  // project shows one of that name too, while it reads the pages).
  class UpdateProgressHand : public wxTimer {
   public:
    explicit UpdateProgressHand(std::function<void(wxDialog&)> act) : m_act(std::move(act)) { Start(20); }
    void Notify() override {
      wxDialog* dialog = ShownDialog("Progress");
      auto* text = dialog ? dynamic_cast<wxStaticText*>(dialog->FindWindow("m_text")) : nullptr;
      if (!text || text->GetLabel() != "Controls are being updated. Please wait...") return;
      Stop();
      m_seen = true;
      m_act(*dialog);
    }
    bool Seen() const { return m_seen; }

   private:
    std::function<void(wxDialog&)> m_act;
    bool m_seen = false;
  };
  static wxButton* CancelOf(wxDialog& dialog) { return wxDynamicCast(dialog.FindWindow(wxID_CANCEL), wxButton); }
  // How many page tabs have their view made (their page's container
  // loaded).
  int LoadedViews() const {
    auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
    int views = 0;
    for (size_t i = 0; notebook && i < notebook->GetPageCount(); ++i)
      if (auto* tab = dynamic_cast<qv::windows::CPageTabWindow*>(notebook->GetPage(i)); tab && tab->ViewWindow())
        ++views;
    return views;
  }
};

TEST_F(ControlUpdateUse, CancelOnTheProgressWindowStopsTheUpdateAndStillAsksToSave) {
  const CString path = MakeOutdatedProject();
  std::ifstream before(std::string(path.GetString()), std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(before)), {});
  // The confirmation of Cancel is answered Yes by the test; the save
  // question comes as the program's own box, on the screen.
  int prompts = 0;
  const shelltest::ScopedAnswer answering(answer, [&](const qv::ui::MessageBoxRequest& request) {
    if (request.text == kStopPrompt) ++prompts;
    return request.text == kStopPrompt ? IDYES : qv::ui::SafeAnswer(request.style);
  });
  // The save question on the screen (found by its caption): its picture,
  // then Escape (not Yes).
  std::unique_ptr<FileDialogHand> question;
  qv::ui::MessageBoxPresenter testBoxes = qvui::InstallWxMessageBoxes(frame);
  qv::ui::MessageBoxPresenter wxBoxes;
  wxBoxes = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& request) {
    if (request.text != kSaveQuestion) return testBoxes(request);
    messages.push_back(request.text.GetString());
    question = std::make_unique<FileDialogHand>(request.caption.GetString(), [&](const XWindowPlace& place) {
      SyncWithServer();
      EXPECT_EQ(CheckShot(SettledShot(place.rect), "control-update-save-question.png"), "");
      // The toolkit's own box, not one of our windows: Escape goes to it
      // once it has the keyboard.
      EXPECT_TRUE(WaitUntil([&] { return HasXFocus(place.id); }, 5000)) << "the save question has no focus";
      wxUIActionSimulator& keys = m_sim;
      keys.Char(WXK_ESCAPE);
    });
    return wxBoxes(request);
  });
  struct Restore {
    qv::ui::MessageBoxPresenter& boxes;
    ~Restore() { qv::ui::SetMessageBoxPresenter(boxes); }
  } restore{testBoxes};

  // The progress window over the frame, which takes no input meanwhile;
  // its Cancel, confirmed.
  bool frameWasDisabled = false;
  wxString shownText;
  UpdateProgressHand progress([&](wxDialog& dialog) {
    frameWasDisabled = !frame->IsEnabled();
    shownText = Child<wxStaticText>(dialog, "m_text")->GetLabel();
    KeepShot(QuickShot(dialog.GetScreenRect()), "control-update-progress.png");
    wxButton* cancel = CancelOf(dialog);
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->IsEnabled());
    Click(cancel);
  });
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetLastOpenedDocument();
  ASSERT_NE(project, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty() && question && question->Seen(); }, 30000)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Progress") && frame->IsEnabled(); })) << Said();
  EXPECT_TRUE(progress.Seen());
  EXPECT_TRUE(frameWasDisabled);
  EXPECT_EQ(shownText, "Controls are being updated. Please wait...");
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(messages, (std::vector<std::string>{kStopPrompt, kSaveQuestion}));
  EXPECT_FALSE(project->IsControlUpdate());
  // The pages not reached are left over; the project file is as it was.
  EXPECT_FALSE(project->GetOpenPageSteps().GetPagesLeftOver().empty());
  EXPECT_LT(project->GetOpenPageSteps().GetPagesLeftOver().size(), static_cast<size_t>(kPages));
  std::ifstream after(std::string(path.GetString()), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), saved);
  PumpUntilIdle();
}

TEST_F(ControlUpdateUse, AnUpdateLeftToRunTakesEveryPageAndYesSavesTheProject) {
  const CString path = MakeOutdatedProject();
  const shelltest::ScopedAnswer answering(answer, [&](const qv::ui::MessageBoxRequest& request) {
    return request.text == kSaveQuestion ? IDYES : qv::ui::SafeAnswer(request.style);
  });
  int mostViews = 0;
  UpdateProgressHand progress([](wxDialog&) {});
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetLastOpenedDocument();
  ASSERT_NE(project, nullptr);
  EXPECT_TRUE(project->IsControlUpdate());
  ASSERT_TRUE(WaitUntil(
      [&] {
        mostViews = std::max(mostViews, LoadedViews());
        return std::find(messages.begin(), messages.end(), kSaveQuestion) != messages.end();
      },
      60000))
      << Said();
  ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Progress") && frame->IsEnabled(); })) << Said();
  EXPECT_TRUE(progress.Seen());
  EXPECT_FALSE(project->IsControlUpdate());
  EXPECT_TRUE(project->GetKelvo().PagesToUpdate().empty());
  EXPECT_TRUE(project->GetOpenPageSteps().GetPagesLeftOver().empty());
  // One page at a time: never more than the first view and the page being
  // updated, and the updated pages closed again.
  EXPECT_LE(mostViews, 2);
  EXPECT_LE(LoadedViews(), 1);
  // Yes saved the project: read again, nothing is outdated any more.
  EXPECT_FALSE(project->IsModified());
  frame->CloseProjects();
  messages.clear();
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  PumpUntilIdle();
  EXPECT_TRUE(shell->GetLastOpenedDocument()->GetKelvo().PagesToUpdate().empty());
  EXPECT_TRUE(messages.empty()) << Said();
}

// A rich project chosen in File > Open where the installed control library
// is older than the oldest the program works with: the program says so in
// its own box, on the screen, and opens nothing; with the library at the
// version again the same project opens.
TEST_F(ControlUpdateUse, ARichProjectIsRefusedWhereTheInstalledControlsAreOlderThanTheMinimum) {
  constexpr const char* kTooOld =
      "Error! Minimum version of Kelvo Graphics controls required to run quorvel is 2.12.16.00.";
  MakeFrame();
  SizeFrame(1280, 900);
  frame->Raise();
  shell->LoadControlLibrary();
  fs::create_directories(File("panels"));
  const CString path = Path("panels/Lobby.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "PELIX-UI"));
    ASSERT_NE(made->CreatePageItem("Lobby", FALSE), nullptr);
    made->SetFirstPage("Lobby", FALSE);
    ASSERT_TRUE(made->OnSaveDocument(path));
    DropProject(made);
  }
  const fs::path manifest =
      fs::path(qv::NativePath(shell->RichPageState().systemControlsFolder)) / "Controls" / "LibraryManifest.xml";
  Edit(manifest, "version=\"2.12.16.00\"", "version=\"2.12.15.99\"");
  shell->ReloadControlLibrary();
  ASSERT_EQ(shell->GetProjectContext().kelvoControls.version, "2.12.15.99");

  // The refusal as the program's own box: its picture, then Enter.
  std::unique_ptr<FileDialogHand> box;
  qv::ui::MessageBoxPresenter testBoxes = qvui::InstallWxMessageBoxes(frame);
  qv::ui::MessageBoxPresenter wxBoxes;
  wxBoxes = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& request) {
    if (request.text != kTooOld) return testBoxes(request);
    messages.push_back(request.text.GetString());
    // The box bears the program's name, as the frame does while no project
    // is open: the window found by that name is the frame, and the box
    // over it has the keyboard once the frame has lost it.
    box = std::make_unique<FileDialogHand>(request.caption.GetString(), [&](const XWindowPlace& place) {
      SyncWithServer();
      EXPECT_TRUE(WaitUntil([&] { return !HasXFocus(place.id); }, 5000)) << "the box has no focus";
      EXPECT_EQ(CheckShot(SettledShot(place.rect), "controls-too-old-refused.png"), "");
      wxUIActionSimulator& keys = m_sim;
      keys.Char(WXK_RETURN);
    });
    return wxBoxes(request);
  });
  struct Restore {
    qv::ui::MessageBoxPresenter& boxes;
    ~Restore() { qv::ui::SetMessageBoxPresenter(boxes); }
  } restore{testBoxes};
  {
    std::unique_ptr<FileDialogHand> files = ChooseFile("Open", path.GetString(), nullptr);
    Choose(qv::windows::cmd::kOpen);
    ASSERT_TRUE(WaitUntil([&] { return files->Seen() && box && box->Seen(); }, 20000)) << Said();
  }
  ASSERT_TRUE(WaitUntil([&] { return frame->IsEnabled() && !ShownDialog("Progress"); })) << Said();
  PumpUntilIdle();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), kTooOld), 1) << Said();
  EXPECT_EQ(shell->FindOpenProject(path), nullptr);
  EXPECT_EQ(shell->CountOpenProjects(), 0);

  Edit(manifest, "version=\"2.12.15.99\"", "version=\"2.12.16.00\"");
  shell->ReloadControlLibrary();
  {
    std::unique_ptr<FileDialogHand> files = ChooseFile("Open", path.GetString(), nullptr);
    Choose(qv::windows::cmd::kOpen);
    ASSERT_TRUE(WaitUntil([&] { return files->Seen() && shell->FindOpenProject(path); }, 20000)) << Said();
  }
  EXPECT_EQ(std::count(messages.begin(), messages.end(), kTooOld), 1) << Said();
  ASSERT_NE(WaitForActivePageView(), nullptr);
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "controls-at-minimum-opened.png"), "");
}

}  // namespace
