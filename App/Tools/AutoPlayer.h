#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Application;
}

// Settings of a scripted play session.
struct AutoPlayOptions {
    int levels = 1;                   // levels to play (plays, retries included)
    int passLevels = 0;               // above 0: stop instead once this many levels are passed
    int maxAttempts = 0;              // above 0: stop once one level was played this often without a win
    uint32_t seed = 1;                // seeds the global random generator before the first frame
    double maxLevelSeconds = 600;     // game seconds a level may take before it counts as a timeout
    double step = 1.0 / 60;           // seconds per frame, game and real
    bool trace = false;               // print every action and phase change to stderr
    // Told of the session's moments, for pictures taken along the way: "level" (a level's
    // first frame), "merged" (the board is done, FIGHT is pressed next), "launch" (the launch
    // strip is up and the water is tapped next), "launched" (every boat is out), "finish" (the
    // finish window is up; claim or retry is pressed next) and "claimed" (the claim was
    // pressed). Returning false at "merged", "launch" or "finish" holds the player there: it
    // presses nothing and tells the same moment again on a later frame.
    std::function<bool(const char* moment)> moment;
};

// One played level.
struct AutoPlayRow {
    int play = 0;            // 1-based number of the play
    int level = 0;           // passed levels + 1 at its start
    int templateIndex = -1;  // index of the level template in the gameplay settings
    std::string result;      // "won", "lost" or "timeout"
    int boughtMelee = 0;
    int boughtRange = 0;
    int merges = 0;
    int boatsLaunched = 0;   // water taps that launched a boat
    int waterTaps = 0;       // water taps made
    int attempt = 0;         // 1-based play of this level, this one included
    int enemiesKilled = 0;   // enemy units (not buildings) that died before the decision
    int64_t coinsStart = 0;
    int64_t coinsEnd = 0;        // after the reward or the lose money
    int64_t cheapestUnit = 0;    // the lower of the two purchase prices at the decision
    double seconds = 0;      // game seconds from the level's first frame to the decision

    int bought() const { return boughtMelee + boughtRange; }
};

// Real time of the frames of a headless session (RunHeadless), measured around each tick.
struct AutoPlayFrameTimes {
    static constexpr double kSlowSeconds = 0.004;
    int frames = 0;
    int sceneLoads = 0;              // frames that loaded a scene (at their end)
    double longestLoad = 0;          // seconds of the longest of those
    double longestOther = 0;         // seconds of the longest frame that loaded no scene
    int longestOtherFrame = -1;      // its 0-based index in the session
    bool longestOtherAfterLoad = false;  // whether that is a level's first frame (right after a load)
    int slowOthers = 0;              // frames over kSlowSeconds that loaded no scene
    struct Load {
        std::string scene;   // name of the scene that began playing
        double seconds = 0;  // real time of the whole frame that loaded it
    };
    std::vector<Load> loads;         // every scene load of the session, in order
};

// The scripted player: reads the scene to decide and acts only through the scripted input
// (presses, moves and releases at screen points computed from the cameras and UI rectangles).
// It never calls a game operation itself.
//
// Policy per level: buy while a purchase button is interactable and an unlocked boat has a free
// cell (melee, unless melee units already outnumber ranged two to one); drag a unit onto an equal
// one below the top level until no pair is left, then buy again; press fight; tap the water for
// every available launch button, 0.5 s apart; wait for the finish window; claim or retry.
class AutoPlayer {
public:
    AutoPlayer(Engine::Application& app, AutoPlayOptions options);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Looks at the scene and queues the next input when the script is idle. Call once before
    // every frame; false once the session is over (all levels played, or it failed).
    bool BeforeFrame();
    // Plays the whole session without a window: BeforeFrame and a fixed-step tick per frame.
    // True when every level reached a decision.
    bool RunHeadless();

    bool Finished() const;
    // Whether the session stopped because one level reached maxAttempts plays without a win.
    bool GaveUp() const;
    // Why the session stopped early (a timeout, a scene the player cannot read), or empty.
    const std::string& failure() const;
    const std::vector<AutoPlayRow>& rows() const;
    // Game seconds simulated in the session.
    double gameSeconds() const;
    // Frame times of the last RunHeadless (all zero after a windowed session).
    const AutoPlayFrameTimes& frameTimes() const;

    // The table as printed by the executable: a header, one row per play and a totals line.
    std::string Table() const;
    // FNV-1a of the table, for golden comparisons.
    static uint64_t Hash(const std::string& text);

private:
    struct State;
    State* _s;
};
