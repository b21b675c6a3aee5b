#pragma once
// Sent orders written into the order table of an outside laboratory
// program ("AUFSUMME.DBF" in the folder of key FENDRAKEPATH of section PATH
// of "MEROVANT.INI"), so that the program takes them over and its status
// rows come back through the status query.
#include <string>
#include <vector>

#include "platform/Date.h"

namespace orv::production {

struct FendrakeOrder {
  std::string number;     // the order number, the other program's sysnumm
  std::string customer;   // akdnr
  platform::Date date;    // adate
  std::string reference;  // akomm
  std::string status;
  platform::Date statDate;
  std::string statTime;  // "hh:mm:ss"
};

// Writes one row per order (record kind asatz 1): an order whose sysnumm
// the table holds already has its row updated, the others are appended; the
// other columns are the other program's and stay empty. The table is opened
// shared with the indexes the other program keeps, each row under its lock.
// written[i] tells whether order i was written. False with the reason when
// the folder or the table cannot be reached (then nothing is written), or
// when the look for an order's row was cut short by its index (then that
// order and the later ones are not written).
bool writeFendrakeOrders(const std::vector<FendrakeOrder>& orders, std::vector<bool>& written,
                         std::string& error);

}  // namespace orv::production
