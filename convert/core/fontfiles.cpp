// The bitmap font files of a compiled font: one file per character page
// (a 12-byte font header, a descriptor per character and the characters'
// bitmaps behind the compiled-file frame), the table file of a font split
// into pages, and their copies in the one-time font folder.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "qvconvert/fileheader.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/textfonts.h"
#include "qvcore/byteorder.h"
#include "qvcore/nocase.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/pnl.h"

namespace fs = std::filesystem;

namespace {

constexpr WORD kFontFileKind = 3;
// Offsets in the table count from the end of the 12-byte font header. The 256 entries of 4 bytes
// fill 0x400 bytes, so the first name has offset 0x400 although it lies at 0x40C behind the start
// of the header.
constexpr DWORD kTableEntryZero = 0x400;
constexpr DWORD kTableNamesStart = 0x40C;  // 12-byte header + 256 entries

// Rounds up to a multiple of 4: 13 becomes 16, while 16 and 0 stay as they are.
DWORD RoundUp4(DWORD n) { return (n + 3) & ~DWORD{3}; }

bool LargeFontScale(CProjectConversion* project) {
  const int level = project ? project->GetFontScaleLevel(nullptr) : 0;
  return level == 16 || level == 18;
}

void SendDot(CProjectConversion* project) {
  if (project && project->IsCompileLog()) project->SendCompileMessage(qv::kCompileMessage, 0, ".");
}

// The three digits of a page in a file name.
std::string PageSuffix(int page) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "_%s%i", page < 100 ? "0" : "", page);
  return buf;
}

bool ListedExactly(CPanelProjectConversion* project, const std::string& name) {
  for (const CFileEntry* e = project->GetFileList(); e; e = e->next) {
    if (!e->name) continue;
    const char* base = e->name + qv::FileNameStart(e->name);
    if (qv::EqualNoCase(base, name.c_str())) return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Names and sizes

std::string CCompiledFont::PageFileName(CProjectConversion* project, int page, int type3) const {
  // A font that is not single-file has no Type-3 name: its Type-3 pages
  // are named from its compiled name, as its plain pages are.
  const char* base = (type3 && type3Name) ? type3Name : compiledName;
  if (!base) return std::string();
  // A single-file font keeps its bare name unless it holds indirect text in a project with a
  // native-language font, where it is split into pages too. For a font named F, page 161 is
  // F_161.qvfon, or F_161.qvfon3 as Type 3. An empty result means that the font has no name, and
  // nothing is written.
  const bool plainName =
      singleFile && (!indirectText || !project || project->GetLanguage() == 0 || !project->IsNativeLangFont());
  if (plainName && (!type3 || type3Name)) return base;
  const char* ext = type3 ? ".qvfon3" : ".qvfon";
  return std::string(base) + (page == 0 ? std::string("_000") : PageSuffix(page)) + ext;
}

// An upper bound for the bitmap of one character at one bit per pixel, with a margin of 16 on both
// sides and 50 bytes to spare. A widest character of 20 and a height of 24 give 36 * 40 / 8 + 50 =
// 230, or 460 with anti-aliasing.
int CCompiledFont::BufferSize() const {
  const int size = (widestChar + 16) * (cellHeight + 16) / 8 + 50;
  return antiAlias ? 2 * size : size;
}

long CCompiledFont::GetGlyphDataSize() const {
  const int compact = pnlGetCompilerType() == 12 ? 1 : 0;
  long total = 0;
  for (const CCompiledGlyph* g = glyphs; g; g = g->next) total += g->GetRecordSize(antiAlias, compact);
  return total;
}

// Fills the 12 bytes in front of the descriptors, in the byte order of the target. An anti-aliased
// font is rasterised at twice its size, so cell width and height are halved here. The first word
// comes from format, which WriteFontFile changes for the moment of this call.
int CCompiledFont::FormatFontHeader(BYTE* buffer) const {
  const qv::ByteOrder order = littleEndian ? qv::ByteOrder::LittleEndian : qv::ByteOrder::BigEndian;
  qv::Store16(buffer + 0, format, order);
  qv::Store16(buffer + 2, static_cast<unsigned short>(antiAlias ? cellWidth / 2 : cellWidth), order);
  qv::Store16(buffer + 4, static_cast<unsigned short>(antiAlias ? headerHeight / 2 : headerHeight), order);
  qv::Store16(buffer + 6, firstChar, order);
  qv::Store16(buffer + 8, lastChar, order);
  qv::Store16(buffer + 10, static_cast<unsigned short>(headerFlag ? 0x8000 : 0), order);
  return 12;
}

// Unlike the page header this one is always big-endian, takes its first word from antiAlias
// directly, and sets bit 0x4000 in the last word.
int CCompiledFont::FormatTableFontHeader(BYTE* buffer) const {
  qv::StoreBE16(buffer + 0, static_cast<unsigned short>(antiAlias ? 2 : 1));
  qv::StoreBE16(buffer + 2, static_cast<unsigned short>(antiAlias ? cellWidth / 2 : cellWidth));
  qv::StoreBE16(buffer + 4, static_cast<unsigned short>(antiAlias ? headerHeight / 2 : headerHeight));
  qv::StoreBE16(buffer + 6, firstChar);
  qv::StoreBE16(buffer + 8, lastChar);
  qv::StoreBE16(buffer + 10, static_cast<unsigned short>(0x4000 | (headerFlag ? 0x8000 : 0)));
  return 12;
}

// ---------------------------------------------------------------------------
// Font files

void CCompiledFont::WriteFontFiles(const char* sizingPath, CProjectConversion* project, int page, int copyToOneTime,
                                   BYTE framed, BYTE compact) {
  SendDot(project);
  if (metrics.tmHeight <= 0) return;
  // The plain file has to be written before the Type-3 one. WriteFontFile with type3 set changes
  // the rows, offsets and grey fields of the glyphs and does not put them back.
  WriteFontFile(sizingPath, project, page, 0, copyToOneTime, framed, compact);
  if (antiAlias && LargeFontScale(project)) WriteFontFile(sizingPath, project, page, 1, copyToOneTime, framed, compact);
}

namespace {

// Copies a written file into the one-time font folder (or the font's
// folder inside it); a copy that fails is left out.
void CopyToOneTimeFolder(CProjectConversion* project, const char* faceBasedName, const std::string& written,
                         const std::string& fileName) {
  const char* oneTime = project ? project->GetOneTimeFontPath() : nullptr;
  if (!oneTime || !*oneTime || written.empty()) return;
  std::optional<CString> folder = CString(oneTime);
  // A font with a face-based name gets its own folder, the same one that CopyPrebuiltFontFolder
  // searches in a later compile. Without that name the file lies directly in the one-time folder,
  // where CopyPrebuiltFontFile looks.
  if (faceBasedName) folder = qv::ConfinedJoin(*folder, faceBasedName);
  if (!folder) return;
  const std::optional<CString> target = qv::ConfinedJoin(*folder, fileName.c_str());
  if (!target) return;
  std::error_code ec;
  fs::create_directories(qv::NativePath(*folder), ec);
  // A file the compile holds in memory is written there from memory.
  auto* panel = dynamic_cast<CPanelProjectConversion*>(project);
  // Such a file does not exist on disk, so a plain file copy would find nothing.
  if (panel && panel->IsHeldInMemoryOnly(written)) {
    panel->WriteHeldFileTo(written, qv::NativePath(*target));
    return;
  }
  fs::copy_file(written, qv::NativePath(*target), fs::copy_options::overwrite_existing, ec);
}

// Reports the error itself; the caller just leaves the file out and the compile goes on with the
// next one.
bool CheckName(CPanelProjectConversion* project, const std::string& name) {
  if (IsPlainFileName(name.c_str())) return true;
  project->ReportCompileError(
      ("The font file \"" + name + "\" cannot go into the package: its name is not a plain name inside the package.")
          .c_str());
  return false;
}

}  // namespace

// Writes one page in one form: frame, font header, all descriptors, all bitmaps, then zeros up to
// a multiple of 4. The two passes over the glyphs must keep the same order, as a reader finds a
// bitmap through its descriptor. The member format is borrowed for the header, and each way out
// restores it.
void CCompiledFont::WriteFontFile(const char* sizingPath, CProjectConversion* projectBase, int page, int type3,
                                  int copyToOneTime, BYTE framed, BYTE compact) {
  auto* project = dynamic_cast<CPanelProjectConversion*>(projectBase);
  if (!project) return;
  const int size = BufferSize();
  const unsigned short ownFormat = static_cast<unsigned short>(antiAlias ? 2 : 1);
  format = ownFormat;
  if (type3) {
    DWORD sum = 0;
    for (CCompiledGlyph* g = glyphs; g; g = g->next) {
      g->rows = static_cast<unsigned short>(2 * g->inkedRows);
      // The offset is the sum of the bitmap bytes before this glyph; the 16 taken off are the
      // descriptor. Records of 116 and 76 bytes give offsets 0 and 100, and the next glyph starts
      // at 160.
      g->offset = sum;
      sum += static_cast<DWORD>(g->GetRecordSize(1, 0) - 16);
      g->greyRows = g->inkedRows;
      g->greyTopRow = g->firstInkedRow;
    }
    format = 3;
  }
  const std::string name = PageFileName(project, page, type3);
  if (name.empty() || !CheckName(project, name)) {
    format = ownFormat;
    return;
  }
  CPANELFileHeader writer(project);
  writer.SetCompiledFile(kFontFileKind, name.c_str());
  // The payload length counts the records in the form this file takes
  // (compact or not), so that the header describes the bytes that follow.
  DWORD payload = 0;
  // The form flag has to be the same expression as in the FormatDescriptor call below. If the two
  // differed, the lengths in the frame would not match the descriptors that follow.
  for (const CCompiledGlyph* g = glyphs; g; g = g->next)
    payload += static_cast<DWORD>(g->GetRecordSize((antiAlias || type3) && !compact ? 1 : 0, compact));
  writer.payloadLength = payload;
  // The total includes the header and the zeros at the end: a payload of 101 bytes gives 113,
  // rounded up to 116.
  writer.totalLength = RoundUp4(12 + writer.payloadLength);
  if (!writer.Open(sizingPath, nullptr)) {
    format = ownFormat;
    project->ReportCompileError(("Could not create the file \"" + name + "\".").c_str());
    return;
  }
  if (framed) writer.WriteRecordHeader();
  // A compact file carries format 0 in its header. The change comes after the payload is counted
  // and is undone right after the header is written.
  if (compact) format = 0;
  BYTE header[12];
  FormatFontHeader(header);
  writer.Write(header, 12);
  format = ownFormat;

  const int prerender = project->GetPrerenderFlag();
  // The Type-3 file is left out of the texture estimate, so a page written in both forms is not
  // counted twice. The file length further down is added for both.
  if (!type3 && (prerender == 2 || prerender == 4)) {
    const long n = lastChar - firstChar;
    const long w = antiAlias ? cellWidth / 2 : cellWidth;
    const long h = antiAlias ? headerHeight / 2 : headerHeight;
    // A page without width or height needs no texture.
    if (w > 0 && h > 0) {
      const long tw = (w / 128 + 1) * 128, th = (h / 128 + 1) * 128;
      const long perTexture = (tw / w) * (th / h);
      const long estimate = perTexture > 0 ? tw * th * (n / perTexture) : 0;
      project->SetPrerenderImagesSize(project->GetPrerenderImagesSize() + estimate);
    }
  }

  // Counts the bytes from the font header on, without the frame, because the padding is worked out
  // on the same span as totalLength.
  DWORD content = 12;
  BYTE descriptor[16];
  for (const CCompiledGlyph* g = glyphs; g; g = g->next) {
    const int n = g->FormatDescriptor(descriptor, (antiAlias || type3) && !compact ? 1 : 0, project, compact);
    writer.Write(descriptor, static_cast<DWORD>(n));
    content += static_cast<DWORD>(n);
  }
  std::vector<BYTE> plain(static_cast<size_t>(4 * size) + 16);
  std::vector<BYTE> out(static_cast<size_t>(4 * size) + 16);
  const int limit = size - 1;
  for (const CCompiledGlyph* g = glyphs; g; g = g->next) {
    // The buffers are shared by all glyphs and only grow. BufferSize is a bound for the usual
    // case, so a glyph that needs more enlarges them before its bitmap is fetched.
    const size_t need = static_cast<size_t>(g->PlainBytes()) + static_cast<size_t>(g->GreyBytes()) + 16;
    if (plain.size() < need) plain.resize(need);
    if (out.size() < need) out.resize(need);
    int n = 0;
    const BYTE* bytes = out.data();
    // There are three ways to the bytes: the bitmap as it is for plain and compact files, the
    // smoothed grey for Type 3 where a glyph has it, and otherwise a grey picture scaled down from
    // the double-size bitmap. When Type 3 takes the last way, the project is told through
    // SetType3Fallback.
    if (!antiAlias || compact) {
      n = g->CopyBitmap(plain.data(), static_cast<int>(plain.size()));
      bytes = plain.data();
    } else if (type3 && g->IsSmoothedUsable()) {
      n = g->QuantizeGrey(out.data(), static_cast<int>(out.size()));
    } else {
      if (type3) project->SetType3Fallback(1);
      const int plainBytes = g->CopyBitmap(plain.data(), static_cast<int>(plain.size()));
      (void)plainBytes;
      n = g->DownsampleToGrey(plain.data(), out.data(), static_cast<int>(out.size()));
    }
    if (n > limit) n = limit;
    if (n > 0) writer.Write(bytes, static_cast<DWORD>(n));
    content += static_cast<DWORD>(n > 0 ? n : 0);
  }
  const BYTE zeros[4] = {0, 0, 0, 0};
  const DWORD pad = RoundUp4(content) - content;
  if (pad) writer.Write(zeros, pad);
  if (prerender == 2 || prerender == 4)
    project->SetPrerenderImagesFileSize(project->GetPrerenderImagesFileSize() + static_cast<long>(writer.totalLength));
  // The file has to be closed before HasFailed is asked, so that an error in the last writes is
  // seen too. A failed file is discarded before it can be listed or copied to the one-time folder.
  const DWORD crc = writer.Close(framed);
  if (writer.HasFailed()) {
    writer.Discard();
    project->ReportCompileError(("Could not write the file \"" + name + "\".").c_str());
    return;
  }
  if (framed && !ListedExactly(project, name))
    project->AddToFileList(name.c_str(), 0, 0, 0, 0, crc, writer.timeStamp, 0, 0);
  if (copyToOneTime && project->GetOneTimeFontPath()) {
    const std::string written = writer.GetPath() ? writer.GetPath() : "";
    CopyToOneTimeFolder(project, faceBasedName, written, name);
    // An unframed file is not listed for the package. Once its copy lies in the one-time folder,
    // the written one has served its purpose and is removed.
    if (!framed && !written.empty()) {
      std::error_code ec;
      fs::remove(written, ec);
    }
  }
}

// ---------------------------------------------------------------------------
// The table file

namespace {

// names counts the page names plus the one of page 0. plannedNames is the count for which the file
// is sized; where it is larger, the difference is filled with zeros at the end.
struct TablePlan {
  std::vector<int> pages;  // second bytes, ascending
  int names = 0;
  int plannedNames = 0;
};

void AddRange(std::vector<int>& pages, int first, int last) {
  for (int t = first; t <= last; ++t) pages.push_back(t);
}

TablePlan WholeCodePagePlan(int codePage, int extra) {
  TablePlan plan;
  switch (codePage) {
    case 949:
      AddRange(plan.pages, 0x41, 0x5A);
      AddRange(plan.pages, 0x61, 0x7A);
      AddRange(plan.pages, 0x81, 0xFE);
      break;
    case 932: AddRange(plan.pages, 0x40, 0xFC); break;
    case 936: AddRange(plan.pages, 0xA1, 0xFE); break;
    case 950:
      // A nonzero extra replaces the usual end 0x7E of the first range. It must be the end that
      // CompileTextFonts used for the page files.
      AddRange(plan.pages, 0x40, extra ? extra : 0x7E);
      AddRange(plan.pages, 0xA1, 0xFE);
      break;
    case 1361: AddRange(plan.pages, 0x31, 0xFE); break;
    default: break;
  }
  plan.names = static_cast<int>(plan.pages.size()) + 1;
  plan.plannedNames = plan.names + 2;
  return plan;
}

// The table-writer steps; each notes its progress in the compile log.
DWORD WriteFontTableHeader(CPANELFileHeader& writer, const CCompiledFont& font, int plannedNames, DWORD nameLength,
                           int names, CProjectConversion* project) {
  SendDot(project);
  const DWORD planned = (nameLength + 4) * static_cast<DWORD>(plannedNames) + kTableNamesStart;
  writer.payloadLength = planned;
  writer.totalLength = RoundUp4(planned);
  writer.WriteRecordHeader();
  BYTE header[16];
  font.FormatTableFontHeader(header);
  project->WriteULong2Buffer(kTableEntryZero, header + 12);
  writer.Write(header, 16);
  return planned - ((nameLength + 4) * static_cast<DWORD>(names) + kTableNamesStart) + (RoundUp4(planned) - planned);
}

void WriteFontTableOffset(CPANELFileHeader& writer, DWORD nameLength, int k, CProjectConversion* project) {
  SendDot(project);
  BYTE entry[4];
  // The offset can be worked out before any name is written because all name records have one
  // size, the length field plus nameLength. With a name length of 20, name 1 lies at 1024 + 24 =
  // 1048.
  project->WriteULong2Buffer(kTableEntryZero + (nameLength + 4) * static_cast<DWORD>(k), entry);
  writer.Write(entry, 4);
}

void WriteFontTableEmptyEntry(CPANELFileHeader& writer, CProjectConversion* project) {
  SendDot(project);
  const BYTE zero[4] = {0, 0, 0, 0};
  writer.Write(zero, 4);
}

void WriteTableName(CPANELFileHeader& writer, const std::string& name, CProjectConversion* project) {
  SendDot(project);
  // The stored length includes the zeros that fill the name up: 18 characters are stored as 20. It
  // has to come out equal to the nameLength in WriteFontTable, or the offsets written earlier
  // would miss the names.
  const DWORD length = RoundUp4(static_cast<DWORD>(name.size()));
  BYTE field[4];
  qv::StoreBE32(field, length);
  writer.Write(field, 4);
  std::vector<BYTE> padded(length, 0);
  std::memcpy(padded.data(), name.data(), name.size());
  writer.Write(padded.data(), length);
}

void WriteFontTableBaseName(CPANELFileHeader& writer, const char* base, CProjectConversion* project) {
  WriteTableName(writer, std::string(base) + "_000.qvfon", project);
}

void WriteFontTablePageName(int t, CPANELFileHeader& writer, const char* base, CProjectConversion* project, int) {
  WriteTableName(writer, std::string(base) + PageSuffix(t) + ".qvfon", project);
}

}  // namespace

// Writes the file that leads from a second byte to the name of its page file: 256 entries, then
// the names. The whole code page is listed when wholeCodePage is set, otherwise the font's own
// lead-byte sets. The order is fixed, since entries are offsets to names that follow later.
void CCompiledFont::WriteFontTable(const char* sizingPath, int tableCodePage, CProjectConversion* projectBase,
                                   int wholeCodePage, int extraLeadRange) {
  auto* project = dynamic_cast<CPanelProjectConversion*>(projectBase);
  if (!project || !compiledName) return;
  const std::string name = std::string(compiledName) + "_Table.qvfon";
  if (!CheckName(project, name)) return;
  TablePlan plan;
  if (wholeCodePage) {
    plan = WholeCodePagePlan(tableCodePage, extraLeadRange);
  } else {
    for (const CLeadByteSet* s = leadByteSets; s; s = s->next) plan.pages.push_back(s->trailByte);
    std::sort(plan.pages.begin(), plan.pages.end());
    plan.names = static_cast<int>(plan.pages.size()) + 1;
    plan.plannedNames = plan.names;
  }
  // The 10 is the length of a suffix such as _161.qvfon, which page 0 and pages of two or three
  // digits share.
  const DWORD nameLength = RoundUp4(static_cast<DWORD>(std::strlen(compiledName)) + 10);
  CPANELFileHeader writer(project);
  writer.SetCompiledFile(kFontFileKind, name.c_str());
  if (!writer.Open(sizingPath, nullptr)) {
    project->ReportCompileError(("Could not create the file \"" + name + "\".").c_str());
    return;
  }
  const DWORD padding = WriteFontTableHeader(writer, *this, plan.plannedNames, nameLength, plan.names, project);
  // Maps a page to the number of its name; 0 stands for no page. Numbers start at 1 because name 0
  // belongs to page 0, so k + 1 is stored.
  std::vector<int> entryOf(256, 0);
  for (size_t k = 0; k < plan.pages.size(); ++k)
    if (plan.pages[k] > 0 && plan.pages[k] < 256) entryOf[static_cast<size_t>(plan.pages[k])] = static_cast<int>(k) + 1;
  // Starts at 1, since WriteFontTableHeader has already written entry 0. The other 255 follow
  // without a gap, because the position of an entry is its page.
  for (int t = 1; t < 256; ++t) {
    if (entryOf[static_cast<size_t>(t)])
      WriteFontTableOffset(writer, nameLength, entryOf[static_cast<size_t>(t)], project);
    else
      WriteFontTableEmptyEntry(writer, project);
  }
  WriteFontTableBaseName(writer, compiledName, project);
  // The names must follow in the order of plan.pages, from which entryOf was numbered; another
  // order would make the entries point at the wrong files.
  for (int t : plan.pages) WriteFontTablePageName(t, writer, compiledName, project, 0);
  std::vector<BYTE> zeros(padding, 0);
  if (padding) writer.Write(zeros.data(), padding);
  writer.WriteLengthAtStart();
  const DWORD crc = writer.Close(1);
  if (writer.HasFailed()) {
    writer.Discard();
    project->ReportCompileError(("Could not write the file \"" + name + "\".").c_str());
    return;
  }
  if (!ListedExactly(project, name)) project->AddToFileList(name.c_str(), 0, 0, 0, 0, crc, writer.timeStamp, 0, 0);
  // A table of listed pages is not kept for later compiles, just as CompileListedPages does not
  // keep the pages themselves.
  if (wholeCodePage && project->GetOneTimeFontPath())
    CopyToOneTimeFolder(project, faceBasedName, writer.GetPath() ? writer.GetPath() : "", name);
}
