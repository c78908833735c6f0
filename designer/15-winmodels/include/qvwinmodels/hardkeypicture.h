// The hard-key manager's picture of the panel without a display: one
// clickable outline (image button) per hard key, read from the setup file
// beside the picture, scaled with the picture into the place it is shown,
// and the click and selection rules between the outlines and the grid's
// key rows.
#pragma once

#include <functional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"

namespace qv::windows::hardkeys {

struct ImageButton {
  int key = 0;  // 1-based key number
  bool selected = false;
  RECT picture{-1, -1, -1, -1};  // in picture pixels; -1s when the setup file gives none
  RECT placed{};                 // where it is shown
};

class CHardKeyPicture {
 public:
  // Reads the setup file's buttons (and, when asked, its page screen) for
  // the panel's keys. False, with the reader's message and "Clickable image
  // button functionality not available for this panel.", when the file
  // cannot be read: then there are no image buttons.
  bool SetUp(const CString& setupPath, int keyCount, bool pageScreen = false);
  void TakePictureSize(int width, int height);
  int PictureWidth() const { return m_width; }
  int PictureHeight() const { return m_height; }

  // The picture fitted into an area freeWidth wide and targetHeight high
  // whose top left is (left, top): its aspect kept, centred.
  static RECT FitPicture(int left, int top, int freeWidth, int targetHeight, int pictureWidth, int pictureHeight);
  // Maps every button's picture rectangle into the placed picture.
  void ScaleImageButtons(const RECT& placedPicture);

  // Whether the point (where the picture is shown) lies on a key's
  // outline (right and bottom edges outside).
  bool HitsKey(POINT at) const;
  // A left click at a point where the picture is shown: a hit selects the
  // key (Ctrl toggles it); without Ctrl a key not hit is cleared. Each
  // change goes to selectRow (key, selected). True when a key was hit;
  // the last key hit is the current one.
  bool ClickPicture(POINT at, bool ctrl, const std::function<void(int key, bool selected)>& selectRow);
  // Every button's selection from the grid's key rows.
  void SyncFromGrid(const std::function<bool(int key)>& rowSelected);

  const std::vector<ImageButton>& Buttons() const { return m_buttons; }
  int CurrentKey() const { return m_current; }
  // An outline shows for every key, or only for selected keys when the
  // setup file named buttons.
  bool IsOutlineShown(size_t index) const {
    return index < m_buttons.size() && (!m_followSelection || m_buttons[index].selected);
  }
  DWORD FrameStyle() const { return m_frameStyle; }
  // The panel's screen in the picture (read when asked for at set-up):
  // where the page previews are shown, placed with the buttons.
  bool HasPageScreen() const { return m_hasPageScreen; }
  const RECT& PlacedPageScreen() const { return m_pageScreenPlaced; }

 private:
  std::vector<ImageButton> m_buttons;
  bool m_followSelection = false;
  DWORD m_frameStyle = 0;
  int m_width = 0, m_height = 0;
  int m_current = 0;
  bool m_hasPageScreen = false;
  RECT m_pageScreen{}, m_pageScreenPlaced{};
};

}  // namespace qv::windows::hardkeys
