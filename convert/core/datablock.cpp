#include "qvconvert/datablock.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qvconvert/fileheader.h"
#include "qvconvert/linkedlist.h"
#include "qvconvert/projectconversion.h"
#include "qvcore/byteorder.h"
#include "qvcore/nocase.h"
#include "qvprogress/progress.h"

// ---------------------------------------------------------------------------
// CDataBlock

namespace {

// Lists up to this many blocks are walked; a longer one gets its index.
constexpr int kIndexFrom = 16;

size_t HashOfBytes(const BYTE* bytes, DWORD length) {
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes), length));
}

bool HoldsBytes(const CDataBlock* b, const BYTE* bytes, DWORD length) {
  return b->size == length && (length == 0 || std::memcmp(b->data, bytes, length) == 0);
}

}  // namespace

// The blocks of a list by the hash of their bytes, with their positions,
// up to and including the last block indexed.
struct CDataBlock::ByteIndex {
  std::unordered_multimap<size_t, std::pair<const CDataBlock*, int>> blocks;
  const CDataBlock* last = nullptr;
  int count = 0;
};

CDataBlock::CDataBlock() = default;
CDataBlock::~CDataBlock() = default;

void CDataBlock::DeleteList(CDataBlock*& head) { qv::list::DeleteAll(head, &CDataBlock::next); }

BYTE* CDataBlock::Allocate(size_t cap) {
  m_data.assign(cap ? cap : 1, 0);
  data = m_data.data();
  capacity = cap;
  return data;
}

CDataBlock* CDataBlock::CopyOf(const void* bytes, size_t n) {
  auto* block = new CDataBlock;
  block->Allocate(n);
  if (n) std::memcpy(block->data, bytes, n);
  block->size = static_cast<DWORD>(n);
  return block;
}

CDataBlock* CDataBlock::Adopt(std::vector<BYTE>&& bytes) {
  auto* block = new CDataBlock;
  const size_t n = bytes.size();
  block->m_data = std::move(bytes);
  if (block->m_data.empty()) block->m_data.assign(1, 0);
  block->data = block->m_data.data();
  block->capacity = n;
  block->size = static_cast<DWORD>(n);
  return block;
}

void CDataBlock::SetName(const char* text, DWORD length) {
  m_name.clear();
  name = nullptr;
  nameLength = 0;
  if (!text) return;
  m_name.assign(text, text + length);
  m_name.push_back(0);
  name = m_name.data();
  nameLength = length;
}

int CDataBlock::AppendTo(CDataBlock** head) {
  next = nullptr;
  m_appendTail = nullptr;
  m_appendCount = 0;
  m_index.reset();
  CDataBlock* first = *head;
  if (!first) {
    *head = this;
    m_appendTail = this;
    m_appendCount = 1;
    return 0;
  }
  CDataBlock* last = first->m_appendTail ? first->m_appendTail : first;
  int count = first->m_appendTail ? first->m_appendCount : 1;
  while (last->next) {
    last = last->next;
    count++;
  }
  last->next = this;
  first->m_appendTail = this;
  first->m_appendCount = count + 1;
  return count;
}

int CDataBlock::CountBlocks() const { return qv::list::Count(this, &CDataBlock::next); }

DWORD CDataBlock::TotalSize() const {
  DWORD total = 0;
  for (const CDataBlock* b = this; b; b = b->next) total += b->size;
  return total;
}

DWORD CDataBlock::SizeBefore(int n) const {
  DWORD total = 0;
  const CDataBlock* b = this;
  for (int i = 0; i < n && b; ++i, b = b->next) total += b->size;
  return total;
}

int CDataBlock::FindInList(const CDataBlock* head) const {
  int pos = 0;
  for (const CDataBlock* b = head; b; b = b->next, ++pos) {
    if (b->size != size) continue;
    if (size && std::memcmp(b->data, data, size) != 0) continue;
    if (b->name && name && std::strncmp(b->name, name, nameLength) != 0) continue;
    return pos;
  }
  return -1;
}

int CDataBlock::FindListed(const BYTE* bytes, DWORD length) {
  if (!m_index) {
    int pos = 0;
    for (const CDataBlock* b = this; b; b = b->next, ++pos) {
      if (pos == kIndexFrom) {
        m_index = std::make_unique<ByteIndex>();
        break;
      }
      if (HoldsBytes(b, bytes, length)) return pos;
    }
    if (!m_index) return -1;
  }
  // The blocks linked on since the last search.
  ByteIndex& index = *m_index;
  for (const CDataBlock* b = index.last ? index.last->next : this; b; b = b->next) {
    index.blocks.emplace(HashOfBytes(b->data, b->size), std::make_pair(b, index.count++));
    index.last = b;
  }
  int found = -1;
  const auto [from, to] = index.blocks.equal_range(HashOfBytes(bytes, length));
  for (auto it = from; it != to; ++it) {
    const auto& [block, pos] = it->second;
    if ((found < 0 || pos < found) && HoldsBytes(block, bytes, length)) found = pos;
  }
  return found;
}

int CDataBlock::FindData(const BYTE* bytes, DWORD length) const {
  int pos = 0;
  for (const CDataBlock* b = this; b; b = b->next, ++pos) {
    if (b->size == length && (length == 0 || std::memcmp(b->data, bytes, length) == 0)) return pos;
  }
  return -1;
}

int CDataBlock::PositionOfName(const char* text) const {
  if (!text) return 0;
  const size_t textLength = std::strlen(text);
  const bool home = textLength >= 5 && qv::EqualNoCase(std::string_view(text + 1, 4), "home");
  int pos = 0;
  for (const CDataBlock* b = this; b; b = b->next) {
    pos++;
    // The name counts as followed by zero bytes, so that no comparison
    // reads past its end.
    bool match = true;
    if (home) {
      for (DWORD i = 0; i < b->size && match; ++i)
        match = (i < textLength ? static_cast<BYTE>(text[i]) : 0) == b->data[i];
    } else {
      // Without regard to case over the block's size; the comparison ends
      // at the name's terminator.
      const size_t n = std::min<size_t>(b->size, textLength + 1);
      match = qv::EqualNoCase(std::string_view(text, n), std::string_view(reinterpret_cast<const char*>(b->data), n));
    }
    if (match) return pos;
  }
  // Not found: the number of blocks.
  return pos;
}

void CDataBlock::CloneList(CDataBlock** copyHead) const {
  CDataBlock** tail = copyHead;
  while (*tail) tail = &(*tail)->next;
  for (const CDataBlock* b = this; b; b = b->next) {
    auto* copy = new CDataBlock;
    copy->Allocate(b->size + 1);
    if (b->size) std::memcpy(copy->data, b->data, b->size);
    copy->size = b->size;
    copy->wordA = b->wordA;
    copy->wordB = b->wordB;
    *tail = copy;
    tail = &copy->next;
  }
}

int CDataBlock::AppendCopiesOf(const CDataBlock* otherHead) {
  CDataBlock* last = this;
  int pos = 0;
  while (last->next) {
    last = last->next;
    pos++;
  }
  for (const CDataBlock* b = otherHead; b; b = b->next) {
    auto* copy = new CDataBlock;
    copy->Allocate(b->size + 1);
    if (b->size) std::memcpy(copy->data, b->data, b->size);
    copy->size = b->size;
    copy->wordA = b->wordA;
    copy->wordB = b->wordB;
    copy->wordC = b->wordC;
    copy->wordD = b->wordD;
    if (b->name) copy->SetName(b->name, b->nameLength);
    last->next = copy;
    last = copy;
    pos++;
  }
  return pos;
}

int CDataBlock::WriteAll(CPANELFileHeader& writer, CProjectConversion* project) const {
  CCmplProgressDlg* dlg = project ? project->GetProgressDlg() : nullptr;
  for (const CDataBlock* b = this; b; b = b->next) {
    if (b->size && writer.Write(b->data, b->size) != b->size) return 0;
    if (dlg) {
      dlg->PeekMsgLoop();
      if (dlg->IsCanceled()) return 0;
    }
  }
  return 1;
}

int CDataBlock::WriteAllReversed(CPANELFileHeader& writer) const {
  std::vector<const CDataBlock*> blocks;
  for (const CDataBlock* b = this; b; b = b->next) blocks.push_back(b);
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    if ((*it)->size && writer.Write((*it)->data, (*it)->size) != (*it)->size) return 0;
  }
  return 1;
}

void CDataBlock::SortByData() {
  m_index.reset();  // the bytes change places
  for (CDataBlock* a = this; a; a = a->next) {
    for (CDataBlock* b = a->next; b; b = b->next) {
      const DWORD n = std::min(a->size, b->size);
      const int cmp = n ? std::memcmp(a->data, b->data, n) : 0;
      if (cmp > 0 || (cmp == 0 && a->size > b->size)) {
        std::swap(a->m_data, b->m_data);
        std::swap(a->data, b->data);
        std::swap(a->size, b->size);
        std::swap(a->capacity, b->capacity);
      }
    }
  }
}

long CDataBlock::FindWordAByWordB(DWORD key) const {
  for (const CDataBlock* b = this; b; b = b->next)
    if (b->wordB == key) return static_cast<long>(b->wordA);
  return -1;
}

CDataBlock* CDataBlock::FindByWordB(DWORD key) {
  for (CDataBlock* b = this; b; b = b->next)
    if (b->wordB == key) return b;
  return nullptr;
}

namespace {

// The length of a block's data taken as a text: up to its terminator, and
// never past its size.
size_t DataTextLength(const CDataBlock* b) {
  return b->data ? strnlen(reinterpret_cast<const char*>(b->data), b->size) : 0;
}

}  // namespace

CDataBlock* CDataBlock::FindByDataPrefix(const BYTE* bytes) {
  if (!bytes) return nullptr;
  for (CDataBlock* b = this; b; b = b->next) {
    if (!b->data || !b->size) continue;
    const size_t n = DataTextLength(b);
    // Stops at the given text's end, so a shorter text never matches.
    if (std::strncmp(reinterpret_cast<const char*>(b->data), reinterpret_cast<const char*>(bytes), n) == 0) return b;
  }
  return nullptr;
}

int CDataBlock::HasName(const BYTE* bytes, DWORD n) const {
  if (!bytes) return 0;
  for (const CDataBlock* b = this; b; b = b->next) {
    if (!b->name) continue;
    // Over the longer of the two lengths: both must then be that long.
    if (b->nameLength != n) {
      if (b->nameLength > n) continue;
      // A shorter listed name matches only when the given bytes end there.
      if (bytes[b->nameLength] != 0 || std::memcmp(b->name, bytes, b->nameLength) != 0) continue;
      return 1;
    }
    if (std::memcmp(b->name, bytes, n) == 0) return 1;
  }
  return 0;
}

int CDataBlock::HasWordPair(const CDataBlock* head) const {
  for (const CDataBlock* b = head; b; b = b->next)
    if (b->wordA == wordA && b->wordB == wordB) return 1;
  return -1;
}

int CDataBlock::HasMatchingBlock(const CDataBlock* head) const {
  for (const CDataBlock* b = head; b; b = b->next) {
    if (b->data && data) {
      const size_t n = DataTextLength(b);
      if (n <= size && std::memcmp(b->data, data, n) == 0 && b->wordA == wordA && b->wordB == wordB) return 1;
    } else if (b->name && name) {
      if (b->nameLength <= nameLength && std::memcmp(b->name, name, b->nameLength) == 0 && b->wordA == wordA &&
          b->wordB == wordB)
        return 1;
    } else if (b->wordA == wordA && b->wordB == wordB) {
      return 1;
    }
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Block builders

namespace {

void StorePrefix(BYTE* at, DWORD v, const CProjectConversion* project) {
  if (project)
    project->WriteULong2Buffer(v, at);
  else
    qv::StoreBE32(at, v);
}

// The bytes of a block being made: on the stack when they are few, zeroed.
class BlockBytes {
 public:
  explicit BlockBytes(size_t n) : m_at(n <= sizeof m_small ? m_small : (m_large.resize(n), m_large.data())) {
    if (m_at == m_small) std::memset(m_small, 0, n);
  }
  BYTE* Data() { return m_at; }

 private:
  BYTE m_small[512];
  std::vector<BYTE> m_large;
  BYTE* m_at;
};

// The position of the block listed with the bytes, or of a new block of the
// given capacity that the list takes; a block is made only when none is
// listed.
int AppendUnlessListed(CDataBlock** head, const BYTE* bytes, DWORD size, size_t capacity) {
  if (*head) {
    const int found = (*head)->FindListed(bytes, size);
    if (found >= 0) return found;
  }
  auto* block = new CDataBlock;
  BYTE* at = block->Allocate(capacity);
  if (size) std::memcpy(at, bytes, size);
  block->size = size;
  return block->AppendTo(head);
}

}  // namespace

int AddDataBlock(CDataBlock** head, const BYTE* bytes, DWORD length, int lengthPrefix, int padTo4,
                 const CProjectConversion* project) {
  const DWORD pad = padTo4 ? (4 - length % 4) % 4 : 0;
  const size_t capacity = static_cast<size_t>(length) + pad + 15;
  const DWORD size = length + pad + (lengthPrefix ? 4 : 0);
  // Bare bytes are looked up as they are.
  if (!lengthPrefix && !pad && bytes) return AppendUnlessListed(head, bytes, size, capacity);
  BlockBytes made(size);
  BYTE* at = made.Data();
  if (lengthPrefix) {
    StorePrefix(at, length + pad, project);
    at += 4;
  }
  if (length && bytes) std::memcpy(at, bytes, length);
  return AppendUnlessListed(head, made.Data(), size, capacity);
}

int AddTextBlock(CDataBlock** head, const char* text, DWORD length, int emptyLineMode,
                 const CProjectConversion* project) {
  // An empty line can take 4 bytes for its one line feed.
  const size_t capacity = 4 * static_cast<size_t>(length) + 17;
  BlockBytes made(capacity);
  BYTE* buf = made.Data();
  auto put16 = [&](BYTE* at, WORD v) {
    if (project)
      project->WriteUShort2Buffer(v, at);
    else
      qv::StoreBE16(at, v);
  };
  size_t pos = 4;
  std::string line;
  auto flush = [&](bool last) {
    if (line.empty()) {
      if (emptyLineMode || last) {
        put16(buf + pos, 1);
        buf[pos + 2] = ' ';
        pos += 3;
      } else {
        put16(buf + pos, 2);
        buf[pos + 2] = 0;
        buf[pos + 3] = ' ';
        pos += 4;
      }
    } else {
      const WORD n = static_cast<WORD>(std::min<size_t>(line.size(), 0xFFFF));
      put16(buf + pos, n);
      std::memcpy(buf + pos + 2, line.data(), n);
      pos += 2 + n;
    }
    line.clear();
  };
  for (DWORD i = 0; i < length && text; ++i) {
    const char c = text[i];
    if (c == '\r') continue;
    if (c == '\n') {
      flush(false);
      continue;
    }
    line += c;
  }
  flush(true);
  put16(buf + pos, 0);
  pos += 2;
  const size_t pad = (4 - pos % 4) % 4;
  pos += pad;
  StorePrefix(buf, static_cast<DWORD>(pos), project);
  return AppendUnlessListed(head, buf, static_cast<DWORD>(pos), capacity);
}

// ---------------------------------------------------------------------------
// CFontListNode

CFontListNode::CFontListNode(LOGFONTA f)
    : height(f.lfHeight),
      width(f.lfWidth),
      escapement(f.lfEscapement),
      orientation(f.lfOrientation),
      weight(f.lfWeight),
      italic(f.lfItalic),
      underline(f.lfUnderline),
      strikeOut(f.lfStrikeOut),
      charSet(f.lfCharSet),
      outPrecision(f.lfOutPrecision),
      clipPrecision(f.lfClipPrecision),
      quality(f.lfQuality),
      pitchAndFamily(f.lfPitchAndFamily) {
  const size_t n = strnlen(f.lfFaceName, 31);
  std::memcpy(faceName, f.lfFaceName, n);
  faceName[n] = 0;
}

int CFontListNode::Matches(LOGFONTA f) const {
  char face[32];
  const size_t n = strnlen(f.lfFaceName, 31);
  std::memcpy(face, f.lfFaceName, n);
  face[n] = 0;
  return height == f.lfHeight && width == f.lfWidth && escapement == f.lfEscapement && orientation == f.lfOrientation &&
                 weight == f.lfWeight && italic == f.lfItalic && underline == f.lfUnderline &&
                 strikeOut == f.lfStrikeOut && charSet == f.lfCharSet && outPrecision == f.lfOutPrecision &&
                 clipPrecision == f.lfClipPrecision && quality == f.lfQuality && pitchAndFamily == f.lfPitchAndFamily &&
                 qv::EqualNoCase(faceName, face)
             ? 1
             : 0;
}

LOGFONTA CFontListNode::Font() const {
  LOGFONTA f{};
  f.lfHeight = height;
  f.lfWidth = width;
  f.lfEscapement = escapement;
  f.lfOrientation = orientation;
  f.lfWeight = weight;
  f.lfItalic = italic;
  f.lfUnderline = underline;
  f.lfStrikeOut = strikeOut;
  f.lfCharSet = charSet;
  f.lfOutPrecision = outPrecision;
  f.lfClipPrecision = clipPrecision;
  f.lfQuality = quality;
  f.lfPitchAndFamily = pitchAndFamily;
  std::memcpy(f.lfFaceName, faceName, sizeof faceName);
  return f;
}

int CFontListNode::AppendTo(CFontListNode** head) { return qv::list::Append(this, head, &CFontListNode::next); }

int CFontListNode::FindInList(const CFontListNode* head) const {
  const LOGFONTA mine = Font();
  int pos = 0;
  for (const CFontListNode* n = head; n; n = n->next, ++pos)
    if (n->Matches(mine)) return pos;
  return -1;
}

void CFontListNode::DeleteList(CFontListNode*& head) { qv::list::DeleteAll(head, &CFontListNode::next); }

// ---------------------------------------------------------------------------
// CFileEntry

CFileEntry::~CFileEntry() {
  delete[] name;
  delete[] text;
  delete[] archiveFolder;
}

void CFileEntry::DeleteList(CFileEntry*& head) { qv::list::DeleteAll(head, &CFileEntry::next); }

int CFileEntry::FindInList(const CFileEntry* head) const {
  int pos = 0;
  for (const CFileEntry* e = head; e; e = e->next, ++pos)
    if (e->name && name && qv::EqualNoCase(e->name, name)) return pos;
  return -1;
}

int CFileEntry::CountEntries() const { return qv::list::Count(this, &CFileEntry::next); }

DWORD CFileEntry::TotalSize() const {
  DWORD total = 0;
  for (const CFileEntry* e = this; e; e = e->next) total += e->size;
  return total;
}
