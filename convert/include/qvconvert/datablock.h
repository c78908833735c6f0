// Compile utilities: the lists of byte blocks in which pages and the
// project collect records, the LZSS compressor, the font list of the XML
// writers and the output-file entries.
#pragma once

#include <memory>
#include <vector>

#include "qvconvert/convtypes.h"

class CProjectConversion;
class CPANELFileHeader;

// One block of a singly linked list. A block's position is its zero-based
// index from the head; once appended a block never moves.
class CDataBlock {
 public:
  CDataBlock();
  CDataBlock(const CDataBlock&) = delete;
  CDataBlock& operator=(const CDataBlock&) = delete;
  ~CDataBlock();

  // Deletes every block of a list and clears the head.
  static void DeleteList(CDataBlock*& head);
  // Gives the block a zeroed buffer of the given capacity (released data
  // is replaced); the size stays as it is.
  BYTE* Allocate(size_t capacity);
  // A new block that holds a copy of n bytes (its size and capacity n).
  static CDataBlock* CopyOf(const void* bytes, size_t n);
  // The same for bytes the block takes over instead of copying them.
  static CDataBlock* Adopt(std::vector<BYTE>&& bytes);
  void SetName(const char* name, DWORD length);

  // Appends the block at the end of the list; its zero-based position. The
  // head block remembers the last block appended this way and its
  // position, so that a list of many blocks is not walked for each append;
  // blocks linked on by other means since are passed over from there.
  int AppendTo(CDataBlock** head);
  int CountBlocks() const;
  DWORD TotalSize() const;
  DWORD SizeBefore(int n) const;
  int FindInList(const CDataBlock* head) const;
  // Called on a list's head: the position of the first block whose data are
  // the given bytes, or -1. A long list keeps an index (a hash of the bytes
  // to the blocks) on its head, brought up to date with the blocks linked on
  // since; a hit is compared byte for byte. The index assumes that a listed
  // block's bytes stay as they are (SortByData drops it).
  int FindListed(const BYTE* bytes, DWORD length);
  int FindData(const BYTE* bytes, DWORD length) const;
  int PositionOfName(const char* name) const;
  void CloneList(CDataBlock** copyHead) const;
  int AppendCopiesOf(const CDataBlock* otherHead);
  // Writes the data of every block from this one; 0 when the user cancelled
  // or a write failed.
  int WriteAll(CPANELFileHeader& writer, CProjectConversion* project) const;
  int WriteAllReversed(CPANELFileHeader& writer) const;
  void SortByData();
  long FindWordAByWordB(DWORD key) const;
  CDataBlock* FindByWordB(DWORD key);
  CDataBlock* FindByDataPrefix(const BYTE* bytes);
  int HasName(const BYTE* bytes, DWORD n) const;
  int HasWordPair(const CDataBlock* head) const;
  int HasMatchingBlock(const CDataBlock* head) const;

  BYTE* data = nullptr;  // the block's own bytes (Allocate), or null
  DWORD size = 0;
  DWORD wordA = 0;
  DWORD wordB = 0;
  DWORD wordC = 0;
  DWORD wordD = 0;
  DWORD nameLength = 0;
  char* name = nullptr;  // the block's own name (SetName), or null
  CDataBlock* next = nullptr;
  size_t capacity = 0;  // bytes allocated for data

 private:
  std::vector<BYTE> m_data;
  std::vector<char> m_name;
  // Kept on the head block only: the last block AppendTo appended to its
  // list, and the number of blocks up to and including it. Blocks leave a
  // list only when the whole list is deleted, so the block stays in it.
  CDataBlock* m_appendTail = nullptr;
  int m_appendCount = 0;
  // Kept on the head block only, made once the list is long: see FindListed.
  struct ByteIndex;
  std::unique_ptr<ByteIndex> m_index;
};

// Appends a block of the bytes (with a 32-bit length prefix and zero
// padding to 4 when asked) unless an equal block is listed; returns the
// position of the new or the equal block. The prefix is in the project's
// panel order, or most significant byte first without a project.
int AddDataBlock(CDataBlock** head, const BYTE* bytes, DWORD length, int lengthPrefix, int padTo4,
                 const CProjectConversion* project);
// Packs a multi-line text (lines with 16-bit lengths) and appends it like
// AddDataBlock.
int AddTextBlock(CDataBlock** head, const char* text, DWORD length, int emptyLineMode,
                 const CProjectConversion* project);

// Packs the source with LZSS into the destination; the number of bytes
// written, or 0 when the stream does not fit in the capacity.
int CompressLzss(const BYTE* source, BYTE* destination, long sourceLength, long capacity);

// The fonts used by the XML page writers.
class CFontListNode {
 public:
  explicit CFontListNode(LOGFONTA font);
  int Matches(LOGFONTA font) const;
  int AppendTo(CFontListNode** head);
  int FindInList(const CFontListNode* head) const;
  static void DeleteList(CFontListNode*& head);
  LOGFONTA Font() const;

  CFontListNode* next = nullptr;
  LONG height, width, escapement, orientation, weight;
  BYTE italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily;
  char faceName[32];
};

// One output file of a compile.
class CFileEntry {
 public:
  CFileEntry() = default;
  CFileEntry(const CFileEntry&) = delete;
  CFileEntry& operator=(const CFileEntry&) = delete;
  ~CFileEntry();
  static void DeleteList(CFileEntry*& head);

  int FindInList(const CFileEntry* head) const;
  int CountEntries() const;
  DWORD TotalSize() const;

  char* name = nullptr;  // owned
  DWORD size = 0;
  int kind = 0;
  int compressed = 0;
  int transparency = 0;
  DWORD transparentColor = 0;
  DWORD timeStamp = 0;
  DWORD checksum = 0xFFFFFFFF;
  DWORD payloadSize = 0;
  char* text = nullptr;           // owned
  char* archiveFolder = nullptr;  // owned
  CFileEntry* next = nullptr;
};
