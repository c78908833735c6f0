// Helpers for tests: byte fixtures written as hex text, temporary folders.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

namespace qvtest {

// "38 18 00 00 'Main' ..." -> bytes. Hex pairs separated by blanks; a quoted
// text stands for its characters.
std::vector<BYTE> Bytes(std::string_view spec);
// Bytes as "38 18 00 00 ..." for readable failure messages.
std::string Hex(const std::vector<BYTE>& bytes);
// A text as a standard string, for comparing with a table.
inline std::string Str(const CString& text) { return text.GetString(); }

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

// Runs this test program again from another folder (a hard link to it, else
// a copy), with only the tests `gtestFilter` names and QV_TEST_COPY set in
// its environment, for tests of what a program finds beside itself. Returns
// its exit status; -1 when it could not be started.
int RunThisProgramFrom(const std::filesystem::path& folder, const std::string& gtestFilter);
// True in a program that RunThisProgramFrom started.
bool IsCopyOfTestProgram();

// Sets an environment variable (null: removes it) for the scope and puts
// the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

// A BMP file of one bit per pixel, written out field by field: palette entry
// 0 the first colour, entry 1 the second (0xRRGGBB each); a pixel takes
// entry 0 where `first` says so.
std::vector<BYTE> OneBitBmp(int width, int height, std::uint32_t firstRgb, std::uint32_t secondRgb,
                            const std::function<bool(int x, int y)>& first);

}  // namespace qvtest
