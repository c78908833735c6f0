// The page view a documentation report draws a page's picture with.
#pragma once

#include <memory>

#include "qvdocument/prjitem.h"
#include "qvpageview/pageview.h"

namespace qv::compile {

// Gives a page's view for its picture (the one it has, or one made for the
// time of the picture) without join numbers changed, its grid hidden.
class PictureView {
 public:
  explicit PictureView(CPrjItem* page) : m_page(page), m_previous(page->GetView()) {
    m_view = dynamic_cast<CPageView*>(m_previous);
    if (!m_view) {
      m_opened = std::make_unique<CPageView>(page->GetDocument(), page);
      m_view = m_opened.get();
    }
    m_grid = page->GetShowGrid();
    page->SetShowGrid(FALSE);
  }
  ~PictureView() {
    m_page->SetShowGrid(m_grid);
    if (m_opened) {
      m_opened.reset();
      m_page->SetView(m_previous);
    } else {
      m_view->InvalidateAll();
    }
  }
  PictureView(const PictureView&) = delete;
  PictureView& operator=(const PictureView&) = delete;
  CPageView& View() { return *m_view; }

 private:
  CPrjItem* m_page;
  CDrawView* m_previous;
  CPageView* m_view = nullptr;
  std::unique_ptr<CPageView> m_opened;
  BOOL m_grid = FALSE;
};

}  // namespace qv::compile
