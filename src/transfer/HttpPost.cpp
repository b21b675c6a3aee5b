/*
 * Sends one POST through a fresh libcurl handle and turns the outcome into an HttpAnswer. While
 * curl_easy_perform runs, libcurl calls back into collect, which gathers the body up to a limit,
 * and watchIdle, which ends a stalled exchange. Both stop the transfer by their return value and
 * leave a flag in a struct on httpPost's stack. httpPost checks these flags before libcurl's own
 * code, since that code alone would not tell why the transfer stopped. failureOf then sorts the
 * result into the kinds the user is told about.
 */
#include "transfer/HttpPost.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <mutex>

#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"

namespace orv::transfer {

namespace {

struct Sink {
  std::string* body;
  std::size_t limit;
  bool overLimit = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t n = size * count;
  // Checked before appending, so the body never grows past the limit: with a limit of 10 and 8
  // bytes held, a block of 2 is taken and one of 3 ends the transfer.
  if (sink->body->size() + n > sink->limit) {
    sink->overLimit = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  sink->body->append(data, n);
  return n;
}

// libcurl's own low-speed check averages over several seconds; this ends a
// stalled exchange once no byte has moved for the idle time.
struct Idle {
  std::chrono::steady_clock::duration limit;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  curl_off_t seen = 0;
  bool expired = false;
};

int watchIdle(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
  auto* idle = static_cast<Idle*>(user);
  const auto now = std::chrono::steady_clock::now();
  // The counters are running totals, so a changed sum means bytes moved in either direction and
  // the idle clock restarts.
  if (down + up != idle->seen) {
    idle->seen = down + up;
    idle->last = now;
  } else if (now - idle->last > idle->limit) {
    idle->expired = true;
    // Any value but 0 makes libcurl abort with its callback code; expired lets httpPost report a
    // time-out instead.
    return 1;
  }
  return 0;
}

// call_once because two threads may make their first call at the same moment.
void initOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string urlForDisplay(const std::string& url) {
  const std::size_t scheme = url.find("://");
  const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
  const std::size_t at = url.rfind('@', hostEnd == std::string::npos ? url.size() : hostEnd);
  if (at == std::string::npos || at < hostStart) return url;
  return url.substr(0, hostStart) + url.substr(at + 1);
}

namespace {

HttpFailure failureOf(const HttpAnswer& answer) {
  // Comes first because the code set for an oversized answer would otherwise fall to Other.
  if (answer.tooLarge) return HttpFailure::TooLarge;
  switch (answer.code) {
    case CURLE_OK:
      return HttpFailure::None;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return HttpFailure::NotReached;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpFailure::TimedOut;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
      return HttpFailure::Cut;
    default:
      return HttpFailure::Other;
  }
}

}  // namespace

void trustCaFile(void* curl, const std::string& caFile) {
  std::string bytes = platform::readPlainFile(caFile).bytes.value_or(std::string());
  // CURL_BLOB_COPY makes libcurl keep its own copy; bytes is gone when this function returns,
  // before the transfer starts.
  curl_blob blob{bytes.data(), bytes.size(), CURL_BLOB_COPY};
  curl_easy_setopt(static_cast<CURL*>(curl), CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(static_cast<CURL*>(curl), CURLOPT_CAINFO_BLOB, &blob);
}

HttpAnswer httpPost(const HttpRequest& request) {
  initOnce();
  const bool plain = request.url.size() >= 5 && curl_strnequal(request.url.c_str(), "http:", 5);
  if (plain && (!request.user.empty() || request.passwordInBody))
    platform::runtimeLog("Web service " + urlForDisplay(request.url) +
                         ": the password travels in clear over http; an https: address protects it");
  HttpAnswer answer;
  std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
  CURL* h = handle.get();
  if (!h) {
    answer.code = CURLE_FAILED_INIT;
    answer.error = curl_easy_strerror(CURLE_FAILED_INIT);
    answer.failure = HttpFailure::Other;
    return answer;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  Sink sink{&answer.body, request.maxAnswerBytes};
  curl_slist* headers = nullptr;
  for (const auto& line : request.headers) headers = curl_slist_append(headers, line.c_str());
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headerList(headers, curl_slist_free_all);

  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_POST, 1L);
  // libcurl keeps only the pointer, so request.body must stay unchanged until the transfer ends.
  // The explicit size lets a body with zero bytes in it go out whole.
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caFile.empty()) trustCaFile(h, request.caFile);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, request.connectTimeout);
  // The idle clock starts here, so time spent connecting counts towards it as well.
  Idle idle{std::chrono::seconds(request.idleTimeout)};
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, watchIdle);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &idle);
  // Without this libcurl never calls watchIdle.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, request.idleTimeout);
  if (request.totalTimeout > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT, request.totalTimeout);
  if (!request.user.empty()) {
    curl_easy_setopt(h, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(h, CURLOPT_USERNAME, request.user.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, request.password.c_str());
  }
  // Credentials go through the proxy options, never into a URL.
  curl_easy_setopt(h, CURLOPT_PROXY, request.proxyHost.c_str());
  if (!request.proxyHost.empty()) {
    // With port 0 the port written in proxyHost applies, or else libcurl's default.
    if (request.proxyPort > 0) curl_easy_setopt(h, CURLOPT_PROXYPORT, request.proxyPort);
    if (!request.proxyUser.empty()) {
      curl_easy_setopt(h, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
      curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, request.proxyUser.c_str());
      curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, request.proxyPassword.c_str());
    }
  }

  const CURLcode rc = curl_easy_perform(h);
  // Read after a failure too; it stays 0 when no status line arrived.
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);
  // The text belongs to the handle, so it is copied before the handle is cleaned up.
  if (char* type = nullptr; curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
    answer.contentType = type;
  // Here rc is only a write error, from collect returning 0. The partial body is dropped, whereas
  // the other failures leave in answer.body what had arrived.
  if (sink.overLimit) {
    answer.code = CURLE_FILESIZE_EXCEEDED;
    answer.tooLarge = true;
    answer.error = "answer larger than " + std::to_string(request.maxAnswerBytes) + " bytes";
    answer.body.clear();
    answer.body.shrink_to_fit();
  } else if (idle.expired) {
    answer.code = CURLE_OPERATION_TIMEDOUT;
    answer.error = "no data moved for " + std::to_string(request.idleTimeout) + " seconds";
  } else if (rc != CURLE_OK) {
    answer.code = rc;
    // libcurl does not fill the buffer for every failure; the general text of the code stands in
    // then.
    answer.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    while (!answer.error.empty() && (answer.error.back() == '\n' || answer.error.back() == '\r'))
      answer.error.pop_back();
  }
  // Needs code and tooLarge settled, so it comes last. An HTTP error such as 500 still gives None,
  // as the exchange itself completed; callers must look at status.
  answer.failure = failureOf(answer);
  return answer;
}

}  // namespace orv::transfer
