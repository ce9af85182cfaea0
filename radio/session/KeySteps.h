#pragma once
// The key-material and security-update chains of the session engine:
//  - the security update (steps 64, 66, 61, 62, 63, 65) writes the security setting, the master
//    PIN and the master reset PIN that the security pages ask for, then restarts the radio;
//  - the radio's identity for the key database (68 to 70) reads its TEI, after which the
//    frame selects the radio's keys and asks the user;
//  - the key programming (72 to 77, 82) writes either the radio's keys from the key database,
//    recording each key's status and the status reports, or one SCK entry of a document. The
//    keys of the database go only to the radio whose TEI chose them: a delivery reads the TEI of
//    the radio connected first (71).
// Each start refuses (false) while another operation runs, so that no chain is started over a
// running one. A chain whose radio the link loses (switched off and on, silent, unplugged), or
// that the program's close stops, ends there: a radio that was off has lost its preparation, so
// nothing is sent to it again. The user is told what the radio may hold and what to repeat, and
// a delivery's records and reports name only the keys the radio acknowledged in the prepared
// session, however it ends.

#include "radio/keys/SsckKeyRow.h"
#include "radio/session/CutOff.h"
#include "radio/session/ResetPinBar.h"

#include <cstddef>
#include <string>
#include <vector>

class CSessionEngine;
class CustomisationStore;
class KeyHost;

class CKeySteps {
 public:
  // The security update's mask: which of the three writes the page asks for.
  enum SecurityMask { kSecuritySetting = 1, kMasterPin = 2, kResetPin = 4 };
  // The key number of a delivery from the key database.
  static constexpr int kDatabaseKeys = -1;
  CKeySteps(CSessionEngine& engine, KeyHost& host);

  // WM_PROGRAM_SECURITY: writes what `mask` and the security pages ask for into the radio, from
  // `document`, which must stay alive until the engine is idle again.
  bool StartSecurityUpdate(int mask, CustomisationStore& document);
  // Quick SSCK delivery: reads the connected radio's identity ("Reading TEI and ITSI").
  bool StartIdentityRead();
  // WM_PROGRAM_SSCK_KEY: writes SCK entry `key` (0 to 31) of `document`.
  bool StartSingleKey(int key, CustomisationStore& document);
  // The user chose UPDATE: writes `rows` (the radio's keys from the key database).
  bool StartDatabaseDelivery(std::vector<SsckKeyRow> rows);

  // The connected radio's TEI (15 characters) as the identity read found it, and its ITSI,
  // which no operation reads from the radio, so it stays empty.
  const std::string& GetRadioTei() const { return m_strRadioTei; }
  const std::string& GetRadioItsi() const { return m_strRadioItsi; }

 private:
  // Where the security update's chain is entered; it goes down the list from there.
  enum class UpdatePoint { SecuritySetting, MasterPin, ResetPin, Reboot };
  // The SSCK transfer of the key programming: keys are written only while it is open.
  enum class Transfer { NotOpen, Open, Closed };

  bool CanStart() const;
  void RegisterSecurityUpdate();
  void RegisterIdentityRead();
  void RegisterKeyProgramming();
  int NextUpdateStep(UpdatePoint point) const;
  // The writes the security update makes from the prepared radio on, as its steps.
  std::vector<int> SecurityWrites() const;
  CustomisationStore& Document() const;
  // Moves to the next database row that names one of the radio's keys; the rows passed over
  // are not written and keep status 0. Then step 75 for that row, or 76 after the last.
  void NextRecord();
  // Records the current row's status and moves past it, then gives it to the key database.
  void RecordAndTell();
  // Ends a database delivery, however it ends. Once the transfer was opened every key the radio
  // has not acknowledged is recorded as not delivered, and the status reports are written;
  // returns the rows they report (none when no key was sent).
  std::vector<SsckKeyRow> EndDelivery();
  // What each chain tells when it is cut off (session::StepCutOff::told).
  std::string SecurityUpdateCutOff(session::Cut cut) const;
  std::string KeyProgrammingCutOff(session::Cut cut);

  CSessionEngine& m_engine;
  KeyHost& m_host;
  CustomisationStore* m_pCommsDoc = nullptr;
  int m_nSecurityMask = 0;
  int m_nSsckKeyNumber = 0;
  std::vector<SsckKeyRow> m_records;
  std::size_t m_nRecord = 0;
  Transfer m_transfer = Transfer::NotOpen;
  // The security update: the radio has been prepared, and the writes it acknowledged (steps).
  bool m_bSecurityPrepared = false;
  std::vector<int> m_securityTaken;
  std::string m_strRadioTei;
  std::string m_strRadioItsi;
  CResetPinBar m_resetPinBar;
};
