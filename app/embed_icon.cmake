# Writes the PNG file ICON as the C++ source OUTPUT defining app::kWindowIconPng.
file(READ ${ICON} bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "(..)" "0x\\1," bytes "${bytes}")
file(WRITE ${OUTPUT} "#include \"app/window_icon.h\"\n\nnamespace app {\n\n"
  "const unsigned char kWindowIconPng[] = {${bytes}};\n"
  "const size_t kWindowIconPngSize = ${size};\n\n}  // namespace app\n")
