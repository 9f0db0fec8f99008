#pragma once
#include "platform/scene/EventDispatcher.h"

#include <string_view>
#include <typeinfo>
#include <vector>

namespace platform::ui {

class List;

// The untyped core of an observable list collection: an ordered list of items that others own, with a
// notice for every change (UiEvent::ADD_ITEM, REMOVE_ITEM and UPDATE_ITEM, each with the ItemIndex).
// ListCollection<T> is the typed face of it; lists read it through this core.
class ListCollectionBase : public scene::EventDispatcher {
public:
    int length() const { return static_cast<int>(_items.size()); }
    const std::type_info& itemType() const { return _itemType; }
    // Tells the lists that the item at `index` changed in place, so they lay its row out again.
    void updateItemAt(int index);
    void removeItemAt(int index);

protected:
    explicit ListCollectionBase(const std::type_info& itemType) : _itemType(itemType) {}

    void appendItem(void* item);
    void removeItem(const void* item);   // nothing when absent
    int indexOfItem(const void* item) const;
    void* itemAt(int index) const;   // null out of range

private:
    friend class List;

    void announce(std::string_view type, int index);

    const std::type_info& _itemType;
    std::vector<void*> _items;   // not owned
};

}   // namespace platform::ui
