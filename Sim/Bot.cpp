// A bot that plays whole games through the touches and checks the game's invariants after every turn.
#include "Sim/Bot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <random>
#include <sstream>

#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Dice/DiceCollectController.h"
#include "Dice/DiceComponent.h"
#include "Dice/DiceDropController.h"
#include "Engine/Application.h"
#include "Engine/Collider2D.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/NodePool.h"
#include "Engine/Scene.h"
#include "Events/Subscriptions.h"
#include "Frontends/Headless/HeadlessFrontend.h"
#include "Game/BaseManager.h"
#include "Platform/KeyValueStore.h"
#include "Scenes/GameAssets.h"
#include "Scenes/PanelNodes.h"
#include "Scenes/SceneIndex.h"
#include "Scenes/SceneSetup.h"
#include "Sim/TouchDriver.h"
#include "Vocabulary/DieValues.h"

namespace Sim {

namespace {

using Frontends::Headless::HeadlessOptions;

using Dice::DiceState;
using Game::State;

// Plays whole games on a headless frontend by pressing and dragging as a player would, and records
// each broken rule as a violation. A turn waits until the group rests, compares the value grid
// with the dice nodes, tries the possible placements on a copied Board, drags the group to the
// best one and waits for the chain to end. Handlers set in Hook raise flags that the waits read,
// so a flag must be cleared before the action that raises it. Apart from the turns, AfterFrame
// compares the dice and game states with those of the frame before.
constexpr int kMaxReportedViolations = 20;
constexpr float kReadyTimeout = 60.0f;  // game seconds a turn (or a new game) may take at most
// Largest distance at which a die still counts as lying on its cell, or the group at its spawn
// point; float positions are not compared exactly.
constexpr float kPlaceTolerance = 0.01f;

// The cell offset of the second die for each orientation of a double group: DOUBLE0 puts it to the
// right, each quarter turn clockwise moves it on (below, left, above).
constexpr int kSecondRow[4] = {0, 1, 0, -1};
// Read with kSecondRow by the same index: orientation 1 is row +1, column 0, so a first die at (2,
// 3) has its second at (3, 3). ChooseMove counts its taps along this order.
constexpr int kSecondCol[4] = {1, 0, -1, 0};

// One candidate placement: the cell of the group's first die, the quarter turns to tap before the
// drag, and the score that ChooseMove gave it.
struct Move {
    int row = 0;
    int col = 0;
    int taps = 0;
    double value = 0.0;
};

// The board's value grid as the bot reasons about it.
struct Board {
    int rows = 0;
    int cols = 0;
    // Row after row, 0 for a free cell, otherwise the die's value.
    std::vector<int> v;

    // Unchecked, so callers test inside() first. On a board of 5 columns, row 2, column 3 is
    // element 13.
    int& at(int r, int c) { return v[static_cast<size_t>(r * cols + c)]; }
    int at(int r, int c) const { return v[static_cast<size_t>(r * cols + c)]; }
    bool inside(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < cols; }
    // A cell off the board counts as not empty, so one test refuses both an occupied cell and a
    // second die hanging over the edge.
    bool empty(int r, int c) const { return inside(r, c) && at(r, c) == 0; }

    // The connected dice of one value around a cell, joined by their sides and never by corners.
    // The starting cell comes first; a free cell gives only itself.
    std::vector<std::pair<int, int>> group(int r, int c) const {
        std::vector<std::pair<int, int>> g{{r, c}};
        const int value = at(r, c);
        if (value == 0) return g;
        // The list is result and queue in one: it grows while it is walked, hence the index, which
        // stays valid when the vector reallocates.
        for (size_t i = 0; i < g.size(); ++i) {
            static constexpr int dr[4] = {0, 1, 0, -1}, dc[4] = {1, 0, -1, 0};
            for (int k = 0; k < 4; ++k) {
                const int nr = g[i].first + dr[k], nc = g[i].second + dc[k];
                if (!inside(nr, nc) || at(nr, nc) != value) continue;
                if (std::find(g.begin(), g.end(), std::make_pair(nr, nc)) == g.end()) g.emplace_back(nr, nc);
            }
        }
        return g;
    }

    // Points of the chain an insert sets off, resolved the way the merge engine does.
    long long resolve(std::vector<std::pair<int, int>> list) {
        // Three 2s score 6 at multiplier 1 and leave a 3. If that 3 touches two more 3s, the next
        // pass adds 9 at multiplier 2, for 24 in all (with both values below the exploding one).
        // The board itself is changed, so callers pass a copy they can spare.
        long long points = 0;
        // One multiplier runs through the whole chain. Merges take it to 1, 2, 4 and so on; an
        // explosion lifts it to 10 at least, or doubles it once it is above 9. Two merges, an
        // explosion and a merge thus score at 1, 2, 10 and 20.
        int multiplier = 0;
        for (size_t counter = 0; counter < list.size(); ++counter) {
            // Sorted again on every pass, because a merge changes values and appends a cell. Lower
            // values go first, and cells of equal value keep their order.
            std::stable_sort(list.begin(), list.end(),
                             [this](auto a, auto b) { return at(a.first, a.second) < at(b.first, b.second); });
            // Copied rather than referenced, since the append below may reallocate the list.
            const auto [r, c] = list[counter];
            std::vector<std::pair<int, int>> g = group(r, c);
            // This also passes over listed cells that an earlier merge or explosion emptied, as a
            // free cell is a group of one.
            if (g.size() < 3) continue;
            const int value = at(r, c);
            long long sum = 0;
            if (value < Dice::ExplodingValue) {
                multiplier = multiplier == 0 ? 1 : multiplier * 2;
                for (auto [gr, gc] : g) {
                    sum += at(gr, gc);
                    at(gr, gc) = 0;
                }
                // Must follow the loop, which has just cleared this cell along with the rest of
                // its group.
                at(r, c) = value + 1;
                // The new die gets a pass of its own, as it may complete a group with its
                // neighbours.
                list.emplace_back(r, c);
            } else {
                multiplier = multiplier <= 9 ? 10 : multiplier * 2;
                // An explosion takes the whole group, even its dice further away, plus every die
                // in the 3 by 3 block around the cell. The search keeps a die that is in both from
                // being summed twice.
                for (int br = r - 1; br <= r + 1; ++br)
                    for (int bc = c - 1; bc <= c + 1; ++bc)
                        if (inside(br, bc) && at(br, bc) != 0 &&
                            std::find(g.begin(), g.end(), std::make_pair(br, bc)) == g.end())
                            g.emplace_back(br, bc);
                for (auto [gr, gc] : g) {
                    sum += at(gr, gc);
                    at(gr, gc) = 0;
                }
            }
            points += sum * multiplier;
        }
        return points;
    }

    // Counts the side neighbours of the same value, 0 to 4. On a free cell it would count free
    // neighbours, so it is asked about cells that have just been given a die.
    int equalNeighbours(int r, int c) const {
        int n = 0;
        static constexpr int dr[4] = {0, 1, 0, -1}, dc[4] = {1, 0, -1, 0};
        for (int k = 0; k < 4; ++k)
            if (inside(r + dr[k], c + dc[k]) && at(r + dr[k], c + dc[k]) == at(r, c)) ++n;
        return n;
    }

    int emptyCount() const { return static_cast<int>(std::count(v.begin(), v.end(), 0)); }
};

// Judges two samples taken a frame apart. Staying put and becoming EMPTY pass from any state, so
// the later lines only deal with the other targets.
bool LegalDiceTransition(DiceState from, DiceState to) {
    if (from == to || to == DiceState::EMPTY) return true;
    if (from == DiceState::EMPTY) return to == DiceState::IDLE;
    if (from == DiceState::IDLE) return to == DiceState::SELECTED;
    if (from == DiceState::SELECTED) return to == DiceState::MOVE || to == DiceState::IDLE;
    return false;  // MOVE leaves only to EMPTY
}

// A load may put the game into any state, so it excuses every change. Without one, GAMEOVER can be
// reached from anywhere but never left, and PAUSE and CHANGE must pass through PLAY to reach each
// other.
bool LegalGameTransition(State from, State to, bool loaded) {
    if (from == to || loaded || to == State::GAMEOVER) return true;
    return (from == State::PLAY && (to == State::PAUSE || to == State::CHANGE)) ||
           ((from == State::PAUSE || from == State::CHANGE) && to == State::PLAY);
}

class BotPlayer {
public:
    // One seed feeds both the bot's own choices and, through MakeOptions, the game. The driver
    // gets AfterFrame as its callback, so the state check needs no call from the code that plays.
    BotPlayer(const BotOptions& options, std::ostream& log)
        : _options(options), _log(log), _random(options.seed), _frontend(MakeOptions(options)),
          _driver(_frontend, [this] { AfterFrame(); }) {}

    BotSummary run() {
        const auto wallStart = std::chrono::steady_clock::now();
        std::string why;
        if (!_frontend.prepare(why)) {
            Violation("the game cannot be set up: " + why);
            // Nothing has been hooked or redirected yet, so there is nothing to undo on this path.
            return _summary;
        }
        // Game lines (saves, warnings) are the game's business; the bot reports violations only.
        Engine::Log::setSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::ERROR) Violation("the game logged an error: " + std::string(line));
        });
        Hook();
        // The bot plays the game itself, not the guided first game.
        _frontend.store().setBool("FirstMode", false);
        _frontend.start();
        // Set before the driver is first used, because AfterFrame reads the states through it.
        _assets = &_frontend.assets();
        LeaveRestoredPanel();
        if (WaitReady("the first game never became playable")) {
            while (_summary.games < _options.games) {
                // PlayGame counts its games itself; false means that the game stopped answering as
                // expected, which ends the run early.
                if (!PlayGame()) break;
            }
        }
        // Unhooked before the game quits, so that events raised on the way out are not counted.
        // Errors logged while quitting still are, since the sink stays until after it.
        Unhook();
        _frontend.quit();
        // The sink's function captures this object and must not outlive it.
        Engine::Log::resetSink();
        _summary.gameSeconds = _frontend.gameSeconds();
        _summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        _summary.meanScore =
            _scores.empty() ? 0.0 : static_cast<double>(_scoreSum) / static_cast<double>(_scores.size());
        return _summary;
    }

private:
    static HeadlessOptions MakeOptions(const BotOptions& options) {
        HeadlessOptions h;
        h.dataDir = options.dataDir;
        h.seed = options.seed;
        return h;
    }

    void Hook() {
        _hooks.add(Dice::DiceCollectController::ScoreIncreased, this, [this](int amount, int multiplier) {
            // Widened before the product, so that a large score cannot overflow an int. An amount
            // of 6 at multiplier 2 adds 12.
            _gameScore += static_cast<long long>(amount) * multiplier;
            ++_summary.merges;
        });
        _hooks.add(Dice::DiceCollectController::LightningLineDestroy, this, [this] { ++_summary.explosions; });
        _hooks.add(Dice::DiceCollectController::NewDiceCreated, this, [this](int value, Dice::Index, Engine::Vector3) {
            // The event's value is taken as that of the dice merged, so the die made is one
            // higher.
            _summary.highestDie = std::max(_summary.highestDie, value + 1);
        });
        _hooks.add(Dice::DiceCollectController::DiceCheckCompleted, this, [this] { _turnEnded = true; });
        _hooks.add(Dice::DiceDropController::DiceInserted, this,
                   [this](const std::vector<Dice::Index>&) { _inserted = true; });
        _hooks.add(Dice::AbstractBaseDiceSpawnController::GameOvered, this, [this] { OnGameOvered(); });
        // Lasts for one sample: AfterFrame uses it to excuse a jump of the game state and then
        // clears it.
        _hooks.add(Game::BaseManager::DataLoaded, this, [this](Save::Data) { _loadedThisFrame = true; });
    }

    void Unhook() { _hooks.clear(); }

    // Every violation is counted, but only the first kMaxReportedViolations are kept and printed,
    // so one fault repeating each frame cannot flood the log. The game number is the finished
    // games plus one.
    void Violation(const std::string& what) {
        ++_summary.violations;
        std::ostringstream where;
        where << "game " << (_summary.games + 1) << ", turn " << _turnInGame << ", frame " << _frontend.frames() << ": "
              << what;
        if (static_cast<int>(_summary.violationTexts.size()) < kMaxReportedViolations) {
            _summary.violationTexts.push_back(where.str());
            _log << "violation: " << where.str() << '\n';
        }
    }

    // Every frame: the two states may only move along the game's transitions.
    void AfterFrame() {
        // Only the states at the end of a frame are seen. Two changes within one frame show up as
        // a single jump, which must itself be a legal one.
        const DiceState dice = _assets->diceData.DiceStat();
        const State game = _assets->gameState.Stat;
        // The first sample has nothing before it to be compared with.
        if (_sampled) {
            if (!LegalDiceTransition(_lastDice, dice))
                Violation(std::string("dice state went from ") + std::string(Dice::DiceStateName(_lastDice)) + " to " +
                          std::string(Dice::DiceStateName(dice)));
            if (!LegalGameTransition(_lastGame, game, _loadedThisFrame))
                Violation(std::string("game state went from ") + std::string(Game::StateName(_lastGame)) + " to " +
                          std::string(Game::StateName(game)));
        }
        _sampled = true;
        _lastDice = dice;
        _lastGame = game;
        _loadedThisFrame = false;
    }

    // The next group is judged at the moment the game is declared over: it must fit nowhere.
    void OnGameOvered() {
        // Ends PlayGame's loop and lets IsReady accept the GAMEOVER state.
        _gameOver = true;
        // A double that finds no pair is cropped to a single, so either way one free cell is enough.
        if (_assets->diceMatrixInt.IsEmptySingleMode())
            Violation("the game was declared over while the next group still fits (after a crop if needed)");
    }

    // GAMEOVER counts as ready only when this run saw the game end. A game restored at its end
    // leaves _gameOver false, so LeaveRestoredPanel keeps working on the panel instead of taking
    // it for a resting turn.
    bool IsReady() {
        return _frontend.app().scenes().activeSceneIndex() == Scenes::GameSceneIndex &&
               _assets->diceData.DiceStat() == DiceState::IDLE &&
               // After the game is declared over the promoted group rests under the game-over panel.
               (_assets->gameState.Stat == State::PLAY || (_gameOver && _assets->gameState.Stat == State::GAMEOVER)) &&
               _assets->diceData.CurrentDiceGroup();
    }

    bool WaitReady(const char* what) {
        // The time limit becomes a number of frames, so a slow machine gets no fewer of them.
        const int limit = static_cast<int>(kReadyTimeout / HeadlessFrontend::FrameTime);
        for (int i = 0; i < limit; ++i) {
            // Tested before a frame is run, so a game already at rest costs none. After an insert,
            // rest alone is not enough: the check of the dice must have completed too, or the
            // board could be read in the middle of a chain.
            if (IsReady() && (!_inserted || _turnEnded)) return true;
            _driver.frame();
        }
        Violation(what);
        return false;
    }

    // A copy of the game's grid. With no grid it is 0 by 0, which CheckInvariants reports and on
    // which ChooseMove finds no place.
    Board ReadBoard() const {
        Board b;
        const Dice::IntGridPtr& grid = _assets->diceMatrixInt.Matrix();
        if (!grid) return b;
        b.rows = grid->rows();
        b.cols = grid->cols();
        b.v.assign(static_cast<size_t>(b.rows * b.cols), 0);
        for (int r = 0; r < b.rows; ++r)
            for (int c = 0; c < b.cols; ++c) b.at(r, c) = grid->at(r, c);
        return b;
    }

    // The dice in the order of the group's children; a group that no longer exists gives an empty
    // list, and children without a die component are passed over.
    static std::vector<int> GroupValues(Engine::NodeRef groupRef) {
        std::vector<int> values;
        if (Engine::Node* group = groupRef.get())
            for (Engine::Node* child : group->children())
                if (auto* die = child->getComponent<Dice::DiceComponent>()) values.push_back(die->Id());
        return values;
    }

    // Order matters here: ChooseMove puts the first value on the chosen cell and turns the second
    // around it.
    std::vector<int> CurrentValues() const {
        std::vector<int> values;
        if (Engine::Node* group = _assets->diceData.CurrentDiceGroup().get())
            for (Engine::Node* child : group->children())
                if (auto* die = child->getComponent<Dice::DiceComponent>()) values.push_back(die->Id());
        return values;
    }

    // The checks made whenever the current group rests at the spawn point between turns.
    void CheckInvariants() {
        Scenes::GameAssets& a = *_assets;
        const Scenes::SceneSetup& scenes = _frontend.scenes();
        const auto& cells = scenes.cells();
        const Board board = ReadBoard();
        if (board.rows != a.cellSettings.RowCount() || board.cols != a.cellSettings.ColCount()) {
            Violation("the value grid is not the board's size");
            // The loops below index the scene's cells by the grid's size, so they cannot run on a
            // wrong one.
            return;
        }
        Engine::Application& app = _frontend.app();
        Engine::NodePool& pool = app.pools().pool(Dice::AbstractBaseDiceSpawnController::POOLNAME);
        Engine::Node* diceParent = scenes.gameNodes().diceParent.get();
        int occupied = 0;
        std::vector<Engine::NodeRef> boardDice;
        for (int r = 0; r < board.rows; ++r) {
            for (int c = 0; c < board.cols; ++c) {
                const int v = board.at(r, c);
                // Counted from the board as well, so that dice no merge made, such as restored
                // ones, are included.
                _summary.highestDie = std::max(_summary.highestDie, v);
                Engine::Node* cell = cells[static_cast<size_t>(r)][static_cast<size_t>(c)].get();
                auto* collider = cell != nullptr ? cell->getComponent<Engine::Collider2D>() : nullptr;
                // A cell must be open for drops exactly when it holds 0. A missing cell or
                // collider counts as closed, so it is reported where the cell is free.
                const bool open = collider != nullptr && collider->isActiveAndEnabled();
                if (open != (v == 0))
                    Violation("cell (" + std::to_string(r) + ", " + std::to_string(c) + ") holds " + std::to_string(v) +
                              " but its collider is " + (open ? "open" : "closed"));
                if (v == 0) continue;
                ++occupied;
                const Engine::NodeRef ref = a.diceMatrixTr.GetDice(Dice::Index(r, c));
                Engine::Node* die = ref.get();
                auto* component = die != nullptr ? die->getComponent<Dice::DiceComponent>() : nullptr;
                const std::string at = "cell (" + std::to_string(r) + ", " + std::to_string(c) + ")";
                if (component == nullptr || !die->isActiveInHierarchy() || !pool.isSpawned(ref)) {
                    Violation(at + " holds " + std::to_string(v) + " but has no live die node");
                    // The checks that follow need the node. The cell stays in the occupied count,
                    // so the comparison of totals below can report it too.
                    continue;
                }
                boardDice.push_back(ref);
                if (component->Id() != v)
                    Violation(at + " holds " + std::to_string(v) + " but its die shows " +
                              std::to_string(component->Id()));
                if (die->parent() != diceParent) Violation(at + ": its die is not under the board's dice parent");
                if (cell != nullptr && Engine::distance(die->position().xy(), cell->position().xy()) > kPlaceTolerance)
                    Violation(at + ": its die is not on the cell");
            }
        }
        // The same comparison from the other side: counting the nodes finds a die left lying where
        // the grid has none, which the walk over the cells cannot see.
        int activeOnBoard = 0;
        if (diceParent != nullptr)
            for (Engine::Node* child : diceParent->children())
                if (child->isActiveInHierarchy() && pool.isSpawned(child)) ++activeOnBoard;
        if (activeOnBoard != occupied)
            Violation(std::to_string(activeOnBoard) + " dice lie on the board for " + std::to_string(occupied) +
                      " occupied cells");

        Engine::Node* current = a.diceData.CurrentDiceGroup().get();
        Engine::Node* next = a.diceData.NextDiceGroup().get();
        // Looks for dice that were taken from the pool and never given back: each spawned one must
        // lie on the board, belong to the current or next group, or be moved by a tween.
        for (const Engine::NodeRef& ref : pool.spawned()) {
            Engine::Node* die = ref.get();
            if (die == nullptr) continue;
            if (std::find(boardDice.begin(), boardDice.end(), ref) != boardDice.end()) continue;
            if (die->parent() != nullptr && (die->parent() == current || die->parent() == next)) continue;
            if (app.tweens().countOf(*die) > 0) continue;  // flying to the bar
            Violation("a spawned die (" + die->name() + ") is neither on the board, in a group nor in flight");
        }

        // A missing group counts as 0 dice and fails the same range test.
        const int currentDice = current != nullptr ? current->childCount() : 0;
        const bool single = a.rotateData.DiceRotation() == Dice::DiceRotation::SINGLE;
        if (currentDice < 1 || currentDice > 2)
            Violation("the current group has " + std::to_string(currentDice) + " dice");
        else if (single != (currentDice == 1)) Violation("the group's orientation does not match its number of dice");
        if (next == nullptr || next->childCount() < 1 || next->childCount() > 2)
            Violation("there is no proper next group");
        if (current != nullptr &&
            Engine::distance(current->position(), a.diceSpawnSettings.CurrentDicePosition()) > kPlaceTolerance)
            Violation("the resting current group is not at the spawn point");

        // A game that goes on must have room for the group the player now holds.
        if (!_gameOver) {
            // A double that had to be cropped is a single by now, so a group that still has two
            // dice is asked for a free pair, while OnGameOvered needs just one free cell.
            const bool fits =
                currentDice >= 2 ? a.diceMatrixInt.IsEmptyDoubleMode() : a.diceMatrixInt.IsEmptySingleMode();
            if (!fits) Violation("the current group fits nowhere but the game was not declared over");
        }
    }

    // Tries every free cell in every orientation on a copy of the board and keeps the best score.
    // It looks only at the chain of this one turn and takes no account of the next group.
    Move ChooseMove() {
        const Board board = ReadBoard();
        const std::vector<int> dice = CurrentValues();
        Move best;
        // Far below any real score, so the first placement that fits replaces it. PlayGame takes a
        // value still under -1e17 to mean that nothing fitted.
        best.value = -1e18;
        // The other parts of the score are whole numbers, so a random part below 1 only decides
        // between equal moves.
        std::uniform_real_distribution<double> jitter(0.0, 1.0);
        const int rotation = static_cast<int>(_assets->rotateData.DiceRotation());
        for (int r = 0; r < board.rows; ++r) {
            for (int c = 0; c < board.cols; ++c) {
                if (!board.empty(r, c)) continue;
                const int orientations = dice.size() >= 2 ? 4 : 1;
                for (int o = 0; o < orientations; ++o) {
                    Board trial = board;
                    std::vector<std::pair<int, int>> placed{{r, c}};
                    trial.at(r, c) = dice.empty() ? 1 : dice[0];
                    if (dice.size() >= 2) {
                        const int r2 = r + kSecondRow[o], c2 = c + kSecondCol[o];
                        if (!board.empty(r2, c2)) continue;
                        trial.at(r2, c2) = dice[1];
                        placed.emplace_back(r2, c2);
                    }
                    double value = 0;
                    // Must come before resolve, which clears merged dice from the trial board,
                    // while emptyCount comes after it to count the cells won. A 2 set between two
                    // 2s with 10 cells free scores 2 * 3 for neighbours, 6 * 10 for points and 11
                    // * 2 for free cells: 88 before the jitter.
                    for (auto [pr, pc] : placed) value += 3.0 * trial.equalNeighbours(pr, pc);
                    value += 10.0 * static_cast<double>(trial.resolve(placed));
                    value += 2.0 * trial.emptyCount();
                    value += jitter(_random);
                    // The rotation's number is one above the index used by kSecondRow; 0 is left
                    // for a single.
                    const int current = rotation >= 1 ? rotation - 1 : 0;
                    // Taps only turn one way, so the count wraps around: from 3 to 1 it is (1 - 3
                    // + 4) % 4 = 2. Adding 4 keeps the remainder from being negative.
                    const int taps = dice.size() >= 2 ? (o - current + 4) % 4 : 0;
                    if (value > best.value) best = Move{r, c, taps, value};
                }
            }
        }
        return best;
    }

    // One game: turns until it is over (or too long), then the new game through the play button's path.
    bool PlayGame() {
        _gameScore = 0;
        _turnInGame = 0;
        _gameOver = false;
        while (!_gameOver && _turnInGame < _options.maxTurnsPerGame) {
            CheckInvariants();
            if (_gameOver) break;
            // Done before the move is chosen, since an exchange replaces the group that ChooseMove
            // reads.
            if (!MaybeExchange()) return false;
            const Move move = ChooseMove();
            if (move.value < -1e17) {
                Violation("the bot found no free place for the current group");
                // Leaves only the loop: the game is counted as stopped, and a new one is started
                // from the pause panel.
                break;
            }
            for (int t = 0; t < move.taps; ++t) {
                _driver.tapSpawn();
                // Each quarter turn has to come to rest before the next tap.
                if (!WaitReady("a turn of the group never ended")) return false;
            }
            ++_turnInGame;
            ++_summary.turns;
            // Cleared before the drag; clearing them after it could wipe out an event that the
            // drop had already raised.
            _inserted = false;
            _turnEnded = false;
            const TouchDriver::PlaceResult result = _driver.place(move.row, move.col);
            if (result != TouchDriver::PlaceResult::RELEASED) {
                Violation("the idle current group could not be dragged onto a free cell");
                return false;
            }
            if (!WaitReady("the turn never ended")) return false;
            // WaitReady also returns when the group simply went back to rest, so a drop that
            // placed nothing shows only here.
            if (!_inserted) Violation("a group dropped over free cells was not inserted");
            if (_options.storedRecords)
                *_options.storedRecords << _frontend.store().getString("Data1", "") << std::endl;
        }
        if (_gameOver) CheckInvariants();  // the promoted group after the end; the decision was checked when made
        // Nothing reads the recorded sound calls here; kept for every game they grow without end.
        _frontend.audio().clearCalls();
        // Counted before the next game is asked for, so a violation raised while waiting for it
        // carries the next game's number with this game's last turn.
        ++_summary.games;
        _scores.push_back(_gameScore);
        _scoreSum += _gameScore;
        _summary.bestScore = std::max(_summary.bestScore, _gameScore);
        if (_options.verbose)
            _log << "game " << _summary.games << ": " << _turnInGame << " turns, score " << _gameScore
                 << (_gameOver ? "" : " (stopped)") << '\n';
        // After the last game no button is pressed, and the game is left as it ended.
        if (_summary.games >= _options.games) return true;
        // The game-over panel's play button, pressed once the panel has opened; a game stopped at the
        // turn limit is abandoned through the pause panel's new-game button.
        _inserted = false;
        if (!(_gameOver ? PressPlayButton() : PressRefreshButton())) return false;
        // Cleared before the wait, or IsReady would accept the old game's GAMEOVER state.
        _gameOver = false;
        return WaitNewGame();
    }

    // Now and then, with an exchange in hand, one through the panel's own buttons: the resting group
    // must become the chosen single die and the next group must stay as it was.
    bool MaybeExchange() {
        // About one turn in four when there is an exchange to spend. With none in hand no random
        // number is drawn.
        if (_assets->changeCount.Value() < 1 || std::uniform_int_distribution<int>(0, 3)(_random) != 0) return true;
        // Both bounds are included, hence the -1: the exploding value itself is never asked for.
        const int value = std::uniform_int_distribution<int>(Dice::LowestValue, Dice::ExplodingValue - 1)(_random);
        // Taken before anything is pressed, together with the next group, to compare with what the
        // exchange leaves.
        const int changes = _assets->changeCount.Value();
        const std::vector<int> next = GroupValues(_assets->diceData.NextDiceGroup());
        Engine::Node* change = _frontend.scenes().gameNodes().changeButton.get();
        if (change == nullptr) {
            Violation("the game scene has no exchange button");
            return false;
        }
        _driver.press(change->ref());
        Engine::Node* panel = _frontend.app().scene().find(Scenes::ChangePanelNodeName);
        if (panel == nullptr || !panel->isActiveInHierarchy() || _assets->gameState.Stat != State::CHANGE) {
            Violation("the exchange button did not open the panel over a resting group");
            return false;
        }
        Engine::Node* die = panel->find("ChangePanelDices/Dice" + std::to_string(value));
        Engine::Node* gotIt = panel->find("GotItButton");
        if (die == nullptr || gotIt == nullptr) {
            Violation("the exchange panel lacks a die or its confirm button");
            return false;
        }
        _driver.press(die->ref());
        _driver.press(gotIt->ref());
        if (!WaitReady("the exchanged die never came to rest")) return false;
        ++_summary.exchanges;
        if (_assets->changeCount.Value() != changes - 1) Violation("the exchange did not spend exactly one exchange");
        // Compared as a whole list, so a group that still has two dice fails even if one of them
        // is the chosen die.
        if (GroupValues(_assets->diceData.CurrentDiceGroup()) != std::vector<int>{value})
            Violation("the exchange did not give the chosen die");
        if (GroupValues(_assets->diceData.NextDiceGroup()) != next) Violation("the exchange changed the next group");
        return true;
    }

    // A game restored from the store opens on its panel when it was saved over one (at its end,
    // paused, or choosing an exchange); the bot leaves the panel as a player would before it plays.
    void LeaveRestoredPanel() {
        // Gives null for a node that is missing or hidden, so a panel that has not opened yet just
        // costs another frame.
        const auto shown = [this](const std::string& name) -> Engine::Node* {
            Engine::Node* node = _frontend.app().scene().find(name);
            return node != nullptr && node->isActiveInHierarchy() ? node : nullptr;
        };
        const int limit = static_cast<int>(kReadyTimeout / HeadlessFrontend::FrameTime);
        // Running out of frames is not reported here; the WaitReady that follows in run() does
        // that.
        for (int i = 0; i < limit && !IsReady(); ++i) {
            const State state = _assets->gameState.Stat;
            if (Engine::Node* play = state == State::GAMEOVER ? shown(Scenes::GameOverPlayButtonNodeName) : nullptr) {
                _driver.press(play->ref());
            } else if (Engine::Node* close =
                           state == State::PAUSE ? shown(Scenes::PauseCloseButtonNodeName) : nullptr) {
                _driver.press(close->ref());
            } else if (Engine::Node* panel = state == State::CHANGE ? shown(Scenes::ChangePanelNodeName) : nullptr) {
                // Any die will do to leave the panel, so the choice is fixed.
                Engine::Node* die = panel->find("ChangePanelDices/Dice1");
                Engine::Node* gotIt = panel->find("GotItButton");
                if (die != nullptr && gotIt != nullptr) {
                    _driver.press(die->ref());
                    _driver.press(gotIt->ref());
                }
            }
            _driver.frame();
        }
    }

    bool PressRefreshButton() {
        Engine::Node* pause = _frontend.scenes().gameNodes().pauseButton.get();
        if (pause != nullptr) _driver.press(pause->ref());
        // The panel must be open as soon as the press returns; there is no wait here, unlike in
        // PressPlayButton.
        Engine::Node* refresh = _frontend.app().scene().find(Scenes::PauseRefreshButtonNodeName);
        if (refresh == nullptr || !refresh->isActiveInHierarchy()) {
            Violation("the pause button did not open the pause panel over a resting group");
            return false;
        }
        _driver.press(refresh->ref());
        return true;
    }

    bool PressPlayButton() {
        const int limit = static_cast<int>(kReadyTimeout / HeadlessFrontend::FrameTime);
        for (int i = 0; i < limit; ++i) {
            // Looked up again for each frame, since the panel opens some time after the game ends.
            Engine::Node* button = _frontend.app().scene().find(Scenes::GameOverPlayButtonNodeName);
            if (button != nullptr && button->isActiveInHierarchy()) {
                _driver.press(button->ref());
                return true;
            }
            _driver.frame();
        }
        Violation("the game-over panel never offered its play button");
        return false;
    }

    bool WaitNewGame() {
        bool loaded = false;
        Events::Subscriptions waiting;
        // Being ready is not proof of a new game, as the old board may still be at rest after the
        // press; a load has to be seen as well.
        waiting.add(Game::BaseManager::DataLoaded, &loaded, [&loaded](Save::Data) { loaded = true; });
        const int limit = static_cast<int>(kReadyTimeout / HeadlessFrontend::FrameTime);
        bool ok = false;
        for (int i = 0; i < limit; ++i) {
            if (loaded && IsReady()) {
                ok = true;
                break;
            }
            _driver.frame();
        }
        // The handler writes to a local variable, so it must be gone before this function returns.
        waiting.clear();
        if (!ok) Violation("the new game never began");
        return ok;
    }

    BotOptions _options;
    std::ostream& _log;
    // Drawn from by the jitter and the exchanges, so a change in the order or number of draws
    // changes every later move of a seeded run.
    std::mt19937_64 _random;
    // Declared before the driver, which is built on it and is destroyed first.
    HeadlessFrontend _frontend;
    TouchDriver _driver;
    Scenes::GameAssets* _assets = nullptr;
    BotSummary _summary;
    std::vector<long long> _scores;
    long long _scoreSum = 0;
    long long _gameScore = 0;
    int _turnInGame = 0;
    bool _gameOver = false;
    // Raised by the insert event, as _turnEnded is by the completed check; WaitReady reads the two
    // together.
    bool _inserted = false;
    bool _turnEnded = false;
    bool _loadedThisFrame = false;
    bool _sampled = false;
    DiceState _lastDice = DiceState::EMPTY;
    State _lastGame = State::PLAY;
    Events::Subscriptions _hooks;  // the channels the summary counts, while a run goes on
};

}  // namespace

// A new player for each call, so no count or flag carries over. Two runs must not overlap: the
// event channels and the log sink are shared by the whole process.
BotSummary RunBot(const BotOptions& options, std::ostream& log) {
    BotPlayer player(options, log);
    return player.run();
}

std::string SummaryLine(const BotSummary& s) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    // 600 game seconds played in 2 real ones print as 300.0. A run that failed before it began has
    // no measured time and gives 0 instead of a division by zero.
    const double speed = s.wallSeconds > 0 ? s.gameSeconds / s.wallSeconds : 0.0;
    out << "games " << s.games << ", turns " << s.turns << ", merges " << s.merges << ", explosions " << s.explosions
        << ", exchanges " << s.exchanges << ", highest die " << s.highestDie << ", mean score " << s.meanScore
        << ", best score " << s.bestScore << ", violations " << s.violations << ", game seconds per wall second "
        << speed;
    return out.str();
}

}  // namespace Sim
