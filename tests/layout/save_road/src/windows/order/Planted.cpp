#include "order/OrderStorage.h"
bool sql() { return orv::order::orderStorage().mode() == orv::config::StorageMode::Sql; }
int edit(const orv::order::OrderStorage& storage) { return storage.saveWithEvent(o, key, event, "I"); }
void save() { oStore->write(*order, state); }
void loaded() { oStore->forget(); }
