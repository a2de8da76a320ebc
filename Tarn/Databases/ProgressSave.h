#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class Object;
}

namespace Tarn::Databases {

// Saves one player action (a purchase, a merge, a move, a win, a claim) as one transaction over
// the save store and the preference store: after a crash or a failed write the file holds either
// the state before the action or the state after it, never a part of it.
class ProgressSave {
public:
    // Runs `writes` in one transaction. A storage failure is logged as "progress could not be
    // saved: <action>: <reason>", kept as LastFailure, and false is returned; the store then keeps
    // what it held before the action. Other exceptions go on, the writes taken back.
    static bool Run(std::string_view action, const std::function<void()>& writes);

    // The message of the last failed Run, or empty; a Run that succeeds clears it.
    static const std::string& LastFailure();
    // The first failure since the application started, or empty.
    static const std::string& FirstFailure();

    // Holders of progress (the money, the armies, the prices) register how to write what they
    // hold, so that a retry can save the whole state of the game in one transaction.
    static void AddResave(const Engine::Object* owner, std::function<void()> write);
    static void RemoveResaves(const Engine::Object* owner);
    // Writes everything registered in one transaction; true (and the failure cleared) when it
    // was saved.
    static bool Retry();
};

}  // namespace Tarn::Databases
