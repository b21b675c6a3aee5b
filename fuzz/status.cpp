// The suppliers' status answers: the first byte picks the reader (status
// string, ANSI or UTF-8; the outside EDI program's answer file; the _STATUS
// lines of a VCA record), the rest is the answer. Each event is written
// back as a status string and as the b2bOpticInfo document.
#include "FuzzSettings.h"
#include "production/status/Status_Multi.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::useScratchSettings();
  fuzz::Input in(data, size);
  const uint8_t pick = in.byte();
  const std::string text(in.rest());
  production::Status_Multi list;
  list.clear();
  switch (pick % 4) {
    case 0:
    case 1:
      (void)list.read_Status_String(text, pick % 2 == 1);
      break;
    case 2: {
      std::vector<bool> accepted;
      (void)list.getStatus_Tessaline(text, {"4711", "4712"}, accepted);
      break;
    }
    default:
      (void)list.getStatus_VCA(text, "4711");
      break;
  }
  if (list.aStatus && !list.aStatus->empty()) fuzz::passed();
  (void)list.write_Status_String();
  (void)list.write_Status_XMLB2B();
  return 0;
}
