#pragma once
#include "platform/codec/DataReader.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace ostrane {

// The attributes of one element of a framework config, as text values for the typed reader, whose faults name
// the file and the element down from the root: "cfg/windows.xml <popupWindow> <showAnimation>: duration: ...".
class ConfigAttributes {
public:
    ConfigAttributes(const pugi::xml_node& element, std::string_view configName);
    ConfigAttributes(const ConfigAttributes&) = delete;
    ConfigAttributes& operator=(const ConfigAttributes&) = delete;

    const platform::codec::DataReader& read() const { return _reader; }
    // Reports every value that could not be used, one line each; true when there was none.
    bool reportFaults() const { return _reader.reportFaults(_where); }
    // The file and the element, as the faults name them.
    const std::string& where() const { return _where; }

private:
    std::string _where;
    platform::codec::DataReader::Data _attributes;
    platform::codec::DataReader _reader;   // reads _attributes
};

}   // namespace ostrane
