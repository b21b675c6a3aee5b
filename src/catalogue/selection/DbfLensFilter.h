#pragma once
// The condition a lens type of the DBF catalogue must meet to be listed for
// a side: material, group, the installation's type rules, type and product
// group. Built as a tree of tests over the record's fields, never as text
// compiled with values in it, so no value can change its shape; the text is
// rendered only for the diagnostics file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::catalogue::selection {

class Order_Info_Side;

// The lens-type fields the lookup reads, in the order fetched.
enum class TypeField {
  SUPPCODE,
  LENSCODE,
  DESCR,
  SORT1,
  ADDDEG,
  INDIVIDUAL,
  DELFROM,
  DELTO,
  BALANCE,
  MATERIAL,
  LGROUP,
  TYPE,
  TYPE1,
  TYPE2,
  TYPE3,
  TYPE4,
  TYPE5,
  PL1,
  PHOTO,
  TINT,
  LINDEX,
  SORT2,
  RES4,
  POLARIZED,
  Count
};
std::string_view typeFieldName(TypeField f);

// One lens-type record as texts by field (a field the table lacks is empty).
class TypeRecord {
 public:
  virtual ~TypeRecord() = default;
  virtual std::string_view text(TypeField f) const = 0;
};

class LensFilter {
 public:
  enum class Kind { Test, All, Any };

  static LensFilter test(std::string text, std::function<bool(const TypeRecord&)> fn);
  static LensFilter all(std::vector<LensFilter> parts);
  static LensFilter any(std::vector<LensFilter> parts);

  bool accepts(const TypeRecord& r) const;
  std::string text() const;
  Kind kind() const { return kind_; }
  const std::vector<LensFilter>& parts() const { return parts_; }

 private:
  Kind kind_ = Kind::All;
  std::string text_;
  std::function<bool(const TypeRecord&)> fn_;
  std::vector<LensFilter> parts_;
};

struct LensFilterSettings {
  bool checkTinted = false;   // PRODUCT/CHECKTINTED
  bool hasPolarized = false;  // the lens-type table has a field POLARIZED
};

// The filter of the side's values, or an error text when a value cannot
// enter it (an index that is no plain decimal number).
struct LensFilterResult {
  LensFilter filter;
  std::string error;
};
LensFilterResult buildLensFilter(const Order_Info_Side& side, std::string_view infoType,
                                 const LensFilterSettings& settings);

// Whether a text is a plain decimal number ("160", "1.6"): digits with at
// most one point between them.
bool isPlainDecimal(std::string_view text);

}  // namespace orv::catalogue::selection
