#pragma once
// The worked example of the retail calculation: one purchase price turned,
// with a supplier's stored parameters, into material, consulting and
// assembly costs, a retail price and a promotion price, as the sample page
// shows it line by line.
#include <string>

namespace orv::pricing::retail {

// The price rounded by mode: 1 to the cent (half away from zero), 2, 3 and
// 4 up to the next 0.10, 0.50 and 1.00; any other mode (0 included) as 4.
double ROUNDPRICE(double price, int mode);

// A parameter as the sample uses it: the number (never below 0) and the
// text it was read from, for the captions.
struct SampleParameter {
  double value = 0;
  std::string text = "0";
};

struct SampleInput {
  double ek = 0;
  bool brand = true;         // else a net price list
  bool singleVision = true;  // ES times, else MS
};

struct SampleResult {
  SampleParameter rabatt, index, risk, card, vat, logistics1, logistics2, limit, personnel, surcharge,
      promotion;
  SampleParameter consultingMinutes, workshopMinutes;
  int rounding = 4;
  double bonus = 0, logistics = 0, afterBonus = 0;
  double indexed = 0, riskMaterial = 0, cardMaterial = 0, vatMaterial = 0, material = 0;
  double consultingTime = 0, cardConsulting = 0, vatConsulting = 0, consulting = 0;
  double workshopTime = 0, riskAssembly = 0, cardAssembly = 0, vatAssembly = 0, assembly = 0;
  double sum = 0, retail = 0, promotionPrice = 0;
  bool aboveLimit = false;
};

// Reads section "<supplier>PRICCALC" through PRICE.INI's layers (plain or
// enciphered values; a value below 0 or unreadable is 0) and calculates.
// A deduction beyond 100 leaves the promotion price at 0.
SampleResult calcSample(const std::string& supplier, const SampleInput& input);

}  // namespace orv::pricing::retail
