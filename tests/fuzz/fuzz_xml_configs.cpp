// Feeds arbitrary text to the readers of the XML descriptors the game loads: atlases, bitmap fonts, the library
// list and the audio items. The first byte picks the reader; each must refuse bad text, never crash.
#include "ostrane/AudioItem.h"
#include "ostrane/LibraryDescription.h"
#include "platform/scene/BitmapFont.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/Texture.h"
#include "platform/scene/TextureAtlas.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void readAtlas(std::string_view xml) {
    platform::scene::TextureAtlas::fromXml(platform::scene::Texture::empty(256, 256), xml, "fuzz.xml");
}

void readFont(std::string_view xml) {
    auto page = platform::scene::Texture::empty(256, 256);
    platform::scene::BitmapFont::fromXml(*page, xml, "fuzz.fnt");
}

void readLibraries(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) return;
    for (const pugi::xml_node& library : document.child("assets").children("library"))
        ostrane::LibraryDescription::fromXml(library, "fuzz/assets.xml");
}

void readAudio(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) return;
    for (const pugi::xml_node& item : document.child("audio").children())
        ostrane::AudioItem::fromXml(item, "fuzz/audio.xml");
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view xml(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0: readAtlas(xml); break;
    case 1: readFont(xml); break;
    case 2: readLibraries(xml); break;
    default: readAudio(xml); break;
    }
    return 0;
}
