/*
 * Walks two values in step and collects a line of text for each difference instead of stopping at
 * the first. differences starts the walk with an empty path and empty lists; compareValues calls
 * itself for array elements and object members, passing the same lists on. Where type, length or
 * class differ, that branch gets one line and is not followed further.
 */
#pragma once
// Two order trees compared member by member through their class tables;
// each difference is named by its path ("oSideR.aCode[3][1]").
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace orv::test {

inline void compareValues(const platform::Value& a, const platform::Value& b, const std::string& path,
                          const std::set<std::string>& skip, std::vector<std::string>& diffs,
                          std::set<std::pair<const void*, const void*>>& seen, bool trimTexts = false) {
  using platform::ValueType;
  // Must come first, since the branches below read b with the accessor for the type of a.
  if (a.type() != b.type()) {
    diffs.push_back(path + ": type " + a.typeLetter() + " vs " + b.typeLetter());
    return;
  }
  switch (a.type()) {
    case ValueType::Array: {
      const auto& x = *a.array();
      const auto& y = *b.array();
      if (x.size() != y.size()) {
        diffs.push_back(path + ": " + std::to_string(x.size()) + " vs " + std::to_string(y.size()) +
                        " elements");
        return;
      }
      // The path counts elements from 1, while the loop counts from 0.
      for (std::size_t i = 0; i < x.size(); ++i)
        compareValues(x[i], y[i], path + "[" + std::to_string(i + 1) + "]", skip, diffs, seen, trimTexts);
      return;
    }
    case ValueType::Object: {
      const platform::Object& x = *a.object();
      const platform::Object& y = *b.object();
      // The pair is noted before its members are visited, so objects that refer to each other do
      // not recurse for ever. It is the pair that counts: the same object met against another
      // partner is compared again.
      if (!seen.insert({&x, &y}).second) return;
      // The member table of x is used to read y as well, which needs both to be of one class.
      if (&x.classInfo() != &y.classInfo()) {
        diffs.push_back(path + ": class " + x.className() + " vs " + y.className());
        return;
      }
      for (const auto& m : x.classInfo().members()) {
        const std::string at = path.empty() ? m.name : path + "." + m.name;
        // Members without a setter are left out. The skip list is consulted here, for members, so
        // an entry ending in an array index has no effect.
        if (!m.set || skip.count(m.name) || skip.count("/" + at)) continue;
        compareValues(m.get(x), m.get(y), at, skip, diffs, seen, trimTexts);
      }
      return;
    }
    case ValueType::Number:
      // No tolerance is applied. The texts show six decimals, so a very small difference can print
      // two equal numbers.
      if (a.number() != b.number())
        diffs.push_back(path + ": " + std::to_string(a.number()) + " vs " + std::to_string(b.number()));
      return;
    case ValueType::Text: {
      auto cut = [&](const std::string& t) {
        // A text of blanks alone finds no last character; npos + 1 wraps to 0 and leaves an empty
        // text.
        return trimTexts ? t.substr(0, t.find_last_not_of(' ') + 1) : t;
      };
      if (cut(a.text()) != cut(b.text()))
        diffs.push_back(path + ": '" + a.text() + "' vs '" + b.text() + "'");
      return;
    }
    case ValueType::Logical:
      if (a.logical() != b.logical()) diffs.push_back(path + ": logical differs");
      return;
    case ValueType::Date:
      if (!(a.date() == b.date()))
        diffs.push_back(path + ": '" + a.date().dtos() + "' vs '" + b.date().dtos() + "'");
      return;
    // Types without a branch of their own count as equal once their types agree.
    default:
      return;
  }
}

// The differences between two objects; skip names members left out anywhere in the tree,
// or, with a leading "/", one member by its path ("/lForm", "/oSideR.cCom").
// trimTexts: texts compare without trailing blanks, as fixed-width fields pad them.
inline std::vector<std::string> differences(const platform::Value& a, const platform::Value& b,
                                            const std::set<std::string>& skip = {}, bool trimTexts = false) {
  std::vector<std::string> diffs;
  std::set<std::pair<const void*, const void*>> seen;
  compareValues(a, b, "", skip, diffs, seen, trimTexts);
  return diffs;
}

}  // namespace orv::test
