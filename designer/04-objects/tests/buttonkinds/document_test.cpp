// The push button, gauge and slider in a project: the page puts one object
// in another's place, and the project's protected join ranges protect the
// objects that use them.
#include <gtest/gtest.h>

#include <memory>

#include <algorithm>

#include "../kinds_support.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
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
  std::unique_ptr<CDrawObj> replaced(button);             // the caller's now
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
  } cases[] = {{0, 0, FALSE}, {0, 1, TRUE},  {0, 10, TRUE}, {0, 11, FALSE}, {1, 19, FALSE},
               {1, 20, TRUE}, {1, 30, TRUE}, {2, 5, TRUE},  {2, 6, FALSE}};
  for (const Case& c : cases)
    EXPECT_EQ(doc->IsProtectedJoin(c.kind, c.join), c.protectedJoin) << c.kind << " " << c.join;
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

// A slider compiles its inactive states and, with key navigation, its
// highlighted-inactive and highlighted-active states, each pass naming its
// states in its messages; the first text that does not fit is reported
// once for the inactive pass and once for the two highlighted passes.
TEST_F(InProject, TheSlidersStatePassesNameTheirStatesAndReportTheirOwnMisfits) {
  ASSERT_EQ(pnlOpenNewDatabase(QV_TEST_DATA_DIR "/devices"), PNL_OK);
  auto doc = Project("SliderPasses", "Passes.qvp");
  CPrjItem* page = doc->CreatePageItem("Main", FALSE);
  doc->SetFirstPage("Main");
  auto* slider = new CPanelSlider(CRect(10, 10, 60, 30), TRUE);
  slider->SetMainJoin(5);
  page->GetObjectList()->AddTail(slider);
  for (CDrawObjPropStateList* list : {slider->GetInactiveStateList(), slider->GetHighlightedInactiveStateList(),
                                      slider->GetHighlightedActiveStateList()}) {
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->IsEmpty());
    auto* state = static_cast<CDrawObjPropState*>(list->GetHead());
    state->TextDisplay().m_strText = "A text far too long for so small a slider";
    state->TextDisplay().m_nTextStyle = 3;  // not among the panel's two
  }
  doc->SetProjectModified(FALSE, FALSE);
  qv::compile::CCompileLogWindow log;
  qv::compile::CProjectCompiler compiler(*doc, &log);
  compiler.RunCompile(FALSE, FALSE);
  std::vector<std::string> styles, misfits;
  for (const CString& line : log.GetLines()) {
    const std::string l = line.GetString();
    if (l.find("text style") != std::string::npos) styles.push_back(l);
    if (l.find("Text does not fit") != std::string::npos) misfits.push_back(l);
  }
  std::string all;
  for (const CString& line : log.GetLines()) all += std::string(line.GetString()) + "\n";
  ASSERT_EQ(styles.size(), 3u) << all;
  EXPECT_NE(styles[0].find(" Inactive state on mode 0 text style"), std::string::npos) << styles[0];
  EXPECT_NE(styles[1].find(" Hi/Inactive state on mode 0 text style"), std::string::npos) << styles[1];
  EXPECT_NE(styles[2].find(" Hi/Active state on mode 0 text style"), std::string::npos) << styles[2];
  EXPECT_EQ(misfits.size(), 2u) << all;
}

}  // namespace
