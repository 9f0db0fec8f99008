#pragma once
#include "platform/codec/DataReader.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace platform::services {

// The arguments of one native-extension call, read by position through the typed reader: an argument that is
// missing or of another kind reads as empty (or 0) and is a fault, which reportFaults names under the call.
class CallArguments {
public:
    // `call` names the call in faults ("<extension id>.<method>"); `args` must outlive the arguments.
    CallArguments(const nlohmann::ordered_json& args, const std::string& call);
    CallArguments(const CallArguments&) = delete;
    CallArguments& operator=(const CallArguments&) = delete;

    std::size_t size() const { return _items.size(); }
    std::string text(std::size_t index) const;
    int integer(std::size_t index) const;
    long long int64(std::size_t index) const;

    // Every fault as one line on stderr; true when there was none.
    bool reportFaults() const { return _reader.reportFaults({}); }

private:
    const codec::DataReader* item(std::size_t index, std::string_view expected) const;

    nlohmann::ordered_json _named;   // {"arguments": args}: the reader takes a list from a member
    codec::DataReader _reader;
    std::vector<codec::DataReader> _items;
};

}   // namespace platform::services
