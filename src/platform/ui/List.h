#pragma once
#include "platform/scene/Sprite.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ListCollectionBase.h"
#include "platform/ui/ListItemRendererBase.h"
#include "platform/ui/Scroller.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::ui {

// A scrolling list of a collection's items, each drawn by a row that a factory makes. Only the rows in
// view are children: a row that scrolls out is kept and handed an item that scrolls in, so a long list
// costs no more than a screenful (a list without a set size is as long as its content, so size it before
// it first validates). Every row has the size of the first one measured. A tap on a row selects it (when
// the list is selectable) and announces UiEvent::TRIGGERED with its ItemIndex; a change of selection
// announces UiEvent::CHANGE. Follows the collection's notices as they come.
class List : public Scroller {
public:
    using ItemRendererFactory = std::function<std::unique_ptr<ListItemRendererBase>()>;

    List();
    ~List() override;

    ListCollectionBase* dataProvider() const { return _collection; }
    // Not owned: the collection must outlive the list or be replaced first.
    void setDataProvider(ListCollectionBase* collection);
    void setItemRendererFactory(ItemRendererFactory factory);   // drops the rows made so far
    void setLayout(std::unique_ptr<Layout> layout);             // a vertical layout unless set

    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);   // -1: none
    bool isSelectable() const { return _selectable; }
    void setIsSelectable(bool selectable) { _selectable = selectable; }

    // The row showing the item at `index`, or null while that item is out of view.
    ListItemRendererBase* rendererFor(int index) const;
    int rendererCount() const { return static_cast<int>(_made.size()); }   // rows made so far

    void dispose() override;

protected:
    scene::DisplayObject& viewPort() override { return _rows; }
    Size measureContent(Size view) override;
    void viewChanged(const scene::Rectangle& visible) override;
    void tapped(const scene::Touch& touch) override;

private:
    int itemCount() const;
    void measureItem();
    ListItemRendererBase* takeRenderer();
    void releaseRenderer(ListItemRendererBase& row);
    void releaseAll();
    int currentIndexOf(const ListItemRendererBase& row) const;
    void keepRowsInView(Layout::IndexRange range);
    void showRows(Layout::IndexRange range);
    void listen(bool on);
    void onItemAdded(scene::Event& event);
    void onItemRemoved(scene::Event& event);
    void onItemUpdated(scene::Event& event);

    scene::Sprite _rows;   // the rows in view
    std::unique_ptr<Layout> _layout;
    ListCollectionBase* _collection = nullptr;
    ItemRendererFactory _factory;
    bool _wrongRows = false;   // the factory's rows show another item type (reported)
    std::vector<std::unique_ptr<ListItemRendererBase>> _made;
    std::vector<ListItemRendererBase*> _shown;   // children of _rows
    std::vector<ListItemRendererBase*> _spare;
    std::vector<ListItemRendererBase*> _slots;   // scratch: the row of each index in view
    std::optional<Size> _itemSize;
    Size _contentSize;
    int _selectedIndex = -1;
    bool _selectable = true;
};

}   // namespace platform::ui
