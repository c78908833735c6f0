#include "qvshell/seams.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "qvcore/codec.h"
#include "qvcore/paths.h"

namespace qv::shell {

void CTextOutputWindow::AddLine(const CString& line) {
  m_lines.push_back(line);
  if (m_echo) {
    std::fputs(AnsiToUtf8(line.view()).c_str(), m_echo);
    std::fputc('\n', m_echo);
  }
}

CString LogFilePathOf(const CString& projectPath) {
  if (projectPath.GetLength() < 3) return projectPath + "log";
  return projectPath.Left(projectPath.GetLength() - 3) + "log";
}

BOOL SaveOutputToLogFile(const IOutputWindow& output, const CString& projectPath) {
  const std::vector<CString>& lines = output.GetLines();
  if (lines.empty()) return TRUE;
  const std::string native = NativePath(LogFilePathOf(projectPath));
  std::FILE* file = std::fopen(native.c_str(), "wb");
  if (!file) return FALSE;
  bool ok = true;
  for (const CString& line : lines) {
    ok = ok && std::fwrite(line.GetString(), 1, static_cast<size_t>(line.GetLength()), file) ==
                   static_cast<size_t>(line.GetLength());
    ok = ok && std::fputc('\n', file) != EOF;
  }
  ok = std::fclose(file) == 0 && ok;
  return ok ? TRUE : FALSE;
}

BOOL CNoCompileDriver::Compile(CPrjDoc&, IOutputWindow& output) {
  output.AddLine(kMessage);
  return FALSE;
}

BOOL CUploadToolNotInstalled::StartServers(CString& failure) {
  failure = kMessage;
  return FALSE;
}

BOOL CUploadToolNotInstalled::GetConnection(long& deviceConnection, BOOL& connected) {
  deviceConnection = 0;
  connected = FALSE;
  return FALSE;
}

bool IsOpenableAddress(const CString& address) {
  for (int i = 0; i < address.GetLength(); ++i) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    if (c < 0x20 || c == 0x7F) return false;
  }
  auto startsWith = [&](const char* prefix, int length) {
    return address.GetLength() > length && address.Left(length).CompareNoCase(prefix) == 0;
  };
  if (startsWith("http://", 7) || startsWith("https://", 8) || startsWith("file://", 7)) return true;
  return address.GetLength() > 1 && address[0] == '/';
}

BOOL CXdgOpener::Open(const CString& address) {
  if (!IsOpenableAddress(address)) return FALSE;
  const std::string target = address[0] == '/' ? NativePath(address) : AnsiToUtf8(address.view());
  char program[] = "xdg-open";
  char* const argv[] = {program, const_cast<char*>(target.c_str()), nullptr};
  // The viewer is started by a short-lived child, so that it is never a
  // child of this program left to be reaped.
  const pid_t child = ::fork();
  if (child < 0) return FALSE;
  if (child == 0) {
    const pid_t viewer = ::fork();
    if (viewer == 0) {
      ::execvp(program, argv);
      ::_exit(127);
    }
    ::_exit(viewer < 0 ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? TRUE : FALSE;
}

}  // namespace qv::shell
