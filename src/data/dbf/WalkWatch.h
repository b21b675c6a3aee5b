#pragma once
// A value worked out of several lookups, each walking or seeking a table of
// its own (a price: the lens, its range, its price rows, the options), is
// whole only if none of them was cut short. A watch notes, for as long as it
// lives on its thread, the first walk or seek of any DBF_Table that could not
// finish, so the one working the value out learns of it whatever lookup ran.
#include <string>

namespace orv::data {

class WalkWatch {
 public:
  WalkWatch();
  ~WalkWatch();
  WalkWatch(const WalkWatch&) = delete;
  WalkWatch& operator=(const WalkWatch&) = delete;

  bool failed() const { return !error_.empty(); }
  // The first cut walk's cWalkError (it names the table); empty when none.
  const std::string& error() const { return error_; }

  // Told by a table whose walk or seek was cut short: every watch alive on
  // the thread keeps the first words it is told.
  static void noteCutShort(const std::string& words);

 private:
  WalkWatch* outer_;
  std::string error_;
};

}  // namespace orv::data
