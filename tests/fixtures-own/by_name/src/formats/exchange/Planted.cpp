// The import's own wrapper of callMethod, in every file of its folder.
namespace orv::formats::exchange {

void planted() {
  byName(pub().oPubUser, "setExclusiv", {Value(false)});
  byName(pub().oPubUser, "setExclusive", {Value(false)});
}

}  // namespace orv::formats::exchange
