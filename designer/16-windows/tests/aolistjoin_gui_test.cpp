// A button's animation-list join as a designer sets it on a panel that
// picks animation-list frames by join: the "Animation List Analog Join"
// tool of its "Graphic" page, a join typed (the button's shown state takes
// it at once), and the join kept through saving and reading the project
// again; the project still compiles.
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>

#include <filesystem>

#include "graphicpage_gui_support.h"
#include "objectdialog_driver.h"
#include "qvmodel/imagestates.h"

namespace {

using namespace qvguitest;

}  // namespace

TEST_F(GraphicPageWindowsTest, AButtonsAnimationListJoinTypedOnItsGraphicPageIsKeptAndCompiled) {
  std::filesystem::create_directories(File("projects"));
  const CString projectPath = Path("projects/lists.qvp");
  {
    CPrjDoc written;
    ASSERT_TRUE(written.NewProjectOfType(projectPath, "TPS-740"));
    ASSERT_NE(written.CreatePageItem("Lists", FALSE), nullptr);
    ASSERT_TRUE(written.OnSaveDocument(written.GetPathName()));
  }
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_EQ(shell->OpenProjectFile(projectPath), CQuorvelShell::kOpened);
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView& view = *window->View();
  CDrawObj* button = PlaceObject(*window, 20, CRect(200, 150, 360, 270));
  ASSERT_NE(button, nullptr);
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(button->GetDocument());
  ASSERT_NE(document, nullptr);
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  ASSERT_NE(state, nullptr);
  ASSERT_EQ(state->GetImageExtra(), 0);

  wxComboBox* join = nullptr;
  ModalDriver driver({
      GraphicTabStep(),
      {[] { return ShownObjectDialog() && Shown<wxChoice>(ShownObjectDialog(), "m_toolList"); },
       [&] {
         wxChoice& tools = *Shown<wxChoice>(ShownObjectDialog(), "m_toolList");
         EXPECT_NE(tools.FindString("Animation List Analog Join"), wxNOT_FOUND);
         ChooseEntry(tools, "Animation List Analog Join");
       }},
      {[&] { return (join = Shown<wxComboBox>(ShownObjectDialog(), "m_listJoin")) != nullptr; },
       [&] {
         PumpUntilIdle();
         ClickOn(join);
       }},
      // The box's text selected with the keys, then the join typed over it.
      {[&] { return join->HasFocus(); },
       [] {
         wxUIActionSimulator keys;
         keys.Char(WXK_HOME);
         keys.Char(WXK_END, wxMOD_SHIFT);
       }},
      {[&] {
         long from = 0, to = 0;
         join->GetSelection(&from, &to);
         return from == 0 && to > 0 && to == join->GetLastPosition();
       },
       [] { wxUIActionSimulator().Text("55"); }},
      // The state takes the join while the dialog is open.
      {[&] { return state->GetImageExtra() == 55; },
       [&] {
         PumpUntilIdle();
         KeepShot(ClientShot(ShownObjectDialog()), "button-animation-list-join.png");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*window, view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 6u);
  EXPECT_EQ(state->GetImageExtra(), 55);

  const std::string log = SaveAndCompile(*frame, *window, *document);
  EXPECT_TRUE(CompiledWell(log)) << log;
  // Read again (a copy: the program holds the project open), the button's
  // state keeps the join.
  std::filesystem::copy_file(File("projects/lists.qvp"), File("projects/lists-copy.qvp"));
  CPrjDoc reread;
  ASSERT_TRUE(reread.OnOpenDocument(Path("projects/lists-copy.qvp")))
      << (messages.empty() ? std::string() : messages.back());
  CDrawObj* again = nullptr;
  CPrjDocIterator it(&reread);
  for (CPrjItem* page = it.GetFirstPage(); page && !again; page = it.GetNextPage())
    for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;)
      if (auto* object = static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos)); object && object->GetClassID() == 20)
        again = object;
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->GetInactivePropState(-1), nullptr);
  EXPECT_EQ(again->GetInactivePropState(-1)->GetImageExtra(), 55);
}
