#pragma once
// Named number ranges shared by every workstation through system_counter.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/sql/SQL_Update.h"

namespace orv::data {

class SQL_Connection;

class CounterClass {
 public:
  // The pause between two attempts, in hundredths of a second.
  using Pause = std::function<void(int nHundredths)>;

  // Without a pause the attempts wait on the clock.
  explicit CounterClass(std::shared_ptr<SQL_Connection> oConnection = nullptr, Pause pause = {});

  // Advances the range; the number is then in nCountAct and cCountAct. True
  // only when the change is committed (inside a caller's transaction: when
  // its level closed sound; the caller's commit decides the rest).
  bool getNextNumber(const std::string& cKey);
  // nCountAct and cCountAct from a row of system_counter; writes nothing.
  void generateNumber(const RecordPtr& oRow);

  std::shared_ptr<SQL_Connection> oConnection;
  std::unique_ptr<SQL_Update> oSystemCounter;
  std::int64_t nCountAct = 0;
  std::string cCountAct;

  static constexpr int kAttempts = 10;
  static constexpr int kPauseHundredths = 10;

 private:
  Pause pause_;
};

}  // namespace orv::data
