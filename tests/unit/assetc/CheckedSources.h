#pragma once
#include "AssetFixture.h"

#include "assetc/AssetChecker.h"
#include "assetc/FileIo.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace assetc::test {

// A small consistent tree of sources for the checker, and the way its tests break it: one change at a time,
// each expected to come back as a fault that names given fragments (the file, the key path, what was expected).
class CheckedSources : public AssetFixture {
public:
    struct Change {
        const char* file;
        const char* from;
        const char* to;
        std::vector<std::string> expected;   // fragments of one fault
    };

protected:
    // The sources, and the game's own schemas (paths under the assets, such as "schemas/dat10.json") beside them.
    explicit CheckedSources(const std::map<std::string, std::string>& sources,
                            std::vector<std::string> gameSchemas = {})
        : _sources(sources), _gameSchemas(std::move(gameSchemas)) {}

    void SetUp() override {
        for (const auto& [file, text] : _sources) write(file, text);
        for (const auto& schema : _gameSchemas) write(schema, FileIo::readText(realSources() / schema));
    }

    // The faults of the check, leaving out what the game's code asks for, which a small tree lacks.
    std::vector<std::string> faults() const {
        const Settings settings = Settings::load(folder() / "cfg/settings.xml", std::nullopt);
        const Diagnostics diagnostics = AssetChecker::check(SourceTree(folder()), settings, {});
        std::vector<std::string> faults;
        for (const auto& error : diagnostics.errors())
            if (error.find("the game needs") == std::string::npos) faults.push_back(error);
        return faults;
    }

    // Each change is made alone to the sources written afresh.
    void expectEachFault(const std::vector<Change>& changes) {
        for (const auto& c : changes) {
            SetUp();
            std::string text = _sources.at(c.file);
            const auto at = text.find(c.from);
            ASSERT_NE(at, std::string::npos) << c.from;
            write(c.file, text.replace(at, std::string(c.from).size(), c.to));

            const auto found = faults();
            const bool reported = std::any_of(found.begin(), found.end(), [&](const std::string& fault) {
                return std::all_of(c.expected.begin(), c.expected.end(),
                                   [&](const std::string& part) { return fault.find(part) != std::string::npos; });
            });
            EXPECT_TRUE(reported) << c.file << ": " << c.from << " -> " << c.to << "\n"
                                  << ::testing::PrintToString(found);
        }
    }

private:
    const std::map<std::string, std::string>& _sources;
    const std::vector<std::string> _gameSchemas;
};

}   // namespace assetc::test
