#pragma once
// The store of one customisation, owned by the document (the automatic download builds one of
// its own). On top of the rules and validation it adds the customisation file header record,
// text overrides for talk-group numbers and parameters 1400 and 1220, the texts the pages show
// and offer, the radio's hardware code with the warnings and resets a change of radio type or
// band brings, and the conversion between legacy and replacement parameters.

#include <string>
#include <vector>

#include "model/CustomisationFileHeader.h"
#include "model/ParamStore.h"

class CArchive;
class CustomisationLoad;
enum class TextEncoding;

class CustomisationStore : public CParamStore {
 public:
  CustomisationStore(int first, int second, const char* ruleFile, int accessLevel);

  // Customisation files (model/CustomisationStoreFiles.cpp). Serialize saves (stamping the
  // header) or loads the whole customisation in the format that the archive's file name and
  // the access level choose (a .csa or .csu file is read in the form its bytes are in,
  // CustomisationFileFormToRead); a load that fails throws CRulesError and leaves the store
  // as it was. The other three are the formats themselves.
  void Serialize(CArchive& ar);
  void SerializeBinary(CArchive& ar);
  void SerializeText(CArchive& ar);
  void SerializeUnicodeText(CArchive& ar);

  CustomisationFileHeader& GetFileHeader() { return m_fileHeader; }
  const CustomisationFileHeader& GetFileHeader() const { return m_fileHeader; }

  bool IsParameterVisible(const CParamIndex& index) override;
  // Parameters numbered 10000 and above are always enabled.
  bool IsParameterEnabled(const CParamIndex& index) override;
  // The talk-group numbers (3300.t.1) show without their flag bit 15, zero-filled to the rule's
  // width; 0xFFFF shows as "65535".
  void GetText(const CParamIndex& index, std::string& text) override;
  // "NONE" clears the single 1400, "0xFFFF" sets an element of 1220 to 0xFFFF; a new character
  // set (8301) keeps the letters of the texts (character_set::ChangeCharacterSet).
  bool SetText(const CParamIndex& index, const std::string& text) override;

  // What the pages show and offer.
  std::string GetValueText(const CParamIndex& index);
  // The value text preceded by "0"s up to `width` characters.
  std::string GetPaddedText(const CParamIndex& index, int width);
  // The rule's choice texts in order, up to the first empty one.
  std::vector<std::string> GetRuleListTexts(const CParamIndex& index);
  // The position ("%d") of `text` among the rule's choice texts; "" when it is none of them.
  std::string GetListIndexOfText(const CParamIndex& index, const std::string& text);

  // Applies a radio's hardware code to this store, whichever customisation the window holds:
  // spreads it over 901.1 to 901.8 and makes the settings' type and band follow it. With
  // `warn`, a change of product type or band is also told to the user and acted on: the new
  // band's rules are read and the parameters the new type lacks are reset.
  void SetHardwareCode(const std::string& code, bool warn);
  // The code last applied; before the first, one built from the settings' type and band and
  // the rest of this store's 901, applied with warnings.
  std::string GetHardwareCode();
  // The product type of the code last applied.
  void GetStoredHardwareCode(std::string& productType) const { productType = m_productType; }
  // The whole code last applied to this store; empty before the first.
  const std::string& GetAppliedHardwareCode() const { return m_hardwareCode; }
  // Gives every single parameter that the customisation's product type (901.1) does not have
  // its rule default.
  void ResetParametersHiddenForProductType();

  // The number of distinct parameter numbers stored, not counting 6120, 6125 and 6140 (single)
  // and the hardware and factory numbers 900 to 999.
  int CountParameterNumbers();

  // Fill one form of the parameters that exist in a legacy and a replacement form from the
  // other, for each group whose bit is set in `mask` (-1: every group).
  void ConvertLegacyToReplacement(int mask);
  void ConvertReplacementToLegacy(int mask);

 private:
  // Stores what a file load read, then the steps that follow every load.
  void ApplyLoad(CustomisationLoad& load, bool convertLegacy);
  // SerializeText and SerializeUnicodeText: the text format in 8-bit or 16-bit units.
  void SerializeTextFile(CArchive& ar, TextEncoding encoding);

  // Every stored element in walk order.
  std::vector<CParamIndex> StoredIndices();

  CustomisationFileHeader m_fileHeader;
  std::string m_hardwareCode;
  std::string m_productType;
};
