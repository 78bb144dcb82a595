#pragma once

// The plug-in's identity as hosts and files see it.
namespace ProductInfo
{
constexpr const char* name = "QUENDRIL";
constexpr const char* version = "1.0.0";
// The name of the plug-in's one program while no preset names it.
constexpr const char* unnamedProgram = "Preset Sequence";
} // namespace ProductInfo
