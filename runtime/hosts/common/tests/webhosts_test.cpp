// The web-page hosting without a browser: the start file, page addresses,
// version checks, the panel control's event order, update check, address
// precedence and gateway list, and the "velkor:" address handler that fills
// the per-user cache.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <map>

#include "httpserver.h"
#include "qvtest/testsupport.h"
#include "qvziptest/handmadezip.h"
#include "qvcore/pendingfiles.h"
#include "qvzip/zip.h"
#include "velkorhosts/webhosts.h"

using namespace velkorhosts;

namespace {

// A web server in a map: address -> bytes; everything asked is recorded.
class FakeDownloader : public IDownloader {
 public:
  // Looked up by the exact address, so a test fails with a 404 when the code asks for a slightly
  // different one.
  std::map<std::string, std::vector<std::uint8_t>> files;
  // Keeps the order and the repeats of the calls, which lets tests prove that something was
  // fetched first, once or not at all.
  std::vector<std::string> asked;
  // Follows the contract the tests rely on: an empty string is success, other text is the reason,
  // and the file is written on success alone. A file of exactly maxBytes passes.
  std::string Download(const std::string& url, const std::string& path, std::uint64_t maxBytes) override {
    // Recorded before the scheme check, so an empty list means that Download was not even called,
    // not just that it refused.
    asked.push_back(url);
    if (!IsWebAddress(url)) return "only http and https addresses are fetched: \"" + url + "\"";
    auto it = files.find(url);
    if (it == files.end()) return "\"" + url + "\" could not be fetched: 404";
    if (it->second.size() > maxBytes) return "too large";
    qvtest::WriteFileBytes(path, it->second);
    return std::string();
  }
};

// Writes a text as the start file stores it: a two-byte length, high byte first, then the
// characters without a terminator. "Test.qvx" becomes 00 08 and eight letters.
void Append(std::vector<std::uint8_t>& out, const std::string& s) {
  out.push_back(static_cast<std::uint8_t>(s.size() >> 8));
  out.push_back(static_cast<std::uint8_t>(s.size()));
  for (char c : s) out.push_back(static_cast<std::uint8_t>(c));
}

// One length-prefixed text. Tests use it as a project file that holds its version and nothing
// else, because the update check compares the version at the file's start.
std::vector<std::uint8_t> Text(const std::string& s) {
  std::vector<std::uint8_t> b;
  Append(b, s);
  return b;
}

// Lays out a start file: four length bytes, the texts, then a count byte and pairs of name and
// version. The count is independent of the entries, so a test can claim two files and give one.
// With -1 the count byte is left out, which is not the same as a count of 0.
std::vector<std::uint8_t> StartFile(const std::vector<std::string>& texts, int count = -1,
                                    const std::vector<std::pair<std::string, std::string>>& entries = {}) {
  std::vector<std::uint8_t> body;
  for (const std::string& t : texts) Append(body, t);
  if (count >= 0) body.push_back(static_cast<std::uint8_t>(count));
  for (const auto& [name, version] : entries) {
    Append(body, name);
    Append(body, version);
  }
  // The length covers the body alone and not its own four bytes; a reader compares it with what
  // follows them.
  const std::size_t n = body.size();
  std::vector<std::uint8_t> out;
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(n >> shift));
  for (std::uint8_t b : body) out.push_back(b);
  return out;
}

// A package written entry by entry: (name, bytes) in their order.
void Pack(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  qv::zip::Writer w;
  // ASSERT_TRUE needs a function that returns void, and a failure ends this helper but not the
  // test that called it.
  ASSERT_TRUE(w.Open(path));
  for (const auto& [entry, bytes] : entries) ASSERT_TRUE(w.AddBytes(entry, bytes.data(), bytes.size(), 0));
  ASSERT_TRUE(w.Close());
}

// Returns a string because Pack takes entries as strings. It is built from iterators since the
// bytes begin with zeros, at which a C string would end.
std::string StartText(const std::string& projectFile) {
  const std::vector<std::uint8_t> start = StartFile({projectFile, "1", "Test.html", "Velkor.inf"});
  return std::string(start.begin(), start.end());
}

// Every file below the folder, relative to it, sorted.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  // A folder that does not exist gives an empty list, as an empty folder does; tests that must
  // tell the two apart check for the folder as well.
  if (!std::filesystem::exists(folder, ec)) return out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
    if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), folder).string());
  // Directory order is unspecified. Sorting is by byte, so capitals come first: "VAzar.qvx" stands
  // before "index.js".
  std::sort(out.begin(), out.end());
  return out;
}

TEST(StartFile, ReadsTheFieldsAndTheRuntimeFiles) {
  // The length 0x5D is 93: 48 bytes for the four texts and the count, 17 + 9 for the first runtime
  // file and 10 + 9 for the second.
  const std::vector<std::uint8_t> bytes = qvtest::Bytes(
      "00 00 00 5D 00 08 'Test.qvx' 00 0C '202401021530' 00 09 'Test.html' 00 0A 'Velkor.inf' 02"
      " 00 0F 'velkorpanel.dll' 00 07 '1.2.3.4' 00 08 'js32.dll' 00 07 00 00 00 00 00 00 00");
  CStartFile s;
  std::string error;
  ASSERT_TRUE(ReadStartFile(bytes, s, error)) << error;
  EXPECT_EQ(s.projectFile, "Test.qvx");
  EXPECT_EQ(s.version, "202401021530");
  EXPECT_EQ(s.pageFile, "Test.html");
  EXPECT_EQ(s.infoFile, "Velkor.inf");
  // An ASSERT, because the lines below index both elements.
  ASSERT_EQ(s.runtimeFiles.size(), 2u);
  EXPECT_EQ(s.runtimeFiles[0].version, "1.2.3.4");
  EXPECT_EQ(s.runtimeFiles[1].name, "js32.dll");
  EXPECT_EQ(s.runtimeFiles[1].version, "");  // seven zero bytes: no version
}

// Each row breaks one rule. The length must match the bytes after it (9 claimed, 4 there), a text
// must fit into the rest (9 claimed, 2 left), the page name and announced entries must be present,
// and names must carry no folder, neither "../" nor a leading "/".
TEST(StartFile, DamagedFilesAreRefusedWithTheReason) {
  const struct {
    std::vector<std::uint8_t> bytes;
    const char* error;
  } cases[] = {
      {qvtest::Bytes("00 00"), "the start file is too short"},
      {qvtest::Bytes("00 00 00 09 00 02 'ab'"), "the start file's length (9) does not match its size (4)"},
      {qvtest::Bytes("00 00 00 04 00 09 'ab'"), "the start file ends inside the project file name"},
      {StartFile({"Test.qvx", "1"}), "the start file ends before the page name"},
      {StartFile({"../Test.qvx", "1", "p.html", "Velkor.inf"}),
       "the start file names the project file \"../Test.qvx\", which is no plain file name"},
      {StartFile({"Test.qvx", "1", "/etc/p.html", "Velkor.inf"}),
       "the start file names the page \"/etc/p.html\", which is no plain file name"},
      {StartFile({"Test.qvx", "1", "p.html", "Velkor.inf"}, 2, {{"a.dll", "1"}}),
       "the start file ends before the runtime file name"},
  };
  for (const auto& c : cases) {
    CStartFile s;
    std::string error;
    EXPECT_FALSE(ReadStartFile(c.bytes, s, error));
    EXPECT_EQ(error, c.error);
  }
}

// The key is matched with its case, so "Address=" yields nothing, and a value ends at the next
// "&". A missing port comes back empty here; the default is put in later, by ProjectPageAddress.
TEST(PageAddresses, AddressAndPortValues) {
  const struct {
    const char* text;
    const char* address;
    const char* port;
  } cases[] = {
      {"start.htm?address=10.0.0.5&port=5000", "10.0.0.5", "5000"},
      {"start.htm?address=10.0.0.5", "10.0.0.5", ""},
      {"start.htm?address=10.0.0.5&x=1", "10.0.0.5", ""},
      {"start.htm?address=", "", ""},
      {"start.htm?Address=10.0.0.5", "", ""},
      {"start.htm?address=h&port=", "h", ""},
      {"start.htm", "", ""},
  };
  for (const auto& c : cases) {
    // Filled beforehand, so that an expected empty string proves the call cleared its outputs and
    // did not just leave them alone.
    std::string address = "x", port = "y";
    CDownloadFile::ParseAddressAndPort(c.text, address, port);
    EXPECT_EQ(address, c.address) << c.text;
    EXPECT_EQ(port, c.port) << c.text;
  }
}

TEST(PageAddresses, BaseAddressAndTheProjectPage) {
  const struct {
    const char* url;
    const char* base;
    const char* address;
    const char* port;
    const char* page;
  } cases[] = {
      {"http://host/p/start.htm?address=10.0.0.5", "http://host/p/", "10.0.0.5", "",
       "http://host/p/Test.html?address=10.0.0.5&port=41794"},
      {"http://host/p/start.html?address=10.0.0.5&port=5000", "http://host/p/", "10.0.0.5", "5000",
       "http://host/p/Test.html?address=10.0.0.5&port=5000"},
      {"http://host/p", "http://host/p/", "", "", "http://host/p/Test.html"},
      {"http://host/p/", "http://host/p/", "", "", "http://host/p/Test.html"},
      {"http://host/start.htm?address=a b&port=1#x", "http://host/", "a b", "1#x",
       "http://host/Test.html?address=a%20b&port=1%23x"},
  };
  for (const auto& c : cases) {
    std::string base, address, port;
    CDownloadFile::GetBaseUrl(c.url, base, address, port);
    EXPECT_EQ(base, c.base) << c.url;
    EXPECT_EQ(address, c.address) << c.url;
    EXPECT_EQ(port, c.port) << c.url;
    // Built from the values just parsed. An address without a port gets 41794; without an address
    // no query is added. Characters with a meaning in an address are escaped again: "a b" becomes
    // "a%20b" and "1#x" becomes "1%23x".
    EXPECT_EQ(ProjectPageAddress(base, "Test.html", address, port), c.page);
  }
}

TEST(Versions, SplitAndCompare) {
  EXPECT_EQ(CFileInfo::SplitVersion("1,2,3,4"), (std::vector<long>{1, 2, 3, 4}));
  EXPECT_EQ(CFileInfo::SplitVersion("6.2"), (std::vector<long>{6, 2}));
  const struct {
    const char* a;
    const char* b;
    int result;
  } cases[] = {{"1.2.3.4", "1,2,3,4", 0}, {"1.2.3.5", "1.2.3.4", 1}, {"1.2.3.4", "1.10.0.0", -1}, {"2", "1.9", 1}};
  for (const auto& c : cases)
    EXPECT_EQ(CFileInfo::CompareVersions(CFileInfo::SplitVersion(c.a), CFileInfo::SplitVersion(c.b), 4), c.result)
        << c.a << " " << c.b;
  // Spaces and the kind of separator do not matter, but the number of parts does: a missing part
  // is not taken as 0.
  EXPECT_TRUE(CFileInfo::IsSameVersion("1, 2, 3, 4", "1.2.3.4"));
  EXPECT_FALSE(CFileInfo::IsSameVersion("1.2.3", "1.2.3.0"));
}

TEST(Versions, TheRuntimeCheckTakesTheFilesOfItsKind) {
  CStartFile s;
  s.infoFile = "Velkor.inf";
  s.runtimeFiles = {{"velkorpanel.dll", "1.2.3.4"},
                    {"js32.dll", ""},
                    {"Velkor64.inf", ""},
                    {"velkorpanel64.dll", "1.2.3.4"},
                    {"velkordata64.dll", "1,2,3,5"}};
  // Replaces the lookup on disk: no value means not installed, and the other names are at 1.2.3.4.
  auto installed = [](const std::string& name) -> std::optional<std::string> {
    if (name == "js32.dll") return std::nullopt;
    return std::string("1.2.3.4");
  };
  // Two of the five listed files belong to the 32-bit runtime. js32.dll is not installed, but the
  // start file lists no version for it, so there is nothing to be behind.
  const RuntimeCheck r32 = CheckRuntimeFiles(s, false, installed);
  EXPECT_FALSE(r32.outdated);  // the 64-bit files are not this runtime's; js32 has no version
  EXPECT_EQ(r32.files, (std::vector<std::string>{"velkorpanel.dll", "js32.dll"}));
  EXPECT_EQ(r32.infoFile, "Velkor.inf");
  const RuntimeCheck r64 = CheckRuntimeFiles(s, true, installed);
  EXPECT_TRUE(r64.outdated);
  EXPECT_EQ(r64.outdatedFiles, (std::vector<std::string>{"velkordata64.dll"}));
  EXPECT_EQ(r64.infoFile, "Velkor64.inf");
}

// An installed runtime file carries its version beside it, as the design
// program reads the runtime files it lists.
TEST(Versions, TheInstalledVersionIsTheOneBesideTheFile) {
  qvtest::TempDir dir;
  const std::string folder = dir.path().string();
  qvtest::WriteFileBytes(folder + "/velkorpanel.dll", {1});
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // read. One line counts; the carriage return and the spaces are removed, giving "1,2,3,4".
  std::ofstream(folder + "/velkorpanel.dll.version") << "1, 2, 3, 4\r\nignored\n";
  qvtest::WriteFileBytes(folder + "/velkordraw.dll", {1});           // no version beside it
  std::ofstream(folder + "/velkorcomm.dll.version") << "1.2.3.4\n";  // a version without its file
  EXPECT_EQ(CFileInfo::GetFileVersion(folder + "/velkorpanel.dll"), std::optional<std::string>("1,2,3,4"));
  EXPECT_EQ(CFileInfo::GetFileVersion(folder + "/velkordraw.dll"), std::nullopt);
  EXPECT_EQ(CFileInfo::GetFileVersion(folder + "/velkorcomm.dll"), std::nullopt);
  // The result is 1 for an exact match and 0 otherwise, and a missing version counts as no match.
  // A folder works with or without its trailing slash.
  EXPECT_EQ(CFileInfo::IsInstalledVersion(folder, "velkorpanel.dll", "1.2.3.4"), 1);
  EXPECT_EQ(CFileInfo::IsInstalledVersion(folder + "/", "velkorpanel.dll", "1,2,3,4"), 1);
  EXPECT_EQ(CFileInfo::IsInstalledVersion(folder, "velkorpanel.dll", "1.2.3.5"), 0);
  EXPECT_EQ(CFileInfo::IsInstalledVersion(folder, "velkorpanel.dll", "1.2.3"), 0);
  EXPECT_EQ(CFileInfo::IsInstalledVersion(folder, "velkordraw.dll", "1.2.3.4"), 0);
  EXPECT_EQ(CFileInfo::IsInstalledVersion(folder, "velkorcomm.dll", "1.2.3.4"), 0);
  // A name with a path in it is refused, and so is an empty folder, instead of being looked up
  // somewhere else.
  EXPECT_EQ(CFileInfo::IsInstalledVersion(folder, "../velkorpanel.dll", "1.2.3.4"), 0);
  EXPECT_EQ(CFileInfo::IsInstalledVersion("", "velkorpanel.dll", "1.2.3.4"), 0);
}

// The project needs both browser events. The first one returns 0 and the second 1, in either
// order, and repeated events go on returning 1 without creating a second project.
TEST(PanelControl, TheProjectStartsOnceWhicheverEventComesFirst) {
  for (bool documentFirst : {false, true}) {
    int created = 0;
    // The first callback is the update check, the second creates the project; 1 means success. The
    // comma expression counts the call and then returns 1.
    CPanelControlLogic logic({[] { return 1; }, [&] { return ++created, 1; }});
    EXPECT_EQ(logic.OnCreate(), 0);
    if (documentFirst) {
      EXPECT_EQ(logic.OnDocumentComplete(), 0);
      EXPECT_EQ(logic.OnDownloadComplete(), 1);
    } else {
      EXPECT_EQ(logic.OnDownloadComplete(), 0);
      EXPECT_EQ(logic.OnDocumentComplete(), 1);
    }
    EXPECT_EQ(logic.OnDocumentComplete(), 1);
    EXPECT_EQ(logic.OnDownloadComplete(), 1);
    EXPECT_EQ(created, 1);
    // Masked, because the flags may also hold bits for the events that came.
    EXPECT_EQ(logic.GetFlags() & CPanelControlLogic::kProjectCreated, CPanelControlLogic::kProjectCreated);
  }
}

TEST(PanelControl, AFailedUpdateCheckStopsEveryLaterStart) {
  int checks = 0;
  // The check counts its calls and fails with 0. Here both events come before OnCreate, the
  // reverse of the order in the test above.
  CPanelControlLogic logic({[&] { return ++checks, 0; }, [] { return 1; }});
  logic.OnDownloadComplete();
  logic.OnDocumentComplete();
  EXPECT_EQ(logic.OnCreate(), 0);
  // Compared whole and not masked: after the failure no other flag is left set. The calls below
  // must not run the check again, so its count stays at 1.
  EXPECT_EQ(logic.GetFlags(), CPanelControlLogic::kStartFailed);
  logic.OnCreate();
  logic.OnDownloadComplete();
  EXPECT_EQ(checks, 1);
}

TEST(PanelControl, TheProjectFileIsFetchedOnlyWhenItsVersionDiffers) {
  qvtest::TempDir dir;
  const std::string folder = dir.path().string() + "/";
  FakeDownloader web;
  // The version text followed by one more byte, so the version has to be read from the start and
  // not taken as the whole file.
  std::vector<std::uint8_t> project = Text("202401021530");
  project.push_back(0x55);
  web.files["http://host/p/Test.qvx"] = project;
  std::string error;
  // The start file says which project file to fetch, so without it the check fails before the web
  // is asked; the list of addresses below holds just the later fetch.
  EXPECT_EQ(CheckForUpdate(web, folder, "http://host/p/", error), 0);  // no start file yet
  EXPECT_EQ(error, "\"" + folder + "VAzar.qvx\" cannot be read");
  qvtest::WriteFileBytes(folder + "VAzar.qvx", StartFile({"Test.qvx", "202401021530", "Test.html", "Velkor.inf"}));
  // The start file is there but the project file is not, so it is fetched and stored in the
  // folder.
  EXPECT_EQ(CheckForUpdate(web, folder, "http://host/p/", error), 1);
  EXPECT_EQ(web.asked, (std::vector<std::string>{"http://host/p/Test.qvx"}));
  EXPECT_EQ(CheckForUpdate(web, folder, "http://host/p/", error), 1);  // current: not fetched again
  EXPECT_EQ(web.asked.size(), 1u);
  // The start file now lists ...1531 while the stored project is ...1530, so a fetch is tried
  // again. The web has been emptied, which turns the attempt into a visible failure.
  qvtest::WriteFileBytes(folder + "VAzar.qvx", StartFile({"Test.qvx", "202401021531", "Test.html", "Velkor.inf"}));
  web.files.clear();
  EXPECT_EQ(CheckForUpdate(web, folder, "http://host/p/", error), 0);
  EXPECT_EQ(error, "\"http://host/p/Test.qvx\" could not be fetched: 404");
}

// The page's address wins over the project's host name or IP, and the page's own host is the last
// choice. A page port counts only together with a page address: in the third row 7000 is ignored,
// and the project's port 0 becomes 41794.
TEST(PanelControl, ConnectionAddressPrecedence) {
  ProjectConnection byName{.useHostName = true, .hostName = "ctrl", .ip = {10, 0, 0, 1}, .port = 0};
  ProjectConnection byAddress{.useHostName = false, .hostName = "", .ip = {10, 0, 0, 1}, .port = 5000};
  // An IP of four zeros counts as no address. The page's host is used then, but the project's port
  // 6000 is still kept.
  ProjectConnection none{.useHostName = false, .hostName = "", .ip = {0, 0, 0, 0}, .port = 6000};
  const struct {
    const char* pageAddress;
    const char* pagePort;
    const ProjectConnection* project;
    const char* host;
    int ok;
    const char* address;
    int port;
  } cases[] = {
      {"10.9.9.9", "", &byAddress, "web", 1, "10.9.9.9", 41794},
      {"10.9.9.9", "7000", &byAddress, "web", 1, "10.9.9.9", 7000},
      {"", "7000", &byName, "web", 1, "ctrl", 41794},
      {"", "", &byAddress, "web", 1, "10.0.0.1", 5000},
      {"", "", &none, "web", 1, "web", 6000},
      {"", "", nullptr, "web", 1, "web", 41794},
      {"", "", nullptr, "", 0, "", 41794},
  };
  for (const auto& c : cases) {
    std::string address;
    // The port is set even when no address is found and the call returns 0, as the last row shows.
    int port = 0;
    EXPECT_EQ(GetPanelConnectionAddress(c.pageAddress, c.pagePort, c.project, c.host, address, port), c.ok);
    EXPECT_EQ(address, c.address);
    EXPECT_EQ(port, c.port);
  }
}

TEST(PanelControl, TheGatewayListIsTriedOnce) {
  qvtest::TempDir dir;
  const std::string folder = dir.path().string() + "/";
  FakeDownloader web;
  CGatewayList list;
  CGatewayDownload download;
  EXPECT_EQ(download.Download(web, "http://host/", folder, list), 0);
  // State 1 is "tried and failed", 2 is "list fetched". The state belongs to the object, so a new
  // CGatewayDownload may try again.
  EXPECT_EQ(download.GetState(), 1);
  const std::string ini = "[Gateway List]\r\nCount=1\r\nAlias1=a\r\nAddress1=10.0.0.1\r\nPort1=2000\r\n";
  web.files["http://host/Gateway.ini"] = std::vector<std::uint8_t>(ini.begin(), ini.end());
  // The list is on the web by now, but this object does not ask a second time: the count of asked
  // addresses stays at 1.
  EXPECT_EQ(download.Download(web, "http://host/", folder, list), 0);  // failed once: not again
  EXPECT_EQ(web.asked.size(), 1u);
  CGatewayDownload second;
  EXPECT_EQ(second.Download(web, "http://host/", folder, list), 1);
  EXPECT_EQ(second.GetState(), 2);
  // Loading comes after the successful download, which has put the list into the folder.
  EXPECT_EQ(list.Load(), 1);
  EXPECT_TRUE(list.IsGatewayUsed());  // a list from the page is in use
}

// ---- the "velkor:" handler ----

class VelkorAddress : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed. Files may still be written or removed in the
  // background, and that has to end before the cache folder is deleted.
  void TearDown() override { FinishRemovals(); }
  qvtest::TempDir cache;
  FakeDownloader web;
  // Ends with a slash because paths are made by appending names to it.
  std::string Root() const { return cache.path().string() + "/"; }
};

// The order of the addresses follows from the data: the start file has to come first, since it
// names the project file and its version.
TEST_F(VelkorAddress, FetchesTheStartFileProjectAndGatewaysIntoTheCache) {
  web.files["https://host/p/VAzar.qvx"] = StartFile({"Test.qvx", "202401021530", "Test.html", "Velkor.inf"}, 0);
  web.files["https://host/p/Test.qvx"] = Text("202401021530");
  const InstallResult r = InstallFromAddress("velkor:https://host/p/start.htm?address=10.0.0.5", web, Root());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.address, "10.0.0.5");
  EXPECT_EQ(r.port, "");
  EXPECT_EQ(r.folder, DownloadFolderFor("https://host/p/", Root()));
  EXPECT_EQ(r.folder.rfind(Root() + "host_p-", 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(r.folder + "Test.qvx"));
  EXPECT_EQ(web.asked, (std::vector<std::string>{"https://host/p/VAzar.qvx", "https://host/p/Test.qvx",
                                                 "https://host/p/Gateway.ini"}));
  // A missing Gateway.ini is a note and not a failure; the result is still ok.
  EXPECT_EQ(r.notes, (std::vector<std::string>{"The page offers no gateway list."}));
  // Again: the project file is current and is not fetched.
  web.asked.clear();
  ASSERT_TRUE(InstallFromAddress("velkor:https://host/p/start.htm", web, Root()).ok);
  // The start file is fetched again each time, because it carries the version the stored project
  // is compared with.
  EXPECT_EQ(web.asked, (std::vector<std::string>{"https://host/p/VAzar.qvx", "https://host/p/Gateway.ini"}));
}

// The runtime files of this program's kind that are not installed at the
// versions the start file lists are named; the project still opens.
TEST_F(VelkorAddress, TheListedRuntimeFilesAreCheckedAgainstTheInstalledRuntime) {
  qvtest::TempDir runtime;
  const std::string folder = runtime.path().string();
  // The check picks the files of this program's own kind, so the expected names follow the pointer
  // size and the test holds in a 32-bit and in a 64-bit build.
  const bool native64 = sizeof(void*) == 8;
  const std::string panel = native64 ? "velkorpanel64.dll" : "velkorpanel.dll";
  const std::string data = native64 ? "velkordata64.dll" : "velkordata.dll";
  const std::string other = native64 ? "velkorpanel.dll" : "velkorpanel64.dll";
  for (const std::string& name : {panel, data}) {
    qvtest::WriteFileBytes(folder + "/" + name, {1});
    std::ofstream(folder + "/" + name + ".version") << "6, 2, 0, 2\n";
  }
  web.files["https://host/p/VAzar.qvx"] =
      StartFile({"Test.qvx", "202401021530", "Test.html", "Velkor.inf"}, 4,
                {{panel, "6,2,0,2"}, {data, "6.2.0.3"}, {other, "9.9.9.9"}, {"js64.dll", ""}});
  web.files["https://host/p/Test.qvx"] = Text("202401021530");
  InstallResult r = InstallFromAddress("velkor:https://host/p/start.htm", web, Root(), folder);
  ASSERT_TRUE(r.ok) << r.error;
  // One file is behind and gets a note, which quotes the version as the start file writes it. The
  // panel file passes although its separators and spaces differ, and js64.dll passes because no
  // version is listed for it.
  EXPECT_EQ(r.notes, (std::vector<std::string>{"The runtime's " + data +
                                                   " is not at the version 6.2.0.3 the project was compiled with; the "
                                                   "project may not run as it should.",
                                               "The page offers no gateway list."}));
  // At its version every file passes; without the runtime's folder nothing
  // is checked.
  std::ofstream(folder + "/" + data + ".version") << "6.2.0.3\n";
  r = InstallFromAddress("velkor:https://host/p/start.htm", web, Root(), folder);
  EXPECT_EQ(r.notes, (std::vector<std::string>{"The page offers no gateway list."}));
  // Puts the file at a wrong version first, so that the missing note below shows the check was
  // left out and did not simply pass.
  std::ofstream(folder + "/" + data + ".version") << "1\n";
  r = InstallFromAddress("velkor:https://host/p/start.htm", web, Root());
  EXPECT_EQ(r.notes, (std::vector<std::string>{"The page offers no gateway list."}));
}

// Covers other schemes, an address with nothing behind "velkor:", a scheme without a host and a
// bare path. The message repeats the address as it was given, prefix included.
TEST_F(VelkorAddress, OnlyWebAddressesAreTaken) {
  for (const char* address :
       {"velkor:file:///etc/passwd", "velkor:ftp://host/p/", "velkor:", "https://", "velkor:/p"}) {
    const InstallResult r = InstallFromAddress(address, web, Root());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, std::string("\"") + address + "\" is no velkor: address of a web page (http or https)");
  }
  EXPECT_TRUE(web.asked.empty());
}

TEST_F(VelkorAddress, AStartFileNamingAnotherFolderIsRefused) {
  web.files["http://host/VAzar.qvx"] = StartFile({"../../.bashrc", "1", "Test.html", "Velkor.inf"});
  const InstallResult r = InstallFromAddress("velkor:http://host/", web, Root());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "the start file names the project file \"../../.bashrc\", which is no plain file name");
  // The single request is the one for the start file: its bad name is refused before a project
  // file is asked for.
  EXPECT_EQ(web.asked.size(), 1u);
}

TEST_F(VelkorAddress, PackagesAreUnpackedInsideTheirFolder) {
  qvtest::TempDir work;
  const std::string good = work.path().string() + "/good.zip";
  {
    qv::zip::Writer w;
    ASSERT_TRUE(w.Open(good));
    const std::vector<std::uint8_t> start = StartFile({"Test.qvx", "1", "Test.html", "Velkor.inf"});
    ASSERT_TRUE(w.AddBytes("VAzar.qvx", start.data(), start.size(), 0));
    // The version text "1" in its stored form: 00 01 and the character. The literal is split
    // because "\11" would be one octal escape, and the size 3 is given because the data begins
    // with a zero byte.
    ASSERT_TRUE(w.AddBytes("Test.qvx",
                           "\0\1"
                           "1",
                           3, 0));
    // The archive must be closed before its bytes are read back below, or its directory would be
    // missing.
    ASSERT_TRUE(w.Close());
  }
  const std::string bad = work.path().string() + "/bad.zip";
  {
    qv::zip::Writer w;
    ASSERT_TRUE(w.Open(bad));
    // Unpacked as written, this entry would land one level above the package's folder, which is
    // the place the last check of the test looks at.
    ASSERT_TRUE(w.AddBytes("../escape.txt", "x", 1, 0));
    ASSERT_TRUE(w.Close());
  }
  web.files["https://host/demo.zip"] = qvtest::ReadFileBytes(good);
  web.files["https://host/bad.zip"] = qvtest::ReadFileBytes(bad);
  InstallResult r = InstallFromAddress("velkor:https://host/demo.zip", web, Root());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(std::filesystem::exists(r.folder + "Test.qvx"));
  // The downloaded archive itself does not stay among the unpacked files.
  EXPECT_FALSE(std::filesystem::exists(r.folder + "package.zip"));
  r = InstallFromAddress("velkor:https://host/bad.zip", web, Root());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(
      r.error,
      "the package cannot be unpacked: The entry name ../escape.txt leaves the target folder; it is not extracted.");
  EXPECT_FALSE(std::filesystem::exists(cache.path() / "escape.txt"));
}

// Both versions come from the same address and so go into the same folder. The second one lacks
// index.js, which therefore has to disappear instead of being left over.
TEST_F(VelkorAddress, AnInstalledPackageKeepsNothingOfTheVersionBefore) {
  qvtest::TempDir work;
  const std::string v1 = work.path().string() + "/v1.zip", v2 = work.path().string() + "/v2.zip";
  Pack(v1, {{"VAzar.qvx", StartText("Test.qvx")}, {"Test.qvx", "one"}, {"index.js", "var version = 1;"}});
  Pack(v2, {{"VAzar.qvx", StartText("Test.qvx")}, {"Test.qvx", "two"}});
  web.files["https://host/demo.zip"] = qvtest::ReadFileBytes(v1);
  InstallResult r = InstallFromAddress("velkor:https://host/demo.zip", web, Root());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(FilesIn(r.folder), (std::vector<std::string>{"Test.qvx", "VAzar.qvx", "index.js"}));
  web.files["https://host/demo.zip"] = qvtest::ReadFileBytes(v2);
  r = InstallFromAddress("velkor:https://host/demo.zip", web, Root());
  ASSERT_TRUE(r.ok) << r.error;
  // Version 1's script does not run with version 2.
  EXPECT_EQ(FilesIn(r.folder), (std::vector<std::string>{"Test.qvx", "VAzar.qvx"}));
  EXPECT_EQ(qvtest::ReadFileBytes(r.folder + "Test.qvx"), (std::vector<std::uint8_t>{'t', 'w', 'o'}));
}

TEST_F(VelkorAddress, APackageThatFailsToUnpackLeavesTheInstalledVersionAsItWas) {
  qvtest::TempDir work;
  const std::string v1 = work.path().string() + "/v1.zip", bad = work.path().string() + "/bad.zip";
  Pack(v1, {{"VAzar.qvx", StartText("Test.qvx")}, {"Test.qvx", "one"}, {"index.js", "var version = 1;"}});
  // The two entries in front are good, and Test.qvx differs from the installed one. The failure
  // comes with the third, which declares 10 bytes and inflates to 1 MiB, so unpacking straight
  // into the installed folder would already have changed Test.qvx.
  ASSERT_TRUE(qvziptest::WriteArchive(
      bad, {qvziptest::StoredEntry("VAzar.qvx", StartText("Test.qvx")), qvziptest::StoredEntry("Test.qvx", "three"),
            qvziptest::Declaring(qvziptest::DeflatedEntry("big.bin", std::vector<std::uint8_t>(1u << 20)), 10)}));
  web.files["https://host/demo.zip"] = qvtest::ReadFileBytes(v1);
  InstallResult r = InstallFromAddress("velkor:https://host/demo.zip", web, Root());
  ASSERT_TRUE(r.ok) << r.error;
  const std::string folder = r.folder;
  web.files["https://host/demo.zip"] = qvtest::ReadFileBytes(bad);
  r = InstallFromAddress("velkor:https://host/demo.zip", web, Root());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "the package cannot be unpacked: The entry big.bin holds more than the 10 bytes it declares.");
  // The three files of the first version are still there, and the content "one" below shows that
  // Test.qvx was not replaced.
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"Test.qvx", "VAzar.qvx", "index.js"}));
  EXPECT_EQ(qvtest::ReadFileBytes(folder + "Test.qvx"), (std::vector<std::uint8_t>{'o', 'n', 'e'}));
  // Nothing beside the installed folder.
  std::vector<std::string> top;
  // Lists the cache root itself, to catch a half-unpacked folder left beside the installed one.
  // The slash is added to match the form of r.folder.
  for (const auto& e : std::filesystem::directory_iterator(Root())) top.push_back(e.path().string() + "/");
  EXPECT_EQ(top, std::vector<std::string>{folder});
}

// Runs both ways into the cache, a package and a page, since each puts its files there by its own
// route and has to clean up after a refusal.
TEST_F(VelkorAddress, ARefusedStartFileLeavesNothingInTheCache) {
  qvtest::TempDir work;
  // A package whose start file is no start file, and a page whose start
  // file names a file outside its folder.
  const std::string noStart = work.path().string() + "/nostart.zip";
  Pack(noStart, {{"VAzar.qvx", "no start file"}, {"index.js", "var x;"}});
  web.files["https://host/nostart.zip"] = qvtest::ReadFileBytes(noStart);
  web.files["https://host/p/VAzar.qvx"] = StartFile({"../x.qvx", "1", "Test.html", "Velkor.inf"});
  for (const char* address : {"velkor:https://host/nostart.zip", "velkor:https://host/p/start.htm"}) {
    const InstallResult r = InstallFromAddress(address, web, Root());
    EXPECT_FALSE(r.ok) << address;
    EXPECT_FALSE(r.error.empty()) << address;
    // FilesIn lists files alone, so an empty folder would pass here; the next check looks for the
    // folder itself.
    EXPECT_EQ(FilesIn(Root()), std::vector<std::string>{}) << address;
    EXPECT_FALSE(std::filesystem::exists(r.folder)) << address;
  }
}

TEST(WebDownloader, RefusesOtherSchemesBeforeAnyTransfer) {
  qvtest::TempDir dir;
  std::unique_ptr<IDownloader> web = MakeWebDownloader();
  const std::string path = dir.path().string() + "/x";
  EXPECT_EQ(web->Download("file:///etc/hostname", path, 100),
            "only http and https addresses are fetched: \"file:///etc/hostname\"");
  EXPECT_FALSE(std::filesystem::exists(path));
  // Nothing listens on port 9 of this machine: the failure is named and nothing is left.
  const std::string error = web->Download("http://127.0.0.1:9/VAzar.qvx", path, 100);
  // rfind with position 0 tests whether the text starts this way. The rest of the message is the
  // reason of the failed transfer and differs between systems.
  EXPECT_EQ(error.rfind("\"http://127.0.0.1:9/VAzar.qvx\" could not be fetched: ", 0), 0u) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
  // A transfer collects its bytes under the name with ".part", so a failure must leave neither
  // that file nor the final one.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST(WebDownloader, FetchesWithinItsBoundAndFollowsOnlyWebRedirects) {
  hosttest::HttpServer server;
  server.Put("/p/VAzar.qvx", std::string(100, 'v'));
  server.Put("/p/big.qvx", std::string(5000, 'b'));
  server.Redirect("/p/moved.qvx", "/p/VAzar.qvx");
  // A redirect from a web address to a local file: checking the first address alone would not stop
  // it.
  server.Redirect("/p/local.qvx", "file:///etc/hostname");
  qvtest::TempDir dir;
  const std::string path = dir.path().string() + "/x";
  std::unique_ptr<IDownloader> web = MakeWebDownloader();
  // Exactly 100 bytes against a bound of 100 succeed, so the bound is inclusive.
  EXPECT_EQ(web->Download(server.Base() + "p/VAzar.qvx", path, 100), "");
  EXPECT_EQ(qvtest::ReadFileBytes(path).size(), 100u);
  // The redirect is followed and the bound of 100 still fits the file it leads to.
  EXPECT_EQ(web->Download(server.Base() + "p/moved.qvx", path, 100), "");
  const struct {
    const char* file;
    std::string error;
  } refused[] = {
      {"p/big.qvx", "\"" + server.Base() + "p/big.qvx\" is larger than 1000 bytes"},
      {"p/none.qvx", "\"" + server.Base() + "p/none.qvx\" could not be fetched: "},
      {"p/local.qvx", "\"" + server.Base() + "p/local.qvx\" could not be fetched: "},
  };
  for (const auto& c : refused) {
    // Removes what an earlier download left, since the checks below want the file to be absent.
    std::filesystem::remove(path);
    const std::string error = web->Download(server.Base() + c.file, path, 1000);
    // Compared by prefix: the first row gives the whole message, while the other two leave the
    // transfer's own reason open.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    EXPECT_FALSE(std::filesystem::exists(path)) << c.file;
    EXPECT_FALSE(std::filesystem::exists(path + ".part")) << c.file;
  }
}

// A server that keeps a transfer alive with a byte every half second is
// given up at the download's time bound, small files and large ones each
// at their own, and nothing is left; the progress is told as the bytes come.
TEST(WebDownloader, ADownloadIsGivenUpAtItsTimeBoundAndTellsItsProgress) {
  hosttest::HttpServer server;
  // 1000 bytes at one each half second would take over eight minutes, so the download cannot
  // finish within its bound, yet the connection is not idle either.
  server.Trickle("/p/VAzar.qvx", std::string(1000, 'v'), std::chrono::milliseconds(500));
  server.Trickle("/p/Project.qvz", std::string(1000, 'p'), std::chrono::milliseconds(500));
  qvtest::TempDir dir;
  const std::string path = dir.path().string() + "/x";
  // Filled by the progress callback with the bytes received and the size announced. The list is
  // shared by both cases and therefore cleared for each.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> told;
  DownloadLimits limits;
  limits.smallFile = std::chrono::milliseconds(1800);
  limits.largeFile = std::chrono::milliseconds(2800);
  std::unique_ptr<IDownloader> web = MakeWebDownloader(
      limits,
      [&](const std::string&, std::uint64_t received, std::uint64_t total) { told.emplace_back(received, total); });
  // Each row pairs a size limit with the time bound expected for it; the two bounds lie a second
  // apart, so a mix-up fails one of the time checks or the text.
  const struct {
    const char* file;
    std::uint64_t maxBytes;
    std::chrono::milliseconds bound;
    const char* within;
  } cases[] = {
      {"p/VAzar.qvx", kMaxSmallFileBytes, limits.smallFile, "1800 ms"},
      {"p/Project.qvz", kMaxDownloadBytes, limits.largeFile, "2800 ms"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    told.clear();
    const auto start = std::chrono::steady_clock::now();
    const std::string error = web->Download(server.Base() + c.file, path, c.maxBytes);
    const auto took = std::chrono::steady_clock::now() - start;
    // (The transfer library's own clock ends the transfer at its bound to the
    // millisecond it counts in: a few microseconds before this clock may.)
    EXPECT_GE(took, c.bound - std::chrono::milliseconds(5));
    // The upper limit leaves two seconds for a slow machine and is still far below the time the
    // full transfer would need.
    EXPECT_LT(took, c.bound + std::chrono::seconds(2));
    // Ends at the bracket because the number of bytes behind it depends on timing. The check after
    // it takes the last 12 characters, the length of " bytes came)".
    const std::string want = "\"" + server.Base() + c.file + "\" could not be fetched within " + c.within + " (";
    EXPECT_EQ(error.substr(0, want.size()), want) << error;
    EXPECT_EQ(error.substr(error.size() - 12), " bytes came)") << error;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    // The bytes as they came, against the size announced.
    ASSERT_GE(told.size(), 2u);
    // The server announces 1000 bytes, so the total is known although a handful arrive.
    EXPECT_EQ(told.back().second, 1000u);
    EXPECT_GE(told.back().first, 2u);
    // The received count may repeat but must not go down.
    for (std::size_t i = 1; i < told.size(); ++i) EXPECT_GE(told[i].first, told[i - 1].first);
  }
  // 3 << 19 is 1572864 bytes, or 1.5 MiB, and 10 << 20 is 10 MiB. A total of 0 means the size is
  // not known, and the "of" part is left out.
  EXPECT_EQ(DownloadProgressLine("https://a/p.zip", 3u << 19, 10u << 20), "fetching https://a/p.zip: 1.5 of 10.0 MiB");
  EXPECT_EQ(DownloadProgressLine("https://a/p.zip", 1u << 20, 0), "fetching https://a/p.zip: 1.0 MiB");
}

}  // namespace

// ---- packed projects opened from a file ----

TEST(PackedProject, OpensIntoItsOwnCacheFolderAndRefusesDamage) {
  qvtest::TempDir work, cache;
  const std::string root = cache.path().string() + "/";
  const std::vector<std::uint8_t> start = StartFile({"Lobby.qvx", "1", "Lobby.html", "Velkor.inf"});
  // Uses EXPECT where Pack uses ASSERT, because a function that returns a value cannot contain an
  // ASSERT.
  auto pack = [&](const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string path = work.path().string() + "/" + name;
    qv::zip::Writer w;
    EXPECT_TRUE(w.Open(path));
    for (const auto& [entry, bytes] : entries) EXPECT_TRUE(w.AddBytes(entry, bytes.data(), bytes.size(), 0));
    EXPECT_TRUE(w.Close());
    return path;
  };
  const std::string startText(start.begin(), start.end());
  const std::string good =
      pack("Lobby.qvz", {{"VAzar.qvx", startText}, {"Lobby.qvx", "LIST"}, {"Velkor.ini", "[Velkor]\r\n"}});
  std::string folder, error;
  ASSERT_TRUE(OpenPackage(good, root, folder, error)) << error;
  EXPECT_EQ(folder.rfind(root + "packages/", 0), 0u);
  // The start file and the settings are there at once; the runtime's
  // readers wait for the others.
  EXPECT_TRUE(std::filesystem::exists(folder + "VAzar.qvx"));
  EXPECT_TRUE(std::filesystem::exists(folder + "Velkor.ini"));
  // OpenPackage returns before the other files are written, so reading this one without waiting
  // could find it missing.
  qv::AwaitFile(folder + "Lobby.qvx");
  EXPECT_EQ(qvtest::ReadFileBytes(folder + "Lobby.qvx"), (std::vector<std::uint8_t>{'L', 'I', 'S', 'T'}));
  // A file of an earlier build does not stay beside the new one.
  qvtest::WriteFileBytes(folder + "Old.qvx", {1});
  std::string again;
  // The same package path leads to the same folder, whose content is replaced as a whole; that is
  // why the planted Old.qvx has to vanish.
  ASSERT_TRUE(OpenPackage(good, root, again, error)) << error;
  EXPECT_EQ(again, folder);
  EXPECT_FALSE(std::filesystem::exists(folder + "Old.qvx"));
  // The folder it replaced goes behind the runtime's start.
  FinishRemovals();
  std::vector<std::string> packages;
  for (const auto& e : std::filesystem::directory_iterator(root + "packages"))
    packages.push_back(e.path().string() + "/");
  EXPECT_EQ(packages, std::vector<std::string>{folder});
  // What a runtime that was killed while it unpacked left goes with the
  // next open, unless it is recent (another runtime may be unpacking).
  const std::string place = folder.substr(0, folder.size() - 1);
  for (const char* name : {".new-killed", ".new-recent"}) {
    std::filesystem::create_directories(place + name + "/images");
    qvtest::WriteFileBytes(place + name + "/images/a.png", {1});
  }
  // Set after the files were created, since creating entries in a folder renews its time. An hour
  // counts as old enough to remove; the other folder keeps its fresh time and stays.
  std::filesystem::last_write_time(place + ".new-killed",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  ASSERT_TRUE(OpenPackage(good, root, again, error)) << error;
  FinishRemovals();
  EXPECT_FALSE(std::filesystem::exists(place + ".new-killed"));
  EXPECT_TRUE(std::filesystem::exists(place + ".new-recent/images/a.png"));
  std::filesystem::remove_all(place + ".new-recent");

  // Damaged: cut short, an entry leaving the folder, no start file, missing.
  const std::string cut = work.path().string() + "/Cut.qvz";
  std::vector<std::uint8_t> bytes = qvtest::ReadFileBytes(good);
  // A ZIP archive has its directory at the end, so half of the file has lost it.
  bytes.resize(bytes.size() / 2);
  qvtest::WriteFileBytes(cut, bytes);
  // The package folder lies two levels below the root, so this entry aims at the root itself. The
  // last two checks look there and one level lower.
  const std::string escape = pack("Escape.qvz", {{"VAzar.qvx", startText}, {"../../escape.txt", "x"}});
  const std::string noStart = pack("NoStart.qvz", {{"Lobby.qvx", "LIST"}});
  const std::string missing = work.path().string() + "/Missing.qvz";
  const struct {
    std::string path;
    std::string prefix;
  } cases[] = {
      {cut, "the package \"" + cut + "\" cannot be opened: "},
      {escape,
       "the package \"" + escape +
           "\" cannot be opened: The entry name ../../escape.txt leaves the target folder; it is not extracted."},
      {noStart, "the package \"" + noStart + "\" is no compiled project: \""},
      {missing, "the package \"" + missing + "\" does not exist"},
  };
  for (const auto& c : cases) {
    std::string f, e;
    EXPECT_FALSE(OpenPackage(c.path, root, f, e)) << c.path;
    EXPECT_EQ(e.substr(0, c.prefix.size()), c.prefix) << e;
    // The folder may be left empty when the package is refused before one is chosen, so its
    // absence is checked just when a path was given.
    if (!f.empty()) {
      EXPECT_FALSE(std::filesystem::exists(f)) << "a refused package leaves no folder";
    }
  }
  EXPECT_FALSE(std::filesystem::exists(cache.path() / "escape.txt"));
  EXPECT_FALSE(std::filesystem::exists(cache.path() / "packages" / "escape.txt"));
}

TEST(PackedProject, APackageOfThousandsOfEntriesOpensWithoutSearchingForEachEntry) {
  // Unpacking once searched the archive for every entry: 5,000 entries took
  // half a minute. Read in one pass they take a fraction of a second.
  qvtest::TempDir work, cache;
  const std::string package = work.path().string() + "/Many.qvz";
  {
    qv::zip::Writer w;
    ASSERT_TRUE(w.Open(package));
    const std::string start = StartText("Many.qvx");
    ASSERT_TRUE(w.AddBytes("VAzar.qvx", start.data(), start.size(), 0));
    // The entries are empty, so the time measured goes into finding and creating them and not into
    // copying bytes. With the start file they make 5001.
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(w.AddBytes("images/" + std::to_string(i) + ".png", "", 0, 0));
    ASSERT_TRUE(w.Close());
  }
  std::string folder, error;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(OpenPackage(package, cache.path().string() + "/", folder, error)) << error;
  // Belongs inside the measured time: OpenPackage alone returns while files are still to be
  // written.
  FinishRemovals();  // the files the runtime did not ask for yet
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(FilesIn(folder).size(), 5001u);
  EXPECT_LT(seconds, 10.0);
}

// A package of thousands of files opens with its start file; the others
// are written behind the runtime's start, a file the runtime asks for
// first at once (named as a system that ignores case names it), and an
// open of the same package again stops the earlier writing first.
TEST(PackedProject, AManyFilePackageOpensAtOnceAndWritesWhatTheRuntimeAsksForFirst) {
  qvtest::TempDir work, cache;
  const std::string root = cache.path().string() + "/";
  // Builds the same set of names each time; the fill letter tells later which build a file on disk
  // came from.
  const auto build = [&](const std::string& name, char fill) {
    const std::string path = work.path().string() + "/" + name;
    qv::zip::Writer w;
    EXPECT_TRUE(w.Open(path));
    const std::string start = StartText("Many.qvx");
    EXPECT_TRUE(w.AddBytes("VAzar.qvx", start.data(), start.size(), 0));
    for (int i = 0; i < 3000; ++i) {
      const std::string bytes(64, fill);
      EXPECT_TRUE(w.AddBytes("images/" + std::to_string(i) + ".png", bytes.data(), bytes.size(), 0));
    }
    EXPECT_TRUE(w.AddBytes("Scripts/Index.js", "var a;", 6, 0));
    EXPECT_TRUE(w.Close());
    return path;
  };
  const std::string first = build("Many.qvz", 'a');
  std::string folder, error;
  ASSERT_TRUE(OpenPackage(first, root, folder, error)) << error;
  // Asked for in lower case although the entry is "Scripts/Index.js": the wait has to match names
  // without regard to case. The file itself keeps the package's spelling, under which it is read.
  qv::AwaitFile(folder + "scripts/index.js");
  EXPECT_EQ(qvtest::ReadFileBytes(folder + "Scripts/Index.js"),
            (std::vector<std::uint8_t>{'v', 'a', 'r', ' ', 'a', ';'}));
  // The same package, rebuilt, opened again while its files are written.
  const std::string second = work.path().string() + "/Many.qvz";
  // Built under another name and then moved over the first package, so the path, and with it the
  // folder, stays the same. An earlier unpacking that still has the old archive open can go on
  // reading it.
  std::filesystem::rename(build("Other.qvz", 'b'), second);
  std::string again;
  ASSERT_TRUE(OpenPackage(second, root, again, error)) << error;
  ASSERT_EQ(again, folder);
  // Waits for the last image, which has to come from the second build even if the first had not
  // reached it yet.
  qv::AwaitFile(folder + "images/2999.png");
  EXPECT_EQ(qvtest::ReadFileBytes(folder + "images/2999.png"), std::vector<std::uint8_t>(64, 'b'));
  FinishRemovals();
  const std::vector<std::string> files = FilesIn(folder);
  // 3000 images, the script and the start file.
  EXPECT_EQ(files.size(), 3002u);
  for (const std::string& f : files) {
    if (f.rfind("images/", 0) == 0) {
      // One image filled with 'a' would mean that the first unpacking was still writing after the
      // second had begun.
      ASSERT_EQ(qvtest::ReadFileBytes(folder + f), std::vector<std::uint8_t>(64, 'b')) << f;
    }
  }
}

TEST(PackedProject, ZipBombsAreRefusedWithTheirReasonAndLeaveNothing) {
  qvtest::TempDir work, cache;
  const std::string root = cache.path().string() + "/";
  const std::string start = StartText("Bomb.qvx");
  const std::string lying = work.path().string() + "/Lying.qvz", huge = work.path().string() + "/Huge.qvz",
                    many = work.path().string() + "/Many.qvz";
  // Declares 1 KiB and inflates to 64 MiB; declares 300 MiB in all; holds
  // more entries than a package may.
  ASSERT_TRUE(qvziptest::WriteArchive(
      lying, {qvziptest::StoredEntry("VAzar.qvx", start),
              qvziptest::Declaring(qvziptest::DeflatedEntry("Bomb.qvx", std::vector<std::uint8_t>(64u << 20)), 1024)}));
  // The two entries hold 10 bytes each but declare 150 MiB each. Their sum of 300 MiB is over the
  // limit of 268435456 bytes (256 MiB), so the declared sizes are enough for a refusal.
  ASSERT_TRUE(qvziptest::WriteArchive(
      huge, {qvziptest::StoredEntry("VAzar.qvx", start),
             qvziptest::Declaring(qvziptest::DeflatedEntry("a.bin", std::vector<std::uint8_t>(10)), 150u << 20),
             qvziptest::Declaring(qvziptest::DeflatedEntry("b.bin", std::vector<std::uint8_t>(10)), 150u << 20)}));
  std::vector<qvziptest::HandmadeEntry> entries{qvziptest::StoredEntry("VAzar.qvx", start)};
  // With the start file there are 10001 entries, one more than the limit of 10000.
  for (int i = 0; i < 10000; ++i) entries.push_back(qvziptest::StoredEntry(std::to_string(i), ""));
  ASSERT_TRUE(qvziptest::WriteArchive(many, entries));
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {lying, "The entry Bomb.qvx holds more than the 1024 bytes it declares."},
      {huge, "The archive " + huge + " unpacks to more than 268435456 bytes."},
      {many, "The archive " + many + " holds 10001 entries; at most 10000 are unpacked."},
  };
  for (const auto& c : cases) {
    std::string folder, error;
    EXPECT_FALSE(OpenPackage(c.path, root, folder, error)) << c.path;
    EXPECT_EQ(error, "the package \"" + c.path + "\" cannot be opened: " + c.reason);
    // Checked after each package, so what one case leaves behind is not blamed on the next.
    EXPECT_EQ(FilesIn(root), std::vector<std::string>{}) << c.path;
  }
}

TEST(PackageCache, IsAFolderOfTheUsersOwn) {
  qvtest::TempDir work, cache;
  // The root does not exist yet: OpenPackage has to create it, and the mode checked below is the
  // one it chose.
  const std::string root = cache.path().string() + "/velkor/";
  const std::string package = work.path().string() + "/Lobby.qvz";
  Pack(package, {{"VAzar.qvx", StartText("Lobby.qvx")}, {"Lobby.qvx", "LIST"}});
  std::string folder, error;
  ASSERT_TRUE(OpenPackage(package, root, folder, error)) << error;
  FinishRemovals();
  struct stat st {};
  ASSERT_EQ(::stat(root.c_str(), &st), 0);
  // The mask removes the bits for the file type and leaves the permissions; 0700 gives the owner
  // alone access.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(PackageCache, WithoutAHomeOrCacheFolderNothingIsUnpackedAndTheReasonIsGiven) {
  // No shared folder such as /tmp stands in for the user's own.
  qvtest::ScopedEnv home("HOME", nullptr), cacheHome("XDG_CACHE_HOME", nullptr), run("XDG_RUNTIME_DIR", nullptr);
  EXPECT_EQ(DefaultCacheRoot(), "");
  qvtest::TempDir work;
  const std::string package = work.path().string() + "/Lobby.qvz";
  Pack(package, {{"VAzar.qvx", StartText("Lobby.qvx")}, {"Lobby.qvx", "LIST"}});
  std::string folder, error;
  // An empty root is refused and not taken as a relative path, which would unpack into the current
  // folder.
  EXPECT_FALSE(OpenPackage(package, "", folder, error));
  const std::string reason =
      "there is no cache folder of the user's own to unpack into: neither XDG_CACHE_HOME nor HOME is set";
  EXPECT_EQ(error, "the package \"" + package + "\" cannot be opened: " + reason);
  FakeDownloader web;
  const InstallResult r = InstallFromAddress("velkor:https://host/p/start.htm", web, "");
  EXPECT_FALSE(r.ok);
  // Same reason as above but without the package's name, because here no package file is involved.
  // It is found before a request is made, so the list of addresses stays empty.
  EXPECT_EQ(r.error, reason);
  EXPECT_TRUE(web.asked.empty());
}
