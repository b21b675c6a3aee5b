/*
 * Checks the tracer table, whose rows depend on the library files in the folder passed in, and the
 * translation between tracer codes and XML format and model names. The table tests build folders
 * of their own and read rows by column index. One test feeds table codes to the tracer conversion
 * to see which decoder they reach, and the last goes through the function registry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/runtime/FunctionRegistry.h"
#include "shape/records/TracerTable.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/CallByName.h"
#include "support/TempDir.h"

namespace orv::shape::records {
namespace {

// Ends each cell with a bar, so a search for "|U|" matches a whole cell and not a part of one. The
// first row's empty code makes the code text begin with a bar.
std::string column(const platform::Array& table, TracerColumn c) {
  std::string out;
  for (const platform::Value& row : table) out += orv::test::shown((*row.array())[c]) + "|";
  return out;
}

TEST(TracerTableTest, VariantFollowsTheLibraryFiles) {
  struct Case {
    const char* files;  // ';'-separated names created in the program folder
    std::size_t rows;
  };
  // The five additional rows need both libraries; one alone gives the same 32 rows as none. File
  // names count in any case.
  const Case cases[] = {
      {"", 32},
      {"VQTRACERLIB.DLL", 32},
      {"XBTBASE4.DLL", 32},
      {"VQTRACERLIB.DLL;XBTBASE4.DLL", 37},
      {"vqtracerlib.dll;xbtbase4.dll", 37},
  };
  for (const Case& c : cases) {
    orv::test::TempDir dir;
    std::string names = c.files;
    // Takes one name off the front per round: with a separator at 15, 16 characters are erased.
    // The npos test is needed because npos + 1 wraps to 0, which would erase nothing and never end
    // the loop. An empty list creates no file.
    for (std::size_t at = 0; !names.empty();
         names.erase(0, at == std::string::npos ? names.size() : at + 1)) {
      at = names.find(';');
      dir.write(names.substr(0, at), "x");
    }
    const platform::Array table = tracerTable(dir.path());
    ASSERT_EQ(table.size(), c.rows) << c.files;
    const std::string codes = column(table, kTrcCode), kinds = column(table, kTrcKind);
    const bool full = c.rows == 37;
    const platform::Array& none = *table[0].array();
    // Checked before the columns are read by index. The first row stands for no tracer: empty
    // code, empty model and a single blank as its kind.
    ASSERT_EQ(none.size(), 11u);
    EXPECT_EQ(none[kTrcCode].text() + "|" + none[kTrcModel].text() + "|" + none[kTrcKind].text(), "|| ");
    EXPECT_EQ(codes.find("LANVCA") != std::string::npos, full) << c.files;
    EXPECT_EQ(codes.find("X5UXQ3|X3UNAT|XGSXQ3") != std::string::npos, full) << c.files;
    EXPECT_EQ(kinds.find("|U|") != std::string::npos, full) << c.files;
    // The row before XIQNAT is present in both variants but changes its code, FJINAT in the full
    // table and FJIVCA in the short one.
    EXPECT_NE(codes.find(full ? "|FJINAT|XIQNAT|" : "|FJIVCA|XIQNAT|"), std::string::npos) << c.files;
    // Two codes of six characters with their bars make 14, so this compares the last two rows.
    EXPECT_EQ(codes.substr(codes.size() - 14), "TBLNAT|TRCIMP|");
  }
}

TEST(TracerTableTest, RowsCarryTheSerialDefaults) {
  orv::test::TempDir dir;
  dir.write("VQTRACERLIB.DLL", "x");
  std::filesystem::create_directory(dir / "XBTBASE4.DLL");  // a folder is no library
  const platform::Array table = tracerTable(dir.path());
  ASSERT_EQ(table.size(), 32u);
  // Finds the first row with exactly this model name. An unknown model gives an empty text, which
  // then shows up in the comparison.
  const auto row = [&](const char* model) {
    for (const platform::Value& r : table)
      if ((*r.array())[kTrcModel].text() == model) return orv::test::shown(r);
    return std::string();
  };
  EXPECT_EQ(row("Weco Trace II"), "{WCONAT,Weco Trace II,.F.,S,19200,N,8,1,.F.,.T.,.T.}");
  EXPECT_EQ(row("Weco Trace II RSC"), "{NDKNAT,Weco Trace II RSC,.T.,S,9600,N,8,1,.F.,.F.,.F.}");
  EXPECT_EQ(row("XIQ Tracer N"), "{XIQNAT,XIQ Tracer N,.T.,S,9600,E,8,2,.F.,.F.,.F.}");
  EXPECT_EQ(row("Nidek RD 100"), "{NDKLAN,Nidek RD 100,.F.,L,0,,0,0,.F.,.F.,.F.}");
  EXPECT_EQ(row("Visslo ST-88"), "{VISVCA,Visslo ST-88,.T.,S,57600,N,8,1,.F.,.F.,.F.}");
}

// The table spells some XIQ codes otherwise than the conversion's dispatch
// ("XQ3" for "XI3", "X3UNAT" for "XU3NAT"); each must still reach its decoder.
TEST(TracerTableTest, XiqCodesReachTheirDecoders) {
  orv::test::TempDir dir;
  dir.write("VQTRACERLIB.DLL", "x");
  dir.write("XBTBASE4.DLL", "x");
  orv::test::ScopedCwd cwd(dir.path());  // refusals write T2A.log here
  std::string reached;
  for (const platform::Value& row : tracerTable(dir.path())) {
    const platform::Array& r = *row.array();
    if (r[kTrcModel].text().find("XIQ") == std::string::npos) continue;
    // An XIQ record of a 25 mm circle on both sides: the XIQ decoder takes it
    // (1500 points), the VCA decoder finds no shape in it (its 500-point
    // stand-in).
    std::string record(2 * 3556, '0');
    // Offsets count bytes and each byte takes two characters, so offset 533 starts at character
    // 1066 and the four characters fill two bytes. Everything else in the record stays zero.
    for (size_t firstRadius : {533u, 2048u}) record.replace(2 * firstRadius, 4, "C409");
    // A new converter for each row keeps the point count of one code from passing as the result of
    // the next.
    shape::tracer::VQ_TracerConvert t;
    t.SetTracerString(record, r[kTrcCode].text());
    reached += r[kTrcCode].text() + ":" +
               (t.nValues == 1500  ? "XIQ"
                : t.nValues == 500 ? "VCA"
                                   : "none") +
               " ";
  }
  // X3UNAT has to reach the XIQ decoder like XIQNAT, while X5UXQ3 and XGSXQ3 belong to the VCA
  // decoder despite their spelling.
  EXPECT_EQ(reached, "XIQNAT:XIQ XIQVCA:VCA X5UXQ3:VCA X3UNAT:XIQ XGSXQ3:VCA ");
}

TEST(TracerTableTest, CodeToXmlNames) {
  struct Case {
    const char* code;
    const char* format;
    const char* model;
  };
  // A code can have a known format without a model, as HVZVCA does. TBLNAT and the empty code get
  // NIDEK and "Unknown".
  const Case cases[] = {
      {"NDKLAN", "NIDEK", "Nidek LT700"},
      {"NDKNAT", "NIDEK", "Nidek LT900"},
      {"QAMNAT", "QAM-Native", "QAM-Device-A"},
      {"XIQVCA", "OMA3.02", "XIQ-Device-C"},
      {"BRIVCA", "OMA3.02", "Briot ScanfomNet II"},
      {"NOPVCA", "T4", "National Optronics 4T"},
      {"WCONAT", "WECO", "Weco Trace II"},
      {"HVZVCA", "OMA3.02", "Unknown"},
      {"TBLNAT", "NIDEK", "Unknown"},
      {"", "NIDEK", "Unknown"},
  };
  for (const Case& c : cases) {
    // Both start as "old", so an output that is left unset shows in the comparison.
    std::string format = "old", model = "old";
    tracerToXml(c.code, format, model);
    EXPECT_EQ(format + "/" + model, std::string(c.format) + "/" + c.model) << c.code;
  }
}

TEST(TracerTableTest, XmlNamesToCode) {
  struct Case {
    const char* format;
    const char* model;
    const char* code;
  };
  // MO1 decides by itself, whatever the model. Otherwise a known model wins even under another
  // format, and an unknown one takes the format's default, such as QAMNAT for QAM-Native. With
  // neither known the result is XIQVCA, except that the model "Unknown" gives NDKLAN.
  const Case cases[] = {
      {"MO1", "anything", "QAMNAT"},
      {"QAM-Native", "QAM-Device-B", "QAMKAP"},
      {"QAM-Native", "no such model", "QAMNAT"},
      {"NIDEK", "Nidek LT1000", "NDKLAN"},
      {"NIDEK", "Nidek LT900", "NDKNAT"},
      {"NIDEK", "Topcon FR50", "TPCVCA"},  // a model of another format decides
      {"OMA3.02", "no such model", "XIQVCA"},
      {"no such format", "Weco Trace II", "WCONAT"},
      {"no such format", "Unknown", "NDKLAN"},
      {"no such format", "no such model", "XIQVCA"},
      {"oma3.02", "Topcon FR50", "TPCVCA"},  // compared exactly
  };
  for (const Case& c : cases)
    EXPECT_EQ(tracerFromXml(c.format, c.model), c.code) << c.format << "/" << c.model;
}

TEST(TracerTableTest, EveryTranslatedCodeComesBack) {
  for (const char* code : {"XIQNAT", "XIQVCA", "QAMNAT", "QAMKAP", "QAMVCA", "NOPVCA", "BRIVCA", "WCONAT",
                           "WCOVCA", "NDKLAN", "NDKNAT", "NDKVCA", "YUZNAT", "YUZVCA", "TPCVCA", "TKBVCA"}) {
    std::string format, model;
    tracerToXml(code, format, model);
    // "Unknown" could still lead back to a code through a default, so the round trip counts only
    // with a real model name.
    EXPECT_NE(model, "Unknown") << code;
    EXPECT_EQ(tracerFromXml(format, model), code) << format << "/" << model;
  }
}

TEST(TracerTableTest, ByName) {
  platform::FunctionRegistry registry;
  registerTracerTableFunctions(registry);
  using orv::test::byRef;
  // Ignores the return value and shows the three arguments after the call, since the function
  // answers by writing into them.
  auto three = [](const platform::Value&, const std::vector<platform::Value>& a) {
    return a[0].text() + "/" + a[1].text() + "/" + a[2].text();
  };
  // Without a fourth argument the code is turned into names. With "XML2VQ", and also with
  // lower-case "vq2xml", the names give the code: MO1 replaces WCONAT by QAMNAT.
  orv::test::runNamedCalls(
      registry,
      {
          {"TranslateTracer",
           {byRef("QAMKAP"), byRef(""), byRef("")},
           "QAMKAP/QAM-Native/QAM-Device-B",
           three},
          {"TranslateTracer", {byRef(""), byRef("T4"), byRef("x"), "XML2VQ"}, "NOPVCA/T4/x", three},
          {"TranslateTracer", {byRef("WCONAT"), byRef("MO1"), byRef(""), "vq2xml"}, "QAMNAT/MO1/", three},
      });
  // Returns a reference into the table's own first row, so assigning to it changes that table.
  const auto firstCode = [](const platform::Value& table) -> platform::Value& {
    return (*(*table.array())[0].array())[0];
  };
  const platform::Value first = registry.call("GETALLTRACER").value;
  const platform::Value second = registry.call("GETALLTRACER").value;
  ASSERT_TRUE(first.isArray() && second.isArray());
  EXPECT_EQ(first.array()->size(), 32u);  // no tracer libraries beside the test program
  // Each call has to build its own table: the change made here must show neither in the first
  // table nor in one fetched afterwards.
  firstCode(second) = platform::Value("CHANGED");
  EXPECT_EQ(firstCode(first).text(), "");
  EXPECT_EQ(firstCode(registry.call("GETALLTRACER").value).text(), "");
}

}  // namespace
}  // namespace orv::shape::records
