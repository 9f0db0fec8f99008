#pragma once
#include "platform/runtime/Singleton.h"
#include "tidewhistle/game/SaveSubObject.h"

#include <string_view>

namespace platform::scene {
class Event;
}

namespace tidewhistle {

// The social items of the build's platform (likes, posts, tweets) with the rewards they give once, run step by
// step through the sharing service; which ones were done is kept in the save under "social".
class SocialManager final : public platform::runtime::Singleton<SocialManager> {
public:
    explicit SocialManager(Lock) {}

    void init();   // its save sub-object, then its state listener
    void erase() { _save.erase(); }
    void writeSave(nlohmann::ordered_json& saveObject) const { _save.writeSave(saveObject); }
    // Asks the social network again about a pending page like; without one, nothing.
    void HACK_checkFacebookLikes() {}

    static constexpr std::string_view NAME = "SocialManager";

private:
    void onEvent(platform::scene::Event& event);

    SaveSubObject _save{"social"};
};

}   // namespace tidewhistle
