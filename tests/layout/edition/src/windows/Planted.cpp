// Three fallbacks written by hand, then two reads kept apart.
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
