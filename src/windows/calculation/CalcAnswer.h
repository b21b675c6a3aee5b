#pragma once
// One lens's calculation answer (a VCA text) as the window's result record:
// 100 elements read by number, per-eye elements as pairs {right, left}.
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::config {
class TIniFile;
}
namespace orv::formats::vca {
class VCA_Header;
}

namespace orv::windows::calculation {

// Element numbers of the result record (from 1, as the readers count).
namespace rec {
constexpr int Status = 1, Job = 3, Base = 4, CentreThk = 5, OpticalThk = 6, MaxEdge = 7, MaxAngle = 8,
              MinEdge = 9, MinAngle = 10, Weight = 11, Crib = 12, EllH = 13, FlatA = 14, FlatB = 15,
              Grid = 16, InsSph = 17, InsCyl = 18, InsAx = 19, InsAdd = 20, InsPrism = 21, InsBase = 22,
              Message = 23, FcbcIn = 24, FcbcUp = 25, FcocIn = 26, FcocUp = 27, CribForm = 28, CribSize = 29,
              CribHeight = 30, XStatus = 31, EdgeList = 32, Lenti = 33, Size = 100;
}

struct AnswerSettings {
  std::string edition;    // TYPE of CONFIGURATION
  std::string mbaseMode;  // the index the base curve is converted to; empty: none
  bool loadThkAngle = false;
  // Section LANG: status code -> message (ANSI); null: none open.
  const config::TIniFile* messages = nullptr;
};

struct Answer {
  platform::ArrayPtr record;
  bool inspection = false;                        // the answer carries inspection values
  std::shared_ptr<formats::vca::VCA_Header> vca;  // the answer as read
};

// An empty answer, or one without STATUS, is no calculation: status -1 and
// a message for both eyes, never a success with zeros.
Answer evaluateAnswer(std::string_view text, const AnswerSettings& settings);

// Element n of a record (NIL when unset or out of range); of a per-eye
// element, eye 1 right or 2 left.
platform::Value element(const platform::Array& record, int n);
// Whether record i of a result list is there with status 0.
bool calculatedAt(const platform::Array& records, size_t i);
platform::Value element(const platform::Array& record, int n, int eye);

}  // namespace orv::windows::calculation
