/*
 * Lets pricing code run against products held in memory, reached through the same member, method
 * and function names that it looks up at run time. A test fills the table, a read selects a code,
 * and a price call puts that code's price for a list into aPrice, where the lookups bound by
 * bindLookups find it. The order therefore matters: read first, then price, then look up. The last
 * lens question is kept in lastAsk, which is shared by the whole test program.
 */
#pragma once
// A stand-in catalogue for the pricing suites: lens, option and frame
// products from a table of codes, and the price lookups by name.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"

namespace orv::test {

using platform::CallArgs;
using platform::Value;

// A catalogue product (lens or option) from a table of codes: what a read
// finds, the lists that carry it, and its price in each list.
class Stub_Product : public platform::Object {
  ORV_OBJECT(Stub_Product)
 public:
  struct Entry {
    std::string descr;
    std::set<std::string> lists;          // lists carrying the product
    std::map<std::string, double> price;  // price per list; none: no price row
    // When false, get_DeliveryRanges gives an empty array in place of the single range 65.
    bool ranges = true;
  };
  std::map<std::string, Entry> table;
  // The member code remembers the last code asked for, found or not, and the range and price
  // methods work on it.
  std::string cDescr, cListNumb, cCommercial, code;
  Value aRange, aPrice;
  // Grows with each read, also one that finds nothing, and clear does not empty it, so a test can
  // check the order of the lists tried.
  std::vector<std::string> readLists;  // list argument of each read

  // The list is only recorded, not checked: a product is found even when no list carries it. After
  // a miss the description of the previous product stays.
  Value read(CallArgs& a) {
    code = a[1].text();
    readLists.push_back(a[3].text());
    auto it = table.find(code);
    if (it == table.end()) return false;
    cDescr = it->second.descr;
    return true;
  }
  // Takes the first list of the caller's array that carries the product, so the order of the array
  // is the order of preference. When none does, cListNumb keeps its old value.
  Value getPriceList(CallArgs& a) {
    for (const Value& l : *a[2].array())
      if (table[a[1].text()].lists.count(l.text())) {
        cListNumb = l.text();
        return true;
      }
    return false;
  }
  // The result goes into aPrice and the return value is nil. A list without a price gives an empty
  // array, which differs from a price of 0, an array with one element.
  Value priced(const std::string& list) {
    const auto& prices = table[code].price;
    auto it = prices.find(list);
    aPrice = it == prices.end() ? Value::newArray() : Value::newArray({it->second});
    return Value();
  }
};

// Ties the run-time names to the members and methods above. cShort and cDescr name the same
// member, so both always read alike. The two price methods share priced() but find the list at
// different places, argument 2 for get_PriceGroups and argument 3 for get_Prices.
inline const platform::ClassInfo& Stub_Product::staticClassInfo() {
  using S = Stub_Product;
  using Fn = std::function<Value(S&, CallArgs&)>;
  static const platform::ClassInfo info =
      platform::ClassBuilder<S>("Stub_Product")
          .member("cDescr", &S::cDescr)
          .member("cListNumb", &S::cListNumb)
          .member("cShort", &S::cDescr)
          .member("cCommercial", &S::cCommercial)
          .member("aRange", &S::aRange)
          .member("aPrice", &S::aPrice)
          .method("clear", Fn([](S& s, CallArgs&) {
                    // Only ranges and prices are dropped; the code and the descriptions stay.
                    s.aRange = s.aPrice = Value();
                    return Value();
                  }))
          .method("read_SQL_Sales_Product", &S::read)
          .method("read_SQL_Product", &S::read)
          .method("getPriceList", &S::getPriceList)
          .method("read_SQL_Frame_Product", Fn([](S& s, CallArgs& a) {
                    // Frame reads pass the list as second argument, where lens and option reads
                    // pass it as third.
                    s.code = a[1].text();
                    s.readLists.push_back(a[2].text());
                    const auto it = s.table.find(s.code);
                    if (it == s.table.end()) return Value(false);
                    s.cDescr = it->second.descr;
                    return Value(true);
                  }))
          .method("get_DeliveryRanges", Fn([](S& s, CallArgs&) {
                    s.aRange = s.table[s.code].ranges ? Value::newArray({65.0}) : Value::newArray();
                    return Value();
                  }))
          .method("get_PriceGroups", Fn([](S& s, CallArgs& a) { return s.priced(a[2].text()); }))
          .method("get_Prices", Fn([](S& s, CallArgs& a) { return s.priced(a[3].text()); }))
          .build();
  return info;
}

// What the lens lookup was asked last.
struct LensAsk {
  std::string diameter;
  double sphere = 0, cylinder = 0;
  // Turns false when the lens lookup was called with nil for aCylGroups.
  bool groupsGiven = true;
};
inline LensAsk lastAsk;

// The lookups price from the product's price row; a lens price of -1 is "no row fits".
inline void bindLookups() {
  // Binds into the shared function registry, so it has to run before the pricing under test asks
  // for a price.
  auto& r = platform::functions();
  r.bind("GETLENSPRICE_ARRAY",
         [](const Value& product, const std::string& diameter, double sphere, double cylinder, const Value&,
            const Value&, const Value& groups, const Value&, const Value&, double* price, const Value&,
            double* error, std::string* text, const std::string& side) {
           lastAsk = {diameter, sphere, cylinder, !groups.isNil()};
           // Takes the first element of aPrice, so a price call must have filled the array before.
           const double p = (*platform::getMember(product, "aPrice").value.array())[0].number();
           // Reports the refusal in three ways, error number, text starting with the side, and
           // false, and leaves the caller's price unchanged.
           if (p < 0) {
             *error = -4009;
             *text = side + ": no price row";
             return false;
           }
           *price = p;
           return true;
         },
         {"oProduct",
          "cDiameter",
          "nSphere",
          "nCylinder",
          {"nAddition", 0},
          "x1",
          "aCylGroups",
          "x2",
          "x3",
          "nPrice",
          "oPriceSide",
          "nError",
          "cError",
          {"cSide", ""}});
  // An option price is passed on as it is, negative ones too, and the error arguments are never
  // written.
  r.bind("GETOPTIONPRICE_ARRAY",
         [](const Value& option, double* price, double*, std::string*, const std::string&, const std::string&,
            const std::string&) {
           *price = (*platform::getMember(option, "aPrice").value.array())[0].number();
           return true;
         },
         {"oOption", "nPrice", "nError", "cError", {"cCompText", ""}, {"cSide", ""}, {"cListNumb", ""}});
  // Makes the result predictable: type "L" gives "TypeL".
  r.bind("GETPRODUCTCODE",
         [](const Value& type, const Value&, const std::string&) { return "Type" + type.text(); },
         {"cType", "x", {"cMode", ""}});
}

}  // namespace orv::test
