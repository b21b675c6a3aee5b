/*
 * Finds the case folders of an area, reads their files and compares an output with the stored one.
 * goldenCases turns a folder into a GoldenCase and puts what is wrong with it into error instead
 * of throwing it away. matchesGolden masks both sides through applyMasks, and on a mismatch stores
 * the raw output at goldenActualPath and describes the difference with differingLines. Files are
 * read and written in binary mode, so line ends count in the comparison.
 */
#include "support/Golden.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace orv::test {
namespace {

const fs::path kTests = fs::path(ORV_SOURCE_DIR) / "tests";

std::string readBytes(const fs::path& file, bool* ok = nullptr) {
  std::ifstream in(file, std::ios::binary);
  // Lets the caller tell a missing file from an empty one, as both give an empty string.
  if (ok) *ok = static_cast<bool>(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Lines with their own line end kept, so a changed CR LF shows as a difference.
std::vector<std::string> splitKeepingEnds(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // "a\r\nb" gives "a\r\n" and "b", so a missing line end at the end of the text also shows as a
    // difference.
    end = end == std::string_view::npos ? text.size() : end + 1;
    lines.emplace_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string visible(std::string_view line) {
  std::string out;
  // unsigned char keeps bytes from 0x80 up from turning negative and being taken for control
  // bytes, so UTF-8 text passes through unchanged.
  for (unsigned char c : line) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      static const char hex[] = "0123456789ABCDEF";
      out += "\\x";
      // The two halves of the byte give the digits: 0x1B is written \x1B.
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// For the stem "input", both "input" and "input.xml" match, but "input2" does not.
bool startsWith(const std::string& name, std::string_view stem) {
  return name == stem ||
         (name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0 && name[stem.size()] == '.');
}

}  // namespace

std::string applyMasks(std::string_view text, const std::vector<GoldenMask>& masks) {
  std::string out(text);
  // Masks apply in the order given, and a later one also sees the placeholders put in by the
  // earlier ones.
  for (const GoldenMask& m : masks) {
    const std::regex re(m.pattern);
    const std::string placeholder = "<" + m.name + ">";
    std::string next;
    size_t copied = 0;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), re); it != std::sregex_iterator(); ++it) {
      const std::smatch& match = *it;
      // A group that took no part in the match falls back to the whole match.
      const int group = match.size() > 1 && match[1].matched ? 1 : 0;
      const size_t at = static_cast<size_t>(match.position(group));
      // For the pattern t=(\d+) named time, "t=12;" first copies "t=", then adds "<time>" and
      // moves copied to 4; the ";" follows after the loop.
      next.append(out, copied, at - copied);
      next += placeholder;
      copied = at + static_cast<size_t>(match.length(group));
    }
    next.append(out, copied, std::string::npos);
    // The match iterators point into out, so it may change only once the loop over them is done.
    out = std::move(next);
  }
  return out;
}

std::string differingLines(std::string_view expected, std::string_view actual, size_t maxLines) {
  const std::vector<std::string> e = splitKeepingEnds(expected);
  const std::vector<std::string> a = splitKeepingEnds(actual);
  std::ostringstream out;
  size_t shown = 0;
  // Lines are paired by number and not realigned, so one inserted line can make those after it
  // differ as well. The longer text sets the end, and the shorter one shows "(none)".
  for (size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
    const bool hasE = i < e.size();
    const bool hasA = i < a.size();
    if (hasE && hasA && e[i] == a[i]) continue;
    // With maxLines 20 the 21st differing line prints "..." and ends the list, so the dots appear
    // only when something was left out.
    if (shown++ == maxLines) {
      out << "...\n";
      break;
    }
    out << "line " << i + 1 << ":\n";
    out << "  -" << (hasE ? visible(e[i]) : "(none)") << "\n";
    out << "  +" << (hasA ? visible(a[i]) : "(none)") << "\n";
  }
  return out.str();
}

fs::path goldenCaseFolder(std::string_view area, std::string_view caseName) {
  return kTests / area / "cases" / caseName;
}

fs::path goldenActualPath(const fs::path& expectedFile) {
  fs::path relative = expectedFile.lexically_relative(kTests);
  // A file outside the tests folder keeps just its name, since a leading ".." would lead out of
  // golden-actual.
  if (relative.empty() || *relative.begin() == "..") relative = expectedFile.filename();
  return fs::path(ORV_BINARY_DIR) / "golden-actual" / relative;
}

::testing::AssertionResult matchesGolden(std::string_view actual, const fs::path& expectedFile,
                                         const std::vector<GoldenMask>& masks) {
  bool found = false;
  const std::string expected = readBytes(expectedFile, &found);
  if (found) {
    if (applyMasks(expected, masks) == applyMasks(actual, masks)) return ::testing::AssertionSuccess();
  }
  const fs::path written = goldenActualPath(expectedFile);
  std::error_code ec;
  fs::create_directories(written.parent_path(), ec);
  // Written unmasked, so that it can be copied as it is to become the expected file.
  std::ofstream(written, std::ios::binary).write(actual.data(), static_cast<std::streamsize>(actual.size()));
  auto failure = ::testing::AssertionFailure();
  if (!found)
    return failure << "no expected file " << expectedFile << "; the actual output is in " << written;
  return failure << "output differs from " << expectedFile << "; the actual output is in " << written << "\n"
                 << differingLines(applyMasks(expected, masks), applyMasks(actual, masks));
}

std::string GoldenCase::readInput() const { return readBytes(input); }

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

std::vector<GoldenCase> goldenCases(std::string_view area, std::string_view group) {
  fs::path root = kTests / area / "cases";
  if (!group.empty()) root /= group;
  std::vector<GoldenCase> cases;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    cases.push_back({"missing", {}, {}, "no case folder " + root.string()});
    return cases;
  }
  for (const fs::directory_entry& folder : fs::directory_iterator(root, ec)) {
    if (!folder.is_directory()) continue;
    GoldenCase c;
    c.name = folder.path().filename().string();
    std::vector<std::string> extra;
    for (const fs::directory_entry& f : fs::directory_iterator(folder.path(), ec)) {
      const std::string name = f.path().filename().string();
      fs::path* slot = startsWith(name, "input")      ? &c.input
                       : startsWith(name, "expected") ? &c.expected
                                                      : nullptr;
      // A slot takes one regular file. A second "input.*", or a folder named "expected", lands in
      // extra and so in the error.
      if (!slot || !slot->empty() || !f.is_regular_file()) {
        extra.push_back(name);
        continue;
      }
      *slot = f.path();
    }
    if (c.input.empty()) c.error += "no input file; ";
    // A new case may start with its input alone: the comparison then fails
    // and leaves the actual output in the build folder to be checked and copied.
    if (c.expected.empty()) c.expected = folder.path() / ("expected" + c.input.extension().string());
    for (const std::string& name : extra)
      c.error += "'" + name + "' is neither the input nor the expected file; ";
    if (!c.error.empty()) c.error = "case " + folder.path().string() + ": " + c.error;
    cases.push_back(std::move(c));
  }
  // A directory iterator gives no fixed order; sorting keeps the order of the tests the same on
  // every machine.
  std::sort(cases.begin(), cases.end(),
            [](const GoldenCase& a, const GoldenCase& b) { return a.name < b.name; });
  if (cases.empty()) cases.push_back({"missing", {}, {}, "no case in " + root.string()});
  return cases;
}

// gtest wants unique names made of letters, digits and "_". "a-b" and "a.b" both become "a_b", so
// the folders of one suite must differ in more than punctuation.
std::string goldenCaseName(const ::testing::TestParamInfo<GoldenCase>& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace orv::test
