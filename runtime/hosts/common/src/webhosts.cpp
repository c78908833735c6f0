/*
 * Brings a compiled project into a folder of the user's cache and decides which version, runtime
 * files and controller address it runs with. InstallFromAddress starts from a web address and
 * OpenPackage from a local package; both derive the folder from the source, so the same source
 * comes back to the same folder. A package is unpacked beside that folder and swapped in, while
 * two process-wide registries keep the threads that delete old folders and the unpacks that still
 * write files. The start file read by ReadStartFile names the project file, its version and the
 * runtime files to compare. CPanelControlLogic starts a project once the window, download and
 * document events have all come.
 */
#include "velkorhosts/webhosts.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "qvcore/atomicfile.h"
#include "qvcore/byteorder.h"
#include "qvcore/controlsystem.h"
#include "qvcore/paths.h"
#include "qvzip/zip.h"
#include "velkordata/curlcalls.h"
#include "qvcore/nocase.h"

namespace fs = std::filesystem;

namespace velkorhosts {

namespace {

// Names from a start file are appended to folders and addresses. Refusing separators, colons,
// control characters, "." and ".." keeps the result inside the folder it is joined to.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// Keeps letters, digits and - . _ ~ and writes each other byte as % and two hex digits: ':' is
// 0x3A, so it becomes "%3A". The loop variable is unsigned because isalnum and the table index
// need a value that is not negative.
std::string PercentEncode(const std::string& text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The size is checked before the buffer is made, so a huge file costs no memory. An empty file
// gives an empty vector; nullopt means missing, too large or unreadable.
std::optional<std::vector<std::uint8_t>> ReadSmallFile(const std::string& path, std::uint64_t maxBytes) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || size > maxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (size && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

// ---- the libcurl downloader ----

struct Transfer {
  std::FILE* file = nullptr;
  std::uint64_t written = 0;
  std::uint64_t max = 0;
  bool tooLarge = false;
  // Both pointers borrow objects of the running Download call and are valid only while that
  // transfer lasts.
  const std::string* url = nullptr;
  const DownloadProgress* progress = nullptr;
  // The figures passed on last, kept so that TellProgress can leave out repeats.
  std::uint64_t toldReceived = 0, toldTotal = 0;
};

// libcurl calls this often, also when nothing has moved, so only changed figures are passed on. A
// total of 0 means the size is not known. Returning anything but 0 would end the transfer.
int TellProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  const auto r = static_cast<std::uint64_t>(received < 0 ? 0 : received);
  const auto n = static_cast<std::uint64_t>(total < 0 ? 0 : total);
  if (r == t->toldReceived && n == t->toldTotal) return 0;
  t->toldReceived = r;
  t->toldTotal = n;
  (*t->progress)(*t->url, r, n);
  return 0;
}

// Whole seconds are shown as such: 120000 ms gives "120 s", 1500 ms gives "1500 ms".
std::string Seconds(std::chrono::milliseconds span) {
  const long long ms = span.count();
  return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

// Returning fewer bytes than were offered makes libcurl end the transfer. The limit is counted
// here as well as given to libcurl, since a server need not announce a size; tooLarge lets
// Download name the real reason afterwards.
size_t WriteData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::uint64_t n = static_cast<std::uint64_t>(size) * count;
  if (t->written + n > t->max) {
    t->tooLarge = true;
    return 0;
  }
  if (std::fwrite(data, 1, n, t->file) != n) return 0;
  t->written += n;
  return n;
}

class WebDownloader : public IDownloader {
 public:
  WebDownloader(const DownloadLimits& limits, DownloadProgress progress)
      : m_limits(limits), m_progress(std::move(progress)) {}

  // An empty result means success, any other text is the reason for the failure. libcurl is
  // reached through a table of functions that can be absent, and why then says what is wrong.
  std::string Download(const std::string& url, const std::string& path, std::uint64_t maxBytes) override {
    if (!IsWebAddress(url)) return "only http and https addresses are fetched: \"" + url + "\"";
    const char* why = "";
    const velkordata::CurlCalls* calls = velkordata::Curl(&why);
    if (!calls) return "\"" + url + "\" could not be fetched: " + why;
    // The file is there whole or not at all.
    return qv::WriteFileAtomically(path, [&](const std::string& temp) -> std::string {
      Transfer t;
      t.max = maxBytes;
      t.url = &url;
      t.progress = &m_progress;
      // The size limit also picks the time limit: a file of at most kMaxSmallFileBytes, such as
      // the start file, gets the shorter-file bound, the project and packages the other.
      const std::chrono::milliseconds bound = maxBytes <= kMaxSmallFileBytes ? m_limits.smallFile : m_limits.largeFile;
      t.file = std::fopen(temp.c_str(), "wb");
      if (!t.file) return "cannot write \"" + path + "\"";
      CURL* curl = calls->easy_init();
      if (!curl) {
        std::fclose(t.file);
        return "the download could not be started";
      }
      char message[CURL_ERROR_SIZE] = {};
      calls->easy_setopt(curl, CURLOPT_URL, url.c_str());
      calls->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
      // Redirects have a list of their own; without it the schemes a redirect may lead to would be
      // libcurl's defaults.
      calls->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      calls->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
      calls->easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
      calls->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
      calls->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
      // Less than 1 byte a second for 60 seconds ends a stalled transfer. This gives the same
      // result code as the overall time limit, which is why the elapsed time is compared below.
      calls->easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
      calls->easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
      calls->easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(bound.count()));
      // Switched on only when there is a receiver, so TellProgress never calls an empty function.
      if (m_progress) {
        calls->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        calls->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TellProgress);
        calls->easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
      }
      // A status of 400 or above counts as a failure; otherwise the server's error page would be
      // stored as the file.
      calls->easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
      // Keeps libcurl from using signals for its time-outs, which does not go together with
      // several threads.
      calls->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
      calls->easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
      calls->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteData);
      calls->easy_setopt(curl, CURLOPT_WRITEDATA, &t);
      // With a bound of 120 s, a time-out after 108 s or more is put down to the bound (108 * 10 =
      // 120 * 9), one after 70 s to the connection.
      const auto began = std::chrono::steady_clock::now();
      const CURLcode rc = calls->easy_perform(curl);
      // A time-out near the bound is the bound's (the library's clock may
      // end it a little before ours); an earlier one is the connection's.
      const bool overTime =
          rc == CURLE_OPERATION_TIMEDOUT && (std::chrono::steady_clock::now() - began) * 10 >= bound * 9;
      calls->easy_cleanup(curl);
      // fclose writes out what is still buffered, so a full disk may show only here.
      const bool closed = std::fclose(t.file) == 0;
      std::string error;
      // The size comes first because a refusal by WriteData reaches rc as a plain write error. A
      // failed close is named last, when the transfer itself went well.
      if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
        error = "\"" + url + "\" is larger than " + std::to_string(maxBytes) + " bytes";
      else if (overTime)
        error = "\"" + url + "\" could not be fetched within " + Seconds(bound) + " (" + std::to_string(t.written) +
                " bytes came)";
      else if (rc != CURLE_OK)
        error = "\"" + url + "\" could not be fetched: " + (message[0] ? message : calls->easy_strerror(rc));
      else if (!closed)
        error = "cannot write \"" + path + "\"";
      return error;
    });
  }

 private:
  DownloadLimits m_limits;
  DownloadProgress m_progress;
};

}  // namespace

bool IsWebAddress(const std::string& url) {
  return (qv::StartsWithNoCase(url, "http://") && url.size() > 7) ||
         (qv::StartsWithNoCase(url, "https://") && url.size() > 8);
}

std::unique_ptr<IDownloader> MakeWebDownloader(const DownloadLimits& limits, DownloadProgress progress) {
  return std::make_unique<WebDownloader>(limits, std::move(progress));
}

// A total of 0 stands for an unknown size and is left out. 1572864 of 3145728 bytes reads "1.5 of
// 3.0 MiB".
std::string DownloadProgressLine(const std::string& url, std::uint64_t received, std::uint64_t total) {
  char line[64];
  const double mib = 1024.0 * 1024.0;
  if (total)
    std::snprintf(line, sizeof line, "%.1f of %.1f MiB", static_cast<double>(received) / mib,
                  static_cast<double>(total) / mib);
  else
    std::snprintf(line, sizeof line, "%.1f MiB", static_cast<double>(received) / mib);
  return "fetching " + url + ": " + line;
}

// ---- "VAzar.qvx" ----

bool ReadStartFile(const std::vector<std::uint8_t>& bytes, CStartFile& out, std::string& error) {
  // The layout, with big-endian numbers: a 4-byte length of all that follows, then four texts,
  // each behind a 2-byte length, then optionally a count byte and that many pairs of name and
  // version. After a failure out may be partly filled.
  out = CStartFile{};
  std::size_t at = 0;
  // at never passes the end, so the subtraction cannot wrap, whatever length the file states.
  auto need = [&](std::size_t n) { return bytes.size() - at >= n; };
  auto text = [&](std::string& s, const char* what) {
    if (!need(2)) {
      error = std::string("the start file ends before the ") + what;
      return false;
    }
    const std::size_t n = qv::LoadBE16(bytes.data() + at);
    at += 2;
    if (!need(n)) {
      error = std::string("the start file ends inside the ") + what;
      return false;
    }
    s.assign(reinterpret_cast<const char*>(bytes.data() + at), n);
    at += n;
    return true;
  };
  if (!need(4)) {
    error = "the start file is too short";
    return false;
  }
  const std::uint64_t length = qv::LoadBE32(bytes.data());
  at = 4;
  // The length does not count its own 4 bytes: a file of 40 bytes must state 36. A file that was
  // cut short is refused here.
  if (length != bytes.size() - 4) {
    error = "the start file's length (" + std::to_string(length) + ") does not match its size (" +
            std::to_string(bytes.size() - 4) + ")";
    return false;
  }
  if (!text(out.projectFile, "project file name") || !text(out.version, "version") ||
      !text(out.pageFile, "page name") || !text(out.infoFile, "information file name"))
    return false;
  // The project file is required, while the page may be empty. Both names are later joined to
  // folders or addresses, hence the check.
  if (!IsPlainFileName(out.projectFile)) {
    error = "the start file names the project file \"" + out.projectFile + "\", which is no plain file name";
    return false;
  }
  if (!out.pageFile.empty() && !IsPlainFileName(out.pageFile)) {
    error = "the start file names the page \"" + out.pageFile + "\", which is no plain file name";
    return false;
  }
  if (at == bytes.size()) return true;  // a start file may end before the runtime files
  // The count is a single byte, so there are at most 255 entries.
  const int count = bytes[at++];
  for (int i = 0; i < count; ++i) {
    CStartFile::Entry e;
    if (!text(e.name, "runtime file name") || !text(e.version, "runtime file version")) return false;
    // A version of zero bytes only is the compiler's "no version".
    if (e.version.find_first_not_of('\0') == std::string::npos) e.version.clear();
    out.runtimeFiles.push_back(std::move(e));
  }
  return true;
}

bool ReadStartFile(const std::string& path, CStartFile& out, std::string& error) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadSmallFile(path, kMaxSmallFileBytes);
  if (!bytes) {
    error = "\"" + path + "\" cannot be read";
    return false;
  }
  return ReadStartFile(*bytes, out, error);
}

// The project file begins with its version, a text behind a 2-byte big-endian length. Only that
// much is read, however large the project is; nullopt means the file is missing or ends too early.
std::optional<std::string> ReadProjectVersion(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[2];
  if (!in.read(reinterpret_cast<char*>(head), 2)) return std::nullopt;
  const std::size_t n = qv::LoadBE16(head);
  std::string text(n, '\0');
  if (n && !in.read(text.data(), static_cast<std::streamsize>(n))) return std::nullopt;
  return text;
}

// ---- page addresses ----

void CDownloadFile::ParseAddressAndPort(const std::string& text, std::string& address, std::string& port) {
  // "address=panel&port=5000" gives "panel" and "5000". Without a port the address ends at the
  // next '&' or at the end of the text, and the port stays empty.
  address.clear();
  port.clear();
  const std::size_t a = text.find("address=");
  if (a == std::string::npos) return;
  const std::size_t start = a + 8;
  if (start >= text.size()) return;
  const std::size_t p = text.find("&port=", start);
  if (p != std::string::npos) {
    address = text.substr(start, p - start);
    if (p + 6 < text.size()) port = text.substr(p + 6);
  } else {
    const std::size_t amp = text.find('&', start);
    address = text.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
  }
}

// An address that contains ".htm" is cut after its last slash, and the rest is searched for the
// controller: ".../demo/Page.htm?address=ctl" gives a base ending in "/demo/" and the address
// "ctl". Any other address is itself the base. The base ends in '/' either way, as callers append
// file names directly.
void CDownloadFile::GetBaseUrl(const std::string& url, std::string& base, std::string& address, std::string& port) {
  address.clear();
  port.clear();
  if (url.find(".htm") != std::string::npos) {
    const std::size_t slash = url.find_last_of('/');
    if (slash != std::string::npos) {
      ParseAddressAndPort(url.substr(slash + 1), address, port);
      base = url.substr(0, slash + 1);
      return;
    }
  }
  base = url;
  if (base.empty() || base.back() != '/') base += '/';
}

// Builds the query that ParseAddressAndPort can take apart again. A port without an address is
// left out, and an address without a port gets the default one.
std::string ProjectPageAddress(const std::string& base, const std::string& pageFile, const std::string& address,
                               const std::string& port) {
  std::string url = base + pageFile;
  if (!address.empty())
    url += "?address=" + PercentEncode(address) + "&port=" + PercentEncode(port.empty() ? "41794" : port);
  return url;
}

// ---- versions ----

std::vector<long> CFileInfo::SplitVersion(const std::string& text) {
  // Dots and commas both separate, so "2,13.0" gives 2, 13 and 0. A part without digits counts as
  // 0, and an empty text gives a single 0, so the result is never empty.
  std::vector<long> numbers;
  std::string part;
  for (char c : text) {
    if (c == '.' || c == ',') {
      numbers.push_back(std::strtol(part.c_str(), nullptr, 10));
      part.clear();
    } else {
      part += c;
    }
  }
  numbers.push_back(std::strtol(part.c_str(), nullptr, 10));
  return numbers;
}

// Gives 1 when a is newer, -1 when it is older and 0 otherwise. Only parts that both have are
// compared, so 1.2 and 1.2.7 tie; a caller that wants equality must compare the sizes too.
int CFileInfo::CompareVersions(const std::vector<long>& a, const std::vector<long>& b, int count) {
  for (int i = 0; i < count && i < static_cast<int>(a.size()) && i < static_cast<int>(b.size()); ++i) {
    if (b[static_cast<std::size_t>(i)] < a[static_cast<std::size_t>(i)]) return 1;
    if (a[static_cast<std::size_t>(i)] < b[static_cast<std::size_t>(i)]) return -1;
  }
  return 0;
}

// The parts are compared as numbers, so "1.02" equals "1.2", but the count must agree as well:
// "1.2" is not "1.2.0".
bool CFileInfo::IsSameVersion(const std::string& installed, const std::string& listed) {
  std::string a;
  for (char c : installed)
    if (c != ' ') a += c;
  const std::vector<long> x = SplitVersion(a), y = SplitVersion(listed);
  return x.size() == y.size() && CompareVersions(x, y, static_cast<int>(x.size())) == 0;
}

// The version comes from a text file beside the real one: for "a.dll" it is the first line of
// "a.dll.version", without blanks. Both files must be there, and an empty first line counts as no
// version.
std::optional<std::string> CFileInfo::GetFileVersion(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes = ReadSmallFile(path + ".version", 4096);
  if (!bytes) return std::nullopt;
  std::string version;
  for (std::uint8_t c : *bytes) {
    if (c == '\n' || c == '\r') break;
    if (c != ' ' && c != '\t') version += static_cast<char>(c);
  }
  if (version.empty()) return std::nullopt;
  return version;
}

// Only the exact version gives 1; a newer one does not count as installed.
int CFileInfo::IsInstalledVersion(const std::string& runtimeFolder, const std::string& fileName,
                                  const std::string& version) {
  if (runtimeFolder.empty() || !IsPlainFileName(fileName)) return 0;
  std::string folder = runtimeFolder;
  if (folder.back() != '/') folder += '/';
  const std::optional<std::string> installed = GetFileVersion(folder + fileName);
  return installed && IsSameVersion(*installed, version) ? 1 : 0;
}

// Gives CheckRuntimeFiles a lookup in the folder, so that the rules themselves need no file
// system. A name that is no plain file name counts as not installed.
RuntimeCheck CheckInstalledRuntime(const CStartFile& start, const std::string& runtimeFolder) {
  constexpr bool kNative64 = sizeof(void*) == 8;
  std::string folder = runtimeFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return CheckRuntimeFiles(start, kNative64, [&](const std::string& name) -> std::optional<std::string> {
    if (!IsPlainFileName(name)) return std::nullopt;
    return CFileInfo::GetFileVersion(folder + name);
  });
}

// Entries for the other word size are skipped: a 64-bit runtime looks at "a64.dll" and passes over
// "a.dll". An entry without a version is listed but cannot be outdated, while one with a version
// that is not installed is. "Velkor64.inf" is no runtime file; on 64 bits it takes the place of
// the information file.
RuntimeCheck CheckRuntimeFiles(const CStartFile& start, bool native64,
                               const std::function<std::optional<std::string>(const std::string&)>& installedVersion) {
  RuntimeCheck r;
  r.infoFile = start.infoFile;
  for (const CStartFile::Entry& e : start.runtimeFiles) {
    if (qv::EqualNoCase(e.name, "Velkor64.inf")) {
      if (native64) r.infoFile = e.name;
      continue;
    }
    const bool is64 = e.name.find("64.dll") != std::string::npos;
    if (is64 != native64) continue;
    r.files.push_back(e.name);
    if (e.version.empty()) continue;
    std::optional<std::string> installed = installedVersion(e.name);
    if (!installed || !CFileInfo::IsSameVersion(*installed, e.version)) {
      r.outdated = true;
      r.outdatedFiles.push_back(e.name);
    }
  }
  return r;
}

// ---- the panel control ----

int CPanelControlLogic::OnCreate() {
  // The window may be created before or after the other two events, so the start is tried here as
  // well.
  m_flags |= kWindowCreated;
  if (m_flags & kProjectCreated) return 0;
  return StartProject();
}

// The three events may come in any order, and the last of them starts the project; earlier calls
// find a flag missing and return 0. The result is 1 only when this very call created the project.
int CPanelControlLogic::StartProject() {
  const unsigned need = kWindowCreated | kDownloadComplete | kDocumentComplete;
  // A failed start is final: no later event starts the project.
  if ((m_flags & need) != need || (m_flags & kProjectCreated) || (m_flags & 0x01000000u)) return 0;
  ++m_starts;
  // A check that is not set counts as a failed one. The flags are then assigned rather than or-ed,
  // so kStartFailed replaces what was set before.
  if (!m_steps.checkForUpdate || !m_steps.checkForUpdate()) {
    m_flags = kStartFailed;
    return 0;
  }
  if (m_steps.createProject && m_steps.createProject()) {
    m_flags &= ~kLoading;
    m_flags |= kProjectCreated;
    return 1;
  }
  m_flags &= ~kLoading;
  return 0;
}

// 1 means the event was a repeat or the project exists; 0 means that other events are still
// awaited or the start failed. A repeat returns early and does not try the start again.
int CPanelControlLogic::OnDownloadComplete() {
  if (m_flags & kDownloadComplete) return 1;
  m_flags |= kDownloadComplete;
  if ((m_flags & kProjectCreated) || StartProject()) return 1;
  return 0;
}

int CPanelControlLogic::OnDocumentComplete() {
  if (m_flags & kDocumentComplete) return 1;
  m_flags |= kDocumentComplete;
  if ((m_flags & kProjectCreated) || StartProject()) return 1;
  return 0;
}

// Compares the version in the start file with the one at the head of the stored project file and
// downloads on any difference, older or newer, and when there is no such file. The folder and the
// base address must end in '/', as the names are appended directly. Returns 1 when the project
// file is up to date.
int CheckForUpdate(IDownloader& downloader, const std::string& folder, const std::string& baseUrl, std::string& error) {
  CStartFile start;
  if (!ReadStartFile(folder + "VAzar.qvx", start, error)) return 0;
  const std::string project = folder + start.projectFile;
  std::optional<std::string> have = ReadProjectVersion(project);
  if (have && *have == start.version) return 1;
  error = downloader.Download(baseUrl + start.projectFile, project, kMaxDownloadBytes);
  return error.empty() ? 1 : 0;
}

// The page's own address goes first, then the project's, then the host the document came from. A
// page address with an unusable port gives 0 and does not fall back to the others: a port text of
// "abc" reads as 0 and is refused.
int GetPanelConnectionAddress(const std::string& pageAddress, const std::string& pagePort,
                              const ProjectConnection* project, const std::string& documentHost, std::string& address,
                              int& port) {
  const int kDefault = static_cast<int>(qv::kDefaultControllerPort);
  if (!pageAddress.empty()) {
    address = pageAddress;
    port = pagePort.empty() ? kDefault : std::atoi(pagePort.c_str());
    return port > 0 && port <= 65535 ? 1 : 0;
  }
  if (project) {
    address.clear();
    if (project->useHostName && !project->hostName.empty()) {
      address = project->hostName;
    } else if (project->ip[0] != 0) {
      // A first byte of 0 means that the project has no numeric address.
      char text[20];
      std::snprintf(text, sizeof text, "%d.%d.%d.%d", project->ip[0], project->ip[1], project->ip[2], project->ip[3]);
      address = text;
    }
    if (!address.empty()) {
      port = project->port ? project->port : kDefault;
      return 1;
    }
  }
  // Even when the host comes from the document, a port set in the project is kept.
  address = documentHost;
  port = project && project->port > 0 ? project->port : kDefault;
  return address.empty() ? 0 : 1;
}

// Tries once per object: state 2 remembers a success and state 1 a failure, so later calls answer
// without touching the network. The list is given the file only after it has arrived.
int CGatewayDownload::Download(IDownloader& downloader, const std::string& baseUrl, const std::string& folder,
                               CGatewayList& list) {
  if (m_state == 2) return 1;
  if (m_state == 1) return 0;
  const std::string path = folder + "Gateway.ini";
  if (!downloader.Download(baseUrl + "Gateway.ini", path, kMaxSmallFileBytes).empty()) {
    m_state = 1;
    return 0;
  }
  list.SetFile(path, 0);
  m_state = 2;
  return 1;
}

// ---- the "velkor:" address handler ----

std::string DefaultCacheRoot() {
  // Without either variable there is no folder of the user's own: a shared
  // one (under /tmp, say) could belong to another user, who could swap the
  // project the runtime runs.
  const std::string cache = qv::XdgCacheHome();
  return cache.empty() ? std::string() : cache + "/velkor/";
}

std::string DownloadFolderFor(const std::string& baseUrl, const std::string& cacheRoot) {
  std::string root = cacheRoot.empty() ? DefaultCacheRoot() : cacheRoot;
  if (!root.empty() && root.back() != '/') root += '/';
  std::string name;
  std::size_t start = baseUrl.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  for (std::size_t i = start; i < baseUrl.size() && name.size() < 100; ++i) {
    const unsigned char c = static_cast<unsigned char>(baseUrl[i]);
    name += std::isalnum(c) || c == '.' || c == '-' ? static_cast<char>(c) : '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  // Two addresses that read alike keep their own folders.
  std::uint32_t hash = 2166136261u;
  // An FNV-1a hash of the whole address, scheme included, so http and https get different folders,
  // as do names that were cut at 100 characters.
  for (unsigned char c : baseUrl) hash = (hash ^ c) * 16777619u;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "-%08x", hash);
  // A leading dot would make the folder hidden, and an address without usable characters would
  // leave only the hash.
  if (name.empty() || name[0] == '.') name = "page" + name;
  return root + name + suffix + "/";
}

namespace {

// The cache root to use (ending in '/'), made and kept the user's own.
bool PrepareCacheRoot(const std::string& given, std::string& root, std::string& error) {
  root = given.empty() ? DefaultCacheRoot() : given;
  if (root.empty()) {
    error = "there is no cache folder of the user's own to unpack into: neither XDG_CACHE_HOME nor HOME is set";
    return false;
  }
  if (root.back() != '/') root += '/';
  switch (MakePrivateFolder(root)) {
    case 0: return true;
    case 1: error = "the cache folder \"" + root + "\" is not a folder of this user's own"; return false;
    default: error = "the cache folder \"" + root + "\" cannot be made private"; return false;
  }
}

// Callers word their errors by this: failed means the files could not be unpacked or put in place,
// noProject that they were unpacked but hold no readable start file.
enum class Unpacked { ok, failed, noProject };

// The folders that packages replaced, removed on threads of their own so
// that a package of thousands of files does not wait for the thousands of
// its earlier build to go; the program's end waits for them.
class Removals {
 public:
  ~Removals() { Finish(); }
  void Add(const std::string& folder) {
    std::lock_guard<std::mutex> lock(m_lock);
    // When no thread can be started, the folder is removed right here and the caller waits for it.
    try {
      m_threads.emplace_back([folder] {
        std::error_code ec;
        fs::remove_all(folder, ec);
      });
    } catch (const std::system_error&) {
      std::error_code ec;
      fs::remove_all(folder, ec);
    }
  }
  // The list is taken out under the lock and joined outside it, so Add is not held up meanwhile. A
  // second call, such as the destructor's, finds only what was added since.
  void Finish() {
    std::vector<std::thread> threads;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      threads.swap(m_threads);
    }
    for (std::thread& t : threads) t.join();
  }

 private:
  std::mutex m_lock;
  std::vector<std::thread> m_threads;
};

// Made on first use and destroyed at the program's end, where the destructor joins the threads.
Removals& PendingRemovals() {
  static Removals removals;
  return removals;
}

// Folders beside the place that an unpack made and did not remove (its
// process was ended first), removed behind the runtime's start. One changed
// in the last ten minutes may be the work of a runtime that opens the same
// package now, and is left alone.
void RemoveLeftovers(const std::string& place) {
  // For a place "x" this matches "x.new-" and any ending, the names UnpackFresh gives its work
  // folders. After a swap the replaced folder bears such a name too, so one whose removal was cut
  // short is also found.
  const fs::path parent = fs::path(place).parent_path();
  const std::string prefix = fs::path(place).filename().string() + ".new-";
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(10);
  std::error_code ec;
  // Collected first and removed after the walk, so the folder does not change under the iterator.
  std::vector<fs::path> left;
  for (const auto& e : fs::directory_iterator(parent, ec))
    if (e.path().filename().string().compare(0, prefix.size(), prefix) == 0 && e.last_write_time(ec) < old && !ec)
      left.push_back(e.path());
  for (const fs::path& p : left) PendingRemovals().Add(p.string());
}

// The packages whose files are still being written while the runtime works
// from their folders; the program's end stops them (the next open of a
// package unpacks it afresh).
class BackgroundUnpacks {
 public:
  ~BackgroundUnpacks() { Finish(true); }
  void Add(std::shared_ptr<qv::zip::StagedUnpack> unpack, const std::string& archive) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_unpacks.emplace_back(std::move(unpack), archive);
  }
  // Stops those that write into the folder (it is about to be replaced).
  void StopFor(const std::string& folder) {
    // Only the search runs under the lock. Finish can take a while, so it is called once the lock
    // is free.
    std::vector<std::shared_ptr<qv::zip::StagedUnpack>> stopping;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      for (auto it = m_unpacks.begin(); it != m_unpacks.end();) {
        if (it->first->Folder() == folder) {
          stopping.push_back(it->first);
          it = m_unpacks.erase(it);
        } else {
          ++it;
        }
      }
    }
    for (auto& unpack : stopping) unpack->Finish(true);
  }
  // Waits for them (or stops them); says which could not be written whole.
  void Finish(bool stop) {
    std::vector<std::pair<std::shared_ptr<qv::zip::StagedUnpack>, std::string>> unpacks;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      unpacks.swap(m_unpacks);
    }
    for (auto& [unpack, archive] : unpacks) {
      // The call that opened the package has long returned, so a late failure can only be printed.
      const std::string failure = unpack->Finish(stop);
      if (!failure.empty())
        std::fprintf(stderr, "Velkor: the package \"%s\" was not unpacked whole: %s\n", archive.c_str(),
                     failure.c_str());
    }
  }

 private:
  std::mutex m_lock;
  std::vector<std::pair<std::shared_ptr<qv::zip::StagedUnpack>, std::string>> m_unpacks;
};

BackgroundUnpacks& PendingUnpacks() {
  static BackgroundUnpacks unpacks;
  return unpacks;
}

// Puts the freshly unpacked folder in place of the given one (what was
// there goes); false with the reason.
bool SwapIntoPlace(const std::string& fresh, const std::string& place, const std::string& folder, std::string& reason) {
  // The old folder and the new one trade places at once, so that the
  // runtime never sees a mix of the two.
  if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, place.c_str(), RENAME_EXCHANGE) == 0) {
    // After the exchange the name in fresh stands for the replaced folder.
    PendingRemovals().Add(fresh);  // what the folder held before
    return true;
  }
  // An exchange needs both folders. ENOENT is the first install, with nothing to trade places
  // with, so a plain rename does. Any other error, such as a file system that knows no exchange,
  // is a failure.
  if (errno == ENOENT && ::rename(fresh.c_str(), place.c_str()) == 0) return true;
  reason = "cannot put the unpacked package in place of \"" + folder + "\"";
  return false;
}

// How a package's files are written: all before the folder is used, or the
// start file and the settings first and the others while the runtime works
// from the folder (each one written at once when the runtime asks for it
// first).
enum class UnpackMode { whole, staged };

// Unpacks a package into a new folder beside the given one and, when the
// unpack succeeds and it holds a start file, puts it in that folder's place
// (what was there goes). Otherwise the folder stays as it was and nothing
// of the package is left. A staged unpack has checked every entry before
// the start file is written, so what is left to write can fail only on the
// disk (a full one: said when the runtime ends).
Unpacked UnpackFresh(const std::string& archive, const std::string& folder, std::string& reason,
                     UnpackMode mode = UnpackMode::whole) {
  // Without its last '/' the path can take the ".new-" ending and name a sibling. The new folder
  // is then on the same file system, which the rename needs.
  const std::string place = folder.substr(0, folder.size() - 1);
  std::error_code ec;
  // An earlier unpack may still write into this folder; left running, it would put files of the
  // old package among the new ones.
  PendingUnpacks().StopFor(folder);
  fs::create_directories(fs::path(place).parent_path(), ec);
  RemoveLeftovers(place);
  std::string pattern = place + ".new-XXXXXX";
  // mkdtemp replaces the X's with a name not yet taken, so two runtimes can unpack the same
  // package at once without meeting.
  if (!::mkdtemp(pattern.data())) {
    reason = "cannot make a folder beside \"" + folder + "\"";
    return Unpacked::failed;
  }
  const std::string fresh = pattern;
  CStartFile start;
  Unpacked result = Unpacked::ok;
  std::shared_ptr<qv::zip::StagedUnpack> staged;
  if (mode == UnpackMode::staged) {
    staged = std::make_shared<qv::zip::StagedUnpack>();
    // What the host reads before the project: the start file and the
    // runtime settings beside it.
    const auto firstFiles = [](const qv::zip::Entry& e) {
      return qv::EqualNoCase(e.name, "VAzar.qvx") || qv::EqualNoCase(e.name, "Velkor.ini");
    };
    if (!staged->Check(archive, std::string(), &reason) || !staged->WriteNow(fresh, firstFiles, &reason))
      result = Unpacked::failed;
  } else if (!qv::zip::ExtractAll(archive, fresh, std::string(), nullptr, &reason)) {
    result = Unpacked::failed;
  }
  // Read from the new folder before the swap, so a package without a usable start file does not
  // displace a working project.
  if (result == Unpacked::ok && !ReadStartFile(fresh + "/VAzar.qvx", start, reason)) result = Unpacked::noProject;
  if (result == Unpacked::ok) {
    if (SwapIntoPlace(fresh, place, folder, reason)) {
      if (staged && staged->Remaining() > 0) {
        // The rest goes to the final folder and must wait for the swap: by now fresh is gone or
        // holds the old content. The registry shares ownership, so the unpack outlives this call.
        staged->WriteRest(folder);
        PendingUnpacks().Add(staged, archive);
      }
      return result;
    }
    result = Unpacked::failed;
  }
  fs::remove_all(fresh, ec);
  return result;
}

}  // namespace

// Lets the background writes run to their end. Without this call before the program ends, the
// destructor of the registry would stop them and leave the package incomplete.
void FinishRemovals() {
  PendingUnpacks().Finish(false);
  PendingRemovals().Finish();
}

namespace {}  // namespace

bool OpenPackage(const std::string& packagePath, const std::string& cacheRoot, std::string& folder,
                 std::string& error) {
  std::error_code ec;
  // The folder is derived from this path, so "./a.zip" and "a.zip" must come out the same.
  const std::string archive = fs::absolute(packagePath, ec).lexically_normal().string();
  const std::string shown = "\"" + packagePath + "\"";
  if (!fs::is_regular_file(archive, ec)) {
    error = "the package " + shown + " does not exist";
    return false;
  }
  std::string root, reason;
  if (!PrepareCacheRoot(cacheRoot, root, reason)) {
    error = "the package " + shown + " cannot be opened: " + reason;
    return false;
  }
  // Packages have a subfolder of their own, apart from the folders of web pages. The caller's
  // folder is set before the unpack and so has a value after a failure too.
  folder = DownloadFolderFor("file://" + archive, root + "packages/");
  // Returns once the start file and the settings are written; the other files follow in the
  // background.
  switch (UnpackFresh(archive, folder, reason, UnpackMode::staged)) {
    case Unpacked::ok: return true;
    case Unpacked::failed: error = "the package " + shown + " cannot be opened: " + reason; return false;
    default: error = "the package " + shown + " is no compiled project: " + reason; return false;
  }
}

// Installs either a package, when the path ends in ".zip", or a page, whose start file and project
// are fetched one by one. Errors end the install and leave ok false, while an outdated runtime
// file or a missing gateway list only adds a note.
InstallResult InstallFromAddress(const std::string& velkorAddress, IDownloader& downloader,
                                 const std::string& cacheRoot, const std::string& runtimeFolder) {
  InstallResult r;
  std::string url = velkorAddress;
  if (qv::StartsWithNoCase(url, "velkor:")) url = url.substr(7);
  if (!IsWebAddress(url)) {
    r.error = "\"" + velkorAddress + "\" is no velkor: address of a web page (http or https)";
    return r;
  }
  std::string root;
  if (!PrepareCacheRoot(cacheRoot, root, r.error)) return r;
  std::string base;
  CDownloadFile::GetBaseUrl(url, base, r.address, r.port);
  r.folder = DownloadFolderFor(base, root);
  std::error_code ec;
  std::string path = url;
  // The query and the fragment are cut for the test and for the package download, so
  // "demo.zip?address=ctl" still counts as a package. Its address was already taken by GetBaseUrl
  // only if the text contains ".htm".
  if (const std::size_t q = path.find_first_of("?#"); q != std::string::npos) path.erase(q);
  if (path.size() > 4 && qv::EndsWithNoCase(path, ".zip")) {
    // A package replaces the whole folder, and only when it unpacks.
    const std::string archive = r.folder.substr(0, r.folder.size() - 1) + ".zip";
    r.error = downloader.Download(path, archive, kMaxDownloadBytes);
    if (r.error.empty()) {
      std::string reason;
      // Unpacked whole and not in stages, because the archive is removed right after.
      const Unpacked unpacked = UnpackFresh(archive, r.folder, reason);
      if (unpacked == Unpacked::failed)
        r.error = "the package cannot be unpacked: " + reason;
      else if (unpacked == Unpacked::noProject)
        r.error = reason;
    }
    fs::remove(archive, ec);
    r.ok = r.error.empty();
    return r;
  }
  // A page: its start file is taken only when it reads as one, and a
  // folder made for a page that is refused goes again.
  const bool existed = fs::exists(r.folder, ec);
  fs::create_directories(r.folder, ec);
  if (ec) {
    r.error = "cannot make the folder \"" + r.folder + "\"";
    return r;
  }
  // Only a folder made by this call is removed. One that was there before keeps its earlier
  // project.
  const auto refuse = [&](InstallResult& result) -> InstallResult& {
    if (!existed) fs::remove_all(result.folder, ec);
    return result;
  };
  CStartFile start;
  // The download is parsed under its temporary name and gets the real one only when it reads as a
  // start file, so a web page sent in its place cannot overwrite a good one. The parsed result
  // stays in start for the version check.
  r.error = qv::WriteFileAtomically(r.folder + "VAzar.qvx", [&](const std::string& received) {
    std::string error = downloader.Download(base + "VAzar.qvx", received, kMaxSmallFileBytes);
    if (error.empty()) ReadStartFile(received, start, error);
    return error;
  });
  if (!r.error.empty()) return refuse(r);
  if (!runtimeFolder.empty()) {
    // A mismatch is only noted: the project is installed all the same.
    const RuntimeCheck check = CheckInstalledRuntime(start, runtimeFolder);
    for (const std::string& name : check.outdatedFiles) {
      std::string listed;
      for (const CStartFile::Entry& e : start.runtimeFiles)
        if (e.name == name) listed = e.version;
      r.notes.push_back("The runtime's " + name + " is not at the version " + listed +
                        " the project was compiled with; the project may not run as it should.");
    }
  }
  // This reads the start file from the folder again, so it has to come after the write above.
  if (!CheckForUpdate(downloader, r.folder, base, r.error)) return refuse(r);
  CGatewayList gateways;
  CGatewayDownload gatewayDownload;
  if (!gatewayDownload.Download(downloader, base, r.folder, gateways))
    r.notes.push_back("The page offers no gateway list.");
  r.ok = true;
  return r;
}

}  // namespace velkorhosts
