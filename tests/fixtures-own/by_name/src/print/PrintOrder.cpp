// The print library's functions, called through this file's wrapper.
namespace orv::print {

void planted() {
  call("DELETEPRINT", {Value(1.0)});
  call("DELETEPRINTS", {Value(1.0)});
}

}  // namespace orv::print
