#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace tidewhistle {

// Every text and sound that the game's code asks for by name, with what the code fills into each text. The code
// asks only through GameTexts and GameSounds, whose keys must be listed here or the code does not compile, and
// `assetc --check` finds each text in texts/en.json with exactly these placeholders and each sound in cfg/audio.xml.
// This header is plain data, so the asset compiler includes it as well.
class AssetCatalogue {
public:
    // A text key and the values the code passes, one letter per placeholder in order: 's' a text, 'd' a whole
    // number (%d, %i), 'f' a real (%f, %.2f); empty for a text shown as it stands.
    struct Text {
        std::string_view key;
        std::string_view arguments;
    };

    static constexpr std::array TEXTS{
        // The quit alert: title, message, the stay choice, the quit choice.
        Text{"exit.t0001", ""},
        Text{"exit.t0002", ""},
        Text{"exit.t0003", ""},
        Text{"exit.t0004", ""},
        // The tabbed windows' titles, the captions of the buttons that open them.
        Text{"common.t0002", ""},
        Text{"common.t0003", ""},
        Text{"common.t0004", ""},
        Text{"common.t0010", ""},
        // The one notice that the stored progress could not be read, and its button.
        Text{"storage.t0001", ""},
        Text{"common.t0005", ""},
        // The run's hint before a rope, its rescue and death messages, and its two record messages.
        Text{"gameplay.t0003", ""},
        Text{"gameplay.t0005", ""},
        Text{"gameplay.t0006", ""},
        Text{"gameplay.t0010", ""},
        Text{"gameplay.t0012", ""},
        Text{"gameplay.t0015", "s"},
        Text{"gameplay.t0016", "s"},
        // The power-ups' names, their summaries (duration, the magnet's reach, the multiplier's bonus and factor)
        // and what one level adds (duration, reach, coin bonus, factor in percent).
        Text{"powerups.t0001", ""},
        Text{"powerups.t0002", ""},
        Text{"powerups.t0003", ""},
        Text{"powerups.t0004", ""},
        Text{"powerups.t0006", "s"},
        Text{"powerups.t0007", "s"},
        Text{"powerups.t0008", "ds"},
        Text{"powerups.t0010", "f"},
        Text{"powerups.t0011", "s"},
        Text{"powerups.t0012", "d"},
        Text{"powerups.t0013", "s"},
        // A reward's description: the six forms around an amount (gives, upgrade, bonus and their done forms), and
        // the amounts of gold, the three run bonuses in percent and black pearls.
        Text{"actionable.t0001", "s"},
        Text{"actionable.t0002", "s"},
        Text{"actionable.t0003", "s"},
        Text{"actionable.t0004", "s"},
        Text{"actionable.t0005", "s"},
        Text{"actionable.t0006", "s"},
        Text{"actionable.t0007", "s"},
        Text{"actionable.t0009", "s"},
        Text{"actionable.t0010", "s"},
        Text{"actionable.t0011", "s"},
        Text{"actionable.t0012", "s"},
        // The HUD's message of a run past the best distance, with the distance.
        Text{"stats.t0092", "s"},
    };

    // Sound and music items of cfg/audio.xml that the code plays by name (the windows' sounds come from their config).
    static constexpr std::array<std::string_view, 12> SOUNDS{
        // The run's: a jump, a rope caught, the fall's splash and ripples, the death sting, the opening's steps.
        "player_jump",
        "grab_rope",
        "water_splash",
        "water_ripples",
        "skarrow_screech",
        "pier_run",
        // The chasers': the ray fired, its charging loop, the captain's and the lady's laughs.
        "capture_ray",
        "capture_ray_conjure",
        "pirate_captain_laugh",
        "voodoo_lady_laugh",
        // The statistics': the coins' looping shimmer and a combo's fanfare.
        "pick_coin_z",
        "combo",
    };

    // The position of a listed text or sound; naming anything else stops the compilation in the call below.
    static consteval std::size_t textIndex(std::string_view key) {
        std::size_t index = 0;
        for (const Text& text : TEXTS) {
            if (text.key == key) return index;
            ++index;
        }
        textKeyIsNotInTheAssetCatalogue();
        return 0;
    }
    static consteval std::size_t soundIndex(std::string_view name) {
        std::size_t index = 0;
        for (std::string_view sound : SOUNDS) {
            if (sound == name) return index;
            ++index;
        }
        soundNameIsNotInTheAssetCatalogue();
        return 0;
    }

private:
    // Not constexpr: reaching one during constant evaluation is the compile error.
    static void textKeyIsNotInTheAssetCatalogue() {}
    static void soundNameIsNotInTheAssetCatalogue() {}
};

}   // namespace tidewhistle
