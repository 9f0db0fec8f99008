/*
 * Builds a button for each tab, tracks the selected one and places them in a row or column. New
 * tabs or a new factory only mark the data invalid; commit() then rebuilds the buttons, repairs
 * the selection and runs the layout. Taps and outside calls both go through setSelectedIndex().
 */
#include "platform/ui/TabBar.h"

#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/VerticalLayout.h"

namespace platform::ui {

void TabBar::setTabs(std::vector<Tab> tabs) {
    _tabs = std::move(tabs);
    invalidate(INVALIDATION_DATA);
}

void TabBar::setTabFactory(TabFactory factory) {
    _factory = std::move(factory);
    invalidate(INVALIDATION_DATA);
}

Button* TabBar::tabAt(int index) const {
    validateForReading();
    return index >= 0 && index < static_cast<int>(_buttons.size()) ? _buttons[index].get() : nullptr;
}

void TabBar::setSelectedIndex(int index) {
    // With three tabs, 5 and -1 both become 0.
    if (index < 0 || index >= tabCount()) index = _tabs.empty() ? -1 : 0;
    if (index == _selectedIndex) return;
    const int old = _selectedIndex;
    _selectedIndex = index;
    // The buttons date from the last commit and may be fewer than the tabs, hence the checks
    // against their own count; makeTabs() applies the stored index to new ones.
    if (old >= 0 && old < static_cast<int>(_buttons.size())) _buttons[old]->setIsSelected(false);
    if (index >= 0 && index < static_cast<int>(_buttons.size())) _buttons[index]->setIsSelected(true);
    dispatchEventWith(UiEvent::CHANGE);
}

void TabBar::makeTabs() {
    _buttons.clear();
    for (const Tab& tab : _tabs) {
        std::unique_ptr<Button> button = _factory ? _factory() : std::make_unique<Button>();
        // A factory may return null; a plain button fills in so that buttons and tabs keep the
        // same indices.
        if (!button) button = std::make_unique<Button>();
        button->setLabel(tab.label);
        button->setIcon(tab.icon);
        button->addEventListener(UiEvent::TRIGGERED, this, &TabBar::onTabTriggered);
        addChild(button.get());
        _buttons.push_back(std::move(button));
    }
    for (int i = 0; i < tabCount(); ++i) _buttons[i]->setIsSelected(i == _selectedIndex);
}

void TabBar::commit() {
    if (isInvalid(INVALIDATION_DATA)) makeTabs();
    // Runs after makeTabs() so that the chosen tab has a button to mark. If index 4 was selected
    // and two tabs remain, this selects 0 and sends CHANGE.
    if (_selectedIndex < 0 || _selectedIndex >= tabCount()) setSelectedIndex(0);
    _items.assign(_buttons.size(), nullptr);
    for (std::size_t i = 0; i < _buttons.size(); ++i) _items[i] = _buttons[i].get();
    std::unique_ptr<LinearLayout> layout;
    if (_direction == Direction::VERTICAL)
        layout = std::make_unique<VerticalLayout>();
    else
        layout = std::make_unique<HorizontalLayout>();
    layout->setGap(_gap);
    const Size content = layout->layout(_items, {});
    setActualSize(resolveSize(content));
}

void TabBar::onTabTriggered(scene::Event& event) {
    for (int i = 0; i < tabCount(); ++i)
        if (_buttons[i].get() == event.target()) setSelectedIndex(i);
}

}   // namespace platform::ui
