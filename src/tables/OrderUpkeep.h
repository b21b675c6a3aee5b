#pragma once
// What the upkeep runs of the order tables share: the user session's
// exclusive use, the message when it is refused, the files of a folder for a
// backup, and the memo compaction of one table by a verified copy.
#include <string>
#include <vector>

namespace orv::tables {

// The session's exclusive use. Without a session object (a single
// workstation before any session exists) nobody else can be logged in.
class Exclusive {
 public:
  bool take();
  void giveBack();
  ~Exclusive() { giveBack(); }

 private:
  bool held_ = false;
};

// The refusal: language text firstText, then who is logged in, or why
// that cannot be told.
void refusedMessage(long firstText);
// Why the session's last survey could not tell who is logged in, in the
// user's words; empty when it could (or there is no session).
std::string sessionSurveyProblem();

// The files of a program folder, each as folder + name.
std::vector<std::string> filesOf(const std::string& folder);

// Copies one table (closed by the caller) beside itself, checks the copy
// holds as many records as the table shows, and swaps the copy in by
// renaming; on any failure the table keeps its files and the copy goes.
bool compactMemo(const char* alias, const char* file, const char* copyName, const std::string& folder);

}  // namespace orv::tables
