#pragma once
// The alignment tool's parameter store: a radio's alignment parameters (900 to 990) on the
// alignment rule file AlgnRule.dat, read at access level 3 so that every one is visible. Beside
// the values it keeps the check list: one byte per element of the alignment parameter table
// (see AlignParamTable.h), 1 while the element holds its default (missing or invalid data),
// 0 once a value was received or read and accepted.
//
// It is filled from the radio's alignment data (GetRadioData) or from an alignment
// configuration file (LoadConfigFile); the wizard pages read and write it, the parameter dialogs
// build working copies of the same class. Its failures are thrown texts (std::string); the
// rule file's own errors leave the constructor as CRulesError.

#include <array>
#include <cstdint>
#include <string>

#include "alignment/AlignParamTable.h"
#include "model/ParamStore.h"

class AlignHost;
class ByteReader;
class CConfigSectionFile;

class CAlignParamStore : public CParamStore {
 public:
  static constexpr std::uint8_t kPresent = 0;
  static constexpr std::uint8_t kMissing = 1;

  // Builds the store on the rule file (the two integers are passed through; the frame passes
  // 0, 0), gives every parameter its rule default and marks every element missing. A rule file
  // that does not give a parameter of the table the shape the tool relies on throws CRulesError.
  CAlignParamStore(int first, int second, const std::string& ruleFile, AlignHost& host);

  // Every element of the table back to its default and marked missing, in table order; the
  // hardware code 901 keeps its values and its marks.
  void SetAllToDefault();
  // One element to its rule default (a coefficient record to ten zero bytes), marked missing.
  void SetElementToDefault(const CParamIndex& index);

  // The check list. Set throws "CAlignParamStore::Set: Parameter not found." for a number
  // outside the table and "CAlignParamStore::Set: Error in parameter subscripts." for
  // sub-indices that name no element of its row.
  void Set(const CParamIndex& index, std::uint8_t flag);
  bool IsMissing(const CParamIndex& index) const;
  void SetCheckList(bool missing);
  bool IsCheckListAll(std::uint8_t value) const;

  // Fills the store from the data of the radio's alignment-data reply (request 1): records of
  // parameter number and byte size (16 bits each, high byte first) followed by the values.
  // Starts from SetAllToDefault. A record of an unknown number or of the wrong size is skipped
  // with a warning; a value that fails its rule is defaulted and marked missing. Data cut short
  // throws "CAlignParamStore::GetRadioData: out of data" before anything is changed.
  void GetRadioData(const std::uint8_t* data, unsigned length);

  // The seven fields of a coefficient record (TYPE_920 and TYPE_921, ten bytes): types 0 and 1
  // are 16-bit words read back as their low 10 bits, 2 a 16-bit word, 3 to 6 single bytes.
  // Another type throws "CAlignParamStore::Get920Coef: unexpected coef type" (Set920Coef,
  // Get921Coef, Set921Coef likewise). A byte field takes the low byte of the value.
  static std::uint16_t Get920Coef(int type, const std::uint8_t* record);
  static void Set920Coef(int type, std::uint8_t* record, std::uint16_t value);
  static std::uint16_t Get921Coef(int type, const std::uint8_t* record);
  static void Set921Coef(int type, std::uint8_t* record, std::uint16_t value);

  // False for the values that only the radio and the wizards set (the hardware code 901, 902,
  // the coefficient matrices 920 and 921, the receiver calibrations 932 to 937 and 940);
  // otherwise the rule's enabling. The dialogs' grids make such cells read-only.
  bool IsEditable(const CParamIndex& index);

  // A parameter of the table as the user is told of it: its rule's name and its number, as
  // "Rx IF Filter Equaliser Coefficient [938]" (a list's elements share their rule's name).
  std::string ParameterName(int number);

  // Asks, as a warning with Yes and No, intro + "\n\n" + the missing elements (at most five,
  // then "...") + "\n" + question; true for Yes. Each is named by its rule and its index, as
  // "Tx Calibration Frequency [900.0]".
  bool ReportMissing(const std::string& intro, const std::string& question);

  // The test frequency 900.i (Tx) or 905.i (Rx) as MHz text in the band of 901.2; a dual-band
  // radio's transmitter is tested in its second band at band index 1.
  std::string FormatTxTestFreq(int i, int bandIndex = 0);
  std::string FormatRxTestFreq(int i);

  // Fills the store from an alignment configuration file (AlignConfigLoad.cpp). The first form
  // reads the configured file (the /A file, else the settings' path); the second a file the
  // user chose, by its full path. rxOnly copies the receiver parameters only and asks nothing.
  // True when the preparation may go on with the store's contents.
  bool LoadConfigFile(bool rxOnly);
  bool LoadConfigFile(bool rxOnly, const std::string& path);
  void GetFileParameter(CConfigSectionFile& file, int number, int first1, int last1, int first2,
                        int last2);
  void CopyFile920(CConfigSectionFile& file, int first1, int last1, int first2, int last2);
  void CopyFile921(CConfigSectionFile& file, int first1, int last1, int first2, int last2);

 private:
  std::size_t CheckListPosition(const CParamIndex& index) const;
  void CheckRuleShapes();
  // The parts of GetRadioData (AlignRadioData.cpp): one record of each shape.
  void ReadRadioList(const AlignParamRow& row, ByteReader& values, std::size_t size);
  void ReadRadioMatrix(const AlignParamRow& row, ByteReader& values, std::size_t size);
  void ReadRadioSingle(const AlignParamRow& row, ByteReader& values, std::size_t size);
  void ReadRadioHardwareCode(const AlignParamRow& row, ByteReader& values, std::size_t size);
  // Reads one value of a fixed-size type into the element.
  void ReadRadioValue(const CParamIndex& index, int type, ByteReader& values);
  // Level-1 check of the stored value: marks it present, or defaults it and marks it missing.
  void AcceptIfValid(const CParamIndex& index);
  void CopyFileCoefficients(CConfigSectionFile& file, int number, int first1, int last1, int first2,
                            int last2);

  AlignHost& m_host;
  std::array<std::uint8_t, kAlignCheckListSize> m_checkList;
};
