// A designer at the click-assign tool: a project of one page with two
// buttons without joins, shown with the click-assign bar, and the clicks
// that give the chosen value to a button.
#pragma once

#include <wx/combobox.h>

#include <filesystem>

#include "objectdialog_driver.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/objfactory.h"
#include "qvpageview/clickassign.h"
#include "qvpageview/pageview.h"
#include "qvundo/actionhistory.h"
#include "synthetic_user.h"

namespace qvguitest {

class ClickAssignUser : public SyntheticUserTest {
 protected:
  // The project on the panel type, written, opened and shown.
  CPageView* OpenTwoButtons(const char* panelType = "TPS-100") {
    const CString path = Path("projects/buttons.qvp");
    std::filesystem::create_directories(File("projects"));
    {
      CPrjDoc made;
      made.UseProjectContext(&shell->GetProjectContext());
      if (!made.NewProjectOfType(path, panelType)) return nullptr;
      CPrjItem* page = made.CreatePageItem("Start", FALSE);
      for (int i = 0; i < 2; ++i) {
        CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 40 + 150 * i, 40, 160 + 150 * i, 100);
        if (!button) return nullptr;
        button->SetPageItem(page);
        page->AddObject(button);
        button->SetMainJoin(0);
      }
      made.SetFirstPage("Start", FALSE);
      if (!made.OnSaveDocument(path)) return nullptr;
    }
    MakeFrame();
    SizeFrame(1280, 900);
    if (shell->OpenProjectFile(path) != CQuorvelShell::kOpened) return nullptr;
    CPrjDoc* project = shell->GetLastOpenedDocument();
    CPrjItem* page = project ? project->FindPageByName("Start") : nullptr;
    if (!page) return nullptr;
    frame->SyncProjects();
    frame->ShowPage(*project, *page);
    WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; });
    qv::windows::CPageViewWindow* window = WaitForActivePageView();
    if (!window || window->Page() != page) return nullptr;
    project->SetActivePageItem(page);
    frame->ShowPane("ClickAssign", true);
    WaitUntil([&] { return OnScreen(frame->Aui().GetPane("ClickAssign").window); });
    PumpUntilIdle();
    return window->View();
  }
  static int UndoSteps(CPrjItem& page) { return page.GetUndoHistory() ? page.GetUndoHistory()->GetUndoCount() : 0; }
  // Picks the entry of a read-only combo box, as choosing it in its list
  // does.
  static void PickEntry(wxComboBox* box, const wxString& entry) {
    ASSERT_NE(box, nullptr);
    const int index = box->FindString(entry);
    ASSERT_NE(index, wxNOT_FOUND) << entry;
    box->SetSelection(index);
    wxCommandEvent picked(wxEVT_COMBOBOX, box->GetId());
    picked.SetEventObject(box);
    picked.SetInt(index);
    picked.SetString(entry);
    box->GetEventHandler()->ProcessEvent(picked);
  }
  void ClickObject(CPageView& view, CDrawObj& object) {
    qv::windows::CPageViewWindow* window = frame->ActivePageView();
    CPoint centre = object.GetPosition().CenterPoint();
    view.DocToClient(centre);
    Click(window, wxPoint(centre.x, centre.y));
  }
};

}  // namespace qvguitest
