{{{"NAME", "C", 10, 0}, {"CITY", "C", 8, 0}}, {{"MÅller", "Kîln"}}}
