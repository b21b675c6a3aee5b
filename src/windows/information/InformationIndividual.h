#pragma once
// The individual pages of the order information view: which page shows an
// order's individual type, and how each page writes the order's fitting
// parameters. Each fill writes every value field of its page, so nothing of
// the order shown before stays.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::order {
class Order_Header;
}
namespace orv::individual {
class Individual_Side;
}

namespace orv::windows::information {

struct DisplayLists;
class _INFOINDKWI;
class _INFOINDKIW;
class _INFOINDQE2;
class _INFOINDQEV;
class _INFOINDWUF;
class _INFOINDKYB;
class _INFOINDKY2;
class _INFOINDXAJ;
class _INFOINDXIQ;
class _INFOINDZIT;
class _INFOINDJOW;
class _INFOINDQOD;
class _INFOINDSPORT;
class _INFOINDZUW;
struct ZuwCodes;

// The text beside the first key equal to key; "" when no key matches or the
// text list is shorter.
std::string listText(const std::vector<std::string>& keys, const std::vector<std::string>& texts,
                     std::string_view key);
// The position of the first entry whose leading number equals value.
std::optional<std::size_t> numericPosition(const std::vector<std::string>& entries, double value);

// A type list holds a code when one of its trimmed elements equals it.
bool listHolds(const std::vector<std::string>& types, std::initializer_list<std::string_view> codes);
// ... or, for the families named by letters, when an element contains them.
bool listContains(const std::vector<std::string>& types, std::string_view letters);

// The pages an individual type is shown on, tried in this order.
enum class IndividualPage { None, Kwi, Kiw, Qe2, Qev, Wuf, Kyb, Ky2, Qod, Xaj, Xiq, Zit, Jow, Sport, Zuw };
IndividualPage individualPageOf(const std::string& type, const std::string& configuration);

// The preference as text: flags (texts 70, 71, 72 joined by " / ") for the
// types storing three flags, the first letter for those storing a code.
std::string preferenceText(const std::string& type, const std::string& stored);

// side: the ordered side's record (the right one when the right lens is
// ordered).
void fillKwi(_INFOINDKWI& page, const std::string& type, const individual::Individual_Side& side,
             const order::Order_Header& order);
void fillKiw(_INFOINDKIW& page, const individual::Individual_Side& side, const order::Order_Header& order,
             const DisplayLists& lists);
void fillQe2(_INFOINDQE2& page, const std::string& type, const individual::Individual_Side& side,
             const order::Order_Header& order, const DisplayLists& lists);
void fillQev(_INFOINDQEV& page, const individual::Individual_Side& side, const order::Order_Header& order);
void fillWuf(_INFOINDWUF& page, const std::string& type, const individual::Individual_Side& side);
void fillKyb(_INFOINDKYB& page, const individual::Individual_Side& side, const order::Order_Header& order);
void fillKy2(_INFOINDKY2& page, const individual::Individual_Side& side, const order::Order_Header& order);
void fillXaj(_INFOINDXAJ& page, const individual::Individual_Side& side, const order::Order_Header& order,
             const DisplayLists& lists);
void fillXiq(_INFOINDXIQ& page, const individual::Individual_Side& side, const order::Order_Header& order,
             const DisplayLists& lists);
void fillZit(_INFOINDZIT& page, const individual::Individual_Side& side, const order::Order_Header& order);
void fillJow(_INFOINDJOW& page, const individual::Individual_Side& side, const order::Order_Header& order,
             const DisplayLists& lists);
// tiltRow: the type's [type] PANTO setting; both layouts set every place
// they use, so the order before never shows through.
void fillSport(_INFOINDSPORT& page, bool tiltRow, const individual::Individual_Side& side,
               const order::Order_Header& order);
// The QOD family: the values, then the rows, captions and places of the
// type's sub-group, laid out from the page's designed places on each run.
// type5: the product's fifth type code (the M.I.D. row of QO4 and QO5).
void fillQod(_INFOINDQOD& page, const std::string& type, const std::string& type5,
             const individual::Individual_Side& side, const order::Order_Header& order,
             const DisplayLists& lists);
// The ZUW settings of one order: by the product's type (texts of the
// progression lengths) and by the individual record's type (the layout
// and the unit of the object distance).
struct ZuwSettings {
  std::vector<std::string> progLenText, progLen;
  bool objectDistMm = false;
};
ZuwSettings zuwSettings(const std::string& productType, const std::string& recordType);
// codes: the configured arrangement's lists, which also name the coded
// values; without them the fixed layout hides the coded and further rows.
void fillZuw(_INFOINDZUW& page, const ZuwSettings& settings, const individual::Individual_Side& side,
             const order::Order_Header& order, const ZuwCodes* codes = nullptr);

}  // namespace orv::windows::information
