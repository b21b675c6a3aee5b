#pragma once
// An EDIFACT interchange for the import benchmarks, written by the program's
// own writer: orders of SV15 on both eyes, sphere -1.25, 65 mm.
#include <string>

#include "formats/edifact/EdiOrder.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"

namespace orv::bench {

inline void writeSv15Orders(const char* file, int orders) {
  formats::edifact::EdiMessageCall call;
  call.fileName = file;
  auto o = order::Order_Header::create();
  for (int i = 0; i < orders; ++i) {
    o->clear();
    o->cCustNumb = "4711";
    o->cReference = "REF " + std::to_string(i);
    o->cSupplier = "LUM";
    for (auto* s : {o->oSideR.get(), o->oSideL.get()}) {
      s->lOrder = true;
      s->nSphere = -1.25;
      s->nDM1 = 65;
      (*s->aCode)[0] =
          platform::Value::newArray({platform::Value("SV15"), platform::Value("01"), platform::Value("")});
    }
    call.newInterchange = i == 0;
    call.lastMessage = i + 1 == orders;
    formats::edifact::writeEdiOrder(*o, call);
  }
}

}  // namespace orv::bench
