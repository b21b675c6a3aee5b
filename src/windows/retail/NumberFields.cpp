/*
 * Brings the field being edited into its template's form, so that the caller reads the text the
 * user sees, and stops at the first text that is no number.
 */
#include "windows/retail/NumberFields.h"

#include "config/LanguageText.h"
#include "platform/Text.h"
#include "ui/MessageBoxes.h"
#include "ui/NumberTemplate.h"
#include "ui/controls/XG_DesignSLE.h"

namespace orv::windows::retail {

bool commitNumberFields(const std::vector<ui::XG_DesignSLE*>& fields, QWidget* owner,
                        const ui::XG_DesignSLE* leaving) {
  for (ui::XG_DesignSLE* f : fields) {
    // A field left before has shown its template's form ever since.
    if (!f || !f->numberTemplate || (f != leaving && !f->hasFocus())) continue;
    const std::string typed = f->getData();
    // An empty field passes unchanged and is not refused as a non-number.
    if (platform::allTrim(typed).empty()) continue;
    if (!ui::typedNumber(typed)) {
      f->setFocus();
      ui::VQ_MSGBOX(config::text(98952, {platform::allTrim(typed)}), {}, owner);
      return false;
    }
    const auto shown = f->numberTemplate->apply(typed);
    if (!shown) continue;
    // The limit grows before the text is set, since a template can write more characters than the
    // field accepts.
    if (static_cast<int>(shown->size()) > f->maxLength()) f->setMaxLength(static_cast<int>(shown->size()));
    f->setData(*shown);
  }
  return true;
}

}  // namespace orv::windows::retail
