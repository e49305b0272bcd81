// Terrain cells of the map-chip sheet. The order here is the terrain table's row order.
// Pure black is the chips' transparent colour, so the darkest tone used is (8,8,8).

#include "tools/artgen/map_chips.h"

#include "tools/artgen/characters.h"

#include <iterator>

namespace {

// The cave mouth's interior uses kNearBlack rather than pure black, because pure black would turn
// into see-through holes in the chip.
constexpr Rgb kGrass{76, 150, 60};
constexpr Rgb kGrassDark{56, 122, 46};
constexpr Rgb kGrassLight{104, 178, 76};
constexpr Rgb kDirt{184, 148, 96};
constexpr Rgb kShallow{84, 168, 212};
constexpr Rgb kDeep{34, 66, 150};
constexpr Rgb kSand{226, 206, 142};
constexpr Rgb kWood{150, 98, 50};
constexpr Rgb kNearBlack{12, 10, 14};

// One cell being painted: the sheet and the cell's top-left corner.
struct Cell {
  // The sheet and rng are held by reference, so a Cell must not outlive the canvas and generator
  // it was built from.
  Canvas& sheet;
  int ox;  // pixels
  int oy;  // pixels
  // PaintMapChips passes one generator to every cell in index order. Each cell's random layout
  // therefore depends on how many draws all earlier painters made, and adding or removing a draw
  // in one painter changes every later cell.
  Rng& rng;
};

// Coordinates are cell-local. Any pixel outside 0..kChipSize-1 is dropped, so shapes that spill
// past an edge are clipped instead of bleeding into the neighbouring chip. Every helper below
// draws through this.
void Px(Cell& c, int x, int y, Rgb col) {
  if (x < 0 || y < 0 || x >= kChipSize || y >= kChipSize) return;
  SetPixel(c.sheet, c.ox + x, c.oy + y, col);
}
// A zero or negative width or height draws nothing. Parts of the rectangle off the cell are
// clipped pixel by pixel.
void Rect(Cell& c, int x, int y, int w, int h, Rgb col) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) Px(c, xx, yy, col);
}
// The test samples each pixel's centre (x + 0.5) against the ellipse, so Oval(c, 16, 16, 13, 13)
// fills pixels whose centre lies within 13 px of (16, 16). Callers pass positive radii because
// they are divisors.
void Oval(Cell& c, float cx, float cy, float rx, float ry, Rgb col) {
  for (int y = 0; y < kChipSize; ++y)
    for (int x = 0; x < kChipSize; ++x) {
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) Px(c, x, y, col);
    }
}
// The triangle is rasterised on a scratch cell-sized canvas with a marker colour, and only marked
// pixels are copied through Px. FillTriangle thus sees cell-local coordinates, and clipping stays
// inside the cell. The marker must differ from the scratch fill.
void Tri(Cell& c, float x0, float y0, float x1, float y1, float x2, float y2, Rgb col) {
  Canvas tmp = MakeCanvas(kChipSize, kChipSize, Rgb{});
  FillTriangle(tmp, x0, y0, x1, y1, x2, y2, Rgb{1, 1, 1});
  for (int y = 0; y < kChipSize; ++y)
    for (int x = 0; x < kChipSize; ++x)
      if (GetPixel(tmp, x, y) == Rgb{1, 1, 1}) Px(c, x, y, col);
}
// Uses the same scratch-and-marker approach as Tri, so DrawLine never writes into a neighbouring
// chip.
void Line(Cell& c, int x0, int y0, int x1, int y1, Rgb col) {
  Canvas tmp = MakeCanvas(kChipSize, kChipSize, Rgb{});
  DrawLine(tmp, x0, y0, x1, y1, Rgb{1, 1, 1});
  for (int y = 0; y < kChipSize; ++y)
    for (int x = 0; x < kChipSize; ++x)
      if (GetPixel(tmp, x, y) == Rgb{1, 1, 1}) Px(c, x, y, col);
}
// Base colour with scattered lighter and darker single pixels.
void Speckled(Cell& c, Rgb base, Rgb dark, Rgb light, int darkCount, int lightCount) {
  // The whole cell is overwritten first. Dark specks go before light ones, so a light speck wins
  // where two land on the same pixel, and the counts are upper bounds on visible specks.
  Rect(c, 0, 0, kChipSize, kChipSize, base);
  for (int i = 0; i < darkCount; ++i) {
    int x = RandomBelow(c.rng, kChipSize), y = RandomBelow(c.rng, kChipSize);
    Px(c, x, y, dark);
  }
  for (int i = 0; i < lightCount; ++i) {
    int x = RandomBelow(c.rng, kChipSize), y = RandomBelow(c.rng, kChipSize);
    Px(c, x, y, light);
  }
}

void GrassBase(Cell& c) {
  Speckled(c, kGrass, kGrassDark, kGrassLight, 70, 50);
  // Each tuft is three dark pixels: two at y, two apart, and one between them a row lower.
  for (int i = 0; i < 6; ++i) {  // tufts: a small "v"
    int x = 2 + RandomBelow(c.rng, 27), y = 3 + RandomBelow(c.rng, 26);
    Px(c, x, y, kGrassDark);
    Px(c, x + 2, y, kGrassDark);
    Px(c, x + 1, y + 1, kGrassDark);
  }
}

// GrassBase is also the ground under Hills, Flowers, Shrine and Monument, so changing it changes
// those chips too.
void Grass(Cell& c) { GrassBase(c); }

void Road(Cell& c) {
  Speckled(c, kDirt, Shade(kDirt, -28), Shade(kDirt, 22), 60, 40);
  for (int i = 0; i < 5; ++i) {  // pebbles
    int x = 2 + RandomBelow(c.rng, 27), y = 2 + RandomBelow(c.rng, 27);
    Rect(c, x, y, 2, 2, Rgb{140, 126, 110});
    Px(c, x, y, Rgb{196, 186, 170});
  }
}

// The trunk is drawn first and the two crown triangles cover its upper rows. The dark line at y +
// 14 gives the lower tier a shaded base, and the tree spans roughly x - 1 to x + 14.
void Tree(Cell& c, int x, int y, Rgb leaf) {  // (x, y): top of a conifer 12 px wide
  Rect(c, x + 5, y + 13, 3, 3, Rgb{96, 60, 30});
  Tri(c, x + 6.5f, y, x - 0.5f, y + 9, x + 13.5f, y + 9, leaf);
  Tri(c, x + 6.5f, y + 4, x - 1.5f, y + 14, x + 14.5f, y + 14, leaf);
  Line(c, x + 6, y + 1, x + 1, y + 8, Shade(leaf, 40));
  Line(c, x + 6, y + 5, x, y + 13, Shade(leaf, 40));
  Line(c, x - 1, y + 14, x + 14, y + 14, Shade(leaf, -30));
}

void Forest(Cell& c) {
  Speckled(c, kGrassDark, Shade(kGrassDark, -20), kGrass, 60, 30);
  Rgb leaf{30, 96, 44};
  // Later trees overwrite earlier ones, so the tree at (9, 15) sits in front. Parts of the trees
  // that extend past the cell edge are clipped.
  Tree(c, 1, 1, leaf);
  Tree(c, 17, 3, Shade(leaf, 8));
  Tree(c, 9, 15, Shade(leaf, -6));
}

void Hills(Cell& c) {
  GrassBase(c);
  Rgb hill{118, 164, 70};
  // Each hill is a darker oval one pixel lower, then the body oval, then a small highlight up and
  // to the left. Only a dark rim along the bottom remains visible.
  Oval(c, 10, 20, 9, 8, Shade(hill, -34));
  Oval(c, 10, 19, 9, 7, hill);
  Oval(c, 8, 16, 4, 3, Shade(hill, 26));
  Oval(c, 23, 25, 8, 6, Shade(hill, -34));
  Oval(c, 23, 24, 8, 5, hill);
  Oval(c, 21, 22, 3, 2, Shade(hill, 26));
  Oval(c, 22, 9, 6, 5, Shade(hill, -34));
  Oval(c, 22, 8, 6, 4, hill);
}

void Mountain(Cell& c) {
  Speckled(c, Rgb{120, 140, 72}, Rgb{96, 116, 60}, Rgb{140, 160, 90}, 60, 30);
  Rgb rockL{150, 132, 112}, rockR{104, 90, 78};
  // The two halves meet at x = 16: a lighter left flank and a darker right flank. The cap repeats
  // this split with two paler tones.
  Tri(c, 16, 1, 0, 31, 16, 31, rockL);
  Tri(c, 16, 1, 16, 31, 32, 31, rockR);
  Tri(c, 16, 1, 10.5f, 11, 21.5f, 11, Rgb{240, 244, 250});
  Tri(c, 16, 1, 16, 11, 21.5f, 11, Rgb{200, 208, 222});
  Line(c, 10, 11, 13, 13, Rgb{240, 244, 250});
  Line(c, 16, 12, 19, 11, Rgb{200, 208, 222});
  Line(c, 8, 22, 12, 18, Shade(rockL, -26));
  Line(c, 22, 19, 26, 25, Shade(rockR, -20));
}

// Each crest is a 4 px bar with one pixel dropped below each end, making a small arch 6 px wide
// starting at x.
void Waves(Cell& c, Rgb crest, int count) {
  for (int i = 0; i < count; ++i) {
    int x = RandomBelow(c.rng, 26), y = 2 + RandomBelow(c.rng, 28);
    Rect(c, x + 1, y, 4, 1, crest);
    Px(c, x, y + 1, crest);
    Px(c, x + 5, y + 1, crest);
  }
}

void Shallow(Cell& c) {
  Speckled(c, kShallow, Shade(kShallow, -14), Shade(kShallow, 14), 40, 40);
  for (int i = 0; i < 5; ++i) {  // sandy bottom shows through
    int x = 3 + RandomBelow(c.rng, 26), y = 3 + RandomBelow(c.rng, 26);
    // The casts are needed because Oval takes float centres.
    Oval(c, static_cast<float>(x), static_cast<float>(y), 2.5f, 1.5f, Rgb{130, 186, 200});
  }
  Waves(c, Rgb{196, 232, 244}, 5);
}

void Deep(Cell& c) {
  Speckled(c, kDeep, Shade(kDeep, -14), Shade(kDeep, 12), 50, 40);
  Waves(c, Rgb{90, 130, 206}, 6);
}

// Water goes down first and the deck covers rows 7 to 24. Planks are separated every 4 px, rails
// sit at rows 5 to 6 and 25 to 26, and a shadow line runs at row 27.
void BridgeAcross(Cell& c) {  // the deck runs left-right
  Speckled(c, kShallow, Shade(kShallow, -14), Shade(kShallow, 14), 30, 30);
  Waves(c, Rgb{196, 232, 244}, 3);
  Rect(c, 0, 7, 32, 18, kWood);
  for (int x = 0; x < 32; x += 4) Rect(c, x, 7, 1, 18, Shade(kWood, -40));
  for (int x = 2; x < 32; x += 8) Px(c, x, 9, Shade(kWood, 40));
  Rect(c, 0, 5, 32, 2, Rgb{110, 70, 36});
  Rect(c, 0, 25, 32, 2, Rgb{110, 70, 36});
  Rect(c, 0, 27, 32, 1, Rgb{30, 60, 90});
  // Posts fall at x = 3, 13 and 23. Each pair overlaps both rails, from rows 3 to 6 and 25 to 28.
  for (int x = 3; x < 32; x += 10) {
    Rect(c, x, 3, 2, 4, Rgb{92, 58, 30});
    Rect(c, x, 25, 2, 4, Rgb{92, 58, 30});
  }
}

// This is BridgeAcross with x and y swapped throughout, so the two chips line up when rotated.
void BridgeDown(Cell& c) {  // the deck runs up-down
  Speckled(c, kShallow, Shade(kShallow, -14), Shade(kShallow, 14), 30, 30);
  Waves(c, Rgb{196, 232, 244}, 3);
  Rect(c, 7, 0, 18, 32, kWood);
  for (int y = 0; y < 32; y += 4) Rect(c, 7, y, 18, 1, Shade(kWood, -40));
  for (int y = 2; y < 32; y += 8) Px(c, 9, y, Shade(kWood, 40));
  Rect(c, 5, 0, 2, 32, Rgb{110, 70, 36});
  Rect(c, 25, 0, 2, 32, Rgb{110, 70, 36});
  Rect(c, 27, 0, 1, 32, Rgb{30, 60, 90});
  for (int y = 3; y < 32; y += 10) {
    Rect(c, 3, y, 4, 2, Rgb{92, 58, 30});
    Rect(c, 25, y, 4, 2, Rgb{92, 58, 30});
  }
}

void Sand(Cell& c) {
  Speckled(c, kSand, Shade(kSand, -24), Shade(kSand, 16), 80, 40);
  for (int i = 0; i < 3; ++i) {  // ripples
    // The ripple rows start near 6, 16 and 26, one per ten-pixel band, with a small random jitter
    // added.
    int y = 6 + i * 10 + RandomBelow(c.rng, 3);
    int x = RandomBelow(c.rng, 12);
    Rect(c, x, y, 10 + RandomBelow(c.rng, 8), 1, Shade(kSand, -18));
  }
}

void Swamp(Cell& c) {
  Rgb mud{86, 96, 58};
  Speckled(c, mud, Shade(mud, -16), Shade(mud, 14), 60, 40);
  Oval(c, 10, 10, 7, 4, Rgb{52, 70, 54});
  Oval(c, 22, 22, 8, 4, Rgb{52, 70, 54});
  Oval(c, 9, 9, 3, 1.5f, Rgb{80, 104, 86});
  Oval(c, 21, 21, 3, 1.5f, Rgb{80, 104, 86});
  for (int i = 0; i < 4; ++i) {  // reeds
    int x = 3 + RandomBelow(c.rng, 26), y = 10 + RandomBelow(c.rng, 18);
    Rect(c, x, y, 1, 4, Rgb{132, 150, 70});
    Rect(c, x, y - 2, 1, 2, Rgb{110, 76, 40});
  }
}

void Cobbles(Cell& c) {
  Rgb mortar{120, 112, 100};
  Rect(c, 0, 0, 32, 32, mortar);
  for (int row = 0; row < 4; ++row) {
    // Odd rows shift by 4 px. Column -1 fills the left gap: in row 1 it starts at x = -4, its
    // stone spans -3 to 2, and only x 0 to 2 survives clipping. Column 3 in that row covers 29 to
    // 31.
    int shift = (row % 2) * 4;
    for (int col = -1; col < 4; ++col) {
      int x = col * 8 + shift, y = row * 8;
      // Subtracting half the bound spreads each stone's shade jitter around the base stone colour.
      // Every stone, clipped or not, uses one draw.
      Rgb stone = Shade(Rgb{186, 176, 156}, RandomBelow(c.rng, 24) - 12);
      Rect(c, x + 1, y + 1, 6, 6, stone);
      Rect(c, x + 1, y + 1, 6, 1, Shade(stone, 22));
      Rect(c, x + 1, y + 6, 6, 1, Shade(stone, -22));
    }
  }
}

void Town(Cell& c) { Cobbles(c); }

// A building on paving: roof colour, wall colour, and whether it carries a shop sign.
void Building(Cell& c, Rgb roof, Rgb wall, bool shop) {
  // The order matters. The wall top at row 14 is hidden under the roof triangle, whose base is at
  // row 15, and the dark eaves line is drawn last along that base.
  Cobbles(c);
  Rect(c, 4, 14, 24, 16, wall);
  Rect(c, 4, 29, 24, 1, Shade(wall, -50));
  Tri(c, 16, 2, 1, 15, 31, 15, roof);
  Line(c, 16, 2, 1, 15, Shade(roof, 40));
  Rect(c, 1, 15, 31, 1, Shade(roof, -50));
  Rect(c, 13, 20, 6, 10, Rgb{100, 62, 34});
  Px(c, 17, 25, Rgb{230, 200, 90});
  if (shop) {
    // The shop's sign and bracket take the place of the house's left window. The awning stripes
    // are drawn over the roof.
    Rect(c, 6, 18, 6, 2, Rgb{110, 80, 40});         // bracket
    Oval(c, 9, 23, 3.5f, 3.5f, Rgb{236, 196, 60});  // coin sign
    Oval(c, 9, 23, 1.5f, 1.5f, Rgb{170, 120, 30});
    Rect(c, 21, 19, 5, 4, Rgb{240, 230, 160});  // lit window
    Rect(c, 7, 8, 18, 4, Rgb{236, 236, 236});   // awning stripes
    for (int x = 7; x < 25; x += 4) Rect(c, x, 8, 2, 4, Rgb{200, 40, 40});
  } else {
    Rect(c, 6, 18, 5, 4, Rgb{120, 170, 210});
    Rect(c, 21, 18, 5, 4, Rgb{120, 170, 210});
    Rect(c, 8, 18, 1, 4, Shade(wall, -40));
    Rect(c, 23, 18, 1, 4, Shade(wall, -40));
  }
}

void House(Cell& c) { Building(c, Rgb{176, 60, 44}, Rgb{230, 214, 180}, false); }
void Shop(Cell& c) { Building(c, Rgb{50, 88, 170}, Rgb{236, 222, 186}, true); }

void CastleFloor(Cell& c) {
  Rgb slab{122, 116, 134};
  Rect(c, 0, 0, 32, 32, Shade(slab, -34));
  for (int y = 0; y < 32; y += 16)
    for (int x = 0; x < 32; x += 16) {
      // Tiles alternate in a 2x2 checker. (0,0) and (16,16) give (x + y) / 16 % 2 = 0, so they
      // stay at the base slab colour, while (16,0) and (0,16) give 1 and are shaded by 12.
      Rgb s = Shade(slab, ((x + y) / 16 % 2) * 12);
      Rect(c, x + 1, y + 1, 14, 14, s);
      Rect(c, x + 1, y + 1, 14, 1, Shade(s, 20));
    }
  for (int i = 0; i < 12; ++i) {
    int x = RandomBelow(c.rng, 32), y = RandomBelow(c.rng, 32);
    Px(c, x, y, Shade(slab, -20));
  }
}

// Mortar is the background and each brick is 14x6 inside a 16x8 slot. Odd rows shift by 8, and
// column -1 supplies the left half-brick there. Fully off-cell bricks still draw a random number,
// so each call always makes 16 draws.
void Bricks(Cell& c, Rgb brick) {
  Rect(c, 0, 0, 32, 32, Shade(brick, -50));
  for (int row = 0; row < 4; ++row) {
    int shift = (row % 2) * 8;
    for (int col = -1; col < 3; ++col) {
      int x = col * 16 + shift, y = row * 8;
      Rgb b = Shade(brick, RandomBelow(c.rng, 18) - 9);
      Rect(c, x + 1, y + 1, 14, 6, b);
      Rect(c, x + 1, y + 1, 14, 1, Shade(b, 24));
    }
  }
}

void CastleWall(Cell& c) {
  Bricks(c, Rgb{132, 128, 140});
  // This punches dark notches 4 px wide and 3 px deep at x = 0, 8, 16 and 24 along the top edge.
  for (int x = 0; x < 32; x += 8) Rect(c, x, 0, 4, 3, Rgb{72, 70, 84});  // crenels
}

void RockBase(Cell& c) {
  Rgb rock{118, 104, 90};
  Rect(c, 0, 0, 32, 32, Shade(rock, -40));
  // i % 3 selects the column and i / 3 the row. Boulder centres fall near 4, 15 and 26 on each
  // axis plus jitter, and each boulder makes three draws.
  for (int i = 0; i < 9; ++i) {
    float x = 4.0f + (i % 3) * 11 + RandomBelow(c.rng, 4);
    float y = 4.0f + (i / 3) * 11 + RandomBelow(c.rng, 4);
    Rgb r = Shade(rock, RandomBelow(c.rng, 24) - 12);
    Oval(c, x, y, 6, 5, r);
    Oval(c, x - 1.5f, y - 1.5f, 3, 2, Shade(r, 24));
  }
}

void CaveMouth(Cell& c) {
  RockBase(c);
  // The darker ring is drawn first, then a slightly smaller near-black opening one pixel lower,
  // which leaves a rim around the top.
  Oval(c, 16, 24, 11, 14, Rgb{60, 50, 44});
  Oval(c, 16, 25, 9, 12, kNearBlack);
  Rect(c, 5, 28, 22, 4, Rgb{90, 78, 66});
  Rect(c, 7, 28, 18, 1, Rgb{60, 50, 44});
}

void CaveFloor(Cell& c) {
  Rgb floor{76, 66, 62};
  Speckled(c, floor, Shade(floor, -18), Shade(floor, 14), 70, 40);
  for (int i = 0; i < 4; ++i) {
    int x = 2 + RandomBelow(c.rng, 27), y = 2 + RandomBelow(c.rng, 27);
    Rect(c, x, y, 3, 2, Rgb{104, 94, 88});
    Px(c, x, y, Rgb{130, 120, 112});
  }
}

// RockWall and CaveMouth share RockBase, so cave entrances match the surrounding rock.
void RockWall(Cell& c) { RockBase(c); }

void Flowers(Cell& c) {
  GrassBase(c);
  const Rgb petals[] = {{232, 70, 80}, {250, 226, 80}, {246, 246, 246}, {200, 110, 230}};
  for (int i = 0; i < 14; ++i) {
    int x = 2 + RandomBelow(c.rng, 28), y = 2 + RandomBelow(c.rng, 28);
    // The random index bound equals the petal array's length, so the pick stays inside the array.
    Rgb p = petals[RandomBelow(c.rng, 4)];
    Px(c, x, y - 1, p);
    Px(c, x - 1, y, p);
    Px(c, x + 1, y, p);
    Px(c, x, y + 1, p);
    // The centre pixel is drawn after the four petals, so it always shows the yellow heart.
    Px(c, x, y, Rgb{250, 200, 60});
  }
}

void Shrine(Cell& c) {
  GrassBase(c);
  Rect(c, 6, 27, 20, 3, Rgb{128, 124, 120});  // base step
  Rect(c, 8, 13, 3, 14, Rgb{196, 60, 40});    // pillars
  Rect(c, 21, 13, 3, 14, Rgb{196, 60, 40});
  Rect(c, 3, 8, 26, 3, Rgb{196, 60, 40});  // lintel
  Rect(c, 2, 6, 28, 2, Rgb{60, 40, 36});
  Rect(c, 6, 12, 20, 2, Rgb{176, 50, 34});
  Rect(c, 13, 18, 6, 9, Rgb{170, 166, 158});  // stone in the middle
  Rect(c, 13, 18, 6, 1, Rgb{210, 206, 200});
  Px(c, 16, 21, Rgb{120, 220, 250});
}

void CastleGate(Cell& c) {
  Bricks(c, Rgb{132, 128, 140});
  // An oval joined to a rectangle makes a round-topped arch. The smaller door shape is inset by 2
  // px, leaving a dark frame.
  Oval(c, 16, 18, 10, 12, Rgb{70, 64, 74});
  Rect(c, 6, 18, 20, 14, Rgb{70, 64, 74});
  Oval(c, 16, 19, 8, 10, Rgb{120, 76, 40});
  Rect(c, 8, 19, 16, 13, Rgb{120, 76, 40});
  for (int x = 10; x < 24; x += 4) Rect(c, x, 11, 1, 21, Rgb{84, 52, 28});
  Rect(c, 8, 22, 16, 1, Rgb{60, 60, 66});
  Rect(c, 8, 28, 16, 1, Rgb{60, 60, 66});
}

void Wasteland(Cell& c) {
  Rgb ground{92, 70, 84};
  Speckled(c, ground, Shade(ground, -18), Shade(ground, 14), 70, 40);
  for (int i = 0; i < 3; ++i) {  // cracks
    int x = 2 + RandomBelow(c.rng, 24), y = 2 + RandomBelow(c.rng, 24);
    Line(c, x, y, x + 4, y + 3, Rgb{44, 30, 40});
    Line(c, x + 4, y + 3, x + 3, y + 7, Rgb{44, 30, 40});
  }
  for (int i = 0; i < 3; ++i) {  // embers
    int x = 2 + RandomBelow(c.rng, 28), y = 2 + RandomBelow(c.rng, 28);
    Px(c, x, y, Rgb{230, 110, 60});
  }
}

void Altar(Cell& c) {
  CastleFloor(c);
  Rgb glow{170, 80, 220};
  // Alternating glow and dark discs with radii 13, 11, 7 and 5 leave two glowing rings 2 px wide
  // around a dark centre.
  Oval(c, 16, 16, 13, 13, glow);
  Oval(c, 16, 16, 11, 11, Rgb{60, 30, 70});
  Oval(c, 16, 16, 7, 7, glow);
  Oval(c, 16, 16, 5, 5, Rgb{60, 30, 70});
  Tri(c, 16, 6, 8, 21, 24, 21, Rgb{200, 130, 240});
  // The smaller dark triangle inside the glowing one turns it into an outline.
  Tri(c, 16, 9, 10.5f, 19, 21.5f, 19, Rgb{60, 30, 70});
}

void Chest(Cell& c) {
  CaveFloor(c);
  Rgb wood{150, 88, 40}, gold{232, 190, 70};
  Rect(c, 6, 12, 20, 15, wood);
  Rect(c, 6, 10, 20, 6, Shade(wood, 24));
  Rect(c, 6, 16, 20, 1, Shade(wood, -60));
  Rect(c, 6, 10, 2, 17, gold);
  Rect(c, 24, 10, 2, 17, gold);
  Rect(c, 14, 15, 4, 5, gold);
  Px(c, 15, 17, Rgb{60, 40, 20});
  Rect(c, 6, 27, 20, 1, Rgb{40, 34, 32});
}

void Monument(Cell& c) {
  GrassBase(c);
  Rgb slab{168, 170, 176};
  Oval(c, 16, 28, 11, 3, Rgb{60, 90, 50});
  Rect(c, 9, 6, 14, 22, Shade(slab, -40));
  Rect(c, 10, 5, 12, 22, slab);
  Oval(c, 16, 6, 6, 3, slab);
  Rect(c, 10, 5, 1, 22, Shade(slab, 30));
  Rect(c, 15, 10, 2, 10, Rgb{90, 120, 200});  // engraved glyph, faintly glowing
  Rect(c, 12, 13, 8, 2, Rgb{90, 120, 200});
  Rect(c, 13, 20, 6, 1, Rgb{90, 120, 200});
}

// A villager standing on the cell, feet near its bottom edge; the colour key is left out.
void Figure(Cell& c, Villager who) {
  Canvas f = PaintVillager(who);
  // The shadow is drawn before the figure so the figure covers it. The x offset of 4 equals (32 -
  // kFrameWidth) / 2, which centres a frame-wide figure, and colour-key pixels are skipped so the
  // paving shows through.
  Oval(c, 16, 29, 8, 2.5f, Rgb{70, 64, 58});  // shadow
  Blit(c.sheet, f, c.ox + 4, c.oy, &kColorKey);
}

// The elder at the door of his house: the doorstep and a lantern beside him.
void ElderAtDoor(Cell& c) {
  Cobbles(c);
  // This strip across the top stands for the house above the elder. The lantern glow at rows 5 to
  // 8 overlaps it.
  Rect(c, 0, 0, 32, 6, Rgb{150, 100, 60});  // the house's threshold above him
  Rect(c, 0, 6, 32, 1, Rgb{100, 64, 36});
  Rect(c, 2, 8, 3, 10, Rgb{70, 60, 50});  // lantern post
  Rect(c, 1, 5, 5, 4, Rgb{250, 220, 110});
  Figure(c, Villager::Elder);
}

void VillageGirl(Cell& c) {
  Cobbles(c);
  Oval(c, 5, 26, 3, 3, Rgb{232, 70, 80});  // a flower pot at her side
  Rect(c, 3, 27, 5, 4, Rgb{170, 90, 50});
  Figure(c, Villager::Girl);
}

void PortElder(Cell& c) {
  Cobbles(c);
  Rect(c, 0, 0, 32, 6, Rgb{120, 110, 150});
  Rect(c, 0, 6, 32, 1, Rgb{80, 70, 100});
  Figure(c, Villager::PortElder);
}

void Sailor(Cell& c) {
  Cobbles(c);
  Oval(c, 26, 24, 4, 6, Rgb{140, 96, 50});  // a barrel
  Rect(c, 22, 21, 8, 1, Rgb{80, 60, 40});
  Rect(c, 22, 27, 8, 1, Rgb{80, 60, 40});
  Figure(c, Villager::Sailor);
}

void Oracle(Cell& c) {
  Cobbles(c);
  // The outer disc shows only as a 2 px halo around the inner disc drawn over it.
  Oval(c, 16, 16, 15, 15, Rgb{200, 200, 236});  // moonlight about her
  Oval(c, 16, 16, 13, 13, Rgb{170, 166, 150});
  Figure(c, Villager::Oracle);
}

void Throne(Cell& c) {
  CastleFloor(c);
  Rect(c, 4, 28, 24, 3, Rgb{150, 30, 40});   // carpet
  Rect(c, 8, 4, 16, 16, Rgb{200, 160, 50});  // back
  Rect(c, 10, 6, 12, 12, Rgb{150, 30, 40});
  // The crest triangle sits on top of the throne back, reaching the top row of the cell.
  Tri(c, 16, 0, 10, 6, 22, 6, Rgb{220, 180, 60});
  Rect(c, 6, 18, 20, 6, Rgb{200, 160, 50});  // seat
  Rect(c, 8, 19, 16, 3, Rgb{170, 40, 50});
  Rect(c, 6, 24, 3, 6, Rgb{160, 120, 40});  // legs
  Rect(c, 23, 24, 3, 6, Rgb{160, 120, 40});
  Px(c, 16, 11, Rgb{120, 220, 250});  // the sealing gem
}

void Signpost(Cell& c) {
  Road(c);
  Rect(c, 15, 10, 3, 20, Rgb{110, 72, 38});  // post
  Rect(c, 4, 5, 24, 10, Rgb{196, 150, 90});  // board
  Rect(c, 4, 5, 24, 1, Rgb{226, 186, 126});
  Rect(c, 4, 14, 24, 1, Rgb{120, 80, 40});
  // The writing is three dark strokes at rows 8, 10 and 12.
  for (int y = 8; y < 13; y += 2) Rect(c, 7, y, 18, 1, Rgb{80, 52, 30});  // writing
  Oval(c, 16, 30, 5, 1.5f, Rgb{120, 96, 70});
}

using Painter = void (*)(Cell&);
// Row order of the terrain table.
constexpr Painter kPainters[] = {
    Grass,         // 0 grass
    Road,          // 1 road
    Forest,        // 2 forest
    Hills,         // 3 hills
    Mountain,      // 4 mountains
    Shallow,       // 5 shallow water
    Deep,          // 6 deep water
    BridgeAcross,  // 7 bridge, east-west
    BridgeDown,    // 8 bridge, north-south
    Sand,          // 9 sand
    Swamp,         // 10 swamp
    Town,          // 11 town paving
    House,         // 12 house
    Shop,          // 13 shop
    CastleFloor,   // 14 castle floor
    CastleWall,    // 15 castle wall
    CaveMouth,     // 16 cave mouth
    CaveFloor,     // 17 cave floor
    RockWall,      // 18 rock wall
    Flowers,       // 19 flower meadow
    Shrine,        // 20 shrine
    CastleGate,    // 21 castle gate
    Wasteland,     // 22 scorched land
    Altar,         // 23 altar (the dragon's dais)
    Chest,         // 24 treasure chest on cave floor
    Monument,      // 25 stone monument
    ElderAtDoor,   // 26 the elder at his door (town paving)
    VillageGirl,   // 27 the village girl (town paving)
    PortElder,     // 28 the port town's elder (town paving)
    Sailor,        // 29 the sailor (town paving)
    Oracle,        // 30 the oracle of the desert town (town paving)
    Throne,        // 31 the throne (castle floor)
    Signpost,      // 32 a signpost on the road
};

}  // namespace

// The count comes from the painter table, so adding a painter grows the sheet. A painter's index
// is its terrain row.
int MapChipCount() { return static_cast<int>(std::size(kPainters)); }

Canvas PaintMapChips() {
  // The division rounds up, so a partly filled last row still gets space. Cells past the last chip
  // keep the sheet's initial fill.
  int rows = (MapChipCount() + kChipsAcross - 1) / kChipsAcross;
  Canvas sheet = MakeCanvas(kChipsAcross * kChipSize, rows * kChipSize, Rgb{});
  // One generator serves the whole sheet and painters run in index order, so reordering kPainters
  // also changes the random details of later chips.
  Rng rng;
  for (int i = 0; i < MapChipCount(); ++i) {
    // Chip i goes to column i % kChipsAcross and row i / kChipsAcross, filling each row left to
    // right.
    Cell cell{sheet, (i % kChipsAcross) * kChipSize, (i / kChipsAcross) * kChipSize, rng};
    kPainters[i](cell);
  }
  return sheet;
}
