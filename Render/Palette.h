// The colours of the drawn art that the design data does not give (icons, faces, shadows).
#pragma once

#include "Engine/Math.h"

namespace Render::Palette {

inline constexpr Engine::Color Ink = Engine::Color::fromHex(0x1E2140);
inline constexpr Engine::Color ButtonFace = Engine::Color::fromHex(0x444A8C);
inline constexpr Engine::Color Card = Engine::Color::fromHex(0xF7F4FF);
inline constexpr Engine::Color Mint = Engine::Color::fromHex(0x7FE3B0);
inline constexpr Engine::Color Coral = Engine::Color::fromHex(0xF25F5C);
inline constexpr Engine::Color Amber = Engine::Color::fromHex(0xFFB84C);
inline constexpr Engine::Color Gold = Engine::Color::fromHex(0xFFD34E);
inline constexpr Engine::Color Shadow = Engine::Color{0.03f, 0.03f, 0.10f, 0.38f};
inline constexpr Engine::Color White = Engine::Color::white();

}  // namespace Render::Palette
