#pragma once
// The store of one customisation, owned by the document. It stands in the chain now; the
// customisation store's own behaviour (hardware code, text overrides, files) fills it.

#include <array>
#include <string>

#include "model/CustomisationFileHeader.h"
#include "model/ParamStore.h"

class CArchive;
class CustomisationLoad;

class CustomisationStore : public CParamStore {
 public:
  CustomisationStore(int first, int second, const char* ruleFile, int accessLevel);

  // Customisation files (model/CustomisationStoreFiles.cpp). Serialize saves (stamping the
  // header) or loads the whole customisation in the format that the archive's file name and
  // the access level choose; a load that fails throws CRulesError and leaves the store as it
  // was. The other three are the formats themselves.
  void Serialize(CArchive& ar);
  void SerializeBinary(CArchive& ar);
  void SerializeText(CArchive& ar);
  void SerializeUnicodeText(CArchive& ar);
  const CustomisationFileHeader& GetFileHeader() const { return m_fileHeader; }

  // Interim forms (model/CustomisationStoreInterim.cpp) of the hardware code, the legacy
  // conversion and the tab-group flags, which the store's and level-2 validation's own work
  // replaces: the code is only held, the conversion converts nothing.
  void SetHardwareCode(const std::string& code, bool warn);
  std::string GetHardwareCode() const;
  void ConvertLegacyToReplacement(int bits);
  void SetTabGroupValidated(int group, bool validated);
  bool IsTabGroupValidated(int group) const;

 private:
  // Stores what a file load read, then the steps that follow every load.
  void ApplyLoad(CustomisationLoad& load, bool convertLegacy);

  CustomisationFileHeader m_fileHeader;
  std::string m_interimHardwareCode;
  std::array<bool, 13> m_interimTabGroupValidated{};
};
