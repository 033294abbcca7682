#pragma once
#include "engine/core/Color.h"

/// The game's shared look: one dark palette and one set of sizes (canvas units of the
/// 1080x1920 reference canvas) for every screen, pop-up and piece.
namespace game::theme {

// Surfaces.
inline constexpr eng::Color kBackground = eng::Color::FromBytes(0x15, 0x17, 0x2B);
inline constexpr eng::Color kField = eng::Color::FromBytes(0x1E, 0x21, 0x40);
inline constexpr eng::Color kFieldBorder = eng::Color::FromBytes(0x3A, 0x3F, 0x70);
inline constexpr eng::Color kPanel = eng::Color::FromBytes(0x26, 0x2A, 0x50);
inline constexpr eng::Color kPanelBorder = eng::Color::FromBytes(0x45, 0x4B, 0x85);
inline constexpr eng::Color kLetterbox = eng::Color::FromBytes(0x08, 0x09, 0x12);  // beside a letter-boxed canvas
inline constexpr eng::Color kDim = eng::Color::FromBytes(0x08, 0x09, 0x14, 0xB8);  // behind pop-ups

// Text.
inline constexpr eng::Color kText = eng::Color::FromBytes(0xF4, 0xF5, 0xFF);
inline constexpr eng::Color kTextMuted = eng::Color::FromBytes(0xA4, 0xA8, 0xD0);
inline constexpr eng::Color kTextOnAccent = eng::Color::FromBytes(0x14, 0x16, 0x2A);

// Accents.
inline constexpr eng::Color kAccent = eng::Color::FromBytes(0x6C, 0xE5, 0xE8);   // aqua: aim, balls
inline constexpr eng::Color kGold = eng::Color::FromBytes(0xFF, 0xD1, 0x66);     // coins, best
inline constexpr eng::Color kDanger = eng::Color::FromBytes(0xFF, 0x6B, 0x81);   // deadline, warnings
inline constexpr eng::Color kSuccess = eng::Color::FromBytes(0x7B, 0xE4, 0x95);  // checkpoints, wins

// Buttons.
inline constexpr eng::Color kButton = eng::Color::FromBytes(0x3B, 0x40, 0x7A);
inline constexpr eng::Color kButtonPrimary = eng::Color::FromBytes(0x6C, 0x8C, 0xFF);
inline constexpr eng::Color kButtonSecondary = eng::Color::FromBytes(0x4A, 0x4F, 0x8C);
inline constexpr eng::Color kButtonDisabled = eng::Color::FromBytes(0x2C, 0x2F, 0x52);

// Brick colours from weak to strong numbers (pastels that read on kField).
inline constexpr eng::Color kBrickLow = eng::Color::FromBytes(0x7B, 0xE4, 0x95);
inline constexpr eng::Color kBrickMid = eng::Color::FromBytes(0xFF, 0xB8, 0x6B);
inline constexpr eng::Color kBrickHigh = eng::Color::FromBytes(0xFF, 0x6B, 0x81);
inline constexpr eng::Color kBrickTop = eng::Color::FromBytes(0xB0, 0x7B, 0xFF);

// Font sizes (canvas units).
inline constexpr float kFontTitle = 84;
inline constexpr float kFontHeading = 60;
inline constexpr float kFontBody = 44;
inline constexpr float kFontSmall = 32;

// Corner radii (canvas units).
inline constexpr float kRadiusPanel = 36;
inline constexpr float kRadiusButton = 28;
inline constexpr float kRadiusSmall = 14;

// Sizes (canvas units).
inline constexpr float kButtonHeight = 140;  // thumb-sized at 540x960 (70 px)
inline constexpr float kButtonWidth = 420;
inline constexpr float kIconButton = 130;
inline constexpr float kPanelWidth = 860;
inline constexpr float kBorderWidth = 4;

}  // namespace game::theme
