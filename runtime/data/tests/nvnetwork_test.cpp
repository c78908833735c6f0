// The socket library over real loopback sockets: states, the error codes
// of a name that does not resolve and of a peer that closed, the service
// thread's events for a socket with a sink, the counted start-ups, and the
// threads and locks underneath.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "velkordata/nvnetwork.h"
#include "velkordata/nvos.h"

using namespace NvNetwork;
using NvOs::COSThread;

namespace {

// Waits until the condition holds, at most five seconds.
template <class Condition>
bool WaitUntil(Condition condition) {
  // A steady clock keeps the limit right even if the system time is set while a test waits.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    // The limit is looked at only after the condition has failed, so a condition that holds at
    // once returns without a sleep. A condition with side effects, such as an accept or a receive,
    // is not called again once it has held.
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// A listening socket on the loopback address at a port of the system's.
struct Listener {
  // The checks here are EXPECT because a fatal ASSERT returns from its function, which a
  // constructor does not allow. After a failure the construction goes on.
  Listener() {
    NvError::CError error;
    EXPECT_TRUE(CWinSockApi::Create(handle, AF_INET, SOCK_STREAM, IPPROTO_TCP, error));
    // Port 0 lets the system choose a free port, so tests do not collide on a fixed one. The
    // number exists only after the bind, which is why it is read back with GetSockName below.
    EXPECT_TRUE(CWinSockApi::Bind(handle, "127.0.0.1", 0, AF_INET, error));
    EXPECT_TRUE(CWinSockApi::Listen(handle, 4, error));
    SocketAddress address;
    EXPECT_TRUE(CWinSockApi::GetSockName(handle, address, error));
    port = address.port;
  }
  ~Listener() {
    NvError::CError error;
    if (peer != INVALID_SOCKET) CWinSockApi::CloseSocket(peer, error);
    CWinSockApi::CloseSocket(handle, error);
  }
  // Takes the waiting connection.
  bool Accept() {
    NvError::CError error;
    SocketAddress from;
    return WaitUntil([&] { return CWinSockApi::Accept(handle, peer, from, error); }) && from.address == "127.0.0.1";
  }
  // A failed ASSERT leaves only this helper, not the test that called it. The second check demands
  // that one call takes the whole text.
  void Send(const std::string& text) {
    NvError::CError error;
    int sent = 0;
    ASSERT_TRUE(CWinSockApi::Send(peer, text.data(), static_cast<int>(text.size()), sent, error));
    ASSERT_EQ(sent, static_cast<int>(text.size()));
  }
  void ClosePeer() {
    NvError::CError error;
    CWinSockApi::CloseSocket(peer, error);
    // Marks the peer as closed, so the destructor does not close the same handle a second time.
    peer = INVALID_SOCKET;
  }
  SOCKET handle = INVALID_SOCKET;
  SOCKET peer = INVALID_SOCKET;
  unsigned short port = 0;
};

TEST(NvSocket, ANewSocketIsIdleWithoutAHandleAndCountsOneStartUpWhileItLives) {
  // The count is shared by all sockets of the process, so the test compares against the value it
  // found.
  const int before = CWinSockApi::GetStartupCount();
  {
    CSocketTCP socket(nullptr);
    EXPECT_EQ(socket.GetState(), kIdle);
    // Starts as a value other than INVALID_SOCKET, so the check below shows that GetHandle wrote
    // it.
    SOCKET handle = 0;
    EXPECT_TRUE(socket.GetHandle(handle));
    EXPECT_EQ(handle, INVALID_SOCKET);
    EXPECT_TRUE(socket.Close());
    EXPECT_EQ(socket.GetState(), kIdle);
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_EQ(CWinSockApi::GetStartupCount(), before + 1);
  }
  EXPECT_EQ(CWinSockApi::GetStartupCount(), before);
}

TEST(NvSocket, StartUpsAndCleanUpsAreCountedAndACleanUpWithoutAStartUpDoesNothing) {
  const int before = CWinSockApi::GetStartupCount();
  // The next call must be a clean-up without a start-up, which holds only if nothing before this
  // test left one counted. From there the count goes 0, 2, 0, and the third clean-up is refused
  // and leaves it at 0.
  ASSERT_EQ(before, 0);
  EXPECT_FALSE(CWinSockApi::Cleanup());
  EXPECT_TRUE(CWinSockApi::Startup(1, 1));
  EXPECT_TRUE(CWinSockApi::Startup(1, 1));
  EXPECT_EQ(CWinSockApi::GetStartupCount(), 2);
  EXPECT_TRUE(CWinSockApi::Cleanup());
  EXPECT_TRUE(CWinSockApi::Cleanup());
  EXPECT_FALSE(CWinSockApi::Cleanup());
  EXPECT_EQ(CWinSockApi::GetStartupCount(), 0);
}

TEST(NvSocket, AHostThatDoesNotResolveOrNoHostFailsTheConnectWithItsError) {
  // A name that is looked up and not found gives 11001. An empty host and a null host both give
  // -1. The ending .invalid is reserved, so no real host can have that name.
  const struct {
    const char* host;
    int error;
  } rows[] = {{"no-such-host.invalid", 11001}, {"", -1}, {nullptr, -1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.host ? row.host : "(null)");
    // A new socket for each row, so no error or state carries over from the row before.
    CSocketTCP socket(nullptr);
    EXPECT_FALSE(socket.Connect(row.host, 80, nullptr, 0));
    EXPECT_EQ(socket.GetLastError(), row.error);
    EXPECT_EQ(socket.GetState(), kConnectFailed);
  }
}

// Without a sink the user polls: the connect completes when the socket is
// writable, a receive with nothing there gives 0 bytes and no error, one
// after the peer closed fails with "not connected".
TEST(NvSocket, APolledSocketConnectsReceivesAndSeesThePeerClose) {
  Listener server;
  CSocketTCP socket(nullptr);
  ASSERT_TRUE(socket.Connect("127.0.0.1", server.port, nullptr, 0));
  // The connect may be finished or still under way when the call returns, so both states are right
  // here.
  EXPECT_TRUE(socket.GetState() == kConnectStarted || socket.GetState() == kConnected) << socket.GetState();
  ASSERT_TRUE(WaitUntil([&] { return socket.IsWritable(); }));
  EXPECT_EQ(socket.GetState(), kConnected);
  EXPECT_TRUE(socket.IsConnected());
  ASSERT_TRUE(server.Accept());

  char buffer[64] = {};
  // Starts at -1 to show that the empty receive sets the count to 0 and does not merely leave it
  // alone.
  int received = -1;
  EXPECT_TRUE(socket.Receive(buffer, sizeof buffer, received));
  EXPECT_EQ(received, 0);
  EXPECT_EQ(socket.GetLastError(), 0);
  EXPECT_FALSE(socket.IsReadable());

  server.Send("hello");
  ASSERT_TRUE(WaitUntil([&] { return socket.IsReadable(); }));
  ASSERT_TRUE(socket.Receive(buffer, sizeof buffer, received));
  EXPECT_EQ(std::string(buffer, static_cast<size_t>(received)), "hello");
  int sent = 0;
  EXPECT_TRUE(socket.Send("back", 4, sent));
  EXPECT_EQ(sent, 4);

  // The peer takes what was sent and closes: an orderly end.
  char back[8] = {};
  int got = 0;
  NvError::CError error;
  // A call that succeeds is not enough, since it may have brought nothing yet. The wait ends when
  // one call gives all 4 bytes.
  ASSERT_TRUE(WaitUntil([&] { return CWinSockApi::Recv(server.peer, back, sizeof back, got, error) && got == 4; }));
  EXPECT_EQ(std::string(back, 4), "back");
  server.ClosePeer();
  // The close makes the socket readable although no data is there. The receive then tells the two
  // cases apart: an idle peer gave true with 0 bytes, a closed one gives false with 0 bytes.
  ASSERT_TRUE(WaitUntil([&] { return socket.IsReadable(); }));
  EXPECT_FALSE(socket.Receive(buffer, sizeof buffer, received));
  EXPECT_EQ(received, 0);
  EXPECT_EQ(socket.GetLastError(), 10057);

  EXPECT_TRUE(socket.Shutdown(SHUT_RDWR));
  EXPECT_EQ(socket.GetState(), kIdle);
  SOCKET handle = 0;
  socket.GetHandle(handle);
  EXPECT_EQ(handle, INVALID_SOCKET);
}

TEST(NvSocket, AConnectToAClosedPortCompletesAsAnErrorNotAsWritable) {
  unsigned short port = 0;
  {
    // The listener lives only in this block. Its destructor closes the socket and leaves a port
    // number at which it no longer listens.
    Listener gone;
    port = gone.port;
  }
  CSocketTCP socket(nullptr);
  // The refusal can already be known when Connect returns. Then the failed state is all there is
  // to check, and there is no pending connect to wait for.
  if (!socket.Connect("127.0.0.1", port, nullptr, 0)) {
    EXPECT_EQ(socket.GetState(), kConnectFailed);
    return;
  }
  // Refused at once or soon: never writable, never connected.
  qvnet::SelectSet except;
  SOCKET handle = INVALID_SOCKET;
  socket.GetHandle(handle);
  except.Add(handle);
  int ready = 0;
  NvError::CError error;
  // Waits for the refusal to arrive before the checks below. Without this wait, a false from
  // IsWritable could just mean that the connect was still pending.
  ASSERT_TRUE(CWinSockApi::Select(nullptr, nullptr, &except, 5, 0, ready, error));
  EXPECT_EQ(ready, 1);
  EXPECT_FALSE(socket.IsWritable());
  EXPECT_FALSE(socket.IsConnected());
}

// A sink that writes down what it hears, from the service thread.
class RecordingSink : public ISocketSink {
 public:
  bool OnConnect(SOCKET, int, int) override {
    Note("connect");
    return true;
  }
  void OnReceive(SOCKET, int, int) override {
    // The sink must exist before its socket can be made, so this pointer is filled in afterwards.
    // Until then an event is ignored.
    if (!socket) return;
    char buffer[64];
    int received = 0;
    // A receive that fails or brings 0 bytes leaves no line. Data of 8 bytes such as level=42
    // becomes the line "receive level=42".
    if (socket->Receive(buffer, sizeof buffer, received) && received > 0)
      Note("receive " + std::string(buffer, static_cast<size_t>(received)));
  }
  void OnError(SOCKET, int error) override { Note("error " + std::to_string(error)); }
  void Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex);
    heard.push_back(line);
  }
  // Compares whole lines, so a text must match together with its "connect", "receive " or "error "
  // part.
  bool Heard(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex);
    for (const std::string& h : heard)
      if (h == line) return true;
    return false;
  }
  CSocketBase* socket = nullptr;
  // Guards heard, which the service thread extends while the test thread searches it.
  std::mutex mutex;
  std::vector<std::string> heard;
};

// With a sink the service thread of the socket's own watches it: the
// connect and the data arrive as events; a shutdown stops the watching
// and deletes that service.
TEST(NvSocket, ASocketWithASinkHearsItsConnectAndItsDataFromItsService) {
  Listener server;
  // Declared before the socket and so destroyed after it: the socket never outlives the sink it
  // reports to.
  RecordingSink sink;
  CSocketTCP socket(&sink);
  // Must be set before Connect, since events can come from the service thread as soon as the
  // connect has started.
  sink.socket = &socket;
  ASSERT_TRUE(socket.Connect("127.0.0.1", server.port, nullptr, 0));
  CSocketService* service = nullptr;
  // The pointer may be used only until the Shutdown below, which deletes the service.
  ASSERT_TRUE(socket.GetService(service));
  ASSERT_TRUE(WaitUntil([&] { return sink.Heard("connect"); }));
  EXPECT_TRUE(socket.IsConnected());
  EXPECT_EQ(service->GetWatchedCount(), 1);
  ASSERT_TRUE(server.Accept());
  server.Send("level=42");
  EXPECT_TRUE(WaitUntil([&] { return sink.Heard("receive level=42"); }));
  EXPECT_TRUE(socket.Shutdown(SHUT_RDWR));
  EXPECT_FALSE(socket.GetService(service));
  EXPECT_EQ(socket.GetState(), kIdle);
}

TEST(NvSocket, TheMastersDefaultServiceIsMadeOnceAndRemoved) {
  EXPECT_FALSE(CSocketService::HasDefault());
  const int before = CWinSockApi::GetStartupCount();
  EXPECT_TRUE(CSocketService::StartDefault(1));
  // The second call succeeds but adds no start-up: the count stays at before + 1, and a single
  // StopDefault brings it back to before.
  EXPECT_TRUE(CSocketService::StartDefault(1));
  EXPECT_TRUE(CSocketService::HasDefault());
  EXPECT_EQ(CWinSockApi::GetStartupCount(), before + 1);
  EXPECT_TRUE(CSocketService::StopDefault());
  EXPECT_FALSE(CSocketService::HasDefault());
  EXPECT_EQ(CWinSockApi::GetStartupCount(), before);
  // Without a default service: only the start-up and the clean-up.
  EXPECT_TRUE(CSocketService::StartDefault(0));
  EXPECT_FALSE(CSocketService::HasDefault());
  EXPECT_EQ(CWinSockApi::GetStartupCount(), before + 1);
  EXPECT_TRUE(CSocketService::StopDefault());
  EXPECT_EQ(CWinSockApi::GetStartupCount(), before);
}

// ---- Threads and locks ------------------------------------------------------------------------------

struct LoopClient : COSThread::IThreadClient {
  bool Run(COSThread& thread) override {
    ran = true;
    while (!stop) {
      if (askStopFromInside) {
        // Runs on the thread that is to be stopped, which could never wait for its own end. The
        // answer is stored before the flag is cleared, and -1 in insideStop means that no answer
        // has come yet.
        insideStop = thread.Stop(1, 0) ? 1 : 0;
        askStopFromInside = false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Answers true even when it ignores the request, so the caller of Stop believes it was accepted
  // while Run keeps looping.
  bool RequestStop(COSThread&) override {
    if (!ignoreStop) stop = true;
    return true;
  }
  int OnExit(COSThread&) override { return 7; }
  // Atomic because the test thread and the worker both use them without a lock.
  std::atomic<bool> ran{false}, stop{false}, ignoreStop{false}, askStopFromInside{false};
  std::atomic<int> insideStop{-1};
};

TEST(NvThread, AThreadRunsItsClientCannotBeStoppedFromInsideAndEndsWithOnExitsCode) {
  LoopClient client;
  COSThread thread(&client, "worker", 4);
  EXPECT_EQ(thread.GetRunState(), COSThread::kEnded);
  ASSERT_TRUE(thread.Start(COSThread::kStartRunning));
  ASSERT_TRUE(WaitUntil([&] { return client.ran.load(); }));
  EXPECT_EQ(thread.GetRunState(), COSThread::kRunning);
  client.askStopFromInside = true;
  ASSERT_TRUE(WaitUntil([&] { return client.insideStop.load() != -1; }));
  EXPECT_EQ(client.insideStop.load(), 0);
  EXPECT_EQ(thread.GetRunState(), COSThread::kRunning);
  // The loop sees the flag within about a millisecond, far inside the 1000 allowed. The thread
  // therefore ends by itself, and its code is the 7 from OnExit, not the 99 given here.
  EXPECT_TRUE(thread.Stop(99, 1000));
  EXPECT_EQ(thread.GetRunState(), COSThread::kEnded);
  EXPECT_EQ(thread.GetExitCode(), 7);
  // Stopping a thread that has already ended succeeds as well.
  EXPECT_TRUE(thread.Stop(99, 1000));
}

TEST(NvThread, AThreadThatOverrunsItsStopIsWaitedForAndTakesTheStopsExitCode) {
  LoopClient client;
  client.ignoreStop = true;
  COSThread thread(&client, "late", 4);
  ASSERT_TRUE(thread.Start(COSThread::kStartRunning));
  ASSERT_TRUE(WaitUntil([&] { return client.ran.load(); }));
  // Lets the loop go only after 60 ms, while the Stop below allows 10. The limit has therefore
  // passed when the thread ends, and the code is 42 instead of OnExit's 7.
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    client.stop = true;
  });
  EXPECT_TRUE(thread.Stop(42, 10));
  late.join();
  EXPECT_EQ(thread.GetExitCode(), 42);
}

TEST(NvThread, ASuspendedThreadRunsOnResumeAndCallbacksStandInForAClient) {
  static std::atomic<int> runs{0};
  // The counter is static, so it would keep its old value if the test ran again in the same
  // process.
  runs = 0;
  COSThread::CThreadClient::Callbacks callbacks;
  // The two numbers arrive as first and second, so one run adds 3 + 4 = 7. The result comes
  // through user, which points to answer. The exit callback returns first, hence the exit code 3.
  callbacks.run = [](COSThread*, void* user, std::intptr_t first, std::intptr_t second) {
    runs += static_cast<int>(first + second);
    return *static_cast<int*>(user);
  };
  callbacks.onExit = [](COSThread*, void*, std::intptr_t first, std::intptr_t) { return static_cast<int>(first); };
  int answer = 1;
  callbacks.user = &answer;
  callbacks.first = 3;
  callbacks.second = 4;
  COSThread thread(callbacks, "callbacks", 4);
  ASSERT_TRUE(thread.Start(COSThread::kStartSuspended));
  EXPECT_EQ(thread.GetRunState(), COSThread::kCreated);
  // Gives a thread that wrongly started running the time to show it in the counter.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(runs.load(), 0);
  thread.Resume();
  ASSERT_TRUE(WaitUntil([&] { return thread.GetRunState() == COSThread::kEnded; }));
  EXPECT_EQ(runs.load(), 7);
  EXPECT_EQ(thread.GetExitCode(), 3);

  // Without a client the thread ends at once with -2; missing callbacks
  // answer as the defaults do.
  COSThread bare(nullptr, "bare", 4);
  ASSERT_TRUE(bare.Start(COSThread::kStartRunning));
  EXPECT_TRUE(bare.Stop(0, 1000));
  EXPECT_EQ(bare.GetExitCode(), -2);
  COSThread::CThreadClient none{COSThread::CThreadClient::Callbacks{}};
  EXPECT_TRUE(none.OnStart(bare));
  EXPECT_FALSE(none.Run(bare));
  EXPECT_FALSE(none.RequestStop(bare));
  EXPECT_EQ(none.OnExit(bare), 0);
}

TEST(NvThread, PrioritiesOneToSevenAreThePlatformsValues) {
  COSThread thread(nullptr, "priorities", 4);
  // Indexed by level - 1: level 1 gives -15, level 4 gives 0 and level 7 gives 15.
  const int values[] = {-15, -2, -1, 0, 1, 2, 15};
  for (int level = 1; level <= 7; ++level) {
    EXPECT_TRUE(thread.SetPriority(level)) << level;
    EXPECT_EQ(thread.GetPriorityValue(), values[level - 1]);
  }
  // A level outside 1 to 7 is refused and changes nothing, so the value is still the 15 of the
  // loop's last pass.
  EXPECT_FALSE(thread.SetPriority(0));
  EXPECT_FALSE(thread.SetPriority(8));
  EXPECT_EQ(thread.GetPriorityValue(), 15);
}

TEST(NvThread, AGuardTakesTheLockAgainOnItsThreadAndLeavesItOnce) {
  NvOs::CCritSectLock lock;
  std::atomic<bool> taken{false};
  {
    NvOs::CCritSectLock::Guard outer(lock);
    NvOs::CCritSectLock::Guard inner(lock);
    inner.Leave();
    // The second Leave of the same guard must do nothing. If it gave up one more hold, it would
    // release the outer guard's, and the other thread would get in too early.
    inner.Leave();
    std::thread other([&] {
      NvOs::CCritSectLock::Guard guard(lock);
      taken = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(taken.load());
    // Must come before the join: the other thread is waiting for this lock, and joining it while
    // the lock is held would never return.
    outer.Leave();
    other.join();
  }
  EXPECT_TRUE(taken.load());
}

}  // namespace
