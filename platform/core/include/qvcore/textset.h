// A set of texts in one flat table, for a few thousand distinct texts asked
// for many times over: each ask is a hash and, when the text is there, one
// comparison with its bytes, which are kept one after another in one
// buffer (no node or allocation per text). The texts are kept in the order
// they were first added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TextSet {
 public:
  // Adds the text unless the set holds it (byte for byte); true when it
  // was added.
  bool Insert(std::string_view text);
  bool Contains(std::string_view text) const;
  // The texts, each once, numbered in the order they were first added.
  std::size_t size() const { return m_order.size(); }
  bool empty() const { return m_order.empty(); }
  std::string_view operator[](std::size_t index) const { return View(m_slots[m_order[index]]); }
  void clear();

 private:
  // A slot of the open-addressed table (a power of two in size, at most
  // half full): the text's hash and where its bytes are; a free slot has
  // the length kFree.
  static constexpr std::uint32_t kFree = UINT32_MAX;
  struct Slot {
    std::size_t hash = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = kFree;
    bool Used() const { return length != kFree; }
  };
  std::string_view View(const Slot& slot) const { return std::string_view(m_bytes).substr(slot.offset, slot.length); }
  // The slot that holds the text, or the free slot where it would go.
  std::size_t Find(std::string_view text, std::size_t hash) const;
  void Grow();
  std::string m_bytes;
  std::vector<Slot> m_slots;
  std::vector<std::uint32_t> m_order;  // slots in the order their texts came
};

}  // namespace qv
