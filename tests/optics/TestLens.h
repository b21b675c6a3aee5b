#pragma once
// Small stand-ins for the job record, its side records and the back-surface
// object: only the labels and the one method the lens optics reach by name.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ClassInfo.h"
#include "platform/Object.h"
#include "platform/Value.h"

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
};

class Test_Job : public platform::Object {
  ORV_OBJECT(Test_Job)
 public:
  Value JOB{"4711"};
  Value oSideR, oSideL;
  bool lForm = false;
  Value FTYP, ETYP;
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

using Labels = std::vector<std::pair<const char*, Value>>;

// A side record holding the given labels (texts, as the record keeps them).
Value sideWith(const Labels& labels);
// A job record with a right and a left side.
Value jobWith(const Labels& right, const Labels& left = {});
Value backSurfAnswering(Value answer);

inline Value point(double angle, double distance) { return Value::newArray({angle, distance}); }

}  // namespace orv::optics::test
