#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// The managed products a store holds for the player, persisted in one file under the data dir, so that a
// restore in a later run finds them; in the order they were bought.
class OwnedProducts {
public:
    explicit OwnedProducts(std::string fileName);

    bool contains(std::string_view productId) const;
    void add(std::string_view productId);
    void remove(std::string_view productId);
    const std::vector<std::string>& ids() const { return _ids; }

private:
    void store() const;

    std::string _fileName;
    std::vector<std::string> _ids;
};

}   // namespace platform::services
