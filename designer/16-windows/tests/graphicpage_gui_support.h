// What the graphic pages' window tests share: a picture file made by
// hand, the graphic file dialog on the screen, and the shown project saved
// and compiled as a designer does it (Ctrl+S, then F12 on the page).
#pragma once

#include <wx/uiaction.h>

#include <fstream>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "qvimage/image.h"

namespace qvguitest {

// A PNG picture of one colour.
inline std::string WritePngPicture(const std::string& path, int width, int height, qv::image::Rgba colour) {
  qv::image::Image picture(width, height, colour);
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(qv::image::EncodePng(picture, bytes));
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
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

}  // namespace qvguitest
