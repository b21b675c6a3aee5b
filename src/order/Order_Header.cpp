/*
 * Keeps one order in memory: sets its defaults, resets it, copies another order into it, links it
 * again after a restore and offers its members and methods by name. The constructor runs init(),
 * which reads settings but builds no sides. clear() builds the shape, individual and side objects
 * and needs an order already owned by a shared_ptr. setVar() begins with clear() and copies into
 * those fresh parts. The sides point back to the order; destroy() cuts these links and
 * notifyLoaded() sets them again.
 */
#include "order/Order_Header.h"

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlBound.h"
#include "individual/Individual_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "shape/records/Form_Header.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::order {
using config::Memofield;
using config::TIniFile;

using platform::Array;
using platform::CallArgs;
using platform::Value;

namespace {

// Gives each lambda below the one std::function type with the order and the call's arguments, so
// the method entries can be written as plain lambdas.
template <class F>
std::function<Value(Order_Header&, CallArgs&)> fn(F f) {
  return std::function<Value(Order_Header&, CallArgs&)>(f);
}

// Methods called by name return the order itself, which lets calls be chained. It needs an order
// owned by a shared_ptr, as shared_from_this() has nothing to share otherwise.
Value self(Order_Header& o) { return Value(o.shared_from_this()); }

}  // namespace

// Built on the first call and kept for the rest of the run. The strings are what setAlias and
// callers by name look up, so changing one breaks them although the code still compiles. Members
// left out, such as cStoredSupplier and refusalCause, cannot be reached by these names.
const platform::ClassInfo& Order_Header::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<Order_Header>("Order_Header")
          .member("nOrdNumb", &Order_Header::nOrdNumb)
          .member("cOrdNumb", &Order_Header::cOrdNumb)
          .member("cOrdNumbX", &Order_Header::cOrdNumbX)
          .member("cOrdNumbH", &Order_Header::cOrdNumbH)
          .member("cOrdNumbCopy", &Order_Header::cOrdNumbCopy)
          .member("cCustNumb", &Order_Header::cCustNumb)
          .member("cCustExt", &Order_Header::cCustExt)
          .member("cReference", &Order_Header::cReference)
          .member("cReference1", &Order_Header::cReference1)
          .member("cReference2", &Order_Header::cReference2)
          .member("cRefROD", &Order_Header::cRefROD)
          .member("dEntryDate", &Order_Header::dEntryDate)
          .member("cEntryTime", &Order_Header::cEntryTime)
          .member("cEntryFile", &Order_Header::cEntryFile)
          .member("cEntryType", &Order_Header::cEntryType)
          .member("dSendDate", &Order_Header::dSendDate)
          .member("cSendTime", &Order_Header::cSendTime)
          .member("dReqDelv", &Order_Header::dReqDelv)
          .member("dPlanDelv", &Order_Header::dPlanDelv)
          .member("dDelvDate", &Order_Header::dDelvDate)
          .member("cDelvNumb", &Order_Header::cDelvNumb)
          .member("cOrdType", &Order_Header::cOrdType)
          .member("cOrdCat", &Order_Header::cOrdCat)
          .member("cSupplier", &Order_Header::cSupplier)
          .member("cUser", &Order_Header::cUser)
          .member("cProcFlag", &Order_Header::cProcFlag)
          .member("cLockFlag", &Order_Header::cLockFlag)
          .member("cProcessFlags", &Order_Header::cProcessFlags)
          .member("cLockStamp", &Order_Header::cLockStamp)
          .member("lLock", &Order_Header::lLock)
          .member("cJobtray", &Order_Header::cJobtray)
          .member("cSide", &Order_Header::cSide)
          .member("nErrorNumb", &Order_Header::nErrorNumb)
          .member("cErrorText", &Order_Header::cErrorText)
          .member("cErrorSide", &Order_Header::cErrorSide)
          .member("dArchDate", &Order_Header::dArchDate)
          .member("cArchTime", &Order_Header::cArchTime)
          .member("cRefNumb", &Order_Header::cRefNumb)
          .member("dRefDate", &Order_Header::dRefDate)
          .member("cRefTime", &Order_Header::cRefTime)
          .member("cDelvAdr", &Order_Header::cDelvAdr)
          .member("cInvAdr", &Order_Header::cInvAdr)
          .member("cAdress", &Order_Header::cAdress)
          .member("cStoreNumb", &Order_Header::cStoreNumb)
          .member("cControl", &Order_Header::cControl)
          .member("lSecondPair", &Order_Header::lSecondPair)
          .member("cRefFirst", &Order_Header::cRefFirst)
          .member("lDispPrice", &Order_Header::lDispPrice)
          .member("nDispPrice", &Order_Header::nDispPrice)
          .member("cPrntFlag", &Order_Header::cPrntFlag)
          .member("cPrntLocat", &Order_Header::cPrntLocat)
          .member("cBranch", &Order_Header::cBranch)
          .member("cTrayCode", &Order_Header::cTrayCode)
          .member("nDayNoReceived", &Order_Header::nDayNoReceived)
          .member("cRecStat", &Order_Header::cRecStat)
          .member("cRecType", &Order_Header::cRecType)
          .member("lForm", &Order_Header::lForm)
          .member("lInd", &Order_Header::lInd)
          .member("lFrame", &Order_Header::lFrame)
          .member("lGlazing", &Order_Header::lGlazing)
          .member("lSpect", &Order_Header::lSpect)
          .member("cConsumerName", &Order_Header::cConsumerName)
          .member("cConsumerForeName", &Order_Header::cConsumerForeName)
          .member("cConsumerStreet", &Order_Header::cConsumerStreet)
          .member("cConsumerZIPCode", &Order_Header::cConsumerZIPCode)
          .member("cConsumerCity", &Order_Header::cConsumerCity)
          .member("cConsumerRef", &Order_Header::cConsumerRef)
          .member("cConsumerArea", &Order_Header::cConsumerArea)
          .member("cConsumerLang", &Order_Header::cConsumerLang)
          .member("cConsumerTitle", &Order_Header::cConsumerTitle)
          .member("dConsumerBirthday", &Order_Header::dConsumerBirthday)
          .member("cConsumerPhone", &Order_Header::cConsumerPhone)
          .member("cConsumerRes", &Order_Header::cConsumerRes)
          .member("cConsumerMail", &Order_Header::cConsumerMail)
          .member("lCommercial", &Order_Header::lCommercial)
          .member("lInsurance", &Order_Header::lInsurance)
          .member("cRemark", &Order_Header::cRemark)
          .member("cRemarkInt", &Order_Header::cRemarkInt)
          .member("cRemarkKey", &Order_Header::cRemarkKey)
          .member("cAberlux", &Order_Header::cAberlux)
          .member("cTracer", &Order_Header::cTracer)
          .member("cForm", &Order_Header::cForm)
          .member("cFSupplier", &Order_Header::cFSupplier)
          .member("cFrame", &Order_Header::cFrame)
          .member("cFrType", &Order_Header::cFrType)
          .member("cFrameCat", &Order_Header::cFrameCat)
          .member("cFrameNo", &Order_Header::cFrameNo)
          .member("cFrameItem", &Order_Header::cFrameItem)
          .member("cShapeId", &Order_Header::cShapeId)
          .member("cModelCode", &Order_Header::cModelCode)
          .member("cReplace", &Order_Header::cReplace)
          .member("nFMinEdg", &Order_Header::nFMinEdg)
          .member("cStatus", &Order_Header::cStatus)
          .member("dStatDate", &Order_Header::dStatDate)
          .member("cStatTime", &Order_Header::cStatTime)
          .member("cStatText", &Order_Header::cStatText)
          .member("cStatUser", &Order_Header::cStatUser)
          .member("aStatShipCanc", &Order_Header::aStatShipCanc)
          .member("aStatStop", &Order_Header::aStatStop)
          .member("oIndividual", &Order_Header::oIndividual)
          .member("oForm", &Order_Header::oForm)
          .member("aItem", &Order_Header::aItem)
          .member("aItemText", &Order_Header::aItemText)
          .member("aItemPrice", &Order_Header::aItemPrice)
          .member("aImport", &Order_Header::aImport)
          .member("cSpecial", &Order_Header::cSpecial)
          .property("oMemoSpecial",
                    [](const Order_Header& h) {
                      // By name the memo appears as its whole text, not as an object, and a
                      // missing memo reads as an empty string.
                      return Value(h.oMemoSpecial ? h.oMemoSpecial->getText() : std::string());
                    })
          .member("cHostRef", &Order_Header::cHostRef)
          .member("cExtInterface", &Order_Header::cExtInterface)
          .member("cEnvelope", &Order_Header::cEnvelope)
          .member("cEnvlID", &Order_Header::cEnvlID)
          .member("cEnvlLayout", &Order_Header::cEnvlLayout)
          .member("cContact", &Order_Header::cContact)
          .member("cSolidity", &Order_Header::cSolidity)
          .member("oSideR", &Order_Header::oSideR)
          .member("oSideL", &Order_Header::oSideL)
          .member("cHeader", &Order_Header::cHeader)
          .member("cComp", &Order_Header::cComp)
          .member("cProp", &Order_Header::cProp)
          .member("cShape", &Order_Header::cShape)
          .member("cStat", &Order_Header::cStat)
          .member("lOpen", &Order_Header::lOpen)
          .member("cError", &Order_Header::cError)
          .member("lBack", &Order_Header::lBack)
          .member("cAufs", &Order_Header::cAufs)
          .member("cDa", &Order_Header::cDa)
          .member("cFi", &Order_Header::cFi)
          .member("cFormfile", &Order_Header::cFormfile)
          .member("nRecNo", &Order_Header::nRecNo)
          .member("oFralIni", &Order_Header::oFralIni)
          .member("nError", &Order_Header::nError)
          .member("lTempTab", &Order_Header::lTempTab)
          .member("lReorder", &Order_Header::lReorder)
          .member("lServerTime", &Order_Header::lServerTime)
          .member("lShowCodeItem", &Order_Header::lShowCodeItem)
          .member("lSkipComponents", &Order_Header::lSkipComponents)
          .member("lOrdInd", &Order_Header::lOrdInd)
          .member("lOrdImp", &Order_Header::lOrdImp)
          .member("nDupDays", &Order_Header::nDupDays)
          .member("cDupText", &Order_Header::cDupText)
          .member("cDupTarget", &Order_Header::cDupTarget)
          .method("init", fn([](Order_Header& o, CallArgs&) {
                    o.init();
                    return self(o);
                  }))
          .method("setAlias", fn([](Order_Header& o, CallArgs& a) {
                    // An argument that is no array is passed over. The bool result is not handed
                    // on, so a caller by name finds the reason of a failure in cError.
                    if (a[0].isArray()) o.setAlias(*a[0].array());
                    return self(o);
                  }))
          .method("clear", fn([](Order_Header& o, CallArgs&) {
                    o.clear();
                    return self(o);
                  }))
          // One tagged value of the special data, for areas that reach the
          // order by name only.
          .method("setSpecial", fn([](Order_Header& o, CallArgs& a) {
                    // The memo is made on demand, since the order may come here without one. A tag
                    // or value that is not text counts as empty. The value goes into the memo
                    // only; cSpecial is not touched here.
                    if (!o.oMemoSpecial) o.oMemoSpecial = std::make_shared<Memofield>();
                    o.oMemoSpecial->setString(a[0].isText() ? a[0].text() : std::string(),
                                              a[1].isText() ? a[1].text() : std::string());
                    return self(o);
                  }),
                  {{"cTag", ""}, {"cValue", ""}})
          .method("setVar", fn([](Order_Header& o, CallArgs& a) {
                    // The cast gives null for an object of another class, and the order then stays
                    // as it was instead of being cleared.
                    if (auto src = std::dynamic_pointer_cast<Order_Header>(a[0].object())) o.setVar(*src);
                    return self(o);
                  }))
          .method("destroy", fn([](Order_Header& o, CallArgs&) {
                    o.destroy();
                    return self(o);
                  }))
          .method("notifyLoaded", fn([](Order_Header& o, CallArgs&) {
                    o.notifyLoaded();
                    return self(o);
                  }))
          .method("switchTemp", fn([](Order_Header& o, CallArgs& a) {
                    o.switchTemp(a[0].logical());
                    return self(o);
                  }))
          .method("setLogLevel", fn([](Order_Header& o, CallArgs& a) {
                    o.setLogLevel(a[0].number());
                    return self(o);
                  }))
          .build();
  return info;
}

// clear() cannot run from here: it calls shared_from_this(), which works only once a shared_ptr
// owns the finished object. That is why the settings and the data are set up in two steps.
Order_Header::Order_Header() { init(); }

// The order comes back with its settings but before any clear(), which is what builds the sides,
// shape and individual objects. Call clear() or setVar() before using them.
std::shared_ptr<Order_Header> Order_Header::create() { return std::make_shared<Order_Header>(); }

// Calling it again reads the settings anew and puts the table names back to their defaults. Fields
// such as cOrdNumb keep their values, but both memos are replaced by empty ones.
void Order_Header::init() {
  // Must live to the end of the function, so that the many reads below share one look at each
  // settings file.
  const config::SettingsReadScope settingsOnce;
  oLensIni = pub().oLensIni;
  // These names are registered members, so setAlias can replace them. clear() leaves them alone,
  // which lets a replaced name last until the next init().
  cHeader = "ORDHEAD";
  cProp = "ORDPROP";
  cShape = "ORDSHAPE";
  cComp = "ORDCOMP";
  cStat = "ORDSTATUS";
  // A plain pointer for the reads below, kept valid by oLensIni. It may be null, so each read from
  // it carries its own fallback.
  const TIniFile* lens = oLensIni.get();
  const config::Settings table = config::tableSettings();
  // Without the lens settings both flags are false; the && keeps the null pointer from being used.
  lServerTime = lens && lens->getLogical("STATUS", "SERVERTIME", false);
  lShowCodeItem = lens && lens->getLogical("PRODUCT", "SHOWCODEITEM", false);
  lOrdInd = table.logical("ORDER_INDIVIDUAL", "TABLE", false);
  lOrdImp = table.logical("ORDER_IMPORT", "TABLE", false);
  // The default of 1 stands twice: inside the call for a missing key, and after the colon for
  // missing lens settings. The two texts below follow the same pattern, so a changed default has
  // to be changed in both places.
  nDupDays = lens ? config::Settings(lens).number("CHECKDUPLICATEORDER", "DAYS", 1) : 1;
  cDupText = lens ? lens->GetString("CHECKDUPLICATEORDER", "REMARKTEXT", "#DUPLICATE#") : "#DUPLICATE#";
  cDupTarget = lens ? lens->GetString("CHECKDUPLICATEORDER", "TARGETFIELD", "REMARK") : "REMARK";
  lSkipComponents = false;
  // Made here once; clear() only empties them, so a pointer taken to a memo stays the order's own
  // across a clear().
  oMemoAdress = std::make_shared<Memofield>();
  oMemoSpecial = std::make_shared<Memofield>();
  // Each status stands in a one-element array of its own, so the list has three rows of one
  // column, not three plain strings. aStatStop has the same shape with one row.
  aStatShipCanc =
      Value::newArray({Value::newArray({"SHIP"}), Value::newArray({"CANC"}), Value::newArray({"PACK"})})
          .array();
  aStatStop = Value::newArray({Value::newArray({"STOP"})}).array();
  lTempTab = false;
}

// Sets members by name from {name, value} pairs, in order, and stops at the first bad one. Pairs
// before it stay applied: {{"cSide", "R"}, {"cUser"}} sets cSide, then fails on the one-element
// entry. An empty list succeeds.
bool Order_Header::setAlias(const Array& pairs) {
  const auto& cls = classInfo();
  for (const Value& p : pairs) {
    // The order of the tests matters: the entry must be known to be an array before its size is
    // read, and to have two elements before the first is looked at.
    if (!p.isArray() || p.array()->size() < 2 || !(*p.array())[0].isText()) {
      cError = "setAlias: each entry must be {name, value}";
      return false;
    }
    const Array& pair = *p.array();
    try {
      // A name or value the class info refuses comes as an EvalError and becomes cError with a
      // false result; other exceptions pass through to the caller.
      cls.setMember(*this, pair[0].text(), pair[1]);
    } catch (const platform::EvalError& e) {
      cError = e.what();
      return false;
    }
  }
  return true;
}

// Resets the order's data but keeps what init() set up: the settings flags, the table names and
// the values of the duplicate check. The order must be owned by a shared_ptr, because the new
// sides are given one to it.
void Order_Header::clear() {
  // The new sides, shape and lens products read their settings from one look at each file.
  const config::SettingsReadScope settingsOnce;
  lCompRowsFullLogged = false;
  nOrdNumb = 0;
  cOrdNumb.clear();
  cOrdNumbX.clear();
  cOrdNumbH.clear();
  cOrdNumbCopy.clear();
  cCustNumb.clear();
  cCustExt.clear();
  cReference.clear();
  cReference1.clear();
  cReference2.clear();
  dEntryDate = platform::Date();
  cEntryTime.clear();
  cEntryFile.clear();
  cEntryType.clear();
  dSendDate = platform::Date();
  cSendTime.clear();
  dReqDelv = platform::Date();
  dPlanDelv = platform::Date();
  dDelvDate = platform::Date();
  cDelvNumb.clear();
  // Resets to one blank, unlike the empty strings around it, so a test with empty() does not
  // recognise an order that has just been cleared.
  cOrdType = " ";
  cOrdCat.clear();
  cSupplier.clear();
  cStoredSupplier.clear();
  cUser.clear();
  cProcFlag.clear();
  cLockFlag.clear();
  cProcessFlags.clear();
  cLockStamp.clear();
  lLock = false;
  cJobtray.clear();
  // Starts as "B", a value different from the "R" and "L" that the two side objects are cleared
  // with below.
  cSide = "B";
  nErrorNumb = 0;
  cErrorText.clear();
  cErrorSide.clear();
  dArchDate = platform::Date();
  cArchTime.clear();
  cRefNumb.clear();
  dRefDate = platform::Date();
  cRefTime.clear();
  cDelvAdr.clear();
  cInvAdr.clear();
  cAdress.clear();
  cStoreNumb.clear();
  // Ten blanks, not an empty string: the field has a fixed length of ten characters, and setVar()
  // cuts or pads a copied value to the same length.
  cControl = std::string(10, ' ');
  lSecondPair = false;
  cRefFirst.clear();
  lDispPrice = false;
  nDispPrice = 0;
  // Another default that is not empty: a cleared order has "1" here until a copy or a load puts in
  // something else.
  cPrntFlag = "1";
  cPrntLocat.clear();
  cBranch.clear();
  cTrayCode.clear();
  nDayNoReceived = 0;
  cRecStat.clear();
  cRecType.clear();
  lForm = false;
  lInd = false;
  lFrame = false;
  lGlazing = false;
  lSpect = false;
  cConsumerName.clear();
  cConsumerForeName.clear();
  cConsumerStreet.clear();
  cConsumerZIPCode.clear();
  cConsumerCity.clear();
  cConsumerRef.clear();
  cConsumerArea.clear();
  cConsumerLang.clear();
  cConsumerTitle.clear();
  dConsumerBirthday = platform::Date();
  cConsumerPhone.clear();
  cConsumerRes.clear();
  cConsumerMail.clear();
  lCommercial = false;
  lInsurance = false;
  cRemark.clear();
  cRemarkInt.clear();
  cRemarkKey.clear();
  cAberlux.clear();
  cTracer.clear();
  cForm.clear();
  cFSupplier.clear();
  cFrame.clear();
  cFrType.clear();
  cFrameCat.clear();
  cFrameNo.clear();
  cFrameItem.clear();
  cShapeId.clear();
  cModelCode.clear();
  cReplace.clear();
  nFMinEdg = 0;
  cStatus.clear();
  dStatDate = platform::Date();
  cStatTime.clear();
  cStatText.clear();
  cStatUser.clear();
  // New arrays are made instead of emptying the old ones, so whoever still holds one of the
  // earlier lists keeps its contents and no longer shares it with the order.
  aItem = std::make_shared<platform::Array>();
  aItemText = std::make_shared<platform::Array>();
  aItemPrice = std::make_shared<platform::Array>();
  aImport = std::make_shared<platform::Array>();
  cSpecial.clear();
  cHostRef.clear();
  cExtInterface.clear();
  cEnvelope.clear();
  cEnvlID.clear();
  cEnvlLayout.clear();
  cContact.clear();
  cSolidity.clear();
  // Also drops the message of an earlier setAlias failure, so read cError before clearing.
  cError.clear();
  refusalCause = {};
  lReorder = false;
  // Emptied in place, with a check because both pointers can be null, as setSpecial also allows
  // for.
  if (oMemoAdress) oMemoAdress->clear();
  if (oMemoSpecial) oMemoSpecial->clear();
  // Shape and individual objects first: a side's clear links to their sides.
  oIndividual = Individual_Header::create();
  // The shape gets the connection the order has at this moment. Set oConnection before clear(), as
  // a later change is not passed on from here.
  oForm = Form_Header::create(oConnection);
  auto me = std::static_pointer_cast<Order_Header>(shared_from_this());
  // Both sides are new objects tied to this order. A side pointer taken before the clear() still
  // points to the old side, so fetch oSideR and oSideL again afterwards.
  oSideR = std::make_shared<Order_Side>(me);
  oSideR->clear("R");
  oSideL = std::make_shared<Order_Side>(me);
  oSideL->clear("L");
}

// Makes this order a copy of s. The source must be another object, because clear() runs first and
// would wipe it before anything is read. A member added to the class reaches the copy only if it
// gets a line here.
void Order_Header::setVar(const Order_Header& s) {
  clear();
  // The number comes along, so the copy carries the same nOrdNumb as its source; a caller that
  // wants another one assigns it afterwards.
  nOrdNumb = s.nOrdNumb;
  cOrdNumb = s.cOrdNumb;
  cOrdNumbX = s.cOrdNumbX;
  cOrdNumbH = s.cOrdNumbH;
  cCustNumb = s.cCustNumb;
  cCustExt = s.cCustExt;
  cReference = s.cReference;
  cReference1 = s.cReference1;
  cReference2 = s.cReference2;
  dEntryDate = s.dEntryDate;
  cEntryTime = s.cEntryTime;
  cEntryFile = s.cEntryFile;
  cEntryType = s.cEntryType;
  dSendDate = s.dSendDate;
  cSendTime = s.cSendTime;
  dReqDelv = s.dReqDelv;
  dPlanDelv = s.dPlanDelv;
  dDelvDate = s.dDelvDate;
  cDelvNumb = s.cDelvNumb;
  cOrdType = s.cOrdType;
  cOrdCat = s.cOrdCat;
  cSupplier = s.cSupplier;
  // Copied beside cSupplier as a value of its own, so a difference between the two in the source
  // is still there in the copy.
  cStoredSupplier = s.cStoredSupplier;
  cUser = s.cUser;
  cProcFlag = s.cProcFlag;
  // The lock fields that clear() resets are not taken over: lLock stays false and cLockFlag and
  // cLockStamp stay empty, so a copy of a locked order does not itself count as locked.
  cSide = s.cSide;
  nErrorNumb = s.nErrorNumb;
  dArchDate = s.dArchDate;
  cArchTime = s.cArchTime;
  cRefNumb = s.cRefNumb;
  dRefDate = s.dRefDate;
  cRefTime = s.cRefTime;
  cPrntFlag = s.cPrntFlag;
  cPrntLocat = s.cPrntLocat;
  cBranch = s.cBranch;
  cTrayCode = s.cTrayCode;
  nDayNoReceived = s.nDayNoReceived;
  cRecStat = s.cRecStat;
  cRecType = s.cRecType;
  lForm = s.lForm;
  lInd = s.lInd;
  lFrame = s.lFrame;
  lGlazing = s.lGlazing;
  lSpect = s.lSpect;
  cConsumerName = s.cConsumerName;
  cConsumerForeName = s.cConsumerForeName;
  cConsumerStreet = s.cConsumerStreet;
  cConsumerZIPCode = s.cConsumerZIPCode;
  cConsumerCity = s.cConsumerCity;
  cConsumerRef = s.cConsumerRef;
  cConsumerArea = s.cConsumerArea;
  cConsumerLang = s.cConsumerLang;
  cConsumerTitle = s.cConsumerTitle;
  dConsumerBirthday = s.dConsumerBirthday;
  cConsumerPhone = s.cConsumerPhone;
  cConsumerMail = s.cConsumerMail;
  lCommercial = s.lCommercial;
  lInsurance = s.lInsurance;
  cRemark = s.cRemark;
  cRemarkInt = s.cRemarkInt;
  cRemarkKey = s.cRemarkKey;
  cAberlux = s.cAberlux;
  cTracer = s.cTracer;
  cForm = s.cForm;
  cFSupplier = s.cFSupplier;
  cFrame = s.cFrame;
  cFrType = s.cFrType;
  cFrameCat = s.cFrameCat;
  cFrameNo = s.cFrameNo;
  cFrameItem = s.cFrameItem;
  cShapeId = s.cShapeId;
  cModelCode = s.cModelCode;
  cReplace = s.cReplace;
  nFMinEdg = s.nFMinEdg;
  cStatus = s.cStatus;
  dStatDate = s.dStatDate;
  cStatTime = s.cStatTime;
  cStatText = s.cStatText;
  cStatUser = s.cStatUser;
  cHostRef = s.cHostRef;
  // clear() has emptied the message, so the copy ends up with the source's error text, not with
  // its own earlier one.
  cError = s.cError;
  // Brings the value to exactly ten characters: "AB" becomes "AB" with eight blanks, and a text of
  // twelve loses its last two. An empty source gives ten blanks, the same as clear().
  cControl = s.cControl.substr(0, 10);
  cControl.resize(10, ' ');
  // The parts are copied into the objects clear() has just made, not taken over by pointer, so the
  // two orders do not share a shape or a side and the new sides keep pointing to this order. Where
  // the source has no such part, the freshly cleared one stays.
  if (s.oIndividual) oIndividual->setVar(*s.oIndividual);
  if (s.oForm) oForm->setVar(*s.oForm);
  if (s.oSideR) oSideR->setVar(*s.oSideR);
  if (s.oSideL) oSideL->setVar(*s.oSideL);
}

// Lets go of the order's tables and cuts the sides' links to it, while the order's data fields
// stay readable. A second call does no harm to it, as the pointers are null by then.
void Order_Header::destroy() {
  // The list holds the addresses of the members, so that reset() empties the order's own pointers
  // and not copies of them.
  for (auto* t : {&oOrder_Header, &oOrder_Properties, &oOrder_Component, &oOrder_Shape, &oOrder_Status,
                  &oOrder_Individual, &oOrder_Import}) {
    // destroy() must come before reset(), which gives up the pointer it is called through.
    if (*t) (*t)->destroy();
    t->reset();
  }
  // The sides may live on without their order, so code that goes through oOrder has to expect an
  // empty link from here until clear() builds new sides or notifyLoaded() links them again.
  if (oSideR) oSideR->oOrder.reset();
  if (oSideL) oSideL->oOrder.reset();
}

// To be called once the stored members are back in place. It changes links and memos only and may
// be run again, since it sets the same links and fills the memos from the same texts.
void Order_Header::notifyLoaded() {
  // The settings object is taken from the running program. Values that init() derived from it,
  // such as nDupDays, are not read again here.
  oLensIni = pub().oLensIni;
  // Back references are not stored: link the restored parts to their owners again.
  auto me = std::static_pointer_cast<Order_Header>(shared_from_this());
  if (oForm) {
    // The braces copy the two pointers, not the sides, so the assignment still reaches the real
    // side objects. The shape's sides are linked to the shape, not to the order.
    for (auto& s : {oForm->oSideR, oForm->oSideL})
      if (s) s->oForm = oForm;
  }
  if (oIndividual) {
    // Handled apart from the shape, since an order may come back with one and without the other.
    for (auto& s : {oIndividual->oSideR, oIndividual->oSideL})
      if (s) s->oIndividual = oIndividual;
  }
  for (auto& s : {oSideR, oSideL}) {
    // A missing side is skipped, so an order restored with one side still gets that one linked.
    if (!s) continue;
    // Also restores the link that destroy() has cut.
    s->oOrder = me;
    // Made only where missing, so a converter the side already has is kept.
    if (!s->oTracerConvert) s->oTracerConvert = std::make_shared<VQ_TracerConvert>();
    // The text in cSpecial is the source and the memo is rebuilt from it. A value put into the
    // memo alone is therefore replaced by this call.
    s->oMemoSpecial->setText(s->cSpecial);
  }
  // The order's own memos are filled the same way, from cSpecial and cAdress, but are checked for
  // null first; an empty text leaves an empty memo.
  if (oMemoSpecial) oMemoSpecial->setText(cSpecial);
  if (oMemoAdress) oMemoAdress->setText(cAdress);
}

}  // namespace orv::order
