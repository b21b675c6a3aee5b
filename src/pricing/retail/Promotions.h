#pragma once
// The promotion lenses of one supplier's retail prices and their deduction:
// section "<supplier>PRICCALCAKTION" of the user's settings with keys TYP001,
// TYP002 ... (the lens codes, read up to the first missing or empty key),
// and key AKTIONABZUG of "<supplier>PRICCALC" in percent. Several
// workstations may share the section: each change re-reads it under the
// file's lock and writes the whole list in the same step.
#include <string>
#include <vector>

namespace orv::pricing::retail {

struct PromotionLens {
  std::string code;  // as the lens table holds it
  std::string descr;
};

// "<supplier>PRICCALCAKTION".
std::string promotionSection(const std::string& supplier);

class PromotionLists {
 public:
  // All lenses of the supplier (every lens for an empty code) when the data
  // access is DBASE, split into those without promotion (left) and the
  // promotion lenses (right, once per stored key), both by description.
  // A lens table read short lists no lens: cError says why.
  void fill(const std::string& supplier);
  // Moves the marked entries (1-based, of left or right) to the other list
  // and stores the promotion list; nothing marked changes nothing. False
  // when the settings file could not be written (the lists unchanged).
  bool add(const std::string& supplier, const std::vector<int>& marked);
  bool del(const std::string& supplier, const std::vector<int>& marked);

  std::vector<PromotionLens> lenses, left, right;
  // The promotion keys in use: the stored list's length.
  int nAktion = 0;
  // Why the last fill listed no lens, in the user's words; empty when it could.
  std::string cError;
};

// The stored deduction text, empty without one.
std::string storedDeduction(const std::string& supplier);
// Stores the typed text as it stands; refuses (false, nothing written) a
// text whose number ("12,5" reads as 12.5) is below 0 or above 100.
bool saveDeduction(const std::string& supplier, const std::string& typed);

}  // namespace orv::pricing::retail
