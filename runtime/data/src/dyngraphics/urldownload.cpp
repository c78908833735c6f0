/*
 * Downloads one picture over HTTP or HTTPS with libcurl and hands out its bytes. GetImage splits
 * the address with ParseUrl, sets up the transfer and runs it to its end. Meanwhile libcurl calls
 * OnHeader and OnBody, which feed the answer, status line included, to the stream reader, and
 * OnProgress, which watches m_stop. The curl handle and the reader are kept between calls. The
 * bytes returned lie in the reader's buffer, so they must be used before the next GetImage and
 * before this object is destroyed.
 */
#include "velkordata/urldownload.h"

#include <cstdlib>
#include <cstring>

#include "qvcore/nocase.h"
#include "velkordata/curlcalls.h"

CUrlDownload::CUrlDownload() : CUrlDownload(Limits()) {}

CUrlDownload::CUrlDownload(const Limits& limits) : m_limits(limits) {}

CUrlDownload::~CUrlDownload() {
  if (m_curl) velkordata::Curl()->easy_cleanup(static_cast<CURL*>(m_curl));
}

bool CUrlDownload::ParseUrl(const char* url, std::string& scheme, std::string& host, int& port, std::string& path) {
  if (!url || !*url) return false;
  std::string u;
  for (const char* p = url; *p; ++p) {
    if (*p == '\\')
      u += '/';
    else if (*p == ' ')
      u += "%20";
    else
      u += *p;
  }
  std::size_t hostStart = 0;
  if (qv::StartsWithNoCase(u, "http://")) {
    scheme = "http";
    hostStart = 7;
    port = 80;
  } else if (qv::StartsWithNoCase(u, "https://")) {
    scheme = "https";
    hostStart = 8;
    port = 443;
  } else {
    return false;
  }
  const std::size_t slash = u.find('/', hostStart);
  if (slash == std::string::npos || slash == hostStart) return false;
  path = u.substr(slash);
  std::string hostPart = u.substr(hostStart, slash - hostStart);
  if (hostPart.find('@') != std::string::npos) return false;  // no credentials in addresses
  const std::size_t colon = hostPart.rfind(':');
  if (colon != std::string::npos && hostPart.find(']') == std::string::npos) {
    const std::string digits = hostPart.substr(colon + 1);
    // At most 5 digits are let through, so atoi can't overflow before the range is checked.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
      return false;
    port = std::atoi(digits.c_str());
    if (port <= 0 || port > 65535) return false;
    hostPart.resize(colon);
  }
  if (hostPart.empty()) return false;
  host = hostPart;
  return true;
}

// An empty name on either side counts as different, so the first download sets the server.
bool CUrlDownload::IsSameServer(const std::string& host, int port) const {
  if (host.empty() || m_host.empty() || port != m_port) return false;
  return qv::EqualNoCase(host, m_host);
}

void CUrlDownload::SetServer(const std::string& host, int port) {
  m_host = host;
  m_port = port;
}

// libcurl takes any return value other than n as a failure and ends the transfer with
// CURLE_WRITE_ERROR. Returning 0 is how both data callbacks stop it.
std::size_t CUrlDownload::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto* me = static_cast<CUrlDownload*>(self);
  const std::size_t n = size * count;
  if (me->m_stop) return 0;
  if (n >= 5 && qv::StartsWithNoCase(std::string(data, 5), "http/")) {
    // A new answer: the status line decides whether its headers are read
    // (redirects are followed by the transfer and skipped here).
    const char* space = static_cast<const char*>(std::memchr(data, ' ', n));
    me->m_status = space ? std::strtol(space + 1, nullptr, 10) : 0;
    // For "HTTP/1.1 302 Found" the status is 302 and the answer is skipped. The status line of the
    // next answer decides anew.
    me->m_skipResponse = me->m_status >= 300 && me->m_status < 400;
    me->m_reader->Reset();
  }
  if (me->m_skipResponse) return n;
  me->m_received += static_cast<long long>(n);
  // Headers and body share this limit; with a largest frame of 1000000 bytes it is 2065536.
  if (me->m_received > static_cast<long long>(me->m_limits.largestFrame) * 2 + 65536) return 0;
  me->m_reader->Feed(reinterpret_cast<const BYTE*>(data), static_cast<int>(n));
  return me->m_reader->GetError() ? 0 : n;
}

std::size_t CUrlDownload::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* me = static_cast<CUrlDownload*>(self);
  const std::size_t n = size * count;
  // The body of a skipped redirect is reported as taken, so that the transfer goes on to the new
  // address; a stop ends it in either case.
  if (me->m_stop || me->m_skipResponse) return me->m_skipResponse && !me->m_stop ? n : 0;
  me->m_received += static_cast<long long>(n);
  if (me->m_received > static_cast<long long>(me->m_limits.largestFrame) * 2 + 65536) return 0;
  me->m_reader->Feed(reinterpret_cast<const BYTE*>(data), static_cast<int>(n));
  // The first complete picture ends the transfer (a camera's stream goes on
  // for ever).
  if (me->m_reader->GetError()) return 0;
  // kBoundary outlives the frame in the reader, so it still marks a multipart stream here. An
  // answer with a single picture runs to its own end instead.
  if (me->m_reader->HasFrame() && (me->m_reader->GetFlags() & CStreamReader::kBoundary)) return 0;
  return n;
}

// A result other than 0 makes libcurl abort, also while no data is arriving.
int CUrlDownload::OnProgress(void* self, long long, long long, long long, long long) {
  return static_cast<CUrlDownload*>(self)->m_stop ? 1 : 0;
}

bool CUrlDownload::GetImage(const char* url, const BYTE** bytes, DWORD* length) {
  *bytes = nullptr;
  *length = 0;
  m_transferResult = 0;
  m_status = 0;
  const velkordata::CurlCalls* curl = velkordata::Curl();
  if (!curl) return false;
  if (!m_reader) m_reader = std::make_unique<CStreamReader>(1, m_limits.largestFrame, true);
  if (!m_curl) m_curl = curl->easy_init();
  if (!m_curl || !m_reader) return false;
  std::string scheme, host, path;
  int port = 0;
  if (!ParseUrl(url, scheme, host, port, path)) return false;
  if (!IsSameServer(host, port)) SetServer(host, port);
  m_reader->Reset();
  m_skipResponse = false;
  m_received = 0;
  CURL* c = static_cast<CURL*>(m_curl);
  const std::string address = scheme + "://" +
                              (host.find(':') != std::string::npos && host.front() != '[' ? "[" + host + "]" : host) +
                              ":" + std::to_string(port) + path;
  curl->easy_setopt(c, CURLOPT_URL, address.c_str());
  curl->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps a redirect from leading to another protocol that libcurl supports.
  curl->easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl->easy_setopt(c, CURLOPT_MAXREDIRS, m_limits.maxRedirects);
  curl->easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, m_limits.connectTimeoutMs);
  curl->easy_setopt(c, CURLOPT_TIMEOUT_MS, m_limits.totalTimeoutMs);
  curl->easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // libcurl takes whole seconds here, so the value is rounded up: 1500 ms becomes 2.
  curl->easy_setopt(c, CURLOPT_LOW_SPEED_TIME, (m_limits.idleTimeoutMs + 999) / 1000);
  curl->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(c, CURLOPT_USERAGENT, "Velkor");
  curl->easy_setopt(c, CURLOPT_HEADERFUNCTION, &CUrlDownload::OnHeader);
  curl->easy_setopt(c, CURLOPT_HEADERDATA, this);
  curl->easy_setopt(c, CURLOPT_WRITEFUNCTION, &CUrlDownload::OnBody);
  curl->easy_setopt(c, CURLOPT_WRITEDATA, this);
  curl->easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &CUrlDownload::OnProgress);
  curl->easy_setopt(c, CURLOPT_XFERINFODATA, this);
  struct curl_slist* headers = nullptr;
  headers = curl->slist_append(headers, "Accept: */*");
  headers = curl->slist_append(headers, "Cache-Control: no-cache");
  curl->easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  const CURLcode result = curl->easy_perform(c);
  // The handle outlives this call, so it must let go of the list before the list is freed.
  curl->easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
  curl->slist_free_all(headers);
  m_transferResult = static_cast<int>(result);
  if (m_stop) return false;
  if (m_reader->GetError()) return false;
  // CURLE_OK means that the answer ended by itself, and Finish can close a body without a length.
  // CURLE_WRITE_ERROR is also a success if a frame is there, because OnBody stops a multipart
  // stream that way.
  if (result == CURLE_OK)
    m_reader->Finish();
  else if (result != CURLE_WRITE_ERROR || !m_reader->HasFrame())
    return false;
  int n = 0;
  if (!m_reader->GetFrame(bytes, &n) || n <= 0) {
    *bytes = nullptr;
    return false;
  }
  *length = static_cast<DWORD>(n);
  return true;
}
