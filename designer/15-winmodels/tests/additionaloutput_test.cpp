// "Additional Output" without its window, on the display processor "ODN"
// of the device database: resolutions XGA (1024x768; 60 and 75 Hz), 720p
// (1280x720; 60 and 50 Hz) and 1080p (1920x1080; 60 and 50 Hz), whose
// joint indexes count 1 (XGA 60) to 6 (1080p 50), and the clip positions
// "Full Screen" (0) and "Center" (1). Also the design page that opens it
// and the project properties command that keeps its result.
#include <gtest/gtest.h>

#include <string>

#include "qvapp/app.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/pnl.h"
#include "qvprojectrecords/projectrecords.h"
#include "qvshell/appsettings.h"
#include "qvwinmodels/additionaloutput.h"
#include "qvwinmodels/projectsheet.h"
#include "shell_test_support.h"

namespace {

using namespace qv::windows;

// Joins the entries with "|" so that a whole list can be compared, order included, in one
// expectation; an empty list gives "".
std::string Joined(const std::vector<CString>& items) {
  std::string text;
  for (const CString& item : items) text += std::string(text.empty() ? "" : "|") + item.GetString();
  return text;
}

// Opens the device database and selects "ODN" before each test, since the dialog takes its
// resolutions and clip positions from the current panel type. Tests fill `list` with Add, call
// Open, and then act on the blocks as the controls would.
class AdditionalOutputTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    ASSERT_EQ(pnlSetCurrentPanelType("ODN"), PNL_OK);
  }
  void TearDown() override {
    // The document goes before the shell it was made under, and both before the base fixture is
    // taken down.
    document.reset();
    shell.reset();
    ShellTest::TearDown();
  }
  // Appends one stored output; entry n of the list belongs to block n of the dialog. The list owns
  // the output, and the returned pointer is valid until the list deletes it.
  CPrjMultiOutput* Add(int index, int clip, int typed, int custom, const char* text) {
    auto output = std::make_unique<CPrjMultiOutput>();
    output->m_nResolutionIndex = index;
    output->m_nClipValue = clip;
    output->m_nIndex = typed;
    output->m_nCustom = custom;
    output->m_strText = text;
    return list.Add(std::move(output));
  }
  // The dialog for a project of that resolution over `list`, opened.
  void Open(const char* projectResolution) {
    dialog.SetProjectResolution(projectResolution);
    dialog.SetProjectRefreshRate("60");
    // The project's resolution and the outputs must be in place before OnInitDialog, which fills
    // the blocks from them.
    dialog.LoadOutputs(&list);
    dialog.OnInitDialog();
  }
  CPrjAdditionalOutputModel::Block& Block(int b) { return dialog.blocks[static_cast<size_t>(b)]; }

  std::unique_ptr<CQuorvelShell> shell;
  std::unique_ptr<CPrjDoc> document;
  CPrjMultiOutputList list;
  CPrjAdditionalOutputModel dialog;
};

// Each case builds on the list left by the one before. Adding "XGA" again returns its existing
// place, 3, and leaves the list alone. Sorting ignores case, which puts "custom Setting" before
// "XGA", but FindExact does not, so "xga" is not found.
TEST(AdditionalOutputLists, EntriesAreKeptSortedWithoutCaseOnceEachAndTheirPlaceIsReturned) {
  struct Case {
    const char* add;
    int place;
    const char* list;
  } cases[] = {
      {"XGA", 0, "XGA"},
      {"1080p", 0, "1080p|XGA"},
      {"custom Setting", 1, "1080p|custom Setting|XGA"},
      {"800x600", 1, "1080p|800x600|custom Setting|XGA"},
      {"XGA", 3, "1080p|800x600|custom Setting|XGA"},
      {"zeta", 4, "1080p|800x600|custom Setting|XGA|zeta"},
  };
  std::vector<CString> list;
  for (const Case& c : cases) {
    list.shrink_to_fit();  // every insertion moves the entries
    EXPECT_EQ(AddSortedOnce(list, c.add), c.place) << c.add;
    EXPECT_EQ(Joined(list), c.list) << c.add;
  }
  EXPECT_EQ(FindExact(list, "xga"), -1);
}

TEST_F(AdditionalOutputTest, OpeningShowsEachBlocksStoredOutput) {
  // Joint index 4 is the second rate of 720p: XGA takes 1 and 2, 720p takes 3 and 4. The block
  // therefore shows 720p with rate position 1, which is 50 Hz.
  Add(4, 1, -1, 0, "720p");
  Add(12, 0, 12, 1, "800x600");
  Add(0, 0, -1, 0, "");
  Open("1080p");
  EXPECT_EQ(Joined(Block(0).resolutions), "1080p|720p|XGA");
  EXPECT_EQ(Joined(Block(0).clips), "Center|Full Screen");
  // A listed resolution with its rate.
  EXPECT_EQ(Block(0).SelectedResolution(), "720p");
  EXPECT_EQ(Joined(Block(0).rates), "60|50");
  EXPECT_EQ(Block(0).rateSel, 1);
  // Clip selections are positions in the sorted list, not stored values: "Center" is stored as 1
  // but stands at 0, and "Full Screen" is stored as 0 but stands at 1.
  EXPECT_EQ(Block(0).clipSel, 0);
  EXPECT_TRUE(Block(0).ratesShown);
  EXPECT_FALSE(Block(0).indexShown);
  EXPECT_FALSE(Block(0).customSizeShown);
  // A custom output: its size text added and chosen, its index, no rates.
  EXPECT_EQ(Joined(Block(1).resolutions), "1080p|720p|800x600|XGA");
  EXPECT_EQ(Block(1).SelectedResolution(), "800x600");
  EXPECT_EQ(Block(1).indexText, "12");
  EXPECT_FALSE(Block(1).ratesShown);
  EXPECT_TRUE(Block(1).indexShown);
  EXPECT_FALSE(Block(1).confirmEnabled);
  EXPECT_EQ(Block(1).clipSel, 1);
  // Index 0 names no resolution: nothing is chosen.
  EXPECT_EQ(Block(2).resolutionSel, -1);
  EXPECT_TRUE(Block(2).rates.empty());
  EXPECT_EQ(Block(2).indexText, "-1");
  EXPECT_FALSE(dialog.initialising);
  EXPECT_TRUE(messages.empty());
}

// Joint index 5 is 1080p at 60 Hz, and 1920x1080 does not fit into 1280x720. On opening, the block
// moves to the project's own resolution and first rate without a message, unlike a choice made by
// hand.
TEST_F(AdditionalOutputTest, AStoredOutputLargerThanTheProjectOpensWithTheProjectResolution) {
  Add(5, 0, -1, 0, "1080p");
  Open("720p");
  EXPECT_EQ(Block(0).SelectedResolution(), "720p");
  EXPECT_EQ(Joined(Block(0).rates), "60|50");
  EXPECT_EQ(Block(0).rateSel, 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(AdditionalOutputTest, AProjectResolutionTheLibraryDoesNotListIsAddedToEveryBlock) {
  Open("800x600");
  // No output is stored here, so the added entry comes from the project's resolution alone, sorted
  // in with the others.
  for (int b = 0; b < 3; ++b) EXPECT_EQ(Joined(Block(b).resolutions), "1080p|720p|800x600|XGA") << b;
}

// One dimension is enough to be too large: XGA is narrower than 720p, 1024 against 1280, but its
// 768 rows exceed 720. The rates are emptied as well, and they return once a resolution that fits
// is chosen.
TEST_F(AdditionalOutputTest, ChoosingAResolutionLargerThanTheProjectSaysSoAndFallsBackToTheFirstEntry) {
  Add(0, 0, -1, 0, "");
  Open("720p");
  Block(0).resolutionSel = FindExact(Block(0).resolutions, "XGA");  // 768 rows against 720
  dialog.OnResolutionChange(0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], kOutputTooLarge);
  EXPECT_EQ(Block(0).resolutionSel, 0);
  EXPECT_EQ(Block(0).resolutionText, "XGA");
  EXPECT_TRUE(Block(0).rates.empty());
  messages.clear();
  Block(0).resolutionSel = FindExact(Block(0).resolutions, "720p");
  dialog.OnResolutionChange(0);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Joined(Block(0).rates), "60|50");
  EXPECT_EQ(Block(0).rateSel, 0);
  EXPECT_EQ(Block(0).resolutionText, "720p");
  EXPECT_EQ(Block(0).custom, 0);
}

// The limits belong to the range: 320 and 1920 pass for the width while 319 and 1921 fail, and 240
// and 1200 pass for the height while 239 and 1201 fail. In the last case all three fields fail,
// and their texts come as one report in the order width, height, index.
TEST_F(AdditionalOutputTest, ConfirmChecksTheCustomSizeAndTheIndex) {
  struct Case {
    const char *width, *height, *index;
    const char* message;  // "" when accepted
  } cases[] = {
      {"320", "240", "0", ""},
      {"1920", "1200", "7", ""},
      {"319", "240", "1", kCustomWidthRange},
      {"1921", "240", "1", kCustomWidthRange},
      {"320", "239", "1", kCustomHeightRange},
      {"320", "1201", "1", kCustomHeightRange},
      {"320", "240", "", kCustomIndexEmpty},
      {"abc", "99999", "",
       "Page width should be between 320-1920.\nPage height should be between 240-1200.\nIndex cannot be 0.\n"},
  };
  for (const Case& c : cases) {
    list.DeleteAll();
    Add(0, 0, -1, 0, "");
    // A fresh model keeps the previous case's entries and selections out of this one. It also
    // drops the reporter, so that has to be set again before opening.
    dialog = CPrjAdditionalOutputModel();
    std::vector<std::string> reports;
    dialog.SetReporter([&reports](const CString& text, UINT) { reports.push_back(text.GetString()); });
    Open("1080p");
    messages.clear();
    Block(0).widthText = c.width;
    Block(0).heightText = c.height;
    Block(0).indexText = c.index;
    dialog.OnConfirm(0);
    const std::string size = std::string(c.width) + "x" + c.height;
    // The block turns custom whether or not the values pass, so a refused entry still shows the
    // index field and hides the rates; only the list of resolutions tells the two results apart.
    EXPECT_EQ(Block(0).custom, 1) << size;
    EXPECT_FALSE(Block(0).ratesShown) << size;
    EXPECT_TRUE(Block(0).indexShown) << size;
    // With a reporter set, the text goes there and not to the message boxes the fixture collects.
    EXPECT_TRUE(messages.empty()) << size;
    if (*c.message) {
      ASSERT_EQ(reports.size(), 1u) << size;
      EXPECT_EQ(reports[0], c.message) << size;
      EXPECT_EQ(FindExact(Block(0).resolutions, size.c_str()), -1) << size;
    } else {
      EXPECT_TRUE(reports.empty()) << size;
      EXPECT_EQ(Block(0).SelectedResolution(), size.c_str());
      EXPECT_EQ(Block(0).resolutionText, size.c_str());
    }
  }
}

// The second round confirms the same size again: the existing entry is selected and the list stays
// at four.
TEST_F(AdditionalOutputTest, ACustomSizeAlreadyListedIsChosenNotAddedTwice) {
  Add(0, 0, -1, 0, "");
  Open("1080p");
  for (int round = 0; round < 2; ++round) {
    Block(0).widthText = "800";
    Block(0).heightText = "600";
    Block(0).indexText = "3";
    dialog.OnConfirm(0);
  }
  EXPECT_EQ(Joined(Block(0).resolutions), "1080p|720p|800x600|XGA");
  EXPECT_EQ(Block(0).SelectedResolution(), "800x600");
}

TEST_F(AdditionalOutputTest, OkStoresTheChosenRateIndexClipAndATypedIndexTwice) {
  Add(0, 0, -1, 0, "");
  Add(0, 0, -1, 0, "");
  Add(0, 0, -1, 0, "");
  // The dialog has three blocks, so a fourth output has none and must come through storing
  // unchanged.
  CPrjMultiOutput* fourth = Add(9, 9, 9, 0, "left alone");
  Open("1080p");
  // Block 1: 1080p at 50 Hz, centred.
  Block(0).resolutionSel = FindExact(Block(0).resolutions, "1080p");
  dialog.OnResolutionChange(0);
  // Position 1 of 1080p's rates is 50 Hz, which is stored below as joint index 6.
  Block(0).rateSel = 1;
  Block(0).clipSel = FindExact(Block(0).clips, "Center");
  // Block 2: a custom size with index 21.
  Block(1).widthText = "640";
  Block(1).heightText = "480";
  Block(1).indexText = "21";
  dialog.OnConfirm(1);
  // Block 3: untouched.
  dialog.OnOK();
  ASSERT_EQ(dialog.StoreOutputs(), &list);
  EXPECT_EQ(list.GetAt(0)->m_nResolutionIndex, 6);
  EXPECT_EQ(list.GetAt(0)->m_nClipValue, 1);
  EXPECT_EQ(list.GetAt(0)->m_nCustom, 0);
  EXPECT_EQ(list.GetAt(0)->m_strText, "1080p");
  EXPECT_EQ(list.GetAt(1)->m_nIndex, 21);
  // For a custom output the typed index fills both fields, so 21 stands here as well as in
  // m_nIndex; for a listed resolution this field holds the joint index.
  EXPECT_EQ(list.GetAt(1)->m_nResolutionIndex, 21);
  EXPECT_EQ(list.GetAt(1)->m_nCustom, 1);
  EXPECT_EQ(list.GetAt(1)->m_strText, "640x480");
  // A block with nothing chosen keeps resolution index 0 and typed index -1, the values it was
  // loaded with.
  EXPECT_EQ(list.GetAt(2)->m_nResolutionIndex, 0);
  EXPECT_EQ(list.GetAt(2)->m_nIndex, -1);
  EXPECT_EQ(fourth->m_strText, "left alone");
  EXPECT_EQ(fourth->m_nResolutionIndex, 9);
  // Without a list nothing is stored.
  CPrjAdditionalOutputModel unloaded;
  unloaded.LoadOutputs(nullptr);
  EXPECT_EQ(unloaded.StoreOutputs(), nullptr);
}

TEST_F(AdditionalOutputTest, AProjectOfCustomSizeOpensEveryBlockWithTheCustomSizeControls) {
  Add(1, 0, -1, 0, "XGA");
  // With kCustomSetting as the resolution the project's size comes from these two texts, so they
  // are set before opening.
  dialog.projectCustomWidth = "1024";
  dialog.projectCustomHeight = "768";
  Open(kCustomSetting);
  for (int b = 0; b < 3; ++b) EXPECT_TRUE(Block(b).customSizeShown) << b;
  // A block that is no custom output shows its rates beside them.
  EXPECT_TRUE(Block(0).ratesShown);
  EXPECT_EQ(Joined(Block(0).rates), "60|75");
  // XGA fits a project of 1024x768 exactly.
  EXPECT_EQ(Block(0).SelectedResolution(), "XGA");
  // The comparison allows equality: 1024x768 fits the project, and one column more does not.
  EXPECT_TRUE(dialog.FitsProjectResolution("1024x768", false));
  EXPECT_FALSE(dialog.FitsProjectResolution("1025x768", false));
  EXPECT_TRUE(messages.empty());
}

TEST_F(AdditionalOutputTest, TheDesignPageOffersTheOutputsOfAPanelWithClipPositionsAndOkKeepsThem) {
  document = std::make_unique<CPrjDoc>();
  ASSERT_TRUE(document->NewProjectOfType(Path("odn.qvp"), "ODN"));
  ASSERT_EQ(pnlSetCurrentPanelType("ODN"), PNL_OK);
  const int result = EditProjectProperties(*document, [&](CProjectPropSheetModel& sheet) {
    EXPECT_TRUE(sheet.design.additionalOutputShown);
    // The sheet offers three outputs although the new project has none, which gives each block of
    // the dialog one to load.
    EXPECT_EQ(sheet.design.additionalOutputs.GetCount(), 3);
    sheet.Show(0);  // the design page
    CPrjAdditionalOutputModel outputs;
    // Hands the sheet's outputs to the dialog, taking the place of the separate calls the
    // fixture's Open makes.
    sheet.design.PrepareAdditionalOutputDialog(outputs);
    outputs.OnInitDialog();
    outputs.blocks[2].resolutionSel = FindExact(outputs.blocks[2].resolutions, "XGA");
    outputs.OnResolutionChange(2);
    outputs.blocks[2].rateSel = 1;
    outputs.OnOK();
    outputs.StoreOutputs();
    return sheet.OnOK();
  });
  ASSERT_EQ(result, 1);
  const CPrjMultiOutputList& kept = document->GetPrjData()->m_multiOutputs;
  ASSERT_EQ(kept.GetCount(), 3);
  // XGA with rate position 1 is 75 Hz, joint index 2. The third output keeps it only because the
  // sheet too was closed with OK.
  EXPECT_EQ(kept.GetAt(2)->m_nResolutionIndex, 2);
  EXPECT_EQ(kept.GetAt(2)->m_strText, "XGA");
  // Undo gives the outputs back as they were (the new project had none),
  // Redo takes them again.
  document->Undo();
  EXPECT_EQ(document->GetPrjData()->m_multiOutputs.GetCount(), 0);
  document->Redo();
  ASSERT_EQ(document->GetPrjData()->m_multiOutputs.GetCount(), 3);
  EXPECT_EQ(document->GetPrjData()->m_multiOutputs.GetAt(2)->m_nResolutionIndex, 2);
}

// The design page hides the outputs for this panel type. Returning false ends the sheet without
// OK, and the project's list stays empty.
TEST_F(AdditionalOutputTest, APanelWithoutClipPositionsHasNoAdditionalOutputs) {
  document = std::make_unique<CPrjDoc>();
  ASSERT_TRUE(document->NewProjectOfType(Path("t.qvp"), "TPS-100"));
  ASSERT_EQ(pnlSetCurrentPanelType("TPS-100"), PNL_OK);
  EditProjectProperties(*document, [&](CProjectPropSheetModel& sheet) {
    EXPECT_FALSE(sheet.design.additionalOutputShown);
    return false;
  });
  EXPECT_EQ(document->GetPrjData()->m_multiOutputs.GetCount(), 0);
}

}  // namespace
