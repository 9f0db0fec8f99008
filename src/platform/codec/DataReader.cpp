/*
 * Reads typed values out of JSON-like data and gathers faults instead of throwing on bad input. A
 * keyed getter looks up its member, runs it through one of the shared converters and, when that
 * fails, records the path and returns a fallback or empty value. Readers of nested objects and
 * list items are made from their parent and add to the same fault list, so a caller can read a
 * whole tree first and ask for the faults at the end. Readers point into the data, which must not
 * be changed while they are in use.
 */
#include "platform/codec/DataReader.h"

#include "platform/codec/Report.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform::codec {

namespace {

const DataReader::Data& emptyObject() {
    static const DataReader::Data empty = DataReader::Data::object();
    return empty;
}

std::string_view kindOf(const DataReader::Data& value) {
    switch (value.type()) {
    case DataReader::Data::value_t::null: return "null";
    case DataReader::Data::value_t::object: return "an object";
    case DataReader::Data::value_t::array: return "a list";
    case DataReader::Data::value_t::string: return "a text";
    case DataReader::Data::value_t::boolean: return "a boolean";
    case DataReader::Data::value_t::binary: return "binary data";
    default: return "a number";
    }
}

// The whole text as a finite number, or none.
std::optional<double> parseNumber(std::string_view text) {
    double parsed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    // The stop check refuses trailing characters, as in "12px", and the finite check refuses "inf"
    // and "nan", which from_chars accepts.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(parsed)) return std::nullopt;
    return parsed;
}

}   // namespace

DataReader::DataReader(const Data& value, std::string source, Values values)
    : _value(&value), _source(std::move(source)), _values(values),
      _faults(std::make_shared<std::vector<std::string>>()) {}

DataReader::DataReader(const Data& value, std::string path, const DataReader& parent)
    : _value(&value), _source(parent._source), _path(std::move(path)), _values(parent._values), _silent(parent._silent),
      _faults(parent._faults) {}

// A number is any integer or real; in text, the whole text must be a finite number.
std::optional<double> DataReader::number(const Data& value) const {
    if (value.is_number()) return value.get<double>();
    if (_values == Values::Text && value.is_string()) return parseNumber(value.get_ref<const std::string&>());
    return std::nullopt;
}

// A whole number is a number without a fraction that an int holds.
std::optional<long long> DataReader::wholeNumber(const Data& value) const {
    if (value.is_number_integer()) {
        const long long whole = value.get<long long>();
        // Unsigned values above the long long range would come out negative, so they are refused.
        if (value.is_number_unsigned() && value.get<unsigned long long>() > std::numeric_limits<long long>::max())
            return std::nullopt;
        return whole;
    }
    const std::optional<double> real = number(value);
    // Up to 9.0e15 a double holds every whole number exactly, and the cast below cannot overflow.
    // 12.0 gives 12, while 1.5 fails the trunc test. Numbers written as text come this way too, so
    // "12.0" also reads as 12 in Text mode.
    if (!real || std::trunc(*real) != *real || std::fabs(*real) > 9.0e15) return std::nullopt;
    return static_cast<long long>(*real);
}

// A flag is the boolean true or false, or the integer 1 or 0 (in text also "true" and "false").
std::optional<bool> DataReader::flagValue(const Data& value) const {
    if (value.is_boolean()) return value.get<bool>();
    if (_values == Values::Text && value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == "true") return true;
        if (text == "false") return false;
    }
    // Numbers go through wholeNumber, so 1.0 also counts as true, as does the text "1" in Text
    // mode; 2 is no flag.
    const std::optional<long long> whole = wholeNumber(value);
    if (whole == 1) return true;
    if (whole == 0) return false;
    return std::nullopt;
}

// Under the path "stats", the key "best" gives "stats > best"; an empty key names the reader's own
// value.
std::string DataReader::pathOf(std::string_view key) const {
    if (_path.empty()) return std::string(key);
    return key.empty() ? _path : _path + " > " + std::string(key);
}

void DataReader::faultAt(const std::string& path, std::string_view expected) const {
    if (_silent) return;
    _faults->push_back(path.empty() ? std::string(expected) : path + ": " + std::string(expected));
}

void DataReader::fault(std::string_view key, std::string_view expected) const {
    faultAt(pathOf(key), expected);
}

bool DataReader::reportFaults(std::string_view where) const {
    // The plain overload of report takes the finished line, so braces in a key are not read as
    // placeholders. The faults stay in the list, so a second call prints them again.
    for (const std::string& line : *_faults) report(where.empty() ? std::string_view(_source) : where, line);
    return _faults->empty();
}

// Gives null when the key is absent and also when the value is no object, so a keyed read on a
// list or a number counts as missing.
const DataReader::Data* DataReader::member(std::string_view key) const {
    if (!_value->is_object()) return nullptr;
    const auto found = _value->find(key);
    return found == _value->end() ? nullptr : &*found;
}

bool DataReader::has(std::string_view key) const {
    return member(key) != nullptr;
}

// One read: a missing member gives the fallback (a fault when there is none), an unusable one a fault.
template <class T, class Read>
T DataReader::read(std::string_view key, std::optional<T> fallback, std::string_view expected, Read readValue) const {
    const Data* found = member(key);
    if (!found) {
        if (!fallback) fault(key, fmt::format("missing, expected {}", expected));
        return fallback.value_or(T{});
    }
    std::optional<T> value = readValue(*found);
    if (value) return *value;
    // A member that holds null is present, so it ends up here instead of counting as missing. A
    // required read then gives T{}, such as 0 or an empty text.
    fault(key, fmt::format("found {}, expected {}", kindOf(*found), expected));
    return fallback.value_or(T{});
}

namespace {

constexpr std::string_view WHOLE = "a whole number";
constexpr std::string_view NUMBER = "a number";
constexpr std::string_view FLAG = "a flag (1, 0, true or false)";
constexpr std::string_view TEXT = "a text";

// Refuses values outside the int range, so a number that is too large becomes a fault rather than
// a truncated value.
std::optional<int> toInt(std::optional<long long> whole) {
    if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*whole);
}

// Takes only strings: a number is not turned into text, so reading one as text is a fault.
std::optional<std::string> toText(const DataReader::Data& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

}   // namespace

int DataReader::integer(std::string_view key) const {
    return read<int>(key, std::nullopt, WHOLE, [this](const Data& v) { return toInt(wholeNumber(v)); });
}

long long DataReader::int64(std::string_view key) const {
    return read<long long>(key, std::nullopt, WHOLE, [this](const Data& v) { return wholeNumber(v); });
}

int DataReader::integer(std::string_view key, int fallback) const {
    return read<int>(key, fallback, WHOLE, [this](const Data& v) { return toInt(wholeNumber(v)); });
}

int DataReader::integerIn(std::string_view key, int low, int high, int fallback) const {
    const std::string expected = fmt::format("a whole number from {} to {}", low, high);
    return read<int>(key, fallback, expected, [&](const Data& v) -> std::optional<int> {
        const std::optional<int> whole = toInt(wholeNumber(v));
        // With low 0 and high 10, a 12 is a fault and the caller gets the fallback, which is not
        // itself checked against the range.
        return whole && *whole >= low && *whole <= high ? whole : std::nullopt;
    });
}

double DataReader::real(std::string_view key) const {
    return read<double>(key, std::nullopt, NUMBER, [this](const Data& v) { return number(v); });
}

double DataReader::real(std::string_view key, double fallback) const {
    return read<double>(key, fallback, NUMBER, [this](const Data& v) { return number(v); });
}

double DataReader::realIn(std::string_view key, double low, double high, double fallback) const {
    const std::string expected = fmt::format("a number from {} to {}", low, high);
    return read<double>(key, fallback, expected, [&](const Data& v) -> std::optional<double> {
        const std::optional<double> real = number(v);
        return real && *real >= low && *real <= high ? real : std::nullopt;
    });
}

bool DataReader::flag(std::string_view key) const {
    return read<bool>(key, std::nullopt, FLAG, [this](const Data& v) { return flagValue(v); });
}

bool DataReader::flag(std::string_view key, bool fallback) const {
    return read<bool>(key, fallback, FLAG, [this](const Data& v) { return flagValue(v); });
}

std::string DataReader::text(std::string_view key) const {
    return read<std::string>(key, std::nullopt, TEXT, toText);
}

std::string DataReader::text(std::string_view key, std::string_view fallback) const {
    return read<std::string>(key, std::string(fallback), TEXT, toText);
}

// The getters without a key take no fallback: an unusable value adds a fault under the reader's
// own path and reads as zero or an empty text.
int DataReader::integer() const {
    const std::optional<int> whole = toInt(wholeNumber(*_value));
    if (!whole) faultAt(_path, fmt::format("found {}, expected {}", kindOf(*_value), WHOLE));
    return whole.value_or(0);
}

long long DataReader::int64() const {
    const std::optional<long long> whole = wholeNumber(*_value);
    if (!whole) faultAt(_path, fmt::format("found {}, expected {}", kindOf(*_value), WHOLE));
    return whole.value_or(0);
}

double DataReader::real() const {
    const std::optional<double> real = number(*_value);
    if (!real) faultAt(_path, fmt::format("found {}, expected {}", kindOf(*_value), NUMBER));
    return real.value_or(0);
}

std::string DataReader::text() const {
    std::optional<std::string> text = toText(*_value);
    if (!text) faultAt(_path, fmt::format("found {}, expected {}", kindOf(*_value), TEXT));
    return text.value_or(std::string());
}

DataReader DataReader::object(std::string_view key) const {
    const Data* found = member(key);
    if (found && found->is_object()) return DataReader(*found, pathOf(key), *this);
    fault(key, found ? fmt::format("found {}, expected an object", kindOf(*found)) : "missing, expected an object");
    DataReader standIn(emptyObject(), pathOf(key), *this);
    standIn._silent = true;
    return standIn;
}

std::optional<DataReader> DataReader::optionalObject(std::string_view key) const {
    const Data* found = member(key);
    if (!found) return std::nullopt;
    if (found->is_object()) return DataReader(*found, pathOf(key), *this);
    fault(key, fmt::format("found {}, expected an object", kindOf(*found)));
    return std::nullopt;
}

std::vector<DataReader> DataReader::items(std::string_view key) const {
    const Data* found = member(key);
    if (!found) return {};
    return itemsOf(*found, key);
}

std::vector<DataReader> DataReader::items() const {
    return itemsOf(*_value, "");
}

std::vector<DataReader> DataReader::itemsOf(const Data& list, std::string_view key) const {
    std::vector<DataReader> items;
    const std::string path = pathOf(key);
    if (list.is_object()) {
        // A lone object keeps the list's path without an index; the items of a real list get one,
        // as in "clips > clip[0]".
        items.emplace_back(DataReader(list, path, *this));
        return items;
    }
    if (!list.is_array()) {
        fault(key, fmt::format("found {}, expected a list", kindOf(list)));
        return items;
    }
    items.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        items.emplace_back(DataReader(list[i], fmt::format("{}[{}]", path, i), *this));
    return items;
}

// A missing plural member and one that is no object both give an empty result, but only the second
// adds a fault.
std::vector<DataReader> DataReader::items(std::string_view plural, std::string_view singular) const {
    const std::optional<DataReader> list = optionalObject(plural);
    return list ? list->items(singular) : std::vector<DataReader>();
}

}   // namespace platform::codec
