// The ZLT family's ".hex" file: header, remote codes, pictures, sounds,
// pages, the main record, the hard keys and the device record.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "qvconvert/bytestream.h"
#include "qvconvert/compilemessages.h"
#include "qvconvert/textfonts.h"
#include "qvconvert/zlt.h"
#include "qvcore/byteorder.h"
#include "qvcore/logfont.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"
#include "qvcore/nocase.h"

namespace fs = std::filesystem;

namespace {

// The RF code words: five symbols each, every word summing to 17.
constexpr const char* kWords[64] = {
    "33434", "33344", "33335", "25433", "25343", "25334", "25253", "24533", "24443", "24434", "24425", "24353", "24344",
    "24335", "24254", "24245", "23543", "23534", "23525", "23453", "23444", "23435", "23354", "23345", "23255", "22553",
    "22544", "22535", "22454", "22445", "22355", "15542", "15533", "15524", "15452", "15443", "15434", "15425", "15353",
    "15344", "15335", "15254", "15245", "15155", "14552", "14543", "14534", "14525", "14453", "14444", "14435", "14354",
    "14345", "14255", "13553", "13544", "13535", "13454", "13445", "13355", "12554", "12545", "12455", "11555"};

// A duration as a 24-bit field, most significant byte first.
void Duration(BYTE*& at, DWORD microseconds) {
  // The value is laid out as four big-endian bytes and the first is dropped, so a duration must
  // stay below 2^24. 3000 (0x0BB8) goes out as 00 0B B8, and 115000 (0x1C138) as 01 C1 38.
  BYTE field[4];
  qv::StoreBE32(field, microseconds);
  std::memcpy(at, field + 1, 3);
  at += 3;
}

}  // namespace

// ---------------------------------------------------------------------------
// Record bytes

void CZLTBytes::U8(unsigned v) {
  // The Put functions advance the pointer they are given, so they get the copy p, and the array b
  // is then read from its start. A value above 255 keeps its low 8 bits.
  BYTE b[1];
  BYTE* p = b;
  PutByte(static_cast<BYTE>(v), p);
  bytes.push_back(b[0]);
}

// Least significant byte first: LE(101) appends 65 00 00 00 in hex. Signed values are cast by the
// callers, so -1 goes out as four FF bytes.
void CZLTBytes::LE(DWORD v) {
  BYTE b[4];
  BYTE* p = b;
  PutDWordLE(v, p);
  bytes.insert(bytes.end(), b, b + 4);
}

void CZLTBytes::BE(DWORD v) {
  BYTE b[4];
  BYTE* p = b;
  PutDWordBE(v, p);
  bytes.insert(bytes.end(), b, b + 4);
}

// The value is cut to its low 16 bits before it is written, so BE16(1) appends 00 01.
void CZLTBytes::BE16(unsigned v) {
  BYTE b[2];
  BYTE* p = b;
  PutWordBE(static_cast<WORD>(v), p);
  bytes.insert(bytes.end(), b, b + 2);
}

// The vector grows before the write pointer is taken, because resize may move its storage. For the
// same reason data must not point into this object's own bytes. A null pointer or a zero count
// appends nothing.
void CZLTBytes::Raw(const void* data, std::size_t n) {
  if (!data || !n) return;
  const std::size_t at = bytes.size();
  bytes.resize(at + n);
  BYTE* p = bytes.data() + at;
  PutBytes(data, p, n);
}

// One length byte, then the characters without a terminator: "Main" becomes 04 4D 61 69 6E. A null
// text is written as length 0. Beyond 255 characters the length would not fit its byte, so nothing
// is appended and the result is false.
bool CZLTBytes::Text(const char* text) {
  const std::size_t n = text ? std::strlen(text) : 0;
  if (n > 255) return false;
  const std::size_t at = bytes.size();
  bytes.resize(at + n + 1);
  BYTE* p = bytes.data() + at;
  PutText(text, p, 0);
  return true;
}

// ---------------------------------------------------------------------------
// The project

CZLTProjectConversion::CZLTProjectConversion() = default;

// The five block lists belong to the project and live until here, because the records are read
// from them as late as EndConvertProject.
CZLTProjectConversion::~CZLTProjectConversion() {
  for (CDataBlock** list : {&m_images, &m_objects, &m_sounds, &m_codes, &m_pages}) CDataBlock::DeleteList(*list);
}

void CZLTProjectConversion::ReportError(const std::string& text) { ReportCompileError(text.c_str()); }

// ReplaceExtension hands back a string that must go to FreeString, so it is copied first. A null
// result gives an empty path.
std::string CZLTProjectConversion::OutputPath() const {
  char* path = ReplaceExtension(nullptr, GetProjectName() ? GetProjectName() : "", ".hex");
  std::string out = path ? path : "";
  FreeString(path);
  return out;
}

// When the output may not be created, this returns 0 before a progress dialog exists. That is why
// the closing steps test m_progressDlg before they use it.
int CZLTProjectConversion::BeginConvertProject() {
  CheckFileAttr(GetProjectName());
  const std::string path = OutputPath();
  if (!IsOK2CreateProject(path.c_str(), 1)) return 0;
  SetFirstPage(1);
  m_progressDlg = std::make_unique<CCmplProgressDlg>(m_hwnd, GetProjectName(), GetTarget(), "ZLT Project",
                                                     GetPageCountTotal(), m_progressView);
  m_progressDlg->SetShowDlgFlag(GetCompileDialog());
  m_progressDlg->Open();
  return 1;
}

// The result is the dialog's own from EndCmplPrj, or 0 when there is no dialog. The dialog is
// destroyed here, so a second call returns 0.
int CZLTProjectConversion::PostCmplCleanup() {
  int result = 0;
  if (m_progressDlg) {
    result = m_progressDlg->EndCmplPrj();
    m_progressDlg.reset();
  }
  m_exporting = 0;
  return result;
}

// Builds the whole file in m_file and writes it to disk as the last step. Errors from converting
// the pages, or a cancel, end it before a byte is built.
int CZLTProjectConversion::EndConvertProject() {
  TextFonts().Free();
  if (GetErrorCount() != 0) {
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    PostCmplCleanup();
    SendCompileMessage(qv::kCompileFail, 0, nullptr);
    return 0;
  }
  if (m_progressDlg && m_progressDlg->IsCanceled()) return PostCmplCleanup();
  m_file.clear();
  // Must come before WriteRFData. The hard-key records are written much later but name their codes
  // by index, and those codes have to be in the list when the code section is written.
  CreateHardkeysRF();
  WriteFileHeader();
  WriteRFData();
  // Taken after the code section is written. If a later section adds a code, the count differs,
  // and some record names an index that the section does not hold.
  const int codes = m_codes ? m_codes->CountBlocks() : 0;
  WriteImageData();
  WriteSoundData();
  WriteMainDataMgr();
  WriteDeviceData();
  if ((m_codes ? m_codes->CountBlocks() : 0) != codes)
    ReportError("A remote code was made after the file's code section was written; the file is not written.");
  // A second check, for errors raised while the sections were built, such as a key number that
  // FindOrAddCode refuses.
  if (GetErrorCount() != 0) {
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    PostCmplCleanup();
    SendCompileMessage(qv::kCompileFail, 0, nullptr);
    return 0;
  }
  // Written in one piece: a failed write never leaves a cut file under the
  // output's name.
  if (WriteWholeOutputFile(qv::NativePath(OutputPath().c_str()), m_file))
    SetTotalUncompressFileSize(static_cast<long>(m_file.size()));
  return PostCmplCleanup();
}

// Appends to the file image in memory, not to the disk. The result is the number of bytes added, 0
// for a null pointer or an empty piece.
int CZLTProjectConversion::Write2File(const void* bytes, std::size_t count) {
  if (!bytes || !count) return 0;
  const BYTE* p = static_cast<const BYTE*>(bytes);
  m_file.insert(m_file.end(), p, p + count);
  return static_cast<int>(count);
}

void CZLTProjectConversion::WriteFileHeader() {
  CZLTBytes h;
  h.Text("RC,ZLT-1000");
  h.Text("1.07");
  h.LE(1);
  h.BE(0);
  h.BE16(0);
  h.BE16(1);
  h.U8(0);
  h.BE(0);
  h.U8(0);
  h.LE(static_cast<DWORD>(m_waveSound));
  // The click sound is the sound block whose wordB is 0xFFFFFFFF, and its wordA is what the header
  // names. With sounds off or no sound list, -1 goes out as four FF bytes.
  const long clickSound = m_waveSound && m_sounds ? m_sounds->FindWordAByWordB(0xFFFFFFFFu) : -1;
  h.BE(static_cast<DWORD>(clickSound));
  // The sense is turned round: the file holds 1 when the click is heard and 0 when it is muted.
  h.LE(GetClickMute() == 0 ? 1 : 0);
  h.U8(0);
  h.LE(1);
  h.Text("Default");
  // The low four bits of the ID are dropped: 112 is stored as 7. BuildRFBlock puts the low four
  // bits of the same quotient into each radio code.
  h.LE(static_cast<DWORD>(m_rfId / 16));
  h.LE(1);
  Write2File(h.bytes.data(), h.Size());
}

namespace {

// Writes the block count, then the blocks' data back to back in list order, then a zero word if
// closing is set. An empty list still writes its count of 0. The blocks hold finished records, so
// nothing is added between them.
int WriteList(CZLTProjectConversion& p, const CDataBlock* list, bool closing) {
  CZLTBytes count;
  count.LE(static_cast<DWORD>(list ? list->CountBlocks() : 0));
  p.Write2File(count.bytes.data(), count.Size());
  for (const CDataBlock* b = list; b; b = b->next) p.Write2File(b->data, b->size);
  if (closing) {
    CZLTBytes zero;
    zero.LE(0);
    p.Write2File(zero.bytes.data(), zero.Size());
  }
  return 1;
}

}  // namespace

int CZLTProjectConversion::WriteRFData() { return WriteList(*this, m_codes, true); }
int CZLTProjectConversion::WriteImageData() { return WriteList(*this, m_images, false); }
int CZLTProjectConversion::WriteSoundData() { return WriteList(*this, m_sounds, true); }

// The page count precedes the page objects, and the main record and the hard keys follow them. The
// order of these calls is the order in the file.
int CZLTProjectConversion::WriteMainDataMgr() {
  CZLTBytes head;
  head.LE(0xFFFFFFFEu);
  head.LE(static_cast<DWORD>(GetPageCountTotal()));
  Write2File(head.bytes.data(), head.Size());
  WritePageData();
  WriteMainData();
  WriteHardButtonData();
  return 1;
}

int CZLTProjectConversion::WritePageData() {
  for (CDataBlock* b = m_objects; b; b = b->next) {
    // Such a block holds a page jump known by name so far, with wordA as the offset of its page
    // ID. The ID is filled in here, in the block itself, just before it is written. The size test
    // keeps the four bytes inside the block, and an unknown page is stored as -1.
    if (b->name && b->wordB == 0xFFFFFFFEu && b->wordA + 4 <= b->size)
      StoreDWordLE(static_cast<DWORD>(GetHarkKeyPageJumpID(b->name)), b->data + b->wordA);
    Write2File(b->data, b->size);
  }
  return 1;
}

int CZLTProjectConversion::WriteMainData() {
  CZLTBytes m;
  m.Text("Main");
  // The same switch decides in AddActiveObj and CreateHardkeysRF whether a key gets a radio or an
  // infrared code.
  m.LE(static_cast<DWORD>(m_rfMode));
  m.Text("Default");
  m.LE(0);
  for (int i = 0; i < 3; ++i) m.LE(0xFFFFFFFFu);
  Write2File(m.bytes.data(), m.Size());
  return 1;
}

int CZLTProjectConversion::WriteHardButtonData() {
  // Key 8 comes after 10, so the names run UP, LEFT, RIGHT, DOWN, SELECT in the file. Sorting the
  // list would change the record order.
  for (int key : {1, 2, 3, 4, 5, 6, 7, 9, 10, 8, 11, 12, 13, 14, 15, 16}) WriteHardKeyObject(key);
  return 1;
}

// Decides what a hard key does without changing the project. CreateHardkeysRF and
// WriteHardKeyObject both ask it, so the codes made in advance are the ones the records name.
CZLTProjectConversion::HardKeyAction CZLTProjectConversion::PlanHardKey(int key) const {
  HardKeyAction a;
  a.kind = key == 16 ? 9 : 6;
  a.code = key;
  const char* flip = nullptr;
  int join = key, flipValue = 0;
  const bool entry = GetHardKeyEntry(key - 1, &flip, &join, &flipValue);
  const int id = entry && flip ? GetHarkKeyPageJumpID(flip) : -1;
  // With 13 hard keys a key sends its own number whatever its entry's join, and only keys 1 to 13
  // can jump. Otherwise an entry's join replaces the number: key 5 with join 40 sends 40, and join
  // 0 sends no code.
  if (pnlGetMaxHardKeys() == 13) {
    if (key <= 13 && entry && flip && id != -1) {
      a.pageId = id;
      a.pageFlip = flipValue;
    }
  } else if (entry) {
    a.code = join;
    if (flip && id != -1) {
      a.pageId = id;
      a.pageFlip = flipValue;
    }
  }
  return a;
}

// The record is a plain run of values with nothing to name the fields, so leaving out or adding
// one write shifts everything after it.
int CZLTProjectConversion::WriteHardKeyObject(int key) {
  const HardKeyAction a = PlanHardKey(key);
  CZLTBytes r;
  r.LE(0xFFFFFFFFu);
  r.U8(0);
  r.LE(0);
  r.LE(0);
  for (DWORD v : {0u, 0u, 101u, 30u}) r.LE(v);
  r.LE(0);
  r.LE(0);
  r.U8(0);
  r.LE(1);
  // PlanHardKey has already turned the page name into an ID, so the returned offset is not needed
  // for a later fill-in.
  AddActiveObj(r, a.pageId, a.pageFlip, a.code, a.kind);
  r.LE(0);
  r.LE(0);
  r.LE(1);
  r.LE(0);
  r.U8(0);
  r.Text(GetHarkKeyIDString(key - 1));
  r.U8(0);
  r.U8(0);
  r.LE(0xFFFFFFFFu);
  for (int i = 0; i < 5; ++i) r.LE(0);
  r.LE(0xFFFFFFFFu);
  r.LE(0);
  r.LE(0xFFFFFFFFu);
  r.LE(0);
  r.LE(0);
  r.LE(0);
  r.LE(0xFFFFFFFFu);
  AddDumyFont(r);
  AddDumyFont(r);
  Write2File(r.bytes.data(), r.Size());
  return 1;
}

int CZLTProjectConversion::WriteDeviceData() {
  CZLTBytes d;
  d.LE(0xFFFFFFFFu);
  d.LE(0);
  d.U8(0);
  d.LE(0);
  Write2File(d.bytes.data(), d.Size());
  return 1;
}

// The index is the key number less one, so key 8 is index 7, "DOWN". Outside 0 to 15 the result is
// an empty text, not null.
const char* CZLTProjectConversion::GetHarkKeyIDString(int index) {
  static const char* const kNames[16] = {"VOL+", "VOL-",  "CH+",    "CH-",  "MUTE", "INFO", "UP",   "DOWN",
                                         "LEFT", "RIGHT", "SELECT", "MENU", "EXIT", "PREV", "NEXT", "MAIN"};
  return index >= 0 && index < 16 ? kNames[index] : "";
}

// Return jumps are tested first, by prefix and without regard to case, and give 3, the value
// AddActiveObj treats specially. Other names are looked up in the page list. Null or unknown names
// give -1.
int CZLTProjectConversion::GetHarkKeyPageJumpID(const char* name) const {
  if (!name) return -1;
  if (qv::StartsWithNoCase(name, "(Return)") || qv::StartsWithNoCase(name, "Return")) return 3;
  const std::size_t n = std::strlen(name);
  for (const CDataBlock* b = m_pages; b; b = b->next)
    if (b->size == n &&
        qv::EqualNoCase(std::string_view(reinterpret_cast<const char*>(b->data), n), std::string_view(name, n)))
      return static_cast<int>(b->wordA);
  return -1;
}

// Appends the action part of a record. The result is where the page ID lies, counted from this
// part's start, so a caller adds the record's size before the call. It is 56 with a key and a
// page, 44 with key 0 and a page, -1 without a page and -2 when the code could not be made.
int CZLTProjectConversion::AddActiveObj(CZLTBytes& out, int pageId, int pageFlipValue, int key, int kind) {
  const std::size_t start = out.Size();
  out.LE(0);
  out.LE(0);
  out.LE(0xFFFFFFFFu);
  out.LE(0);
  out.LE(0);
  bool failed = false;
  if (key == 0) {
    out.LE(0);
    out.LE(0xFFFFFFFFu);
  } else {
    // The record names the code by its index in the code list. A refused key still writes its -1,
    // so the record keeps its shape, and the failure is passed on through the result.
    const int code = m_rfMode ? CreateRFCodeOneWay(key) : GenIRCode(key);
    failed = code < 0;
    out.LE(1);
    out.LE(1);
    out.LE(static_cast<DWORD>(code));
    out.LE(3);
    out.LE(kind == 9 ? 0 : 1);
  }
  // A sound made for this key has the key number as its wordB. Without one, the record carries the
  // click setting and no sound index.
  const long sound = key != 0 && m_sounds ? m_sounds->FindWordAByWordB(static_cast<DWORD>(key)) : -1;
  if (sound >= 0) {
    out.LE(0);
    out.LE(static_cast<DWORD>(sound));
  } else {
    out.LE(GetClickMute() == 0 ? 1 : 0);
    out.LE(0xFFFFFFFFu);
  }
  out.LE(pageId == 3 ? 0 : 1);
  int offset = -1;
  if (pageId == -1) {
    out.LE(0);
    out.LE(0xFFFFFFFFu);
  } else {
    out.LE(static_cast<DWORD>(pageFlipValue));
    // Taken before the ID is written, so it points at the ID's first byte.
    offset = static_cast<int>(out.Size() - start);
    out.LE(static_cast<DWORD>(pageId));
  }
  out.LE(pageId == 3 ? 3 : 0);
  out.LE(0);
  out.LE(1);
  return failed ? -2 : offset;
}

void CZLTProjectConversion::AddDumyFont(CZLTBytes& out) {
  for (DWORD v : {6u, 100u, 100u, 0u, 0u, 400u, 0u}) out.LE(v);
  for (unsigned b : {0u, 0u, 0u, 1u, 0u, 0u, 0u, 0u}) out.U8(b);
  out.Text(qv::kDefaultFaceName);
}

// ---------------------------------------------------------------------------
// Remote codes

void CZLTProjectConversion::EncodeData(unsigned value, BYTE out[5]) {
  const unsigned a = value & 63, b = (value / 64) & 63, r = (value / 4096) & 3;
  for (unsigned i = 0; i < 5; ++i)
    out[i] = static_cast<BYTE>((kWords[a][i] - '0') * 16 + (kWords[b][(i + r) % 5] - '0'));
}

void CZLTProjectConversion::BuildRFBlock(int rfId, int codeKey, BYTE block[160]) {
  std::memset(block, 0xFF, 160);
  BYTE* at = block;
  *at++ = 6;
  *at++ = 0x10;
  for (DWORD d : {3000u, 2500u, 2000u, 1500u, 1000u, 500u}) Duration(at, d);
  *at++ = 0;
  *at++ = 46;
  // The quotient's four bits sit above the ten bits of the key: ID 112 and codeKey 5 give 7 * 1024
  // + 5 = 7173. FindOrAddCode keeps codeKey below 1024, so the two fields cannot overlap.
  const unsigned value = ((static_cast<unsigned>(rfId / 16) & 15) * 1024) | static_cast<unsigned>(codeKey);
  BYTE symbols[5];
  EncodeData(value, symbols);
  // The head takes 2 + 6 * 3 + 2 = 22 bytes. The five symbol bytes follow five times, at offsets
  // 22 to 46, and 46 is the number stored just before them.
  for (int k = 0; k < 5; ++k) std::memcpy(block + 22 + 5 * k, symbols, 5);
}

void CZLTProjectConversion::BuildIRBlock(int rfId, int codeKey, BYTE block[160]) {
  std::memset(block, 0xFF, 160);
  const unsigned value = static_cast<unsigned>(rfId) * 1024 + static_cast<unsigned>(codeKey) + 0x3000;
  // Manchester levels of the 14 bits, high bit first, and two low levels.
  bool level[30] = {};
  // A one is low then high, a zero high then low. The scan starts at level 1 and needs it high, so
  // it relies on bit 13 being one.
  for (int bit = 13, k = 0; bit >= 0; --bit, k += 2) {
    const bool one = (value >> bit) & 1;
    level[k] = !one;
    level[k + 1] = one;
  }
  int at = 13;
  int pos = 1;
  // Each pass packs one high run and the low run after it into a byte, with nibble 3 for one half
  // bit and 2 for two. Value 0x3000 gives 33 23, ten times 33, then 32 in hex, at offsets 13 to
  // 25.
  while (pos < 30 && level[pos] && at < 160) {
    int mark = 3, space = 3;
    if (pos + 1 < 30 && level[pos + 1]) {
      mark = 2;
      pos += 2;
    } else {
      pos += 1;
    }
    // Running off the end counts as low, so the last byte gets its space nibble whether the final
    // bit is a one or a zero.
    if (pos + 1 >= 30 || !level[pos + 1]) {
      space = 2;
      pos += 2;
    } else {
      pos += 1;
    }
    block[at++] = static_cast<BYTE>(mark * 16 + space);
  }
  const int last = at - 1;
  // The space that ends the code becomes nibble 1, so the 32 of the example above turns into 31.
  block[last] = static_cast<BYTE>((block[last] & 0xF0) | 1);
  BYTE* head = block;
  *head++ = 3;
  *head++ = 0x69;
  // 1778 is twice 889, just as nibble 2 marks two equal half bits and nibble 3 one. The head fills
  // 13 bytes, which is why the data starts at 13.
  for (DWORD d : {115000u, 1778u, 889u}) Duration(head, d);
  *head++ = 0;
  *head++ = static_cast<BYTE>(last);
}

// Returns the index of the key's code and makes the record on first use, so a key used by several
// objects has one code. The search goes by key alone and ignores rf, so the mode must not change
// within a project.
int CZLTProjectConversion::FindOrAddCode(int key, bool rf) {
  // A code carries the key number less one in ten bits.
  if (key < 1 || key > 1024) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "The key number %d cannot be sent by the remote: its codes carry the key numbers 1 to 1024.", key);
    ReportError(text);
    return -1;
  }
  const int codeKey = key - 1;
  if (m_codes) {
    const long found = m_codes->FindWordAByWordB(static_cast<DWORD>(codeKey));
    if (found >= 0) return static_cast<int>(found);
  }
  BYTE block[160];
  if (rf)
    BuildRFBlock(m_rfId, codeKey, block);
  else
    BuildIRBlock(m_rfId, codeKey, block);
  // The new index is the number of blocks so far, so it equals the record's place in the section.
  // Removing or reordering blocks would break the indexes already written into other records.
  const int index = m_codes ? m_codes->CountBlocks() : 0;
  CZLTBytes record;
  record.LE(static_cast<DWORD>(index));
  record.LE(160);
  record.Raw(block, 160);
  char name[32];
  std::snprintf(name, sizeof name, "RFID%d", index);
  record.Text(name);
  CDataBlock* b = CDataBlock::CopyOf(record.bytes.data(), record.Size());
  // These two words serve the search above and stay out of the file, since WriteList writes the
  // data alone.
  b->wordA = static_cast<DWORD>(index);
  b->wordB = static_cast<DWORD>(codeKey);
  return b->AppendTo(&m_codes);
}

int CZLTProjectConversion::CreateRFCodeOneWay(int key) { return FindOrAddCode(key, true); }
int CZLTProjectConversion::GenIRCode(int key) { return FindOrAddCode(key, false); }

void CZLTProjectConversion::CreateHardkeysRF() {
  // The codes of exactly the keys the hard-key records send, so that every
  // code they name is in the file's code section.
  for (int k = 1; k <= 16; ++k) {
    const int code = PlanHardKey(k).code;
    // AddActiveObj writes no code for key 0, so none is made here.
    if (code == 0) continue;
    if (m_rfMode)
      CreateRFCodeOneWay(code);
    else
      GenIRCode(code);
  }
}
