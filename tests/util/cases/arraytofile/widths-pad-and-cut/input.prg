{{{"CODE", "C", 5, 0}, {"NAME", "C", 8, 0}}, {{"AB", "Meyer"}, {"ABCDEFG", "Schmidt-Lang"}, {"", ""}}}
