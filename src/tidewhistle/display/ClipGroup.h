#pragma once
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/IAnimatable.h"
#include "platform/scene/MovieClip.h"
#include "platform/scene/Rectangle.h"
#include "platform/scene/Sprite.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tidewhistle {

// The clips of one figure (the avatar, a pirate, a rope's end), of which one shows at a time from its first frame,
// optionally handing over once to a follow-up clip when it has played through. Only the shown clip animates, on
// the group's own scheduler, which the owner advances.
class ClipGroup : public platform::scene::Sprite, public platform::scene::IAnimatable {
public:
    using Clips = std::map<std::string, platform::scene::MovieClip*, std::less<>>;

    ClipGroup() = default;
    ~ClipGroup() override;

    // Records a hidden clip under the id with the size of its bounds now, and adds it as a child. The clip is not
    // owned: it comes from its owner's pool or pointer and must outlive its place in the group.
    void addClip(const std::string& id, platform::scene::MovieClip* clip, bool touchable = false);
    // Shows the clip of the id from its first frame; with a follow-up id (not empty), that clip takes over after
    // one pass.
    void setActiveClip(std::string_view id, std::string_view followUpId = {});

    platform::scene::MovieClip* activeClip() const { return _activeClip; }
    const std::optional<std::string>& activeClipId() const { return _activeClipId; }
    platform::scene::MovieClip* getClip(std::string_view id) const;
    const Clips& clips() const { return _clips; }

    // Writes the active clip's size at the time it was added into the rectangle; x and y stay.
    void updateBoundsDim(platform::scene::Rectangle& bounds) const;

    void advanceTime(double seconds) override;
    void dispose() override;

private:
    void onActiveClipComplete(platform::scene::Event& event);
    void releaseActiveClip();   // hides it and stops listening for its end

    Clips _clips;
    std::map<std::string, platform::scene::Rectangle, std::less<>> _bounds;   // at add time
    platform::scene::MovieClip* _activeClip = nullptr;
    std::optional<std::string> _activeClipId;
    std::string _followUpId;   // kept in place, so switching clips takes no new memory
    bool _hasFollowUp = false;
    platform::scene::AnimationScheduler _scheduler;   // holds the active clip alone
};

}   // namespace tidewhistle
