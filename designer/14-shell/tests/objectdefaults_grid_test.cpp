// Object Defaults and the property grid show a gauge's dimension and
// polarity from the same state values: what the grid shows for a gauge is
// what Object Defaults writes for it, and a value set in the grid is the
// value Object Defaults then writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/objfactory.h"
#include "qvpanelcaps/pnl.h"
#include "qvpropgrid/gridmanager.h"
#include "qvsettings/profile.h"
#include "qvshell/objectdefaults.h"
#include "quiet_grid.h"
#include "shell_test_support.h"

namespace gauge_defaults_grid {

using qv::shell::CPanelObjectIniSettings;

using shelltest::QuietGrid;
using QuietMessages = shelltest::RecordedGridMessages;

class GaugeDefaultsAndGridTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
    document = std::make_unique<CPrjDoc>();
    document->SetPanelType("QV-3500");
    page = document->CreatePageItem("Main", FALSE);
    ASSERT_NE(page, nullptr);
    manager = std::make_unique<CPropertyGridManager>();
    manager->SetGrid(&grid);
    manager->SetMessages(&messages);
  }
  void TearDown() override {
    manager.reset();
    gauges.clear();
    document.reset();
    ShellTest::TearDown();
  }

  CDrawObj* MakeGauge() {
    CQWNObjectFactory factory;
    gauges.emplace_back(factory.NewObject(18, TRUE, 10, 20, 110, 70));
    gauges.back()->SetPageItem(page);
    return gauges.back().get();
  }
  static qv::model::GaugeLikePropState* State(CDrawObj* gauge) {
    return dynamic_cast<qv::model::GaugeLikePropState*>(gauge->GetInactivePropState(0));
  }
  void Show(CDrawObj* gauge) {
    manager->SetSelectedObjects({gauge});
    manager->ShowObjectProperties(gauge, document.get(), 0, nullptr, 0);
  }
  CProperty* Row(int id) const { return manager->GetCurrentTree()->FindPropertyByIdAndItem(id, 0, 1); }
  // A row the gauge's tree does not hold, read from the gauge as the grid
  // reads the rows it holds.
  CProperty* Loose(CDrawObj* gauge, int id) {
    loose.push_back(std::make_unique<CProperty>());
    CProperty* row = loose.back().get();
    row->SetPropertyId(id);
    row->SetStateNumber(1);
    row->SetOwningObject(gauge);
    row->SetRoot(manager->GetCurrentTree());
    manager->ReadPropertyValue(gauge, row, document.get(), 1, 1);
    return row;
  }
  // What Object Defaults writes for the gauge under the key.
  CString Written(CDrawObj* gauge, const char* key) {
    const std::string path = File("defaults.INI");
    CPanelObjectIniSettings store(path.c_str());
    EXPECT_EQ(store.WriteDefaults(gauge), 1);
    char buffer[64] = {};
    GetPrivateProfileString(CPanelObjectIniSettings::SectionOf(18), key, "<none>", buffer, sizeof(buffer),
                            path.c_str());
    return CString(buffer);
  }

  QuietGrid grid;
  QuietMessages messages;
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* page = nullptr;
  std::unique_ptr<CPropertyGridManager> manager;
  std::vector<std::unique_ptr<CDrawObj>> gauges;
  std::vector<std::unique_ptr<CProperty>> loose;
};

// The grid shows the dimension as a number in its text and the polarity
// as the number of a spin row; each as text, to compare with the file.
CString Shown(const CProperty* row, bool text) {
  if (text) return row->GetValue();
  CString number;
  number.Format("%d", row->GetSelectedIndex());
  return number;
}

// A gauge of each setting: the grid's Dimension Value and Polarity rows
// (and the dimension choice and the second polarity row, which panels
// may offer) show what Object Defaults writes under "Dimension" and
// "Polarity".
TEST_F(GaugeDefaultsAndGridTest, TheGridShowsTheDimensionAndPolarityObjectDefaultsWrites) {
  const struct { int dimension, polarity; } settings[] = {{1, 0}, {0, 1}, {1, 1}};
  for (const auto& s : settings) {
    SCOPED_TRACE(testing::Message() << "dimension " << s.dimension << ", polarity " << s.polarity);
    CDrawObj* gauge = MakeGauge();
    ASSERT_NE(State(gauge), nullptr);
    State(gauge)->m_nLineStyle = s.dimension;
    State(gauge)->m_nBarFillDirection = s.polarity;
    Show(gauge);
    ASSERT_NE(Row(1306), nullptr);
    ASSERT_NE(Row(1336), nullptr);
    EXPECT_EQ(Written(gauge, "Dimension"), Shown(Row(1306), true));
    EXPECT_EQ(Written(gauge, "Dimension"), Shown(Loose(gauge, 1316), false));
    EXPECT_EQ(Written(gauge, "Polarity"), Shown(Row(1336), false));
    EXPECT_EQ(Written(gauge, "Polarity"), Shown(Loose(gauge, 1337), false));
  }
}

// A value set in any of these rows is the value Object Defaults writes,
// and the other key keeps its value.
TEST_F(GaugeDefaultsAndGridTest, AValueSetInTheGridIsWhatObjectDefaultsWrites) {
  const struct {
    int id;
    bool text, inTree;
    const char* key;
    const char* other;
  } rows[] = {{1306, true, true, "Dimension", "Polarity"},
              {1316, false, false, "Dimension", "Polarity"},
              {1336, false, true, "Polarity", "Dimension"},
              {1337, false, false, "Polarity", "Dimension"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    CDrawObj* gauge = MakeGauge();
    Show(gauge);
    CProperty* row = r.inTree ? Row(r.id) : Loose(gauge, r.id);
    ASSERT_NE(row, nullptr);
    if (r.text)
      row->SetValue("1");
    else
      row->SetSelectedIndex(1);
    if (r.inTree)
      manager->ApplyToSelection(row, gauge, TRUE);
    else
      manager->ApplyPropertyValue(gauge, row, document.get(), 1, 1, 1);
    EXPECT_EQ(Written(gauge, r.key), "1");
    EXPECT_EQ(Written(gauge, r.other), "0");
  }
  EXPECT_TRUE(messages.texts.empty());
}

}  // namespace gauge_defaults_grid
