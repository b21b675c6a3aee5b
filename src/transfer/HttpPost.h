#pragma once
// One HTTP POST over libcurl for the web service calls: http and https only,
// https always verified (certificate chain and host name; an extra CA file
// may be named), no redirects followed, so a call never moves from https to
// http. The answer is bounded in size; a server that stalls longer than the
// idle time-out fails the call.
#include <cstddef>
#include <string>
#include <vector>

namespace orv::transfer {

struct HttpRequest {
  std::string url;
  std::string body;
  std::vector<std::string> headers;  // "Name: value"
  // Basic authentication when user is not empty.
  std::string user, password;
  // The body itself carries a password (a SOAP PWD variable).
  bool passwordInBody = false;
  // No proxy when proxyHost is empty (proxies of the environment do not apply).
  std::string proxyHost;
  long proxyPort = 0;
  std::string proxyUser, proxyPassword;
  std::string caFile;  // host path; empty: the system's certificates
  long connectTimeout = 60;
  // Seconds without any byte moving, sending or receiving.
  long idleTimeout = 60;
  // Seconds for the whole call; 0: no limit beyond the idle time-out.
  long totalTimeout = 0;
  std::size_t maxAnswerBytes = std::size_t{256} * 1024 * 1024;
};

// What became of a call that did not complete, as the user is told it.
enum class HttpFailure {
  None,
  NotReached,  // the connection was refused, or the host is not found
  TimedOut,    // nothing moved for the idle time-out, or no connection in the connect time-out
  Cut,         // the server closed the connection before its answer was whole (or gave none)
  TooLarge,    // the answer passed maxAnswerBytes
  Unreadable,  // (for callers) an answer that is none of theirs
  Other,       // anything else (certificate, protocol ...): libcurl's words go to the log
};

struct HttpAnswer {
  HttpFailure failure = HttpFailure::None;
  int code = 0;           // libcurl's result code; 0 when the exchange completed
  std::string error;      // libcurl's text for a failure
  long status = 0;        // HTTP status
  bool tooLarge = false;  // the answer passed maxAnswerBytes
  std::string contentType;
  std::string body;
  bool ok() const { return code == 0; }
};

// A password sent to an http: address travels in clear: the call is made, as
// configured, and a log line says so each time.
HttpAnswer httpPost(const HttpRequest& request);

// The certificates of caFile, read through the platform's walk, as the only
// ones curl (a CURL handle) trusts in place of the system's file: a link
// another user swapped in at the name lends it none of its own. An unread
// file leaves none, so the connection is refused.
void trustCaFile(void* curl, const std::string& caFile);

// The address for logs and messages: without user and password.
std::string urlForDisplay(const std::string& url);

}  // namespace orv::transfer
