// Character art: the hero first, then the monsters. Each look is painted facing up, right
// and down at three walk steps; facing left is the right-facing frame mirrored. Every frame
// gets a dark outline so that it reads on any terrain and at 3x in battle.

#include "tools/artgen/characters.h"

namespace {

// The colour OutlineShape paints around every frame. Painted parts in exactly this colour would
// get no outline of their own.
constexpr Rgb kOutline{26, 20, 30};
constexpr Rgb kEyeDark{20, 16, 24};
constexpr Rgb kWhite{246, 246, 240};

// The values match the sheet rows 0..2. Row 3, facing left, has no value: PaintFrame paints
// FaceRight and mirrors it.
enum Facing { FaceUp = 0, FaceRight = 1, FaceDown = 2 };

// One frame being painted: facing, walk step 0..2, and derived offsets.
struct Pose {
  int facing;
  int step;
  int swing;  // -1, 0, +1: which leg is forward
  int bob;    // 1 on the stride frames: the body sits one pixel lower
};

Pose MakePose(int facing, int step) {
  // Step 0 gives swing -1, step 1 gives 0, step 2 gives +1. So step 1 is the neutral standing
  // frame, and bob is 1 on steps 0 and 2.
  int swing = step == 0 ? -1 : (step == 2 ? 1 : 0);
  return Pose{facing, step, swing, swing != 0 ? 1 : 0};
}

// ---- people -------------------------------------------------------------------------

enum class Headwear { None, Hood, Helmet, Ears, Bandana };
enum class Weapon { None, Sword, Club, Dagger, GreatSword };

// The looks below are built by position, so their values must follow this field order: skin, hair,
// tunic, legs, boots, headwear, headwearColor, weapon, bones, cape, capeColor, eye.
struct PersonLook {
  Rgb skin, hair, tunic, legs, boots;
  Headwear headwear;
  Rgb headwearColor;
  Weapon weapon;
  bool bones;  // a skeleton: ribs instead of a tunic, dark eye sockets
  bool cape;
  Rgb capeColor;
  Rgb eye;
};

// (handX, handY) is the grip. Blades and clubs extend upward from it, so a higher hand lifts the
// whole weapon.
void PaintWeapon(Canvas& f, const PersonLook& look, const Pose& p, int handX, int handY) {
  Rgb blade{212, 220, 232}, hilt{214, 170, 60}, wood{128, 84, 44};
  switch (look.weapon) {
    case Weapon::None: break;
    case Weapon::Sword:
      // Sword: a 2x9 blade above the grip plus a tip pixel, a 4-wide crossguard just above the
      // hand, and a 2x2 brown grip in the hand.
      FillRect(f, handX, handY - 9, 2, 9, blade);
      SetPixel(f, handX, handY - 10, blade);
      FillRect(f, handX - 1, handY - 1, 4, 1, hilt);
      FillRect(f, handX, handY, 2, 2, Rgb{120, 70, 40});
      break;
    case Weapon::Club:
      FillRect(f, handX, handY - 7, 2, 8, wood);
      FillEllipse(f, handX + 1.0f, handY - 9.0f, 2.5f, 3.0f, Shade(wood, -10));
      SetPixel(f, handX - 1, handY - 10, Rgb{200, 200, 200});
      break;
    case Weapon::Dagger:
      FillRect(f, handX, handY - 5, 1, 5, blade);
      FillRect(f, handX - 1, handY, 3, 1, Rgb{90, 70, 50});
      break;
    case Weapon::GreatSword:
      FillRect(f, handX, handY - 14, 3, 14, Rgb{150, 150, 170});
      FillRect(f, handX + 1, handY - 14, 1, 13, Rgb{200, 200, 220});
      FillRect(f, handX - 2, handY - 1, 7, 2, Rgb{110, 40, 120});
      break;
  }
  (void)p;
}

void PaintPersonHead(Canvas& f, const PersonLook& look, const Pose& p, float cx, float cy) {
  Rgb skin = look.skin;
  // The face disc has radius 5.5. Ears and hair are painted over it, and features last.
  FillEllipse(f, cx, cy, 5.5f, 5.5f, skin);
  if (look.headwear == Headwear::Ears) {
    // big pointed ears
    if (p.facing == FaceRight) {
      FillTriangle(f, cx - 3, cy - 1, cx - 8, cy - 5, cx - 3, cy + 2, skin);
    } else {
      FillTriangle(f, cx - 4, cy - 1, cx - 10, cy - 5, cx - 4, cy + 2, skin);
      FillTriangle(f, cx + 4, cy - 1, cx + 10, cy - 5, cx + 4, cy + 2, skin);
    }
  }
  Rgb hair = look.hair;
  switch (look.headwear) {
    case Headwear::None:
    case Headwear::Ears:
      // A look whose hair equals its skin, as the goblin and skeleton have, gets no hair shape at
      // all.
      if (!(hair == skin)) {
        if (p.facing == FaceUp) {
          // Seen from behind, hair covers the whole face disc.
          FillEllipse(f, cx, cy, 5.5f, 5.5f, hair);
        } else if (p.facing == FaceDown) {
          FillEllipse(f, cx, cy - 2.0f, 5.5f, 3.5f, hair);
          FillRect(f, static_cast<int>(cx) - 5, static_cast<int>(cy) - 3, 3, 5, hair);
          FillRect(f, static_cast<int>(cx) + 3, static_cast<int>(cy) - 3, 3, 5, hair);
          SetPixel(f, static_cast<int>(cx) - 1, static_cast<int>(cy) - 1, hair);
        } else {
          FillEllipse(f, cx - 1.0f, cy - 1.5f, 5.0f, 4.5f, hair);
          FillRect(f, static_cast<int>(cx) - 6, static_cast<int>(cy) - 2, 4, 6, hair);
        }
      }
      break;
    case Headwear::Hood:
    case Headwear::Bandana: {
      Rgb hood = look.headwearColor;
      if (p.facing == FaceUp) {
        FillEllipse(f, cx, cy, 6.5f, 6.5f, hood);
      } else if (look.headwear == Headwear::Hood) {
        FillEllipse(f, cx, cy - 0.5f, 6.5f, 6.5f, hood);
        FillEllipse(f, p.facing == FaceRight ? cx + 1.5f : cx, cy + 1.0f, 4.0f, 4.0f, skin);
      } else {
        FillEllipse(f, cx, cy - 2.5f, 5.8f, 3.5f, hood);
        if (p.facing == FaceRight)
          FillRect(f, static_cast<int>(cx) - 8, static_cast<int>(cy) - 2, 3, 2, hood);
      }
      break;
    }
    case Headwear::Helmet: {
      Rgb metal = look.headwearColor;
      // The helmet covers the whole head. The visor slit shows only the look's eye colour, facing
      // down or right, and the early return skips the face code below.
      FillEllipse(f, cx, cy, 6.0f, 6.0f, metal);
      FillRect(f, static_cast<int>(cx) - 6, static_cast<int>(cy) - 1, 12, 2, Shade(metal, 30));
      FillRect(f, static_cast<int>(cx) - 1, static_cast<int>(cy) - 11, 3, 5,
               Rgb{190, 40, 50});  // plume
      FillRect(f, static_cast<int>(cx) - 3, static_cast<int>(cy) - 9, 2, 2, Rgb{190, 40, 50});
      if (p.facing == FaceDown) {
        FillRect(f, static_cast<int>(cx) - 4, static_cast<int>(cy) + 1, 8, 2, kEyeDark);
        SetPixel(f, static_cast<int>(cx) - 2, static_cast<int>(cy) + 1, look.eye);
        SetPixel(f, static_cast<int>(cx) + 2, static_cast<int>(cy) + 1, look.eye);
      } else if (p.facing == FaceRight) {
        FillRect(f, static_cast<int>(cx) + 1, static_cast<int>(cy) + 1, 5, 2, kEyeDark);
        SetPixel(f, static_cast<int>(cx) + 3, static_cast<int>(cy) + 1, look.eye);
      }
      return;  // no face under the helmet
    }
  }
  // Feature positions use the truncated centre. Only facing down and right draw a face; facing up
  // shows the back of the head.
  int ix = static_cast<int>(cx), iy = static_cast<int>(cy);
  if (p.facing == FaceDown) {
    Rgb eye = look.bones ? kEyeDark : look.eye;
    // Skeletons get 2-pixel-wide dark sockets and a teeth line instead of 1-pixel eyes in their
    // eye colour.
    int size = look.bones ? 2 : 1;
    FillRect(f, ix - 3, iy + 1, size, 2, eye);
    FillRect(f, ix + 2, iy + 1, size, 2, eye);
    if (look.bones) FillRect(f, ix - 1, iy + 4, 3, 1, kEyeDark);  // teeth line
  } else if (p.facing == FaceRight) {
    Rgb eye = look.bones ? kEyeDark : look.eye;
    FillRect(f, ix + 3, iy + 1, look.bones ? 2 : 1, 2, eye);
    SetPixel(f, ix + 6, iy + 2, skin);  // nose
  }
}

void PaintPerson(Canvas& f, const PersonLook& look, const Pose& p) {
  // Legs and boots stay at fixed rows, while the body, arms and head add `b`. So on stride frames
  // the body sinks one pixel onto the legs.
  const int b = p.bob;
  Rgb tunic = look.tunic;
  if (p.facing == FaceRight) {
    // legs: one in front, one behind, spread by the swing
    int front = 11 + 2 * p.swing, back = 11 - 2 * p.swing;
    FillRect(f, back, 22, 3, 7, Shade(look.legs, -30));
    FillRect(f, back, 28, 4, 2, Shade(look.boots, -30));
    FillRect(f, front, 22, 3, 7, look.legs);
    FillRect(f, front, 28, 4, 2, look.boots);
    // The cape goes down before the tunic, so it shows only where it sticks out behind the body.
    if (look.cape) FillRect(f, 7, 14 + b, 4, 10, look.capeColor);
    FillRect(f, 9, 14 + b, 7, 9, tunic);
    if (look.bones) {
      // A skeleton overpaints the tunic with a dark chest and draws bone-coloured ribs (its skin
      // colour) on every other row.
      FillRect(f, 9, 14 + b, 7, 9, Rgb{60, 56, 64});
      for (int y = 15; y < 21; y += 2) FillRect(f, 10, y + b, 5, 1, look.skin);
    }
    FillRect(f, 9, 21 + b, 7, 1, Shade(tunic, -50));
    // The visible arm swings opposite to the front leg: handX = 11 - 2*swing.
    int handX = 11 + 2 * -p.swing;
    FillRect(f, handX, 15 + b, 3, 6, Shade(tunic, -20));
    FillRect(f, handX, 21 + b, 3, 2, look.skin);
    // The head is painted after the body so it covers the top of the tunic, and the weapon last so
    // it lies over everything.
    PaintPersonHead(f, look, p, 12.5f, 8.0f + b);
    PaintWeapon(f, look, p, handX + 3, 21 + b);
    return;
  }
  // facing up or down: legs side by side, the lifted one shorter
  int leftLift = p.swing < 0 ? 2 : 0, rightLift = p.swing > 0 ? 2 : 0;
  FillRect(f, 8, 22, 3, 7 - leftLift, look.legs);
  FillRect(f, 8, 28 - leftLift, 3, 2, look.boots);
  FillRect(f, 13, 22, 3, 7 - rightLift, look.legs);
  FillRect(f, 13, 28 - rightLift, 3, 2, look.boots);
  // Facing down, the cape lies behind the tunic and shows one pixel on each side. Facing up it is
  // painted later, over the tunic and arms.
  if (look.cape && p.facing == FaceDown) FillRect(f, 6, 14 + b, 12, 10, look.capeColor);
  FillRect(f, 7, 14 + b, 10, 9, tunic);
  if (look.bones) {
    FillRect(f, 7, 14 + b, 10, 9, Rgb{60, 56, 64});
    FillRect(f, 11, 14 + b, 2, 9, look.skin);
    for (int y = 15; y < 21; y += 2) FillRect(f, 8, y + b, 8, 1, look.skin);
  } else {
    FillRect(f, 11, 15 + b, 2, 5, Shade(tunic, 26));
  }
  FillRect(f, 7, 21 + b, 10, 1, Shade(tunic, -50));
  // arms swing opposite to the legs
  int leftArm = 15 + b + p.swing, rightArm = 15 + b - p.swing;
  FillRect(f, 5, leftArm, 2, 6, Shade(tunic, -20));
  FillRect(f, 5, leftArm + 6, 2, 2, look.skin);
  FillRect(f, 17, rightArm, 2, 6, Shade(tunic, -20));
  FillRect(f, 17, rightArm + 6, 2, 2, look.skin);
  if (look.cape && p.facing == FaceUp) FillRect(f, 6, 13 + b, 12, 11, look.capeColor);
  PaintPersonHead(f, look, p, 12.0f, 8.0f + b);
  // The weapon sits at the hand's lower skin row: in the screen-right hand facing down, and the
  // screen-left hand facing up.
  if (p.facing == FaceDown)
    PaintWeapon(f, look, p, 18, rightArm + 7);
  else
    PaintWeapon(f, look, p, 5, leftArm + 7);
}

// ---- monsters -----------------------------------------------------------------------

void PaintSlime(Canvas& f, const Pose& p, Rgb body) {
  // Squash and stretch by step: 9x7, then a tall 8x8, then a flat 9.5x6.5. cy = 29 - ry keeps the
  // bottom at row 29; step 1 gives cy=21, for example.
  float rx = p.step == 0 ? 9.0f : (p.step == 2 ? 9.5f : 8.0f);
  float ry = p.step == 0 ? 7.0f : (p.step == 2 ? 6.5f : 8.0f);
  float cy = 29.0f - ry;
  // The small peak on top is drawn before the body disc, which covers its base.
  FillTriangle(f, 12.0f, cy - ry - 4.0f, 8.0f, cy - ry + 3.0f, 16.0f, cy - ry + 3.0f, body);
  FillEllipse(f, 12.0f, cy, rx, ry, body);
  // The rectangle squares off the lower half, so the slime sits on a flat base instead of an oval
  // tip.
  FillRect(f, static_cast<int>(12 - rx + 1), static_cast<int>(cy), static_cast<int>(2 * rx - 2),
           static_cast<int>(ry), body);
  FillEllipse(f, 12.0f, cy + ry * 0.5f, rx - 1.0f, ry * 0.5f, Shade(body, -30));
  FillEllipse(f, 8.5f, cy - ry * 0.45f, 2.0f, 1.6f, Mix(body, kWhite, 190));
  int ey = static_cast<int>(cy);
  if (p.facing == FaceDown) {
    FillRect(f, 8, ey - 1, 2, 3, kEyeDark);
    FillRect(f, 14, ey - 1, 2, 3, kEyeDark);
    SetPixel(f, 8, ey - 1, kWhite);
    SetPixel(f, 14, ey - 1, kWhite);
    FillRect(f, 10, ey + 3, 4, 1, Shade(body, -70));
  } else if (p.facing == FaceRight) {
    FillRect(f, 14, ey - 1, 2, 3, kEyeDark);
    FillRect(f, 18, ey - 1, 2, 3, kEyeDark);
    SetPixel(f, 14, ey - 1, kWhite);
    SetPixel(f, 18, ey - 1, kWhite);
  }
}

void PaintBat(Canvas& f, const Pose& p) {
  Rgb body{94, 64, 120}, wing{70, 46, 96};
  // The body drifts down one pixel per step (cy 13, 14, 15).
  float cy = 13.0f + p.step;  // hovering
  // Wing tips run from 9 above the body centre on step 0 to 7 below it on step 2, one flap per
  // walk cycle.
  float tipY = p.step == 0 ? cy - 9 : (p.step == 1 ? cy - 1 : cy + 7);
  bool side = p.facing == FaceRight;
  // Facing right, the tips are pulled in toward the body, which narrows the wingspan.
  float leftTip = side ? 4.0f : 0.5f, rightTip = side ? 20.0f : 23.5f;
  FillTriangle(f, 12, cy - 2, leftTip, tipY, 10, cy + 5, wing);
  FillTriangle(f, 12, cy - 2, rightTip, tipY, 14, cy + 5, wing);
  FillTriangle(f, 7, cy + 1, leftTip, tipY, 4, cy + 5, Shade(wing, -20));
  FillTriangle(f, 17, cy + 1, rightTip, tipY, 20, cy + 5, Shade(wing, -20));
  FillEllipse(f, 12.0f, cy, 4.5f, 5.0f, body);
  FillTriangle(f, 8, cy - 3, 9, cy - 9, 11, cy - 4, body);
  FillTriangle(f, 16, cy - 3, 15, cy - 9, 13, cy - 4, body);
  FillRect(f, 10, static_cast<int>(cy) + 5, 1, 3, Shade(body, -30));
  FillRect(f, 13, static_cast<int>(cy) + 5, 1, 3, Shade(body, -30));
  int ey = static_cast<int>(cy) - 1;
  if (p.facing == FaceDown) {
    FillRect(f, 9, ey, 2, 2, Rgb{250, 60, 60});
    FillRect(f, 13, ey, 2, 2, Rgb{250, 60, 60});
    SetPixel(f, 10, ey + 3, kWhite);
    SetPixel(f, 13, ey + 3, kWhite);
  } else if (p.facing == FaceRight) {
    FillRect(f, 14, ey, 2, 2, Rgb{250, 60, 60});
  }
}

void PaintWolf(Canvas& f, const Pose& p, Rgb fur) {
  Rgb belly = Shade(fur, 40), dark = Shade(fur, -40);
  // Facing right, far legs are painted darker before the body, and near legs after it. Each pair
  // moves 2*swing pixels in opposite directions.
  if (p.facing == FaceRight) {
    int a = p.swing;
    FillTriangle(f, 3, 18, 0, 11 + a, 5, 16, fur);  // tail
    FillRect(f, 5 + 2 * a, 22, 2, 7, dark);         // far legs
    FillRect(f, 14 - 2 * a, 22, 2, 7, dark);
    FillEllipse(f, 10.0f, 19.0f, 7.5f, 5.0f, fur);  // body
    FillEllipse(f, 10.0f, 21.5f, 5.5f, 2.0f, belly);
    FillRect(f, 6 - 2 * a, 22, 2, 8, fur);  // near legs
    FillRect(f, 15 + 2 * a, 22, 2, 8, fur);
    FillEllipse(f, 17.0f, 13.0f, 4.5f, 4.0f, fur);  // head
    FillRect(f, 18, 13, 6, 3, fur);                 // snout
    FillRect(f, 19, 15, 4, 1, belly);
    SetPixel(f, 23, 13, kEyeDark);
    FillTriangle(f, 14, 11, 15, 5, 17, 10, fur);   // ear
    FillRect(f, 18, 11, 2, 1, Rgb{250, 210, 60});  // eye
    return;
  }
  // Seen from behind: the back, dark hind legs, a tail swinging 4*swing pixels, ears and a dark
  // spine line.
  if (p.facing == FaceUp) {
    FillEllipse(f, 12.0f, 21.0f, 7.0f, 7.5f, fur);
    FillRect(f, 7 + p.swing, 25, 3, 5, dark);
    FillRect(f, 14 - p.swing, 25, 3, 5, dark);
    FillTriangle(f, 12, 24, 8 + 4 * p.swing, 31, 16 + 4 * p.swing, 31, Shade(fur, 10));  // tail
    FillEllipse(f, 12.0f, 11.0f, 5.5f, 5.0f, fur);
    FillTriangle(f, 7, 9, 8, 2, 11, 7, fur);
    FillTriangle(f, 17, 9, 16, 2, 13, 7, fur);
    FillRect(f, 11, 13, 2, 8, dark);
    return;
  }
  // Front view: the lifted front leg is raised by one pixel on the same rule as the people's legs.
  // The face goes on last.
  FillEllipse(f, 12.0f, 21.0f, 7.0f, 6.0f, fur);          // body behind
  FillRect(f, 7, 22 - (p.swing < 0 ? 1 : 0), 3, 8, fur);  // front legs
  FillRect(f, 14, 22 - (p.swing > 0 ? 1 : 0), 3, 8, fur);
  FillRect(f, 7, 29 - (p.swing < 0 ? 1 : 0), 3, 1, dark);
  FillRect(f, 14, 29 - (p.swing > 0 ? 1 : 0), 3, 1, dark);
  FillEllipse(f, 12.0f, 20.0f, 3.0f, 5.0f, belly);
  FillEllipse(f, 12.0f, 12.0f, 6.0f, 5.5f, fur);  // head
  FillTriangle(f, 6, 10, 7, 2, 10, 7, fur);
  FillTriangle(f, 18, 10, 17, 2, 14, 7, fur);
  SetPixel(f, 8, 6, Rgb{220, 140, 150});
  SetPixel(f, 16, 6, Rgb{220, 140, 150});
  FillEllipse(f, 12.0f, 15.0f, 3.0f, 2.5f, belly);  // muzzle
  FillRect(f, 11, 13, 2, 2, kEyeDark);              // nose
  FillRect(f, 8, 10, 2, 2, Rgb{250, 210, 60});
  FillRect(f, 14, 10, 2, 2, Rgb{250, 210, 60});
  SetPixel(f, 9, 11, kEyeDark);
  SetPixel(f, 14, 11, kEyeDark);
}

void PaintSnake(Canvas& f, const Pose& p) {
  Rgb scale{80, 150, 60}, belly{200, 200, 110}, dark{50, 100, 40};
  // Each coil is a dark ellipse with a slightly smaller scale-coloured one on top, which leaves a
  // dark rim along its lower edge.
  FillEllipse(f, 12.0f, 27.0f, 9.0f, 3.5f, dark);
  FillEllipse(f, 12.0f, 26.0f, 8.5f, 3.0f, scale);
  FillEllipse(f, 12.0f, 22.5f, 6.5f, 2.8f, dark);
  FillEllipse(f, 12.0f, 21.5f, 6.0f, 2.5f, scale);
  for (int x = 5; x < 20; x += 4) SetPixel(f, x, 26, Shade(scale, 40));
  // Only the neck and head move: one pixel left on step 0 and right on step 2.
  int sway = p.swing;
  if (p.facing == FaceRight) {
    FillRect(f, 11 + sway, 11, 4, 10, scale);
    FillRect(f, 14 + sway, 12, 1, 9, belly);
    FillEllipse(f, 15.0f + sway, 10.0f, 5.0f, 3.5f, scale);
    FillRect(f, 17 + sway, 9, 2, 2, Rgb{250, 220, 40});
    SetPixel(f, 18 + sway, 9, kEyeDark);
    // The forked tongue shows on steps 0 and 2 but not on the standing step.
    if (p.step != 1) {
      FillRect(f, 20 + sway, 11, 3, 1, Rgb{220, 40, 60});
      SetPixel(f, 23 + sway, 10, Rgb{220, 40, 60});
    }
    return;
  }
  FillRect(f, 10 + sway, 11, 4, 10, scale);
  if (p.facing == FaceDown) FillRect(f, 11 + sway, 12, 2, 9, belly);
  FillEllipse(f, 12.0f + sway, 9.0f, 5.0f, 4.0f, scale);
  FillTriangle(f, 7 + sway, 8, 12 + sway, 3, 17 + sway, 8, scale);  // hood of the head
  if (p.facing == FaceDown) {
    FillRect(f, 9 + sway, 8, 2, 2, Rgb{250, 220, 40});
    FillRect(f, 14 + sway, 8, 2, 2, Rgb{250, 220, 40});
    SetPixel(f, 10 + sway, 8, kEyeDark);
    SetPixel(f, 14 + sway, 8, kEyeDark);
    if (p.step != 1) {
      FillRect(f, 12 + sway, 13, 1, 3, Rgb{220, 40, 60});
      SetPixel(f, 11 + sway, 16, Rgb{220, 40, 60});
      SetPixel(f, 13 + sway, 16, Rgb{220, 40, 60});
    }
  } else {
    for (int y = 6; y < 20; y += 3) SetPixel(f, 12 + sway, y, dark);
  }
}

void PaintMushroom(Canvas& f, const Pose& p) {
  Rgb cap{200, 50, 50}, stem{236, 222, 190};
  int b = p.bob;
  // Feet are drawn first and raised a pixel on the lifted side; the stem and cap bob with `b` over
  // them.
  FillRect(f, 8, 27 - (p.swing < 0 ? 1 : 0), 3, 3, Rgb{150, 120, 90});
  FillRect(f, 13, 27 - (p.swing > 0 ? 1 : 0), 3, 3, Rgb{150, 120, 90});
  FillEllipse(f, 12.0f, 21.0f + b, 6.0f, 7.0f, stem);
  FillEllipse(f, 12.0f, 12.0f + b, 11.0f, 7.5f, cap);
  // The 21-wide band flattens the cap's lower edge. The darker row under it is the cap's shadow on
  // the stem.
  FillRect(f, 2, 12 + b, 21, 3, cap);
  FillRect(f, 2, 15 + b, 21, 1, Shade(cap, -60));
  FillEllipse(f, 7.0f, 9.0f + b, 2.5f, 2.0f, kWhite);
  FillEllipse(f, 16.0f, 7.5f + b, 2.0f, 1.6f, kWhite);
  FillEllipse(f, 13.0f, 12.0f + b, 1.6f, 1.3f, kWhite);
  if (p.facing == FaceUp) FillEllipse(f, 11.0f, 6.0f + b, 2.0f, 1.5f, kWhite);
  if (p.facing == FaceDown) {
    FillRect(f, 9, 19 + b, 2, 3, kEyeDark);
    FillRect(f, 13, 19 + b, 2, 3, kEyeDark);
    FillRect(f, 10, 24 + b, 4, 1, Rgb{160, 90, 80});
  } else if (p.facing == FaceRight) {
    FillRect(f, 15, 19 + b, 2, 3, kEyeDark);
  }
}

void PaintGhost(Canvas& f, const Pose& p) {
  Rgb body{200, 220, 240}, shadow{150, 170, 210};
  // The ghost floats one pixel higher on step 1, the reverse of the people's bob.
  float cy = 12.0f + (p.step == 1 ? 0 : 1);
  FillEllipse(f, 12.0f, cy, 8.0f, 9.0f, body);
  FillRect(f, 4, static_cast<int>(cy), 16, 9, body);
  int tail = static_cast<int>(cy) + 9;
  // The four hem points shift right by 0, 1 or 2 pixels with the step, so the hem appears to
  // ripple.
  for (int i = 0; i < 4; ++i) {  // wavy hem, shifting with the step
    float x = 4.0f + i * 4.0f + (p.step == 0 ? 0.0f : (p.step == 1 ? 1.0f : 2.0f));
    FillTriangle(f, x, static_cast<float>(tail), x + 4.0f, static_cast<float>(tail), x + 2.0f,
                 static_cast<float>(tail + 4), body);
  }
  FillRect(f, 4, tail - 3, 16, 2, shadow);
  int ey = static_cast<int>(cy) - 1;
  if (p.facing == FaceDown) {
    FillEllipse(f, 9.0f, ey + 0.5f, 1.6f, 2.5f, Rgb{40, 30, 70});
    FillEllipse(f, 15.0f, ey + 0.5f, 1.6f, 2.5f, Rgb{40, 30, 70});
    FillEllipse(f, 12.0f, ey + 5.5f, 2.0f, 1.8f, Rgb{40, 30, 70});
    // The little arms move their tips with the swing, opposite to each other.
    FillTriangle(f, 3, cy + 2, 0, cy + 6 - p.swing, 5, cy + 5, body);
    FillTriangle(f, 21, cy + 2, 24, cy + 6 + p.swing, 19, cy + 5, body);
  } else if (p.facing == FaceRight) {
    FillEllipse(f, 16.0f, ey + 0.5f, 1.6f, 2.5f, Rgb{40, 30, 70});
    FillTriangle(f, 14, cy + 3, 23, cy + 5 + p.swing, 16, cy + 6, body);
  }
}

void PaintGolem(Canvas& f, const Pose& p) {
  Rgb stone{140, 132, 118}, dark{96, 90, 80}, moss{90, 130, 60};
  int b = p.bob;
  int leftLift = p.swing < 0 ? 2 : 0, rightLift = p.swing > 0 ? 2 : 0;
  // Facing right, the back leg (dark) moves -2*swing, the front leg +2*swing, and the near arm one
  // pixel with the swing. The only eye is on the head's front.
  if (p.facing == FaceRight) {
    FillRect(f, 8 - 2 * p.swing, 23, 5, 7, dark);
    FillRect(f, 11 + 2 * p.swing, 23, 5, 7, stone);
    FillRect(f, 5, 10 + b, 14, 14, stone);
    FillRect(f, 9 + p.swing, 13 + b, 6, 12, dark);
    FillRect(f, 10 + p.swing, 24 + b, 5, 3, stone);
    FillRect(f, 9, 4 + b, 9, 7, stone);
    FillRect(f, 15, 6 + b, 2, 2, Rgb{120, 240, 255});
    FillRect(f, 6, 12 + b, 3, 3, moss);
    return;
  }
  // Facing up or down, legs shorten when lifted, as the people's do. The arms hang from the
  // shoulders and move opposite to each other.
  FillRect(f, 6, 23, 5, 7 - leftLift, dark);
  FillRect(f, 13, 23, 5, 7 - rightLift, dark);
  FillRect(f, 4, 10 + b, 16, 14, stone);
  FillRect(f, 4, 10 + b, 16, 2, Shade(stone, 24));
  FillRect(f, 0, 11 + b + p.swing, 4, 12, dark);  // arms
  FillRect(f, 20, 11 + b - p.swing, 4, 12, dark);
  FillRect(f, 0, 22 + b + p.swing, 4, 3, stone);
  FillRect(f, 20, 22 + b - p.swing, 4, 3, stone);
  FillRect(f, 8, 3 + b, 8, 8, stone);
  FillRect(f, 8, 3 + b, 8, 1, Shade(stone, 24));
  FillRect(f, 11, 15 + b, 2, 6, dark);
  FillRect(f, 5, 12 + b, 3, 2, moss);
  FillRect(f, 15, 19 + b, 4, 2, moss);
  if (p.facing == FaceDown) {
    FillRect(f, 9, 6 + b, 2, 2, Rgb{120, 240, 255});
    FillRect(f, 13, 6 + b, 2, 2, Rgb{120, 240, 255});
    // The glowing rune on the chest is only on the front view.
    FillRect(f, 8, 15 + b, 8, 2, Rgb{110, 200, 230});  // rune
  }
}

void PaintDragon(Canvas& f, const Pose& p) {
  Rgb scale{190, 44, 40}, dark{120, 24, 30}, belly{240, 196, 110}, wing{120, 30, 60};
  // Wing tips rise to y 2, 6 or 10 by step, so the wings flap through the walk cycle.
  float wingTip = p.step == 0 ? 2.0f : (p.step == 1 ? 6.0f : 10.0f);
  if (p.facing == FaceRight) {
    FillTriangle(f, 4, 22, 0, 30, 8, 26, scale);       // tail
    FillTriangle(f, 9, 14, 2, wingTip, 14, 13, wing);  // wing
    FillRect(f, 7 - p.swing, 24, 4, 6, dark);
    FillRect(f, 14 + p.swing, 24, 4, 6, dark);
    FillEllipse(f, 11.0f, 21.0f, 8.0f, 6.5f, scale);
    FillEllipse(f, 13.0f, 23.0f, 5.0f, 3.5f, belly);
    FillRect(f, 14, 9, 5, 9, scale);                 // neck
    FillEllipse(f, 18.0f, 8.0f, 5.0f, 4.0f, scale);  // head
    FillRect(f, 19, 8, 5, 4, scale);
    FillRect(f, 20, 11, 4, 1, belly);
    FillTriangle(f, 15, 6, 12, 0, 17, 5, Rgb{236, 226, 200});  // horn
    FillRect(f, 19, 6, 2, 2, Rgb{255, 230, 60});
    SetPixel(f, 23, 8, kEyeDark);
    return;
  }
  FillTriangle(f, 8, 14, 0, wingTip, 6, 22, wing);  // wings
  FillTriangle(f, 16, 14, 24, wingTip, 18, 22, wing);
  FillTriangle(f, 6, 15, 1, wingTip + 2, 4, 20, Shade(wing, 30));
  FillTriangle(f, 18, 15, 23, wingTip + 2, 20, 20, Shade(wing, 30));
  // Facing up, the tail shows below the body and swings 3*swing pixels.
  if (p.facing == FaceUp) FillTriangle(f, 12, 24, 9 + 3 * p.swing, 31, 15 + 3 * p.swing, 31, scale);
  FillRect(f, 6, 25 - (p.swing < 0 ? 1 : 0), 4, 5, dark);
  FillRect(f, 14, 25 - (p.swing > 0 ? 1 : 0), 4, 5, dark);
  FillEllipse(f, 12.0f, 20.0f, 7.5f, 7.0f, scale);
  if (p.facing == FaceDown) FillEllipse(f, 12.0f, 21.0f, 4.5f, 5.5f, belly);
  FillEllipse(f, 12.0f, 9.0f, 5.5f, 5.0f, scale);
  FillTriangle(f, 7, 7, 4, 0, 10, 5, Rgb{236, 226, 200});
  FillTriangle(f, 17, 7, 20, 0, 14, 5, Rgb{236, 226, 200});
  if (p.facing == FaceDown) {
    FillEllipse(f, 12.0f, 12.0f, 3.5f, 2.5f, Shade(scale, 20));
    FillRect(f, 8, 8, 2, 2, Rgb{255, 230, 60});
    FillRect(f, 14, 8, 2, 2, Rgb{255, 230, 60});
    SetPixel(f, 9, 9, kEyeDark);
    SetPixel(f, 14, 9, kEyeDark);
    SetPixel(f, 11, 12, kEyeDark);
    SetPixel(f, 13, 12, kEyeDark);
    FillRect(f, 10, 14, 5, 1, Rgb{250, 240, 220});
  } else {
    // From behind, a row of dark spines runs down the back in place of the face.
    for (int y = 12; y < 26; y += 3) FillRect(f, 11, y, 2, 1, dark);  // spines
  }
}

// ---- the roster -----------------------------------------------------------------------

enum class Look {
  // Sheet order comes from kRoster, not from these values.
  Hero,
  Slime,
  Bat,
  Wolf,
  Goblin,
  Snake,
  Mushroom,
  Skeleton,
  Bandit,
  Ghost,
  Golem,
  DarkKnight,
  Dragon,
  MagmaSlime,
  HellHound,
};

// Character order of the sheet: the hero, then one character per monster look.
constexpr Look kRoster[] = {
    Look::Hero,  Look::Slime,      Look::Bat,      Look::Wolf,       Look::Goblin,
    Look::Snake, Look::Mushroom,   Look::Skeleton, Look::Bandit,     Look::Ghost,
    Look::Golem, Look::DarkKnight, Look::Dragon,   Look::MagmaSlime, Look::HellHound,
};

// The hero wears a red bandana, carries a sword and has a cape; its eye colour is used only for
// the face pixels.
const PersonLook kHero{
    {246, 206, 170},   {200, 110, 40}, {40, 110, 200}, {110, 80, 60}, {120, 70, 40},
    Headwear::Bandana, {220, 40, 40},  Weapon::Sword,  false,         true,
    {200, 200, 210},   {30, 40, 90}};
// Hair equals skin, so the goblin gets no hair and only its Ears headwear shows.
const PersonLook kGoblin{{100, 170, 70},
                         {100, 170, 70},
                         {140, 100, 60},
                         {110, 80, 50},
                         {80, 60, 40},
                         Headwear::Ears,
                         {},
                         Weapon::Club,
                         false,
                         false,
                         {},
                         {250, 230, 40}};
// Bones is set, so the tunic becomes a ribcage and the eyes become dark sockets, whatever the eye
// colour.
const PersonLook kSkeleton{{230, 226, 210},
                           {230, 226, 210},
                           {60, 56, 64},
                           {230, 226, 210},
                           {200, 196, 180},
                           Headwear::None,
                           {},
                           Weapon::Sword,
                           true,
                           false,
                           {},
                           {20, 16, 24}};
const PersonLook kBandit{{220, 180, 140}, {60, 40, 30},   {90, 80, 60}, {70, 60, 50},
                         {50, 40, 30},    Headwear::Hood, {70, 90, 60}, Weapon::Dagger,
                         false,           true,           {60, 76, 50}, {30, 20, 20}};
// With a Helmet, the red eye colour shows only through the visor slit.
const PersonLook kDarkKnight{
    {90, 70, 110}, {90, 70, 110},      {70, 50, 96}, {56, 44, 76}, {40, 32, 56},  Headwear::Helmet,
    {96, 84, 120}, Weapon::GreatSword, false,        true,         {130, 20, 40}, {250, 60, 60}};

// Both slimes share one painter with different body colours, as do the wolf and the hell hound.
void PaintLook(Canvas& f, Look look, const Pose& p) {
  switch (look) {
    case Look::Hero: PaintPerson(f, kHero, p); break;
    case Look::Slime: PaintSlime(f, p, Rgb{70, 140, 230}); break;
    case Look::MagmaSlime: PaintSlime(f, p, Rgb{236, 110, 40}); break;
    case Look::Bat: PaintBat(f, p); break;
    case Look::Wolf: PaintWolf(f, p, Rgb{130, 130, 140}); break;
    case Look::Goblin: PaintPerson(f, kGoblin, p); break;
    case Look::Snake: PaintSnake(f, p); break;
    case Look::Mushroom: PaintMushroom(f, p); break;
    case Look::Skeleton: PaintPerson(f, kSkeleton, p); break;
    case Look::Bandit: PaintPerson(f, kBandit, p); break;
    case Look::Ghost: PaintGhost(f, p); break;
    case Look::Golem: PaintGolem(f, p); break;
    case Look::DarkKnight: PaintPerson(f, kDarkKnight, p); break;
    case Look::Dragon: PaintDragon(f, p); break;
    case Look::HellHound: PaintWolf(f, p, Rgb{150, 40, 36}); break;
  }
}

Canvas PaintFrame(Look look, int facingRow, int step) {
  // Each frame starts filled with kColorKey, which OutlineShape treats as background.
  Canvas f = MakeCanvas(kFrameWidth, kFrameHeight, kColorKey);
  bool left = facingRow == 3;
  // Row 3 is painted as FaceRight, outlined, then flipped, so the left frames are exact mirrors
  // including their outline.
  PaintLook(f, look, MakePose(left ? FaceRight : facingRow, step));
  OutlineShape(f, kColorKey, kOutline);
  if (left) MirrorHorizontally(f);
  return f;
}

// ---- villagers on map chips -----------------------------------------------------------

const PersonLook kElder{{236, 200, 168},
                        {232, 232, 236},
                        {122, 84, 150},
                        {100, 76, 110},
                        {90, 64, 40},
                        Headwear::None,
                        {},
                        Weapon::None,
                        false,
                        true,
                        {96, 60, 120},
                        {40, 30, 30}};
const PersonLook kGirl{{248, 214, 184},
                       {150, 80, 40},
                       {232, 110, 150},
                       {246, 226, 230},
                       {180, 60, 80},
                       Headwear::None,
                       {},
                       Weapon::None,
                       false,
                       false,
                       {},
                       {40, 30, 60}};
const PersonLook kPortElder{
    {220, 178, 140}, {236, 236, 240}, {40, 90, 160}, {60, 70, 100}, {70, 50, 40}, Headwear::Hood,
    {36, 70, 130},   Weapon::None,    false,         false,         {},           {30, 30, 40}};
const PersonLook kSailor{
    {214, 164, 120}, {50, 40, 30}, {240, 240, 240}, {40, 60, 110}, {60, 44, 30}, Headwear::Bandana,
    {36, 60, 140},   Weapon::None, false,           false,         {},           {20, 20, 30}};
const PersonLook kOracle{{250, 222, 196},
                         {30, 24, 30},
                         {248, 248, 248},
                         {200, 40, 50},
                         {200, 40, 50},
                         Headwear::None,
                         {},
                         Weapon::None,
                         false,
                         false,
                         {},
                         {30, 20, 40}};

// A walking stick held at the figure's left hand (screen right when facing down).
void PaintStaff(Canvas& f) {
  // Staff shaft at x 19..20 from row 6 down to 29, with a round knob at its top. It is drawn after
  // the figure so it stands in front.
  FillRect(f, 19, 6, 2, 24, Rgb{128, 84, 44});
  FillEllipse(f, 20.0f, 6.0f, 2.0f, 2.0f, Rgb{150, 100, 52});
}

}  // namespace

Canvas PaintVillager(Villager who) {
  Canvas f = MakeCanvas(kFrameWidth, kFrameHeight, kColorKey);
  // Villagers get a single standing frame (step 1: no swing, no bob). Their extras therefore use
  // the unbobbed body rows.
  Pose standing = MakePose(FaceDown, 1);
  switch (who) {
    case Villager::Elder:
      PaintPerson(f, kElder, standing);
      // Extras are painted after the figure and before OutlineShape, so the outline wraps them
      // too.
      FillEllipse(f, 12.0f, 13.5f, 3.5f, 3.0f, Rgb{240, 240, 244});  // beard
      PaintStaff(f);
      break;
    case Villager::Girl:
      PaintPerson(f, kGirl, standing);
      FillRect(f, 6, 19, 12, 5, Rgb{232, 110, 150});  // skirt
      FillRect(f, 6, 23, 12, 1, Rgb{200, 80, 120});
      FillRect(f, 10, 3, 4, 2, Rgb{250, 230, 90});  // ribbon
      break;
    case Villager::PortElder:
      PaintPerson(f, kPortElder, standing);
      FillEllipse(f, 12.0f, 14.0f, 3.0f, 2.5f, Rgb{240, 240, 244});
      PaintStaff(f);
      break;
    case Villager::Sailor:
      PaintPerson(f, kSailor, standing);
      for (int y = 15; y < 22; y += 2) FillRect(f, 7, y, 10, 1, Rgb{40, 70, 160});  // stripes
      break;
    case Villager::Oracle:
      // The oracle's hair block goes down before the figure so the body covers its middle; only
      // the sides show.
      FillRect(f, 5, 7, 14, 12, Rgb{30, 24, 30});  // long hair, behind the figure
      PaintPerson(f, kOracle, standing);
      FillRect(f, 6, 20, 12, 4, Rgb{200, 40, 50});  // hakama
      break;
  }
  OutlineShape(f, kColorKey, kOutline);
  return f;
}

// Counted from kRoster, so adding a look to the roster widens the sheet.
int CharacterCount() { return static_cast<int>(std::size(kRoster)); }

Canvas PaintCharacters() {
  // Each character takes three frame columns, one per step, and four rows: up, right, down, left.
  // Frame (c, row, step) goes to column 3c+step, so character 2, row 3, step 1 lands in column 7,
  // row 3.
  Canvas sheet = MakeCanvas(CharacterCount() * 3 * kFrameWidth, 4 * kFrameHeight, kColorKey);
  for (int c = 0; c < CharacterCount(); ++c)
    for (int row = 0; row < 4; ++row)
      for (int step = 0; step < 3; ++step)
        Blit(sheet, PaintFrame(kRoster[c], row, step), (3 * c + step) * kFrameWidth,
             row * kFrameHeight, nullptr);
  return sheet;
}
