// Dial-up and internet test: the record layouts, RASCONNECT's road through
// a dial-up library of the test's own, the two-call enumerations and the
// answers without a library.
#include <gtest/gtest.h>

#include <map>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "support/RecordingStatusWindow.h"
#include "support/TempDir.h"
#include "transfer/update/DialUp.h"
#include "transfer/update/OnlineUpdate.h"

namespace orv::transfer::update {
namespace {

using platform::Value;

// Reads four bytes, lowest first: 1C 04 00 00 gives 28 + 4 * 256 = 1052. The cast to unsigned char
// keeps a byte of 0x80 or more from being widened as a negative number. The caller sees to it that
// four bytes are there.
std::uint32_t u32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(b[at + i])) << (8 * i);
  return v;
}

// The counterpart of u32: each shift leaves the wanted byte lowest and the cast drops the rest.
// The handle -5, as 0xFFFFFFFB, is written as FB FF FF FF. The string must already reach to at +
// 4, as nothing is appended.
void putU32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

// Phone book and lines as Windows would keep them.
class FakeDialUp final : public DialUpApi {
 public:
  bool loads = true;
  // What dial() returns: 0 connects, any other value is a refusal with that error code.
  std::uint32_t dialCode = 0;
  std::vector<std::string> entries;
  std::vector<std::pair<std::string, std::int32_t>> active;
  std::vector<std::string> dialled;  // entry|user|password as the record carried them
  std::vector<std::uint32_t> hungUp;
  // Both enumerations count here, so a test sets it back to 0 before it counts the calls of one.
  int enumCalls = 0;

  bool load() override { return loads; }
  std::uint32_t dial(std::string& p, std::uint32_t& handle) override {
    EXPECT_EQ(p.size(), kRasDialParamsSize);
    EXPECT_EQ(u32(p, 0), kRasDialParamsSize);
    // Reads a text up to its NUL, but never past the width of the field, so a text without a NUL
    // can't run into the next one. The user's field at 519 is 257 wide and ends where the password
    // begins, at 776.
    auto field = [&](std::size_t at, std::size_t n) {
      return std::string(p.c_str() + at, strnlen(p.c_str() + at, n));
    };
    dialled.push_back(field(4, 257) + "|" + field(519, 257) + "|" + field(776, 257));
    // The handle is set on success only; 0x1234 is the 4660 in the expected pairs. A refusal
    // leaves the caller's value, which is why the refused case shows {691,0}.
    if (dialCode == 0) handle = 0x1234;
    return dialCode;
  }
  void hangUp(std::uint32_t handle) override { hungUp.push_back(handle); }
  std::uint32_t enumEntries(std::string& b, std::uint32_t& size, std::uint32_t& count) override {
    ++enumCalls;
    // Only whole records count as room. With three entries and a buffer for one, the call writes
    // no record, reports 3 * 264 = 792 bytes and a count of 3, and returns 603 so that the caller
    // tries again. With no entries the first call already succeeds.
    const std::size_t room = b.size() / kRasEntryNameSize;
    if (room < entries.size()) {
      size = static_cast<std::uint32_t>(entries.size() * kRasEntryNameSize);
      count = static_cast<std::uint32_t>(entries.size());
      return 603;  // buffer too small
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // The buffer arrives filled with spaces, so the name field is cleared first. Otherwise the
      // copied name would have no NUL behind it and would run on into the spaces.
      std::fill_n(b.begin() + i * kRasEntryNameSize + 4, 260, '\0');
      b.replace(i * kRasEntryNameSize + 4, entries[i].size(), entries[i]);
    }
    count = static_cast<std::uint32_t>(entries.size());
    return 0;
  }
  // Follows the same two-call protocol as enumEntries, with records of another size that hold the
  // handle at 4 and the name at 8.
  std::uint32_t enumConnections(std::string& b, std::uint32_t& size, std::uint32_t& count) override {
    ++enumCalls;
    if (b.size() / kRasConnSize < active.size()) {
      size = static_cast<std::uint32_t>(active.size() * kRasConnSize);
      count = static_cast<std::uint32_t>(active.size());
      return 603;
    }
    for (std::size_t i = 0; i < active.size(); ++i) {
      const std::size_t at = i * kRasConnSize;
      putU32(b, at + 4, static_cast<std::uint32_t>(active[i].second));
      std::fill_n(b.begin() + at + 8, 257, '\0');
      b.replace(at + 8, active[i].first.size(), active[i].first);
    }
    count = static_cast<std::uint32_t>(active.size());
    return 0;
  }
};

// Runs the dial-up functions against FakeDialUp and a probe that returns the member internet. The
// tests keep a pointer to the installed library, so they can change its answers between two calls.
// Settings go to a USER.INI in a temporary working folder.
class DialUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installDialUpApi(api);
    installInternetProbe([this] { return internet; });
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  }
  // The probe reads a member of this fixture, so it must not stay installed after the test.
  void TearDown() override {
    installDialUpApi(nullptr);
    installInternetProbe(nullptr);
  }
  // Sets the three values that decide RASCONNECT's road: with both a provider and a user it dials,
  // otherwise it tests the internet.
  void ras(const std::string& provider, const std::string& user, const std::string& password) {
    pub().oUserIni->SetString("RAS", "PROVIDER", provider);
    pub().oUserIni->SetString("RAS", "USERNAME", user, true);
    pub().oUserIni->SetString("RAS", "PASSWORD", password, true);
  }
  ScopedPub values;
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  std::shared_ptr<FakeDialUp> api = std::make_shared<FakeDialUp>();
  // What the internet probe reports: 0 means on line, any other value counts as no connection.
  long internet = 0;
};

TEST_F(DialUpTest, RecordLayoutsCarryTheirSizesAndCutOverlongTexts) {
  const std::string p = rasDialParams("Provider", std::string(300, 'u'), "pw");
  ASSERT_EQ(p.size(), 1052u);
  EXPECT_EQ(u32(p, 0), 1052u);
  EXPECT_EQ(std::string(p.c_str() + 4), "Provider");
  EXPECT_EQ(p[261], '\0');                               // own phone number
  EXPECT_EQ(std::string(p.c_str() + 519).size(), 256u);  // cut, the field keeps its NUL
  EXPECT_EQ(std::string(p.c_str() + 776), "pw");

  const std::string e = rasEntryNameBuffer(3);
  ASSERT_EQ(e.size(), 3u * 264);
  // Every record carries its own size, so the second one is checked too, at 264 for entries and at
  // 412 for connections. The second connection's handle follows at 412 + 4 = 416.
  EXPECT_EQ(u32(e, 264), 264u);
  EXPECT_EQ(e[4], ' ');
  const std::string c = rasConnBuffer(2);
  ASSERT_EQ(c.size(), 2u * 412);
  EXPECT_EQ(u32(c, 412), 412u);
  EXPECT_EQ(u32(c, 416), 0u);
  // Names end at the first NUL; a 256-character name comes back whole;
  // a count larger than the buffer reads only what is there.
  std::string b = rasEntryNameBuffer(2);
  // The name fills bytes 4 to 259 and its NUL sits at 260, so this is the longest name whose end
  // must still be found. The second record's name starts at 264 + 4 = 268.
  b.replace(4, 256, std::string(256, 'n'));
  b[260] = '\0';
  b.replace(268, 4, std::string("ab\0c", 4));
  const auto names = rasEntryNames(b, 5);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], std::string(256, 'n'));
  EXPECT_EQ(names[1], "ab");
}

TEST_F(DialUpTest, ConnectDialsOrTestsTheInternet) {
  struct Case {
    const char* what;
    std::string provider, user;
    std::uint32_t dialCode;
    bool loads;
    long internet;
    bool result, dialled;
    std::string pair, error, status;
  };
  // The pair changes only where dialling is tried: a refusal gives the code with handle 0, a
  // library that can't be loaded gives {-1,NIL}, and the internet test leaves "untouched". A
  // provider of blanks counts as none, so the last case tests the internet although a user is set.
  const std::vector<Case> cases = {
      {"dialled", "Office", "anna", 0, true, 0, true, true, "{0,4660}", "", "Build connection"},
      {"dial refused", "Office", "anna", 691, true, 0, false, false, "{691,0}",
       "ERROR 691: Could not open RAS connection", "Build connection"},
      {"no library", "Office", "anna", 0, false, 0, false, false, "{-1,NIL}",
       "ERROR -1: Could not open RAS connection", "Build connection"},
      {"no user: internet test", "Office", "", 0, true, 0, true, false, "untouched", "", "Test connection"},
      {"no entry, on line", "", "", 0, true, 0, true, false, "untouched", "", "Test connection"},
      {"no entry, off line", " ", "anna", 0, true, 12029, false, false, "untouched",
       "ERROR : No internet connection", "Test connection"},
  };
  for (const Case& c : cases) {
    ras(c.provider, c.user, "secret");
    api->dialCode = c.dialCode;
    api->loads = c.loads;
    internet = c.internet;
    test::RecordingStatusWindow window;
    Value pair("untouched");
    // Starts as true, so that the expected false shows the call really wrote it.
    bool dialled = true;
    std::string error;
    EXPECT_EQ(rasConnect(&window, pair, dialled, error), c.result) << c.what;
    EXPECT_EQ(dialled, c.dialled) << c.what;
    EXPECT_EQ(test::shown(pair), c.pair) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    EXPECT_EQ(window.texts, std::vector<std::string>{c.status}) << c.what;
  }
  // Two of the six cases reach the library's dial: the one that connects and the one refused.
  // Without a library the attempt ends before it.
  EXPECT_EQ(api->dialled, (std::vector<std::string>{"Office|anna|secret", "Office|anna|secret"}));

  // Without a status window nothing is shown and the result is the same.
  ras("Office", "anna", "");
  api->loads = true;
  api->dialCode = 0;
  Value pair;
  bool dialled = false;
  std::string error;
  EXPECT_TRUE(rasConnect(nullptr, pair, dialled, error));
  EXPECT_TRUE(dialled);
}

TEST_F(DialUpTest, EnumerationsTakeASecondCallWhenOneRecordIsTooSmall) {
  // The first call offers room for one record, so none or one name needs one call and three names
  // need two. The list starts as text to show that it is replaced even when there are no entries.
  for (const auto& names : std::vector<std::vector<std::string>>{{}, {"One"}, {"A", "B", "C"}}) {
    api->entries = names;
    api->enumCalls = 0;
    Value list("old");
    EXPECT_TRUE(RASENTRIES(list));
    std::vector<std::string> got;
    for (const Value& v : *list.array()) got.push_back(v.text());
    EXPECT_EQ(got, names);
    EXPECT_EQ(api->enumCalls, names.size() > 1 ? 2 : 1);
  }
  // The handle -5 passes through the record as an unsigned number and must come back with its
  // sign.
  api->active = {{"Office", 17}, {"Backup", -5}};
  Value active;
  EXPECT_TRUE(RASACTIVE(active));
  EXPECT_EQ(test::shown(active), "{{Office,17},{Backup,-5}}");

  api->loads = false;
  Value list("old");
  EXPECT_FALSE(RASENTRIES(list));
  // Without a library the old content is replaced by an empty array, so a caller can walk the list
  // without looking at the result first.
  EXPECT_EQ(test::shown(list), "{}");
  EXPECT_FALSE(RASACTIVE(list));
  EXPECT_FALSE(RASHANGUP(17));
  api->loads = true;
  EXPECT_TRUE(RASHANGUP(17));
  // The hang-up tried without a library never reached it, so one handle is noted for two calls.
  EXPECT_EQ(api->hungUp, std::vector<std::uint32_t>{17});
}

TEST_F(DialUpTest, ByNameTheByReferenceArgumentsComeBack) {
  ras("Office", "anna", "pw");
  platform::FunctionRegistry registry;
  registerUpdateFunctions(registry);
  // The text compared for RASCONNECT is built from the arguments that came back, the pair and the
  // dialled flag; a "!" would be added if the call itself had not returned true. The handle goes
  // to RASHANGUP as a floating-point number, 4660.0, and must be accepted so.
  test::runNamedCalls(registry,
                      {{"RASCONNECT",
                        {Value(), test::byRef(Value()), test::byRef(Value(false)), test::byRef(Value(""))},
                        "{0,4660};.T.",
                        [](const Value& r, const std::vector<Value>& a) {
                          return test::shown(a[1]) + ";" + test::shown(a[2]) + (r.logical() ? "" : "!");
                        }},
                       {"RASDIAL", {"Office", "anna", "pw"}, "{0,4660}"},
                       {"RASHANGUP", {4660.0}, ".T."},
                       {"RASENTRIES",
                        {test::byRef(Value())},
                        "{}",
                        [](const Value&, const std::vector<Value>& a) { return test::shown(a[0]); }},
                       {"RASACTIVE",
                        {test::byRef(Value())},
                        "{}",
                        [](const Value&, const std::vector<Value>& a) { return test::shown(a[0]); }},
                       {"TESTCONNECTION", {}, "0"}});
  // On this system, without a library of the test's own, nothing can dial.
  installDialUpApi(nullptr);
  EXPECT_EQ(test::shown(RASDIAL("Office", "anna", "pw")), "{-1,NIL}");
}

}  // namespace
}  // namespace orv::transfer::update
