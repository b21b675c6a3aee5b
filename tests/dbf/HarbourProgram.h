#pragma once
// Harbour programs for the tests that check our files against Harbour's
// DBFNTX: built from their source when ORV_HARBOUR names the bin folder of
// a Harbour 3.2 build (its hbmk2), else the test is skipped.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orv::test::dbf {

// Runs argv; its exit code, its output in *out.
inline int runProgram(const std::vector<std::string>& argv, std::string* out) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], 1);
    ::dup2(pipeFds[1], 2);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    _exit(127);
  }
  ::close(pipeFds[1]);
  char buf[4096];
  ssize_t n;
  while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0) out->append(buf, size_t(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The Harbour program from its source, built into dir; empty (the test
// skipped) without ORV_HARBOUR.
inline std::filesystem::path harbourProgram(const std::filesystem::path& dir, const std::string& name,
                                            const char* source) {
  const char* harbour = std::getenv("ORV_HARBOUR");
  if (!harbour || !*harbour) return {};
  const std::filesystem::path prg = dir / (name + ".prg"), program = dir / name;
  std::ofstream(prg) << source;
  std::string said;
  const int rc = runProgram({(std::filesystem::path(harbour) / "hbmk2").string(), "-q", "-gtcgi",
                             prg.string(), "-o" + program.string()},
                            &said);
  EXPECT_EQ(rc, 0) << said;
  return rc == 0 ? program : std::filesystem::path();
}

// Harbour's own shared INDEX ON of t.dbf's CODE into code.ntx, cTimes
// times, with a pause of cPause seconds ("0": none) after each: it empties
// the file before it takes the index lock.
inline constexpr const char* kHarbourIndexOnLoop = R"(REQUEST DBFNTX
PROCEDURE Main( cDir, cTimes, cPause )
   LOCAL i
   rddSetDefault( "DBFNTX" )
   USE ( cDir + "/t.dbf" ) SHARED NEW
   FOR i := 1 TO Val( cTimes )
      INDEX ON CODE TO ( cDir + "/code.ntx" )
      IF Val( cPause ) > 0
         hb_idleSleep( Val( cPause ) )
      ENDIF
   NEXT
   dbCloseAll()
   ErrorLevel( 0 )
RETURN
)";

// A Harbour program that opens t.dbf shared with code.ntx, built first by
// its own INDEX ON when the third argument is "Y", and appends records
// keyed as it goes (CODE "H" and the record number).
inline constexpr const char* kHarbourAppender = R"(REQUEST DBFNTX
PROCEDURE Main( cDir, cAppends, cIndexOn )
   LOCAL i, n
   rddSetDefault( "DBFNTX" )
   USE ( cDir + "/t.dbf" ) SHARED NEW
   IF cIndexOn == "Y"
      INDEX ON CODE TO ( cDir + "/code.ntx" )
   ELSE
      SET INDEX TO ( cDir + "/code.ntx" )
   ENDIF
   FOR i := 1 TO Val( cAppends )
      DO WHILE ( dbAppend(), NetErr() )
         hb_idleSleep( 0.001 )
      ENDDO
      n := RecNo()
      FIELD->CODE := "H" + StrZero( n, 7 )
      FIELD->QTY := n
      dbCommit()
      dbUnlock()
   NEXT
   dbCloseAll()
   ErrorLevel( 0 )
RETURN
)";

}  // namespace orv::test::dbf
