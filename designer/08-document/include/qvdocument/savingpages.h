// Who hears of each page item as a save writes it, and of the status text
// an open shows as it reads each page and binds the pages' resources, and
// of how far that binding has come: the configuration-tool link, which
// reports the pages of a save and the texts and progress of an open the
// tool asked for.
#pragma once

#include <functional>

#include "qvcore/cstring.h"

class CPrjDoc;
class CPrjItem;

namespace qv::document {

using SavingPageObserver = std::function<void(const CPrjItem& page)>;
// Replaces the observer (an empty one: nobody hears).
void SetSavingPageObserver(SavingPageObserver observer);
// Called by the page item as it is written.
void NotifySavingPage(const CPrjItem& page);

// FALSE stops the open (the tool cancelled it).
using LoadingPageObserver = std::function<BOOL(CPrjDoc& document, const CString& text)>;
void SetLoadingPageObserver(LoadingPageObserver observer);
// Called by the page item as it is read, with the text it shows; FALSE
// when the open is to stop.
BOOL NotifyLoadingPage(CPrjDoc& document, const CString& text);

// The share of the pages whose resources are bound (0 to 100); FALSE when
// the open is to stop. Nobody hearing: the open is not reported.
using LoadingProgressObserver = std::function<BOOL(CPrjDoc& document, int percent)>;
void SetLoadingProgressObserver(LoadingProgressObserver observer);
BOOL IsLoadingProgressObserved();
BOOL NotifyLoadingProgress(CPrjDoc& document, int percent);

}  // namespace qv::document
