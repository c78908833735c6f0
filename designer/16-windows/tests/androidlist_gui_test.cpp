// The device list of app projects under a display: File > New Project for
// the app panel, its custom device, "Select Resolutions >>"; a row picked
// with the mouse, a device of the designer's typed and added; OK keeps it
// in the designer's file and the new-project dialog takes its sizes.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "qvsettings/settings_folder.h"
#include "qvwinmodels/androidlist.h"
#include "qvwinmodels/projectdialogs.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
using qv::windows::CAndroidListModel;

class AndroidListUse : public SyntheticUserTest {
 protected:
  // Clicks the list's row, in the window of the list that has the rows,
  // once the row is where the toolkit finds the list: a dialog just shown
  // may still be laid out, or moved by the window manager.
  void ClickRow(wxListCtrl* list, long index) {
    wxPoint screen;
    wxWindow* rows = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      wxRect row;
      if (!list->GetItemRect(index, row)) return false;
      screen = list->ClientToScreen(wxPoint(row.x + 30 + index, row.y + row.height / 2));
      rows = wxFindWindowAtPoint(screen);
      return rows && (rows == list || rows->GetParent() == list);
    })) << "row "
        << index << " is not over the list";
    Click(rows, rows->ScreenToClient(screen));
  }
};

TEST_F(AndroidListUse, ACustomDeviceTakesTheSizesOfADeviceAddedInTheList) {
  MakeFrame();
  SizeFrame(1280, 900);
  const std::string file = std::string(qv::GetSettingsFolder().GetString()) + "/" + CAndroidListModel::kFileName;
  std::filesystem::remove(file);
  bool listed = false;
  DialogHand devices("Select Resolutions", [&](wxDialog& dialog) {
    auto* list = Child<wxListCtrl>(dialog, "m_list");
    auto* name = Child<wxTextCtrl>(dialog, "m_name");
    auto* width = Child<wxTextCtrl>(dialog, "m_portraitWidth");
    auto* height = Child<wxTextCtrl>(dialog, "m_portraitHeight");
    ASSERT_TRUE(list && name && width && height);
    // It opens beside the new-project dialog, 210 pixels below its top,
    // kept on the screen (the window manager's frame may shift it a
    // little).
    wxWindow* owner = dialog.GetParent() ? wxGetTopLevelParent(dialog.GetParent()) : nullptr;
    ASSERT_NE(owner, nullptr);
    const wxRect beside = owner->GetScreenRect();
    const wxRect work = wxDisplay(0u).GetClientArea();
    const wxSize size = dialog.GetSize();
    const int left = std::max(work.x, std::min(beside.GetRight() + 1, work.GetRight() + 1 - size.x));
    const int top = std::max(work.y, std::min(beside.y + 210, work.GetBottom() + 1 - size.y));
    EXPECT_TRUE(WaitUntil([&] {
      const wxPoint at = dialog.GetScreenPosition();
      return std::abs(at.x - left) <= 12 && std::abs(at.y - top) <= 40;
    })) << "at "
        << dialog.GetScreenPosition().x << "," << dialog.GetScreenPosition().y << ", not " << left << "," << top
        << " beside " << beside.x << "," << beside.y << " " << beside.width << "x" << beside.height;
    EXPECT_EQ(CheckShot(SettledShot(beside.Union(ScreenPlaceOf(dialog))), "select-resolutions-beside.png"), "");
    // The app panel's devices of the database.
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(1), "Tablet 10 inch");
    EXPECT_EQ(list->GetColumnWidth(7), 0) << "the default flag's column is hidden";
    // The tablet's row clicked: its sizes in the edits; a built-in row
    // cannot be updated or deleted.
    ClickRow(list, 1);
    ASSERT_TRUE(WaitUntil([&] { return name->GetValue() == "Tablet 10 inch"; })) << name->GetValue();
    EXPECT_EQ(width->GetValue(), "800");
    EXPECT_FALSE(dialog.FindWindow("m_updateRow")->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow("m_delete")->IsEnabled());
    // A device of the designer's: its name, and a width below the least,
    // which becomes the least when the edit is left.
    Type(name, "Wall Tablet");
    Type(width, "100");
    Click(height);
    ASSERT_TRUE(WaitUntil([&] { return width->GetValue() == "240"; })) << width->GetValue();
    Click(dialog.FindWindow("m_add"));
    ASSERT_TRUE(WaitUntil([&] { return list->GetItemCount() == 3; }));
    EXPECT_EQ(list->GetItemText(2), "Wall Tablet");
    EXPECT_TRUE(dialog.FindWindow("m_delete")->IsEnabled());
    // Without the defaults only the designer's row is left.
    auto* defaults = Child<wxCheckBox>(dialog, "m_showDefaults");
    Click(defaults);
    ASSERT_TRUE(WaitUntil([&] { return list->GetItemCount() == 1; }));
    Click(defaults, wxPoint(8, defaults->GetClientSize().y / 2));
    ASSERT_TRUE(WaitUntil([&] { return list->GetItemCount() == 3 && list->GetItemText(0) == "Phone 5 inch"; }));
    ClickRow(list, 2);
    ASSERT_TRUE(WaitUntil([&] { return name->GetValue() == "Wall Tablet"; }));
    listed = true;
    Shoot(dialog, "select-resolutions.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  DialogHand newProject(qv::windows::CNewProjectModel::kTitle, [&](wxDialog& dialog) {
    Pick(Child<wxChoice>(dialog, "m_panelType"), "Norvane App");
    auto* choices = Child<wxChoice>(dialog, "m_devices");
    ASSERT_NE(choices, nullptr);
    Pick(choices, "Custom");
    wxWindow* select = dialog.FindWindow("m_selectResolutions");
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return select->IsShownOnScreen(); }));
    EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled()) << "a custom device waits for its sizes";
    Click(select);
    ASSERT_TRUE(WaitUntil([&] { return devices.Seen() && dialog.IsActive(); }, 20000));
    auto* label = Child<wxStaticText>(dialog, "m_deviceLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return label->IsShownOnScreen() && label->GetLabel() == "Wall Tablet (Tablet)"; }))
        << label->GetLabel();
    // Portrait, the bar offset taken off the height.
    const wxString size = Child<wxStaticText>(dialog, "m_sizeLabel")->GetLabel();
    EXPECT_TRUE(size.Contains("240") && size.Contains("1216")) << size;
    EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
    Shoot(dialog, "new-project-custom-device.png");
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  frame->SetFocus();
  Press('n', wxMOD_CONTROL);
  ASSERT_TRUE(
      WaitUntil([&] { return newProject.Seen() && !ShownDialog(qv::windows::CNewProjectModel::kTitle); }, 30000));
  ASSERT_TRUE(listed);
  std::vector<CString> rows;
  ASSERT_TRUE(CAndroidListModel::ReadDeviceFile(file.c_str(), rows));
  EXPECT_EQ(rows, (std::vector<CString>{"Wall Tablet|240|1280|1280|800|64|Tablet|0"}));
}

}  // namespace
