// Shared set-up of the theme tests: the test panels, a theme library and a
// settings folder of the test's own, message boxes answered by the test,
// an empty graphic pool, and a project made in memory.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvcore/cstring.h"
#include "qvmodel/rescontainer.h"
#include "qvtest/testsupport.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/thememgrdialogs.h"
#include "qvthemes/themeproject.h"
#include "qvui/msgbox.h"

class CDrawObj;
class CImageResource;

class CTheme;

namespace themetest {

class ThemeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void Use(const char* panel);
  // The library folder of the test.
  std::string Library() const { return dir.file("library"); }
  std::string File(const std::string& name) const { return dir.file(name); }

  qvtest::TempDir dir;
  // The program of the test: its theme library is the test's library, its
  // pool the one the test's projects share.
  qv::themes::CProgramThemes themes;
  std::vector<std::string> messages;
  // The answer to the next message boxes (default: the safe answer).
  std::function<int(const qv::ui::MessageBoxRequest&)> answer;

 private:
  qv::ui::MessageBoxPresenter m_previous;
};

// Tagged archives in memory.
std::vector<BYTE> Store(const std::function<void(CArchive&)>& write);
void Load(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read);
CArchiveException::Cause LoadError(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read);

// An image file of the format (BMP, PNG or JPEG) of the size, one colour.
std::vector<BYTE> PictureBytes(const char* format, int width = 4, int height = 2, BYTE red = 200);
// Writes it to a file; returns the path.
std::string WritePicture(const std::string& path, const char* format = "bmp", BYTE red = 200);

// The style names of a theme, "Type/Style" in list order.
std::vector<std::string> StyleKeys(CTheme& theme);

// A page of the project in memory.
struct FakePage {
  CString name;
  BOOL subpage = FALSE;
  CString style{"None"};
  COLORREF back = 0xFFFFFF;
  WORD options = 0;
  CResContainer background;
  CObList objects;  // owned CDrawObj
  int refreshed = 0;
  ~FakePage();
};

// A project in memory for the theme manager.
class FakeProject : public CThemeProject {
 public:
  // A project of the program whose themes it is handed.
  explicit FakeProject(qv::themes::CProgramThemes& themes);
  virtual ~FakeProject();
  CString panelType{"THEME-RICH"};
  CString path{"/projects/Lobby.qvp"};
  std::vector<std::unique_ptr<FakePage>> pages;
  // Image resources of the project: file name, bytes, format id.
  struct Image {
    CString name;
    std::vector<BYTE> data;
    int format = 0;
  };
  std::vector<Image> images;
  int modified = 0;
  int viewUpdates = 0;
  int themeChanges = 0;
  std::vector<CString> savedCopies;
  // The dialogs its manager asks through (none set: every question is
  // cancelled).
  ThemeStyleDialogs dialogs;
  std::unique_ptr<CThemeMgr> manager;

  FakePage& AddPage(const char* name, BOOL subpage = FALSE);

  CString GetThemeProjectPanelType() const override { return panelType; }
  CString GetThemeProjectPath() const override { return path; }
  CThemeMgr* GetProjectThemeMgr() const override { return manager.get(); }
  std::vector<std::unique_ptr<CThemedPage>> GetThemedPages() override;
  BOOL GetProjectImageData(const CString& fileName, std::vector<BYTE>& data, int& format) const override;
  void SetThemeProjectModified() override { ++modified; }
  void UpdateThemeProjectViews() override { ++viewUpdates; }
  void ThemeProjectThemeChanged() override { ++themeChanges; }
  // Runs while the copy is written.
  std::function<void()> whileSaving;
  BOOL SaveThemeProjectCopy(const CString& copy) override {
    savedCopies.push_back(copy);
    if (whileSaving) whileSaving();
    return TRUE;
  }
  // What the project's reporter heard, and the icons.
  std::vector<std::string> reports;
  std::vector<UINT> reportIcons;
  void ReportThemeProblem(const CString& text, UINT icon) override {
    reports.push_back(text.GetString());
    reportIcons.push_back(icon);
  }
  // The mode of the project's program.
  bool wizardMode = false;
  bool IsProgramInWizardMode() const override { return wizardMode; }
  qv::themes::CProgramThemes& GetProgramThemes() const override { return m_themes; }
  // The dialogs its owner lends its objects (none: null).
  const qv::objects::ObjectDialogServices* objectDialogs = nullptr;
  const qv::objects::ObjectDialogServices* GetThemeProjectDialogs() const override { return objectDialogs; }

 private:
  qv::themes::CProgramThemes& m_themes;
};

}  // namespace themetest
