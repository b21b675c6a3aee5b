// The price-list search of a side's price component: packs, the lens by
// its refraction, options and the frame, each from the rows one price list
// has in sales_price. Row kinds by RecType (docs/pricing.md):
//   L lens, O option or colour, F frame,
//   P lens pack, B pair pack (both lenses), G frame pack (both lenses and frame).
// A price row fits when every range it gives (SphFrom..SphTo, CylFrom..CylTo
// on the cylinder's size, AddFrom..AddTo, DiaFrom..DiaTo) holds the side's
// value; an empty bound is open. Prices are hundredths, as in the catalogue.
#include <cmath>

#include "data/sql/SQL_Select.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "pricing/PriceComponent.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"
#include "pricing/SalesRound.h"

namespace orv::pricing {

using data::RecordValue;
using platform::allTrim;
using platform::Array;
using platform::Value;

struct PriceComponent::ListRow {
  std::string priceNumb, packNumb, modelCode;
  double price = 0, discount = 0;
  bool noPrice = false;
};

struct PriceComponent::Query {
  std::string list;
  char recType = 'L';
  std::string code;                            // CompCode; empty: not asked
  std::string frame;                           // FrameNumb; empty: not asked
  std::string lensCode;                        // option rows: the lens a special row is for
  std::string packNumb;                        // empty: any pack
  const PriceComponent* refraction = nullptr;  // the side whose values must fit
};

namespace {

std::string entryText(const Array& entry, std::size_t field) {
  if (field == 0 || field > entry.size()) return {};
  const Value& v = entry[field - 1];
  if (v.isNumber()) return allTrim(platform::numberToText(v.number()));
  return v.isArray() ? std::string() : allTrim(v.text());
}

double numberOf(const RecordValue& v) {
  return v.isNumber() ? v.number() : platform::leadingNumber(v.text());
}

std::string textOf(const RecordValue& v) {
  return v.isNumber() ? allTrim(platform::numberToText(v.number())) : allTrim(v.text());
}

const std::string& lensCodeOf(const PriceComponent& c) {
  static const std::string none;
  const PriceLine* lens = c.findSlot(1);
  return lens && lens->filled() ? lens->code[0] : none;
}

std::string element(const std::vector<std::string>& v, std::size_t i) {
  return i < v.size() ? v[i] : std::string();
}

std::string amountText(double hundredths) { return allTrim(platform::numberToText(hundredths / 100, 8, 2)); }

}  // namespace

void PriceComponent::setDiscount(const Price_Side& side) {
  nLineDisc = 0;
  cLineDiscCode.clear();
  const Price_Header* h = side.oPrice;
  if (!h) return;
  if (h->lRemake && h->nRemDisc > 0) {
    nLineDisc = h->nRemDisc;
    cLineDiscCode = "REMAKE";
  } else if (h->nCustDisc > 0) {
    nLineDisc = h->nCustDisc;
    const bool coded = h->aCustDisc && h->aCustDisc->size() > 2 && !(*h->aCustDisc)[2].text().empty();
    cLineDiscCode = coded ? (*h->aCustDisc)[2].text() : "CUSTOMER";
  }
}

std::optional<PriceComponent::ListRow> PriceComponent::findRow(const Query& q) {
  if (!oSearch) {
    oSearch = std::make_shared<data::SQL_Select>(nullptr, -1);
    oSearch->lKeepPrepared = true;
  }
  std::string stmt =
      "SELECT PriceNumb, Price, Discount, PackNumb, ModelCode FROM sales_price WHERE ListNumb = ? AND "
      "RecType = ?";
  std::vector<RecordValue> values{RecordValue(q.list), RecordValue(std::string(1, q.recType))};
  if (!q.code.empty()) {
    stmt += " AND CompCode = ?";
    values.emplace_back(q.code);
  }
  if (!q.frame.empty()) {
    stmt += " AND FrameNumb = ?";
    values.emplace_back(q.frame);
  }
  if (!q.packNumb.empty()) {
    stmt += " AND PackNumb = ?";
    values.emplace_back(q.packNumb);
  }
  if (const PriceComponent* r = q.refraction) {
    auto range = [&](const char* from, const char* to, double value) {
      stmt += std::string(" AND (") + from + " IS NULL OR " + from + " <= ?) AND (" + to + " IS NULL OR " +
              to + " >= ?)";
      values.emplace_back(value);
      values.emplace_back(value);
    };
    range("SphFrom", "SphTo", r->nSphere);
    range("CylFrom", "CylTo", std::fabs(r->nCylinder));
    range("AddFrom", "AddTo", r->nAddition);
    range("DiaFrom", "DiaTo", r->nDM1);
  }
  // A row for this very lens comes before the general ones.
  stmt += " AND (LensCode IS NULL OR LensCode = '' OR LensCode = ?)";
  values.emplace_back(q.lensCode);
  stmt += " ORDER BY CASE WHEN LensCode = ? THEN 0 ELSE 1 END, PriceNumb";
  values.emplace_back(q.lensCode);
  const auto rows = oSearch->fetchArray(stmt, 1, false, false, values);
  if (rows.empty() || rows.front().size() < 5) return std::nullopt;
  const auto& r = rows.front();
  return ListRow{textOf(r[0]), textOf(r[3]), textOf(r[4]), numberOf(r[1]), numberOf(r[2]), r[1].isNil()};
}

void PriceComponent::priceFrom(PriceLine& l, const Array& entry, const ListRow& row, double amount) {
  l.list = {entryText(entry, 1), entryText(entry, 2)};
  l.prNumb = row.priceNumb;
  l.noPrice = row.noPrice;
  l.disc.clear();
  const double pct = row.discount > 0 ? row.discount : nLineDisc;
  const double cut = pct > 0 ? discountAmount(l, amount, pct) : 0;
  const double net = amount - cut;
  l.price = {amount, 0, net, net, 0, amount, 0, net, net, 0};
  if (pct > 0) {
    const std::string label = row.discount > 0 ? entryText(entry, 2) : cLineDiscCode;
    // Two rows of one list may give different discounts; the pair rule tells
    // discounts apart by their code, so a row's code carries its percentage.
    const std::string code = row.discount > 0 ? label + "/" + allTrim(platform::numberToText(pct)) : label;
    l.disc.push_back({row.discount > 0 ? "LST" : "CUS", code, amount, pct, cut, net});
    l.memo.setString("DISC_01", label + " " + platform::numberToText(pct, 4, 1) + " %");
    l.memo.setString("DISC_01_VAL", amountText(amount));
    l.memo.setString("DISC_01_DISC", amountText(cut));
    l.memo.setString("DISC_01_DISCVAL", amountText(net));
  }
}

bool PriceComponent::getLensPackPrice(const Array& entry) {
  const auto row = findRow({entryText(entry, 1), 'P', lensCodeOf(*this), {}, lensCodeOf(*this), {}, this});
  if (!row) return false;
  PriceLine& lens = slot(1);
  priceFrom(lens, entry, *row, row->price);
  lens.pack = PricePack{row->packNumb, row->price, "PL"};
  return true;
}

bool PriceComponent::getPairPackPrice(const Array& entry, const PriceComponent& left) {
  const std::string list = entryText(entry, 1);
  const auto row = findRow({list, 'B', lensCodeOf(*this), {}, lensCodeOf(*this), {}, this});
  // The left lens must fit the same pack.
  if (!row || !findRow({list, 'B', lensCodeOf(left), {}, lensCodeOf(left), row->packNumb, &left}))
    return false;
  PriceLine& lens = slot(1);
  // The right lens carries its share of the pack; the left takes the rest when it copies the pack.
  lens.pack = PricePack{row->packNumb, row->price, "PP"};
  priceFrom(lens, entry, *row, lens.pack->share(row->price));
  lPairPack = true;
  return true;
}

void PriceComponent::copyPairPackPrice(const PriceComponent& right) {
  const PriceLine* from = right.findSlot(1);
  if (!from || !from->pack) return;
  PriceLine& lens = slot(1);
  lens.pack = from->pack;
  lens.pack->lRest = true;
  const double rest = lens.pack->share(lens.pack->nPrice);
  const ListRow row{from->prNumb, from->pack->cNumb, {}, rest, 0};
  const Array entry{Value(element(from->list, 0)), Value(element(from->list, 1))};
  priceFrom(lens, entry, row, rest);
  // The pack's discount is the right side's, so both halves carry the same.
  lens.disc = from->disc;
  if (!lens.disc.empty()) {
    PriceDiscount& d = lens.disc.front();
    d.nPriceIn = rest;
    d.nAmount = discountAmount(lens, rest, d.nDiscount);
    d.nPrice = rest - d.nAmount;
    lens.price[kNetPrice] = lens.price[kNetPrice1] = d.nPrice;
    lens.price[kNetPricePL] = lens.price[kNetPrice1PL] = d.nPrice;
  }
  lPairPack = true;
}

bool PriceComponent::getFramePackPrice(const Array& entry, const PriceComponent& left) {
  const std::string list = entryText(entry, 1);
  const auto row = findRow({list, 'G', lensCodeOf(*this), cFrameNumb, lensCodeOf(*this), {}, this});
  if (!row || !findRow({list, 'G', lensCodeOf(left), cFrameNumb, lensCodeOf(left), row->packNumb, &left}))
    return false;
  // The whole pack price stands on the frame-model line; the lenses are in it at 0.
  const PricePack pack{row->packNumb, row->price, "PF"};
  PriceLine& lens = slot(1);
  priceFrom(lens, entry, *row, 0);
  lens.disc.clear();
  lens.pack = pack;
  PriceLine frame;
  frame.code = {cFrameNumb, "", row->modelCode.empty() ? cModelCode : row->modelCode};
  frame.addCode = {"", "", "F"};
  priceFrom(frame, entry, *row, row->price);
  frame.pack = pack;
  aRowsH.clear();
  aRowsH.push_back(std::move(frame));
  if (cModelCode.empty()) cModelCode = row->modelCode;
  lFramePack = true;
  return true;
}

void PriceComponent::copyFramePackPrice(const PriceComponent& right) {
  if (right.aRowsH.empty()) return;
  const PriceLine* from = right.findSlot(1);
  PriceLine& lens = slot(1);
  if (from) {
    lens.list = from->list;
    lens.prNumb = from->prNumb;
    lens.pack = from->pack;
  }
  lens.price = {};
  lens.disc.clear();
  aRowsH = right.aRowsH;
  if (cModelCode.empty()) cModelCode = right.cModelCode;
  lFramePack = true;
}

bool PriceComponent::getLensRangePrice(const Array& entry, const Value&) {
  const auto row = findRow({entryText(entry, 1), 'L', lensCodeOf(*this), {}, lensCodeOf(*this), {}, this});
  if (!row) return false;
  priceFrom(slot(1), entry, *row, row->price);
  return true;
}

bool PriceComponent::getOptionPrice(const Array& entry, std::size_t i, const Value&) {
  if (i < 2 || i > aSlots.size() || !aSlots[i - 1].filled()) return false;
  PriceLine& l = aSlots[i - 1];
  const auto row = findRow({entryText(entry, 1), 'O', l.code[0], {}, lensCodeOf(*this), {}, this});
  if (!row) return false;
  priceFrom(l, entry, *row, row->price);
  return true;
}

bool PriceComponent::getFramePrice(const Array& entry) {
  if (cFrameNumb.empty()) return false;
  const auto row = findRow({entryText(entry, 1), 'F', {}, cFrameNumb, lensCodeOf(*this), {}, nullptr});
  if (!row) return false;
  PriceLine frame;
  frame.code = {cFrameNumb, "", row->modelCode.empty() ? cModelCode : row->modelCode};
  frame.addCode = {"", "", "F"};
  priceFrom(frame, entry, *row, row->price);
  aRowsH.clear();
  aRowsH.push_back(std::move(frame));
  if (cModelCode.empty()) cModelCode = row->modelCode;
  return true;
}

}  // namespace orv::pricing
