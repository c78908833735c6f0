// The Remote Editor's "Image" and "List" tabs, and the image choices the
// two share: the panel's built-in images of an object's size, image lists,
// the project's own images and "<Import>... ".
#include <algorithm>
#include <filesystem>

#include "qvdocument/toolsession.h"
#include "qvapp/app.h"
#include "qvdocument/projectcontext.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/configtoollink.h"
#include "qvdocument/actions.h"
#include "qvdocument/docevents.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/propstate.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/catalogueids.h"
#include "qvundo/actionhistory.h"
#include "qvwinmodels/hardbtnimages.h"
#include "qvwinmodels/hardbuttonmgr.h"
#include "itemtext.h"

namespace qv::windows::hardkeys {

namespace {

// Light grey, 230 in each channel. With three equal bytes the red-green-blue order of a COLORREF
// makes no difference. SetRowEditable paints it on rows past the item count.
constexpr COLORREF kReadOnlyRow = 0xE6E6E6;
// Project images are image resources of this type.
constexpr int kImageResource = 100;
// The panel keeps to its own images when it answers 2 for this property.
constexpr int kPropOwnImagesOnly = 90854;

// The test goes by the words alone, so it can sort a typed text before any lookup. Both tabs use
// it to choose between the image list branch and the plain image branch of an edit.
bool IsImageListText(const CString& text) { return text.Find("Image List") >= 0; }

// The configuration tool hears which two of the list's items changed
// places (rows from 1; a row past the list's items names none).
void TellToolOfSwap(CConfigToolLink* link, const CVerticalScrollList* list, int rowA, int rowB) {
  // Without a tool link or a list there is nobody to tell, so callers can pass the link on
  // unchecked.
  if (!link || !list) return;
  auto itemAt = [list](int row) -> CObject* {
    return row >= 1 && row <= list->GetListItemCount() ? list->GetListItem(row - 1) : nullptr;
  };
  link->NotifySwapObjectJoins(itemAt(rowA), itemAt(rowB));
}
bool Contains(const std::vector<CString>& list, const CString& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// The object's image size: its "ImageSize=" option, else its size on the
// page.
void ObjectImageSize(CDrawObj& object, int& width, int& height) {
  // The size matters because built-in images and image lists are looked up by width and height: a
  // wrong size here gives an empty or different set of choices.
  if (GetObjectImageSize(object, width, height)) return;
  width = object.GetPosition().Width();
  height = object.GetPosition().Height();
}

// Returns the file name behind a display name, provided the panel has that image in the given
// size. An empty string means there is no match, and callers use it as their test for "not a
// built-in image".
CString BuiltInFileFor(const CString& display, int width, int height) {
  char file[100] = {};
  return pnlGetImageFileNameFromDisplayNameWithMatchSize(file, sizeof file, display, width, height, "") ? CString(file)
                                                                                                        : CString();
}

// Both Commit methods call this ahead of their edits, so the action is built while the object
// still has its old properties. It also marks the page as modified, so an edit that skips this
// call would leave both the undo list and the page flag behind.
void RecordForUndo(CPrjItem* page, CDrawObj* object, std::vector<std::unique_ptr<CActionBase>>& undo) {
  undo.push_back(std::make_unique<CActionObj>(object, ACTION_EDIT_PROPERTIES));
  page->SetModified(TRUE);
}

// Commit calls this last, once names are set and images reloaded, so that views which redraw at
// once find the finished object.
void TellViews(CPrjDoc* document, CPrjItem* page, CDrawObj* object) {
  document->GetBroadcaster().Notify(qv::document::CDocumentEvent::kObjectChanged, page, object, ViewUpdate::kObject);
}

}  // namespace

// ---- Shared by the tabs -----------------------------------------------------------------

void CHardBtnPropTab::Tell(const CString& text) {
  m_strMessage = text;
  if (!qv::document::IsWizardModeOf(m_pDoc)) {
    AppMessageBoxEx(text, MB_OK | MB_SYSTEMMODAL, 0, nullptr);
    return;
  }
  // The configuration tool knows the designer is busy while it is shown.
  CBusyScope busy(CBusyScope::kFunctionDialog);
  busy.SetBusy(1);
  AppMessageBoxEx(text, MB_OK | MB_SYSTEMMODAL, 0, nullptr);
  busy.SetBusy(0);
}

// Compares with the resource's file name, not with a display name, and the match must be exact. An
// empty name or a tab without a document gives false.
bool CHardBtnPropTab::IsProjectImageName(const CString& name) const {
  if (!m_pDoc || name.IsEmpty()) return false;
  CPrjDocIterator resources(m_pDoc);
  for (CResourceItem* item = resources.GetFirstResource(); item; item = resources.GetNextResource())
    if (item->GetType() == kImageResource && item->GetFileName() == name) return true;
  return false;
}

// Builds the choices in a fixed order: no image, the panel's images of this size, image lists if
// the caller allows them, the project's images, and the import entry last. Edits are checked
// against the same names, so an entry offered here has to be one that OnGridEndEdit can turn back
// into a file.
std::vector<CString> CHardBtnPropTab::ImageChoices(int width, int height, bool imageLists) const {
  std::vector<CString> choices{kNoImage};
  char buffer[200] = {};
  // The panel library is asked index by index, and a result other than 1 means that image does not
  // exist in this size, so the index i is not the position in the choices.
  const int images = pnlGetTotalBuitInImages("");
  for (int i = 0; i < images; ++i)
    if (pnlGetBuiltInImageDisplayNameWithMatchSize(buffer, sizeof buffer, i, width, height, "") == 1)
      choices.push_back(buffer);
  if (imageLists) {
    const int lists = pnlGetTotalAOFiles("");
    for (int j = 0; j < lists; ++j)
      if (pnlGetAOListName(buffer, sizeof buffer, j, width, height, "") == 1) {
        const CString name(buffer);
        // A name ending in ".ao" is a file name and is turned into its display name; other names
        // are offered as they come. IsImageListText later has to recognise the entry by its text.
        choices.push_back(name.Right(3) == ".ao" ? GetImageListDisplayName(name) : name);
      }
    // The user's own lists of that size ("WxH").
    AddUserImageLists(choices, false, height, width, CString(), 0, true, CPrjDoc::GetAoUserListsFolder(),
                      m_pManager ? m_pManager->ImagesFolder() : CString());
  }
  // Without a document, or on a panel limited to its own images, the result ends here, so neither
  // project images nor the import entry is offered.
  if (!m_pDoc || pnlIsPropSupport(kPropOwnImagesOnly, 0, 1, "") == 2) return choices;
  bool anyImage = false;
  CPrjDocIterator resources(m_pDoc);
  for (CResourceItem* item = resources.GetFirstResource(); item; item = resources.GetNextResource()) {
    if (item->GetType() != kImageResource) continue;
    // Set before the duplicate test, so the import entry appears as soon as the project has one
    // image resource, even if that image is already offered under a built-in name.
    anyImage = true;
    const CString file = item->GetFileName();
    // A built-in image already offered under its display name counts.
    const bool present = Contains(choices, file) || std::any_of(choices.begin(), choices.end(), [&](const CString& c) {
                           return BuiltInFileFor(c, width, height) == file;
                         });
    // Choices hold display names while resources hold file names, so equal text is not enough to
    // find a duplicate; each choice is also translated to its file for this size and compared with
    // the resource's.
    if (!present) choices.push_back(file);
  }
  if (anyImage) choices.push_back(kImportImage);
  return choices;
}

// Turns a stored image name into what the cell shows. The folder is dropped first; then an empty
// name becomes the "no image" entry, an ".ao" file its list's display name, and a built-in file
// its display name. Any other name, such as a project image, is shown as the bare file name.
CString CHardBtnPropTab::ImageCellText(const CString& stored) {
  const CString name = StripImageFolder(stored);
  if (name.IsEmpty() || name == kNoImage) return kNoImage;
  if (name.GetLength() > 3 && name.Right(3) == ".ao") return GetImageListDisplayName(name);
  char display[100] = {};
  return pnlGetImageDisplayNameFromFileName(display, sizeof display, name, "") ? CString(display) : name;
}

// ---- Image --------------------------------------------------------------------------------

std::vector<CHardBtnPropImageTab::Listed> CHardBtnPropImageTab::ListedObjects() const {
  std::vector<Listed> listed;
  for (CDrawObj* object : ObjectsLastToFirst()) {
    const int type = object->GetClassID();
    if (type != kTypeImage && type != kTypeLegend) continue;
    // Objects are found again later by page, name and class, so one without a name could not be
    // looked up and gets no row.
    if (object->GetModeValue() == 1 || object->GetObjectName().IsEmpty()) continue;
    const CString options = object->GetHardKeyOptions();
    const int active = TestObjectOption(options, "ActiveStateImage");
    const int inactive = TestObjectOption(options, "InactiveStateImage");
    // A result of 0 lists that state and 1 leaves it out. With active 0 and inactive 1, the entry
    // has only its active flag set. A negative result for either option, or 1 for both, drops the
    // object.
    if (active < 0 || inactive < 0 || (active == 1 && inactive == 1)) continue;
    listed.push_back({object, inactive == 0, active == 0});
  }
  return listed;
}

// Fills the records first and the grid second. The records, the shown names and the stored images
// grow together in add(), so index r - 1 in each of the three belongs to grid row r.
void CHardBtnPropImageTab::Load() {
  m_records.clear();
  std::vector<CString> names, stored;
  for (const Listed& entry : ListedObjects()) {
    CDrawObj* object = entry.object;
    const CString name = object->GetObjectName();
    auto add = [&](bool inactive, const CString& shown) {
      CDrawObjPropState* state = inactive ? object->GetInactivePropState(-1) : object->GetActivePropState(-1);
      const CString image = state ? state->GetImageName() : CString();
      // The record keeps name and class instead of a pointer, and the image without its folder.
      // Only objects of class kTypeImage get the flag that permits image lists, so a legend's rows
      // refuse them.
      m_records.push_back(
          {name, object->GetClassID(), inactive, object->GetClassID() == kTypeImage, StripImageFolder(image), false});
      names.push_back(shown);
      stored.push_back(image);
    };
    if (object->GetClassID() == kTypeImage) {
      // An image object shows one image: the inactive state's when it is
      // listed, else the active state's.
      add(entry.inactive, name);
      continue;
    }
    // Any other listed object, a legend, can take two rows, one for each state. One named "Lamp"
    // with both flags set gives "Lamp  (Inactive)" followed by "Lamp  (Active)".
    if (entry.inactive) add(true, name + "  (Inactive)");
    if (entry.active) add(false, name + "  (Active)");
  }
  // The tab keeps 41 rows; states past them are left as they are.
  if (m_records.size() > static_cast<size_t>(kMaxRows)) m_records.resize(kMaxRows);
  // Must be set after the cut and before the loop below: PrepareImageCell and the row lookups
  // reject rows above m_nRows, and m_records has no entry past it.
  m_nRows = static_cast<int>(m_records.size());
  // Row 0 holds the headings, hence one row more than there are records.
  BuildGrid(m_nRows + 1, {"Name", "Image"});
  for (int r = 1; r <= m_nRows; ++r) {
    m_grid.SetCellText(r, kName, names[static_cast<size_t>(r - 1)]);
    m_grid.ChangeCellKind(r, kImage, CellKind::kCombo);
    m_grid.SetCellText(r, kImage, ImageCellText(stored[static_cast<size_t>(r - 1)]));
    // Called once the text is in place, because it puts the "no image" entry into a cell that is
    // still empty.
    PrepareImageCell(r);
  }
  m_grid.SetImageColumn(kImage);
}

// Gives the file to preview for a choice in a row's cell. The result is empty if the row has no
// object, if the choice has no preview image, or if the path found is not an existing regular
// file.
CString CHardBtnPropTab::PreviewImagePath(int row, const CString& entry) const {
  CDrawObj* object = PreviewObject(row);
  if (!object || !m_pManager || !HasPreviewImage(entry)) return CString();
  const CString path = GetBuiltInImagePathBySize(PreviewImageName(entry), *object, m_pManager->ImagesFolder());
  // The overload that takes an error code reports a bad or unreachable path through it instead of
  // throwing, and the path then counts as not found.
  std::error_code error;
  return std::filesystem::is_regular_file(path.GetString(), error) ? path : CString();
}

// The row is ignored: whichever item is being edited, the preview is sized for the list object.
CDrawObj* CHardBtnPropListTab::PreviewObject(int) const { return m_pList; }

CObject* CHardBtnPropImageTab::ToolItem(int row) const { return RowObject(row); }

// Looks the object up anew on each call, so the tab never holds a pointer to an object that has
// since been deleted. The result can be null even for a valid row, and callers have to test it.
CDrawObj* CHardBtnPropImageTab::RowObject(int row) const {
  if (row < 1 || row > m_nRows || !m_pManager) return nullptr;
  const Row& record = m_records[static_cast<size_t>(row - 1)];
  return m_pManager->FindKeyObject(m_strPageName, record.name, record.type);
}

bool CHardBtnPropImageTab::AllowsImageLists(int row) const {
  return row >= 1 && row <= m_nRows && m_records[static_cast<size_t>(row - 1)].lists;
}

CString CHardBtnPropImageTab::RowImage(int row) const {
  return row >= 1 && row <= m_nRows ? m_records[static_cast<size_t>(row - 1)].image : CString();
}

// Stays 0 by 0 when the row's object cannot be found.
void CHardBtnPropImageTab::RowImageSize(int row, int& width, int& height) const {
  width = height = 0;
  if (CDrawObj* object = RowObject(row)) ObjectImageSize(*object, width, height);
}

// Rebuilds the cell's choices from the object's present size and the project's present images. It
// runs on load, at the start of an edit and after an image list is chosen, so images added in
// between are offered.
void CHardBtnPropImageTab::PrepareImageCell(int row) {
  if (row < 1 || row > m_nRows) return;
  int width = 0, height = 0;
  RowImageSize(row, width, height);
  m_grid.SetCellOptions(
      row, kImage,
      RowObject(row) ? ImageChoices(width, height, AllowsImageLists(row)) : std::vector<CString>{kNoImage});
  if (m_grid.GetCellText(row, kImage).IsEmpty()) m_grid.SetCellText(row, kImage, kNoImage);
  // Clears just the read-only and selected bits and leaves the cell's other state bits alone.
  m_grid.SetCellState(row, kImage, m_grid.GetCellState(row, kImage) & ~(kStateReadOnly | kStateSelected));
}

bool CHardBtnPropImageTab::OnGridClick(int row, int column) {
  // A click on the name reduces the row to its selection.
  if (row < 1 || row > m_nRows || column != kName) return false;
  // The mask keeps the selected bit and drops the others. The click is still reported as not
  // handled.
  for (int c : {kName, kImage}) m_grid.SetCellState(row, c, m_grid.GetCellState(row, c) & kStateSelected);
  return false;
}

// The base class may refuse the edit with a negative result, and then nothing is prepared.
// Otherwise the choices are refreshed first and the cell's text is remembered, which OnGridEndEdit
// uses both to undo a bad entry and to detect a change.
int CHardBtnPropImageTab::OnGridBeginEdit(int row, int column) {
  if (CHardBtnPropTab::OnGridBeginEdit(row, column) < 0) return -1;
  if (column == kImage) {
    PrepareImageCell(row);
    m_strEditStart = m_grid.GetCellText(row, column);
  }
  return 0;
}

// Sorts the typed or chosen text into cases and keeps two things in step: the cell shows a display
// name, the record holds the file. A rejected entry puts m_strEditStart back into the cell and
// leaves record.image untouched.
int CHardBtnPropImageTab::OnGridEndEdit(int row, int column) {
  if (row < 1 || row > m_nRows || column != kImage) return 0;
  GridCell& cell = *m_grid.GetCellAt(row, column);
  Row& record = m_records[static_cast<size_t>(row - 1)];
  const CString text = cell.text;
  int width = 0, height = 0;
  RowImageSize(row, width, height);
  if (IsCheckToken(text)) {
    cell.text = m_strEditStart;
  } else if (text == kImportImage) {
    // An empty path from PickImport leaves the row with no image, not with the image it had before
    // the edit.
    const CString path = PickImport();
    cell.text = path.IsEmpty() ? CString(kNoImage) : StripImageFolder(path);
    record.image = path;
  } else if (!IsImageListText(text)) {
    if (text == kNoImage || text.IsEmpty()) {
      record.image.Empty();
      // The built-in lookup comes before the project's images, so a name that fits both is stored
      // as the built-in file.
      cell.text = kNoImage;
    } else if (const CString file = BuiltInFileFor(text, width, height); !file.IsEmpty()) {
      record.image = file;
    } else if (IsProjectImageName(text)) {
      // One of the project's own images, as offered.
      record.image = text;
    } else {
      cell.text = m_strEditStart;
    }
  } else if (AllowsImageLists(row)) {
    // The display name is resolved to a file in the standard or the user's list folder. An empty
    // result means no such list, and the cell goes back to its old text.
    const CString list = GetImageListFileName(text, CPrjDoc::GetAoFilesFolder(), CPrjDoc::GetAoUserListsFolder());
    if (list.IsEmpty())
      cell.text = m_strEditStart;
    else
      record.image = list;
  } else {
    cell.text = m_strEditStart;
    Tell("Image Lists are not valid for this entry");
  }
  // A restored cell equals the start text and so counts as no change. After a real change the
  // start text moves on to the new one, so a second end of the same edit does not mark the row
  // again.
  if (cell.text != m_strEditStart) {
    m_strEditStart = cell.text;
    record.changed = true;
    NoteChange();
  }
  return 0;
}

// Turns the record's image into the name Commit stores in the state. It is empty for no image;
// lists and other images are looked up in different folders.
CString CHardBtnPropImageTab::ResolvedImage(int row) const {
  const CString image = RowImage(row);
  if (image.IsEmpty() || image == kNoImage) return CString();
  if (image.GetLength() > 3 && image.Right(3) == ".ao") {
    // A list chosen in this session may already carry its folder and is used as it is. After Load
    // the folder has been stripped, so such a list goes through its display name to find the file
    // again.
    if (image.Find('/') >= 0 || image.Find('\\') >= 0) return image;
    return GetImageListFileName(GetImageListDisplayName(image), CPrjDoc::GetAoFilesFolder(),
                                CPrjDoc::GetAoUserListsFolder());
  }
  return GetBuiltInImagePath(image, m_pManager ? m_pManager->ImagesFolder() : CString());
}

// Null also for rows that may not hold an image list, which lets SetImageListChosen use this one
// call as its whole test of the row.
CDrawObj* CHardBtnPropImageTab::ImageListObject(int row) const {
  return AllowsImageLists(row) ? RowObject(row) : nullptr;
}

// The list file name (no folder) a cell's text shows, or the text.
static CString ListFileOfCellText(const CString& text) {
  if (!IsImageListText(text)) return text;
  return StripImageFolder(GetImageListFileName(text, CPrjDoc::GetAoFilesFolder(), CPrjDoc::GetAoUserListsFolder()));
}

CString CHardBtnPropImageTab::ImageListFileName(int row) const {
  return ListFileOfCellText(m_grid.GetCellText(row, kImage));
}

// Takes a list chosen outside the cell's own edit. The cell gets the display name and the record
// the path, the same split OnGridEndEdit keeps. A row that cannot take a list, or an empty file
// name, changes nothing.
void CHardBtnPropImageTab::SetImageListChosen(int row, const CString& fileName, const CString& path) {
  if (!ImageListObject(row) || fileName.IsEmpty()) return;
  // The cell offers the lists again (a new one among them).
  PrepareImageCell(row);
  Row& record = m_records[static_cast<size_t>(row - 1)];
  m_grid.SetCellText(row, kImage, GetImageListDisplayName(fileName));
  record.image = path;
  record.changed = true;
  NoteChange();
}

// Writes the changed rows to their objects. Each one follows the same order: record for undo, set
// the name, load the images, tell the views. Two changed rows of one legend are recorded and
// announced separately.
void CHardBtnPropImageTab::Commit(std::vector<std::unique_ptr<CActionBase>>& undo) {
  CPrjItem* page = ListedPage();
  if (!page) return;
  // The rows walk the objects the way the load did; a row the designer
  // did not change leaves its state as it is.
  for (int r = 1; r <= m_nRows; ++r) {
    Row& record = m_records[static_cast<size_t>(r - 1)];
    CDrawObj* object = RowObject(r);
    if (!record.changed || !object) continue;
    CDrawObjPropState* state = record.inactive ? object->GetInactivePropState(0) : object->GetActivePropState(0);
    if (!state) continue;
    RecordForUndo(page, object, undo);
    state->SetImageName(ResolvedImage(r));
    // The name alone does not bring in the picture: an object that is a CDrawRect has to load its
    // state images again after the name is set. Other classes are skipped by the cast.
    if (auto* rect = dynamic_cast<CDrawRect*>(object)) rect->LoadStateImages(m_pDoc, 0, FALSE, 0, CString(), CString());
    TellViews(m_pDoc, page, object);
    // Cleared only for a row that was written, so a later Commit does not record it a second time,
    // and a row whose object was not found stays marked.
    record.changed = false;
  }
}

// ---- List ---------------------------------------------------------------------------------

bool CHardBtnPropListTab::HidesIndirectText() const {
  // A result of 0 from TestObjectOption counts as the option being in force. Without a list the
  // answer is false.
  return m_pList && TestObjectOption(m_pList->GetHardKeyOptions(), "HideIndirectText") == 0;
}

bool CHardBtnPropListTab::HidesAnimationImages() const {
  return m_pList && TestObjectOption(m_pList->GetHardKeyOptions(), "HideAnimationImages") == 0;
}

// Sets the two pointers and the item limit that the rest of the tab works from. The first scroll
// list met becomes m_pList. The animation may stay null, and then images live in the items' icons;
// otherwise they live in the animation's frames.
void CHardBtnPropListTab::FindObjects() {
  m_pList = nullptr;
  m_pAnimation = nullptr;
  m_nMaxItems = kRows;
  bool animationSeen = false;
  for (CDrawObj* object : ObjectsLastToFirst()) {
    if (!m_pList && object->GetClassID() == kTypeScrollList) m_pList = dynamic_cast<CVerticalScrollList*>(object);
    if (!animationSeen && object->GetClassID() == kTypeAnimation) {
      // The topmost animation decides; "NoAnimationList" keeps the images
      // in the items.
      animationSeen = true;
      // Because animationSeen is already set, an animation with this option also stops the search:
      // a lower one is not used in its place.
      if (TestObjectOption(object->GetHardKeyOptions(), "NoAnimationList") != 0)
        m_pAnimation = dynamic_cast<CAnimatedObject*>(object);
    }
  }
  if (m_pList) {
    const int most = pnlGetMaxListItem(ListedPage()->GetPageData()->m_nLayoutIndex, "");
    // The panel's limit is used only from 0 to kRows. A negative answer or one above kRows falls
    // back to kRows, so m_nMaxItems never exceeds the rows the grid has.
    m_nMaxItems = most < 0 || most > kRows ? kRows : most;
  }
}

void CHardBtnPropListTab::FillPageFlipChoices() {
  // These two entries are not pages. OnGridEndEdit accepts them by their exact text, so the
  // spelling has to match there and in LoadItems.
  m_pageFlips = {"(None)", "(Return)"};
  if (!m_pDoc) return;
  CPrjDocIterator pages(m_pDoc);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    const CString name = page->GetPageName();
    // A list item cannot flip to its own page.
    if (name.IsEmpty() || page->IsSoundManagerPage() || page->IsSubpage() || !page->GetPageData()->m_bCompile ||
        name == m_strPageName)
      continue;
    m_pageFlips.push_back(name);
  }
}

// The later sources override the earlier ones: 24 by 24 to begin with, then the animation's size,
// then the list's own image size where it has one.
void CHardBtnPropListTab::ImageSize(int& width, int& height) const {
  width = height = 24;
  if (m_pAnimation) {
    width = m_pAnimation->GetPosition().Width();
    height = m_pAnimation->GetPosition().Height();
  }
  if (m_pList) GetObjectImageSize(*m_pList, width, height);
}

// Row r shows frame r, because frame 0 is the default frame that Commit writes first. Row 3
// therefore needs at least four frames. A missing frame gives an empty string and a nameless one
// the "no image" entry; both look the same in the cell.
CString CHardBtnPropListTab::FrameImage(int row) const {
  if (!m_pAnimation || m_pAnimation->GetFrameCount() < row + 1) return CString();
  const CString name = m_pAnimation->GetFrameName(row);
  return name.IsEmpty() ? CString(kNoImage) : name;
}

CString CHardBtnPropListTab::RowImage(int row) const {
  return row >= 1 && row <= kRows ? m_rowImages[static_cast<size_t>(row - 1)] : CString();
}

// Rows up to m_nItemCount are white and editable, later ones grey and read-only. Their contents
// are kept, so raising the count brings them back. The selected bit is dropped in both cases, and
// this must be called for the rows again whenever the count changes.
void CHardBtnPropListTab::SetRowEditable(int row) {
  const bool editable = row <= m_nItemCount;
  for (int c = kImage; c <= kPageFlip; ++c) {
    const UINT state = m_grid.GetCellState(row, c) & ~kStateSelected;
    m_grid.SetCellState(row, c, editable ? state & ~kStateReadOnly : state | kStateReadOnly);
    m_grid.SetCellBackColor(row, c, editable ? 0xFFFFFF : kReadOnlyRow);
  }
}

void CHardBtnPropListTab::LoadItems() {
  if (!m_pList) return;
  m_bSizeAtRunTime = m_pList->m_bLogicNumberStatic == 0;
  m_bRetain = m_pList->m_bRetainLastPos != 0;
  // Two counts are kept apart: the items the list really has, which fill rows, and the items in
  // use, which makes rows editable. With 8 items and a display number of 5 on a static list, eight
  // rows are filled and, if the panel's limit allows, five can be edited.
  m_nLoadedCount = std::min(m_pList->GetListItemCount(), static_cast<int>(kRows));
  m_nItemCount = m_pList->m_bLogicNumberStatic ? std::min(m_pList->m_nDisplayItemNum, m_pList->GetListItemCount())
                                               : m_pList->m_nTotalItems;
  // Keeps a stored number that is negative or above the panel's limit from reaching the row
  // checks, which index arrays by it.
  m_nItemCount = std::clamp(m_nItemCount, 0, m_nMaxItems);
  for (int i = 0; i < m_nLoadedCount; ++i) {
    CVerticalScrollListChildItem* item = m_pList->GetListItem(i);
    if (!item) continue;
    const int r = i + 1;
    const CString shown = ItemText(*item, qv::propgrid::prop::ItemText);
    // There is no separate flag to read: an item with empty text is an indirect one. The rest of
    // the tab keeps to this rule whenever it changes text or check.
    const bool indirect = shown.IsEmpty();
    m_grid.SetCellText(r, kText, shown);
    m_grid.SetCellCheck(r, kIndirect, indirect ? TRUE : FALSE);
    // With no animation the item's first icon stands for all of its state images.
    const CString image = m_pAnimation ? FrameImage(r) : item->GetIconName(0);
    m_rowImages[static_cast<size_t>(i)] = image;
    m_grid.SetCellText(r, kImage, ImageCellText(image));
    const CString flip = ItemText(*item, qv::propgrid::prop::ItemPageFlip);
    m_grid.SetCellText(r, kPageFlip,
                       m_pDoc->FindPageByName(flip) ? flip : CString(flip == "(Return)" ? "(Return)" : "(None)"));
  }
}

void CHardBtnPropListTab::Load() {
  // Has to come first: the image size, the choices and LoadItems all depend on the list and
  // animation it finds.
  FindObjects();
  FillPageFlipChoices();
  m_nLoadedCount = m_nItemCount = 0;
  m_nCurRow = 0;
  m_bSizeAtRunTime = m_bRetain = false;
  m_rowImages.assign(kRows, CString());
  m_nRows = kRows;
  BuildGrid(kRows + 1, {"Item", "Image", "Text", "Indirect Text", "Page Flip"});
  int width = 0, height = 0;
  ImageSize(width, height);
  // One list of choices serves every row, since all items share one image size. Image lists are
  // left out when an animation holds the images or the list hides them.
  m_imageChoices = ImageChoices(width, height, !m_pAnimation && !HidesAnimationImages());
  for (int r = 1; r <= kRows; ++r) {
    CString number;
    number.Format("%d", r);
    m_grid.SetCellText(r, kItem, number);
    m_grid.ChangeCellKind(r, kIndirect, CellKind::kCheck);
    m_grid.ChangeCellKind(r, kImage, CellKind::kCombo);
    m_grid.SetCellOptions(r, kImage, m_imageChoices);
    m_grid.ChangeCellKind(r, kPageFlip, CellKind::kCombo);
    m_grid.SetCellOptions(r, kPageFlip, m_pageFlips);
    m_grid.SetCellText(r, kImage, kNoImage);
    m_grid.SetCellText(r, kPageFlip, "(None)");
  }
  LoadItems();
  // The comparison base for Commit and SyncItem, taken once the items are in. An image that
  // differs from it later counts as changed by the designer.
  m_loadedImages = m_rowImages;
  for (int r = 1; r <= kRows; ++r) SetRowEditable(r);
  m_grid.SetImageColumn(kImage);
}

// Image lists go into items in use, and only when the images belong to the items and not to an
// animation.
bool CHardBtnPropListTab::CanChooseImageList(int row) const {
  return m_pList && !m_pAnimation && !HidesAnimationImages() && row >= 1 && row <= m_nItemCount;
}

CString CHardBtnPropListTab::ImageListFileName(int row) const {
  return ListFileOfCellText(m_grid.GetCellText(row, kImage));
}

// Stores the path for Commit and shows the display name, without going through OnGridEndEdit. The
// name is then added to the choices, because that method rejects a list text that is not among
// them.
void CHardBtnPropListTab::SetRowImageList(int row, const CString& fileName, const CString& path) {
  if (!CanChooseImageList(row) || fileName.IsEmpty()) return;
  const CString shown = GetImageListDisplayName(fileName);
  m_grid.SetCellText(row, kImage, shown);
  m_rowImages[static_cast<size_t>(row - 1)] = path;
  NoteChange();
  // A new list joins every image cell's choices.
  if (!Contains(m_imageChoices, shown)) {
    m_imageChoices.push_back(shown);
    for (int r = 1; r <= kRows; ++r) m_grid.SetCellOptions(r, kImage, m_imageChoices);
  }
}

bool CHardBtnPropListTab::IsKnownImageChoice(const CString& text) const { return Contains(m_imageChoices, text); }

// Returns whether the text may stay. With no list, font or text there is nothing to measure and it
// may. A refusal puts back the text from the start of the edit.
bool CHardBtnPropListTab::CheckTextFits(int row) {
  const CString text = m_grid.GetCellText(row, kText);
  CDrawObjPropState* state = m_pList ? m_pList->GetInactivePropState(0) : nullptr;
  if (!state || !state->GetFont() || text.IsEmpty()) return true;
  // The scroll bar's width counts only when it is shown: a list 200 wide with a 20 wide bar leaves
  // 180, so a text of 180 fits and one of 181 raises the question.
  const int room = m_pList->GetPosition().Width() - (m_pList->m_bDisplayScrollBar ? m_pList->m_nScrollBarWidth : 0);
  if (m_pList->MeasureRenderedTextWidth(text, text.GetLength(), *state->GetFont(), nullptr) <= room) return true;
  // m_ask, when set, answers in place of the manager's question. With neither of them the answer
  // is no and the text is put back.
  const bool keep = m_ask ? m_ask(text) : m_pManager && m_pManager->AskTextDoesNotFit(text);
  if (!keep) m_grid.SetCellText(row, kText, m_strEditStart);
  return keep;
}

int CHardBtnPropListTab::OnGridBeginEdit(int row, int column) {
  if (CHardBtnPropTab::OnGridBeginEdit(row, column) < 0) return -1;
  m_nCurRow = row;
  // Image, text and page flip each keep their own start text, which the end of the edit uses to
  // restore the cell and to decide whether anything changed.
  if (column == kImage) m_strImageStart = m_grid.GetCellText(row, column);
  if (column == kText) m_strEditStart = m_grid.GetCellText(row, column);
  if (column == kPageFlip) m_strFlipStart = m_grid.GetCellText(row, column);
  return 0;
}

// Checks the edited cell by its column and calls NoteChange once, at the end, if the accepted text
// differs from the start text. The list itself is not touched here; that is left to Commit.
int CHardBtnPropListTab::OnGridEndEdit(int row, int column) {
  if (row < 1 || row > kRows || column < kImage) return 0;
  m_nCurRow = row;
  GridCell& cell = *m_grid.GetCellAt(row, column);
  if (cell.kind == CellKind::kCheck) return 0;  // a click's toggle: OnGridClick counts it
  bool changed = false;
  if (column == kText) {
    if (IsCheckToken(cell.text)) cell.text = m_strEditStart;
    if (m_pList) CheckTextFits(row);
    // The indirect check follows the text: an empty text is indirect.
    if (!HidesIndirectText()) m_grid.SetCellCheck(row, kIndirect, m_grid.GetCellText(row, kText).IsEmpty());
    changed = m_grid.GetCellText(row, kText) != m_strEditStart;
    if (changed) m_strEditStart = m_grid.GetCellText(row, kText);
  } else if (column == kImage) {
    const CString text = cell.text;
    // A reference, so the assignments below change the row's stored image directly. Rejected
    // entries must leave it alone, because the old cell text returns and has to match it.
    CString& rowImage = m_rowImages[static_cast<size_t>(row - 1)];
    bool told = false;
    CString message;
    if (text == kImportImage) {
      const CString path = PickImport();
      cell.text = path.IsEmpty() ? CString(kNoImage) : StripImageFolder(path);
      rowImage = path;
    } else if (!IsImageListText(text)) {
      int width = 0, height = 0;
      ImageSize(width, height);
      const CString file = BuiltInFileFor(text, width, height);
      if (text == kNoImage || text.IsEmpty()) {
        rowImage.Empty();
        cell.text = kNoImage;
      } else if (!file.IsEmpty() && IsKnownImageChoice(text)) {
        rowImage = GetBuiltInImagePath(file, m_pManager ? m_pManager->ImagesFolder() : CString());
      } else if (IsKnownImageChoice(text) && IsProjectImageName(text)) {
        rowImage = text;
      } else {
        message.Format("'%s' is not valid for this list of images.", text.GetString());
      }
    } else if (m_pAnimation || HidesAnimationImages()) {
      message.Format("Image Lists are not supported in this list. '%s' is not valid entry.", text.GetString());
      Tell(message);
      told = true;
      // The old text comes back only if the row had an image; otherwise the cell shows "no image".
      // Setting told keeps the general message below from appearing as well and keeps the edit
      // from counting as a change.
      cell.text = rowImage.IsEmpty() ? CString(kNoImage) : m_strImageStart;
    } else {
      // A list is accepted only if it was offered, so one of another size is refused even when its
      // file exists.
      const CString list = IsKnownImageChoice(text) ? GetImageListFileName(text, CPrjDoc::GetAoFilesFolder(),
                                                                           CPrjDoc::GetAoUserListsFolder())
                                                    : CString();
      if (list.IsEmpty())
        message.Format("'%s' is not valid for this list of images.", text.GetString());
      else
        rowImage = list;
    }
    if (!told && !message.IsEmpty()) {
      Tell(message);
      told = true;
      cell.text = m_strImageStart;
    }
    changed = !told && cell.text != m_strImageStart;
    if (changed) m_strImageStart = cell.text;
  } else if (column == kPageFlip) {
    const CString text = cell.text;
    if (m_pDoc && !text.IsEmpty() && m_pDoc->FindPageByName(text)) {
      // The choices leave out the list's own page, but its name can still be typed; it is turned
      // into "(None)" without a message.
      if (text == m_strPageName) cell.text = "(None)";
    } else if (text == "(Return)") {
    } else if (text.IsEmpty() || text == "(None)") {
      cell.text = "(None)";
    } else {
      CString message;
      message.Format("'%s' is not a valid page flip for this project.", text.GetString());
      Tell(message);
      cell.text = m_strFlipStart;
    }
    changed = cell.text != m_strFlipStart;
    if (changed) m_strFlipStart = cell.text;
  }
  if (changed) NoteChange();
  return 0;
}

void CHardBtnPropListTab::OnGridSelChanged(int row) {
  m_nCurRow = row;
  CConfigToolLink* tool = m_pManager ? m_pManager->ToolLink() : nullptr;
  if (!tool || !m_pList) return;
  // Rows past the items in use, and the heading, stand for no object, and the tool is told that
  // nothing is selected.
  if (row < 1 || row > m_nItemCount)
    tool->NotifyNoObjectSelected(0);
  else
    ReportRowSelected(row);
}

// Handles a click on an item in use and returns true only if it toggled the indirect check. In
// each case the tool hears of the row last, after the grid and the item are up to date.
bool CHardBtnPropListTab::OnGridClick(int row, int column) {
  if (row < 1 || row > m_nItemCount) return false;
  m_nCurRow = row;
  bool toggled = false;
  if (column == kItem) {
    // The number selects the row's four cells.
    m_grid.ClearSelection();
    m_grid.SelectRange({row, kImage, row, kPageFlip});
  } else {
    toggled = column == kIndirect && !HidesIndirectText() && ToggleCheckReported(row, column);
    if (toggled) {
      // Check and text have to agree: checking empties the text, and unchecking an empty text puts
      // "Text" there, because an empty text would read as indirect again.
      if (m_grid.GetCellCheck(row, kIndirect))
        m_grid.SetCellText(row, kText, CString());
      else if (m_grid.GetCellText(row, kText).IsEmpty())
        m_grid.SetCellText(row, kText, "Text");
      NoteCheckChange();
    }
  }
  // A toggle has already announced its change through NoteCheckChange, so only other clicks need
  // the comparison.
  if (!toggled) SyncItem(row);
  ReportRowSelected(row);
  return toggled;
}

// While the tool drives the program, a click on an item's row gives the
// item the row's text and page flip at once when they differ from it.
void CHardBtnPropListTab::SyncItem(int row) {
  if (!m_pManager || !m_pManager->ToolLink() || !m_pList || row < 1 || row > m_pList->GetListItemCount()) return;
  const CVerticalScrollListChildItem& item = *m_pList->GetListItem(row - 1);
  // The text is worked out the same way Commit does it, so an indirect row compares as empty and
  // does not look different from its item.
  const CString text =
      m_grid.GetCellCheck(row, kIndirect) && !HidesIndirectText() ? CString() : m_grid.GetCellText(row, kText);
  const size_t i = static_cast<size_t>(row - 1);
  // Only rows that came from a loaded item have a base to compare with, and with an animation the
  // image is not in the item at all.
  const bool imageChanged = !m_pAnimation && i < m_rowImages.size() && i < m_loadedImages.size() &&
                            static_cast<int>(i) < m_nLoadedCount && m_rowImages[i] != m_loadedImages[i];
  if (ItemText(item, qv::propgrid::prop::ItemText) == text &&
      ItemText(item, qv::propgrid::prop::ItemPageFlip) == m_grid.GetCellText(row, kPageFlip) && !imageChanged)
    return;
  ReportEditStart(row);
  // Set by hand because Commit returns at once while the tab counts as unmodified.
  m_bModified = true;
  NoteCheckChange();
  // The item holds the row's image now: the next commit keeps it.
  if (imageChanged) m_loadedImages[i] = m_rowImages[i];
}

// Wizard mode, on a shown page: an item's number cell is marked while one
// of its joins (its icons' analog joins, then its serial and its digital
// join) is one the tool's join table holds without an action.
void CHardBtnPropListTab::RefreshJoinActionMarks() {
  CPrjItem* page = ListedPage();
  if (!m_pManager || !m_pManager->ToolLink() || !m_pDoc || !page || page->IsSubpage() || !m_pList) return;
  // Row 0 is the heading, so item i sits in row i + 1, and items beyond the grid's rows are
  // skipped.
  for (int i = 0; i < m_pList->GetListItemCount() && i + 1 < m_grid.RowCount(); ++i) {
    const CVerticalScrollListChildItem& item = *m_pList->GetListItem(i);
    std::vector<std::pair<int, int>> joins;  // kind, join
    for (int icon = 0; icon < CVerticalScrollListChildItem::kIconCount; ++icon)
      joins.emplace_back(2, item.GetIconAnalogJoin(icon));
    joins.emplace_back(4, item.m_nSerialJoin);
    joins.emplace_back(1, item.m_nDigitalJoin);
    for (const auto& [kind, join] : joins) {
      // A join of 0 or less is not assigned, so it says nothing about the mark.
      if (join <= 0) continue;
      const bool missing = !m_pDoc->ToolSession().JoinHasAction(kind, join);
      m_grid.SetCellImage(i + 1, kItem, missing ? 0 : -1);
      // Stops at the first join without an action; otherwise a later join that has one would set
      // the image back to -1 and erase the mark.
      if (missing) break;
    }
  }
}

// An item's row names the list's item; the list's own settings the list.
CObject* CHardBtnPropListTab::ToolItem(int row) const {
  if (!m_pList) return nullptr;
  // Both limits are needed: m_nItemCount can already be raised while the list gets its new items
  // only in Commit. A row without an item yet falls back to the list.
  if (row >= 1 && row <= m_nItemCount && row - 1 < m_pList->GetListItemCount()) return m_pList->GetListItem(row - 1);
  return m_pList;
}

// Accepts plain decimal digits up to m_nMaxItems, with empty text meaning 0. "0" and "12" pass
// this check if the limit allows them, while "05", "-1" and anything longer than three characters
// are refused with a message, and the count stays as it was.
bool CHardBtnPropListTab::SetItemCountText(const CString& text) {
  m_nToolRow = 0;  // the list itself
  bool valid = true;
  for (int i = 0; i < text.GetLength(); ++i) valid = valid && text[i] >= '0' && text[i] <= '9';
  if (text.GetLength() > 1 && text[0] == '0') valid = false;
  const int count = valid && !text.IsEmpty() ? atoi(text.GetString()) : 0;
  if (!valid || count > m_nMaxItems || text.GetLength() > 3) {
    CString message;
    message.Format("Valid Entries are (0 - %d)", m_nMaxItems);
    Tell(message);
    return false;
  }
  if (count != m_nItemCount) {
    m_nItemCount = count;
    NoteChange();
  }
  m_grid.ClearSelection();
  // The rows between the old and the new count change sides, so the read-only state and colour are
  // set again for the whole grid.
  for (int r = 1; r <= kRows; ++r) SetRowEditable(r);
  return true;
}

void CHardBtnPropListTab::SetSizeAtRunTime(bool on) {
  m_nToolRow = 0;  // the list itself
  if (on == m_bSizeAtRunTime) return;
  m_bSizeAtRunTime = on;
  NoteChange();
}

void CHardBtnPropListTab::SetRetainPosition(bool on) {
  m_nToolRow = 0;  // the list itself
  if (on == m_bRetain) return;
  m_bRetain = on;
  NoteChange();
}

// Works from the current row and the count. With 5 items, row 1 can only move down, row 5 only up,
// and row 0, the heading, allows nothing. A selection of several rows blocks both moves but not
// clearing.
CHardBtnPropListTab::Buttons CHardBtnPropListTab::GetButtons() const {
  Buttons buttons;
  const int r = m_nCurRow;
  const bool oneRow = m_grid.GetSelectionRange().Rows() <= 1;
  buttons.moveUp = r >= 2 && r <= m_nItemCount && oneRow;
  buttons.moveDown = r > 0 && r < kRows && r < m_nItemCount && oneRow;
  buttons.clear = r > 0 && r <= m_nItemCount;
  return buttons;
}

void CHardBtnPropListTab::ClearRow(int row) {
  // "Text" and not an empty string, which would make the item indirect.
  m_grid.SetCellText(row, kText, "Text");
  if (!HidesIndirectText()) m_grid.SetCellCheck(row, kIndirect, FALSE);
  m_grid.SetCellText(row, kImage, kNoImage);
  // The stored image has to be emptied along with the cell, as Commit takes the image from here
  // and not from the cell's text.
  m_rowImages[static_cast<size_t>(row - 1)].Empty();
  m_grid.SetCellText(row, kPageFlip, "(None)");
}

void CHardBtnPropListTab::Clear() {
  m_nToolRow = m_nCurRow;
  CellRange range = m_grid.GetSelectionRange();
  // Without a selection the current row is cleared. With one, only its rows matter: each is
  // cleared whole, whichever columns were selected.
  if (!range.IsValid()) range = {m_nCurRow, kImage, m_nCurRow, kPageFlip};
  // All or nothing: a range that touches the heading or goes past the items in use clears no row.
  if (range.minRow < 1 || range.maxRow > std::min(static_cast<int>(kRows), m_nItemCount)) return;
  for (int r = range.minRow; r <= range.maxRow; ++r) ClearRow(r);
  m_grid.ClearSelection();
  for (int r = 1; r <= kRows; ++r) SetRowEditable(r);
  NoteChange();
}

bool CHardBtnPropListTab::ClearPageFlip(int row) {
  m_nToolRow = row;
  if (row < 1 || row > m_nItemCount || m_grid.GetCellText(row, kPageFlip) == "(None)") return false;
  m_grid.SetCellText(row, kPageFlip, "(None)");
  NoteChange();
  return true;
}

// Swaps what the designer sees and the stored images; the number column stays. The list's items do
// not move, and m_loadedImages, which describes them, stays in place too. An image that lands in a
// row with a different one is therefore seen by Commit as new and written to that item.
void CHardBtnPropListTab::SwapRows(int a, int b) {
  for (int c : {kText, kImage, kPageFlip}) {
    const CString first = m_grid.GetCellText(a, c);
    m_grid.SetCellText(a, c, m_grid.GetCellText(b, c));
    m_grid.SetCellText(b, c, first);
  }
  const BOOL check = m_grid.GetCellCheck(a, kIndirect);
  m_grid.SetCellCheck(a, kIndirect, m_grid.GetCellCheck(b, kIndirect));
  m_grid.SetCellCheck(b, kIndirect, check);
  std::swap(m_rowImages[static_cast<size_t>(a - 1)], m_rowImages[static_cast<size_t>(b - 1)]);
}

bool CHardBtnPropListTab::MoveUp() {
  m_nToolRow = m_nCurRow;
  if (!GetButtons().moveUp) return false;
  // The swap and the tool's notice both need the row number from before the move, so m_nCurRow
  // changes only afterwards. From row 3, rows 3 and 2 trade places and row 2 becomes current.
  SwapRows(m_nCurRow, m_nCurRow - 1);
  TellToolOfSwap(m_pManager ? m_pManager->ToolLink() : nullptr, m_pList, m_nCurRow, m_nCurRow - 1);
  --m_nCurRow;
  m_grid.ClearSelection();
  m_grid.SetFocusCellAt(m_nCurRow, kItem);
  m_grid.SelectRange({m_nCurRow, kImage, m_nCurRow, kPageFlip});
  NoteChange();
  return true;
}

bool CHardBtnPropListTab::MoveDown() {
  m_nToolRow = m_nCurRow;
  if (!GetButtons().moveDown) return false;
  // The same steps as in MoveUp, with the lower neighbour; GetButtons has made sure that the next
  // row is still an item in use.
  SwapRows(m_nCurRow, m_nCurRow + 1);
  TellToolOfSwap(m_pManager ? m_pManager->ToolLink() : nullptr, m_pList, m_nCurRow, m_nCurRow + 1);
  ++m_nCurRow;
  m_grid.ClearSelection();
  m_grid.SetFocusCellAt(m_nCurRow, kItem);
  m_grid.SelectRange({m_nCurRow, kImage, m_nCurRow, kPageFlip});
  NoteChange();
  return true;
}

// Writes the grid back to the list and, if there is one, the animation. Nothing happens unless the
// tab was modified. Both objects are recorded for undo before the first edit, images are reloaded
// after the last one, and the loaded state is then renewed so that the next Commit compares with
// what was just written.
void CHardBtnPropListTab::Commit(std::vector<std::unique_ptr<CActionBase>>& undo) {
  CPrjItem* page = ListedPage();
  if (!page || !m_pList || !IsModified()) return;
  const CString folder = m_pManager ? m_pManager->ImagesFolder() : CString();
  RecordForUndo(page, m_pList, undo);
  if (m_pAnimation) RecordForUndo(page, m_pAnimation, undo);
  m_pList->m_bLogicNumberStatic = m_bSizeAtRunTime ? 0 : 1;
  m_pList->m_bRetainLastPos = m_bRetain ? 1 : 0;
  m_pList->m_nTotalItems = m_pList->m_nDisplayItemNum = m_nItemCount;
  while (m_pList->GetListItemCount() < m_nItemCount) m_pList->InsertListItem(-1);
  // Covers rows that were loaded but are now past the count, so their contents are written too.
  // Items are added when the count grows but not removed when it shrinks: going from 8 to 5 leaves
  // 8 items, with 5 in use.
  const int rows = std::min(static_cast<int>(kRows), std::max(m_nLoadedCount, m_nItemCount));
  std::vector<CString> images(static_cast<size_t>(rows));
  int lastUsed = 0;
  for (int r = 1; r <= rows; ++r) {
    const CString& image = m_rowImages[static_cast<size_t>(r - 1)];
    if (!image.IsEmpty() && image != kNoImage) {
      images[static_cast<size_t>(r - 1)] =
          GetBuiltInImagePathBySize(GetBuiltInImagePath(image, folder), *m_pList, folder);
      // Ends up as the highest row with an image, which is as far as the animation needs frames.
      lastUsed = r;
    }
  }
  CString defaultFrame;
  if (m_pAnimation) {
    // Frame 0 is the animation's default: the panel's "Black" in its size.
    const CString black = GetBuiltInImagePathBySize("Black", *m_pAnimation, folder);
    // Getting the same name back is taken to mean that the panel has no "Black" in this size, and
    // a fixed file is used.
    defaultFrame = black != "Black" ? black : GetBuiltInImagePath("wx_000_72x72-Built-in.bmp", folder);
    m_pAnimation->ClearFrameNames();
    m_pAnimation->AddFrameName(defaultFrame);
  }
  for (int i = 0; i < rows && i < m_pList->GetListItemCount(); ++i) {
    CVerticalScrollListChildItem* item = m_pList->GetListItem(i);
    const int r = i + 1;
    SetItemText(*item, qv::propgrid::prop::ItemText,
                m_grid.GetCellCheck(r, kIndirect) && !HidesIndirectText() ? CString() : m_grid.GetCellText(r, kText));
    SetItemText(*item, qv::propgrid::prop::ItemPageFlip, m_grid.GetCellText(r, kPageFlip));
    const CString& path = images[static_cast<size_t>(i)];
    // An item whose image the designer left as it was keeps its four
    // state images (they may differ); a new image goes into all four.
    const bool keep = !m_pAnimation && i < m_nLoadedCount &&
                      m_rowImages[static_cast<size_t>(i)] == m_loadedImages[static_cast<size_t>(i)];
    // With an animation keep is false, so the items' icons are emptied and the frames alone carry
    // the images.
    if (!keep)
      for (int s = 0; s < CVerticalScrollListChildItem::kIconCount; ++s)
        item->SetIconName(s, m_pAnimation ? CString() : path);
    // A row without an image below lastUsed still needs a frame, or later frames would slip to the
    // wrong row. With images in rows 1 and 3 the frames are default, image 1, default, image 3;
    // rows after that add none.
    if (m_pAnimation && r <= lastUsed) m_pAnimation->AddFrameName(path.IsEmpty() ? defaultFrame : path);
  }
  m_pList->ReloadImages(m_pDoc);
  if (m_pAnimation) m_pAnimation->LoadFrameResources();
  TellViews(m_pDoc, page, m_pList);
  if (m_pAnimation) TellViews(m_pDoc, page, m_pAnimation);
  // Items inserted above now count as loaded, so an unchanged image in them is left alone by the
  // next Commit.
  m_nLoadedCount = std::min(m_pList->GetListItemCount(), static_cast<int>(kRows));
  m_loadedImages = m_rowImages;
  m_bModified = false;
}

}  // namespace qv::windows::hardkeys
