// The engine's own paint of a page: a display list loaded by the runtime's
// engine into a panel of the page's size, its current page drawn into the
// engine's off-screen surface as a paint pass draws it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace renderbench {

class EnginePage {
 public:
  EnginePage(const std::vector<std::uint8_t>& displayList, int width, int height);
  ~EnginePage();
  EnginePage(const EnginePage&) = delete;
  EnginePage& operator=(const EnginePage&) = delete;

  bool Loaded() const;
  // Draws the whole current page: nonzero when a page was drawn.
  int Draw();
  // The off-screen surface's bytes and their count.
  const unsigned char* Bits() const;
  std::size_t SizeBytes() const;

 private:
  struct Engine;
  std::unique_ptr<Engine> m_engine;
};

}  // namespace renderbench
