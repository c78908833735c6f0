// The windows of a graphic page's panels: each shows what its panel's
// model holds and hands every click and edit to it.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <memory>

#include "qvobjdialogs/graphicpage.h"

class CImageResource;
class wxScrollBar;

namespace qv::windows {

class CGraphicPanelWindow {
 public:
  virtual ~CGraphicPanelWindow() = default;
  virtual wxPanel* Panel() = 0;
  virtual qv::objdialogs::CGraphicPanel& Model() = 0;
  virtual void ShowValues() = 0;
};

// One thumbnail of a frame strip: the frame's picture fitted to the slot,
// a selected frame's slot outlined in the highlight colour.
void PaintFrameThumb(wxPanel& thumb, const CImageResource* image, bool selected);

// A frame strip's scroll bar: each of its actions handed on with the
// strip's code for it (in the order of CGraphAnimation::ScrollCode) and
// the thumb's position.
void BindStripScroll(wxScrollBar& bar, std::function<void(int code, int position)> act);

// The group box around a resources panel's list takes the panel's title
// (the theme's graphics for a theme's style).
void TitleResourcesGroup(wxWindow& list, const CString& title);

// The window of the background, alignment, size, two-colour palette or
// project graphic resources panel (null for another panel); `changed` runs after each change the
// panel took, so the page shows it.
std::unique_ptr<CGraphicPanelWindow> MakeGraphicPanelWindow(wxWindow* parent, qv::objdialogs::CGraphicPanel& panel,
                                                            std::function<void()> changed);

// The window of the drawing panel (null for another panel).
std::unique_ptr<CGraphicPanelWindow> MakeGraphDrawWindow(wxWindow* parent, qv::objdialogs::CGraphicPanel& panel,
                                                         std::function<void()> changed);

// The window of the frame-list editor or of the project's pictures picked
// several at a time (null for another panel).
std::unique_ptr<CGraphicPanelWindow> MakeAnimationPanelWindow(wxWindow* parent, qv::objdialogs::CGraphicPanel& panel,
                                                              std::function<void()> changed);

// The window of the dynamic-graphic panel (null for another panel).
std::unique_ptr<CGraphicPanelWindow> MakeDynamicGraphicsWindow(wxWindow* parent, qv::objdialogs::CGraphicPanel& panel,
                                                               std::function<void()> changed);

}  // namespace qv::windows
