// The "Animation Frame List" panel of the animation, battery and RF
// indicator graphic page, without its window: the object's frames as a
// strip of four thumbnails with a scroll bar, frames appended, inserted
// and removed from the files chosen on the page, one or several frames
// selected, and the frame count and the current frame's colours shown.
// The dialog fills the list from the object's frames and reads it back.
#pragma once

#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvobjdialogs/graphicpage.h"

class CImageResource;

namespace qv::objdialogs {

// One frame: its place in the list, its file and the picture loaded.
struct CImageFrame {
  int m_nIndex = 0;
  CString m_strPath;
  std::unique_ptr<CImageResource> m_pImage;
  int m_nColors = 0;
  CImageFrame();
  ~CImageFrame();
  CImageFrame(CImageFrame&&) noexcept;
  CImageFrame& operator=(CImageFrame&&) noexcept;
};

// A strip of `slots` thumbnails over `count` frames that shows `first`
// first, after a scroll-bar action (the codes in the order of
// CGraphAnimation::ScrollCode; a thumb position runs from 0 to 100): the
// frame it shows first then (never below 0), or -1 for an action the strip
// takes no notice of.
int ScrolledFirstFrame(int code, int position, int first, int count, int slots);

class CGraphAnimation : public CGraphicPanel {
 public:
  static constexpr int kTemplate = 438;
  static constexpr int kSlots = 4;
  static constexpr const char* kAppendName = "m_append";
  static constexpr const char* kInsertName = "m_insert";
  static constexpr const char* kRemoveName = "m_remove";
  static constexpr const char* kFrameListName = "m_frameList";
  static constexpr const char* kBatteryLimitText = "Battery only allows 6 frames";
  static constexpr const char* kRfLimitText = "RF Indicator only allows 2 frames";
  // The scroll bar's codes, as the window reports them.
  enum ScrollCode { kLineLeft, kLineRight, kPageLeft, kPageRight, kThumbPosition, kThumbTrack, kLeft, kRight, kEnd };

  explicit CGraphAnimation(CObjectGraphicPage& page);
  ~CGraphAnimation() override;

  // ---- The dialog's transfers ----
  // A non-empty path becomes a frame (its picture loaded by InitFrames).
  void AddFrame(const CString& path);
  void ClearFrames();
  int GetFrameCount() const { return static_cast<int>(m_frames.size()); }
  CString GetFramePath(int index) const;
  int GetFrameColors(int index) const;
  const CImageResource* GetFrameImage(int index) const;
  void InitFrames();
  // Loads every frame's picture again; a frame whose picture cannot be
  // loaded is dropped.
  void LoadAllImages();

  // ---- What the window shows ----
  int GetCurrent() const { return m_nCurrent; }
  int GetFirstVisible() const { return m_nFirstVisible; }
  const std::vector<int>& GetSelection() const { return m_selection; }
  // The thumbnail slots (1-4) that show a selected frame.
  const std::vector<int>& GetVisibleSelected() const { return m_visibleSelected; }
  int GetScrollThumb() const { return m_nThumbPos; }
  BOOL IsScrollEnabled() const { return GetFrameCount() >= 5; }
  BOOL IsAppendEnabled() const { return m_bAppendEnabled; }
  BOOL IsInsertEnabled() const { return m_bInsertEnabled; }
  BOOL IsRemoveEnabled() const { return m_nCurrent >= 0; }
  const CString& GetTotalLabel() const { return m_strTotal; }
  const CString& GetCurrentLabel() const { return m_strCurrentLabel; }
  // The frame list's file names (after the last separator).
  const std::vector<CString>& GetFrameNames() const { return m_frameNames; }
  // The battery's and the RF indicator's level list and its caption.
  BOOL IsLevelShown() const { return m_bLevelShown; }
  const CString& GetLevelCaption() const { return m_strLevelCaption; }
  const std::vector<CString>& GetLevels() const { return m_levels; }

  // ---- The panel protocol ----
  void Refresh() override { UpdateButtons(); }
  std::vector<const char*> GetControlNames() const override {
    return {kAppendName, kInsertName, kRemoveName, kFrameListName};
  }
  void OnInitDialog();

  // ---- The user's acts ----
  void OnAppend();
  void OnInsert();
  void OnRemove();
  void OnSelchangeFrameCombo(int index);
  // A click on thumbnail slot 0-3 (-1: on none), with Ctrl held or not.
  void OnThumbnailClick(int slot, BOOL control);
  void OnHScroll(ScrollCode code, int position);
  void UpdateButtons();

 private:
  std::unique_ptr<CImageResource> LoadFrameImage(const CString& path, int* colours);
  BOOL RefusesMoreFrames() const;
  void Renumber();
  void UpdateScrollThumb();
  void UpdateLabels();
  void UpdateHighlights();
  void FillFrameCombo();

  CObjectGraphicPage& m_page;
  std::vector<CImageFrame> m_frames;
  int m_nCurrent = -1;
  int m_nFirstVisible = 0;
  std::vector<int> m_selection;
  std::vector<int> m_visibleSelected;
  int m_nThumbPos = 0;
  BOOL m_bTracking = FALSE;
  BOOL m_bAppendEnabled = FALSE;
  BOOL m_bInsertEnabled = FALSE;
  CString m_strTotal;
  CString m_strCurrentLabel;
  std::vector<CString> m_frameNames;
  BOOL m_bLevelShown = FALSE;
  CString m_strLevelCaption = "Battery Level:";
  std::vector<CString> m_levels;
};

}  // namespace qv::objdialogs
