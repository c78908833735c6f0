// Fuzz target for the reader of HTTP image answers and camera streams: the
// input is cut into pieces at the sizes its first bytes give, fed to a
// reader with a small largest frame, and every frame taken is checked to
// lie inside the bytes received.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "velkordata/streamreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int piece = 1 + data[0] % 97;
  const bool finish = data[1] & 1;
  data += 2;
  size -= 2;
  CStreamReader reader(1, 4096, true);
  std::size_t at = 0;
  long long total = 0;
  while (at < size && reader.GetError() == 0) {
    const int n = static_cast<int>(size - at < static_cast<std::size_t>(piece) ? size - at : piece);
    reader.Feed(data + at, n);
    at += static_cast<std::size_t>(n);
    const BYTE* frame = nullptr;
    int length = 0;
    while (reader.HasFrame()) {
      if (reader.GetFrame(&frame, &length)) {
        if (length <= 0 || length > 4096) __builtin_trap();
        for (int i = 0; i < length; ++i) total += frame[i];
      }
    }
  }
  if (finish) reader.Finish();
  const BYTE* frame = nullptr;
  int length = 0;
  if (reader.GetFrame(&frame, &length) && (length <= 0 || length > 4096)) __builtin_trap();
  return static_cast<int>(total & 0);
}
