// The build target of one store. This unit is compiled once per store, so every store target links the same game
// library; Amazon and Google Play are Android builds, the App Store is iOS.
#include "tidewhistle/Constants.h"

namespace tidewhistle {

#if defined(TW_STORE_GOOGLE_PLAY)
const int Constants::STORE = Constants::STORE_GOOGLE_PLAY;
const int Constants::PLATFORM = Constants::PLATFORM_ANDROID;
#elif defined(TW_STORE_APPLE_APP_STORE)
const int Constants::STORE = Constants::STORE_APPLE_APP_STORE;
const int Constants::PLATFORM = Constants::PLATFORM_IOS;
#elif defined(TW_STORE_AMAZON)
const int Constants::STORE = Constants::STORE_AMAZON;
const int Constants::PLATFORM = Constants::PLATFORM_ANDROID;
#else
#error "define one of TW_STORE_GOOGLE_PLAY, TW_STORE_APPLE_APP_STORE, TW_STORE_AMAZON"
#endif

}   // namespace tidewhistle
