// Replays a fuzz target's seed inputs as an ordinary program, without
// libFuzzer: every file named, and every file of every folder named (in
// name order), is handed to the target's entry function once.
//
// A file whose name ends in ".hex" holds the input as hexadecimal byte
// pairs; blanks and line ends between them are ignored, and "#" starts a
// comment that runs to the end of the line. Any other file is the input as
// it stands.
//
//   <target>_replay FILE|FOLDER...
// Fails when no input was found, so that a corpus that was not written
// cannot pass unnoticed.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

std::optional<std::vector<std::uint8_t>> ParseHex(const std::string& text, std::string& error) {
  std::vector<std::uint8_t> bytes;
  int high = -1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    if (std::isspace(c)) {
      if (high >= 0) {
        error = "a byte needs two hexadecimal digits";
        return std::nullopt;
      }
      continue;
    }
    if (!std::isxdigit(c)) {
      error = "'" + std::string(1, static_cast<char>(c)) + "' is not a hexadecimal digit";
      return std::nullopt;
    }
    const int nibble = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
    if (high < 0) {
      high = nibble;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high << 4 | nibble));
      high = -1;
    }
  }
  if (high >= 0) {
    error = "odd number of hexadecimal digits";
    return std::nullopt;
  }
  return bytes;
}

bool Replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
    return false;
  }
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::uint8_t> bytes(content.begin(), content.end());
  if (file.extension() == ".hex") {
    std::string error;
    auto parsed = ParseHex(content, error);
    if (!parsed) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
      return false;
    }
    bytes = std::move(*parsed);
  }
  std::printf("%s: %zu bytes\n", file.c_str(), bytes.size());
  std::fflush(stdout);
  // The entry function gets a buffer of exactly the input's size, so that
  // a read past its end is seen by the sanitizers.
  std::vector<std::uint8_t> input(bytes);
  LLVMFuzzerTestOneInput(input.empty() ? nullptr : input.data(), input.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE|FOLDER...\n", argv[0]);
    return 2;
  }
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  std::size_t replayed = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path arg = argv[i];
    std::error_code ec;
    if (std::filesystem::is_directory(arg, ec)) {
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::directory_iterator(arg, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
      std::sort(files.begin(), files.end());
      for (const auto& f : files) {
        ok = Replay(f) && ok;
        ++replayed;
      }
    } else if (std::filesystem::is_regular_file(arg, ec)) {
      ok = Replay(arg) && ok;
      ++replayed;
    } else {
      std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
      ok = false;
    }
  }
  std::printf("%zu inputs replayed\n", replayed);
  if (replayed == 0) {
    std::fprintf(stderr, "no inputs found\n");
    return 1;
  }
  return ok ? 0 : 1;
}
