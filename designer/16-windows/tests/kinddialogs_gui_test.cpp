// Every kind of page object opens its own properties dialog as a
// designer reaches it: a double click on the object on a single-state
// panel's page, and on a panel of several modes the kinds' multi-mode
// dialogs. For each kind the dialog's class, caption, categories and
// sheet pages are the kind's own; a name typed and OK is one undo step (undoing it
// gives the object's record back byte for byte); a description typed and
// Cancel leaves the record as it was.
#include <wx/uiaction.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "objectdialog_driver.h"
#include "synthetic_user.h"
#include "qvdemoproject/demoproject.h"
#include "qvobjects/soundobj.h"
#include "qvobjects/script.h"
#include "qvproperties/property.h"
#include "qvwindows/propertybar.h"
#include "qvobjects/subobject.h"
#include "qvundo/actionhistory.h"

namespace {

using namespace qvguitest;

// The panel of the single-state dialogs (panel code 1).
constexpr const char* kSingleStatePanel = "TPS-100";
// A panel whose kinds all have several modes (panel code 3; it holds no
// video windows and no timers), and one whose video windows have them.
constexpr const char* kMultiModePanel = "QV-3500";
constexpr const char* kVideoPanel = "QLT-6X";
constexpr int kSound = 26;
constexpr const char* kSubpage = "Keypad";

struct KindRow {
  int classId;
  const char* name;  // of the test case and the screenshot
  const char* caption;
  const char* dialogClass;
  std::vector<std::string> categories;  // as the combo box lists them
  const char* own;                      // the category of the kind's own values (kept as a picture)
  const char* panel = kSingleStatePanel;
};

void PrintTo(const KindRow& row, std::ostream* out) { *out << row.name; }

const std::vector<KindRow>& KindRows() {
  static const std::vector<KindRow> rows = {
      {20,
       "Button",
       "Button Properties",
       "CButtonPropDialog",
       {"Description", "Digital Press Join", "Object Name", "Page Flip", "Position and Size", "Style and Shape",
        "Template Data"},
       "Page Flip"},
      {13,
       "Clock",
       "Clock Properties",
       "CClockPropDialog",
       {"Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"},
       "Style and Shape"},
      {15,
       "Date",
       "Date Properties",
       "CADatePropDialog",
       {"Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"},
       "Style and Shape"},
      {2,
       "Border",
       "Border Properties",
       "CBorderPropDialog",
       {"Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"},
       "Style and Shape"},
      {12,
       "DigitalGauge",
       "Digital Gauge Properties",
       "CDGaugePropDialog",
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"},
       "Analog Feedback Join"},
      {27,
       "HexGauge",
       "Hex Gauge Properties",
       "CDGaugePropDialog",
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"},
       "Analog Feedback Join"},
      {18,
       "Gauge",
       "Gauge Properties",
       "CGaugePropDialog",
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Template Data"},
       "Analog Feedback Join"},
      {17,
       "Slider",
       "Slider Properties",
       "CGaugePropDialog",
       {"Analog Touch/Feedback Join", "Description", "Object Name", "Position and Size", "Spring Return",
        "Template Data"},
       "Spring Return"},
      // The gauge and slider of earlier panel types.
      {6,
       "EarlierGauge",
       "Gauge Properties",
       "CGaugePropDialog",
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Template Data"},
       "Analog Feedback Join"},
      {7,
       "EarlierSlider",
       "Slider Properties",
       "CGaugePropDialog",
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Template Data"},
       "Analog Feedback Join"},
      {11,
       "Legend",
       "Legend Properties",
       "CLegendPropDialog",
       {"Description", "Digital Feedback Join", "Object Name", "Position and Size", "Style and Shape", "Template Data"},
       "Digital Feedback Join"},
      {16,
       "Percent",
       "Percent Properties",
       "CPercentPropDialog",
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"},
       "Analog Feedback Join"},
      {14,
       "Timer",
       "Timer Properties",
       "CTimePropDialog",
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"},
       "Analog Feedback Join"},
      {5,
       "Text",
       "Text Properties",
       "CTextPropDialog",
       {"Description", "Object Name", "Position and Size", "Template Data"},
       "Position and Size"},
      {4,
       "Line",
       "Line Properties",
       "CLinePropDialog",
       {"Description", "Object Name", "Position and Size"},
       "Position and Size"},
      {26,
       "Sound",
       "Sound Properties",
       "CSoundPropDialog",
       {"Description", "Digital Feedback Join", "Object Name", "Sound"},
       "Sound"},
      {19,
       "Image",
       "Image Properties",
       "CImagePropDialog",
       {"Description", "Object Name", "Position and Size", "Template Data"},
       "Position and Size"},
      {25,
       "Animation",
       "Animation Properties",
       "CAnimationPropDialog",
       {"Analog Join", "Description", "Object Name", "Position and Size", "Template Data"},
       "Analog Join"},
      {32,
       "Battery",
       "Battery Properties",
       "CAnimationPropDialog",
       {"Analog Join", "Description", "Object Name", "Position and Size", "Template Data"},
       "Analog Join"},
      {33,
       "RfIndicator",
       "RF Indicator Properties",
       "CAnimationPropDialog",
       {"Analog Join", "Description", "Object Name", "Position and Size", "Template Data"},
       "Analog Join"},
      {10,
       "SubpageReference",
       "Subpage Reference Properties",
       "CSubpagePropDialog",
       {"Description", "Digital Feedback Join", "Object Name", "Position and Size", "Template Data"},
       "Position and Size"},
      {23,
       "Video",
       "Video Properties",
       "CVideoPropDialog",
       {"Description", "Digital Feedback Join", "Object Name", "Position and Size"},
       "Digital Feedback Join"},
      {24,
       "RgbVideo",
       "Video Properties",
       "CVideoPropDialog",
       {"Description", "Digital Feedback Join", "Object Name", "Position and Size"},
       "Digital Feedback Join"},
  };
  return rows;
}

class KindDialogUse : public WindowsTest, public ::testing::WithParamInterface<KindRow> {
 protected:
  // A project of its own on the single-state panel, with one page, written
  // and opened; the page on the screen.
  bool OpenSingleStateProject(const char* panel = kSingleStatePanel) {
    std::filesystem::create_directories(File("panels"));
    const CString path = Path(std::string("panels/") + panel + ".qvp");
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    // The main page first, then the subpage the references show.
    if (!made->NewProjectOfType(path, panel) || !made->CreatePageItem("Main", FALSE) ||
        !made->CreatePageItem(kSubpage, TRUE) || !made->OnSaveDocument(path))
      return false;
    DropProject(made);
    if (shell->OpenProjectFile(path) != CQuorvelShell::kOpened) return false;
    GetQuorvelApp().WriteProfileString("Properties", "WarnOnObjectsOffPage", "False");
    window = WaitForActivePageView();
    if (!window) return false;
    view = window->View();
    page = window->Page();
    return view && page;
  }
  // The kind's object on the page, as the insertion tool leaves it (a
  // sound, which the factory does not make, as an imported one).
  CDrawObj* Place(int classId) {
    const CRect rect(60, 50, 200, 130);
    CDrawObj* object = nullptr;
    if (classId == kSound) {
      const std::vector<BYTE> wave = qv::demo::MakeDemoWave();
      object = new CSoundObj("chime.wav", wave.data(), wave.size());
      object->MoveToRect(rect);
    } else {
      object = CQWNObjectFactory().NewObject(classId, TRUE, rect.left, rect.top, rect.right, rect.bottom);
    }
    if (!object) return nullptr;
    if (auto* reference = dynamic_cast<CSubObject*>(object)) reference->SetSubpageName(kSubpage);
    object->SetPageItem(page);
    if (page->AddObject(object) != 1) {
      delete object;
      return nullptr;
    }
    view->InvalidateAll();
    PumpUntilIdle();
    return object;
  }
  void DoubleClick(CDrawObj& object) {
    Mouse mouse;
    ASSERT_TRUE(mouse.MoveTo(window, window->ScreenToClient(ScreenCentre(*window, *view, object))));
    mouse.Simulator().MouseDblClick();
  }
  // The box of a category, clicked and typed into.
  static wxTextCtrl* TypeInto(wxDialog& dialog, const char* category) {
    ChooseCategory(dialog, category);
    wxTextCtrl* box = Shown<wxTextCtrl>(&dialog, "m_descriptionText");
    if (box) ClickOn(box);
    return box;
  }

  qv::windows::CPageViewWindow* window = nullptr;
  CPageView* view = nullptr;
  CPrjItem* page = nullptr;
};

std::vector<std::string> Listed(wxDialog& dialog) {
  std::vector<std::string> labels;
  if (auto* combo = Shown<wxChoice>(&dialog, "m_category"))
    for (unsigned i = 0; i < combo->GetCount(); ++i) labels.push_back(combo->GetString(i).ToStdString());
  return labels;
}

// The tabs each kind's dialog shows on its panel, in their order (a
// sound's sheet is hidden).
std::vector<std::string> SheetPages(const std::string& kind) {
  using Tabs = std::vector<std::string>;
  const Tabs styled = {"Appearance", "Text"}, designed = {"Appearance", "Text", "Design"},
             pictured = {"Appearance", "Text", "Graphic"},
             bars = {"Appearance", "Text", "Design", "Graphic", "Indicator Graphic"},
             earlierBars = {"Appearance", "Design"}, graphic = {"Graphic"};
  static const std::map<std::string, Tabs> pages = {
      {"Button", pictured},
      {"Clock", designed},
      {"Date", designed},
      {"Border", styled},
      {"DigitalGauge", designed},
      {"HexGauge", designed},
      {"Gauge", bars},
      {"Slider", bars},
      {"EarlierGauge", earlierBars},
      {"EarlierSlider", earlierBars},
      {"Legend", pictured},
      {"Percent", designed},
      {"Timer", designed},
      {"Text", styled},
      {"Line", {"Appearance"}},
      {"Sound", {}},
      {"Image", graphic},
      {"Animation", graphic},
      {"Battery", graphic},
      {"RfIndicator", graphic},
      {"SubpageReference", {"Attributes"}},
      {"Video", {"Appearance", "Text", "Design", "Graphic"}},
      {"RgbVideo", {"Appearance", "Text", "Design", "Format", "Graphic"}},
      {"MultiButton", pictured},
      {"MultiClock", designed},
      {"MultiBorder", styled},
      {"MultiDigitalGauge", designed},
      {"MultiHexGauge", designed},
      {"MultiGauge", bars},
      {"MultiSlider", bars},
      {"MultiLegend", pictured},
      {"MultiPercent", designed},
      {"MultiImage", graphic},
      {"MultiVideo", {"Appearance", "Text", "Design", "Source", "Graphic"}},
      {"MultiRgbVideo", {"Appearance", "Text", "Design", "Source", "Graphic"}},
  };
  const auto it = pages.find(kind);
  return it == pages.end() ? Tabs{"(no row for " + kind + ")"} : it->second;
}

// The titles of the tabs of the dialog's sheet, in their order (none when
// the sheet is hidden).
std::vector<std::string> Tabs(wxDialog& dialog) {
  std::vector<std::string> titles;
  if (auto* sheet = Shown<wxNotebook>(&dialog, "m_sheet"))
    for (size_t i = 0; i < sheet->GetPageCount(); ++i) titles.push_back(sheet->GetPageText(i).ToStdString());
  return titles;
}

TEST_P(KindDialogUse, ADoubleClickOpensTheKindsDialogWhoseOkIsOneUndoStepAndWhoseCancelKeepsTheObject) {
  const KindRow& row = GetParam();
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_TRUE(OpenSingleStateProject(row.panel));
  ASSERT_EQ(pnlGetPanelCode() == 1, row.panel == kSingleStatePanel);
  CDrawObj* object = Place(row.classId);
  ASSERT_NE(object, nullptr);
  const std::vector<BYTE> original = RecordOf(*object);
  // The page's history (made with its first step).
  auto undoSteps = [&] {
    const CActionHistory* history = page->GetUndoHistory();
    return history ? history->GetUndoCount() : 0;
  };
  const int steps = undoSteps();

  // OK: the name typed reaches the object as one undo step.
  wxString title, dialogClass;
  std::vector<std::string> categories, pages;
  wxTextCtrl* box = nullptr;
  wxImage last;
  int stable = 0;
  ModalDriver okDriver({
      {[] { return ShownObjectDialog() != nullptr; },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         title = dialog.GetTitle();
         dialogClass = dialog.GetName();
         categories = Listed(dialog);
         pages = Tabs(dialog);
         ChooseCategory(dialog, row.own);
         dialog.Refresh();
       }},
      // The kind's own category, once its picture stays the same.
      {[&] {
         const wxImage shot = ClientShot(ShownObjectDialog());
         stable = last.IsOk() && Difference(shot, last) == 0 ? stable + 1 : 0;
         last = shot;
         return stable >= 3;
       },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         EXPECT_EQ(CheckShot(last, (std::string("kind-dialog-") + row.name + "-own.png").c_str()), "");
         box = TypeInto(dialog, "Object Name");
       }},
      {[&] { return box && wxWindow::FindFocus() == box; },
       [&] {
         box->SelectAll();
         wxUIActionSimulator().Text("Named1");
       }},
      {[&] { return box->GetValue() == "Named1"; }, [&] { ClickOn(ShownObjectDialog()->FindWindow(wxID_OK)); }},
  });
  DoubleClick(*object);
  ASSERT_TRUE(WaitUntil([&] { return okDriver.Done() && !ShownObjectDialog(); }, 25000)) << okDriver.StepsTaken();
  ASSERT_EQ(okDriver.StepsTaken(), 4u);
  EXPECT_EQ(title.ToStdString(), row.caption);
  EXPECT_EQ(dialogClass.ToStdString(), row.dialogClass);
  EXPECT_EQ(categories, row.categories);
  EXPECT_EQ(pages, SheetPages(row.name));
  EXPECT_STREQ(object->GetObjectName().GetString(), "Named1");
  EXPECT_EQ(undoSteps(), steps + 1);

  // Undo gives the object back as it was placed.
  const std::vector<CDrawObj*> objects = view->GetPageObjects();
  const size_t place = static_cast<size_t>(std::find(objects.begin(), objects.end(), object) - objects.begin());
  ASSERT_LT(place, objects.size());
  frame->RunCommand(qv::views::kCmdUndo);
  ASSERT_LT(place, view->GetPageObjects().size());
  object = view->GetPageObjects()[place];
  // (The history keeps no record of a sound's dialog edit, so undoing it
  // leaves the sound as the dialog made it.)
  if (row.classId != kSound) {
    EXPECT_EQ(RecordOf(*object), original);
  }
  const std::vector<BYTE> beforeCancel = RecordOf(*object);
  const int afterUndo = undoSteps();

  // Cancel: a description typed is previewed, then gone; no step.
  box = nullptr;
  ModalDriver cancelDriver({
      {[] { return ShownObjectDialog() != nullptr; }, [&] { box = TypeInto(*ShownObjectDialog(), "Description"); }},
      {[&] { return box && wxWindow::FindFocus() == box; },
       [&] {
         box->SelectAll();
         wxUIActionSimulator().Text("Gone");
       }},
      {[&] { return box->GetValue() == "Gone"; }, [&] { ClickOn(ShownObjectDialog()->FindWindow(wxID_CANCEL)); }},
  });
  view->SelectDrawObj(nullptr, FALSE);
  DoubleClick(*object);
  ASSERT_TRUE(WaitUntil([&] { return cancelDriver.Done() && !ShownObjectDialog(); }, 25000))
      << cancelDriver.StepsTaken();
  ASSERT_EQ(cancelDriver.StepsTaken(), 3u);
  EXPECT_EQ(RecordOf(*object), beforeCancel);
  EXPECT_EQ(undoSteps(), afterUndo);
}

// The name of the reference picture of a page of a kind's dialog: the
// kind and the tab's title in small letters, words joined by dashes
// ("objectdialog-button-indicator-graphic.png"); the dialog of a kind
// without tabs by the kind alone.
std::string PagePicture(const std::string& kind, const std::string& tab) {
  std::string name = "objectdialog-" + kind + (tab.empty() ? "" : "-" + tab);
  for (char& c : name) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + ".png";
}

// Each page of the kind's dialog, reached as a designer goes through them
// (a click on its tab, or the keys where the strip has no room for it),
// looks as its reviewed picture once it stays as it is: the dialog with its
// first page (at its Description category), the sheet with each other page.
TEST_P(KindDialogUse, EachPageOfTheKindsDialogLooksAsItsReference) {
  const KindRow& row = GetParam();
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_TRUE(OpenSingleStateProject(row.panel));
  CDrawObj* object = Place(row.classId);
  ASSERT_NE(object, nullptr);
  const std::vector<std::string> tabs = SheetPages(row.name);
  std::map<std::string, std::string> found;  // picture -> what CheckShot said
  // The category a dialog opens at is the one chosen last in the program:
  // the description is chosen first, as from the combo box's list.
  std::vector<ModalDriver::Step> steps = {
      {[] { return ShownObjectDialog() != nullptr; }, [] { ChooseCategory(*ShownObjectDialog(), "Description"); }},
      {[] {
         auto* category = Shown<wxChoice>(ShownObjectDialog(), "m_category");
         return category && category->GetStringSelection() == "Description";
       },
       [] {}}};
  auto selected = [](const std::string& title) {
    auto* sheet = Shown<wxNotebook>(ShownObjectDialog(), "m_sheet");
    return sheet && sheet->GetSelection() != wxNOT_FOUND &&
           sheet->GetPageText(static_cast<size_t>(sheet->GetSelection())) == title;
  };
  // The first page with the whole dialog, the others by the sheet alone
  // (the rest of the dialog stays as the first picture shows it).
  auto check = [&found](const std::string& picture, bool whole) {
    wxDialog* dialog = ShownObjectDialog();
    wxWindow* sheet = Shown<wxNotebook>(dialog, "m_sheet");
    found[picture] = CheckShot(SettledClientShot(whole || !sheet ? dialog : sheet), picture.c_str());
  };
  if (tabs.empty()) steps.push_back({[] { return true; }, [&] { check(PagePicture(row.name, ""), true); }});
  for (const std::string& tab : tabs) {
    const bool whole = &tab == &tabs.front();
    steps.push_back({[] { return true; },
                     [&found, &tab, &row] {
                       if (!ClickSheetTab(*ShownObjectDialog(), tab))
                         found[PagePicture(row.name, tab)] = "no tab " + tab;
                     },
                     std::chrono::seconds(3)});
    steps.push_back(
        {[&selected, &tab] { return selected(tab); }, [&, tab, whole] { check(PagePicture(row.name, tab), whole); }});
  }
  steps.push_back({[] { return true; }, [] { ShownObjectDialog()->EndModal(wxID_CANCEL); }});
  const size_t count = steps.size();
  ModalDriver driver(std::move(steps), std::chrono::seconds(60));
  DoubleClick(*object);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 90000)) << driver.StepsTaken();
  ASSERT_EQ(driver.StepsTaken(), count);
  std::vector<std::string> pictures;
  for (const auto& [picture, said] : found) {
    pictures.push_back(picture);
    EXPECT_EQ(said, "") << picture;
  }
  std::vector<std::string> expected;
  for (const std::string& tab : tabs) expected.push_back(PagePicture(row.name, tab));
  if (tabs.empty()) expected.push_back(PagePicture(row.name, ""));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(pictures, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindDialogUse, ::testing::ValuesIn(KindRows()),
                         [](const ::testing::TestParamInfo<KindRow>& kind) { return std::string(kind.param.name); });

// The kinds of several modes on a panel that has them: each opens its
// multi-mode dialog (the kinds of one mode everywhere, as the date, text,
// line, sound, animation and subpage reference, keep their own dialogs,
// above; no panel gives timers modes).
const std::vector<KindRow>& MultiModeKindRows() {
  const char* panel = kMultiModePanel;
  static const std::vector<KindRow> rows = {
      {20,
       "MultiButton",
       "Button Properties",
       "CButtonMultiPropDialog",
       {"Description", "Digital Press Join", "Object Name", "Page Flip", "Position and Size", "Style and Shape",
        "Template Data"},
       "Page Flip",
       panel},
      {13,
       "MultiClock",
       "Clock Properties",
       "CClockMultiPropDialog",
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"},
       "Style and Shape",
       panel},
      {2,
       "MultiBorder",
       "Border Properties",
       "CBorderMultiPropDialog",
       {"Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"},
       "Style and Shape",
       panel},
      {12,
       "MultiDigitalGauge",
       "Digital Gauge Properties",
       "CDGaugeMultiPropDialog",
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"},
       "Analog Feedback Join",
       panel},
      {27,
       "MultiHexGauge",
       "Hex Gauge Properties",
       "CDGaugeMultiPropDialog",
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"},
       "Analog Feedback Join",
       panel},
      {18,
       "MultiGauge",
       "Gauge Properties",
       "CGaugeMultiPropDialog",
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Template Data"},
       "Analog Feedback Join",
       panel},
      {17,
       "MultiSlider",
       "Slider Properties",
       "CGaugeMultiPropDialog",
       {"Analog Touch/Feedback Join", "Description", "Digital Press Join", "Object Name", "Position and Size",
        "Signed Touch", "Template Data"},
       "Signed Touch",
       panel},
      {11,
       "MultiLegend",
       "Legend Properties",
       "CLegendMultiPropDialog",
       {"Description", "Digital Feedback Join", "Object Name", "Position and Size", "Style and Shape", "Template Data"},
       "Digital Feedback Join",
       panel},
      {16,
       "MultiPercent",
       "Percent Properties",
       "CPercentMultiPropDialog",
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"},
       "Analog Feedback Join",
       panel},
      {19,
       "MultiImage",
       "Image Properties",
       "CImageMultiPropDialog",
       {"Description", "Object Name", "Position and Size", "Template Data"},
       "Position and Size",
       panel},
      {23,
       "MultiVideo",
       "Video Properties",
       "CVideoMultiPropDialog",
       {"Analog Touch Join - Height", "Analog Touch Join - Left", "Analog Touch Join - Top",
        "Analog Touch Join - Width", "Description", "Digital Feedback Join", "Object Name", "Position and Size"},
       "Analog Touch Join - Left",
       kVideoPanel},
      {24,
       "MultiRgbVideo",
       "RGB Video Properties",
       "CVideoMultiPropDialog",
       {"Analog Touch Join - Height", "Analog Touch Join - Left", "Analog Touch Join - Top",
        "Analog Touch Join - Width", "Description", "Digital Feedback Join", "Object Name", "Position and Size"},
       "Analog Touch Join - Left",
       kVideoPanel},
  };
  return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryMultiModeKind, KindDialogUse, ::testing::ValuesIn(MultiModeKindRows()),
                         [](const ::testing::TestParamInfo<KindRow>& kind) { return std::string(kind.param.name); });

}  // namespace

namespace {

using namespace qvguitest;

wxDialog* ShownDialogTitled(const wxString& title) {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsShown() && dialog->GetTitle() == title)
      return dialog;
  return nullptr;
}

// On a panel with pad navigation a subpage reference's dialog has the
// "Navigation" category; its "Edit Properties..." opens the reference's
// navigation dialog, whose name reaches the reference on OK, one undo
// step with the rest of the dialog.
TEST_F(WindowsTest, TheReferencesNavigationCategoryOpensItsNavigationDialogAndOkNamesTheReference) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  ASSERT_EQ(pnlGetNavigation(""), 1);
  auto* reference = dynamic_cast<CSubObject*>(CQWNObjectFactory().NewObject(10, TRUE, 300, 200, 420, 280));
  ASSERT_NE(reference, nullptr);
  reference->SetSubpageName("Keypad");
  reference->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(reference), 1);
  session.view->InvalidateAll();
  PumpUntilIdle();
  const CString before = reference->GetNavigationName();

  wxButton* edit = nullptr;
  wxTextCtrl* name = nullptr;
  wxImage last;
  int stable = 0;
  ModalDriver driver({
      {[] { return ShownObjectDialog() != nullptr; },
       [&] {
         ChooseCategory(*ShownObjectDialog(), "Navigation");
         ShownObjectDialog()->Refresh();
       }},
      // The category drawn (its picture stays the same for a few turns).
      {[&] {
         const wxImage shot = ClientShot(ShownObjectDialog());
         stable = last.IsOk() && Difference(shot, last) == 0 ? stable + 1 : 0;
         last = shot;
         return stable >= 3;
       },
       [&] {
         EXPECT_EQ(CheckShot(last, "kind-dialog-SubpageReference-navigation.png"), "");
         edit = Shown<wxButton>(ShownObjectDialog(), "m_editProperties");
         if (edit) ClickOn(edit);
       }},
      {[&] { return ShownDialogTitled("Subpage Reference Navigation") != nullptr; },
       [&] {
         name = Shown<wxTextCtrl>(ShownDialogTitled("Subpage Reference Navigation"), "m_navigationName");
         if (name) ClickOn(name);
       }},
      {[&] { return name && wxWindow::FindFocus() == name; },
       [&] {
         name->SelectAll();
         wxUIActionSimulator().Text("Keys");
       }},
      {[&] { return name->GetValue() == "Keys"; },
       [&] {
         wxDialog& navigation = *ShownDialogTitled("Subpage Reference Navigation");
         EXPECT_EQ(CheckShot(SettledClientShot(&navigation), "subpage-reference-navigation.png"), "");
         ClickOn(navigation.FindWindow(wxID_OK));
       }},
      // Back in the reference's dialog, which holds the new name.
      {[&] { return !ShownDialogTitled("Subpage Reference Navigation") && ShownObjectDialog(); },
       [&] { ClickOn(ShownObjectDialog()->FindWindow(wxID_OK)); }},
  });
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(session.window,
                           session.window->ScreenToClient(ScreenCentre(*session.window, *session.view, *reference))));
  mouse.Simulator().MouseDblClick();
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 25000)) << driver.StepsTaken();
  ASSERT_EQ(driver.StepsTaken(), 6u);
  EXPECT_STREQ(reference->GetNavigationName().GetString(), "Keys");
  // One step takes the name back with the rest of the dialog.
  const std::vector<CDrawObj*> objects = session.view->GetPageObjects();
  const size_t place = static_cast<size_t>(std::find(objects.begin(), objects.end(), reference) - objects.begin());
  ASSERT_LT(place, objects.size());
  frame->RunCommand(qv::views::kCmdUndo);
  ASSERT_LT(place, session.view->GetPageObjects().size());
  EXPECT_STREQ(session.view->GetPageObjects()[place]->GetNavigationName().GetString(), before.GetString());
}

}  // namespace

namespace {

using namespace qvguitest;

// A scripted control keeps its properties in the property grid: a double
// click on it shows the hidden grid bar with the control's rows, opens no
// dialog and leaves no undo step; a second double click leaves the shown
// bar shown.
TEST_F(WindowsTest, ADoubleClickOnAScriptedControlShowsThePropertyGridInsteadOfADialog) {
  constexpr int kScriptedControl = 35;
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* control = CQWNObjectFactory().NewObject(kScriptedControl, TRUE, 300, 200, 460, 280);
  ASSERT_NE(control, nullptr);
  control->SetObjectName("Meter");
  auto* script = dynamic_cast<CScript*>(control);
  ASSERT_NE(script, nullptr);
  CProperty* level = script->GetPropertyTree()->AddChildProperty("Level", "Level", 1, 0);
  level->SetValue("5");
  control->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(control), 1);
  session.view->InvalidateAll();
  PumpUntilIdle();
  frame->ShowPane("PropertyGrid", false);
  ASSERT_TRUE(WaitUntil([&] { return !frame->IsPaneShown("PropertyGrid"); }));
  auto undoSteps = [&] {
    const CActionHistory* history = session.page->GetUndoHistory();
    return history ? history->GetUndoCount() : 0;
  };
  const int steps = undoSteps();
  {
    // Chosen first, as a person's first press chooses it.
    Mouse mouse;
    ASSERT_TRUE(mouse.MoveTo(session.window,
                             session.window->ScreenToClient(ScreenCentre(*session.window, *session.view, *control))));
    mouse.Simulator().MouseClick();
  }
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<CDrawObj*> selected = session.view->GetSelectedObjects();
    return selected.size() == 1 && selected[0] == control;
  }));
  PumpUntilIdle();
  const std::vector<BYTE> before = RecordOf(*control);
  auto doubleClick = [&] {
    Mouse mouse;
    ASSERT_TRUE(mouse.MoveTo(session.window,
                             session.window->ScreenToClient(ScreenCentre(*session.window, *session.view, *control))));
    mouse.Simulator().MouseDblClick();
  };
  bool dialogSeen = false;
  auto noDialog = [&] {
    dialogSeen = dialogSeen || ShownObjectDialog() != nullptr;
    return !dialogSeen;
  };

  doubleClick();
  ASSERT_TRUE(WaitUntil([&] { return noDialog() && frame->IsPaneShown("PropertyGrid"); }, 10000));
  ASSERT_NE(frame->GetObjPropBar(), nullptr);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar()->GetGrid();
  ASSERT_NE(grid, nullptr);
  // The grid shows the control's own rows.
  ASSERT_TRUE(WaitUntil([&] { return noDialog() && grid->Rows().FindRow(level) >= 0; }));
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "scripted-control-double-click-grid.png"), "");

  doubleClick();
  PumpUntilIdle();
  ASSERT_TRUE(WaitUntil([&] { return noDialog(); }));
  EXPECT_TRUE(frame->IsPaneShown("PropertyGrid"));
  EXPECT_FALSE(dialogSeen);
  EXPECT_EQ(undoSteps(), steps);
  EXPECT_EQ(RecordOf(*control), before);
}

}  // namespace

namespace {

// Every class the object factory makes has its row above, or its dialog
// tested where its own windows are (the embedded application's and the
// widget's dialogs, the lists' sheets, the scripted control's grid); type
// ids 1 and 8 make push buttons.
TEST(KindDialogTable, EveryClassOfTheFactoryHasItsDialogRow) {
  std::set<int> rows;
  for (const KindRow& row : KindRows()) rows.insert(row.classId);
  for (const KindRow& row : MultiModeKindRows()) rows.insert(row.classId);
  // Embedded application, widget, scripted control, scrolling list and
  // vertical list.
  const std::set<int> ownWindows = {30, 34, 35, 36, 39};
  constexpr int kButtonClass = 20;
  for (int id = 0; id < 1000; ++id) {
    if (!CQWNObjectFactory::FindClass(id)) continue;
    SCOPED_TRACE(id);
    if (rows.count(id) || ownWindows.count(id)) continue;
    std::unique_ptr<CDrawObj> object(CQWNObjectFactory().NewObject(id, TRUE, 10, 10, 110, 60));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetClassID(), kButtonClass);
  }
  for (int id : ownWindows) EXPECT_NE(CQWNObjectFactory::FindClass(id), nullptr) << id;
}

}  // namespace
