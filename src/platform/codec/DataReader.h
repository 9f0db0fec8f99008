#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::codec {

// Reads decoded data (AMF3 entries, JSON save sub-objects, a config element's attributes) with one rule per kind,
// and collects a fault naming the source, the key's path and the expected kind for every value it cannot use.
class DataReader {
public:
    using Data = nlohmann::ordered_json;

    // How values are written: as typed data, or all as text (the attributes of an XML element), which the
    // getters then parse by the same rules.
    enum class Values { Typed, Text };

    // `source` names where the value came from in every fault: "dat10", "cfg/windows.xml <main>", "save stats".
    // The reader keeps a reference: `value` must outlive it and every reader made from it.
    DataReader(const Data& value, std::string source, Values values = Values::Typed);

    // Required members: a missing or unusable one is a fault and reads as the kind's empty value.
    int integer(std::string_view key) const;
    double real(std::string_view key) const;
    bool flag(std::string_view key) const;
    std::string text(std::string_view key) const;

    // A required whole number beyond the int range (scores, times in milliseconds).
    long long int64(std::string_view key) const;

    // Optional members: a missing one reads as the fallback silently, an unusable one as the fallback with a fault.
    int integer(std::string_view key, int fallback) const;
    double real(std::string_view key, double fallback) const;
    bool flag(std::string_view key, bool fallback) const;
    std::string text(std::string_view key, std::string_view fallback) const;

    // Optional members within [low, high]; a value outside is a fault and reads as the fallback.
    int integerIn(std::string_view key, int low, int high, int fallback) const;
    double realIn(std::string_view key, double low, double high, double fallback) const;

    // A required object member; after a fault, a reader of an empty object (whose own reads add no faults).
    DataReader object(std::string_view key) const;
    // An optional object member: none when missing, a fault when it is no object.
    std::optional<DataReader> optionalObject(std::string_view key) const;
    // The items of a list member, as readers of each item; missing gives none silently. A lone object where a
    // list is meant counts as a list of one (a list of one item is often written as the item itself).
    std::vector<DataReader> items(std::string_view key) const;
    // The items of the reader's own list, by the same rules (the lists of a list of lists).
    std::vector<DataReader> items() const;
    // The items of a list "plural" > "singular", the data's way of writing lists ("clips" > "clip").
    std::vector<DataReader> items(std::string_view plural, std::string_view singular) const;

    bool has(std::string_view key) const;
    const Data* member(std::string_view key) const;   // the raw member, for values of no fixed kind
    const Data& value() const { return *_value; }
    bool isObject() const { return _value->is_object(); }
    const std::string& path() const { return _path; }

    // The reader's own value, for the items of a list of numbers or texts.
    int integer() const;
    long long int64() const;
    double real() const;
    std::string text() const;

    // Adds a fault of the caller's own, about this value or one of its keys, in the same form.
    void fault(std::string_view key, std::string_view expected) const;
    bool ok() const { return _faults->empty(); }
    const std::vector<std::string>& faults() const { return *_faults; }
    // Every fault as its own line under `where` (see report()); true when there was none.
    bool reportFaults(std::string_view where) const;

private:
    DataReader(const Data& value, std::string path, const DataReader& parent);

    std::optional<long long> wholeNumber(const Data& value) const;
    std::optional<double> number(const Data& value) const;
    std::optional<bool> flagValue(const Data& value) const;
    std::string pathOf(std::string_view key) const;
    std::vector<DataReader> itemsOf(const Data& list, std::string_view key) const;
    void faultAt(const std::string& path, std::string_view expected) const;

    template <class T, class Read>
    T read(std::string_view key, std::optional<T> fallback, std::string_view expected, Read read) const;

    const Data* _value;
    std::string _source;
    std::string _path;
    Values _values;
    bool _silent = false;   // a stand-in for an unusable object: its faults were reported once already
    std::shared_ptr<std::vector<std::string>> _faults;
};

}   // namespace platform::codec
