// A page for the container's tests: it writes down what it is asked to do;
// child records with the position-and-size groups of both layouts; and a
// container attached to a recording control.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/flashdlg.h"
#include "qvcontainer/container.h"
#include "qvbridge/flashpagehost.h"
#include "qvbridge/myswf.h"
#include "qvui/msgloop.h"
#include "recording_control.h"

namespace {

class FakePage : public IFlashPageHost {
 public:
  bool IsRotatedLayout() const override { return rotated; }
  bool IsSubpage() const override { return subpage; }
  bool HasDocument() const override { return document; }
  bool SavedTreeRefresh() const override { return savedTreeRefresh; }
  void SetModified() override { calls.push_back("modified"); }
  void RequestPageUpdate() override { calls.push_back("page update"); }
  void RefreshPageTreeItem() override { calls.push_back("tree item"); }
  int ZoomPercent() const override { return zoom; }
  void PressContainerAt(int x, int y) override {
    calls.push_back("press " + std::to_string(x) + "," + std::to_string(y));
  }
  void SelectInView(const CString& ids) override { calls.push_back("select " + ids.str()); }
  void KeyStates(bool& c, bool& s) const override {
    c = ctrl;
    s = shift;
  }
  bool DocumentClosing() const override { return closing; }
  void NotifyPageChanged() override { calls.push_back("page changed"); }
  void RedrawMainFrame(bool erase) override { calls.push_back(erase ? "redraw erasing" : "redraw"); }
  void ShowPageProperties() override { calls.push_back("page properties"); }
  void RequestMemoryUpdate() override { calls.push_back("memory"); }
  void UpdateTreeZOrder() override { calls.push_back("tree z order"); }
  void ForgetKelvoObject(const CString& guid, int number) override {
    calls.push_back("forget " + (guid.IsEmpty() ? std::to_string(number) : guid.str()));
  }
  void DeleteTreeItem(void*) override { calls.push_back("tree item deleted"); }
  void ForgetUsedControl(const CString& name) override { calls.push_back("unused " + name.str()); }
  CString PageName() const override { return "Main"; }
  int PageWidth() const override { return 640; }
  int PageHeight() const override { return 480; }
  CString TreeXml(CProperty* tree, bool wrap) override {
    if (!wrap) return "<Properties/>";
    const CProperty* left = tree->FindPropertyByKey(
        rotated ? "Root.Properties.RotatedPositionAndSize.Left" : "Root.Properties.PositionAndSize.Left", 0);
    return CString("<Left>") + (left ? left->GetValue() : CString()) + "</Left>";
  }

  // Adding controls: the panel, the project's themes, and a tree built
  // as a control's schema gives it (a position group and a label).
  CString PanelType() const override { return panelType; }
  bool HasProjectTheme() const override { return projectTheme; }
  bool BuildChildProperties(mySWF& record) override {
    calls.push_back("build " + record.Name.str());
    if (!buildTree) return false;
    CProperty* props = record.PropertyRoot->AddChildProperty("Properties", "Properties", 0, 0);
    CProperty* place = props->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0);
    for (const char* name : {"Left", "Top", "Width", "Height", "Z"})
      place->AddChildProperty(name, name, 1, 0)->SetValue(name[0] == 'W' ? "100" : name[0] == 'H' ? "40" : "0");
    props->AddChildProperty("Label", "Label", 1, 0)->SetValue("New");
    for (const auto& [value, attributes, choice] : styleRows) {
      CProperty* row = props->AddChildProperty("StyleID", "StyleID", 38, 0);
      row->SetValue(value.c_str());
      row->SetAttributes(attributes.c_str());
      row->SetSelectedIndex(choice);
    }
    if (!styledLabel.empty()) props->AddChildProperty("Text", "Text", 45, 0)->SetValue(styledLabel.c_str());
    record.Width = 100;
    record.Height = 40;
    record.AssignUniquePropId(record.PropertyRoot);
    return true;
  }
  void RecordChildAdded(const mySWF& record) override { calls.push_back("undo add " + std::to_string(record.SwfId)); }
  bool HasPageNamed(const CString& name) const override {
    return std::find(pages.begin(), pages.end(), name.str()) != pages.end();
  }
  std::vector<std::string> pages{"Popup"};
  // Style rows the built tree gets (value, attribute text, choice index),
  // a label of the theme's fonts when not empty, and the page theme.
  std::vector<std::tuple<std::string, std::string, int>> styleRows;
  std::string styledLabel;
  CString PageThemeName() const override { return pageTheme; }
  bool PageThemeChanged() const override { return themeChanged; }
  void SetPageThemeChanged(bool changed) override { themeChanged = changed; }
  std::vector<CString> PageThemeCategories() const override { return categories; }
  CString pageTheme = "Carbon.xml";
  std::vector<CString> categories;
  // Subpage references: the project's themes and the theme each subpage
  // (by the reference's name) uses.
  CString ProjectThemeName(int index) const override {
    return index >= 0 && index < static_cast<int>(themes.size())
               ? CString(themes[static_cast<std::size_t>(index)].c_str())
               : CString();
  }
  int SubpageThemeIndex(const mySWF& child) const override {
    for (const auto& [name, index] : subpageThemes)
      if (child.Name.str() == name) return index;
    return -1;
  }
  void PostSubpageListChange(CProperty* property) override { calls.push_back("list " + property->GetValue().str()); }
  std::vector<std::string> themes{"Carbon.xml", "Slate.xml"};
  // Themes handed to the container: the project record's tree and theme
  // row, the installed theme files by name, and the fonts listed.
  bool HasProjectProperties() const override { return projectProperties; }
  CString ProjectThemeChoice() const override { return projectThemeChoice; }
  std::vector<CString> ProjectThemes() const override {
    std::vector<CString> list;
    for (const std::string& name : themes) list.emplace_back(name.c_str());
    return list;
  }
  void AppendProjectTheme(const CString& name) override {
    calls.push_back("append theme " + name.str());
    if (std::find(themes.begin(), themes.end(), name.str()) == themes.end()) themes.push_back(name.str());
  }
  CString InstalledThemePath(const CString& name) const override {
    for (const auto& [installedName, path] : installed)
      if (installedName == name.str()) return path.c_str();
    return CString();
  }
  void AddPageFont(const CString& face) override { calls.push_back("font " + face.str()); }
  void ShowObjectPropertiesBar(bool enable) override { calls.push_back(enable ? "grid bar" : "grid bar disabled"); }
  bool HasObjectPropertyGrid() const override { return grid; }
  bool OpenGridRow(mySWF& child, CProperty* property, bool openEditor, GridPlace& place) override {
    calls.push_back((openEditor ? "open row " : "select row ") + property->GetName().str() + " of " +
                    std::to_string(child.SwfId));
    place = gridPlace;
    return true;
  }
  void RememberGridState(const CString& kind, int row, int topRow, const CProperty* tree) override {
    calls.push_back("remember " + kind.str() + " " + std::to_string(row) + "/" + std::to_string(topRow) + " of " +
                    (tree ? tree->GetName().str() : std::string("none")));
  }
  GridPlace gridPlace{7, 3};
  // A theme change the container took on the loaded page.
  bool ApplyChangedPageTheme() override {
    if (!themeChanged) return false;
    calls.push_back("changed theme handed over");
    themeChanged = false;
    return true;
  }
  void SendPageTheme() override { calls.push_back("page theme sent"); }
  bool themeChanged = false;
  void RedrawPropertyGrid(mySWF& child) override { calls.push_back("grid redrawn " + std::to_string(child.SwfId)); }
  // Click-assigned joins: a reference's changed row, and the undo steps.
  void SubpageRefPropertyChanged(mySWF& reference, CProperty& row) override {
    calls.push_back("reference " + std::to_string(reference.SwfId) + " row " + row.GetValue().str());
  }
  void RecordChildStep(const mySWF& record, int code) override {
    calls.push_back("undo " + std::to_string(code) + " of " + std::to_string(record.SwfId));
  }
  bool grid = true;
  bool projectProperties = true;
  CString projectThemeChoice = "Carbon.xml";
  std::vector<std::pair<std::string, std::string>> installed;
  std::vector<std::pair<std::string, int>> subpageThemes;
  CString panelType = "PELIX-UI";
  bool projectTheme = true, buildTree = true;

  bool rotated = false, subpage = false, document = true, savedTreeRefresh = false;
  bool ctrl = false, shift = false, closing = false;
  int zoom = 100;
  std::vector<std::string> calls;
};

// A child record with the position-and-size groups of both layouts.
std::unique_ptr<mySWF> MakeChild(int id, bool subpageRef) {
  auto r = std::make_unique<mySWF>();
  r->SwfId = id;
  r->IsSubpageRef = subpageRef;
  r->Name = subpageRef ? "Popup" : "Button";
  CProperty* root = r->CreateRootProperty(nullptr, r->Name);
  CProperty* props = root->AddChildProperty("Properties", "Properties", 0, 0);
  for (const char* group : {"PositionAndSize", "RotatedPositionAndSize"}) {
    CProperty* g = props->AddChildProperty(group, group, 0, 0);
    for (const char* name : {"Left", "Top", "Width", "Height", "ScaleX", "ScaleY", "Z"})
      g->AddChildProperty(name, name, 1, 0)->SetValue("0");
  }
  r->AssignUniquePropId(root);
  return r;
}

// A container attached to a recording control and a fake page; its log
// lines are kept.
class AttachedContainerTest : public ::testing::Test {
 protected:
  AttachedContainerTest() {
    box.SetLogTarget([this](const CString& line) { log.push_back(line.str()); });
    box.SetPageHost(&page);
    box.AttachControl(&control, &view);
  }
  // What was sent since the last call.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const CString& s : control.sent) out.push_back(s.str());
    control.sent.clear();
    return out;
  }

  FlashAppState app;
  FlashPageView view;
  FakePage page;
  RecordingControl control;
  CFlashContainer box{&app};
  std::vector<std::string> log;
};

// The bridge over the real container: the page dialog takes the events,
// which come through the UI queue.
class OverContainerTest : public ::testing::Test {
 protected:
  OverContainerTest() {
    box.SetLogTarget([this](const CString& line) { log.push_back(line.str()); });
    box.SetPageHost(&page);
    box.AttachControl(&control, &view);
    dialog.SetPage("Main", false);
    control.SetFlashCallHandler([this](const CString& e) { dialog.OnFlashCall(e); });
  }
  // Pumps the queue until the container has handed out every event.
  void Drain() {
    ASSERT_TRUE(qvui::PumpUntil([&] { return control.container().PendingEvents() == 0; }, 5000));
  }
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  FlashAppState app;
  FlashPageView view;
  FakePage page;
  ContainerFlashControl control;
  CFlashContainer box{&app};
  CFlashDlg dialog{&box};
  std::vector<std::string> log;
};

}  // namespace
