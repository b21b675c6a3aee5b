// The fixed tag list of the layout print control, as data. A layout writes
// the name between "#" signs; the row says what it reads and its defaults.
#include <optional>
#include <string_view>

#include "print/PrintControl.h"

namespace orv::print {

namespace {

// One row of the tag table. The views point at string literals, so a row owns nothing and stays
// valid for the whole run; text built at run time must not be put here.
struct TagRow {
  // In rows of kind "M" the member column names a member of the source, or "*" where the tag name
  // supplies it; in rows of kind "S" it holds a key word such as LENS or DATE. Several tags may
  // share source and member, as LENS and LENSCODE do.
  std::string_view kind, name, source, member, sideClass;
  // Both may be left off at the end of a row. Values are assigned by position, so a row that needs
  // a control must give a format before it, as AXIS does with "999" and "VAL NN".
  std::optional<std::string_view> format = std::nullopt, control = std::nullopt;
};

// Fills the member column of the SIDE tag, which has a source but names no member.
constexpr std::string_view kNone;

// clang-format off
const TagRow kTags[] = {
    // VCA labels: the member comes from the tag name; head first, then side.
    {"M", "VCA_*", "VCA", "*", "H"},
    {"M", "VCA_*", "VCA", "*", "S"},
    // Order head.
    {"M", "JOB", "ORDER", "cOrdNumbH", "H"},
    {"M", "ORDNUMBX", "ORDER", "cOrdNumbX", "H"},
    {"M", "REFERENCE", "ORDER", "cReference", "H"},
    {"M", "ENTRYDATE", "ORDER", "dEntryDate", "H", "DTOC"},
    {"M", "DELVDATE", "ORDER", "dDelvDate", "H", "DTOC"},
    {"M", "DELVNUMB", "ORDER", "cDelvNumb", "H"},
    {"M", "FRAMEREF", "ORDER", "cFrame", "H"},
    {"M", "CUSTNUMB", "ORDER", "cCustNumb", "H"},
    // Customers.
    {"M", "CUSTNAME", "CUSTOMER", "cCustName", "H"},
    {"M", "CUSTSTREET", "CUSTOMER", "cStreet", "H"},
    {"M", "CUSTCITY", "CUSTOMER", "cCity", "H"},
    {"M", "CUSTZIP", "CUSTOMER", "cZipCode", "H"},
    {"M", "CUSTPHONE", "CUSTOMER", "cPhone", "H"},
    {"M", "CUSTNAMEX", "CUSTOMERX", "cCustName", "H"},
    {"M", "CUSTSTREETX", "CUSTOMERX", "cStreet", "H"},
    {"M", "CUSTCITYX", "CUSTOMERX", "cCity", "H"},
    {"M", "CUSTZIPX", "CUSTOMERX", "cZipCode", "H"},
    {"M", "CUSTPHONEX", "CUSTOMERX", "cPhone", "H"},
    // Clock.
    {"S", "DATE", "DATE", "DATE", "S", "DTOC"},
    {"S", "TIME", "TIME", "TIME", "S"},
    // Production values of a side, and the order side's form.
    {"M", "INSSPH", "PRODUCTION", "nInsSph", "S", "+99.99"},
    {"M", "INSCYL", "PRODUCTION", "nInsCyl", "S", "+99.99", "NN"},
    {"M", "INSAX", "PRODUCTION", "nInsAx", "S", "999", "NN"},
    {"M", "INSADD", "PRODUCTION", "nInsAdd", "S", "99.99", "NN"},
    {"M", "INSPRVM", "PRODUCTION", "nInsPrvM", "S", "99.99"},
    {"M", "INSPRVA", "PRODUCTION", "nInsPrvA", "S", "99.99"},
    {"M", "FORM", "ORDER", "cForm", "S"},
    // Individual lens parameters.
    {"M", "INDTYPE", "INDIVIDUAL", "cType", "H"},
    {"M", "STRING", "INDIVIDUAL", "cString", "S"},
    {"M", "CVD", "INDIVIDUAL", "nCVD", "S"},
    {"M", "PANTO", "INDIVIDUAL", "nPanto", "S"},
    {"M", "ODIST", "INDIVIDUAL", "nObjectDist", "S"},
    {"M", "FACEFORM", "INDIVIDUAL", "nFaceForm", "S"},
    {"M", "INSET", "INDIVIDUAL", "nInset", "S"},
    {"M", "PROGLEN", "INDIVIDUAL", "nProgLen", "S"},
    // Shape of a side: no default side.
    {"M", "PD", "FORM", "nPD", "SF", "9999.9"},
    {"M", "SEGHT", "FORM", "nHeight", "SF", "9999.9"},
    // Product components of a side.
    {"S", "LENS", "PRICE", "LENS", "S"},
    {"S", "COAT", "PRICE", "COAT", "S"},
    {"S", "TINT", "PRICE", "TINT", "S"},
    {"S", "HARD", "PRICE", "HARD", "S"},
    {"S", "UV", "PRICE", "UV", "S"},
    {"S", "CTO", "PRICE", "CTO", "S"},
    {"S", "LENSCODE", "PRICE", "LENS", "S"},
    {"S", "COATCODE", "PRICE", "COAT", "S"},
    {"S", "TINTCODE", "PRICE", "TINT", "S"},
    {"S", "HARDCODE", "PRICE", "HARD", "S"},
    {"S", "UVCODE", "PRICE", "UV", "S"},
    {"S", "CTOCODE", "PRICE", "CTO", "S"},
    // Order side values.
    {"M", "OPC", "PRODUCTION", "cOPC", "S"},
    {"M", "SIDE", "ORDER", kNone, "S"},
    {"M", "DIA1", "ORDER", "nDM1", "S", "99"},
    {"M", "DIA2", "ORDER", "nDM2", "S", "99"},
    {"M", "SPHERE", "ORDER", "nSphere", "S", "+99.99"},
    {"M", "CYLINDER", "ORDER", "nCylinder", "S", "+99.99", "NN"},
    {"M", "ADDITION", "ORDER", "nAddition", "S", "99.99", "NN"},
    {"M", "AXIS", "ORDER", "cAxis", "S", "999", "VAL NN"},
    {"M", "PRISM1", "ORDER", "nPrism1", "S", "99.99"},
    {"M", "PRBAS1", "ORDER", "cBase1", "S", "999", "VAL NN"},
    {"M", "PDO", "ORDER", "nPD", "S", "99.9"},
    {"M", "HEIGHT", "ORDER", "nDH", "S", "99.9"},
};
// clang-format on

}  // namespace

// Builds a new list on each call, so a caller may change its copy without touching the table. The
// order of the table is kept, and it matters: VCA_* stands there twice, first for the head and
// then for the side.
platform::Array printTagList() {
  using platform::Value;
  platform::Array rows;
  rows.reserve(std::size(kTags));
  for (const TagRow& r : kTags) {
    // A default left off becomes NIL, so it can be told from one that is given: JOB yields NIL
    // twice, INSPRVM "99.99" and NIL, INSAX "999" and "NN".
    const auto optional = [](const std::optional<std::string_view>& v) { return v ? Value(*v) : Value(); };
    // Each row has nine values: the seven fields in the order of TagRow and two more that are NIL
    // throughout, since the table has no data for them.
    rows.push_back(
        Value::newArray({Value(r.kind), Value(r.name), Value(r.source), Value(r.member), Value(r.sideClass),
                         optional(r.format), optional(r.control), Value(), Value()}));
  }
  return rows;
}

}  // namespace orv::print
