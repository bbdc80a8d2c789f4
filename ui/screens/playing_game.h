// The game in play on the playing screen, without a window: the puzzle, its clock, whether it
// changed since it was saved, the autosave, the solve, and the reshuffle and restart that wait
// for the player's confirmation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/moves.h"
#include "core/puzzle.h"
#include "core/table_index.h"
#include "store/records.h"
#include "store/settings.h"
#include "ui/screens/playing_frame.h"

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

    // Lays the table out in the window's frame: the first time the pieces are set out, later
    // they keep their places on the table unless the layout mode changed or the window turned.
    void layOut(const TableFrame& frame, core::BoardLayout mode);
    // Places the first percent % of the pieces, resumes the saved game when it is this
    // puzzle's, and sets the pieces out for the rotation and the layout, a new game with the
    // first `group` pieces of the picture's corner joined; the clock runs from time on. The
    // table must be laid out.
    void start(double time, bool landscape, const store::Settings& s,
               const store::SavedPuzzle& saved, long percent, int group = 0);
    // The one way the game changes: carries out the move, marks the game changed and keeps
    // the history; the result names the sound to play.
    core::MoveResult play(const core::Move& move, const store::Settings& s);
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
    // Whether a piece is set aside while only the edge pieces are shown.
    bool setAside(const core::Piece& piece) const { return puzzle.setAside(piece); }
    // Tray `side`'s pieces in order, without those set aside.
    std::vector<core::Piece*> trayPieces(int side);
    // The topmost piece the player can take at (px, py), in table units.
    core::Piece* pieceAt(double px, double py) { return index.hitTest(puzzle, px, py); }
    // Sorts the pieces into the index afresh; the game does after every move and layout, and
    // whatever else moves the puzzle's pieces must too.
    void reindex() { index.rebuild(puzzle); }
    int indexOf(const core::Piece& piece) const {
        return static_cast<int>(&piece - puzzle.pieces.data());
    }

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
    core::History history;
    // Where the pieces lie, for pieceAt.
    core::TableIndex index;
    // The window's frame of the table at 100 %, as last laid out.
    TableFrame frame;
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

  private:
    GameKeeper& keeper_;
};

}  // namespace ui::playing
