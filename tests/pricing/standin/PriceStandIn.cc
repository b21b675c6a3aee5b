// A stand-in for the maker's price library: the five exports with the C
// calling convention. A context remembers its name and its last error; an
// input holding "FAIL" fails with status -7. The answer and the error text
// are copied into the caller's buffer without a closing zero, so the
// caller's blanks stay behind them. Built a second time without
// runPricingFile (ORV_PRICE_STANDIN_PARTIAL). Plain C data only, so the
// library really unloads.
#include <stdio.h>
#include <string.h>

extern "C" {

enum { kContexts = 16 };
static int used[kContexts];
static char names[kContexts][64];
static char errors[kContexts][200];
static int created = 0;

static int valid(int handle) {
  return handle >= 1 && handle <= created && handle <= kContexts && used[handle - 1];
}

int createPrice(const char* name) {
  if (created >= kContexts) return -1;
  ++created;
  used[created - 1] = 1;
  snprintf(names[created - 1], sizeof names[0], "%s", name);
  errors[created - 1][0] = '\0';
  return created;
}

int runPricingExt(int handle, const char* inFormat, const char* input, const char* outFormat, char* answer) {
  if (!valid(handle)) return -3;
  if (strstr(input, "FAIL")) {
    snprintf(errors[handle - 1], sizeof errors[0], "Order %s refused", names[handle - 1]);
    return -7;
  }
  static char text[90000];
  const int n =
      snprintf(text, sizeof text, "  <priced context=\"%d\" name=\"%s\" in=\"%s\" out=\"%s\">%s</priced>",
               handle, names[handle - 1], inFormat, outFormat, input);
  memcpy(answer, text, n < (int)sizeof text ? n : (int)sizeof text - 1);
  return 0;
}

#ifndef ORV_PRICE_STANDIN_PARTIAL
int runPricingFile(int handle, const char* inFormat, const char* input, const char* outFormat) {
  if (!valid(handle)) return -3;
  (void)inFormat;
  (void)outFormat;
  return (int)strlen(input);
}
#endif

int getPriceErrorText(int handle, char* text) {
  if (!valid(handle)) return -3;
  memcpy(text, errors[handle - 1], strlen(errors[handle - 1]));
  return 0;
}

int deletePrice(int handle) {
  if (!valid(handle)) return -3;
  used[handle - 1] = 0;
  return 0;
}
}
