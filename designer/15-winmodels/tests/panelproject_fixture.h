#pragma once

// A test with the program's shell over the device database and one new
// project of the panel type a test asks for (the panel becomes current).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/shell.h"
#include "qvui/msgbox.h"
#include "shell_test_support.h"

namespace winmodelstest {

class PanelProjectTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    // What the shell's projects report reaches `reports`, not a box.
    shell->GetProjectContext().report = [this](const CString& text, UINT) { reports.push_back(text.GetString()); };
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
  }
  void TearDown() override {
    if (m_bBoxesTaken) qv::ui::SetMessageBoxPresenter(m_previousBoxes);
    document.reset();
    shell.reset();
    ShellTest::TearDown();
  }
  CPrjDoc& Project(const char* panel) {
    document = std::make_unique<CPrjDoc>();
    document->UseProjectContext(&shell->GetProjectContext());
    EXPECT_TRUE(document->NewProjectOfType(Path(std::string("p-") + panel + ".qvp"), panel)) << panel;
    EXPECT_EQ(pnlSetCurrentPanelType(panel), PNL_OK);
    return *document;
  }

  // From now on the message boxes' texts go to `boxes` and each is
  // answered with `answer`.
  void TakeMessageBoxes() {
    m_bBoxesTaken = true;
    m_previousBoxes = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& request) {
      boxes.push_back(request.text.GetString());
      return answer;
    });
  }

  std::unique_ptr<CQuorvelShell> shell;
  std::unique_ptr<CPrjDoc> document;
  std::vector<std::string> boxes;
  std::vector<std::string> reports;
  int answer = IDOK;

 private:
  bool m_bBoxesTaken = false;
  qv::ui::MessageBoxPresenter m_previousBoxes;
};

}  // namespace winmodelstest
