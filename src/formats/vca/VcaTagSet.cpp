/*
 * Turns the name of a record kind into the ordered list of labels that kind holds, each label
 * paired with a parameter: a flag, a copy of the caller's shape parameters, or nothing. The
 * constant token lists feed a table of kinds; the table is searched from the top, and the matching
 * row is either expanded directly or built on the result of another kind. Marks at the end of a
 * token decide the parameter and are stripped, so callers see bare labels. Two further functions
 * carry a finished set to and from a generic array of label and parameter pairs. Nothing here
 * changes shared state, and an unknown kind gives an empty set instead of an error.
 */
#include "formats/vca/VcaTagSet.h"

#include <algorithm>
#include <span>

#include "platform/Text.h"

namespace orv::formats::vca {

using platform::Array;
using platform::ArrayPtr;
using platform::Value;

namespace {

// Listed sets, one token per entry in record order: a trailing "+" marks a
// true two-sided flag, a trailing "*" the entry that carries the shape
// parameters; every other entry has a false flag.
constexpr std::string_view kOrder[] = {
    "DO",        "JOB",         "_JOBX",     "RXNM",         "ACCN",         "_ACCNX",
    "CLIENT",    "INFO",        "REM",       "ACOAT",        "FRAM",         "ADD+",
    "ADD2+",     "AX+",         "BCOCIN+",   "BCOCUP+",      "BEVM+",        "BEVP",
    "BVD+",      "CIRC",        "CLINIT+",   "COLR",         "CORRLEN+",     "CRIB+",
    "CYL+",      "DBL",         "DRILLE",    "ELLH+",        "ERNRIN+",      "ETYP",
    "FCOCIN+",   "FCOCUP+",     "FCRV+",     "FCSGIN+",      "FCSGUP+",      "FED+",
    "FLATA+",    "FLATB+",      "FPINB+",    "FTYP",         "GDEPTH+",      "GWIDTH+",
    "HBOX",      "IPD+",        "LMFR",      "LNAM",         "LTYP+",        "MBASE+",
    "MINCTR+",   "MINEDG+",     "NPD+",      "NWD+",         "OCHT+",        "OPC+",
    "PANTO+",    "PINB+",       "POLISH",    "PRVA+",        "PRVM+",        "SBOCIN+",
    "SBOCUP+",   "SBBCIN+",     "SBBCUP+",   "SEGHT+",       "SPH+",         "TINT",
    "TRCFMT*",   "UNI",         "VBOX",      "XSTATUS",      "ZTILT+",       "_EID",
    "_HE+",      "_ST+",        "_USER",     "_CRIBTYPE",    "_DIABC",       "_DIAOC",
    "_DIASALES", "_DIAORDER",   "_DRHTHK",   "_ENTRYDATE",   "_ENTRYTIME",   "_ENTRYTYPE",
    "_EDI",      "_FTILT+",     "_RECSTAT",  "_REQDELV",     "_RECTYPE",     "_ORDTYPE",
    "_PRVA1+",   "_PRVM1+",     "_PRVA2+",   "_PRVM2+",      "_CRIBCTO",     "_CTO",
    "_HARD",     "_UV",         "_OPTION+",  "_INDIVIDUAL",  "_REMKEY",      "_SERVICE",
    "_FOTO+",    "_SEGMENT+",   "_STOCKRX+", "_DEVICE_CODE", "_DEPARTMENT+", "_DEPARTMENT_REMAKE+",
    "_SPORT",    "_LENTICULAR", "_PRIO",
};

// Written out in full instead of building on ORDER, because the two differ in both content and
// order: this one has _COMMENT, LMATTYPE and VEN, leaves out labels such as RXNM, ADD2 and OPC,
// and puts FRAM before ACOAT where ORDER has them the other way round. A label meant for both
// kinds must therefore be entered in both lists.
constexpr std::string_view kOrderStd[] = {
    "DO",
    "JOB",
    "_JOBX",
    "ACCN",
    "CLIENT",
    "INFO",
    "REM",
    "_COMMENT",
    "FRAM",
    "ACOAT",
    "ADD+",
    "AX+",
    "BCOCIN+",
    "BCOCUP+",
    "BEVM+",
    "BEVP",
    "BVD+",
    "CIRC",
    "CLINIT+",
    "COLR",
    "CORRLEN+",
    "CRIB+",
    "CYL+",
    "DBL",
    "DRILLE",
    "ELLH+",
    "ERNRIN+",
    "ETYP",
    "FCOCIN+",
    "FCOCUP+",
    "FCRV+",
    "FCSGIN+",
    "FCSGUP+",
    "FED+",
    "FLATA+",
    "FLATB+",
    "FPINB+",
    "FTYP",
    "GDEPTH+",
    "GWIDTH+",
    "HBOX",
    "IPD+",
    "LMATTYPE+",
    "LMFR",
    "LNAM",
    "LTYP+",
    "MBASE+",
    "MINCTR+",
    "MINEDG+",
    "NPD+",
    "NWD+",
    "OCHT+",
    "PANTO+",
    "PINB+",
    "POLISH",
    "PRVA+",
    "PRVM+",
    "SBOCIN+",
    "SBOCUP+",
    "SBBCIN+",
    "SBBCUP+",
    "SEGHT+",
    "SPH+",
    "TINT",
    "TRCFMT*",
    "UNI",
    "VBOX",
    "VEN",
    "XSTATUS",
    "ZTILT+",
    "_HE+",
    "_ST+",
    "_USER",
    "_CRIBTYPE",
    "_DIASALES",
    "_DIAORDER",
    "_DRHTHK",
    "_ENTRYDATE",
    "_ENTRYTIME",
    "_ENTRYTYPE",
    "_EDI",
    "_FTILT+",
    "_RECSTAT",
    "_REQDELV",
    "_RECTYPE",
    "_ORDTYPE",
    "_PRVA1+",
    "_PRVM1+",
    "_PRVA2+",
    "_PRVM2+",
    "_CRIBCTO",
    "_CTO",
    "_HARD",
    "_UV",
    "_OPTION+",
    "_INDIVIDUAL",
    "_FOTO+",
    "_SEGMENT+",
    "_DEVICE_CODE",
    "_DEPARTMENT+",
    "_DEPARTMENT_REMAKE+",
};

// The other record kinds, in the same form; a trailing "!" marks an entry
// that carries nothing, so the writer uses its own parameters.
// clang-format off
constexpr std::string_view kShape[] = {
    "DO", "BEVM+", "BEVP", "BRGSIZ", "CIRC", "DBL", "DRILLE", "_DRHTHK", "ETYP", "FCOCIN+", "FCOCUP+",
    "FCRV+", "FCSGIN+", "FCSGUP+", "FPINB+", "FTYP", "GDEPTH+", "GWIDTH+", "HBOX", "NPD+", "IPD+", "SEGHT+",
    "OCHT+", "PINB+", "POLISH", "THKA+", "THKP+", "THKR+", "THNA+", "THNP+", "THNR+", "TRCFMT*", "VBOX",
    "VEN", "ZTILT+",
};

// Every kind built on SHAPE_CORR takes this entry over, so FRAME and the QG_EXPORT kinds carry
// BSIZ with a false flag as well. The flag belongs to the list, not to the label: MEI lists the
// same label with a true one.
constexpr std::string_view kShapeCorrAdded[] = {
    "BSIZ",
};

// Comes on top of SHAPE_CORR, not SHAPE: 35 shape entries, then BSIZ, then these five make 41, in
// that order, as the FRAME row does not sort.
constexpr std::string_view kFrameAdded[] = {
    "FRAM", "FUPC", "FMFR", "_FREF", "FCOL",
};

// Also the base of the LDCS variants and of LDCS_STATUS, so an edit here reaches those kinds too.
// LDCS itself keeps this order with DO and JOB in front; the derived kinds are sorted and lose it.
// FINCMP must keep its exact spelling, since the variants' row removes it by label.
constexpr std::string_view kLdcs[] = {
    "DO", "JOB", "AVAL+", "ADD+", "AX+", "BACK+", "BCERIN+", "BCERUP+", "BCSGIN+", "BCSGUP+", "BCTHK+",
    "BETHK+", "BLKD+", "CRIB+", "CRIBFMT*", "CYL+", "DIA+", "ELLH+", "ENGMASK", "FINCMP+", "FLATA+", "FLATB+",
    "FRNT+", "GAX+", "GBASE+", "GBASEX+", "GCROS+", "GCROSX+", "GPRVA+", "GPRVM+", "GTHK+", "KPRVA+",
    "KPRVM+", "LDCRYPT+", "LDNAM", "LDPATH", "LDTYPE", "LDVEN", "LIND+", "LMATID+", "LMATTYPE+", "LMFR",
    "LNAM", "LTYP+", "PIND+", "POLAR", "RNGD+", "RNGH+", "RPRVA+", "RPRVM+", "SBEV+", "SBBCIN+", "SBBCUP+",
    "SBOCIN+", "SBOCUP+", "SBSGIN+", "SBSGUP+", "SPH+", "SVAL+", "SWIDTH+", "_SHEIGHT+", "_SUPRAD+",
    "TEXT_11", "TEXT_12", "TEXT_13", "TEXT_14", "TEXT_15", "TEXT_16", "TEXT_17", "TEXT_18", "TEXT_19",
    "THNP+", "TIND+", "TINT+", "_EID", "_FFTYPE+", "_FFNAME+", "_FFDSRC+", "_FFZDIR+", "_FFROT+", "_FFREFL+",
    "_BLKCEHI+", "_BLKDM+", "_BLKRD+", "_LBLHI+", "_BLANKID+", "_REUSEBS+", "_SLRPOVN+", "_SLRPSPT+",
    "_SLRPSSX+", "_SLRPTCO+",
};

// Holds two shape entries, CRIBFMT and TRCFMT, and each gets its own copy of the parameters.
// CALC_PROD_XIQ builds on this list, so an entry added here appears there too, at its sorted
// place.
constexpr std::string_view kCalcProd[] = {
    "DO", "JOB", "_CLIENTJOBID", "_JOBID", "_EID", "_TOOLINDICATOR", "ADD+", "AVAL+", "AX+", "BACK+",
    "BCERIN+", "BCERUP+", "BCTHK+", "BETHK+", "BLKB+", "BLKD+", "CRIB+", "CRIBFMT*", "CTHICK+", "CYL+",
    "DIA+", "_DIASB+", "ELLH+", "ENGMASK", "ERDRIN+", "ERDRUP+", "ERNRIN+", "ERNRUP+", "ERSGIN+", "ERSGUP+",
    "FBFCIN+", "FBFCUP+", "FBOCIN+", "FBOCUP+", "FBSGIN+", "FBSGUP+", "FCBCIN+", "FCBCUP+", "FCOCIN+",
    "FCOCUP+", "FCSGIN+", "FCSGUP+", "FINCMP+", "FLATA+", "FLATB+", "FRNT+", "GAX+", "GBASE+", "GBASEX+",
    "GCROS+", "GCROSX+", "GPRVA+", "GPRVM+", "GTHK+", "INSADD+", "INSAX+", "INSCTHK+", "INSCYL+",
    "INSPRPRVA+", "INSPRPRVM+", "INSSPH+", "KPRVA+", "KPRVM+", "LDADD", "LDAX", "LDCYL", "LDDRAX", "LDDRCYL",
    "LDDRSPH", "LDNRAX", "LDNRCYL", "LDNRSPH", "LDPATH", "LDPRVA", "LDPRVM", "LDSPH", "LDTYPE", "LDVEN",
    "LIND+", "LMATID+", "LMATTYPE+", "LMFR", "LNAM", "LTYP+", "MBASE+", "MADD+", "MBD+", "MINEDG+",
    "MINTHKCD+", "OPC+", "OTHK+", "PIND+", "PRVA+", "PRVM+", "PTOK+", "PTPRVA+", "PTPRVM+", "RNGD+", "RNGH+",
    "RPRVA+", "RPRVM+", "SBBCIN+", "SBBCUP+", "SBEV+", "SBOCIN+", "SBOCUP+", "SBSGIN+", "SBSGUP+", "SGOCIN+",
    "SGOCUP+", "SPH+", "STATUS+", "SVAL+", "SWIDTH+", "THKA+", "THKP+", "THKR+", "THNA+", "THNP+", "THNR+",
    "_THKA+", "_THKP+", "_THKR+", "_THNA+", "_THNP+", "_THNR+", "_CLENTIA+", "_CLENTIP+", "_SLENTIA+",
    "_SLENTIP+", "TIND+", "TRCFMT*", "WEIGHT+", "XSTATUS+", "_L3D+", "_SHEIGHT+", "_SUPRAD+", "_CLICK",
    "_CLKLM", "_BLKRNG", "_BLKINSC",
};

// Labels that differ only by a leading underscore, such as THKA and _THKA, are separate entries
// here; nothing in the expansion folds them together. Labels like CIRC, DBL and HBOX, which have a
// false flag in the order and shape lists, have a true one in this kind.
constexpr std::string_view kCalcCons[] = {
    "DO", "CLIENT", "JOB", "ADD+", "AX+", "BACK+", "BCOCIN+", "BCOCUP+", "BCSGIN+", "BCSGUP+", "CIRC+",
    "CRIB+", "CTHICK+", "CYL+", "DBL+", "DIA+", "DRILLE+", "ELLH+", "ETYP+", "FCBCIN+", "FCBCUP+", "FCOCIN+",
    "FCOCUP+", "FCSGIN+", "FCSGUP+", "FLATA+", "FLATB+", "FRNT+", "FTYP+", "GTHK+", "_GTHK+", "HBOX+",
    "INSADD+", "INSAX+", "INSCTHK+", "INSCYL+", "INSPRVA+", "INSPRVM+", "INSSPH+", "IPD+", "LIND+", "LMFR",
    "LNAM", "_LDESC", "LTYP+", "LTYPE+", "MBASE+", "MINEDG+", "MINTHKCD+", "NPD+", "OCHT+", "OTHK+", "_OTHK+",
    "PRVA+", "PRVM+", "SBOCIN+", "SBOCUP+", "SEGHT+", "SPH+", "STATUS+", "STHKFMT", "SWIDTH+", "THKA+",
    "THKP+", "THKR+", "THNA+", "THNP+", "THNR+", "_THKA+", "_THKP+", "_THKR+", "_THNA+", "_THNP+", "_THNR+",
    "_LENTI+", "_CLENTIA+", "_CLENTIP+", "_SLENTIA+", "_SLENTIP+", "TIND+", "TRCFMT*", "VBOX+", "WEIGHT+",
    "XSTATUS+", "_L3D+", "_CLICK", "_CLKLM",
};

// Has no shape entry, so the caller's shape parameters have no effect on this kind. DO is the one
// entry with a false flag.
constexpr std::string_view kGeometry[] = {
    "DO", "LMFR+", "LNAM+", "_LDESC+", "_STOCKRX+", "_XCALC+", "BCSGIN+", "BCSGUP+", "BCOCIN+", "BCOCUP+",
    "BCNRPIN+", "BCNRPUP+", "BCDRPIN+", "BCDRPUP+", "_LENSGROUP+", "LDNAM+", "DIA+", "_DIA2+", "SWIDTH+",
    "_SHEIGHT+", "_SUPRAD+", "_STYPE+", "_SURFACE1+", "_SURFACE2+", "_REFSAG+", "_MATTYPE+", "LIND+",
    "_PHOTO+", "LMATTYPE+", "LMATID+", "_LMATID2+", "TIND+", "_DENSITY+", "_MATCODE+", "_CONTROLS+",
    "MINCTR+", "MINTHKCD+", "_PROPERTY1+", "_APPROX+", "LTYP+", "LTYPE+",
};

// Added for each kind whose name contains QG_EXPORT, behind the 36 entries of SHAPE_CORR, which
// gives 47. None of these labels is in that base; append does not look for duplicates, so a
// repeated label would appear twice.
constexpr std::string_view kQgExportAdded[] = {
    "HVER", "CLIENT", "MINCTR+", "MINEDG+", "MBASE+", "CSIZ+", "FED", "_DIABC+", "_DIAOC+", "SBOCIN+",
    "SBOCUP+",
};

// Added only when the requested kind also contains CALC. QG_EXPORT_CALC, for example, gets the 47
// entries of the plain export and then these 28, 75 in all, with the order left as written.
constexpr std::string_view kQgExportCalcAdded[] = {
    "ACCN", "ADD+", "AX+", "BCOCIN+", "BCOCUP+", "BCSGIN+", "BCSGUP+", "CYL+", "DIA+", "LMATTYPE+", "LNAM+",
    "LTYP+", "PRVA+", "PRVM+", "SPH+", "WEIGHT+", "_LDESC+", "_CTO+", "_2LNAM+", "_2LDESC+", "_2THKA+",
    "_2THKP+", "_2THKR+", "_2THNA+", "_2THNP+", "_2THNR+", "_2MBASE+", "_2WEIGHT+",
};

// HVER, at the end, is the one entry with a false flag; the others are two-sided, JOB and STATUS
// included. No entry takes the shape parameters.
constexpr std::string_view kLdsResponse[] = {
    "ANS+", "REQ+", "JOB+", "STATUS+", "XSTATUS+", "TOKEN+", "MBASE+", "FRNT+", "DIA+", "LNAM+", "LMATID+",
    "ADD2+", "BVD+", "NWD+", "PANTO+", "ZTILT+", "CRIB+", "CORRLEN+", "ELLH+", "ERDRIN+", "ERDRUP+",
    "LDDRSPH+", "LDDRCYL+", "LDDRAX+", "ERNRIN+", "ERNRUP+", "LDNRSPH+", "LDNRCYL+", "LDNRAX+", "ERSGIN+",
    "ERSGUP+", "ADJSPH+", "LDCTHK+", "LDSGSPH+", "LDSGCYL+", "LDSGAX+", "LDPRVA+", "LDPRVM+", "LDPTPRVA+",
    "LDPTPRVM+", "LDSPH+", "LDCYL+", "LDAX+", "LDADD+", "GBASEX+", "GCROSX+", "LAPBASX+", "LAPCRSX+",
    "LAPGAX+", "LAPAX+", "GTHK+", "CTHICK+", "THKP+", "THKA+", "THNP+", "THNA+", "LIND+", "PIND+", "TIND+",
    "PTPRVM+", "PTPRVA+", "KPRVM+", "KPRVA+", "BCERIN+", "BCERUP+", "CCPOSDRP+", "CCPOSNRP+", "CCPOSPRP+",
    "_SIPD+", "LDPATH+", "XWARNING+", "_CVD+", "_PA+", "_LFFA+", "TEXT_11+", "TEXT_12+", "_REQUEST_ADJSPH+",
    "HVER",
};

// Apart from TRCFMT, which carries the shape parameters, every entry here has a true flag, even
// those that are unflagged in SHAPE, such as BEVP, POLISH and DRILLE.
constexpr std::string_view kMei[] = {
    "BEVM+", "BEVP+", "BSIZ+", "ETYP+", "_ETYP2+", "_FRNT+", "FTYP+", "GDEPTH+", "GWIDTH+", "LMATTYPE+",
    "PINB+", "POLISH+", "_POLISH2+", "THKP+", "DRILLE+", "TRCFMT*",
};

// Unlike most of the lists, this one has neither DO nor JOB, so a set of this kind names no job.
constexpr std::string_view kProdDataEditor[] = {
    "AVAL+", "BACK+", "BCERIN+", "BCERUP+", "BCTHK+", "BETHK+", "BLKD+", "CRIB+", "CRIBFMT*", "DIA+", "ELLH+",
    "ENGMASK", "FLATA+", "FLATB+", "FRNT+", "_FRNT+", "GAX+", "GBASE+", "GBASEX+", "GCROS+", "GCROSX+",
    "GPRVA+", "GPRVM+", "GTHK+", "KPRVA+", "KPRVM+", "LDPATH", "LDTYPE", "LDVEN", "LIND+", "LMATID+",
    "_LMATID2+", "_LMATID3+", "_LMATID4+", "LMATTYPE+", "LMFR", "LNAM", "LTYP+", "PIND+", "RNGD+", "RNGH+",
    "RPRVA+", "RPRVM+", "SBBCIN+", "SBBCUP+", "SBOCIN+", "SBOCUP+", "SBSGIN+", "SBSGUP+", "SVAL+", "SWIDTH+",
    "_SHEIGHT+", "_SUPRAD+", "TIND+", "_FFTYPE+", "_FFNAME+",
};

// JOB stands before DO here and both have a true flag; the row is not sorted, so that order
// reaches the caller.
constexpr std::string_view kTecoCliche[] = {
    "JOB+", "DO+", "ENGMARK+", "_TCCLICHE+", "_TCTEXTE+", "_TCMRQ+", "_TCPWR+", "_TCTINT+",
};

constexpr std::string_view kProdPlan[] = {
    "DO", "JOB", "_DEPARTMENT+", "_DEPARTMENT_REMAKE+",
};

// LTYP and LTYPE are two labels, both wanted here. Labels are compared whole, so one never stands
// in for the other.
constexpr std::string_view kFocimeter[] = {
    "DO", "JOB", "ADD+", "AVAL+", "AX+", "BACK+", "BCERIN+", "BCERUP+", "BCTHK+", "BLKD+", "CCPOSDRP+",
    "CCPOSNRP+", "CCPOSPRP+", "CRIB+", "CYL+", "DIA+", "ELLH+", "ERDRIN+", "ERDRUP+", "ERNRIN+", "ERNRUP+",
    "ERSGIN+", "ERSGUP+", "FRNT+", "GAX+", "GBASE+", "GBASEX+", "GCROS+", "GCROSX+", "GTHK+", "HBOX+", "IPD+",
    "KPRVA+", "KPRVM+", "LDADD+", "LDDRSPH+", "LDDRCYL+", "LDDRAX+", "LDNAM+", "LDNRSPH+", "LDNRCYL+",
    "LDNRAX+", "LDPATH", "LDPRVA+", "LDPRVM+", "LDSGSPH+", "LDSGCYL+", "LDSGAX+", "LDTYPE", "LDVEN", "LIND+",
    "LMATID+", "LMATTYPE+", "LTYP+", "LTYPE+", "MBASE+", "LAPBASX+", "LAPCRSX+", "OCHT+", "PIND+", "PTPRVA+",
    "PTPRVM+", "RNGH+", "SBBCIN+", "SBBCUP+", "SBEV+", "SBOCIN+", "SBOCUP+", "SBSGIN+", "SBSGUP+", "SGOCIN+",
    "SGOCUP+", "SPH+", "SVAL+", "SWIDTH+", "SDEPTH+", "THKA+", "THKP+", "THNA+", "THNP+", "TIND+", "TPERR+",
    "TRCFMT*", "VBOX+", "_ENGPNT+", "_FFTYPE+", "_FFNAME+",
};

// The "!" on _DIGIT is the one use of that mark in these lists: its parameter is an empty value,
// which is different from a false flag.
constexpr std::string_view kKorvidan[] = {
    "_PMSJOB", "_SALENAME", "IDCLIENT", "_PHONE1", "_PHONE2", "_COMMENT", "CLIENT", "_FNCLIENT", "_CITY",
    "_COUNTRY", "_ADDRESS", "_ZIPCODE", "_EMAIL", "_BIRTH", "SPH+", "CYL+", "AX+", "ADD+", "OCHT+", "_DIGIT!",
};

// The shape parameters go to CRIBFMT here; this kind has no TRCFMT.
constexpr std::string_view kRxServer[] = {
    "DO", "JOB", "AVAL+", "ADD+", "AX+", "BACK+", "BCTHK+", "BETHK+", "BLKD+", "BVD+", "CLINIT+", "CPRVA+",
    "CPRVM+", "CRIB+", "CRIBFMT*", "CYL+", "DIA+", "ELLH+", "ENGMASK", "ERNRIN+", "ERNRUP+", "ERDRIN+",
    "ERDRUP+", "ERSGIN+", "ERSGUP+", "FINCMP+", "FLATA+", "FLATB+", "FRNT+", "GAX+", "GBASE+", "GBASEX+",
    "GCROS+", "GCROSX+", "GPRVA+", "GPRVM+", "GTHK+", "INKMASK+", "IPD+", "KPRVA+", "KPRVM+", "LDADD+",
    "LDDRSPH+", "LDDRCYL+", "LDDRAX+", "LDNRSPH+", "LDNRCYL+", "LDNRAX+", "LDPATH", "LDPRVA+", "LDPRVM+",
    "LDSGSPH+", "LDSGCYL+", "LDSGAX+", "LDTYPE", "LDVEN", "LIND+", "LMATID+", "LMATTYPE+", "LMFR", "LNAM",
    "LTYP+", "MBASE+", "MADD+", "_HADD+", "NWD+", "OPC+", "OTHK+", "PANTO+", "PIND+", "POLAR", "PTPRVA+",
    "PTPRVM+", "RNGD+", "RNGH+", "RPRVA+", "RPRVM+", "SBBCIN+", "SBBCUP+", "SBEV+", "SBOCIN+", "SBOCUP+",
    "SBSGIN+", "SBSGUP+", "SPH+", "STATUS", "XSTATUS", "SVAL+", "SWIDTH+", "TEXT_11", "TEXT_12", "TEXT_13",
    "TEXT_14", "TEXT_15", "TEXT_16", "TEXT_17", "TEXT_18", "TEXT_19", "THKA+", "THKP+", "THKR+", "THNA+",
    "THNP+", "THNR+", "TIND+", "ZTILT+", "_FFTYPE+", "_FFNAME+", "_THKA+", "_THKP+", "_THKR+", "_THNA+",
    "_THNP+", "_THNR+",
};

// A list of its own, not derived from RXSERVER, and without a shape entry. A change to RXSERVER
// does not carry over to it.
constexpr std::string_view kRxServerStd[] = {
    "DO", "JOB", "AVAL+", "ADD+", "BACK+", "BCTHK+", "BETHK+", "BLKD+", "CRIB+", "DIA+", "ELLH+", "FLATA+",
    "FLATB+", "FRNT+", "GAX+", "GBASE+", "GBASEX+", "GCROS+", "GCROSX+", "GTHK+", "LIND+", "LMATID+",
    "LMATTYPE+", "LMFR", "LNAM", "LTYP+", "RNGD+", "RNGH+", "RPRVA+", "RPRVM+", "SBBCIN+", "SBBCUP+",
    "SBSGIN+", "SBSGUP+", "SVAL+", "SWIDTH+", "TIND+", "_FFTYPE+",
};

constexpr std::string_view kSgcc[] = {
    "DO", "ADD+", "AX+", "CYL+", "CTHICK+", "DIA+", "FRNT+", "KPRVA+", "KPRVM+", "LIND+", "PIND+", "PRVA+",
    "PRVM+", "SPH+", "TIND+", "_DXVP+", "_DXVL+", "_DYVP+", "_DYVL+", "_PATH+", "_FILE_FORMAT+",
};

// Belongs to the kind "A+R_LM". The plus sign in that name is no mark, as marks are read from the
// tokens and not from kind names.
constexpr std::string_view kArLm[] = {
    "JOB", "DO", "SMOCIN+", "SMOCUP+", "FRNT+", "GBASEX+", "GCROSX+", "GAX+", "GTHK+", "KPRVA+", "KPRVM+",
    "LDPATH+", "LIND+", "LTYPEB+", "LTYPEF+", "PIND+", "TIND+", "LNAM+", "ERDRIN+", "ERDRUP+", "ERNRIN+",
    "ERNRUP+", "_FSTYPE+", "_BSTYPE+", "_FSPATH+", "_BSPATH+",
};

// None of these four is in LDCS, so appending them creates no duplicates. Their order here does
// not show in the result, because the row sorts afterwards.
constexpr std::string_view kLdcsVariantAdded[] = {"ERDRIN+", "ERDRUP+", "ERNRIN+", "ERNRUP+"};
constexpr std::string_view kLdcsStatusAdded[] = {"STATUS", "XSTATUS"};
constexpr std::string_view kCalcProdXiqAdded[] = {"TEXT_11+", "TEXT_12+"};
// clang-format on

enum class Match { Exact, Contains };

// One row of the kind table, tried from the top; the first match decides.
// A row either lists its entries or builds on a base kind: then it removes
// one label, appends its additions (and, when the kind also holds
// extraWord, extraAdditions) and sorts, in that order.
struct KindRow {
  // The whole kind name for an exact row, a part of it for a Contains row. It must not be empty in
  // a Contains row, since the empty string is found in every name.
  std::string_view kind;
  Match match = Match::Exact;
  // Read only when base is empty; a row with a base ignores it.
  std::span<const std::string_view> listed = {};
  // Looked up through the same table by name, so a base may itself have a base. The chain must end
  // at a listing row: a cycle would recurse without end, and a misspelt name would quietly give an
  // empty base set.
  std::string_view base = {};
  // The bare label, without its mark: "FINCMP", not "FINCMP+", because it is compared after the
  // marks have been stripped.
  std::string_view removed = {};
  std::span<const std::string_view> additions = {};
  // Searched for in the kind the caller asked for. Empty means the row has no extra additions.
  std::string_view extraWord = {};
  std::span<const std::string_view> extraAdditions = {};
  bool sorted = false;
  // Compared whole, and only for exact rows; a Contains row never looks at it.
  std::span<const std::string_view> alsoExact = {};  // further kinds the row takes
};

// These two share the row of LDCS_C2P and so get the same set: LDCS less FINCMP plus four labels,
// sorted.
constexpr std::string_view kLdcsVariants[] = {"LDCS_C2SP", "LDCS_C2C"};

// Order matters where a Contains row is involved: QG_EXPORT takes every name that contains it, so
// a more specific exact kind of that sort has to stand above it. Designated initialisers must
// follow the order in which KindRow declares its fields.
const KindRow kKinds[] = {
    {.kind = "ORDER", .listed = kOrder},
    {.kind = "ORDER_STD", .listed = kOrderStd},
    {.kind = "SHAPE", .listed = kShape},
    {.kind = "SHAPE_CORR", .base = "SHAPE", .additions = kShapeCorrAdded},
    {.kind = "FRAME", .base = "SHAPE_CORR", .additions = kFrameAdded},
    {.kind = "LDCS", .listed = kLdcs},
    {.kind = "LDCS_C2P",
     .base = "LDCS",
     .removed = "FINCMP",
     .additions = kLdcsVariantAdded,
     .sorted = true,
     .alsoExact = kLdcsVariants},
    {.kind = "LDCS_STATUS", .base = "LDCS", .additions = kLdcsStatusAdded, .sorted = true},
    {.kind = "FOCIMETER", .listed = kFocimeter},
    {.kind = "KORVIDAN", .listed = kKorvidan},
    {.kind = "RXSERVER", .listed = kRxServer},
    {.kind = "RXSERVER_STD", .listed = kRxServerStd},
    {.kind = "SGCC", .listed = kSgcc},
    {.kind = "A+R_LM", .listed = kArLm},
    {.kind = "CALC_PROD", .listed = kCalcProd},
    {.kind = "CALC_PROD_XIQ", .base = "CALC_PROD", .additions = kCalcProdXiqAdded, .sorted = true},
    {.kind = "CALC_CONS", .listed = kCalcCons},
    {.kind = "GEOMETRY", .listed = kGeometry},
    {.kind = "QG_EXPORT",
     .match = Match::Contains,
     .base = "SHAPE_CORR",
     .additions = kQgExportAdded,
     .extraWord = "CALC",
     .extraAdditions = kQgExportCalcAdded},
    {.kind = "LDS_RESPONSE", .listed = kLdsResponse},
    {.kind = "MEI", .listed = kMei},
    {.kind = "PRODDATAEDITOR", .listed = kProdDataEditor},
    {.kind = "TECOCLICHE", .listed = kTecoCliche},
    {.kind = "PRODPLAN", .listed = kProdPlan},
};

// The comparison is case-sensitive, and an empty kind matches no row in the table.
bool matches(const KindRow& row, std::string_view kind) {
  if (row.match == Match::Contains) return kind.find(row.kind) != std::string_view::npos;
  return kind == row.kind ||
         std::find(row.alsoExact.begin(), row.alsoExact.end(), kind) != row.alsoExact.end();
}

// Adds to the end and keeps what the set already holds, so it serves both for a fresh list and for
// additions to a base. It does not check for labels that are already there.
void append(VcaTagSet& set, std::span<const std::string_view> tokens, const ArrayPtr& shapeParam) {
  for (std::string_view token : tokens) {
    // Reads the last character without a check, so a token must not be empty.
    const char mark = token.back();
    if (mark == '*') {
      // Each shape entry gets an array of its own, so replacing an element in one entry's array
      // leaves the caller's array and the other entries alone. Without parameters the entry still
      // holds an array, an empty one. "TRCFMT*" becomes the label TRCFMT.
      set.push_back({std::string(token.substr(0, token.size() - 1)), Value(copyParams(shapeParam))});
    } else if (mark == '!') {
      set.push_back({std::string(token.substr(0, token.size() - 1)), Value()});
    } else if (mark == '+') {
      // "ADD+" becomes the label ADD with the parameter true; the mark never reaches the set.
      set.push_back({std::string(token.substr(0, token.size() - 1)), Value(true)});
    } else {
      set.push_back({std::string(token), Value(false)});
    }
  }
}

// Expands a kind recursively. For FRAME it calls itself for SHAPE_CORR, which calls itself for
// SHAPE; the additions then follow on the way back, BSIZ first and the frame labels after it.
VcaTagSet select(std::string_view kind, const ArrayPtr& shapeParam) {
  VcaTagSet set;
  const auto row =
      std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindRow& r) { return matches(r, kind); });
  // An unknown kind ends here with an empty set, which a caller can't tell from a kind without
  // entries.
  if (row == std::end(kKinds)) return set;
  if (row->base.empty()) {
    append(set, row->listed, shapeParam);
    return set;
  }
  // The shape parameters go along, because the shape entry may sit in the base list, as TRCFMT
  // does for FRAME.
  set = select(row->base, shapeParam);
  if (!row->removed.empty()) {
    // Takes out the first entry with that label; if the base no longer holds it, nothing happens.
    // This comes before the additions, so an added entry with the same label would survive.
    auto it = std::find_if(set.begin(), set.end(), [&](const VcaTag& t) { return t.label == row->removed; });
    if (it != set.end()) set.erase(it);
  }
  append(set, row->additions, shapeParam);
  // Tests the name of this call, not the base's. The check for an empty word is needed because
  // find reports an empty string as found at position 0, which would let every row through.
  if (!row->extraWord.empty() && kind.find(row->extraWord) != std::string_view::npos)
    append(set, row->extraAdditions, shapeParam);
  // Byte order: private labels ("_") sort behind capitals and digits.
  if (row->sorted)
    std::stable_sort(set.begin(), set.end(), [](const VcaTag& a, const VcaTag& b) {
      // For LDCS_STATUS this puts STATUS between SPH and SVAL, and XSTATUS behind TINT but before
      // _BLANKID. DO loses its leading place, as ADD sorts before it. Being stable, the sort keeps
      // equal labels in the order they were appended.
      return platform::compareExact(a.label, b.label) < 0;
    });
  return set;
}

}  // namespace

// Never returns null: null parameters give a new empty array, so an entry built from the result
// always holds an array.
ArrayPtr copyParams(const ArrayPtr& params) {
  return params ? std::make_shared<Array>(*params) : std::make_shared<Array>();
}

// The way in from outside to the table and its recursion, which stay private to this file.
VcaTagSet tagArrayOfKind(std::string_view kind, const ArrayPtr& shapeParam) {
  return select(kind, shapeParam);
}

// Each tag becomes a two-element array, label first and parameter second, in set order: ADD with a
// true flag becomes ["ADD", true]. An empty set gives an empty array, not null. tagSetFrom reads
// this same form.
ArrayPtr tagSetValue(const VcaTagSet& set) {
  auto out = std::make_shared<Array>();
  out->reserve(set.size());
  for (const VcaTag& tag : set)
    out->emplace_back(std::make_shared<Array>(Array{Value(tag.label), tag.param}));
  return out;
}

// The reverse of tagSetValue, tolerant of malformed input: a value that is no array gives an empty
// set, and unusable entries are dropped without a report, so the result can be shorter than the
// input. Labels are taken as they are; a trailing "+" or "*" is not read as a mark here.
VcaTagSet tagSetFrom(const Value& value) {
  VcaTagSet set;
  if (!value.isArray()) return set;
  for (const Value& entry : *value.array()) {
    // The order of the tests matters: the entry must be an array before it is asked for its size,
    // and not empty before its first element is read. An entry such as [7, true] is skipped
    // because its label is no text.
    if (!entry.isArray() || entry.array()->empty() || !(*entry.array())[0].isText()) continue;
    const Array& e = *entry.array();
    // A missing second element gives an empty parameter, so ["HBOX"] keeps its label with no flag;
    // elements after the second are ignored.
    set.push_back({e[0].text(), e.size() > 1 ? e[1] : Value()});
  }
  return set;
}

}  // namespace orv::formats::vca
