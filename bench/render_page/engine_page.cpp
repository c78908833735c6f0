/*
 * Keeps the engine test harness behind a pointer, so the header needs no engine includes; drawing
 * and reading the surface share that one harness.
 */
#include "engine_page.h"

#include "engine_fixture.h"

namespace renderbench {

struct EnginePage::Engine {
  Engine(const std::vector<std::uint8_t>& list, int width, int height) : harness(list, width, height) {}
  enginetest::Harness harness;
};

EnginePage::EnginePage(const std::vector<std::uint8_t>& displayList, int width, int height)
    : m_engine(std::make_unique<Engine>(displayList, width, height)) {}

// Defaulted here, where Engine is complete: unique_ptr cannot delete an incomplete type.
EnginePage::~EnginePage() = default;

// The page is asked for only once creation succeeded.
bool EnginePage::Loaded() const { return m_engine->harness.created && m_engine->harness.engine->GetCurrentPageX(); }

int EnginePage::Draw() { return m_engine->harness.engine->DrawPage(); }

const unsigned char* EnginePage::Bits() const {
  HBITMAP b = m_engine->harness.engine->GetOffscreenBitmap();
  return b ? b->Bits() : nullptr;
}

std::size_t EnginePage::SizeBytes() const {
  HBITMAP b = m_engine->harness.engine->GetOffscreenBitmap();
  // Without a bitmap the count is 0, matching the null from Bits.
  return b ? b->SizeBytes() : 0;
}

}  // namespace renderbench
