/*
 * Buys and merges units on the board and keeps the purchase buttons in step with the player's
 * money and the free cells. A purchase and a merge both take a template from the catalogue through
 * Entry, build it with CreateUnitAt, tie unit, cell and boat together, and then list the unit in
 * the boat's BoatContainer. The template is looked up before the board changes, so a missing
 * catalogue entry leaves everything as it was. Both paths finish by refreshing the buttons through
 * CheckAvailable.
 */
#include "Game/Board/MergerHub.h"

#include <string>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/SaveStore.h"
#include "Game/Boats/BoatContainer.h"
#include "Game/Board/BoatMergeHub.h"
#include "Game/Units/BotData.h"
#include "Game/Board/BotMergeHub.h"
#include "Game/Units/BotRoot.h"
#include "Game/Match/GameController.h"
#include "Game/Match/Linker.h"
#include "Game/Board/Point.h"
#include "Game/Hud/UIManager.h"
#include "Game/Cameras/ZoomCamera.h"
#include "Tarn/Animations/TweenSugar.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Databases/ProgressSave.h"
#include "Tarn/Utilities/TarnSound.h"

using HaldenScripts::GameController;
using HaldenScripts::Linker;
using Tarn::Utilities::CommonGameplayFacade;

namespace {

constexpr float kButtonCheckDelay = 0.5f;
const Engine::Vec3 kBoardFacing{0, 180, 0};

// The level is a 0-based index into the melee or ranged row: with five melee units, levels 0 to 4
// give an entry and 5 gives null. The pointer leads into the catalogue's own vector, so it holds
// only while that vector is unchanged.
const UnitData* Entry(const BotData* catalogue, bool melee, int32_t level) {
    if (!catalogue || level < 0) return nullptr;
    const auto& row = melee ? catalogue->unitsMelee : catalogue->unitsRange;
    if (size_t(level) >= row.size()) return nullptr;
    return &row[size_t(level)];
}

// A unit of the catalogue at the cell, under the root of the cell's hierarchy (the boat),
// facing the camera.
BotMergeHub* CreateUnitAt(const Engine::SceneObject& unitTemplate, Point& cell) {
    const Engine::Vec3 at = cell.transform().position();
    Engine::SceneObject& unit = Engine::Instantiate(unitTemplate, at, Engine::Quat::Identity());
    // The callers hand the unit's local position to AddBot, so the parent has to be set before
    // they read it.
    unit.transform().SetParent(&cell.transform().root(), true);
    unit.transform().SetEulerAngles(kBoardFacing);
    BotMergeHub* drag = unit.FindInChildren<BotMergeHub>(true);
    if (!drag) {
        // Nothing could ever move or list it: it would stand on the board as a stray.
        Engine::Log::Error("MergerHub: the unit template \"" + unitTemplate.name() + "\" has no BotMergeHub");
        Engine::Destroy(&unit);
    }
    // Null when the template had no BotMergeHub: SpawnNewUnit then leaves before money is taken,
    // and MergeUnit empties the cell.
    return drag;
}

void CreateEffect(const Engine::SceneObject* effect, Engine::Vec3 at) {
    if (effect) Engine::Instantiate(*effect, at, effect->transform().rotation());
}

}  // namespace

void MergerHub::Reflect(Engine::TypeBuilder<MergerHub>& t) {
    t.Field("boats", &MergerHub::boats, "the boats of the merge board in order (boat 0, 1, 2)")
        .Field("mergeEffect", &MergerHub::mergeEffect, "effect template created where a merge happens")
        .Field("spawnEffect", &MergerHub::spawnEffect, "effect template created at the cell of a bought unit")
        .Method("SpawnNewUnit", &MergerHub::SpawnNewUnit)
        .Method("CheckAvailable", &MergerHub::CheckAvailable)
        .Method("OffBoats", &MergerHub::OffBoats)
        .Method("CheckBtnDelay", &MergerHub::CheckBtnDelay);
}

// Searches again whenever the cached pointer is empty, so a Linker missing in OnCreated can still
// be found later. The result may be null, and the callers check it.
Linker* MergerHub::linker() {
    if (!_linker) _linker = Engine::Scene::FindFirst<Linker>();
    return _linker.Get();
}

void MergerHub::OnCreated() {
    _linker = Engine::Scene::FindFirst<Linker>();
    GameController::StartFightEvent.Add(this, &MergerHub::OffBoats);
    Schedule("CheckBtnDelay", kButtonCheckDelay);
}

// Pairs with the Add in OnCreated; without it the event would keep a handler bound to a destroyed
// component.
void MergerHub::OnDestroyed() { GameController::StartFightEvent.Remove(this, &MergerHub::OffBoats); }

// With 4 passed levels the player is on level 5 and the count is 1; with 5 it is 2, and with 10 it
// is 3. The count can stand for "the first n boats" only because kUnlockLevels ascends.
int32_t MergerHub::UnlockedBoatCount(int32_t passedLevels) {
    int32_t open = 0;
    for (int32_t level : kUnlockLevels)
        if (passedLevels + 1 >= level) ++open;
    return open;
}

int32_t MergerHub::UnlockLevel(int32_t boat) {
    return boat >= 0 && size_t(boat) < std::size(kUnlockLevels) ? kUnlockLevels[boat] : 0;
}

// Without a database zero passed levels are assumed, which still opens the first boat. Unlocking
// goes by index, so an empty entry uses up its place and later boats do not move up.
void MergerHub::OnFirstFrame() {
    auto* db = CommonGameplayFacade::_db();
    const int32_t open = UnlockedBoatCount(db ? db->PassedLevels.Value() : 0);
    for (size_t i = 0; i < boats.size() && i < size_t(open); ++i)
        if (BoatMergeHub* boat = boats[i].Get()) boat->Unlock();
}

void MergerHub::CheckBtnDelay() { CheckAvailable(); }

// Reads the busy flags as they stand, without the refresh that FirstOpenBoat does.
BoatMergeHub* MergerHub::GetFreeBoat() const {
    for (const auto& entry : boats)
        if (BoatMergeHub* boat = entry.Get(); boat && !boat->busy) return boat;
    return nullptr;
}

BoatMergeHub* MergerHub::FirstOpenBoat() {
    BoatMergeHub* found = nullptr;
    for (const auto& entry : boats) {
        BoatMergeHub* boat = entry.Get();
        if (!boat || boat->locked) continue;
        boat->CheckAvailable();
        // The loop goes on after a match, because the remaining unlocked boats still need their
        // flags refreshed.
        if (!found && !boat->busy) found = boat;
    }
    return found;
}

// Without a UIManager this returns before FirstOpenBoat, so the boats' flags are not refreshed
// either.
void MergerHub::CheckAvailable() {
    Linker* l = linker();
    UIManager* ui = l ? l->uiManager.Get() : nullptr;
    GameController* controller = l ? l->gameController.Get() : nullptr;
    if (!ui) return;
    const BoatMergeHub* open = FirstOpenBoat();
    auto* db = CommonGameplayFacade::_db();
    // Compared in double: whole coins of any size a player reaches convert exactly.
    const double money = db ? double(db->Money.Value()) : 0;
    if (controller) {
        ui->MeleeBtnStatus(money > controller->priceMelee);
        ui->RangeBtnStatus(money > controller->priceRange);
    }
    // Comes after the two price-based states, which would otherwise overwrite it when the board is
    // full.
    if (!open) ui->InactiveSpawnBtn();
}

void MergerHub::SpawnNewUnit(bool melee) {
    BoatMergeHub* boat = FirstOpenBoat();
    if (!boat) return;
    Point* cell = boat->GetFreePoint();
    if (!cell || cell->busy) return;

    Linker* l = linker();
    GameController* controller = l ? l->gameController.Get() : nullptr;
    auto* db = CommonGameplayFacade::_db();
    if (!controller || !db) return;
    // A reference into the controller, so assigning the next price below changes the very field
    // that is then saved.
    float& price = melee ? controller->priceMelee : controller->priceRange;
    if (double(db->Money.Value()) < double(price)) return;
    const UnitData* entry = Entry(controller->botData.Get(), melee, 0);
    const Engine::SceneObject* unitTemplate = entry ? entry->bot.Get() : nullptr;
    if (!unitTemplate) return;

    BotMergeHub* unit = CreateUnitAt(*unitTemplate, *cell);
    if (!unit) return;
    // SetupBot writes only the cell's side of the link; the unit's currentPoint and boat have to
    // be set here as well.
    cell->SetupBot(unit);
    unit->currentPoint = cell;
    unit->_currentBoat = boat;
    // The army, the money and both pairs of price keys land in one transaction.
    Tarn::Databases::ProgressSave::Run("purchase", [&] {
        if (BoatContainer* army = boat->boatContainer.Get())
            army->AddBot(unit->Level(), unit->transform().localPosition(), &unit->sceneObject(), melee);

        // The coins are taken before the price is raised; the other way round this unit would cost
        // the price of the next one.
        db->Money.SetValue(db->AddCoins(db->Money.Value(), -db->Coins(price)));
        price = GameController::NextPrice(price);
        Engine::SaveStore::Save("PriceMelee", controller->priceMelee);
        Engine::SaveStore::Save("PriceRange", controller->priceRange);

        boat->CheckAvailable();
        // Needs the new balance and the new price in place, since it compares the two for each
        // button.
        CheckAvailable();
        if (UIManager* ui = l->uiManager.Get()) ui->UpdatePrice();
        CreateEffect(spawnEffect.Get(), cell->transform().position());
        controller->SavePrice();
    });
    Tarn::TarnSound::Play("Purchase");
}

// `level` is that of the units being merged: two melee units of level 0 give unitsMelee[1]. The
// kind is taken from the unit on the cell, or melee if the cell is empty. Only that unit is
// destroyed here; removing the other one is left to the caller.
void MergerHub::MergeUnit(int32_t level, Point* point, BoatMergeHub* boat) {
    if (!point) return;
    BotMergeHub* old = point->botController.Get();
    const bool melee = old ? old->IsMelee() : true;
    Linker* l = linker();
    GameController* controller = l ? l->gameController.Get() : nullptr;
    const UnitData* entry = Entry(controller ? controller->botData.Get() : nullptr, melee, level + 1);
    const Engine::SceneObject* unitTemplate = entry ? entry->bot.Get() : nullptr;
    if (!unitTemplate) {
        Engine::Log::Error("MergerHub: the catalogue has no unit of level " + std::to_string(level + 1) +
                           (melee ? " (melee)" : " (range)") + "; nothing merged");
        return;
    }
    // This also takes the old unit out of its saved army, so that it is not listed beside its
    // replacement. Its kind had to be read before.
    if (old) old->Destroy();

    BotMergeHub* unit = CreateUnitAt(*unitTemplate, *point);
    if (!unit) {
        // The old unit is already gone, so the cell must not go on counting as occupied.
        point->ClearBot();
        return;
    }
    Tarn::Utilities::TweenSugar::PunchQuarter(unit->transform());
    point->SetupBot(unit);
    unit->currentPoint = point;
    unit->_currentBoat = boat;
    if (BoatContainer* army = boat ? boat->boatContainer.Get() : nullptr)
        army->AddBot(unit->Level(), unit->transform().localPosition(), &unit->sceneObject(), melee);

    CreateEffect(mergeEffect.Get(), point->transform().position());
    Tarn::TarnSound::Play("MergePop");
    // Cleared ahead of CheckAvailable, which works the flag out anew for unlocked boats.
    if (boat) boat->busy = false;
    CheckAvailable();
    if (ZoomCamera* zoom = l ? l->zoomCamera.Get() : nullptr) zoom->MergeZoom(unit->transform().position());
}

// The boats are deactivated, not destroyed, so they and the units parented under them stay in the
// scene.
void MergerHub::OffBoats() {
    for (const auto& entry : boats)
        if (BoatMergeHub* boat = entry.Get()) boat->sceneObject().SetActive(false);
}

ENGINE_REGISTER(MergerHub, Engine::Component)
