// Binding the objects' images after a project is opened: the states show
// the project's pictures however the file orders its pages and pictures,
// and a picture the file lacks is taken from the project's folder or noted
// missing, whichever kind of object names it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document_test_support.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"

namespace {

using doctest::DocumentTest;

// A push button binds its states' pictures itself; a gauge only has its
// states' image names looked up.
constexpr int kButton = 20;
constexpr int kGauge = 6;

class OpenBindingTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // A panel of the shipped database whose push buttons show pictures.
    UseShippedPanel("QLT-5000");
  }

 public:
  std::vector<std::uint8_t> Png(int width) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(qv::image::EncodePng(qv::image::Image(width, 3, qv::image::Rgba{40, 90, 200, 255}), bytes));
    return bytes;
  }
  void WritePicture(const std::string& name, int width) {
    const std::vector<std::uint8_t> bytes = Png(width);
    std::ofstream(File(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A picture of the project, after everything in the list so far.
  void AddPicture(CPrjDoc& document, const char* name, int width) {
    const std::vector<std::uint8_t> bytes = Png(width);
    AddPictureBytes(document, name, std::vector<BYTE>(bytes.begin(), bytes.end()));
  }
  static void AddPictureBytes(CPrjDoc& document, const char* name, std::vector<BYTE> bytes) {
    auto item = std::make_unique<CResourceItem>(&document, CResourceItem::kImage, CString(name), FALSE);
    item->SetData(std::move(bytes));
    document.AddItem(std::move(item));
  }
  // An object of the kind on the page whose first inactive state names
  // the image.
  CDrawObj* AddObject(CPrjItem& page, int kind, const char* image) {
    CDrawObj* object = CQWNObjectFactory().NewObject(kind, TRUE, 10, 10, 120, 60);
    EXPECT_NE(object, nullptr) << kind;
    if (!object) return nullptr;
    object->SetPageItem(&page);
    EXPECT_EQ(page.AddObject(object), 1);
    CDrawObjPropState* state = object->GetInactivePropState(0);
    EXPECT_NE(state, nullptr) << kind;
    if (state) state->SetImageName(image);
    EXPECT_EQ(state ? state->GetImageName() : CString(), image) << kind;
    return object;
  }
  static CResourceItem* Shown(CDrawObj* object) {
    CResContainer* container = object->GetInactivePropState(0)->GetImageContainer();
    return container ? dynamic_cast<CResourceItem*>(container->GetResourceItem()) : nullptr;
  }
  static std::vector<CString> Pictures(CPrjDoc& document) {
    std::vector<CString> names;
    CPrjDocIterator it(&document);
    for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource())
      if (item->GetType() == CResourceItem::kImage) names.push_back(item->GetFileName());
    return names;
  }
  static std::vector<CString> Missing(CPrjDoc& document) {
    std::vector<CString> names;
    for (INT_PTR i = 0; i < document.GetMissingImages().GetSize(); ++i) names.push_back(document.GetMissingImages()[i]);
    return names;
  }
  // Every picture counts as many users as the project has states bound
  // to it, and each of its users is an object of the project.
  static void ExpectUsersAreTheBoundStates(CPrjDoc& document, const char* what) {
    std::vector<CDrawObj*> objects;
    CPrjDocIterator pages(&document);
    for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
      for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;)
        objects.push_back(static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos)));
    CPrjDocIterator it(&document);
    for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource()) {
      int bound = 0;
      for (CDrawObj* object : objects)
        for (CDrawObjPropStateList* list :
             {object->GetInactiveStateList(), object->GetActiveStateList(), object->GetHighlightedInactiveStateList(),
              object->GetHighlightedActiveStateList()})
          for (POSITION at = list ? list->GetHeadPosition() : nullptr; at;) {
            auto* state = static_cast<CDrawObjPropState*>(list->GetNext(at));
            CResContainer* container = state ? state->GetImageContainer() : nullptr;
            if (container && container->GetResourceItem() == item) ++bound;
          }
      EXPECT_EQ(item->GetObjectRefCount(), bound) << what << ", " << item->GetFileName().GetString();
      for (const CObject* user = item->GetFirstObjectRef(); user; user = item->GetNextObjectRef())
        EXPECT_NE(std::find(objects.begin(), objects.end(), user), objects.end()) << what;
    }
  }
  // The objects of the named pages, in page and stacking order.
  static std::vector<CDrawObj*> Objects(CPrjDoc& document, const std::vector<const char*>& pages) {
    std::vector<CDrawObj*> objects;
    for (const char* name : pages) {
      CPrjItem* page = document.FindPageByName(name);
      EXPECT_NE(page, nullptr) << name;
      if (!page) continue;
      for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;)
        objects.push_back(static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos)));
    }
    return objects;
  }
};

// Each case builds a project, saves it, writes the pictures it leaves in
// the project's folder, and names what each object of its pages (in page
// order) shows once the project is opened again: the file name of the
// picture, or nothing.
struct OpenCase {
  const char* what;
  std::function<void(OpenBindingTest&, CPrjDoc&)> build;
  std::vector<const char*> pages;
  std::vector<const char*> folderPictures;
  std::vector<const char*> shown;  // "" for none
  std::vector<CString> pictures;   // the project's pictures after the open, in list order
  std::vector<CString> missing;
  // The page the open takes out for the panel (the project is modified
  // then), or none.
  const char* takenOut = nullptr;
};

TEST_F(OpenBindingTest, AnOpenedProjectsStatesShowItsPicturesWhereverTheFileKeepsThem) {
  const std::vector<OpenCase> cases = {
      {"pictures stored after the pages that show them",
       [](OpenBindingTest& t, CPrjDoc& d) {
         CPrjItem* first = d.CreatePageItem("First", FALSE);
         t.AddObject(*first, kButton, "Art\\late.png");
         t.AddObject(*first, kGauge, "late.png");
         CPrjItem* second = d.CreatePageItem("Second", TRUE);
         t.AddObject(*second, kButton, "art/LATE.PNG");
         t.AddObject(*second, kButton, "other.png");
         t.AddPicture(d, "late.png", 5);
         t.AddPicture(d, "other.png", 6);
       },
       {"First", "Second"},
       {},
       {"late.png", "", "late.png", "other.png"},
       {"late.png", "other.png"},
       {}},
      {"a button's picture that only the project's folder holds",
       [](OpenBindingTest& t, CPrjDoc& d) {
         CPrjItem* page = d.CreatePageItem("Main", FALSE);
         t.AddObject(*page, kButton, "kept.png");
         t.AddObject(*page, kButton, "Art\\folder.png");
         t.AddPicture(d, "kept.png", 4);
       },
       {"Main"},
       {"folder.png"},
       {"kept.png", "folder.png"},
       {"kept.png", "folder.png"},
       {}},
      {"a gauge's picture that only the project's folder holds",
       [](OpenBindingTest& t, CPrjDoc& d) {
         CPrjItem* page = d.CreatePageItem("Main", FALSE);
         t.AddObject(*page, kButton, "kept.png");
         t.AddObject(*page, kGauge, "plain.png");
         t.AddPicture(d, "kept.png", 4);
       },
       {"Main"},
       {"plain.png"},
       {"kept.png", ""},
       {"kept.png", "plain.png"},
       {}},
      {"a page that the panel's features take out after the read",
       [](OpenBindingTest& t, CPrjDoc& d) {
         CPrjItem* main = d.CreatePageItem("Main", FALSE);
         t.AddObject(*main, kButton, "kept.png");
         // A window layout, which the panel does not show.
         CPrjItem* layout = d.CreatePageItem("Layout", TRUE);
         layout->GetPageData()->m_nKind = 5;
         t.AddObject(*layout, kButton, "kept.png");
         t.AddObject(*layout, kGauge, "kept.png");
         CPrjItem* last = d.CreatePageItem("Last", TRUE);
         t.AddObject(*last, kGauge, "kept.png");
         t.AddObject(*last, kButton, "Art\\kept.png");
         t.AddPicture(d, "kept.png", 4);
       },
       {"Main", "Last"},
       {},
       {"kept.png", "", "kept.png"},
       {"kept.png"},
       {},
       "Layout"},
      {"one picture under several spellings, again on later pages, then one only the folder holds",
       [](OpenBindingTest& t, CPrjDoc& d) {
         CPrjItem* first = d.CreatePageItem("First", FALSE);
         t.AddObject(*first, kButton, "kept.png");
         t.AddObject(*first, kButton, "Art\\Kept.PNG");
         t.AddObject(*first, kGauge, "kept.png");
         CPrjItem* second = d.CreatePageItem("Second", TRUE);
         t.AddObject(*second, kButton, "other.png");
         t.AddObject(*second, kButton, "Art\\Kept.PNG");
         t.AddObject(*second, kButton, "kept.png");
         // Only the look-up of a gauge's name takes the folder's picture.
         CPrjItem* third = d.CreatePageItem("Third", TRUE);
         t.AddObject(*third, kButton, "other.png");
         t.AddObject(*third, kGauge, "Art\\Folder.png");
         t.AddPicture(d, "kept.png", 4);
         t.AddPicture(d, "other.png", 5);
       },
       {"First", "Second", "Third"},
       {"Folder.png"},
       {"kept.png", "kept.png", "", "other.png", "kept.png", "kept.png", "other.png", ""},
       {"kept.png", "other.png", "Folder.png"},
       {}},
      {"a picture that only a later button's active look shows",
       [](OpenBindingTest& t, CPrjDoc& d) {
         CPrjItem* first = d.CreatePageItem("First", FALSE);
         t.AddObject(*first, kButton, "kept.png");
         CPrjItem* second = d.CreatePageItem("Second", TRUE);
         CDrawObj* button = t.AddObject(*second, kButton, "kept.png");
         ASSERT_TRUE(button->HasActiveState());
         button->GetActivePropState(0)->SetImageName("Art\\pressed.png");
         t.AddPicture(d, "kept.png", 4);
       },
       {"First", "Second"},
       {"pressed.png"},
       {"kept.png", "kept.png"},
       {"kept.png", "pressed.png"},
       {}},
      {"states without a picture among those with one",
       [](OpenBindingTest& t, CPrjDoc& d) {
         CPrjItem* bare = d.CreatePageItem("Bare", FALSE);
         t.AddObject(*bare, kButton, "");
         t.AddObject(*bare, kGauge, "");
         CPrjItem* mixed = d.CreatePageItem("Mixed", TRUE);
         t.AddObject(*mixed, kButton, "kept.png");
         t.AddObject(*mixed, kButton, "");
         t.AddObject(*mixed, kButton, "kept.png");
         t.AddPicture(d, "kept.png", 4);
       },
       {"Bare", "Mixed"},
       {},
       {"", "", "kept.png", "", "kept.png"},
       {"kept.png"},
       {}},
      {"pictures that neither the file nor the folder holds",
       [](OpenBindingTest& t, CPrjDoc& d) {
         CPrjItem* page = d.CreatePageItem("Main", FALSE);
         t.AddObject(*page, kGauge, "gone.png");
         t.AddObject(*page, kButton, "Art\\GONE.png");
         t.AddObject(*page, kButton, "lost.png");
         t.AddPicture(d, "kept.png", 4);
       },
       {"Main"},
       {},
       {"", "", ""},
       {"kept.png"},
       // Noted once for each spelling.
       {"gone.png", "GONE.png", "lost.png"}},
  };
  for (const OpenCase& c : cases) {
    const std::string name = "open-" + std::to_string(&c - cases.data());
    std::filesystem::create_directories(File(name));
    const std::string path = File(name + "/project.qvp");
    {
      auto document = NewProject(name + "/project.qvp", "QLT-5000");
      ASSERT_NE(document, nullptr) << c.what;
      c.build(*this, *document);
      ASSERT_TRUE(document->OnSaveDocument(CString(path.c_str())))
          << c.what << (messages.empty() ? "" : messages.back());
    }
    for (const char* picture : c.folderPictures) WritePicture(name + "/" + picture, 7);
    auto opened = std::make_unique<CPrjDoc>();
    ASSERT_TRUE(opened->OnOpenDocument(CString(path.c_str()))) << c.what;
    const std::vector<CDrawObj*> objects = Objects(*opened, c.pages);
    ASSERT_EQ(objects.size(), c.shown.size()) << c.what;
    for (size_t i = 0; i < objects.size(); ++i) {
      CResourceItem* item = Shown(objects[i]);
      EXPECT_EQ(item ? item->GetFileName() : CString(), c.shown[i]) << c.what << ", object " << i;
      // A bound state counts once among its picture's users.
      if (item) {
        EXPECT_EQ(item->GetObjectRefCount(objects[i]), 1) << c.what << ", object " << i;
      }
    }
    EXPECT_EQ(Pictures(*opened), c.pictures) << c.what;
    ExpectUsersAreTheBoundStates(*opened, c.what);
    EXPECT_EQ(Missing(*opened), c.missing) << c.what;
    if (c.takenOut) {
      EXPECT_EQ(opened->FindPageByName(c.takenOut), nullptr) << c.what;
    }
    EXPECT_EQ(opened->IsModified(), c.takenOut != nullptr) << c.what;
  }
}

// Nothing between the read and the binding of the objects' resources
// changes which objects a page's list holds, nor asks for the list to
// change it: the binding then walks only the objects whose kind binds
// resources, not every object again.
TEST_F(OpenBindingTest, AnOpenLeavesEveryPagesObjectListAsItWasRead) {
  const std::string path = File("asread.qvp");
  {
    auto document = NewProject("asread.qvp", "QLT-5000");
    ASSERT_NE(document, nullptr);
    CPrjItem* first = document->CreatePageItem("First", FALSE);
    AddObject(*first, kButton, "kept.png");
    AddObject(*first, kGauge, "kept.png");
    CPrjItem* second = document->CreatePageItem("Second", TRUE);
    AddObject(*second, kButton, "Art\\kept.png");
    AddPicture(*document, "kept.png", 4);
    ASSERT_TRUE(document->OnSaveDocument(CString(path.c_str())));
  }
  auto opened = std::make_unique<CPrjDoc>();
  ASSERT_TRUE(opened->OnOpenDocument(CString(path.c_str())));
  int pages = 0;
  CPrjDocIterator it(opened.get());
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage(), ++pages)
    EXPECT_TRUE(page->GetObjectList()->IsAsRead()) << page->GetPageName().GetString();
  EXPECT_GE(pages, 2);
  EXPECT_EQ(Shown(Objects(*opened, {"Second"}).at(0))->GetFileName(), "kept.png");
}

// The image name a state keeps, where it is read without a copy, is the
// name it gives, for every kind of object and every state of its lists.
TEST_F(OpenBindingTest, EveryStateKeepsTheImageNameItGives) {
  int kept = 0;
  for (int kind = 0; kind <= 45; ++kind) {
    std::unique_ptr<CDrawObj> object(CQWNObjectFactory().NewObject(kind, TRUE, 10, 10, 120, 60));
    if (!object) continue;
    for (CDrawObjPropStateList* list :
         {object->GetInactiveStateList(), object->GetActiveStateList(), object->GetHighlightedInactiveStateList(),
          object->GetHighlightedActiveStateList()})
      for (POSITION at = list ? list->GetHeadPosition() : nullptr; at;) {
        auto* state = static_cast<CDrawObjPropState*>(list->GetNext(at));
        if (!state) continue;
        for (const char* name : {"Art\\first.png", "", "second.png"}) {
          state->SetImageName(name);
          if (const CString* keptName = state->StoredImageName()) {
            EXPECT_EQ(*keptName, state->GetImageName()) << "kind " << kind << ", " << name;
            ++kept;
          }
        }
      }
  }
  // The kinds that show pictures keep their names.
  EXPECT_GT(kept, 0);
}

// An image name ending in ".ao" on a kind the panel shows animation lists
// for names the project's list of that file name, wherever the list's file
// lies, once the project is opened.
TEST_F(OpenBindingTest, AnOpenedProjectsStatesNameTheProjectsAnimationListsByTheirFileName) {
  // A desk panel whose objects show animation lists.
  Use("TPS-740");
  const std::string path = File("lists.qvp");
  {
    auto document = NewProject("lists.qvp", "TPS-740");
    ASSERT_NE(document, nullptr);
    CPrjItem* page = document->CreatePageItem("Main", FALSE);
    CDrawObj* button = AddObject(*page, kButton, "Old\\Place\\SPIN.ao");
    ASSERT_NE(button, nullptr);
    if (button->IsPropSupported(1634, 0) != 2) GTEST_SKIP() << "the panel shows no animation lists on buttons";
    auto list = std::make_unique<CAOListObject>();
    list->m_strName = "Lists\\Spin.ao";
    list->m_imageNames.Add("spin0.png");
    document->GetPrjData()->m_aoLists.Add(std::move(list));
    AddPicture(*document, "spin0.png", 4);
    ASSERT_TRUE(document->OnSaveDocument(CString(path.c_str())));
  }
  auto opened = std::make_unique<CPrjDoc>();
  ASSERT_TRUE(opened->OnOpenDocument(CString(path.c_str())));
  const std::vector<CDrawObj*> objects = Objects(*opened, {"Main"});
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]->GetInactivePropState(0)->GetImageName(), "Lists\\Spin.ao");
  EXPECT_EQ(Pictures(*opened), std::vector<CString>{"spin0.png"});
  EXPECT_FALSE(opened->IsModified());
}

// An open makes its pictures ahead on several threads once there are
// enough of them: whether it does or not, each state shows its picture with
// the pixels of its bytes, a picture that does not decode binds nothing and
// is not noted missing (it was asked for, and failed, during the open), a
// picture no state names is not decoded, one named by many states counts
// them all, and no picture made ahead is left over.
TEST_F(OpenBindingTest, AnOpenShowsThePicturesItsStatesNameHoweverManyItDecodesAhead) {
  struct Case {
    const char* what;
    int pictures;  // shown by one button each, besides the three below
    int sharers;   // buttons showing the one shared picture
  };
  const std::vector<Case> cases = {
      {"a few pictures, decoded as they are asked for", 3, 4},
      {"many pictures, decoded ahead", 240, 40},
      {"many pictures, one shown by most buttons", 120, 150},
  };
  std::vector<BYTE> damaged;
  {
    const std::vector<std::uint8_t> bytes = Png(9);
    damaged.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
  }
  const auto nameOf = [](int i) {
    CString name;
    name.Format("pic-%03d.png", i);
    return name;
  };
  for (const Case& c : cases) {
    const std::string name = "ahead-" + std::to_string(&c - cases.data());
    std::filesystem::create_directories(File(name));
    const std::string path = File(name + "/project.qvp");
    {
      auto document = NewProject(name + "/project.qvp", "QLT-5000");
      ASSERT_NE(document, nullptr) << c.what;
      CPrjItem* page = document->CreatePageItem("Main", FALSE);
      for (int i = 0; i < c.pictures; ++i) {
        AddObject(*page, kButton, nameOf(i));
        AddPicture(*document, nameOf(i), 1 + i % 40);
      }
      for (int i = 0; i < c.sharers; ++i) AddObject(*page, kButton, i % 2 ? "Art\\shared.png" : "SHARED.PNG");
      AddObject(*page, kButton, "damaged.png");
      AddPicture(*document, "shared.png", 11);
      AddPictureBytes(*document, "damaged.png", damaged);
      AddPicture(*document, "unshown.png", 13);
      ASSERT_TRUE(document->OnSaveDocument(CString(path.c_str()))) << c.what;
    }
    auto opened = std::make_unique<CPrjDoc>();
    ASSERT_TRUE(opened->OnOpenDocument(CString(path.c_str()))) << c.what;
    const std::vector<CDrawObj*> objects = Objects(*opened, {"Main"});
    ASSERT_EQ(objects.size(), static_cast<size_t>(c.pictures + c.sharers + 1)) << c.what;
    const auto shown = [](CDrawObj* object) { return Shown(object) ? Shown(object)->GetFileName() : CString(); };
    for (int i = 0; i < c.pictures; ++i) EXPECT_EQ(shown(objects[i]), nameOf(i)) << c.what;
    for (int i = 0; i < c.sharers; ++i) EXPECT_EQ(shown(objects[c.pictures + i]), "shared.png") << c.what;
    EXPECT_EQ(Shown(objects.back()), nullptr) << c.what;
    EXPECT_TRUE(Missing(*opened).empty()) << c.what;
    ExpectUsersAreTheBoundStates(*opened, c.what);
    CPrjDocIterator it(opened.get());
    for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource()) {
      const std::string file = item->GetFileName().GetString();
      SCOPED_TRACE(std::string(c.what) + ", " + file);
      EXPECT_FALSE(item->HasImageMadeAhead());
      EXPECT_EQ(item->WasImageAskedFor(), file != "unshown.png");
      if (file == "unshown.png") continue;
      CImageResource* image = item->GetImageResource();
      if (file == "damaged.png") {
        EXPECT_EQ(image, nullptr);
        continue;
      }
      ASSERT_NE(image, nullptr);
      EXPECT_TRUE(image->IsPngCapable());
      // The same pixels as the item's bytes decode to here.
      qv::image::Image expected;
      ASSERT_TRUE(qv::image::Decode(item->GetData().data(), item->GetData().size(), qv::image::Format::Unknown,
                                    expected, nullptr));
      EXPECT_EQ(image->GetWidth(), expected.Width());
      EXPECT_EQ(image->GetHeight(), expected.Height());
      EXPECT_TRUE(image->GetImage().Pixels() == expected.Pixels());
      EXPECT_EQ(image->GetImage().BitsPerPixel(), expected.BitsPerPixel());
      if (file == "shared.png") {
        EXPECT_EQ(item->GetObjectRefCount(), c.sharers);
      }
    }
  }
}

}  // namespace
// An opened project's pages show their background pictures: each page's
// background is bound to the project's picture of its name (counted as the
// page's use of it), with what the file stored of the background kept as
// it was; a background naming a picture the project lacks keeps its name.
TEST_F(OpenBindingTest, AnOpenedProjectsPagesShowTheirBackgroundPictures) {
  const std::string path = File("backgrounds.qvp");
  {
    auto document = NewProject("backgrounds.qvp", "QLT-5000");
    ASSERT_NE(document, nullptr);
    AddPicture(*document, "wall.png", 4);
    for (const char* name : {"Main", "Lost"}) {
      CResContainer& back = document->CreatePageItem(name, FALSE)->GetPageData()->GetResContainer();
      back.SetResourceName(name == std::string("Main") ? "wall.png" : "gone.png");
      back.m_crFore = RGB(1, 2, 3);
      back.m_crBack = RGB(4, 5, 6);
    }
    document->SetFirstPage("Main");
    ASSERT_TRUE(document->OnSaveDocument(CString(path.c_str())));
  }
  auto opened = std::make_unique<CPrjDoc>();
  ASSERT_TRUE(opened->OnOpenDocument(CString(path.c_str())));
  CResourceItem* wall = opened->FindResource(CResourceItem::kImage, "wall.png");
  ASSERT_NE(wall, nullptr);
  CPrjItem* main = opened->FindPageByName("Main");
  CPrjItem* lost = opened->FindPageByName("Lost");
  ASSERT_NE(main, nullptr);
  ASSERT_NE(lost, nullptr);
  const CResContainer& shown = main->GetPageData()->GetResContainer();
  EXPECT_EQ(shown.GetResourceItem(), wall);
  EXPECT_EQ(main->GetBackgroundImage(), wall->GetImageResource());
  EXPECT_EQ(wall->GetPageRefCount(main), 1);
  EXPECT_EQ(shown.GetResourceName(), "wall.png");
  EXPECT_EQ(shown.m_crFore, RGB(1, 2, 3));
  EXPECT_EQ(shown.m_crBack, RGB(4, 5, 6));
  EXPECT_EQ(lost->GetPageData()->GetResContainer().GetResourceItem(), nullptr);
  EXPECT_EQ(lost->GetPageData()->GetResContainer().GetResourceName(), "gone.png");
  EXPECT_FALSE(opened->IsModified());
}
