// A designer's session with Kelvo Graphics pages who takes controls from
// the control browser: the browser shown from the View menu with its
// first folder open, and a control of it dropped onto a page.
#pragma once

#include <wx/dnd.h>
#include <wx/listctrl.h>

#include "qvwindows/controlbrowserwindow.h"
#include "qvwindows/pageviewwindow.h"
#include "qvpageview/pageview.h"
#include "synthetic_user.h"

namespace qvguitest {

class ControlBrowserUserTest : public RichPageUserTest {
 protected:
  // The browser's list once its first folder shows the control named;
  // null when any of it fails.
  wxListCtrl* OpenFirstFolder(const char* control) {
    Choose(qv::windows::cmd::kControlBrowser);
    auto* bar = dynamic_cast<qv::windows::CControlBrowserBar*>(frame->Aui().GetPane("ControlBrowser").window);
    if (!bar) return nullptr;
    bar->SetViewMode(CControlBrowserModel::kListLarge);
    qv::windows::CFolderBarModel& folders = bar->Folders();
    if (!WaitUntil([&] { return bar->IsShownOnScreen() && folders.GetFolderCount() == 5; })) return nullptr;
    const bool folderOpen = RepeatUntil(
        [&] {
          const wxSize size = bar->GetClientSize();
          const CRect r = folders.FolderRect(0, CRect(0, 0, size.x, size.y));
          Click(bar, wxPoint(r.CenterPoint().x, r.CenterPoint().y));
        },
        [&] { return folders.GetSelected() == 0; }, 3, 3000);
    wxListCtrl* list = bar->List();
    if (!folderOpen || !WaitUntil([&] { return list->FindItem(-1, control) != wxNOT_FOUND; })) return nullptr;
    return list;
  }
  // The control dropped at a page point as the toolkit hands the drop to
  // the page (its own drag loop does not finish under the test server).
  static bool DropControl(qv::windows::CPageViewWindow& window, CPoint target, const char* control) {
    window.View()->DocToClient(target);
    auto* drop = dynamic_cast<wxTextDropTarget*>(window.GetDropTarget());
    return drop && drop->OnDropText(target.x, target.y, qv::windows::CControlBrowserBar::DragText(control));
  }
};

}  // namespace qvguitest
