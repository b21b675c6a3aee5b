// Allowed: through the accessor, a write, the object handed on.
std::string edition() { return config::lensSettings().text("CONFIGURATION", "TYPE"); }
void mark() { pub().oUserIni->SetString("USER", "MARK", "YES"); }
void open() { openTables(*pub().oLensIni); }
bool lensFlag(std::string_view section, std::string_view key) {
  const auto& ini = pub().oTableIni;
  return ini && ini->getLogical(section, key, false);
}
std::string priceText() {
  return pub().oPriceIni ? pub().oPriceIni->GetString("PRICING", "TYPE") : std::string();
}
std::string folder() { return pub().oLensIni->GetString("PATH", "ORDER"); }
std::string text(long n) { return pub().oLang ? pub().oLang->getText(n) : std::string(); }
