#include "qvui/messages.h"

#include <cctype>
#include <map>
#include <mutex>
#include <string>

namespace qvui {
namespace {

struct NoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
      const int ca = std::tolower(static_cast<unsigned char>(a[i]));
      const int cb = std::tolower(static_cast<unsigned char>(b[i]));
      if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
  }
};

constexpr UINT kFirstRegistered = 0xC000;
constexpr UINT kLastRegistered = 0xFFFF;

}  // namespace

UINT RegisterWindowMessage(const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  // Function-local statics: registration may run during static
  // initialisation of any module.
  static std::mutex mutex;
  static std::map<std::string, UINT, NoCaseLess> numbers;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = numbers.find(name);
  if (it != numbers.end()) return it->second;
  const UINT next = kFirstRegistered + static_cast<UINT>(numbers.size());
  if (next > kLastRegistered) return 0;
  numbers.emplace(name, next);
  return next;
}

}  // namespace qvui
