// SOAP answers: the content type up to the first NUL byte, the rest the
// body (a plain envelope or a multipart answer with attachments, saved into
// the scratch folder). Every variable of an answer read is looked at.
#include "FuzzSettings.h"
#include "platform/runtime/Value.h"
#include "transfer/SoapAnswer.h"
#include "transfer/SoapEnvelope.h"

using namespace orv;

namespace {

void walk(const transfer::SoapAnswer& answer, int depth) {
  const platform::Value all = answer.GetVar();
  if (!all.isArray() || depth > 20) return;
  for (const platform::Value& pair : *all.array()) {
    if (!pair.isArray() || pair.array()->size() < 2) continue;
    (void)answer.GetVar((*pair.array())[0].text());
    if (const auto child = std::dynamic_pointer_cast<transfer::SoapAnswer>((*pair.array())[1].object()))
      walk(*child, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::useScratchSettings();
  fuzz::Input in(data, size);
  const std::string_view contentType = in.piece();
  const std::string_view body = in.rest();
  std::filesystem::create_directories("ATTACH");
  const transfer::SoapReading read = transfer::readSoapAnswer(contentType, body, 1 << 20, "ATTACH\\");
  if (read.answer) {
    fuzz::passed();
    (void)read.answer->isFault();
    walk(*read.answer, 0);
    if (read.answer->getPayload()) read.answer->getPayload()->removeFiles();
  }
  std::error_code ec;
  std::filesystem::remove_all("ATTACH", ec);
  return 0;
}
