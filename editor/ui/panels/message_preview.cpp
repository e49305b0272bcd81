// The message editor's text between UTF-8 and Shift-JIS.
#include "editor/ui/panels/message_preview.h"

#include "platform/text.h"

std::string MessageToUtf8(std::string_view sjis) { return Utf8(sjis); }
std::string MessageToSjis(std::string_view utf8) { return Sjis(utf8); }
bool FitsShiftJis(std::string_view utf8) { return Utf8(Sjis(utf8)) == utf8; }
