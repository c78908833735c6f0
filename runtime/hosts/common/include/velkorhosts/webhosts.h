// What the runtime does for a project published on a web page, without a
// browser: the start file "VAzar.qvx", the page address with its "address"
// and "port" values, the version checks, the order of the page's events,
// the panel's connection address and its gateway list, and the per-user
// download cache that a "velkor:" address fills.
//
// Downloads are http and https only, bounded in size and time, written to a
// temporary file and renamed into place; file names that come from a start
// file or an archive stay inside their folder.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "velkorhosts/hostsettings.h"

namespace velkorhosts {

// ---- downloads ----

// Largest file a download takes (the project file included).
inline constexpr std::uint64_t kMaxDownloadBytes = 256ull << 20;
// Largest start file, gateway list and page.
inline constexpr std::uint64_t kMaxSmallFileBytes = 1ull << 20;

// True for an "http://" or "https://" address (scheme in any case).
bool IsWebAddress(const std::string& url);

class IDownloader {
 public:
  virtual ~IDownloader() = default;
  // Fetches url into path; empty on success, else why not. Nothing is left
  // at path after a failure.
  virtual std::string Download(const std::string& url, const std::string& path, std::uint64_t maxBytes) = 0;
};

// How long one download may take in all: a server that keeps a transfer
// alive with a byte now and then (never slow enough for the stall limit)
// is given up then. A file of at most kMaxSmallFileBytes (a start file, a
// gateway list) has the first bound, a larger one (a project, a package)
// the second.
struct DownloadLimits {
  std::chrono::milliseconds smallFile = std::chrono::seconds(60);
  std::chrono::milliseconds largeFile = std::chrono::minutes(30);
};

// Told while a download runs: the bytes received so far and the size the
// server announced (0 while it has announced none).
using DownloadProgress = std::function<void(const std::string& url, std::uint64_t received, std::uint64_t total)>;

// The downloader over libcurl: http and https only (also on redirects),
// at most maxBytes, time limits on connecting, on stalling and on the
// whole download; each download's progress is told to `progress`.
std::unique_ptr<IDownloader> MakeWebDownloader(const DownloadLimits& limits = {}, DownloadProgress progress = {});

// A download's progress as a line: "fetching URL: 1.5 of 10.0 MiB" (or
// "1.5 MiB" while the size is not known).
std::string DownloadProgressLine(const std::string& url, std::uint64_t received, std::uint64_t total);

// ---- "VAzar.qvx" ----

struct CStartFile {
  struct Entry {
    std::string name;
    std::string version;  // empty when the file has none
  };
  std::string projectFile;
  std::string version;
  std::string pageFile;
  std::string infoFile;
  std::vector<Entry> runtimeFiles;
};

// Reads a start file; false with the reason. Every length is checked
// against the bytes; the file names must be plain names (no folder).
bool ReadStartFile(const std::vector<std::uint8_t>& bytes, CStartFile& out, std::string& error);
bool ReadStartFile(const std::string& path, CStartFile& out, std::string& error);
// The version text at the start of a compiled project file; nullopt when
// the file is missing or too short.
std::optional<std::string> ReadProjectVersion(const std::string& path);

// ---- page addresses ----

class CDownloadFile {
 public:
  // The "address=" and "&port=" values of a page address's query.
  static void ParseAddressAndPort(const std::string& text, std::string& address, std::string& port);
  // The folder address of a page (ending in "/") and its values.
  static void GetBaseUrl(const std::string& url, std::string& base, std::string& address, std::string& port);
};

// The address of the project's page with the controller's values appended
// ("?address=...&port=...", port 41794 when the entry page gave none); the
// values are percent-encoded.
std::string ProjectPageAddress(const std::string& base, const std::string& pageFile, const std::string& address,
                               const std::string& port);

// ---- versions ----

class CFileInfo {
 public:
  // The numbers of a version text ("1.2.3.4" or "1,2,3,4").
  static std::vector<long> SplitVersion(const std::string& text);
  // 1 when b is lower than a at the first difference, -1 when a is lower,
  // 0 when the first count numbers are equal.
  static int CompareVersions(const std::vector<long>& a, const std::vector<long>& b, int count);
  // Whether an installed version equals the listed one.
  static bool IsSameVersion(const std::string& installed, const std::string& listed);
  // The version of an installed file: the text of "<path>.version" beside
  // it (its first line, blanks removed), as the design program reads the
  // runtime files it lists; nullopt when the file or its version is
  // missing.
  static std::optional<std::string> GetFileVersion(const std::string& path);
  // 1 when the file of that name in the runtime's folder has exactly the
  // listed version (the same numbers, "." or "," between them), else 0
  // (also when the file or its version is missing).
  static int IsInstalledVersion(const std::string& runtimeFolder, const std::string& fileName,
                                const std::string& version);
};

struct RuntimeCheck {
  bool outdated = false;
  std::vector<std::string> files;  // the entries that apply to this runtime
  std::string infoFile;            // the information file to remove when outdated
  std::vector<std::string> outdatedFiles;
};

// Which listed runtime files apply (64-bit ones in a 64-bit runtime, the
// others otherwise) and whether one of them is not installed at its listed
// version. installedVersion gives the version of an installed file, or
// nullopt when it is not installed.
RuntimeCheck CheckRuntimeFiles(const CStartFile& start, bool native64,
                               const std::function<std::optional<std::string>(const std::string&)>& installedVersion);
// The same against the runtime's folder (IsInstalledVersion), for the
// kind of this program (64-bit or not).
RuntimeCheck CheckInstalledRuntime(const CStartFile& start, const std::string& runtimeFolder);

// ---- the panel control ----

// The order of the page's events and the project's start: the project
// starts once, when the control's window exists and both the download and
// the document have completed, in either order.
class CPanelControlLogic {
 public:
  enum : unsigned {
    kLoading = 0x0001,
    kWindowCreated = 0x0002,
    kDownloadComplete = 0x0100,
    kDocumentComplete = 0x0200,
    kProjectCreated = 0x0400,
    kStartFailed = 0x01000200,
  };
  // What the control does when it starts: checks the project file in the
  // download folder (1 when it is there at the listed version), then
  // creates the project (1 on success).
  struct Steps {
    std::function<int()> checkForUpdate;
    std::function<int()> createProject;
  };

  explicit CPanelControlLogic(Steps steps) : m_steps(std::move(steps)) {}
  int OnCreate();
  int OnDownloadComplete();
  int OnDocumentComplete();
  unsigned GetFlags() const { return m_flags; }
  int GetStarts() const { return m_starts; }

 private:
  int StartProject();
  Steps m_steps;
  unsigned m_flags = kLoading;
  int m_starts = 0;
};

// The project file in the download folder is brought up to date: fetched
// when it is missing or its version text differs from the start file's.
// 1 when the start file was read and the project file is current.
int CheckForUpdate(IDownloader& downloader, const std::string& folder, const std::string& baseUrl, std::string& error);

// The connection address of the panel control: the page's values first,
// then the project's own address, then the web page's host.
struct ProjectConnection {
  bool useHostName = false;
  std::string hostName;
  unsigned char ip[4] = {0, 0, 0, 0};
  int port = 0;
};
int GetPanelConnectionAddress(const std::string& pageAddress, const std::string& pagePort,
                              const ProjectConnection* project, const std::string& documentHost, std::string& address,
                              int& port);

// "Gateway.ini" beside the page: 0 not tried, 1 failed, 2 downloaded.
class CGatewayDownload {
 public:
  int Download(IDownloader& downloader, const std::string& baseUrl, const std::string& folder, CGatewayList& list);
  int GetState() const { return m_state; }

 private:
  int m_state = 0;
};

// ---- the "velkor:" address handler ----

// The per-user folder for the pages of one web address: under the cache
// root, named after the page's folder address so that every project keeps
// its own files.
std::string DownloadFolderFor(const std::string& baseUrl, const std::string& cacheRoot = std::string());
// $XDG_CACHE_HOME/velkor/ (or ~/.cache/velkor/); empty when neither
// variable is set, for then the user has no cache folder of their own.
// Whatever unpacks or downloads into a cache root first makes it the
// user's own (MakePrivateFolder) and refuses it otherwise.
std::string DefaultCacheRoot();

struct InstallResult {
  bool ok = false;
  std::string error;
  std::string folder;   // the project folder to open
  std::string address;  // the controller values of the page address
  std::string port;
  std::vector<std::string> notes;  // what the user should know
};

// Opens a packed project (".qvz" or ".zip" on this machine): every entry is
// read and checked (confined to its folder, within the unpacking limits of
// qvzip, its size and checksum), the start file is written into a new
// folder beside its folder under "packages/" in the cache root (empty cache
// root: the default one) and checked; only then does the new folder take
// the place of the old one, so that nothing of an older build stays and a
// refused package leaves nothing. The other files are written into it on a
// thread of their own while the runtime starts: a file the runtime opens
// first (its readers call qv::AwaitFile) is written at once, so a package of
// thousands of files opens about as fast as one of a few. The folder to
// open (ending in '/') goes to folder; false with a message naming the
// package when it is damaged or too large, holds an entry that would leave
// its folder, or is no compiled project.
bool OpenPackage(const std::string& packagePath, const std::string& cacheRoot, std::string& folder, std::string& error);
// The folder that a package replaced is removed on a thread of its own
// while the runtime starts, and an opened package's files are written on
// another; this waits until every such removal and writing is done (the end
// of the program waits for the removals and stops the writing; a program
// that execs another calls it first).
void FinishRemovals();

// Handles "velkor:<http or https address>": the address of an entry page
// (its folder holds "VAzar.qvx") or of a packaged project (".zip"). The
// start file and the project file (when missing or outdated) are fetched
// into the cache, or the package is unpacked there as OpenPackage unpacks
// (its folder replaced whole, only when the package unpacks and holds a
// start file); the gateway list is fetched when the page offers one. A
// start file that is refused leaves nothing in the cache. With the
// runtime's folder given, the runtime files the start file lists are
// checked against it: those not at their listed version are named in a
// note (the runtime is the one this machine has installed; it is not
// replaced).
InstallResult InstallFromAddress(const std::string& velkorAddress, IDownloader& downloader,
                                 const std::string& cacheRoot, const std::string& runtimeFolder = std::string());

}  // namespace velkorhosts
