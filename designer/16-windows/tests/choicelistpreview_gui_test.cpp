// The property grid's drop lists under a display, as the designer uses
// them: the picture of the image entry under the pointer beside the open
// list, the whole text of an entry too long for the list, and a sound
// imported from the list's "<Import Sound...>" entry.
#include <wx/odcombo.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvobjects/animatedobject.h"
#include "qvwindows/choicelistpreview.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
using qv::propgrid::GridRow;

constexpr const char* kLongName = "a-picture-whose-name-is-far-too-long-for-the-list.png";

class ChoiceListPreviewUse : public SyntheticUserTest {
 protected:
  bool Start() {
    session = OpenDemoWithPropertyGrid();
    if (!session.grid) return false;
    grid = session.grid;
    document = session.page->GetDocument();
    if (!document) return false;
    button = CQWNObjectFactory().NewObject(20, TRUE, 40, 300, 160, 360);
    if (!button) return false;
    button->SetPageItem(session.page);
    if (session.page->AddObject(button) != 1) return false;
    session.view->SelectDrawObj(button);
    return WaitUntil([&] { return grid->Rows().GetRootProperty() == button->GetPropertyTree(); });
  }
  void AddImage(const char* name, qv::image::Rgba colour) {
    auto item = std::make_unique<CResourceItem>(document, CResourceItem::kImage, CString(name), FALSE);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(qv::image::EncodePng(qv::image::Image(40, 30, colour), png));
    item->SetData(std::vector<BYTE>(png.begin(), png.end()));
    ASSERT_NE(document->AddItem(std::move(item)), nullptr);
  }
  // The first editable list row whose property is of the kind and offers
  // the entry; -1 when none does.
  int RowOffering(int kind, const char* entry) const {
    for (int i = 0; i < grid->Rows().GetRowCount(); ++i) {
      const GridRow& row = grid->Rows().Rows()[static_cast<size_t>(i)];
      if (!row.editable || !row.property || row.property->GetKind() != kind) continue;
      const std::vector<CString>& offered = row.offered.empty() ? row.choices : row.offered;
      if (std::find(offered.begin(), offered.end(), CString(entry)) != offered.end()) return i;
    }
    return -1;
  }
  // The row's drop list, dropped, its row scrolled to the grid's top (the
  // list opens below it).
  wxOwnerDrawnComboBox* DropList(int index) {
    grid->Rows().SelectTreeItem(index);
    grid->ExpansionChanged();
    if (wxPGProperty* property = grid->GetRowProperty(index)) {
      int unitX = 0, unitY = 0;
      grid->GetScrollPixelsPerUnit(&unitX, &unitY);
      if (unitY > 0) grid->Scroll(-1, grid->GetPropertyRect(property, property).y / unitY);
      SyncWithServer();
      PumpUntilIdle();
    }
    wxOwnerDrawnComboBox* list = nullptr;
    if (!WaitUntil([&] {
          wxPGProperty* cell = grid->GetRowProperty(index);
          if (!cell) return false;
          if (grid->GetSelection() != cell) grid->SelectProperty(cell, true);
          list = dynamic_cast<wxOwnerDrawnComboBox*>(grid->GetEditorControl());
          return list != nullptr;
        }))
      return nullptr;
    SyncWithServer();
    list->Popup();
    if (!WaitUntil([&] { return list->IsPopupShown(); })) return nullptr;
    SyncWithServer();
    PumpUntilIdle();
    return list;
  }
  // The entry of the open list, scrolled to and its rectangle on the
  // screen; empty when the list has no such entry.
  wxRect Entry(wxOwnerDrawnComboBox* list, const char* text) {
    auto* entries = dynamic_cast<wxVListBoxComboPopup*>(list->GetPopupControl());
    const int at = list->FindString(text, true);
    if (!entries || at == wxNOT_FOUND) return wxRect();
    entries->ScrollToRow(static_cast<size_t>(at));
    SyncWithServer();
    PumpUntilIdle();
    const wxRect item = entries->GetItemRect(static_cast<size_t>(at));
    return wxRect(entries->ClientToScreen(item.GetTopLeft()), item.GetSize());
  }
  bool PointAt(wxOwnerDrawnComboBox* list, const wxRect& entry) {
    auto* entries = dynamic_cast<wxVListBoxComboPopup*>(list->GetPopupControl());
    return entries && m_mouse.MoveTo(entries, entries->ScreenToClient(
                                                  wxPoint(entry.x + entry.width / 3, entry.y + entry.height / 2)));
  }

  GridSession session;
  qv::windows::CObjPropGrid* grid = nullptr;
  CPrjDoc* document = nullptr;
  CDrawObj* button = nullptr;
};

TEST_F(ChoiceListPreviewUse, TheImageEntryUnderThePointerIsPicturedBesideTheListAndALongEntryGetsItsTip) {
  ASSERT_TRUE(Start());
  AddImage("sky.png", {40, 90, 220, 255});
  AddImage(kLongName, {220, 60, 40, 255});
  AddImage("moon.png", {200, 200, 190, 255});
  // The rows read again offer the new pictures.
  session.view->SelectDrawObj(nullptr);
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() != button->GetPropertyTree(); }));
  session.view->SelectDrawObj(button);
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == button->GetPropertyTree(); }));
  const int index = RowOffering(6, "sky.png");
  ASSERT_GE(index, 0) << "the button has no image row offering the project's pictures";
  const CString before = grid->Rows().Rows()[static_cast<size_t>(index)].property->GetValue();
  wxOwnerDrawnComboBox* list = DropList(index);
  ASSERT_NE(list, nullptr);
  const wxRect listRect = list->GetPopupControl()->GetControl()->GetScreenRect();

  // Over the picture's entry: the picture beside the list, its right edge
  // at the list's left, 45 pixels above the entry.
  const wxRect sky = Entry(list, "sky.png");
  ASSERT_FALSE(sky.IsEmpty());
  ASSERT_TRUE(PointAt(list, sky));
  ASSERT_TRUE(WaitUntil([&] { return grid->IsPreviewShown(); }));
  const wxRect shown = grid->PreviewOnScreen();
  EXPECT_EQ(shown.x, listRect.x - 150) << "list at " << listRect.x;
  EXPECT_EQ(shown.y, sky.y - 45);
  EXPECT_EQ(qv::windows::ShownChoiceListTip(*list), nullptr) << "a short entry needs no tip";
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledShot(shown.Union(ScreenPlaceOf(list))), "choice-list-image-preview.png"), "");

  // The keys move the picture with the selection: Up to the entry above,
  // Home to the first ("<None>", no picture).
  auto* entries = dynamic_cast<wxVListBoxComboPopup*>(list->GetPopupControl());
  ASSERT_NE(entries, nullptr);
  // The entry lit (the popup's own GetSelection is the combo's value).
  const auto lit = [&] { return static_cast<wxVListBox*>(entries)->GetSelection(); };
  ASSERT_TRUE(WaitUntil([&] { return lit() == list->FindString("sky.png", true); }));
  const int above = list->FindString("sky.png", true) - 1;
  ASSERT_GE(above, 1);
  const wxString aboveName = list->GetString(static_cast<unsigned>(above));
  ASSERT_EQ(aboveName, "moon.png");
  m_sim.Char(WXK_UP);
  ASSERT_TRUE(WaitUntil([&] { return lit() == above; }));
  {
    const wxRect aboveEntry = Entry(list, aboveName.utf8_str());
    EXPECT_TRUE(WaitUntil([&] { return grid->IsPreviewShown() && grid->PreviewOnScreen().y == aboveEntry.y - 45; }))
        << aboveName << " at " << aboveEntry.y << ", the picture at " << grid->PreviewOnScreen().y;
  }
  m_sim.Char(WXK_HOME);
  ASSERT_TRUE(WaitUntil([&] { return lit() == 0; }));
  EXPECT_TRUE(WaitUntil([&] { return !grid->IsPreviewShown(); })) << "\"<None>\" has no picture";

  // Over "<None>": no picture.
  const wxRect none = Entry(list, "<None>");
  ASSERT_FALSE(none.IsEmpty());
  ASSERT_TRUE(PointAt(list, none));
  ASSERT_TRUE(WaitUntil([&] { return !grid->IsPreviewShown(); }));

  // Over the long name: its picture, and its whole name is seen: the list
  // is as wide as its longest entry, or the entry's tip holds the name.
  const wxRect longEntry = Entry(list, kLongName);
  ASSERT_FALSE(longEntry.IsEmpty());
  ASSERT_TRUE(PointAt(list, longEntry));
  ASSERT_TRUE(WaitUntil([&] { return grid->IsPreviewShown(); }));
  EXPECT_EQ(grid->PreviewOnScreen().y, longEntry.y - 45);
  const int nameWidth = entries->GetTextExtent(kLongName).x;
  if (qv::propgrid::CChoiceListPreview::NeedsTip(longEntry.width, nameWidth)) {
    ASSERT_TRUE(WaitUntil([&] { return qv::windows::ShownChoiceListTip(*list) != nullptr; }));
    const wxRect tip = qv::windows::ShownChoiceListTip(*list)->GetScreenRect();
    EXPECT_EQ(tip.x, longEntry.x - 1);
    EXPECT_EQ(tip.y, longEntry.y);
    EXPECT_GE(tip.width, nameWidth) << "the tip holds the whole name";
    SyncWithServer();
    EXPECT_EQ(CheckShot(SettledShot(tip.Union(ScreenPlaceOf(list))), "choice-list-long-entry-tip.png"), "");
    // The pointer leaves the list: the tip goes.
    ASSERT_TRUE(m_mouse.MoveTo(session.window, wxPoint(20, 20)));
    ASSERT_TRUE(WaitUntil([&] { return qv::windows::ShownChoiceListTip(*list) == nullptr; }));
  } else {
    EXPECT_EQ(qv::windows::ShownChoiceListTip(*list), nullptr) << "the list shows the whole name";
  }

  // The list closes: the picture goes; the row keeps its value.
  list->Dismiss();
  ASSERT_TRUE(WaitUntil([&] { return !grid->IsPreviewShown() && !list->IsPopupShown(); }));
  EXPECT_EQ(grid->Rows().Rows()[static_cast<size_t>(index)].property->GetValue(), before);
}

TEST_F(ChoiceListPreviewUse, APictureImportedFromTheListsImportEntryBecomesTheFramesImageAndACancelChangesNothing) {
  ASSERT_TRUE(Start());
  AddImage("sky.png", {40, 90, 220, 255});
  auto* animation = dynamic_cast<CAnimatedObject*>(CQWNObjectFactory().NewObject(25, TRUE, 400, 300, 480, 360));
  ASSERT_NE(animation, nullptr);
  animation->AddFrameName("sky.png");
  animation->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(animation), 1);
  session.view->SelectDrawObj(animation);
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == animation->GetPropertyTree(); }));
  const int first = RowOffering(6, "<Import...>");
  ASSERT_GE(first, 0) << "the animation's frame offers no picture to import";
  const int id = grid->Rows().Rows()[static_cast<size_t>(first)].property->GetPropertyId();
  const auto value = [&] {
    const int at = grid->Rows().FindRowById(id, 0);
    return at >= 0 ? grid->Rows().Rows()[static_cast<size_t>(at)].property->GetValue() : CString("(gone)");
  };
  const auto cell = [&] {
    const int at = grid->Rows().FindRowById(id, 0);
    wxPGProperty* shown = at >= 0 ? grid->GetRowProperty(at) : nullptr;
    return shown ? shown->GetValueAsString() : wxString("(gone)");
  };
  ASSERT_EQ(value(), "sky.png");
  const std::string picture = File("pictures/leaf.png");
  std::filesystem::create_directories(File("pictures"));
  {
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(qv::image::EncodePng(qv::image::Image(24, 16, {30, 160, 60, 255}), png));
    std::ofstream(picture, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  const auto chooseImportEntry = [&] {
    wxOwnerDrawnComboBox* list = DropList(grid->Rows().FindRowById(id, 0));
    ASSERT_NE(list, nullptr);
    const wxRect entry = Entry(list, "<Import...>");
    ASSERT_FALSE(entry.IsEmpty());
    ASSERT_TRUE(PointAt(list, entry));
    // The list goes with the click (the chooser runs once it has).
    m_sim.MouseClick();
  };
  const int steps = session.page->GetUndoHistory() ? session.page->GetUndoHistory()->GetUndoCount() : 0;

  // The file dialog cancelled: the frame keeps its picture, the row shows it.
  {
    FileDialogHand dialog("Select Resource(s) to Import", [this](const XWindowPlace& place) {
      EXPECT_TRUE(WaitUntil([&] { return HasXFocus(place.id); }, 5000));
      const wxImage shot = SettledShot(place.rect);
      KeepShot(shot, "choice-list-import-dialog.png");
      m_sim.Char(WXK_ESCAPE);
    });
    chooseImportEntry();
    ASSERT_TRUE(WaitUntil([&] { return dialog.Seen() && !FindXWindowPlace("Select Resource(s) to Import"); }, 20000));
  }
  PumpUntilIdle();
  EXPECT_EQ(value(), "sky.png");
  EXPECT_EQ(animation->GetFrameName(0), "sky.png");
  EXPECT_TRUE(WaitUntil([&] { return cell() == "sky.png"; })) << cell();
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "leaf.png"), nullptr);

  // A file chosen: the project takes the picture and the frame shows it.
  {
    auto dialog = ChooseFile("Select Resource(s) to Import", picture, nullptr);
    chooseImportEntry();
    ASSERT_TRUE(WaitUntil([&] { return dialog->Seen() && animation->GetFrameName(0) == "leaf.png"; }, 20000))
        << animation->GetFrameName(0).GetString();
  }
  EXPECT_NE(document->FindResource(CResourceItem::kImage, "leaf.png"), nullptr);
  EXPECT_TRUE(WaitUntil([&] { return value() == "leaf.png" && cell() == "leaf.png"; })) << cell();
  const int after = session.page->GetUndoHistory() ? session.page->GetUndoHistory()->GetUndoCount() : 0;
  EXPECT_GT(after, steps);
  // The frame holds the imported picture.
  ASSERT_NE(animation->GetFrameImage(0), nullptr);
  EXPECT_EQ(animation->GetFrameImage(0)->GetWidth(), 24);
  SyncWithServer();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "choice-list-picture-imported.png"), "");
}

}  // namespace
