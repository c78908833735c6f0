// Helpers of the project document's records and of its loads and saves.
#pragma once

#include "qvpanelcaps/panelref.h"
#include "qvarchive/archive.h"
#include "qvcore/cstring.h"

namespace qv::document {

// Reports a load or save that failed with the archive: sets the
// application's serialize-error flag and reports to the archive's project
// (CPrjDoc::Report), once per load or save (until the flag is cleared),
// the message that the archive's records noted, else `fallback` (nothing
// for an empty text).
void ReportArchiveFailure(const CArchive& ar, const CString& fallback);

// The default operation of a kind of the panel's remote operations (1 or
// 22): the value of its first entry, 0 when there is none.
int DefaultRemoteOperation(const qvpanelcaps::PanelRef& panel, int kind);

}  // namespace qv::document

namespace qv::document {

// A definition file's name with the characters a file name cannot hold
// (* ? \ | / : " < >) made underscores.
CString CleanDefinitionFileName(CString name);
// A new random GUID in registry form without its braces.
CString NewGuidText();

}  // namespace qv::document
