#include "platform/ValueRelease.h"

#include <cstddef>
#include <memory>
#include <set>
#include <unordered_map>

namespace orv::platform {
namespace {

thread_local std::set<std::weak_ptr<Array>, std::owner_less<>> tLinked;
thread_local std::size_t tLinkedAtLastLook = 0;

void releaseArrays(std::vector<ArrayPtr> arrays) {
  // Every array reachable from the given ones, each held once here.
  std::unordered_map<const Array*, std::size_t> index;
  std::vector<ArrayPtr> nodes;
  auto visit = [&](const ArrayPtr& a) {
    if (a && index.emplace(a.get(), nodes.size()).second) nodes.push_back(a);
  };
  for (const ArrayPtr& a : arrays) visit(a);
  arrays.clear();
  for (std::size_t i = 0; i < nodes.size(); ++i)
    for (const Value& v : *nodes[i])
      if (v.isArray()) visit(v.array());

  // Holders of each array among these arrays; any holder beyond them and the
  // one reference kept in nodes is outside, and keeps the array in use.
  std::vector<long> inner(nodes.size(), 0);
  for (const ArrayPtr& a : nodes)
    for (const Value& v : *a)
      if (v.isArray()) ++inner[index.at(v.array().get())];
  std::vector<char> used(nodes.size(), 0);
  std::vector<std::size_t> pending;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].use_count() - 1 > inner[i]) {
      used[i] = 1;
      pending.push_back(i);
    }
  while (!pending.empty()) {
    const std::size_t i = pending.back();
    pending.pop_back();
    for (const Value& v : *nodes[i]) {
      if (!v.isArray()) continue;
      const std::size_t k = index.at(v.array().get());
      if (!used[k]) {
        used[k] = 1;
        pending.push_back(k);
      }
    }
  }

  // The rest is reachable only from itself: emptying it breaks the rings.
  std::vector<Array> dropped;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (!used[i]) dropped.emplace_back().swap(*nodes[i]);
}

void forgetFreed() {
  std::erase_if(tLinked, [](const std::weak_ptr<Array>& w) { return w.expired(); });
  tLinkedAtLastLook = tLinked.size();
}

}  // namespace

void noteLinkedArray(const ArrayPtr& array) {
  if (array) tLinked.insert(array);
}

bool linkedArraysNoted() { return tLinked.size() != tLinkedAtLastLook; }

void releaseValues(std::vector<Value> values) {
  std::vector<ArrayPtr> arrays;
  for (Value& v : values)
    if (v.isArray()) arrays.push_back(v.array());
  values.clear();
  if (arrays.empty() && tLinked.empty()) return;
  for (const std::weak_ptr<Array>& w : tLinked)
    if (ArrayPtr a = w.lock()) arrays.push_back(std::move(a));
  releaseArrays(std::move(arrays));
  forgetFreed();
}

void releaseLinkedArrays() { releaseValues({}); }

}  // namespace orv::platform
