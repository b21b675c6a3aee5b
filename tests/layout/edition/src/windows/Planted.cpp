// Fallbacks written by hand, then reads kept apart.
std::string byDefault() { return lens.text("CONFIGURATION", "TYPE", lens.text("MEROVANT", "TYPE")); }
std::string byKey() {
  return lens.has("CONFIGURATION", "TYPE") ? lens.text("CONFIGURATION", "TYPE")
                                           : lens.text("MEROVANT", "TYPE");
}
std::string byEmpty() {
  const std::string own = lens.text("CONFIGURATION", "TYPE");
  return own.empty() ? lens.text("MEROVANT", "TYPE") : own;
}
// Not code: "CONFIGURATION", "TYPE" or "MEROVANT", "TYPE".
bool apart() {
  const bool jqx = lens.text("CONFIGURATION", "TYPE") == "JQX";
  return jqx && lens.text("MEROVANT", "TYPE") == "KIWCH";
}
// A fallback as an "if", and one spread over three statements.
std::string byIf() {
  std::string code = lens.text("CONFIGURATION", "TYPE");
  if (code.empty()) code = lens.text("MEROVANT", "TYPE");
  return code;
}
std::string byThree() {
  const std::string own = lens.text("CONFIGURATION", "TYPE");
  const std::string installation = lens.text("MEROVANT", "TYPE");
  return own.empty() ? installation : own;
}
// A decision on one key beside a read of the other is no fallback.
std::string decided() {
  const std::string edition = lens.text("CONFIGURATION", "TYPE");
  if (lens.text("MEROVANT", "TYPE") == "KIWCH") return "CH";
  return edition;
}
