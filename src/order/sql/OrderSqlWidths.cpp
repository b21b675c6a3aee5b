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
std::string overWidth(std::string_view what, std::string_view text, std::size_t width) {
  const std::string_view kept = platform::trimRightView(text);
  if (kept.size() <= width) return {};
  return std::string(what) + " \"" + std::string(kept) + "\" is longer than the " + std::to_string(width) +
         " characters the order tables keep";
}

std::string sideTooLong(const Order_Side& s) {
  if (!s.lOrder || !s.aCode) return {};
  const std::optional<std::size_t> exWidth = compCodeExWidth(s);
  for (const platform::Value& row : *s.aCode) {
    if (!row.isArray()) continue;
    const platform::Array& e = *row.array();
    auto text = [&](std::size_t n) { return n < e.size() && e[n].isText() ? e[n].text() : std::string(); };
    if (std::string why = overWidth("the code", text(0), kCompCodeWidth); !why.empty())
      return "side " + s.cRL + ": " + why;
    // A width of nought stores no extended code by choice.
    if (!exWidth) {
      if (!platform::trimRightView(text(2)).empty())
        return "side " + s.cRL + ": " + compCodeExWidthRefusal(s);
    } else if (*exWidth > 0) {
      if (std::string why = overWidth("the code", text(2), *exWidth); !why.empty())
        return "side " + s.cRL + ": " + why;
    }
  }
  return {};
}

}  // namespace

std::string textTooLong(const Order_Header& o) {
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
    if (std::string why = overWidth(f.what, *f.text, f.width); !why.empty()) return why;
  for (const Order_Side* s : {o.oSideR.get(), o.oSideL.get()})
    if (s)
      if (std::string why = sideTooLong(*s); !why.empty()) return why;
  return {};
}

}  // namespace orv::order::ordersql
