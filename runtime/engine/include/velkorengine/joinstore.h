// The last value of every join the engine received, for the pages it has
// not built yet: a page built later is brought to what it would show had it
// been built at the open (the engine replays the store into its records).
//
// A digital or analog join keeps its last value. A serial join keeps its
// last message (text and flags) and the text a record held before that
// message, so that a text added to by append messages comes out the same
// (CObjX::ApplySerial), and handlers that keep the last message alone see
// it. A clear of all joins empties the store of its kinds and is
// remembered, to be applied to a page built after it.
//
// Each entry carries the order of its last change; Ordered gives them in
// that order. Used on the engine's UI thread only; takes no lock.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "velkorengine/xjoin.h"

class CXJoinStore {
 public:
  enum Kind : unsigned char { kDigital = 0, kAnalog = 1, kSerial = 2 };

  struct Entry {
    Kind kind = kDigital;
    int join = 0;
    std::uint64_t order = 0;
    int digital = 1;
    unsigned short analog = 0;
    // Serial: the last message's bytes (three zero bytes behind them, so
    // that handlers may take them as a text), whether it had a text at all,
    // and its three flags (separator, append, wide).
    std::vector<char> text;
    bool hasText = false;
    bool a = false, b = false, c = false;
    // Serial: the text a record held before the last message (null when
    // there was no message before it).
    std::unique_ptr<CXJoinSerial> held;

    int TextLength() const { return text.empty() ? 0 : static_cast<int>(text.size()) - 3; }
    char* Text() { return hasText ? text.data() : nullptr; }
  };

  void SetDigital(int join, int value);
  void SetAnalog(int join, unsigned short value);
  void SetSerial(int join, const char* text, int length, bool a, bool b, bool c);
  // A clear of the kinds asked for: their entries go.
  void Clear(bool analog, bool digital, bool serial);
  // Whether a clear of the kind came since the open.
  bool WasCleared(Kind kind) const { return m_cleared[kind]; }

  // The entry of a join, null when none came.
  Entry* Find(Kind kind, int join);
  // Every entry, in the order of their last change.
  std::vector<Entry*> Ordered();
  std::size_t Size() const { return m_entries.size(); }

 private:
  static std::uint64_t Key(Kind kind, int join) {
    return static_cast<std::uint64_t>(kind) << 32 | static_cast<std::uint32_t>(join);
  }
  Entry& At(Kind kind, int join);

  std::unordered_map<std::uint64_t, Entry> m_entries;
  std::uint64_t m_order = 0;
  bool m_cleared[3] = {false, false, false};
};
