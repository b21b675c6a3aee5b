int mode() const { return nMode; }
bool busy(const Tracer& t) { return t.mode() == 2; }
