#pragma once
// Settings chosen at deployment: the addresses the game opens and the names of the outside
// services' units and classes. The example addresses below are placeholders on a reserved domain;
// a release build puts the real pages here, and nowhere else in the code.

#include <array>
#include <string_view>

namespace convoy::settings {

/// The privacy policy, offered by the consent prompt and the main menu: a page the game ships,
/// since its advert and analytics services are local and nothing leaves the machine.
inline constexpr std::string_view kPrivacyPolicyLink = "pages/privacy.html";
/// The terms and conditions, offered by the consent prompt: a page the game ships.
inline constexpr std::string_view kTermConditionsLink = "pages/terms.html";
/// This game's page in the app store (rating prompt, about panel).
inline constexpr std::string_view kStorePageLink = "https://store.example.com/apps/convoy";
/// The makers' pages of the about panel.
inline constexpr std::array<std::string_view, 4> kMakerPages = {
    "https://makers.example.com/", "https://makers.example.com/news", "https://makers.example.com/social",
    "https://makers.example.com/video"};
/// The makers' developer page in the app store.
inline constexpr std::string_view kDeveloperPageLink = "https://store.example.com/developers/convoy-makers";
/// Store pages of the four featured games of the about panel.
inline constexpr std::array<std::string_view, 4> kOtherGames = {
    "https://store.example.com/apps/game-1", "https://store.example.com/apps/game-2",
    "https://store.example.com/apps/game-3", "https://store.example.com/apps/game-4"};

/// Advert unit of the big banner (a scene can name another).
inline constexpr std::string_view kBigBannerId = "convoy-big-banner";
/// Name under which the platform utility class (exit dialog, toasts) is reached.
inline constexpr std::string_view kPlatformUtilityClass = "convoy.PlatformUtility";

}  // namespace convoy::settings
