// "Animation List Analog Join" on the graphic pages of buttons, legends and
// images: offered where the panel type chooses animation-list frames by
// join, loaded from the edited state's image extra value and stored back
// at once, and kept by the state through a copy.
#include <gtest/gtest.h>

#include <memory>

#include "graphicpage_test_support.h"
#include "objdialogs_test_support.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/aolistjoin.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjects/propdialogs.h"
#include "recording_combo.h"

namespace {

using namespace objdialogstest;
using namespace graphicpagetest;
using qv::objdialogs::CAOListAnalogJoin;
using qv::objdialogs::CObjectGraphicPage;
using qv::objdialogs::CObjectPropDialog;
using qv::objdialogs::CreateObjectPropDialog;

constexpr const char* kTool = "Animation List Analog Join";

class ListJoinPageTest : public ProjectTest {
 protected:
  void Open(const char* panel, int classId) {
    ASSERT_NE(MakeProject(panel), nullptr) << panel;
    object = Add(classId, 40, 60, 140, 110);
    ASSERT_NE(object, nullptr);
    dialog = CreateObjectPropDialog(*object, "Properties", pnlGetPanelCode(), true);
    ASSERT_NE(dialog, nullptr);
    dialog->SetHost(&host);
    dialog->LoadFromObject();
    tab = nullptr;
    for (int i = 0; i < dialog->GetSheet().GetPageCount(); ++i)
      if (auto* graphic = dynamic_cast<CObjectGraphicPage*>(dialog->GetSheet().GetPage(i))) tab = graphic;
    ASSERT_NE(tab, nullptr);
    tab->SetHost(&files);
    tab->OnInitDialog();
    dialog->OnInitDialog();
  }
  bool Listed() const {
    for (const CString& tool : tab->GetTools())
      if (tool == kTool) return true;
    return false;
  }
  void TearDown() override {
    dialog.reset();
    ProjectTest::TearDown();
  }

  CDrawObj* object = nullptr;
  std::unique_ptr<CObjectPropDialog> dialog;
  CObjectGraphicPage* tab = nullptr;
  RecordingHost host;
  ScriptedHost files;
};

}  // namespace

TEST_F(ListJoinPageTest, ButtonsLegendsAndImagesOfferTheListJoinWhereThePanelTypeDoes) {
  const struct {
    const char* panel;
    int classId;
    bool offered;
  } cases[] = {
      {"VELKOR", 20, false}, {"VELKOR", 11, false}, {"VELKOR", 19, false},
      {"TPS-740", 20, true}, {"TPS-740", 11, true}, {"TPS-740", 19, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " class " + std::to_string(c.classId));
    dialog.reset();
    Open(c.panel, c.classId);
    if (HasFatalFailure()) return;
    EXPECT_EQ(tab->GetListJoinPanel() != nullptr, c.offered);
    EXPECT_EQ(Listed(), c.offered);
    // Where it is offered, the file dialog offers animation lists too.
    EXPECT_EQ(tab->BuildFileFilter().Find("*.ao") >= 0, c.offered);
  }
}

TEST_F(ListJoinPageTest, TheJoinComesFromTheEditedStateAndGoesBackToItAtOnce) {
  for (int classId : {20, 11, 19}) {
    SCOPED_TRACE(classId);
    dialog.reset();
    Open("TPS-740", classId);
    if (HasFatalFailure()) return;
    CDrawObjPropState* state = qv::objdialogs::EditedState(*object);
    ASSERT_NE(state, nullptr);
    state->SetImageExtra(12);
    dialog->LoadFromObject();
    CAOListAnalogJoin* join = tab->GetListJoinPanel();
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->GetJoin(), 12);
    RecordingCombo box;
    join->OnInitDialog(nullptr, &box);
    EXPECT_EQ(box.text, "12");
    // The tool shows its panel.
    for (size_t i = 0; i < tab->GetTools().size(); ++i)
      if (tab->GetTools()[i] == kTool) tab->OnSelchangePropertyList(static_cast<int>(i));
    EXPECT_EQ(tab->GetShownPanel(), join);
    // A typed join reaches the state while the dialog is open.
    const int redraws = host.redraws;
    box.text = "40";
    join->OnEditChange();
    EXPECT_EQ(state->GetImageExtra(), 40);
    EXPECT_GT(host.redraws, redraws);
    // One the picker refuses keeps the previous; "None" clears it.
    box.text = "KEY CLICK";
    join->OnEditChange();
    EXPECT_EQ(state->GetImageExtra(), 40);
    box.text = "None";
    join->OnEditChange();
    EXPECT_EQ(state->GetImageExtra(), 0);
    box.text = "7";
    join->OnEditChange();
    // The copy of the object keeps it in the same state.
    std::unique_ptr<CDrawObj> copy(object->Clone(nullptr, FALSE, TRUE));
    ASSERT_NE(copy, nullptr);
    CDrawObjPropState* copied = qv::objdialogs::EditedState(*copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetImageExtra(), 7);
  }
}

TEST_F(ListJoinPageTest, AButtonsJoinBelongsToTheStateItShows) {
  Open("TPS-740", 20);
  CDrawObjPropState* inactive = object->GetInactivePropState(-1);
  CDrawObjPropState* active = object->GetActivePropState(-1);
  ASSERT_NE(inactive, nullptr);
  ASSERT_NE(active, nullptr);
  inactive->SetImageExtra(3);
  active->SetImageExtra(9);
  object->m_bShowsActive = TRUE;
  dialog->LoadFromObject();
  CAOListAnalogJoin* join = tab->GetListJoinPanel();
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->GetJoin(), 9);
  join->SetJoin(21);
  dialog->ApplyChanges(0);
  EXPECT_EQ(active->GetImageExtra(), 21);
  EXPECT_EQ(inactive->GetImageExtra(), 3);
}
