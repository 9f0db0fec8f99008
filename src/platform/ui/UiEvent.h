#pragma once
#include <string_view>

namespace platform::ui {

// Names of the events that the UI kit's components and collections send; each value equals its name.
// None of them bubbles.
struct UiEvent {
    static constexpr std::string_view TRIGGERED = "TRIGGERED";         // a button tapped; a list row tapped (ItemIndex)
    static constexpr std::string_view CHANGE = "CHANGE";               // selection, value or toggle state changed
    static constexpr std::string_view RESIZE = "RESIZE";               // a component's measured size changed
    static constexpr std::string_view SCROLL = "SCROLL";               // a scroller's position changed
    static constexpr std::string_view SCROLL_START = "SCROLL_START";   // a drag or throw began
    static constexpr std::string_view SCROLL_COMPLETE = "SCROLL_COMPLETE";   // the drag or throw ended
    static constexpr std::string_view ADD_ITEM = "ADD_ITEM";                 // on a collection (ItemIndex)
    static constexpr std::string_view REMOVE_ITEM = "REMOVE_ITEM";           // on a collection (ItemIndex)
    static constexpr std::string_view UPDATE_ITEM = "UPDATE_ITEM";           // on a collection (ItemIndex)
};

// Payload of the events that concern one position of a list or a collection.
struct ItemIndex {
    int index = -1;
};

}   // namespace platform::ui
