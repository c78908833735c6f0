// The looks of objects: theme style names, copying base appearance, the
// image names of states.
#include <gtest/gtest.h>

#include "model_test_support.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/propstate.h"
#include "test_page.h"

using modeltest::CTestPage;
using modeltest::CTestProject;
using modeltest::CTypedObject;

namespace {

// A button with image states: two inactive keys (0 and 1) and three active keys.
class CImageButton : public CTypedObject {
 public:
  // The active list has one key more than the inactive list, so key 2 reaches code that must
  // handle an active state without an inactive partner.
  CImageButton() : CTypedObject(20, CRect(0, 0, 40, 40)) {
    auto inactive = std::make_unique<CDrawObjPropStateList>(0);
    auto active = std::make_unique<CDrawObjPropStateList>(1);
    for (int key : {0, 1}) inactive->AddState(Make(0, key));
    for (int key : {0, 1, 2}) active->AddState(Make(1, key));
    SetInactiveStateList(std::move(inactive));
    SetActiveStateList(std::move(active));
    SelectInactiveState(0);
    SelectActiveState(0);
  }
  BOOL SupportsGraphics() override { return TRUE; }
  BOOL HasActiveState() override { return TRUE; }
  // Looks up by key, not by position or by what is shown, so a test can address a state that is
  // not selected.
  CDrawObjPropState* Inactive(int key) { return GetInactiveStateList()->FindState(key); }
  CDrawObjPropState* Active(int key) { return GetActiveStateList()->FindState(key); }

 private:
  CDrawObjPropState* Make(int active, int key) {
    auto* state = new CButtonPropState(this, active);
    state->SetMode(key);
    return state;
  }
};

class LooksTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    page.project = &project;
  }
  CTestProject project;
  CTestPage page;
};

TEST_F(LooksTest, ImageNamesAreCountedListedAndRenamed) {
  CImageButton* button = page.Add(new CImageButton);
  button->Inactive(0)->SetImageName("C:\\images\\Face.png");
  button->Inactive(1)->SetImageName("face.PNG");
  button->Active(0)->SetImageName("Face.png");
  button->Active(1)->SetImageName("other.JPG");
  // Folder and letter case are ignored, so inactive 0, inactive 1 and active 0 all count, which
  // makes 3.
  EXPECT_EQ(button->CountImageUses("FACE.png"), 3);
  EXPECT_EQ(button->CountImageUses("other.jpg"), 1);
  CStringArray names;
  button->GetImageNames(names);
  // Five states but four names, as active state 2 has no image. Inactive names come first, with
  // their folders, and repeated names are kept.
  ASSERT_EQ(names.GetSize(), 4);
  EXPECT_EQ(names.GetAt(0), CString("C:\\images\\Face.png"));
  EXPECT_EQ(names.GetAt(2), CString("Face.png"));  // the same name again
  button->ConvertImagesToJpeg();
  // Only the extension changes; the folder and the case of the name remain. A name that is already
  // a JPG is left as it was, capitals included.
  EXPECT_EQ(button->Inactive(0)->GetImageName(), CString("C:\\images\\Face.jpg"));
  EXPECT_EQ(button->Active(0)->GetImageName(), CString("Face.jpg"));
  EXPECT_EQ(button->Active(1)->GetImageName(), CString("other.JPG"));
  EXPECT_EQ(button->Active(2)->GetImageName(), CString(""));  // no image: no name made up
}

TEST_F(LooksTest, StyleNamesAreDetachedAndCleared) {
  CImageButton* button = page.Add(new CImageButton);
  button->m_strThemeStyle = "Red";
  button->Inactive(0)->SetStyleName("Red");
  button->Active(0)->SetStyleName("Red");
  button->Inactive(1)->SetStyleName("Blue");
  // Detaching key 0 resets that key in both lists to None. The object's own style name then moves
  // from Red to Blue, the name still held by inactive state 1.
  button->DetachThemeStyle(nullptr, 0, 0);
  EXPECT_EQ(button->Inactive(0)->GetThemeStyleName(), CString("None"));
  EXPECT_EQ(button->Active(0)->GetThemeStyleName(), CString("None"));
  EXPECT_EQ(button->m_strThemeStyle, CString("Blue"));
  button->DetachThemeStyle(nullptr, 1, 0);
  EXPECT_EQ(button->m_strThemeStyle, CString("Blue")) << "no inactive state names a style: the name stays";
  button->Active(2)->SetStyleName("Green");
  // Clearing reaches each of the states set here, including active key 2, which has no inactive
  // partner.
  button->ClearThemeStyleNames();
  EXPECT_EQ(button->m_strThemeStyle, CString("None"));
  EXPECT_EQ(button->Active(2)->GetThemeStyleName(), CString("None"));
  // Without a project theme, reconciling clears every name.
  button->Inactive(1)->SetStyleName("Blue");
  button->ReconcileThemeStyles();
  EXPECT_EQ(button->Inactive(1)->GetThemeStyleName(), CString("None"));
}

TEST_F(LooksTest, CopyingBaseAppearanceOnly) {
  CImageButton* source = page.Add(new CImageButton);
  CImageButton* target = page.Add(new CImageButton);
  source->m_strThemeStyle = "Style";
  source->SetShape(2);
  source->SetStyle(3);
  source->m_nCornerRadius = 5;
  source->SetDescription("From the source");
  source->Inactive(0)->SetFaceColor(RGB(1, 2, 3));
  // The value -2 asks for the base appearance alone: theme style, shape, style, corner radius and
  // description are copied, but the colours of the states are not.
  target->CopyStatesFrom(source, -2, 0);
  EXPECT_EQ(target->m_strThemeStyle, CString("Style"));
  EXPECT_EQ(target->GetShape(), 2);
  EXPECT_EQ(target->GetStyle(), 3);
  EXPECT_EQ(target->m_nCornerRadius, 5);
  EXPECT_EQ(target->GetDescription(), CString("From the source"));
  EXPECT_NE(target->Inactive(0)->GetFaceColor(), RGB(1, 2, 3));
  // Key 1: the states of that key take the source's first states.
  target->CopyStatesFrom(source, 1, 0);
  EXPECT_EQ(target->Inactive(1)->GetFaceColor(), RGB(1, 2, 3));
  EXPECT_NE(target->Inactive(0)->GetFaceColor(), RGB(1, 2, 3));
  // A key the object lacks copies the base appearance only.
  source->SetShape(1);
  target->CopyStatesFrom(source, 7, 0);
  EXPECT_EQ(target->GetShape(), 1);
}

TEST_F(LooksTest, SettingTheShownStateImageIsOneUndoStep) {
  CImageButton* button = page.Add(new CImageButton);
  // The flag makes the active state the shown one, so the image goes to active state 0 and the
  // inactive state keeps its empty name.
  button->m_bShowsActive = 1;
  button->SetCurrentStateImage("new.png");
  EXPECT_EQ(button->Active(0)->GetImageName(), CString("new.png"));
  EXPECT_EQ(button->Inactive(0)->GetImageName(), CString(""));
  ASSERT_EQ(page.steps.size(), 1u);
  // The cast gives the expected pair the base pointer type that the recorded actions hold. The
  // step contains action 4 for this button.
  EXPECT_EQ(page.steps[0]->actions[0], std::make_pair(4, static_cast<CDrawObj*>(button)));
}

}  // namespace
