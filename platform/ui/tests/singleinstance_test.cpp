/*
 * Checks that the first start of a program holds a name and that later starts can hand it a text.
 * Acquire claims the name inside a folder, Listen then serves a Unix socket there, and
 * HandOverToRunningInstance connects to it as a second start would. The received texts come in
 * through a handler, so the tests wait for them before comparing. Each fixture test works in its
 * own temporary folder.
 */
#include "qvui/singleinstance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qvui::CSingleInstance;

namespace {

// What the running instance received, with a wait for the next text.
class Received {
 public:
  // The handler captures this, so the object must outlive the instance that calls it.
  std::function<void(const std::string&)> Handler() {
    return [this](const std::string& text) {
      std::lock_guard lock(m_mutex);
      m_texts.push_back(text);
      m_changed.notify_all();
    };
  }
  // Counts every text since the start, not just new ones, so a text that came before the call is
  // not missed. After five seconds it gives up and returns false.
  bool WaitFor(std::size_t count) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, 5s, [&] { return m_texts.size() >= count; });
  }
  // Returns a copy made under the lock, so the caller can compare it while the handler may still
  // add texts.
  std::vector<std::string> Texts() {
    std::lock_guard lock(m_mutex);
    return m_texts;
  }

 private:
  // Guards m_texts, which the handler fills while the test thread waits or reads.
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<std::string> m_texts;
};

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/qv-instance-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = pattern;
    // Neither "run" nor "quorvel" exists yet, so Acquire has to create both levels.
    folder = root + "/run/quorvel/";
  }
  void TearDown() override { fs::remove_all(root); }
  std::string root, folder;
};

TEST_F(SingleInstanceTest, TheFirstStartHoldsTheNameAndALaterOneFindsItTaken) {
  std::string error;
  // All three live in one process, so the name has to clash between objects and not merely between
  // processes.
  CSingleInstance first, second, otherName;
  EXPECT_EQ(first.Acquire(folder, "quorvel-:1", error), CSingleInstance::Result::kFirst) << error;
  // kOther means that the name is held elsewhere. It is an expected result, distinct from kFailed,
  // where the folder could not be used.
  EXPECT_EQ(second.Acquire(folder, "quorvel-:1", error), CSingleInstance::Result::kOther) << error;
  // Another display is another instance.
  EXPECT_EQ(otherName.Acquire(folder, "quorvel-:2", error), CSingleInstance::Result::kFirst) << error;
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  // 0700 keeps other users out of the folder that holds the socket.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(SingleInstanceTest, ALaterStartHandsItsTextToTheRunningInstance) {
  std::string error;
  Received received;  // before the instance, whose listener fills it
  CSingleInstance first;
  ASSERT_EQ(first.Acquire(folder, "quorvel-:1", error), CSingleInstance::Result::kFirst);
  ASSERT_TRUE(first.Listen(received.Handler(), error)) << error;
  struct stat st {};
  // lstat doesn't follow links, so a symbolic link to a socket would not pass the next check.
  ASSERT_EQ(::lstat(first.GetSocketPath().c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A name with blanks and a start without a file (an empty text) both
  // arrive as they were sent.
  const std::string text = "/home/designer/my projects/Living Room.qvp";
  // The calls come one after the other, the second after the first has returned, so the texts can
  // be compared in sending order.
  EXPECT_TRUE(qvui::HandOverToRunningInstance(folder, "quorvel-:1", text, 2s, error)) << error;
  EXPECT_TRUE(qvui::HandOverToRunningInstance(folder, "quorvel-:1", "", 2s, error)) << error;
  ASSERT_TRUE(received.WaitFor(2));
  EXPECT_EQ(received.Texts(), (std::vector<std::string>{text, ""}));
}

TEST_F(SingleInstanceTest, TheNameIsFreeAgainWhenTheInstanceEnds) {
  std::string error;
  std::string socketPath;
  {
    CSingleInstance first;
    ASSERT_EQ(first.Acquire(folder, "quorvel-:1", error), CSingleInstance::Result::kFirst);
    ASSERT_TRUE(first.Listen([](const std::string&) {}, error));
    // The path is copied out because the instance is gone when the test looks for the file.
    socketPath = first.GetSocketPath();
  }
  // The end of the scope must remove the socket file as well as free the name, which the new
  // instance then claims.
  EXPECT_FALSE(fs::exists(socketPath));
  CSingleInstance next;
  EXPECT_EQ(next.Acquire(folder, "quorvel-:1", error), CSingleInstance::Result::kFirst);
}

TEST_F(SingleInstanceTest, AHandOverWithoutARunningInstanceFailsAfterItsWait) {
  std::string error;
  // Nothing has acquired the name, so the wait of 50 ms runs out. The error names the socket path:
  // the folder, the instance name and ".sock".
  EXPECT_FALSE(qvui::HandOverToRunningInstance(folder, "quorvel-:1", "/a.qvp", 50ms, error));
  EXPECT_EQ(error, "the running instance does not answer on \"" + folder + "quorvel-:1.sock\"");
}

TEST_F(SingleInstanceTest, TooLongATextIsRefusedOnBothSides) {
  std::string error;
  Received received;  // before the instance, whose listener fills it
  CSingleInstance first;
  ASSERT_EQ(first.Acquire(folder, "quorvel-:1", error), CSingleInstance::Result::kFirst);
  ASSERT_TRUE(first.Listen(received.Handler(), error));
  // One byte over the limit. The sending side refuses it itself with an error of its own,
  // different from the one for a missing instance.
  const std::string tooLong(qvui::kMaxHandOverBytes + 1, 'x');
  EXPECT_FALSE(qvui::HandOverToRunningInstance(folder, "quorvel-:1", tooLong, 1s, error));
  EXPECT_EQ(error, "the command line is too long to hand over");

  // A sender that announces more than the listener takes gets no answer
  // and its text is not passed on; the listener goes on serving.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The structure is zeroed and at most its size less one is copied, so the path always ends with
  // a null byte.
  std::strncpy(address.sun_path, first.GetSocketPath().c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The length is sent with its low byte first: 1 + 0 * 256 + 1 * 65536 = 65537.
  const unsigned char prefix[4] = {0x01, 0x00, 0x01, 0x00};  // 65537 bytes
  ASSERT_EQ(::write(fd, prefix, 4), 4);
  char answer[4];
  // A read of 0 bytes means that the other end closed the connection without sending anything.
  EXPECT_EQ(::read(fd, answer, sizeof answer), 0);  // closed without "ok"
  ::close(fd);
  EXPECT_TRUE(qvui::HandOverToRunningInstance(folder, "quorvel-:1", "/b.qvp", 2s, error)) << error;
  ASSERT_TRUE(received.WaitFor(1));
  // The refused text left no trace: the later hand-over is the only entry.
  EXPECT_EQ(received.Texts(), (std::vector<std::string>{"/b.qvp"}));
}

TEST_F(SingleInstanceTest, AFolderOfAnotherKindIsRefused) {
  ASSERT_TRUE(fs::create_directories(root + "/run"));
  {
    // A regular file now stands where the folder should be, so Acquire can neither create the
    // folder nor use what is there.
    std::FILE* f = std::fopen((root + "/run/quorvel").c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
  }
  std::string error;
  CSingleInstance first;
  EXPECT_EQ(first.Acquire(folder, "quorvel-:1", error), CSingleInstance::Result::kFailed);
  EXPECT_EQ(error, "the folder \"" + folder + "\" is not a folder of this user");
  CSingleInstance none;
  EXPECT_EQ(none.Acquire("", "quorvel-:1", error), CSingleInstance::Result::kFailed);
  EXPECT_EQ(error,
            "there is no folder of the user's own for the running instance: neither XDG_RUNTIME_DIR, "
            "XDG_CACHE_HOME nor HOME is set");
}

TEST(SingleInstanceNames, TheDisplayMakesTheNameAndOddCharactersBecomeUnderscores) {
  // Slashes turn into underscores while dots, colons and hyphens stay, so "../x/y" becomes
  // ".._x_y" and the name can't lead out of its folder. A null display leaves just the prefix.
  const struct {
    const char* display;
    const char* name;
  } cases[] = {
      {":0", "quorvel-:0"},
      {"localhost:10.0", "quorvel-localhost:10.0"},
      {"wayland-0", "quorvel-wayland-0"},
      {"../x/y", "quorvel-.._x_y"},
      {"", "quorvel-"},
      {nullptr, "quorvel-"},
  };
  for (const auto& c : cases) EXPECT_EQ(qvui::InstanceNameForDisplay("quorvel", c.display), c.name) << c.name;
}

TEST(SingleInstanceNames, TheFolderIsTheRuntimeFolderOrTheCache) {
  // The variables as they were, put back at the end.
  struct Saved {
    // The optional tells a variable that was not set from one that was set to an empty text, as
    // the two are restored differently.
    const char* name;
    std::optional<std::string> value;
  } saved[] = {{"XDG_RUNTIME_DIR", {}}, {"XDG_CACHE_HOME", {}}};
  for (Saved& s : saved)
    if (const char* v = std::getenv(s.name)) s.value = v;
  ::setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
  // EXPECT lets the test run on after a mismatch, so the variables are put back in that case too.
  EXPECT_EQ(qvui::DefaultInstanceFolder("quorvel"), "/run/user/1000/quorvel/");
  ::setenv("XDG_RUNTIME_DIR", "relative", 1);
  ::setenv("XDG_CACHE_HOME", "/home/u/.cache", 1);
  // A relative runtime folder is passed over, since it would depend on the current directory. The
  // cache folder takes its place, with "instance" as an extra level.
  EXPECT_EQ(qvui::DefaultInstanceFolder("quorvel"), "/home/u/.cache/quorvel/instance/");
  // The environment belongs to the whole process, so changed values would reach tests that run
  // later.
  for (const Saved& s : saved) {
    if (s.value)
      ::setenv(s.name, s.value->c_str(), 1);
    else
      ::unsetenv(s.name);
  }
}

}  // namespace
