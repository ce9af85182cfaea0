// Rule-driven text conversion: frequencies per band, number bases, defaults, finding by name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <string_view>
#include <vector>

#include "ModelTestSupport.h"
#include "RuleFileFixture.h"
#include "model/FrequencyBand.h"

namespace {

// The default band TG starts at 395 MHz and a channel is 6.25 kHz wide, so channel 800 is 400 MHz
// throughout these tests. Base 8 in rule 2002 and the default 9 outside the range of rule 2004 are
// there to be refused.
constexpr const char* kRules =
    "23,TYPE_STRING,,,N/A,Programmer Serial No.\n"
    "901.1,TYPE_STRING,,,BK1,Product Type\n"
    "901.2,TYPE_STRING,,,TG,Frequency Band\n"
    "996,TYPE_WORD,0,65535,7,Format Version\n"
    "1000,TYPE_FREQUENCY,800,4000,800,Band Base Definition,list=false\n"
    "1010,TYPE_TETRACHAN,,,1600,Channel\n"
    "2000,TYPE_BYTE,0,255,10,Hex Byte,width=3,base=16\n"
    "2001,TYPE_BYTE,0,255,10,Plain Byte\n"
    "2002,TYPE_WORD,0,65535,10,Octal Word,width=4,base=8\n"
    "@1,2003.?,1,3,TYPE_BYTE,0,255,0,Hex List,base=16\n"
    "2004,TYPE_BYTE,0,5,9,Default Out Of Range\n"
    "6120,TYPE_NUMERIC,0,9999,0000,Master PIN\n"
    "6125,TYPE_NUMERIC,0,99999999,00000000,Master Reset PIN\n"
    "6140,TYPE_BYTE,0,255,3,Security Programming State\n";

class RuleTextTest : public RuleFileFixture {
 protected:
  void SetUp() override {
    // The version must be set before SetDefaults runs, because that call stores it in parameter 23
    // in place of the rule's default.
    host.programmerVersion = "V2.5";
    rules = Read(kRules);
    rules->SetDefaults();
  }

  // Both texts matter to the conversion: the band sets the base frequency, and in XB the product
  // type decides whether odd channels are kept.
  void SetBand(const std::string& band, const std::string& type = "BK1") {
    rules->SetText(CParamIndex(901, 2), band);
    rules->SetText(CParamIndex(901, 1), type);
  }

  // Reads the stored number straight from memory, past the frequency text, so a test can tell what
  // was kept from what is shown. The index must name an existing element that holds 16 bits.
  std::uint16_t Channel(const CParamIndex& index) {
    return *static_cast<std::uint16_t*>((*rules)[index]);
  }

  std::unique_ptr<CLevel1Rules> rules;
};

struct BandCase {
  const char* band;
  const char* channelZero;
};

// Only the dual-band radio's band has a second band, 45 MHz above its first.
TEST_F(RuleTextTest, EachBandShowsChannelZeroAtItsBaseAndReadsFiveMegahertzAboveAsChannel800) {
  const BandCase cases[] = {{"TN", "375.0000"}, {"TT", "375.0000"}, {"TW", "375.0000"},
                            {"TG", "395.0000"}, {"TR", "345.0000"}, {"TL", "365.0000"},
                            {"TS", "365.0000"}, {"TZ", "405.0000"}, {"U0", "435.0000"},
                            {"UC", "445.0000"}, {"UD", "445.0000"}, {"W2", "495.0000"},
                            {"WB", "495.0000"}, {"TK", "366.5000"}, {"XB", "801.0000"}};
  std::vector<std::string_view> bands;
  for (const auto& c : cases) {
    bands.push_back(c.band);
    SetBand(c.band);
    EXPECT_EQ(rules->FREQUECYtoStr(0), c.channelZero) << c.band;
    // The second argument picks the band of a dual-band radio; for a band code without a second
    // one it changes nothing.
    EXPECT_EQ(rules->FREQUECYtoStr(0, 1),
              std::string_view(c.band) == "XB" ? "846.0000" : c.channelZero)
        << c.band;
    // 5 MHz divided by 6.25 kHz is 800 channels, whatever the band's base.
    const double fiveAbove = std::stod(c.channelZero) + 5;
    EXPECT_EQ(rules->StrToFREQUENCY(std::to_string(fiveAbove)), 800) << c.band;
    // 1234 is even on purpose. Even channels are 12.5 kHz apart and fit the four decimals of the
    // text exactly, while an odd one ends in a fifth decimal that the text cannot carry.
    EXPECT_EQ(rules->StrToFREQUENCY(rules->FREQUECYtoStr(1234)), 1234) << c.band;
  }
  // The comparison includes the order, so a band added to the table must be entered in the cases
  // at the same place.
  EXPECT_EQ(bands, FrequencyBandCodes()) << "every band of the table";
}

TEST_F(RuleTextTest, FrequencyRoundsUpOnlyAboveHalfAChannel) {
  SetBand("TG");
  EXPECT_EQ(rules->StrToFREQUENCY("400"), 800);
  EXPECT_EQ(rules->StrToFREQUENCY("395.003"), 0);   // fraction 0.48
  EXPECT_EQ(rules->StrToFREQUENCY("395.0035"), 1);  // fraction 0.56
  // Leading blanks, a plus sign and an exponent are accepted: 3.95e2 is 395 MHz, the base of TG.
  EXPECT_EQ(rules->StrToFREQUENCY("  +3.95e2"), 0);
}

TEST_F(RuleTextTest, OlderRadiosOfBandXBUseEvenChannelsOnly) {
  SetBand("XB", "AK1");
  // 801.00625 MHz is exactly channel 1 of XB. For AK1 it drops to the even channel 0, while AKE
  // below keeps it.
  EXPECT_EQ(rules->StrToFREQUENCY("801.00625"), 0);
  SetBand("XB", "AKE");
  EXPECT_EQ(rules->StrToFREQUENCY("801.00625"), 1);
}

TEST_F(RuleTextTest, FrequencyErrors) {
  SetBand("TG");
  // The whole text has to be a finite decimal number. The C library's own parser would take inf,
  // nan and 0x10, and would stop quietly before " MHz", so accepting whatever it accepts is not
  // enough.
  for (const char* text : {"", "abc", "400.0 MHz", "inf", "nan", "0x10", "1e999"})
    EXPECT_TRUE(ThrowsRulesError([&] { rules->StrToFREQUENCY(text); },
                                 "CLevel1Rules::StrToFREQUENCY: Invalid characters in Frequency",
                                 0))
        << text;
  // The store takes an unknown band code without complaint; it is noticed only when a frequency is
  // converted, in either direction.
  SetBand("QQ");
  EXPECT_TRUE(ThrowsRulesError([&] { rules->StrToFREQUENCY("400"); },
                               "CLevel1Rules::StrToFREQUENCY: Unknown Frequency band", 0));
  EXPECT_TRUE(ThrowsRulesError([&] { rules->FREQUECYtoStr(0); },
                               "CLevel1Rules::FREQUECYtoStr: Unknown Frequency band", 0));
}

TEST_F(RuleTextTest, FrequencyTextsIgnoreTheUsersLocale) {
  SetBand("TG");
  const char* commaLocales[] = {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8", "ru_RU.UTF-8"};
  const char* chosen = nullptr;
  // setlocale returns null for a locale that is not installed and then changes nothing, so the
  // loop stops at the first one that really took effect.
  for (const char* name : commaLocales)
    if ((chosen = std::setlocale(LC_ALL, name))) break;
  if (!chosen) GTEST_SKIP() << "no locale with a decimal comma installed";
  const std::string text = rules->FREQUECYtoStr(800);
  const std::uint16_t channel = rules->StrToFREQUENCY("400.5");
  // The locale belongs to the whole process, so it is put back before the results are compared and
  // before another test runs.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(text, "400.0000");
  // 400.5 MHz is 5.5 MHz above the base, and 5.5 / 0.00625 is 880. A parser that stopped at the
  // point would give 800.
  EXPECT_EQ(channel, 880);
}

TEST_F(RuleTextTest, TetraChannelsReadTheFirstWordAsAFrequency) {
  SetBand("TG");
  // SetText reports whether the stored value changed: 1600 becomes 800 here, and the same
  // frequency without its unit changes nothing below.
  EXPECT_TRUE(rules->SetText(CParamIndex(1010), "400.0000 MHz"));
  EXPECT_EQ(Channel(CParamIndex(1010)), 800);
  EXPECT_FALSE(rules->SetText(CParamIndex(1010), "400.0000"));
  std::string text;
  rules->GetText(CParamIndex(1010), text);
  EXPECT_EQ(text, "400.0000");
  std::uint16_t channel = 0;
  EXPECT_TRUE(ThrowsRulesError([&] { rules->StrToTETRACHAN("   ", &channel); },
                               "CLevel1Rules::StrToTETRACHAN: No frequency", 1));
  EXPECT_TRUE(ThrowsRulesError([&] { rules->StrToTETRACHAN("4x0", &channel); },
                               "CLevel1Rules::StrToTETRACHAN:: Invalid frequency", 2));
}

TEST_F(RuleTextTest, FrequencyValuesAreMegahertzOnTheTextPath) {
  SetBand("TG");
  const CParamIndex frequency(1000);
  EXPECT_EQ(Channel(frequency), 800);  // the default is a channel number
  std::string text;
  rules->GetText(frequency, text);
  EXPECT_EQ(text, "400.0000");
  EXPECT_FALSE(rules->SetText(frequency, "400"));
  // 410 MHz lies 15 MHz above the base, and 15 / 0.00625 gives channel 2400.
  EXPECT_TRUE(rules->SetText(frequency, "410"));
  EXPECT_EQ(Channel(frequency), 2400);
  EXPECT_ANY_THROW(rules->SetText(frequency, "4l0"));
  // A text that cannot be converted throws before anything is stored, so the previous channel
  // remains.
  EXPECT_EQ(Channel(frequency), 2400);
}

TEST_F(RuleTextTest, NumbersShowInTheRuleBaseAndWidth) {
  std::string text;
  rules->GetText(CParamIndex(2000), text);
  // Decimal 10 is a in base 16, in lower case and zero-filled to the width of 3.
  EXPECT_EQ(text, "00a");
  rules->GetText(CParamIndex(2001), text);
  EXPECT_EQ(text, "10");
  // The width is a minimum: four digits are shown in full although the rule asks for three.
  EXPECT_EQ(rules->Format(CParamIndex(2000), 0x1234), "1234");
  // Base 8 passes the reading of the file and the setting of the default; it fails only when a
  // text is made from the value.
  EXPECT_TRUE(ThrowsRulesError([&] { rules->GetText(CParamIndex(2002), text); },
                               "CLevel1Rules::Format: Invalid number base", 21));
  // A one-dimensional list takes the base of its first element's rule.
  EXPECT_EQ(rules->GetBase(CParamIndex(2003, 2)), 16);
  EXPECT_EQ(rules->GetBase(CParamIndex(2001)), 10);
}

TEST_F(RuleTextTest, DefaultsFillTheStoreAndTheProgrammerVersionComesFromTheSettings) {
  std::string text;
  rules->GetText(CParamIndex(23), text);
  EXPECT_EQ(text, "V2.5");
  rules->GetText(CParamIndex(2003, 3), text);
  EXPECT_EQ(text, "0");
  EXPECT_EQ(Channel(CParamIndex(996)), 7);
  // A channel's default is a channel number, whether its rule is FREQUENCY or TETRACHAN.
  EXPECT_EQ(Channel(CParamIndex(1000)), 800);
  EXPECT_EQ(Channel(CParamIndex(1010)), 1600);

  rules->SetText(CParamIndex(996), "9");
  rules->SetText(CParamIndex(6140), "1");
  // An emptied PIN makes the check below meaningful, since 0000 can then only come from the
  // restore.
  rules->SetText(CParamIndex(6120), "");
  rules->RestoreKeptParameters();  // nothing kept: the PINs take their defaults
  EXPECT_EQ(Channel(CParamIndex(996)), 7);
  EXPECT_EQ(*static_cast<std::uint8_t*>((*rules)[CParamIndex(6140)]), 3);
  rules->GetText(CParamIndex(6120), text);
  EXPECT_EQ(text, "0000");
  std::string message;
  EXPECT_TRUE(rules->ValidateParameter(CParamIndex(6125), message)) << message;
}

// Set to Default checks a channel's default as its frequency and stores the channel number; a
// default that its own rule refuses is reported with the rule's message and changes nothing.
TEST_F(RuleTextTest, ACheckedDefaultIsStoredAsTheRuleKeepsIt) {
  for (const CParamIndex& index : {CParamIndex(1000), CParamIndex(1010)}) {
    // 420 MHz is channel 4000, the top of the range of rule 1000 and different from both defaults,
    // so the first SetCheckedDefault has something to change and the second does not.
    rules->SetText(index, "420.0000");
    EXPECT_TRUE(rules->SetCheckedDefault(index));
    EXPECT_FALSE(rules->SetCheckedDefault(index));
  }
  EXPECT_EQ(rules->GetDefaultText(CParamIndex(1000)), "400.0000");  // band TG
  EXPECT_EQ(Channel(CParamIndex(1000)), 800);
  EXPECT_EQ(Channel(CParamIndex(1010)), 1600);

  // SetDefaults in SetUp stored the 9 without a range check. Setting 3 first shows that the
  // refused call leaves the current value alone.
  rules->SetText(CParamIndex(2004), "3");
  EXPECT_TRUE(ThrowsRulesError([&] { rules->SetCheckedDefault(CParamIndex(2004)); },
                               "Param 2004: Value out of Range (Range:0 to 5, Default:9)", 0));
  EXPECT_EQ(*static_cast<std::uint8_t*>((*rules)[CParamIndex(2004)]), 3);
}

TEST_F(RuleTextTest, FindsListedParametersByExactName) {
  EXPECT_EQ(rules->GetParameterByName("Hex Byte"), CParamIndex(2000));
  // Three elements share the name of their list rule, so only the parameter number is compared.
  EXPECT_EQ(rules->GetParameterByName("Hex List").GetIndex(), 2003);
  // This element has no rule and thus no name; the search has to get past it and still report "not
  // found".
  rules->AddExtraParameter(4000, 3);
  // These fail for different reasons: the wrong case, a rule marked list=false, and a name that no
  // rule has.
  for (const char* name : {"hex byte", "Band Base Definition", "Unknown"})
    EXPECT_TRUE(ThrowsRulesError([&] { rules->GetParameterByName(name); },
                                 "CLevel1Rules::GetParameterByName: Parameter not found", 28))
        << name;
}

}  // namespace
