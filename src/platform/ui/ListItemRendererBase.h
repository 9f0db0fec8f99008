#pragma once
#include "platform/ui/Component.h"

#include <typeinfo>

namespace platform::ui {

class List;

// The untyped core of a list row: the item it shows, its index in the collection, the list that owns it
// and whether that list has it selected. A list makes rows with its factory, initialises each one, gives
// it the list as owner, then hands it item after item as it scrolls. ListItemRenderer<T> is the typed face.
class ListItemRendererBase : public Component {
public:
    int index() const { return _index; }
    virtual void setIndex(int index) { _index = index; }
    List* owner() const { return _owner; }
    virtual void setOwner(List* owner) { _owner = owner; }
    bool isSelected() const { return _selected; }
    virtual void setIsSelected(bool selected) { change(_selected, selected, INVALIDATION_SELECTED); }

    virtual const std::type_info& itemType() const = 0;

protected:
    void* rawItem() const { return _item; }
    // Takes the item and tells the typed face, which lays the row out for it.
    virtual void assignItem(void* item) = 0;
    void storeItem(void* item) { _item = item; }

private:
    friend class List;

    void* _item = nullptr;   // not owned
    int _index = -1;
    List* _owner = nullptr;
    bool _selected = false;
};

}   // namespace platform::ui
