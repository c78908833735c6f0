// The HTTP image client of the dynamic graphics: fetches one picture from
// an http or https address, either a single image or the first complete
// image of a camera's multipart stream, through libcurl, and keeps the
// connection for the next picture from the same server.
//
// Bounds: only http and https (also after a redirect), at most three
// redirects, a connection that does not complete in time, a server that
// sends nothing for ten seconds or takes longer than the total limit, an
// answer that is not an image, and an image larger than the largest frame
// all end the attempt with false. Used by one thread at a time (the
// download thread); RequestStop may be called from any thread and ends a
// transfer under way.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "qvcore/types.h"
#include "velkordata/streamreader.h"

class CUrlDownload {
 public:
  struct Limits {
    long connectTimeoutMs = 7525;  // 301 polls of 25 ms
    long idleTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    long maxRedirects = 3;
    int largestFrame = 1920000;
  };

  CUrlDownload();
  explicit CUrlDownload(const Limits& limits);
  virtual ~CUrlDownload();
  CUrlDownload(const CUrlDownload&) = delete;
  CUrlDownload& operator=(const CUrlDownload&) = delete;

  // The picture's bytes (valid until the next call) and length; false with
  // length 0 on any failure.
  bool GetImage(const char* url, const BYTE** bytes, DWORD* length);
  // Splits an address: backslashes become "/", spaces "%20"; the scheme
  // must be http:// or https://, a "/" must follow the host; the port is
  // the number after a ":" in the host part, else 80 (443 for https).
  static bool ParseUrl(const char* url, std::string& scheme, std::string& host, int& port, std::string& path);
  bool IsSameServer(const std::string& host, int port) const;
  void SetServer(const std::string& host, int port);
  // The reader's error (1 not an image or status not 200, 2 too large) or
  // 0; the transfer's own result is in GetTransferResult.
  int GetReaderError() const { return m_reader ? m_reader->GetError() : 0; }
  int GetTransferResult() const { return m_transferResult; }
  long GetStatus() const { return m_status; }
  void RequestStop() { m_stop = true; }
  void ClearStop() { m_stop = false; }

 private:
  struct Transfer;
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  static int OnProgress(void* self, long long, long long, long long, long long);

  Limits m_limits;
  void* m_curl = nullptr;
  std::unique_ptr<CStreamReader> m_reader;
  std::string m_host;
  int m_port = 0;
  long m_status = 0;
  int m_transferResult = 0;
  bool m_skipResponse = false;
  long long m_received = 0;
  std::atomic<bool> m_stop{false};
};
