// The animation-list join of a button and an image as a designer sets it on
// a panel that picks animation-list frames by join: the "Animation List
// Analog Join" tool of the object's "Graphic" page, a join typed (the
// object's shown state takes it at once), and the joins kept through saving
// and reading the project again; the project still compiles.
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>

#include <filesystem>
#include <string>

#include "graphicpage_gui_support.h"
#include "objectdialog_driver.h"
#include "qvmodel/imagestates.h"

namespace {

using namespace qvguitest;

constexpr const char* kTool = "Animation List Analog Join";

// The steps in the object's dialog: the tool chosen, the join box's text
// selected with the keys and the join typed over it; once the state holds
// it, a shot and OK.
std::vector<ModalDriver::Step> TypeListJoin(CDrawObjPropState& state, wxComboBox*& join, const std::string& typed,
                                            const char* shot) {
  const int wanted = std::stoi(typed);
  return {
      GraphicTabStep(),
      {[] { return ShownObjectDialog() && Shown<wxChoice>(ShownObjectDialog(), "m_toolList"); },
       [] {
         wxChoice& tools = *Shown<wxChoice>(ShownObjectDialog(), "m_toolList");
         EXPECT_NE(tools.FindString(kTool), wxNOT_FOUND);
         ChooseEntry(tools, kTool);
       }},
      {[&join] { return (join = Shown<wxComboBox>(ShownObjectDialog(), "m_listJoin")) != nullptr; },
       [&join] {
         PumpUntilIdle();
         ClickOn(join);
       }},
      {[&join] { return join->HasFocus(); },
       [] {
         wxUIActionSimulator keys;
         keys.Char(WXK_HOME);
         keys.Char(WXK_END, wxMOD_SHIFT);
       }},
      {[&join] {
         long from = 0, to = 0;
         join->GetSelection(&from, &to);
         return from == 0 && to > 0 && to == join->GetLastPosition();
       },
       [typed] { wxUIActionSimulator().Text(typed.c_str()); }},
      // The state takes the join while the dialog is open.
      {[&state, wanted] { return state.GetImageExtra() == wanted; },
       [shot] {
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), shot), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  };
}

}  // namespace

TEST_F(GraphicPageWindowsTest, TheAnimationListJoinsOfAButtonAndAnImageAreTypedKeptAndCompiled) {
  std::filesystem::create_directories(File("projects"));
  const CString projectPath = Path("projects/lists.qvp");
  {
    CPrjDoc written;
    written.UseProjectContext(&shell->GetProjectContext());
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
  const struct {
    int classId;
    CRect place;
    const char* typed;
    const char* shot;
  } kinds[] = {
      {20, CRect(200, 150, 360, 270), "55", "button-animation-list-join.png"},
      {19, CRect(420, 150, 580, 270), "61", "image-animation-list-join.png"},
  };
  CPrjDoc* document = nullptr;
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.classId);
    CDrawObj* object = PlaceObject(*window, kind.classId, kind.place);
    ASSERT_NE(object, nullptr);
    document = dynamic_cast<CPrjDoc*>(object->GetDocument());
    ASSERT_NE(document, nullptr);
    CDrawObjPropState* state = object->GetInactivePropState(-1);
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->GetImageExtra(), 0);
    wxComboBox* join = nullptr;
    ModalDriver driver(TypeListJoin(*state, join, kind.typed, kind.shot));
    DoubleClickOn(*window, view, *object);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
    EXPECT_EQ(driver.StepsTaken(), 6u);
    EXPECT_EQ(state->GetImageExtra(), std::stoi(kind.typed));
  }

  const std::string log = SaveAndCompile(*frame, *window, *document);
  EXPECT_TRUE(CompiledWell(log)) << log;
  // Read again (a copy: the program holds the project open), each object's
  // state keeps its join.
  std::filesystem::copy_file(File("projects/lists.qvp"), File("projects/lists-copy.qvp"));
  CPrjDoc reread;
  reread.UseProjectContext(&shell->GetProjectContext());
  ASSERT_TRUE(reread.OnOpenDocument(Path("projects/lists-copy.qvp")))
      << (messages.empty() ? std::string() : messages.back());
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.classId);
    CDrawObj* again = nullptr;
    CPrjDocIterator it(&reread);
    for (CPrjItem* page = it.GetFirstPage(); page && !again; page = it.GetNextPage())
      for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;)
        if (auto* object = static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos));
            object && object->GetClassID() == kind.classId)
          again = object;
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->GetInactivePropState(-1), nullptr);
    EXPECT_EQ(again->GetInactivePropState(-1)->GetImageExtra(), std::stoi(kind.typed));
  }
}
