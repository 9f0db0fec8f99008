/*
 * Parses XML text into the caller's document and returns a handle to its root element, which is
 * usable only while that document lives.
 */
#include "platform/scene/XmlDescriptor.h"

#include "platform/codec/Report.h"

namespace platform::scene {

pugi::xml_node XmlDescriptor::load(pugi::xml_document& doc, std::string_view xml, std::string_view kind,
                                   std::string_view sourceName, const char* rootName) {
    // load_buffer works on its own copy, so the text behind xml need not outlive this call.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        platform::codec::report(sourceName, "the {} is not valid XML: {} at offset {}", kind, parsed.description(),
                                parsed.offset);
        return {};
    }
    pugi::xml_node root = doc.child(rootName);
    if (!root) platform::codec::report(sourceName, "the {} has no {} element", kind, rootName);
    return root;
}

}   // namespace platform::scene
