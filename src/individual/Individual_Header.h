#pragma once
// The individual lens parameters of an order: the individual type and an
// Individual_Side per eye.
#include <memory>
#include <string>
#include <string_view>

#include "individual/Individual_Side.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace orv::individual {

class Individual_Header : public platform::Object {
  ORV_OBJECT(Individual_Header)
 public:
  static std::shared_ptr<Individual_Header> create();

  // Empties type and version and makes two new sides.
  void Clear();
  void setVar(const Individual_Header& source);
  // A code of exactly seven symbols of 1-9 and A-Z without I, O and U.
  static bool checkNVB(std::string_view code);
  // A received preference digit in the form a side stores: with the version
  // "NEW" the three flags N (4), M (2) and F (1) or blanks, otherwise as given.
  static std::string TranslatePreference(std::string_view version, std::string_view preference);

  std::string cType;
  std::string cVersion;
  std::shared_ptr<Individual_Side> oSideR;
  std::shared_ptr<Individual_Side> oSideL;
};

}  // namespace orv::individual
