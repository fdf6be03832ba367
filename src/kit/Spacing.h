#pragma once

// The program's distances in device-independent pixels: the steps of gaps and margins, the radii
// of controls, cards and sheets, and the heights of controls. A view lays out with these instead of
// numbers of its own, so neighbouring views line up.

namespace kit::Spacing {

// Gaps, smallest first.
inline constexpr int hairline = 1;
inline constexpr int tight = 2;
inline constexpr int xsmall = 4;
inline constexpr int small = 6;
inline constexpr int medium = 8;
inline constexpr int large = 12;
inline constexpr int xlarge = 16;
inline constexpr int section = 18; // between the sections of a pane or a sheet
inline constexpr int sheetMargin = 22; // inside a sheet's edge

// Radii.
inline constexpr int radiusSmall = 4; // badges, swatches
inline constexpr int radiusControl = 6; // buttons, fields
inline constexpr int radiusCard = 8; // cards, rows
inline constexpr int radiusSheet = 12; // sheets and alerts

// Controls.
inline constexpr int controlHeight = 24;
inline constexpr int smallControlHeight = 20;
inline constexpr int buttonPaddingX = 14; // a button's title from its edge
inline constexpr int buttonPaddingY = 5;
inline constexpr int sheetWidth = 540;

} // namespace kit::Spacing
