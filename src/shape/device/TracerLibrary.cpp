/*
 * Calls the exports of one outside library by name and turns their C buffers into strings.
 * VQLOADDLL and VQUNLOADDLL share a counted load under a mutex, and the library stays held while
 * the count is above zero. The other wrappers go through call, which opens the library for itself
 * and looks the export up anew, so no function pointer is kept between calls.
 * registerTracerLibraryFunctions makes the same wrappers reachable by name.
 */
#include "shape/device/TracerLibrary.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/OutsideLibrary.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::shape::device {

using platform::OutsideLibrary;

namespace {

// The load held from VQLOADDLL to VQUNLOADDLL, counted.
struct Held {
  // Guards library and loads together, so that the count and the held library change as one.
  std::mutex mutex;
  OutsideLibrary library;
  int loads = 0;
};

// Built on first use, which C++ makes thread-safe, so it does not depend on the order in which
// statics are set up.
Held& held() {
  static Held h;
  return h;
}

// Signature is the export's C type and is spelt out at each call; nothing checks it against the
// library, so a wrong one compiles. lib stays in scope until fn has returned. A result of 0 can
// mean an absent export or an export that returned 0.
template <typename Signature, typename... Args>
std::int32_t call(std::string_view exportName, Args... args) {
  const OutsideLibrary lib = platform::openLibrary(kTracerLibrary);
  auto fn = lib.function<Signature>(exportName);
  if (!fn) return 0;
  return fn(args...);
}

// size + 1 bytes: the caller's text, then zeros.
std::vector<char> bufferOf(const std::string& text, int size) {
  // The last byte is never filled from the text and stays zero: "ABCDEF" with size 4 gives A, B,
  // C, D, 0. A size of 0 or less gives a single zero byte.
  std::vector<char> b(static_cast<size_t>(size > 0 ? size : 0) + 1, '\0');
  std::memcpy(b.data(), text.data(), std::min(text.size(), b.size() - 1));
  return b;
}

// Stops at the first zero byte; the extra byte from bufferOf supplies one even when the library
// fills all size bytes.
std::string textOf(const std::vector<char>& b) { return std::string(b.data()); }

using I = std::int32_t;

}  // namespace

// The first load opens the library and later ones reuse it. If the export is absent nothing is
// counted, and a library opened just for this attempt is let go again.
int VQLOADDLL(std::string_view cTracerTyp) {
  Held& h = held();
  std::lock_guard<std::mutex> lock(h.mutex);
  if (h.loads == 0) h.library = platform::openLibrary(kTracerLibrary);
  auto fn = h.library.function<I(const char*)>("VQLoadDll");
  if (!fn) {
    if (h.loads == 0) h.library = OutsideLibrary();
    return 0;
  }
  // Counted before the export runs and whatever it returns, so a call that answers with an error
  // also adds a load.
  ++h.loads;
  // A string_view need not end in a zero byte, which the export's const char* relies on; the copy
  // adds it.
  const std::string typ(cTracerTyp);
  return fn(typ.c_str());
}

int VQUNLOADDLL(int nHandle) {
  Held& h = held();
  std::lock_guard<std::mutex> lock(h.mutex);
  const I result = h.library.function<I(I)>("VQUnloadDll")(nHandle);
  // The library may go only after the export has run, since the export's code lives in it. With
  // two loads the first call leaves 1 and keeps the library, the second reaches 0 and drops it.
  // The test for > 0 keeps the count from turning negative.
  if (h.loads > 0 && --h.loads == 0) h.library = OutsideLibrary();
  return result;
}

int tracerLibraryLoads() {
  std::lock_guard<std::mutex> lock(held().mutex);
  return held().loads;
}

int VQOPEN(int nHandle) { return call<I(I)>("VQOpen", nHandle); }
int VQCLOSE(int nHandle) { return call<I(I)>("VQClose", nHandle); }

// n3 is the buffer size, so bufferOf and the export must get the same number. If the export is
// absent, cBuffer still passes through the buffer and comes back cut to n3 bytes.
int VQGETVCA(int n1, std::string& cBuffer, int n3, int n4, int n5, int n6) {
  auto b = bufferOf(cBuffer, n3);
  const int r = call<I(I, char*, I, I, I, I)>("VQGetVCA", n1, b.data(), n3, n4, n5, n6);
  cBuffer = textOf(b);
  return r;
}

int VQGETRAW(int nHandle, std::string& cBuffer, int nSize) {
  auto b = bufferOf(cBuffer, nSize);
  const int r = call<I(I, char*, I)>("VQGetRaw", nHandle, b.data(), nSize);
  // A record holds any byte, zeros too.
  if (nSize > 0) cBuffer.assign(b.data(), static_cast<size_t>(nSize));
  return r;
}

int VQREADTRACER(int nHandle) { return call<I(I)>("VQReadTracer", nHandle); }
int VQSETTRACER(int n1, int n2) { return call<I(I, I)>("VQSetTracer", n1, n2); }
int VQSETREADTIMEOUT(int n1, int n2) { return call<I(I, I)>("VQSetReadTimeout", n1, n2); }
int VQGETREADTIMEOUT(int n1) { return call<I(I)>("VQGetReadTimeout", n1); }

int VQGETSERCOMPORT(int n1, std::string& cBuffer, int n3) {
  auto b = bufferOf(cBuffer, n3);
  const int r = call<I(I, char*, I)>("VQGetSerComPort", n1, b.data(), n3);
  cBuffer = textOf(b);
  return r;
}

int VQGETSERBAUDRATE(int n1) { return call<I(I)>("VQGetSerBaudRate", n1); }
int VQGETSERFLOWCONTROL(int n1) { return call<I(I)>("VQGetSerFlowControl", n1); }
int VQGETSERPARITY(int n1) { return call<I(I)>("VQGetSerParity", n1); }
int VQGETSERDATABITS(int n1) { return call<I(I)>("VQGetSerDataBits", n1); }
int VQGETSERSTOPBITS(int n1) { return call<I(I)>("VQGetSerStopBits", n1); }

int VQSETSERCOMPORT(int nHandle, std::string_view cPort) {
  const std::string port(cPort);
  return call<I(I, const char*)>("VQSetSerComPort", nHandle, port.c_str());
}
int VQSETSERBAUDRATE(int nHandle, int nBaud) { return call<I(I, I)>("VQSetSerBaudRate", nHandle, nBaud); }
int VQSETSERFLOWCONTROL(int nHandle, int nFlow) {
  return call<I(I, I)>("VQSetSerFlowControl", nHandle, nFlow);
}
int VQSETSERPARITY(int nHandle, int nParity) { return call<I(I, I)>("VQSetSerParity", nHandle, nParity); }
int VQSETSERDATABITS(int nHandle, int nBits) { return call<I(I, I)>("VQSetSerDataBits", nHandle, nBits); }
int VQSETSERSTOPBITS(int nHandle, int nBits) { return call<I(I, I)>("VQSetSerStopBits", nHandle, nBits); }

int VQSETIPFILTER(int nHandle, std::string_view cIp, std::string_view cSerial) {
  // Both copies must live until the call returns, because the export gets pointers into them.
  const std::string ip(cIp), serial(cSerial);
  return call<I(I, const char*, const char*)>("VQSetIPFilter", nHandle, ip.c_str(), serial.c_str());
}

int VQGETERRORSTRING(int nHandle, std::string& cBuffer, int nSize) {
  auto b = bufferOf(cBuffer, nSize);
  const int r = call<I(I, char*, I)>("VQGetErrorString", nHandle, b.data(), nSize);
  cBuffer = textOf(b);
  return r;
}

int VQGETERRORCODE() { return call<I()>("VQGetErrorCode"); }
int VQGETREASONCODE() { return call<I()>("VQGetReasonCode"); }

// The names stand in the order of the C++ parameters, so a parameter added or moved above needs
// the same change in its list here.
void registerTracerLibraryFunctions(platform::FunctionRegistry& r) {
  r.bind("VQLOADDLL", &VQLOADDLL, {"cTracerTyp"});
  r.bind("VQUNLOADDLL", &VQUNLOADDLL, {"nHandle"});
  r.bind("VQOPEN", &VQOPEN, {"nHandle"});
  r.bind("VQCLOSE", &VQCLOSE, {"nHandle"});
  r.bind("VQGETVCA", &VQGETVCA, {"n1", "cBuffer", "n3", "n4", "n5", "n6"});
  r.bind("VQGETRAW", &VQGETRAW, {"nHandle", "cBuffer", "nSize"});
  r.bind("VQREADTRACER", &VQREADTRACER, {"nHandle"});
  r.bind("VQSETTRACER", &VQSETTRACER, {"n1", "n2"});
  r.bind("VQSETREADTIMEOUT", &VQSETREADTIMEOUT, {"n1", "n2"});
  r.bind("VQGETREADTIMEOUT", &VQGETREADTIMEOUT, {"n1"});
  r.bind("VQGETSERCOMPORT", &VQGETSERCOMPORT, {"n1", "cBuffer", "n3"});
  r.bind("VQGETSERBAUDRATE", &VQGETSERBAUDRATE, {"n1"});
  r.bind("VQGETSERFLOWCONTROL", &VQGETSERFLOWCONTROL, {"n1"});
  r.bind("VQGETSERPARITY", &VQGETSERPARITY, {"n1"});
  r.bind("VQGETSERDATABITS", &VQGETSERDATABITS, {"n1"});
  r.bind("VQGETSERSTOPBITS", &VQGETSERSTOPBITS, {"n1"});
  r.bind("VQSETSERCOMPORT", &VQSETSERCOMPORT, {"nHandle", "cPort"});
  r.bind("VQSETSERBAUDRATE", &VQSETSERBAUDRATE, {"nHandle", "nBaud"});
  r.bind("VQSETSERFLOWCONTROL", &VQSETSERFLOWCONTROL, {"nHandle", "nFlow"});
  r.bind("VQSETSERPARITY", &VQSETSERPARITY, {"nHandle", "nParity"});
  r.bind("VQSETSERDATABITS", &VQSETSERDATABITS, {"nHandle", "nBits"});
  r.bind("VQSETSERSTOPBITS", &VQSETSERSTOPBITS, {"nHandle", "nBits"});
  r.bind("VQSETIPFILTER", &VQSETIPFILTER, {"nHandle", "cIp", "cSerial"});
  r.bind("VQGETERRORSTRING", &VQGETERRORSTRING, {"nHandle", "cBuffer", "nSize"});
  r.bind("VQGETERRORCODE", &VQGETERRORCODE);
  r.bind("VQGETREASONCODE", &VQGETREASONCODE);
}

}  // namespace orv::shape::device
