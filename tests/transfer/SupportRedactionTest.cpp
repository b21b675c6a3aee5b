// The secrets kept out of a support archive's copies: which INI keys count
// as secret, the redacted INI text with connection strings masked inside,
// and the password field of a customer table made with the project's engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "../data/DbfTestSupport.h"
#include "config/CipherKey.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/SqlConnectString.h"
#include "platform/Base64.h"
#include "platform/VQ_Crypt.h"
#include "platform/dbf/DbfTypes.h"
#include "transfer/SupportRedaction.h"

namespace orv::transfer {
namespace {

TEST(SupportRedactionKeys, SecretKeysByNameAndSection) {
  struct Case {
    const char* section;
    const char* key;
    bool secret;
  };
  const Case cases[] = {
      {"CUSTOMER", "PASSWORD", true}, {"X", " proxy_pwd ", true},  {"X", "USERNAME", true},
      {"SQL", "USER", true},          {"SQL", "SERVER", true},     {"PROXY", "IP", true},
      {"proxy", "ip", true},          {"OTHER", "IP", false},      {"COMM", "SERVER01", true},
      {"COMM", "SERVER1", false},     {"COMM", "SERVERXY", false}, {"COMM", "SERVICE", false},
      {"ORDER", "NUMBER", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isSecretIniKey(c.section, c.key), c.secret) << c.section << " " << c.key;
}

TEST(SupportRedactionText, ValuesGoAndEverythingElseStays) {
  EXPECT_EQ(redactIniText("[SQL]\r\nUSER=sa\r\nPASSWORD=\r\n; PWD=kept in a comment\r\nCONNECT=DSN=orders;"
                          "UID=acc;PWD=pw;DATABASE=db\r\nTIMEOUT=5\nSERVER=db.lab"),
            "[SQL]\r\nUSER=***\r\nPASSWORD=\r\n; PWD=kept in a comment\r\nCONNECT=DSN=orders;"
            "UID=***;PWD=***;DATABASE=db\r\nTIMEOUT=5\nSERVER=***");
  EXPECT_EQ(redactIniText(""), "");
}

// Per driver, what the connection string built of a section's keys takes
// for account, password or server goes, wherever the section stands; a
// free connection string loses what any driver reads so (SQL Server's
// Address and Addr override its Server).
TEST(SupportRedactionText, EachDriversAccountPasswordAndServerGo) {
  struct Case {
    const char* name;
    std::string in, out;
  };
  const Case cases[] = {
      {"MariaDB with a port",
       "[SQL]\r\nDRIVER=MariaDB "
       "Unicode\r\nSERVER=db.lab\r\nPORT=3306\r\nUSER=acc\r\nPASS=pw\r\nDATABASE=orders",
       "[SQL]\r\nDRIVER=MariaDB "
       "Unicode\r\nSERVER=***\r\nPORT=3306\r\nUSER=***\r\nPASS=***\r\nDATABASE=orders"},
      {"Oracle with a port logs in with DATABASE and reaches SERVER:PORT",
       "[ARCHIVE_DB]\r\nDRIVER=Oracle in OraClient19\r\nSERVER=ora.lab\r\nPORT=1521\r\nDATABASE=scott\r\n"
       "PASS=tiger",
       "[ARCHIVE_DB]\r\nDRIVER=Oracle in OraClient19\r\nSERVER=***\r\nPORT=***\r\nDATABASE=***\r\n"
       "PASS=***"},
      {"Oracle without a port logs in with USER",
       "[SQL]\r\nDRIVER=Oracle in OraClient19\r\nSERVER=ora.lab\r\nUSER=scott\r\nDATABASE=orcl",
       "[SQL]\r\nDRIVER=Oracle in OraClient19\r\nSERVER=***\r\nUSER=***\r\nDATABASE=orcl"},
      {"SQL Server", "[SQL]\r\nDRIVER=ODBC Driver 18 for SQL Server\r\nSERVER=sql.lab\r\nDATABASE=orders",
       "[SQL]\r\nDRIVER=ODBC Driver 18 for SQL Server\r\nSERVER=***\r\nDATABASE=orders"},
      {"a data source", "[SQL]\r\nDSN=orders\r\nUSER=acc\r\nPASS=pw\r\nDATABASE=x",
       "[SQL]\r\nDSN=orders\r\nUSER=***\r\nPASS=***\r\nDATABASE=x"},
      {"SQL Server's Address overrides its Server",
       "[SQL]\r\nCONNECT=Driver={ODBC Driver 18 for SQL Server};Address=10.0.0.5,1433;Server=decoy;"
       "Addr=10.0.0.6;Network Address=10.0.0.7;User ID=acc;PWD=pw;Database=orders",
       "[SQL]\r\nCONNECT=Driver={ODBC Driver 18 for SQL Server};Address=***;Server=***;"
       "Addr=***;Network Address=***;User ID=***;PWD=***;Database=orders"},
      {"MariaDB's own keywords",
       "[X]\r\nCONNECT=DRIVER={MariaDB};HOST=h.lab;USER=u;PASSWORD={p;w};DATABASE=d",
       "[X]\r\nCONNECT=DRIVER={MariaDB};HOST=***;USER=***;PASSWORD=***;DATABASE=d"},
      {"Oracle's data source in DBQ", "[X]\r\nCONNECT=Driver={Oracle};DBQ=ora:1521/XE;Uid=scott;Pwd=tiger",
       "[X]\r\nCONNECT=Driver={Oracle};DBQ=***;Uid=***;Pwd=***"},
      {"a section of other keys keeps DATABASE", "[ORDER]\r\nDATABASE=orders\r\nPORT=12",
       "[ORDER]\r\nDATABASE=orders\r\nPORT=12"},
  };
  for (const Case& c : cases) EXPECT_EQ(redactIniText(c.in), c.out) << c.name;
}

// A connection string in quotes is masked inside them.
TEST(SupportRedactionText, AQuotedConnectionStringLosesItsSecrets) {
  EXPECT_EQ(redactIniText("[SQL]\r\nCONNECT=\"PWD=pw;UID=acc;DSN=orders\"\r\nX=1"),
            "[SQL]\r\nCONNECT=\"PWD=***;UID=***;DSN=orders\"\r\nX=1");
  EXPECT_EQ(redactIniText("[SQL]\r\nCONNECT = 'Server=s;Pwd={a;b}'"),
            "[SQL]\r\nCONNECT = 'Server=***;Pwd=***'");
}

// Any text: the value after a key naming a password, an account or a server
// goes, however it is written; other values and words stay.
TEST(SupportRedactionText, SecretsInAnyTextGoWhereverTheyStand) {
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"a log line", "10:00 open DSN=o;UID=acc;PWD=pw;DATABASE=d failed\r\nnext",
       "10:00 open DSN=o;UID=***;PWD=***;DATABASE=d failed\r\nnext"},
      {"quoted and spaced", "password = \"a b;c\" set; Pwd='x' ok", "password = *** set; Pwd=*** ok"},
      {"braced", "PWD={p;w}}x};USER ID=u", "PWD=***;USER ID=***"},
      {"in a quoted string", "CONNECT=\"DSN=d;PWD=pw\"", "CONNECT=\"DSN=d;PWD=***\""},
      {"keys of the settings", "PROXY_PWD=1\nSERVER07=2\nSERVER7=3\nVQ_USER=4",
       "PROXY_PWD=***\nSERVER07=***\nSERVER7=3\nVQ_USER=4"},
      {"an address's account", "get https://acc:pw@host.lab/x and http://host.lab/a@b",
       "get https://***@host.lab/x and http://host.lab/a@b"},
      {"empty values and other keys", "PWD=\r\nDATABASE=d\r\nA==B", "PWD=\r\nDATABASE=d\r\nA==B"},
      {"a password after a colon",
       "login failed, password: s3cret for anna\r\n{\"Password\": \"p:w\", \"server\": \"h\"}",
       "login failed, password: *** for anna\r\n{\"Password\": ***, \"server\": \"h\"}"},
      {"colons that name nothing secret",
       "10:00 C:\\ORV server: down PWD:", "10:00 C:\\ORV server: down PWD:"},
  };
  for (const Case& c : cases) EXPECT_EQ(redactSecretText(c.in), c.out) << c.name;
}

// Every name of the one list of secret words, German and English, and
// each way a secret stands in a log, a configuration, JSON or XML: the
// value goes up to its own end, what follows stays for support.
TEST(SupportRedactionText, EverySecretWordAndFormLosesItsValueOnly) {
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"German and other words",
       "PASSWORT=a1\r\nKennwort=a2\r\nBENUTZER=a3\r\nSMTPPASS=a4\r\nTOKEN=a5\r\napiKey=a6\r\n"
       "SECRET=a7\r\nPIN=a8\r\nLOGIN=a9\r\nACCOUNT=b1\r\nApi_Key=b2\r\nPASSAGE=kept\r\nAUTHOR=kept",
       "PASSWORT=***\r\nKennwort=***\r\nBENUTZER=***\r\nSMTPPASS=***\r\nTOKEN=***\r\napiKey=***\r\n"
       "SECRET=***\r\nPIN=***\r\nLOGIN=***\r\nACCOUNT=***\r\nApi_Key=***\r\nPASSAGE=kept\r\nAUTHOR=kept"},
      {"base64 credentials", "AUTH=dXNlcjpwYXNz==\r\nCREDENTIALS=YWRtaW46c2VjcmV0\r\n",
       "AUTH=***\r\nCREDENTIALS=***\r\n"},
      {"a value up to its end", "open UID=anna PWD=x1 for order 17", "open UID=*** PWD=*** for order 17"},
      {"a quoted password in a log", "login with password 'q1' refused", "login with password '***' refused"},
      {"HTTP authorizations", "Authorization: Basic dXNlcjpw\r\nauthorization: Bearer eyJhbGci.x.y sent",
       "Authorization: Basic ***\r\nauthorization: Bearer *** sent"},
      {"an account without a scheme", "mount anna:Pw1@fileserver/share done, mail anna@lab.de",
       "mount ***@fileserver/share done, mail anna@lab.de"},
      {"URL-encoded", "GET /in?q=1&conn=UID%3Danna%3BPWD%3Dx2%3B&n=2",
       "GET /in?q=1&conn=UID%3D***%3BPWD%3D***%3B&n=2"},
      {"JSON names", "{\"user\": \"anna\", \"apiKey\": \"k1\", \"token\": \"t1\", \"order\": \"17\"}",
       "{\"user\": ***, \"apiKey\": ***, \"token\": ***, \"order\": \"17\"}"},
      {"XML texts and attributes",
       "<login><user>anna</user><password>x3</password><lab>L1</lab></login>\r\n"
       "<add key=\"Password\" value=\"x4\"/><add key=\"Timeout\" value=\"30\"/>",
       "<login><user>***</user><password>***</password><lab>L1</lab></login>\r\n"
       "<add key=\"Password\" value=\"***\"/><add key=\"Timeout\" value=\"30\"/>"},
      {"a CDATA text",
       "<pwd><![CDATA[x8]]></pwd><Password><![CDATA[a<b]]></Password><lab><![CDATA[L1]]></lab>",
       "<pwd><![CDATA[***]]></pwd><Password><![CDATA[***]]></Password><lab><![CDATA[L1]]></lab>"},
      {"an account named in words",
       "login failed for user 'sa' on orders\r\nmodem login: anna dialled\r\nuser: anna, lab: L1",
       "login failed for user '***' on orders\r\nmodem login: *** dialled\r\nuser: ***, lab: L1"},
      {"an address's account without a password",
       "ftp://anna@ftp.lab/in (ftp://Anna.B@ftp.lab:21) URL=sftp://b_c@h.lab\r\n"
       "FTP://ANNA@HOST/x \"https://anna@lab.de\"",
       "ftp://***@ftp.lab/in (ftp://***@ftp.lab:21) URL=sftp://***@h.lab\r\n"
       "FTP://***@HOST/x \"https://***@lab.de\""},
      {"a configuration's name and value lines",
       "host lab1\r\nuser anna\r\npassword x5\r\nuser anna logged in",
       "host lab1\r\nuser ***\r\npassword ***\r\nuser anna logged in"},
      {"JSON inside a JSON string, its quotes escaped",
       "{\"body\": \"{\\\"password\\\":\\\"Esc1 x\\\",\\\"lab\\\":\\\"L1\\\"}\", \"n\": 2}\r\n"
       "{\"b\":\"{\\\\\\\"token\\\\\\\":\\\\\\\"Esc2\\\\\\\"}\"}",
       "{\"body\": \"{\\\"password\\\":***,\\\"lab\\\":\\\"L1\\\"}\", \"n\": 2}\r\n"
       "{\"b\":\"{\\\\\\\"token\\\\\\\":***}\"}"},
      {"a JSON value holding an escaped quote", "{\"password\": \"ab\\\"cd ef\", \"lab\": \"L1\"}",
       "{\"password\": ***, \"lab\": \"L1\"}"},
      {"quotes as a unicode escape and as XML entities",
       "{\\u0022apiKey\\u0022:\\u0022Uni1\\u0022,\\u0022lab\\u0022:1}\r\n"
       "data=\"{&quot;password&quot;:&quot;Ent1&quot;}\" &lt;pwd&gt;Ent2&lt;/pwd&gt; L1",
       "{\\u0022apiKey\\u0022:***,\\u0022lab\\u0022:1}\r\n"
       "data=\"{&quot;password&quot;:***}\" &lt;pwd&gt;***&lt;/pwd&gt; L1"},
      {"a JSON value on the next line",
       "{\r\n  \"password\":\r\n    \"Next1\",\r\n  \"user\"\t:\n\"anna\", \"lab\": \"L1\"\r\n}",
       "{\r\n  \"password\":\r\n    ***,\r\n  \"user\"\t:\n***, \"lab\": \"L1\"\r\n}"},
      {"an object or array after a secret's name goes whole, the rest of the line stays",
       "{\"login\":{\"id\":\"anna\",\"pin\":\"1234\"}} support token T-42\r\n"
       "\"tokens\": [\"a1\", {\"b\": \"b2\"}], \"lab\": \"L1\"\r\n"
       "{\"credentials\": {\r\n  \"id\": \"anna\"\r\n}, \"lab\": \"L2\"}",
       "{\"login\":***} support token T-42\r\n\"tokens\": ***, \"lab\": \"L1\"\r\n"
       "{\"credentials\": ***, \"lab\": \"L2\"}"},
      {"keys that open or sign",
       "{\"privateKey\": \"MIIEvQ\", \"publicKey\": \"MFkw\"}\r\nprivate_key=pk1\r\nACCESS_KEY=ak1\r\n"
       "ssh-key: sk1\r\npassphrase: pp1\r\nKEYBOARD=de",
       "{\"privateKey\": ***, \"publicKey\": \"MFkw\"}\r\nprivate_key=***\r\nACCESS_KEY=***\r\n"
       "ssh-key: ***\r\npassphrase: ***\r\nKEYBOARD=de"},
      {"a private key block",
       "key follows\r\n-----BEGIN RSA PRIVATE KEY-----\r\nMIIEpA\r\nIBAAK\r\n-----END RSA PRIVATE "
       "KEY-----\r\n"
       "-----BEGIN CERTIFICATE-----\r\nMIIC\r\n-----END CERTIFICATE-----",
       "key follows\r\n-----BEGIN RSA PRIVATE KEY-----***-----END RSA PRIVATE KEY-----\r\n"
       "-----BEGIN CERTIFICATE-----\r\nMIIC\r\n-----END CERTIFICATE-----"},
      {"URL-encoded once and twice",
       "GET /in?conn=UID%253Danna%253BPWD%253Dpw2%253B&n=2\r\n"
       "GET /in?conn=UID%3Danna%3BPWD%3Dp%40ss%3B&n=3",
       "GET /in?conn=UID%253D***%253BPWD%253D***%253B&n=2\r\nGET /in?conn=UID%3D***%3BPWD%3D***%3B&n=3"},
      {"a URL-encoded key",
       "POST pass%77ord=pw3&lab=L1 %70%61%73%73%77%6F%72%64=pw4&n=1 user%2Dname%3Danna%26n%3D2",
       "POST pass%77ord=***&lab=L1 %70%61%73%73%77%6F%72%64=***&n=1 user%2Dname%3D***%26n%3D2"},
      {"an authorization however written",
       "authorization:basic dXNlcjpw x\r\nAuthorization:Bearer eyJ0 sent\r\n"
       "Proxy-Authorization:\tNTLM TlRM ok\r\n"
       "Authorization: Digest username=\"anna\", realm=\"lab\", response=\"6629fae4\"\r\nnext",
       "authorization:basic *** x\r\nAuthorization:Bearer *** sent\r\nProxy-Authorization:\tNTLM *** ok\r\n"
       "Authorization: Digest ***\r\nnext"},
      {"an account of an address that is a word for one",
       "get https://user:pass@host.lab/in ok\r\nURL=ftp://login:Pw@rd@ftp.lab:21/x\r\n"
       "copy to user:pass@host:/in done\r\nscp admin:pw@10.0.0.1:/in\r\npwd:p@ss@x kept",
       "get https://***@host.lab/in ok\r\nURL=ftp://***@ftp.lab:21/x\r\n"
       "copy to ***@host:/in done\r\nscp ***@10.0.0.1:/in\r\npwd:*** kept"},
  };
  for (const Case& c : cases) EXPECT_EQ(redactSecretText(c.in), c.out) << c.name;
}

// Forms a log or a copied setting takes that hide a secret from a plain
// "key=value" reading go; words support reads that only look like a
// secret's key stay as they are.
TEST(SupportRedactionText, WrappedAndPackedSecretsGoAndLookalikesStay) {
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  };
  const Case masked[] = {
      {"a value on the line after its key", "login\r\npassword=\r\n  Wrap1\r\nnext line",
       "login\r\npassword=\r\n  ***\r\nnext line"},
      {"a JSON colon on a line of its own", "{\"password\"\r\n:\r\n\"Col1\", \"lab\": \"L1\"}",
       "{\"password\"\r\n:\r\n***, \"lab\": \"L1\"}"},
      {"an ODBC key wrapped over two lines", "DSN=o;User\r\nID=anna;PWD\r\n=Odbc1;DATABASE=d",
       "DSN=o;User\r\nID=***;PWD\r\n=***;DATABASE=d"},
      {"a key of two words, the first a secret's", "Secret Key=Sk1 Secret\r\nKey=Sk2",
       "Secret Key=*** Secret\r\nKey=***"},
      {"a Base64 settings blob holding a password",
       "BLOB=W1NRTF0NCkRSSVZFUj1NYXJpYURCDQpQQVNTPUJsb2I3DQo= LAB=L1", "BLOB=*** LAB=L1"},
      {"a password after its name without a mark", "retry with password Hunter2 for anna",
       "retry with password *** for anna"},
      {"an account holding a secret's word in an address",
       "copy to secretary1:pass@host:/in done\r\ncopy to tokenuser:pass@host:/in done",
       "copy to ***@host:/in done\r\ncopy to ***@host:/in done"},
  };
  for (const Case& c : masked) EXPECT_EQ(redactSecretText(c.in), c.out) << c.name;
  const char* kept[] = {
      "BYPASS=1\r\nproxy_bypass=*.lab\r\ncompass=NNE",
      "Authorization failed: unknown lab L1",
      "PWD=/home/anna/orvessa\r\nOLDPWD=C:\\ORV\\DATA",
      "password expired for anna, password changed",
      "support token T-42",
      "BLOB=W09SREVSXQ0KVElNRU9VVD0zMA0KTEFCPUwxDQo=",
      "PWD=\r\n10:00 next log line",
  };
  for (const char* text : kept) EXPECT_EQ(redactSecretText(text), text);
  EXPECT_EQ(redactIniText("[PROXY]\r\nBYPASS=*.lab\r\nCOMPASS=NNE"),
            "[PROXY]\r\nBYPASS=*.lab\r\nCOMPASS=NNE");
}

// Each form a secret takes beyond "key=value" on one line, in several
// spellings each: a value cut onto the next lines, words between the key
// and its value, a JSON name before a key's line, an account whose name
// ends in a secret's word before an address. The look-alikes stay.
TEST(SupportRedactionText, EachFormOfASecretGoesHoweverItIsSpelt) {
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  };
  const Case masked[] = {
      {"a header folded onto the next lines",
       "Authorization: Basic QWxhZGRpbjpv\r\n cGVuIHNlc2Ft\r\n ZQ==\r\nnext\r\n"
       "authorization:basic dXNlcjpw\n\tYXNzd29yZA==\nProxy-Authorization: Bearer eyJhbGciOi\r\n  "
       "JIUzI1NiJ9.x.y\r\nn",
       "Authorization: Basic ***\r\n ***\r\n ***\r\nnext\r\n"
       "authorization:basic ***\n\t***\nProxy-Authorization: Bearer ***\r\n  ***\r\nn"},
      {"a Base64 setting wrapped, indented or in whole groups",
       "AUTH=dXNlcjpwYXNzd29yZDEyMzQ1Njc4\r\n OTAxMjM0NTY3ODkw\r\nNEXT=1\r\n"
       "PASS=dGhpcyBpcyBhIHZlcnkgbG9uZyBz\r\nZWNyZXQgdmFsdWU=\r\nNEXT=2\r\n"
       "token = \"dGhpcyBpcyBhIHZlcnkgbG9uZyBz\r\n ZWNyZXQgdmFsdWU=\"\r\nNEXT=3",
       "AUTH=***\r\n ***\r\nNEXT=1\r\nPASS=***\r\n***\r\nNEXT=2\r\ntoken = ***\r\n ***\r\nNEXT=3"},
      {"words between the key and its value",
       "the ftp password is X\r\nthe password for anna is Hunter2.\r\npassword is 'x y' now\r\n"
       "the password was set to qwerty\r\ntoken for anna: abc123\r\nuser is anna, lab L1",
       "the ftp password is ***\r\nthe password for anna is ***.\r\npassword is '***' now\r\n"
       "the password was set to ***\r\ntoken for anna: ***\r\nuser is ***, lab L1"},
      {"words between the key and its value, in German and in each code page",
       "Das Kennwort f\xc3\xbcr anna lautet sommer24.\r\nDas Kennwort ist jetzt Winter7\r\n"
       "Passwort f\x81r anna: herbst1",
       "Das Kennwort f\xc3\xbcr anna lautet ***.\r\nDas Kennwort ist jetzt ***\r\nPasswort f\x81r anna: ***"},
      {"a JSON name ending its line before a key's line",
       "{\"token\":\r\npassword=\r\nhunter2\r\n}\r\n\"apiKey\":\npwd=Hunter3\nnext",
       "{\"token\":\r\npassword=\r\n***\r\n}\r\n\"apiKey\":\npwd=***\nnext"},
      {"an account whose name ends in a secret's word, before an address",
       "copy to chopin:Secr3t@host.lab:/in done\r\nmount annapass:Pw1@10.0.0.1:/share\r\n"
       "scp sshkey:Pw2@localhost:/in\r\nget x_auth:Pw3@files:21/in",
       "copy to ***@host.lab:/in done\r\nmount ***@10.0.0.1:/share\r\nscp ***@localhost:/in\r\nget "
       "***@files:21/in"},
  };
  for (const Case& c : masked) EXPECT_EQ(redactSecretText(c.in), c.out) << c.name;
  const char* kept[] = {
      "the password is wrong\r\npassword for the ftp server is not set\r\nthe user is unknown",
      "Kennwort ist falsch\r\nDas Passwort f\xc3\xbcr anna ist abgelaufen\r\nBenutzer ist gesperrt",
      "token is expired, password is required, the ftp password is being reset",
      "PWD=/home/anna\r\n  then the log goes on\r\nuser anna logged in",
  };
  for (const char* text : kept) EXPECT_EQ(redactSecretText(text), text);
}

// Only a whole phrase of a state keeps the value after a secret's name and
// its link word; a filler word between them is no state, and words of what
// it is for begin no value unless a colon ends them.
TEST(SupportRedactionText, AFillerWordAloneKeepsNoValue) {
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  };
  const Case masked[] = {
      {"English fillers",
       "the password is also Fill1\r\nthe password is only Fill2\r\nthe token is just Fill3",
       "the password is also ***\r\nthe password is only ***\r\nthe token is just ***"},
      {"German fillers",
       "Das Passwort ist auch Fill4\r\nDas Kennwort ist nur Fill5\r\nDer Benutzer ist der anna",
       "Das Passwort ist auch ***\r\nDas Kennwort ist nur ***\r\nDer Benutzer ist der ***"},
      {"fillers one after the other", "the password is now also not the Fill6.",
       "the password is now also not the ***."},
      {"a JSON name ending its line before a sentence of its value",
       "{\"password\":\r\npassword is Json1\r\n}\r\n\"token\":\n  Password is also Json2\nnext",
       "{\"password\":\r\npassword is ***\r\n}\r\n\"token\":\n  Password is also ***\nnext"},
      {"a colon after what it is for",
       "the password is set for anna: Set7\r\nDas Kennwort ist für anna: Set8",
       "the password is set for anna: ***\r\nDas Kennwort ist für anna: ***"},
  };
  for (const Case& c : masked) EXPECT_EQ(redactSecretText(c.in), c.out) << c.name;
  const char* kept[] = {
      "the password is also wrong\r\nthe password is only valid today\r\nthe password is not set",
      "Das Passwort ist auch falsch\r\nDas Kennwort ist nur abgelaufen\r\nder Benutzer ist nicht bekannt",
      "the password is too short\r\nthe user is not known",
      "no secret is set for the lab KEEPH14\r\nthe password is given for the lab KEEPH14",
      "Das Kennwort ist für das Labor KEEPH14 hinterlegt\r\nno token is configured on this workstation",
  };
  for (const char* text : kept) EXPECT_EQ(redactSecretText(text), text);
}

// A secret the settings hold goes by its value wherever and however a text
// writes it; the words around it stay.
TEST(SupportRedactionText, AHeldSecretGoesInEveryEncoding) {
  const std::string secret = "Pl4nted#Secret";
  const auto utf16 = [](std::string_view text, bool big) {
    std::string out;
    for (char c : text) out += big ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
  };
  const auto hex = [](std::string_view bytes, bool capitals) {
    std::string out;
    for (char c : bytes) {
      char pair[3];
      std::snprintf(pair, sizeof pair, capitals ? "%02X" : "%02x", static_cast<unsigned char>(c));
      out += pair;
    }
    return out;
  };
  const auto escaped = [&](const char* form) {
    std::string out;
    for (char c : secret) {
      char one[16];
      std::snprintf(one, sizeof one, form, static_cast<unsigned char>(c));
      out += one;
    }
    return out;
  };
  const auto base64 = [](std::string_view bytes) { return platform::base64Encode(bytes); };
  std::string url = base64("?" + secret + "??");
  for (char& c : url) c = c == '+' ? '-' : c == '/' ? '_' : c;
  const struct {
    const char* name;
    std::string form;            // as the text writes the secret
    std::string masked = "***";  // what stands in its place: in Base64, for the whole word
  } rows[] = {
      {"plain, inside a word", "x" + secret + "y", "x***y"},
      {"UTF-16, little end", utf16(secret, false), utf16("***", false)},
      {"UTF-16, big end", utf16(secret, true), utf16("***", true)},
      {"hex digits", hex(secret, false)},
      {"hex capitals", hex(secret, true)},
      {"hex of its UTF-16", hex(utf16(secret, false), true)},
      {"percent-encoded", escaped("%%%02X")},
      {"percent-encoded where needed", "Pl4nted%23Secret"},
      {"program escapes", escaped("\\x%02x")},
      {"unicode escapes", escaped("\\u%04x")},
      {"character references", escaped("&#%d;")},
      {"Base64 of the value", base64(secret)},
      {"Base64 a byte in", base64("a" + secret)},
      {"Base64 two bytes in", base64("ab" + secret + "cd")},
      {"Base64 of a login holding it", base64("anna:" + secret)},
      {"Base64 of its UTF-16", base64(utf16(secret, false))},
      {"Base64 for URLs", url},
      {"cut onto the next line", "Pl4nted\r\n  #Secret"},
      {"cut after a backslash", "Pl4nt\\\n\ted#Secret"},
      {"Base64 cut onto the next line",
       base64("ab" + secret).substr(0, 9) + "\r\n " + base64("ab" + secret).substr(9)},
  };
  const std::set<std::string> held{secret};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string text = "10:00 sent " + row.form + " to the lab\r\n";
    EXPECT_EQ(maskHeldSecrets(text, held), "10:00 sent " + row.masked + " to the lab\r\n");
  }
  // Another word, and a value too short to be told from words, stay.
  EXPECT_EQ(maskHeldSecrets("10:00 Pl4nted#Secre sent", held), "10:00 Pl4nted#Secre sent");
  EXPECT_EQ(maskHeldSecrets("an abc", {"abc"}), "an abc");
}

// A held value holding a letter that encodings escape ("%", "&", "\", "=")
// goes as each encoding writes it: that letter or every letter escaped,
// with capital or small hex digits, escaped once or twice, and cut at a
// line break after the letter. Text that only looks like it stays.
TEST(SupportRedactionText, AHeldSecretGoesWithItsOwnLettersEscaped) {
  const std::set<std::string> held = {"Pass%word1", "Tom&Jerry9", "C:\\Key\\9x", "Zq8V=t5w", "Kq8V%t="};
  // The value with each of the letters (every one where none is named)
  // written by the form, the rest as it is.
  const auto escape = [](const std::string& value, std::string_view letters, const char* form) {
    std::string out;
    for (const char c : value) {
      if (!letters.empty() && letters.find(c) == std::string_view::npos) {
        out += c;
        continue;
      }
      char one[16];
      std::snprintf(one, sizeof one, form, static_cast<unsigned char>(c));
      out += one;
    }
    return out;
  };
  const auto replaced = [](const std::string& value, const std::vector<std::pair<char, std::string>>& by) {
    std::string out;
    for (const char c : value) {
      const auto it = std::find_if(by.begin(), by.end(), [c](const auto& b) { return b.first == c; });
      out += it == by.end() ? std::string(1, c) : it->second;
    }
    return out;
  };
  constexpr std::string_view kUrl = "%&\\=:", kXml = "&<>\"'";
  const std::pair<const char*, std::function<std::string(const std::string&)>> forms[] = {
      {"as it is", [](const std::string& v) { return v; }},
      {"URL encoding", [&](const std::string& v) { return escape(v, kUrl, "%%%02X"); }},
      {"URL encoding, small hex", [&](const std::string& v) { return escape(v, kUrl, "%%%02x"); }},
      {"URL encoding of every letter", [&](const std::string& v) { return escape(v, "", "%%%02X"); }},
      {"URL encoding of every letter, small hex",
       [&](const std::string& v) { return escape(v, "", "%%%02x"); }},
      {"URL encoding twice", [&](const std::string& v) { return escape(v, kUrl, "%%25%02X"); }},
      {"XML entities by name",
       [&](const std::string& v) {
         return replaced(v, {{'&', "&amp;"}});
       }},
      {"XML entities by number", [&](const std::string& v) { return escape(v, kXml, "&#%d;"); }},
      {"XML entities by hex number", [&](const std::string& v) { return escape(v, kXml, "&#x%X;"); }},
      {"XML entities of every letter", [&](const std::string& v) { return escape(v, "", "&#%d;"); }},
      {"XML entities twice",
       [&](const std::string& v) {
         return replaced(v, {{'&', "&amp;amp;"}});
       }},
      {"JSON string",
       [&](const std::string& v) {
         return replaced(v, {{'\\', "\\\\"}});
       }},
      {"JSON string twice",
       [&](const std::string& v) {
         return replaced(v, {{'\\', "\\\\\\\\"}});
       }},
      {"program escapes of every letter", [&](const std::string& v) { return escape(v, "", "\\x%02x"); }},
      {"unicode escapes of every letter", [&](const std::string& v) { return escape(v, "", "\\u%04X"); }},
      {"Base64", [](const std::string& v) { return platform::base64Encode(v); }},
      {"cut after the letter",
       [&](const std::string& v) {
         return replaced(v.substr(0, v.size() - 1),
                         {{'%', "%\r\n  "}, {'&', "&\r\n  "}, {'\\', "\\\r\n  "}, {'=', "=\r\n  "}}) +
                v.back();
       }},
  };
  for (const std::string& value : held)
    for (const auto& [name, write] : forms) {
      SCOPED_TRACE(value + ", " + name);
      const std::string form = write(value);
      EXPECT_EQ(maskHeldSecrets("10:00 sent " + form + " to the lab\r\n", held),
                "10:00 sent *** to the lab\r\n");
      // Ending its line, where a "=" or "\" could also be a writer's wrap.
      EXPECT_EQ(maskHeldSecrets("10:00 sent " + form + "\r\nto the lab", held),
                "10:00 sent ***\r\nto the lab");
    }
  EXPECT_EQ(maskHeldSecrets("ftp://anna:Pass%25word1@host/in", held), "ftp://anna:***@host/in");
  const char* const alike[] = {"Pass%2word1",    "Pass%25word2", "Pass%%word1", "Tom&amp;Jerry8",
                               "Tom&#39;Jerry9", "Tom&Jerry 9",  "C:\\Key\\9y", "C:\\Key/9x",
                               "Zq8V=\r\nt5x",   "Kq8V%25t"};
  for (const char* text : alike) EXPECT_EQ(maskHeldSecrets(text, held), text);
}

// A held value holding a blank, a tab or another separator goes in each
// encoding, also cut onto the next line between any two of its letters as
// it is written there: where the next line's indent begins with the
// value's own blank, the value goes too.
TEST(SupportRedactionText, AHeldSecretWithABlankGoesWrappedAtEveryPlace) {
  const std::set<std::string> held = {"Blank Space7", "Tab\tStop77", "Twice  Spaced8", "Comma, Semi;9"};
  // The value as an encoding writes it, one piece per letter (the places a
  // wrap may stand between).
  const auto each = [](const std::string& value, const std::function<std::string(char)>& write) {
    std::vector<std::string> pieces;
    for (const char c : value) pieces.push_back(write(c));
    return pieces;
  };
  const auto printed = [](const char* form) {
    return [form](char c) {
      char one[16];
      std::snprintf(one, sizeof one, form, static_cast<unsigned char>(c));
      return std::string(one);
    };
  };
  const auto plain = [](char c) { return std::string(1, c); };
  const auto urlForm = [&](char c) {
    return c == ' '                                      ? std::string("+")
           : std::isalnum(static_cast<unsigned char>(c)) ? plain(c)
                                                         : printed("%%%02X")(c);
  };
  const auto json = [&](char c) { return c == '\t' ? std::string("\\t") : plain(c); };
  const std::pair<const char*, std::function<std::vector<std::string>(const std::string&)>> forms[] = {
      {"as it is", [&](const std::string& v) { return each(v, plain); }},
      {"URL form encoding", [&](const std::string& v) { return each(v, urlForm); }},
      {"URL encoding of every letter", [&](const std::string& v) { return each(v, printed("%%%02X")); }},
      {"XML entities of every letter", [&](const std::string& v) { return each(v, printed("&#%d;")); }},
      {"program escapes of every letter", [&](const std::string& v) { return each(v, printed("\\x%02x")); }},
      {"unicode escapes of every letter", [&](const std::string& v) { return each(v, printed("\\u%04X")); }},
      {"JSON string", [&](const std::string& v) { return each(v, json); }},
      {"hex digits", [&](const std::string& v) { return each(v, printed("%02x")); }},
      {"Base64",
       [](const std::string& v) {
         std::vector<std::string> letters;
         for (const char c : platform::base64Encode(v)) letters.emplace_back(1, c);
         return letters;
       }},
  };
  const char* const wraps[] = {"\n", "\r\n", "\r\n ", "\n\t", "=\r\n ", "\\\n  "};
  const auto utf16 = [](std::string_view ascii) {
    std::string out;
    for (const char c : ascii) out += std::string{c, '\0'};
    return out;
  };
  const auto masked = [&](std::string_view text) { return maskHeldSecrets(text, held); };
  for (const std::string& value : held)
    for (const auto& [name, write] : forms) {
      const std::vector<std::string> pieces = write(value);
      for (size_t at = 0; at < pieces.size(); ++at)
        for (const char* wrap : wraps) {
          // at 0: not cut at all.
          if (at == 0 && wrap != wraps[0]) continue;
          std::string form;
          for (size_t k = 0; k < pieces.size(); ++k) form += (k == at && at > 0 ? wrap : "") + pieces[k];
          SCOPED_TRACE(value + ", " + name + ", cut before letter " + std::to_string(at));
          EXPECT_EQ(masked("10:00 sent " + form + " to the lab\r\n"), "10:00 sent *** to the lab\r\n");
          // A file in UTF-16 is masked as the text it holds.
          EXPECT_EQ(redactInItsEncoding(utf16("10:00 sent " + form + "\r\n"), masked),
                    utf16("10:00 sent ***\r\n"));
        }
    }
}

// The values a settings file holds secret: by key (enciphered ones also as
// they read), by the role a key plays in the connection, inside a
// connection string; not the values of other keys, nor short ones.
TEST(SupportRedactionText, TheHeldSecretsAreTheValuesOfTheSecretKeys) {
  const std::string key = config::cipherKeyText();
  const std::string stored = platform::VQ_CRYPT("Clear#Pass1", key);
  const std::string ini = "[SQL]\r\nPASS=" + stored +
                          "\r\nUSER=sa\r\nSERVER=db.lab.internal\r\nDATABASE=orvessa\r\n"
                          "[ORACLE]\r\nDRIVER=Oracle\r\nPORT=1521\r\nDATABASE=ora_login\r\n"
                          "[OTHER]\r\nCONNECT=\"DSN=x;UID=conn_user;PWD={Br;ace}}Pass}\"\r\nTIMEOUT=30\r\n";
  // Oracle's port goes into its data source with the server.
  EXPECT_EQ(heldSecretValues(ini), (std::set<std::string>{"1521", "Br;ace}Pass", "Clear#Pass1", "conn_user",
                                                          "db.lab.internal", "ora_login", stored}));
}

// A settings file goes through both: its keys, then what its values hold.
TEST(SupportRedactionText, ASettingsFileLosesTheAccountsOfItsAddresses) {
  EXPECT_EQ(
      redactSecretText(redactIniText("[COMM]\r\nURL=https://user:pass@host.lab/in\r\n"
                                     "FTP=ftp://user:pass@ftp.lab/x\r\nCOPY=copy to user:pass@host:/in\r\n"
                                     "PASSWORD=p@ss\r\nTIMEOUT=5")),
      "[COMM]\r\nURL=https://***@host.lab/in\r\nFTP=ftp://***@ftp.lab/x\r\nCOPY=copy to ***@host:/in\r\n"
      "PASSWORD=***\r\nTIMEOUT=5");
}

// Text in the encodings the program meets is redacted as the text it is.
TEST(SupportRedactionText, UtfSixteenIsRedactedAsTextAndWrittenBackSo) {
  const auto utf16 = [](std::string_view ascii, bool big, bool mark) {
    std::string out = mark ? (big ? std::string("\xFE\xFF") : std::string("\xFF\xFE")) : std::string();
    for (char c : ascii) out += big ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
  };
  for (const bool big : {false, true})
    for (const bool mark : {false, true}) {
      SCOPED_TRACE(std::string(big ? "big" : "little") + (mark ? " with" : " without") + " its mark");
      EXPECT_EQ(redactInItsEncoding(utf16("[SQL]\r\nPASS=x6\r\nPORT=1\r\n", big, mark),
                                    [](std::string_view t) { return redactIniText(t); }),
                utf16("[SQL]\r\nPASS=***\r\nPORT=1\r\n", big, mark));
    }
  // A log with one NUL stays a text of one byte a letter.
  EXPECT_EQ(redactInItsEncoding(std::string("10:00 UID=anna;PWD=x7\0;\r\n", 25), redactSecretText),
            std::string("10:00 UID=***;PWD=***\0;\r\n", 25));
}

// The mask follows the rule that builds the string: for each way the
// string can be built, the keys it carries as account, password or server.
TEST(SupportRedactionText, TheRolesComeFromTheBuiltString) {
  using data::ConnectRole;
  data::SqlConnectKeys oracle{
      .driver = "Oracle 19", .server = "s", .user = "u", .pass = "p", .port = "1521", .database = "d"};
  EXPECT_EQ(data::connectKeyRoles(oracle),
            (std::vector<std::pair<std::string, ConnectRole>>{{"SERVER", ConnectRole::Server},
                                                              {"SERVER", ConnectRole::Server},
                                                              {"PORT", ConnectRole::Server},
                                                              {"DATABASE", ConnectRole::Account},
                                                              {"PASS", ConnectRole::Password}}));
  data::SqlConnectKeys plain = oracle;
  plain.driver = "MariaDB";
  plain.port.clear();
  EXPECT_EQ(
      data::connectKeyRoles(plain),
      (std::vector<std::pair<std::string, ConnectRole>>{
          {"SERVER", ConnectRole::Server}, {"USER", ConnectRole::Account}, {"PASS", ConnectRole::Password}}));
  EXPECT_TRUE(data::connectKeyRoles(data::SqlConnectKeys{.connect = "DSN=x;UID=u"}).empty())
      << "a free string is masked inside, not by key";
}

// A file read through its overlays: each key is masked by the role it has
// in the settings as the program merges them (the overlay asked first
// wins where it gives a value), in whichever file it stands.
TEST(SupportRedactionText, KeysTakeTheirRolesFromTheFilesAsTheProgramMergesThem) {
  const std::string lensOracle = "[SQL]\r\nDRIVER=Oracle in OraClient19\r\nSERVER=ora.lab\r\nPORT=1521\r\n";
  struct Case {
    const char* what;
    std::vector<std::string> chain;  // USER.INI, SPECIAL.INI ..., the file itself last
    std::vector<std::string> redacted;
  };
  const Case cases[] = {
      {"Oracle's login in USER.INI, driver and port in MEROVANT.INI",
       {"[SQL]\r\nDATABASE=scott\r\n", lensOracle},
       {"[SQL]\r\nDATABASE=***\r\n", "[SQL]\r\nDRIVER=Oracle in OraClient19\r\nSERVER=***\r\nPORT=***\r\n"}},
      {"the port in SPECIAL.INI, between them",
       {"[SQL]\r\nDATABASE=scott\r\n", "[SQL]\r\nPORT=1521\r\n",
        "[SQL]\r\nDRIVER=Oracle in OraClient19\r\nSERVER=ora.lab\r\n"},
       {"[SQL]\r\nDATABASE=***\r\n", "[SQL]\r\nPORT=***\r\n",
        "[SQL]\r\nDRIVER=Oracle in OraClient19\r\nSERVER=***\r\n"}},
      {"the file's own DATABASE is the login through the overlay's driver",
       {"[SQL]\r\nDRIVER=Oracle 19\r\nPORT=1521\r\n", "[SQL]\r\nDATABASE=scott\r\n"},
       {"[SQL]\r\nDRIVER=Oracle 19\r\nPORT=***\r\n", "[SQL]\r\nDATABASE=***\r\n"}},
      {"an empty overlay value lets the file's show through",
       {"[SQL]\r\nDRIVER=\r\nDATABASE=scott\r\n", lensOracle},
       {"[SQL]\r\nDRIVER=\r\nDATABASE=***\r\n",
        "[SQL]\r\nDRIVER=Oracle in OraClient19\r\nSERVER=***\r\nPORT=***\r\n"}},
      {"the overlay's driver wins: MariaDB logs in with USER, DATABASE is a name",
       {"[SQL]\r\nDRIVER=MariaDB ODBC 3.1 Driver\r\nDATABASE=orvessa\r\n", lensOracle},
       {"[SQL]\r\nDRIVER=MariaDB ODBC 3.1 Driver\r\nDATABASE=orvessa\r\n",
        "[SQL]\r\nDRIVER=Oracle in OraClient19\r\nSERVER=***\r\nPORT=***\r\n"}},
      {"another section of the overlay plays no part",
       {"[ORDER]\r\nDATABASE=orders\r\n", lensOracle},
       {"[ORDER]\r\nDATABASE=orders\r\n",
        "[SQL]\r\nDRIVER=Oracle in OraClient19\r\nSERVER=***\r\nPORT=***\r\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::set<std::string> secrets = connectionSecretsOfChain(c.chain);
    ASSERT_EQ(c.chain.size(), c.redacted.size());
    for (size_t i = 0; i < c.chain.size(); ++i) EXPECT_EQ(redactIniText(c.chain[i], secrets), c.redacted[i]);
  }
}

class SupportRedactionTable : public ::orv::test::DbfTest {
 protected:
  using Row = std::vector<std::pair<const char*, std::string>>;
  // The bytes of a table made with the project's engine, holding rows.
  std::string tableBytes(const char* file, const std::vector<platform::dbf::FieldInfo>& fields,
                         const std::vector<Row>& rows) {
    std::string error;
    EXPECT_TRUE(platform::dbf::createTable(dir_.path() / file, fields, &error)) << error;
    {
      data::DBF_Table t("", file, "MK_REDACT", {}, true, false, 0, false);
      EXPECT_TRUE(t.aStruc.has_value());
      for (const Row& row : rows) {
        auto r = t.Record();
        for (const auto& [field, value] : row) r->set(field, value);
        EXPECT_TRUE(t.insert(r));
      }
      t.close();
    }
    std::ifstream in(dir_.path() / file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

// Every field whose name is on the list of secret words goes blank,
// whatever its name there; the others stay for support.
TEST_F(SupportRedactionTable, EverySecretFieldIsBlanked) {
  std::string bytes = tableBytes("LOGINS.DBF",
                                 {{"PWD", 'C', 8, 0},
                                  {"PASSWORT", 'C', 8, 0},
                                  {"KENNWORT", 'C', 8, 0},
                                  {"APITOKEN", 'C', 8, 0},
                                  {"CITY", 'C', 8, 0}},
                                 {{{"PWD", "s-PWD"},
                                   {"PASSWORT", "s-PASSW"},
                                   {"KENNWORT", "s-KENNW"},
                                   {"APITOKEN", "s-TOKEN"},
                                   {"CITY", "Graz"}}});
  ASSERT_NE(bytes.find("s-PWD"), std::string::npos);
  EXPECT_EQ(blankSecretDbfFields(bytes), 4);
  EXPECT_EQ(bytes.find("s-"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Graz"), std::string::npos);
  std::string notATable = "no table";
  EXPECT_EQ(blankSecretDbfFields(notATable), -1);
}

TEST_F(SupportRedactionTable, PasswordFieldIsBlankedInEveryRecord) {
  std::string bytes =
      tableBytes("CUSTOMER.DBF", {{"CUSTNUMB", 'C', 10, 0}, {"Password1", 'C', 12, 0}, {"CITY", 'C', 8, 0}},
                 {{{"CUSTNUMB", "K1"}, {"PASSWORD1", "secret-K1"}, {"CITY", "Graz"}},
                  {{"CUSTNUMB", "K2"}, {"PASSWORD1", "secret-K2"}, {"CITY", "Graz"}}});
  ASSERT_NE(bytes.find("secret-K2"), std::string::npos);
  const std::size_t size = bytes.size();
  ASSERT_TRUE(blankDbfField(bytes, "PASSWORD1"));
  EXPECT_EQ(bytes.size(), size);
  EXPECT_EQ(bytes.find("secret-"), std::string::npos);
  EXPECT_NE(bytes.find("K2"), std::string::npos) << "the other fields stay";
  EXPECT_NE(bytes.find("Graz"), std::string::npos);

  std::string other = bytes;
  EXPECT_FALSE(blankDbfField(other, "PASSWORD2")) << "no such field";
  std::string shortBytes = bytes.substr(0, 20);
  EXPECT_FALSE(blankDbfField(shortBytes, "PASSWORD1")) << "no table";
}

}  // namespace
}  // namespace orv::transfer
