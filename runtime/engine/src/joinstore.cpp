// The store of the joins received, replayed into pages built later.
#include "velkorengine/joinstore.h"

#include <algorithm>
#include <cstring>

#include "velkorengine/objx.h"

// Finds or creates the entry and stamps it with the next order number, so setting a join again
// moves it to the end of the replay. With joins 1, 2 and then 1 again, the orders end as 3 and 2.
CXJoinStore::Entry& CXJoinStore::At(Kind kind, int join) {
  Entry& e = m_entries[Key(kind, join)];
  e.kind = kind;
  e.join = join;
  e.order = ++m_order;
  return e;
}

void CXJoinStore::SetDigital(int join, int value) { At(kDigital, join).digital = value; }

void CXJoinStore::SetAnalog(int join, unsigned short value) { At(kAnalog, join).analog = value; }

void CXJoinStore::SetSerial(int join, const char* text, int length, bool a, bool b, bool c) {
  Entry& e = At(kSerial, join);
  // The message before this one goes into the held text the way a record
  // takes it.
  if (!e.text.empty()) {
    if (!e.held) e.held = std::make_unique<CXJoinSerial>();
    CObjX::ApplySerial(e.held.get(), e.Text(), e.TextLength(), e.a, e.b, e.c);
  }
  if (length < 0) length = 0;
  e.hasText = text != nullptr;
  // The vector is filled with zeros and has three bytes more than the message, so an empty message
  // still leaves a non-empty e.text.
  e.text.assign(static_cast<std::size_t>(length) + 3, 0);
  if (text && length) std::memcpy(e.text.data(), text, static_cast<std::size_t>(length));
  e.a = a;
  e.b = b;
  e.c = c;
}

void CXJoinStore::Clear(bool analog, bool digital, bool serial) {
  // The order here must match the values of Kind, because an entry's kind indexes this array.
  const bool kinds[3] = {digital, analog, serial};
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (kinds[it->second.kind])
      it = m_entries.erase(it);
    else
      ++it;
  }
  for (int k = 0; k < 3; ++k)
    if (kinds[k]) m_cleared[k] = true;
}

CXJoinStore::Entry* CXJoinStore::Find(Kind kind, int join) {
  auto it = m_entries.find(Key(kind, join));
  return it == m_entries.end() ? nullptr : &it->second;
}

// The pointers lead into m_entries, so erasing an entry, as Clear does, ends its pointer.
std::vector<CXJoinStore::Entry*> CXJoinStore::Ordered() {
  std::vector<Entry*> out;
  out.reserve(m_entries.size());
  for (auto& [key, e] : m_entries) out.push_back(&e);
  std::sort(out.begin(), out.end(), [](const Entry* x, const Entry* y) { return x->order < y->order; });
  return out;
}
