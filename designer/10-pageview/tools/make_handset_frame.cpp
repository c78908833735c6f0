// Writes the handset picture shipped with the program:
//   make_handset_frame <data folder>
// gives <data folder>/ZDLX-1to1.bmp (see qvpageview/handsetframe.h).
#include <cstdio>
#include <string>
#include <vector>

#include "qvpageview/handsetframe.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_handset_frame <data folder>\n");
    return 2;
  }
  std::vector<std::uint8_t> bytes;
  // Encoding comes before the file is opened, so a failure here leaves an existing picture
  // untouched.
  if (!qv::image::EncodeBmp(qv::views::DrawHandsetFrame(), bytes)) {
    std::fprintf(stderr, "make_handset_frame: the picture cannot be encoded\n");
    return 1;
  }
  const std::string path = std::string(argv[1]) + "/" + qv::views::kHandsetFrameFile;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  // A short write counts as a failure, as does a file that did not open; the folder is not
  // created.
  const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // Closing flushes buffered bytes, so a write error may first show here.
  if (out && std::fclose(out) != 0) return 1;
  if (!written) {
    std::fprintf(stderr, "make_handset_frame: %s cannot be written\n", path.c_str());
    return 1;
  }
  return 0;
}
