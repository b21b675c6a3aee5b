// The event's writers, called on a Status_Single through this file's wrapper.
namespace orv::production {

void planted(Status_Single& e) {
  callWriter(e, "write_SQL_Status", {Value(), Value()});
  callWriter(e, "write_ProdStatuses", {Value()});
}

}  // namespace orv::production
