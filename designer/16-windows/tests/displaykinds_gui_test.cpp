// The display objects as a designer places them on the PC runtime's page:
// each drawn with its drawing tool, painted on the page, and its
// properties dialog opened by a double click on it. A kind the panel does
// not show has its tool switched off.
#include <wx/uiaction.h>

#include <filesystem>

#include "objectdialog_driver.h"
#include "qvpageview/viewcommands.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

struct DrawnKind {
  UINT tool;
  int classId;
  const char* caption;
};

class DisplayKindsOnThePage : public SyntheticUserTest {
 protected:
  // A project of its own on the PC runtime with one page, opened, the page
  // on the screen.
  bool OpenRuntimeProject() {
    std::filesystem::create_directories(File("panels"));
    const CString path = Path("panels/Runtime.qvp");
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    if (!made->NewProjectOfType(path, "VELKOR") || !made->CreatePageItem("Main", FALSE) || !made->OnSaveDocument(path))
      return false;
    DropProject(made);
    if (shell->OpenProjectFile(path) != CQuorvelShell::kOpened) return false;
    GetQuorvelApp().WriteProfileString("Properties", "WarnOnObjectsOffPage", "False");
    window = ShowOpenedPage("Main");
    return window && window->View();
  }
  void Drag(CPoint from, CPoint to) {
    CPageView* view = window->View();
    view->DocToClient(from);
    view->DocToClient(to);
    EXPECT_TRUE(m_mouse.Drag(window, wxPoint(from.x, from.y), wxPoint(to.x, to.y), 5));
  }

  qv::windows::CPageViewWindow* window = nullptr;
};

TEST_F(DisplayKindsOnThePage, TimesDigitalGaugesAndPercentsAreDrawnPaintedAndOpenTheirDialogs) {
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_TRUE(OpenRuntimeProject());
  CPageView* view = window->View();
  const DrawnKind kinds[] = {
      {qv::views::kCmdToolTime, 14, "Timer Properties"},
      {qv::views::kCmdToolDigitalGauge, 12, "Digital Gauge Properties"},
      {qv::views::kCmdToolPercent, 16, "Percent Properties"},
  };
  std::vector<CDrawObj*> drawn;
  int row = 0;
  for (const DrawnKind& kind : kinds) {
    SCOPED_TRACE(kind.caption);
    const size_t before = view->GetPageObjects().size();
    ClickTool("DrawingTools", kind.tool);
    const CPoint from(30, 30 + row * 90);
    Drag(from, from + CSize(220, 60));
    ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == before + 1; }));
    drawn.push_back(view->GetPageObjects().back());
    EXPECT_EQ(drawn.back()->GetClassID(), kind.classId);
    ++row;
  }
  ClickTool("DrawingTools", qv::views::kCmdToolSelect);
  const wxImage page = SettledShot(wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()));
  EXPECT_EQ(CheckShot(page, "displaykinds-drawn.png"), "");
  // Each object leaves its own paint on the page's white ground.
  for (CDrawObj* object : drawn) {
    CRect place = object->GetPosition();
    view->DocToClient(place);
    place.NormalizeRect();
    int painted = 0;
    for (int y = place.top + 2; y < place.bottom - 2; ++y)
      for (int x = place.left + 2; x < place.right - 2; ++x)
        if (page.GetRed(x, y) != page.GetRed(place.left - 3, place.top - 3)) ++painted;
    EXPECT_GT(painted, 50) << object->GetClassID();
  }

  for (size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(kinds[i].caption);
    wxString title;
    ModalDriver driver({
        {[] { return ShownObjectDialog() != nullptr; },
         [&] {
           title = ShownObjectDialog()->GetTitle();
           ShownObjectDialog()->EndModal(wxID_CANCEL);
         }},
    });
    DoubleClickOn(*window, *view, *drawn[i]);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done(); }, 20000));
    EXPECT_EQ(title, kinds[i].caption);
    ASSERT_TRUE(WaitUntil([&] { return ShownObjectDialog() == nullptr; }));
  }
}

TEST_F(DisplayKindsOnThePage, TheDateToolIsOffWhereThePanelShowsNoDates) {
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_TRUE(OpenRuntimeProject());
  ASSERT_FALSE(window->Page()->IsObjectTypeSupported(15));
  ASSERT_TRUE(window->Page()->IsObjectTypeSupported(14));
  auto* bar = dynamic_cast<wxAuiToolBar*>(frame->Aui().GetPane("DrawingTools").window);
  ASSERT_NE(bar, nullptr);
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_FALSE(bar->GetToolEnabled(qv::windows::ToWxId(qv::views::kCmdToolDate)));
  EXPECT_TRUE(bar->GetToolEnabled(qv::windows::ToWxId(qv::views::kCmdToolTime)));
}

// The test project's page "Main" holds one object of every type id, in
// id order: a scrolling list among them covers its whole page, so the
// objects before it in the list are under it and those after it show;
// type ids without a kind are white boxes named "Unknown". A button drawn
// over the subpage reference stays under the reference's keys: references
// are drawn after the page's other objects.
TEST_F(DisplayKindsOnThePage, TheTestProjectsMainPageDrawsInTheOrderItsKindsAsk) {
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_NE(OpenDemo(), nullptr);
  window = ShowOpenedPage("Main");
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  CPrjItem* page = window->Page();
  const wxRect client(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
  const wxImage before = SettledShot(client);
  EXPECT_EQ(CheckShot(before, "demo-main-page.png"), "");
  // Pixels of the shot inside a page rectangle that differ from the page's
  // white, the rectangle shrunk by `inset` on every side.
  auto painted = [&](const wxImage& shot, CRect place, int inset) {
    view->DocToClient(place);
    place.NormalizeRect();
    place.DeflateRect(inset, inset);
    int count = 0;
    for (int y = place.top; y < place.bottom; ++y)
      for (int x = place.left; x < place.right; ++x)
        if (shot.GetRed(x, y) != 255 || shot.GetGreen(x, y) != 255 || shot.GetBlue(x, y) != 255) ++count;
    return count;
  };

  const std::vector<CDrawObj*> objects = view->GetPageObjects();
  size_t list = objects.size();
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i]->GetClassID() == 36) list = i;
  ASSERT_LT(list, objects.size());
  const CSize size = page->GetPageSize();
  EXPECT_EQ(objects[list]->GetPosition(), CRect(0, 0, size.cx, size.cy));
  CDrawObj* reference = nullptr;
  for (size_t i = 0; i < objects.size(); ++i) {
    CDrawObj* object = objects[i];
    if (object->GetClassID() == 10) {
      reference = object;
      continue;
    }
    if (i <= list) continue;
    SCOPED_TRACE(object->GetTypeName().GetString());
    EXPECT_GT(painted(before, object->GetPosition(), 0), 40);
  }
  ASSERT_NE(reference, nullptr);
  const CRect keys = reference->GetPosition();
  EXPECT_GT(painted(before, keys, 4), 2000);

  // A button drawn with its tool over the first keys of the reference
  // (its edges and selection handles between the keys).
  const size_t count = objects.size();
  ClickTool("DrawingTools", qv::views::kCmdToolButton);
  CPoint from(keys.left + 5, keys.top + 5);
  CPoint to(keys.left + 185, keys.top + 55);
  view->DocToClient(from);
  view->DocToClient(to);
  EXPECT_TRUE(m_mouse.Drag(window, wxPoint(from.x, from.y), wxPoint(to.x, to.y), 5));
  ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == count + 1; }));
  CDrawObj* button = view->GetPageObjects().back();
  ClickTool("DrawingTools", qv::views::kCmdToolSelect);
  const wxImage after = SettledShot(client);
  EXPECT_EQ(CheckShot(after, "demo-main-button-over-reference.png"), "");
  // The button shows between the keys, and every key it lies under shows
  // as it did.
  EXPECT_GT(painted(after, button->GetPosition(), 2), painted(before, button->GetPosition(), 2));
  CPrjItem* keypad = GetQuorvelApp().GetProjectList().back()->FindPageByName("Keypad");
  ASSERT_NE(keypad, nullptr);
  int covered = 0;
  for (POSITION pos = keypad->GetDrawObjList()->GetHeadPosition(); pos;) {
    auto* key = static_cast<CDrawObj*>(keypad->GetDrawObjList()->GetNext(pos));
    CRect place = key->GetPosition();
    place.OffsetRect(keys.left, keys.top);
    const CRect under = button->GetPosition();
    CRect common;
    if (!common.IntersectRect(&place, &under)) continue;
    ++covered;
    view->DocToClient(place);
    place.NormalizeRect();
    place.DeflateRect(4, 4);
    int changed = 0;
    for (int y = place.top; y < place.bottom; ++y)
      for (int x = place.left; x < place.right; ++x)
        if (after.GetRed(x, y) != before.GetRed(x, y) || after.GetGreen(x, y) != before.GetGreen(x, y)) ++changed;
    EXPECT_EQ(changed, 0) << key->GetDescription().GetString();
  }
  EXPECT_EQ(covered, 3);
}

}  // namespace
