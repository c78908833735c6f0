// Editing services of objects: copying properties and the base copy,
// deletion of protected objects and the information text.
#include <gtest/gtest.h>

#include "model_test_support.h"
#include "qvmodel/propstate.h"
#include "test_page.h"

using modeltest::CTestPage;
using modeltest::CTestProject;
using modeltest::CTypedObject;

namespace {

// Checks what editing asks of objects: copying properties, cloning through the base class,
// refusing to delete protected objects and building the information text. The object class here
// fixes its capability answers, which settle the join lines the text can contain. The fixture ties
// a project to the page before any object is added, and messages shown to the user are collected
// for comparison.
class CInfoObject : public CTypedObject {
 public:
  CInfoObject() : CTypedObject(20, CRect(0, 0, 10, 10)) {}
  // Digital, state and serial joins answer TRUE and get a line in the expected text; analog join,
  // page flip and scrolling text answer FALSE and get none.
  BOOL HasDigitalJoin() override { return TRUE; }
  BOOL HasAnalogJoin() override { return FALSE; }
  BOOL HasPageFlip() override { return FALSE; }
  BOOL HasStateJoin() override { return TRUE; }
  BOOL HasModes() override { return TRUE; }
  BOOL HasSerialJoin() override { return TRUE; }
  BOOL SupportsText() override { return TRUE; }
  BOOL HasScrollingTextJoin() override { return FALSE; }
  BOOL HasActiveState() override { return TRUE; }
};

class EditingTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    page.project = &project;
  }
  CTestProject project;
  CTestPage page;
};

TEST_F(EditingTest, PropertiesAreCopiedToAnotherObject) {
  CTypedObject* source = page.Add(new CTypedObject(20, CRect(0, 0, 10, 10)));
  CTypedObject* target = page.Add(new CTypedObject(20, CRect(0, 0, 10, 10)));
  // The numbers differ from one another, so a value copied into the wrong field is noticed.
  source->m_nOptionJ = 7;
  source->m_bLocked = 1;
  source->m_strThemeStyle = "Blue";
  source->m_nSimulationMode = 3;
  source->m_strDescription = "desc";
  source->m_strObjectName = "name";
  source->m_nAnchorFlags = 12;
  source->m_nCornerRadius = 4;
  source->CopyPropertiesTo(target);
  EXPECT_EQ(target->m_nOptionJ, 7);
  EXPECT_EQ(target->m_bLocked, 1);
  EXPECT_EQ(target->m_strThemeStyle, CString("Blue"));
  EXPECT_EQ(target->m_nSimulationMode, 3);
  EXPECT_EQ(target->m_strDescription, CString("desc"));
  EXPECT_EQ(target->m_strObjectName, CString("name"));
  EXPECT_EQ(target->m_nAnchorFlags, 12);
  EXPECT_EQ(target->m_nCornerRadius, 4);
  // The base copy (every object class gives its own).
  source->SetMainJoin(9);
  // The qualified call bypasses any override and runs the base version. The copy is not added to
  // the page, so the unique_ptr must own it.
  std::unique_ptr<CDrawObj> copy(source->CDrawObj::Clone(nullptr));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPosition(), source->GetPosition());
  EXPECT_EQ(copy->GetMainJoin(), 9);
}

TEST_F(EditingTest, ProtectedObjectsAreNotDeleted) {
  CTypedObject* obj = page.Add(new CTypedObject(20, CRect(0, 0, 10, 10)));
  EXPECT_TRUE(obj->CanDelete(0, 1));
  // Both calls pass the same arguments, so the flag alone changes the answer. The single message
  // also shows that the permitted call reported nothing.
  obj->isProtected = TRUE;
  EXPECT_FALSE(obj->CanDelete(0, 1));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "object is protected and cannot be deleted.");
}

TEST_F(EditingTest, InformationTextListsTheJoinsWithTheOffsets) {
  CInfoObject* obj = page.Add(new CInfoObject);
  // The description is cut at 50 characters, which here ends just after "past", and "..." follows.
  obj->SetDescription("A rather long description that goes on and on past fifty characters");
  obj->SetMainJoin(5);
  obj->m_nInactiveModeJoin = 8;
  // With the flag set, the indirect text join is what appears as the serial join.
  obj->GetInactivePropState(0)->SetIndirectTextFlag(1);
  obj->GetInactivePropState(0)->SetIndirectTextJoin(3);
  obj->navName = "Nav";
  // Sixteen groups take the list one past its wrap: after the fifteenth number and its comma comes
  // a bare \n, not the \r\n that ends the other lines.
  for (int id = 1; id <= 16; ++id) obj->AddGroup(id);
  // The offsets are ordered digital, state, serial and are added to the stored joins: 5 + 100 =
  // 105, 8 + 200 = 208, 3 + 300 = 303.
  const int offsets[] = {100, 200, 300};
  const CString text = obj->BuildInfoText(nullptr, nullptr, offsets);
  EXPECT_EQ(text, CString("BUTTON: A rather long description that goes on and on past...\r\n"
                          "Digital Join: 105\r\n"
                          "State: Inactive\r\n"
                          "State Join: 208\r\n"
                          "Mode: 0\r\n"
                          "Serial Join: 303\r\n"
                          "Navigation Name:Nav\r\n"
                          "Group: 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,\n16"));
}

}  // namespace
