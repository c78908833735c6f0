/*
 * Reads the schemas and descriptions shipped with the program through the real reader and checks
 * that the resulting property trees are complete. Each pass uses a new host, reader, record and
 * root, then loads the type library, the schema and the XML description, builds the tree from the
 * schema, and fills it with the description's values. That order matters, because the schema
 * refers to types of the library and the values need rows to go into. The lines collected by the
 * host serve as the list of complaints.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "kelvo_host.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"

namespace {

// Every control of the library shipped with the program reads into its
// property tree with the shipped type library, and its description fills
// the tree, without a warning of a missing definition.
TEST(ShippedControls, EverySchemaReadsWithTheTypeLibraryAndEveryDescriptionFillsItsTree) {
  const std::filesystem::path folder = QV_SHIPPED_CONTROLS;
  int controls = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "controls")) {
    // The folder also holds the XML descriptions; each is reached through its schema below, so a
    // control is counted once.
    if (entry.path().extension() != ".xsd") continue;
    SCOPED_TRACE(entry.path().string());
    // The count guards against an empty folder, where the loop would run no check and the test
    // would pass.
    ++controls;
    FakeKelvoHost host;
    host.debugging = true;  // every line of the reader is seen
    CFlashObj flash(&host);
    mySWF record;
    record.SwfId = 1;
    CProperty* root = record.CreateRootProperty(nullptr, "Control");
    // The reader works on a current record and root. They are set by hand because the loading
    // steps are called one by one here, without UpdateObjectSchema.
    flash.m_pCurrentRecord = &record;
    flash.m_pCurrentRoot = root;
    ASSERT_EQ(flash.LoadSchemaFile(flash.PropertyDefDoc(), (folder / "PropertyDef.xsd").string().c_str()), 1);
    ASSERT_EQ(flash.LoadSchemaFile(flash.SchemaDoc(), entry.path().string().c_str()), 1);
    std::filesystem::path xml = entry.path();
    // Schema and description are paired by file name and differ only in the extension.
    xml.replace_extension(".xml");
    ASSERT_EQ(flash.LoadSchemaFile(flash.XmlFileDoc(), xml.string().c_str()), 1);
    flash.ReadSchemaRoot(flash.SchemaDoc().FirstChild(), root);
    EXPECT_EQ(flash.ApplyControlXml(0), 1);
    // An empty default (no picture chosen yet) is only noted.
    for (const CString& line : host.lines) EXPECT_GE(line.Find("is missing its default value."), 0) << line.GetString();
    // One row that a placed control needs is checked for a value, to show that the description
    // really reached the nested groups and not just the top of the tree.
    const CProperty* width = root->FindPropertyByKey("Root.Properties.PositionAndSize.Width", 0);
    ASSERT_TRUE(width);
    EXPECT_NE(width->GetValue(), "");
    EXPECT_FALSE(record.Name.IsEmpty());    // its "TargetControl"
    EXPECT_NE(root->GetName(), "Control");  // its "ControlName"
  }
  // An assertion that fails inside the loop ends the test there, so this line is reached only
  // after the whole folder has been read.
  EXPECT_GE(controls, 7);
}

// The project's, a page's, a subpage's and a subpage reference's own
// descriptions and schemas read the same way, with the rows the program
// relies on.
TEST(ShippedControls, TheProjectPageSubpageAndReferenceSchemasReadWithTheirRows) {
  const std::filesystem::path folder = QV_SHIPPED_CONTROLS;
  // The ids are those of the records themselves: -1 for the project, 0 for a page or subpage, and
  // a positive one for a reference. The keys are rows that must exist; their values are not
  // compared.
  const struct {
    const char* kind;
    int id;
    std::vector<const char*> keys;
  } kinds[] = {
      {"Project",
       -1,
       {"Root.VersionNumber", "Root.Properties.ProjectTheme", "Root.Properties.Themes.NumThemes",
        "Root.Properties.Themes.Theme"}},
      {"Page",
       0,
       {"Root.VersionNumber", "Root.Properties.UseProjectTheme", "Root.Properties.ThemeID",
        "Root.Properties.PageThemeJoin"}},
      {"Subpage", 0, {"Root.IsSubpage", "Root.Properties.UseProjectTheme", "Root.Properties.ThemeID"}},
      {"SubpageRef", 1, {"Root.VersionNumber", "Root.Properties.Subpage", "Root.Properties.PositionAndSize.Z"}},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.kind);
    FakeKelvoHost host;
    host.debugging = true;
    CFlashObj flash(&host);
    mySWF record;
    record.SwfId = kind.id;
    // Only the reference has a positive id, so it alone gets the flag. The subpage does without it
    // because its files are named directly from the kind.
    record.IsSubpageRef = kind.id > 0;
    CProperty* root = record.CreateRootProperty(nullptr, kind.kind);
    flash.m_pCurrentRecord = &record;
    flash.m_pCurrentRoot = root;
    const std::filesystem::path xml = folder / (std::string(kind.kind) + ".xml");
    const std::filesystem::path xsd = folder / (std::string(kind.kind) + ".xsd");
    ASSERT_EQ(flash.LoadSchemaFile(flash.PropertyDefDoc(), (folder / "PropertyDef.xsd").string().c_str()), 1);
    ASSERT_EQ(flash.LoadSchemaFile(flash.SchemaDoc(), xsd.string().c_str()), 1);
    ASSERT_EQ(flash.LoadSchemaFile(flash.XmlFileDoc(), xml.string().c_str()), 1);
    flash.ReadSchemaRoot(flash.SchemaDoc().FirstChild(), root);
    EXPECT_EQ(flash.ApplyControlXml(0), 1);
    for (const CString& line : host.lines) EXPECT_GE(line.Find("is missing its default value."), 0) << line.GetString();
    record.AssignUniquePropId(root);
    for (const char* key : kind.keys) EXPECT_NE(root->FindPropertyByKey(key, 0), nullptr) << key;
  }
}

// The templates of a device's controls: each reads with its parameter
// row, a device parameter choice of its kind with the two rows its choice
// fills, and the rows that mark it a device's control.
TEST(ShippedControls, TheDeviceControlTemplatesCarryTheirParameterRowOfTheirKind) {
  const std::filesystem::path folder = QV_SHIPPED_CONTROLS;
  // The attributes must match the row's text exactly. The meter shares the type "Analog" with the
  // fader but is also marked read-only, so the two differ only in that last part.
  const struct {
    const char* stem;
    const char* parameter;
    const char* attributes;
  } templates[] = {
      {"DSP_Button", "OnOffParameter", "dspParameterType=\"Digital\""},
      {"DSP_Preset_Button", "PresetParameter", "dspParameterType=\"Preset\""},
      {"DSP_Enumeration", "NumberParameter", "dspParameterType=\"Enumeration\""},
      {"DSP_FaderSlider", "NumberParameter", "dspParameterType=\"Analog\""},
      {"DSP_VUMeter", "MeterParameter", "dspParameterType=\"Analog\" dspReadOnly=\"true\""},
  };
  for (const auto& t : templates) {
    SCOPED_TRACE(t.stem);
    FakeKelvoHost host;
    CFlashObj flash(&host);
    mySWF record;
    record.SwfId = 1;
    CProperty* root = record.CreateRootProperty(nullptr, "Control");
    flash.m_pCurrentRecord = &record;
    flash.m_pCurrentRoot = root;
    const std::filesystem::path xsd = folder / "controls" / (std::string(t.stem) + ".xsd");
    const std::filesystem::path xml = folder / "controls" / (std::string(t.stem) + ".xml");
    ASSERT_EQ(flash.LoadSchemaFile(flash.PropertyDefDoc(), (folder / "PropertyDef.xsd").string().c_str()), 1);
    ASSERT_EQ(flash.LoadSchemaFile(flash.SchemaDoc(), xsd.string().c_str()), 1);
    ASSERT_EQ(flash.LoadSchemaFile(flash.XmlFileDoc(), xml.string().c_str()), 1);
    flash.ReadSchemaRoot(flash.SchemaDoc().FirstChild(), root);
    ASSERT_EQ(flash.ApplyControlXml(0), 1);
    EXPECT_EQ(record.Name, t.stem);
    // The parameter row is looked up by name, and the two rows its choice fills are then searched
    // from that row, so they have to lie beneath it and not elsewhere in the tree.
    const CProperty* row = root->FindPropertyByName(t.parameter, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetKind(), 51);
    EXPECT_EQ(row->GetAttributes(), t.attributes);
    // A template is shipped with no parameter chosen, which the row shows as "(None)", and with
    // the data source instance at 0.
    EXPECT_EQ(row->GetValue(), "(None)");
    EXPECT_NE(row->FindPropertyByName("DSPControlId", 1), nullptr);
    EXPECT_NE(row->FindPropertyByName("ExportSnipit", 1), nullptr);
    const CProperty* instance = root->FindPropertyByName("DataSourceInstance", 1);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetValue(), "0");
    const CProperty* dsp = root->FindPropertyByName("IsDSP", 1);
    ASSERT_NE(dsp, nullptr);
    EXPECT_EQ(dsp->GetValue(), "true");
  }
}

}  // namespace
