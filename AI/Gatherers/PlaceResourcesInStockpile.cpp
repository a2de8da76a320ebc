#include "AI/Gatherers/PlaceResourcesInStockpile.h"

#include "AI/Gatherers/Gatherer.h"
#include "AI/Gatherers/StockPile.h"

void PlaceResourcesInStockpile::Tick() {
    // A unit leaves the load only when a stockpile is there to take it.
    ::StockPile* stockPile = _gatherer->StockPile.Get();
    if (stockPile && _gatherer->Take()) stockPile->Add();
}
