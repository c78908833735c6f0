// The project tree's queue of Kelvo Graphics pages to open: their editors
// open one after another, each once the one before has loaded.
#include <algorithm>
#include <utility>
#include <vector>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvshell/shell.h"
#include "qvwinmodels/prjtree.h"

namespace qv::windows {

namespace {

// Steps a queued page may wait for the one before it to load.
constexpr int kMaxWaitSteps = 8;
// The page-opening timer's period (ms).
constexpr int kPageOpenPeriod = 2000;

bool IsPageOf(const CPrjDoc* document, const CPrjItem* page) { return document && document->FindPage(page); }

}  // namespace

void CPrjTreeModel::QueuePageToOpen(CPrjItem& page) {
  CPrjDoc* document = page.GetDocument();
  if (!document) return;
  if (!m_openQueue.empty()) {
    const bool queued =
        std::any_of(m_openQueue.begin(), m_openQueue.end(), [&](const auto& entry) { return entry.second == &page; });
    if (!queued) m_openQueue.emplace_back(document, &page);
    return;
  }
  // The limit warning gives the queue up itself.
  if (m_shell.WarnIfMemoryLimitReached()) {
    ClearOpenQueue();
    return;
  }
  m_openQueue.emplace_back(document, &page);
  m_shell.SetIdleTimer(1, kPageOpenPeriod);
  m_shell.SetPageReady(TRUE);
  OpenNextQueuedPage();
}

void CPrjTreeModel::ClearOpenQueue() {
  m_openQueue.clear();
  m_shell.SetIdleTimer(0, 0);
  m_shell.SetPageReady(TRUE);
  m_shell.SetPageOpenSteps(0);
}

void CPrjTreeModel::OpenNextQueuedPage() {
  // Entries whose page or project went meanwhile are dropped.
  m_openQueue.erase(std::remove_if(m_openQueue.begin(), m_openQueue.end(),
                                   [](const auto& entry) { return !IsPageOf(entry.first, entry.second); }),
                    m_openQueue.end());
  if (m_shell.IsIdleDone() || m_openQueue.empty()) {
    if (m_openQueue.empty()) {
      m_shell.SetPageOpenSteps(0);
      m_shell.SetIdleTimer(0, 0);
      return;
    }
    m_shell.SetPageReady(FALSE);
    const auto [document, page] = m_openQueue.front();
    // The entry stays until its page has loaded.
    if (m_host) m_host->OpenPageView(*document, *page);
    return;
  }
  const int steps = m_shell.GetPageOpenSteps() + 1;
  if (steps > kMaxWaitSteps) {
    m_shell.SetPageReady(TRUE);
    m_shell.SetPageOpenSteps(0);
  } else {
    m_shell.SetPageOpenSteps(steps);
  }
}

void CPrjTreeModel::RemoveLoadedFromOpenQueue() {
  m_openQueue.erase(std::remove_if(m_openQueue.begin(), m_openQueue.end(),
                                   [&](const auto& entry) {
                                     return !IsPageOf(entry.first, entry.second) ||
                                            (m_host && m_host->IsPageViewLoaded(*entry.second));
                                   }),
                    m_openQueue.end());
}

std::vector<CPrjItem*> CPrjTreeModel::GetOpenQueue() const {
  std::vector<CPrjItem*> pages;
  for (const auto& entry : m_openQueue) pages.push_back(entry.second);
  return pages;
}

}  // namespace qv::windows
