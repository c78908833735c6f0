/*
 * Manages the frame list of an animated object: loading the pictures, adding and removing frames,
 * and scrolling a row of kSlots thumbnails over them. The selection, the current frame and the
 * first visible slot are all indices into m_frames, so edits to the list must bring them back into
 * range. Labels, highlights, combo names and button states are derived from these and are rebuilt
 * by the Update and Fill methods. Append, insert and remove finish with ApplyChanges, which hands
 * the new list to the object.
 */
#include "qvobjdialogs/graphanimation.h"

#include <algorithm>
#include <string>

#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"
#include "qvimageres/imageres.h"
#include "qvmodel/drawobj.h"
#include "qvobjdialogs/graphdither.h"
#include "qvobjects/animatedobject.h"
#include "qvthemes/theme.h"

namespace qv::objdialogs {

namespace {

constexpr int kBatteryClass = 32;
constexpr int kRfClass = 33;

CString FrameFileName(const CString& path) { return qv::FileNameOf(path); }

}  // namespace

CImageFrame::CImageFrame() = default;
CImageFrame::~CImageFrame() = default;
// The noexcept move lets the vector shift frames on growth, insertion and removal without copying
// their pictures.
CImageFrame::CImageFrame(CImageFrame&&) noexcept = default;
CImageFrame& CImageFrame::operator=(CImageFrame&&) noexcept = default;

CGraphAnimation::CGraphAnimation(CObjectGraphicPage& page) : m_page(page) { UpdateLabels(); }

CGraphAnimation::~CGraphAnimation() = default;

void CGraphAnimation::OnInitDialog() {
  const CDrawObj* object = m_page.GetObject();
  const int id = object ? object->GetClassID() : -1;
  m_bLevelShown = id == kBatteryClass || id == kRfClass ? TRUE : FALSE;
  // Cleared first, so that a second initialisation does not add the entries twice.
  m_levels.clear();
  if (id == kRfClass) {
    m_strLevelCaption = "     RF State:";
    m_levels = {"Inactive", "Active"};
  } else if (id == kBatteryClass) {
    // The battery shows one frame per level.
    for (int level = 1; level <= 6; ++level) m_levels.push_back(CString(std::to_string(level).c_str()));
  }
}

// Records the path only. The picture is loaded later, when InitFrames calls LoadAllImages.
void CGraphAnimation::AddFrame(const CString& path) {
  if (path.IsEmpty()) return;
  CImageFrame frame;
  frame.m_nIndex = GetFrameCount();
  frame.m_strPath = path;
  m_frames.push_back(std::move(frame));
}

void CGraphAnimation::ClearFrames() {
  m_frames.clear();
  m_selection.clear();
  m_nCurrent = -1;
  m_nFirstVisible = 0;
}

// Returns an empty string for an index outside the list, which lets callers pass -1 for no current
// frame.
CString CGraphAnimation::GetFramePath(int index) const {
  return index >= 0 && index < GetFrameCount() ? m_frames[static_cast<size_t>(index)].m_strPath : CString();
}

int CGraphAnimation::GetFrameColors(int index) const {
  return index >= 0 && index < GetFrameCount() ? m_frames[static_cast<size_t>(index)].m_nColors : 0;
}

const CImageResource* CGraphAnimation::GetFrameImage(int index) const {
  return index >= 0 && index < GetFrameCount() ? m_frames[static_cast<size_t>(index)].m_pImage.get() : nullptr;
}

// Call this once the paths have been added. It starts on the first frame, loads the pictures and
// then rebuilds the display, since loading may drop frames and change the count.
void CGraphAnimation::InitFrames() {
  if (m_frames.empty()) {
    m_nCurrent = -1;
    m_selection.clear();
  } else {
    m_nCurrent = 0;
    m_nFirstVisible = 0;
    m_selection = {0};
  }
  UpdateButtons();
  LoadAllImages();
  UpdateScrollThumb();
  UpdateLabels();
  UpdateHighlights();
  FillFrameCombo();
}

// Returns a picture owned by the caller and already converted for display, or null when none could
// be loaded. On failure the path is also taken out of the animated object's own list of names.
std::unique_ptr<CImageResource> CGraphAnimation::LoadFrameImage(const CString& path, int* colours) {
  std::unique_ptr<CImageResource> image;
  CPrjDoc* document = m_page.GetDocument();
  const CTheme* theme = m_page.GetEditedTheme();
  // A theme's style shows the theme's graphic of the name; else the
  // project's own copy of a picture it holds; else the file.
  CResourceItem* item =
      !theme && document ? document->FindResource(CResourceItem::kImage, FrameFileName(path)) : nullptr;
  if (theme) image = theme->FindGraphicImage(FrameFileName(path), FALSE, 0, 0, 0, TRUE);
  if (image) {
    // The theme's picture.
  } else if (item) {
    // The conversion further down changes the picture, so it works on a copy and leaves the
    // project's stored one alone.
    if (const CImageResource* stored = item->GetImageResource()) image = stored->CreateImageResCopy();
  } else if (!path.IsEmpty()) {
    image.reset(GetImageClass(path.GetString()));
    if (image && !image->LoadImageFile(path)) image.reset();
  }
  if (!image) {
    if (auto* animation = dynamic_cast<CAnimatedObject*>(m_page.GetObject())) animation->RemoveFrameName(path);
    return nullptr;
  }
  // Read before the conversion, so that the count describes the picture as it was loaded.
  if (colours) *colours = image->GetColors();
  const auto* dither = dynamic_cast<const CGraphDither*>(m_page.GetDitherPanel());
  if (dither && dither->IsEnabled())
    image->ResConvertBitmap(dither->GetMethod(), CImageResource::kModeDither);
  else
    image->ResConvertBitmap(CImageResource::kMethodPlain, 0);
  return image;
}

// Also called by the dithering panel when its choice changes, because the pictures hold the result
// of the conversion.
void CGraphAnimation::LoadAllImages() {
  for (CImageFrame& frame : m_frames) frame.m_pImage.reset();
  // The index advances only after a successful load. When frame 1 of three fails it is erased, the
  // old frame 2 moves to 1, and index 1 is tried again.
  for (size_t i = 0; i < m_frames.size();) {
    CImageFrame& frame = m_frames[i];
    frame.m_pImage = LoadFrameImage(frame.m_strPath, &frame.m_nColors);
    if (frame.m_pImage)
      ++i;
    else
      m_frames.erase(m_frames.begin() + static_cast<std::ptrdiff_t>(i));
  }
  Renumber();
  // An emptied list gives -1 here, the value used for no current frame.
  if (m_nCurrent >= GetFrameCount()) m_nCurrent = GetFrameCount() - 1;
  std::erase_if(m_selection, [this](int index) { return index >= GetFrameCount(); });
}

void CGraphAnimation::Renumber() {
  for (size_t i = 0; i < m_frames.size(); ++i) m_frames[i].m_nIndex = static_cast<int>(i);
}

// Tests the frames already held: a battery is refused at six and an RF object at two. It shows the
// message itself, so callers just stop on TRUE.
BOOL CGraphAnimation::RefusesMoreFrames() const {
  const CDrawObj* object = m_page.GetObject();
  const int id = object ? object->GetClassID() : -1;
  if (id == kBatteryClass && GetFrameCount() > 5) {
    AppMessageBox(kBatteryLimitText, MB_OK);
    return TRUE;
  }
  if (id == kRfClass && GetFrameCount() >= 2) {
    AppMessageBox(kRfLimitText, MB_OK);
    return TRUE;
  }
  return FALSE;
}

void CGraphAnimation::OnAppend() {
  const std::vector<CString> chosen = m_page.GetFrameList();
  // The empty test comes first, so that no limit message appears when no file has been chosen.
  if (chosen.empty() || RefusesMoreFrames()) return;
  for (const CString& path : chosen) {
    CImageFrame frame;
    frame.m_nIndex = GetFrameCount();
    frame.m_strPath = path;
    frame.m_pImage = LoadFrameImage(path, &frame.m_nColors);
    m_frames.push_back(std::move(frame));
    m_nCurrent = GetFrameCount() - 1;
  }
  if (GetFrameCount() == 1)
    m_nFirstVisible = 0;
  else if (GetFrameCount() > kSlots)
    m_nFirstVisible = GetFrameCount() - kSlots;
  m_selection = {m_nCurrent};
  UpdateButtons();
  UpdateLabels();
  UpdateHighlights();
  FillFrameCombo();
  UpdateScrollThumb();
  // The object takes the new list at once, so the page shows it.
  m_page.GetDialog().ApplyChanges(0);
}

void CGraphAnimation::OnInsert() {
  const std::vector<CString> chosen = m_page.GetFrameList();
  if (chosen.empty() || RefusesMoreFrames()) return;
  // The insertion point stays fixed during the loop: inserting A then B at 2 leaves B at 2 and A
  // at 3. Without a current frame the new ones go to the front.
  const int at = std::max(m_nCurrent, 0);
  for (const CString& path : chosen) {
    // Each goes before the current frame, so several come out reversed.
    CImageFrame frame;
    frame.m_strPath = path;
    frame.m_pImage = LoadFrameImage(path, &frame.m_nColors);
    m_frames.insert(m_frames.begin() + std::min<std::ptrdiff_t>(at, GetFrameCount()), std::move(frame));
  }
  // Frames behind the insertion point have moved, so their stored indices are renewed in one pass.
  Renumber();
  if (m_nCurrent < 0) m_nCurrent = 0;
  // These two lines move the visible row just far enough to include the current frame, at its
  // right or left end.
  if (m_nCurrent - kSlots >= m_nFirstVisible) m_nFirstVisible = m_nCurrent - (kSlots - 1);
  if (m_nCurrent < m_nFirstVisible) m_nFirstVisible = m_nCurrent;
  UpdateScrollThumb();
  UpdateButtons();
  UpdateLabels();
  UpdateHighlights();
  FillFrameCombo();
  m_page.GetDialog().ApplyChanges(0);
}

void CGraphAnimation::OnRemove() {
  // Works on a copy because the remaining indices are adjusted as frames disappear.
  std::vector<int> selection = m_selection;
  for (size_t s = 0; s < selection.size(); ++s) {
    m_nCurrent = selection[s];
    if (m_nCurrent < 0 || m_nCurrent >= GetFrameCount()) continue;
    m_frames.erase(m_frames.begin() + m_nCurrent);
    Renumber();
    const int count = GetFrameCount();
    if (m_nCurrent < count) {
      if (m_nCurrent - m_nFirstVisible > kSlots - 1) m_nFirstVisible = m_nCurrent - (kSlots - 1);
      if (m_nCurrent < m_nFirstVisible) m_nFirstVisible = m_nCurrent;
      if (count == m_nFirstVisible + kSlots - 1 && count + 1 > kSlots) --m_nFirstVisible;
    } else if (count + 1 > kSlots) {
      m_nFirstVisible = count - kSlots;
    }
    if (count == 0)
      m_nCurrent = -1;
    else if (m_nCurrent >= count)
      --m_nCurrent;
    // Later entries move down with the frames. With 1 and 3 selected, erasing 1 turns the 3 into
    // 2, which is where that frame now lies.
    for (size_t rest = s + 1; rest < selection.size(); ++rest)
      if (selection[rest] > m_nCurrent) --selection[rest];
  }
  m_nFirstVisible = std::max(m_nFirstVisible, 0);
  m_selection.clear();
  // The frame that took the place of the last one removed becomes the selection; an emptied list
  // has none.
  if (m_nCurrent >= 0) m_selection = {m_nCurrent};
  UpdateScrollThumb();
  UpdateButtons();
  UpdateLabels();
  UpdateHighlights();
  FillFrameCombo();
  m_page.GetDialog().ApplyChanges(0);
}

void CGraphAnimation::OnSelchangeFrameCombo(int index) {
  if (index < 0 || index >= GetFrameCount()) return;
  m_nCurrent = index;
  // A frame already visible leaves the row where it is; otherwise it scrolls by the least amount
  // needed.
  if (m_nCurrent < m_nFirstVisible) m_nFirstVisible = m_nCurrent;
  if (m_nFirstVisible + kSlots - 1 < m_nCurrent) m_nFirstVisible = m_nCurrent - (kSlots - 1);
  m_selection = {m_nCurrent};
  UpdateLabels();
  UpdateHighlights();
  UpdateScrollThumb();
  UpdateButtons();
}

void CGraphAnimation::OnThumbnailClick(int slot, BOOL control) {
  if (slot < 0 || slot >= kSlots || GetFrameCount() <= slot) return;
  // Slots count from the first visible frame, so slot 1 with the row starting at 3 means frame 4.
  const int frame = m_nFirstVisible + slot;
  if (frame >= GetFrameCount()) return;
  if (control) {
    const auto at = std::find(m_selection.begin(), m_selection.end(), frame);
    if (at == m_selection.end()) {
      m_selection.push_back(frame);
      m_nCurrent = frame;
    } else {
      // Unselecting makes the entry that moves into its place current, or the last one left. From
      // 2, 5, 7, removing 5 makes 7 current and removing 7 makes 5 current.
      const size_t removed = static_cast<size_t>(at - m_selection.begin());
      m_selection.erase(at);
      if (m_selection.empty())
        m_nCurrent = -1;
      else
        m_nCurrent = m_selection[std::min(removed, m_selection.size() - 1)];
    }
  } else {
    m_selection = {frame};
    m_nCurrent = frame;
  }
  UpdateHighlights();
  UpdateLabels();
  UpdateButtons();
}

// Works out the new first frame without touching the panel. Real results are held at 0 or above,
// so -1 can stand for a scroll code that moves nothing.
int ScrolledFirstFrame(int code, int position, int first, int count, int slots) {
  switch (code) {
    case CGraphAnimation::kLineLeft:
      if (first > 0) --first;
      break;
    case CGraphAnimation::kLineRight:
      if (first < count - slots) ++first;
      break;
    case CGraphAnimation::kPageLeft: first = first > 3 ? first - slots : 0; break;
    case CGraphAnimation::kLeft: first = 0; break;
    // Moves a whole page while more than three frames remain to the right, else to the end. With
    // 10 frames and 4 slots, 0 goes to 4, and 4 goes to 6.
    case CGraphAnimation::kPageRight: first = count - first - slots > 3 ? first + slots : count - slots; break;
    case CGraphAnimation::kRight: first = count - slots; break;
    case CGraphAnimation::kThumbPosition:
    // The position is a percentage of the scrollable range: 14 frames, 4 slots and position 50
    // give (14 - 4) * 50 / 100 = 5.
    case CGraphAnimation::kThumbTrack: first = (count - slots) * position / 100; break;
    default: return -1;
  }
  return std::max(first, 0);
}

void CGraphAnimation::OnHScroll(ScrollCode code, int position) {
  const int first = ScrolledFirstFrame(code, position, m_nFirstVisible, GetFrameCount(), kSlots);
  if (first < 0) return;
  m_nFirstVisible = first;
  if (code == kThumbPosition || code == kThumbTrack) {
    m_nThumbPos = position;
    // While the user drags, the thumb stays at the reported position; recomputing it from the
    // rounded first frame would make it jump.
    m_bTracking = TRUE;
  }
  if (!m_bTracking) UpdateScrollThumb();
  UpdateHighlights();
  m_bTracking = FALSE;
}

void CGraphAnimation::UpdateScrollThumb() {
  const int count = GetFrameCount();
  // The inverse of the thumb calculation in ScrolledFirstFrame. Short lists keep the thumb at 0.
  m_nThumbPos = count >= 5 ? m_nFirstVisible * 100 / (count - kSlots) : 0;
}

void CGraphAnimation::UpdateButtons() {
  const BOOL chosen = m_page.GetFrameList().empty() ? FALSE : TRUE;
  if (m_page.IsImageShown()) {
    m_bAppendEnabled = m_bInsertEnabled = FALSE;
  } else {
    m_bAppendEnabled = chosen;
    // Inserting needs one clear place, so it is off without a current frame or with several
    // selected.
    m_bInsertEnabled = chosen && m_nCurrent >= 0 && m_selection.size() <= 1 ? TRUE : FALSE;
  }
}

void CGraphAnimation::UpdateLabels() {
  m_strTotal.Format("Total images: %d", GetFrameCount());
  if (m_nCurrent >= 0 && m_nCurrent < GetFrameCount()) {
    CString colours;
    const int count = m_frames[static_cast<size_t>(m_nCurrent)].m_nColors;
    // A colour count of 0 stands for true colour, not for a missing picture.
    if (count == 0)
      colours = ";   True color";
    else
      colours.Format(";   %d colors", count);
    m_strTotal += colours;
    m_strCurrentLabel.Format("Current Frame: %d", m_nCurrent);
  } else {
    m_strCurrentLabel.Empty();
  }
}

void CGraphAnimation::UpdateHighlights() {
  m_visibleSelected.clear();
  for (int index : m_selection)
    if (index >= m_nFirstVisible && index < m_nFirstVisible + kSlots)
      m_visibleSelected.push_back(index - m_nFirstVisible + 1);
}

void CGraphAnimation::FillFrameCombo() {
  m_frameNames.clear();
  for (const CImageFrame& frame : m_frames) m_frameNames.push_back(FrameFileName(frame.m_strPath));
}

}  // namespace qv::objdialogs
