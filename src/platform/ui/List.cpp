/*
 * Shows a collection through a small set of recycled rows, made only for the indices in view.
 * _made owns the rows, while _shown and _spare hold plain pointers to those on display and those
 * waiting for reuse. measureContent has to come before viewChanged, because it sets the item and
 * content sizes that the placement uses. Collection events correct the selection at once and leave
 * the matching of rows to the next viewChanged.
 */
#include "platform/ui/List.h"

#include "platform/codec/Report.h"
#include "platform/scene/Touch.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/VerticalLayout.h"

#include <fmt/format.h>

#include <algorithm>

namespace platform::ui {

List::List() : _layout(std::make_unique<VerticalLayout>()) {}

List::~List() {
    listen(false);
}

void List::listen(bool on) {
    if (!_collection) return;
    if (on) {
        _collection->addEventListener(UiEvent::ADD_ITEM, this, &List::onItemAdded);
        _collection->addEventListener(UiEvent::REMOVE_ITEM, this, &List::onItemRemoved);
        _collection->addEventListener(UiEvent::UPDATE_ITEM, this, &List::onItemUpdated);
    } else {
        _collection->removeEventListener(UiEvent::ADD_ITEM, this, &List::onItemAdded);
        _collection->removeEventListener(UiEvent::REMOVE_ITEM, this, &List::onItemRemoved);
        _collection->removeEventListener(UiEvent::UPDATE_ITEM, this, &List::onItemUpdated);
    }
}

void List::setDataProvider(ListCollectionBase* collection) {
    if (collection == _collection) return;
    // Listeners are removed while _collection still points to the old collection, since listen
    // works on the current one.
    listen(false);
    releaseAll();
    _collection = collection;
    _wrongRows = false;
    listen(true);
    setSelectedIndex(-1);
    invalidate(INVALIDATION_DATA);
}

void List::setItemRendererFactory(ItemRendererFactory factory) {
    // The plain pointers are dropped before _made destroys the rows they point to.
    _shown.clear();
    _spare.clear();
    for (auto& row : _made) row->dispose();
    _made.clear();
    _itemSize.reset();
    _wrongRows = false;
    _factory = std::move(factory);
    invalidate(INVALIDATION_DATA);
}

void List::setLayout(std::unique_ptr<Layout> layout) {
    if (!layout) return;
    _layout = std::move(layout);
    invalidate(INVALIDATION_LAYOUT);
}

void List::setSelectedIndex(int index) {
    // A negative or out-of-range index, or a missing collection, becomes -1, which means no
    // selection.
    if (index < 0 || !_collection || index >= _collection->length()) index = -1;
    if (index == _selectedIndex) return;
    _selectedIndex = index;
    // The rows are updated before CHANGE goes out, so a listener finds them in step with the new
    // index.
    for (ListItemRendererBase* row : _shown) row->setIsSelected(row->index() == index);
    dispatchEventWith(UiEvent::CHANGE);
}

// Returns null for an index that is out of view, since such an item has no row.
ListItemRendererBase* List::rendererFor(int index) const {
    validateForReading();
    for (ListItemRendererBase* row : _shown)
        if (row->index() == index) return row;
    return nullptr;
}

void List::dispose() {
    if (isDisposed()) return;
    for (ListItemRendererBase* row : _spare) row->dispose();   // the rows in view go with the tree
    listen(false);
    Scroller::dispose();
}

int List::itemCount() const {
    // A count of zero also covers a missing collection or factory, so code that runs only for a
    // positive count can use both without testing them.
    return _collection && _factory && !_wrongRows ? _collection->length() : 0;
}

ListItemRendererBase* List::takeRenderer() {
    if (!_spare.empty()) {
        ListItemRendererBase* row = _spare.back();
        _spare.pop_back();
        return row;
    }
    std::unique_ptr<ListItemRendererBase> made = _factory();
    if (!made || made->itemType() != _collection->itemType()) {
        codec::report(fmt::format("list \"{}\"", name()), "its row factory makes no rows for the collection's items");
        // Makes itemCount return zero until a new collection or factory is set, so the mismatch is
        // not reported again on each pass.
        _wrongRows = true;
        return nullptr;
    }
    ListItemRendererBase* row = made.get();
    _made.push_back(std::move(made));
    row->ensureInitialized();
    row->setOwner(this);
    return row;
}

void List::releaseRenderer(ListItemRendererBase& row) {
    // The row leaves the display tree but stays alive in _made, keeping its old index and item
    // until it is taken again.
    _rows.removeChild(&row);
    _spare.push_back(&row);
}

void List::releaseAll() {
    for (ListItemRendererBase* row : _shown) releaseRenderer(*row);
    _shown.clear();
}

// The first item's row gives the size used for all rows. It is never added to the tree and goes
// straight to the spares, where showRows can pick it up.
void List::measureItem() {
    ListItemRendererBase* row = takeRenderer();
    if (!row) return;
    row->setIndex(0);
    row->assignItem(_collection->itemAt(0));
    row->validate();
    _itemSize = Size{row->width(), row->height()};
    _spare.push_back(row);
}

Size List::measureContent(Size view) {
    if (itemCount() > 0 && !_itemSize) measureItem();
    // itemCount is asked again because a failed measureItem has just turned it to zero.
    _contentSize = _layout->measureUniform(itemCount(), _itemSize.value_or(Size{}), view);
    return _contentSize;
}

void List::viewChanged(const scene::Rectangle& visible) {
    const int count = itemCount();
    const Layout::IndexRange range =
        count > 0 && _itemSize ? _layout->visibleUniform(count, *_itemSize, visible) : Layout::IndexRange{};
    // Rows that left the view are released first, so showRows can reuse them before it makes new
    // ones.
    keepRowsInView(range);
    showRows(range);
}

int List::currentIndexOf(const ListItemRendererBase& row) const {
    if (_collection->itemAt(row.index()) == row.rawItem()) return row.index();
    return _collection->indexOfItem(row.rawItem());   // moved by an insertion or removal, or gone
}

void List::keepRowsInView(Layout::IndexRange range) {
    // Slots are counted from the start of the range: for indices 5 to 8 there are four, and index
    // 7 uses slot 2.
    _slots.assign(static_cast<std::size_t>(range.last - range.first), nullptr);
    for (std::size_t i = 0; i < _shown.size();) {
        ListItemRendererBase* row = _shown[i];
        const int index = _collection ? currentIndexOf(*row) : -1;
        // If two rows resolve to the same index, as can happen when an item occurs twice, the
        // first keeps the slot and the other is released.
        if (index >= range.first && index < range.last && !_slots[index - range.first]) {
            _slots[index - range.first] = row;
            // The row still shows the right item and only its number has moved: after an insertion
            // at 0, the row at 2 becomes 3 without a new assignItem.
            if (index != row->index()) row->setIndex(index);
            ++i;
            continue;
        }
        releaseRenderer(*row);
        // The last row fills the hole and i stays put, so that row is examined next. _shown is
        // therefore not in index order.
        _shown[i] = _shown.back();
        _shown.pop_back();
    }
}

void List::showRows(Layout::IndexRange range) {
    for (int index = range.first; index < range.last; ++index) {
        ListItemRendererBase*& row = _slots[index - range.first];
        if (!row) {
            row = takeRenderer();
            if (!row) return;
            row->setIndex(index);
            row->assignItem(_collection->itemAt(index));
            _rows.addChild(row);
            _shown.push_back(row);
        }
        // Kept rows are placed again too, as their index or the content size may have changed.
        const scene::Point at = _layout->positionOfUniform(index, *_itemSize, _contentSize);
        row->setPosition(at.x, at.y);
        // Between a collection change and this pass rows can carry outdated indices, so the
        // selection mark is set anew on each one.
        row->setIsSelected(index == _selectedIndex);
    }
}

void List::tapped(const scene::Touch& touch) {
    // Climbs from the touched object to the direct child of _rows that holds it. A touch outside
    // the rows ends at null, which the cast passes on.
    scene::DisplayObject* hit = touch.target();
    while (hit && hit->parent() != &_rows) hit = hit->parent();
    auto* row = dynamic_cast<ListItemRendererBase*>(hit);
    if (!row || !row->getBounds(row).contains(touch.getLocation(*row))) return;
    // The index is copied before the selection changes, because a CHANGE listener may renumber or
    // replace the rows. The event data points to this local and is valid only during the dispatch.
    ItemIndex tappedRow{row->index()};
    if (_selectable) setSelectedIndex(tappedRow.index);
    dispatchEventWith(UiEvent::TRIGGERED, &tappedRow);
}

void List::onItemAdded(scene::Event& event) {
    const int index = event.data<ItemIndex>()->index;
    // An insertion at or before the selection pushes it along: with 3 selected, inserting at 3
    // selects 4. The collection must already have grown, or a selected last item would fail the
    // range check and be cleared.
    if (_selectedIndex >= index) setSelectedIndex(_selectedIndex + 1);
    invalidate(INVALIDATION_DATA);
}

void List::onItemRemoved(scene::Event& event) {
    const int index = event.data<ItemIndex>()->index;
    // Removing the selected item clears the selection, while removing an earlier one shifts it:
    // with 5 selected, removing 2 selects 4.
    if (_selectedIndex == index)
        setSelectedIndex(-1);
    else if (_selectedIndex > index)
        setSelectedIndex(_selectedIndex - 1);
    invalidate(INVALIDATION_DATA);
}

void List::onItemUpdated(scene::Event& event) {
    const int index = event.data<ItemIndex>()->index;
    // Only rows in view need the new item, since a spare row is given its item afresh when it is
    // next shown.
    for (ListItemRendererBase* row : _shown)
        if (row->index() == index) row->assignItem(_collection->itemAt(index));
}

}   // namespace platform::ui
