#pragma once
// The online update and the price-list, design and frame downloads, as
// start-up and the update checks call them.
//
// The downloads take: connected (the caller's internet connection is up: no
// dial-up and no hang-up here), the caller's Communication object or NIL
// (then the run makes its own and closes it), the supplier codes joined by
// ";" and, where given, whether the import shows its closing message. Each
// answers true when the run reached its end.
#include <string>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::transfer::update {

// The start-up reminder of pending update marks, without server contact;
// true when it handled one. messageOnly: a program update that a LOCAL
// station's comparison found is only told, never started.
bool CHECKPRICELISTINFO(bool messageOnly = false);
// The server version check: pending marks for what is newer on the server,
// notices and the downloads as the AUTO keys say. online: the caller's
// internet connection is up; comm: the caller's Communication object (never
// closed here); send: after sending orders (else at start). A program
// update it starts ends in lPubProgUpdate.
bool GETPRICELISTINFO(const platform::Value& online = {}, const platform::Value& comm = {},
                      const platform::Value& send = {});
// The product catalogue; section COMM PRICELISTUPDATE of COMMUNICATION.INI.
bool IMPORTPRICELISTONLINE(const platform::Value& connected, const platform::Value& comm,
                           const platform::Value& supplier, bool message = true);
// The price-list designs into PRICELIST\; section COMM PRICEDESIGN.
bool LOADPRICEDESIGNONLINE(const platform::Value& connected, const platform::Value& comm,
                           const platform::Value& supplier);
// The frame data; section COMM PRICELISTUPDATE, service FRAMEUPDATE.
bool IMPORTFRAMEONLINE(const platform::Value& connected, const platform::Value& comm,
                       const platform::Value& supplier, bool message = true);
// Copies the own lens prices of section supplier + "_PRICES_L" of USER.INI
// from each old code of the substitution text to its new code.
bool CHANGEPRICECODES(const std::string& supplier, const std::string& substitution);
// A catalogue (IMPORTPRICELIST) or frame data (IMPORTFRAME) from a file the
// user picks, exclusive use held meanwhile. reopen: the import closes and
// reopens the shared product tables (default true). False when exclusive
// use was refused or the choice cancelled.
bool IMPORTPRICELIST(const platform::Value& parent, const platform::Value& reopen);
bool IMPORTFRAME(const platform::Value& parent, const platform::Value& reopen);
// The customer table of alias CUSTOMER reloaded from the server's list;
// false, with the table as it was, unless the whole list was taken.
bool GETCUSTOMERLIST();
// Actions of the service INFO: the server information into "info.zip", the
// files "FILES.TXT" names into "File.zip", "CONTROL.TXT" and "UPDATE.ZIP"
// to the server. False, with a message and nothing written, unless the
// server answered with a response.
bool GETSERVERINFO();
bool GETFILEFROMSERVER();
bool SENDFILETOSERVER();
// Merges the sales frame update file into the sales frame table.
bool UPDATESALESFRAME();

void registerUpdateFunctions(platform::FunctionRegistry& r);

}  // namespace orv::transfer::update
