// The table of relations drives these checks: every reference is crossed with every row command
// of the list it names, on the row it names and on a row before it, and after each the store,
// the text file saved from it and the customisation a simulated radio took from a download name
// the same rows as before, or none with the user told. A check that the table is whole stands
// beside them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ArchiveInMemory.h"
#include "InstalledStoreFixture.h"
#include "StoreSnapshot.h"
#include "model/CustomisationRows.h"
#include "model/ListRows.h"
#include "model/Relations.h"
#include "model/TalkGroupTable.h"
#include "radio/codec/CustomisationDecoder.h"
#include "radio/codec/DownloadImageEncoder.h"
#include "radio/codec/ParameterListCheck.h"
#include "tests/sim/SimCustomisation.h"

namespace {

using relations::ListId;
using relations::Lost;
using relations::Reference;
using relations::RowList;

// The customisation's values, each written one noted with what it held, so that a case puts back
// what it changed.
class UndoableRows : public RowStore {
 public:
  explicit UndoableRows(RowStore& store) : m_store(store) {}
  ~UndoableRows() override { Undo(); }

  void Undo() {
    for (auto it = m_before.rbegin(); it != m_before.rend(); ++it)
      m_store.SetStoredValue(it->first, it->second);
    m_before.clear();
    m_noted.clear();
  }

  std::string GetText(const CParamIndex& index) override { return m_store.GetText(index); }
  long GetStoredNumber(const CParamIndex& index) override { return m_store.GetStoredNumber(index); }
  bool SetText(const CParamIndex& index, const std::string& text) override {
    Note(index);
    return m_store.SetText(index, text);
  }
  bool SetStoredNumber(const CParamIndex& index, long number) override {
    Note(index);
    return m_store.SetStoredNumber(index, number);
  }
  StoredValue GetStoredValue(const CParamIndex& index) override {
    return m_store.GetStoredValue(index);
  }
  void SetStoredValue(const CParamIndex& index, const StoredValue& stored) override {
    Note(index);
    m_store.SetStoredValue(index, stored);
  }
  std::string GetDefault(const CParamIndex& index) override { return m_store.GetDefault(index); }
  bool SetDefault(const CParamIndex& index) override {
    Note(index);
    return m_store.SetDefault(index);
  }

 private:
  void Note(const CParamIndex& index) {
    if (m_noted.insert(index.GetKey()).second)
      m_before.emplace_back(index, m_store.GetStoredValue(index));
  }

  RowStore& m_store;
  std::set<std::uint32_t> m_noted;
  std::vector<std::pair<CParamIndex, StoredValue>> m_before;
};

// How the check makes a row of a list in use with a value of its own, and tells the row by it:
// the talk group by its alias, a folder by its name, a status by its text, a system by its
// alias, a member or quick group by the talk group it holds.
struct RowMaker {
  ListId list;
  std::function<void(RowStore&, int instance, int row)> make;
  std::function<std::string(RowStore&, int instance, int row)> identity;
};

std::string KeyText(RowStore& store, ListId id, int instance, int row) {
  return store.GetText(relations::List(id).Key(instance, row));
}

const std::vector<RowMaker>& RowMakers() {
  static const std::vector<RowMaker> makers = {
      {ListId::TalkGroups,
       [](RowStore& store, int, int row) {
         store.SetText(talk_groups::FieldIndex(row + 1, 1), std::to_string(row + 1));
         store.SetText(talk_groups::FieldIndex(row + 1, 2), "TG" + std::to_string(row));
       },
       [](RowStore& store, int, int row) {
         return store.GetText(talk_groups::FieldIndex(row + 1, 2));
       }},
      {ListId::UdslMembers,
       [](RowStore& store, int instance, int row) {
         store.SetText(CParamIndex(3360, instance, row), std::to_string(row + 1));
       },
       [](RowStore& store, int instance, int row) {
         return KeyText(store, ListId::UdslMembers, instance, row);
       }},
      {ListId::TrunkedQuickGroups,
       [](RowStore& store, int, int row) {
         store.SetText(CParamIndex(3471, row), std::to_string(row + 1));
       },
       [](RowStore& store, int, int row) {
         return KeyText(store, ListId::TrunkedQuickGroups, 0, row);
       }},
      {ListId::Folders,
       [](RowStore& store, int, int row) {
         store.SetText(talk_groups::FolderName(row), "Folder" + std::to_string(row));
         store.SetText(talk_groups::FolderFlags(row), "1");
       },
       [](RowStore& store, int, int row) { return KeyText(store, ListId::Folders, 0, row); }},
      {ListId::Statuses,
       [](RowStore& store, int, int row) {
         store.SetText(CParamIndex(3125, row + 2), std::to_string(40000 + row));
         store.SetText(CParamIndex(3120, row + 2), "S" + std::to_string(row));
       },
       [](RowStore& store, int, int row) { return store.GetText(CParamIndex(3120, row + 2)); }},
      {ListId::Systems,
       [](RowStore& store, int, int row) {
         store.SetText(CParamIndex(1101, row + 1), std::to_string((262 + row) * 16384 + 1));
         store.SetText(CParamIndex(1121, row + 1), "Net" + std::to_string(row));
       },
       [](RowStore& store, int, int row) { return store.GetText(CParamIndex(1121, row + 1)); }},
  };
  return makers;
}

const RowMaker& MakerOf(ListId id) {
  for (const RowMaker& maker : RowMakers())
    if (maker.list == id) return maker;
  throw std::logic_error("no row maker");
}

// A row command of the program, on row `row` of a list's instance.
struct Command {
  const char* name;
  std::function<bool(const RowList&)> offered;
  std::function<void(CListRows&, RowStore&, const RowList&, int instance, int row)> run;
};

bool OneOf(const RowList& list, std::initializer_list<ListId> ids) {
  return std::find(ids.begin(), ids.end(), list.id) != ids.end();
}

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"Delete",
       [](const RowList& list) {
         return OneOf(list, {ListId::TalkGroups, ListId::Folders});
       },
       [](CListRows& rows, RowStore&, const RowList& list, int instance, int row) {
         rows.Remove(list.id, instance, row);
       }},
      {"Insert", [](const RowList& list) { return OneOf(list, {ListId::TalkGroups}); },
       [](CListRows& rows, RowStore&, const RowList& list, int instance, int row) {
         rows.OpenAfter(list.id, instance, row);
       }},
      // The rows in use in the reverse order.
      {"Sort", [](const RowList& list) { return OneOf(list, {ListId::TalkGroups}); },
       [](CListRows& rows, RowStore&, const RowList& list, int instance, int) {
         std::vector<int> order(rows.CountInUse(list.id, instance));
         for (std::size_t p = 0; p < order.size(); ++p)
           order[p] = static_cast<int>(order.size() - 1 - p);
         rows.Reorder(list.id, instance, order);
       }},
      {"Move", [](const RowList& list) { return OneOf(list, {ListId::Folders}); },
       [](CListRows& rows, RowStore&, const RowList& list, int instance, int row) {
         rows.Exchange(list.id, instance, row, row + 1);
       }},
      {"Row box",
       [](const RowList& list) {
         return OneOf(list, {ListId::UdslMembers, ListId::TrunkedQuickGroups, ListId::Statuses,
                             ListId::Systems});
       },
       [](CListRows& rows, RowStore&, const RowList& list, int instance, int row) {
         rows.RowBox(list.id, instance, row);
       }},
      // The value that frees the row, typed into its key.
      {"Typed end value",
       [](const RowList& list) {
         return OneOf(list, {ListId::UdslMembers, ListId::Statuses, ListId::Systems});
       },
       [](CListRows& rows, RowStore& store, const RowList& list, int instance, int row) {
         const CParamIndex key = list.Key(instance, row);
         store.SetText(key, list.columns[0].free.text);
         rows.KeepShape(key);
       }},
      {"Set to Default", [](const RowList&) { return true; },
       [](CListRows& rows, RowStore& store, const RowList& list, int instance, int row) {
         const CParamIndex key = list.Key(instance, row);
         if (!rows.SetToDefault(key)) store.SetDefault(key);
       }},
  };
  return commands;
}

// One reference with the rows it names: which elements hold it, and what names what.
class NamedRows {
 public:
  NamedRows(const Reference& reference, int instance) : m_reference(reference) {
    if (reference.heldBy) {
      const RowList& holder = relations::List(*reference.heldBy);
      for (int row = 0; row < holder.rows; ++row) m_elements.push_back(holder.Key(0, row));
    } else {
      for (int k = 0; k < reference.Count(); ++k)
        if (reference.TargetInstance(k) == instance) {
          m_elements.push_back(reference.Element(k));
          m_ks.push_back(k);
          break;
        }
    }
  }

  // Makes the first elements name rows `rows` of the target.
  void Name(RowStore& store, const std::vector<int>& rows) {
    for (std::size_t i = 0; i < rows.size() && i < m_elements.size(); ++i) {
      if (!m_reference.heldBy && m_reference.selector)
        store.SetStoredNumber(m_reference.selector(m_ks[i]), m_reference.selectorValue);
      store.SetText(m_elements[i], std::to_string(m_reference.ValueOf(rows[i])));
    }
  }

  // The identities of the rows named, in element order; a row out of use is "(free)" and a value
  // that names no row is left out.
  std::vector<std::string> Identities(RowStore& store, int instance) {
    const RowList& target = relations::List(m_reference.target);
    const RowMaker& maker = MakerOf(target.id);
    std::vector<std::string> named;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
      if (!m_reference.heldBy && m_reference.selector &&
          store.GetStoredNumber(m_reference.selector(m_ks[i])) != m_reference.selectorValue)
        continue;
      const long value = store.GetStoredNumber(m_elements[i]);
      if (m_reference.lost != Lost::Told && value == m_reference.none) continue;
      const int row = m_reference.RowOf(value);
      if (row < 0 || row >= target.rows) continue;
      named.push_back(relations::InUse(target, store, instance, row)
                          ? maker.identity(store, instance, row)
                          : "(free)");
    }
    return named;
  }

  bool Told(const std::vector<std::string>& told) const {
    for (const std::string& line : told)
      for (const CParamIndex& element : m_elements)
        if (line.find(ParamMessagePrefix(element)) != std::string::npos) return true;
    return false;
  }

 private:
  const Reference& m_reference;
  std::vector<CParamIndex> m_elements;
  std::vector<int> m_ks;
};

// Every reference the program keeps sound itself: the folder index of a UDSL member is found again
// by the pass, and an owner byte always names the folder that holds it.
std::vector<int> CrossedReferences() {
  std::vector<int> crossed;
  for (std::size_t i = 0; i < relations::References().size(); ++i) {
    const Reference& reference = relations::References()[i];
    if (reference.lost == Lost::Rederived || reference.lost == Lost::Holder) continue;
    if (reference.heldBy && reference.heldBy != ListId::UdslMembers &&
        reference.heldBy != ListId::TrunkedQuickGroups)
      continue;  // the other lists of members behave as these two
    crossed.push_back(static_cast<int>(i));
  }
  return crossed;
}

class RelationsCrossing : public InstalledStoreFixture, public ::testing::WithParamInterface<int> {
 protected:
  using Bytes = std::vector<std::uint8_t>;

  // A file's header carries the time it was saved.
  RelationsCrossing() {
    host.now.tm_year = 2006 - 1900;
    host.now.tm_mday = 4;
  }

  // What the customisation holds once saved as a text file and opened again.
  CustomisationStore& Reopened() {
    const std::string file = SaveToBytes(*store, "crossed.cst");
    LoadFromBytes(*m_reopened, "crossed.cst", file);
    return *m_reopened;
  }

  // What a simulated radio holds after a download of the customisation.
  CustomisationStore& Downloaded() {
    const sim::ReplacementNumbering mapping;
    Questions questions;
    store->ClearDownloadList();
    CheckParameterList(*store, ParseParameterList(m_parameterList.data(), m_parameterList.size()),
                       false, mapping, questions);
    const Bytes image = BuildDownloadImage(*store, true, mapping);
    store->ClearDownloadList();
    EXPECT_TRUE(m_radio.TakeImage(image));
    const Bytes data = m_radio.UploadData();
    const CustomisationDecodeResult decoded =
        DecodeCustomisationData(*m_downloaded, data.data(), data.size(), mapping, {true, false});
    EXPECT_TRUE(decoded.succeeded) << decoded.failureMessage;
    return *m_downloaded;
  }

 private:
  static std::unique_ptr<CustomisationStore> Blank(const std::string& ruleFile) {
    auto blank = std::make_unique<CustomisationStore>(0, 0, ruleFile.c_str(), 3);
    blank->SetDefaults();
    return blank;
  }

  class Questions : public ParameterListQuestions {
   public:
    UnknownParameterAnswer AskCarryUnknown(const std::string&) override {
      return UnknownParameterAnswer::Cancel;
    }
    bool AskIgnoreMismatch(const std::string&) override { return true; }
    void Warning(const std::string&) override {}
    void Critical(const std::string&) override {}
  };

  std::unique_ptr<CustomisationStore> m_reopened = Blank(host.ruleFilePath);
  std::unique_ptr<CustomisationStore> m_downloaded = Blank(host.ruleFilePath);
  sim::SimCustomisation m_radio{host.ruleFilePath, sim::Numbering::Replacement};
  const Bytes m_parameterList = m_radio.ParameterListReply();
};

TEST_P(RelationsCrossing, EveryRowCommandLeavesTheReferenceNamingItsRowOrNoneWithTheUserTold) {
  const Reference& reference = relations::References().at(GetParam());
  const RowList& target = relations::List(reference.target);
  const RowMaker& maker = MakerOf(target.id);
  const int instance = reference.heldBy ? 0 : reference.TargetInstance(0);
  const int named = reference.firstNamed + 2;
  const CParamIndex reference0 =
      reference.heldBy ? relations::List(*reference.heldBy).Key(0, 0) : reference.Element(0);
  SCOPED_TRACE(ParamMessagePrefix(reference0) + "names " + target.describe(instance, named));
  CustomisationRows stored(*store);
  for (const Command& command : Commands()) {
    if (!command.offered(target)) continue;
    for (const int acted : {named, named - 1}) {
      SCOPED_TRACE(std::string(command.name) + " on " + target.describe(instance, acted));
      UndoableRows values(stored);
      for (int row = reference.firstNamed; row < reference.firstNamed + 4; ++row)
        maker.make(values, instance, row);
      NamedRows names(reference, instance);
      names.Name(values, {named, named + 1});
      const std::vector<std::string> expected = names.Identities(values, instance);

      CListRows rows(values);
      command.run(rows, values, target, instance, acted);

      // Each row named is named still, or no longer named with the user told; nothing names a
      // row it did not name before, but a reference that has no none, which is told.
      const std::vector<std::string> now = names.Identities(values, instance);
      std::vector<std::string> kept;
      for (const std::string& identity : expected)
        if (std::find(now.begin(), now.end(), identity) != now.end()) kept.push_back(identity);
      const bool told = names.Told(rows.Told());
      if (!(reference.lost == Lost::Told && told)) {
        EXPECT_EQ(now, kept) << CListRows::Joined(rows.Told(), "\n");
      }
      if (kept != expected) {
        EXPECT_TRUE(told) << CListRows::Joined(rows.Told(), "\n");
      }

      // The file saved and the radio written name the same rows (once for each command: a file
      // or a download takes the values as they are, whichever row was acted on).
      if (acted != named) continue;
      CustomisationRows reopened(Reopened());
      EXPECT_EQ(names.Identities(reopened, instance), now) << "in the file";
      CustomisationRows downloaded(Downloaded());
      EXPECT_EQ(names.Identities(downloaded, instance), now) << "in the radio";
    }
  }
}

std::string ReferenceName(const ::testing::TestParamInfo<int>& info) {
  const Reference& reference = relations::References().at(info.param);
  const CParamIndex element =
      reference.heldBy ? relations::List(*reference.heldBy).Key(0, 0) : reference.Element(0);
  std::string name = "Param" + std::to_string(element.GetIndex());
  if (reference.selector) name += "Type" + std::to_string(reference.selectorValue);
  return name;
}

INSTANTIATE_TEST_SUITE_P(References, RelationsCrossing, ::testing::ValuesIn(CrossedReferences()),
                         ReferenceName);

// The last row a reference may name.
int LastNamed(const Reference& reference) {
  return reference.lastNamed < 0 ? relations::List(reference.target).rows - 1 : reference.lastNamed;
}

// The references whose rows are followed by the row commands: all but those kept sound by their
// own rule (a UDSL member's folder, an owner byte).
std::vector<int> FollowingReferences() {
  std::vector<int> following;
  for (std::size_t i = 0; i < relations::References().size(); ++i) {
    const Lost lost = relations::References()[i].lost;
    if (lost != Lost::Rederived && lost != Lost::Holder) following.push_back(static_cast<int>(i));
  }
  return following;
}

class RowsNamed : public InstalledStoreFixture, public ::testing::WithParamInterface<int> {};
class RelationsTableTest : public InstalledStoreFixture {};

// The first and the last row a reference may name are named and followed: moved (a row before
// them taken away, or exchanged with a row it may name where each row stands on its own), the
// reference names the same row; taken away, it names it no longer and the user is told, or,
// where it has no none, it still names it, told.
TEST_P(RowsNamed, TheFirstAndLastRowsAReferenceMayNameAreFollowed) {
  const Reference& reference = relations::References().at(GetParam());
  const RowList& target = relations::List(reference.target);
  const RowMaker& maker = MakerOf(target.id);
  const int instance = reference.heldBy ? 0 : reference.TargetInstance(0);
  CustomisationRows stored(*store);
  for (const int named : {reference.firstNamed, LastNamed(reference)}) {
    SCOPED_TRACE(target.describe(instance, named));
    for (const bool takenAway : {false, true}) {
      UndoableRows values(stored);
      for (int row = 0; row <= std::min(named + 1, target.rows - 1); ++row)
        maker.make(values, instance, row);
      NamedRows names(reference, instance);
      names.Name(values, {named});
      const std::vector<std::string> identity = names.Identities(values, instance);
      ASSERT_EQ(identity.size(), 1u);

      CListRows rows(values);
      if (takenAway) {
        rows.Remove(target.id, instance, named);
        if (reference.lost != Lost::Told) {
          EXPECT_EQ(names.Identities(values, instance), std::vector<std::string>{});
        }
      } else {
        if (target.shape != relations::Shape::FreeRows && named > 0)
          rows.Remove(target.id, instance, named - 1);
        else
          rows.Exchange(target.id, instance, named > reference.firstNamed ? named - 1 : named + 1,
                        named);
        EXPECT_EQ(names.Identities(values, instance), identity);
      }
      if (takenAway) {
        EXPECT_TRUE(names.Told(rows.Told())) << CListRows::Joined(rows.Told(), "\n");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(References, RowsNamed, ::testing::ValuesIn(FollowingReferences()),
                         ReferenceName);

// No reference's none names a row it may name, and every row it may name has a value of its
// own that its rule takes (a card's as the card's type has it).
TEST_F(RelationsTableTest, NoneNamesNoRowAndEveryRowHasItsValue) {
  for (const Reference& reference : relations::References()) {
    const CParamIndex element = reference.Element(0);
    SCOPED_TRACE(ParamMessagePrefix(element) + "names " +
                 relations::List(reference.target).describe(0, reference.firstNamed));
    EXPECT_FALSE(reference.MayName(reference.RowOf(reference.none)));
    if (reference.selector) SetRaw(reference.selector(0), std::to_string(reference.selectorValue));
    for (int row = reference.firstNamed; row <= LastNamed(reference); ++row) {
      const long value = reference.ValueOf(row);
      EXPECT_NE(value, reference.none) << row;
      EXPECT_EQ(reference.RowOf(value), row);
      std::string refusal;
      EXPECT_TRUE(store->Validate(element, std::to_string(value), refusal)) << row << refusal;
    }
  }
}

// Whether a rule's name reads as a row of a list, a place in one or a slot of one.
bool ReadsAsARow(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* word :
       {"member", "quick group", "selected", "folder", "card target", "card type",
        "synchronization source", "subject menu", "network identity", "country code",
        "dmo identity", "status number", "status menu text", "status position report",
        "status time stamping", "directory", "talk group number", "udsl"})
    if (name.find(word) != std::string::npos) return true;
  return false;
}

// The parameters whose names read so that are neither a row nor a reference of the table.
const std::map<int, const char*> kNotInTheTable = {
    {3110, "whether the directory may be edited on the radio: a setting of the whole list"},
    {3151, "a status number the red key sends, not a row of the status list"},
    {3152, "a status number the green key sends, not a row of the status list"},
    {3160, "the status numbers of the quick status messages, not rows of the status list"},
    {3733, "the status number sent at transmit inhibit on, not a row of the status list"},
    {3734, "the status number sent at transmit inhibit off, not a row of the status list"},
    {3741, "the green key's status number, not a row of the status list"},
    {3744, "the red key's status number, not a row of the status list"},
    {3226, "the radio settings card of each quick group's place: quick groups never move"},
    {3363, "the card flags of the ten UDSLs, which no command adds, takes away or moves"},
    {3430, "a legacy card's type: it says which list its target names"},
    {3431, "a card's type: it says which list its target names"},
    {3590, "an indication setting"},
    {3691, "whether the radio shows talk group numbers: a setting"},
    {3595, "an indication setting"},
    {3692, "whether the radio shows folder slot numbers: a setting"},
};
// The emergency status (entry 1 of the status lists) is no row of the list of statuses.
bool IsEmergencyStatus(const CParamIndex& index) {
  const int number = index.GetIndex();
  return (number == 3120 || number == 3125 || number == 3127 || number == 8141) &&
         index.GetSubIndex1() == 1;
}

// Every element whose rule reads as a row of a list, a place in one or a slot of one is in the
// table, or the list above says why not; and every element of the table is one the rules know.
TEST_F(RelationsTableTest, TheTableIsWhole) {
  for (const CParamIndex& index : StoredElements(*store)) {
    if (!ReadsAsARow(store->GetName(index)) || relations::IsInTable(index) ||
        kNotInTheTable.contains(index.GetIndex()) || IsEmergencyStatus(index))
      continue;
    ADD_FAILURE() << ParamMessagePrefix(index) << store->GetName(index)
                  << " is in no list or reference of the table";
  }
  for (const RowList& list : relations::Lists())
    for (int instance = 0; instance < list.instances; ++instance)
      for (int row = 0; row < list.rows; ++row)
        for (const relations::Column& column : list.columns) {
          const CParamIndex element = column.element(instance, row);
          if (!(element == CParamIndex())) {
            EXPECT_TRUE(store->HoldsParameter(element)) << ParamMessagePrefix(element);
          }
        }
  for (const Reference& reference : relations::References())
    for (int k = 0; k < reference.Count(); ++k)
      EXPECT_TRUE(store->HoldsParameter(reference.Element(k)))
          << ParamMessagePrefix(reference.Element(k));
}

}  // namespace
