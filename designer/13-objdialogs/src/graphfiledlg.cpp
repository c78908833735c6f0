/*
 * Holds the logic behind a file dialog that can preview the picked picture on the page that opened
 * it. OnFileNameChange sends a new selection to one of three updaters according to m_nMode; each
 * first asks Skip whether the change merely follows a folder or type switch. For an image list the
 * selection text is split into paths, m_selectionOrder is brought in line with it, and the first
 * path goes to the graphic page. The constructor sets just the page pointer that fits the mode, so
 * the updates test theirs before use.
 */
#include "qvobjdialogs/graphfiledlg.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvobjdialogs/graphicpage.h"

namespace qv::objdialogs {

namespace {

// The position of the last folder separator (either kind), -1 when none.
int LastSeparator(const CString& path) { return std::max(path.ReverseFind('/'), path.ReverseFind('\\')); }

}  // namespace

CGraphFileDlg::CGraphFileDlg(BOOL openDialog, const CString& defaultExtension, const CString& fileName, DWORD flags,
                             const CString& filter, const CString& parentTitle, int mode,
                             CObjectGraphicPage* graphicPage, IPageImageTarget* pageImagePage)
    : m_bOpenDialog(openDialog),
      m_strDefaultExtension(defaultExtension),
      m_strFileName(fileName),
      m_flags(flags | kEnableSizing | kExplorer | kEnableHook | kHideReadOnly),
      m_strFilter(filter),
      m_nMode(mode) {
  if (mode == kModeGraphicPage || mode == kModeImageList) m_pGraphicPage = graphicPage;
  if (mode == kModePageImage) m_pPageImagePage = pageImagePage;
  m_bImageListsHelp = parentTitle == "Image Lists";
  m_bDspHelp = filter.Left(17) == "DSP Files (*.dsx)";
}

CGraphFileDlg::~CGraphFileDlg() { m_selectionOrder.clear(); }

BOOL CGraphFileDlg::PathExists(const CString& path, BOOL allowFolder) {
  if (path.IsEmpty()) return FALSE;
  std::error_code ec;
  // The error code form of status does not throw; a path that cannot be queried counts as absent.
  const std::filesystem::file_status status = std::filesystem::status(qv::NativePath(path), ec);
  if (ec || !std::filesystem::exists(status)) return FALSE;
  if (std::filesystem::is_directory(status)) return allowFolder;
  return TRUE;
}

CPoint CGraphFileDlg::CentredTopLeft(const CRect& mainWindow, CSize dialog) {
  const CPoint centre = mainWindow.CenterPoint();
  // With a main window centred at (500, 400) and a dialog of 300 by 200, the corner is (350, 300).
  return CPoint(centre.x - dialog.cx / 2, centre.y - dialog.cy / 2);
}

int CGraphFileDlg::OnHelpCommand() const {
  if (m_bImageListsHelp) return 47;
  if (m_bDspHelp) return 6130;
  return 0;
}

BOOL CGraphFileDlg::Skip() {
  // Both flags are read before they are cleared, so a folder or type switch swallows one change
  // and the next one goes through.
  const BOOL skip = m_bSkipAfterFolderChange || m_bSkipAfterTypeChange;
  m_bSkipAfterFolderChange = FALSE;
  m_bSkipAfterTypeChange = FALSE;
  return skip;
}

void CGraphFileDlg::OnFileNameChange(const CString& path, const CString& firstSelectedText) {
  // A selected folder changes nothing.
  if (!firstSelectedText.IsEmpty() && firstSelectedText.Find('.') < 0) return;
  if (!m_bLiveUpdate) return;
  switch (m_nMode) {
    case kModeGraphicPage: UpdateGraphicPage(path); break;
    case kModePageImage: UpdatePageImagePage(path); break;
    case kModeImageList: UpdateImageList(path); break;
    default: break;
  }
}

void CGraphFileDlg::UpdateGraphicPage(const CString& path) {
  if (Skip()) return;
  if (!PathExists(path, FALSE) || !m_bLiveUpdate || !m_pGraphicPage) return;
  m_pGraphicPage->SetImageFile(path);
  m_pGraphicPage->SetImageChosen(TRUE);
  m_pGraphicPage->SetTakeColoursFromImage(TRUE);
  m_pGraphicPage->UpdateImage();
}

void CGraphFileDlg::UpdatePageImagePage(const CString& path) {
  if (Skip()) return;
  if (!PathExists(path, FALSE) || !m_pPageImagePage) return;
  m_pPageImagePage->SetImageFileName(path);
  m_pPageImagePage->SetImageChosen(TRUE);
  m_pPageImagePage->ReloadImage();
}

std::vector<CString> CGraphFileDlg::ParseSelection(const CString& selection, const CString& folder) {
  std::vector<CString> found;
  auto add = [&](const CString& name) {
    const CString path = folder + name;
    if (PathExists(path, FALSE)) found.push_back(path);
  };
  CString rest = selection;
  // The first blank that ends a name: a part without "." is a name with a
  // blank inside, and the search goes on at the next blank.
  auto nameEnd = [](const CString& text, int from) {
    int blank = text.Find(' ', from);
    while (blank >= 0 && text.Left(blank).Find('.') < 0) blank = text.Find(' ', blank + 1);
    return blank;
  };
  // A text with no blank, or with no blank after a name's ".", is one unquoted name: "my
  // photo.bmp" is taken whole.
  if (rest.Find(' ') < 0 || nameEnd(rest, 0) < 0) {
    add(rest);
    return found;
  }
  // Quoted names, each followed by one blank.
  rest = rest.Mid(1);
  for (int blank = nameEnd(rest, 0); blank >= 0; blank = nameEnd(rest, 0)) {
    // The blank follows a closing quote, and another quote opens the next name. Once the first
    // quote is cut, a.bmp" "b.bmp" gives blank 6, the name a.bmp (5 letters) and a rest that
    // starts at position 8 with b.bmp. The last name needs its trailing blank as well.
    const CString name = rest.Left(blank - 1);
    if (!name.IsEmpty()) add(name);
    rest = rest.Mid(blank + 2);
  }
  return found;
}

// Counts the entries at the head of the list that m_selectionOrder lacks, up to the first known
// one. With a, b, c in the list and only c held the result is 2, which sends the three entries to
// RebuildSelectionOrder.
int CGraphFileDlg::CountLeadingNew(const std::vector<CString>& list) const {
  int count = 0;
  for (const CString& entry : list) {
    if (std::find(m_selectionOrder.begin(), m_selectionOrder.end(), entry) != m_selectionOrder.end()) break;
    ++count;
  }
  return count;
}

void CGraphFileDlg::MergeSelectionOrder(const std::vector<CString>& list) {
  for (const CString& entry : list)
    if (std::find(m_selectionOrder.begin(), m_selectionOrder.end(), entry) == m_selectionOrder.end())
      m_selectionOrder.push_back(entry);
  // New entries were appended at the end above; dropping the vanished ones now keeps the rest in
  // the order they were added.
  std::erase_if(m_selectionOrder,
                [&](const CString& kept) { return std::find(list.begin(), list.end(), kept) == list.end(); });
}

void CGraphFileDlg::RebuildSelectionOrder(const std::vector<CString>& list) {
  m_selectionOrder.clear();
  if (list.size() >= 2 && list[0].Compare(list[1]) > 0) {
    // A first entry that sorts after the second changes places with the last: c, a, b becomes b,
    // a, c.
    m_selectionOrder.push_back(list.back());
    for (size_t i = 1; i + 1 < list.size(); ++i) m_selectionOrder.push_back(list[i]);
    m_selectionOrder.push_back(list.front());
    return;
  }
  m_selectionOrder = list;
}

void CGraphFileDlg::UpdateImageList(const CString& path) {
  if (Skip()) {
    // Applying the emptied list also empties the page's image name and sets its colour count to
    // -1.
    m_selectionOrder.clear();
    ApplyImageList(m_selectionOrder);
    return;
  }
  const int separator = LastSeparator(path);
  if (separator < 0) return;
  const CString folder = path.Left(separator + 1);
  const CString rest = path.Mid(separator + 1);
  if (rest.Find('.') < 0) return;
  const std::vector<CString> list = ParseSelection(rest, folder);
  const int leading = CountLeadingNew(list);
  if (list.size() <= 2 || leading == 0 || leading == 1)
    MergeSelectionOrder(list);
  else
    RebuildSelectionOrder(list);
  ApplyImageList(list);
}

void CGraphFileDlg::ApplyImageList(const std::vector<CString>& list) {
  if (!m_bLiveUpdate || !m_pGraphicPage) return;
  if (list.empty()) {
    m_pGraphicPage->SetImageFile(CString());
    m_pGraphicPage->SetColourCount(-1);
  } else {
    m_pGraphicPage->SetImageFile(list.front());
  }
  m_pGraphicPage->UpdateImage();
}

BOOL CGraphFileDlg::IsInSelectionOrder(const std::vector<CString>& names) const {
  for (const CString& name : names)
    if (std::find(m_selectionOrder.begin(), m_selectionOrder.end(), name) == m_selectionOrder.end()) return FALSE;
  return TRUE;
}

}  // namespace qv::objdialogs
