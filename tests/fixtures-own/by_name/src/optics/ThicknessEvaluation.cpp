// The thickness probes, functions called through this file's wrapper.
namespace orv::optics {

double planted(platform::ArgList& args) {
  return callNumber("EVAL_EDGETHK", args) + callNumber("EVAL_EDGETHICK", args);
}

}  // namespace orv::optics
