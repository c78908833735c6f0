// The "Page Properties" sheet as a designer uses it: opened by a double
// click on the bare page, its pages changed with the mouse and the keys,
// OK as one undo step, Cancel putting back what the pages showed at once,
// and the compiled page carrying the sheet's values.
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/notebook.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <iterator>
#include <map>

#include "graphicpage_gui_support.h"
#include "joinmap_user.h"
#include "objectdialog_driver.h"
#include "qvdocument/joinusage.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvconvert/panelproject.h"
#include "qvcore/paths.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/rescontainer.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/subobject.h"
#include "qvpageview/charpageview.h"
#include "qvshell/installpaths.h"
#include "qvpageview/clickassign.h"
#include "qvpageview/pageview.h"
#include "qvwinmodels/commandtable.h"
#include "qvzip/zip.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

class PagePropertiesSheetTest : public SyntheticUserTest {
 protected:
  // The main window with the demo project open.
  CPrjDoc* OpenDemoInFrame() {
    MakeFrame();
    SizeFrame(1280, 900);
    return OpenDemo();
  }
  // A page of the demo's own, one button in its top-left corner, on the
  // screen and ready for the pointer.
  CPageView* OpenNewPage(CPrjDoc& demo, const char* name, bool popup) {
    CPrjItem* page = demo.CreatePageItem(name, popup ? TRUE : FALSE);
    if (!page) return nullptr;
    if (popup) {
      page->GetPageData()->m_popup[0] = 1;
      page->SetPageSize(400, 300);
    }
    CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 10, 10, 90, 50);
    if (!button) return nullptr;
    button->SetPageItem(page);
    page->AddObject(button);
    frame->SyncProjects();
    frame->ShowPage(demo, *page);
    WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; });
    qv::windows::CPageViewWindow* window = WaitForActivePageView();
    return window && window->Page() == page ? window->View() : nullptr;
  }
  // A project of the panel with one page (a subpage when asked), written
  // and opened as the designer opens a file, its page on the screen.
  CPageView* OpenProjectOf(const char* panel, bool subpage) {
    const CString path = Path(std::string("projects/") + panel + ".qvp");
    std::filesystem::create_directories(File("projects"));
    {
      CPrjDoc made;
      made.UseProjectContext(&shell->GetProjectContext());
      if (!made.NewProjectOfType(path, panel)) return nullptr;
      made.CreatePageItem("Start", FALSE);
      if (subpage) made.CreatePageItem("Panel", TRUE);
      made.SetFirstPage("Start", FALSE);
      if (!made.OnSaveDocument(path)) return nullptr;
    }
    MakeFrame();
    SizeFrame(1280, 900);
    if (shell->OpenProjectFile(path) != CQuorvelShell::kOpened) return nullptr;
    CPrjDoc* project = shell->GetLastOpenedDocument();
    CPrjItem* page = project ? project->FindPageByName(subpage ? "Panel" : "Start") : nullptr;
    if (!page) return nullptr;
    frame->SyncProjects();
    frame->ShowPage(*project, *page);
    WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; });
    qv::windows::CPageViewWindow* window = WaitForActivePageView();
    return window && window->Page() == page ? window->View() : nullptr;
  }
  // A double click on a place of the page no object covers.
  void DoubleClickBarePage(CPageView& view) {
    qv::windows::CPageViewWindow* window = frame->ActivePageView();
    ASSERT_NE(window, nullptr);
    const CSize size = view.GetPageItem()->GetPageSize();
    // A place the window shows (a large page shows its top-left part).
    const wxSize client = window->GetClientSize();
    auto visible = [&](CPoint at) {
      view.DocToClient(at);
      return at.x > 2 && at.y > 2 && at.x < client.x - 2 && at.y < client.y - 2;
    };
    std::optional<CPoint> bare;
    for (int y = size.cy - 4; y > 0 && !bare; y -= 7)
      for (int x = size.cx - 4; x > 0 && !bare; x -= 7)
        if (visible(CPoint(x, y)) && !view.HitTest(CPoint(x, y))) bare = CPoint(x, y);
    ASSERT_TRUE(bare);
    CPoint at = *bare;
    view.DocToClient(at);
    ASSERT_TRUE(m_mouse.MoveTo(window, wxPoint(at.x, at.y)));
    m_sim.MouseDblClick();
  }
  // The page's undo steps (the page makes its history at the first step).
  static int UndoSteps(CPrjItem& page) { return page.GetUndoHistory() ? page.GetUndoHistory()->GetUndoCount() : 0; }
  static wxDialog* Sheet() {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal() && dialog->IsShown() &&
                                                          dialog->GetTitle().EndsWith("Properties") &&
                                                          dialog->FindWindow("m_pages"))
        return dialog;
    return nullptr;
  }
  static wxNotebook* Tabs(wxDialog& sheet) { return dynamic_cast<wxNotebook*>(sheet.FindWindow("m_pages")); }
  // Clicks the sheet's tab of that caption.
  void ClickTab(wxDialog& sheet, const char* caption) {
    wxNotebook* tabs = Tabs(sheet);
    ASSERT_NE(tabs, nullptr);
    int index = wxNOT_FOUND;
    for (size_t i = 0; i < tabs->GetPageCount(); ++i)
      if (tabs->GetPageText(i) == caption) index = static_cast<int>(i);
    ASSERT_NE(index, wxNOT_FOUND) << caption;
    for (int y = 2; y < 60; y += 4)
      for (int x = 2; x < tabs->GetClientSize().x; x += 6)
        if (tabs->HitTest(wxPoint(x, y)) == index) {
          Click(tabs, wxPoint(x + 4, y));
          EXPECT_TRUE(WaitUntil([&] { return tabs->GetSelection() == index; })) << caption;
          return;
        }
    ADD_FAILURE() << "no tab " << caption;
  }
  // A click on a control whose toolkit window inside takes the pointer's
  // moves (a combo box's entry, a list box's list): the caller waits on
  // what the click does.
  void ClickInside(wxWindow* control, const wxPoint& at) {
    m_sim.MouseMove(control->ClientToScreen(at));
    m_sim.MouseClick();
  }
  // Clicks there until what the click does is seen (a click can be lost to
  // a loaded X server; clicking the same place again does the same), at
  // most five times.
  bool ClickInsideUntil(wxWindow* control, const wxPoint& at, const std::function<bool()>& done) {
    return RepeatUntil([&] { ClickInside(control, at); }, done);
  }
  // Types into a join or grid box and leaves it with Tab.
  void TypeInto(wxComboBox* box, const char* text) {
    ASSERT_NE(box, nullptr);
    // The toolkit's entry inside the box takes the pointer's moves: the
    // click is waited on as the focus it gives.
    ASSERT_TRUE(ClickInsideUntil(box, wxPoint(box->GetClientSize().x / 3, box->GetClientSize().y / 2), [&] {
      return box->HasFocus();
    })) << "the box has no focus";
    m_sim.Char('a', wxMOD_CONTROL);
    m_sim.Text(text);
    EXPECT_TRUE(WaitUntil([&] { return box->GetValue() == text; })) << box->GetValue();
    m_sim.Char(WXK_TAB);
  }
  static void Shoot(wxDialog& sheet, const char* name) {
    sheet.Raise();
    PumpUntilIdle();
    EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(sheet)), name), "");
  }
};

// What the page conversions of the compile received, by page name.
struct CompiledPage {
  unsigned short showEffect = 0, hideEffect = 0;
  std::string image;
  int graphicSerialJoin = 0;
};
std::map<std::string, CompiledPage> g_compiled;

class RecordsPages : public CPanelProjectConversion {
 public:
  // Each page as it comes, before the project keeps its copy.
  CPageConversion* AddPage(CPageConversion* page) override {
    if (page)
      g_compiled[page->GetName() ? page->GetName() : ""] = {
          page->GetIniTransitionEffect(), page->GetFinalTransitionEffect(),
          page->GetImageFileName() ? page->GetImageFileName() : "", page->GetGraphicSerialJoin()};
    return CPanelProjectConversion::AddPage(page);
  }

 protected:
  int PackageOutput() override {
    std::ofstream(qv::NativePath(GetProjectName())) << "package";
    return 1;
  }
};

TEST_F(PagePropertiesSheetTest, ThePopupsPictureTransitionAndGridChangedInTheSheetAreOneUndoStepAndCompiled) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  CPageView* view = OpenNewPage(*demo, "Balance Popup", true);
  ASSERT_NE(view, nullptr);
  CPrjItem* popup = view->GetPageItem();
  CPageData& data = *popup->GetPageData();
  const int gridBefore = data.m_nGridX;
  const int effectBefore = data.m_nInitialEffect;
  const int stepsBefore = UndoSteps(*popup);
  const std::string picture = QV_SOURCE_ROOT "/data/ZDLX-1to1.bmp";
  std::unique_ptr<FileDialogHand> files;
  wxString title;
  std::vector<wxString> captions;
  ModalDriver driver(
      {
          {[] { return Sheet() && OnScreen(Sheet()); },
           [&] {
             wxDialog& sheet = *Sheet();
             title = sheet.GetTitle();
             for (size_t i = 0; i < Tabs(sheet)->GetPageCount(); ++i) captions.push_back(Tabs(sheet)->GetPageText(i));
             Shoot(sheet, "page-sheet-popup-display.png");
             // The grid: typed into the horizontal box, taken on leaving it.
             TypeInto(Shown<wxComboBox>(&sheet, "m_gridH"), "12");
           }},
          {[&] { return data.m_nGridX == 12; },
           [&] {
             wxDialog& sheet = *Sheet();
             ClickTab(sheet, "Image");
             files = ChooseFile("Open", picture, "page-sheet-image-browse.png");
             Click(Shown<wxButton>(&sheet, "m_browse"));
           }},
          {[&] { return data.GetResContainer().GetResourceName() == "ZDLX-1to1.bmp"; },
           [&] {
             wxDialog& sheet = *Sheet();
             Shoot(sheet, "page-sheet-popup-image.png");
             ClickTab(sheet, "Effect");
             Pick(Shown<wxChoice>(&sheet, "m_activation"), "Fly From Left");
             Pick(Shown<wxChoice>(&sheet, "m_inactivation"), "Dissolve");
             Shoot(sheet, "page-sheet-popup-effect.png");
             ClickTab(sheet, "Design");
             Shoot(sheet, "page-sheet-popup-design.png");
             ClickTab(sheet, "Description");
             Shoot(sheet, "page-sheet-popup-description.png");
             Click(sheet.FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(60));
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 70000)) << driver.StepsTaken();
  ASSERT_EQ(driver.StepsTaken(), 3u);
  EXPECT_EQ(title, "Popup Window Properties");
  EXPECT_EQ(captions, (std::vector<wxString>{"Display", "Image", "Description", "Design", "Effect"}));
  EXPECT_TRUE(files && files->Seen());
  // The page has the values, and the project the picture.
  EXPECT_EQ(data.m_nGridX, 12);
  EXPECT_EQ(std::string(data.GetResContainer().GetResourceName().GetString()), "ZDLX-1to1.bmp");
  EXPECT_NE(demo->FindImageResource("ZDLX-1to1.bmp", FALSE), nullptr);
  EXPECT_EQ(data.m_nInitialEffect, pnlGetPageEffectValue("Fly From Left"));
  EXPECT_EQ(data.m_nFinalEffect, pnlGetPageEffectValue("Dissolve"));
  EXPECT_EQ(CheckShot(SettledClientShot(frame->ActivePageView()), "page-sheet-popup-after.png"), "");
  // The compile hands them to the page's conversion.
  g_compiled.clear();
  {
    qv::compile::CCompileLogWindow log;
    qv::compile::CProjectCompiler compiler(*demo, &log);
    compiler.SetGenericConversionFactory([] { return std::make_unique<RecordsPages>(); });
    std::string lines;
    const int compiled = compiler.RunCompile(FALSE, FALSE);
    for (const CString& line : log.GetLines()) lines += std::string(line.GetString()) + "\n";
    EXPECT_EQ(compiled, 1) << lines;
  }
  ASSERT_TRUE(g_compiled.count("Balance Popup"));
  EXPECT_EQ(g_compiled["Balance Popup"].showEffect, pnlGetPageEffectValue("Fly From Left"));
  EXPECT_EQ(g_compiled["Balance Popup"].hideEffect, pnlGetPageEffectValue("Dissolve"));
  EXPECT_NE(g_compiled["Balance Popup"].image.find("ZDLX-1to1"), std::string::npos)
      << g_compiled["Balance Popup"].image;
  // The whole sheet is one step back.
  ASSERT_EQ(UndoSteps(*popup), stepsBefore + 1);
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(popup->GetPageData()->m_nGridX, gridBefore);
  EXPECT_EQ(popup->GetPageData()->m_nInitialEffect, effectBefore);
  EXPECT_TRUE(popup->GetPageData()->GetResContainer().GetResourceName().IsEmpty());
}

// A page fits its tab: a subpage made smaller than the tab on the sheet's
// Display tab shows whole (no scroll bars); made as large as the panel
// again, the tab scrolls over it to its far corner.
TEST_F(PagePropertiesSheetTest, ASubpageResizedInTheSheetFitsItsTab) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  // A frame smaller than the panel's page: the subpage's tab scrolls.
  SizeFrame(900, 640);
  const CSize panel(demo->GetPrjData()->m_nPageWidth, demo->GetPrjData()->m_nPageHeight);
  CPrjItem* hall = demo->CreatePageItem("Hall", TRUE);
  ASSERT_NE(hall, nullptr);
  hall->SetPageSize(panel.cx, panel.cy);
  frame->SyncProjects();
  frame->ShowPage(*demo, *hall);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == hall; }));
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  ASSERT_NE(view, nullptr);
  // The window's extents are the page's at its scale, never less than the
  // window's client area.
  const auto fits = [&] {
    const CSize size = view->GetScrollSize();
    const wxSize client = window->GetClientSize();
    return window->GetVirtualSize() == wxSize(std::max<int>(size.cx, client.x), std::max<int>(size.cy, client.y));
  };
  ASSERT_TRUE(WaitUntil([&] { return fits() && window->HasScrollbar(wxVERTICAL); }))
      << panel.cx << "x" << panel.cy << " in " << window->GetClientSize().x << "x" << window->GetClientSize().y;
  const auto resize = [&](const char* width, const char* height, const char* shot) {
    ModalDriver driver({
        {[] { return Sheet() && OnScreen(Sheet()); },
         [&] {
           wxDialog& sheet = *Sheet();
           // The toolkit's entry takes the pointer's moves: the click is
           // waited on as the focus it gives, once the sheet has the
           // keyboard.
           ASSERT_TRUE(WaitForKeyboard(sheet)) << "the sheet has no keyboard";
           for (const auto& entry : {std::pair{"m_width", width}, std::pair{"m_height", height}}) {
             const char* name = entry.first;
             const char* text = entry.second;
             wxTextCtrl* box = Shown<wxTextCtrl>(&sheet, name);
             ASSERT_NE(box, nullptr) << name;
             ASSERT_TRUE(ClickInsideUntil(box, wxPoint(box->GetClientSize().x / 3, box->GetClientSize().y / 2),
                                          [&] { return box->HasFocus(); }))
                 << name << " has no focus";
             m_sim.Char('a', wxMOD_CONTROL);
             m_sim.Text(text);
             ASSERT_TRUE(WaitUntil([&] { return box->GetValue() == text; })) << box->GetValue();
           }
           Shoot(sheet, shot);
           Click(sheet.FindWindow(wxID_OK));
         }},
    });
    DoubleClickBarePage(*view);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 30000)) << driver.StepsTaken();
  };
  resize("300", "200", "page-sheet-smaller-page.png");
  ASSERT_EQ(hall->GetPageSize(), CSize(300, 200));
  EXPECT_TRUE(WaitUntil([&] {
    return fits() && view->GetScrollSize() == CSize(300, 200) && window->GetVirtualSize() == window->GetClientSize();
  })) << view->GetScrollSize().cx
      << "x" << view->GetScrollSize().cy << " over " << window->GetVirtualSize().x << "x" << window->GetVirtualSize().y;
  WaitUntilShownAsPainted(window, *view);
  EXPECT_EQ(CheckShot(SettledClientShot(window), "page-tab-smaller-page.png"), "");
  // As large as the panel again: the tab scrolls to the page's far corner.
  resize(std::to_string(panel.cx).c_str(), std::to_string(panel.cy).c_str(), "page-sheet-larger-page.png");
  ASSERT_EQ(hall->GetPageSize(), panel);
  EXPECT_TRUE(WaitUntil([&] { return fits() && view->GetScrollSize() == panel && window->HasScrollbar(wxVERTICAL); }));
  window->Scroll(panel.cx, panel.cy);
  EXPECT_TRUE(WaitUntil([&] {
    int x = 0, y = 0;
    window->GetViewStart(&x, &y);
    const wxSize client = window->GetClientSize();
    return y > 0 && y + client.y == panel.cy && view->GetScrollPosition().y == y;
  }));
  WaitUntilShownAsPainted(window, *view);
  EXPECT_EQ(CheckShot(SettledClientShot(window), "page-tab-larger-page-far-corner.png"), "");
}

TEST_F(PagePropertiesSheetTest, CancelPutsBackTheGridAndColourThePageShowedAtOnce) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  CPageView* view = OpenNewPage(*demo, "Hall", false);
  ASSERT_NE(view, nullptr);
  CPrjItem* main = view->GetPageItem();
  CPageData& data = *main->GetPageData();
  const int gridBefore = data.m_nGridY;
  const int stepsBefore = UndoSteps(*main);
  bool shownAtOnce = false;
  wxString title;
  std::vector<wxString> captions;
  ModalDriver driver({
      {[] { return Sheet() && OnScreen(Sheet()); },
       [&] {
         wxDialog& sheet = *Sheet();
         title = sheet.GetTitle();
         for (size_t i = 0; i < Tabs(sheet)->GetPageCount(); ++i) captions.push_back(Tabs(sheet)->GetPageText(i));
         TypeInto(Shown<wxComboBox>(&sheet, "m_gridV"), "4");
       }},
      {[&] { return data.m_nGridY == 4; },
       [&] {
         shownAtOnce = true;
         wxDialog& sheet = *Sheet();
         Shoot(sheet, "page-sheet-page-display.png");
         ClickTab(sheet, "Image");
         Shoot(sheet, "page-sheet-page-image.png");
         ClickTab(sheet, "Compile");
         Shoot(sheet, "page-sheet-page-compile.png");
         Click(sheet.FindWindow(wxID_CANCEL));
       }},
  });
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 30000)) << driver.StepsTaken();
  EXPECT_EQ(title, "Page Properties");
  EXPECT_EQ(captions.front(), "Display");
  EXPECT_NE(std::find(captions.begin(), captions.end(), "Compile"), captions.end());
  EXPECT_TRUE(shownAtOnce);
  EXPECT_EQ(main->GetPageData()->m_nGridY, gridBefore);
  EXPECT_EQ(UndoSteps(*main), stepsBefore);
}

// The Display tab's Background Color... opens the program's colour picker;
// the colour picked there shows on the page at once and stays with OK as
// one undo step.
TEST_F(PagePropertiesSheetTest, TheBackgroundColourIsPickedInTheProgramsColourPicker) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  CPageView* view = OpenNewPage(*demo, "Hall", false);
  ASSERT_NE(view, nullptr);
  CPrjItem* page = view->GetPageItem();
  CPageData& data = *page->GetPageData();
  ASSERT_NE(data.m_crBack, RGB(255, 0, 0));
  const int stepsBefore = UndoSteps(*page);
  const auto picker = [] { return ColourPickerOnScreen(); };
  ModalDriver driver({
      // The click is not waited on inside the step: the picker it opens
      // runs its own loop. It is made again while no picker shows.
      {[] { return Sheet() && OnScreen(Sheet()); },
       [&] {
         wxWindow* button = Sheet()->FindWindow("m_colour");
         ASSERT_NE(button, nullptr);
         if (picker()) return;
         ClickInside(button, wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2));
       },
       std::chrono::seconds(3)},
      {[&] {
         wxWindow* swatches = picker() ? picker()->FindWindow("m_basicColours") : nullptr;
         return swatches && OnScreen(swatches) && swatches->GetClientSize().x > 8 * 26;
       },
       [&] {
         // Red: the first swatch of the second row of basic colours.
         Mouse mouse;
         wxWindow* swatches = picker()->FindWindow("m_basicColours");
         auto* hex = dynamic_cast<wxTextCtrl*>(picker()->FindWindow("m_hex"));
         ASSERT_NE(hex, nullptr);
         const bool red = RepeatUntil(
             [&] {
               EXPECT_TRUE(mouse.MoveTo(swatches, wxPoint(14, 26 + 14)));
               mouse.Simulator().MouseClick();
             },
             [&] { return hex->GetValue() == "#FF0000"; });
         EXPECT_TRUE(red) << hex->GetValue();
       }},
      {[&] {
         auto* hex = picker() ? dynamic_cast<wxTextCtrl*>(picker()->FindWindow("m_hex")) : nullptr;
         return hex && hex->GetValue() == "#FF0000";
       },
       [&] {
         EXPECT_EQ(CheckShot(SettledClientShot(picker()), "page-sheet-background-picker.png"), "");
         Click(picker()->FindWindow(wxID_OK));
       }},
      {[&] { return !picker() && data.m_crBack == RGB(255, 0, 0); },
       [&] {
         Shoot(*Sheet(), "page-sheet-background-picked.png");
         Click(Sheet()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 30000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 4u);
  EXPECT_EQ(data.m_crBack, RGB(255, 0, 0));
  EXPECT_EQ(UndoSteps(*page), stepsBefore + 1);
}

TEST_F(PagePropertiesSheetTest, TheCompilePageRefusesToDropTheFirstPage) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  CPageView* view = OpenNewPage(*demo, "Entrance", false);
  ASSERT_NE(view, nullptr);
  CPrjItem* first = view->GetPageItem();
  demo->SetFirstPage("Entrance", FALSE);
  GetQuorvelApp().WriteProfileString("Compile", "CompileOption", "True");
  wxCheckBox* compile = nullptr;
  ModalDriver driver({
      {[] { return Sheet() && OnScreen(Sheet()); },
       [&] {
         wxDialog& sheet = *Sheet();
         ClickTab(sheet, "Compile");
         compile = Shown<wxCheckBox>(&sheet, "m_compile");
         ASSERT_NE(compile, nullptr);
         EXPECT_TRUE(compile->GetValue());
         Click(compile);
       }},
      {[&] { return Said().find("Must compile first page.") != std::string::npos; },
       [&] {
         wxDialog& sheet = *Sheet();
         WaitUntil([&] { return compile->GetValue(); }, 2000);
         EXPECT_TRUE(compile->GetValue());
         Click(sheet.FindWindow(wxID_OK));
       }},
  });
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 30000)) << driver.StepsTaken();
  EXPECT_EQ(first->GetPageData()->m_bCompile, 1);
}

TEST_F(PagePropertiesSheetTest, NewPageStartsFromTheLayoutChosenInTheList) {
  // A panel of the test database that offers two page layouts.
  ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/platform/panelcaps/tests/data/fixture"), PNL_OK);
  const CString path = Path("projects/layouts.qvp");
  std::filesystem::create_directories(File("projects"));
  {
    CPrjDoc made;
    made.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made.NewProjectOfType(path, "QV-3500"));
    made.CreatePageItem("Split1", FALSE);
    ASSERT_TRUE(made.OnSaveDocument(path));
  }
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetLastOpenedDocument();
  ASSERT_NE(project, nullptr);
  frame->SyncProjects();
  WaitForActivePageView();
  std::vector<wxString> layouts;
  wxString description;
  ModalDriver driver({
      {[] { return ShownDialog("New Page") && OnScreen(ShownDialog("New Page")); },
       [&] {
         wxDialog& dialog = *ShownDialog("New Page");
         auto* list = Shown<wxListBox>(&dialog, "m_list");
         ASSERT_NE(list, nullptr);
         for (unsigned i = 0; i < list->GetCount(); ++i) layouts.push_back(list->GetString(i));
         // The second layout clicked in the list.
         for (int y = 1; y < list->GetClientSize().y; y += 2)
           if (list->HitTest(wxPoint(20, y)) == 1) {
             // The toolkit's list inside the box takes the pointer: the
             // click is waited on as the selection it makes.
             EXPECT_TRUE(ClickInsideUntil(list, wxPoint(20, y + 3), [&] { return list->GetSelection() == 1; }));
             return;
           }
         ADD_FAILURE() << "the list shows no second layout";
       }},
      {[] {
         return ShownDialog("New Page") &&
                Shown<wxStaticText>(ShownDialog("New Page"), "m_description")->GetLabel() == "Two halves";
       },
       [&] {
         wxDialog& dialog = *ShownDialog("New Page");
         description = Shown<wxStaticText>(&dialog, "m_description")->GetLabel();
         Shoot(dialog, "new-page-layouts.png");
         Click(dialog.FindWindow(wxID_OK));
       }},
  });
  Choose(qv::windows::cmd::kNewPage);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownDialog("New Page"); }, 30000)) << driver.StepsTaken();
  EXPECT_EQ(layouts, (std::vector<wxString>{"Full Page", "Split"}));
  EXPECT_EQ(description, "Two halves");
  // The free name made from the layout.
  EXPECT_TRUE(WaitUntil([&] { return project->FindPageByName("Split2") != nullptr; })) << Said();
}

TEST_F(PagePropertiesSheetTest, TheSubpageReferenceToolInsertsTheSubpageChosenInItsSheet) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  CPageView* view = OpenNewPage(*demo, "Hall", false);
  ASSERT_NE(view, nullptr);
  const size_t objectsBefore = view->GetPageObjects().size();
  std::vector<wxString> listed;
  wxString title;
  ModalDriver driver({
      {[] {
         return ShownDialog("Insert Subpage Reference Object") &&
                OnScreen(ShownDialog("Insert Subpage Reference Object"));
       },
       [&] {
         wxDialog& sheet = *ShownDialog("Insert Subpage Reference Object");
         title = sheet.GetTitle();
         auto* list = Shown<wxListBox>(&sheet, "m_sourceList");
         ASSERT_NE(list, nullptr);
         for (unsigned i = 0; i < list->GetCount(); ++i) listed.push_back(list->GetString(i));
         const int keypad = list->FindString("Keypad");
         wxString all;
         for (const wxString& name : listed) all += name + "|";
         ASSERT_NE(keypad, wxNOT_FOUND) << all;
         bool picked = false;
         for (int y = 1; y < list->GetClientSize().y && !picked; y += 2)
           if (list->HitTest(wxPoint(20, y)) == keypad)
             picked = ClickInsideUntil(list, wxPoint(20, y + 3), [&] { return list->GetSelection() == keypad; });
         EXPECT_TRUE(picked);
         Shoot(sheet, "subpage-reference-sheet.png");
         Click(sheet.FindWindow(wxID_OK));
       }},
  });
  ClickTool("DrawingTools", qv::views::kCmdToolSubpage);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  CPoint at(200, 200);
  view->DocToClient(at);
  Click(window, wxPoint(at.x, at.y));
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownDialog("Insert Subpage Reference Object"); }, 30000))
      << driver.StepsTaken();
  EXPECT_EQ(title, "Insert Subpage Reference Object");
  // The project's subpages, the popup windows among them; no page.
  EXPECT_NE(std::find(listed.begin(), listed.end(), "Keypad"), listed.end());
  EXPECT_EQ(std::find(listed.begin(), listed.end(), "Main"), listed.end());
  EXPECT_EQ(std::find(listed.begin(), listed.end(), "Hall"), listed.end());
  ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == objectsBefore + 1; })) << Said();
  auto* reference = dynamic_cast<CSubObject*>(view->GetPageObjects().back());
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(std::string(reference->GetSubpageName().GetString()), "Keypad");
  EXPECT_EQ(reference->GetMainJoin(), 0);
}

TEST_F(PagePropertiesSheetTest, TheClickAssignToolsAskForTheFlipTargetAndTheFrameThicknessInTheirDialogs) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  CPageView* view = OpenNewPage(*demo, "Hall", false);
  ASSERT_NE(view, nullptr);
  // The project's current page, as the New Page command leaves it.
  demo->SetActivePageItem(view->GetPageItem());
  frame->ShowPane("ClickAssign", true);
  WaitUntil([&] { return OnScreen(frame->Aui().GetPane("ClickAssign").window); });
  PumpUntilIdle();
  std::vector<wxString> offered;
  {
    ModalDriver driver({
        {[] { return ShownDialog("Assign Page Flip Name") != nullptr; },
         [&] {
           wxDialog& dialog = *ShownDialog("Assign Page Flip Name");
           auto* list = Shown<wxChoice>(&dialog, "m_name");
           ASSERT_NE(list, nullptr);
           for (unsigned i = 0; i < list->GetCount(); ++i) offered.push_back(list->GetString(i));
           Pick(list, "Lights");
           Shoot(dialog, "click-assign-page-flip.png");
           Click(dialog.FindWindow(wxID_OK));
         }},
    });
    ClickTool("ClickAssign", qv::views::kCmdCaPageFlip);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownDialog("Assign Page Flip Name"); }, 30000));
  }
  EXPECT_EQ(std::string(demo->GetClickAssignTool().m_strPageFlip.GetString()), "Lights");
  EXPECT_EQ(offered.front(), "(None)");
  EXPECT_NE(std::find(offered.begin(), offered.end(), "(Return)"), offered.end());
  // Neither the page edited nor a subpage.
  EXPECT_EQ(std::find(offered.begin(), offered.end(), "Hall"), offered.end());
  EXPECT_EQ(std::find(offered.begin(), offered.end(), "Keypad"), offered.end());
  bool openedOnThin = false;
  {
    ModalDriver driver({
        {[] { return ShownDialog("Assign Frame Thickness") != nullptr; },
         [&] {
           wxDialog& dialog = *ShownDialog("Assign Frame Thickness");
           openedOnThin = Shown<wxRadioButton>(&dialog, "m_thin")->GetValue();
           Click(Shown<wxRadioButton>(&dialog, "m_thick"));
         }},
        {[] {
           return ShownDialog("Assign Frame Thickness") &&
                  Shown<wxRadioButton>(ShownDialog("Assign Frame Thickness"), "m_thick")->GetValue();
         },
         [&] {
           wxDialog& dialog = *ShownDialog("Assign Frame Thickness");
           Shoot(dialog, "click-assign-frame-thickness.png");
           Click(dialog.FindWindow(wxID_OK));
         }},
    });
    ClickTool("ClickAssign", qv::views::kCmdCaFrameThickness);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownDialog("Assign Frame Thickness"); }, 30000));
  }
  EXPECT_TRUE(openedOnThin);
  EXPECT_EQ(demo->GetClickAssignTool().m_nValue, 3);
}

TEST_F(PagePropertiesSheetTest, OnAPanelWithHeadersTheHeaderTextGoesIntoThePageAtOnce) {
  CPageView* view = OpenProjectOf("ZDLX-2", false);
  ASSERT_NE(view, nullptr);
  CPageData& data = *view->GetPageItem()->GetPageData();
  std::vector<wxString> captions;
  ModalDriver driver({
      {[] { return Sheet() && OnScreen(Sheet()); },
       [&] {
         wxDialog& sheet = *Sheet();
         for (size_t i = 0; i < Tabs(sheet)->GetPageCount(); ++i) captions.push_back(Tabs(sheet)->GetPageText(i));
         ClickTab(sheet, "Header / Footer");
         Type(Shown<wxTextCtrl>(&sheet, "m_headerText"), "Lobby");
       }},
      {[&] { return data.m_strHeader == "Lobby"; },
       [&] {
         wxDialog& sheet = *Sheet();
         Click(Shown<wxRadioButton>(&sheet, "m_headerRight"));
       }},
      {[&] { return data.m_nHeaderAlign == 2; },
       [&] {
         wxDialog& sheet = *Sheet();
         Shoot(sheet, "page-sheet-header-footer.png");
         Click(sheet.FindWindow(wxID_OK));
       }},
  });
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 30000)) << driver.StepsTaken();
  EXPECT_NE(std::find(captions.begin(), captions.end(), "Header / Footer"), captions.end());
  EXPECT_EQ(data.m_bHeaderData, 1);
  EXPECT_EQ(std::string(data.m_strHeader.GetString()), "Lobby");
  EXPECT_EQ(data.m_nHeaderAlign, 2);
}

TEST_F(PagePropertiesSheetTest, ASubpageOfAPanelWithoutNavigationIsMadeAdditiveOnItsAttributePage) {
  CPageView* view = OpenProjectOf("QV-3500", true);
  ASSERT_NE(view, nullptr);
  CPageData& data = *view->GetPageItem()->GetPageData();
  ASSERT_EQ(data.m_nSubpageDisplayMode, 1);
  wxString title;
  bool shownExclusive = false;
  ModalDriver driver({
      {[] { return Sheet() && OnScreen(Sheet()); },
       [&] {
         wxDialog& sheet = *Sheet();
         title = sheet.GetTitle();
         ClickTab(sheet, "Attribute");
         // A new subpage shows exclusively.
         shownExclusive = Shown<wxRadioButton>(&sheet, "m_exclusive")->GetValue();
         Click(Shown<wxRadioButton>(&sheet, "m_additive"));
       }},
      {[&] { return Sheet() && Shown<wxRadioButton>(Sheet(), "m_additive")->GetValue(); },
       [&] {
         wxDialog& sheet = *Sheet();
         Shoot(sheet, "page-sheet-attribute.png");
         Click(sheet.FindWindow(wxID_OK));
       }},
  });
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 30000)) << driver.StepsTaken();
  EXPECT_EQ(title, "Subpage Properties");
  EXPECT_TRUE(shownExclusive);
  EXPECT_EQ(data.m_nSubpageDisplayMode, 0);
}

// A page of a panel with page titles and hard keys per page: the title
// typed on its tab; on the Hard Keys tab "Use Project Setting For All
// Buttons" gives every key the project's join, page flip and template
// data and leaves the key's own controls to the project.
TEST_F(PagePropertiesSheetTest, ThePageTitleAndThePagesHardKeysAreEditedOnTheirTabs) {
  CPageView* view = OpenProjectOf("QLT-6000", false);
  ASSERT_NE(view, nullptr);
  CPrjItem* page = view->GetPageItem();
  CPrjDoc* project = page->GetDocument();
  ASSERT_NE(project, nullptr);
  project->SyncProjectHardKeys();
  ASSERT_FALSE(project->GetPrjData()->m_hardKeys.empty());
  project->GetPrjData()->m_hardKeys[0]->m_strJoin = "40";
  project->GetPrjData()->m_hardKeys[0]->m_strTemplateData = "menu key";
  CPageData& data = *page->GetPageData();
  data.m_bUseProjectKeys = 0;
  std::vector<wxString> captions;
  bool ownControlsAtFirst = false, ownControlsAfter = true, pictureShown = false;
  wxString joinShown;
  ModalDriver driver({
      {[] { return Sheet() && OnScreen(Sheet()); },
       [&] {
         wxDialog& sheet = *Sheet();
         for (size_t i = 0; i < Tabs(sheet)->GetPageCount(); ++i) captions.push_back(Tabs(sheet)->GetPageText(i));
         ClickTab(sheet, "Title");
         auto* title = Shown<wxTextCtrl>(&sheet, "m_title");
         ASSERT_NE(title, nullptr);
         ASSERT_TRUE(ClickInsideUntil(title, wxPoint(title->GetClientSize().x / 3, title->GetClientSize().y / 2),
                                      [&] { return title->HasFocus(); }));
         m_sim.Char('a', wxMOD_CONTROL);
         m_sim.Text("Welcome");
       }},
      {[&] { return Sheet() && Shown<wxTextCtrl>(Sheet(), "m_title")->GetValue() == "Welcome"; },
       [&] {
         wxDialog& sheet = *Sheet();
         Shoot(sheet, "page-sheet-title.png");
         ClickTab(sheet, "Hard Keys");
         ownControlsAtFirst = Shown<wxChoice>(&sheet, "m_pageFlip")->IsEnabled();
         // The panel's picture of its keys, from the device database.
         pictureShown = sheet.FindWindow("m_keyImage") && sheet.FindWindow("m_keyImage")->IsShown() &&
                        !sheet.FindWindow("m_noImage")->IsShown();
         Shoot(sheet, "page-sheet-hardkeys.png");
         Click(Shown<wxCheckBox>(&sheet, "m_allKeys"));
       }},
      {[&] { return Sheet() && Shown<wxCheckBox>(Sheet(), "m_allKeys")->GetValue(); },
       [&] {
         wxDialog& sheet = *Sheet();
         PumpUntilIdle();
         ownControlsAfter =
             Shown<wxChoice>(&sheet, "m_pageFlip")->IsEnabled() || Shown<wxCheckBox>(&sheet, "m_thisKey")->IsEnabled();
         joinShown = Shown<wxComboBox>(&sheet, "m_join")->GetValue();
         Shoot(sheet, "page-sheet-hardkeys-project.png");
         Click(sheet.FindWindow(wxID_OK));
       }},
  });
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 30000)) << driver.StepsTaken();
  EXPECT_EQ(captions,
            (std::vector<wxString>{"Display", "Title", "Join", "Image", "Compile", "Description", "Hard Keys"}));
  EXPECT_TRUE(ownControlsAtFirst);
  EXPECT_TRUE(pictureShown);
  EXPECT_FALSE(ownControlsAfter);
  EXPECT_EQ(joinShown, "40");
  EXPECT_EQ(std::string(data.m_strTitle.GetString()), "Welcome");
  EXPECT_EQ(data.m_bUseProjectKeys, 1);
  ASSERT_FALSE(data.m_hardKeys.empty());
  EXPECT_EQ(std::string(data.m_hardKeys[0]->m_strJoin.GetString()), "40");
  EXPECT_EQ(std::string(data.m_hardKeys[0]->m_strTemplateData.GetString()), "menu key");
}

// A new page of the demo uses the project's hard keys: its Hard Keys tab
// shows the project's join, page flip and template data for every key.
// A page with keys of its own, one of which follows the project by its own
// box: that key shows the project's settings too, the others their own.
TEST_F(PagePropertiesSheetTest, APageThatUsesTheProjectsHardKeysShowsTheProjectsSettings) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  HardKeyArray& keys = demo->GetPrjData()->m_hardKeys;
  ASSERT_GE(keys.size(), 3u);
  keys[0]->m_strJoin = "71";
  keys[0]->m_strTemplateData = "menu key";
  keys[1]->m_strJoin = "72";
  keys[2]->m_strJoin = "73";
  ASSERT_EQ(keys[0]->m_strPageFlip, "Main");
  ASSERT_EQ(keys[1]->m_strPageFlip, "(Return)");
  ASSERT_EQ(keys[2]->m_strPageFlip, "Lights");
  CPrjItem* den = demo->CreatePageItem("Den", FALSE);
  ASSERT_NE(den, nullptr);
  CPageData& own = *den->GetPageData();
  own.m_bUseProjectKeys = 0;
  demo->SyncPageHardKeys(den);
  ASSERT_GE(own.m_hardKeys.size(), 3u);
  for (size_t i = 0; i < own.m_hardKeys.size(); ++i)
    own.m_hardKeys[i]->m_strJoin.Format("%d", 300 + static_cast<int>(i));
  own.m_hardKeys[2]->m_nKeyInt0 = 1;
  // A key as the tab shows it: "join | page flip | template data".
  const auto shown = [](wxDialog& sheet) {
    return (Shown<wxComboBox>(&sheet, "m_join")->GetValue() + " | " +
            Shown<wxChoice>(&sheet, "m_pageFlip")->GetStringSelection() + " | " +
            Shown<wxTextCtrl>(&sheet, "m_templateData")->GetValue())
        .ToStdString();
  };
  // The keys shown, one by one, as "Button:" chooses them.
  const auto readKeys = [&](CPageView* view, const char* shot, std::vector<std::string>& seen) {
    ASSERT_NE(view, nullptr);
    ModalDriver driver({
        {[] { return Sheet() && OnScreen(Sheet()); },
         [&] {
           wxDialog& sheet = *Sheet();
           ClickTab(sheet, "Hard Keys");
           for (const char* key : {"Menu", "Up", "Down"}) {
             Pick(Shown<wxChoice>(&sheet, "m_button"), key);
             PumpUntilIdle();
             seen.push_back(shown(sheet));
           }
           Shoot(sheet, shot);
           Click(sheet.FindWindow(wxID_CANCEL));
         }},
    });
    DoubleClickBarePage(*view);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 30000)) << driver.StepsTaken();
  };
  std::vector<std::string> lobby, den3;
  readKeys(OpenNewPage(*demo, "Lobby", false), "page-sheet-hardkeys-uses-project.png", lobby);
  frame->SyncProjects();
  frame->ShowPage(*demo, *den);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == den; }));
  readKeys(WaitForActivePageView()->View(), "page-sheet-hardkeys-one-follows-project.png", den3);
  EXPECT_EQ(lobby, (std::vector<std::string>{"71 | Main | menu key", "72 | (Return) | demo", "73 | Lights | demo"}));
  EXPECT_EQ(den3, (std::vector<std::string>{"300 | (None) | ", "301 | (None) | ", "73 | Lights | demo"}));
}

}  // namespace
}  // namespace qvguitest

namespace qvguitest {
namespace {

// The Display tab's picture beside the resize modes plays the way to the
// mode clicked; the Image tab's "16 Bits" lets the picture be dithered and
// goes into the page with OK.
TEST_F(PagePropertiesSheetTest, TheResizePicturePlaysTheModeAndSixteenBitsLetsTheBackgroundBeDithered) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  CPageView* view = OpenNewPage(*demo, "Lobby", false);
  ASSERT_NE(view, nullptr);
  CPrjItem* page = view->GetPageItem();
  CPageData& data = *page->GetPageData();
  page->SetPageResizeMode(0);
  data.m_b16Bit = 0;
  const int stepsBefore = UndoSteps(*page);
  // Where the picture's smaller page shows the object shrunk (scale) and
  // where it shows it cut off at the page's edge (crop).
  const auto blue = [](const wxImage& shot, int x, int y) {
    return shot.GetBlue(x, y) > 150 && shot.GetRed(x, y) < 60 && shot.GetGreen(x, y) < 140;
  };
  const auto shows = [&](bool crop) {
    wxWindow* picture = Sheet() ? Sheet()->FindWindow("m_resizePicture") : nullptr;
    if (!picture || !OnScreen(picture)) return false;
    const wxImage shot = ClientShot(picture);
    return crop ? blue(shot, 100, 19) : blue(shot, 86, 10) && !blue(shot, 100, 19);
  };
  bool boxShown = false, ditheringBefore = true;
  ModalDriver driver(
      {
          {[] { return Sheet() && OnScreen(Sheet()); }, [&] { Click(Shown<wxRadioButton>(Sheet(), "m_scale")); }},
          {[&] { return shows(false); }, [&] { Click(Shown<wxRadioButton>(Sheet(), "m_crop")); }},
          {[&] { return shows(true); },
           [&] {
             wxDialog& sheet = *Sheet();
             Shoot(sheet, "page-sheet-display-resize-picture.png");
             ClickTab(sheet, "Image");
           }},
          {[] { return Sheet()->FindWindow("m_16Bits") && OnScreen(Sheet()->FindWindow("m_16Bits")); },
           [&] {
             wxDialog& sheet = *Sheet();
             boxShown = true;
             ditheringBefore = sheet.FindWindow("m_enableDithering")->IsEnabled();
             Click(Shown<wxCheckBox>(&sheet, "m_16Bits"));
           }},
          {[] { return Sheet()->FindWindow("m_enableDithering")->IsEnabled(); },
           [&] { Click(Shown<wxCheckBox>(Sheet(), "m_enableDithering")); }},
          {[&] { return data.GetResContainer().m_bDither != 0; },
           [&] {
             wxDialog& sheet = *Sheet();
             Shoot(sheet, "page-sheet-image-16-bits.png");
             Click(sheet.FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(60));
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 70000)) << driver.StepsTaken() << Said();
  EXPECT_TRUE(boxShown);
  EXPECT_FALSE(ditheringBefore);
  EXPECT_EQ(page->GetPageResizeMode(), 1);
  EXPECT_EQ(data.m_b16Bit, 1);
  EXPECT_EQ(data.GetResContainer().m_bDither, 1);
  ASSERT_EQ(UndoSteps(*page), stepsBefore + 1);
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(page->GetPageData()->m_b16Bit, 0);
}

// A file chosen on the Image tab that is named as one of the project's
// images replaces that image only after the designer's Yes.
TEST_F(PagePropertiesSheetTest, AChosenFileNamedAsAProjectImageReplacesItAfterTheQuestion) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  CPageView* view = OpenNewPage(*demo, "Terrace", false);
  ASSERT_NE(view, nullptr);
  CPageData& data = *view->GetPageItem()->GetPageData();
  ASSERT_NE(demo->LoadImageFileResource(CString(QV_SOURCE_ROOT "/data/ZDLX-1to1.bmp")), nullptr);
  std::filesystem::create_directories(File("other"));
  const std::string other = File("other/ZDLX-1to1.bmp");
  {
    wxImage red(40, 20);
    red.SetRGB(wxRect(0, 0, 40, 20), 220, 0, 0);
    ASSERT_TRUE(red.SaveFile(other, wxBITMAP_TYPE_BMP));
  }
  std::ifstream in(other, std::ios::binary);
  const std::vector<BYTE> chosen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto replaced = [&] {
    const CResourceItem* image = demo->FindResource(CResourceItem::kImage, "ZDLX-1to1.bmp");
    return image && image->GetData() == chosen;
  };
  // The answer outlives the test's body (the frame's end may still ask):
  // it keeps what it was asked itself.
  auto asked = std::make_shared<std::string>();
  answer = [asked](const qv::ui::MessageBoxRequest& request) {
    *asked = request.text.GetString();
    return IDYES;
  };
  std::unique_ptr<FileDialogHand> files;
  ModalDriver driver(
      {
          {[] { return Sheet() && OnScreen(Sheet()); },
           [&] {
             wxDialog& sheet = *Sheet();
             ClickTab(sheet, "Image");
             files = ChooseFile("Open", other, "page-sheet-image-replace-browse.png");
             Click(Shown<wxButton>(&sheet, "m_browse"));
           }},
          {[&] { return replaced() && data.GetResContainer().GetResourceName() == "ZDLX-1to1.bmp"; },
           [&] {
             wxDialog& sheet = *Sheet();
             Shoot(sheet, "page-sheet-image-replaced.png");
             Click(sheet.FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(60));
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 70000)) << driver.StepsTaken() << Said();
  EXPECT_TRUE(files && files->Seen());
  EXPECT_EQ(*asked,
            "The image 'ZDLX-1to1.bmp' already exists in the project.\nThis will replace the existing image file and "
            "assign the new file to all objects that use it.\nThis action is irreversible! Do you wish to continue?");
  EXPECT_TRUE(replaced());
  EXPECT_EQ(std::string(data.GetResContainer().GetResourceName().GetString()), "ZDLX-1to1.bmp");
}

// A press on the drop-down part of a popup window's join box opens the join
// map; the free join clicked there is the window's show/hide join.
TEST_F(PagePropertiesSheetTest, APopupsShowHideJoinIsPickedInTheJoinMap) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  CPageView* view = OpenNewPage(*demo, "Alarm Popup", true);
  ASSERT_NE(view, nullptr);
  CPrjItem* popup = view->GetPageItem();
  int free = 0;
  for (int join = 1; join <= 20 && !free; ++join)
    if (!demo->Joins().IsDigitalJoinUsed(join)) free = join;
  ASSERT_GT(free, 0);
  wxComboBox* box = nullptr;
  wxDialog* map = nullptr;
  ModalDriver driver(
      {
          {[] { return Sheet() && OnScreen(Sheet()); },
           [&] {
             ClickTab(*Sheet(), "Design");
             box = Shown<wxComboBox>(Sheet(), "m_showHideJoin");
           }},
          // A press on the drop-down part (the toolkit's button inside the box
          // takes the pointer's moves: the press is waited on as the map).
          {[&] { return box && OnScreen(box) && box->IsEnabled(); },
           [&] { ClickInside(box, wxPoint(box->GetClientSize().x - 8, box->GetClientSize().y / 2)); }},
          {[&] { return (map = ShownJoinMap()) != nullptr && OnScreen(map); },
           [&] {
             EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(map)), "page-sheet-popup-join-map.png"), "");
             Mouse mouse;
             EXPECT_TRUE(mouse.MoveTo(MapCells(map), MapCellCentre(free, 1)));
           }},
          {[&] { return MapCells(map)->GetToolTipText() == "Not Used"; }, [] { Mouse().Simulator().MouseClick(); }},
          {[&] { return !ShownJoinMap() && box->GetValue() == wxString::Format("%d", free); },
           [&] {
             Shoot(*Sheet(), "page-sheet-popup-join-picked.png");
             Click(Sheet()->FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(90));
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 95000)) << driver.StepsTaken() << Said();
  EXPECT_EQ(popup->GetPageData()->GetJoin().GetNumber(), free);
}

}  // namespace
}  // namespace qvguitest

namespace qvguitest {
namespace {

// The animation's own dialog over the sheet, or null.
wxDialog* ShownAnimationDialog() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal() && dialog->IsShown() &&
                                                        dialog->GetTitle().EndsWith(" Properties") &&
                                                        !dialog->FindWindow("m_pages"))
      return dialog;
  return nullptr;
}

// On the Header / Footer tab a press on the header join box's drop-down part
// opens the join map of serial joins; the join clicked there drives the
// header, whose text box then rests.
TEST_F(PagePropertiesSheetTest, TheHeaderJoinIsPickedInTheJoinMap) {
  CPageView* view = OpenProjectOf("ZDLX-2", false);
  ASSERT_NE(view, nullptr);
  CPageData& data = *view->GetPageItem()->GetPageData();
  wxComboBox* box = nullptr;
  wxDialog* map = nullptr;
  ModalDriver driver(
      {
          {[] { return Sheet() && OnScreen(Sheet()); },
           [&] {
             ClickTab(*Sheet(), "Header / Footer");
             box = Shown<wxComboBox>(Sheet(), "m_headerJoin");
           }},
          // The press is only sent: the map runs once this step is done.
          {[&] { return box && OnScreen(box); },
           [&] { ClickInside(box, wxPoint(box->GetClientSize().x - 8, box->GetClientSize().y / 2)); }},
          {[&] { return (map = ShownJoinMap()) != nullptr && OnScreen(map); },
           [&] {
             EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(map)), "page-sheet-header-join-map.png"), "");
             Mouse mouse;
             EXPECT_TRUE(mouse.MoveTo(MapCells(map), MapCellCentre(2, 1)));
           }},
          {[&] { return MapCells(map)->GetToolTipText() == "Not Used"; }, [] { Mouse().Simulator().MouseClick(); }},
          {[&] { return !ShownJoinMap() && data.m_nHeaderJoin == 2; },
           [&] {
             EXPECT_EQ(box->GetValue(), "2");
             EXPECT_FALSE(Sheet()->FindWindow("m_headerText")->IsEnabled());
             Shoot(*Sheet(), "page-sheet-header-join-picked.png");
             Click(Sheet()->FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(60));
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 70000)) << driver.StepsTaken() << Said();
  EXPECT_EQ(data.m_nHeaderJoin, 2);
}

// The Image tab's "Additional..." opens the page's background animation in
// the animation's own dialog: on a page without one, a new animation over
// the page that its dialog gave no frames (they come from the property
// grid's images) is not made.
TEST_F(PagePropertiesSheetTest, AdditionalOpensTheBackgroundAnimationInItsOwnDialog) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  CPageView* view = OpenNewPage(*demo, "Garden", false);
  ASSERT_NE(view, nullptr);
  CPrjItem* page = view->GetPageItem();
  ASSERT_EQ(page->GetBackgroundAnimation(), nullptr);
  // Opens the sheet, clicks "Additional..." on its Image tab and closes the
  // animation's dialog with the button given; what the dialog showed.
  const auto additional = [&](int button, const char* picture) {
    wxString title, category;
    ModalDriver driver(
        {
            {[] { return Sheet() && OnScreen(Sheet()); }, [&] { ClickTab(*Sheet(), "Image"); }},
            // The click is only sent: the animation's dialog runs once this
            // step is done.
            {[] { return Sheet()->FindWindow("m_additional") && OnScreen(Sheet()->FindWindow("m_additional")); },
             [&] {
               wxWindow* press = Sheet()->FindWindow("m_additional");
               ClickInside(press, wxPoint(press->GetClientSize().x / 2, press->GetClientSize().y / 2));
             }},
            {[] { return ShownAnimationDialog() && OnScreen(ShownAnimationDialog()); },
             [&, button, picture] {
               wxDialog& dialog = *ShownAnimationDialog();
               title = dialog.GetTitle();
               category = Shown<wxChoice>(&dialog, "m_category")->GetStringSelection();
               PumpUntilIdle();
               EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(dialog)), picture), "");
               Click(dialog.FindWindow(button));
             }},
            {[] { return !ShownAnimationDialog() && Sheet(); },
             [&] {
               Shoot(*Sheet(), "page-sheet-image-after-additional.png");
               Click(Sheet()->FindWindow(wxID_OK));
             }},
        },
        std::chrono::seconds(60));
    DoubleClickBarePage(*view);
    EXPECT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 70000)) << driver.StepsTaken() << Said();
    return std::pair{title, category};
  };
  const auto [title, category] = additional(wxID_OK, "page-sheet-background-animation-new.png");
  EXPECT_EQ(title, "Page Image Properties");
  EXPECT_FALSE(category.empty());
  EXPECT_EQ(page->GetBackgroundAnimation(), nullptr);
  EXPECT_TRUE(page->GetPageData()->GetResContainer().GetResourceName().IsEmpty());
}

// On a panel with dynamic graphics: a subpage's background made transparent
// in the colour picker, a protected join path refused when its box is left,
// another join path bringing the stand-in picture onto the page; OK is one
// undo step and the compile hands the join to the page.
TEST_F(PagePropertiesSheetTest, ASubpagesTransparentBackgroundAndDynamicGraphicJoinAreSetInTheSheet) {
  // The program ships the stand-in picture in its graphics folder.
  constexpr const char* kPlaceholder = "~Norvane Dynamic Graphic.jpg";
  std::filesystem::create_directories(File("data/Graphics"));
  std::filesystem::copy_file(QV_SOURCE_ROOT "/data/Graphics/~Norvane Dynamic Graphic.jpg",
                             File("data/Graphics/") + kPlaceholder);
  CPageView* view = OpenProjectOf("TPS-770", true);
  ASSERT_NE(view, nullptr);
  CPrjItem* subpage = view->GetPageItem();
  CPrjDoc* project = subpage->GetDocument();
  ASSERT_NE(project, nullptr);
  project->GetPrjData()->m_protect.SetSerialRange(40, 49);
  project->GetPrjData()->m_protect.m_bActive = TRUE;
  // An opaque background to begin with (a new subpage takes the
  // project's).
  CPageData& data = *subpage->GetPageData();
  data.m_wBack = 0;
  const int stepsBefore = UndoSteps(*subpage);
  const auto picker = [] { return ColourPickerOnScreen(); };
  const auto pickerSays = [&](const char* text) {
    auto* description = picker() ? dynamic_cast<wxStaticText*>(picker()->FindWindow("m_description")) : nullptr;
    return description && description->GetLabel() == text;
  };
  wxComboBox* path = nullptr;
  wxComboBox* errorJoin = nullptr;
  wxString errorShown;
  ModalDriver driver({
      // The Image tab's join path first.
      {[] { return Sheet() && OnScreen(Sheet()); },
       [&] {
         wxDialog& sheet = *Sheet();
         ClickTab(sheet, "Image");
         path = Shown<wxComboBox>(&sheet, "m_serialJoinPath");
         ASSERT_NE(path, nullptr);
         TypeInto(path, "45");
       }},
      {[&] { return Said().find("Join 45 is protected join") != std::string::npos && path->GetValue() == "None"; },
       [&] {
         EXPECT_EQ(data.m_nDynamicPathJoin, 0);
         TypeInto(path, "12");
       }},
      // "Auto" gives the error report the next free analog join.
      {[&] { return data.GetResContainer().GetResourceName() == kPlaceholder; },
       [&] {
         errorJoin = Shown<wxComboBox>(Sheet(), "m_analogErrorJoin");
         ASSERT_NE(errorJoin, nullptr);
         Click(Sheet()->FindWindow("m_analogAuto"));
       }},
      {[&] { return errorJoin->GetValue() != "None"; },
       [&] {
         wxDialog& sheet = *Sheet();
         Shoot(sheet, "page-sheet-dynamic-graphic.png");
         ClickTab(sheet, "Display");
         wxWindow* button = sheet.FindWindow("m_colour");
         ASSERT_NE(button, nullptr);
         if (picker()) return;
         ClickInside(button, wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2));
       },
       std::chrono::seconds(3)},
      // The picker offers Transparent for the subpage.
      {[&] {
         wxWindow* transparent = picker() ? picker()->FindWindow("m_transparent") : nullptr;
         return transparent && OnScreen(transparent);
       },
       [&] {
         wxWindow* transparent = picker()->FindWindow("m_transparent");
         EXPECT_TRUE(RepeatUntil([&] { Click(transparent); }, [&] { return pickerSays("TRANSPARENT"); }));
       }},
      {[&] { return pickerSays("TRANSPARENT"); },
       [&] {
         EXPECT_EQ(CheckShot(SettledClientShot(picker()), "page-sheet-transparent-picker.png"), "");
         Click(picker()->FindWindow(wxID_OK));
       }},
      // The page is transparent at once.
      {[&] { return !picker() && data.m_wBack == 2; },
       [&] {
         wxDialog& sheet = *Sheet();
         errorShown = errorJoin->GetValue();
         Shoot(sheet, "page-sheet-transparent.png");
         Click(sheet.FindWindow(wxID_OK));
       }},
  });
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 7u);
  EXPECT_EQ(data.m_wBack, 2);
  EXPECT_EQ(data.m_nDynamicPathJoin, 12);
  EXPECT_GT(data.m_nDynamicErrorJoin, 0);
  EXPECT_EQ(wxString::Format("%d", data.m_nDynamicErrorJoin), errorShown);
  EXPECT_NE(project->FindResource(CResourceItem::kImage, kPlaceholder), nullptr);
  EXPECT_EQ(UndoSteps(*subpage), stepsBefore + 1);
  view->InvalidateAll();
  EXPECT_EQ(CheckShot(SettledClientShot(frame->ActivePageView()), "page-sheet-dynamic-graphic-page.png"), "");
  // The compile hands the join and the stand-in picture to the page.
  g_compiled.clear();
  {
    qv::compile::CCompileLogWindow log;
    qv::compile::CProjectCompiler compiler(*project, &log);
    compiler.SetGenericConversionFactory([] { return std::make_unique<RecordsPages>(); });
    std::string lines;
    const int compiled = compiler.RunCompile(FALSE, FALSE);
    for (const CString& line : log.GetLines()) lines += std::string(line.GetString()) + "\n";
    EXPECT_EQ(compiled, 1) << lines;
  }
  ASSERT_TRUE(g_compiled.count("Panel"));
  EXPECT_EQ(g_compiled["Panel"].graphicSerialJoin, 12);
  EXPECT_NE(g_compiled["Panel"].image.find("Dynamic Graphic"), std::string::npos) << g_compiled["Panel"].image;
  // One step back: opaque again, no join path.
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(subpage->GetPageData()->m_wBack, 0);
  EXPECT_EQ(subpage->GetPageData()->m_nDynamicPathJoin, 0);
}

// On a popup window's Design tab an analog join typed for the width drives
// the width, whose box can then no longer be typed into; choosing the type
// again shows the join; OK keeps it.
TEST_F(PagePropertiesSheetTest, AWidthJoinTypedOnThePopupsDesignTabIsKept) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  CPageView* view = OpenNewPage(*demo, "Volume Popup", true);
  ASSERT_NE(view, nullptr);
  CPrjItem* popup = view->GetPageItem();
  wxComboBox* join = nullptr;
  wxTextCtrl* width = nullptr;
  ModalDriver driver({
      {[] { return Sheet() && OnScreen(Sheet()); },
       [&] {
         wxDialog& sheet = *Sheet();
         ClickTab(sheet, "Design");
         Pick(Shown<wxChoice>(&sheet, "m_joinType"), "Width");
         join = Shown<wxComboBox>(&sheet, "m_analogJoin");
         width = Shown<wxTextCtrl>(&sheet, "m_width");
         ASSERT_NE(width, nullptr);
         EXPECT_TRUE(width->IsEnabled());
         TypeInto(join, "7");
       }},
      {[&] { return !width->IsEnabled(); },
       [&] {
         wxDialog& sheet = *Sheet();
         Pick(Shown<wxChoice>(&sheet, "m_joinType"), "Left");
         EXPECT_EQ(join->GetValue(), "None");
         Pick(Shown<wxChoice>(&sheet, "m_joinType"), "Width");
         EXPECT_EQ(join->GetValue(), "7");
         Shoot(sheet, "page-sheet-popup-width-join.png");
         Click(sheet.FindWindow(wxID_OK));
       }},
  });
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 30000)) << driver.StepsTaken() << Said();
  EXPECT_EQ(driver.StepsTaken(), 2u);
  // Left, top, width, height: the width's join.
  EXPECT_EQ(popup->GetPageData()->m_popup[5], 7);
  EXPECT_EQ(popup->GetPageData()->m_popup[3], 0);
}

// On a character page the frame around the page shows, as the remote's
// display does, the header above the page and the footer below it with
// its arrow mark, as soon as the sheet changes them.
TEST_F(PagePropertiesSheetTest, TheHeaderAndFooterSetInTheSheetShowInTheFrameAroundACharacterPage) {
  // The program's data folder holds the handset picture.
  const std::filesystem::path shipped(qv::NativePath(qv::shell::GetDataFolder()));
  std::filesystem::create_directories(shipped);
  std::filesystem::copy_file(QV_SOURCE_ROOT "/data/ZDLX-1to1.bmp", shipped / "ZDLX-1to1.bmp",
                             std::filesystem::copy_options::overwrite_existing);
  CPageView* view = OpenProjectOf("ZDLX-2", false);
  ASSERT_NE(view, nullptr);
  auto* characters = dynamic_cast<CDrawCView*>(view);
  ASSERT_NE(characters, nullptr);
  ASSERT_TRUE(characters->IsDeviceFrameShown());
  CPageData& data = *view->GetPageItem()->GetPageData();
  const CDCVPnlBarWin& top = characters->GetFrameBar(0).GetLcdWindow();
  const CDCVPnlBarWin& bottom = characters->GetFrameBar(1).GetLcdWindow();
  ModalDriver driver({
      {[] { return Sheet() && OnScreen(Sheet()); },
       [&] {
         wxDialog& sheet = *Sheet();
         ClickTab(sheet, "Header / Footer");
         Type(Shown<wxTextCtrl>(&sheet, "m_headerText"), "Lobby");
       }},
      {[&] { return data.m_strHeader == "Lobby" && top.GetLine1() == "Lobby"; },
       [&] { Type(Shown<wxTextCtrl>(Sheet(), "m_footerText"), "Back"); }},
      {[&] { return data.m_strFooter == "Back" && bottom.GetLine2() == "Back"; },
       [&] { Click(Shown<wxCheckBox>(Sheet(), "m_nextIndicator")); }},
      {[&] { return (data.m_nIndicatorFlags & 0xFFFF) == 1 && !bottom.LayoutLine2().rightArrowFill.IsRectEmpty(); },
       [&] { Click(Sheet()->FindWindow(wxID_OK)); }},
  });
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 30000)) << driver.StepsTaken();
  const wxImage shot = WaitUntilShownAsPainted(frame->ActivePageView(), *view);
  EXPECT_EQ(CheckShot(shot.GetSubImage(wxRect(0, 0, 190, 245)).Scale(570, 735, wxIMAGE_QUALITY_NEAREST),
                      "character-page-header-footer.png"),
            "");
  // On the screen: black writing on the white lines right above and below
  // the page, and the ">" at the footer's right end.
  auto inked = [&shot](const CDCVPnlBarWin& window, const CRect& part) {
    CRect rect = part;
    rect.OffsetRect(window.GetWindowRect().left, window.GetWindowRect().top);
    bool ink = false, paper = false;
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) {
        const bool black = shot.GetRed(x, y) == 0 && shot.GetGreen(x, y) == 0 && shot.GetBlue(x, y) == 0;
        const bool white = shot.GetRed(x, y) == 255 && shot.GetGreen(x, y) == 255 && shot.GetBlue(x, y) == 255;
        ink = ink || black;
        paper = paper || white;
      }
    return ink && paper;
  };
  EXPECT_TRUE(inked(top, top.LayoutLine1().text));
  EXPECT_TRUE(inked(bottom, bottom.LayoutLine2().text));
  EXPECT_TRUE(inked(bottom, bottom.LayoutLine2().rightArrowFill));
  const CPoint page = characters->GetPageInset();
  EXPECT_EQ(top.GetWindowRect().top + top.LayoutLine1().fill.bottom, page.y);
  EXPECT_EQ(bottom.GetWindowRect().top + bottom.LayoutLine2().fill.top, page.y + data.m_nHeight);
}

// The page text of the compiled archive that names the page, as the phone
// reads it; empty when no archive under the folder holds it.
std::string CompiledPageText(const std::filesystem::path& folder, const std::string& page) {
  const std::string head = "<Control Type='Page' Name='" + page + "'";
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
    if (file.path().extension() != ".zip") continue;
    std::vector<qv::zip::Entry> entries;
    if (!qv::zip::ListEntries(file.path().string(), entries)) continue;
    for (const qv::zip::Entry& entry : entries) {
      std::vector<std::uint8_t> bytes;
      if (!qv::zip::ReadEntry(file.path().string(), entry.name, bytes)) continue;
      std::string text(bytes.begin(), bytes.end());
      if (text.find(head) != std::string::npos) return text;
    }
  }
  return {};
}

// On the phone application's panel a page names the transition it comes
// onto the screen with: chosen on the sheet's "Page Flip Effect" tab with
// its duration, or the project's own; OK is one undo step and the compiled
// page carries the transition.
TEST_F(PagePropertiesSheetTest, APagesFlipTransitionChosenInTheSheetIsCompiledIntoThePage) {
  CPageView* view = OpenProjectOf("FENNIK-PHONE", false);
  ASSERT_NE(view, nullptr);
  CPrjItem* page = view->GetPageItem();
  CPrjDoc* project = page->GetDocument();
  CPageData& data = *page->GetPageData();
  const int effectBefore = data.m_nInitialEffect, timeBefore = data.m_nInitialTime;
  const int stepsBefore = UndoSteps(*page);
  std::vector<wxString> captions, effects;
  wxTextCtrl* duration = nullptr;
  ModalDriver driver({
      {[] { return Sheet() && OnScreen(Sheet()); },
       [&] {
         wxDialog& sheet = *Sheet();
         for (size_t i = 0; i < Tabs(sheet)->GetPageCount(); ++i) captions.push_back(Tabs(sheet)->GetPageText(i));
         ClickTab(sheet, "Page Flip Effect");
         auto* list = Shown<wxChoice>(&sheet, "m_effectType");
         ASSERT_NE(list, nullptr);
         for (unsigned i = 0; i < list->GetCount(); ++i) effects.push_back(list->GetString(i));
         duration = Shown<wxTextCtrl>(&sheet, "m_duration");
         ASSERT_NE(duration, nullptr);
         // A new page comes on without a transition.
         EXPECT_EQ(list->GetStringSelection(), "None");
         EXPECT_FALSE(duration->IsEnabled());
         Shoot(sheet, "page-sheet-flip-effect-none.png");
         Pick(list, "Slide Left");
       }},
      {[&] { return duration->IsEnabled() && duration->GetValue() == "0.25"; }, [&] { Type(duration, "0.5"); }},
      {[&] { return duration->GetValue() == "0.5"; },
       [&] {
         Shoot(*Sheet(), "page-sheet-flip-effect.png");
         Click(Sheet()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 30000)) << driver.StepsTaken() << Said();
  EXPECT_EQ(driver.StepsTaken(), 3u);
  EXPECT_EQ(captions.back(), "Page Flip Effect");
  EXPECT_EQ(effects, (std::vector<wxString>{"Fade", "None", "Slide Down", "Slide Left", "Slide Right", "Slide Up",
                                            "Use Project Setting"}));
  EXPECT_EQ(data.m_nInitialEffect, pnlGetPageFlipEffectValue("Slide Left"));
  EXPECT_EQ(data.m_nInitialTime, 50);
  ASSERT_EQ(UndoSteps(*page), stepsBefore + 1);
  // The compiled page comes on with it.
  const auto compile = [&] {
    qv::compile::CCompileLogWindow log;
    qv::compile::CProjectCompiler compiler(*project, &log);
    std::string lines;
    const int compiled = compiler.RunCompile(FALSE, FALSE);
    for (const CString& line : log.GetLines()) lines += std::string(line.GetString()) + "\n";
    EXPECT_EQ(compiled, 1) << lines;
    return CompiledPageText(File("projects"), "Start");
  };
  std::string text = compile();
  EXPECT_NE(text.find("<Control Type='Page' Name='Start' Transition='2' TransitionDuration='0.5'>"), std::string::npos)
      << text;
  // The project's own transition, chosen on the Project Properties sheet's
  // "Page Flip Effect" tab (which offers no project setting), where the
  // page takes it.
  const int projectTransitionBefore = project->GetPrjData()->m_nDefaultTransition;
  {
    std::vector<wxString> offered;
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      ClickTab(sheet, "Page Flip Effect");
      auto* list = Shown<wxChoice>(&sheet, "m_effectType");
      ASSERT_NE(list, nullptr);
      for (unsigned i = 0; i < list->GetCount(); ++i) offered.push_back(list->GetString(i));
      EXPECT_EQ(list->GetStringSelection(), "None");
      Pick(list, "Fade");
      // The project keeps the panel's own duration.
      EXPECT_FALSE(Shown<wxTextCtrl>(&sheet, "m_duration")->IsEnabled());
      Shoot(sheet, "project-properties-page-flip.png");
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(qv::windows::cmd::kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
    EXPECT_EQ(offered, (std::vector<wxString>{"Fade", "None", "Slide Down", "Slide Left", "Slide Right", "Slide Up"}));
  }
  EXPECT_EQ(project->GetPrjData()->m_nDefaultTransition, pnlGetPageFlipEffectValue("Fade"));
  EXPECT_EQ(project->GetPrjData()->m_nDefaultTransitionTime, -1);
  ModalDriver again({
      {[] { return Sheet() && OnScreen(Sheet()); },
       [&] {
         wxDialog& sheet = *Sheet();
         ClickTab(sheet, "Page Flip Effect");
         EXPECT_EQ(Shown<wxChoice>(&sheet, "m_effectType")->GetStringSelection(), "Slide Left");
         EXPECT_EQ(Shown<wxTextCtrl>(&sheet, "m_duration")->GetValue(), "0.50");
         Pick(Shown<wxChoice>(&sheet, "m_effectType"), "Use Project Setting");
         EXPECT_FALSE(Shown<wxTextCtrl>(&sheet, "m_duration")->IsEnabled());
         Shoot(sheet, "page-sheet-flip-effect-project.png");
         Click(sheet.FindWindow(wxID_OK));
       }},
  });
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return again.Done() && !Sheet(); }, 30000)) << again.StepsTaken() << Said();
  EXPECT_EQ(static_cast<short>(data.m_nInitialEffect), -1);
  text = compile();
  EXPECT_NE(text.find("<Control Type='Page' Name='Start' Transition='1' TransitionDuration='-1'>"), std::string::npos)
      << text;
  // Undo takes the steps back in the order they were taken, the page's
  // and the project's: the page's second choice, the project's transition,
  // the page's first choice. The page comes on as it did.
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(page->GetPageData()->m_nInitialEffect, pnlGetPageFlipEffectValue("Slide Left"));
  EXPECT_EQ(project->GetPrjData()->m_nDefaultTransition, pnlGetPageFlipEffectValue("Fade"));
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(project->GetPrjData()->m_nDefaultTransition, projectTransitionBefore);
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(page->GetPageData()->m_nInitialEffect, effectBefore);
  EXPECT_EQ(page->GetPageData()->m_nInitialTime, timeBefore);
}

// The sheet opens on the tab it was closed on; a subpage's sheet, which has
// fewer tabs than the page's seventh, opens on its first.
TEST_F(PagePropertiesSheetTest, TheSheetReopensOnTheTabLastUsedOrOnTheFirstWhereThePageHasNoSuchTab) {
  CPageView* subpageView = OpenProjectOf("QLT-6000", true);
  ASSERT_NE(subpageView, nullptr);
  CPrjItem* subpage = subpageView->GetPageItem();
  CPrjDoc* project = subpage->GetDocument();
  CPrjItem* page = project->FindPageByName("Start");
  ASSERT_NE(page, nullptr);
  const auto show = [&](CPrjItem* item) -> CPageView* {
    frame->ShowPage(*project, *item);
    WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == item; });
    qv::windows::CPageViewWindow* window = WaitForActivePageView();
    return window && window->Page() == item ? window->View() : nullptr;
  };
  // Opens the item's sheet, notes the tab it opened on, clicks the tab
  // asked for (none: stays) and closes it with OK.
  const auto run = [&](CPrjItem* item, const char* tab, const char* picture) {
    CPageView* view = show(item);
    wxString openedOn;
    std::vector<wxString> captions;
    ModalDriver driver({
        {[] { return Sheet() && OnScreen(Sheet()); },
         [&] {
           wxDialog& sheet = *Sheet();
           wxNotebook* tabs = Tabs(sheet);
           for (size_t i = 0; i < tabs->GetPageCount(); ++i) captions.push_back(tabs->GetPageText(i));
           openedOn = tabs->GetPageText(static_cast<size_t>(tabs->GetSelection()));
           Shoot(sheet, picture);
           if (tab) ClickTab(sheet, tab);
           Click(sheet.FindWindow(wxID_OK));
         }},
    });
    if (!view) {
      ADD_FAILURE() << "no view of " << item->GetPageName().GetString();
      return std::pair{openedOn, captions};
    }
    DoubleClickBarePage(*view);
    EXPECT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 30000)) << driver.StepsTaken() << Said();
    return std::pair{openedOn, captions};
  };
  const auto [first, pageTabs] = run(page, "Hard Keys", "page-sheet-reopen-first.png");
  ASSERT_EQ(pageTabs.size(), 7u);
  EXPECT_EQ(pageTabs.back(), "Hard Keys");
  EXPECT_EQ(run(page, nullptr, "page-sheet-reopen-hard-keys.png").first, "Hard Keys");
  const auto [onSubpage, subpageTabs] = run(subpage, nullptr, "page-sheet-reopen-subpage.png");
  EXPECT_LT(subpageTabs.size(), 7u);
  EXPECT_EQ(onSubpage, "Display");
}

// "Additional..." on the Image tab makes the page's background animation
// from two pictures chosen on its dialog's Graphic tab: the animation lies
// behind every object with both frames and the page's background becomes
// its first frame.
TEST_F(PagePropertiesSheetTest, AdditionalMakesTheBackgroundAnimationFromPicturesChosenOnItsGraphicTab) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  CPageView* view = OpenNewPage(*demo, "Orchard", false);
  ASSERT_NE(view, nullptr);
  CPrjItem* page = view->GetPageItem();
  ASSERT_EQ(page->GetBackgroundAnimation(), nullptr);
  const std::string folder = File("frames");
  std::filesystem::create_directories(folder);
  WritePrivateProfileString("Folders", "LastGraphicsDirSelected", CString(folder.c_str()),
                            GetQuorvelApp().GetIniFilePath());
  WritePrivateProfileString("Graphics", "TypeIndex", "5", GetQuorvelApp().GetIniFilePath());
  const std::string red = WritePngPicture(File("frames/frame1.png"), 40, 30, {230, 40, 40, 255});
  WritePngPicture(File("frames/frame2.png"), 40, 30, {40, 60, 230, 255});
  wxFileCtrl* files = nullptr;
  wxString title;
  ModalDriver driver(
      {
          {[] { return Sheet() && OnScreen(Sheet()); }, [&] { ClickTab(*Sheet(), "Image"); }},
          {[] { return Sheet()->FindWindow("m_additional") && OnScreen(Sheet()->FindWindow("m_additional")); },
           [&] {
             wxWindow* press = Sheet()->FindWindow("m_additional");
             ClickInside(press, wxPoint(press->GetClientSize().x / 2, press->GetClientSize().y / 2));
           }},
          {[] { return ShownAnimationDialog() && Shown<wxNotebook>(ShownAnimationDialog(), "m_sheet"); },
           [&] {
             title = ShownAnimationDialog()->GetTitle();
             EXPECT_TRUE(ClickSheetTab(*ShownAnimationDialog(), "Graphic"));
           }},
          {[] { return ShownAnimationDialog() && Shown<wxButton>(ShownAnimationDialog(), "m_browse"); },
           [] { ClickOn(Shown<wxButton>(ShownAnimationDialog(), "m_browse")); }},
          // The first picture clicked, the second added with Shift+Down.
          ClickFirstFileStep(files, folder),
          {[&] {
             wxArrayString paths;
             files->GetPaths(paths);
             return paths.size() == 1 && paths[0] == wxString(red);
           },
           [&] { wxUIActionSimulator().Char(WXK_DOWN, wxMOD_SHIFT); }},
          {[&] {
             wxArrayString paths;
             files->GetPaths(paths);
             return paths.size() == 2;
           },
           [&] { ClickOn(ShownGraphicFileDialog()->FindWindow(wxID_OK)); }},
          {[&] {
             return !ShownGraphicFileDialog() && ShownAnimationDialog() &&
                    Shown<wxButton>(ShownAnimationDialog(), "m_append");
           },
           [&] { ClickOn(Shown<wxButton>(ShownAnimationDialog(), "m_append")); }},
          {[&] {
             auto* total =
                 ShownAnimationDialog() ? Shown<wxStaticText>(ShownAnimationDialog(), "m_totalLabel") : nullptr;
             return total && total->GetLabel().StartsWith("Total images: 2");
           },
           [&] {
             PumpUntilIdle();
             EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(ShownAnimationDialog())),
                                 "page-sheet-background-animation-frames.png"),
                       "");
             ClickOn(ShownAnimationDialog()->FindWindow(wxID_OK));
           }},
          {[&] { return !ShownAnimationDialog() && Sheet() && page->GetBackgroundAnimation(); },
           [&] {
             // The project's pictures now hold the frames, the first chosen.
             EXPECT_EQ(Shown<wxChoice>(Sheet(), "m_graphics")->GetStringSelection(), "frame1.png");
             EXPECT_NE(Shown<wxChoice>(Sheet(), "m_graphics")->FindString("frame2.png"), wxNOT_FOUND);
             Shoot(*Sheet(), "page-sheet-image-background-animation.png");
             Click(Sheet()->FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(60));
  DoubleClickBarePage(*view);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 70000)) << driver.StepsTaken() << Said();
  EXPECT_EQ(driver.StepsTaken(), 10u);
  EXPECT_EQ(title, "Page Image Properties");
  CAnimatedObject* animation = page->GetBackgroundAnimation();
  ASSERT_NE(animation, nullptr);
  ASSERT_EQ(animation->GetFrameCount(), 2);
  EXPECT_STREQ(animation->GetFrameName(0).GetString(), "frame1.png");
  EXPECT_STREQ(animation->GetFrameName(1).GetString(), "frame2.png");
  EXPECT_EQ(CObjectIterator(&page->GetPageData()->GetObjectList()).First(), animation);
  EXPECT_EQ(std::string(page->GetPageData()->GetResContainer().GetResourceName().GetString()), "frame1.png");
  EXPECT_EQ(CheckShot(SettledClientShot(frame->ActivePageView()), "page-background-animation.png"), "");
  // The compile hands the page its picture.
  g_compiled.clear();
  {
    qv::compile::CCompileLogWindow log;
    qv::compile::CProjectCompiler compiler(*demo, &log);
    compiler.SetGenericConversionFactory([] { return std::make_unique<RecordsPages>(); });
    std::string lines;
    const int compiled = compiler.RunCompile(FALSE, FALSE);
    for (const CString& line : log.GetLines()) lines += std::string(line.GetString()) + "\n";
    EXPECT_EQ(compiled, 1) << lines;
  }
  // The page is compiled; its first frame is not its picture as well: the
  // animation behind the objects shows it.
  ASSERT_TRUE(g_compiled.count("Orchard"));
  EXPECT_EQ(g_compiled["Orchard"].image, "") << g_compiled["Orchard"].image;
}

// The sheet comes back where it was closed; a stored place partly off the
// screen, or a negative one, is not taken: the sheet is centred instead.
TEST_F(PagePropertiesSheetTest, TheSheetComesBackWhereItWasClosedUnlessThatIsOffTheScreen) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  CPageView* view = OpenNewPage(*demo, "Terrace", false);
  ASSERT_NE(view, nullptr);
  const CString ini = GetQuorvelApp().GetIniFilePath();
  // Opens the sheet, notes where it is and, when asked, moves it there
  // before OK.
  const auto run = [&](std::optional<wxPoint> moveTo) {
    wxPoint shownAt;
    ModalDriver driver({
        {[] { return Sheet() && OnScreen(Sheet()); },
         [&] {
           shownAt = Sheet()->GetScreenPosition();
           if (moveTo) Sheet()->Move(*moveTo);
         }},
        {[&] { return !moveTo || Sheet()->GetScreenPosition() == *moveTo; },
         [&] { Click(Sheet()->FindWindow(wxID_OK)); }},
    });
    DoubleClickBarePage(*view);
    EXPECT_TRUE(WaitUntil([&] { return driver.Done() && !Sheet(); }, 30000)) << driver.StepsTaken() << Said();
    return shownAt;
  };
  run(wxPoint(140, 90));
  EXPECT_EQ(qv::GetProfileNumber(ini, "PagePropsWindow", "Left", -1), 140);
  EXPECT_EQ(qv::GetProfileNumber(ini, "PagePropsWindow", "Top", -1), 90);
  EXPECT_EQ(run(std::nullopt), wxPoint(140, 90));
  // Off the screen: centred over the main window.
  qv::WriteProfileNumber(ini, "PagePropsWindow", "Left", -5);
  const wxPoint centred = run(std::nullopt);
  EXPECT_NE(centred, wxPoint(-5, 90));
  EXPECT_GT(centred.x, 140);
}

}  // namespace
}  // namespace qvguitest
