// A stand-in for the Weco converter library, for the tests only (never
// installed: its mere presence switches the converter way on). It writes a
// Nidek record in serial framing: a circle of the radius the Weco record's
// first start value gives, the circumferences 150.00 and 140.00 mm, and
// returns the code the test chose. It keeps what its last call received.
#include <cstdint>
#include <cstring>

namespace {
std::int32_t result = 0;
std::int32_t write = 1;
std::int32_t calls = 0;
std::int32_t lastA = 0, lastB = 0;
char lastInput[925];

void word(char* out, int at, unsigned v) {
  out[at] = static_cast<char>((v >> 8) & 0xFF);
  out[at + 1] = static_cast<char>(v & 0xFF);
}

unsigned hexDigits(const char* p, int n) {
  unsigned v = 0;
  for (int i = 0; i < n; ++i) {
    const char c = p[i];
    v = v * 16 + (c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 0);
  }
  return v;
}
}  // namespace

extern "C" {

__attribute__((visibility("default"))) std::int32_t ConvertTracerData(std::int32_t a, std::int32_t b,
                                                                      char* weco, char* nidek) {
  ++calls;
  lastA = a;
  lastB = b;
  std::memcpy(lastInput, weco, sizeof lastInput);  // a whole record, whatever was loaded
  if (!write) return result;
  std::memset(nidek, 0, 1152);
  nidek[0] = 0x46;
  nidek[1] = 0x01;
  nidek[3] = 50;  // curve 5.0
  const unsigned start = hexDigits(weco + 158, 3);
  word(nidek, 6, (4096 - start) * 5000 / 4096);
  word(nidek, 1012, 15000);
  word(nidek, 1014, 14000);
  return result;
}

// The code the next calls return, and whether they write a record.
__attribute__((visibility("default"))) void StandInBehave(std::int32_t code, std::int32_t writes) {
  result = code;
  write = writes;
}

// The calls so far, the two integers and the 925 record bytes of the last.
__attribute__((visibility("default"))) std::int32_t StandInLastCall(std::int32_t* a, std::int32_t* b,
                                                                    char* input) {
  *a = lastA;
  *b = lastB;
  std::memcpy(input, lastInput, sizeof lastInput);
  return calls;
}
}
