// The ZLT family's pages and objects: page records and trailers, buttons
// with their action blocks and pictures, clocks, dates, battery and RF
// indicators, and sounds.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "qvconvert/bytestream.h"
#include "qvconvert/zlt.h"
#include "qvcore/paths.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"
#include "qvcore/nocase.h"

namespace {

// Turns pages and their controls into binary records that collect in CDataBlock lists.
// BeginConvertPage gives a page its number and background, the controls then append button,
// battery and indicator records to lists the page owns, and Export copies these into the project's
// object list between a page header and a trailer. Pictures go straight to a project list and are
// referred to by index; sounds have a project list too. Pages and buttons draw their numbers from
// one project counter, so conversion order decides them. Controls must be prepared before Export,
// which writes a control count that some of them lower.
constexpr const char kSoundManagerPage[] = "_QUORVEL_Sound_Manager_QUORVEL_";

// Copies block by block, because the source list stays with its owner and is deleted there. The
// four words and the name must come along with the bytes: a button's jump target is held in them
// and not in its data. The source must not be the list that head points to.
void AppendCopies(CDataBlock*& head, const CDataBlock* source) {
  for (const CDataBlock* b = source; b; b = b->next) {
    CDataBlock* copy = CDataBlock::CopyOf(b->data, b->size);
    copy->wordA = b->wordA;
    copy->wordB = b->wordB;
    copy->wordC = b->wordC;
    copy->wordD = b->wordD;
    if (b->name) copy->SetName(b->name, b->nameLength);
    copy->AppendTo(&head);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Pages

CZLTPageConversion::CZLTPageConversion(CZLTProjectConversion* project) : CPanelPageConversion(project) {}

// The page owns these three lists. What the project needs from them has been copied by
// WritePageData, so deleting them leaves the project's lists intact.
CZLTPageConversion::~CZLTPageConversion() {
  CDataBlock::DeleteList(m_objects);
  CDataBlock::DeleteList(m_batteries);
  CDataBlock::DeleteList(m_indicators);
}

CZLTProjectConversion* CZLTPageConversion::GetZLTProject() const {
  return dynamic_cast<CZLTProjectConversion*>(GetProject());
}

// The match is exact, including case, and a null name is no sound manager page. Such a page gets
// no number, no background and no records, yet counts as converted.
bool CZLTPageConversion::IsSoundManagerPage(const char* name) {
  return name && std::strcmp(name, kSoundManagerPage) == 0;
}

void CZLTPageConversion::ProcessingBar() {
  CZLTProjectConversion* project = GetZLTProject();
  if (project && project->GetProgressDlg()) project->GetProgressDlg()->ProcessingPgBar();
}

int CZLTPageConversion::BeginConvertPage() {
  CZLTProjectConversion* project = GetZLTProject();
  if (!project) return 0;
  if (project->IsFirstPage()) {
    project->SetFirstPageName(GetName());
    project->SetFirstPage(0);
  }
  if (IsSoundManagerPage(GetName())) return 1;
  if (CCmplProgressDlg* dlg = project->GetProgressDlg()) dlg->BeginCmplPage(GetName(), GetControlCountTotal());
  // Pages and buttons share this counter. A page that takes 10 leaves 11 for the first button
  // record, which is the page's own background when it has one.
  m_pageNumber = project->GetButtonID();
  project->IncreaseButtonID();
  // The mask drops the high byte, so 0x01FFFFFF also counts as white. A white page without a
  // picture gets no background object.
  const COLORREF background = GetBackgroundColor() & 0xFFFFFF;
  if (background == 0xFFFFFF && !GetImageRes() && GetJoin() == 0) return 1;
  const RECT whole{0, 0, GetPageWidth(), GetPageHeight()};
  if (GetImageRes() && GetImageFileName() && *GetImageFileName()) {
    // The background is written as an ordinary button over the whole page, with one inactive state
    // and no active one. Type 3 keeps PrepareControl from turning it into type 8 and
    // PrepareButtonObject from adding an action block, since both look for type 0.
    CZLTButtonConversion button(this, 1, 0);
    button.SetPosition(whole);
    button.SetButtonType(3);
    CPanelButtonState* s = button.InactiveState(0);
    s->SetColorBackground(GetBackgroundColor());
    s->SetColorFlagBackground(GetBackgourndColorFlag());
    s->SetImageName(GetImageFileName());
    s->SetImageRes(GetImageRes());
    // The capture data as given, never more bytes than the copy holds.
    const int capture = std::min<int>(m_captureSize, static_cast<int>(m_captureData.size()));
    if (capture > 0) {
      s->SetCaptureData(m_captureData.data(), capture);
      s->SetCaptureDataSize(capture);
    }
    button.Convert();
  } else if (background != 0xFFFFFF) {
    CZLTButtonConversion button(this, 1, 0);
    button.SetPosition(whole);
    button.SetButtonType(3);
    button.InactiveState(0)->SetFaceColor(GetBackgroundColor());
    button.Convert();
  }
  return 1;
}

int CZLTPageConversion::Convert() {
  CZLTProjectConversion* project = GetZLTProject();
  if (project && project->GetProgressDlg()) project->GetProgressDlg()->PeekMsgLoop();
  return Export();
}

int CZLTPageConversion::Export() { return WritePageData(); }

int CZLTPageConversion::EndConvertPage() {
  CZLTProjectConversion* project = GetZLTProject();
  CCmplProgressDlg* dlg = project ? project->GetProgressDlg() : nullptr;
  return dlg ? dlg->EndCmplPage() : 1;
}

// Appends copies after the page header, in the order the controls were prepared. The page still
// owns its originals and frees them in its destructor.
void CZLTPageConversion::AddObjectData() { AppendCopies(GetZLTProject()->GetObjectList(), m_objects); }

// The trailer has room for one battery record, so just the first block of the list is written.
void CZLTPageConversion::AddBatteryData(CZLTBytes& out) {
  if (m_batteries) out.Raw(m_batteries->data, m_batteries->size);
}

void CZLTPageConversion::AddRFIndicatorData(CZLTBytes& out) {
  if (m_indicators) out.Raw(m_indicators->data, m_indicators->size);
}

// Stands in for a battery or indicator the page lacks, with the same fields as a filled record: a
// flag of 0, one picture index of -1 (two for the RF indicator) and a zero rectangle. The fields
// must stay in step with the records the two PrepareControl methods build, or everything after
// them in the trailer shifts.
void CZLTPageConversion::WriteEmptyObj(CZLTBytes& out, int rfIndicator) {
  out.U8(0);
  out.LE(0xFFFFFFFFu);
  if (rfIndicator) out.LE(0xFFFFFFFFu);
  for (int i = 0; i < 4; ++i) out.LE(0);
}

// Appends the header, the objects and the trailer in that order, then enters the page in the
// directory. BeginConvertPage must have set the page number first.
int CZLTPageConversion::WritePageData() {
  if (IsSoundManagerPage(GetName())) return 1;
  CZLTProjectConversion* project = GetZLTProject();
  CZLTBytes page;
  page.Text("CPanel");
  page.LE(static_cast<DWORD>(m_pageNumber));
  // Nothing has been appended at this point, so a name that is too long leaves no part of the page
  // in the project's lists.
  if (!page.Text(GetName())) {
    project->ReportError(std::string("[") + (GetName() ? GetName() : "") +
                         "]: The page name is longer than the 255 characters the remote's file can hold.");
    return 0;
  }
  for (DWORD v : {0x00FFFF00u, 0x00FFFFFFu, 0u, 0u, 320u, 240u}) page.LE(v);
  // Battery and RF indicator controls have already taken themselves out of this count, because
  // they are written in the trailer and not as objects.
  page.LE(static_cast<DWORD>(GetControlCountTotal()));
  CDataBlock::CopyOf(page.bytes.data(), page.Size())->AppendTo(&project->GetObjectList());
  AddObjectData();
  CZLTBytes trailer;
  trailer.LE(0);
  trailer.LE(1);
  // The RF indicator comes before the battery whatever the order of the controls on the page. Each
  // place is filled even when the page has no such control, so the trailer keeps its layout.
  if (m_indicators)
    AddRFIndicatorData(trailer);
  else
    WriteEmptyObj(trailer, 1);
  if (m_batteries)
    AddBatteryData(trailer);
  else
    WriteEmptyObj(trailer, 0);
  CDataBlock::CopyOf(trailer.bytes.data(), trailer.Size())->AppendTo(&project->GetObjectList());
  const char* name = GetName() ? GetName() : "";
  // The directory block's data is the bare name without a terminating zero, and wordA carries the
  // page number.
  CDataBlock* entry = CDataBlock::CopyOf(name, std::strlen(name));
  entry->wordA = static_cast<DWORD>(m_pageNumber);
  entry->AppendTo(&project->GetPageDirectory());
  return 1;
}

// ---------------------------------------------------------------------------
// The family base

CZLTPageConversion* CZLTControlConversion::GetZLTPage() const { return dynamic_cast<CZLTPageConversion*>(GetPage()); }

CZLTProjectConversion* CZLTControlConversion::GetZLTProject() const {
  CZLTPageConversion* page = GetZLTPage();
  return page ? page->GetZLTProject() : nullptr;
}

// The inactive state sets bit 8 and the active state bit 16, so a button with both flags gives
// 0x10100. Any nonzero argument counts as set.
DWORD CZLTControlConversion::GetTransparency(int inactive, int active) {
  return (inactive ? 0x100u : 0u) | (active ? 0x10000u : 0u);
}

// The justification is an index into the table: 4 gives 0x406. Values outside 0 to 8 give 0 and
// never read past the table.
DWORD CZLTControlConversion::FormatAlign(int justification) {
  static const DWORD kCodes[9] = {0x100, 0x106, 0x102, 0x400, 0x406, 0x402, 0x200, 0x206, 0x202};
  return justification >= 0 && justification < 9 ? kCodes[justification] : 0;
}

void CZLTControlConversion::AddFont(const LOGFONTA& font, int justification, CZLTBytes& out) {
  // Ten times the point size, at the design program's 96 dots per inch.
  const int points = MulDiv(font.lfHeight, 72, 96);
  // LOGFONT heights may be negative, so the sign is dropped after scaling. A height of -16 becomes
  // -12 points and is written as 120; -13 is rounded from -9.75 to -10 and is written as 100.
  const DWORD size = static_cast<DWORD>(10 * (points < 0 ? -points : points));
  out.LE(FormatAlign(justification));
  out.LE(size);
  out.LE(size);
  out.LE(static_cast<DWORD>(font.lfWidth));
  out.LE(static_cast<DWORD>(font.lfEscapement));
  out.LE(static_cast<DWORD>(font.lfOrientation));
  out.LE(static_cast<DWORD>(font.lfWeight));
  for (BYTE b : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                 font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
    out.U8(b);
  // The extra byte ends the string even when the face name fills its whole array without a zero.
  char face[sizeof font.lfFaceName + 1] = {0};
  std::memcpy(face, font.lfFaceName, sizeof font.lfFaceName);
  out.Text(face);
}

// Puts width, height and color depth before the extension, so one picture used at two sizes gets
// two entries. For example, logo.bmp at 120 by 45 and 24 bits becomes logo(0120_0045_24).bmp; a
// name without a dot gets the suffix at its end.
std::string CZLTControlConversion::GenerateIamgeName(const char* fileName, int depth) const {
  const std::string name = fileName ? fileName : "";
  const RECT r = const_cast<CZLTControlConversion*>(this)->GetPosition();
  char suffix[40];
  std::snprintf(suffix, sizeof suffix, "(%.4i_%.4i_%.2i)", static_cast<int>(r.right - r.left),
                static_cast<int>(r.bottom - r.top), depth);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return name + suffix;
  return name.substr(0, dot) + suffix + name.substr(dot);
}

// Returns the index kept in wordA, or -1 when no picture has this name. The comparison is by
// length and bytes, so case matters.
int CZLTControlConversion::IsFileExist(const std::string& name, CZLTProjectConversion* project) {
  for (const CDataBlock* b = project->GetImageList(); b; b = b->next)
    if (b->name && b->nameLength == name.size() && std::memcmp(b->name, name.data(), name.size()) == 0)
      return static_cast<int>(b->wordA);
  return -1;
}

// Returns the picture's index in the project's image list, or -1 when it can't be stored. With
// fromFile 0 the image is resized to the control and encoded; otherwise the bytes are taken as
// they are, from fileBytes when given and else from the named file. The same generated name is
// stored once and its index reused by later controls.
int CZLTControlConversion::PrepareImageData(CImageResource* image, const char* fileName, CZLTPageConversion* page,
                                            int fromFile, int dither, unsigned long ditherStyle,
                                            const std::vector<BYTE>* fileBytes) {
  CZLTProjectConversion* project = page ? page->GetZLTProject() : nullptr;
  if (!project || !fileName) return -1;
  std::string base = fileName;
  const std::size_t slash = base.find_last_of("\\/");
  if (slash != std::string::npos) base = base.substr(slash + 1);
  // Loading comes first because the depth read next becomes part of the name that the lookup
  // compares.
  if (!fromFile && image && !image->HasImage()) image->Load();
  const int depth = fromFile ? 0 : (image ? image->GetBitsPerPixel(0) : 0);
  const std::string generated = GenerateIamgeName(base.c_str(), depth);
  // Done before any encoding, so a repeated picture costs only the search.
  const int existing = IsFileExist(generated, project);
  if (existing >= 0) return existing;

  std::vector<BYTE> bytes;
  bool compress = false;
  if (!fromFile) {
    if (!image) return -1;
    // Dithering and resizing work on a copy, which keeps the control's own image as it was for any
    // other use.
    std::unique_ptr<CImageResource> copy(GetImageClass(fileName));
    if (!copy || !image->CreateImageResCopy(copy.get(), 0)) return -1;
    if (dither) copy->ResDitherBitmap16bit(ditherStyle, 0, 0);
    const RECT r = GetPosition();
    const int width = static_cast<int>(r.right - r.left), height = static_cast<int>(r.bottom - r.top);
    if (width > 0 && height > 0 && (copy->GetWidth(0) != width || copy->GetHeight(0) != height))
      copy->ReSizeImage(width, height, 0);
    const std::size_t dot = base.rfind('.');
    // Four characters from the last dot, in lower case, choose the encoder: .BMP becomes .bmp,
    // while .jpeg becomes .jpe and goes to the JPEG branch with every other extension and with
    // names that have none.
    const std::string ext = dot == std::string::npos ? std::string() : qv::LowerCase(base.substr(dot, 4));
    std::vector<std::uint8_t> encoded;
    bool ok = false;
    if (ext == ".bmp") {
      ok = qv::image::EncodeBmp(copy->GetImage(), encoded);
      // Bitmaps are the one format packed with zlib here; the others are stored as encoded.
      compress = true;
    } else if (ext == ".gif") {
      ok = qv::image::EncodeGif(copy->GetImage(), encoded);
    } else if (ext == ".png") {
      ok = copy->SaveImageToMemory(kImageFormatPng, 2, 0, encoded);
    } else {
      ok = copy->SaveImageToMemory(kImageFormatJpeg, 16, 0, encoded);
    }
    if (!ok) return -1;
    bytes.assign(encoded.begin(), encoded.end());
  } else if (fileBytes) {
    bytes = *fileBytes;
  } else {
    std::ifstream in(qv::NativePath(fileName), std::ios::binary);
    if (!in) {
      project->Fail2CreateFileMsg();
      return -1;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (bytes.empty()) return -1;
  // The new index is the present length of the list. It stays equal to the block's position only
  // as long as blocks are added at the end and none is removed.
  const int index = project->GetImageList() ? project->GetImageList()->CountBlocks() : 0;
  CZLTBytes record;
  record.LE(static_cast<DWORD>(index));
  if (!record.Text(generated.c_str())) {
    project->ReportError("The picture name \"" + generated +
                         "\" is longer than the 255 characters the remote's file can hold.");
    return -1;
  }
  record.LE(1);
  std::vector<BYTE> packed;
  if (compress) {
    // Twice the input plus 64 bytes is above zlib's worst case, so data that doesn't shrink still
    // fits. On success, packedSize holds the real length and the buffer is cut to it.
    uLongf packedSize = static_cast<uLongf>(bytes.size() * 2 + 64);
    packed.resize(packedSize);
    if (::compress(packed.data(), &packedSize, bytes.data(), static_cast<uLong>(bytes.size())) == Z_OK)
      packed.resize(packedSize);
    else
      compress = false;  // kept uncompressed rather than lost
  }
  // The flag tells which layout follows. Packed data is the packed size, the packed bytes and then
  // the unpacked size; plain data is its size and its bytes.
  record.LE(compress ? 1 : 0);
  if (compress) {
    record.LE(static_cast<DWORD>(packed.size()));
    record.Raw(packed.data(), packed.size());
    record.LE(static_cast<DWORD>(bytes.size()));
  } else {
    record.LE(static_cast<DWORD>(bytes.size()));
    record.Raw(bytes.data(), bytes.size());
  }
  // The block repeats the index in wordA and the name beside the bytes, where IsFileExist looks
  // them up without parsing the record.
  CDataBlock* block = CDataBlock::CopyOf(record.bytes.data(), record.Size());
  block->wordA = static_cast<DWORD>(index);
  block->SetName(generated.c_str(), static_cast<DWORD>(generated.size()));
  block->AppendTo(&project->GetImageList());
  return index;
}

// Builds one button record and appends it to the page's list, returning 0, or -1 on failure. The
// fields are positional, so their order and the branches that leave some out are part of the
// format. A failure returns before the block is appended and before the counter moves, so the
// number remains free for the next button.
int CZLTControlConversion::PrepareButtonObject(CPanelControlState* inactive, CPanelControlState*,
                                               CZLTPageConversion* page, int, int inactiveImage, int activeImage,
                                               int pageId, int pageFlipValue, int buttonType, const char* text,
                                               int inactiveTransparent, int activeTransparent, const char* jumpName,
                                               const char* inactiveCapture, int inactiveCaptureSize,
                                               const char* activeCapture, int activeCaptureSize) {
  CZLTProjectConversion* project = page->GetZLTProject();
  const int id = project->GetButtonID();
  const RECT r = GetPosition();
  CZLTBytes o;
  o.Text("CPanelButton");
  o.LE(static_cast<DWORD>(id));
  o.U8(0);
  o.LE(inactive ? inactive->GetTextColor() : 0);
  o.LE(inactive ? inactive->GetFaceColor() : 0);
  for (LONG v : {r.left, r.top, r.right, r.bottom}) o.LE(static_cast<DWORD>(v));
  o.LE(0);
  o.LE(0);
  o.U8(0);
  o.LE(buttonType == 0 ? 1 : 0);
  int pageField = -1;
  if (buttonType == 0) {
    const std::size_t before = o.Size();
    // The return value has three cases: -2 is a failure, another negative value means there is no
    // page field, and 0 or more is the field's offset within the bytes just added. It is made
    // relative to the whole record: 70 bytes before the call and an offset of 12 give 82.
    const int offset = project->AddActiveObj(o, pageId, pageFlipValue, GetJoin(), buttonType);
    if (offset == -2) return -1;
    if (offset >= 0) pageField = static_cast<int>(before) + offset;
  }
  o.LE(0);
  // Types 3 and 7 share the code 0 with type 0; the field written above, which is 1 for type 0
  // alone, still tells them apart.
  o.LE(buttonType == 3 || buttonType == 7 ? 0 : static_cast<DWORD>(buttonType));
  const bool textKind = buttonType == 1 || buttonType == 2;
  if (textKind && text) {
    // The text kinds, dates as 1 and clocks as 2, carry their text twice. An empty text is still
    // written, while a null one leaves both strings out.
    if (!o.Text(text) || !o.Text(text)) {
      ReportObjectError("The text is longer than the 255 characters the remote's file can hold.");
      return -1;
    }
  }
  o.LE(1);
  o.LE(0);
  o.U8(0);
  char name[40];
  std::snprintf(name, sizeof name, "%s%i", "BUTTONID", id);
  o.Text(name);
  o.U8(0);
  o.U8(0);
  o.LE(0xFFFFFFFFu);
  for (int i = 0; i < 5; ++i) o.LE(0);
  o.LE(static_cast<DWORD>(inactiveImage));
  // The size is written as 0 unless there are both data and a positive size, so the size field
  // always agrees with the number of raw bytes after it. The active capture follows the same rule.
  const bool firstCapture = inactiveCapture && inactiveCaptureSize > 0;
  o.LE(static_cast<DWORD>(firstCapture ? inactiveCaptureSize : 0));
  if (firstCapture) o.Raw(inactiveCapture, static_cast<std::size_t>(inactiveCaptureSize));
  o.LE(static_cast<DWORD>(activeImage));
  const bool secondCapture = activeCapture && activeCaptureSize > 0;
  o.LE(static_cast<DWORD>(secondCapture ? activeCaptureSize : 0));
  if (secondCapture) o.Raw(activeCapture, static_cast<std::size_t>(activeCaptureSize));
  o.LE(GetTransparency(inactiveTransparent, activeTransparent));
  o.LE(0);
  o.LE(0xFFFFFFFFu);
  // Two fonts are always written. Only the text kinds have a real one, and the second is a dummy
  // for every type.
  if (textKind && inactive)
    AddFont(inactive->GetFont(), inactive->GetTextJustify(), o);
  else
    CZLTProjectConversion::AddDumyFont(o);
  CZLTProjectConversion::AddDumyFont(o);
  CDataBlock* block = CDataBlock::CopyOf(o.bytes.data(), o.Size());
  // The target's name and the position of its page field travel on the block, outside the record.
  // The position counts from the record's first byte, so nothing may be put in front of the bytes
  // later without moving it.
  if (jumpName && pageField >= 0) {
    block->SetName(jumpName, static_cast<DWORD>(std::strlen(jumpName)));
    block->wordA = static_cast<DWORD>(pageField);
    block->wordB = 0xFFFFFFFEu;
  }
  block->AppendTo(&page->GetObjectList());
  project->IncreaseButtonID();
  return 0;
}

// ---------------------------------------------------------------------------
// Buttons

CZLTButtonConversion::CZLTButtonConversion(CPanelPageConversion* page, int inactiveCount, int activeCount)
    : CZLTControlConversion(page, inactiveCount, activeCount),
      m_inactive(static_cast<std::size_t>(inactiveCount > 0 ? inactiveCount : 0)),
      m_active(static_cast<std::size_t>(activeCount > 0 ? activeCount : 0)) {}

// Returns 1 for a control whose position is not valid, which is left out without failing the page,
// and 0 for a real failure. The pictures are stored first, because the button record holds their
// indexes.
int CZLTButtonConversion::PrepareControl(int) {
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 1;
  CZLTPageConversion* page = GetZLTPage();
  CZLTProjectConversion* project = GetZLTProject();
  if (!page || !project) return 0;
  const char* name = GetPageJumpName();
  int pageId = -1;
  // The return jump is recognized by the start of the name in any case, so "return" works too.
  // "None" must match exactly; it clears the name, and the button then counts as having no jump.
  if (name && (qv::StartsWithNoCase(name, "(Return)") || qv::StartsWithNoCase(name, "Return"))) {
    pageId = 3;
  } else if (name && std::strcmp(name, "None") == 0) {
    name = nullptr;
  } else if (name) {
    pageId = GetPageJumpID();
  }
  const int id = project->GetButtonID();
  int type = m_buttonType;
  CPanelButtonState* active = nullptr;
  // A type 0 button with no join and no jump has nothing to do when pressed. It becomes type 8,
  // which gets no action block, and its active state stays null, so no active picture is stored
  // for it.
  if (GetJoin() == 0 && !name && type == 0)
    type = 8;
  else
    active = ActiveState(0);
  CPanelButtonState* inactive = InactiveState(0);
  const bool png = pnlIsSupportPNGFormat() != 0;
  // Gives a nameless state a name from the button's number, such as "Inactive ImageID12.bmp". The
  // number is read before PrepareButtonObject advances the counter. The extension matters, as
  // PrepareImageData picks the encoder by it: PNG needs both PNG support and capture data.
  auto defaultName = [&](CPanelButtonState* s, const char* prefix) {
    if (!s || (s->GetImageName() && *s->GetImageName())) return;
    char text[64];
    std::snprintf(text, sizeof text, png && s->GetCaptureData() ? "%s%i.png" : "%s%i.bmp", prefix, id);
    s->SetImageName(text);
  };
  defaultName(inactive, "Inactive ImageID");
  defaultName(active, "Active ImageID");
  // A missing state, picture or name gives -1, as does a picture that can't be stored. The button
  // is written all the same, with -1 as its index.
  auto imageOf = [&](CPanelButtonState* s) {
    if (!s || !s->GetImageRes() || !s->GetImageName()) return -1;
    return PrepareImageData(s->GetImageRes(), s->GetImageName(), page, 0, s->IsDither(), s->GetDitherStyle());
  };
  const int inactiveImage = imageOf(inactive);
  const int activeImage = imageOf(active);
  const int result = PrepareButtonObject(
      inactive, active, page, 0, inactiveImage, activeImage, pageId, m_jumpEffect, type, nullptr,
      inactive ? inactive->IsTransparentColorFlag() : 0, active ? active->IsTransparentColorFlag() : 0, name,
      inactive ? inactive->GetCaptureData() : nullptr, inactive ? static_cast<int>(inactive->GetCaptureDataSize()) : 0,
      active ? active->GetCaptureData() : nullptr, active ? static_cast<int>(active->GetCaptureDataSize()) : 0);
  return result < 0 ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Clocks and dates

const char* CZLTClockConversion::Format(const CPanelClockState& state, char (&buffer)[20]) {
  // The cast is there because the state's getters are called on a const reference. The longest
  // pattern, "%I:%M:%S %p", has 11 characters and fits the buffer of 20 with its zero.
  auto& s = const_cast<CPanelClockState&>(state);
  const char* text = s.Is24HourFormat() ? (s.IsShowSeconds() ? "%H:%M:%S" : "%H:%M")
                                        : (s.IsShowSeconds() ? "%I:%M:%S %p" : "%I:%M %p");
  std::snprintf(buffer, sizeof buffer, "%s", text);
  return buffer;
}

int CZLTClockConversion::PrepareControl(int) {
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 1;
  CZLTPageConversion* page = GetZLTPage();
  if (!page || m_states.empty()) return 0;
  CPanelClockState& state = m_states[0];
  char buffer[20];
  // The record carries the pattern itself, not a formatted time. Only the first state is used, and
  // the -1 arguments stand for no pictures and no page jump.
  Format(state, buffer);
  return PrepareButtonObject(&state, nullptr, page, 0, -1, -1, -1, -1, 2, buffer, state.GetFaceColorFlag(), 0, nullptr,
                             nullptr, 0, nullptr, 0) < 0
             ? 0
             : 1;
}

// A format outside 0 to 5 gives an empty string and not null, so the record still contains its two
// text fields.
const char* CZLTDateConversion::Format(int format) {
  static const char* const kFormats[6] = {"%m/%d/%Y", "%m/%d/%y", "%m/%d", "%Y-%m-%d", "%y-%m-%d", "%m-%d"};
  return format >= 0 && format < 6 ? kFormats[format] : "";
}

int CZLTDateConversion::PrepareControl(int) {
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 1;
  CZLTPageConversion* page = GetZLTPage();
  if (!page || m_states.empty()) return 0;
  CPanelDateState& state = m_states[0];
  return PrepareButtonObject(&state, nullptr, page, 0, -1, -1, -1, -1, 1, Format(state.GetFormat()),
                             state.GetFaceColorFlag(), 0, nullptr, nullptr, 0, nullptr, 0) < 0
             ? 0
             : 1;
}

// ---------------------------------------------------------------------------
// Battery and RF indicators

void CZLTBatteryConversion::WriteNoBatteryObj() {
  CZLTPageConversion* page = GetZLTPage();
  if (!page) return;
  CZLTBytes empty;
  CZLTPageConversion::WriteEmptyObj(empty, 0);
  CDataBlock::CopyOf(empty.bytes.data(), empty.Size())->AppendTo(&page->GetBatteryList());
}

// Combines the control's pictures into one animated GIF and leaves a record for the page trailer.
// When there are fewer than six pictures, or one can't be loaded, resized or encoded, an empty
// record is left instead and the page goes on.
int CZLTBatteryConversion::PrepareControl(int) {
  const RECT r = GetPosition();
  if (!IsValidPosition(r, 0, GetStyle())) return 1;
  CZLTPageConversion* page = GetZLTPage();
  if (!page) return 0;
  // The header's control count covers object records only, and this control adds none. The same
  // holds for the RF indicator.
  page->SetControlCountTotal(page->GetControlCountTotal() - 1);
  CPanelAnimationState* state = AnimationState(0);
  CImageResource** pictures = state ? state->GetBitmapResArray() : nullptr;
  unsigned long n = state ? state->GetNumberOfBitmaps() : 0;
  // The stated number of bitmaps may exceed the array, so it is cut to the array's own count
  // before indexing.
  if (state && n > state->GetBitmapResCount()) n = state->GetBitmapResCount();
  if (!pictures || n < 6) {
    WriteNoBatteryObj();
    return 1;
  }
  // The pictures as the frames of one GIF picture at the control's size,
  // made in memory under the name of the page's battery picture.
  const int width = static_cast<int>(r.right - r.left), height = static_cast<int>(r.bottom - r.top);
  std::vector<qv::image::Image> frames;
  for (unsigned long k = 0; k < n; ++k) {
    CImageResource* picture = pictures[k];
    if (picture && !picture->HasImage()) picture->Load();
    if (!picture || !picture->HasImage()) {
      WriteNoBatteryObj();
      return 1;
    }
    // The frame is a local image, resampled only when its size differs from the control's, so that
    // all frames of the GIF have one size.
    qv::image::Image frame = picture->GetImage();
    if ((frame.Width() != width || frame.Height() != height) && !frame.Resample(width, height)) {
      WriteNoBatteryObj();
      return 1;
    }
    frames.push_back(std::move(frame));
  }
  std::vector<std::uint8_t> gif;
  if (!qv::image::EncodeGifFrames(frames, 50, gif)) {
    WriteNoBatteryObj();
    return 1;
  }
  char name[100];
  std::snprintf(name, sizeof name, "battery%i%s", page->GetPageNumber(), ".gif");
  const std::vector<BYTE> bytes(gif.begin(), gif.end());
  // Passing the bytes with fromFile set stores them unchanged, without opening a file. The page
  // number keeps the names of different pages apart: page 7 with a 24 by 12 control gives
  // battery7(0024_0012_00).gif.
  const int index = PrepareImageData(nullptr, name, page, 1, 0, 0, &bytes);
  CZLTBytes record;
  record.U8(1);
  record.LE(static_cast<DWORD>(index));
  for (LONG v : {r.left, r.top, r.right, r.bottom}) record.LE(static_cast<DWORD>(v));
  CDataBlock::CopyOf(record.bytes.data(), record.Size())->AppendTo(&page->GetBatteryList());
  return 1;
}

// Takes the first two pictures and ignores the rest; with fewer than two it leaves an empty
// record. Each picture is stored separately at the control's size, and the record holds the flag,
// both indexes and the rectangle, in the order WriteEmptyObj uses.
int CZLTRfIndicatorConversion::PrepareControl(int) {
  const RECT r = GetPosition();
  if (!IsValidPosition(r, 0, GetStyle())) return 1;
  CZLTPageConversion* page = GetZLTPage();
  if (!page) return 0;
  page->SetControlCountTotal(page->GetControlCountTotal() - 1);
  CPanelAnimationState* state = AnimationState(0);
  CImageResource** pictures = state ? state->GetBitmapResArray() : nullptr;
  unsigned long n = state ? state->GetNumberOfBitmaps() : 0;
  if (state && n > state->GetBitmapResCount()) n = state->GetBitmapResCount();
  CZLTBytes record;
  if (!pictures || n < 2) {
    CZLTPageConversion::WriteEmptyObj(record, 1);
  } else {
    record.U8(1);
    for (unsigned long k = 0; k < 2; ++k) {
      const char* named = state->GetFileName(k);
      const char* name = named ? named : "";
      record.LE(static_cast<DWORD>(PrepareImageData(pictures[k], name, page, 0, 0, 0)));
    }
    for (LONG v : {r.left, r.top, r.right, r.bottom}) record.LE(static_cast<DWORD>(v));
  }
  CDataBlock::CopyOf(record.bytes.data(), record.Size())->AppendTo(&page->GetRFIndicatorList());
  return 1;
}

// ---------------------------------------------------------------------------
// Sounds

CZLTSoundControlConversion::CZLTSoundControlConversion(CPanelPageConversion* page, int)
    : CZLTControlConversion(page, 0, 0) {
  // Set as soon as the control is created, so the project has the flag before any sound is
  // converted.
  if (CZLTProjectConversion* project = GetZLTProject()) project->SetSoundPageFlag(1);
}

int CZLTSoundControlConversion::Convert() {
  CZLTProjectConversion* project = GetZLTProject();
  if (!project) return 0;
  const char* name = m_fileName ? m_fileName : "";
  const BYTE* data = reinterpret_cast<const BYTE*>(m_data);
  const std::size_t size = m_data && m_dataSize > 0 ? static_cast<std::size_t>(m_dataSize) : 0;
  // The data chunk: its tag, its size and its samples, all inside the data.
  std::size_t tag = std::string::npos;
  // The search starts at 36, where the data chunk begins in a plain WAVE file: 12 bytes of RIFF
  // header and 24 of format chunk. The bound leaves room for the tag and its size, so the read of
  // the size stays inside the data.
  for (std::size_t i = 36; i + 8 <= size; ++i)
    if (data[i] == 'd' && std::memcmp(data + i, "data", 4) == 0) {
      tag = i;
      break;
    }
  DWORD chunk = 0;
  if (tag != std::string::npos) {
    const BYTE* at = data + tag + 4;
    GetDWordLE(chunk, at);
  }
  // The order of the tests matters: the subtraction is reached only with a tag found, and the
  // loop's bound keeps it from wrapping. With the tag at 36 and 1044 bytes in all, a chunk of up
  // to 1000 bytes is accepted.
  if (size < 44 || tag == std::string::npos || chunk > size - tag - 8) {
    project->ReportError(std::string("The sound \"") + name +
                         "\" is not a WAVE file whose sound data the remote can take.");
    return 0;
  }
  // Checked here because the result of writing the name into the record below is not looked at.
  if (std::strlen(name) > 255) {
    project->ReportError(std::string("The sound name \"") + name +
                         "\" is longer than the 255 characters the remote's file can hold.");
    return 0;
  }
  CZLTBytes record;
  const int index = project->GetSoundList() ? project->GetSoundList()->CountBlocks() : 0;
  record.LE(static_cast<DWORD>(index));
  record.Text(name);
  // The first 36 bytes and the data chunk are joined, and whatever lies between them is dropped.
  // With the tag at 70, bytes 36 to 69 are left out, as is anything after the samples.
  record.Raw(data, 36);
  record.Raw(data + tag, 8 + chunk);
  CDataBlock* block = CDataBlock::CopyOf(record.bytes.data(), record.Size());
  block->wordA = static_cast<DWORD>(index);
  // The join is kept on the block and is not part of the record.
  block->wordB = static_cast<DWORD>(GetJoin());
  block->AppendTo(&project->GetSoundList());
  if (GetJoin() == -1) project->SetWaveOrBeepSound(1);
  return 1;
}
