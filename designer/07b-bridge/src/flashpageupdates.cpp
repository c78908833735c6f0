// A page's container has loaded the page: the document's work that opens
// its pages one at a time hears of it.
#include "qvbridge/flashcontainer.h"
#include "qvbridge/flashpagehost.h"

namespace {
constexpr unsigned kCmdUpdatePageLoaded = 61890;
}

void CFlashContainer::ContinuePageUpdates() {
  if (m_pPageHost && m_pPageHost->HasDocument()) m_pPageHost->PostDocumentCommand(kCmdUpdatePageLoaded);
}
