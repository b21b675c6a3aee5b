#pragma once
// Small stand-ins for the job record, its side records and the back-surface
// object: only the labels and the one method the lens optics reach by name.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/VQ_Log.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace orv::optics::test {

using platform::Value;

class Test_Side : public platform::Object {
  ORV_OBJECT(Test_Side)
 public:
  Value SPH, CYL, AX, LIND, VQ_FRNT, BACK, VQ_BACK, VQ_GBASEX, VQ_GCROSX, VQ_SURFACE1, VQ_SURFACE2, VQ_STYPE,
      VQ_APPROX, VQ_CTO, VQ_CONTROLS, VQ_OCONTROLS, CTHICK, BCTHK, VQ_GPRVM, VQ_GPRVA, VQ_REFSAG, ADD, MADD,
      VQ_DIA2, BCSGUP, CRIB, ELLH, FLATB, VQ_MATTYPE, SBBCIN, SBBCUP, MINCTR, MINEDG, MINTHKCD, VQ_MATCODE,
      VQ_PHOTO, GWIDTH, MBASE, SBOCIN, SBOCUP, THNP, THNA, THNR, THKP, THKA, THKR, VQ_THNP, VQ_THNA, VQ_THNR,
      VQ_THKP, VQ_THKA, VQ_THKR, VQ_MINSUM, PRVM, SDEPTH, VQ_LENSGROUP, VQ_XCALC, DIA, VQ_CRIBTYPE;
  // Written by the edge, hole and reference thicknesses and the prisms.
  Value aSThk, VQ_STHKI, VQ_STHKO, VQ_STHKT, VQ_STHKB, FCCGIN, FCCGUP, VQ_DRILL1_X, VQ_DRILL1_Y,
      VQ_DRILL1_THICK, VQ_NTHKP, GTHK, OTHK, INSCTHK, VQ_BTHK, VQ_STHK, BCOCIN, BCOCUP, FCOCIN, FCOCUP,
      FCSGIN, FCSGUP, SBSGIN, SBSGUP, SGOCIN, SGOCUP, VQ_SHEIGHT, VQ_SSPH, VQ_SCYL, VQ_SAX, RPRVM, RPRVA,
      VQ_SLABPRVM, VQ_SLABPRVA, VQ_PROPERTY1, PTPRVM, PTPRVA, PRVA, VQ_SPRVM, VQ_SPRVA, VQ_SWING, INSPRPRVM,
      INSPRPRVA, VQ_OPRVM, VQ_OPRVA, CPRVM, CPRVA;
  // Written by the lenticular back edge.
  Value VQ_BETHK;
};

class Test_Job : public platform::Object {
  ORV_OBJECT(Test_Job)
 public:
  Value JOB{"4711"};
  Value oSideR, oSideL;
  bool lForm = false;
  Value FTYP, ETYP, PTOK, REM, VQ_DRHTHK;
};

// Answers Sag_2 with a fixed value and keeps the point it was asked for.
class Test_BackSurf : public platform::Object {
  ORV_OBJECT(Test_BackSurf)
 public:
  Value answer;
  Value asked;
  Value Sag_2(platform::CallArgs& args) {
    asked = args[0];
    return answer;
  }
};

// The calculation log as the program keeps it: a log file in `folder`
// written at `level`, read back as the texts after each line's time stamp.
class Test_FileLog : public platform::Object {
  ORV_OBJECT(Test_FileLog)
 public:
  Test_FileLog(const std::filesystem::path& folder, int level);
  Value write(platform::CallArgs& args);
  std::vector<std::string> lines() const;

 private:
  std::filesystem::path file_;
  std::shared_ptr<config::VQ_Log> log_;
};
Value fileLog(const std::filesystem::path& folder, int level = 6);
std::vector<std::string> logLines(const Value& log);

using Labels = std::vector<std::pair<const char*, Value>>;

// A side record holding the given labels (texts, as the record keeps them).
Value sideWith(const Labels& labels);
// A job record with a right and a left side.
Value jobWith(const Labels& right, const Labels& left = {});
Value backSurfAnswering(Value answer);

inline Value point(double angle, double distance) { return Value::newArray({angle, distance}); }

}  // namespace orv::optics::test
