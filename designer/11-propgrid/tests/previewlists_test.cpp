// The grid's dropped choice lists without a window: the special entries'
// choosers, an entry committed through them onto a real object, and what
// the list previews of the entry under the pointer and where.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvobjects/animatedobject.h"
#include "qvpropgrid/dyngraphic.h"
#include "qvpropgrid/previewlists.h"

#include "grid_test_support.h"

namespace {

using namespace qv::propgrid;
using namespace qv::propgrid::testing;

TEST(ChoiceEntries, ASpecialEntryGivesWhatItsChooserChoseAndAnyOtherEntryItself) {
  std::vector<std::string> asked;
  const auto chooser = [&](const char* name, const char* answer) {
    return [&asked, name, answer] {
      asked.push_back(name);
      return CString(answer);
    };
  };
  ChoiceChoosers choosers;
  choosers.importImage = chooser("image", "a.png");
  choosers.dynamicGraphic = chooser("dynamic", "<Dynamic Graphic>Feed");
  choosers.addDevice = chooser("device", "Tuner.dsx");
  choosers.importSound = chooser("sound", "click.wav");
  choosers.importSwf = chooser("swf", "<None>");
  const struct {
    const char* entry;
    const char* asked;   // the chooser that runs, "" for none
    const char* result;  // nullptr: no result
  } cases[] = {
      {"<Import...>", "image", "a.png"},
      {"<Dynamic...>", "dynamic", "<Dynamic Graphic>Feed"},
      {"<Add...>", "device", "Tuner.dsx"},
      {"<Import Sound...>", "sound", "click.wav"},
      {"<Import Swf...>", "swf", nullptr},  // nothing chosen
      {"<None>", "", "<None>"},
      {"b.png", "", "b.png"},
      {"<import...>", "", "<import...>"},  // the entries are matched exactly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    asked.clear();
    EXPECT_EQ(IsSpecialChoiceEntry(c.entry), *c.asked != '\0');
    const std::optional<CString> result = ResolveChoiceEntry(c.entry, choosers);
    EXPECT_EQ(asked, *c.asked ? std::vector<std::string>{c.asked} : std::vector<std::string>{});
    ASSERT_EQ(result.has_value(), c.result != nullptr);
    if (c.result) {
      EXPECT_EQ(*result, c.result);
    }
  }
  // A chooser that is not there chooses nothing; one answering nothing too.
  EXPECT_FALSE(ResolveChoiceEntry("<Import...>", ChoiceChoosers{}).has_value());
  choosers.importImage = [] { return CString(); };
  EXPECT_FALSE(ResolveChoiceEntry("<Import...>", choosers).has_value());
}

class ChoiceEntryCommitTest : public GridRowsFixture<SilentRowsView> {
 protected:
  void AddImage(const char* name) {
    auto item = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString(name), FALSE);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(qv::image::EncodePng(qv::image::Image(4, 4, {10, 20, 30, 255}), png));
    item->SetData(std::vector<BYTE>(png.begin(), png.end()));
    ASSERT_NE(document->AddItem(std::move(item)), nullptr);
  }
  // The first row offering the entry; -1 when none does.
  int RowOffering(const char* entry) const {
    for (int i = 0; i < rows->GetRowCount(); ++i) {
      const GridRow& row = rows->Rows()[static_cast<size_t>(i)];
      for (const CString& choice : row.choices)
        if (row.editable && choice == entry) return i;
    }
    return -1;
  }
  CString ValueOf(int id) const {
    const int index = rows->FindRowById(id, 0);
    const GridRow* row = rows->GetRow(index);
    return row && row->property ? row->property->GetValue() : CString("(gone)");
  }
};

TEST_F(ChoiceEntryCommitTest, AnImportedPictureBecomesTheFramesImageAndACancelledImportChangesNothing) {
  AddImage("a.png");
  AddImage("b.png");
  auto* animation = dynamic_cast<CAnimatedObject*>(Make(25));
  ASSERT_NE(animation, nullptr);
  animation->AddFrameName("a.png");
  ASSERT_EQ(page->AddObject(objects.back().release()), 1);
  objects.pop_back();
  Show(animation);
  manager->RefreshGrid(2);
  const int index = RowOffering("<Import...>");
  ASSERT_GE(index, 0) << "a frame's image offers a picture to import";
  const int id = rows->GetRow(index)->property->GetPropertyId();
  EXPECT_EQ(id, 2309);
  EXPECT_EQ(ValueOf(id), "a.png");
  const int steps = UndoSteps();

  // Nothing chosen: the frame keeps its image and no step is made.
  ChoiceChoosers choosers;
  choosers.importImage = [] { return CString("<None>"); };
  CPropertyGridRows::RowPlace place;
  EXPECT_FALSE(CommitChoiceEntry(*rows, index, "<Import...>", choosers, &place));
  EXPECT_EQ(place.index, -1);
  EXPECT_EQ(ValueOf(id), "a.png");
  EXPECT_EQ(animation->GetFrameName(0), "a.png");
  EXPECT_EQ(UndoSteps(), steps);

  // A picture the chooser imported is not among the row's entries yet: the
  // rows are read again and the frame takes it, as one step.
  choosers.importImage = [this] {
    AddImage("new.png");
    return CString("new.png");
  };
  ASSERT_TRUE(CommitChoiceEntry(*rows, index, "<Import...>", choosers, &place));
  ASSERT_GE(place.index, 0);
  rows->ReadRowsAgain(place);
  EXPECT_EQ(ValueOf(id), "new.png");
  EXPECT_EQ(animation->GetFrameName(0), "new.png");
  EXPECT_EQ(UndoSteps(), steps + 1);
  // A plain entry goes to the row as it is.
  ASSERT_TRUE(CommitChoiceEntry(*rows, rows->FindRowById(id, 0), "b.png", choosers, &place));
  rows->ReadRowsAgain(place);
  EXPECT_EQ(animation->GetFrameName(0), "b.png");
  // A name the project has no picture of is refused, whatever chose it.
  choosers.importImage = [] { return CString("nowhere.png"); };
  EXPECT_FALSE(CommitChoiceEntry(*rows, rows->FindRowById(id, 0), "<Import...>", choosers, &place));
  EXPECT_EQ(animation->GetFrameName(0), "b.png");
  // A row that is no list takes no entry.
  EXPECT_FALSE(CommitChoiceEntry(*rows, rows->FindRowById(104, 0), "b.png", choosers, &place));
}

// The popups of a preview step, as the list would see them.
class RecordingPopups : public CChoiceListPreview::IPopups {
 public:
  bool LoadImage(const CString& name) override {
    log.push_back("load image " + std::string(name.GetString()));
    return name.Find("png") >= 0;
  }
  bool LoadSwf(const CString& name) override {
    log.push_back("load swf " + std::string(name.GetString()));
    return name != "missing.swf";
  }
  void Place(int popup, const CRect& rect) override {
    placed[popup] = rect;
    log.push_back("place " + std::to_string(popup) + " " + std::to_string(rect.left) + "," + std::to_string(rect.top) +
                  "," + std::to_string(rect.right) + "," + std::to_string(rect.bottom));
  }
  void Show(int popup) override {
    shown[popup] = true;
    log.push_back("show " + std::to_string(popup));
  }
  void Hide(int popup) override {
    shown[popup] = false;
    log.push_back("hide " + std::to_string(popup));
  }
  bool IsShown(int popup) const override { return shown[popup]; }
  std::vector<std::string> log;
  bool shown[2] = {false, false};
  CRect placed[2];
};

TEST(ChoiceListPreview, TheEntryUnderThePointerIsShownBesideTheListOrItsPopupHidden) {
  // A list at x 400..520, y 300..540.
  CChoiceListPreview preview(CRect(400, 300, 520, 540));
  EXPECT_EQ(preview.GetPreviewRect(), CRect(250, 300, 400, 540));
  RecordingPopups popups;
  using Log = std::vector<std::string>;
  // An image: the movie popup goes, the picture comes 45 pixels above the
  // entry's top, 100 high, its right edge one past the list's left.
  EXPECT_EQ(preview.ShowPreview("a.png", 320, popups), 1);
  EXPECT_EQ(popups.log, (Log{"load image a.png", "hide 1", "place 0 250,275,401,375", "show 0"}));
  // The same name again does nothing.
  popups.log.clear();
  EXPECT_EQ(preview.ShowPreview("a.png", 340, popups), 1);
  EXPECT_TRUE(popups.log.empty());
  // A name of no picture hides it.
  EXPECT_EQ(preview.ShowPreview("<None>", 340, popups), 0);
  EXPECT_EQ(popups.log, (Log{"load image <None>", "hide 0"}));
  // A movie (".SWF" in any case): shown where it is the first time, moved
  // along once it is up; one that is missing hides its popup.
  popups.log.clear();
  EXPECT_EQ(preview.ShowPreview("Intro.SWF", 360, popups), 1);
  EXPECT_EQ(popups.log, (Log{"load swf Intro.SWF", "hide 0", "show 1"}));
  popups.log.clear();
  EXPECT_EQ(preview.ShowPreview("b.swf", 380, popups), 1);
  EXPECT_EQ(popups.log, (Log{"load swf b.swf", "hide 0", "place 1 250,335,401,435", "show 1"}));
  popups.log.clear();
  EXPECT_EQ(preview.ShowPreview("missing.swf", 400, popups), 0);
  EXPECT_EQ(popups.log, (Log{"load swf missing.swf", "hide 1"}));
  // A name of three letters is no movie.
  popups.log.clear();
  preview.ShowPreview("swf", 400, popups);
  EXPECT_EQ(popups.log.front(), "load image swf");
  // Closing hides both; the popups move no more.
  popups.log.clear();
  preview.Close(popups);
  EXPECT_EQ(popups.log, (Log{"hide 0", "hide 1"}));
  popups.log.clear();
  preview.MovePopup(CChoiceListPreview::kImagePopup, 500, popups);
  EXPECT_TRUE(popups.log.empty());
}

TEST(ChoiceListPreview, AnEntryGetsItsTipWhenItsTextIsWiderThanTheEntryLessThree) {
  const struct {
    int entry, text;
    bool tip;
  } cases[] = {{100, 96, false}, {100, 97, false}, {100, 98, true}, {100, 300, true}, {0, 0, true}};
  for (const auto& c : cases)
    EXPECT_EQ(CChoiceListPreview::NeedsTip(c.entry, c.text), c.tip) << c.entry << " " << c.text;
}

}  // namespace

namespace {

using namespace qv::propgrid;
using namespace qv::propgrid::testing;

class DynamicGraphicChooserTest : public GridRowsFixture<SilentRowsView> {
 protected:
  // What the dialog was asked with.
  struct Asked {
    CPrjDoc* document = nullptr;
    CDrawObj* owner = nullptr;
    CProperty* property = nullptr;
  };
  // The grid's dialog answers `choice` (none: Cancel).
  void Answer(std::optional<DynamicGraphicChoice> choice) {
    dialog = [this, choice](CPrjDoc& doc, CDrawObj& owner, CProperty& property,
                            const DynamicGraphicOpening&) -> std::optional<DynamicGraphicChoice> {
      asked.push_back({&doc, &owner, &property});
      return choice;
    };
  }
  std::vector<Asked> asked;
  DynamicGraphicDialog dialog;
};

TEST_F(DynamicGraphicChooserTest, TheDialogsAnswerBecomesTheCellTextAndItsParameterStringThePropertysValue) {
  CDrawObj* button = Make(20);
  ASSERT_EQ(page->AddObject(objects.back().release()), 1);
  objects.pop_back();
  Show(button);
  manager->RefreshGrid(2);
  const int row = rows->FindRowById(104, 0);
  ASSERT_GT(row, 0);
  rows->SelectRow(row);
  CProperty* property = rows->GetRow(row)->property;
  struct Case {
    bool ok;
    int serialJoin;
    const char* path;
    const char* answer;  // what the chooser gives the cell
    const char* value;   // the property's value afterwards
  };
  const Case cases[] = {
      {true, 5, "C:/a.png", "<Dynamic Graphic> Serial Join:5", "|0|5|C:/a.png|0|0|1"},
      {true, 1, "", "<Dynamic Graphic> Serial Join:1", "|0|1| |0|0|1"},
      {true, 0, "C:/a.png", "<Dynamic Graphic>C:/a.png", "|0|0|C:/a.png|0|0|1"},
      {true, 0, "", "|0|0| |0|0|1", "|0|0| |0|0|1"},
      {false, 7, "C:/b.png", "<Dynamic...>", "|0|0| |0|0|1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    asked.clear();
    DynamicGraphicChoice choice;
    choice.params = c.value;
    choice.serialJoin = c.serialJoin;
    choice.useSerialJoin = c.serialJoin > 0;
    choice.path = c.path;
    Answer(c.ok ? std::optional<DynamicGraphicChoice>(choice) : std::nullopt);
    EXPECT_EQ(ChooseDynamicGraphic(*rows, "<Dynamic...>", dialog), c.answer);
    EXPECT_EQ(property->GetValue(), c.value);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].document, document.get());
    EXPECT_EQ(asked[0].owner, button);
    EXPECT_EQ(asked[0].property, property);
  }
  // No dialog: the text comes back.
  dialog = {};
  EXPECT_EQ(ChooseDynamicGraphic(*rows, "<Dynamic...>", dialog), "<Dynamic...>");
}

TEST_F(DynamicGraphicChooserTest, WithoutASelectedRowOfAnObjectInAProjectTheDialogIsNotOpened) {
  DynamicGraphicChoice choice;
  choice.params = "|0|5| |0|0|0";
  choice.serialJoin = 5;
  choice.useSerialJoin = true;
  Answer(choice);
  // Nothing shown.
  EXPECT_EQ(ChooseDynamicGraphic(*rows, "<Dynamic...>", dialog), "<Dynamic...>");
  // An object's rows, none selected.
  CDrawObj* button = Make(20);
  ASSERT_EQ(page->AddObject(objects.back().release()), 1);
  objects.pop_back();
  Show(button);
  manager->RefreshGrid(2);
  EXPECT_EQ(ChooseDynamicGraphic(*rows, "<Dynamic...>", dialog), "<Dynamic...>");
  // An object on no page of a project.
  CDrawObj* loose = Make(20);
  loose->SetPageItem(nullptr);
  rows->LoadProperties(nullptr);
  Show(loose);
  manager->RefreshGrid(2);
  rows->SelectRow(rows->FindRowById(104, 0));
  EXPECT_EQ(ChooseDynamicGraphic(*rows, "<Dynamic...>", dialog), "<Dynamic...>");
  // A page's row has no object.
  rows->LoadProperties(nullptr);
  manager->ShowObjectProperties(nullptr, document.get(), 0, nullptr, 0);
  manager->ShowPageProperties(page, 0);
  rows->SetLoaded(FALSE);
  manager->RefreshGrid(2);
  ASSERT_GT(rows->GetRowCount(), 1);
  rows->SelectRow(1);
  EXPECT_EQ(ChooseDynamicGraphic(*rows, "<Dynamic...>", dialog), "<Dynamic...>");
  EXPECT_TRUE(asked.empty());
}

}  // namespace
