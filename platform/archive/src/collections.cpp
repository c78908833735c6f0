/*
 * Implements a doubly linked list of CObject pointers with its own node pool, plus the saving and
 * loading of that list and of the object array. Insertions take a node from NewNode, link it and
 * raise m_count themselves; single removals go through RemoveAt, which unlinks the node before
 * FreeNode lowers the count. A POSITION is a node's address, so it holds until that node is
 * removed or the list is emptied. Only nodes are freed here; the objects they point to are left
 * alone.
 */
#include "qvarchive/collections.h"

struct CObList::Block {
  Block* next = nullptr;
  Node nodes[kBlockSize];
};

IMPLEMENT_DYNAMIC(CObList, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_DYNAMIC(CObArray, CObject)

CObList::~CObList() { RemoveAll(); }

// One element can live in m_firstNode, inside the list itself, so a list of one needs no heap
// block. The node comes back unlinked and not yet counted.
CObList::Node* CObList::NewNode(CObject* object) {
  Node* n;
  if (!m_firstNodeUsed) {
    m_firstNodeUsed = true;
    n = &m_firstNode;
  } else {
    if (!m_freeNodes) {
      auto* block = new Block;
      block->next = m_blocks;
      m_blocks = block;
      // Chaining front to back leaves the block's last node at the head of the free list, so it is
      // handed out first.
      for (Node& node : block->nodes) {
        node.next = m_freeNodes;
        m_freeNodes = &node;
      }
    }
    n = m_freeNodes;
    // Must be read before the node is overwritten below, or the rest of the free list would be
    // lost.
    m_freeNodes = n->next;
  }
  *n = Node{nullptr, nullptr, object};
  return n;
}

void CObList::FreeNode(Node* n) {
  if (n == &m_firstNode) {
    m_firstNodeUsed = false;
  } else {
    n->next = m_freeNodes;
    m_freeNodes = n;
  }
  // At zero no node is in use, so the blocks can all go at once, including the one n may lie in; n
  // must not be touched afterwards.
  if (--m_count == 0) FreeBlocks();
}

void CObList::FreeBlocks() {
  while (m_blocks) {
    Block* next = m_blocks->next;
    delete m_blocks;
    m_blocks = next;
  }
  // The free list pointed into the blocks just deleted.
  m_freeNodes = nullptr;
}

// Needs a non-empty list, as m_head is dereferenced unchecked. The reference lets a caller replace
// the stored pointer in place.
CObject*& CObList::GetHead() { return m_head->data; }
CObject* CObList::GetHead() const { return m_head->data; }
CObject*& CObList::GetTail() { return m_tail->data; }
CObject* CObList::GetTail() const { return m_tail->data; }

CObject* CObList::RemoveHead() {
  Node* n = m_head;
  // Taken before RemoveAt, which may delete the block holding n.
  CObject* data = n->data;
  RemoveAt(reinterpret_cast<POSITION>(n));
  return data;
}

CObject* CObList::RemoveTail() {
  Node* n = m_tail;
  CObject* data = n->data;
  RemoveAt(reinterpret_cast<POSITION>(n));
  return data;
}

POSITION CObList::AddHead(CObject* object) {
  Node* n = NewNode(object);
  n->next = m_head;
  if (m_head)
    m_head->prev = n;
  else
    m_tail = n;
  m_head = n;
  ++m_count;
  return reinterpret_cast<POSITION>(n);
}

POSITION CObList::AddTail(CObject* object) {
  Node* n = NewNode(object);
  n->prev = m_tail;
  if (m_tail)
    m_tail->next = n;
  else
    m_head = n;
  m_tail = n;
  ++m_count;
  return reinterpret_cast<POSITION>(n);
}

void CObList::AddHead(CObList* list) {
  // Keeps the other list's order in front of this one.
  for (Node* n = list->m_tail; n; n = n->prev) AddHead(n->data);
}

void CObList::AddTail(CObList* list) {
  for (Node* n = list->m_head; n; n = n->next) AddTail(n->data);
}

void CObList::RemoveAll() {
  FreeBlocks();
  m_firstNodeUsed = false;
  m_head = m_tail = nullptr;
  m_count = 0;
}

CObject* CObList::GetPrev(POSITION& pos) const {
  Node* n = N(pos);
  pos = reinterpret_cast<POSITION>(n->prev);
  return n->data;
}

CObject*& CObList::GetAt(POSITION pos) { return N(pos)->data; }
CObject* CObList::GetAt(POSITION pos) const { return N(pos)->data; }
void CObList::SetAt(POSITION pos, CObject* object) { N(pos)->data = object; }

void CObList::RemoveAt(POSITION pos) {
  Node* n = N(pos);
  if (n->prev)
    n->prev->next = n->next;
  else
    m_head = n->next;
  if (n->next)
    n->next->prev = n->prev;
  else
    m_tail = n->prev;
  FreeNode(n);
}

POSITION CObList::InsertBefore(POSITION pos, CObject* object) {
  if (!pos) return AddHead(object);
  Node* at = N(pos);
  Node* n = NewNode(object);
  n->next = at;
  n->prev = at->prev;
  if (at->prev)
    at->prev->next = n;
  else
    m_head = n;
  at->prev = n;
  ++m_count;
  return reinterpret_cast<POSITION>(n);
}

POSITION CObList::InsertAfter(POSITION pos, CObject* object) {
  if (!pos) return AddTail(object);
  Node* at = N(pos);
  Node* n = NewNode(object);
  n->prev = at;
  n->next = at->next;
  if (at->next)
    at->next->prev = n;
  else
    m_tail = n;
  at->next = n;
  ++m_count;
  return reinterpret_cast<POSITION>(n);
}

// The search starts behind startAfter, so passing each result back in finds duplicates one after
// another; null starts at the head.
POSITION CObList::Find(const CObject* object, POSITION startAfter) const {
  Node* n = startAfter ? N(startAfter)->next : m_head;
  for (; n; n = n->next)
    if (n->data == object) return reinterpret_cast<POSITION>(n);
  return nullptr;
}

POSITION CObList::FindIndex(INT_PTR index) const {
  if (index < 0 || index >= m_count) return nullptr;
  Node* n = m_head;
  while (index-- > 0) n = n->next;
  return reinterpret_cast<POSITION>(n);
}

void CObList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<ULONGLONG>(m_count));
    for (Node* n = m_head; n; n = n->next) {
      if (n->next) ar.PrefetchObject(n->next->data);
      ar << n->data;
    }
  } else {
    // Every object takes at least its two-byte tag.
    size_t count = ar.ReadCheckedCount(2, "of list objects");
    // Loaded objects are appended to whatever the list already holds, and those read before an
    // exception stay in it.
    while (count--) {
      CObject* object = nullptr;
      ar >> object;
      AddTail(object);
    }
  }
}

void CObArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_data.size());
    for (CObject* o : m_data) ar << o;
  } else {
    const size_t count = ar.ReadCheckedCount(2, "of array objects");
    std::vector<CObject*> data;
    data.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      CObject* object = nullptr;
      ar >> object;
      data.push_back(object);
    }
    // The array changes only here: an exception while reading leaves the former contents, and a
    // finished load replaces them.
    m_data.swap(data);
  }
}
