#pragma once
// The customisation's character set (the byte of parameter 8301) and the 8-bit code page its
// texts are kept in. A Latin 1 customisation keeps them in ISO 8859-1: a radio shows each byte
// of a Latin 1 text as the character of that number. Every other set keeps them in
// Windows-1251; a Cyrillic customisation exchanges them with the radio in ISO 8859-5.

#include <string>
#include <vector>

#include "platform/CodePage.h"

class CParamData;

namespace character_set {

constexpr int kParameter = 8301;
constexpr int kLatin1 = 1;
constexpr int kCyrillic = 5;
constexpr int kUcs2 = 26;
constexpr int kUtf16 = 60;
// The sets in the order of the rule's choice texts.
constexpr int kListed[] = {kLatin1, kCyrillic, kUcs2, kUtf16};

constexpr platform::CodePage TextCodePage(int characterSet) {
  return characterSet == kLatin1 ? platform::CodePage::Latin1 : platform::CodePage::Windows1251;
}

// The character set the store holds; 0 when it holds none.
int Of(CParamData& store);
// The code page of the store's texts.
platform::CodePage TextCodePageOf(CParamData& store);
// The 16-bit copy of a text of the store: its characters in the code page of the store's texts
// as big-endian UCS-2 units, closed by a zero unit when `terminated`.
std::vector<unsigned char> WideCopyOf(CParamData& store, const std::string& text, bool terminated);

}  // namespace character_set
