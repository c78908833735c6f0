// The "Size" panel of a graphic page, without its window: how the state's
// picture and the object relate in size. The picture at its own size
// (shrunk or cropped to fit), a size the user types, the picture scaled
// to the object, or the object resized to the picture; only the choices
// that make sense for the picture's and the object's sizes are offered.
// "Size b&utton to fit graphic" resizes the object at once (through the
// dialog's position sub-dialog) and puts it back when another mode is
// chosen.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"
#include "qvobjdialogs/graphicpage.h"

class CDrawObj;

namespace qv::objdialogs {

class CGraphSize : public CGraphicPanel {
 public:
  static constexpr int kTemplate = 144;
  // The size modes as the state stores them.
  static constexpr int kOriginalShrink = 0;
  static constexpr int kUserSpecified = 1;
  static constexpr int kGraphicToButton = 2;
  static constexpr int kOriginalCrop = 3;
  static constexpr int kButtonToGraphic = 4;
  // The radios' control ids, by mode.
  static constexpr int kModeIds[5] = {506, 507, 508, 1579, 1578};
  static constexpr int kOption1Id = 532;
  static constexpr int kOption2Id = 533;
  static constexpr int kBorder8Id = 1265;
  static constexpr int kBorder0Id = 1266;
  static constexpr const char* kWidthName = "m_sizeWidth";
  static constexpr const char* kHeightName = "m_sizeHeight";
  static constexpr const char* kBorder8Name = "m_border8";
  static constexpr const char* kBorder0Name = "m_border0";
  static constexpr const char* kRotationName = "m_sizeKeepAspectOnRotation";
  // The mode radios' names and captions, by mode.
  static const char* ModeName(int mode);
  static const char* ModeCaption(int mode);

  explicit CGraphSize(CObjectGraphicPage& page) : m_page(page) {}

  // ---- The values the page reads and writes ----
  int GetSizeMode() const { return m_nSizeMode; }
  void SetSizeModeValue(int mode) { m_nSizeMode = mode; }
  int GetWidth() const { return m_nWidth; }
  void SetWidth(int width) { m_nWidth = width; }
  int GetHeight() const { return m_nHeight; }
  void SetHeight(int height) { m_nHeight = height; }
  int GetBorder() const { return m_nBorder; }
  void SetBorderValue(int border) { m_nBorder = border; }
  int GetOption() const { return m_nOption; }
  void SetOptionValue(int option) { m_nOption = option; }
  BOOL GetKeepAspectOnRotation() const { return m_bKeepAspectOnRotation; }
  void SetKeepAspectOnRotation(BOOL on) { m_bKeepAspectOnRotation = on; }
  BOOL IsRotationSupported() const { return m_bRotationSupported; }
  // TRUE while the object stands resized to the picture.
  static BOOL IsResizedToGraphic();

  // ---- What the window shows ----
  struct Controls {
    BOOL modes[5] = {FALSE, FALSE, FALSE, FALSE, FALSE};
    BOOL options = FALSE;
    BOOL borders = FALSE;
    BOOL size = FALSE;
    BOOL rotation = FALSE;
  };
  const Controls& GetControls() const { return m_controls; }

  // ---- The panel protocol ----
  void Refresh() override;
  void Enable() override { UpdateEnabling(); }
  void Disable() override { DisableAll(); }
  std::vector<const char*> GetControlNames() const override;

  // The window exists: the object's rectangle to come back to, and the
  // rotation box where the panel can rotate objects.
  void OnInitDialog();
  void UpdateEnabling();
  void DisableAll();
  void UpdateFitChoices();
  void FitObjectToGraphic();
  // A mode radio (by control id), an option radio, a border radio.
  void SetSizeMode(int controlId);
  void SetOption(int controlId);
  void SetBorder(int controlId);
  // A size edit's text changed; TRUE when the edit is to select its whole
  // text (a lone "0").
  BOOL OnChangeWidth(const CString& text);
  BOOL OnChangeHeight(const CString& text);
  void OnKeepAspectOnRotation() { m_bKeepAspectOnRotation = m_bKeepAspectOnRotation ? FALSE : TRUE; }

 private:
  BOOL OnChangeSize(const CString& text, int& value);
  // Twice the frame of the object's inactive state (0 without a frame).
  int FrameAllowance() const;
  void Placed();
  // The object moves to the rectangle, its picture with it, and the
  // position sub-dialog shows it.
  void MoveObject(CDrawObj& object, const CRect& rect);

  CObjectGraphicPage& m_page;
  int m_nSizeMode = kUserSpecified;
  int m_nOption = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nBorder = 0;
  CRect m_rcRestore;
  BOOL m_bFitChoices = TRUE;
  BOOL m_bKeepAspectOnRotation = FALSE;
  BOOL m_bRotationSupported = FALSE;
  Controls m_controls;
};

}  // namespace qv::objdialogs
