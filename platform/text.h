// Text encoding. Inside the game every text is Shift-JIS (code page 932) bytes. Texts written
// in the source are UTF-8 literals turned into Shift-JIS once, as named constants:
//   const std::string kNothingFound = Sjis("何も見つかりませんでした");
#pragma once

#include <string>
#include <string_view>

// UTF-8 -> Shift-JIS (CP932). Characters with no Shift-JIS form become '?'.
std::string Sjis(std::string_view utf8);
// Shift-JIS (CP932) -> UTF-8. Invalid bytes become U+FFFD.
std::string Utf8(std::string_view sjis);
// True when `byte` is a Shift-JIS lead byte (0x81-0x9F, 0xE0-0xFC).
bool IsSjisLeadByte(unsigned char byte);
