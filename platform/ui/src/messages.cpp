/*
 * Hands out process-wide message numbers by name; names equal under NoCaseLess share one number,
 * and 0 means failure.
 */
#include "qvui/messages.h"

#include <map>
#include <mutex>
#include <string>

#include "qvcore/nocase.h"

namespace qvui {
namespace {

constexpr UINT kFirstRegistered = 0xC000;
constexpr UINT kLastRegistered = 0xFFFF;

}  // namespace

UINT RegisterWindowMessage(const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  // Function-local statics: registration may run during static
  // initialisation of any module.
  static std::mutex mutex;
  static std::map<std::string, UINT, qv::NoCaseLess> numbers;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = numbers.find(name);
  if (it != numbers.end()) return it->second;
  // Names are never removed, so their count gives the next free number: the third name gets
  // 0xC002.
  const UINT next = kFirstRegistered + static_cast<UINT>(numbers.size());
  if (next > kLastRegistered) return 0;
  numbers.emplace(name, next);
  return next;
}

}  // namespace qvui
