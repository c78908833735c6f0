// Upkeep of a Kelvo Graphics project: the checks that keep subpages a
// reference or a subpage host shows from being removed or shown twice,
// the pages that show a subpage shown it again as it is, the page
// positions its references record, the work files of a project
// imported into a temporary folder, folder moves, the sound rows of the
// project record and the container's wide text.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"

namespace fs = std::filesystem;

namespace {

constexpr int kShownSubpageKind = 49;
constexpr int kSoundRowKind = 47;  // a sound file row

bool IsSpecialPage(const CPrjItem& page) {
  return page.GetPageName() == CPrjItem::kDummyFlashPage || page.GetPageName() == CPrjItem::kSoundManagerPage;
}

// The subpage a host shows (its page-name row); null when it has none.
const CProperty* ShownSubpageRow(const mySWF& record) {
  // Looks the row up by its id, so the row's name plays no part. A record without a property tree
  // gives null too.
  return record.PropertyRoot ? record.PropertyRoot->FindPropertyById(kShownSubpageKind) : nullptr;
}

// Falls back to the record's own name when the ControlName row is missing or empty, so the message
// that quotes it still names a control.
CString ControlNameOf(const mySWF& record) {
  const CProperty* row = record.PropertyRoot ? record.PropertyRoot->FindPropertyByName("ControlName", 1) : nullptr;
  return row && !row->GetValue().IsEmpty() ? row->GetValue() : record.Name;
}

bool StartsWithDot(const fs::path& path) {
  const std::string name = path.filename().string();
  return !name.empty() && name[0] == '.';
}

}  // namespace

// Returns 1 at the first matching control, after one message, and 0 when none matches. Modes 1 and
// 2 look at every rich page: 1 for a host showing the subpage, 2 for a reference named like it.
// Modes 3 and 4 leave out the given page: 3 for a host showing this subpage, 4 for a host with a
// shown-subpage row, whatever its value.
int CPrjDoc::CheckSubpageRefListUse(const CString& subpage, CPrjItem* page, int mode, BOOL output) {
  for (CPrjItem* each : GetKelvo().PageItems()) {
    if (each->IsPageGroup() || each->GetPageName() == CPrjItem::kDummyFlashPage || !each->IsFlashPage()) continue;
    const bool otherPage = each != page;
    for (const auto& record : each->GetFlashContainer().Children()) {
      // A removed record can still stand among the container's children, and must not block the
      // subpage.
      if (record->Removed) continue;
      const CProperty* shown = record->IsSubpageHost ? ShownSubpageRow(*record) : nullptr;
      CString text;
      const CString name = each->GetPageName();
      if ((mode == 1 && shown && shown->GetValue() == subpage) ||
          (mode == 2 && record->IsSubpageRef && record->Name == subpage)) {
        text.Format(
            "WARNING! \"%s\" is currently use by a Subpage Reference List control on page \"%s\".\n Please "
            "remove the reference and try again.",
            subpage.GetString(), name.GetString());
      } else if ((mode == 3 && otherPage && shown && shown->GetValue() == subpage) ||
                 (mode == 4 && otherPage && shown)) {
        text.Format("ERROR! Subpage \"%s\" is already used in \"%s\" on page \"%s\".\n Can not add.",
                    subpage.GetString(), ControlNameOf(*record).GetString(), name.GetString());
      } else {
        continue;
      }
      // With output set the text goes to the log and no dialog waits for an answer; the result is
      // 1 either way.
      if (output)
        LogMessage(text);
      else
        AppMessageBox(text, MB_OK);
      return 1;
    }
  }
  return 0;
}

// A reference carries the name of the page it shows, and its PageID row holds that page's index as
// text. The index follows the order of the pages, so it has to be written again once pages are
// added, removed or moved.
void CPrjDoc::UpdateSubpageReferencePageIds() {
  for (CPrjItem* page : GetKelvo().PageItems()) {
    if (IsSpecialPage(*page) || !page->IsFlashPage()) continue;
    for (const auto& record : page->GetFlashContainer().Children()) {
      if (!record->IsSubpageRef || !record->PropertyRoot) continue;
      CProperty* id = record->PropertyRoot->FindPropertyByName("PageID", 1);
      // A reference whose page cannot be found keeps the PageID it had.
      if (!id || !FindPageByName(record->Name)) continue;
      CString text;
      text.Format("%d", GetPageIndex(record->Name));
      id->SetValue(text);
    }
  }
}

// Groups and the two special pages are not counted. A popup window is asked for before a subpage,
// so a page that answers to both counts as a popup.
void CPrjDoc::CountPagesByKind() {
  PageKindCounts counts{0, 0, 0};
  for (CPrjItem* page : GetKelvo().PageItems()) {
    if (IsSpecialPage(*page) || page->IsPageGroup()) continue;
    if (page->IsPopupWindow())
      ++counts.popups;
    else if (page->IsSubpage())
      ++counts.subpages;
    else
      ++counts.pages;
  }
  // No count is stored as zero: a project with 3 pages, no popups and no subpages gives pages 3,
  // popups 1, subpages 1.
  for (int* count : {&counts.popups, &counts.subpages, &counts.pages})
    if (*count == 0) *count = 1;
  m_pageKindCounts = counts;
}

// Removes the project file itself along with what lies beside it, so it may be called only for a
// project whose folder is a working copy. A project without a path has nothing to remove.
void CPrjDoc::DeleteWorkFiles() {
  const CString own = GetPathName();
  if (own.IsEmpty()) return;
  const CString folder = qv::FolderOf(own);
  CString title = qv::FileNameOf(own);
  // Cuts the last extension only: "a.b.qvp" gives "a.b". A dot in first place is part of the name
  // and stays.
  if (const int dot = title.ReverseFind('.'); dot > 0) title = title.Left(dot);
  // The overloads taking an error code do not throw when a file cannot be removed, so one failure
  // does not stop the rest. The code is not looked at.
  std::error_code error;
  fs::remove(qv::NativePath(own), error);
  DeleteFolderTree(folder + "/swf/");
  fs::remove(qv::NativePath(folder + "/" + title + ".qvx"), error);
  // These names do not carry the project's title, so they go for whatever project shares the
  // folder.
  for (const char* name :
       {"Velkor.ini", "Annotation.ini", "~.Manifest.dat", "~.LocalInfo.qvpage", "~.HardKey.qvpage", "~.FileInfo.dat"})
    fs::remove(qv::NativePath(folder + "/" + name), error);
}

// Copies the tree entry by entry and then deletes the source. The target folder is made first,
// even when the source turns out not to be a folder.
void CPrjDoc::MoveFolderTree(const CString& source, const CString& target) {
  std::error_code error;
  const fs::path from(qv::NativePath(source)), to(qv::NativePath(target));
  fs::create_directories(to, error);
  // The status is that of the entry itself, so a link to a folder is not followed and walked.
  if (!fs::is_directory(fs::symlink_status(from, error))) return;
  // The entries are listed before any is moved, because the recursion deletes subfolders and a
  // directory iterator need not cope with changes under it.
  std::vector<fs::path> entries;
  for (auto it = fs::directory_iterator(from, error); !error && it != fs::directory_iterator(); it.increment(error))
    if (!StartsWithDot(it->path())) entries.push_back(it->path());
  for (const fs::path& entry : entries) {
    std::error_code each;
    const CString name = qv::FromNativePath(entry.filename().string());
    if (fs::is_directory(fs::symlink_status(entry, each)))
      MoveFolderTree(qv::FromNativePath(entry.string()), target + "/" + name);
    else
      fs::copy_file(entry, to / entry.filename(), fs::copy_options::overwrite_existing, each);
  }
  DeleteFolderTree(source + "/");
}

// An empty panel type means the document's own type. Rows the panel has no use for are removed in
// either case, but missing rows are added only when the caller names a type.
void CPrjDoc::SyncSoundProperties(const CString& panelType) {
  mySWF& project = GetProjectSWF();
  CProperty* root = project.PropertyRoot;
  if (!root) return;
  const CString type = panelType.IsEmpty() ? GetPanelType() : panelType;
  const DWORD version = pnlGetVersionNumeric(type);
  char first[101] = {};
  const BOOL hasSounds = pnlGetFirstSoundDef(first, 100, type);
  const BOOL hasKeyClick = pnlHasKeyClick(type);
  CProperty* properties = root->FindPropertyByName("Properties", 1);
  if (!properties) return;
  CProperty* sounds = properties->FindPropertyByName("Sounds", 1);
  CProperty* clicks = properties->FindPropertyByName("KeyClicks", 1);
  bool update = false;
  // Below this version nothing is removed, whatever the panel says of sounds and key clicks; a
  // missing row of either kind asks for the schema update.
  if (version < 21290000) {
    update = !sounds || !clicks;
  } else {
    if (!sounds) {
      update = true;
    } else if (!hasSounds) {
      // The list's items go with its count first.
      if (CProperty* count = sounds->FindPropertyByName("NumSounds", 1); count && count->GetValue() != "0") {
        count->SetValue("0");
        GetKelvo().OnPropertyChanged(count);
      }
      sounds->GetParent()->RemoveChild(sounds, 1, 1);
    }
    if (!clicks)
      update = true;
    else if (!hasKeyClick)
      clicks->GetParent()->RemoveChild(clicks, 1, 1);
  }
  // The update runs last, after the removals, and once for both rows.
  if (!panelType.IsEmpty() && update) GetKelvo().Manager().UpdateObjectSchema(root, &project);
}

namespace {

// A whole decimal number of 0 or more, or -1.
int CountOf(const CString& text) {
  // Six digits at most keep the sum below 1000000, so it cannot overflow. "12" gives 12; an empty
  // text, "-1" and "1a" give -1.
  if (text.IsEmpty() || text.GetLength() > 6) return -1;
  int count = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    count = count * 10 + (text[i] - '0');
  }
  return count;
}

}  // namespace

// Builds the list anew from the Sounds and KeyClicks rows and returns its size. When NumSounds is
// no valid number the result is -1, yet the key clicks are still collected. Without a Properties
// row the list stays empty and the result is 0.
int CPrjDoc::ReadKeyClickSounds(const CString& folder) {
  m_keyClickSounds.clear();
  const CProperty* root = GetProjectSWF().PropertyRoot;
  const CProperty* properties = root ? root->FindPropertyByName("Properties", 1) : nullptr;
  if (!properties) return 0;
  const auto take = [&](const CProperty& row, int join, bool keyClick) {
    const CString file = row.GetValue();
    if (file.IsEmpty() || file == "<None>") return;
    CString path = row.GetSoundPath();
    // The path kept with the row comes first. Only without one is the file looked for by its bare
    // name in the given folder, and with no folder the path stays empty.
    if (path.IsEmpty() && !folder.IsEmpty()) path = folder + "/" + CPathName(file).GetFileName();
    m_keyClickSounds.push_back({CPathName(file).GetFileName(), path, join, keyClick});
  };
  int result = 0;
  if (const CProperty* sounds = properties->FindPropertyByName("Sounds", 1)) {
    const CProperty* number = sounds->FindPropertyByName("NumSounds", 1);
    // A missing NumSounds counts as 0. A count of -1 lets the loop below run not once.
    const int count = number ? CountOf(number->GetValue()) : 0;
    if (count < 0) result = -1;
    for (int uid = 0; uid < count; ++uid) {
      CString label;
      label.Format("Sound uid=\"%d\"", uid);
      const CProperty* item = sounds->FindPropertyByName(label, 1);
      const CProperty* path = item ? item->FindPropertyByName("Path", 1) : nullptr;
      // A uid without an item or a path is passed over, so gaps in the numbering do no harm.
      if (!path) continue;
      const CProperty* join = item->FindPropertyByName("SoundJoin", 1);
      take(*path, join ? std::atoi(join->GetValue()) : 0, false);
    }
  }
  if (const CProperty* clicks = properties->FindPropertyByName("KeyClicks", 1)) {
    CPropertyList rows;
    clicks->CollectPropertiesById(kSoundRowKind, rows, 1, 0);
    for (const CProperty* row : rows) take(*row, 0, true);
  }
  return result < 0 ? result : static_cast<int>(m_keyClickSounds.size());
}

// A run of spaces is kept by writing all but its last space as a mark. Text that lost characters
// in the conversion takes another way out and gets no marks.
CString CPrjDoc::ConvertWideText(std::u16string_view wide, int /*language*/) {
  if (wide.empty()) return CString();
  // The program has one code page, the system's and the default alike.
  CString text = qv::Utf16ToAnsi(wide);
  int asked = 0, given = 0;
  for (char16_t c : wide) asked += c == u'?';
  for (int i = 0; i < text.GetLength(); ++i) given += text[i] == '?';
  if (given > asked) {
    text.Remove('?');
    return text;
  }
  if (text.Find("  ") < 0) return text;
  CString kept;
  for (int i = 0; i < text.GetLength();) {
    if (text[i] != ' ') {
      kept += text[i++];
      continue;
    }
    int run = 0;
    while (i < text.GetLength() && text[i] == ' ') ++run, ++i;
    // Three spaces between a and b give two marks and one plain space, "a!#160;!#160; b"; a single
    // space gives no mark.
    for (int n = 1; n < run; ++n) kept += "!#160;";
    kept += ' ';
  }
  return kept;
}

// ---- The zoom of the active rich page --------------------------------------------------------------

RichPageZoom* CPrjKelvo::PageZoom(CPrjItem* page) {
  // The entry is made when a page is first asked for, and is keyed by the page's address. Null
  // comes back only for no page or one that is not a rich page.
  if (!page || !page->IsFlashPage()) return nullptr;
  return &m_pageZooms[page];
}

namespace {

// The size a page shows at a zoom.
CSize Scaled(const CSize& size, double scale) {
  // The cast drops the fraction: 333 at 0.5 gives 166, not 167.
  return CSize(static_cast<int>(size.cx * scale), static_cast<int>(size.cy * scale));
}

}  // namespace

// Returns true only when the view was given a new zoom. A fit of 0 scales the page's own size, and
// 1 or -1 scales the client area of its view; another value changes no zoom.
bool CPrjKelvo::ZoomActivePage(int percent, int position, int fit, bool store) {
  CPrjItem* page = m_document.GetActivePageItem();
  IKelvoWindows* windows = GetWindows();
  // Stays 0 without windows or a page, so the test below also guarantees that windows is not null
  // further down.
  const int shown = windows && page ? windows->PageViewZoomPercent(page) : 0;
  if (!IsKelvoGraphicsProject() || !page || !page->IsFlashPage() || shown <= 0) return false;
  RichPageZoom& zoom = *PageZoom(page);
  // The slider's position is recorded before the size is compared, so it is kept even when the
  // zoom stays as it is.
  zoom.sliderPosition = position;
  if (store) zoom.storedPosition = position;
  // What the page shows now: its size at its view's zoom.
  const CSize current = Scaled(page->GetPageSize(), shown / 100.0);
  zoom.baseDisplaySize = current;
  const CSize base = fit != 0 ? windows->PageViewClientSize(page) : page->GetPageSize();
  const double scale = percent / 100.0;
  const CSize size = Scaled(base, scale);
  // A page of 800 by 600 shown at 50 percent has 400 by 300 now; asking for 50 percent with fit 0
  // gives the same size and ends here.
  if (size == current) return false;
  if (fit == -1 || fit == 1) {
    zoom.fitSize = size;
  } else if (fit == 0) {
    zoom.enlarged = 0;
    zoom.secondDisplay = 0;
  } else {
    return false;
  }
  zoom.displaySize = size;
  windows->SetPageViewZoom(page, scale);
  return true;
}

// Unlike ZoomActivePage it does not compare with the size shown, so the view's zoom is set again
// even when nothing differs.
bool CPrjKelvo::ZoomActivePageToSize(int percent, int position, int window, bool store) {
  CPrjItem* page = m_document.GetActivePageItem();
  IKelvoWindows* windows = GetWindows();
  if (!IsKelvoGraphicsProject() || !page || !page->IsFlashPage() || !windows || windows->PageViewZoomPercent(page) <= 0)
    return false;
  RichPageZoom& zoom = *PageZoom(page);
  zoom.sliderPosition = position;
  if (store) zoom.storedPosition = position;
  // With window set only the slider positions are recorded.
  if (window) return false;
  const double scale = percent / 100.0;
  zoom.enlarged = 0;
  zoom.secondDisplay = 0;
  zoom.displaySize = Scaled(page->GetPageSize(), scale);
  windows->SetPageViewZoom(page, scale);
  return true;
}

// Only records the scaled size; the view's zoom is left alone.
void CPrjKelvo::ScaleActivePage(double factor) {
  CPrjItem* page = m_document.GetActivePageItem();
  if (!IsKelvoGraphicsProject() || !page || !page->IsFlashPage()) return;
  PageZoom(page)->scaledSize = Scaled(page->GetPageSize(), factor);
}

// Without force all three texts must be given, though only the name is used further on.
void CPrjDoc::RefreshSubpageReferences(const CString& name, const CString& first, const CString& second, int force) {
  if (!force && (name.IsEmpty() || first.IsEmpty() || second.IsEmpty())) return;
  if (!IsKelvoGraphicsProject()) return;
  // The grid loads no tree while the pages' containers are sent the
  // subpage again.
  CQuorvelApp& program = GetProgram();
  // Nothing may return between here and the end, where the old value is put back, or the grid
  // would stay held.
  const int gridUpdate = program.m_nGridUpdate;
  program.m_nGridUpdate = 0;
  for (CPrjItem* page : GetKelvo().PageItems()) {
    if (!page->IsFlashPage() || page->IsSubpage() || page == GetDummyFlashPage()) continue;
    // Every reference and subpage host of the page is looked at (not only
    // its first): a page whose first reference shows another subpage
    // shows this one again too.
    const auto& children = page->GetFlashContainer().Children();
    const bool shows = std::any_of(children.begin(), children.end(), [&](const auto& child) {
      // A host counts whatever subpage it shows, a reference only when it bears the name.
      return !child->Removed && (child->IsSubpageHost || (child->IsSubpageRef && child->Name == name));
    });
    if (shows) page->RefreshSubpageRefsTo(name);
  }
  program.m_nGridUpdate = gridUpdate;
}
