// The class library's collections where their exact behaviour or their
// archive form matters: CObList with positions, and the arrays with their
// element counts. None of them owns the objects it points to.
#pragma once

#include <type_traits>
#include <vector>

#include "qvarchive/archive.h"
#include "qvcore/cstring.h"
#include "qvcore/object.h"

struct QvPosition;
using POSITION = QvPosition*;

// Holds pointers it does not own, so an archive cannot create one by
// itself (its elements would belong to nobody): lists are read in place
// through Serialize by the object that owns their elements.
class CObList : public CObject {
  DECLARE_DYNAMIC(CObList)
 public:
  CObList() = default;
  CObList(const CObList&) = delete;
  CObList& operator=(const CObList&) = delete;
  ~CObList() override;

  INT_PTR GetCount() const { return m_count; }
  INT_PTR GetSize() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0; }

  CObject*& GetHead();
  CObject* GetHead() const;
  CObject*& GetTail();
  CObject* GetTail() const;
  CObject* RemoveHead();
  CObject* RemoveTail();
  POSITION AddHead(CObject* object);
  POSITION AddTail(CObject* object);
  void AddHead(CObList* list);
  void AddTail(CObList* list);
  void RemoveAll();

  // The walks over a list, inline: the records' loops run through them
  // for every object and state they write or read.
  POSITION GetHeadPosition() const { return reinterpret_cast<POSITION>(m_head); }
  POSITION GetTailPosition() const { return reinterpret_cast<POSITION>(m_tail); }
  CObject*& GetNext(POSITION& pos) {
    Node* n = N(pos);
    pos = reinterpret_cast<POSITION>(n->next);
    return n->data;
  }
  CObject* GetNext(POSITION& pos) const {
    Node* n = N(pos);
    pos = reinterpret_cast<POSITION>(n->next);
    return n->data;
  }
  CObject*& GetPrev(POSITION& pos) {
    Node* n = N(pos);
    pos = reinterpret_cast<POSITION>(n->prev);
    return n->data;
  }
  CObject* GetPrev(POSITION& pos) const;
  CObject*& GetAt(POSITION pos);
  CObject* GetAt(POSITION pos) const;
  void SetAt(POSITION pos, CObject* object);
  void RemoveAt(POSITION pos);
  POSITION InsertBefore(POSITION pos, CObject* object);
  POSITION InsertAfter(POSITION pos, CObject* object);
  // The position of object after startAfter (from the head when null).
  POSITION Find(const CObject* object, POSITION startAfter = nullptr) const;
  // The position of the index-th element, or null.
  POSITION FindIndex(INT_PTR index) const;

  // The count, then each object in the object form.
  void Serialize(CArchive& ar) override;

 private:
  struct Node {
    Node* next = nullptr;
    Node* prev = nullptr;
    CObject* data = nullptr;
  };
  // Nodes are taken from the list's own first node, then from blocks of
  // kBlockSize allocated together; the blocks go when the list empties.
  static constexpr int kBlockSize = 10;
  struct Block;
  Node* NewNode(CObject* object);
  void FreeNode(Node* n);
  void FreeBlocks();
  static Node* N(POSITION p) { return reinterpret_cast<Node*>(p); }

  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  INT_PTR m_count = 0;
  Node m_firstNode;
  bool m_firstNodeUsed = false;
  Node* m_freeNodes = nullptr;  // unused nodes of the blocks, linked by next
  Block* m_blocks = nullptr;    // owned
};

// Element (de)serialization of CArray: arithmetic types as their
// little-endian bytes, CString in the string form.
template <class T>
void SerializeElements(CArchive& ar, T* elements, size_t count) {
  if constexpr (std::is_same_v<T, CString>) {
    for (size_t i = 0; i < count; ++i) {
      if (ar.IsStoring())
        ar << elements[i];
      else
        ar >> elements[i];
    }
  } else {
    static_assert(std::is_arithmetic_v<T>, "give this element type a SerializeElements");
    for (size_t i = 0; i < count; ++i) {
      if (ar.IsStoring())
        ar << elements[i];
      else
        ar >> elements[i];
    }
  }
}

template <class T>
constexpr size_t MinArchivedSize() {
  if constexpr (std::is_same_v<T, CString>)
    return 1;
  else
    return sizeof(T);
}

template <class T, class ARG = const T&>
class CArray : public CObject {
 public:
  CArray() = default;
  CArray(const CArray&) = default;
  CArray& operator=(const CArray&) = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_data.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  void SetSize(INT_PTR newSize, INT_PTR /*growBy*/ = -1) {
    m_data.resize(static_cast<size_t>(newSize < 0 ? 0 : newSize));
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() { m_data.clear(); }
  const T& GetAt(INT_PTR i) const { return m_data.at(static_cast<size_t>(i)); }
  T& GetAt(INT_PTR i) { return m_data.at(static_cast<size_t>(i)); }
  T& ElementAt(INT_PTR i) { return m_data.at(static_cast<size_t>(i)); }
  void SetAt(INT_PTR i, ARG v) { m_data.at(static_cast<size_t>(i)) = v; }
  // Sets element i, growing the array when i is beyond its end.
  void SetAtGrow(INT_PTR i, ARG v) {
    if (i >= GetSize()) SetSize(i + 1);
    m_data.at(static_cast<size_t>(i)) = v;
  }
  const T* GetData() const { return m_data.data(); }
  T* GetData() { return m_data.data(); }
  INT_PTR Add(ARG v) {
    m_data.push_back(v);
    return GetUpperBound();
  }
  INT_PTR Append(const CArray& other) {
    const INT_PTR old = GetSize();
    m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
    return old;
  }
  void Copy(const CArray& other) { m_data = other.m_data; }
  void InsertAt(INT_PTR i, ARG v, INT_PTR count = 1) {
    if (i > GetSize()) SetSize(i);
    m_data.insert(m_data.begin() + i, static_cast<size_t>(count), v);
  }
  void RemoveAt(INT_PTR i, INT_PTR count = 1) { m_data.erase(m_data.begin() + i, m_data.begin() + i + count); }
  const T& operator[](INT_PTR i) const { return GetAt(i); }
  T& operator[](INT_PTR i) { return GetAt(i); }

  auto begin() { return m_data.begin(); }
  auto end() { return m_data.end(); }
  auto begin() const { return m_data.begin(); }
  auto end() const { return m_data.end(); }
  std::vector<T>& vector() { return m_data; }
  const std::vector<T>& vector() const { return m_data; }

  // The count, then the elements.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar.WriteCount(m_data.size());
      SerializeElements(ar, m_data.data(), m_data.size());
    } else {
      const size_t n = ar.ReadCheckedCount(MinArchivedSize<T>(), "of array elements");
      std::vector<T> data(n);
      SerializeElements(ar, data.data(), n);
      m_data.swap(data);
    }
  }

 protected:
  std::vector<T> m_data;
};

class CStringArray : public CArray<CString, const char*> {
  DECLARE_SERIAL(CStringArray)
 public:
  INT_PTR Add(const char* s) { return CArray::Add(s); }
  INT_PTR Add(const CString& s) { return CArray::Add(s.GetString()); }
};

class CDWordArray : public CArray<DWORD, DWORD> {
  DECLARE_SERIAL(CDWordArray)
};

class CWordArray : public CArray<WORD, WORD> {
  DECLARE_SERIAL(CWordArray)
};

class CByteArray : public CArray<BYTE, BYTE> {
  DECLARE_SERIAL(CByteArray)
};

class CUIntArray : public CArray<UINT, UINT> {
  DECLARE_DYNAMIC(CUIntArray)
};

// An array of object pointers; serialised as the count, then each object.
// Like CObList it does not own its objects and is not created by name.
class CObArray : public CObject {
  DECLARE_DYNAMIC(CObArray)
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  void SetSize(INT_PTR n) { m_data.resize(static_cast<size_t>(n < 0 ? 0 : n), nullptr); }
  CObject* GetAt(INT_PTR i) const { return m_data.at(static_cast<size_t>(i)); }
  void SetAt(INT_PTR i, CObject* o) { m_data.at(static_cast<size_t>(i)) = o; }
  INT_PTR Add(CObject* o) {
    m_data.push_back(o);
    return GetUpperBound();
  }
  void InsertAt(INT_PTR i, CObject* o) { m_data.insert(m_data.begin() + i, o); }
  void RemoveAt(INT_PTR i, INT_PTR count = 1) { m_data.erase(m_data.begin() + i, m_data.begin() + i + count); }
  void RemoveAll() { m_data.clear(); }
  CObject* operator[](INT_PTR i) const { return GetAt(i); }
  void Serialize(CArchive& ar) override;

 private:
  std::vector<CObject*> m_data;
};
