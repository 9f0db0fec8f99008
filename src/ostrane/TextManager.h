#pragma once
#include "ostrane/AssetFolder.h"
#include "platform/runtime/Singleton.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace ostrane {

// The player's texts by key ("billing.t0001"), read once from texts/<language>.json of the assets folder:
// one JSON object of key to text. A missing key gives the key itself and is reported the first time it is asked.
class TextManager : public platform::runtime::Singleton<TextManager> {
public:
    explicit TextManager(Lock) {}

    // Reads the texts of the language; false (reported) when the file is missing or not an object of texts.
    bool init(const AssetFolder& assets, std::string_view language);

    const std::string& getText(std::string_view key);
    const std::string& language() const { return _language; }

private:
    std::string _language;
    std::map<std::string, std::string, std::less<>> _texts;
    std::set<std::string, std::less<>> _missing;   // keys asked for and not found: reported once, given back as is
};

}   // namespace ostrane
