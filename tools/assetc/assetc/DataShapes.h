#pragma once
#include "assetc/Shape.h"

#include <string_view>

namespace assetc {

// The shape that the game's reader of each tuning-data entry expects, by entry name. This table is the one place
// where a new reader's expectations are added: write its shape next to the others and list it in the table.
class DataShapes {
public:
    static const Shape* of(std::string_view entry);   // nullptr for an entry without a known shape

private:
    static Shape stateTable();    // dat06
    static Shape clips();         // dat10
};

} // namespace assetc
