// Allowed: the accessor, an object handed on, a member, a rule of its own.
const config::Settings lens = config::lensSettings();
std::shared_ptr<TIniFile> SendOrder::interfaceIni() const { return pub().oInterfaceIni; }
TIniFile* userIni() { return pub().oUserIni ? pub().oUserIni.get() : pub().oLensIni.get(); }
explicit Editions(const TIniFile* ini) { code = ini->GetString("A", "B"); }
std::shared_ptr<TIniFile> lensIni() { return pub().oLensIni; }
const config::TIniFile* userIni() { return pub().oUserIni.get(); }
const Settings lensIni() { return Settings(pub().oLensIni.get()); }
Ini shellIni() { return Ini(orv::pub().oShellIni.get()); }
explicit Ini(const config::TIniFile* file) : file_(file) {}
explicit Reader(std::shared_ptr<const TIniFile> ini) : ini_(ini) {}
