// Stands in for the sales library, as the print library's stand-in does
// (PrintStandIn.cc). Built a second time without runPrintingS
// (ORV_STANDIN_WITHOUT_RUNPRINTINGS) for the library that lacks an export.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void record(const char* line) {
  if (FILE* f = std::fopen("standin-calls.log", "ab")) {
    std::fputs(line, f);
    std::fputc('\n', f);
    std::fclose(f);
  }
}

// Read from the environment at each call, so a changed variable counts from the next call on. Text
// that is no number gives 0.
int handle() {
  const char* v = std::getenv("ORV_STANDIN_HANDLE");
  return v ? std::atoi(v) : 7;
}

// A null argument must not reach "%s", which is undefined for it; the log shows "(null)" instead.
const char* text(const char* s) { return s ? s : "(null)"; }

// Exports whose argument kinds no caller shows: recorded as numbers.
int numbers(const char* name, int n, const std::intptr_t* a) {
  // snprintf returns the length it wanted to write, so "at" must stay below the size or "sizeof
  // line - at" would wrap round. With at most 7 values of up to 21 characters each, 512 bytes are
  // ample; check this again before adding longer exports.
  char line[512];
  int at = std::snprintf(line, sizeof line, "%s", name);
  for (int i = 0; i < n; ++i)
    at += std::snprintf(line + at, sizeof line - at, "|%ld", static_cast<long>(a[i]));
  record(line);
  return n;
}

}  // namespace

extern "C" {

// Text beyond 2047 characters is cut off in the log by snprintf; the returned handle doesn't
// depend on it.
int createSalesUserS(const char* flag, const char* userFile, const char* logTime) {
  char line[2048];
  std::snprintf(line, sizeof line, "createSalesUserS|%s|%s|%s", text(flag), text(userFile), text(logTime));
  record(line);
  return handle();
}

int loadSalesS(int h, const char* order, const char* what, const char* kind) {
  char line[2048];
  std::snprintf(line, sizeof line, "loadSalesS|%d|%s|%s|%s", h, text(order), text(what), text(kind));
  record(line);
  return 1;
}

#ifndef ORV_STANDIN_WITHOUT_RUNPRINTINGS
int runPrintingS(int h, const char* what, const char* mode, const char* layout) {
  char line[2048];
  std::snprintf(line, sizeof line, "runPrintingS|%d|%s|%s|%s", h, text(what), text(mode), text(layout));
  record(line);
  return 1;
}
#endif

int deleteSalesS(int h) {
  char line[64];
  std::snprintf(line, sizeof line, "deleteSalesS|%d", h);
  record(line);
  return 1;
}

// Writes ORV_STANDIN_MESSAGE (default "last message") into the buffer and
// records whether the buffer came zero-filled.
int getLastMessage(int h, char* buffer) {
  const char* message = std::getenv("ORV_STANDIN_MESSAGE");
  if (!message) message = "last message";
  char line[128];
  // Must run before the copy below overwrites the buffer. Only the first byte is looked at, and a
  // null buffer is recorded as "filled".
  std::snprintf(line, sizeof line, "getLastMessage|%d|%s", h, buffer && buffer[0] == 0 ? "empty" : "filled");
  record(line);
  // The terminating zero is copied too, so the caller's buffer needs one byte more than the
  // returned length: 13 bytes for the default message.
  if (buffer) std::memcpy(buffer, message, std::strlen(message) + 1);
  return static_cast<int>(std::strlen(message));
}

// 12 is the length of "last message" without its terminating zero; the number stays the same when
// ORV_STANDIN_MESSAGE is set.
int getLastMessageLen(int h) {
  char line[64];
  std::snprintf(line, sizeof line, "getLastMessageLen|%d", h);
  record(line);
  return 12;
}

// Defines one export that passes its arguments to numbers(). n is pasted into ORV_ARGS_n, so it
// must be a plain digit with such a macro, and the parameters must be called a1, a2 and so on.
// setProfileS(3, 4) records "setProfileS|3|4" and returns 2. An export with three arguments would
// first need an ORV_ARGS_3.
#define ORV_NUMBERS(name, n, ...)             \
  int name(__VA_ARGS__) {                     \
    const std::intptr_t a[] = {ORV_ARGS_##n}; \
    return numbers(#name, n, a);              \
  }
#define ORV_ARGS_1 a1
#define ORV_ARGS_2 a1, a2
#define ORV_ARGS_4 a1, a2, a3, a4
#define ORV_ARGS_5 a1, a2, a3, a4, a5
#define ORV_ARGS_7 a1, a2, a3, a4, a5, a6, a7
#define P std::intptr_t

ORV_NUMBERS(setProfileS, 2, P a1, P a2)
ORV_NUMBERS(runPackActionS, 2, P a1, P a2)
ORV_NUMBERS(runShipActionS, 2, P a1, P a2)
ORV_NUMBERS(runCollShipActionS, 2, P a1, P a2)
ORV_NUMBERS(runProductionPlan, 1, P a1)
ORV_NUMBERS(dispBookStock, 5, P a1, P a2, P a3, P a4, P a5)
ORV_NUMBERS(dispRxRecalc, 5, P a1, P a2, P a3, P a4, P a5)
ORV_NUMBERS(dispBreakage, 4, P a1, P a2, P a3, P a4)
ORV_NUMBERS(dispCheckConsumptionRx, 5, P a1, P a2, P a3, P a4, P a5)
ORV_NUMBERS(dispUpdateItemBooking, 7, P a1, P a2, P a3, P a4, P a5, P a6, P a7)
ORV_NUMBERS(virtReserv, 2, P a1, P a2)
}
