// File > Export Archive... under a display: the open project goes into
// "<title>.qva" beside it, and the message log says where.
#include <filesystem>

#include <wx/listbox.h>

#include "qvwinmodels/commandtable.h"
#include "qvzip/zip.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

class ProjectArchiveUse : public SyntheticUserTest {
 protected:
  bool OutputHas(const CString& text) const {
    for (const CString& line : frame->Output().GetLines())
      if (line.Find(text) >= 0) return true;
    return false;
  }
};

TEST_F(ProjectArchiveUse, ExportArchiveWritesTheProjectBesideItAndTellsWhereInTheMessageLog) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  const std::filesystem::path project(demo->GetProjectFilePath().GetString());
  const std::filesystem::path archive = std::filesystem::path(project).replace_extension(".qva");
  ASSERT_FALSE(std::filesystem::exists(archive));
  Choose(qv::windows::cmd::kExportArchive);
  ASSERT_TRUE(WaitUntil([&] { return OutputHas(CString("    [ output ]: ") + archive.string().c_str()); }, 10000))
      << Said();
  EXPECT_TRUE(OutputHas("---------- DONE ----------")) << [&] {
    std::string all;
    for (const CString& line : frame->Output().GetLines()) all += std::string(line.GetString()) + "\n";
    return all;
  }();
  // The message log shows the four lines.
  auto* log = dynamic_cast<wxListBox*>(frame->Aui().GetPane("MessageLog").window);
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return frame->IsPaneShown("MessageLog") && OnScreen(log) && log->GetCount() == 4; }, 3000));
  KeepShot(SettledShot(wxRect(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize())), "export-archive-log.png");
  qv::zip::Reader reader;
  ASSERT_TRUE(reader.Open(archive.string()));
  ASSERT_EQ(reader.Entries().size(), 1u);
  EXPECT_EQ(reader.Entries()[0].name, project.filename().string());
}

}  // namespace
