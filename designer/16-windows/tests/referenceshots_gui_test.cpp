// How the windows look, compared with reviewed pictures of them kept in
// tests/data/shots: the main frame with the room demo open, the demo's page
// in the page view, an object's dialog, the property grid, the project
// tree, the theme manager and the hard-key manager, each taken of the
// window's client area (no window-manager frame) with the pointer off it,
// once the picture stays as it is. And the comparison itself: what it
// takes as alike, what it reports and the difference picture it writes.
#include <wx/choice.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "objectdialog_driver.h"
#include "projecttree_user.h"
#include "qvtest/testsupport.h"
#include "qvwindows/hardbuttonmgrwindow.h"
#include "qvwinmodels/restree.h"

namespace {

using namespace qvguitest;
namespace fs = std::filesystem;

// ---- the comparison -------------------------------------------------------

wxImage Plain(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
  wxImage image(width, height, false);
  image.SetRGB(wxRect(0, 0, width, height), r, g, b);
  return image;
}

struct ShotFolders {
  ShotFolders() { qvtest::EnsurePngHandler(); }
  qvtest::TempDir dir;
  std::string references = dir.file("references");
  std::string artifacts = dir.file("artifacts");
  void Store(const wxImage& image, const char* name) {
    fs::create_directories(references);
    ASSERT_TRUE(image.SaveFile(references + "/" + name, wxBITMAP_TYPE_PNG));
  }
  wxImage Load(const std::string& path) const {
    wxImage image;
    EXPECT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG)) << path;
    return image;
  }
};

TEST(ShotComparison, PixelsWithinTheToleranceAreAlikeAndOthersAreCountedOutsideTheMasks) {
  const wxImage reference = Plain(100, 10, 200, 100, 50);
  struct Case {
    const char* what;
    std::function<void(wxImage&)> change;
    std::vector<wxRect> masks;
    long differing;
    bool alike;
  };
  const std::vector<Case> cases = {
      {"the same picture", [](wxImage&) {}, {}, 0, true},
      {"every channel off by the tolerance",
       [](wxImage& i) { i.SetRGB(wxRect(0, 0, 100, 10), 224, 76, 74); },
       {},
       0,
       true},
      {"one channel one past it", [](wxImage& i) { i.SetRGB(3, 4, 200, 125, 50); }, {}, 1, false},
      {"a pixel changed under a mask", [](wxImage& i) { i.SetRGB(3, 4, 0, 0, 0); }, {wxRect(0, 0, 5, 5)}, 0, true},
      {"a pixel changed beside a mask", [](wxImage& i) { i.SetRGB(5, 4, 0, 0, 0); }, {wxRect(0, 0, 5, 5)}, 1, false},
  };
  for (const Case& c : cases) {
    wxImage shot = reference.Copy();
    c.change(shot);
    qvtest::ShotTolerance tolerance;
    tolerance.share = 0;
    tolerance.masks = c.masks;
    const qvtest::ShotComparison found = qvtest::CompareShots(reference, shot, tolerance);
    EXPECT_TRUE(found.sameSize) << c.what;
    EXPECT_EQ(found.differing, c.differing) << c.what;
    EXPECT_EQ(found.compared, 1000 - (c.masks.empty() ? 0 : 25)) << c.what;
    EXPECT_EQ(qvtest::Alike(found, tolerance), c.alike) << c.what;
  }
  // A share of differing pixels passes up to the tolerance's share.
  wxImage two = reference.Copy();
  two.SetRGB(0, 0, 0, 0, 0);
  two.SetRGB(1, 0, 0, 0, 0);
  qvtest::ShotTolerance tolerance;
  tolerance.share = 0.002;
  EXPECT_TRUE(qvtest::Alike(qvtest::CompareShots(reference, two, tolerance), tolerance));
  tolerance.share = 0.0019;
  EXPECT_FALSE(qvtest::Alike(qvtest::CompareShots(reference, two, tolerance), tolerance));
}

// A reference at its 16 levels a channel lies within half a level of the
// picture it was made of: it is compared allowing that half level beyond
// the tolerance, and a pixel further off still differs.
TEST(ShotComparison, AReferenceAtItsLevelsIsAlikeToThePictureItWasMadeOf) {
  wxImage picture = Plain(100, 10, 8, 9, 200);
  picture.SetRGB(7, 7, 93, 94, 255);
  const wxImage reference = qvtest::AtReferenceLevels(picture);
  EXPECT_TRUE(qvtest::AtReferenceLevelsAlready(reference));
  EXPECT_FALSE(qvtest::AtReferenceLevelsAlready(picture));
  EXPECT_EQ(wxColour(reference.GetRed(0, 0), reference.GetGreen(0, 0), reference.GetBlue(0, 0)), wxColour(0, 17, 204));
  EXPECT_EQ(wxColour(reference.GetRed(7, 7), reference.GetGreen(7, 7), reference.GetBlue(7, 7)),
            wxColour(85, 102, 255));
  qvtest::ShotTolerance tolerance;
  tolerance.share = 0;
  EXPECT_TRUE(qvtest::Alike(qvtest::CompareShots(reference, picture, tolerance), tolerance));
  // Off the reference's 0 by the tolerance and the half level: alike; by
  // one more: differs.
  wxImage shot = picture.Copy();
  shot.SetRGB(3, 3, 24 + 8, 9, 200);
  EXPECT_TRUE(qvtest::Alike(qvtest::CompareShots(reference, shot, tolerance), tolerance));
  shot.SetRGB(3, 3, 24 + 8 + 1, 9, 200);
  const qvtest::ShotComparison found = qvtest::CompareShots(reference, shot, tolerance);
  EXPECT_EQ(found.differing, 1);
  EXPECT_FALSE(qvtest::Alike(found, tolerance));
}

TEST(ShotComparison, APictureThatDepartsFailsWithADifferencePictureAndTheReferenceStaysAsItWas) {
  qvtest::ScopedEnv renewing("QV_RENEW_SHOTS", nullptr);
  ShotFolders folders;
  const wxImage reference = Plain(20, 10, 255, 255, 255);
  folders.Store(reference, "w.png");
  EXPECT_EQ(qvtest::CheckShotIn(folders.references, folders.artifacts, reference, "w.png"), "");
  EXPECT_TRUE(fs::exists(folders.artifacts + "/w.png"));
  EXPECT_FALSE(fs::exists(folders.artifacts + "/diff-w.png"));

  wxImage shot = reference.Copy();
  shot.SetRGB(wxRect(2, 3, 4, 1), 0, 0, 255);  // four pixels of 200: 2%
  EXPECT_EQ(qvtest::CheckShotIn(folders.references, folders.artifacts, shot, "w.png"),
            "the picture w.png differs from its reference in 4 pixels (2.00%): look at " + folders.artifacts +
                "/diff-w.png (in red) and " + folders.artifacts +
                "/w.png; renew the reference with QV_RENEW_SHOTS=1 only when the new picture is right");
  // The difference picture: the differing pixels red, the rest the
  // reference dimmed to a third.
  const wxImage difference = folders.Load(folders.artifacts + "/diff-w.png");
  ASSERT_EQ(difference.GetSize(), wxSize(20, 10));
  EXPECT_EQ(wxColour(difference.GetRed(3, 3), difference.GetGreen(3, 3), difference.GetBlue(3, 3)),
            wxColour(255, 0, 0));
  EXPECT_EQ(wxColour(difference.GetRed(9, 9), difference.GetGreen(9, 9), difference.GetBlue(9, 9)),
            wxColour(85, 85, 85));
  EXPECT_EQ(folders.Load(folders.artifacts + "/w.png").GetBlue(2, 3), 255);
  EXPECT_EQ(folders.Load(folders.artifacts + "/w.png").GetRed(2, 3), 0);
  EXPECT_EQ(folders.Load(folders.references + "/w.png").GetRed(2, 3), 255);

  // A picture of another size, shown side by side.
  EXPECT_EQ(qvtest::CheckShotIn(folders.references, folders.artifacts, Plain(21, 10, 255, 255, 255), "w.png"),
            "the picture w.png is 21x10, its reference 20x10 (side by side in " + folders.artifacts + "/diff-w.png)");
  EXPECT_EQ(folders.Load(folders.artifacts + "/diff-w.png").GetSize(), wxSize(41, 10));

  // A picture without a reference fails and says how to make one.
  EXPECT_EQ(qvtest::CheckShotIn(folders.references, folders.artifacts, shot, "new.png"),
            "no reference picture " + folders.references + "/new.png: look at " + folders.artifacts +
                "/new.png and store it with QV_RENEW_SHOTS=1 when it is right");
  EXPECT_FALSE(fs::exists(folders.references + "/new.png"));

  // A reference that is no picture.
  std::ofstream(folders.references + "/bad.png") << "not a picture";
  EXPECT_EQ(qvtest::CheckShotIn(folders.references, folders.artifacts, shot, "bad.png"),
            "the reference picture " + folders.references + "/bad.png cannot be read");
}

TEST(ShotComparison, RenewingStoresThePictureTakenAndKeepsTheDifferenceToLookAt) {
  ShotFolders folders;
  const wxImage reference = Plain(20, 10, 255, 255, 255);
  folders.Store(reference, "w.png");
  wxImage shot = reference.Copy();
  shot.SetRGB(wxRect(0, 0, 20, 1), 0, 128, 0);
  {
    qvtest::ScopedEnv renewing("QV_RENEW_SHOTS", "1");
    EXPECT_EQ(qvtest::CheckShotIn(folders.references, folders.artifacts, shot, "w.png"), "");
    EXPECT_EQ(qvtest::CheckShotIn(folders.references, folders.artifacts, shot, "made.png"), "");
  }
  // (Stored at the levels of a reference: 128 is 136, the nearest
  // multiple of 17.)
  EXPECT_EQ(folders.Load(folders.references + "/w.png").GetGreen(5, 0), 136);
  EXPECT_EQ(folders.Load(folders.artifacts + "/diff-w.png").GetRed(5, 0), 255);
  EXPECT_TRUE(fs::exists(folders.references + "/made.png"));
  // What is stored is then alike.
  EXPECT_EQ(qvtest::CheckShotIn(folders.references, folders.artifacts, shot, "w.png"), "");
  EXPECT_EQ(qvtest::CheckShotIn(folders.references, folders.artifacts, shot, "made.png"), "");
}

// Renewing by names renews the references named and leaves the others
// failing as they were.
TEST(ShotComparison, RenewingByNamesStoresOnlyThePicturesNamed) {
  ShotFolders folders;
  const wxImage reference = Plain(20, 10, 255, 255, 255);
  folders.Store(reference, "a.png");
  folders.Store(reference, "b.png");
  wxImage shot = reference.Copy();
  shot.SetRGB(wxRect(0, 0, 20, 1), 0, 0, 0);
  qvtest::ScopedEnv renewing("QV_RENEW_SHOTS", "x.png,b.png");
  EXPECT_NE(qvtest::CheckShotIn(folders.references, folders.artifacts, shot, "a.png"), "");
  EXPECT_EQ(qvtest::CheckShotIn(folders.references, folders.artifacts, shot, "b.png"), "");
  EXPECT_EQ(folders.Load(folders.references + "/a.png").GetRed(5, 0), 255);
  EXPECT_EQ(folders.Load(folders.references + "/b.png").GetRed(5, 0), 0);
  // A name that only begins like a listed one is not it.
  EXPECT_NE(qvtest::CheckShotIn(folders.references, folders.artifacts, shot, "b"), "");
}

// A renewed reference is read back as it was stored, at its levels: with a
// palette when it has few colours, without one when it has more than 256.
TEST(ShotComparison, ARenewedReferenceReadsBackAtItsLevelsWhetherItHasFewColoursOrMany) {
  ShotFolders folders;
  wxImage few = Plain(40, 10, 250, 250, 250);
  few.SetRGB(wxRect(3, 3, 5, 2), 10, 120, 40);
  wxImage many(40, 10, false);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 40; ++x)
      // (Each pixel a colour of its own at the levels: 400 of them.)
      many.SetRGB(x, y, static_cast<unsigned char>(x % 16 * 17), static_cast<unsigned char>(y * 17),
                  static_cast<unsigned char>(x / 16 * 17 + 3));
  {
    qvtest::ScopedEnv renewing("QV_RENEW_SHOTS", "1");
    EXPECT_EQ(qvtest::CheckShotIn(folders.references, folders.artifacts, few, "few.png"), "");
    EXPECT_EQ(qvtest::CheckShotIn(folders.references, folders.artifacts, many, "many.png"), "");
  }
  for (const auto& [picture, name] : {std::pair{few, "few.png"}, std::pair{many, "many.png"}}) {
    const wxImage stored = folders.Load(folders.references + "/" + name);
    const wxImage expected = qvtest::AtReferenceLevels(picture);
    ASSERT_EQ(stored.GetSize(), expected.GetSize()) << name;
    EXPECT_EQ(std::memcmp(stored.GetData(), expected.GetData(), 40 * 10 * 3), 0) << name;
    EXPECT_EQ(qvtest::CheckShotIn(folders.references, folders.artifacts, picture, name), "") << name;
  }
  EXPECT_GT(qvtest::AtReferenceLevels(many).CountColours(), 256u);
}

// ---- the windows ------------------------------------------------------------

class ReferenceShots : public ProjectTreeUserTest {
 protected:
  // The first object of the page the view shows that a click on its
  // centre reaches (null when none).
  static CDrawObj* FirstReached(CPageView& view) {
    for (CDrawObj* object : view.GetPageObjects())
      if (view.HitTest(object->GetPosition().CenterPoint()) == object) return object;
    return nullptr;
  }
  // The demo's page view with the demo open in the frame (1100 by 800).
  qv::windows::CPageViewWindow* DemoPage() {
    OpenDemoInTree();
    return WaitForActivePageView();
  }
  // The dialog of the title, shown by the command, compared with its
  // reference (leaving out its children of the names given) and cancelled.
  void CheckDialog(UINT command, const wxString& title, const char* name, std::vector<const char*> masked = {}) {
    std::string found = "not shown";
    DialogHand hand(title, [&](wxDialog& dialog) {
      AwaitPlaced(dialog);
      ShotTolerance tolerance;
      for (const char* part : masked) {
        EXPECT_NE(dialog.FindWindow(part), nullptr) << part;
        tolerance.masks.push_back(PlaceIn(&dialog, dialog.FindWindow(part)));
      }
      found = CheckShot(SettledClientShot(&dialog), name, tolerance);
      dialog.EndModal(wxID_CANCEL);
    });
    Choose(command);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog(title); })) << Said();
    EXPECT_EQ(found, "");
  }
};

TEST_F(ReferenceShots, TheMainFrameWithTheRoomDemoOpen) {
  ASSERT_NE(DemoPage(), nullptr);
  EXPECT_EQ(CheckShot(SettledClientShot(frame), "mainframe-room-demo.png"), "");
}

TEST_F(ReferenceShots, TheRoomDemosFirstPageInThePageView) {
  qv::windows::CPageViewWindow* window = DemoPage();
  ASSERT_NE(window, nullptr);
  MovePointerAway();
  window->Refresh(false);
  window->Update();
  const wxImage shot = WaitUntilShownAsPainted(window, *window->View());
  EXPECT_EQ(CheckShot(shot, "pageview-room-demo.png"), "");
}

TEST_F(ReferenceShots, TheProjectTreeWithTheRoomDemo) {
  ASSERT_NE(DemoPage(), nullptr);
  EXPECT_EQ(CheckShot(SettledClientShot(bar), "projecttree-room-demo.png"), "");
}

// The ResourceView tab chosen with a click, and each of the demo's
// resource folders opened with a double click on it.
TEST_F(ReferenceShots, TheResourceTreeWithTheRoomDemosFoldersOpen) {
  ASSERT_NE(DemoPage(), nullptr);
  ASSERT_TRUE(ClickWorkspaceTab(0));
  qv::windows::CWorkspaceTree* resources = bar->ResourceTree();
  qv::windows::CResTreeModel& folders = bar->ResourceModel();
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(resources) && folders.GetProjectItemOf(demo) != 0; }));
  const TreeItem project = folders.GetProjectItemOf(demo);
  folders.SetExpanded(project, true);
  bar->ShowModels();
  std::vector<std::string> openedFolders;
  for (TreeItem folder : folders.GetChildren(project)) {
    if (folders.GetChildren(folder).empty()) continue;
    const wxTreeItemId id = resources->ItemOf(folder);
    ASSERT_TRUE(id.IsOk());
    wxRect rect;
    ASSERT_TRUE(WaitUntil([&] { return resources->GetBoundingRect(id, rect, true); }));
    ASSERT_TRUE(m_mouse.MoveTo(resources, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
    m_sim.MouseDblClick();
    ASSERT_TRUE(WaitUntil([&] { return folders.IsExpanded(folder) && resources->IsExpanded(id); }))
        << folders.GetText(folder).GetString();
    WaitForButton(false);
    openedFolders.push_back(folders.GetText(folder).GetString());
  }
  EXPECT_EQ(openedFolders, (std::vector<std::string>{"Fonts", "Image Files"}));
  EXPECT_EQ(CheckShot(SettledClientShot(bar), "resourcetree-room-demo.png"), "");
}

TEST_F(ReferenceShots, TheDialogOfAnObjectOfTheRoomDemo) {
  qv::windows::CPageViewWindow* window = DemoPage();
  ASSERT_NE(window, nullptr);
  CPageView& view = *window->View();
  // The page's first object a click reaches, double-clicked where the view shows it.
  CDrawObj* object = FirstReached(view);
  ASSERT_NE(object, nullptr);
  std::string found = "not shown";
  ModalDriver driver({{[] { return ShownObjectDialog() != nullptr; },
                       [&] {
                         wxDialog& dialog = *ShownObjectDialog();
                         AwaitPlaced(dialog);
                         found = CheckShot(SettledClientShot(&dialog), "objectdialog-room-demo.png");
                         dialog.EndModal(wxID_CANCEL);
                       }}});
  DoubleClickOn(*window, view, *object);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 25000)) << driver.StepsTaken();
  EXPECT_EQ(found, "");
}

TEST_F(ReferenceShots, ThePropertyGridOfAnObjectOfTheRoomDemo) {
  qv::windows::CPageViewWindow* window = DemoPage();
  ASSERT_NE(window, nullptr);
  frame->ShowPane("PropertyGrid", true);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetObjPropBar() && OnScreen(frame->GetObjPropBar()); }));
  CPageView& view = *window->View();
  CDrawObj* object = FirstReached(view);
  ASSERT_NE(object, nullptr);
  Click(window, window->ScreenToClient(ScreenCentre(*window, view, *object)));
  qv::propgrid::CPropertyGridRows& rows = frame->GetObjPropBar()->GetGrid()->Rows();
  ASSERT_TRUE(
      WaitUntil([&] { return view.IsSelected(object) && rows.GetRootProperty() == object->GetPropertyTree(); }));
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "propertygrid-room-demo.png"), "");
}

TEST_F(ReferenceShots, TheThemeManagerOfTheRoomDemo) {
  ASSERT_NE(DemoPage(), nullptr);
  // (The library's folder, which is the case's own, left out.)
  CheckDialog(qv::windows::cmd::kThemeManager, "Theme Manager: demo.qvp", "thememanager-room-demo.png", {"m_location"});
}

TEST_F(ReferenceShots, TheHardKeyManagerOfTheRoomDemo) {
  ASSERT_NE(DemoPage(), nullptr);
  Choose(qv::windows::cmd::kHardButtonManager);
  wxDialog* manager = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    manager = qv::windows::FindHardButtonManager(*demo);
    return manager && OnScreen(manager);
  }));
  AwaitPlaced(*manager);
  EXPECT_EQ(CheckShot(SettledClientShot(manager), "hardkeymanager-room-demo.png"), "");
  Click(manager->FindWindow(wxID_CANCEL));
  EXPECT_TRUE(WaitUntil([&] { return !qv::windows::FindHardButtonManager(*demo); }));
}

}  // namespace
