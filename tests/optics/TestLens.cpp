/*
 * Builds the lens data that the optics tests feed to the calculations: a job with a right and a
 * left side, a back surface with a fixed answer, and a log kept in a real file. The classes
 * register their members and methods by name with the platform, which lets label lists be written
 * onto a side through setMember. Tests get these objects from the free functions at the end,
 * wrapped in a Value that shares ownership. The log works in two directions: calls to write go
 * through the platform into the file, and logLines reads the file back as plain texts.
 */
#include "optics/TestLens.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace orv::optics::test {

// Binds label names to the fields of a side. The string is what sideWith passes to setMember, so
// it has to match the spelling used in the tests' label lists, including case as in aSThk. A new
// label needs its field in the class and its entry here.
const platform::ClassInfo& Test_Side::staticClassInfo() {
  // The table is a function-local static: it is built on the first call, and later calls return
  // the same object. The reference handed out therefore stays valid until the program ends, also
  // for the other classes below, which follow the same pattern.
  static const platform::ClassInfo info = platform::ClassBuilder<Test_Side>("Test_Side")
                                              .member("SPH", &Test_Side::SPH)
                                              .member("CYL", &Test_Side::CYL)
                                              .member("AX", &Test_Side::AX)
                                              .member("LIND", &Test_Side::LIND)
                                              .member("VQ_FRNT", &Test_Side::VQ_FRNT)
                                              .member("BACK", &Test_Side::BACK)
                                              .member("VQ_BACK", &Test_Side::VQ_BACK)
                                              .member("VQ_GBASEX", &Test_Side::VQ_GBASEX)
                                              .member("VQ_GCROSX", &Test_Side::VQ_GCROSX)
                                              .member("VQ_SURFACE1", &Test_Side::VQ_SURFACE1)
                                              .member("VQ_SURFACE2", &Test_Side::VQ_SURFACE2)
                                              .member("VQ_STYPE", &Test_Side::VQ_STYPE)
                                              .member("VQ_APPROX", &Test_Side::VQ_APPROX)
                                              .member("VQ_CTO", &Test_Side::VQ_CTO)
                                              .member("VQ_CONTROLS", &Test_Side::VQ_CONTROLS)
                                              .member("VQ_OCONTROLS", &Test_Side::VQ_OCONTROLS)
                                              .member("CTHICK", &Test_Side::CTHICK)
                                              .member("BCTHK", &Test_Side::BCTHK)
                                              .member("VQ_GPRVM", &Test_Side::VQ_GPRVM)
                                              .member("VQ_GPRVA", &Test_Side::VQ_GPRVA)
                                              .member("VQ_REFSAG", &Test_Side::VQ_REFSAG)
                                              .member("ADD", &Test_Side::ADD)
                                              .member("MADD", &Test_Side::MADD)
                                              .member("VQ_DIA2", &Test_Side::VQ_DIA2)
                                              .member("BCSGUP", &Test_Side::BCSGUP)
                                              .member("CRIB", &Test_Side::CRIB)
                                              .member("ELLH", &Test_Side::ELLH)
                                              .member("FLATB", &Test_Side::FLATB)
                                              .member("VQ_MATTYPE", &Test_Side::VQ_MATTYPE)
                                              .member("SBBCIN", &Test_Side::SBBCIN)
                                              .member("SBBCUP", &Test_Side::SBBCUP)
                                              .member("MINCTR", &Test_Side::MINCTR)
                                              .member("MINEDG", &Test_Side::MINEDG)
                                              .member("MINTHKCD", &Test_Side::MINTHKCD)
                                              .member("VQ_MATCODE", &Test_Side::VQ_MATCODE)
                                              .member("VQ_PHOTO", &Test_Side::VQ_PHOTO)
                                              .member("GWIDTH", &Test_Side::GWIDTH)
                                              .member("MBASE", &Test_Side::MBASE)
                                              .member("SBOCIN", &Test_Side::SBOCIN)
                                              .member("SBOCUP", &Test_Side::SBOCUP)
                                              .member("THNP", &Test_Side::THNP)
                                              .member("THNA", &Test_Side::THNA)
                                              .member("THNR", &Test_Side::THNR)
                                              .member("THKP", &Test_Side::THKP)
                                              .member("THKA", &Test_Side::THKA)
                                              .member("THKR", &Test_Side::THKR)
                                              .member("VQ_THNP", &Test_Side::VQ_THNP)
                                              .member("VQ_THNA", &Test_Side::VQ_THNA)
                                              .member("VQ_THNR", &Test_Side::VQ_THNR)
                                              .member("VQ_THKP", &Test_Side::VQ_THKP)
                                              .member("VQ_THKA", &Test_Side::VQ_THKA)
                                              .member("VQ_THKR", &Test_Side::VQ_THKR)
                                              .member("VQ_MINSUM", &Test_Side::VQ_MINSUM)
                                              .member("PRVM", &Test_Side::PRVM)
                                              .member("SDEPTH", &Test_Side::SDEPTH)
                                              .member("VQ_LENSGROUP", &Test_Side::VQ_LENSGROUP)
                                              .member("VQ_XCALC", &Test_Side::VQ_XCALC)
                                              .member("DIA", &Test_Side::DIA)
                                              .member("VQ_CRIBTYPE", &Test_Side::VQ_CRIBTYPE)
                                              .member("aSThk", &Test_Side::aSThk)
                                              .member("VQ_STHKI", &Test_Side::VQ_STHKI)
                                              .member("VQ_STHKO", &Test_Side::VQ_STHKO)
                                              .member("VQ_STHKT", &Test_Side::VQ_STHKT)
                                              .member("VQ_STHKB", &Test_Side::VQ_STHKB)
                                              .member("FCCGIN", &Test_Side::FCCGIN)
                                              .member("FCCGUP", &Test_Side::FCCGUP)
                                              .member("VQ_DRILL1_X", &Test_Side::VQ_DRILL1_X)
                                              .member("VQ_DRILL1_Y", &Test_Side::VQ_DRILL1_Y)
                                              .member("VQ_DRILL1_THICK", &Test_Side::VQ_DRILL1_THICK)
                                              .member("VQ_NTHKP", &Test_Side::VQ_NTHKP)
                                              .member("GTHK", &Test_Side::GTHK)
                                              .member("OTHK", &Test_Side::OTHK)
                                              .member("INSCTHK", &Test_Side::INSCTHK)
                                              .member("VQ_BTHK", &Test_Side::VQ_BTHK)
                                              .member("VQ_STHK", &Test_Side::VQ_STHK)
                                              .member("BCOCIN", &Test_Side::BCOCIN)
                                              .member("BCOCUP", &Test_Side::BCOCUP)
                                              .member("FCOCIN", &Test_Side::FCOCIN)
                                              .member("FCOCUP", &Test_Side::FCOCUP)
                                              .member("FCSGIN", &Test_Side::FCSGIN)
                                              .member("FCSGUP", &Test_Side::FCSGUP)
                                              .member("SBSGIN", &Test_Side::SBSGIN)
                                              .member("SBSGUP", &Test_Side::SBSGUP)
                                              .member("SGOCIN", &Test_Side::SGOCIN)
                                              .member("SGOCUP", &Test_Side::SGOCUP)
                                              .member("VQ_SHEIGHT", &Test_Side::VQ_SHEIGHT)
                                              .member("VQ_SSPH", &Test_Side::VQ_SSPH)
                                              .member("VQ_SCYL", &Test_Side::VQ_SCYL)
                                              .member("VQ_SAX", &Test_Side::VQ_SAX)
                                              .member("RPRVM", &Test_Side::RPRVM)
                                              .member("RPRVA", &Test_Side::RPRVA)
                                              .member("VQ_SLABPRVM", &Test_Side::VQ_SLABPRVM)
                                              .member("VQ_SLABPRVA", &Test_Side::VQ_SLABPRVA)
                                              .member("VQ_PROPERTY1", &Test_Side::VQ_PROPERTY1)
                                              .member("PTPRVM", &Test_Side::PTPRVM)
                                              .member("PTPRVA", &Test_Side::PTPRVA)
                                              .member("PRVA", &Test_Side::PRVA)
                                              .member("VQ_SPRVM", &Test_Side::VQ_SPRVM)
                                              .member("VQ_SPRVA", &Test_Side::VQ_SPRVA)
                                              .member("VQ_SWING", &Test_Side::VQ_SWING)
                                              .member("INSPRPRVM", &Test_Side::INSPRPRVM)
                                              .member("INSPRPRVA", &Test_Side::INSPRPRVA)
                                              .member("VQ_OPRVM", &Test_Side::VQ_OPRVM)
                                              .member("VQ_OPRVA", &Test_Side::VQ_OPRVA)
                                              .member("CPRVM", &Test_Side::CPRVM)
                                              .member("CPRVA", &Test_Side::CPRVA)
                                              .member("VQ_BETHK", &Test_Side::VQ_BETHK)
                                              .build();
  return info;
}

// Registers the two sides under oSideR and oSideL next to the values that belong to the whole job.
// jobWith fills the sides through the C++ fields, so labels in its lists go to a side and never to
// the job's own members such as LAB or FTYP.
const platform::ClassInfo& Test_Job::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_Job>("Test_Job")
                                              .member("JOB", &Test_Job::JOB)
                                              .member("oSideR", &Test_Job::oSideR)
                                              .member("oSideL", &Test_Job::oSideL)
                                              .member("lForm", &Test_Job::lForm)
                                              .member("FTYP", &Test_Job::FTYP)
                                              .member("ETYP", &Test_Job::ETYP)
                                              .member("PTOK", &Test_Job::PTOK)
                                              .member("REM", &Test_Job::REM)
                                              .member("VQ_DRHTHK", &Test_Job::VQ_DRHTHK)
                                              .build();
  return info;
}

// Sag_2 is registered as a method, so it can be called by name through the platform. answer is set
// before the call and asked is read after it, which is how the free-form test sees the point that
// SAG_2 passed on.
const platform::ClassInfo& Test_BackSurf::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_BackSurf>("Test_BackSurf")
                                              .member("answer", &Test_BackSurf::answer)
                                              .member("asked", &Test_BackSurf::asked)
                                              .method("Sag_2", &Test_BackSurf::Sag_2)
                                              .build();
  return info;
}

// The path is put together twice, once for reading back and once for the log, which gets the
// folder as text with a slash added. Both must name the same file: if CALC.LOG is changed in one
// place alone, lines() looks at a file that the log does not write.
Test_FileLog::Test_FileLog(const std::filesystem::path& folder, int level)
    : file_(folder / "CALC.LOG"),
      log_(std::make_shared<config::VQ_Log>(folder.string() + "/", "CALC.LOG", "", false)) {
  // The log is created here with the wanted level, so a Test_FileLog is ready for write as soon as
  // it has been constructed.
  log_->create(level);
}

// Adapts a call made through the platform to the log's own write. The first argument is the text
// and the second the level of the message; the result is an empty Value, since there is nothing to
// report back.
Value Test_FileLog::write(platform::CallArgs& args) {
  // A level that is not a number becomes 1. A number loses its fraction, so 2.7 is written with
  // level 2.
  log_->write(args[0].text(), args[1].isNumber() ? static_cast<int>(args[1].number()) : 1);
  return {};
}

// Reads the file from the start on each call and returns the message texts in file order, without
// their time stamps. A file that cannot be opened gives an empty list, not an error, so a test
// that expects no messages cannot tell the two apart.
std::vector<std::string> Test_FileLog::lines() const {
  // Binary mode keeps the line ends as they were written on every platform; the carriage return
  // left over by getline is then removed below.
  std::ifstream in(file_, std::ios::binary);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // "dd.mm.yyyy hh:mm:ss: text"; the blocks start with a rule or "*".
    const std::size_t at = line.find(": ");
    // The first ": " is the one after the time, because the colons inside hh:mm:ss are not
    // followed by a space. Lines without it are left out, and so are rules and star lines even
    // when they contain it. A message with a line break thus loses its further lines unless they
    // hold a ": " themselves.
    if (line.empty() || line[0] == '*' || line[0] == '-' || line[0] == '=' || at == std::string::npos)
      continue;
    // Skips the colon and the space. For "dd.mm.yyyy hh:mm:ss: SPH: 2" this leaves "SPH: 2", as
    // later separators belong to the text; a stamp with nothing after it gives an empty string.
    out.push_back(line.substr(at + 2));
  }
  return out;
}

// Registers write alone. lines() is not reachable by name, which is why logLines goes through the
// C++ type.
const platform::ClassInfo& Test_FileLog::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<Test_FileLog>("Test_FileLog").method("write", &Test_FileLog::write).build();
  return info;
}

// The file is set up during this call, before anything is written. Two logs for the same folder
// would share one CALC.LOG, so tests that count lines need a folder of their own.
Value fileLog(const std::filesystem::path& folder, int level) {
  return Value(std::make_shared<Test_FileLog>(folder, level));
}

std::vector<std::string> logLines(const Value& log) {
  // The cast is unchecked: log must hold an object made by fileLog. An empty Value or an object of
  // another class has undefined behaviour here.
  return static_cast<const Test_FileLog&>(*log.object()).lines();
}

// Makes a side with the given labels; fields not named keep the state the class gives them, which
// is how a test expresses a missing label. Values go in as they are, so "80" stays text and a
// number stays a number.
Value sideWith(const Labels& labels) {
  Value side(std::make_shared<Test_Side>());
  // A label that cannot be set fails the running test and is named in the message, which catches a
  // misspelt label that would otherwise look like a missing one. The loop carries on with the
  // labels after it.
  for (const auto& [name, value] : labels) EXPECT_TRUE(platform::setMember(side, name, value).ok()) << name;
  return side;
}

// Both sides are created even when a list is empty, so code that reads the other side finds an
// object there. The right side comes first: a job with data on the left alone is jobWith({},
// labels).
Value jobWith(const Labels& right, const Labels& left) {
  auto job = std::make_shared<Test_Job>();
  job->oSideR = sideWith(right);
  job->oSideL = sideWith(left);
  return Value(job);
}

// Makes a back surface that holds the given answer. It may be a number such as 1.25, a text or an
// empty Value, which lets a test check how SAG_2 treats an answer that is no height.
Value backSurfAnswering(Value answer) {
  auto b = std::make_shared<Test_BackSurf>();
  b->answer = std::move(answer);
  return Value(b);
}

}  // namespace orv::optics::test
