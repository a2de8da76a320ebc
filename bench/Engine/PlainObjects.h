/*
 * An abstract per-frame call and a factory that hides its implementation.
 */
#pragma once
#include <memory>

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void OnFrame() = 0;
};
std::unique_ptr<PlainBase> MakePlain();
