#include "engine/host/http.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

std::optional<std::string> FetchHttpHeader(const std::string& url, const std::string& header,
                                           std::chrono::milliseconds timeout) {
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> owner(curl_easy_init(), &curl_easy_cleanup);
  CURL* request = owner.get();
  if (!request) return std::nullopt;

  // The empty line that ends the headers also ends the transfer, which curl then calls a write error.
  const curl_write_callback untilBlankLine = [](char* line, size_t, size_t length, void*) -> size_t {
    return line[0] == '\r' || line[0] == '\n' ? 0 : length;
  };
  curl_easy_setopt(request, CURLOPT_URL, url.c_str());
  curl_easy_setopt(request, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(request, CURLOPT_HEADERFUNCTION, untilBlankLine);
  curl_easy_setopt(request, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  curl_easy_setopt(request, CURLOPT_NOSIGNAL, 1L);
  // Without this a name lookup that hangs would outlast the time-out.
  curl_easy_setopt(request, CURLOPT_QUICK_EXIT, 1L);
  if (curl_easy_perform(request) != CURLE_WRITE_ERROR) return std::nullopt;

  long status = 0;
  curl_header* found = nullptr;
  curl_easy_getinfo(request, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status >= 400) return std::nullopt;
  if (curl_easy_header(request, header.c_str(), 0, CURLH_HEADER, -1, &found) != CURLHE_OK)
    return std::nullopt;
  return found->value;
}

}  // namespace engine
