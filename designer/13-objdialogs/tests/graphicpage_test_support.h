// What the graphic page's tests share: picture files made by hand and the
// program's services as a test scripts them.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvobjdialogs/graphfiledlg.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvui/msgbox.h"

namespace graphicpagetest {

using qv::objdialogs::CGraphFileDlg;
using qv::objdialogs::IGraphicPageHost;

// Every question answered with yes while it lives (the tests' quiet
// answer is no).
class YesToQuestions {
 public:
  YesToQuestions()
      : m_previous(qv::ui::SetMessageBoxPresenter([](const qv::ui::MessageBoxRequest&) { return IDYES; })) {}
  ~YesToQuestions() { qv::ui::SetMessageBoxPresenter(m_previous); }
  YesToQuestions(const YesToQuestions&) = delete;
  YesToQuestions& operator=(const YesToQuestions&) = delete;

 private:
  qv::ui::MessageBoxPresenter m_previous;
};

// A picture file of width x height in one colour.
inline std::string WritePicture(const std::string& path, int width, int height, qv::image::Rgba colour) {
  qv::image::Image picture(width, height, colour);
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(qv::image::EncodePng(picture, bytes));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The file dialog as a test runs it: what the tab asked for, the files
// the user clicks through (each handed to the dialog as a selection), then
// the answer.
class ScriptedHost : public IGraphicPageHost {
 public:
  std::optional<CString> RunGraphicFileDialog(CGraphFileDlg& dialog) override {
    ++runs;
    filterIndex = dialog.GetFilterIndex();
    folder = dialog.GetInitialFolder();
    filter = dialog.GetFilter();
    for (const CString& path : clicks) dialog.OnFileNameChange(path, CString(path.Mid(path.ReverseFind('/') + 1)));
    if (answer && !chosen.empty()) dialog.SetChosenPaths(chosen);
    return answer;
  }
  CString GetGraphicsFolderSetting() override { return "/graphics/setting"; }
  CString GetProgramGraphicsFolder() override { return "/program/Graphics/"; }
  BOOL ReplaceProjectImage(CPrjDoc&, CResourceItem& existing, const CString& path) override {
    replaced.push_back(CString(existing.GetFileName()) + " <- " + path);
    return TRUE;
  }
  // The picker: what it was opened with, then the scripted answer.
  std::optional<qv::pickers::ColourChoice> PickColour(const qv::pickers::ColourChoice& current, WORD offered) override {
    picked.push_back(current);
    offers.push_back(offered);
    return colour;
  }

  std::vector<CString> clicks;
  std::optional<CString> answer;
  // The files of a multiple selection the user confirms.
  std::vector<CString> chosen;
  int runs = 0, filterIndex = 0;
  CString folder, filter;
  std::vector<CString> replaced;
  std::optional<qv::pickers::ColourChoice> colour;
  std::vector<qv::pickers::ColourChoice> picked;
  std::vector<WORD> offers;
};

}  // namespace graphicpagetest
