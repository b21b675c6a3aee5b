/*
 * Keeps one process-wide registry, guarded by a mutex, of serial and network dialogues by tracer
 * type, plus the host of the digitiser window. The setters and lookups go through put and get,
 * which hold the lock only while a map is touched. Lookups hand out copies, so a dialogue runs
 * after the lock is released and may itself use the registry.
 */
#include "shape/device/TracerSeams.h"

#include <map>
#include <mutex>
#include <utility>

namespace orv::shape::device {

namespace {
struct Seams {
  std::mutex mutex;
  std::map<std::string, SerialDialogue, std::less<>> serial;
  std::map<std::string, NetworkDialogue, std::less<>> network;
  std::shared_ptr<DigitiserHost> digitiser;
};
// Built on first use, so a registration made by another file's static initialiser finds it ready.
Seams& seams() {
  static Seams s;
  return s;
}

template <typename Map, typename F>
void put(Map& map, std::string_view key, F f) {
  std::lock_guard<std::mutex> lock(seams().mutex);
  if (f)
    map[std::string(key)] = std::move(f);
  else
    map.erase(std::string(key));
}

template <typename Map>
typename Map::mapped_type get(Map& map, std::string_view key) {
  std::lock_guard<std::mutex> lock(seams().mutex);
  // std::less<> lets the string_view be looked up without building a std::string.
  if (auto it = map.find(key); it != map.end()) return it->second;
  if (auto it = map.find(std::string_view()); it != map.end()) return it->second;
  return nullptr;
}
}  // namespace

void setSerialDialogue(std::string_view tracerTyp, SerialDialogue d) {
  put(seams().serial, tracerTyp, std::move(d));
}
void setNetworkDialogue(std::string_view tracerTyp, NetworkDialogue d) {
  put(seams().network, tracerTyp, std::move(d));
}
SerialDialogue serialDialogueFor(std::string_view tracerTyp) { return get(seams().serial, tracerTyp); }
NetworkDialogue networkDialogueFor(std::string_view tracerTyp) { return get(seams().network, tracerTyp); }

void installDigitiserHost(std::shared_ptr<DigitiserHost> host) {
  std::lock_guard<std::mutex> lock(seams().mutex);
  seams().digitiser = std::move(host);
}

std::shared_ptr<DigitiserHost> digitiserHost() {
  std::lock_guard<std::mutex> lock(seams().mutex);
  return seams().digitiser;
}

}  // namespace orv::shape::device
