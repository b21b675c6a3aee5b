#pragma once
// The rule sets of the planned shipping date, one source each. Each works on
// the run's working date, production end time, ship time and arrival date;
// the caller chooses the set and stores the results.
namespace orv::production::calendar {

class PlanRun;

void runSimpleRules(PlanRun& r);
void runXuhRules(PlanRun& r);
void runKweRules(PlanRun& r);
void runQayRules(PlanRun& r);
void runQemRules(PlanRun& r);
void runYuqRules(PlanRun& r);
void runQizRules(PlanRun& r);
void runUwaRules(PlanRun& r);

// The customer numbers that take the YUQ edition's own rules.
bool yuqCustomer(const PlanRun& r);

}  // namespace orv::production::calendar
