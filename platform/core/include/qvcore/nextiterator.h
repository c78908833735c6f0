// A position of its own over an intrusive list whose elements link to the
// next one through m_pNext, for range for over such a list.
#pragma once

namespace qv {

template <class T>
class NextIterator {
 public:
  explicit NextIterator(T* p) : m_p(p) {}
  T* operator*() const { return m_p; }
  NextIterator& operator++() {
    m_p = m_p->m_pNext;
    return *this;
  }
  bool operator==(const NextIterator&) const = default;

 private:
  T* m_p;
};

}  // namespace qv
