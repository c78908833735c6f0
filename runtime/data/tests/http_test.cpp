// The HTTP image client against a test server on 127.0.0.1 that the tests
// start themselves: single images, a camera's multipart stream, a server
// that sends nothing, one that sends too much, redirects and addresses
// that are refused.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "http_server.h"
#include "velkordata/curlcalls.h"
#include "velkordata/urldownload.h"

namespace {

using httptest::Send;
using httptest::TestServer;

// Builds a complete 200 answer. The exact Content-Length tells the client where the body ends, so
// the connection can stay open for the next request.
std::string Image(const std::string& body, const std::string& type = "image/jpeg") {
  return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

// Folds the outcome into one string, so a test compares either the picture's bytes or "<failed>".
// The bytes are copied out, and a test need not care how long the client's buffer lasts.
std::string Get(CUrlDownload& client, const std::string& url) {
  const BYTE* bytes = nullptr;
  DWORD length = 0;
  if (!client.GetImage(url.c_str(), &bytes, &length)) return "<failed>";
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

TEST(HttpClient, ImagesComeWholeAndTheConnectionIsKept) {
  TestServer server([](int s, const std::string& request) {
    // Takes the path out of a request line such as "GET /snap.jpg HTTP/1.1": four characters are
    // skipped, and the path runs to the next space.
    const std::string path = request.substr(4, request.find(' ', 4) - 4);
    if (path == "/snap.jpg") {
      // The picture in three pieces.
      const std::string answer = Image("JPEG-BYTES-OF-A-SNAPSHOT");
      // The head is 65 bytes long, so the first cut at 20 falls inside a header name and the
      // second at 70 falls five bytes into the body. The client has to join both.
      Send(s, answer.substr(0, 20));
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      Send(s, answer.substr(20, 50));
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      Send(s, answer.substr(70));
    } else if (path == "/missing.jpg") {
      Send(s, "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: 5\r\n\r\nnope!");
    } else if (path == "/page.html") {
      Send(s, Image("<html>", "text/html"));
    } else {
      Send(s, Image("second picture", "image/png"));
    }
  });
  CUrlDownload client;
  EXPECT_EQ(Get(client, server.Url("/snap.jpg")), "JPEG-BYTES-OF-A-SNAPSHOT");
  EXPECT_EQ(Get(client, server.Url("/other.png")), "second picture");
  // Checked before the failing requests: two pictures came over a single connection.
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_EQ(Get(client, server.Url("/missing.jpg")), "<failed>");
  EXPECT_EQ(Get(client, server.Url("/page.html")), "<failed>");
  // The answer had status 200, but its text/html type is not taken as a picture.
  EXPECT_EQ(client.GetReaderError(), CStreamReader::kUnacceptable);
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{"GET /snap.jpg HTTP/1.1", "GET /other.png HTTP/1.1",
                                                         "GET /missing.jpg HTTP/1.1", "GET /page.html HTTP/1.1"}));
}

TEST(HttpClient, ACameraStreamGivesItsFirstCompletePicture) {
  TestServer server([](int s, const std::string&) {
    Send(s, "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=--cam\r\n\r\n");
    for (int i = 0; i < 50; ++i) {
      // The declared boundary is "--cam", and a delimiter adds two dashes, hence four. The parts
      // carry no length, so FRAME-0 is known to be complete when the next delimiter arrives; the
      // line break before that is not part of the picture.
      Send(s, "----cam\r\nContent-Type: image/jpeg\r\n\r\nFRAME-" + std::to_string(i) + "\r\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  CUrlDownload client;
  EXPECT_EQ(Get(client, server.Url("/video.cgi")), "FRAME-0");
}

TEST(HttpClient, ASlowServerAndOneThatSendsTooMuchEndTheAttempt) {
  TestServer silent([](int s, const std::string&) {
    // Promises 100 bytes, sends three and then keeps the connection open in silence for 2.5
    // seconds.
    Send(s, "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: 100\r\n\r\nabc");
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  });
  CUrlDownload::Limits limits;
  limits.idleTimeoutMs = 1000;
  limits.totalTimeoutMs = 2000;
  CUrlDownload client(limits);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Get(client, silent.Url("/slow.jpg")), "<failed>");
  // The bound lies above the client's total limit of 2000 ms and below the server's 2500 ms, so
  // passing shows that the client gave up by itself.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2400));

  TestServer flood([](int s, const std::string&) {
    // Announces 5,000,000 bytes, though the loop offers at most 40 x 65536 = 2,621,440. The same
    // client is used again after its failed attempt.
    Send(s, "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: 5000000\r\n\r\n");
    const std::string block(65536, 'x');
    for (int i = 0; i < 40; ++i) Send(s, block);
  });
  EXPECT_EQ(Get(client, flood.Url("/huge.jpg")), "<failed>");
  EXPECT_EQ(client.GetReaderError(), CStreamReader::kTooLarge);

  // The part is opened but no closing delimiter follows, so no picture ever becomes complete in up
  // to 3,932,160 bytes. Just the failure is checked, not its reason.
  TestServer endless([](int s, const std::string&) {
    Send(s,
         "HTTP/1.1 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=b\r\n\r\n--b\r\n"
         "Content-Type: image/jpeg\r\n\r\n");
    const std::string block(65536, 'y');
    for (int i = 0; i < 60; ++i) Send(s, block);
  });
  EXPECT_EQ(Get(client, endless.Url("/stream")), "<failed>");
}

TEST(HttpClient, RedirectsAreLimitedAndOnlyWebAddressesAreFetched) {
  TestServer server([](int s, const std::string& request) {
    const std::string path = request.substr(4, request.find(' ', 4) - 4);
    if (path == "/moved") {
      Send(s, "HTTP/1.1 302 Found\r\nLocation: /final.jpg\r\nContent-Length: 0\r\n\r\n");
    } else if (path == "/loop") {
      // Redirects to itself, so only a limit on the number of redirects ends this fetch.
      Send(s, "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\n\r\n");
    } else if (path == "/file") {
      // The first address is a plain web address; the refusal has to come from checking the
      // redirect's target as well.
      Send(s, "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n");
    } else {
      Send(s, Image("the final picture"));
    }
  });
  CUrlDownload client;
  EXPECT_EQ(Get(client, server.Url("/moved")), "the final picture");
  EXPECT_EQ(Get(client, server.Url("/loop")), "<failed>");
  EXPECT_EQ(Get(client, server.Url("/file")), "<failed>");
  // Besides other schemes and the empty text, an http address without a path is refused, in line
  // with the ParseUrl case below.
  for (const char* refused : {"file:///etc/hostname", "ftp://127.0.0.1/x.jpg", "http://127.0.0.1", "", "gopher://x/"})
    EXPECT_EQ(Get(client, refused), "<failed>") << refused;
}

TEST(HttpClient, AddressesSplitIntoHostPortAndPath) {
  std::string scheme, host, path;
  int port = 0;
  ASSERT_TRUE(CUrlDownload::ParseUrl("http://camera.local/snap.jpg", scheme, host, port, path));
  EXPECT_EQ(host, "camera.local");
  EXPECT_EQ(port, 80);
  EXPECT_EQ(path, "/snap.jpg");
  // The scheme is matched regardless of case, the backslash becomes a slash and the space %20. The
  // colon in "a:b.jpg" stays, as a port is taken from the host part alone.
  ASSERT_TRUE(CUrlDownload::ParseUrl("HTTP://10.0.0.2:8080\\img dir/a:b.jpg", scheme, host, port, path));
  EXPECT_EQ(host, "10.0.0.2");
  EXPECT_EQ(port, 8080);
  EXPECT_EQ(path, "/img%20dir/a:b.jpg");
  ASSERT_TRUE(CUrlDownload::ParseUrl("https://x/y", scheme, host, port, path));
  EXPECT_EQ(port, 443);
  // Refused in turn: no path after the host, a user and password before it, and a port above
  // 65535.
  EXPECT_FALSE(CUrlDownload::ParseUrl("http://host-without-path", scheme, host, port, path));
  EXPECT_FALSE(CUrlDownload::ParseUrl("http://user:pw@host/x", scheme, host, port, path));
  EXPECT_FALSE(CUrlDownload::ParseUrl("http://host:99999/x", scheme, host, port, path));
}

TEST(HttpClient, TheTransferLibraryIsLoadedByTheFirstDownloadNotAtStart) {
  // In a process of its own (this program's other cases download): the
  // library is not there before the first transfer asks for it, and its
  // entries are there after.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The threadsafe style starts the program afresh for the child, so downloads by earlier cases
  // cannot have loaded the library there. RTLD_NOLOAD makes dlopen report a library that is
  // already present without loading it, so the probes do not disturb the result. The findings
  // travel through stderr, which is matched against the expected text.
  EXPECT_EXIT(
      {
        const bool before = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr;
        const velkordata::CurlCalls* calls = velkordata::Curl();
        const bool after = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr;
        const bool whole = calls && calls->easy_init && calls->easy_setopt && calls->easy_perform &&
                           calls->easy_cleanup && calls->easy_strerror && calls->slist_append && calls->slist_free_all;
        std::fprintf(stderr, "before=%d after=%d whole=%d", before, after, whole);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "before=0 after=1 whole=1");
}

}  // namespace
