#pragma once

// The tabs of the Settings window, in their order.
enum class SettingsTab { account, transcription, keywords, styles, textStyles, ai };
