// Shared helpers of the compound-file tests: a hand-made compound file
// laid out field by field, and running the gsf command.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "qvcore/types.h"

namespace stgtest {

constexpr DWORD kFree = 0xFFFFFFFF;
constexpr DWORD kEnd = 0xFFFFFFFE;
constexpr DWORD kFatSect = 0xFFFFFFFD;
constexpr DWORD kNoStream = 0xFFFFFFFF;

inline void Put16(std::vector<BYTE>& b, size_t at, WORD v) {
  b[at] = static_cast<BYTE>(v);
  b[at + 1] = static_cast<BYTE>(v >> 8);
}
inline void Put32(std::vector<BYTE>& b, size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
}

// Offsets in the hand-made file.
inline size_t SectorAt(DWORD sector) { return 512 * (sector + 1); }
inline size_t EntryAt(int index) { return SectorAt(1) + 128 * index; }

// The bytes of stream "Pages/Big".
inline std::vector<BYTE> BigContent() {
  std::vector<BYTE> big(4100);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<BYTE>(i * 7 + 3);
  return big;
}

// A version-3 compound file with 512-byte sectors, laid out by hand:
//   sector 0   sector table (FAT)
//   sector 1   directory: 0 root, 1 "Contents", 2 "Pages" (storage), 3 "Big"
//   sector 2   mini sector table
//   sector 3   mini stream (one 64-byte mini sector: "hello")
//   sectors 4-12  stream "Pages/Big", 4100 bytes
// Root holds "Contents" (5 bytes, in the mini stream) with "Pages" as its
// left sibling; "Pages" holds "Big".
inline std::vector<BYTE> HandMadeFile() {
  std::vector<BYTE> b(512 * 14, 0);
  const BYTE sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(b.data(), sig, 8);
  Put16(b, 24, 0x003E);  // minor version
  Put16(b, 26, 3);       // major version
  Put16(b, 28, 0xFFFE);  // byte order
  Put16(b, 30, 9);       // sector shift
  Put16(b, 32, 6);       // mini sector shift
  Put32(b, 40, 0);       // directory sectors (version 3: 0)
  Put32(b, 44, 1);       // FAT sectors
  Put32(b, 48, 1);       // first directory sector
  Put32(b, 56, 4096);    // mini stream cutoff
  Put32(b, 60, 2);       // first mini FAT sector
  Put32(b, 64, 1);       // mini FAT sectors
  Put32(b, 68, kEnd);    // first DIFAT sector
  Put32(b, 72, 0);       // DIFAT sectors
  Put32(b, 76, 0);       // DIFAT[0]: the FAT is sector 0
  for (int i = 1; i < 109; ++i) Put32(b, 76 + 4 * i, kFree);

  const size_t fat = SectorAt(0);
  for (int i = 0; i < 128; ++i) Put32(b, fat + 4 * i, kFree);
  Put32(b, fat + 0, kFatSect);
  Put32(b, fat + 4, kEnd);   // directory
  Put32(b, fat + 8, kEnd);   // mini FAT
  Put32(b, fat + 12, kEnd);  // mini stream
  for (DWORD s = 4; s < 12; ++s) Put32(b, fat + 4 * s, s + 1);
  Put32(b, fat + 4 * 12, kEnd);

  auto entry = [&](int index, const char* name, BYTE type, DWORD left, DWORD right, DWORD child, DWORD start,
                   DWORD size) {
    const size_t e = EntryAt(index);
    const size_t len = std::strlen(name);
    for (size_t i = 0; i < len; ++i) Put16(b, e + 2 * i, static_cast<BYTE>(name[i]));
    Put16(b, e + 64, static_cast<WORD>(2 * (len + 1)));
    b[e + 66] = type;
    b[e + 67] = 1;  // black
    Put32(b, e + 68, left);
    Put32(b, e + 72, right);
    Put32(b, e + 76, child);
    Put32(b, e + 116, start);
    Put32(b, e + 120, size);
  };
  entry(0, "Root Entry", 5, kNoStream, kNoStream, 1, 3, 64);
  entry(1, "Contents", 2, 2, kNoStream, kNoStream, 0, 5);
  entry(2, "Pages", 1, kNoStream, kNoStream, 3, 0, 0);
  entry(3, "Big", 2, kNoStream, kNoStream, kNoStream, 4, 4100);

  const size_t miniFat = SectorAt(2);
  for (int i = 0; i < 128; ++i) Put32(b, miniFat + 4 * i, kFree);
  Put32(b, miniFat, kEnd);
  std::memcpy(b.data() + SectorAt(3), "hello", 5);
  const std::vector<BYTE> big = BigContent();
  std::memcpy(b.data() + SectorAt(4), big.data(), big.size());
  return b;
}

// The gsf program of libgsf-bin, or empty when it is not installed.
inline std::string GsfProgram() {
  for (const char* p : {"/usr/bin/gsf", "/usr/local/bin/gsf"})
    if (::access(p, X_OK) == 0) return p;
  return {};
}

// Runs a program without a shell; returns its exit status and standard output.
inline int Run(const std::vector<std::string>& argv, std::string& out) {
  int pipeFd[2];
  if (::pipe(pipeFd) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::dup2(pipeFd[1], 1);
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) ::dup2(devNull, 2);
    ::close(pipeFd[0]);
    ::close(pipeFd[1]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeFd[1]);
  out.clear();
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(pipeFd[0], buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(pipeFd[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace stgtest
