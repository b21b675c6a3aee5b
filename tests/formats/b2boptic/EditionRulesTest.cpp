// Which editions each decision of the document and its import holds for,
// one row per edition: a code moved to the wrong list shows as its row.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "formats/b2boptic/B2bEditionRules.h"

using namespace orv;
using namespace orv::formats::b2boptic;

namespace {

struct Row {
  const char* type;           // MEROVANT TYPE
  const char* configuration;  // CONFIGURATION TYPE
  std::set<std::string> holds;
  VirtualLens virtualLens = VirtualLens::NotOrdered;
};

const Row kRows[] = {
    // No edition code: the item party's number, as for UWA and QAY.
    {"", "", {"itemParty"}},
    {"", "YOZ", {"hostNumber", "wfsLens"}},
    {"", "QOD", {"fixedStamp"}, VirtualLens::IndividualMark},
    {"", "JQX", {"remarkPair", "nidekPad", "ownFormat"}},
    {"", "UWA", {"tilt", "itemParty"}},
    {"", "XAJ", {"tilt", "numberOnly"}},
    {"", "XUH", {"engraving"}},
    {"", "QAY", {"itemParty", "dropShapeId"}},
    // Any part of "UWA#QAY" takes the item party, as the list was searched.
    {"", "A#Q", {"itemParty"}},
    {"", "KVB", {"distributorId", "kasto"}},
    {"", "ZEQ", {"glasantNylor"}},
    {"", "PEJ", {"centringRef", "ellipticDecentre"}},
    {"", "KIWCH", {}, VirtualLens::SideMark},
    // Coating 778 follows MEROVANT TYPE alone.
    {"KIWCH", "", {"coating778", "itemParty"}},
    {"QOD", "XAJ", {"tilt", "numberOnly"}},
};

TEST(B2bEditionRules, EachEditionHoldsItsOwnDecisions) {
  using Decision = bool (*)(const config::Edition&);
  const std::pair<const char*, Decision> decisions[] = {
      {"hostNumber", hostNumberAsCustomersOrderId},
      {"fixedStamp", fixedCreationStamp},
      {"remarkPair", multiplePairFromRemark},
      {"nidekPad", padsNidekTracerData},
      {"tilt", writesFrameTilt},
      {"ownFormat", ownFormatOmitsIndividualLines},
      {"engraving", writesEngravingText},
      {"numberOnly", customerNumberAsNumber},
      {"itemParty", customerNumberFromItemParty},
      {"distributorId", distributorsOrderIdAlways},
      {"kasto", kastoFramesByModel},
      {"dropShapeId", takenShapeDropsShapeId},
      {"wfsLens", wfsLensWithoutCutToOrder},
      {"glasantNylor", glasantAndNylorTypes},
      {"coating778", coating778AsType61},
      {"centringRef", keepsCentringReference},
      {"ellipticDecentre", decentresEllipticDiameter},
  };
  for (const Row& row : kRows) {
    const config::Edition edition(std::string(row.type), std::string(row.configuration), "");
    for (const auto& [name, decides] : decisions)
      EXPECT_EQ(decides(edition), row.holds.count(name) == 1)
          << name << " for MEROVANT " << row.type << ", CONFIGURATION " << row.configuration;
    EXPECT_EQ(virtualLens(edition), row.virtualLens) << row.configuration;
  }
}

}  // namespace
