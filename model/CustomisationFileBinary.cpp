/*
 * Writes a customisation store to an archive as binary records, and reads such records back as
 * staged values. The writer walks the store with an iterator and saves either each element or, for
 * the extra-type form, one image per number. The reader takes records one at a time until the end
 * marker and passes each value to the CustomisationLoad. Records carry no field names or overall
 * length, so both directions must handle the same fields in the same order and widths.
 */
#include "model/CustomisationFileBinary.h"

#include <cstdio>
#include <string>

#include "model/BinaryArchive.h"
#include "model/CharacterSet.h"
#include "model/CustomisationLoad.h"
#include "model/CustomisationStore.h"
#include "model/ExtraTypeImages.h"
#include "model/ParamIterator.h"
#include "model/StoredLetters.h"
#include "model/TabIndex.h"
#include "platform/CodePage.h"

namespace {

// Serves twice: as the index number at which the store's iterator has run out, and as the 32-bit
// word that closes the records. A parameter numbered 65535 would therefore end a file early.
constexpr std::uint32_t kEndMarker = 0xFFFF;
constexpr int kHardwareCodeNumber = 901;

// Goes field by field, so no struct padding reaches the file: 14 bytes of numbers, 128 of user
// text and 370 reserved make 512, the kFormLeadingBytes by which a file's form is told. ReadHeader
// must mirror any change.
void WriteHeader(CArchive& ar, const CustomisationFileHeader& header) {
  ar << header.programmerIdentity << header.programmerVersion << header.fileIdentity << header.year
     << header.month << header.day << header.hour << header.minute << header.second;
  ar.Write(header.userText.data(), header.userText.size());
  ar.Write(header.reserved.data(), header.reserved.size());
}

void ReadHeader(CArchive& ar, CustomisationFileHeader& header) {
  ar >> header.programmerIdentity >> header.programmerVersion >> header.fileIdentity >>
      header.year >> header.month >> header.day >> header.hour >> header.minute >> header.second;
  ar.Read(header.userText.data(), header.userText.size());
  ar.Read(header.reserved.data(), header.reserved.size());
}

// The sub-indices matter for some numbers: 3305 with second sub-index 6 is left out, while 3305
// with second sub-index 5 is kept.
bool LeftOutOfTemplate(const CParamIndex& index) {
  const int number = index.GetIndex();
  if ((number == 1000 || number == 1010) && index.IsSingle()) return true;
  if (number == 1220 || number == 1160 || number == 1161) return true;
  return number >= 3300 && number <= 3309 && index.GetSubIndex2() == 6;
}

// Four 32-bit values, 16 bytes in all. The number comes first because LoadParameter reads it alone
// to test for the end marker.
void WriteIndex(CArchive& ar, const CParamIndex& index, int type) {
  ar << static_cast<std::int32_t>(index.GetIndex())
     << static_cast<std::int32_t>(index.GetSubIndex1())
     << static_cast<std::int32_t>(index.GetSubIndex2()) << static_cast<std::int32_t>(type);
}

// Applies the limit that LoadRecord enforces, so an image too long to be read back is refused at
// saving. The 32-bit count in front tells the reader how many bytes follow.
void WriteExtraBytes(CArchive& ar, const CParamIndex& index, const std::string& bytes) {
  if (bytes.size() > kMaxExtraImageBytes)
    throw CRulesError(ParamMessagePrefix(index) + std::to_string(bytes.size()) +
                          " bytes of extra data are more than the " +
                          std::to_string(kMaxExtraImageBytes) + " a customisation file holds",
                      0);
  ar << static_cast<std::uint32_t>(bytes.size());
  ar.Write(bytes.data(), bytes.size());
}

// One typed record: the element's index, its type and its value.
void SaveParameter(CustomisationStore& store, CArchive& ar, const CParamIndex& index) {
  const int type = store.GetParameterType(index);
  // The value is fetched before the index is written, so a fetch that throws leaves no index
  // without a value in the archive.
  const ElementValue value = ReadElementValue(store, index);
  WriteIndex(ar, index, type);
  switch (type) {
    case TYPE_BIT:
      ar << std::get<std::int32_t>(value);
      break;
    case TYPE_BYTE:
      ar << std::get<std::uint8_t>(value);
      break;
    case TYPE_WORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
      ar << std::get<std::uint16_t>(value);
      break;
    case TYPE_SWORD:
      // The sign travels as a bit pattern: -2 is written as 0xFFFE.
      ar << static_cast<std::uint16_t>(std::get<std::int16_t>(value));
      break;
    case TYPE_SSI:
      ar << std::get<std::uint32_t>(value);
      break;
    case TYPE_BINARY:
    case TYPE_NUMERIC: {
      const auto& text = std::get<std::string>(value);
      CheckValueTextLength(index, text.size());
      ar.WriteString(text);
      break;
    }
    case TYPE_STRING: {
      // Letters the 8-bit text lacks (a 16-bit set's text keeps them in its 16-bit copy) go as a
      // string of 16-bit characters, which every reader of these files takes.
      const auto& text = std::get<std::string>(value);
      CheckValueTextLength(index, text.size());
      // The 16-bit form is used only when the set is Ucs2 and the code page cannot hold every
      // letter. A Ucs2 text that fits the code page whole still goes out as an 8-bit string.
      if (character_set::FormOf(store, index) == character_set::LetterForm::Ucs2)
        if (const std::u16string letters = character_set::LettersOf(store, index);
            !platform::ToCodePage(letters, character_set::TextCodePageOf(store)).IsWhole()) {
          ar.WriteWideString(letters);
          break;
        }
      ar.WriteString(text);
      break;
    }
    case TYPE_TSI: {
      const auto& tsi = std::get<typeTSI>(value);
      ar << tsi.mcc << tsi.mnc << tsi.ssi;
      break;
    }
    case TYPE_12NC: {
      const auto& code = std::get<type12NC>(value);
      ar << code.first << code.second << code.third;
      break;
    }
    case TYPE_PACKDATE: {
      const auto& date = std::get<typePACKDATE>(value);
      ar << date.week << date.year;
      break;
    }
    case TYPE_EXTRA: {
      const auto& bytes = std::get<ExtraBytes>(value);
      WriteExtraBytes(ar, index, std::string(bytes.begin(), bytes.end()));
      break;
    }
    default:
      throw CRulesError("CParamData::SaveParameter: Invalid Parameter Type", 0);
  }
}

// One extra-type record holding the whole parameter number of `index`.
void SaveNumberAsExtraRecord(CustomisationStore& store, CArchive& ar, const CParamIndex& index) {
  std::string image;
  // A number already stored as extra data keeps its bytes as they are; for other types the image
  // is built from the store.
  if (store.GetParameterType(index) == TYPE_EXTRA) {
    const auto bytes = std::get<ExtraBytes>(ReadElementValue(store, index));
    image.assign(bytes.begin(), bytes.end());
  } else {
    image = BuildParameterImage(store, index);
  }
  // Drops the sub-indices, since `index` is just the first element met of its number and the image
  // covers the others.
  WriteIndex(ar, CParamIndex(index.GetIndex()), TYPE_EXTRA);
  WriteExtraBytes(ar, index, image);
}

// The value of a typed record, read by the record's type code.
ElementValue ReadTypedValue(CArchive& ar, int fileType) {
  switch (fileType) {
    case TYPE_BIT: {
      std::int32_t bit = 0;
      ar >> bit;
      // Any non-zero file value becomes 1, so a stored 5 is staged as 1.
      return static_cast<std::int32_t>(bit != 0);
    }
    case TYPE_BYTE: {
      std::uint8_t byte = 0;
      ar >> byte;
      return byte;
    }
    case TYPE_WORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
    case TYPE_SWORD: {
      std::uint16_t word = 0;
      ar >> word;
      // The word is read unsigned for all four types; the type code goes along so that TYPE_SWORD
      // can be told from the others.
      return IntegerElementValue(fileType, word);
    }
    case TYPE_SSI: {
      std::uint32_t ssi = 0;
      ar >> ssi;
      return ssi;
    }
    case TYPE_TSI: {
      std::uint16_t mcc = 0, mnc = 0;
      std::uint32_t ssi = 0;
      ar >> mcc >> mnc >> ssi;
      char text[48];
      // typeTSI is built from text here, so the numbers are padded to 4, 5 and 8 digits: 234, 14
      // and 1234567 give "0234 00014 01234567". The widest values need 23 bytes with the
      // terminator, well within the buffer.
      std::snprintf(text, sizeof text, "%04u %05u %08lu", unsigned{mcc}, unsigned{mnc},
                    static_cast<unsigned long>(ssi));
      return typeTSI(text);
    }
    case TYPE_12NC: {
      type12NC code;
      ar >> code.first >> code.second >> code.third;
      return code;
    }
    case TYPE_PACKDATE: {
      typePACKDATE date;
      ar >> date.week >> date.year;
      return date;
    }
    default:
      // Text and extra types never get here, as LoadRecord handles them first.
      throw CRulesError("CParamData::LoadParameter: Invalid Parameter Type", 0);
  }
}

// The rest of one record, whose index is read: its value, checked against the store and staged.
void LoadRecord(CustomisationLoad& load, CArchive& ar, const CParamIndex& index, int fileType) {
  if (index.GetIndex() == kHardwareCodeNumber) {
    // The string is read only to bring the archive to the next record. The load's hardware code is
    // the one that ReadBinaryCustomisation takes from behind the header.
    ar.ReadString(kMaxValueTextLength);
    return;
  }
  // Two types are in play from here: `fileType` decides how the bytes are read, `type` is the one
  // the value is staged under.
  const int type = load.PrepareParameterLoad(fileType, index);
  if (fileType == TYPE_EXTRA) {
    std::uint32_t count = 0;
    ar >> count;
    // Checked before the buffer is allocated, so a damaged count such as 0xFFFFFFFF cannot ask for
    // 4 GB.
    if (count > kMaxExtraImageBytes || count > ar.Remaining())
      throw CArchiveException("Extra data length out of range");
    std::string bytes(count, '\0');
    ar.Read(bytes.data(), count);
    StageParameterImage(load, index, type, reinterpret_cast<const unsigned char*>(bytes.data()),
                        count);
    return;
  }
  if (fileType == TYPE_BINARY || fileType == TYPE_NUMERIC || fileType == TYPE_STRING) {
    // A 16-bit string's letters are read in the file's character set once the whole file is in,
    // and so is the 16-bit copy of an 8-bit text (Commit).
    auto text = ar.ReadAnyString(kMaxValueTextLength);
    if (auto* letters = std::get_if<std::u16string>(&text))
      load.Stage({index, std::string(), std::move(*letters)}, type);
    else
      load.Stage({index, std::get<std::string>(std::move(text)), std::nullopt}, type);
    return;
  }
  load.Stage({index, ReadTypedValue(ar, fileType), std::nullopt}, type);
}

// The failure of a record, of the same kind, with the record's parameter named in front, so
// that the user learns which parameter of the file is wrong.
[[noreturn]] void RethrowNaming(const CParamIndex& index) {
  try {
    // Rethrows the exception being handled, so this function may be called only from inside a
    // catch block. The archive exception is caught first to keep its kind; behind the CRulesError
    // handler it would turn into a plain CRulesError.
    throw;
  } catch (const CArchiveException& error) {
    throw CArchiveException(ParamMessagePrefix(index) + error.GetMessage());
  } catch (const CRulesError& error) {
    throw CRulesError(ParamMessagePrefix(index) + error.GetMessage(), error.GetCode());
  }
}

// One record into `load`; false at the end marker.
bool LoadParameter(CustomisationLoad& load, CArchive& ar, int& number) {
  std::int32_t fileNumber = 0;
  // Read outside the try block, because until it succeeds there is no parameter to name in a
  // message.
  ar >> fileNumber;
  number = fileNumber;
  // The marker stands alone, without sub-indices or type, so the test must come before those are
  // read.
  if (static_cast<std::uint32_t>(fileNumber) == kEndMarker) return false;
  // Starts with the number alone, so that a file ending within the sub-indices still yields a
  // message naming the parameter; the full index replaces it once read.
  CParamIndex index(fileNumber);
  try {
    std::int32_t subIndex1 = 0, subIndex2 = 0, fileType = 0;
    ar >> subIndex1 >> subIndex2 >> fileType;
    index = CParamIndex(fileNumber, subIndex1, subIndex2);
    LoadRecord(load, ar, index, fileType);
  } catch (const CRulesError&) {
    RethrowNaming(index);
  }
  return true;
}

}  // namespace

// The comparison is case-sensitive and expects lower case, as CustomisationFileExtension returns
// it: "CST" would give Typed.
BinaryRecordForm BinaryRecordFormFor(const std::string& extension) {
  if (extension == "cst") return BinaryRecordForm::ExtraType;
  if (extension == "ctt") return BinaryRecordForm::Template;
  return BinaryRecordForm::Typed;
}

void WriteBinaryCustomisation(CustomisationStore& store, CArchive& ar, BinaryRecordForm form) {
  // Its records are the radio's 8-bit images.
  if (form == BinaryRecordForm::ExtraType) character_set::RefuseLettersOnlyInCopies(store);
  // The header goes out as the store holds it, so any stamping has to be done before this call.
  WriteHeader(ar, store.GetFileHeader());
  const std::string hardwareCode = store.GetHardwareCode();
  CheckHardwareCodeLength(hardwareCode.size());
  ar.WriteString(hardwareCode);
  // The tab-group words are placeholders: written as zero here, and skipped by the reader whatever
  // they hold.
  for (int group = 0; group < kTabCount; ++group) ar << std::uint32_t{0};

  CParamIterator iterator(&store);
  CParamIndex index;
  int lastNumber = -1;
  for (iterator.First(index); index.GetIndex() != static_cast<int>(kEndMarker);
       iterator.Next(index)) {
    if (form == BinaryRecordForm::ExtraType) {
      // Relies on the iterator giving all elements of a number in a row: 3300, 3300, 3301 gives
      // two records. A number that came back later would be written again.
      if (index.GetIndex() == lastNumber) continue;
      lastNumber = index.GetIndex();
      SaveNumberAsExtraRecord(store, ar, index);
    } else if (form == BinaryRecordForm::Typed || !LeftOutOfTemplate(index)) {
      SaveParameter(store, ar, index);
    }
  }
  ar << kEndMarker;
}

// Fills `load` as it goes, so after an exception it holds the header and the records read up to
// then, and must not be taken for a whole file.
void ReadBinaryCustomisation(CustomisationLoad& load, CArchive& ar) {
  ReadHeader(ar, load.header);
  load.hardwareCode = ar.ReadString(kMaxHardwareCodeLength);
  for (int group = 0; group < kTabCount; ++group) {
    std::uint32_t ignored = 0;
    ar >> ignored;
  }
  // Set by LoadParameter even at the end marker, but the loop stops before that value is noted.
  int number = 0;
  while (LoadParameter(load, ar, number)) load.NoteNumber(number);
}
