// The import's header, item and wearer steps as tables of small documents:
// order ids by edition and storage, both customer-number rules, ship-to
// parties, remarks, references, dates, the interface rules and the wearer's
// values on both eyes.
#include <gtest/gtest.h>

#include <vector>

#include "ImportFixture.h"

using namespace orv;

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// One document with the settings in force for it and the values expected afterwards. A value is
// compared as the whole text that field() gives, padding included: the customer number 1234 is
// expected with six blanks before it, ten characters in all. The document is the complete XML,
// unlike the lens tests, where a row holds just the inside of one element.
struct Row {
  const char* what;
  std::string settings;
  std::string document;
  Fields fields;
};

// Runs tables of whole documents against one fixture object. Rows follow each other within a
// single test, so whatever a row sets has to be undone before the next one is read.
class ImportHeader : public test::ImportFixture {
 protected:
  // The reason returned by import() is dropped here, so a row judges the fields alone and also
  // passes for a document the import refuses. To check a refusal, compare the returned text, as
  // the lens tests do in their table of refused numbers. A wrong value doesn't stop the table:
  // EXPECT_EQ reports it under the row's name and the loop goes on.
  void check(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      SCOPED_TRACE(r.what);
      reset();
      // These two INTERFACE.INI keys are written by rows of this file and are blanked before every
      // row. Otherwise XMLCUSTNUMB=ORIGINATOR or FORMATTYPE=QIF could reach a later row that
      // expects the plain rule. A new row that writes another key of this file needs a line here
      // too.
      pubValues->oInterfaceIni->SetString("B2B", "XMLCUSTNUMB", "");
      pubValues->oInterfaceIni->SetString("B2B", "FORMATTYPE", "");
      // The interface name switches the interface rules on. The row without a name follows one
      // that set B2B and gives the same XMLCUSTNUMB key, so a name left over would turn 0001234
      // into 1234.
      interface_.clear();
      // The row's settings have to come after the blanking above, which would wipe them out, and
      // before the import, which reads by them.
      settings(r.settings);
      import(r.document);
      for (const auto& [name, expected] : r.fields) EXPECT_EQ(field(name), expected) << name;
    }
  }
};

// These three put the text into one of the three parts of b2bDocument and leave the others empty,
// so a row shows just the elements it is about. A document that needs two parts at once, such as a
// reference beside a wearer's id, calls b2bDocument itself.
std::string header(const std::string& inner) { return test::b2bDocument(inner, ""); }
std::string item(const std::string& inner) { return test::b2bDocument("", inner); }
std::string patient(const std::string& inner) {
  return test::b2bDocument("", "", "<patient>" + inner + "</patient>");
}

// Order numbers and external customer numbers are right-aligned in 20 characters, customer numbers
// and users in 10. So 4711 stands behind 16 blanks, D-9 behind 17 and K77 behind 7.
TEST_F(ImportHeader, OrderIdsAndCustomerNumbers) {
  // With the customer's id alone, a filled cOrdNumbX can only come from that id. The next document
  // adds the distributor's id, which shows which of the two wins the external number.
  const std::string ids = header("<customersOrderId>4711</customersOrderId>");
  const std::string both =
      header("<customersOrderId>4711</customersOrderId><distributorsOrderId>D-9</distributorsOrderId>");
  // Two parties with different ids tell the rules apart. Without an interface rule the first one
  // is taken although its role is SUPPLIER; with XMLCUSTNUMB=ORIGINATOR the second is picked by
  // role. Its ids contain a # to show the removal: 12#34 becomes 1234 and Y#2 becomes Y2.
  const std::string parties = header(
      "<orderParties role=\"SUPPLIER\"><id>0001234</id><idX>X-1</idX></orderParties>"
      "<orderParties role=\"ORIGINATOR\"><id>12#34</id><idX>Y#2</idX></orderParties>");
  // The header party says 555 and the item's ship-to party K77, so the result shows whether the
  // rule for this software name replaced the customer number. It does for UWA and for a missing or
  // empty edition code; edition ABC keeps 555.
  const std::string software = test::b2bDocument(
      "<orderParties "
      "role=\"ORIGINATOR\"><id>555</id></orderParties><software><name>DROVIQE</name></software>",
      "<parties role=\"SHIPTO\"><id>K77</id></parties>");
  // The external number depends on the storage as well as on the edition. STATUSNEW=YES copies
  // 4711 to cOrdNumbX on SQL, while the same setting without a storage key leaves it empty, even
  // with a distributor's id present. The storage key counts in section CONFIGURATION as well as in
  // MEROVANT. In the user rows a backslash becomes a dot, and the letter given as two UTF-8 bytes
  // becomes one OEM byte, so it counts once in the padding to ten.
  check({
      {"WUB on DBF: host number only",
       "ini LENS CONFIGURATION TYPE=WUB\nini LENS MEROVANT DATAACCESS=DBASE",
       ids,
       {{"O.cOrdNumbH", std::string(16, ' ') + "4711"}, {"O.cOrdNumbX", ""}}},
      {"WUB on SQL: both",
       "ini LENS CONFIGURATION TYPE=WUB\nini LENS MEROVANT DATAACCESS=SQL",
       ids,
       {{"O.cOrdNumbH", std::string(16, ' ') + "4711"}, {"O.cOrdNumbX", std::string(16, ' ') + "4711"}}},
      {"status setting on SQL",
       "ini LENS CONFIGURATION STATUSNEW=YES\nini LENS CONFIGURATION DATAACCESS=SQL",
       ids,
       {{"O.cOrdNumbX", std::string(16, ' ') + "4711"}}},
      {"no storage key: the orders are in DBF",
       "ini LENS CONFIGURATION STATUSNEW=YES",
       both,
       {{"O.cOrdNumbH", std::string(16, ' ') + "4711"}, {"O.cOrdNumbX", ""}}},
      {"distributor's id fills an empty external number",
       "ini LENS MEROVANT DATAACCESS=SQL",
       both,
       {{"O.cOrdNumbH", std::string(16, ' ') + "4711"}, {"O.cOrdNumbX", std::string(17, ' ') + "D-9"}}},
      {"KVB: the distributor's id replaces the customer's",
       "ini LENS CONFIGURATION TYPE=KVB\nini LENS CONFIGURATION STATUSNEW=YES\nini LENS MEROVANT "
       "DATAACCESS=SQL",
       both,
       {{"O.cOrdNumbX", std::string(17, ' ') + "D-9"}}},
      {"distributor's id not on DBF", "ini LENS MEROVANT DATAACCESS=DBASE", both, {{"O.cOrdNumbX", ""}}},
      {"header party, whatever its role",
       "",
       parties,
       {{"O.cCustNumb", "   0001234"}, {"O.cCustExt", std::string(17, ' ') + "X-1"}}},
      {"XAJ drops leading zeros",
       "ini LENS CONFIGURATION TYPE=XAJ",
       parties,
       {{"O.cCustNumb", "      1234"}}},
      {"interface rule: the ORIGINATOR party, # removed",
       "interface B2B\nini IFACE B2B XMLCUSTNUMB=ORIGINATOR",
       parties,
       {{"O.cCustNumb", "      1234"}, {"O.cCustExt", std::string(18, ' ') + "Y2"}}},
      {"interface rule off without interface name",
       "ini IFACE B2B XMLCUSTNUMB=ORIGINATOR",
       parties,
       {{"O.cCustNumb", "   0001234"}}},
      {"software rule for UWA", "ini LENS CONFIGURATION TYPE=UWA", software, {{"O.cCustNumb", "       K77"}}},
      {"software rule without an edition code", "", software, {{"O.cCustNumb", "       K77"}}},
      {"software rule with an empty edition code",
       "ini LENS CONFIGURATION TYPE=",
       software,
       {{"O.cCustNumb", "       K77"}}},
      {"software rule not for another edition",
       "ini LENS CONFIGURATION TYPE=ABC",
       software,
       {{"O.cCustNumb", "       555"}}},
      {"entry user",
       "",
       test::b2bDocument("<entryUser>M&amp;S\\x</entryUser>", ""),
       {{"O.cUser", "     M&S.x"}}},
      {"entry user's letters",
       "",
       test::b2bDocument("<entryUser>Wei\xC3\x9F</entryUser>", ""),
       {{"O.cUser", "      Wei\xE1"}}},
  });
}

// The ship-to party ends up in one memo text of name and value pairs, with #SEP# inside a pair and
// #CRLF# between pairs. A # in a value is dropped, so K#100 is stored as K100 and can't be
// mistaken for part of a mark.
TEST_F(ImportHeader, ShipToParties) {
  // Eleven address lines and no other children, so a line's number equals its place in the
  // address: L9 is child 9 and L10 child 10.
  std::string eleven;
  for (int i = 1; i <= 11; ++i) eleven += "<addressLine>L" + std::to_string(i) + "</addressLine>";
  const auto party = [](const std::string& role, const std::string& inner) {
    return "<parties role=\"" + role + "\">" + inner + "</parties>";
  };
  // An address line takes its number from its place among all children of the address, not among
  // the address lines. With city first, the lines A and B are children 2 and 3 and become
  // SHIPTO_ADDRESSLINE2 and SHIPTO_ADDRESSLINE3. The unknown element after them adds no pair.
  check({
      {"lines numbered by their place among the children",
       "",
       item(party("SHIPTO",
                  "<id>K#100</id><name>Optik</name><address><city>Bern</city><addressLine>A</addressLine>"
                  "<addressLine>B</addressLine><other>x</other><countryCode>CH</countryCode></address>")),
       {{"memo",
         "SHIPTO_ID#SEP#K100#CRLF#SHIPTO_NAME#SEP#Optik#CRLF#SHIPTO_CITY#SEP#Bern#CRLF#"
         "SHIPTO_ADDRESSLINE2#SEP#A#CRLF#SHIPTO_ADDRESSLINE3#SEP#B#CRLF#SHIPTO_COUNTRYCODE#SEP#CH"}}},
      {"another role is not the ship-to party", "", item(party("INVOICE", "<id>K1</id>")), {{"memo", ""}}},
      {"an address of text only", "", item(party("SHIPTO", "<address>Bern</address>")), {{"memo", ""}}},
      {"a later party overwrites",
       "",
       item(party("SHIPTO", "<id>A</id>") + party("SHIPTO", "<id>B</id>")),
       {{"memo", "SHIPTO_ID#SEP#B"}}},
  });
  reset();
  // logged_ collects from SetUp on, so messages from the table above could be in it. It is emptied
  // right before the import whose messages are counted.
  logged_.clear();
  import(item(party("SHIPTO", "<address>" + eleven + "</address>")));
  const std::string memo = field("memo");
  EXPECT_NE(memo.find("SHIPTO_ADDRESSLINE9#SEP#L9"), std::string::npos) << memo;
  EXPECT_EQ(memo.find("L10"), std::string::npos) << memo;
  EXPECT_EQ(memo.find('*'), std::string::npos) << memo;
  // ASSERT rather than EXPECT, because the next line reads logged_[0] and must not run on an empty
  // list.
  ASSERT_EQ(logged_.size(), 2u);
  EXPECT_NE(logged_[0].find("L10"), std::string::npos) << logged_[0];
}

// Expected letters are single bytes of the OEM code page, while the documents carry UTF-8 or
// character references. When adding such a literal, remember that a hex escape in C++ takes in
// every hex digit that follows: after \x81 an r or l ends it, but a letter from a to f would be
// swallowed.
TEST_F(ImportHeader, ItemValues) {
  // Decoding runs once: &amp;amp; gives &amp; and not a bare ampersand. A date needs ten
  // characters, so 2024-3-5 with eight stays empty, and of a longer text the part after the tenth
  // is ignored. With FORMATTYPE=QIF, cReference1 is built from ship-to id and country, "K100 DE",
  // and the reference text moves to cReference2; the wearer's id P-7 then finds no empty place.
  check({
      {"remarks decoded once",
       "",
       item("<remark>M&#252;ller &amp;amp; Co\\1</remark><remarkInternal>&lt;i&gt;</remarkInternal>"
            "<remarkKey>K</remarkKey>"),
       {{"O.cRemark", "M\x81ller &amp; Co.1"}, {"O.cRemarkInt", "<i>"}, {"O.cRemarkKey", "K"}}},
      {"character references of line ends and signs, an escaped one kept",
       "",
       item("<remark>line 1&#13;&#10;line 2&#x9;&#38;lt;</remark><remarkKey>&amp;#13;</remarkKey>"),
       {{"O.cRemark", "line 1\r\nline 2\t&lt;"}, {"O.cRemarkKey", "&#13;"}}},
      {"UTF-8 letters to the OEM code page",
       "",
       item("<referenceNo>Z\xC3\xBCrich</referenceNo>"),
       {{"O.cReference", "Z\x81rich"}}},
      {"second pair in any case",
       "",
       item("<secondPair>true</secondPair>"),
       {{"O.lSecondPair", "T"}, {"O.cConsumerRes", "1"}}},
      {"not a second pair",
       "",
       item("<secondPair>no</secondPair>"),
       {{"O.lSecondPair", "F"}, {"O.cConsumerRes", " "}}},
      {"first pair's reference",
       "",
       item("<multiplePair><referenceNo>F-1</referenceNo></multiplePair>"),
       {{"O.cRefFirst", "F-1"}, {"O.lSecondPair", "T"}, {"O.cConsumerRes", "F-1"}}},
      {"empty first pair's reference changes nothing else",
       "",
       item("<multiplePair><referenceNo></referenceNo></multiplePair>"),
       {{"O.cRefFirst", ""}, {"O.lSecondPair", "F"}, {"O.cConsumerRes", " "}}},
      {"dates of ten characters and more",
       "",
       item("<requestedDate>2024-3-5</requestedDate><estimatedDeliveryDate>2024-03-05 08:00"
            "</estimatedDeliveryDate>"),
       {{"O.dReqDelv", ""}, {"O.dPlanDelv", "20240305"}}},
      {"a date that is none", "", item("<requestedDate>2024-13-45</requestedDate>"), {{"O.dReqDelv", ""}}},
      {"references; the wearer's id only for an empty one",
       "",
       test::b2bDocument("", "<referenceNo>R1</referenceNo>", "<patient><id>P-7</id></patient>"),
       {{"O.cReference", "R1"}, {"O.cReference1", "P-7"}}},
      {"the reference text stands before the wearer's id",
       "",
       test::b2bDocument("", "<referenceText>T</referenceText>", "<patient><id>P-7</id></patient>"),
       {{"O.cReference1", "T"}}},
      {"QIF: ship-to id and country",
       "interface B2B\nini IFACE B2B FORMATTYPE=QIF",
       test::b2bDocument("",
                         "<referenceText>T</referenceText><parties role=\"SHIPTO\"><id>K100</id>"
                         "<address><countryCode>DE</countryCode></address></parties>",
                         "<patient><id>P-7</id></patient>"),
       {{"O.cReference1", "K100 DE"}, {"O.cReference2", "T"}}},
      {"QIF without ship-to party",
       "interface B2B\nini IFACE B2B FORMATTYPE=QIF",
       item("<referenceText>T</referenceText>"),
       {{"O.cReference1", ""}, {"O.cReference2", "T"}}},
      {"printer",
       "",
       "<b2bOptic><experimental><printer> P1 </printer></experimental></b2bOptic>",
       {{"O.cPrntLocat", "P1        "}}},
      {"element with children in place of text", "", item("<remark><b>x</b></remark>"), {{"O.cRemark", ""}}},
  });
}

// Most wearer values belong to both eyes, so many rows look at just one of IR and IL. The
// pupillary distances are the exception, with an element for each side.
TEST_F(ImportHeader, WearerValues) {
  // The near distance is divided by ten only above 100, so 400 gives 40 but 100 stays 100; the
  // middle distance has no such limit and 60 gives 6. The logical beside a number tells that the
  // element had content, not that it was a number: nearVision "x" leaves 0 with lNVS set, and a
  // head cape of 0 sets lCap while an empty one doesn't.
  check({
      {"near distance in mm above 100",
       "",
       patient("<nearObjectDistance>400</nearObjectDistance>"),
       {{"IR.nObjectDist", "40"}, {"IL.nObjectDist", "40"}}},
      {"near distance 100 stays",
       "",
       patient("<nearObjectDistance>100</nearObjectDistance>"),
       {{"IR.nObjectDist", "100"}}},
      {"middle distance always divided",
       "",
       patient("<middleObjectDistance>60</middleObjectDistance>"),
       {{"IR.nMID", "6"}, {"IL.nMID", "6"}}},
      {"head tilt wins over inclination",
       "",
       patient("<headTilt>7</headTilt><HeadInclination>3</HeadInclination>"),
       {{"IL.nHeadIncl", "7"}}},
      {"head cape empty", "", patient("<headCape></headCape>"), {{"IR.lCap", "F"}}},
      {"head cape 0", "", patient("<headCape>0</headCape>"), {{"IR.lCap", "T"}, {"IL.nCap", "0"}}},
      {"dominant eye RIGHT",
       "",
       patient("<dominantEye>RIGHT</dominantEye>"),
       {{"IR.cDomEye", "R"}, {"IL.cDomEye", "R"}}},
      {"dominant eye LEFT", "", patient("<dominantEye>LEFT</dominantEye>"), {{"IR.cDomEye", "L"}}},
      {"dominant eye NONE", "", patient("<dominantEye>NONE</dominantEye>"), {{"IR.cDomEye", " "}}},
      {"ipseo, nvb and sensitivity",
       "",
       patient(
           "<ipseo><he>0.5</he><st>0.25</st></ipseo><nvb>ABC1234</nvb><sensitivity><farVision>1.5</farVision>"
           "<nearVision>x</nearVision><previousDesign>3</previousDesign></sensitivity>"),
       {{"IR.nHeadEye", "0.5"},
        {"IL.nStable", "0.25"},
        {"IR.cNVB", "ABC1234"},
        {"IR.nFVS", "1.5"},
        {"IR.lFVS", "T"},
        {"IL.nNVS", "0"},
        {"IL.lNVS", "T"},
        {"IR.nDesignType", "3"}}},
      {"contact and address",
       "",
       patient("<address><addressLine>Weg 1\\a</addressLine><city>Z&#252;rich</city><zip>8000</zip></address>"
               "<contact><title>Dr.</title><firstName>J\xC3\xB6rg</firstName><lastName>M&uuml;ller</lastName>"
               "<phone>1</phone><language>de</language><eMail>a@b</eMail></contact>"
               "<dateOfBirth>1970-04-05</dateOfBirth><commercial>TRUE</commercial>"),
       {{"O.cConsumerStreet", "Weg 1.a"},
        {"O.cConsumerCity", "Z\x81rich"},
        {"O.cConsumerZIPCode", "8000"},
        {"O.cConsumerForeName", "J\x94rg"},
        {"O.cConsumerName", "M\x81ller"},
        {"O.cConsumerTitle", "Dr."},
        {"O.cConsumerMail", "a@b"},
        {"O.dConsumerBirthday", "19700405"},
        {"O.lCommercial", "T"}}},
      {"pupillary distances",
       "",
       patient("<interpupillaryDistanceRight>31.5</interpupillaryDistanceRight>"
               "<interpupillaryDistanceLeft>32</interpupillaryDistanceLeft>"),
       {{"R.nPD", "31.5"}, {"L.nPD", "32"}}},
      // The frame step reads both angles again: an empty one is 0, given.
      {"frame angles",
       "",
       test::b2bDocument(
           "", "", "<frame><pantoscopicAngle>8</pantoscopicAngle><frameBowAngle></frameBowAngle></frame>"),
       {{"IR.nPanto", "8"}, {"IL.lPanto", "T"}, {"IR.lFaceForm", "T"}, {"IR.nFaceForm", "0"}}},
  });
}

// Preferences in the form the individual type keeps; the design types'
// last letter decides the hand.
TEST_F(ImportHeader, PreferencesAndHand) {
  // The individual type stands in the lens, yet it decides the form of the wearer's preference.
  // The rows on flag and code types therefore need a lens beside the patient.
  const auto lens = [](const std::string& type) {
    return "<lens side=\"RIGHT\"><commercialCode>X</commercialCode><experimental><Individualtype>" + type +
           "</Individualtype></experimental></lens>";
  };
  // Without a type, NEAR and FAR add N and F in document order, and "near" in small letters adds
  // nothing. Type KYB has fixed places instead: FAR before NEAR still gives "N F", N first and F
  // third. For the hand, B gives R and C gives L on both eyes, so the C of the left lens overrides
  // the B of the right one, while Z leaves the R standing.
  check({
      {"letters in document order",
       "",
       patient("<preference>NEAR</preference><preference>FAR</preference><preference>NEAR</preference>"
               "<preference>near</preference>"),
       {{"IR.cPreference", "NFN"}, {"IL.cPreference", "NFN"}}},
      {"weightings alone give none",
       "",
       patient("<applianceWeight><weightingFar>100</weightingFar></applianceWeight>"),
       {{"IR.cPreference", ""}}},
      {"a flag type keeps flags",
       "",
       test::b2bDocument(
           "", "",
           "<patient><preference>FAR</preference><preference>NEAR</preference></patient>" + lens("KYB")),
       {{"IR.cPreference", "N F"}, {"IL.cPreference", "N F"}}},
      {"a code type keeps the letter",
       "",
       test::b2bDocument("", "", "<patient><preference>NEAR</preference></patient>" + lens("KY2")),
       {{"IL.cPreference", "N"}}},
      {"design types B then C",
       "",
       test::b2bDocument("", "",
                         "<lens side=\"RIGHT\"><designType>B</designType></lens>"
                         "<lens side=\"LEFT\"><designType>C</designType></lens>"),
       {{"IR.cHand", "L"}, {"IL.cHand", "L"}}},
      {"an unknown design type changes nothing",
       "",
       test::b2bDocument("", "",
                         "<lens side=\"RIGHT\"><designType>B</designType><designType>Z</designType></lens>"),
       {{"IR.cHand", "R"}}},
  });
}

}  // namespace
