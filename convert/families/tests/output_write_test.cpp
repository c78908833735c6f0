// The compile's writers of whole output files: a file that cannot be
// written is said with its path and the system's reason; only a name too
// long for the file system is said as a project pathname too long.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "qvconvert/odn.h"
#include "qvconvert/zkt.h"
#include "vtest.h"

namespace fs = std::filesystem;

namespace {

// The data file writer of the keypad families, reached as the family does.
class KeypadProject : public CZKTProjectConversion {
 public:
  int Save(const std::string& path, const std::vector<BYTE>& bytes) {
    m_file = bytes;
    return SaveFile(path);
  }
};

struct Writer {
  const char* name;
  // The folder the writer writes below, made by the writer's own start.
  std::function<std::string(const std::string& dir)> base;
  // Writes the file at the name below the base; true when written.
  std::function<bool(const std::string& name)> write;
  bool makesFolders;  // a missing folder is made, not a failure
};

struct Case {
  const char* what;
  // Prepares the base and gives the file's name below it.
  std::function<std::string(const std::string& base)> prepare;
  // The error the writers report ("%s" the file's path), "" when written.
  const char* error;
  const char* errorWhenFoldersAreMade;
};

constexpr const char* kTooLong = "Could not compile this project because the project pathname is too long.";

}  // namespace

TEST(OutputWrites, AFailedWriteIsSaidByItsCauseAndOnlyATooLongNameAsAPathnameTooLong) {
  vtest::UsePanel("OPLU");
  const bool superuser = ::geteuid() == 0;
  const Case cases[] = {
      {"folder missing", [](const std::string&) { return std::string("missing/out.bin"); },
       "The file \"%s\" cannot be written: No such file or directory.", ""},
      {"a file where the folder is",
       [](const std::string& base) {
         std::ofstream(base + "/plain") << "x";
         return std::string("plain/out.bin");
       },
       "The file \"%s\" cannot be written: Not a directory.", "The file \"%s\" cannot be written: Not a directory."},
      {"unwritable folder",
       [](const std::string& base) {
         fs::create_directories(base + "/locked");
         ::chmod((base + "/locked").c_str(), 0555);
         return std::string("locked/out.bin");
       },
       "The file \"%s\" cannot be written: Permission denied.",
       "The file \"%s\" cannot be written: Permission denied."},
      {"a name too long", [](const std::string&) { return std::string(300, 'n') + ".bin"; }, kTooLong, kTooLong},
  };
  for (const Case& c : cases) {
    // The superuser writes into any folder.
    if (superuser && std::string(c.what) == "unwritable folder") continue;
    qvtest::TempDir dir;
    vtest::Sink sink;
    KeypadProject whole;
    whole.SetCompileSink(&sink);
    KeypadProject keypad;
    keypad.SetCompileSink(&sink);
    COdnProjectConversion package;
    package.SetCompileSink(&sink);
    const std::vector<BYTE> bytes = {'n', 'e', 'w'};
    const Writer writers[] = {
        {"whole output file", [](const std::string& d) { return d; },
         [&](const std::string& name) { return whole.WriteWholeOutputFile(dir.file(name), bytes); }, false},
        {"keypad data file", [](const std::string& d) { return d; },
         [&](const std::string& name) { return keypad.Save(dir.file(name), bytes) == 1; }, false},
        {"package file",
         [&](const std::string& d) {
           package.SetProjectName((d + "/Show.qvz").c_str());
           package.SetTarget("ODN");
           package.SetPanelSize(SIZE{800, 480});
           EXPECT_NE(package.BeginConvertProject(), 0);
           return d + "/Show.Odn";
         },
         [&](const std::string& name) { return package.WritePackageFile(name, bytes.data(), bytes.size()); }, true},
    };
    for (const Writer& w : writers) {
      SCOPED_TRACE(std::string(c.what) + ", " + w.name);
      sink.messages.clear();
      const std::string base = w.base(dir.path());
      const std::string name = c.prepare(base);
      const std::string path = base + "/" + name;
      const std::string format = w.makesFolders ? c.errorWhenFoldersAreMade : c.error;
      const bool written = w.write(name);
      if (format.empty()) {
        EXPECT_TRUE(written);
        EXPECT_TRUE(sink.Texts(qv::kCompileError).empty());
        continue;
      }
      EXPECT_FALSE(written);
      std::string expected = format;
      if (const size_t at = expected.find("%s"); at != std::string::npos) expected.replace(at, 2, path);
      EXPECT_EQ(sink.Texts(qv::kCompileError), std::vector<std::string>{expected});
      std::error_code ec;
      EXPECT_FALSE(fs::exists(path, ec));
    }
    if (fs::exists(dir.file("locked"))) ::chmod(dir.file("locked").c_str(), 0755);
  }
}
