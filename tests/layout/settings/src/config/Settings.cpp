// Allowed: the accessor itself reads the objects.
std::string read() { return pub().oLensIni ? pub().oLensIni->GetString("A", "B") : std::string(); }
