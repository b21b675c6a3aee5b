#pragma once
// The journal on disk of one change of a stored order in the DBF order
// tables (a re-save or a delete): the old values of every record of the
// order and the record count of each table, written in one piece before
// the first record changes (with no flush to disk: the kernel keeps what a
// killed process wrote), and kept locked by its writer until the last
// record is written. A writer that dies midway (kill, crash) leaves it
// unlocked: whoever next opens the order tables, loads an order or changes
// one takes the change back, so every order reads as one store, the old or
// the new. It does not guard against a power cut: neither it nor the order
// tables are flushed per save, so after one the disk may hold the
// journal's removal and not all of the records. The lock, not a process
// id, tells a live writer from a dead one: another workstation (or
// container) may have the same.
//
// The journals lie in the folder JOURNAL beside the header table, one file
// per change ("<random>.JNL"); a writer keeps the file of a change it ended
// for its next one under its name, marked as none (platform::HeldFile).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/dbf/DBF_Table.h"
#include "platform/AtomicWrite.h"

namespace orv::tables {

class OldValuesJournal {
 public:
  OldValuesJournal() = default;
  ~OldValuesJournal() { end(); }
  OldValuesJournal(OldValuesJournal&& other) noexcept;
  OldValuesJournal& operator=(OldValuesJournal&& other) noexcept;
  OldValuesJournal(const OldValuesJournal&) = delete;
  OldValuesJournal& operator=(const OldValuesJournal&) = delete;

  // Before a change of the order ordNumb whose header table is head: the
  // old values of records (each held locked by the caller) and the record
  // count of each of tables, so that records the change appends can be
  // found. On disk and locked when it returns true; false with error set
  // when it could not be written (then nothing may be changed). Without
  // values (a change that only marks records deleted, a delete) it keeps
  // the deleted marks only, and taking it back gives them back.
  bool begin(data::DBF_Table& head, const std::string& ordNumb,
             const std::vector<std::pair<data::DBF_Table*, long>>& records,
             const std::vector<data::DBF_Table*>& tables, std::string& error, bool values = true);
  // The change is complete or taken back: the journal goes.
  void end();
  // The change could not be taken back for certain: the journal stays on
  // the disk as a dead writer's, for this or the next user of the tables
  // to take back once the disk allows.
  void abandon();
  bool active() const { return file_.shown(); }

 private:
  std::string folder_;
  std::string name_;
  platform::HeldFile file_;
};

// The journals' folder beside head, as the settings name it ("ORDER\JOURNAL").
std::string journalFolderName(const data::DBF_Table& head);

// Why a journal of the order asked for stays.
struct JournalStay {
  enum class Why {
    None,
    Writer,       // its writer is still at work
    Busy,         // a record of the order is held by another user, or a table it names is not open
    WriteFailed,  // taking it back met a write the tables refused (a full disk): error says why
    Unwritable,   // it cannot be marked taken back, nor removed: the folder takes no change
  };
  Why why = Why::None;
  std::string error;
  // Unwritable in a folder this user may write: the journal's file name.
  std::string file;
  // No wait ends it: a change, load or booking of the order refuses at once.
  bool lasting() const { return why == Why::WriteFailed || why == Why::Unwritable; }
  // The language text of a lasting one's reason: the disk is full (98706),
  // the folder cannot be written to (98707), the journal's file cannot
  // (98574), the log names it (98708).
  long reasonText() const;
};
// The user's words for a lasting one beside head.
std::string unsettledText(const data::DBF_Table& head, const JournalStay& stay);
// What cannot be written for an Unwritable one, as the settings name it:
// the journals' folder, or the journal in it ("ORDER\JOURNAL\x.JNL").
std::string journalFileName(const data::DBF_Table& head, const JournalStay& stay);

// Takes back the changes whose writer died, from the journals beside head
// (the tables they name found open by alias), each once: one that cannot
// be removed afterwards is marked as none in place. With ordNumb given,
// *tookBack tells whether a change of that order was taken back. False
// when a journal of ordNumb stays, *stay saying why; journals of other
// orders that stay are left for later.
bool settleOldValuesJournals(data::DBF_Table& head, const std::string& ordNumb = {}, bool* tookBack = nullptr,
                             JournalStay* stay = nullptr);

// Whether a change of any order is under way beside head (its writer's
// journal up), dead writers' changes taken back first (*tookBack: one was).
bool changesAtWork(data::DBF_Table& head, bool* tookBack = nullptr);

// The orders whose change a live writer of another process is making in
// the order tables of folder (their journals up and locked), for the words
// that name what another workstation is at; nothing is settled or waited
// for.
std::vector<std::string> ordersAtWork(const std::filesystem::path& folder);

// The state of the journals' folder beside the header table that a load
// notes before it reads an order and compares after it: while it stays,
// no change of any order began in between.
struct ChangeMark {
  unsigned long long dev = 0, ino = 0;
  long long size = -1, sec = 0, nsec = 0;  // size -1: no marker
  bool operator==(const ChangeMark&) const = default;
};

// Before a read of the order ordNumb that must see one store whole: false
// while another process changes that order (its journal up or going up),
// also one of an earlier version of the program; else true with mark set,
// dead writers' changes taken back first. One look at the marker when no
// journal stood at its last listing. A writer of another order between its
// marker byte and its journal holds up no read of this one, but while an
// earlier version's writer is at it, one of an order that shares the slot
// those versions lock may. False with *stay saying why a journal of the
// order stays.
bool orderAtRest(data::DBF_Table& head, const std::string& ordNumb, ChangeMark& mark,
                 JournalStay* stay = nullptr);
// After that read, one look: no change began since mark.
bool unchangedSince(const data::DBF_Table& head, const ChangeMark& mark);

// For tests: called at the steps of a journal's begin ("marked": its byte
// is in the marker, the journal not yet up), and when a settling finds a
// live writer's journal of the order it was asked for ("writer at work"),
// and when a dead writer's change is taken back, before its journal goes
// ("taken back"). Empty: none.
void setJournalStepProbe(std::function<void(std::string_view step)> probe);

}  // namespace orv::tables
