#pragma once

// The small picture of the page resize modes beside their radio buttons
// (Project Properties' "Page Resize" and the page's "Display"): the
// mode's still frame, and the frames on the way to a mode chosen played
// one after the other.

#include <wx/timer.h>
#include <wx/window.h>

#include <vector>

namespace qv::windows {

class CResizePicture {
 public:
  // Draws into `area` (sized to the picture) from the mode given.
  CResizePicture(wxWindow* area, int mode);
  CResizePicture(const CResizePicture&) = delete;
  CResizePicture& operator=(const CResizePicture&) = delete;
  // A mode chosen: the picture plays its way there.
  void ChooseMode(int mode);
  int ShownFrame() const { return m_frame; }

 private:
  void NextFrame();
  void Paint();

  wxWindow* m_area;
  int m_mode = 2;
  int m_frame = 2;
  std::vector<int> m_frames;
  wxTimer m_player;
};

}  // namespace qv::windows
