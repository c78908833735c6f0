// The "Graphic" page of a button's dialog as a designer uses it: the
// active state chosen, "&Browse..." opens the graphic file dialog, the
// picture under the cursor is previewed in the dialog and on the page, the
// chosen one is imported into the project's resources on OK, shown on the
// page and carried by the compiled button.
#include <wx/filectrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>

// The runtime's data library reads the compiled package (its headers
// before the X server's).
#include "velkordata/prjxdata.h"
#include "velkordata/xdata.h"
#include "velkorhosts/webhosts.h"

#include "gui_test_support.h"
#include "synthetic_user.h"
#include "objectdialog_driver.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/propstate.h"
#include "qvsettings/profile.h"

namespace {

using namespace qvguitest;

// A picture file: the left half one colour, the right half another.
std::string WritePicture(const std::string& path, int width, int height, qv::image::Rgba left, qv::image::Rgba right) {
  qv::image::Image picture(width, height, left);
  for (int y = 0; y < height; ++y)
    for (int x = width / 2; x < width; ++x) picture.SetPixel(x, y, right);
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(qv::image::EncodePng(picture, bytes));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The graphic file dialog on the screen (modal), or null.
wxDialog* ShownFileDialog() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window);
        dialog && dialog->IsModal() && dialog->IsShown() && dialog->GetTitle() == "Open")
      return dialog;
  return nullptr;
}

// A button put on the page the session shows, as the insertion tool would.
CDrawObj* PlaceButton(CPrjItem& page, CPageView& view) {
  CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 300, 200, 460, 300);
  if (!button) return nullptr;
  button->SetPageItem(&page);
  if (page.AddObject(button) != 1) {
    delete button;
    return nullptr;
  }
  view.InvalidateAll();
  return button;
}

}  // namespace

// A picture of many colours as a BMP file.
std::string WriteColourfulBmp(const std::string& path) {
  qv::image::Image picture(32, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x)
      picture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 10), 90, 255});
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(qv::image::EncodeBmp(picture, bytes));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST_F(WindowsTest, TheDitheringPanelWaitsForSixteenBitsThenItsMethodReachesTheState) {
  const CString projectPath = Path("projects/dither.qvp");
  std::filesystem::create_directories(File("projects"));
  {
    CPrjDoc written;
    written.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(written.NewProjectOfType(projectPath, "VELKOR"));
    CPrjItem* room = written.CreatePageItem("Room", FALSE);
    ASSERT_NE(room, nullptr);
    room->SetPageSize(1024, 768);
    ASSERT_TRUE(written.OnSaveDocument(written.GetPathName()));
  }
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_EQ(shell->OpenProjectFile(projectPath), CQuorvelShell::kOpened);
  qv::windows::CPageViewWindow* window = ShowOpenedPage("Room");
  ASSERT_NE(window, nullptr);
  CDrawObj* button = PlaceButton(*window->Page(), *window->View());
  ASSERT_NE(button, nullptr);
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(button->GetDocument());
  ASSERT_NE(document, nullptr);
  // The button's inactive state shows a picture of the project.
  CResourceItem* item =
      document->AddResource(CResourceItem::kImage, CString(WriteColourfulBmp(File("tiles.bmp")).c_str()), FALSE);
  ASSERT_NE(item, nullptr);
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  state->SetImageName("tiles.bmp");
  state->GetImageContainer()->BindOwned(button, item);
  state->GetImageContainer()->SetResourceName("tiles.bmp");

  ModalDriver driver({
      // The dialog opens on its Appearance page: the Graphic tab.
      {[] { return ShownObjectDialog() && Shown<wxNotebook>(ShownObjectDialog(), "m_sheet"); },
       [] { EXPECT_TRUE(ClickSheetTab(*ShownObjectDialog(), "Graphic")); }},
      // "Dithering" chosen in the tool list (its drop-down is the toolkit's).
      {[] { return ShownObjectDialog() && Shown<wxChoice>(ShownObjectDialog(), "m_toolList"); },
       [] { ChooseEntry(*Shown<wxChoice>(ShownObjectDialog(), "m_toolList"), "Dithering"); }},
      // Dithering waits for 16 Bits.
      {[] { return ShownObjectDialog() && Shown<wxCheckBox>(ShownObjectDialog(), "m_ditherEnable"); },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         EXPECT_FALSE(Shown<wxCheckBox>(&dialog, "m_ditherEnable")->IsEnabled());
         ClickOn(Shown<wxCheckBox>(&dialog, "m_16Bits"));
       }},
      {[&] { return Shown<wxCheckBox>(ShownObjectDialog(), "m_ditherEnable")->IsEnabled(); },
       [&] { ClickOn(Shown<wxCheckBox>(ShownObjectDialog(), "m_ditherEnable")); }},
      // The panel's 16-bit method is the state's; 8 bits offers the list.
      {[&] { return Shown<wxRadioButton>(ShownObjectDialog(), "m_bits8")->IsEnabled(); },
       [&] {
         EXPECT_EQ(Shown<wxChoice>(ShownObjectDialog(), "m_ditherType")->GetStringSelection(), "Norvane");
         ClickOn(Shown<wxRadioButton>(ShownObjectDialog(), "m_bits8"));
       }},
      {[&] {
         auto* type = Shown<wxChoice>(ShownObjectDialog(), "m_ditherType");
         return type && type->IsEnabled();
       },
       [&] {
         // "Burkes" picked from the list (the toolkit's own drop-down).
         auto* type = Shown<wxChoice>(ShownObjectDialog(), "m_ditherType");
         type->SetSelection(type->FindString("Burkes"));
         wxCommandEvent chosen(wxEVT_CHOICE, type->GetId());
         chosen.SetEventObject(type);
         chosen.SetInt(type->GetSelection());
         type->GetEventHandler()->ProcessEvent(chosen);
       }},
      {[&] { return Shown<wxChoice>(ShownObjectDialog(), "m_ditherType")->GetStringSelection() == "Burkes"; },
       [&] {
         PumpUntilIdle();
         // The panel stays usable with its choice shown.
         EXPECT_TRUE(Shown<wxCheckBox>(ShownObjectDialog(), "m_ditherEnable")->IsEnabled());
         EXPECT_TRUE(Shown<wxCheckBox>(ShownObjectDialog(), "m_ditherEnable")->GetValue());
         EXPECT_TRUE(Shown<wxChoice>(ShownObjectDialog(), "m_ditherType")->IsEnabled());
         EXPECT_TRUE(Shown<wxRadioButton>(ShownObjectDialog(), "m_bits8")->GetValue());
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "graphic-page-dithering.png"), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(window, window->ScreenToClient(ScreenCentre(*window, *window->View(), *button))));
  mouse.Simulator().MouseDblClick();
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 7u);
  CDrawObjPropState* stored = button->GetInactivePropState(-1);
  EXPECT_TRUE(stored->IsDither());
  EXPECT_EQ(stored->GetDitherStyle(), 2);
  EXPECT_TRUE(stored->Is16BitsGraphic());
  EXPECT_STREQ(stored->GetImageName().GetString(), "tiles.bmp");
}

TEST_F(WindowsTest, APictureChosenForAButtonsActiveStateIsPreviewedImportedShownAndCompiled) {
  // A project for the PC runtime with one page, opened and shown.
  const CString projectPath = Path("projects/lobby.qvp");
  std::filesystem::create_directories(File("projects"));
  {
    CPrjDoc written;
    written.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(written.NewProjectOfType(projectPath, "VELKOR"));
    CPrjItem* lobby = written.CreatePageItem("Lobby", FALSE);
    ASSERT_NE(lobby, nullptr);
    lobby->SetPageSize(1024, 768);
    ASSERT_TRUE(written.OnSaveDocument(written.GetPathName()));
  }
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_EQ(shell->OpenProjectFile(projectPath), CQuorvelShell::kOpened);
  GridSession session;
  session.window = ShowOpenedPage("Lobby");
  ASSERT_NE(session.window, nullptr);
  session.page = session.window->Page();
  ASSERT_STREQ(session.page->GetPageName().GetString(), "Lobby");
  session.view = session.window->View();
  CDrawObj* button = PlaceButton(*session.page, *session.view);
  ASSERT_NE(button, nullptr);
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(button->GetDocument());
  ASSERT_NE(document, nullptr);
  // Two pictures in a folder the file dialog starts in.
  std::filesystem::create_directories(File("pictures"));
  const std::string amber = WritePicture(File("pictures/amber.png"), 60, 40, {255, 160, 0, 255}, {120, 60, 0, 255});
  WritePicture(File("pictures/zinc.png"), 30, 30, {40, 40, 200, 255}, {200, 200, 220, 255});
  WritePrivateProfileString("Folders", "LastGraphicsDirSelected", CString(File("pictures").c_str()),
                            GetQuorvelApp().GetIniFilePath());
  WritePrivateProfileString("Graphics", "TypeIndex", "5", GetQuorvelApp().GetIniFilePath());

  wxFileCtrl* files = nullptr;
  wxWindow* preview = nullptr;
  bool sawPreview = false;
  ModalDriver driver({
      // The dialog opens on its Appearance page: the Graphic tab.
      {[] { return ShownObjectDialog() && Shown<wxNotebook>(ShownObjectDialog(), "m_sheet"); },
       [] { EXPECT_TRUE(ClickSheetTab(*ShownObjectDialog(), "Graphic")); }},
      // The dialog opens on the button's inactive state: Active State.
      {[] { return ShownObjectDialog() && Shown<wxButton>(ShownObjectDialog(), "m_browse"); },
       [&] { ClickOn(Shown<wxRadioButton>(ShownObjectDialog(), "m_activeState")); }},
      // The sheet's Graphic page; Browse.
      {[&] { return button->m_bShowsActive != 0 && Shown<wxButton>(ShownObjectDialog(), "m_browse"); },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         auto* sheet = Shown<wxNotebook>(&dialog, "m_sheet");
         EXPECT_TRUE(sheet && sheet->GetPageText(static_cast<size_t>(sheet->GetSelection())) == "Graphic");
         EXPECT_EQ(CheckShot(SettledClientShot(&dialog), "graphic-page-empty.png"), "");
         ClickOn(Shown<wxButton>(&dialog, "m_browse"));
       }},
      // The file dialog opens in the remembered folder; the user clicks the
      // first picture of the list (the chooser's list is the toolkit's own
      // widget: the wait is on the selection it makes).
      {[&] {
         wxDialog* open = ShownFileDialog();
         files = open ? Shown<wxFileCtrl>(open, "m_fileList") : nullptr;
         return files && OnScreen(files) && files->GetDirectory() == wxString(File("pictures"));
       },
       [&] {
         PumpUntilIdle();
         KeepShot(SettledShot(ScreenPlaceOf(ShownFileDialog())), "graphic-file-dialog-opened.png");
         wxUIActionSimulator sim;
         sim.MouseMove(files->ClientToScreen(wxPoint(files->GetClientSize().x * 2 / 3, 78)));
         sim.MouseClick();
       }},
      // The dialog and the object dialog's page preview the picture under
      // the cursor before it is confirmed.
      {[&] {
         return files->GetPath() == wxString(amber) && ShownObjectDialog() &&
                Shown<wxWindow>(ShownObjectDialog(), "m_preview") != nullptr;
       },
       [&] {
         preview = Shown<wxWindow>(ShownObjectDialog(), "m_preview");
         sawPreview = true;
         PumpUntilIdle();
         KeepShot(SettledShot(ScreenPlaceOf(ShownFileDialog())), "graphic-file-dialog.png");
         EXPECT_EQ(CheckShot(SettledShot(wxRect(preview->ClientToScreen(wxPoint(0, 0)), preview->GetClientSize())),
                             "graphic-page-live-preview.png"),
                   "");
         ClickOn(ShownFileDialog()->FindWindow(wxID_OK));
       }},
      // Back on the page: the picture and its colour count.
      {[&] { return !ShownFileDialog(); },
       [&] {
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "graphic-page-chosen.png"), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(session.window,
                           session.window->ScreenToClient(ScreenCentre(*session.window, *session.view, *button))));
  mouse.Simulator().MouseDblClick();
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 6u);
  EXPECT_TRUE(sawPreview);

  // The active state shows the picture, which the project's resources now
  // hold; the inactive state has none.
  CDrawObjPropState* active = button->GetActivePropState(-1);
  ASSERT_NE(active, nullptr);
  EXPECT_STREQ(active->GetImageName().GetString(), "amber.png");
  CResourceItem* stored = document->FindResource(CResourceItem::kImage, "amber.png");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(active->GetResourceItem(), stored);
  EXPECT_TRUE(button->GetInactivePropState(-1)->GetImageName().IsEmpty());
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "zinc.png"), nullptr);

  // The page shows it: the button's area holds the picture's amber.
  session.view->InvalidateAll();
  const wxImage shown = WaitUntilShownAsPainted(session.window, *session.view);
  EXPECT_EQ(CheckShot(shown, "graphic-page-button-on-page.png"), "");
  const wxImage painted = ExpectedPicture(*session.view, session.window->GetClientSize());
  EXPECT_EQ(CheckShot(painted, "graphic-page-button-painted.png"), "");
  CRect place;
  active->GetImagePosition(place);
  CPoint corner(place.left + 4, place.top + 4);
  session.view->DocToClient(corner);
  const wxColour seen(shown.GetRed(corner.x, corner.y), shown.GetGreen(corner.x, corner.y),
                      shown.GetBlue(corner.x, corner.y));
  EXPECT_EQ(seen, wxColour(255, 160, 0)) << int(seen.Red()) << "," << int(seen.Green()) << "," << int(seen.Blue())
                                         << " at " << corner.x << "," << corner.y << " place " << place.left << ","
                                         << place.top << " shows " << button->m_bShowsActive;

  // Saved (Ctrl+S), then Compile Project (F12 on the page): the compiled
  // button's active state carries the picture.
  wxUIActionSimulator().Char('S', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return !document->IsModified(); }));
  qv::windows::CPageViewWindow* pageWindow = session.window;
  Mouse clicker;
  ASSERT_TRUE(
      clicker.MoveTo(pageWindow, wxPoint(pageWindow->GetClientSize().x - 8, pageWindow->GetClientSize().y - 8)));
  clicker.Simulator().MouseClick();
  ASSERT_TRUE(WaitUntil([&] { return pageWindow->HasFocus(); }));
  auto logHas = [&](const char* text) {
    for (const CString& line : frame->Output().GetLines())
      if (line.Find(text) >= 0) return true;
    return false;
  };
  wxUIActionSimulator().Char(WXK_F12);
  ASSERT_TRUE(WaitUntil([&] { return logHas(" Successful ") || logHas(" Failed ") || logHas(" Canceled "); }, 90000));
  std::string log;
  for (const CString& line : frame->Output().GetLines()) log += std::string(line.GetString()) + "\n";
  ASSERT_TRUE(logHas("---------- Successful")) << log;
  const std::string package = File("projects/lobby.qvz");
  ASSERT_TRUE(std::filesystem::exists(package));
  std::string folder, error;
  ASSERT_TRUE(velkorhosts::OpenPackage(package, File("package"), folder, error)) << error;
  CPrjXData data;
  ASSERT_EQ(data.ReadDataFromFile(folder.c_str(), nullptr), 1) << data.GetLoadError();
  CPageXData* lobby = nullptr;
  for (CPageXData* page = data.GetFirstPage(); page; page = data.GetNextPage())
    if (std::string(page->GetPageName()) == "Lobby") lobby = page;
  ASSERT_NE(lobby, nullptr);
  CObjXData* compiled = nullptr;
  for (CObjXData* object = lobby->GetFirstObj(); object; object = lobby->GetNextObj())
    if (object->GetClassId() == 20) compiled = object;
  ASSERT_NE(compiled, nullptr);
  CObjStateXData* pressed = compiled->GetFirstActiveState();
  ASSERT_TRUE(pressed && pressed->GetGraphicState());
  // The picture goes to the runtime as the state shows it: sized to the
  // button (the state's size mode), under a name made from the file's.
  const std::string compiledName =
      pressed->GetGraphicState()->GetGraphicName() ? pressed->GetGraphicState()->GetGraphicName() : "";
  EXPECT_EQ(compiledName.rfind("amber_150x90_", 0), 0u) << compiledName;
  EXPECT_TRUE(compiledName.ends_with(".png")) << compiledName;
  CResGraphicXData* picture = pressed->GetGraphicState()->GetGraphicRes(&data);
  ASSERT_NE(picture, nullptr);
  const SIZE size = picture->GetImageSize();
  EXPECT_EQ(size.cx, active->GetImageWidth());
  EXPECT_EQ(size.cy, active->GetImageHeight());
  EXPECT_EQ(size.cx, 150);
  EXPECT_EQ(size.cy, 90);
  CObjStateXData* released = compiled->GetFirstInactiveState();
  ASSERT_NE(released, nullptr);
  const char* releasedName = released->GetGraphicState() ? released->GetGraphicState()->GetGraphicName() : nullptr;
  EXPECT_TRUE(!releasedName || std::string(releasedName).rfind("amber", 0) != 0) << releasedName;
}

// On a panel of one state per object a button's "Compress" option is one
// for both states: ticked on the Graphic tab while the inactive state is
// shown, OK gives the active state the same option, and Undo takes it from
// both.
TEST_F(WindowsTest, AButtonsCompressTickedOnASingleStatePanelIsTheOptionOfBothStates) {
  GridSession session = OpenProjectOfPanel("TPS-100");
  ASSERT_NE(session.view, nullptr);
  ASSERT_EQ(pnlGetPanelCode(), 1);
  // On the panel's page of 320 x 240.
  CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 60, 60, 220, 160);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(button), 1);
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(button->GetDocument());
  ASSERT_NE(document, nullptr);
  // A BMP picture: the kind of file the option is offered for.
  CResourceItem* item =
      document->AddResource(CResourceItem::kImage, CString(WriteColourfulBmp(File("tiles.bmp")).c_str()), FALSE);
  ASSERT_NE(item, nullptr);
  CDrawObjPropState* inactive = button->GetInactivePropState(-1);
  inactive->SetImageName("tiles.bmp");
  inactive->GetImageContainer()->BindOwned(button, item);
  inactive->GetImageContainer()->SetResourceName("tiles.bmp");
  ASSERT_FALSE(button->m_bShowsActive);
  ASSERT_FALSE(inactive->IsCompressed());
  ASSERT_FALSE(button->GetActivePropState(-1)->IsCompressed());
  session.view->InvalidateAll();
  PumpUntilIdle();

  wxString dialogClass;
  wxCheckBox* compress = nullptr;
  ModalDriver driver({
      {[] { return ShownObjectDialog() && Shown<wxNotebook>(ShownObjectDialog(), "m_sheet"); },
       [&] {
         dialogClass = ShownObjectDialog()->GetName();
         EXPECT_TRUE(ClickSheetTab(*ShownObjectDialog(), "Graphic"));
       }},
      {[&] {
         compress = ShownObjectDialog() ? Shown<wxCheckBox>(ShownObjectDialog(), "m_compress") : nullptr;
         return compress && compress->IsEnabled();
       },
       [&] { ClickOn(compress); }},
      {[&] { return compress->GetValue() && button->GetInactivePropState(-1)->IsCompressed(); },
       [&] {
         PumpUntilIdle();
         EXPECT_TRUE(compress->GetValue());
         EXPECT_TRUE(compress->IsEnabled());
         // (The box's tick is drawn over a few frames.)
         EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(ShownObjectDialog())), "single-state-button-compress.png"), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
  EXPECT_EQ(dialogClass, "CButtonPropDialog");
  EXPECT_TRUE(button->GetInactivePropState(-1)->IsCompressed());
  EXPECT_TRUE(button->GetActivePropState(-1)->IsCompressed());
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, button);
  ASSERT_NE(undone, nullptr);
  EXPECT_FALSE(undone->GetInactivePropState(-1)->IsCompressed());
  EXPECT_FALSE(undone->GetActivePropState(-1)->IsCompressed());
}
