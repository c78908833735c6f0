// The transfer library's entries, loaded when a download first needs them.
// Linked into the runtime, the library and the two dozen libraries below
// it were loaded and bound at every start, though most projects fetch
// nothing from the network.
#pragma once

#include <curl/curl.h>

namespace velkordata {

struct CurlCalls {
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
};

// The entries, the library loaded and set up once (its global set-up
// included); null when it cannot be loaded, with why in *error.
const CurlCalls* Curl(const char** error = nullptr);

}  // namespace velkordata
