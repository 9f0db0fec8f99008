#pragma once
#include "platform/ui/ListItemRendererBase.h"

namespace platform::ui {

// A list row for items of type T: `setData` receives each item the list hands it (again, with the same
// item, when the collection announces that item updated) and invalidates the row's data; override it, or
// read `data()` in `commit`, to lay the row out.
template <class T>
class ListItemRenderer : public ListItemRendererBase {
public:
    T* data() const { return static_cast<T*>(rawItem()); }
    virtual void setData(T* data) {
        storeItem(data);
        invalidate(INVALIDATION_DATA);
    }

    const std::type_info& itemType() const final { return typeid(T); }

protected:
    void assignItem(void* item) final { setData(static_cast<T*>(item)); }
};

}   // namespace platform::ui
