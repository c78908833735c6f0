// The Kelvo Graphics font bar over a rich page: its size steps, the font
// names of the page's theme, the boxes and the six flags following the
// selection, and what its buttons and boxes do to the selected controls.
#include "qvwinmodels/kelvofontbar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pageview_fixture.h"
#include "richcontrol_records.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/richpages.h"
#include "qvpageview/richpagesession.h"
#include "qvproperties/property.h"

namespace {

using qv::windows::CZKGFontBar;
namespace cmd = qv::windows::cmd;

TEST(KelvoFontBarSizes, StepFontSizeMovesThroughTheStepsAndStaysAtTheEnds) {
  const struct {
    const char* from;
    int direction;
    const char* to;
  } cases[] = {
      {"12", 0, "14"}, {"13", 0, "14"}, {"72", 0, "80"}, {"500", 0, "500"}, {"1", 0, "2"},
      {"14", 1, "12"}, {"13", 1, "12"}, {"1", 1, "1"},   {"80", 1, "72"},   {"600", 0, "600"},
  };
  for (const auto& c : cases) {
    CString size = c.from;
    EXPECT_EQ(CZKGFontBar::StepFontSize(size, c.direction), c.to) << c.from << " " << c.direction;
    EXPECT_EQ(size, c.to) << "the result is written back";
  }
  EXPECT_EQ(CZKGFontBar::BoxSizes().size(), 17u);
  EXPECT_EQ(CZKGFontBar::BoxSizes().front(), "8");
  EXPECT_EQ(CZKGFontBar::BoxSizes().back(), "72");
  EXPECT_EQ(CZKGFontBar::SizeSteps().size(), 12u + 9u + 3u + 43u);
}

TEST(KelvoFontBarNames, TheListIsSplitAtItsSemicolonsAndAnEmptyListLeavesTheBox) {
  CZKGFontBar bar;
  EXPECT_FALSE(bar.FillFontNames(""));
  EXPECT_TRUE(bar.FontNames().empty());
  ASSERT_TRUE(bar.FillFontNames("Arial;;Verdana;;"));
  EXPECT_EQ(bar.FontNames(), (std::vector<CString>{"Arial", "", "Verdana"}));
  EXPECT_EQ(bar.FaceSelection(), 0);
  EXPECT_FALSE(bar.FillFontNames(""));
  EXPECT_EQ(bar.FontNames().size(), 3u) << "the box stays as it was";
}

// A rich page of a Kelvo Graphics project whose page theme is installed
// as a file with a font library.
class KelvoFontBarTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    view.reset();
    document.reset();
    ASSERT_EQ(pnlSetCurrentPanelType("PELIX-UI"), PNL_OK);
    themeFile = dir.file("Carbon.xml");
    context.themes.installed = [this] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", CString(themeFile.c_str())}};
    };
    document = std::make_unique<CPrjDoc>();
    document->UseProjectContext(&context);
    ASSERT_TRUE(document->NewProjectOfType(CString(dir.file("rich.qvp").c_str()), "PELIX-UI"));
    ASSERT_TRUE(document->IsKelvoGraphicsProject());
    page = document->CreatePageItem("Main", FALSE);
    ASSERT_NE(page, nullptr);
    page->SetPageSize(640, 480);
  }
  void TearDown() override {
    view.reset();
    PageViewTest::TearDown();
  }
  void WriteTheme(const char* text) { std::ofstream(themeFile) << text; }
  mySWF& AddLabelled(int id, const char* name, const char* label) {
    mySWF& child = richtest::AddControl(*page, id, name, CRect(20, 20 + 60 * id, 140, 70 + 60 * id), "");
    CProperty* row = child.PropertyRoot->FindPropertyByName("Label", 1);
    row->SetKind(45);
    row->SetValue(label);
    return child;
  }
  CRichPageSession& Open() {
    view = std::make_unique<CPageView>(document.get(), page);
    EXPECT_NE(view->GetRichPage(), nullptr);
    return *view->GetRichPage();
  }
  void Select(std::vector<int> ids) {
    CFlashContainer& box = page->GetFlashContainer();
    box.m_selection = std::move(ids);
  }
  std::string themeFile;
};

TEST_F(KelvoFontBarTest, TheNameBoxTakesThePageThemesFontNamesEachOnce) {
  WriteTheme(
      "<Theme><Name>Carbon</Name><Fonts><Library>"
      "<FontName displayName=\"Arial\"></FontName><FontName displayName=\"Verdana\"></FontName>"
      "<FontName displayName=\"Arial\"></FontName></Library></Fonts></Theme>");
  CRichPageSession& rich = Open();
  EXPECT_EQ(rich.PageThemeFontNames(), "Arial;Verdana");
  EXPECT_EQ(page->GetFlashContainer().m_fontNames, (std::vector<CString>{"Arial", "Verdana"}));
  // Without display names the font families are the names.
  WriteTheme(
      "<Theme><Fonts><Library><FontClasses FontFamily=\"Tahoma\"></FontClasses>"
      "<FontClasses FontFamily=\"Tahoma\"></FontClasses><FontClasses FontFamily=\"Georgia\"></FontClasses>"
      "</Library></Fonts></Theme>");
  EXPECT_EQ(rich.PageThemeFontNames(), "Tahoma;Georgia");
  // A theme file that cannot be read gives none, and says why.
  std::filesystem::remove(themeFile);
  EXPECT_EQ(rich.PageThemeFontNames(), "");
  EXPECT_TRUE(page->GetFlashContainer().m_fontNames.empty());
  bool logged = false;
  for (const CString& line : rich.Log()) logged = logged || line.Find("Carbon.xml cannot be read: ") >= 0;
  EXPECT_TRUE(logged);
}

TEST_F(KelvoFontBarTest, TheBoxesAndFlagsFollowTheSelectionAndTheButtonsFormatTheSelectedControls) {
  WriteTheme(
      "<Theme><Fonts><Library><FontName displayName=\"Arial\"></FontName>"
      "<FontName displayName=\"Verdana\"></FontName></Library></Fonts></Theme>");
  mySWF& button = AddLabelled(1, "Button", "Lights");
  mySWF& slider = AddLabelled(2, "Slider", "Volume");
  CRichPageSession& rich = Open();
  CZKGFontBar bar;

  // Nothing selected: the first name, size 16, every toggle unmarked and
  // only the italic flag cleared.
  bar.SetItalic(TRUE);
  bar.SetBold(TRUE);
  Select({});
  bar.UpdateFromSelection(&rich);
  EXPECT_EQ(bar.FontNames(), (std::vector<CString>{"Arial", "Verdana"}));
  EXPECT_EQ(bar.FaceSelection(), 0);
  EXPECT_EQ(bar.SizeText(), "16");
  EXPECT_EQ(bar.UpdateToggle(cmd::kKelvoItalic, &rich), false);
  EXPECT_EQ(bar.UpdateToggle(cmd::kKelvoBold, &rich), false);
  EXPECT_FALSE(bar.IsItalic());
  EXPECT_TRUE(bar.IsBold());

  // One selected whose format is bold and centred: those two marked and
  // their flags set, the other four cleared; its face and size shown (a
  // size the box has not, typed).
  button.FontInfo = "Verdana|13|#FFFFFF|<B>|<AC>|";
  Select({1});
  bar.UpdateFromSelection(&rich);
  EXPECT_EQ(bar.FaceSelection(), 1);
  EXPECT_EQ(bar.SizeText(), "13");
  EXPECT_EQ(bar.SizeSelection(), -1);
  const std::pair<UINT, bool> marks[] = {{cmd::kKelvoBold, true},        {cmd::kKelvoItalic, false},
                                         {cmd::kKelvoUnderline, false},  {cmd::kKelvoAlignLeft, false},
                                         {cmd::kKelvoAlignCenter, true}, {cmd::kKelvoAlignRight, false}};
  for (const auto& [id, marked] : marks) EXPECT_EQ(bar.UpdateToggle(id, &rich), marked) << id;
  EXPECT_TRUE(bar.IsBold());
  EXPECT_TRUE(bar.IsAlignCenter());
  EXPECT_FALSE(bar.IsUnderline());
  // Bold clicked: the flag turns over and the control's bold goes off.
  EXPECT_EQ(bar.Toggle(cmd::kKelvoBold, &rich), 1);
  EXPECT_FALSE(bar.IsBold());
  EXPECT_EQ(button.FontInfo.Find("<B>|"), -1);

  // Two selected: both boxes blank, every toggle unmarked, flags kept;
  // underline sends the opposite of its flag to both.
  Select({1, 2});
  bar.UpdateFromSelection(&rich);
  EXPECT_EQ(bar.FaceSelection(), -1);
  EXPECT_EQ(bar.SizeText(), "");
  EXPECT_EQ(bar.UpdateToggle(cmd::kKelvoAlignCenter, &rich), false);
  EXPECT_TRUE(bar.IsAlignCenter());
  EXPECT_EQ(bar.Toggle(cmd::kKelvoUnderline, &rich), 2);
  EXPECT_NE(slider.FontInfo.Find("<U>|"), -1);
  EXPECT_NE(slider.PropertyRoot->FindPropertyById(45)->GetValue().Find("<U>"), -1);

  // The boxes: a face, a size typed, "0", and letters.
  EXPECT_EQ(bar.ChooseFace(1, &rich), 2);
  EXPECT_EQ(button.FontInfo.Left(8), "Verdana|");
  CZKGFontBar::SizeChoice typed = bar.ChooseSize("20", &rich);
  EXPECT_EQ(typed.changed, 2);
  EXPECT_EQ(slider.GetFontSize(), "20");
  typed = bar.ChooseSize("0", &rich);
  EXPECT_EQ(typed.replaceText, "10");
  EXPECT_EQ(slider.GetFontSize(), "10");
  typed = bar.ChooseSize("big", &rich);
  EXPECT_EQ(typed.message, "Font size must be a number.");
  EXPECT_EQ(typed.changed, 0);
  EXPECT_EQ(slider.GetFontSize(), "10");
  EXPECT_EQ(bar.ChooseSize("", &rich).changed, 0);

  // Larger and smaller step through the bar's steps; a colour.
  EXPECT_EQ(bar.StepSize(cmd::kKelvoGrowFont, &rich), 2);
  EXPECT_EQ(slider.GetFontSize(), "11");
  EXPECT_EQ(bar.StepSize(cmd::kKelvoShrinkFont, &rich), 2);
  EXPECT_EQ(bar.StepSize(cmd::kKelvoShrinkFont, &rich), 2);
  EXPECT_EQ(button.GetFontSize(), "9");
  EXPECT_EQ(CZKGFontBar::ApplyTextColor(RGB(0x12, 0xAB, 0xEF), &rich), 2);
  EXPECT_NE(button.FontInfo.Find("|#12ABEF|"), -1) << button.FontInfo;  // the format keeps it in capitals

  // Each change was one undo step of the page.
  const int steps = page->GetUndoHistory()->GetUndoCount();
  EXPECT_EQ(steps, 9);
  EXPECT_TRUE(messages.empty());
}

TEST_F(KelvoFontBarTest, WithoutAPageAToggleStillTurnsItsFlagOver) {
  CZKGFontBar bar;
  EXPECT_EQ(bar.Toggle(cmd::kKelvoAlignRight, nullptr), 0);
  EXPECT_TRUE(bar.IsAlignRight());
  EXPECT_TRUE(bar.IsFlagOn(cmd::kKelvoAlignRight));
  EXPECT_FALSE(bar.IsFlagOn(cmd::kKelvoAlignLeft));
  EXPECT_FALSE(bar.IsFlagOn(cmd::kKelvoGrowFont)) << "no flag of its own";
  EXPECT_EQ(bar.UpdateToggle(cmd::kKelvoAlignRight, nullptr), std::nullopt);
  EXPECT_TRUE(bar.IsAlignRight());
  EXPECT_FALSE(CZKGFontBar::IsToggle(cmd::kKelvoGrowFont));
  EXPECT_TRUE(CZKGFontBar::IsToggle(cmd::kKelvoItalic));
}

}  // namespace
