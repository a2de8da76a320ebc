/*
 * Holds the authoring tools' options as one plain record: palette layout, top bar switches, model
 * import choices and the button images. The member initialisers supply the defaults, and Reflect
 * publishes the fields by name. The three importer queries store nothing; they are worked out from
 * importerMode on each call, so they cannot drift from it.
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
    // A share, not a size: at 0.4 a window 1000 units wide gives the palette 400.
    float paletteUIWidthFactor = 0.4f;
    int32_t rightButtonId = -1;
    int32_t paletteSpacing1 = 11;
    int32_t paletteSpace = 8;
    ModelImporterMode importerMode = ModelImporterMode::Off;
    Engine::Ptr<Engine::Asset> defaultImportAvatar;  // a skeleton description
    // A nested record with a Reflect of its own, so a new icon is added there and needs no change
    // here.
    ToolsIcons icons;

    bool IsImporterOn() const { return importerMode != ModelImporterMode::Off; }
    // Works by exclusion: a mode added to the enum later counts as supporting animations unless it
    // is ruled out here. NotAnimatedModel is the case where the importer is on and this is still
    // false.
    bool IsImporterSupportsAnimations() const {
        return importerMode != ModelImporterMode::Off && importerMode != ModelImporterMode::NotAnimatedModel;
    }
    // Works by listing, the opposite of the animation test: a new mode has no avatar support until
    // it is named here. Both modes listed also pass the animation test, so avatar support implies
    // animation support.
    bool IsImporterSupportsAvatars() const {
        return importerMode == ModelImporterMode::Human || importerMode == ModelImporterMode::AnimatedModelWithAvatar;
    }

    // A field added to the struct stays unknown to reflection until it is also listed here.
    static void Reflect(Engine::RecordBuilder<ToolsSettings>& r) {
        r.Field("palettePosition", &ToolsSettings::palettePosition, "authoring tools: position of the palette")
            .Field("paletteSize", &ToolsSettings::paletteSize, "authoring tools: size of the palette")
            .Field("showLeftTopBar", &ToolsSettings::showLeftTopBar, "authoring tools: show the left top bar")
            .Field("showMiddleTopBar", &ToolsSettings::showMiddleTopBar, "authoring tools: show the middle top bar")
            .Field("showRightTopBar", &ToolsSettings::showRightTopBar, "authoring tools: show the right top bar")
            .Field("isKeeperOn", &ToolsSettings::isKeeperOn, "authoring tools: keep play-mode changes")
            .Field("separatorName", &ToolsSettings::separatorName, "authoring tools: name of separator objects")
            .Field("hideInternalButtons", &ToolsSettings::hideInternalButtons, "authoring tools: hide the internal buttons")
            .Field("focusOnSelection", &ToolsSettings::focusOnSelection, "authoring tools: focus the view on the selection")
            .Field("paletteUIWidthFactor", &ToolsSettings::paletteUIWidthFactor, "authoring tools: palette width as a share of the window")
            .Field("rightButtonId", &ToolsSettings::rightButtonId, "authoring tools: the button on the right (-1: none)")
            .Field("paletteSpacing1", &ToolsSettings::paletteSpacing1, "authoring tools: palette spacing")
            .Field("paletteSpace", &ToolsSettings::paletteSpace, "authoring tools: palette space")
            .Field("importerMode", &ToolsSettings::importerMode, "authoring tools: what the model importer makes")
            .Field("defaultImportAvatar", &ToolsSettings::defaultImportAvatar, "authoring tools: skeleton description given to imported models")
            .Field("icons", &ToolsSettings::icons, "authoring tools: images of the palette buttons");
    }
};

}  // namespace Tarn::Utils
