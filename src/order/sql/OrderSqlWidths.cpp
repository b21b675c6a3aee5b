#include "order/sql/OrderSqlWidths.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "config/Edition.h"
#include "config/Settings.h"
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
RefusalCause overWidth(std::string_view what, std::string_view text, std::size_t width,
                       const std::string& side = {}) {
  const std::string_view kept = platform::trimRightView(text);
  if (kept.size() <= width) return {};
  RefusalCause cause;
  cause.kind = RefusalCause::Kind::Value;
  cause.field = std::string(what);
  cause.value = std::string(kept);
  cause.width = static_cast<int>(width);
  cause.side = side;
  return cause;
}

RefusalCause sideTooLong(const Order_Side& s, std::string& refusal) {
  if (!s.lOrder || !s.aCode) return {};
  const std::optional<std::size_t> exWidth = compCodeExWidth(s);
  for (const platform::Value& row : *s.aCode) {
    if (!row.isArray()) continue;
    const platform::Array& e = *row.array();
    auto text = [&](std::size_t n) { return n < e.size() && e[n].isText() ? e[n].text() : std::string(); };
    if (RefusalCause why = overWidth("the code", text(0), kCompCodeWidth, s.cRL);
        why.kind != RefusalCause::Kind::None)
      return why;
    // A width of nought stores no extended code by choice.
    if (!exWidth) {
      if (!platform::trimRightView(text(2)).empty()) {
        refusal = "side " + s.cRL + ": " + compCodeExWidthRefusal(s);
        return {};
      }
    } else if (*exWidth > 0) {
      if (RefusalCause why = overWidth("the code", text(2), *exWidth, s.cRL);
          why.kind != RefusalCause::Kind::None)
        return why;
    }
  }
  return {};
}

// The first text the tables would cut, in its parts; a refusal that is no
// value's (an extended code without a width) in *refusal.
RefusalCause firstTooLong(const Order_Header& o, std::string* refusal) {
  struct Field {
    const char* what;
    const std::string* text;
    std::size_t width;
  };
  std::vector<Field> fields{{"the reference", &o.cReference, kReferenceWidth},
                            {"the end customer's name", &o.cConsumerName, kConsNameWidth},
                            {"the end customer's first name", &o.cConsumerForeName, kConsAreaWidth},
                            {"the end customer's street", &o.cConsumerStreet, kConsStreetWidth},
                            {"the end customer's city", &o.cConsumerCity, kConsCityWidth},
                            {"the end customer's postcode", &o.cConsumerZIPCode, kConsZipWidth},
                            {"the end customer's title", &o.cConsumerTitle, kConsTitleWidth},
                            {"the end customer's language", &o.cConsumerLang, kConsLangWidth},
                            {"the end customer's phone", &o.cConsumerPhone, kConsPhoneWidth}};
  if (config::tableSettings().logical("ORDER_HEADER", "REFERENCE1", false)) {
    fields.push_back({"the second reference", &o.cReference1, kReferenceNWidth});
    fields.push_back({"the third reference", &o.cReference2, kReferenceNWidth});
  }
  // Where the flags or the first order's reference take ConsRes, the
  // order's own value is not stored at all.
  if (!consumerFlagsInOrder(config::edition()) && !firstOrderReferenceInConsumerField(config::lensSettings()))
    fields.push_back({"the end customer's reservation", &o.cConsumerRes, kConsResWidth});
  if (o.oForm && o.oForm->lForm)
    fields.push_back({"the tracer type", &o.oForm->cTracerTyp, kTracerTypeWidth});
  for (const Field& f : fields)
    if (RefusalCause why = overWidth(f.what, *f.text, f.width); why.kind != RefusalCause::Kind::None)
      return why;
  std::string other;
  for (const Order_Side* s : {o.oSideR.get(), o.oSideL.get()})
    if (s) {
      if (RefusalCause why = sideTooLong(*s, other); why.kind != RefusalCause::Kind::None) return why;
      if (!other.empty()) {
        if (refusal) *refusal = other;
        return {};
      }
    }
  return {};
}

}  // namespace

std::string textTooLong(const Order_Header& o) {
  std::string other;
  const RefusalCause why = firstTooLong(o, &other);
  if (why.kind == RefusalCause::Kind::None) return other;
  return (why.side.empty() ? std::string() : "side " + why.side + ": ") + why.field + " \"" + why.value +
         "\" is longer than the " + std::to_string(why.width) + " characters the order tables keep";
}

RefusalCause textTooLongCause(const Order_Header& o) { return firstTooLong(o, nullptr); }

std::optional<int> keptWidth(OrderText text) {
  std::size_t width = 0;
  switch (text) {
    case OrderText::Reference:
      width = kReferenceWidth;
      break;
    case OrderText::SecondReference:
      // Without the table control file's key the save writes no column of it.
      if (!config::tableSettings().logical("ORDER_HEADER", "REFERENCE1", false)) return 0;
      width = kReferenceNWidth;
      break;
    case OrderText::FirstOrderReference:
      width = kConsResColumnWidth;
      break;
    case OrderText::CustomerNumber:
      width = kCustNumbWidth;
      break;
    case OrderText::ConsumerName:
      width = kConsNameWidth;
      break;
    case OrderText::ConsumerFirstName:
      width = kConsAreaWidth;
      break;
    case OrderText::ConsumerStreet:
      width = kConsStreetWidth;
      break;
    case OrderText::ConsumerCity:
      width = kConsCityWidth;
      break;
    case OrderText::ConsumerZip:
      width = kConsZipWidth;
      break;
    case OrderText::ConsumerPhone:
      width = kConsPhoneWidth;
      break;
  }
  return static_cast<int>(width);
}

}  // namespace orv::order::ordersql
