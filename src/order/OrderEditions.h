#pragma once
// What the edition changes in how the DBF store packs and prices an order,
// decisions of PRODUCT CHECK that only the order's own tables make.
namespace orv::config {
class Edition;
}

namespace orv::order {

// The end customer's e-mail is kept behind the remark, in the memo of the
// special values.
bool mailBehindRemark(const config::Edition& edition);
// The header keeps the Aberlux text behind the remark and the individual's
// vertex distances in CONSAREA, the end customer's fore name after a "#" in
// CONSNAME, and no title, language, birthday or phone in CONSREF.
bool aberluxHeaderPacking(const config::Edition& edition);
// An elliptic lens is priced with the code PRODUCT CODE_ELLIP of its own,
// and a deviating thickness adds no priced row.
bool pricesEllipseByOwnCode(const config::Edition& edition);

}  // namespace orv::order
