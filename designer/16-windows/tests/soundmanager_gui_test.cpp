// The sound manager and the export dialogs as a designer uses them: Tools >
// Sound Manager... on the demo, a WAVE file typed into the path and added
// (its fields shown), Play heard or, without a sound device, refused with
// its message, an audio join typed and OK storing it in the project, an
// audio join picked with a click on the join map its box drops; then
// the resource tree's Export Sound(s) and Export Image(s) writing the
// files through "Export Resource".
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "qvdocument/prjdata.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvobjects/soundobj.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/restree.h"
#include "qvwinmodels/soundmanager.h"
#include "joinmap_user.h"
#include "objectdialog_driver.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
using qv::windows::CResTreeModel;
using qv::windows::CTreeMenuEntry;
using qv::windows::TreeItem;
namespace cmd = qv::windows::cmd;

// A short WAVE file the demo's panel plays (16-bit mono PCM, 22050 Hz).
std::vector<unsigned char> Wave(int dataBytes) {
  std::vector<unsigned char> b;
  auto put = [&](unsigned v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto text = [&](const char* t) { b.insert(b.end(), t, t + std::strlen(t)); };
  text("RIFF");
  put(36 + static_cast<unsigned>(dataBytes), 4);
  text("WAVEfmt ");
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(22050, 4);
  put(44100, 4);
  put(2, 2);
  put(16, 2);
  text("data");
  put(static_cast<unsigned>(dataBytes), 4);
  for (int i = 0; i < dataBytes; ++i) b.push_back(static_cast<unsigned char>(i * 7));
  return b;
}

std::vector<char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SoundManagerUse : public SyntheticUserTest {
 protected:
  void SetUp() override {
    SyntheticUserTest::SetUp();
    MakeFrame();
    SizeFrame(1100, 800);
    demo = OpenDemo();
    ASSERT_NE(demo, nullptr);
    frame->SyncProjects();
    PumpUntilIdle();
  }
  std::string WriteWave(const std::string& name, int dataBytes) {
    std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
    const std::vector<unsigned char> bytes = Wave(dataBytes);
    std::ofstream(File(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return File(name);
  }
  int SoundCount() {
    CPrjItem* page = demo->FindSoundManagerPage();
    return page ? static_cast<int>(page->GetDrawObjList()->GetCount()) : 0;
  }
  CPrjDoc* demo = nullptr;
};

TEST_F(SoundManagerUse, ToolsSoundManagerAddsAWaveFilePlaysOrSaysWhyNotAndOkStoresTheAudioJoin) {
  const std::string chime = WriteWave("sounds/chime.wav", 4410);
  const int before = SoundCount();
  bool played = false;
  {
    DialogHand hand("Sound Manager", [&](wxDialog& dialog) {
      auto* path = Child<wxTextCtrl>(dialog, "m_soundPath");
      auto* list = Child<wxListBox>(dialog, "m_soundList");
      auto* add = Child<wxButton>(dialog, "m_add");
      auto* play = Child<wxButton>(dialog, "m_play");
      auto* stop = Child<wxButton>(dialog, "m_stop");
      auto* join = Child<wxComboBox>(dialog, "m_muteSounds");
      ASSERT_TRUE(path && list && add && play && stop && join);
      EXPECT_EQ(static_cast<int>(list->GetCount()), before);
      EXPECT_FALSE(add->IsEnabled());
      // The file typed into the path: Add and Play come on; Add adds it.
      Type(path, chime.c_str());
      ASSERT_TRUE(WaitUntil([&] { return add->IsEnabled() && play->IsEnabled(); }));
      Click(add);
      ASSERT_TRUE(WaitUntil([&] { return list->FindString("chime.wav") != wxNOT_FOUND; })) << Said();
      EXPECT_EQ(list->GetStringSelection(), "chime.wav");
      EXPECT_EQ(Child<wxTextCtrl>(dialog, "m_infoFormat")->GetValue(), "PCM");
      EXPECT_EQ(Child<wxTextCtrl>(dialog, "m_infoFrequency")->GetValue(), "22050");
      EXPECT_EQ(Child<wxTextCtrl>(dialog, "m_infoChannels")->GetValue(), "mono");
      EXPECT_EQ(Child<wxTextCtrl>(dialog, "m_infoJoin")->GetValue(), "NONE");
      Shoot(dialog, "sound-manager-added.png");
      // Play: heard (Stop comes on until it ends) or, without a sound
      // device, the message, and nothing waits.
      messages.clear();
      Click(play);
      ASSERT_TRUE(WaitUntil([&] { return stop->IsEnabled() || !messages.empty(); }, 5000));
      played = messages.empty();
      if (!played)
        EXPECT_EQ(messages.front(), "Could not play sound file '" + chime + "'.");
      else
        EXPECT_TRUE(WaitUntil([&] { return !stop->IsEnabled(); }, 10000));
      // Browse: the file dialog's choice goes into the path.
      const std::string bell = WriteWave("sounds/bell.wav", 2205);
      {
        auto file = ChooseFile("Open", bell, nullptr);
        Click(Child<wxButton>(dialog, "m_browse"));
        ASSERT_TRUE(WaitUntil([&] { return file->Seen() && path->GetValue().utf8_string() == bell; }, 10000)) << Said();
        EXPECT_TRUE(add->IsEnabled());
      }
      // An audio join typed into its box and taken when the box is left
      // (Tab).
      join->SetFocus();
      ASSERT_TRUE(WaitUntil([&] { return join->HasFocus(); }));
      m_sim.Char('a', wxMOD_CONTROL);
      m_sim.Text("44");
      ASSERT_TRUE(WaitUntil([&] { return join->GetValue() == "44"; }));
      m_sim.Char(WXK_TAB);
      ASSERT_TRUE(WaitUntil([&] { return !join->HasFocus(); }));
      PumpUntilIdle();
      Shoot(dialog, "sound-manager-join.png");
      Click(dialog.FindWindow(wxID_OK));
    });
    Choose(cmd::kSoundManager);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("Sound Manager"); }, 20000)) << Said();
  }
  EXPECT_EQ(SoundCount(), before + 1);
  EXPECT_EQ(demo->GetPrjData()->m_nDigitalJoin3, 44);
  EXPECT_TRUE(demo->GetModifiedFlag());
  // The resource tree lists the new sound.
  CResTreeModel& tree = frame->GetWorkspaceBar()->ResourceModel();
  ASSERT_TRUE(WaitUntil([&] {
    const TreeItem folder = tree.FindFolder(tree.GetProjectItemOf(demo), "Sound Files");
    if (!folder) return false;
    for (TreeItem child : tree.GetChildren(folder))
      if (tree.GetText(child) == "chime.wav") return true;
    return false;
  }));
}

// The press on a join box's drop-down part opens the join map under it; a
// click on a free join there puts it into the box, and OK stores it.
TEST_F(SoundManagerUse, TheJoinBoxsDropDownOpensTheJoinMapAndAClickOnAJoinPicksIt) {
  int free = 0;
  for (int join = 1; join <= 20 && !free; ++join)
    if (!demo->Joins().IsDigitalJoinUsed(join)) free = join;
  ASSERT_GT(free, 0);
  wxDialog* manager = nullptr;
  wxComboBox* box = nullptr;
  wxDialog* map = nullptr;
  // Each window runs its own loop: the steps are taken from inside them.
  ModalDriver driver(
      {
          {[&] { return (manager = ShownDialog("Sound Manager")) != nullptr && OnScreen(manager); },
           [&] {
             // To the box's drop-down part (the box reports no moves of its
             // own: the pointer's place on the screen is waited for).
             box = Child<wxComboBox>(*manager, "m_muteSounds");
             ASSERT_NE(box, nullptr);
             const wxSize size = box->GetClientSize();
             wxUIActionSimulator().MouseMove(box->ClientToScreen(wxPoint(size.x - 8, size.y / 2)));
           }},
          {[&] {
             const wxSize size = box->GetClientSize();
             return wxGetMousePosition() == box->ClientToScreen(wxPoint(size.x - 8, size.y / 2));
           },
           [&] { wxUIActionSimulator().MouseClick(); }},
          {[&] { return (map = ShownJoinMap()) != nullptr && OnScreen(map); },
           [&] { EXPECT_TRUE(Mouse().MoveTo(MapCells(map), MapCellCentre(free, 1))); }},
          {[&] { return MapCells(map)->GetToolTipText() == "Not Used"; },
           [&] {
             EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(map)), "sound-manager-join-map.png"), "");
             Mouse().Simulator().MouseClick();
           }},
          // The map closed with the join: the box shows it.
          {[&] { return !ShownJoinMap() && box->GetValue() == wxString::Format("%d", free); },
           [&] {
             Shoot(*manager, "sound-manager-join-picked.png");
             ClickOn(manager->FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(60));
  Choose(cmd::kSoundManager);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownDialog("Sound Manager"); }, 65000))
      << driver.StepsTaken() << " " << (box ? box->GetValue().utf8_string() : std::string("no box"));
  EXPECT_EQ(driver.StepsTaken(), 5u);
  EXPECT_EQ(demo->GetPrjData()->m_nDigitalJoin3, free);
}

TEST_F(SoundManagerUse, TheResourceTreeExportsASoundAndAPictureThroughExportResource) {
  qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
  CResTreeModel& model = bar->ResourceModel();
  qv::windows::CWorkspaceTree* tree = bar->ResourceTree();
  ASSERT_TRUE(ClickWorkspaceTab(0));
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(tree); }));
  // A sound of the demo (added as the sound manager adds it) and its
  // picture.
  {
    qv::windows::CSoundManagerModel sounds(demo);
    sounds.Initialize();
    sounds.OnEditChange(WriteWave("sounds/bell.wav", 2205).c_str());
    ASSERT_TRUE(sounds.Add()) << Said();
    sounds.Accept();
  }
  model.Refresh(*demo);
  const TreeItem project = model.GetProjectItemOf(demo);
  auto find = [&](const char* folder, const char* label) -> TreeItem {
    const TreeItem f = model.FindFolder(project, folder);
    if (!f) return 0;
    for (TreeItem child : model.GetChildren(f))
      if (label == nullptr || model.GetText(child) == label) return child;
    return 0;
  };
  const TreeItem sound = find("Sound Files", nullptr);
  ASSERT_NE(sound, 0);
  CSoundObj* soundObject = model.GetSoundOfItem(sound);
  ASSERT_NE(soundObject, nullptr);
  const TreeItem logo = find("Image Files", "demo_logo.bmp");
  ASSERT_NE(logo, 0);
  auto pointOf = [&](TreeItem item) {
    bar->ShowModels();
    const wxTreeItemId id = tree->ItemOf(item);
    tree->EnsureVisible(id);
    wxRect rect;
    EXPECT_TRUE(
        WaitUntil([&] { return tree->GetBoundingRect(id, rect, true) && rect.GetBottom() < tree->GetClientSize().y; }));
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
  };
  // A click, then a right click and the entry reached with the keys (as
  // far down as the entries that can be chosen put it).
  auto choose = [&](TreeItem item, UINT id) {
    ASSERT_TRUE(m_mouse.MoveTo(tree, pointOf(item)));
    ASSERT_TRUE(m_mouse.Click(tree));
    ASSERT_TRUE(WaitUntil([&] { return model.IsSelected(item); }));
    auto pending = std::make_shared<bool>(true);
    bool offered = false;
    tree->Bind(wxEVT_MENU_OPEN, [this, pending, &model, &offered, item, id](wxMenuEvent& event) {
      event.Skip();
      if (!*pending) return;
      *pending = false;
      int steps = 0;
      for (const CTreeMenuEntry& entry : model.BuildContextMenu(item)) {
        if (entry.IsSeparator() || entry.IsGrayed()) continue;
        ++steps;
        if (entry.id == id) {
          offered = true;
          break;
        }
      }
      for (int i = 0; i < steps; ++i) m_sim.Char(WXK_DOWN);
      m_sim.Char(WXK_RETURN);
    });
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return !*pending; }));
    EXPECT_TRUE(offered) << id;
  };

  const std::string soundOut = File("out/sound.wav");
  std::filesystem::create_directories(File("out"));
  {
    std::string proposed;
    DialogHand hand("Export Resource", [&](wxDialog& dialog) {
      auto* path = Child<wxTextCtrl>(dialog, "m_exportPath");
      auto* format = Child<wxChoice>(dialog, "m_format");
      ASSERT_TRUE(path && format);
      proposed = path->GetValue().utf8_string();
      EXPECT_EQ(format->GetCount(), 1u);
      EXPECT_EQ(format->GetStringSelection(), "Windows Sound (WAV)");
      Type(path, soundOut.c_str());
      Shoot(dialog, "export-sound.png");
      Click(dialog.FindWindow(wxID_OK));
    });
    choose(sound, CResTreeModel::kCmdExportSounds);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("Export Resource"); }, 20000)) << Said();
    EXPECT_EQ(proposed, std::filesystem::path(File("projects/demo.qvp")).parent_path().string() + "/" +
                            soundObject->GetSoundName().GetString());
  }
  const std::vector<char> written = ReadAll(soundOut);
  const std::vector<BYTE>& data = soundObject->GetSoundData();
  EXPECT_TRUE(std::equal(written.begin(), written.end(), data.begin(), data.end(),
                         [](char x, BYTE y) { return static_cast<BYTE>(x) == y; }));

  const std::string pictureOut = File("out/logo.png");
  {
    DialogHand hand("Export Resource", [&](wxDialog& dialog) {
      auto* path = Child<wxTextCtrl>(dialog, "m_exportPath");
      auto* format = Child<wxChoice>(dialog, "m_format");
      ASSERT_TRUE(path && format);
      EXPECT_EQ(format->GetCount(), 6u);
      EXPECT_EQ(format->GetStringSelection(), "Windows Bitmap (BMP)");
      Type(path, File("out/logo.bmp").c_str());
      // The format chosen: the path's extension follows.
      Pick(format, "Portable Network Graphics (PNG)");
      EXPECT_EQ(path->GetValue().utf8_string(), pictureOut);
      Shoot(dialog, "export-image.png");
      Click(dialog.FindWindow(wxID_OK));
    });
    choose(logo, CResTreeModel::kCmdExportImages);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("Export Resource"); }, 20000)) << Said();
  }
  const std::vector<char> png = ReadAll(pictureOut);
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(std::string(png.data() + 1, 3), "PNG");
}

}  // namespace
