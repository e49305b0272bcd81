/*
 * Draws the field's map layer each frame and keeps the explored grid. DrawFieldView first moves
 * the camera after the cursor, because every pixel position is relative to it. It then draws
 * explored tiles, darkness beyond the hero's Manhattan sight, the hero, enemies in sight, the
 * cursor and optionally the enemy panel. FieldViewMemory holds one walk counter shared by whoever
 * walks and loads the cursor image on the first call. RevealSight only ever adds tiles to the
 * explored grid.
 */
#include "field/field_view.h"

#include <algorithm>
#include <cstdlib>

#include "field/enemy_panel.h"
#include "platform/colors.h"
#include "platform/platform.h"
#include "ui/screen_parts.h"

namespace {

// 20 × 32 = 640 pixels wide and 15 × 32 = 480 high.
constexpr int kViewColumns = 20;  // tiles
constexpr int kViewRows = 15;     // tiles
constexpr int kTilePixels = 32;
// (32 − 24) / 2 = 4 centres a frame in its tile.
constexpr int kCharacterShift = 4;  // pixels a 24-pixel frame sits right of its tile's edge
constexpr int kStandingFrame = 7;   // facing down, middle step
// At walkAnim 6 the slide is 30 pixels, just short of one 32-pixel tile.
constexpr int kSlidePixels = 5;     // per walkAnim step
constexpr int kLastWalkAnim = 6;
constexpr int kDarknessBlend = 128;  // alpha of the darkness beyond sight
constexpr int kRangeBlend = 100;     // alpha of the blue movement range
constexpr const char* kMapCursorPath = "img/cursor.png";

// Manhattan distance in 64 bits, e.g. (3,4) to (1,1) is 2 + 3 = 5; sight and reveal both use it,
// so the lit area is a diamond.
int64_t Distance(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
  return std::llabs(ax - bx) + std::llabs(ay - by);
}

// Draws frame `frame` of a frame list; a list too short for it draws nothing.
void DrawFrame(const std::vector<int>& frames, int frame, int x, int y) {
  if (frame < 0 || static_cast<size_t>(frame) >= frames.size()) return;
  DrawImage(x, y, frames[frame], true);
}

// The walker stands on `from` and steps onto `to`; walkAnim a slides it 5a pixels that way.
// Each of the four tests that holds draws (a real step makes exactly one hold).
void DrawWalkingPose(const std::vector<int>& frames, TilePos from, TilePos to, int a,
                     TilePos camera) {
  const int px = kTilePixels * (from.x - camera.x) + kCharacterShift;
  const int py = kTilePixels * (from.y - camera.y);
  // Each direction has three frames, and a % 3 picks one: up 0–2, right 3–5, down 6–8, left 9–11.
  // For example, a = 4 moving left draws frame 10 shifted 20 pixels.
  const int step = a % 3;
  if (to.x < from.x) DrawFrame(frames, 9 + step, px - kSlidePixels * a, py);
  if (to.x > from.x) DrawFrame(frames, 3 + step, px + kSlidePixels * a, py);
  if (to.y < from.y) DrawFrame(frames, step, px, py - kSlidePixels * a);
  if (to.y > from.y) DrawFrame(frames, 6 + step, px, py + kSlidePixels * a);
}

// A translucent box over tile (x, y) of the view.
void DrawTileBox(int x, int y, TilePos camera, Color color, int alpha) {
  const int px = kTilePixels * (x - camera.x);
  const int py = kTilePixels * (y - camera.y);
  DrawTranslucentRect(px, py, px + kTilePixels, py + kTilePixels, color, alpha);
}

// Tiles outside the grid, including the missing ones of a short row, count as unexplored and stay
// undrawn.
bool Explored(const std::vector<std::vector<int32_t>>& explored, int x, int y) {
  return y >= 0 && static_cast<size_t>(y) < explored.size() && x >= 0 &&
         static_cast<size_t>(x) < explored[y].size() && explored[y][x] != 0;
}

}  // namespace

void UpdateCamera(TilePos& camera, TilePos cursor, const TileMap& map) {
  if (MapRows(map) <= kViewRows && MapWidth(map) <= kViewColumns) {
    camera = {0, 0};
    return;
  }
  // A cursor one tile past an edge scrolls the view by one: camera.x 0 and cursor.x 20 give dx 20,
  // so camera.x becomes 1.
  const int64_t dx = static_cast<int64_t>(cursor.x) - camera.x;
  const int64_t dy = static_cast<int64_t>(cursor.y) - camera.y;
  if (dx == -1) camera.x -= 1;
  if (dy == -1) camera.y -= 1;
  if (dx == kViewColumns) camera.x += 1;
  if (dy == kViewRows) camera.y += 1;
  const bool outside = cursor.x < camera.x || cursor.x >= int64_t{camera.x} + kViewColumns ||
                       cursor.y < camera.y || cursor.y >= int64_t{camera.y} + kViewRows;
  // A cursor still outside, as after a jump, recentres the view: cursor (50, 30) gives camera (40,
  // 23).
  if (outside) camera = {cursor.x - kViewColumns / 2, cursor.y - kViewRows / 2};
}

void DrawFieldView(FieldViewMemory& memory, TilePos& camera, ViewMode mode, int walkingEnemy,
                   TilePos walkTarget, TilePos cursor, bool showEnemyInfo, const GameState& state,
                   const World& world) {
  // The flag is set before loading, so the image is requested once whatever LoadImage returns.
  if (!memory.cursorLoaded) {
    memory.cursorLoaded = true;
    memory.mapCursorImage = LoadImage(kMapCursorPath);
  }
  UpdateCamera(camera, cursor, world.tileMap);
  const Hero& hero = state.hero;
  const int64_t sight = EffectiveStat(hero, Sight, world.levels, world.items);
  const TilePos heroTile{hero.x, hero.y};

  // Tiles, then the darkness over explored tiles beyond sight.
  for (int y = camera.y; y < camera.y + kViewRows; ++y) {
    for (int x = camera.x; x < camera.x + kViewColumns; ++x) {
      if (!OnMap(world.tileMap, x, y) || !Explored(state.explored, x, y)) continue;
      DrawImage(kTilePixels * (x - camera.x), kTilePixels * (y - camera.y),
                world.tileMap[y][x].chip, true);
    }
  }
  // A second pass, so the darkness lies over every drawn tile: with sight 3 and the hero at (5,5),
  // tile (7,7) at distance 4 is darkened while (6,7) at distance 3 is not.
  for (int y = camera.y; y < camera.y + kViewRows; ++y) {
    for (int x = camera.x; x < camera.x + kViewColumns; ++x) {
      if (!OnMap(world.tileMap, x, y) || !Explored(state.explored, x, y)) continue;
      if (Distance(x, y, hero.x, hero.y) <= sight) continue;
      DrawTileBox(x, y, camera, ColorBlack, kDarknessBlend);
    }
  }

  // The hero.
  if (mode == ViewMode::HeroWalking) {
    DrawWalkingPose(hero.frames, heroTile, walkTarget, memory.walkAnim, camera);
    memory.walkAnim += 1;
  } else {
    DrawFrame(hero.frames, kStandingFrame, kTilePixels * (hero.x - camera.x) + kCharacterShift,
              kTilePixels * (hero.y - camera.y));
  }

  // Enemies within sight, standing; then the walking one.
  const bool enemyWalks = mode == ViewMode::EnemyWalking && walkingEnemy >= 0 &&
                          static_cast<size_t>(walkingEnemy) < state.enemies.size();
  for (size_t i = 0; i < state.enemies.size(); ++i) {
    // The walking enemy is left out here and drawn in its walking pose below.
    if (enemyWalks && i == static_cast<size_t>(walkingEnemy)) continue;
    const Enemy& enemy = state.enemies[i];
    if (Distance(enemy.x, enemy.y, hero.x, hero.y) > sight) continue;
    DrawFrame(enemy.frames, kStandingFrame, kTilePixels * (enemy.x - camera.x) + kCharacterShift,
              kTilePixels * (enemy.y - camera.y));
  }
  if (enemyWalks) {
    const Enemy& walker = state.enemies[walkingEnemy];
    if (Distance(walker.x, walker.y, hero.x, hero.y) <= sight) {
      DrawWalkingPose(walker.frames, {walker.x, walker.y}, walkTarget, memory.walkAnim, camera);
    }
    // Advanced even when the walker is out of sight, so its step timing does not depend on being
    // seen.
    memory.walkAnim += 1;
  }
  // Only one mode walks per call, so the counter moves once per frame through 0..6, seven frames
  // per tile step.
  if (memory.walkAnim > kLastWalkAnim) memory.walkAnim = 0;

  DrawImage(kTilePixels * (cursor.x - camera.x), kTilePixels * (cursor.y - camera.y),
            memory.mapCursorImage, true);
  if (showEnemyInfo) DrawEnemyInfoPanel(cursor, state, world);
}

void DrawMoveRange(TilePos camera, const ReachGrid& reach, const TileMap& map) {
  const Color blue = MakeColor(0, 0, 255);
  for (int y = camera.y; y < camera.y + kViewRows; ++y) {
    for (int x = camera.x; x < camera.x + kViewColumns; ++x) {
      if (!OnMap(map, x, y)) continue;
      // The reach grid may be smaller than the map or still empty; a negative coordinate cast to
      // size_t also fails this test.
      if (static_cast<size_t>(y) >= reach.size() || static_cast<size_t>(x) >= reach[y].size()) {
        continue;
      }
      if (reach[y][x] == 1) DrawTileBox(x, y, camera, blue, kRangeBlend);
    }
  }
}

void RevealSight(const Hero& hero, std::vector<std::vector<int32_t>>& explored,
                 const LevelTable& levels, const std::vector<ItemDef>& items) {
  // An empty grid returns before explored[0] is read; a negative sight reveals nothing.
  if (explored.empty()) return;
  const int64_t sight = EffectiveStat(hero, Sight, levels, items);
  if (sight < 0) return;
  const int64_t rows = static_cast<int64_t>(explored.size());
  const int64_t width = static_cast<int64_t>(explored[0].size());
  // The diamond's bounding box, cut to the grid (a huge Sight must not mean a huge loop).
  const int64_t top = std::max<int64_t>(0, hero.y - sight);
  const int64_t bottom = std::min<int64_t>(rows - 1, hero.y + sight);
  const int64_t left = std::max<int64_t>(0, hero.x - sight);
  const int64_t right = std::min<int64_t>(width - 1, hero.x + sight);
  // Only the diamond inside the box is marked: sight 2 marks 1 + 3 + 5 + 3 + 1 = 13 tiles when the
  // grid cuts none off.
  for (int64_t y = top; y <= bottom; ++y) {
    std::vector<int32_t>& row = explored[y];
    // The row's own size also bounds x, since width is taken from row 0.
    for (int64_t x = left; x <= right && x < static_cast<int64_t>(row.size()); ++x) {
      if (Distance(x, y, hero.x, hero.y) <= sight) row[x] = 1;
    }
  }
}
