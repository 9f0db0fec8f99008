#pragma once
#include "platform/runtime/Singleton.h"

namespace tidewhistle {

// The queue of one-line messages of a run with an optional icon, shown one at a time by priority, each for its
// duration; messages that wait too long are dropped.
class FeedbackSystem final : public platform::runtime::Singleton<FeedbackSystem> {
public:
    explicit FeedbackSystem(Lock) {}

    void init();   // the message line and its pools
};

}   // namespace tidewhistle
