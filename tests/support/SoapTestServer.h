#pragma once
// The loopback SOAP server of the tests: soap_server.py under the
// system's Python on a port the kernel picks, over http or (with a
// certificate) https. It answers by the first part of the path ("ok",
// "fault", "attach" ... see the script) and records every request. Stopped
// with the object; every wait is bounded.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.h"

namespace orv::test {

struct SoapRequestSeen {
  struct Variable {
    std::string name, type, bytes;  // bytes as they arrived (Base64 decoded)
  };
  std::string path;
  bool proxied = false;
  std::map<std::string, std::string> headers;  // SOAPAction, Authorization ...
  std::string method;
  std::vector<Variable> variables;
  std::vector<std::string> names() const;
  const Variable* find(std::string_view name) const;
};

class SoapTestServer {
 public:
  explicit SoapTestServer(std::string certFile = {}, std::string keyFile = {});
  ~SoapTestServer();
  SoapTestServer(const SoapTestServer&) = delete;
  SoapTestServer& operator=(const SoapTestServer&) = delete;

  // Empty when the server did not start (the reason is in log()).
  const std::string& port() const { return port_; }
  // "http://127.0.0.1:<port>/<kind>" (https with a certificate).
  std::string url(std::string_view kind = "ok", std::string_view host = "127.0.0.1") const;
  std::vector<SoapRequestSeen> requests() const;
  std::string log() const;

 private:
  TempDir dir_;
  bool tls_ = false;
  long pid_ = -1;
  std::string port_;
};

// A certificate authority and a server certificate it signed for the given
// subject names ("IP:127.0.0.1,DNS:localhost"), made with openssl:
// folder/<name>-ca.pem, folder/<name>.pem, folder/<name>.key.
bool makeSignedCertificate(const std::filesystem::path& folder, const std::string& name,
                           const std::string& altNames);

}  // namespace orv::test
