// The hard-button setup file beside a panel's hard-key picture: an XML file
// (root COORDS) that places each hard button (BTN, in key order) and the
// panel's screen (PAGE_SCREEN) in the picture's pixels, and names the
// outlines' frame (FRAME_COLOR). The reader of the hard-key manager.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"

namespace qv::windows::hardkeys {

// Window styles of the outlines.
inline constexpr DWORD kWhiteFrame = 9, kBlackFrame = 7, kThickBlackFrame = 0x40007;

class CHardButtonImageSetup {
 public:
  CHardButtonImageSetup() = default;
  virtual ~CHardButtonImageSetup() = default;

  // Fills rectangle n (the caller presets them to -1) from the n-th BTN
  // element; BTN elements beyond the rectangles are ignored. 1 on success;
  // 0 for a file that is missing or not well-formed XML (no message), or
  // that is no setup file or holds a coordinate that is no number (with
  // the message).
  int ReadButtonRects(const CString& path, std::vector<RECT>& rects);
  // The first PAGE_SCREEN's rectangle; 1 when the file was read (the
  // rectangle is left as it was without one).
  int ReadPageScreenRect(const CString& path, RECT& rect);
  DWORD GetFrameStyle() const { return m_frameStyle; }
  int HasButtons() const { return m_buttonsFound; }

 private:
  DWORD m_frameStyle = kWhiteFrame;
  int m_buttonsFound = 0;
};

// The setup file's name for the picture's: the first of ".bmp", ".BMP",
// ".png" and ".PNG" found becomes "_Bmp.xml" or "_Png.xml" (each place it
// stands); another name stays as it is.
CString SetupFileName(const CString& pictureName);
// The setup file's path in the folder: empty when the name would leave
// the folder (a separator, a drive or ".." in it).
CString SetupFilePath(const CString& folder, const CString& pictureName);

}  // namespace qv::windows::hardkeys
