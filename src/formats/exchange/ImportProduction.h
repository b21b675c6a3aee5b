#pragma once
// What the order import asks of production for each order it read: the
// order's own data, its supplier among the installation's, each side's
// product information. Production lies above the formats, so it puts its
// functions in at start (production::registerOrderDataMethods); until then
// the order goes on as it is and the import logs what it missed.
#include <functional>
#include <string>
#include <vector>

namespace orv::order {
class Order_Header;
class Order_Side;
}  // namespace orv::order

namespace orv::formats::exchange {

// The data the import gives the order: the order number (empty when the
// save numbers it), customer, supplier, user and the file it came from.
struct ImportAddData {
  std::string number, customer, supplier, user, file;
};

struct ImportProduction {
  std::function<void(order::Order_Header&, const ImportAddData&)> setAddData;
  // The words of a look-up that could not be answered; empty when it was.
  std::function<std::string(order::Order_Header&, const std::vector<std::string>& suppliers)> getSupplier;
  // The same for the catalogue values of a side.
  std::function<std::string(order::Order_Side&, const std::string& edition)> addProductInfo;
};

// Puts production's functions in and returns those they replaced.
ImportProduction replaceImportProduction(ImportProduction production);

// The calls the import makes; each logs and does nothing while production's
// function is not put in.
void setAddData(order::Order_Header& order, const ImportAddData& data);
// Why the order's supplier could not be found out (empty when it could).
std::string getSupplier(order::Order_Header& order, const std::vector<std::string>& suppliers);
// Why the side's catalogue values could not be looked up (empty when they could).
std::string addProductInfo(order::Order_Side& side, const std::string& edition = {});

}  // namespace orv::formats::exchange
