// The barcodes checked by programs that know the symbologies: zint as a
// second encoder, and zbarimg reading barcodes printed through the PDF
// printer and rendered at 600 dpi. Module strings of hand-checked data are
// golden cases under cases/barcode-*.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/Expression.h"
#include "print/Printer.h"
#include "print/VQ_Barcode.h"
#include "support/Golden.h"
#include "support/RunTool.h"
#include "support/TempDir.h"

namespace orv::print {
namespace {

test::ToolOutput runToolChecked(const std::string& tool, const std::vector<std::string>& arguments) {
  test::ToolOutput out = test::runTool(tool, arguments);
  EXPECT_TRUE(out.ok()) << tool << " (exit " << out.exitCode << "): " << out.err;
  return out;
}

// The modules zint writes for a symbol ("--dump": hex digits, four modules
// each, the last one filled with spaces).
std::string zintModules(const std::string& symbology, const std::string& data) {
  const test::ToolOutput out = runToolChecked("zint", {"-b", symbology, "--dump", "-d", data});
  std::string modules;
  for (char c : out.out) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (v < 0) continue;
    for (int bit = 3; bit >= 0; --bit) modules += (v >> bit) & 1 ? '1' : '0';
  }
  return modules;
}

std::string paddedToNibbles(std::string modules) {
  modules.append((4 - modules.size() % 4) % 4, '0');
  return modules;
}

TEST(BarcodePeer, EanAndCode128AgreeWithZint) {
  struct Case {
    const char* type;
    const char* zintType;
    std::string data;
  };
  // Only data for which the symbology leaves no choice: EAN-13, and Code 128
  // all in digit pairs, all in set A (a control character forces it) or all
  // in set B (lower case).
  const Case cases[] = {
      {"EAN13", "EANX", "123456789012"}, {"EAN13", "EANX", "400638133393"},
      {"EAN13", "EANX", "978020137962"}, {"EAN13", "EANX", "590123412345"},
      {"CODE128", "CODE128", "1234"},    {"CODE128", "CODE128", "00998877665544332211"},
      {"CODE128", "CODE128", "\tORV-X"}, {"CODE128", "CODE128", "AB\tC/9"},
      {"CODE128", "CODE128", "orvessa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const std::string ours = VQ_Barcode(c.type).CreateBarcode(c.data);
    ASSERT_FALSE(ours.empty());
    EXPECT_EQ(paddedToNibbles(ours), zintModules(c.zintType, c.data));
  }
}

// ---- Printed and scanned ----------------------------------------------------

constexpr double kBorder = 50;  // the PDF printer's unprintable border, 0.1 mm
constexpr double kPaperHeight = 2970;
constexpr double kModule = 3;  // units per module

struct Symbol {
  const char* type;
  bool check;
  std::string data;
  std::string decoded;
  bool reverse;
  ui::PagePoint at;
  double width = 0;  // set when drawn
};

TEST(BarcodePeer, PrintedBlockBarcodesScanBackToTheirData) {
  Symbol symbols[] = {
      {"2OF5", false, "12345670", "12345670", false, {100, 2500}},
      {"2OF5", true, "12345670", "12345670", true, {1100, 2500}},
      {"3OF9", false, "ORV-42", "ORV-42", false, {100, 2000}},
      {"3OF9", false, "ORV-42", "ORV-42", true, {1100, 2000}},
      {"EAN13", false, "4006381333931", "4006381333931", false, {100, 1500}},
      {"EAN13", false, "400638133393", "4006381333931", true, {1100, 1500}},
      {"CODE128", false, "Orvessa 42", "Orvessa 42", false, {100, 1000}},
      {"CODE128", false, "AB12cd{x}", "AB12cd{x}", true, {100, 500}},
  };
  const double height = 200;
  test::TempDir dir;
  const std::filesystem::path pdf = dir / "barcodes.pdf";
  {
    auto printer = Printer::pdfFile(pdf.string());
    ASSERT_TRUE(printer->startDoc("Barcodes"));
    auto ps = printer->presentationSpace();
    for (Symbol& s : symbols) {
      const VQ_Barcode barcode(s.type, s.check);
      const double modules = static_cast<double>(barcode.CreateBarcode(s.data).size());
      BarcodeSize size{modules * kModule + 2, height};
      ASSERT_TRUE(barcode.PrintBarcode("BLOCK", *ps, s.at, size, s.data, 5, s.reverse)) << s.data;
      s.width = modules * kModule;
    }
    ASSERT_TRUE(printer->endDoc());
  }
  const double pixelsPerUnit = 600 / 254.0;
  for (const Symbol& s : symbols) {
    SCOPED_TRACE(std::string(s.type) + " " + s.data + (s.reverse ? " reversed" : ""));
    // The symbol with a quiet zone of 20 modules, from the top-left corner of the paper.
    const double margin = 20 * kModule;
    const double left = kBorder + s.at.x - margin;
    const double top = kPaperHeight - (kBorder + s.at.y + height) - margin;
    const auto px = [&](double units) { return std::to_string(static_cast<long>(units * pixelsPerUnit)); };
    const std::filesystem::path png = dir / "symbol";
    runToolChecked("pdftoppm",
                   {"-r", "600", "-gray", "-png", "-singlefile", "-x", px(left), "-y", px(top), "-W",
                    px(s.width + 2 * margin), "-H", px(height + 2 * margin), pdf.string(), png.string()});
    const test::ToolOutput scan =
        test::runTool("zbarimg", {"--raw", "-q", "-Si25.enable", png.string() + ".png"});
    EXPECT_EQ(scan.exitCode, 0) << scan.err;
    EXPECT_EQ(scan.out, s.decoded + "\n");
  }
}

// ---- Golden module strings --------------------------------------------------

class BarcodeGolden : public ::testing::TestWithParam<test::GoldenCase> {};

// Input: {symbology, check flag, reverse flag, data} in the expression language.
TEST_P(BarcodeGolden, Matches) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  const platform::EvalResult input = platform::Expression::run(c.readInput());
  ASSERT_TRUE(input.ok()) << input.error;
  ASSERT_TRUE(input.value.isArray() && input.value.array()->size() == 4)
      << "input must be {type, check, reverse, data}";
  const platform::Array& a = *input.value.array();
  const std::string modules =
      VQ_Barcode(a[0].text(), a[1].logical()).CreateBarcode(a[3].text(), a[2].logical());
  EXPECT_TRUE(test::matchesGolden(modules + "\n", c.expected));
}

std::vector<test::GoldenCase> barcodeCases() {
  std::vector<test::GoldenCase> cases;
  for (test::GoldenCase& c : test::goldenCases("print"))
    // The order sheet's folders of cases have runners of their own.
    if (c.name.rfind("barcode-", 0) == 0 || (!c.error.empty() && c.name.rfind("sheet-", 0) != 0))
      cases.push_back(std::move(c));
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, BarcodeGolden, ::testing::ValuesIn(barcodeCases()), test::goldenCaseName);

}  // namespace
}  // namespace orv::print
