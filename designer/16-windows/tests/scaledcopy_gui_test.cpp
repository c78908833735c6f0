// A project saved for a smaller panel with "Scale", then looked at as a
// designer looks at it: the room demo saved for the desk panel from the
// command line, opened in the frame, every page opened from the project
// tree. Each object keeps the place the scale gave it as the page view
// draws it, and nothing stands past the page: the header strip spans the
// page's width.
#include <filesystem>

#include "qvdemoproject/demoproject.h"
#include "qvdocument/prjdata.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace fs = std::filesystem;

class ScaledCopyUse : public SyntheticUserTest {};

TEST_F(ScaledCopyUse, TheRoomDemoSavedForTheDeskPanelKeepsEveryObjectOnItsPages) {
  fs::create_directories(File("projects"));
  const CString room = Path("projects/Room.qvp");
  const CString desk = Path("projects/Room-QV3500.qvp");
  {
    CPrjDoc made;
    made.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made.NewProjectOfType(room, qv::demo::kDemoPanelType));
    qv::demo::BuildRoomControlDemo(made);
    // A new project scales every page when it moves to another size.
    ASSERT_EQ(made.GetPrjData()->m_nResizeMode, 2);
    ASSERT_EQ(made.GetPrjData()->m_bResizeApplyToPages, 1);
    ASSERT_EQ(made.GetPrjData()->m_nPageWidth, 800);
    ASSERT_TRUE(made.OnSaveDocument(room));
  }
  {
    // "quorvel /s Room.qvp Room-QV3500.qvp QV-3500 /e", run beside the
    // design program.
    std::unique_ptr<CQuorvelShell> program = MakeShell();
    program->SetDocTemplate(&docTemplate);
    ASSERT_EQ(RunProgram(*program, {"/s", room.GetString(), desk.GetString(), "QV-3500", "/e"}), 0) << ErrorText();
    EXPECT_TRUE(program->IsCloseRequested());
    program->SetDocTemplate(nullptr);
  }
  shell->SetDocTemplate(&docTemplate);
  shell->RegisterDocTemplates();
  messages.clear();

  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_EQ(shell->OpenProjectFile(desk), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetLastOpenedDocument();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->GetPanelType(), "QV-3500");
  ASSERT_NE(WaitForActivePageView(), nullptr);
  int shown = 0;
  for (const char* name : {"Home", "Lights", "Audio", "Sources", "Climate"}) {
    SCOPED_TRACE(name);
    CPrjItem* page = project->FindPageByName(name);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetPageSize(), CSize(640, 480));
    OpenFromTree(page);
    ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; }));
    qv::windows::CPageViewWindow* window = WaitForActivePageView();
    ASSERT_NE(window, nullptr);
    window->Refresh();
    const wxImage shot = SettledShot(ScreenPlaceOf(window));
    if (++shown == 1) EXPECT_EQ(CheckShot(shot, "scaled-copy-room-demo-home.png"), "");
    // As drawn: every object inside the page, the header strip across it.
    const CRect onPage(0, 0, 640, 480);
    CObList& objects = *page->GetDrawObjList();
    ASSERT_FALSE(objects.IsEmpty());
    auto* strip = static_cast<CDrawObj*>(objects.GetHead());
    EXPECT_EQ(strip->GetTypeName(), "Image");
    EXPECT_TRUE(strip->m_position == CRect(0, 0, 640, 56))
        << strip->m_position.left << "," << strip->m_position.top << "," << strip->m_position.right << ","
        << strip->m_position.bottom;
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(objects.GetNext(pos));
      CRect place = object->m_position;
      place.NormalizeRect();
      CRect both;
      both.UnionRect(place, onPage);
      EXPECT_TRUE(both == onPage) << object->GetTypeName().GetString() << " at " << place.left << "," << place.top
                                  << "," << place.right << "," << place.bottom;
    }
  }
}

}  // namespace
