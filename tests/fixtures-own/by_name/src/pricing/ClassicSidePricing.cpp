// The price reader's methods, called through this file's wrapper.
namespace orv::pricing {

bool planted(const Value& reader) {
  return callTrue(reader, "getPriceList", {Value()}) && callTrue(reader, "getPriceLists", {Value()});
}

}  // namespace orv::pricing
