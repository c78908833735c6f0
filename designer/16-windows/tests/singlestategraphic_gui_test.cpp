// The "Graphic" page of the single-state dialogs of buttons and legends
// (the panels of one mode, panel code 1) as a designer uses it: a double click
// on the object opens its dialog, the "Graphic" tab, "&Browse..." chooses
// a picture in the graphic file dialog, the page previews it and the
// object shows it at once; OK is one undo step and the project's
// resources hold the picture.
#include <wx/choice.h>
#include <wx/notebook.h>

#include <filesystem>
#include <fstream>

#include "graphicpage_gui_support.h"
#include "objectdialog_driver.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"

namespace {

using namespace qvguitest;

// A BMP picture: the top half one colour, the bottom half another.
std::string WriteTwoBandBmp(const std::string& path, int width, int height, qv::image::Rgba top,
                            qv::image::Rgba bottom) {
  qv::image::Image picture(width, height, top);
  for (int y = height / 2; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, bottom);
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(qv::image::EncodeBmp(picture, bytes));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

struct KindCase {
  int classId;
  const char* picture;
  const char* shot;
};

}  // namespace

TEST_F(GraphicPageWindowsTest, ASingleStateButtonsAndLegendsPictureIsChosenOnItsGraphicPageAsOneUndoStep) {
  GridSession session = OpenProjectOfPanel("TPS-100");
  ASSERT_NE(session.view, nullptr);
  ASSERT_EQ(pnlGetPanelCode(), 1);
  CPrjDoc* document = shell->GetActiveDocument();
  ASSERT_NE(document, nullptr);

  const KindCase cases[] = {
      {20, "slate.bmp", "single-state-button-graphic-page"},
      {11, "moss.bmp", "single-state-legend-graphic-page"},
  };
  int row = 0;
  for (const KindCase& kind : cases) {
    SCOPED_TRACE(kind.classId);
    // Each kind's picture alone in the folder the file dialog starts in,
    // the chooser showing bitmaps.
    const std::string folder = File(std::string("pictures-") + std::to_string(kind.classId));
    StartFileDialogIn(folder);
    WritePrivateProfileString("Graphics", "TypeIndex", "1", GetQuorvelApp().GetIniFilePath());
    const std::string path =
        WriteTwoBandBmp(folder + "/" + kind.picture, 40, 30, {200, 40, 40, 255}, {30, 30, 160, 255});
    // Side by side on the small page.
    CDrawObj* object = PlaceObject(*session.window, kind.classId, CRect(20 + row * 150, 40, 150 + row * 150, 130));
    ASSERT_NE(object, nullptr);
    ++row;
    PumpUntilIdle();
    CDrawObjPropState* state = object->GetInactivePropState(-1);
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->GetImageName().IsEmpty());

    wxFileCtrl* files = nullptr;
    ModalDriver driver({
        // The dialog opens on the inactive state: its Graphic tab.
        GraphicTabStep(),
        {[] { return ShownObjectDialog() && Shown<wxButton>(ShownObjectDialog(), "m_browse"); },
         [&] {
           wxDialog& dialog = *ShownObjectDialog();
           // The button's and legend's tools, alphabetically.
           auto* tools = Shown<wxChoice>(&dialog, "m_toolList");
           ASSERT_NE(tools, nullptr);
           for (const char* tool : {"Alignment", "Background", "Project Graphic Resources", "Size"})
             EXPECT_NE(tools->FindString(tool), wxNOT_FOUND) << tool;
           EXPECT_EQ(CheckShot(SettledClientShot(&dialog), (std::string(kind.shot) + "-empty.png").c_str()), "");
           ClickOn(Shown<wxButton>(&dialog, "m_browse"));
         }},
        ClickFirstFileStep(files, folder),
        ConfirmFileStep(files, path),
        // Back on the page: the object already shows the picture.
        {[&] {
           return !ShownGraphicFileDialog() && ShownObjectDialog() &&
                  object->GetInactivePropState(-1)->GetImageName() == kind.picture;
         },
         [&] {
           PumpUntilIdle();
           EXPECT_EQ(
               CheckShot(SettledClientShot(ShownObjectDialog()), (std::string(kind.shot) + "-chosen.png").c_str()), "");
           ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
         }},
    });
    DoubleClickOn(*session.window, *session.view, *object);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
    EXPECT_EQ(driver.StepsTaken(), 5u);

    // The state shows the picture, which the project's resources hold.
    state = object->GetInactivePropState(-1);
    EXPECT_STREQ(state->GetImageName().GetString(), kind.picture);
    CResourceItem* stored = document->FindResource(CResourceItem::kImage, kind.picture);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(state->GetResourceItem(), stored);
    // The page shows it: the picture's top colour (as the panel's colours
    // give it) where the state puts it, clear of the selection's handles.
    session.view->InvalidateAll();
    const wxImage shown = WaitUntilShownAsPainted(session.window, *session.view);
    EXPECT_EQ(CheckShot(shown, (std::string(kind.shot) + "-on-page.png").c_str()), "");
    CRect place;
    state->GetImagePosition(place);
    CPoint inside(place.left + 20, place.top + 7);
    session.view->DocToClient(inside);
    const int red = shown.GetRed(inside.x, inside.y), green = shown.GetGreen(inside.x, inside.y),
              blue = shown.GetBlue(inside.x, inside.y);
    EXPECT_TRUE(red > 150 && green < 90 && blue < 90)
        << red << "," << green << "," << blue << " at " << inside.x << "," << inside.y;

    // One undo step takes the picture off the object again.
    CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, object);
    ASSERT_NE(undone, nullptr);
    EXPECT_TRUE(undone->GetInactivePropState(-1)->GetImageName().IsEmpty());
  }
}
