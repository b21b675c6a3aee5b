if (occursIn(t, "KIW KI2")) a();
if (edition == "KIW") a();
