// The rule's own folder may combine the keys.
std::string effective() { return lens.text("CONFIGURATION", "TYPE", lens.text("MEROVANT", "TYPE")); }
