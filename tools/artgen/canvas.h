// A plain RGB pixel canvas and the few drawing primitives the art generator paints with.
// Everything here is integer or simple float arithmetic, so the output is the same on every
// build of the same libraries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Canvas {
  int width = 0;            // pixels
  int height = 0;           // pixels
  std::vector<Rgb> pixels;  // [y * width + x]
};

// A small deterministic random source (xorshift32); never seeded from the clock.
struct Rng {
  uint32_t state = 2463534242u;
};
uint32_t NextRandom(Rng& rng);
// Uniform in 0..n-1 (n > 0).
int RandomBelow(Rng& rng, int n);

Canvas MakeCanvas(int width, int height, Rgb fill);
Rgb GetPixel(const Canvas& c, int x, int y);        // off the canvas: black
void SetPixel(Canvas& c, int x, int y, Rgb color);  // off the canvas: ignored
void FillRect(Canvas& c, int x, int y, int w, int h, Rgb color);
// Filled ellipse centred on (cx, cy) with radii rx, ry (pixel centres inside are painted).
void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgb color);
// Straight line of one-pixel dots from (x0, y0) to (x1, y1), both ends included.
void DrawLine(Canvas& c, int x0, int y0, int x1, int y1, Rgb color);
// Filled triangle (pixel centres inside the three edges).
void FillTriangle(Canvas& c, float x0, float y0, float x1, float y1, float x2, float y2, Rgb color);
// Copies `src` onto `dst` at (x, y); pixels equal to `skip` are not copied.
void Blit(Canvas& dst, const Canvas& src, int x, int y, const Rgb* skip);
// Mirror left to right in place.
void MirrorHorizontally(Canvas& c);
// Every `key` pixel that touches (4-neighbour) a non-key pixel becomes `outline`.
void OutlineShape(Canvas& c, Rgb key, Rgb outline);

// Colour helpers: blend a..b by t in 0..256, and lighten/darken by an amount 0..255.
Rgb Mix(Rgb a, Rgb b, int t256);
Rgb Shade(Rgb c, int delta);

// Writers; each returns 0 or -1 (after printing why on standard error).
int SavePng(const Canvas& c, const std::string& path);
int SaveBmp(const Canvas& c, const std::string& path);
int SaveJpg(const Canvas& c, const std::string& path, int quality);
