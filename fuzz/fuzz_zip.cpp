// Fuzz target for unpacking an archive from outside, as every unpacker of
// the toolset does: the input is the archive's file. Its directory is read
// and checked against the unpacking limits, every entry is read by index
// and the whole archive is extracted into a folder of its own, which is
// then removed. Nothing may be written outside that folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "qvzip/zip.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own for the archive and what it unpacks to,
// removed when the process ends.
fs::path g_folder;

const fs::path& WorkFolder() {
  if (g_folder.empty()) {
    char pattern[] = "/tmp/fuzz_zip-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) std::abort();
    g_folder = made;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(g_folder, ec);
    });
  }
  return g_folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path archive = WorkFolder() / "input.zip";
  const fs::path out = WorkFolder() / "out";
  if (std::FILE* f = std::fopen(archive.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  qv::zip::Limits limits;
  limits.maxEntries = 64;
  limits.maxEntryBytes = limits.maxTotalBytes = 4u << 20;
  qv::zip::Reader reader;
  if (reader.Open(archive.string()) && reader.CheckLimits(limits)) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < reader.Entries().size(); ++i) reader.ReadBytes(i, bytes, limits.maxEntryBytes);
  }
  std::string error;
  qv::zip::ExtractAll(archive.string(), out.string(), "password", nullptr, &error, limits);
  // What an extraction makes stays inside its folder.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(WorkFolder(), ec))
    if (e.path() != archive && e.path() != out) std::abort();
  fs::remove_all(out, ec);
  return 0;
}
