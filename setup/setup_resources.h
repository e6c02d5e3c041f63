// The installer's resources as data: the dialog templates "OrbSetup", "StartDlg" and "DISK", the
// icon "ORBSETUP" and the bitmap "LOGO", and the names of its window classes.
#pragma once

#include <span>

#include "platform/dialog.h"

inline constexpr const char* kMainTemplate = "OrbSetup";
inline constexpr const char* kMainClass = "OrbSetup";
inline constexpr const char* kGaugeClass = "GasMeter";
inline constexpr const char* kLogoClass = "logo";
inline constexpr const char* kIconName = "ORBSETUP";
inline constexpr const char* kLogoBitmap = "LOGO";

std::span<const DialogResource> SetupDialogs();
struct IconResource;
const IconResource& SetupIcon();
const IconResource& SetupLogo();

// Registers them all, once per process (a second call keeps the first registration).
void RegisterSetupResources();
