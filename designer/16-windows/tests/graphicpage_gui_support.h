// What the graphic pages' window tests share: a picture file made by
// hand, a project for the PC runtime shown at its page with an object
// placed on it, the graphic file dialog on the screen with a file clicked
// and confirmed, and the shown project saved and compiled as a designer
// does it (Ctrl+S, then F12 on the page).
#pragma once

#include <wx/filectrl.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "objectdialog_driver.h"
#include "qvimage/image.h"
#include "qvsettings/profile.h"

namespace qvguitest {

// A PNG picture of one colour.
inline std::string WritePngPicture(const std::string& path, int width, int height, qv::image::Rgba colour) {
  qv::image::Image picture(width, height, colour);
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(qv::image::EncodePng(picture, bytes));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The graphic file dialog on the screen (modal), or null.
inline wxDialog* ShownGraphicFileDialog() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window);
        dialog && dialog->IsModal() && dialog->IsShown() && dialog->GetTitle() == "Open")
      return dialog;
  return nullptr;
}

// Saves the project (Ctrl+S) and compiles it (F12 on the page view);
// the compile log, which ends "---------- Successful" when it compiled.
inline std::string SaveAndCompile(qv::windows::CMainFrame& frame, qv::windows::CPageViewWindow& window,
                                  CPrjDoc& document) {
  wxUIActionSimulator().Char('S', wxMOD_CONTROL);
  EXPECT_TRUE(WaitUntil([&] { return !document.IsModified(); }));
  Mouse clicker;
  EXPECT_TRUE(clicker.MoveTo(&window, wxPoint(window.GetClientSize().x - 8, window.GetClientSize().y - 8)));
  clicker.Simulator().MouseClick();
  EXPECT_TRUE(WaitUntil([&] { return window.HasFocus(); }));
  auto logHas = [&](const char* text) {
    for (const CString& line : frame.Output().GetLines())
      if (line.Find(text) >= 0) return true;
    return false;
  };
  wxUIActionSimulator().Char(WXK_F12);
  EXPECT_TRUE(WaitUntil([&] { return logHas(" Successful ") || logHas(" Failed ") || logHas(" Canceled "); }, 90000));
  std::string log;
  for (const CString& line : frame.Output().GetLines()) log += std::string(line.GetString()) + "\n";
  return log;
}

inline bool CompiledWell(const std::string& log) { return log.find("---------- Successful") != std::string::npos; }

// The first step in an object's dialog: once its sheet is up, the
// "Graphic" tab.
inline ModalDriver::Step GraphicTabStep() {
  return {[] { return ShownObjectDialog() && Shown<wxNotebook>(ShownObjectDialog(), "m_sheet"); },
          [] { EXPECT_TRUE(ClickSheetTab(*ShownObjectDialog(), "Graphic")); }};
}

// The file dialog's steps: once it shows the folder, its first file is
// clicked (the chooser's list is the toolkit's own widget: the wait is on
// the selection it makes); once that file is the selection, OK.
inline ModalDriver::Step ClickFirstFileStep(wxFileCtrl*& files, const std::string& folder) {
  return {[&files, folder] {
            wxDialog* open = ShownGraphicFileDialog();
            files = open ? Shown<wxFileCtrl>(open, "m_fileList") : nullptr;
            return files && OnScreen(files) && files->GetDirectory() == wxString(folder);
          },
          [&files] {
            PumpUntilIdle();
            wxUIActionSimulator sim;
            sim.MouseMove(files->ClientToScreen(wxPoint(files->GetClientSize().x * 2 / 3, 78)));
            sim.MouseClick();
          }};
}
inline ModalDriver::Step ConfirmFileStep(wxFileCtrl*& files, const std::string& path) {
  return {[&files, path] { return files->GetPath() == wxString(path); },
          [] { ClickOn(ShownGraphicFileDialog()->FindWindow(wxID_OK)); }};
}

class GraphicPageWindowsTest : public WindowsTest {
 protected:
  // A project for the PC runtime with one page of 1024 x 768, opened in
  // the frame; its page view (null when it did not come).
  qv::windows::CPageViewWindow* OpenRuntimePage(const char* project, const char* pageName) {
    std::filesystem::create_directories(File("projects"));
    {
      CPrjDoc written;
      written.UseProjectContext(&shell->GetProjectContext());
      if (!written.NewProjectOfType(Path(std::string("projects/") + project), "VELKOR")) return nullptr;
      CPrjItem* page = written.CreatePageItem(pageName, FALSE);
      if (!page) return nullptr;
      page->SetPageSize(1024, 768);
      if (!written.OnSaveDocument(written.GetPathName())) return nullptr;
    }
    MakeFrame();
    SizeFrame(1280, 900);
    if (shell->OpenProjectFile(Path(std::string("projects/") + project)) != CQuorvelShell::kOpened) return nullptr;
    return ShowOpenedPage(pageName);
  }
  // A project for a desk panel with dynamic graphics (the program's
  // placeholder picture in its graphics folder, as the program ships it)
  // with one page, opened in the frame; its page view (null when it did not
  // come).
  qv::windows::CPageViewWindow* OpenDynamicGraphicPage(const char* project, const char* pageName) {
    std::filesystem::create_directories(File("data/Graphics"));
    std::filesystem::copy_file(QV_SOURCE_ROOT "/data/Graphics/~Norvane Dynamic Graphic.jpg",
                               File("data/Graphics/~Norvane Dynamic Graphic.jpg"));
    std::filesystem::create_directories(File("projects"));
    const CString projectPath = Path(std::string("projects/") + project);
    {
      CPrjDoc written;
      written.UseProjectContext(&shell->GetProjectContext());
      if (!written.NewProjectOfType(projectPath, "TPS-770") || !written.CreatePageItem(pageName, FALSE) ||
          !written.OnSaveDocument(written.GetPathName()))
        return nullptr;
    }
    MakeFrame();
    SizeFrame(1280, 900);
    if (shell->OpenProjectFile(projectPath) != CQuorvelShell::kOpened) return nullptr;
    return WaitForActivePageView();
  }
  // An object of the kind put on the shown page, as the insertion tool
  // would.
  static CDrawObj* PlaceObject(qv::windows::CPageViewWindow& window, int classId, const CRect& rect) {
    CDrawObj* object = CQWNObjectFactory().NewObject(classId, TRUE, rect.left, rect.top, rect.right, rect.bottom);
    if (!object) return nullptr;
    object->SetPageItem(window.Page());
    if (window.Page()->AddObject(object) != 1) {
      delete object;
      return nullptr;
    }
    window.View()->InvalidateAll();
    return object;
  }
  // The folder the graphic file dialog starts in, showing PNG files.
  void StartFileDialogIn(const std::string& folder) {
    std::filesystem::create_directories(folder);
    WritePrivateProfileString("Folders", "LastGraphicsDirSelected", CString(folder.c_str()),
                              GetQuorvelApp().GetIniFilePath());
    WritePrivateProfileString("Graphics", "TypeIndex", "5", GetQuorvelApp().GetIniFilePath());
  }
};

}  // namespace qvguitest
