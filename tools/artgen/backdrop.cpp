/*
 * Paints the 640x480 backdrop and the two small interface images. The backdrop is built back to
 * front: sky and stars, the moon, three noise-shaped ridges with the castle between the second and
 * third, a lake, a row of trees, the ground, and a nearer row of trees. Each later layer
 * overwrites the pixels of earlier ones, so call order sets depth. One Rng is shared by PaintSky
 * and both PaintTrees calls. Adding, removing or reordering any draw therefore changes every later
 * random value and the whole image. The cursor and the arrow start filled with kInterfaceKey, so
 * pixels left unpainted stay transparent.
 */
#include "tools/artgen/backdrop.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kWidth = 640;   // pixels
constexpr int kHeight = 480;  // pixels

// Smooth 1-D value noise over x, from hashed lattice values: a ridge line's height wobble.
float Hash(int i, uint32_t seed) {
  // Mixes the lattice index and the seed with wrapping unsigned arithmetic. The low 16 bits are
  // then scaled to 0..1, so equal (i, seed) pairs always give the same height.
  uint32_t h = static_cast<uint32_t>(i) * 374761393u + seed * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFF) / 65535.0f;
}

float ValueNoise(float x, uint32_t seed) {
  // A plain int cast truncates toward zero, so negative x is shifted down by one first to get the
  // lattice cell to its left. All ridge inputs here are non-negative.
  int i = static_cast<int>(x < 0 ? x - 1 : x);
  float t = x - i;
  // Smoothstep eases the blend so the curve's slope is zero at each lattice point, for example
  // t=0.25 becomes 0.15625 and t=0.5 stays 0.5.
  t = t * t * (3 - 2 * t);
  return Hash(i, seed) * (1 - t) + Hash(i + 1, seed) * t;
}

// Sums four octaves of value noise, each at half the amplitude and double the frequency of the one
// before, with a different seed each. Dividing by the total weight (1.875) keeps the result in
// 0..1. `scale` is the lattice spacing, in pixels, of the coarsest octave.
float Ridge(int x, float scale, uint32_t seed) {
  float v = 0, amp = 1, total = 0, freq = 1.0f / scale;
  for (int o = 0; o < 4; ++o) {
    v += ValueNoise(x * freq, seed + o) * amp;
    total += amp;
    amp *= 0.5f;
    freq *= 2.0f;
  }
  return v / total;
}

// Fills every pixel at or below the ridge line top(x) with `color`.
template <typename TopFn>
void FillBelow(Canvas& c, TopFn top, Rgb color) {
  for (int x = 0; x < kWidth; ++x) {
    // Tops above the canvas are clamped to row 0 so the column fills from the top; a top at or
    // below kHeight paints nothing.
    int y0 = std::max(0, top(x));
    for (int y = y0; y < kHeight; ++y) SetPixel(c, x, y, color);
  }
}

void PaintSky(Canvas& c, Rng& rng) {
  const Rgb top{12, 12, 36}, middle{48, 36, 84}, horizon{150, 84, 96};
  for (int y = 0; y < kHeight; ++y) {
    // Rows 0..199 blend top to middle with t = y*256/200. Rows from 200 blend middle to horizon
    // over 130 rows, clamped so rows 330 and below stay the horizon colour; for example y=265
    // gives t=128, halfway.
    Rgb row = y < 200 ? Mix(top, middle, y * 256 / 200)
                      : Mix(middle, horizon, std::min(256, (y - 200) * 256 / 130));
    for (int x = 0; x < kWidth; ++x) SetPixel(c, x, y, row);
  }
  for (int i = 0; i < 260; ++i) {  // stars, fading towards the horizon
    // Stars fall only in the top 240 rows. Brightness loses y/2, so at y=200 it ranges 20..155 and
    // the draws under 40 are skipped, which thins and dims the low stars. A skipped star has still
    // used its three draws.
    int x = RandomBelow(rng, kWidth), y = RandomBelow(rng, 240);
    int bright = 120 + RandomBelow(rng, 136) - y / 2;
    if (bright < 40) continue;
    SetPixel(c, x, y, Mix(GetPixel(c, x, y), Rgb{255, 250, 230}, bright));
    if (RandomBelow(rng, 12) == 0) {  // a few brighter ones with a cross
      Rgb glow = Mix(GetPixel(c, x, y), Rgb{255, 250, 230}, bright / 2);
      SetPixel(c, x - 1, y, glow);
      SetPixel(c, x + 1, y, glow);
      SetPixel(c, x, y - 1, glow);
      SetPixel(c, x, y + 1, glow);
    }
  }
}

void PaintMoon(Canvas& c) {
  // The loop box (x from 360, y below 240) covers the glow's 110-pixel reach around the centre
  // (492, 96). Rows above the canvas need no test.
  const float mx = 492, my = 96, r = 30;
  for (int y = 0; y < 240; ++y) {
    for (int x = 360; x < kWidth; ++x) {
      float dx = x + 0.5f - mx, dy = y + 0.5f - my;
      float d2 = dx * dx + dy * dy;
      Rgb p = GetPixel(c, x, y);
      if (d2 <= r * r) {
        // a waning shadow on the lower left keeps it from being a flat disc
        float sx = dx + 9, sy = dy - 6;
        bool shade = sx * sx + sy * sy > (r + 2) * (r + 2);
        SetPixel(c, x, y, shade ? Rgb{168, 162, 150} : Rgb{236, 230, 204});
      } else {
        // Glow falls linearly with squared distance, from 1 at the rim to 0 at 110 pixels. The
        // blend is glow²*90, so the rim gets about 90/256 of the glow colour.
        float glow = 1.0f - (d2 - r * r) / (110.0f * 110.0f);
        if (glow > 0)
          SetPixel(c, x, y, Mix(p, Rgb{200, 190, 210}, static_cast<int>(glow * glow * 90)));
      }
    }
  }
  // Each entry is {x, y, radius}; the craters are painted over the finished disc.
  const float craters[][3] = {{484, 88, 5}, {500, 108, 4}, {505, 84, 3}};
  for (const auto& k : craters) FillEllipse(c, k[0], k[1], k[2], k[2], Rgb{210, 204, 180});
}

void PaintCastle(Canvas& c, int baseX, int baseY, Rgb color) {
  // The wall spans baseY-40..baseY+3. Battlements are 5x6 blocks every 10 pixels standing on top
  // of it.
  FillRect(c, baseX, baseY - 40, 90, 44, color);
  for (int x = baseX; x < baseX + 90; x += 10) FillRect(c, x, baseY - 46, 5, 6, color);
  const int towers[][3] = {{-8, 70, 18}, {36, 96, 20}, {84, 64, 16}};  // dx, height, width
  for (const auto& t : towers) {
    int x = baseX + t[0], h = t[1], w = t[2];
    FillRect(c, x, baseY - h, w, h, color);
    // Each roof overhangs its tower by 3 pixels on both sides, with its peak 22 pixels above the
    // tower top.
    FillTriangle(c, x - 3.0f, static_cast<float>(baseY - h), x + w + 3.0f,
                 static_cast<float>(baseY - h), x + w / 2.0f, static_cast<float>(baseY - h - 22),
                 color);
  }
  // Each window is {dx, dy} from the base point, painted 3x5 in lamp colour over the towers and
  // wall.
  const int windows[][2] = {{42, -70}, {50, -56}, {12, -30}, {66, -24}};
  for (const auto& w : windows) FillRect(c, baseX + w[0], baseY + w[1], 3, 5, Rgb{230, 170, 80});
}

void PaintTrees(Canvas& c, Rng& rng, int groundY, Rgb color) {
  // Every tree takes four draws: height 26..55, half-width 8..13, a base jitter of 0..9 and the
  // next step of 9..16. Starting at -10 and ending past the right edge lets trees run off both
  // sides.
  for (int x = -10; x < kWidth + 10; x += 9 + RandomBelow(rng, 8)) {
    int h = 26 + RandomBelow(rng, 30);
    int w = 8 + RandomBelow(rng, 6);
    int base = groundY + RandomBelow(rng, 10);
    FillTriangle(c, x - static_cast<float>(w), static_cast<float>(base), x + static_cast<float>(w),
                 static_cast<float>(base), static_cast<float>(x), static_cast<float>(base - h),
                 color);
  }
}

}  // namespace

Canvas PaintBackdrop() {
  Canvas c = MakeCanvas(kWidth, kHeight, Rgb{});
  Rng rng;
  PaintSky(c, rng);
  PaintMoon(c);
  // Far ridge top = 190 + ridge*120, so it spans rows 190..310.
  FillBelow(
      c, [](int x) { return 250 + static_cast<int>(Ridge(x, 90, 11) * 120) - 60; },
      Rgb{70, 56, 100});
  // Middle ridge spans rows 260..350. The x+400 offset and another seed keep its outline from
  // matching the far ridge.
  FillBelow(
      c, [](int x) { return 300 + static_cast<int>(Ridge(x + 400, 60, 23) * 90) - 40; },
      Rgb{46, 38, 72});
  // The castle is painted after the middle ridge and before the near ridge, so the near ridge
  // hides its foot.
  PaintCastle(c, 150, 300, Rgb{30, 24, 50});
  // Near ridge spans rows 330..370; the lake and trees below are painted over it.
  FillBelow(
      c, [](int x) { return 330 + static_cast<int>(Ridge(x + 900, 120, 37) * 40); },
      Rgb{28, 30, 44});
  // A lake in the valley catching the moonlight.
  for (int y = 392; y < 430; ++y) {
    // The lake narrows by 2.2 pixels per side per row. Row 392 spans x 200..639, and the last row
    // (429) spans about 281..558.
    float half = 220.0f - (y - 392) * 2.2f;
    for (int x = static_cast<int>(420 - half); x < static_cast<int>(420 + half); ++x) {
      // The moon's reflection is centred under the moon at x=492. Its half-width shrinks by one
      // pixel every four rows, and every third row is left dark to break it into streaks.
      bool streak = std::abs(x - 492) < 12 - (y - 392) / 4 && (y % 3 != 0);
      SetPixel(c, x, y, streak ? Rgb{170, 164, 170} : Rgb{44, 48, 80});
    }
  }
  // Trees stand on the lake and near ridge around rows 380..389.
  PaintTrees(c, rng, 380, Rgb{18, 22, 30});
  // Foreground ground spans rows 440..464, and the nearest trees at 470 are painted over it.
  FillBelow(
      c, [](int x) { return 440 + static_cast<int>(Ridge(x + 1300, 50, 41) * 24); },
      Rgb{12, 14, 20});
  PaintTrees(c, rng, 470, Rgb{10, 12, 16});
  return c;
}

Canvas PaintCursor() {
  // Both interface images start filled with kInterfaceKey, so any pixel left unpainted is
  // background.
  Canvas c = MakeCanvas(32, 32, kInterfaceKey);
  const Rgb white{250, 250, 250}, gold{230, 180, 50};
  // Pass i draws a one-pixel ring inset by i, so the two passes give a white border two pixels
  // thick. The gold ring below sits at inset 2.
  for (int i = 0; i < 2; ++i) {  // the frame: white outside, gold inside
    FillRect(c, i, i, 32 - 2 * i, 1, white);
    FillRect(c, i, 31 - i, 32 - 2 * i, 1, white);
    FillRect(c, i, i, 1, 32 - 2 * i, white);
    FillRect(c, 31 - i, i, 1, 32 - 2 * i, white);
  }
  FillRect(c, 2, 2, 28, 1, gold);
  FillRect(c, 2, 29, 28, 1, gold);
  FillRect(c, 2, 2, 1, 28, gold);
  FillRect(c, 29, 2, 1, 28, gold);
  const int corners[][2] = {{2, 2}, {25, 2}, {2, 25}, {25, 25}};  // heavier corners
  for (const auto& k : corners) {
    FillRect(c, k[0], k[1], 5, 2, gold);
    // For corners in the right half (x=25) the upright bar moves 3 pixels right, to x 28..29, so
    // it meets the gold ring. The next line moves the bottom corners' bar down to y 28..29 the
    // same way.
    FillRect(c, k[0] + (k[0] > 16 ? 3 : 0), k[1], 2, 5, gold);
    FillRect(c, k[0], k[1] + (k[1] > 16 ? 3 : 0), 5, 2, gold);
  }
  return c;
}

Canvas PaintMenuArrow() {
  Canvas c = MakeCanvas(16, 16, kInterfaceKey);
  // A darker triangle is filled first; a smaller, lighter one inset by about a pixel sits on it.
  // The two lines then add a highlight along the upper and left edges.
  FillTriangle(c, 3, 1.5f, 3, 14.5f, 14, 8, Rgb{160, 110, 20});
  FillTriangle(c, 4, 3, 4, 13, 12.5f, 8, Rgb{240, 196, 60});
  DrawLine(c, 4, 3, 11, 7, Rgb{255, 250, 220});
  DrawLine(c, 4, 3, 4, 9, Rgb{255, 250, 220});
  return c;
}
