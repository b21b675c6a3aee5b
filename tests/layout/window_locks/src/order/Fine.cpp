void storageOwn(orv::data::DBF_Table* head, long record) { head->unlock(record); }
