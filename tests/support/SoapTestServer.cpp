/*
 * Starts the Python server as a child process and learns from its files what happened: the port
 * from start.out, the requests from requests.log. The constructor spawns it and waits for the port
 * line, and the destructor ends it. Each call of requests() parses the whole log again, so the
 * object keeps no request state of its own. The certificates for an https server come from three
 * openssl runs that build on each other's files.
 */
#include "support/SoapTestServer.h"

#include <signal.h>
#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/ChildProcess.h"
#include "support/RunTool.h"

namespace orv::test {

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Takes two digits at a time, so "4f4b" becomes "OK"; a single digit left at the end is dropped,
// and a pair that does not start with a hex digit makes stoi throw.
std::string fromHex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

}  // namespace

std::vector<std::string> SoapRequestSeen::names() const {
  std::vector<std::string> out;
  for (const auto& v : variables) out.push_back(v.name);
  return out;
}

// The first variable of that name, or null. The pointer leads into variables and is good only
// while that vector stays unchanged.
const SoapRequestSeen::Variable* SoapRequestSeen::find(std::string_view name) const {
  for (const auto& v : variables)
    if (v.name == name) return &v;
  return nullptr;
}

// The certificate alone decides between http and https. dir_ is declared first, so the folder
// exists before the server starts and is removed only after the destructor's body has stopped it.
SoapTestServer::SoapTestServer(std::string certFile, std::string keyFile) : tls_(!certFile.empty()) {
  std::vector<std::string> args = {"/usr/bin/python3",
                                   ORV_SOURCE_DIR "/tests/support/soap_server.py",
                                   "--log",
                                   (dir_ / "requests.log").string(),
                                   "--lifetime",
                                   "600"};
  if (tls_) args.insert(args.end(), {"--cert", certFile, "--key", keyFile});
  pid_ = spawnLogged(args, dir_ / "start.out");
  port_ = waitForPortLine(pid_, dir_ / "start.out");
}

SoapTestServer::~SoapTestServer() {
  if (pid_ < 0) return;
  ::kill(static_cast<pid_t>(pid_), SIGTERM);
  // SIGTERM gets five seconds to work before SIGKILL follows.
  if (!waitGone(pid_, std::chrono::seconds(5))) {
    ::kill(static_cast<pid_t>(pid_), SIGKILL);
    waitGone(pid_, std::chrono::seconds(5));
  }
}

std::string SoapTestServer::url(std::string_view kind, std::string_view host) const {
  return std::string(tls_ ? "https://" : "http://") + std::string(host) + ":" + port_ + "/" +
         std::string(kind);
}

std::string SoapTestServer::log() const {
  return readAll(dir_ / "start.out") + readAll(dir_ / "requests.log");
}

// A "request " line opens a new entry, and the header, method and var lines after it fill that
// entry until the next one.
std::vector<SoapRequestSeen> SoapTestServer::requests() const {
  std::vector<SoapRequestSeen> out;
  std::istringstream in(readAll(dir_ / "requests.log"));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("request ", 0) == 0) {
      out.emplace_back();
      // "request " is eight characters long, so in "request /ok proxied=1" the path is the text
      // from 8 up to the next blank, "/ok".
      const std::size_t blank = line.find(' ', 8);
      out.back().path = line.substr(8, blank - 8);
      out.back().proxied = line.find("proxied=1") != std::string::npos;
    } else if (out.empty()) {
      // Details before the first request have no entry to go to, and back() needs one.
      continue;
    } else if (line.rfind("header ", 0) == 0) {
      const std::size_t colon = line.find(": ");
      // A header name that comes again replaces the earlier value.
      out.back().headers[line.substr(7, colon - 7)] = line.substr(colon + 2);
    } else if (line.rfind("method ", 0) == 0) {
      out.back().method = line.substr(7);
    } else if (line.rfind("var ", 0) == 0) {
      std::istringstream fields(line.substr(4));
      SoapRequestSeen::Variable v;
      std::string hex;
      // A variable without a third field leaves hex empty and so gets empty bytes.
      fields >> v.name >> v.type >> hex;
      v.bytes = fromHex(hex);
      out.back().variables.push_back(v);
    }
  }
  return out;
}

bool makeSignedCertificate(const fs::path& folder, const std::string& name, const std::string& altNames) {
  const std::string base = (folder / name).string();
  // With -nodes the keys are written unencrypted, so openssl asks for no passphrase.
  const std::vector<std::string> ecKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                          "-nodes"};
  std::vector<std::string> ca = {"req", "-x509"};
  ca.insert(ca.end(), ecKey.begin(), ecKey.end());
  ca.insert(ca.end(), {"-days", "2", "-subj", "/CN=Test CA " + name, "-keyout", base + "-ca.key", "-out",
                       base + "-ca.pem", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                       "keyUsage=critical,keyCertSign,cRLSign"});
  if (!runTool("openssl", ca, std::chrono::seconds(60)).ok()) return false;
  std::vector<std::string> csr = {"req"};
  csr.insert(csr.end(), ecKey.begin(), ecKey.end());
  csr.insert(csr.end(), {"-subj", "/CN=" + name, "-keyout", base + ".key", "-out", base + ".csr"});
  if (!runTool("openssl", csr, std::chrono::seconds(60)).ok()) return false;
  // The temporary stream closes at the end of this statement, so the names are on disk before
  // openssl reads them.
  std::ofstream(base + ".ext") << "subjectAltName=" << altNames << "\n";
  return runTool("openssl",
                 {"x509", "-req", "-in", base + ".csr", "-CA", base + "-ca.pem", "-CAkey", base + "-ca.key",
                  "-CAcreateserial", "-days", "2", "-out", base + ".pem", "-extfile", base + ".ext"},
                 std::chrono::seconds(60))
      .ok();
}

}  // namespace orv::test
