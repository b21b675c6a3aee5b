// Writes the sample ZU6 catalogue of the made-up supplier "LUM" (Lumora Optik):
// lens types of every lens group and material, one individually computed
// lens, ranges, prices, geometry, options, colours, rules, one frame and one
// package. Base layout, ANSI (1252) text, CR LF lines.
//
// It is a catalogue a shop can order from on the default settings: brand
// lenses, single vision, bifocal and progressive lenses in two diameters for
// spheres -10 to +8 with cylinders to 4 and additions 0.75 to 3.50 in steps
// of 0.25, price groups that cover those powers, two tints, two coatings.
//
//   orv_zu6_sample <folder>          writes the files into the folder
//   orv_zu6_sample --check <folder>  exits 1 when the folder differs
//
// The widths below are written out here on purpose: the tests read these
// files through the program's dictionary, so a width that disagrees shows.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct F {
  std::string value;
  int width;
};

// A number right-aligned in its width with its decimals.
F num(double value, int width, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
  return {buf, width};
}

std::string line(std::initializer_list<F> fields, std::initializer_list<std::string> memos = {}) {
  std::string out;
  for (const F& f : fields) {
    if (static_cast<int>(f.value.size()) > f.width) {
      std::cerr << "value too wide for its field: '" << f.value << "' in " << f.width << "\n";
      std::exit(2);
    }
    out += f.value + std::string(f.width - f.value.size(), ' ');
  }
  for (const std::string& m : memos) out += m + "~";
  return out;
}

using Files = std::map<std::string, std::vector<std::string>>;

const std::string kNoDate = "        ";

void head(Files& files) {
  auto& out = files["HEAD.DAT"];
  const std::pair<const char*, std::string> fields[] = {
      {"version", "6.9.3"},
      {"Software-id", "orv_zu6_sample"},
      {"comment", "Made-up catalogue for tests and the first start"},
      {"Valid-from", "20260101"},
      {"Valid-until", "20271231"},
      {"country", "DE"},
      {"language", "de"},
      {"manufacturer-code", "LUM"},
      {"manufacturer-name", "Lumora Optik GmbH"},
      {"street", "Linsenweg 7"},
      {"zip-code", "12345"},
      {"city",
       "S\xFC"
       "dstadt"},  // "Südstadt" in the ANSI page
      {"phone", "+49 1234 5678-0"},
      {"mail", "order@lumora.invalid"},
      {"currencydescription", "EUR"},
      {"currencydescription-decimals", "2"},
      {"pricefield-01", "1"},
      {"pricefield-description-01", "Listenpreis"},
      {"Characterset", "ANSI"},
      {"Pricefield-decimals", "2"},
  };
  for (const auto& [name, value] : fields) out.push_back(line({{name, 30}, {value, 200}, {"1", 1}}));
}

struct LensType {
  const char* code;
  const char* descr;
  const char* group;     // 0 single vision, 1 bifocal, 2 trifocal, 3 progressive, 4 degressive
  const char* material;  // 1 mineral, 2 plastic, 3 polycarbonate, 4 Trivex
  const char* index;
  const char* abbe;
  const char* asphere;
  const char* photo;
  const char* sort;
  const char* shortDescr;
  const char* type = "1";  // 1 brand, 0 standard price list, 2 net price
};

const LensType kLensTypes[] = {
    {"SV15", "Lumo Single 1.5", "0", "2", "1.500", "58", "0", "0", "010", "Single 1.5"},
    {"SV16AS", "Lumo Single 1.6 Aspheric", "0", "2", "1.600", "42", "1", "0", "020", "Single 1.6 AS"},
    {"SV15PH", "Lumo Single 1.5 Photo", "0", "2", "1.500", "58", "0", "1", "030", "Single 1.5 Ph"},
    {"SVMI15", "Lumo Single Mineral 1.525", "0", "1", "1.525", "59", "0", "0", "040", "Single Min", "2"},
    {"SVPC16", "Lumo Single Polycarbonate", "0", "3", "1.590", "31", "1", "0", "050", "Single PC"},
    {"SVTX15", "Lumo Single Trivex", "0", "4", "1.530", "45", "0", "0", "060", "Single TX"},
    {"BF28", "Lumo Bifocal D28", "1", "2", "1.500", "58", "0", "0", "110", "Bifocal D28"},
    {"TF728", "Lumo Trifocal 7x28", "2", "2", "1.500", "58", "0", "0", "210", "Trifocal 7x28"},
    {"PR15", "Lumo Progressive 1.5", "3", "2", "1.500", "58", "0", "0", "310", "Progressive"},
    {"PRIN16", "Lumo Individual 1.6", "3", "2", "1.600", "42", "1", "0", "320", "Individual 1.6"},
    {"DG15", "Lumo Office 1.5", "4", "2", "1.500", "58", "0", "0", "410", "Office 1.5"},
};

void lensTypes(Files& files) {
  auto& out = files["LENSTYPE.DAT"];
  for (const LensType& t : kLensTypes) {
    const bool degressive = std::string(t.group) == "4";
    out.push_back(line({{t.code, 6},
                        {t.descr, 40},
                        {"20260101", 8},
                        {kNoDate, 8},
                        {t.group, 1},
                        {"0", 1},
                        {"", 3},
                        {"", 3},
                        {t.type, 1},
                        {t.material, 1},
                        {t.index, 5},
                        {"", 3},
                        {t.abbe, 4},
                        {t.asphere, 1},
                        {"0", 1},
                        {"0", 1},
                        {"1", 1},
                        {t.photo, 1},
                        {"1", 1},
                        {"0", 1},
                        {"1", 1},
                        {"0", 1},
                        {"0", 1},
                        {"0", 1},
                        {"0", 1},
                        {"0", 1},
                        {"0", 1},
                        {"0", 1},
                        {"0", 1},
                        {"380", 3},
                        {"", 4},
                        {"", 4},
                        {"0", 1},
                        {"0", 1},
                        {"0", 1},
                        {t.sort, 3},
                        {t.shortDescr, 15},
                        {"", 2},
                        {"", 2},
                        {"0", 1},
                        {degressive ? "1" : "0", 1}}));
  }
}

struct Range {
  const char* code;
  const char* diam;
  const char* elliptic;
  const char* powerFrom;
  const char* powerTo;
  const char* cylTo;
  const char* addFrom;
  const char* addTo;
  const char* stock;
  const char* delTime;
  const char* minDiam;
  int price;  // hundredths, of the lowest price group
};

// Powers are checked as prescribed (minus cylinder): the whole cylinder
// counts towards both sphere bounds.
const Range kRanges[] = {
    {"SV15", "6500", "0", "-0600", "+0400", "0200", "", "", "1", "001", "5500", 2950},
    {"SV15", "7000", "0", "-1000", "+0800", "0400", "", "", "0", "005", "5500", 3450},
    {"SV16AS", "7065", "1", "-1000", "+0600", "0400", "", "", "0", "005", "6000", 5950},
    {"SV15PH", "6500", "0", "-0800", "+0600", "0400", "", "", "0", "007", "5500", 6950},
    {"SVMI15", "6500", "0", "-0800", "+0600", "0400", "", "", "0", "005", "5500", 2450},
    {"SVPC16", "7000", "0", "-1000", "+0600", "0400", "", "", "0", "005", "6000", 5450},
    {"SVTX15", "7000", "0", "-0800", "+0600", "0400", "", "", "0", "005", "6000", 6450},
    {"BF28", "6500", "0", "-1000", "+0800", "0400", "0075", "0350", "0", "007", "6000", 7950},
    {"BF28", "7000", "0", "-1000", "+0800", "0400", "0075", "0350", "0", "007", "6000", 8450},
    {"TF728", "7000", "0", "-0600", "+0600", "0400", "0100", "0300", "0", "008", "6000", 9950},
    {"PR15", "6500", "0", "-1000", "+0800", "0400", "0075", "0350", "0", "006", "6500", 10950},
    {"PR15", "7000", "0", "-1000", "+0800", "0400", "0075", "0350", "0", "006", "6500", 11450},
    {"PRIN16", "7500", "0", "-1000", "+0800", "0600", "0075", "0350", "0", "010", "6500", 18950},
    {"DG15", "7000", "0", "-0600", "+0400", "0400", "0075", "0200", "0", "006", "6000", 9450},
};

void lensRanges(Files& files) {
  auto& out = files["LENSRANGE.DAT"];
  for (const Range& r : kRanges) {
    const bool add = *r.addFrom != '\0';
    out.push_back(line({{r.code, 6},
                        {r.diam, 4},
                        {r.elliptic, 1},
                        {r.powerFrom, 5},
                        {r.powerTo, 5},
                        {"0000", 4},
                        {r.cylTo, 4},
                        {"100", 3},
                        {"100", 3},
                        {"0400", 4},
                        {r.addFrom, 4},
                        {r.addTo, 4},
                        {add ? "4" : "", 1},  // steps per dioptre: 0.25
                        {"", 6},
                        {"", 6},
                        {"", 6},
                        {"", 6},
                        {"", 6},
                        {"0", 1},
                        {"20260101", 8},
                        {kNoDate, 8},
                        {r.stock, 1},
                        {r.delTime, 3},
                        {"0", 1},
                        {"0", 1},
                        {"1", 1},
                        {"1", 1},
                        {"", 3},
                        {r.minDiam, 4},
                        {"50", 2}}));
  }
}

// Price groups by the highest absolute sphere and cylinder (in plus
// cylinder) they cover; the price lookup takes the first that covers.
void lensPrices(Files& files) {
  auto& out = files["LENSPRICE.DAT"];
  const struct {
    const char* sphere;
    const char* cylinder;
    int surcharge;
  } groups[] = {{"06", "02", 0}, {"06", "04", 1500}, {"16", "02", 2000}, {"16", "06", 3500}};
  for (const Range& r : kRanges) {
    for (const auto& g : groups) {
      const int price = r.price + g.surcharge;
      char p1[16], p2[16];
      std::snprintf(p1, sizeof p1, "%07d", price);
      std::snprintf(p2, sizeof p2, "%07d", price * 2);
      out.push_back(line({{r.code, 6},
                          {r.diam, 4},
                          {r.elliptic, 1},
                          {g.sphere, 2},
                          {g.cylinder, 2},
                          {"", 3},
                          {p1, 7},
                          {p2, 7},
                          {"0000000", 7},
                          {"0000000", 7},
                          {"0000000", 7}}));
    }
  }
}

void lensGeometry(Files& files) {
  auto& out = files["LENSGEO.DAT"];
  // {code, segment type, far y, near y, segment width, segment height, corridor}
  const char* rows[][7] = {
      {"BF28", "B", "+0400", "-0500", "2800", "1900", ""},
      {"TF728", "T", "+0400", "-0500", "2800", "1900", ""},
      {"PR15", "P", "+0400", "-1400", "", "", "1800"},
      {"PRIN16", "P", "+0400", "-1300", "", "", "1700"},
      {"DG15", "D", "+0800", "-1000", "", "", "1800"},
  };
  for (const auto& r : rows)
    out.push_back(line({{r[0], 6},   {"7000", 4}, {"0", 1},  {"-0800", 5}, {"+0600", 5}, {"7000", 4},
                        {"7000", 4}, {r[1], 1},   {r[2], 5}, {"00000", 5}, {r[3], 5},    {"-0250", 5},
                        {"", 5},     {"", 4},     {"", 4},   {r[4], 4},    {r[5], 4},    {r[6], 4},
                        {"", 4},     {"0", 1},    {"", 4},   {"", 4},      {"", 4},      {"", 4}}));
}

struct Option {
  const char* code;
  const char* descr;
  const char* mineral;
  const char* coat;
  const char* tint;
  const char* hard;
  const char* clean;
  const char* uv;
  const char* sort;
};

const Option kOptions[] = {
    {"AR0001", "Lumo Clear anti-reflective", "1", "1", "0", "0", "0", "0", "010"},
    {"AR0002", "Lumo Clear Plus with clean coat", "0", "2", "0", "0", "0", "0", "020"},
    {"TI0001", "Tint uniform", "1", "0", "1", "0", "0", "0", "110"},
    {"TI0002", "Tint gradient", "0", "0", "2", "0", "0", "0", "120"},
    {"HC0001", "Hard coat", "0", "0", "0", "1", "0", "0", "210"},
    {"CL0001", "Clean coat", "1", "0", "0", "0", "1", "0", "310"},
    {"UV0001", "UV protection 400", "1", "0", "0", "0", "0", "1", "410"},
    {"PRISM1", "Prism surcharge", "1", "0", "0", "0", "0", "0", "510"},
};

void options(Files& files) {
  auto& out = files["OPTIONS.DAT"];
  for (const Option& o : kOptions) {
    out.push_back(line({{o.code, 6},  {o.descr, 40}, {"20260101", 8},
                        {kNoDate, 8}, {"0", 1},      {o.mineral, 1},
                        {"1", 1},     {"1", 1},      {"1", 1},
                        {o.coat, 1},  {o.tint, 1},   {"0", 1},
                        {o.hard, 1},  {o.clean, 1},  {o.uv, 1},
                        {"0", 1},     {"0", 1},      {"0", 1},
                        {"0", 1},     {"0", 1},      {"0", 1},
                        {"0", 1},     {"0", 1},      {"0", 1},
                        {"0", 1},     {"0", 1},      {"0", 1},
                        {"0", 1},     {"0", 1},      {"0", 1},
                        {"0", 1},     {"0", 1},      {"0", 1},
                        {"", 3},      {"", 4},       {"", 4},
                        {"-1200", 5}, {"+1000", 5},  {"50", 2},
                        {"80", 2},    {o.sort, 3},   {std::string(o.descr).substr(0, 15), 15},
                        {"0", 1},     {"1", 1}}));
  }
}

void colours(Files& files) {
  auto& out = files["OPTIONSCOLOR.DAT"];
  // {colour, option, description, absorption top, bottom, rgb}
  const char* rows[][6] = {
      {"B25", "TI0001", "Brown 25 %", "25", "25", "150100050"},
      {"B50", "TI0001", "Brown 50 %", "50", "50", "120080040"},
      {"G50", "TI0001", "Grey 50 %", "50", "50", "100100100"},
      {"BG1", "TI0002", "Brown gradient 75/10", "75", "10", "120080040"},
  };
  for (const auto& r : rows) {
    const std::string rgb = r[5];
    out.push_back(line({{r[0], 3},
                        {r[1], 6},
                        {r[2], 40},
                        {r[3], 2},
                        {r[4], 2},
                        {rgb.substr(0, 3), 3},
                        {rgb.substr(3, 3), 3},
                        {rgb.substr(6, 3), 3},
                        {rgb.substr(0, 3), 3},
                        {rgb.substr(3, 3), 3},
                        {rgb.substr(6, 3), 3},
                        {rgb.substr(0, 3), 3},
                        {rgb.substr(3, 3), 3},
                        {rgb.substr(6, 3), 3},
                        {"0", 1},
                        {"2", 1},
                        {"", 3},
                        {"", 4},
                        {"", 4}}));
  }
}

void combinations(Files& files) {
  auto& out = files["COMBINATION.DAT"];
  // {lens ("******" every lens), deliver, option 1 to 3, colour ("***" any)}
  const char* rows[][6] = {
      {"******", "2", "HC0001", "", "", "***"},  // hard coat bound to every lens
      {"SVMI15", "0", "TI0002", "", "", "***"},  // no gradient on mineral
      {"SV15PH", "0", "TI0001", "", "", "***"},  // no tint on a photochromic lens
      {"PR15", "0", "AR0002", "TI0001", "", "B50"}, {"PR15", "1", "AR0001", "TI0001", "", "***"},
  };
  for (const auto& r : rows)
    out.push_back(line({{r[0], 6}, {r[1], 1}, {r[2], 6}, {r[3], 6}, {r[4], 6}, {r[5], 3}}));
}

// The second price level of the sample: twice the first.
std::string secondLevel(const char* price) {
  char out[16];
  std::snprintf(out, sizeof out, "%07d", 2 * std::atoi(price));
  return out;
}

void optionPrices(Files& files) {
  auto& out = files["OPTIONSPRICE.DAT"];
  // {option, lens (blank: every lens), price}
  const char* rows[][3] = {
      {"AR0001", "", "0002500"}, {"AR0001", "PRIN16", "0003500"}, {"AR0002", "", "0003900"},
      {"TI0001", "", "0001500"}, {"TI0002", "", "0002200"},       {"HC0001", "", "0000000"},
      {"CL0001", "", "0000900"}, {"UV0001", "", "0000800"},       {"PRISM1", "", "0001200"},
  };
  for (const auto& r : rows)
    out.push_back(line({{r[0], 6},
                        {r[1], 6},
                        {"0", 1},
                        {"0", 1},
                        {"1", 1},
                        {"1", 1},
                        {"1", 1},
                        {"1", 1},
                        {r[2], 7},
                        {secondLevel(r[2]), 7},
                        {"0000000", 7},
                        {"0000000", 7},
                        {"0000000", 7}}));
}

void codes(Files& files) {
  files["INFORMATION.DAT"] = {
      line({{"0", 1}, {"PRIN16", 6}, {"80", 2}, {"001", 3}, {"Individual progressive design", 250}}),
      line({{"0", 1},
            {"PRIN16", 6},
            {"80", 2},
            {"002", 3},
            {"computed for the wearer's fitting values", 250}}),
      line({{"1", 1}, {"AR0001", 6}, {"10", 2}, {"001", 3}, {"Residual reflex green", 250}}),
  };
  // The individual lens: a "YUZ" row names the individual key, the "IGR"
  // row under that key gives individual type and product line.
  files["EXTENSION.DAT"] = {
      line({{"YUZ", 3}, {"PRIN16", 6}, {"I", 3}, {"", 6}, {"", 9}, {"SI0001", 100}}),
      line({{"IGR", 3}, {"SI0001", 6}, {"", 3}, {"", 6}, {"", 9}, {"ZUWLUM", 100}}),
      line({{"PGL", 3}, {"PR15", 6}, {"", 3}, {"", 6}, {"", 9}, {"P01", 100}}),
  };
  files["PRODUCTGROUP.DAT"] = {
      line({{"0", 1}, {"SV15", 6}, {"Single vision", 30}, {"SV0001", 6}}),
      line({{"0", 1}, {"PR15", 6}, {"Progressive", 30}, {"PR0001", 6}}),
      line({{"0", 1}, {"PRIN16", 6}, {"Progressive", 30}, {"PR0001", 6}}),
  };
  files["ORDEROPTIONS.DAT"] = {
      line({{"0", 1}, {"PRIN16", 6}, {"0140", 4}, {"1", 1}}),
  };
  files["TRANSLATION.DAT"] = {
      line({{"EXT", 3},
            {"L", 1},
            {"LUM-SV15-AR", 15},
            {"0", 1},
            {"SV15", 6},
            {"AR0001", 6},
            {"", 6},
            {"", 6},
            {"7000", 4},
            {"0000", 4},
            {"0400", 4},
            {"-0800", 5},
            {"+0600", 5},
            {"", 3},
            {"", 3},
            {"Single 1.5 with anti-reflective", 50}}),
  };
  files["CODESUBSTITUTION.DAT"] = {
      line({{"L", 1}, {"SV15OL", 6}, {"L", 1}, {"SV15", 6}, {"AR0001", 6}, {"", 6}}),
  };
}

// Frame numbers stand right-aligned, as every lookup by number seeks them.
const std::string kFrameNo = std::string(13, ' ') + "LF-1001";

void frame(Files& files) {
  // The 47-field frame layout (no FRAMETABLE setting, an ordinary edition);
  // the first start lays the lines out anew for the layout its settings name.
  files["FRAME.DAT"] = {
      line({{kFrameNo, 20},
            {"", 20},
            {"4711001", 20},
            {"01", 2},
            {"1", 1},
            {"FR", 2},
            {"", 2},
            {"", 2},
            {"", 10},
            {"LUM", 3},
            {"Lumora Frame 1", 20},
            {"LF1", 10},
            {"PANT", 4},
            {"BLK", 10},
            {"Black", 20},
            {"T140", 10},
            num(0, 4, 1),
            {"", 4},
            num(50, 5, 2),
            num(38, 5, 2),
            {"", 4},
            num(18, 5, 2),
            num(50, 5, 2),
            num(38, 5, 2),
            num(142.5, 6, 2),
            num(50, 5, 2),
            num(38, 5, 2),
            num(142.5, 6, 2),
            num(0, 5, 2),
            num(0, 5, 2),
            // A metal frame with a bevel edge, by the order's one-digit codes.
            {"1", 3},
            {"2", 3},
            {"", 3},
            num(0, 6, 2),
            num(0, 5, 2),
            num(0, 5, 2),
            num(0, 5, 2),
            num(0, 5, 2),
            {"0", 1},
            num(4, 5, 2),
            num(5, 5, 1),
            num(8, 5, 1),
            {"0", 1}},
           // A frame price in the info memo; its "-CRLF-" is an entry break inside.
           {"", "", "INFO#SEP#PRICE;89.00#REPLACEPRICE;45.00-CRLF-NOTE#SEP#sample frame", ""}),
  };
}

void package(Files& files) {
  files["PACKAGE.DAT"] = {
      // A frame package ("F ") of the lens in any diameter, as the frame
      // page and the order check seek one.
      line({{"F ", 2},      {"SV15", 6},    {"", 2},        {"", 2},        {"AR0001", 6},   {"", 6},
            {"", 6},        {"LUM", 3},     {kFrameNo, 20}, {"PK0001", 10}, {"", 3},         {"", 6},
            {"", 2},        {"", 2},        {"", 6},        {"", 6},        {"", 6},         {"0012900", 7},
            {"0025800", 7}, {"0000000", 7}, {"0000000", 7}, {"0000000", 7}, {"PKG-4711", 20}},
           {"Frame LF-1001 with two lenses#CRLF#Single 1.5, anti-reflective"}),
  };
}

Files sample() {
  Files files;
  head(files);
  lensTypes(files);
  lensRanges(files);
  lensPrices(files);
  lensGeometry(files);
  options(files);
  colours(files);
  combinations(files);
  optionPrices(files);
  codes(files);
  frame(files);
  package(files);
  return files;
}

std::string text(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::cerr << "usage: orv_zu6_sample [--check] <folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[argc - 1];
  const Files files = sample();
  if (check) {
    int differing = 0;
    for (const auto& [name, lines] : files) {
      if (readFile(folder / name) != text(lines)) {
        std::cerr << name << " differs from what the generator writes (run orv_zu6_sample " << folder.string()
                  << ")\n";
        ++differing;
      }
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (!files.count(entry.path().filename().string())) {
        std::cerr << entry.path().filename().string() << " is not written by the generator\n";
        ++differing;
      }
    return differing ? 1 : 0;
  }
  std::filesystem::create_directories(folder);
  for (const auto& [name, lines] : files) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out << text(lines);
    if (!out) {
      std::cerr << "cannot write " << (folder / name).string() << "\n";
      return 1;
    }
  }
  return 0;
}
