// An object's picture taken from the project it was made in: found in the
// destination, copied from the open source, asked for when the source is
// not open, and refused for names and paths that cannot hold one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdemoproject/demoproject.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"
#include "qvshell/shell.h"
#include "shell_test_support.h"

namespace {

namespace fs = std::filesystem;
using shelltest::ShellTest;
using Location = CQuorvelShell::ProjectLocation;

class ImageImportTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    source = WriteDemoProject("projects/source.qvp");
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    // The destination: a project of its own without the source's pictures.
    destination = OpenDemoWithoutItsPages(*shell, docTemplate, "projects/destination.qvp");
    ASSERT_NE(destination, nullptr);
    std::vector<CResourceItem*> pictures;
    CPrjDocIterator it(destination);
    for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource()) pictures.push_back(item);
    for (CResourceItem* item : pictures) destination->DeleteResource(item);
    destination->SetProjectModified(FALSE, TRUE);
    shell->SetActiveDocument(destination, FALSE, FALSE);
    shell->SetProjectLocationPrompt([this](const Location& preset) -> std::optional<Location> {
      presets.push_back(preset);
      if (replies.empty()) return std::nullopt;
      const std::optional<Location> reply = replies.front();
      replies.erase(replies.begin());
      return reply;
    });
  }
  void TearDown() override {
    GetQuorvelApp().SetNoPrompt(FALSE);
    GetQuorvelApp().SetWizardMode(FALSE);
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  CResourceItem* Import(const CString& from, const CString& name) {
    return dynamic_cast<CResourceItem*>(shell->ImportImageFromProject(destination, from, name));
  }
  int Pictures() const {
    int count = 0;
    CPrjDocIterator it(destination);
    for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource())
      if (item->GetType() == CResourceItem::kImage) ++count;
    return count;
  }
  // The bytes of the source's picture as written to its file.
  std::vector<BYTE> SourceBytes(const char* name) {
    CPrjDoc reader;
    EXPECT_TRUE(reader.NewProjectOfType(Path("projects/scratch.qvp"), qv::demo::kDemoPanelType));
    qv::demo::BuildDemoProject(reader);
    auto* item = dynamic_cast<CResourceItem*>(reader.FindImageResource(name, FALSE));
    return item ? item->GetData() : std::vector<BYTE>();
  }

  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  CString source;
  CPrjDoc* destination = nullptr;
  std::vector<Location> presets;
  std::vector<std::optional<Location>> replies;
};

TEST_F(ImageImportTest, NamesAndPathsThatCannotHoldAPictureGiveNothingAndAskNothing) {
  std::ofstream(File("projects/source.ASV")) << "x";
  struct Case {
    const char* what;
    CString from;
    CString name;
  };
  const Case cases[] = {
      {"no image name", source, ""},
      {"no source project", "", "demo_logo.bmp"},
      {"not a picture", source, "notes.txt"},
      {"an extension the import does not take", source, "demo_logo.tif"},
      {"two letters of an extension", source, "demo_logo.bm"},
      {"an extension one letter too long", source, "demo_logo.bmpx"},
      {"a name shorter than an extension", source, "Bm"},
      {"no extension and no built-in image", source, "demo_logo"},
      {"an automatic save", Path("projects/source.ASV"), "demo_logo.bmp"},
      {"an automatic save in small letters", Path("projects/source.asv"), "demo_logo.bmp"},
      {"the destination itself", destination->GetProjectFilePath(), "demo_logo.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    presets.clear();
    EXPECT_EQ(Import(c.from, c.name), nullptr);
    // Refused before the source is looked for: nobody is asked where it is.
    EXPECT_TRUE(presets.empty());
  }
  EXPECT_EQ(Pictures(), 0);
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
}

TEST_F(ImageImportTest, AnOpenSourcesPictureIsCopiedOnceAndTheDestinationsOwnIsKept) {
  ASSERT_EQ(shell->OpenProjectFile(source), CQuorvelShell::kOpened);
  shell->SetActiveDocument(destination, FALSE, FALSE);
  CResourceItem* copied = Import(source, "C:\\art\\demo_logo.bmp");
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetDocument(), destination);
  EXPECT_STREQ(copied->GetFileName(), "demo_logo.bmp");
  EXPECT_EQ(copied->GetData(), SourceBytes("demo_logo.bmp"));
  EXPECT_TRUE(destination->GetModifiedFlag());
  // Asked again, the destination's own picture answers; nothing more comes.
  EXPECT_EQ(Import(source, "demo_logo.bmp"), copied);
  EXPECT_EQ(Pictures(), 1);
  // A picture the source does not have.
  EXPECT_EQ(Import(source, "nowhere.png"), nullptr);
  EXPECT_EQ(Pictures(), 1);
  EXPECT_TRUE(presets.empty());
  // The application's request for an object's picture goes the same way.
  CObjectResource* frame = GetQuorvelApp().GetProjectImage(destination, source, "demo_frame1.bmp");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame, destination->FindImageResource("demo_frame1.bmp", FALSE));
  EXPECT_EQ(Pictures(), 2);
}

TEST_F(ImageImportTest, APictureNamedInAnyLetterCaseIsCopiedOnce) {
  ASSERT_EQ(shell->OpenProjectFile(source), CQuorvelShell::kOpened);
  shell->SetActiveDocument(destination, FALSE, FALSE);
  CResourceItem* first = nullptr;
  for (const char* name : {"demo_logo.BMP", "C:\\art\\Demo_Logo.Bmp", "demo_logo.bMp", "art/DEMO_LOGO.bmp"}) {
    SCOPED_TRACE(name);
    CResourceItem* copied = Import(source, name);
    ASSERT_NE(copied, nullptr);
    if (!first) first = copied;
    EXPECT_EQ(copied, first);
  }
  EXPECT_STREQ(first->GetFileName(), "demo_logo.bmp");
  EXPECT_EQ(Pictures(), 1);
  EXPECT_TRUE(presets.empty());
}

TEST_F(ImageImportTest, ABuiltInImagesDisplayNameFindsTheProjectsPictureOfItsFile) {
  // "Black" is the display name of HMDX-10's built-in image Black.bmp.
  CPrjDoc panelProject;
  ASSERT_TRUE(panelProject.NewProjectOfType(Path("projects/builtin.qvp"), "HMDX-10"));
  auto* own = static_cast<CResourceItem*>(
      panelProject.AddItem(std::make_unique<CResourceItem>(&panelProject, CResourceItem::kImage, "Black.bmp", FALSE)));
  for (const char* name : {"Black", "Black.bmp"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(shell->ImportImageFromProject(&panelProject, source, name), own);
  }
  // A display name the panel does not know stays a name without a picture.
  EXPECT_EQ(shell->ImportImageFromProject(&panelProject, source, "Blackest"), nullptr);
  EXPECT_TRUE(presets.empty());
}

TEST_F(ImageImportTest, ASourceThatIsNotOpenIsAskedForUnlessNoPromptOrWizardMode) {
  CQuorvelApp& app = GetQuorvelApp();
  struct Quiet {
    const char* what;
    void (*set)(CQuorvelApp&, CPrjDoc& destination, BOOL);
  };
  const Quiet quiet[] = {
      {"no-prompt flag", [](CQuorvelApp& a, CPrjDoc&, BOOL on) { a.SetNoPrompt(on); }},
      {"the destination's built-in-image mode", [](CQuorvelApp&, CPrjDoc& d, BOOL on) { d.SetBuiltInImageMode(on); }},
      {"wizard mode", [](CQuorvelApp& a, CPrjDoc&, BOOL on) { a.SetWizardMode(on); }},
  };
  for (const Quiet& q : quiet) {
    SCOPED_TRACE(q.what);
    q.set(app, *destination, TRUE);
    EXPECT_EQ(Import(source, "demo_logo.bmp"), nullptr);
    q.set(app, *destination, FALSE);
  }
  EXPECT_TRUE(presets.empty());
  // Cancel: nothing opened, nothing taken.
  EXPECT_EQ(Import(source, "demo_logo.bmp"), nullptr);
  ASSERT_EQ(presets.size(), 1u);
  EXPECT_STREQ(presets[0].path, source);
  EXPECT_TRUE(presets[0].closeAfter);
  EXPECT_EQ(app.GetProjectList().size(), 1u);
  EXPECT_EQ(Pictures(), 0);
  EXPECT_FALSE(destination->GetModifiedFlag());
}

TEST_F(ImageImportTest, TheProjectChosenIsOpenedForThePictureAndClosedAgainWhenAsked) {
  CQuorvelApp& app = GetQuorvelApp();
  const CString elsewhere = Path("projects/elsewhere.qvp");
  fs::copy_file(source.GetString(), elsewhere.GetString());
  // A path that does not open is asked for again, preset with it.
  replies = {Location{Path("projects/missing.qvp"), TRUE}, Location{elsewhere, TRUE}};
  CResourceItem* copied = Import(source, "demo_logo.bmp");
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetData(), SourceBytes("demo_logo.bmp"));
  ASSERT_EQ(presets.size(), 2u);
  EXPECT_STREQ(presets[1].path, Path("projects/missing.qvp"));
  EXPECT_EQ(app.GetProjectList().size(), 1u);  // closed after the picture
  EXPECT_EQ(shell->GetActiveDocument(), destination);
  // Left open when the designer says so; the destination stays active.
  presets.clear();
  replies = {Location{elsewhere, FALSE}};
  ASSERT_NE(Import(source, "demo_frame2.bmp"), nullptr);
  EXPECT_EQ(presets.size(), 1u);
  CPrjDoc* leftOpen = shell->FindOpenProject(elsewhere);
  ASSERT_NE(leftOpen, nullptr);
  EXPECT_FALSE(leftOpen->GetModifiedFlag());
  EXPECT_EQ(shell->GetActiveDocument(), destination);
  EXPECT_EQ(Pictures(), 2);
  // A project the designer had open already is never closed for it.
  replies = {Location{elsewhere, TRUE}};
  ASSERT_NE(Import(source, "demo_frame3.bmp"), nullptr);
  EXPECT_NE(shell->FindOpenProject(elsewhere), nullptr);
}

}  // namespace
