#pragma once
// The customer record an order load can fill from the joined customer row.
#include <memory>
#include <string>

#include "config/Memofield.h"
#include "platform/ClassInfo.h"
#include "platform/Object.h"

namespace orv::order {

class Customer : public platform::Object {
  ORV_OBJECT(Customer)
 public:
  Customer() { clear(); }
  void clear();

  std::string cCustNumb, cCustName, cCustName2, cActive, cType, cCustGroup, cSubGroup, cCountry, cLanguage,
      cStreet, cZipCode, cCity, cRegion, cPhone, cFax, cMail, cContact, cContact2;
  double nShipCost = 0;
  std::string cDelvPrice;
  std::string cInvAdr;  // the invoice address, a customer number
  std::shared_ptr<config::Memofield> oMemoLog = std::make_shared<config::Memofield>();  // logistics data
};

}  // namespace orv::order
