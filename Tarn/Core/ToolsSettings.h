/*
 * Holds the authoring tools' options as one reflected record, with defaults given at the
 * declarations. The importer mode is the one option interpreted here: three predicates turn it
 * into yes or no answers, so callers need not compare enum values themselves.
 */
#pragma once
#include <string>

#include "Engine/Core/Asset.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Math/Vec2.h"
#include "Tarn/Core/ModelImporterMode.h"
#include "Tarn/Core/ToolsIcons.h"

namespace Tarn::Utils {

// Options of the authoring tools; the running game never reads them.
struct ToolsSettings {
    Engine::Vec2 palettePosition{1200, 25};
    Engine::Vec2 paletteSize{300, 835};
    bool showLeftTopBar = true;
    bool showMiddleTopBar = true;
    bool showRightTopBar = true;
    bool isKeeperOn = true;
    std::string separatorName = "--------------------";
    bool hideInternalButtons = false;
    bool focusOnSelection = false;
    float paletteUIWidthFactor = 0.4f;
    int32_t rightButtonId = -1;
    int32_t paletteSpacing1 = 11;
    int32_t paletteSpace = 8;
    ModelImporterMode importerMode = ModelImporterMode::Off;
    Engine::Ptr<Engine::Asset> defaultImportAvatar;  // a skeleton description
    // A nested record, described by its own Reflect.
    ToolsIcons icons;

    bool IsImporterOn() const { return importerMode != ModelImporterMode::Off; }
    // Tests by exclusion: a mode added to the enum counts as supporting animations unless it is
    // ruled out here.
    bool IsImporterSupportsAnimations() const {
        return importerMode != ModelImporterMode::Off && importerMode != ModelImporterMode::NotAnimatedModel;
    }
    // Tests by inclusion, so a new mode has no avatar support until it is listed. Human passes
    // both this test and the animation one, while NotAnimatedModel passes only IsImporterOn.
    bool IsImporterSupportsAvatars() const {
        return importerMode == ModelImporterMode::Human || importerMode == ModelImporterMode::AnimatedModelWithAvatar;
    }

    // Members are registered by name, so renaming a string changes the key that reflection sees
    // even if the member stays the same.
    static void Reflect(Engine::RecordBuilder<ToolsSettings>& r) {
        r.Field("palettePosition", &ToolsSettings::palettePosition)
            .Field("paletteSize", &ToolsSettings::paletteSize)
            .Field("showLeftTopBar", &ToolsSettings::showLeftTopBar)
            .Field("showMiddleTopBar", &ToolsSettings::showMiddleTopBar)
            .Field("showRightTopBar", &ToolsSettings::showRightTopBar)
            .Field("isKeeperOn", &ToolsSettings::isKeeperOn)
            .Field("separatorName", &ToolsSettings::separatorName)
            .Field("hideInternalButtons", &ToolsSettings::hideInternalButtons)
            .Field("focusOnSelection", &ToolsSettings::focusOnSelection)
            .Field("paletteUIWidthFactor", &ToolsSettings::paletteUIWidthFactor)
            .Field("rightButtonId", &ToolsSettings::rightButtonId)
            .Field("paletteSpacing1", &ToolsSettings::paletteSpacing1)
            .Field("paletteSpace", &ToolsSettings::paletteSpace)
            .Field("importerMode", &ToolsSettings::importerMode)
            .Field("defaultImportAvatar", &ToolsSettings::defaultImportAvatar)
            .Field("icons", &ToolsSettings::icons);
    }
};

}  // namespace Tarn::Utils
