// The push button, gauge and slider in a project: the page puts one object
// in another's place, and the project's protected join ranges protect the
// objects that use them.
#include <gtest/gtest.h>

#include <memory>

#include "../kinds_support.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"

namespace {

class InProject : public kindstest::KindsTest {};

TEST_F(InProject, ThePagePutsAnObjectInAnothersPlace) {
  auto doc = Project("QV-3500", "Replace.qvp");
  CPrjItem* page = doc->CreatePageItem("Main", FALSE);
  auto* first = new CPanelGauge(CRect(0, 0, 40, 20), TRUE, 0);
  page->GetObjectList()->AddTail(first);
  auto* button = new CPanelPushButton(CRect(10, 10, 110, 50), TRUE);
  page->GetObjectList()->AddTail(button);
  auto plain = std::make_unique<CPushButton>(*button);
  CPushButton* raw = plain.get();
  ASSERT_EQ(page->ReplaceObject(button, raw), 1);
  [[maybe_unused]] CPushButton* owned = plain.release();  // the page's now
  std::unique_ptr<CDrawObj> replaced(button);            // the caller's now
  CObList& list = page->GetObjectList()->GetList();
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetHead(), first);
  EXPECT_EQ(list.GetTail(), raw);
  EXPECT_EQ(raw->GetPageItem(), page);
  // An object the page does not hold is not replaced.
  CPanelPushButton stranger(CRect(0, 0, 10, 10), TRUE);
  EXPECT_EQ(page->ReplaceObject(&stranger, raw), 0);
  EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(InProject, TheProjectsProtectedRangesProtectTheKinds) {
  auto doc = Project("QV-3500", "Protect.qvp");
  CPrjItem* page = doc->CreatePageItem("Main", FALSE);
  auto* button = new CPanelPushButton(CRect(10, 10, 110, 50), TRUE);
  page->GetObjectList()->AddTail(button);
  auto* gauge = new CPanelGauge(CRect(10, 60, 110, 80), TRUE, 0);
  page->GetObjectList()->AddTail(gauge);
  button->SetMainJoin(10);
  gauge->SetMainJoin(30);
  CPrjProtect& protect = doc->GetPrjData()->m_protect;
  protect.m_nDigitalFrom = 1;
  protect.m_nDigitalTo = 10;
  protect.m_nAnalogFrom = 20;
  protect.m_nAnalogTo = 30;
  protect.m_nSerialFrom = 5;
  protect.m_nSerialTo = 5;
  // Without a password the ranges protect nothing.
  EXPECT_FALSE(doc->IsProtectedJoin(0, 10));
  EXPECT_FALSE(button->IsProtected());
  protect.m_bActive = TRUE;
  struct Case {
    int kind, join;
    BOOL protectedJoin;
  } cases[] = {{0, 0, FALSE}, {0, 1, TRUE}, {0, 10, TRUE}, {0, 11, FALSE}, {1, 19, FALSE},
               {1, 20, TRUE}, {1, 30, TRUE}, {2, 5, TRUE},  {2, 6, FALSE}};
  for (const Case& c : cases) EXPECT_EQ(doc->IsProtectedJoin(c.kind, c.join), c.protectedJoin) << c.kind << " " << c.join;
  EXPECT_TRUE(button->IsProtected());
  EXPECT_TRUE(gauge->IsProtected());
  button->SetMainJoin(11);
  gauge->SetMainJoin(31);
  EXPECT_FALSE(button->IsProtected());
  EXPECT_FALSE(gauge->IsProtected());
  // An indirect text on a protected serial join protects.
  button->GetInactivePropState(0)->SetIndirectTextFlag(TRUE);
  button->GetInactivePropState(0)->SetIndirectTextJoin(5);
  EXPECT_TRUE(button->IsProtected());
}

}  // namespace
