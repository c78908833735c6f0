// The text fonts of one compile: every font a compiled text uses, once,
// under its compiled name, with the double-byte characters its fixed texts
// use. The text writers register fonts while the pages are converted; the
// font compile takes the list at the end. One compile registers at a time.
#pragma once

#include "qvconvert/convtypes.h"

class CProjectConversion;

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

// One distinct font of a compile.
class CCompiledFont {
 public:
  // Measures the font; for an anti-aliased font the caller's height is
  // doubled (2h - 2 for a negative h, 2h + 2 otherwise).
  CCompiledFont(LOGFONTA* font, int singleFile, int antiAlias, int littleEndian);
  // The copy carries what decides whether two records are one font.
  CCompiledFont(const CCompiledFont& other);
  CCompiledFont& operator=(const CCompiledFont&) = delete;
  ~CCompiledFont();

  // 1 when the two records compile to the same font.
  int IsSameFont(CCompiledFont other) const;
  void AddDoubleByteChar(unsigned short trail, unsigned short lead);

  char* compiledName = nullptr;  // owned
  char* type3Name = nullptr;     // owned; single-file fonts only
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
};

// Finds or adds the record of the font and returns it. The caller's font
// may change: its character set (GB2312 in a traditional-Chinese project
// becomes ANSI) and, anti-aliased, its height.
CCompiledFont* RegisterTextFont(LOGFONTA* font, CProjectConversion* project, int singleFile, int indirectText,
                                int antiAlias, int littleEndian);
// Deletes every record; the count starts again at 0.
void FreeTextFontList();
CCompiledFont* FindTextFontByIndex(int index);
// The newest record first.
CCompiledFont* GetTextFontList();
// Adds every double-byte character of the fixed text to the record.
void CollectDoubleByteChars(CCompiledFont* record, const char* text, CProjectConversion* project);
// The face name as upper-case hexadecimal bytes when it is not plain
// ASCII in the project's language; none otherwise (a new string).
char* EncodeFaceNameHex(const char* face, int charSet, CProjectConversion* project);

// The number of characters of a text in a code page (a lead byte takes the
// byte after it along); the byte count for single-byte code pages.
size_t MultiByteCharCount(const char* text, unsigned int codePage);
