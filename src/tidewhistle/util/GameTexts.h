#pragma once
#include "platform/codec/TextFormatter.h"
#include "tidewhistle/AssetCatalogue.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace tidewhistle {

// The player's texts as the game's code asks for them: by a key of AssetCatalogue::TEXTS, filled with values of
// the kinds listed there. A key that is not listed, or values that do not fit its placeholders, do not compile.
class GameTexts {
    // The catalogue's letter for a value the code passes: 's' text, 'd' whole number, 'f' real, '?' anything else.
    template <class T>
    static consteval char kindOf() {
        using Value = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<Value, bool>)
            return '?';
        else if constexpr (std::is_integral_v<Value>)
            return 'd';
        else if constexpr (std::is_floating_point_v<Value>)
            return 'f';
        else if constexpr (std::is_convertible_v<const Value&, std::string_view>)
            return 's';
        else
            return '?';
    }

public:
    // A listed key whose placeholders take values of the types Args, in order (made from a string literal).
    template <class... Args>
    class Key {
    public:
        consteval Key(const char* key) : _index(AssetCatalogue::textIndex(key)) {
            if (AssetCatalogue::TEXTS[_index].arguments != std::string_view(KINDS, sizeof...(Args)))
                argumentsDoNotFitTheTextsPlaceholders();
        }
        std::string_view name() const { return AssetCatalogue::TEXTS[_index].key; }

    private:
        static constexpr char KINDS[] = {kindOf<Args>()..., '\0'};
        static void argumentsDoNotFitTheTextsPlaceholders() {}   // not constexpr: reaching it is the compile error

        std::size_t _index;
    };

    // A text without placeholders, as it stands.
    static const std::string& get(Key<> key);
    // A text with its placeholders still in it, for code that keeps a text and fills it later (TextFormatter).
    template <class... Args>
    static const std::string& unfilled(Key<Args...> key) {
        return text(key.name());
    }
    // A text that tuning data names (a combo's pop-up), which its schema holds to texts/en.json instead of the
    // catalogue, with its placeholders still in it; a key without a text is said once and reads as the key.
    static const std::string& dataText(std::string_view key) { return text(key); }
    // A text with its placeholders filled in.
    template <class... Args>
    static std::string format(std::type_identity_t<Key<Args...>> key, const Args&... args) {
        return platform::codec::TextFormatter::format(text(key.name()), args...);
    }

private:
    static const std::string& text(std::string_view key);   // the text of a key, from the text manager
};

}   // namespace tidewhistle
