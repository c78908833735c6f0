// "Graphics", the dynamic-graphic dialog of the property grid, without its
// window: the row's parameter string read into its fields, the resource
// list with its "<Default>"/"<None>" first entry as the sources change,
// what the checks enable, the import, and what OK formats.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "panelproject_fixture.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/objfactory.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvobjects/script.h"
#include "qvproperties/property.h"
#include "qvwinmodels/dyngraphicdlg.h"
#include "recording_combo.h"

namespace {

using qv::windows::CDynamicGraphicDlg;

class DynamicGraphicDlgTest : public winmodelstest::PanelProjectTest {
 protected:
  // A scripted control on a page of the panel with a dynamic-graphic row
  // holding `params`, and two images in the project.
  void Open(const char* panel, const char* params) {
    dialog.reset();
    control.reset();
    CPrjDoc& project = Project(panel);
    page = project.CreatePageItem("Main", FALSE);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(project.AddResource(CResourceItem::kImage, Picture("logo.png"), FALSE), nullptr);
    ASSERT_NE(project.AddResource(CResourceItem::kImage, Picture("back.png"), FALSE), nullptr);
    control.reset(CQWNObjectFactory().NewObject(35, TRUE, 10, 10, 90, 50));
    ASSERT_NE(control, nullptr);
    control->SetPageItem(page);
    auto* scripted = dynamic_cast<CScript*>(control.get());
    ASSERT_NE(scripted, nullptr);
    row = scripted->GetPropertyTree()->AddChildProperty("Picture", "Picture", 14, 0);
    row->SetOwningObject(control.get());
    row->SetEditorText(params);
    dialog = std::make_unique<CDynamicGraphicDlg>(&project, control.get(), row);
  }
  void Init() { dialog->OnInitDialog(nullptr, &serialBox, &errorBox); }
  CString Picture(const std::string& name) {
    qv::image::Image image(4, 3, qv::image::Rgba{30, 90, 200, 255});
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(qv::image::EncodePng(image, bytes));
    const CString path = Path(name);
    std::ofstream(path.GetString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (const CString& entry : dialog->GetResources()) out.push_back(entry.GetString());
    return out;
  }
  void TearDown() override {
    dialog.reset();
    control.reset();
    PanelProjectTest::TearDown();
  }

  CPrjItem* page = nullptr;
  std::unique_ptr<CDrawObj> control;
  CProperty* row = nullptr;
  std::unique_ptr<CDynamicGraphicDlg> dialog;
  objdialogstest::RecordingCombo serialBox{1442}, errorBox{1444};
};

TEST_F(DynamicGraphicDlgTest, TheRowsParametersFillTheFieldsAndPartialOnesLeaveTheRestAtNothing) {
  const struct {
    const char* params;
    long reference;
    int serial;
    const char* path;
    int error;
    const char* refresh;
    bool keep;
  } cases[] = {
      {"|7|12|http://cam/a.jpg|20|30|1", 7, 12, "http://cam/a.jpg", 20, "30", true},
      {"|7|12|http://cam/a.jpg", 7, 12, "http://cam/a.jpg", 0, "", false},
      {"||7|||12|(null)|20|5|2", 7, 12, "", 20, "5", true},  // runs of bars count once
      {"", 0, 0, "", 0, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params);
    Open("TPS-770", c.params);
    Init();
    EXPECT_EQ(dialog->GetGraphicReference(), c.reference);
    EXPECT_EQ(dialog->GetSerialJoin(), c.serial);
    EXPECT_EQ(dialog->GetPathText(), c.path);
    EXPECT_EQ(dialog->GetErrorJoin(), c.error);
    EXPECT_EQ(dialog->GetRefreshRateText(), c.refresh);
    EXPECT_EQ(dialog->GetKeepAspect(), c.keep);
    EXPECT_EQ(serialBox.text, c.serial ? CString(std::to_string(c.serial).c_str()) : CString("None"));
  }
  // A row of another kind reads as nothing.
  Open("TPS-770", "|7|12|http://cam/a.jpg|20|30|1");
  row->SetKind(6);
  Init();
  EXPECT_EQ(dialog->GetSerialJoin(), 0);
  EXPECT_EQ(dialog->GetPathText(), "");
}

TEST_F(DynamicGraphicDlgTest, TheListsFirstEntryIsDefaultWhileASourceIsSetAndTheChecksEnableTheirBoxes) {
  Open("TPS-770", "|0|0| |0|0|0");
  dialog->SetGraphicName("back.png");
  dialog->SetUseSerialJoin(true);
  dialog->SetUseDefaultPath(false);
  Init();
  // Serial path join checked with no join: no source.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"<None>", "logo.png", "back.png"}));
  EXPECT_EQ(dialog->GetSelectedName(), "back.png");
  EXPECT_TRUE(dialog->IsSerialJoinEnabled());
  EXPECT_FALSE(dialog->IsPathEnabled());
  // A join typed makes it one; the picture chosen stays chosen.
  serialBox.text = "9";
  dialog->OnSerialJoinEdit();
  EXPECT_EQ(dialog->GetSerialJoin(), 9);
  dialog->OnSerialJoinClicked(true);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"<Default>", "logo.png", "back.png"}));
  EXPECT_EQ(dialog->GetSelectedName(), "back.png");
  // The default path instead, and nothing typed in it: no source again.
  dialog->OnSerialJoinClicked(false);
  dialog->OnDefaultPathClicked(true);
  EXPECT_FALSE(dialog->IsSerialJoinEnabled());
  EXPECT_TRUE(dialog->IsPathEnabled());
  EXPECT_EQ(Entries().front(), "<None>");
  dialog->OnPathChanged("http://cam/a.jpg");
  EXPECT_EQ(Entries().front(), "<Default>");
  // With no picture of its own the placeholder entry is the one chosen.
  dialog->OnResourceChosen(0);
  EXPECT_EQ(dialog->GetGraphicName(), "<Default>");
  dialog->OnPathChanged("");
  EXPECT_EQ(Entries().front(), "<None>");
  EXPECT_EQ(dialog->GetSelectedName(), "<None>");
}

TEST_F(DynamicGraphicDlgTest, AJoinPickedFromTheJoinMapOrTakenByAutoMakesTheFirstEntryDefault) {
  objdialogstest::AnsweringJoinMap map(14);
  serialBox.joinMap = &map;
  errorBox.joinMap = &map;
  Open("TPS-770", "|0|0| |0|0|0");
  dialog->SetGraphicName("logo.png");
  dialog->SetUseSerialJoin(true);
  Init();
  ASSERT_EQ(Entries().front(), "<None>");
  dialog->OnSerialJoinPick();
  EXPECT_EQ(dialog->GetSerialJoin(), 14);
  EXPECT_EQ(serialBox.text, "14");
  EXPECT_EQ(Entries().front(), "<Default>");
  EXPECT_EQ(dialog->GetSelectedName(), "logo.png");
  ASSERT_EQ(map.requests.size(), 1u);
  EXPECT_EQ(map.requests[0].mode, qv::objdialogs::JoinMapRequest::kSerial);
  // The error join's map asks for an analog join and leaves the list.
  dialog->OnErrorJoinPick();
  EXPECT_EQ(dialog->GetErrorJoin(), 14);
  ASSERT_EQ(map.requests.size(), 2u);
  EXPECT_EQ(map.requests[1].mode, qv::objdialogs::JoinMapRequest::kAnalog);
  serialBox.joinMap = errorBox.joinMap = nullptr;
  // "Auto": the project's next free serial join.
  Open("TPS-770", "|0|0| |0|0|0");
  dialog->SetUseSerialJoin(true);
  Init();
  dialog->OnSerialAuto();
  EXPECT_GT(dialog->GetSerialJoin(), 0);
  EXPECT_EQ(Entries().front(), "<Default>");
  dialog->OnOK();
  EXPECT_EQ(dialog->GetParamString(), CString("|0|") + std::to_string(dialog->GetSerialJoin()).c_str() + "| |0|0|0");
}

TEST_F(DynamicGraphicDlgTest, OkFormatsSixFieldsAndNamesNoneForAPictureTheListDoesNotHold) {
  Open("TPS-770", "|4|0|(null)|0||0");
  dialog->SetGraphicName("gone.png");
  Init();
  // A name that is not there selects the first entry.
  EXPECT_EQ(dialog->GetSelection(), 0);
  dialog->OnOK();
  EXPECT_EQ(dialog->GetParamString(), "|4|0| |0|0|0");
  EXPECT_EQ(dialog->GetGraphicName(), "<None>");
  EXPECT_EQ(dialog->GetPath(), " ");

  Open("TPS-770", "|4|0| |0|0|0");
  Init();
  serialBox.text = "15";
  dialog->OnSerialJoinEdit();
  errorBox.text = "3";
  dialog->OnErrorJoinEdit();
  dialog->OnPathChanged("C:/feed.png");
  dialog->OnRefreshRateChanged("60");
  dialog->OnKeepAspectClicked(true);
  dialog->OnResourceChosen(2);
  dialog->OnOK();
  EXPECT_EQ(dialog->GetParamString(), "|4|15|C:/feed.png|3|60|1");
  EXPECT_EQ(dialog->GetGraphicName(), "back.png");
  const qv::propgrid::DynamicGraphicChoice choice = dialog->GetChoice();
  EXPECT_EQ(choice.serialJoin, 15);
  EXPECT_EQ(choice.path, "C:/feed.png");
}

TEST_F(DynamicGraphicDlgTest, ImportGraphicAddsWhatWasImportedAndNothingImportedKeepsTheName) {
  Open("TPS-770", "|0|0| |0|0|0");
  dialog->SetGraphicName("logo.png");
  CString imported = "new.png";
  dialog->SetImporter([&] { return imported; });
  Init();
  dialog->OnImportGraphic();
  EXPECT_EQ(Entries().back(), "new.png");
  EXPECT_EQ(dialog->GetSelectedName(), "new.png");
  EXPECT_EQ(dialog->GetGraphicName(), "new.png");
  // Cancelled: nothing changes.
  imported = "<None>";
  dialog->OnImportGraphic();
  EXPECT_EQ(dialog->GetGraphicName(), "new.png");
  // Nothing imported: the list as the project has it, the name kept.
  imported = "";
  dialog->OnResourceChosen(1);
  dialog->OnImportGraphic();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"<None>", "logo.png", "back.png"}));
  EXPECT_EQ(dialog->GetSelectedName(), "logo.png");
}

TEST_F(DynamicGraphicDlgTest, OnAPanelOfTheXmlPageFamilyOnlyTheListIsUsable) {
  Open("WEB-200", "|0|5| |0|0|0");
  dialog->SetUseSerialJoin(true);
  Init();
  EXPECT_FALSE(dialog->IsDynamicEnabled());
  EXPECT_FALSE(dialog->IsSerialJoinEnabled());
  EXPECT_FALSE(dialog->IsPathEnabled());
  Open("TPS-770", "|0|5| |0|0|0");
  Init();
  EXPECT_TRUE(dialog->IsDynamicEnabled());
}

}  // namespace
