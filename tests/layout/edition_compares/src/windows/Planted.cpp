if (edition == "XUH") a();
if ("QOD" != cProgType) a();
if (codeIs(cProductCheck, "KIW")) a();
if (codeIsIn(cProgType, "WUB#ZIT")) a();
const std::string t = lens.text("CONFIGURATION", "TYPE");
if (std::string_view("QOD").find(code) != std::string_view::npos) a();
constexpr std::string_view kShowsPrices[] = {"JQX", "WAQ"};
if (config::editionIn(kShowsPrices, edition.configuration())) a();
// if (edition == "XUH") a();
if (cSupplier == "XUH") a();
if (cSelection == "VAR") a();
if (kind == "FIX") a();
if (oneOf(edition, {"OXU", "KVB"})) a();
const std::string c = lens.text("PRODUCT", "CHECK");
if (equalsExact(type, "JEV_DE")) a();
const std::string m = lens.text("MEROVANT", "TYPE");
if (codeIs(cProgType, "JIX") && cSelection != "VAR") a();
if (codeIs(lensSupplier, "XUH") && cProgType == "K+W") a();
if (config::lensSettings().text("KESTROLIN", "TYPE") == "XUH") a();
const std::string beside = lens.text("PELLUCAST", "TYPE", "", config::Read::Trim);
if (lens.text("ORDER", "TYPE") == "XUH") a();
// clang-format off
const std::string split = lens.text("CONFIGURATION",
                                    "TYPE");
const std::string order = lens.text("ORDER",
                                    "TYPE");
// clang-format on
