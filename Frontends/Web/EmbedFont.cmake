# Script mode: writes OUTPUT, a C++ source that holds the font file INPUT as a byte array behind
# Frontends::Web::EmbeddedFont().
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT}.tmp "// Generated from the game's font at build time.
#include \"Frontends/Web/EmbeddedFont.h\"

namespace Frontends::Web {
namespace {
const unsigned char kFont[] = {${bytes}};
}  // namespace

std::span<const unsigned char> EmbeddedFont() { return {kFont, ${size}}; }

}  // namespace Frontends::Web
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
