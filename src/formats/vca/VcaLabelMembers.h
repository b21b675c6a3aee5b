#pragma once
// The label members of a record class in its by-name table, one getter and
// setter per label of its label table: an unset label reads as NIL, assigning
// NIL unsets it, and a label takes only texts.
#include <string>

#include "formats/vca/VcaLabelTable.h"
#include "platform/runtime/ClassInfo.h"

namespace orv::formats::vca {

template <class Record>
void addLabelMembers(platform::ClassBuilder<Record>& b, const VcaLabelTable& table, const char* className) {
  using platform::Value;
  for (std::size_t i = 0; i < table.size(); ++i) {
    b.property(
        std::string(table.name(i)),
        [i](const Record& r) {
          const LabelValue& v = r.labels.at(i);
          return v ? Value(*v) : Value();
        },
        [i, className, name = table.name(i)](Record& r, const Value& v) {
          if (v.isNil())
            r.labels.at(i).reset();
          else if (v.isText())
            r.labels.at(i) = v.text();
          else
            throw platform::EvalError(std::string(className) + ":" + std::string(name) +
                                      " takes a text, not a value of type " + v.typeLetter());
        });
  }
}

}  // namespace orv::formats::vca
