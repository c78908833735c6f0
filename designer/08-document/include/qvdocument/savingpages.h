// Who follows one save or one open of a project as it goes: the
// configuration-tool link follows the saves and opens the tool asked for,
// reporting the page items a save writes and the status texts and progress
// of an open. A follower is handed to the save or open it follows
// (CPrjDoc::OnSaveDocument, CQPCDocTemplate::OpenProjectDocument) and hears
// of that project only.
#pragma once

#include "qvcore/cstring.h"

class CPrjDoc;
class CPrjItem;

namespace qv::document {

// Hears each page item as the save writes it.
class IPageSaveFollower {
 public:
  virtual void OnSavingPage(const CPrjItem& page) = 0;

 protected:
  ~IPageSaveFollower() = default;
};

// Hears the status text the open shows as it reads each page and binds the
// pages' resources, and the share of the pages whose resources are bound
// (0 to 100). FALSE from either stops the open (the tool cancelled it).
class IProjectOpenFollower {
 public:
  virtual BOOL OnLoadingPage(CPrjDoc& document, const CString& text) = 0;
  virtual BOOL OnLoadingProgress(CPrjDoc& document, int percent) = 0;

 protected:
  ~IProjectOpenFollower() = default;
};

// Called by the page item as it is written: the follower of its project's
// save hears it.
void NotifySavingPage(const CPrjItem& page);
// Called by the open with the text it shows; FALSE when the open is to
// stop. Nobody following: TRUE.
BOOL NotifyLoadingPage(CPrjDoc& document, const CString& text);
// Whether the open of the project is followed (unfollowed opens do not
// report their progress).
BOOL IsLoadingProgressObserved(const CPrjDoc& document);
BOOL NotifyLoadingProgress(CPrjDoc& document, int percent);

}  // namespace qv::document
