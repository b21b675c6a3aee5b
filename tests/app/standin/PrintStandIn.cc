// Stands in for the print library: each export appends one line with its
// arguments to "standin-calls.log" in the working folder, so the order of the
// calls survives the unload after every call. The handle it gives out is the
// number in ORV_STANDIN_HANDLE (default 7), the same after every reload.
#include <cstdio>
#include <cstdlib>

namespace {

void record(const char* line) {
  if (FILE* f = std::fopen("standin-calls.log", "ab")) {
    std::fputs(line, f);
    std::fputc('\n', f);
    std::fclose(f);
  }
}

int handle() {
  const char* v = std::getenv("ORV_STANDIN_HANDLE");
  return v ? std::atoi(v) : 7;
}

const char* text(const char* s) { return s ? s : "(null)"; }

}  // namespace

extern "C" {

int createPrintUser(const char* code, const char* userFile) {
  char line[2048];
  std::snprintf(line, sizeof line, "createPrintUser|%s|%s", text(code), text(userFile));
  record(line);
  return handle();
}

int runPrinting(int h, const char* order, const char* what, const char* mode, const char* layout) {
  char line[2048];
  std::snprintf(line, sizeof line, "runPrinting|%d|%s|%s|%s|%s", h, text(order), text(what), text(mode),
                text(layout));
  record(line);
  return 1;
}

int deletePrint(int h) {
  char line[64];
  std::snprintf(line, sizeof line, "deletePrint|%d", h);
  record(line);
  return 1;
}
}
