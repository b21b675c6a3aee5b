// Functions of a later area, called through this file's wrapper.
namespace orv::transfer {

void planted(ArgList& args) {
  callByName("RASHANGUP", args);
  callByName("RASHANGUPP", args);
}

}  // namespace orv::transfer
