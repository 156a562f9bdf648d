#pragma once
// Keys the game reacts to. The window layer maps its keys onto these (Escape
// and the phone's back button both arrive as Back).

namespace engine {

enum class KeyCode { Unknown, Back, Menu, Enter, Space };

}  // namespace engine
