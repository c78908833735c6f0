// The Join Manager on the screen: a modeless sheet over the main window
// with a page per join kind of the panel (qvwinmodels/joinmanager.h). The
// project document opens and closes it through its window services; its
// active page follows the document's kJoinsChanged (RefreshJoinManager).
#pragma once

#include <functional>

#include <wx/dialog.h>
#include <wx/window.h>

#include "qvdocument/projectops.h"

namespace qv::windows {

// Sets the document's join manager services: the sheet made over the
// frame, brought to the front, destroyed; help opens a topic.
void SetJoinManagerServices(qv::document::WindowServices& services, wxWindow* frame, std::function<void(int)> help);

// A sheet of the analog, digital and serial pages over no project (for
// the test that opens every dialog), keeping its page in the settings file
// ini; the caller destroys it.
wxDialog* MakeJoinManagerSheet(wxWindow* parent, const CString& ini);

// The open sheet of a document, or null.
wxWindow* FindJoinManager(const CPrjDoc* document);
// The document's open sheet shows its active page's joins again (nothing
// without one).
void RefreshJoinManager(CPrjDoc& document);

}  // namespace qv::windows
