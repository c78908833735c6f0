// Helpers for tests: byte fixtures written as hex text, temporary folders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "qvcore/types.h"

namespace qvtest {

// "38 18 00 00 'Main' ..." -> bytes. Hex pairs separated by blanks; a quoted
// text stands for its characters.
std::vector<BYTE> Bytes(std::string_view spec);
// Bytes as "38 18 00 00 ..." for readable failure messages.
std::string Hex(const std::vector<BYTE>& bytes);

// A fresh empty folder under the test temporary root, removed at the end
// of the scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return m_path; }
  std::string file(std::string_view name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

std::vector<BYTE> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes);

}  // namespace qvtest
