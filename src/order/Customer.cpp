#include "order/Customer.h"

#include "config/TIniFile.h"
#include "platform/Pub.h"

namespace orv::order {

const platform::ClassInfo& Customer::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Customer>("Customer")
                                              .member("cCustNumb", &Customer::cCustNumb)
                                              .member("cCustName", &Customer::cCustName)
                                              .member("cCustName2", &Customer::cCustName2)
                                              .member("cActive", &Customer::cActive)
                                              .member("cType", &Customer::cType)
                                              .member("cCustGroup", &Customer::cCustGroup)
                                              .member("cSubGroup", &Customer::cSubGroup)
                                              .member("cCountry", &Customer::cCountry)
                                              .member("cLanguage", &Customer::cLanguage)
                                              .member("cStreet", &Customer::cStreet)
                                              .member("cZipCode", &Customer::cZipCode)
                                              .member("cCity", &Customer::cCity)
                                              .member("cRegion", &Customer::cRegion)
                                              .member("cPhone", &Customer::cPhone)
                                              .member("cFax", &Customer::cFax)
                                              .member("cMail", &Customer::cMail)
                                              .member("cContact", &Customer::cContact)
                                              .member("cContact2", &Customer::cContact2)
                                              .member("nShipCost", &Customer::nShipCost)
                                              .member("cDelvPrice", &Customer::cDelvPrice)
                                              .member("cInvAdr", &Customer::cInvAdr)
                                              .build();
  return info;
}

void Customer::clear() {
  for (std::string* s :
       {&cCustNumb, &cCustName, &cCustName2, &cCustGroup, &cSubGroup, &cCountry, &cLanguage, &cStreet,
        &cZipCode, &cCity, &cRegion, &cPhone, &cFax, &cMail, &cContact, &cContact2, &cInvAdr})
    s->clear();
  cActive = "0";
  cType = "X";
  nShipCost = 0;
  oMemoLog = std::make_shared<config::Memofield>();
  const auto& ini = pub().oLensIni;
  cDelvPrice = ini ? ini->GetString("SALES", "DELVCUSTPRICE", "YES") : "YES";
}

}  // namespace orv::order
