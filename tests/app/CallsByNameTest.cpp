// Every name a source file calls by name (a method through callMethod or
// byName, a member through getMember or setMember, a function through
// functions().call or exists) is one the program registers: a rename that
// misses a caller fails here, not as a log line at run time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/ProgramStart.h"
#include "config/IniObject.h"
#include "formats/fral/FralFile.h"
#include "optics/SurfaceTable.h"
#include "platform/NoCase.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "print/PrintDevice.h"
#include "support/TempDir.h"
#include "transfer/FtpClient.h"
#include "ui/PresentationSpace.h"
#include "ui/PrintFont.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

struct CallByName {
  std::string file;  // relative to the scanned folder
  int line = 0;
  enum Kind { kFunction, kMethod, kMember } kind = kFunction;
  std::string receiver;  // the object's expression, as written
  std::string name;
  std::string cls;       // the class the call's form fixes; empty when none
  std::size_t form = 0;  // the entry of kForms that found it
};

// The text with comments blanked (strings kept), so a commented-out call
// is no call; line breaks stay where they were.
std::string withoutComments(const std::string& s) {
  std::string out = s;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '"' || out[i] == '\'') {
      const char q = out[i];
      for (++i; i < out.size() && out[i] != q && out[i] != '\n'; ++i)
        if (out[i] == '\\') ++i;
    } else if (out.compare(i, 2, "//") == 0) {
      for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      const std::size_t end = out.find("*/", i + 2);
      const std::size_t stop = end == std::string::npos ? out.size() : end + 2;
      for (; i < stop; ++i)
        if (out[i] != '\n') out[i] = ' ';
      --i;
    }
  }
  return out;
}

bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::size_t skipSpace(const std::string& s, std::size_t i) {
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

// The literal name at i ("Name"), empty when none starts there or the
// text is only the start of a name ("oSide" + side).
std::string literalAt(const std::string& s, std::size_t i) {
  if (i >= s.size() || s[i] != '"') return {};
  const std::size_t end = s.find('"', i + 1);
  if (end == std::string::npos) return {};
  const std::size_t after = skipSpace(s, end + 1);
  if (after >= s.size() || (s[after] != ',' && s[after] != ')')) return {};
  const std::string name = s.substr(i + 1, end - i - 1);
  return !name.empty() && std::all_of(name.begin(), name.end(), identifierChar) ? name : std::string();
}

// The first argument of the call whose '(' is at open, up to its top-level
// comma; npos as end when the call has one argument only.
std::size_t firstArgumentEnd(const std::string& s, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open + 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      for (++i; i < s.size() && s[i] != '"'; ++i)
        if (s[i] == '\\') ++i;
    } else if (c == '(' || c == '{' || c == '[') {
      ++depth;
    } else if (c == ')' || c == '}' || c == ']') {
      if (depth-- == 0) return std::string::npos;
    } else if (c == ',' && depth == 0) {
      return i;
    } else if (c == ';') {
      return std::string::npos;
    }
  }
  return std::string::npos;
}

std::string squeezed(std::string_view text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

// One way the sources call by name: the call's word, the kind of name,
// whether the name is its first argument (a function) or its second (after
// the object); a file's own wrapper of callMethod or functions().call is
// looked for in that file only (or that folder, when it ends in '/'), with
// the class its object has. Each form must find a call: a wrapper whose file
// moved would else find nothing and check nothing.
struct CallForm {
  const char* file;  // empty: every file
  std::string_view word;
  CallByName::Kind kind;
  const char* cls = "";
};
constexpr CallForm kForms[] = {
    {"", "callMethod", CallByName::kMethod},
    {"", "getMember", CallByName::kMember},
    {"", "setMember", CallByName::kMember},
    {"", "functions().call", CallByName::kFunction},
    {"", "functions().exists", CallByName::kFunction},
    {"formats/exchange/", "byName", CallByName::kMethod},
    {"production/status/Status_Multi.cpp", "callWriter", CallByName::kMethod, "Status_Single"},
    {"pricing/ClassicSidePricing.cpp", "callTrue", CallByName::kMethod},
    {"optics/ThicknessEvaluation.cpp", "callNumber", CallByName::kFunction},
    {"print/PrintOrder.cpp", "call", CallByName::kFunction},
    {"transfer/SendOrder.cpp", "callByName", CallByName::kFunction},
};

void scanText(const std::string& file, const std::string& raw, std::vector<CallByName>& out) {
  const std::string s = withoutComments(raw);
  const auto lineOf = [&](std::size_t at) {
    return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  };
  for (std::size_t f = 0; f < std::size(kForms); ++f) {
    const CallForm& form = kForms[f];
    const std::string_view own = form.file;
    if (!own.empty() && file.compare(0, own.size(), own) != 0) continue;
    const std::string_view word = form.word;
    for (std::size_t at = s.find(word); at != std::string::npos; at = s.find(word, at + 1)) {
      const char before = at > 0 ? s[at - 1] : ' ';
      // A wrapper's word as a member of something else is not the wrapper.
      if (identifierChar(before) || (!own.empty() && (before == '.' || before == '>'))) continue;
      const std::size_t open = skipSpace(s, at + word.size());
      if (open >= s.size() || s[open] != '(') continue;
      if (form.kind == CallByName::kFunction) {
        const std::string name = literalAt(s, skipSpace(s, open + 1));
        if (!name.empty()) out.push_back({file, lineOf(at), form.kind, {}, name, {}, f});
        continue;
      }
      const std::size_t comma = firstArgumentEnd(s, open);
      if (comma == std::string::npos) continue;
      const std::string name = literalAt(s, skipSpace(s, comma + 1));
      if (name.empty()) continue;
      out.push_back({file, lineOf(at), form.kind,
                     squeezed(std::string_view(s).substr(open + 1, comma - open - 1)), name, form.cls, f});
    }
  }
}

// Each call form that found no call, as "word in file".
std::vector<std::string> formsWithoutCall(const std::vector<CallByName>& calls) {
  std::vector<std::string> out;
  for (std::size_t f = 0; f < std::size(kForms); ++f)
    if (std::none_of(calls.begin(), calls.end(), [&](const CallByName& c) { return c.form == f; }))
      out.push_back(std::string(kForms[f].word) + " in " + (*kForms[f].file ? kForms[f].file : "every file"));
  return out;
}

std::vector<CallByName> scanTree(const fs::path& root) {
  std::vector<CallByName> out;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    scanText(fs::relative(p, root).generic_string(), text.str(), out);
  }
  return out;
}

// Receivers whose class the code fixes: the session is always the user
// thread, an orderValue an order head.
struct KnownReceiver {
  const char* receiver;  // as written, spaces squeezed out
  const char* cls;
};
constexpr KnownReceiver kKnownReceivers[] = {
    {"pub().oPubUser", "UserThread"},           {"user", "UserThread"},       {"orderValue", "Order_Header"},
    {"Value(oIndividSide)", "Individual_Side"}, {"Value(vca)", "VCA_Header"}, {"h.oOption", "OptionProduct"},
};

// Names called on an object the caller of a function hands in (a settings
// expression's own object), so no class of the program need have them.
struct OptionalName {
  const char* name;
  const char* why;
};
constexpr OptionalName kOptionalNames[] = {
    {"Log", "the log object a settings expression passes to VQR_GETCUSTOMER, REORG_ORDER_DBF and the like"},
    {"FillArray", "the combo box a settings expression passes to FILLCOMBOFROMITEM"},
    {"write", "the log object a settings expression passes to the thickness and sag functions"},
    {"Sag_2", "the free-form back surface a settings expression passes to the sag functions"},
    {"nErrorR", "the calculation object a settings expression passes to LDS_QUORVANE"},
    {"nErrorL", "the calculation object a settings expression passes to LDS_QUORVANE"},
    {"fetchArray", "the statement object a routing rule may pass instead of a statement"},
    {"InitLens", "the production initialiser, a class an installation registers (PRODUCTIONINIT)"},
};

// Classes the program makes without the class registry (made by their
// owners, never by a setting's class name).
std::vector<const platform::ClassInfo*> unregisteredClasses() {
  return {&config::IniObject::staticClassInfo(),       &optics::SurfaceTable::staticClassInfo(),
          &formats::fral::FralFile::staticClassInfo(), &transfer::FtpClient::staticClassInfo(),
          &ui::PresentationSpace::staticClassInfo(),   &ui::PrintFont::staticClassInfo(),
          &print::PrintDevice::staticClassInfo()};
}

bool optional(const std::string& name) {
  return std::any_of(std::begin(kOptionalNames), std::end(kOptionalNames),
                     [&](const OptionalName& o) { return platform::equalsNoCase(o.name, name); });
}

// Each call whose name is not registered, as "file:line: Name" (with the
// class where the receiver fixes it).
std::vector<std::string> unregistered(const std::vector<CallByName>& calls) {
  std::vector<const platform::ClassInfo*> all = platform::classes().all();
  for (const platform::ClassInfo* c : unregisteredClasses()) all.push_back(c);
  const auto classNamed = [&](std::string_view name) -> const platform::ClassInfo* {
    for (const platform::ClassInfo* c : all)
      if (platform::equalsNoCase(c->name(), name)) return c;
    return nullptr;
  };
  std::vector<std::string> out;
  for (const CallByName& c : calls) {
    const std::string where = c.file + ":" + std::to_string(c.line) + ": " + c.name;
    if (c.kind == CallByName::kFunction) {
      if (!platform::functions().exists(c.name)) out.push_back(where);
      continue;
    }
    const auto has = [&](const platform::ClassInfo& cls) {
      return c.kind == CallByName::kMethod ? cls.findMethod(c.name) != nullptr
                                           : cls.findMember(c.name) != nullptr;
    };
    const auto known = std::find_if(std::begin(kKnownReceivers), std::end(kKnownReceivers),
                                    [&](const KnownReceiver& k) { return c.receiver == k.receiver; });
    const std::string fixed = !c.cls.empty() ? c.cls : known != std::end(kKnownReceivers) ? known->cls : "";
    if (!fixed.empty()) {
      const platform::ClassInfo* cls = classNamed(fixed);
      if (!cls || !has(*cls)) out.push_back(where + " on " + fixed);
      continue;
    }
    if (optional(c.name)) continue;
    if (std::none_of(all.begin(), all.end(), [&](const platform::ClassInfo* k) { return has(*k); }))
      out.push_back(where);
  }
  return out;
}

class CallsByName : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { app::registerProgramFunctions(platform::functions()); }
};

TEST_F(CallsByName, EveryNameTheSourcesCallIsRegistered) {
  const std::vector<CallByName> calls = scanTree(ORV_SOURCE_TREE);
  // The scan finds the calls at all: a broken scanner passes nothing.
  ASSERT_GT(calls.size(), 100u);
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const CallByName& c) {
    return c.kind == CallByName::kMethod && c.receiver == "pub().oPubUser" && c.name == "setUpdate";
  }));
  EXPECT_EQ(formsWithoutCall(calls), std::vector<std::string>{}) << "call forms that find no call";
  const std::vector<std::string> faults = unregistered(calls);
  std::string list;
  for (const std::string& f : faults) list += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << "called by name but registered nowhere:" << list;
}

TEST_F(CallsByName, EveryEntryOfTheTablesIsStillNeeded) {
  // An optional name no call needs, or one a class of the program has, goes,
  // as does a receiver no call has: the tables stay short and hide no fault.
  const std::vector<CallByName> calls = scanTree(ORV_SOURCE_TREE);
  std::vector<const platform::ClassInfo*> all = platform::classes().all();
  for (const platform::ClassInfo* c : unregisteredClasses()) all.push_back(c);
  for (const OptionalName& o : kOptionalNames) {
    SCOPED_TRACE(o.name);
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const CallByName& c) {
      return c.kind != CallByName::kFunction && c.name == o.name;
    }));
    for (const platform::ClassInfo* c : all)
      EXPECT_FALSE(c->findMethod(o.name) || c->findMember(o.name)) << c->name();
  }
  for (const KnownReceiver& k : kKnownReceivers)
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const CallByName& c) {
      return c.receiver == k.receiver;
    })) << k.receiver;
}

TEST_F(CallsByName, ThePlantedTreeNamesEachUnregisteredCall) {
  const std::vector<CallByName> calls = scanTree(ORV_PLANTED_TREE);
  EXPECT_EQ(formsWithoutCall(calls), std::vector<std::string>{});
  EXPECT_EQ(unregistered(calls),
            (std::vector<std::string>{
                "formats/exchange/Planted.cpp:6: setExclusive on UserThread",
                "optics/ThicknessEvaluation.cpp:5: EVAL_EDGETHICK",
                "pricing/ClassicSidePricing.cpp:5: getPriceLists",
                "print/PrintOrder.cpp:6: DELETEPRINTS",
                "production/status/Status_Multi.cpp:6: write_ProdStatuses on Status_Single",
                "transfer/SendOrder.cpp:6: RASHANGUPP",
                "windows/Planted.cpp:13: setExclusive on UserThread",
                "windows/Planted.cpp:17: Order_Reprint",
                "windows/Planted.cpp:24: cUserSrv on UserThread",  // a file's calls by form, then by place
                "windows/Planted.cpp:21: PRINTORDERS",
                "windows/Planted.cpp:22: PRINTORDERX",
            }));
}

TEST_F(CallsByName, AWrapperWhoseFileMovedFailsNamingItsForm) {
  // The planted tree with a form's file (or folder) moved elsewhere: its
  // misspelt call is no longer seen, and the form that finds nothing is named.
  const fs::path planted = ORV_PLANTED_TREE;
  for (const CallForm& form : kForms) {
    const std::string own = form.file;
    if (own.empty()) continue;
    SCOPED_TRACE(own);
    const test::TempDir tree;
    for (const auto& e : fs::recursive_directory_iterator(planted)) {
      if (!e.is_regular_file()) continue;
      const std::string rel = fs::relative(e.path(), planted).generic_string();
      const fs::path to = tree / (rel.compare(0, own.size(), own) == 0 ? "moved/" + rel : rel);
      fs::create_directories(to.parent_path());
      fs::copy_file(e.path(), to);
    }
    EXPECT_EQ(formsWithoutCall(scanTree(tree.path())),
              std::vector<std::string>{std::string(form.word) + " in " + own});
  }
}

}  // namespace
}  // namespace orv
