// Stands in for both calculation libraries. Each export appends a line to
// "standin-calls.log" in the working folder, with the file it was loaded
// from. The answer is ORV_CALC_ANSWER, else a success for both eyes carrying
// the request's JOB; ORV_CALC_MODE picks a misbehaviour of the newer
// library: zero (a terminating zero after the answer), empty (length 0),
// short (announces more than it writes), nohandle, huge (a garbage length).
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string mode() {
  const char* m = std::getenv("ORV_CALC_MODE");
  return m ? m : "";
}

std::string self() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&mode), &info) || !info.dli_fname) return "?";
  const char* slash = std::strrchr(info.dli_fname, '/');
  return slash ? slash + 1 : info.dli_fname;
}

void record(const std::string& line) {
  if (FILE* f = std::fopen("standin-calls.log", "ab")) {
    std::fputs((line + "|" + self() + "\n").c_str(), f);
    std::fclose(f);
  }
}

std::string last;

std::string answerTo(const char* request) {
  if (const char* a = std::getenv("ORV_CALC_ANSWER")) return a;
  std::string job;
  const char* at = request ? std::strstr(request, "JOB=") : nullptr;
  if (at) {
    at += 4;
    while (*at && *at != '\r' && *at != '\n') job += *at++;
  }
  return "JOB=" + job + "\r\nSTATUS=0\r\nOTHK=2.1;1.9\r\nTHKP=4.2;4.0\r\nTHKA=180;0\r\nWEIGHT=12.5;11\r\n";
}

const char* text(const char* s) { return s ? s : "(null)"; }

}  // namespace

extern "C" {

int createCalculation(const char* name, int m) {
  record(std::string("createCalculation|") + text(name) + "|" + std::to_string(m));
  return mode() == "nohandle" ? 0 : 17;
}

int runOnlineCalculation(int h, const char* request, const char* customer, const char* product,
                         const char* supplier, const char* key) {
  record("runOnlineCalculation|" + std::to_string(h) + "|" + text(customer) + "|" + text(product) + "|" +
         text(supplier) + "|" + text(key));
  last = answerTo(request);
  return 3;
}

int getVCALength(int h) {
  record("getVCALength|" + std::to_string(h));
  const std::string m = mode();
  if (m == "empty") return 0;
  if (m == "short") return static_cast<int>(last.size()) + 8;
  if (m == "huge") return 0x7fffffff;
  return static_cast<int>(last.size());
}

#ifndef ORV_CALC_LACKING
int getVCAString(int h, char* buffer) {
  record("getVCAString|" + std::to_string(h));
  const std::string m = mode();
  if (m == "empty") return 0;
  std::memcpy(buffer, last.data(), last.size());
  if (m == "zero" || m == "short") buffer[last.size()] = '\0';
  return 1;
}

int Marduvin(const char* request, char* buffer, int size) {
  record("Marduvin|" + std::to_string(size));
  const std::string a = answerTo(request);
  if (size > 0) {
    const size_t n = std::min(a.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, a.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<int>(a.size());
}
#endif

int deleteCalculation(int h) {
  record("deleteCalculation|" + std::to_string(h));
  return 1;
}
}
