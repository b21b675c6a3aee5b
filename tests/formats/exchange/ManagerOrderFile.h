#pragma once
// An order manager's order file: one lens for both eyes.
#include <string>

namespace orv::test {

// The file of order id, reference and lens code.
inline std::string managerOrderFile(const std::string& id, const std::string& reference,
                                    const std::string& lens) {
  return "<?xml version=\"1.0\"?><JexaOrder><order-id>" + id + "</order-id><orderdetails><kommision>" +
         reference +
         "</kommision><ErstelltAm>202403151245</ErstelltAm></orderdetails><lens side=\"both\"><code>" + lens +
         "</code></lens><refraction><right><sphere>-1</sphere></right><left><sphere>-1.5</sphere></left>"
         "</refraction></JexaOrder>";
}

}  // namespace orv::test
