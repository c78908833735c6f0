/*
 * Keeps distinct texts back to back in one byte buffer and finds them through an open-addressing
 * hash table of offsets and lengths. Insert grows the table before it probes, so Find, shared with
 * Contains, meets a free slot and ends. The order list holds slot numbers, so Grow has to rewrite
 * them when slots move.
 */
#include "qvcore/textset.h"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace qv {

std::size_t TextSet::Find(std::string_view text, std::size_t hash) const {
  const std::size_t mask = m_slots.size() - 1;
  // The mask wraps the probe: with 64 slots, 63 is followed by 64 & 63 = 0.
  for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
    const Slot& slot = m_slots[s];
    if (!slot.Used()) return s;
    if (slot.hash == hash && slot.length == text.size() &&
        std::memcmp(m_bytes.data() + slot.offset, text.data(), text.size()) == 0)
      return s;
  }
}

void TextSet::Grow() {
  const std::vector<Slot> old = std::move(m_slots);
  m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  const std::size_t mask = m_slots.size() - 1;
  // Placed again in the order the texts came, which is kept.
  for (std::uint32_t& at : m_order) {
    std::size_t s = old[at].hash & mask;
    while (m_slots[s].Used()) s = (s + 1) & mask;
    m_slots[s] = old[at];
    at = static_cast<std::uint32_t>(s);
  }
}

bool TextSet::Insert(std::string_view text) {
  // At most half full: in 64 slots the 33rd text gives 66 > 64 and doubles the table.
  if ((m_order.size() + 1) * 2 > m_slots.size()) Grow();
  const std::size_t hash = std::hash<std::string_view>{}(text);
  const std::size_t s = Find(text, hash);
  if (m_slots[s].Used()) return false;
  if (text.size() >= kFree - m_bytes.size()) throw std::length_error("TextSet: more than 4 GB of text");
  m_slots[s] = Slot{hash, static_cast<std::uint32_t>(m_bytes.size()), static_cast<std::uint32_t>(text.size())};
  m_bytes.append(text);
  m_order.push_back(static_cast<std::uint32_t>(s));
  return true;
}

bool TextSet::Contains(std::string_view text) const {
  // With no slots the mask would wrap to its maximum.
  if (m_slots.empty()) return false;
  return m_slots[Find(text, std::hash<std::string_view>{}(text))].Used();
}

void TextSet::clear() {
  m_bytes.clear();
  m_slots.clear();
  m_order.clear();
}

}  // namespace qv
