#!/usr/bin/env bash
# Writes THIRD-PARTY-NOTICES.txt (to stdout): what each artefact the project ships holds of
# other people's work, and their licences as the Debian packages this machine builds with
# state them (/usr/share/doc/PACKAGE/copyright), with the versions installed here. The
# notices test compares the committed file with this script's output, so a library upgrade
# that changes a notice fails until the file is written again:
#   bash packaging/third_party_notices.sh > THIRD-PARTY-NOTICES.txt
set -euo pipefail
cd "$(dirname "$0")/.."

version() { dpkg-query -W -f='${Version}' "$1"; }
upstream() { version "$1" | sed -e 's/^[0-9]*://' -e 's/[+-].*//'; }
copyright() {
  local file=/usr/share/doc/$1/copyright
  [ -s "$file" ] || { echo "third_party_notices.sh: $file is missing (scripts/deps test installs it)" >&2; exit 1; }
  # The stanza about the packagers' own files keeps only its first file pattern: the rest
  # names build files of other distributions, none of which any artefact holds.
  awk '/^Files: debian\//{packaging = 1; print; next}
       packaging && /^[ \t]/ {next}
       {packaging = 0; print}' "$file"
}
appendix() {
  printf '\n\n%s\n%s\n\n' "$1" "$(printf '%s' "$1" | tr -c '\n' '=')"
}

cat << EOF
Third-party notices
===================

Velkarune's own code is under the MIT licence (appendix A). The bundled world (its data files
and the sources they are written from) and the images the art generator draws are under the
Creative Commons Attribution 4.0 International licence, CC BY 4.0 (game/LICENSE; full text in
LICENSES/CC-BY-4.0.txt and at https://creativecommons.org/licenses/by/4.0/legalcode).

The artefacts the project ships hold the work of others as listed below. Their licence texts
follow in the appendices, as Debian's packages of them state them (each package's
/usr/share/doc/PACKAGE/copyright, taken whole; the parts about Debian's own packaging files
and about source files the artefacts do not use are kept, so nothing is left out by mistake;
only the further file names of the packagers' own stanza are left out).


1. The Debian package (velkarune_VERSION_ARCH.deb)

velkarune, velkarune-replay
    Only Velkarune's own code. They use SDL2, SDL2_image and SDL2_ttf (and through them
    freetype) as shared libraries from Debian's packages, and the font of Debian's
    fonts-unifont package; those packages carry their own notices.

velkarune-editor
    Holds Dear ImGui $(upstream libimgui-dev) (Debian's libimgui-dev, a static library) and its
    SDL2 and SDL_Renderer backends, compiled from the examples libimgui-dev ships:
    Copyright 2014-2021 Omar Cornut, MIT (Expat) licence; Dear ImGui's text-editing and
    rectangle-packing parts (imstb_*.h) are Sean Barrett's, public domain or MIT. See
    appendix B. It uses stb (libstb0) and SDL2 as shared libraries from Debian's packages.

The world, icons and desktop files
    Velkarune's own (CC BY 4.0 for the world and the images, see above).


2. The browser page (build-web/site/, made by scripts/web)

velkarune.wasm, velkarune.js
    Velkarune's code compiled with Debian's emscripten, linked with static builds (from
    Debian's source packages) of:
    - SDL2 $(upstream libsdl2-dev): zlib licence, with the notices in appendix C;
    - SDL2_image $(upstream libsdl2-image-dev): zlib licence; it decodes the title picture
      (JPEG) with its built-in stb_image (Sean Barrett; MIT, or public domain under the
      Unlicense);
      appendix D;
    - SDL2_ttf $(upstream libsdl2-ttf-dev): zlib licence; appendix E;
    - freetype $(upstream libfreetype-dev), used under the FreeType License (FTL), one of
      the two licences it is offered under (the other is GPL 2); appendix F. As the FTL asks:
      Portions of this software are copyright (c) 1996-2022 The FreeType Project
      (www.freetype.org). All rights reserved.
    - emscripten's runtime: emscripten's own code (MIT or University of Illinois/NCSA),
      musl libc (MIT), LLVM's libc++, libc++abi and compiler-rt (Apache 2.0 with LLVM
      exceptions). The page carries Debian's statement of these licences beside this file,
      as emscripten-copyright.txt (from the emscripten package that built it).

velkarune.data
    The bundled world (CC BY 4.0, see above), and a cut of the font Unifont JP
    $(upstream fonts-unifont) (GNU Unifont, Debian's fonts-unifont) holding only the
    characters code page 932 can encode, made with fonttools' pyftsubset. The font names
    its licence itself: "Dual license: SIL Open Font License version 1.1, and GNU GPL
    version 2 or later with the GNU Font Embedding Exception." The cut is distributed under
    the SIL Open Font License 1.1. Debian states the font's licence as GPL 2 or later. The
    font's copyright: Copyright 1998-2022 Roman Czyborra, Paul Hardy, Qianqian Fang, Andrew
    Miller, Johnnie Weaver, David Corbett, Nils Moskopp, Rebecca Bettencourt, et al.
    Appendix G holds Debian's copyright file, the SIL Open Font License 1.1 and the GNU
    General Public License version 2. The uncut font's source is Debian's fonts-unifont
    source package; the cut is made by scripts/web.

index.html, page.js
    Velkarune's own code.
EOF

appendix "Appendix A. Velkarune (MIT licence)"
cat LICENSE

appendix "Appendix B. Dear ImGui, as Debian's libimgui-dev $(version libimgui-dev) states it"
copyright libimgui-dev

appendix "Appendix C. SDL2, as Debian's libsdl2-2.0-0 $(version libsdl2-2.0-0) states it"
copyright libsdl2-2.0-0

appendix "Appendix D. SDL2_image, as Debian's libsdl2-image-2.0-0 $(version libsdl2-image-2.0-0) states it"
copyright libsdl2-image-2.0-0

appendix "Appendix E. SDL2_ttf, as Debian's libsdl2-ttf-2.0-0 $(version libsdl2-ttf-2.0-0) states it"
copyright libsdl2-ttf-2.0-0

appendix "Appendix F. freetype, as Debian's libfreetype6 $(version libfreetype6) states it"
copyright libfreetype6

appendix "Appendix G. GNU Unifont, as Debian's fonts-unifont $(version fonts-unifont) states it"
copyright fonts-unifont
printf '\n\nSIL Open Font License 1.1 (the licence the cut is distributed under)\n\n'
cat LICENSES/OFL-1.1.txt
printf '\nGNU General Public License, version 2 (/usr/share/common-licenses/GPL-2)\n\n'
cat /usr/share/common-licenses/GPL-2
