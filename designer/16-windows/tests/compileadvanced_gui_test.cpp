// The compile page's "Advanced..." under a display: for a project of the
// panel PC running the runtime, Project Properties, its Compile page,
// Advanced...; a tag typed into the entries before the runtime control is
// coloured as it is typed (strings blue, tags green), and OK takes the
// entries into the project.
#include <wx/notebook.h>
#include <wx/stc/stc.h>

#include <filesystem>

#include "qvdocument/prjdata.h"
#include "qvwinmodels/commandtable.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

class CompileAdvancedUse : public SyntheticUserTest {
 protected:
  // A one-page project of the panel PC that runs the runtime (a type
  // number of its own: its output is a web folder), written and opened.
  CPrjDoc* OpenRuntimeProject() {
    std::filesystem::create_directories(File("panels"));
    const CString path = Path("panels/Runtime.qvp");
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    if (!made->NewProjectOfType(path, "RTP-1000") || !made->CreatePageItem("Main", FALSE) ||
        !made->OnSaveDocument(path))
      return nullptr;
    DropProject(made);
    if (shell->OpenProjectFile(path) != CQuorvelShell::kOpened) return nullptr;
    return shell->GetLastOpenedDocument();
  }
  // The letters of the characters' colours: n black, s blue, t green.
  static std::string Looks(wxStyledTextCtrl& edit) {
    std::string out;
    for (int i = 0; i < edit.GetLength(); ++i) {
      const wxColour c = edit.StyleGetForeground(edit.GetStyleAt(i));
      out += c == wxColour(0, 0, 255) ? 's' : c == wxColour(0, 175, 0) ? 't' : 'n';
    }
    return out;
  }
};

TEST_F(CompileAdvancedUse, ATypedTagIsColouredAsItIsTypedAndOkKeepsTheEntries) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* doc = OpenRuntimeProject();
  ASSERT_NE(doc, nullptr);
  doc->GetPrjData()->m_strWebText[1] = "<BODY>";
  bool typed = false;
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      auto* book = Child<wxNotebook>(sheet, "m_pages");
      ASSERT_NE(book, nullptr);
      int compile = wxNOT_FOUND;
      for (size_t i = 0; i < book->GetPageCount(); ++i)
        if (book->GetPageText(i) == "Compile") compile = static_cast<int>(i);
      ASSERT_NE(compile, wxNOT_FOUND);
      // The Compile tab clicked where the tab row shows it.
      std::optional<wxPoint> tab;
      for (int y = 2; y < 60 && !tab; y += 3)
        for (int x = 2; x < book->GetClientSize().x && !tab; x += 4)
          if (book->HitTest(wxPoint(x, y)) == compile) tab = wxPoint(x + 6, y + 4);
      ASSERT_TRUE(tab.has_value());
      Click(book, *tab);
      ASSERT_TRUE(WaitUntil([&] { return book->GetSelection() == compile; }));
      wxWindow* advanced = sheet.FindWindow("m_advanced");
      ASSERT_NE(advanced, nullptr);
      ASSERT_TRUE(WaitUntil([&] { return advanced->IsShownOnScreen() && advanced->IsEnabled(); }));
      DialogHand inner("Advanced", [&](wxDialog& dialog) {
        auto* before = dynamic_cast<wxStyledTextCtrl*>(dialog.FindWindow("m_entriesBefore"));
        ASSERT_NE(before, nullptr);
        // The stored entries, coloured at once, with the line break the
        // dialog gives them.
        EXPECT_EQ(before->GetValue(), "<BODY>\r\n");
        EXPECT_EQ(Looks(*before), "nttttnnn");
        EXPECT_TRUE(dialog.FindWindow("m_objectTag")->GetLabel().Contains("WIDTH=\""));
        Click(before);
        ASSERT_TRUE(WaitUntil([&] { return before->HasFocus(); }));
        Press(WXK_END, wxMOD_CONTROL);
        m_sim.Text("<a href=\"x\">go</a>");
        ASSERT_TRUE(WaitUntil([&] { return before->GetValue().EndsWith("</a>"); }, 10000)) << before->GetValue();
        EXPECT_EQ(Looks(*before),
                  "nttttnnn"
                  "nttttttttstn"
                  "nn"
                  "nttn");
        typed = true;
        Shoot(dialog, "compile-advanced-dialog.png");
        Click(dialog.FindWindow(wxID_OK));
      });
      Click(advanced);
      ASSERT_TRUE(WaitUntil([&] { return inner.Seen() && sheet.IsActive(); }, 20000));
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(qv::windows::cmd::kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  ASSERT_TRUE(typed);
  EXPECT_EQ(std::string(doc->GetPrjData()->m_strWebText[1].GetString()), "<BODY>\r\n<a href=\"x\">go</a>");
}

}  // namespace
