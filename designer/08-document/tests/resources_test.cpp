// The project's resources: adding one from a file, taking one out with the
// places that use it and putting it back, giving its places to another,
// and listing the names.
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "document_test_support.h"
#include "qvdocument/actions.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdocthemes.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themepage.h"

namespace {

using doctest::DocumentTest;

class ResourcesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // A panel of the shipped database whose push buttons show pictures.
    UseShippedPanel("QLT-5000");
    doc = NewProject("resources.qvp", "QLT-5000");
    ASSERT_NE(doc, nullptr);
    page = doc->CreatePageItem("Main", FALSE);
    ASSERT_NE(page, nullptr);
    button = CQWNObjectFactory().NewObject(20, TRUE, 10, 10, 110, 60);
    ASSERT_NE(button, nullptr);
    button->SetPageItem(page);
    ASSERT_EQ(page->AddObject(button), 1);
  }
  void TearDown() override {
    doc.reset();
    DocumentTest::TearDown();
  }
  CString Picture(const std::string& name, int width) {
    qv::image::Image image(width, 4, qv::image::Rgba{10, 120, 200, 255});
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(qv::image::EncodePng(image, bytes));
    std::ofstream(File(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return CString(File(name).c_str());
  }
  // The button's first inactive state and (with `background`) the page
  // background show the resource.
  void Use(CResourceItem* item, bool background = true) {
    CResContainer* face = button->GetInactivePropState(0)->GetImageContainer();
    ASSERT_NE(face, nullptr);
    face->BindOwned(button, item);
    face->SetResourceName(item->GetFileName());
    if (!background) return;
    CResContainer& back = page->GetPageData()->GetResContainer();
    back.BindOwned(page, item);
    back.SetResourceName(item->GetFileName());
  }
  CObjectResource* Face() const { return button->GetInactivePropState(0)->GetImageContainer()->GetResourceItem(); }
  CObjectResource* Background() const { return page->GetPageData()->GetResContainer().GetResourceItem(); }
  // One step deleting the resource, on the project's history.
  void DeleteStep(CResourceItem* item) {
    auto step = std::make_unique<CActionStep>();
    step->AddAction(std::make_unique<CActionResItem>(item, ACTION_DELETE_RESOURCES));
    doc->AddUndoAction(std::move(step));
  }
  static void Use(const char* panel) { DocumentTest::Use(panel); }

  std::unique_ptr<CPrjDoc> doc;
  CPrjItem* page = nullptr;
  CDrawObj* button = nullptr;
};

// A page style with a picture applied to a page: the page's background
// shows the style's picture (the project's image of that name), no longer
// the one it showed before; "None" (mode -7) leaves the background as it is.
TEST_F(ResourcesTest, APageStyleWithAPictureShowsItsPictureOnThePage) {
  CResourceItem* old = doc->AddResource(CResourceItem::kImage, Picture("old.png", 3), FALSE);
  CResourceItem* sunrise = doc->AddResource(CResourceItem::kImage, Picture("sunrise.png", 5), FALSE);
  ASSERT_TRUE(old && sunrise);
  CResContainer& back = page->GetPageData()->GetResContainer();
  back.BindOwnedByPage(page, old);
  back.SetResourceName(old->GetFileName());
  CThemePage style;
  style.CreateDefaultStates();
  style.m_strThemeStyle = "Dawn";
  ASSERT_NE(style.GetPageState(), nullptr);
  style.GetPageState()->m_container.SetResourceName("sunrise.png");
  CThemeMgr* themes = doc->GetThemeMgr();
  ASSERT_NE(themes, nullptr);
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionItem>(page, ACTION_PAGE_THEME_STYLE));
  themes->ApplyPageStyle(*CPrjDocThemes::ThemedPage(*page), &style, 0);
  doc->AddUndoAction(std::move(step));
  EXPECT_EQ(page->GetPageData()->m_strThemeStyle, "Dawn");
  EXPECT_EQ(back.GetResourceName(), "sunrise.png");
  EXPECT_EQ(back.GetResourceItem(), sunrise);
  EXPECT_EQ(page->UsesAsBackground(old), 0);
  // Undo: the old picture named and shown again; redo: the style's.
  doc->Undo();
  CResContainer& undone = page->GetPageData()->GetResContainer();
  EXPECT_EQ(page->GetPageData()->m_strThemeStyle, "None");
  EXPECT_EQ(undone.GetResourceName(), "old.png");
  EXPECT_EQ(undone.GetResourceItem(), old);
  doc->Redo();
  EXPECT_EQ(page->GetPageData()->GetResContainer().GetResourceItem(), sunrise);
  themes->ApplyPageStyle(*CPrjDocThemes::ThemedPage(*page), nullptr, -7);
  EXPECT_EQ(page->GetPageData()->m_strThemeStyle, "None");
  EXPECT_EQ(page->GetPageData()->GetResContainer().GetResourceItem(), sunrise);
}

// A page's own theme style applied in each mode: what the page takes
// (its style name, background colour and picture) and whether it counts
// as changed. The project's theme has the page style "Dawn" (a blue
// background with the picture sunrise.png); the page starts with the
// style name "Dawn", a red background and the picture old.png.
TEST_F(ResourcesTest, APageTakesItsThemeStyleAsEachModeSays) {
  CResourceItem* old = doc->AddResource(CResourceItem::kImage, Picture("old.png", 3), FALSE);
  CResourceItem* sunrise = doc->AddResource(CResourceItem::kImage, Picture("sunrise.png", 5), FALSE);
  ASSERT_TRUE(old && sunrise);
  CThemeMgr* themes = doc->GetThemeMgr();
  ASSERT_NE(themes, nullptr);
  themes->SetProjectTheme(std::make_unique<CTheme>());
  auto* dawn = new CThemePage;  // the theme owns its styles
  dawn->CreateDefaultStates();
  dawn->m_strThemeStyle = "Dawn";
  dawn->GetPageState()->SetFaceColor(RGB(0, 0, 255));
  dawn->GetPageState()->m_container.SetResourceName("sunrise.png");
  themes->GetProjectTheme()->AddStyleSorted(dawn);
  ASSERT_TRUE(themes->HasThemeStyle("Page", "Dawn"));

  struct Case {
    const char* what;
    int mode;
    const char* pageStyle;  // the page's style name before
    bool giveStyle;         // the style handed over (modes other than -5 and -7)
    bool replaceGraphics;   // the style's "replace graphics" flag
    const char* name;       // the page's style name after
    COLORREF colour;
    const char* picture;
    bool modified;
  };
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  const Case cases[] = {
      {"its own style, which replaces graphics", -5, "Dawn", false, true, "Dawn", blue, "sunrise.png", true},
      {"its own style, which keeps the page's graphics", -5, "Dawn", false, false, "Dawn", red, "old.png", true},
      {"an own style the theme lacks", -5, "Dusk", false, true, "None", red, "old.png", true},
      {"no style", -7, "Dawn", false, true, "None", red, "old.png", true},
      {"a style handed over", 0, "None", true, true, "Dawn", blue, "sunrise.png", true},
      {"a style handed over, whatever its flag", 0, "None", true, false, "Dawn", blue, "sunrise.png", true},
      {"nothing handed over", 0, "Dawn", false, true, "Dawn", red, "old.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CResContainer& back = page->GetPageData()->GetResContainer();
    back.BindOwnedByPage(page, old);
    back.SetResourceName(old->GetFileName());
    page->GetPageData()->m_crBack = red;
    page->SetThemeStyleName(c.pageStyle);
    qv::themes::SetReplaceGraphics(*dawn, c.replaceGraphics ? TRUE : FALSE);
    page->SetModified(FALSE);
    page->ApplyThemeStyle(c.giveStyle ? dawn : nullptr, c.mode);
    EXPECT_EQ(page->GetPageData()->m_strThemeStyle, c.name);
    EXPECT_EQ(page->GetPageData()->m_crBack, c.colour);
    EXPECT_EQ(page->GetPageData()->GetResContainer().GetResourceName(), c.picture);
    EXPECT_EQ(page->GetPageData()->GetResContainer().GetResourceItem(),
              CString(c.picture) == "old.png" ? old : sunrise);
    EXPECT_EQ(page->GetModifiedFlag() != FALSE, c.modified);
  }

  // A new page takes the named style of the theme for its kind, and only
  // one of that very name.
  CPrjItem* fresh = doc->CreatePageItem("Fresh", FALSE);
  ASSERT_NE(fresh, nullptr);
  fresh->ApplyDefaultThemeStyle("Dusk");
  EXPECT_EQ(fresh->GetPageData()->m_strThemeStyle, "None");
  EXPECT_EQ(fresh->GetPageData()->GetResContainer().GetResourceItem(), nullptr);
  fresh->ApplyDefaultThemeStyle("Dawn");
  EXPECT_EQ(fresh->GetPageData()->m_strThemeStyle, "Dawn");
  EXPECT_EQ(fresh->GetPageData()->m_crBack, blue);
  EXPECT_EQ(fresh->GetPageData()->GetResContainer().GetResourceItem(), sunrise);
  // A subpage looks under its own kind, where the theme has no "Dawn".
  CPrjItem* sub = doc->CreatePageItem("Sub", TRUE);
  ASSERT_NE(sub, nullptr);
  sub->ApplyDefaultThemeStyle("Dawn");
  EXPECT_EQ(sub->GetPageData()->m_strThemeStyle, "None");
  // Without a project theme nothing is taken.
  themes->ReleaseProjectTheme();
  CPrjItem* plain = doc->CreatePageItem("Plain", FALSE);
  ASSERT_NE(plain, nullptr);
  plain->ApplyDefaultThemeStyle("Dawn");
  EXPECT_EQ(plain->GetPageData()->m_strThemeStyle, "None");
}

TEST_F(ResourcesTest, ATemporaryResourceAnObjectStillShowsStaysWhenAnotherComes) {
  // A dialog showing two new pictures at once (a gauge's face and
  // indicator) holds two temporary resources; the older one, still
  // shown, must not go (its place would point at a freed resource).
  CResourceItem* face = doc->AddResource(CResourceItem::kImage, Picture("face.png", 3), TRUE);
  ASSERT_NE(face, nullptr);
  Use(face, false);
  CResourceItem* needle = doc->AddResource(CResourceItem::kImage, Picture("needle.png", 2), TRUE);
  ASSERT_NE(needle, nullptr);
  EXPECT_EQ(Face(), face);
  std::vector<CString> temporary;
  CPrjDocIterator it(doc.get());
  for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource())
    if (item->GetCreationFlag()) temporary.push_back(item->GetFileName());
  EXPECT_EQ(temporary, (std::vector<CString>{"face.png", "needle.png"}));
  // Unbound, it is the surplus one the next temporary resource replaces.
  button->GetInactivePropState(0)->GetImageContainer()->BindOwned(button, nullptr);
  ASSERT_NE(doc->AddResource(CResourceItem::kImage, Picture("dial.png", 4), TRUE), nullptr);
  temporary.clear();
  for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource())
    if (item->GetCreationFlag()) temporary.push_back(item->GetFileName());
  EXPECT_EQ(temporary, (std::vector<CString>{"dial.png"}));
}

TEST_F(ResourcesTest, AResourceComesFromItsFileOnceAndOnlyWhenItDecodes) {
  const CString path = Picture("logo.png", 6);
  CResourceItem* logo = doc->AddResource(CResourceItem::kImage, path, FALSE);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->GetFileName(), "logo.png");
  ASSERT_NE(logo->GetImageResource(), nullptr);
  // The same name in any letter case is the same resource.
  EXPECT_EQ(doc->AddResource(CResourceItem::kImage, path, FALSE), logo);
  EXPECT_EQ(doc->FindResource(CResourceItem::kImage, "LOGO.PNG"), logo);
  EXPECT_EQ(doc->FindResource(CResourceItem::kSound, "logo.png"), nullptr);
  // A file that is no picture, a missing file and an empty name give none.
  std::ofstream(File("broken.png")) << "not a picture";
  EXPECT_EQ(doc->AddResource(CResourceItem::kImage, CString(File("broken.png").c_str()), FALSE), nullptr);
  EXPECT_EQ(doc->AddResource(CResourceItem::kImage, CString(File("missing.png").c_str()), FALSE), nullptr);
  EXPECT_EQ(doc->AddResource(CResourceItem::kImage, CString(), FALSE), nullptr);
  EXPECT_EQ(doc->FindResource(CResourceItem::kImage, "broken.png"), nullptr);
  // A sound must be a WAVE (or MP3) file.
  EXPECT_EQ(doc->AddResource(CResourceItem::kSound, path, FALSE), nullptr);
  // A temporary resource stays out of the walks, one at a time.
  CResourceItem* first = doc->AddResource(CResourceItem::kImage, Picture("temp1.png", 3), TRUE);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(doc->FindResource(CResourceItem::kImage, "temp1.png"), nullptr);
  CResourceItem* second = doc->AddResource(CResourceItem::kImage, Picture("temp2.png", 3), TRUE);
  ASSERT_NE(second, nullptr);
  int temporary = 0;
  CPrjDocIterator it(doc.get());
  for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource())
    if (item->GetCreationFlag()) ++temporary;
  EXPECT_EQ(temporary, 1);
  CStringArray names;
  doc->CollectResourceNames(names);
  ASSERT_EQ(names.GetSize(), 1);
  EXPECT_EQ(names[0], "logo.png");
}

TEST_F(ResourcesTest, ADeletedResourceLeavesItsPlacesAndAnUndoPutsItBackInThem) {
  ASSERT_TRUE(button->SupportsGraphics());
  CResourceItem* logo = doc->AddResource(CResourceItem::kImage, Picture("logo.png", 6), FALSE);
  ASSERT_NE(logo, nullptr);
  Use(logo, false);
  CPrjDocIterator it(doc.get());
  const int index = it.GetItemIndex(logo);
  DeleteStep(logo);
  EXPECT_EQ(doc->FindResource(CResourceItem::kImage, "logo.png"), nullptr);
  EXPECT_EQ(Face(), nullptr);
  EXPECT_TRUE(doc->IsModified());
  // Back at its place, and in every place that used it.
  doc->Undo();
  EXPECT_EQ(doc->FindResource(CResourceItem::kImage, "logo.png"), logo);
  EXPECT_EQ(it.GetItemIndex(logo), index);
  EXPECT_EQ(Face(), logo);
  doc->Redo();
  EXPECT_EQ(doc->FindResource(CResourceItem::kImage, "logo.png"), nullptr);
  EXPECT_EQ(Face(), nullptr);
}

// A resource a page's background shows leaves it too (and the
// background's name); the undo puts it back in both places, or, when an
// equal resource came in meanwhile, gives both places that one.
TEST_F(ResourcesTest, AResourceAPageBackgroundShowsLeavesItAndComesBackWithUndo) {
  CResourceItem* logo = doc->AddResource(CResourceItem::kImage, Picture("logo.png", 6), FALSE);
  ASSERT_NE(logo, nullptr);
  Use(logo);
  DeleteStep(logo);
  EXPECT_EQ(doc->FindResource(CResourceItem::kImage, "logo.png"), nullptr);
  EXPECT_EQ(Face(), nullptr);
  EXPECT_EQ(Background(), nullptr);
  EXPECT_EQ(page->GetPageData()->GetResContainer().GetResourceName(), "");
  doc->Undo();
  EXPECT_EQ(doc->FindResource(CResourceItem::kImage, "logo.png"), logo);
  EXPECT_EQ(Face(), logo);
  EXPECT_EQ(Background(), logo);
  EXPECT_EQ(page->GetPageData()->GetResContainer().GetResourceName(), "logo.png");
  doc->Redo();
  EXPECT_EQ(Background(), nullptr);
  CResourceItem* again = doc->AddResource(CResourceItem::kImage, Picture("logo.png", 9), FALSE);
  ASSERT_NE(again, nullptr);
  doc->Undo();
  EXPECT_EQ(Face(), again);
  EXPECT_EQ(Background(), again);
}

// A page that took another background while the deleted resource was out
// keeps it when the deletion is undone.
TEST_F(ResourcesTest, APageThatTookAnotherBackgroundMeanwhileKeepsItWhenTheDeletionIsUndone) {
  CResourceItem* logo = doc->AddResource(CResourceItem::kImage, Picture("logo.png", 6), FALSE);
  ASSERT_NE(logo, nullptr);
  Use(logo);
  DeleteStep(logo);
  EXPECT_EQ(Background(), nullptr);
  CResourceItem* other = doc->AddResource(CResourceItem::kImage, Picture("other.png", 5), FALSE);
  ASSERT_NE(other, nullptr);
  CResContainer& back = page->GetPageData()->GetResContainer();
  back.BindOwnedByPage(page, other);
  back.SetResourceName(other->GetFileName());
  doc->Undo();  // the other picture's binding is no step: this undoes the deletion
  EXPECT_EQ(doc->FindResource(CResourceItem::kImage, "logo.png"), logo);
  EXPECT_EQ(Face(), logo);
  EXPECT_EQ(Background(), other);
  EXPECT_EQ(back.GetResourceName(), "other.png");
}

TEST_F(ResourcesTest, AReturningResourceMeetsAnEqualOneThatTakesItsPlaces) {
  CResourceItem* logo = doc->AddResource(CResourceItem::kImage, Picture("logo.png", 6), FALSE);
  ASSERT_NE(logo, nullptr);
  Use(logo, false);
  DeleteStep(logo);
  ASSERT_EQ(doc->FindResource(CResourceItem::kImage, "logo.png"), nullptr);
  // Meanwhile a file of that name came in again.
  CResourceItem* again = doc->AddResource(CResourceItem::kImage, Picture("logo.png", 9), FALSE);
  ASSERT_NE(again, nullptr);
  doc->Undo();
  EXPECT_EQ(Face(), again);
  int count = 0;
  CPrjDocIterator it(doc.get());
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource()) count += item == again;
  EXPECT_EQ(count, 1);
}

TEST_F(ResourcesTest, AReplacementTakesTheOldResourcesPlaceInTheListAndEverywhereItIsUsed) {
  CResourceItem* first = doc->AddResource(CResourceItem::kImage, Picture("first.png", 6), FALSE);
  CResourceItem* logo = doc->AddResource(CResourceItem::kImage, Picture("logo.png", 6), FALSE);
  ASSERT_TRUE(first && logo);
  Use(logo);
  CPrjDocIterator it(doc.get());
  const int index = it.GetItemIndex(logo);
  CResourceItem* fresh = doc->AddResource(CResourceItem::kImage, Picture("fresh.png", 12), FALSE);
  ASSERT_NE(fresh, nullptr);
  CResourceItem* old = logo;
  std::unique_ptr<CResourceItem> gone = doc->ReplaceResource(fresh, old, TRUE);
  ASSERT_EQ(gone.get(), logo);
  EXPECT_EQ(it.GetItemIndex(fresh), index);
  EXPECT_EQ(Face(), fresh);
  EXPECT_EQ(Background(), fresh);
  EXPECT_EQ(page->GetPageData()->GetResContainer().GetResourceName(), "fresh.png");
  EXPECT_EQ(doc->FindResource(CResourceItem::kImage, "logo.png"), nullptr);
  EXPECT_EQ(doc->FindResource(CResourceItem::kImage, "first.png"), first);
}

TEST_F(ResourcesTest, AnAddedResourcesUndoRecordTakesItOutAndPutsItBack) {
  CResourceItem* logo = doc->AddResource(CResourceItem::kImage, Picture("logo.png", 6), FALSE);
  ASSERT_NE(logo, nullptr);
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionResItem>(logo, ACTION_IMPORT_RESOURCES));
  doc->AddUndoAction(std::move(step));
  doc->Undo();
  EXPECT_EQ(doc->FindResource(CResourceItem::kImage, "logo.png"), nullptr);
  doc->Redo();
  EXPECT_EQ(doc->FindResource(CResourceItem::kImage, "logo.png"), logo);
}

// Binding the pages' objects after an open: every state naming a picture
// of the project's folder, by any path and in any letter case, shows the
// one resource read from it; a picture the folder lacks is noted once.
TEST_F(ResourcesTest, BindingThePagesReadsEachPictureOnceAndNotesAMissingOneOnce) {
  ASSERT_TRUE(button->SupportsGraphics());
  Picture("logo.png", 5);
  std::vector<CDrawObj*> buttons{button};
  for (int i = 0; i < 4; ++i) {
    CDrawObj* more = CQWNObjectFactory().NewObject(20, TRUE, 10, 70 + 50 * i, 110, 110 + 50 * i);
    ASSERT_NE(more, nullptr);
    more->SetPageItem(page);
    ASSERT_EQ(page->AddObject(more), 1);
    buttons.push_back(more);
  }
  const char* names[] = {"logo.png", "Art\\LOGO.PNG", "missing.png", "art/Logo.png", "sub\\missing.png"};
  for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->GetInactivePropState(0)->SetImageName(names[i]);
  ASSERT_EQ(doc->LoadPageResources(0, FALSE), 1);
  std::vector<CString> images;
  CPrjDocIterator it(doc.get());
  for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource())
    if (item->GetType() == CResourceItem::kImage) images.push_back(item->GetFileName());
  ASSERT_EQ(images, (std::vector<CString>{"logo.png"}));
  CObjectResource* logo = doc->FindImageResource("logo.png", FALSE);
  const auto shown = [&](size_t i) {
    return buttons[i]->GetInactivePropState(0)->GetImageContainer()->GetResourceItem();
  };
  for (size_t i : {0u, 1u, 3u}) EXPECT_EQ(shown(i), logo) << names[i];
  for (size_t i : {2u, 4u}) EXPECT_EQ(shown(i), nullptr) << names[i];
  ASSERT_EQ(doc->GetMissingImages().GetSize(), 1);
  EXPECT_EQ(doc->GetMissingImages()[0], "missing.png");
}

// Pictures made ahead belong to their items only while the items' bytes
// and names are those they were made from, and are dropped, untaken, when
// the making's scope ends.
TEST_F(ResourcesTest, APictureMadeAheadIsTakenOnlyForTheBytesAndNameItWasMadeFrom) {
  const auto png = [](int width) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(qv::image::EncodePng(qv::image::Image(width, 2, qv::image::Rgba{1, 2, 3, 255}), bytes));
    return std::vector<BYTE>(bytes.begin(), bytes.end());
  };
  struct Case {
    const char* what;
    std::function<void(CResourceItem&)> change;
    bool aheadKept;     // the item still holds its picture made ahead after the change
    const char* shown;  // the file name of the picture asked for then, "" for none
    int width;
  };
  const std::vector<Case> cases = {
      {"unchanged", [](CResourceItem&) {}, true, "face.png", 4},
      {"renamed", [](CResourceItem& item) { item.SetImageName("face.bmp"); }, true, "face.bmp", 4},
      {"new bytes", [&](CResourceItem& item) { item.SetData(png(6)); }, false, "face.png", 6},
      {"bytes that decode to nothing",
       [](CResourceItem& item) {
         item.SetData({1, 2, 3});
       },
       false, "", 0},
      {"dropped", [](CResourceItem& item) { item.DropImageMadeAhead(); }, false, "face.png", 4},
  };
  // Enough pictures for other threads to help make them.
  constexpr int kItems = 400;
  std::vector<CResourceItem*> items;
  for (int i = 0; i < kItems; ++i) {
    auto item = std::make_unique<CResourceItem>(doc.get(), CResourceItem::kImage, CString("face.png"), FALSE);
    item->SetData(png(4));
    items.push_back(static_cast<CResourceItem*>(doc->AddItem(std::move(item))));
  }
  std::unique_ptr<qv::ParallelJob> threads;
  {
    const CResourceItem::ImagesMadeAhead ahead(*doc, items, threads);
    // This thread made some itself and took what the others had made by
    // the time it found none left to start; the rest are made when asked.
    int made = 0;
    for (CResourceItem* item : items) {
      EXPECT_FALSE(item->WasImageAskedFor());
      made += item->HasImageMadeAhead() ? 1 : 0;
    }
    EXPECT_GT(made, 0);
    size_t at = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      while (at < items.size() && !items[at]->HasImageMadeAhead()) ++at;
      ASSERT_LT(at, items.size());
      CResourceItem& item = *items[at++];
      c.change(item);
      EXPECT_EQ(item.HasImageMadeAhead() == TRUE, c.aheadKept);
      CImageResource* image = item.GetImageResource();
      EXPECT_FALSE(item.HasImageMadeAhead());
      EXPECT_TRUE(item.WasImageAskedFor());
      if (c.width == 0) {
        EXPECT_EQ(image, nullptr);
        continue;
      }
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(image->GetFileName(), c.shown);
      EXPECT_EQ(image->IsPngCapable() == TRUE, CString(c.shown).Right(4) == ".png");
      EXPECT_EQ(image->GetWidth(), c.width);
    }
    // Making pictures ahead leaves alone the items already asked for.
    const CResourceItem::ImagesMadeAhead again(*doc, {items[0]}, threads);
    EXPECT_FALSE(items[0]->HasImageMadeAhead());
  }
  for (CResourceItem* item : items) EXPECT_FALSE(item->HasImageMadeAhead());
  threads.reset();
}

// While a walk keeps the pictures it found by name, a resource taken out,
// one put before it in the list, or one renamed is never answered from
// what was kept.
TEST_F(ResourcesTest, PicturesKeptByNameDuringAWalkFollowTheResourceList) {
  struct Case {
    const char* what;
    // Changes the list after `kept` was found; answers what a lookup of
    // "logo.png" must give then (null for none).
    std::function<CObjectResource*(CResourceItem* kept)> change;
  };
  std::unique_ptr<CDocItem> taken;
  const std::vector<Case> cases = {
      {"taken out",
       [&](CResourceItem* kept) {
         taken = doc->RemoveItem(kept);
         return static_cast<CObjectResource*>(nullptr);
       }},
      {"another put before it",
       [&](CResourceItem*) {
         auto before = std::make_unique<CResourceItem>(doc.get(), CResourceItem::kImage, CString("LOGO.png"), FALSE);
         return static_cast<CObjectResource*>(
             static_cast<CResourceItem*>(doc->InsertItemAfter(nullptr, std::move(before))));
       }},
      {"renamed",
       [&](CResourceItem* kept) {
         kept->SetImageName("other.png");
         return static_cast<CObjectResource*>(nullptr);
       }},
  };
  for (const Case& c : cases) {
    auto item = std::make_unique<CResourceItem>(doc.get(), CResourceItem::kImage, CString("logo.png"), FALSE);
    auto* kept = static_cast<CResourceItem*>(doc->AddItem(std::move(item)));
    CPrjDoc::ImageLookupScope scope(*doc);
    ASSERT_EQ(doc->FindImageResource("Logo.PNG", FALSE), kept) << c.what;
    ASSERT_EQ(doc->FindImageResource("logo.png", FALSE), kept) << c.what;
    CObjectResource* expected = c.change(kept);
    EXPECT_EQ(doc->FindImageResource("logo.png", FALSE), expected) << c.what;
    // The next test case starts from a list without the picture.
    CPrjDocIterator it(doc.get());
    std::vector<CResourceItem*> images;
    for (CResourceItem* r = it.GetFirstAnyResource(); r; r = it.GetNextAnyResource()) images.push_back(r);
    for (CResourceItem* r : images) doc->RemoveItem(r);
  }
}

// A walk binding many states to many pictures walks the resource list
// once for all of them, and answers what a search of the list answers:
// the first picture of a name, never a sound of it; a name not there is
// searched for each time, and a picture put at the head of the list is
// found at once.
TEST_F(ResourcesTest, AWalkSearchesTheResourceListOnceForAllItsPictures) {
  std::vector<CResourceItem*> pictures;
  for (int i = 0; i < 40; ++i) {
    CString name;
    name.Format("Art\\pic-%02d.png", i);
    if (i == 7) {
      doc->AddItem(std::make_unique<CResourceItem>(doc.get(), CResourceItem::kSound, CString("pic-07.png"), FALSE));
    }
    pictures.push_back(static_cast<CResourceItem*>(
        doc->AddItem(std::make_unique<CResourceItem>(doc.get(), CResourceItem::kImage, name, FALSE))));
  }
  // A second picture of a name already there comes later in the list.
  doc->AddItem(std::make_unique<CResourceItem>(doc.get(), CResourceItem::kImage, CString("PIC-03.png"), FALSE));
  CPrjDoc::ImageLookupScope scope(*doc);
  const int before = doc->GetImageListSearchCount();
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 40; ++i) {
      CString name;
      name.Format(round == 0 ? "pic-%02d.png" : "Other\\PIC-%02d.PNG", i);
      EXPECT_EQ(doc->FindImageResource(name, FALSE), pictures[static_cast<size_t>(i)]) << name.GetString();
    }
  }
  EXPECT_EQ(doc->GetImageListSearchCount(), before + 1);
  EXPECT_EQ(doc->FindImageResource("none.png", FALSE), nullptr);
  EXPECT_EQ(doc->FindImageResource("none.png", FALSE), nullptr);
  EXPECT_EQ(doc->GetImageListSearchCount(), before + 3);
  auto* head = static_cast<CResourceItem*>(doc->InsertItemAfter(
      nullptr, std::make_unique<CResourceItem>(doc.get(), CResourceItem::kImage, CString("pic-05.png"), FALSE)));
  EXPECT_EQ(doc->FindImageResource("pic-05.png", FALSE), head);
  EXPECT_EQ(doc->FindImageResource("pic-06.png", FALSE), pictures[6]);
  EXPECT_EQ(doc->GetImageListSearchCount(), before + 4);
}

}  // namespace

TEST_F(ResourcesTest, TheClickAssignGraphicTemplateLetsGoOfItsPictureBeforeTheProjectCloses) {
  const CString path = Picture("template.png", 6);
  CResourceItem* item = doc->AddResource(CResourceItem::kImage, path, FALSE);
  ASSERT_NE(item, nullptr);
  // The tool's template button shows a project picture, as the graphic
  // dialog leaves it.
  std::unique_ptr<CDrawObj> templ{CQWNObjectFactory().NewObject(20, TRUE, 0, 0, 100, 100)};
  ASSERT_NE(templ, nullptr);
  CResContainer* face = templ->GetActivePropState(-1)->GetImageContainer();
  ASSERT_NE(face, nullptr);
  face->BindOwned(templ.get(), item);
  EXPECT_EQ(item->GetObjectRefCount(templ.get()), 1);
  doc->GetClickAssignTool().m_pGraphicTemplate = std::move(templ);
  // Closing lets the template go first (the sanitizer build sees a
  // picture freed under it otherwise).
  doc->DeleteContents();
  EXPECT_EQ(doc->GetClickAssignTool().m_pGraphicTemplate, nullptr);
  doc.reset();
}

// A picture counts each object using it however the uses come: in the
// order of the objects in memory (as an open binds them), against it, the
// same object again, or an earlier one after later ones. Its users are
// listed once each, in the order of their addresses, and are gone when
// every use is given back.
TEST(ResourceObjectRefs, CountEveryUseInAnyOrder) {
  struct User : CObject {};
  User users[4];
  struct Case {
    const char* what;
    std::vector<int> uses;  // indexes into `users`
  };
  const Case cases[] = {
      {"in address order", {0, 1, 2, 3}},
      {"against it", {3, 2, 1, 0}},
      {"one object twice in a row", {0, 1, 1, 2}},
      {"the last object again after a gap", {2, 3, 1, 3, 3}},
      {"an earlier object after later ones", {1, 2, 3, 0, 2}},
      {"one object only", {2, 2, 2}},
  };
  for (const Case& c : cases) {
    CResourceItem item(nullptr, CResourceItem::kImage, CString("pic.png"), FALSE);
    int expected[4] = {};
    for (const int i : c.uses) {
      item.AddObjectRef(&users[i]);
      ++expected[i];
    }
    EXPECT_EQ(item.GetObjectRefCount(), static_cast<int>(c.uses.size())) << c.what;
    std::vector<const CObject*> listed, wanted;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(item.GetObjectRefCount(&users[i]), expected[i]) << c.what << ", user " << i;
      if (expected[i] > 0) wanted.push_back(&users[i]);
    }
    for (const CObject* user = item.GetFirstObjectRef(); user; user = item.GetNextObjectRef()) listed.push_back(user);
    EXPECT_EQ(listed, wanted) << c.what;
    for (const int i : c.uses) item.ReleaseObjectRef(&users[i]);
    EXPECT_EQ(item.GetObjectRefCount(), 0) << c.what;
    EXPECT_EQ(item.GetFirstObjectRef(), nullptr) << c.what;
  }
}
