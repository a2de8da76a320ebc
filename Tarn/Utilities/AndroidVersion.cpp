/*
 * Reads static fields of one Android class by name through the platform bridge, with one helper
 * for text fields and one for integers. Nothing is cached, so each call asks the bridge again.
 */
#include "Tarn/Utilities/AndroidVersion.h"

#include "Engine/Services/PlatformBridge.h"
#include "Engine/Services/Services.h"

namespace Tarn {

namespace {
std::string Text(const char* field) { return Engine::Services::Platform().StaticText(AndroidVersion::ClassName, field); }
int64_t Integer(const char* field) { return Engine::Services::Platform().StaticInt(AndroidVersion::ClassName, field); }
}  // namespace

std::string AndroidVersion::BASE_OS() { return Text("BASE_OS"); }
std::string AndroidVersion::CODENAME() { return Text("CODENAME"); }
std::string AndroidVersion::INCREMENTAL() { return Text("INCREMENTAL"); }
int64_t AndroidVersion::PREVIEW_SDK_INT() { return Integer("PREVIEW_SDK_INT"); }
std::string AndroidVersion::RELEASE() { return Text("RELEASE"); }
std::string AndroidVersion::SDK() { return Text("SDK"); }
int64_t AndroidVersion::SDK_INT() { return Integer("SDK_INT"); }
std::string AndroidVersion::SECURITY_PATCH() { return Text("SECURITY_PATCH"); }

// Makes eight separate bridge reads, and an exception from any of them leaves the caller with no
// partial text. The operands of + have no fixed evaluation order, so only the order in the text is
// certain.
std::string AndroidVersion::ALL_VERSION() {
    return "BASE_OS: " + BASE_OS() + "\nCODENAME: " + CODENAME() + "\nINCREMENTAL: " + INCREMENTAL() +
           "\nPREVIEW_SDK_INT: " + std::to_string(PREVIEW_SDK_INT()) + "\nRELEASE: " + RELEASE() + "\nSDK: " + SDK() +
           "\nSDK_INT: " + std::to_string(SDK_INT()) + "\nSECURITY_PATCH: " + SECURITY_PATCH();
}

}  // namespace Tarn
