// Allowed: the accessor keeps the object it reads.
explicit Settings(const TIniFile* ini) : ini_(ini) {}
Settings lensSettings() { return Settings(pub().oLensIni); }
