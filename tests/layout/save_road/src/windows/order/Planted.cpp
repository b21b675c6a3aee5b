#include "order/OrderStorage.h"
bool sql() { return orv::order::orderStorage().mode() == orv::config::StorageMode::Sql; }
int edit(const orv::order::OrderStorage& storage) { return storage.saveWithEvent(o, options, event, flags); }
void save() { oStore->write(*order, state); }
void loaded() { oStore->forget(); }
