// A full page of the message window: four lines of 80 bytes of kana and kanji each (Shift-JIS
// once converted), the most text one frame ever draws in the window.
#pragma once

#include <array>
#include <string>

inline std::array<std::string, 4> FullPageUtf8() {
  return {"旅の者よ、よくぞここまで来た。この先の深い森には古い魔物が棲んでいると聞くのだ。",
          "村の長老は東の洞窟に眠る宝剣の話をしていたが、誰もその姿を見た者はいないのだよ。",
          "夜になると街道には盗賊が現れる。宿屋で休んでから、明日の朝に出発するのがよいぞ。",
          "北の山を越えれば王都はすぐそこだ。だが吹雪の季節には、道を誤らぬよう気をつけよ。"};
}
