#pragma once
// What order status does by edition, each decision named once. All follow
// CONFIGURATION TYPE (the status objects' cProgType).
#include "config/Edition.h"

namespace orv::production {

// ---- finding the order of a status -------------------------------------------------------------
// An order found by its outside number must have the status's reference,
// whatever STATUS CHECKREF says.
bool outsideNumberNeedsReference(const config::Edition& edition);
// An order is found by its host number when it has no number of its own.
bool findsOrdersByHostNumber(const config::Edition& edition);

// ---- the status of a customer's orders ---------------------------------------------------------
// The customer's alias (alias2) finds its orders too.
bool customerStatusByAlias(const config::Edition& edition);
// Only processed orders (procflag "R") are listed.
bool listsProcessedOrdersOnly(const config::Edition& edition);
// The host number is the HOSTREF of the order's memo.
bool hostNumberFromMemo(const config::Edition& edition);

// ---- status files ------------------------------------------------------------------------------
// The b2bOptic status file writes status words (STO, VER, PRO ...) for the codes.
bool writesStatusWords(const config::Edition& edition);
// The status CSV is comma separated, with a header line and one time stamp.
bool commaSeparatedStatusCsv(const config::Edition& edition);
// The status CSV ends each line with the second reference.
bool statusCsvWithSecondReference(const config::Edition& edition);

// ---- an outside laboratory's status (the edition passed by the caller) ------------------------
// The outside number is the laboratory's APORTO when it has one.
bool outsideNumberFromAporto(const config::Edition& edition);
// The outside number is the laboratory's APRIORI when it has one.
bool outsideNumberFromApriori(const config::Edition& edition);
// The delivery date comes from the first six digits of STATBS (YYMMDD).
bool deliveryDateFromStatbs(const config::Edition& edition);

// ---- the host -----------------------------------------------------------------------------------
// Status events may reach the host database.
bool statusReachesHost(const config::Edition& edition);

}  // namespace orv::production
