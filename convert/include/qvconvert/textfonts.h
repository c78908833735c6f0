// The text fonts of one compile: every font a compiled text uses, once,
// under its compiled name, with the double-byte characters its fixed texts
// use. The text writers register fonts while the pages are converted; the
// font compile takes the list at the end. Each conversion keeps its own
// list (CProjectConversion::TextFonts).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "qvconvert/convtypes.h"
#include "qvgdi/gdi.h"

class CProjectConversion;
class CCompiledFont;
class CTextFontList;

// The lead bytes that fixed texts of a font use with one trail byte.
class CLeadByteSet {
 public:
  explicit CLeadByteSet(unsigned short trail) : trailByte(trail) {}
  CLeadByteSet(const CLeadByteSet&) = delete;
  CLeadByteSet& operator=(const CLeadByteSet&) = delete;
  ~CLeadByteSet() { delete[] leadBytes; }

  // Adds the lead byte once; the lowest and highest follow it.
  void Add(unsigned short lead);

  unsigned short trailByte;
  unsigned short* leadBytes = nullptr;
  unsigned short lowestLead = 0xFF;
  unsigned short highestLead = 0;
  int count = 0;
  int blocks = 0;  // blocks of 10 entries allocated
  CLeadByteSet* next = nullptr;
};

// One character of a page of a compiled font: its metrics, its monochrome
// drawing and, at font scale levels 16 and 18, its smoothed drawing.
class CCompiledGlyph {
 public:
  // Draws and measures the code with the font's working contexts; an
  // empty glyph has no metrics and no bitmap.
  CCompiledGlyph(CCompiledFont* font, unsigned code, CProjectConversion* project, int empty);
  CCompiledGlyph(const CCompiledGlyph&) = delete;
  CCompiledGlyph& operator=(const CCompiledGlyph&) = delete;
  ~CCompiledGlyph();

  // Keeps the rows that hold ink (the first one even).
  void TrimRows(CCompiledFont* font, int smoothed);
  // Descriptor and bitmap bytes of the glyph in a file.
  int GetRecordSize(int antiAliased, int compact) const;
  // Writes the descriptor; returns its size (10 or 16).
  int FormatDescriptor(BYTE* buffer, int antiAliased, CProjectConversion* project, int compact) const;
  // The stored rows of the monochrome bitmap, at most size bytes; returns
  // the bytes written.
  int CopyBitmap(BYTE* buffer, int size) const;
  // The 2 x 2 grey levels of the plain rows; at most size bytes.
  int DownsampleToGrey(const BYTE* plainRows, BYTE* buffer, int size) const;
  // The inked rows of the smoothed image as 16 levels, at most size bytes;
  // 0 when the image cannot be used.
  int QuantizeGrey(BYTE* buffer, int size) const;
  // Bytes of the plain rows (rows x bytes per row).
  int PlainBytes() const { return rows * bytesPerRow; }
  // Bytes of the 2 x 2 grey form.
  int GreyBytes() const { return ((rows + 1) / 2) * bytesPerRow * 2; }
  // 1 when the smoothed image has a pixel form the Type-3 file can take.
  int IsSmoothedUsable() const;

  unsigned short rows = 0;
  unsigned short topRow = 0;
  short a = 0;
  unsigned short b = 0;
  short c = 0;
  short advance = 0;
  DWORD offset = 0;
  DWORD code = 0;
  BYTE* plainBitmap = nullptr;     // owned: the whole cell as drawn
  BYTE* smoothedBitmap = nullptr;  // owned, or none
  int smoothedWidth = 0;
  int smoothedHeight = 0;
  int smoothedBitsPerPixel = 0;
  int plainSize = 0;
  int stride = 0;
  int bytesPerRow = 0;
  CCompiledGlyph* next = nullptr;
  unsigned short greyRows = 0;
  unsigned short greyTopRow = 0;
  unsigned short halfA = 0;
  unsigned short halfB = 0;
  unsigned short halfC = 0;
  unsigned short halfAdvance = 0;
  int reserved = 0;
  int greyBytesPerRow = 0;
  unsigned short inkedRows = 0;
  unsigned short firstInkedRow = 0;
};

// One distinct font of a compile.
class CCompiledFont {
 public:
  // Measures the font (once for each font of the list); for an
  // anti-aliased font the caller's height is doubled (2h - 2 for a negative
  // h, 2h + 2 otherwise).
  CCompiledFont(LOGFONTA* font, int singleFile, int antiAlias, int littleEndian, CTextFontList& list);
  // The copy carries what decides whether two records are one font.
  CCompiledFont(const CCompiledFont& other);
  CCompiledFont& operator=(const CCompiledFont&) = delete;
  ~CCompiledFont();

  // 1 when the two records compile to the same font.
  int IsSameFont(CCompiledFont other) const;
  // The fields that follow from the font's measurement.
  void SetMetrics(const TEXTMETRICA& tm);
  void AddDoubleByteChar(unsigned short trail, unsigned short lead);

  // ---- rasterising (one page at a time) ----
  // Builds the glyph list of one page: the single-byte characters, the
  // lead bytes of one trail byte of a code page, or the listed lead bytes.
  void RasterizeFont(CProjectConversion* project, int trailByte, int codePage, int wholeRange, CLeadByteSet* set,
                     int compact);
  void AddGlyph(unsigned short character, int trailByte, CProjectConversion* project, int real);
  void FreeGlyphs();
  void MeasureCellWidth(CLeadByteSet* set);
  int MeasureCharWidth(unsigned character, int trailByte, int useAbc);

  // ---- files ----
  void WriteFontFiles(const char* sizingPath, CProjectConversion* project, int page, int copyToOneTime, BYTE framed,
                      BYTE compact);
  void WriteFontFile(const char* sizingPath, CProjectConversion* project, int page, int type3, int copyToOneTime,
                     BYTE framed, BYTE compact);
  void WriteFontTable(const char* sizingPath, int codePage, CProjectConversion* project, int wholeCodePage,
                      int extraLeadRange);
  int FormatFontHeader(BYTE* buffer) const;
  int FormatTableFontHeader(BYTE* buffer) const;
  long GetGlyphDataSize() const;
  // The file name of a page (0: the single-byte page) in its plain or
  // Type-3 form.
  std::string PageFileName(CProjectConversion* project, int page, int type3) const;
  // Bytes each glyph bitmap may take, plus one.
  int BufferSize() const;

  // ---- the font compile ----
  void CompileListedPages(CProjectConversion* project, const char* sizingPath);
  int CopyPrebuiltFontFile(const char* folder, CProjectConversion* project, int fontScaleLevel, int kind, BYTE copy);
  int CopyPrebuiltFontFolder(const char* folder, int filter, CProjectConversion* project, int expected);
  int IsWantedPrebuiltFile(const char* fileName) const;

  char* compiledName = nullptr;   // owned
  char* type3Name = nullptr;      // owned; single-file fonts only
  char* faceBasedName = nullptr;  // owned; fonts that are not single-file
  LOGFONTA font{};
  int pointSize = 0;
  int requestedPointSize = 0;
  int italic = 0;
  int underline = 0;
  int strikeOut = 0;
  int weight = 0;
  int cellHeight = 0;
  int charSet = 0;  // of the metrics
  int singleFile = 0;
  int littleEndian = 0;
  int antiAlias = 0;
  int indirectText = 0;
  int index = 0;
  // The font file header's words: format, cell width, cell height, first
  // and last character.
  unsigned short format = 1;
  unsigned short cellWidth = 0;
  unsigned short headerHeight = 0;
  unsigned short firstChar = 1;
  unsigned short lastChar = 255;
  CLeadByteSet* leadByteSets = nullptr;
  CCompiledFont* next = nullptr;
  TEXTMETRICA metrics{};
  int headerFlag = 0;  // bit 15 of the header's flag word (never set)
  CCompiledGlyph* glyphs = nullptr;
  unsigned short widestCell = 0;
  int widestChar = 0;
  int trueType = 0;
  int fixedPitch = 0;
  unsigned short rowBytes = 0;
  unsigned short evenRowBytes = 0;
  int italicWidthCorrection = 0;
  int overhangRemainder = 0;
  int descentCorrection = 0;
  int prebuilt = 0;
  char* prebuiltPath = nullptr;  // owned
  LOGFONTA halfFont{};
  // Working objects while a page is rasterised; empty between uses.
  HDC dc = nullptr;
  HDC dc2 = nullptr;
  HFONT fontHandle = nullptr;
  HFONT halfFontHandle = nullptr;
  HBITMAP bitmap = nullptr;
  HBITMAP bitmap2 = nullptr;
  int codePage = 0;  // of the page being rasterised
};

// The font compile of a generic compile: every registered font becomes its
// files (or is copied from the one-time font folder); the list is emptied.
void CompileTextFonts(const char* sizingPath, CProjectConversion* project);

// The fonts of one conversion, newest first, each with its index in the
// order they were added, and the measurements of the fonts described so
// far (most texts of a compile describe one of a few fonts).
class CTextFontList {
 public:
  CTextFontList() = default;
  CTextFontList(const CTextFontList&) = delete;
  CTextFontList& operator=(const CTextFontList&) = delete;
  ~CTextFontList() { Free(); }

  // Finds or adds the record of the font (see RegisterTextFont).
  CCompiledFont* Register(LOGFONTA* font, CProjectConversion* project, int singleFile, int indirectText, int antiAlias,
                          int littleEndian);
  // Deletes every record and measurement; the count starts again at 0.
  void Free();
  CCompiledFont* FindByIndex(int index) const;
  // The newest record first; none when the list is empty.
  CCompiledFont* Head() const { return m_head; }
  // The metrics of the font, measured the first time it is asked for.
  TEXTMETRICA Measure(const LOGFONTA& font);

 private:
  CCompiledFont* m_head = nullptr;
  int m_count = 0;
  std::vector<std::pair<LOGFONTA, TEXTMETRICA>> m_measured;
};

// Finds or adds the record of the font in the project's list and returns
// it; none without a project. The caller's font may change: its character
// set (GB2312 in a traditional-Chinese project becomes ANSI) and,
// anti-aliased, its height.
CCompiledFont* RegisterTextFont(LOGFONTA* font, CProjectConversion* project, int singleFile, int indirectText,
                                int antiAlias, int littleEndian);
// Adds every double-byte character of the fixed text to the record.
void CollectDoubleByteChars(CCompiledFont* record, const char* text, CProjectConversion* project);
// The face name as upper-case hexadecimal bytes when it is not plain
// ASCII in the project's language; none otherwise (a new string).
char* EncodeFaceNameHex(const char* face, int charSet, CProjectConversion* project);

// The number of characters of a text in a code page (a lead byte takes the
// byte after it along); the byte count for single-byte code pages.
size_t MultiByteCharCount(const char* text, unsigned int codePage);
