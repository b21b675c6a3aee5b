#include "platform/Pub.h"

namespace orv {
namespace {
PubValues gDefault;
PubValues* gCurrent = &gDefault;
}  // namespace

PubValues& pub() { return *gCurrent; }

ScopedPub::ScopedPub() : mine_(std::make_unique<PubValues>()), saved_(gCurrent) { gCurrent = mine_.get(); }
ScopedPub::~ScopedPub() { gCurrent = saved_; }

}  // namespace orv
