#include "order/sql/OrderSqlWidths.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "config/Edition.h"
#include "config/Settings.h"
#include "individual/Individual_Header.h"
#include "order/ComponentCodeWidth.h"
#include "order/ConsumerField.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/sql/OrderSqlText.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"

namespace orv::order::ordersql {

namespace {

// Blanks on the right are padding, which the cut loses nothing of.
RefusalCause overWidth(OrderText id, std::string_view text, std::size_t width, const std::string& side = {}) {
  const std::string_view kept = platform::trimRightView(text);
  if (kept.size() <= width) return {};
  RefusalCause cause;
  cause.kind = RefusalCause::Kind::Value;
  cause.field = id;
  cause.value = std::string(kept);
  cause.width = static_cast<int>(width);
  cause.side = side;
  return cause;
}

RefusalCause overWidth(OrderText id, std::string_view text) {
  return overWidth(id, text, static_cast<std::size_t>(orderTextField(id).sqlWidth));
}

// The width rule of the supplier is for one that enters: a re-save of a
// stored order with the supplier it holds is kept to the column alone.
RefusalCause supplierTooLong(const Order_Header& o) {
  const bool held = !platform::trimRightView(o.cOrdNumb).empty() &&
                    platform::trimRightView(o.cSupplier) == platform::trimRightView(o.cStoredSupplier);
  return overWidth(OrderText::Supplier, o.cSupplier, held ? kSuppCodeColumnWidth : kSuppCodeWidth);
}

RefusalCause sideTooLong(const Order_Side& s, std::string& refusal) {
  if (!s.lOrder || !s.aCode) return {};
  const std::optional<std::size_t> exWidth = compCodeExWidth(s);
  for (const platform::Value& row : *s.aCode) {
    if (!row.isArray()) continue;
    const platform::Array& e = *row.array();
    auto text = [&](std::size_t n) { return n < e.size() && e[n].isText() ? e[n].text() : std::string(); };
    if (RefusalCause why = overWidth(OrderText::Code, text(0), kCompCodeWidth, s.cRL);
        why.kind != RefusalCause::Kind::None)
      return why;
    // A width of nought stores no extended code by choice.
    if (!exWidth) {
      if (!platform::trimRightView(text(2)).empty()) {
        refusal = "side " + s.cRL + ": " + compCodeExWidthRefusal(s);
        return {};
      }
    } else if (*exWidth > 0) {
      if (RefusalCause why = overWidth(OrderText::Code, text(2), *exWidth, s.cRL);
          why.kind != RefusalCause::Kind::None)
        return why;
    }
  }
  return {};
}

// The first text the tables would cut, in its parts; a refusal that is no
// value's (an extended code without a width) in *refusal.
RefusalCause firstTooLong(const Order_Header& o, std::string& refusal) {
  struct Field {
    OrderText id;
    const std::string* text;
  };
  if (RefusalCause why = supplierTooLong(o); why.kind != RefusalCause::Kind::None) return why;
  std::vector<Field> fields{{OrderText::Reference, &o.cReference},
                            {OrderText::ConsumerName, &o.cConsumerName},
                            {OrderText::ConsumerFirstName, &o.cConsumerForeName},
                            {OrderText::ConsumerStreet, &o.cConsumerStreet},
                            {OrderText::ConsumerCity, &o.cConsumerCity},
                            {OrderText::ConsumerZip, &o.cConsumerZIPCode},
                            {OrderText::ConsumerTitle, &o.cConsumerTitle},
                            {OrderText::ConsumerLanguage, &o.cConsumerLang},
                            {OrderText::ConsumerPhone, &o.cConsumerPhone},
                            {OrderText::SecondReference, &o.cReference1},
                            {OrderText::ThirdReference, &o.cReference2}};
  // Where the flags or the first order's reference take ConsRes, the
  // order's own value is not stored at all.
  if (!consumerFlagsInOrder(config::edition()) && !firstOrderReferenceInConsumerField(config::lensSettings()))
    fields.push_back({OrderText::ConsumerReservation, &o.cConsumerRes});
  if (o.oForm && o.oForm->lForm) fields.push_back({OrderText::TracerType, &o.oForm->cTracerTyp});
  if (o.oIndividual) fields.push_back({OrderText::IndividualType, &o.oIndividual->cType});
  for (const Field& f : fields)
    if (sqlKeeps(orderTextField(f.id)))
      if (RefusalCause why = overWidth(f.id, *f.text); why.kind != RefusalCause::Kind::None) return why;
  for (const Order_Side* s : {o.oSideR.get(), o.oSideL.get()})
    if (s) {
      if (RefusalCause why = sideTooLong(*s, refusal); why.kind != RefusalCause::Kind::None) return why;
      if (!refusal.empty()) return {};
    }
  return {};
}

}  // namespace

std::string textTooLong(const Order_Header& o) {
  std::string words;
  textTooLongCause(o, &words);
  return words;
}

RefusalCause textTooLongCause(const Order_Header& o, std::string* words) {
  std::string other;
  RefusalCause why = firstTooLong(o, other);
  if (!words) return why;
  if (why.kind == RefusalCause::Kind::None) {
    *words = std::move(other);
    return why;
  }
  *words = (why.side.empty() ? std::string() : "side " + why.side + ": ") +
           std::string(orderTextField(*why.field).words) + " \"" + why.value + "\" is longer than the " +
           std::to_string(why.width) + " characters the order tables keep";
  return why;
}

std::optional<int> keptWidth(OrderText text) {
  const OrderTextField& f = orderTextField(text);
  if (f.sqlColumn.empty() || f.sqlWidth == 0) return std::nullopt;
  // Without the table control file's key the save writes no column of it.
  if (!sqlKeeps(f)) return 0;
  return f.sqlWidth;
}

}  // namespace orv::order::ordersql
