// The video windows' "Graphic" page without its window: its tools, the
// picture chosen only while the window shows its active state, and the
// placement reaching only that state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphicpage_test_support.h"
#include "objdialogs_test_support.h"
#include "qvdocument/resourceitem.h"
#include "qvobjdialogs/graphalign.h"
#include "qvobjdialogs/graphsize.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjdialogs/videographicpage.h"

namespace {

using namespace objdialogstest;
using namespace graphicpagetest;
using qv::objdialogs::CGraphAlignBase;
using qv::objdialogs::CGraphSize;
using qv::objdialogs::CObjectPropDialog;
using qv::objdialogs::CreateObjectPropDialog;
using qv::objdialogs::CVideoGraphicPage;

// Builds a video window on a VELKOR project, opens its property dialog and drives the "Graphic"
// page through two recorders: host stands in for the dialog's surroundings and files answers the
// page's picture request. The tests change the page and then read the window's own states to see
// what arrived.
class VideoGraphicPageTest : public ProjectTest {
 protected:
  // The ASSERT macros leave this method and not the calling test, so a caller that goes on to use
  // tab has to look at HasFatalFailure first, as the tools test does.
  void Open(int classId, BOOL active) {
    ASSERT_NE(MakeProject("VELKOR"), nullptr);
    video = Add(classId, 40, 60, 240, 160);
    ASSERT_NE(video, nullptr);
    video->m_bShowsActive = active;
    dialog = CreateObjectPropDialog(*video, "Video Properties", pnlGetPanelCode(), pnlGetPanelCode() != 1);
    dialog->SetHost(&host);
    for (int i = 0; i < dialog->GetSheet().GetPageCount(); ++i)
      if (auto* graphic = dynamic_cast<CVideoGraphicPage*>(dialog->GetSheet().GetPage(i))) tab = graphic;
    ASSERT_NE(tab, nullptr);
    tab->SetHost(&files);
    dialog->LoadFromObject();
    tab->OnInitDialog();
    dialog->OnInitDialog();
    tab->UpdateControls();
  }
  void TearDown() override {
    // The dialog was built on video, which belongs to the project, so it goes before the base
    // class takes the project down.
    dialog.reset();
    ProjectTest::TearDown();
  }
  CDrawObj* video = nullptr;
  std::unique_ptr<CObjectPropDialog> dialog;
  CVideoGraphicPage* tab = nullptr;
  RecordingHost host;
  ScriptedHost files;
};

}  // namespace

TEST_F(VideoGraphicPageTest, BothWindowKindsListTheirToolsSorted) {
  for (int classId : {23, 24}) {
    SCOPED_TRACE(classId);
    dialog.reset();
    // Without this, a pointer left from the previous turn would satisfy the check in Open even if
    // the new dialog had no such page.
    tab = nullptr;
    Open(classId, TRUE);
    if (HasFatalFailure()) return;
    std::vector<std::string> tools;
    for (const CString& tool : tab->GetTools()) tools.emplace_back(tool.GetString());
    EXPECT_EQ(tools, (std::vector<std::string>{"2-Color Palette", "Alignment", "Background", "Dithering",
                                               "Project Graphic Resources", "Size"}));
  }
}

TEST_F(VideoGraphicPageTest, ShowingTheInactiveStateOffersNoBrowseAndNoPlacementReachesTheWindow) {
  Open(23, FALSE);
  EXPECT_FALSE(tab->IsBrowseEnabled());
  // The answer is a real picture, so a count of 0 runs means that OnBrowse stopped before asking
  // and not that nothing was on offer.
  files.answer = CString(WritePicture(dir.file("cam.png"), 20, 10, {10, 10, 200, 255}).c_str());
  tab->OnBrowse();
  EXPECT_EQ(files.runs, 0);
  const int sector = video->GetActivePropState(-1)->GetGraphicSector();
  tab->GetAlignPanel()->OnPositionChosen(CGraphAlignBase::kFirstPositionId + 8);
  EXPECT_EQ(video->GetActivePropState(-1)->GetGraphicSector(), sector);
}

TEST_F(VideoGraphicPageTest, APictureForTheActiveStateIsPlacedThereAndShownAsTheWindowFitsIt) {
  Open(23, TRUE);
  ASSERT_TRUE(tab->IsBrowseEnabled());
  files.answer = CString(WritePicture(dir.file("cam.png"), 20, 10, {10, 10, 200, 255}).c_str());
  tab->OnBrowse();
  EXPECT_EQ(files.runs, 1);
  CDrawObjPropState& active = *video->GetActivePropState(-1);
  EXPECT_STREQ(active.GetImageName().GetString(), "cam.png");
  EXPECT_TRUE(video->GetInactivePropState(-1)->GetImageName().IsEmpty());
  tab->GetSizePanel()->SetSizeMode(CGraphSize::kModeIds[CGraphSize::kOriginalShrink]);
  tab->GetAlignPanel()->OnPositionChosen(CGraphAlignBase::kFirstPositionId + 8);
  EXPECT_EQ(active.GetGraphicSector(), 8);
  CRect place;
  active.GetImagePosition(place);
  EXPECT_EQ(place.Width(), 20);
  EXPECT_EQ(place.Height(), 10);
  // The window runs from 40 to 240 across, so 140 is its middle: sector 8 has to put the whole
  // picture in the right half.
  EXPECT_GT(place.left, 140);
  EXPECT_EQ(tab->GetSizePanel()->GetWidth(), 20);
  ASSERT_TRUE(dialog->OnOK());
  dialog->StoreToObject();
  EXPECT_NE(document->FindResource(CResourceItem::kImage, "cam.png"), nullptr);
}
