/*
 * Keeps item pointers in order and sends a notice after each change, so a listener that reads the
 * collection already sees the new state.
 */
#include "platform/ui/ListCollectionBase.h"

#include "platform/ui/UiEvent.h"

#include <algorithm>

namespace platform::ui {

void ListCollectionBase::announce(std::string_view type, int index) {
    // The payload lives on the stack, so its pointer holds only while the dispatch runs.
    ItemIndex payload{index};
    dispatchEventWith(type, &payload);
}

void ListCollectionBase::appendItem(void* item) {
    _items.push_back(item);
    announce(UiEvent::ADD_ITEM, length() - 1);
}

void ListCollectionBase::removeItemAt(int index) {
    if (index < 0 || index >= length()) return;
    _items.erase(_items.begin() + index);
    announce(UiEvent::REMOVE_ITEM, index);
}

void ListCollectionBase::removeItem(const void* item) {
    // An absent item gives -1, which removeItemAt ignores; of duplicates, only the first goes.
    removeItemAt(indexOfItem(item));
}

int ListCollectionBase::indexOfItem(const void* item) const {
    auto it = std::find(_items.begin(), _items.end(), item);
    return it == _items.end() ? -1 : static_cast<int>(it - _items.begin());
}

void* ListCollectionBase::itemAt(int index) const {
    return index >= 0 && index < length() ? _items[index] : nullptr;
}

void ListCollectionBase::updateItemAt(int index) {
    if (index >= 0 && index < length()) announce(UiEvent::UPDATE_ITEM, index);
}

}   // namespace platform::ui
