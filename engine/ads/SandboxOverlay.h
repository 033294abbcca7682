#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

/// The sandbox network's layer over the main canvas and the pieces its banners and cards are built
/// from. Internal to the sandbox network (engine/ads/Sandbox*.cpp).
namespace eng::ads::sandbox {

// The sandbox's own look, so that its ads never pass for part of the game.
inline constexpr Color kAdBackdrop = Color::FromBytes(0x0B, 0x10, 0x14);
inline constexpr Color kAdCard = Color::FromBytes(0xF2, 0xF4, 0xF7);
inline constexpr Color kAdInk = Color::FromBytes(0x1B, 0x22, 0x2C);
inline constexpr Color kAdInkMuted = Color::FromBytes(0x5F, 0x6B, 0x7A);
inline constexpr Color kAdBadge = Color::FromBytes(0xFF, 0xC1, 0x07);
inline constexpr Color kAdBrand = Color::FromBytes(0x1F, 0x8E, 0xF1);
inline constexpr Color kAdReward = Color::FromBytes(0x2E, 0xB8, 0x6B);
inline constexpr Color kAdTrack = Color::FromBytes(0xD5, 0xDA, 0xE1);
inline constexpr Color kAdBannerStrip = Color::FromBytes(0x10, 0x2A, 0x43);

inline constexpr const char* kOverlayName = "SandboxAds";

GameObject* Child(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                  Vec2 position);
GameObject* Centered(GameObject* parent, const char* name, Vec2 size, Vec2 position);
Image* Fill(GameObject* g, Shape shape, Color color, float radius = 0);
Text* Label(GameObject* parent, const char* name, std::string text, Vec2 size, Vec2 position, float fontSize,
            Color color, bool bold = false);
/// The "Ad" badge and the network's name at the top of a card or banner.
void AddBadge(GameObject* parent, Vec2 anchor, Vec2 position);

/// The sandbox's layer over the main canvas, made when first needed in each scene; null without a canvas.
GameObject* Overlay();

}  // namespace eng::ads::sandbox
