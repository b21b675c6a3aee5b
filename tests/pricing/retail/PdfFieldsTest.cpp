#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/DbfTestSupport.h"
#include "platform/runtime/FunctionRegistry.h"
#include "pricing/retail/PdfFields.h"
#include "pricing/retail/RetailFunctions.h"
#include "support/CallByName.h"

namespace orv::test {
namespace {

using pricing::retail::GETPDFFIELDS;
using pricing::retail::GETPDFFIELDSOLD;

// A PDF with a cross-reference table that fits its objects.
std::string pdfOf(const std::vector<std::string>& objects) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t o : offsets) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", o);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// A form of four widgets: a tooltip before the name, escaped and nested
// parentheses, an octal escape, and the compact form of the older scan.
const std::vector<std::string> kForm = {
    "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R 6 0 R 7 0 R 8 0 R] >> >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R 5 0 R 6 0 R 7 0 R 8 0 R] >>",
    "<< /Type /Annot /Subtype /Widget /TU (Tooltip one) /T (L12345_D65) /FT /Tx /Rect [0 0 10 10] /P 3 0 R "
    ">>",
    "<< /Type /Annot /Subtype /Widget /T (Price \\(net\\)) /FT /Tx /Rect [0 20 10 30] /P 3 0 R >>",
    "<< /Type /Annot /Subtype /Widget /T(a(b)c\\051\\\\) /FT /Tx /Rect [0 40 10 50] /P 3 0 R >>",
    "<</Type/Annot/Subtype/Widget/T(First)/FT/Tx/Rect[0 60 10 70]/P 3 0 R>>",
    "<</Type/Annot/Subtype/Widget/FT/Tx/T(Second)/Rect[0 80 10 90]/P 3 0 R>>",
};

class PdfFields : public DbfTest {
 protected:
  void write(const char* name, const std::string& bytes) { dir_.write(std::string(name) + ".pdf", bytes); }
  // qpdf's own reading of the fixture.
  bool valid(const char* name) {
    const std::string cmd =
        "qpdf --check " + (dir_.path() / (std::string(name) + ".pdf")).string() + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
  }
};

TEST_F(PdfFields, NamesOfAFormInFileOrder) {
  write("form", pdfOf(kForm));
  ASSERT_TRUE(valid("form"));
  EXPECT_EQ(GETPDFFIELDS("form"),
            (std::vector<std::string>{"L12345_D65", "Price (net)", "a(b)c)\\", "First", "Second"}));
  // The older scan as it always read: the marker's own name is passed over,
  // escapes are not read.
  EXPECT_EQ(GETPDFFIELDSOLD("form"), (std::vector<std::string>{"Second"}));
}

TEST_F(PdfFields, BrokenStringsBinaryContentAndNoFile) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"unterminated",
       pdfOf({"<< /Type /Annot /Subtype /Widget /T (no end /FT /Tx >>", "<< /Subtype /Widget /T (kept) >>"}),
       {"kept"}},
      {"no fields", pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"}), {}},
      {"no name key", pdfOf({"<< /Subtype /Widget /TU (tip) /Type /Annot >>"}), {}},
      {"binary", std::string("\0obj\xff\xfe/Widget/T(\x01\x02)endobj\0", 26), {std::string("\x01\x02")}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.name, c.bytes);
    EXPECT_EQ(GETPDFFIELDS(c.name), c.names);
  }
  EXPECT_TRUE(GETPDFFIELDS("missing").empty());
  EXPECT_TRUE(GETPDFFIELDSOLD("missing").empty());
}

TEST_F(PdfFields, ByName) {
  write("form", pdfOf(kForm));
  platform::FunctionRegistry registry;
  pricing::retail::registerRetailPricingFunctions(registry);
  runNamedCalls(registry, {
                              {"GETPDFFIELDS", {"form"}, "{L12345_D65,Price (net),a(b)c)\\,First,Second}"},
                              {"GETPDFFIELDSOLD", {"form"}, "{Second}"},
                              {"GETORDERPRICE",
                               {"form", "", platform::Value::newArray({platform::Value("l1")}), "AB", 2.0},
                               ".T.",
                               [](const platform::Value&, const std::vector<platform::Value>&) {
                                 return std::filesystem::exists("form.xfdf") ? ".T." : ".F.";
                               }},
                          });
}

}  // namespace
}  // namespace orv::test
