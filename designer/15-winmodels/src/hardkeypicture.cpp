/*
 * Keeps the clickable key areas of a panel picture in step with a grid of key rows. SetUp reads
 * the areas in picture pixels, FitPicture finds where the picture goes, and ScaleImageButtons
 * converts the areas to that place using the size given to TakePictureSize. Hit tests and clicks
 * work on the converted areas, so scaling has to come first.
 */
#include "qvwinmodels/hardkeypicture.h"

#include "qvapp/appmsgbox.h"
#include "qvwinmodels/hardbuttonsetup.h"

namespace qv::windows::hardkeys {

bool CHardKeyPicture::SetUp(const CString& setupPath, int keyCount, bool pageScreen) {
  m_buttons.clear();
  if (keyCount <= 0) return false;
  CHardButtonImageSetup setup;
  // Keys without a BTN keep this rectangle. It has no width, before or after scaling, so no click
  // can hit it.
  std::vector<RECT> rects(static_cast<size_t>(keyCount), RECT{-1, -1, -1, -1});
  if (!setup.ReadButtonRects(setupPath, rects)) {
    AppMessageBox("Clickable image button functionality not available for this panel.", MB_OK);
    return false;
  }
  m_frameStyle = setup.GetFrameStyle();
  m_followSelection = setup.HasButtons() != 0;
  for (int i = 0; i < keyCount; ++i) {
    ImageButton button;
    // Keys count from 1 in document order: the first BTN is key 1.
    button.key = i + 1;
    button.picture = rects[static_cast<size_t>(i)];
    m_buttons.push_back(button);
  }
  m_hasPageScreen = false;
  if (pageScreen) {
    RECT screen{-1, -1, -1, -1};
    // A failure here costs the previews but not the buttons, so SetUp still succeeds.
    if (!setup.ReadPageScreenRect(setupPath, screen))
      AppMessageBox("Preview pages not available for this panel.", MB_OK);
    // A file without a screen, or with an empty one, has no previews.
    else if (screen.left >= 0 && screen.right > screen.left && screen.bottom > screen.top) {
      m_pageScreen = screen;
      m_hasPageScreen = true;
    }
  }
  return true;
}

void CHardKeyPicture::TakePictureSize(int width, int height) {
  m_width = width;
  m_height = height;
}

RECT CHardKeyPicture::FitPicture(int left, int top, int freeWidth, int targetHeight, int pictureWidth,
                                 int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || freeWidth <= 0 || targetHeight <= 0) return RECT{left, top, left, top};
  // Fills the width first and falls back to the height when that would be too tall. A 100x100
  // picture in 200x100 has aspect 1 against 0.5, so it becomes 100x100, moved 50 to the right.
  const double aspect = static_cast<double>(pictureHeight) / pictureWidth;
  int width = freeWidth, height = static_cast<int>(freeWidth * aspect);
  if (static_cast<double>(targetHeight) / freeWidth < aspect) {
    height = targetHeight;
    width = static_cast<int>(targetHeight / aspect);
  }
  const int x = left + (freeWidth - width) / 2, y = top + (targetHeight - height) / 2;
  return RECT{x, y, x + width, y + height};
}

void CHardKeyPicture::ScaleImageButtons(const RECT& placed) {
  if (m_width <= 0 || m_height <= 0) return;
  const float fx = static_cast<float>(placed.right - placed.left) / static_cast<float>(m_width);
  const float fy = static_cast<float>(placed.bottom - placed.top) / static_cast<float>(m_height);
  auto place = [&](const RECT& r) {
    // Offsets are truncated before the origin is added: 101 at scale 0.5 with left 10 gives 60.
    return RECT{placed.left + static_cast<int>(r.left * fx), placed.top + static_cast<int>(r.top * fy),
                placed.left + static_cast<int>(r.right * fx), placed.top + static_cast<int>(r.bottom * fy)};
  };
  for (ImageButton& b : m_buttons) b.placed = place(b.picture);
  if (m_hasPageScreen) m_pageScreenPlaced = place(m_pageScreen);
}

namespace {

// Right and bottom are excluded, so neighbours sharing an edge are not both hit.
bool Inside(const RECT& r, POINT at) { return at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom; }

}  // namespace

bool CHardKeyPicture::HitsKey(POINT at) const {
  for (const ImageButton& b : m_buttons)
    if (Inside(b.placed, at)) return true;
  return false;
}

// Ctrl toggles the hit key and leaves the others alone. Without it the other keys are deselected
// and reported too, so a click beside the keys clears the selection.
bool CHardKeyPicture::ClickPicture(POINT at, bool ctrl, const std::function<void(int, bool)>& selectRow) {
  bool hit = false;
  for (ImageButton& b : m_buttons) {
    if (Inside(b.placed, at)) {
      hit = true;
      b.selected = ctrl ? !b.selected : true;
      if (b.selected) m_current = b.key;
      if (selectRow) selectRow(b.key, b.selected);
    } else if (!ctrl) {
      b.selected = false;
      if (selectRow) selectRow(b.key, false);
    }
  }
  return hit;
}

// The opposite direction of ClickPicture: it takes the grid's state without calling back. An empty
// function deselects the keys.
void CHardKeyPicture::SyncFromGrid(const std::function<bool(int)>& rowSelected) {
  for (ImageButton& b : m_buttons) b.selected = rowSelected && rowSelected(b.key);
}

}  // namespace qv::windows::hardkeys
