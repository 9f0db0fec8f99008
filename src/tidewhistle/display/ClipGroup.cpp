/*
 * Shows one of several child clips at a time and can hand over to a second one when the first
 * completes. addClip registers hidden clips; setActiveClip swaps the shown one, rewinds it and
 * makes it the scheduler's only entry, which advanceTime then drives. A completed clip with a
 * follow-up leads through onActiveClipComplete back into setActiveClip, this time without a
 * follow-up, so the chain ends there.
 */
#include "tidewhistle/display/ClipGroup.h"

#include "platform/codec/Report.h"

namespace tidewhistle {

using platform::scene::Event;
using platform::scene::MovieClip;
using platform::scene::Rectangle;

ClipGroup::~ClipGroup() {
    // A clip destroyed before the group has left it already, and with it its listener.
    if (_activeClip && getChildIndex(_activeClip) >= 0) releaseActiveClip();
}

void ClipGroup::addClip(const std::string& id, MovieClip* clip, bool touchable) {
    clip->setVisible(false);
    clip->setTouchable(touchable);
    _clips.insert_or_assign(id, clip);
    _bounds.insert_or_assign(id, Rectangle{0, 0, clip->width(), clip->height()});
    addChild(clip);
}

void ClipGroup::setActiveClip(std::string_view id, std::string_view followUpId) {
    MovieClip* clip = getClip(id);
    if (!clip) {
        platform::codec::report(fmt::format("ClipGroup \"{}\"", name()),
                                "no clip \"{}\" was added; the shown clip stays", id);
        return;
    }
    // Reached only once the new clip is found, so an unknown id changes nothing. It also runs when
    // the active id is set again, which keeps the listener from being added twice.
    releaseActiveClip();
    // Assigned in place: a switch between clips takes no new memory once the longest id was held.
    if (_activeClipId)
        _activeClipId->assign(id);
    else
        _activeClipId.emplace(id);
    _activeClip = clip;
    clip->setVisible(true);
    clip->setCurrentFrame(0);
    clip->play();
    _hasFollowUp = !followUpId.empty();
    if (_hasFollowUp) _followUpId.assign(followUpId);
    if (_hasFollowUp) clip->addEventListener(Event::COMPLETE, this, &ClipGroup::onActiveClipComplete);
    _scheduler.purge();
    _scheduler.add(clip);
}

MovieClip* ClipGroup::getClip(std::string_view id) const {
    const auto found = _clips.find(id);
    return found == _clips.end() ? nullptr : found->second;
}

void ClipGroup::updateBoundsDim(Rectangle& bounds) const {
    if (!_activeClipId) return;
    // The lookup cannot fail: addClip fills both maps, an id becomes active only if _clips has it,
    // and dispose clears all three together.
    const Rectangle& recorded = _bounds.find(*_activeClipId)->second;
    bounds.width = recorded.width;
    bounds.height = recorded.height;
}

void ClipGroup::advanceTime(double seconds) {
    _scheduler.advanceTime(seconds);
}

void ClipGroup::dispose() {
    releaseActiveClip();
    // Cleared so that the destructor, which may follow, does not reach for the clip again.
    _activeClip = nullptr;
    _activeClipId.reset();
    _hasFollowUp = false;
    _clips.clear();
    _bounds.clear();
    _scheduler.purge();
    Sprite::dispose();
}

void ClipGroup::onActiveClipComplete(Event& /*event*/) {
    if (!_hasFollowUp) return;
    // Cleared before the switch, because setActiveClip returns early for an unknown id and would
    // leave the flag set for the next completion.
    _hasFollowUp = false;
    setActiveClip(_followUpId);
}

void ClipGroup::releaseActiveClip() {
    if (!_activeClip) return;
    _activeClip->removeEventListener(Event::COMPLETE, this, &ClipGroup::onActiveClipComplete);
    _activeClip->setVisible(false);
}

}   // namespace tidewhistle
