# Writes a C++ source that holds the bytes of the table control file.
#   cmake -DOUT=<file.cpp> -DFILE=<TabCreate.dat> -P Embed.cmake
file(READ "${FILE}" hex HEX)
string(LENGTH "${hex}" len)
math(EXPR size "${len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n  " bytes "${bytes}")
set(body "// Generated from src/tables/schema/TabCreate.dat; do not edit.\n#include \"tables/TableSchema.h\"\n\nnamespace orv::tables {\nnamespace {\nconst unsigned char bytes[] = {\n  ${bytes}0};\n}  // namespace\n\nstd::string_view embeddedTabCreate() { return {reinterpret_cast<const char*>(bytes), ${size}}; }\n\n}  // namespace orv::tables\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
