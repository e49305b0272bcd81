/*
 * Implements the canvas primitives that every painter uses. All drawing goes through GetPixel and
 * SetPixel, which check bounds, so shapes may extend past the canvas and are clipped pixel by
 * pixel. Ellipse and triangle fills test each pixel's centre, at (x+0.5, y+0.5), against the
 * shape. The writers copy a canvas into a 24-bit SDL surface, save it with SDL or SDL_image, free
 * the surface, and pass the result through Report.
 */
#include "tools/artgen/canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Xorshift32 with shifts 13, 17 and 5. A zero state would stay zero forever, so the state must
// never be seeded with 0; Rng's default state is non-zero.
uint32_t NextRandom(Rng& rng) {
  uint32_t x = rng.state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  rng.state = x;
  return x;
}

// The remainder maps a draw to 0..n-1. For n<=0 it returns 0 without drawing, so the stream does
// not advance.
int RandomBelow(Rng& rng, int n) { return n <= 0 ? 0 : static_cast<int>(NextRandom(rng) % n); }

Canvas MakeCanvas(int width, int height, Rgb fill) {
  Canvas c;
  c.width = width;
  c.height = height;
  // The pixel count is computed in size_t so width*height cannot overflow int.
  c.pixels.assign(static_cast<size_t>(width) * height, fill);
  return c;
}

Rgb GetPixel(const Canvas& c, int x, int y) {
  // Reads off the canvas give black, so a caller that scans across the edge sees black there.
  if (x < 0 || y < 0 || x >= c.width || y >= c.height) return Rgb{};
  return c.pixels[static_cast<size_t>(y) * c.width + x];
}

void SetPixel(Canvas& c, int x, int y, Rgb color) {
  if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
  c.pixels[static_cast<size_t>(y) * c.width + x] = color;
}

void FillRect(Canvas& c, int x, int y, int w, int h, Rgb color) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) SetPixel(c, xx, yy, color);
}

void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgb color) {
  if (rx <= 0 || ry <= 0) return;
  // The box is widened by one pixel on each side because the int casts truncate. Each pixel centre
  // is then normalised by the radii. For example, a crater at x=505 with radius 3 includes column
  // 502, since (502.5-505)/3 ≈ -0.83.
  for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
    for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
      float dx = (x + 0.5f - cx) / rx;
      float dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) SetPixel(c, x, y, color);
    }
  }
}

void DrawLine(Canvas& c, int x0, int y0, int x1, int y1, Rgb color) {
  // Integer line stepping: err tracks the error for both axes at once (dy is kept negative). Each
  // step moves x, y or both, and the loop stops exactly on (x1, y1). For 4,3 to 11,7: dx=7, dy=-4,
  // err starts at 3.
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    SetPixel(c, x0, y0, color);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

namespace {
// The z of the 2-D cross product (b-a)×(p-a): its sign tells which side of the line a→b the point
// p lies on.
float EdgeSide(float ax, float ay, float bx, float by, float px, float py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}
}  // namespace

void FillTriangle(Canvas& c, float x0, float y0, float x1, float y1, float x2, float y2,
                  Rgb color) {
  int minX = static_cast<int>(std::min({x0, x1, x2})) - 1;
  int maxX = static_cast<int>(std::max({x0, x1, x2})) + 1;
  int minY = static_cast<int>(std::min({y0, y1, y2})) - 1;
  int maxY = static_cast<int>(std::max({y0, y1, y2})) + 1;
  for (int y = minY; y <= maxY; ++y) {
    for (int x = minX; x <= maxX; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float a = EdgeSide(x0, y0, x1, y1, px, py);
      float b = EdgeSide(x1, y1, x2, y2, px, py);
      float d = EdgeSide(x2, y2, x0, y0, px, py);
      // A centre counts as inside when all three signs agree in either direction, so clockwise and
      // anticlockwise vertex orders fill the same pixels. Zero counts as inside, so centres
      // exactly on an edge are painted.
      bool allPos = a >= 0 && b >= 0 && d >= 0;
      bool allNeg = a <= 0 && b <= 0 && d <= 0;
      if (allPos || allNeg) SetPixel(c, x, y, color);
    }
  }
}

void Blit(Canvas& dst, const Canvas& src, int x, int y, const Rgb* skip) {
  for (int yy = 0; yy < src.height; ++yy) {
    for (int xx = 0; xx < src.width; ++xx) {
      Rgb p = GetPixel(src, xx, yy);
      // With a null `skip` every source pixel is copied; source pixels landing outside `dst` are
      // dropped by SetPixel.
      if (skip && p == *skip) continue;
      SetPixel(dst, x + xx, y + yy, p);
    }
  }
}

void MirrorHorizontally(Canvas& c) {
  // Only the left half of each row is swapped with its mirror column; with an odd width the middle
  // column stays put.
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width / 2; ++x)
      std::swap(c.pixels[static_cast<size_t>(y) * c.width + x],
                c.pixels[static_cast<size_t>(y) * c.width + (c.width - 1 - x)]);
}

void OutlineShape(Canvas& c, Rgb key, Rgb outline) {
  // Neighbours are tested on this snapshot, not on `c`. Without it, pixels just turned to
  // `outline` would be seen as solid and the outline would grow thicker than one pixel.
  Canvas before = c;
  auto solid = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return false;
    Rgb p = GetPixel(before, x, y);
    // Pixels already in the outline colour are not solid, so painted shapes that use exactly that
    // colour get no outline around them. Neighbours off the canvas never count as solid.
    return !(p == key) && !(p == outline);
  };
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      if (!(GetPixel(before, x, y) == key)) continue;
      if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1))
        SetPixel(c, x, y, outline);
    }
  }
}

Rgb Mix(Rgb a, Rgb b, int t256) {
  t256 = std::clamp(t256, 0, 256);
  // Integer blend with truncation: Mix of 0 and 255 at t=128 gives 32640/256 = 127.
  auto m = [&](int p, int q) { return static_cast<uint8_t>((p * (256 - t256) + q * t256) / 256); };
  return Rgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Rgb Shade(Rgb c, int delta) {
  // Each channel is clamped to 0..255, so Shade(c, -50) on a channel of 30 gives 0.
  auto s = [&](int v) { return static_cast<uint8_t>(std::clamp(v + delta, 0, 255)); };
  return Rgb{s(c.r), s(c.g), s(c.b)};
}

namespace {
SDL_Surface* ToSurface(const Canvas& c) {
  // RGB24 keeps bytes in r, g, b order, matching the writes below. Rows are stepped by `pitch`
  // because a surface row may be longer than 3*width bytes.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < c.height; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < c.width; ++x) {
      Rgb p = GetPixel(c, x, y);
      row[3 * x] = p.r;
      row[3 * x + 1] = p.g;
      row[3 * x + 2] = p.b;
    }
  }
  SDL_UnlockSurface(s);
  return s;
}

int Report(int result, const std::string& path) {
  if (result != 0)
    std::fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(), SDL_GetError());
  // Any non-zero SDL result becomes -1 after SDL_GetError's text is printed with the path.
  return result == 0 ? 0 : -1;
}
}  // namespace

int SavePng(const Canvas& c, const std::string& path) {
  SDL_Surface* s = ToSurface(c);
  if (!s) return Report(-1, path);
  // The surface is freed whether the save succeeded or not; only the result code is kept.
  int r = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return Report(r, path);
}

int SaveBmp(const Canvas& c, const std::string& path) {
  SDL_Surface* s = ToSurface(c);
  if (!s) return Report(-1, path);
  int r = SDL_SaveBMP(s, path.c_str());
  SDL_FreeSurface(s);
  return Report(r, path);
}

int SaveJpg(const Canvas& c, const std::string& path, int quality) {
  SDL_Surface* s = ToSurface(c);
  if (!s) return Report(-1, path);
  int r = IMG_SaveJPG(s, path.c_str(), quality);
  SDL_FreeSurface(s);
  return Report(r, path);
}
