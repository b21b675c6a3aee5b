#include "platform/runtime/ValueRelease.h"

#include <cstddef>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/runtime/ExpressionNodes.h"

namespace orv::platform {
namespace {

using expr::Frame;

// What a ring can pass through: arrays (their elements), compiled code blocks
// (the frame they close over) and such frames (their parameters and the frame
// around them).
enum class Kind { Array, Block, Frame };

thread_local std::map<std::weak_ptr<const void>, Kind, std::owner_less<>> tLinked;
thread_local std::size_t tLinkedAtLastLook = 0;

class RingSearch {
 public:
  void add(Kind kind, std::shared_ptr<const void> p) {
    if (p && index_.emplace(p.get(), nodes_.size()).second) nodes_.push_back({kind, std::move(p)});
  }
  void addValue(const Value& v) {
    if (v.isArray())
      add(Kind::Array, v.array());
    else if (v.isBlock())
      add(Kind::Block, v.block());
  }

  // Empties every array and frame that only the others reach.
  void release() {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
      children(i, [&](Kind k, std::shared_ptr<const void> p) { add(k, std::move(p)); });
    // Holders of each node among the nodes; any holder beyond them and the
    // one reference kept here is outside, and keeps the node in use.
    std::vector<long> outside(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) outside[i] = nodes_[i].hold.use_count() - 1;
    for (std::size_t i = 0; i < nodes_.size(); ++i)
      children(i, [&](Kind, const std::shared_ptr<const void>& p) { --outside[index_.at(p.get())]; });
    std::vector<char> used(nodes_.size(), 0);
    std::vector<std::size_t> pending;
    for (std::size_t i = 0; i < nodes_.size(); ++i)
      if (outside[i] > 0) {
        used[i] = 1;
        pending.push_back(i);
      }
    while (!pending.empty()) {
      const std::size_t i = pending.back();
      pending.pop_back();
      children(i, [&](Kind, const std::shared_ptr<const void>& p) {
        const std::size_t k = index_.at(p.get());
        if (!used[k]) {
          used[k] = 1;
          pending.push_back(k);
        }
      });
    }
    // The rest is reachable only from itself: emptying it breaks the rings.
    // Each ring passes through an array or a frame.
    std::vector<Array> droppedValues;
    std::vector<std::shared_ptr<Frame>> droppedParents;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      if (used[i]) continue;
      void* object = const_cast<void*>(nodes_[i].hold.get());
      if (nodes_[i].kind == Kind::Array) {
        droppedValues.emplace_back().swap(*static_cast<Array*>(object));
      } else if (nodes_[i].kind == Kind::Frame) {
        auto* frame = static_cast<Frame*>(object);
        droppedValues.emplace_back().swap(frame->slots);
        droppedParents.push_back(std::move(frame->parent));
      }
    }
  }

 private:
  struct Node {
    Kind kind;
    std::shared_ptr<const void> hold;
  };

  template <class F>
  void children(std::size_t i, F&& f) const {
    const Node& n = nodes_[i];
    auto value = [&](const Value& v) {
      if (v.isArray())
        f(Kind::Array, v.array());
      else if (v.isBlock())
        f(Kind::Block, v.block());
    };
    switch (n.kind) {
      case Kind::Array:
        for (const Value& v : *static_cast<const Array*>(n.hold.get())) value(v);
        break;
      case Kind::Block:
        if (std::shared_ptr<Frame> frame = expr::closureOf(*static_cast<const CodeBlock*>(n.hold.get())))
          f(Kind::Frame, std::move(frame));
        break;
      case Kind::Frame: {
        const auto* frame = static_cast<const Frame*>(n.hold.get());
        for (const Value& v : frame->slots) value(v);
        if (frame->parent) f(Kind::Frame, frame->parent);
        break;
      }
    }
  }

  std::unordered_map<const void*, std::size_t> index_;
  std::vector<Node> nodes_;
};

void note(Kind kind, const std::shared_ptr<const void>& p) {
  if (p) tLinked.emplace(std::weak_ptr<const void>(p), kind);
}

}  // namespace

void noteLinkedArray(const ArrayPtr& array) { note(Kind::Array, array); }

namespace expr {
void noteLinkedFrame(const std::shared_ptr<Frame>& frame) { note(Kind::Frame, frame); }
}  // namespace expr

bool linkedArraysNoted() { return tLinked.size() != tLinkedAtLastLook; }

void releaseValues(std::vector<Value> values) {
  if (tLinked.empty()) {
    bool any = false;
    for (const Value& v : values) any = any || v.isArray() || v.isBlock();
    if (!any) return;
  }
  {
    RingSearch search;
    for (const Value& v : values) search.addValue(v);
    values.clear();
    for (const auto& [w, kind] : tLinked) search.add(kind, w.lock());
    search.release();
  }
  std::erase_if(tLinked, [](const auto& entry) { return entry.first.expired(); });
  tLinkedAtLastLook = tLinked.size();
}

void releaseLinkedArrays() { releaseValues({}); }

}  // namespace orv::platform
