// A stand-in for the maker's tracer library: it records every call as a
// line in a journal and serves a raw record of a chosen length. Kept free of
// C++ statics so the library can really unload.
#include <stdio.h>
#include <string.h>

extern "C" {

static char journal[8192];
static int openResult = 1;
static int readResult = 1;
static int rawLength = 0;
static char errorText[256] = "";
static int handle = 7;

static void note(const char* line) {
  size_t used = strlen(journal);
  size_t len = strlen(line);
  if (used + len + 2 >= sizeof journal) return;
  memcpy(journal + used, line, len);
  journal[used + len] = '\n';
  journal[used + len + 1] = '\0';
}

static void noteInt(const char* name, int a) {
  char b[128];
  snprintf(b, sizeof b, "%s %d", name, a);
  note(b);
}

static void noteInt2(const char* name, int a, int b2) {
  char b[128];
  snprintf(b, sizeof b, "%s %d %d", name, a, b2);
  note(b);
}

// Test control.
void StandInSetup(int open, int read, int raw, const char* error) {
  journal[0] = '\0';
  openResult = open;
  readResult = read;
  rawLength = raw;
  snprintf(errorText, sizeof errorText, "%s", error);
}
const char* StandInJournal() { return journal; }

int VQLoadDll(const char* typ) {
  char b[128];
  snprintf(b, sizeof b, "VQLoadDll [%s]", typ);
  note(b);
  return handle;
}
int VQUnloadDll(int h) {
  noteInt("VQUnloadDll", h);
  return 1;
}
int VQOpen(int h) {
  noteInt("VQOpen", h);
  return openResult;
}
int VQClose(int h) {
  noteInt("VQClose", h);
  return 1;
}
int VQReadTracer(int h) {
  noteInt("VQReadTracer", h);
  return readResult;
}
int VQGetRaw(int h, char* buffer, int size) {
  noteInt2("VQGetRaw", h, size);
  if (size <= 0) return rawLength;
  // The buffer must hold size + 1 bytes, the last a zero.
  if (buffer[size] != '\0') note("VQGetRaw buffer not terminated");
  for (int i = 0; i < size && i < rawLength; ++i) buffer[i] = (char)(i % 256);
  return rawLength;
}
int VQGetErrorString(int h, char* buffer, int size) {
  noteInt2("VQGetErrorString", h, size);
  size_t n = strlen(errorText);
  if ((int)n > size) n = (size_t)size;
  memcpy(buffer, errorText, n);
  return 0;
}
int VQSetSerComPort(int h, const char* port) {
  char b[128];
  snprintf(b, sizeof b, "VQSetSerComPort %d [%s]", h, port);
  note(b);
  return 0;
}
int VQSetSerBaudRate(int h, int v) {
  noteInt2("VQSetSerBaudRate", h, v);
  return 0;
}
int VQSetSerFlowControl(int h, int v) {
  noteInt2("VQSetSerFlowControl", h, v);
  return 0;
}
int VQSetSerParity(int h, int v) {
  noteInt2("VQSetSerParity", h, v);
  return 0;
}
int VQSetSerDataBits(int h, int v) {
  noteInt2("VQSetSerDataBits", h, v);
  return 0;
}
int VQSetSerStopBits(int h, int v) {
  noteInt2("VQSetSerStopBits", h, v);
  return 0;
}
int VQSetIPFilter(int h, const char* ip, const char* sn) {
  char b[256];
  snprintf(b, sizeof b, "VQSetIPFilter %d [%s] [%s]", h, ip, sn);
  note(b);
  return 0;
}
int VQGetSerComPort(int h, char* buffer, int size) {
  noteInt2("VQGetSerComPort", h, size);
  snprintf(buffer, (size_t)size + 1, "COM1");
  return 4;
}
int VQGetSerBaudRate(int h) {
  noteInt("VQGetSerBaudRate", h);
  return 9600;
}
int VQGetErrorCode() {
  note("VQGetErrorCode");
  return 42;
}
// VQGetReasonCode and the other exports are left out on purpose: a missing
// export must give a neutral result.
}
