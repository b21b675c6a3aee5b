/*
 * Follows one purchase price through a supplier's parameters and stores each intermediate amount
 * in the result. calcSample reads the parameters first, takes the brand or the net branch, then
 * builds material, consulting and assembly and adds them up. Nothing is rounded on the way:
 * ROUNDPRICE is applied at the end, to the retail and the promotion price separately.
 */
#include "pricing/retail/RetailSample.h"

#include <algorithm>
#include <cmath>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "pricing/retail/RetailParameters.h"

namespace orv::pricing::retail {

namespace {

// Text and number stay in step: a missing file or a value not above 0 leaves both at their
// defaults, so "-5" gives 0 and "0".
SampleParameter parameter(const config::TIniFile* ini, const std::string& section, const char* key) {
  SampleParameter p;
  if (!ini) return p;
  const std::string stored = platform::allTrim(ini->GetString(section, key));
  const std::string text = isEnciphered(stored) ? platform::allTrim(DECRYPTPARVALUE(stored)) : stored;
  const double value = platform::leadingNumber(text);
  if (value > 0) p = {value, text};
  return p;
}

}  // namespace

double ROUNDPRICE(double price, int mode) {
  static constexpr double kSteps[] = {1, 10, 50, 100};
  if (mode < 1 || mode > 4) mode = 4;
  // Cents to a millionth first: 0.30 is then 30 cents, not a hair above.
  const double cents = platform::roundHalfAway(price * 100, 6);
  if (mode == 1) return platform::roundHalfAway(cents, 0) / 100;
  const double step = kSteps[mode - 1];
  const double quotient = cents / step;
  // Moves up only when the quotient is not whole: 12.34 in mode 3 is 1234 / 50 = 24.68, so 25
  // steps or 12.50, while 12.50 itself stays.
  double whole = std::trunc(quotient);
  if (whole != quotient) whole += 1;
  return whole * step / 100;
}

SampleResult calcSample(const std::string& supplier, const SampleInput& in) {
  SampleResult r;
  const config::TIniFile* ini = pub().oPriceIni.get();
  const std::string section = parameterSection(supplier);
  const double mode = config::Settings(ini).number(section, "RUNDUNG", 0);
  // Only a whole number from 1 to 4 counts; 2.5, or the 0 of a missing RUNDUNG, gives 4.
  r.rounding = (mode >= 1 && mode <= 4 && mode == std::trunc(mode)) ? static_cast<int>(mode) : 4;
  if (ini) {
    const std::string deduction = platform::allTrim(ini->GetString(section, "AKTIONABZUG"));
    r.promotion = {platform::leadingNumber(deduction), deduction.empty() ? "0" : deduction};
  }
  r.card = parameter(ini, section, "KREDITKARTENKOMM");
  r.vat = parameter(ini, section, "MEHRWERTSTEUER");
  r.risk = parameter(ini, section, "RISIKOZUSCHLAG");
  r.rabatt = parameter(ini, section, "RABATT");
  r.index = parameter(ini, section, "INDEX");
  r.logistics1 = parameter(ini, section, "LOGISTIKZUSCHLAG1");
  r.logistics2 = parameter(ini, section, "LOGISTIKZUSCHLAG2");
  r.limit = parameter(ini, section, "GRENZELOGISTIKZUSCH");
  r.personnel = parameter(ini, section, "PERSONALKOSTEN");
  r.surcharge = parameter(ini, section, "AUFSCHLAG");
  r.consultingMinutes = parameter(ini, section, in.singleVision ? "ESZEITBERATUNG" : "MSZEITBERATUNG");
  r.workshopMinutes = parameter(ini, section, in.singleVision ? "ESZEITATELIER" : "MSZEITATELIER");

  const double ek = in.ek;
  if (in.brand) {
    r.bonus = ek * r.rabatt.value / 100;
    r.afterBonus = ek * (100 - r.rabatt.value) / 100;
  } else {
    // A price equal to the limit still takes logistics1.
    r.aboveLimit = ek > r.limit.value;
    r.logistics = r.aboveLimit ? r.logistics2.value : r.logistics1.value;
    r.afterBonus = ek + r.logistics;
  }
  const double card = r.card.value / 100, vat = r.vat.value / 100, risk = r.risk.value / 100;

  r.indexed = r.afterBonus * r.index.value;
  // The risk surcharge is taken on the purchase price as entered.
  r.riskMaterial = ek * risk;
  // Each charge is taken on the running price, so the order matters. With 300 indexed, 4 risk, 3 %
  // card and 8 % VAT: 304, card 9.12, VAT on 313.12 = 25.05, material 338.17.
  double price = r.indexed + r.riskMaterial;
  r.cardMaterial = price * card;
  price += r.cardMaterial;
  r.vatMaterial = price * vat;
  r.material = r.indexed + r.cardMaterial + r.riskMaterial + r.vatMaterial;

  // The personnel cost is per hour and the times are minutes: 90 an hour for 20 minutes is 30.
  r.workshopTime = r.personnel.value / 60 * r.workshopMinutes.value;
  r.consultingTime = r.personnel.value / 60 * r.consultingMinutes.value;

  r.cardConsulting = r.consultingTime * card;
  r.vatConsulting = (r.consultingTime + r.cardConsulting) * vat;
  r.consulting = r.consultingTime + r.cardConsulting + r.vatConsulting;

  r.riskAssembly = r.workshopTime * risk;
  price = r.workshopTime + r.riskAssembly;
  r.cardAssembly = price * card;
  price += r.cardAssembly;
  r.vatAssembly = price * vat;
  r.assembly = r.workshopTime + r.cardAssembly + r.vatAssembly + r.riskAssembly;

  r.sum = r.consulting + r.assembly + r.material;
  // Added after VAT, so the surcharge carries no card, risk or VAT share, but the promotion
  // deduction covers it.
  const double total = r.sum + r.surcharge.value;
  // A deduction beyond 100 would give a negative price.
  const double factor = std::max(0.0, (100 - r.promotion.value) / 100);
  r.retail = ROUNDPRICE(total, r.rounding);
  // Starts from the unrounded total: 199.30 less 10 % in mode 3 is 179.37, so 179.50; from the
  // rounded 199.50 it would be 180.00.
  r.promotionPrice = ROUNDPRICE(total * factor, r.rounding);
  return r;
}

}  // namespace orv::pricing::retail
