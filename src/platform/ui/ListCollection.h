#pragma once
#include "platform/ui/ListCollectionBase.h"

namespace platform::ui {

// An observable list of items of type T that the caller owns (the collection keeps pointers): lists
// show it and follow every change as it happens. Items are compared by identity.
template <class T>
class ListCollection final : public ListCollectionBase {
public:
    ListCollection() : ListCollectionBase(typeid(T)) {}

    void append(T* item) { appendItem(item); }
    void remove(const T* item) { removeItem(item); }                           // nothing when absent
    int indexOf(const T* item) const { return indexOfItem(item); }             // -1 when absent
    T* getItemAt(int index) const { return static_cast<T*>(itemAt(index)); }   // null out of range
};

}   // namespace platform::ui
