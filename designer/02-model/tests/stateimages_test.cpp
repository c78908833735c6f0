// The images of a rectangular object's states: loading them from the
// project (with the reports of a panel-type change), releasing and binding
// resources, the layout of an image inside the object, copying image
// settings and the animation lists.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model_test_support.h"
#include "qvimage/image.h"
#include "qvimageres/imageres.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"
#include "test_page.h"

using modeltest::CTestPage;
using modeltest::CTypedObject;

namespace {

// An image resource of the project: its picture and the references the
// objects hold on it.
class CTestResource final : public CObjectResource {
 public:
  // A width of 0 leaves the resource without a picture, which is how the tests make an item that
  // exists by name but cannot be drawn, such as "broken.png" or "empty.png".
  CTestResource(const CString& name, int width, int height) : m_name(name) {
    if (width > 0) m_image.SetImage(qv::image::Image(width, height, {10, 20, 30, 255}));
  }
  CString GetFileName() const override { return m_name; }
  // The count ignores who asks, so one state that takes its reference twice shows as 2 and a
  // release too many drops the count below what the test expects.
  void AddObjectRef(const CObject*) override { ++refs; }
  void ReleaseObjectRef(const CObject*) override { --refs; }
  // Answers null instead of an empty image, so callers can tell an item without a picture by the
  // pointer alone.
  CImageResource* GetImageResource() override { return m_image.HasImage() ? &m_image : nullptr; }
  // Keeps what the object reports about its use of the resource; each call adds an entry, so the
  // tests can also check that one report covers both looks.
  void AddObjectUser(CDrawObj*, const std::vector<int>& inactive, const std::vector<int>& active, int imageIndex,
                     BOOL highlighted) override {
    users.push_back({inactive, active, imageIndex, highlighted});
  }
  struct User {
    std::vector<int> inactive, active;
    int imageIndex;
    BOOL highlighted;
  };
  int refs = 0;
  std::vector<User> users;

 private:
  CString m_name;
  CImageResource m_image;
};

// A project with image resources by file name (found without case), files
// that "load" into new resources, animation lists and a feature report
// that counts every entry.
class CImageProject : public modeltest::CTestProject {
 public:
  // Looks in three steps: the folder is cut off, then the resources already held are searched, and
  // only with `create` is a file "loaded" into a new resource. "C:\art\Face.PNG" becomes
  // "Face.PNG" and finds "face.png" in the second step, so nothing is loaded for it.
  CObjectResource* FindImageResource(const CString& imagePath, BOOL create) override {
    CString name = imagePath;
    // ReverseFind answers -1 for a missing separator, so the larger of the two is the last
    // separator of either kind, and -1 means that the name has no folder and stays whole.
    const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    if (slash >= 0) name = name.Mid(slash + 1);
    // A plain map lookup would miss names that differ in case, since the keys are ordered with
    // case; hence the walk over the entries.
    for (auto& [key, res] : resources)
      if (CString(key.c_str()).CompareNoCase(name) == 0) return res.get();
    if (!create) return nullptr;
    // Noted before the file is looked for, with the path as it was asked, so failed loads are
    // listed as well. Names answered from the held resources do not get here.
    lookedUp.push_back(imagePath.GetString());
    // Unlike the search above, this lookup minds the case: a test has to ask for a loadable file
    // as it is spelled in `files`.
    auto file = files.find(name.GetString());
    if (file == files.end()) return nullptr;
    // The map owns the resource and the caller gets a plain pointer, which stays good when further
    // entries are added because the object itself sits on the heap.
    auto& slot = resources[name.GetString()];
    slot = std::make_unique<CTestResource>(name, file->second.first, file->second.second);
    return slot.get();
  }
  void AddUnsupportedFeature(const CString& text) override { features.push_back(text.GetString()); }
  BOOL HasAnimationLists() const override { return !lists.empty(); }
  // The names are appended to `images` as listed, empty ones included, so that an entry's place in
  // the array is its list index. An unknown list answers FALSE and leaves the array as it was.
  BOOL GetAnimationListImages(const CString& name, CStringArray& images) const override {
    auto it = lists.find(name.GetString());
    if (it == lists.end()) return FALSE;
    for (const std::string& entry : it->second) images.Add(CString(entry.c_str()));
    return TRUE;
  }
  void MarkProjectModified() override { ++modifiedMarks; }
  CAnimationListExporter* GetAnimationListExporter() const override { return animationLists; }

  // Adding a name that is already held destroys the earlier resource, so a state still bound to
  // that one would be left with a dangling pointer. Add a resource before binding it, and once per
  // name.
  CTestResource* Add(const char* name, int w, int h) {
    auto& slot = resources[name];
    slot = std::make_unique<CTestResource>(name, w, h);
    return slot.get();
  }
  // Owns the resources that the states of the page point to; it has to outlive their bindings.
  std::map<std::string, std::unique_ptr<CTestResource>> resources;
  std::map<std::string, std::pair<int, int>> files;  // loadable files and their sizes
  std::vector<std::string> lookedUp;
  std::vector<std::string> features;
  std::map<std::string, std::vector<std::string>> lists;
  int modifiedMarks = 0;
  CAnimationListExporter* animationLists = nullptr;  // none: nothing is exported
};

// A button with image states: inactive keys 0 and 1, active keys 0, 1, 2.
class CImageButton : public CTypedObject {
 public:
  // Both lists are filled first and then moved into the object; the selection comes after that
  // because it picks from the lists the object holds. The two counts repeat by hand how many keys
  // the loops add, 2 and 3, and have to be changed along with them.
  explicit CImageButton(const CRect& rect = CRect(0, 0, 100, 60)) : CTypedObject(20, rect) {
    auto inactive = std::make_unique<CDrawObjPropStateList>(0);
    auto active = std::make_unique<CDrawObjPropStateList>(1);
    for (int key : {0, 1}) inactive->AddState(Make(0, key));
    for (int key : {0, 1, 2}) active->AddState(Make(1, key));
    SetInactiveStateList(std::move(inactive));
    SetActiveStateList(std::move(active));
    SelectInactiveState(0);
    SelectActiveState(0);
    m_nInactiveStateCount = 2;
    m_nActiveStateCount = 3;
  }
  // A member rather than a constant, so that a test can take graphics support away between two
  // loads of the same object.
  BOOL SupportsGraphics() override { return graphics; }
  BOOL HasActiveState() override { return TRUE; }
  CDrawObjPropState* Inactive(int key) { return GetInactiveStateList()->FindState(key); }
  CDrawObjPropState* Active(int key) { return GetActiveStateList()->FindState(key); }
  BOOL graphics = TRUE;

 private:
  // The mode given to the state is the key under which Inactive() and Active() find it again in
  // its list.
  CDrawObjPropState* Make(int active, int key) {
    auto* state = new CButtonPropState(this, active);
    state->SetMode(key);
    // With the frame left out, the layout tests can reckon from the object's own edges; the tests
    // about frames switch it on themselves.
    state->SetInsideFrame(FALSE);
    return state;
  }
};

class StateImagesTest : public modeltest::ModelTest {
 protected:
  // The page is tied to the project after the common set-up, since loading reaches the project's
  // resources through the object's page.
  void SetUp() override {
    ModelTest::SetUp();
    page.project = &project;
  }
  // Declared before the page on purpose: members are destroyed in reverse order, so the page goes
  // while the resources its objects are bound to are still there to take back their references.
  CImageProject project;
  CTestPage page;
};

TEST_F(StateImagesTest, LoadingBindsTheProjectsImagesToEveryState) {
  CImageButton* button = page.Add(new CImageButton);
  CTestResource* face = project.Add("face.png", 20, 10);
  // Not a resource yet: it becomes one when the load asks for it with `create`.
  project.files["down.png"] = {30, 15};
  // The folder and the different case must not matter, since the project finds its resources by
  // bare file name without case.
  button->Inactive(0)->SetImageName("C:\\art\\Face.PNG");
  button->Inactive(1)->SetImageName("down.png");
  button->Active(2)->SetImageName("missing.png");
  // One load covers a held resource, a file still to be loaded and a missing one. The answer is 1
  // even though "missing.png" is not found, so it does not say that each image was bound.
  EXPECT_EQ(button->LoadStateImages(nullptr, 0, FALSE, 0, "", ""), 1);
  EXPECT_EQ(button->Inactive(0)->GetResourceItem(), face);
  EXPECT_EQ(button->Inactive(0)->GetSourceImageWidth(), 20);
  EXPECT_EQ(button->Inactive(0)->GetImageContainer()->GetOwner(), button);
  // One state names this file, hence one reference.
  EXPECT_EQ(face->refs, 1);
  ASSERT_NE(button->Inactive(1)->GetResourceItem(), nullptr);  // loaded from the project's folder
  EXPECT_EQ(button->Inactive(1)->GetSourceImageHeight(), 15);
  EXPECT_EQ(button->Active(2)->GetResourceItem(), nullptr);
  // Loading again does not hold a second reference.
  button->LoadStateImages(nullptr, 0, FALSE, 0, "", "");
  // The count would be 2 here if a repeated load bound the state again without giving up its
  // earlier reference.
  EXPECT_EQ(face->refs, 1);
  // Deleting the object lets go of every reference.
  EXPECT_TRUE(button->CanDelete(0, 1));
  // Zero after CanDelete, while the button itself still exists: the references are given back at
  // this call and not left to the destructor.
  EXPECT_EQ(face->refs, 0);
}

// Loading reads a state's image name where the state stores it: that name
// is always the one GetImageName answers, for each image a state selects;
// a state that makes its name when asked stores none.
TEST_F(StateImagesTest, AStoredImageNameIsTheNameTheStateAnswers) {
  CImageButton* owner = page.Add(new CImageButton);
  struct Case {
    const char* what;
    std::unique_ptr<CDrawObjPropState> state;
    bool stores;
  };
  std::vector<Case> cases;
  cases.push_back({"button", std::make_unique<CButtonPropState>(owner, 0), true});
  cases.push_back({"legend", std::make_unique<CLegendPropState>(owner, 0), true});
  cases.push_back({"video", std::make_unique<CVideoPropState>(owner, 0), true});
  cases.push_back({"image", std::make_unique<CImagePropState>(owner, 1), true});
  cases.push_back({"analog gauge", std::make_unique<CAnalogGaugePropState>(owner, 0), true});
  cases.push_back({"slider", std::make_unique<CSliderPropState>(owner, 1), true});
  cases.push_back({"animation", std::make_unique<CAnimationPropState>(owner, 0), false});
  cases.push_back({"plain", std::make_unique<CDrawRectPropState>(owner, 0), false});
  // The states are checked through their base class; `stores` tells which ones are to answer a
  // pointer and which null.
  for (Case& c : cases) {
    // Both names are set before either is read back. For a state that keeps a name per image, a
    // StoredImageName that ignored the selection would then answer the wrong one of the two.
    for (const int image : {0, 1}) {
      c.state->SelectImage(image);
      c.state->SetImageName(image == 0 ? "Art\\first-picture.png" : "second.png");
    }
    for (const int image : {0, 1}) {
      c.state->SelectImage(image);
      // The selection made just above decides which image this answers for, so the pointer is
      // fetched anew for each image.
      const CString* stored = c.state->StoredImageName();
      EXPECT_EQ(stored != nullptr, c.stores) << c.what << ", image " << image;
      // For the animation and the plain state the null itself is the expected answer, so there is
      // nothing to compare.
      if (stored) {
        EXPECT_EQ(*stored, c.state->GetImageName()) << c.what << ", image " << image;
      }
    }
  }
}

TEST_F(StateImagesTest, AnObjectWithoutGraphicsKeepsItsImageNamesButNoResource) {
  CImageButton* button = page.Add(new CImageButton);
  CTestResource* face = project.Add("face.png", 20, 10);
  button->Inactive(0)->SetImageName("face.png");
  // The first load binds the picture, so that the second one, without graphics support, has a
  // reference to give back.
  button->LoadStateImages(nullptr, 0, FALSE, 0, "", "");
  EXPECT_EQ(face->refs, 1);
  button->graphics = FALSE;
  button->LoadStateImages(nullptr, 0, FALSE, 0, "", "");
  EXPECT_EQ(button->Inactive(0)->GetResourceItem(), nullptr);
  // The binding and the reference have to go together: a null item with a count of 1 would mean a
  // lost release.
  EXPECT_EQ(face->refs, 0);
  EXPECT_EQ(button->Inactive(0)->GetImageName(), CString("face.png"));
}

// Each case loads one state with an explicit source and target panel type and compares the feature
// entries with the reset fields, so an entry without its reset, or the other way round, is found.
TEST_F(StateImagesTest, PanelTypeChangeReportsWhatTheTargetCannotShow) {
  struct Case {
    const char* name;
    const char* source;
    const char* target;
    const char* image;
    BOOL dither;
    std::vector<std::string> features;
    // Stands for the name and the binding at once. It is false for the rows without an image,
    // whose name is empty from the start, and for the lost dynamic graphic, whose name the load
    // clears.
    bool keepsImage;
  };
  // The last two rows differ in the source alone. With the same target, dithering is reported when
  // the object comes from TEST-RICH but not when it was on TEST-C11 already. The dynamic graphic
  // works the same way: it is reported for the change to TEST-RICH and not for a target that is
  // TEST-DYN as well.
  const Case cases[] = {
      // No image, target of panel code 5: both transparency looks reset, one entry per reset.
      {"no image, code 5", "TEST-RICH", "TEST-CODE5", "", FALSE, {"Transparent Color", "Transparent Color"}, false},
      {"no image, same family", "TEST-RICH", "TEST-RICH4", "", FALSE, {}, false},
      {"dynamic graphic lost",
       "TEST-DYN",
       "TEST-RICH",
       "~Norvane Dynamic Graphic.jpg",
       FALSE,
       {"Dynamic Graphic"},
       false},
      {"dynamic graphic kept", "TEST-DYN", "TEST-DYN", "~Norvane Dynamic Graphic.jpg", FALSE, {}, true},
      {"dither to compiler 11", "TEST-RICH", "TEST-C11", "face.png", TRUE, {"Graphic Dither"}, true},
      {"dither from compiler 11", "TEST-C11", "TEST-C11", "face.png", TRUE, {}, true},
  };
  // The resources live as long as the page: the objects of every case keep theirs bound.
  project.Add("face.png", 20, 10);
  project.Add("~Norvane Dynamic Graphic.jpg", 20, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The project is shared by the cases, so the entries of the one before have to go first.
    project.features.clear();
    CImageButton* button = page.Add(new CImageButton);
    CDrawObjPropState* state = button->Inactive(0);
    state->SetImageName(c.image);
    // The flag, the option and the dither style start at values other than 0, so that a reset to 0
    // can be told from a field left alone.
    state->SetFaceColorFlag(2);
    state->SetStateOption(2);
    state->SetDither(c.dither);
    state->SetDitherStyle(3);
    // Goes through the single-state load, so the object's other states add no entries of their own
    // to the report.
    button->LoadStateImage(nullptr, 0, FALSE, state, 0, 0, c.source, c.target);
    EXPECT_EQ(project.features, c.features);
    EXPECT_EQ(state->GetImageName().IsEmpty() != FALSE, !c.keepsImage);
    // Two entries of the same text stand for two separate resets: the face colour flag goes from 2
    // to 0 and the state option from 2 to 0.
    if (c.features == std::vector<std::string>{"Transparent Color", "Transparent Color"}) {
      EXPECT_EQ(state->GetFaceColorFlag(), 0);
      EXPECT_EQ(state->GetStateOption(), 0);
    }
    // The dithering is taken off with its style, but the image itself stays bound, as the row's
    // last value says.
    if (c.features == std::vector<std::string>{"Graphic Dither"}) {
      EXPECT_FALSE(state->IsDither());
      EXPECT_EQ(state->GetDitherStyle(), 0);
    }
    EXPECT_EQ(state->GetResourceItem() != nullptr, c.keepsImage);
  }
}

TEST_F(StateImagesTest, PanelCode1SharesOneImageBetweenTheLooks) {
  // Set before the load, which gets empty source and target names here and so has the project's
  // own type to go by.
  project.panelType = "TEST-PLAIN";
  CImageButton* button = page.Add(new CImageButton);
  CTestResource* face = project.Add("face.png", 20, 10);
  // The name is given to the active look alone; the checks below find it in the inactive look as
  // well, bound to the same resource.
  button->Active(0)->SetImageName("face.png");
  button->LoadStateImages(nullptr, 0, FALSE, 0, "", "");
  EXPECT_EQ(button->Inactive(0)->GetImageName(), CString("face.png"));
  EXPECT_EQ(button->Inactive(0)->GetResourceItem(), face);
  EXPECT_EQ(button->Active(0)->GetResourceItem(), face);
  EXPECT_EQ(button->Active(1)->GetResourceItem(), nullptr);  // only the current states
}

TEST_F(StateImagesTest, RefreshLetsGoOfTheResourceTellsItAndLoadsAgain) {
  CImageButton* button = page.Add(new CImageButton);
  CTestResource* face = project.Add("face.png", 20, 10);
  // The states chosen are key 1 of the inactive list and keys 0 and 2 of the active one, uneven on
  // purpose: the lists reported later can then be told from positions or counts.
  button->Inactive(1)->SetImageName("face.png");
  button->Active(0)->SetImageName("face.png");
  button->Active(2)->SetImageName("face.png");
  button->LoadStateImages(nullptr, 0, FALSE, 0, "", "");
  EXPECT_EQ(face->refs, 3);
  // Stands in for the project's manager and keeps the item it was told about.
  struct Manager : CObjectResourceManager {
    void RefreshResourceUsers(CObjectResource* item) override { refreshed = item; }
    CObjectResource* refreshed = nullptr;
  } manager;
  // Three things happen in this one call: the states let go of the resource, the resource and the
  // manager are told, and the images are loaded again by name. The names therefore have to survive
  // the release.
  button->RefreshStateImagesAndNotify(face, &manager, 0);
  // One report for the whole object, with the keys of both looks in it, rather than one for each
  // of the three states.
  ASSERT_EQ(face->users.size(), 1u);
  EXPECT_EQ(face->users[0].inactive, (std::vector<int>{1}));
  EXPECT_EQ(face->users[0].active, (std::vector<int>{0, 2}));
  EXPECT_FALSE(face->users[0].highlighted);
  EXPECT_EQ(manager.refreshed, face);
  // Bound again, with one reference per state.
  EXPECT_EQ(button->Active(2)->GetResourceItem(), face);
  // Still 3: the release before the new load took the old references back. Without it the count
  // would be 6.
  EXPECT_EQ(face->refs, 3);
}

TEST_F(StateImagesTest, CompressionFlagFollowsTheResourceAndMarksTheProjectOnce) {
  CImageButton* button = page.Add(new CImageButton);
  CTestResource* face = project.Add("face.png", 20, 10);
  CTestResource* other = project.Add("other.png", 20, 10);
  button->Inactive(0)->SetImageName("face.png");
  // A second picture between the two uses of the first, to show that the flag is chosen by the
  // bound resource and not set for the object as a whole.
  button->Inactive(1)->SetImageName("other.png");
  button->Active(1)->SetImageName("face.png");
  // The flag is matched against bound resources, so the names have to be loaded before
  // SetImageCompression is called.
  button->LoadStateImages(nullptr, 0, FALSE, 0, "", "");
  EXPECT_EQ(button->SetImageCompression(face, TRUE), 3);
  EXPECT_TRUE(button->Inactive(0)->IsCompressed());
  EXPECT_FALSE(button->Inactive(1)->IsCompressed());
  EXPECT_TRUE(button->Active(1)->IsCompressed());
  // Two states changed, but the project is marked once for the call.
  EXPECT_EQ(project.modifiedMarks, 1);
  button->SetImageCompression(face, TRUE);  // nothing changes: no mark
  EXPECT_EQ(project.modifiedMarks, 1);
  (void)other;
}

TEST_F(StateImagesTest, BindingKeysAndSnappingTheTransparentColour) {
  CImageButton* button = page.Add(new CImageButton);
  CTestResource* face = project.Add("face.png", 4, 4);
  const int inactive[] = {1};
  const int active[] = {0, 2};
  // The arrays hold state keys, each followed by its length. No name was set beforehand: binding
  // writes the resource's file name into the container as well, which the check on GetResourceName
  // relies on.
  button->BindStateImages(face, inactive, 1, active, 2, 0, FALSE);
  EXPECT_EQ(button->Inactive(1)->GetResourceItem(), face);
  EXPECT_EQ(button->Inactive(1)->GetImageContainer()->GetResourceName(), CString("face.png"));
  EXPECT_EQ(button->Active(2)->GetResourceItem(), face);
  // Key 0 is not in the inactive array, so that state stays unbound; it serves below as the state
  // without a picture.
  EXPECT_EQ(button->Inactive(0)->GetResourceItem(), nullptr);
  // A true-colour picture keeps the colour; a state without a picture answers 0.
  button->Inactive(1)->SetTransparentColor(RGB(1, 2, 3));
  // The answer 1 tells that there was a picture to look at, not that the colour changed, as the
  // next check shows.
  EXPECT_EQ(button->RefreshTransparentColor(button->Inactive(1), 0, 0), 1);
  EXPECT_EQ(button->Inactive(1)->GetTransparentColor(), RGB(1, 2, 3));
  EXPECT_EQ(button->RefreshTransparentColor(button->Inactive(0), 0, 0), 0);
}

// Layout: object (0,0)-(100,60), no frame, image 20 x 10.
TEST_F(StateImagesTest, ImagesArePlacedBySectorAndGraphicsMode) {
  // The offsets go in as offX and offY, and the stored pair is what the state holds after the
  // layout. They differ in mode 0, where the layout works out the offsets itself and writes them
  // back.
  struct Case {
    int mode, sector, w, h, offX, offY;
    CRect expected;
    int storedX, storedY;
  };
  // The numbers follow from the object's 100 x 60. Centred: (100 - 20) / 2 = 40 and (60 - 10) / 2
  // = 25. Sector 8: right edge 100 - 8 = 92, left 92 - 20 = 72; bottom 60 - 8 = 52, top 42. Sector
  // 2 with offsets -3 and 5: left 100 - 20 - 3 = 77, top 5. Offset -5 in sector 0 gives -5 to 15,
  // of which 0 to 15 lies inside the object.
  const Case cases[] = {
      {0, 0, 20, 10, 0, 0, CRect(8, 8, 28, 18), 8, 8},      // top left, 8 in
      {0, 4, 20, 10, 0, 0, CRect(40, 25, 60, 35), 0, 0},    // centred, no offsets
      {0, 8, 20, 10, 0, 0, CRect(72, 42, 92, 52), -8, -8},  // 8 in from right and bottom
      {1, 2, 20, 10, -3, 5, CRect(77, 5, 97, 15), -3, 5},   // sized: the state's offsets, not stored
      {1, 0, 20, 10, 200, 0, CRect(0, 0, 0, 0), 200, 0},    // wholly outside: empty
      {2, 8, 150, 90, 0, 0, CRect(0, 0, 150, 90), 0, 0},    // stretched: unclipped
      {1, 0, 20, 10, -5, 0, CRect(0, 0, 15, 10), -5, 0},    // clipped to the object
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " sector " << c.sector);
    // A new button for each case, because the layout writes back into the state and would carry
    // one case's offsets into the next.
    CImageButton* button = page.Add(new CImageButton);
    CDrawObjPropState* state = button->Inactive(0);
    state->SetGraphicsMode(c.mode);
    state->SetGraphicSector(c.sector);
    // The size is set directly and no image is named, so the layout is tested without a resource.
    state->SetImageWidth(c.w);
    state->SetImageHeight(c.h);
    state->SetImageOffsetX(c.offX);
    state->SetImageOffsetY(c.offY);
    // The rectangle is both answered and stored in the state; the two are compared with the same
    // expected value.
    EXPECT_EQ(button->ComputeImageRect(state), c.expected);
    CRect stored;
    state->GetImagePosition(stored);
    EXPECT_EQ(stored, c.expected);
    EXPECT_EQ(state->GetImageOffsetX(), c.storedX);
    EXPECT_EQ(state->GetImageOffsetY(), c.storedY);
  }
}

TEST_F(StateImagesTest, FittingSizesTheImageByGraphicsMode) {
  CImageButton* button = page.Add(new CImageButton);
  project.Add("big.png", 300, 200);
  CDrawObjPropState* state = button->Inactive(0);
  state->SetImageName("big.png");
  // Fitting needs the natural size, 300 x 200, which the state has after its picture is bound.
  button->LoadStateImages(nullptr, 0, FALSE, 0, "", "");
  state->SetGraphicsMode(0);
  state->SetGraphicSector(4);
  // 100 - 16 = 84 and 60 - 16 = 44. Each side is cut down by itself, so the picture's 3:2 shape is
  // not kept.
  button->FitStateImage(state);  // larger than the object: inner size less 16
  EXPECT_EQ(state->GetImageWidth(), 84);
  EXPECT_EQ(state->GetImageHeight(), 44);
  state->SetImageSizeMode(1);
  button->FitStateImage(state);  // size mode 1 keeps the natural size
  EXPECT_EQ(state->GetImageWidth(), 300);
  EXPECT_EQ(state->GetImageHeight(), 200);
  state->SetGraphicsMode(2);
  state->SetInsideFrame(TRUE);
  state->SetFrameWidth(3);
  // The expected sizes use the thickness the state answers instead of the width of 3 set above, so
  // the check does not depend on how the two are related.
  const int t = state->GetFrameThickness();
  button->FitStateImage(state);  // stretched inside the frame
  // The frame lies on both sides, hence twice the thickness from each dimension.
  EXPECT_EQ(state->GetImageWidth(), 100 - 2 * t);
  EXPECT_EQ(state->GetImageHeight(), 60 - 2 * t);
  // A mode other than the 0, 1 and 2 used above gets no size: the stretched width from the step
  // before must not remain.
  state->SetGraphicsMode(7);
  button->FitStateImage(state);
  EXPECT_EQ(state->GetImageWidth(), 0);
}

TEST_F(StateImagesTest, FrameOffsetsAndCopiedSettings) {
  CImageButton* button = page.Add(new CImageButton);
  CDrawObjPropState* source = button->Inactive(0);
  source->SetImageName("face.png");
  source->SetInsideFrame(TRUE);
  source->SetFrameWidth(2);
  const int t = source->GetFrameThickness();
  // Sector 8 is the bottom right corner, so moving inside the frame means a smaller offset on both
  // axes; that is why the thickness is taken off 10 rather than added.
  source->SetGraphicSector(8);
  source->SetGraphicsMode(1);
  // Passed by reference and changed in place, so the second call starts from the results of the
  // first.
  int x = 10, y = 10;
  button->AdjustImageOffsetForFrame(source, x, y);
  EXPECT_EQ(x, 10 - t);
  EXPECT_EQ(y, 10 - t);
  source->SetGraphicsMode(2);
  // Stretched, the image starts at the inner edge of the frame: the incoming 10 - t is replaced by
  // the thickness itself.
  button->AdjustImageOffsetForFrame(source, x, y);
  EXPECT_EQ(x, t);
  EXPECT_EQ(y, t);

  // Set before both copies, which read the same source; the targets are two untouched states, so a
  // value found there must have come from the copy.
  source->SetTransparent(TRUE);
  source->SetTransparentColor(RGB(9, 8, 7));
  source->SetDither(TRUE);
  source->SetImageSizeMode(1);
  CDrawObjPropState* layout = button->Active(1);
  // Takes over the sector, the transparent colour and the dithering, while the target keeps its
  // own image name, here an empty one.
  button->CopyImageLayout(layout, source);
  EXPECT_EQ(layout->GetImageName(), CString(""));  // the layout leaves the name
  EXPECT_EQ(layout->GetGraphicSector(), 8);
  EXPECT_EQ(layout->GetTransparentColor(), RGB(9, 8, 7));
  EXPECT_TRUE(layout->IsDither());
  CDrawObjPropState* settings = button->Active(2);
  // The wider copy: the name comes along too, with the size mode and the frame placement.
  button->CopyImageSettings(settings, source);
  EXPECT_EQ(settings->GetImageName(), CString("face.png"));
  EXPECT_EQ(settings->GetImageSizeMode(), 1);
  EXPECT_TRUE(settings->IsInsideFrame());
}

TEST_F(StateImagesTest, AnimationListsKeepTheListIndexOfEveryFrame) {
  CImageButton* button = page.Add(new CImageButton);
  project.Add("a.png", 4, 4);
  project.Add("c.png", 4, 4);
  project.Add("broken.png", 0, 0);  // no picture
  // Two of the four entries drop out, the empty name at index 1 and the item without a picture at
  // index 2, which leaves the indexes 0 and 3.
  project.lists["spin"] = {"a.png", "", "broken.png", "c.png"};
  // Refused for its extension, while the next name has the right extension but no list in the
  // project. Both give null instead of an empty list.
  EXPECT_EQ(button->BuildAnimationList("frames.png", 0), nullptr);
  EXPECT_EQ(button->BuildAnimationList("other.ao", 0), nullptr);
  // The folder and the extension, in either case, are taken off to get the list's name, "spin";
  // the second argument becomes the list's join.
  std::unique_ptr<CAnimationItemList> list = button->BuildAnimationList("C:\\lists\\spin.AO", 17);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_strName, CString("spin"));
  EXPECT_EQ(list->m_nJoin, 17);
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->m_items[0].low, 0);
  // The second frame kept is item 1 of the result but carries 3, its place in the project's list.
  // Renumbering the items would show the wrong frame for a given value.
  EXPECT_EQ(list->m_items[1].low, 3);
  EXPECT_EQ(list->m_items[1].high, 3);
  EXPECT_EQ(list->m_items[1].name, CString("c.png"));
  // The highest list index and not the number of frames less one, which would be 1.
  EXPECT_EQ(list->m_nHighest, 3);
  // The same list reached through a state: the resource name of its container serves as the list's
  // file name.
  button->Inactive(0)->GetImageContainer()->SetResourceName("spin.ao");
  EXPECT_NE(button->GetStateAnimationList(button->Inactive(0)), nullptr);
}

// An animation-list export: the project's maker's conversion gets the
// common values, both states' fixed settings, the list with the state's
// analog join, the layout and the colours, and converts once.
TEST_F(StateImagesTest, AnAnimationListIsExportedThroughTheProjectsConversion) {
  modeltest::RecordingAnimationLists lists;
  // Refers to the recorder's own data, so it shows the calls made later without being fetched
  // again.
  const modeltest::RecordingAnimationLists::Recorded& recorded = lists.recorded;
  project.animationLists = &lists;

  // Placed away from the origin, so that a position taken relative to the object, or the 50 x 50
  // rectangle passed to the export, would not match.
  CImageButton* button = page.Add(new CImageButton(CRect(10, 20, 110, 80)));
  project.Add("a.png", 4, 4);
  project.Add("b.png", 4, 4);
  project.lists["spin"] = {"a.png", "b.png"};
  CDrawObjPropState* state = button->Inactive(0);
  // No animation list: nothing is exported.
  EXPECT_FALSE(button->ExportAnimationList(state, nullptr, CRect(0, 0, 50, 50)));
  // The refusal comes before the conversion is touched; not even the common values were handed
  // over.
  EXPECT_TRUE(recorded.calls.empty());
  state->GetImageContainer()->SetResourceName("spin.ao");
  // The list's join is the state's image extra value, not its data word.
  state->SetImageExtra(27);
  state->SetStateData(5);
  EXPECT_TRUE(button->ExportAnimationList(state, nullptr, CRect(0, 0, 50, 50)));
  // The order counts as well as the set of calls: the fixed settings of state 0 come before the
  // list, those of state 1 after the colours, and the conversion comes last, when it has all its
  // values.
  const std::vector<std::string> expected = {"join",    "settings 0:0020", "list",   "layout", "position", "offsets",
                                             "colours", "settings 1:0020", "convert"};
  EXPECT_EQ(recorded.calls, expected);
  EXPECT_EQ(recorded.frames, 2);
  // 27 is the image extra value; 5, the state data, would mean that the wrong field was taken.
  EXPECT_EQ(recorded.join, 27);
  EXPECT_EQ(recorded.position, CRect(10, 20, 110, 80));
  // A maker without a conversion for the page, or a project without a
  // maker: nothing to export into.
  lists.makes = false;
  EXPECT_FALSE(button->ExportAnimationList(state, nullptr, CRect(0, 0, 50, 50)));
  project.animationLists = nullptr;
  EXPECT_FALSE(button->ExportAnimationList(state, nullptr, CRect(0, 0, 50, 50)));
  // Still the one export from the successful call: neither of the two refusals converted anything.
  EXPECT_EQ(recorded.exports, 1);
}

TEST_F(StateImagesTest, ThemeImagesComeFromTheFirstShownState) {
  CImageButton* button = page.Add(new CImageButton);
  // Keeps the name and the mode it was asked for and makes a fresh image for each request, so the
  // object's choice of state can be read off the source.
  struct Theme : CThemeImageSource {
    std::unique_ptr<CImageResource> FindGraphicImage(const CString& name, int mode, int, COLORREF, COLORREF) override {
      asked = name.GetString();
      askedMode = mode;
      return std::make_unique<CImageResource>(100, name);
    }
    std::string asked;
    int askedMode = -1;
  } theme;
  std::vector<std::unique_ptr<CImageResource>> images;
  // An entry left from before, so that the next check can tell emptying the vector from merely
  // adding nothing to it.
  images.push_back(std::make_unique<CImageResource>());
  button->LoadImageResources(images, &theme);
  EXPECT_TRUE(images.empty());  // emptied; the first state has no image
  button->Inactive(0)->SetImageName("face.png");
  button->Inactive(0)->SetGraphicsMode(1);
  // State 0 is the selected inactive state, so it is the one whose name and graphics mode reach
  // the theme.
  button->LoadImageResources(images, &theme);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(theme.asked, "face.png");
  EXPECT_EQ(theme.askedMode, 1);
}

// The shell's answers for the application object: the folder of the
// built-in images; a project that knows one project open with it, records
// what it was asked and whether its built-in-image mode was on at the time.
class CFakeShell : public CAppShellServices {
 public:
  CString ResolveBuiltInImageName(const CString& name, const CString&) override { return name; }
  // Builds the path from the panel type and the file name, so "Logo.png" for TEST-RICH gives
  // "/builtin/TEST-RICH/Logo.png" and a test can see which panel type was passed.
  CString GetBuiltInImagePath(const CString& fileName, const CString& panelType) override {
    return "/builtin/" + panelType + "/" + fileName;
  }
};

class CBuiltInProject : public CImageProject {
 public:
  // Const in the base class, hence the mutable record. With `open` left null the answer is null
  // whatever the path, which stands for a closed project.
  CObjectProject* FindOpenProject(const CString& file) const override {
    asked.push_back(file.GetString());
    return file == openPath ? open : nullptr;
  }
  CString openPath;
  CObjectProject* open = nullptr;
  mutable std::vector<std::string> asked;
  // Notes the mode for requests that may load; a mere lookup without `create` leaves no entry, so
  // the recorded sequence holds load attempts alone.
  CObjectResource* FindImageResource(const CString& file, BOOL create) override {
    if (create) modeWhileLoading.push_back(builtInMode != FALSE);
    return CImageProject::FindImageResource(file, create);
  }
  // Loads by full path, apart from the lookup by file name. The path is checked with count()
  // first, because operator[] on a missing key would add an empty name to the map.
  CObjectResource* LoadImageFileResource(const CString& file) override {
    loaded.push_back(file.GetString());
    modeWhileLoading.push_back(builtInMode != FALSE);
    if (!loadable.count(file.GetString())) return nullptr;
    return Add(loadable[file.GetString()].c_str(), 8, 8);
  }
  void SetBuiltInImageMode(BOOL on) override { builtInMode = on; }
  BOOL IsBuiltInImageMode() const override { return builtInMode; }
  BOOL builtInMode = FALSE;
  std::vector<std::string> loaded;
  std::vector<bool> modeWhileLoading;
  std::map<std::string, std::string> loadable;  // path -> resource name it gives
};

class BuiltInImageTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    page.project = &project;
    // The project's owner is the program, which the shell answers.
    project.host = &GetQuorvelApp();
    // The application object outlives the fixture and is given a pointer to one of the fixture's
    // members, so TearDown has to take it back.
    GetQuorvelApp().SetShellServices(&shell);
  }
  void TearDown() override {
    // Done while the shell still exists; otherwise the application would point to a destroyed
    // member when the next test starts.
    GetQuorvelApp().SetShellServices(nullptr);
    ModelTest::TearDown();
  }
  CFakeShell shell;
  CBuiltInProject project;
  CTestPage page;
};

TEST_F(BuiltInImageTest, ABuiltInImageOfAClosedProjectLoadsInBuiltInImageModeFromThePanelsFolder) {
  CImageButton* button = page.Add(new CImageButton);
  // Differs from openPath, which is empty here, and `open` is null, so the project counts as
  // closed.
  button->m_strProjectFilePath = "/projects/closed.qvp";
  project.loadable["/builtin/TEST-RICH/Logo.png"] = "Logo.png";
  CDrawObjPropState* state = button->Inactive(0);
  state->SetImageName("Logo.png");
  // The source type only has to be given; the folder of the built-in image is that of the target,
  // TEST-RICH.
  button->LoadStateImage(nullptr, 0, FALSE, state, 0, 0, "TEST-PLAIN", "TEST-RICH");
  EXPECT_EQ(project.asked, (std::vector<std::string>{"/projects/closed.qvp"}));
  // The project's folders are tried in the mode (by the application, then
  // by the object); the panel's file ends it.
  EXPECT_EQ(project.loaded, (std::vector<std::string>{"/builtin/TEST-RICH/Logo.png"}));
  // Two entries come from FindImageResource, which fails both times as `files` is empty, and the
  // third from LoadImageFileResource, which finds the path in `loadable`.
  EXPECT_EQ(project.modeWhileLoading, (std::vector<bool>{true, true, true}));
  // The mode belongs to the project and would affect later loads of other images, so it has to be
  // off again after the call.
  EXPECT_FALSE(project.IsBuiltInImageMode());
  ASSERT_NE(state->GetResourceItem(), nullptr);
  EXPECT_EQ(state->GetResourceItem()->GetFileName(), CString("Logo.png"));
}

TEST_F(BuiltInImageTest, TheModeStaysOffForAnOpenProjectAnImageThePanelLacksOrNoPanelTypes) {
  struct Case {
    const char* name;
    const char* image;
    const char* source;
    bool open;
  };
  // Each row breaks one of the conditions met in the test before: the project closed, the image
  // one of the built-in ones, a source panel type given.
  const Case cases[] = {
      {"the project is open", "Logo.png", "TEST-PLAIN", true},
      {"not a built-in image", "face.png", "TEST-PLAIN", false},
      {"no source panel type", "Logo.png", "", false},
  };
  project.files["face.png"] = {4, 4};
  project.openPath = "/projects/open.qvp";
  // The project stands for the open one itself, which is enough, since the lookup's answer matters
  // here by not being null.
  project.open = &project;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is shared by the cases; without this, front() would still be the first case's
    // entry.
    project.modeWhileLoading.clear();
    CImageButton* button = page.Add(new CImageButton);
    button->m_strProjectFilePath = c.open ? "/projects/open.qvp" : "/projects/closed.qvp";
    CDrawObjPropState* state = button->Inactive(1);
    state->SetImageName(c.image);
    button->LoadStateImage(nullptr, 0, FALSE, state, 0, 0, c.source, "TEST-RICH");
    // An assertion that ends the test, because front() on an empty vector is undefined.
    ASSERT_FALSE(project.modeWhileLoading.empty());
    EXPECT_FALSE(project.modeWhileLoading.front());
    EXPECT_FALSE(project.IsBuiltInImageMode());
  }
}

TEST_F(BuiltInImageTest, TheApplicationsImageComesFromTheDocumentThenTheSourceProjectsFolder) {
  CQuorvelApp& app = GetQuorvelApp();
  qvtest::TempDir dir;
  const CString folder(dir.path().string().c_str());
  { std::ofstream(dir.file("pic.png")) << "x"; }
  CTestResource* own = project.Add("own.png", 4, 4);
  // The key is the full path as the application puts it together from the folder of the source
  // project and the image name; another separator would not match.
  project.loadable[(folder + "/pic.png").GetString()] = "pic.png";
  const CString source = folder + "/source.qvp";
  // The document is asked first and finds the file by its bare name, although the path given lies
  // elsewhere.
  EXPECT_EQ(app.GetProjectImage(&project, source, "C:\\art\\own.png"), own);
  // The document has no "pic.png", so the folder of "source.qvp" is next; the single entry in
  // `loaded` shows that no other path was tried.
  CObjectResource* pic = app.GetProjectImage(&project, source, "pic.png");
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->GetFileName(), CString("pic.png"));
  EXPECT_EQ(project.loaded, (std::vector<std::string>{(folder + "/pic.png").GetString()}));
  // A name that would leave the folder is not looked for there.
  project.loaded.clear();
  // The document itself answers this: FindImageResource cuts off the "../" and finds the "pic.png"
  // that was loaded above.
  EXPECT_EQ(app.GetProjectImage(&project, source, "../pic.png"), project.resources["pic.png"].get());
  // No image extension: nothing, nothing read.
  project.lookedUp.clear();
  EXPECT_EQ(app.GetProjectImage(&project, source, "notes.txt"), nullptr);
  // Without a document there is nothing to hold the resource, so the answer is null even for a
  // file that exists.
  EXPECT_EQ(app.GetProjectImage(nullptr, source, "pic.png"), nullptr);
  // Missing everywhere: the document's own folders were tried.
  EXPECT_EQ(app.GetProjectImage(&project, source, "gone.png"), nullptr);
  // The list was cleared before the two refused calls, so the one entry also shows that neither
  // "notes.txt" nor the call without a document asked the project to load.
  EXPECT_EQ(project.lookedUp, (std::vector<std::string>{"gone.png"}));
  // The shell answers the built-in names.
  EXPECT_EQ(app.GetBuiltInImagePath("Logo.png", "P1"), CString("/builtin/P1/Logo.png"));
  // Without a shell the path comes back empty, while a name to be resolved comes back unchanged.
  app.SetShellServices(nullptr);
  EXPECT_EQ(app.GetBuiltInImagePath("Logo.png", "P1"), CString());
  EXPECT_EQ(app.ResolveBuiltInImageName("Logo", "P1"), CString("Logo"));
}

TEST_F(BuiltInImageTest, LoadImageResourceKeepsAnItemWithoutPictureOnlyWithTheKeepFlag) {
  CImageButton* button = page.Add(new CImageButton);
  // Known to the project by name but without a picture; the flag decides whether such an item is
  // answered or treated as missing.
  CTestResource* empty = project.Add("empty.png", 0, 0);
  CTestResource* face = project.Add("face.png", 4, 4);
  EXPECT_EQ(button->LoadImageResource(&project, "empty.png", FALSE), nullptr);
  EXPECT_EQ(button->LoadImageResource(&project, "empty.png", TRUE), empty);
  EXPECT_EQ(button->LoadImageResource(&project, "face.png", FALSE), face);
  // An empty name gives null even with the keep flag, which is about items without a picture and
  // not about missing names.
  EXPECT_EQ(button->LoadImageResource(&project, "", TRUE), nullptr);
  project.files["new.png"] = {2, 2};
  // Not held yet, so this succeeds only if the object asks the project to load the file and not
  // merely to look it up.
  EXPECT_NE(button->LoadImageResource(&project, "new.png", FALSE), nullptr);
}

// A container answers its transparent colour as its picture holds it: the
// nearest palette colour, the colour at 16 bits; as stored when unbound,
// black, or for a true-colour picture.
TEST(ContainerTransparency, TheTransparentColourIsTheBoundPicturesOwn) {
  // References are not counted here; the container needs just an item that can answer a picture.
  struct Picture : CObjectResource {
    CString GetFileName() const override { return "pic.bmp"; }
    void AddObjectRef(const CObject*) override {}
    void ReleaseObjectRef(const CObject*) override {}
    CImageResource* GetImageResource() override { return &image; }
    CImageResource image;
  };
  qv::image::Image paletted;
  // Two pixels at 8 bits, one for each of the two palette colours: a magenta slightly off the
  // stored one, and black.
  paletted.SetPaletteImage(2, 1, 8, {{252, 0, 252, 255}, {0, 0, 0, 255}}, {0, 1});
  qv::image::Image sixteen(2, 1, {1, 2, 3, 255});
  sixteen.SetBitsPerPixel(16);
  struct Case {
    const char* what;
    const qv::image::Image* picture;  // null: unbound
    COLORREF stored, answered;
  };
  const qv::image::Image trueColour(2, 1, {1, 2, 3, 255});
  // At 16 bits the expected numbers follow from 5, 6 and 5 bits for red, green and blue. 250 is
  // 30.4 of 31, so 30, which is 246.8 of 255, cut to 246. 3 is 0.74 of 63, so 1, giving 4. 7 is
  // 0.85 of 31, so 1, giving 8. In the palette, 255, 0, 255 lies 3 away from 252, 0, 252 in two
  // channels and far from black.
  const Case cases[] = {
      {"unbound", nullptr, RGB(255, 0, 255), RGB(255, 0, 255)},
      {"true colour", &trueColour, RGB(250, 3, 7), RGB(250, 3, 7)},
      {"16 bits", &sixteen, RGB(250, 3, 7), RGB(246, 4, 8)},
      {"palette", &paletted, RGB(255, 0, 255), RGB(252, 0, 252)},
      {"palette, black", &paletted, RGB(0, 0, 0), RGB(0, 0, 0)},
  };
  for (const Case& c : cases) {
    // Declared before the container, so the picture is still there when the container is
    // destroyed.
    Picture picture;
    CResContainer container;
    container.m_crBleed = c.stored;
    if (c.picture) {
      picture.image.SetImage(*c.picture);
      container.SetResourceItem(&picture, FALSE);
    }
    EXPECT_EQ(container.GetTransparencyColor(), c.answered) << c.what;
    // The colour is adapted in the answer alone; the stored one must stay, or binding another
    // picture later would start from an already shifted colour.
    EXPECT_EQ(container.m_crBleed, c.stored) << c.what;
    // Unbound while the picture still lives, so the container does not go out of scope holding it.
    container.SetResourceItem(nullptr, FALSE);
  }
}

}  // namespace
