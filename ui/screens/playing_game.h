// The game in play on the playing screen, without a window: the puzzle, its clock, whether it
// changed since it was saved, the autosave, the solve, and the reshuffle and restart that wait
// for the player's confirmation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/puzzle.h"
#include "store/records.h"
#include "store/settings.h"

namespace ui::playing {

// Where the game keeps the game to come back to and the puzzles solved.
class GameKeeper {
  public:
    virtual ~GameKeeper() = default;
    virtual void save(const store::SavedPuzzle& saved) = 0;
    // Forgets the game to come back to of that level and grid.
    virtual void clear(const std::string& levelId, int rows, int cols) = 0;
    virtual void recordSolve(const std::string& levelId, int rows, int cols, int64_t elapsedMs) = 0;
};

// The confirmation the game waits for.
enum class Dialog { None, Reshuffle, Restart };

class PlayingGame {
  public:
    // `aspect` is the picture's width over its height (0: the level's from the catalogue).
    PlayingGame(const std::string& levelId, int rows, int cols, GameKeeper& keeper,
                double aspect = 0);

    // Places the first percent % of the pieces, resumes the saved game when it is this
    // puzzle's, and sets the pieces out for the rotation and the layout; the clock runs from
    // time on. The puzzle must be laid out.
    void start(double time, bool landscape, const store::Settings& s,
               const store::SavedPuzzle& saved, long percent);
    // Adds the time played since the last frame, carrying what is below a millisecond.
    void advanceClock(double time);
    // The clock stands still up to time.
    void holdClock(double time) { lastTime = time; }
    // One frame of the clock: it runs on the window's active seconds while play goes on,
    // and stands still while paused.
    void tickClock(double activeTime, bool playing);
    // When autosave next writes unsaved changes; infinity with none.
    double nextAutosave() const;

    // Pause stops the clock and hides the board until the player resumes.
    void togglePause() { paused = !paused; }
    // Shows only the edge pieces, or all again; saved with the game.
    void toggleEdgesOnly();
    // Whether a piece is set aside while only the edge pieces are shown.
    bool setAside(const core::Piece& piece) const { return puzzle.setAside(piece, edgesOnly); }
    // Tray `side`'s pieces in order, without those set aside.
    std::vector<core::Piece*> trayPieces(int side);
    // The topmost piece the player can take at (px, py), in puzzle units.
    core::Piece* pieceAt(double px, double py) { return puzzle.hitTest(px, py, edgesOnly); }

    bool solved() const;
    // Saves the game when it changed since the last save and is not solved; true when it did.
    bool saveIfChanged(bool landscape, store::RotationMode mode);
    // The same, once 0.4 s have passed since the last save.
    void autosave(double time, bool landscape, store::RotationMode mode);
    // Carries out the reshuffle or restart being confirmed.
    void confirm(const store::Settings& s);
    // Records the solve in the frame that placed the last piece; true in that frame only.
    bool noteSolve(double time);
    // Whether the solve was shown long enough to hand over to the solved screen.
    bool handOverDue(double time) const;

    core::Puzzle puzzle;
    std::string levelId;
    bool dirty = false;
    bool savedLandscape = true;
    double lastTime = 0;
    double lastSaveTime = 0;
    double solvedAt = -1;
    // Play time below a whole millisecond not yet added to elapsedMs, carried between frames
    // so that the clock follows the real time played at any frame rate.
    double clockCarryMs = 0;
    Dialog dialog = Dialog::None;
    bool paused = false;
    bool edgesOnly = false;

  private:
    GameKeeper& keeper_;
};

}  // namespace ui::playing
