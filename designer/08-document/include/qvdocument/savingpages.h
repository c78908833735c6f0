// Who hears of each page item as a save writes it: the configuration-tool
// link, which reports the pages of a save the tool asked for.
#pragma once

#include <functional>

class CPrjItem;

namespace qv::document {

using SavingPageObserver = std::function<void(const CPrjItem& page)>;
// Replaces the observer (an empty one: nobody hears).
void SetSavingPageObserver(SavingPageObserver observer);
// Called by the page item as it is written.
void NotifySavingPage(const CPrjItem& page);

}  // namespace qv::document
