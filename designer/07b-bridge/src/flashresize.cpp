// Fitting a rich page to a new panel size: the page's size and rotated
// size, and its children's places, sizes and label fonts, written into the
// records and their position-and-size rows. The container is loaded again
// by the caller afterwards.
#include <algorithm>
#include <utility>

#include "qvbridge/flashcontainer.h"

namespace {

int Nearest(double value) { return CFlashContainer::RoundHalfAwayFromZero(value); }

int OffsetOf(const CFlashContainer::PageResizeFacts& facts, int width, int height) {
  return facts.offsetOf ? facts.offsetOf(width, height) : 0;
}

// The rotated size of the fitted page's own record, from the page size it
// had and the panel's new rotated size.
void FitRotatedSize(mySWF& record, const CFlashContainer::PageResizeFacts& facts, const CString& panelType,
                    const CSize& oldRotated, const CSize& newRotated, int width, int height) {
  const int offset = OffsetOf(facts, newRotated.cx, newRotated.cy);
  const CSize page = facts.pageSize;
  const bool given = facts.useGivenRotatedSize;
  if (panelType == "Norvane App" && !facts.orientationLocked) {
    // An app panel that turns keeps the page's share of the rotated panel.
    if (oldRotated.cx != 0)
      record.RotatedWidth =
          std::min(Nearest(record.RotatedWidth * static_cast<double>(newRotated.cx) / oldRotated.cx), newRotated.cx);
    if (oldRotated.cy != 0)
      record.RotatedHeight =
          std::min(Nearest(record.RotatedHeight * static_cast<double>(newRotated.cy) / oldRotated.cy), newRotated.cy);
    return;
  }
  if (page.cy == height && page.cx == width) {
    record.RotatedWidth = given ? newRotated.cx : page.cy + offset;
    record.RotatedHeight = given ? newRotated.cy : page.cx - offset;
  } else if (page.cy == height && page.cx < width) {
    record.RotatedHeight = given ? newRotated.cy : width - offset;
    record.RotatedWidth = std::min(page.cx, newRotated.cx);
  } else if (page.cy < height && page.cx == width) {
    record.RotatedWidth = given ? newRotated.cx : height + offset;
    record.RotatedHeight = std::min(page.cy, newRotated.cy);
  } else {
    record.RotatedWidth = std::min(page.cx, newRotated.cx);
    record.RotatedHeight = std::min(page.cy, newRotated.cy);
  }
}

}  // namespace

CSize CFlashContainer::ResizePageContents(mySWF& record, bool projectLevel, int oldWidth, int oldHeight, int newWidth,
                                          int newHeight, const CString& panelType, bool force, PageResizeFacts& facts) {
  // Sizes of none give nothing to scale by.
  if (oldWidth <= 0 || oldHeight <= 0 || newWidth <= 0 || newHeight <= 0) return CSize(0, 0);
  const double xr = static_cast<double>(newWidth) / oldWidth;
  const double yr = static_cast<double>(newHeight) / oldHeight;

  // The panel's rotated size before and after; the project keeps the new
  // size's offset.
  const int oldOffset = OffsetOf(facts, oldWidth, oldHeight);
  const int newOffset =
      newWidth == oldWidth && newHeight == oldHeight ? oldOffset : OffsetOf(facts, newWidth, newHeight);
  CSize oldRotated(oldHeight + oldOffset, oldWidth - oldOffset);
  CSize newRotated(newHeight + newOffset, newWidth - newOffset);
  if (facts.useGivenRotatedSize) {
    oldRotated = CSize(oldHeight, oldWidth);
    newRotated = facts.givenRotatedSize;
  }
  facts.rotationOffset = newOffset;
  const CSize recordOldRotated(record.RotatedWidth, record.RotatedHeight);

  if (facts.scaleSubpages && (force || facts.subpage))
    FitRotatedSize(record, facts, panelType, oldRotated, newRotated, newWidth, newHeight);

  // The page's own size: scaled with the panel when forced or when it
  // scales itself, else only cut to the panel when it is too big.
  const CSize page = facts.pageSize;
  CSize fitted = page;
  if (force || facts.oversize || (!facts.applyToAllPages && facts.ownScaleSubpages && facts.subpage)) {
    if (force || facts.ownScaleSubpages)
      fitted = CSize(Nearest(page.cx * xr), Nearest(page.cy * yr));
    else
      fitted = CSize(std::min(page.cx, newWidth), std::min(page.cy, newHeight));
    if (!facts.scaleSubpages && facts.subpage &&
        (facts.rackName == "PELIXUI_VELKOR" || facts.rackName == "PELIXUI_VELKOR-WEB"))
      fitted = CSize(std::min(page.cx, newWidth), std::min(page.cy, newHeight));
  }
  record.Width = fitted.cx;
  record.Height = fitted.cy;
  if (!record.PropertyRoot) return fitted;
  record.WriteSizeRows("PositionAndSize", fitted.cx, fitted.cy);

  // A page takes the panel's rotated size; a subpage keeps its own, which
  // its children are then fitted to.
  CSize childRotated = newRotated;
  if (facts.rotationSupported) {
    if (!facts.subpage) {
      record.RotatedWidth = newRotated.cx;
      record.RotatedHeight = newRotated.cy;
    } else {
      childRotated = CSize(record.RotatedWidth, record.RotatedHeight);
    }
    record.WriteSizeRows("RotatedPositionAndSize", record.RotatedWidth, record.RotatedHeight);
  }
  if (projectLevel) return fitted;

  for (const std::unique_ptr<mySWF>& each : m_children) {
    mySWF& child = *each;
    if (child.Left == -1 || child.Top == -1) continue;  // never placed
    if (!child.IsSubpageRef) {
      if (facts.scaleControls) {
        child.Left = Nearest(child.Left * xr);
        child.Top = Nearest(child.Top * yr);
        child.Width = Nearest(child.Width * xr);
        child.Height = Nearest(child.Height * yr);
        ScaleChildRotatedForPageResize(child, recordOldRotated.cx, recordOldRotated.cy, childRotated.cx,
                                       childRotated.cy, facts);
      }
      // The labels follow the direction that grew least.
      if (yr > xr && oldRotated.cx != childRotated.cx)
        ScaleChildText(child, facts.scaleControls ? xr : 1.0, facts.keepSmallFonts);
      else if (yr <= xr && oldRotated.cy != childRotated.cy)
        ScaleChildText(child, facts.scaleControls ? yr : 1.0, facts.keepSmallFonts);
    } else {
      bool found = false;
      const mySWF* subpage = facts.pageRecord ? facts.pageRecord(child.Name, found) : nullptr;
      if (found && !subpage) continue;
      if (subpage) {
        if (facts.scaleControls) {
          child.Left = Nearest(child.Left * xr);
          child.Top = Nearest(child.Top * yr);
        }
        // A reference is as big as its subpage.
        child.Width = subpage->Width;
        child.Height = subpage->Height;
        child.RotatedWidth = subpage->RotatedWidth;
        child.RotatedHeight = subpage->RotatedHeight;
        const CSize rotatedPanel = facts.projectRotatedSize;
        if (subpage->Width == facts.projectPageSize.cx && subpage->Height == facts.projectPageSize.cy) {
          child.RotatedHeight -= facts.rotationOffset;
          child.RotatedWidth += facts.rotationOffset;
        } else {
          if (rotatedPanel.cx >= child.RotatedWidth && rotatedPanel.cy < child.RotatedHeight)
            child.RotatedHeight = rotatedPanel.cy;
          if (rotatedPanel.cy >= child.RotatedHeight && rotatedPanel.cx < child.RotatedWidth)
            child.RotatedWidth = rotatedPanel.cx;
        }
      }
    }
    WriteChildGeometryToProperties(child, 0);
    if (facts.rotationSupported) WriteChildGeometryToProperties(child, 1);
  }
  return fitted;
}

double CFlashContainer::ScaleChildForPageResize(mySWF& child, int oldWidth, int oldHeight, int newWidth, int newHeight,
                                                const PageResizeFacts& facts) {
  if (oldWidth <= 0 || oldHeight <= 0 || newWidth <= 0 || newHeight <= 0) return 1.0;
  if (child.Left == -1 || child.Top == -1) return 1.0;  // never placed
  const double xr = static_cast<double>(newWidth) / oldWidth;
  const double yr = static_cast<double>(newHeight) / oldHeight;
  const bool scale = facts.scaleControls;
  const int widthBefore = child.Width, heightBefore = child.Height;
  if (child.IsSubpageRef) {
    // A reference is as big as the subpage it shows.
    bool found = false;
    const mySWF* subpage = facts.pageRecord ? facts.pageRecord(child.Name, found) : nullptr;
    if (subpage && scale) {
      child.Left = Nearest(child.Left * xr);
      child.Top = Nearest(child.Top * yr);
      child.Width = subpage->Width;
      child.Height = subpage->Height;
    }
  } else if (scale) {
    child.Left = Nearest(child.Left * xr);
    child.Top = Nearest(child.Top * yr);
    child.Width = Nearest(child.Width * xr);
    child.Height = Nearest(child.Height * yr);
  }
  // The labels follow the direction that grew least.
  if (yr > xr && child.Width != widthBefore)
    ScaleChildText(child, scale ? xr : 1.0, facts.keepSmallFonts);
  else if (child.Height != heightBefore)
    ScaleChildText(child, scale ? yr : 1.0, facts.keepSmallFonts);
  // A child the loaded container shows takes its new place there.
  if (m_bPageLoaded && FindChildById(child.SwfId) == &child && !RotatedLayout())
    SetChildTransform(child.SwfId, child.Left, child.Top);
  return oldHeight == 10 ? 1.0 : static_cast<double>(newHeight - 10) / (oldHeight - 10);
}

void CFlashContainer::ScaleRotatedPosition(mySWF& child, int fromWidth, int fromHeight, int toWidth, int toHeight,
                                           const PageResizeFacts& facts) {
  if (!facts.rotationSupported || fromWidth <= 0 || fromHeight <= 0 || toWidth <= 0 || toHeight <= 0) return;
  if (child.RotatedLeft == -1 || child.RotatedTop == -1) return;
  child.RotatedLeft = Nearest(child.RotatedLeft * static_cast<double>(toWidth) / fromWidth);
  child.RotatedTop = Nearest(child.RotatedTop * static_cast<double>(toHeight) / fromHeight);
}

void CFlashContainer::SwapChildLayout(mySWF& child) {
  std::swap(child.Left, child.RotatedLeft);
  std::swap(child.Top, child.RotatedTop);
  std::swap(child.Width, child.RotatedWidth);
  std::swap(child.Height, child.RotatedHeight);
  std::swap(child.ScaleX, child.RotatedScaleX);
  std::swap(child.ScaleY, child.RotatedScaleY);
}

double CFlashContainer::ScaleChildRotatedForPageResize(mySWF& child, int oldWidth, int oldHeight, int newWidth,
                                                       int newHeight, const PageResizeFacts& facts) {
  if (!facts.rotationSupported || oldWidth <= 0 || oldHeight <= 0) return 1.0;
  // A child never placed in the rotated layout keeps its mark.
  if (child.RotatedLeft == -1 || child.RotatedTop == -1) return 1.0;
  const double xr = static_cast<double>(newWidth) / oldWidth;
  const double yr = static_cast<double>(newHeight) / oldHeight;
  if (child.IsSubpageRef) {
    bool found = false;
    const mySWF* subpage = facts.pageRecord ? facts.pageRecord(child.Name, found) : nullptr;
    if (!subpage) return 1.0;
    if (facts.projectScaleControls) {
      child.RotatedLeft = Nearest(child.RotatedLeft * xr);
      child.RotatedTop = Nearest(child.RotatedTop * yr);
    }
    child.RotatedWidth = subpage->RotatedWidth;
    child.RotatedHeight = subpage->RotatedHeight;
  } else {
    child.RotatedLeft = Nearest(child.RotatedLeft * xr);
    child.RotatedTop = Nearest(child.RotatedTop * yr);
    child.RotatedWidth = Nearest(child.RotatedWidth * xr);
    child.RotatedHeight = Nearest(child.RotatedHeight * yr);
  }
  return oldHeight == 10 ? 1.0 : static_cast<double>(newHeight - 10) / (oldHeight - 10);
}
