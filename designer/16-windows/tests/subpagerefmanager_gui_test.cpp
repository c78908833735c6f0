// Deleting a subpage that a page still shows, as a designer does it: the
// Delete key on the subpage in the project tree opens the reference
// manager, which lists the pages that show it; each of its answers does
// what it says, Cancel keeps everything, and the deletion is one undo step.
#include <wx/aui/auibook.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvwinmodels/projectdialogs.h"
#include "projecttree_user.h"

namespace {

using namespace qvguitest;
using qv::windows::CSubpageRefManagerModel;

class SubpageRefManagerTest : public ProjectTreeUserTest {
 protected:
  void SetUp() override {
    ProjectTreeUserTest::SetUp();
    OpenDemoInTree();
    rooms = demo->FindPageByName("Rooms");
    controls = demo->FindPageByName("Room Controls");
    ASSERT_NE(rooms, nullptr);
    ASSERT_NE(controls, nullptr);
    ASSERT_EQ(rooms->CountSubpageReferencesTo("Room Controls"), 1);
  }
  // The Delete key on the subpage, the manager handled by the hand given.
  void DeleteSubpage(const std::function<void(wxDialog&)>& act) {
    DialogHand hand("Delete Subpage - Room Controls", act);
    ClickItem(Find({"Room Controls"}));
    Press(WXK_DELETE);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen(); }, 10000)) << Said();
  }
  // The index of the page tab in front.
  int ShownTab() const {
    auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
    return notebook ? notebook->GetSelection() : -1;
  }
  int ReferencesOnRooms() const { return rooms->CountSubpageReferenceObjects(); }

  CPrjItem* rooms = nullptr;
  CPrjItem* controls = nullptr;
};

TEST_F(SubpageRefManagerTest, TheManagerListsThePagesAndEachAnswerDoesWhatItSays) {
  // Rooms shows Room Controls and the Keypad: two references.
  ASSERT_EQ(ReferencesOnRooms(), 2);
  struct Case {
    const char* option;  // the radio button clicked, none for the one chosen at the start
    bool cancel;
    bool deleted;        // the subpage is gone afterwards
    int referencesLeft;  // subpage references on the page that showed it
    bool roomsOpened;    // the referring page is opened to be examined
  };
  // (Deleting the references goes last: they are deleted for good, as the
  // undo of the subpage's deletion brings back the subpage alone.)
  const Case cases[] = {
      {"m_delete", true, false, 2, false},
      {"m_open", false, false, 2, true},
      {"m_keep", false, true, 2, false},
      {nullptr, false, true, 1, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option ? c.option : "preselected");
    // Another page's tab in front, so that opening Rooms shows.
    frame->ShowPage(*demo, *controls);
    ASSERT_TRUE(WaitUntil([&] { return ShownTab() == FindTab(frame, controls); }));
    const int pages = demo->GetPageCount();
    bool listed = false, preselected = false;
    DeleteSubpage([&](wxDialog& dialog) {
      auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow("m_pages"));
      listed = list && list->GetCount() == 1 && list->GetString(0) == "Rooms";
      auto* remove = dynamic_cast<wxRadioButton*>(dialog.FindWindow("m_delete"));
      preselected = remove && remove->GetValue();
      if (n++ == 0) Shoot(dialog, "subpage-reference-manager.png");
      if (c.option) {
        auto* radio = dynamic_cast<wxRadioButton*>(dialog.FindWindow(c.option));
        Click(radio);
        WaitUntil([&] { return radio->GetValue(); }, 2000);
      }
      Click(dialog.FindWindow(c.cancel ? wxID_CANCEL : wxID_OK));
    });
    ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Delete Subpage - Room Controls"); }));
    EXPECT_TRUE(listed);
    EXPECT_TRUE(preselected);
    ASSERT_TRUE(WaitUntil([&] { return (demo->FindPageByName("Room Controls") == nullptr) == c.deleted; })) << Said();
    EXPECT_EQ(demo->GetPageCount(), c.deleted ? pages - 1 : pages);
    EXPECT_EQ(ReferencesOnRooms(), c.referencesLeft);
    if (c.roomsOpened) {
      EXPECT_TRUE(WaitUntil([&] { return FindTab(frame, rooms) >= 0 && ShownTab() == FindTab(frame, rooms); }));
      EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "subpage-reference-manager-referring-page-opened.png"), "");
    }
    if (!c.deleted) continue;
    ASSERT_TRUE(WaitUntil([&] { return Find({"Room Controls"}) == 0; }));
    // One undo brings the subpage and the page's reference back.
    ClickItem(Find({"Rooms"}));
    Press('z', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return demo->FindPageByName("Room Controls") == controls; })) << Said();
    ASSERT_TRUE(WaitUntil([&] { return Find({"Room Controls"}) != 0; }));
    // Kept references show the subpage again.
    if (c.referencesLeft == 2) {
      EXPECT_EQ(rooms->CountSubpageReferencesTo("Room Controls"), 1);
    }
  }
}

}  // namespace
