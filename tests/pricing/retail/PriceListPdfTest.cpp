#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RetailCatalogue.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/ProgramLauncher.h"
#include "platform/runtime/FunctionRegistry.h"
#include "pricing/retail/PriceListForm.h"
#include "pricing/retail/PriceListPdf.h"
#include "pricing/retail/RetailFunctions.h"
#include "support/CallByName.h"
#include "support/RecordingMessageSink.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using platform::Value;
using pricing::retail::SHOWPRICELISTPDF;

// Real processes for the converters (through the mappings), the documents
// opened written down instead of shown.
class OpeningRecorder final : public platform::ProgramLauncher {
 public:
  platform::LaunchResult run(std::string_view program, const std::vector<std::string>& arguments,
                             const platform::LaunchOptions& options) override {
    return system_.run(program, arguments, options);
  }
  platform::LaunchResult openDocument(std::string_view document, const platform::LaunchOptions&) override {
    std::lock_guard<std::mutex> lock(mutex_);
    opened_.emplace_back(document);
    platform::LaunchResult r;
    r.status = platform::LaunchStatus::Started;
    return r;
  }
  std::vector<std::string> opened() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return opened_;
  }

 private:
  platform::SystemLauncher system_;
  mutable std::mutex mutex_;
  std::vector<std::string> opened_;
};

// Template AB_List with the fields O123 and Title; option 123 costs 5.00
// in column 1 and 10.00 in column 2.
class PriceListPdf : public RetailCatalogue {
 protected:
  void SetUp() override {
    RetailCatalogue::SetUp();
    if (HasFatalFailure()) return;
    fs::create_directories("PRICELIST");
    dir_.write("PRICELIST/AB_List.pdf",
               "%PDF-1.4\n1 0 obj\n<< /Type /Annot /Subtype /Widget /T (O123) >>\nendobj\n"
               "2 0 obj\n<< /Type /Annot /Subtype /Widget /T (Title) >>\nendobj\n%%EOF\n");
    addRow("OPTPRICE",
           {{"SUPPCODE", "AB"}, {"OPTCODE", "123"}, {"PRICE1", "0000500"}, {"PRICE2", "0001000"}});
    pubValues->aPubSupp = {"AB"};
    dir_.write("LANG_en.INI",
               "[LANG]\n0010029=Purchase\n0010200=Coded\n0010201=No template\n0097505=Refused #NAME#\n"
               "0097506=No #NAME#: #REASON#\n");
    setting("LANGUAGE", "LANG_GUI", "en");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
    price("TEMPLATE", "List");
    scope_ = std::make_unique<platform::ScopedLauncher>(launcher_);
  }
  void TearDown() override {
    scope_.reset();
    platform::clearProgramMappings();
    RetailCatalogue::TearDown();
  }
  void price(const char* key, const char* value) { pubValues->oPriceIni->SetString("PRICELIST", key, value); }
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A form converter that notes its folder and arguments, then does what
  // the shell lines say ($2 is the template).
  void formConverter(const std::string& body) {
    const fs::path script = dir_.path() / "xml2pdf.sh";
    std::ofstream(script) << "#!/bin/sh\n{ pwd; echo \"$@\"; } > \"" << ran().string() << "\"\n"
                          << body << "\n";
    platform::mapProgram(pricing::retail::kFormConverter, {"/bin/sh", script.string()});
  }
  // The catalogue converter leaves a marker list.
  void catalogueConverter() {
    const fs::path script = dir_.path() / "sf62xml.sh";
    std::ofstream(script) << "#!/bin/sh\necho '<made/>' > AB_zu6.xml\n";
    platform::mapProgram("PRICELIST\\sf62xml.exe", {"/bin/sh", script.string()});
  }
  fs::path ran() const { return dir_.path() / "ran.txt"; }
  static constexpr const char* kWrites =
      "printf '<xfdf><fields><field name=\"O123\"><value>9</value></field>"
      "<field name=\"DTitle\"><value>List</value></field></fields></xfdf>' > \"${2%.pdf}.xfdf\"";

  std::shared_ptr<OpeningRecorder> launcher_ = std::make_shared<OpeningRecorder>();
  std::unique_ptr<platform::ScopedLauncher> scope_;
  MessageRecorder messages_;
};

TEST_F(PriceListPdf, TheThreeRoads) {
  catalogueConverter();
  formConverter(kWrites);
  const fs::path before = fs::current_path();
  const std::string folder = fs::absolute("PRICELIST").string();
  struct Case {
    const char* type;
    const char* workaround;
    std::string formData;
    bool converted;
  };
  const Case cases[] = {
      {"QUORVANE", "YES", pricing::retail::xfdfText("AB_List", {{"O123", "5.00"}, {"Title", "0.00"}}), false},
      {"QUORVANE2", "NO",
       "<xfdf><fields><field name=\"O123\"><value>9</value></field><field name=\"DTitle\"><value>List</value>"
       "</field></fields></xfdf>",
       true},
      {"OWN", "YES", pricing::retail::xfdfText("AB_List", {{"O123", "10,00"}}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    price("TYPE", c.type);
    price("WORKAROUND", c.workaround);
    fs::remove(ran());
    fs::remove("PRICELIST/AB_zu6.xml");
    dir_.write("PRICELIST/AB_List.xfdf", "stale");
    const std::size_t opened = launcher_->opened().size();
    messages_->queueAnswer(platform::MessageAnswer::No);
    EXPECT_TRUE(SHOWPRICELISTPDF(Value(""), Value("AB"), Value(1.0)).isNil());
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(read("PRICELIST/AB_List.xfdf"), c.formData);
    ASSERT_EQ(launcher_->opened().size(), opened + 1);
    EXPECT_EQ(launcher_->opened().back(), "PRICELIST\\AB_List.xfdf");
    if (c.converted) {
      EXPECT_EQ(read(ran()), folder + "\nAB_zu6.xml AB_List.pdf 25 _ x\n");
      EXPECT_EQ(read("PRICELIST/AB_zu6.xml"), "<made/>\n");
    } else {
      EXPECT_FALSE(fs::exists(ran()));
      EXPECT_FALSE(fs::exists("PRICELIST/AB_zu6.xml"));
    }
  }
  EXPECT_FALSE(fs::exists("PRICELIST/xml2pdf.bat"));
  // Mode 1 asked on every road.
  EXPECT_EQ(messages_->boxes().size(), 3u);
}

// The program's own launcher: the converter and the desktop opener are
// stand-in processes, the opener handed the form data's full path.
TEST_F(PriceListPdf, TheFormDataReachesTheDesktopOpener) {
  scope_.reset();
  catalogueConverter();
  formConverter(kWrites);
  const fs::path opener = dir_.path() / "opener.sh";
  const fs::path note = dir_.path() / "opened.txt";
  std::ofstream(opener) << "#!/bin/sh\necho \"$1\" > \"" << note.string() << ".part\"\nmv \"" << note.string()
                        << ".part\" \"" << note.string() << "\"\n";
  platform::setDesktopOpener({"/bin/sh", opener.string()});
  price("TYPE", "OWN");
  price("WORKAROUND", "YES");
  SHOWPRICELISTPDF(Value("List"), Value("AB"), Value(2.0));
  platform::setDesktopOpener({});
  // The opener runs on its own; a bounded wait for its note.
  for (int i = 0; i < 500 && !fs::exists(note); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(read(note), (fs::absolute("PRICELIST") / "AB_List.xfdf").lexically_normal().string() + "\n");
  EXPECT_EQ(read("PRICELIST/AB_List.xfdf"), pricing::retail::xfdfText("AB_List", {{"O123", "10,00"}}));
}

TEST_F(PriceListPdf, AnExistingXmlListIsUsedAsItIs) {
  catalogueConverter();
  formConverter(kWrites);
  price("TYPE", "OWN");
  dir_.write("PRICELIST/AB_ZU6.XML", "kept");
  SHOWPRICELISTPDF(Value("List"), Value("AB"), Value(2.0));
  EXPECT_EQ(read("PRICELIST/AB_ZU6.XML"), "kept");
  EXPECT_FALSE(fs::exists("PRICELIST/AB_zu6.xml"));
  // The argument as the disk spells the name.
  EXPECT_NE(read(ran()).find("\nAB_ZU6.XML AB_List.pdf 25 _ x\n"), std::string::npos);
}

// A converter that writes nothing, fails or hangs: the earlier form data is
// gone, a message says so and nothing is opened.
TEST_F(PriceListPdf, NoFormDataFromTheConverterOpensNothing) {
  dir_.write("PRICELIST/AB_zu6.xml", "<x/>");
  price("CONVERTERTIMEOUT", "1");
  struct Case {
    const char* name;
    const char* workaround;
    const char* body;
    bool mapped;
  };
  for (const Case& c : {Case{"writes nothing", "NO", "exit 0", true}, Case{"fails", "YES", "exit 2", true},
                        Case{"hangs", "NO", "printf partial > \"${2%.pdf}.xfdf\"; exec sleep 30", true},
                        Case{"not installed", "YES", "", false}}) {
    SCOPED_TRACE(c.name);
    platform::clearProgramMappings();
    if (c.mapped) formConverter(c.body);
    price("TYPE", "OWN");
    price("WORKAROUND", c.workaround);
    dir_.write("PRICELIST/AB_List.xfdf", "stale");
    messages_->clear();
    SHOWPRICELISTPDF(Value("List"), Value("AB"), Value(2.0));
    EXPECT_FALSE(fs::exists("PRICELIST/AB_List.xfdf"));
    EXPECT_TRUE(launcher_->opened().empty());
    ASSERT_EQ(messages_->texts().size(), 1u);
    EXPECT_NE(messages_->texts()[0].find("PRICELIST\\AB_List.xfdf"), std::string::npos)
        << messages_->texts()[0];
  }
}

TEST_F(PriceListPdf, RefusedNamesAndAMissingTemplateRunNothing) {
  formConverter("touch ran-anyway");
  price("TYPE", "OWN");
  struct Case {
    Value templateName, supplier;
    const char* shown;  // in the message
  };
  const Case cases[] = {{Value("a&b"), Value("AB"), "a&b"},
                        {Value("List"), Value("..\\x"), "..\\x"},
                        {Value("\""), Value("AB"), "\""},
                        {Value("x/y"), Value("AB"), "x/y"},
                        {Value("List"), Value("AB;CD"), "AB;CD"},
                        {Value("a b"), Value("AB"), "a b"},
                        {Value("List"), Value("CD"), "PRICELIST\\CD_List.pdf"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    messages_->clear();
    EXPECT_EQ(SHOWPRICELISTPDF(c.templateName, c.supplier, Value(1.0)).logical(), false);
    ASSERT_EQ(messages_->boxes().size(), 1u);  // no question
    EXPECT_FALSE(messages_->boxes()[0].question);
    EXPECT_NE(messages_->texts()[0].find(c.shown), std::string::npos) << messages_->texts()[0];
  }
  EXPECT_FALSE(SHOWPRICELISTPDF(Value("a&b"), Value("AB"), Value(1.0)).isNil());
  for (const char* form : {"AB_List&calc", "..", "a|b"}) {
    pricing::retail::SHOWPRICELISTPDFQUORVANE(Value(form), Value("AB"), Value(2.0));
    pricing::retail::SHOWPRICELISTPDFWORKAROUND(Value(form), Value("AB"), Value(2.0));
  }
  EXPECT_FALSE(fs::exists(ran()));
  EXPECT_FALSE(fs::exists("PRICELIST/ran-anyway"));
  EXPECT_TRUE(launcher_->opened().empty());
  EXPECT_EQ(pubValues->oUserIni->GetString("PRICELIST", "EKCODED"), "");
}

// The coding answer: asked in mode 1 and stored, kept in mode 2, read by
// the form-data road; asked nothing when that road is called by name.
TEST_F(PriceListPdf, TheCodingQuestion) {
  const std::string coded = std::to_string(500 + pricing::retail::codeOffset());
  struct Case {
    const char* name;
    double mode;
    platform::MessageAnswer answer;
    const char* stored;  // EKCODED afterwards
    std::string value;   // of O123
  };
  const Case cases[] = {{"yes", 1, platform::MessageAnswer::Yes, "YES", coded},
                        {"mode 2 keeps it", 2, platform::MessageAnswer::None, "YES", "10.00"},
                        {"no", 1, platform::MessageAnswer::No, "NO", "5.00"},
                        {"closed", 1, platform::MessageAnswer::None, "NO", "5.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_->clear();
    if (c.mode == 1) messages_->queueAnswer(c.answer);
    SHOWPRICELISTPDF(Value(), Value("AB"), Value(c.mode));
    EXPECT_EQ(messages_->boxes().size(), c.mode == 1 ? 1u : 0u);
    EXPECT_EQ(pubValues->oUserIni->GetString("PRICELIST", "EKCODED"), c.stored);
    EXPECT_NE(read("PRICELIST/AB_List.xfdf").find("<field name=\"O123\">\r\n<value>" + c.value + "</value>"),
              std::string::npos);
  }
  messages_->clear();
  messages_->queueAnswer(platform::MessageAnswer::Yes);
  SHOWPRICELISTPDF(Value(), Value("AB"), Value(1.0));
  const std::vector<RecordedBox> boxes = messages_->boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].question);
  EXPECT_EQ(boxes[0].buttons, platform::MessageButtons::YesNo);
  EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Exclamation);
  EXPECT_EQ(boxes[0].defaultButton, 1);
  EXPECT_EQ(boxes[0].text, "Coded?");
  EXPECT_EQ(boxes[0].title, "Purchase");
  messages_->clear();
  pricing::retail::SHOWPRICELISTPDFQUORVANE(Value("AB_List"), Value("AB"), Value(1.0));
  EXPECT_TRUE(messages_->boxes().empty());
  EXPECT_NE(read("PRICELIST/AB_List.xfdf").find("<value>" + coded + "</value>"), std::string::npos);
}

TEST_F(PriceListPdf, ByNameWithTheDefaults) {
  platform::FunctionRegistry registry;
  pricing::retail::registerRetailPricingFunctions(registry);
  dir_.write("PRICELIST/AB_Sample2.pdf", read("PRICELIST/AB_List.pdf"));
  dir_.write("PRICELIST/List.xfdf", "<xfdf><field name=\"O123\"/></xfdf>");
  runNamedCalls(
      registry,
      {{"SHOWPRICELISTPDF",
        {},
        "PRICELIST\\AB_List.xfdf",
        [&](const Value&, const std::vector<Value>&) { return launcher_->opened().back(); }},
       {"SHOWPRICELISTPDF2",
        {},
        "PRICELIST\\AB_Sample2.xfdf",
        [&](const Value&, const std::vector<Value>&) { return launcher_->opened().back(); }},
       {"GETORDERPRICEWORKAROUND",
        {"List", "PRICELIST\\"},
        "10,00",
        [&](const Value&, const std::vector<Value>&) {
          const std::string t = read("PRICELIST/List.xfdf");
          const std::size_t at = t.find("<value>") + 7;
          return t.substr(at, t.find("</value>") - at);
        }},
       // The form is then the template alone.
       {"SHOWPRICELISTPDFQUORVANE", {}, "PRICELIST\\List.xfdf", [&](const Value&, const std::vector<Value>&) {
          return launcher_->opened().back();
        }}});
  // The empty template key gives the file name without one.
  price("TEMPLATE", "");
  messages_->clear();
  EXPECT_FALSE(SHOWPRICELISTPDF(Value(), Value("AB"), Value()).logical());
  ASSERT_EQ(messages_->texts().size(), 1u);
  EXPECT_EQ(messages_->texts()[0], "No template: PRICELIST\\AB_.pdf");
}

}  // namespace
}  // namespace orv::test
