#pragma once
#include "platform/runtime/FileStore.h"
#include "platform/runtime/Singleton.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ostrane {

// The application's persistent strings by key: one store, kept in memory and written whole as one JSON object
// to a file of the data dir, atomically, by flushStorage (which the framework also runs after every frame that
// stored something, so that values stored together land together). A store file that cannot be read as such
// an object is reported, kept beside it as "<file>.corrupt" (or "<file>.corrupt-N", never over an earlier copy),
// and the store starts empty; a file that can be neither read nor kept aside is never overwritten.
class StorageManager : public platform::runtime::Singleton<StorageManager> {
public:
    static constexpr std::string_view STORE_FILE = "storage.json";

    explicit StorageManager(Lock) {}

    // Reads the store of the files' directory; values stored before are kept when the file has none of them.
    void init(platform::runtime::FileStore files, std::string_view storeFile = STORE_FILE);

    std::optional<std::string> getValue(std::string_view key) const;   // none if never stored
    void storeValue(std::string_view key, std::string_view text);
    // Writes what was stored since the last flush; false (reported) when the file could not be replaced,
    // and the values stay waiting for the next flush. Without a file to write (before init) values stay in memory.
    bool flushStorage();
    bool hasUnflushedValues() const { return _dirty; }
    // Unflushed values and no failed flush since the last store: what the framework flushes after a frame.
    bool flushDue() const { return _dirty && !_flushFailed; }
    // The store file was there at init but could not be read: what it held is kept aside, not in the store.
    bool startedOver() const { return _startedOver; }

private:
    void readStore(const std::string& text);
    void setAside(const std::string& text, std::string_view why);
    void keepUntouched(std::string_view why);
    std::optional<std::string> freeCopyName() const;   // none once every name is taken

    static constexpr int MAX_KEPT_COPIES = 1000;

    std::optional<platform::runtime::FileStore> _files;
    std::string _storeFile;
    std::map<std::string, std::string, std::less<>> _values;
    bool _dirty = false;
    bool _flushFailed = false;   // so that a broken disk is not retried (and reported) every frame
    bool _startedOver = false;
    bool _fileKeptUntouched = false;   // the store file could not be read or copied: flushes must not replace it
    bool _untouchedReported = false;
};

}   // namespace ostrane
