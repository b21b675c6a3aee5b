#pragma once
// The settings a configurable individual type gives its parameters: the
// captions and the texts of the coded lists. The entry window and the
// information view read them here, so both show the same words.
#include <string>
#include <string_view>
#include <vector>

namespace orv::individual {

// [type] <key>DESC, or the language text of <key>DESCLANG when that reads
// as a number above 0; empty when the section gives neither.
std::string parameterCaption(const std::string& type, const std::string& key);

// The texts of a coded list: the <prefix>LANG list when that key is not
// empty, each entry replaced by the language text of its leading number
// (with positiveOnly only entries above 0, the others as written);
// otherwise the <prefix>TEXT list.
std::vector<std::string> codeTexts(const std::string& type, const std::string& prefix, bool positiveOnly);

}  // namespace orv::individual
