#pragma once
// Named number ranges shared by every workstation through system_counter.
#include <memory>
#include <string>

#include "data/SQL_Update.h"

namespace orv {

class SQL_Connection;

class CounterClass {
 public:
  explicit CounterClass(std::shared_ptr<SQL_Connection> oConnection = nullptr);

  // Advances the range; the number is then in nCountAct and cCountAct.
  bool getNextNumber(const std::string& cKey);
  // nCountAct and cCountAct from a row of system_counter; writes nothing.
  void generateNumber(const RecordPtr& oRow);

  std::shared_ptr<SQL_Connection> oConnection;
  std::unique_ptr<SQL_Update> oSystemCounter;
  double nCountAct = 0;
  std::string cCountAct;
};

}  // namespace orv
