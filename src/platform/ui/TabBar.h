#pragma once
#include "platform/ui/Button.h"
#include "platform/ui/Component.h"
#include "platform/ui/Direction.h"
#include "platform/ui/Skin.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class Event;
}

namespace platform::ui {

// A column or row of tabs, each a button made by the tab factory (a plain button unless set) and given
// its tab's label and icon. Once it has tabs one of them is selected: the first when the bar is first laid
// out, unless told otherwise, and then the tab last tapped. Every change of selection announces
// UiEvent::CHANGE once, after the old tab lost and the new tab took its selected look.
class TabBar : public Component {
public:
    struct Tab {
        std::string label;
        Skin icon;   // none, an object of the caller's or a texture
    };
    using TabFactory = std::function<std::unique_ptr<Button>()>;

    void setTabs(std::vector<Tab> tabs);
    int tabCount() const { return static_cast<int>(_tabs.size()); }
    void setTabFactory(TabFactory factory);
    Button* tabAt(int index) const;   // null out of range

    Direction direction() const { return _direction; }
    void setDirection(Direction direction) { change(_direction, direction, INVALIDATION_LAYOUT); }
    double gap() const { return _gap; }
    void setGap(double gap) { change(_gap, gap, INVALIDATION_LAYOUT); }

    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);   // -1 (none) only while there are no tabs

protected:
    void commit() override;

private:
    void makeTabs();
    void onTabTriggered(scene::Event& event);

    std::vector<Tab> _tabs;
    TabFactory _factory;
    std::vector<std::unique_ptr<Button>> _buttons;   // one per tab, children of the bar
    std::vector<scene::DisplayObject*> _items;       // scratch list for the layout
    Direction _direction = Direction::HORIZONTAL;
    double _gap = 0;
    int _selectedIndex = -1;
};

}   // namespace platform::ui
