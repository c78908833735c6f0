// Members of the appearance states whose copies follow the states' rules,
// so that a state's copy and assignment can be the compiler's: a borrowed
// resource that keeps the first one it is given, and what stays with its
// own state (capture data, analog-output chains).
#pragma once

#include <utility>

namespace qv {

// A borrowed resource: the first one offered stays, also when another
// state is assigned over this one; a copy borrows the same one.
template <typename T>
class FirstPointer {
 public:
  FirstPointer() = default;
  FirstPointer(const FirstPointer&) = default;
  FirstPointer& operator=(const FirstPointer& other) {
    Offer(other.m_pointer);
    return *this;
  }
  void Offer(T* pointer) {
    if (!m_pointer) m_pointer = pointer;
  }
  T* Get() const { return m_pointer; }

 private:
  T* m_pointer = nullptr;
};

// A borrowed array with its length: the first one offered (not null, not
// empty) stays, also when another state is assigned over this one; a copy
// borrows the same one.
template <typename T>
class FirstArray {
 public:
  FirstArray() = default;
  FirstArray(const FirstArray&) = default;
  FirstArray& operator=(const FirstArray& other) {
    Offer(other.m_items, other.m_count);
    return *this;
  }
  void Offer(T* items, unsigned long count) {
    if (m_items || !items || count == 0) return;
    m_items = items;
    m_count = count;
  }
  T* Get() const { return m_items; }
  unsigned long Count() const { return m_count; }

 private:
  T* m_items = nullptr;
  unsigned long m_count = 0;
};

// What stays with the state that holds it: a copy of the state starts
// without it, an assignment leaves the target's own.
template <typename T>
class NotCopied {
 public:
  NotCopied() = default;
  NotCopied(const NotCopied&) {}
  NotCopied& operator=(const NotCopied&) { return *this; }
  T& operator*() { return m_value; }
  const T& operator*() const { return m_value; }
  T* operator->() { return &m_value; }
  const T* operator->() const { return &m_value; }

 private:
  T m_value{};
};

}  // namespace qv
