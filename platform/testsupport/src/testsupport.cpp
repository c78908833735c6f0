#include "qvcore/byteorder.h"
#include "qvtest/testsupport.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qvtest {

std::vector<BYTE> Bytes(std::string_view spec) {
  std::vector<BYTE> out;
  size_t i = 0;
  auto hexValue = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  while (i < spec.size()) {
    const char c = spec[i];
    if (c == ' ' || c == '\n' || c == '\t' || c == ',') {
      ++i;
    } else if (c == '\'') {
      const size_t end = spec.find('\'', i + 1);
      if (end == std::string_view::npos) throw std::invalid_argument("unterminated text in byte fixture");
      for (size_t k = i + 1; k < end; ++k) out.push_back(static_cast<BYTE>(spec[k]));
      i = end + 1;
    } else {
      if (i + 1 >= spec.size() || hexValue(c) < 0 || hexValue(spec[i + 1]) < 0)
        throw std::invalid_argument("bad hex pair in byte fixture");
      out.push_back(static_cast<BYTE>(hexValue(c) * 16 + hexValue(spec[i + 1])));
      i += 2;
    }
  }
  return out;
}

std::string Hex(const std::vector<BYTE>& bytes) {
  std::string s;
  char buf[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%02X", bytes[i]);
    if (i) s += ' ';
    s += buf;
  }
  return s;
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const char* root = std::getenv("QV_TEST_TMP");
  std::filesystem::path base = root ? std::filesystem::path(root) : std::filesystem::temp_directory_path() / "qv-tests";
  std::filesystem::create_directories(base);
  for (;;) {
    m_path = base / ("t" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    if (std::filesystem::create_directory(m_path)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // Make everything writable again so that tests of read-only folders clean up.
  for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  }
  std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(m_path, ec);
}

std::vector<BYTE> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

int RunThisProgramFrom(const std::filesystem::path& folder, const std::string& gtestFilter) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return -1;
  const std::filesystem::path program = folder / self.filename();
  std::filesystem::remove(program, ec);
  std::filesystem::create_hard_link(self, program, ec);
  if (ec && !std::filesystem::copy_file(self, program, ec)) return -1;
  const std::string filter = "--gtest_filter=" + gtestFilter;
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(filter.c_str()), nullptr};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.emplace_back("QV_TEST_COPY=1");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  std::filesystem::remove(program, ec);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsCopyOfTestProgram() {
  const char* copy = std::getenv("QV_TEST_COPY");
  return copy && *copy;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name) {
  if (const char* old = std::getenv(name)) m_old = old;
  if (value)
    ::setenv(name, value, 1);
  else
    ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (m_old)
    ::setenv(m_name, m_old->c_str(), 1);
  else
    ::unsetenv(m_name);
}

std::vector<BYTE> OneBitBmp(int width, int height, std::uint32_t firstRgb, std::uint32_t secondRgb,
                            const std::function<bool(int x, int y)>& first) {
  std::vector<BYTE> out;
  const std::uint32_t stride = ((static_cast<std::uint32_t>(width) + 31) / 32) * 4;
  const std::uint32_t offset = 14 + 40 + 2 * 4;
  out.push_back('B');
  out.push_back('M');
  qv::AppendLE32(out, offset + stride * static_cast<std::uint32_t>(height));
  qv::AppendLE32(out, 0);
  qv::AppendLE32(out, offset);
  qv::AppendLE32(out, 40);
  qv::AppendLE32(out, static_cast<std::uint32_t>(width));
  qv::AppendLE32(out, static_cast<std::uint32_t>(height));
  qv::AppendLE16(out, 1);  // planes
  qv::AppendLE16(out, 1);  // bits per pixel
  qv::AppendLE32(out, 0);  // no compression
  qv::AppendLE32(out, stride * static_cast<std::uint32_t>(height));
  qv::AppendLE32(out, 2835);
  qv::AppendLE32(out, 2835);
  qv::AppendLE32(out, 2);  // colours used
  qv::AppendLE32(out, 0);
  for (const std::uint32_t rgb : {firstRgb, secondRgb}) qv::AppendLE32(out, rgb & 0xFFFFFF);  // blue, green, red, 0
  for (int row = height - 1; row >= 0; --row) {
    std::vector<BYTE> bits(stride, 0);
    for (int x = 0; x < width; ++x)
      if (!first(x, row)) bits[static_cast<size_t>(x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
    out.insert(out.end(), bits.begin(), bits.end());
  }
  return out;
}

}  // namespace qvtest
