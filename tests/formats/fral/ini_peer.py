# Reads an INI file with Python's configparser, as another program would,
# and prints its sections and "key=value" lines, bytes kept (Latin-1).
import configparser
import sys

parser = configparser.ConfigParser(interpolation=None, delimiters=("=",), comment_prefixes=(";",),
                                   inline_comment_prefixes=None, strict=True, default_section="\x00")
parser.optionxform = str
with open(sys.argv[1], encoding="latin-1") as f:
    parser.read_file(f)
out = []
for section in parser.sections():
    out.append("[" + section + "]")
    for key, value in parser.items(section, raw=True):
        out.append(key + "=" + value)
sys.stdout.buffer.write(("\n".join(out) + "\n").encode("latin-1"))
