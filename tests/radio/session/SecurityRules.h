#pragma once
// The rules of the parameters that the security writes read: the hardware code, the security
// setting, the two PINs, the UAK and the 32 SCK material entries.

namespace session_test {

constexpr const char* kSecurityRules =
    "901.1,TYPE_STRING,,,BK1,Product Type,size=3\n"
    "901.2,TYPE_STRING,,,TS,Frequency Band,size=2\n"
    "901.3,TYPE_STRING,,,0,Character 6,size=1\n"
    "901.4,TYPE_STRING,,,00,Characters 7 and 8,size=2\n"
    "901.5,TYPE_STRING,,,0,Character 9,size=1\n"
    "901.6,TYPE_STRING,,,0,Character 10,size=1\n"
    "901.7,TYPE_STRING,,,0,Character 11,size=1\n"
    "901.8,TYPE_STRING,,,0000,Characters 12 to 15,size=4\n"
    "6115,TYPE_WORD,0,65535,0,Security Setting\n"
    "6120,TYPE_NUMERIC,0,9999,0000,Master PIN,size=4\n"
    "6125,TYPE_NUMERIC,0,99999999,00000000,Master Reset PIN,size=8\n"
    "6140,TYPE_BINARY,,,0,UAK,size=128,base=16\n"
    "@1,6001.?.1,0,31,TYPE_STRING,,,,Key,size=30\n"
    "@1,6001.?.2,0,31,TYPE_STRING,,,,Version,size=4\n"
    "@1,6001.?.3,0,31,TYPE_STRING,,,,Key Extension,size=20\n"
    "@1,6001.?.4,0,31,TYPE_BYTE,0,255,0,Sealing Type\n";

}  // namespace session_test
