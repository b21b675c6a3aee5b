#pragma once
// Readers of files from other programs gather why they refuse what they
// read, down to the function that finds the fault.
#include <string>
#include <string_view>

namespace orv::platform {

// While one lives, the reasons noted on this thread gather into target (the
// first one counts); an inner one hides an outer one until it ends.
class ReadRefusal {
 public:
  explicit ReadRefusal(std::string& target);
  ~ReadRefusal();
  ReadRefusal(const ReadRefusal&) = delete;
  ReadRefusal& operator=(const ReadRefusal&) = delete;

 private:
  std::string* previous_;
};

// Hands the reason to the innermost living ReadRefusal; without one it goes
// nowhere (the caller logs it).
void noteRefusal(std::string_view reason);

}  // namespace orv::platform
