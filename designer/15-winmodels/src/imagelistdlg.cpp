/*
 * Lets the user pick an image list for a key size, edit its frames in a strip of thumbnails and
 * save the result as a new list. The dialog gathers pictures in m_listFiles, m_presence and
 * m_nImageCount, either from a list or from a browse; the strip turns them into frames and then
 * has the dialog clear them. The strip compares its frames with the paths it loaded, and on OK a
 * difference leads to saving under a new name, while an unchanged list is just taken over. Key
 * numbers start at 0 or 1 depending on m_bZeroBased, which loading, display and saving share.
 */
#include "qvwinmodels/imagelistdlg.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "qvapp/app.h"
#include "qvdocument/projectcontext.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/decimaltext.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"
#include "qvimageres/imageres.h"
#include "qvobjdialogs/graphfiledlg.h"
#include "qvobjects/animatedobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvprojectrecords/projectrecords.h"
#include "qvsettings/profile.h"
#include "qvwinmodels/hardbtnimages.h"

namespace qv::windows::hardkeys {

namespace {

CString StripName(const CString& path) { return qv::FileNameOf(path); }

CString StripFolder(const CString& path) {
  const int last = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  // A separator at position 0 does not count: "/a/b.png" gives "/a", but "/b.png" gives an empty
  // folder.
  return last > 0 ? path.Left(last) : CString();
}

bool IsListFile(const CString& path) {
  // The error_code overload reports a failed lookup as false instead of throwing.
  std::error_code error;
  return !path.IsEmpty() && std::filesystem::is_regular_file(qv::NativePath(path), error);
}

// The name inside the folder ("" when it would lead out of it).
CString InsideFolder(const CString& folder, const CString& name) {
  if (folder.IsEmpty() || name.IsEmpty()) return CString();
  const auto joined = qv::ConfinedJoin(folder, name);
  return joined ? *joined : CString();
}

CString ReadEntry(const CString& file, const char* section, const CString& key, DWORD size) {
  // The size passed on includes the terminator, so an entry is cut to size - 1 characters: a size
  // of 10 reads at most 9.
  std::string buffer(size + 1, '\0');
  GetPrivateProfileString(section, key, "", buffer.data(), size, file);
  return CString(buffer.c_str());
}

CString KeySizeText(int width, int height) {
  CString text;
  text.Format("%dx%d", width, height);
  return text;
}

bool HasAoExtension(const CString& name) { return name.GetLength() >= 3 && name.Right(3).CompareNoCase(".ao") == 0; }

int ListMessage(const CPrjDoc* document, const CString& text, UINT style) {
  // The outside configuration tool hears of every box.
  if (qv::document::ToolLinkOf(document)) CBusyScope notify(CBusyScope::kBusy | CBusyScope::kFunctionDialog);
  return AppMessageBoxEx(text, style, 0, nullptr);
}

}  // namespace

// ---- The frame strip --------------------------------------------------------------------------

CAnimationImageDlg::CAnimationImageDlg(CAnimationFrameDlg& owner) : m_owner(owner) { AfterChange(); }

CAnimationImageDlg::~CAnimationImageDlg() = default;

CString CAnimationImageDlg::GetFramePath(int position) const {
  return position >= 0 && position < GetFrameCount() ? m_frames[static_cast<size_t>(position)].m_strPath : CString();
}

int CAnimationImageDlg::GetFrameColors(int position) const {
  return position >= 0 && position < GetFrameCount() ? m_frames[static_cast<size_t>(position)].m_nColors : 0;
}

// The image stays owned by its frame. Null means a position out of range or a picture that could
// not be loaded.
const CImageResource* CAnimationImageDlg::GetFrameImage(int position) const {
  return position >= 0 && position < GetFrameCount() ? m_frames[static_cast<size_t>(position)].m_pImage.get() : nullptr;
}

// Compares paths and their order, not a record of edits: removing a frame and putting the same
// path back in its place counts as unchanged.
bool CAnimationImageDlg::HasChanges() const {
  if (m_frames.size() != m_loadedPaths.size()) return true;
  for (size_t i = 0; i < m_frames.size(); ++i)
    if (m_frames[i].m_strPath != m_loadedPaths[i]) return true;
  return false;
}

std::unique_ptr<CImageResource> CAnimationImageDlg::LoadFrameImage(const CString& path, int* colours) const {
  std::unique_ptr<CImageResource> image;
  // The project's own copy of a picture it holds, else the file.
  CResourceItem* item = m_pDoc ? m_pDoc->FindResource(CResourceItem::kImage, StripName(path)) : nullptr;
  if (const CImageResource* stored = item ? item->GetImageResource() : nullptr) {
    image = stored->CreateImageResCopy();
  } else if (!path.IsEmpty() && IsListFile(path)) {
    image.reset(GetImageClass(path.GetString()));
    if (image && !image->LoadImageFile(path)) image.reset();
  }
  if (!image) {
    // The animation drops the name of a picture that cannot be loaded. The caller's colour count
    // is left as it was.
    if (CAnimatedObject* animation = m_owner.GetObject()) animation->RemoveFrameName(path);
    return nullptr;
  }
  // Taken before the conversion below, so that the info text describes the picture as it was
  // loaded.
  if (colours) *colours = image->GetColors();
  image->ResConvertBitmap(CImageResource::kMethodPlain, 0);
  return image;
}

// A frame is added even when its picture fails to load, which keeps the later frames at their
// positions and so at their key numbers. A position past the end appends.
void CAnimationImageDlg::AddFrameAt(size_t at, const CString& path) {
  CImageFrame frame;
  frame.m_strPath = path;
  frame.m_pImage = LoadFrameImage(path, &frame.m_nColors);
  m_frames.insert(m_frames.begin() + static_cast<std::ptrdiff_t>(std::min(at, m_frames.size())), std::move(frame));
  Renumber();
}

// Keeps m_nIndex equal to the position in the vector; needed after each insertion or removal.
void CAnimationImageDlg::Renumber() {
  for (size_t i = 0; i < m_frames.size(); ++i) m_frames[i].m_nIndex = static_cast<int>(i);
}

void CAnimationImageDlg::Reload() {
  RemoveAllFrames();
  AppendFrames();
  m_loadedPaths.clear();
  // The snapshot HasChanges compares with. It must follow AppendFrames, because the paths stored
  // in the frames are resolved there and can differ from the list's entries.
  for (const CImageFrame& frame : m_frames) m_loadedPaths.push_back(frame.m_strPath);
  // AppendFrames leaves the last frame current and the strip scrolled to its end; this returns to
  // the first frame. With no frames it does nothing.
  OnSelchangeFrameList(0);
}

void CAnimationImageDlg::AppendFrames() {
  const std::vector<CString>& files = m_owner.GetListFiles();
  const std::vector<unsigned>& presence = m_owner.GetListPresence();
  // The files are packed while presence has one entry for each position, so the two need separate
  // indexes. Presence 1, 0, 1 with files a and b gives a, the black picture, b.
  size_t next = 0;
  for (int p = 0; p < m_owner.GetImageCount(); ++p) {
    // A position the list leaves empty shows the panel's black picture.
    CString file;
    if (!presence.empty() && static_cast<size_t>(p) < presence.size() && presence[static_cast<size_t>(p)]) {
      if (next < files.size()) file = files[next++];
    } else {
      file = m_owner.GetBlackImage();
    }
    const CString name = StripName(file);
    char sub[200] = {};
    // Looks up the picture's sub folder by its bare name, so a folder in the list entry is
    // dropped. Without a sub folder the bare name is joined to the images folder.
    const CString relative = pnlGetImageSubFolder(sub, sizeof sub, name, -1, "") ? CString(sub) + "/" + name : name;
    CString path = InsideFolder(m_owner.GetImagesFolder(), relative);
    // Without a usable images folder the frame keeps the bare name, by which LoadFrameImage can
    // still find the project's own copy.
    if (path.IsEmpty()) path = name;
    AddFrameAt(m_frames.size(), path);
    m_nCurrent = GetFrameCount() - 1;
  }
  if (GetFrameCount() == 1)
    m_nFirstVisible = 0;
  else if (GetFrameCount() > kSlots)
    m_nFirstVisible = GetFrameCount() - kSlots;
  m_selection.clear();
  if (m_nCurrent >= 0) m_selection.push_back(m_nCurrent);
  AfterChange();
  // Must come after the loop: files and presence refer to the dialog's own vectors, which this
  // empties. Leaving it out would let the next append add the same pictures again.
  m_owner.ClearNewSelections();
  UpdateButtons();
}

void CAnimationImageDlg::InsertFrames() {
  if (m_owner.GetImageCount() < 1) return;
  for (const CString& file : m_owner.GetListFiles()) {
    // Each goes before the same current frame; several end up reversed.
    if (m_nCurrent < 0 || m_nCurrent > GetFrameCount()) break;
    // m_nCurrent stays put during the loop. Inserting a and then b at 2 leaves b at 2, a at 3 and
    // the former frame 2 at 4. The paths are used as they stand, without the lookup AppendFrames
    // does.
    AddFrameAt(static_cast<size_t>(m_nCurrent), file);
    if (m_nCurrent - kSlots >= m_nFirstVisible) m_nFirstVisible = m_nCurrent - (kSlots - 1);
    if (m_nCurrent < m_nFirstVisible) m_nFirstVisible = m_nCurrent;
  }
  AfterChange();
  m_owner.ClearNewSelections();
  UpdateButtons();
}

void CAnimationImageDlg::RemoveSelectedFrames() {
  // A working copy, because the positions still to be removed are corrected as frames disappear.
  std::vector<int> selection = m_selection;
  for (size_t s = 0; s < selection.size(); ++s) {
    const int at = selection[s];
    m_nCurrent = at;
    if (at >= 0 && at < GetFrameCount()) {
      m_frames.erase(m_frames.begin() + at);
      Renumber();
    }
    const int count = GetFrameCount();
    if (at >= 0 && at < count) {
      if (at - m_nFirstVisible > kSlots - 1) m_nFirstVisible = at - (kSlots - 1);
      if (at < m_nFirstVisible) m_nFirstVisible = at;
      // The window now reaches one past the last frame; moving it back by one keeps the slots
      // filled.
      if (count == m_nFirstVisible + kSlots - 1 && count + 1 > kSlots) --m_nFirstVisible;
    } else if (count + 1 > kSlots) {
      // The last frame was removed, so the window moves back to the end of the shorter strip.
      m_nFirstVisible = count - kSlots;
    }
    if (count == 0)
      m_nCurrent = -1;
    else if (m_nCurrent >= count)
      m_nCurrent = count - 1;
    // Later positions move down by one. With 1 and 3 selected, removing 1 turns the 3 into 2,
    // where that frame now lies.
    for (size_t rest = s + 1; rest < selection.size(); ++rest)
      if (selection[rest] > m_nCurrent) --selection[rest];
  }
  m_nFirstVisible = std::max(m_nFirstVisible, 0);
  m_selection.clear();
  if (m_nCurrent >= 0) m_selection.push_back(m_nCurrent);
  AfterChange();
}

// Leaves m_loadedPaths alone, so emptying a strip that was loaded with frames counts as a change.
void CAnimationImageDlg::RemoveAllFrames() {
  m_frames.clear();
  m_nCurrent = -1;
  m_nFirstVisible = 0;
  m_selection.clear();
  AfterChange();
}

void CAnimationImageDlg::OnSelchangeFrameList(int position) {
  if (position < 0 || position >= GetFrameCount()) return;
  m_nCurrent = position;
  // The window moves no further than needed to bring the frame into view.
  if (m_nCurrent < m_nFirstVisible) m_nFirstVisible = m_nCurrent;
  if (m_nCurrent - m_nFirstVisible > kSlots - 1) m_nFirstVisible = m_nCurrent - (kSlots - 1);
  m_selection = {m_nCurrent};
  AfterChange();
}

// A slot counts from the left edge of the window, so the frame is found by adding m_nFirstVisible.
// Empty slots are ignored.
void CAnimationImageDlg::OnThumbnailClick(int slot, bool control) {
  if (slot < 0 || slot >= kSlots || GetFrameCount() <= slot) return;
  const int frame = m_nFirstVisible + slot;
  if (frame >= GetFrameCount()) return;
  m_nCurrent = frame;
  if (control) {
    const auto at = std::find(m_selection.begin(), m_selection.end(), frame);
    if (at == m_selection.end()) {
      m_selection.push_back(frame);
    } else {
      // The entry that moves into its place becomes current, or the last.
      const size_t removed = static_cast<size_t>(at - m_selection.begin());
      m_selection.erase(at);
      // With 2, 5 and 7 selected, a control click on 5 makes 7 current, and one on 7 makes 5
      // current. Deselecting the last one leaves no current frame.
      m_nCurrent = m_selection.empty() ? -1 : m_selection[std::min(removed, m_selection.size() - 1)];
    }
  } else {
    m_selection = {frame};
  }
  AfterChange();
}

void CAnimationImageDlg::OnHScroll(ScrollCode code, int position) {
  // The animation page's strip scrolls the same way.
  const int first = qv::objdialogs::ScrolledFirstFrame(code, position, m_nFirstVisible, GetFrameCount(), kSlots);
  // A negative result means the scroll request changes nothing.
  if (first < 0) return;
  m_nFirstVisible = first;
  if (code == kThumbPosition || code == kThumbTrack) {
    m_nThumbPos = position;
    m_bDragging = true;
  }
  // During a drag the bar keeps the position the user gave it; a recomputed one could pull the
  // thumb away from the pointer. The flag is dropped at the end, so it covers this one event.
  if (m_bDragging)
    m_nScrollPos = m_nThumbPos;
  else
    UpdateScrollBar();
  RedrawThumbnails();
  m_bDragging = false;
}

void CAnimationImageDlg::UpdateScrollBar() {
  const int count = GetFrameCount();
  // A percentage of the possible scroll: 0 with the first frame at the left, 100 when
  // m_nFirstVisible is count - kSlots. Short strips report 0, which also keeps the divisor from
  // being reached with too few frames.
  m_nScrollPos = count >= 5 ? m_nFirstVisible * 100 / (count - kSlots) : 0;
}

// The dialog's state feeds these flags too, so the dialog calls this after a browse or a clear,
// when the strip itself has not changed.
void CAnimationImageDlg::UpdateButtons() {
  m_bAppend = m_bInsert = m_owner.HasNewSelections();
  m_bRemove = m_nCurrent >= 0;
  m_bScroll = GetFrameCount() >= 5;
}

void CAnimationImageDlg::UpdateInfoText() {
  m_strTotal.Format("Total images: %d", GetFrameCount());
  if (m_nCurrent >= 0 && m_nCurrent < GetFrameCount()) {
    const int colours = m_frames[static_cast<size_t>(m_nCurrent)].m_nColors;
    CString more;
    if (colours == 0)
      more = ";   True color";
    else
      more.Format(";   %d colors", colours);
    m_strTotal += more;
    // The number shown is the key number: the first frame reads 0 in a zero-based list and 1
    // otherwise.
    m_strCurrent.Format("Current Frame: %d", m_bZeroBased ? m_nCurrent : m_nCurrent + 1);
  } else {
    m_strCurrent.Empty();
  }
}

void CAnimationImageDlg::RedrawThumbnails() {
  m_marks.clear();
  for (int position : m_selection)
    if (position >= m_nFirstVisible && position <= m_nFirstVisible + kSlots - 1)
      m_marks.push_back(position - m_nFirstVisible + 1);
}

void CAnimationImageDlg::FillFrameList() {
  m_names.clear();
  // One name for each frame in the same order, so a row of the name list can be used as a frame
  // position by OnSelchangeFrameList.
  for (const CImageFrame& frame : m_frames) m_names.push_back(StripName(frame.m_strPath));
}

// Rebuilds what is derived from the frames, the current frame, the selection and the window. Code
// that changes one of these has to end here, or the display data goes stale.
void CAnimationImageDlg::AfterChange() {
  UpdateScrollBar();
  UpdateButtons();
  UpdateInfoText();
  RedrawThumbnails();
  FillFrameList();
}

// ---- The dialog -------------------------------------------------------------------------------

CAnimationFrameDlg::CAnimationFrameDlg(CAnimatedObject* object) : m_pObject(object) {
  SetFolders(CPrjDoc::GetAoFilesFolder(), CPrjDoc::GetAoUserListsFolder(), CString());
}

CAnimationFrameDlg::~CAnimationFrameDlg() = default;

void CAnimationFrameDlg::SetFolders(const CString& builtIn, const CString& user, const CString& images) {
  // List folders get a closing slash. The images folder does not, since BrowseForImages appends
  // text that begins with one.
  auto ended = [](const CString& folder) { return folder.IsEmpty() || folder.Right(1) == "/" ? folder : folder + "/"; };
  m_strBuiltInFolder = ended(builtIn);
  m_strUserFolder = ended(user);
  m_strImages = images;
}

// Turns "~Arrows.ao" into the built-in prefix followed by "Arrows". The last three characters are
// taken for the extension without a check, and max covers shorter names.
CString CAnimationFrameDlg::BuiltInDisplayName(const CString& fileName) {
  const CString name = fileName.Left(1) == "~" ? fileName.Mid(1) : fileName;
  return CString(kBuiltInPrefix) + name.Left(std::max(0, name.GetLength() - 3));
}

// A display name with the built-in prefix yields a tilde, the text after the first blank and
// ".ao". kNone passes through unchanged so that callers can still compare with it.
CString CAnimationFrameDlg::DisplayNameToFileName(const CString& text) {
  if (text.Find(kBuiltInPrefix) >= 0) {
    const int blank = text.Find(' ');
    return "~" + text.Mid(blank + 1) + ".ao";
  }
  if (text == kNone) return text;
  return HasAoExtension(text) ? text : text + ".ao";
}

// An empty result means the name is accepted; otherwise it is the message to show. The leading
// tilde is refused because it marks built-in lists, which OnOK looks for in the built-in folder.
CString CAnimationFrameDlg::CheckListName(const CString& name) {
  if (name.Left(1) == "~") return kTildeRefused;
  if (name.FindOneOf(kForbidden) < 0) return CString();
  CString text = "An Image List name cannot contain any of the following characters:\n\n\t\t";
  const std::string forbidden(kForbidden);
  for (size_t i = 0; i < forbidden.size(); ++i) {
    text += CString(std::string(1, forbidden[i]).c_str());
    if (i + 1 < forbidden.size()) text += " ";
  }
  return text;
}

void CAnimationFrameDlg::OnInitDialog() {
  FillImageLists();
  // The strip: hidden until a list is shown.
  m_pEditor = std::make_unique<CAnimationImageDlg>(*this);
  // The document has to be set before the first list loads, or LoadFrameImage could not use the
  // project's own pictures.
  m_pEditor->SetDocument(m_pDoc);
  m_bBrowse = m_bClear = false;
  m_bEditorShown = false;
  // Needs both steps above: FillImageLists sets m_nSelection, and a list's frames are loaded only
  // when the strip exists.
  OnSelchangeImageList(m_nSelection);
}

void CAnimationFrameDlg::FillImageLists() {
  m_choices.clear();
  const int total = pnlGetTotalAOFiles("");
  m_bChoiceEnabled = total != 0;
  m_choices.push_back(kNone);
  int selection = 0;
  char buffer[200] = {};
  for (int i = 0; i < total; ++i) {
    if (pnlGetAOListName(buffer, sizeof buffer, i, m_nKeyWidth, m_nKeyHeight, "") != 1) continue;
    const CString name(buffer);
    m_choices.push_back(name.Left(1) == "~" ? BuiltInDisplayName(name) : name);
    // The row comes from the size of m_choices, not from i, because skipped lists leave the two
    // out of step and kNone takes row 0.
    if (m_strListName != kNoList && m_strListName == name) selection = static_cast<int>(m_choices.size()) - 1;
  }
  // The user's own lists of the key's size.
  const int user = AddUserImageLists(m_choices, true, m_nKeyHeight, m_nKeyWidth, m_strListName,
                                     static_cast<int>(m_choices.size()) - 1, false, m_strUserFolder, m_strImages);
  // -1 means no user list matched, so a built-in match or row 0 stands.
  if (user != -1) selection = user;
  m_nSelection = selection;
}

void CAnimationFrameDlg::HideEditor() { m_bEditorShown = false; }

void CAnimationFrameDlg::ShowEditor() {
  m_pEditor->SetZeroBased(m_bZeroBased);
  // Uses up m_listFiles, m_presence and m_nImageCount, so callers fill them first. The zero base
  // is set beforehand because reloading already writes the frame number text.
  m_pEditor->Reload();
  m_bEditorShown = true;
  m_bBrowse = true;
  m_pEditor->UpdateButtons();
}

void CAnimationFrameDlg::OnSelchangeImageList(int index) {
  if (index < 0 || index >= static_cast<int>(m_choices.size())) return;
  m_nSelection = index;
  const CString name = DisplayNameToFileName(m_choices[static_cast<size_t>(index)]);
  // Another list drops what a browse chose.
  m_newNames.clear();
  m_bClear = false;
  if (name == kNone || name.IsEmpty()) {
    m_strMax.Empty();
    m_nImageCount = 0;
    HideEditor();
    return;
  }
  m_strFoundPath.Empty();
  // The built-in folder is searched first and wins if both folders hold the name.
  for (const CString& folder : {m_strBuiltInFolder, m_strUserFolder}) {
    const CString path = InsideFolder(folder, name);
    if (IsListFile(path)) {
      m_strFoundPath = path;
      break;
    }
  }
  if (m_strFoundPath.IsEmpty()) {
    // A list only the project still knows.
    CAOListObject* list = m_pDoc ? m_pDoc->FindImageList(name) : nullptr;
    if (!list || !m_pEditor) return;
    m_listFiles.clear();
    m_presence.clear();
    const int positions = static_cast<int>(list->m_imageNames.GetSize());
    m_bZeroBased = positions > 0 && !list->m_imageNames[0].IsEmpty();
    // A list numbered from 1 has no position 0.
    for (int p = m_bZeroBased ? 0 : 1; p < positions; ++p) {
      const CString& path = list->m_imageNames[p];
      // Names "", a, "", b start from 1 and give presence 1, 0, 1 with files a and b, the packed
      // form AppendFrames expects.
      m_presence.push_back(path.IsEmpty() ? 0u : 1u);
      if (!path.IsEmpty()) m_listFiles.push_back(path);
    }
    m_nImageCount = static_cast<int>(m_presence.size());
    ShowEditor();
    return;
  }
  m_listFiles.clear();
  m_presence.clear();
  m_nImageCount = 0;
  m_bZeroBased = false;
  const CString max = ReadEntry(m_strFoundPath, "Image Props", "Max", 10);
  if (max.IsEmpty()) return;
  m_strMax = max;
  if (!m_pEditor) return;
  const CString zero = ReadEntry(m_strFoundPath, "Images List", "0", 200);
  // An entry under key 0 is what makes a list zero-based. It goes in ahead of the loop below,
  // which starts at key 1, so the files stay in key order.
  if (!zero.IsEmpty()) {
    m_bZeroBased = true;
    m_listFiles.push_back(zero);
  }
  const CString dir = ReadEntry(m_strFoundPath, "SubFolder", "Dir", 260);
  if (!dir.IsEmpty()) m_strSubFolder = dir;
  // A damaged "Max" cannot make the list endless.
  const int highest = std::clamp(std::atoi(max.GetString()), 0, CPrjDoc::kMaxImageListSlots - 1);
  std::vector<bool> named(static_cast<size_t>(highest + 1), false);
  named[0] = m_bZeroBased;
  for (int key = 1; key <= highest; ++key) {
    const CString entry = ReadEntry(m_strFoundPath, "Images List", qv::DecimalText(key), 200);
    if (entry.IsEmpty()) continue;
    m_listFiles.push_back(entry);
    named[static_cast<size_t>(key)] = true;
  }
  // "Max" is the highest key, not a count: 3 means three positions from key 1 but four from key 0.
  // With keys 1 and 3 named and no key 0, presence becomes 1, 0, 1.
  m_nImageCount = highest + (m_bZeroBased ? 1 : 0);
  for (int p = 0; p < m_nImageCount; ++p)
    m_presence.push_back(named[static_cast<size_t>(m_bZeroBased ? p : p + 1)] ? 1u : 0u);
  ShowEditor();
}

CString CAnimationFrameDlg::GetBlackImage() const {
  char buffer[100] = {};
  return pnlGetImageFileNameFromDisplayNameWithMatchSize(buffer, sizeof buffer, "Black", m_nKeyWidth, m_nKeyHeight, "")
             ? CString(buffer)
             : CString();
}

// Called by the strip once it has taken the pictures over. The frames already in the strip are not
// affected.
void CAnimationFrameDlg::ClearNewSelections() {
  m_listFiles.clear();
  m_listFiles.shrink_to_fit();
  m_presence.clear();
  m_presence.shrink_to_fit();
  m_nImageCount = 0;
  m_newNames.clear();
  m_bClear = false;
}

CString CAnimationFrameDlg::BrowseForImages() {
  const bool png = pnlIsSupportPNGFormat("") != FALSE;
  const CString filter = png ? "PNG Files (*.PNG)|*.png|" : "Bitmap Files (*.BMP)|*.bmp|";
  CString start;
  start.Format("/Common/%dx%d", m_nKeyWidth, m_nKeyHeight);
  CGraphFileDlg dialog(TRUE, CString(), CString(),
                       CGraphFileDlg::kHideReadOnly | CGraphFileDlg::kAllowMultiSelect | CGraphFileDlg::kPathMustExist |
                           CGraphFileDlg::kFileMustExist | CGraphFileDlg::kNoNetworkButton | CGraphFileDlg::kExplorer,
                       filter, "Image Lists", CGraphFileDlg::kModeImageList, nullptr);
  // For 64x48 keys the dialog starts in the images folder's "/Common/64x48".
  dialog.SetInitialFolder(m_strImages.IsEmpty() ? CString() : m_strImages + start);
  dialog.SetFilterIndex(1);
  dialog.SetHelpTopic(kHelpTopic);
  // Without a file dialog function the browse counts as cancelled.
  const std::optional<CString> answer = m_runFileDialog ? m_runFileDialog(dialog) : std::nullopt;
  if (!answer) {
    m_bBrowsed = false;
    return CString();
  }
  m_bBrowsed = true;
  std::vector<CString> paths = dialog.GetChosenPaths();
  // When the dialog lists no paths, its single answer is used.
  if (paths.empty()) paths.push_back(*answer);
  std::vector<CString> chosen;
  const CString size = KeySizeText(m_nKeyWidth, m_nKeyHeight);
  for (const CString& path : paths) {
    if (!CGraphFileDlg::PathExists(path, FALSE)) continue;
    chosen.push_back(path);
    const CString name = StripName(path);
    if (pnlGetImageID(name, "") == 0) {
      ListMessage(
          m_pDoc,
          name + " bmp is not one of the built-in images. \n\nPlease choose an image from the list of built-in images.",
          MB_OK | MB_ICONWARNING);
      continue;
    }
    if (!IsImageOfSize(name, m_nKeyHeight, m_nKeyWidth)) {
      ListMessage(m_pDoc,
                  "The built-in image size must be " + size + "." + "\n\nPlease choose a " + size +
                      " image from the list of built-in images.",
                  MB_OK | MB_ICONWARNING);
      continue;
    }
    // Duplicates are judged by name without folder, so the same picture chosen in an earlier
    // browse and not yet placed is not added twice.
    if (std::find(m_newNames.begin(), m_newNames.end(), name) != m_newNames.end()) continue;
    // These three grow together, one entry each for a picture; OnClear relies on that when it
    // takes them back.
    m_newNames.push_back(name);
    m_listFiles.push_back(path);
    m_presence.push_back(1u);
  }
  // Includes pictures from earlier browses that the strip has not taken yet.
  m_nImageCount = static_cast<int>(m_listFiles.size());
  if (m_nImageCount < 1 || chosen.empty()) return CString();
  const CString result = dialog.IsInSelectionOrder(chosen) && !dialog.GetSelectionOrder().empty()
                             ? dialog.GetSelectionOrder().front()
                             : chosen.back();
  if (m_pngWarning) m_pngWarning(result);
  const CString ini = qv::document::SettingsFileOf(m_pDoc);
  WritePrivateProfileString("Graphics", "TypeIndex", "0", ini);
  WritePrivateProfileString("Folders", "LastGraphicsDirSelected", StripFolder(result), ini);
  return result;
}

void CAnimationFrameDlg::OnBrowse() {
  const CString result = BrowseForImages();
  if (!result.IsEmpty()) m_bClear = true;
  if (m_pEditor) m_pEditor->UpdateButtons();
}

void CAnimationFrameDlg::OnClear() {
  // The browsed pictures lie at the end of both vectors, so removing as many entries as there are
  // new names takes back just those.
  const size_t shown = m_newNames.size();
  for (size_t i = 0; i < shown && !m_listFiles.empty(); ++i) m_listFiles.pop_back();
  for (size_t i = 0; i < shown && !m_presence.empty(); ++i) m_presence.pop_back();
  m_nImageCount = static_cast<int>(m_listFiles.size());
  m_newNames.clear();
  m_bClear = false;
  if (m_pEditor) m_pEditor->UpdateButtons();
}

int CAnimationFrameDlg::OnOK() {
  if (m_nSelection < 0 || m_nSelection >= static_cast<int>(m_choices.size()) ||
      m_choices[static_cast<size_t>(m_nSelection)] == kNone)
    return IDCANCEL;
  // Checked before the chosen list is taken over, since an edited strip no longer matches it.
  // Saving sets the list name and path itself; 0 reports that nothing was saved.
  if (m_pEditor && m_pEditor->HasChanges()) return SaveAsNewImageList() == kSaved ? IDOK : 0;
  m_strListName = DisplayNameToFileName(m_choices[static_cast<size_t>(m_nSelection)]);
  // The tilde decides the folder: "~Arrows.ao" belongs to the built-in folder, "Arrows.ao" to the
  // user's.
  m_strListPath = InsideFolder(m_strListName.Left(1) == "~" ? m_strBuiltInFolder : m_strUserFolder, m_strListName);
  if (m_pDoc && !m_strListPath.IsEmpty()) m_pDoc->LoadImageList(m_strListPath);
  return IDOK;
}

// Returns kNothingSaved for an empty strip or a cancelled name prompt, and kNotSaved without a
// strip or usable path or when overwriting is declined.
int CAnimationFrameDlg::SaveAsNewImageList() {
  if (!m_pEditor) return kNotSaved;
  if (m_pEditor->GetFrameCount() < 1) return kNothingSaved;
  CString name;
  // Proposes the current user list's name without its extension. Built-in lists give no proposal,
  // since their tilde would be refused.
  if (m_strListName.Left(1) != "~" && m_strListName != kNoList)
    name = m_strListName.Left(std::max(0, m_strListName.GetLength() - 3));
  for (;;) {
    // A missing prompt function counts as cancelled, which also ends the loop. An empty name just
    // asks again.
    const std::optional<CString> typed = m_askName ? m_askName(name) : std::nullopt;
    if (!typed) return kNothingSaved;
    name = *typed;
    if (name.IsEmpty()) continue;
    const CString refusal = CheckListName(name);
    if (refusal.IsEmpty()) break;
    ListMessage(m_pDoc, refusal, MB_OK | MB_ICONINFORMATION);
  }
  if (m_strUserFolder.IsEmpty()) return kNotSaved;
  std::error_code error;
  std::filesystem::create_directories(qv::NativePath(m_strUserFolder), error);
  if (name.Find(".ao") < 0) name += ".ao";
  const CString path = InsideFolder(m_strUserFolder, name);
  if (path.IsEmpty()) return kNotSaved;
  if (IsListFile(path)) {
    CString question;
    question.Format("The file %s already exists, do you want to overwrite?", path.GetString());
    if (ListMessage(m_pDoc, question, MB_YESNO | MB_ICONINFORMATION) != IDYES) return kNotSaved;
    // Writing changes single entries and keeps the others, so without removing the file, keys of
    // the old list would survive in the new one. The project's copy under that name goes as well.
    std::filesystem::remove(qv::NativePath(path), error);
    if (m_pDoc) m_pDoc->RemoveImageList(name);
  }
  const CString size = KeySizeText(m_nKeyWidth, m_nKeyHeight);
  char folder[100] = {};
  if (pnlGetBuiltInImageDefaultFolder(folder, sizeof folder, 90854, 1, "")) {
    m_strSubFolder = CString(folder) + "/" + size;
    WritePrivateProfileString("SubFolder", "Dir", m_strSubFolder, path);
  } else {
    // A strip not read from a list file takes the built-in folder of its
    // first picture, so the new list's display image is found again.
    char own[200] = {};
    if (m_strSubFolder.IsEmpty() &&
        pnlGetImageSubFolder(own, sizeof own, StripName(m_pEditor->GetFramePath(0)), -1, ""))
      m_strSubFolder = own;
    if (!m_strSubFolder.IsEmpty()) WritePrivateProfileString("SubFolder", "Dir", m_strSubFolder, path);
  }
  const int frames = m_pEditor->GetFrameCount();
  const int first = m_bZeroBased ? 0 : 1;
  // Three frames get keys 0 to 2 with "Max" 2, or keys 1 to 3 with "Max" 3, which is how
  // OnSelchangeImageList reads them back.
  const int max = m_bZeroBased ? frames - 1 : frames;
  m_strMax = qv::DecimalText(max);
  WritePrivateProfileString("Image Props", "Max", m_strMax, path);
  WritePrivateProfileString("Display Image", "Size", size, path);
  m_nWritten = 0;
  for (int key = first; key <= max; ++key) {
    CString entry = m_pEditor->GetFramePath(m_bZeroBased ? key : key - 1);
    // A frame without a file name writes no entry but still uses up its key; on loading, the gap
    // shows as the black picture.
    if (StripName(entry).IsEmpty()) continue;
    // The entry is written relative to the list's sub folder.
    const int at = m_strSubFolder.IsEmpty() ? -1 : entry.Find(m_strSubFolder);
    if (at > 0) {
      // With sub folder "Arrows/64x48", "/img/Arrows/64x48/up.png" becomes "up.png"; the extra 1
      // skips the separator.
      entry = entry.Mid(at + m_strSubFolder.GetLength() + 1);
    } else {
      const int separator = std::max(m_strSubFolder.ReverseFind('/'), m_strSubFolder.ReverseFind('\\'));
      if (separator > 0) {
        const CString part = m_strSubFolder.Left(separator);
        const int found = entry.Find(part);
        // Without the full sub folder in the path, its parent is tried:
        // "/img/Arrows/Common/up.png" becomes "Common/up.png".
        if (found > 0) entry = entry.Mid(found + part.GetLength() + 1);
      }
    }
    // The first entry written also serves as the display image, whatever its key.
    if (m_nWritten == 0) WritePrivateProfileString("Display Image", "Display", entry, path);
    WritePrivateProfileString("Images List", qv::DecimalText(key), entry, path);
    ++m_nWritten;
  }
  // "Total" counts the entries written and can be below the number of frames: three frames with
  // one unnamed give 2.
  WritePrivateProfileString("Image Props", "Total", qv::DecimalText(m_nWritten), path);
  // Set after the writing, so that a declined or refused save leaves the earlier list name and
  // path in place.
  m_strListName = name;
  m_strListPath = path;
  return kSaved;
}

}  // namespace qv::windows::hardkeys
